// The colour picker's looks, probed in pixels: the list's four layouts with a set swatch size,
// the edit's swatch, the owner-drawn edit area and list items, and the item colours each
// component style gives the selected item (there with the image picker's list beside it).
// With ZFW_RENDER_DIR set, the pictures are saved there as PNG files.

#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDropDownForm.h"
#include "controls/ExtImagePickerDropDown.h"
#include "platform/Colors.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

void save(const QImage& img, const std::string& name)
{
    const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
    if (!dir.isEmpty())
        img.save(QDir(dir).filePath(QString::fromStdString(name) + QStringLiteral(".png")));
}

// The bounding box of the pixels of one colour; empty when there are none.
QRect boxOf(const QImage& img, QColor c, const QRect& within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (img.pixelColor(x, y) == c)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the dark (text) pixels outside `exclude`.
QRect darkBox(const QImage& img, const QRect& within, const QRect& exclude)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (!exclude.contains(x, y) && img.pixelColor(x, y).lightness() < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

class ColorPickerLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 400);
        picker = new TExtColorPickerDropDown(&host, &clip, &clock);
        picker->setGeometry(10, 10, 160, 24);
        host.show();
    }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    TExtColorPickerDropDown* picker = nullptr;
};

struct LayoutCase {
    std::string name;
    TItemLayout layout;
    // Where the caption lies from the swatch: -1 before, 1 after, 0 overlapping (per axis).
    int dx;
    int dy;
};

const LayoutCase kLayouts[] = {
    {"CaptionRight", ilCaptionRight, 1, 0},
    {"CaptionLeft", ilCaptionLeft, -1, 0},
    {"CaptionTop", ilCaptionTop, 0, -1},
    {"CaptionBottom", ilCaptionBottom, 0, 1},
};

class ColorPickerLayout : public ColorPickerLook,
                          public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ColorPickerLayout, ListPlacesTheBoxOfTheSetSizeBesideTheCaption)
{
    const LayoutCase& c = GetParam();
    picker->Colors().append(TColorItem{QStringLiteral("Red"), clRed, {}});
    picker->Colors().append(TColorItem{QStringLiteral("Blue"), clBlue, {}});
    picker->Layout = c.layout;
    picker->ColorBoxWidth = 24;
    picker->ColorBoxHeight = 10;
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    TCustomItemSelector* panel = picker->itemSelector()->panel();
    const QImage img = panel->grab().toImage();
    save(img, "colorpicker-layout-" + c.name);
    const QRect item = panel->GetItemRect(0);
    // The box is framed in black: its colour fills all but the frame.
    const QRect swatch = boxOf(img, Qt::red, item);
    ASSERT_FALSE(swatch.isEmpty());
    EXPECT_EQ(swatch.size(), QSize(22, 8));
    const QRect caption = darkBox(img, item, swatch.adjusted(-1, -1, 1, 1));
    ASSERT_FALSE(caption.isEmpty());
    const auto side = [](int lo, int hi, int otherLo, int otherHi) {
        if (otherHi < lo)
            return -1;
        if (otherLo > hi)
            return 1;
        return 0;
    };
    EXPECT_EQ(side(swatch.left() - 1, swatch.right() + 1, caption.left(), caption.right()), c.dx);
    EXPECT_EQ(side(swatch.top() - 1, swatch.bottom() + 1, caption.top(), caption.bottom()), c.dy);
    picker->HideDropDown(true);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ColorPickerLayout, ::testing::ValuesIn(kLayouts),
                         test::CaseName{});

TEST_F(ColorPickerLook, EditSwatchTakesTheBoxSizeNotTheEditHeight)
{
    picker->AddDefaultColors();
    picker->SetSelectedColor(clRed);
    picker->ColorBoxWidth = 30;
    picker->ColorBoxHeight = 8;
    const QImage img = picker->grab().toImage();
    save(img, "colorpicker-edit-swatch");
    const QRect swatch = boxOf(img, Qt::red, img.rect());
    EXPECT_EQ(swatch.size(), QSize(28, 6));
    // Vertically centred in the edit.
    EXPECT_LE(qAbs(swatch.center().y() - picker->height() / 2), 1);
    // The name follows the swatch.
    EXPECT_GT(darkBox(img, img.rect().adjusted(0, 3, -picker->DropDownButtonWidth() - 3, -3),
                      swatch.adjusted(-1, -1, 1, 1))
                  .left(),
              swatch.right());
}

// Switching the name off repaints the edit by itself (it used to show the name until something
// else repainted it); writing the same value again schedules nothing.
TEST_F(ColorPickerLook, ShowTextRepaintsTheEditWithoutTheName)
{
    struct PaintCount : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    picker->AddDefaultColors();
    picker->SetSelectedColor(clRed);
    QCoreApplication::processEvents();
    picker->installEventFilter(&paints);
    picker->SetShowText(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.n, 1);
    EXPECT_FALSE(picker->ShowText());
    const QImage img = picker->grab().toImage();
    const QRect swatch = boxOf(img, Qt::red, img.rect());
    ASSERT_FALSE(swatch.isEmpty());
    EXPECT_TRUE(darkBox(img, img.rect().adjusted(3, 3, -picker->DropDownButtonWidth() - 3, -3),
                        swatch.adjusted(-1, -1, 1, 1))
                    .isEmpty());
    paints.n = 0;
    picker->SetShowText(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.n, 0);
}

