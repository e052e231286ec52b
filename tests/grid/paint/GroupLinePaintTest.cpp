// The lines grouping draws: under each header row (HeaderUnderline) and over each summary row
// (SummaryLine), in their colour and width, inside the row.
//
// Fixture: the 5 x 6 look grid with A, A, A, B, B in column 1, grouped on it with summary
// rows: header A at row 1, its data rows 2..4, its summary row 5.

#include "grid/ExtGrid.h"

#include "LookGrid.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

constexpr TColor kBlue = 0xFF0000;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;

struct GroupLineCase {
    const char* name;
    bool header;       // HeaderUnderline, else SummaryLine
    TColor color;      // clNone: the default colour
    int width;         // 0: the default width
    TColor seen;       // the colour expected
    int seenWidth;     // its pixels down the cell
    int row;           // the row holding them
    bool atTheBottom;  // at the row's bottom, else at its top
};

const GroupLineCase kCases[] = {
    {"HeaderUnderlineDefault", true, clNone, 0, kBlue, 2, 1, true},
    {"HeaderUnderlineRedFour", true, kRed, 4, kRed, 4, 1, true},
    {"SummaryLineDefault", false, clNone, 0, kBlue, 2, 5, false},
    {"SummaryLineGreenFive", false, kGreen, 5, kGreen, 5, 5, false},
    {"SummaryLineRedFour", false, kRed, 4, kRed, 4, 5, false},
};

class GroupLines : public ::testing::TestWithParam<GroupLineCase> {};

TEST_P(GroupLines, DrawnInTheirColourAndWidth)
{
    const GroupLineCase& c = GetParam();
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    const char* const groups[] = {"A", "A", "A", "B", "B"};
    for (int r = 1; r < 6; ++r)
        g.SetCellEx(1, r, groups[r - 1]);
    g.Grouping.Summary = true;
    TGrouping& s = g.Grouping;
    (c.header ? s.HeaderUnderline : s.SummaryLine) = true;
    if (c.color != clNone)
        (c.header ? s.HeaderLineColor : s.SummaryLineColor) = c.color;
    if (c.width > 0)
        (c.header ? s.HeaderLineWidth : s.SummaryLineWidth) = c.width;
    g.Group(1);
    ASSERT_TRUE(g.IsNode(1));
    ASSERT_TRUE(g.IsSummary(5));

    const QImage image = lg.render();
    const TRect cell = g.CellRect(2, c.row);
    const int x = cell.Left + cell.Width() / 2 + 7;  // clear of the cell's text
    std::vector<int> rows;
    for (int y = 1; y < image.height() - 1; ++y)
        if (lg.pixel(image, x, y) == c.seen)
            rows.push_back(y);
    ASSERT_EQ(int(rows.size()), c.seenWidth);
    // Above the grid line that closes the row (the pixel before the next row's top).
    const int first = c.atTheBottom ? g.CellRect(2, c.row + 1).Top - 1 - c.seenWidth : cell.Top;
    for (int i = 0; i < c.seenWidth; ++i)
        EXPECT_EQ(rows[std::size_t(i)], first + i) << i;
}

INSTANTIATE_TEST_SUITE_P(Grid, GroupLines, ::testing::ValuesIn(kCases), test::CaseName());

TEST(GroupLines, NoneWhenOff)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    for (int r = 1; r < 6; ++r)
        g.SetCellEx(1, r, r < 4 ? "A" : "B");
    g.Grouping.Summary = true;
    g.Group(1);
    const QImage image = lg.render();
    const TRect cell = g.CellRect(2, 1);
    for (int y = 1; y < image.height() - 1; ++y)
        EXPECT_NE(lg.pixel(image, cell.Left + cell.Width() / 2 + 7, y), kBlue) << y;
}

}  // namespace
}  // namespace zfw
