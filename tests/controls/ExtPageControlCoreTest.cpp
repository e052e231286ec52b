// The page control's window-free half: pages against shown tabs, the page walk, captions,
// margins, the stepped gradient, close box geometry, text placement and the painter's record.

#include "controls/ExtPageControlCore.h"

#include "support/CaseName.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Pages and tabs

struct IndexCase {
    const char* name;
    // One flag per page, true when that page's tab is shown; the vector's size is the page count.
    std::vector<bool> showing;
    std::vector<int> tabOfPage;  // per page, -1 for a hidden tab
};

// Shown tabs are numbered in page order with hidden pages skipped, so {true, false, false, true,
// true} gives page 3 the tab 1 and page 4 the tab 2.
const IndexCase kIndexCases[] = {
    {"AllShown", {true, true, true}, {0, 1, 2}},
    {"SecondOfThreeHidden", {true, false, true}, {0, -1, 1}},
    {"FirstHidden", {false, true, true}, {-1, 0, 1}},
    {"TwoHiddenInARow", {true, false, false, true, true}, {0, -1, -1, 1, 2}},
    {"LastHidden", {true, true, false}, {0, 1, -1}},
    {"NoneShown", {false, false}, {-1, -1}},
};

class TabIndexConversion : public ::testing::TestWithParam<IndexCase> {};

// Walks every page. For each shown page it also checks the way back from tab to page, and that
// tabIndexForPageRect agrees with tabIndexOfPage.
TEST_P(TabIndexConversion, PagesAndTabsConvertBothWays)
{
    const IndexCase& c = GetParam();
    for (int page = 0; page < int(c.showing.size()); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(tabIndexOfPage(c.showing, page), c.tabOfPage[size_t(page)]);
        const int tab = c.tabOfPage[size_t(page)];
        // Only a shown page can be checked from its tab, since -1 names no tab to map back from.
        if (tab >= 0) {
            EXPECT_EQ(pageIndexOfTab(c.showing, tab), page);
            EXPECT_EQ(tabIndexForPageRect(c.showing, page), tab);
        }
    }
    // Out-of-range input at both ends gives -1. The page count itself is one past the last page
    // and counts as out of range.
    EXPECT_EQ(pageIndexOfTab(c.showing, -1), -1);
    EXPECT_EQ(tabIndexOfPage(c.showing, -1), -1);
    EXPECT_EQ(tabIndexOfPage(c.showing, int(c.showing.size())), -1);
}

INSTANTIATE_TEST_SUITE_P(ExtPageControlCore, TabIndexConversion, ::testing::ValuesIn(kIndexCases),
                         CaseName());

struct NextPageCase {
    const char* name;
    // Page visibility, indexed by page.
    std::vector<bool> visible;
    // Starting page; -1 stands for no known start.
    int current;
    bool forward;
    // When false, hidden pages are steps like any other, as AnyPageWhenNotChecking shows by
    // landing on hidden page 1.
    bool checkVisible;
    int expected;
};

// From page 2 going forward, page 3 is hidden, so the walk wraps to 0. With no known start,
// forward gives the first page and backward the last. A start that is the only visible page is
// returned itself. No visible page, or no pages at all, gives -1.
const NextPageCase kNextPageCases[] = {
    {"ForwardSkipsHidden", {true, false, true, true}, 0, true, true, 2},
    {"ForwardWrapsPastHidden", {true, true, true, false}, 2, true, true, 0},
    {"BackwardWrapsPastHidden", {false, true, true, true}, 1, false, true, 3},
    {"BackwardSkipsHidden", {true, false, true}, 2, false, true, 0},
    {"AnyPageWhenNotChecking", {true, false, true}, 0, true, false, 1},
    {"UnknownStartForwardIsFirst", {true, true}, -1, true, true, 0},
    {"UnknownStartBackwardIsLast", {true, true}, -1, false, true, 1},
    {"OnlyVisibleIsTheStart", {false, true, false}, 1, true, true, 1},
    {"NoneVisible", {false, false}, 0, true, true, -1},
    {"NoPages", {}, -1, true, true, -1},
};

class FindNextPage : public ::testing::TestWithParam<NextPageCase> {};

TEST_P(FindNextPage, StepsWithWrapAround)
{
    const NextPageCase& c = GetParam();
    EXPECT_EQ(findNextPage(c.visible, c.current, c.forward, c.checkVisible), c.expected);
}

INSTANTIATE_TEST_SUITE_P(ExtPageControlCore, FindNextPage, ::testing::ValuesIn(kNextPageCases),
                         CaseName());

// Per the expectations, without a close button up to two trailing blanks go (four become two, one
// becomes none) and leading blanks stay. With one, a single blank is added to the unchanged
// caption, so even an empty caption becomes one blank.
TEST(ExtPageControlCore, CaptionKeepsRoomForTheCloseButton)
{
    const QString caption = QStringLiteral("  Nodes    ");
    EXPECT_EQ(tabCaptionFor(caption, false), QStringLiteral("  Nodes  "));
    EXPECT_EQ(tabCaptionFor(caption, true), QStringLiteral("  Nodes     "));
    // Only blanks are dropped: a caption without trailing blanks keeps every character.
    EXPECT_EQ(tabCaptionFor(QStringLiteral("Nodes"), false), QStringLiteral("Nodes"));
    EXPECT_EQ(tabCaptionFor(QStringLiteral("Nodes "), false), QStringLiteral("Nodes"));
    EXPECT_EQ(tabCaptionFor(QStringLiteral("A"), false), QStringLiteral("A"));
    EXPECT_EQ(tabCaptionFor(QString(), false), QString());
    EXPECT_EQ(tabCaptionFor(QString(), true), QStringLiteral(" "));
}

TEST(ExtPageControlCore, ActiveTabTextPadsWithBlanksToTheWiderFont)
{
    // Active font: 9 pixels a character, control font: 6, a blank 4.
    const auto active = [](const QString& s) { return int(s.size()) * 9; };
    // Stands for the control's font: a blank measures 4 and any other character 6.
    const auto normal = [](const QString& s) {
        return int(std::count_if(s.begin(), s.end(), [](QChar ch) { return ch == u' '; })) * 4
               + int(std::count_if(s.begin(), s.end(), [](QChar ch) { return ch != u' '; })) * 6;
    };
    // "Abcd": 36 against 24; 12 pixels make three blanks.
    EXPECT_EQ(activeTabText(QStringLiteral("Abcd"), active, normal), QStringLiteral("Abcd   "));
    // A font no wider adds nothing, and a blank of no width cannot loop for ever.
    EXPECT_EQ(activeTabText(QStringLiteral("Ab"), normal, normal), QStringLiteral("Ab"));
    // A blank here has no width, so blanks can never close the 16-pixel gap between 18 and 2. The
    // expected result holds exactly one blank, so activeTabText stops after one blank in that
    // case.
    const auto noBlankWidth = [](const QString& s) {
        return int(std::count_if(s.begin(), s.end(), [](QChar ch) { return ch != u' '; }));
    };
    EXPECT_EQ(activeTabText(QStringLiteral("Ab"), active, noBlankWidth), QStringLiteral("Ab "));
}

