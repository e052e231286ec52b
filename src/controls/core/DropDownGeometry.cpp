/*
 * Computes placements with plain integer arithmetic and no widgets: a caption label's corner from
 * its position and the control's bounds, a popup's corner below or above its edit kept within the
 * work area, and the rectangles of a header or footer bar's buttons and caption. Each function
 * takes all its inputs as arguments and returns a value, so they share no state and need no call
 * order.
 */
#include "controls/core/DropDownGeometry.h"

namespace zfw {

QPoint LabelTopLeft(TLabelPosition pos, const QRect& control, QSize labelSize, int textWidth,
                    int margin)
{
    const int l = control.left(), t = control.top(), w = control.width(), h = control.height();
    const int lw = labelSize.width(), lh = labelSize.height(), m = margin;
    // C++ division truncates toward zero, as the placement wants for an oversized label.
    const int centreTop = t + (h - lh) / 2;
    // For a control 50 wide at left 10 and a label 55 wide, (50 - 55) / 2 is -2 rather than -3, so
    // the label starts at 8.
    const int centreLeft = l + (w - lw) / 2;
    switch (pos) {
    // The left positions step back by the measured caption width, not the label's width, so the
    // text ends `margin` pixels before the control.
    case lpLeftTop: return {l - textWidth - m, t};
    case lpLeftCenter: return {l - textWidth - m, centreTop};
    case lpLeftBottom: return {l - textWidth - m, t + h - lh};
    case lpTopLeft: return {l, t - lh - m};
    case lpBottomLeft: return {l, t + h + m};
    case lpLeftTopLeft: return {l - m, t};
    case lpLeftCenterLeft: return {l - m, centreTop};
    case lpLeftBottomLeft: return {l - m, t + h - lh};
    case lpTopCenter: return {centreLeft, t - lh - m};
    case lpBottomCenter: return {centreLeft, t + h + m};
    case lpRightTop: return {l + w + m, t};
    case lpRightCenter: return {l + w + m, centreTop};
    case lpRighBottom: return {l + w + m, t + h - lh};
    // The right-aligned positions above and below line the label's right edge up with the
    // control's right edge.
    case lpTopRight: return {l + w - lw, t - lh - m};
    case lpBottomRight: return {l + w - lw, t + h + m};
    }
    // Reached only for a value outside the enum; the label then sits on the control's own corner.
    return {l, t};
}

PopupPlacement PlacePopup(TDropPosition pos, QPoint editTopLeft, int editHeight, QSize popup,
                          const QRect& workArea)
{
    // Below starts on the edit's last pixel row, so popup and edit share one row.
    const int belowTop = editTopLeft.y() + editHeight - 1;
    const int aboveTop = editTopLeft.y() - popup.height();
    bool above = pos == dpUp;
    if (pos == dpAuto)
        above = belowTop + popup.height() > workArea.bottom() + 1;
    PopupPlacement p{{editTopLeft.x(), above ? aboveTop : belowTop}, above};
    const int right = p.topLeft.x() + popup.width();
    // Moved only when the left edge lies within the work area and the right end passes it. Left
    // 1800, width 300, right edge 1919: 2100 > 1920 gives x = 1620; a popup wider than the area
    // starts at its left.
    if (p.topLeft.x() >= workArea.left() && p.topLeft.x() <= workArea.right()
        && right > workArea.right() + 1)
        p.topLeft.setX(qMax(workArea.left(), workArea.right() + 1 - popup.width()));
    return p;
}

BarLayout LayoutBar(bool footer, int clientWidth, int clientHeight, bool sizeGrip,
                    TButtonAlignment alignment, const std::vector<QSize>& sizes)
{
    BarLayout out;
    // A footer with a size grip keeps 12 pixels free on its right.
    const int grip = footer && sizeGrip ? 12 : 0;
    out.buttonArea = footer ? TRect{2, 2, clientWidth - 2 - grip, clientHeight - 2}
                            : TRect{2, 2, clientWidth - 2, clientHeight - 3};
    const TRect& a = out.buttonArea;
    int edge = alignment == baRight ? a.Right : a.Left;
    for (const QSize& size : sizes) {
        // A negative area height counts as 0, so no button is taller than the area.
        const int h = qMin(size.height(), qMax(0, a.Height()));
        const int w = qMax(0, size.width());
        const int top = qMax(a.Top, (a.Bottom - h) / 2);
        if (alignment == baRight) {
            out.buttons.push_back({edge - w, top, edge, top + h});
            edge -= w;
        } else {
            out.buttons.push_back({edge, top, edge + w, top + h});
            edge += w;
        }
    }
    // The caption ends 2 pixels before the last button laid out, which under right alignment is
    // the leftmost one.
    if (!out.buttons.empty()) {
        out.captionRect = a;
        out.captionRect.Right = out.buttons.back().Left - 2;
    }
    return out;
}

}  // namespace zfw
