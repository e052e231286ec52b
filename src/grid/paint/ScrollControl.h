#pragma once
// The thin scroll bars the grid draws itself (scroll type ssMetro): a thumb only, painted over
// the cells, paging on a click beside it and scrolling while it is dragged. The geometry is
// plain arithmetic on the grid's counts and sizes, so a test reads it as data.

#include "grid/paint/ProportionalScroll.h"
#include "platform/Colors.h"

#include <QWidget>

namespace zfw {

class TExtStringGrid;

// One direction of the grid as the bar sees it: rows for the vertical bar, columns for the
// horizontal one.
struct ScrollTrack {
    int extent = 0;         // the bar's length in pixels
    int fixedSize = 0;      // the fixed rows (columns) at the start
    int tailSize = 0;       // the fixed footer rows (right columns) at the end
    int count = 0;          // RowCount (ColCount)
    int fixedCount = 0;     // FixedRows (FixedCols)
    int visibleCount = 0;   // VisibleRowCount (VisibleColCount)
    int first = 0;          // TopRow (LeftCol)
    int firstCellSize = 0;  // the height of row 0 (width of column 0)
};

struct ScrollThumb {
    bool shown = false;
    int pos = 0;
    int size = 0;
    bool operator==(const ScrollThumb&) const = default;
};

// The thumb: as long as the visible part (at least 20 pixels), where the first visible cell
// lies, flush with the end when it would reach past it. None when every normal cell is in
// view, or there are none.
ScrollThumb scrollThumb(const ScrollTrack& t);
// The first cell after a click at pos beside the thumb: one page back above it, one page on
// below it (never past the last page).
int scrollPageTarget(const ScrollTrack& t, int pos);
// The same beside a thumb given (the proportional one).
int scrollPageTarget(const ScrollTrack& t, const ScrollThumb& th, int pos);
// The thumb of proportional scroll information on the track between the fixed cells at the
// start and the fixed ones at the end: its share of that length is the page's share of the
// range (at least 20 pixels), its place the position's share of the 0..127 scale.
ScrollThumb proportionalThumb(const ScrollTrack& t, const ProportionalInfo& info);
// The first cell while the thumb is dragged by delta pixels from where it was pressed (with
// downFirst the first cell then). The first cell stays when the bar is no longer than cell 0.
int scrollDragTarget(const ScrollTrack& t, int downFirst, int delta);

class TScrollControl : public QWidget {
    Q_OBJECT
public:
    TScrollControl(TExtStringGrid* grid, Qt::Orientation direction);

    Qt::Orientation direction() const { return m_direction; }
    TColor Color() const { return m_color; }
    void SetColor(TColor Value);
    // The thumb's thickness across the bar.
    int ScrollWidth() const { return m_scrollWidth; }
    void SetScrollWidth(int Value);
    // The bar's thickness in the grid.
    static constexpr int kBarSize = 6;

    ScrollTrack track() const;
    // The thumb as painted: from the grid's proportional information while it has one.
    ScrollThumb thumb() const;
    // Docks the bar at the grid's right (bottom) edge.
    void place();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void setFirst(int first);
    int along(const QPoint& p) const;

    TExtStringGrid* m_grid;
    Qt::Orientation m_direction;
    TColor m_color = clSilver;
    int m_scrollWidth = 4;
    bool m_dragging = false;
    int m_downPos = 0;
    int m_downFirst = 0;
};

}  // namespace zfw
