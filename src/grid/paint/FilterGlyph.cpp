#include "grid/paint/FilterGlyph.h"

#include "grid/paint/CellDrawHelpers.h"

#include <algorithm>

namespace zfw {

void DrawFilterGlyph(ICanvas& canvas, const TRect& cell, const QImage& picture, bool active)
{
    const int left = cell.Right - 16;
    const int right = cell.Right - 3;
    const int bottom = std::min(cell.Bottom, cell.Top + 19);
    if (right <= left || bottom <= cell.Top)
        return;
    if (!picture.isNull()) {
        // Placed as the funnel is, with its corner colour left out: drawn as it came, a glyph
        // on a coloured ground showed that ground as a box over the header.
        DrawBitmapTransparent(canvas, picture, clNone,
                              {left, cell.Top, left + picture.width(),
                               cell.Top + picture.height()});
        return;
    }
    // The grid's own funnel at the top of the area, its corner colour left transparent.
    DrawResBitmapTransparent(canvas, clNone, {left, cell.Top, left + 16, cell.Top + 16},
                             QStringLiteral("ESGFILT"));
    // A column with a condition carries a bar under the funnel.
    if (active)
        canvas.line(left + 4, cell.Top + 12, left + 12, cell.Top + 12, clBlue);
}

}  // namespace zfw
