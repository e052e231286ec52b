#pragma once
// Pure placement arithmetic of the drop-down controls: where an open popup goes on the screen
// and where a caption label sits beside its control.

#include "common/Rect.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace zfw {

enum TDropPosition { dpAuto, dpDown, dpUp };

// The label positions. The first 13 are those of the date/time picker and the grid's flat
// combo look; the drop-down edits add the last two.
enum TLabelPosition {
    lpLeftTop,
    lpLeftCenter,
    lpLeftBottom,
    lpTopLeft,
    lpBottomLeft,
    lpLeftTopLeft,
    lpLeftCenterLeft,
    lpLeftBottomLeft,
    lpTopCenter,
    lpBottomCenter,
    lpRightTop,
    lpRightCenter,
    lpRighBottom,
    lpTopRight,
    lpBottomRight
};

// Top-left corner of a label of `labelSize` beside a control with bounds `control`.
// `textWidth` is the caption's measured width (the left positions keep that distance),
// `margin` the gap. Halves are truncated toward zero.
QPoint LabelTopLeft(TLabelPosition pos, const QRect& control, QSize labelSize, int textWidth,
                    int margin);

struct PopupPlacement {
    QPoint topLeft;
    bool above = false;
};

// Where a popup of `popup` size opens for an edit whose top-left corner is `editTopLeft` in
// screen coordinates and whose height is `editHeight`, within the work area of its screen.
// dpAuto opens below when the popup fits under the edit, else above; a popup reaching past the
// right edge of the work area is moved left to end there.
PopupPlacement PlacePopup(TDropPosition pos, QPoint editTopLeft, int editHeight, QSize popup,
                          const QRect& workArea);

enum TButtonAlignment { baLeft, baRight };

// The layout of a popup's header or footer bar of `clientWidth` x `clientHeight`: the area of
// its buttons (inside 2 pixels, and clear of a footer's size grip), each button's rectangle in
// definition order, and the rectangle left for the caption ((-1,-1,-1,-1) without buttons).
struct BarLayout {
    TRect buttonArea;
    std::vector<TRect> buttons;
    TRect captionRect{-1, -1, -1, -1};
};

// `sizes` are the buttons' natural sizes; a height above the area's is cut to it. Right
// aligned buttons run from the right edge leftwards, left aligned ones rightwards, without gaps.
BarLayout LayoutBar(bool footer, int clientWidth, int clientHeight, bool sizeGrip,
                    TButtonAlignment alignment, const std::vector<QSize>& sizes);

}  // namespace zfw
