// Check-box cells on the string grid, end to end: added one by one and as a column (texts
// stored, graphic created, "Invalid cell" refused), read, toggled and painted.
//
// Fixture: a 5 x 6 string grid (one fixed row and column, columns of 60 px, rows of 22 px),
// header texts in row 0.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "grid/core/ExtGridUndoRedo.h"
#include "grid/paint/GridGraphicKind.h"
#include "grid/paint/GridLook.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Fixture giving each test a fresh grid built in SetUp and owned through a unique_ptr, so state
// such as hidden rows, merges or callbacks never carries from one test to the next.
class CheckBoxGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = std::make_unique<TExtStringGrid>();
        // The 300 x 132 size is exactly 5 columns of 60 px by 6 rows of 22 px, so the whole grid
        // fits the client area and every cell is painted in recordPass and render.
        test::shapeSmallGrid(*grid, 5, 6, {300, 132});
        // Headers H0..H4 in row 0 let the column tests tell a header left alone (column 2 reads
        // "H2") from one turned into a box.
        for (int c = 0; c < 5; ++c)
            grid->SetCellEx(c, 0, QStringLiteral("H%1").arg(c));
    }

    // Paints every cell once into a RecordingCanvas and returns the drawing operations; the QImage
    // only gives the QPainter a device, and the clip rectangle covers the whole client area so no
    // cell is skipped.
    std::vector<CanvasOp> recordPass()
    {
        QImage scratch(grid->ClientWidth(), grid->ClientHeight(), QImage::Format_RGB32);
        QPainter painter(&scratch);
        RecordingCanvas canvas;
        grid->paintCells(canvas, painter, QRect(0, 0, grid->ClientWidth(), grid->ClientHeight()));
        return canvas.ops();
    }

    std::unique_ptr<TExtStringGrid> grid;
};

// One AddCheckBox case: the cell's text beforehand, the state passed in, the text expected
// afterwards and the state the box should then read.
struct DataBoxCase {
    const char* name;
    const char* before;
    bool state;
    const char* after;
    bool checked;
};

class DataCheckBoxAdded : public CheckBoxGrid, public ::testing::WithParamInterface<DataBoxCase> {};

TEST_P(DataCheckBoxAdded, StoresTheStateAsText)
{
    const DataBoxCase& dc = GetParam();
    grid->SetCellEx(2, 3, QString::fromUtf8(dc.before));
    EXPECT_EQ(grid->AddCheckBox(2, 3, dc.state, true), QString());
    EXPECT_EQ(grid->GetCellEx(2, 3), QString::fromUtf8(dc.after));
    EXPECT_TRUE(grid->HasDataCheckBox(2, 3));
    EXPECT_EQ(GetCellType(*grid, 2, 3), ctDataCheckBox);
    EXPECT_EQ(grid->IsChecked(2, 3), dc.checked);
    // Starting from the opposite of the expected state makes the check below fail if
    // GetCheckBoxState returns true without writing its out parameter.
    bool state = !dc.checked;
    EXPECT_TRUE(grid->GetCheckBoxState(2, 3, state));
    EXPECT_EQ(state, dc.checked);
}

// Traced: an existing "Y" or "N" wins over the state argument, any other text is replaced by the
// state's text, and "y" counts as other text, so with state false it becomes "N".
const DataBoxCase kDataBoxes[] = {
    {"EmptyCheckedWritesY", "", true, "Y", true},
    {"EmptyUncheckedWritesN", "", false, "N", false},
    {"NKeptAgainstTheState", "N", true, "N", false},
    {"YKeptAgainstTheState", "Y", false, "Y", true},
    {"OtherTextReplaced", "yes", true, "Y", true},
    {"CaseMatters", "y", false, "N", false},
};
INSTANTIATE_TEST_SUITE_P(Grid, DataCheckBoxAdded, ::testing::ValuesIn(kDataBoxes), CaseName());

