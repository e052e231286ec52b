// The segmented face, probed pixel by pixel on a small picture: frame, inner lines, rounded
// corners, the two halves of the interior, and the edges joined segments leave out.

#include "controls/SegmentedFace.h"

#include "platform/Colors.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace zfw {
namespace {

constexpr TColor kTop = 0x00FF00;
constexpr TColor kBottom = 0x008000;
constexpr TColor kFrame = 0x0000FF;
constexpr TColor kEdge = 0x800080;
constexpr TColor kBack = 0x808080;
constexpr TColor kUpper = 0xFFFF00;
constexpr TColor kLower = 0x00FFFF;

QImage face(FaceEdges edges, TColor mirror = kLower)
{
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    DrawSegmentedButtonFace(p, img.rect(),
                            SegmentedFaceColors{kUpper, kUpper, mirror, mirror, kTop, kBottom,
                                                kFrame, kEdge, kBack},
                            edges);
    return img;
}

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

TEST(SegmentedFace, FrameLinesCornersAndTwoHalves)
{
    const QImage img = face(FaceEdges::Both);
    EXPECT_EQ(at(img, 0, 0), toQColor(kBack));
    EXPECT_EQ(at(img, 1, 0), toQColor(kEdge));
    EXPECT_EQ(at(img, 1, 1), toQColor(kEdge));
    EXPECT_EQ(at(img, 29, 19), toQColor(kBack));
    EXPECT_EQ(at(img, 15, 0), toQColor(kFrame));
    EXPECT_EQ(at(img, 15, 19), toQColor(kFrame));
    EXPECT_EQ(at(img, 0, 10), toQColor(kFrame));
    EXPECT_EQ(at(img, 29, 10), toQColor(kFrame));
    EXPECT_EQ(at(img, 15, 1), toQColor(kTop));
    EXPECT_EQ(at(img, 1, 5), toQColor(kTop));
    EXPECT_EQ(at(img, 15, 18), toQColor(kBottom));
    EXPECT_EQ(at(img, 28, 15), toQColor(kBottom));
    EXPECT_EQ(at(img, 15, 5), toQColor(kUpper));
    EXPECT_EQ(at(img, 15, 15), toQColor(kLower));
}

TEST(SegmentedFace, WithoutAMirrorTheInteriorIsOneFill)
{
    const QImage img = face(FaceEdges::Both, clNone);
    EXPECT_EQ(at(img, 15, 5), toQColor(kUpper));
    EXPECT_EQ(at(img, 15, 15), toQColor(kUpper));
}

TEST(SegmentedFace, AJoinedSideHasNoEdgeAndTheInteriorRunsToIt)
{
    const QImage img = face(FaceEdges::LeftOnly);
    EXPECT_EQ(at(img, 0, 0), toQColor(kBack));
    EXPECT_EQ(at(img, 0, 10), toQColor(kFrame));
    // The right side is open: the frame's lines run through, the interior reaches the edge.
    EXPECT_EQ(at(img, 29, 0), toQColor(kFrame));
    EXPECT_EQ(at(img, 29, 19), toQColor(kFrame));
    EXPECT_EQ(at(img, 29, 1), toQColor(kTop));
    EXPECT_EQ(at(img, 29, 5), toQColor(kUpper));
    EXPECT_EQ(at(img, 29, 15), toQColor(kLower));
}

}  // namespace
}  // namespace zfw
