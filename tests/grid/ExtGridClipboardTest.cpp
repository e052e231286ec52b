// The grid's clipboard commands as a user reaches them: the clipboard keys on the grid (and
// in an open editor), copy, cut and paste of the selection with its settings, a paste growing
// the grid at its edge, and the change step every paste makes.
//
// Fixture: a 4 x 4 string grid in a shown window (one fixed row and column), edited in place
// (goEditing), a test clipboard, cells a b / c d at (1, 1)..(2, 2) and that block selected.

#include "grid/ExtGrid.h"
#include "grid/core/ExtGridUndoRedo.h"
#include "grid/core/ExtUtil.h"
#include "grid/edit/ExtInplaceEdit.h"

#include "GridWindowTestSupport.h"
#include "support/CaseName.h"
#include "support/FakeClipboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

using Texts = std::vector<QString>;

class StepGrid : public TExtStringGrid {
public:
    using TExtStringGrid::ops;
    using TExtStringGrid::TExtStringGrid;
    // What the grid announced of imports: the state's number and the row.
    std::vector<std::pair<int, int>> imports;
    // The modified-row calls: source cell, target rectangle and operation.
    struct Mark {
        QPoint source;
        TGridRect target;
        TClipOperation op;
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    std::vector<Mark> marks;

protected:
    void ImportNotification(TGridImportState AState, int ARow) override
    {
        imports.emplace_back(int(AState), ARow);
    }
    void MarkRowModified(QPoint Source, const TGridRect& Target, TClipOperation Op) override
    {
        marks.push_back({Source, Target, Op});
        TExtStringGrid::MarkRowModified(Source, Target, Op);
    }
};

// Counts the change steps a command makes and what the operations did inside and outside.
class StepListener : public GridChangeListener {
public:
    void gridChange(const GridChange&) override { (depth > 0 ? inside : outside) += 1; }
    void gridStepBegin() override
    {
        ++steps;
        ++depth;
    }
    void gridStepEnd() override { --depth; }
    int steps = 0;
    int depth = 0;
    int inside = 0;
    int outside = 0;
};

class GridClipboardCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<StepGrid>(*window, 4, 4, {240, 88});
        grid->SetOptions(grid->Options() | goEditing | goRangeSelect);
        grid->setClipboard(&clipboard);
        grid->SetCellEx(1, 1, "a");
        grid->SetCellEx(2, 1, "b");
        grid->SetCellEx(1, 2, "c");
        grid->SetCellEx(2, 2, "d");
        grid->SetSelection({1, 1, 2, 2});
        ASSERT_TRUE(test::showActive(*window, *grid));
        QApplication::processEvents();
    }
    Texts block() const
    {
        return {grid->GetCellEx(1, 1), grid->GetCellEx(2, 1), grid->GetCellEx(1, 2),
                grid->GetCellEx(2, 2)};
    }

    std::unique_ptr<QWidget> window;
    StepGrid* grid = nullptr;
    test::FakeClipboard clipboard;
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool shortcuts;
    // What the clipboard holds afterwards (it starts with "p" TAB "q") and the block.
    QString clip;
    Texts after;
};

class ClipboardKeys : public GridClipboardCommands,
                      public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ClipboardKeys, ActOnTheSelectedCells)
{
    const KeyCase& k = GetParam();
    grid->Navigation.AllowClipboardShortCuts = k.shortcuts;
    clipboard.setText("p\tq");
    QTest::keyClick(grid, k.key, k.mods);
    EXPECT_EQ(clipboard.text(), k.clip);
    EXPECT_EQ(block(), k.after);
    EXPECT_FALSE(grid->EditorMode());
}