TEST(ExtPageControlCore, MarginChangeIsAnnouncedBeforeItIsStored)
{
    TTabMargin m;
    std::vector<std::vector<int>> calls;
    // Records new value, old value and index, plus the three stored margins as they are at the
    // moment of the call. That shows whether the store has happened yet.
    m.OnMarginChange = [&](TMarginSize n, TMarginSize o, int i) {
        calls.push_back({n, o, i, m.LeftMargin(), m.TopMargin(), m.RightMargin()});
    };
    m.SetLeftMargin(3);
    // Setting the value it already holds must not announce anything; only one entry for the left
    // margin is expected.
    m.SetLeftMargin(3);
    // Negative margins are accepted and announced like any other value.
    m.SetTopMargin(-2);
    m.SetRightMargin(5);
    // Raises no announcement. By the copy's values below, it leaves left, top and right as they
    // were.
    m.SetMargin(7, 9);
    // Each row reads new, old, index (0 left, 1 top, 2 right), then left, top, right as stored. In
    // the first row the left margin is still 0 while 3 is being announced.
    const std::vector<std::vector<int>> expected = {{3, 0, 0, 0, 0, 0},
                                                    {-2, 0, 1, 3, 0, 0},
                                                    {5, 0, 2, 3, -2, 0}};
    EXPECT_EQ(calls, expected);

    TTabMargin copy;
    bool told = false;
    copy.OnMarginChange = [&](TMarginSize, TMarginSize, int) { told = true; };
    // Assign takes all three margins without firing the receiving object's OnMarginChange.
    copy.Assign(m);
    EXPECT_FALSE(told);
    EXPECT_EQ(copy.LeftMargin(), 3);
    EXPECT_EQ(copy.TopMargin(), -2);
    EXPECT_EQ(copy.RightMargin(), 5);
}

TEST(ExtPageControlCore, TabSizeCarriesMarginsAndPictureRoom)
{
    TTabMargin m;
    m.SetLeftMargin(3);
    m.SetTopMargin(4);
    m.SetRightMargin(5);
    // Tabs on top or bottom add the picture width and the left margin; tabs on the side add the
    // picture height and the top margin. The right margin is added in both, so without a picture
    // the room is 5 + 3 = 8 or 5 + 4 = 9.
    EXPECT_EQ(tabImageRoom(tpTop, 16, 12, m), 16 + 5 + 3);
    EXPECT_EQ(tabImageRoom(tpBottom, 0, 0, m), 8);
    EXPECT_EQ(tabImageRoom(tpLeft, 16, 12, m), 12 + 5 + 4);
    EXPECT_EQ(tabImageRoom(tpRight, 0, 0, m), 9);

    // With the last two arguments zero, the size follows from text, picture room and padding.
    // Non-zero values, as in the next case, replace the result outright.
    const TabExtent free = tabExtent(40, 15, 8, 0, 0, 0);
    EXPECT_EQ(free.along, 40 + 8 + 2 * kTabPaddingAlong);
    EXPECT_EQ(free.across, 15 + 2 * kTabPaddingAcross);
    const TabExtent fixed = tabExtent(40, 15, 8, 0, 70, 25);
    EXPECT_EQ(fixed.along, 70);
    EXPECT_EQ(fixed.across, 25);
}

// Gradient

TEST(ExtPageControlCore, GradientOfSixteenStepsOverHundredPixels)
{
    // A 100-pixel span in 16 steps is 6.25 pixels a step. Offsets round as 0, 6, 12 (12.5 rounds
    // to even), 19 and 25, and every stripe is round(6.25) + 1 = 7 pixels wide, so neighbours
    // overlap by one.
    const TRect r{10, 5, 110, 25};
    const auto stripes = gradientStripes(rgbColor(0, 0, 0), rgbColor(160, 32, 255), true, r, 16);
    ASSERT_EQ(stripes.size(), 16u);
    const int offsets[] = {0, 6, 12, 19, 25};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stripes[size_t(i)].rect, (TRect{10 + offsets[i], 5, 10 + offsets[i] + 7, 25}));
    }
    // Neighbours overlap, the last one reaches the end, and its colour is one step short.
    EXPECT_EQ(stripes[15].rect, (TRect{10 + 94, 5, 10 + 101, 25}));
    EXPECT_EQ(stripes[0].color, rgbColor(0, 0, 0));
    // Stripe 15 takes 15/16 of each component: 160 gives 150, 32 gives 30, 255 gives 239.06, so
    // 239.
    EXPECT_EQ(stripes[15].color, rgbColor(150, 30, 239));
    // Halves of a component round to even: 1 * 8 / 16 = 0.5 gives 0, 3 * 8 / 16 = 1.5 gives 2.
    const auto half = gradientStripes(rgbColor(0, 0, 0), rgbColor(8, 0, 0), false, r, 16);
    EXPECT_EQ(half[1].color, rgbColor(0, 0, 0));
    EXPECT_EQ(half[3].color, rgbColor(2, 0, 0));
    // A vertical 20-pixel span in 16 steps gives 1.25 a step: stripe 1 starts 1 lower and is
    // round(1.25) + 1 = 2 high.
    EXPECT_EQ(half[1].rect, (TRect{10, 5 + 1, 110, 5 + 1 + 2}));
}

TEST(ExtPageControlCore, GradientOfNoStepsIsOneStripe)
{
    // Zero or negative steps give one stripe in the start colour. It is one pixel wider than the
    // rectangle along the gradient, just as stripe 15 above ends at 111 for a right edge of 110.
    const auto stripes = gradientStripes(clRed, clBlue, true, {0, 0, 20, 4}, 0);
    ASSERT_EQ(stripes.size(), 1u);
    EXPECT_EQ(stripes[0], (GradientStripe{{0, 0, 21, 4}, clRed}));
    EXPECT_EQ(gradientStripes(clRed, clBlue, true, {0, 0, 20, 4}, -3).size(), 1u);
}

TEST(ExtPageControlCore, GradientResolvesSystemColoursAndSkipsNoColour)
{
    RecordingCanvas canvas;
    // An end colour of clNone leaves the canvas untouched.
    DrawGradient(canvas, clRed, clNone, true, {0, 0, 10, 10}, 4);
    EXPECT_TRUE(canvas.ops().empty());
    DrawGradient(canvas, clBtnFace, clWhite, false, {0, 0, 10, 10}, 4);
    ASSERT_EQ(canvas.ops().size(), 4u);
    // The system colour clBtnFace reaches the canvas as the canvas's own toRGB value, not as the
    // system colour itself.
    EXPECT_EQ(canvas.ops()[0].color, canvas.toRGB(clBtnFace));
}

// Close box

struct CloseCase {
    const char* name;
    // Which side of the control the tabs are on.
    TTabPosition position;
    CloseButtonState state;
    // Whether the tab is drawn lowered, as the active tab is.
    bool lowered;
    // Whether the active tab is drawn from the TabBackGroundActive picture, which brings the
    // overlap into play.
    bool backGroundActive;
    TRect box;
    QLine firstCross;
    TColor fill, frame, cross;
};

// Tab (100, 20)-(180, 41), margins left 3 and top 4, LowerActive 2, TabOverlap 5.
const CloseCase kCloseCases[] = {
    {"TopNormal",
     tpTop,
     CloseButtonState::Normal,
     false,
     false,
     {105, 26, 117, 37},
     QLine(108, 33, 114, 28),
     clWhite,
     clGray,
     clBlack},
    {"TopLowered",
     tpTop,
     CloseButtonState::Normal,
     true,
     false,
     {105, 28, 117, 39},
     QLine(108, 35, 114, 30),
     clWhite,
     clGray,
     clBlack},
    {"TopHot",
     tpTop,
     CloseButtonState::Hot,
     false,
     false,
     {105, 28, 117, 39},
     QLine(108, 35, 114, 30),
     clWhite,
     clBlack,
     clGray},
    {"BottomDown",
     tpBottom,
     CloseButtonState::Down,
     false,
     false,
     {105, 28, 117, 39},
     QLine(108, 35, 114, 30),
     clSilver,
     clBlack,
     clBlack},
    {"RightNormal",
     tpRight,
     CloseButtonState::Normal,
     false,
     false,
     {107, 26, 119, 37},
     QLine(110, 33, 116, 28),
     clWhite,
     clGray,
     clBlack},
    {"RightLowered",
     tpRight,
     CloseButtonState::Normal,
     true,
     false,
     {105, 26, 117, 37},
     QLine(108, 33, 114, 28),
     clWhite,
     clGray,
     clBlack},
    {"RightHot",
     tpRight,
     CloseButtonState::Hot,
     false,
     false,
     {105, 26, 117, 37},
     QLine(108, 33, 114, 28),
     clWhite,
     clBlack,
     clGray},
    {"RightDown",
     tpRight,
     CloseButtonState::Down,
     false,
     false,
     {105, 26, 117, 37},
     QLine(108, 33, 114, 28),
     clSilver,
     clBlack,
     clBlack},
    {"LeftNormal",
     tpLeft,
     CloseButtonState::Normal,
     false,
     false,
     {105, 24, 117, 35},
     QLine(108, 27, 114, 32),
     clWhite,
     clGray,
     clBlack},
    {"LeftLoweredOverlap",
     tpLeft,
     CloseButtonState::Normal,
     true,
     true,
     {107, 29, 119, 40},
     QLine(110, 32, 116, 37),
     clWhite,
     clGray,
     clBlack},
    {"LeftDown",
     tpLeft,
     CloseButtonState::Down,
     false,
     false,
     {107, 24, 119, 35},
     QLine(110, 27, 116, 32),
     clSilver,
     clBlack,
     clBlack},
};