TEST_F(CheckBoxGrid, EachCellAsksForItsOwnCheckTexts)
{
    // Only column 3 gets its own texts; for column 4 the handlers leave v as it is, so that column
    // keeps the default "Y" and "N".
    grid->OnGetCheckTrue = [](QObject*, int ACol, int, QString& v) {
        if (ACol == 3)
            v = QStringLiteral("1");
    };
    grid->OnGetCheckFalse = [](QObject*, int ACol, int, QString& v) {
        if (ACol == 3)
            v = QStringLiteral("0");
    };
    ASSERT_EQ(grid->AddCheckBoxColumn(3, false, true), QString());
    ASSERT_EQ(grid->AddCheckBoxColumn(4, true, true), QString());
    // Column 3 was added unchecked, so its empty cells take that column's false text "0", while
    // column 4, added checked, gets the default "Y".
    EXPECT_EQ(grid->GetCellEx(3, 2), QStringLiteral("0"));
    EXPECT_EQ(grid->GetCellEx(4, 2), QStringLiteral("Y"));
    EXPECT_TRUE(grid->SetCheckBoxState(3, 2, true));
    EXPECT_EQ(grid->GetCellEx(3, 2), QStringLiteral("1"));
    EXPECT_TRUE(grid->IsChecked(3, 2));
}

struct InvalidCase {
    const char* name;
    int ACol;
    int ARow;
    bool accepted;
};

class AddCheckBoxBounds : public CheckBoxGrid, public ::testing::WithParamInterface<InvalidCase> {};

// With column 1 hidden there are 4 display columns but 5 real ones; the cases show that
// AddCheckBox checks its column against the real count and its row against RowCount.
TEST_P(AddCheckBoxBounds, RefusesCellsOutsideTheStoredOnes)
{
    const InvalidCase& ic = GetParam();
    grid->HideColumn(1);  // 4 display columns, 5 real ones
    const QString error = grid->AddCheckBox(ic.ACol, ic.ARow, true, true);
    EXPECT_EQ(error, ic.accepted ? QString() : QStringLiteral("Invalid cell"));
    EXPECT_EQ(grid->GetCellEx(ic.ACol, ic.ARow).isEmpty(), !ic.accepted)
        << "a refused cell gets no text";
    EXPECT_EQ(GetCellType(*grid, ic.ACol, ic.ARow) == ctDataCheckBox, ic.accepted);
    QString why;
    // The store has to stay consistent whether the cell was accepted or refused.
    EXPECT_TRUE(grid->store().checkConsistency(&why)) << why.toStdString();
}

// Column 4 is accepted although only 4 columns are shown, column 5 equals the real count and is
// refused, and row 6 equals RowCount 6 and is refused.
const InvalidCase kBounds[] = {
    {"LastRealColumnBehindAHiddenOne", 4, 5, true},
    {"HiddenColumn", 1, 2, true},
    {"ColumnBeyondTheRealOnes", 5, 2, false},
    {"RowBeyondTheCount", 2, 6, false},
    {"NegativeColumn", -1, 2, false},
    {"NegativeRow", 2, -1, false},
};
INSTANTIATE_TEST_SUITE_P(Grid, AddCheckBoxBounds, ::testing::ValuesIn(kBounds), CaseName());

// firstRow is the first row expected to get a box: 1 below the fixed row, or 0 when CheckAllCheck
// is set.
struct ColumnCase {
    const char* name;
    bool checkAllCheck;
    bool data;
    int firstRow;
};

class CheckBoxColumn : public CheckBoxGrid, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(CheckBoxColumn, CoversTheRowsFromTheStartRow)
{
    const ColumnCase& cc = GetParam();
    grid->MouseActions.CheckAllCheck = cc.checkAllCheck;
    // A "Y" written beforehand shows the difference between the kinds: a data column keeps it as
    // checked, and a plain column leaves the text alone.
    grid->SetCellEx(2, 4, QStringLiteral("Y"));
    ASSERT_EQ(grid->AddCheckBoxColumn(2, false, cc.data), QString());
    for (int r = 0; r < grid->RowCount(); ++r) {
        const bool boxed = r >= cc.firstRow;
        EXPECT_EQ(grid->HasCheckBox(2, r), boxed) << "row " << r;
        if (!boxed) {
            EXPECT_EQ(grid->GetCellEx(2, r), QStringLiteral("H2")) << "header left alone";
            continue;
        }
        EXPECT_EQ(GetCellType(*grid, 2, r), cc.data ? ctDataCheckBox : ctCheckBox);
        // Traced: a data column turns every boxed row into "N" except row 4, which stays "Y", so
        // the header "H2" also becomes "N" when row 0 is boxed; a plain column keeps "H2", "Y" and
        // the empty texts.
        const QString expected = !cc.data ? (r == 0   ? QStringLiteral("H2")
                                             : r == 4 ? QStringLiteral("Y")
                                                      : QString())
                                 : r == 4 ? QStringLiteral("Y")
                                          : QStringLiteral("N");
        EXPECT_EQ(grid->GetCellEx(2, r), expected) << "row " << r;
        // A plain box added unchecked ignores the "Y" in its cell, so only the data column reads
        // row 4 as checked.
        EXPECT_EQ(grid->IsChecked(2, r), cc.data && r == 4) << "row " << r;
    }
    EXPECT_FALSE(grid->HasCheckBox(1, 2));
}

