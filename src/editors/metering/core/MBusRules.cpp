/*
 * Validates the typed node and variable pages, and the register layout of the network, before the
 * editor stores them. Each check builds a RuleVerdict, and refuse appends one message per refusal;
 * most checks stop at their first refusal. Controllo_Dati_New_Nodo and Controllo_Dati_New_Var
 * first reject texts the network file cannot hold. They then test numeric ranges read with
 * wholeNumber, and then ask Check_Node_ID or Check_Registers about clashes with the node list. The
 * rules hold the node list by reference, together with the selected node and variable indexes,
 * which decide what counts as the entry being edited.
 */
#include "editors/metering/core/MBusRules.h"

#include "editors/metering/core/MBusNumbers.h"

namespace zfw {

namespace {

// A time-point block starting at register r therefore covers r to r + 5; every overlap test below
// adds this span to the block start.
constexpr int kTimePointSpan = 5;  // year at +0 to second at +5

using T = MeterBusText;

// Both ends are inclusive, and int values widen to qint64, so the 0xFFFFFFFF bounds compare
// without overflow. Text that is no number reads as -1 and fails any range starting at 0 or 1.
bool within(qint64 v, qint64 lo, qint64 hi) { return v >= lo && v <= hi; }

// Marks the verdict failed and queues the message; returning false lets the bool helpers write
// "return refuse(...)".
bool refuse(RuleVerdict& v, const QString& message)
{
    v.ok = false;
    v.messages.append(message);
    return false;
}

// The same for checks that return the verdict itself; the copy returned already carries the new
// message.
RuleVerdict failed(RuleVerdict& v, const QString& message)
{
    refuse(v, message);
    return v;
}

}  // namespace

// Scans UTF-16 code units and returns the first offending one, widened to char32_t. A valid
// high-low pair is skipped as one character, while a lone high or low surrogate is returned. For
// "a\x1Bb" the result is 0x1B.
std::optional<char32_t> unstorableCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return c;
        if (c == 0xFFFE || c == 0xFFFF)
            return c;
        // The pair test reads i + 1 only when it exists, so a high surrogate at the end falls
        // through to the lone-surrogate test.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c))
            return c;
    }
    return std::nullopt;
}

// Stops at the first field holding such a character, so one call adds at most one message. The
// code is printed in upper-case hexadecimal padded to four digits: 0x1B gives "U+001B".
bool TMBusRules::checkTexts(std::initializer_list<std::pair<MeterBusText, const QString*>> fields,
                            RuleVerdict& v) const
{
    // Mended: such a character was accepted and then lost on the way to the file, so the
    // node read back differed from the one shown, and nothing said so.
    for (const auto& [label, text] : fields) {
        if (const auto c = unstorableCharacter(*text)) {
            return refuse(v, QStringLiteral("Error!! \"%1\" holds the control character U+%2, "
                                            "which the network file cannot store")
                                 .arg(t(label))
                                 .arg(QString::number(quint32(*c), 16)
                                          .toUpper()
                                          .rightJustified(4, QLatin1Char('0'))));
        }
    }
    return true;
}

// Only a reference to nodes is kept, so every check sees the list as it stands when the check
// runs.
TMBusRules::TMBusRules(const TNodiList& nodes, int IND_NODO, int IND_VAR, TextLookup text)
    : m_nodes(nodes), m_node(IND_NODO), m_var(IND_VAR), m_text(std::move(text))
{
}

// Scans in list order and stops at the first node that shares the address. Nodes with MBus_Type 0
// are skipped, and any nonzero Node_ID_Type compares as secondary (1). Type 0 compares ID with
// Node_Pri, type 1 with Node_Sec.
RuleVerdict TMBusRules::Check_Node_ID(int ID, int type_ID) const
{
    RuleVerdict v;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const TNodo& n = m_nodes[i];
        const bool same = n.MBus_Type != 0 && (n.Node_ID_Type == 0 ? 0 : 1) == type_ID
                          && (type_ID == 0 ? n.Node_Pri : n.Node_Sec) == ID;
        if (!same)
            continue;
        // Any other node holding the address refuses at once, whatever is selected.
        if (int(i) != m_node) {
            refuse(v, t(T::NodeIdTakenByOther));
            return v;
        }
        // The selected node itself counts only while one of its variables is selected,
        // which is how the editor adds a node.
        if (m_var != -1) {
            refuse(v, t(T::NodeIdTakenBySelected));
            return v;
        }
    }
    return v;
}

