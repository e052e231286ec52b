/*
 * Keeps the M-Bus network editor's data and edits apart from its window: it converts stored nodes
 * and variables to page values held as typed text and back, runs the rule checks before an add or
 * modify, and carries out delete, copy, paste and file import. Nodi_List together with the
 * selection IND_NODO and IND_VAR is the shared state that every member reads. Pages reach the
 * window through nodePage and varPage and return through nodeButton and variableButton, which pass
 * rulesNodePage or rulesVarPage to TMBusRules and store nodeFromPage or varFromPage only when the
 * verdict is ok. Paste takes two calls: a request fills the dialog, and the matching apply call
 * builds the new entry from the dialog's answer.
 */
#include "editors/metering/core/MeterBusModel.h"

#include "common/IntText.h"
#include "common/TextUtil.h"
#include "editors/metering/core/MBusEditorLists.h"
#include "editors/metering/core/MBusNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace zfw {

namespace {

// Captions compared against the looked-up texts, so a button makes nodeButton or variableButton
// add only when its caption is exactly that text; any other caption means modify.
constexpr int kTextAddNode = 1723;
constexpr int kTextAddVariable = 1748;

// A number the rules do not examine, or one they have passed: the value when the text is a
// whole number that fits T, else 0, so that nothing but a defined value is ever stored.
template <typename T>
T stored(const QString& text)
{
    // Example: "300" as quint8 is above the maximum and becomes 0, "-5" as qint32 stays -5, and
    // text that does not parse becomes 0. The bounds are widened to qint64 so the comparison
    // cannot overflow for the 8, 16 and 32 bit types used here.
    const std::optional<qint64> v = parseWholeNumber64(text);
    if (!v || *v < qint64(std::numeric_limits<T>::min())
        || *v > qint64(std::numeric_limits<T>::max()))
        return T(0);
    return T(*v);
}

// Stores a checkbox as a 0 or 1 byte; the reverse direction in nodePageOf treats any nonzero byte
// as checked.
quint8 flag(bool on) { return on ? 1 : 0; }

QString number(qint64 v) { return QString::number(v); }

}  // namespace

std::array<QString, 5> timePointBoxes(const QString& year)
{
    const int y = wholeNumber(year);
    std::array<QString, 5> boxes;
    for (int i = 0; i < 5; ++i)
        boxes[std::size_t(i)] = y <= 0 ? QStringLiteral("0") : number(qint64(y) + i + 1);
    return boxes;
}

QString nodeItemText(const TNodo& node)
{
    // A wireless node (MBus_Type 0) is named by its address text; any other type by its primary or
    // secondary ID, picked by Node_ID_Type in the same way as the page.
    if (node.MBus_Type == 0)
        return QStringLiteral("wM-Bus Node - Address ") + node.wMBus_Add + QStringLiteral(" - ")
               + node.Description;
    return QStringLiteral("ID ") + number(node.Node_ID_Type == 0 ? node.Node_Pri : node.Node_Sec)
           + QStringLiteral(" - ") + node.Description;
}

QString variableItemText(const TVariabile& var)
{
    return QStringLiteral("VAR - ") + var.Description;
}