const ColumnCase kColumns[] = {
    {"DataFromFirstNormalRow", false, true, 1},
    {"PlainFromFirstNormalRow", false, false, 1},
    {"DataWithCheckAllCheckFromRowZero", true, true, 0},
};
INSTANTIATE_TEST_SUITE_P(Grid, CheckBoxColumn, ::testing::ValuesIn(kColumns), CaseName());

TEST_F(CheckBoxGrid, AColumnBeyondTheRealOnesIsRefusedWithoutTouchingCells)
{
    // Column 5 is one past the 5 real columns; GetCellEx reading empty on every row shows that no
    // text was written there.
    EXPECT_EQ(grid->AddCheckBoxColumn(5, true, true), QStringLiteral("Invalid cell"));
    for (int r = 0; r < grid->RowCount(); ++r)
        EXPECT_EQ(grid->GetCellEx(5, r), QString());
}

TEST_F(CheckBoxGrid, ToggleWritesTheOtherTextAndTellsTheForm)
{
    ASSERT_EQ(grid->AddCheckBoxColumn(2, false, true), QString());
    // "maybe" is neither the true nor the false text, so the first toggle reads it as unchecked
    // and writes "Y".
    grid->SetCellEx(2, 3, QStringLiteral("maybe"));
    std::vector<std::pair<int, bool>> told;
    // Records each reported (row, state) pair in order; the column is checked inside the handler.
    grid->OnCheckBoxChange = [&](QObject*, int ACol, int ARow, bool state) {
        EXPECT_EQ(ACol, 2);
        told.emplace_back(ARow, state);
    };
    EXPECT_TRUE(grid->ToggleCheckBox(2, 3));
    EXPECT_EQ(grid->GetCellEx(2, 3), QStringLiteral("Y")) << "neither text toggles to checked";
    EXPECT_TRUE(grid->ToggleCheckBox(2, 3));
    EXPECT_EQ(grid->GetCellEx(2, 3), QStringLiteral("N"));
    EXPECT_FALSE(grid->ToggleCheckBox(1, 3)) << "no box there";
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{3, true}, {3, false}}));

    // A user's toggle asks whether the cell may be edited.
    grid->SetReadOnly(2, 2, true);
    TGridOptions o = grid->Options();
    o.setFlag(goEditing, true);
    grid->SetOptions(o);
    // With goEditing on and (2,2) read-only, a toggle that asks the edit question is refused and
    // the cell keeps the "N" the column gave it.
    EXPECT_FALSE(grid->ToggleCheckBoxEx(2, 2, true));
    EXPECT_EQ(grid->GetCellEx(2, 2), QStringLiteral("N"));
    EXPECT_TRUE(grid->ToggleCheckBoxEx(2, 1, true));
    // The three events are the two toggles of row 3 and the accepted toggle of row 1.
    EXPECT_EQ(told.size(), 3u);

    // An always-active box skips the question, as the grid's own Space and click do.
    grid->ControlLook.CheckAlwaysActive = true;
    EXPECT_TRUE(grid->ToggleCheckBoxEx(2, 2, true));
    EXPECT_EQ(grid->GetCellEx(2, 2), QStringLiteral("Y"));
    EXPECT_EQ(told.size(), 4u);
}