// Unlike Check_Node_ID, there is neither an MBus_Type filter nor an exception for the selected
// node: every node holding the address refuses it, the selected one included.
RuleVerdict TMBusRules::Check_Node_ID2(int ID, int type_ID) const
{
    RuleVerdict v;
    for (const TNodo& n : m_nodes) {
        if ((n.Node_ID_Type == 0 ? 0 : 1) == type_ID
            && (type_ID == 0 ? n.Node_Pri : n.Node_Sec) == ID) {
            refuse(v, t(T::NodeIdTaken));
            return v;
        }
    }
    return v;
}

// msd leaves as -1 when the panel is hidden or unchecked, which turns off every later comparison
// with it; the caller reads it back for the access-number test. Equality with the node state or
// the identification number is refused only when both values are above 0.
bool TMBusRules::checkManufacturerData(const TNodePage& page, int nodeState, int identNum, int* msd,
                                       RuleVerdict& v) const
{
    *msd = -1;
    if (!page.msdShown)
        return true;
    if (page.msdChecked) {
        *msd = wholeNumber(page.msdRegister);
        if (!within(*msd, 0, 1536))
            return refuse(v, t(T::MsdRange));
        if (*msd > 0 && identNum > 0 && *msd == identNum)
            return refuse(v, t(T::MsdEqualsIdentNum));
        if (*msd > 0 && nodeState > 0 && *msd == nodeState)
            return refuse(v, t(T::MsdEqualsNodeState));
    }
    // Length and offset are checked only when a register is in use. Example: length 200 and offset
    // 50 each pass their own range, but their sum of 250 exceeds 241 and is refused.
    if (*msd > 0) {
        const int length = wholeNumber(page.msdLength);
        const int offset = wholeNumber(page.msdOffset);
        if (!within(length, 1, 241))
            return refuse(v, t(T::MsdLengthRange));
        if (!within(offset, 0, 240))
            return refuse(v, t(T::MsdOffsetRange));
        if (length + offset > 241)
            return refuse(v, t(T::MsdLengthPlusOffset));
    }
    return true;
}

// The texts of both panels are checked before the M-Bus type decides which panel's numbers count.
RuleVerdict TMBusRules::Controllo_Dati_New_Nodo(const TNodePage& p) const
{
    RuleVerdict v;
    if (!checkTexts({{T::NodeDescription, &p.description},
                     {T::ManufacturerId, &p.manufacturerId},
                     {T::WirelessAddress, &p.address},
                     {T::Version, &p.version},
                     {T::DeviceType, &p.deviceType}},
                    v))
        return v;
    // textAfter(T::Key1, i) names key i + 1, so the sixteen key labels must stand consecutively in
    // the text table.
    for (int i = 0; i < 16; ++i)
        if (!checkTexts({{textAfter(T::Key1, i), &p.key[std::size_t(i)]}}, v))
            return v;
    int msd = -1;
    // The wireless branch returns inside. The address accepts "-2147483648" to "-1" as their
    // 32-bit patterns, so "-1" passes as 0xFFFFFFFF.
    if (p.wireless) {
        if (!within(wholeNumber(p.manufacturerId), 0, 0xFFFF))
            return failed(v, t(T::ManufacturerIdRange));
        if (!within(wirelessAddress(p.address), 0, 0xFFFFFFFFll))
            return failed(v, t(T::WirelessAddressRange));
        if (!within(wholeNumber(p.version), 0, 255))
            return failed(v, t(T::VersionRange));
        if (!within(wholeNumber(p.deviceType), 0, 255))
            return failed(v, t(T::DeviceTypeRange));
        // Keys are range-checked only when enabled; their texts were already tested above either
        // way.
        if (p.keyEnable) {
            for (int i = 0; i < 16; ++i)
                if (!within(wholeNumber(p.key[std::size_t(i)]), 0, 255))
                    return failed(v, t(textAfter(T::Key1Range, i)));
        }
        const int ns = wholeNumber(p.wNodeState);
        const int in = wholeNumber(p.wIdentNum);
        const int rssi = wholeNumber(p.wRssi);
        const int an = wholeNumber(p.wAccessNumber);
        const struct {
            int value;
            MeterBusText text;
        } registers[] = {{ns, T::WirelessNodeStateRange},
                         {in, T::WirelessIdentNumRange},
                         {rssi, T::WirelessRssiRange},
                         {an, T::WirelessAccessNumberRange}};
        // Every wireless register must read as a number from 0 to 59999. 0 is allowed and is
        // exempt from the clash tests below.
        for (const auto& r : registers)
            if (!within(r.value, 0, 59999))
                return failed(v, t(r.text));
        const struct {
            int a, b;
            MeterBusText text;
        } pairs[] = {{ns, in, T::WirelessNodeStateEqualsIdentNum},
                     {in, rssi, T::WirelessRssiEqualsIdentNum},
                     {in, an, T::WirelessAccessEqualsIdentNum},
                     {ns, rssi, T::WirelessRssiEqualsNodeState},
                     {ns, an, T::WirelessAccessEqualsNodeState},
                     {rssi, an, T::WirelessAccessEqualsRssi}};
        // Each of the six pairs of the four registers is compared once. A pair clashes only when
        // both values are above 0 and equal, e.g. node state 10 and RSSI 10.
        for (const auto& pr : pairs)
            if (pr.a > 0 && pr.b > 0 && pr.a == pr.b)
                return failed(v, t(pr.text));
        // Its bool is not needed here, because the verdict is returned next either way, carrying
        // any refusal added to v.
        checkManufacturerData(p, ns, in, &msd, v);
        return v;
    }

    // Wired branch: the chosen addressing mode selects which ID text is read, with 0 for primary
    // and 1 for secondary.
    const int type = p.secondaryAddressing ? 1 : 0;
    const int id = wholeNumber(p.secondaryAddressing ? p.secondaryId : p.primaryId);
    if (type == 0 && !within(id, 0, 255))
        return failed(v, t(T::PrimaryIdRange));
    if (type == 1 && !within(id, 0, 99999999))
        return failed(v, t(T::SecondaryIdRange));
    // The address verdict becomes the result, and the checks go on, so a second message may
    // follow the first.
    v = Check_Node_ID(id, type);
    // Unchecked registers stay -1, which keeps them out of every equality test below.
    int ns = -1;
    int in = -1;
    if (p.nodeStateChecked) {
        ns = wholeNumber(p.nodeState);
        if (!within(ns, 0, 1536))
            return failed(v, t(T::NodeStateRange));
    }
    if (p.identNumChecked) {
        in = wholeNumber(p.identNum);
        if (!within(in, 0, 1536))
            return failed(v, t(T::IdentNumRange));
    }
    if (ns > 0 && in > 0 && ns == in)
        return failed(v, t(T::NodeStateEqualsIdentNum));
    // Needs ns and in from above, and sets msd for the access-number test.
    if (!checkManufacturerData(p, ns, in, &msd, v))
        return v;
    // The access number is tested only when its field is both shown and checked; each of its
    // clashes needs both values above 0.
    if (p.accessNumberChecked && p.accessNumberShown) {
        const int an = wholeNumber(p.accessNumber);
        if (!within(an, 0, 1536))
            return failed(v, t(T::AccessNumberRange));
        if (an > 0 && in > 0 && an == in)
            return failed(v, t(T::AccessEqualsIdentNum));
        if (an > 0 && ns > 0 && an == ns)
            return failed(v, t(T::AccessEqualsNodeState));
        if (an > 0 && msd > 0 && an == msd)
            return failed(v, t(T::AccessEqualsMsd));
    }
    return v;
}

