// The looks' fixed-cell faces and edges, one table over the looks and the fixed-column layouts:
// each row probes one pixel of a fixed cell and names the colour the look puts there; the same
// grid in the standard look (the control) does not have it there.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"

#include "LookGrid.h"
#include "support/CaseName.h"

#include <QCursor>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zfw {
namespace {

struct LookEdgeCase {
    const char* name;
    TGridLook look;
    bool flat = false;
    int fixedRightCols = 0;
    // The cell probed and the pixel in it, from its rectangle.
    QPoint cell;
    std::function<QPoint(const TRect&)> probe;
    TColor expected = clBlack;
};

int midY(const TRect& r) { return (r.Top + r.Bottom) / 2; }

const LookEdgeCase kLookEdges[] = {
    {"XPWhiteInnerLeftEdge",
     TGridLook::glXP,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint(r.Left + 1, midY(r)); },
     clWhite},
    {"VKTWhiteInnerTopEdge",
     TGridLook::glVKT,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Top + 1); },
     clWhite},
    {"SoftWhiteInnerTopEdge",
     TGridLook::glSoft,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Top + 1); },
     clWhite},
    {"ListViewWhiteTopLine",
     TGridLook::glListView,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Top); },
     clWhite},
    // The classic raised button closes with a black line left of the fixed grid line.
    {"ClassicBlackRightEdge",
     TGridLook::glClassic,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint(r.Right - 2, midY(r)); },
     clBlack},
    {"ClassicBlackBottomEdge",
     TGridLook::glClassic,
     false,
     0,
     {0, 2},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Bottom - 2); },
     clBlack},
    // A flat soft grid frames its fixed cells in black, one pixel outside their content.
    {"SoftFlatBlackBottomLine",
     TGridLook::glSoft,
     true,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Bottom - 2); },
     clBlack},
    {"SoftFlatBlackLineOverTheRowAbove",
     TGridLook::glSoft,
     true,
     0,
     {0, 2},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Top - 1); },
     clBlack},
    // The columns fixed at the right of a flat grid are framed in grey in the other looks.
    {"RightFixedColumnGreyRightLine",
     TGridLook::glStandard,
     true,
     1,
     {4, 2},
     [](const TRect& r) { return QPoint(r.Right - 1, midY(r)); },
     clGray},
    {"RightFixedColumnGreyInSoftLook",
     TGridLook::glSoft,
     true,
     1,
     {4, 2},
     [](const TRect& r) { return QPoint(r.Right - 1, midY(r)); },
     clGray},
};

class GridLookEdges : public ::testing::TestWithParam<LookEdgeCase> {};

TEST_P(GridLookEdges, FixedCellShowsTheLooksColour)
{
    const LookEdgeCase& c = GetParam();
    auto probe = [&](TGridLook look, int fixedRightCols) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.SetLook(look);
        // A look brings a border; the small grid is probed without one.
        g.setFrameShape(QFrame::NoFrame);
        g.SetFlat(c.flat);
        g.SetFixedRightCols(fixedRightCols);
        const QImage img = lg.render();
        if (look == c.look)
            lg.savePng(QStringLiteral("look-%1").arg(QLatin1String(c.name)));
        const TRect r = g.CellRect(c.cell.x(), c.cell.y());
        const QPoint p = c.probe(r);
        return lg.pixel(img, p.x(), p.y());
    };
    EXPECT_EQ(probe(c.look, c.fixedRightCols), c.expected) << std::hex;
    // The control: the standard look, and no right fixed columns, has something else there.
    EXPECT_NE(probe(TGridLook::glStandard, 0), c.expected) << std::hex;
}

INSTANTIATE_TEST_SUITE_P(Looks, GridLookEdges, ::testing::ValuesIn(kLookEdges), test::CaseName());

// The list-view look's header face follows the pointer: normal away from the cell, hot over
// it, pressed while a mouse button is held over it.
struct HeaderFaceCase {
    const char* name;
    bool pointerOver;
    bool held;
    bool hot;
    bool pressed;
};

const HeaderFaceCase kHeaderFaces[] = {
    {"PointerElsewhereIsNormal", false, false, false, false},
    {"PointerOverIsHot", true, false, true, false},
    {"HeldOverIsPressed", true, true, false, true},
    {"HeldElsewhereIsNormal", false, true, false, false},
};

// The grid's style, noting the state of each header section it draws.
class HeaderFaceStyle : public QProxyStyle {
public:
    HeaderFaceStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_HeaderSection)
            faces.push_back(option->state);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable std::vector<QStyle::State> faces;
};

class ListViewHeaderFace : public ::testing::TestWithParam<HeaderFaceCase> {};

TEST_P(ListViewHeaderFace, FollowsThePointerAndTheButton)
{
    const HeaderFaceCase& c = GetParam();
    HeaderFaceStyle style;
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.setStyle(&style);
    g.SetLook(TGridLook::glListView);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const TRect header = g.CellRect(2, 0);
    const TRect body = g.CellRect(2, 3);
    const TRect& at = c.pointerOver ? header : body;
    const QPoint point((at.Left + at.Right) / 2, (at.Top + at.Bottom) / 2);
    QCursor::setPos(g.viewport()->mapToGlobal(point));
    QWindow* window = g.window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint inWindow = g.viewport()->mapTo(g.window(), point);
    if (c.held)
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    style.faces.clear();
    QImage image(g.viewport()->size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter, g.palette());
        g.DrawGridCell(canvas, 2, 0, header, TGridDrawState(gdFixed));
    }
    // Only the face drawn here counts: the release repaints the header on its own.
    const std::vector<QStyle::State> faces = style.faces;
    if (c.held)
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
    g.setStyle(nullptr);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].testFlag(QStyle::State_MouseOver), c.hot);
    EXPECT_EQ(faces[0].testFlag(QStyle::State_Sunken), c.pressed);
}

INSTANTIATE_TEST_SUITE_P(Looks, ListViewHeaderFace, ::testing::ValuesIn(kHeaderFaces),
                         test::CaseName());

}  // namespace
}  // namespace zfw
