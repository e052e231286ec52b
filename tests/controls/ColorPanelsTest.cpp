#include "controls/ColorPanels.h"

#include "controls/core/ColorText.h"
#include "platform/Colors.h"

#include "support/PaintRegions.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// A hover without buttons, delivered straight to the widget (the offscreen platform sends no
// move events to a window that is not shown).
void hover(QWidget* w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QImage render(QWidget& w) { return w.grab().toImage().scaled(w.size()); }

TEST(ColorCubePanel, CellsPaintTheirColoursAndTheSelectionMark)
{
    TExtColorCubePanel cube;
    EXPECT_EQ(cube.size(), QSize(182, 160));
    cube.SetSelectedColor(0xFF0000);
    EXPECT_EQ(cube.selectedIndex(), 13);
    const QImage img = render(cube);
    EXPECT_EQ(fromQColor(img.pixelColor(CubeCellCentre(64))), clWhite);
    EXPECT_EQ(fromQColor(img.pixelColor(CubeCellCentre(1))), CubeCellColor(1));
    // Cell 13: its colour in the middle, a black then a white ring at its left edge.
    const QPoint c13 = CubeCellCentre(13);
    EXPECT_EQ(fromQColor(img.pixelColor(c13)), TColor(0xFF0000));
    EXPECT_EQ(fromQColor(img.pixelColor(c13 + QPoint(-5, 0))), clBlack);
    EXPECT_EQ(fromQColor(img.pixelColor(c13 + QPoint(-4, 0))), clWhite);

    cube.SetSelectedColor(0x123456);
    EXPECT_EQ(cube.selectedIndex(), -1);
}

TEST(ColorCubePanel, ClickSelectsOnlyOnACell)
{
    TExtColorCubePanel cube;
    int selects = 0, hides = 0;
    cube.OnSelect = [&] { ++selects; };
    cube.FOnShouldHide = [&] { ++hides; };
    QTest::mouseClick(&cube, Qt::LeftButton, {}, QPoint(61, 14));
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(cube.selectedIndex(), -1);
    EXPECT_EQ(hides, 1);
    QTest::mouseClick(&cube, Qt::LeftButton, {}, CubeCellCentre(64));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(cube.SelectedColor(), clWhite);
    EXPECT_EQ(cube.selectedIndex(), 64);
}

TEST(ColorCubePanel, HotMarkStaysOffTheCells)
{
    TExtColorCubePanel cube;
    hover(&cube, CubeCellCentre(20));
    EXPECT_EQ(cube.hotIndex(), 20);
    EXPECT_EQ(cube.toolTip(), CubeRgbHint(CubeCellColor(20)));
    hover(&cube, QPoint(2, 2));
    EXPECT_EQ(cube.hotIndex(), 20);
    EXPECT_TRUE(cube.toolTip().isEmpty());
}

// A caller repaints one cell or one swatch: the request covers it and nothing far from it.
TEST(ColorCubePanel, DrawCellAndSwatchesRepaintTheirOwnPlace)
{
    TExtColorCubePanel cube;
    cube.show();
    QApplication::processEvents();
    test::PaintRegions regions;
    cube.installEventFilter(&regions);
    cube.DrawCell(0);
    cube.DrawCell(kCubeCellCount + 1);
    QApplication::processEvents();
    EXPECT_TRUE(regions.painted.isEmpty());
    cube.DrawCell(13);
    QApplication::processEvents();
    const QPoint c13 = CubeCellCentre(13);
    // The whole hexagon, its bottom and right pen lines included.
    for (const QPoint& corner : CubeHexagon(c13))
        EXPECT_TRUE(regions.painted.contains(corner));
    EXPECT_FALSE(regions.painted.contains(CubeCellCentre(64)));
    regions.painted = QRegion();
    cube.DrawCells();
    QApplication::processEvents();
    EXPECT_TRUE(regions.painted.contains(CubeCellCentre(64)));

    TExtColorSpectrumPanel spectrum;
    spectrum.show();
    QApplication::processEvents();
    spectrum.installEventFilter(&regions);
    regions.painted = QRegion();
    spectrum.DrawHotSwatch();
    QApplication::processEvents();
    const QRect pic = spectrum.pictureRect();
    const QPoint belowRight(pic.right() - 10, pic.bottom() + 18);
    const QPoint belowLeft(pic.left() + 10, pic.bottom() + 18);
    EXPECT_TRUE(regions.painted.contains(belowRight));
    EXPECT_FALSE(regions.painted.contains(belowLeft));
    EXPECT_FALSE(regions.painted.contains(pic.center()));
    regions.painted = QRegion();
    spectrum.DrawSelectedSwatch();
    QApplication::processEvents();
    EXPECT_TRUE(regions.painted.contains(belowLeft));
    EXPECT_FALSE(regions.painted.contains(belowRight));
}

TEST(ColorSpectrumPanel, StartsWhiteWithoutHotColourAndPicksPixels)
{
    TExtColorSpectrumPanel spectrum;
    EXPECT_EQ(spectrum.size(), QSize(150, 174));
    EXPECT_EQ(spectrum.SelectedColor(), clWhite);
    EXPECT_EQ(spectrum.hotColor(), clNone);
    const QRect pic = spectrum.pictureRect();
    EXPECT_EQ(pic, QRect(11, 10, 128, 128));
    const QImage img = TExtColorSpectrumPanel::spectrumImage();
    // White at the top, black at the bottom, a saturated hue in the middle.
    EXPECT_EQ(fromQColor(img.pixelColor(5, 0)), clWhite);
    EXPECT_EQ(fromQColor(img.pixelColor(5, 127)), clBlack);
    const QColor mid = img.pixelColor(0, 64);
    EXPECT_GT(mid.red(), 200);
    EXPECT_LT(mid.green(), 40);

    int selects = 0;
    spectrum.OnSelect = [&] { ++selects; };
    const QPoint at = pic.topLeft() + QPoint(40, 60);
    hover(&spectrum, at);
    EXPECT_EQ(spectrum.hotColor(), fromQColor(img.pixelColor(40, 60)));
    QTest::mouseClick(&spectrum, Qt::LeftButton, {}, at);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(spectrum.SelectedColor(), fromQColor(img.pixelColor(40, 60)));
    // Outside the picture nothing is picked.
    QTest::mouseClick(&spectrum, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(selects, 1);
    spectrum.LayoutPanel();
    EXPECT_EQ(spectrum.hotColor(), clNone);
}

TEST(ColorSelector, PaletteSizeSelectionAndKeys)
{
    TCustomColorSelector sel;
    EXPECT_EQ(sel.size(), QSize(100, 50));
    sel.LoadDiscreteColors();
    EXPECT_EQ(sel.size(), QSize(165, 84));
    int selects = 0;
    sel.OnItemSelect = [&] { ++selects; };

    sel.SetSelectedColor(0x7F7F7F);
    EXPECT_EQ(sel.ItemIndex(), 11);
    EXPECT_EQ(selects, 1);
    // Clicking the selected box fires again.
    QTest::mouseClick(&sel, Qt::LeftButton, {}, sel.GetItemRect(11).center());
    EXPECT_EQ(selects, 2);

    sel.SetSelectedColor(clNone);
    EXPECT_EQ(sel.ItemIndex(), -1);
    sel.HandleKey(Qt::Key_Up, true, true);
    EXPECT_EQ(sel.ItemIndex(), 0);
    sel.HandleKey(Qt::Key_Down, true, true);
    EXPECT_EQ(sel.ItemIndex(), 10);
    EXPECT_EQ(sel.SelectedColor(), TColor(0xF2F2F2));

    // A disabled box can be neither selected nor hot.
    sel.Items()[20].Enabled = false;
    sel.HandleKey(Qt::Key_Down, true, true);
    EXPECT_EQ(sel.ItemIndex(), 10);
    hover(&sel, sel.GetItemRect(20).center());
    EXPECT_EQ(sel.itemHot(), -1);
    hover(&sel, sel.GetItemRect(21).center());
    EXPECT_EQ(sel.itemHot(), 21);

    const QImage img = render(sel);
    EXPECT_EQ(fromQColor(img.pixelColor(sel.GetItemRect(5).center())), TColor(0x4D50C0));

    const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
    if (!dir.isEmpty()) {
        img.save(QDir(dir).filePath(QStringLiteral("colorboxes.png")));
        TExtColorCubePanel cube;
        cube.SetSelectedColor(0xFF0000);
        render(cube).save(QDir(dir).filePath(QStringLiteral("colorcube.png")));
        TExtColorSpectrumPanel spectrum;
        render(spectrum).save(QDir(dir).filePath(QStringLiteral("spectrum.png")));
    }
}

// The box size and the gap lay the boxes out again; the walk operations stop at the ends.
TEST(ColorSelector, LayoutWritersAndWalks)
{
    TCustomColorSelector sel;
    sel.LoadDiscreteColors();
    sel.SetColorBoxWidth(20);
    EXPECT_EQ(sel.GetItemRect(1), QRect(4 + 20 + 4, 4, 20, 12));
    sel.SetColorBoxHeight(16);
    sel.SetColumnGap(2);
    EXPECT_EQ(sel.GetItemRect(11), QRect(4 + 20 + 2, 4 + 16 + 2, 20, 16));
    EXPECT_EQ(sel.size(), QSize(4 + 9 * (20 + 2) + 20 + 4 + 1, 4 + (16 + 2) + 5 * 16 + 4));

    int selects = 0;
    sel.OnItemSelect = [&] { ++selects; };
    sel.SelectPrevious();  // nothing selected: no box before
    EXPECT_EQ(sel.ItemIndex(), -1);
    sel.SelectNext();
    EXPECT_EQ(sel.ItemIndex(), 0);
    sel.SelectLast();
    EXPECT_EQ(sel.ItemIndex(), 59);
    sel.SelectNext();
    EXPECT_EQ(sel.ItemIndex(), 59);
    sel.SelectPrevious();
    EXPECT_EQ(sel.ItemIndex(), 58);
    sel.SelectFirst();
    EXPECT_EQ(sel.ItemIndex(), 0);
    EXPECT_EQ(selects, 4);
    sel.HotNext();
    sel.HotNext();
    EXPECT_EQ(sel.itemHot(), 1);
    sel.HotPrevious();
    sel.HotPrevious();
    EXPECT_EQ(sel.itemHot(), 0);
}

// The palette's boxes are a collection: a colour written on a box reaches the selector, which
// repaints; only a group's outer lines are drawn.
TEST(ColorSelector, BoxesReportColourWritesAndDrawTheirGroupLines)
{
    TCustomColorSelector sel;
    sel.LoadDiscreteColors();
    ASSERT_EQ(sel.count(), 60);
    const TItemPos rowPos[] = {ipStandAlone, ipTop, ipMiddle, ipMiddle, ipMiddle, ipBottom};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(sel.Items()[row * 10 + 3].ColorBoxPos(), rowPos[row]) << row;

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    sel.show();
    QApplication::processEvents();
    sel.installEventFilter(&counter);
    sel.Items()[3].SetColor(0x00FF00);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    sel.Items()[3].SetColor(0x00FF00);
    sel.Items()[3].SetColorBoxPos(ipTop);  // stored only
    sel.Items()[3].SetColorBoxPos(ipStandAlone);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    sel.removeEventFilter(&counter);

    // Assign takes the colour and the enabled flag, not the group position.
    TColorBoxItem source;
    source.SetColor(0x0000FF);
    source.Enabled = false;
    source.SetColorBoxPos(ipBottom);
    sel.Items()[4].Assign(source);
    EXPECT_EQ(sel.Items()[4].Color(), TColor(0x0000FF));
    EXPECT_FALSE(sel.Items()[4].Enabled);
    EXPECT_EQ(sel.Items()[4].ColorBoxPos(), ipStandAlone);

    // The boxes belong to the selector; a copy to none, and setting one keeps the owner.
    EXPECT_EQ(sel.Items().Owner(), &sel);
    TColorBoxItems copy = sel.Items();
    EXPECT_EQ(copy.Owner(), nullptr);
    sel.SetItems(copy);
    EXPECT_EQ(sel.Items().Owner(), &sel);

    const QImage img = render(sel);
    img.save(QStringLiteral("/tmp/zfw_color_boxes.png"));
    EXPECT_EQ(fromQColor(img.pixelColor(sel.GetItemRect(3).center())), TColor(0x00FF00));
    const TColor border = sel.ColorBoxAppearance().BorderColor;
    struct Line {
        int box;
        bool left, top, right, bottom;
    };
    const Line lines[] = {
        {1, true, true, true, true},     // stand-alone
        {11, true, true, true, false},   // top of a group
        {21, true, false, true, false},  // middle
        {51, true, false, true, true},   // bottom
    };
    for (const Line& l : lines) {
        const QRect r = sel.GetItemRect(l.box);
        const QPoint c = r.center();
        const auto at = [&](QPoint p) { return fromQColor(img.pixelColor(p)) == border; };
        EXPECT_EQ(at({r.left(), c.y()}), l.left) << l.box;
        EXPECT_EQ(at({c.x(), r.top()}), l.top) << l.box;
        EXPECT_EQ(at({r.right(), c.y()}), l.right) << l.box;
        EXPECT_EQ(at({c.x(), r.bottom()}), l.bottom) << l.box;
    }

    // A box added through the collection is placed by the next layout.
    sel.Items().Add().SetColor(0x123456);
    render(sel);
    sel.UpdateLayout();
    EXPECT_EQ(sel.GetItemRect(60).topLeft(), QPoint(4, sel.GetItemRect(50).bottom() + 1));
}

// A derived selector replaces the steps of the layout and the painting of one box.
TEST(ColorSelector, DerivedSelectorSizesPlacesAndDrawsItsBoxes)
{
    struct WideBoxes : TCustomColorSelector {
        QVector<int> drawn;
        void GetContentRect(QRect& rect) const override
        {
            rect = this->rect().adjusted(9, 7, 0, 0);
        }
        QSize GetBoxSize() const override { return {20, 6}; }
        void DrawItem(int index, QPainter* painter) override
        {
            drawn.append(index);
            if (index == 2)
                painter->fillRect(GetItemRect(index), Qt::green);
            else
                TCustomColorSelector::DrawItem(index, painter);
        }
        void drawAsBase(int index, QPainter* painter)
        {
            TCustomColorSelector::DrawItem(index, painter);
        }
    } sel;
    sel.SetColumns(2);
    TColorBoxItems boxes;
    for (TColor c : {TColor(0x0000FF), TColor(0xFF0000), TColor(0x00FFFF)})
        boxes.Add().SetColor(c);
    sel.SetItems(boxes);
    EXPECT_EQ(sel.GetItemRect(1), QRect(9 + 20 + 4, 7, 20, 6));
    EXPECT_EQ(sel.GetItemRect(2), QRect(9, 7 + 6 + 4, 20, 6));
    EXPECT_EQ(sel.size(), QSize(9 + 20 + 4 + 20 + 9 + 1, 7 + 6 + 4 + 6 + 7));

    const QImage img = render(sel);
    EXPECT_EQ(sel.drawn, (QVector<int>{0, 1, 2}));
    EXPECT_EQ(fromQColor(img.pixelColor(sel.GetItemRect(1).center())), TColor(0xFF0000));
    EXPECT_EQ(fromQColor(img.pixelColor(sel.GetItemRect(2).center())), TColor(0x00FF00));
    // Out of range or without a painter a box draws nothing.
    QPainter none;
    sel.drawAsBase(3, &none);
    sel.drawAsBase(0, nullptr);
}

TEST(ColorSelector, SelectionPresetsPutTheBoxColoursBack)
{
    TCustomColorSelector sel;
    EXPECT_EQ(sel.ItemColorStyle(), scOffice2007);
    sel.ColorBoxAppearance().BorderColor = 0x010101;
    sel.SetItemColorStyle(scOffice2007);  // unchanged: nothing is reset
    EXPECT_EQ(sel.ColorBoxAppearance().BorderColor, TColor(0x010101));
    sel.SetItemColorStyle(scCustom);
    EXPECT_EQ(sel.ColorBoxAppearance().BorderColor, TColor(0x010101));
    sel.ColorBoxAppearance().OuterBorderColorSelected = 0x020202;
    int changes = 0;
    sel.ColorBoxAppearance().OnChange = [&] { ++changes; };
    sel.SetItemColorStyle(scWindows7);
    EXPECT_EQ(sel.ColorBoxAppearance().BorderColor, TColor(0xC5C5C5));
    EXPECT_EQ(sel.ColorBoxAppearance().OuterBorderColorSelected, TColor(0x0000FF));
    // The preset puts back the colours only: the caller's event survives it.
    ASSERT_TRUE(sel.ColorBoxAppearance().OnChange);

    // The writer takes the five colours and keeps the selector's own event.
    TColorBoxAppearance other;
    other.BorderColor = 0x030303;
    other.InnerBorderColorSelected = 0x040404;
    other.OnChange = nullptr;
    sel.SetColorBoxAppearance(other);
    EXPECT_EQ(sel.ColorBoxAppearance().BorderColor, TColor(0x030303));
    EXPECT_EQ(sel.ColorBoxAppearance().InnerBorderColorSelected, TColor(0x040404));
    EXPECT_EQ(sel.ColorBoxAppearance().OuterBorderColorHot, TColor(0x3694F2));
    ASSERT_TRUE(sel.ColorBoxAppearance().OnChange);
    sel.ColorBoxAppearance().OnChange();
    EXPECT_EQ(changes, 1);
}

// New boxes keep the selected index while it is still a box; an index past them is dropped.
TEST(ColorSelector, ReloadingTheBoxesKeepsAnIndexThatStillExists)
{
    TCustomColorSelector sel;
    sel.LoadDiscreteColors();
    sel.SetSelectedColor(0x7F7F7F);
    ASSERT_EQ(sel.ItemIndex(), 11);
    sel.LoadDiscreteColors();
    EXPECT_EQ(sel.ItemIndex(), 11);
    EXPECT_EQ(sel.ItemAtPos(sel.GetItemRect(11).left(), sel.GetItemRect(11).top()), 11);

    TColorBoxItems few;
    for (TColor c : {TColor(0x0000FF), TColor(0xFF0000)})
        few.Add().SetColor(c);
    sel.SetItems(few);
    EXPECT_EQ(sel.ItemIndex(), -1);
    sel.SelectNext();
    EXPECT_EQ(sel.ItemIndex(), 0);
}

// A caller's "no colour" box is a box like the others: setting clNone marks it, and when it
// cannot be selected the old mark still goes.
TEST(ColorSelector, NoColourSelectsTheNoColourBoxOrClearsTheMark)
{
    TCustomColorSelector sel;
    TColorBoxItems boxes;
    boxes.Add().SetColor(0x0000FF);
    boxes.Add();  // clNone
    sel.SetItems(boxes);
    int selects = 0;
    sel.OnItemSelect = [&] { ++selects; };

    sel.SetSelectedColor(0x0000FF);
    ASSERT_EQ(sel.ItemIndex(), 0);
    sel.SetSelectedColor(clNone);
    EXPECT_EQ(sel.ItemIndex(), 1);
    EXPECT_EQ(selects, 2);

    sel.SetSelectedColor(0x0000FF);
    sel.Items()[1].Enabled = false;
    sel.SetSelectedColor(clNone);
    EXPECT_EQ(sel.ItemIndex(), -1);
    EXPECT_EQ(sel.SelectedColor(), clNone);
}

}  // namespace
}  // namespace zfw
