// The tree's own ring of bevels and border: where the header band and the rows move to, and
// what the ring shows.

#include "HeaderFixture.h"
#include "support/CaseName.h"
#include "support/PaintRegions.h"

#include "platform/Colors.h"

#include <QApplication>
#include <QImage>
#include <QMargins>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zfw::test {
namespace {

struct RingCase {
    std::string name;
    std::function<void(TBaseLazyTree&)> set;
    QMargins ring;  // physical left, top, right, bottom
};

class TreeBorderRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(TreeBorderRing, HeaderAndRowsSitInsideIt)
{
    HeaderFixture f(2, 60, 300);
    GetParam().set(*f.tree);
    QApplication::processEvents();
    const QMargins& m = GetParam().ring;
    EXPECT_EQ(f.tree->borderRing(), m);
    const QRect inside = f.tree->rect().marginsRemoved(m);
    const QRect band = f.band().geometry();
    const QRect rows = f.tree->viewport()->geometry();
    EXPECT_EQ(band.topLeft(), inside.topLeft());
    EXPECT_EQ(band.width(), rows.width());
    EXPECT_EQ(rows.top(), inside.top() + f.header.Height());
    EXPECT_EQ(rows.left(), inside.left());
    // No scroll bar shows in this fixture, so the rows reach the ring on the right and below.
    EXPECT_EQ(rows.right(), inside.right());
    EXPECT_EQ(rows.bottom(), inside.bottom());
}

const RingCase kRings[] = {
    {"None", [](TBaseLazyTree&) {}, {}},
    {"BorderOnly", [](TBaseLazyTree& t) { t.SetBorderWidth(3); }, {3, 3, 3, 3}},
    // Cuts are set but the kind is bkNone: no bevel.
    {"CutsWithoutKind", [](TBaseLazyTree& t) { t.SetBevelWidth(4); }, {}},
    {"BothCutsAllEdges",
     [](TBaseLazyTree& t) {
         t.SetBevelKind(bkTile);
         t.SetBevelWidth(2);
         t.SetBorderWidth(1);
     },
     {5, 5, 5, 5}},
    {"OneCutLeftAndTop",
     [](TBaseLazyTree& t) {
         t.SetBevelKind(bkSoft);
         t.SetBevelInner(bvNone);
         t.SetBevelEdges({beLeft, beTop});
         t.SetBorderWidth(2);
     },
     {3, 3, 2, 2}},
    {"RightToLeftKeepsPhysicalSides",
     [](TBaseLazyTree& t) {
         t.setLayoutDirection(Qt::RightToLeft);
         t.SetBevelKind(bkFlat);
         t.SetBevelEdges({beRight, beBottom});
         t.SetBevelWidth(3);
     },
     {0, 0, 6, 6}},
    {"NegativeWidthsCountAsNone",
     [](TBaseLazyTree& t) {
         t.SetBevelKind(bkFlat);
         t.SetBevelWidth(-2);
         t.SetBorderWidth(-5);
     },
     {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeBorderRing, ::testing::ValuesIn(kRings), CaseName());

TEST(TreeBorderRing, HiddenHeaderLeavesTheRowsAtTheRing)
{
    HeaderFixture f(2, 60, 300);
    f.tree->SetBorderWidth(4);
    f.header.SetOptions(f.header.Options() - TLTHeaderOptions{hoVisible});
    QApplication::processEvents();
    EXPECT_EQ(f.tree->viewport()->geometry().topLeft(), QPoint(4, 4));
}

TEST(TreeBorderRing, PaintsBevelCutsThenTheBorderColour)
{
    HeaderFixture f(2, 60, 300);
    TBaseLazyTree& t = *f.tree;
    t.SetBevelKind(bkFlat);
    t.SetBevelWidth(2);
    t.SetBevelEdges({beLeft, beTop});
    t.SetBorderWidth(3);
    t.Colors().SetColor(TLTColors::BorderColor, 0x0000FF);  // red
    QApplication::processEvents();
    const QImage img = t.grab().toImage();
    const QPalette pal = t.palette();
    const QRgb shadow = toQColor(clBtnShadow, pal).rgb();
    const QRgb face = toQColor(clBtnFace, pal).rgb();
    const QRgb red = qRgb(255, 0, 0);
    const int y = img.height() / 2;
    // Left: outer cut (shadow), inner cut (face), then the border; top likewise.
    EXPECT_EQ(img.pixel(0, y), shadow);
    EXPECT_EQ(img.pixel(1, y), shadow);
    EXPECT_EQ(img.pixel(2, y), face);
    EXPECT_EQ(img.pixel(3, y), face);
    EXPECT_EQ(img.pixel(4, y), red);
    EXPECT_EQ(img.pixel(6, y), red);
    EXPECT_EQ(img.pixel(150, 1), shadow);
    EXPECT_EQ(img.pixel(150, 5), red);
    // Right and bottom carry no bevel: only the border, then the rows' background.
    const QRgb base = t.palette().color(QPalette::Base).rgb();
    EXPECT_EQ(img.pixel(img.width() - 1, y), red);
    EXPECT_EQ(img.pixel(img.width() - 3, y), red);
    EXPECT_EQ(img.pixel(img.width() - 4, y), base);
    EXPECT_EQ(img.pixel(150, img.height() - 3), red);

    // A new border colour repaints the ring.
    t.Colors().SetColor(TLTColors::BorderColor, 0x00FF00);
    QApplication::processEvents();
    EXPECT_EQ(t.grab().toImage().pixel(5, y), qRgb(0, 255, 0));
}

// The border colour shows in the ring alone: a new one repaints the ring and leaves the rows
// and the header band alone, also when whole colour sets arrive inside an update bracket, whose
// end repaints only the rows.
TEST(TreeBorderRing, ANewBorderColourRepaintsTheRingAlone)
{
    HeaderFixture f(2, 60, 300);
    TBaseLazyTree& t = *f.tree;
    t.SetBorderWidth(3);
    f.fillRows(3);
    const QRect outer = t.contentsRect();
    const QRegion ring = QRegion(outer).subtracted(QRegion(outer.marginsRemoved(t.borderRing())));
    PaintRegions rows, tree, band;
    t.viewport()->installEventFilter(&rows);
    t.installEventFilter(&tree);
    f.band().installEventFilter(&band);

    t.Colors().SetColor(TLTColors::BorderColor, 0x0000FF);
    QApplication::processEvents();
    EXPECT_EQ(tree.painted, ring);
    EXPECT_TRUE(rows.painted.isEmpty());
    EXPECT_TRUE(band.painted.isEmpty());

    tree.painted = {};
    TLTColors green;
    green.SetColor(TLTColors::BorderColor, 0x00FF00);
    t.BeginUpdate();
    t.Colors().Assign(green);
    t.EndUpdate();
    QApplication::processEvents();
    EXPECT_EQ(tree.painted, ring);
    EXPECT_FALSE(rows.painted.isEmpty());

    t.viewport()->removeEventFilter(&rows);
    t.removeEventFilter(&tree);
    f.band().removeEventFilter(&band);
}

}  // namespace
}  // namespace zfw::test
