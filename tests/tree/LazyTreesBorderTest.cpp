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
#include <QScrollBar>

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

// With the vertical bar shown, the header band reaches over the bar's column and the bar starts
// below it; with the header hidden the bar runs from the top. The columns keep to the rows'
// width either way.
struct BarCase {
    std::string name;
    bool rtl;
    bool frame;
    int border;
    bool header;
};

class TreeHeaderOverBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(TreeHeaderOverBar, BandCoversTheBarsColumnAndTheBarStartsBelowIt)
{
    const BarCase& c = GetParam();
    HeaderFixture f(3, 60, 300);
    if (c.frame)
        f.tree->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    f.tree->SetBorderWidth(c.border);
    if (c.rtl)
        f.tree->setLayoutDirection(Qt::RightToLeft);
    if (!c.header)
        f.header.SetOptions(f.header.Options() - TLTHeaderOptions{hoVisible});
    f.fillRows(40);
    const QScrollBar& bar = *f.tree->verticalScrollBar();
    ASSERT_TRUE(bar.isVisible());
    const QRect barRect(bar.mapTo(f.tree.get(), QPoint(0, 0)), bar.size());
    const QRect contents = f.tree->contentsRect();
    const QRect rows = f.tree->viewport()->geometry();
    EXPECT_EQ(barRect.left(), c.rtl ? contents.left() : contents.right() + 1 - bar.width());
    EXPECT_EQ(barRect.bottom(), contents.bottom());
    if (c.border > 0) {
        // The ring-wide strip between the rows and the bar, from the band (or the top) down,
        // shows the border colour: it used to be left unpainted.
        f.tree->Colors().SetColor(TLTColors::BorderColor, 0x0000FF);
        QApplication::processEvents();
        const QImage img = f.tree->grab().toImage();
        const int strip = c.rtl ? rows.left() - 1 : rows.right() + 1;
        for (const int y : {rows.top(), rows.center().y(), rows.bottom()})
            EXPECT_EQ(img.pixel(strip, y), qRgb(255, 0, 0)) << "y " << y;
    }
    if (!c.header) {
        EXPECT_FALSE(f.band().isVisible());
        EXPECT_EQ(barRect.top(), contents.top());
        return;
    }
    const QRect band = f.band().geometry();
    EXPECT_EQ(band.top(), rows.top() - f.header.Height());
    EXPECT_EQ(barRect.top(), band.bottom() + 1);
    EXPECT_EQ(band.left(), c.rtl ? barRect.left() : rows.left());
    EXPECT_EQ(band.right(), c.rtl ? rows.right() : barRect.right());
    EXPECT_EQ(f.header.HeaderRect(), QRect(rows.left(), band.top(), rows.width(), band.height()));
    // Over the bar the band takes the mouse and shows its background, as past the last column
    // (the columns fill 180 of the rows' width, hanging from the right edge right to left).
    const QPoint overBar(barRect.center().x(), band.center().y());
    EXPECT_EQ(f.tree->childAt(overBar), &f.band());
    const QImage img = f.tree->grab().toImage();
    const int pastLast = c.rtl ? rows.left() + 20 : rows.left() + 200;
    EXPECT_EQ(img.pixel(overBar), img.pixel(pastLast, overBar.y()));
}

const BarCase kBarCases[] = {
    {"LeftToRight", false, false, 0, true},  {"LeftToRightFramedWithBorder", false, true, 3, true},
    {"RightToLeft", true, false, 0, true},   {"RightToLeftFramedWithBorder", true, true, 3, true},
    {"HeaderHidden", false, true, 0, false}, {"HeaderHiddenRightToLeft", true, false, 3, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeHeaderOverBar, ::testing::ValuesIn(kBarCases), CaseName());

TEST(TreeHeaderOverBar, FollowsTheBarAndTheHeaderShowingAndGoing)
{
    HeaderFixture f(3, 60, 300);
    const QScrollBar& bar = *f.tree->verticalScrollBar();
    const auto barTop = [&] { return bar.mapTo(f.tree.get(), QPoint(0, 0)).y(); };
    f.fillRows(40);
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(f.band().geometry().right(), f.tree->width() - 1);
    EXPECT_EQ(barTop(), f.header.Height());
    f.tree->SetRootNodeCount(2);
    QApplication::processEvents();
    ASSERT_FALSE(bar.isVisible());
    EXPECT_EQ(f.band().geometry(), f.header.HeaderRect());
    f.tree->SetRootNodeCount(40);
    QApplication::processEvents();
    EXPECT_EQ(barTop(), f.header.Height());
    f.header.SetHeight(30);
    QApplication::processEvents();
    EXPECT_EQ(barTop(), 30);
    EXPECT_EQ(f.band().geometry().right(), f.tree->width() - 1);
    f.header.SetOptions(f.header.Options() - TLTHeaderOptions{hoVisible});
    QApplication::processEvents();
    EXPECT_EQ(barTop(), 0);
    EXPECT_EQ(bar.height(), f.tree->height());
}

}  // namespace
}  // namespace zfw::test
