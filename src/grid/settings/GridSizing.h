#pragma once
// The arithmetic of fitting columns to the grid's width and of the stretch column, on plain
// lists of widths so that a test reads it as data. Widths here include the grid lines, which
// the grid draws inside its cells.

#include <vector>

namespace zfw {

struct FitColumnsInput {
    std::vector<int> widths;  // every column, display order
    int first = 0;            // the range to fit, inclusive; first > last: empty
    int last = -1;
    int gridWidth = 0;  // the grid's outer width
    int scrollBar = 0;  // a vertical scroll bar's width when one shows
    int border = 0;     // both frame edges together
};

// The widths after fitting: the range scaled so that all columns fill the grid's width, the
// rounding rest spread evenly and the remainder given to the widest column of the range (the
// first of equals), or to column 0 when the range is empty. A grid of one column takes the
// whole width. A range whose widths add up to 0 cannot be scaled: it only receives the rest.
std::vector<int> fitColumnWidths(const FitColumnsInput& in);

// The width of the stretch column: what the client width leaves after the other columns, one
// pixel less; or, when the others already fill it, defaultWidth while the grid is scrolled
// fully left, else its present width. A grid of one column gives the client width.
int stretchedColumnWidth(const std::vector<int>& widths, int column, int clientWidth,
                         int defaultWidth, bool scrolledFullyLeft);

// Proportional user sizing: the user took size `sized` from `from` to sizes[sized]; every other
// size from `first` on is scaled by the same ratio, rounded to the nearest (halves to even).
// The sizes unchanged when from is not positive or `sized` lies outside the sizes.
std::vector<int> proportionalUserSizes(const std::vector<int>& sizes, int first, int sized,
                                       int from);

// The column widths of a grid resized from origWidth to newWidth, scaled from the widths
// recorded at origWidth (truncated), for the columns first..last that have a recorded width;
// the others keep their present widths. The present widths unchanged when origWidth is not
// positive.
std::vector<int> synchedColumnWidths(const std::vector<int>& present,
                                     const std::vector<int>& recorded, int origWidth, int newWidth,
                                     int first, int last);

}  // namespace zfw
