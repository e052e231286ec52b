/*
 * Builds the editing format of the BACnet server object file: two tables of objects, one read by
 * clients and one written by them, each row a typed object placed by Position and Length in a byte
 * area of areaSize bytes. table lays out the columns both tables share. checkObject checks one row
 * against a TableRules set, which supplies that table's message numbers and length bounds.
 * bacnetServerRuleFormat joins both tables under one object limit for the whole file, chosen by
 * description length. bacnetServerLengthPreset gives the editor a starting Length per type, and
 * breaksEdeLine screens mnemonics for the row check.
 */
#include "editors/building/core/BACnetServerObjects.h"

#include "common/ProjectXml.h"
#include "common/TextUtil.h"
#include "ruleedit/core/URuleFormatBuild.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace zfw {

using namespace ruleformat;
namespace F = bacnetserverfile;

namespace {

// Message number used when both tables together hold more objects than the limit.
constexpr int kTextMaxRequests = 1559;

// Data_Type choices of the read table; the two binary types need a Bit, and the others get a
// Length check only where kReadBounds lists them.
const QStringList kReadTypes = {"Analog Input",      "Analog Value",           "Binary Input",
                                "Binary Value",      "Positive Integer Value", "Large Analog Value",
                                "Integer Value",     "Multi State Input",      "Multi State Value",
                                "Life Safety Point", "Life Safety Zone",       "Access Door",
                                "Accumulator"};
// Choices of the write table; kWriteBounds has an entry for every non-binary one of them.
const QStringList kWriteTypes = {"Analog Out",    "Analog Value",           "Binary Out",
                                 "Binary Value",  "Positive Integer Value", "Large Analog Value",
                                 "Integer Value", "Multi State Output",     "Multi State Value",
                                 "Access Door"};

// Length bounds of a type in one table, with the message of a Length outside them.
struct LengthBound {
    std::string_view type;  // exact list text
    // min and max are inclusive; for example, a Large Analog Value takes 1 to 8 bytes.
    int min;
    int max;
    int text;
};

// A Data_Type that matches no entry here passes with whatever Length it holds.
constexpr LengthBound kReadBounds[] = {
    {"Analog Input", 1, 4, 1535},
    {"Analog Value", 1, 4, 1538},
    {"Positive Integer Value", 1, 4, 1536},
    {"Large Analog Value", 1, 8, 1537},
    {"Multi State Input", 1, 4, 1539},
    {"Multi State Value", 1, 4, 1540},
    {"Life Safety Point", 1, 2, 1541},
    {"Life Safety Zone", 1, 2, 1542},
    {"Access Door", 1, 1, 1543},
    {"Accumulator", 1, 4, 1544},
};
constexpr LengthBound kWriteBounds[] = {
    {"Analog Out", 1, 4, 1549},
    {"Analog Value", 1, 4, 1550},
    {"Positive Integer Value", 1, 4, 1551},
    {"Large Analog Value", 1, 8, 1552},
    {"Integer Value", 1, 4, 1553},
    {"Multi State Output", 1, 4, 1554},
    {"Multi State Value", 1, 4, 1555},
    {"Access Door", 1, 1, 1556},
};

// Texts and types that differ between the tables.
struct TableRules {
    std::span<const LengthBound> bounds;
    std::array<std::string_view, 2> binaryTypes;
    // Message numbers for a bad engineering unit, a bad Position, a missing Bit, an object running
    // past the area, and a mnemonic that breaks an EDE line.
    int engUnit, position, bit, lastByte, mnemonic;
};

const TableRules kReadRules = {kReadBounds, {"Binary Input", "Binary Value"},
                               1533,        1534,
                               1545,        1546,
                               1561};
const TableRules kWriteRules = {kWriteBounds, {"Binary Out", "Binary Value"},
                                1547,         1548,
                                1557,         1558,
                                1562};

// Exact, case-sensitive comparison of a cell's text with a table entry, with no QString built from
// the entry.
bool is(const QString& text, std::string_view type)
{
    return text == QLatin1StringView(type.data(), qsizetype(type.size()));
}

// The checks run in a fixed order and the first failing one gives the fault: unit, Position, Bit
// or Length, the object's end, then the mnemonic. An unreadable unit or Position falls back to -1
// and so fails its range, while an unreadable Length becomes 0.
std::optional<RuleFault> checkObject(const RuleTable& t, int row, const TableRules& rules,
                                     int areaSize)
{
    auto cell = [&](const char* attribute) { return t.text(QString::fromLatin1(attribute), row); };
    const int unit = strToIntDef(cell(F::Eng_Unit), -1);
    if (unit < 0 || unit > 65535)
        return fault(rules.engUnit);
    const int position = strToIntDef(cell(F::Position), -1);
    // The fault carries the highest allowed position as its argument, 1499 for the default area.
    if (position < 0 || position > areaSize - 1)
        return fault(rules.position, areaSize - 1);
    const QString type = cell(F::Data_Type);
    qint64 lastByte = position;
    // A binary object occupies only the byte at Position, so its end is Position itself and no
    // Length is read.
    if (is(type, rules.binaryTypes[0]) || is(type, rules.binaryTypes[1])) {
        if (trimBlanks(cell(F::Bit)).isEmpty())
            return fault(rules.bit);
    } else {
        const int length = strToIntDef(cell(F::Length), 0);
        for (const LengthBound& b : rules.bounds)
            if (is(type, b.type) && (length < b.min || length > b.max))
                return fault(b.text);
        // The end byte is computed in 64 bits so that a large Length cannot overflow. For example,
        // Position 1498 with Length 4 ends at 1501, which lies past a 1500-byte area and fails
        // below.
        lastByte = qint64(position) + length - 1;
    }
    if (lastByte >= areaSize)
        return fault(rules.lastByte);
    // Mended: a ";" or a line break in a mnemonic went into the EDE file unchanged and moved
    // every later column of its line; such a name is refused here, where it can be corrected.
    if (breaksEdeLine(cell(F::Mnemonic)))
        return fault(rules.mnemonic);
    return std::nullopt;
}

// Gives the texts "0" to count-1 for a combo; count 0 gives an empty list.
QStringList numberItems(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(QString::number(i));
    return out;
}

// The eight header texts are numbered in sequence from headers, and rows are keyed by the trimmed
// Data_Type. Position is a combo bounded by the area, and Bit is a combo of a byte's 8 bits.
RuleTableFormat table(const char* element, int tab, int headers, const QStringList& types, int rows,
                      int areaSize)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.tabText = tab;
    t.rowCount = rows + 1;
    t.keyAttribute = QString::fromLatin1(F::Data_Type);
    t.keyTest = RuleKeyTest::Trimmed;
    t.enableAttribute.clear();
    // Swap is present in the row layout but hidden from view.
    RuleColumn swap = column(F::Swap, headers + 6, RuleColumnKind::CheckBox);
    swap.hidden = true;
    t.columns = {
        numberColumn(headers),
        combo(F::Data_Type, headers + 1, types),
        column(F::Eng_Unit, headers + 2),
        combo(F::Position, headers + 3, numberItems(areaSize)),
        combo(F::Bit, headers + 4, numberItems(8)),
        column(F::Length, headers + 5),
        swap,
        column(F::Mnemonic, headers + 7),
    };
    // Swap alone may be missing from a row; the others are required by the format.
    constexpr int kWidths[] = {40, 150, 100, 64, 64, 64, 40, 250};
    constexpr quint32 kColours[] = {0,        16710368, 16710368, 16045820,
                                    16045820, 16045820, 11075583, 16777215};
    // The row-number column takes this window's width as well; the frame's default for it
    // was 2 pixels wider.
    t.columns[0].width = kWidths[0];
    // The loop starts at 1, so the row-number column gets only its width here, with no colour or
    // guarded flag; guarded becomes true for Swap alone.
    for (int c = 1; c < t.columns.size(); ++c) {
        RuleColumn& col = t.columns[c];
        col.guarded = col.attribute == QLatin1String(F::Swap);
        col.width = kWidths[c];
        col.colour = kColours[c];
    }
    return t;
}

}  // namespace

