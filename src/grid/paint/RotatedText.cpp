#include "grid/paint/RotatedText.h"

#include "grid/core/GridRotatedText.h"

#include <QFontMetrics>
#include <QPainter>

namespace zfw {

void DrawRotatedText(QPainter& painter, TRect& R, int Angle, const QString& Text, int HAlign,
                     int VAlign)
{
    const QFontMetrics fm = painter.fontMetrics();
    const int cx = fm.horizontalAdvance(Text);
    const int cy = fm.height();
    R.Left += 2;
    R.Top += 2;
    R.Right -= 2;
    R.Bottom -= 2;
    const RotatedExtent e = RotatedTextExtent(cx, cy, Angle);
    RotatedTextOrigin(R, HAlign, VAlign, e.Hc, e.Ws, e.Hs, e.Wc, Angle);
    painter.save();
    painter.translate(R.Left, R.Top);
    // The angle turns counter-clockwise on screen; the painter turns clockwise.
    painter.rotate(-Angle);
    // The origin is the top-left corner of the unrotated text, not its baseline.
    painter.drawText(0, fm.ascent(), Text);
    painter.restore();
}

}  // namespace zfw
