/*
 * Asks for the addresses and register indexes to give a node or variable being pasted into an
 * M-Bus network. A caller loads a TPasteRequest with fill, which records Form_Type and the
 * request's texts. FormShow reads Form_Type to lay out the upper panel, so it must run after fill
 * for the layout to match: 1 shows primary and secondary addresses, 2 shows no address rows, and
 * any other value shows the wireless address and RSSI. layoutBelowTop then fits the register grid
 * between that panel and the buttons. OK passes values through checkNewIDNode and closes with mrOk
 * only when it passes, after which answer collects everything typed.
 */
#include "editors/metering/UNewIDNode.h"

#include "common/UComon.h"
#include "grid/ColumnGrid.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zfw {

namespace {

// Pixel layout of the dialog: rows sit 24 apart from y 8, labels span x 8 to 308, and fields start
// at x 320.
constexpr int kClientWidth = 432;
constexpr int kClientHeight = 536;
constexpr int kRowStep = 24;
constexpr int kTopFirstRow = 8;
constexpr int kLabelWidth = 300;
constexpr int kFieldLeft = 320;
constexpr int kFieldWidth = 100;
constexpr int kButtonHeight = 36;
constexpr TColor kIndexColour = 0xC0FFC0;  // light green: the column the user types in

// Every field starts with the text "1" until fill overwrites it; y is only a start, since FormShow
// moves each field to its row.
QLineEdit* field(QWidget* parent, const char* name, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(kFieldLeft, y, kFieldWidth, 21);
    e->setText(QStringLiteral("1"));
    return e;
}

QLabel* caption(QWidget* parent, const char* name, int y)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(8, y, kLabelWidth, 21);
    return l;
}

}  // namespace

// m_dialogs may be null, in which case dialogs() falls back to the program-wide service.
TFNewIDNode::TFNewIDNode(QWidget* parent, IUserDialogs* dialogs)
    : TCentredModalForm(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("TFNewIDNode"));
    const TitlePanel title = makeTitlePanel(this, kClientWidth);
    // The title panel is the parent of the code label that makeTitlePanel returns.
    P_Title = title.code->parentWidget();
    L_SW_Code = title.code;
    L_SW_Desc = title.description;
    L_SW_Code->setText(programState().SW_Code);
    L_SW_Code->adjustSize();

    P_Top = new QWidget(this);
    P_Top->setObjectName(QStringLiteral("P_Top"));
    P_Top->setGeometry(0, kTitlePanelHeight, kClientWidth, 161);
    RB_ID_Primary = new QRadioButton(P_Top);
    RB_ID_Primary->setObjectName(QStringLiteral("RB_ID_Primary"));
    RB_ID_Primary->setChecked(true);
    E_New_Node_ID_Pri = field(P_Top, "E_New_Node_ID_Pri", 0);
    RB_ID_Secondary = new QRadioButton(P_Top);
    RB_ID_Secondary->setObjectName(QStringLiteral("RB_ID_Secondary"));
    E_New_Node_ID_Sec = field(P_Top, "E_New_Node_ID_Sec", 0);
    L_wMBus_Add = caption(P_Top, "L_wMBus_Add", 0);
    E_wMBus_Add = field(P_Top, "E_wMBus_Add", 0);
    L_MR_NodeState = caption(P_Top, "L_MR_NodeState", 0);
    E_MR_NodeState = field(P_Top, "E_MR_NodeState", 0);
    L_MR_IdentNum = caption(P_Top, "L_MR_IdentNum", 0);
    E_MR_IdentNum = field(P_Top, "E_MR_IdentNum", 0);
    L_wMBus_RSSI = caption(P_Top, "L_wMBus_RSSI", 0);
    E_wMBus_RSSI = field(P_Top, "E_wMBus_RSSI", 0);
    // Both radio buttons start at y 0 like the fields; FormShow gives them their rows.
    for (QRadioButton* r : {RB_ID_Primary, RB_ID_Secondary})
        r->setGeometry(8, 0, kLabelWidth, 21);

    L_MR_Var = new QLabel(this);
    L_MR_Var->setObjectName(QStringLiteral("L_MR_Var"));
    ESG_MR_Var = new TExtColumnGrid(this);
    ESG_MR_Var->setObjectName(QStringLiteral("ESG_MR_Var"));
    // One fixed header row plus one data row until fill sets the real count.
    ESG_MR_Var->SetColCount(3);
    ESG_MR_Var->SetRowCount(2);
    ESG_MR_Var->SetFixedRows(1);
    ESG_MR_Var->SetFixedCols(0);
    ESG_MR_Var->SetLeftCol(0);
    ESG_MR_Var->SetOptions(ESG_MR_Var->Options() | goEditing);
    const char* headers[] = {"Desc. Reg.", "Index", "Description Variable"};
    const int widths[] = {130, 80, 190};
    for (int c = 0; c < 3; ++c) {
        TGridColumnItem* item = ESG_MR_Var->Columns().GetItem(c);
        item->SetHeader(QString::fromLatin1(headers[c]));
        item->SetWidth(widths[c]);
        // Only the Index column (1) can be edited; the kind and description columns are read-only.
        item->SetReadOnly(c != 1);
        if (c == 1)
            item->SetColor(kIndexColour);
    }

    // OK spans x 152 to 282 and Cancel x 292 to 422, both at y 492 (536 - 36 - 8), leaving 8
    // pixels below them.
    Btn_OK = makeFormButton(this, "Btn_OK", kClientWidth - 280, kClientHeight - kButtonHeight - 8,
                            130, kButtonHeight);
    Btn_Cancel = makeFormButton(this, "Btn_Cancel", kClientWidth - 140,
                                kClientHeight - kButtonHeight - 8, 130, kButtonHeight);
    setFormButtonGlyph(Btn_OK, "LBOK");
    setFormButtonGlyph(Btn_Cancel, "LBCANCEL");
    connect(Btn_OK, &QAbstractButton::clicked, this, [this] { LbButton2Click(); });
    // Cancel closes without running any check.
    connect(Btn_Cancel, &QAbstractButton::clicked, this, [this] { done(mrCancel); });

    setFixedClientSize(kClientWidth, kClientHeight);
    // Set_Lang runs before FormShow, which then overwrites the title and description for the
    // current Form_Type.
    Set_Lang();
    FormShow();
}

