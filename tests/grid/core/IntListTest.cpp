// The integer list: which operations tell the owner, and the comma text form.

#include "grid/core/IntList.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Checks which TIntList operations call OnChange, and its comma text form. Counting builds a list
// with 3 and 7 and counts every OnChange call, checking that each call passes back the list itself
// and those two values. The cases expect these calls to notify: Add, SetInteger, Delete, and
// DeleteValue of a value that is present. Insert and calls refused for a bad index do not notify.
// SetStrValue replaces the contents without a notification for the clearing, notifies once per
// loaded item, and stops at the first bad item, keeping those before it.
struct Counting {
    TIntList list{3, 7};
    int changes = 0;
    Counting()
    {
        list.OnChange = [this](TIntList* sender, int c, int r) {
            EXPECT_EQ(sender, &list);
            EXPECT_EQ(c, 3);
            EXPECT_EQ(r, 7);
            ++changes;
        };
    }
};

TEST(IntList, WhichOperationsNotify)
{
    Counting t;
    t.list.Add(5);
    t.list.Add(9);
    EXPECT_EQ(t.changes, 2);
    // Insert succeeds but leaves the count at two.
    EXPECT_TRUE(t.list.Insert(0, 1));
    EXPECT_EQ(t.changes, 2) << "Insert must not notify";
    EXPECT_TRUE(t.list.SetInteger(1, 6));
    EXPECT_EQ(t.changes, 3);
    t.list.DeleteValue(42);
    EXPECT_EQ(t.changes, 3) << "deleting an absent value changes nothing";
    t.list.DeleteValue(6);
    EXPECT_EQ(t.changes, 4);
    // Insert(0, 1) gives 1,5,9, SetInteger(1, 6) gives 1,6,9, and deleting 6 leaves 1,9.
    EXPECT_EQ(t.list.StrValue(), QStringLiteral("1,9"));
    EXPECT_TRUE(t.list.Delete(0));
    EXPECT_EQ(t.changes, 5);
}

TEST(IntList, IndexesOutsideAreRefused)
{
    Counting t;
    t.list.Add(1);
    EXPECT_FALSE(t.list.Insert(2, 0));
    EXPECT_FALSE(t.list.Delete(1));
    EXPECT_FALSE(t.list.SetInteger(-1, 0));
    // An index outside the list reads as 0 instead of failing.
    EXPECT_EQ(t.list.GetInteger(5), 0);
    EXPECT_EQ(t.list.Count(), 1);
    // Only the one Add notified; every refused call left the count and the contents as they were.
    EXPECT_EQ(t.changes, 1);
}

struct StrCase {
    const char* name;
    QString text;
    bool ok;
    std::vector<int> values;
    int changes;
};

class StrValue : public ::testing::TestWithParam<StrCase> {};

TEST_P(StrValue, Loads)
{
    const StrCase& c = GetParam();
    Counting t;
    // A value loaded beforehand shows that SetStrValue replaces the list rather than appending.
    // The counter is reset so only the load is counted.
    t.list.Add(99);
    t.changes = 0;
    QString bad;
    EXPECT_EQ(t.list.SetStrValue(c.text, &bad), c.ok) << bad.toStdString();
    EXPECT_EQ(std::vector<int>(t.list.values().begin(), t.list.values().end()), c.values);
    EXPECT_EQ(t.changes, c.changes) << "one notification per item, none for the clearing";
}

// $FFFFFFFF wraps to -1 in a 32-bit int. 2147483648 is one past the largest int, so it is refused
// and leaves nothing. A blank after the digits inside quotes fails that item.
const StrCase kStr[] = {
    {"Commas", QStringLiteral("1,2,3"), true, {1, 2, 3}, 3},
    {"Spaces", QStringLiteral(" 4  5 "), true, {4, 5}, 2},
    {"Quoted", QStringLiteral("\"7\",-8"), true, {7, -8}, 2},
    {"Empty", QString(), true, {}, 0},
    {"BadItemKeepsEarlier", QStringLiteral("1,x,3"), false, {1}, 1},
    {"TrailingCommaIsEmptyItem", QStringLiteral("1,"), false, {1}, 1},
    {"TooLarge", QStringLiteral("2147483648"), false, {}, 0},
    // Items are integer texts as everywhere else: hexadecimal after "$" or "0x", blanks before
    // the digits only.
    {"Hexadecimal", QStringLiteral("$10,0x1F,$FFFFFFFF"), true, {16, 31, -1}, 3},
    {"QuotedBlankBefore", QStringLiteral("\" 6\""), true, {6}, 1},
    {"QuotedBlankAfter", QStringLiteral("2,\"6 \""), false, {2}, 1},
};
INSTANTIATE_TEST_SUITE_P(Grid, StrValue, ::testing::ValuesIn(kStr), CaseName());

TEST(IntList, StrValueRoundTrip)
{
    TIntList a;
    // The two extremes of a 32-bit int must survive being written and read back.
    for (int v : {0, -1, 2147483647, -2147483647 - 1})
        a.Add(v);
    TIntList b;
    ASSERT_TRUE(b.SetStrValue(a.StrValue()));
    EXPECT_EQ(b.values(), a.values());
}

}  // namespace
}  // namespace zfw
