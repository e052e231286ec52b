// The grid's overlays: where the drop arrows of a move go (a table), the focus frame's
// picture, and the frame shown around the edited cell as a child of the viewport that takes
// neither the focus nor a click.
//
// Widget fixture: a string grid of 5 columns and 6 rows (one fixed row and column), columns
// 60 px, rows 22 px, FocusHelper on.

#include "grid/ExtGrid.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/paint/GridOverlays.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zfw {
namespace {

using test::CaseName;

struct ArrowCase {
    std::string name;
    bool column;
    TRect target;
    bool towardsStart;
    ArrowPlace first;
    ArrowPlace second;
};

const QSize kViewport(400, 200);

const ArrowCase kArrows[] = {
    // Header of column at x 120..180, y 0..22: the down arrow would stand above the viewport.
    {"ColumnLeftAtTheTop", true, {120, 0, 180, 22}, true, {arrDown, {115, 0}}, {arrUp, {115, 22}}},
    {"ColumnRight", true, {120, 0, 180, 22}, false, {arrDown, {175, 0}}, {arrUp, {175, 22}}},
    {"ColumnLeftBelowATallerHeader",
     true,
     {120, 30, 180, 52},
     true,
     {arrDown, {115, 22}},
     {arrUp, {115, 52}}},
    {"ColumnAtTheRightEdge",
     true,
     {340, 0, 400, 22},
     false,
     {arrDown, {389, 0}},
     {arrUp, {389, 22}}},
    // Row header at x 0..60, y 66..88.
    {"RowUp", false, {0, 66, 60, 88}, true, {arrLeft, {0, 61}}, {arrRight, {60, 61}}},
    {"RowDown", false, {0, 66, 60, 88}, false, {arrLeft, {0, 83}}, {arrRight, {60, 83}}},
    {"RowAtTheBottom", false, {0, 178, 60, 200}, false, {arrLeft, {0, 189}}, {arrRight, {60, 189}}},
};

class MoveArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(MoveArrows, StandAtTheDropEdgeInsideTheViewport)
{
    const ArrowCase& c = GetParam();
    const auto got = MoveArrowPlaces(c.column, c.target, c.towardsStart, kViewport);
    EXPECT_EQ(got[0].dir, c.first.dir);
    EXPECT_EQ(got[0].topLeft, c.first.topLeft);
    EXPECT_EQ(got[1].dir, c.second.dir);
    EXPECT_EQ(got[1].topLeft, c.second.topLeft);
}

INSTANTIATE_TEST_SUITE_P(Overlays, MoveArrows, ::testing::ValuesIn(kArrows), CaseName{});

TEST(FocusFrame, PictureIsASoftOutlineAroundAClearCell)
{
    const QImage pic = FocusFramePicture(QSize(60, 22));
    ASSERT_EQ(pic.size(), QSize(69, 31));
    EXPECT_EQ(pic.format(), QImage::Format_ARGB32_Premultiplied);
    // On the outline (4 px in from the edge): light blue, not quite opaque.
    EXPECT_GT(qAlpha(pic.pixel(34, 4)), 100);
    EXPECT_LE(qAlpha(pic.pixel(34, 4)), 230);
    EXPECT_GT(qBlue(pic.pixel(34, 4)), qRed(pic.pixel(34, 4)));
    // The middle of the cell stays clear; the outermost corner is at most a faint glow.
    EXPECT_EQ(qAlpha(pic.pixel(34, 15)), 0);
    EXPECT_LT(qAlpha(pic.pixel(0, 0)), 60);
    EXPECT_TRUE(FocusFramePicture(QSize(0, 22)).isNull());
    EXPECT_EQ(FocusFrameRect(TRect{60, 22, 120, 44}), (TRect{56, 18, 125, 49}));
}

class FramedGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {300, 160});
        grid->SetOptions(grid->Options() | goEditing);
        grid->FocusHelper.Enabled = true;
        ASSERT_TRUE(test::showActive(*window, *grid));
    }
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_F(FramedGrid, TheFrameSurroundsTheEditedCellAsAViewportChild)
{
    grid->MoveCurrentCell(2, 2, true, true);
    EXPECT_EQ(ExtGridTestAccess::focusFrameWindow(*grid), nullptr);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->EditorMode());
    QWidget* frame = ExtGridTestAccess::focusFrameWindow(*grid);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->isWindow());
    EXPECT_EQ(frame->parentWidget(), grid->viewport());
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(frame->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(frame->geometry(), FocusFrameRect(grid->CellRect(2, 2)).toQRect());
    // The cell itself is cut out: the editor shows through.
    const TRect cell = grid->CellRect(2, 2);
    EXPECT_FALSE(frame->mask().contains(QPoint(cell.Width() / 2 + 4, cell.Height() / 2 + 4)));
    EXPECT_TRUE(frame->mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(grid->NormalEdit()->hasFocus());

    QTest::keyClick(grid->NormalEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FramedGrid, NoFrameWithoutTheHelper)
{
    grid->FocusHelper.Enabled = false;
    grid->MoveCurrentCell(2, 2, true, true);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(ExtGridTestAccess::focusFrameWindow(*grid), nullptr);
}

}  // namespace
}  // namespace zfw
