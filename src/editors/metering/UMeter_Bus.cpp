/*
 * Builds and runs the M-Bus network editor: a tree of nodes and their variables on the left, a
 * node page and a variable page on tabs to the right, and import, OK and Cancel buttons below.
 * Every field is created at y 0 and grouped with its label into a Row, and stackRows hides all
 * rows of a page and stacks a chosen subset. The network, the selection (IND_NODO, IND_VAR), the
 * copied items and every check live in m_model. The form only moves values between widgets and the
 * page value structs and shows the messages the model returns. FormShow runs at each opening to
 * load the file, reset the pages and build the tree, which is rebuilt from Nodi_List after each
 * edit.
 */
#include "editors/metering/UMeter_Bus.h"

#include "common/UComon.h"
#include "controls/ExtPageControl.h"
#include "editors/metering/UNewIDNode.h"
#include "editors/metering/core/MBusEditorLists.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>

namespace zfw {

namespace {

// The fixed client area in pixels, applied by setFixedClientSize in the constructor; the tree, the
// pages and the buttons are placed inside it.
constexpr int kClientWidth = 834;
constexpr int kClientHeight = 700;
constexpr int kRowStep = 24;
constexpr int kTreeLeft = 8;
constexpr int kTreeWidth = 300;
constexpr int kBodyTop = kTitlePanelHeight + 8;
constexpr int kBodyHeight = 580;
// The page control starts 8 pixels right of the tree, at 8 + 300 + 8 = 316, which leaves 834 - 316
// - 8 = 510 pixels for it.
constexpr int kPagesLeft = kTreeLeft + kTreeWidth + 8;
constexpr int kPagesWidth = kClientWidth - kPagesLeft - 8;
constexpr int kButtonTop = kBodyTop + kBodyHeight + 12;
constexpr int kLabelLeft = 8;
constexpr int kFieldLeft = 220;
constexpr int kFieldWidth = 160;
// The pages' room right of the tabs on the left.
constexpr int kPageInnerWidth = 474;
// A wide field runs from kFieldLeft to 4 pixels before the pages' inner edge: 474 - 220 - 4 = 250
// pixels.
constexpr int kWideFieldWidth = kPageInnerWidth - kFieldLeft - 4;

// The helpers below create each widget at y 0 with a height of 21, and the caller sets the final y
// later with moveTo or stackRows. The default label width, kFieldLeft - 16 = 204, leaves a 16
// pixel gap before the field column.
QLabel* label(QWidget* parent, const char* name, int left, int width = kFieldLeft - 16)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(left, 0, width, 21);
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int left = kFieldLeft, int width = kFieldWidth)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(left, 0, width, 21);
    return e;
}

// A check box defaults to the label column and the label width, since it carries its own text
// where other rows have a label.
QCheckBox* check(QWidget* parent, const char* name, int left = kLabelLeft,
                 int width = kFieldLeft - 16)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(left, 0, width, 21);
    return c;
}

// Templated so that TAlignedComboBox is built the same way. A non-empty list starts on its first
// item, and an empty one has no current item, as CB_Cut_After does until FormShow fills it.
template <typename Combo = QComboBox>
Combo* combo(QWidget* parent, const char* name, const QStringList& items, int left = kFieldLeft,
             int width = kFieldWidth)
{
    auto* c = new Combo(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(left, 0, width, 21);
    c->addItems(items);
    c->setCurrentIndex(items.isEmpty() ? -1 : 0);
    return c;
}

QRadioButton* radio(QWidget* parent, const char* name)
{
    auto* r = new QRadioButton(parent);
    r->setObjectName(QLatin1String(name));
    r->setGeometry(kLabelLeft, 0, kFieldLeft - 16, 21);
    return r;
}

void moveTo(QWidget* w, int y) { w->move(w->x(), y); }

// Maps a combo with no current item (-1) to 0, so the page values read through it never carry -1.
int indexOf(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentIndex(); }

}  // namespace

// The base class opens and places the popup first, and then the popup is moved so its right edge
// meets the box's right edge. Example: a box whose right edge is at global x 900 and a 300 pixel
// list opened at x 700 give a list ending at 1000, so the list moves to x 600. Together with
// Select_Width_ComboBox, a list wider than the box grows to the left.
void TAlignedComboBox::showPopup()
{
    QComboBox::showPopup();
    // A list wider than the box opens to the left: its right edge on the box's right edge.
    QWidget* popup = view()->window();
    const int right = mapToGlobal(QPoint(width(), 0)).x();
    const QRect g = popup->geometry();
    if (g.x() + g.width() != right)
        popup->move(right - g.width(), g.y());
}

// The model receives a lookup that turns a text number into the program's language text.
TFMeter_Bus::TFMeter_Bus(QWidget* parent, IUserDialogs* dialogs, TFNewIDNode* newIdNode)
    : TCentredModalForm(parent), m_model([](int n) { return programState().lang(n); }),
      m_dialogs(dialogs), m_newIdNode(newIdNode)
{
    setObjectName(QStringLiteral("TFMeter_Bus"));
    // The controls must exist before the combos are measured, the texts are set and the node page
    // is laid out. The variable page rows stay at y 0 until FormShow calls Sposta_Oggetti_Var.
    createControls();
    Select_Width_ComboBox(CB_Var_ToD);
    Select_Width_ComboBox(CB_VIFE);
    L_SW_Code->setText(programState().SW_Code);
    L_SW_Code->adjustSize();
    setFixedClientSize(kClientWidth, kClientHeight);
    Nodes_Move_Elements();
    Set_Lang();
    updatePasteEntries();
}

TFMeter_Bus::~TFMeter_Bus() = default;

// Dialogs passed to the constructor take precedence, and without them the program-wide services
// are used.
IUserDialogs& TFMeter_Bus::dialogs() const { return m_dialogs ? *m_dialogs : *services().dialogs; }

QString TFMeter_Bus::lang(MeterBusText text) const { return programState().lang(text); }

// When none was passed in, the dialog is created on first use with this window as its parent, and
// m_ownNewIdNode records that this form made it.
TFNewIDNode& TFMeter_Bus::newIdNode()
{
    if (!m_newIdNode) {
        m_newIdNode = new TFNewIDNode(this, m_dialogs);
        m_ownNewIdNode = true;
    }
    return *m_newIdNode;
}

