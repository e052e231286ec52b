#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDropDownForm.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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
    EXPECT_TRUE(picker->DropDownEnabled);
    EXPECT_EQ(picker->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(picker->DropDownHeight(), 200);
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

// The colour list is a collection: typed items added at the end or inserted at a place held
// to the list, with the defaults of a new item; assigning a list copies its items.
TEST_F(ColorPicker, ColoursAddAndInsertItemsWithTheirDefaults)
{
    TColorItem& added = picker->Colors().Add();
    EXPECT_EQ(added.Color, clNone);
    EXPECT_TRUE(added.Caption.isEmpty());
    EXPECT_TRUE(added.Enabled);
    added.Caption = QStringLiteral("Mine");
    picker->Colors().Insert(-3).Caption = QStringLiteral("First");
    picker->Colors().Insert(99).Caption = QStringLiteral("Last");
    ASSERT_EQ(picker->Colors().size(), 19);
    EXPECT_EQ(picker->Colors()[0].Caption, QStringLiteral("First"));
    EXPECT_EQ(picker->Colors()[17].Caption, QStringLiteral("Mine"));
    EXPECT_EQ(picker->Colors()[18].Caption, QStringLiteral("Last"));

    TColorItems other;
    other.Add() = TColorItem{QStringLiteral("Only"), clRed, QStringLiteral("hint"), false};
    picker->Colors() = other;
    other[0].Caption = QStringLiteral("Changed");
    ASSERT_EQ(picker->Colors().size(), 1);
    EXPECT_EQ(picker->Colors()[0].Caption, QStringLiteral("Only"));
    EXPECT_FALSE(picker->Colors()[0].Enabled);
    picker->SetSelectedColor(clRed);
    EXPECT_EQ(picker->ItemIndex(), 0);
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

// Every arrow move in the open popup reports its colour by OnSelect; Esc must report the
// colour it restores, or a handler following OnSelect keeps the last arrowed one.
struct EscCase {
    std::string name;
    TColorSelectionStyle style;
    Qt::Key arrow;
};

const EscCase kEscCases[] = {
    {"List", csList, Qt::Key_Down},
    {"Discrete", csDiscrete, Qt::Key_Right},
};

class ColorPickerEsc : public ColorPicker, public ::testing::WithParamInterface<EscCase> {};

TEST_P(ColorPickerEsc, EscAfterArrowsReportsTheRestoredColour)
{
    picker->SetColorSelectionStyle(GetParam().style);
    picker->SetSelectedColor(clOlive);
    std::vector<TColor> reported;
    picker->OnSelect = [&] { reported.push_back(picker->SelectedColor()); };
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    QTest::keyClick(picker, GetParam().arrow);
    QTest::keyClick(picker, GetParam().arrow);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NE(reported.back(), clOlive);
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_FALSE(picker->dropDownForm()->isVisible());
    EXPECT_EQ(picker->SelectedColor(), clOlive);
    EXPECT_EQ(picker->ItemIndex(), 3);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported.back(), clOlive);
}

// Cancelling the closed edit has no popup to cancel: it used to put back the choice kept at the
// last opening, or none at all (-1, clNone) before the first one.
TEST_P(ColorPickerEsc, CancelOnTheClosedEditKeepsTheChoice)
{
    picker->SetColorSelectionStyle(GetParam().style);
    picker->SetSelectedColor(clOlive);
    int selects = 0;
    picker->OnSelect = [&] { ++selects; };
    picker->HideDropDown(true);
    EXPECT_EQ(picker->ItemIndex(), 3);
    EXPECT_EQ(picker->SelectedColor(), clOlive);
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    picker->HideDropDown(false);
    picker->SetSelectedColor(clRed);
    selects = 0;
    QTest::keyClick(picker, Qt::Key_Escape);
    picker->HideDropDown(true);
    EXPECT_EQ(picker->ItemIndex(), 9);
    EXPECT_EQ(picker->SelectedColor(), clRed);
    EXPECT_EQ(selects, 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, ColorPickerEsc, ::testing::ValuesIn(kEscCases), test::CaseName{});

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

// Switching the content while the popup is open starts a new choice: Esc goes back to the
// colour the new content started from, not to the one at opening.
TEST_F(ColorPicker, EscAfterAStyleChangeKeepsTheColourTheNewContentStartedFrom)
{
    picker->SetItemIndex(2);
    picker->ShowDropDown();
    QTest::keyClick(picker, Qt::Key_Right);
    ASSERT_EQ(picker->ItemIndex(), 3);
    picker->SetColorSelectionStyle(csDiscrete);
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_FALSE(picker->dropDownForm()->isVisible());
    EXPECT_EQ(picker->SelectedColor(), picker->Colors()[3].Color);

    picker->SetColorSelectionStyle(csList);
    picker->SetItemIndex(2);
    picker->ShowDropDown();
    QTest::keyClick(picker, Qt::Key_Right);
    picker->SetColorSelectionStyle(csColorCube);
    picker->SetColorSelectionStyle(csList);
    QTest::keyClick(picker, Qt::Key_Right);
    ASSERT_EQ(picker->ItemIndex(), 4);
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_EQ(picker->ItemIndex(), 3);
}

// A pick in the cube or the spectrum closes the popup at once; a click beside the cells or
// beside the picture picks nothing and leaves the popup open (its release closed it).
struct PanelClickCase {
    std::string name;
    TColorSelectionStyle style;
    QPoint off;
    QPoint pick;
    TColor picked;
};

void PrintTo(const PanelClickCase& c, std::ostream* os) { *os << c.name; }

const PanelClickCase kPanelClicks[] = {
    {"Cube", csColorCube, QPoint(2, 2), CubeCellCentre(13), 0xFF0000},
    {"CubeBetweenCells", csColorCube, QPoint(60, 24), CubeCellCentre(64), clWhite},
    {"Spectrum", csSpectrum, QPoint(2, 2), QPoint(11, 10), clWhite},
};

class ColorPickerPanelClick : public ColorPicker,
                              public ::testing::WithParamInterface<PanelClickCase> {};

TEST_P(ColorPickerPanelClick, OnlyAPickClosesThePopup)
{
    const PanelClickCase& c = GetParam();
    int selects = 0;
    picker->OnSelect = [&] { ++selects; };
    picker->SetColorSelectionStyle(c.style);
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    QWidget* panel = picker->Control();
    QTest::mouseClick(panel, Qt::LeftButton, {}, c.off);
    EXPECT_TRUE(picker->dropDownForm()->isVisible());
    EXPECT_EQ(selects, 0);

    QTest::mouseMove(panel, c.pick);
    QTest::mousePress(panel, Qt::LeftButton, {}, c.pick);
    EXPECT_FALSE(picker->dropDownForm()->isVisible());
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(picker->SelectedColor(), c.picked);
    EXPECT_EQ(picker->ItemIndex(), -1);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, c.pick);
}

INSTANTIATE_TEST_SUITE_P(Styles, ColorPickerPanelClick, ::testing::ValuesIn(kPanelClicks),
                         test::CaseName{});

// The list's keys

struct ListKeyCase {
    std::string name;
    bool open;
    int columns;
    int start;  // -1: nothing chosen
    Qt::Key key;
    int expected;
};

class ColorPickerListKeys : public ColorPicker,
                            public ::testing::WithParamInterface<ListKeyCase> {};

TEST_P(ColorPickerListKeys, MoveTheChoice)
{
    const ListKeyCase& c = GetParam();
    picker->Columns = c.columns;
    picker->SetItemIndex(c.start);
    if (c.open) {
        picker->ShowDropDown();
        ASSERT_TRUE(picker->DroppedDown());
    }
    QTest::keyClick(picker, c.key);
    EXPECT_EQ(picker->ItemIndex(), c.expected);
    // Keys move inside the open list without closing it, and never open a closed one.
    EXPECT_EQ(picker->dropDownForm()->isVisible(), c.open);
}

const ListKeyCase kListKeys[] = {
    {"ClosedDownStepsToTheNext", false, 1, 9, Qt::Key_Down, 10},
    {"ClosedUpStepsToThePrevious", false, 1, 9, Qt::Key_Up, 8},
    {"ClosedUpAtTheFirstStays", false, 1, 0, Qt::Key_Up, 0},
    {"ClosedDownAtTheLastStays", false, 1, 15, Qt::Key_Down, 15},
    {"ClosedDownWithNoneChosenIsTheFirst", false, 1, -1, Qt::Key_Down, 0},
    {"ClosedUpWithNoneChosenIsTheFirst", false, 1, -1, Qt::Key_Up, 0},
    {"ClosedDownFromAStoredNegativeIsTheFirst", false, 1, -5, Qt::Key_Down, 0},
    {"ClosedHomeIsTheFirst", false, 1, 9, Qt::Key_Home, 0},
    {"ClosedEndIsTheLast", false, 1, 9, Qt::Key_End, 15},
    {"ClosedLeftMovesNothing", false, 1, 9, Qt::Key_Left, 9},
    {"ClosedRightMovesNothing", false, 1, 9, Qt::Key_Right, 9},
    {"OpenLeftIsThePrevious", true, 1, 9, Qt::Key_Left, 8},
    {"OpenRightIsTheNext", true, 1, 9, Qt::Key_Right, 10},
    {"OpenDownWithNoneChosenIsTheFirst", true, 1, -1, Qt::Key_Down, 0},
    {"OpenUpWithNoneChosenIsTheFirst", true, 1, -1, Qt::Key_Up, 0},
    {"OpenUpAtTheFirstStays", true, 1, 0, Qt::Key_Up, 0},
    {"OpenDownMovesAWholeRow", true, 4, 1, Qt::Key_Down, 5},
    {"OpenUpMovesAWholeRow", true, 4, 9, Qt::Key_Up, 5},
    {"OpenDownBelowTheLastRowStays", true, 4, 13, Qt::Key_Down, 13},
    {"OpenHomeIsTheFirst", true, 1, 9, Qt::Key_Home, 0},
    {"OpenEndIsTheLast", true, 1, 9, Qt::Key_End, 15},
};

INSTANTIATE_TEST_SUITE_P(Keys, ColorPickerListKeys, ::testing::ValuesIn(kListKeys),
                         test::CaseName{});

TEST_F(ColorPicker, PageKeysMoveByTheRowsTheOpenListShows)
{
    picker->SetItemIndex(15);
    picker->ShowDropDown();
    const int n = picker->itemSelector()->GetVisibleItemCount();
    ASSERT_GT(n, 0);
    QTest::keyClick(picker, Qt::Key_PageUp);
    EXPECT_EQ(picker->ItemIndex(), qMax(0, 15 - n));
    QTest::keyClick(picker, Qt::Key_PageUp);
    QTest::keyClick(picker, Qt::Key_PageUp);
    EXPECT_EQ(picker->ItemIndex(), qMax(0, 15 - 3 * n));
    picker->SetItemIndex(0);
    QTest::keyClick(picker, Qt::Key_PageDown);
    EXPECT_EQ(picker->ItemIndex(), qMin(15, n));
    EXPECT_TRUE(picker->dropDownForm()->isVisible());
}

TEST_F(ColorPicker, WheelMovesTheHotMarkInTheOpenListAndTheChoiceInTheClosedOne)
{
    picker->SetItemIndex(3);
    picker->ShowDropDown();
    picker->HideDropDown(false);
    const auto wheel = [this](int dy) {
        QWheelEvent w(QPointF(5, 5), picker->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, dy),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picker, &w);
    };
    wheel(-120);
    EXPECT_EQ(picker->ItemIndex(), 4);
    wheel(120);
    wheel(120);
    EXPECT_EQ(picker->ItemIndex(), 2);
    picker->ShowDropDown();
    const int hot = picker->itemSelector()->panel()->ItemHot();
    wheel(-120);
    EXPECT_EQ(picker->ItemIndex(), 2);
    EXPECT_NE(picker->itemSelector()->panel()->ItemHot(), hot);
    picker->HideDropDown(false);

    // The palette likewise: the next box while closed (reported, no item), the hot mark open.
    picker->SetColorSelectionStyle(csDiscrete);
    picker->ShowDropDown();
    picker->HideDropDown(false);
    TCustomColorSelector* boxes = picker->colorSelector();
    ASSERT_NE(boxes, nullptr);
    boxes->SetItemIndex(3);
    int selects = 0;
    picker->OnSelect = [&] { ++selects; };
    wheel(-120);
    EXPECT_EQ(boxes->ItemIndex(), 4);
    EXPECT_EQ(picker->SelectedColor(), boxes->Items()[4].Color());
    EXPECT_EQ(picker->ItemIndex(), -1);
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(picker->dropDownForm()->isVisible());
    picker->ShowDropDown();
    boxes->SetItemHot(-1);
    wheel(-120);
    EXPECT_GE(boxes->itemHot(), 0);
    EXPECT_EQ(boxes->ItemIndex(), 4);
    EXPECT_TRUE(picker->dropDownForm()->isVisible());
}

