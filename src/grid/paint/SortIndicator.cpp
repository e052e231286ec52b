/*
 * Draws a header cell's sort mark around a given centre point. In multi-column mode it draws a
 * glyph or a filled triangle plus the sort number, and the single-sort fields play no part.
 * Otherwise it draws the picture for the direction, or a two-tone triangle outline when either
 * picture is missing.
 */
#include "grid/paint/SortIndicator.h"

namespace zfw {

void DrawSortIndicator(ICanvas& canvas, const SortIndicatorInput& in)
{
    const bool glyphs = !in.upGlyph.isNull() && !in.downGlyph.isNull();
    const int x = in.x;
    const int y = in.y;

    if (in.indexShow) {
        if (!in.indexPosition)
            return;
        const bool indexGlyphs = !in.indexUpGlyph.isNull() && !in.indexDownGlyph.isNull();
        QFont small;
        small.setPointSize(6);
        canvas.setFont(small);
        // The shown number is one-based: position 0 prints 1.
        const QString number = QString::number(*in.indexPosition + 1);
        // A descending column gets the up picture or a downward-pointing triangle, with the number
        // placed two pixels higher than for an ascending column.
        if (in.indexDescending) {
            if (indexGlyphs)
                canvas.image(x - 7, y - 7, in.indexUpGlyph);
            else
                canvas.polygon({{x - 7, y - 5}, {x + 7, y - 5}, {x, y + 8}}, in.indexColor);
            canvas.text({x - 2, y - 4, x + 10, y + 8}, number, Qt::AlignLeft | Qt::AlignTop,
                        clBlack);
        } else {
            if (indexGlyphs)
                canvas.image(x - 7, y - 7, in.indexDownGlyph);
            else
                canvas.polygon({{x - 6, y + 8}, {x + 6, y + 8}, {x, y - 4}}, in.indexColor);
            canvas.text({x - 2, y - 2, x + 10, y + 10}, number, Qt::AlignLeft | Qt::AlignTop,
                        clBlack);
        }
        return;
    }

    if (glyphs) {
        // A picture's top-left corner goes 4 pixels up and left of the centre.
        canvas.image(x - 4, y - 4, in.descending ? in.downGlyph : in.upGlyph);
        return;
    }
    // A raised outline: the lit edge in white, the shaded ones in gray.
    if (in.descending) {
        // The descending outline points down (apex at y + 4); the ascending one points up (apex at
        // y - 4).
        canvas.line(x + 4, y - 4, x, y + 4, clWhite);
        canvas.line(x, y + 4, x - 4, y - 4, clGray);
        canvas.line(x - 4, y - 4, x + 4, y - 4, clGray);
    } else {
        canvas.line(x - 4, y + 4, x + 4, y + 4, clWhite);
        canvas.line(x + 4, y + 4, x, y - 4, clWhite);
        canvas.line(x, y - 4, x - 4, y + 4, clGray);
    }
}

}  // namespace zfw