void TFMeter_Bus::createControls()
{
    // The title panel supplies the code and description labels that the constructor and Set_Lang
    // fill.
    const TitlePanel title = makeTitlePanel(this, kClientWidth);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;

    TW = new QTreeWidget(this);
    TW->setObjectName(QStringLiteral("TW"));
    TW->setGeometry(kTreeLeft, kBodyTop, kTreeWidth, kBodyHeight);
    TW->setHeaderHidden(true);
    TW->setSelectionMode(QAbstractItemView::SingleSelection);
    TW->setSelectionBehavior(QAbstractItemView::SelectRows);
    TW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TW->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays visible while the pages have the focus.
    QPalette pal = TW->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    TW->setPalette(pal);

    PopupMenu1 = new QMenu(this);
    CopyVariable1 = PopupMenu1->addAction(QString());
    PasteVariable1 = PopupMenu1->addAction(QString());
    PopupMenu1->addSeparator();
    CopyNode1 = PopupMenu1->addAction(QString());
    PasteNode1 = PopupMenu1->addAction(QString());
    PopupMenu1->addSeparator();
    DeleteItem1 = PopupMenu1->addAction(QString());

    ExtPageControl1 = new TExtPageControl(this);
    ExtPageControl1->setObjectName(QStringLiteral("ExtPageControl1"));
    ExtPageControl1->SetTabPosition(tpLeft);
    ExtPageControl1->setGeometry(kPagesLeft, kBodyTop, kPagesWidth, kBodyHeight);
    // The sheets are created without a parent, and SetExtPageControl attaches each one to the page
    // control: the first holds the node page and the second the variable page.
    ExtTabSheet1 = new TExtTabSheet();
    ExtTabSheet1->setObjectName(QStringLiteral("ExtTabSheet1"));
    ExtTabSheet1->SetExtPageControl(ExtPageControl1);
    ExtTabSheet2 = new TExtTabSheet();
    ExtTabSheet2->setObjectName(QStringLiteral("ExtTabSheet2"));
    ExtTabSheet2->SetExtPageControl(ExtPageControl1);
    ExtPageControl1->SetActivePage(ExtTabSheet1);
    createNodePage(ExtTabSheet1);
    createVariablePage(ExtTabSheet2);

    Btn_ImportNet = makeFormButton(this, "Btn_ImportNet", kTreeLeft, kButtonTop, 160, 36);
    Btn_OK = makeFormButton(this, "Btn_OK", kClientWidth - 280, kButtonTop, 130, 36);
    Btn_Cancel = makeFormButton(this, "Btn_Cancel", kClientWidth - 140, kButtonTop, 130, 36);
    setFormButtonGlyph(Btn_OK, "LBOK");
    setFormButtonGlyph(Btn_Cancel, "LBCANCEL");

    // One place where every handler is wired.
    connect(TW, &QTreeWidget::itemClicked, this, [this] { TWClick(); });
    // A click and a change of current item both go through TWClick, so a click on the item already
    // current still refreshes the pages, and so does a move by keyboard. rebuildTree blocks the
    // tree's signals, so its own clearing and selecting do not reach TWClick.
    connect(TW, &QTreeWidget::currentItemChanged, this, [this] { TWClick(); });
    // The request comes in viewport coordinates, so it is mapped to the screen before the menu
    // opens there.
    connect(TW, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(TW->viewport()->mapToGlobal(at)); });
    connect(CopyVariable1, &QAction::triggered, this, [this] { CopyVariable1Click(); });
    connect(PasteVariable1, &QAction::triggered, this, [this] { PasteVariable1Click(); });
    connect(CopyNode1, &QAction::triggered, this, [this] { CopyNode1Click(); });
    connect(PasteNode1, &QAction::triggered, this, [this] { PasteNode1Click(); });
    connect(DeleteItem1, &QAction::triggered, this, [this] { DeleteItem1Click(); });
    connect(btn_Add_Node, &QAbstractButton::clicked, this, [this] { btn_Add_NodeClick(); });
    connect(btn_Add_Var, &QAbstractButton::clicked, this, [this] { btn_Add_VarClick(); });
    connect(CB_MBus_Type, &QComboBox::currentIndexChanged, this, [this] { CB_MBus_TypeChange(); });
    connect(CB_Var_ToD, &QComboBox::currentIndexChanged, this, [this] { CB_Var_ToDChange(); });
    // CB_VIFE shares the type-of-data handler, which reads only CB_Var_ToD.
    connect(CB_VIFE, &QComboBox::currentIndexChanged, this, [this] { CB_Var_ToDChange(); });
    connect(CB_Var_Dim, &QComboBox::currentIndexChanged, this, [this] { CB_Var_DimChange(); });
    connect(E_TP_Year, &QLineEdit::textChanged, this, [this] { E_TP_YearChange(); });
    connect(Btn_OK, &QAbstractButton::clicked, this, [this] { LbButton2Click(); });
    connect(Btn_Cancel, &QAbstractButton::clicked, this, [this] { LbButton4Click(); });
    connect(Btn_ImportNet, &QAbstractButton::clicked, this, [this] { Btn_ImportNetClick(); });
}

// Each node-page field is built at y 0 and grouped with its label into a Row, and
// CB_MBus_TypeChange later decides which rows show and where. A row given a height larger than
// kRowStep takes that much room, as the wireless panel and the add button do.
void TFMeter_Bus::createNodePage(QWidget* page)
{
    CB_Node_En = check(page, "CB_Node_En");
    m_rowNodeEn = {{CB_Node_En}};
    L_Node_Desc = label(page, "L_Node_Desc", kLabelLeft);
    E_New_Node_Desc = edit(page, "E_New_Node_Desc", kFieldLeft, kWideFieldWidth);
    m_rowNodeDesc = {{L_Node_Desc, E_New_Node_Desc}};
    L_MBus_Type = label(page, "L_MBus_Type", kLabelLeft);
    // Two blank items, so Set_Lang can fill both texts; the starting type is index 1, which is
    // wired in Set_Lang's order.
    CB_MBus_Type = combo(page, "CB_MBus_Type", {QString(), QString()});
    CB_MBus_Type->setCurrentIndex(1);
    m_rowMBusType = {{L_MBus_Type, CB_MBus_Type}};
    RB_ID_Primary = radio(page, "RB_ID_Primary");
    RB_ID_Primary->setChecked(true);
    E_New_Node_ID_Pri = edit(page, "E_New_Node_ID_Pri");
    E_New_Node_ID_Pri->setText(QStringLiteral("1"));
    m_rowPri = {{RB_ID_Primary, E_New_Node_ID_Pri}};
    RB_ID_Secondary = radio(page, "RB_ID_Secondary");
    E_New_Node_ID_Sec = edit(page, "E_New_Node_ID_Sec");
    E_New_Node_ID_Sec->setText(QStringLiteral("1"));
    m_rowSec = {{RB_ID_Secondary, E_New_Node_ID_Sec}};
    CB_Node_State = check(page, "CB_Node_State");
    E_Node_State = edit(page, "E_Node_State");
    E_Node_State->setText(QStringLiteral("1"));
    m_rowNodeState = {{CB_Node_State, E_Node_State}};
    CB_Ident_Num = check(page, "CB_Ident_Num");
    E_Iden = edit(page, "E_Iden");
    E_Iden->setText(QStringLiteral("1"));
    m_rowIdent = {{CB_Ident_Num, E_Iden}};
    CB_BCDtoINT_IN = check(page, "CB_BCDtoINT_IN", kLabelLeft, 360);
    m_rowBcdIn = {{CB_BCDtoINT_IN}};
    L_Swap_IN = label(page, "L_Swap_IN", kLabelLeft);
    CB_Swap_IN = combo(page, "CB_Swap_IN", {QStringLiteral("None"), QStringLiteral("Type 1")});
    m_rowSwap = {{L_Swap_IN, CB_Swap_IN}};
    CB_SND_NKE = check(page, "CB_SND_NKE");
    m_rowSnk = {{CB_SND_NKE}};
    CB_Reset_App = check(page, "CB_Reset_App");
    m_rowReset = {{CB_Reset_App}};
    L_Var_Type = label(page, "L_Var_Type", kLabelLeft);
    CB_Var_Type = combo(page, "CB_Var_Type",
                        {QStringLiteral("By Type"), QStringLiteral("By Position")});
    m_rowVarType = {{L_Var_Type, CB_Var_Type}};
    L_Cut_After = label(page, "L_Cut_After", kLabelLeft);
    // Left empty here; FormShow fills it with 1 to 250 at each opening. The frames label follows
    // at 220 + 78 = 298, which is 8 pixels after the 70 pixel combo.
    CB_Cut_After = combo(page, "CB_Cut_After", {}, kFieldLeft, 70);
    L_Cut_Frames = label(page, "L_Cut_Frames", kFieldLeft + 78, 80);
    m_rowCut = {{L_Cut_After, CB_Cut_After, L_Cut_Frames}};

    createWirelessPanel();
    // The panel is built without a parent and then moved onto the page. Its own height becomes the
    // row's height, so the rows below start after it.
    P_wMBus_Node->setParent(page);
    m_rowWireless = {{P_wMBus_Node}, P_wMBus_Node->height()};

    CB_Manu_Spec_Data = check(page, "CB_Manu_Spec_Data");
    E_Manu_Spec_Data = edit(page, "E_Manu_Spec_Data");
    E_Manu_Spec_Data->setText(QStringLiteral("1"));
    m_rowMsd = {{CB_Manu_Spec_Data, E_Manu_Spec_Data}};
    L_MSD_Length = label(page, "L_MSD_Length", kLabelLeft);
    E_MSD_Length = edit(page, "E_MSD_Length");
    E_MSD_Length->setText(QStringLiteral("1"));
    m_rowMsdLength = {{L_MSD_Length, E_MSD_Length}};
    L_MSD_Offset = label(page, "L_MSD_Offset", kLabelLeft);
    E_MSD_Offset = edit(page, "E_MSD_Offset");
    E_MSD_Offset->setText(QStringLiteral("1"));
    m_rowMsdOffset = {{L_MSD_Offset, E_MSD_Offset}};
    CB_Access_Number = check(page, "CB_Access_Number");
    E_Access_Number = edit(page, "E_Access_Number");
    E_Access_Number->setText(QStringLiteral("1"));
    m_rowAccess = {{CB_Access_Number, E_Access_Number}};
    btn_Add_Node = makeFormButton(page, "btn_Add_Node", kFieldLeft, 0, kFieldWidth, 28);
    m_rowAddNode = {{btn_Add_Node}, 32};
}

