/*
 * Builds the rule-file format of the SNMP agent's two object tables, read and write, and its
 * checks. The two tables share column kinds and settings through tableOf, and their row checks are
 * made by checksOf from a table's own message texts. The read table then gets a timer check and,
 * after these, an address and a conversion check. The write table gets only the conversion check.
 * checkUnique runs over the whole file. snmpTrapCheckedDescriptions takes the fault where
 * Controllo_dati stopped and replays the walk to tell which Descriptions had been gathered by
 * then.
 */
#include "editors/iot/core/USNMP_Trap_AccessFormat.h"

#include "common/TextUtil.h"
#include "common/UComonValidators.h"
#include "editors/iot/core/USNMPMib.h"
#include "ruleedit/core/URuleFormatBuild.h"

#include <QSet>

namespace zfw {

using namespace ruleformat;

namespace {

constexpr int kTextUnique = 6280;
// Row faults found after a row's Description was gathered: the read list's address and
// conversion, the write list's conversion.
constexpr int kTextReadAddress = 6268;
constexpr int kTextReadConversion = 6285;
constexpr int kTextWriteConversion = 6286;

// Choices of both tables' Conversion column; a new row shows "None".
const QStringList kConversions = {"None",         "Float",      "Float * 10",  "Float * 100",
                                  "Float * 1000", "Float / 10", "Float / 100", "Float / 1000",
                                  "Int * 10",     "Int * 100",  "Int * 1000"};

// Message texts of one table's checks, in the order they run.
struct TableTexts {
    // The fields are filled by position from the brace lists in snmpTrapFormat, so this order must
    // match those lists.
    int community, type, position, startBit, stringBit, intBits, stringBytes, description, reserved,
        conversion;
};

// Items "0" to count-1; for example, 8 gives "0" to "7" for the Bit column.
QStringList numberItems(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(QString::number(i));
    return out;
}

// "int", "Int" and "INT" all count; any other Type, empty included, is checked as a string row.
bool isIntRow(const RuleTable& t, int row)
{
    return asciiUpper(t.text(u"Type", row)) == QLatin1String("INT");
}

RuleColumn conversionColumn(int header)
{
    RuleColumn c = combo(u"Conversion", header, kConversions);
    c.defaultText = QStringLiteral("None");
    return c;
}

QList<RuleCheck> checksOf(const TableTexts& x)
{
    // Check_Type 0 allows letters and digits only, and an empty name passes this check.
    const RuleRowCheck community = [x](const RuleTable& t, int row) -> std::optional<RuleFault> {
        if (Check_Error_CommName_Desc(t.text(u"Community_Name", row), 0))
            return fault(x.community);
        return std::nullopt;
    };
    // A string row must start at bit 0. The text is compared trimmed, so " 0 " passes and "00"
    // fails.
    const RuleRowCheck stringBit = [x](const RuleTable& t, int row) -> std::optional<RuleFault> {
        if (!isIntRow(t, row) && trimBlanks(t.text(u"Bit", row)) != QLatin1String("0"))
            return fault(x.stringBit);
        return std::nullopt;
    };
    // Text that is not a number reads -1 and fails. "20" passes on an Int row (1 to 64 bits) but
    // fails on a string row (1 to 16).
    const RuleRowCheck size = [x](const RuleTable& t, int row) -> std::optional<RuleFault> {
        const int n = strToIntDef(t.text(u"NumBits", row), -1);
        if (isIntRow(t, row))
            return n >= 1 && n <= 64 ? std::nullopt : std::optional(fault(x.intBits));
        return n >= 1 && n <= 16 ? std::nullopt : std::optional(fault(x.stringBytes));
    };
    // Check_Type 1 also asks for a lower-case first letter, so "temp1" passes and "Temp1" fails.
    const RuleRowCheck description = [x](const RuleTable& t, int row) -> std::optional<RuleFault> {
        const QString d = t.text(u"Description", row);
        if (Check_Error_CommName_Desc(d, 1))
            return fault(x.description);
        // Mended: a Description equal to a name the MIB gives one of its own objects used
        // to pass, and the generated MIB then held two objects of that name.
        if (isSnmpMibReservedName(d))
            return fault(x.reserved);
        return std::nullopt;
    };
    return {
        rowCheck(community, {"Community_Name"}), notBlank(u"Type", x.type),
        notBlank(u"Position", x.position),       notBlank(u"Bit", x.startBit),
        rowCheck(stringBit, {"Type", "Bit"}),    rowCheck(size, {"Type", "NumBits"}),
        rowCheck(description, {"Description"}),
    };
}

// Holds the settings shared by both tables. The row count is one more than the rule count, and a
// row is enabled by its upper-cased "Y".
RuleTableFormat tableOf(const char* element, int tab)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.tabText = tab;
    t.rowCount = kSNMPTrapRules + 1;
    t.keyAttribute = QStringLiteral("Community_Name");
    t.keyTest = RuleKeyTest::Trimmed;
    t.enableRule = RuleEnableRule::UpperCasedY;
    t.showHints = true;
    return t;
}

// Descriptions of the enabled rows of both rule lists, read table first, must all differ,
// exactly compared; an empty one counts like any other.
std::optional<RuleFault> checkUnique(const RuleFile& file)
{
    // The first repeat ends the check at once, with a message that carries no row.
    QSet<QString> seen;
    for (const RuleTable& t : file.tables) {
        const int rules = t.ruleCount();
        for (int row = 1; row <= rules; ++row) {
            if (!t.isEnabled(row))
                continue;
            const QString d = t.text(u"Description", row);
            if (seen.contains(d))
                return fault(kTextUnique, std::nullopt, RuleMessageForm::NoRowPrefix);
            seen.insert(d);
        }
    }
    return std::nullopt;
}

}  // namespace

