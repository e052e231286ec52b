// The undo history heard from the grid's operations: single changes, sequences bracketed by
// the operations' steps, the limit, and the changes that end the history.

#include "grid/core/ExtGridUndoRedo.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace zfw {
namespace {

// A 4 x 5 store, one fixed row and column; the history listens to its operations.
class UndoFixture : public ::testing::Test {
protected:
    UndoFixture() { undo.SetGrid(&ops); }
    QString at(int c, int r) const { return store.GetGridCell(c, r); }
    QStringList column1() const
    {
        QStringList out;
        for (int r = 1; r < store.RowCount(); ++r)
            out << at(1, r);
        return out;
    }
    CellStore store{4, 5};
    GridOps ops{store};
    TExtGridUndoRedo undo;
};

TEST_F(UndoFixture, UndoRedoWalkTheHistoryAndOwnWritesAreNotRecorded)
{
    ops.setText(1, 1, "a");
    ops.setText(1, 2, "b");
    ops.setText(1, 3, "c");
    ASSERT_EQ(undo.Items().size(), 3u);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(column1(), (QStringList{"a", "", "", ""}));
    undo.Redo();
    EXPECT_EQ(undo.Level(), 2);
    EXPECT_EQ(column1(), (QStringList{"a", "b", "", ""}));
    // The writes of Undo and Redo added nothing.
    EXPECT_EQ(undo.Items().size(), 3u);
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_TRUE(undo.CanRedo());
}

TEST_F(UndoFixture, ANewChangeDropsTheUndoneEntries)
{
    ops.setText(1, 1, "a");
    ops.setText(1, 2, "b");
    ops.setText(1, 3, "c");
    undo.Undo();
    undo.Undo();
    ops.setText(1, 4, "d");
    EXPECT_EQ(undo.Items().size(), 2u);
    EXPECT_FALSE(undo.CanRedo());
    // The undone "c" must not come back with the undo of "d" or of "a".
    undo.Undo();
    EXPECT_EQ(column1(), (QStringList{"a", "", "", ""}));
    undo.Undo();
    EXPECT_EQ(column1(), (QStringList{"", "", "", ""}));
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(UndoFixture, AStepOfTheOperationsIsOneUndo)
{
    ops.setText(2, 1, "before");
    {
        GridOpsStep step(ops);
        ops.setText(1, 1, "x");
        {
            GridOpsStep inner(ops);  // nested: still the same step
            ops.setText(1, 2, "y");
        }
        EXPECT_FALSE(undo.CanUndo()) << "no undo while the step is open";
        ops.clearCell(2, 1);
    }
    EXPECT_EQ(undo.Items().size(), 6u);  // one change, then start, three changes, stop
    undo.Undo();
    EXPECT_EQ(undo.Level(), 1);
    EXPECT_EQ(column1(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(at(2, 1), "before");
    undo.Redo();
    EXPECT_EQ(undo.Level(), 6);
    EXPECT_EQ(column1(), (QStringList{"x", "y", "", ""}));
    EXPECT_EQ(at(2, 1), "");
}

TEST_F(UndoFixture, EmptyStepsLeaveNothingAndAnEndWithoutBeginIsIgnored)
{
    ops.endStep();
    {
        GridOpsStep step(ops);
        ops.setText(1, 1, "");  // no change
    }
    EXPECT_TRUE(undo.Items().empty());
    undo.StartSequence();
    undo.StopSequence();
    undo.StopSequence();
    EXPECT_TRUE(undo.Items().empty());
    EXPECT_EQ(ops.stepDepth(), 0);
}

TEST_F(UndoFixture, AMultiCellWriteIsOneStepAndPutsBackEveryOldText)
{
    ops.setText(1, 1, "old");
    ops.setTexts({{1, 1, "p"}, {1, 2, "q"}, {1, 1, "r"}});
    EXPECT_EQ(column1(), (QStringList{"r", "q", "", ""}));
    undo.Undo();
    EXPECT_EQ(column1(), (QStringList{"old", "", "", ""}));
    undo.Redo();
    EXPECT_EQ(column1(), (QStringList{"r", "q", "", ""}));
}

TEST_F(UndoFixture, MaxLevelDropsTheOldestStepsAndNeverHalfASequence)
{
    undo.MaxLevel = 2;
    ops.setText(1, 1, "a");
    ops.setText(1, 2, "b");
    ops.setText(1, 3, "c");
    EXPECT_EQ(undo.Level(), 2);
    EXPECT_EQ(undo.Items().front().Value, "b");
    {
        GridOpsStep step(ops);
        ops.setText(2, 1, "s1");
        ops.setText(2, 2, "s2");
        ops.setText(2, 3, "s3");
    }
    // "b" went; the sequence stays whole behind "c".
    ASSERT_EQ(undo.Items().size(), 6u);
    EXPECT_EQ(undo.Items().front().Value, "c");
    ops.setText(1, 4, "d");
    ASSERT_EQ(undo.Items().size(), 6u);
    EXPECT_TRUE(undo.Items().front().SequenceStart);
    // Now the whole sequence is the oldest step and goes at once.
    ops.setText(3, 1, "e");
    ASSERT_EQ(undo.Items().size(), 2u);
    EXPECT_EQ(undo.Items().front().Value, "d");
    undo.Undo();
    undo.Undo();
    undo.Undo();  // nothing left: no change, no negative level
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(column1(), (QStringList{"a", "b", "c", ""}));
    EXPECT_EQ(at(2, 1), "s1");
}

TEST_F(UndoFixture, EventsAndTheCurrentCellFollowEachAppliedEntry)
{
    ops.setText(1, 2, "new");
    std::vector<QString> heard;
    undo.OnUndo = [&](QObject*, TBaseGrid*, int c, int r, const QString& now, const QString& to) {
        heard.push_back(QStringLiteral("undo %1,%2 %3->%4").arg(c).arg(r).arg(now, to));
    };
    undo.OnRedo = [&](QObject*, TBaseGrid*, int c, int r, const QString& now, const QString& to) {
        heard.push_back(QStringLiteral("redo %1,%2 %3->%4").arg(c).arg(r).arg(now, to));
    };
    undo.OnCellApplied = [&](int c, int r) {
        heard.push_back(QStringLiteral("at %1,%2").arg(c).arg(r));
    };
    undo.Undo();
    undo.Redo();
    EXPECT_EQ(heard,
              (std::vector<QString>{"undo 1,2 new->", "at 1,2", "redo 1,2 ->new", "at 1,2"}));
}

// The events see the cell's text as Cells answers it: through the display-text hook, and of
// the base cell for a cell of a merged area.
TEST_F(UndoFixture, EventsSeeTheTextAsCellsAnswersIt)
{
    ops.setText(1, 2, "new");
    ASSERT_TRUE(ops.merge(1, 2, 2, 1));
    ops.setDisplTextHook([](int, int, QString& v) { v += QStringLiteral("!"); });
    QString seen;
    undo.OnUndo = [&](QObject*, TBaseGrid*, int, int, const QString& now, const QString&) {
        seen = now;
    };
    undo.Undo();
    EXPECT_EQ(seen, QStringLiteral("new!"));
}

TEST_F(UndoFixture, ChangesThatMoveCellsEndTheHistory)
{
    ops.setText(1, 1, "a");
    ops.setText(1, 2, "b");
    ops.insertRows(1, 1);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_TRUE(undo.Items().empty());
    // Its texts stay where the insert put them.
    EXPECT_EQ(at(1, 2), "a");
    ops.setText(1, 1, "c");
    ops.hideRows(3, 3);
    EXPECT_TRUE(undo.Items().empty());
}

TEST_F(UndoFixture, ASmallerCountKeepsTheHistoryOfTheCellsItHides)
{
    ops.setText(1, 1, "a");
    ops.setText(1, 4, "far");
    ops.setRowCount(3);
    EXPECT_EQ(undo.Items().size(), 2u);
    undo.Undo();
    ops.setRowCount(5);
    EXPECT_EQ(at(1, 4), "");
    undo.Redo();
    EXPECT_EQ(at(1, 4), "far");
}

TEST_F(UndoFixture, NothingHappensWithoutAGridAndResetEmptiesAll)
{
    ops.setText(1, 1, "a");
    undo.SetGrid(nullptr);
    ops.setText(1, 2, "b");  // not heard
    undo.Undo();
    EXPECT_EQ(at(1, 1), "a");
    EXPECT_EQ(undo.Items().size(), 1u);
    undo.SetGrid(&ops);
    undo.Undo();
    EXPECT_EQ(at(1, 1), "");
    undo.Reset();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoFixture, WritesOfOneEditingAreOneEntry)
{
    quint64 editing = 7;
    undo.MergeKey = [&](int, int) { return editing; };
    ops.setText(1, 1, "a");
    ops.setText(1, 1, "ab");
    ops.setText(1, 1, "abc");
    ASSERT_EQ(undo.Items().size(), 1u);
    EXPECT_EQ(undo.Items()[0].OrigValue, "");
    EXPECT_EQ(undo.Items()[0].Value, "abc");
    ops.setText(1, 2, "other cell");
    editing = 8;  // a new editing of the first cell: its own entry
    ops.setText(1, 1, "abcd");
    ops.setText(1, 1, "abc");  // typed back to where it began: nothing to undo
    EXPECT_EQ(undo.Items().size(), 2u);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(column1(), (QStringList{"", "", "", ""}));
}

TEST(ExtGridUndoRedo, LeavesTheOperationsWhenDestroyed)
{
    CellStore store{3, 3};
    GridOps ops{store};
    {
        TExtGridUndoRedo undo;
        undo.SetGrid(&ops);
    }
    EXPECT_TRUE(ops.setText(1, 1, "after"));  // no listener left behind
}

}  // namespace
}  // namespace zfw