TNodePageValues nodePageOf(const TNodo& n)
{
    TNodePageValues p;
    p.Enable = n.Enable != 0;
    p.Description = n.Description;
    // Two-item lists are normalised: MBus_Type maps every value but 0 to 1, and Swap_Ident and
    // Var_List_Type map every value but 1 to 0, so the page never receives an index outside its
    // list.
    p.MBus_Type = n.MBus_Type == 0 ? 0 : 1;
    p.secondaryChosen = n.Node_ID_Type != 0;
    p.Node_Pri = number(n.Node_Pri);
    p.Node_Sec = number(n.Node_Sec);
    p.Enable_NS = n.Enable_NS != 0;
    p.Node_State = number(n.Node_State);
    p.Enable_IN = n.Enable_IN != 0;
    p.Ident_Num = number(n.Ident_Num);
    p.BCDtoINT_IN = n.BCDtoINT_IN != 0;
    p.Swap_Ident = n.Swap_Ident == 1 ? 1 : 0;
    p.Send_SNK = n.Send_SNK != 0;
    p.Reset_App = n.Reset_App != 0;
    p.Var_List_Type = n.Var_List_Type == 1 ? 1 : 0;
    // Cut_After is a list index from 0 to 249, so a stored value of 250 or more shows as the last
    // item.
    p.Cut_After = n.Cut_After < 250 ? n.Cut_After : 249;
    p.Enable_MS = n.Enable_MS != 0;
    p.Manufacturer_Spec = number(n.Manufacturer_Spec);
    p.MSD_Length = number(n.MSD_Length);
    p.MSD_Offset = number(n.MSD_Offset);
    p.Enable_AN = n.Enable_AN != 0;
    p.Access_Number = number(n.Access_Number);
    p.wMBus_ManID = n.wMBus_ManID;
    p.wMBus_Add = n.wMBus_Add;
    p.wMBus_Ver = n.wMBus_Ver;
    p.wMBus_DevType = n.wMBus_DevType;
    p.wMBus_En_Key = n.wMBus_En_Key != 0;
    p.wMBus_Key = n.wMBus_Key;
    // The wireless panel shows the same node fields as the wired rows.
    p.wEnable_NS = p.Enable_NS;
    p.wNode_State = p.Node_State;
    p.wEnable_IN = p.Enable_IN;
    p.wIdent_Num = p.Ident_Num;
    // RSSI has no wired row, so only the wireless panel carries it.
    p.wEnable_RSSI = n.Enable_RSSI != 0;
    p.wRSSI = number(n.RSSI);
    p.wEnable_AN = p.Enable_AN;
    p.wAccess_Number = p.Access_Number;
    p.wBCDtoINT_IN = p.BCDtoINT_IN;
    p.wSwap_Ident = p.Swap_Ident;
    p.wVar_List_Type = p.Var_List_Type;
    return p;
}

TVarPageValues varPageOf(const TVariabile& v)
{
    // A stored choice is kept only when it is a valid position in its text list; a negative or too
    // large value shows the first item instead.
    auto index = [](qint64 i, qsizetype count) { return i >= 0 && i < count ? int(i) : 0; };
    TVarPageValues p;
    p.Enable = v.Enable;
    p.Description = v.Description;
    p.Type_Of_Data = index(v.Type_Of_Data, typeOfDataTexts().size());
    p.Function_Field = index(v.Function_Field, functionFieldTexts().size());
    p.Dimension = index(v.Dimension, dimensionTexts().size());
    p.Unita = index(v.Unita, unitTexts().size());
    p.PositionData = number(v.PositionData);
    p.Storage_Number = number(v.Storage_Number);
    p.Tariff = number(v.Tariff);
    // 255 means nothing chosen; the list shows its first item then.
    p.VIFE = index(v.VIFE, vifeTexts().size());
    p.BCDtoINT = v.BCDtoINT;
    p.VIF_ASCII = v.VIF_ASCII;
    p.Length = number(v.Length);
    p.Conv_Float = v.Conv_Float;
    p.Force_Int32 = v.Force_Int32;
    p.TP_Mod_Regs = v.TP_Mod_Regs;
    p.TP_Mod_Year = number(v.TP_Mod_Year);
    p.Position = number(v.Position);
    p.Post_Operation = index(v.Post_Operation, postOperationTexts().size());
    return p;
}