// The panel's children are placed once with a running y that each row moves down by kRowStep, and
// the panel takes the final y as its height. Counting 4 pairs, the key box, 4 key rows, 4
// registers and 3 more rows gives 16 rows, so the panel is 474 by 384.
void TFMeter_Bus::createWirelessPanel()
{
    auto* p = new QWidget();
    p->setObjectName(QStringLiteral("P_wMBus_Node"));
    P_wMBus_Node = p;
    int y = 0;
    // Captures y by reference, so each call places one label and field on the current row and
    // moves y down for the next.
    auto pair = [&](QLabel*& l, const char* ln, QLineEdit*& e, const char* en) {
        l = label(p, ln, kLabelLeft);
        e = edit(p, en);
        moveTo(l, y);
        moveTo(e, y);
        y += kRowStep;
    };
    pair(L_wMBus_ManID, "L_wMBus_ManID", E_wMBus_ManID, "E_wMBus_ManID");
    pair(L_wMBus_Add, "L_wMBus_Add", E_wMBus_Add, "E_wMBus_Add");
    pair(L_wMBus_Ver, "L_wMBus_Ver", E_wMBus_Ver, "E_wMBus_Ver");
    pair(L_wMBus_DevType, "L_wMBus_DevType", E_wMBus_DevType, "E_wMBus_DevType");
    CB_wMBus_EnKey = check(p, "CB_wMBus_EnKey");
    moveTo(CB_wMBus_EnKey, y);
    y += kRowStep;
    // The sixteen key fields form a 4 by 4 grid. The column is i % 4, and each column is 112
    // pixels wide, with a 46 pixel label and a 56 pixel field at +48. y moves down only after the
    // fourth column. Example: i = 5 gives column 1, a label at 120 and a field at 168, on the same
    // row as i = 4.
    for (int i = 0; i < 16; ++i) {
        const int column = i % 4;
        const int left = kLabelLeft + column * 112;
        const QByteArray ln = "L_wMBus_K" + QByteArray::number(i + 1);
        const QByteArray en = "E_wMBus_K" + QByteArray::number(i + 1);
        L_wMBus_K[std::size_t(i)] = label(p, ln.constData(), left, 46);
        E_wMBus_K[std::size_t(i)] = edit(p, en.constData(), left + 48, 56);
        moveTo(L_wMBus_K[std::size_t(i)], y);
        moveTo(E_wMBus_K[std::size_t(i)], y);
        if (column == 3)
            y += kRowStep;
    }
    auto register_ = [&](QCheckBox*& c, const char* cn, QLineEdit*& e, const char* en) {
        c = check(p, cn);
        e = edit(p, en);
        moveTo(c, y);
        moveTo(e, y);
        y += kRowStep;
    };
    register_(CB_wMBus_Node_State, "CB_wMBus_Node_State", E_wMBus_NodeState, "E_wMBus_NodeState");
    register_(CB_wMBus_Ident_Num, "CB_wMBus_Ident_Num", E_wMBus_Ident, "E_wMBus_Ident");
    register_(CB_wMBus_RSSI, "CB_wMBus_RSSI", E_wMBus_RSSI, "E_wMBus_RSSI");
    register_(CB_wMBus_Access_Number, "CB_wMBus_Access_Number", E_wMBus_Access_Number,
              "E_wMBus_Access_Number");
    CB_wMBus_Conv_BCD = check(p, "CB_wMBus_Conv_BCD", kLabelLeft, 360);
    moveTo(CB_wMBus_Conv_BCD, y);
    y += kRowStep;
    L_wMBus_Swap_Ident = label(p, "L_wMBus_Swap_Ident", kLabelLeft);
    CB_wMBus_Swap_Ident = combo(p, "CB_wMBus_Swap_Ident",
                                {QStringLiteral("None"), QStringLiteral("Type 1")});
    moveTo(L_wMBus_Swap_Ident, y);
    moveTo(CB_wMBus_Swap_Ident, y);
    y += kRowStep;
    L_wMBus_VarList = label(p, "L_wMBus_VarList", kLabelLeft);
    CB_wMBus_VarList = combo(p, "CB_wMBus_VarList",
                             {QStringLiteral("By Type"), QStringLiteral("By Position")});
    moveTo(L_wMBus_VarList, y);
    moveTo(CB_wMBus_VarList, y);
    y += kRowStep;
    p->resize(kPageInnerWidth, y);
}

