// The footer strip's cell places, its hit test after horizontal scrolling, and the template.

#include "grid/core/GridFooterStrip.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

// One fixed column 30 wide, then columns 40, 50, 60, ... wide: column c is 30 + 10c.
std::vector<int> widths(int n)
{
    // For example, widths(8) gives 30, 40, 50, 60, 70, 80, 90 and 100.
    std::vector<int> w;
    for (int c = 0; c < n; ++c)
        w.push_back(30 + 10 * c);
    return w;
}

TEST(GridFooterStrip, SpansSkipTheScrolledColumns)
{
    // One fixed column, with column 5 at the left edge. Column 0 takes [0, 30), then columns 5, 6
    // and 7 follow at 80, 90 and 100 wide. Columns 1 to 4 get no span.
    const std::vector<FooterCellSpan> spans = footerCellSpans(widths(8), 1, 5);
    const std::vector<FooterCellSpan> expected = {{0, 0, 30},
                                                  {5, 30, 110},
                                                  {6, 110, 200},
                                                  {7, 200, 300}};
    EXPECT_EQ(spans, expected);
    // The strip width is the right edge of the last span.
    EXPECT_EQ(footerStripWidth(spans), 300);
    // A span is mirrored within a width of 400 as [400 - right, 400 - left]. For example, [30,
    // 110] becomes [290, 370].
    EXPECT_EQ(mirroredSpan(spans[1], 400), (FooterCellSpan{5, 290, 370}));
}

struct HitCase {
    std::string name;
    int leftCol;
    int x;
    int column;
};

class GridFooterStripHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(GridFooterStripHit, ColumnUnderThePointer)
{
    const HitCase& c = GetParam();
    // The case's x is tested against spans built from eight columns with one fixed column and the
    // case's left column.
    EXPECT_EQ(footerColumnAt(footerCellSpans(widths(8), 1, c.leftCol), c.x), c.column);
}

// Right edges are exclusive, so x = 110 falls in column 6 and x = 300 in no column. Unscrolled,
// column 3 covers [120, 180), so x = 150 falls in column 3. A left column of 9, past the eight
// columns, leaves only the fixed span.
const HitCase kHits[] = {
    {"FixedCell", 5, 0, 0},
    {"LastPixelOfFixedCell", 5, 29, 0},
    {"JustRightOfFixedIsLeftColumn", 5, 30, 5},
    {"InsideLeftColumn", 5, 109, 5},
    {"NextColumn", 5, 110, 6},
    {"LastColumn", 5, 299, 7},
    {"PastLastColumn", 5, 300, -1},
    {"LeftOfStrip", 5, -1, -1},
    {"Unscrolled", 1, 30, 1},
    {"UnscrolledThird", 1, 150, 3},
    {"LeftColumnPastTheEnd", 9, 30, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, GridFooterStripHit, ::testing::ValuesIn(kHits), test::CaseName());

TEST(GridFooterStrip, NoColumnsNoFixedColumns)
{
    // No widths give no spans, and the hit test then answers -1.
    EXPECT_TRUE(footerCellSpans({}, 1, 1).empty());
    EXPECT_EQ(footerColumnAt(footerCellSpans({}, 0, 0), 0), -1);
    // More fixed columns than columns: every column counts once.
    EXPECT_EQ(footerCellSpans({10, 20}, 5, 0).size(), 2u);
}

struct TemplateCase {
    std::string name;
    QString tmpl;
    QString text;
};

class GridFooterTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(GridFooterTemplate, TagsFilledFromTheRow)
{
    const TemplateCase& c = GetParam();
    // Columns 0 to 3 give "c" plus their number. Any other index gives empty text.
    const auto column = [](int col) -> QString {
        return col >= 0 && col < 4 ? QStringLiteral("c%1").arg(col) : QString();
    };
    EXPECT_EQ(footerTemplateText(c.tmpl, column), c.text);
}

// A tag whose number cannot be read, or is empty, is dropped. A tag naming a column outside 0 to 3
// is filled with the empty text. An unclosed "<#" is kept as written, and HTML around a tag passes
// through.
const TemplateCase kTemplates[] = {
    {"LabelAndTag", "Name: <#2>", "Name: c2"},
    {"SeveralTags", "<#0>-<#1>/<#3>", "c0-c1/c3"},
    {"NoTag", "plain <b>bold</b>", "plain <b>bold</b>"},
    {"UnreadableNumberDropped", "a<#x>b", "ab"},
    {"EmptyNumberDropped", "a<#>b", "ab"},
    {"OutOfRangeColumnEmpty", "a<#99>b", "ab"},
    {"NegativeColumnEmpty", "a<#-1>b", "ab"},
    {"UnclosedKept", "a<#2", "a<#2"},
    {"UnclosedAfterTag", "<#1> and <#", "c1 and <#"},
    {"HtmlAroundTag", "<b><#1></b>", "<b>c1</b>"},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, GridFooterTemplate, ::testing::ValuesIn(kTemplates),
                         test::CaseName());

}  // namespace
}  // namespace zfw