TEST_F(CheckBoxGrid, SetCheckBoxStateFiresNoEvent)
{
    ASSERT_EQ(grid->AddCheckBoxColumn(2, false, true), QString());
    int fired = 0;
    // Any call of the handler would show up in the count.
    grid->OnCheckBoxChange = [&](QObject*, int, int, bool) { ++fired; };
    EXPECT_TRUE(grid->SetCheckBoxState(2, 1, true));
    EXPECT_EQ(grid->GetCellEx(2, 1), QStringLiteral("Y"));
    // Column 1 has no box, so false is returned and nothing is written.
    EXPECT_FALSE(grid->SetCheckBoxState(1, 1, true));
    EXPECT_EQ(fired, 0);
}

// The public hit test answers as the grid's own press does: the whole cell, or with
// PreciseCheckBoxCheck the box alone, which a right-aligned text pushes to the left.
TEST_F(CheckBoxGrid, IsInCheckBoxFindsTheBoxWhereItIsPainted)
{
    // Plain boxes, added unchecked; row 1 has no text, while row 2 gets a right-aligned text
    // below.
    ASSERT_EQ(grid->AddCheckBox(2, 1, false, false), QString());
    ASSERT_EQ(grid->AddCheckBox(2, 2, false, false), QString());
    grid->SetCellEx(2, 2, QStringLiteral("Text"));
    grid->SetAlignments(2, 2, TAlignment::taRightJustify);
    ASSERT_EQ(grid->AddRadioButton(3, 1, false), QString());
    const TRect plain = grid->CellRect(2, 1);
    const TRect right = grid->CellRect(2, 2);
    const TRect radio = grid->CellRect(3, 1);
    // The vertical middle of the cell, so only the x coordinate decides each hit.
    const int mid = (plain.Top + plain.Bottom) / 2;
    const int rightMid = (right.Top + right.Bottom) / 2;

    EXPECT_TRUE(grid->IsInCheckBox(2, 1, plain.Right - 3, mid)) << "the whole cell counts";
    EXPECT_FALSE(grid->IsInCheckBox(1, 1, plain.Left - 5, mid)) << "no box there";

    grid->MouseActions.PreciseCheckBoxCheck = true;
    // The paint cases put a left-aligned box 3 px into the cell, so Left + 8 lies on the box and
    // Right - 3 lies in the empty rest of the 60 px cell.
    EXPECT_TRUE(grid->IsInCheckBox(2, 1, plain.Left + 8, mid));
    EXPECT_FALSE(grid->IsInCheckBox(2, 1, plain.Right - 3, mid));
    // checkBoxRect gives the box's place as painting computes it, so the probes follow the layout
    // without hard-coded offsets.
    const TRect box = grid->checkBoxRect(2, 2, right);
    ASSERT_LT(box.Right, right.Right - 10) << "the box stands left of the text";
    EXPECT_TRUE(grid->IsInCheckBox(2, 2, box.Left + 2, rightMid));
    EXPECT_FALSE(grid->IsInCheckBox(2, 2, right.Right - 3, rightMid)) << "a click on the text";
    // A radio button is hit-tested by the same precise rule as a check box.
    EXPECT_TRUE(grid->IsInCheckBox(3, 1, radio.Left + 8, mid));
    EXPECT_FALSE(grid->IsInCheckBox(3, 1, radio.Right - 3, mid));
}

// Asked with any cell of a merged area, the queries answer for the area's base cell.
TEST_F(CheckBoxGrid, QueriesAnswerForTheBaseCellOfAMergedArea)
{
    ASSERT_EQ(grid->AddCheckBox(2, 3, true, true), QString());
    // The merge spans columns 2 and 3 of row 3, which the loop then asks about.
    grid->MergeCells(2, 3, 2, 1);
    for (const int col : {2, 3}) {
        EXPECT_TRUE(grid->HasCheckBoxOrRadioButton(col, 3)) << col;
        EXPECT_TRUE(grid->IsDataCellGraphic(col, 3)) << col;
    }
    ASSERT_EQ(grid->AddCheckBox(1, 2, false, false), QString());
    EXPECT_TRUE(grid->HasCheckBoxOrRadioButton(1, 2));
    // A plain box is a graphic but not a data graphic, because its state is not kept in the cell's
    // text.
    EXPECT_FALSE(grid->IsDataCellGraphic(1, 2)) << "a plain box keeps its own state";
    EXPECT_FALSE(grid->HasCheckBoxOrRadioButton(1, 4));
    EXPECT_FALSE(grid->HasCheckBoxOrRadioButton(-1, 2));
    EXPECT_FALSE(grid->IsDataCellGraphic(2, -1));
}

