#include "controls/core/ExtCheckBoxGeometry.h"

namespace zfw {

ExtCheckBoxPlaces ExtCheckBoxLayout(QSize client, bool themed, bool boxRight, TTextLayout valign)
{
    const int w = client.width();
    const int h = client.height();
    ExtCheckBoxPlaces out;
    const int side = themed ? 14 : 13;
    const int left = boxRight ? w - (themed ? 15 : 13) : 0;
    int top = 4;
    if (valign == tlCenter)
        top = h / 2 - 6;
    else if (valign == tlBottom)
        top = h - (themed ? 14 : 17);
    out.box = QRect(left, top, side, side);
    // The caption keeps 9 pixels from the box's side, then 6 more from its left and 4 from
    // the top. A box at the right ends it one pixel before the box: 9 pixels from the edge left
    // a long caption running over the box's left half.
    int cl = 0;
    int cr = w;
    if (boxRight)
        cr = left - 1;
    else
        cl += 9;
    cl += 6;
    out.caption = QRect(QPoint(cl, 4), QPoint(cr - 1, h - 1));
    return out;
}

QRect ExtCheckBoxFocusRect(const QRect& caption, QSize text)
{
    // The frame ends before left + width + 1 and top + height + 1: those are its outer edges,
    // not its last pixels (it was one pixel too wide and too tall).
    return QRect(QPoint(caption.left() - 2, caption.top()),
                 QPoint(caption.left() + text.width(), caption.top() + text.height()));
}

QRect ExtCheckBoxStrip(QSize client, bool boxRight)
{
    return boxRight ? QRect(client.width() - 20, 0, 20, client.height())
                    : QRect(0, 0, qMin(20, client.width()), client.height());
}

}  // namespace zfw
