/*
 * Builds the format of the single KNX rule table. Each row ties a source and destination address
 * to a place in the gateway's data array. knxRuleFormat sets the table's element, key and enable
 * rule, then lays out the columns with their combos and defaults, and lists the checks. The row
 * checks are local functions; checkFactor and checkPlacement return closures over the decimal
 * separator and the data-array size. Every loaded row passes through normalisePriority. The file
 * part names the root element and texts and hands everything to builtRuleFormat.
 */
#include "editors/fieldbus/core/UKNXRuleFormat.h"

#include "common/LanguageTextsJ1939Knx.h"
#include "common/TextUtil.h"
#include "common/UComonValidators.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;
using T = KnxText;

namespace {

const QStringList kApci = {QStringLiteral("Read"), QStringLiteral("Write")};
const QStringList kPriorities = {QStringLiteral("System"), QStringLiteral("Urgent"),
                                 QStringLiteral("Normal"), QStringLiteral("Low")};
const QStringList kFormats = {QStringLiteral("None"),
                              QStringLiteral("Swap16"),
                              QStringLiteral("Swap32"),
                              QStringLiteral("Swap All"),
                              QStringLiteral("Int to Float"),
                              QStringLiteral("Float to Int"),
                              QStringLiteral("Float16 to Float32"),
                              QStringLiteral("Float16 to Int")};

// Returns the texts first to first + count - 1, so numberItems(0, 8) gives "0" to "7".
QStringList numberItems(int first, int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(QString::number(first + i));
    return out;
}

// Returns a copy with guarded cleared. Below it wraps every column except Number, Enable,
// Priority, Format, MultiplicationFactor, On_Command, On_Timer and TimeOut.
RuleColumn required(RuleColumn c)
{
    c.guarded = false;
    return c;
}

RuleColumn withDefault(RuleColumn c, const char* text)
{
    c.defaultText = QString::fromLatin1(text);
    return c;
}

std::optional<RuleFault> checkSource(const RuleTable& t, int row)
{
    // The cell is trimmed first. Any nonzero result from Check_KNX_Address counts as invalid, and
    // a source is checked with the group argument false.
    if (Check_KNX_Address(trimBlanks(t.text(u"Source_Address", row)), false, true) != 0)
        return fault(T::SourceAddressInvalid);
    return std::nullopt;
}

// A destination without a dot is a group address.
std::optional<RuleFault> checkDestination(const RuleTable& t, int row)
{
    // The group argument comes from the address itself, so the message chosen tells the user which
    // form of address failed.
    const QString dest = trimBlanks(t.text(u"Destination_Address", row));
    const bool group = KNX_Is_Group_Address(dest);
    if (Check_KNX_Address(dest, group, true) != 0)
        return fault(group ? T::GroupAddressInvalid : T::DestinationInvalid);
    return std::nullopt;
}

std::optional<RuleFault> checkApci(const RuleTable& t, int row)
{
    // READ or WRITE in any case passes; anything else must be a number from 0 to 1023. So "write"
    // and "512" pass, while "1024" and "abc" fail ("abc" reads as -1).
    const QString apci = t.text(u"APCI", row);
    const QString upper = apci.toUpper();
    if (upper == QLatin1String("READ") || upper == QLatin1String("WRITE"))
        return std::nullopt;
    const int v = strToIntDef(apci, -1);
    if (v < 0 || v > 1023)
        return fault(T::ApciInvalid);
    return std::nullopt;
}

RuleRowCheck checkFactor(QChar separator)
{
    // The separator is captured when the format is built. A factor that is blank or only blanks
    // means no factor and passes. The parsed value is discarded; only success matters.
    return [separator](const RuleTable& t, int row) -> std::optional<RuleFault> {
        const QString factor = t.text(u"MultiplicationFactor", row);
        if (trimBlanks(factor.toUpper()).isEmpty())
            return std::nullopt;
        float value = 0;
        if (!Str_To_Float_Sep(factor, separator, value))
            return fault(T::MultiplicationFactorInvalid);
        return std::nullopt;
    };
}

// OnTimer counts once upper-cased, blanks not trimmed: "y" yes, " Y" no.
std::optional<RuleFault> checkPollTime(const RuleTable& t, int row)
{
    if (t.text(u"On_Timer", row).toUpper() != QLatin1String("Y"))
        return std::nullopt;
    const int v = strToIntDef(t.text(u"Poll_Time", row), -1);
    if (v < 1 || v > 100000000)
        return fault(T::PollTimeRange);
    return std::nullopt;
}

// Bit mode, length and the bytes the rule takes from Position on. A length in bit mode
// counts bits from the start bit, so the bytes are (length + start bit + 7) div 8.
RuleRowCheck checkPlacement(int dataArray)
{
    // Example: Bit_Mode "3", Extended not Y, Length 10. maxLength is 14 * 8 = 112, and bytes = (10
    // + 3 + 7) / 8 = 2. With a 1500-byte array, Position 1498 passes and 1499 fails. In byte mode
    // ("No" in any case) Length counts bytes, up to 14, or 255 with Extended. A Bit_Mode that is
    // neither "No" nor 0 to 7 fails before Length is read.
    return [dataArray](const RuleTable& t, int row) -> std::optional<RuleFault> {
        const QString bitMode = t.text(u"Bit_Mode", row);
        const bool byteMode = bitMode.toUpper() == QLatin1String("NO");
        qint64 startBit = 0;
        if (!byteMode) {
            startBit = strToIntDef(bitMode, -1);
            if (startBit < 0 || startBit > 7)
                return fault(T::BitModeInvalid);
        }
        const bool extended = t.text(u"Extended", row).toUpper() == QLatin1String("Y");
        const qint64 maxBytes = extended ? 255 : 14;
        const qint64 maxLength = byteMode ? maxBytes : maxBytes * 8;
        const qint64 length = strToIntDef(t.text(u"Length", row), -1);
        if (length < 1 || length > maxLength)
            return fault(T::LengthRange, maxLength);
        const qint64 bytes = byteMode ? length : (length + startBit + 7) / 8;
        const qint64 position = strToIntDef(t.text(u"Position", row), -1);
        if (position + bytes > dataArray)
            return fault(T::PlacementTooLong, dataArray);
        return std::nullopt;
    };
}

// A file's priority outside the list reads as "Normal"; the rows the file does not give
// stay empty.
void normalisePriority(RuleTable& t, int row, const XmlElement&)
{
    // An empty Priority cell is not in the list either, so a given row with no priority also
    // becomes "Normal".
    const int c = t.format().col(u"Priority");
    if (!kPriorities.contains(t.cell(c, row)))
        t.setCell(c, row, QStringLiteral("Normal"));
}

}  // namespace

