// A right-to-left grid as its user drives it: the columns run from the right edge, a click
// takes the cell seen under the pointer, the arrow keys walk the way they point, a header
// border dragged leftwards widens its column, a merged area is one place on screen, and a
// header's filter and drop-down buttons stand at the cell's left, where a press opens them.
// Each row runs in both directions, left to right as the control.
//
// Fixture: a string grid of 5 x 5 cells of 60 x 22 pixels in a 400 x 140 window, one fixed
// row and column, so 100 pixels of the client area lie beyond the last column.

#include "grid/ExtGrid.h"
#include "grid/GridFilterDropList.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"
#include "MouseDragSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kWidth = 400;

struct RtlGrid {
    explicit RtlGrid(Qt::LayoutDirection dir)
    {
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(dir);
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 5, QSize(kWidth, 140));
        grid->SetOptions(grid->Options() | goColSizing | goEditing);
        shown = test::showActive(*window, *grid);
    }
    QWidget* vp() const { return grid->viewport(); }
    QPoint centre(int col, int row) const { return grid->CellRect(col, row).toQRect().center(); }
    void click(QPoint at)
    {
        QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    bool shown = false;
};

const char* dirName(Qt::LayoutDirection d) { return d == Qt::RightToLeft ? "Rtl" : "Ltr"; }

class GridLayoutDirection : public ::testing::TestWithParam<Qt::LayoutDirection> {};

INSTANTIATE_TEST_SUITE_P(Grid, GridLayoutDirection,
                         ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const ::testing::TestParamInfo<Qt::LayoutDirection>& i) {
                             return std::string(dirName(i.param));
                         });

// Column 0 stands at the edge the direction starts from, each next column beyond it.
TEST_P(GridLayoutDirection, ColumnsRunFromTheStartingEdge)
{
    RtlGrid g(GetParam());
    ASSERT_TRUE(g.shown);
    const bool rtl = GetParam() == Qt::RightToLeft;
    ASSERT_EQ(g.grid->ClientWidth(), kWidth);
    for (int c = 0; c < 5; ++c) {
        const TRect r = g.grid->CellRect(c, 1);
        EXPECT_EQ(r.Right - r.Left, 60);
        EXPECT_EQ(rtl ? r.Right : r.Left, rtl ? kWidth - 60 * c : 60 * c) << "column " << c;
    }
}

// A click on a cell's middle makes it current, in every column; the same screen point far
// from the starting edge lies beyond the last column.
TEST_P(GridLayoutDirection, AClickTakesTheCellSeenUnderThePointer)
{
    RtlGrid g(GetParam());
    ASSERT_TRUE(g.shown);
    for (int c = 1; c < 5; ++c) {
        g.click(g.centre(c, 2));
        EXPECT_EQ(g.grid->Col(), c);
        EXPECT_EQ(g.grid->Row(), 2);
    }
    const bool rtl = GetParam() == Qt::RightToLeft;
    const int beyond = rtl ? 20 : kWidth - 20;
    EXPECT_EQ(g.grid->MouseToCell(beyond, 30).X, -1);
    EXPECT_EQ(g.grid->MouseToCell(rtl ? kWidth - 1 : 0, 30).X, 0) << "the fixed column";
}

// Left walks to the column on the left on screen: the next one right to left.
TEST_P(GridLayoutDirection, ArrowKeysWalkTheWayTheyPoint)
{
    RtlGrid g(GetParam());
    ASSERT_TRUE(g.shown);
    const bool rtl = GetParam() == Qt::RightToLeft;
    g.grid->MoveCurrentCell(2, 2, true, true);
    QTest::keyClick(g.grid, Qt::Key_Left);
    EXPECT_EQ(g.grid->Col(), rtl ? 3 : 1);
    const TRect before = g.grid->CellRect(2, 2);
    const TRect now = g.grid->CellRect(g.grid->Col(), 2);
    EXPECT_LT(now.Left, before.Left) << "the new cell lies left of the old one";
    QTest::keyClick(g.grid, Qt::Key_Right);
    EXPECT_EQ(g.grid->Col(), 2);
}

// The border between a column and the next one is dragged away from the column's start:
// rightwards left to right, leftwards right to left; either way the column grows.
TEST_P(GridLayoutDirection, DraggingTheFarBorderWidensTheColumn)
{
    RtlGrid g(GetParam());
    ASSERT_TRUE(g.shown);
    const bool rtl = GetParam() == Qt::RightToLeft;
    const TRect h = g.grid->CellRect(2, 0);
    const QPoint border(rtl ? h.Left : h.Right - 1, 10);
    test::dragMouse(g.vp(), border, border + QPoint(rtl ? -20 : 20, 0));
    EXPECT_EQ(g.grid->ColWidths(2), 80);
    EXPECT_EQ(g.grid->ColWidths(1), 60);
}

