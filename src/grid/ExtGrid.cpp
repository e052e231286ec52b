// The string grid's construction and lifecycle. Process-wide set-up that the grid had
// elsewhere (a thread window hook, class registration, OLE) has no counterpart here: the
// grid needs no state outside its own object.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridFooterPanel.h"
#include "grid/GridSearchFooter.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/paint/GridLook.h"

#include <QEvent>
#include <QStyle>

#include <utility>

namespace zfw {

std::unique_ptr<EditSession> TExtStringGrid::makeEditSession(TExtStringGrid& grid)
{
    return std::make_unique<EditSession>(grid);
}

std::unique_ptr<GridEditorRegistry> TExtStringGrid::makeEditorRegistry()
{
    auto registry = std::make_unique<GridEditorRegistry>();
    registerBuiltInEditors(*registry);
    return registry;
}

IGridCellEditor* TExtStringGrid::cellEditor(TEditorType kind)
{
    return d->m_editors->editor(kind, *this);
}

void TExtStringGrid::repaintLastFixedRow()
{
    if (FixedRows() > 0)
        InvalidateGridRect({0, FixedRows() - 1, ColCount() - 1, FixedRows() - 1});
}

TExtStringGrid::TExtStringGrid(QWidget* parent)
    : TBaseGrid(parent), d(std::make_unique<ExtGridPrivate>(*this)), SearchPanel(this),
      FloatingFooter(this), PrintSettings(this), SortSettings(this), ControlLook(this),
      CellNode(this), SyncGrid(this), Filter(this), ColumnSize(this)
{
    d->m_session = makeEditSession(*this);
    d->m_gridTimer.start(kGridTimerMs, this);
    d->m_editors = makeEditorRegistry();
    wirePainting();
    wireScrolling();
    SearchPanel.OnInvalidate = [this](TSearchPanel*) { Invalidate(); };
    FloatingFooter.OnPanelChange = [this](TFloatingFooter*) { Invalidate(); };
    FloatingFooter.OnLayout = [this](TFloatingFooter*, const FloatingFooterLayout& layout) {
        applyFooterLayout(layout);
    };
    SortSettings.OnInvalidate = [this](TSortSettings*) { Invalidate(); };
    SortSettings.OnHeaderChange = [this](TSortSettings*) { repaintLastFixedRow(); };
    SortSettings.OnRemove = [this](TSortSettings*) {
        SortIndexes.clear();
        repaintLastFixedRow();
    };
    SortSettings.OnFixedRows = [this](const TSortSettings*) { return FixedRows(); };
    CellNode.OnChange = [this](TCellNode*) { Invalidate(); };
    Filter.OnRepaintHeader = [this](TFilter*, int Col) {
        if (RowCount() > 0 && Col >= 0 && Col < ColCount())
            InvalidateCell(DisplColIndex(Col), 0);
    };
    FilterDropDown.OnChange = [this](TFilterDropDown*) { Invalidate(); };
    Navigation.OnChange = [this](TNavigation*) {
        Invalidate();
        NavigationChanged();
    };
    MouseActions.OnChange = [this](TMouseActions*) {
        Invalidate();
        MouseActionsChanged();
    };
    MouseActions.OnInvalidate = [this](TMouseActions*) { Invalidate(); };
    // Editing by double click only: editing that was on stops until the next double click.
    MouseActions.OnDisableEdit = [this](TMouseActions*) {
        HideEditor();
        SetOptions(Options() & ~TGridOptions(goEditing));
    };
    Bands.OnChange = [this](TBands*) { BandsChanged(); };
    DragDropSettings.OnDropTargetChange = [this](TDragDropSettings*, bool on) {
        viewport()->setAcceptDrops(on);
    };
    // New cell properties start from the look the cell has without them.
    ops().setDefaultsHook([this](int ACol, int ARow, TCellDefaults& d) {
        GetDefaultVisualProperties(ACol, ARow, d);
    });

    FixedFont.setFamily(QStringLiteral("Tahoma"));
    FixedFont.setBold(true);
    ActiveCellFont.setBold(true);

    ops().setWordWrap(true);
    SetScrollBars(ssBoth);
    SetRowCount(10);
    resize(400, 250);
    SetDefaultRowHeight(22);
    ops().setFixedRowHeight(22);

    VKTGradientTo = fromQColor(toQColor(clBtnFace, palette())) & 0xFFFFFF;
    // The colour style comes after the look's colours and the selection colour above, so its
    // reset is what a new grid shows: system selection colours and button-face headers.
    SetComponentStyle(tsWindowsXP);
    // The flat bars start as thick as the desktop's own vertical bar, not a fixed 17 pixels
    // that matched one desktop only.
    ScrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);

