/*
 * Draws the small graphics a grid cell can hold, all through ICanvas calls: shapes, text and block
 * progress bars, a pie, a value bar, push, combo and spin buttons, bitmaps with a keyed
 * transparent colour, and a zigzag error underline. Geometry and text are worked out by pure
 * helpers (starPoints, progressText, comboButtonRect, spinUpRect, spinDownRect,
 * errorUnderlinePoints, transparentBitmap), and the Draw functions call them before issuing canvas
 * calls, so the helpers can be checked without a canvas. A caller's progress format reaches
 * asprintf only after formatKind accepts it. The button drawers paint their own look for kind 3
 * and otherwise hand the state to the canvas's style.
 */
#include "grid/paint/CellDrawHelpers.h"

#include "grid/paint/GridDraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zfw {

namespace {

// The points come by value because the copy gets the first point appended, which closes the
// outline so the polyline draws the last edge too; the fill is drawn first so the outline stays on
// top.
void outlined(ICanvas& canvas, std::vector<QPoint> points, TColor pen, TColor fill)
{
    canvas.polygon(points, fill);
    if (!points.empty())
        points.push_back(points.front());
    canvas.polyline(points, pen);
}

// One conversion of a number, nothing that reads another argument: a format from data that
// asked for a string or a second value would read memory the call never passed.
enum class FormatKind { None, Integer, Real };
// Returns Integer for one d, u or i conversion and Real for one f, e, E, g or G; any other letter,
// no conversion or more than one gives None. "%%" matches the pattern but is skipped. Example:
// "%.1f%%" has one conversion f, and percents = 3 - 2*1 = 1, so Real; "%d %" has one conversion
// but two percents, so None.
FormatKind formatKind(const QString& format)
{
    // Function-local static: built once and then shared by every call.
    static const QRegularExpression conversion(
        QStringLiteral("%[-+ 0#]*\\d{0,3}(?:\\.\\d{0,3})?([a-zA-Z%])"));
    FormatKind kind = FormatKind::None;
    int conversions = 0;
    for (auto it = conversion.globalMatch(format); it.hasNext();) {
        // The group always captures exactly one character, so at(0) has a character to read.
        const QChar c = it.next().captured(1).at(0);
        if (c == u'%')
            continue;
        ++conversions;
        if (c == u'd' || c == u'u' || c == u'i')
            kind = FormatKind::Integer;
        else if (c == u'f' || c == u'e' || c == u'E' || c == u'g' || c == u'G')
            kind = FormatKind::Real;
        else
            return FormatKind::None;
    }
    // A lone "%" that is no conversion is refused as well.
    const qsizetype percents = format.count(u'%') - 2 * format.count(QStringLiteral("%%"));
    if (conversions != 1 || percents != 1)
        return FormatKind::None;
    return kind;
}

}  // namespace

// Ten points at 36-degree steps from 0 degrees: even steps are tips on the w/2 by h/2 ellipse, odd
// steps are inner corners at a third of that. Y is subtracted because screen y grows downward.
// Example: w = h = 30 at (0,0) gives centre (15,15), i=0 gives (30,15), i=1 gives (19,12). The
// half star keeps steps 0 and 5 to 9, six points.
std::vector<QPoint> starPoints(int x, int y, int w, int h, bool half)
{
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    std::vector<QPoint> pts;
    for (int i = 0; i < 10; ++i) {
        const int deg = i * 36;
        // The half star keeps the tip at 0 degrees and the points from 180 degrees on: the
        // star cut along its axis through that tip.
        if (half && deg > 0 && deg < 180)
            continue;
        const double a = deg * std::numbers::pi / 180.0;
        const double rx = (i % 2 == 0) ? w / 2.0 : w / 6.0;
        const double ry = (i % 2 == 0) ? h / 2.0 : h / 6.0;
        pts.emplace_back(cx + int(std::lround(std::cos(a) * rx)),
                         cy - int(std::lround(std::sin(a) * ry)));
    }
    return pts;
}