// Order of tests: the texts, the ranges of the typed numbers, the time point against the data
// position, then the register layout of the whole network.
RuleVerdict TMBusRules::Controllo_Dati_New_Var(const TVarPage& p, bool newvar) const
{
    RuleVerdict v;
    if (!checkTexts({{T::VariableDescription, &p.description}, {T::VifAsciiString, &p.vifAscii}},
                    v))
        return v;
    const int pd = wholeNumber(p.positionData);
    if (!within(pd, 1, 1536))
        return failed(v, t(T::PositionDataRange));
    // Storage number and tariff are read as 64-bit, so values above the 32-bit range reach the
    // bound test as numbers; decimal text must still fit in 63 bits.
    if (!within(wholeNumber64(p.storageNumber), 0, 0xFFFFFFFFll))
        return failed(v, t(T::StorageNumberRange));
    if (!within(wholeNumber64(p.tariff), 0, 0xFFFFF))
        return failed(v, t(T::TariffRange));
    if (p.variableLength && !within(wholeNumber(p.length), 0, 191))
        return failed(v, t(T::VariableLengthRange));
    int tp = 0;
    // tp stays 0 unless a time point is chosen and checked, and 0 disables both time-point tests.
    // The upper bound 59995 keeps the block's last register, tp + 5, at most 60000.
    if (p.timePointType && p.timePointChecked) {
        tp = wholeNumber(p.timePointYear);
        if (!within(tp, 1, 59995))
            return failed(v, t(T::TimePointYearRange));
    }
    // The variable's own data position may not fall inside its time-point block: with year
    // register 100 the block is 100 to 105, so position 105 is refused.
    if (tp > 0 && within(pd, tp, tp + kTimePointSpan))
        return failed(v, t(T::RegisterEqualsTimePoint));
    if (!within(wholeNumber(p.positionVar), 1, 512))
        return failed(v, t(T::PositionVariableRange));
    // No scale register is passed (0); the rest of the network decides whether the layout is free.
    const RegisterConflict c = Check_Registers(pd, 0, tp, newvar);
    if (c.conflict)
        refuse(v, c.message);
    return v;
}

