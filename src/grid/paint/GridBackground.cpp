/*
 * Paints the grid's background picture or gradient in two places: the client area past the last
 * column and row, and the slice inside each cell. paintGridBackgroundArea reads the grid's
 * geometry into a BackgroundAreaInput and hands it to PaintBackgroundArea, which builds up to two
 * strips and paints each one under its own clip. paintCellBackground skips cells the background
 * does not cover, cells with their own brush colour and shown selected cells. It then draws a
 * placed picture, tiles whose phase continues from the earlier cells, or the cell's slice of a
 * grid-wide gradient.
 */
#include "grid/paint/GridBackground.h"

#include "grid/paint/GridDraw.h"

namespace zfw {

namespace {

bool hasPicture(const TBackGround& bg) { return !bg.Bitmap.isNull() && bg.Bitmap.width() > 0; }

bool isGradient(const TBackGround& bg)
{
    return bg.Display == TExtStringGrid::bdGradientHorz
           || bg.Display == TExtStringGrid::bdGradientVert;
}

// A modulo that lands in 0..n-1 for negative values too: wrap(-3, 10) is 7, where the plain %
// gives -3. A non-positive n gives 0 rather than dividing by zero.
int wrap(int v, int n)
{
    if (n <= 0)
        return 0;
    const int m = v % n;
    return m < 0 ? m + n : m;
}

}  // namespace

void DrawCellBackgroundFixed(ICanvas& canvas, const TBackGround& bg, const TRect& r)
{
    if (!hasPicture(bg) || r.Width() <= 0 || r.Height() <= 0)
        return;
    // The picture's own rectangle; when it does not touch r, nothing is drawn and no clip is
    // pushed.
    const TRect pic{bg.Left, bg.Top, bg.Left + bg.Bitmap.width(), bg.Top + bg.Bitmap.height()};
    if (pic.Right <= r.Left || pic.Left >= r.Right || pic.Bottom <= r.Top || pic.Top >= r.Bottom)
        return;
    canvas.pushClip(r);
    canvas.image(bg.Left, bg.Top, bg.Bitmap);
    canvas.popClip();
}

void DrawCellBackgroundTiled(ICanvas& canvas, const TBackGround& bg, const TRect& r, int phaseX,
                             int phaseY)
{
    if (!hasPicture(bg) || r.Width() <= 0 || r.Height() <= 0)
        return;
    // Wrapping the phases lets callers pass offsets of any size or sign, such as a column's pixel
    // offset.
    canvas.tiledImage({r.Left - 1, r.Top - 1, r.Right, r.Bottom}, bg.Bitmap,
                      wrap(phaseX, bg.Bitmap.width()), wrap(phaseY, bg.Bitmap.height()));
}

void DrawCellBackgroundGradient(ICanvas& canvas, const TBackGround& bg, const TRect& r,
                                int gridExtent)
{
    if (!isGradient(bg) || bg.ColorTo == clNone || r.Width() <= 0 || r.Height() <= 0)
        return;
    const bool horizontal = bg.Display == TExtStringGrid::bdGradientHorz;
    const TColor from = canvas.toRGB(bg.Color);
    const TColor to = canvas.toRGB(bg.ColorTo);
    // The colours at r's two edges come from the grid-wide gradient: with gridExtent 400 and r
    // from 100 to 200, they lie a quarter and a half of the way from Color to ColorTo.
    const int a = horizontal ? r.Left : r.Top;
    const int b = horizontal ? r.Right : r.Bottom;
    DrawGradientRect(canvas, InterpolateColor(from, to, 0, a, gridExtent),
                     InterpolateColor(from, to, 0, b, gridExtent), horizontal, r, 128);
}

bool backgroundCoversCell(const TBackGround& bg, bool fixedCell)
{
    if (bg.Cells == TExtStringGrid::bcAll)
        return true;
    return fixedCell ? bg.Cells == TExtStringGrid::bcFixed : bg.Cells == TExtStringGrid::bcNormal;
}

bool backgroundPaints(const TBackGround& bg)
{
    // A gradient needs both ends here, while PaintBackgroundArea and DrawCellBackgroundGradient
    // check only ColorTo.
    return hasPicture(bg) || (isGradient(bg) && bg.ColorTo != clNone && bg.Color != clNone);
}

void PaintBackgroundArea(ICanvas& canvas, const TBackGround& bg, const BackgroundAreaInput& in)
{
    if (!in.lastColInView && !in.lastRowInView)
        return;
    if (!hasPicture(bg) && (!isGradient(bg) || bg.ColorTo == clNone))
        return;
    std::vector<TRect> strips;
    // The free area starts where the last cell and its grid line end.
    const int right = in.lastColRight + in.gridLineWidth;
    const int bottom = in.lastRowBottom + in.gridLineWidth;
    if (in.rightToLeft) {
        const int left = in.lastColLeft - in.gridLineWidth;
        if (in.lastColInView && left > 0)
            strips.push_back({0, 0, left, in.clientHeight});
    } else if (in.lastColInView && right < in.clientWidth) {
        strips.push_back({right, 0, in.clientWidth, in.clientHeight});
    }
    if (in.lastRowInView && bottom < in.clientHeight)
        strips.push_back({0, bottom, in.clientWidth, in.clientHeight});
    // Each strip draws the whole area under that strip's clip, so the picture or gradient lines up
    // across the strips; the footer rows stay out of it.
    const TRect area{0, 0, in.clientWidth, in.clientHeight - in.footerHeight};
    for (const TRect& strip : strips) {
        canvas.pushClip(strip);
        if (!hasPicture(bg)) {
            DrawGradientRect(canvas, bg.Color, bg.ColorTo,
                             bg.Display == TExtStringGrid::bdGradientHorz, area, 128);
        } else if (bg.Display != TExtStringGrid::bdTile) {
            DrawCellBackgroundFixed(canvas, bg, area);
        } else if (bg.Cells != TExtStringGrid::bcFixed) {
            QPoint origin(0, 0);
            // Right to left the tiles of the free strip start at its own left edge.
            if (bg.Cells == TExtStringGrid::bcNormal && !in.rightToLeft)
                origin = in.firstNormalCell + in.xyOffset;
            DrawCellBackgroundTiled(canvas, bg, {origin.x(), origin.y(), area.Right, area.Bottom},
                                    0, 0);
        }
        canvas.popClip();
    }
}

}  // namespace zfw

