// The header's mouse handling, driven with QTest on the header band: the border zone, width
// and height tracking, clicks that sort or toggle a header check box, the column drag with its
// threshold, drop marks and drops, Escape and focus loss, hover and the column menu.

#include "HeaderFixture.h"
#include "support/CaseName.h"

#include "tree/LazyTreesHeaderPopup.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace zfw::test {
namespace {

// The application's drag threshold for one test, set back afterwards.
struct DragDistance {
    // The initializer runs before the constructor body, so saved holds the application's threshold
    // from before value replaced it. The destructor restores it even when an ASSERT returns early,
    // which keeps a changed threshold from leaking into later tests.
    int saved = QApplication::startDragDistance();
    explicit DragDistance(int value) { QApplication::setStartDragDistance(value); }
    ~DragDistance() { QApplication::setStartDragDistance(saved); }
};

// A mouse move over the band with no button held (QTest would move the cursor instead).
void hover(QWidget& band, QPoint pos)
{
    // Both the button and the held buttons are NoButton, so the header sees a plain hover and not
    // a drag step. sendEvent delivers it at once, so the test can check the effect on the next
    // line.
    QMouseEvent move(QEvent::MouseMove, pos, band.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&band, &move);
}

// Lists each column's Position by column index, so {0, 1, 2} is the starting order. {2, 0, 1}
// means column 0 now sits at position 2.
std::vector<int> positions(HeaderFixture& f)
{
    std::vector<int> out;
    for (int i = 0; i < f.columns.Count(); ++i)
        out.push_back(int(f.col(i).Position()));
    return out;
}

// The border zone

struct ZoneCase {
    const char* name;
    int x;
    bool grabbed;
};

// The cases bracket the zone that the border at x = 100 gets with a tolerance of 8. The points 97
// and 105 fall just outside it, while 98 and 104 are its first and last pixels.
const ZoneCase kZoneCases[] = {
    {"LeftOfZone97", 97, false}, {"ZoneStart98", 98, true},      {"OnBorder100", 100, true},
    {"ZoneEnd104", 104, true},   {"RightOfZone105", 105, false},
};

class HeaderSplitterZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(HeaderSplitterZone, PressGrabsTheBorderOnlyInsideTheZone)
{
    const ZoneCase& c = GetParam();
    HeaderFixture f;
    // The case table was drawn up for a tolerance of 8, so any other value stops the test before
    // it checks the wrong zone.
    ASSERT_EQ(f.header.SplitterHitTolerance(), 8);
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(c.x, 5));
    // A press inside the zone only marks the border as pending and names column 0, the column left
    // of the border; no width changes yet.
    EXPECT_EQ(f.header.States().contains(hsColumnWidthTrackPending), c.grabbed);
    EXPECT_EQ(f.columns.TrackIndex(), c.grabbed ? 0 : NoColumn);
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(c.x, 5));
    // The release clears every state whether or not the press grabbed the border.
    EXPECT_TRUE(f.header.States().empty());
    hover(f.band(), QPoint(c.x, 5));
    // The hover after the release must show the split cursor on exactly the pixels where a press
    // grabs, so the cursor and the press use the same zone.
    EXPECT_EQ(f.band().cursor().shape(), c.grabbed ? Qt::SplitHCursor : Qt::ArrowCursor);
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderSplitterZone, ::testing::ValuesIn(kZoneCases), CaseName());

TEST(TreeHeaderMouse, DraggingABorderSetsTheWidthFromTheColumnsLeftEdge)
{
    HeaderFixture f;
    std::vector<TColumnIndex> before, after;
    f.tree->OnBeforeColumnWidthTracking = [&](TLTHeader&, TColumnIndex c, Qt::KeyboardModifiers) {
        before.push_back(c);
    };
    f.tree->OnAfterColumnWidthTracking = [&](TLTHeader&, TColumnIndex c) { after.push_back(c); };
    // Grabbed 3 pixels right of the border between columns 1 and 2: the width follows the
    // mouse from column 1's left edge, not from where the press was.
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(203, 5));
    // This first move only takes the press away from where it started. The second move sets the
    // width to 240 minus column 1's left edge at 100, which is 140. Following the offset from the
    // press at 203 would give 137 instead.
    QTest::mouseMove(&f.band(), QPoint(210, 5));
    QTest::mouseMove(&f.band(), QPoint(240, 5));
    EXPECT_EQ(f.col(1).Width(), 140);
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(240, 5));
    EXPECT_EQ(f.col(1).Width(), 140);
    // Column 2 now starts where the widened column 1 ends: 100 + 140 = 240.
    EXPECT_EQ(f.col(2).UnscrolledLeft(), 240);
    // Each handler fires exactly once and names column 1, the column left of the grabbed border,
    // even though the press lay right of that border.
    EXPECT_EQ(before, std::vector<TColumnIndex>{1});
    EXPECT_EQ(after, std::vector<TColumnIndex>{1});
}

