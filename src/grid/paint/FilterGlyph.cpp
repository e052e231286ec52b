#include "grid/paint/FilterGlyph.h"

#include <algorithm>

namespace zfw {

void DrawFilterGlyph(ICanvas& canvas, const TRect& cell, const QImage& picture, bool active)
{
    const int left = cell.Right - 16;
    const int right = cell.Right - 3;
    const int bottom = std::min(cell.Bottom, cell.Top + 19);
    if (right <= left || bottom <= cell.Top)
        return;
    const int cx = (left + right) / 2;
    const int cy = (cell.Top + bottom) / 2;
    if (!picture.isNull()) {
        canvas.image(cx - picture.width() / 2, cy - picture.height() / 2, picture);
        return;
    }
    canvas.fillRect({left, cy - 6, right, cy + 7}, active ? clWhite : clBtnFace);
    canvas.frameRect({left, cy - 6, right, cy + 7}, clGray);
    canvas.polygon({{cx - 3, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}}, active ? clBlue : clBlack);
    // A column with a condition carries a bar over the arrow.
    if (active)
        canvas.line(cx - 3, cy - 3, cx + 4, cy - 3, clBlue);
}

}  // namespace zfw
