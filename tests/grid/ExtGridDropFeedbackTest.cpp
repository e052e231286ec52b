// What a drag over the grid shows before it drops: the arrows marking the drop position, the
// auto-scroll towards an edge (rows at every step, columns at every other), and the header
// drag button of a column drag without the cells' picture.
//
// Grid: 12 x 6 (one fixed row and column), 60 x 22 pixel cells in a 240 x 132 window, so that
// columns 1..3 show and the rest lie to the right.

#include "grid/ExtGrid.h"
#include "grid/input/DropMarker.h"
#include "grid/input/ExtGridDragStart.h"
#include "grid/io/DragPayload.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

class DropFeedback : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 12, 6, {240, 132});
        grid->SetOptions(grid->Options() | goEditing);
        grid->DragDropSettings.SetOleDropTarget(true);
        window->show();
    }

    QPoint at(int c, int r) const { return test::cellCentre(*grid, c, r); }

    // Enters and moves to pos without dropping; answers whether the move was accepted.
    bool hover(QPoint pos, const QMimeData& data)
    {
        QWidget* vp = grid->viewport();
        QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(vp, &enter);
        QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        return move.isAccepted();
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

QMimeData* textData()
{
    auto* m = new QMimeData;
    m->setText(QStringLiteral("x"));
    return m;
}

QMimeData* columnData()
{
    auto* m = new QMimeData;
    m->setData(dnd::columnFormat(), encodeColumn(2));
    return m;
}

struct MarkerCase {
    const char* name;
    bool column;
    bool entireRows;
    int col, row;  // where the drag rests
    DropMarker::Kind kind;
    int markCol, markRow;  // the cell the marks stand at
};
const MarkerCase kMarkerCases[] = {
    {"TextAtItsCell", false, false, 2, 3, DropMarker::Kind::Row, 2, 3},
    {"EntireRowsAtTheFirstNormalColumn", false, true, 3, 2, DropMarker::Kind::Row, 1, 2},
    {"TextOnAFixedRowNothing", false, false, 2, 0, DropMarker::Kind::None, 0, 0},
    {"ColumnOverTheHeader", true, false, 2, 0, DropMarker::Kind::Column, 2, 0},
    {"ColumnOverNormalCellsNothing", true, false, 2, 3, DropMarker::Kind::None, 0, 0},
};

class DropMarks : public DropFeedback, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(DropMarks, ShownAtTheDropCellAndGoneOnLeave)
{
    const MarkerCase& k = GetParam();
    grid->DragDropSettings.OleColumnDragDrop = k.column;
    grid->DragDropSettings.OleEntireRows = k.entireRows;
    std::unique_ptr<QMimeData> data(k.column ? columnData() : textData());
    hover(at(k.col, k.row), *data);
    const DropMarker m = ExtGridTestAccess::DropMarkerShown(*grid);
    EXPECT_EQ(m.kind, k.kind);
    if (k.kind != DropMarker::Kind::None) {
        const TRect cell = grid->CellRect(k.markCol, k.markRow);
        EXPECT_EQ(m.at, k.column ? QPoint(cell.Left, cell.Top) : QPoint(cell.Left - 10, cell.Top));
        if (k.column) {
            EXPECT_EQ(m.bottom, cell.Bottom);
        }
        // Drawn in the arrow colour inside the grid.
        grid->ArrowColor = clRed;
        const QImage shot = grid->viewport()->grab().toImage();
        const QPoint probe = k.column ? QPoint(m.at.x(), std::max(0, m.at.y() - 6) + 3)
                                      : QPoint(std::max(0, m.at.x()) + 2, m.at.y());
        EXPECT_EQ(shot.pixelColor(probe), QColor(Qt::red)) << probe.x() << "," << probe.y();
    }
    QDragLeaveEvent leave;
    QApplication::sendEvent(grid->viewport(), &leave);
    EXPECT_EQ(ExtGridTestAccess::DropMarkerShown(*grid).kind, DropMarker::Kind::None);
}

INSTANTIATE_TEST_SUITE_P(Drop, DropMarks, ::testing::ValuesIn(kMarkerCases), test::CaseName());

TEST_F(DropFeedback, AppendingMarksTheRowAfterTheLast)
{
    grid->DragDropSettings.OleEntireRows = true;
    grid->DragDropSettings.OleAppendRows = true;
    grid->SetRowCount(3);
    std::unique_ptr<QMimeData> data(textData());
    const TRect last = grid->CellRect(1, 2);
    hover(QPoint(100, last.Bottom + 5), *data);
    EXPECT_EQ(ExtGridTestAccess::DropMarkerShown(*grid), rowDropMarker(last, true));
    EXPECT_EQ(ExtGridTestAccess::DropMarkerShown(*grid).at.y(), last.Bottom);
}

// A grid of its header row alone (FixedRowAlways) takes a drop on the header into row 1: the
// mark stands below the header, and the dropped lines get rows of their own. The mark used to
// sit on the header, and the text went nowhere while the drop counted as taken.
TEST_F(DropFeedback, HeaderOnlyGridTakesTheDropBelowItsHeader)
{
    grid->SetFixedRowAlways(true);
    grid->SetRowCount(1);
    auto data = std::make_unique<QMimeData>();
    data->setText(QStringLiteral("a\tb\r\nc\td"));
    ASSERT_TRUE(hover(at(2, 0), *data));
    const TRect header = grid->CellRect(2, 0);
    EXPECT_EQ(ExtGridTestAccess::DropMarkerShown(*grid), rowDropMarker(header, true));
    EXPECT_EQ(ExtGridTestAccess::DropMarkerShown(*grid).at.y(), header.Bottom);
    QDropEvent dropped(QPointF(at(2, 0)), Qt::MoveAction, data.get(), Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &dropped);
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->GetCellEx(2, 1), QStringLiteral("a"));
    EXPECT_EQ(grid->GetCellEx(3, 2), QStringLiteral("d"));
}