TNodo nodeFromPage(const TNodePageValues& p, const TNodo& base)
{
    // Copying base first keeps every field the page does not set, including the node's Var_List.
    // The wired rows are written first; on a wireless page the w-prefixed panel values then
    // overwrite the same node fields, so hidden wired rows never win on a wireless node.
    TNodo n = base;
    n.Enable = flag(p.Enable);
    n.Description = p.Description;
    n.Node_Pri = stored<qint32>(p.Node_Pri);
    n.Node_Sec = stored<qint32>(p.Node_Sec);
    n.Send_SNK = flag(p.Send_SNK);
    n.Reset_App = flag(p.Reset_App);
    n.Enable_NS = flag(p.Enable_NS);
    n.Node_State = stored<qint32>(p.Node_State);
    n.Enable_IN = flag(p.Enable_IN);
    n.Ident_Num = stored<qint32>(p.Ident_Num);
    n.BCDtoINT_IN = flag(p.BCDtoINT_IN);
    n.Swap_Ident = p.Swap_Ident;
    n.Node_ID_Type = p.secondaryChosen ? 1 : 0;
    n.Var_List_Type = quint8(p.Var_List_Type);
    n.Cut_After = quint8(p.Cut_After);
    n.Enable_MS = flag(p.Enable_MS);
    n.Manufacturer_Spec = stored<qint32>(p.Manufacturer_Spec);
    n.MSD_Length = stored<quint8>(p.MSD_Length);
    n.MSD_Offset = stored<quint8>(p.MSD_Offset);
    n.Enable_AN = flag(p.Enable_AN);
    n.Access_Number = stored<qint32>(p.Access_Number);
    n.MBus_Type = p.wireless() ? 0 : 1;
    n.wMBus_ManID = p.wMBus_ManID;
    n.wMBus_Add = p.wMBus_Add;
    n.wMBus_Ver = p.wMBus_Ver;
    n.wMBus_DevType = p.wMBus_DevType;
    n.wMBus_En_Key = flag(p.wMBus_En_Key);
    n.wMBus_Key = p.wMBus_Key;
    if (p.wireless()) {
        n.Enable_NS = flag(p.wEnable_NS);
        n.Node_State = stored<qint32>(p.wNode_State);
        n.Enable_IN = flag(p.wEnable_IN);
        n.Ident_Num = stored<qint32>(p.wIdent_Num);
        n.Enable_RSSI = flag(p.wEnable_RSSI);
        // RSSI is written only for a wireless page; a wired node keeps the value from base.
        n.RSSI = stored<qint32>(p.wRSSI);
        n.BCDtoINT_IN = flag(p.wBCDtoINT_IN);
        n.Swap_Ident = p.wSwap_Ident;
        n.Var_List_Type = quint8(p.wVar_List_Type);
        n.Enable_AN = flag(p.wEnable_AN);
        n.Access_Number = stored<qint32>(p.wAccess_Number);
    }
    return n;
}

TVariabile varFromPage(const TVarPageValues& p)
{
    // Built from a default TVariabile with no base, so a modify replaces the stored variable with
    // exactly what the page holds.
    TVariabile v;
    v.Enable = p.Enable;
    v.Description = p.Description;
    v.Type_Of_Data = p.Type_Of_Data;
    v.Function_Field = p.Function_Field;
    v.Dimension = p.Dimension;
    v.Unita = p.Unita;
    v.PositionData = stored<qint32>(p.PositionData);
    v.Storage_Number = stored<quint32>(p.Storage_Number);
    v.Tariff = stored<qint32>(p.Tariff);
    // A negative index (nothing chosen) is stored as kVifeNothingChosen; varPageOf shows the first
    // item for any value that is not a valid list position.
    v.VIFE = p.VIFE < 0 ? quint8(kVifeNothingChosen) : quint8(p.VIFE);
    v.BCDtoINT = p.BCDtoINT;
    v.VIF_ASCII = p.VIF_ASCII;
    v.Length = stored<qint32>(p.Length);
    v.Conv_Float = p.Conv_Float;
    v.Force_Int32 = p.Force_Int32;
    v.TP_Mod_Regs = p.TP_Mod_Regs;
    v.TP_Mod_Year = stored<qint32>(p.TP_Mod_Year);
    // Position is 16 bits wide, so a typed value above its range is stored as 0.
    v.Position = stored<quint16>(p.Position);
    v.Post_Operation = quint8(p.Post_Operation);
    return v;
}

