// Undo and redo on a shown grid: an editing committed in the text editor is one step, and the
// undone cell becomes the current one (display column of its real column).

#include "grid/ExtGrid.h"
#include "grid/edit/ExtInplaceEdit.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

// 5 real columns, real column 1 hidden; 5 rows, one fixed row and column.
class UndoGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 5, {300, 110});
        for (int c = 0; c < 5; ++c)
            for (int r = 1; r < 5; ++r)
                grid->SetCellEx(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        grid->HideColumn(1);
        grid->SetOptions(grid->Options() | goEditing);
        grid->SetUndoRedo(&undo);
        ASSERT_TRUE(test::showActive(*window, *grid));
    }
    void typeAndEnter(const QString& s)
    {
        QTest::keyClicks(grid, s.left(1));
        ASSERT_TRUE(grid->EditorMode() && grid->NormalEdit());
        QTest::keyClicks(grid->NormalEdit(), s.mid(1));
        QTest::keyClick(grid->NormalEdit(), Qt::Key_Return);
        QApplication::processEvents();
    }

    TExtGridUndoRedo undo;
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_F(UndoGrid, AnEditingCommittedInTheEditorIsOneUndoAndTheCellBecomesCurrent)
{
    // The events name the history and the grid it serves.
    QObject* sender = nullptr;
    TBaseGrid* named = nullptr;
    undo.OnUndo = [&](QObject* s, TBaseGrid* g, int, int, const QString&, const QString&) {
        sender = s;
        named = g;
    };
    grid->MoveCurrentCell(2, 3, true, true);  // shows real column 3
    typeAndEnter(QStringLiteral("new"));
    ASSERT_EQ(grid->GetCellEx(3, 3), QStringLiteral("new"));
    grid->MoveCurrentCell(1, 1, true, true);
    typeAndEnter(QStringLiteral("x"));
    ASSERT_EQ(undo.Items().size(), 2u);
    undo.Undo();
    EXPECT_EQ(grid->GetCellEx(2, 1), QStringLiteral("c2r1"));
    EXPECT_EQ(sender, &undo);
    EXPECT_EQ(named, grid);
    undo.Undo();
    EXPECT_EQ(grid->GetCellEx(3, 3), QStringLiteral("c3r3"));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    undo.Redo();
    EXPECT_EQ(grid->GetCellEx(3, 3), QStringLiteral("new"));
}

// A run of undos makes each written cell current at once and scrolls once, when the event
// loop runs, to the last of them; a cell already in view scrolls nothing.
TEST_F(UndoGrid, UndosScrollOnceToTheLastCell)
{
    grid->SetRowCount(60);
    grid->SetCellEx(2, 40, QStringLiteral("far"));
    grid->SetCellEx(3, 50, QStringLiteral("farther"));
    grid->SetCellEx(2, 2, QStringLiteral("near"));
    ASSERT_EQ(grid->TopRow(), 1);
    int topLeftChanges = 0;
    grid->OnTopLeftChanged = [&](QObject*) { ++topLeftChanges; };

    undo.Undo();
    EXPECT_EQ(grid->Row(), 2);
    QApplication::processEvents();
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(topLeftChanges, 0) << "a cell in view scrolls nothing";

    undo.Undo();
    undo.Undo();
    EXPECT_EQ(grid->Row(), 40) << "the cell is current at once";
    EXPECT_EQ(grid->Col(), 1);
    QApplication::processEvents();
    EXPECT_EQ(topLeftChanges, 1) << "one scroll for both undos";
    EXPECT_LE(grid->TopRow(), 40);
    EXPECT_GE(grid->TopRow() + grid->VisibleRowCount(), 41) << "the last cell is in view";
    EXPECT_EQ(grid->GetCellEx(2, 40), QStringLiteral(""));
}

TEST_F(UndoGrid, EitherMayGoFirst)
{
    auto other = std::make_unique<TExtGridUndoRedo>();
    grid->SetUndoRedo(other.get());
    grid->SetCellEx(2, 2, QStringLiteral("y"));
    EXPECT_EQ(other->Items().size(), 1u);
    EXPECT_EQ(other->OwnerGrid(), grid);
    EXPECT_TRUE(undo.Items().empty());
    EXPECT_EQ(undo.OwnerGrid(), nullptr);
    other.reset();
    EXPECT_EQ(grid->UndoRedo(), nullptr);
    grid->SetCellEx(2, 2, QStringLiteral("z"));
    grid->SetUndoRedo(&undo);
    window.reset();  // the grid goes before the history
    EXPECT_EQ(undo.Grid(), nullptr);
    EXPECT_EQ(undo.OwnerGrid(), nullptr);
    undo.Undo();
}

}  // namespace
}  // namespace zfw