    // The two button editors exist from the start, hidden and disabled until an edit opens
    // one of them.
    d->m_editBtn = new TGridEditBtn(this);
    d->m_unitEditBtn = new TGridUnitEditBtn(this);
    for (TEsgEditBtn* e :
         {static_cast<TEsgEditBtn*>(d->m_editBtn), static_cast<TEsgEditBtn*>(d->m_unitEditBtn)}) {
        e->setEnabled(false);
        e->hide();
        e->setButtonCaption(QStringLiteral("..."));
        e->setBorder(false);
    }
    d->m_editBtn->setIsWinXP(true);
    connect(d->m_unitEditBtn, &TEsgUnitEditBtn::unitChanged, this,
            [this](QObject*, const QString& NewUnit) { DoUnitChanged(NewUnit); });

    createBottomPanels();

    // The grid follows its window's size through its own event filter. Handing each grid the
    // window's one resize handler (and restoring it when the grid goes) chained the grids:
    // freeing them in creation order left the window calling a freed grid, and a handler the
    // window's own code set afterwards was dropped.
    installEventFilter(this);
    watchWindow();
}

TExtStringGrid::~TExtStringGrid()
{
    // The editor goes with the grid's children, after this grid is torn down; its focus
    // handling must not reach the grid meanwhile.
    if (TExtInplaceEdit* ed = NormalEdit())
        ed->gridDestroying();
    if (d->m_editCombo)
        d->m_editCombo->gridDestroying();
    for (IFixedCellEditor* ed : d->m_editors->fixedEditors())
        ed->gridDestroying();
    // The layout the user left goes where the grid loads it from next time.
    if (ColumnSize.Save)
        SaveColSizes();
    if (d->m_watchedWindow)
        d->m_watchedWindow->removeEventFilter(this);
    // The panels paint and report through this grid: they go while it is whole.
    delete d->m_footerPanel;
    delete d->m_searchFooterPanel;
    d->m_footerPanel = nullptr;
    d->m_searchFooterPanel = nullptr;
    // Controls placed in cells are children of the grid and go with it; their destroyed
    // signals must not reach a grid that is being torn down.
    for (const ControlItem& item : d->m_controls)
        if (item.Control)
            item.Control->disconnect(this);
}

void TExtStringGrid::GetDefaultVisualProperties(int ACol, int ARow, TCellDefaults& d)
{
    // New properties start from the look the cell shows without them: a cell given only a flag
    // (read-only, an object) kept the window colour and left alignment, and so stood out of a
    // grid in another colour or alignment. The values are taken as the painter takes them, but
    // without asking the colour, gradient, alignment and word-wrap events: creating a cell's
    // properties is no painting, and those events would fire for every cell given a flag. The
    // word wrap stays the grid's, as before (a painter's answer kept in the cell changed how
    // its line breaks show). The font stays unset, so that the cell follows the grid's font
    // and, on paper, the print font.
    d.BrushColor = Color();
    d.ColorTo = clNone;
    CellAlignmentInput in;
    in.defaultAlignment = DefaultAlignment;
    in.vAlignment = VAlignment;
    in.autoNumAlign = AutoNumAlign;
    // The stored text, not the display text: its hooks are events too. A formula's cell keeps
    // the grid's alignment, as the painter ignores a formula cell's own.
    in.text = store().GetGridCell(ACol, ARow);
    const CellAlignment a = zfw::CalcCellAlignment(in);
    d.HA = a.horizontal;
    d.VA = a.vertical;
    // A fixed, banded or selected cell, or one over a gradient background, carries no
    // background of its own: a read-only flag set on a header must not paint it in a cell
    // colour, the bands and the gradient keep showing, and a cell flagged while selected
    // follows the grid's colour as the other cells do.
    const TBackGroundDisplay back = BackGround().Display;
    const bool selected = drawStateOf(DisplColIndex(ACol), ARow).testFlag(gdSelected);
    if (IsFixed(ACol, ARow) || Bands.Active() || back == bdGradientHorz || back == bdGradientVert
        || selected) {
        d.BrushColor = clNone;
        d.ColorTo = clNone;
    }
}

