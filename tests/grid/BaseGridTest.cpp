// The base grid over its cell store: a 6 x 4 grid (one fixed row and column, columns of 50 px,
// rows of 20 px) with real column 2 hidden and real columns 3..4 of rows 1..2 merged. The
// framework grid then shows display columns 0, 1, 2 (= real 3), 3 (= real 4), 4 (= real 5).

#include "controls/Canvas.h"
#include "grid/BaseGrid.h"
#include "grid/ColumnGrid.h"
#include "grid/core/ExtUtil.h"
#include "grid/edit/InplaceEdit.h"

#include "support/CaseName.h"
#include "support/WarningLog.h"

#include "GridWindowTestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace zfw {
namespace {

using test::CaseName;

// Counts the paint events of the widget it filters and gathers their regions.
struct PaintSpy : public QObject {
    int paints = 0;
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

class BaseGridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = std::make_unique<TBaseGrid>();
        test::shapeSmallGrid(*grid, 6, 4, {300, 100}, 50, 20);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->HideColumn(2);
        ASSERT_TRUE(grid->MergeCells(3, 1, 2, 2));
        // Every cell gets its own text; the non-base cells of the area are left out, as their
        // writes go to the base cell.
        for (int c = 0; c < 6; ++c) {
            for (int r = 0; r < 4; ++r) {
                if (!grid->store().IsMergedNonBaseCell(c, r)) {
                    ASSERT_TRUE(grid->SetCellEx(c, r, QStringLiteral("%1:%2").arg(c).arg(r)));
                }
            }
        }
    }

    // Records one full paint pass.
    std::vector<CanvasOp> recordPass()
    {
        QImage scratch(grid->ClientWidth(), grid->ClientHeight(), QImage::Format_RGB32);
        QPainter painter(&scratch);
        RecordingCanvas canvas;
        grid->paintCells(canvas, painter, QRect(0, 0, grid->ClientWidth(), grid->ClientHeight()));
        return canvas.opsOfKind(CanvasOp::Text);
    }

    std::unique_ptr<TBaseGrid> grid;
};

// Counts, fixed counts, widths and heights must agree between store and framework grid.
void expectInStep(const TBaseGrid& g)
{
    const CellStore& s = g.store();
    QString why;
    EXPECT_TRUE(s.checkConsistency(&why)) << why.toStdString();
    const TStringGrid& f = g;
    EXPECT_EQ(f.ColCount(), s.ColCount());
    EXPECT_EQ(f.RowCount(), s.RowCount());
    EXPECT_EQ(f.FixedCols(), s.FixedCols());
    EXPECT_EQ(f.FixedRows(), s.FixedRows());
    for (int c = 0; c < s.ColCount(); ++c)
        EXPECT_EQ(f.ColWidths(c), s.ColWidths(c)) << "display column " << c;
    for (int r = 0; r < s.RowCount(); ++r)
        EXPECT_EQ(f.RowHeights(r), s.RowHeights(r)) << "row " << r;
}

TEST_F(BaseGridFixture, TheHiddenColumnLeavesTheFrameworkGrid)
{
    EXPECT_EQ(grid->store().TotalColCount(), 6);
    EXPECT_EQ(static_cast<TStringGrid&>(*grid).ColCount(), 5);
    EXPECT_EQ(grid->RealColIndex(2), 3);
    expectInStep(*grid);
}

// The current cell's real column and row, and the hidden-row question asked through a kept
// list: the list is made once, and later changes of the grid are not in it.
TEST_F(BaseGridFixture, RealCurrentCellAndTheHiddenRowList)
{
    grid->HideRow(1);
    grid->SetCol(3);
    grid->SetRow(2);
    EXPECT_EQ(grid->RealCol(), 4);
    EXPECT_EQ(grid->RealRow(), 3);
    EXPECT_TRUE(grid->IsHiddenRow(1));
    std::unique_ptr<std::vector<int>> list;
    EXPECT_FALSE(grid->IsHiddenRow(0, list));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, std::vector<int>{1});
    EXPECT_TRUE(grid->IsHiddenRow(1, list));
    EXPECT_FALSE(grid->IsHiddenRow(3, list));
    grid->UnHideRow(1);
    EXPECT_TRUE(grid->IsHiddenRow(1, list));
    EXPECT_FALSE(grid->IsHiddenRow(1));
}

struct StepCase {
    const char* name;
    std::function<void(TBaseGrid&)> act;
    int colCount;  // display columns afterwards
    int rowCount;
};

