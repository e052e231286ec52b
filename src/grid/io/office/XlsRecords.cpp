#include "grid/io/office/XlsRecords.h"

#include "common/ByteReader.h"
#include "grid/io/TextCodec.h"
#include "grid/io/office/CompoundFile.h"
#include "grid/io/office/LittleEndian.h"

#include <QHash>

#include <algorithm>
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
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kDimension = 0x0200;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;

// Sheet types of a BOUNDSHEET record; macro sheets and modules are neither.
constexpr std::uint8_t kWorksheetType = 0;
constexpr std::uint8_t kChartSheetType = 2;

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
    case kBlank: return QStringLiteral("BLANK");
    case kMulBlank: return QStringLiteral("MULBLANK");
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
    // True when every byte of every piece has been read.
    bool atEnd() const
    {
        if (m_failed)
            return false;
        for (std::size_t k = m_part; k < m_parts.size(); ++k)
            if ((k == m_part ? m_pos : 0) < m_parts[k].size())
                return false;
        return true;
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

// The text of a record's data from an offset: a BIFF8 string or a BIFF5 one in the code page.
bool recordText(Pieces& p, bool biff8, bool shortCount, int codePage, QString& out)
{
    return biff8 ? p.unicodeString(shortCount, out) : byteString(p, shortCount, codePage, out);
}

// The workbook stream of a compound file: BIFF8 workbooks keep their records in "Workbook",
// BIFF5 ones in "Book".
bool workbookStream(const QByteArray& bytes, QByteArray& out, QString& why)
{
    CompoundFile file;
    if (!file.open(bytes, &why))
        return false;
    if (file.stream(QStringLiteral("Workbook"), out, &why))
        return true;
    QString why5;
    if (!file.stream(QStringLiteral("Book"), out, &why5))
        return false;
    why.clear();
    return true;
}

}  // namespace

XlsReader::XlsReader(const QLocale& locale) : m_locale(locale) {}

bool XlsReader::open(const QByteArray& bytes, QString* error)
{
    const QLocale locale = m_locale;
    *this = XlsReader(locale);
    QString why;
    if (!workbookStream(bytes, m_book, why))
        return fail(error, why);
    if (!readGlobals(error))
        return false;
    // Each worksheet's records start inside the stream with a BOF of their own.
    for (const Sheet& sheet : m_sheets) {
        RecordWalk at(spanOf(m_book), sheet.offset);
        Record r;
        if (!at.next(r, why) || r.type != kBof)
            return fail(error, why.isEmpty() ? QStringLiteral("sheet %1 starts with no BOF at "
                                                              "offset %2")
                                                   .arg(sheet.name)
                                                   .arg(sheet.offset)
                                             : why);
    }
    return true;
}

bool XlsReader::readGlobals(QString* error)
{
    RecordWalk globals(spanOf(m_book), 0);
    Record r;
    QString why;
    if (!globals.next(r, why) || r.type != kBof || r.data.size() < 2)
        return fail(error,
                    why.isEmpty() ? QStringLiteral("the workbook stream starts with no BOF") : why);
    const std::uint16_t version = u16At(r.data, 0);
    if (version != kBiff8 && version != kBiff5)
        return fail(error, QStringLiteral("records of version 0x%1 are not read (BIFF5 and BIFF8 "
                                          "are)")
                               .arg(version, 4, 16, QChar(u'0')));
    m_biff8 = version == kBiff8;
    // The kinds of the workbook's own number formats by index, the last of an index counting;
    // looked up once per cell format (a list searched for each one took minutes for a file of
    // many formats).
    QHash<int, std::uint8_t> formatKinds;
    std::vector<int> xfFormat;
    int activeTab = -1;
    // Each worksheet's place among all sheets, which the active tab counts.
    std::vector<int> tabs;
    int tab = 0;
    const auto fits = [&](std::size_t need) {
        return r.data.size() >= need
               || fail(error, recordFault(r, QStringLiteral("%1 bytes").arg(r.data.size())));
    };
    bool sawEof = false;
    while (!sawEof && globals.next(r, why)) {
        switch (r.type) {
        case kEof: sawEof = true; break;
        case kFilePass: return fail(error, QStringLiteral("the workbook is encrypted"));
        case kCodePage:
            if (r.data.size() >= 2)
                m_codePage = u16At(r.data, 0);
            break;
        case kDateMode:
            if (r.data.size() >= 2)
                m_date1904 = u16At(r.data, 0) == 1;
            break;
        case kWindow1:
            // The first window's active tab, an index among all sheets.
            if (activeTab < 0 && r.data.size() >= 12)
                activeTab = u16At(r.data, 10);
            break;
        case kXf:
            if (!fits(4))
                return false;
            xfFormat.push_back(u16At(r.data, 2));
            break;
        case kFormat:
        case kBoundSheet: {
            const bool format = r.type == kFormat;
            if (!fits(format ? 3 : 7))
                return false;
            Pieces p({r.data.subspan(format ? 2 : 6)});
            QString text;
            if (!recordText(p, m_biff8, !format || !m_biff8, m_codePage, text))
                return fail(error, recordFault(r, QStringLiteral("its text runs past the record")));
            if (format) {
                formatKinds.insert(u16At(r.data, 0), std::uint8_t(SheetFormatKind(text)));
                break;
            }
            // Chart sheets are listed apart and their records never read; macro sheets and
            // modules are skipped. A chart sheet first used to refuse the whole workbook.
            const std::uint8_t type = r.data[5];
            if (type == kWorksheetType) {
                tabs.push_back(tab);
                m_sheets.push_back({text, u32At(r.data, 0)});
            } else if (type == kChartSheetType) {
                m_chartNames << text;
            }
            ++tab;
            break;
        }
        case kSst: {
            if (!fits(8))
                return false;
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
                QString text;
                if (!p.unicodeString(false, text))
                    return fail(error, recordFault(r, QStringLiteral("string %1 of %2 runs past "
                                                                     "its records")
                                                          .arg(i + 1)
                                                          .arg(count)));
                m_strings << text;
            }
            break;
        }
        default: break;
        }
    }
    if (!why.isEmpty())
        return fail(error, why);
    if (!sawEof)
        return fail(error, QStringLiteral("the workbook's global records end with no EOF"));
    m_xfKind.reserve(xfFormat.size());
    for (const int id : xfFormat)
        m_xfKind.push_back(formatKinds.value(id, std::uint8_t(SheetBuiltinFormatKind(id))));
    // The first worksheet when no window names a worksheet (or the tab shown is a chart).
    const auto shown = std::find(tabs.begin(), tabs.end(), activeTab);
    m_active = shown != tabs.end() ? int(shown - tabs.begin()) : m_sheets.empty() ? -1 : 0;
    return true;
}

