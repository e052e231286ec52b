// The row tools on real grids: a 5-column, 5-row grid whose column 1 is a data check box
// ("Y"/"N" texts) and whose real column 3 is hidden, and a check-box string grid with plain
// boxes and read-only cells.

#include "ruleedit/UGridRows.h"

#include "grid/ColumnGrid.h"
#include "grid/ExtGrid.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zfw {
namespace {

// Joins columns 1 to AllColCount-1 with '|', hidden ones included and column 0 left out. An empty
// four-column row reads "|||".
QString rowText(const TExtStringGrid& g, int r)
{
    QStringList cells;
    for (int c = 1; c < g.store().AllColCount(); ++c)
        cells.append(g.GetCellEx(c, r));
    return cells.join(QLatin1Char('|'));
}

// Rows 1-4 hold "Y|a1|h1|b1" ... "Y|a4|h4|b4"; column 3 (the h cells) is hidden.
std::unique_ptr<TExtStringGrid> ruleGrid()
{
    auto g = std::make_unique<TExtStringGrid>();
    g->SetColCount(5);
    g->SetRowCount(5);
    // Column 1 becomes the data check-box column. The rows are filled before HideColumn, so the
    // hidden column holds data.
    g->AddCheckBoxColumn(1, true, true);
    for (int r = 1; r < 5; ++r) {
        g->SetCellEx(1, r, QStringLiteral("Y"));
        g->SetCellEx(2, r, QStringLiteral("a%1").arg(r));
        g->SetCellEx(3, r, QStringLiteral("h%1").arg(r));
        g->SetCellEx(4, r, QStringLiteral("b%1").arg(r));
    }
    g->HideColumn(3);
    return g;
}

// op changes the grid; rows lists the expected rowText of rows 1 to 4 afterwards.
struct MoveCase {
    const char* name;
    std::function<void(TExtStringGrid&)> op;
    QStringList rows;  // rows 1-4 afterwards
};

// Deleting shifts the later rows up and clears the last, check-box text included. Inserting with
// true puts "Y" in the new row and drops row 4's data, while inserting with false at the last row
// leaves it fully empty. Rows 0 and 5 lie outside the data rows and change nothing.
const MoveCase kMoveCases[] = {
    {"DeleteFirstMovesUpAndEmptiesTheLast",
     [](TExtStringGrid& g) { Delete_Row_Grid(1, g); },
     {"Y|a2|h2|b2", "Y|a3|h3|b3", "Y|a4|h4|b4", "|||"}},
    {"DeleteLastOnlyEmptiesIt",
     [](TExtStringGrid& g) { Delete_Row_Grid(4, g); },
     {"Y|a1|h1|b1", "Y|a2|h2|b2", "Y|a3|h3|b3", "|||"}},
    {"InsertEnabledLosesTheLast",
     [](TExtStringGrid& g) { Insert_Row_Grid(2, g, true); },
     {"Y|a1|h1|b1", "Y|||", "Y|a2|h2|b2", "Y|a3|h3|b3"}},
    {"InsertAtTheLastOverwritesIt",
     [](TExtStringGrid& g) { Insert_Row_Grid(4, g, false); },
     {"Y|a1|h1|b1", "Y|a2|h2|b2", "Y|a3|h3|b3", "|||"}},
    {"OutsideTheRulesNothing",
     [](TExtStringGrid& g) {
         Delete_Row_Grid(0, g);
         Insert_Row_Grid(5, g, true);
     },
     {"Y|a1|h1|b1", "Y|a2|h2|b2", "Y|a3|h3|b3", "Y|a4|h4|b4"}},
};

class GridRowMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GridRowMoves, HiddenColumnsMoveWithTheRow)
{
    auto g = ruleGrid();
    GetParam().op(*g);
    QStringList rows;
    for (int r = 1; r < 5; ++r)
        rows.append(rowText(*g, r));
    EXPECT_EQ(rows, GetParam().rows);
    // Moving rows must not unhide the hidden column.
    EXPECT_TRUE(g->IsHiddenColumn(3));
}

INSTANTIATE_TEST_SUITE_P(Cases, GridRowMoves, ::testing::ValuesIn(kMoveCases), test::CaseName());

// answer is returned by the overwrite question; errorText 0 means no error; asked tells whether
// the question was put; after is row 2's rowText once the paste is done.
struct PasteCase {
    const char* name;
    bool copied;
    QStringList buffer;
    QStringList target;  // columns 1-4 of row 2 before the paste
    bool answer;         // to 1100
    int errorText;
    bool asked;
    QString after;
};

const QStringList kBuffer = {"N", "x", "hx", "y"};

