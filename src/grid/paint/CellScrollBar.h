#pragma once
// The scroll bar a cell shows when its text is taller than the cell (a cell given a bar with
// AddScrollBar): a flat track at the cell's right edge and a thumb as long as the share of the
// text in view. The geometry is plain arithmetic so that tests read it as data; painting goes
// through the canvas like the rest of the cell.

#include "common/Rect.h"
#include "controls/Canvas.h"

#include <optional>

namespace zfw {

// The bar's thickness: the width of a window scroll bar on the classic desktop.
inline constexpr int kCellScrollBarWidth = 17;
// What one line step and one page step (a press beside the thumb) move the text, in pixels.
inline constexpr int kCellScrollLine = 10;
inline constexpr int kCellScrollPage = 100;

struct CellScrollBarGeometry {
    TRect track;  // the whole bar
    TRect thumb;  // inside the track
    int position = 0;
    int pageSize = 0;
    int range = 0;
    // The largest position: the last page of the text shows at the cell's bottom.
    int maxPosition() const { return range > pageSize ? range - pageSize : 0; }
    bool operator==(const CellScrollBarGeometry&) const = default;
};

// The bar of a cell rectangle (its right and bottom edges exclusive, the grid line included)
// for a text `range` pixels tall shown `pageSize` pixels at a time from `position`. Nothing when
// the text fits (the page is not smaller than the range) or the cell is too small to hold a bar.
std::optional<CellScrollBarGeometry> cellScrollBar(const TRect& cell, int lineWidth, int pageSize,
                                                   int range, int position);

// The position after the thumb was dragged by deltaY pixels from where it was pressed while the
// position was downPosition; kept within 0..maxPosition.
int cellScrollDragPosition(const CellScrollBarGeometry& g, int downPosition, int deltaY);
// The position after a press at y beside the thumb: a page back above it, a page on below it;
// the position unchanged on the thumb or outside the track.
int cellScrollPagePosition(const CellScrollBarGeometry& g, int y);

// The track in the face colour, the thumb darker; lighter while the pointer is over the bar
// (hot) and darkest while it is dragged.
void paintCellScrollBar(ICanvas& canvas, const CellScrollBarGeometry& g, bool hot, bool dragged);

}  // namespace zfw
