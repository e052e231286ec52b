#pragma once
// The grid's background picture or gradient: in the client area no cell covers, and the slice
// of it each cell shows. Reads the background settings and the geometry it is given; a missing
// (null) picture draws nothing.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"

namespace zfw {

using TBackGround = TExtStringGrid::TBackGround;

// The picture with its top-left corner at (Left, Top), clipped to r.
void DrawCellBackgroundFixed(ICanvas& canvas, const TBackGround& bg, const TRect& r);
// Tiles from one pixel left of and above r, the first showing picture pixel (phaseX, phaseY)
// (taken modulo the picture's size), clipped to r's right and bottom.
void DrawCellBackgroundTiled(ICanvas& canvas, const TBackGround& bg, const TRect& r, int phaseX,
                             int phaseY);
// The slice of a gradient from Color to ColorTo running across the whole grid (gridExtent
// pixels wide for bdGradientHorz, high for bdGradientVert) between r's edges.
void DrawCellBackgroundGradient(ICanvas& canvas, const TBackGround& bg, const TRect& r,
                                int gridExtent);

// Whether the background shows in a cell: a fixed cell for bcFixed and bcAll, a normal one for
// bcNormal and bcAll.
bool backgroundCoversCell(const TBackGround& bg, bool fixedCell);
// Whether the background draws anything at all: a picture, or a gradient with both ends.
bool backgroundPaints(const TBackGround& bg);

struct BackgroundAreaInput {
    int clientWidth = 0;
    int clientHeight = 0;
    // Right edge of the last column and bottom of the last row, viewport pixels, and whether
    // they are wholly in view.
    int lastColRight = 0;
    int lastRowBottom = 0;
    bool lastColInView = false;
    bool lastRowInView = false;
    // Right to left the free strip lies left of the last column, from 0 to its left edge.
    bool rightToLeft = false;
    int lastColLeft = 0;
    int gridLineWidth = 1;
    // Pixels at the bottom the search and floating footers take.
    int footerHeight = 0;
    // The first normal cell's top-left (where tiles start for bcNormal) and the text margin.
    QPoint firstNormalCell;
    QPoint xyOffset{2, 2};
};

// The strips right of the last column and below the last row, as a free area.
void PaintBackgroundArea(ICanvas& canvas, const TBackGround& bg, const BackgroundAreaInput& in);

}  // namespace zfw

namespace zfw {

// The grid's side: the free area after the cells, and the slice inside one cell (display
// column DCol, the cell's content rectangle r, its draw state) where the background covers it.
void paintGridBackgroundArea(const TExtStringGrid& grid, ICanvas& canvas);
void paintCellBackground(const TExtStringGrid& grid, ICanvas& canvas, int DCol, int ARow,
                         const TRect& r, TGridDrawState state);

}  // namespace zfw