const StepCase kStepCases[] = {
    {"UnhideColumn", [](TBaseGrid& g) { g.UnHideColumn(2); }, 6, 4},
    {"HideAnotherColumn", [](TBaseGrid& g) { g.HideColumn(5); }, 4, 4},
    {"GrowRows", [](TBaseGrid& g) { g.SetRowCount(9); }, 5, 9},
    {"ShrinkColumns", [](TBaseGrid& g) { g.SetColCount(2); }, 2, 4},
    {"FixedRowsClampedByTheStore", [](TBaseGrid& g) { g.SetFixedRows(7); }, 5, 4},
    {"OneColumnWidth", [](TBaseGrid& g) { g.SetColWidths(3, 80); }, 5, 4},
    {"OneRowHeight", [](TBaseGrid& g) { g.SetRowHeights(2, 33); }, 5, 4},
    {"DefaultRowHeight", [](TBaseGrid& g) { g.SetDefaultRowHeight(26); }, 5, 4},
    // A width set on the framework side (as a sizing drag does) goes back into the store.
    {"FrameworkSideWidth", [](TBaseGrid& g) { static_cast<TStringGrid&>(g).SetColWidths(1, 77); },
     5, 4},
    {"FrameworkSideColCount", [](TBaseGrid& g) { static_cast<TStringGrid&>(g).SetColCount(3); }, 3,
     4},
    {"FrameworkSideRowCount", [](TBaseGrid& g) { static_cast<TStringGrid&>(g).SetRowCount(7); }, 5,
     7},
    {"FrameworkSideHeight", [](TBaseGrid& g) { static_cast<TStringGrid&>(g).SetRowHeights(3, 41); },
     5, 4},
    {"WidthKeptOverHideAndUnhide",
     [](TBaseGrid& g) {
         g.SetColWidths(3, 90);  // display 3 = real 4
         g.HideColumn(4);
         g.UnHideColumn(4);
     },
     5, 4},
    // The framework grid is told only about the rows a change touched: rows above the first
    // touched one must already agree, rows from it on must be brought in line.
    {"RowsShrunkAndGrownAfterOwnHeights",
     [](TBaseGrid& g) {
         g.SetRowHeights(1, 31);
         g.SetRowHeights(3, 33);
         g.SetRowCount(2);
         g.SetRowCount(6);
     },
     5, 6},
    {"HiddenRowTakesItsHeightAlong",
     [](TBaseGrid& g) {
         g.SetRowHeights(2, 31);
         g.SetRowHeights(3, 33);
         g.HideRows(2, 2);
     },
     5, 3},
    {"HiddenRowsComeBackWithTheirHeights",
     [](TBaseGrid& g) {
         g.SetRowHeights(1, 27);
         g.SetRowHeights(2, 31);
         g.SetRowHeights(3, 33);
         g.HideRows(1, 2);
         g.UnHideRows(1, 2);
     },
     5, 4},
    {"FilterLevelTakesHeightsAlong",
     [](TBaseGrid& g) {
         g.SetRowHeights(1, 27);
         g.SetRowHeights(2, 31);
         g.SetRowHeights(3, 33);
         g.HideRowList({1, 2});
     },
     5, 2},
    {"FilterLevelUndone",
     [](TBaseGrid& g) {
         g.SetRowHeights(1, 27);
         g.SetRowHeights(3, 33);
         g.HideRowList({1});
         g.UnHideRowList();
     },
     5, 4},
    {"FixedRowHeight",
     [](TBaseGrid& g) {
         g.SetFixedRows(2);
         g.SetFixedRowHeight(30);
     },
     5, 4},
    {"DefaultRowHeightAfterOwnHeights",
     [](TBaseGrid& g) {
         g.SetRowHeights(3, 40);
         g.SetDefaultRowHeight(18);
     },
     5, 4},
};

class BaseGridSteps : public BaseGridFixture, public ::testing::WithParamInterface<StepCase> {};

// Where the store's sizes put display cell (d, r) on screen, summed from the store alone.
QRect storeCellRect(const TBaseGrid& g, int d, int r)
{
    const CellStore& s = g.store();
    auto start = [](int index, int fixed, int scroll, auto size) {
        int pos = 0;
        for (int i = 0; i < std::min(index, fixed); ++i)
            pos += size(i);
        for (int i = scroll; i < index; ++i)
            pos += size(i);
        return pos;
    };
    const int fixedCols = std::min(s.FixedCols(), std::max(0, s.ColCount() - 1));
    const int fixedRows = std::min(s.FixedRows(), std::max(0, s.RowCount() - 1));
    const int x = start(d, fixedCols, g.LeftCol(), [&](int i) { return s.ColWidths(i); });
    const int y = start(r, fixedRows, g.TopRow(), [&](int i) { return s.RowHeights(i); });
    return QRect(x, y, s.ColWidths(d), s.RowHeights(r));
}