const QString kCopied = "a\tb\r\nc\td\r\n";
const KeyCase kKeyCases[] = {
    {"CtrlC", Qt::Key_C, Qt::ControlModifier, true, kCopied, {"a", "b", "c", "d"}},
    {"CtrlInsert", Qt::Key_Insert, Qt::ControlModifier, true, kCopied, {"a", "b", "c", "d"}},
    {"CtrlX", Qt::Key_X, Qt::ControlModifier, true, kCopied, {"", "", "", ""}},
    {"ShiftDelete", Qt::Key_Delete, Qt::ShiftModifier, true, kCopied, {"", "", "", ""}},
    {"CtrlV", Qt::Key_V, Qt::ControlModifier, true, "p\tq", {"p", "q", "c", "d"}},
    {"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier, true, "p\tq", {"p", "q", "c", "d"}},
    {"CtrlCWithoutTheOption", Qt::Key_C, Qt::ControlModifier, false, "p\tq", {"a", "b", "c", "d"}},
    {"CtrlVWithoutTheOption", Qt::Key_V, Qt::ControlModifier, false, "p\tq", {"a", "b", "c", "d"}},
};
INSTANTIATE_TEST_SUITE_P(Grid, ClipboardKeys, ::testing::ValuesIn(kKeyCases), test::CaseName());

TEST_F(GridClipboardCommands, EventsMayRefuseAndAnOpenEditorPastesIntoItsText)
{
    grid->Navigation.AllowClipboardShortCuts = true;
    clipboard.setText("p");
    bool allow = false;
    int asked = 0;
    grid->OnClipboardPaste = [&](QObject*, bool& Allow) {
        ++asked;
        Allow = allow;
    };
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(block(), (Texts{"a", "b", "c", "d"}));

    // With the editor open the key reaches the editor: the text goes into it, not the cells.
    allow = true;
    grid->MoveCurrentCell(2, 2, true, true);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->EditorMode());
    TExtInplaceEdit* editor = grid->NormalEdit();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "p");
    EXPECT_EQ(grid->GetCellEx(1, 1), "a");
}

TEST_F(GridClipboardCommands, CutKeepsReadOnlyCellsWithTheirPropertiesAndMarksRows)
{
    grid->Navigation.AllowFmtClipboard = true;
    grid->ShowModified.Enabled = true;
    grid->SetReadOnly(2, 1, true);
    grid->SetColors(1, 2, 0x00FF00);
    grid->CutSelectionToClipboard();
    EXPECT_EQ(block(), (Texts{"", "b", "", ""}));
    // The kept cell is still read-only; the emptied one lost its colour with its text.
    EXPECT_TRUE(grid->GetReadOnly(2, 1));
    EXPECT_FALSE(grid->store().HasCellProperties(1, 2));
    EXPECT_TRUE(grid->GetRowModified(1));
    EXPECT_TRUE(grid->GetRowModified(2));
    EXPECT_FALSE(grid->GetRowModified(3));

    grid->Navigation.AllowClipboardAlways = true;
    grid->SetSelection({2, 1, 2, 1});
    grid->CutSelectionToClipboard();
    EXPECT_EQ(grid->GetCellEx(2, 1), "");
}

TEST_F(GridClipboardCommands, DisjunctRowsAreCopiedAloneAndCutWhole)
{
    grid->SetCellEx(1, 3, "e");
    grid->MouseActions.SetDisjunctRowSelect(true);
    grid->SetRowSelect(1, true);
    grid->SetRowSelect(3, true);
    grid->CopySelectionToClipboard();
    EXPECT_EQ(clipboard.text(), "a\tb\t\r\ne\t\t\r\n");
    grid->CutSelectionToClipboard();
    EXPECT_EQ(block(), (Texts{"", "", "c", "d"}));
    EXPECT_EQ(grid->GetCellEx(1, 3), "");
}

