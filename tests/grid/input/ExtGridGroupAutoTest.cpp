// Grouping's automatic settings driven as a user would: AutoSelectGroup selects a group's rows
// on a click on its header, AutoCheckGroup carries a header's box to its rows and shows the
// rows' common state in the header, AutoColumnMerge merges equal neighbours again after a
// header click sorted the grid.
//
// Fixture: a window with a grid of 5 columns, one fixed row and column; column 1 holds the
// groups A A A B B, column 2 the texts t1 .. t5, grouped on column 1: headers A (row 1) and
// B (row 5).

#include "grid/ExtGrid.h"
#include "grid/core/ExtGridUndoRedo.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

class GroupWindow {
public:
    explicit GroupWindow(bool group = true)
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {300, 200});
        const char* const groups[] = {"A", "A", "A", "B", "B"};
        for (int r = 1; r < 6; ++r) {
            grid->SetCellEx(1, r, groups[r - 1]);
            grid->SetCellEx(2, r, QStringLiteral("t%1").arg(r));
        }
        if (group)
            grid->Group(1);
    }
    bool show() { return test::showActive(*window, *grid); }
    QWidget* vp() const { return grid->viewport(); }
    void click(int DCol, int ARow)
    {
        const TRect r = grid->CellRect(DCol, ARow);
        QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
    }
    // The box of a check-box cell is at its left.
    void clickBox(int DCol, int ARow)
    {
        const TRect r = grid->CellRect(DCol, ARow);
        QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(r.Left + 2 + grid->ControlLook.CheckSize() / 2,
                                 r.Top + r.Height() / 2));
    }
    std::vector<bool> ticks(int ACol)
    {
        std::vector<bool> t;
        for (int r = 1; r < grid->RowCount(); ++r) {
            bool s = false;
            grid->GetCheckBoxState(ACol, r, s);
            t.push_back(s);
        }
        return t;
    }
    TCheckBoxState headerState(int ACol, int ARow)
    {
        TCheckBoxState s = cbUnchecked;
        grid->GetCheckBoxState(ACol, ARow, s);
        return s;
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST(AutoSelectGroup, AClickOnAnOpenHeaderSelectsItsGroup)
{
    GroupWindow w;
    ASSERT_TRUE(w.show());
    w.grid->Grouping.AutoSelectGroup = true;
    w.click(2, 5);
    const TGridRect s = w.grid->Selection();
    EXPECT_EQ(s.Top, 5);
    EXPECT_EQ(s.Bottom, 7);
    EXPECT_EQ(s.Left, 1);
    EXPECT_EQ(s.Right, w.grid->ColCount() - 1);
}

TEST(AutoSelectGroup, NotOnAFoldedHeaderNorWhenOff)
{
    GroupWindow w;
    ASSERT_TRUE(w.show());
    w.click(2, 1);
    EXPECT_EQ(w.grid->Selection().Bottom, 1) << "off: the cell alone";
    w.grid->Grouping.AutoSelectGroup = true;
    w.grid->ContractNode(1);
    w.click(2, 1);
    EXPECT_EQ(w.grid->Selection().Bottom, 1);
}

TEST(AutoSelectGroup, DisjunctRowSelectionGetsTheGroupsRows)
{
    GroupWindow w;
    ASSERT_TRUE(w.show());
    w.grid->Grouping.AutoSelectGroup = true;
    w.grid->MouseActions.SetDisjunctRowSelect(true);
    w.click(2, 1);
    for (int r = 2; r <= 4; ++r)
        EXPECT_TRUE(w.grid->GetRowSelect(r)) << r;
    EXPECT_FALSE(w.grid->GetRowSelect(6));
}

TEST(AutoCheckGroup, AHeadersBoxTicksItsRowsFoldedOrNot)
{
    GroupWindow w;
    ASSERT_TRUE(w.show());
    w.grid->Grouping.AutoCheckGroup = true;
    w.grid->ControlLook.CheckAlwaysActive = true;
    w.grid->AddCheckBoxColumn(3, false, false);
    ASSERT_TRUE(w.grid->HasCheckBox(3, 1));
    w.clickBox(3, 1);
    EXPECT_EQ(w.headerState(3, 1), cbChecked);
    EXPECT_EQ(w.ticks(3), (std::vector<bool>{false, true, true, true, false, false, false}));
    // Folded, the rows are ticked where they are kept.
    w.grid->ContractNode(5);
    w.clickBox(3, 5);
    EXPECT_EQ(w.headerState(3, 5), cbChecked);
    w.grid->ExpandNode(5);
    EXPECT_EQ(w.ticks(3), (std::vector<bool>{false, true, true, true, false, true, true}));
    w.clickBox(3, 1);
    EXPECT_EQ(w.headerState(3, 1), cbUnchecked);
    EXPECT_EQ(w.ticks(3), (std::vector<bool>{false, false, false, false, false, true, true}));
}

TEST(AutoCheckGroup, ARowsBoxShowsTheGroupsStateInItsHeader)
{
    GroupWindow w;
    ASSERT_TRUE(w.show());
    w.grid->Grouping.AutoCheckGroup = true;
    w.grid->ControlLook.CheckAlwaysActive = true;
    w.grid->AddCheckBoxColumn(3, false, false);
    w.clickBox(3, 2);
    EXPECT_EQ(w.headerState(3, 1), cbGrayed);
    w.clickBox(3, 3);
    w.clickBox(3, 4);
    EXPECT_EQ(w.headerState(3, 1), cbChecked);
    w.clickBox(3, 3);
    EXPECT_EQ(w.headerState(3, 1), cbGrayed);
    EXPECT_EQ(w.headerState(3, 5), cbUnchecked) << "the other group is left alone";
}

TEST(AutoCheckGroup, OffTheHeaderBoxIsAPlainThreeStateBox)
{
    GroupWindow w;
    ASSERT_TRUE(w.show());
    w.grid->ControlLook.CheckAlwaysActive = true;
    w.grid->AddCheckBoxColumn(3, false, false);
    w.clickBox(3, 1);
    EXPECT_EQ(w.headerState(3, 1), cbGrayed);
    EXPECT_EQ(w.ticks(3), (std::vector<bool>(7, false)));
}

// Sorting on column 3 turns A A A B B into B B A A A: the merges follow the new order.
TEST(AutoColumnMerge, EqualNeighboursMergedAgainAfterAHeaderSort)
{
    {
        GroupWindow w(false);
        const char* const keys[] = {"3", "4", "5", "1", "2"};
        for (int r = 1; r < 6; ++r)
            w.grid->SetCellEx(3, r, keys[r - 1]);
        w.grid->MergeColumnCells(1, true);
        ASSERT_EQ(w.grid->store().FullCell(1, 1).Bottom, 3);
        ASSERT_TRUE(w.show());
        w.grid->SortSettings.SetShow(true);
        w.grid->SortSettings.AutoColumnMerge = true;
        w.click(3, 0);
        std::vector<std::string> col1;
        for (int r = 1; r < 6; ++r)
            col1.push_back(w.grid->Cells(1, r).toStdString());
        EXPECT_EQ(col1, (std::vector<std::string>{"B", "B", "A", "A", "A"}));
        const TCellRange b = w.grid->store().FullCell(1, 1);
        const TCellRange a = w.grid->store().FullCell(1, 3);
        EXPECT_EQ(b.Top, 1);
        EXPECT_EQ(b.Bottom, 2);
        EXPECT_EQ(a.Top, 3);
        EXPECT_EQ(a.Bottom, 5);
        EXPECT_EQ(w.grid->Cells(2, 1).toStdString(), "t4");
    }
}

// With CheckAllCheck the header's box ticks every row, and one Undo takes every row back, as
// the one click it was.
TEST(CheckAllCheck, AHeadersBoxTicksEveryRowInOneUndoStep)
{
    GroupWindow w(false);
    ASSERT_TRUE(w.show());
    w.grid->MouseActions.CheckAllCheck = true;
    w.grid->ControlLook.CheckAlwaysActive = true;
    ASSERT_EQ(w.grid->AddCheckBoxColumn(3, false, true), QString());
    ASSERT_TRUE(w.grid->HasCheckBox(3, 0));
    TExtGridUndoRedo undo;
    w.grid->SetUndoRedo(&undo);
    w.clickBox(3, 0);
    EXPECT_EQ(w.ticks(3), std::vector<bool>(5, true));
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(w.ticks(3), std::vector<bool>(5, false)) << "one undo left some rows ticked";
    w.grid->SetUndoRedo(nullptr);
}

}  // namespace
}  // namespace zfw
