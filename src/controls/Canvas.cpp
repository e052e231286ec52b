/*
 * Implements the two canvases declared in Canvas.h. QPainterCanvas turns each ICanvas call into
 * QPainter work: it resolves colours against its palette with toQColor and drops the call when the
 * colour is not a valid QColor or the rectangle is empty. RecordingCanvas turns each call into one
 * CanvasOp appended to a list that tests read back through ops and opsOfKind; it stores colours as
 * given and checks nothing. Each QPainter call that changes pen, brush, hints or composition saves
 * and restores the painter around itself. The exceptions are setFont and pushClip, whose save
 * stays open until the matching popClip or the canvas's destructor.
 */
#include "controls/Canvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace zfw {

// The base measures with a default-constructed QFont, the application font, whatever setFont was
// given; both canvases below override it to use their own current font.
int ICanvas::textWidth(const QString& s) const
{
    return QFontMetrics(QFont()).horizontalAdvance(s);
}

int ICanvas::textHeight() const { return QFontMetrics(QFont()).height(); }

// QPainterCanvas

QPainterCanvas::QPainterCanvas(QPainter& painter, const QPalette& palette)
    : m_painter(painter), m_palette(palette)
{
}

QPainterCanvas::~QPainterCanvas()
{
    // A clip left pushed by a caller must not outlive the canvas on the painter.
    while (m_depth > 0)
        popClip();
}

// clNone and clDefault both come back as clNone; every other colour, system colours included, goes
// through colorToRGB with this canvas's palette.
TColor QPainterCanvas::toRGB(TColor c) const
{
    return (c == clNone || c == clDefault) ? clNone : colorToRGB(c, m_palette);
}

void QPainterCanvas::fillRect(const TRect& r, TColor color)
{
    const QColor q = toQColor(color, m_palette);
    if (!q.isValid() || r.isEmpty())
        return;
    m_painter.fillRect(r.toQRect(), q);
}

// Four one-pixel strips, each through fillRect so the colour and emptiness checks apply. For
// example, r = (0,0,10,5) gives top (0,0,10,1), bottom (0,4,10,5), left (0,0,1,5) and right
// (9,0,10,5).
void QPainterCanvas::frameRect(const TRect& r, TColor color)
{
    if (r.isEmpty())
        return;
    fillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
    fillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    fillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, color);
    fillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

void QPainterCanvas::line(int x1, int y1, int x2, int y2, TColor color, int width)
{
    const QColor q = toQColor(color, m_palette);
    if (!q.isValid())
        return;
    // A width below 1 is drawn as 1. With w = 3, lo = 1 and the band covers y1-1..y1+1; with w = 2
    // it covers y1-1..y1.
    const int w = std::max(1, width);
    const int lo = w / 2;  // a wide pen is centred on the line, the odd pixel above/left
    if (y1 == y2) {
        // A line whose end equals its start draws nothing, since its only pixel is the end point
        // that is left out.
        if (x1 == x2)
            return;
        // The end is first moved one pixel back towards the start. For x1 = 2 and x2 = 6 that
        // gives a = 2, b = 5 and pixels 2..5. For x1 = 6 and x2 = 2 it gives a = 3, b = 6 and
        // pixels 3..6, so the start is kept and the end is dropped in either direction.
        const int a = std::min(x1, x2 + (x2 > x1 ? -1 : 1));
        const int b = std::max(x1, x2 + (x2 > x1 ? -1 : 1));
        m_painter.fillRect(QRect(a, y1 - lo, b - a + 1, w), q);
    } else if (x1 == x2) {
        const int a = std::min(y1, y2 + (y2 > y1 ? -1 : 1));
        const int b = std::max(y1, y2 + (y2 > y1 ? -1 : 1));
        m_painter.fillRect(QRect(x1 - lo, a, w, b - a + 1), q);
    } else {
        // Slanted lines use a plain non-antialiased pen of width w; save and restore keep that pen
        // from reaching later calls.
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setPen(QPen(q, w));
        m_painter.drawLine(x1, y1, x2, y2);
        m_painter.restore();
    }
}

