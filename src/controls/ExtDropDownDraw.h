#pragma once
// Colour arithmetic and the stepped gradient of the drop-down controls, their popup bars and
// the grid's background gradients. The colour maths is widget-free; the gradient is computed as
// bands first (so its geometry can be checked as data) and then painted on a QPainter.
//
// Rounding is to the nearest integer with ties to even throughout, so that 0.5 goes to 0 and
// 1.5 to 2, as the stored looks were tuned with.

#include "common/Rect.h"
#include "platform/Colors.h"

#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>
#include <QVector>

#include <vector>

class QFontMetrics;
class QPainter;

namespace zfw {

enum TGradientDirection { gdHorizontal, gdVertical };

// Nearest integer, ties to even.
int roundHalfEven(double v);

// One band of a stepped gradient: an RGB colour over a rectangle.
struct GradientStepBand {
    TRect rect;
    TColor color = clBlack;
    bool operator==(const GradientStepBand&) const = default;
};

// The bands of a gradient from `from` to `to` over `r` in `steps` bands (fewer than 1 counts
// as 1), left to right when `horizontal`, else top to bottom. System colours are resolved
// against the palette. Bands overlap their neighbour by a pixel; none reaches outside `r`.
std::vector<GradientStepBand> gradientStepBands(TColor from, TColor to, bool horizontal,
                                                const TRect& r, int steps,
                                                const QPalette& palette = QPalette());

// Paints those bands (pen and fill in the band colour).
void DrawGradientSteps(QPainter& painter, TColor from, TColor to, bool horizontal, const TRect& r,
                       int steps, const QPalette& palette = QPalette());

// percent/100 of A and the rest of B per RGB channel. percent >= 100 gives A and percent <= 0
// gives B exactly as stored (a system colour stays a system colour).
TColor BlendColor(TColor a, TColor b, int percent, const QPalette& palette = QPalette());

// Each channel of the colour scaled by (100 + offset)% with the scale capped at 100% (so a
// positive offset never brightens a lit channel); a dark (zero) channel becomes the offset
// itself when positive. Results stay within 0..255.
TColor OffsetColor(TColor color, int dr, int dg, int db, const QPalette& palette = QPalette());

// A face: an 80-step gradient from colour to colourTo (when colourTo is set), else a fill in
// colour (when set), then a frame of borderWidth in borderColor (when set and the width > 0).
void DrawFace(QPainter& painter, const TRect& r, TColor color, TColor colorTo,
              TGradientDirection direction, int borderWidth, TColor borderColor,
              const QPalette& palette = QPalette());

// An image at left + 4 (vertically centred) and a one-line text with an ellipsis at its end,
// centred without an image, else from left + image width + 8. With `mnemonic` an ampersand
// marks the accelerator (underlined, "&&" for an ampersand).
void DrawImageText(QPainter& painter, const TRect& r, const QString& text,
                   const QImage& image = QImage(), bool mnemonic = false);

// The picture with automatic transparency: every pixel of the colour of its bottom-left pixel
// becomes transparent, so that what lies under it shows through.
QImage AutoTransparentImage(const QImage& picture);

// The glyph with the colour of its top-left pixel replaced by the background colour.
void DrawTransparentGlyph(QPainter& painter, const QImage& glyph, TColor background, const TRect& r,
                          const QPalette& palette = QPalette());

// The size of a one-line text; (0, 0) for an empty one.
QSize GetTextSize(const QFontMetrics& metrics, const QString& text);

// The longest head of the text, followed by "..." when `ellipsis`, that is narrower than
// maxWidth; the whole text when it fits or when not even one character does.
QString FitTextEllipsis(const QFontMetrics& metrics, const QString& text, int maxWidth,
                        bool ellipsis);

// A mini-HTML caption drawn (paint) or only measured in r by the markup engine, in the
// painter's font and pen colour; its width and height, (0, 0) for an empty text. A picture
// "IDX:n" of the caption is image n of `images`; other pictures take no room.
QSize DrawHtmlCaption(QPainter& painter, const QString& html, const TRect& r, bool paint,
                      const QVector<QImage>& images = {});

// The text as it is when matching case, else in the locale's upper case: the form a
// type-ahead compares.
QString MatchCaseText(const QString& text, bool matchCase);

}  // namespace zfw
