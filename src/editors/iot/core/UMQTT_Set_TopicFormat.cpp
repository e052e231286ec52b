/*
 * Describes the MQTT_Set_Topic rule file to the shared rule editor as two tables, publish and
 * subscribe, each with its columns, widths, hints and row checks, all gathered into one
 * RuleFileFormat that builtRuleFormat finishes. Both tables take their common settings from
 * tableOf and their checks from checksOf. The Position bound is passed as a callable rather than a
 * number. Columns the file does not keep are marked unstored, and rowLoaded fills them in as each
 * row of the file loads.
 */
#include "editors/iot/core/UMQTT_Set_TopicFormat.h"

#include "common/TextUtil.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;

namespace {

// Message texts of one table's checks.
struct TableTexts {
    // The message text of each check, in the order checksOf hands them out; templ goes with the
    // Template check.
    int dataType, intDimension, floatDimension, otherDimension, position, templ;
};

// The Dimension check compares trimmed, upper-cased text, so "Int" and "Float" match there as INT
// and FLOAT.
const QStringList kDataTypes = {"Int", "Float", "String", "Base64"};
const QStringList kQoS = {"0", "1", "2"};
const QStringList kTemplates = {"$VALUE$"};

// A value the format requires: a row without it is told at opening. A check box without
// its value stays empty, as one never ticked.
RuleColumn required(RuleColumn c)
{
    c.guarded = false;
    c.defaultText.clear();
    return c;
}

RuleColumn hidden(RuleColumn c)
{
    // Still stored in the file, unlike unstored.
    c.hidden = true;
    return c;
}

// A column of other gateway models, never in the file.
RuleColumn unstored(RuleColumn c)
{
    c.hidden = true;
    c.stored = false;
    c.defaultText.clear();
    return c;
}

// Gives 65 choices: "0" to "63", then "All".
QStringList channels()
{
    QStringList out;
    for (int i = 0; i < 64; ++i)
        out.append(QString::number(i));
    out.append(QStringLiteral("All"));
    return out;
}

// Widths are applied in column order. Widths beyond the column count are dropped, and columns
// beyond the widths keep theirs.
void setWidths(QList<RuleColumn>& cols, std::initializer_list<int> widths)
{
    int c = 0;
    for (int w : widths)
        if (c < cols.size())
            cols[c++].width = w;
}

QList<RuleCheck> checksOf(const TableTexts& x, const MQTTPositionLimit& positions)
{
    // A Dimension that is not a number reads as -1 and fails every case. For example, Float with 2
    // gives floatDimension, Int with 8 passes, and String with 0 gives otherDimension.
    const RuleRowCheck dimension = [x](const RuleTable& t, int row) -> std::optional<RuleFault> {
        const QString type = asciiUpper(trimBlanks(t.text(u"DataType", row)));
        const qint64 n = strToIntDef(t.text(u"Dimension", row), -1);
        if (type == QLatin1String("INT"))
            return n == 1 || n == 2 || n == 4 || n == 8 ? std::nullopt
                                                        : std::optional(fault(x.intDimension));
        if (type == QLatin1String("FLOAT"))
            return n == 4 || n == 8 ? std::nullopt : std::optional(fault(x.floatDimension));
        return n >= 1 ? std::nullopt : std::optional(fault(x.otherDimension));
    };
    // Only the count of '$' is checked: "$VALUE$" has two and passes, while "$VALUE" has one and
    // fails.
    const RuleRowCheck templateCheck = [x](const RuleTable& t,
                                           int row) -> std::optional<RuleFault> {
        if (Error_In_Topic_Template(trimBlanks(t.text(u"Template", row))))
            return fault(x.templ);
        return std::nullopt;
    };
    // Position must lie between 0 and one less than positions(). With 8 bytes, for example, 0 to 7
    // pass and 8 fails. The lambda calls positions() rather than holding its value.
    QList<RuleCheck> checks = {
        notBlank(u"DataType", x.dataType),
        rowCheck(dimension, {"DataType", "Dimension"}),
        rangeWithLiveBound(u"Position", x.position, 0,
                           [positions] { return qint64(positions()) - 1; }),
        rowCheck(templateCheck, {"Template"}),
    };
    // The Dimension check reads the Data Type too, yet counts as the Dimension's: it is left
    // out exactly when the Dimension column is hidden.
    checks[1].attribute = QStringLiteral("Dimension");
    // Indexes 1 and 3 follow the order of the list above, so reordering that list would tie these
    // attributes to the wrong checks.
    checks[3].attribute = QStringLiteral("Template");
    // Each check applies while its column is shown where the rules are edited.
    for (RuleCheck& c : checks)
        c.onlyWhenShown = true;
    return checks;
}

RuleTableFormat tableOf(const char* element, int tab)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.tabText = tab;
    t.rowCount = kMQTTTopics + 1;
    t.keyAttribute = QStringLiteral("Topic");
    t.keyTest = RuleKeyTest::Trimmed;
    // No Enable column: every topic of the list is checked, and Insert leaves the new row
    // empty. The rule below is the one the OnTimer box is read with.
    t.enableAttribute.clear();
    t.enableRule = RuleEnableRule::TrimmedAnyCaseY;
    t.showHints = true;
    return t;
}

}  // namespace

// True for any odd count, one unmatched '$' included; text without '$' gives false.
bool Error_In_Topic_Template(const QString& Str) { return Str.count(QLatin1Char('$')) % 2 != 0; }