void QPainterCanvas::text(const TRect& r, const QString& s, int flags, TColor color)
{
    const QColor q = toQColor(color, m_palette);
    if (!q.isValid() || r.isEmpty())
        return;
    m_painter.save();
    m_painter.setPen(q);
    // Only when setTextBackground gave a colour that resolves: opaque mode fills the text's own
    // box behind the glyphs. The restore below turns it off again.
    if (const QColor back = toQColor(m_textBackground, m_palette); back.isValid()) {
        m_painter.setBackgroundMode(Qt::OpaqueMode);
        m_painter.setBackground(back);
    }
    m_painter.drawText(r.toQRect(), flags, s);
    m_painter.restore();
}

void QPainterCanvas::styleCheckBox(const TRect& r, int checked, bool enabled, bool)
{
    if (r.isEmpty())
        return;
    // Without setStyle the application style draws. Any checked value other than 1 or 2 draws the
    // off state, and the flat flag is not used here.
    const QStyle* style = m_style ? m_style : QApplication::style();
    QStyleOptionButton opt;
    opt.palette = m_palette;
    opt.rect = r.toQRect();
    opt.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    opt.state |= checked == 1   ? QStyle::State_On
                 : checked == 2 ? QStyle::State_NoChange
                                : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &m_painter, nullptr);
}

void QPainterCanvas::setFont(const QFont& font) { m_painter.setFont(font); }

int QPainterCanvas::textWidth(const QString& s) const
{
    return QFontMetrics(m_painter.font()).horizontalAdvance(s);
}

// Ascent plus descent of the painter's current font, so it follows setFont.
int QPainterCanvas::textHeight() const
{
    const QFontMetrics fm(m_painter.font());
    return fm.ascent() + fm.descent();
}

// Each push saves the painter, so the matching popClip's restore takes back this clip together
// with any painter state set after the push. An existing clip is narrowed by intersection; with
// none, r becomes the clip.
void QPainterCanvas::pushClip(const TRect& r)
{
    m_painter.save();
    if (m_painter.hasClipping())
        m_painter.setClipRect(r.toQRect(), Qt::IntersectClip);
    else
        m_painter.setClipRect(r.toQRect());
    ++m_depth;
}

void QPainterCanvas::popClip()
{
    // A pop without a push is ignored, which keeps saves and restores in pairs.
    if (m_depth == 0)
        return;
    --m_depth;
    m_painter.restore();
}

void QPainterCanvas::patternLine(int x, int y, int length, bool horizontal, TColor color,
                                 TColor background, int originX, int originY)
{
    if (length <= 0)
        return;
    const QColor fg = toQColor(color, m_palette);
    const QColor bg = toQColor(background, m_palette);
    // The background first fills the whole run, then the foreground dots go over it.
    if (bg.isValid())
        m_painter.fillRect(horizontal ? QRect(x, y, length, 1) : QRect(x, y, 1, length), bg);
    if (!fg.isValid())
        return;
    // The first pixel in step with the origin, then every other one.
    const int phase = ((x + y - originX - originY) % 2 + 2) % 2;
    for (int i = phase; i < length; i += 2) {
        if (horizontal)
            m_painter.fillRect(QRect(x + i, y, 1, 1), fg);
        else
            m_painter.fillRect(QRect(x, y + i, 1, 1), fg);
    }
}

void QPainterCanvas::image(int x, int y, const QImage& picture, double opacity)
{
    if (picture.isNull())
        return;
    // Full opacity or more draws straight. A lower value multiplies the painter's current opacity,
    // and the old value is put back afterwards.
    if (opacity >= 1.0) {
        m_painter.drawImage(x, y, picture);
        return;
    }
    const double old = m_painter.opacity();
    m_painter.setOpacity(old * opacity);
    m_painter.drawImage(x, y, picture);
    m_painter.setOpacity(old);
}

void QPainterCanvas::roundRect(const TRect& r, TColor fill, TColor border, int radius)
{
    if (r.isEmpty())
        return;
    // Without a radius this is a plain fill and frame.
    if (radius <= 0) {
        fillRect(r, fill);
        frameRect(r, border);
        return;
    }
    const QColor f = toQColor(fill, m_palette);
    const QColor b = toQColor(border, m_palette);
    m_painter.save();
    m_painter.setPen(b.isValid() ? QPen(b) : QPen(Qt::NoPen));
    m_painter.setBrush(f.isValid() ? QBrush(f) : QBrush(Qt::NoBrush));
    // The box sits on pixel centres so the one-pixel pen stays inside r. The size is halved into x
    // and y radii: radius 6 rounds the corners with 3-pixel radii.
    m_painter.drawRoundedRect(QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1),
                              radius / 2.0, radius / 2.0);
    m_painter.restore();
}

