/*
 * Builds the rule format of the IEC 61850 server variables file: one table of thirteen columns,
 * keyed by the trimmed Name, with hints per column and the checks an enabled row must pass. The
 * int overload wraps its bound in a function, so both overloads share one body. The function
 * overload keeps the callable inside the Position check, so the upper bound is read each time that
 * check runs, not once when the format is built. builtRuleFormat completes the format from the
 * fields set here.
 */
#include "editors/iot/core/UIEC61850_VariablesFormat.h"

#include "common/TextUtil.h"
#include "common/UComonValidators.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;

namespace {

constexpr int kTextStartBit = 5038;
constexpr int kTextConversion = 5039;
constexpr int kTextFactor = 5040;
constexpr int kTextPosition = 5030;

// The start bit counts only for this type, compared as it stands: " Digital (Bit)" is
// another type and needs no bit.
const QString kDigital = QStringLiteral("Digital (Bit)");

// Returns a copy of the column with its width set, so each column can be made and sized in one
// entry of the list below.
RuleColumn sized(RuleColumn c, int width)
{
    c.width = width;
    return c;
}

}  // namespace

RuleFileFormat iec61850VariablesFormat(int NByte_IN, QChar decimalSeparator)
{
    // The number is captured by value, so the bound stays what the caller passed: with 1438 the
    // positions run from 0 to 1437.
    return iec61850VariablesFormat([NByte_IN] { return NByte_IN; }, decimalSeparator);
}

RuleFileFormat iec61850VariablesFormat(std::function<int()> NByte_IN, QChar decimalSeparator)
{
    RuleTableFormat t;
    t.element.clear();
    t.tabText = 5001;  // the window's title names the table in the load and save reports
    // One row beyond the 50 variables, as these grids keep row 0 for the headers and number the
    // data rows from 1.
    t.rowCount = kIEC61850Variables + 1;
    t.keyAttribute = QStringLiteral("Name");
    t.keyTest = RuleKeyTest::Trimmed;
    t.enableRule = RuleEnableRule::TrimmedY;
    t.showHints = true;

    // The start bits offered are 0 to 7, one for each bit of a byte.
    QStringList bits;
    for (int b = 0; b < 8; ++b)
        bits.append(QString::number(b));
    t.columns = {
        sized(numberColumn(5014), 40),
        sized(enableColumn(5015), 50),
        sized(column(u"Name", 5016), 250),
        sized(combo(u"Type", 5017, {"Int", "Float", kDigital}), 80),
        sized(column(u"Length", 5018), 65),
        sized(column(u"ReadOnly", 5019, RuleColumnKind::CheckBox), 65),
        sized(column(u"Position", 5020), 80),
        sized(combo(u"StartBit", 5032, bits), 60),
        sized(combo(u"Conversion", 5033, {"None", "Int to Float", "Float to Int"}), 75),
        sized(comboEdit(u"MultiplicationFactor", 5034, {"None"}), 75),
        sized(column(u"Swap", 5042, RuleColumnKind::CheckBox), 45),
        sized(column(u"SwapWord", 5043, RuleColumnKind::CheckBox), 80),
        sized(column(u"Mnemonic", 5021), 128),
    };
    setHints(t.columns, {5022, 5023, 5024, 5025, 5026, 5027, 5035, 5036, 5037, 5044, 5045, 5028});

    const RuleRowCheck startBit = [](const RuleTable& table, int row) -> std::optional<RuleFault> {
        // Only a Type equal to kDigital needs a start bit; StartBit is trimmed, so a cell of
        // blanks counts as empty.
        if (table.text(u"Type", row) == kDigital
            && trimBlanks(table.text(u"StartBit", row)).isEmpty())
            return fault(kTextStartBit);
        return std::nullopt;
    };
    const RuleRowCheck factor = [decimalSeparator](const RuleTable& table,
                                                   int row) -> std::optional<RuleFault> {
        const QString text = table.text(u"MultiplicationFactor", row);
        // "None" passes in any case and with blanks around it, so " none " is accepted; any other
        // text must read as a number with the user's decimal separator.
        if (asciiUpper(trimBlanks(text)) == QLatin1String("NONE"))
            return std::nullopt;
        float value = 0;
        if (Str_To_Float_Sep(text, decimalSeparator, value))
            return std::nullopt;
        return fault(kTextFactor);
    };
    t.checks = {
        range(u"Length", 5041, 1, 4),
        rangeWithLiveBound(u"Position", kTextPosition, 0,
                           [NByte_IN = std::move(NByte_IN)] { return qint64(NByte_IN()) - 1; }),
        rowCheck(startBit, {"Type", "StartBit"}),
        notBlank(u"Conversion", kTextConversion),
        rowCheck(factor, {"MultiplicationFactor"}),
    };

    RuleFileFormat f;
    f.captionText = 5000;
    f.titleText = 5001;
    f.buttonCaptionText = 5002;
    f.buttonHintText = 5008;
    f.rootElement = QStringLiteral("IEC61850_Variables");
    f.version = QStringLiteral("1.000");
    f.errorRowText = 5029;
    f.deleteRowText = 5031;
    f.tables = {t};
    return builtRuleFormat(f);
}

}  // namespace zfw
