#include "grid/io/office/XlsRecords.h"

#include "common/ByteReader.h"
#include "grid/io/TextCodec.h"
#include "grid/io/office/CompoundFile.h"
#include "grid/io/office/LittleEndian.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>

namespace zfw {

namespace {

using le::spanOf;
using le::u16At;
using le::u32At;
using Bytes = std::span<const std::uint8_t>;

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kDimension = 0x0200;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;

// Rows and columns a sheet of either record format can address.
constexpr qint64 kMaxXlsRows = 65536;
constexpr qint64 kMaxXlsCols = 65536;

struct Record {
    std::uint16_t type = 0;
    Bytes data;
    std::size_t offset = 0;
};

QString recordName(std::uint16_t type)
{
    switch (type) {
    case kBoundSheet: return QStringLiteral("BOUNDSHEET");
    case kSst: return QStringLiteral("SST");
    case kFormat: return QStringLiteral("FORMAT");
    case kXf: return QStringLiteral("XF");
    case kDimension: return QStringLiteral("DIMENSION");
    case kLabelSst: return QStringLiteral("LABELSST");
    case kLabel: return QStringLiteral("LABEL");
    case kRString: return QStringLiteral("RSTRING");
    case kNumber: return QStringLiteral("NUMBER");
    case kRk: return QStringLiteral("RK");
    case kMulRk: return QStringLiteral("MULRK");
    case kBoolErr: return QStringLiteral("BOOLERR");
    case kFormula: return QStringLiteral("FORMULA");
    case kString: return QStringLiteral("STRING");
    default: return QStringLiteral("0x%1").arg(type, 4, 16, QChar(u'0'));
    }
}

QString recordFault(const Record& r, const QString& what)
{
    return QStringLiteral("%1 record at offset %2: %3")
        .arg(recordName(r.type))
        .arg(r.offset)
        .arg(what);
}

// The records of a stream from an offset: a type, a length, and that many bytes, which must
// all lie inside the stream.
class RecordWalk {
public:
    RecordWalk(Bytes stream, std::size_t from) : m_stream(stream), m_pos(from) {}
    // False at the end of the stream, or with fault set when a record runs past it.
    bool next(Record& r, QString& fault)
    {
        if (m_pos >= m_stream.size())
            return false;
        ByteReader head(m_stream.subspan(m_pos));
        const auto type = head.u16le();
        const auto length = head.u16le();
        if (!type || !length || *length > head.remaining()) {
            fault = QStringLiteral("record at offset %1 runs past the stream").arg(m_pos);
            return false;
        }
        r.type = *type;
        r.offset = m_pos;
        r.data = m_stream.subspan(m_pos + 4, *length);
        m_pos += 4 + std::size_t(*length);
        return true;
    }
    // The type of the next record without moving; 0 at the end.
    std::uint16_t peekType() const
    {
        return m_pos + 4 <= m_stream.size() ? u16At(m_stream, m_pos) : 0;
    }

private:
    Bytes m_stream;
    std::size_t m_pos;
};

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// A record's data and the CONTINUE records after it, read as one run of bytes, except where
// a string's characters go on in the next record: there one byte first says whether they
// are 8 or 16 bits wide. Nothing is read outside the pieces; the first read that does not
// fit fails this and every later read.
class Pieces {
public:
    explicit Pieces(std::vector<Bytes> parts) : m_parts(std::move(parts)) {}

