#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDropDownForm.h"

#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class ColorPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(300, 300);
        picker = new TExtColorPickerDropDown(&host, &clip, &clock);
        picker->setGeometry(10, 10, 150, 22);
        picker->AddDefaultColors();
        host.show();
    }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    TExtColorPickerDropDown* picker = nullptr;
};

// The flat look's frames are outlines: the swatch's fill must not flood the edit, hiding the
// colour's name.
TEST_F(ColorPicker, FlatLookKeepsTheSwatchAndTheNameApart)
{
    picker->Flat = true;
    picker->SetSelectedColor(clRed);
    const QImage img = picker->grab().toImage();
    const int mid = img.height() / 2;
    EXPECT_EQ(img.pixelColor(8, mid), QColor(Qt::red));
    // Past the swatch and the name, before the button: the edit's own background.
    EXPECT_NE(img.pixelColor(img.width() - picker->DropDownButtonWidth() - 6, mid),
              QColor(Qt::red));
}

TEST_F(ColorPicker, DefaultColoursAndSelection)
{
    ASSERT_EQ(picker->Colors().size(), 16);
    EXPECT_EQ(picker->Colors()[9].Caption, QStringLiteral("Red"));
    int selects = 0;
    picker->OnSelect = [&] { ++selects; };
    picker->SetSelectedColor(clRed);
    EXPECT_EQ(picker->ItemIndex(), 9);
    EXPECT_EQ(picker->SelectedColorText(), QStringLiteral("Red"));
    EXPECT_EQ(selects, 1);
    // A colour of no item keeps the index; the text formats then apply outside the list.
    picker->SetSelectedColor(0x123456);
    EXPECT_EQ(picker->ItemIndex(), 9);
    picker->SetColorSelectionStyle(csColorCube);
    picker->ColorValueText = cvtHTML;
    picker->SetSelectedColor(clNone);
    EXPECT_EQ(picker->SelectedColorText(), QString());
    picker->SetSelectedColor(clWindow);  // a system colour resolves to its RGB value
    EXPECT_TRUE(picker->SelectedColorText().startsWith(u'#'));
}

TEST_F(ColorPicker, TypeAheadWithinAndAfterHalfASecond)
{
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_R);
    EXPECT_EQ(picker->ItemIndex(), 9);  // Red
    clock.ms += 300;
    QTest::keyClick(picker, Qt::Key_E);  // "RE": still Red
    EXPECT_EQ(picker->ItemIndex(), 9);
    clock.ms += 300;  // 600 ms after the first key: a new search
    QTest::keyClick(picker, Qt::Key_G);
    EXPECT_EQ(picker->ItemIndex(), 2);  // Green
    clock.ms += 100;
    QTest::keyClick(picker, Qt::Key_R);
    QTest::keyClick(picker, Qt::Key_A);
    EXPECT_EQ(picker->ItemIndex(), 7);  // "GRA": Gray
    clock.ms += 1000;
    QTest::keyClick(picker, Qt::Key_E);  // nothing starts with E
    EXPECT_EQ(picker->ItemIndex(), 7);
}

TEST_F(ColorPicker, EscRestoresTheIndexAtOpening)
{
    picker->SetItemIndex(3);
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(picker->ItemIndex(), 5);
    EXPECT_TRUE(picker->dropDownForm()->isVisible());
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_FALSE(picker->dropDownForm()->isVisible());
    EXPECT_EQ(picker->ItemIndex(), 3);
    EXPECT_EQ(picker->SelectedColor(), clOlive);
}

TEST_F(ColorPicker, ClickInEachStylePicksAndCloses)
{
    picker->ShowDropDown();
    TCustomItemSelector* panel = picker->itemSelector()->panel();
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->GetItemRect(12).center());
    EXPECT_EQ(picker->SelectedColor(), clBlue);
    EXPECT_FALSE(picker->dropDownForm()->isVisible());

    picker->SetColorSelectionStyle(csDiscrete);
    picker->ShowDropDown();
    TCustomColorSelector* boxes = picker->colorSelector();
    ASSERT_TRUE(boxes->isVisible());
    QTest::mouseClick(boxes, Qt::LeftButton, {}, boxes->GetItemRect(11).center());
    EXPECT_EQ(picker->SelectedColor(), TColor(0x7F7F7F));
    EXPECT_EQ(picker->ItemIndex(), -1);
    EXPECT_FALSE(picker->dropDownForm()->isVisible());

    picker->SetColorSelectionStyle(csColorCube);
    picker->ShowDropDown();
    QTest::mouseClick(picker->cubePanel(), Qt::LeftButton, {}, CubeCellCentre(64));
    EXPECT_EQ(picker->SelectedColor(), clWhite);
    EXPECT_FALSE(picker->dropDownForm()->isVisible());

    const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
    if (!dir.isEmpty()) {
        picker->SetColorSelectionStyle(csList);
        picker->SetItemIndex(9);
        picker->ShowDropDown();
        picker->dropDownForm()->grab().save(QDir(dir).filePath(QStringLiteral("colorlist.png")));
        picker->HideDropDown(true);
        picker->grab().save(QDir(dir).filePath(QStringLiteral("colorpicker.png")));
    }
}

}  // namespace
}  // namespace zfw