// Walks the nodes, then their variables, in list order and returns at the first clash, so the
// order of the tests fixes which message is shown. The default result has conflict false.
RegisterConflict TMBusRules::Check_Registers(int Reg_Mod, int Reg_RE_Mod, int Reg_TP,
                                             bool NewVar) const
{
    RegisterConflict r;
    // The lambdas write the shared r and return a copy. varMessage builds its text from the three
    // consecutive table entries starting at first.
    auto nodeMessage = [&](const TNodo& n, MeterBusText open, MeterBusText close) {
        r.conflict = true;
        r.message = t(open) + n.Description + t(close);
        return r;
    };
    auto varMessage = [&](const TNodo& n, const TVariabile& var, MeterBusText first) {
        r.conflict = true;
        r.message = t(first) + n.Description + t(textAfter(first, 1)) + var.Description
                    + t(textAfter(first, 2));
        return r;
    };
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const TNodo& n = m_nodes[i];
        if (n.Enable != 1)
            continue;
        // RSSI counts as a register only for nodes with MBus_Type 0 and an RSSI above 0.
        const bool rssi = n.MBus_Type == 0 && n.RSSI > 0;
        if (n.Node_State == Reg_Mod)
            return nodeMessage(n, T::ConflictRegisterNodeState, T::ConflictRegisterNodeStateEnd);
        if (n.Ident_Num == Reg_Mod)
            return nodeMessage(n, T::ConflictRegisterIdentNum, T::ConflictRegisterIdentNumEnd);
        if (rssi && n.RSSI == Reg_Mod)
            return nodeMessage(n, T::ConflictRegisterRssi, T::ConflictRegisterRssiEnd);
        if (Reg_RE_Mod > 0) {
            if (n.Node_State == Reg_RE_Mod)
                return nodeMessage(n, T::ConflictRescaleNodeState, T::ConflictRescaleNodeStateEnd);
            if (n.Ident_Num == Reg_RE_Mod)
                return nodeMessage(n, T::ConflictRescaleIdentNum, T::ConflictRescaleIdentNumEnd);
            if (rssi && n.RSSI == Reg_RE_Mod)
                return nodeMessage(n, T::ConflictRescaleRssi, T::ConflictRescaleRssiEnd);
        }
        if (Reg_TP > 0) {
            const int last = Reg_TP + kTimePointSpan;
            if (within(n.Node_State, Reg_TP, last))
                return nodeMessage(n, T::ConflictTimePointNodeState,
                                   T::ConflictTimePointNodeStateEnd);
            if (within(n.Ident_Num, Reg_TP, last))
                return nodeMessage(n, T::ConflictTimePointIdentNum,
                                   T::ConflictTimePointIdentNumEnd);
            if (rssi && within(n.RSSI, Reg_TP, last))
                return nodeMessage(n, T::ConflictTimePointRssi, T::ConflictTimePointRssiEnd);
        }
        for (std::size_t j = 0; j < n.Var_List.size(); ++j) {
            const TVariabile& var = n.Var_List[j];
            if (!var.Enable)
                continue;
            // While modifying, the variable being edited would otherwise clash with its own old
            // registers.
            if (!NewVar && int(i) == m_node && int(j) == m_var)
                continue;
            const bool tp = var.TP_Mod_Regs;
            const int y = var.TP_Mod_Year;
            if (var.PositionData == Reg_Mod)
                return varMessage(n, var, T::ConflictRegisterVariable);
            if (tp && within(Reg_Mod, y, y + kTimePointSpan))
                return varMessage(n, var, T::ConflictRegisterVariableTimePoint);
            if (Reg_RE_Mod > 0 && var.PositionData == Reg_RE_Mod)
                return varMessage(n, var, T::ConflictRescaleVariable);
            if (Reg_RE_Mod > 0 && tp && within(Reg_RE_Mod, y, y + kTimePointSpan))
                return varMessage(n, var, T::ConflictRescaleVariableTimePoint);
            if (Reg_TP > 0 && within(var.PositionData, Reg_TP, Reg_TP + kTimePointSpan))
                return varMessage(n, var, T::ConflictTimePointVariable);
            // Two six-register blocks overlap when each starts no later than the other ends.
            // Blocks from 100 and 105 share register 105, while blocks from 100 and 106 do not.
            if (Reg_TP > 0 && tp && Reg_TP <= y + kTimePointSpan && y <= Reg_TP + kTimePointSpan)
                return varMessage(n, var, T::ConflictTimePointVariableTimePoint);
        }
    }
    return r;
}

}  // namespace zfw
