#include "grid/paint/MirroredCanvas.h"

#include <QPainter>

namespace zfw {

int MirroredTextFlags(int flags)
{
    const int h = flags & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    int mirrored = Qt::AlignRight;
    if (h & Qt::AlignRight)
        mirrored = Qt::AlignLeft;
    else if (h & (Qt::AlignHCenter | Qt::AlignJustify))
        mirrored = h;
    return (flags & ~Qt::AlignHorizontal_Mask) | mirrored | Qt::AlignAbsolute;
}

MirroredCanvas::MirroredCanvas(ICanvas& inner, int left, int right)
    : m_inner(inner), m_sum(left + right)
{
}

TRect MirroredCanvas::mirrored(const TRect& r) const
{
    return {m_sum - r.Right, r.Top, m_sum - r.Left, r.Bottom};
}

void MirroredCanvas::fillRect(const TRect& r, TColor color)
{
    m_inner.fillRect(mirrored(r), color);
}

void MirroredCanvas::frameRect(const TRect& r, TColor color)
{
    m_inner.frameRect(mirrored(r), color);
}

void MirroredCanvas::line(int x1, int y1, int x2, int y2, TColor color, int width)
{
    // End points are pixels: the last pixel column drawn mirrors to the first.
    m_inner.line(mirroredX(x1), y1, mirroredX(x2), y2, color, width);
}

void MirroredCanvas::text(const TRect& r, const QString& s, int flags, TColor color)
{
    const int mirroredFlags = MirroredTextFlags(flags);
    auto* onPainter = dynamic_cast<QPainterCanvas*>(&m_inner);
    if (!onPainter) {
        m_inner.text(mirrored(r), s, mirroredFlags, color);
        return;
    }
    // The painter's direction is the text's reading order; the alignment is absolute.
    QPainter& painter = onPainter->painter();
    const Qt::LayoutDirection was = painter.layoutDirection();
    painter.setLayoutDirection(Qt::RightToLeft);
    m_inner.text(mirrored(r), s, mirroredFlags, color);
    painter.setLayoutDirection(was);
}

void MirroredCanvas::styleCheckBox(const TRect& r, int checked, bool enabled, bool flat)
{
    m_inner.styleCheckBox(mirrored(r), checked, enabled, flat);
}

void MirroredCanvas::patternLine(int x, int y, int length, bool horizontal, TColor color,
                                 TColor background, int originX, int originY)
{
    // The pattern's parity is kept: both the pixels and the origin are mirrored.
    const int start = horizontal ? mirroredX(x + length - 1) : mirroredX(x);
    m_inner.patternLine(start, y, length, horizontal, color, background, mirroredX(originX),
                        originY);
}

void MirroredCanvas::image(int x, int y, const QImage& picture, double opacity)
{
    m_inner.image(m_sum - x - picture.width(), y, picture, opacity);
}

void MirroredCanvas::roundRect(const TRect& r, TColor fill, TColor border, int radius)
{
    m_inner.roundRect(mirrored(r), fill, border, radius);
}

void MirroredCanvas::tiledImage(const TRect& r, const QImage& picture, int phaseX, int phaseY)
{
    // The tiles are pictures too: they keep their orientation, anchored at the rectangle.
    m_inner.tiledImage(mirrored(r), picture, phaseX, phaseY);
}

void MirroredCanvas::blendRect(const TRect& r, TColor color, int alpha)
{
    m_inner.blendRect(mirrored(r), color, alpha);
}

void MirroredCanvas::polygon(const std::vector<QPoint>& points, TColor color)
{
    // A filled outline's corners are edges between pixels, as a rectangle's are.
    std::vector<QPoint> m;
    m.reserve(points.size());
    for (const QPoint& p : points)
        m.emplace_back(m_sum - p.x(), p.y());
    m_inner.polygon(m, color);
}

void MirroredCanvas::patternRect(const TRect& r, const std::array<std::uint16_t, 8>& bits,
                                 TColor color, TColor background, int originX, int originY)
{
    // Each row's eight pixels read the other way round.
    std::array<std::uint16_t, 8> turned{};
    for (std::size_t i = 0; i < bits.size(); ++i) {
        std::uint16_t row = 0;
        for (int b = 0; b < 8; ++b)
            if ((bits[i] >> b) & 1)
                row |= std::uint16_t(1U << (7 - b));
        turned[i] = row;
    }
    m_inner.patternRect(mirrored(r), turned, color, background, m_sum - originX - 8, originY);
}

void MirroredCanvas::ellipse(const TRect& r, TColor fill, TColor border)
{
    m_inner.ellipse(mirrored(r), fill, border);
}

void MirroredCanvas::pie(const TRect& r, int startDeg, int spanDeg, TColor fill, TColor border)
{
    // Counter-clockwise from three o'clock becomes clockwise from nine o'clock.
    m_inner.pie(mirrored(r), 180 - startDeg, -spanDeg, fill, border);
}

void MirroredCanvas::polyline(const std::vector<QPoint>& points, TColor color, int width)
{
    std::vector<QPoint> m;
    m.reserve(points.size());
    for (const QPoint& p : points)
        m.emplace_back(mirroredX(p.x()), p.y());
    m_inner.polyline(m, color, width);
}

void MirroredCanvas::pixmap(int x, int y, const QPixmap& picture)
{
    m_inner.pixmap(m_sum - x - picture.width(), y, picture);
}

void MirroredCanvas::stylePart(StylePart part, const TRect& r, StyleState state)
{
    m_inner.stylePart(part, mirrored(r), state);
}

void MirroredCanvas::rotatedText(int x, int y, const QString& s, int angleDeg, TColor color)
{
    // The turned text keeps its reading; only its corner moves across.
    m_inner.rotatedText(mirroredX(x), y, s, angleDeg, color);
}

}  // namespace zfw