class CloseBox : public ::testing::TestWithParam<CloseCase> {};

// The box is always 12 by 11. Lowering, hot or down moves it 2 down on top and bottom tabs; on the
// right side only an unlowered normal box sits 2 further right. On a left tab the cross's first
// line falls from the top-left instead of rising from the bottom-left. Fill is white, or silver
// when down; the frame is grey when normal, otherwise black; the cross is grey only when hot.
TEST_P(CloseBox, CornersCrossAndColours)
{
    const CloseCase& c = GetParam();
    TTabMargin m;
    m.SetLeftMargin(3);
    m.SetTopMargin(4);
    // The literal 2 and 5 are the LowerActive and TabOverlap values named in the comment above
    // kCloseCases.
    const CloseButtonShape b = closeButtonShape(c.position, c.state, c.lowered, {100, 20, 180, 41},
                                                m, 2, 5, c.backGroundActive);
    EXPECT_EQ(b.box, c.box);
    EXPECT_EQ(b.box.Width(), 12);
    EXPECT_EQ(b.box.Height(), 11);
    EXPECT_EQ(b.cross[0], c.firstCross);
    EXPECT_EQ(b.fill, c.fill);
    EXPECT_EQ(b.frame, c.frame);
    EXPECT_EQ(b.crossColor, c.cross);
}

INSTANTIATE_TEST_SUITE_P(ExtPageControlCore, CloseBox, ::testing::ValuesIn(kCloseCases),
                         CaseName());

TEST(ExtPageControlCore, CloseHitBoxExcludesRightAndBottomEdges)
{
    TTabMargin m;
    m.SetLeftMargin(3);
    m.SetTopMargin(4);
    // Even with its last argument true, the top tab's hit box equals the unlowered normal box
    // drawn for TopNormal.
    const TRect top = closeButtonHitBox(tpTop, {100, 20, 180, 41}, m, 5, true);
    EXPECT_EQ(top, (TRect{105, 26, 117, 37}));
    EXPECT_TRUE(top.contains(105, 26));
    EXPECT_TRUE(top.contains(116, 36));
    // Right and bottom edges are exclusive: x = 117 and y = 37 fall outside, while (116, 36) is
    // inside.
    EXPECT_FALSE(top.contains(117, 30));
    EXPECT_FALSE(top.contains(110, 37));
    // On the left the box sits at the bottom end, moved by the overlap of an active picture.
    EXPECT_EQ(closeButtonHitBox(tpLeft, {2, 50, 23, 130}, m, 5, false), (TRect{7, 113, 19, 124}));
    EXPECT_EQ(closeButtonHitBox(tpLeft, {2, 50, 23, 130}, m, 5, true), (TRect{9, 118, 21, 129}));
}

// Text placement

struct OriginCase {
    const char* name;
    TTabPosition position;
    bool active;
    // Whether the tab shows a close button, which pushes the text along.
    bool showClose;
    // Pixels the active tab is lowered by.
    int lowerActive;
    QPoint expected;
};

// Tab (100, 20)-(180, 41).
const OriginCase kOriginCases[] = {
    {"TopActiveClose", tpTop, true, true, 2, {118, 23}},
    {"TopInactivePlain", tpTop, false, false, 2, {104, 21}},
    {"BottomActive", tpBottom, true, false, 2, {104, 23}},
    {"BottomInactive", tpBottom, false, true, 2, {118, 20}},
    {"LeftActiveNoLowering", tpLeft, true, false, 0, {101, 37}},
    {"LeftActiveClose", tpLeft, true, true, 2, {103, 24}},
    {"RightActivePlain", tpRight, true, false, 2, {177, 24}},
    {"RightInactiveClose", tpRight, false, true, 2, {179, 37}},
};

class TextOrigin : public ::testing::TestWithParam<OriginCase> {};