void QPainterCanvas::focusRect(const TRect& r)
{
    if (r.isEmpty())
        return;
    // Inverting dots, so that the frame shows on any background.
    m_painter.save();
    // XOR with white flips each dotted pixel. The sides start at Top + 1 and run Height - 2
    // pixels, so no corner is flipped twice, which would put it back. The origin (0,0) keeps the
    // dots on even x + y all round the frame.
    m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const TColor white = clWhite;
    patternLine(r.Left, r.Top, r.Width(), true, white, clNone, 0, 0);
    patternLine(r.Left, r.Bottom - 1, r.Width(), true, white, clNone, 0, 0);
    patternLine(r.Left, r.Top + 1, r.Height() - 2, false, white, clNone, 0, 0);
    patternLine(r.Right - 1, r.Top + 1, r.Height() - 2, false, white, clNone, 0, 0);
    m_painter.restore();
}

void QPainterCanvas::tiledImage(const TRect& r, const QImage& picture, int phaseX, int phaseY)
{
    if (picture.isNull() || r.isEmpty())
        return;
    // The phase is brought into 0..width-1 even when negative: with width 16, phaseX -3 gives -3 +
    // 16 = 13. The brush origin then sits that far left of r, so tile pixel (px, py) lands on r's
    // corner.
    const int px = ((phaseX % picture.width()) + picture.width()) % picture.width();
    const int py = ((phaseY % picture.height()) + picture.height()) % picture.height();
    m_painter.save();
    m_painter.setBrushOrigin(r.Left - px, r.Top - py);
    m_painter.fillRect(r.toQRect(), QBrush(picture));
    m_painter.restore();
}

void QPainterCanvas::blendRect(const TRect& r, TColor color, int alpha)
{
    QColor q = toQColor(color, m_palette);
    if (!q.isValid() || r.isEmpty() || alpha <= 0)
        return;
    // Alpha is capped at 255 and values of 0 or less draw nothing. The translucent fill then mixes
    // over what is there.
    q.setAlpha(std::min(alpha, 255));
    m_painter.fillRect(r.toQRect(), q);
}

void QPainterCanvas::polygon(const std::vector<QPoint>& points, TColor color)
{
    const QColor q = toQColor(color, m_palette);
    // Fewer than three points draw nothing. Without a pen only the interior is filled, with
    // antialiasing off.
    if (!q.isValid() || points.size() < 3)
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(q);
    m_painter.drawPolygon(points.data(), int(points.size()));
    m_painter.restore();
}

void QPainterCanvas::patternRect(const TRect& r, const std::array<std::uint16_t, 8>& bits,
                                 TColor color, TColor background, int originX, int originY)
{
    if (r.isEmpty())
        return;
    const QColor fg = toQColor(color, m_palette);
    const QColor bg = toQColor(background, m_palette);
    // The tile is built for each call. Only the low 8 bits of each word are read, bit 7 being x =
    // 0. A set bit takes the background and a clear bit the foreground; a colour that does not
    // resolve leaves the pixel transparent. For example, a row word of 1 sets only x = 7.
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool set = (bits[std::size_t(y)] >> (7 - x)) & 1;
            const QColor& c = set ? bg : fg;
            tile.setPixel(x, y, c.isValid() ? c.rgba() : qRgba(0, 0, 0, 0));
        }
    m_painter.save();
    // The brush origin puts tile row 0 and column 0 at (originX, originY), so separate calls with
    // one origin join seamlessly.
    m_painter.setBrushOrigin(originX, originY);
    m_painter.fillRect(r.toQRect(), QBrush(tile));
    m_painter.restore();
}

