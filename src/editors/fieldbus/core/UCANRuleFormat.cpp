/*
 * Builds the rule formats for the CAN received-frame and sent-frame tables. Each format is a
 * single 513-row table, keyed by the trimmed COBID, with sized and coloured columns, hints and row
 * checks, and is finished by builtRuleFormat. frameTable and frameFile supply the settings both
 * tables share. byteColumns makes the eight Byte combos, whose items are "None" and then 0 to
 * maxByte-1. cobIdCheck and bytesCheck are the two checks both tables use. For the sent table,
 * canType, sendType and sendTime are fixed when the format is built, while checkMode is called
 * again at every check.
 */
#include "editors/fieldbus/core/UCANRuleFormat.h"

#include "common/LanguageTextsModbusCan.h"
#include "common/TextUtil.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;
using T = CanText;

namespace {

// These attribute names serve both as column attributes and in the lists of attributes each check
// reads.
constexpr char COBID[] = "COBID";
constexpr char CAN_Type[] = "CAN_Type";
constexpr char Dim[] = "Dim";
constexpr char OnTimer[] = "OnTimer";

// Cell backgrounds (0xBBGGRR).
constexpr quint32 kEnableColour = 0xB0D8FF;
constexpr quint32 kFrameColour = 0xFEFAE0;
constexpr quint32 kTimingColour = 0xA8FFA8;
constexpr quint32 kByteColour = 0xF4D6FC;

constexpr int kRowCount = 513;
// The largest 11-bit and 29-bit identifiers: 2^11 - 1 and 2^29 - 1.
constexpr qint64 kMax11Bits = 2047;
constexpr qint64 kMax29Bits = 0x1FFFFFFF;
constexpr qint64 kMaxPeriod = 100000000;  // milliseconds

// Index 0 is the exact text the identifier check compares with for 11 bits. Index 1 is the Type
// default when canType is not 0.
const QStringList kTypes = {kCAN11Bits, "2.0B (29 bits)"};

// k runs from 1 to 8, giving the names Byte1 to Byte8.
QString byteAttribute(int k) { return QStringLiteral("Byte%1").arg(k); }

// For maxByte 2000 the list holds "None" plus the positions 0 to 1999, so 2001 items, which is why
// exactly maxByte + 1 slots are reserved.
QStringList byteItems(int maxByte)
{
    QStringList out;
    out.reserve(maxByte + 1);
    out.append(QStringLiteral("None"));
    for (int i = 0; i < maxByte; ++i)
        out.append(QString::number(i));
    return out;
}

// Returns a copy of the column with its grid width and background set. The number and Mnemonic
// columns pass nullopt for the colour.
RuleColumn sized(RuleColumn c, int width, std::optional<quint32> colour)
{
    c.width = width;
    c.colour = colour;
    return c;
}

// Message texts of the checks every CAN frame table shares.
struct FrameTexts {
    CanText cobId11, cobId29, dimension;
    CanText byte1;      // Byte1's text
    CanText byte2;      // Byte2's; Byte3 to Byte8 follow it
    CanText noneAfter;  // " or None", after the bound
};

// The identifier's range follows the frame's own Type: 11 bits only for exactly the 2.0A
// text (blanks around it allowed), 29 bits for anything else, a blank Type included. A mode
// without hardType bounds every frame by the mode's Type instead.
RuleCheck cobIdCheck(const FrameTexts& t, std::function<CANTransmitCheckMode()> mode = {})
{
    return rowCheck(
        [t, mode](const RuleTable& table, int row) -> std::optional<RuleFault> {
            // With no mode given, the default CANTransmitCheckMode has hardType 1, so each row's
            // own Type decides the range. The received table is always checked this way.
            const CANTransmitCheckMode m = mode ? mode() : CANTransmitCheckMode{};
            const bool elevenBits = m.hardType != 0 ? trimBlanks(table.text(u"CAN_Type", row))
                                                          == QLatin1String(kCAN11Bits)
                                                    : m.canType == 0;
            // A blank or non-numeric COBID parses to -1 and fails either range. For example, COBID
            // 2048 fails under "2.0A (11 bits)" with the cobId11 text but passes under "2.0B (29
            // bits)".
            const qint64 id = strToIntDef(table.text(u"COBID", row), -1);
            if (id < 0 || id > (elevenBits ? kMax11Bits : kMax29Bits))
                return fault(elevenBits ? t.cobId11 : t.cobId29);
            return std::nullopt;
        },
        {COBID, CAN_Type});
}

// Only the bytes the frame carries (1 to Dimension) are checked; each holds "None" (as it
// stands, in this case), nothing, or a position of the data area.
RuleCheck bytesCheck(const FrameTexts& t, int maxByte)
{
    QStringList uses = {Dim};
    for (int k = 1; k <= 8; ++k)
        uses.append(byteAttribute(k));
    return rowCheck(
        [t, maxByte](const RuleTable& table, int row) -> std::optional<RuleFault> {
            // A Dim that does not parse gives -1, so the loop checks no byte. A Dim above 8 still
            // checks only eight bytes. The Dim range check reports either case on its own.
            const int dimension = strToIntDef(table.text(u"Dim", row), -1);
            for (int k = 1; k <= qMin(dimension, 8); ++k) {
                const QString cell = trimBlanks(table.text(byteAttribute(k), row));
                if (cell.isEmpty() || cell == QLatin1String("None"))
                    continue;
                const int position = strToIntDef(cell, -1);
                if (position >= 0 && position <= maxByte - 1)
                    continue;
                // Byte1 has its own text, and Byte k from 2 upward takes the (k-2)th text after
                // byte2. For example, with maxByte 2000, a Byte3 of "2000" reports byte2's next
                // text with the bound 1999, followed by the " or None" text.
                RuleFault f = fault(k == 1 ? t.byte1 : textAfter(t.byte2, k - 2), maxByte - 1);
                f.afterText = textNumber(t.noneAfter);
                return f;
            }
            return std::nullopt;
        },
        uses);
}

// Settings both CAN tables share. Their rows are matched by the COBID with blanks trimmed, and
// hints are shown.
RuleTableFormat frameTable(CanText tab)
{
    RuleTableFormat t;
    t.tabText = textNumber(tab);
    t.rowCount = kRowCount;
    t.keyAttribute = QString::fromLatin1(COBID);
    t.keyTest = RuleKeyTest::Trimmed;
    // "y" enables a frame as well as "Y".
    t.enableRule = RuleEnableRule::TrimmedAnyCaseY;
    t.showHints = true;
    return t;
}

// The header of Byte k is the (k-1)th text after firstHeader. All eight combos offer the same item
// list, built once here.
QList<RuleColumn> byteColumns(CanText firstHeader, int maxByte)
{
    const QStringList items = byteItems(maxByte);
    QList<RuleColumn> out;
    for (int k = 1; k <= 8; ++k)
        out.append(
            sized(combo(byteAttribute(k), textAfter(firstHeader, k - 1), items), 48, kByteColour));
    return out;
}

// Wraps the one table in a file format with the given root element and version "1.000". The caller
// supplies the error-row and delete-row texts.
RuleFileFormat frameFile(const char* root, CanText caption, CanText errorRow, CanText deleteRow,
                         RuleTableFormat table)
{
    // The title follows the caption, then the six button captions.
    RuleFileFormat f;
    f.captionText = textNumber(caption);
    f.titleText = textNumber(caption) + 1;
    f.buttonCaptionText = textNumber(caption) + 2;
    f.rootElement = QString::fromLatin1(root);
    f.version = QStringLiteral("1.000");
    f.errorRowText = textNumber(errorRow);
    f.deleteRowText = textNumber(deleteRow);
    f.tables = {std::move(table)};
    return f;
}

}  // namespace

