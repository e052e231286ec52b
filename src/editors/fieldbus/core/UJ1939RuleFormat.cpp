/*
 * Builds the rule file formats of the two J1939 frame tables, one for received parameter groups
 * and one for sent ones, each the only table of its file. Each function starts from
 * frameRuleTable, lays out its columns, attaches hint texts to the columns after the number column
 * in order, and lists the row checks. Some of those checks apply only when a flag column holds
 * yes. The transmit table also passes each loaded row through loadTransmitRow, so rows with a
 * single send mode read as the three flag columns. The area sizes come in as parameters and bound
 * the byte counts the checks accept.
 */
#include "editors/fieldbus/core/UJ1939RuleFormat.h"

#include "common/LanguageTextsJ1939Knx.h"
#include "editors/fieldbus/core/UJ1939FrameRules.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;
using T = J1939Text;

namespace {

// Items of the DP combo in both tables. The only DP check is notBlank, so a typed value other than
// these is not refused by a check here.
const QStringList kDataPages = {QStringLiteral("0"), QStringLiteral("1")};

// Older transmit rows name one send mode in "T_Type" instead of the three flags; when it is
// there it alone decides them. An empty N Bytes means a whole frame.
void loadTransmitRow(RuleTable& t, int row, const XmlElement& e)
{
    // Runs for each transmit row as it loads, through rowLoaded. The "8" fill comes first and
    // happens whether or not T_Type is present.
    const int count = t.format().col(u"TP_NByte");
    if (t.cell(count, row).isEmpty())
        t.setCell(count, row, QStringLiteral("8"));
    const std::optional<QString> type = e.attribute(u"T_Type");
    if (!type)
        return;
    // Upper-casing makes the match case-insensitive, but blanks are kept: "on timer" sets
    // On_Timer, while " ON TIMER" matches nothing. Whatever the mode, On_Request becomes N and any
    // flags the row carried are overwritten. A mode matching neither text leaves all three flags
    // N.
    const QString mode = type->toUpper();
    const QString yes = QStringLiteral("Y");
    const QString no = QStringLiteral("N");
    t.setCell(t.format().col(u"On_Request"), row, no);
    t.setCell(t.format().col(u"On_Data_Change"), row,
              mode == QLatin1String("ON DATA CHANGE") ? yes : no);
    t.setCell(t.format().col(u"On_Timer"), row, mode == QLatin1String("ON TIMER") ? yes : no);
}

}  // namespace

RuleFileFormat j1939ReceiveFormat(int inputArea)
{
    RuleTableFormat t = frameRuleTable(kJ1939RuleRows, T::ReceiveTitle);
    // Built apart so that its default of "1000" can be set before it joins the column list.
    RuleColumn time = column(u"OnReq_Time", T::ReceiveRequestTime);
    time.defaultText = QStringLiteral("1000");
    t.columns = {
        numberColumn(T::ReceiveNumber),
        combo(u"DP", T::ReceiveDataPage, kDataPages),
        column(u"PGN", T::ReceivePgn),
        column(u"SA", T::ReceiveSourceAddress),
        column(u"TP", T::ReceiveTransport, RuleColumnKind::CheckBox),
        column(u"TP_Start", T::ReceiveStartByte),
        column(u"TP_NByte", T::ReceiveNByte),
        column(u"Delete", T::ReceiveCancelData, RuleColumnKind::CheckBox),
        column(u"OnRequest", T::ReceiveOnRequest, RuleColumnKind::CheckBox),
        time,
        column(u"Mnemonic", T::ReceiveMnemonic),
    };
    setHints(t.columns, {T::ReceiveDataPageHint, T::ReceivePgnHint, T::ReceiveSourceAddressHint,
                         T::ReceiveTransportHint, T::ReceiveStartByteHint, T::ReceiveNByteHint,
                         T::ReceiveCancelDataHint, T::ReceiveOnRequestHint,
                         T::ReceiveRequestTimeHint, T::ReceiveMnemonicHint});

    // Messages for frameReceiveBytes. That check gets these texts, inputArea and the attribute
    // list TP, an empty slot, TP_Start and TP_NByte.
    FrameReceiveTexts texts;
    texts.transportStart = T::ReceiveTransportStartRange;
    texts.transportSum = T::ReceiveTransportSumRange;
    texts.bothGiven = T::ReceiveStartAndCountTogether;
    texts.singleStart = T::ReceiveFrameStartRange;
    texts.singleCount = T::ReceiveFrameCountRange;
    texts.singleSum = T::ReceiveFrameSumRange;
    texts.total = T::ReceiveInputAreaFull;
    // The message says 0, but a time below 2 ms is refused.
    RuleCheck onRequestTime = range(u"OnReq_Time", T::ReceiveRequestTimeRange, 2, 10000000);
    // OnReq_Time is range-checked only when OnRequest holds yes; no other check reads it.
    onRequestTime.onlyWhenYesIn = QStringLiteral("OnRequest");
    t.checks = {
        notBlank(u"DP", T::ReceiveDataPageEmpty),
        range(u"PGN", T::ReceivePgnRange, 0, 65535),
        range(u"SA", T::ReceiveSourceAddressRange, 0, 239),
        frameReceiveBytes(
            {QStringLiteral("TP"), {}, QStringLiteral("TP_Start"), QStringLiteral("TP_NByte")},
            texts, inputArea),
        onRequestTime,
    };

    RuleFileFormat f = frameRuleFile(T::ReceiveCaption, QStringLiteral("Receive_J1939"),
                                     T::ReceiveErrorRow, T::ReceiveDeleteRowQuestion);
    f.tables = {t};
    return builtRuleFormat(f);
}

