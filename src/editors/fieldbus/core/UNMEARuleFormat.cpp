/*
 * Builds the two NMEA 2000 rule file formats, receive and transmit, each holding a single table
 * made with the shared frame-rule helpers. Each function starts from frameRuleTable with
 * kNmeaRuleRows rows, lists a number column followed by the named cells of a rule (some of them
 * check boxes), attaches one hint to each named column, and adds the range and byte-count checks.
 * The table then goes into a file format under kRoot, and builtRuleFormat finishes it. The area
 * size is a parameter, so the byte checks are bounded by whatever input or output area the caller
 * passes.
 */
#include "editors/fieldbus/core/UNMEARuleFormat.h"

#include "common/LanguageTextsJ1939Knx.h"
#include "editors/fieldbus/core/UJ1939FrameRules.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;
using T = NmeaText;

namespace {

const QString kRoot = QStringLiteral("Receive_NMEA_2000");

}  // namespace

RuleFileFormat nmeaReceiveFormat(int inputArea)
{
    RuleTableFormat t = frameRuleTable(kNmeaRuleRows, T::ReceiveTitle);
    t.columns = {
        numberColumn(T::ReceiveNumber),
        column(u"PGN", T::ReceivePgn),
        column(u"SA", T::ReceiveSourceAddress),
        column(u"TP", T::ReceiveTransport, RuleColumnKind::CheckBox),
        column(u"FP", T::ReceiveFastPacket, RuleColumnKind::CheckBox),
        column(u"TP_Start", T::ReceiveStartByte),
        column(u"TP_NByte", T::ReceiveNByte),
        column(u"Delete", T::ReceiveCancelData, RuleColumnKind::CheckBox),
        column(u"Mnemonic", T::ReceiveMnemonic),
    };
    // One hint for each of the eight named columns, listed in column order; the number column gets
    // none.
    setHints(t.columns, {T::ReceivePgnHint, T::ReceiveSourceAddressHint, T::ReceiveTransportHint,
                         T::ReceiveFastPacketHint, T::ReceiveStartByteHint, T::ReceiveNByteHint,
                         T::ReceiveCancelDataHint, T::ReceiveMnemonicHint});

    // The messages the byte check can raise. Transport and fast-packet rows each have a
    // start-range and a sum message. Single-frame rows have start, count and sum messages.
    // bothGiven covers a start and a count entered together, and total covers rows that together
    // overrun the input area.
    FrameReceiveTexts texts;
    texts.transportStart = T::ReceiveTransportStartRange;
    texts.transportSum = T::ReceiveTransportSumRange;
    texts.fastStart = T::ReceiveFastStartRange;
    texts.fastSum = T::ReceiveFastSumRange;
    texts.bothGiven = T::ReceiveStartAndCountTogether;
    texts.singleStart = T::ReceiveFrameStartRange;
    texts.singleCount = T::ReceiveFrameCountRange;
    texts.singleSum = T::ReceiveFrameSumRange;
    texts.total = T::ReceiveInputAreaFull;
    // The PGN may be 0 to 0x1FFFF and the source address 0 to 239. frameReceiveBytes reads the TP
    // and FP check boxes with the start and count cells, and bounds them by inputArea.
    t.checks = {
        range(u"PGN", T::ReceivePgnRange, 0, 0x1FFFF),
        range(u"SA", T::ReceiveSourceAddressRange, 0, 239),
        frameReceiveBytes({QStringLiteral("TP"), QStringLiteral("FP"), QStringLiteral("TP_Start"),
                           QStringLiteral("TP_NByte")},
                          texts, inputArea),
    };

    // frameRuleFile supplies the caption, the shared root and the texts for a faulty row and for
    // the delete question. The single table is set afterwards, and builtRuleFormat completes the
    // format.
    RuleFileFormat f = frameRuleFile(T::ReceiveCaption, kRoot, T::ReceiveErrorRow,
                                     T::ReceiveDeleteRowQuestion);
    f.tables = {t};
    return builtRuleFormat(f);
}

RuleFileFormat nmeaTransmitFormat(int outputArea)
{
    RuleTableFormat t = frameRuleTable(kNmeaRuleRows, T::TransmitTitle);
    t.showHints = false;
    t.columns = {
        numberColumn(T::TransmitNumber),
        column(u"Priority", T::TransmitPriority),
        column(u"PGN", T::TransmitPgn),
        column(u"SA", T::TransmitSourceAddress),
        column(u"FP", T::TransmitFastPacket, RuleColumnKind::CheckBox),
        column(u"TP_NByte", T::TransmitNByte),
        column(u"On_Request", T::TransmitOnRequest, RuleColumnKind::CheckBox),
        column(u"On_Data_Change", T::TransmitOnDataChange, RuleColumnKind::CheckBox),
        column(u"On_Timer", T::TransmitOnTimer, RuleColumnKind::CheckBox),
        column(u"SendTimer", T::TransmitSendTimer),
        column(u"Mnemonic", T::TransmitMnemonic),
    };
    setHints(t.columns, {T::TransmitPriorityHint, T::TransmitPgnHint, T::TransmitSourceAddressHint,
                         T::TransmitFastPacketHint, T::TransmitNByteHint, T::TransmitOnRequestHint,
                         T::TransmitOnDataChangeHint, T::TransmitOnTimerHint,
                         T::TransmitSendTimerHint, T::TransmitMnemonicHint});

    // SendTimer must be 1 to 65535, but only on rows whose On_Timer cell is yes. A row sent only
    // on request or on data change may leave it out of range or empty.
    RuleCheck sendTimer = range(u"SendTimer", T::TransmitSendTimerRange, 1, 65535);
    sendTimer.onlyWhenYesIn = QStringLiteral("On_Timer");
    // TP_NByte is checked twice. First, each row's own count must lie between 0 and outputArea.
    // Second, frameRunningTotal sums the counts across rows and reports TransmitOutputAreaFull
    // when the output area is overrun.
    t.checks = {
        range(u"Priority", T::TransmitPriorityRange, 0, 7),
        range(u"PGN", T::TransmitPgnRange, 0, 0x1FFFF),
        range(u"SA", T::TransmitSourceAddressRange, 0, 239),
        rangeWithBound(u"TP_NByte", T::TransmitNByteRange, 0, outputArea),
        frameRunningTotal(QStringLiteral("TP_NByte"), T::TransmitOutputAreaFull, outputArea),
        sendTimer,
    };

    RuleFileFormat f = frameRuleFile(T::TransmitCaption, kRoot, T::TransmitErrorRow,
                                     T::TransmitDeleteRowQuestion);
    f.tables = {t};
    return builtRuleFormat(f);
}

}  // namespace zfw
