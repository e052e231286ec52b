// The string grid's mouse path: the left press classified into its hit zones (veto, sizing
// and move presses, the fixed cells' selection, graphics, controls, check boxes, fixed body
// cells, the ordinary cell), the release with the cancelled size, the check box and radio
// reports and the disjunct cell selection, the double click with the header-border auto-size,
// the right click, the wheel and Ctrl+wheel zoom.

#include "grid/ExtGrid.h"
#include "grid/ExtGridNodeCursor_p.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/InplaceEdit.h"
#include "grid/input/KeptLeftColumn.h"
#include "grid/io/GridIO.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/CellGraphicPaint.h"
#include "grid/paint/MirroredCanvas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace zfw {

namespace {

// A press this close to a column's left or right border in a header row sizes the column.
constexpr int kBorderZone = 4;
// A pointer at most this far from a row's top or bottom border in a fixed column sizes the row.
constexpr int kRowBorderZone = 3;

// A text that is not mini-HTML and holds an address, as URLShow shows it.
bool isLinkText(const QString& s, bool html)
{
    return GetCellTextKind(s, html) != ctkMiniHtml
           && (s.contains(QLatin1String("://")) || s.contains(QLatin1String("mailto:")));
}

// The point lies on the fold glyph of a node row (mirrored in a right-to-left grid).
bool onNodeGlyph(const TExtStringGrid& g, const TGridCoord& cell, int X)
{
    if (g.RealColIndex(cell.X) != 0 || !g.IsNode(cell.Y))
        return false;
    const TRect r = g.CellRect(cell.X, cell.Y);
    return IsInNodeGlyphOfCell(g, cell.Y, (g.isRightToLeft() ? MirroredXIn(r, X) : X) - r.Left);
}

// A cell whose press toggles a box or chooses a radio option, by real column.
bool hasClickControl(const TExtStringGrid& g, int realCol, int row)
{
    return g.HasCheckBox(realCol, row) || g.IsRadio(realCol, row) || g.HasRadioButton(realCol, row);
}

// The point lies on the push button or the expand button of the cell (of its merged area's
// base cell).
bool onCellButton(TExtStringGrid& g, const TGridCoord& cell, int X, int Y)
{
    const QPoint b = g.store().BaseCell(g.RealColIndex(cell.X), cell.Y);
    const CellGraphicState* graphic = GetCellGraphic(g, b.x(), b.y());
    if (!graphic)
        return false;
    switch (graphic->CellType) {
    case ctButton:
    case ctBitButton: return g.GetCellButtonRect(g.DisplColIndex(b.x()), b.y()).contains(X, Y);
    case ctExpand: return g.GetExpandButtonRect(b.x(), b.y()).contains(X, Y);
    default: return false;
    }
}

}  // namespace

TGridCoord TExtStringGrid::ScreenToCell(QPoint pt) const
{
    const QPoint p = viewport()->mapFromGlobal(pt);
    TGridCoord c = MouseToCell(p.x(), p.y());
    if (c.X < 0 || c.Y < 0)
        c = TGridCoord{-1, -1};
    return c;
}

bool TExtStringGrid::IsOnSizingEdge(int X, int Y)
{
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X < 0 || cell.Y < 0)
        return false;
    const TRect r = CellRect(cell.X, cell.Y);
    // The zone reaches one row (column) past the fixed cells: a pointer just below a header
    // border is still taken as grabbing it, not as pressing the body cell there.
    const bool colEdge = Options().testFlag(goColSizing) && cell.Y <= FixedRows()
                         && (X - r.Left < kBorderZone || r.Right - X < kBorderZone);
    // A row edge adds to a column edge rather than replacing it: with both kinds of sizing on,
    // a header cell of the first columns would otherwise lose its column borders.
    const bool rowEdge = Options().testFlag(goRowSizing) && cell.X <= FixedCols()
                         && (Y - r.Top <= kRowBorderZone || r.Bottom - Y <= kRowBorderZone);
    return colEdge || rowEdge;
}

bool TExtStringGrid::sizingAllowed(Qt::Orientation o, int X, int Y)
{
    // The cell just left of (above) the pointer: the column (row) whose border the pointer is
    // near. A column is asked about in the fixed rows only, a row in the fixed columns only.
    constexpr int kNear = 6;
    bool allow = true;
    if (o == Qt::Horizontal) {
        const TGridCoord c = MouseToCell(geometryModel().rightToLeft() ? X + kNear : X - kNear, Y);
        if (OnColumnSize && c.X >= 0 && c.Y >= 0 && c.Y < FixedRows())
            OnColumnSize(this, c.X, allow);
    } else {
        const TGridCoord c = MouseToCell(X, Y - kNear);
        if (OnRowSize && c.Y >= 0 && c.X >= 0 && c.X < FixedCols())
            OnRowSize(this, c.Y, allow);
    }
    return allow;
}

void TExtStringGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                     int& SizingOfs)
{
    TStringGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
    // Both are asked wherever they apply, found border or not: an application that tracks
    // the pointer through them sees every position. A refusal stops only its own kind.
    const bool cols = sizingAllowed(Qt::Horizontal, X, Y);
    const bool rows = sizingAllowed(Qt::Vertical, X, Y);
    if ((State == gsColSizing && !cols) || (State == gsRowSizing && !rows)) {
        State = gsNormal;
        Index = -1;
    }
}

// A left press on a cell, seen once: the cell (its merged area's base cell), whether it is
// fixed, and what the fixed cells selected before a zone takes the press.
struct LeftPress {
    TShiftState Shift;
    int X = 0;
    int Y = 0;
    int ACol = 0;  // display column
    int ARow = 0;
    int realCol = 0;
    bool fixed = false;
    bool onSizingEdge = false;
    bool selectedFromFixed = false;
    // The press is on a merged area's cell other than its base cell.
    bool offBase = false;
};

// The zones of a left press on a cell, in the order they are asked. Each handler answers
// whether the press was its own; the cell zone takes whatever is left.
struct ExtGridHitZones {
    using Handler = bool (*)(TExtStringGrid&, LeftPress&);
    static bool fixedSelection(TExtStringGrid& g, LeftPress& p);
    static bool nodeGlyph(TExtStringGrid& g, LeftPress& p);
    static bool cellSelector(TExtStringGrid& g, LeftPress& p);
    static bool graphic(TExtStringGrid& g, LeftPress& p);
    static bool nodeColumn(TExtStringGrid& g, LeftPress& p);
    static bool dragSource(TExtStringGrid& g, LeftPress& p);
    static bool control(TExtStringGrid& g, LeftPress& p);
    static bool checkBox(TExtStringGrid& g, LeftPress& p);
    static bool onBox(TExtStringGrid& g, int realCol, int ARow, int X, int Y);
    static bool fixedBodyCell(TExtStringGrid& g, LeftPress& p);
    static bool cell(TExtStringGrid& g, LeftPress& p);
    static bool disjunctRowPress(TExtStringGrid& g, LeftPress& p);
    static bool picksRowsAt(const TExtStringGrid& g, const LeftPress& p);
    static bool disjunctRowRelease(TExtStringGrid& g, const TGridCoord& cell, int deselectRow);
    static bool disjunctColPress(TExtStringGrid& g, LeftPress& p);
    static void disjunctColRelease(TExtStringGrid& g, int deselectCol);
    static bool startsDisjunctPick(const TExtStringGrid& g, const LeftPress& p);
    static void selectAll(TExtStringGrid& g, const TGridRect& body);
    static void directEdit(TExtStringGrid& g, const LeftPress& p);
    static void dblClickEdits(TExtStringGrid& g, const TGridCoord& cell);
};

namespace {

constexpr ExtGridHitZones::Handler kPressZones[] = {
    // The fixed cells' select-all, row and column selection go on to the zones below.
    &ExtGridHitZones::fixedSelection,
    // A node row's glyph folds or unfolds it; a fixed row's glyph all nodes.
    &ExtGridHitZones::nodeGlyph,
    // A normal cell picked for the editor's formula while the cell selector mode is on.
    &ExtGridHitZones::cellSelector,
    // Radio groups, ratings, cell buttons and radio buttons.
    &ExtGridHitZones::graphic,
    // Column 0 of a node grid holds the glyphs: a press there is only a click.
    &ExtGridHitZones::nodeColumn,
    // A press on the selection of a drag source keeps the selection for the drag.
    &ExtGridHitZones::dragSource,
    // Never the press's own: it readies the row pick that the release completes.
    &ExtGridHitZones::disjunctRowPress,
    // Never the press's own either: the column pick its release completes.
    &ExtGridHitZones::disjunctColPress,
    // The controls of a mini-HTML cell.
    &ExtGridHitZones::control,
    &ExtGridHitZones::checkBox,
    &ExtGridHitZones::fixedBodyCell,
    &ExtGridHitZones::cell,
};

}  // namespace