TEST_P(BaseGridSteps, StoreAndFrameworkStayInStep)
{
    GetParam().act(*grid);
    EXPECT_EQ(static_cast<TStringGrid&>(*grid).ColCount(), GetParam().colCount);
    EXPECT_EQ(static_cast<TStringGrid&>(*grid).RowCount(), GetParam().rowCount);
    expectInStep(*grid);

    // The one owner against what is painted: every plain cell wholly on screen shows its text
    // inside the rectangle the store's counts, widths and heights give it.
    const std::vector<CanvasOp> texts = recordPass();
    const CellStore& s = grid->store();
    const QRect client(0, 0, grid->ClientWidth(), grid->ClientHeight());
    int checked = 0;
    for (int r = 0; r < s.RowCount(); ++r) {
        for (int d = 0; d < s.ColCount(); ++d) {
            const int c = s.RealColIndex(d);
            const QString text = s.GetCellEx(c, r);
            const QRect cell = storeCellRect(*grid, d, r);
            if (text.isEmpty() || s.IsMergedCell(c, r) || cell.isEmpty() || !client.contains(cell)
                || (d >= s.FixedCols() && d < grid->LeftCol())
                || (r >= s.FixedRows() && r < grid->TopRow()))
                continue;
            const auto op = std::find_if(texts.begin(), texts.end(),
                                         [&](const CanvasOp& o) { return o.text == text; });
            ASSERT_NE(op, texts.end()) << text.toStdString() << " not painted";
            EXPECT_TRUE(cell.contains(op->rect.toQRect()))
                << text.toStdString() << " painted outside the store's cell rectangle";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Ops, BaseGridSteps, ::testing::ValuesIn(kStepCases), CaseName());

using test::WarningLog;

// A table that keeps its title row over no data rows (FixedRowAlways with one row) is a state
// the editors make on every start: it must stay quiet. A fixed count the rows cannot hold,
// asked of the framework grid directly, still warns.
TEST(BaseGridWarnings, TitleRowOverNoDataRowsIsQuiet)
{
    WarningLog log;
    TExtColumnGrid g;
    g.SetColCount(3);
    g.SetFixedRowAlways(true);
    g.SetRowCount(2);
    g.SetFixedRows(1);
    g.SetRowCount(1);
    g.SetDefaultRowHeight(20);
    EXPECT_EQ(g.store().FixedRows(), 1);
    EXPECT_EQ(static_cast<TStringGrid&>(g).FixedRows(), 0);
    EXPECT_TRUE(WarningLog::messages().isEmpty())
        << WarningLog::messages().join('\n').toStdString();

    TStringGrid plain;
    plain.SetRowCount(2);
    plain.SetFixedRows(3);
    EXPECT_EQ(WarningLog::messages().size(), 1);
}

TEST_F(BaseGridFixture, WidthOfAColumnComesBackOnUnhide)
{
    grid->SetColWidths(3, 90);  // real column 4
    grid->HideColumn(4);
    grid->UnHideColumn(4);
    EXPECT_EQ(grid->ColWidths(grid->DisplColIndex(4)), 90);
}

TEST_F(BaseGridFixture, TextsArePaintedInTheirDisplayCells)
{
    const std::vector<CanvasOp> texts = recordPass();
    std::map<QString, std::vector<TRect>> drawnAt;
    for (const CanvasOp& op : texts)
        drawnAt[op.text].push_back(op.rect);

    for (int ACol = 0; ACol < 6; ++ACol) {
        for (int r = 0; r < 4; ++r) {
            const QString text = QStringLiteral("%1:%2").arg(ACol).arg(r);
            const bool inMergedArea = ACol >= 3 && ACol <= 4 && r >= 1 && r <= 2;
            if (ACol == 2) {
                EXPECT_EQ(drawnAt.count(text), 0u)
                    << "hidden column painted: " << text.toStdString();
                continue;
            }
            if (inMergedArea && !(ACol == 3 && r == 1)) {
                EXPECT_EQ(drawnAt.count(text), 0u) << text.toStdString();
                continue;
            }
            ASSERT_EQ(drawnAt[text].size(), 1u) << text.toStdString();
            const TRect cell = grid->CellRect(grid->DisplColIndex(ACol), r);
            const TRect got = drawnAt[text].front();
            EXPECT_TRUE(got.Left >= cell.Left && got.Right <= cell.Right && got.Top >= cell.Top
                        && got.Bottom <= cell.Bottom)
                << text.toStdString();
        }
    }
}

TEST_F(BaseGridFixture, AMergedAreaIsPaintedOnceInEachPassOverItsWholeArea)
{
    const TRect area = grid->CellRect(3, 2);  // a non-base cell answers the whole area
    EXPECT_EQ(area.Left, 100);
    EXPECT_EQ(area.Top, 20);
    EXPECT_EQ(area.Width(), 100);
    EXPECT_EQ(area.Height(), 40);
    for (int pass = 0; pass < 2; ++pass) {
        int count = 0;
        for (const CanvasOp& op : recordPass())
            if (op.text == QStringLiteral("3:1")) {
                ++count;
                EXPECT_GE(op.rect.Right, area.Right - 4);
                EXPECT_GE(op.rect.Bottom, area.Bottom - 4);
            }
        EXPECT_EQ(count, 1) << "pass " << pass;
    }
}

TEST_F(BaseGridFixture, WritingANonBaseCellOfAnAreaWritesItsBase)
{
    grid->SetCellEx(4, 2, QStringLiteral("x"));
    EXPECT_EQ(grid->store().GetGridCell(3, 1), QStringLiteral("x"));
    EXPECT_EQ(grid->GetCellEx(4, 2), QStringLiteral("x"));
    EXPECT_EQ(grid->Cells(4, 2), QStringLiteral("x"));
}

// A cell holding a control answers where it lies also when scrolled out of view (above the
// first scrollable row here); a plain cell out of view answers nothing, as before.
TEST_F(BaseGridFixture, ACellHoldingAControlAnswersItsPlaceOutOfView)
{
    grid->SetRowCount(20);
    QWidget control;
    ASSERT_TRUE(
        grid->ChangeCellProperties(1, 3, [&](TCellProperties& p) { p.Control = &control; }));
    EXPECT_EQ(grid->CellRect(1, 3).toQRect(), QRect(50, 60, 50, 20));
    grid->SetTopRow(8);
    EXPECT_EQ(grid->CellRect(1, 3).toQRect(), QRect(50, -80, 50, 20));
    EXPECT_TRUE(grid->CellRect(1, 2).toQRect().isEmpty());
    // Real column 3 is display column 2 (real column 2 is hidden).
    ASSERT_TRUE(
        grid->ChangeCellProperties(3, 15, [&](TCellProperties& p) { p.Control = &control; }));
    EXPECT_EQ(grid->CellRect(2, 15).toQRect(), QRect(100, 160, 50, 20));
}

TEST_F(BaseGridFixture, EditTextGoesToTheRealColumn)
{
    EXPECT_EQ(grid->GetEditText(4, 1), QStringLiteral("5:1"));
    grid->SetEditText(4, 3, QStringLiteral("e"));
    EXPECT_EQ(grid->GetCellEx(5, 3), QStringLiteral("e"));
    EXPECT_EQ(grid->GetCellEx(4, 3), QStringLiteral("4:3"));
}

TEST_F(BaseGridFixture, TheInplaceEditorWritesTheRealColumn)
{
    grid->SetOptions(TGridOptions(grid->Options() | goEditing));
    ASSERT_TRUE(grid->MoveCurrentCell(4, 3, true, true));  // display 4 = real 5
    grid->ShowEditor();
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("5:3"));
    grid->InplaceEditor()->setText(QStringLiteral("typed"));
    grid->HideEditor();
    EXPECT_EQ(grid->GetCellEx(5, 3), QStringLiteral("typed"));
    EXPECT_EQ(grid->GetCellEx(4, 3), QStringLiteral("4:3"));
}

TEST_F(BaseGridFixture, PixelsShowTheCellColoursInDisplayOrder)
{
    for (int r = 1; r < 4; ++r) {
        grid->ChangeCellProperties(2, r,
                                   [](TCellProperties& p) { p.BrushColor = clRed; });  // hidden
        grid->ChangeCellProperties(5, r, [](TCellProperties& p) { p.BrushColor = clBlue; });
    }
    grid->ChangeCellProperties(3, 1, [](TCellProperties& p) {
        p.BrushColor = clLime;
    });                         // base of the merged area
    grid->SetCellEx(0, 0, {});  // any write repaints
    const QImage img = grid->viewport()->grab().toImage();

    auto colourAt = [&](int DCol, int r) {
        const TRect cell = grid->TStringGrid::CellRect(DCol, r);
        // Away from the text, which the base grid centres, and from the lines at the right
        // and bottom.
        return img.pixelColor(cell.Left + 3, cell.Bottom - 4);
    };
    // The merged area is green throughout, its non-base cells included.
    EXPECT_EQ(colourAt(2, 1), QColor(Qt::green));
    EXPECT_EQ(colourAt(3, 2), QColor(Qt::green));
    EXPECT_EQ(colourAt(4, 3), QColor(Qt::blue));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_NE(img.pixelColor(x, y), QColor(Qt::red))
                << "hidden column at " << x << "," << y;
}

// The base painter's look settings, painted through PaintCell (full) and PaintCellExt
// (background only) into a recording canvas. Cell (1, 3) is a plain normal cell, (0, 3) a
// fixed one, (5, 3) (display column 4) the current cell where a case makes it so.
struct LookCase {
    const char* name;
    std::function<void(TBaseGrid&)> setUp;
    int ACol;
    int ARow;
    TGridDrawState state;
    bool full;
    TColor background;  // of the first fill
    int lineWidth;      // of every line; 0: no line at all
    bool text;
};

constexpr TColor kBrush = 0x123456;
constexpr TColor kActive = 0x00AA00;
constexpr TColor kHover = 0x0000CC;

void brushOf(TBaseGrid& g, int c, int r)
{
    g.ChangeCellProperties(c, r, [](TCellProperties& p) { p.BrushColor = kBrush; });
}

void activeRow(TBaseGrid& g)
{
    g.SetActiveRowShow(true);
    g.SetActiveRowColor(kActive);
    ASSERT_TRUE(g.MoveCurrentCell(4, 3, true, true));
}

void hoverRow(TBaseGrid& g, THoverRowCells cells)
{
    g.HoverRow = true;
    g.HoverRowColor = kHover;
    g.HoverRowCells = cells;
    g.FHoverRowIdx = 3;
}

const LookCase kLookCases[] = {
    {"PlainCellTakesItsBrush",
     [](TBaseGrid& g) { brushOf(g, 1, 3); },
     1,
     3,
     {},
     true,
     kBrush,
     1,
     true},
    {"ActiveRowColoursTheCurrentRow",
     [](TBaseGrid& g) {
         brushOf(g, 1, 3);
         activeRow(g);
     },
     1,
     3,
     {},
     true,
     kActive,
     1,
     true},
    {"ActiveRowLeavesTheCurrentCell",
     [](TBaseGrid& g) {
         brushOf(g, 5, 3);
         activeRow(g);
     },
     5,
     3,
     {},
     true,
     kBrush,
     1,
     true},
    {"ActiveRowLeavesTheFixedColumn",
     [](TBaseGrid& g) {
         brushOf(g, 0, 3);
         activeRow(g);
     },
     0, 3, gdFixed, true, kBrush, 1, true},
    {"HoverRowColoursNormalCells",
     [](TBaseGrid& g) {
         brushOf(g, 1, 3);
         hoverRow(g, hcNormal);
     },
     1,
     3,
     {},
     true,
     kHover,
     1,
     true},
    {"HoverRowSkipsFixedCellsWithoutHcFixed",
     [](TBaseGrid& g) {
         brushOf(g, 0, 3);
         hoverRow(g, THoverRowCells(hcNormal | hcSelected));
     },
     0, 3, gdFixed, true, kBrush, 1, true},
    {"HoverRowTakesFixedCellsWithHcFixed",
     [](TBaseGrid& g) {
         brushOf(g, 0, 3);
         hoverRow(g, THoverRowCells(hcNormal | hcFixed));
     },
     0, 3, gdFixed, true, kHover, 1, true},
    {"HoverRowOtherRowUntouched",
     [](TBaseGrid& g) {
         brushOf(g, 1, 2);
         hoverRow(g, hcNormal);
     },
     1,
     2,
     {},
     true,
     kBrush,
     1,
     true},
    {"WideGridLines",
     [](TBaseGrid& g) {
         brushOf(g, 1, 3);
         g.SetGridLineWidth(2);
     },
     1,
     3,
     {},
     true,
     kBrush,
     2,
     true},
    {"NoGridLineWidthNoLines",
     [](TBaseGrid& g) {
         brushOf(g, 1, 3);
         g.SetGridLineWidth(0);
     },
     1,
     3,
     {},
     true,
     kBrush,
     0,
     true},
    {"FixedCellLinesStayOnePixel",
     [](TBaseGrid& g) {
         brushOf(g, 0, 3);
         g.SetGridLineWidth(3);
     },
     0, 3, gdFixed, true, kBrush, 1, true},
    {"ExtSelectedTakesActiveRowColoursWithoutText",
     [](TBaseGrid& g) {
         brushOf(g, 1, 3);
         g.SetActiveRowColor(kActive);
     },
     1, 3, gdSelected, false, kActive, 1, false},
    {"ExtBaseCellOfAnAreaDrawsNoText",
     [](TBaseGrid& g) { brushOf(g, 3, 1); },
     3,
     1,
     {},
     false,
     kBrush,
     1,
     false},
    {"ExtPlainCellDrawsNoText",
     [](TBaseGrid& g) { brushOf(g, 1, 3); },
     1,
     3,
     {},
     false,
     kBrush,
     1,
     false},
};

class BaseGridLook : public BaseGridFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(BaseGridLook, PaintedBackgroundLinesAndText)
{
    const LookCase& k = GetParam();
    k.setUp(*grid);
    RecordingCanvas canvas;
    const TRect rect = grid->CellRect(grid->DisplColIndex(k.ACol), k.ARow);
    if (k.full)
        grid->PaintCell(canvas, k.ACol, k.ARow, rect, k.state);
    else
        grid->PaintCellExt(canvas, k.ACol, k.ARow, rect, k.state);

    const std::vector<CanvasOp> fills = canvas.opsOfKind(CanvasOp::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().color, k.background);
    EXPECT_EQ(fills.front().rect, rect);
    const std::vector<CanvasOp> lines = canvas.opsOfKind(CanvasOp::Line);
    if (k.lineWidth == 0) {
        EXPECT_TRUE(lines.empty());
    } else {
        ASSERT_EQ(lines.size(), 2u);  // bottom and right
        for (const CanvasOp& l : lines)
            EXPECT_EQ(l.width, k.lineWidth);
    }
    const std::vector<CanvasOp> texts = canvas.opsOfKind(CanvasOp::Text);
    EXPECT_EQ(!texts.empty(), k.text);
    if (k.text) {
        EXPECT_EQ(texts.front().text, QStringLiteral("%1:%2").arg(k.ACol).arg(k.ARow));
    }
    EXPECT_EQ(canvas.clipDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, BaseGridLook, ::testing::ValuesIn(kLookCases), CaseName());

TEST_F(BaseGridFixture, LookWritersRepaintOnlyWhenTheValueChanges)
{
    PaintSpy spy;
    grid->viewport()->installEventFilter(&spy);
    QCoreApplication::processEvents();
    spy.paints = 0;
    grid->SetActiveRowColor(grid->ActiveRowColor);
    grid->SetSelectionStyle(grid->SelectionStyle);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.paints, 0);
    grid->SetActiveRowShow(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.paints, 1);
    // The grid keeps its own copy of the drawing flag; its cells always go through the base
    // painter.
    grid->SetDefaultDrawing(true);
    EXPECT_TRUE(grid->DefaultDrawing());
    EXPECT_FALSE(grid->TStringGrid::DefaultDrawing());
}

TEST_F(BaseGridFixture, CellGraphicsLiveInTheStoreProperties)
{
    CellGraphicState* g = CreateCellGraphic(*grid, 1, 2);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(grid->store().GetGraphicObjectEx(1, 2), g);
    EXPECT_EQ(GetCellGraphic(*grid, 1, 2), g);
    EXPECT_TRUE(RemoveCellGraphic(*grid, 1, 2));
    EXPECT_EQ(grid->store().GetGraphicObjectEx(1, 2), nullptr);
    // Outside the grid nothing is stored and nothing is created.
    EXPECT_FALSE(grid->setOwnGraphic(40, 40, std::make_unique<CellGraphicState>()));
    EXPECT_FALSE(grid->store().HasCellProperties(40, 40));
    // Reading does not create properties.
    EXPECT_EQ(grid->ownGraphic(1, 3), nullptr);
    EXPECT_FALSE(grid->store().HasCellProperties(1, 3));
}

// The display-text hook belongs to the base grid: a plain base grid used to leave it
// unconnected, so that its event never fired.
TEST_F(BaseGridFixture, DisplayTextHookAnswersCellsOfAPlainBaseGrid)
{
    std::vector<QPoint> asked;
    grid->OnGetDisplText = [&](QObject* sender, int c, int r, QString& v) {
        EXPECT_EQ(sender, grid.get());
        asked.push_back({c, r});
        v += QStringLiteral("!");
    };
    EXPECT_EQ(grid->GetCellEx(1, 2), QStringLiteral("1:2!"));
    // A cell of the merged area asks for its base cell.
    EXPECT_EQ(grid->GetCellEx(4, 2), QStringLiteral("3:1!"));
    EXPECT_EQ(asked, (std::vector<QPoint>{{1, 2}, {3, 1}}));
}

// The wide display text: while its event is assigned, Cells answers the packed form of what
// it leaves (a plain stored text included); without it the text is answered as stored.
TEST_F(BaseGridFixture, WideDisplayTextEventAnswersThePackedForm)
{
    const QChar euro(char16_t(0x20AC));
    std::vector<QPoint> asked;
    grid->OnGetDisplWideText = [&](QObject* sender, int c, int r, QString& v) {
        EXPECT_EQ(sender, grid.get());
        asked.push_back({c, r});
        v += euro;
    };
    EXPECT_EQ(grid->GetCellEx(1, 2), PackWideText(QStringLiteral("1:2") + euro));
    // A cell of the merged area asks for its base cell; a packed stored text arrives unpacked.
    ASSERT_TRUE(grid->SetCellEx(3, 1, PackWideText(QString(euro))));
    EXPECT_EQ(grid->GetCellEx(4, 2), PackWideText(QString(euro) + euro));
    EXPECT_EQ(asked, (std::vector<QPoint>{{1, 2}, {3, 1}}));
    // The plain display text comes first.
    grid->OnGetDisplText = [](QObject*, int, int, QString& v) { v += QStringLiteral("!"); };
    EXPECT_EQ(grid->GetCellEx(1, 2), PackWideText(QStringLiteral("1:2!") + euro));
    grid->OnGetDisplWideText = nullptr;
    EXPECT_EQ(grid->GetCellEx(1, 2), QStringLiteral("1:2!"));
}

// The line colours of a bare base grid: the lines of a normal cell in GridLineColor, those of
// a fixed cell in GridFixedLineColor; a change repaints.
TEST_F(BaseGridFixture, GridLineColoursColourTheLinesAndRepaint)
{
    PaintSpy spy;
    grid->viewport()->installEventFilter(&spy);
    QCoreApplication::processEvents();
    spy.paints = 0;
    grid->SetGridLineColor(0x0000FF);
    grid->SetGridFixedLineColor(0x00FF00);
    QCoreApplication::processEvents();
    EXPECT_GE(spy.paints, 1);
    EXPECT_EQ(grid->GridLineColor(), TColor(0x0000FF));
    EXPECT_EQ(grid->GridFixedLineColor(), TColor(0x00FF00));
    spy.paints = 0;
    grid->SetGridLineColor(0x0000FF);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.paints, 0) << "an unchanged colour repaints nothing";

    for (const auto& [col, color] : {std::pair{1, TColor(0x0000FF)}, {0, TColor(0x00FF00)}}) {
        RecordingCanvas canvas;
        grid->PaintCell(canvas, col, 3, grid->CellRect(col, 3),
                        col == 0 ? gdFixed : TGridDrawState());
        const std::vector<CanvasOp> lines = canvas.opsOfKind(CanvasOp::Line);
        ASSERT_EQ(lines.size(), 2u) << "column " << col;
        for (const CanvasOp& l : lines)
            EXPECT_EQ(l.color, color) << "column " << col;
    }
}

