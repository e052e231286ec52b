#pragma once
// The base of the program's string grids: the framework grid joined to the widget-free cell
// store. The store is the one owner of counts, fixed counts, widths, heights, texts and cell
// properties; the framework grid's layout reads counts and sizes from it (no copy), and a size
// the user drags in the framework grid is written through the grid's operations.
//
// Indexes: the framework grid works in display columns (DCol); texts and properties are kept
// by real column (ACol), so a hidden column keeps its texts in place.

#include "grid/FrameworkGrid.h"
#include "grid/core/CellStore.h"
#include "grid/core/ExtGridUndoRedo.h"
#include "grid/core/GridOps.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/GridDrawCell.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace zfw {

// How selected cells are painted: the selection colour, or one of three button faces that
// span the selected columns.
enum class TGridSelectionStyle : std::uint8_t { ssDefault, ssVista, ssWin7, ssOffice2007 };

// Which cells of the row under the mouse take the hover colours. Normal cells always do.
enum THoverRowCell : std::uint8_t { hcNormal = 1, hcFixed = 2, hcSelected = 4 };
Q_DECLARE_FLAGS(THoverRowCells, THoverRowCell)
Q_DECLARE_OPERATORS_FOR_FLAGS(THoverRowCells)

class TBaseGrid : public TStringGrid, private GridChangeListener, public CellGraphicHost {
    Q_OBJECT
public:
    explicit TBaseGrid(QWidget* parent = nullptr);
    ~TBaseGrid() override;

    // The cell model, to read. Every change goes through the grid's own calls (and so through
    // ops()), so that each one is repainted and heard by the grid's change listeners.
    const CellStore& store() const { return m_store; }
    // Columns that the header-click sort, row fitting and the row-order search pass over:
    // the grid's owner fills the list.
    TIntList& IgnoredColumns() { return m_store.IgnoredColumns; }
    bool IsIgnoredColumn(int ACol) const { return m_store.IsIgnoredColumn(ACol); }
    // Listeners hear one notice per change of the cell model (see GridOps).
    void addChangeListener(GridChangeListener* listener) { m_ops.addListener(listener); }
    void removeChangeListener(GridChangeListener* listener) { m_ops.removeListener(listener); }

