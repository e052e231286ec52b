// Columns and rows dragged to a new place by their headers (goColMoving, goRowMoving): the
// press on a header starts the drag, each move asks whether the drag goes on and whether the
// drop position under the pointer is allowed, arrows mark that position, and the release
// moves the column (row) through MoveColumn (MoveRow), so everything that belongs to it goes
// along and the column order is kept.

#include "grid/ExtGrid_p.h"
#include "grid/core/GridSortClick.h"
#include "grid/input/ExtGridDragStart.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace zfw {

void TExtStringGrid::DoStartBlockFocus()
{
    if (OnStartBlockFocus)
        OnStartBlockFocus(this);
}

void TExtStringGrid::DoEndBlockFocus()
{
    if (OnEndBlockFocus)
        OnEndBlockFocus(this);
}

bool TExtStringGrid::IsCellPassword(int ACol, int ARow)
{
    bool password = false;
    IsPasswordCell(ACol, ARow, password);
    return password;
}

TEditorType TExtStringGrid::GetCurrentEditor() const
{
    // A list, date or other special editor has no text editor shown: the edit session says
    // which editor is open (a combo list answered edNone while it was open).
    const bool open = EditorMode() || es().EditMode;
    return open ? es().EditControl : TEditorType::edNone;
}

bool TExtStringGrid::movingColumn() const { return d->m_move.kind == Qt::Horizontal; }

bool TExtStringGrid::movePress(TShiftState Shift, int X, int Y)
{
    if (Shift.testFlag(ssDouble) || IsOnSizingEdge(X, Y))
        return false;
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X < 0 || cell.Y < 0)
        return false;
    const bool colHeader = cell.Y < FixedRows() && cell.X >= FixedCols();
    const bool rowHeader = cell.X < FixedCols() && cell.Y >= FixedRows();
    auto& m = d->m_move;
    if (colHeader && Options().testFlag(goColMoving)) {
        m = {Qt::Horizontal, cell.X, -1, false, QPoint(X, Y), QPixmap(), QPoint(), QPixmap()};
        SetGridState(gsColMoving);
    } else if (rowHeader && Options().testFlag(goRowMoving) && RowCount() > 1) {
        m = {Qt::Vertical, cell.Y, -1, false, QPoint(X, Y), QPixmap(), QPoint(), QPixmap()};
        SetGridState(gsRowMoving);
    } else {
        return false;
    }
    const TRect start = m.kind == Qt::Horizontal ? CellRect(m.from, 0) : CellRect(0, m.from);
    m.grab = QPoint(X - start.Left, Y - start.Top);
    HideInplaceEdit();
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    return true;
}