namespace {

// Saves the painter and sets a smooth outline and fill (either may be none); the caller
// restores it. The shape's box sits on pixel centres, so a one-pixel outline stays inside r.
QRectF beginShape(QPainter& painter, const QPalette& palette, const TRect& r, TColor fill,
                  TColor border)
{
    const QColor f = toQColor(fill, palette);
    const QColor b = toQColor(border, palette);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(b.isValid() ? QPen(b) : QPen(Qt::NoPen));
    painter.setBrush(f.isValid() ? QBrush(f) : QBrush(Qt::NoBrush));
    return QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1);
}

}  // namespace

void QPainterCanvas::ellipse(const TRect& r, TColor fill, TColor border)
{
    if (r.isEmpty())
        return;
    // beginShape saved the painter; this restore closes that save.
    m_painter.drawEllipse(beginShape(m_painter, m_palette, r, fill, border));
    m_painter.restore();
}

void QPainterCanvas::pie(const TRect& r, int startDeg, int spanDeg, TColor fill, TColor border)
{
    if (r.isEmpty())
        return;
    const QRectF box = beginShape(m_painter, m_palette, r, fill, border);
    // A zero span draws the radius from the centre straight up to the box's top, whatever startDeg
    // is. QPainter takes angles in sixteenths of a degree, hence the factor 16.
    if (spanDeg == 0)
        m_painter.drawLine(box.center(), QPointF(box.center().x(), box.top()));
    else
        m_painter.drawPie(box, startDeg * 16, spanDeg * 16);
    m_painter.restore();
}

void QPainterCanvas::polyline(const std::vector<QPoint>& points, TColor color, int width)
{
    const QColor q = toQColor(color, m_palette);
    // Fewer than two points draw nothing.
    if (!q.isValid() || points.size() < 2)
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(q, std::max(1, width));
    // Square caps reach half the pen width past each end, so the last point is covered as well.
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
    m_painter.drawPolyline(points.data(), int(points.size()));
    m_painter.restore();
}

// Draws the pixmap directly rather than converting it to a QImage as the base does.
void QPainterCanvas::pixmap(int x, int y, const QPixmap& picture)
{
    if (!picture.isNull())
        m_painter.drawPixmap(x, y, picture);
}

void QPainterCanvas::stylePart(StylePart part, const TRect& r, StyleState state)
{
    if (r.isEmpty())
        return;
    const QStyle* style = m_style ? m_style : QApplication::style();
    // Hover adds MouseOver and down adds Sunken for every part. Each part below then adds its own
    // checked, raised or flat flags.
    QStyle::State s = state.enabled ? QStyle::State_Enabled : QStyle::State_None;
    if (state.hover)
        s |= QStyle::State_MouseOver;
    if (state.down)
        s |= QStyle::State_Sunken;
    switch (part) {
    case StylePart::Radio: {
        QStyleOptionButton opt;
        opt.palette = m_palette;
        opt.rect = r.toQRect();
        opt.state = s | (state.on ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opt, &m_painter, nullptr);
        return;
    }
    case StylePart::PushButton: {
        QStyleOptionButton opt;
        opt.palette = m_palette;
        opt.rect = r.toQRect();
        opt.state = s | (state.down ? QStyle::State_Sunken : QStyle::State_Raised);
        if (state.flat)
            opt.features |= QStyleOptionButton::Flat;
        style->drawControl(QStyle::CE_PushButtonBevel, &opt, &m_painter, nullptr);
        return;
    }
    case StylePart::ComboButton: {
        QStyleOptionButton opt;
        opt.palette = m_palette;
        opt.rect = r.toQRect();
        opt.state = s | (state.down ? QStyle::State_Sunken : QStyle::State_Raised);
        style->drawControl(QStyle::CE_PushButtonBevel, &opt, &m_painter, nullptr);
        QStyleOption arrow;
        arrow.palette = m_palette;
        // The drop-down arrow goes over the bevel, inset 3 pixels on each side.
        arrow.rect = r.toQRect().adjusted(3, 3, -3, -3);
        arrow.state = s;
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &m_painter, nullptr);
        return;
    }
    case StylePart::SpinUp:
    case StylePart::SpinDown: {
        QStyleOption opt;
        opt.palette = m_palette;
        opt.rect = r.toQRect();
        opt.state = s;
        style->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &m_painter, nullptr);
        // The spin arrow is inset 2 pixels on the left and right and 1 at the top and bottom.
        opt.rect = r.toQRect().adjusted(2, 1, -2, -1);
        style->drawPrimitive(part == StylePart::SpinUp ? QStyle::PE_IndicatorArrowUp
                                                       : QStyle::PE_IndicatorArrowDown,
                             &opt, &m_painter, nullptr);
        return;
    }
    }
}