// On top tabs the text starts 4 pixels in, or 18 with a close button, and 1 pixel down, plus
// lowerActive when active: (100 + 18, 20 + 1 + 2) = (118, 23).
TEST_P(TextOrigin, CloseButtonTakesTheFirstFourteenPixels)
{
    const OriginCase& c = GetParam();
    EXPECT_EQ(tabTextOrigin(c.position, {100, 20, 180, 41}, c.active, c.showClose, c.lowerActive),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(ExtPageControlCore, TextOrigin, ::testing::ValuesIn(kOriginCases),
                         CaseName());

// The painter

// Three pages with tabs on top: (2, 2)-(60, 23), (60, 2)-(120, 23), (120, 2)-(170, 23); a
// 300 by 200 control; page 0 active.
TabPaintState threeTabsOnTop()
{
    // The default for each page is left as TabPageState sets it. Only rect and caption are filled
    // in, with trailing blanks that tabCaptionFor treats as described above.
    TabPaintState s;
    s.width = 300;
    s.height = 200;
    s.parentColor = clBtnFace;
    const TRect rects[] = {{2, 2, 60, 23}, {60, 2, 120, 23}, {120, 2, 170, 23}};
    const char* names[] = {"One  ", "Two  ", "Three  "};
    for (int i = 0; i < 3; ++i) {
        TabPageState p;
        p.rect = rects[i];
        p.caption = QString::fromLatin1(names[i]);
        s.pages.push_back(p);
    }
    s.activePage = 0;
    return s;
}

bool hasFill(const RecordingCanvas& c, const TRect& r, TColor color)
{
    // Needs an exact match of rectangle and colour; a fill that only covers r does not count.
    const auto ops = c.opsOfKind(CanvasOp::Fill);
    return std::any_of(ops.begin(), ops.end(),
                       [&](const CanvasOp& op) { return op.rect == r && op.color == color; });
}

bool hasLine(const RecordingCanvas& c, int x1, int y1, int x2, int y2, TColor color)
{
    // Endpoints are compared in order, so a line drawn from the other end does not match.
    const auto ops = c.opsOfKind(CanvasOp::Line);
    return std::any_of(ops.begin(), ops.end(), [&](const CanvasOp& op) {
        return op.x1 == x1 && op.y1 == y1 && op.x2 == x2 && op.y2 == y2 && op.color == color;
    });
}

TEST(ExtPageControlPaint, NoShownTabLeavesATwoPixelStripAndTheBorder)
{
    TabPaintState s = threeTabsOnTop();
    for (TabPageState& p : s.pages)
        p.tabVisible = false;
    s.tabBackGroundColor = clAqua;
    RecordingCanvas c;
    PaintTabs(c, s);
    // With no tab shown the strip shrinks to two pixels, filled in the tab background colour.
    EXPECT_TRUE(hasFill(c, {0, 0, 300, 2}, clAqua));
    // The sheet border runs along y = 2, and no tab text is written.
    EXPECT_TRUE(hasLine(c, 0, 2, 0, 199, clGray));
    EXPECT_TRUE(hasLine(c, 299, 2, 0, 2, clGray));
    EXPECT_TRUE(c.opsOfKind(CanvasOp::Text).empty());
}

TEST(ExtPageControlPaint, ASingleRowEndsInTheControlColourWithTheSheetEdgeDrawnOn)
{
    TabPaintState s = threeTabsOnTop();
    s.color = clYellow;
    RecordingCanvas top;
    PaintTabs(top, s);
    // The filled part runs from 265 to the control's right edge, and the white sheet edge is drawn
    // on it along the strip's bottom y = 23.
    EXPECT_TRUE(hasFill(top, {265, 0, 300, 23}, clYellow));
    EXPECT_TRUE(hasLine(top, 265, 23, 300, 23, clWhite));
    // At the bottom the edge is the dark shadow one pixel above the strip.
    s.position = tpBottom;
    for (TabPageState& p : s.pages)
        p.rect = {p.rect.Left, 177, p.rect.Right, 198};
    RecordingCanvas bottom;
    PaintTabs(bottom, s);
    EXPECT_TRUE(hasFill(bottom, {265, 177, 300, 200}, clYellow));
    // For bottom tabs the strip starts at the tabs' top, 177, and the edge line lies at 176.
    EXPECT_TRUE(hasLine(bottom, 265, 176, 300, 176, cl3DDkShadow));
    // Rows of tabs fill the strip themselves.
    s.multiLine = true;
    RecordingCanvas rows;
    PaintTabs(rows, s);
    EXPECT_FALSE(hasFill(rows, {265, 177, 300, 200}, clYellow));
    EXPECT_FALSE(hasLine(rows, 265, 176, 300, 176, cl3DDkShadow));
}

TEST(ExtPageControlPaint, FocusFrameOnlyOnTheActiveTabOfAFocusedControl)
{
    TabPaintState s = threeTabsOnTop();
    // showFocus alone is not enough; the frame also needs hasFocus.
    s.showFocus = true;
    RecordingCanvas unfocused;
    PaintTabs(unfocused, s);
    EXPECT_TRUE(unfocused.opsOfKind(CanvasOp::FocusRect).empty());
    s.hasFocus = true;
    RecordingCanvas focused;
    PaintTabs(focused, s);
    const auto frames = focused.opsOfKind(CanvasOp::FocusRect);
    ASSERT_EQ(frames.size(), 1u);
    // The frame is the active tab inset 5 pixels along and 3 across.
    EXPECT_EQ(frames[0].rect, (TRect{2 + 5, 2 + 3, 60 - 5, 23 - 3}));
}

TEST(ExtPageControlCore, SlicedBackgroundStretchesTheMiddleAndHidesTheCornerColour)
{
    // Six columns; the bottom-left pixel's colour is see-through wherever it occurs.
    const QRgb key = qRgb(255, 0, 255);
    const QRgb cols[] = {
        qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), key,
        qRgb(0, 255, 255)};
    QImage picture(6, 2, QImage::Format_ARGB32);
    for (int x = 0; x < 6; ++x) {
        picture.setPixel(x, 0, cols[x]);
        picture.setPixel(x, 1, cols[x]);
    }
    // Setting the bottom-left pixel is what makes magenta the see-through key; the white pixel
    // above it stays opaque.
    picture.setPixel(0, 1, key);
    const QImage out = slicedBackground(picture, 10, false);
    ASSERT_EQ(out.size(), QSize(10, 2));
    // Half of six is three: columns 0-2 as they are, columns 2 and 3 stretched over four,
    // columns 3-5 at the end.
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
    // Column 0's bottom pixel is the key itself and comes out transparent.
    EXPECT_EQ(qAlpha(out.pixel(0, 1)), 0);
    EXPECT_EQ(out.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(3, 0), qRgb(0, 255, 0));
    EXPECT_EQ(out.pixel(4, 0), qRgb(0, 255, 0));
    EXPECT_EQ(out.pixel(5, 0), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(7, 0), qRgb(0, 0, 255));
    // Output column 8 is source column 4, which holds the key colour and turns transparent as
    // well.
    EXPECT_EQ(qAlpha(out.pixel(8, 0)), 0);
    EXPECT_EQ(out.pixel(9, 0), qRgb(0, 255, 255));
}

// A picture one pixel along the tab (a gradient across it, the usual way to draw one) has
// no two middle rows to stretch: its single row or column must still cover the whole tab.
TEST(ExtPageControlCore, SlicedBackgroundOfOnePixelCoversTheWholeLength)
{
    QImage column(1, 3, QImage::Format_ARGB32);
    column.setPixel(0, 0, qRgb(255, 0, 0));
    column.setPixel(0, 1, qRgb(0, 255, 0));
    column.setPixel(0, 2, qRgb(0, 0, 255));
    // false stretches along x, true along y, as the two output sizes show.
    const QImage along = slicedBackground(column, 8, false);
    ASSERT_EQ(along.size(), QSize(8, 3));
    QImage row(3, 1, QImage::Format_ARGB32);
    row.setPixel(0, 0, qRgb(255, 0, 0));
    row.setPixel(1, 0, qRgb(0, 255, 0));
    row.setPixel(2, 0, qRgb(0, 0, 255));
    const QImage down = slicedBackground(row, 8, true);
    ASSERT_EQ(down.size(), QSize(3, 8));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(along.pixel(i, 0), qRgb(255, 0, 0)) << i;
        EXPECT_EQ(along.pixel(i, 1), qRgb(0, 255, 0)) << i;
        EXPECT_EQ(down.pixel(1, i), qRgb(0, 255, 0)) << i;
        EXPECT_EQ(down.pixel(2, i), qRgb(0, 0, 255)) << i;
    }
}

TEST(ExtPageControlPaint, SideTabTextReadsUpOnTheLeftAndDownOnTheRight)
{
    // Ink only at the start of the text: it ends up at the bottom when reading upward.
    const QString text = QStringLiteral("W          ");
    // Returns the mean height of the opaque ink as a fraction of the image height. With no ink it
    // returns 0.5, which fails both bounds as well as the count check.
    const auto inkCentre = [&](bool readUp) {
        const QImage img = rotatedTabText(text, QFont(), Qt::black, readUp);
        long sum = 0;
        long count = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) > 128) {
                    sum += y;
                    ++count;
                }
        EXPECT_GT(count, 0);
        // A turned line of text must be taller than wide.
        EXPECT_GT(img.height(), img.width());
        return count ? double(sum) / double(count) / img.height() : 0.5;
    };
    EXPECT_GT(inkCentre(true), 0.6);
    EXPECT_LT(inkCentre(false), 0.4);
}

TEST(ExtPageControlPaint, TabsArePaintedLastPageFirstWithTheirTexts)
{
    TabPaintState s = threeTabsOnTop();
    // The left margin shifts both text and close box, and only page 0 shows a close button.
    s.pages[0].showClose = true;
    s.margins.SetLeftMargin(3);
    RecordingCanvas c;
    PaintTabs(c, s);
    const auto texts = c.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    // Pages are painted from the last to the first, so the active page 0 is written last.
    EXPECT_EQ(texts[0].text, QStringLiteral("Three  "));
    EXPECT_EQ(texts[2].text, QStringLiteral("One  "));
    // The active tab with a close button: text from R.left + 18 + LeftMargin, lowered by 2.
    EXPECT_EQ(texts[2].rect.Left, 2 + 18 + 3);
    // The top is the tab top, plus 1, plus the active tab's lowering of 2.
    EXPECT_EQ(texts[2].rect.Top, 2 + 1 + 2);
    // An inactive tab without a close button starts 4 pixels in, plus the left margin.
    EXPECT_EQ(texts[1].rect.Left, 60 + 4 + 3);
    // The close box of the active tab, lowered with it.
    EXPECT_TRUE(hasFill(c, {2 + 3 + 2, 2 + 2 + 2, 2 + 3 + 14, 2 + 2 + 13}, clWhite));
}