namespace {

// Repaints cell c when it lies in the fixed rows or columns: the list-view look's header face
// shows whether the pointer is over it and whether a button is held there.
void repaintListViewHeader(TExtStringGrid& grid, QPoint c)
{
    if (c.x() >= 0 && c.y() >= 0 && c.x() < grid.ColCount() && c.y() < grid.RowCount()
        && (c.x() < grid.FixedCols() || c.y() < grid.FixedRows()))
        grid.RepaintCell(c.x(), c.y());
}

// A header of the last fixed row that lights under the pointer shows pressed while the left
// button is held on it: its press and its release repaint it.
void repaintPressedHeader(TExtStringGrid& grid, const TGridCoord& cell)
{
    if (cell.X >= 0 && cell.Y >= 0 && cell.X < grid.ColCount() && cell.Y == grid.FixedRows() - 1
        && grid.IsHoverFixedCell(cell.X, cell.Y)
        && grid.ControlLook.FixedGradientDownTo() != clNone)
        grid.RepaintCell(cell.X, cell.Y);
}

}  // namespace

void TExtStringGrid::WMLButtonDown(TShiftState Shift, int X, int Y)
{
    // A press of any button ends a panning; the press itself goes on as usual.
    endPanning();
    d->m_mouseSelection = Selection();
    TGridCoord cell = MouseToCell(X, Y);
    d->m_leftPressRow = cell.Y;
    d->m_keepLeftCol = LeftCol();
    // A click ends the type-ahead: the next letter starts a new search.
    d->m_search.clear();
    if (d->m_look == TGridLook::glListView)
        repaintListViewHeader(*this, d->m_hotFixedCell);
    repaintPressedHeader(*this, cell);
    if (MouseActions.RangeSelectAndEdit && !MouseActions.EditOnDblClickOnly()) {
        // Range selection that may edit: a press on the current cell edits it at once, a
        // Shift press on another cell extends the range instead of editing.
        const bool current = cell.X == Col() && cell.Y == Row();
        if (current && !Options().testFlag(goEditing) && IsEditable(RealColIndex(cell.X), cell.Y))
            SetOptions(Options() | goEditing);
        else if (!current && Shift.testFlag(ssShift) && Options().testFlag(goEditing))
            SetOptions(Options() & ~TGridOptions(goEditing));
    }
    if (Options().testFlag(goEditing) && MouseActions.RangeSelectAndEdit) {
        // A press outside the selection starts a new range: it selects rather than edits. The
        // selection's last column and row count as inside (an exclusive test switched editing
        // off for a press inside a one-cell selection).
        const TGridRect s = Selection();
        const bool inside = cell.X >= std::min(s.Left, s.Right)
                            && cell.X <= std::max(s.Left, s.Right)
                            && cell.Y >= std::min(s.Top, s.Bottom)
                            && cell.Y <= std::max(s.Top, s.Bottom);
        if (!inside)
            SetOptions(Options() & ~TGridOptions(goEditing));
    }
    bool allow = true;
    if (OnCanClickCell)
        OnCanClickCell(this, cell.Y, cell.X, allow);
    d->m_pressRefused = !allow;
    if (!allow) {
        // Nor does its release act as the end of a press (a header sorting, say).
        d->m_leftPressRow = ExtGridPrivate::kNoPress;
        return;
    }
    takeClickFocus();
    d->m_doOnClick = true;
    // The resizer, the fixed cells' size borders, the header drop-down, a drag source's
    // header and the row and column move take their presses whole.
    if (resizerPress(X, Y) || pressFixedSizing(X, Y) || fixedDropDownPress(X, Y)
        || (cell.Y >= 0 && cell.Y < FixedRows() && dragSourcePress(Shift, X, Y, cell))
        || movePress(Shift, X, Y))
        return;

    if (cell.X < 0 || cell.Y < 0) {
        HideInplaceEdit();
        if (!store().FixedRowAlways())
            TStringGrid::WMLButtonDown(Shift, X, Y);
        return;
    }
    // With CaretPositioning the press marks itself for whichever editor this click opens
    // next (the double click that starts editing; AlwaysEdit opens none at a press): an
    // editor with an edit field puts its caret under the pointer and clears the mark.
    if (MouseActions.CaretPositioning) {
        es().LButFlg = true;
        es().FLButPos = QPoint(X, Y);
    }
    // The base cell of a merged area stands for the whole area.
    const TGridCoord pressed = cell;
    {
        const QPoint b = store().BaseCell(RealColIndex(cell.X), cell.Y);
        cell = TGridCoord{DisplColIndex(b.x()), b.y()};
    }
    LeftPress p{Shift, X, Y, cell.X, cell.Y, RealColIndex(cell.X)};
    p.offBase = pressed.X != cell.X || pressed.Y != cell.Y;
    p.fixed = IsFixed(p.realCol, p.ARow);
    if (p.fixed)
        HideInplaceEdit();
    // The header button's pressed look.
    headerButtonPress(p.ACol, p.ARow);
    p.onSizingEdge = IsOnSizingEdge(X, Y);
    for (ExtGridHitZones::Handler zone : kPressZones)
        if (zone(*this, p))
            return;
}

void TExtStringGrid::DoSelectAllCells(const TGridRect&) {}

void TExtStringGrid::BeforeSelectAll(TGridRect&) {}

void TExtStringGrid::MouseActionsChanged() {}

void TExtStringGrid::NavigationChanged() {}

void TExtStringGrid::CellSelectorClick(int, int) {}

void TExtStringGrid::CellSelectorEditing(bool) {}

bool TExtStringGrid::CellSelectorMode() const { return d->m_cellSelectorMode; }

void TExtStringGrid::SetCellSelectorMode(bool Value)
{
    if (d->m_cellSelectorMode == Value)
        return;
    d->m_cellSelectorMode = Value;
    if (Value)
        viewport()->setCursor(Qt::CrossCursor);
    else
        viewport()->unsetCursor();
}

// A left release on a check box or a radio group tells the form the state the cell was left
// in, by real column.
void TExtStringGrid::releaseOnGraphic(const TGridCoord& cell)
{
    if (cell.X < 0 || cell.Y < 0 || cell.X >= ColCount() || cell.Y >= RowCount())
        return;
    if (cell.X < FixedCols() && !SortSettings.FixedCols)
        return;
    const int realCol = RealColIndex(cell.X);
    if (HasCheckBox(realCol, cell.Y)) {
        if (!OnCheckBoxMouseUp)
            return;
        bool state = false;
        GetCheckBoxState(realCol,
                         store().NumHiddenRows() > 0 ? store().RealRowIndex(cell.Y) : cell.Y,
                         state);
        OnCheckBoxMouseUp(this, realCol, cell.Y, state);
        return;
    }
    // The option the press chose, as the cell holds it.
    int idx = 0;
    if (OnRadioMouseUp && GetRadioIdx(realCol, cell.Y, idx))
        OnRadioMouseUp(this, realCol, cell.Y, idx);
}

void ExtGridHitZones::selectAll(TExtStringGrid& g, const TGridRect& body)
{
    g.setFocus(Qt::MouseFocusReason);
    // The export hooks hear of a select-all as of an export that selects every row and ends
    // without writing anything.
    g.ExportNotification(TGridExportState::esExportStart, -1);
    g.ExportNotification(TGridExportState::esExportNewRow, g.RowCount() - 1);
    g.ExportNotification(TGridExportState::esExportFail, -1);
    TGridRect all = body;
    g.BeforeSelectAll(all);
    g.DoSelectAllCells(all);
    g.SetSelection(all);
}

