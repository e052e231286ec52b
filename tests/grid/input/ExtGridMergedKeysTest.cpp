// The arrow keys over a merged area, driven as a user would: a step leaves the area from its
// far edge, and the current cell always ends on the base cell of an area. With the last row
// hidden (the floating footer's row), no key makes it the current row. The steps belong to
// the base grid: a bare base grid takes them too.
//
// Fixture: 7 columns, 6 rows, one fixed row and column; real columns 2..4 of rows 1..2 merged.

#include "grid/ExtGrid.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct MergedKeyCase {
    const char* name;
    Qt::Key key;
    QPoint from;  // current cell before the key (display column, row)
    QPoint to;
};

const MergedKeyCase kMergedKeys[] = {
    {"RightFromTheBaseLeavesTheArea", Qt::Key_Right, {2, 1}, {5, 1}},
    {"LeftFromTheBaseLeavesTheArea", Qt::Key_Left, {2, 1}, {1, 1}},
    {"DownFromTheBaseLeavesTheArea", Qt::Key_Down, {2, 1}, {2, 3}},
    {"RightIntoTheAreaLandsOnTheBase", Qt::Key_Right, {1, 2}, {2, 1}},
    {"UpIntoTheAreaLandsOnTheBase", Qt::Key_Up, {3, 3}, {2, 1}},
    {"LeftIntoTheAreaLandsOnTheBase", Qt::Key_Left, {5, 2}, {2, 1}},
    {"PlainCellsStepOneCell", Qt::Key_Down, {5, 3}, {5, 4}},
};

class ExtGridMergedKeys : public ::testing::TestWithParam<MergedKeyCase> {
protected:
    // The steps belong to the base grid: a bare base grid steps as the string grid does.
    void expectStep(TBaseGrid& g)
    {
        test::shapeSmallGrid(g, 7, 6, {420, 160}, 50, 20);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        ASSERT_TRUE(g.MergeCells(2, 1, 3, 2));
        const MergedKeyCase& c = GetParam();
        ASSERT_TRUE(g.MoveCurrentCell(c.from.x(), c.from.y(), true, true));
        QTest::keyClick(&g, c.key);
        EXPECT_EQ(g.Col(), c.to.x());
        EXPECT_EQ(g.Row(), c.to.y());
    }
};

TEST_P(ExtGridMergedKeys, StepOverTheWholeArea)
{
    TExtStringGrid g;
    expectStep(g);
}

TEST_P(ExtGridMergedKeys, StepOverTheWholeAreaOfABareBaseGrid)
{
    TBaseGrid g;
    g.SetOptions(g.Options() & ~TGridOptions(goRangeSelect));
    expectStep(g);
}

INSTANTIATE_TEST_SUITE_P(Keys, ExtGridMergedKeys, ::testing::ValuesIn(kMergedKeys),
                         test::CaseName());

TEST(ExtGridMergedKeysEdge, AreaAtTheRightEdgeKeepsTheBase)
{
    TExtStringGrid g;
    test::shapeSmallGrid(g, 5, 4, {300, 100}, 50, 20);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    ASSERT_TRUE(g.MergeCells(3, 1, 2, 1));
    ASSERT_TRUE(g.MoveCurrentCell(3, 1, true, true));
    QTest::keyClick(&g, Qt::Key_Right);
    EXPECT_EQ(QPoint(g.Col(), g.Row()), QPoint(3, 1));
}

// Both grid kinds: the string grid and a bare base grid.
template <class Grid>
class HiddenLastRowKeys : public ::testing::Test {
};
using GridKinds = ::testing::Types<TExtStringGrid, TBaseGrid>;
TYPED_TEST_SUITE(HiddenLastRowKeys, GridKinds);

TYPED_TEST(HiddenLastRowKeys, KeysNeverMakeTheHiddenLastRowCurrent)
{
    TypeParam g;
    test::shapeSmallGrid(g, 3, 10, {200, 110}, 50, 20);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.SetHideLastRow(true);
    ASSERT_TRUE(g.MoveCurrentCell(1, 7, true, true));
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_PageDown}) {
        QTest::keyClick(&g, key);
        EXPECT_EQ(g.Row(), 8);
    }
    g.SetHideLastRow(false);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 9);
}

// The bare base grid's wheel: one row per notch, over a merged area as the arrows step, and
// never onto the hidden last row.
TEST(BaseGridWheel, StopsBeforeTheHiddenLastRowAndEndsOnTheBase)
{
    TBaseGrid g;
    test::shapeSmallGrid(g, 3, 10, {200, 110}, 50, 20);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    ASSERT_TRUE(g.MergeCells(1, 3, 1, 2));
    ASSERT_TRUE(g.MoveCurrentCell(1, 2, true, true));
    g.DoMouseWheelDown({}, {});
    EXPECT_EQ(QPoint(g.Col(), g.Row()), QPoint(1, 3));
    g.DoMouseWheelDown({}, {});
    EXPECT_EQ(QPoint(g.Col(), g.Row()), QPoint(1, 5)) << "the next notch leaves the area";
    g.DoMouseWheelUp({}, {});
    EXPECT_EQ(QPoint(g.Col(), g.Row()), QPoint(1, 3)) << "back into the area: on its base";
    g.DoMouseWheelUp({}, {});
    EXPECT_EQ(QPoint(g.Col(), g.Row()), QPoint(1, 2));

    g.SetHideLastRow(true);
    ASSERT_TRUE(g.MoveCurrentCell(1, 7, true, true));
    for (int i = 0; i < 3; ++i)
        g.DoMouseWheelDown({}, {});
    EXPECT_EQ(g.Row(), 8);
    EXPECT_LE(g.TopRow() + g.VisibleRowCount() - 1, 9);
}

}  // namespace
}  // namespace zfw
