// The base grid's cell model side: counts and sizes kept in step between the store and the
// framework grid, text access, repaint requests from the store, and the cell graphics held in
// the store's cell properties.

#include "grid/BaseGrid.h"

#include <algorithm>

namespace zfw {

TBaseGrid::TBaseGrid(QWidget* parent)
    : TStringGrid(parent),
      m_store(TStringGrid::ColCount(), TStringGrid::RowCount(), [](TCellGraphic* g) { delete g; }),
      m_updateLock({[this] { return testAttribute(Qt::WA_WState_Created) && isVisible(); },
                    [this](bool on) { setUpdatesEnabled(on); },
                    // The end of the lock repaints the whole grid whatever a derived
                    // grid's Invalidate would skip.
                    [this] {
                        if (!m_destroying)
                            TBaseGrid::Invalidate();
                    }})
{
    m_ops.setFixedCols(TStringGrid::FixedCols());
    m_ops.setFixedRows(TStringGrid::FixedRows());
    m_ops.setOwner(this);
    syncFromStore();
    TStringGrid::SetDefaultDrawing(false);
}

TBaseGrid::~TBaseGrid()
{
    m_destroying = true;
    m_ops.setOwner(nullptr);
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

void TBaseGrid::syncFromStore(int FirstRow)
{
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    // Counts before fixed counts: the framework clamps the fixed counts to the counts.
    TStringGrid::SetColCount(m_store.ColCount());
    TStringGrid::SetRowCount(m_store.RowCount());
    // Under FixedColAlways / FixedRowAlways the store answers one fixed column or row even
    // when that is all there is; the framework keeps one scrollable row and column and shows
    // the lone title as it can. That is a state of the grid, not a misuse worth a warning.
    const int fixedCols = std::min(m_store.FixedCols(), std::max(0, m_store.ColCount() - 1));
    const int fixedRows = std::min(m_store.FixedRows(), std::max(0, m_store.RowCount() - 1));
    if (TStringGrid::FixedCols() != fixedCols)
        TStringGrid::SetFixedCols(fixedCols);
    if (TStringGrid::FixedRows() != fixedRows)
        TStringGrid::SetFixedRows(fixedRows);
    if (TStringGrid::DefaultColWidth() != m_store.DefaultColWidth())
        TStringGrid::SetDefaultColWidth(m_store.DefaultColWidth());
    if (TStringGrid::DefaultRowHeight() != m_store.DefaultRowHeight())
        TStringGrid::SetDefaultRowHeight(m_store.DefaultRowHeight());
    for (int c = 0; c < m_store.ColCount(); ++c)
        TStringGrid::SetColWidths(c, m_store.ColWidths(c));
    for (int r = std::max(0, FirstRow); r < m_store.RowCount(); ++r)
        TStringGrid::SetRowHeights(r, m_store.RowHeights(r));
    m_syncing = wasSyncing;
}

void TBaseGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    if (!m_syncing) {
        m_syncing = true;
        m_ops.setColCount(TStringGrid::ColCount());
        m_ops.setRowCount(TStringGrid::RowCount());
        m_syncing = false;
        // The store may have kept fixed counts or sizes the framework dropped.
        syncFromStore();
    }
    TStringGrid::SizeChanged(OldColCount, OldRowCount);
}

void TBaseGrid::ColWidthsChanged()
{
    if (!m_syncing) {
        // A width the framework set itself (a sizing drag) goes back into the store.
        m_syncing = true;
        for (int c = 0; c < TStringGrid::ColCount(); ++c)
            if (m_store.ColWidths(c) != TStringGrid::ColWidths(c))
                m_ops.setColWidth(c, TStringGrid::ColWidths(c));
        m_syncing = false;
    }
    TStringGrid::ColWidthsChanged();
}

void TBaseGrid::RowHeightsChanged()
{
    if (!m_syncing) {
        m_syncing = true;
        for (int r = 0; r < TStringGrid::RowCount(); ++r)
            if (m_store.RowHeights(r) != TStringGrid::RowHeights(r))
                m_ops.setRowHeight(r, TStringGrid::RowHeights(r));
        m_syncing = false;
    }
    TStringGrid::RowHeightsChanged();
}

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
        // Rows above the change kept their heights.
        layoutChanged(r.Top);
        return;
    case GridChangeKind::Counts:
    case GridChangeKind::Fixed:
    case GridChangeKind::DefaultSize:
    case GridChangeKind::HideCols:
    case GridChangeKind::ShowCols:
    case GridChangeKind::InsertCols:
    case GridChangeKind::DeleteCols:
    case GridChangeKind::MoveCol: layoutChanged(0); return;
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
    if (!m_syncing)
        syncFromStore(FirstRow);
    Invalidate();
}

void TBaseGrid::colWidthChanged(int DCol)
{
    if (m_destroying)
        return;
    if (!m_syncing) {
        m_syncing = true;
        TStringGrid::SetColWidths(DCol, m_store.ColWidths(DCol));
        m_syncing = false;
    }
    Invalidate();
}

void TBaseGrid::rowHeightChanged(int ARow)
{
    if (m_destroying)
        return;
    if (!m_syncing) {
        m_syncing = true;
        TStringGrid::SetRowHeights(ARow, m_store.RowHeights(ARow));
        m_syncing = false;
    }
    Invalidate();
}

TRect TBaseGrid::CellRect(int DCol, int ARow) const
{
    const TRect own = TStringGrid::CellRect(DCol, ARow);
    const int ACol = m_store.RealColIndex(DCol);
    if (DCol < 0 || DCol >= ColCount() || !m_store.IsMergedCell(ACol, ARow))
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
    if (!area.intersects(client))
        return {};
    return TRect::fromQRect(area);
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

TCellGraphic* TBaseGrid::ownGraphic(int c, int r) const { return m_store.GetGraphicObjectEx(c, r); }

bool TBaseGrid::setOwnGraphic(int c, int r, std::unique_ptr<TCellGraphic> g)
{
    if (!g && !m_store.GetGridObject(c, r))
        return true;  // nothing to remove: no properties are made for it
    // A new or removed graphic changes what the cell shows, so the cell is repainted (through
    // the operation's notice). Creating one used to repaint only cells behind a hidden column,
    // so a box added elsewhere stayed unseen until something else repainted its cell.
    // Outside the grid the operation is refused and g is freed here.
    return m_ops.changeProperties(c, r, [&](TCellProperties& props) {
        delete props.FGraphicObject;
        props.FGraphicObject = g.release();
    });
}

std::unique_ptr<TCellGraphic> TBaseGrid::takeOwnGraphic(int c, int r)
{
    const TCellProperties* props = m_store.GetGridObject(c, r);
    if (!props || !props->FGraphicObject)
        return nullptr;
    std::unique_ptr<TCellGraphic> g;
    m_ops.changeProperties(c, r, [&](TCellProperties& p) {
        g.reset(p.FGraphicObject);
        p.FGraphicObject = nullptr;
    });
    return g;
}

}  // namespace zfw