    std::optional<std::uint8_t> u8()
    {
        while (!m_failed && m_part < m_parts.size() && m_pos >= m_parts[m_part].size()) {
            ++m_part;
            m_pos = 0;
        }
        if (m_failed || m_part >= m_parts.size()) {
            m_failed = true;
            return std::nullopt;
        }
        return m_parts[m_part][m_pos++];
    }
    std::optional<std::uint16_t> u16()
    {
        const auto a = u8();
        const auto b = u8();
        if (!a || !b)
            return std::nullopt;
        return std::uint16_t(*a | (*b << 8));
    }
    std::optional<std::uint32_t> u32()
    {
        const auto a = u16();
        const auto b = u16();
        if (!a || !b)
            return std::nullopt;
        return std::uint32_t(*a) | (std::uint32_t(*b) << 16);
    }
    bool skip(std::uint64_t n)
    {
        while (n > 0 && !m_failed) {
            if (m_part >= m_parts.size()) {
                m_failed = true;
                break;
            }
            const std::size_t left = m_parts[m_part].size() - m_pos;
            const std::size_t take = std::size_t(std::min<std::uint64_t>(n, left));
            m_pos += take;
            n -= take;
            if (n > 0) {
                ++m_part;
                m_pos = 0;
            }
        }
        return !m_failed;
    }
    // A string of BIFF8 records: a count of characters (8 or 16 bits), option bits, the
    // counts of formatting runs and phonetic bytes when present, the characters, then those
    // runs and bytes, which are skipped.
    bool unicodeString(bool shortCount, QString& out)
    {
        out.clear();
        const std::optional<std::uint16_t> count = shortCount ? std::optional<std::uint16_t>(u8())
                                                              : u16();
        const auto options = u8();
        if (!count || !options)
            return false;
        std::uint32_t runs = 0;
        std::uint32_t phonetic = 0;
        if (*options & 0x08) {
            const auto n = u16();
            runs = n.value_or(0);
        }
        if (*options & 0x04) {
            const auto n = u32();
            phonetic = n.value_or(0);
        }
        if (m_failed)
            return false;
        bool wide = (*options & 0x01) != 0;
        out.reserve(*count);
        while (out.size() < *count) {
            if (m_part >= m_parts.size())
                return stop();
            if (m_pos >= m_parts[m_part].size()) {
                // The characters go on in the next record, which starts with their width.
                if (m_part + 1 >= m_parts.size())
                    return stop();
                ++m_part;
                m_pos = 0;
                const auto w = u8();
                if (!w)
                    return false;
                wide = (*w & 0x01) != 0;
                continue;
            }
            const Bytes part = m_parts[m_part];
            const std::size_t width = wide ? 2 : 1;
            const std::size_t fit = (part.size() - m_pos) / width;
            if (fit == 0)  // half a character before the record ends
                return stop();
            const std::size_t n = std::min<std::size_t>(fit, std::size_t(*count - out.size()));
            for (std::size_t i = 0; i < n; ++i)
                out += wide ? QChar(char16_t(part[m_pos + 2 * i] | (part[m_pos + 2 * i + 1] << 8)))
                            : QChar(char16_t(part[m_pos + i]));
            m_pos += n * width;
        }
        return skip(std::uint64_t(runs) * 4 + phonetic);
    }

private:
    bool stop()
    {
        m_failed = true;
        return false;
    }

