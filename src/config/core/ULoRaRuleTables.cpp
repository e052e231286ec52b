#include "config/core/ULoRaRuleTables.h"

#include "common/LanguageTextsRules.h"
#include "common/ProjectXml.h"
#include "common/TextUtil.h"
#include "config/core/URuleFileNames.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;
using namespace rulefile;

namespace {

RuleTableFormat baseTable(const char* element, LoRaText tab, bool fixed)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.keyAttribute = QString::fromLatin1(StartByte);
    t.tabText = textNumber(tab);
    t.rowCount = fixed ? 257 : 224;
    t.firstNumber = 0;
    // The compiler sends every row whose Enable reads "Y" in any case, and sets the timer of
    // a rule whose On Timer does; the editor checks exactly those rows and times. Taking "y"
    // for "N", as the check used to, let a hand-edited rule reach the device unchecked.
    t.enableRule = RuleEnableRule::TrimmedAnyCaseY;
    return t;
}

}  // namespace

LoRaWanEditorSetup readLoRaWanEditorSetup(const QString& parGenPath)
{
    LoRaWanEditorSetup s;
    const ProjectXmlLoad doc = loadProjectXml(parGenPath);
    if (doc.missing())
        return s;
    if (!doc.ok()) {
        s.parGenError = doc.message;
        return s;
    }
    s.MaxPayloadSize = childIntDef(doc.root, u"LoRa_Payload_Size", 0);
    const std::optional<QString> fPort = childText(doc.root, u"LoRa_FPort");
    if (fPort && asciiUpper(trimBlanks(*fPort)) == QLatin1String("VARIABLE"))
        s.FPortFixed = false;
    return s;
}

RuleFileFormat loRaWanRuleFormat(const LoRaWanEditorSetup& setup)
{
    const bool fixed = setup.FPortFixed;
    // In 64 bits: computed in 32, the smallest payload size a hand-edited file can hold
    // wrapped round to the largest bound and let every byte count through.
    const qint64 bound = qint64(setup.MaxPayloadSize) - 2;

    using T = LoRaText;
    // Mended: before the payload size is set in the communication settings the bound is -2,
    // and the refusal asked for a byte count "between 0 and -2", which no count can meet.
    // The refusal then says what is missing instead: the opening's warning text.
    auto numByteCheck = [bound](T rangeText) {
        RuleCheck c = rangeWithBound(NumByte, rangeText, 0, bound);
        if (bound < 0) {
            c.text = textNumber(T::PayloadSizeNotSet);
            c.boundFollows = false;
            c.form = RuleMessageForm::NoRowPrefix;
        }
        return c;
    };
    RuleTableFormat up = baseTable(LoRaWAN_Uplink, T::UplinkTab, fixed);
    up.columns = {
        numberColumn(T::UplinkNumber),
        enableColumn(T::UplinkEnable),
        column(StartByte, T::UplinkStartByte),
        column(NumByte, T::UplinkNumByte),
        column(OnChange, T::UplinkOnChange, RuleColumnKind::CheckBox),
        column(OnCMD, T::UplinkOnCmd, RuleColumnKind::CheckBox),
        column(OnTimer, T::UplinkOnTimer, RuleColumnKind::CheckBox),
        column(Time, T::UplinkTime),
        column(FPort, T::UplinkFPort),
        column(Mnemonic, T::UplinkMnemonic),
    };
    up.columns[up.col(u"FPort")].hidden = fixed;
    setHints(up.columns, {T::UplinkEnableHint, T::UplinkStartByteHint, T::UplinkNumByteHint,
                          T::UplinkOnChangeHint, T::UplinkOnCmdHint, T::UplinkOnTimerHint,
                          T::UplinkTimeHint, T::UplinkFPortHint, T::UplinkMnemonicHint});
    RuleCheck upTime = range(Time, T::UplinkTimeRange, 30, 86400);
    upTime.onlyWhenYesIn = QString::fromLatin1(OnTimer);
    RuleCheck upPort = range(FPort, T::UplinkFPortRange, 1, 223);
    upPort.onlyWhenShown = true;
    up.checks = {range(StartByte, T::UplinkStartByteRange, 0, 1536),
                 numByteCheck(T::UplinkNumByteRange), upTime, upPort};

    RuleTableFormat down = baseTable(LoRaWAN_Downlink, T::DownlinkTab, fixed);
    down.columns = {
        numberColumn(T::DownlinkNumber),         enableColumn(T::DownlinkEnable),
        column(StartByte, T::DownlinkStartByte), column(NumByte, T::DownlinkNumByte),
        column(FPort, T::DownlinkFPort),         column(Mnemonic, T::DownlinkMnemonic),
    };
    down.columns[down.col(u"FPort")].hidden = fixed;
    setHints(down.columns, {T::DownlinkEnableHint, T::DownlinkStartByteHint, T::DownlinkNumByteHint,
                            T::DownlinkFPortHint, T::DownlinkMnemonicHint});
    RuleCheck downPort = range(FPort, T::DownlinkFPortRange, 1, 223);
    downPort.onlyWhenShown = true;
    down.checks = {range(StartByte, T::DownlinkStartByteRange, 0, 1536),
                   numByteCheck(T::DownlinkNumByteRange), downPort};

    RuleFileFormat f;
    f.captionText = textNumber(T::Caption);
    f.titleText = textNumber(T::Title);
    f.buttonCaptionText = textNumber(T::ButtonCaptions);
    f.buttonHintText = textNumber(T::ButtonHints);
    f.rootElement = QString::fromLatin1(LoRaWAN_Root);
    f.version = QStringLiteral("1.002");
    f.errorRowText = textNumber(T::ErrorRow);
    f.deleteRowText = textNumber(T::DeleteRowQuestion);
    f.tables = {up, down};
    return builtRuleFormat(f);
}

}  // namespace zfw