TEST(TreeHeaderMouse, HeightFollowsTheMouseAndADoubleClickGoesToTheMinimum)
{
    HeaderFixture f;
    f.header.SetOptions(f.header.Options()
                        + TLTHeaderOptions{hoHeightResize, hoHeightDblClickResize});
    f.header.SetMinHeight(12);
    int afterEvents = 0;
    f.tree->OnAfterHeaderHeightTracking = [&](TLTHeader&) { ++afterEvents; };
    // The last pixel row of the band is the bottom edge the height is tracked from.
    const int bottom = f.header.Height() - 1;
    hover(f.band(), QPoint(50, bottom));
    EXPECT_EQ(f.band().cursor().shape(), Qt::SplitVCursor);
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(50, bottom));
    EXPECT_TRUE(f.header.States().contains(hsHeightTrackPending));
    QTest::mouseMove(&f.band(), QPoint(50, bottom + 2));
    // The height takes the mouse's y directly, so a move to y = 30 gives a height of 30.
    QTest::mouseMove(&f.band(), QPoint(50, 30));
    EXPECT_EQ(f.header.Height(), 30);
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(50, 30));
    // The after-tracking handler fires once, on the release, and not on each move.
    EXPECT_EQ(afterEvents, 1);

    // The default height is 25, yet the double click goes to the minimum of 12. The handler cases
    // below show that a default height of 0 makes the double click do nothing.
    f.header.SetDefaultHeight(25);
    QTest::mouseDClick(&f.band(), Qt::LeftButton, {}, QPoint(50, f.header.Height() - 1));
    EXPECT_EQ(f.header.Height(), 12);
}

// Right to left the columns end at the band's right edge and a border is a column's left edge:
// its zone lies mostly left of it, and the width grows as the mouse moves left.
TEST(TreeHeaderMouse, RightToLeftABorderIsTheColumnsLeftEdgeAndWidensLeftwards)
{
    HeaderFixture f;
    f.tree->setLayoutDirection(Qt::RightToLeft);
    // Lets the change of layout direction reach the band before any press is hit-tested.
    QApplication::processEvents();
    // The zone around the border at x = 100 runs from 96 to 102, the mirror of the 98..104 zone
    // left to right. The points 196 and 302 fall in the zones of the borders at 200 and 300.
    const std::pair<int, TColumnIndex> hits[] = {
        {95, NoColumn}, {96, 0}, {100, 0}, {102, 0}, {103, NoColumn}, {196, 1}, {302, 2},
    };
    for (const auto& [x, track] : hits) {
        SCOPED_TRACE(x);
        QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(x, 5));
        EXPECT_EQ(f.columns.TrackIndex(), track);
        QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(x, 5));
    }
    // Column 1 spans 200..300; its left edge dragged to 180 makes it 120 wide.
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(200, 5));
    QTest::mouseMove(&f.band(), QPoint(195, 5));
    QTest::mouseMove(&f.band(), QPoint(180, 5));
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(180, 5));
    // Right to left, the left edge moves while the right edge at 300 stays put, so 300 - 180 =
    // 120. Column 0 is untouched.
    EXPECT_EQ(f.col(1).Width(), 120);
    EXPECT_EQ(f.col(0).Width(), 100);
}