bool ExtGridHitZones::fixedSelection(TExtStringGrid& g, LeftPress& p)
{
    const TGridRect previous = g.Selection();
    const TGridRect body{g.FixedCols(), g.FixedRows(), g.ColCount() - 1, g.RowCount() - 1};
    // A node's glyph folds the node: the row it stands on is not selected, nor made current.
    if (p.onSizingEdge || body.Right < body.Left || body.Bottom < body.Top
        || onNodeGlyph(g, TGridCoord{p.ACol, p.ARow}, p.X))
        return false;
    const int ACol = p.ACol;
    const int ARow = p.ARow;
    const bool rangeSelect = g.Options().testFlag(goRangeSelect);
    auto& d = g.d;
    if (ACol < g.FixedCols() && ARow < g.FixedRows() && g.MouseActions.AllSelect && rangeSelect) {
        selectAll(g, body);
        p.selectedFromFixed = true;
    } else if (ACol < g.FixedCols() && ARow >= g.FixedRows() && g.MouseActions.RowSelect) {
        const int from = p.Shift.testFlag(ssShift) ? previous.Top : ARow;
        d->m_selectedCells.clear();
        g.SetSelection(TGridRect{g.FixedCols(), from, g.ColCount() - 1, ARow});
        p.selectedFromFixed = true;
        d->m_fixedDragMode = TMouseSelectMode::msRow;
        g.d->m_mouseSelectStart = ARow;
    } else if (ACol >= g.FixedCols() && ARow < g.FixedRows() && g.MouseActions.ColSelect
               && rangeSelect) {
        int from = ACol;
        int to = ACol;
        if (p.Shift.testFlag(ssShift)) {
            from = std::min(ACol, previous.Left);
            to = std::max(ACol, previous.Right);
        }
        d->m_selectedCells.clear();
        g.SetSelection(TGridRect{from, g.FixedRows(), to, g.RowCount() - 1});
        p.selectedFromFixed = true;
        d->m_fixedDragMode = TMouseSelectMode::msColumn;
        g.d->m_mouseSelectStart = ACol;
    }
    if (p.selectedFromFixed) {
        g.Invalidate();
        const TGridRect s = g.Selection();
        if (s != previous)
            g.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    return false;
}

bool ExtGridHitZones::nodeGlyph(TExtStringGrid& g, LeftPress& p)
{
    return !p.onSizingEdge && g.nodeGlyphPress(p.ACol, p.ARow, p.X, p.Y, p.Shift);
}

// The press picks the cell and leaves everything else as it is: the editor whose formula takes
// the cell stays open, and the cursor stays in it.
bool ExtGridHitZones::cellSelector(TExtStringGrid& g, LeftPress& p)
{
    if (!g.d->m_cellSelectorMode || p.onSizingEdge || p.fixed || p.ACol < g.FixedCols()
        || p.ARow < g.FixedRows())
        return false;
    g.CellSelectorClick(p.realCol, p.ARow);
    // The press gave the grid the focus; the formula is typed on in its editor (the text
    // editor, or the control of another editor kind).
    QWidget* editor = g.editSession().editor();
    if (!editor)
        editor = g.InplaceEditor();
    if (g.EditorMode() && editor && editor->isVisible())
        editor->setFocus(Qt::MouseFocusReason);
    if (g.OnMouseDown)
        g.OnMouseDown(&g, mbLeft, p.Shift, p.X, p.Y);
    return true;
}

bool ExtGridHitZones::graphic(TExtStringGrid& g, LeftPress& p)
{
    if (p.onSizingEdge || !g.graphicMouseDown(p.ACol, p.ARow, p.X, p.Y))
        return false;
    if (g.OnMouseDown)
        g.OnMouseDown(&g, mbLeft, p.Shift, p.X, p.Y);
    return true;
}

bool ExtGridHitZones::nodeColumn(TExtStringGrid& g, LeftPress& p)
{
    // A fixed column 0 moves nothing anyway, and keeps its header editor and row check box.
    if (p.ACol != 0 || p.ACol < g.FixedCols() || p.ARow < g.FixedRows() || !g.HasNodes()
        || g.MouseActions.RowSelect || g.Options().testFlag(goRowSizing) || p.onSizingEdge)
        return false;
    if (g.OnMouseDown)
        g.OnMouseDown(&g, mbLeft, p.Shift, p.X, p.Y);
    if (g.OnClickCell)
        g.OnClickCell(&g, p.ARow, p.ACol);
    return true;
}

bool ExtGridHitZones::dragSource(TExtStringGrid& g, LeftPress& p)
{
    return p.ARow >= g.FixedRows() && g.dragSourcePress(p.Shift, p.X, p.Y, {p.ACol, p.ARow});
}

bool ExtGridHitZones::control(TExtStringGrid& g, LeftPress& p)
{
    // The cell's text is no text to edit under its controls.
    if (p.onSizingEdge || p.fixed || !g.controlPress(p.ACol, p.ARow, p.X, p.Y))
        return false;
    if (g.OnMouseDown)
        g.OnMouseDown(&g, mbLeft, p.Shift, p.X, p.Y);
    return true;
}

bool ExtGridHitZones::onBox(TExtStringGrid& g, int realCol, int ARow, int X, int Y)
{
    const TExtStringGrid::CellGraphicExtent e = g.GetCellGraphicExtent(realCol, ARow);
    if (!e.graphic
        || !(isCheckBoxKind(e.graphic->CellType) || e.graphic->CellType == ctRadioButton))
        return false;
    // The caller's point is in the cell (or its merged area): all of it counts.
    if (!g.MouseActions.PreciseCheckBoxCheck)
        return true;
    const TRect cell = g.CellRect(g.DisplColIndex(realCol), ARow);
    // A right-to-left cell shows its box mirrored.
    if (e.graphic->CellType == ctRadioButton) {
        const int layoutX = g.isRightToLeft() ? MirroredXIn(cell, X) : X;
        const TRect box = graphicRect(*e.graphic,
                                      g.graphicContext(realCol, ARow, cell, *e.graphic, e));
        return Bounds(box.Left, box.Top, e.width, e.height).contains(layoutX, Y);
    }
    const TRect box = g.checkBoxRect(realCol, ARow, cell);
    return (g.isRightToLeft() ? MirroredIn(cell, box) : box).contains(X, Y);
}

bool TExtStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos)
{
    return ExtGridHitZones::onBox(*this, ACol, ARow, XPos, YPos);
}

// A check box toggles on a press anywhere in its cell (on the box alone with
// PreciseCheckBoxCheck). The press is the toggle: it is no cell click.
bool ExtGridHitZones::checkBox(TExtStringGrid& g, LeftPress& p)
{
    const int ACol = p.ACol;
    const int ARow = p.ARow;
    const int realCol = p.realCol;
    if (p.onSizingEdge || !g.HasCheckBox(realCol, ARow))
        return false;
    bool canEdit = g.Options().testFlag(goEditing) || g.MouseActions.RangeSelectAndEdit;
    g.QueryCellEditable(realCol, ARow, canEdit);
    // The row check box picks rows, which a grid without editing does as well.
    canEdit = canEdit || (realCol == 0 && g.MouseActions.HotmailRowSelect());
    const bool onBox = g.IsInCheckBox(realCol, ARow, p.X, p.Y);
    const bool rowOk = ARow >= g.FixedRows() || g.MouseActions.CheckAllCheck;
    // A box drawn active by CheckAlwaysActive also acts on a read-only cell.
    if (!onBox || !(canEdit || g.ControlLook.CheckAlwaysActive) || !rowOk)
        return false;
    g.HideInplaceEdit();
    g.setFocus(Qt::MouseFocusReason);
    // A box toggled by the mouse marks its row changed, as Space does.
    if (g.ToggleCheckBoxEx(realCol, ARow, false) && g.ShowModified.Enabled && ARow >= g.FixedRows())
        g.SetRowModified(ARow, true);
    bool state = false;
    g.GetCheckBoxState(realCol, g.store().NumHiddenRows() > 0 ? g.store().RealRowIndex(ARow) : ARow,
                       state);
    // The row check box highlights the row it picks; a row unpicked while current shows no
    // selection at all.
    if (realCol == 0 && g.MouseActions.HotmailRowSelect() && ARow >= g.FixedRows()) {
        g.SetSelection(TGridRect{g.FixedCols(), ARow, g.ColCount() - 1, ARow});
        if (ARow == g.Row() && !state)
            g.HideSelection();
    }
    if (!g.Navigation.AlwaysEdit && ARow >= g.FixedRows() && ACol >= g.FixedCols())
        g.MoveCurrentCell(ACol, ARow, true, true);
    // The event names the real column, as every check box event does.
    g.DoCheckBoxClick(realCol, ARow, state);
    if (g.HideFocusRect)
        g.RepaintCell(ACol, ARow);
    if (ARow < g.FixedRows() && g.MouseActions.CheckAllCheck) {
        // One step, as CheckAll: row by row, an undo took back the last row alone.
        {
            const GridOpsStep step(g.ops());
            for (int r = g.FixedRows(); r < g.RowCount(); ++r)
                g.SetCheckBoxState(realCol, r, state);
        }
        g.Invalidate();
    }
    if (g.OnMouseDown)
        g.OnMouseDown(&g, mbLeft, p.Shift, p.X, p.Y);
    g.Click();
    return true;
}

// A body cell the is-fixed hook marks fixed takes no cursor; the form still hears of it.
bool ExtGridHitZones::fixedBodyCell(TExtStringGrid& g, LeftPress& p)
{
    if (!p.fixed || p.ACol < g.FixedCols() || p.ARow < g.FixedRows())
        return false;
    if (g.OnClickCell)
        g.OnClickCell(&g, p.ARow, p.ACol);
    return true;
}

namespace {

// The index a display row has in the row pick: its real row when the pick outlives hiding.
int rowPickKey(const TExtStringGrid& g, int ARow)
{
    return g.MouseActions.RowSelectPersistent ? g.store().RealRowIndex(ARow) : ARow;
}

}  // namespace