// Column 0 of a grid with nodes draws no bottom line (the node's lines run through it); the
// other columns keep theirs.
TEST(BaseGridNodes, ColumnZeroOfANodeGridDrawsNoBottomLine)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(6);
    const auto linesOf = [&g](int ACol) {
        RecordingCanvas canvas;
        const TRect rect = g.CellRect(ACol, 4);
        g.PaintCellExt(canvas, ACol, 4, rect, ACol == 0 ? gdFixed : TGridDrawState());
        std::vector<bool> horizontal;
        for (const CanvasOp& l : canvas.opsOfKind(CanvasOp::Line))
            horizontal.push_back(l.y1 == l.y2);
        return horizontal;
    };
    EXPECT_EQ(linesOf(0), (std::vector<bool>{true, false}));
    g.AddNode(1, 2);
    ASSERT_TRUE(g.HasNodes());
    EXPECT_EQ(linesOf(0), (std::vector<bool>{false}));
    EXPECT_EQ(linesOf(1), (std::vector<bool>{true, false}));
}

// RepaintCell takes a real column and repaints the cell's whole merged area.
TEST_F(BaseGridFixture, RepaintCellRepaintsTheWholeArea)
{
    PaintSpy spy;
    grid->viewport()->installEventFilter(&spy);
    QCoreApplication::processEvents();
    spy.region = {};
    grid->RepaintCell(4, 2);  // the lower right cell of the area of real columns 3..4
    QCoreApplication::processEvents();
    const QRect area = grid->CellRect(grid->DisplColIndex(3), 1).toQRect();
    EXPECT_EQ(area.width(), 100);
    EXPECT_TRUE(spy.region.contains(area));
    spy.region = {};
    grid->RepaintCell(2, 1);  // hidden
    grid->RepaintCell(40, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(spy.region.isEmpty());
}

// The base grid's own text is one line centred both ways; the cell's alignment and word wrap
// belong to the string grid's painter.
TEST_F(BaseGridFixture, BaseContentIsOneCentredLine)
{
    ASSERT_TRUE(grid->ChangeCellProperties(1, 2, [](TCellProperties& p) {
        p.Alignment = TAlignment::taRightJustify;
        p.VAlignment = TVAlignment::vtaBottom;
    }));
    int seen = 0;
    for (const CanvasOp& op : recordPass()) {
        if (op.text != QStringLiteral("1:2"))
            continue;
        ++seen;
        EXPECT_EQ(op.flags, int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine));
    }
    EXPECT_EQ(seen, 1);
}

