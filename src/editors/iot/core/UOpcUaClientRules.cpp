/*
 * Converts variable records to and from the 17 text cells of a grid row. It checks every server's
 * enabled variables and returns the first rule broken, as a language text number with its 1-based
 * server and variable. It also lays a server's variables out back to back after the end of the
 * previous server's lists. It fills a check message's "%d" marks, and it checks and lays out the
 * server dialog by authentication choice. Rows end at the first empty Display Name, both when read
 * and when checked.
 */
#include "editors/iot/core/UOpcUaClientRules.h"

#include "common/TextUtil.h"

#include <algorithm>

namespace zfw {

namespace {

// Booleans are written as "Y" or "N"; reading back compares with "Y" exactly, so any other text
// means false.
QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

// Callers pass -1, so text that is not a number fails every "must be 0 or more" test below.
int intOr(const QString& text, int def) { return strToIntDef(text, def); }

bool isEmptyTrimmed(const QString& text) { return trimBlanks(text).isEmpty(); }

bool isStringType(const TOPC_UA_Variable& v)
{
    const QString t = v.VarType();
    return t == u"String" || t == u"ByteString";
}

// The first broken rule wins. Start and Len are checked only for String or ByteString variables
// and for arrays, and an array of a string type is refused. VarArray counts as an array only when
// it reads "ARRAY" in any case; any other text is a plain variable.
std::optional<int> checkRead(const TOPC_UA_Variable& v)
{
    if (isEmptyTrimmed(v.VarArray))
        return 5519;
    const bool array = asciiUpper(trimBlanks(v.VarArray)) == u"ARRAY";
    if (!array && isStringType(v)) {
        if (intOr(v.Start, -1) < 0)
            return 5520;
        if (intOr(v.Len, -1) < 0)
            return 5521;
    }
    if (array) {
        if (isStringType(v))
            return 5522;
        if (intOr(v.Start, -1) < 0)
            return 5523;
        if (intOr(v.Len, -1) < 0)
            return 5524;
    }
    if (isEmptyTrimmed(v.Time))
        return 5497;
    if (intOr(v.Time, -1) < 1)
        return 5498;
    if (isEmptyTrimmed(v.Position))
        return 5499;
    const int p = intOr(v.Position, -1);
    if (p < 0 || p > kOpcUaMaxPosition)
        return 5500;
    if (isEmptyTrimmed(v.StartBit))
        return 5533;
    const int b = intOr(v.StartBit, -1);
    if (b < 0 || b > 7)
        return 5534;
    return std::nullopt;
}

std::optional<int> checkWrite(const TOPC_UA_Variable& v)
{
    // Time is checked only when OnTimer is exactly "Y". Write variables have no VarArray, Start or
    // Len rules.
    if (v.OnTimer == u"Y") {
        if (isEmptyTrimmed(v.Time))
            return 5501;
        if (intOr(v.Time, -1) < 1)
            return 5502;
    }
    if (isEmptyTrimmed(v.Position))
        return 5503;
    const int p = intOr(v.Position, -1);
    if (p < 0 || p > kOpcUaMaxPosition)
        return 5504;
    if (isEmptyTrimmed(v.StartBit))
        return 5535;
    const int b = intOr(v.StartBit, -1);
    if (b < 0 || b > 7)
        return 5536;
    return std::nullopt;
}

// The end is the highest Position plus the GetLenVarType of its type, so a variable at 10 whose
// type gives 4 ends at 14. An unreadable position counts as 0, and an empty list ends at 0.
int listEnd(const OpcUaVariableList& list)
{
    int end = 0;
    for (const auto& v : list)
        end = std::max(end, intOr(v->Position, 0) + GetLenVarType(v->VarType()));
    return end;
}

// Overwrites every position, disabled variables included, packing the variables in list order from
// sp.
void layOut(OpcUaVariableList& list, int sp)
{
    for (auto& v : list) {
        v->Position = QString::number(sp);
        sp += GetLenVarType(v->VarType());
    }
}

}  // namespace

// Cell 0 stays empty for the grid's number column. The rest follow varTable's column order.
QStringList opcUaVariableRow(const TOPC_UA_Variable& v, bool write)
{
    QStringList r;
    r.reserve(kOpcUaVarColumns);
    r << QString() << yn(v.Enable) << v.DispalyName << v.NodeType() << v.NodeID() << v.VarType()
      << QString::number(v.nameSpaceIndex);
    if (write)
        r << v.OnChange << v.OnCMD << v.OnTimer;
    else
        r << v.VarArray << v.Start << v.Len;
    r << v.Time << v.Position << v.StartBit << yn(v.Swap) << yn(v.Swap_Word) << yn(v.Swap_All)
      << v.Mnemonic;
    return r;
}

// A row shorter than 17 cells reads its missing cells as empty. Read rows set OnChange, OnCMD and
// OnTimer to "N"; write rows leave VarArray, Start and Len as the new record holds them.
OpcUaVariableList opcUaVariablesFromRows(const std::vector<QStringList>& rows, bool write)
{
    OpcUaVariableList out;
    for (const QStringList& row : rows) {
        auto cell = [&row](int c) { return c < row.size() ? row[c] : QString(); };
        if (cell(kOpcUaColDisplayName).isEmpty())
            break;
        auto v = std::make_unique<TOPC_UA_Variable>();
        v->Enable = cell(1) == u"Y";
        v->DispalyName = cell(2);
        v->setNodeType(cell(3));
        v->setNodeID(cell(4));
        v->setVarType(cell(5));
        v->nameSpaceIndex = quint16(intOr(cell(6), 0));
        if (write) {
            v->OnChange = cell(7);
            v->OnCMD = cell(8);
            v->OnTimer = cell(9);
        } else {
            v->OnChange = v->OnCMD = v->OnTimer = QStringLiteral("N");
            v->VarArray = cell(7);
            v->Start = cell(8);
            v->Len = cell(9);
        }
        v->Time = cell(10);
        v->Position = cell(11);
        v->StartBit = cell(12);
        v->Swap = cell(13) == u"Y";
        v->Swap_Word = cell(14) == u"Y";
        v->Swap_All = cell(15) == u"Y";
        v->Mnemonic = cell(16);
        out.push_back(std::move(v));
    }
    return out;
}

// index is 0-based. Server 0, or an index out of range, starts both lists at 0; any other server
// starts right after the previous server's lists alone.
void Start_Position(const OpcUaServerList& servers, int index, int& SP_Read, int& SP_Write)
{
    SP_Read = SP_Write = 0;
    if (index <= 0 || index > int(servers.size()))
        return;
    const TOPC_UA_Server& prev = *servers[size_t(index - 1)];
    SP_Read = listEnd(prev.Var_List_R);
    SP_Write = listEnd(prev.Var_List_W);
}

// If the previous server's read list ends at 20, this server's read variables are laid out from 20
// onward.
void opcUaAutoPositions(OpcUaServerList& servers, int index)
{
    if (index < 0 || index >= int(servers.size()))
        return;
    int spRead = 0, spWrite = 0;
    Start_Position(servers, index, spRead, spWrite);
    layOut(servers[size_t(index)]->Var_List_R, spRead);
    layOut(servers[size_t(index)]->Var_List_W, spWrite);
}

// Servers are taken in order, with the read list before the write list within each; disabled
// variables are passed over.
std::optional<OpcUaCheckFault> opcUaCheckServers(const OpcUaServerList& servers)
{
    for (size_t s = 0; s < servers.size(); ++s) {
        const TOPC_UA_Server& server = *servers[s];
        for (size_t i = 0; i < server.Var_List_R.size(); ++i) {
            const auto& v = *server.Var_List_R[i];
            if (!v.Enable)
                continue;
            if (auto t = checkRead(v))
                return OpcUaCheckFault{*t, int(s) + 1, int(i) + 1};
        }
        for (size_t i = 0; i < server.Var_List_W.size(); ++i) {
            const auto& v = *server.Var_List_W[i];
            if (!v.Enable)
                continue;
            if (auto t = checkWrite(v))
                return OpcUaCheckFault{*t, int(s) + 1, int(i) + 1};
        }
    }
    return std::nullopt;
}

// Fills up to three "%d" marks in order. With "Server %d, variable %d", server 2 and variable 5,
// it gives "Server 2, variable 5"; any "%d" past the third stays as it is.
QString opcUaCheckMessage(const QString& text, const OpcUaCheckFault& fault)
{
    const int values[] = {fault.server, fault.variable, kOpcUaMaxPosition};
    QString out;
    qsizetype from = 0;
    for (int value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        out += text.mid(from, at - from) + QString::number(value);
        from = at + 2;
    }
    out += text.mid(from);
    return out;
}

// Only the three authentication choices 0 to 2 have a layout; any other index gives nullopt.
std::optional<OpcUaDialogLayout> opcUaDialogLayout(int authIndex)
{
    switch (authIndex) {
    case 0: return OpcUaDialogLayout{false, false, 171, 168, 203, 200, 235, 232};
    case 1: return OpcUaDialogLayout{true, false, 235, 232, 267, 264, 299, 296};
    case 2: return OpcUaDialogLayout{false, true, 371, 368, 403, 400, 435, 432};
    default: return std::nullopt;
    }
}

// Returns 0 when the values pass, or else the first broken rule's text. Credentials are checked
// only for the authentication kind chosen.
int opcUaCheckServerDialog(const OpcUaServerDialogValues& v)
{
    if (isEmptyTrimmed(v.address))
        return 5628;
    // A drop-down left on no item has no text for the server record: it used to be stored as
    // the last kind of its list, one the user never chose, which this dialog then refused on
    // Modify when that kind's fields were empty.
    if (v.authIndex < 0)
        return 5633;
    if (v.authIndex == 1) {
        if (isEmptyTrimmed(v.user))
            return 5629;
        if (isEmptyTrimmed(v.password))
            return 5630;
    }
    if (v.authIndex == 2) {
        if (isEmptyTrimmed(v.certificate))
            return 5631;
        if (isEmptyTrimmed(v.privateKey))
            return 5632;
    }
    if (v.secTypeIndex < 0)
        return 5634;
    if (v.policyIndex < 0)
        return 5635;
    return 0;
}

}  // namespace zfw