// What one pass draws in a cell rectangle.
std::vector<CanvasOp> opsIn(const std::vector<CanvasOp>& ops, const TRect& cell)
{
    // Lines count as inside when their start point lies in the half-open cell; frames, texts and
    // fills count only when their rectangle lies wholly within the cell, and any other kind of
    // operation is dropped.
    std::vector<CanvasOp> in;
    for (const CanvasOp& op : ops) {
        const bool inside = op.kind == CanvasOp::Line
                                ? op.x1 >= cell.Left && op.x1 < cell.Right && op.y1 >= cell.Top
                                      && op.y1 < cell.Bottom
                                : (op.kind == CanvasOp::Frame || op.kind == CanvasOp::Text
                                   || op.kind == CanvasOp::Fill)
                                      && op.rect.Left >= cell.Left && op.rect.Right <= cell.Right
                                      && op.rect.Top >= cell.Top && op.rect.Bottom <= cell.Bottom;
        if (inside)
            in.push_back(op);
    }
    return in;
}

struct PaintCase {
    const char* name;
    const char* text;
    TAlignment align;
    // Worked values for the cell 60 px wide: left-aligned 3, right-aligned 60 - 15 - 3 = 42,
    // centred 1 + 43 / 2 = 22 under integer division.
    int boxLeftFromCell;  // box left minus cell left
    // Whether fills in the tick colour are expected.
    bool ticked;
};

class DataCheckBoxPainted : public CheckBoxGrid, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(DataCheckBoxPainted, ShowsTheBoxTickedForTheCheckTextAndNoText)
{
    const PaintCase& pc = GetParam();
    // The XP style draws with xpCheckBoxColors, which is what the loop below uses to pick out the
    // box's frame and tick from the cell's other drawing.
    grid->ControlLook.SetControlStyle(TControlStyle::csWinXP);
    ASSERT_EQ(grid->AddCheckBoxColumn(2, false, true), QString());
    grid->SetCellEx(2, 3, QString::fromUtf8(pc.text));
    grid->SetAlignments(2, 3, pc.align);
    const TRect cell = grid->CellRect(2, 3);
    const std::vector<CanvasOp> ops = opsIn(recordPass(), cell);

    int frames = 0;
    int lines = 0;
    for (const CanvasOp& op : ops) {
        if (op.kind == CanvasOp::Text)
            ADD_FAILURE() << "text drawn in a data check box: " << op.text.toStdString();
        // The XP box frames the box one pixel inside its place.
        if (op.kind == CanvasOp::Frame
            && (op.color == xpCheckBoxColors(true).frame
                || op.color == xpCheckBoxColors(false).frame)) {
            ++frames;
            // The frame lies one pixel inside the box's place, so the box's left is the frame's
            // left minus 1.
            EXPECT_EQ(op.rect.Height(), TExtStringGrid::kCheckSize - 1);
            EXPECT_EQ(op.rect.Left - 1 - cell.Left, pc.boxLeftFromCell);
            // Inside the cell's line and text offset, one pixel further in.
            EXPECT_EQ(op.rect.Top - 1 - cell.Top, 3);
        }
        if (op.kind == CanvasOp::Fill
            && (op.color == xpCheckBoxColors(true).mark
                || op.color == xpCheckBoxColors(false).mark))
            ++lines;
    }
    EXPECT_EQ(frames, 1);
    // Any fill in a tick colour counts as a drawn tick, and a tick must appear just for the check
    // text.
    EXPECT_EQ(lines > 0, pc.ticked);
}

const PaintCase kPaints[] = {
    {"CheckTextTicked", "Y", TAlignment::taLeftJustify, 3, true},
    {"FalseTextEmpty", "N", TAlignment::taLeftJustify, 3, false},
    {"OtherTextEmpty", "x", TAlignment::taLeftJustify, 3, false},
    {"EmptyTextEmpty", "", TAlignment::taLeftJustify, 3, false},
    {"RightAligned", "Y", TAlignment::taRightJustify, 60 - 15 - 3, true},
    {"Centred", "Y", TAlignment::taCenter, 1 + (60 - 2 - 15 - 0) / 2, true},
};
INSTANTIATE_TEST_SUITE_P(Grid, DataCheckBoxPainted, ::testing::ValuesIn(kPaints), CaseName());

