// TLbButton: painting the face model.

#include "controls/LbButton.h"

#include <QPaintEvent>
#include <QPainter>

namespace zfw {

namespace {

// A horizontal or vertical line without its end point.
void drawLine(QPainter& g, const LbLine& line)
{
    // An invalid colour marks a line the model leaves out, so nothing is filled for it.
    if (!line.color.isValid())
        return;
    const QPoint a = line.from;
    const QPoint b = line.to;
    QRect r;
    // The rectangle covers `from` and stops short of `to`. When the line runs backwards it starts
    // one pixel past `to`: from (5,3) to (2,3) gives QRect(3,3,3,1), which covers x 3..5. A
    // diagonal or zero-length line falls through to the return and draws nothing.
    if (a.y() == b.y() && a.x() != b.x())
        r = a.x() < b.x() ? QRect(a.x(), a.y(), b.x() - a.x(), 1)
                          : QRect(b.x() + 1, a.y(), a.x() - b.x(), 1);
    else if (a.x() == b.x() && a.y() != b.y())
        r = a.y() < b.y() ? QRect(a.x(), a.y(), 1, b.y() - a.y())
                          : QRect(a.x(), b.y() + 1, 1, a.y() - b.y());
    else
        return;
    g.fillRect(r, line.color);
}

}  // namespace

void DrawGradientBands(QPainter& painter, const QColor& from, const QColor& to, int left, int top,
                       int right, int bottom)
{
    // The bands come ready-made from lbGradientBands; here each one is only filled.
    for (const LbBand& band : lbGradientBands(from, to, left, top, right, bottom))
        painter.fillRect(band.rect.toQRect(), band.color);
}

void DrawGlyphTransparent(QPainter& painter, const QImage& glyph, int x, int y, int frameLeft,
                          int gw, int gh)
{
    // A zero frame width would make the frame-index division below fail, so nothing is drawn.
    if (gw <= 0)
        return;
    // `frameLeft` is a pixel offset, and dividing by the frame width turns it back into a frame
    // index: 32 with gw 16 gives frame 2. The face painter passes glyphFrame * gw, so the index
    // comes back unchanged.
    const QImage frame = lbGlyphFrame(glyph, frameLeft / gw, gw, gh);
    if (!frame.isNull())
        painter.drawImage(x, y, frame);
}

void DrawLbButtonFace(QPainter& painter, const LbFaceParams& p)
{
    // This builds the model from the parameters; callers that already hold a model use the
    // overload directly.
    DrawLbButtonFace(painter, p, lbButtonFaceModel(p));
}

void DrawLbButtonFace(QPainter& g, const LbFaceParams& p, const LbFaceModel& m)
{
    const int W = p.width;
    const int H = p.height;
    // An empty face returns before save(), so the painter state is left as it was.
    if (W <= 0 || H <= 0)
        return;
    // The clip, render hint, pen, brush and font set below are all undone by restore(), so the
    // caller's later drawing, such as the focus outline, is not affected.
    g.save();
    // With antialiasing off, one-pixel lines and rectangles land on whole pixels.
    g.setRenderHint(QPainter::Antialiasing, false);
    // IntersectClip keeps any clip the caller already set and only narrows it to the face.
    g.setClipRect(QRect(0, 0, W, H), Qt::IntersectClip);

    // The key background of bsShape stands for "nothing painted": what lies behind shows.
    if (m.background == LbBackground::Face)
        g.fillRect(m.backgroundRect.toQRect(), m.faceColor);
    else if (m.background == LbBackground::Gradient)
        for (const LbBand& band : m.bands)
            g.fillRect(band.rect.toQRect(), band.color);

    if (m.quickenFace) {
        g.setPen(Qt::NoPen);
        g.setBrush(m.faceColor);
        g.drawRoundedRect(QRect(0, 1, W, H - 1), 2, 2);
    }
    for (const LbLine& line : m.lines)
        drawLine(g, line);
    // Zero-width pens are one pixel wide. A drawn rectangle covers width + 1 pixels, so W - 1
    // keeps the outer outline inside the face, and the inner frame sits one pixel in from it.
    if (m.modernFrame) {
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(m.modernInnerColor, 0));
        g.drawRect(QRect(1, 1, W - 3, H - 3));
        g.setPen(QPen(m.modernOuterColor, 0));
        g.drawRoundedRect(QRect(0, 0, W - 1, H - 1), 3, 3);
    }

