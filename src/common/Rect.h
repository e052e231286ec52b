/*
 * Keeps integer rectangles as four edges, with constexpr helpers to size, test, grow and move them
 * and to convert to and from QRect.
 */
#pragma once
// Rectangles as the drawing code computes them: Right and Bottom lie just outside the area.

#include <QRect>

namespace zfw {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;   // exclusive
    int Bottom = 0;  // exclusive

    // Bounds(10, 20, 30, 40) gives Right 40 and Bottom 60, so Width is 30, contains(39, 59) is
    // true and contains(40, 59) false.
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool contains(int x, int y) const
    {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    // Negative dx or dy shrinks the rectangle; isEmpty then catches edges that have crossed.
    constexpr TRect inflated(int dx, int dy) const
    {
        return {Left - dx, Top - dy, Right + dx, Bottom + dy};
    }
    constexpr TRect offset(int dx, int dy) const
    {
        return {Left + dx, Top + dy, Right + dx, Bottom + dy};
    }
    constexpr bool operator==(const TRect&) const = default;

    // QRect's right() is left plus width minus one, so toQRect and fromQRect keep Right exclusive
    // both ways.
    QRect toQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect fromQRect(const QRect& r)
    {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
};

constexpr TRect Rect(int left, int top, int right, int bottom)
{
    return {left, top, right, bottom};
}
constexpr TRect Bounds(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

}  // namespace zfw