RuleFileFormat canReceiveRuleFormat(int maxByte)
{
    // Every value is read with its own default: a frame without one still loads.
    RuleColumn timeOut = sized(column(u"TimeOut", T::ReceiveTimeOut), 75, kTimingColour);
    timeOut.defaultText = QStringLiteral("0");
    // Column order: number, enable, COBID, Type, Dim, TimeOut, Byte1 to Byte8, Mnemonic.
    RuleTableFormat t = frameTable(T::ReceiveTitle);
    t.columns = {
        sized(numberColumn(T::ReceiveNumber), 40, std::nullopt),
        sized(enableColumn(T::ReceiveEnable), 50, kEnableColour),
        sized(column(COBID, T::ReceiveCobId), 90, kFrameColour),
        sized(combo(CAN_Type, T::ReceiveType, kTypes), 90, kFrameColour),
        sized(column(Dim, T::ReceiveDimension), 70, kFrameColour),
        timeOut,
    };
    t.columns += byteColumns(T::ReceiveByte1, maxByte);
    t.columns += sized(column(u"Mnemonic", T::ReceiveMnemonic), 185, std::nullopt);
    // Text 3333 describes a column this table has none of, so TimeOut skips it.
    setHints(t.columns, {T::ReceiveEnableHint, T::ReceiveCobIdHint, T::ReceiveTypeHint,
                         T::ReceiveDimensionHint, T::ReceiveTimeOutHint, T::ReceiveByte1Hint,
                         T::ReceiveByte2Hint, T::ReceiveByte3Hint, T::ReceiveByte4Hint,
                         T::ReceiveByte5Hint, T::ReceiveByte6Hint, T::ReceiveByte7Hint,
                         T::ReceiveByte8Hint, T::ReceiveMnemonicHint});
    const FrameTexts texts{T::ReceiveCobId11Range, T::ReceiveCobId29Range, T::ReceiveDimensionRange,
                           T::ReceiveByte1Range,   T::ReceiveByte2Range,   T::ReceiveOrNone};
    // In order: the identifier against each row's own Type, Dim from 1 to 8, TimeOut from 0 to
    // 100000000, then the bytes the frame carries, checked against maxByte.
    t.checks = {cobIdCheck(texts), range(Dim, texts.dimension, 1, 8),
                range(u"TimeOut", T::ReceiveTimeOutRange, 0, 100000000),
                bytesCheck(texts, maxByte)};

    RuleFileFormat f = frameFile("Receive_Frames", T::ReceiveCaption, T::ReceiveErrorRow,
                                 T::ReceiveDeleteRowQuestion, t);
    // frameFile leaves the button hints unset, so each table sets its own.
    f.buttonHintText = textNumber(T::ReceiveButtonHints);
    return builtRuleFormat(f);
}

