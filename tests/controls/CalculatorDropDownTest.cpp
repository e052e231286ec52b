#include "controls/ButtonPanel.h"
#include "controls/ExtCalculatorDropDown.h"
#include "controls/ExtDropDownForm.h"
#include "controls/core/ButtonPanelLayout.h"

#include "support/FakeClipboard.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace zfw {
namespace {

int keyIndex(const TCustomButtonPanel& panel, const QString& caption)
{
    auto& buttons = const_cast<TCustomButtonPanel&>(panel).Buttons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i].Caption == caption)
            return i;
    return -1;
}

void clickKey(TCustomButtonPanel* panel, const QString& caption)
{
    const int i = keyIndex(*panel, caption);
    ASSERT_GE(i, 0) << caption.toStdString();
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->GetButtonRect(i).center());
}

TEST(ButtonPanel, ClickReportsTheButtonUnderPressAndRelease)
{
    TCustomButtonPanel panel;
    panel.resize(230, 150);
    panel.CreateButtons();
    ASSERT_EQ(panel.Buttons().size(), 28);
    EXPECT_EQ(panel.GetButtonRect(keyIndex(panel, "7")), QRect(46, 38, 34, 26));
    QVector<int> clicks;
    panel.OnButtonClick = [&](QObject* sender, int i) {
        EXPECT_EQ(sender, &panel);
        clicks.append(i);
    };
    clickKey(&panel, "7");
    EXPECT_EQ(clicks, QVector<int>{11});
    // A press dragged onto another button clicks nothing.
    QTest::mousePress(&panel, Qt::LeftButton, {}, panel.GetButtonRect(11).center());
    EXPECT_EQ(panel.buttonDown(), 11);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, panel.GetButtonRect(12).center());
    EXPECT_EQ(panel.buttonDown(), -1);
    EXPECT_EQ(clicks.size(), 1);
    // A disabled button takes no press.
    panel.Buttons()[12].Enabled = false;
    clickKey(&panel, "8");
    EXPECT_EQ(clicks.size(), 1);
    // Out-of-range rectangles.
    EXPECT_EQ(panel.GetButtonRect(28).left(), -1);
    EXPECT_EQ(panel.ButtonAtPos(QPoint(2, 2)), -1);
}

TEST(CalculatorDropDownNew, TakesItsOwnDefaultsOverTheStyle)
{
    test::FakeClipboard clip;
    TExtCalculatorDropdown calc(nullptr, &clip);
    // The base's style gave the popup its colour first; the calculator's is white.
    EXPECT_EQ(calc.DropDownColor, clWhite);
    EXPECT_EQ(calc.DropDownWidth(), 230);
    EXPECT_FALSE(calc.DropDownHeader().Visible());
    EXPECT_FALSE(calc.DropDownFooter().Visible());
    EXPECT_EQ(calc.EditType(), etFloat);
    EXPECT_EQ(calc.Precision(), 2);
    EXPECT_FALSE(calc.ShowThousandSeparator());
    TCustomButtonPanel* pad = calc.keypad();
    EXPECT_EQ(pad->ExtDropDown(), &calc);
    EXPECT_EQ(pad->height(), 150);
    EXPECT_EQ(pad->Buttons().size(), 28);
    EXPECT_EQ(calc.Control(), pad);
}

class CalculatorDropDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(300, 240);
        calc = new TExtCalculatorDropdown(&host, &clip);
        calc->setFixedLocale(DropDownLocale{u'.', u','});
        calc->setGeometry(10, 10, 150, 21);
        calc->SetText(QStringLiteral("0"));
        host.show();
    }
    void type(const char* keys)
    {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(calc, *k);
    }

    test::FakeClipboard clip;
    QWidget host;
    TExtCalculatorDropdown* calc = nullptr;
};