TEST(ExtPageControlPaint, DisabledTabIsGreyWhateverItsTextColour)
{
    TabPaintState s = threeTabsOnTop();
    s.pages[1].tabEnable = false;
    s.pages[1].textColor = clRed;
    s.pages[2].textColor = clRed;
    RecordingCanvas c;
    PaintTabs(c, s);
    const auto texts = c.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    // texts[0] is page 2, which keeps its red; texts[1] is the disabled page 1.
    EXPECT_EQ(texts[0].color, clRed);
    EXPECT_EQ(texts[1].color, clGray);
}

// Writes down the font each text is written in, which the recorder does not keep.
class FontRecordingCanvas final : public ICanvas {
public:
    std::vector<int> textPointSizes;
    QFont current;
    void fillRect(const TRect&, TColor) override {}
    void frameRect(const TRect&, TColor) override {}
    void line(int, int, int, int, TColor, int) override {}
    void text(const TRect&, const QString&, int, TColor) override
    {
        textPointSizes.push_back(current.pointSize());
    }
    // Keeps the latest font, so after painting it shows which font was left set.
    void setFont(const QFont& font) override { current = font; }
    void pushClip(const TRect&) override {}
    void popClip() override {}
    // Colours pass through unchanged, so system colours are not resolved here.
    TColor toRGB(TColor c) const override { return c; }
};

TEST(ExtPageControlPaint, ActiveFontOnTheActiveTopTabAndOnEveryBottomTab)
{
    TabPaintState s = threeTabsOnTop();
    s.font.setPointSize(9);
    s.activeFont.setPointSize(13);
    FontRecordingCanvas top;
    PaintTabs(top, s);
    // Last page first; page 0 is active.
    EXPECT_EQ(top.textPointSizes, (std::vector<int>{9, 9, 13}));
    // Painting leaves the control's own font set on the canvas.
    EXPECT_EQ(top.current.pointSize(), 9);
    s.position = tpBottom;
    for (TabPageState& p : s.pages)
        p.rect = {p.rect.Left, 177, p.rect.Right, 198};
    FontRecordingCanvas bottom;
    PaintTabs(bottom, s);
    // Tabs on the bottom are all written in the active font, active or not.
    EXPECT_EQ(bottom.textPointSizes, (std::vector<int>{13, 13, 13}));
    EXPECT_EQ(bottom.current.pointSize(), 9);
}

TEST(ExtPageControlPaint, HoverBorderSkipsTheActiveTab)
{
    TabPaintState s = threeTabsOnTop();
    s.tabHoverBorder = clRed;
    s.tabHoverColor = clYellow;
    const auto redLines = [](const TabPaintState& state) {
        RecordingCanvas c;
        PaintTabs(c, state);
        const auto lines = c.opsOfKind(CanvasOp::Line);
        return std::count_if(lines.begin(), lines.end(),
                             [](const CanvasOp& op) { return op.color == clRed; });
    };
    s.hoverTab = 0;
    // Hovering the active tab draws no hover border.
    EXPECT_EQ(redLines(s), 0);
    s.hoverTab = 1;
    // The hovered inactive tab gets three red border lines.
    EXPECT_EQ(redLines(s), 3);
    // The hover tab is filled in the hover colour.
    RecordingCanvas c;
    PaintTabs(c, s);
    // The hover fill starts one pixel above the tab's own top of 2.
    EXPECT_TRUE(hasFill(c, {60, 1, 120, 23}, clYellow));
    // A far edge within 5 pixels of the control's edge is pulled in by one pixel.
    s.hoverTab = 2;
    RecordingCanvas wide;
    PaintTabs(wide, s);
    EXPECT_TRUE(hasLine(wide, 169, 2, 169, 23, clRed));
    s.width = 172;
    RecordingCanvas narrow;
    PaintTabs(narrow, s);
    EXPECT_TRUE(hasLine(narrow, 168, 2, 168, 23, clRed));
}

// Inactive classic tabs reach one pixel into the sheet's edge, so they flow into it, unless a
// split line separates tabs and sheet or the tab ends short of the strip.
TEST(ExtPageControlPaint, InactiveClassicTabsJoinTheSheetUnlessSplit)
{
    // Collects the tab frames in painting order. The active tab contributes none, so three pages
    // give two.
    const auto frames = [](const TabPaintState& s) {
        RecordingCanvas c;
        PaintTabs(c, s);
        std::vector<TRect> out;
        for (const CanvasOp& op : c.opsOfKind(CanvasOp::Frame))
            out.push_back(op.rect);
        return out;
    };
    TabPaintState s = threeTabsOnTop();
    // Last page first, each one pixel longer at its trailing end.
    EXPECT_EQ(frames(s), (std::vector<TRect>{{120, 2, 171, 24}, {60, 2, 121, 24}}));
    s.tabSplitLine = true;
    // A split line keeps the frames at the tab's own bottom.
    EXPECT_EQ(frames(s), (std::vector<TRect>{{120, 2, 171, 23}, {60, 2, 121, 23}}));
    s.tabSplitLine = false;
    s.pages[2].rect.Bottom = 20;
    // A tab cut short to 20 keeps that bottom, while the other still reaches 24.
    EXPECT_EQ(frames(s), (std::vector<TRect>{{120, 2, 171, 20}, {60, 2, 121, 24}}));
}

TEST(ExtPageControlPaint, ActiveGradientHasSixteenStripesAcrossTheTab)
{
    TabPaintState s = threeTabsOnTop();
    s.activeColor = clWhite;
    s.activeColorTo = clBlue;
    s.pages[0].tabGradientDirection = gdHorizontal;
    RecordingCanvas c;
    PaintTabs(c, s);
    const auto fills = c.opsOfKind(CanvasOp::Fill);
    // Counts only the gradient stripes: 5 wide and spanning y 1 to 22 of the raised active tab.
    const auto blueish = std::count_if(fills.begin(), fills.end(), [](const CanvasOp& op) {
        return op.rect.Top == 1 && op.rect.Bottom == 22 && op.rect.Width() == 5;
    });
    // 58 pixels in 16 steps: stripes of round(3.625) + 1 = 5 pixels, above the sheet's line.
    EXPECT_EQ(blueish, 16);
}

TEST(ExtPageControlPaint, DotNetSeparatorsSkipTheTabBeforeTheActiveOne)
{
    TabPaintState s = threeTabsOnTop();
    s.style = tsDotNet;
    s.activeColor = clMaroon;
    s.activePage = 2;
    RecordingCanvas c;
    PaintTabs(c, s);
    // Tab 0 gets its two lines at 2 and 3 pixels from its right edge; tab 1 precedes the
    // active tab and gets none.
    EXPECT_TRUE(hasLine(c, 58, 4, 58, 21, clMaroon));
    EXPECT_TRUE(hasLine(c, 57, 4, 57, 21, clMaroon));
    // Tab 1 ends where the active tab 2 begins, so it has no separator.
    EXPECT_FALSE(hasLine(c, 118, 4, 118, 21, clMaroon));
}