    std::vector<Bytes> m_parts;
    std::size_t m_part = 0;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

// A string of BIFF5 records: a count (8 or 16 bits) and bytes of the workbook's code page.
bool byteString(Pieces& p, bool shortCount, int codePage, QString& out)
{
    out.clear();
    const std::optional<std::uint16_t> count = shortCount ? std::optional<std::uint16_t>(p.u8())
                                                          : p.u16();
    if (!count)
        return false;
    QByteArray raw;
    raw.reserve(*count);
    for (int i = 0; i < *count; ++i) {
        const auto b = p.u8();
        if (!b)
            return false;
        raw += char(*b);
    }
    // 1200 is UTF-16, which byte strings never are; 1252 is what workbooks mostly say.
    out = codePage > 0 && codePage != 1200
              ? decodeCodePage(raw, "CP" + QByteArray::number(codePage))
              : QString::fromLatin1(raw);
    return true;
}

// A number an RK value packs: a 30-bit integer or the high 30 bits of a double, either one
// hundredth of the value when bit 0 is set.
double rkValue(std::uint32_t rk)
{
    double v = 0;
    if (rk & 0x02) {
        v = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

double f64At(Bytes d, std::size_t at)
{
    const std::uint64_t bits = std::uint64_t(u32At(d, at))
                               | (std::uint64_t(u32At(d, at + 4)) << 32);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

XlsReader::XlsReader(const QLocale& locale) : m_locale(locale) {}

bool XlsReader::open(const QByteArray& bytes, QString* error)
{
    const QLocale locale = m_locale;
    *this = XlsReader(locale);
    CompoundFile file;
    QString why;
    if (!file.open(bytes, &why))
        return fail(error, why);
    // BIFF8 workbooks keep their records in "Workbook", BIFF5 ones in "Book".
    if (!file.stream(QStringLiteral("Workbook"), m_book, &why)) {
        QString why5;
        if (!file.stream(QStringLiteral("Book"), m_book, &why5))
            return fail(error, why);
        // The missing "Workbook" is no fault of the walk below (it refused every BIFF5 file).
        why.clear();
    }
    const Bytes book = spanOf(m_book);
    RecordWalk globals(book, 0);
    Record r;
    if (!globals.next(r, why) || r.type != kBof || r.data.size() < 2)
        return fail(error,
                    why.isEmpty() ? QStringLiteral("the workbook stream starts with no BOF") : why);
    const std::uint16_t version = u16At(r.data, 0);
    if (version != kBiff8 && version != kBiff5)
        return fail(error, QStringLiteral("records of version 0x%1 are not read (BIFF5 and BIFF8 "
                                          "are)")
                               .arg(version, 4, 16, QChar(u'0')));
    m_biff8 = version == kBiff8;
    // Number formats by their index; the built-in ones are not listed.
    std::vector<std::pair<int, QString>> formats;
    std::vector<int> xfFormat;
    bool sawEof = false;
    while (globals.next(r, why)) {
        if (r.type == kEof) {
            sawEof = true;
            break;
        }
        if (r.type == kFilePass)
            return fail(error, QStringLiteral("the workbook is encrypted"));
        if (r.type == kCodePage && r.data.size() >= 2)
            m_codePage = u16At(r.data, 0);
        if (r.type == kDateMode && r.data.size() >= 2)
            m_date1904 = u16At(r.data, 0) == 1;
        if (r.type == kXf) {
            if (r.data.size() < 4)
                return fail(error, recordFault(r, QStringLiteral("%1 bytes").arg(r.data.size())));
            xfFormat.push_back(u16At(r.data, 2));
        }
        if (r.type == kBoundSheet || r.type == kFormat) {
            if (r.data.size() < (r.type == kFormat ? 3u : 7u))
                return fail(error, recordFault(r, QStringLiteral("%1 bytes").arg(r.data.size())));
            const std::size_t head = r.type == kFormat ? 2 : 6;
            Pieces p({r.data.subspan(head)});
            QString text;
            const bool shortCount = r.type == kBoundSheet || !m_biff8;
            if (!(m_biff8 ? p.unicodeString(shortCount, text)
                          : byteString(p, shortCount, m_codePage, text)))
                return fail(error, recordFault(r, QStringLiteral("its text runs past the record")));
            if (r.type == kFormat)
                formats.emplace_back(u16At(r.data, 0), text);
            else
                m_sheets.push_back({text, u32At(r.data, 0)});
        }
        if (r.type == kSst) {
            if (r.data.size() < 8)
                return fail(error, recordFault(r, QStringLiteral("%1 bytes").arg(r.data.size())));
            std::vector<Bytes> parts{r.data.subspan(8)};
            std::uint64_t held = r.data.size();
            Record c;
            while (globals.peekType() == kContinue && globals.next(c, why)) {
                parts.push_back(c.data);
                held += c.data.size();
            }
            // Each string takes at least three bytes: a count and its options.
            const std::uint32_t count = u32At(r.data, 4);
            if (count > held / 3)
                return fail(
                    error,
                    recordFault(r, QStringLiteral("%1 strings in %2 bytes").arg(count).arg(held)));
            Pieces p(std::move(parts));
            m_strings.clear();
            m_strings.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                QString s;
                if (!p.unicodeString(false, s))
                    return fail(error, recordFault(r, QStringLiteral("string %1 of %2 runs past "
                                                                     "its records")
                                                          .arg(i + 1)
                                                          .arg(count)));
                m_strings << s;
            }
        }
    }
    if (!why.isEmpty())
        return fail(error, why);
    if (!sawEof)
        return fail(error, QStringLiteral("the workbook's global records end with no EOF"));
    m_xfKind.reserve(xfFormat.size());
    for (const int id : xfFormat) {
        int kind = SheetBuiltinFormatKind(id);
        for (const auto& f : formats)
            if (f.first == id)
                kind = SheetFormatKind(f.second);
        m_xfKind.push_back(std::uint8_t(kind));
    }
    // Each sheet's records start inside the stream with a BOF of their own.
    for (const Sheet& sheet : m_sheets) {
        RecordWalk at(book, sheet.offset);
        if (!at.next(r, why) || r.type != kBof)
            return fail(error, why.isEmpty() ? QStringLiteral("sheet %1 starts with no BOF at "
                                                              "offset %2")
                                                   .arg(sheet.name)
                                                   .arg(sheet.offset)
                                             : why);
    }
    return true;
}

QStringList XlsReader::sheetNames() const
{
    QStringList names;
    for (const Sheet& s : m_sheets)
        names << s.name;
    return names;
}

int XlsReader::formatKindOf(int xf) const
{
    return xf >= 0 && xf < int(m_xfKind.size()) ? m_xfKind[std::size_t(xf)] : 0;
}

QString XlsReader::numberText(double value, int xf) const
{
    const int kind = formatKindOf(xf);
    // Serials past 31 Dec 9999 or before the epoch are shown as the numbers they are.
    if (kind == 0 || !(value >= 0 && value < 2958466.0))
        return SheetNumberText(value, m_locale);
    double days = std::floor(value);
    qint64 seconds = std::llround((value - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds = 0;
    }
    // The 1900 system counts a 29 February 1900 that never was: serials before it are one
    // day later than a plain count from 30 December 1899 gives.
    const QDate date = m_date1904 ? QDate(1904, 1, 1).addDays(qint64(days))
                                  : QDate(1899, 12, 30).addDays(qint64(days) + (days < 61 ? 1 : 0));
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    switch (kind) {
    case 1: return SheetDateTimeText(date, QTime(0, 0), false, m_locale);
    case 2: return SheetDateTimeText(QDate(), time, true, m_locale);
    default: return SheetDateTimeText(date, time, false, m_locale);
    }
}

bool XlsReader::readSheet(int index, qint64 maxCells, SheetValues& out, QString* error) const
{
    out = SheetValues();
    if (index < 0 || index >= int(m_sheets.size()))
        return fail(error, QStringLiteral("no sheet %1").arg(index + 1));
    const Sheet& sheet = m_sheets[std::size_t(index)];
    RecordWalk walk(spanOf(m_book), sheet.offset);
    Record r;
    QString why;
    if (!walk.next(r, why) || r.type != kBof)
        return fail(error, why.isEmpty() ? QStringLiteral("sheet %1 starts with no BOF at offset "
                                                          "%2")
                                               .arg(sheet.name)
                                               .arg(sheet.offset)
                                         : why);
    qint64 rows = 0;
    qint64 cols = 0;
    const auto add = [&](int row, int col, SheetCell cell) {
        cell.ref = {col + 1, row + 1};
        rows = std::max<qint64>(rows, row + 1);
        cols = std::max<qint64>(cols, col + 1);
        out.cells.push_back(std::move(cell));
    };
    const auto textCell = [&](const QString& text) {
        SheetCell c;
        c.text = text;
        return c;
    };
    const auto numberCell = [&](double v, int xf) {
        SheetCell c;
        c.text = numberText(v, xf);
        return c;
    };
    const auto tooShort = [&](std::size_t need) {
        return fail(
            error,
            recordFault(r, QStringLiteral("%1 bytes, %2 needed").arg(r.data.size()).arg(need)));
    };
    // The formula cell whose text result the next STRING record holds.
    qsizetype pendingString = -1;
    // A chart embedded in the sheet is a BOF ... EOF block of its own, its records not the
    // sheet's cells.
    int depth = 1;
    while (depth > 0 && walk.next(r, why)) {
        if (r.type == kBof) {
            ++depth;
            continue;
        }
        if (r.type == kEof) {
            --depth;
            continue;
        }
        if (depth > 1)
            continue;
        // Cells written again count again; the records cannot hold more than the limit.
        if (qint64(out.cells.size()) > maxCells)
            return fail(error, QStringLiteral("more than %1 cells").arg(maxCells));
        const Bytes d = r.data;
        const int row = u16At(d, 0);
        const int col = u16At(d, 2);
        const int xf = u16At(d, 4);
        switch (r.type) {
        case kDimension: {
            const std::size_t need = m_biff8 ? 14 : 10;
            if (d.size() < need)
                return tooShort(need);
            const qint64 lastRow = m_biff8 ? qint64(u32At(d, 4)) : qint64(u16At(d, 2));
            const qint64 lastCol = m_biff8 ? u16At(d, 10) : u16At(d, 6);
            if (lastRow > kMaxXlsRows || lastCol > kMaxXlsCols)
                return fail(error, recordFault(r, QStringLiteral("%1 rows and %2 columns")
                                                      .arg(lastRow)
                                                      .arg(lastCol)));
            rows = std::max(rows, lastRow);
            cols = std::max(cols, lastCol);
            break;
        }
        case kLabelSst: {
            if (d.size() < 10)
                return tooShort(10);
            const std::uint32_t i = u32At(d, 6);
            if (i >= std::uint32_t(m_strings.size()))
                return fail(error, recordFault(r, QStringLiteral("string %1 of %2")
                                                      .arg(qint64(i) + 1)
                                                      .arg(m_strings.size())));
            add(row, col, textCell(m_strings[qsizetype(i)]));
            break;
        }
        case kLabel:
        case kRString: {
            if (d.size() < 8)
                return tooShort(8);
            Pieces p({d.subspan(6)});
            QString text;
            if (!(m_biff8 ? p.unicodeString(false, text) : byteString(p, false, m_codePage, text)))
                return fail(error, recordFault(r, QStringLiteral("its text runs past the record")));
            add(row, col, textCell(text));
            break;
        }
        case kNumber:
            if (d.size() < 14)
                return tooShort(14);
            add(row, col, numberCell(f64At(d, 6), xf));
            break;
        case kRk:
            if (d.size() < 10)
                return tooShort(10);
            add(row, col, numberCell(rkValue(u32At(d, 6)), xf));
            break;
        case kMulRk: {
            // A row, a first column, six bytes (format, value) per cell, the last column.
            const std::size_t n = d.size() >= 6 ? (d.size() - 6) / 6 : 0;
            if (d.size() < 12 || (d.size() - 6) % 6 != 0
                || u16At(d, d.size() - 2) != col + int(n) - 1)
                return fail(error, recordFault(r, QStringLiteral("%1 bytes do not hold the "
                                                                 "columns %2 to %3")
                                                      .arg(d.size())
                                                      .arg(col)
                                                      .arg(u16At(d, d.size() - 2))));
            for (std::size_t k = 0; k < n; ++k)
                add(row, col + int(k),
                    numberCell(rkValue(u32At(d, 6 + 6 * k)), u16At(d, 4 + 6 * k)));
            break;
        }
        case kBoolErr: {
            if (d.size() < 8)
                return tooShort(8);
            SheetCell c;
            c.error = d[7] != 0;
            c.isBoolean = !c.error;
            c.number = d[6] != 0 ? 1 : 0;
            if (c.isBoolean)
                c.text = SheetBooleanText(d[6] != 0);
            add(row, col, std::move(c));
            break;
        }
        case kFormula: {
            if (d.size() < 20)
                return tooShort(20);
            pendingString = -1;
            // The cached result: a number, or after 0xFFFF in its last two bytes its kind
            // (0 a text in the next STRING record, 1 a boolean, 2 an error, 3 an empty text).
            if (u16At(d, 12) != 0xFFFF) {
                add(row, col, numberCell(f64At(d, 6), xf));
                break;
            }
            SheetCell c;
            switch (d[6]) {
            case 0:
                add(row, col, std::move(c));
                pendingString = qsizetype(out.cells.size()) - 1;
                break;
            case 1:
            case 2:
                c.error = d[6] == 2;
                c.isBoolean = !c.error;
                c.number = d[8] != 0 ? 1 : 0;
                if (c.isBoolean)
                    c.text = SheetBooleanText(d[8] != 0);
                add(row, col, std::move(c));
                break;
            case 3: add(row, col, std::move(c)); break;
            default:
                return fail(error, recordFault(r, QStringLiteral("result of kind %1").arg(d[6])));
            }
            break;
        }
        case kString: {
            if (pendingString < 0)
                break;
            std::vector<Bytes> parts{d};
            Record c;
            while (walk.peekType() == kContinue && walk.next(c, why))
                parts.push_back(c.data);
            Pieces p(std::move(parts));
            QString text;
            if (!(m_biff8 ? p.unicodeString(false, text) : byteString(p, false, m_codePage, text)))
                return fail(error, recordFault(r, QStringLiteral("its text runs past the record")));
            out.cells[std::size_t(pendingString)].text = text;
            pendingString = -1;
            break;
        }
        default: break;
        }
    }
    if (!why.isEmpty())
        return fail(error, why);
    if (depth > 0)
        return fail(error, QStringLiteral("sheet %1 ends with no EOF").arg(sheet.name));
    if (rows * cols > maxCells)
        return fail(error, QStringLiteral("more than %1 cells").arg(maxCells));
    if (rows > 0 && cols > 0) {
        out.empty = false;
        out.used = {{1, 1}, {int(cols), int(rows)}};
    } else {
        out.cells.clear();
    }
    return true;
}

}  // namespace zfw
