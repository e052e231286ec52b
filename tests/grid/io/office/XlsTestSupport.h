#pragma once
// Legacy .xls workbooks made in the test: BIFF8 records of one sheet, put in a compound file
// (version 3, 512-byte sectors). Streams under 4096 bytes go to the mini stream as the
// container wants, unless padded; the writers of such files pad the workbook stream to 4096.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace zfw::test {

class BiffRecords {
public:
    BiffRecords& add(std::uint16_t type, const QByteArray& data)
    {
        u16(m_bytes, type);
        u16(m_bytes, std::uint16_t(data.size()));
        m_bytes += data;
        return *this;
    }
    BiffRecords& operator+=(const BiffRecords& more)
    {
        m_bytes += more.m_bytes;
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

    static void u16(QByteArray& b, std::uint16_t v)
    {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    }
    static void u32(QByteArray& b, std::uint32_t v)
    {
        u16(b, std::uint16_t(v & 0xFFFF));
        u16(b, std::uint16_t(v >> 16));
    }
    static void f64(QByteArray& b, double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(b, std::uint32_t(bits & 0xFFFFFFFF));
        u32(b, std::uint32_t(bits >> 32));
    }

private:
    QByteArray m_bytes;
};

// One value of the sheet: a number, a boolean, an error code, or a formula's cached boolean.
struct XlsValue {
    enum Kind { Number, Boolean, Error, FormulaBoolean } kind;
    int row;
    int col;
    double value;
};

inline QByteArray biffBof(std::uint16_t kind)
{
    QByteArray b;
    BiffRecords::u16(b, 0x0600);
    BiffRecords::u16(b, kind);
    BiffRecords::u16(b, 0x0DBB);
    BiffRecords::u16(b, 0x07CC);
    BiffRecords::u32(b, 0);
    BiffRecords::u32(b, 6);
    return b;
}

// The cell records of values.
inline BiffRecords biffCells(const std::vector<XlsValue>& values)
{
    BiffRecords sheet;
    for (const XlsValue& v : values) {
        QByteArray c;
        BiffRecords::u16(c, std::uint16_t(v.row));
        BiffRecords::u16(c, std::uint16_t(v.col));
        BiffRecords::u16(c, 15);  // the first cell format
        switch (v.kind) {
        case XlsValue::Number:
            BiffRecords::f64(c, v.value);
            sheet.add(0x0203, c);
            break;
        case XlsValue::Boolean:
        case XlsValue::Error:
            c.append(char(int(v.value)));
            c.append(char(v.kind == XlsValue::Error ? 1 : 0));
            sheet.add(0x0205, c);
            break;
        case XlsValue::FormulaBoolean:
            // Cached result: kind 1 (boolean), its value, then 0xFFFF; options, chain,
            // and the formula: one boolean constant.
            c.append(char(1));
            c.append(char(0));
            c.append(char(int(v.value)));
            c.append(QByteArray(3, char(0)));
            BiffRecords::u16(c, 0xFFFF);
            BiffRecords::u16(c, 0);
            BiffRecords::u32(c, 0);
            BiffRecords::u16(c, 2);
            c.append(char(0x1D));  // boolean constant
            c.append(char(int(v.value)));
            sheet.add(0x0006, c);
            break;
        }
    }
    return sheet;
}

// The first bytes of a cell record: row, column, cell format.
inline QByteArray biffCellHead(int row, int col, int xf)
{
    QByteArray c;
    BiffRecords::u16(c, std::uint16_t(row));
    BiffRecords::u16(c, std::uint16_t(col));
    BiffRecords::u16(c, std::uint16_t(xf));
    return c;
}

// A string of BIFF8 records: a 16-bit count, the option byte, 8-bit characters when all fit.
inline QByteArray biffString(const QString& text)
{
    QByteArray b;
    BiffRecords::u16(b, std::uint16_t(text.size()));
    bool wide = false;
    for (const QChar ch : text)
        wide = wide || ch.unicode() > 0xFF;
    b.append(char(wide ? 1 : 0));
    for (const QChar ch : text) {
        if (wide)
            BiffRecords::u16(b, ch.unicode());
        else
            b.append(char(ch.unicode()));
    }
    return b;
}

// The shared strings as an SST record and CONTINUE records of at most maxData bytes each, as
// writers split them: a string's head never, its characters with their width byte repeated
// at the start of the next record.
inline BiffRecords biffSst(const QStringList& strings, int maxData = 8224)
{
    std::vector<QByteArray> records(1);
    BiffRecords::u32(records[0], std::uint32_t(strings.size()));
    BiffRecords::u32(records[0], std::uint32_t(strings.size()));
    for (const QString& s : strings) {
        bool wide = false;
        for (const QChar ch : s)
            wide = wide || ch.unicode() > 0xFF;
        const int width = wide ? 2 : 1;
        if (records.back().size() + 3 + std::min<qsizetype>(s.size(), 1) * width > maxData)
            records.emplace_back();
        BiffRecords::u16(records.back(), std::uint16_t(s.size()));
        records.back().append(char(wide ? 1 : 0));
        for (const QChar ch : s) {
            if (records.back().size() + width > maxData) {
                records.emplace_back();
                records.back().append(char(wide ? 1 : 0));
            }
            if (wide)
                BiffRecords::u16(records.back(), ch.unicode());
            else
                records.back().append(char(ch.unicode()));
        }
    }
    BiffRecords out;
    for (std::size_t i = 0; i < records.size(); ++i)
        out.add(i == 0 ? 0x00FC : 0x003C, records[i]);
    return out;
}

// A number format of the workbook's own.
inline BiffRecords biffFormat(int index, const QString& code)
{
    QByteArray f;
    BiffRecords::u16(f, std::uint16_t(index));
    BiffRecords r;
    r.add(0x041E, f + biffString(code));
    return r;
}

// What a workbook stream holds beyond one sheet's name: global records put before the cell
// formats (number formats, the date system) and after the sheet's (shared strings), the number
// formats of cell formats 15 on (the first fifteen are style formats), the sheet's cell
// records and its dimension.
struct BiffBook {
    BiffRecords globals;
    BiffRecords strings;
    std::vector<int> xfFormats = {0};
    BiffRecords cells;
    int rows = 0;
    int cols = 0;
};

// The workbook stream of one sheet named sheetName.
inline QByteArray biff8Book(const QString& sheetName, const BiffBook& in)
{
    BiffRecords sheet;
    sheet.add(0x0809, biffBof(0x0010));
    QByteArray dim;
    BiffRecords::u32(dim, 0);
    BiffRecords::u32(dim, std::uint32_t(in.rows));
    BiffRecords::u16(dim, 0);
    BiffRecords::u16(dim, std::uint16_t(in.cols));
    BiffRecords::u16(dim, 0);
    sheet.add(0x0200, dim);
    const QByteArray cells = sheet.bytes() + in.cells.bytes();

    // Globals: BOF, code page (UTF-16), the fonts the cell formats name, the records given,
    // the cell formats, the sheet, EOF.
    BiffRecords globals;
    globals.add(0x0809, biffBof(0x0005));
    QByteArray cp;
    BiffRecords::u16(cp, 1200);
    globals.add(0x0042, cp);
    for (int i = 0; i < 5; ++i) {
        QByteArray font;
        BiffRecords::u16(font, 200);     // height in twips
        BiffRecords::u16(font, 0);       // options
        BiffRecords::u16(font, 0x7FFF);  // colour
        BiffRecords::u16(font, 400);     // weight
        BiffRecords::u16(font, 0);       // escapement
        font.append(char(0));            // underline
        font.append(char(0));            // family
        font.append(char(0));            // character set
        font.append(char(0));            // reserved
        font.append(char(5));            // name length
        font.append(char(0));            // compressed
        font.append("Arial");
        globals.add(0x0031, font);
    }
    QByteArray head = globals.bytes() + in.globals.bytes();
    const auto xf = [&](int format, bool style) {
        QByteArray x;
        BiffRecords::u16(x, 0);  // font
        BiffRecords::u16(x, std::uint16_t(format));
        BiffRecords::u16(x, style ? 0xFFF5 : 0x0001);
        x.append(QByteArray(14, char(0)));
        BiffRecords r;
        r.add(0x00E0, x);
        head += r.bytes();
    };
    for (int i = 0; i < 15; ++i)
        xf(0, true);
    for (const int f : in.xfFormats)
        xf(f, false);
    QByteArray name;
    name.append(char(sheetName.size()));
    name.append(char(1));
    for (const QChar ch : sheetName)
        BiffRecords::u16(name, ch.unicode());
    const qsizetype boundAt = head.size();
    QByteArray bound;
    BiffRecords::u32(bound, 0);  // the sheet's offset, set below
    bound.append(char(0));
    bound.append(char(0));
    BiffRecords tail;
    tail.add(0x0085, bound + name);
    tail += in.strings;
    tail.add(0x000A, {});

    QByteArray out = head + tail.bytes();
    const auto sheetAt = qToLittleEndian(std::uint32_t(out.size()));
    std::memcpy(out.data() + boundAt + 4, &sheetAt, 4);
    BiffRecords end;
    end.add(0x000A, {});
    return out + cells + end.bytes();
}

// The workbook stream of one sheet named sheetName holding values.
inline QByteArray biff8Workbook(const QString& sheetName, const std::vector<XlsValue>& values)
{
    BiffBook book;
    book.cells = biffCells(values);
    for (const XlsValue& v : values) {
        book.rows = std::max(book.rows, v.row + 1);
        book.cols = std::max(book.cols, v.col + 1);
    }
    return biff8Book(sheetName, book);
}

// Directory entries of no stream after the used ones, each with a name length of nameBytes:
// a reader must not take such a length as it stands.
struct UnusedEntries {
    int count = 0;
    std::uint16_t nameBytes = 0;
};

// A compound file of the given streams (name, bytes) in the root storage. Beyond 109
// allocation-table sectors (about 7 MB) their list goes on in sectors of its own.
inline QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>>& streams,
                               UnusedEntries unused = {})
{
    constexpr std::uint32_t kEnd = 0xFFFFFFFE;
    constexpr std::uint32_t kFree = 0xFFFFFFFF;
    constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
    constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
    constexpr int kSector = 512;
    constexpr std::uint32_t kHeaderSlots = 109;
    constexpr std::uint32_t kSlotsPerList = kSector / 4 - 1;
    const auto sectorsOf = [](qsizetype n, int unit) {
        return std::uint32_t((n + unit - 1) / unit);
    };

    QByteArray mini;
    std::vector<std::uint32_t> miniFat;
    std::vector<std::uint32_t> start(streams.size(), kEnd);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const QByteArray& b = streams[i].second;
        if (b.size() >= 4096 || b.isEmpty())
            continue;
        const auto first = std::uint32_t(miniFat.size());
        const std::uint32_t n = sectorsOf(b.size(), 64);
        for (std::uint32_t k = 0; k < n; ++k)
            miniFat.push_back(k + 1 < n ? first + k + 1 : kEnd);
        start[i] = first;
        mini += b;
        mini += QByteArray(qsizetype(n) * 64 - b.size(), char(0));
    }
    const std::uint32_t dirSectors =
        sectorsOf(qsizetype(streams.size() + 1 + std::size_t(unused.count)) * 128, kSector);
    const std::uint32_t miniFatSectors = sectorsOf(qsizetype(miniFat.size()) * 4, kSector);
    const std::uint32_t miniSectors = sectorsOf(mini.size(), kSector);
    std::uint32_t other = dirSectors + miniFatSectors + miniSectors;
    for (const auto& s : streams)
        if (s.second.size() >= 4096)
            other += sectorsOf(s.second.size(), kSector);
    std::uint32_t fatSectors = 1;
    const auto listFor = [&](std::uint32_t n) {
        return n > kHeaderSlots ? (n - kHeaderSlots + kSlotsPerList - 1) / kSlotsPerList : 0;
    };
    while (fatSectors * (kSector / 4) < fatSectors + listFor(fatSectors) + other)
        ++fatSectors;
    const std::uint32_t listSectors = listFor(fatSectors);

    std::vector<std::uint32_t> fat(std::size_t(fatSectors) * (kSector / 4), kFree);
    std::uint32_t next = 0;
    const auto chain = [&](std::uint32_t n) {
        const std::uint32_t first = next;
        for (std::uint32_t k = 0; k < n; ++k)
            fat[first + k] = k + 1 < n ? first + k + 1 : kEnd;
        next += n;
        return n ? first : kEnd;
    };
    for (std::uint32_t k = 0; k < fatSectors; ++k)
        fat[next++] = kFatSect;
    const std::uint32_t listStart = next;
    for (std::uint32_t k = 0; k < listSectors; ++k)
        fat[next++] = kDifSect;
    const std::uint32_t dirStart = chain(dirSectors);
    const std::uint32_t miniFatStart = chain(miniFatSectors);
    const std::uint32_t miniStart = chain(miniSectors);
    for (std::size_t i = 0; i < streams.size(); ++i)
        if (streams[i].second.size() >= 4096)
            start[i] = chain(sectorsOf(streams[i].second.size(), kSector));

    QByteArray head("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    head += QByteArray(16, char(0));
    BiffRecords::u16(head, 0x3E);
    BiffRecords::u16(head, 3);
    BiffRecords::u16(head, 0xFFFE);
    BiffRecords::u16(head, 9);
    BiffRecords::u16(head, 6);
    head += QByteArray(6, char(0));
    BiffRecords::u32(head, 0);
    BiffRecords::u32(head, fatSectors);
    BiffRecords::u32(head, dirStart);
    BiffRecords::u32(head, 0);
    BiffRecords::u32(head, 4096);
    BiffRecords::u32(head, miniFatSectors ? miniFatStart : kEnd);
    BiffRecords::u32(head, miniFatSectors);
    BiffRecords::u32(head, listSectors ? listStart : kEnd);
    BiffRecords::u32(head, listSectors);
    for (std::uint32_t k = 0; k < kHeaderSlots; ++k)
        BiffRecords::u32(head, k < fatSectors ? k : kFree);

    QByteArray body;
    for (const std::uint32_t e : fat)
        BiffRecords::u32(body, e);
    // The list's sectors: the table sectors from 109 on, then the next list sector.
    for (std::uint32_t k = 0; k < listSectors; ++k) {
        for (std::uint32_t i = 0; i < kSlotsPerList; ++i) {
            const std::uint32_t n = kHeaderSlots + k * kSlotsPerList + i;
            BiffRecords::u32(body, n < fatSectors ? n : kFree);
        }
        BiffRecords::u32(body, k + 1 < listSectors ? listStart + k + 1 : kEnd);
    }
    QByteArray dir;
    const auto entry = [&](const QString& name, int type, std::uint32_t right, std::uint32_t child,
                           std::uint32_t first, std::uint32_t size) {
        QByteArray e;
        for (const QChar ch : name)
            BiffRecords::u16(e, ch.unicode());
        e += QByteArray(64 - e.size(), char(0));
        BiffRecords::u16(e, std::uint16_t(name.isEmpty() ? 0 : (name.size() + 1) * 2));
        e.append(char(type));
        e.append(char(1));  // black
        BiffRecords::u32(e, kFree);
        BiffRecords::u32(e, right);
        BiffRecords::u32(e, child);
        e += QByteArray(16 + 4 + 16, char(0));
        BiffRecords::u32(e, first);
        BiffRecords::u32(e, size);
        BiffRecords::u32(e, 0);
        dir += e;
    };
    entry(QStringLiteral("Root Entry"), 5, kFree, streams.empty() ? kFree : 1,
          miniSectors ? miniStart : kEnd, std::uint32_t(mini.size()));
    for (std::size_t i = 0; i < streams.size(); ++i)
        entry(streams[i].first, 2, i + 1 < streams.size() ? std::uint32_t(i + 2) : kFree, kFree,
              start[i], std::uint32_t(streams[i].second.size()));
    for (int i = 0; i < unused.count; ++i) {
        QByteArray e(64, char(0));
        BiffRecords::u16(e, unused.nameBytes);
        e.append(char(0));  // no stream
        e += QByteArray(61, char(0));
        dir += e;
    }
    dir += QByteArray(qsizetype(dirSectors) * kSector - dir.size(), char(0));
    body += dir;
    QByteArray table;
    for (const std::uint32_t e : miniFat)
        BiffRecords::u32(table, e);
    table += QByteArray(qsizetype(miniFatSectors) * kSector - table.size(), char(0xFF));
    body += table;
    body += mini + QByteArray(qsizetype(miniSectors) * kSector - mini.size(), char(0));
    for (const auto& s : streams)
        if (s.second.size() >= 4096)
            body += s.second
                    + QByteArray(qsizetype(sectorsOf(s.second.size(), kSector)) * kSector
                                     - s.second.size(),
                                 char(0));
    return head + body;
}

