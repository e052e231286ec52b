/*
 * Splits a rotated text's extent into its sine and cosine parts, then moves a cell rectangle's
 * top-left corner to where that text must start. RotatedTextExtent comes first, and its four parts
 * feed RotatedTextOrigin. RotatedTextOrigin picks one of four placement tables by the angle's
 * range and indexes it by the two alignments.
 */
#include "grid/core/GridRotatedText.h"

#include <cmath>
#include <numbers>

namespace zfw {

RotatedExtent RotatedTextExtent(int cx, int cy, int Angle)
{
    const double a = Angle * std::numbers::pi / 180.0;
    // Each product is truncated towards zero before its sign is dropped, so a part of 0.9 pixels
    // counts as 0 and no part rounds up.
    const auto part = [](double v) { return int(std::abs(std::trunc(v))); };
    return {part(std::cos(a) * cy), part(std::sin(a) * cx), part(std::sin(a) * cy),
            part(std::cos(a) * cx)};
}

void RotatedTextOrigin(TRect& R, int HAlign, int VAlign, int Hc, int Ws, int Hs, int Wc, int Angle)
{
    const int W = R.Right - R.Left;
    const int H = R.Bottom - R.Top;
    // Integer division truncates towards zero, as the placement rule asks.
    const int V = Ws + Hc - H;
    int left = R.Left;
    int top = R.Top;
    // Example at angle 0 with extent (40, 20) in a 100 by 30 cell: Ws and Hs are 0 and V is -10,
    // so centre gives Left + 30 and Top + 5, right gives Right - 40, and bottom gives Bottom - 20.
    if (Angle <= 90) {
        const int xs[] = {R.Left, R.Right - Wc - Hs, R.Left + (W - Hs - Wc) / 2};
        const int ys[] = {R.Top + Ws, R.Top + Ws - V / 2, R.Bottom - Hc};
        if (HAlign >= 0 && HAlign <= 2)
            left = xs[HAlign];
        if (VAlign >= 0 && VAlign <= 2)
            top = ys[VAlign];
    } else if (Angle <= 180) {
        const int xs[] = {R.Left + Wc, R.Right - Hs, R.Right - (Hs + W - Wc) / 2};
        const int ys[] = {R.Top + Hc + Ws, R.Top + Hc + Ws - V / 2, R.Bottom};
        if (HAlign >= 0 && HAlign <= 2)
            left = xs[HAlign];
        if (VAlign >= 0 && VAlign <= 2)
            top = ys[VAlign];
    } else if (Angle <= 270) {
        const int xs[] = {R.Left + Hs + Wc, R.Right, R.Right - (W - Hs - Wc) / 2};
        const int ys[] = {R.Top + Hc, R.Top + Hc - V / 2, R.Bottom - Ws};
        if (HAlign >= 0 && HAlign <= 2)
            left = xs[HAlign];
        if (VAlign >= 0 && VAlign <= 2)
            top = ys[VAlign];
    } else {
        const int xs[] = {R.Left + Hs, R.Right - Wc, R.Left + (Hs + W - Wc) / 2};
        const int ys[] = {R.Top, R.Top - V / 2, R.Bottom - Hc - Ws};
        if (HAlign >= 0 && HAlign <= 2)
            left = xs[HAlign];
        if (VAlign >= 0 && VAlign <= 2)
            top = ys[VAlign];
    }
    // Only the top-left corner moves.
    R.Left = left;
    R.Top = top;
}

}  // namespace zfw
