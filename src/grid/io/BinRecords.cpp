/*
 * Writes and reads a tagged binary record: the bytes "TPF0", a class name, an empty short text,
 * then name/value properties ended by an empty name, and finally a child-count byte that must be
 * zero. BinRecordWriter appends to m_out and picks the smallest integer tag, and a string tag
 * chosen by content. readBinRecord walks a ByteReader. readValue takes a tag byte and readTagged
 * decodes its payload, recursing into lists up to a fixed depth. Doubles cross as 10-byte extended
 * values through doubleToExtended and extendedToDouble. BinRecord's accessors find a property by
 * name and answer only when it holds the asked type.
 */
#include "grid/io/BinRecords.h"

#include "grid/io/TextCodec.h"

#include <cmath>
#include <cstring>

namespace zfw {

// The 52-bit fraction is shifted up 11 places under an explicit integer bit at 63, and the
// exponent is rebased from bias 1023 to 16383. Example: 1.0 has exp 1023 and frac 0, so e = 16383
// and mantissa = 1<<63. Bytes 0–7 hold the mantissa low byte first; bytes 8–9 hold the sign and
// exponent.
std::array<std::uint8_t, 10> doubleToExtended(double v)
{
    std::array<std::uint8_t, 10> b{};
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    const bool negative = (bits >> 63) != 0;
    const int exp = int((bits >> 52) & 0x7FF);
    std::uint64_t frac = bits & ((std::uint64_t(1) << 52) - 1);
    std::uint64_t mantissa = 0;
    int e = 0;
    // Zero of either sign keeps e and mantissa at 0; the sign bit still lands in byte 9.
    if (exp == 0 && frac == 0) {
        e = 0;
    } else if (exp == 0x7FF) {
        e = 0x7FFF;
        mantissa = (std::uint64_t(1) << 63) | (frac << 11);
    } else if (exp == 0) {
        // Subnormal double: normalise, the extended range holds it.
        int shift = 0;
        // Ends because frac is nonzero here. Example: the smallest subnormal has frac 1, so shift
        // = 52 and e = 1-1023-52+16383 = 15309, which is 2^-1074 with mantissa 1<<63.
        while ((frac & (std::uint64_t(1) << 52)) == 0) {
            frac <<= 1;
            ++shift;
        }
        e = 1 - 1023 - shift + 16383;
        mantissa = frac << 11;
    } else {
        e = exp - 1023 + 16383;
        mantissa = (std::uint64_t(1) << 63) | (frac << 11);
    }
    for (int i = 0; i < 8; ++i)
        b[i] = std::uint8_t(mantissa >> (8 * i));
    const std::uint16_t se = std::uint16_t(e | (negative ? 0x8000 : 0));
    b[8] = std::uint8_t(se & 0xFF);
    b[9] = std::uint8_t(se >> 8);
    return b;
}

// Treats the mantissa as an integer scaled by 2^(e-16383-63), so 1<<63 with e 16383 gives exactly
// 1.0. ldexp rounds and under- or overflows to the double range, and a zero mantissa gives zero.
double extendedToDouble(const std::array<std::uint8_t, 10>& b)
{
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= std::uint64_t(b[i]) << (8 * i);
    const std::uint16_t se = std::uint16_t(b[8] | (b[9] << 8));
    const bool negative = (se & 0x8000) != 0;
    const int e = se & 0x7FFF;
    double v = 0;
    // Shifting out the integer bit leaves only the fraction: none means infinity, any means NaN.
    if (e == 0x7FFF)
        v = (mantissa << 1) == 0 ? INFINITY : NAN;
    else if (mantissa != 0)
        v = std::ldexp(double(mantissa), e - 16383 - 63);
    return negative ? -v : v;
}

// Linear search in read order, so with a repeated name the first property wins.
const BinValue* BinRecord::find(const char* name) const
{
    for (const BinProperty& p : properties)
        if (p.name == name)
            return &p.value;
    return nullptr;
}

// Absent and present-but-another-type both give nullopt; an integer asked of a boolean property is
// nullopt.
std::optional<qint64> BinRecord::integer(const char* name) const
{
    const BinValue* v = find(name);
    if (v && std::holds_alternative<qint64>(v->v))
        return std::get<qint64>(v->v);
    return std::nullopt;
}

std::optional<bool> BinRecord::boolean(const char* name) const
{
    const BinValue* v = find(name);
    if (v && std::holds_alternative<bool>(v->v))
        return std::get<bool>(v->v);
    return std::nullopt;
}

// An identifier value answers as its name too.
std::optional<QString> BinRecord::string(const char* name) const
{
    const BinValue* v = find(name);
    if (v && std::holds_alternative<QString>(v->v))
        return std::get<QString>(v->v);
    if (v && std::holds_alternative<BinIdent>(v->v))
        return std::get<BinIdent>(v->v).name;
    return std::nullopt;
}

// Little-endian, low byte first.
void BinRecordWriter::u32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m_out.append(char((v >> (8 * i)) & 0xFF));
}