// Out-of-range shape numbers draw nothing; circle, square and round square first shrink to the
// smaller side so they come out even. Rectangles are inset one pixel on each side.
void DrawCellShape(ICanvas& canvas, int x, int y, TColor pen, TColor fill, int shape, int h, int w)
{
    if (shape < 0 || shape >= kCellShapeCount)
        return;
    if (shape == csCircle || shape == csSquare || shape == csRoundSquare)
        w = h = std::min(w, h);
    switch (TCellShape(shape)) {
    case csRectangle:
    case csSquare:
        canvas.fillRect({x + 1, y + 1, x + w - 1, y + h - 1}, fill);
        canvas.frameRect({x + 1, y + 1, x + w - 1, y + h - 1}, pen);
        break;
    case csCircle:
    case csEllips: canvas.ellipse(Bounds(x, y, w, h), fill, pen); break;
    case csTriangleLeft:
        outlined(canvas, {{x + w, y}, {x + w, y + h}, {x, y + h / 2}}, pen, fill);
        break;
    case csTriangleRight:
        outlined(canvas, {{x, y}, {x, y + h}, {x + w, y + h / 2}}, pen, fill);
        break;
    case csTriangleUp:
        outlined(canvas, {{x, y + h}, {x + w, y + h}, {x + w / 2, y}}, pen, fill);
        break;
    case csTriangleDown:
        outlined(canvas, {{x, y}, {x + w, y}, {x + w / 2, y + h}}, pen, fill);
        break;
    // 2*(w/2) drops the odd pixel so the diamond stays symmetric: w=11 puts its right corner at
    // x+10, twice the top corner's offset of 5.
    case csDiamond:
        outlined(canvas,
                 {{x, y + h / 2},
                  {x + w / 2, y},
                  {x + 2 * (w / 2), y + h / 2},
                  {x + w / 2, y + 2 * (h / 2)}},
                 pen, fill);
        break;
    case csLineVert: canvas.fillRect({x + w / 2, y, x + w / 2 + 1, y + h}, pen); break;
    case csLineHorz: canvas.fillRect({x, y + h / 2, x + w, y + h / 2 + 1}, pen); break;
    case csRoundRect:
    case csRoundSquare: canvas.roundRect(Bounds(x, y, w, h), fill, pen, 10); break;
    case csStar: outlined(canvas, starPoints(x, y, w, h, false), pen, fill); break;
    case csHalfStar: outlined(canvas, starPoints(x, y, w, h, true), pen, fill); break;
    case csArrowUp:
    case csArrowDown:
    case csArrowLeft:
    case csArrowRight: {
        // The seven points describe an up arrow in a W by h box, W being w rounded down to even:
        // tip at the top centre, head down to h/2, shaft from q to 3q. Down mirrors y; left and
        // right swap the axes and scale them so the arrow fills w by h lying sideways. Example
        // w=h=20: the tip (10,0) becomes (0,10) for left and (20,10) for right.
        const int W = w & ~1;
        const int q = W / 4;
        std::vector<QPoint> p = {{0, h / 2}, {W / 2, 0}, {W, h / 2}, {3 * q, h / 2},
                                 {3 * q, h}, {q, h},     {q, h / 2}};
        for (QPoint& pt : p) {
            switch (TCellShape(shape)) {
            case csArrowDown: pt = {pt.x(), h - pt.y()}; break;
            case csArrowLeft:
                pt = {pt.y() * w / std::max(1, h), pt.x() * h / std::max(1, W)};
                break;
            case csArrowRight:
                pt = {w - pt.y() * w / std::max(1, h), pt.x() * h / std::max(1, W)};
                break;
            default: break;
            }
            pt += QPoint(x, y);
        }
        outlined(canvas, p, pen, fill);
        break;
    }
    }
}

// With no format the position itself is the percent: 42.6 gives 43 and "43%". With a format, an
// accepted one is filled by asprintf with the rounded int or the double, and any other is shown as
// it stands; the percent comes from the range, e.g. position 30 in 0..200 gives 15. Only the
// percent is clamped to 0..100, not the text.
ProgressText progressText(const QString& format, double position, int minimum, int maximum)
{
    ProgressText t;
    const FormatKind kind = format.isEmpty() ? FormatKind::None : formatKind(format);
    // asprintf takes a C string, so the format goes through Latin-1.
    const QByteArray f = format.toLatin1();
    if (kind == FormatKind::Integer) {
        t.text = QString::asprintf(f.constData(), int(std::lround(position)));
    } else if (kind == FormatKind::Real) {
        t.text = QString::asprintf(f.constData(), position);
    }
    if (!format.isEmpty()) {
        // The old bar divided by the empty range: an empty range shows 0 % and its text.
        if (kind == FormatKind::None)
            t.text = format;
        t.percent = maximum == minimum ? 0
                                       : int(std::lround((position - minimum) * 100.0
                                                         / double(maximum - minimum)));
    } else {
        t.percent = int(std::lround(position));
        t.text = QString::number(t.percent) + u'%';
    }
    t.percent = std::clamp(t.percent, 0, 100);
    return t;
}

