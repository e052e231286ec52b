#pragma once
// A canvas that lays out mirrored: what is drawn on it lands on the other side of a vertical
// axis, so that a cell's content, laid out from the left as in a left-to-right grid, shows
// from the right in a right-to-left grid. Texts are not turned round: each goes into the
// mirrored rectangle with its horizontal alignment swapped and reads right to left. Pictures
// land where they belong but keep their own orientation; a kind that shows its picture
// mirrored turns the picture itself.

#include "controls/Canvas.h"

namespace zfw {

class MirroredCanvas final : public ICanvas {
public:
    // Mirrors across the middle of [left, right): a rectangle's left edge x goes to
    // left + right - x, the pixel column x to left + right - 1 - x.
    MirroredCanvas(ICanvas& inner, int left, int right);

    // The pixel column x seen from the other side of the axis; also how a point of the screen
    // is taken back into the layout that was mirrored (hit tests).
    int mirroredX(int x) const { return m_sum - 1 - x; }
    TRect mirrored(const TRect& r) const;

    void fillRect(const TRect& r, TColor color) override;
    void frameRect(const TRect& r, TColor color) override;
    void line(int x1, int y1, int x2, int y2, TColor color, int width = 1) override;
    void text(const TRect& r, const QString& s, int flags, TColor color) override;
    void setTextBackground(TColor color) override { m_inner.setTextBackground(color); }
    void setFont(const QFont& font) override { m_inner.setFont(font); }
    void pushClip(const TRect& r) override { m_inner.pushClip(mirrored(r)); }
    void popClip() override { m_inner.popClip(); }
    TColor toRGB(TColor c) const override { return m_inner.toRGB(c); }
    void styleCheckBox(const TRect& r, int checked, bool enabled, bool flat) override;
    int textWidth(const QString& s) const override { return m_inner.textWidth(s); }
    int textHeight() const override { return m_inner.textHeight(); }
    void patternLine(int x, int y, int length, bool horizontal, TColor color, TColor background,
                     int originX, int originY) override;
    void image(int x, int y, const QImage& picture, double opacity = 1.0) override;
    void roundRect(const TRect& r, TColor fill, TColor border, int radius) override;
    void focusRect(const TRect& r) override { m_inner.focusRect(mirrored(r)); }
    void tiledImage(const TRect& r, const QImage& picture, int phaseX, int phaseY) override;
    void blendRect(const TRect& r, TColor color, int alpha) override;
    void polygon(const std::vector<QPoint>& points, TColor color) override;
    void patternRect(const TRect& r, const std::array<std::uint16_t, 8>& bits, TColor color,
                     TColor background, int originX, int originY) override;
    void ellipse(const TRect& r, TColor fill, TColor border) override;
    void pie(const TRect& r, int startDeg, int spanDeg, TColor fill, TColor border) override;
    void polyline(const std::vector<QPoint>& points, TColor color, int width = 1) override;
    void pixmap(int x, int y, const QPixmap& picture) override;
    void stylePart(StylePart part, const TRect& r, StyleState state) override;
    void rotatedText(int x, int y, const QString& s, int angleDeg, TColor color) override;

private:
    ICanvas& m_inner;
    int m_sum;  // left + right of the axis' interval
};

// A rectangle and a pixel column of a layout mirrored across area, as MirroredCanvas draws
// them: how the mouse code finds on the screen what a right-to-left cell shows, and takes a
// point of the screen back into the cell's layout.
constexpr TRect MirroredIn(const TRect& area, const TRect& r)
{
    return {area.Left + area.Right - r.Right, r.Top, area.Left + area.Right - r.Left, r.Bottom};
}
constexpr int MirroredXIn(const TRect& area, int x) { return area.Left + area.Right - 1 - x; }

// The canvas a right-to-left cell is laid out on, or null for a plain one.
inline const MirroredCanvas* AsMirrored(const ICanvas& canvas)
{
    return dynamic_cast<const MirroredCanvas*>(&canvas);
}

// Text flags with the horizontal alignment a right-to-left layout gives them: left and right
// swap (no alignment counts as left), centred and justified stay; marked absolute so that a
// right-to-left painter does not swap them back.
int MirroredTextFlags(int flags);

}  // namespace zfw