TEST_F(DropFeedback, DropHidesTheMarks)
{
    std::unique_ptr<QMimeData> data(textData());
    hover(at(2, 3), *data);
    ASSERT_EQ(ExtGridTestAccess::DropMarkerShown(*grid).kind, DropMarker::Kind::Row);
    QDropEvent dropped(QPointF(at(2, 3)), Qt::CopyAction, data.get(), Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &dropped);
    EXPECT_EQ(ExtGridTestAccess::DropMarkerShown(*grid).kind, DropMarker::Kind::None);
}

TEST_F(DropFeedback, AutoScrollStepsColumnsEveryOtherTickAndRowsEachTick)
{
    grid->SetRowCount(30);
    std::unique_ptr<QMimeData> data(textData());
    // Resting on the right edge: the columns right of the visible ones come in, one every
    // second tick.
    const QPoint right(grid->viewport()->width() - 3, at(2, 2).y());
    hover(right, *data);
    EXPECT_TRUE(grid->dropScrollEdges(right) & dsdRight);
    const int left0 = grid->LeftCol();
    EXPECT_TRUE(grid->dropScrollStep());
    EXPECT_EQ(grid->LeftCol(), left0 + 1);
    EXPECT_TRUE(grid->dropScrollStep());
    EXPECT_EQ(grid->LeftCol(), left0 + 1);
    EXPECT_TRUE(grid->dropScrollStep());
    EXPECT_EQ(grid->LeftCol(), left0 + 2);

    // Over the fixed column: back to the left, never past the fixed columns.
    const QPoint leftEdge(5, at(2, 2).y());
    hover(leftEdge, *data);
    EXPECT_TRUE(grid->dropScrollEdges(leftEdge) & dsdLeft);
    for (int i = 0; i < 8; ++i)
        grid->dropScrollStep();
    EXPECT_EQ(grid->LeftCol(), grid->FixedCols());
    EXPECT_FALSE(grid->dropScrollStep());

    // The bottom edge: a row each tick.
    const QPoint bottom(at(2, 2).x(), grid->viewport()->height() - 3);
    hover(bottom, *data);
    const int top0 = grid->TopRow();
    grid->dropScrollStep();
    grid->dropScrollStep();
    EXPECT_EQ(grid->TopRow(), top0 + 2);
    EXPECT_EQ(grid->LeftCol(), grid->FixedCols());
}

// Over the partly shown row below the visible ones the rows scroll, as near the bottom edge;
// the part shown can be taller than the edge's 8 pixels.
TEST_F(DropFeedback, ThePartlyShownLastRowScrollsDown)
{
    grid->SetRowCount(30);
    for (int r = 0; r < 30; ++r)
        grid->SetRowHeights(r, 30);
    const int partial = grid->TopRow() + grid->VisibleRowCount();
    const QPoint p(at(2, 2).x(), grid->CellRect(2, partial).Top + 1);
    ASSERT_LT(p.y(), grid->viewport()->height() - 8);
    EXPECT_TRUE(grid->dropScrollEdges(p) & dsdDown);
    EXPECT_FALSE(grid->dropScrollEdges(QPoint(p.x(), p.y() - 2)) & dsdDown);
}

TEST_F(DropFeedback, ColumnDragsDoNotScroll)
{
    grid->DragDropSettings.OleColumnDragDrop = true;
    std::unique_ptr<QMimeData> data(columnData());
    const int left0 = grid->LeftCol();
    hover(QPoint(grid->viewport()->width() - 3, at(2, 0).y()), *data);
    QApplication::processEvents();
    EXPECT_EQ(grid->LeftCol(), left0);
}

TEST(HeaderDragButton, HeaderTextOnAButtonOfTheCellsSize)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const QPixmap pix = HeaderDragButton(QStringLiteral("Name"), font, QSize(80, 22),
                                         QApplication::style());
    ASSERT_EQ(pix.size(), QSize(80, 22));
    const QImage img = pix.toImage();
    int ink = 0;
    for (int y = 4; y < 18; ++y)
        for (int x = 20; x < 60; ++x)
            if (qGray(img.pixel(x, y)) < 100 && qAlpha(img.pixel(x, y)) > 0)
                ++ink;
    EXPECT_GT(ink, 10);
    EXPECT_TRUE(HeaderDragButton(QStringLiteral("Name"), font, QSize(0, 22), nullptr).isNull());
}

// A header in markup shows its text, not its tags: as much ink as the bold word alone.
TEST(HeaderDragButton, MarkupHeaderShowsItsTextWithoutTheTags)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    auto ink = [&](const QString& text) {
        const QImage img = HeaderDragButton(text, font, QSize(120, 22), nullptr).toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 100 && qAlpha(img.pixel(x, y)) > 0;
        return n;
    };
    const int word = ink(QStringLiteral("Na"));
    const int markup = ink(QStringLiteral("<b>Na</b>"));
    EXPECT_GT(markup, word / 2);
    EXPECT_LT(markup, word * 2);
}

}  // namespace
}  // namespace zfw