namespace zfw {

void paintGridBackgroundArea(const TExtStringGrid& grid, ICanvas& canvas)
{
    const TBackGround& bg = grid.BackGround();
    if (!backgroundPaints(bg) || grid.ColCount() == 0 || grid.RowCount() == 0)
        return;
    BackgroundAreaInput in;
    in.clientWidth = grid.ClientWidth();
    in.clientHeight = grid.ClientHeight();
    // For example, ColCount 10, LeftCol 3 and 7 visible columns give 10 >= 10, so the last column
    // is in view.
    in.lastColInView = grid.LeftCol() + grid.VisibleColCount() >= grid.ColCount();
    in.lastRowInView = grid.TopRow() + grid.VisibleRowCount() >= grid.RowCount();
    // Each edge is taken from a cell in view: the last cell of the grid has no rectangle while
    // its row is scrolled away, and its empty rectangle made the whole client area the free
    // strip, so the tiles covered every cell of a grid whose last column was in view.
    const TRect lastCol = grid.CellRect(grid.ColCount() - 1, grid.TopRow());
    // The bottom edge is taken from the left column in view, for the same reason as the column
    // edge.
    const TRect lastRow = grid.CellRect(grid.LeftCol(), grid.RowCount() - 1);
    in.lastColRight = lastCol.Right;
    in.lastColLeft = lastCol.Left;
    in.rightToLeft = grid.geometryModel().rightToLeft();
    in.lastRowBottom = lastRow.Bottom;
    // Lines are drawn inside the cells here: the cells end at their rectangles.
    in.gridLineWidth = 0;
    // The search bar sits under the cells' area, not over it: nothing to leave out.
    in.footerHeight = 0;
    // The top-left of the first non-fixed cell, where bcNormal tiles start in the free area.
    const TRect first = grid.CellRect(grid.FixedCols(), grid.FixedRows());
    in.firstNormalCell = QPoint(first.Left, first.Top);
    in.xyOffset = grid.XYOffset;
    PaintBackgroundArea(canvas, bg, in);
}

void paintCellBackground(const TExtStringGrid& grid, ICanvas& canvas, int DCol, int ARow,
                         const TRect& r, TGridDrawState state)
{
    const TBackGround& bg = grid.BackGround();
    if (!backgroundPaints(bg))
        return;
    const bool fixed = state.testFlag(gdFixed);
    if (!backgroundCoversCell(bg, fixed))
        return;
    const int RCol = grid.RealColIndex(DCol);
    const TCellProperties* props = grid.store().GetGridObject(RCol, ARow);
    // A cell with its own brush colour paints its own background.
    if (props && props->BrushColor != clNone)
        return;
    const bool selected = grid.ShowSelection && state.testFlag(gdSelected);
    if (selected)
        return;
    const int lw = grid.GridLineWidth();
    if (!bg.Bitmap.isNull()) {
        // The picture rectangle grows left and up by lw - 1: unchanged for a one-pixel line, two
        // pixels for a three-pixel one.
        TRect cell = r;
        cell.Left -= lw - 1;
        cell.Top -= lw - 1;
        if (bg.Display == TExtStringGrid::bdTile) {
            // The tile phase continues across the cells before this one. The sums come from
            // the layout's prefix sums: adding the heights up here made a cell a million rows
            // down cost a million additions.
            const FrameworkGridGeometry& geo = grid.geometryModel();
            const bool normal = bg.Cells == TExtStringGrid::bcNormal;
            // The column's pixel offset from the tiled region's first column (the first normal
            // column for bcNormal). Taken modulo the picture's size, it fits an int: an offset of
            // 400 with a 64-pixel-wide picture gives phase 16.
            const std::int64_t px = geo.colOffset(DCol)
                                    - geo.colOffset(normal ? grid.FixedCols() : 0);
            const std::int64_t py = geo.rowOffset(ARow)
                                    - geo.rowOffset(normal ? grid.FixedRows() : 0);
            DrawCellBackgroundTiled(canvas, bg, cell, int(px % bg.Bitmap.width()),
                                    int(py % bg.Bitmap.height()));
        } else {
            DrawCellBackgroundFixed(canvas, bg, cell);
        }
        return;
    }
    const bool horizontal = bg.Display == TExtStringGrid::bdGradientHorz;
    // The gradient rectangle reaches one pixel left, lw pixels up and lw - 1 down, and its extent
    // is the grid's width or height along the gradient.
    DrawCellBackgroundGradient(canvas, bg, {r.Left - 1, r.Top - lw, r.Right, r.Bottom + lw - 1},
                               horizontal ? grid.width() : grid.height());
}

}  // namespace zfw