TEST_F(ColorPickerLook, OwnerDrawnEditAreaAndItemsReplaceThePicture)
{
    picker->AddDefaultColors();
    picker->SetSelectedColor(clRed);
    QRect given;
    picker->OnDrawSelectedColor = [&](QPainter& p, const QRect& r) {
        given = r;
        p.fillRect(r, Qt::green);
    };
    const QImage edit = picker->grab().toImage();
    EXPECT_EQ(given, QRect(QPoint(1, 1), QPoint(picker->width() - picker->DropDownButtonWidth() - 3,
                                                picker->height() - 3)));
    EXPECT_TRUE(boxOf(edit, Qt::red, edit.rect()).isEmpty());
    EXPECT_EQ(edit.pixelColor(given.center()), QColor(Qt::green));

    std::vector<int> drawn;
    picker->OnDrawColor = [&](QPainter& p, const QRect& r, int index) {
        drawn.push_back(index);
        p.fillRect(r.adjusted(2, 2, -2, -2), index == 9 ? Qt::magenta : Qt::cyan);
    };
    picker->ShowDropDown();
    TCustomItemSelector* panel = picker->itemSelector()->panel();
    const QImage list = panel->grab().toImage();
    save(list, "colorpicker-owner-drawn");
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(list.pixelColor(panel->GetItemRect(9).center()), QColor(Qt::magenta));
    EXPECT_EQ(list.pixelColor(panel->GetItemRect(3).center()), QColor(Qt::cyan));
    // No item draws its own swatch: red shows only where the handler put it.
    EXPECT_TRUE(boxOf(list, Qt::red, list.rect()).isEmpty());
    picker->HideDropDown(true);
}

// The selected item's face in each component style, in the colour picker's list and in the
// image picker's: the frame in the style's border colour, and the face's first row in the
// style's selected colour.
struct StyleCase {
    std::string name;
    TVKTStyle style;
    TColor border;
    TColor selected;
    bool imagePicker = false;
};

const StyleCase kStyles[] = {
    {"Office2003Blue", tsOffice2003Blue, 0x42AEFE, 0xAAD9FF},
    {"Office2003Classic", tsOffice2003Classic, 0x808080, 0xB59285},
    {"Office2010Blue", tsOffice2010Blue, 0x308AC2, 0x7BEEFF},
    {"Terminal", tsTerminal, 0x808080, clHighlight},
    {"ImageOffice2003Blue", tsOffice2003Blue, 0x42AEFE, 0xAAD9FF, true},
    {"ImageOffice2010Blue", tsOffice2010Blue, 0x308AC2, 0x7BEEFF, true},
    {"ImageTerminal", tsTerminal, 0x808080, clHighlight, true},
};

class ColorPickerItemStyle : public ColorPickerLook,
                             public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ColorPickerItemStyle, SelectedItemTakesTheStylesColours)
{
    const StyleCase& c = GetParam();
    TExtCustomDropDown* dd = picker;
    TExtCustomItemSelector* selector = nullptr;
    if (c.imagePicker) {
        auto* images = new TExtImagePickerDropDown(&host, &clip, &clock);
        images->setGeometry(10, 40, 160, 24);
        images->show();
        for (int i = 0; i < 16; ++i)
            images->Items().append(TImageItem{QStringLiteral("Item %1").arg(i), -1, {}, {}, true});
        images->SetComponentStyle(c.style);
        images->SetItemIndex(2);
        images->ShowDropDown();
        selector = images->itemSelector();
        dd = images;
    } else {
        picker->AddDefaultColors();
        picker->SetComponentStyle(c.style);
        picker->SetItemIndex(2);
        picker->ShowDropDown();
        selector = picker->itemSelector();
    }
    ASSERT_NE(selector, nullptr);
    TCustomItemSelector* panel = selector->panel();
    const QImage img = panel->grab().toImage();
    save(img, "colorpicker-style-" + c.name);
    const QRect r = panel->GetItemRect(2);
    EXPECT_EQ(img.pixelColor(r.left(), r.center().y()), toQColor(c.border, panel->palette()));
    const QColor top = img.pixelColor(r.center().x() + r.width() / 3, r.top() + 1);
    const QColor want = toQColor(c.selected, panel->palette());
    EXPECT_LE(qAbs(top.red() - want.red()) + qAbs(top.green() - want.green())
                  + qAbs(top.blue() - want.blue()),
              12)
        << top.name().toStdString() << " want " << want.name().toStdString();
    // An item that is neither hot nor selected keeps the panel's colour.
    const QRect other = panel->GetItemRect(6);
    EXPECT_EQ(img.pixelColor(other.right() - 2, other.top() + 1),
              toQColor(dd->DropDownColor, panel->palette()));
    dd->HideDropDown(true);
}

INSTANTIATE_TEST_SUITE_P(Styles, ColorPickerItemStyle, ::testing::ValuesIn(kStyles),
                         test::CaseName{});

}  // namespace
}  // namespace zfw