// Right to left the band reaches over the vertical bar at the left edge; the columns' borders
// still lie over the columns' left edges as the rows show them.
TEST(TreeHeaderMouse, RightToLeftOverTheBarBordersStayAboveTheirColumns)
{
    HeaderFixture f;
    f.tree->setLayoutDirection(Qt::RightToLeft);
    // Forty rows are enough to need the vertical bar, which the following assertions require.
    f.fillRows(40);
    ASSERT_TRUE(f.tree->verticalScrollBar()->isVisible());
    // The band starts left of the viewport, so band and viewport coordinates differ by the bar's
    // width.
    ASSERT_LT(f.band().x(), f.tree->viewport()->x());
    PLazyNode row = f.tree->GetFirst();
    for (TColumnIndex column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        // The cell's rectangle is in viewport coordinates. Mapping it through the tree into the
        // band puts the press over the cell's left edge as the rows draw it.
        const QRect cell = f.tree->GetDisplayRect(row, column, false);
        const QPoint edge = f.band().mapFrom(f.tree.get(),
                                             f.tree->viewport()->mapTo(f.tree.get(),
                                                                       cell.topLeft()));
        QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(edge.x(), 5));
        // A press at that edge grabs the column the cell belongs to, so the borders line up with
        // the rows and not with a band that ignores the bar.
        EXPECT_EQ(f.columns.TrackIndex(), column);
        QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(edge.x(), 5));
    }
    // Over the bar no column lies.
    const QPoint overBar = f.band().mapFrom(f.tree.get(), QPoint(2, 0));
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(overBar.x(), 5));
    EXPECT_EQ(f.columns.TrackIndex(), NoColumn);
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(overBar.x(), 5));
}

// The header's height handlers decide: a refusal keeps the height, and a tracking handler may
// move the point the height follows.
struct HeightHandlerCase {
    const char* name;
    bool doubleClick;  // else tracked from the bottom edge down by 10
    bool allow;
    int pointShift;  // added to the tracked point's y by the handler
    int defaultHeight;
    int heightDelta;  // expected change
};

// The height starts at 18 with a minimum of 10. Tracking from the bottom edge to 28 adds 10, and a
// handler shift of 5 adds 15. An allowed double click goes to the minimum of 10, which is -8. A
// default height of 0 leaves the height unchanged.
const HeightHandlerCase kHeightHandlers[] = {
    {"TrackingAllowed", false, true, 0, 25, 10},
    {"TrackingRefused", false, false, 0, 25, 0},
    {"TrackingPointMovedByTheHandler", false, true, 5, 25, 15},
    {"DoubleClickAllowed", true, true, 0, 25, -8},
    {"DoubleClickRefused", true, false, 0, 25, 0},
    {"DoubleClickWithoutDefaultHeight", true, true, 0, 0, 0},
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const HeightHandlerCase& c, std::ostream* os) { *os << c.name; }

class HeaderHeightHandlers : public ::testing::TestWithParam<HeightHandlerCase> {};

TEST_P(HeaderHeightHandlers, DecideTheNewHeight)
{
    const HeightHandlerCase& c = GetParam();
    HeaderFixture f;
    f.header.SetOptions(f.header.Options()
                        + TLTHeaderOptions{hoHeightResize, hoHeightDblClickResize});
    // A default height of 0 is only kept while the minimum allows it.
    f.header.SetMinHeight(0);
    f.header.SetDefaultHeight(c.defaultHeight);
    // The height is set before the minimum of 10, and 18 satisfies both the old and the new
    // minimum.
    f.header.SetHeight(18);
    f.header.SetMinHeight(10);
    // The point is passed by reference, so the shift written here moves the y that the height then
    // follows.
    f.tree->OnHeaderHeightTracking = [&](TLTHeader&, QPoint& p, Qt::KeyboardModifiers,
                                         bool& allowed) {
        p.ry() += c.pointShift;
        allowed = c.allow;
    };
    f.tree->OnHeaderHeightDblClickResize = [&](TLTHeader&, QPoint&, Qt::KeyboardModifiers,
                                               bool& allowed) { allowed = c.allow; };
    const int height = f.header.Height();
    const int bottom = height - 1;
    if (c.doubleClick) {
        QTest::mouseDClick(&f.band(), Qt::LeftButton, {}, QPoint(50, bottom));
    } else {
        QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(50, bottom));
        // The two-pixel step starts the tracking, and the next move to height + 10 sets the
        // height.
        QTest::mouseMove(&f.band(), QPoint(50, bottom + 2));
        QTest::mouseMove(&f.band(), QPoint(50, height + 10));
        QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(50, height + 10));
    }
    EXPECT_EQ(f.header.Height(), height + c.heightDelta);
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderHeightHandlers, ::testing::ValuesIn(kHeightHandlers),
                         CaseName());