TEST_F(CalculatorDropDown, KeypadButtonsRunTheCalculator)
{
    TCustomButtonPanel* pad = calc->keypad();
    for (const char* k : {"7", "/", "0", "="})
        clickKey(pad, QString::fromLatin1(k));
    EXPECT_EQ(calc->GetText(), QStringLiteral("Error"));
    for (const char* k : {"+", "3", "="})
        clickKey(pad, QString::fromLatin1(k));
    EXPECT_EQ(calc->GetText(), QStringLiteral("3.00"));
    EXPECT_TRUE(calc->GetIsModified());
    EXPECT_DOUBLE_EQ(calc->Value(), 3.0);
}

TEST_F(CalculatorDropDown, TypingWithThePopupClosed)
{
    type("c7+3=");
    EXPECT_EQ(calc->GetText(), QStringLiteral("10.00"));
    // "-" subtracts; it types no minus sign into the result.
    type("-4=");
    EXPECT_EQ(calc->GetText(), QStringLiteral("6.00"));
    type("x");
    EXPECT_EQ(calc->GetText(), QStringLiteral("6.00"));
    // Enter computes as "=" does (the commit of a calculator cell).
    type("c2*3");
    QTest::keyClick(calc, Qt::Key_Return);
    EXPECT_EQ(calc->GetText(), QStringLiteral("6.00"));
}

// The edit's MaxLength stops the digit, sign and point keys on a full display.
TEST_F(CalculatorDropDown, KeypadStopsAtTheEditsMaxLength)
{
    calc->SetPrecision(0);
    calc->setMaxLength(4);
    calc->SetText(QStringLiteral("0"));
    calc->ShowDropDown();
    for (const char* k : {"1", "2", "3", "4", "5", "+/-", "."})
        clickKey(calc->keypad(), QString::fromLatin1(k));
    EXPECT_EQ(calc->GetText(), QStringLiteral("1234"));
    calc->HideDropDown(false);
}

TEST_F(CalculatorDropDown, EnterInThePopupKeepsTheResultEscRestores)
{
    calc->SetText(QStringLiteral("5"));
    calc->ShowDropDown();
    ASSERT_TRUE(calc->dropDownForm()->isVisible());
    type("2*4");
    QTest::keyClick(calc, Qt::Key_Return);
    EXPECT_FALSE(calc->dropDownForm()->isVisible());
    EXPECT_EQ(calc->GetText(), QStringLiteral("8.00"));

    calc->SetText(QStringLiteral("5"));
    calc->ShowDropDown();
    type("9");
    EXPECT_EQ(calc->GetText(), QStringLiteral("9.00"));
    QTest::keyClick(calc, Qt::Key_Escape);
    EXPECT_FALSE(calc->dropDownForm()->isVisible());
    EXPECT_EQ(calc->GetText(), QStringLiteral("5.00"));
}

// Tab and F4 typed in the open keypad close it keeping the number shown, without computing.
TEST_F(CalculatorDropDown, TabAndF4CloseKeepingTheNumber)
{
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_F4}) {
        calc->SetText(QStringLiteral("5"));
        calc->ShowDropDown();
        ASSERT_TRUE(calc->dropDownForm()->isVisible());
        type("3+4");
        QTest::keyClick(calc->dropDownForm(), key);
        EXPECT_FALSE(calc->dropDownForm()->isVisible()) << key;
        EXPECT_EQ(calc->GetText(), QStringLiteral("4.00")) << key;
    }
}

// The edit's own keys behind a prefix: a digit starting a number leaves the caret after it,
// Delete of the whole text and Backspace of the last digit leave 0.
TEST_F(CalculatorDropDown, EditKeysBehindAPrefix)
{
    calc->SetPrefix(QStringLiteral("$ "));
    calc->SetText(QStringLiteral("0"));
    type("c78");
    EXPECT_EQ(calc->text(), QStringLiteral("$ 78.00"));
    calc->selectAll();
    QTest::keyClick(calc, Qt::Key_Delete);
    EXPECT_EQ(calc->text(), QStringLiteral("$ 0.00"));
    calc->SetPrecision(0);
    calc->SetText(QStringLiteral("7"));
    calc->setCursorPosition(3);
    QTest::keyClick(calc, Qt::Key_Backspace);
    EXPECT_EQ(calc->text(), QStringLiteral("$ 0"));
    EXPECT_EQ(calc->cursorPosition(), 3);
}

