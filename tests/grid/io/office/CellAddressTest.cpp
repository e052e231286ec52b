/*
 * Tests the spreadsheet address helpers. Column numbers (1-based) and letters are converted both
 * ways, lower-case letters included, up to kMaxSheetCols. Cell references are parsed with optional
 * "$" signs and bounded row numbers. Areas are parsed with their corners in either order.
 */
#include "grid/io/office/CellAddress.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct LetterCase {
    int col;
    const char* letters;
};

// Letters count in base 26 without a zero digit: Z is 26 and AA is 27. XFD is 24·676 + 6·26 + 4 =
// 16384.
const LetterCase kLetters[] = {
    {1, "A"},   {26, "Z"},   {27, "AA"},   {28, "AB"},     {52, "AZ"},
    {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
};

class ColumnLetterCase : public ::testing::TestWithParam<LetterCase> {};

TEST_P(ColumnLetterCase, BothWays)
{
    const LetterCase& c = GetParam();
    EXPECT_EQ(ColumnLetters(c.col), QString::fromLatin1(c.letters));
    EXPECT_EQ(ColumnNumber(QString::fromLatin1(c.letters)), c.col);
    EXPECT_EQ(ColumnNumber(QString::fromLatin1(c.letters).toLower()), c.col);
}

INSTANTIATE_TEST_SUITE_P(Letters, ColumnLetterCase, ::testing::ValuesIn(kLetters),
                         [](const auto& info) { return std::string(info.param.letters); });

// Every column up to the last must round-trip. Column 0, XFE (one past XFD), four letters, an
// empty string and letters followed by digits give an empty string or 0.
TEST(ColumnLetters, EveryNumberUpToTheLastColumnComesBack)
{
    for (int col = 1; col <= kMaxSheetCols; ++col)
        ASSERT_EQ(ColumnNumber(ColumnLetters(col)), col) << col;
    EXPECT_EQ(ColumnLetters(0), QString());
    EXPECT_EQ(ColumnNumber(u"XFE"), 0);
    EXPECT_EQ(ColumnNumber(u"AAAA"), 0);
    EXPECT_EQ(ColumnNumber(u""), 0);
    EXPECT_EQ(ColumnNumber(u"A1"), 0);
}

struct RefCase {
    const char* name;
    const char* text;
    bool ok;
    int col;
    int row;
};

// Rows run from 1 to 1048576. A twenty-digit row, a missing row or letters, trailing text and a
// column past XFD are all refused.
const RefCase kRefs[] = {
    {"plain", "B7", true, 2, 7},
    {"absolute", "$AB$28", true, 28, 28},
    {"lower", "xfd1048576", true, 16384, 1048576},
    {"rowZero", "A0", false, 0, 0},
    {"rowTooLarge", "A1048577", false, 0, 0},
    {"hugeRow", "A99999999999999999999", false, 0, 0},
    {"noRow", "AB", false, 0, 0},
    {"noLetters", "12", false, 0, 0},
    {"trailing", "A1x", false, 0, 0},
    {"columnTooLarge", "XFE1", false, 0, 0},
    {"empty", "", false, 0, 0},
    {"nonAsciiLetter",
     "\xC3\x84"
     "1",
     false, 0, 0},
};

class CellRefCase : public ::testing::TestWithParam<RefCase> {};

TEST_P(CellRefCase, Parses)
{
    const RefCase& c = GetParam();
    CellRef ref;
    ASSERT_EQ(ParseCellRef(QString::fromUtf8(c.text), ref), c.ok);
    if (c.ok) {
        EXPECT_EQ(ref.col, c.col);
        EXPECT_EQ(ref.row, c.row);
    }
}

INSTANTIATE_TEST_SUITE_P(Refs, CellRefCase, ::testing::ValuesIn(kRefs),
                         [](const auto& info) { return std::string(info.param.name); });

// The corners are put in order, so $D$4:$B$2 starts at B2 and spans 3 x 3. A single reference is a
// 1 x 1 area, and an area with an empty side is refused.
TEST(CellArea, CornersInOrderAndOneCell)
{
    CellArea a;
    ASSERT_TRUE(ParseCellArea(u"$D$4:$B$2", a));
    EXPECT_EQ(a.first.col, 2);
    EXPECT_EQ(a.first.row, 2);
    EXPECT_EQ(a.cols(), 3);
    EXPECT_EQ(a.rows(), 3);
    ASSERT_TRUE(ParseCellArea(u"C3", a));
    EXPECT_EQ(a.cols(), 1);
    EXPECT_EQ(a.rows(), 1);
    EXPECT_FALSE(ParseCellArea(u"A1:", a));
    EXPECT_FALSE(ParseCellArea(u":B2", a));
}

}  // namespace
}  // namespace zfw