// New properties carry the look the cell had without them, so that a cell given only a flag
// keeps its place in a coloured grid; fixed, banded, selected and gradient-backed cells of a
// string grid get no background of their own.
struct NewPropertiesCase {
    const char* name;
    bool stringGrid;
    int col, row;
    std::function<void(TBaseGrid&)> setup;
    bool ownBrush;  // the grid colour, else none
};

const NewPropertiesCase kNewProperties[] = {
    {"BaseGridCell", false, 2, 2, {}, true},
    {"StringGridCell", true, 2, 2, {}, true},
    {"StringGridFixedCell", true, 0, 2, {}, false},
    {"StringGridFooterCell", true, 2, 9,
     [](TBaseGrid& g) { static_cast<TExtStringGrid&>(g).SetFixedFooters(1); }, false},
    {"StringGridBandedCell", true, 2, 2,
     [](TBaseGrid& g) { static_cast<TExtStringGrid&>(g).Bands.SetActive(true); }, false},
    {"StringGridOverAGradient", true, 2, 2,
     [](TBaseGrid& g) {
         auto& s = static_cast<TExtStringGrid&>(g);
         TExtStringGrid::TBackGround bg = s.BackGround();
         bg.Display = TExtStringGrid::bdGradientVert;
         s.SetBackGround(bg);
     },
     false},
    {"StringGridSelectedCell", true, 2, 2,
     [](TBaseGrid& g) {
         g.SetCol(3);
         g.SetRow(3);
         g.SetSelection({1, 1, 3, 3});
     },
     false},
    {"StringGridCellBesideTheSelection", true, 2, 2,
     [](TBaseGrid& g) {
         g.SetSelection({3, 3, 4, 4});
     },
     true},
};

