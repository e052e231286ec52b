#include "controls/ExtDropDownDraw.h"

#include "controls/Canvas.h"
#include "controls/HtmlTextCanvas.h"
#include "markup/HtmlEngine.h"
#include "platform/Colors.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zfw {

namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// The channels of a colour after system colours are resolved. clNone has no RGB value; its
// low bytes are taken as they are, which is what callers that forget to test for it got.
Rgb channels(TColor c, const QPalette& palette)
{
    const TColor v = colorToRGB(c, palette);
    return {int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)};
}

// The pictures a caption names by "IDX:n" in the caller's list; any other name has none.
class CaptionPictures final : public IHtmlPictures {
public:
    CaptionPictures(const QVector<QImage>& images, ICanvas* canvas)
        : m_images(images), m_canvas(canvas)
    {
    }

    HtmlPictureInfo info(const QString& name) override
    {
        const QImage image = find(name);
        if (image.isNull())
            return {};
        return {image.width(), image.height(), image.width(), image.height(), 1};
    }

    void draw(IHtmlCanvas&, const QString& name, const TRect& r, bool stretched) override
    {
        const QImage image = find(name);
        if (!m_canvas || image.isNull())
            return;
        DrawHtmlPicture(*m_canvas, image,
                        stretched
                            ? r
                            : TRect{r.Left, r.Top, r.Left + image.width(), r.Top + image.height()});
    }

private:
    QImage find(const QString& name) const
    {
        if (!name.startsWith(u"IDX:", Qt::CaseInsensitive))
            return {};
        bool ok = false;
        const int index = name.mid(4).trimmed().toInt(&ok);
        return ok && index >= 0 && index < m_images.size() ? m_images[index] : QImage();
    }

    const QVector<QImage>& m_images;
    ICanvas* m_canvas;
};

}  // namespace

int roundHalfEven(double v)
{
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return int(f) + 1;
    if (diff < 0.5)
        return int(f);
    return std::fmod(f, 2.0) == 0.0 ? int(f) : int(f) + 1;
}

std::vector<GradientStepBand> gradientStepBands(TColor from, TColor to, bool horizontal,
                                                const TRect& r, int steps, const QPalette& palette)
{
    // A count below one would divide by zero or run the bands backwards; one band is the
    // plain fill the caller can still see.
    steps = std::max(1, steps);
    const Rgb f = channels(from, palette);
    const Rgb t = channels(to, palette);

    // The far edge is taken one pixel in and every band is one pixel wider than its share, so
    // that rounding never leaves a gap between two bands.
    const int start = horizontal ? r.Left : r.Top;
    const int farEdge = (horizontal ? r.Right : r.Bottom) - 1;
    const double d = double(farEdge - start) / steps;
    const int width = roundHalfEven(d) + 1;

    std::vector<GradientStepBand> bands;
    bands.reserve(std::size_t(steps));
    for (int n = 0; n < steps; ++n) {
        const auto mix = [&](int a, int b) {
            return a + roundHalfEven(double(n) * (b - a) / steps);
        };
        const TColor color = rgbColor(mix(f.r, t.r), mix(f.g, t.g), mix(f.b, t.b));
        // Positions are kept as full integers (a 16-bit cut would wrap on tall areas), and a
        // band is clipped to the rectangle: rounding could otherwise push the last band a
        // pixel past the edge onto whatever is drawn beside it.
        const int lo = start + roundHalfEven(double(n) * d);
        const int hi = lo + width;
        TRect band = horizontal ? TRect{lo, r.Top, hi, r.Bottom} : TRect{r.Left, lo, r.Right, hi};
        band.Left = std::max(band.Left, r.Left);
        band.Top = std::max(band.Top, r.Top);
        band.Right = std::min(band.Right, r.Right);
        band.Bottom = std::min(band.Bottom, r.Bottom);
        if (band.isEmpty())
            continue;
        bands.push_back({band, color});
    }
    return bands;
}

void DrawGradientSteps(QPainter& painter, TColor from, TColor to, bool horizontal, const TRect& r,
                       int steps, const QPalette& palette)
{
    for (const GradientStepBand& band : gradientStepBands(from, to, horizontal, r, steps, palette))
        painter.fillRect(band.rect.toQRect(), toQColor(band.color));
}

TColor BlendColor(TColor a, TColor b, int percent, const QPalette& palette)
{
    if (percent >= 100)
        return a;
    if (percent <= 0)
        return b;
    const Rgb ca = channels(a, palette);
    const Rgb cb = channels(b, palette);
    const double p = percent / 100.0;
    const auto mix = [p](int x, int y) { return roundHalfEven(p * x + (1.0 - p) * y); };
    return rgbColor(mix(ca.r, cb.r), mix(ca.g, cb.g), mix(ca.b, cb.b));
}