RuleFileFormat canTransmitRuleFormat(const CANTransmitSettings& settings)
{
    const int maxByte = settings.maxByte;
    RuleColumn type = sized(combo(CAN_Type, T::TransmitType, kTypes), 90, kFrameColour);
    // canType 0 gives "2.0A (11 bits)" as the Type of a frame stored without one; any other value
    // gives "2.0B (29 bits)".
    type.defaultText = kTypes[settings.canType == 0 ? 0 : 1];
    const bool onChangeByDefault = settings.sendType == 0;
    RuleColumn onChange = sized(column(u"OnChange", T::TransmitOnChange, RuleColumnKind::CheckBox),
                                65, kTimingColour);
    onChange.defaultText = onChangeByDefault ? QStringLiteral("Y") : QStringLiteral("N");
    RuleColumn onTimer = sized(column(OnTimer, T::TransmitOnTimer, RuleColumnKind::CheckBox), 55,
                               kTimingColour);
    // The two defaults are always opposite. For example, sendType 1 gives OnChange "N" and OnTimer
    // "Y".
    onTimer.defaultText = onChangeByDefault ? QStringLiteral("N") : QStringLiteral("Y");
    // A frame on a timer stored without its period takes the default period; one not on a
    // timer leaves the period empty, which no check reads.
    RuleColumn time = sized(column(u"Time", T::TransmitTime), 70, kTimingColour);
    // The default is worked out per row from the stored OnTimer, compared exactly with "Y". For
    // example, with sendTime 500, a frame whose OnTimer is "Y" and which has no Time gets "500".
    time.rowDefault = [sendTime = QString::number(settings.sendTime)](const RuleTable& table,
                                                                      int row) {
        return table.text(u"OnTimer", row) == QLatin1String("Y") ? sendTime : QString();
    };
    RuleTableFormat t = frameTable(T::TransmitTitle);
    t.columns = {
        sized(numberColumn(T::TransmitNumber), 40, std::nullopt),
        sized(enableColumn(T::TransmitEnable), 50, kEnableColour),
        sized(column(COBID, T::TransmitCobId), 90, kFrameColour),
        type,
        sized(column(Dim, T::TransmitDimension), 70, kFrameColour),
        onChange,
        sized(column(u"OnCMD", T::TransmitOnCmd, RuleColumnKind::CheckBox), 50, kTimingColour),
        onTimer,
        time,
    };
    t.columns += byteColumns(T::TransmitByte1, maxByte);
    t.columns += sized(column(u"Mnemonic", T::TransmitMnemonic), 110, std::nullopt);
    setHints(t.columns, {T::TransmitEnableHint, T::TransmitCobIdHint, T::TransmitTypeHint,
                         T::TransmitDimensionHint, T::TransmitOnChangeHint, T::TransmitOnCmdHint,
                         T::TransmitOnTimerHint, T::TransmitTimeHint, T::TransmitByte1Hint,
                         T::TransmitByte2Hint, T::TransmitByte3Hint, T::TransmitByte4Hint,
                         T::TransmitByte5Hint, T::TransmitByte6Hint, T::TransmitByte7Hint,
                         T::TransmitByte8Hint, T::TransmitMnemonicHint});
    const FrameTexts texts{T::TransmitCobId11Range,   T::TransmitCobId29Range,
                           T::TransmitDimensionRange, T::TransmitByte1Range,
                           T::TransmitByte2Range,     T::TransmitOrNone};
    // The Time of a frame on a timer ("y" counts), while the mode checks it.
    RuleCheck timeCheck = rowCheck(
        [mode = settings.checkMode](const RuleTable& table, int row) -> std::optional<RuleFault> {
            // With no mode the check always runs. A mode whose hardType is 0 turns it off for
            // every row.
            if (mode && mode().hardType == 0)
                return std::nullopt;
            // The OnTimer cell is read through isYes, so "y" counts here as well.
            if (!table.isYes(table.format().col(u"OnTimer"), row))
                return std::nullopt;
            // An empty Time or "100000001" fails with TransmitTimeRange, while "0" and "100000000"
            // pass.
            const qint64 period = strToIntDef(table.text(u"Time", row), -1);
            if (period >= 0 && period <= kMaxPeriod)
                return std::nullopt;
            return fault(T::TransmitTimeRange);
        },
        {OnTimer, QStringLiteral("Time")});
    // The identifier check gets the same checkMode, so with hardType 0 every COBID is bounded by
    // the mode's canType and not by its row's Type.
    t.checks = {cobIdCheck(texts, settings.checkMode), range(Dim, texts.dimension, 1, 8), timeCheck,
                bytesCheck(texts, maxByte)};

    RuleFileFormat f = frameFile("Transmit_Frames", T::TransmitCaption, T::TransmitErrorRow,
                                 T::TransmitDeleteRowQuestion, t);
    // Set after frameFile, as in the received format.
    f.buttonHintText = textNumber(T::TransmitButtonHints);
    return builtRuleFormat(f);
}

}  // namespace zfw