class NewPropertiesLook : public ::testing::TestWithParam<NewPropertiesCase> {};

TEST_P(NewPropertiesLook, StartFromTheCellsLook)
{
    const NewPropertiesCase& c = GetParam();
    std::unique_ptr<TBaseGrid> g = c.stringGrid ? std::make_unique<TExtStringGrid>()
                                                : std::make_unique<TBaseGrid>();
    QFont f(QStringLiteral("Courier"), 13);
    g->setFont(f);
    g->SetColor(0x00FFFF);
    if (c.setup)
        c.setup(*g);
    ASSERT_TRUE(
        g->ChangeCellProperties(c.col, c.row, [](TCellProperties& p) { p.ReadOnly = true; }));
    const TCellProperties* p = g->store().GetGridObject(c.col, c.row);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->BrushColor, c.ownBrush ? TColor(0x00FFFF) : clNone);
    // The base grid keeps its font in the cell; the string grid leaves the font unset, so that
    // the cell follows the grid's and the print settings' fonts.
    EXPECT_EQ(p->FontName, c.stringGrid ? QString() : QStringLiteral("Courier"));
    EXPECT_EQ(p->FontSize, c.stringGrid ? 0 : 13);
}

INSTANTIATE_TEST_SUITE_P(Grid, NewPropertiesLook, ::testing::ValuesIn(kNewProperties), CaseName());