bool readBACnetLongDescriptions(const QString& parGenPath)
{
    const ProjectXmlLoad doc = loadProjectXml(parGenPath);
    return doc.ok() && childText(doc.root, u"BACnet_Desc_Chars_Limit") == QLatin1String("1");
}

RuleFileFormat bacnetServerRuleFormat(bool longDescriptions, int areaSize)
{
    const int limit = bacnetServerObjectLimit(longDescriptions);
    // The write table's headers start eight numbers after the read table's, one per column.
    RuleTableFormat read = table(F::Read, 1508, 1516, kReadTypes, limit, areaSize);
    // The list names the six cells checkObject reads; Swap is not among them.
    read.checks = {
        rowCheck([areaSize](const RuleTable& t,
                            int row) { return checkObject(t, row, kReadRules, areaSize); },
                 {F::Data_Type, F::Eng_Unit, F::Position, F::Bit, F::Length, F::Mnemonic})};
    RuleTableFormat write = table(F::Write, 1509, 1524, kWriteTypes, limit, areaSize);
    write.checks = {
        rowCheck([areaSize](const RuleTable& t,
                            int row) { return checkObject(t, row, kWriteRules, areaSize); },
                 {F::Data_Type, F::Eng_Unit, F::Position, F::Bit, F::Length, F::Mnemonic})};

    RuleFileFormat f;
    f.captionText = 1500;
    f.titleText = 1501;
    f.buttonCaptionText = 1502;
    f.buttonHintText = 1510;
    f.rootElement = QString::fromLatin1(F::Root);
    f.version = QStringLiteral("1.000");
    f.errorRowText = 1532;
    f.deleteRowText = 1560;
    f.tables = {read, write};
    // Every object of both tables counts against one limit, though each table alone could
    // hold it.
    f.fileChecks = {[limit](const RuleFile& file) -> std::optional<RuleFault> {
        int objects = 0;
        for (const RuleTable& t : file.tables)
            objects += t.ruleCount();
        // For example, with long descriptions the limit is 1000, so 600 read objects and 401 write
        // objects make 1001 and give the fault, which is shown without a row prefix.
        if (objects <= limit)
            return std::nullopt;
        return fault(kTextMaxRequests, limit, RuleMessageForm::NoRowPrefix);
    }};
    return builtRuleFormat(f);
}

// Matching ignores case through asciiUpper: "analog value" gives "4", "Large Analog Value" gives
// "8", "Binary Out" gives "1". Types found only in the read list, such as "Analog Input", give an
// empty string.
QString bacnetServerLengthPreset(const QString& dataType)
{
    const QString t = asciiUpper(dataType);
    for (const char* four : {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE",
                             "INTEGER VALUE", "MULTI STATE OUTPUT", "MULTI STATE VALUE"})
        if (t == QLatin1String(four))
            return QStringLiteral("4");
    if (t == QLatin1String("LARGE ANALOG VALUE"))
        return QStringLiteral("8");
    for (const char* one : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR"})
        if (t == QLatin1String(one))
            return QStringLiteral("1");
    return {};
}

// A ';', LF or CR anywhere in the text returns true, as in "Room;1".
bool breaksEdeLine(QStringView text)
{
    for (QChar c : text)
        if (c == QLatin1Char(';') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return false;
}

}  // namespace zfw