// One length byte, so at most 255 bytes are kept and longer texts are cut.
void BinRecordWriter::shortText(const QByteArray& utf8)
{
    const QByteArray t = utf8.left(255);
    m_out.append(char(t.size()));
    m_out.append(t);
}

// The empty short text after the class name is the one readBinRecord reads and discards.
void BinRecordWriter::begin(const char* className)
{
    m_out.append("TPF0", 4);
    shortText(className);
    m_out.append('\0');
}

// The first zero is the empty name that ends the properties; the second is the zero child count
// readBinRecord requires.
void BinRecordWriter::end()
{
    m_out.append('\0');
    m_out.append('\0');
}

void BinRecordWriter::name(const char* n) { shortText(n); }

// Smallest tag that holds v: 100 goes as vaInt8 plus one byte, 1000 as vaInt16 plus two bytes low
// first, anything else as vaInt32.
void BinRecordWriter::integer(const char* n, qint64 v)
{
    name(n);
    if (v >= -128 && v <= 127) {
        m_out.append(char(vaInt8));
        m_out.append(char(std::int8_t(v)));
    } else if (v >= -32768 && v <= 32767) {
        m_out.append(char(vaInt16));
        const auto u = std::uint16_t(std::int16_t(v));
        m_out.append(char(u & 0xFF));
        m_out.append(char(u >> 8));
    } else {
        m_out.append(char(vaInt32));
        u32(std::uint32_t(std::int32_t(v)));
    }
}

void BinRecordWriter::boolean(const char* n, bool v)
{
    name(n);
    m_out.append(char(v ? vaTrue : vaFalse));
}

void BinRecordWriter::ident(const char* n, const QString& v)
{
    name(n);
    m_out.append(char(vaIdent));
    shortText(v.toUtf8());
}

// Wide form when UTF-8 needs at least two bytes per UTF-16 unit. Example: "é" is 1 unit in 2
// bytes, so wide; "aé" is 3 bytes for 2 units, so vaUTF8String. "abc" goes as vaString with a
// one-byte length, and 300 ASCII bytes as vaLString.
void BinRecordWriter::stringValue(const QString& v)
{
    const QByteArray utf8 = v.toUtf8();
    if (utf8.size() >= 2 * v.size() && !v.isEmpty()) {
        m_out.append(char(vaWString));
        u32(std::uint32_t(v.size()));
        for (const QChar c : v) {
            m_out.append(char(c.unicode() & 0xFF));
            m_out.append(char(c.unicode() >> 8));
        }
        return;
    }
    if (v.isEmpty()) {
        // In a list an empty string is a wide string of no units.
        m_out.append(char(vaWString));
        u32(0);
        return;
    }
    bool high = false;
    for (const char c : utf8)
        high |= static_cast<unsigned char>(c) >= 0x80;
    if (high) {
        m_out.append(char(vaUTF8String));
        u32(std::uint32_t(utf8.size()));
    } else if (utf8.size() < 256) {
        m_out.append(char(vaString));
        m_out.append(char(utf8.size()));
    } else {
        m_out.append(char(vaLString));
        u32(std::uint32_t(utf8.size()));
    }
    m_out.append(utf8);
}