TEST(ExtPageControlPaint, ActiveBackgroundPictureIsDrawnLastOverItsNeighbours)
{
    TabPaintState s = threeTabsOnTop();
    s.tabBackGround = QImage(10, 24, QImage::Format_ARGB32);
    s.tabBackGround.fill(Qt::darkGreen);
    s.tabBackGroundActive = QImage(10, 24, QImage::Format_ARGB32);
    s.tabBackGroundActive.fill(Qt::white);
    s.activeFontColor = clRed;
    s.pages[0].textColor = clGreen;
    RecordingCanvas c;
    PaintTabs(c, s);
    const auto images = c.opsOfKind(CanvasOp::Image);
    ASSERT_EQ(images.size(), 3u);
    // The others from (left - 1, top - 2), as long as the tab and two pixels more.
    EXPECT_EQ(images[0].rect, (TRect{119, 0, 119 + 52, 24}));
    EXPECT_EQ(images[1].rect, (TRect{59, 0, 59 + 62, 24}));
    // The active one after them, lowered: from (left - 2, top - 1).
    EXPECT_EQ(images[2].rect, (TRect{0, 1, 60, 25}));
    const auto texts = c.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].text, QStringLiteral("One  "));
    // Two pixels higher than a tab drawn in place, in the page's own text colour.
    EXPECT_EQ(texts[2].rect.Top, 2 + 1 + 2 - 2);
    // activeFontColor is set to red, yet this text keeps the page's green.
    EXPECT_EQ(texts[2].color, clGreen);
    // The active tab's text is the very last operation, so nothing paints over it.
    EXPECT_TRUE(c.ops().back() == texts[2]);
}

TEST(ExtPageControlPaint, PictureComesBeforeTheText)
{
    TabPaintState s = threeTabsOnTop();
    TTabImageList list;
    list.Pictures.push_back(QImage(16, 16, QImage::Format_ARGB32));
    list.Pictures.back().fill(Qt::red);
    s.images = &list;
    s.pages[1].imageIndex = 0;
    // Page 0 keeps its default image index and gets no picture.
    s.pages[2].imageIndex = 1;  // past the list: no picture
    RecordingCanvas c;
    PaintTabs(c, s);
    const auto images = c.opsOfKind(CanvasOp::Image);
    ASSERT_EQ(images.size(), 1u);
    // Pictures sit 2 pixels in and 1 down: (60 + 2, 2 + 1), at the picture's size of 16.
    EXPECT_EQ(images[0].rect, (TRect{62, 3, 78, 19}));
    const auto texts = c.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    // The text moves by the picture's width: 60 + 4 + 16.
    EXPECT_EQ(texts[1].rect.Left, 64 + 16);
    // Page 2's index points past the list, so its text starts at the plain 120 + 4.
    EXPECT_EQ(texts[0].rect.Left, 124);
}

TEST(ExtPageControlPaint, CloseGlyphReplacesBoxAndCross)
{
    TabPaintState s = threeTabsOnTop();
    s.pages[0].showClose = true;
    s.closeGlyph = QImage(20, 20, QImage::Format_ARGB32);
    s.closeGlyph.fill(Qt::blue);
    RecordingCanvas c;
    PaintTabs(c, s);
    const auto images = c.opsOfKind(CanvasOp::Image);
    ASSERT_EQ(images.size(), 1u);
    // The 20 by 20 glyph is squeezed into the 12 by 11 close box, which without a left margin
    // starts at 2 + 2 and 2 + 2 + 2.
    EXPECT_EQ(images[0].rect, (TRect{4, 6, 16, 17}));
    EXPECT_FALSE(hasFill(c, {4, 6, 16, 17}, clWhite));
}

// A 4 by 2 bitmap whose magenta pixels are see-through: red, magenta, green, blue on both rows.
QImage keyedBitmap()
{
    // RGB32 has no alpha. Transparency comes only from the key colour handed to the drawing calls.
    QImage b(4, 2, QImage::Format_RGB32);
    const QRgb cols[] = {qRgb(255, 0, 0), qRgb(255, 0, 255), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int x = 0; x < 4; ++x) {
        b.setPixel(x, 0, cols[x]);
        b.setPixel(x, 1, cols[x]);
    }
    return b;
}

TEST(ExtPageControlPaint, TransparentBitmapCopiesThePartWithTheKeySeeThrough)
{
    const QImage bitmap = keyedBitmap();
    const QImage before = bitmap.copy();
    QImage out(12, 8, QImage::Format_ARGB32);
    out.fill(Qt::white);
    {
        // The braces end the painter before the pixels are read, and QPainter finishes painting
        // when destroyed.
        QPainter painter(&out);
        QPainterCanvas c(painter, QPalette());
        // Columns 1 and 2 at (3, 1); a part reaching past the bitmap's left edge keeps its
        // place: only column 0 lands, at (8, 1).
        DrawTransparentBitmap(c, bitmap, {3, 1}, clFuchsia, {1, 0}, 2, 2);
        // Source column -1 lies off the bitmap. The part keeps its placement, so column 0 lands at
        // 7 + 1 = 8, and a height of 1 leaves row 2 white.
        DrawTransparentBitmap(c, bitmap, {7, 1}, clFuchsia, {-1, 0}, 2, 1);
        // Columns 2 and 3 stretched to 4 by 4 at (0, 4).
        StretchTransparentBitmap(c, bitmap, {0, 4, 4, 8}, clFuchsia, {1, 0}, 2, 1);
    }
    EXPECT_EQ(out.pixel(3, 1), qRgb(255, 255, 255));  // magenta: see-through
    EXPECT_EQ(out.pixel(4, 2), qRgb(0, 255, 0));
    EXPECT_EQ(out.pixel(5, 1), qRgb(255, 255, 255));  // outside the part
    EXPECT_EQ(out.pixel(7, 1), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(8, 1), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(8, 2), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(1, 7), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(2, 4), qRgb(0, 255, 0));
    EXPECT_EQ(out.pixel(3, 7), qRgb(0, 255, 0));
    // Drawing must leave the source bitmap unchanged.
    EXPECT_EQ(bitmap, before);
}

TEST(ExtPageControlPaint, NamedCloseButtonAndFocusRoutinesDrawWhatThePainterDraws)
{
    TabPaintState s = threeTabsOnTop();
    const TRect tab = s.pages[1].rect;
    struct Case {
        // A captureless lambda converts to this pointer, so the plain routine DrawCloseButton can
        // sit beside the two fixed-state ones.
        void (*draw)(ICanvas&, const TabPaintState&, const TRect&);
        CloseButtonState state;
    };
    const Case cases[] = {
        {[](ICanvas& c, const TabPaintState& st, const TRect& r) {
             DrawCloseButton(c, st, r, true);
         },
         CloseButtonState::Normal},
        {DrawCloseButtonHot, CloseButtonState::Hot},
        {DrawCloseButtonDown, CloseButtonState::Down},
    };
    for (const Case& k : cases) {
        RecordingCanvas c;
        k.draw(c, s, tab);
        // Each routine is compared against the top-tab shape, lowered, with no overlap and no
        // active picture.
        const CloseButtonShape want = closeButtonShape(tpTop, k.state, true, tab, s.margins,
                                                       s.lowerActive, 0, false);
        EXPECT_TRUE(hasFill(c, want.box, want.fill));
        const auto frames = c.opsOfKind(CanvasOp::Frame);
        // Exactly one frame is drawn, in the state's frame colour.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].color, want.frame);
        EXPECT_TRUE(hasLine(c, want.cross[0].x1(), want.cross[0].y1(), want.cross[0].x2(),
                            want.cross[0].y2(), want.crossColor));
    }
    // With a glyph only the glyph is drawn, cut to the box.
    s.closeGlyph = QImage(20, 20, QImage::Format_ARGB32);
    s.closeGlyph.fill(Qt::blue);
    RecordingCanvas glyph;
    DrawCloseButtonDown(glyph, s, tab);
    ASSERT_EQ(glyph.ops().size(), 1u);
    // The glyph alone is drawn at the lowered box of tab 1: (60 + 2, 2 + 2 + 2), 12 by 11.
    EXPECT_EQ(glyph.ops()[0].rect, (TRect{62, 6, 74, 17}));

    // The active tab drawn from TabBackGroundActive leaves its overlap off the frame.
    s.showFocus = true;
    s.hasFocus = true;
    // With both pictures set the active tab counts as picture-drawn, so the overlap of 4 comes off
    // the frame's right end as well as the inset 5.
    s.tabOverlap = 4;
    s.tabBackGround = QImage(8, 8, QImage::Format_ARGB32);
    s.tabBackGroundActive = s.tabBackGround;
    RecordingCanvas focus;
    DrawFocusRect(focus, s);
    ASSERT_EQ(focus.ops().size(), 1u);
    EXPECT_EQ(focus.ops()[0].rect, (TRect{2 + 5, 2 + 3, 60 - 4 - 5, 23 - 3}));
    s.hasFocus = false;
    RecordingCanvas none;
    DrawFocusRect(none, s);
    EXPECT_TRUE(none.ops().empty());
}