// The copy check (1102) comes before the size check (1101). Cells holding only blanks count as
// free, and the check-box column never makes a row used. A hidden text cell does, so the question
// is asked, and answering no leaves the row unchanged.
const PasteCase kPasteCases[] = {
    {"NoCopyBeforeWrongSize",
     false,
     {"too", "short"},
     {"Y", "", "", ""},
     true,
     1102,
     false,
     "Y|||"},
    {"WrongSize", true, {"too", "short"}, {"Y", "", "", ""}, true, 1101, false, "Y|||"},
    {"FreeRowWithoutAsking", true, kBuffer, {"Y", "", "", ""}, false, 0, false, "N|x|hx|y"},
    {"BlanksOnlyCountAsFree", true, kBuffer, {"N", "  ", "", " "}, false, 0, false, "N|x|hx|y"},
    {"HiddenColumnMakesItUsed", true, kBuffer, {"Y", "", "h", ""}, false, 0, true, "Y||h|"},
    {"UsedRowOverwrittenOnYes", true, kBuffer, {"Y", "a", "", ""}, true, 0, true, "N|x|hx|y"},
};

class GridRowPaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(GridRowPaste, RefusesAsksOrWrites)
{
    const PasteCase& c = GetParam();
    auto g = ruleGrid();
    // Overwrites row 2's columns 1 to 4 with the case's target texts before pasting.
    for (int i = 0; i < 4; ++i)
        g->SetCellEx(i + 1, 2, c.target[i]);
    bool asked = false;
    // The callback receives the id of the question text and returns whether to overwrite.
    const PasteResult result = Paste_Row_Grid(*g, 2, c.copied, c.buffer, [&](int text) {
        asked = true;
        EXPECT_EQ(text, kTextPasteOverwrite);
        return c.answer;
    });
    EXPECT_EQ(result.errorText, c.errorText);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(rowText(*g, 2), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridRowPaste, ::testing::ValuesIn(kPasteCases), test::CaseName());

// A column grid knows its check-box column by the column's editor, whatever texts its
// check states are: that column never puts a row in use, a hidden text column does.
TEST(GridRows, ColumnGridPasteIgnoresItsCheckBoxColumn)
{
    TExtColumnGrid g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.Columns()[1]->SetEditor(TEditorType::edDataCheckBox);
    g.Columns()[1]->SetCheckTrue(QStringLiteral("1"));
    g.Columns()[1]->SetCheckFalse(QStringLiteral("0"));
    g.HideColumn(2);
    g.SetCellEx(1, 1, QStringLiteral("1"));
    g.SetCellEx(1, 2, QStringLiteral("0"));
    g.SetCellEx(2, 2, QStringLiteral("h"));
    int asked = 0;
    auto no = [&](int) {
        ++asked;
        return false;
    };
    const QStringList buffer{"0", "x", "y"};
    // Row 1 has only a check state, so it counts as free and is pasted without asking.
    EXPECT_TRUE(Paste_Row_Grid(g, 1, true, buffer, no).pasted);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(rowText(g, 1), QStringLiteral("0|x|y"));
    // Row 2's hidden "h" makes it used. The refusal leaves the row as it was, with its check text
    // "0".
    EXPECT_FALSE(Paste_Row_Grid(g, 2, true, buffer, no).pasted);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rowText(g, 2), QStringLiteral("0|h|"));
}

TEST(GridRows, CopyTakesEveryDataColumnHiddenOnesIncluded)
{
    auto g = ruleGrid();
    QStringList buffer{"old"};
    // The buffer is replaced, not appended to: "old" is gone and the four data columns remain.
    Copy_Row_Grid(*g, 3, buffer);
    EXPECT_EQ(buffer, (QStringList{"Y", "a3", "h3", "b3"}));
    EXPECT_EQ(gridDataColumns(*g), 4);
}

// Check-box string grids

// Columns 1 and 3 hold plain boxes; row r is read-only in column 2 when r is odd.
std::unique_ptr<TExtStringGrid> checkBoxGrid()
{
    // Row 1 has column 1 checked and column 3 unchecked; rows 2 and 3 are the other way round.
    // Column 2 is read-only in rows 1 and 3.
    auto g = std::make_unique<TExtStringGrid>();
    g->SetColCount(4);
    g->SetRowCount(4);
    for (int r = 1; r < 4; ++r) {
        g->AddCheckBox(1, r, r == 1, false);
        g->SetCellEx(2, r, QStringLiteral("t%1").arg(r));
        g->AddCheckBox(3, r, r != 1, false);
        g->SetReadOnly(2, r, r % 2 == 1);
    }
    return g;
}