struct ClientBorderCase {
    const char* name;
    bool fixedFirstColumn;
    QPoint viewportPoint;
    THeaderStates pressState;
};

// Points are in viewport coordinates, so y = 1 lies just below the band's bottom edge. x = 101
// sits just right of column 0's right edge at 100.
const ClientBorderCase kClientBorderCases[] = {
    {"HeightBorderJustBelowTheBand", false, {50, 1}, {hsHeightTrackPending}},
    {"FixedAreaBorderBesideRows", true, {101, 20}, {hsColumnWidthTrackPending}},
    {"OtherBordersBelowTheBandAreTheTrees", false, {101, 20}, {}},
    {"FixedAreaBorderBelowTheLastRow", true, {101, 150}, {}},
};

class HeaderClientBorder : public ::testing::TestWithParam<ClientBorderCase> {};

TEST_P(HeaderClientBorder, APressInTheClientAreaReachesTheHeaderOnlyOnItsBorders)
{
    const ClientBorderCase& c = GetParam();
    HeaderFixture f;
    f.fillRows(3);
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoHeightResize});
    if (c.fixedFirstColumn)
        f.col(0).SetOptions(f.col(0).Options() + TLTColumnOptions{coFixed});
    QWidget* viewport = f.tree->viewport();
    // Inside the viewport the cursor changes from the arrow exactly where a press would reach the
    // header, so cursor and press agree there too.
    EXPECT_EQ(f.tree->cursorAt(c.viewportPoint) != Qt::ArrowCursor, !c.pressState.empty());
    QTest::mousePress(viewport, Qt::LeftButton, {}, c.viewportPoint);
    EXPECT_EQ(f.header.States(), c.pressState);
    QTest::mouseMove(viewport, c.viewportPoint + QPoint(0, 1));
    QTest::mouseMove(viewport, c.viewportPoint + QPoint(30, 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, c.viewportPoint + QPoint(30, 10));
    EXPECT_TRUE(f.header.States().empty());
    // Column 0's width follows the mouse x from its left edge at 0, so a press at x = 101 moved to
    // 131 gives a width of 131.
    EXPECT_EQ(f.col(0).Width(), c.pressState.contains(hsColumnWidthTrackPending) ? 131 : 100);
    // The viewport starts at the band's bottom, so y = 11 in the viewport lies 19 + 11 = 30 below
    // the band's top. That becomes the new height.
    EXPECT_EQ(f.header.Height(), c.pressState.contains(hsHeightTrackPending) ? 19 + 11 : 19);
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderClientBorder, ::testing::ValuesIn(kClientBorderCases),
                         CaseName());

// Clicks

TEST(TreeHeaderMouse, ClickSortsBySecondClickFlipsAndAPressMovedToAnotherColumnIsNoClick)
{
    HeaderFixture f;
    // Dragging is switched off, so a press that moves on to another column stays a press and is
    // released as a click.
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoHeaderClickAutoSort}
                        - TLTHeaderOptions{hoDrag});
    // The first click sorts in the column's default direction, descending here, and a second click
    // on the same column flips the direction.
    f.col(1).SetDefaultSortDirection(sdDescending);
    std::vector<TLTHeaderHitInfo> clicks;
    f.tree->OnHeaderClick = [&](TLTHeader&, const TLTHeaderHitInfo& hit) { clicks.push_back(hit); };

    QTest::mouseClick(&f.band(), Qt::LeftButton, {}, QPoint(150, 8));
    EXPECT_EQ(f.header.SortColumn(), 1);
    EXPECT_EQ(f.header.SortDirection(), sdDescending);
    QTest::mouseClick(&f.band(), Qt::LeftButton, {}, QPoint(160, 8));
    EXPECT_EQ(f.header.SortColumn(), 1);
    EXPECT_EQ(f.header.SortDirection(), sdAscending);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].Column, 1);
    EXPECT_TRUE(clicks[0].HitPosition.contains(hhiOnColumn));
    EXPECT_EQ(clicks[0].Button, Qt::LeftButton);

    // Pressed over column 0 and released over column 2: the sort column stays 1, and the click is
    // still reported, but on no column.
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(50, 8));
    QTest::mouseMove(&f.band(), QPoint(250, 8));
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(250, 8));
    EXPECT_EQ(f.header.SortColumn(), 1);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[2].Column, NoColumn);
}