TEST_F(CheckBoxGrid, TickPixelsShowOnScreen)
{
    grid->ControlLook.SetControlStyle(TControlStyle::csWinXP);
    ASSERT_EQ(grid->AddCheckBoxColumn(2, false, true), QString());
    TGridOptions o = grid->Options();
    o.setFlag(goEditing, true);
    grid->SetOptions(o);
    grid->SetCellEx(2, 1, QStringLiteral("Y"));
    grid->SetCellEx(2, 3, QStringLiteral("Y"));
    grid->SetReadOnly(2, 3, true);
    QImage image(grid->size(), QImage::Format_RGB32);
    // Magenta marks any pixel the render leaves unpainted.
    image.fill(Qt::magenta);
    grid->render(&image);
    // Setting ZFW_DUMP_PNG saves the rendered grid so the pixels can be looked at by hand.
    if (qEnvironmentVariableIsSet("ZFW_DUMP_PNG"))
        image.save(QStringLiteral("/tmp/g6-checkbox.png"));
    // The tick's corner lies 6, 10 into the box; the box starts 3, 3 into the cell.
    auto probe = [&](int row) {
        const TRect cell = grid->CellRect(2, row);
        return QColor(image.pixel(cell.Left + 3 + 6, cell.Top + 3 + 9)).lightness();
    };
    EXPECT_LT(probe(1), 100) << "ticked box";
    EXPECT_GT(probe(2), 200) << "empty box";
    EXPECT_GT(probe(3), 100) << "a read-only box is ticked in gray";
    EXPECT_LT(probe(3), 200);
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// With rows hidden, the state calls take real rows. Real row 3 is hidden; it has a data box
// ("Y") in column 2 and nothing in column 1, while real row 4, now shown at display row 3,
// has a checked plain box in column 1.
struct HiddenRowCase {
    // realRow is a real row index; readable is the expected result of GetCheckBoxState and checked
    // the state it should report.
    const char* name;
    int ACol;
    int realRow;
    bool readable;
    bool checked;
};

class CheckBoxesWithHiddenRows : public CheckBoxGrid,
                                 public ::testing::WithParamInterface<HiddenRowCase> {};

TEST_P(CheckBoxesWithHiddenRows, ReadTheRealRowsOwnBox)
{
    const HiddenRowCase& hc = GetParam();
    ASSERT_EQ(grid->AddCheckBoxColumn(2, false, true), QString());
    grid->SetCellEx(2, 3, QStringLiteral("Y"));
    ASSERT_EQ(grid->AddCheckBox(1, 4, true, false), QString());
    // Hiding real row 3 moves real row 4 up to display row 3, so a lookup by display index would
    // reach the wrong box.
    grid->HideRows(3, 3);

    // The opposite start value exposes an out parameter left unwritten.
    bool state = !hc.checked;
    EXPECT_EQ(grid->GetCheckBoxState(hc.ACol, hc.realRow, state), hc.readable);
    if (hc.readable) {
        EXPECT_EQ(state, hc.checked);
    }
    EXPECT_EQ(grid->IsChecked(hc.ACol, hc.realRow), hc.readable && hc.checked);
}

// The second case is the one a display-index lookup would get wrong: real row 3 has no box in
// column 1, yet display row 3 now shows row 4's checked box.
const HiddenRowCase kHiddenRows[] = {
    {"HiddenRowsDataBox", 2, 3, true, true},
    {"HiddenRowWithoutABoxIsNotItsSuccessorsBox", 1, 3, false, false},
    {"ShownRowBelowByItsRealIndex", 1, 4, true, true},
    {"ShownRowBelowDataBox", 2, 4, true, false},
    {"ShownRowAbove", 2, 2, true, false},
};
INSTANTIATE_TEST_SUITE_P(Grid, CheckBoxesWithHiddenRows, ::testing::ValuesIn(kHiddenRows),
                         CaseName());

TEST_F(CheckBoxGrid, AHiddenRowsDataBoxIsWrittenInPlaceAndShowsSoWhenBack)
{
    // Every row of column 2 starts as "Y".
    ASSERT_EQ(grid->AddCheckBoxColumn(2, true, true), QString());
    grid->HideRows(3, 3);
    EXPECT_TRUE(grid->SetCheckBoxState(2, 3, false));
    // GetCellsEx reads by real row and GetCellEx by display row, so the two reads together show
    // that only real row 3 was written.
    EXPECT_EQ(grid->GetCellsEx(2, 3), QStringLiteral("N"));
    EXPECT_EQ(grid->GetCellEx(2, 3), QStringLiteral("Y")) << "display row 3 (real 4) untouched";
    grid->UnHideRows(3, 3);
    EXPECT_EQ(grid->GetCellEx(2, 3), QStringLiteral("N"));
    EXPECT_FALSE(grid->IsChecked(2, 3));
}

// The grid's state changes with the event: fired once per box whose state really changed,
// never for rows without a box, and for data boxes also when the old text was neither.
struct ChangeAllCase {
    const char* name;
    // eventRows is the expected order of reported rows.
    bool check;                  // CheckAll, else UnCheckAll
    std::vector<int> eventRows;  // rows reported, in order
};

class CheckBoxChangeAll : public CheckBoxGrid,
                          public ::testing::WithParamInterface<ChangeAllCase> {};

// Traced for CheckAll: rows 2 and 4 already read checked, so only rows 1 and 3 and the "maybe" row
// 5 change; for UnCheckAll only the checked rows 2 and 4 change, because "maybe" already reads
// unchecked.
TEST_P(CheckBoxChangeAll, ReportsOnlyTheRowsThatChanged)
{
    const ChangeAllCase& k = GetParam();
    // Column 2: plain boxes in rows 1..3 (row 2 checked), a data box "Y" in row 4, a data box
    // with a foreign text in row 5.
    for (int r = 1; r <= 3; ++r)
        ASSERT_TRUE(grid->AddCheckBox(2, r, r == 2, false).isEmpty());
    ASSERT_TRUE(grid->AddCheckBox(2, 4, true, true).isEmpty());
    ASSERT_TRUE(grid->AddCheckBox(2, 5, false, true).isEmpty());
    grid->SetCellEx(2, 5, QStringLiteral("maybe"));
    std::vector<std::pair<int, bool>> events;
    grid->OnCheckBoxChange = [&](QObject*, int c, int r, bool s) {
        EXPECT_EQ(c, 2);
        events.push_back({r, s});
    };
    if (k.check)
        grid->CheckAll(2);
    else
        grid->UnCheckAll(2);
    std::vector<int> rows;
    for (auto [r, s] : events) {
        rows.push_back(r);
        EXPECT_EQ(s, k.check) << r;
    }
    EXPECT_EQ(rows, k.eventRows);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(grid->IsChecked(2, r), k.check) << r;
    EXPECT_EQ(grid->GetCellEx(2, 4), k.check ? QStringLiteral("Y") : QStringLiteral("N"));
    // Rows without a box answer false and fire nothing.
    events.clear();
    // Column 3 has no box, so false comes back and no event fires.
    EXPECT_FALSE(grid->ChangeCheckBoxState(3, 2, true));
    EXPECT_TRUE(events.empty());
    QString why;
    EXPECT_TRUE(grid->store().checkConsistency(&why)) << why.toStdString();
}

const ChangeAllCase kChangeAll[] = {
    {"CheckAll", true, {1, 3, 5}},
    {"UnCheckAll", false, {2, 4}},
};
INSTANTIATE_TEST_SUITE_P(Column, CheckBoxChangeAll, ::testing::ValuesIn(kChangeAll), CaseName());

// One call that ticks many data boxes is one undo step: a group header's toggle under
// AutoCheckGroup writes the rows of its group, CheckAll every row. Fixture: column 1 groups
// A A A B B, grouped (headers at rows 1 and 5); data boxes in column 2, all "N".
struct ManyBoxesCase {
    const char* name;
    // act is the single call under test; ticked lists the rows that must read "Y" afterwards.
    std::function<void(TExtStringGrid&)> act;
    std::vector<int> ticked;  // rows that read "Y" after the call
};

class ManyBoxesUndo : public CheckBoxGrid, public ::testing::WithParamInterface<ManyBoxesCase> {};

TEST_P(ManyBoxesUndo, OneUndoTakesBackEveryText)
{
    const char* const groups[] = {"A", "A", "A", "B", "B"};
    for (int r = 1; r < 6; ++r)
        grid->SetCellEx(1, r, QString::fromLatin1(groups[r - 1]));
    // Grouping adds header rows at 1 and 5, so the 6 rows become 8: group A in rows 2 to 4 and
    // group B in rows 6 and 7, which is where the ticked lists come from.
    grid->Group(1);
    grid->Grouping.AutoCheckGroup = true;
    ASSERT_EQ(grid->AddCheckBoxColumn(2, false, true), QString());
    const auto texts = [&] {
        std::vector<QString> t;
        for (int r = 0; r < grid->RowCount(); ++r)
            t.push_back(grid->GetCellEx(2, r));
        return t;
    };
    const std::vector<QString> before = texts();
    // The undo object is attached only after the column is added and the snapshot taken, so the
    // only steps it records are those of act.
    TExtGridUndoRedo undo;
    grid->SetUndoRedo(&undo);

    GetParam().act(*grid);
    for (int r : GetParam().ticked)
        EXPECT_EQ(grid->GetCellEx(2, r), QStringLiteral("Y")) << r;
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(texts(), before) << "one undo left some rows ticked";
    // No step is left after one undo, so the call made exactly one step.
    EXPECT_FALSE(undo.CanUndo());
    // Detached because the grid outlives this local undo object.
    grid->SetUndoRedo(nullptr);
}

const ManyBoxesCase kManyBoxes[] = {
    {"GroupHeaderToggle",
     [](TExtStringGrid& g) { EXPECT_TRUE(g.ToggleCheckBox(2, 1)); },
     {2, 3, 4}},
    {"CheckAll", [](TExtStringGrid& g) { g.CheckAll(2); }, {2, 3, 4, 6, 7}},
};
INSTANTIATE_TEST_SUITE_P(Grid, ManyBoxesUndo, ::testing::ValuesIn(kManyBoxes), CaseName());

TEST_F(CheckBoxGrid, ChangeCheckBoxStateFiresOnlyOnARealChange)
{
    ASSERT_TRUE(grid->AddCheckBox(1, 2, false, false).isEmpty());
    int events = 0;
    grid->OnCheckBoxChange = [&](QObject*, int, int, bool) { ++events; };
    // Asking for the state the box already has still returns true but reports no change.
    EXPECT_TRUE(grid->ChangeCheckBoxState(1, 2, false));
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(grid->ChangeCheckBoxState(1, 2, true));
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(grid->SetCheckBoxState(1, 2, false));  // never fires
    EXPECT_EQ(events, 1);
    EXPECT_EQ(TExtStringGrid::BoolToCheckBoxState(true), cbChecked);
    EXPECT_EQ(TExtStringGrid::BoolToCheckBoxState(false), cbUnchecked);
}

TEST(GraphicKind, EveryCellOfAMergedAreaAnswersForItsBaseCell)
{
    // A standalone grid without the fixture, where MergeCells(1, 1, 2, 2) spans columns 1 and 2 of
    // rows 1 and 2.
    TExtStringGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.AddCheckBox(1, 1, true, false);
    ASSERT_TRUE(grid.MergeCells(1, 1, 2, 2));
    for (const auto& [c, r] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{2, 2}})
        EXPECT_TRUE(HasCellGraphicKind(grid, c, r, {ctCheckBox, ctRadioButton})) << c << "," << r;
    // The kind list filters: the merged area holds a check box, so asking for radio buttons alone
    // answers false.
    EXPECT_FALSE(HasCellGraphicKind(grid, 2, 2, {ctRadioButton}));
    EXPECT_FALSE(HasCellGraphicKind(grid, 3, 1, {ctCheckBox}));
    EXPECT_FALSE(HasCellGraphicKind(grid, -1, 1, {ctCheckBox}));
    EXPECT_FALSE(HasCellGraphicKind(grid, 1, -1, {ctCheckBox}));
}

}  // namespace
}  // namespace zfw