void DrawProgressWithText(ICanvas& canvas, const TRect& cell, const ProgressWithText& p,
                          double position)
{
    // The split is the percent of the inset width: width 200 at 15 % puts it 30 pixels from the
    // left. The border is framed one pixel outside the inset rectangle.
    const ProgressText t = progressText(p.format, position, p.minimum, p.maximum);
    TRect r = cell.inflated(-p.marginX, -p.marginY);
    if (r.isEmpty())
        return;
    const int split = r.Left + int(std::lround(t.percent * r.Width() / 100.0));
    const TRect done{r.Left, r.Top, split, r.Bottom};
    const TRect rest{split, r.Top, r.Right, r.Bottom};
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // Both parts are filled before their text: a text background left on the canvas by
    // earlier text would box the text out of the bar.
    canvas.setTextBackground(clNone);
    // The text is drawn twice over the whole bar, clipped to each part, so it changes colour
    // where the bar ends.
    if (!done.isEmpty()) {
        canvas.fillRect(done, p.completed);
        canvas.pushClip(done);
        canvas.text(r, t.text, flags, p.completedFont);
        canvas.popClip();
    }
    if (!rest.isEmpty()) {
        canvas.fillRect(rest, p.uncompleted);
        canvas.pushClip(rest);
        canvas.text(r, t.text, flags, p.uncompletedFont);
        canvas.popClip();
    }
    if (p.border != clNone)
        canvas.frameRect(r.inflated(1, 1), p.border);
}

