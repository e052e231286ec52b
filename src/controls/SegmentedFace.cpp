#include "controls/SegmentedFace.h"

#include "platform/Colors.h"

#include <QLinearGradient>
#include <QPainter>

namespace zfw {

namespace {

void line(QPainter& p, TColor c, int x1, int y1, int x2, int y2)
{
    if (c == clNone || x2 < x1 || y2 < y1)
        return;
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), toQColor(c));
}

void dot(QPainter& p, TColor c, int x, int y) { line(p, c, x, y, x, y); }

}  // namespace

void FillFaceGradient(QPainter& p, const QRect& r, TColor from, TColor to)
{
    if (r.isEmpty() || from == clNone)
        return;
    if (to == clNone) {
        p.fillRect(r, toQColor(from));
        return;
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, toQColor(from));
    g.setColorAt(1, toQColor(to));
    p.fillRect(r, g);
}

void DrawSegmentedButtonFace(QPainter& p, const QRect& r, const SegmentedFaceColors& c,
                             FaceEdges edges)
{
    if (r.width() < 4 || r.height() < 4)
        return;
    const bool left = edges == FaceEdges::Both || edges == FaceEdges::LeftOnly;
    const bool right = edges == FaceEdges::Both || edges == FaceEdges::RightOnly;
    const int L = r.left();
    const int T = r.top();
    const int R = r.right();
    const int B = r.bottom();
    const int mid = T + r.height() / 2;
    const int li = left ? 2 : 0;
    const int ri = right ? 2 : 0;

    // Interior first: the lines and the frame are drawn over its edge.
    const QRect inner(QPoint(L + li, T + 2), QPoint(R - ri, B - 2));
    if (c.colorTo == clNone || c.mirror == clNone) {
        FillFaceGradient(p, inner, c.color, c.colorTo);
    } else {
        FillFaceGradient(p,
                         QRect(QPoint(inner.left(), inner.top()), QPoint(inner.right(), mid - 1)),
                         c.color, c.colorTo);
        FillFaceGradient(p, QRect(QPoint(inner.left(), mid), inner.bottomRight()), c.mirror,
                         c.mirrorTo);
    }
    // Inner lines: the upper colour down to the middle, the lower one from there.
    line(p, c.borderTop, L + (left ? 1 : 0), T + 1, R - (right ? 1 : 0), T + 1);
    line(p, c.borderBottom, L + (left ? 1 : 0), B - 1, R - (right ? 1 : 0), B - 1);
    if (left) {
        line(p, c.borderTop, L + 1, T + 1, L + 1, mid - 1);
        line(p, c.borderBottom, L + 1, mid, L + 1, B - 1);
    }
    if (right) {
        line(p, c.borderTop, R - 1, T + 1, R - 1, mid - 1);
        line(p, c.borderBottom, R - 1, mid, R - 1, B - 1);
    }
    // The frame, its corners left open for the rounding.
    line(p, c.border, L + li, T, R - ri, T);
    line(p, c.border, L + li, B, R - ri, B);
    if (left)
        line(p, c.border, L, T + 2, L, B - 2);
    if (right)
        line(p, c.border, R, T + 2, R, B - 2);
    // Rounded corners: the pixels next to each corner in the edge colour, the corner itself in
    // the colour behind the face.
    const auto corner = [&](int x, int y, int dx, int dy) {
        dot(p, c.edge, x + dx, y);
        dot(p, c.edge, x, y + dy);
        dot(p, c.edge, x + dx, y + dy);
        dot(p, c.back, x, y);
    };
    if (left) {
        corner(L, T, 1, 1);
        corner(L, B, 1, -1);
    }
    if (right) {
        corner(R, T, -1, 1);
        corner(R, B, -1, -1);
    }
}

}  // namespace zfw
