/*
 * A dialog that edits, for each DeviceNet slave, the offset and mnemonic of every input and output
 * byte. The upper grid lists the slaves read from the slave list file. The two tabs below show the
 * byte grids of the slave selected there. m_model holds the slaves and their offset lists, and
 * Slave_Before_Select is the index of the slave the byte grids show. Edits in the grids go back
 * into that slave's lists when another slave is selected and before OK. Problems met while reading
 * gather in m_opening: they are shown once after the opening, and OK asks about them again before
 * saving.
 */
#include "editors/fieldbus/UDeviceNetOffset.h"

#include "common/UComon.h"
#include "controls/FormParts.h"
#include "grid/ColumnGrid.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zfw {

namespace {

constexpr int kClientWidth = 482;
constexpr int kClientHeight = 610;
constexpr int kRowHeight = 20;
// The language text appended to the opening problems in the question OK asks before saving.
constexpr int kTextSaveAnyway = 3931;

// The row count is raised to 2 so that one fixed row can be set, then lowered to 1. That leaves
// only the header row, which SetFixedRowAlways keeps.
TExtColumnGrid* makeGrid(QWidget* parent, const char* name, int columns)
{
    auto* g = new TExtColumnGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->SetColCount(columns);
    // The header row stays when there are no data rows.
    g->SetFixedRowAlways(true);
    g->SetRowCount(2);
    g->SetFixedRows(1);
    g->SetRowCount(1);
    g->SetDefaultRowHeight(kRowHeight);
    g->SetWordWrap(false);
    return g;
}

}  // namespace