void QPainterCanvas::rotatedText(int x, int y, const QString& s, int angleDeg, TColor color)
{
    const QColor q = toQColor(color, m_palette);
    if (!q.isValid() || s.isEmpty())
        return;
    m_painter.save();
    m_painter.setPen(q);
    m_painter.translate(x, y);
    // QPainter turns clockwise for positive angles in its downward y axis, so the angle is negated
    // to turn counter-clockwise.
    m_painter.rotate(-angleDeg);
    // The baseline is placed one ascent below the turned origin, so (x, y) is the text's top-left
    // corner rather than its baseline.
    m_painter.drawText(0, QFontMetrics(m_painter.font()).ascent(), s);
    m_painter.restore();
}

// RecordingCanvas

void RecordingCanvas::fillRect(const TRect& r, TColor color)
{
    // Like every recorder below, this one makes no emptiness or colour check: each call adds
    // exactly one op, and colours stay unresolved.
    CanvasOp op;
    op.kind = CanvasOp::Fill;
    op.rect = r;
    op.color = color;
    add(op);
}

void RecordingCanvas::frameRect(const TRect& r, TColor color)
{
    CanvasOp op;
    op.kind = CanvasOp::Frame;
    op.rect = r;
    op.color = color;
    add(op);
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2, TColor color, int width)
{
    CanvasOp op;
    op.kind = CanvasOp::Line;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.width = width;
    op.color = color;
    add(op);
}

void RecordingCanvas::text(const TRect& r, const QString& s, int flags, TColor color)
{
    CanvasOp op;
    op.kind = CanvasOp::Text;
    op.rect = r;
    op.text = s;
    op.flags = flags;
    op.color = color;
    // The text background in force is recorded with each text, so tests can see whether it was
    // drawn opaque.
    op.color2 = m_textBackground;
    add(op);
}

void RecordingCanvas::pushClip(const TRect& r)
{
    CanvasOp op;
    op.kind = CanvasOp::PushClip;
    op.rect = r;
    add(op);
    // The depth counts pushes minus pops. popClip below decrements without a floor, so an
    // unmatched pop shows up as a negative clipDepth.
    ++m_depth;
}

void RecordingCanvas::popClip()
{
    CanvasOp op;
    op.kind = CanvasOp::PopClip;
    add(op);
    --m_depth;
}

void RecordingCanvas::styleCheckBox(const TRect& r, int checked, bool enabled, bool flat)
{
    CanvasOp op;
    op.kind = CanvasOp::StyleCheckBox;
    op.rect = r;
    op.flags = checked;
    op.enabled = enabled;
    op.flat = flat;
    add(op);
}

TColor RecordingCanvas::toRGB(TColor c) const
{
    return (c == clNone || c == clDefault) ? clNone : colorToRGB(c, m_palette);
}

int RecordingCanvas::textWidth(const QString& s) const
{
    return QFontMetrics(m_font).horizontalAdvance(s);
}

int RecordingCanvas::textHeight() const
{
    const QFontMetrics fm(m_font);
    return fm.ascent() + fm.descent();
}

void RecordingCanvas::patternLine(int x, int y, int length, bool horizontal, TColor color,
                                  TColor background, int originX, int originY)
{
    CanvasOp op;
    op.kind = CanvasOp::PatternLine;
    op.x1 = x;
    op.y1 = y;
    // The length goes in x2 and the direction in y2.
    op.x2 = length;
    op.y2 = horizontal ? 1 : 0;
    op.color = color;
    op.color2 = background;
    // Only the sum of the origin is kept, since only that sum decides which pixels are drawn.
    op.flags = originX + originY;
    add(op);
}

