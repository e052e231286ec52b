// The sort index list: directions in the top bit, the text form with whole columns, and texts
// that are refused whole.

#include "grid/core/SortIndexList.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Tests TSortIndexList. It stores each sort key as an int, with the descending flag in the top
// bit, and has a text form of pieces such as u2 or d5 joined by semicolons. Entry and entries turn
// a list into column and ascending pairs, so whole lists can be compared at once. The first test
// covers adding, finding, toggling and setting entries, with the notifications each one sends. The
// table checks two things: LoadFromString loads a text whole, or refuses it and keeps the list
// while naming the bad piece, and SaveToString writes the loaded list back.
struct Entry {
    int column;
    bool ascending;
    friend bool operator==(const Entry&, const Entry&) = default;
};

std::vector<Entry> entries(const TSortIndexList& l)
{
    std::vector<Entry> out;
    for (int i = 0; i < l.Count(); ++i)
        out.push_back({l.SortColumns(i), l.SortDirections(i)});
    return out;
}

TEST(SortIndexList, EntriesAndDirections)
{
    TSortIndexList l;
    int changes = 0;
    l.OnChange = [&](TIntList*, int, int) { ++changes; };
    ASSERT_TRUE(l.AddIndex(2, true));
    ASSERT_TRUE(l.AddIndex(5, false));
    ASSERT_TRUE(l.AddIndex(2, false));
    // A negative column is refused without a notification, which is why three changes are counted.
    EXPECT_FALSE(l.AddIndex(-1, true));
    EXPECT_EQ(changes, 3);
    // Column 5 added as descending reads as 0x80000000 | 5.
    EXPECT_EQ(std::uint32_t(l.GetInteger(1)), 0x80000005u) << "descending is the top bit";
    EXPECT_EQ(l.FindIndex(2), 0) << "the first entry of the column";
    EXPECT_EQ(l.FindIndex(5), 1) << "found whatever its direction";
    EXPECT_EQ(l.FindIndex(7), -1);

    l.ToggleIndex(2);
    EXPECT_EQ(changes, 4);
    l.ToggleIndex(9);
    EXPECT_EQ(changes, 4) << "an absent column changes nothing";
    // ToggleIndex flipped only the first entry for column 2; the later entry for column 2 kept its
    // direction.
    EXPECT_EQ(entries(l), (std::vector<Entry>{{2, false}, {5, false}, {2, false}}));

    // 70000 needs more than 16 bits and is still stored whole.
    ASSERT_TRUE(l.SetSortColumns(1, 70000));
    EXPECT_FALSE(l.SortDirections(1)) << "a new column keeps the direction";
    ASSERT_TRUE(l.SetSortDirections(1, true));
    EXPECT_EQ(l.SortColumns(1), 70000) << "a new direction keeps the column";
    // Index 3 is past the end, so reading the column gives -1 and setting a direction is refused.
    EXPECT_EQ(l.SortColumns(3), -1);
    EXPECT_FALSE(l.SetSortDirections(3, true));
}

struct TextCase {
    const char* name;
    const char* text;
    bool ok;
    std::vector<Entry> read;
    const char* savedAgain;  // null: the text itself
};

// Any first letter other than u reads as descending and is written back as d. Pieces shorter than
// two characters are skipped. A bad number anywhere, including one past the largest int, refuses
// the whole text.
const TextCase kTexts[] = {
    {"Empty", "", true, {}, nullptr},
    {"TwoEntries", "u2;d5", true, {{2, true}, {5, false}}, nullptr},
    // Columns above 16 bits come back whole (they came back as another column before).
    {"WideColumn", "d65536;u70000", true, {{65536, false}, {70000, true}}, nullptr},
    {"LargestColumn", "u2147483647", true, {{2147483647, true}}, nullptr},
    {"ShortPiecesSkipped", "u1;;d;x3", true, {{1, true}, {3, false}}, "u1;d3"},
    {"OtherLetterDescending", "X4", true, {{4, false}}, "d4"},
    {"TrailingSeparator", "u1;", true, {{1, true}}, "u1"},
    {"NotANumber", "u1;dx", false, {}, nullptr},
    {"Negative", "u-3", false, {}, nullptr},
    {"BeyondColumns", "u2147483648", false, {}, nullptr},
    {"HugeNumber", "d99999999999999999999", false, {}, nullptr},
};

class SortIndexText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SortIndexText, LoadsWholeOrNothing)
{
    const TextCase& c = GetParam();
    TSortIndexList l;
    // A starting entry shows whether a load replaced the list or left it as it was.
    l.AddIndex(9, true);
    QString bad;
    ASSERT_EQ(l.LoadFromString(QString::fromLatin1(c.text), &bad), c.ok);
    if (!c.ok) {
        EXPECT_FALSE(bad.isEmpty()) << "a refusal names the piece";
        EXPECT_EQ(entries(l), (std::vector<Entry>{{9, true}})) << "a refused text keeps the list";
        return;
    }
    EXPECT_EQ(entries(l), c.read);
    // A null savedAgain means the saved text must equal the loaded one.
    EXPECT_EQ(l.SaveToString(), QString::fromLatin1(c.savedAgain ? c.savedAgain : c.text));
}

INSTANTIATE_TEST_SUITE_P(Grid, SortIndexText, ::testing::ValuesIn(kTexts), CaseName());

}  // namespace
}  // namespace zfw