// Whether a left press on a body cell starts a fresh disjunct row or column pick (rather than
// extending the range with Shift, or pressing, with Ctrl, a row or column already picked).
bool ExtGridHitZones::startsDisjunctPick(const TExtStringGrid& g, const LeftPress& p)
{
    const bool ctrl = p.Shift.testFlag(ssCtrl);
    bool fresh = false;
    if (picksRowsAt(g, p) && !p.Shift.testFlag(ssShift))
        fresh = !((ctrl || g.MouseActions.DisjunctRowSelectNoCtrl)
                  && g.GetRowSelect(rowPickKey(g, p.ARow)));
    if (g.MouseActions.DisjunctColSelect() && p.ACol >= g.FixedCols())
        fresh = fresh || !(ctrl && g.GetColSelect(p.ACol));
    return fresh;
}

// Whether a left press on this cell takes part in picking rows one by one (column 0 of the
// row-check look has its check box for that).
bool ExtGridHitZones::picksRowsAt(const TExtStringGrid& g, const LeftPress& p)
{
    return g.MouseActions.DisjunctRowSelect() && p.ARow >= g.FixedRows()
           && !(p.ACol == 0 && g.MouseActions.HotmailRowSelect());
}

// A press on a row without Ctrl starts a new row pick (Alt keeps the rows picked so far); a
// Ctrl press on a picked row marks it for its release to take out. Shift extends the range,
// which the release copies.
bool ExtGridHitZones::disjunctRowPress(TExtStringGrid& g, LeftPress& p)
{
    if (!picksRowsAt(g, p) || p.Shift.testFlag(ssShift))
        return false;
    if (p.Shift.testFlag(ssCtrl) || g.MouseActions.DisjunctRowSelectNoCtrl) {
        const int rowKey = rowPickKey(g, p.ARow);
        if (g.GetRowSelect(rowKey))
            g.d->m_deselectRow = rowKey;
    } else if (!p.Shift.testFlag(ssAlt)) {
        g.ClearRowSelect();
    }
    return false;
}

// A left release completes the row pick its press began: the rows of the selection join the
// pick, and the row a Ctrl press found picked leaves it. True when a row left the pick.
bool ExtGridHitZones::disjunctRowRelease(TExtStringGrid& g, const TGridCoord& cell, int deselectRow)
{
    if (!g.MouseActions.DisjunctRowSelect() || cell.X < 0 || cell.Y < 0
        || (cell.X == 0 && g.IsNode(cell.Y)))
        return false;
    // Column 0 of the row-check look keeps the pick its check box gave the row.
    if (!(cell.X == 0 && g.MouseActions.HotmailRowSelect()))
        g.SelectionToRowSelect(false);
    const int lastBody = g.RowCount() - g.FixedFooters - 1;
    const int pressedRow = g.MouseActions.RowSelectPersistent ? g.store().DisplRowIndex(deselectRow)
                                                              : deselectRow;
    if (deselectRow < 0 || pressedRow < g.FixedRows() || pressedRow > lastBody)
        return false;
    g.SetRowSelect(deselectRow, false);
    if (g.MouseActions.HotmailRowSelect())
        g.RepaintCell(0, 0);
    return true;
}

// A press on a body column without Ctrl starts a new column pick; a Ctrl press on a picked
// column marks it for its release to take out.
bool ExtGridHitZones::disjunctColPress(TExtStringGrid& g, LeftPress& p)
{
    if (!g.MouseActions.DisjunctColSelect() || p.ACol < g.FixedCols())
        return false;
    if (p.Shift.testFlag(ssCtrl)) {
        if (g.GetColSelect(p.ACol))
            g.d->m_deselectCol = p.ACol;
    } else {
        g.ClearColSelect();
    }
    return false;
}

// A left release completes the column pick its press began: the columns of the selection join
// the pick, and the column a Ctrl press found picked leaves it.
void ExtGridHitZones::disjunctColRelease(TExtStringGrid& g, int deselectCol)
{
    if (!g.MouseActions.DisjunctColSelect())
        return;
    g.SelectionToColSelect(false);
    if (deselectCol >= g.FixedCols() && deselectCol < g.ColCount() - g.FixedRightCols)
        g.SetColSelect(deselectCol, false);
}

bool ExtGridHitZones::cell(TExtStringGrid& g, LeftPress& p)
{
    if (startsDisjunctPick(g, p)) {
        g.d->m_disjunctPressDown = true;
        g.Invalidate();
    }
    if (!p.selectedFromFixed) {
        // The row below the last whole one, the column right of the last whole one, and the
        // left column while scrolled show only in part.
        const bool partial = p.ARow == g.TopRow() + g.VisibleRowCount()
                             || p.ACol == g.LeftCol() + g.VisibleColCount()
                             || (p.ACol == g.LeftCol() && g.LeftCol() > g.FixedCols());
        const int top = g.TopRow();
        {
            // A row-select grid keeping its columns still: the press may not scroll them.
            const KeptLeftColumn kept(g, KeptLeftColumn::rowSelectKeeps(g));
            // The base grid makes the cell under its point current: a press elsewhere in a
            // merged area hands it a point of the base cell, so that the cell reported is the
            // one made current. A form hearing the press itself (OnMouseDown) gets the point
            // pressed.
            QPoint at(p.X, p.Y);
            if (p.offBase && !p.fixed && !g.OnMouseDown) {
                const TRect r = g.CellRect(p.ACol, p.ARow);
                const QPoint inBase(g.isRightToLeft() ? r.Right - 3 : r.Left + 2, r.Top + 2);
                const TGridCoord c = g.MouseToCell(inBase.x(), inBase.y());
                if (c.X == p.ACol && c.Y == p.ARow)
                    at = inBase;
            }
            g.TStringGrid::WMLButtonDown(p.Shift, at.x(), at.y());
        }
        if (partial && g.MouseActions.NoAutoRangeScroll && g.GridState() == gsSelecting)
            g.SetGridState(gsNormal);
        if (g.TopRow() != top && g.MouseActions.NoScrollOnPartialRow) {
            // The press ends here, as if released, so that no range drag scrolls further.
            g.SetTopRow(top);
            g.WMLButtonUp(p.Shift, p.X, p.Y);
        }
        // Shift picks the rows from the top of the selection before the press, whichever
        // end of it the cursor was on.
        if (p.Shift.testFlag(ssShift) && picksRowsAt(g, p) && p.ACol >= g.FixedCols()) {
            const TGridRect was = g.d->m_mouseSelection;
            g.SetSelection(TGridRect{std::min(was.Left, was.Right), std::min(was.Top, was.Bottom),
                                     p.ACol, p.ARow});
        }
    } else if (g.OnMouseDown)
        g.OnMouseDown(&g, mbLeft, p.Shift, p.X, p.Y);
    g.fixedEditClick(mbLeft, p.X, p.Y);

    const bool sizingPress = p.ARow < g.FixedRows() && g.Options().testFlag(goColSizing)
                             && (p.onSizingEdge || [&] {
                                    const TRect r = g.CellRect(p.ACol, p.ARow);
                                    return p.X < r.Left + kBorderZone
                                           || p.X >= r.Right - kBorderZone;
                                }());
    if (!sizingPress && g.OnClickCell)
        g.OnClickCell(&g, p.ARow, p.ACol);
    directEdit(g, p);
    return true;
}

// DirectEdit: the press that made an editable cell current opens its editor at once, as does
// a press on a cell showing its drop-down button at all times. The move asked OnRowChanging,
// OnColChanging and OnCellChanging; a refused move left another cell current, which is not
// opened.
void ExtGridHitZones::directEdit(TExtStringGrid& g, const LeftPress& p)
{
    if (p.onSizingEdge || p.fixed || p.ACol < g.FixedCols() || p.ARow < g.FixedRows()
        || g.Col() != p.ACol || g.Row() != p.ARow || g.EditorMode()
        || g.HasCheckBox(p.realCol, p.ARow) || g.GridState() != gsSelecting)
        return;
    // A press this close to the cell's left or right border is taken as aimed at the border.
    const TRect r = g.CellRect(p.ACol, p.ARow);
    if (p.X < r.Left + kBorderZone || p.X >= r.Right - kBorderZone)
        return;
    const bool hasCombo = g.DoHasComboBox(p.realCol, p.ARow);
    if (!g.MouseActions.DirectEdit && !(g.ControlLook.DropDownAlwaysVisible() && hasCombo))
        return;
    // Editing that waits for a double click still lets an always-shown drop-down open.
    const bool waitsForDblClick = g.MouseActions.EditOnDblClickOnly() && hasCombo;
    if (waitsForDblClick ? p.fixed || !g.IsCellEditable(p.realCol, p.ARow)
                         : !g.IsEditable(p.realCol, p.ARow))
        return;
    const CellGraphicState* graphic = GetCellGraphic(g, p.realCol, p.ARow);
    if (graphic && graphic->CellType == ctRadio)
        return;
    // The editor opens from this press: an editor with an edit field puts its caret under the
    // pointer, as after a click on the current cell. (Only the release set the mark, so an
    // editor opened here came up with its whole text selected.)
    EditState& st = g.editSession().state();
    const bool marked = st.LButFlg;
    st.LButFlg = true;
    st.FLButPos = QPoint(p.X, p.Y);
    if (waitsForDblClick && !g.Options().testFlag(goEditing)) {
        // Editing waits for a double click, but a drop-down shown at all times is one press
        // away from its list: the press switches editing on for it.
        g.SetOptions(g.Options() | goEditing);
    }
    g.ShowInplaceEdit();
    st.LButFlg = marked && st.LButFlg;
}

void TExtStringGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    controlButtonMove(Shift.testFlag(ssLeft), X, Y);
    if (moveDrag(X, Y))
        return;
    graphicMouseMove(X, Y);
    // Dragging from a press selects instead of editing while range selection may edit.
    if (Shift.testFlag(ssLeft) && MouseActions.RangeSelectAndEdit && Options().testFlag(goEditing)
        && !EditorMode())
        SetOptions(Options() & ~TGridOptions(goEditing));

    if (d->m_sizingFixed) {
        dragFixedSizing(X, Y);
        return;
    }
    const TGridRect s0 = Selection();
    const TGridCoord cell = MouseToCell(X, Y);
    trackHover(cell);
    if (Shift.testFlag(ssLeft) && d->m_fixedDragMode != TMouseSelectMode::msNormal)
        dragFixedSelection(X, Y, cell);
    if (dragSourceMove(Shift, X, Y))
        return;
    d->m_mouseSelectMode = GridState() == gsNormal && !Shift.testFlag(ssLeft)
                               ? pressModeAt(X, Y, cell)
                               : TMouseSelectMode::msNormal;

    TStringGrid::MouseMove(Shift, X, Y);
    // The columns stay where the press found them while the button is down.
    if (Navigation.KeepHorizScroll && Shift.testFlag(ssLeft) && d->m_keepLeftCol >= 0
        && !movingColumn() && LeftCol() != d->m_keepLeftCol)
        SetLeftCol(d->m_keepLeftCol);

    if (GridState() == gsNormal) {
        if (fixedSizingBorder(Qt::Horizontal, X, Y) >= 0) {
            viewport()->setCursor(Qt::SplitHCursor);
        } else if (fixedSizingBorder(Qt::Vertical, X, Y) >= 0) {
            viewport()->setCursor(Qt::SplitVCursor);
        } else if (d->m_mouseSelectMode != TMouseSelectMode::msNormal) {
            showMouseSelectCursor();
        } else if (d->m_cellSelectorMode) {
            viewport()->setCursor(Qt::CrossCursor);
        } else if (cell.X >= 0 && cell.Y >= 0 && !IsOnSizingEdge(X, Y)) {
            // Over a cell (not a sizing border) the form may choose the pointer.
            DoGetCellCursor(cell.X, cell.Y, X, Y);
        }
    } else if (GridState() == gsColSizing || GridState() == gsRowSizing) {
        reportSizing();
    }

    const TGridRect s = Selection();
    if (s != s0 || (GridState() == gsSelecting && s != d->m_mouseSelection)) {
        d->m_mouseSelection = s;
        DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
}

void TExtStringGrid::trackHover(const TGridCoord& cell)
{
    const bool onCell = cell.X >= 0 && cell.Y >= 0;
    if (HoverRow && onCell && cell.Y != FHoverRowIdx) {
        const int old = FHoverRowIdx;
        FHoverRowIdx = cell.Y;
        RepaintRow(cell.Y);
        if (old >= 0 && old < RowCount())
            RepaintRow(old);
    }
    if (HoverFixedCells != THoverFixedCells::hfNone && !NoMouseLeave) {
        const QPoint now = onCell ? QPoint(cell.X, cell.Y) : QPoint(-1, -1);
        const QPoint old = d->m_hoverFixedCell;
        if (now != old) {
            d->m_hoverFixedCell = now;
            auto repaintFixed = [this](QPoint c) {
                if (c.x() >= 0 && c.y() >= 0 && (c.x() < FixedCols() || c.y() < FixedRows()))
                    RepaintCell(c.x(), c.y());
            };
            repaintFixed(old);
            repaintFixed(now);
        }
    }
    if (d->m_look == TGridLook::glListView) {
        const QPoint now = onCell ? QPoint(cell.X, cell.Y) : QPoint(-1, -1);
        if (now != d->m_hotFixedCell) {
            const QPoint old = std::exchange(d->m_hotFixedCell, now);
            repaintListViewHeader(*this, old);
            repaintListViewHeader(*this, now);
        }
    }
}

void TExtStringGrid::dragFixedSelection(int X, int Y, const TGridCoord& cell)
{
    if (d->m_mouseSelectStart < 0)
        return;
    if (d->m_fixedDragMode == TMouseSelectMode::msRow && MouseActions.RowSelect) {
        if (cell.Y >= FixedRows() && cell.Y < RowCount() - FixedFooters) {
            const int to = std::max(FixedRows(), cell.Y);
            const TGridRect r{FixedCols(), std::min(d->m_mouseSelectStart, to), ColCount() - 1,
                              std::max(d->m_mouseSelectStart, to)};
            if (r != Selection()) {
                SetSelection(r);
                Invalidate();
            }
        }
        // Held at the bottom edge (or over the fixed rows) the grid scrolls one row.
        if (Y > viewport()->height() - 4 && TopRow() < geometryModel().maxTopRow())
            SetTopRow(TopRow() + 1);
        else if (FixedRows() > 0 && Y < RowHeights(0) && TopRow() > FixedRows())
            SetTopRow(TopRow() - 1);
    } else if (d->m_fixedDragMode == TMouseSelectMode::msColumn && MouseActions.ColSelect) {
        if (cell.X >= 0) {
            const int to = std::max(FixedCols(), cell.X);
            const TGridRect r{std::min(d->m_mouseSelectStart, to), FixedRows(),
                              std::max(d->m_mouseSelectStart, to), RowCount() - 1};
            if (r != Selection()) {
                SetSelection(r);
                Invalidate();
            }
        }
    }
    (void)X;
}

TMouseSelectMode TExtStringGrid::pressModeAt(int X, int Y, const TGridCoord& cell)
{
    if (cell.X < 0 || cell.Y < 0 || fixedSizingBorder(Qt::Horizontal, X, Y) >= 0
        || fixedSizingBorder(Qt::Vertical, X, Y) >= 0)
        return TMouseSelectMode::msNormal;
    // The handle that a press grabs to grow the selection; it shows the pointer of a press
    // that selects, as the corner cell does.
    if (selectionResizerHandle().contains(X, Y))
        return TMouseSelectMode::msResize;
    if (cell.X < FixedCols() && cell.Y < FixedRows())
        return MouseActions.AllSelect ? TMouseSelectMode::msAll : TMouseSelectMode::msNormal;
    if (IsOnSizingEdge(X, Y))
        return TMouseSelectMode::msNormal;
    if (cell.Y < FixedRows() && MouseActions.ColSelect)
        return TMouseSelectMode::msColumn;
    // A press on a node's glyph folds the node; the row selection pointer shown over the
    // glyph told otherwise. The last row under a shown fixed-last-row footer is the footer's
    // own, never current nor moved: no row to offer.
    const bool footerRow = FloatingFooter.Visible()
                           && FloatingFooter.FooterStyle() == TFooterStyle::fsFixedLastRow
                           && cell.Y == RowCount() - 1;
    if (cell.X < FixedCols() && MouseActions.RowSelect && cell.Y < RowCount() && !footerRow
        && !onNodeGlyph(*this, cell, X))
        return TMouseSelectMode::msRow;
    return TMouseSelectMode::msNormal;
}

namespace {

// The pointers of the select modes: a black arrow with a white rim pointing right (rows),
// down (columns) or into the grid (everything). 32 x 32, hot spot at the tip.
QCursor selectModeCursor(TMouseSelectMode mode)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // An arrow pointing right with its tip at (24, 16); turned for the other modes.
    const QPolygonF arrow{{8, 12}, {16, 12}, {16, 7}, {24, 16}, {16, 25}, {16, 20}, {8, 20}};
    QPoint hot(24, 16);
    p.translate(16, 16);
    if (mode == TMouseSelectMode::msColumn) {
        p.rotate(90);
        hot = QPoint(16, 24);
    } else if (mode != TMouseSelectMode::msRow) {
        p.rotate(45);
        hot = QPoint(22, 22);
    }
    p.translate(-16, -16);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.end();
    return QCursor(pm, hot.x(), hot.y());
}

}  // namespace