TNodePage rulesNodePage(const TNodePageValues& p)
{
    // The rules receive the text as typed, not stored numbers, so they judge the raw input that
    // stored() would otherwise turn into 0.
    TNodePage r;
    r.wireless = p.wireless();
    r.description = p.Description;
    r.manufacturerId = p.wMBus_ManID;
    r.address = p.wMBus_Add;
    r.version = p.wMBus_Ver;
    r.deviceType = p.wMBus_DevType;
    r.keyEnable = p.wMBus_En_Key;
    r.key = p.wMBus_Key;
    r.wNodeState = p.wNode_State;
    r.wIdentNum = p.wIdent_Num;
    r.wRssi = p.wRSSI;
    r.wAccessNumber = p.wAccess_Number;
    r.secondaryAddressing = p.secondaryChosen;
    r.primaryId = p.Node_Pri;
    r.secondaryId = p.Node_Sec;
    r.nodeStateChecked = p.Enable_NS;
    r.nodeState = p.Node_State;
    r.identNumChecked = p.Enable_IN;
    r.identNum = p.Ident_Num;
    // The node page's own access-number row is shown for wired nodes only.
    r.accessNumberShown = !p.wireless();
    r.accessNumberChecked = p.Enable_AN;
    r.accessNumber = p.Access_Number;
    r.msdShown = true;
    r.msdChecked = p.Enable_MS;
    r.msdRegister = p.Manufacturer_Spec;
    r.msdLength = p.MSD_Length;
    r.msdOffset = p.MSD_Offset;
    return r;
}

TVarPage rulesVarPage(const TVarPageValues& p)
{
    TVarPage r;
    r.description = p.Description;
    r.vifAscii = p.VIF_ASCII;
    r.positionData = p.PositionData;
    r.storageNumber = p.Storage_Number;
    r.tariff = p.Tariff;
    // Both flags come from comparing list indices with constants, so they depend on the order of
    // the texts in those lists.
    r.variableLength = p.Dimension == kDimensionVariableLength;
    r.length = p.Length;
    r.timePointType = p.Type_Of_Data == kTypeOfDataTimePoint;
    r.timePointChecked = p.TP_Mod_Regs;
    r.timePointYear = p.TP_Mod_Year;
    r.positionVar = p.Position;
    return r;
}

TMeterBusModel::TMeterBusModel(TextLookup text) : m_text(std::move(text)) {}

MBusNetworkLoad TMeterBusModel::open(const QString& path)
{
    // Nodi_List takes the loaded nodes even when the load reports an error, and Is_Change is
    // cleared because the memory now matches the file.
    MBusNetworkLoad load = loadMBusNetwork(path);
    Nodi_List = load.nodes;
    IND_NODO = -1;
    IND_VAR = -1;
    Is_Change = false;
    return load;
}

FileResult TMeterBusModel::save(const QString& path) const
{
    return saveMBusNetwork(path, Nodi_List);
}

void TMeterBusModel::select(int node, int var)
{
    // An invalid node clears both indices. A valid node with an out-of-range variable index
    // selects the node alone; for example, select(2, 7) on a node with three variables gives
    // IND_NODO 2 and IND_VAR -1.
    if (!validNode(node)) {
        IND_NODO = -1;
        IND_VAR = -1;
        return;
    }
    IND_NODO = node;
    const auto& vars = Nodi_List[std::size_t(node)].Var_List;
    IND_VAR = var >= 0 && std::size_t(var) < vars.size() ? var : -1;
}

std::optional<TNodePageValues> TMeterBusModel::nodePage() const
{
    if (!validNode(IND_NODO))
        return std::nullopt;
    return nodePageOf(Nodi_List[std::size_t(IND_NODO)]);
}

std::optional<TVarPageValues> TMeterBusModel::varPage() const
{
    if (!validNode(IND_NODO))
        return std::nullopt;
    // With a node selected but no variable, the page gets the defaults of TVarPageValues.
    if (IND_VAR < 0)
        return TVarPageValues{};  // ready for a new variable of the node
    return varPageOf(Nodi_List[std::size_t(IND_NODO)].Var_List[std::size_t(IND_VAR)]);
}

