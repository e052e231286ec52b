// The grid's one mutation path: every kind of operation sends exactly one notice with its kind
// and range (a text also its old and new text) when it changes something, and none when it is
// refused; a multi-cell write that throws half-way leaves nothing of itself behind.

#include "grid/core/GridOps.h"

#include "support/CaseName.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace zfw {
namespace {

// Keeps every notice GridOps sends, in the order heard, so a test can check that there is exactly
// one and compare it whole with the expected GridChange.
struct Recorder : GridChangeListener {
    std::vector<GridChange> heard;
    void gridChange(const GridChange& change) override { heard.push_back(change); }
};

// An 8 x 6 store (one fixed row and column), texts in column 1.
class OpsFixture {
public:
    // Column 1 of real row r holds "r<r>" ("r0" to "r5"), so a row's text tells where it started.
    // The recorder is added only after those texts are written, so it hears only what the test
    // itself does.
    OpsFixture()
    {
        for (int r = 0; r < 6; ++r)
            store.SetGridCell(1, r, QStringLiteral("r%1").arg(r));
        ops.addListener(&rec);
    }
    // Members are built in declaration order, so the store exists before `ops` takes it; `rec` is
    // registered in the constructor body, after all three exist.
    CellStore store{8, 6};
    GridOps ops{store};
    Recorder rec;
};

// One row of the notice table: the operation, whether it is accepted, and whether it sends a
// notice. An accepted operation can still send none when it changes nothing, as writing a cell's
// own text does.
struct OpCase {
    const char* name;
    std::function<bool(GridOps&)> op;
    bool accepted;
    // The one notice expected; none when `notice` is false.
    bool notice;
    // The range reads {left column, top row, right column, bottom row}: setRowCount(4) on the
    // 8-column store gives {0, 0, 7, 3}, the whole new grid. The two texts are the old and new
    // text, set only for Text and Cleared.
    GridChange expected;
    // Puts the store into the state the operation needs (a hidden row, a merged area).
    std::function<void(CellStore&)> prepare = {};
};

class GridOpsNotices : public ::testing::TestWithParam<OpCase> {};

// `prepare` works on the store directly, before the operation runs. A refused or no-op case must
// leave the recorder empty; otherwise exactly one notice must arrive, equal to `expected`, and the
// store must still pass its own consistency check.
TEST_P(GridOpsNotices, OneNoticePerChangeNoneWhenRefused)
{
    const OpCase& oc = GetParam();
    OpsFixture f;
    if (oc.prepare)
        oc.prepare(f.store);
    EXPECT_EQ(oc.op(f.ops), oc.accepted);
    if (!oc.notice) {
        EXPECT_TRUE(f.rec.heard.empty());
        return;
    }
    ASSERT_EQ(f.rec.heard.size(), 1u);
    EXPECT_EQ(f.rec.heard.front(), oc.expected);
    QString why;
    EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
}

using K = GridChangeKind;
// Worked ranges: merge(2, 2, 2, 3) covers 2 columns and 3 rows, so {2, 2, 3, 4}, while merge(7, 2,
// 2, 1) would need column 8 and is refused. With column 2 hidden, setAllColWidths(4, 99) sends a
// ColWidth notice at display column 3; with column 4 itself hidden, it sends a Hidden notice at
// column 4.
const OpCase kOps[] = {
    {"Text",
     [](GridOps& o) { return o.setText(1, 2, "new"); },
     true,
     true,
     {K::Text, {1, 2, 1, 2}, "r2", "new"}},
    {"SameTextChangesNothing", [](GridOps& o) { return o.setText(1, 2, "r2"); }, true, false, {}},
    {"TextAtANegativeIndexRefused",
     [](GridOps& o) { return o.setText(-1, 2, "x"); },
     false,
     false,
     {}},
    {"TextFarOutsideRefused",
     [](GridOps& o) { return o.setText(1, 100000, "x"); },
     false,
     false,
     {}},
    {"Texts",
     [](GridOps& o) {
         // The Texts range is the box around all written cells, (1,1) to (3,4), with no old or new
         // text.
         return o.setTexts({{1, 1, "a"}, {3, 4, "b"}});
     },
     true,
     true,
     {K::Texts, {1, 1, 3, 4}, {}, {}}},
    {"TextsWithOneCellOutsideRefused",
     [](GridOps& o) {
         // Column 9 lies outside columns 0 to 7, so the whole batch is refused and "a" is not
         // written either.
         return o.setTexts({{1, 1, "a"}, {9, 4, "b"}});
     },
     false,
     false,
     {}},
    {"Properties",
     [](GridOps& o) {
         // The callback edits the cell's properties; the notice covers only that one cell.
         return o.changeProperties(2, 3, [](TCellProperties& p) { p.ReadOnly = true; });
     },
     true,
     true,
     {K::Properties, {2, 3, 2, 3}, {}, {}}},
    {"PropertiesOutsideRefused",
     [](GridOps& o) { return o.changeProperties(2, 30, [](TCellProperties&) {}); },
     false,
     false,
     {}},
    {"RowCount",
     [](GridOps& o) { return o.setRowCount(4); },
     true,
     true,
     {K::Counts, {0, 0, 7, 3}, {}, {}}},
    {"NegativeRowCountRefused", [](GridOps& o) { return o.setRowCount(-1); }, false, false, {}},
    {"ColCount",
     [](GridOps& o) { return o.setColCount(3); },
     true,
     true,
     {K::Counts, {0, 0, 2, 5}, {}, {}}},
    {"FixedRows",
     [](GridOps& o) { return o.setFixedRows(2); },
     true,
     true,
     {K::Fixed, {0, 0, 7, 5}, {}, {}}},
    {"ColWidth",
     [](GridOps& o) { return o.setColWidth(2, 90); },
     true,
     true,
     {K::ColWidth, {2, 0, 2, 5}, {}, {}}},
    {"ColWidthOutsideRefused", [](GridOps& o) { return o.setColWidth(8, 90); }, false, false, {}},
    {"RowHeight",
     [](GridOps& o) { return o.setRowHeight(3, 40); },
     true,
     true,
     {K::RowHeight, {0, 3, 7, 3}, {}, {}}},
    {"Merge",
     [](GridOps& o) { return o.merge(2, 2, 2, 3); },
     true,
     true,
     {K::Merge, {2, 2, 3, 4}, {}, {}}},
    {"MergeLeavingTheGridRefused",
     [](GridOps& o) { return o.merge(7, 2, 2, 1); },
     false,
     false,
     {}},
    {"HideRows",
     [](GridOps& o) { return o.hideRows(2, 3); },
     true,
     true,
     {K::HideRows, {0, 2, 7, 3}, {}, {}}},
    {"HideCols",
     [](GridOps& o) { return o.hideCols(4, 4); },
     true,
     true,
     {K::HideCols, {4, 0, 4, 5}, {}, {}}},
    {"InsertRows",
     [](GridOps& o) { return o.insertRows(2, 2); },
     true,
     true,
     {K::InsertRows, {0, 2, 7, 3}, {}, {}}},
    {"InsertRowsBeyondTheEndRefused",
     [](GridOps& o) { return o.insertRows(7, 1); },
     false,
     false,
     {}},
    {"DeleteRows",
     [](GridOps& o) { return o.deleteRows(4, 5); },
     true,
     true,
     {K::DeleteRows, {0, 4, 7, 5}, {}, {}}},
    {"InsertCols",
     [](GridOps& o) { return o.insertCols(1, 1); },
     true,
     true,
     {K::InsertCols, {1, 0, 1, 5}, {}, {}}},
    {"DeleteCols",
     [](GridOps& o) { return o.deleteCols(6, 1); },
     true,
     true,
     {K::DeleteCols, {6, 0, 6, 5}, {}, {}}},
    {"MoveRows",
     [](GridOps& o) { return o.moveRows(1, 3, 1); },
     true,
     true,
     {K::MoveRows, {0, 1, 7, 3}, {}, {}}},
    {"DeleteRowList",
     [](GridOps& o) {
         // The list is out of order, repeats 4 and names row 9, past the last row 5; the store
         // removes rows 1 and 4 once each, and the operation is still accepted.
         return o.deleteRowList({4, 1, 4, 9});
     },
     true,
     true,
     {K::DeleteRows, {0, 1, 7, 3}, {}, {}}},
    {"DeleteRowListNothingRefused",
     [](GridOps& o) {
         // Neither -1 nor 6 is a row of the 6-row store, so nothing is left to delete and the call
         // is refused.
         return o.deleteRowList({-1, 6});
     },
     false,
     false,
     {}},
    {"PermuteRows",
     [](GridOps& o) {
         // Display rows 2, 3 and 4 receive old rows 4, 2 and 3; the notice spans from the start
         // row over as many rows as the list has.
         return o.permuteRows(2, {4, 2, 3});
     },
     true,
     true,
     {K::MoveRows, {0, 2, 7, 4}, {}, {}}},
    {"PermuteRowsRepeatedRefused",
     [](GridOps& o) {
         // A repeated entry is no permutation, so the call is refused.
         return o.permuteRows(2, {2, 2, 3});
     },
     false,
     false,
     {}},
    {"PermuteRowsPastEndRefused",
     [](GridOps& o) {
         // Starting at row 4, the list needs rows up to 6, but the last row is 5.
         return o.permuteRows(4, {4, 5, 6});
     },
     false,
     false,
     {}},
    {"MoveCol",
     [](GridOps& o) { return o.moveCol(5, 2); },
     true,
     true,
     {K::MoveCol, {2, 0, 5, 5}, {}, {}}},
    {"DeleteRowCells",
     [](GridOps& o) { return o.deleteRowCells(2, 5, 1, 7); },
     true,
     true,
     {K::RowCells, {1, 2, 7, 5}, {}, {}}},
    {"InsertRowCells",
     [](GridOps& o) { return o.insertRowCells(2, 5, 1, 7, {"Y"}); },
     true,
     true,
     {K::RowCells, {1, 2, 7, 5}, {}, {}}},
    {"RowCellsPastTheLastRowRefused",
     [](GridOps& o) { return o.deleteRowCells(2, 6, 1, 7); },
     false,
     false,
     {}},
    {"DefaultColWidth",
     [](GridOps& o) { return o.setDefaultColWidth(30); },
     true,
     true,
     {K::DefaultSize, {0, 0, 7, 5}, {}, {}}},
    {"FixedColWidth",
     [](GridOps& o) { return o.setFixedColWidth(20); },
     true,
     true,
     {K::ColWidth, {0, 0, 0, 5}, {}, {}}},
    {"Split",
     [](GridOps& o) { return o.split(3, 3); },
     true,
     true,
     {K::Split, {2, 2, 3, 3}, {}, {}},
     [](CellStore& s) { s.MergeCells(2, 2, 2, 2); }},
    {"SplitOfAPlainCellChangesNothing", [](GridOps& o) { return o.split(3, 3); }, true, false, {}},
    {"ShowRows",
     [](GridOps& o) { return o.showRows(2, 3); },
     true,
     true,
     {K::ShowRows, {0, 2, 7, 3}, {}, {}},
     [](CellStore& s) { s.HideRows(2, 3); }},
    {"ShowCols",
     [](GridOps& o) { return o.showCols(4, 4); },
     true,
     true,
     {K::ShowCols, {4, 0, 4, 5}, {}, {}},
     [](CellStore& s) { s.HideColumn(4); }},
    {"ShowColsNoneHiddenChangesNothing",
     [](GridOps& o) { return o.showCols(4, 4); },
     true,
     false,
     {}},
    {"ColumnHeaders",
     [](GridOps& o) {
         // Column headers sit in row 0, so the range is that row across all 8 columns.
         return o.setColumnHeaders({"A", "B"});
     },
     true,
     true,
     {K::Headers, {0, 0, 7, 0}, {}, {}}},
    {"RowHeaders",
     [](GridOps& o) {
         // Row headers sit in column 0, down all 6 rows.
         return o.setRowHeaders({"A", "B"});
     },
     true,
     true,
     {K::Headers, {0, 0, 0, 5}, {}, {}}},
    {"HiddenRowText",
     [](GridOps& o) { return o.setHiddenRowText(2, 1, "x"); },
     true,
     true,
     {K::Hidden, {1, 2, 1, 2}, {}, {}},
     [](CellStore& s) { s.HideRow(2); }},
    {"HiddenRowTextOfAShownRowRefused",
     [](GridOps& o) { return o.setHiddenRowText(3, 1, "x"); },
     false,
     false,
     {},
     [](CellStore& s) { s.HideRow(2); }},
    {"HiddenRowProperties",
     [](GridOps& o) {
         // The properties of a hidden row's cell are reached through its real row; the notice is
         // of kind Hidden, at that single cell.
         return o.changeHiddenRowProperties(2, 1, [](TCellProperties& p) { p.ReadOnly = true; });
     },
     true,
     true,
     {K::Hidden, {1, 2, 1, 2}, {}, {}},
     [](CellStore& s) { s.HideRow(2); }},
    {"HiddenColumnWidth",
     [](GridOps& o) { return o.setAllColWidths(4, 99); },
     true,
     true,
     {K::Hidden, {4, 0, 4, 5}, {}, {}},
     [](CellStore& s) { s.HideColumn(4); }},
    {"ShownColumnWidthThroughItsRealIndex",
     [](GridOps& o) { return o.setAllColWidths(4, 99); },
     true,
     true,
     {K::ColWidth, {3, 0, 3, 5}, {}, {}},
     [](CellStore& s) { s.HideColumn(2); }},
    {"Cleared",
     [](GridOps& o) { return o.clearCell(1, 2); },
     true,
     true,
     {K::Cleared, {1, 2, 1, 2}, "r2", ""}},
    {"ClearedOutsideRefused", [](GridOps& o) { return o.clearCell(1, 6); }, false, false, {}},
    {"CheckStateMoved",
     [](GridOps& o) {
         // The callback reports whether the check state changed; only a true result brings a
         // notice, and its range is the one passed in.
         return o.changeCheckState({0, 2, 0, 4}, [] { return true; });
     },
     true,
     true,
     {K::CheckState, {0, 2, 0, 4}, {}, {}}},
    {"CheckStateKept",
     [](GridOps& o) {
         // A false result means nothing moved: the call is accepted, but no notice is sent.
         return o.changeCheckState({0, 2, 0, 2}, [] { return false; });
     },
     true,
     false,
     {}},
    {"CheckStateOutsideRefusedUnapplied",
     [](GridOps& o) {
         // Row 6 lies outside the store. The result is `accepted || applied`, so the expected
         // false proves both that the call was refused and that the callback never ran.
         bool applied = false;
         const bool accepted = o.changeCheckState({0, 5, 0, 6}, [&] { return applied = true; });
         return accepted || applied;
     },
     false,
     false,
     {}},
    {"DisplayTextHook",
     [](GridOps& o) {
         // Setting the hook gives no result to check, so the lambda returns true itself; the Hooks
         // notice covers the whole grid.
         o.setDisplTextHook([](int, int, QString&) {});
         return true;
     },
     true,
     true,
     {K::Hooks, {0, 0, 7, 5}, {}, {}}},
};
INSTANTIATE_TEST_SUITE_P(Ops, GridOpsNotices, ::testing::ValuesIn(kOps), test::CaseName());

// The row tools move texts and properties (a read-only flag here) together, in the columns
// given only.
TEST(GridOpsRowCells, TextsAndFlagsMoveTogether)
{
    // The read-only flag goes on (1, 3), the cell holding "r3", so its move can be followed.
    OpsFixture f;
    f.ops.changeProperties(1, 3, [](TCellProperties& p) { p.ReadOnly = true; });
    // Deleting in rows 2 to 5, columns 1 to 7, drops row 2's cells and moves the ones below up by
    // one: "r3" and its flag land in row 2, and row 5 is left empty.
    ASSERT_TRUE(f.ops.deleteRowCells(2, 5, 1, 7));
    EXPECT_EQ(f.store.GetGridCell(1, 2), "r3");
    // The object is asserted present first, because the next line reads through the pointer.
    ASSERT_TRUE(f.store.GetGridObject(1, 2));
    EXPECT_TRUE(f.store.GetGridObject(1, 2)->ReadOnly);
    EXPECT_EQ(f.store.GetGridCell(1, 5), "");
    // Inserting in the same block pushes the cells down again: "Y" goes into (1, 2), and "r3" with
    // its flag returns to row 3.
    ASSERT_TRUE(f.ops.insertRowCells(2, 5, 1, 7, {"Y"}));
    EXPECT_EQ(f.store.GetGridCell(1, 2), "Y");
    EXPECT_EQ(f.store.GetGridCell(1, 3), "r3");
    EXPECT_TRUE(f.store.GetGridObject(1, 3)->ReadOnly);
    QString why;
    EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
}

// A permutation moves whole rows (hidden columns, properties and heights along), keeps a hidden
// row at its real place and splits a merged area it cuts.
TEST(GridOpsPermute, WholeRowsMoveHiddenRowsStay)
{
    OpsFixture f;
    // A text in column 6, which is then hidden, shows that hidden columns travel with their row.
    f.store.SetGridCell(6, 4, "hidden col r4");
    f.store.HideColumn(6);
    f.ops.changeProperties(1, 4, [](TCellProperties& p) { p.ReadOnly = true; });
    f.ops.setRowHeight(4, 40);
    f.ops.merge(2, 2, 2, 2);
    f.store.HideRow(1);  // real row 1 hidden: display rows 1..4 are real rows 2..5
    // The entries are display rows: entry 3 is real row 4 ("r4"), so display row 1 gets r4 with
    // its hidden-column text, read-only flag and height 40, and display row 3 gets r2. The merged
    // area over real rows 2 and 3 is cut apart, so it is split.
    ASSERT_TRUE(f.ops.permuteRows(1, {3, 2, 1, 4}));
    EXPECT_EQ(f.store.GetGridCell(1, 1), "r4");
    EXPECT_EQ(f.store.GetGridCell(6, 1), "hidden col r4");
    EXPECT_TRUE(f.store.GetGridObject(1, 1)->ReadOnly);
    EXPECT_EQ(f.store.RowHeights(1), 40);
    EXPECT_EQ(f.store.GetGridCell(1, 3), "r2");
    EXPECT_FALSE(f.store.IsMergedCell(2, 3));
    EXPECT_TRUE(f.store.IsHiddenRow(1));
    QString why;
    EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
}

// Rows removed as a list leave the others in order, a hidden row at its place among them.
TEST(GridOpsDeleteList, OthersCloseUpHiddenRowsStay)
{
    OpsFixture f;
    // Display rows 4 and 1 are real rows 5 and 1, so "r5" and "r1" go. Shown rows r0, r2 and r4
    // remain, with the hidden r3 still between r2 and r4, now as real row 2.
    f.store.HideRow(3);  // display rows 0..4 are real 0,1,2,4,5
    ASSERT_TRUE(f.ops.deleteRowList({4, 1}));
    EXPECT_EQ(f.store.RowCount(), 3);
    EXPECT_EQ(f.store.GetGridCell(1, 1), "r2");
    EXPECT_EQ(f.store.GetGridCell(1, 2), "r4");
    EXPECT_TRUE(f.store.IsHiddenRow(2));
    f.store.UnHideRowsAll();
    // Once shown again, r3 is display row 2, which proves it kept its place.
    EXPECT_EQ(f.store.GetGridCell(1, 2), "r3");
    QString why;
    EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
}

// What a listener reads from rowsChanged() while it hears a row notice, and what it reads
// about the rows' texts at that moment: the rows the notice names are where it says.
struct RowsHeard : GridChangeListener {
    // Holds a reference to the operations, which must outlive this listener.
    explicit RowsHeard(const GridOps& ops) : ops(ops) {}
    void gridChange(const GridChange& change) override
    {
        // The rows are copied while the notice is being heard. For a move, entry k names the old
        // row now found at range.Top + k, and the text there is recorded to check that.
        rows = ops.rowsChanged();
        for (int k = 0; change.kind == GridChangeKind::MoveRows && k < int(rows.size()); ++k)
            landed.push_back(ops.store().GetGridCell(1, change.range.Top + k));
    }
    const GridOps& ops;
    std::vector<int> rows;
    QStringList landed;
};

struct RowsCase {
    const char* name;
    std::function<bool(GridOps&)> op;
    std::vector<int> rows;
};

// Worked examples: moveRows(1, 3, 2) carries rows 1 and 2 down to 3 and 4, so rows 1 to 4 then
// hold old rows 3, 4, 1 and 2. deleteRows(4, 9) is clipped to rows 4 and 5.
const RowsCase kRowsCases[] = {
    {"DeleteRows", [](GridOps& o) { return o.deleteRows(2, 2); }, {2, 3}},
    {"DeleteRowsClippedAtTheEnd", [](GridOps& o) { return o.deleteRows(4, 9); }, {4, 5}},
    // Out of order, repeated and outside: the rows the store took, once, ascending.
    {"DeleteRowList",
     [](GridOps& o) {
         return o.deleteRowList({4, 1, 4, 9});
     },
     {1, 4}},
    {"MoveRowsDown", [](GridOps& o) { return o.moveRows(1, 3, 2); }, {3, 4, 1, 2}},
    {"MoveRowsUp", [](GridOps& o) { return o.moveRows(4, 1, 1); }, {4, 1, 2, 3}},
    {"PermuteRows",
     [](GridOps& o) {
         return o.permuteRows(2, {4, 2, 3});
     },
     {4, 2, 3}},
};

class GridOpsRowsChanged : public ::testing::TestWithParam<RowsCase> {};

// After the operation returns, rowsChanged() must be empty again; an insert's notice then replaces
// the heard list with an empty one.
TEST_P(GridOpsRowsChanged, NameTheRowsWhileHeardAndNothingAfter)
{
    const RowsCase& rc = GetParam();
    OpsFixture f;
    RowsHeard heard(f.ops);
    f.ops.addListener(&heard);
    ASSERT_TRUE(rc.op(f.ops));
    EXPECT_EQ(heard.rows, rc.rows);
    // A moved row's text is found where the list puts it.
    for (int k = 0; k < int(heard.landed.size()); ++k)
        EXPECT_EQ(heard.landed[k], QStringLiteral("r%1").arg(rc.rows[std::size_t(k)])) << k;
    EXPECT_TRUE(f.ops.rowsChanged().empty());
    // Other notices name no rows.
    ASSERT_TRUE(f.ops.insertRows(1, 1));
    EXPECT_TRUE(heard.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(Ops, GridOpsRowsChanged, ::testing::ValuesIn(kRowsCases),
                         test::CaseName());

// A listener that removes a row while it hears a move: the listeners after it still read the
// move's rows.
TEST(GridOpsRowsChanged, ANestedOperationLeavesTheOuterRows)
{
    OpsFixture f;
    // Deletes row 5 from inside its own handling of the move notice, which makes a second
    // operation run while the first is still being announced.
    struct Nesting : GridChangeListener {
        GridOps* ops = nullptr;
        void gridChange(const GridChange& change) override
        {
            if (change.kind == GridChangeKind::MoveRows)
                ops->deleteRows(5, 1);
        }
    } nesting;
    nesting.ops = &f.ops;
    RowsHeard after(f.ops);
    // Listeners are called in the order they were added, so `after` hears the nested delete, with
    // its own rows, before the outer move reaches it.
    f.ops.addListener(&nesting);
    f.ops.addListener(&after);
    // Moving row 1 down to row 2 leaves rows 1 and 2 holding old rows 2 and 1; `after` must read
    // those once the nested delete has finished.
    ASSERT_TRUE(f.ops.moveRows(1, 2, 1));
    // The later listener heard the nested delete first, then the move with its own rows.
    EXPECT_EQ(after.rows, (std::vector<int>{2, 1}));
}

// A store listener that fails on its third repaint request: the multi-cell write stops there
// and puts back what it had written.
struct FailingListener : CellStoreListener {
    // Counts every repaint request; the third one throws, and later ones pass.
    int calls = 0;
    void cellChanged(int, int) override
    {
        if (++calls == 3)
            throw std::runtime_error("listener failed");
    }
};

TEST(GridOpsTexts, AThrowHalfWayLeavesNothingApplied)
{
    OpsFixture f;
    FailingListener failing;
    f.store.setListener(&failing);
    // Four single-cell writes, and the store's listener throws on the third. The exception comes
    // out of setTexts, and the cells already written are put back.
    EXPECT_THROW(f.ops.setTexts({{1, 1, "a"}, {1, 2, "b"}, {1, 3, "c"}, {1, 4, "d"}}),
                 std::runtime_error);
    // The failing listener is detached before the cells are read back, so it plays no part in the
    // checks.
    f.store.setListener(nullptr);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(f.store.GetGridCell(1, r), QStringLiteral("r%1").arg(r));
    // A write that was undone sends no notice at all.
    EXPECT_TRUE(f.rec.heard.empty());
}

}  // namespace
}  // namespace zfw
