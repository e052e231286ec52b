// Columns and rows dragged by their headers as a user drags them: the column lands where it
// was dropped with its cells and width, a hidden column left of it keeps its place among the
// real columns, the order is recorded, the vetoes stop the move, and a click without a drag
// moves nothing.
//
// Fixture: 7 real columns of 60 px, real column 1 hidden, 5 rows of 22 px, one fixed row and
// column; row 0 holds H<c> and row 1 c<c> for real column c; column 0 of rows 2-4 holds r<r>.

#include "grid/ExtGrid.h"
#include "grid/paint/GridAlphaMask.h"

#include "support/CaseName.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"
#include "MouseDragSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

class DragGrid {
public:
    explicit DragGrid(bool columns = true, bool rows = false)
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 7, 5, {420, 110});
        for (int r = 2; r < 5; ++r)
            grid->SetCellEx(0, r, QStringLiteral("r%1").arg(r));
        for (int c = 0; c < 7; ++c) {
            grid->SetCellEx(c, 0, QStringLiteral("H%1").arg(c));
            grid->SetCellEx(c, 1, QStringLiteral("c%1").arg(c));
        }
        grid->SetColWidths(2, 61);
        TGridOptions o = grid->Options();
        o.setFlag(goColMoving, columns);
        o.setFlag(goRowMoving, rows);
        grid->SetOptions(o);
        grid->Loaded();
        grid->HideColumn(1);
        window->show();
    }
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        test::sendMouse(grid->viewport(), type, p, button, buttons);
    }
    void drag(QPoint from, QPoint to) { test::dragMouse(grid->viewport(), from, to); }
    // Row 1 over the shown columns.
    QStringList shownRow(int r = 1) const
    {
        QStringList out;
        for (int c = 0; c < grid->ColCount(); ++c)
            out << grid->GetCellEx(grid->RealColIndex(c), r);
        return out;
    }
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

// Centre of the header of display column c.
QPoint header(int c) { return {60 * c + 30, 11}; }

TEST(MoveDrag, AColumnLandsWhereDroppedBesideAHiddenColumn)
{
    DragGrid t;
    t.grid->SetCol(1);
    t.drag(header(1), header(3));
    EXPECT_EQ(t.shownRow(), (QStringList{"c0", "c3", "c4", "c2", "c5", "c6"}));
    EXPECT_EQ(t.grid->ColWidths(3), 61);
    // The hidden column stays where it was among the real ones.
    EXPECT_TRUE(t.grid->IsHiddenColumn(1));
    EXPECT_EQ(ExtGridTestAccess::ColumnOrder(*t.grid), (std::vector<int>{0, 1, 3, 4, 2, 5, 6}));
    EXPECT_EQ(t.grid->GetOriginalCells(2, 1), "c2");
    // The current cell went with its column.
    EXPECT_EQ(t.grid->Col(), 3);
    EXPECT_EQ(t.grid->GridState(), gsNormal);
    EXPECT_EQ(ExtGridTestAccess::movingIndex(*t.grid), -1);

    t.grid->ResetColumnOrder();
    EXPECT_EQ(t.shownRow(), (QStringList{"c0", "c1", "c2", "c3", "c4", "c5", "c6"}));
}