// The dialog service used for error messages: the injected one when given, otherwise the one from
// services().
IUserDialogs& TFNewIDNode::dialogs() const { return m_dialogs ? *m_dialogs : *services().dialogs; }

QString TFNewIDNode::lang(NewIdNodeText text) const { return programState().lang(text); }

void TFNewIDNode::Set_Lang()
{
    setWindowTitle(lang(NewIdNodeText::NewNodeTitle));
    L_SW_Desc->setText(lang(NewIdNodeText::NewNodeDescription));
    L_SW_Desc->adjustSize();
    Btn_OK->setText(lang(NewIdNodeText::Ok));
    Btn_Cancel->setText(lang(NewIdNodeText::Cancel));
    RB_ID_Primary->setText(lang(NewIdNodeText::PrimaryIdNode));
    RB_ID_Secondary->setText(lang(NewIdNodeText::SecondaryIdNode));
    L_MR_NodeState->setText(lang(NewIdNodeText::NodeStateRegister));
    L_MR_IdentNum->setText(lang(NewIdNodeText::IdentificationNumberRegister));
    L_MR_Var->setText(lang(NewIdNodeText::VariableRegisters));
    L_wMBus_RSSI->setText(lang(NewIdNodeText::RssiRegister));
    L_wMBus_Add->setText(lang(NewIdNodeText::WirelessAddress));
}