RuleFileFormat knxRuleFormat(QChar decimalSeparator, int dataArray)
{
    RuleTableFormat t;
    t.element = QStringLiteral("KNX_in_Write");
    // The window's title names the table in the load and save reports.
    t.tabText = textNumber(T::Title);
    t.rowCount = kKnxRuleRows;
    t.keyAttribute = QStringLiteral("Source_Address");
    t.keyTest = RuleKeyTest::Trimmed;
    t.enableRule = RuleEnableRule::TrimmedY;
    t.showHints = true;
    // TimeOut is built apart to set its width. Its default "0" is the lowest value the TimeOut
    // range check accepts.
    RuleColumn timeOut = withDefault(column(u"TimeOut", T::TimeOut), "0");
    timeOut.width = 96;
    // Position offers "0" to dataArray - 1, and Bit_Mode offers "No" then "0" to "7". These match
    // what the Position range check and checkPlacement accept.
    t.columns = {
        numberColumn(T::Number),
        enableColumn(T::Enable),
        required(column(u"Source_Address", T::SourceAddress)),
        required(column(u"Destination_Address", T::Destination)),
        required(comboEdit(u"APCI", T::Apci, kApci)),
        withDefault(combo(u"Priority", T::Priority, kPriorities), "Normal"),
        withDefault(combo(u"Format", T::Format, kFormats), "None"),
        column(u"MultiplicationFactor", T::MultiplicationFactor),
        required(column(u"Extended", T::Extended, RuleColumnKind::CheckBox)),
        required(column(u"ReTest", T::ReTest, RuleColumnKind::CheckBox)),
        column(u"On_Command", T::OnCmd, RuleColumnKind::CheckBox),
        required(column(u"On_Change", T::OnChange, RuleColumnKind::CheckBox)),
        column(u"On_Timer", T::OnTimer, RuleColumnKind::CheckBox),
        required(column(u"Poll_Time", T::PollTime)),
        required(combo(u"Position", T::Position, numberItems(0, dataArray))),
        required(
            combo(u"Bit_Mode", T::BitMode, QStringList{QStringLiteral("No")} + numberItems(0, 8))),
        required(column(u"Length", T::Length)),
        timeOut,
        required(column(u"Mnemonic", T::Mnemonic)),
    };
    // The hint list passes over text 4539.
    setHints(t.columns,
             {T::EnableHint, T::SourceAddressHint, T::DestinationHint, T::ApciHint, T::PriorityHint,
              T::FormatHint, T::MultiplicationFactorHint, T::ExtendedHint, T::ReTestHint,
              T::OnCmdHint, T::OnChangeHint, T::OnTimerHint, T::PollTimeHint, T::PositionHint,
              T::BitModeHint, T::LengthHint, T::TimeOutHint, T::MnemonicHint});
    t.rowLoaded = normalisePriority;
    // Each rowCheck is given the attributes its function reads. Position is bounded twice: on its
    // own, to 0 to dataArray - 1, and together with Length and Bit_Mode through checkPlacement.
    t.checks = {
        rowCheck(checkSource, {QStringLiteral("Source_Address")}),
        rowCheck(checkDestination, {QStringLiteral("Destination_Address")}),
        rowCheck(checkApci, {QStringLiteral("APCI")}),
        oneOf(u"Priority", T::PriorityInvalid, kPriorities),
        notBlank(u"Format", T::FormatEmpty),
        rowCheck(checkFactor(decimalSeparator), {QStringLiteral("MultiplicationFactor")}),
        rowCheck(checkPollTime, {QStringLiteral("On_Timer"), QStringLiteral("Poll_Time")}),
        rangeWithBound(u"Position", T::PositionRange, 0, dataArray - 1),
        rowCheck(checkPlacement(dataArray), {QStringLiteral("Bit_Mode"), QStringLiteral("Extended"),
                                             QStringLiteral("Length"), QStringLiteral("Position")}),
        range(u"TimeOut", T::TimeOutRange, 0, 100000000),
    };

    RuleFileFormat f;
    f.captionText = textNumber(T::Caption);
    f.titleText = textNumber(T::Title);
    f.buttonCaptionText = textNumber(T::ButtonCaptions);
    f.buttonHintText = textNumber(T::ButtonHints);
    f.rootElement = QStringLiteral("BACnet_to_KNX");
    f.version = QStringLiteral("1.002");
    f.errorRowText = textNumber(T::ErrorRow);
    f.deleteRowText = textNumber(T::DeleteRowQuestion);
    // One table per file; builtRuleFormat completes the format before it is returned.
    f.tables = {t};
    return builtRuleFormat(f);
}

}  // namespace zfw