// The closed edit's wheel steps the choice before any opening: in the list, and in the palette
// chosen while the popup was closed; never on a read-only edit.
TEST_F(ColorPicker, WheelStepsTheChoiceBeforeTheFirstOpening)
{
    const auto wheel = [this](int dy) {
        QWheelEvent w(QPointF(5, 5), picker->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, dy),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picker, &w);
    };
    picker->setReadOnly(true);
    wheel(-120);
    EXPECT_EQ(picker->ItemIndex(), -1);
    picker->setReadOnly(false);
    wheel(-120);
    EXPECT_EQ(picker->ItemIndex(), 0);
    wheel(-120);
    EXPECT_EQ(picker->ItemIndex(), 1);
    EXPECT_EQ(picker->SelectedColor(), clMaroon);

    TExtColorPickerDropDown palette(&host, &clip, &clock);
    palette.SetColorSelectionStyle(csDiscrete);
    int selects = 0;
    palette.OnSelect = [&] { ++selects; };
    ASSERT_NE(palette.colorSelector(), nullptr);
    QWheelEvent w(QPointF(5, 5), palette.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&palette, &w);
    EXPECT_NE(palette.SelectedColor(), clNone);
    EXPECT_EQ(palette.SelectedColor(), palette.colorSelector()->SelectedColor());
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(palette.dropDownForm()->isVisible());
}

