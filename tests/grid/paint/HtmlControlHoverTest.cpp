// Inline controls of a mini-HTML cell under a pointer that only passes over them: the BUTTON
// and the COMBO under the pointer draw hot (their face in the light button colour), the other
// controls and the other cells stay as they were, and leaving the grid takes the look back.
//
// Fixture: the 5 x 6 look grid with row 2 made 30 px high for the controls, recorded drawing.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"

#include "LookGrid.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// A BUTTON 60 px wide at the start of the cell, then a COMBO.
const QString kButtonCell = QStringLiteral(
    R"(<CONTROL TYPE="BUTTON" ID="b" VALUE="Go" WIDTH="56">)");
const QString kComboCell = QStringLiteral(
    R"(<CONTROL TYPE="COMBO" ID="c" VALUE="one" WIDTH="56">)");

struct HoverCase {
    const char* name;
    QString text;
    // The pointer's place from the cell's top-left; (-1, -1): no move at all.
    QPoint offset;
    bool leaveAfter;
    bool hot;
};

const HoverCase kHover[] = {
    {"ButtonUnderThePointer", kButtonCell, {20, 14}, false, true},
    // The combo's button is its last 17 pixels; the control as a whole is hot.
    {"ComboUnderThePointer", kComboCell, {20, 14}, false, true},
    // The controls: no pointer, the pointer in the cell but below the control, and the
    // pointer gone from the grid.
    {"NoPointer", kButtonCell, {-1, -1}, false, false},
    {"PointerBelowTheButton", kButtonCell, {20, 28}, false, false},
    {"PointerLeftTheGrid", kButtonCell, {20, 14}, true, false},
};

class HtmlControlHover : public ::testing::TestWithParam<HoverCase> {};

bool hotFaceIn(TExtStringGrid& g, int DCol, int ARow)
{
    QImage scratch(g.ClientWidth(), g.ClientHeight(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    RecordingCanvas canvas;
    g.paintCells(canvas, painter, QRect(0, 0, g.ClientWidth(), g.ClientHeight()));
    const TRect cell = g.CellRect(DCol, ARow);
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Fill && op.color == clBtnHighlight && op.rect.Left >= cell.Left
            && op.rect.Left < cell.Right && op.rect.Top >= cell.Top - 4
            && op.rect.Top < cell.Bottom)
            return true;
    return false;
}

void moveTo(TExtStringGrid& g, QPoint at)
{
    QWidget* vp = g.viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), vp->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
}

TEST_P(HtmlControlHover, HotOnlyUnderThePointer)
{
    const HoverCase& c = GetParam();
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetRowHeights(2, 30);
    g.SetCellEx(2, 2, c.text);
    g.SetCellEx(3, 2, kButtonCell);
    const TRect cell = g.CellRect(2, 2);
    if (c.offset.x() >= 0)
        moveTo(g, QPoint(cell.Left + c.offset.x(), cell.Top + c.offset.y()));
    if (c.leaveAfter) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(g.viewport(), &leave);
    }
    EXPECT_EQ(hotFaceIn(g, 2, 2), c.hot);
    // The same control in the next cell is never hot: the pointer is not over it.
    EXPECT_FALSE(hotFaceIn(g, 3, 2));
}

INSTANTIATE_TEST_SUITE_P(Pointer, HtmlControlHover, ::testing::ValuesIn(kHover), test::CaseName());

// Moving from one cell's button to the next cell's takes the hot look along.
TEST(HtmlControlHoverMove, FollowsThePointerFromCellToCell)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetRowHeights(2, 30);
    g.SetCellEx(2, 2, kButtonCell);
    g.SetCellEx(3, 2, kButtonCell);
    const TRect first = g.CellRect(2, 2);
    const TRect second = g.CellRect(3, 2);
    moveTo(g, QPoint(first.Left + 20, first.Top + 14));
    EXPECT_TRUE(hotFaceIn(g, 2, 2));
    moveTo(g, QPoint(second.Left + 20, second.Top + 14));
    EXPECT_FALSE(hotFaceIn(g, 2, 2));
    EXPECT_TRUE(hotFaceIn(g, 3, 2));
}

}  // namespace
}  // namespace zfw
