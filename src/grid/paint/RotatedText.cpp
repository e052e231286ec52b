#include "grid/paint/RotatedText.h"

#include "controls/Canvas.h"
#include "grid/core/GridRotatedText.h"

#include <QFontMetrics>
#include <QPainter>

namespace zfw {

void PlaceRotatedText(TRect& R, int Angle, int cx, int cy, int HAlign, int VAlign)
{
    R.Left += 2;
    R.Top += 2;
    R.Right -= 2;
    R.Bottom -= 2;
    const RotatedExtent e = RotatedTextExtent(cx, cy, Angle);
    RotatedTextOrigin(R, HAlign, VAlign, e.Hc, e.Ws, e.Hs, e.Wc, Angle);
}

void DrawRotatedText(QPainter& painter, TRect& R, int Angle, const QString& Text, int HAlign,
                     int VAlign)
{
    const QFontMetrics fm = painter.fontMetrics();
    PlaceRotatedText(R, Angle, fm.horizontalAdvance(Text), fm.height(), HAlign, VAlign);
    painter.save();
    painter.translate(R.Left, R.Top);
    // The angle turns counter-clockwise on screen; the painter turns clockwise.
    painter.rotate(-Angle);
    // The origin is the top-left corner of the unrotated text, not its baseline.
    painter.drawText(0, fm.ascent(), Text);
    painter.restore();
}

void DrawRotatedText(ICanvas& canvas, TRect& R, int Angle, const QString& Text, int HAlign,
                     int VAlign, TColor color)
{
    PlaceRotatedText(R, Angle, canvas.textWidth(Text), canvas.textHeight(), HAlign, VAlign);
    canvas.rotatedText(R.Left, R.Top, Text, Angle, color);
}

}  // namespace zfw