// The popup's size

// A width or height the program set is kept by every opening: the list takes its own size only
// where a setting is below 1, and the height starts at 200.
TEST_F(ColorPicker, OpeningKeepsTheSetPopupSize)
{
    EXPECT_EQ(picker->DropDownHeight(), 200);
    picker->Colors().resize(3);
    picker->SetDropDownWidth(260);
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    EXPECT_EQ(picker->dropDownForm()->popupRect().size(), QSize(260, 200));
    picker->HideDropDown(false);
    EXPECT_EQ(picker->DropDownWidth(), 260);
    EXPECT_EQ(picker->DropDownHeight(), 200);

    // Left to the list, the width follows its items; the setting stays 0.
    picker->SetDropDownWidth(0);
    picker->ShowDropDown();
    const int listWidth = picker->dropDownForm()->popupRect().width();
    EXPECT_LT(listWidth, 260);
    EXPECT_GE(listWidth, picker->itemSelector()->GetSelectorPanelSize().width());
    picker->HideDropDown(false);
    EXPECT_EQ(picker->DropDownWidth(), 0);
}

// Left to the list, the height shows every colour without a scroll bar (it was held to 300
// pixels, cutting the 16 default colours); a list taller than the screen is held to it and
// the popup widens by the scroll bar.
TEST_F(ColorPicker, ListOfItsOwnHeightShowsEveryColour)
{
    picker->SetDropDownHeight(0);
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    TExtCustomItemSelector* list = picker->itemSelector();
    const int around = 2 * list->frameWidth() + 2 * picker->DropDownBorderWidth;
    const QSize panel = list->GetSelectorPanelSize();
    EXPECT_EQ(picker->dropDownForm()->popupRect().size(), panel + QSize(around, around));
    picker->HideDropDown(false);

    // A new picker: the first one keeps the size its popup had at closing.
    TExtColorPickerDropDown tall(&host, &clip, &clock);
    tall.AddDefaultColors();
    for (int i = 0; i < 40; ++i)
        tall.Colors().append(TColorItem{QStringLiteral("More %1").arg(i), TColor(i), {}});
    tall.SetDropDownHeight(0);
    tall.ShowDropDown();
    ASSERT_TRUE(tall.dropDownForm()->isVisible());
    const int screen = tall.screen()->availableGeometry().height();
    const QSize tallPanel = tall.itemSelector()->GetSelectorPanelSize();
    ASSERT_GT(tallPanel.height(), screen);
    EXPECT_LE(tall.dropDownForm()->popupRect().height(), screen);
    EXPECT_EQ(tall.dropDownForm()->popupRect().width(),
              tallPanel.width() + around + tall.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    tall.HideDropDown(false);
}

TEST_F(ColorPicker, PaletteSizesThePopupToItselfAndKeepsTheSettings)
{
    picker->SetColorSelectionStyle(csDiscrete);
    picker->SetDropDownWidth(260);
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    const int bw = 2 * picker->DropDownBorderWidth;
    EXPECT_EQ(picker->dropDownForm()->popupRect().size(),
              picker->colorSelector()->size() + QSize(bw, bw));
    picker->HideDropDown(false);
    EXPECT_EQ(picker->DropDownWidth(), 260);
    EXPECT_EQ(picker->DropDownHeight(), 200);
}

// A panel sizes the popup to itself also after the list has been open: the list's last size
// (97 x 200 here) is the list's to keep, and the palette showed 6 of its 10 columns in it.
struct PanelAfterListCase {
    const char* name;
    TColorSelectionStyle style;
};

void PrintTo(const PanelAfterListCase& c, std::ostream* os) { *os << c.name; }

const PanelAfterListCase kPanelAfterList[] = {
    {"Palette", csDiscrete},
    {"Cube", csColorCube},
    {"Spectrum", csSpectrum},
};

class ColorPickerPanelAfterList : public ColorPicker,
                                  public ::testing::WithParamInterface<PanelAfterListCase> {};

TEST_P(ColorPickerPanelAfterList, SizesThePopupToItselfAndTheListKeepsItsSize)
{
    const PanelAfterListCase& c = GetParam();
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    const QSize list = picker->dropDownForm()->popupRect().size();
    EXPECT_EQ(list.height(), 200);
    picker->HideDropDown(false);

    picker->SetColorSelectionStyle(c.style);
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    QWidget* content = picker->Control();
    ASSERT_NE(content, nullptr);
    const int bw = 2 * picker->DropDownBorderWidth;
    const QSize popup = picker->dropDownForm()->popupRect().size();
    EXPECT_EQ(popup, content->size() + QSize(bw, bw));
    if (c.style == csDiscrete) {
        EXPECT_EQ(popup, QSize(167, 86));
    }
    // The whole content shows: nothing of it lies outside the popup.
    EXPECT_TRUE(picker->dropDownForm()->contentRect().contains(content->geometry()));
    picker->HideDropDown(false);

    picker->SetColorSelectionStyle(csList);
    picker->ShowDropDown();
    EXPECT_EQ(picker->dropDownForm()->popupRect().size(), list);

    // Switched while the list is open, the popup takes the panel's size at once.
    picker->SetColorSelectionStyle(c.style);
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    EXPECT_EQ(picker->dropDownForm()->popupRect().size(), popup);
    EXPECT_TRUE(picker->dropDownForm()->contentRect().contains(picker->Control()->geometry()));
    picker->HideDropDown(false);
}

// The panels keep their one size: a visible footer shows no grip for them, even with
// DropDownSizeable on, while the list's footer does.
TEST_P(ColorPickerPanelAfterList, PanelPopupCannotBeResized)
{
    picker->DropDownFooter().SetVisible(true);
    picker->DropDownFooter().SizeGrip = true;
    ASSERT_TRUE(picker->DropDownSizeable);
    picker->ShowDropDown();
    ASSERT_NE(picker->dropDownForm()->Footer(), nullptr);
    EXPECT_TRUE(picker->dropDownForm()->Footer()->HasSizeGrip());
    picker->HideDropDown(false);
    picker->SetColorSelectionStyle(GetParam().style);
    picker->ShowDropDown();
    EXPECT_FALSE(picker->dropDownForm()->Footer()->HasSizeGrip());
    picker->HideDropDown(false);
}

// A panel's background is the popup's colour, as the list's is (it showed the window colour).
TEST_P(ColorPickerPanelAfterList, PanelTakesThePopupColour)
{
    picker->DropDownColor = 0x80FF00;
    picker->SetColorSelectionStyle(GetParam().style);
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    QWidget* content = picker->Control();
    const QImage img = picker->dropDownForm()->grab().toImage();
    const QPoint corner = content->mapTo(picker->dropDownForm(), QPoint(1, 1));
    EXPECT_EQ(img.pixelColor(corner), QColor(0x00, 0xFF, 0x80));
    picker->HideDropDown(false);
}

INSTANTIATE_TEST_SUITE_P(Styles, ColorPickerPanelAfterList, ::testing::ValuesIn(kPanelAfterList),
                         test::CaseName{});

// Enter in the closed list reports the choice, also with no colours; Enter on the hot item of
// the open list chooses it, closes the popup and reports once.
TEST_F(ColorPicker, EnterReportsTheChoiceOnceOpenOrClosed)
{
    int selects = 0;
    picker->OnSelect = [&] { ++selects; };
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(selects, 1);
    picker->ShowDropDown();
    ASSERT_TRUE(picker->dropDownForm()->isVisible());
    selects = 0;
    picker->itemSelector()->HotNext();
    picker->itemSelector()->HotNext();
    ASSERT_EQ(picker->itemSelector()->panel()->ItemHot(), 1);
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_FALSE(picker->dropDownForm()->isVisible());
    EXPECT_EQ(picker->ItemIndex(), 1);
    EXPECT_EQ(selects, 1);

    TExtColorPickerDropDown empty(&host, &clip, &clock);
    empty.OnSelect = [&] { ++selects; };
    ASSERT_TRUE(empty.Colors().isEmpty());
    QTest::keyClick(&empty, Qt::Key_Return);
    EXPECT_EQ(selects, 2);
}

// The cube and the spectrum report only a click in them: Enter, open or closed, reports nothing.
TEST_F(ColorPicker, EnterInTheCubeAndTheSpectrumReportsNothing)
{
    int selects = 0;
    picker->OnSelect = [&] { ++selects; };
    picker->setFocus();
    for (TColorSelectionStyle style : {csColorCube, csSpectrum}) {
        picker->SetColorSelectionStyle(style);
        QTest::keyClick(picker, Qt::Key_Return);
        picker->ShowDropDown();
        ASSERT_TRUE(picker->dropDownForm()->isVisible());
        QTest::keyClick(picker, Qt::Key_Return);
        EXPECT_FALSE(picker->dropDownForm()->isVisible());
    }
    EXPECT_EQ(selects, 0);
}

// The palette takes the selection preset at each opening: a preset puts the box colours back
// to their first values, scCustom keeps what the program set.
TEST_F(ColorPicker, PaletteTakesTheSelectionPresetAtEachOpening)
{
    picker->SetColorSelectionStyle(csDiscrete);
    picker->ShowDropDown();
    TCustomColorSelector* boxes = picker->colorSelector();
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->ItemColorStyle(), scOffice2007);
    picker->HideDropDown(false);
    boxes->ColorBoxAppearance().BorderColor = clRed;

    picker->SetSelectionColorStyle(scCustom);
    picker->ShowDropDown();
    EXPECT_EQ(boxes->ItemColorStyle(), scCustom);
    EXPECT_EQ(boxes->ColorBoxAppearance().BorderColor, clRed);
    picker->HideDropDown(false);

    picker->SetSelectionColorStyle(scWindows7);
    picker->ShowDropDown();
    EXPECT_EQ(boxes->ItemColorStyle(), scWindows7);
    EXPECT_EQ(boxes->ColorBoxAppearance().BorderColor, TColor(0xC5C5C5));
    picker->HideDropDown(false);
}

}  // namespace
}  // namespace zfw