// A press that neither grabbed a border nor started a drag pending is released as a click
// wherever it lands in the header; where no column took the press, it is a click on no column.
TEST(TreeHeaderMouse, AReleaseWhereNoColumnTookThePressIsAClickOnNoColumn)
{
    HeaderFixture f;
    f.header.SetOptions(f.header.Options() - TLTHeaderOptions{hoDrag});
    // Column 1 no longer takes clicks, so a press on it counts like a press at x = 350, beyond the
    // three columns that end at 300.
    f.col(1).SetOptions(f.col(1).Options() - TLTColumnOptions{coAllowClick});
    std::vector<TLTHeaderHitInfo> clicks;
    f.tree->OnHeaderClick = [&](TLTHeader&, const TLTHeaderHitInfo& hit) { clicks.push_back(hit); };
    for (const QPoint p : {QPoint(350, 8), QPoint(150, 8)}) {
        clicks.clear();
        QTest::mouseClick(&f.band(), Qt::LeftButton, {}, p);
        ASSERT_EQ(clicks.size(), 1u) << p.x();
        EXPECT_EQ(clicks[0].Column, NoColumn) << p.x();
        EXPECT_EQ(clicks[0].HitPosition, TLTHeaderHitPositions{hhiNoWhere}) << p.x();
    }
    // A release after a border was grabbed belongs to the tracking, not to a click.
    clicks.clear();
    // x = 100 is column 0's right border, so this press grabs the border instead of starting a
    // click.
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_TRUE(clicks.empty());
}

struct CheckClickCase {
    const char* name;
    bool onBox;
    TCheckState checkAfter;
    TColumnIndex sortAfter;
};

const CheckClickCase kCheckClickCases[] = {
    {"OnTheBoxTogglesWithoutSorting", true, csCheckedNormal, NoColumn},
    {"OnTheCaptionSortsWithoutToggling", false, csUncheckedNormal, 1},
};

class HeaderCheckBoxClick : public ::testing::TestWithParam<CheckClickCase> {};

TEST_P(HeaderCheckBoxClick, OnlyTheBoxToggles)
{
    const CheckClickCase& c = GetParam();
    HeaderFixture f;
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoShowImages, hoHeaderClickAutoSort});
    f.col(1).SetCheckBox(true);
    f.render();  // the box's place on screen comes from painting
    ASSERT_TRUE(f.col(1).HasImage());
    const QRect box = f.col(1).ImageRect();
    // The box must lie inside column 1's span of 100..199 for the caption point at x = 180 to miss
    // it.
    ASSERT_TRUE(box.left() >= 100 && box.right() < 200) << box.x();
    TLTHeaderHitPositions hit;
    f.tree->OnHeaderClick = [&](TLTHeader&, const TLTHeaderHitInfo& h) { hit = h.HitPosition; };
    // A click on the box toggles the check without sorting, while a click on the caption sorts by
    // column 1 without toggling.
    const QPoint at = c.onBox ? box.center() : QPoint(180, 8);
    QTest::mouseClick(&f.band(), Qt::LeftButton, {}, at);
    EXPECT_EQ(f.col(1).CheckState(), c.checkAfter);
    EXPECT_EQ(f.header.SortColumn(), c.sortAfter);
    EXPECT_EQ(hit.contains(hhiOnCheckbox), c.onBox);
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderCheckBoxClick, ::testing::ValuesIn(kCheckClickCases),
                         CaseName());

// Column drag

struct ThresholdCase {
    const char* name;
    int dx;
    int dy;
    bool drags;
};

// With a threshold of 5, a drag starts once one axis moves more than 5. UpLeft5 moves about 7
// pixels along the diagonal, yet it stays a pending press.
const ThresholdCase kThresholdCases[] = {
    {"Right5", 5, 0, false}, {"Down5", 0, 5, false}, {"UpLeft5", -5, -5, false},
    {"Right6", 6, 0, true},  {"Down6", 0, 6, true},  {"Left6", -6, 0, true},
};

class HeaderDragThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(HeaderDragThreshold, FiveStaysAPressSixStartsTheDrag)
{
    const ThresholdCase& c = GetParam();
    DragDistance distance(5);
    HeaderFixture f;
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoHeaderClickAutoSort});
    int draggedOut = 0;
    f.tree->OnHeaderDraggedOut = [&](TLTHeader&, TColumnIndex, QPoint) { ++draggedOut; };
    const QPoint start(50, 8);
    const QPoint end = start + QPoint(c.dx, c.dy);
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, start);
    QTest::mouseMove(&f.band(), end);
    EXPECT_EQ(f.header.States().contains(hsDragging), c.drags);
    EXPECT_EQ(f.header.States().contains(hsDragPending), !c.drags);
    // The drag image is only built once the drag really starts.
    EXPECT_EQ(f.header.dragImage().isNull(), !c.drags);
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, end);
    // A pending press released is a click; a drag dropped back on its own column is nothing.
    EXPECT_EQ(f.header.SortColumn(), c.drags ? NoColumn : 0);
    EXPECT_EQ(draggedOut, 0);
    EXPECT_EQ(positions(f), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(f.header.States().empty());
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderDragThreshold, ::testing::ValuesIn(kThresholdCases),
                         CaseName());

// The dragged column's picture shows itself, darkened and a little see-through, and follows
// the mouse; with hoRestrictDrag it keeps to the band's line.
TEST(HeaderDragImage, FollowsTheMouseAndKeepsToTheBandWhenRestricted)
{
    DragDistance distance(5);
    for (bool restricted : {false, true}) {
        SCOPED_TRACE(restricted);
        HeaderFixture f;
        if (restricted)
            f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoRestrictDrag});
        TLTDragImage& image = f.header.DragImage();
        // These checks pin the image's defaults: transparency 140, a darkening bias of -50 and no
        // fade.
        EXPECT_EQ(image.Transparency(), 140);
        EXPECT_EQ(image.PreBlendBias(), -50);
        EXPECT_FALSE(image.Fade());
        const QPoint start(50, 8);
        QTest::mousePress(&f.band(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&f.band(), start + QPoint(10, 0));
        ASSERT_TRUE(image.Visible());
        const QRect before = image.GetDragImageRect();
        QTest::mouseMove(&f.band(), start + QPoint(30, 20));
        const QRect after = image.GetDragImageRect();
        // The image moves by the mouse's own step: 20 to the right, and 20 down unless
        // hoRestrictDrag keeps it on the band's line.
        EXPECT_EQ(after.left() - before.left(), 20);
        EXPECT_EQ(after.top() - before.top(), restricted ? 0 : 20);
        QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, start + QPoint(30, 20));
        EXPECT_FALSE(image.Visible());
    }
}

struct DropCase {
    const char* name;
    int dropX;  // over column 2 (200..300), its middle at 250
    bool before;
    std::vector<int> positions;
    int markX;  // a pixel of the drop mark's bar
};

// Dropping before column 2 gives column 0 position 1 and pushes column 1 to position 0, so the
// positions read {1, 0, 2}. Dropping after column 2 gives {2, 0, 1}. The mark is drawn at pixel
// 202 for the first case and 297 for the second.
const DropCase kDropCases[] = {
    {"BeforeTheLastColumn", 220, true, {1, 0, 2}, 202},
    {"AfterTheLastColumn", 280, false, {2, 0, 1}, 297},
};

class HeaderDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(HeaderDrop, FirstColumnDroppedOnTheLast)
{
    const DropCase& c = GetParam();
    DragDistance distance(5);
    HeaderFixture f;
    std::vector<std::pair<TColumnIndex, int>> dragged;
    f.tree->OnHeaderDragged = [&](TLTHeader&, TColumnIndex column, int oldPosition) {
        dragged.emplace_back(column, oldPosition);
    };
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(50, 8));
    // The move to 120 passes the threshold of 5 and starts the drag before the mouse reaches the
    // drop point.
    QTest::mouseMove(&f.band(), QPoint(120, 8));
    QTest::mouseMove(&f.band(), QPoint(c.dropX, 8));
    EXPECT_EQ(f.columns.FDropTarget, 2);
    EXPECT_EQ(f.columns.FDropBefore, c.before);
    // The mark is drawn in the highlight colour at the side the column will land on, over
    // the moving cell.
    const QImage picture = f.render();
    const QColor highlight = f.tree->palette().color(QPalette::Highlight);
    EXPECT_EQ(picture.pixelColor(c.markX, 9).rgb(), highlight.rgb());
    // The opposite side of column 2 must not show the highlight, so the mark marks one side only.
    EXPECT_NE(picture.pixelColor(c.before ? 297 : 202, 9).rgb(), highlight.rgb());

    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(c.dropX, 8));
    EXPECT_EQ(positions(f), c.positions);
    ASSERT_EQ(dragged.size(), 1u);
    // The handler gets the moved column 0 together with its old position, 0.
    EXPECT_EQ(dragged[0], std::make_pair(TColumnIndex(0), 0));
    EXPECT_EQ(f.columns.FDropTarget, NoColumn);
    EXPECT_TRUE(f.header.dragImage().isNull());
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderDrop, ::testing::ValuesIn(kDropCases), CaseName());

