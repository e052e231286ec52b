/*
 * Holds the discrete palette and the grid arithmetic of the colour box selector. LayoutColorBoxes
 * turns each box's place in its shade group into a rectangle and a panel size. ColorBoxOfColor
 * finds a box by colour, and ColorBoxKeyTarget maps a navigation key to a box index. The functions
 * share no state, and each works only on its arguments.
 */
#include "controls/core/ColorPalette.h"

#include <qnamespace.h>

namespace zfw {

namespace {

constexpr ColorBox S(TColor c) { return {c, ipStandAlone}; }
constexpr ColorBox T(TColor c) { return {c, ipTop}; }
constexpr ColorBox M(TColor c) { return {c, ipMiddle}; }
constexpr ColorBox B(TColor c) { return {c, ipBottom}; }

}  // namespace

const std::array<ColorBox, 60> kDiscreteColors = {{
    S(0xFFFFFF), S(0x000000), S(0xE1ECEE), S(0x7D491F), S(0xBD814F), S(0x4D50C0), S(0x59BB9B),
    S(0xA26480), S(0xC6AC4B), S(0x4696F7), T(0xF2F2F2), T(0x7F7F7F), T(0xC3D9DD), T(0xDACEC2),
    T(0xF1E5DB), T(0xDBDCF2), T(0xDDF1EB), T(0xECE0E5), T(0xF3EEDB), T(0xDAEAFD), M(0xD8D8D8),
    M(0x595959), M(0x97BDC4), M(0xE2B38D), M(0xE4CCB8), M(0xB7B9E5), M(0xBCE3D7), M(0xD9C1CC),
    M(0xE8DDB7), M(0xB5D5FB), M(0xBFBFBF), M(0x3F3F3F), M(0x538993), M(0xD48D54), M(0xD7B395),
    M(0x9496D9), M(0x9BD6C3), M(0xC7A2B2), M(0xDCCD92), M(0x8FC0FA), M(0xA5A5A5), M(0x262626),
    M(0x294449), M(0x5D3617), M(0x926036), M(0x343795), M(0x3C9276), M(0x7A495F), M(0x9B8531),
    M(0x096CE3), B(0x7F7F7F), B(0x0C0C0C), B(0x101B1D), B(0x3E240F), B(0x614024), B(0x232463),
    B(0x28614F), B(0x51313F), B(0x675820), B(0x064897),
}};

// With the default grid and the 60 discrete boxes, the first row is followed by a 4 px gap because
// it holds stand-alone boxes, and the five grouped rows touch. The last box therefore sits at
// (148, 68) and the panel is 165 x 84.
ColorBoxPlacement LayoutColorBoxes(const QVector<TItemPos>& positions, const ColorBoxGrid& grid)
{
    ColorBoxPlacement out;
    const int count = int(positions.size());
    if (count == 0) {
        out.panel = QSize(100, 50);
        return out;
    }
    const int columns = qMax(1, grid.columns);
    const int w = grid.box.width();
    const int h = grid.box.height();
    const int x0 = grid.offsetX;
    const int y0 = grid.offsetY;
    int x = x0, y = y0, column = 0, widest = 0;
    // Set once any box of the current row is stand-alone. It decides whether a gap follows that
    // row and is cleared when the next row starts.
    bool group = false;
    out.rects.reserve(count);
    for (int i = 0; i < count; ++i) {
        out.rects.append(QRect(x, y, w, h));
        // The last box starts no further row: the panel ends at its row.
        if (i == count - 1)
            break;
        ++column;
        if (positions[i] == ipStandAlone)
            group = true;
        if (column < columns) {
            x += w + grid.columnGap;
        } else {
            y += h + (group ? grid.columnGap : 0);
            group = false;
            // Keeps the x of the widest row's last box, because the last row may be short and must
            // not decide the panel width alone.
            widest = qMax(widest, x);
            x = x0;
            column = 0;
        }
    }
    // Width is the right edge of the widest row plus a margin of offsetX and one pixel; height is
    // the last row's bottom plus offsetY.
    out.panel = QSize(qMax(x, widest) + w + x0 + 1, y + h + y0);
    return out;
}

int ColorBoxOfColor(const QVector<TColor>& colors, TColor color)
{
    for (int i = 0; i < colors.size(); ++i)
        if (colors[i] == color)
            return i;
    return -1;
}

int ColorBoxKeyTarget(int key, int current, int count, int columns, bool editorEnabled,
                      bool droppedDown)
{
    if (count <= 0)
        return -1;
    // In a closed picker whose editor is enabled, Left and Right are left to the editor, so here
    // they select nothing.
    const bool closedEditable = !droppedDown && editorEnabled;
    int target = -1;
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_End: target = count - 1; break;
    case Qt::Key_PageUp:
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_Left:
        if (!closedEditable)
            target = current - 1;
        break;
    case Qt::Key_Right:
        if (!closedEditable)
            target = current + 1;
        break;
    case Qt::Key_Up:
        // Closed, Up and Down step one box; dropped down they move a whole row, e.g. with 10
        // columns, Down from box 3 gives 13. A target past either end gives -1 instead of
        // wrapping.
        target = !droppedDown ? current - 1 : (current < 0 ? 0 : current - qMax(1, columns));
        break;
    case Qt::Key_Down:
        target = !droppedDown ? current + 1 : (current < 0 ? 0 : current + qMax(1, columns));
        break;
    default: return -1;
    }
    // Home on the first box (End on the last, ...) still selects it: a selection fires its
    // event even when the box does not change, as a click on the selected box does. Leaving
    // these keys out used to swallow that event.
    if (target < 0 || target >= count)
        return -1;
    return target;
}

}  // namespace zfw