void TFNewIDNode::FormShow()
{
    // Every time: the address rows shown, the wireless rows hidden, the register rows in
    // their places under the address rows.
    for (QWidget* w :
         {static_cast<QWidget*>(RB_ID_Primary), static_cast<QWidget*>(E_New_Node_ID_Pri),
          static_cast<QWidget*>(RB_ID_Secondary), static_cast<QWidget*>(E_New_Node_ID_Sec)})
        w->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(L_wMBus_Add), static_cast<QWidget*>(E_wMBus_Add),
                       static_cast<QWidget*>(L_wMBus_RSSI), static_cast<QWidget*>(E_wMBus_RSSI)})
        w->setVisible(false);
    // In the layout used for types 1 and 2, primary sits at 8, secondary at 32, node state at 64
    // after an extra 8-pixel gap, and ident number at 88.
    int y = kTopFirstRow;
    for (QWidget* w :
         {static_cast<QWidget*>(RB_ID_Primary), static_cast<QWidget*>(E_New_Node_ID_Pri)})
        w->move(w->x(), y);
    y += kRowStep;
    for (QWidget* w :
         {static_cast<QWidget*>(RB_ID_Secondary), static_cast<QWidget*>(E_New_Node_ID_Sec)})
        w->move(w->x(), y);
    y += kRowStep + 8;
    for (QWidget* w :
         {static_cast<QWidget*>(L_MR_NodeState), static_cast<QWidget*>(E_MR_NodeState)})
        w->move(w->x(), y);
    y += kRowStep;
    for (QWidget* w : {static_cast<QWidget*>(L_MR_IdentNum), static_cast<QWidget*>(E_MR_IdentNum)})
        w->move(w->x(), y);

    // The panel is reset to 161 pixels because types 2 and 3 shrink it.
    if (Form_Type == 1) {
        P_Top->setVisible(true);
        P_Top->resize(kClientWidth, 161);
        setWindowTitle(lang(NewIdNodeText::NewNodeTitle));
        L_SW_Desc->setText(lang(NewIdNodeText::NewNodeDescription));
    } else if (Form_Type == 2) {
        // An 8-pixel panel clips every child, since the rows start at y 8, so no address or
        // register row shows and the grid moves up under the title.
        P_Top->resize(kClientWidth, 8);
        setWindowTitle(lang(NewIdNodeText::NewVariableTitle));
        L_SW_Desc->setText(lang(NewIdNodeText::NewVariableDescription));
    } else {
        // Wireless layout: the primary and secondary rows are hidden and the wireless address,
        // node state, ident number and RSSI rows are stacked from y 8.
        for (QWidget* w :
             {static_cast<QWidget*>(RB_ID_Primary), static_cast<QWidget*>(E_New_Node_ID_Pri),
              static_cast<QWidget*>(RB_ID_Secondary), static_cast<QWidget*>(E_New_Node_ID_Sec)})
            w->setVisible(false);
        y = kTopFirstRow;
        for (QWidget* w :
             {static_cast<QWidget*>(L_wMBus_Add), static_cast<QWidget*>(E_wMBus_Add),
              static_cast<QWidget*>(L_MR_NodeState), static_cast<QWidget*>(E_MR_NodeState),
              static_cast<QWidget*>(L_MR_IdentNum), static_cast<QWidget*>(E_MR_IdentNum),
              static_cast<QWidget*>(L_wMBus_RSSI), static_cast<QWidget*>(E_wMBus_RSSI)}) {
            w->move(w->x(), y);
            w->setVisible(true);
            // Only a field advances y, so each label shares its row with the field that follows
            // it.
            if (qobject_cast<QLineEdit*>(w))
                y += kRowStep;
        }
        // Trace: the rows land at 8, 32, 56 and 80; the RSSI field's bottom is 80 + 21 - 1 = 100,
        // giving a panel 100 + 1 + 4 = 105 high.
        P_Top->resize(kClientWidth, E_wMBus_RSSI->geometry().bottom() + 1 + 4);
        setWindowTitle(lang(NewIdNodeText::NewNodeTitle));
        L_SW_Desc->setText(lang(NewIdNodeText::NewNodeDescription));
    }
    L_SW_Desc->adjustSize();
    layoutBelowTop();
}

void TFNewIDNode::layoutBelowTop()
{
    // The first y below the top panel, which depends on the height FormShow gave it.
    const int top = P_Top->geometry().bottom() + 1;
    L_MR_Var->setGeometry(8, top + 4, kClientWidth - 16, 21);
    const int gridTop = top + 28;
    // The grid starts 28 pixels below the panel, leaving room for its caption, and ends 8 pixels
    // above the buttons.
    ESG_MR_Var->setGeometry(8, gridTop, kClientWidth - 16, Btn_OK->y() - 8 - gridTop);
}