void BinRecordWriter::string(const char* n, const QString& v)
{
    // An empty string writes nothing, not even its name, so a reader finds no property and
    // string() gives nullopt rather than an empty text.
    if (v.isEmpty())
        return;
    name(n);
    stringValue(v);
}

// Members as short texts, closed by a zero byte that the reader sees as an empty member.
void BinRecordWriter::set(const char* n, const QStringList& members)
{
    name(n);
    m_out.append(char(vaSet));
    for (const QString& m : members)
        shortText(m.toUtf8());
    m_out.append('\0');
}

void BinRecordWriter::extended(const char* n, double v)
{
    // Zero, including -0.0, is left out like an empty string.
    if (v == 0)
        return;
    name(n);
    m_out.append(char(vaExtended));
    const auto b = doubleToExtended(v);
    m_out.append(reinterpret_cast<const char*>(b.data()), 10);
}

void BinRecordWriter::binary(const char* n, const QByteArray& v)
{
    if (v.isEmpty())
        return;
    name(n);
    m_out.append(char(vaBinary));
    u32(std::uint32_t(v.size()));
    m_out.append(v);
}

// Items go through stringValue, so empty entries still take a zero-length vaWString and keep their
// place.
void BinRecordWriter::stringList(const char* n, const QStringList& v)
{
    if (v.isEmpty())
        return;
    name(n);
    m_out.append(char(vaList));
    for (const QString& s : v)
        stringValue(s);
    m_out.append('\0');
}

namespace {

// The top-level value is depth 0 and a list at depth 8 fails, so at most 8 list levels nest.
constexpr int kMaxListDepth = 8;

// A zero length gives an empty array, not nullopt; callers use that as their terminator.
std::optional<QByteArray> shortBytes(ByteReader& in)
{
    const auto n = in.u8();
    if (!n)
        return std::nullopt;
    const auto b = in.bytes(*n);
    if (!b)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(b->data()), qsizetype(b->size()));
}

// The count is of units of unit bytes, so a wide string of count 3 needs 6 bytes. The product is
// taken in 64 bits, so a count near 2^32 times 2 cannot wrap past the check.
std::optional<QByteArray> longBytes(ByteReader& in, std::size_t unit)
{
    const auto n = in.u32le();
    if (!n)
        return std::nullopt;
    // Checked against what is left before anything is allocated.
    if (std::uint64_t(*n) * unit > in.remaining()) {
        in.fail("length beyond the end of the data");
        return std::nullopt;
    }
    const auto b = in.bytes(std::size_t(*n) * unit);
    if (!b)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(b->data()), qsizetype(b->size()));
}

std::optional<BinValue> readValue(ByteReader& in, int depth);

