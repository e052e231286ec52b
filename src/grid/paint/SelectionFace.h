#pragma once
// The button-like face of the selection styles: one face spans the selected columns, each
// cell painting its segment (the left end, a middle piece, the right end, or a whole face).

#include "controls/Canvas.h"

#include <cstdint>

namespace zfw {

// Which edges of a face a segment draws: both, the left only, the right only, or neither.
enum class FaceSegment { Whole = 0, Left = 1, Right = 2, Middle = 3 };

struct SegmentedFaceColors {
    TColor fill;
    TColor fillTo;
    TColor mirror;    // the lower half's start; clNone: one gradient over the whole face
    TColor mirrorTo;  // the lower half's end
    TColor frame;
    TColor innerTop;
    TColor innerBottom;
    TColor innerCorner;
};

// The segment of column ACol in a selection from column selLeft to selRight (either order).
FaceSegment faceSegmentOf(int ACol, int selLeft, int selRight);

// The colours of a selection style (1 Vista, 2 Win7, 3 Office 2007; the grid's
// TGridSelectionStyle values); every style shares one unfocused set.
SegmentedFaceColors selectionFaceColors(int selectionStyle, bool focused);

// One segment of a face in r: inner lines, frame, corner pixels (outerCorner at the very
// corner, the face's inner corner colour beside it), then the interior, a 16-step vertical
// gradient (upper and lower half apart when a mirror colour is given).
void DrawSegmentedButtonFace(ICanvas& canvas, const SegmentedFaceColors& colors, FaceSegment kind,
                             const TRect& r, TColor outerCorner);

}  // namespace zfw