TEST(TreeHeaderMouse, ReleasedOutsideTheTreeIsDraggedOutAndKeepsTheOrder)
{
    DragDistance distance(5);
    HeaderFixture f;
    std::vector<TColumnIndex> out;
    int dragged = 0;
    f.tree->OnHeaderDraggedOut = [&](TLTHeader&, TColumnIndex column, QPoint) {
        out.push_back(column);
    };
    f.tree->OnHeaderDragged = [&](TLTHeader&, TColumnIndex, int) { ++dragged; };
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(150, 8));
    QTest::mouseMove(&f.band(), QPoint(250, 8));
    // The release at y = -300 lies outside the tree. The column is reported as dragged out instead
    // of dropped, and the order does not change.
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(250, -300));
    EXPECT_EQ(out, std::vector<TColumnIndex>{1});
    EXPECT_EQ(dragged, 0);
    EXPECT_EQ(positions(f), (std::vector<int>{0, 1, 2}));
}

TEST(TreeHeaderMouse, EscapeCancelsADragWithoutAnEvent)
{
    DragDistance distance(5);
    HeaderFixture f;
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoHeaderClickAutoSort});
    int events = 0;
    f.tree->OnHeaderDragged = [&](TLTHeader&, TColumnIndex, int) { ++events; };
    f.tree->OnHeaderDraggedOut = [&](TLTHeader&, TColumnIndex, QPoint) { ++events; };
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(50, 8));
    QTest::mouseMove(&f.band(), QPoint(280, 8));
    ASSERT_TRUE(f.header.States().contains(hsDragging));
    // Escape goes to the tree, not to the band, and still ends the header's drag.
    QTest::keyClick(f.tree.get(), Qt::Key_Escape);
    EXPECT_FALSE(f.header.States().contains(hsDragging));
    EXPECT_EQ(f.columns.FDropTarget, NoColumn);
    EXPECT_TRUE(f.header.dragImage().isNull());
    // The release after Escape reports no drag, no drag-out and no click, because no sort column
    // is set.
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(280, 8));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(positions(f), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(f.header.SortColumn(), NoColumn);
}

TEST(TreeHeaderMouse, FocusLossEndsBorderTrackingWithItsEvent)
{
    HeaderFixture f;
    std::vector<TColumnIndex> after;
    f.tree->OnAfterColumnWidthTracking = [&](TLTHeader&, TColumnIndex c) { after.push_back(c); };
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseMove(&f.band(), QPoint(105, 5));
    // Pressed on the border at 100 and moved to 130, column 0 is 130 wide when the focus goes.
    QTest::mouseMove(&f.band(), QPoint(130, 5));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Losing the focus ends the tracking at once and fires the after-tracking handler for column
    // 0, just as a release would.
    QApplication::sendEvent(f.tree.get(), &focusOut);
    EXPECT_TRUE(f.header.States().empty());
    EXPECT_EQ(after, std::vector<TColumnIndex>{0});
    // Further moves no longer resize.
    QTest::mouseMove(&f.band(), QPoint(170, 5));
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(170, 5));
    // The width stays at 130 and the release adds no second event, so nothing is left tracking
    // after the focus loss.
    EXPECT_EQ(f.col(0).Width(), 130);
    EXPECT_EQ(after.size(), 1u);
}

