#pragma once
// The text rectangle of a cell beside its graphic: a graphic placed before, after, above or
// under the text takes its room off the text's side. The painter and the hit tests of a
// cell's text take the text where the same rule puts it.

#include "common/Rect.h"
#include "grid/paint/CellGraphic.h"

namespace zfw {

inline void TakeGraphicRoom(TRect& r, const CellGraphicState* g, int width, int height)
{
    if (!g)
        return;
    if (g->CellHAlign == haBeforeText)
        r.Left += width;
    else if (g->CellHAlign == haAfterText)
        r.Right -= width;
    if (g->CellVAlign == vaAboveText)
        r.Top += height;
    else if (g->CellVAlign == vaUnderText)
        r.Bottom -= height;
}

}  // namespace zfw
