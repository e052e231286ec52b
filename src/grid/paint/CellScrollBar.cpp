/*
 * Works out where a cell's vertical scroll bar and its thumb sit, turns thumb drags and presses
 * beside the thumb into new scroll positions, and paints the bar. cellScrollBar builds the
 * geometry from the cell and the text's range, page size and position. The drag and page functions
 * read that geometry and return only a position, so the caller rebuilds the geometry with it
 * before painting again.
 */
#include "grid/paint/CellScrollBar.h"

#include <algorithm>

namespace zfw {

namespace {

constexpr TColor kTrack = 0xF0F0F0;
constexpr TColor kThumb = 0xCDCDCD;
constexpr TColor kThumbHot = 0xA6A6A6;
constexpr TColor kThumbDragged = 0x606060;
// The thumb never gets shorter than this, so that it can still be taken with the mouse.
constexpr int kMinThumb = 8;

}  // namespace

// Worked example: cell {0,0,100,50}, lineWidth 1 gives track {82,1,99,49}, length 48; pageSize 40
// of range 120 gives thumb 16, travel 32, maxPosition 80; position 40 gives offset 16 and thumb
// {84,17,97,33}.
std::optional<CellScrollBarGeometry> cellScrollBar(const TRect& cell, int lineWidth, int pageSize,
                                                   int range, int position)
{
    if (pageSize <= 0 || range <= 0 || pageSize >= range)
        return std::nullopt;
    CellScrollBarGeometry g;
    g.track = TRect{cell.Right - kCellScrollBarWidth - lineWidth, cell.Top + lineWidth,
                    cell.Right - lineWidth, cell.Bottom - lineWidth};
    if (g.track.Left < cell.Left || g.track.Bottom - g.track.Top < kMinThumb)
        return std::nullopt;
    g.pageSize = pageSize;
    g.range = range;
    // Clamping keeps the offset below within 0..travel even for an out-of-range position.
    g.position = std::clamp(position, 0, g.maxPosition());
    const int length = g.track.Bottom - g.track.Top;
    // Widened to qint64 so that length times pageSize cannot overflow int before the division.
    const int thumb = std::clamp(int(qint64(length) * pageSize / range), kMinThumb, length);
    const int travel = length - thumb;
    const int offset = g.maxPosition() > 0 ? int(qint64(travel) * g.position / g.maxPosition()) : 0;
    g.thumb = TRect{g.track.Left + 2, g.track.Top + offset, g.track.Right - 2,
                    g.track.Top + offset + thumb};
    return g;
}

int cellScrollDragPosition(const CellScrollBarGeometry& g, int downPosition, int deltaY)
{
    const int travel = (g.track.Bottom - g.track.Top) - (g.thumb.Bottom - g.thumb.Top);
    // A thumb that fills the track cannot be moved.
    if (travel <= 0)
        return g.position;
    // Scales pixels to position by maxPosition/travel: with travel 32 and maxPosition 80, a drag
    // of 8 pixels moves 20; division truncates toward zero.
    const qint64 moved = qint64(deltaY) * g.maxPosition() / travel;
    return int(std::clamp<qint64>(downPosition + moved, 0, g.maxPosition()));
}

int cellScrollPagePosition(const CellScrollBarGeometry& g, int y)
{
    if (y < g.track.Top || y >= g.track.Bottom)
        return g.position;
    if (y < g.thumb.Top)
        return std::max(0, g.position - kCellScrollPage);
    if (y >= g.thumb.Bottom)
        return std::min(g.maxPosition(), g.position + kCellScrollPage);
    return g.position;
}

void paintCellScrollBar(ICanvas& canvas, const CellScrollBarGeometry& g, bool hot, bool dragged)
{
    canvas.fillRect(g.track, kTrack);
    // A dragged thumb takes its colour before a hot one.
    canvas.fillRect(g.thumb, dragged ? kThumbDragged : hot ? kThumbHot : kThumb);
}

}  // namespace zfw