// A string grid cell's new properties take the alignment the cell shows (the grid's, a number
// right-justified under AutoNumAlign) without asking the look events: creating properties is
// no painting, and a cell given a flag used to raise them all.
TEST(NewPropertiesLookString, TakeTheCellsAlignmentWithoutAskingTheEvents)
{
    TExtStringGrid g;
    int asked = 0;
    g.OnGetCellColor = [&](QObject*, int, int, TGridDrawState, TColor&, QFont&, TColor&) {
        ++asked;
    };
    g.OnGetCellGradient = [&](QObject*, int, int, TColor&, TColor&, TColor&, TColor&,
                              TCellGradientDirection&) { ++asked; };
    g.OnGetAlignment = [&](QObject*, int, int, TAlignment& h, TVAlignment&) {
        ++asked;
        h = TAlignment::taRightJustify;
    };
    g.OnGetWordWrap = [&](QObject*, int, int, bool& ww) {
        ++asked;
        ww = false;
    };
    g.OnGetDisplText = [&](QObject*, int, int, QString&) { ++asked; };
    g.SetDefaultAlignment(TAlignment::taCenter);
    g.VAlignment = TVAlignment::vtaCenter;
    g.AutoNumAlign = true;
    g.SetCellEx(2, 2, QStringLiteral("word"));
    g.SetCellEx(3, 2, QStringLiteral("12.5"));
    asked = 0;
    const auto readOnly = [](TCellProperties& p) { p.ReadOnly = true; };
    ASSERT_TRUE(g.ChangeCellProperties(2, 2, readOnly));
    ASSERT_TRUE(g.ChangeCellProperties(3, 2, readOnly));
    EXPECT_EQ(asked, 0);
    const TCellProperties* text = g.store().GetGridObject(2, 2);
    const TCellProperties* number = g.store().GetGridObject(3, 2);
    ASSERT_TRUE(text && number);
    EXPECT_EQ(text->Alignment, TAlignment::taCenter);
    EXPECT_EQ(text->VAlignment, TVAlignment::vtaCenter);
    EXPECT_EQ(number->Alignment, TAlignment::taRightJustify);
    // The word wrap stays the grid's, whatever the event would answer.
    EXPECT_EQ(text->WordWrap, g.WordWrap());
}

}  // namespace
}  // namespace zfw