void RecordingCanvas::image(int x, int y, const QImage& picture, double opacity)
{
    CanvasOp op;
    op.kind = CanvasOp::Image;
    op.rect = Bounds(x, y, picture.width(), picture.height());
    op.opacity = opacity;
    // The picture's cacheKey is recorded, not its pixels, so a test can check which picture was
    // drawn but not what it looks like.
    op.imageKey = picture.cacheKey();
    add(op);
}

void RecordingCanvas::roundRect(const TRect& r, TColor fill, TColor border, int radius)
{
    CanvasOp op;
    op.kind = CanvasOp::RoundRect;
    op.rect = r;
    op.color = fill;
    op.color2 = border;
    op.width = radius;
    add(op);
}

void RecordingCanvas::focusRect(const TRect& r)
{
    CanvasOp op;
    op.kind = CanvasOp::FocusRect;
    op.rect = r;
    add(op);
}

void RecordingCanvas::tiledImage(const TRect& r, const QImage& picture, int phaseX, int phaseY)
{
    CanvasOp op;
    op.kind = CanvasOp::TiledImage;
    op.rect = r;
    op.x1 = phaseX;
    op.y1 = phaseY;
    op.imageKey = picture.cacheKey();
    add(op);
}

void RecordingCanvas::blendRect(const TRect& r, TColor color, int alpha)
{
    CanvasOp op;
    op.kind = CanvasOp::Blend;
    op.rect = r;
    op.color = color;
    op.flags = alpha;
    add(op);
}

void RecordingCanvas::polygon(const std::vector<QPoint>& points, TColor color)
{
    CanvasOp op;
    op.kind = CanvasOp::Polygon;
    op.points = points;
    op.color = color;
    add(op);
}

void RecordingCanvas::patternRect(const TRect& r, const std::array<std::uint16_t, 8>& bits,
                                  TColor color, TColor background, int originX, int originY)
{
    CanvasOp op;
    op.kind = CanvasOp::PatternRect;
    op.rect = r;
    op.bits = bits;
    op.color = color;
    op.color2 = background;
    // The origin goes in x1 and y1; the pattern itself is kept whole in bits.
    op.x1 = originX;
    op.y1 = originY;
    add(op);
}

void RecordingCanvas::ellipse(const TRect& r, TColor fill, TColor border)
{
    CanvasOp op;
    op.kind = CanvasOp::Ellipse;
    op.rect = r;
    op.color = fill;
    op.color2 = border;
    add(op);
}

void RecordingCanvas::pie(const TRect& r, int startDeg, int spanDeg, TColor fill, TColor border)
{
    CanvasOp op;
    op.kind = CanvasOp::Pie;
    op.rect = r;
    op.x1 = startDeg;
    op.x2 = spanDeg;
    op.color = fill;
    op.color2 = border;
    add(op);
}

void RecordingCanvas::polyline(const std::vector<QPoint>& points, TColor color, int width)
{
    CanvasOp op;
    op.kind = CanvasOp::Polyline;
    op.points = points;
    op.color = color;
    op.width = width;
    add(op);
}

void RecordingCanvas::pixmap(int x, int y, const QPixmap& picture)
{
    CanvasOp op;
    op.kind = CanvasOp::Pixmap;
    op.rect = Bounds(x, y, picture.width(), picture.height());
    op.imageKey = picture.cacheKey();
    add(op);
}

void RecordingCanvas::stylePart(StylePart part, const TRect& r, StyleState state)
{
    CanvasOp op;
    op.kind = CanvasOp::StylePart;
    op.rect = r;
    // The part is stored as its enum number in flags, and the full state in styleState, so that
    // CanvasOp's operator== compares them as well.
    op.flags = int(part);
    op.styleState = state;
    add(op);
}

void RecordingCanvas::rotatedText(int x, int y, const QString& s, int angleDeg, TColor color)
{
    CanvasOp op;
    op.kind = CanvasOp::RotatedText;
    op.x1 = x;
    op.y1 = y;
    // The angle goes in width, and the position in x1 and y1.
    op.width = angleDeg;
    op.text = s;
    op.color = color;
    add(op);
}

std::vector<CanvasOp> RecordingCanvas::opsOfKind(CanvasOp::Kind kind) const
{
    // Returns copies of the matching ops in the order they were recorded; an empty vector if there
    // are none.
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : m_ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

}  // namespace zfw