void TFMeter_Bus::createVariablePage(QWidget* page)
{
    CB_Var_En = check(page, "CB_Var_En");
    CB_Var_En->setChecked(true);
    m_rowVarEn = {{CB_Var_En}};
    L_Var_Desc = label(page, "L_Var_Desc", kLabelLeft);
    E_New_Var_Desc = edit(page, "E_New_Var_Desc", kFieldLeft, kWideFieldWidth);
    m_rowVarDesc = {{L_Var_Desc, E_New_Var_Desc}};
    L_Var_ToD = label(page, "L_Var_ToD", kLabelLeft);
    // Type of data and VIFE use the aligned combo, whose lists Select_Width_ComboBox widens in the
    // constructor.
    CB_Var_ToD = combo<TAlignedComboBox>(page, "CB_Var_ToD", typeOfDataTexts());
    m_rowToD = {{L_Var_ToD, CB_Var_ToD}};
    L_VIF_ASCII = label(page, "L_VIF_ASCII", kLabelLeft);
    E_VIF_ASCII = edit(page, "E_VIF_ASCII");
    // Enabled only while the type of data is kTypeOfDataVifAscii, which CB_Var_ToDChange keeps in
    // step.
    E_VIF_ASCII->setEnabled(false);
    m_rowVifAscii = {{L_VIF_ASCII, E_VIF_ASCII}};
    L_Var_FF = label(page, "L_Var_FF", kLabelLeft);
    CB_Var_FF = combo(page, "CB_Var_FF", functionFieldTexts());
    m_rowFF = {{L_Var_FF, CB_Var_FF}};
    L_Var_Dim = label(page, "L_Var_Dim", kLabelLeft);
    CB_Var_Dim = combo(page, "CB_Var_Dim", dimensionTexts());
    m_rowDim = {{L_Var_Dim, CB_Var_Dim}};
    L_Length = label(page, "L_Length", kLabelLeft);
    E_Length = edit(page, "E_Length");
    E_Length->setText(QStringLiteral("0"));
    // Enabled only for kDimensionVariableLength, which CB_Var_DimChange keeps in step.
    E_Length->setEnabled(false);
    m_rowLength = {{L_Length, E_Length}};
    L_Var_Unit = label(page, "L_Var_Unit", kLabelLeft);
    CB_Var_Unit = combo(page, "CB_Var_Unit", unitTexts());
    m_rowUnit = {{L_Var_Unit, CB_Var_Unit}};
    L_Sto_Num = label(page, "L_Sto_Num", kLabelLeft);
    E_Sto_Num = edit(page, "E_Sto_Num");
    E_Sto_Num->setText(QStringLiteral("0"));
    m_rowSto = {{L_Sto_Num, E_Sto_Num}};
    L_Tariff = label(page, "L_Tariff", kLabelLeft);
    E_Tariff = edit(page, "E_Tariff");
    E_Tariff->setText(QStringLiteral("0"));
    m_rowTariff = {{L_Tariff, E_Tariff}};
    L_VIFE = label(page, "L_VIFE", kLabelLeft);
    CB_VIFE = combo<TAlignedComboBox>(page, "CB_VIFE", vifeTexts());
    m_rowVife = {{L_VIFE, CB_VIFE}};
    L_Var_MR = label(page, "L_Var_MR", kLabelLeft);
    E_Var_MR = edit(page, "E_Var_MR");
    m_rowMR = {{L_Var_MR, E_Var_MR}};

    // The time point group holds a check box at y 18 and, at y 42, six labels with one editable
    // year field and five read-only boxes. The group is 70 pixels high and its row takes 76.
    GroupBox4 = new QGroupBox(page);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    GroupBox4->setGeometry(kLabelLeft, 0, kPageInnerWidth - kLabelLeft, 70);
    CB_TP_MR = check(GroupBox4, "CB_TP_MR", 8, 300);
    moveTo(CB_TP_MR, 18);
    const char* tpNames[] = {"L_TP_Year", "L_TP_Month", "L_TP_Day",
                             "L_TP_Hour", "L_TP_Min",   "L_TP_Sec"};
    const char* boxNames[] = {"ST_TP_Month", "ST_TP_Day", "ST_TP_Hour", "ST_TP_Min", "ST_TP_Sec"};
    // Each column is 76 pixels wide: a 24 pixel label with a 48 pixel field right after it. Column
    // 0 holds the editable E_TP_Year, and columns 1 to 5 hold the read-only ST_TP[i - 1]. Example:
    // i = 2 gives left 160, label L_TP_Day, and ST_TP[1] at 184.
    for (int i = 0; i < 6; ++i) {
        const int left = 8 + i * 76;
        L_TP[std::size_t(i)] = label(GroupBox4, tpNames[i], left, 24);
        moveTo(L_TP[std::size_t(i)], 42);
        QLineEdit* e = edit(GroupBox4, i == 0 ? "E_TP_Year" : boxNames[i - 1], left + 24, 48);
        moveTo(e, 42);
        if (i == 0) {
            E_TP_Year = e;
            E_TP_Year->setText(QStringLiteral("1"));
        } else {
            e->setReadOnly(true);
            ST_TP[std::size_t(i - 1)] = e;
        }
    }
    // Set_Lang sets only the first five labels, so the sixth keeps this fixed text.
    L_TP[5]->setText(QStringLiteral("SS"));
    m_rowTP = {{GroupBox4}, 76};

    CB_BCDtoINT = check(page, "CB_BCDtoINT");
    m_rowBcd = {{CB_BCDtoINT}};
    CB_Float = check(page, "CB_Float");
    m_rowFloat = {{CB_Float}};
    CB_Force_Int32 = check(page, "CB_Force_Int32");
    // Set_Lang sets no text for this box, so it reads the same in every language.
    CB_Force_Int32->setText(QStringLiteral("Force Integer 32"));
    m_rowInt32 = {{CB_Force_Int32}};
    L_PostOpe = label(page, "L_PostOpe", kLabelLeft);
    CB_PostOpe = combo(page, "CB_PostOpe", postOperationTexts());
    m_rowPost = {{L_PostOpe, CB_PostOpe}};
    L_Position = label(page, "L_Position", kLabelLeft);
    E_Position = edit(page, "E_Position");
    E_Position->setText(QStringLiteral("1"));
    m_rowPosition = {{L_Position, E_Position}};
    btn_Add_Var = makeFormButton(page, "btn_Add_Var", kFieldLeft, 0, kFieldWidth, 28);
    m_rowAddVar = {{btn_Add_Var}, 32};
    // Fills the five read-only boxes from the starting year text, because createControls connects
    // textChanged only after this page is built.
    E_TP_YearChange();
}

// Hides every widget of every row in all, then walks through shown from top, placing each row's
// widgets on one y and showing them. Each row takes the larger of kRowStep and its own height, and
// the function returns the y under the last row. Example for the wireless type: rows at 8, 32 and
// 56, the 384 pixel panel at 80, the manufacturer-specific rows at 464, 488 and 512, and the add
// button at 536, ending at 568 inside the 580 pixel body.
int TFMeter_Bus::stackRows(const std::vector<const Row*>& shown, const std::vector<const Row*>& all,
                           int top)
{
    for (const Row* r : all)
        for (QWidget* w : r->widgets)
            w->setVisible(false);
    int y = top;
    for (const Row* r : shown) {
        for (QWidget* w : r->widgets) {
            moveTo(w, y);
            w->setVisible(true);
        }
        y += std::max(kRowStep, r->height);
    }
    return y;
}

// The node page layout depends only on the M-Bus type, so laying it out is the same as handling a
// type change.
void TFMeter_Bus::Nodes_Move_Elements() { CB_MBus_TypeChange(); }

// Index 0, which is wireless in Set_Lang's order, shows the wireless panel and the
// manufacturer-specific rows, and any other index shows the wired rows. The enable, description
// and type rows always lead, and the add button always comes last.
void TFMeter_Bus::CB_MBus_TypeChange()
{
    const std::vector<const Row*> all = {&m_rowNodeEn,    &m_rowNodeDesc,  &m_rowMBusType,
                                         &m_rowPri,       &m_rowSec,       &m_rowNodeState,
                                         &m_rowIdent,     &m_rowBcdIn,     &m_rowSwap,
                                         &m_rowSnk,       &m_rowReset,     &m_rowVarType,
                                         &m_rowCut,       &m_rowWireless,  &m_rowMsd,
                                         &m_rowMsdLength, &m_rowMsdOffset, &m_rowAccess,
                                         &m_rowAddNode};
    std::vector<const Row*> shown = {&m_rowNodeEn, &m_rowNodeDesc, &m_rowMBusType};
    if (CB_MBus_Type->currentIndex() == 0) {
        shown.insert(shown.end(), {&m_rowWireless, &m_rowMsd, &m_rowMsdLength, &m_rowMsdOffset});
    } else {
        shown.insert(shown.end(), {&m_rowPri, &m_rowSec, &m_rowNodeState, &m_rowIdent, &m_rowBcdIn,
                                   &m_rowSwap, &m_rowSnk, &m_rowReset, &m_rowVarType, &m_rowCut,
                                   &m_rowMsd, &m_rowMsdLength, &m_rowMsdOffset, &m_rowAccess});
    }
    shown.push_back(&m_rowAddNode);
    stackRows(shown, all, 8);
}