// "state|text|state|readOnly of column 2".
QString checkRow(TExtStringGrid& g, int r)
{
    bool a = false, b = false;
    // Check states are read through out-parameters, not from the cell texts.
    g.GetCheckBoxState(1, r, a);
    g.GetCheckBoxState(3, r, b);
    return QStringLiteral("%1|%2|%3|%4")
        .arg(a ? "Y" : "N", g.GetCellEx(2, r), b ? "Y" : "N", g.GetReadOnly(2, r) ? "ro" : "rw");
}

TEST(GridRowsCheckBox, DeleteAndInsertMoveStatesAndReadOnlyFlags)
{
    auto g = checkBoxGrid();
    // Rows 2 and 3 move up with their states and read-only flags. The emptied last row ends up
    // with column 1 checked, column 3 unchecked and column 2 read-only.
    Delete_Row_Grid_CheckBox(1, *g, true);
    EXPECT_EQ(checkRow(*g, 1), QStringLiteral("N|t2|Y|rw"));
    EXPECT_EQ(checkRow(*g, 2), QStringLiteral("N|t3|Y|ro"));
    EXPECT_EQ(checkRow(*g, 3), QStringLiteral("Y||N|ro"));

    // The new row 1 is empty, unchecked and writable. The old row 3 falls off the end.
    Insert_Row_Grid_CheckBox(1, *g, false);
    EXPECT_EQ(checkRow(*g, 1), QStringLiteral("N||N|rw"));
    EXPECT_EQ(checkRow(*g, 2), QStringLiteral("N|t2|Y|rw"));
    EXPECT_EQ(checkRow(*g, 3), QStringLiteral("N|t3|Y|ro"));
}

TEST(GridRowsCheckBox, CopyMarksBoxesAndPasteCountsBlanksAsUse)
{
    auto g = checkBoxGrid();
    QStringList buffer;
    QList<bool> marks;
    Copy_Row_Grid_CheckBox(*g, 1, buffer, marks);
    // Boxes are copied as "Y"/"N" texts, and marks flags which buffer entries came from boxes.
    EXPECT_EQ(buffer, (QStringList{"Y", "t1", "N"}));
    EXPECT_EQ(marks, (QList<bool>{true, false, true}));

    int asked = 0;
    auto no = [&](int) {
        ++asked;
        return false;
    };
    // Refused with 1102 when nothing was copied, and with 1101 when the marks do not match the
    // buffer.
    EXPECT_EQ(Paste_Row_Grid_CheckBox(*g, 2, false, buffer, marks, no).errorText, 1102);
    EXPECT_EQ(Paste_Row_Grid_CheckBox(*g, 2, true, buffer, {true}, no).errorText, 1101);
    // Unlike the plain paste, a blank-only text here counts as use, so the question is asked and
    // refused.
    g->SetCellEx(2, 2, QStringLiteral(" "));
    EXPECT_FALSE(Paste_Row_Grid_CheckBox(*g, 2, true, buffer, marks, no).pasted);
    EXPECT_EQ(asked, 1);
    g->SetCellEx(2, 2, QString());
    EXPECT_TRUE(Paste_Row_Grid_CheckBox(*g, 2, true, buffer, marks, no).pasted);
    EXPECT_EQ(asked, 1);
    // Box states come back from the "Y"/"N" texts, and the row keeps its writable flag.
    EXPECT_EQ(checkRow(*g, 2), QStringLiteral("Y|t1|N|rw"));
}

// Double click and Enter

TEST(GridRowsEvents, AutoSizeOnlyOnTheHeaderWithTheOption)
{
    auto g = ruleGrid();
    g->SetCellEx(2, 0, QStringLiteral("A rather long header text"));
    const int before = g->ColWidths(2);
    // Resizing needs both row 0 and the option. Otherwise the function returns false and the width
    // stays as it was.
    EXPECT_FALSE(Grid_Auto_Size_Col(*g, 0, 2, false));
    EXPECT_FALSE(Grid_Auto_Size_Col(*g, 1, 2, true));
    EXPECT_EQ(g->ColWidths(2), before);
    EXPECT_TRUE(Grid_Auto_Size_Col(*g, 0, 2, true));
    EXPECT_GT(g->ColWidths(2), before);
    // Sized to the content alone, without padding.
    auto twin = ruleGrid();
    twin->SetCellEx(2, 0, QStringLiteral("A rather long header text"));
    twin->AutoSizeCol(2, 0);
    EXPECT_EQ(g->ColWidths(2), twin->ColWidths(2));
}

// Key 13 is carriage return. A keyAfter of 0 means the key was consumed; otherwise it is left
// unchanged.
struct EnterCase {
    const char* name;
    int fixedCols, fixedRows;
    int col, row;
    bool option;
    char16_t key;
    int toCol, toRow;
    char16_t keyAfter;
};