QStringList XlsReader::sheetNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_sheets.size()));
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
    return SheetSerialText(value, formatKindOf(xf), m_date1904, m_locale);
}

// One worksheet's records from its BOF to its EOF: the cells into out, their bounds (formatted
// empty cells included), then the used range. Records of an embedded chart (a BOF ... EOF block
// of its own inside the sheet) are not the sheet's cells and are passed over.
class XlsReader::SheetWalk {
public:
    SheetWalk(const XlsReader& book, const Sheet& sheet, qint64 maxCells, SheetValues& out)
        : m_book(book), m_sheet(sheet), m_maxCells(maxCells), m_out(out),
          m_walk(spanOf(book.m_book), sheet.offset)
    {
    }

    bool run(QString* error)
    {
        if (!start() || !walkRecords() || !usedRange())
            return fail(error, m_fault);
        return true;
    }

private:
    bool start()
    {
        Record r;
        if (m_walk.next(r, m_fault) && r.type == kBof)
            return true;
        if (m_fault.isEmpty())
            m_fault = QStringLiteral("sheet %1 starts with no BOF at offset %2")
                          .arg(m_sheet.name)
                          .arg(m_sheet.offset);
        return false;
    }

    bool walkRecords()
    {
        Record r;
        int depth = 1;
        while (depth > 0 && m_walk.next(r, m_fault)) {
            if (r.type == kBof || r.type == kEof) {
                depth += r.type == kBof ? 1 : -1;
                continue;
            }
            if (depth > 1)
                continue;
            // Cells written again count again; the records cannot hold more than the limit.
            if (qint64(m_out.cells.size()) > m_maxCells)
                return refuse(QStringLiteral("more than %1 cells").arg(m_maxCells));
            if (!record(r))
                return false;
        }
        if (!m_fault.isEmpty())
            return false;
        if (depth > 0)
            return refuse(QStringLiteral("sheet %1 ends with no EOF").arg(m_sheet.name));
        return true;
    }

    bool record(const Record& r)
    {
        const Bytes d = r.data;
        const int row = u16At(d, 0);
        const int col = u16At(d, 2);
        const int xf = u16At(d, 4);
        switch (r.type) {
        case kDimension: return dimension(r);
        case kLabelSst: {
            if (d.size() < 10)
                return tooShort(r, 10);
            const std::uint32_t i = u32At(d, 6);
            if (i >= std::uint32_t(m_book.m_strings.size()))
                return refuse(recordFault(r, QStringLiteral("string %1 of %2")
                                                 .arg(qint64(i) + 1)
                                                 .arg(m_book.m_strings.size())));
            add(row, col, textCell(m_book.m_strings[qsizetype(i)]));
            return true;
        }
        case kLabel:
        case kRString:
            if (d.size() < 8)
                return tooShort(r, 8);
            return label(r, row, col);
        case kNumber:
            if (d.size() < 14)
                return tooShort(r, 14);
            add(row, col, numberCell(f64At(d, 6), xf));
            return true;
        case kRk:
            if (d.size() < 10)
                return tooShort(r, 10);
            add(row, col, numberCell(rkValue(u32At(d, 6)), xf));
            return true;
        case kMulRk: return mulRk(r, row, col);
        case kBlank:
            if (d.size() < 6)
                return tooShort(r, 6);
            reach(row, col);
            return true;
        case kMulBlank: return mulBlank(r, row, col);
        case kBoolErr:
            if (d.size() < 8)
                return tooShort(r, 8);
            add(row, col, boolOrError(d[7] != 0, d[6]));
            return true;
        case kFormula: return formula(r, row, col, xf);
        case kString: return formulaText(r);
        default: return true;
        }
    }