int TMeterBusModel::selectedListType() const
{
    // Every stored value other than 1 reports layout 0.
    return validNode(IND_NODO) && Nodi_List[std::size_t(IND_NODO)].Var_List_Type == 1 ? 1 : 0;
}

TEditOutcome TMeterBusModel::nodeButton(const QString& caption, const TNodePageValues& page)
{
    TEditOutcome out;
    // Every press counts as a change, valid or not.
    Is_Change = true;
    // Adding needs no selection. rules() is built with the current IND_NODO and IND_VAR, so the
    // same check sees which node, if any, is being modified.
    if (caption == text(kTextAddNode)) {
        const RuleVerdict v = rules().Controllo_Dati_New_Nodo(rulesNodePage(page));
        out.errors = v.messages;
        if (v.ok) {
            Nodi_List.push_back(nodeFromPage(page));
            out.done = true;
        }
        return out;
    }
    // Modify with no valid node returns with no errors and done false, but Is_Change has already
    // been set.
    if (!validNode(IND_NODO))
        return out;
    const RuleVerdict v = rules().Controllo_Dati_New_Nodo(rulesNodePage(page));
    out.errors = v.messages;
    if (v.ok) {
        TNodo& node = Nodi_List[std::size_t(IND_NODO)];
        // Passing the node itself as base keeps its variables and the fields the page has no box
        // for.
        node = nodeFromPage(page, node);
        out.done = true;
    }
    return out;
}

TEditOutcome TMeterBusModel::variableButton(const QString& caption, const TVarPageValues& page)
{
    TEditOutcome out;
    Is_Change = true;
    const bool add = caption == text(kTextAddVariable);
    // Adding needs a node; modifying needs a selected variable.
    if (add ? !validNode(IND_NODO) : !variableSelected())
        return out;
    // The add flag tells the rules whether the page describes a new variable or replaces the
    // selected one.
    const RuleVerdict v = rules().Controllo_Dati_New_Var(rulesVarPage(page), add);
    out.errors = v.messages;
    if (!v.ok)
        return out;
    auto& vars = Nodi_List[std::size_t(IND_NODO)].Var_List;
    if (add)
        vars.push_back(varFromPage(page));
    else
        vars[std::size_t(IND_VAR)] = varFromPage(page);
    out.done = true;
    return out;
}

MeterBusText TMeterBusModel::deleteQuestion() const
{
    if (!validNode(IND_NODO))
        return MeterBusText::DeleteAllNodesQuestion;
    return IND_VAR < 0 ? MeterBusText::DeleteNodeQuestion : MeterBusText::DeleteVariableQuestion;
}

void TMeterBusModel::deleteSelected()
{
    // The branches follow deleteQuestion case by case, so a Yes deletes exactly what the question
    // named. The selection is cleared afterwards because the old indices may now point at other
    // entries or past the end.
    if (!validNode(IND_NODO))
        Nodi_List.clear();
    else if (IND_VAR < 0)
        Nodi_List.erase(Nodi_List.begin() + IND_NODO);
    else {
        auto& vars = Nodi_List[std::size_t(IND_NODO)].Var_List;
        vars.erase(vars.begin() + IND_VAR);
    }
    IND_NODO = -1;
    IND_VAR = -1;
    Is_Change = true;
}

TEditOutcome TMeterBusModel::copyVariable()
{
    TEditOutcome out;
    // A missing node and a missing variable are reported with different texts.
    if (!validNode(IND_NODO)) {
        out.errors.append(text(1898));
        return out;
    }
    const auto& vars = Nodi_List[std::size_t(IND_NODO)].Var_List;
    if (IND_VAR < 0 || std::size_t(IND_VAR) >= vars.size()) {
        out.errors.append(text(1897));
        return out;
    }
    Copy_Var = vars[std::size_t(IND_VAR)];
    out.done = true;
    return out;
}

