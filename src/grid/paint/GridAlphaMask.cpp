/*
 * Builds alpha masks: arrow outlines, a rounded-rectangle mask drawn white on black in RGB888, and
 * a Gaussian blur of such masks run along the rows and then along the columns. TGridAlphaMask
 * keeps an opacity and a premultiplied ARGB picture. MakeRoundRectMask calls BlurFrameMask, which
 * takes its weights from MakeBlurKernel. MergeMask turns an RGB888 mask and bitmap into the stored
 * picture, with the mask's red channel as the alpha.
 */
#include "grid/paint/GridAlphaMask.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zfw {

QPolygon ArrowPolygon(TArrowDirection dir)
{
    // The points lie between 0 and 10, with the tip on the box's edge; a value outside the four
    // gives an empty polygon.
    switch (dir) {
    case arrUp: return QPolygon({{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}});
    case arrDown: return QPolygon({{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}});
    case arrLeft: return QPolygon({{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}});
    case arrRight: return QPolygon({{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}});
    }
    return {};
}

void TGridAlphaMask::Assign(const TGridAlphaMask& source)
{
    if (&source == this)
        return;
    Opacity = source.Opacity;
    if (source.Picture.isNull())
        return;
    // An empty picture takes a converted copy of the whole source. Otherwise only the overlapping
    // top-left area is overwritten, at 4 bytes a pixel, and the picture keeps its own size and the
    // rest of its pixels.
    if (Picture.isNull()) {
        Picture = source.Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return;
    }
    const QImage from = source.Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = std::min(Picture.width(), from.width());
    const int h = std::min(Picture.height(), from.height());
    for (int y = 0; y < h; ++y)
        std::copy_n(from.constScanLine(y), std::size_t(w) * 4, Picture.scanLine(y));
}

void TGridAlphaMask::Assign(const QImage& source)
{
    Picture = source.isNull() ? QImage()
                              : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool TGridAlphaMask::MergeMask(const QImage& mask, const QImage& bitmap, const QColor&)
{
    if (bitmap.format() != QImage::Format_RGB888 || mask.format() != QImage::Format_RGB888
        || mask.width() < bitmap.width() || mask.height() < bitmap.height())
        return false;
    QImage out(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    // Multiplies a channel by the alpha with rounding: 200 at alpha 128 gives (25600 + 127) / 255
    // = 100.
    const auto scaled = [](int c, int a) { return (c * a + 127) / 255; };
    for (int y = 0; y < bitmap.height(); ++y) {
        const uchar* m = mask.constScanLine(y);
        const uchar* b = bitmap.constScanLine(y);
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const int a = m[3 * x];  // the mask's red channel
            o[x] = qRgba(scaled(b[3 * x], a), scaled(b[3 * x + 1], a), scaled(b[3 * x + 2], a), a);
        }
    }
    Picture = out;
    return true;
}

QImage MakeRoundRectMask(int Width, int Height, int PenWidth, int Corner, double Radius)
{
    if (Width <= 0 || Height <= 0)
        return {};
    QImage img(Width, Height, QImage::Format_RGB888);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        const int c = PenWidth / 2;
        // The rectangle is inset by half the pen width plus 2 pixels: a 100-wide mask with pen 4
        // spans x 4 to 96, so the outline stays inside the image.
        const QRectF r(QPointF(c + 2, c + 2), QPointF(Width - c - 2, Height - c - 2));
        if (PenWidth > 0) {
            QPen pen(Qt::white);
            pen.setWidth(PenWidth);
            p.setPen(pen);
            p.setBrush(Qt::black);
        } else {
            // A solid shape covers its rectangle without the right and bottom edges; a pen
            // of its own would add one more column and row.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
        }
        // Corner is the ellipse's full width and height at each corner.
        p.drawRoundedRect(r, Corner / 2.0, Corner / 2.0);
    }
    if (Radius > 0)
        BlurFrameMask(img, Radius);
    return img;
}

