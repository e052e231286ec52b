#pragma once
// The colour box selector's palette and grid, without widgets: the 60 discrete colours in
// shade groups, the placement of the boxes, and the box a navigation key leads to.

#include "common/ColorValues.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

#include <array>

namespace zfw {

// Where a box stands in its shade group; only a group's outer lines are drawn.
enum TItemPos { ipStandAlone, ipTop, ipMiddle, ipBottom };

struct ColorBox {
    TColor color = clNone;
    TItemPos pos = ipStandAlone;
};

// The discrete palette: ten per row, the first row stand-alone, then five rows of shades.
extern const std::array<ColorBox, 60> kDiscreteColors;

struct ColorBoxGrid {
    int columns = 10;  // below 1 counts as 1
    int columnGap = 4;
    QSize box{12, 12};
    int offsetX = 4;
    int offsetY = 4;
};

struct ColorBoxPlacement {
    QVector<QRect> rects;
    QSize panel;
};

// Places the boxes in rows of `columns`; a row holding a stand-alone box is followed by a gap,
// grouped rows touch. Without boxes the panel is 100 x 50.
ColorBoxPlacement LayoutColorBoxes(const QVector<TItemPos>& positions, const ColorBoxGrid& grid);

// The first box of this colour, clNone included (a caller's "no colour" box); -1 for none.
int ColorBoxOfColor(const QVector<TColor>& colors, TColor color);

// The box a navigation key (Qt key code) leads to from `current` (-1 none), or -1 when the key
// selects nothing: Page Down and End the last box (also when it is `current`, which is then
// selected again), Page Up and Home the first, Left and Right
// the neighbour (not in a closed editable picker, where they move the caret), Up and Down the
// neighbour when closed and the box one row away when dropped down (box 0 from none).
int ColorBoxKeyTarget(int key, int current, int count, int columns, bool editorEnabled,
                      bool droppedDown);

}  // namespace zfw