    // BIFF8: first row, row after the last (32 bits each), first column, column after the
    // last; BIFF5 all in 16 bits. Only checked: the cells decide the used range.
    bool dimension(const Record& r)
    {
        const std::size_t need = m_book.m_biff8 ? 14 : 10;
        if (r.data.size() < need)
            return tooShort(r, need);
        const Bytes d = r.data;
        const bool b8 = m_book.m_biff8;
        const qint64 endRow = b8 ? qint64(u32At(d, 4)) : qint64(u16At(d, 2));
        const qint64 endCol = b8 ? u16At(d, 10) : u16At(d, 6);
        if (endRow > kMaxXlsRows || endCol > kMaxXlsCols)
            return refuse(
                recordFault(r, QStringLiteral("%1 rows and %2 columns").arg(endRow).arg(endCol)));
        return true;
    }

    // A text of up to 32,767 characters goes on in CONTINUE records after its LABEL (as
    // BIFF7 writers put it); the whole sheet used to be refused then.
    bool label(const Record& r, int row, int col)
    {
        Pieces p(withContinues(r.data.subspan(6)));
        QString text;
        if (!recordText(p, m_book.m_biff8, false, m_book.m_codePage, text))
            return refuse(recordFault(r, QStringLiteral("its text runs past the record")));
        add(row, col, textCell(text));
        return true;
    }

    // A row, a first column, six bytes (format, value) per cell, the last column.
    bool mulRk(const Record& r, int row, int col)
    {
        const Bytes d = r.data;
        const std::size_t n = d.size() >= 6 ? (d.size() - 6) / 6 : 0;
        if (d.size() < 12 || (d.size() - 6) % 6 != 0 || u16At(d, d.size() - 2) != col + int(n) - 1)
            return refuse(recordFault(r, QStringLiteral("%1 bytes do not hold the columns %2 to %3")
                                             .arg(d.size())
                                             .arg(col)
                                             .arg(u16At(d, d.size() - 2))));
        for (std::size_t k = 0; k < n; ++k)
            add(row, col + int(k), numberCell(rkValue(u32At(d, 6 + 6 * k)), u16At(d, 4 + 6 * k)));
        return true;
    }

    // A row, a first column, a cell format per cell, the last column: formatted empty cells,
    // which count for the used range as a spreadsheet program counts them.
    bool mulBlank(const Record& r, int row, int col)
    {
        const Bytes d = r.data;
        const std::size_t n = d.size() >= 6 ? (d.size() - 6) / 2 : 0;
        if (d.size() < 8 || d.size() % 2 != 0 || u16At(d, d.size() - 2) != col + int(n) - 1)
            return refuse(recordFault(r, QStringLiteral("%1 bytes do not hold the columns %2 to %3")
                                             .arg(d.size())
                                             .arg(col)
                                             .arg(u16At(d, d.size() - 2))));
        reach(row, col);
        reach(row, col + int(n) - 1);
        return true;
    }

    bool formula(const Record& r, int row, int col, int xf)
    {
        const Bytes d = r.data;
        if (d.size() < 20)
            return tooShort(r, 20);
        m_pendingString = -1;
        // The cached result: a number, or after 0xFFFF in its last two bytes its kind (0 a
        // text in the next STRING record, 1 a boolean, 2 an error, 3 an empty text).
        if (u16At(d, 12) != 0xFFFF) {
            add(row, col, numberCell(f64At(d, 6), xf));
            return true;
        }
        switch (d[6]) {
        case 0:
            add(row, col, SheetCell());
            m_pendingString = qsizetype(m_out.cells.size()) - 1;
            return true;
        case 1:
        case 2: add(row, col, boolOrError(d[6] == 2, d[8])); return true;
        case 3: add(row, col, SheetCell()); return true;
        // A result of no known kind cannot be read: the cell stays empty and the rest of the
        // sheet loads (the whole workbook used to be refused).
        default: add(row, col, SheetCell()); return true;
        }
    }