// The state and dialogs of the context are used throughout without further checks. Set_Lang needs
// the widgets that build creates, so it must come after build.
TFDefOffset::TFDefOffset(const RuleEditorContext& context, QWidget* parent)
    : TForm(parent), m_ctx(context)
{
    Q_ASSERT(m_ctx.state && m_ctx.dialogs);
    setObjectName(QStringLiteral("TFDefOffset"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(248, 247, 237));
    setPalette(pal);
    setAutoFillBackground(true);
    resize(kClientWidth, kClientHeight);
    build();
    PageControl1->setCurrentIndex(0);
    Set_Lang();
}

TFDefOffset::~TFDefOffset() = default;

QString TFDefOffset::text(int n) const { return m_ctx.state->lang(n); }

// Every widget is created with a parent, so Qt's parent ownership frees them with the form.
void TFDefOffset::build()
{
    TitlePanel title;
    P_Title = makeEditorTitleBand(this, title);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;
    L_SW_Code->setText(m_ctx.buildCode);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    auto* upper = new QWidget(Splitter1);
    auto* upperBox = new QVBoxLayout(upper);
    upperBox->setContentsMargins(6, 4, 6, 4);
    Label1 = new QLabel(upper);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Four read-only columns with no editor and whole-row selection; the last column is 170 pixels
    // wide, the others 90.
    ACG_DN_Slaves = makeGrid(upper, "ACG_DN_Slaves", 4);
    ACG_DN_Slaves->SetFixedCols(0);
    // The grid keeps its first scrolled column when the fixed column goes; the ID is shown.
    ACG_DN_Slaves->SetLeftCol(0);
    ACG_DN_Slaves->SetOptions(ACG_DN_Slaves->Options() | goRowSelect);
    for (int c = 0; c < 4; ++c) {
        TGridColumnItem* item = ACG_DN_Slaves->Columns().GetItem(c);
        item->SetEditor(TEditorType::edNone);
        item->SetReadOnly(true);
        item->SetWidth(c == 3 ? 170 : 90);
    }
    upperBox->addWidget(Label1);
    upperBox->addWidget(ACG_DN_Slaves, 1);

    auto* lower = new QWidget(Splitter1);
    auto* lowerBox = new QVBoxLayout(lower);
    lowerBox->setContentsMargins(6, 4, 6, 4);
    Label2 = new QLabel(lower);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(lower);
    Label3->setObjectName(QStringLiteral("Label3"));
    PageControl1 = new QTabWidget(lower);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    ACG_ByteIN = makeGrid(TabSheet1, "ACG_ByteIN", 3);
    ACG_ByteOUT = makeGrid(TabSheet2, "ACG_ByteOUT", 3);
    // Both byte grids share one layout. Column 0 is the fixed byte number, which fillByteGrid
    // writes as 0, 1 and so on. Column 1 picks an offset from a combo list that setupByteGrid
    // fills. Column 2 is the free-text mnemonic.
    for (auto [tab, g] : {std::pair{TabSheet1, ACG_ByteIN}, std::pair{TabSheet2, ACG_ByteOUT}}) {
        auto* box = new QVBoxLayout(tab);
        box->setContentsMargins(2, 2, 2, 2);
        box->addWidget(g);
        PageControl1->addTab(tab, QString());
        g->SetFixedCols(1);
        g->SetOptions(g->Options() | goEditing | goColSizing);
        g->Columns().GetItem(0)->SetEditor(TEditorType::edNone);
        g->Columns().GetItem(0)->SetWidth(60);
        g->Columns().GetItem(1)->SetEditor(TEditorType::edComboList);
        g->Columns().GetItem(1)->SetWidth(90);
        g->Columns().GetItem(2)->SetEditor(TEditorType::edNormal);
        g->Columns().GetItem(2)->SetWidth(250);
    }
    lowerBox->addWidget(Label2);
    lowerBox->addWidget(Label3);
    lowerBox->addWidget(PageControl1, 1);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("P_Button"));
    buttons->setFixedHeight(40);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(12, 6, 12, 6);
    auto make = [buttons](const char* name, const char* glyph) {
        auto* b = new TFormButton(buttons);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(110, 28);
        applyFormButtonLook(b);
        setFormButtonGlyph(b, glyph);
        return b;
    };
    Btn_OK = make("Btn_OK", "LBOK");
    Btn_Cancel = make("Btn_Cancel", "LBCANCEL");
    row->addStretch(1);
    row->addWidget(Btn_OK);
    row->addWidget(Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(P_Title);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(buttons);

    connect(Btn_OK, &QAbstractButton::clicked, this, &TFDefOffset::bitbtn1Click);
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &TFDefOffset::reject);
    // A click and a move by the keys alike make the row's slave the one shown.
    ACG_DN_Slaves->OnRowChanged = [this](QObject*, int, int NewRow) { selectSlave(NewRow); };
    // A click may repeat what OnRowChanged has already done; selectSlave ignores the slave already
    // shown.
    ACG_DN_Slaves->OnClickCell = [this](QObject*, int, int) { ACG_DN_SlavesClick(); };
}

// Texts 3911 to 3914 head the slave columns, 3915 to 3917 the input byte columns, and 3918 to 3920
// the output byte columns.
void TFDefOffset::Set_Lang()
{
    setWindowTitle(text(3900));
    L_SW_Desc->setText(text(3901));
    L_SW_Desc->adjustSize();
    Btn_OK->setText(text(3902));
    Btn_Cancel->setText(text(3903));
    Btn_OK->setToolTip(text(3904));
    Btn_Cancel->setToolTip(text(3905));
    PageControl1->setTabText(0, text(3906));
    PageControl1->setTabText(1, text(3907));
    Label1->setText(text(3908));
    Label2->setText(text(3909));
    Label3->setText(text(3910));
    for (int c = 0; c < 4; ++c)
        ACG_DN_Slaves->Columns().GetItem(c)->SetHeader(text(3911 + c));
    for (int c = 0; c < 3; ++c) {
        ACG_ByteIN->Columns().GetItem(c)->SetHeader(text(3915 + c));
        ACG_ByteOUT->Columns().GetItem(c)->SetHeader(text(3918 + c));
    }
}

void TFDefOffset::reject() { done(mrCancel); }

// Spontaneous show events, which come from the window system rather than from show(), do not
// reload the data. Without this check, restoring the window would discard unsaved edits.
void TFDefOffset::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (event->spontaneous())
        return;
    setResult(0);
    FormShow();
}

