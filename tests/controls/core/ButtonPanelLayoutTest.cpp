/*
 * Tests for the calculator keypad's key table and layout, and for button content placement.
 * `ArrangeCalculatorButtons` runs on a fixed 230 x 150 panel, and its rectangles are looked up by
 * caption because they run parallel to `kCalculatorButtons`. `ButtonAtPos` is checked on shared
 * edges, gaps and margins, and a too-small panel must still give well-formed keys. The
 * parameterised suites name each case through `test::CaseName`.
 */
#include "controls/core/ButtonPanelLayout.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <set>

namespace zfw {
namespace {

// Finds the first key whose caption equals the one given, or returns -1. The blank key is found
// through its empty caption.
int indexOfCaption(const char* caption)
{
    for (size_t i = 0; i < kCalculatorButtons.size(); ++i)
        if (QByteArray(kCalculatorButtons[i].caption) == caption)
            return int(i);
    return -1;
}

// Collecting into sets drops duplicates, so equal sizes prove that no two keys share a tag or a
// name.
TEST(ButtonPanelLayout, KeyTableHasUniqueTagsAndNames)
{
    std::set<int> tags;
    std::set<QByteArray> names;
    for (const CalcButtonDef& b : kCalculatorButtons) {
        tags.insert(b.tag);
        names.insert(b.name);
    }
    EXPECT_EQ(tags.size(), kCalculatorButtons.size());
    EXPECT_EQ(names.size(), kCalculatorButtons.size());
}

// A 230 x 150 panel: area (8, 8) 214 x 134, unit 34 x 26, columns 8 46 79 112 150 183, rows
// 8 38 63 88 113; the top row's three keys share the width right of the blank key.
struct PlaceCase {
    std::string name;
    const char* caption;
    QRect rect;
};

// The top row's three keys share 217 - 46 = 171 pixels. After two 4-pixel gaps, 163 are left,
// split 54, 54 and 55 with the remainder going to C: 46 + 54 + 4 = 104, 104 + 54 + 4 = 162, and
// 162 + 55 = 217. Rows step by 25 while keys are 26 high, and digit columns step by 33 while keys
// are 34 wide, so neighbours share one line.
const PlaceCase kPlaceCases[] = {
    {"Blank", "", QRect(8, 8, 34, 26)},
    {"Back", "Back", QRect(46, 8, 54, 26)},
    {"CE", "CE", QRect(104, 8, 54, 26)},
    {"C", "C", QRect(162, 8, 55, 26)},
    {"MC", "MC", QRect(8, 38, 34, 26)},
    {"MPlus", "M+", QRect(8, 113, 34, 26)},
    {"Seven", "7", QRect(46, 38, 34, 26)},
    {"Eight", "8", QRect(79, 38, 34, 26)},
    {"Nine", "9", QRect(112, 38, 34, 26)},
    {"Five", "5", QRect(79, 63, 34, 26)},
    {"Zero", "0", QRect(46, 113, 34, 26)},
    {"Point", ".", QRect(112, 113, 34, 26)},
    {"Divide", "/", QRect(150, 38, 34, 26)},
    {"Plus", "+", QRect(150, 113, 34, 26)},
    {"Sqrt", "sqrt", QRect(183, 38, 34, 26)},
    {"Equals", "=", QRect(183, 113, 34, 26)},
    {"Reciprocal", "1/x", QRect(183, 88, 34, 26)},
};

class ButtonPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ButtonPlaces, KeyRectangle)
{
    // Each case builds the whole layout again, and its index into the result comes from the
    // caption lookup.
    const QVector<QRect> rects = ArrangeCalculatorButtons(ButtonArea(QRect(0, 0, 230, 150)));
    const int i = indexOfCaption(GetParam().caption);
    // Stops the case before a -1 could index the vector.
    ASSERT_GE(i, 0);
    EXPECT_EQ(rects[i], GetParam().rect);
}

INSTANTIATE_TEST_SUITE_P(Calculator, ButtonPlaces, ::testing::ValuesIn(kPlaceCases),
                         test::CaseName{});

TEST(ButtonPanelLayout, HitTestGivesSharedLinesToTheEarlierKey)
{
    const QVector<QRect> rects = ArrangeCalculatorButtons(ButtonArea(QRect(0, 0, 230, 150)));
    // Column 79 is both 7's last pixel and 8's first; 7 (index 11) precedes 8 (index 12).
    EXPECT_EQ(ButtonAtPos(rects, QPoint(79, 50)), indexOfCaption("7"));
    // Column 80 lies only inside 8, which spans 79 to 112.
    EXPECT_EQ(ButtonAtPos(rects, QPoint(80, 50)), indexOfCaption("8"));
    // Row 63 is shared by 8 (index 12) and 5 (index 13).
    EXPECT_EQ(ButtonAtPos(rects, QPoint(90, 63)), indexOfCaption("8"));
    // The gap between groups and the margin hit nothing.
    EXPECT_EQ(ButtonAtPos(rects, QPoint(44, 50)), -1);
    // The area starts at 8, so (3, 3) lies in the margin.
    EXPECT_EQ(ButtonAtPos(rects, QPoint(3, 3)), -1);
    // Sqrt spans 183 to 216 and C spans 162 to 216, so column 217 lies just past the last key.
    EXPECT_EQ(ButtonAtPos(rects, QPoint(217, 50)), -1);
}

// The sizes cover an empty panel, a small square and a narrow but tall panel.
TEST(ButtonPanelLayout, TinyPanelGivesEmptyKeys)
{
    for (const QRect client : {QRect(0, 0, 0, 0), QRect(0, 0, 10, 10), QRect(0, 0, 20, 300)}) {
        const QVector<QRect> rects = ArrangeCalculatorButtons(ButtonArea(client));
        // The layout still gives one rectangle per key, 28 in all, even when nothing fits.
        ASSERT_EQ(rects.size(), 28);
        for (const QRect& r : rects) {
            EXPECT_GE(r.width(), 0);
            EXPECT_GE(r.height(), 0);
        }
        EXPECT_EQ(ButtonAtPos(rects, QPoint(9, 9)), -1);
    }
}

// A 16 x 16 image and a 30 x 12 caption, margins 4 and 4, gap 2.
struct ContentCase {
    std::string name;
    // Chooses on which side of the image the caption sits.
    TItemLayout layout;
    QSize image;
    QSize caption;
    // Expected result of `ButtonContentSize` with margins 4 and 4 and gap 2. For `ilCaptionRight`
    // that is 4 + 16 + 2 + 30 + 4 = 56 wide and 4 + 16 + 4 = 24 high.
    QSize size;
    // Placed inside the content rectangle (10, 10, 60 x 30).
    QRect imageAt;
    QRect captionAt;
};

class ButtonContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ButtonContent, SizeAndPlaces)
{
    const ContentCase& c = GetParam();
    // Beside layouts add the widths, for example 56 = 4 + 16 + 2 + 30 + 4. Stacked layouts add the
    // heights, for example 38 = 4 + 12 + 2 + 16 + 4.
    EXPECT_EQ(ButtonContentSize(c.layout, c.image, c.caption, 4, 4, 2), c.size);
    // Placement gets only the gap, not the margins, because the rectangle passed is already the
    // content area.
    const ButtonContentPlace at = PlaceButtonContent(QRect(10, 10, 60, 30), c.layout, c.image,
                                                     c.caption, 2);
    EXPECT_EQ(at.image, c.imageAt);
    EXPECT_EQ(at.caption, c.captionAt);
}

