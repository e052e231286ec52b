/*
 * Works out a selection face's segment and colours, then paints one segment of it onto an ICanvas
 * with one-pixel lines and fills. A cell asks faceSegmentOf for its place in the selected span and
 * selectionFaceColors for the style's colours, then hands both to DrawSegmentedButtonFace with its
 * rectangle. Pieces drawn side by side in neighbouring cells join into a single face, because only
 * the end segments draw side edges and rounded corners.
 */
#include "grid/paint/SelectionFace.h"

#include "grid/paint/GridDraw.h"

#include <algorithm>
#include <array>

namespace zfw {

namespace {

// Shared by every unfocused face; it is also entry 0 of the focused table.
constexpr SegmentedFaceColors kUnfocused = {0xF8F8F8, 0xE5E5E5, clNone,   clNone,
                                            0xD9D9D9, 0xFBFAFA, 0xF0F0F0, 0xEFEFEF};

// Indexed by the selection style; entry 0 (the default style) paints no face.
constexpr std::array<SegmentedFaceColors, 4> kFocused = {{
    kUnfocused,
    {0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDDE99, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB},
    {0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xCEA27D, 0xFDF4EB, 0xFDEADB, 0xE0C5AE},
    {0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0x8DD7D3, 0xF4FEFF, 0xCAF8FF, 0xC3D9DF},
}};

void pixel(ICanvas& canvas, int x, int y, TColor color)
{
    canvas.fillRect({x, y, x + 1, y + 1}, color);
}

}  // namespace

FaceSegment faceSegmentOf(int ACol, int selLeft, int selRight)
{
    // Normalising the span makes a selection made right to left work the same: selLeft 5 and
    // selRight 2 make column 2 Left, 3 and 4 Middle, and 5 Right.
    const int left = std::min(selLeft, selRight);
    const int right = std::max(selLeft, selRight);
    // A single selected column gets a complete face.
    if (left == right)
        return FaceSegment::Whole;
    if (ACol == left)
        return FaceSegment::Left;
    if (ACol == right)
        return FaceSegment::Right;
    if (ACol > left && ACol < right)
        return FaceSegment::Middle;
    // Columns outside the span also get Whole.
    return FaceSegment::Whole;
}

SegmentedFaceColors selectionFaceColors(int selectionStyle, bool focused)
{
    // An unfocused grid, style 0 and any value outside 1..3 all fall back to the shared unfocused
    // set.
    if (!focused || selectionStyle <= 0 || selectionStyle >= int(kFocused.size()))
        return kUnfocused;
    return kFocused[std::size_t(selectionStyle)];
}

void DrawSegmentedButtonFace(ICanvas& canvas, const SegmentedFaceColors& c, FaceSegment kind,
                             const TRect& rect, TColor outerCorner)
{
    // The face stops two pixels above the cell's bottom and one pixel short of its right edge. For
    // example, rect {0,10,40,30} gives r {0,10,39,28}. Anything under 2 pixels either way draws
    // nothing.
    TRect r = rect;
    r.Bottom -= 2;
    r.Right -= 1;
    if (r.Width() < 2 || r.Height() < 2)
        return;
    const bool leftEdge = kind == FaceSegment::Whole || kind == FaceSegment::Left;
    const bool rightEdge = kind == FaceSegment::Whole || kind == FaceSegment::Right;
    // The inner side lines change colour at this row, with the top colour above and the bottom
    // colour below; for r.Top 10 and r.Bottom 28 that row is 19.
    const int middle = (r.Top + r.Bottom) / 2;

    canvas.line(r.Left, r.Top + 1, r.Right, r.Top + 1, c.innerTop);
    if (leftEdge)
        canvas.line(r.Left + 1, r.Top + 1, r.Left + 1, middle, c.innerTop);
    if (rightEdge)
        canvas.line(r.Right - 2, r.Top + 1, r.Right - 2, middle, c.innerTop);

    canvas.line(r.Left, r.Bottom - 1, r.Right, r.Bottom - 1, c.innerBottom);
    if (leftEdge)
        canvas.line(r.Left + 1, middle, r.Left + 1, r.Bottom - 1, c.innerBottom);
    if (rightEdge)
        canvas.line(r.Right - 2, middle, r.Right - 2, r.Bottom - 1, c.innerBottom);

    // Drawn ends shorten the horizontal frame lines by two pixels so the corner pixels can round
    // them; Middle segments run the frame from edge to edge so neighbouring segments join.
    const int leftInset = leftEdge ? 2 : 0;
    const int rightInset = rightEdge ? 2 : 0;
    canvas.line(r.Left + leftInset, r.Top, r.Right - rightInset, r.Top, c.frame);
    canvas.line(r.Left + leftInset, r.Bottom, r.Right - rightInset, r.Bottom, c.frame);
    if (leftEdge)
        canvas.line(r.Left, r.Top + 2, r.Left, r.Bottom - 1, c.frame);
    if (rightEdge)
        canvas.line(r.Right - 1, r.Top + 2, r.Right - 1, r.Bottom - 1, c.frame);

    // Each drawn side rounds its two corners: the corner pixel in the colour around the face,
    // the three beside it in the face's own corner colour.
    const auto corner = [&](int x, int y, int dx, int dy) {
        pixel(canvas, x + dx, y, c.innerCorner);
        pixel(canvas, x, y + dy, c.innerCorner);
        pixel(canvas, x + dx, y + dy, c.innerCorner);
        pixel(canvas, x, y, outerCorner);
    };
    // dx and dy point inward from each corner, so the three face-coloured pixels sit inside the
    // frame.
    if (leftEdge) {
        corner(r.Left, r.Top, 1, 1);
        corner(r.Left, r.Bottom, 1, -1);
    }
    if (rightEdge) {
        corner(r.Right - 1, r.Top, -1, 1);
        corner(r.Right - 1, r.Bottom, -1, -1);
    }

    // The interior lies inside the frame and the inner lines; for the example r it spans rows 12
    // to 27.
    const TRect inside{r.Left + leftInset, r.Top + 2, r.Right - rightInset, r.Bottom - 1};
    if (inside.Width() <= 0 || inside.Height() <= 0)
        return;
    // fillTo clNone means a flat fill; mirror clNone means one 16-step gradient over the whole
    // interior.
    if (c.fillTo == clNone) {
        canvas.fillRect(inside, c.fill);
    } else if (c.mirror == clNone) {
        DrawGradientRect(canvas, c.fill, c.fillTo, false, inside, 16);
    } else {
        // Otherwise the interior splits at half its height (Top 12 and Height 15 split at row 19),
        // and each half gets its own gradient pair.
        const int half = inside.Top + inside.Height() / 2;
        DrawGradientRect(canvas, c.fill, c.fillTo, false,
                         {inside.Left, inside.Top, inside.Right, half}, 16);
        DrawGradientRect(canvas, c.mirror, c.mirrorTo, false,
                         {inside.Left, half, inside.Right, inside.Bottom}, 16);
    }
}

}  // namespace zfw