TEST(ExtPageControlPaint, PageColourFramesTheSheetAndOpensTheActiveTab)
{
    TabPaintState s = threeTabsOnTop();
    s.pages[0].color = clAqua;
    s.tabOverlap = 4;
    RecordingCanvas c;
    PaintTabs(c, s);
    // Four bands, each clipped on its own.
    EXPECT_EQ(c.opsOfKind(CanvasOp::PushClip).size(), 4u);
    // Every pushed clip is popped again.
    EXPECT_EQ(c.clipDepth(), 0);
    // The split line runs from the first tab's left to past the last tab's right by the overlap:
    // 170 + 4.
    EXPECT_TRUE(hasLine(c, 2, 23, 170 + 4, 23, clAqua));
    // Without a frame colour the split line takes the control's colour.
    s.pages[0].color = s.color;
    RecordingCanvas plain;
    PaintTabs(plain, s);
    EXPECT_TRUE(plain.opsOfKind(CanvasOp::PushClip).empty());
    EXPECT_TRUE(hasLine(plain, 2, 23, 174, 23, s.color));
}

TEST(ExtPageControlPaint, PageGradientFramesTheSheetAndBottomTabsJoinInItsEndColour)
{
    TabPaintState s = threeTabsOnTop();
    s.pages[0].color = clAqua;
    s.pages[0].colorTo = clNavy;
    RecordingCanvas top;
    PaintTabs(top, s);
    // Sixteen stripes down the whole control in each of the four bands, then the band against
    // the tabs once more in the page's colour; the split line takes that colour too.
    const auto fills = top.opsOfKind(CanvasOp::Fill);
    const auto stripes = std::count_if(fills.begin(), fills.end(), [](const CanvasOp& op) {
        // Counts full-width fills while leaving out the strip fill of (0, 0)-(300, 23).
        return op.rect.Left == 0 && op.rect.Right == 300 && op.rect != TRect{0, 0, 300, 23};
    });
    EXPECT_EQ(stripes, 4 * 16);
    // The band against the tabs is filled in the start colour, from 23 down to 26 and inset 1
    // pixel at each side.
    EXPECT_TRUE(hasFill(top, {1, 23, 299, 26}, clAqua));
    EXPECT_TRUE(hasLine(top, 2, 23, 170, 23, clAqua));
    // Tabs at the bottom meet the gradient's end.
    s.position = tpBottom;
    for (TabPageState& p : s.pages)
        p.rect = {p.rect.Left, 177, p.rect.Right, 198};
    RecordingCanvas bottom;
    PaintTabs(bottom, s);
    EXPECT_TRUE(hasFill(bottom, {1, 174, 299, 177}, clAqua));
    // For bottom tabs the split line takes the gradient's end colour instead.
    EXPECT_TRUE(hasLine(bottom, 2, 176, 170, 176, clNavy));
}

TEST(ExtPageControlPaint, RoundEdgesBevelTheCornersAwayFromTheTabs)
{
    TabPaintState s = threeTabsOnTop();
    s.roundEdges = true;
    s.tabSheetBorderColor = clNavy;
    RecordingCanvas c;
    PaintTabs(c, s);
    // At the bottom-left, x = 0 is drawn in the control's colour and x = 1 in the sheet border
    // colour, cutting the corner.
    EXPECT_TRUE(hasLine(c, 0, 196, 0, 199, s.color));
    EXPECT_TRUE(hasLine(c, 1, 196, 1, 198, clNavy));
    EXPECT_TRUE(hasLine(c, 298, 197, 298, 195, clNavy));
    s.tabSheet3D = true;
    RecordingCanvas flat;
    PaintTabs(flat, s);
    // A 3D sheet draws its own edge and gets no bevel.
    EXPECT_FALSE(hasLine(flat, 1, 196, 1, 198, clNavy));
    // Tabs at the bottom bevel the top corners, tabs on the right the left ones.
    s.tabSheet3D = false;
    s.position = tpBottom;
    for (TabPageState& p : s.pages)
        p.rect = {p.rect.Left, 177, p.rect.Right, 198};
    RecordingCanvas bottom;
    PaintTabs(bottom, s);
    EXPECT_TRUE(hasLine(bottom, 0, 3, 0, 0, s.color));
    EXPECT_TRUE(hasLine(bottom, 1, 3, 1, 1, clNavy));
    EXPECT_TRUE(hasLine(bottom, 298, 2, 298, 4, clNavy));
    s.position = tpRight;
    const int tops[] = {2, 60, 120, 170};
    for (int i = 0; i < 3; ++i)
        s.pages[size_t(i)].rect = {277, tops[i], 298, tops[i + 1]};
    RecordingCanvas right;
    PaintTabs(right, s);
    EXPECT_TRUE(hasLine(right, 3, 198, 0, 198, s.color));
    EXPECT_TRUE(hasLine(right, 1, 196, 1, 194, clNavy));
    EXPECT_TRUE(hasLine(right, 2, 1, 4, 1, clNavy));
}