void TExtStringGrid::showMouseSelectCursor()
{
    if (d->m_mouseSelectMode == TMouseSelectMode::msURL)
        return;
    viewport()->setCursor(selectModeCursor(d->m_mouseSelectMode));
}

void TExtStringGrid::reportSizing()
{
    const int index = sizingIndex();
    if (index < 0)
        return;
    const bool cols = GridState() == gsColSizing;
    const FrameworkGridGeometry& geo = geometryModel();
    const int size = cols ? geo.mirrorEdge(sizingPos()) - geo.colLeft(index)
                          : sizingPos() - geometryModel().rowTop(index);
    reportSize(cols, index, std::max(0, size));
}

void TExtStringGrid::reportSize(bool cols, int index, int size)
{
    if (cols && OnColumnSizing)
        OnColumnSizing(this, index, size);
    else if (!cols && OnRowSizing)
        OnRowSizing(this, index, size);
    if (!HintShowSizing)
        return;
    const QString hint =
        (cols ? QStringLiteral("cw=<b>%1</b>") : QStringLiteral("rh=<b>%1</b>")).arg(size);
    // At the sized cell's top left corner; for a fixed column or row at cell (0, 0).
    const bool fixedCell = cols ? index < FixedCols() : index < FixedRows();
    const TRect r = fixedCell ? CellRect(0, 0) : cols ? CellRect(index, 0) : CellRect(0, index);
    d->m_sizingHintShown = true;
    // In the grid's hint window and colour, laid out at most 200 pixels wide.
    THTMLHintWindow* w = ScrollHintWindow();
    w->setColor(HintColor);
    w->ActivateHint(QRect(viewport()->mapToGlobal(QPoint(r.Left, r.Top)), QSize(200, 0)), hint);
}

// Sizing the fixed columns and rows

int TExtStringGrid::fixedSizingBorder(Qt::Orientation o, int X, int Y) const
{
    const bool cols = o == Qt::Horizontal;
    if (cols ? !MouseActions.SizeFixedCol : !MouseActions.SizeFixedRow)
        return -1;
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X < 0 || cell.Y < 0)
        return -1;
    const int count = cols ? FixedCols() : FixedRows();
    for (int i = 0; i < count; ++i) {
        const int edge = cols ? geometryModel().colLeft(i) + ColWidths(i)
                              : geometryModel().rowTop(i) + RowHeights(i);
        if (std::abs(edge - (cols ? geometryModel().mirrorEdge(X) : Y)) < 3)
            return i;
    }
    return -1;
}

bool TExtStringGrid::pressFixedSizing(int X, int Y)
{
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        const int i = fixedSizingBorder(o, X, Y);
        if (i < 0 || !sizingAllowed(o, X, Y))
            continue;
        if (EditorMode())
            HideEditor();
        d->m_sizingFixed = o;
        d->m_sizingFixedIndex = i;
        if (o == Qt::Horizontal)
            DrawColSizingLine(X);
        else
            DrawRowSizingLine(Y);
        return true;
    }
    return false;
}

void TExtStringGrid::dragFixedSizing(int X, int Y)
{
    const bool cols = *d->m_sizingFixed == Qt::Horizontal;
    if (cols && d->m_colSizingLine != X)
        DrawColSizingLine(X);
    else if (!cols && d->m_rowSizingLine != Y)
        DrawRowSizingLine(Y);
    const int size = cols ? geometryModel().mirrorEdge(X)
                                - geometryModel().colLeft(d->m_sizingFixedIndex)
                          : Y - geometryModel().rowTop(d->m_sizingFixedIndex);
    reportSize(cols, d->m_sizingFixedIndex, std::max(0, size));
}

bool TExtStringGrid::releaseFixedSizing(int X, int Y)
{
    if (!d->m_sizingFixed)
        return false;
    const bool cols = *d->m_sizingFixed == Qt::Horizontal;
    const int index = d->m_sizingFixedIndex;
    d->m_sizingFixed.reset();
    d->m_sizingFixedIndex = -1;
    if (d->m_colSizingLine)
        DrawColSizingLine(*d->m_colSizingLine);
    if (d->m_rowSizingLine)
        DrawRowSizingLine(*d->m_rowSizingLine);
    // Released beyond the grid, as for the other columns: the size is dropped.
    if (cols ? geometryModel().mirrorPixel(X) >= viewport()->width() : Y >= viewport()->height())
        return true;
    int size = std::max(0, cols ? geometryModel().mirrorEdge(X) - geometryModel().colLeft(index)
                                : Y - geometryModel().rowTop(index));
    if (cols) {
        SetColWidths(index, size);
        if (OnEndColumnSize)
            OnEndColumnSize(this, index);
        const int applied = size;
        DoUpdateColumnSize(index, size);
        if (size != applied)
            SetColWidths(index, std::max(0, size));
    } else {
        SetRowHeights(index, size);
        if (OnEndRowSize)
            OnEndRowSize(this, index);
    }
    return true;
}

bool TExtStringGrid::IsHoverFixedCell(int ACol, int ARow) const
{
    const bool cols = HoverFixedCells == THoverFixedCells::hfAll
                      || HoverFixedCells == THoverFixedCells::hfFixedColumns;
    const bool rows = HoverFixedCells == THoverFixedCells::hfAll
                      || HoverFixedCells == THoverFixedCells::hfFixedRows;
    return (cols && ACol >= 0 && ACol < FixedCols()) || (rows && ARow >= 0 && ARow < FixedRows());
}

void TExtStringGrid::ResetFixedCellHighlight()
{
    NoMouseLeave = false;
    if (HoverFixedCells == THoverFixedCells::hfNone || d->m_hoverFixedCell == QPoint(-1, -1))
        return;
    const QPoint old = d->m_hoverFixedCell;
    d->m_hoverFixedCell = QPoint(-1, -1);
    RepaintCell(old.x(), old.y());
}

void TExtStringGrid::MouseLeave()
{
    d->m_mouseSelectMode = TMouseSelectMode::msNormal;
    if (!NoMouseLeave && HoverFixedCells != THoverFixedCells::hfNone
        && d->m_hoverFixedCell != QPoint(-1, -1)) {
        const QPoint old = d->m_hoverFixedCell;
        d->m_hoverFixedCell = QPoint(-1, -1);
        RepaintCell(old.x(), old.y());
    }
    // The header cell the pointer left goes back to its normal face; forgetting it lets the
    // next entry into the same cell light it again.
    if (d->m_look == TGridLook::glListView)
        repaintListViewHeader(*this, std::exchange(d->m_hotFixedCell, QPoint(-1, -1)));
    if (HoverRow && FHoverRowIdx >= 0) {
        const int old = FHoverRowIdx;
        FHoverRowIdx = -1;
        if (old < RowCount())
            RepaintRow(old);
    }
}

// The disjunct cell selection follows a left release on cell: Shift adds the cell, Ctrl
// flips it, a plain click makes it the only one. False when OnSelectCell refused the cell.
bool TExtStringGrid::releaseDisjunctCell(TShiftState Shift, const TGridCoord& cell)
{
    const QPoint b = store().BaseCell(RealColIndex(cell.X), cell.Y);
    const TGridCoord base{DisplColIndex(b.x()), b.y()};
    if (!IsFixed(b.x(), b.y())) {
        bool can = true;
        if (OnSelectCell)
            OnSelectCell(this, base.X, base.Y, can);
        if (!can)
            return false;
        if (Shift.testFlag(ssShift)) {
            // Listed once: a second entry would survive a later Ctrl+click removal.
            if (!d->m_selectedCells.contains(base))
                d->m_selectedCells.append(base);
        } else if (Shift.testFlag(ssCtrl)) {
            if (d->m_selectedCells.contains(base))
                d->m_selectedCells.removeAll(base);
            else
                d->m_selectedCells.append(base);
        } else {
            for (const TGridCoord& c : std::as_const(d->m_selectedCells))
                RepaintCell(c.X, c.Y);
            d->m_selectedCells.clear();
            d->m_selectedCells.append(base);
        }
    } else if (!Shift.testFlag(ssCtrl) && !IsFixed(RealColIndex(cell.X), cell.Y)) {
        d->m_selectedCells.clear();
        Invalidate();
    }
    // A range dragged or extended by Shift lists its cells too.
    const TGridRect sel = Selection();
    if (sel.Left != sel.Right || sel.Top != sel.Bottom) {
        for (int r = sel.Top; r <= sel.Bottom; ++r)
            for (int c = sel.Left; c <= sel.Right; ++c)
                if (TGridCoord{c, r} != base && !IsSelected(c, r))
                    d->m_selectedCells.append(TGridCoord{c, r});
        for (const TGridCoord& c : std::as_const(d->m_selectedCells))
            RepaintCell(c.X, c.Y);
    }
    RepaintCell(cell.X, cell.Y);
    return true;
}

void TExtStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TGridRect s0 = Button == mbLeft ? d->m_mouseSelection : Selection();
    // Whatever the release does below, the left button is no longer held on the grid.
    const int pressRow = Button == mbLeft
                             ? std::exchange(d->m_leftPressRow, ExtGridPrivate::kNoPress)
                             : ExtGridPrivate::kNoPress;
    if (Button == mbLeft) {
        controlButtonRelease();
        graphicMouseUp(X, Y);
        headerButtonRelease(X, Y);
    }
    const TGridCoord cell = MouseToCell(X, Y);
    // A click on a fixed cell is the form's OnClick (the base grid tells it of body cells),
    // unless the release ends the sizing of a column.
    if (Button == mbLeft && std::exchange(d->m_doOnClick, false) && OnClick && cell.X >= 0
        && cell.Y >= 0 && (cell.X < FixedCols() || cell.Y < FixedRows())) {
        const bool sizingClick = cell.Y < FixedRows() && Options().testFlag(goColSizing)
                                 && viewport()->cursor().shape() == Qt::SplitHCursor;
        if (!sizingClick)
            OnClick(this);
    }
    if (pressRow != ExtGridPrivate::kNoPress) {
        repaintPressedHeader(*this, cell);
        const QPoint lit = d->m_hoverFixedCell;
        repaintPressedHeader(*this, TGridCoord{lit.x(), lit.y()});
    }
    const int deselectRow = Button == mbLeft ? std::exchange(d->m_deselectRow, -1) : -1;
    const int deselectCol = Button == mbLeft ? std::exchange(d->m_deselectCol, -1) : -1;
    if (Button == mbLeft) {
        d->m_keepLeftCol = -1;
        // The rows and columns picked are shown by their lists again.
        if (std::exchange(d->m_disjunctPressDown, false))
            Invalidate();
        d->m_mouseSelectMode = TMouseSelectMode::msNormal;
        d->m_fixedDragMode = TMouseSelectMode::msNormal;
        d->m_mouseSelectStart = -1;
        // The pressed header face goes back to hot.
        if (d->m_look == TGridLook::glListView)
            repaintListViewHeader(*this, d->m_hotFixedCell);
    }
    if (d->m_sizingHintShown) {
        d->m_sizingHintShown = false;
        ScrollHintWindow()->hide();
    }
    if (Button == mbLeft && d->m_dropDownDown) {
        d->m_dropDownDown = false;
        viewport()->update();
    }
    if (Button == mbLeft && resizerRelease(Shift, X, Y))
        return;
    if (moveRelease(Button, X, Y)) {
        if (Button == mbLeft)
            TStringGrid::MouseUp(Button, Shift, X, Y);
        return;
    }
    if (Button == mbLeft && releaseFixedSizing(X, Y)) {
        TStringGrid::MouseUp(Button, Shift, X, Y);
        return;
    }

    // A size dragged out of the grid is dropped: the column (row) keeps its size.
    const bool outX = X < 0 || X >= viewport()->width();
    const bool outY = Y < 0 || Y >= viewport()->height();
    if (Button == mbLeft
        && ((GridState() == gsColSizing && outX) || (GridState() == gsRowSizing && outY))) {
        SetGridState(gsNormal);
        auto up = std::exchange(OnMouseUp, nullptr);
        TStringGrid::MouseUp(Button, Shift, X, Y);
        OnMouseUp = std::move(up);
        viewport()->update();
        return;
    }

    if (Button == mbLeft && dragSourceRelease(Shift, X, Y))
        return;
    // The release that ends a sizing is no release on a check box or radio group under it.
    if (Button == mbLeft && GridState() != gsColSizing && GridState() != gsRowSizing)
        releaseOnGraphic(cell);
    const bool deselected = Button == mbLeft
                            && ExtGridHitZones::disjunctRowRelease(*this, cell, deselectRow);
    if (Button == mbLeft)
        ExtGridHitZones::disjunctColRelease(*this, deselectCol);
    // A header click sorts or opens the filter list.
    if (Button == mbLeft)
        headerMouseUp(Shift, X, Y, pressRow);

    if (MouseActions.DisjunctCellSelect() && Button == mbLeft && cell.X >= 0 && cell.Y >= 0
        && !releaseDisjunctCell(Shift, cell))
        return;

    const bool colSizing = GridState() == gsColSizing;
    const bool rowSizing = GridState() == gsRowSizing;
    const int sizedIndex = sizingIndex();
    // The width-change steps that follow a user's sizing need to know which column it was.
    if (Button == mbLeft && colSizing) {
        d->m_colSized = sizedIndex;
        d->m_colSizedFrom = sizedIndex >= 0 && sizedIndex < ColCount() ? ColWidths(sizedIndex) : 0;
    }
    if (Button == mbLeft && rowSizing) {
        d->m_rowSized = sizedIndex;
        d->m_rowSizedFrom = sizedIndex >= 0 && sizedIndex < RowCount() ? RowHeights(sizedIndex) : 0;
    }
    // An editor opened by this release puts its caret under the mouse. A mark the press left
    // (CaretPositioning) outlives the release until an editor takes it.
    const bool marked = es().LButFlg;
    es().LButFlg = Button == mbLeft || marked;
    es().FLButPos = QPoint(X, Y);
    TStringGrid::MouseUp(Button, Shift, X, Y);
    es().LButFlg = marked && es().LButFlg;
    // The width (height) change handlers have told the end of the sizing, when there was one.
    d->m_colSized = -1;
    d->m_rowSized = -1;
    if (Button == mbLeft && !colSizing && !rowSizing)
        autoSelectGroup(cell);

    const TGridRect s = Selection();
    d->m_mouseSelection = s;
    if (s != s0)
        DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    // The row just taken out of the pick holds the selection: leaving the grid must not copy
    // it back in.
    if (deselected)
        d->m_selChange = false;
}

void TExtStringGrid::WMLButtonDblClk(TShiftState Shift, int X, int Y)
{
    if (nodeGlyphDoubleClick(X, Y))
        return;
    TGridCoord cell = MouseToCell(X, Y);
    int ACol = cell.X;
    int ARow = cell.Y;
    if (ACol < 0 && X >= 0) {
        if (store().FixedRowAlways()) {
            TStringGrid::WMLButtonDblClk(Shift, X, Y);
            return;
        }
        // Right of the last column: as on the last column's header.
        ACol = ColCount() - 1;
        ARow = 0;
    }
    if (ACol >= 0 && ARow >= 0 && ARow < FixedRows() && Options().testFlag(goColSizing)
        && MouseActions.AutoSizeColOnDblClick) {
        const TRect r = geometryModel().CellRect(ACol, ARow);
        // For the column right of the last one the border is the last column's right edge.
        const int right = r.isEmpty() ? X : r.Right;
        int target = -1;
        bool onBorder = false;
        if (!r.isEmpty() && X <= r.Left + kBorderZone) {
            onBorder = true;
            target = ACol - 1 >= FixedCols() ? ACol - 1 : -1;
        } else if (X >= right - kBorderZone && ACol >= FixedCols() && X <= right + kBorderZone) {
            onBorder = true;
            target = ACol;
        }
        if (onBorder) {
            // The release that ends this double click must not sort: it is marked as the
            // release of a press on no sort row.
            d->m_leftPressRow = -1;
            if (target >= 0) {
                bool allow = true;
                if (OnColumnSize)
                    OnColumnSize(this, target, allow);
                if (allow) {
                    AutoSizeCol(target, 0);
                    if (OnEndColumnSize)
                        OnEndColumnSize(this, target);
                }
            }
            if (OnDblClick)
                OnDblClick(this);
            return;
        }
    }
    // The presses clicked the button; the double click is no cell's (it used to tell the form
    // of a double click on the cell and could open the cell's editor under the button).
    if (cell.X >= 0 && cell.Y >= 0 && onCellButton(*this, cell, X, Y))
        return;
    if (cell.X >= 0 && cell.Y >= 0 && hasClickControl(*this, RealColIndex(cell.X), cell.Y)) {
        // The press before it toggled the box or chose the option; the double click neither
        // acts again nor opens a text editor over it.
        if (OnDblClick)
            OnDblClick(this);
        return;
    }
    TStringGrid::WMLButtonDblClk(Shift, X, Y);
    // Right of the last column the form hears of the last column's header cell.
    if (OnDblClickCell)
        OnDblClickCell(this, ARow, ACol);
    ExtGridHitZones::dblClickEdits(*this, cell);
    fixedEditDblClick(X, Y);
}

