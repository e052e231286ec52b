/*
 * Builds the rule format of the DeviceNet slave list editor: one table of numbered rows keyed by
 * ID, each holding the ID, the input and output byte counts and a mnemonic, with range checks on
 * the three numbers.
 */
#include "editors/fieldbus/core/UDeviceNetRuleFormat.h"

#include "common/LanguageTextsCANopen.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;

RuleFileFormat deviceNetRuleFormat()
{
    using T = DeviceNetText;
    RuleTableFormat t;
    t.rowCount = kDeviceNetSlaves + 1;
    t.keyAttribute = QStringLiteral("ID");
    t.keyTest = RuleKeyTest::AsItStands;
    t.enableAttribute.clear();
    t.showHints = true;
    t.columns = {numberColumn(T::Number), column(u"ID", T::Id), column(u"NB_IN", T::BytesIn),
                 column(u"NB_OUT", T::BytesOut), column(u"Mnemonic", T::Mnemonic)};
    // Every value is required by the format: a missing one is reported at opening.
    for (int c = 1; c < t.columns.size(); ++c)
        t.columns[c].guarded = false;
    setHints(t.columns, {T::IdHint, T::BytesInHint, T::BytesOutHint, T::MnemonicHint});
    // These limits are the same constants loadSlaves of the offsets model uses, and it stops at
    // any value outside them.
    t.checks = {range(u"ID", T::IdRange, 0, kDeviceNetMaxId),
                range(u"NB_IN", T::BytesInRange, 0, kDeviceNetMaxBytes),
                range(u"NB_OUT", T::BytesOutRange, 0, kDeviceNetMaxBytes)};

    RuleFileFormat f;
    f.captionText = textNumber(T::Caption);
    f.titleText = textNumber(T::Title);
    f.buttonCaptionText = textNumber(T::ButtonCaptions);
    f.buttonHintText = textNumber(T::ButtonHints);
    f.rootElement = QStringLiteral("DNET_Net");
    f.version = QStringLiteral("1.000");
    f.errorRowText = textNumber(T::ErrorRow);
    f.deleteRowText = textNumber(T::DeleteRowQuestion);
    f.tables = {t};
    return builtRuleFormat(f);
}

}  // namespace zfw
