#pragma once
// The pictures of the grid's soft focus frame, without widgets: a rounded-rectangle mask, its
// blur over the outer bands only, and the merge of a colour picture with a grey mask into a
// premultiplied alpha picture, plus the four arrows that mark where a moved column or row
// lands.
//
// "24-bit" pictures are QImage::Format_RGB888; the alpha picture is
// QImage::Format_ARGB32_Premultiplied.

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QString>

#include <array>

namespace zfw {

enum TArrowDirection { arrUp, arrDown, arrLeft, arrRight };

// The arrow's outline in its 11 x 11 box: arrUp points up, arrDown down, arrLeft (placed left
// of the drop position) right, arrRight left.
QPolygon ArrowPolygon(TArrowDirection dir);

class TGridAlphaMask {
public:
    int Opacity = 255;
    // The alpha picture; null until a merge or an assignment gives it pixels.
    QImage Picture;

    // Takes the other mask's opacity and copies its pixels where both pictures have them: a
    // mask of another size is not read beyond its own rows and columns (a plain row copy of
    // this mask's width would run past the end of a smaller one). Pixels outside the overlap
    // stay as they were.
    void Assign(const TGridAlphaMask& source);
    // From a plain picture: its size and pixels, made 32-bit premultiplied; the opacity stays.
    void Assign(const QImage& source);

    // Bitmap premultiplied by the mask's red channel, taking Bitmap's size. Nothing happens
    // unless both are 24-bit and the mask covers the whole of Bitmap; answers whether it merged.
    // The colour is accepted for callers that pass one; it does not enter the result.
    bool MergeMask(const QImage& mask, const QImage& bitmap, const QColor& color = QColor());
};

// A black Width x Height 24-bit picture with a white rounded rectangle, from (c + 2, c + 2) to
// (Width - c - 2, Height - c - 2), c = PenWidth / 2: its outline PenWidth wide, or filled for a
// PenWidth of 0 or less; blurred with BlurFrameMask when Radius > 0. An empty size gives a
// null picture.
QImage MakeRoundRectMask(int Width, int Height, int PenWidth, int Corner, double Radius);

struct BlurKernel {
    int Size = 0;                     // the half width, 1..9
    std::array<float, 21> Weights{};  // index k + 10 for k in -10..10
    float weight(int k) const
    {
        const int at = k + 10;
        return Weights[std::size_t(at)];
    }
};

// A Gaussian kernel of the radius for data up to 255, its tails trimmed where they add less
// than half a step. A radius of 0 or less (or not a number) gives none: Size 0.
BlurKernel MakeBlurKernel(double radius);

// Blurs the outer 20-pixel bands of a frame picture (rows and columns) and copies row and
// column 15 across the interior, which holds for a frame whose interior rows and columns are
// all alike. Answers false and leaves the picture as it is when it is not 24-bit, and when the
// radius gives no kernel (where the blur used to raise, or divide by zero). For a picture that
// is not 24-bit, `error` (when given) receives kBlurFormatError.
bool BlurFrameMask(QImage& bitmap, double Radius, QString* error = nullptr);

inline constexpr const char* kBlurFormatError = "Blur only works for 24-bit bitmaps";

}  // namespace zfw