void TExtStringGrid::watchWindow()
{
    QWidget* w = window();
    if (w == this)
        w = nullptr;
    if (w == d->m_watchedWindow)
        return;
    if (d->m_watchedWindow)
        d->m_watchedWindow->removeEventFilter(this);
    d->m_watchedWindow = w;
    if (w) {
        w->installEventFilter(this);
        d->m_prevFormSize = w->size();
    }
}

bool TExtStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The window is settled once the grid is shown: an ancestor may have been moved into
    // another window without the grid hearing of it.
    if (watched == this
        && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        watchWindow();
        // A grid made in code is never loaded from a form: its saved widths come when its
        // window is first shown, as for a loaded grid whose window is made after loading.
        if (event->type() == QEvent::Show && !std::exchange(d->m_windowShown, true)
            && ColumnSize.Save)
            LoadColSizes();
    } else if (watched == this && event->type() == QEvent::Resize) {
        layoutBottomPanels();
    } else if (watched == d->m_watchedWindow && event->type() == QEvent::Resize) {
        OwnerFormResize();
    }
    return TBaseGrid::eventFilter(watched, event);
}

void TExtStringGrid::OwnerFormResize()
{
    if (!d->m_watchedWindow || isDestroying())
        return;
    if (SizeWithForm) {
        const QSize form = d->m_watchedWindow->size();
        const int W = width() + form.width() - d->m_prevFormSize.width();
        const int H = height() + form.height() - d->m_prevFormSize.height();
        if (W > 0 && H > 0) {
            resize(W, H);
            d->m_prevFormSize = form;
        }
    }
    // A layout may have given the grid its new width before the form heard of its own.
    StretchColumn(ColumnSize.StretchColumn);
}

void TExtStringGrid::Click()
{
    TBaseGrid::Click();
    es().FEntered = false;
    RememberCellValue(Col(), Row());
}

