/*
 * Reads the device identity and the I/O connections from EDS file lines. decodeEdsConnections
 * walks the lines once, tracking whether it is inside [Device] or [Connection Manager]. Device
 * keys go through GetDeviceValue, and each gathered connection entry is split by Split_EDS_Fields
 * and decoded by DecodeConnStr. DecodeConnStr turns the entry's hex path into bytes for
 * decodeConnPath. decodeConnPath steps through the logical segments with seek, Get_Instance and
 * Get_ConnectionPoint, which all share one index into a zero-padded EdsPath.
 */
#include "editors/building/core/UEDSConnections.h"

#include "common/TextUtil.h"
#include "editors/building/core/UEDSText.h"

namespace zfw {

// Appends to fields without clearing them. For example, a,,"x;y"; gives a, an empty field and
// "x;y"; the separator at the end adds no empty last field.
void Split_EDS_Fields(QStringView text, QStringList& fields)
{
    bool quoted = false;
    QString current;
    for (QChar c : text) {
        if (!quoted && (c == u',' || c == u';')) {
            fields.append(current);
            current.clear();
        } else {
            if (c == u'"')
                quoted = !quoted;
            current.append(c);
        }
    }
    if (!current.isEmpty())
        fields.append(current);
}

std::optional<qint64> GetDeviceValue(QStringView str, QStringView DevObj)
{
    // The key may be given with its "=" ("VENDCODE ="), as the [Device] rules name it; the
    // search below finds the "=" after any blanks itself.
    QString key = trimBlanks(DevObj);
    if (key.endsWith(u'='))
        key = trimBlanks(QStringView(key).chopped(1));
    if (key.isEmpty())
        return std::nullopt;
    // EDS allows any white space before "="; a key followed by another letter is another key.
    qsizetype from = 0;
    // A hit followed by anything other than blanks and "=" moves the search one character on, so
    // "MAJREVISION = 2; MAJREV = 3;" finds 3.
    while (true) {
        const qsizetype at = str.indexOf(key, from);
        if (at < 0)
            return std::nullopt;
        qsizetype i = at + key.size();
        while (i < str.size() && (str[i] == u' ' || str[i] == u'\t'))
            ++i;
        if (i < str.size() && str[i] == u'=') {
            // "VENDCODE = 1;" gives 1; "VENDCODE = 1" with no ";" gives 0, and so does an
            // unparsable value.
            const QString value = trimBlanks(str.mid(i + 1));
            const qsizetype semi = value.indexOf(u';');
            if (semi < 0)
                return 0;
            return parseEdsInt64(trimBlanks(QStringView(value).left(semi))).value_or(0);
        }
        from = at + 1;
    }
}

namespace {

bool isInstanceType(std::uint8_t b) { return b >= 0x24 && b <= 0x26; }
bool isConnPointType(std::uint8_t b) { return b >= 0x2C && b <= 0x2E; }

// Indexes outside the buffer, negative ones included, read as 0.
std::uint8_t pathByte(const EdsPath& Path, qsizetype at)
{
    return at >= 0 && at < qsizetype(Path.size()) ? Path[std::size_t(at)] : 0;
}

// The 8, 16 or 32-bit value of the logical segment whose type byte is at index1; 16-bit
// values start on an even and 32-bit ones on a multiple-of-4 position of the path, and index1
// ends on the value's last byte.
std::uint32_t segmentValue(const EdsPath& Path, int& index1, std::uint8_t type)
{
    // The low two bits of the type choose the width. For example, type 0x25 at index 3 reads bytes
    // 4 and 5 and leaves index1 at 5; type 0x26 at index 6 rounds up to 8 and reads bytes 8 to 11.
    int at = index1 + 1;
    int width = 1;
    if ((type & 0x03) == 1) {
        width = 2;
        if (at % 2 != 0)
            ++at;
    } else if ((type & 0x03) == 2) {
        width = 4;
        at = (at + 3) / 4 * 4;
    }
    std::uint32_t v = 0;
    for (int k = width - 1; k >= 0; --k)
        v = (v << 8) | pathByte(Path, at + k);
    index1 = at + width - 1;
    return v;
}

// Moves index forward to the next byte accepted by wanted; false when none stands before the
// path's last byte (a segment type needs at least one byte after it).
template <class Pred>
bool seek(const EdsPath& p, int n, int& index, Pred wanted)
{
    // The search starts one past index. If the match is the path's last byte, index stays on it
    // but false is returned; if nothing matches, index ends at n.
    for (++index; index < n; ++index)
        if (wanted(p[std::size_t(index)]))
            return index + 1 < n;
    return false;
}

}  // namespace

void Get_Instance(const EdsPath& Path, int& index1, std::uint32_t& app_InstanceOT,
                  std::uint32_t& app_InstanceTO, bool BoolInsOT, bool BoolInsTO)
{
    const std::uint8_t type = pathByte(Path, index1);
    std::uint32_t value = 1;
    if (isInstanceType(type))
        value = segmentValue(Path, index1, type);
    else
        index1 = 1;
    if (BoolInsOT)
        app_InstanceOT = value;
    if (BoolInsTO)
        app_InstanceTO = value;
}

void Get_ConnectionPoint(const EdsPath& Path, int& index1, std::uint32_t& ConnPoint)
{
    const std::uint8_t type = pathByte(Path, index1);
    if (isConnPointType(type))
        ConnPoint = segmentValue(Path, index1, type);
}

// Six bytes is the shortest path with a class segment and two 8-bit connection points. For
// example, 20 04 24 64 2C 96 2C 64 gives instance 100 for both directions, ConnPointOT 150 and
// ConnPointTO 100.
std::optional<ConnPathValues> decodeConnPath(const QList<std::uint8_t>& p)
{
    if (p.size() < 6 || p.size() > kEdsPathCapacity)
        return std::nullopt;
    EdsPath path{};
    std::copy(p.begin(), p.end(), path.begin());
    const int n = int(p.size());
    int index;
    // The class segment's type byte sets where the next segment's type byte is looked for: 2, 4 or
    // 8. Any other first byte refuses the path.
    switch (p[0]) {
    case 0x20: index = 2; break;
    case 0x21: index = 4; break;
    case 0x22: index = 8; break;
    default: return std::nullopt;
    }
    // A value that runs past the path would be read from the zeros after it: refused.
    ConnPathValues v;
    Get_Instance(path, index, v.InstanceOT, v.InstanceTO, true, true);
    if (index >= n || !seek(path, n, index, isConnPointType))
        return std::nullopt;
    Get_ConnectionPoint(path, index, v.ConnPointOT);
    // After ConnPointOT, either a second instance, which sets only InstanceTO, or the ConnPointTO
    // segment itself may follow.
    if (index >= n || !seek(path, n, index, [](std::uint8_t b) {
            return isInstanceType(b) || isConnPointType(b);
        }))
        return std::nullopt;
    if (isInstanceType(path[std::size_t(index)])) {
        Get_Instance(path, index, v.InstanceOT, v.InstanceTO, false, true);
        if (index >= n || !seek(path, n, index, isConnPointType))
            return std::nullopt;
    }
    Get_ConnectionPoint(path, index, v.ConnPointTO);
    if (index >= n)
        return std::nullopt;
    return v;
}

std::optional<TConnData> DecodeConnStr(QStringView ConnStr, EdsPath* pathOut)
{
    // Cleared first, so the caller sees zeros whenever no path bytes get copied, including early
    // refusals.
    if (pathOut)
        pathOut->fill(0);
    QStringList f;
    Split_EDS_Fields(ConnStr, f);
    if (f.size() < 15)
        return std::nullopt;
    TConnData c;
    // Field 1 packs the header codes: bits 8-10 give DimHeaderOT and bits 12-14 give DimHeaderTO,
    // so 0x4400 gives 4 and 4.
    const qint64 params = parseEdsInt64(trimBlanks(f[1])).value_or(-1);
    c.DimHeaderOT = std::uint8_t((params >> 8) & 7);
    c.DimHeaderTO = std::uint8_t((params >> 12) & 7);
    c.NumClass = 0;
    c.TargetConfSize = trimBlanks(f[10]);
    c.TargetConfFormat = trimBlanks(f[11]);
    c.ConnName = trimBlanks(f[12]);
    c.HelpStr = trimBlanks(f[13]);

    // Field 14 holds the path as space-separated hex bytes once its quotes are removed. Tokens
    // with a sign, or that are not a hex byte, are dropped and the rest close up.
    QString pathText = trimBlanks(f[14]);
    pathText.remove(u'"');
    pathText = trimBlanks(pathText);
    QList<std::uint8_t> path;
    for (QStringView piece : QStringView(pathText).split(u' ', Qt::SkipEmptyParts)) {
        const QString t = trimBlanks(piece);
        if (t.isEmpty() || t.startsWith(u'-') || t.startsWith(u'+'))
            continue;
        const auto b = parseEdsInt64(QStringView(QStringLiteral("0x") + t));
        if (!b || *b < 0 || *b > 255)
            continue;  // a parameter reference or the like
        // A path longer than the buffer would be decoded from a part of itself: refuse it.
        if (path.size() == kEdsPathCapacity)
            return std::nullopt;
        path.append(std::uint8_t(*b));
    }
    // The bytes are copied before decoding, so pathOut holds them even when decodeConnPath then
    // refuses the path.
    if (pathOut)
        std::copy(path.begin(), path.end(), pathOut->begin());
    const auto v = decodeConnPath(path);
    if (!v)
        return std::nullopt;
    c.InstanceOT = v->InstanceOT;
    c.InstanceTO = v->InstanceTO;
    c.ConnPointOT = v->ConnPointOT;
    c.ConnPointTO = v->ConnPointTO;
    return c;
}

EdsConnections decodeEdsConnections(const QStringList& rawLines, EdsPath* lastPath)
{
    EdsConnections out;
    bool inDevice = false;
    bool inConn = false;
    QString entry;
    // Only entries that decode are numbered, so ConnIndex runs 1, 2, 3 without gaps. lastPath is
    // overwritten by every attempt, refused ones included.
    auto flush = [&] {
        if (entry.isEmpty())
            return;
        if (auto c = DecodeConnStr(entry, lastPath)) {
            c->ConnIndex = int(out.List_Conn.size()) + 1;
            out.List_Conn.append(*c);
        }
        entry.clear();
    };
    static const struct {
        const char16_t* key;
        int which;
    } kKeys[] = {
        {u"VENDCODE", 0}, {u"PRODTYPE", 1}, {u"PRODCODE", 2}, {u"MAJREV", 3}, {u"MINREV", 4}};

    for (const QString& raw : rawLines) {
        QString line = prepareEdsLine(raw);
        if (line.isEmpty())
            continue;
        // Both section flags are updated on every line independently, so the "[" line that ends
        // [Device] can at once open [Connection Manager].
        if (!inDevice) {
            if (line.contains(QLatin1String("[Device]")))
                inDevice = true;
        } else if (line.startsWith(u'[')) {
            inDevice = false;
        } else {
            line = asciiUpper(line);
            // Only the first key found in a line is used, and each value is cut to its field's
            // width; a VENDCODE of 70000 becomes 4464.
            for (const auto& k : kKeys) {
                const auto v = GetDeviceValue(line, QStringView(k.key));
                if (!v)
                    continue;
                EdsDeviceIdentity& id = out.identity;
                switch (k.which) {
                case 0: id.VendCode = std::uint16_t(*v); break;
                case 1: id.ProdType = std::uint16_t(*v); break;
                case 2: id.ProdCode = std::uint16_t(*v); break;
                case 3: id.MajRev = std::uint8_t(*v); break;
                default: id.MinRev = std::uint8_t(*v); break;
                }
                break;
            }
        }

        if (!inConn) {
            if (line.contains(QLatin1String("[Connection Manager]")))
                inConn = true;
        } else if (line.startsWith(u'[')) {
            inConn = false;
            flush();
        } else if (line.startsWith(QLatin1String("Connection"))) {
            flush();
            const qsizetype eq = line.indexOf(u'=');
            entry = eq < 0 ? QString() : trimBlanks(QStringView(line).mid(eq + 1));
        } else if (!line.contains(u'=')) {
            entry.append(line);
        }
    }
    flush();
    return out;
}

QString dimHeaderOTText(std::uint8_t code)
{
    return code == 4 ? QStringLiteral("Default") : QString::number(code);
}

QString dimHeaderTOText(std::uint8_t code)
{
    return code == 0 ? QStringLiteral("Default") : QString::number(code);
}

// Each 16-bit value is written low byte first: VendCode 0x0123 gives "0x23, 0x01", and MajRev 2
// gives 0x82.
QString electronicKeyText(const EdsDeviceIdentity& id)
{
    // A major revision of 128 or more would give a three-digit byte: only its low 7 bits
    // belong to the revision, the top bit is the key's compatibility flag.
    const unsigned bytes[8] = {
        unsigned(id.VendCode & 0xFF),        unsigned(id.VendCode >> 8),
        unsigned(id.ProdType & 0xFF),        unsigned(id.ProdType >> 8),
        unsigned(id.ProdCode & 0xFF),        unsigned(id.ProdCode >> 8),
        unsigned((id.MajRev & 0x7F) | 0x80), unsigned(id.MinRev),
    };
    QStringList parts;
    for (unsigned b : bytes)
        parts.append(QStringLiteral("0x%1")
                         .arg(b, 2, 16, QLatin1Char('0'))
                         .toUpper()
                         .replace(QLatin1String("0X"), QLatin1String("0x")));
    return parts.join(QLatin1String(", "));
}

}  // namespace zfw