bool TExtStringGrid::moveDrag(int X, int Y)
{
    auto& m = d->m_move;
    if (m.from < 0)
        return false;
    if (!m.started) {
        if ((QPoint(X, Y) - m.press).manhattanLength() < QApplication::startDragDistance())
            return true;
        m.started = true;
        // The plain move (no EnhRowColMove) shows only the drop line: no floating header, and
        // the focus is not blocked.
        m.enhanced = EnhRowColMove;
        if (m.enhanced)
            DoStartBlockFocus();
        if (m.enhanced && DragDropSettings.ShowCells) {
            // The dragged column from row 0 down to the rows in view (a row: from column 0
            // across the columns in view) goes with the pointer instead of its header alone.
            const bool column = m.kind == Qt::Horizontal;
            const TGridRect cells =
                column ? TGridRect{m.from, 0, m.from,
                                   std::min(RowCount() - 1,
                                            TopRow() + VisibleRowCount() - FixedRows())}
                       : TGridRect{0, m.from,
                                   std::min(ColCount() - 1,
                                            LeftCol() + VisibleColCount() - FixedCols()),
                                   m.from};
            m.image = SelectionToPixmap(cells);
        } else if (m.enhanced) {
            // The face is made here, outside any paint pass, and kept for the drag.
            const TRect src = m.kind == Qt::Horizontal ? CellRect(m.from, 0) : CellRect(0, m.from);
            if (!src.isEmpty()) {
                m.face = QPixmap(src.Width(), src.Height());
                m.face.fill(Qt::transparent);
                QPainter p(&m.face);
                QPainterCanvas canvas(p, palette());
                PaintCellExt(canvas, 0, 0, TRect{0, 0, src.Width(), src.Height()}, gdFixed);
            }
        }
    }
    // Once the drag is under way, `press` follows the pointer: the floating header is
    // drawn there.
    m.press = QPoint(X, Y);
    const bool column = m.kind == Qt::Horizontal;
    bool allow = true;
    if (column && OnColumnMove)
        OnColumnMove(this, m.from, allow);
    if (!column && OnRowMove)
        OnRowMove(this, m.from, allow);
    if (!allow) {
        const bool enhanced = m.enhanced;
        m = {};
        placeMoveArrows();
        SetGridState(gsNormal);
        viewport()->unsetCursor();
        viewport()->update();
        if (enhanced)
            DoEndBlockFocus();
        return true;
    }
    const TGridCoord cell = MouseToCell(X, Y);
    int target = column ? cell.X : cell.Y;
    const int first = column ? FixedCols() : FixedRows();
    const int count = column ? ColCount() : RowCount();
    const int extent = column ? viewport()->width() : viewport()->height();
    // Right to left the body ends at the left edge.
    const int pos = column ? geometryModel().mirrorPixel(X) : Y;
    // Beyond either edge of the body the grid scrolls one step and the drop position is the
    // first (last) one in view.
    // Past the last column in view there is no cell either: that is the end of the body, not
    // its start.
    const bool pastEnd = pos >= extent || (target < 0 && pos > 0);
    if (target < first && !pastEnd) {
        const int lead = column ? LeftCol() : TopRow();
        if (lead > first) {
            if (column)
                SetLeftCol(lead - 1);
            else
                SetTopRow(lead - 1);
        }
        target = column ? LeftCol() : TopRow();
    } else if (pastEnd) {
        const int lead = column ? LeftCol() : TopRow();
        const int visible = column ? VisibleColCount() : VisibleRowCount();
        if (lead + visible < count) {
            if (column)
                SetLeftCol(lead + 1);
            else
                SetTopRow(lead + 1);
        }
        target = std::min(count - 1, (column ? LeftCol() : TopRow()) + visible - 1);
    }
    // No row is dropped onto the row of a floating footer that stays the last row.
    const bool footerRow = !column && FloatingFooter.Visible()
                           && FloatingFooter.FooterStyle() == TFooterStyle::fsFixedLastRow;
    target = std::clamp(target, first, std::max(first, count - 1 - int(footerRow)));
    // The drop position is asked for, marked with arrows and shown by the pointer only in the
    // enhanced move; the plain move drops wherever the line is.
    bool ok = true;
    if (m.enhanced && column && OnColumnMoving)
        OnColumnMoving(this, target, ok);
    if (m.enhanced && !column && OnRowMoving)
        OnRowMoving(this, target, ok);
    m.target = ok ? target : -1;
    placeMoveArrows();
    if (m.enhanced)
        viewport()->setCursor(ok ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    viewport()->update();
    return true;
}

bool TExtStringGrid::moveRelease(TMouseButton Button, int, int)
{
    auto& m = d->m_move;
    if (m.from < 0)
        return false;
    // Another button released during the drag does not end it.
    if (Button != mbLeft)
        return true;
    const ExtGridPrivate::MoveDrag done = m;
    m = {};
    placeMoveArrows();
    SetGridState(gsNormal);
    viewport()->unsetCursor();
    viewport()->update();
    // A press and release without a drag stays a click on the header.
    if (!done.started)
        return false;
    if (done.enhanced)
        DoEndBlockFocus();
    if (done.target < 0 || done.target == done.from)
        return true;
    if (done.kind == Qt::Horizontal) {
        MoveColumn(done.from, done.target);
    } else {
        const int row = FollowMovedIndex(Row(), done.from, done.target);
        MoveRow(done.from, done.target);
        if (row != Row())
            MoveCurrentCell(Col(), row, true, true);
    }
    return true;
}

void TExtStringGrid::paintMoveMarker(QPainter& painter)
{
    const auto& m = d->m_move;
    if (m.from < 0 || !m.started)
        return;
    const bool column = m.kind == Qt::Horizontal;
    painter.save();
    painter.setClipping(false);
    // The dragged header floats with the pointer, held where it was grabbed: as a button over
    // the headers, or the picture of its cells with its header (column 0 for a row).
    const TRect src = column ? CellRect(m.from, 0) : CellRect(0, m.from);
    const QPoint at = m.press - m.grab;
    if (!m.image.isNull()) {
        // Right to left, column 0 is the right end of a row's picture.
        const int left = !column && geometryModel().rightToLeft()
                             ? at.x() + ColWidths(0) - m.image.width()
                             : at.x();
        painter.setOpacity(192 / 255.0);
        painter.drawPixmap(left, at.y(), m.image);
        painter.setOpacity(1.0);
    } else if (m.enhanced && !src.isEmpty()) {
        // A press below the header cell (a second fixed row) keeps the button under the
        // pointer.
        const QSize size = src.toQRect().size();
        const QPoint grab(std::clamp(m.grab.x(), 0, size.width() - 1),
                          std::clamp(m.grab.y(), 0, size.height() - 1));
        const QString text = column ? GetCellEx(RealColIndex(m.from), 0) : GetCellEx(0, m.from);
        painter.drawPixmap(m.press - grab,
                           HeaderDragButton(text, font(), size, style(), &d->m_pictures, m.face));
    }
    // The drop edge as a line; the arrows at its ends are overlays (placeMoveArrows).
    if (m.target >= 0) {
        const TRect t = column ? CellRect(m.target, 0) : CellRect(0, m.target);
        if (!t.isEmpty()) {
            const QColor colour = toQColor(ArrowColor, palette());
            if (column) {
                // Before the target moving to a lower column, after it moving to a higher
                // one: on its left and right edge, the other way round right to left.
                const bool before = m.target < m.from;
                const int x = before != geometryModel().rightToLeft() ? t.Left : t.Right - 1;
                painter.fillRect(QRect(x - 1, t.Top, 2, t.Height()), colour);
            } else {
                const int y = m.target < m.from ? t.Top : t.Bottom - 1;
                painter.fillRect(QRect(t.Left, y - 1, t.Width(), 2), colour);
            }
        }
    }
    painter.restore();
}

}  // namespace zfw
