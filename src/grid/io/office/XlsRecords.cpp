#include "grid/io/office/XlsRecords.h"

#include "common/ByteReader.h"
#include "grid/io/TextCodec.h"
#include "grid/io/office/CompoundFile.h"
#include "grid/io/office/LittleEndian.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace zfw {

namespace {

using le::spanOf;
using le::u16At;
using le::u32At;

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;

struct Record {
    std::uint16_t type = 0;
    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
};

// The records of a stream from an offset: a type, a length, and that many bytes, which must
// all lie inside the stream.
class RecordWalk {
public:
    RecordWalk(std::span<const std::uint8_t> stream, std::size_t from)
        : m_stream(stream), m_pos(from)
    {
    }
    // False at the end of the stream, or with *fault set when a record runs past it.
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

private:
    std::span<const std::uint8_t> m_stream;
    std::size_t m_pos;
};

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// A sheet's name as its BOUNDSHEET record holds it: BIFF8 a count and Latin-1 or UTF-16
// characters, BIFF5 a count and bytes of the workbook's code page.
QString boundSheetName(std::span<const std::uint8_t> d, bool biff8, int codePage)
{
    if (d.size() < 7)
        return {};
    const std::size_t count = d[6];
    if (!biff8) {
        if (d.size() < 7 + count)
            return {};
        const QByteArray raw(reinterpret_cast<const char*>(d.data() + 7), qsizetype(count));
        return codePage > 0 ? decodeCodePage(raw, "CP" + QByteArray::number(codePage))
                            : QString::fromLatin1(raw);
    }
    if (d.size() < 8)
        return {};
    const bool wide = (d[7] & 1) != 0;
    if (d.size() < 8 + count * (wide ? 2 : 1))
        return {};
    QString name;
    for (std::size_t i = 0; i < count; ++i)
        name += wide ? QChar(u16At(d, 8 + 2 * i)) : QChar(char16_t(d[8 + i]));
    return name;
}

}  // namespace

bool XlsFlagReader::open(const QByteArray& bytes, QString* error)
{
    m_book.clear();
    m_sheets.clear();
    CompoundFile file;
    QString why;
    if (!file.open(bytes, &why))
        return fail(error, why);
    // BIFF8 workbooks keep their records in "Workbook", BIFF5 ones in "Book".
    if (!file.stream(QStringLiteral("Workbook"), m_book, &why)) {
        QString why5;
        if (!file.stream(QStringLiteral("Book"), m_book, &why5))
            return fail(error, why);
    }
    RecordWalk globals(spanOf(m_book), 0);
    Record r;
    if (!globals.next(r, why) || r.type != kBof || r.data.size() < 2)
        return fail(error,
                    why.isEmpty() ? QStringLiteral("the workbook stream starts with no BOF") : why);
    const std::uint16_t version = u16At(r.data, 0);
    if (version != kBiff8 && version != kBiff5)
        return true;
    const bool biff8 = version == kBiff8;
    int codePage = 0;
    while (globals.next(r, why) && r.type != kEof) {
        if (r.type == kFilePass)
            return fail(error, QStringLiteral("the workbook is encrypted"));
        if (r.type == kCodePage && r.data.size() >= 2)
            codePage = u16At(r.data, 0);
        if (r.type == kBoundSheet && r.data.size() >= 4)
            m_sheets.push_back({boundSheetName(r.data, biff8, codePage), u32At(r.data, 0)});
    }
    if (!why.isEmpty())
        return fail(error, why);
    // Each sheet's records start inside the stream with a BOF of their own.
    for (const Sheet& sheet : m_sheets) {
        RecordWalk at(spanOf(m_book), sheet.offset);
        if (!at.next(r, why) || r.type != kBof)
            return fail(error, why.isEmpty() ? QStringLiteral("sheet %1 starts with no BOF at "
                                                              "offset %2")
                                                   .arg(sheet.name)
                                                   .arg(sheet.offset)
                                             : why);
    }
    return true;
}

QStringList XlsFlagReader::sheetNames() const
{
    QStringList names;
    for (const Sheet& s : m_sheets)
        names << s.name;
    return names;
}

bool XlsFlagReader::flagCells(const QString& sheetName, std::vector<XlsFlagCell>& out,
                              QString* error) const
{
    out.clear();
    const auto sheetAt = std::find_if(m_sheets.begin(), m_sheets.end(),
                                      [&](const Sheet& s) { return s.name == sheetName; });
    if (sheetAt == m_sheets.end())
        return true;
    RecordWalk sheet(spanOf(m_book), sheetAt->offset);
    Record r;
    QString why;
    if (!sheet.next(r, why) || r.type != kBof)
        return fail(error, why.isEmpty() ? QStringLiteral("sheet %1 starts with no BOF at offset "
                                                          "%2")
                                               .arg(sheetName)
                                               .arg(sheetAt->offset)
                                         : why);
    // A chart embedded in the sheet is a BOF ... EOF block of its own, its records not the
    // sheet's cells.
    int depth = 1;
    while (depth > 0 && sheet.next(r, why)) {
        if (r.type == kBof) {
            ++depth;
        } else if (r.type == kEof) {
            --depth;
        } else if (depth == 1 && r.type == kBoolErr && r.data.size() >= 8) {
            out.push_back({u16At(r.data, 0), u16At(r.data, 2), r.data[7] != 0, r.data[6] != 0});
        } else if (depth == 1 && r.type == kFormula && r.data.size() >= 14
                   && u16At(r.data, 12) == 0xFFFF && (r.data[6] == 1 || r.data[6] == 2)) {
            // A formula's cached result other than a number: 1 a boolean, 2 an error.
            out.push_back({u16At(r.data, 0), u16At(r.data, 2), r.data[6] == 2, r.data[8] != 0});
        }
    }
    if (!why.isEmpty())
        return fail(error, why);
    return true;
}

}  // namespace zfw
