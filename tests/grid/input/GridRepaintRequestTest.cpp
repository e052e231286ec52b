// The grid's repaint requests, as the viewport receives them: each covers the cells it names,
// and a selection change repaints what it changed.
//
// Fixture: 5 columns, 20 rows (one fixed row and column) in a window showing about four of each.

#include "grid/ExtGrid.h"

#include "support/PaintRegions.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zfw {
namespace {

// Every point of the rectangle is to be painted (QRegion::contains answers any overlap).
bool covers(const QRegion& painted, const QRect& r) { return (QRegion(r) - painted).isEmpty(); }

class RepaintRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 20, {300, 110});
        ASSERT_TRUE(test::showActive(*window, *grid));
        grid->viewport()->installEventFilter(&c);
        settle();
    }
    void settle()
    {
        QApplication::processEvents();
        QTest::qWait(30);
        c.painted = QRegion();
    }
    QRegion run(const std::function<void()>& f)
    {
        settle();
        f();
        QApplication::processEvents();
        QTest::qWait(30);
        return c.painted;
    }
    QRect cell(int c, int r) const
    {
        const TRect t = grid->CellRect(c, r);
        return QRect(QPoint(t.Left, t.Top), QPoint(t.Right - 1, t.Bottom - 1));
    }
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    test::PaintRegions c;
};

TEST_F(RepaintRequests, CoverTheirCellsAndNoMore)
{
    QRegion r = run([&] { grid->RepaintCell(2, 2); });
    EXPECT_TRUE(covers(r, cell(2, 2)));
    EXPECT_FALSE(r.contains(cell(3, 3)));
    // A row from column 0 to the last visible column; a column from row 0 down.
    r = run([&] { grid->RepaintRow(2); });
    EXPECT_TRUE(covers(r, cell(0, 2).united(cell(grid->VisibleColCount(), 2))));
    EXPECT_FALSE(r.contains(cell(1, 3)));
    r = run([&] { grid->RepaintCol(3); });
    EXPECT_TRUE(covers(r, cell(3, 0).united(cell(3, grid->VisibleRowCount()))));
    EXPECT_FALSE(r.contains(cell(2, 1)));
    // A rectangle with a negative side is none; one reaching off the screen is the whole grid.
    r = run([&] { grid->RepaintRect({-1, 1, 2, 2}); });
    EXPECT_TRUE(r.isEmpty());
    r = run([&] { grid->RepaintRect({1, 1, 2, 2}); });
    EXPECT_TRUE(covers(r, cell(1, 1).united(cell(2, 2))));
    EXPECT_FALSE(r.contains(cell(3, 3)));
    r = run([&] { grid->RepaintRect({1, 1, 2, 19}); });
    EXPECT_TRUE(covers(r, grid->viewport()->rect()));
    r = run([&] { grid->RepaintCellRange({1, 1, 2, 3}); });
    EXPECT_TRUE(covers(r, cell(1, 1).united(cell(2, 3))));
    EXPECT_FALSE(r.contains(cell(3, 4)));
}

TEST_F(RepaintRequests, SelectionChangesRepaintWhatTheyChange)
{
    // The row indicator in column 0 lies outside a selection of the normal columns.
    QPixmap p(8, 8);
    p.fill(Qt::red);
    grid->SetRowIndicator(p);
    QRegion r = run([&] { grid->SelectRows(3, 1); });
    EXPECT_TRUE(covers(r, cell(0, 1).united(cell(0, 4))));

    grid->MouseActions.SetDisjunctRowSelect(true);
    grid->MouseActions.SetDisjunctColSelect(true);
    r = run([&] { grid->SetRowSelect(2, true); });
    EXPECT_TRUE(covers(r, cell(1, 2).united(cell(4, 2))));
    r = run([&] { grid->SetRowSelect(2, true); });
    EXPECT_FALSE(r.contains(cell(3, 2))) << "an unchanged row is left alone";
    r = run([&] { grid->ClearRowSelect(); });
    EXPECT_TRUE(covers(r, cell(1, 2).united(cell(4, 2))));
    r = run([&] { grid->SetColSelect(3, true); });
    EXPECT_TRUE(covers(r, cell(3, 1).united(cell(3, 4))));
    r = run([&] { grid->ClearColSelect(); });
    EXPECT_TRUE(covers(r, cell(3, 1).united(cell(3, 4))));
    r = run([&] { grid->SetRowModified(3, true); });
    EXPECT_TRUE(covers(r, cell(0, 3)));
    r = run([&] { grid->SetRowEnabled(4, false); });
    EXPECT_TRUE(covers(r, cell(1, 4).united(cell(4, 4))));
    r = run([&] { grid->SetSelectedCells(2, 4, true); });
    EXPECT_TRUE(covers(r, cell(2, 4)));
    r = run([&] { grid->ClearModifiedRows(); });
    EXPECT_TRUE(covers(r, grid->viewport()->rect()));
    r = run([&] { grid->ClearSelectedCells(); });
    EXPECT_TRUE(covers(r, grid->viewport()->rect()));
}

}  // namespace
}  // namespace zfw