// Var_type 1 shows the position row, hides the type of data, VIF ASCII, function field, unit,
// storage number, tariff and VIFE rows, and enables the time point group. Any other value shows
// those rows and hides the position row. The post-operation combo is enabled in both cases.
void TFMeter_Bus::Sposta_Oggetti_Var(quint8 Var_type)
{
    const std::vector<const Row*> all = {&m_rowVarEn, &m_rowVarDesc,  &m_rowToD,    &m_rowVifAscii,
                                         &m_rowFF,    &m_rowDim,      &m_rowLength, &m_rowUnit,
                                         &m_rowSto,   &m_rowTariff,   &m_rowVife,   &m_rowMR,
                                         &m_rowTP,    &m_rowBcd,      &m_rowFloat,  &m_rowInt32,
                                         &m_rowPost,  &m_rowPosition, &m_rowAddVar};
    std::vector<const Row*> shown;
    if (Var_type == 1) {
        shown = {&m_rowVarEn, &m_rowVarDesc, &m_rowDim,      &m_rowLength,
                 &m_rowMR,    &m_rowTP,      &m_rowBcd,      &m_rowFloat,
                 &m_rowInt32, &m_rowPost,    &m_rowPosition, &m_rowAddVar};
        GroupBox4->setEnabled(true);
    } else {
        shown = {&m_rowVarEn, &m_rowVarDesc, &m_rowToD,   &m_rowVifAscii, &m_rowFF,
                 &m_rowDim,   &m_rowLength,  &m_rowUnit,  &m_rowSto,      &m_rowTariff,
                 &m_rowVife,  &m_rowMR,      &m_rowTP,    &m_rowBcd,      &m_rowFloat,
                 &m_rowInt32, &m_rowPost,    &m_rowAddVar};
    }
    CB_PostOpe->setEnabled(true);
    stackRows(shown, all, 8);
}

// Measures the widest item text and adds 12 pixels, plus 65 for CB_VIFE or 30 for any other box.
// If the box minus a scroll bar's width already holds that, nothing changes. Otherwise the list
// view gets that minimum width, with a scroll bar's width added when there are more items than
// maxVisibleItems. Example: a widest text of 200 in CB_Var_ToD needs 242; with a 16 pixel scroll
// bar, a 160 pixel box leaves 144, so the list gets 242, or 258 when it scrolls.
void TFMeter_Bus::Select_Width_ComboBox(QComboBox* CB)
{
    const QFontMetrics fm(CB->font());
    int widest = 0;
    for (int i = 0; i < CB->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(CB->itemText(i)));
    int needed = widest + 12 + (CB->objectName() == QLatin1String("CB_VIFE") ? 65 : 30);
    const int scrollBar = CB->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (CB->width() - scrollBar >= needed)
        return;
    if (CB->count() > CB->maxVisibleItems())
        needed += scrollBar;
    CB->view()->setMinimumWidth(needed);
}

// The checks below hand the values to the model's rules, show each returned message in its own
// error dialog and return the verdict.
bool TFMeter_Bus::Controllo_Dati_New_Nodo()
{
    const RuleVerdict v = m_model.rules().Controllo_Dati_New_Nodo(rulesNodePage(nodePageValues()));
    showErrors(v.messages);
    return v.ok;
}

bool TFMeter_Bus::Controllo_Dati_New_Var(bool newvar)
{
    const RuleVerdict v = m_model.rules().Controllo_Dati_New_Var(rulesVarPage(varPageValues()),
                                                                 newvar);
    showErrors(v.messages);
    return v.ok;
}

bool TFMeter_Bus::Check_Node_ID(int ID, int type_ID)
{
    const RuleVerdict v = m_model.rules().Check_Node_ID(ID, type_ID);
    showErrors(v.messages);
    return v.ok;
}

bool TFMeter_Bus::Check_Node_ID2(int ID, int type_ID)
{
    const RuleVerdict v = m_model.rules().Check_Node_ID2(ID, type_ID);
    showErrors(v.messages);
    return v.ok;
}

// Returns true on a conflict, the opposite sense of the other checks, and shows the message only
// in that case.
bool TFMeter_Bus::Check_Registers(int Reg_Mod, int Reg_RE_Mod, int Reg_TP, bool NewVar)
{
    const RegisterConflict c = m_model.rules().Check_Registers(Reg_Mod, Reg_RE_Mod, Reg_TP, NewVar);
    if (c.conflict)
        showErrors({c.message});
    return c.conflict;
}

// Sets every visible text through lang. The loops use textAfter to step from a first text number:
// L_TP[0..4] start from TimePointYear and the 16 key labels start from Key1.
void TFMeter_Bus::Set_Lang()
{
    setWindowTitle(lang(MeterBusText::Title));
    L_SW_Desc->setText(lang(MeterBusText::Description));
    L_SW_Desc->adjustSize();
    Btn_OK->setText(lang(MeterBusText::Ok));
    Btn_Cancel->setText(lang(MeterBusText::Cancel));
    Btn_ImportNet->setText(lang(MeterBusText::ImportNetwork));
    ExtTabSheet1->SetCaption(lang(MeterBusText::NodesTab));
    ExtTabSheet2->SetCaption(lang(MeterBusText::VariablesTab));
    CB_Node_En->setText(lang(MeterBusText::EnableNode));
    L_Node_Desc->setText(lang(MeterBusText::NodeDescription));
    RB_ID_Primary->setText(lang(MeterBusText::PrimaryIdNode));
    RB_ID_Secondary->setText(lang(MeterBusText::SecondaryIdNode));
    CB_Node_State->setText(lang(MeterBusText::NodeState));
    CB_Ident_Num->setText(lang(MeterBusText::IdentificationNumber));
    CB_BCDtoINT_IN->setText(lang(MeterBusText::IdentificationBcdToInt));
    L_Swap_IN->setText(lang(MeterBusText::SwapIdentification));
    CB_SND_NKE->setText(lang(MeterBusText::SendSndNke));
    CB_Reset_App->setText(lang(MeterBusText::SendResetApplication));
    L_Var_Type->setText(lang(MeterBusText::VariableList));
    L_Cut_After->setText(lang(MeterBusText::CutAfter));
    L_Cut_Frames->setText(lang(MeterBusText::Frames));
    CB_Manu_Spec_Data->setText(lang(MeterBusText::ManufacturerSpecificData));
    L_MSD_Length->setText(lang(MeterBusText::MsdLength));
    L_MSD_Offset->setText(lang(MeterBusText::MsdOffset));
    btn_Add_Node->setText(lang(MeterBusText::AddNode));
    CB_Var_En->setText(lang(MeterBusText::EnableVariable));
    L_Var_Desc->setText(lang(MeterBusText::VariableDescription));
    L_Var_ToD->setText(lang(MeterBusText::TypeOfData));
    L_VIF_ASCII->setText(lang(MeterBusText::VifAsciiString));
    L_Var_FF->setText(lang(MeterBusText::FunctionField));
    L_Var_Dim->setText(lang(MeterBusText::Dimension));
    L_Length->setText(lang(MeterBusText::VariableLength));
    L_Var_Unit->setText(lang(MeterBusText::Unit));
    L_Var_MR->setText(lang(MeterBusText::PositionData));
    L_Sto_Num->setText(lang(MeterBusText::StorageNumber));
    L_Tariff->setText(lang(MeterBusText::Tariff));
    L_VIFE->setText(lang(MeterBusText::Vife));
    GroupBox4->setTitle(lang(MeterBusText::TimePoint));
    CB_TP_MR->setText(lang(MeterBusText::TimePointSixBytes));
    for (int i = 0; i < 5; ++i)
        L_TP[std::size_t(i)]->setText(lang(textAfter(MeterBusText::TimePointYear, i)));
    CB_BCDtoINT->setText(lang(MeterBusText::FromBcdToInt));
    CB_Float->setText(lang(MeterBusText::ConvertInFloat));
    L_Position->setText(lang(MeterBusText::PositionVariable));
    btn_Add_Var->setText(lang(MeterBusText::AddVariable));
    L_MBus_Type->setText(lang(MeterBusText::MBusType));
    {
        const QSignalBlocker block(CB_MBus_Type);
        CB_MBus_Type->clear();
        CB_MBus_Type->addItems({lang(MeterBusText::Wireless), lang(MeterBusText::Wired)});
        CB_MBus_Type->setCurrentIndex(1);
    }
    CB_MBus_TypeChange();
    L_wMBus_ManID->setText(lang(MeterBusText::ManufacturerId));
    L_wMBus_Add->setText(lang(MeterBusText::WirelessAddress));
    L_wMBus_Ver->setText(lang(MeterBusText::Version));
    L_wMBus_DevType->setText(lang(MeterBusText::DeviceType));
    CB_wMBus_EnKey->setText(lang(MeterBusText::KeyEnable));
    for (int i = 0; i < 16; ++i)
        L_wMBus_K[std::size_t(i)]->setText(lang(textAfter(MeterBusText::Key1, i)));
    CB_wMBus_Node_State->setText(lang(MeterBusText::WirelessNodeState));
    CB_wMBus_Ident_Num->setText(lang(MeterBusText::WirelessIdentificationNumber));
    CB_wMBus_RSSI->setText(QStringLiteral("RSSI"));
    CB_wMBus_Conv_BCD->setText(lang(MeterBusText::WirelessIdentificationBcdToInt));
    L_wMBus_Swap_Ident->setText(lang(MeterBusText::WirelessSwapIdentification));
    L_wMBus_VarList->setText(lang(MeterBusText::WirelessVariableList));
    L_PostOpe->setText(lang(MeterBusText::PostOperation));
    CopyVariable1->setText(lang(MeterBusText::CopyVariable));
    PasteVariable1->setText(lang(MeterBusText::PasteVariable));
    CopyNode1->setText(lang(MeterBusText::CopyNode));
    PasteNode1->setText(lang(MeterBusText::PasteNode));
    DeleteItem1->setText(lang(MeterBusText::DeleteItem));
    CB_Access_Number->setText(lang(MeterBusText::AccessNumber));
    CB_wMBus_Access_Number->setText(lang(MeterBusText::WirelessAccessNumber));
}