TEST_F(GridClipboardCommands, PasteGrowsTheGridAtItsEdgeInOneChangeStep)
{
    StepListener listener;
    grid->ops().addListener(&listener);
    clipboard.setText("x\ty\tz\r\nu\tv\tw\r\nr\ts\tt");
    grid->SetSelection({2, 2, 2, 2});
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->GetCellEx(4, 4), "t");
    EXPECT_EQ(listener.steps, 1);
    EXPECT_EQ(listener.depth, 0);
    EXPECT_GT(listener.inside, 0);
    EXPECT_EQ(listener.outside, 0);

    grid->Navigation.AllowClipboardColGrow = false;
    grid->Navigation.AllowClipboardRowGrow = false;
    grid->SetSelection({4, 4, 4, 4});
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->GetCellEx(4, 4), "x");
    EXPECT_EQ(listener.steps, 2);
    grid->ops().removeListener(&listener);
}

// Under a footer shown as the grid's last row, pasted lines stop above it: a line reaching it
// gets a row of its own and the footer's texts stay in the last row. Both ways of writing
// text into the grid.
TEST_F(GridClipboardCommands, PastedLinesGoAboveAFixedLastRowFooter)
{
    for (const bool raw : {false, true}) {
        grid->SetRowCount(4);
        grid->FloatingFooter.SetFooterStyle(TFooterStyle::fsFixedLastRow);
        grid->FloatingFooter.SetVisible(true);
        grid->FloatingFooter.EnableCalculation = false;
        grid->SetCellEx(1, 3, "foot");
        const QString text = "x\r\ny\r\nz";
        grid->SetSelection({1, 2, 1, 2});
        if (raw) {
            grid->SetSelectionAsText(text);
        } else {
            clipboard.setText(text);
            grid->PasteSelectionFromClipboard();
        }
        EXPECT_EQ(grid->RowCount(), 6) << raw;
        EXPECT_EQ((Texts{grid->GetCellEx(1, 2), grid->GetCellEx(1, 3), grid->GetCellEx(1, 4),
                         grid->GetCellEx(1, 5)}),
                  (Texts{"x", "y", "z", "foot"}))
            << raw;
        grid->FloatingFooter.SetVisible(false);
    }
}

TEST_F(GridClipboardCommands, OnePasteOrCutIsUndoneAtOnce)
{
    TExtGridUndoRedo undo;
    undo.SetGrid(&grid->ops());
    clipboard.setText("p\tq\r\nr\ts");
    grid->PasteSelectionFromClipboard();
    ASSERT_EQ(block(), (Texts{"p", "q", "r", "s"}));
    grid->CutSelectionToClipboard();
    ASSERT_EQ(block(), (Texts{"", "", "", ""}));
    undo.Undo();
    EXPECT_EQ(block(), (Texts{"p", "q", "r", "s"}));
    undo.Undo();
    EXPECT_EQ(block(), (Texts{"a", "b", "c", "d"}));
    EXPECT_FALSE(undo.CanUndo());
    undo.SetGrid(nullptr);
}

TEST_F(GridClipboardCommands, SmartPasteContinuesAndFillsCheckBoxesByState)
{
    grid->Navigation.AllowSmartClipboard = true;
    grid->SetRowCount(6);
    grid->SetCellEx(1, 1, "1");
    grid->SetCellEx(1, 2, "2");
    grid->SetSelection({1, 1, 1, 2});
    grid->CopySelectionToClipboard();
    grid->SetSelection({1, 1, 1, 5});
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ((Texts{grid->GetCellEx(1, 3), grid->GetCellEx(1, 4), grid->GetCellEx(1, 5)}),
              (Texts{"3", "4", "5"}));

    // A checked box copied into three boxes checks them; the pasted value is the state's text.
    for (int r = 1; r <= 3; ++r)
        grid->AddCheckBox(3, r, r == 1, true);
    grid->SetSelection({3, 1, 3, 1});
    grid->CopySelectionToClipboard();
    grid->SetSelection({3, 1, 3, 3});
    grid->PasteSelectionFromClipboard();
    EXPECT_TRUE(grid->IsChecked(3, 2));
    EXPECT_TRUE(grid->IsChecked(3, 3));
}