// A merged area is one rectangle on screen, mirrored right to left; the part a covered cell
// shows is that cell in both directions, and a click there makes the area's base cell current.
TEST_P(GridLayoutDirection, AMergedAreaIsOnePlaceOnScreen)
{
    RtlGrid g(GetParam());
    ASSERT_TRUE(g.shown);
    const bool rtl = GetParam() == Qt::RightToLeft;
    g.grid->MergeCells(2, 2, 2, 2);
    const TRect area = g.grid->CellRect(2, 2);
    EXPECT_EQ(area.Right - area.Left, 120);
    EXPECT_EQ(area.Bottom - area.Top, 44);
    EXPECT_EQ(rtl ? area.Right : area.Left, rtl ? kWidth - 120 : 120);
    EXPECT_EQ(g.grid->CellRect(3, 3), area) << "a covered cell answers the whole area";
    // The part of the area the covered column 3 shows.
    const QPoint covered = rtl ? QPoint(area.Left + 10, area.Bottom - 5)
                               : QPoint(area.Right - 10, area.Bottom - 5);
    EXPECT_EQ(g.grid->MouseToCell(covered.x(), covered.y()), (TGridCoord{3, 3}));
    g.click(covered);
    EXPECT_EQ(g.grid->Col(), 2);
    EXPECT_EQ(g.grid->Row(), 2);
}

// A header's buttons: the filter row's filter button and the drop-down button of the header
// the pointer is over stand in the 16 pixels at the cell's trailing edge (its right left to
// right, its left right to left), a press there opens them and a press in the mirror place at
// the other edge does not; the header's text never runs under them. Column 3's header is the
// one looked at; column 3 holds two filter values.
// A filter glyph of the user's own, a black square with see-through room around it.
enum class HeaderButton { Filter, FilterOwnGlyph, DropDown };

struct HeaderButtonCase {
    std::string name;
    HeaderButton button;
    Qt::LayoutDirection dir;
    TGridLook look = TGridLook::glXP;  // the grid's own look, one of the gradient looks
};

const HeaderButtonCase kHeaderButtonCases[] = {
    {"FilterLtr", HeaderButton::Filter, Qt::LeftToRight},
    {"FilterRtl", HeaderButton::Filter, Qt::RightToLeft},
    {"FilterOwnGlyphLtr", HeaderButton::FilterOwnGlyph, Qt::LeftToRight},
    {"FilterOwnGlyphRtl", HeaderButton::FilterOwnGlyph, Qt::RightToLeft},
    {"DropDownLtr", HeaderButton::DropDown, Qt::LeftToRight},
    {"DropDownRtl", HeaderButton::DropDown, Qt::RightToLeft},
    // A look without gradients paints no button of its own in the cell; the grid draws it
    // over the cell.
    {"DropDownSoftLookLtr", HeaderButton::DropDown, Qt::LeftToRight, TGridLook::glSoft},
    {"DropDownSoftLookRtl", HeaderButton::DropDown, Qt::RightToLeft, TGridLook::glSoft},
};

class GridHeaderButtons : public ::testing::TestWithParam<HeaderButtonCase> {
protected:
    void SetUp() override
    {
        const HeaderButtonCase& c = GetParam();
        g = std::make_unique<RtlGrid>(c.dir);
        ASSERT_TRUE(g->shown);
        TExtStringGrid& grid = *g->grid;
        grid.SetLook(c.look);
        for (int r = 1; r < 5; ++r)
            grid.SetCellEx(3, r, r % 2 ? QStringLiteral("x") : QStringLiteral("y"));
        if (c.button != HeaderButton::DropDown) {
            grid.SetFilterDropDownAuto(true);
            if (c.button == HeaderButton::FilterOwnGlyph) {
                QImage glyph(12, 12, QImage::Format_ARGB32);
                glyph.fill(Qt::transparent);
                for (int y = 3; y < 9; ++y)
                    for (int x = 3; x < 9; ++x)
                        glyph.setPixel(x, y, qRgb(0, 0, 0));
                grid.FilterDropDown.SetGlyph(glyph);
            }
        } else {
            grid.ControlLook.FixedDropDownButton = true;
            grid.HoverFixedCells = THoverFixedCells::hfAll;
            grid.OnFixedDropDownClick = [this](QObject*, int col, int, QMenu*&, bool&) {
                dropped.push_back(col);
            };
            hover();
        }
    }
    bool rtl() const { return GetParam().dir == Qt::RightToLeft; }
    TRect header() const { return g->grid->CellRect(3, 0); }
    // The 16 pixel columns at the header's trailing edge, and their mirror at the other edge.
    QRect strip(bool trailing) const
    {
        const TRect h = header();
        const bool left = trailing == rtl();
        return QRect(left ? h.Left : h.Right - 16, h.Top, 16, h.Bottom - h.Top - 1);
    }
    // A point 8 pixels into a strip, 8 below the header's top.
    QPoint in(bool trailing) const
    {
        const QRect s = strip(trailing);
        return {rtl() == trailing ? s.left() + 8 : s.right() - 8, s.top() + 8};
    }
    // The pointer over the header's middle, as the drop-down button wants.
    void hover()
    {
        const QPoint p = header().toQRect().center();
        QMouseEvent e(QEvent::MouseMove, p, g->vp()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(g->vp(), &e);
    }
    QImage render() const
    {
        QImage image(g->vp()->size(), QImage::Format_RGB32);
        g->vp()->render(&image);
        return image;
    }
    static int darkPixels(const QImage& image, const QRect& area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 0x40)
                    ++n;
        return n;
    }
    // Left for a look with ZFW_LOOK_PNG_DIR set.
    void savePng(const QImage& image, const char* what) const
    {
        const QString dir = qEnvironmentVariable("ZFW_LOOK_PNG_DIR");
        if (!dir.isEmpty())
            image.save(QDir(dir).filePath(
                QStringLiteral("%1-%2.png")
                    .arg(QLatin1String(what), QString::fromStdString(GetParam().name))));
    }
    bool opened() const
    {
        if (GetParam().button == HeaderButton::DropDown)
            return !dropped.empty() && dropped.back() == 3;
        const GridFilterDropList* list = g->grid->filterDropList();
        return list && list->isVisible() && g->grid->FilterListColumn() == 3;
    }