// Refills the cut-after list on every call with the texts 1 to 250 under a signal block, with
// index 0, the text "1", selected.
void TFMeter_Bus::FormShow()
{
    {
        const QSignalBlocker block(CB_Cut_After);
        CB_Cut_After->clear();
        for (int i = 1; i <= 250; ++i)
            CB_Cut_After->addItem(QString::number(i));
        CB_Cut_After->setCurrentIndex(0);
    }
    const QString file = programState().File_M_Bus;
    // The read result is kept so that LbButton2Click can ask before overwriting a file that was
    // not read whole.
    const MBusNetworkLoad load = m_model.open(file);
    m_readError = !load.ok;
    m_readMessage = load.message;
    // The window lives on between openings, and the opening clears the selection. Mended: the
    // pages kept the last node's values and the button its "modify" caption, which then
    // matched no selected node, so pressing it did nothing. A reopen shows the pages as a new
    // window does.
    fillNodePage(TNodePageValues{});
    fillVarPage(TVarPageValues{});
    GroupBox4->setEnabled(true);
    ExtPageControl1->SetActivePage(ExtTabSheet1);
    rebuildTree();
    Aggiorna_Label();
    CB_Var_ToDChange();
    CB_Var_DimChange();
    Sposta_Oggetti_Var(0);
    updatePasteEntries();
    CB_MBus_TypeChange();
    // Cleared after all the filling above, so the Cancel button asks only about edits made after
    // the opening.
    m_model.Is_Change = false;
    if (!load.ok)
        dialogs().showError(load.message, this);
}

void TFMeter_Bus::updatePasteEntries()
{
    // Each paste entry can be used only while the model holds something of its kind.
    PasteVariable1->setEnabled(m_model.Copy_Var.has_value());
    PasteNode1->setEnabled(m_model.Copy_Node.has_value());
}

// TW->clear deletes every item, so the expanded node items are first noted by their index under
// the root. The tree's signals stay blocked until the function returns. Expansion is restored by
// position: after node 2 is deleted, the old node 3's state moves to the new node 2.
void TFMeter_Bus::rebuildTree()
{
    QSet<int> open;
    if (NODE_ORIG)
        for (int i = 0; i < NODE_ORIG->childCount(); ++i)
            if (NODE_ORIG->child(i)->isExpanded())
                open.insert(i);
    const QSignalBlocker block(TW);
    TW->clear();
    NODE_ORIG = new QTreeWidgetItem(TW, {QStringLiteral("M-Bus Network")});
    for (std::size_t i = 0; i < m_model.Nodi_List.size(); ++i) {
        const TNodo& n = m_model.Nodi_List[i];
        auto* item = new QTreeWidgetItem(NODE_ORIG, {nodeItemText(n)});
        for (const TVariabile& v : n.Var_List)
            new QTreeWidgetItem(item, {variableItemText(v)});
        item->setExpanded(open.contains(int(i)));
    }
    NODE_ORIG->setExpanded(true);
    // The selection comes back from the model's indexes; with no valid node index, nothing stays
    // selected.
    QTreeWidgetItem* current = itemOfSelection();
    TW->setCurrentItem(current);
    if (!current)
        TW->clearSelection();
}

// A node index out of range gives no item, a negative variable index gives the node, and a
// variable index past the node's children falls back to the node.
QTreeWidgetItem* TFMeter_Bus::itemOfSelection() const
{
    if (!NODE_ORIG || m_model.IND_NODO < 0 || m_model.IND_NODO >= NODE_ORIG->childCount())
        return nullptr;
    QTreeWidgetItem* node = NODE_ORIG->child(m_model.IND_NODO);
    if (m_model.IND_VAR < 0)
        return node;
    return m_model.IND_VAR < node->childCount() ? node->child(m_model.IND_VAR) : node;
}

// A current item that is not selected, as after clearSelection, counts as none. A child of the
// root selects a node, and a grandchild selects a node and a variable. The root or no item selects
// nothing (-1, -1). The pages are then refilled and the tab switched to match; with nothing
// selected, the active tab stays.
void TFMeter_Bus::TWClick()
{
    QTreeWidgetItem* item = TW->currentItem();
    if (!NODE_ORIG || (item && !item->isSelected()))
        item = nullptr;
    int node = -1;
    int var = -1;
    if (item && item->parent() == NODE_ORIG) {
        node = NODE_ORIG->indexOfChild(item);
    } else if (item && item->parent() && item->parent()->parent() == NODE_ORIG) {
        node = NODE_ORIG->indexOfChild(item->parent());
        var = item->parent()->indexOfChild(item);
    }
    m_model.select(node, var);
    Aggiorna_Label();
    CB_Var_ToDChange();
    CB_Var_DimChange();
    if (m_model.variableSelected())
        ExtPageControl1->SetActivePage(ExtTabSheet2);
    else if (m_model.nodeSelected())
        ExtPageControl1->SetActivePage(ExtTabSheet1);
}

// The button captions follow the selection because the click handlers pass them to the model with
// the page values. The pages are refilled only when the model returns values for them; otherwise
// they keep what they show.
void TFMeter_Bus::Aggiorna_Label()
{
    btn_Add_Node->setText(
        lang(m_model.nodeSelected() ? MeterBusText::ModifyNode : MeterBusText::AddNode));
    btn_Add_Var->setText(lang(m_model.variableSelected() ? MeterBusText::ModifyVariable
                                                         : MeterBusText::AddVariable));
    if (const auto node = m_model.nodePage())
        fillNodePage(*node);
    if (const auto var = m_model.varPage()) {
        fillVarPage(*var);
        // The variable page layout follows the list type the model reports for the selection.
        Sposta_Oggetti_Var(quint8(m_model.selectedListType()));
    }
    // The node page layout is redone whether or not the page was refilled.
    CB_MBus_TypeChange();
}