// A decimal series is written as the grid writes its floats (FloatFormat, the widget's
// separators), its first value too, not in the shortest form of the number.
TEST_F(GridClipboardCommands, SmartPasteWritesDecimalsInTheFloatFormat)
{
    struct Case {
        const char* locale;
        const char* format;
        Texts given;
        Texts filled;
    };
    const Case cases[] = {
        {"en_US", "%.2f", {"0.5", "0.75"}, {"0.50", "0.75", "1.00", "1.25", "1.50"}},
        {"de_DE", "%.2f", {"0,5", "0,75"}, {"0,50", "0,75", "1,00", "1,25", "1,50"}},
        {"en_US", "%.1f kg", {"1.5", "2"}, {"1.5 kg", "2.0 kg", "2.5 kg", "3.0 kg", "3.5 kg"}},
    };
    grid->Navigation.AllowSmartClipboard = true;
    grid->SetRowCount(7);
    for (const Case& c : cases) {
        grid->setLocale(QLocale(QString::fromLatin1(c.locale)));
        grid->FloatFormat = QString::fromLatin1(c.format);
        grid->SetCellEx(1, 1, c.given[0]);
        grid->SetCellEx(1, 2, c.given[1]);
        grid->SetSelection({1, 1, 1, 2});
        grid->CopySelectionToClipboard();
        grid->SetSelection({1, 1, 1, 5});
        grid->PasteSelectionFromClipboard();
        Texts got;
        for (int r = 1; r <= 5; ++r)
            got.push_back(grid->GetCellEx(1, r));
        EXPECT_EQ(got, c.filled) << c.locale << " " << c.format;
    }
}

TEST_F(GridClipboardCommands, CopyWidensToMergedAreasAndPasteMarksModifiedRows)
{
    grid->MergeCells(1, 1, 2, 1);
    grid->SetSelection({2, 1, 2, 2});
    grid->CopySelectionToClipboard();
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 2}));
    EXPECT_EQ(clipboard.text(), "a\ta\r\nc\td\r\n");

    grid->ShowModified.Enabled = true;
    clipboard.setText("m\r\nn");
    grid->SetSelection({3, 2, 3, 2});
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(grid->GetCellEx(3, 3), "n");
    EXPECT_FALSE(grid->GetRowModified(1));
    EXPECT_TRUE(grid->GetRowModified(2));
    EXPECT_TRUE(grid->GetRowModified(3));
}

// Every pasted line is announced with its row: as a selection row when the selection is
// pasted, as a new row when the whole grid is. A packed wide text reaches the wide events.
TEST_F(GridClipboardCommands, PastedLinesAreAnnouncedAndWideTextsReachTheWideEvents)
{
    using Imports = std::vector<std::pair<int, int>>;
    const int start = int(TGridImportState::isImportStart);
    const int done = int(TGridImportState::isImportDone);
    const int selRow = int(TGridImportState::isImportSelRow);
    const int newRow = int(TGridImportState::isImportNewRow);
    QString seen;
    grid->OnClipboardBeforePasteWideCell = [&](QObject*, int, int, QString& v, bool&) { seen = v; };
    clipboard.setText(PackWideText(QString::fromUtf8("ü€")) + "\tq\r\nr");
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(grid->imports, (Imports{{start, -1}, {selRow, 1}, {selRow, 2}, {done, -1}}));
    EXPECT_EQ(seen, QString::fromUtf8("ü€"));
    EXPECT_EQ(grid->GetCellEx(2, 1), "q");

    grid->imports.clear();
    clipboard.setText("x\r\ny\r\nz");
    grid->PasteFromClipboard();
    EXPECT_EQ(grid->imports,
              (Imports{{start, -1}, {newRow, 0}, {newRow, 1}, {newRow, 2}, {done, -1}}));
}