TEST_F(CalculatorDropDown, GroupedDisplayAndValue)
{
    calc->SetShowThousandSeparator(true);
    calc->SetValue(1234.5);
    EXPECT_EQ(calc->GetText(), QStringLiteral("1,234.50"));
    EXPECT_DOUBLE_EQ(calc->Value(), 1234.5);
    calc->SetShowThousandSeparator(false);
    EXPECT_EQ(calc->GetText(), QStringLiteral("1234.50"));
    calc->SetEditText(QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(calc->Value(), 0);

    const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
    if (!dir.isEmpty()) {
        calc->ShowDropDown();
        calc->dropDownForm()->grab().save(QDir(dir).filePath(QStringLiteral("calculator.png")));
        calc->HideDropDown(true);
    }
}

// A click on another window closes the keypad keeping the number it shows; the accumulator
// and the pending operation survive for the next opening.
TEST_F(CalculatorDropDown, ClickElsewhereKeepsTheNumber)
{
    calc->SetText(QStringLiteral("5"));
    std::vector<bool> drops;
    calc->OnDropUp = [&](bool cancelled) { drops.push_back(cancelled); };
    calc->ShowDropDown();
    ASSERT_TRUE(calc->dropDownForm()->isVisible());
    TCustomButtonPanel* pad = calc->keypad();
    for (const char* k : {"1", "2", "+"})
        clickKey(pad, QString::fromLatin1(k));
    calc->dropDownForm()->activationMovedTo(host.windowHandle());
    EXPECT_FALSE(calc->dropDownForm()->isVisible());
    EXPECT_EQ(drops, std::vector<bool>{false});
    EXPECT_EQ(calc->GetText(), QStringLiteral("12.00"));
    calc->ShowDropDown();
    for (const char* k : {"3", "="})
        clickKey(pad, QString::fromLatin1(k));
    EXPECT_EQ(calc->GetText(), QStringLiteral("15.00"));
    calc->HideDropDown(false);
}

// A component style colours the keypad as the drop button's faces; the glows follow the
// Office 2010 rule.
TEST_F(CalculatorDropDown, ComponentStyleColoursTheKeypad)
{
    for (TVKTStyle style : {tsOffice2007Luna, tsOffice2010Blue, tsWindowsVista}) {
        calc->SetComponentStyle(style);
        const TExtButtonAppearance& b = calc->ButtonAppearance();
        const TButtonAppearance& a = calc->CalcButtonAppearance();
        EXPECT_EQ(a.Color(), b.Color) << style;
        EXPECT_EQ(a.ColorTo(), b.ColorTo) << style;
        EXPECT_EQ(a.ColorHot(), b.ColorHot) << style;
        EXPECT_EQ(a.ColorDown(), b.ColorDown) << style;
        EXPECT_EQ(a.BorderColorHot(), b.BorderColorHot) << style;
        EXPECT_EQ(a.BorderColorChecked(), b.BorderColorDisabled) << style;
        EXPECT_EQ(a.ColorChecked(), b.ColorDisabledTo) << style;
        EXPECT_EQ(a.ColorCheckedTo(), b.ColorHotTo) << style;
        const bool office2010 = style == tsOffice2010Blue;
        EXPECT_EQ(a.GlowColorHot(), office2010 ? b.ColorHot : b.ColorDownTo) << style;
        EXPECT_EQ(a.GlowColorDown(), office2010 ? b.ColorHot : TColor(0xD5C244)) << style;
    }
    // The keypad takes the copy when the popup opens.
    calc->ShowDropDown();
    EXPECT_EQ(calc->keypad()->ButtonAppearance().Color(), calc->ButtonAppearance().Color);
    calc->HideDropDown(true);
    // A new calculator already carries its style's colours.
    TExtCalculatorDropdown fresh(nullptr, &clip);
    EXPECT_EQ(fresh.CalcButtonAppearance().Color(), fresh.ButtonAppearance().Color);
}

// The look the edit is given reaches the keypad at the next opening: in the classic look the
// keys are filled with the keypad appearance's colours.
TEST_F(CalculatorDropDown, KeypadDrawsInTheEditsLook)
{
    calc->setThemeTraits(ThemeTraits{false, false});
    calc->CalcButtonAppearance().SetColor(0x00FF00);
    calc->CalcButtonAppearance().SetColorTo(0x00FF00);
    calc->ShowDropDown();
    QApplication::processEvents();
    const QRect key = calc->keypad()->Buttons().at(0).rect;
    const QImage shot = calc->keypad()->grab().toImage();
    EXPECT_EQ(shot.pixel(key.center()), qRgb(0, 255, 0));
    calc->HideDropDown(true);
}

// Digits and the decimal separator typed build the number as the keys do, in the open popup
// and in the edit; an operator typed in the popup starts whole digits again.
TEST_F(CalculatorDropDown, TypedDigitsAndSeparatorBuildTheNumber)
{
    calc->ShowDropDown();
    clickKey(calc->keypad(), "7");
    type("8");
    EXPECT_EQ(calc->GetText(), QStringLiteral("78.00"));
    type("C2.5");
    EXPECT_EQ(calc->GetText(), QStringLiteral("2.50"));
    type("+12=");
    EXPECT_EQ(calc->GetText(), QStringLiteral("14.50"));
    calc->HideDropDown(false);
    type("c2.5");
    EXPECT_EQ(calc->GetText(), QStringLiteral("2.50"));
}

// A new precision or separator takes effect for the next result; memory, accumulator and the
// pending operation stay.
TEST_F(CalculatorDropDown, FormatChangesKeepTheCalculation)
{
    TCustomButtonPanel* pad = calc->keypad();
    calc->ShowDropDown();
    for (const char* k : {"7", "MS", "+", "2"})
        clickKey(pad, QString::fromLatin1(k));
    calc->SetPrecision(3);
    clickKey(pad, "=");
    EXPECT_EQ(calc->GetText(), QStringLiteral("9.000"));
    calc->setFixedLocale(DropDownLocale{u',', u'.'});
    clickKey(pad, "MR");
    EXPECT_EQ(calc->GetText(), QStringLiteral("7,000"));
    calc->HideDropDown(false);
}

TEST_F(CalculatorDropDown, KeypadTakesTheDropDownColourAndTheHookRunsPerInput)
{
    struct Counting : TExtCalculatorDropdown {
        using TExtCalculatorDropdown::TExtCalculatorDropdown;
        int inputs = 0;
        void BeforeCalcInput() override { ++inputs; }
    } counting(&host, &clip);
    counting.setFixedLocale(DropDownLocale{u'.', u','});
    counting.DropDownColor = 0x00FF00;
    counting.ShowDropDown();
    EXPECT_EQ(counting.keypad()->grab().toImage().pixel(2, 2), qRgb(0, 255, 0));
    clickKey(counting.keypad(), "4");
    QTest::keyClick(&counting, '5');
    QTest::keyClick(&counting, '*');
    EXPECT_EQ(counting.inputs, 3);
    QTest::keyClick(&counting, Qt::Key_Backspace);
    QTest::keyClick(&counting, Qt::Key_Escape);
    EXPECT_EQ(counting.inputs, 5);
    EXPECT_FALSE(counting.dropDownForm()->isVisible());
    counting.HideDropDown(false);

    // An empty display reads as 0 and then shows it.
    calc->SetEditText(QString());
    EXPECT_DOUBLE_EQ(calc->Value(), 0);
    EXPECT_EQ(calc->GetText(), QStringLiteral("0"));
}

}  // namespace
}  // namespace zfw