RuleFileFormat mqttSetTopicFormat(int Byte_IN, int Byte_OUT)
{
    // Wraps the fixed counts in callables so both overloads share one body.
    return mqttSetTopicFormat([Byte_IN] { return Byte_IN; }, [Byte_OUT] { return Byte_OUT; });
}

RuleFileFormat mqttSetTopicFormat(MQTTPositionLimit Byte_IN, MQTTPositionLimit Byte_OUT)
{
    RuleTableFormat pub = tableOf("MQTT_Publish", 5233);
    pub.columns = {
        numberColumn(5214),
        required(column(u"Topic", 5215)),
        required(column(u"Retained", 5216, RuleColumnKind::CheckBox)),
        required(combo(u"QoS", 5217, kQoS)),
        combo(u"DataType", 5237, kDataTypes),
        column(u"Dimension", 5238),
        column(u"Position", 5239),
        hidden(column(u"IPAddress", 5262)),
        hidden(column(u"InputTemplate", 5263)),
        comboEdit(u"Template", 5235, kTemplates),
        column(u"OnChange", 5281, RuleColumnKind::CheckBox),
        unstored(column(u"OnCMD", 5283, RuleColumnKind::CheckBox)),
        column(u"OnTimer", 5284, RuleColumnKind::CheckBox),
        column(u"Time", 5285),
        unstored(combo(u"Channel", 5290, channels())),
        unstored(column(u"Swap", 5293, RuleColumnKind::CheckBox)),
        unstored(column(u"SwapWord", 5294, RuleColumnKind::CheckBox)),
        required(column(u"Mnemonic", 5218)),
    };
    // Eighteen widths for the eighteen columns, in order.
    setWidths(pub.columns,
              {40, 300, 60, 80, 80, 80, 80, 100, 120, 130, 75, 55, 64, 70, 60, 40, 80, 170});
    setHints(pub.columns, {5219, 5220, 5221, 5240, 5241, 5242, 5264, 5265, 5236, 5282, 5286, 5287,
                           5288, 5291, 5295, 5296, 5222});
    pub.checks = checksOf({5252, 5253, 5254, 5255, 5256, 5278}, Byte_IN);
    // Time must lie between 1 and 999999999, and is checked only on rows whose OnTimer is yes and
    // while Time is shown.
    RuleCheck time = range(u"Time", 5289, 1, 999999999);
    time.onlyWhenYesIn = QStringLiteral("OnTimer");
    time.onlyWhenShown = true;
    pub.checks.append(time);
    // The columns the file does not keep: Channel empty, Swap and Swap Word "N" on every row
    // the file gives.
    pub.rowLoaded = [](RuleTable& t, int row, const XmlElement&) {
        // Columns are found by name through format().col, so this keeps working when the column
        // order changes.
        t.setCell(t.format().col(u"Channel"), row, QString());
        t.setCell(t.format().col(u"Swap"), row, QStringLiteral("N"));
        t.setCell(t.format().col(u"SwapWord"), row, QStringLiteral("N"));
    };

    RuleTableFormat sub = tableOf("MQTT_Subscribe", 5234);
    sub.columns = {
        numberColumn(5224),
        required(column(u"Topic", 5225)),
        hidden(required(column(u"Retained", 5226, RuleColumnKind::CheckBox))),
        required(combo(u"QoS", 5227, kQoS)),
        combo(u"DataType", 5243, kDataTypes),
        column(u"Dimension", 5244),
        column(u"Position", 5245),
        hidden(column(u"IPAddress", 5266)),
        hidden(column(u"Port", 5267)),
        hidden(combo(u"EthType", 5268, {"TCP", "UDP"})),
        hidden(column(u"InputTemplate", 5269)),
        comboEdit(u"Template", 5246, kTemplates),
        unstored(column(u"Swap", 5293, RuleColumnKind::CheckBox)),
        unstored(column(u"SwapWord", 5294, RuleColumnKind::CheckBox)),
        required(column(u"Mnemonic", 5228)),
    };
    // Fifteen widths for the fifteen columns, in order.
    setWidths(sub.columns, {40, 300, 60, 80, 80, 80, 80, 100, 50, 64, 130, 130, 40, 80, 220});
    setHints(sub.columns,
             {5229, 5230, 5231, 5247, 5248, 5249, 5270, 5271, 5272, 5273, 5250, 5297, 5298, 5232});
    // Subscribe positions are bounded by Byte_OUT, publish positions by Byte_IN.
    sub.checks = checksOf({5257, 5258, 5259, 5260, 5261, 5280}, Byte_OUT);
    sub.rowLoaded = [](RuleTable& t, int row, const XmlElement&) {
        t.setCell(t.format().col(u"Swap"), row, QStringLiteral("N"));
        t.setCell(t.format().col(u"SwapWord"), row, QStringLiteral("N"));
    };

    RuleFileFormat f;
    f.captionText = 5200;
    f.titleText = 5201;
    f.buttonCaptionText = 5202;
    f.buttonHintText = 5208;
    f.rootElement = QStringLiteral("MQTT_Set_Topic");
    f.version = QStringLiteral("1.003");
    f.errorRowText = 5251;
    f.deleteRowText = 5223;
    // Publish comes first, then subscribe.
    f.tables = {pub, sub};
    return builtRuleFormat(f);
}

}  // namespace zfw
