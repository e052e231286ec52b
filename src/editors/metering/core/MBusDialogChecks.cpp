/*
 * Checks the values typed into the paste dialog and the scan dialogs, and turns each refusal into
 * text through the caller's TextLookup without showing anything. A range that is refused returns
 * at once with one message. Conflicts reported by TMBusRules are collected and the check goes on.
 * Every bound is inclusive at both ends.
 */
#include "editors/metering/core/MBusDialogChecks.h"

#include "editors/metering/core/MBusNumbers.h"

namespace zfw {

namespace {

// Turns a message enum into its wording through the caller's lookup, so no check holds text of its
// own.
template <TextNumberEnum E>
QString say(const TextLookup& text, E number)
{
    return text(textNumber(number));
}

// Both ends are allowed: within(255, 0, 255) is true and within(256, 0, 255) is false.
bool within(qint64 v, qint64 lo, qint64 hi) { return v >= lo && v <= hi; }

RuleVerdict refused(RuleVerdict v, const QString& message)
{
    v.ok = false;
    v.messages.append(message);
    return v;
}

}  // namespace

RuleVerdict checkNewIDNode(const TNewIDNodeValues& values, const TMBusRules& rules,
                           const TextLookup& text)
{
    RuleVerdict v;
    // Mode 2, a variable, checks no address and goes straight to the register groups.
    if (values.Form_Type == 1) {
        // The secondary address is read from Node_Sec when it is chosen, else the primary one from
        // Node_Pri. For example, a primary "256" fails the 0 to 255 range.
        const int type = values.secondaryChosen ? 1 : 0;
        const int id = wholeNumber(type == 1 ? values.Node_Sec : values.Node_Pri);
        if (type == 0 && !within(id, 0, 255))
            return refused(v, say(text, NewIdNodeText::PrimaryIdRange));
        if (type == 1 && !within(id, 0, 99999999))
            return refused(v, say(text, NewIdNodeText::SecondaryIdRange));
        // An address already used in the network adds the network's messages and clears ok, but
        // the register groups below are still checked.
        const RuleVerdict used = rules.Check_Node_ID2(id, type);
        if (!used.ok) {
            v.ok = false;
            v.messages += used.messages;
        }
    } else if (values.Form_Type == 3) {
        // The converted wireless address must fit in 32 unsigned bits.
        if (!within(wirelessAddress(values.wMBus_Add), 0, 0xFFFFFFFFll))
            return refused(v, say(text, NewIdNodeText::WirelessAddressRange));
    }
    // Whole groups of three rows only: a node without variables has one empty row and runs
    // no register check.
    const std::size_t groups = values.index.size() / 3;
    // Group g takes rows 3g, 3g+1 and 3g+2 as register, rescale and time-point year. Seven rows
    // make two groups, and the seventh row is not checked.
    for (std::size_t g = 0; g < groups; ++g) {
        const int reg = wholeNumber(values.index[3 * g]);
        const int scale = wholeNumber(values.index[3 * g + 1]);
        const int tp = wholeNumber(values.index[3 * g + 2]);
        if (!within(reg, 1, 59999))
            return refused(v, say(text, NewIdNodeText::RegisterRange));
        if (!within(scale, 0, 59999))
            return refused(v, say(text, NewIdNodeText::RescaleRange));
        if (!within(tp, 0, 59995))
            return refused(v, say(text, NewIdNodeText::TimePointYearRange));
        // A register conflict does not end the check, so each conflicting group adds its own
        // message.
        const RegisterConflict c = rules.Check_Registers(reg, scale, tp, true);
        if (c.conflict) {
            v.ok = false;
            v.messages.append(c.message);
        }
    }
    return v;
}

std::optional<ScanDialogText> checkWirelessKey(const QString& key)
{
    // The length is checked before the characters, so a short key is refused for its length even
    // when it also holds non-hex characters. Lower-case a to f is refused.
    if (key.size() != 32)
        return ScanDialogText::KeyLength;
    for (const QChar c : key) {
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
        if (!hex)
            return ScanDialogText::KeyNotHex;
    }
    return std::nullopt;
}

std::optional<int> startModbusRegister(const QString& text)
{
    const int v = wholeNumber(text);
    // 0 and 65536 both give nullopt, and so does any text that wholeNumber turns into a value
    // outside 1 to 65535.
    if (!within(v, 1, 65535))
        return std::nullopt;
    return v;
}

QString checkStartRegisters(const std::vector<QString>& starts, const TextLookup& text)
{
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Rows are numbered from 1 for the message, so element 0 is named row "1".
        const QString row = QString::number(i + 1);
        // An empty row gets its own message before the range is checked.
        if (starts[i].isEmpty())
            return say(text, ScanDialogText::NodeStartErrorRow) + row
                   + say(text, ScanDialogText::NodeStartEmpty);
        if (!within(wholeNumber(starts[i]), 1, 59999))
            return say(text, ScanDialogText::NodeStartErrorRow) + row
                   + say(text, ScanDialogText::NodeStartRange);
    }
    return QString();
}

}  // namespace zfw