BlurKernel MakeBlurKernel(double radius)
{
    BlurKernel k;
    if (!(radius > 0) || !std::isfinite(radius))
        return k;
    double sum = 0;
    // Twenty-one taps, j from -10 to 10, are weighted exp(-(j/r)^2 / 2) and then scaled to sum to
    // 1.
    for (int j = -10; j <= 10; ++j) {
        const double v = std::exp(-(j / radius) * (j / radius) / 2);
        const int at = j + 10;
        k.Weights[std::size_t(at)] = float(v);
        sum += v;
    }
    for (float& w : k.Weights)
        w = float(w / sum);
    int j = 10;
    double accumulated = 0;
    // Outer tap pairs are dropped while the weight dropped so far stays under half a grey level
    // (1/510), but the kernel never shrinks below ±1. For radius 1 the pairs ±10 to ±3 are
    // dropped, ±3 tipping the total over, so Size is 2 and the five taps left are rescaled to sum
    // to 1.
    while (accumulated < 1.0 / (2 * 255) && j > 1) {
        accumulated += 2 * k.weight(j);
        --j;
    }
    k.Size = j;
    double trimmed = 0;
    for (int i = -j; i <= j; ++i)
        trimmed += k.weight(i);
    for (int i = -j; i <= j; ++i) {
        const int at = i + 10;
        k.Weights[std::size_t(at)] = float(k.weight(i) / trimmed);
    }
    return k;
}

namespace {

// One line of n 3-byte pixels, `stride` bytes from one pixel to the next.
void blurLine(uchar* line, int n, std::ptrdiff_t stride, const BlurKernel& k,
              std::vector<uchar>& work)
{
    work.resize(std::size_t(n) * 3);
    for (int i = 0; i < n; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            double sum = 0;
            for (int d = -k.Size; d <= k.Size; ++d) {
                // Positions before the start or past the end repeat the edge pixel.
                const int at = std::clamp(i - d, 0, n - 1);
                sum += k.weight(d) * line[at * stride + ch];
            }
            // Results go to a buffer first, so every tap reads unblurred input; the sums are
            // truncated, not rounded.
            work[std::size_t(i) * 3 + std::size_t(ch)] = uchar(std::clamp(int(sum), 0, 255));
        }
    }
    for (int i = 0; i < n; ++i)
        std::copy_n(&work[std::size_t(i) * 3], 3, line + i * stride);
}

}  // namespace

bool BlurFrameMask(QImage& bitmap, double Radius, QString* error)
{
    if (bitmap.format() != QImage::Format_RGB888) {
        if (error)
            *error = QString::fromLatin1(kBlurFormatError);
        return false;
    }
    const BlurKernel k = MakeBlurKernel(Radius);
    if (k.Size == 0)
        return false;
    const int w = bitmap.width();
    const int h = bitmap.height();
    std::vector<uchar> work;
    for (int y = 0; y < h; ++y) {
        uchar* row = bitmap.scanLine(y);
        // Rows more than 20 from the top and the bottom are not blurred but copied from row 15.
        // That row is already blurred because the loop runs downward, and the copy holds for masks
        // whose middle rows match row 15. A mask 41 rows high or less is blurred row by row.
        if (y > 20 && y < h - 20)
            std::copy_n(bitmap.constScanLine(15), std::size_t(w) * 3, row);
        else
            blurLine(row, w, 3, k, work);
    }
    const std::ptrdiff_t stride = bitmap.bytesPerLine();
    uchar* first = bitmap.bits();
    for (int x = 0; x < w; ++x) {
        uchar* column = first + std::ptrdiff_t(x) * 3;
        // Columns are handled the same way, with pixels now a whole line apart; column 15 is
        // blurred before any column is copied from it.
        if (x > 20 && x < w - 20) {
            for (int y = 0; y < h; ++y)
                std::copy_n(first + y * stride + 15 * 3, 3, column + y * stride);
        } else {
            blurLine(column, h, stride, k, work);
        }
    }
    return true;
}

}  // namespace zfw