TColor OffsetColor(TColor color, int dr, int dg, int db, const QPalette& palette)
{
    const Rgb c = channels(color, palette);
    // An offset below -100 would scale a channel negative and one above 255 overflow a byte;
    // cutting those to a byte turned "darker" into a bright colour. Results are clamped.
    const auto offset = [](int channel, int delta) {
        const int v = channel != 0 ? roundHalfEven(std::min(100, 100 + delta) / 100.0 * channel)
                                   : std::max(0, delta);
        return std::clamp(v, 0, 255);
    };
    return rgbColor(offset(c.r, dr), offset(c.g, dg), offset(c.b, db));
}

void DrawFace(QPainter& painter, const TRect& r, TColor color, TColor colorTo,
              TGradientDirection direction, int borderWidth, TColor borderColor,
              const QPalette& palette)
{
    if (colorTo != clNone && color != clNone)
        DrawGradientSteps(painter, color, colorTo, direction == gdHorizontal, r, 80, palette);
    else if (color != clNone)
        painter.fillRect(r.toQRect(), toQColor(color, palette));
    if (borderColor != clNone && borderWidth > 0) {
        painter.save();
        QPen pen(toQColor(borderColor, palette));
        pen.setWidth(borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen straddles the path; half of it inside the rectangle on each side.
        const qreal h = borderWidth / 2.0;
        painter.drawRect(
            QRectF(r.Left + h, r.Top + h, r.Width() - borderWidth, r.Height() - borderWidth));
        painter.restore();
    }
}

void DrawImageText(QPainter& painter, const TRect& r, const QString& text, const QImage& image,
                   bool mnemonic)
{
    QRect textRect = r.toQRect();
    const bool hasImage = !image.isNull();
    if (hasImage) {
        painter.drawImage(QPoint(r.Left + 4, r.Top + (r.Height() - image.height()) / 2), image);
        textRect.setLeft(r.Left + image.width() + 8);
    }
    if (text.isEmpty())
        return;
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter
                      | (hasImage ? Qt::AlignLeft : Qt::AlignHCenter)
                      | (mnemonic ? Qt::TextShowMnemonic : 0);
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight,
                                                           qMax(0, textRect.width()),
                                                           mnemonic ? Qt::TextShowMnemonic : 0);
    painter.drawText(textRect, flags, shown);
}

QImage AutoTransparentImage(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    QImage work = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = work.pixel(0, work.height() - 1);
    for (int y = 0; y < work.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(work.scanLine(y));
        for (int x = 0; x < work.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return work;
}

void DrawTransparentGlyph(QPainter& painter, const QImage& glyph, TColor background, const TRect& r,
                          const QPalette& palette)
{
    if (glyph.isNull())
        return;
    QImage work = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = work.pixel(0, 0);
    const QRgb fill = toQColor(background, palette).rgba();
    for (int y = 0; y < work.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(work.scanLine(y));
        for (int x = 0; x < work.width(); ++x)
            if (line[x] == key)
                line[x] = fill;
    }
    painter.drawImage(r.toQRect().topLeft(), work, QRect(0, 0, r.Width(), r.Height()));
}

QSize GetTextSize(const QFontMetrics& metrics, const QString& text)
{
    if (text.isEmpty())
        return {0, 0};
    const QRect b = metrics.boundingRect(QRect(0, 0, 1000, 500), Qt::TextSingleLine, text);
    return {b.right() + 1, b.bottom() + 1};
}

QString FitTextEllipsis(const QFontMetrics& metrics, const QString& text, int maxWidth,
                        bool ellipsis)
{
    if (metrics.horizontalAdvance(text) <= maxWidth)
        return text;
    const QString tail = ellipsis ? QStringLiteral("...") : QString();
    // The width grows with the length of the head, so the longest head that fits is found by
    // halving rather than by dropping one character at a time, which took seconds on a long
    // pasted text.
    qsizetype lo = 1, hi = text.size() - 1, best = -1;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (metrics.horizontalAdvance(text.left(mid) + tail) < maxWidth) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best < 0 ? text : text.left(best) + tail;
}

QSize DrawHtmlCaption(QPainter& painter, const QString& html, const TRect& r, bool paint,
                      const QVector<QImage>& images)
{
    if (html.isEmpty())
        return {0, 0};
    std::optional<QPainterCanvas> canvas;
    if (paint)
        canvas.emplace(painter, QPalette());
    HtmlTextCanvas text(canvas ? &*canvas : nullptr, painter.font(),
                        fromQColor(painter.pen().color()));
    THtmlDrawParams p;
    p.MeasureOnly = !paint;
    p.AnchorColor = clBlue;
    p.HoverBackColor = clNone;
    p.HoverTextColor = clNone;
    p.ShadowColor = clGray;
    p.ShadowDistance = 1;
    CaptionPictures pictures(images, canvas ? &*canvas : nullptr);
    p.Pictures = &pictures;
    // Captions are the application's texts, but they may come from stored settings: no
    // local files either.
    p.AllowLocalPictures = false;
    THtmlDrawResult result;
    DrawHtmlText(text, html, r, p, result);
    return {result.MaxLineWidth, result.TotalHeight};
}

QString MatchCaseText(const QString& text, bool matchCase)
{
    return matchCase ? text : QLocale().toUpper(text);
}

}  // namespace zfw