TEST(TreeHeaderMouse, AFailingDropHandlerLeavesTheMouseToTheTree)
{
    DragDistance distance(5);
    HeaderFixture f;
    f.fillRows(3);
    f.tree->OnHeaderDragged = [](TLTHeader&, TColumnIndex, int) {
        // The exception leaves the handler during the drop; the tree records it and does not let
        // it escape the mouse release.
        throw std::runtime_error("owner failed");
    };
    QTest::mousePress(&f.band(), Qt::LeftButton, {}, QPoint(50, 8));
    QTest::mouseMove(&f.band(), QPoint(120, 8));
    QTest::mouseMove(&f.band(), QPoint(280, 8));
    ASSERT_EQ(f.columns.FDropTarget, 2);
    QTest::mouseRelease(&f.band(), Qt::LeftButton, {}, QPoint(280, 8));
    // Even with the handler failing, the header ends up with no states, no drag image and no drop
    // target.
    EXPECT_FALSE(f.tree->lastHandlerError().isEmpty());
    EXPECT_TRUE(f.header.States().empty());
    EXPECT_TRUE(f.header.dragImage().isNull());
    EXPECT_EQ(f.columns.FDropTarget, NoColumn);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(150, 20),
                      f.tree->viewport()->mapToGlobal(QPointF(150, 20)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A later press in the viewport is no longer claimed by the header and goes on to the tree.
    EXPECT_FALSE(f.header.HandleClientMouse(press));
}

TEST(TreeHeaderMouse, AFocusedTreeGoesAfterHeaderUseWithoutTouchingTheGoneHeader)
{
    DragDistance distance(5);
    auto f = std::make_unique<HeaderFixture>();
    f->tree->activateWindow();
    f->tree->setFocus();
    QTest::mousePress(&f->band(), Qt::LeftButton, {}, QPoint(50, 8));
    QTest::mouseMove(&f->band(), QPoint(120, 8));
    ASSERT_TRUE(f->header.States().contains(hsDragging));
    // The fixture is torn down with the tree focused and a column drag still running. The test
    // passes if that teardown completes.
    f.reset();
}

// Hover and menus

TEST(TreeHeaderMouse, HoverStartsTheHeaderTimerWhichForgetsTheHoverOnceTheMouseIsGone)
{
    HeaderFixture f;
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoHotTrack});
    // The timer looks at the real cursor position, so the cursor is moved as well as the hover
    // event being sent.
    QCursor::setPos(f.band().mapToGlobal(QPoint(150, 8)));
    hover(f.band(), QPoint(150, 8));
    EXPECT_EQ(f.columns.FHoverIndex, 1);
    EXPECT_TRUE(f.tree->timerActive(TBaseLazyTree::HeaderTimer));
    // A tick with the cursor still over column 1 keeps the hover and the timer.
    f.header.HeaderHoverTimer();
    EXPECT_EQ(f.columns.FHoverIndex, 1);
    QCursor::setPos(f.band().mapToGlobal(QPoint(150, 300)));
    // With the cursor 300 pixels below the header, the tick forgets the hover and stops the timer.
    f.header.HeaderHoverTimer();
    EXPECT_EQ(f.columns.FHoverIndex, NoColumn);
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::HeaderTimer));
}

TEST(TreeHeaderMouse, RightClickOpensTheColumnMenuThenReportsTheClick)
{
    HeaderFixture f;
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoAutoColumnPopupMenu});
    bool menuShownAtClick = false;
    Qt::MouseButton button = Qt::NoButton;
    f.tree->OnHeaderClick = [&](TLTHeader& h, const TLTHeaderHitInfo& hit) {
        // Reading the menu inside the click handler shows that the menu is already open when the
        // click is reported.
        menuShownAtClick = h.columnPopupMenu() && h.columnPopupMenu()->isVisible();
        button = hit.Button;
    };
    QTest::mouseClick(&f.band(), Qt::RightButton, {}, QPoint(150, 8));
    EXPECT_TRUE(menuShownAtClick);
    EXPECT_EQ(button, Qt::RightButton);
    ASSERT_NE(f.header.columnPopupMenu(), nullptr);
    EXPECT_EQ(f.header.columnPopupMenu()->actions().size(), 3);
    // Closing the menu keeps it from staying open after the test.
    f.header.columnPopupMenu()->close();
}

}  // namespace
}  // namespace zfw::test
