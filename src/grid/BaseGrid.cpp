// The base grid's cell model side: the store as the layout's one source of counts and sizes,
// text access, repaints from the operations' notices, and the cell graphics held in the
// store's cell properties.

#include "grid/BaseGrid.h"
#include "grid/core/GridNavigation.h"

#include <algorithm>

namespace zfw {

namespace {

// New properties carry the base grid's look of the moment: its font and colour, left and top
// aligned, its word wrap. A cell given only a flag or an object used to take the window colour
// and no font, and so stood out of a grid in any other colour.
void baseCellDefaults(const TBaseGrid& grid, TCellDefaults& Defaults)
{
    const QFont& f = grid.font();
    Defaults.FontName = f.family();
    Defaults.FontSize = std::max(0, f.pointSize());
    Defaults.FontStyle = (f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0)
                         | (f.underline() ? fsUnderline : 0) | (f.strikeOut() ? fsStrikeOut : 0);
    Defaults.BrushColor = grid.Color();
    Defaults.ColorTo = clNone;
    Defaults.MirrorColor = clNone;
    Defaults.MirrorColorTo = clNone;
    Defaults.HA = TAlignment::taLeftJustify;
    Defaults.VA = TVAlignment::vtaTop;
    Defaults.WW = grid.store().WordWrap();
    Defaults.GD = TCellGradientDirection::GradientVertical;
}

}  // namespace

TBaseGrid::TBaseGrid(QWidget* parent)
    : TStringGrid(parent), m_store(TStringGrid::ColCount(), TStringGrid::RowCount()),
      m_updateLock({[this] { return testAttribute(Qt::WA_WState_Created) && isVisible(); },
                    [this](bool on) { setUpdatesEnabled(on); },
                    // The end of the lock repaints the whole grid whatever a derived
                    // grid's Invalidate would skip, and the control border around the cells:
                    // the border is left out while the lock is held, so a frame painted
                    // under StartUpdate (which leaves drawing on) kept the plain frame after
                    // the lock ended.
                    [this] {
                        if (m_destroying)
                            return;
                        TBaseGrid::Invalidate();
                        update();
                    }})
{
    m_ops.setFixedCols(TStringGrid::FixedCols());
    m_ops.setFixedRows(TStringGrid::FixedRows());
    m_ops.setOwner(this);
    // From here on the store is the one owner of counts and sizes; the layout reads them.
    setSizeSource(&m_store);
    TStringGrid::SetDefaultDrawing(false);
    // The display-text hook dispatches at call time, so a derived grid's override answers once
    // it exists. A derived grid may put its own look hook in place of the base one.
    m_ops.setDisplTextHook(
        [this](int ACol, int ARow, QString& Value) { GetDisplText(ACol, ARow, Value); });
    // The wide step runs only while its event is assigned: without it a text is answered as
    // stored, not in its packed form.
    m_store.OnGetDisplWideText = [this](int ACol, int ARow, QString& Value) {
        if (!OnGetDisplWideText)
            return false;
        DoGetDisplWideText(ACol, ARow, Value);
        return true;
    };
    m_ops.setDefaultsHook(
        [this](int, int, TCellDefaults& Defaults) { baseCellDefaults(*this, Defaults); });
}

TBaseGrid::~TBaseGrid()
{
    m_destroying = true;
    SetUndoRedo(nullptr);
    m_ops.setOwner(nullptr);
    // The framework grid outlives the store by a few steps of its own destruction.
    setSizeSource(nullptr);
}

// A negative count keeps its old meaning (none); the operations layer refuses it.
void TBaseGrid::SetColCount(int n) { m_ops.setColCount(std::max(0, n)); }
void TBaseGrid::SetRowCount(int n) { m_ops.setRowCount(std::max(0, n)); }
void TBaseGrid::SetFixedCols(int n) { m_ops.setFixedCols(std::max(0, n)); }
void TBaseGrid::SetFixedRows(int n) { m_ops.setFixedRows(std::max(0, n)); }
void TBaseGrid::SetDefaultColWidth(int w) { m_ops.setDefaultColWidth(w); }
void TBaseGrid::SetDefaultRowHeight(int h) { m_ops.setDefaultRowHeight(h); }
void TBaseGrid::SetColWidths(int DCol, int w) { m_ops.setColWidth(DCol, w); }
void TBaseGrid::SetRowHeights(int ARow, int h) { m_ops.setRowHeight(ARow, h); }

void TBaseGrid::repaintIfChanged(bool changed)
{
    if (changed)
        Invalidate();
}

#define ZFW_BASE_STORE_REPAINT(Name, Type)                                                         \
    void TBaseGrid::Set##Name(Type Value)                                                          \
    {                                                                                              \
        const bool changed = !(Name == Value);                                                     \
        Name = Value;                                                                              \
        repaintIfChanged(changed);                                                                 \
    }
ZFW_BASE_STORE_REPAINT(ActiveRowShow, bool)
ZFW_BASE_STORE_REPAINT(ActiveRowColor, TColor)
ZFW_BASE_STORE_REPAINT(ActiveRowColorTo, TColor)
ZFW_BASE_STORE_REPAINT(ActiveRowMirrorColor, TColor)
ZFW_BASE_STORE_REPAINT(ActiveRowMirrorColorTo, TColor)
ZFW_BASE_STORE_REPAINT(SelectionStyle, TGridSelectionStyle)
#undef ZFW_BASE_STORE_REPAINT

void TBaseGrid::SetGridLineWidth(int Value)
{
    // A negative width would shrink the content rectangle outwards.
    Value = std::max(0, Value);
    m_gridLineWidth = Value;
    Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor Value)
{
    const bool changed = Value != m_gridLineColor;
    m_gridLineColor = Value;
    repaintIfChanged(changed);
}

void TBaseGrid::SetGridFixedLineColor(TColor Value)
{
    const bool changed = Value != m_gridFixedLineColor;
    m_gridFixedLineColor = Value;
    repaintIfChanged(changed);
}

void TBaseGrid::SetDefaultDrawing(bool Value)
{
    m_defaultDrawing = Value;
    TStringGrid::SetDefaultDrawing(false);
}

void TBaseGrid::Invalidate()
{
    if (m_updateLock.LockUpdate())
        return;
    TStringGrid::Invalidate();
}

void TBaseGrid::invalidateStoreCell(int DCol, int ARow)
{
    if (m_destroying || m_updateLock.LockUpdate())
        return;
    // Whether the cell's rows can be on screen is answered from the visible page alone: the
    // rectangle of a cell far below the page would cost a walk over every row between.
    const int ACol = m_store.RealColIndex(DCol);
    int top = ARow;
    int bottom = ARow;
    if (m_store.IsMergedCell(ACol, ARow)) {
        const TCellRange area = m_store.FullCell(ACol, ARow);
        top = area.Top;
        bottom = area.Bottom;
    }
    const bool inFixed = top < FixedRows();
    const bool inPage = bottom >= TopRow() && top <= geometryModel().lastPartlyVisibleRow();
    if (!inFixed && !inPage)
        return;
    InvalidateCell(DCol, ARow);
}

void TBaseGrid::repaintCell(int displCol, int r) { invalidateStoreCell(displCol, r); }

void TBaseGrid::RepaintCell(int ACol, int ARow)  // NOLINT(bugprone-virtual-near-miss)
{
    if (ACol < 0 || ACol >= m_store.TotalColCount() || m_store.IsHiddenColumn(ACol))
        return;
    // CellRect answers the whole merged area, so the area is repainted with the cell.
    InvalidateCell(m_store.DisplColIndex(ACol), ARow);
}

void TBaseGrid::KeyDown(int& Key, TShiftState Shift)
{
    const NavState nav{Col(), Row(), FixedCols(), FixedRows(), TopRow(), VisibleRowCount()};
    const int oldRow = Row();
    const bool moveAnchor = !(Shift.testFlag(ssShift) && Options().testFlag(goRangeSelect));
    // The framework steps one cell, which from inside a merged area lands inside it again: the
    // cell goes to the area's far edge first.
    MoveKey mk = MoveKey::Other;
    switch (Key) {
    case VK_LEFT: mk = MoveKey::Left; break;
    case VK_RIGHT: mk = MoveKey::Right; break;
    case VK_UP: mk = MoveKey::Up; break;
    case VK_DOWN: mk = MoveKey::Down; break;
    case VK_NEXT: mk = MoveKey::PageDown; break;
    default: break;
    }
    if (mk != MoveKey::Other) {
        const QPoint pre = mergedKeyPreMove(m_store, mk, nav);
        if (pre != QPoint(Col(), Row()))
            MoveCurrentCell(pre.x(), pre.y(), moveAnchor, false);
    }
    TStringGrid::KeyDown(Key, Shift);
    const int last = RowCount() - 1;
    if (m_store.FHideLastRow() && Row() == last && oldRow != last && last - 1 >= FixedRows())
        MoveCurrentCell(Col(), last - 1, moveAnchor, true);
    const QPoint base = m_store.MoveToBaseCell(Col(), Row());
    if (base != QPoint(Col(), Row()))
        MoveCurrentCell(base.x(), base.y(), moveAnchor, true);
}

// One notch steps one row. It leaves a merged area from its far edge, as the arrow keys do:
// ending each step on the area's base cell alone kept the current cell in an area two rows
// high for good.
bool TBaseGrid::IsHiddenRow(int ARow, std::unique_ptr<std::vector<int>>& ListHidden) const
{
    if (!ListHidden) {
        ListHidden = std::make_unique<std::vector<int>>();
        ListHidden->reserve(std::size_t(m_store.NumHiddenRows()));
        for (int r = 0; r < m_store.TotalRowCount(); ++r)
            if (m_store.IsHiddenRow(r))
                ListHidden->push_back(r);
    }
    return std::binary_search(ListHidden->begin(), ListHidden->end(), ARow);
}

bool TBaseGrid::DoMouseWheelDown(TShiftState Shift, QPoint MousePos)
{
    const NavState before{Col(), Row(), FixedCols(), FixedRows(), TopRow(), VisibleRowCount()};
    const QPoint pre = mergedKeyPreMove(m_store, MoveKey::Down, before);
    if (pre != QPoint(Col(), Row()))
        MoveCurrentCell(pre.x(), pre.y(), true, false);
    const bool result = TStringGrid::DoMouseWheelDown(Shift, MousePos);
    const int last = RowCount() - 1;
    if (m_store.FHideLastRow() && Row() == last && last - 1 >= FixedRows())
        MoveCurrentCell(Col(), last - 1, true, true);
    const NavState after{Col(), Row(), FixedCols(), FixedRows(), TopRow(), VisibleRowCount()};
    const int top = wheelDownTopRow(m_store, after);
    if (top != TopRow())
        SetTopRow(top);
    const QPoint base = m_store.MoveToBaseCell(Col(), Row());
    if (base != QPoint(Col(), Row()))
        MoveCurrentCell(base.x(), base.y(), true, true);
    return result;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState Shift, QPoint MousePos)
{
    const NavState before{Col(), Row(), FixedCols(), FixedRows(), TopRow(), VisibleRowCount()};
    const QPoint pre = mergedKeyPreMove(m_store, MoveKey::Up, before);
    if (pre != QPoint(Col(), Row()))
        MoveCurrentCell(pre.x(), pre.y(), true, false);
    const bool result = TStringGrid::DoMouseWheelUp(Shift, MousePos);
    const QPoint base = m_store.MoveToBaseCell(Col(), Row());
    if (base != QPoint(Col(), Row()))
        MoveCurrentCell(base.x(), base.y(), true, true);
    return result;
}

void TBaseGrid::textWritten(int ACol, int ARow)
{
    if (m_store.GetGridObject(ACol, ARow)) {
        const QPoint base = m_store.BaseCell(ACol, ARow);
        UpdateCellScrollBar(base.x(), base.y());
    }
    cellChanged(ACol, ARow);
    if (m_store.FHideLastRow() && ARow == m_store.RowCount() - 1)
        LastRowChanged();
}

void TBaseGrid::gridChange(const GridChange& change)
{
    if (m_destroying)
        return;
    const TCellRange& r = change.range;
    switch (change.kind) {
    case GridChangeKind::Text:
    case GridChangeKind::Cleared: textWritten(r.Left, r.Top); return;
    case GridChangeKind::Graphic: cellChanged(r.Left, r.Top); return;
    case GridChangeKind::CheckState:
        for (int row = r.Top; row <= r.Bottom; ++row)
            for (int c = r.Left; c <= r.Right; ++c)
                cellChanged(c, row);
        return;
    case GridChangeKind::Properties:
        if (r.Left == r.Right && r.Top == r.Bottom)
            cellChanged(r.Left, r.Top);
        else
            Invalidate();
        return;
    case GridChangeKind::Texts:
    case GridChangeKind::RowCells:
        Invalidate();
        if (m_store.FHideLastRow() && r.Bottom == m_store.RowCount() - 1)
            LastRowChanged();
        return;
    case GridChangeKind::Merge:
    case GridChangeKind::Split:
    case GridChangeKind::Headers:
    case GridChangeKind::Hooks: Invalidate(); return;
    case GridChangeKind::Hidden:
        // Kept for a hidden row or column: nothing on screen changed.
        return;
    case GridChangeKind::ColWidth:
        for (int d = r.Left; d <= r.Right; ++d)
            colWidthChanged(d);
        return;
    case GridChangeKind::RowHeight:
        for (int row = r.Top; row <= r.Bottom; ++row)
            rowHeightChanged(row);
        return;
    case GridChangeKind::HideRows:
    case GridChangeKind::ShowRows:
    case GridChangeKind::InsertRows:
    case GridChangeKind::DeleteRows:
    case GridChangeKind::MoveRows:
        // Heights move with their rows and new rows get the default: no height hook, as
        // before, when nothing but the structure changed.
        sizesChanged(false, false);
        // Rows above the change kept their heights.
        layoutChanged(r.Top);
        return;
    case GridChangeKind::HideCols:
    case GridChangeKind::ShowCols:
    case GridChangeKind::InsertCols:
    case GridChangeKind::DeleteCols:
    case GridChangeKind::MoveCol:
    case GridChangeKind::Counts:
        sizesChanged(false, false);
        layoutChanged(0);
        return;
    case GridChangeKind::DefaultSize:
        sizesChanged(true, true);
        layoutChanged(0);
        return;
    case GridChangeKind::Fixed:
        sizesChanged(false, false);
        layoutChanged(0);
        return;
    }
}

void TBaseGrid::cellChanged(int ACol, int ARow)
{
    if (m_destroying || m_store.IsHiddenColumn(ACol))
        return;
    invalidateStoreCell(m_store.DisplColIndex(ACol), ARow);
}

void TBaseGrid::gridChanged() { layoutChanged(0); }

void TBaseGrid::layoutChanged(int FirstRow)
{
    if (m_destroying)
        return;
    Invalidate();
}

void TBaseGrid::colWidthChanged(int DCol)
{
    if (m_destroying)
        return;
    ColWidthsChanged();
    Invalidate();
}

void TBaseGrid::rowHeightChanged(int ARow)
{
    if (m_destroying)
        return;
    RowHeightsChanged();
    Invalidate();
}

TRect TBaseGrid::CellRect(int DCol, int ARow) const
{
    const TRect own = TStringGrid::CellRect(DCol, ARow);
    const int ACol = m_store.RealColIndex(DCol);
    if (DCol < 0 || DCol >= ColCount())
        return own;
    const bool merged = m_store.IsMergedCell(ACol, ARow);
    // A cell that holds a control answers where it lies also while scrolled out of view, so
    // that the control can be kept in step with its cell.
    const TCellProperties* props = m_store.GetGridObject(ACol, ARow);
    if (!merged && !(props && props->Control))
        return own;
    // The framework knows where the visible cells are; the store adds the area around them.
    const FrameworkGridGeometry& geo = geometryModel();
    CellStore::ViewOrigin view;
    view.LeftCol = LeftCol();
    view.TopRow = TopRow();
    view.ScrollLeft = geo.colLeft(LeftCol());
    view.ScrollTop = geo.rowTop(TopRow());
    const QRect area = m_store.CellRect(ACol, ARow, view);
    const QRect client(0, 0, ClientWidth(), ClientHeight());
    if (merged && !area.intersects(client))
        return {};
    // The store lays the area out left to right, as the geometry does before it mirrors.
    return geo.mirrored(TRect::fromQRect(area));
}

QString TBaseGrid::GetEditText(int DCol, int ARow)
{
    QString value = GetCellEx(RealColIndex(DCol), ARow);
    if (OnGetEditText)
        OnGetEditText(this, DCol, ARow, value);
    return value;
}

void TBaseGrid::SetEditText(int DCol, int ARow, const QString& Value)
{
    const int ACol = RealColIndex(DCol);
    if (GetCellEx(ACol, ARow) != Value)
        SetCellEx(ACol, ARow, Value);
    if (OnSetEditText)
        OnSetEditText(this, DCol, ARow, Value);
}

const CellGraphicState* TBaseGrid::ownGraphic(int c, int r) const
{
    return m_store.GetGraphicObjectEx(c, r);
}

bool TBaseGrid::setOwnGraphic(int c, int r, std::unique_ptr<CellGraphicState> g)
{
    if (!g && !m_store.GetGridObject(c, r))
        return true;  // nothing to remove: no properties are made for it
    // A new or removed graphic changes what the cell shows, so the cell is repainted (through
    // the operation's notice). Creating one used to repaint only cells behind a hidden column,
    // so a box added elsewhere stayed unseen until something else repainted its cell.
    // Outside the grid the operation is refused and g is freed here.
    return m_ops.changeProperties(c, r, [&](TCellProperties& props) {
        props.FGraphicObject.reset(std::move(g));
    });
}

void TBaseGrid::ClearColumnCells(int ACol)
{
    if (ACol < 0 || ACol >= m_store.TotalColCount())
        return;
    const CellsOperation op(*this);
    for (int r = 0; r < m_store.RowCount(); ++r)
        m_ops.clearCell(ACol, r);
}

void TBaseGrid::ClearRowCells(int ARow)
{
    if (ARow < 0 || ARow >= m_store.RowCount())
        return;
    const CellsOperation op(*this);
    for (int c = 0; c < m_store.TotalColCount(); ++c)
        m_ops.clearCell(c, ARow);
}

bool TBaseGrid::changeOwnGraphic(int c, int r, const std::function<void(CellGraphicState&)>& change)
{
    return m_ops.changeGraphic(c, r, change);
}

std::unique_ptr<CellGraphicState> TBaseGrid::takeOwnGraphic(int c, int r)
{
    const TCellProperties* props = m_store.GetGridObject(c, r);
    if (!props || !props->FGraphicObject)
        return nullptr;
    std::unique_ptr<CellGraphicState> g;
    m_ops.changeProperties(c, r, [&](TCellProperties& p) { g = p.FGraphicObject.take(); });
    return g;
}

}  // namespace zfw