// Where editing waits for a double click (EditOnDblClickOnly), or a range selection edits
// only the cell clicked twice (RangeSelectAndEdit), the double click on an editable body cell
// switches editing on and opens the editor of its merged area's base cell.
void ExtGridHitZones::dblClickEdits(TExtStringGrid& g, const TGridCoord& cell)
{
    if (!g.MouseActions.EditOnDblClickOnly() && !g.MouseActions.RangeSelectAndEdit)
        return;
    if (cell.X < g.FixedCols() || cell.Y < g.FixedRows() || cell.X >= g.ColCount()
        || cell.Y >= g.RowCount() || g.EditorMode())
        return;
    const QPoint b = g.store().BaseCell(g.RealColIndex(cell.X), cell.Y);
    if (g.IsFixed(b.x(), b.y()) || !g.IsCellEditable(b.x(), b.y()))
        return;
    const int col = g.DisplColIndex(b.x());
    if (g.Col() != col || g.Row() != b.y())
        g.MoveCurrentCell(col, b.y(), true, true);
    if (g.Col() != col || g.Row() != b.y())
        return;
    g.SetOptions(g.Options() | goEditing);
    g.ShowInplaceEdit();
}

void TExtStringGrid::WMRButtonDown(TShiftState Shift, int X, int Y)
{
    endPanning();
    TStringGrid::WMRButtonDown(Shift, X, Y);
    const TGridCoord cell = MouseToCell(X, Y);
    if (MouseActions.SelectOnRightClick && cell.X >= 0 && cell.Y >= 0) {
        const QPoint b = store().BaseCell(RealColIndex(cell.X), cell.Y);
        const TGridCoord base{DisplColIndex(b.x()), b.y()};
        const bool listed = MouseActions.DisjunctCellSelect() && IsSelected(base.X, base.Y);
        if (!IsFixed(b.x(), b.y()) && !listed) {
            // A form with no handler of its own for the right click hears it as a left click:
            // the left button's down and up; the cell is made current below. Not on a check
            // box or radio button, which a left click would toggle in the form's eyes.
            if (!OnRightClickCell && !hasClickControl(*this, b.x(), b.y())) {
                if (OnMouseDown)
                    OnMouseDown(this, mbLeft, TShiftState(), X, Y);
                if (OnMouseUp)
                    OnMouseUp(this, mbLeft, TShiftState(), X, Y);
            }
            if (IsSelected(base.X, base.Y)) {
                bool can = true;
                if (OnSelectCell)
                    OnSelectCell(this, base.X, base.Y, can);
            } else {
                const TGridRect s0 = Selection();
                {
                    // KeepHorizScroll: the cell becomes current where it stands, the columns
                    // are not scrolled to show it whole (they were).
                    const KeptLeftColumn kept(*this, Navigation.KeepHorizScroll);
                    MoveCurrentCell(base.X, base.Y, true, true);
                }
                const TGridRect s = Selection();
                if (s != s0)
                    DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
            }
        }
        if (!IsFixed(b.x(), b.y()) && !listed && MouseActions.DisjunctRowSelect())
            rightPressPicksRow(Shift, base.Y);
    }
    if (OnRightClickCell)
        OnRightClickCell(this, cell.Y, cell.X);
    fixedEditClick(mbRight, X, Y);
    // A link cell's text is edited from a right click.
    if (URLShow && URLEdit && cell.X >= 0 && cell.Y >= 0 && cell.X < ColCount()
        && cell.Y < RowCount() && isLinkText(GetCellEx(RealColIndex(cell.X), cell.Y), EnableHTML)) {
        MoveCurrentCell(cell.X, cell.Y, true, true);
        ShowEditor();
    }
}

void TExtStringGrid::rightPressPicksRow(TShiftState Shift, int ARow)
{
    if (ARow < FixedRows() || ARow >= RowCount())
        return;
    const int key = MouseActions.RowSelectPersistent ? store().RealRowIndex(ARow) : ARow;
    if (Shift.testFlag(ssCtrl) || MouseActions.DisjunctRowSelectNoCtrl) {
        SetRowSelect(key, !GetRowSelect(key));
        return;
    }
    // The rows picked stay for a menu that acts on them when the press is on one of them.
    const bool menu = contextMenuPolicy() == Qt::CustomContextMenu
                      || (contextMenuPolicy() == Qt::ActionsContextMenu && !actions().isEmpty());
    if (menu && RowSelectCount() > 1 && GetRowSelect(key))
        return;
    ClearRowSelect();
    SetRowSelect(key, true);
}

// Wheel and zoom

void TExtStringGrid::WMMouseWheel(TShiftState Shift, int Notches, QPoint MousePos)
{
    const TGridRect s0 = Selection();
    const bool down = Notches < 0;
    const int lines = std::max(1, QApplication::wheelScrollLines());
    for (int i = 0; i < std::abs(Notches); ++i) {
        if (Shift.testFlag(ssCtrl) && IntelliZoom) {
            Zoom(down ? lines : -lines);
            // Cells whose content no longer fits after the step grow to it again.
            AutoSizeCells(true, 4, 4);
            continue;
        }
        if (!wheelStep(down, Shift, MousePos))
            break;
    }
    const TGridRect s = Selection();
    if (s != s0)
        DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
}

bool TExtStringGrid::wheelStep(bool down, TShiftState Shift, QPoint MousePos)
{
    // Without the wheel the grid still takes the event, so that nothing behind it scrolls.
    if (!EnableWheel || (store().FixedRowAlways() && RowCount() == 1))
        return false;
    const int f = MouseActions.WheelIncrement >= 1 ? MouseActions.WheelIncrement
                                                   : std::max(1, QApplication::wheelScrollLines());
    if (MouseActions.WheelAction() == TWheelAction::waScroll) {
        if (down && TopRow() < geometryModel().maxTopRow())
            SetTopRow(std::min(TopRow() + f, geometryModel().maxTopRow()));
        else if (!down && TopRow() > FixedRows())
            SetTopRow(std::max(FixedRows(), TopRow() - f));
    } else {
        const int last = RowCount() - FixedFooters - 1;
        if (last < FixedRows())
            return false;
        const int target = std::clamp(down ? Row() + f : Row() - f, FixedRows(), last);
        const int col = std::clamp(Col(), FixedCols(), ColCount() - 1);
        // Every notch drops the rows picked, also the one at the last row that moves nothing.
        if (MouseActions.DisjunctRowSelect())
            ClearRowSelect();
        if (target != Row() || col != Col()) {
            // A row-select grid keeping its columns still: the wheel moves the row only. It
            // scrolled the columns back to show the current cell, as the keys do not.
            const KeptLeftColumn kept(*this, KeptLeftColumn::rowSelectKeeps(*this));
            // A refused target leaves the cursor where it is; halfway is tried once.
            if (!MoveCurrentCell(col, target, true, true)) {
                const int half = Row() + int(std::nearbyint((target - Row()) / 2.0));
                if (half != Row())
                    MoveCurrentCell(col, half, true, true);
                // A refused step also brings one more row into view above, but only while the
                // current row stays in sight: it scrolled the row just reached off the bottom.
                if (TopRow() > FixedRows() && Row() < TopRow() - 1 + VisibleRowCount())
                    SetTopRow(TopRow() - 1);
            }
        }
        // A wheel step ends on the base cell of a merged area, as a key step does.
        const QPoint base = store().MoveToBaseCell(Col(), Row());
        if (base != QPoint(Col(), Row()))
            MoveCurrentCell(base.x(), base.y(), true, true);
    }
    if (MouseActions.WheelIncrement != 0 || MouseActions.DisjunctRowSelect()) {
        bool handled = false;
        if (down && OnMouseWheelDown)
            OnMouseWheelDown(this, Shift, MousePos, handled);
        else if (!down && OnMouseWheelUp)
            OnMouseWheelUp(this, Shift, MousePos, handled);
    }
    return true;
}

void TExtStringGrid::Zoom(int x)
{
    const int n = d->m_zoomFactor + x;
    if (n > 10 || n < -10)
        return;
    d->m_zoomFactor = n;
    // The proportional bars are worked out once, after every size changed.
    d->m_scrollLock = true;
    for (int c = 0; c < ColCount(); ++c) {
        const int w = ColWidths(c);
        if (w > 0 && w + x > 0)
            SetColWidths(c, w + x);
    }
    for (int r = 0; r < RowCount(); ++r) {
        const int h = RowHeights(r);
        if (h > 0 && h + x > 0)
            SetRowHeights(r, h + x);
    }
    d->m_scrollLock = false;
    refreshScrollBars();
}

void TExtStringGrid::CloseDropDowns()
{
    for (QComboBox* box : findChildren<QComboBox*>()) {
        // The list lives in its own top-level container; only an open one is closed, so a
        // box that was never dropped sees no close notification.
        if (box->view() && box->view()->isVisible())
            box->hidePopup();
    }
}

}  // namespace zfw