// The tag is already consumed; each case reads its own payload and gives nullopt on a short read.
std::optional<BinValue> readTagged(ByteReader& in, std::uint8_t tag, int depth)
{
    BinValue v;
    switch (tag) {
    // Both tags leave v default-constructed, with no payload read.
    case vaNull:
    case vaNil: return v;
    case vaInt8: {
        const auto b = in.u8();
        if (!b)
            return std::nullopt;
        // The casts sign-extend: byte 0xFF gives -1, as 0xFFFF does for vaInt16.
        v.v = qint64(std::int8_t(*b));
        return v;
    }
    case vaInt16: {
        const auto b = in.u16le();
        if (!b)
            return std::nullopt;
        v.v = qint64(std::int16_t(*b));
        return v;
    }
    case vaInt32: {
        const auto b = in.u32le();
        if (!b)
            return std::nullopt;
        v.v = qint64(std::int32_t(*b));
        return v;
    }
    case vaExtended: {
        const auto b = in.bytes(10);
        if (!b)
            return std::nullopt;
        std::array<std::uint8_t, 10> a{};
        std::memcpy(a.data(), b->data(), 10);
        v.v = extendedToDouble(a);
        return v;
    }
    case vaString: {
        const auto s = shortBytes(in);
        if (!s)
            return std::nullopt;
        v.v = QString::fromLatin1(*s);
        return v;
    }
    case vaIdent: {
        const auto s = shortBytes(in);
        if (!s)
            return std::nullopt;
        v.v = BinIdent{QString::fromUtf8(*s)};
        return v;
    }
    case vaFalse: v.v = false; return v;
    case vaTrue: v.v = true; return v;
    case vaBinary: {
        const auto s = longBytes(in, 1);
        if (!s)
            return std::nullopt;
        v.v = *s;
        return v;
    }
    // Members run until an empty short text, matching set().
    case vaSet: {
        QStringList members;
        for (;;) {
            const auto s = shortBytes(in);
            if (!s)
                return std::nullopt;
            if (s->isEmpty())
                break;
            members.append(QString::fromUtf8(*s));
        }
        v.v = members;
        return v;
    }
    case vaLString: {
        const auto s = longBytes(in, 1);
        if (!s)
            return std::nullopt;
        v.v = QString::fromLatin1(*s);
        return v;
    }
    case vaWString: {
        const auto s = longBytes(in, 2);
        if (!s)
            return std::nullopt;
        // Half the byte count in units, each built low byte first, matching stringValue.
        QString t(s->size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < t.size(); ++i)
            t[i] = QChar(
                char16_t(std::uint8_t((*s)[2 * i]) | (std::uint8_t((*s)[2 * i + 1]) << 8)));
        v.v = t;
        return v;
    }
    case vaUTF8String: {
        const auto s = longBytes(in, 1);
        if (!s)
            return std::nullopt;
        // A text that starts with U+FEFF keeps it.
        v.v = decodeUtf8(*s);
        return v;
    }
    case vaList: {
        if (depth >= kMaxListDepth) {
            in.fail("lists nested too deeply");
            return std::nullopt;
        }
        BinList items;
        for (;;) {
            // The tag is peeked, not consumed, so a zero can end the list; a vaNull item therefore
            // cannot sit inside a list.
            const auto t = in.peek();
            if (!t) {
                in.fail("list without its end");
                return std::nullopt;
            }
            if (*t == vaNull) {
                in.u8();
                break;
            }
            auto item = readValue(in, depth + 1);
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
        }
        v.v = std::move(items);
        return v;
    }
    // Any other tag fails the reader with this message.
    default: in.fail("unknown value tag"); return std::nullopt;
    }
}

std::optional<BinValue> readValue(ByteReader& in, int depth)
{
    const auto tag = in.u8();
    if (!tag)
        return std::nullopt;
    // Latin-1 strings of the short and long forms: the bytes are ASCII when a writer follows
    // the rule; others are taken as Latin-1 rather than refused.
    return readTagged(in, *tag, depth);
}

}  // namespace

// Nullopt on any short read or failed check. A bad signature is reported at its own start, four
// bytes back.
std::optional<BinRecord> readBinRecord(ByteReader& in)
{
    const auto sig = in.bytes(4);
    if (!sig)
        return std::nullopt;
    if (std::memcmp(sig->data(), "TPF0", 4) != 0) {
        in.failAt(in.pos() - 4, "record without its signature");
        return std::nullopt;
    }
    BinRecord r;
    const auto cls = shortBytes(in);
    if (!cls)
        return std::nullopt;
    r.className = *cls;
    // The text after the class name must be present but is discarded.
    if (!shortBytes(in))
        return std::nullopt;
    // Properties run until an empty name; repeated names are all kept in order.
    for (;;) {
        const auto n = shortBytes(in);
        if (!n)
            return std::nullopt;
        if (n->isEmpty())
            break;
        auto v = readValue(in, 0);
        if (!v)
            return std::nullopt;
        r.properties.push_back({*n, std::move(*v)});
    }
    const auto children = in.u8();
    if (!children)
        return std::nullopt;
    // Only a zero child count is accepted, and a nonzero one is reported at the offset of its
    // byte.
    if (*children != 0) {
        in.failAt(in.pos() - 1, "record with child objects");
        return std::nullopt;
    }
    return r;
}

}  // namespace zfw