// The order matters. m_opening_now makes noteLoad gather problems instead of showing each one.
// Offsets are read only when the slave list could be read. A single combined warning follows once
// the first slave is selected.
void TFDefOffset::FormShow()
{
    Slave_Before_Select = -1;
    m_opening = {};
    m_model.MAX_BYTE_IN = kDeviceNetArraySize;
    m_model.MAX_BYTE_OUT = kDeviceNetArraySize;
    setupByteGrid(ACG_ByteIN, m_model.MAX_BYTE_IN);
    setupByteGrid(ACG_ByteOUT, m_model.MAX_BYTE_OUT);
    m_opening_now = true;
    Load_Slave_DN();
    // A slave list that is no XML gives no slaves to read offsets into.
    if (m_opening.fileError.isEmpty())
        Load_Offset_Slave_DN();
    m_opening_now = false;
    Select_First();
    const QString message = defOffsetOpeningMessage(m_opening, *m_ctx.state);
    if (!message.isEmpty())
        m_ctx.dialogs->showWarning(message, this);
}

// The offset choices for a byte area of the given size.
void TFDefOffset::setupByteGrid(TExtColumnGrid* g, int size)
{
    g->Columns().GetItem(1)->SetComboItems(TDefOffsetModel::offsetItems(size));
}

void TFDefOffset::Load_Slave_DN()
{
    // Mended: this only refilled the grid from the slaves of the last opening, so a caller
    // never saw a slave list changed since. The list is read again; the slave the byte grids
    // showed is gone with the old objects, so nothing is stored into its successor.
    const DefOffsetOpening loaded = m_model.Load_Slave_DN(m_ctx.state->File_DNETM_Net);
    Slave_Before_Select = -1;
    const std::vector<TSlave_DN>& slaves = m_model.List_Slaves_DN;
    ACG_DN_Slaves->BeginUpdate();
    // One header row plus one row per slave: slave i sits in row i + 1, so three slaves give four
    // rows.
    ACG_DN_Slaves->SetRowCount(int(slaves.size()) + 1);
    for (std::size_t i = 0; i < slaves.size(); ++i)
        for (int c = 0; c < 4; ++c)
            ACG_DN_Slaves->SetCellEx(c, int(i) + 1, slaves[i].texts[c]);
    ACG_DN_Slaves->EndUpdate();
    // Slave_Before_Select is -1 here, so this empties both byte grids until a slave is selected.
    Update_Slave_DN();
    noteLoad(loaded);
}

void TFDefOffset::Load_Offset_Slave_DN()
{
    noteLoad(m_model.Load_Offset_Slave_DN(m_ctx.state->File_DNETM_DefOff));
}

// Only loads that call for asking before saving are recorded. A later load with no file error
// keeps an earlier error, because the error is overwritten only by a non-empty one. Outside the
// opening, the problems are also shown at once.
void TFDefOffset::noteLoad(const DefOffsetOpening& loaded)
{
    if (!loaded.askBeforeSaving())
        return;
    // OK asks before a save would drop what could not be read.
    if (!loaded.fileError.isEmpty())
        m_opening.fileError = loaded.fileError;
    m_opening.problems.insert(m_opening.problems.end(), loaded.problems.begin(),
                              loaded.problems.end());
    if (!m_opening_now)
        m_ctx.dialogs->showWarning(defOffsetOpeningMessage(loaded, *m_ctx.state), this);
}

// With no slaves, this only empties the byte grids. Should the cursor move already have selected
// row 1 through OnRowChanged, the call below returns early.
void TFDefOffset::Select_First()
{
    if (m_model.List_Slaves_DN.empty()) {
        Update_Slave_DN();
        return;
    }
    if (ACG_DN_Slaves->Row() != 1)
        ACG_DN_Slaves->MoveCurrentCell(0, 1, true, true);
    selectSlave(1);
}

void TFDefOffset::ACG_DN_SlavesClick() { selectSlave(ACG_DN_Slaves->Row()); }