TEditOutcome TMeterBusModel::copyNode()
{
    TEditOutcome out;
    // An index past the end and no selection are checked separately, each with its own text.
    if (IND_NODO >= int(Nodi_List.size())) {
        out.errors.append(text(1900));
        return out;
    }
    if (IND_NODO < 0) {
        out.errors.append(text(1899));
        return out;
    }
    // The buffer holds its own copy, so later edits to the original leave what will be pasted
    // unchanged.
    TNodo copy = Nodi_List[std::size_t(IND_NODO)];
    // A pasted node starts with its registers switched off: they would collide with the
    // original's until the user gives them new numbers.
    copy.Enable_NS = 0;
    copy.Enable_IN = 0;
    copy.Enable_MS = 0;
    copy.Enable_AN = 0;
    copy.Enable_RSSI = 0;
    Copy_Node = std::move(copy);
    out.done = true;
    return out;
}

std::vector<TPasteRow> TMeterBusModel::pasteRows(const std::vector<TVariabile>& vars) const
{
    std::vector<TPasteRow> rows;
    for (const TVariabile& v : vars) {
        // Each variable gives three rows in a fixed order: register, rescale and time point. The
        // apply calls read Index positions 0 and 2 of each trio, and the rescale row's nullopt
        // leaves its cell as it was.
        rows.push_back({MeterBusText::ModbusRegisterKind, number(v.PositionData), v.Description});
        rows.push_back({MeterBusText::ModbusRescaleKind, std::nullopt, v.Description});
        rows.push_back({MeterBusText::TimePointRegisterKind, number(v.TP_Mod_Year), v.Description});
    }
    // A node without variables still gives the dialog one blank row.
    if (rows.empty())
        rows.push_back({std::nullopt, QString(), QString()});
    return rows;
}

std::optional<TPasteRequest> TMeterBusModel::pasteVariableRequest(QString* error) const
{
    if (!Copy_Var) {
        *error = text(1901);
        return std::nullopt;
    }
    if (!validNode(IND_NODO)) {
        *error = text(1905);
        return std::nullopt;
    }
    TPasteRequest r;
    // Form_Type 2 opens the dialog in its variable layout.
    r.Form_Type = 2;
    r.rows = pasteRows({*Copy_Var});
    return r;
}

std::optional<TPasteRequest> TMeterBusModel::pasteNodeRequest(QString* error) const
{
    if (!Copy_Node) {
        // With nothing copied the error is cleared and no request is made, so the window has no
        // text to show.
        error->clear();
        return std::nullopt;
    }
    const TNodo& c = *Copy_Node;
    TPasteRequest r;
    r.Node_State = number(c.Node_State);
    r.Ident_Num = number(c.Ident_Num);
    // The node's type decides the dialog layout and which address fields are offered: IDs for
    // wired nodes (1), the wireless address and RSSI for wireless ones (3).
    if (c.MBus_Type != 0) {
        r.Form_Type = 1;
        r.secondaryChosen = c.Node_ID_Type != 0;
        r.Node_Pri = number(c.Node_Pri);
        r.Node_Sec = number(c.Node_Sec);
    } else {
        r.Form_Type = 3;
        r.wMBus_Add = c.wMBus_Add;
        r.RSSI = number(c.RSSI);
    }
    r.rows = pasteRows(c.Var_List);
    return r;
}

void TMeterBusModel::applyPasteVariable(const TPasteAnswer& a)
{
    // The single trio needs at least three answered indices; otherwise nothing is pasted and
    // Is_Change stays as it was.
    if (!Copy_Var || !validNode(IND_NODO) || a.index.size() < 3)
        return;
    TVariabile v = *Copy_Var;
    // Only the register numbers come from the answer; every other field is the copied variable.
    v.PositionData = stored<qint32>(a.index[0]);
    v.TP_Mod_Year = stored<qint32>(a.index[2]);
    Nodi_List[std::size_t(IND_NODO)].Var_List.push_back(std::move(v));
    Is_Change = true;
}