    // The text result of the formula just before, with its CONTINUE records. A text that
    // cannot be read leaves the formula's cell empty and the rest of the sheet loads; the
    // whole workbook used to be refused.
    bool formulaText(const Record& r)
    {
        if (m_pendingString < 0)
            return true;
        const std::vector<Bytes> parts = withContinues(r.data);
        if (!m_fault.isEmpty())
            return false;
        Pieces p(parts);
        QString text;
        bool read = recordText(p, m_book.m_biff8, false, m_book.m_codePage, text);
        if (!(read && p.atEnd()) && m_book.m_biff8 && parts.size() > 1
            && !continuesHaveWidth(parts)) {
            std::vector<std::uint8_t> joined;
            for (const Bytes part : parts)
                joined.insert(joined.end(), part.begin(), part.end());
            Pieces whole({Bytes(joined)});
            QString again;
            if (whole.unicodeString(false, again)) {
                read = true;
                text = std::move(again);
            }
        }
        m_out.cells[std::size_t(m_pendingString)].text = read ? text : QString();
        m_pendingString = -1;
        return true;
    }

    // Some writers go on with a long text result in CONTINUE records without the byte that
    // says the characters' width there. Their lengths tell: the records hold exactly the
    // string's count, its options and its characters in the width the options give.
    static bool continuesHaveWidth(const std::vector<Bytes>& parts)
    {
        const Bytes first = parts.front();
        if (first.size() < 3 || (first[2] & 0x0C) != 0)
            return true;
        std::uint64_t held = 0;
        for (const Bytes part : parts)
            held += part.size();
        const std::uint64_t width = (first[2] & 0x01) ? 2 : 1;
        return held != 3 + u16At(first, 0) * width;
    }

    // From the first used cell to the last, formatted empty ones included (SheetUsedRange, as
    // for .xlsx). The used range used to run from A1 to the dimension joined with the cells,
    // so a block at B2:D4 loaded as 4 x 4, and a block at the sheet's far corner, or a sheet
    // whose dimension declared more than its cells, was refused as too large.
    bool usedRange()
    {
        if (!SheetUsedRange(m_reached ? &m_bounds : nullptr, m_maxCells, m_out))
            return refuse(QStringLiteral("more than %1 cells").arg(m_maxCells));
        return true;
    }

    std::vector<Bytes> withContinues(Bytes first)
    {
        std::vector<Bytes> parts{first};
        Record c;
        while (m_walk.peekType() == kContinue && m_walk.next(c, m_fault))
            parts.push_back(c.data);
        return parts;
    }

    void add(int row, int col, SheetCell cell)
    {
        reach(row, col);
        cell.ref = {col + 1, row + 1};
        m_out.cells.push_back(std::move(cell));
    }

    // A cell of the sheet, with a value or formatted and empty, widens the used range.
    void reach(int row, int col)
    {
        m_reached = true;
        m_bounds.first.col = std::min(m_bounds.first.col, col + 1);
        m_bounds.first.row = std::min(m_bounds.first.row, row + 1);
        m_bounds.last.col = std::max(m_bounds.last.col, col + 1);
        m_bounds.last.row = std::max(m_bounds.last.row, row + 1);
    }

    static SheetCell textCell(const QString& text)
    {
        SheetCell c;
        c.text = text;
        return c;
    }

    SheetCell numberCell(double v, int xf) const { return textCell(m_book.numberText(v, xf)); }

    static SheetCell boolOrError(bool error, std::uint8_t value)
    {
        SheetCell c;
        c.error = error;
        c.isBoolean = !error;
        c.number = value != 0 ? 1 : 0;
        if (c.isBoolean)
            c.text = SheetBooleanText(value != 0);
        return c;
    }

    bool refuse(const QString& why)
    {
        m_fault = why;
        return false;
    }

    bool tooShort(const Record& r, std::size_t need)
    {
        return refuse(
            recordFault(r, QStringLiteral("%1 bytes, %2 needed").arg(r.data.size()).arg(need)));
    }

    const XlsReader& m_book;
    const Sheet& m_sheet;
    const qint64 m_maxCells;
    SheetValues& m_out;
    RecordWalk m_walk;
    QString m_fault;
    // The formula cell whose text result the next STRING record holds.
    qsizetype m_pendingString = -1;
    CellArea m_bounds{{int(kMaxXlsCols) + 1, int(kMaxXlsRows) + 1}, {0, 0}};
    bool m_reached = false;
};

bool XlsReader::readSheet(int index, qint64 maxCells, SheetValues& out, QString* error) const
{
    out = SheetValues();
    if (index < 0 || index >= int(m_sheets.size()))
        return fail(error, QStringLiteral("no sheet %1").arg(index + 1));
    return SheetWalk(*this, m_sheets[std::size_t(index)], maxCells, out).run(error);
}

}  // namespace zfw