void TExtStringGrid::Assign(const QObject* Source)
{
    const auto* src = qobject_cast<const TExtStringGrid*>(Source);
    if (!src || src == this)
        return;
    setFont(src->font());
    ActiveCellColor = src->ActiveCellColor;
    ActiveCellColorTo = src->ActiveCellColorTo;
    ActiveCellFont = src->ActiveCellFont;
    ActiveCellFontColor = src->ActiveCellFontColor;
    ActiveCellShow = src->ActiveCellShow;
    ActiveRowShow = src->ActiveRowShow;
    FFilterDropDownAuto = src->FFilterDropDownAuto;
    FilterDropDownColumns = src->FilterDropDownColumns;
    FilterDropDown.Assign(src->FilterDropDown);
    AnchorHint = src->AnchorHint;
    AutoNumAlign = src->AutoNumAlign;
    EnhTextSize = src->EnhTextSize;
    AutoSize = src->AutoSize;
    SetAutoThemeAdapt(src->AutoThemeAdapt());
    AutoFilterUpdate = src->AutoFilterUpdate;
    MouseActions.Assign(src->MouseActions);
    Navigation.Assign(src->Navigation);
    Grouping.Assign(src->Grouping);
    SearchFooter.Assign(src->SearchFooter);
    PrintSettings.Assign(src->PrintSettings);
    Filter.Assign(src->Filter);
    HTMLSettings.Assign(src->HTMLSettings);
    Bands.Assign(src->Bands);
    CellNode.Assign(src->CellNode);
    SortSettings.Assign(src->SortSettings);
    DragScrollOptions.Assign(src->DragScrollOptions);
    DragDropSettings.Assign(src->DragDropSettings);
    ProgressAppearance().Assign(src->d->m_progressAppearance);
    ColumnSize.Assign(src->ColumnSize);
    SyncGrid.Assign(src->SyncGrid);
    FocusHelper.Assign(src->FocusHelper);
    ops().setFixedRowAlways(src->store().FixedRowAlways());
    SetColCount(src->ColCount());
    SetRowCount(src->RowCount());
    SetFixedRows(src->FixedRows());
    SetFixedCols(src->FixedCols());
    SetDefaultColWidth(src->DefaultColWidth());
    SetDefaultRowHeight(src->DefaultRowHeight());
    ops().setFixedRowHeight(src->store().FixedRowHeight());
    ops().setFixedColWidth(src->store().FixedColWidth());
    InvalidEntryTitle = src->InvalidEntryTitle;
    InvalidEntryIcon = src->InvalidEntryIcon;
    InvalidEntryText = src->InvalidEntryText;
    SetOptions(src->Options());
    for (int DCol = 0; DCol < src->ColCount(); ++DCol)
        SetColWidths(DCol, src->ColWidths(DCol));
    SetColumnHeaders(src->ColumnHeaders());
    for (int r = 0; r < src->RowCount(); ++r)
        SetRowHeights(r, src->RowHeights(r));
    SetScrollProportional(src->ScrollProportional());
    ScrollSynch = src->ScrollSynch;
    SetScrollWidth(src->ScrollWidth);
    ScrollHints = src->ScrollHints;
    SetScrollBarAlways(src->ScrollBarAlways());
    SetScrollBars(src->ScrollBars());
    // Through the writers: a scroll type only stored left the copy with the window's bars
    // under a drawn-bar type, which then could never be switched on, as it counted as set.
    SetScrollColor(src->ScrollColor);
    SetScrollType(src->ScrollType);
    SetScrollWidth(src->ScrollWidth);
    AssignCells(Source);
}

void TExtStringGrid::Loaded()
{
    TBaseGrid::Loaded();
    ops().showColumnHeaders();
    ops().showRowHeaders();
    if (AutoSize)
        AutoSizeColumns(false, 4);
    // Every loaded grid gets these lower limits for its sizing, as the public values, so that
    // a caller reads them and may lift them again with 0. A limit given before loading is
    // kept: overwriting it lost the caller's setting.
    if (MinRowHeight == 0)
        MinRowHeight = DefaultRowHeight();
    if (MinColWidth == 0)
        MinColWidth = 10;
    d->m_loaded = true;
    if (Look() == TGridLook::glVKT) {
        // Set while loading, the look kept its name but not all its colours, and the writer
        // ignores the same value: going through another look applies it now.
        SetLook(TGridLook::glCustom);
        SetLook(TGridLook::glVKT);
    }
    InitOrigColSizes();
    if (ColumnSize.Save)
        LoadColSizes();
    if (d->m_balloonSettings.Enable())
        BalloonInit();
    if (Options().testFlag(goAlwaysShowEditor)) {
        // The grid opens its own editors: always-edit is a navigation setting here.
        Navigation.AlwaysEdit = true;
        TGridOptions o = Options();
        o.setFlag(goAlwaysShowEditor, false);
        SetOptions(o);
    }
    // Themes are always in use here, so a themed control style stays as it is.
    SearchFooter.SetAutoThemeAdapt(AutoThemeAdapt());
    d->m_searchFooterPanel->applySettings(SearchFooter);
    layoutBottomPanels();
    refreshScrollBars();
    // The grid follows later theme changes through its change event.
    if (AutoThemeAdapt())
        ThemeAdapt();
    SetColumnOrder();
}

void TExtStringGrid::SetAutoSize(bool Value)
{
    AutoSize = Value;
    if (Value && isLoaded())
        AutoSizeColumns(false, 10);
}

QString TExtStringGrid::Version() const
{
    const int v = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4")
        .arg((v >> 24) & 0xFF)
        .arg((v >> 16) & 0xFF)
        .arg((v >> 8) & 0xFF)
        .arg(v & 0xFF);
}

QString TExtStringGrid::GetVersionString() const
{
    return Version() + QStringLiteral(" Sep, 2012");
}

}  // namespace zfw