    QFont font = p.font;
    // The caption is bold if either the font or the model asks for it.
    font.setBold(font.bold() || m.bold);
    g.setFont(font);
    g.setPen(m.textColor);
    const auto drawGlyph = [&] {
        // A negative frame index means there is no glyph to draw.
        if (m.glyphFrame >= 0)
            DrawGlyphTransparent(g, p.glyph, m.glyphPos.x(), m.glyphPos.y(), m.glyphFrame * m.gw,
                                 m.gw, m.gh);
    };
    // glyphFirst decides whether the caption is painted over the glyph or the glyph over the
    // caption.
    if (m.glyphFirst)
        drawGlyph();
    if (!m.caption.isEmpty() && !m.textRect.isEmpty())
        g.drawText(m.textRect.toQRect(), m.textFlags, m.caption);
    if (!m.glyphFirst)
        drawGlyph();

    if (m.arrow) {
        const QImage arrow = lbGlyphResource(QStringLiteral("LBARROW"));
        // The arrow image is drawn whole, as frame 0 at its full size.
        DrawGlyphTransparent(g, arrow, m.arrowPos.x(), m.arrowPos.y(), 0, arrow.width(),
                             arrow.height());
    }
    g.restore();
}

LbFaceParams TLbButton::faceParams(int width, int height) const
{
    // Hovering and keyboard focus both count as hot, and that also picks the hot-track font below.
    const bool hotOrFocused = bCursorOnButton || hasFocus();
    LbFaceParams p;
    p.width = width;
    p.height = height;
    p.hotTrackStep = FHotTrackStep;
    p.numGlyphs = FNumGlyphs;
    p.glyph = FGlyph;
    p.down = bDown;
    p.hot = hotOrFocused;
    p.enabled = isEnabled();
    p.flat = FFlat;
    p.wordWrap = FWordWrap;
    p.hasPopup = !m_popupMenu.isNull();
    p.style = FStyle;
    p.color = m_color;
    p.colorWhenDown = FColorWhenDown;
    p.hotTrackColor = FHotTrackColor;
    p.lightColor = FLightColor;
    p.shadowColor = FShadowColor;
    p.font = hotOrFocused && FUseHTFont ? FHTFont : font();
    p.fontColor = palette().color(QPalette::ButtonText);
    p.layout = FLayout;
    p.caption = text();
    p.alignment = FAlignment;
    p.palette = palette();
    return p;
}

void TLbButton::paintEvent(QPaintEvent*)
{
    if (m_destroying)
        return;
    const int W = width();
    const int H = height();
    const bool focused = hasFocus();
    QPainter g(this);
    // The face is drawn two pixels smaller and shifted by one, which leaves room for the one-pixel
    // black outline drawn afterwards.
    if (FStyle == bsOld && focused) {
        // The focused old style sits one pixel inside a black outline.
        LbFaceParams p = faceParams(W - 2, H - 2);
        // When pressed, the light and shadow colours are both set to the shadow colour.
        if (bDown)
            p.lightColor = p.shadowColor = FShadowColor;
        g.save();
        g.translate(1, 1);
        DrawLbButtonFace(g, p);
        g.restore();
        g.setPen(QPen(Qt::black, 0));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRect(0, 0, W - 1, H - 1));
    } else {
        DrawLbButtonFace(g, faceParams(W, H));
    }
    if (focused && isEnabled() && FStyle != bsShape) {
        // A dotted outline in the caption colour, visible on light and dark faces alike; the
        // style's own focus frame would tint the whole face.
        QPen pen(palette().color(QPalette::ButtonText), 1);
        pen.setDashPattern({1.0, 1.0});
        g.setPen(pen);
        g.setBrush(Qt::NoBrush);
        // The rectangle spans x 4..W-5, so it stays four pixels in from each side.
        g.drawRect(QRect(4, 4, W - 9, H - 9));
    }
}

}  // namespace zfw