// Changing CB_MBus_Type here fires CB_MBus_TypeChange through its connection, so the node layout
// follows the new type.
void TFMeter_Bus::fillNodePage(const TNodePageValues& p)
{
    CB_Node_En->setChecked(p.Enable);
    E_New_Node_Desc->setText(p.Description);
    CB_MBus_Type->setCurrentIndex(p.MBus_Type);
    RB_ID_Primary->setChecked(!p.secondaryChosen);
    RB_ID_Secondary->setChecked(p.secondaryChosen);
    E_New_Node_ID_Pri->setText(p.Node_Pri);
    E_New_Node_ID_Sec->setText(p.Node_Sec);
    CB_Node_State->setChecked(p.Enable_NS);
    E_Node_State->setText(p.Node_State);
    CB_Ident_Num->setChecked(p.Enable_IN);
    E_Iden->setText(p.Ident_Num);
    CB_BCDtoINT_IN->setChecked(p.BCDtoINT_IN);
    CB_Swap_IN->setCurrentIndex(p.Swap_Ident);
    CB_SND_NKE->setChecked(p.Send_SNK);
    CB_Reset_App->setChecked(p.Reset_App);
    CB_Var_Type->setCurrentIndex(p.Var_List_Type);
    CB_Cut_After->setCurrentIndex(p.Cut_After);
    CB_Manu_Spec_Data->setChecked(p.Enable_MS);
    E_Manu_Spec_Data->setText(p.Manufacturer_Spec);
    E_MSD_Length->setText(p.MSD_Length);
    E_MSD_Offset->setText(p.MSD_Offset);
    CB_Access_Number->setChecked(p.Enable_AN);
    E_Access_Number->setText(p.Access_Number);
    E_wMBus_ManID->setText(p.wMBus_ManID);
    E_wMBus_Add->setText(p.wMBus_Add);
    E_wMBus_Ver->setText(p.wMBus_Ver);
    E_wMBus_DevType->setText(p.wMBus_DevType);
    CB_wMBus_EnKey->setChecked(p.wMBus_En_Key);
    for (int i = 0; i < 16; ++i)
        E_wMBus_K[std::size_t(i)]->setText(p.wMBus_Key[std::size_t(i)]);
    CB_wMBus_Node_State->setChecked(p.wEnable_NS);
    E_wMBus_NodeState->setText(p.wNode_State);
    CB_wMBus_Ident_Num->setChecked(p.wEnable_IN);
    E_wMBus_Ident->setText(p.wIdent_Num);
    CB_wMBus_RSSI->setChecked(p.wEnable_RSSI);
    E_wMBus_RSSI->setText(p.wRSSI);
    CB_wMBus_Access_Number->setChecked(p.wEnable_AN);
    E_wMBus_Access_Number->setText(p.wAccess_Number);
    CB_wMBus_Conv_BCD->setChecked(p.wBCDtoINT_IN);
    CB_wMBus_Swap_Ident->setCurrentIndex(p.wSwap_Ident);
    CB_wMBus_VarList->setCurrentIndex(p.wVar_List_Type);
}

// Changing the type of data, VIFE, dimension or year here fires their connected handlers, so the
// enabled states and the read-only time point boxes follow the new values.
void TFMeter_Bus::fillVarPage(const TVarPageValues& p)
{
    CB_Var_En->setChecked(p.Enable);
    E_New_Var_Desc->setText(p.Description);
    CB_Var_ToD->setCurrentIndex(p.Type_Of_Data);
    CB_Var_FF->setCurrentIndex(p.Function_Field);
    CB_Var_Dim->setCurrentIndex(p.Dimension);
    CB_Var_Unit->setCurrentIndex(p.Unita);
    E_Var_MR->setText(p.PositionData);
    E_Sto_Num->setText(p.Storage_Number);
    E_Tariff->setText(p.Tariff);
    CB_VIFE->setCurrentIndex(p.VIFE);
    CB_BCDtoINT->setChecked(p.BCDtoINT);
    E_VIF_ASCII->setText(p.VIF_ASCII);
    E_Length->setText(p.Length);
    CB_Float->setChecked(p.Conv_Float);
    CB_Force_Int32->setChecked(p.Force_Int32);
    CB_TP_MR->setChecked(p.TP_Mod_Regs);
    E_TP_Year->setText(p.TP_Mod_Year);
    E_Position->setText(p.Position);
    CB_PostOpe->setCurrentIndex(p.Post_Operation);
}

// The type is folded to 0 or 1, so a combo with no current item reads as 1, and the other combos
// go through indexOf.
TNodePageValues TFMeter_Bus::nodePageValues() const
{
    TNodePageValues p;
    p.Enable = CB_Node_En->isChecked();
    p.Description = E_New_Node_Desc->text();
    p.MBus_Type = CB_MBus_Type->currentIndex() == 0 ? 0 : 1;
    p.secondaryChosen = !RB_ID_Primary->isChecked();
    p.Node_Pri = E_New_Node_ID_Pri->text();
    p.Node_Sec = E_New_Node_ID_Sec->text();
    p.Enable_NS = CB_Node_State->isChecked();
    p.Node_State = E_Node_State->text();
    p.Enable_IN = CB_Ident_Num->isChecked();
    p.Ident_Num = E_Iden->text();
    p.BCDtoINT_IN = CB_BCDtoINT_IN->isChecked();
    p.Swap_Ident = indexOf(CB_Swap_IN);
    p.Send_SNK = CB_SND_NKE->isChecked();
    p.Reset_App = CB_Reset_App->isChecked();
    p.Var_List_Type = indexOf(CB_Var_Type);
    p.Cut_After = indexOf(CB_Cut_After);
    p.Enable_MS = CB_Manu_Spec_Data->isChecked();
    p.Manufacturer_Spec = E_Manu_Spec_Data->text();
    p.MSD_Length = E_MSD_Length->text();
    p.MSD_Offset = E_MSD_Offset->text();
    p.Enable_AN = CB_Access_Number->isChecked();
    p.Access_Number = E_Access_Number->text();
    p.wMBus_ManID = E_wMBus_ManID->text();
    p.wMBus_Add = E_wMBus_Add->text();
    p.wMBus_Ver = E_wMBus_Ver->text();
    p.wMBus_DevType = E_wMBus_DevType->text();
    p.wMBus_En_Key = CB_wMBus_EnKey->isChecked();
    for (int i = 0; i < 16; ++i)
        p.wMBus_Key[std::size_t(i)] = E_wMBus_K[std::size_t(i)]->text();
    p.wEnable_NS = CB_wMBus_Node_State->isChecked();
    p.wNode_State = E_wMBus_NodeState->text();
    p.wEnable_IN = CB_wMBus_Ident_Num->isChecked();
    p.wIdent_Num = E_wMBus_Ident->text();
    p.wEnable_RSSI = CB_wMBus_RSSI->isChecked();
    p.wRSSI = E_wMBus_RSSI->text();
    p.wEnable_AN = CB_wMBus_Access_Number->isChecked();
    p.wAccess_Number = E_wMBus_Access_Number->text();
    p.wBCDtoINT_IN = CB_wMBus_Conv_BCD->isChecked();
    p.wSwap_Ident = indexOf(CB_wMBus_Swap_Ident);
    p.wVar_List_Type = indexOf(CB_wMBus_VarList);
    return p;
}