RuleFileFormat j1939TransmitFormat(int outputArea)
{
    RuleTableFormat t = frameRuleTable(kJ1939RuleRows, T::TransmitTitle);
    // Built apart so its default "8" is the same value loadTransmitRow puts into an empty N Bytes
    // cell.
    RuleColumn count = column(u"TP_NByte", T::TransmitNBytes);
    count.defaultText = QStringLiteral("8");
    t.columns = {
        numberColumn(T::TransmitNumber),
        column(u"Priority", T::TransmitPriority),
        combo(u"DP", T::TransmitDataPage, kDataPages),
        column(u"PGN", T::TransmitPgn),
        column(u"SA", T::TransmitSourceAddress),
        count,
        column(u"On_Request", T::TransmitOnRequest, RuleColumnKind::CheckBox),
        column(u"On_Data_Change", T::TransmitOnDataChange, RuleColumnKind::CheckBox),
        column(u"On_Timer", T::TransmitOnTimer, RuleColumnKind::CheckBox),
        column(u"SendTimer", T::TransmitSendTimer),
        column(u"Mnemonic", T::TransmitMnemonic),
    };
    setHints(t.columns,
             {T::TransmitPriorityHint, T::TransmitDataPageHint, T::TransmitPgnHint,
              T::TransmitSourceAddressHint, T::TransmitNBytesHint, T::TransmitOnRequestHint,
              T::TransmitOnDataChangeHint, T::TransmitOnTimerHint, T::TransmitSendTimerHint,
              T::TransmitMnemonicHint});
    t.rowLoaded = loadTransmitRow;

    // SendTimer must lie in 1 to 65535, and this is checked only when On_Timer holds yes.
    RuleCheck sendTimer = range(u"SendTimer", T::TransmitSendTimerRange, 1, 65535);
    sendTimer.onlyWhenYesIn = QStringLiteral("On_Timer");
    // The two tables bound PGN and SA differently: PGN goes up to 0x1FFFF here and 65535 on
    // receive, SA up to 255 here and 239 on receive. Each row's N Bytes must lie in 1 to
    // outputArea. frameRunningTotal is then given the same column and bound, with the area-full
    // message.
    t.checks = {
        range(u"Priority", T::TransmitPriorityRange, 0, 7),
        notBlank(u"DP", T::TransmitDataPageEmpty),
        range(u"PGN", T::TransmitPgnRange, 0, 0x1FFFF),
        range(u"SA", T::TransmitSourceAddressRange, 0, 255),
        // The message says 0, but a group of no bytes is refused.
        rangeWithBound(u"TP_NByte", T::TransmitNBytesRange, 1, outputArea),
        frameRunningTotal(QStringLiteral("TP_NByte"), T::TransmitOutputAreaFull, outputArea),
        sendTimer,
    };

    RuleFileFormat f = frameRuleFile(T::TransmitCaption, QStringLiteral("Transmit_J1939"),
                                     T::TransmitErrorRow, T::TransmitDeleteRowQuestion);
    f.tables = {t};
    return builtRuleFormat(f);
}

}  // namespace zfw