    std::unique_ptr<RtlGrid> g;
    std::vector<int> dropped;
};

INSTANTIATE_TEST_SUITE_P(Grid, GridHeaderButtons, ::testing::ValuesIn(kHeaderButtonCases),
                         CaseName{});

// Probed on an empty header: the button's dark ink lies in the trailing strip, none in the
// mirror strip.
TEST_P(GridHeaderButtons, DrawnAtTheTrailingEdge)
{
    const QImage image = render();
    EXPECT_GT(darkPixels(image, strip(true)), 4) << "the button";
    EXPECT_EQ(darkPixels(image, strip(false)), 0) << "the other edge";
    savePng(image, "header-button");
}

TEST_P(GridHeaderButtons, APressOnTheButtonOpensIt)
{
    const bool filter = GetParam().button != HeaderButton::DropDown;
    QMenu menu;
    menu.addAction(QStringLiteral("Sort"));
    if (!filter)
        g->grid->FixedDropDownMenu = &menu;
    g->click(in(false));
    EXPECT_FALSE(opened()) << "a press at the other edge";
    if (!filter)
        hover();
    g->click(in(true));
    ASSERT_TRUE(opened());
    // The list or menu hangs from the button's inner side, away from the cell's edge.
    const QRect shown = filter ? g->grid->filterDropList()->geometry() : menu.geometry();
    const QRect button = strip(true).translated(g->vp()->mapToGlobal(QPoint(0, 0)));
    if (rtl())
        EXPECT_EQ(shown.right(), button.right());
    else
        EXPECT_EQ(shown.left(), button.left());
    if (filter)
        g->grid->filterDropList()->dismiss();
    menu.hide();
}

// A header text too long for the cell stops short of the button: the button's strip is the
// same with and without the text. Left-aligned, the text runs towards the trailing edge.
TEST_P(GridHeaderButtons, TheTextNeverRunsUnderTheButton)
{
    const QImage bare = render();
    g->grid->SetCellEx(3, 0, QStringLiteral("WWWWWWWWWWWW"));
    g->grid->SetCellEx(2, 0, QStringLiteral("Abc"));
    const QImage titled = render();
    EXPECT_EQ(titled.copy(strip(true)), bare.copy(strip(true)));
    EXPECT_NE(titled.copy(strip(false)), bare.copy(strip(false))) << "the text is shown";
    savePng(titled, "header-text");
}

// Pictures to look at: a merged area, a sorted column and an open editor in both directions
// (left with ZFW_LOOK_PNG_DIR set); the editor stands over the area's painted part.
TEST_P(GridLayoutDirection, PictureWithMergedAreaSortGlyphAndEditor)
{
    RtlGrid g(GetParam());
    ASSERT_TRUE(g.shown);
    TExtStringGrid& grid = *g.grid;
    for (int c = 0; c < 5; ++c)
        grid.SetCellEx(c, 0, QStringLiteral("H%1").arg(c));
    for (int r = 1; r < 5; ++r)
        for (int c = 1; c < 5; ++c)
            grid.SetCellEx(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
    grid.SortSettings.SetShow(true);
    grid.SortSettings.Column = 3;
    grid.MergeCells(1, 2, 2, 2);
    grid.MoveCurrentCell(1, 2, true, true);
    QTest::keyClick(&grid, Qt::Key_F2);
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grid);
    ASSERT_NE(editor, nullptr);
    const QRect box(editor->mapTo(g.vp(), QPoint(0, 0)), editor->size());
    const QRect area = grid.CellRect(1, 2).toQRect();
    EXPECT_TRUE(area.contains(box)) << "the editor lies within the area";
    EXPECT_EQ(box.width(), area.width() - 1);
    const QString dir = qEnvironmentVariable("ZFW_LOOK_PNG_DIR");
    if (!dir.isEmpty())
        g.window->grab().save(
            QDir(dir).filePath(QStringLiteral("grid-%1.png").arg(dirName(GetParam()))));
}

}  // namespace
}  // namespace zfw
