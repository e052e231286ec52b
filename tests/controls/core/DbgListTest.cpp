#include "controls/core/DbgList.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Reads and writes outside the list give the list's message and change nothing; AssignList
// copies in order and keeps a list assigned from itself.
TEST(DbgList, IndexedAccessIsCheckedBothWays)
{
    int a = 1, b = 2, c = 3;
    TDbgList<int> list;
    list.Add(&a);
    list.Add(&b);
    QString error;
    EXPECT_EQ(list.GetItemsEx(1, &error), &b);
    EXPECT_TRUE(error.isEmpty());
    for (int index : {2, -1, 1000}) {
        error.clear();
        EXPECT_EQ(list.GetItemsEx(index, &error), nullptr) << index;
        EXPECT_EQ(error, QStringLiteral("Index out of bounds in list read access")) << index;
        error.clear();
        EXPECT_FALSE(list.SetItemsEx(index, &c, &error)) << index;
        EXPECT_EQ(error, QStringLiteral("Index out of bounds in list write access")) << index;
    }
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.SetItemsEx(0, &c));
    EXPECT_EQ(list.GetItemsEx(0), &c);

    TDbgList<int> copy;
    copy.Add(&a);
    copy.AssignList(list);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetItemsEx(0), &c);
    EXPECT_EQ(copy.GetItemsEx(1), &b);
    copy.AssignList(copy);
    EXPECT_EQ(copy.Count(), 2);
}

}  // namespace
}  // namespace zfw