// A rich text goes beside the copy's plain text and comes back whole into an editable cell;
// a grid that allows no editing keeps its cell. Pasted into a block of rows, it repeats down
// the block's first column as a line of text would.
TEST_F(GridClipboardCommands, RichTextPastesIntoEditableCellsAndRepeatsDownABlock)
{
    const QString rich = "{\\rtf1 x}";
    grid->Navigation.AllowRTFClipboard = true;
    grid->SetCellEx(1, 1, rich);
    grid->SetSelection({1, 1, 1, 1});
    grid->CopySelectionToClipboard();
    EXPECT_EQ(clipboard.text(), "x");
    grid->SetSelection({2, 1, 2, 1});
    grid->SetOptions(grid->Options() & ~goEditing);
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(grid->GetCellEx(2, 1), "b");
    grid->SetOptions(grid->Options() | goEditing);
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(grid->GetCellEx(2, 1), rich);

    grid->Navigation.AllowSmartClipboard = true;
    grid->SetCellEx(1, 1, "a");
    grid->SetSelection({1, 1, 2, 2});
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(block(), (Texts{rich, rich, rich, "d"}));
}

// The fill after a paste goes on only past what was pasted: a row of values for every cell
// stays as pasted, two values without a closing line break repeat as a pair, and a rich text
// (no value counted) leaves the cells around it alone.
TEST_F(GridClipboardCommands, SmartPasteNeverWritesOverThePastedValues)
{
    grid->Navigation.AllowSmartClipboard = true;
    grid->SetColCount(6);
    grid->SetRowCount(8);
    const auto row = [&](int r, int from, int to) {
        Texts out;
        for (int c = from; c <= to; ++c)
            out.push_back(grid->GetCellEx(c, r));
        return out;
    };
    clipboard.setText("1\t5\t6");
    grid->SetSelection({1, 3, 3, 3});
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(row(3, 1, 3), (Texts{"1", "5", "6"}));

    clipboard.setText("a\tb");
    grid->SetSelection({1, 4, 5, 4});
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(row(4, 1, 5), (Texts{"a", "b", "a", "b", "a"}));

    const QString rich = "{\\rtf1 r}";
    grid->Navigation.AllowRTFClipboard = true;
    grid->SetCellEx(1, 5, rich);
    grid->SetSelection({1, 5, 1, 5});
    grid->CopySelectionToClipboard();
    for (int r = 5; r <= 7; ++r)
        grid->SetCellEx(2, r, QString::number(r));
    grid->SetSelection({2, 6, 2, 7});
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ((Texts{grid->GetCellEx(2, 5), grid->GetCellEx(2, 6), grid->GetCellEx(2, 7)}),
              (Texts{"5", rich, "7"}));
}

// What the fill writes is marked as copied, from the cell it repeats: the pasted cell for one
// value, the selection's first cell for a repeated block; the paste itself keeps the last
// clipboard command (here a cut).
TEST_F(GridClipboardCommands, SmartPasteMarksItsCellsAsCopies)
{
    using Mark = StepGrid::Mark;
    using Marks = std::vector<Mark>;
    const auto cut = TClipOperation::coCut;
    const auto copy = TClipOperation::coCopy;
    grid->Navigation.AllowSmartClipboard = true;
    grid->SetRowCount(8);
    grid->SetSelection({1, 1, 1, 1});
    grid->CutSelectionToClipboard();
    grid->SetSelection({2, 3, 2, 5});
    grid->marks.clear();
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(grid->marks, (Marks{Mark{{1, 1}, {2, 3, 2, 3}, cut}, Mark{{1, 1}, {2, 4, 2, 4}, copy},
                                  Mark{{1, 1}, {2, 5, 2, 5}, copy}}));

    grid->SetCellEx(3, 1, "x");
    grid->SetCellEx(3, 2, "y");
    grid->SetSelection({3, 1, 3, 2});
    grid->CutSelectionToClipboard();
    grid->SetSelection({3, 3, 3, 7});
    grid->marks.clear();
    grid->PasteSelectionFromClipboard();
    EXPECT_EQ(grid->GetCellEx(3, 7), "x");
    EXPECT_EQ(grid->marks,
              (Marks{Mark{{3, 1}, {3, 3, 3, 4}, cut}, Mark{{3, 3}, {3, 5, 3, 7}, copy}}));
}

}  // namespace
}  // namespace zfw