// A workbook file: the stream padded to 4096 bytes as writers do, or left small so that it
// lives in the mini stream.
inline QByteArray xlsFile(const QString& sheetName, const std::vector<XlsValue>& values,
                          bool padded = true)
{
    QByteArray book = biff8Workbook(sheetName, values);
    if (padded && book.size() < 4096)
        book += QByteArray(4096 - book.size(), char(0));
    return compoundFile({{QStringLiteral("Workbook"), book}});
}

// Crafted workbooks of about `bytes` bytes whose sheet (A1 = 1) loads, made to cost a reader
// that is not linear in the file's size: unused directory entries each claiming a name of
// 65,534 bytes ...
inline QByteArray xlsWithLongEntryNames(qsizetype bytes)
{
    QByteArray book = biff8Workbook("Sheet1", {{XlsValue::Number, 0, 0, 1}});
    book += QByteArray(4096 - book.size(), char(0));
    return compoundFile({{QStringLiteral("Workbook"), book}},
                        {int(std::max<qsizetype>(0, bytes - 8192) / 128), 0xFFFE});
}

// ... or number-format records all of one index with a date code, and as many cell formats
// naming that index.
inline QByteArray xlsWithManyFormats(qsizetype bytes)
{
    BiffBook b;
    const BiffRecords format = biffFormat(164, "yyyy-mm-dd hh:mm:ss");
    QByteArray xf;
    BiffRecords::u16(xf, 0);
    BiffRecords::u16(xf, 164);
    BiffRecords xfRecord;
    xfRecord.add(0x00E0, xf);
    const qsizetype pair = format.size() + xfRecord.size();
    for (qsizetype n = 0; n + pair <= bytes; n += pair)
        b.globals += format;
    // The cell formats after the formats, as writers order them; the sheet's cell names the
    // first of its own (15).
    for (qsizetype n = 0; n + pair <= bytes; n += pair)
        b.globals += xfRecord;
    b.cells = biffCells({{XlsValue::Number, 0, 0, 1}});
    b.rows = 1;
    b.cols = 1;
    return compoundFile({{QStringLiteral("Workbook"), biff8Book("Sheet1", b)}});
}

}  // namespace zfw::test
