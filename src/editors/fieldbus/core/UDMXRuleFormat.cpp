#include "editors/fieldbus/core/UDMXRuleFormat.h"

#include "common/LanguageTextsModbusCan.h"
#include "common/ProjectXml.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;

DMXChannelCount readDMXChannelCount(const QString& parGenPath)
{
    DMXChannelCount c;
    const ProjectXmlLoad doc = loadProjectXml(parGenPath);
    if (doc.missing())
        return c;
    if (!doc.ok()) {
        c.parGenError = doc.message;
        return c;
    }
    const int n = childIntDef(doc.root, u"DMX_Num_Channels", kDMXMaxChannels);
    // Mended: the count sized the grid as the file gave it, so a hostile file could ask for
    // millions of rows, and a count of 0 left no channel at all. A count outside the range
    // the general parameters allow opens the full universe, and the user is told.
    if (n < kDMXMinChannels || n > kDMXMaxChannels)
        c.outOfRange = n;
    else
        c.channels = n;
    return c;
}

RuleFileFormat dmxRuleFormat(int channels)
{
    // The three columns fill the narrow window, "Channel" shown whole.
    using T = DmxText;
    RuleColumn channel = numberColumn(T::Channel);
    channel.width = 60;
    RuleColumn value = column(u"Default_Value", T::DefaultValue);
    value.width = 100;
    value.defaultText = QStringLiteral("0");
    value.openingText = QStringLiteral("0");
    value.hintText = textNumber(T::DefaultValueHint);
    RuleColumn mnemonic = column(u"Mnemonic", T::Mnemonic);
    mnemonic.hintText = textNumber(T::MnemonicHint);
    mnemonic.width = 270;

    RuleTableFormat t;
    t.rowElement = QStringLiteral("Row");
    t.tabText = textNumber(T::Title);
    t.rowCount = qBound(1, channels, kDMXMaxChannels) + 1;
    // Every channel is a row of the file and is checked: no key, no Enable column.
    t.keyTest = RuleKeyTest::None;
    t.enableAttribute.clear();
    t.columns = {channel, value, mnemonic};
    t.checks = {range(u"Default_Value", T::DefaultValueRange, 0, 255)};

    RuleFileFormat f;
    f.captionText = textNumber(T::Caption);
    f.titleText = textNumber(T::Title);
    f.buttonCaptionText = textNumber(T::ButtonCaptions);
    f.buttonHintText = textNumber(T::ButtonHints);
    f.rootElement = QStringLiteral("DMX_Default_Values");
    f.version = QStringLiteral("1.000");
    f.errorRowText = textNumber(T::ErrorRow);
    f.tables = {t};
    return builtRuleFormat(f);
}

}  // namespace zfw