// In `CaptionRight` the image's top is 10 + (30 - 16) / 2 = 17. The caption starts at 10 + 16 + 2
// = 28 and takes the remaining 42 pixels.
const ContentCase kContent[] = {
    {"CaptionRight",
     ilCaptionRight,
     {16, 16},
     {30, 12},
     {56, 24},
     {10, 17, 16, 16},
     {28, 10, 42, 30}},
    {"CaptionLeft",
     ilCaptionLeft,
     {16, 16},
     {30, 12},
     {56, 24},
     {42, 17, 16, 16},
     {10, 10, 44, 30}},
    {"CaptionTop", ilCaptionTop, {16, 16}, {30, 12}, {38, 38}, {10, 24, 16, 16}, {10, 10, 60, 14}},
    {"CaptionBottom",
     ilCaptionBottom,
     {16, 16},
     {30, 12},
     {38, 38},
     {10, 10, 16, 16},
     {10, 28, 60, 12}},
    // No gap without a caption; an image alone stands at the left, centred vertically.
    {"ImageAloneBeside", ilCaptionLeft, {16, 16}, {}, {24, 24}, {10, 17, 16, 16}, {10, 10, 60, 30}},
    {"ImageAloneBelow",
     ilCaptionBottom,
     {16, 16},
     {},
     {24, 24},
     {10, 17, 16, 16},
     {10, 10, 60, 30}},
    // A caption alone fills the content and is centred there.
    {"CaptionAlone", ilCaptionRight, {}, {30, 12}, {38, 20}, {}, {10, 10, 60, 30}},
};

INSTANTIATE_TEST_SUITE_P(ButtonPanel, ButtonContent, ::testing::ValuesIn(kContent),
                         test::CaseName{});

}  // namespace
}  // namespace zfw