void TMeterBusModel::applyPasteNode(const TPasteAnswer& a)
{
    if (!Copy_Node)
        return;
    const TNodo& c = *Copy_Node;
    const bool wired = c.MBus_Type != 0;
    // The node is built field by field from a default TNodo. Enable_NS, Enable_IN, Enable_MS,
    // Enable_AN and Enable_RSSI are not taken from the copy and keep TNodo's defaults.
    TNodo n;
    n.Enable = c.Enable;
    n.Description = c.Description;
    n.Send_SNK = c.Send_SNK;
    n.Reset_App = c.Reset_App;
    n.BCDtoINT_IN = c.BCDtoINT_IN;
    n.Swap_Ident = c.Swap_Ident;
    n.Var_List_Type = c.Var_List_Type;
    n.Cut_After = c.Cut_After;
    n.Manufacturer_Spec = c.Manufacturer_Spec;
    n.MSD_Length = c.MSD_Length;
    n.MSD_Offset = c.MSD_Offset;
    n.Access_Number = c.Access_Number;
    n.MBus_Type = c.MBus_Type;
    n.wMBus_ManID = c.wMBus_ManID;
    n.wMBus_Ver = c.wMBus_Ver;
    n.wMBus_DevType = c.wMBus_DevType;
    n.wMBus_En_Key = c.wMBus_En_Key;
    n.wMBus_Key = c.wMBus_Key;
    // A wired node takes its IDs from the answer and keeps the copied wireless address; a wireless
    // node does the opposite.
    n.Node_Pri = wired ? stored<qint32>(a.Node_Pri) : c.Node_Pri;
    n.Node_Sec = wired ? stored<qint32>(a.Node_Sec) : c.Node_Sec;
    n.wMBus_Add = wired ? c.wMBus_Add : a.wMBus_Add;
    n.Node_State = stored<qint32>(a.Node_State);
    n.Ident_Num = stored<qint32>(a.Ident_Num);
    n.RSSI = stored<qint32>(a.RSSI);
    // Node_ID_Type comes from the answer for both node types.
    n.Node_ID_Type = a.secondaryChosen ? 1 : 0;
    for (std::size_t g = 0; g < c.Var_List.size(); ++g) {
        TVariabile v = c.Var_List[g];
        // Example: variable g = 1 reads index[3] and index[5]. If the answer holds fewer rows,
        // that variable keeps its copied register numbers.
        if (3 * g + 2 < a.index.size()) {
            v.PositionData = stored<qint32>(a.index[3 * g]);
            v.TP_Mod_Year = stored<qint32>(a.index[3 * g + 2]);
        }
        n.Var_List.push_back(std::move(v));
    }
    Nodi_List.push_back(std::move(n));
    Is_Change = true;
}

ImportResult importNetworkFile(const QString& picked, const QString& projectFile)
{
    ImportResult r;
    const QFileInfo from(picked);
    const QFileInfo to(projectFile);
    // Comparing canonical paths catches the same file reached through a different relative path or
    // a link.
    if (to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath()) {
        r.sameFile = true;
        return r;
    }
    QFile in(picked);
    if (!in.open(QIODevice::ReadOnly)) {
        r.ok = false;
        r.message = QStringLiteral("Cannot read %1: %2").arg(displayPath(picked), in.errorString());
        return r;
    }
    const QByteArray bytes = in.readAll();
    // readAll can end early on a read error, so the device state is checked before any bytes are
    // written.
    if (in.error() != QFileDevice::NoError) {
        r.ok = false;
        r.message = QStringLiteral("Cannot read %1: %2").arg(displayPath(picked), in.errorString());
        return r;
    }
    // The save file writes beside the target and renames over it only when all went well.
    QSaveFile out(projectFile);
    // A short write counts as a failure. An uncommitted QSaveFile discards its temporary file, so
    // the project's file is left untouched.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        r.ok = false;
        r.message =
            QStringLiteral("Cannot write %1: %2").arg(displayPath(projectFile), out.errorString());
        return r;
    }
    // ok starts true, so reaching here reports success with no message.
    return r;
}

}  // namespace zfw