TEST(ExtPageControlPaint, LeftTabsWriteRotatedTextUpwardFromTheBottom)
{
    TabPaintState s;
    s.width = 200;
    s.height = 150;
    s.position = tpLeft;
    s.style = tsDotNet;
    s.lowerActive = 0;
    s.margins.SetLeftMargin(2);
    s.margins.SetTopMargin(1);
    TabPageState p;
    p.rect = {2, 2, 23, 80};
    p.caption = QStringLiteral("Nodes");
    s.pages = {p};
    s.activePage = 0;
    const TabContentLayout l = tabContentLayout(s, 0);
    // x is the tab's left, plus 1, plus the left margin of 2. y is the tab's bottom, minus 4,
    // minus the top margin of 1.
    EXPECT_EQ(l.textOrigin, QPoint(2 + 1 + 2, 80 - 4 - 1));
    RecordingCanvas c;
    PaintTabs(c, s);
    const auto images = c.opsOfKind(CanvasOp::Image);
    ASSERT_EQ(images.size(), 1u);
    // The turned text stands on its start point and reaches upward.
    EXPECT_EQ(images[0].rect.Left, 5);
    // The rotated text image has its bottom-left on the origin and rises from it.
    EXPECT_EQ(images[0].rect.Bottom, 75);
    EXPECT_GT(images[0].rect.Height(), images[0].rect.Width());
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// Rows of tabs

struct RowCase {
    const char* name;
    TTabPosition position;
    int width, height;
    // Each tab's length along the strip, in page order.
    std::vector<int> along;
    bool multiLine, raggedRight;
    // Index of the selected tab, -1 for none.
    int selected;
    // Expected number of rows.
    int rows;
    std::vector<TRect> rects;
    bool scrollOpposite = false;
    // Expected far-side flags; left empty, every tab is expected to stay on the near side.
    std::vector<bool> opposite = {};
};

// Three tabs of 100 pixels, rows 20 high, on a strip of 251 (top) or 250 (side) pixels.
// clang-format off
const RowCase kRowCases[] = {
    {"OneRowRunsPastTheEnd", tpTop, 255, 200, {100, 100, 100}, false, false, 0, 1,
     {{2, 2, 102, 22}, {102, 2, 202, 22}, {202, 2, 302, 22}}},
    // Two rows, each widened to the strip: 51 pixels shared 26 and 25, the lone tab gets all.
    {"RowsFillTheStrip", tpTop, 255, 200, {100, 100, 100}, true, false, 0, 2,
     {{2, 22, 128, 42}, {128, 22, 253, 42}, {2, 2, 253, 22}}},
    {"RaggedRowsKeepTheirLength", tpTop, 255, 200, {100, 100, 100}, true, true, 0, 2,
     {{2, 22, 102, 42}, {102, 22, 202, 42}, {2, 2, 102, 22}}},
    {"SelectedRowLiesAgainstTheSheet", tpTop, 255, 200, {100, 100, 100}, true, true, 2, 2,
     {{2, 2, 102, 22}, {102, 2, 202, 22}, {2, 22, 102, 42}}},
    {"TooWideTabKeepsARowOfItsOwn", tpTop, 255, 200, {300, 50}, true, true, -1, 2,
     {{2, 22, 302, 42}, {2, 2, 52, 22}}},
    {"Bottom", tpBottom, 255, 200, {100, 100, 100}, true, true, 0, 2,
     {{2, 158, 102, 178}, {102, 158, 202, 178}, {2, 178, 102, 198}}},
    {"Left", tpLeft, 300, 254, {100, 100, 100}, true, true, 0, 2,
     {{22, 2, 42, 102}, {22, 102, 42, 202}, {2, 2, 22, 102}}},
    {"Right", tpRight, 300, 254, {100, 100, 100}, true, true, 2, 2,
     {{278, 2, 298, 102}, {278, 102, 298, 202}, {258, 2, 278, 102}}},
    // Five tabs in three rows, the third row selected: rows 0 and 1 go below the sheet, row 0
    // along the bottom edge; with the first row selected nothing moves.
    {"ScrollOppositeMovesTheRowsBefore", tpTop, 255, 200, {100, 100, 100, 100, 100}, true, true, 4, 3,
     {{2, 178, 102, 198}, {102, 178, 202, 198}, {2, 158, 102, 178}, {102, 158, 202, 178},
      {2, 2, 102, 22}},
     true, {true, true, true, true, false}},
    {"ScrollOppositeFirstRowSelected", tpLeft, 300, 254, {100, 100, 100}, true, true, 0, 2,
     {{22, 2, 42, 102}, {22, 102, 42, 202}, {2, 2, 22, 102}}, true, {false, false, false}},
};
// clang-format on

class TabRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(TabRows, WrapFillAndTurnRound)
{
    const RowCase& c = GetParam();
    TabRowOptions o;
    o.position = c.position;
    o.width = c.width;
    o.height = c.height;
    o.multiLine = c.multiLine;
    o.raggedRight = c.raggedRight;
    o.selected = c.selected;
    o.scrollOpposite = c.scrollOpposite;
    // 20 is the height of every row.
    const TabRowLayout l = layoutTabRows(c.along, 20, o);
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_EQ(l.rects, c.rects);
    // An empty expectation stands for all false, one flag per tab.
    EXPECT_EQ(l.opposite, c.opposite.empty() ? std::vector<bool>(c.along.size()) : c.opposite);
    for (size_t i = 0; i < c.rects.size(); ++i) {
        const TRect& r = c.rects[i];
        // A rectangle's top-left belongs to it, so tabAtPoint finds each tab by its own corner.
        EXPECT_EQ(tabAtPoint(l.rects, {r.Left, r.Top}), int(i));
    }
}

INSTANTIATE_TEST_SUITE_P(ExtPageControlCore, TabRows, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExtPageControlCore, NoTabsNoRows)
{
    // Empty lengths and default options give no rows and no rectangles, so every point misses.
    const TabRowLayout l = layoutTabRows({}, 20, {});
    EXPECT_EQ(l.rows, 0);
    EXPECT_EQ(tabAtPoint(l.rects, {5, 5}), -1);
}

// Hot tracking and the raised sheet edge

TEST(ExtPageControlPaint, HotTrackWritesTheHoverTabInTheHotLightColour)
{
    TabPaintState s = threeTabsOnTop();
    s.hotTrack = true;
    s.pages[2].tabEnable = false;
    const auto colours = [&](int hover) {
        s.hoverTab = hover;
        RecordingCanvas c;
        PaintTabs(c, s);
        std::vector<TColor> v;
        for (const CanvasOp& op : c.opsOfKind(CanvasOp::Text))
            v.insert(v.begin(), op.color);  // painted last page first
        return v;
    };
    EXPECT_EQ(colours(1)[1], clHotLight);
    EXPECT_NE(colours(0)[0], clHotLight) << "the active tab keeps its colour";
    // A disabled tab stays grey even while hovered with hot tracking on.
    EXPECT_EQ(colours(2)[2], clGray) << "a disabled tab stays grey";
    s.hotTrack = false;
    // Without hot tracking a hovered inactive tab is written in black.
    EXPECT_EQ(colours(1)[1], clBlack);
}

TEST(ExtPageControlPaint, TabSheet3DDrawsARaisedEdgeInsteadOfTheBorder)
{
    TabPaintState s = threeTabsOnTop();
    s.tabSheet3D = true;
    RecordingCanvas c;
    PaintTabs(c, s);
    // The strip ends at y = 23: light outside and highlight inside on the left and top, dark
    // shadow outside and shadow inside on the right and bottom.
    EXPECT_TRUE(hasLine(c, 0, 199, 0, 23, cl3DLight));
    EXPECT_TRUE(hasLine(c, 299, 23, 299, 199, cl3DDkShadow));
    // The bottom line runs to x = -1, one past the left edge.
    EXPECT_TRUE(hasLine(c, 299, 199, -1, 199, cl3DDkShadow));
    EXPECT_TRUE(hasLine(c, 1, 198, 1, 24, clBtnHighlight));
    EXPECT_TRUE(hasLine(c, 298, 24, 298, 198, clBtnShadow));
    // With a raised edge there is no flat grey border at all.
    EXPECT_FALSE(hasLine(c, 0, 23, 0, 199, clGray)) << "no flat border";
}

TEST(ExtPageControlPaint, TabsOnTheFarSideAreFramedBelowAClosedSheet)
{
    TabPaintState s = threeTabsOnTop();
    s.pages[2].rect = {2, 180, 60, 198};
    s.pages[2].opposite = true;
    s.pages[2].tabColor = clYellow;
    s.tabBackGroundColor = clAqua;
    RecordingCanvas c;
    PaintTabs(c, s);
    // A far-side tab is left out of the strip, which ends at the last near tab's right edge.
    EXPECT_EQ(tabStrip(s).right, 120) << "the far tab is no part of the strip above";
    EXPECT_TRUE(hasFill(c, {0, 180, 300, 200}, clAqua));
    // The closed sheet's bottom edge is a grey line just above the far tabs.
    EXPECT_TRUE(hasLine(c, 0, 179, 300, 179, clGray));
    EXPECT_TRUE(hasFill(c, {2, 180, 60, 198}, clYellow));
    const auto frames = c.opsOfKind(CanvasOp::Frame);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const CanvasOp& op) {
        return op.rect == TRect{2, 180, 60, 198} && op.color == clGray;
    }));
    const auto texts = c.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.back().text, QStringLiteral("Three  "));
    // Unlike the tabs on top, which are painted last page first, the far tab is written last. Its
    // text starts at the rectangle's top, with no downward offset.
    EXPECT_EQ(texts.back().rect.Top, 180) << "written as a tab of the bottom side";
}

}  // namespace
}  // namespace zfw