// Length is the bar's long side less the one-pixel frame at each end. The frame is drawn first and
// again at the very end, so the percentage text cannot cover it.
void DrawProgressCell(ICanvas& canvas, const TRect& r, int percent, const ProgressLook& look)
{
    if (r.isEmpty())
        return;
    percent = std::clamp(percent, 0, 100);
    canvas.fillRect(r, look.uncompleted);
    if (look.showBorder)
        canvas.frameRect(r, look.border);
    const int length = (look.vertical ? r.Height() : r.Width()) - 2;
    // A piece of the bar from `from` to `to` pixels along it, inside the one-pixel frame and
    // `side` pixels in from the bar's sides.
    const auto piece = [&](int from, int to, int level, int side = 1) {
        if (to <= from)
            return;
        TRect b = look.vertical
                      ? TRect{r.Left + side, r.Bottom - 1 - to, r.Right - side, r.Bottom - 1 - from}
                      : TRect{r.Left + 1 + from, r.Top + side, r.Left + 1 + to, r.Bottom - side};
        if (!look.gradient) {
            canvas.fillRect(b, look.level[level]);
            return;
        }
        // Mirrored across the bar's thickness.
        if (look.vertical) {
            const int mid = b.Left + b.Width() / 2;
            DrawGradientRect(canvas, look.level[level], look.levelTo[level], true,
                             {b.Left, b.Top, mid, b.Bottom}, look.steps);
            DrawGradientRect(canvas, look.levelTo[level], look.level[level], true,
                             {mid, b.Top, b.Right, b.Bottom}, look.steps);
        } else {
            const int mid = b.Top + b.Height() / 2;
            DrawGradientRect(canvas, look.level[level], look.levelTo[level], false,
                             {b.Left, b.Top, b.Right, mid}, look.steps);
            DrawGradientRect(canvas, look.levelTo[level], look.level[level], false,
                             {b.Left, mid, b.Right, b.Bottom}, look.steps);
        }
    };
    const auto len = [&](int perc) { return int(std::lround(length * perc / 100.0)); };
    // Stacked bars paint each level up to its threshold: length 100, thresholds 30 and 70, percent
    // 80 give pieces 0..30, 30..70 and 70..80 in levels 0, 1 and 2. Level 2 is clamped to at least
    // level 1 so pieces never overlap, and at 100 % the last piece runs to the full length so
    // rounding leaves no gap.
    if (percent > 0 && length > 0) {
        if (look.stacked) {
            const int l1 = std::clamp(look.level1Perc, 0, 100);
            const int l2 = std::clamp(look.level2Perc, l1, 100);
            piece(0, len(std::min(percent, l1)), 0);
            if (percent > l1)
                piece(len(l1), len(std::min(percent, l2)), 1);
            if (percent > l2)
                piece(len(l2), percent >= 100 ? length : len(percent), 2);
        } else {
            // One colour for the whole bar; level 3 is taken only at 100. With thresholds 30 and
            // 70, percent 50 picks level 1.
            const int level = percent < look.level1Perc   ? 0
                              : percent < look.level2Perc ? 1
                              : percent > 99              ? 3
                                                          : 2;
            const int total = len(percent);
            if (look.smooth) {
                piece(0, total, level);
            } else {
                // Blocks of 7 with gaps of 2, starting 2 inside and 2 in from the sides; a last
                // stub of 2 or less is left.
                for (int at = 1; at < total; at += 9) {
                    const int end = std::min(at + 7, total);
                    if (end - at > 2 || end == at + 7)
                        piece(at, end, level, 2);
                }
            }
        }
    }
    if (look.showPercentage) {
        // Written over the bar, never boxed out by a text background left from earlier text.
        canvas.setTextBackground(clNone);
        canvas.setFont(look.font);
        const QString s = QString::number(percent) + u'%';
        if (look.vertical) {
            const int w = canvas.textWidth(s);
            const int h = canvas.textHeight();
            // Rotated 90 degrees, the text's height runs across the bar and its width along it, so
            // each is centred against the other side.
            canvas.rotatedText(r.Left + (r.Width() - h) / 2, r.Bottom - (r.Height() - w) / 2, s, 90,
                               look.fontColor);
        } else {
            canvas.text(r, s, Qt::AlignCenter | Qt::TextSingleLine, look.fontColor);
        }
    }
    if (look.showBorder)
        canvas.frameRect(r, look.border);
}

// The outline is drawn with no fill so only the slice is coloured.
void DrawPieProgress(ICanvas& canvas, const TRect& r, TColor fill, int percent)
{
    constexpr TColor grey = 0x808080;
    percent = std::clamp(percent, 0, 100);
    canvas.ellipse(r, clNone, grey);
    // Clockwise from twelve o'clock; the old fill flooded the slice, which leaked out of a
    // circle drawn with gaps. The slice is drawn as a pie instead.
    if (percent > 0)
        canvas.pie(r, 90, -int(std::lround(percent * 3.6)), fill, grey);
    const int cx = r.Left + r.Width() / 2;
    // A grey radius from the centre up to twelve o'clock marks where the slice starts.
    canvas.line(cx, r.Top + r.Height() / 2, cx, r.Top, grey);
}

void DrawValueBar(ICanvas& canvas, const TRect& cell, int value, TColor positive, TColor negative,
                  int maximum, bool showValue)
{
    // The value written over the bar must not blank it out, even where no bar is drawn.
    if (showValue)
        canvas.setTextBackground(clNone);
    // The old bar divided by the maximum: no range, no bar.
    if (maximum <= 0)
        return;
    const TRect r = cell.inflated(-2, -2);
    if (r.isEmpty())
        return;
    // The bar grows right from the centre for positive values and left for negative ones. Example:
    // inset width 100 gives half 50, and value 25 of maximum 100 gives lround(12.5) = 13 pixels.
    value = std::clamp(value, -maximum, maximum);
    const int half = r.Width() / 2;
    const int cx = r.Left + half;
    const int len = int(std::lround(double(half) * value / maximum));
    if (len > 0)
        canvas.fillRect({cx, r.Top, cx + len, r.Bottom}, positive);
    else if (len < 0)
        canvas.fillRect({cx + len, r.Top, cx, r.Bottom}, negative);
}

