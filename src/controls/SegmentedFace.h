#pragma once
// The segmented face of a selected or hot item: a one-pixel frame with rounded-off corners,
// inner lines in a lighter upper and a lower colour, and an interior in one gradient or in two
// halves (the lower one "mirrored"). Joined segments leave out the edge they share.

#include "common/ColorValues.h"

#include <QRect>

class QPainter;

namespace zfw {

struct SegmentedFaceColors {
    TColor color = clNone;
    TColor colorTo = clNone;  // none: the interior is filled with `color`
    TColor mirror = clNone;   // none: one gradient from `color` to `colorTo`
    TColor mirrorTo = clNone;
    TColor borderTop = clNone;     // inner lines of the upper half
    TColor borderBottom = clNone;  // inner lines of the lower half
    TColor border = clNone;        // the frame
    TColor edge = clNone;          // the pixels that round the corners off
    TColor back = clNone;          // the corner pixels themselves: the colour behind the face
};

enum class FaceEdges { Both, LeftOnly, RightOnly, Neither };

// `r` in `from` (nothing when none), or in a vertical gradient to `to` when that is set.
void FillFaceGradient(QPainter& p, const QRect& r, TColor from, TColor to);

void DrawSegmentedButtonFace(QPainter& p, const QRect& r, const SegmentedFaceColors& c,
                             FaceEdges edges = FaceEdges::Both);

}  // namespace zfw