// The test works on single characters within ASCII ranges only, so a blank, a hyphen or an
// accented letter fails. Example: "ab3" passes both types, while "Ab3" fails only Check_Type 1.
bool Check_Error_CommName_Desc(const QString& str, int Check_Type)
{
    for (qsizetype i = 0; i < str.size(); ++i) {
        const QChar c = str[i];
        const bool lower = c >= u'a' && c <= u'z';
        if (i == 0 && Check_Type == 1 && !lower)
            return true;
        if (!lower && !(c >= u'A' && c <= u'Z') && !(c >= u'0' && c <= u'9'))
            return true;
    }
    return false;
}

QStringList snmpTrapCheckedDescriptions(const RuleFile& file)
{
    // stop.table and stop.row locate the row whose fault ended the check. The loop below walks the
    // enabled rows in the check's own order, up to that row.
    const RuleFault stop = Controllo_dati(file);
    QStringList out;
    for (int t = 0; t < int(file.tables.size()); ++t) {
        const RuleTable& table = file.tables[std::size_t(t)];
        const int rules = table.ruleCount();
        for (int row = 1; row <= rules; ++row) {
            if (!table.isEnabled(row))
                continue;
            // A whole-file fault (row 0) came after every row was gathered.
            if (stop.table == t && stop.row == row) {
                // Any other row fault comes from a check at or before the Description check, so
                // that row's Description was not yet gathered.
                if (stop.text == kTextReadAddress || stop.text == kTextReadConversion
                    || stop.text == kTextWriteConversion)
                    out.append(table.text(u"Description", row));
                return out;
            }
            out.append(table.text(u"Description", row));
        }
    }
    // Reached when no row fault was met; every enabled row's Description is then returned.
    return out;
}

RuleFileFormat snmpTrapFormat()
{
    RuleTableFormat read = tableOf("SNMP_Trap_Read", 6208);
    read.columns = {
        numberColumn(6216),
        enableColumn(6217),
        comboEdit(u"Community_Name", 6218, {"Public", "Private"}),
        combo(u"Type", 6219, {"Int", "String"}),
        column(u"On_Change", 6220, RuleColumnKind::CheckBox),
        column(u"On_Command", 6221, RuleColumnKind::CheckBox),
        column(u"On_Timer", 6222, RuleColumnKind::CheckBox),
        column(u"Time", 6223),
        combo(u"Position", 6224, numberItems(kSNMPTrapPositions)),
        combo(u"Bit", 6225, numberItems(8)),
        column(u"NumBits", 6226),
        column(u"Description", 6227),
        column(u"IP_Address", 6228),
        conversionColumn(6281),
        column(u"Mnemonic", 6229),
    };
    setHints(read.columns,
             {6239, 6240, 6241, 6242, 6243, 6244, 6245, 6246, 6247, 6248, 6249, 6250, 6283, 6251});
    // Read-table texts in TableTexts order: community, type, position, start bit, string bit, int
    // bits, string bytes, description, reserved, conversion.
    read.checks = checksOf({6276, 6261, 6263, 6264, 6265, 6266, 6267, 6277, 6287, 6285});
    // The timer is checked after the type, the address after the description.
    RuleCheck time = range(u"Time", 6262, 1, 1000000000);
    time.onlyWhenYesIn = QStringLiteral("On_Timer");
    // Index 2 puts the timer between the Type and Position checks.
    read.checks.insert(2, time);
    const RuleRowCheck address = [](const RuleTable& t, int row) -> std::optional<RuleFault> {
        QString a, b, c, d;
        if (Split_IP_Address(t.text(u"IP_Address", row), a, b, c, d))
            return std::nullopt;
        return fault(kTextReadAddress);
    };
    // Appended after the Description check, which is why kTextReadAddress counts as a fault that
    // came after the Description was gathered.
    read.checks.append(rowCheck(address, {"IP_Address"}));
    read.checks.append(notBlank(u"Conversion", kTextReadConversion));

    RuleTableFormat write = tableOf("SNMP_Trap_Write", 6209);
    write.columns = {
        numberColumn(6230),
        enableColumn(6231),
        comboEdit(u"Community_Name", 6232, {"Public", "Private"}),
        combo(u"Type", 6233, {"Int", "String"}),
        combo(u"Position", 6234, numberItems(kSNMPTrapPositions)),
        combo(u"Bit", 6235, numberItems(8)),
        column(u"NumBits", 6236),
        column(u"Description", 6237),
        conversionColumn(6282),
        column(u"Mnemonic", 6238),
    };
    setHints(write.columns, {6252, 6253, 6254, 6255, 6256, 6257, 6258, 6284, 6259});
    write.checks = checksOf({6278, 6269, 6270, 6271, 6272, 6273, 6274, 6279, 6288, 6286});
    // The write table has no timer and no address, so only the conversion check follows its shared
    // checks.
    write.checks.append(notBlank(u"Conversion", kTextWriteConversion));

    RuleFileFormat f;
    f.captionText = 6200;
    f.titleText = 6201;
    f.buttonCaptionText = 6202;
    f.buttonHintText = 6210;
    f.rootElement = QStringLiteral("SNMP_Trap");
    f.version = QStringLiteral("1.000");
    f.errorRowText = 6260;
    f.deleteRowText = 6275;
    // Read comes before write. checkUnique and snmpTrapCheckedDescriptions walk the tables in this
    // order, and a stop's table index refers to it.
    f.tables = {read, write};
    f.fileChecks = {checkUnique};
    return builtRuleFormat(f);
}

}  // namespace zfw