TVarPageValues TFMeter_Bus::varPageValues() const
{
    TVarPageValues p;
    p.Enable = CB_Var_En->isChecked();
    p.Description = E_New_Var_Desc->text();
    p.Type_Of_Data = indexOf(CB_Var_ToD);
    p.Function_Field = indexOf(CB_Var_FF);
    p.Dimension = indexOf(CB_Var_Dim);
    p.Unita = indexOf(CB_Var_Unit);
    p.PositionData = E_Var_MR->text();
    p.Storage_Number = E_Sto_Num->text();
    p.Tariff = E_Tariff->text();
    // Read without indexOf, so a VIFE combo with no current item passes -1.
    p.VIFE = CB_VIFE->currentIndex();
    p.BCDtoINT = CB_BCDtoINT->isChecked();
    p.VIF_ASCII = E_VIF_ASCII->text();
    p.Length = E_Length->text();
    p.Conv_Float = CB_Float->isChecked();
    p.Force_Int32 = CB_Force_Int32->isChecked();
    p.TP_Mod_Regs = CB_TP_MR->isChecked();
    p.TP_Mod_Year = E_TP_Year->text();
    p.Position = E_Position->text();
    p.Post_Operation = indexOf(CB_PostOpe);
    return p;
}

// The time point group is enabled for list type 1 or for a time point type of data. This applies
// only while a node is selected; with none, the group keeps its state, which FormShow sets to
// enabled.
void TFMeter_Bus::CB_Var_ToDChange()
{
    const int tod = CB_Var_ToD->currentIndex();
    E_VIF_ASCII->setEnabled(tod == kTypeOfDataVifAscii);
    if (m_model.IND_NODO >= 0)
        GroupBox4->setEnabled(m_model.selectedListType() == 1 || tod == kTypeOfDataTimePoint);
}

// A variable length disables the float conversion and unchecks it first, so the disabled box is
// never left checked.
void TFMeter_Bus::CB_Var_DimChange()
{
    const bool variable = CB_Var_Dim->currentIndex() == kDimensionVariableLength;
    E_Length->setEnabled(variable);
    if (variable)
        CB_Float->setChecked(false);
    CB_Float->setEnabled(!variable);
}

void TFMeter_Bus::E_TP_YearChange()
{
    const std::array<QString, 5> boxes = timePointBoxes(E_TP_Year->text());
    for (int i = 0; i < 5; ++i)
        ST_TP[std::size_t(i)]->setText(boxes[std::size_t(i)]);
}

// Shows one modal error dialog per message, in order; an empty list shows nothing.
void TFMeter_Bus::showErrors(const QStringList& errors)
{
    for (const QString& e : errors)
        dialogs().showError(e, this);
}

void TFMeter_Bus::btn_Add_NodeClick()
{
    // The model gets the button's current caption, set by Aggiorna_Label, with the page values.
    // The tree is rebuilt only when the edit went through, and the root is opened in either case.
    const TEditOutcome out = m_model.nodeButton(btn_Add_Node->text(), nodePageValues());
    showErrors(out.errors);
    if (out.done)
        rebuildTree();
    if (NODE_ORIG)
        NODE_ORIG->setExpanded(true);
}

void TFMeter_Bus::btn_Add_VarClick()
{
    const TEditOutcome out = m_model.variableButton(btn_Add_Var->text(), varPageValues());
    showErrors(out.errors);
    if (out.done)
        rebuildTree();
    if (NODE_ORIG)
        NODE_ORIG->setExpanded(true);
}

void TFMeter_Bus::DeleteItem1Click()
{
    // The model picks the question for what is selected; a no leaves everything as it was.
    if (!dialogs().askYesNo(lang(m_model.deleteQuestion()), this))
        return;
    m_model.deleteSelected();
    rebuildTree();
    // Refreshes the model's selection and the pages from whatever item the rebuilt tree holds
    // current.
    TWClick();
}

void TFMeter_Bus::CopyVariable1Click()
{
    showErrors(m_model.copyVariable().errors);
    updatePasteEntries();
}

void TFMeter_Bus::CopyNode1Click()
{
    showErrors(m_model.copyNode().errors);
    updatePasteEntries();
}

// The dialog sees the network only while it runs, and the pointer is reset afterwards. answer is
// written only when the dialog closes with OK.
bool TFMeter_Bus::runPasteDialog(const TPasteRequest& request, TPasteAnswer* answer)
{
    TFNewIDNode& dialog = newIdNode();
    dialog.setNetwork(&m_model.Nodi_List);
    dialog.fill(request);
    const bool ok = dialogs().showModal(dialog) == mrOk;
    if (ok)
        *answer = dialog.answer();
    dialog.setNetwork(nullptr);
    return ok;
}

void TFMeter_Bus::PasteVariable1Click()
{
    QString error;
    const auto request = m_model.pasteVariableRequest(&error);
    // A failed variable request always shows its message, while PasteNode1Click shows one only
    // when it is not empty.
    if (!request) {
        showErrors({error});
        return;
    }
    TPasteAnswer answer;
    if (!runPasteDialog(*request, &answer))
        return;
    m_model.applyPasteVariable(answer);
    rebuildTree();
}

void TFMeter_Bus::PasteNode1Click()
{
    QString error;
    const auto request = m_model.pasteNodeRequest(&error);
    if (!request) {
        if (!error.isEmpty())
            showErrors({error});
        return;
    }
    TPasteAnswer answer;
    if (!runPasteDialog(*request, &answer))
        return;
    m_model.applyPasteNode(answer);
    rebuildTree();
}

void TFMeter_Bus::Btn_ImportNetClick()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("XML File (*.xml)|*.xml");
    const std::optional<QString> picked = dialogs().openFileName(request, this);
    if (!picked)
        return;
    const QString file = programState().File_M_Bus;
    // Asks only when the project's network file exists; a no keeps that file as it is.
    if (QFile::exists(file)
        && !dialogs().askYesNo(lang(MeterBusText::OverwriteNetworkQuestion), this))
        return;
    // The picked file is imported into the project's network file. On failure the message is shown
    // and the screen stays as it was.
    const ImportResult r = importNetworkFile(*picked, file);
    if (!r.ok) {
        dialogs().showError(r.message, this);
        return;
    }
    // The project's own file too: the user asked for the file's network, so the screen shows
    // it again and drops the unsaved edits, as after any other import.
    FormShow();
}

// OK saves the shown network to the project's file and closes with mrOk; a failed save keeps the
// window open and shows the error.
void TFMeter_Bus::LbButton2Click()
{
    // A file that could not be read whole would lose what the reading missed.
    if (m_readError
        && !dialogs().askYesNo(m_readMessage
                                   + QStringLiteral("\n\nOverwrite the file with the "
                                                    "network shown?"),
                               this))
        return;
    const FileResult saved = m_model.save(programState().File_M_Bus);
    if (!saved.ok) {
        dialogs().showError(saved.message, this);
        return;
    }
    {
        // rebuildTree starts by reading NODE_ORIG's children, so the pointer is reset together
        // with the clear that deletes the root.
        const QSignalBlocker block(TW);
        TW->clear();
        NODE_ORIG = nullptr;
    }
    // The network and the selection are emptied, and FormShow loads them afresh at the next
    // opening.
    m_model.Nodi_List.clear();
    m_model.select(-1, -1);
    done(mrOk);
}

void TFMeter_Bus::LbButton4Click()
{
    // Asks only when the model records a change since FormShow; a no keeps the window open.
    if (m_model.Is_Change
        && !dialogs().askYesNo(lang(MeterBusText::ExitWithoutSavingQuestion), this))
        return;
    done(mrCancel);
}

}  // namespace zfw