// Row 1 maps to slave 0, so row 3 selects slave index 2. Rows outside the list, and the slave
// already shown, are ignored. The save must come before Slave_Before_Select changes, or the shown
// edits would be stored into the newly selected slave.
void TFDefOffset::selectSlave(int row)
{
    if (row < 1 || row > int(m_model.List_Slaves_DN.size()) || row - 1 == Slave_Before_Select)
        return;
    Save_Data_ByteIN_ByteOUT();
    ACG_DN_Slaves->SelectRows(row, 1);
    Slave_Before_Select = row - 1;
    Update_Slave_DN();
}

// Copies at most as many rows as the slave's lists hold, so the lists never grow. With no slave
// shown, nothing is copied. The result is true in every case.
bool TFDefOffset::Save_Data_ByteIN_ByteOUT()
{
    if (Slave_Before_Select < 0 || Slave_Before_Select >= int(m_model.List_Slaves_DN.size()))
        return true;
    TSlave_DN& s = m_model.List_Slaves_DN[std::size_t(Slave_Before_Select)];
    auto take = [](const TExtColumnGrid* g, QStringList& offsets, QStringList& mnemonics) {
        // The header row is not counted: a grid of 9 rows against lists of 8 copies rows 1 to 8.
        const int n = qMin(g->RowCount() - 1, int(offsets.size()));
        for (int r = 1; r <= n; ++r) {
            offsets[r - 1] = g->GetCellEx(1, r);
            mnemonics[r - 1] = g->GetCellEx(2, r);
        }
    };
    take(ACG_ByteIN, s.SL_ByteIN, s.SL_ByteIN_M);
    take(ACG_ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M);
    return true;
}

// A mnemonic list shorter than the offsets gives empty cells, because value() returns an empty
// string past its end.
void TFDefOffset::fillByteGrid(TExtColumnGrid* g, const QStringList& offsets,
                               const QStringList& mnemonics)
{
    g->BeginUpdate();
    g->SetRowCount(int(offsets.size()) + 1);
    for (int r = 1; r <= offsets.size(); ++r) {
        g->SetCellEx(0, r, QString::number(r - 1));
        g->SetCellEx(1, r, offsets[r - 1]);
        g->SetCellEx(2, r, mnemonics.value(r - 1));
    }
    g->EndUpdate();
}

// With no slave shown, both grids keep only their header rows.
void TFDefOffset::Update_Slave_DN()
{
    if (Slave_Before_Select < 0 || Slave_Before_Select >= int(m_model.List_Slaves_DN.size())) {
        fillByteGrid(ACG_ByteIN, {}, {});
        fillByteGrid(ACG_ByteOUT, {}, {});
        return;
    }
    const TSlave_DN& s = m_model.List_Slaves_DN[std::size_t(Slave_Before_Select)];
    fillByteGrid(ACG_ByteIN, s.SL_ByteIN, s.SL_ByteIN_M);
    fillByteGrid(ACG_ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M);
}

bool TFDefOffset::Check_Data()
{
    const DefOffsetFault fault = m_model.Check_Data();
    if (fault.ok())
        return true;
    m_ctx.dialogs->showError(defOffsetFaultMessage(fault, *m_ctx.state), this);
    return false;
}

// The grids are saved into the model first, so the check sees the latest edits. Answering No to
// the question, or a failed check or save, leaves the dialog open with nothing lost. Only a
// successful save closes it with mrOk.
void TFDefOffset::bitbtn1Click()
{
    Save_Data_ByteIN_ByteOUT();
    if (!Check_Data())
        return;
    // What the files held that the window could not read would be lost by saving.
    if (m_opening.askBeforeSaving()
        && !m_ctx.dialogs->askYesNo(defOffsetOpeningMessage(m_opening, *m_ctx.state)
                                        + QLatin1Char('\n') + text(kTextSaveAnyway),
                                    this))
        return;
    if (Save_Offset_Slave_DN())
        done(mrOk);
}

// A failed save shows the model's message and keeps the dialog open.
bool TFDefOffset::Save_Offset_Slave_DN()
{
    const FileResult saved = m_model.Save_Offset_Slave_DN(m_ctx.state->File_DNETM_DefOff);
    if (!saved.ok)
        m_ctx.dialogs->showError(saved.message, this);
    return saved.ok;
}

}  // namespace zfw
