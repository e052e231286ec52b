// The selection faces of the three button styles: the segment each column paints, the colour
// sets, recorded faces against goldens, and a selection across three columns on a grid.

#include "controls/Canvas.h"
#include "grid/paint/GridDrawCell.h"
#include "grid/paint/SelectionFace.h"

#include "LookGrid.h"
#include "PaintGolden.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zfw {
namespace {

using test::CaseName;
using SS = TGridSelectionStyle;

struct SegmentCase {
    const char* name;
    int col, left, right;
    FaceSegment want;
};
// Each case places column col in a selection whose ends are left and right; the reversed case
// gives the ends in the other order and still expects column 4 to be the Right end, so the segment
// follows the larger column rather than the order of the arguments.
const SegmentCase kSegments[] = {
    {"LeftEnd", 2, 2, 4, FaceSegment::Left},
    {"Middle", 3, 2, 4, FaceSegment::Middle},
    {"RightEnd", 4, 2, 4, FaceSegment::Right},
    {"ReversedSelection", 4, 4, 2, FaceSegment::Right},
    {"SingleColumn", 3, 3, 3, FaceSegment::Whole},
};
class FaceSegments : public ::testing::TestWithParam<SegmentCase> {};
TEST_P(FaceSegments, FollowTheColumnsPlace)
{
    const SegmentCase& c = GetParam();
    EXPECT_EQ(faceSegmentOf(c.col, c.left, c.right), c.want);
}
// CaseName names each instantiation after the case's name field, so a failure reads as
// Columns/FaceSegments.FollowTheColumnsPlace/ReversedSelection.
INSTANTIATE_TEST_SUITE_P(Columns, FaceSegments, ::testing::ValuesIn(kSegments), CaseName());

TEST(SelectionFaceColors, FocusedPerStyleAndOneUnfocusedSet)
{
    EXPECT_EQ(selectionFaceColors(int(SS::ssVista), true).frame, 0xFDDE99u);
    EXPECT_EQ(selectionFaceColors(int(SS::ssWin7), true).innerCorner, 0xE0C5AEu);
    const SegmentedFaceColors office = selectionFaceColors(int(SS::ssOffice2007), true);
    EXPECT_EQ(office.mirror, 0x58D4FCu);
    EXPECT_EQ(office.mirrorTo, 0xB3F1FCu);
    // The focused sets differ per style, but an unfocused request gives one frame colour for all
    // three styles.
    for (SS s : {SS::ssVista, SS::ssWin7, SS::ssOffice2007})
        EXPECT_EQ(selectionFaceColors(int(s), false).frame, 0xD9D9D9u);
}

struct FaceGoldenCase {
    const char* name;
    SS style;
    FaceSegment kind;
};
// Only Win7 is recorded in all four segments; Office2007 is checked only as a Whole face.
const FaceGoldenCase kFaceGoldens[] = {
    {"Win7Whole", SS::ssWin7, FaceSegment::Whole},
    {"Win7Left", SS::ssWin7, FaceSegment::Left},
    {"Win7Middle", SS::ssWin7, FaceSegment::Middle},
    {"Win7Right", SS::ssWin7, FaceSegment::Right},
    {"Office2007Whole", SS::ssOffice2007, FaceSegment::Whole},
};
class FaceGolden : public ::testing::TestWithParam<FaceGoldenCase> {};
TEST_P(FaceGolden, RecordedFaceMatchesGolden)
{
    const FaceGoldenCase& c = GetParam();
    RecordingCanvas canvas;
    // The rectangle and background stay the same for every case, so differences between goldens
    // come only from the style and the segment.
    DrawSegmentedButtonFace(canvas, selectionFaceColors(int(c.style), true), c.kind,
                            {10, 20, 40, 42}, clWindow);
    // The golden's file name is built from the case name, for example face-Win7Left.txt, so
    // renaming a case needs its golden renamed too.
    test::expectPaintGolden(QStringLiteral("face-%1.txt").arg(QLatin1String(c.name)), canvas.ops());
}
INSTANTIATE_TEST_SUITE_P(Faces, FaceGolden, ::testing::ValuesIn(kFaceGoldens), CaseName());

TEST(GridLineGolden, ThreePixelLinesOfANormalCell)
{
    RecordingCanvas canvas;
    CellPaintGrid grid;
    // A width above one makes the recorded line ops show how a thick grid line is laid out within
    // the cell rectangle.
    grid.gridLineWidth = 3;
    grid.gridLineColor = 0x00FF00;
    CellPaintRequest req;
    req.ACol = 2;
    req.ARow = 2;
    req.rect = {100, 40, 160, 62};
    CellVisual visual;
    visual.brush = 0xFFFFFF;
    PaintCellBase(canvas, grid, req, visual);
    test::expectPaintGolden(QStringLiteral("gridline-3px.txt"), canvas.ops());
}

// Without a grid line on a side, the face covers the pixel row (column) the line would take.
TEST(SelectionFaceOnCell, TakesThePlaceOfAMissingGridLine)
{
    // Returns the largest right and bottom reached by ops in the face's outer frame colour: line
    // ops count both endpoints and other ops their rect's Right and Bottom.
    const auto faceExtent = [](bool horzLine, bool vertLine) {
        RecordingCanvas canvas;
        CellPaintGrid grid;
        grid.selectionStyle = int(SS::ssWin7);
        grid.horzLine = horzLine;
        grid.vertLine = vertLine;
        CellPaintRequest req;
        req.ACol = 2;
        req.ARow = 2;
        req.rect = {100, 40, 160, 62};
        req.selected = true;
        PaintCellBase(canvas, grid, req, CellVisual{});
        QPoint extent(0, 0);  // right and bottom reached by the outer frame
        for (const CanvasOp& op : canvas.ops()) {
            if (op.color != 0xCEA27Du)
                continue;
            if (op.kind == CanvasOp::Line)
                extent = {std::max({extent.x(), op.x1, op.x2}),
                          std::max({extent.y(), op.y1, op.y2})};
            else
                extent = {std::max(extent.x(), op.rect.Right),
                          std::max(extent.y(), op.rect.Bottom)};
        }
        return extent;
    };
    const QPoint lined = faceExtent(true, true);
    EXPECT_EQ(faceExtent(false, true), lined + QPoint(0, 1));
    EXPECT_EQ(faceExtent(true, false), lined + QPoint(1, 0));
}

// A selection of columns 2..4 in row 2 on a focused grid: one face, its left end in column
// 2, its right end in column 4, no edges between.
TEST(SelectionFaceOnGrid, SpansTheSelectedColumns)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetOptions(g.Options() | goRangeSelect | goDrawFocusSelected);
    g.SetSelectionStyle(SS::ssWin7);
    g.SetSelection(TGridRect{2, 2, 4, 2});
    const QImage img = lg.render();
    lg.savePng(QStringLiteral("selection-win7"));
    const TRect c2 = g.CellRect(2, 2);
    const TRect c3 = g.CellRect(3, 2);
    const TRect c4 = g.CellRect(4, 2);
    // Six pixels below the row's top is inside the face, away from its top frame.
    const int y = c2.Top + 6;
    EXPECT_EQ(lg.pixel(img, c2.Left, y), 0xCEA27Du) << "left edge of the face";
    // Column 3's left edge lies inside the selection, so a frame colour there would mean each
    // column drew a face of its own.
    EXPECT_NE(lg.pixel(img, c3.Left, y), 0xCEA27Du) << "no edge inside the face";
    EXPECT_EQ(lg.pixel(img, c4.Right - 2, y), 0xCEA27Du) << "right edge of the face";
    // Five pixels into column 3 along the row's top, the frame runs unbroken across the middle
    // column.
    EXPECT_EQ(lg.pixel(img, c3.Left + 5, c3.Top), 0xCEA27Du) << "frame along the top";
}

}  // namespace
}  // namespace zfw