    // The cell store's own calls (real columns, display rows), each one operation
    // Empties the text and the object slot (the object is not freed); the properties stay.
    bool ClearCellEx(int ACol, int ARow) { return m_ops.clearCell(ACol, ARow); }
    // ClearCellEx for every row of a column, or for every real column of a row.
    void ClearColumnCells(int ACol);
    void ClearRowCells(int ARow);
    // Frees the cell's properties (its graphic with them) and stores Value, which may be null.
    bool SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Value)
    {
        return m_ops.setProperties(ACol, ARow, std::move(Value));
    }
    bool FreeCellObject(int ACol, int ARow) { return m_ops.setProperties(ACol, ARow, nullptr); }
    // Every cell of the rectangle (corners included); refused for an empty rectangle.
    bool FreeCellObjects(int ACol1, int ARow1, int ACol2, int ARow2)
    {
        return m_ops.freeObjects(ACol1, ARow1, ACol2, ARow2);
    }

    // The undo history of this grid's cell changes (see TExtGridUndoRedo), null for none. Not
    // owned: either may be destroyed first. Each undone or redone cell becomes the current one.
    TExtGridUndoRedo* UndoRedo() const { return m_undoRedo; }
    void SetUndoRedo(TExtGridUndoRedo* Value);

    // Counts and sizes: written to the store, which the framework grid's layout reads
    void SetColCount(int n) override;
    void SetRowCount(int n) override;
    // Clamped by the store to count - 1.
    void SetFixedCols(int n) override;
    void SetFixedRows(int n) override;
    void SetDefaultColWidth(int w) override;
    void SetDefaultRowHeight(int h) override;
    void SetColWidths(int DCol, int w) override;
    void SetRowHeights(int ARow, int h) override;

    // Look of the base painter
    // The writers store the value and repaint the grid when it changed.
    bool ActiveRowShow = false;  // the current row in the active-row colours
    TColor ActiveRowColor = clInfoBk;
    TColor ActiveRowColorTo = clNone;
    TColor ActiveRowMirrorColor = clNone;
    TColor ActiveRowMirrorColorTo = clNone;
    TGridSelectionStyle SelectionStyle = TGridSelectionStyle::ssDefault;
    void SetActiveRowShow(bool Value);
    void SetActiveRowColor(TColor Value);
    void SetActiveRowColorTo(TColor Value);
    void SetActiveRowMirrorColor(TColor Value);
    void SetActiveRowMirrorColorTo(TColor Value);
    void SetSelectionStyle(TGridSelectionStyle Value);
    // The row under the mouse in the hover colours; the mouse code keeps FHoverRowIdx.
    bool HoverRow = false;
    TColor HoverRowColor = clInfoBk;
    TColor HoverRowColorTo = clNone;
    THoverRowCells HoverRowCells = THoverRowCells(hcNormal | hcSelected);
    int FHoverRowIdx = -1;
    // Width of the lines the base painter draws inside normal cells (fixed cells always get
    // one pixel); 0 draws none. The framework grid draws no lines of its own.
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int Value);
    // Colours of the lines between normal cells and of the fixed cells' lines. The writers
    // store and repaint; the string grid keeps them with its look settings.
    TColor GridLineColor() const { return m_gridLineColor; }
    TColor GridFixedLineColor() const { return m_gridFixedLineColor; }
    virtual void SetGridLineColor(TColor Value);
    virtual void SetGridFixedLineColor(TColor Value);
    // The grid's own copy of the flag; the framework's default drawing stays off, since every
    // cell goes through the base painter.
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool Value);
    // Kept, not read by the base grid.
    bool FCustomSelect = true;

    // Update lock
    // A nesting lock for bulk changes. While it is held, repaint requests of the grid are
    // dropped; when the last level ends, drawing is on and the whole grid is repainted once.
    // BeginUpdate also switches drawing off while the grid is shown; StartUpdate only counts.
    // Every call counts, shown or not, so that a lock taken on a hidden grid (or one hidden
    // before the lock ends) is released by its EndUpdate; an extra EndUpdate stays at 0.
    void BeginUpdate() { m_updateLock.BeginUpdate(); }
    void StartUpdate() { m_updateLock.StartUpdate(); }
    void EndUpdate() { m_updateLock.EndUpdate(); }
    // Drops every level at once and repaints.
    void ResetUpdate() { m_updateLock.ResetUpdate(); }
    bool LockUpdate() const { return m_updateLock.LockUpdate(); }
    void SetLockUpdate(bool Value) { m_updateLock.SetLockUpdate(Value); }
    int updateCount() const { return m_updateLock.updateCount(); }

    // The last row belongs to a panel that paints it (the floating footer): the grid leaves it
    // out of its own painting.
    void SetHideLastRow(bool Value) { m_store.setHideLastRow(Value); }

    // Hidden columns (real indexes). An open editor is closed first, its text kept: once the
    // columns moved, its cell would be another one.
    void HideColumn(int ACol) { HideColumns(ACol, ACol); }
    void HideColumns(int FromCol, int ToCol)
    {
        CloseEditorBeforeColumnChange();
        m_ops.hideCols(FromCol, ToCol);
    }
    void UnHideColumn(int ACol) { UnHideColumns(ACol, ACol); }
    void UnHideColumns(int FromCol, int ToCol)
    {
        CloseEditorBeforeColumnChange();
        m_ops.showCols(FromCol, ToCol);
    }
    void UnHideColumnsAll() { UnHideColumns(0, m_store.TotalColCount()); }
    // The saved width of a hidden column, else its display column's width.
    void SetAllColWidths(int ACol, int Width) { m_ops.setAllColWidths(ACol, Width); }

    // Hidden rows (real indexes; see CellStore)
    void HideRow(int ARow) { m_ops.hideRows(ARow, ARow); }
    void HideRows(int FromRow, int ToRow) { m_ops.hideRows(FromRow, ToRow); }
    void UnHideRow(int ARow) { m_ops.showRows(ARow, ARow); }
    void UnHideRows(int FromRow, int ToRow) { m_ops.showRows(FromRow, ToRow); }
    void UnHideRowsAll() { m_ops.showAllRows(); }
    void HideRowList(const std::vector<int>& RowList) { m_ops.hideRowList(RowList); }
    void UnHideRowList() { m_ops.showRowList(); }
    bool IsHiddenRow(int ARow) const { return m_store.IsHiddenRow(ARow); }
    // The same question against the list of hidden rows made at the first call (ListHidden
    // empty) and kept by the caller for the next ones, for a walk that asks of many rows.
    bool IsHiddenRow(int ARow, std::unique_ptr<std::vector<int>>& ListHidden) const;
    // The real column and real row of the current cell.
    int RealCol() const { return m_store.RealColIndex(Col()); }
    int RealRow() const { return m_store.RealRowIndex(Row()); }

    // Model settings without a look of their own
    // A title row that stays fixed even when it is the only row.
    void SetFixedRowAlways(bool Value) { m_ops.setFixedRowAlways(Value); }
    void SetFixedColAlways(bool Value) { m_ops.setFixedColAlways(Value); }
    // Stores the height; outside loading the default height resizes every row, any other value
    // only the fixed rows.
    int FixedRowHeight() const { return m_store.FixedRowHeight(); }
    void SetFixedRowHeight(int Value) { m_ops.setFixedRowHeight(Value); }
    // Width of column 0. The writer sizes every fixed column, outside loading and only for a
    // width other than the default column width.
    int FixedColWidth() const { return m_store.FixedColWidth(); }
    void SetFixedColWidth(int Value) { m_ops.setFixedColWidth(Value); }
    // The raw text of a stored cell (no merge redirect, no hooks, no repaint).
    bool SetGridCell(int ACol, int ARow, const QString& Value)
    {
        return m_ops.setRawText(ACol, ARow, Value);
    }
    bool SetObjectEx(int ACol, int ARow, std::uintptr_t Value)
    {
        return m_ops.setObject(ACol, ARow, Value);
    }
    // Changes the cell's properties (created when needed); false outside the grid.
    bool ChangeCellProperties(int ACol, int ARow,
                              const std::function<void(TCellProperties&)>& Change)
    {
        return m_ops.changeProperties(ACol, ARow, Change);
    }
    // A table's row tools over real columns FirstCol..LastCol (see GridOps): texts and
    // properties, read-only flags and check boxes included, move with their rows.
    bool DeleteRowCells(int ARow, int LastRow, int FirstCol, int LastCol)
    {
        return m_ops.deleteRowCells(ARow, LastRow, FirstCol, LastCol);
    }
    bool InsertRowCells(int ARow, int LastRow, int FirstCol, int LastCol,
                        const QStringList& Texts = {})
    {
        return m_ops.insertRowCells(ARow, LastRow, FirstCol, LastCol, Texts);
    }
    // Several cells at once: all or none (see GridOps::setTexts); one notice.
    bool SetCellTexts(const std::vector<CellText>& Texts) { return m_ops.setTexts(Texts); }
    bool IsHiddenColumn(int ACol) const { return m_store.IsHiddenColumn(ACol); }
    int RealColIndex(int DCol) const { return m_store.RealColIndex(DCol); }
    int DisplColIndex(int ACol) const { return m_store.DisplColIndex(ACol); }

    // Merged areas (real columns)
    bool MergeCells(int ACol, int ARow, int SpanX, int SpanY)
    {
        return m_ops.merge(ACol, ARow, SpanX, SpanY);
    }
    void SplitCells(int ACol, int ARow) { m_ops.split(ACol, ARow); }

    // Texts (real columns)
    // The base cell's text of a merged area, through the display-text hooks.
    QString GetCellEx(int ACol, int ARow) const { return m_store.GetCellEx(ACol, ARow); }
    // Writes the base cell of a merged area and repaints it; false when the store refuses
    // the index.
    bool SetCellEx(int ACol, int ARow, const QString& Value)
    {
        return m_ops.setText(ACol, ARow, Value);
    }
    // The framework's cell access, routed to the store so that there is one set of texts.
    QString Cells(int ACol, int ARow) const { return GetCellEx(ACol, ARow); }
    void SetCells(int ACol, int ARow, const QString& s) { SetCellEx(ACol, ARow, s); }

    // Screen rectangle of display cell (DCol, ARow); for a cell of a merged area the whole
    // area, clipped to nothing when the area is out of view.
    TRect CellRect(int DCol, int ARow) const override;

    // Paints one cell (real column ACol) into any canvas, as a paint pass does: IsFixed may
    // turn the state fixed, the rectangle becomes the cell's (its whole merged area for a base
    // cell), and the content follows. A non-base cell of a merged area paints its base cell,
    // once per pass.
    void PaintCell(ICanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // Background and lines only, in the given rectangle and state; a selected state takes the
    // active-row colours. No content.
    void PaintCellExt(ICanvas& ACanvas, int ACol, int ARow, const TRect& ARect,
                      TGridDrawState AState);

    // Paints the cells that meet updateRect through `canvas`; painter is used for the parts
    // the framework paints itself (what lies beyond the last cell). One call is one pass: a
    // merged area is painted once in it.
    void paintCells(ICanvas& canvas, QPainter& painter, const QRect& updateRect);
    // The number of the paint pass in progress (or the last one).
    int paintId() const { return m_paintId; }

    // Hooks
    void Paint(QPainter& painter, const QRect& updateRect) override;
    void DrawCell(int DCol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    QString GetEditText(int DCol, int ARow) override;
    void SetEditText(int DCol, int ARow, const QString& Value) override;
    // The display text of a normal cell: fires OnGetDisplText. The store reaches it through
    // its OnGetDisplText hook, which the base grid's constructor points here.
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnGetDisplText;
    virtual void GetDisplText(int ACol, int ARow, QString& Value)
    {
        if (OnGetDisplText)
            OnGetDisplText(this, ACol, ARow, Value);
    }
    // The wide display text, after OnGetDisplText: while the event is assigned, Cells of a
    // normal row answers the packed form ("|\" ...) of the text it leaves, also for a text
    // that was stored plain.
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnGetDisplWideText;
    virtual void DoGetDisplWideText(int ACol, int ARow, QString& Value)
    {
        if (OnGetDisplWideText)
            OnGetDisplWideText(this, ACol, ARow, Value);
    }
    // Node rows and their pixel indent; none in the base grid.
    virtual bool HasNodes() const { return false; }
    virtual int GetRowIndent(int ARow) const { return 0; }
    // What the painter reads of the grid for one pass.
    virtual CellPaintGrid cellPaintGrid() const;
    // The cell's colours and font; from its properties where it has any. Creates nothing.
    virtual CellVisual cellVisual(int ACol, int ARow, bool fixed) const;
    // The background the cell painter fills for real column ACol in draw state AState (the
    // state may gain or lose gdFixed and gdSelected); by default cellVisual with the
    // highlight colour for a selected normal cell.
    virtual CellVisual paintVisual(int ACol, int ARow, TGridDrawState& AState);
    // The cell being painted, for the content hook: display column, row, whole rectangle
    // (the merged area for a base cell) and draw state after paintVisual.
    struct CellDrawContext {
        int DCol = 0;
        int ARow = 0;
        TRect rect;
        TGridDrawState state;
    };
    const CellDrawContext& cellDrawContext() const { return m_cellDraw; }
    // True when the content hook fires OnDrawCell itself (in its own place in the cell's
    // drawing order); the base painter then leaves it out.
    virtual bool firesDrawCellEvent() const { return false; }
    // Paints the cell's content (text for the default style) into `content`.
    virtual void DrawCellContent(ICanvas& canvas, int ACol, int ARow, const TRect& content,
                                 bool selected);

    // Repaints the whole grid unless the update lock is held.
    void Invalidate() override;
    // Repaints the cell of real column ACol (its whole merged area); nothing for a hidden
    // column or a cell out of view.
    void RepaintCell(int ACol, int ARow);  // NOLINT(bugprone-virtual-near-miss)

    // Keys and wheel over merged areas: an arrow steps over the whole area of the current
    // cell, every step ends on the base cell of an area, and with the last row hidden Page
    // Down and the wheel stop before it.
    void KeyDown(int& Key, TShiftState Shift) override;
    bool DoMouseWheelDown(TShiftState Shift, QPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, QPoint MousePos) override;

    // What the grid does with a change of its cell model
    // The grid hears every operation of ops() (see gridChange) and turns it into these; each
    // costs what the change touched: a cell repaints that cell (or its merged area) when it is
    // on screen, a width or height one column or row.
    // The cell (real column, display row) must be repainted.
    virtual void cellChanged(int ACol, int ARow);
    // The whole grid must be repainted.
    virtual void gridChanged();
    // Counts, fixed counts or widths may have changed, and the heights of rows from FirstRow
    // on; called after the framework grid's layout followed.
    virtual void layoutChanged(int FirstRow);
    // Only the width of one display column changed.
    virtual void colWidthChanged(int DCol);
    // Only the height of one row changed.
    virtual void rowHeightChanged(int ARow);
    // Hiding or showing columns is about to move them: an open editor is closed and its text
    // taken into its cell. The base grid has no editor of its own.
    virtual void CloseEditorBeforeColumnChange() {}
    // A write went into the last row while the last row is hidden; nothing in the base grid.
    virtual void LastRowChanged() {}
    // The base cell of a merged area got a new text; nothing in the base grid.
    virtual void UpdateCellScrollBar(int ACol, int ARow) {}

    // CellGraphicHost
    int totalColCount() const override { return m_store.TotalColCount(); }
    int rowCount() const override { return m_store.RowCount(); }
    const CellGraphicState* ownGraphic(int c, int r) const override;
    bool setOwnGraphic(int c, int r, std::unique_ptr<CellGraphicState> g) override;
    std::unique_ptr<CellGraphicState> takeOwnGraphic(int c, int r) override;
    bool changeOwnGraphic(int c, int r,
                          const std::function<void(CellGraphicState&)>& change) override;
    int displColIndex(int c) const override { return m_store.DisplColIndex(c); }
    void repaintCell(int displCol, int r) override;
    bool isDestroying() const override { return m_destroying; }
    int numHiddenRows() const override { return m_store.NumHiddenRows(); }
    QString cellText(int c, int r) const override { return GetCellEx(c, r); }
    void setCellText(int c, int r, const QString& text) override { SetCellEx(c, r, text); }

protected:
    // The one way the grid classes change their cell model.
    GridOps& ops() { return m_ops; }
    // One public operation that writes more than one cell (a file load, a drop, a paste, a
    // fill, a sort, a grouping), for a scope: the update lock, so the grid is repainted once
    // at the end, and one operations step, so the listeners hear one step (an undo list one
    // sequence).
    class CellsOperation {
    public:
        explicit CellsOperation(TBaseGrid& grid) : m_grid(grid), m_step(grid.m_ops)
        {
            m_grid.BeginUpdate();
        }
        ~CellsOperation() { m_grid.EndUpdate(); }
        CellsOperation(const CellsOperation&) = delete;
        CellsOperation& operator=(const CellsOperation&) = delete;

    private:
        TBaseGrid& m_grid;
        GridOpsStep m_step;
    };
    // A change of the cell model, from ops(): the repaint and the hooks above. A grid that
    // keeps cells of its own in mind (an open editor's cell) follows them after this.
    void gridChange(const GridChange& change) override;

private:
    // A text written into (ACol, ARow): its repaint and the hooks a write calls.
    void textWritten(int ACol, int ARow);
    // The cell painter behind DrawCell, PaintCell and PaintCellExt.
    // False when the cell is part of a merged area already painted in this pass.
    bool paintOneCell(ICanvas& canvas, int ACol, int ARow, const TRect& ARect,
                      TGridDrawState AState, bool full);
    void repaintIfChanged(bool changed);
    // Repaints display cell (DCol, ARow) with its merged area, when any of it can be on screen.
    void invalidateStoreCell(int DCol, int ARow);

    CellStore m_store;
    GridOps m_ops{m_store};
    GridUpdateLock m_updateLock;
    ICanvas* m_drawCanvas = nullptr;  // set during a paint pass
    QPainter* m_drawPainter = nullptr;
    int m_paintId = 0;
    MergedAreaClaims m_mergedPainted;  // the merged areas of the pass in progress
    CellDrawContext m_cellDraw;
    bool m_destroying = false;
    int m_gridLineWidth = 1;
    TColor m_gridLineColor = 0xC0C0C0;
    TColor m_gridFixedLineColor = 0x808080;
    bool m_defaultDrawing = false;
    QPointer<TExtGridUndoRedo> m_undoRedo;
};

}  // namespace zfw