// Display columns 0-3 (real column 3 hidden). A grid without fixed lines lets the current
// cell sit in column or row 0: Enter is still consumed there, but the cell stays.
const EnterCase kEnterCases[] = {
    {"NextColumn", 1, 1, 1, 2, true, 13, 2, 2, 0},
    {"LastColumnToNextRow", 1, 1, 3, 2, true, 13, 1, 3, 0},
    {"LastCellToRowOne", 1, 1, 3, 4, true, 13, 1, 1, 0},
    {"OptionOffLeavesTheKey", 1, 1, 1, 2, false, 13, 1, 2, 13},
    {"OtherKeyLeft", 1, 1, 1, 2, true, u'a', 1, 2, u'a'},
    {"ColumnZeroConsumedInPlace", 0, 1, 0, 2, true, 13, 0, 2, 0},
    {"RowZeroConsumedInPlace", 1, 0, 2, 0, true, 13, 2, 0, 0},
};

class GridRowsEnter : public ::testing::TestWithParam<EnterCase> {};

// With real column 3 hidden, display column 3 is the last one. From there Enter goes to the first
// non-fixed column of the next row, and from the last row it wraps to row 1.
TEST_P(GridRowsEnter, MovesAndConsumes)
{
    const EnterCase& c = GetParam();
    auto g = ruleGrid();
    g->SetFixedCols(c.fixedCols);
    g->SetFixedRows(c.fixedRows);
    g->MoveCurrentCell(c.col, c.row, true, true);
    // Confirms that the grid accepted the start cell; without this, a later mismatch could not be
    // traced to the jump.
    ASSERT_EQ(g->Col(), c.col);
    ASSERT_EQ(g->Row(), c.row);
    char16_t key = c.key;
    // The key is passed by reference and cleared when Enter is handled.
    Grid_Jump_Next_Cell(*g, key, c.option);
    EXPECT_EQ(key, c.keyAfter);
    EXPECT_EQ(g->Col(), c.toCol);
    EXPECT_EQ(g->Row(), c.toRow);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridRowsEnter, ::testing::ValuesIn(kEnterCases), test::CaseName());

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// Each row tool is one change of the grid: a cell's text and its read-only flag travel
// together, and the tool is painted once.
class PaintCountGrid : public TExtStringGrid {
public:
    int passes = 0;
    // Counts every paint pass while still drawing normally.
    void Paint(QPainter& painter, const QRect& updateRect) override
    {
        ++passes;
        TExtStringGrid::Paint(painter, updateRect);
    }
};

struct ToolCase {
    const char* name;
    std::function<void(TExtStringGrid&)> tool;
    // For the insert tools, the expected row is 3 because inserting at row 1 pushes row 2 down
    // one.
    int row;            // where the text "t2" of row 2 and its read-only flag are afterwards
    bool lastReadOnly;  // the emptied last row is made read-only by the tool
};

class GridRowTools : public ::testing::TestWithParam<ToolCase> {};

TEST_P(GridRowTools, TextAndReadOnlyFlagMoveTogetherInOnePaint)
{
    PaintCountGrid g;
    g.SetColCount(4);
    g.SetRowCount(5);
    for (int r = 1; r < 5; ++r) {
        g.AddCheckBox(1, r, false, false);
        g.SetCellEx(2, r, QStringLiteral("t%1").arg(r));
    }
    g.SetReadOnly(2, 2, true);
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // Flushes the paints caused by showing the grid, so that passes counts only the tool's
    // repaint.
    QApplication::processEvents();
    g.passes = 0;
    GetParam().tool(g);
    QApplication::processEvents();
    // Exactly one pass means the text move and the read-only move were repainted together, not
    // cell by cell.
    EXPECT_EQ(g.passes, 1);
    EXPECT_EQ(g.GetCellEx(2, GetParam().row), "t2");
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(g.GetReadOnly(2, r), r == GetParam().row || (GetParam().lastReadOnly && r == 4))
            << "row " << r;
}

// Deleting row 1 lifts t2 into row 1, and inserting at row 1 pushes it to row 3. Only the
// check-box delete also marks the emptied row 4 read-only.
const ToolCase kTools[] = {
    {"DeleteRow", [](TExtStringGrid& g) { Delete_Row_Grid(1, g); }, 1, false},
    {"InsertRow", [](TExtStringGrid& g) { Insert_Row_Grid(1, g, false); }, 3, false},
    {"DeleteRowCheckBox", [](TExtStringGrid& g) { Delete_Row_Grid_CheckBox(1, g, false); }, 1,
     true},
    {"InsertRowCheckBox", [](TExtStringGrid& g) { Insert_Row_Grid_CheckBox(1, g, false); }, 3,
     false},
};
INSTANTIATE_TEST_SUITE_P(Tools, GridRowTools, ::testing::ValuesIn(kTools), test::CaseName());

}  // namespace
}  // namespace zfw