// With ShowCells the dragged column's cells go with the pointer, its header centred on it;
// without, the header alone floats there.
TEST(MoveDrag, ShowCellsDragsThePictureOfTheColumn)
{
    for (const bool showCells : {true, false}) {
        SCOPED_TRACE(showCells ? "ShowCells" : "header only");
        DragGrid t;
        t.grid->DragDropSettings.ShowCells = showCells;
        // The dragged column (display 4, real 5) is green in its body rows.
        t.grid->OnGetCellColor = [&t](QObject*, int ARow, int ACol, TGridDrawState, TColor& brush,
                                      QFont&, TColor&) {
            if (ACol == 5 && ARow >= t.grid->FixedRows())
                brush = 0x00FF00;
        };
        t.send(QEvent::MouseButtonPress, header(4), Qt::LeftButton, Qt::LeftButton);
        t.send(QEvent::MouseMove, header(4) + QPoint(8, 8), Qt::NoButton, Qt::LeftButton);
        t.send(QEvent::MouseMove, header(2), Qt::NoButton, Qt::LeftButton);
        const QImage shot = t.grid->viewport()->grab().toImage();
        // One row below the pointer, over column 2's body: the dragged column's green row 1.
        const QColor under = shot.pixelColor(header(2) + QPoint(0, 22));
        EXPECT_EQ(under.green() > 200 && under.red() < 120, showCells)
            << under.name().toStdString();
        t.send(QEvent::MouseButtonRelease, header(2), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(t.shownRow(), (QStringList{"c0", "c2", "c5", "c3", "c4", "c6"}));
        // The drag's picture goes with the drag.
        const QImage after = t.grid->viewport()->grab().toImage();
        const QColor cell = after.pixelColor(header(1) + QPoint(0, 22));
        EXPECT_FALSE(cell.green() > 200 && cell.red() < 120);
    }
}

// The floating header keeps the point where it was grabbed under the pointer: pressed 5 px
// right of its left edge and 4 px below its top, it floats 5 px left of and 4 px above the
// pointer. Without ShowCells it is a bordered button with the face of fixed cell (0, 0).
TEST(MoveDrag, TheFloatingHeaderIsHeldWhereItWasGrabbed)
{
    for (const bool showCells : {true, false}) {
        SCOPED_TRACE(showCells ? "ShowCells" : "header only");
        DragGrid t;
        t.grid->DragDropSettings.ShowCells = showCells;
        t.grid->OnGetCellColor = [&t](QObject*, int ARow, int ACol, TGridDrawState, TColor& brush,
                                      QFont&, TColor&) {
            if (ACol == 5 && ARow >= t.grid->FixedRows())
                brush = clRed;
        };
        const QPoint grabbed(t.grid->CellRect(4, 0).Left + 5, 4);
        const QPoint to(150, 11);
        t.send(QEvent::MouseButtonPress, grabbed, Qt::LeftButton, Qt::LeftButton);
        t.send(QEvent::MouseMove, grabbed + QPoint(8, 8), Qt::NoButton, Qt::LeftButton);
        t.send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        const QImage shot = t.grid->viewport()->grab().toImage();
        const QPoint corner = to - QPoint(5, 4);
        if (showCells) {
            // The dragged column's red body starts at the corner's column, a row down.
            auto red = [&](QPoint p) {
                const QColor c = shot.pixelColor(p);
                return c.red() > 200 && c.green() < 120;
            };
            EXPECT_TRUE(red(corner + QPoint(2, 22 + 8)));
            EXPECT_FALSE(red(corner + QPoint(-3, 22 + 8)));
        } else {
            EXPECT_EQ(shot.pixelColor(corner + QPoint(0, 6)), QColor(Qt::black));
            EXPECT_EQ(shot.pixelColor(corner + QPoint(10, 0)), QColor(Qt::black));
            // Inside the border: the face of fixed cell (0, 0) at the same place.
            EXPECT_EQ(shot.pixelColor(corner + QPoint(2, 2)), shot.pixelColor(2, 2));
        }
        t.send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
}

TEST(MoveDrag, TheDropPositionIsMarkedWhileDragging)
{
    DragGrid t;
    t.send(QEvent::MouseButtonPress, header(4), Qt::LeftButton, Qt::LeftButton);
    t.send(QEvent::MouseMove, header(4) + QPoint(8, 8), Qt::NoButton, Qt::LeftButton);
    t.send(QEvent::MouseMove, header(2), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(ExtGridTestAccess::movingIndex(*t.grid), 4);
    EXPECT_EQ(ExtGridTestAccess::moveTarget(*t.grid), 2);
    EXPECT_EQ(t.grid->GridState(), gsColMoving);
    const QImage shot = t.grid->viewport()->grab().toImage();
    // Moving left: the arrows stand at the left edge of the target's header.
    const int x = t.grid->CellRect(2, 0).Left;
    EXPECT_EQ(shot.pixelColor(x, 1), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(x, 20), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(x + 8, 11), QColor(Qt::blue));
    // The arrows are children of the viewport at the drop edge: down at the top, up below
    // the header; the row arrows stay hidden.
    QWidget* down = ExtGridTestAccess::moveArrowWindow(*t.grid, arrDown);
    QWidget* up = ExtGridTestAccess::moveArrowWindow(*t.grid, arrUp);
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    for (QWidget* a : {down, up}) {
        EXPECT_TRUE(a->isVisible());
        EXPECT_FALSE(a->isWindow());
        EXPECT_EQ(a->parentWidget(), t.grid->viewport());
        EXPECT_TRUE(a->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    EXPECT_EQ(down->pos(), QPoint(x - 5, 0));
    EXPECT_EQ(up->pos(), QPoint(x - 5, t.grid->CellRect(2, 0).Bottom));
    EXPECT_EQ(ExtGridTestAccess::moveArrowWindow(*t.grid, arrLeft), nullptr);
    // The arrow's own pixels show the arrow colour; its box around them shows the grid.
    const QImage withArrows = t.grid->viewport()->grab().toImage();
    EXPECT_EQ(withArrows.pixelColor(up->pos() + QPoint(5, 7)), QColor(Qt::blue));
    t.send(QEvent::MouseButtonRelease, header(2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(t.shownRow(), (QStringList{"c0", "c2", "c5", "c3", "c4", "c6"}));
    EXPECT_FALSE(down->isVisible());
    EXPECT_FALSE(up->isVisible());
}

// Without the enhanced move the column still goes where it is dropped, but nothing floats
// with the pointer, no arrows mark the drop and the drop position is not asked for.
TEST(MoveDrag, ThePlainMoveShowsOnlyTheDropLine)
{
    for (const bool showCells : {true, false}) {
        SCOPED_TRACE(showCells ? "ShowCells" : "header only");
        DragGrid t;
        t.grid->EnhRowColMove = false;
        t.grid->DragDropSettings.ShowCells = showCells;
        bool asked = false;
        t.grid->OnColumnMoving = [&](QObject*, int, bool& allow) {
            asked = true;
            allow = false;
        };
        const QImage rest = t.grid->viewport()->grab().toImage();
        const QPoint grabbed(t.grid->CellRect(4, 0).Left + 5, 4);
        const QPoint to(150, 40);
        t.send(QEvent::MouseButtonPress, grabbed, Qt::LeftButton, Qt::LeftButton);
        t.send(QEvent::MouseMove, grabbed + QPoint(8, 8), Qt::NoButton, Qt::LeftButton);
        t.send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(ExtGridTestAccess::moveTarget(*t.grid), 2);
        const QImage shot = t.grid->viewport()->grab().toImage();
        const int line = t.grid->CellRect(2, 0).Left;
        EXPECT_EQ(shot.pixelColor(line, 11), QColor(Qt::blue));
        // Where the floating header (or picture) would hang, the grid shows as it was.
        const QRect under(to - QPoint(5, 4), QSize(36, 20));
        ASSERT_GT(under.left(), line + 1);
        EXPECT_EQ(shot.copy(under), rest.copy(under));
        for (const TArrowDirection dir : {arrUp, arrDown}) {
            QWidget* a = ExtGridTestAccess::moveArrowWindow(*t.grid, dir);
            EXPECT_TRUE(a == nullptr || !a->isVisible());
        }
        EXPECT_NE(t.grid->viewport()->cursor().shape(), Qt::ForbiddenCursor);
        t.send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(asked);
        EXPECT_EQ(t.shownRow(), (QStringList{"c0", "c2", "c5", "c3", "c4", "c6"}));
    }
}

struct VetoCase {
    const char* name;
    bool option;
    bool allowMove;    // OnColumnMove
    bool allowTarget;  // OnColumnMoving
    bool rightClick;   // a right-button release in the middle
    int to;            // drop column; equal to the start: a click
};

const VetoCase kVetoes[] = {
    {"OptionOff", false, true, true, false, 3},
    {"MoveRefused", true, false, true, false, 3},
    {"TargetRefused", true, true, false, false, 3},
    {"ClickWithoutDrag", true, true, true, false, 1},
};

class MoveVetoTest : public ::testing::TestWithParam<VetoCase> {};

TEST_P(MoveVetoTest, NothingMoves)
{
    const VetoCase& c = GetParam();
    DragGrid t(c.option);
    t.grid->OnColumnMove = [&](QObject*, int, bool& allow) { allow = c.allowMove; };
    t.grid->OnColumnMoving = [&](QObject*, int, bool& allow) { allow = c.allowTarget; };
    const QStringList before = t.shownRow();
    if (c.to == 1) {
        t.send(QEvent::MouseButtonPress, header(1), Qt::LeftButton, Qt::LeftButton);
        t.send(QEvent::MouseButtonRelease, header(1), Qt::LeftButton, Qt::NoButton);
    } else {
        t.drag(header(1), header(c.to));
    }
    EXPECT_EQ(t.shownRow(), before);
    EXPECT_EQ(t.grid->GridState(), gsNormal);
    EXPECT_EQ(ExtGridTestAccess::movingIndex(*t.grid), -1);
}

INSTANTIATE_TEST_SUITE_P(Vetoes, MoveVetoTest, ::testing::ValuesIn(kVetoes), CaseName());

TEST(MoveDrag, TheFocusIsBlockedFromTheFirstStepToTheRelease)
{
    DragGrid t;
    std::vector<std::string> events;
    t.grid->OnStartBlockFocus = [&](QObject*) { events.push_back("start"); };
    t.grid->OnEndBlockFocus = [&](QObject*) { events.push_back("end"); };
    t.grid->OnColumnMoving = [&](QObject*, int c, bool&) {
        events.push_back("over " + std::to_string(c));
    };
    t.send(QEvent::MouseButtonPress, header(1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(events.empty()) << "a press alone is no drag yet";
    t.drag(header(1), header(2));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "over 1", "over 2", "end"}));
    EXPECT_EQ(t.grid->GetCurrentEditor(), TEditorType::edNone);
}

// The focus block belongs to the enhanced move: the plain move raises neither event, and a
// drag keeps the kind it started with, so the pair stays whole when the property changes on
// the way.
TEST(MoveDrag, OnlyTheEnhancedMoveBlocksTheFocus)
{
    struct Case {
        const char* name;
        bool enhancedAtStart;
        bool enhancedAtRelease;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"plain", false, false, {}},
        {"enhanced", true, true, {"start", "end"}},
        {"switched off on the way", true, false, {"start", "end"}},
        {"switched on on the way", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragGrid t;
        t.grid->EnhRowColMove = c.enhancedAtStart;
        std::vector<std::string> events;
        t.grid->OnStartBlockFocus = [&](QObject*) { events.push_back("start"); };
        t.grid->OnEndBlockFocus = [&](QObject*) { events.push_back("end"); };
        t.send(QEvent::MouseButtonPress, header(1), Qt::LeftButton, Qt::LeftButton);
        t.send(QEvent::MouseMove, header(1) + QPoint(8, 8), Qt::NoButton, Qt::LeftButton);
        t.grid->EnhRowColMove = c.enhancedAtRelease;
        t.send(QEvent::MouseMove, header(3), Qt::NoButton, Qt::LeftButton);
        t.send(QEvent::MouseButtonRelease, header(3), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(t.shownRow(), (QStringList{"c0", "c3", "c4", "c2", "c5", "c6"}));
    }
}

TEST(MoveDrag, ARightClickDuringTheDragDoesNotEndIt)
{
    DragGrid t;
    int rightUps = 0;
    t.grid->OnMouseUp = [&](QObject*, TMouseButton b, TShiftState, int, int) {
        rightUps += b == mbRight ? 1 : 0;
    };
    t.send(QEvent::MouseButtonPress, header(1), Qt::LeftButton, Qt::LeftButton);
    t.send(QEvent::MouseMove, header(2), Qt::NoButton, Qt::LeftButton);
    t.send(QEvent::MouseButtonPress, header(2), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    t.send(QEvent::MouseButtonRelease, header(2), Qt::RightButton, Qt::LeftButton);
    EXPECT_EQ(ExtGridTestAccess::movingIndex(*t.grid), 1);
    EXPECT_EQ(rightUps, 0) << "the drag swallows the right release";
    t.send(QEvent::MouseMove, header(4), Qt::NoButton, Qt::LeftButton);
    t.send(QEvent::MouseButtonRelease, header(4), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(t.shownRow(), (QStringList{"c0", "c3", "c4", "c5", "c2", "c6"}));
}

// The focus going elsewhere in the middle of a drag cancels it: the arrows go, the focus block
// ends, and the release that follows moves nothing.
TEST(MoveDrag, AFocusLossInTheMiddleCancelsTheDrag)
{
    DragGrid t;
    int ends = 0;
    t.grid->OnEndBlockFocus = [&](QObject*) { ++ends; };
    const QStringList before = t.shownRow();
    t.send(QEvent::MouseButtonPress, header(1), Qt::LeftButton, Qt::LeftButton);
    t.send(QEvent::MouseMove, header(1) + QPoint(8, 8), Qt::NoButton, Qt::LeftButton);
    t.send(QEvent::MouseMove, header(3), Qt::NoButton, Qt::LeftButton);
    QWidget* down = ExtGridTestAccess::moveArrowWindow(*t.grid, arrDown);
    ASSERT_NE(down, nullptr);
    ASSERT_TRUE(down->isVisible());
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(t.grid, &out);
    EXPECT_EQ(t.grid->GridState(), gsNormal);
    EXPECT_EQ(ExtGridTestAccess::movingIndex(*t.grid), -1);
    EXPECT_FALSE(down->isVisible());
    EXPECT_EQ(ends, 1);
    t.send(QEvent::MouseMove, header(4), Qt::NoButton, Qt::LeftButton);
    t.send(QEvent::MouseButtonRelease, header(4), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(t.shownRow(), before);
    EXPECT_EQ(ends, 1);
}

TEST(MoveDrag, ARowDraggedByItsHeaderMovesAndIsReported)
{
    DragGrid t(false, true);
    std::vector<std::pair<int, int>> moved;
    t.grid->OnRowMoved = [&](QObject*, int from, int to) { moved.emplace_back(from, to); };
    t.drag({30, 22 * 2 + 11}, {30, 22 * 4 + 11});
    QStringList rows;
    for (int r = 1; r < 5; ++r)
        rows << t.grid->GetCellEx(0, r);
    EXPECT_EQ(rows, (QStringList{"c0", "r3", "r4", "r2"}));
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{2, 4}}));
}

// The sort column and the sort keys hold real columns: they follow the texts of their
// columns, the key on the drop column (moving right) included; the current column too. The
// move is reported in display columns.
TEST(MoveDrag, SortKeysAndTheCurrentColumnStayWithTheirTexts)
{
    DragGrid t;
    t.grid->SortSettings.IndexShow = true;
    t.grid->SortSettings.Column = 5;
    t.grid->SortIndexes = {{3, false}, {5, true}, {4, false}, {2, false}};
    t.grid->FocusCell(4, 2);
    auto texts = [&] {
        QStringList out{t.grid->GetCellEx(t.grid->SortSettings.Column, 1),
                        t.grid->GetCellEx(t.grid->RealColIndex(t.grid->Col()), 1)};
        for (const GridSortKey& k : t.grid->SortIndexes)
            out << t.grid->GetCellEx(k.column, 1);
        return out;
    };
    std::vector<std::pair<int, int>> moved;
    t.grid->OnColumnMoved = [&](QObject*, int from, int to) { moved.emplace_back(from, to); };
    const QStringList before = texts();
    ASSERT_EQ(before, (QStringList{"c5", "c5", "c3", "c5", "c4", "c2"}));
    t.drag(header(2), header(4));
    ASSERT_EQ(t.shownRow(), (QStringList{"c0", "c2", "c4", "c5", "c3", "c6"}));
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(t.grid->SortIndexes[1].descending, true);
}

// The last row, which a floating footer of this style computes into, stays where it is.
TEST(MoveDrag, NoRowMovesOntoOrOffTheFixedFooterRow)
{
    DragGrid t(false, true);
    t.grid->FloatingFooter.SetFooterStyle(TFooterStyle::fsFixedLastRow);
    t.grid->FloatingFooter.SetVisible(true);
    std::vector<std::pair<int, int>> moved;
    t.grid->OnRowMoved = [&](QObject*, int from, int to) { moved.emplace_back(from, to); };
    auto rows = [&] {
        QStringList out;
        for (int r = 1; r < 5; ++r)
            out << t.grid->GetCellEx(0, r);
        return out;
    };
    const QStringList before = rows();
    t.grid->MoveRow(2, 4);
    EXPECT_EQ(rows(), before);
    t.grid->MoveRow(4, 2);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(moved.empty());
    t.grid->MoveRow(2, 3);
    EXPECT_EQ(rows(), (QStringList{"c0", "r3", "r2", "r4"}));
}

// A column dragged past either end of the body scrolls the grid one column that way per
// step: left of the fixed column back towards the start, right of the grid on towards the
// end (where the pointer finds no cell at all).
TEST(MoveDrag, DraggingPastEitherEndScrollsThatWay)
{
    QWidget window;
    auto* grid = test::addSmallGrid<TExtStringGrid>(window, 12, 5, {420, 110});
    grid->SetDefaultColWidth(60);
    grid->SetOptions(grid->Options() | goColMoving);
    grid->Loaded();
    window.show();
    QWidget* vp = grid->viewport();
    grid->SetLeftCol(4);
    auto move = [vp](QPoint p) {
        test::sendMouse(vp, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    };
    test::sendMouse(vp, QEvent::MouseButtonPress, {90, 11}, Qt::LeftButton, Qt::LeftButton);
    move({100, 15});
    move({20, 11});
    EXPECT_EQ(grid->LeftCol(), 3);
    move({vp->width() + 5, 11});
    EXPECT_EQ(grid->LeftCol(), 4);
    move({vp->width() + 8, 11});
    EXPECT_EQ(grid->LeftCol(), 5);
    test::sendMouse(vp, QEvent::MouseButtonRelease, {vp->width() + 8, 11}, Qt::LeftButton,
                    Qt::NoButton);
    EXPECT_EQ(grid->GridState(), gsNormal);
}

}  // namespace
}  // namespace zfw