// State 0 is normal, 1 hot, 2 down and 3 disabled; clamping keeps the index within the four-entry
// colour arrays. Kind 3 draws its own flat box, kind 2 asks the style for a flat button, and any
// other kind for a normal one.
void DrawButtonCell(ICanvas& canvas, const TRect& r, const ButtonColors& colors, int state,
                    int kind)
{
    state = std::clamp(state, 0, 3);
    if (kind == 3) {
        canvas.fillRect(r, colors.fill[state]);
        canvas.frameRect(r, colors.line[state]);
        return;
    }
    ICanvas::StyleState s;
    s.enabled = state != 3;
    s.hover = state == 1;
    s.down = state == 2;
    s.flat = kind == 2;
    canvas.stylePart(ICanvas::StylePart::PushButton, r, s);
}

TRect comboButtonRect(const TRect& cell)
{
    // 17 pixels wide, 2 in from the cell's right edge and 1 in from its top and bottom.
    return {cell.Right - 17 - 2, cell.Top + 1, cell.Right - 2, cell.Bottom - 1};
}

void DrawComboButtonCell(ICanvas& canvas, const TRect& cell, const ButtonColors& colors, int state,
                         int kind)
{
    state = std::clamp(state, 0, 3);
    TRect b = comboButtonRect(cell);
    if (kind == 3) {
        // The flat look starts the button 3 pixels further right, with an extra inner line down
        // its left side and a small filled triangle as the arrow.
        b.Left += 3;
        canvas.fillRect(b, colors.fill[state]);
        canvas.frameRect(b, colors.line[state]);
        canvas.line(b.Left + 1, b.Top + 1, b.Left + 1, b.Bottom - 1, colors.line[state]);
        canvas.polygon({{b.Left + 5, b.Top + 8},
                        {b.Left + 11, b.Top + 8},
                        {b.Left + 8, b.Top + 11}},
                       colors.arrow);
        return;
    }
    // The drawn button knows pressed and normal only: a hot combo button looks normal.
    ICanvas::StyleState s;
    // State 3 is drawn pressed here, while DrawButtonCell draws it disabled.
    s.down = state == 3;
    s.flat = kind == 2;
    canvas.stylePart(ICanvas::StylePart::ComboButton, b, s);
}

namespace {
TRect spinColumn(const TRect& cell)
{
    // 15 pixels wide and 1 in from the right; the top stays at the cell's top because the -1 and
    // +1 cancel.
    return {cell.Right - 15 - 1, cell.Top - 1 + 1, cell.Right - 1, cell.Bottom - 1};
}
}  // namespace

TRect spinUpRect(const TRect& cell)
{
    const TRect c = spinColumn(cell);
    return {c.Left, c.Top, c.Right, c.Top + c.Height() / 2};
}

TRect spinDownRect(const TRect& cell)
{
    const TRect c = spinColumn(cell);
    // The down half starts one pixel below the middle: a column from Top to Top+19 gives up
    // Top..Top+9 and down Top+10..Top+19.
    return {c.Left, c.Top + c.Height() / 2 + 1, c.Right, c.Bottom};
}

void DrawSpinButtonCell(ICanvas& canvas, const TRect& cell, const ButtonColors& colors, int state,
                        int kind)
{
    state = std::clamp(state, 0, 3);
    const TRect up = spinUpRect(cell);
    const TRect down = spinDownRect(cell);
    if (kind == 3) {
        for (const TRect& b : {up, down}) {
            canvas.fillRect(b, colors.fill[state]);
            canvas.frameRect(b, colors.line[state]);
        }
        const int cx = up.Left + up.Width() / 2;
        const int uy = up.Top + up.Height() / 2;
        const int dy = down.Top + down.Height() / 2;
        // Both arrows are centred on their own half, the up one pointing up and the down one
        // pointing down.
        canvas.polygon({{cx - 3, uy + 2}, {cx + 4, uy + 2}, {cx, uy - 2}}, colors.arrow);
        canvas.polygon({{cx - 3, dy - 1}, {cx + 4, dy - 1}, {cx, dy + 3}}, colors.arrow);
        return;
    }
    ICanvas::StyleState s;
    s.enabled = state != 3;
    s.flat = kind == 2;
    canvas.stylePart(ICanvas::StylePart::SpinUp, up, s);
    canvas.stylePart(ICanvas::StylePart::SpinDown, down, s);
}

