#pragma once
// The string grid as a drop target, and the state a drag it started leaves for the drop: what
// a drag over the grid may drop and where, the arrows that mark the place, the short
// auto-scroll steps near the edges, and the drop itself (text, cells, a column, a file, a
// link) placed through the grid's operations. The grid owns one and forwards its drag events.

#include "common/Rect.h"
#include "grid/core/FrameworkGridTypes.h"
#include "grid/input/DropMarker.h"
#include "grid/io/DragPayload.h"

#include <QPoint>
#include <Qt>

#include <functional>
#include <memory>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QPainter;
class QTimer;

namespace zfw {

class TExtStringGrid;

class GridDropHandler {
public:
    explicit GridDropHandler(TExtStringGrid& grid) : m_grid(grid) {}
    GridDropHandler(const GridDropHandler&) = delete;
    GridDropHandler& operator=(const GridDropHandler&) = delete;

    // The readers of dropped files by suffix, made on first use.
    DropFileTypes& fileTypes();
    // A hidden column dragged out of a list: the next column drop shows it again.
    void listColumnDragStart(int ACol, std::function<void()> Remove);
    // The data of a drag from the pressed cell (display column); remembers the selection a
    // move takes away afterwards.
    std::unique_ptr<QMimeData> dragData(int ACol, int ARow);
    // The end of a drag this grid started.
    void dragFinished(Qt::DropAction Effect);

    void dragEnter(QDragEnterEvent* e);
    void dragMove(QDragMoveEvent* e);
    void dragLeave(QDragLeaveEvent* e);
    void drop(QDropEvent* e);

    // The drop's own auto-scroll: one step at the last drag position, and the edges a
    // position scrolls towards (TDragScrollDirection bits).
    bool scrollStep();
    int scrollEdges(QPoint pos) const;

    const DropMarker& marker() const { return m_marker; }
    void paintMarker(QPainter& painter) const;

private:
    // The cell a drop at viewport point pos goes to, with the append rule; false over none.
    bool cellAt(QPoint pos, bool column, int& ACol, int& ARow, bool& append) const;
    void stopScrolling();
    // Shows (or hides) the drop arrows, repainting where they were and where they go.
    void setMarker(const DropMarker& marker);
    // Each answers whether the grid took what was dropped (a text, cell block or link that was
    // refused, or that fell on cells the grid may not write, was not taken).
    bool dropText(QPoint pos, const QString& s);
    bool dropCells(QPoint pos, const QByteArray& stream);
    void dropColumn(QPoint pos, int Col);
    void dropFiles(QPoint pos, const QStringList& files);
    bool dropUrl(QPoint pos, const QString& url, bool rtf);

    TExtStringGrid& m_grid;
    bool m_ok = false;
    DropFormats m_formats;
    // The selection a drag of this grid started from; moved along by drops into this grid
    // above it, so that the move removes the rows it dragged.
    TGridRect m_dragSelection{-1, -1, -1, -1};
    bool m_dragging = false;
    int m_listColumn = -1;
    std::function<void()> m_removeListEntry;
    DropFileTypes m_types;
    bool m_typesMade = false;
    QTimer* m_scrollTimer = nullptr;
    QPoint m_lastPos;
    DropMarker m_marker;
    // Sideways auto-scroll steps on every other tick only: a column is wider than a row is
    // tall, so stepping as often as rows would race past the columns.
    int m_sidewaysTicks = 0;
};

}  // namespace zfw