// Only the fields for the request's type are written: addresses for type 1, wireless address and
// RSSI for type 3, and the register texts for every type but 2.
void TFNewIDNode::fill(const TPasteRequest& r)
{
    Form_Type = r.Form_Type;
    RB_ID_Primary->setChecked(!r.secondaryChosen);
    RB_ID_Secondary->setChecked(r.secondaryChosen);
    if (r.Form_Type == 1) {
        E_New_Node_ID_Pri->setText(r.Node_Pri);
        E_New_Node_ID_Sec->setText(r.Node_Sec);
    } else if (r.Form_Type == 3) {
        E_wMBus_Add->setText(r.wMBus_Add);
        E_wMBus_RSSI->setText(r.RSSI);
    }
    if (r.Form_Type != 2) {
        E_MR_NodeState->setText(r.Node_State);
        E_MR_IdentNum->setText(r.Ident_Num);
    }
    // Row 0 is the fixed header, so n paste rows need n + 1 grid rows; with no rows only the
    // header remains.
    ESG_MR_Var->SetRowCount(1 + int(r.rows.size()));
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const TPasteRow& row = r.rows[i];
        const int ARow = int(i) + 1;
        // Row i of the request goes to grid row i + 1. A missing kind gives an empty first cell,
        // and the index cell is written only when the request has an index.
        ESG_MR_Var->SetCells(0, ARow, row.kind ? programState().lang(*row.kind) : QString());
        if (row.index)
            ESG_MR_Var->SetCells(1, ARow, *row.index);
        ESG_MR_Var->SetCells(2, ARow, row.description);
    }
}

// The fields checkNewIDNode examines; it does not carry the register texts or the RSSI.
TNewIDNodeValues TFNewIDNode::values() const
{
    TNewIDNodeValues v;
    v.Form_Type = Form_Type;
    v.secondaryChosen = RB_ID_Secondary->isChecked();
    v.Node_Pri = E_New_Node_ID_Pri->text();
    v.Node_Sec = E_New_Node_ID_Sec->text();
    v.wMBus_Add = E_wMBus_Add->text();
    // Row 1 onward, so the header is skipped and index[k] belongs to request row k.
    for (int r = 1; r < ESG_MR_Var->RowCount(); ++r)
        v.index.push_back(ESG_MR_Var->Cells(1, r));
    return v;
}

QString TFNewIDNode::gridCell(int ACol, int ARow) const { return ESG_MR_Var->Cells(ACol, ARow); }

void TFNewIDNode::setGridCell(int ACol, int ARow, const QString& text)
{
    ESG_MR_Var->SetCells(ACol, ARow, text);
}

int TFNewIDNode::gridRowCount() const { return ESG_MR_Var->RowCount(); }

// Adds the node-state, ident-number and RSSI texts to values(), which the check on OK never saw.
TPasteAnswer TFNewIDNode::answer() const
{
    TPasteAnswer a;
    const TNewIDNodeValues v = values();
    a.secondaryChosen = v.secondaryChosen;
    a.Node_Pri = v.Node_Pri;
    a.Node_Sec = v.Node_Sec;
    a.wMBus_Add = v.wMBus_Add;
    a.Node_State = E_MR_NodeState->text();
    a.Ident_Num = E_MR_IdentNum->text();
    a.RSSI = E_wMBus_RSSI->text();
    a.index = v.index;
    return a;
}

void TFNewIDNode::LbButton2Click()
{
    const TNodiList none;
    const TextLookup text = [](int n) { return programState().lang(n); };
    // With no node list set, the check runs against an empty one.
    const TMBusRules rules(m_nodes ? *m_nodes : none, -1, -1, text);
    const RuleVerdict v = checkNewIDNode(values(), rules, text);
    for (const QString& m : v.messages)
        dialogs().showError(m, this);
    // On failure the dialog stays open with the messages already shown, so the user can correct
    // the entries.
    if (v.ok)
        done(mrOk);
}

}  // namespace zfw