// The top-left pixel is the key, and every pixel equal to it becomes the background colour, or
// fully transparent for clNone. The TColor is read low byte red, then green, then blue. Converting
// to ARGB32 first makes each scanline an array of QRgb that can be written in place and can hold
// alpha.
QImage transparentBitmap(const QImage& bmp, TColor background)
{
    if (bmp.isNull())
        return bmp;
    QImage out = bmp.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, 0);
    const QRgb with = background == clNone
                          ? qRgba(0, 0, 0, 0)
                          : qRgb(int(background & 0xFF), int((background >> 8) & 0xFF),
                                 int((background >> 16) & 0xFF));
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == key)
                line[x] = with;
    }
    return out;
}

void DrawBitmapTransparent(ICanvas& canvas, const QImage& bmp, TColor background, const TRect& r)
{
    if (bmp.isNull())
        return;
    // The background goes through the canvas's toRGB before transparentBitmap reads its bytes.
    canvas.image(r.Left, r.Top, transparentBitmap(bmp, canvas.toRGB(background)));
}

namespace {

// A funnel over a drop-down arrow in a raised box; magenta is the transparent key.
QImage filterButtonBitmap()
{
    QImage img(16, 16, QImage::Format_RGB32);
    // Magenta fills the image first, so pixel (0,0) outside the box is the key transparentBitmap
    // will clear.
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    p.fillRect(QRect(1, 1, 14, 14), QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(QRect(1, 1, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon(
        {QPoint(4, 4), QPoint(12, 4), QPoint(9, 8), QPoint(9, 11), QPoint(7, 11), QPoint(7, 8)}));
    return img;
}

}  // namespace

QImage GridResourceBitmap(const QString& name)
{
    // The name is matched ignoring case; any other name gives a null image, which
    // DrawBitmapTransparent skips.
    if (name.compare(QLatin1String("ESGFILT"), Qt::CaseInsensitive) == 0) {
        return filterButtonBitmap();
    }
    return {};
}

void DrawResBitmapTransparent(ICanvas& canvas, TColor background, const TRect& r,
                              const QString& name)
{
    DrawBitmapTransparent(canvas, GridResourceBitmap(name), background, r);
}

void DrawDownTriangle(ICanvas& canvas, int x, int y, TColor color)
{
    // A triangle 6 pixels wide and 3 high, its top edge at y and its point below x.
    canvas.polygon({{x - 3, y}, {x + 3, y}, {x, y + 3}}, color);
}

std::vector<QPoint> errorUnderlinePoints(int textLength, int start, int length, int extraY,
                                         const TRect& r, int lineHeight,
                                         const std::function<int(int)>& charX)
{
    std::vector<QPoint> pts;
    // Empty text, a zero or negative length and a negative start all give no points.
    if (textLength <= 0 || length <= 0 || start < 0)
        return pts;
    // Past the text's end the line runs 4 pixels past its last character.
    const int x1 = start < textLength ? r.Left + charX(start) : r.Left + charX(textLength) + 4;
    const int end = start + length;
    const int x2 = end <= textLength ? r.Left + charX(end) : r.Left + charX(textLength) + 4;
    const int y = r.Top + lineHeight + extraY;
    bool down = false;
    // The line alternates between y and y+3 every 3 pixels and always has at least two points,
    // since it runs to at least x1+3. Example: x1=0, x2=14 gives x = 0, 3, 6, 9, 12 at heights y,
    // y+3, y, y+3, y.
    for (int x = x1; x <= std::max(x1 + 3, x2); x += 3) {
        pts.emplace_back(x, y + (down ? 3 : 0));
        down = !down;
    }
    return pts;
}

void DrawErrorRangeUnderline(ICanvas& canvas, const QString& text, int start, int length,
                             int extraY, const TRect& r)
{
    const int h = canvas.textHeight();
    // A character's x is the width of the text before it, as the canvas's current font measures
    // it.
    const auto pts = errorUnderlinePoints(int(text.size()), start, length, extraY, r, h,
                                          [&](int i) { return canvas.textWidth(text.left(i)); });
    canvas.polyline(pts, 0x0000FF, 2);
}

}  // namespace zfw
