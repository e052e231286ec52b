// The drop-down edit driven as a user drives it: typing under a fixed locale, the clipboard
// through a fake, the popup cycle with a fake clock and work area, and the painted borders.

#include "controls/ExtDropDown.h"
#include "controls/ExtDropDownButtons.h"
#include "controls/ExtDropDownForm.h"
#include "platform/Colors.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zfw {
namespace {

class DropDownFixture : public ::testing::Test {
protected:
    DropDownFixture()
    {
        window.resize(400, 300);
        edit = new TExtCustomDropDown(&window, &clip, &clock);
        edit->setFixedLocale(DropDownLocale{u'.', u','});
        edit->setGeometry(100, 50, 200, 21);
        edit->setWorkAreaProvider([this](QPoint) { return workArea; });
        clock.ms = 100000;
        window.show();
        // Let the window's activation arrive now rather than close a popup a test opens.
        window.activateWindow();
        QCoreApplication::processEvents();
    }

    // The edit holds "value", takes no typing and has the focus.
    void focusNonEditableValue()
    {
        edit->SetText(QStringLiteral("value"));
        edit->SetEditorEnabled(false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
    }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QRect workArea{0, 0, 1024, 728};
    QWidget window;
    TExtCustomDropDown* edit = nullptr;
};

TEST_F(DropDownFixture, ConstructionDefaults)
{
    TExtCustomDropDown fresh(nullptr, &clip, &clock);
    EXPECT_EQ(fresh.size(), QSize(200, 21));
    EXPECT_EQ(fresh.DropDownButtonWidth(), 17);
    EXPECT_EQ(fresh.Button()->width(), 16);
    EXPECT_STREQ(TExtCustomDropDown::Version, "1.2.1.4");
    EXPECT_EQ(fresh.GetComponentStyle(), tsOffice2007Luna);
    EXPECT_EQ(fresh.userDropDownSize(), QSize(-1, -1));
    EXPECT_FALSE(fresh.DroppedDown());
    // The popup waits hidden at the size of the settings.
    EXPECT_FALSE(fresh.dropDownForm()->isVisible());
    EXPECT_EQ(fresh.dropDownForm()->size(), QSize(0, 0));
}

// The value model on the edit itself: the type's normalisation, the password type, a
// precision only the decimal types take, and a modified state that SetText clears and that
// an edit the user cannot type in never takes.
TEST_F(DropDownFixture, ValueModelOnTheEdit)
{
    EXPECT_TRUE(edit->DisabledBorder());
    EXPECT_TRUE(edit->EditorEnabled());
    EXPECT_TRUE(edit->textSettings().autoThousandSeparator);
    EXPECT_TRUE(edit->DefaultHandling);
    EXPECT_TRUE(edit->CanUndo);
    EXPECT_FALSE(edit->DropDownEnabled);
    EXPECT_EQ(edit->SelectionColorStyle(), scOffice2007);
    EXPECT_EQ(edit->EditType(), etString);
    EXPECT_EQ(edit->GetText(), QString());

    edit->SetText(QStringLiteral("abc"));
    edit->SetEditType(etNumeric);
    EXPECT_EQ(edit->GetText(), QStringLiteral("0"));
    edit->SetPrecision(3);
    EXPECT_EQ(edit->Precision(), 0);  // not a decimal type: not even stored
    edit->SetFloatValue(1234.25);
    EXPECT_EQ(edit->GetText(), QStringLiteral("1,234"));
    EXPECT_TRUE(edit->GetIsModified());
    edit->SetText(QStringLiteral("5"));
    EXPECT_FALSE(edit->GetIsModified());
    edit->SetEditType(etFloat);
    edit->SetPrecision(2);
    EXPECT_EQ(edit->GetText(), QStringLiteral("5.00"));
    edit->SetText(QStringLiteral("Error"));
    EXPECT_EQ(edit->GetText(), QStringLiteral("Error"));

    edit->SetEditType(etPassword);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->displayText(), QStringLiteral("*****"));
    EXPECT_FALSE(edit->CanUndo);
    edit->SetEditType(etString);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(edit->displayText(), QStringLiteral("Error"));

    edit->SetEditorEnabled(false);
    edit->SetIsModified(true);
    EXPECT_FALSE(edit->GetIsModified());
    edit->SetEditorEnabled(true);
    edit->setReadOnly(true);
    edit->SetIsModified(true);
    EXPECT_FALSE(edit->GetIsModified());
    edit->setReadOnly(false);
    edit->SetIsModified(true);
    EXPECT_TRUE(edit->GetIsModified());
}

// A money value written as a number is regrouped after SetText's formatting: grouped only
// while AutoThousandSeparator is on, in one change. SetText itself groups either way.
TEST_F(DropDownFixture, MoneyNumbersFollowTheThousandSetting)
{
    edit->SetEditType(etMoney);
    edit->SetPrecision(2);
    edit->SetAutoThousandSeparator(false);
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    edit->SetFloatValue(1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1234.50"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(edit->GetIsModified());
    edit->SetIntValue(-1234567);
    EXPECT_EQ(edit->text(), QStringLiteral("-1234567.00"));
    edit->SetText(QStringLiteral("1234.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,234.50"));
    edit->SetAutoThousandSeparator(true);
    edit->SetFloatValue(1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1,234.50"));
    // Without decimals the general form is written as it is.
    edit->SetPrecision(-1);
    edit->SetFloatValue(1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1234.5"));
}

// Assign copies the popup and text-type settings, never the label, border or text, and
// ignores a source of another kind.
TEST_F(DropDownFixture, AssignCopiesSettingsNotTheText)
{
    TExtCustomDropDown source(nullptr, &clip, &clock);
    source.setFixedLocale(DropDownLocale{u'.', u','});
    source.SetEditType(etFloat);
    source.SetPrecision(3);
    source.SetPrefix(QStringLiteral("$"));
    source.SetDropDownWidth(150);
    source.SetDropDownButtonWidth(25);
    source.SetEditorEnabled(false);
    source.ReturnIsTab = true;
    source.SetBorderColor(clRed);
    source.SetLabelCaption(QStringLiteral("Cost"));
    source.SetText(QStringLiteral("7"));
    edit->SetText(QStringLiteral("keep"));
    QLineEdit other;
    edit->Assign(&other);
    EXPECT_EQ(edit->EditType(), etString);
    edit->Assign(&source);
    EXPECT_EQ(edit->EditType(), etFloat);
    EXPECT_EQ(edit->Precision(), 3);
    EXPECT_EQ(edit->Prefix(), QStringLiteral("$"));
    EXPECT_EQ(edit->DropDownWidth(), 150);
    EXPECT_EQ(edit->DropDownButtonWidth(), 25);
    EXPECT_FALSE(edit->EditorEnabled());
    EXPECT_TRUE(edit->ReturnIsTab);
    EXPECT_EQ(edit->BorderColor(), clNone);
    EXPECT_EQ(edit->LabelCaption(), QString());
    EXPECT_EQ(edit->text(), QStringLiteral("keep"));
}

// A focus control or popup control that is destroyed is forgotten: the next opening focuses
// nothing that is gone.
TEST_F(DropDownFixture, DestroyedFocusControlIsForgotten)
{
    auto* target = new QLineEdit(&window);
    edit->FocusControl = target;
    delete target;
    EXPECT_EQ(edit->FocusControl, nullptr);
    auto* control = new QWidget;
    edit->SetControl(control);
    delete control;
    EXPECT_EQ(edit->Control(), nullptr);
    edit->ShowDropDown();
    edit->HideDropDown(true);
}

TEST_F(DropDownFixture, TypingKeepsPrefixAndSuffix)
{
    edit->SetPrefix(QStringLiteral("$"));
    edit->SetSuffix(QStringLiteral(" EUR"));
    edit->SetEditType(etFloat);
    edit->SetSigned(true);
    edit->SetPrecision(2);
    edit->SetText(QStringLiteral("12"));
    EXPECT_EQ(edit->text(), QStringLiteral("$12.00 EUR"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_EQ(edit->cursorPosition(), 1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("$12.00 EUR"));
    QTest::keyClick(edit, Qt::Key_Minus);
    EXPECT_EQ(edit->GetText(), QStringLiteral("-12.00"));
    QTest::keyClick(edit, Qt::Key_End);
    EXPECT_EQ(edit->cursorPosition(), 7);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->text(), QStringLiteral("$-12.00 EUR"));
    EXPECT_EQ(edit->cursorPosition(), 7);
    QTest::keyClick(edit, Qt::Key_5);  // decimals full
    EXPECT_EQ(edit->GetText(), QStringLiteral("-12.00"));
    EXPECT_TRUE(edit->GetIsModified());
}

TEST_F(DropDownFixture, KeypadDecimalUnderACommaLocale)
{
    edit->setFixedLocale(DropDownLocale{u',', u'.'});
    edit->SetEditType(etFloat);
    edit->SetPrecision(2);
    edit->SetExcelStyleDecimalSeparator(true);
    edit->SetText(QString());
    edit->setCursorPosition(0);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_1);
    QTest::keyClick(edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_EQ(edit->GetText(), QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(edit->GetFloatValue(), 1.5);
}

TEST_F(DropDownFixture, ClipboardThroughTheInterface)
{
    edit->SetEditType(etNumeric);
    edit->SetText(QStringLiteral("12"));
    clip.setText(QStringLiteral("abc"));
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    clip.setText(QStringLiteral("34"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    edit->setSelection(0, 2);
    bool asked = false;
    edit->OnClipboardCopy = [&](const QString& v, bool&) { asked = v == QStringLiteral("12"); };
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(asked);
    EXPECT_EQ(clip.text(), QStringLiteral("12"));
    edit->OnClipboardPaste = [](const QString&, bool& allow) { allow = false; };
    clip.setText(QStringLiteral("9"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
}

TEST_F(DropDownFixture, RefusedDropStaysClosed)
{
    int before = 0;
    edit->OnBeforeDropDown = [&] { ++before; };
    edit->OnDropDown = [](bool& accept) { accept = false; };
    edit->ShowDropDown();
    EXPECT_EQ(before, 1);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_FALSE(edit->dropDownForm()->isVisible());
}

TEST_F(DropDownFixture, EscRestoresTheLastSetTextEnterKeeps)
{
    edit->SetText(QStringLiteral("start"));
    std::vector<bool> ups;
    edit->OnDropUp = [&](bool cancelled) { ups.push_back(cancelled); };
    edit->ShowDropDown();
    ASSERT_TRUE(edit->dropDownForm()->isVisible());
    edit->SetEditText(QStringLiteral("typed"));
    QTest::keyClick(edit->dropDownForm(), Qt::Key_Escape);
    EXPECT_FALSE(edit->dropDownForm()->isVisible());
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->text(), QStringLiteral("start"));
    edit->ShowDropDown();
    edit->SetEditText(QStringLiteral("typed"));
    QTest::keyClick(edit->dropDownForm(), Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("typed"));
    EXPECT_EQ(ups, (std::vector<bool>{true, false}));
}

TEST_F(DropDownFixture, AltDownF4AndReadOnly)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(edit->DroppedDown());
    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_FALSE(edit->DroppedDown());
    edit->setReadOnly(true);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_F4);
    QTest::mouseClick(edit->Button()->button(), Qt::LeftButton);
    edit->ShowDropDown();
    EXPECT_FALSE(edit->dropDownForm()->isVisible());

    // A popup opened before the edit became read-only still closes by F4 and Alt+Up; an edit
    // without the editor then leaves it to Alt+Up and the mouse.
    const auto openThenReadOnly = [this] {
        edit->setReadOnly(false);
        edit->ShowDropDown();
        edit->setReadOnly(true);
        ASSERT_TRUE(edit->DroppedDown());
    };
    openThenReadOnly();
    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_FALSE(edit->DroppedDown());
    openThenReadOnly();
    QTest::keyClick(edit, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(edit->DroppedDown());
    edit->SetEditorEnabled(false);
    openThenReadOnly();
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_TRUE(edit->DroppedDown());
    QTest::keyClick(edit, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(edit->DroppedDown());
}

// Keys typed in a hosted control that takes the focus act on the popup as in the edit, the
// arrows with Alt included (a list would take them as cursor moves).
TEST_F(DropDownFixture, PopupKeysTypedInTheHostedControl)
{
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("a"), QStringLiteral("b")});
    list->resize(120, 80);
    edit->SetControl(list);
    edit->FocusControl = list;
    edit->SetText(QStringLiteral("start"));
    const auto open = [&] {
        edit->ShowDropDown();
        edit->SetEditText(QStringLiteral("typed"));
        return edit->DroppedDown();
    };
    ASSERT_TRUE(open());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->text(), QStringLiteral("start"));
    ASSERT_TRUE(open());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->text(), QStringLiteral("typed"));
    for (const Qt::Key arrow : {Qt::Key_Up, Qt::Key_Down}) {
        ASSERT_TRUE(open());
        QTest::keyClick(list, arrow, Qt::AltModifier);
        EXPECT_FALSE(edit->DroppedDown()) << arrow;
    }
    ASSERT_TRUE(open());
    QTest::keyClick(list, Qt::Key_F4);
    EXPECT_FALSE(edit->DroppedDown());
}

// Writes down each key that reaches the edit's key handling.
class KeyLoggingDropDown : public TExtCustomDropDown {
public:
    using TExtCustomDropDown::TExtCustomDropDown;
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString typed = e->text().isEmpty() || !e->text().at(0).isPrint() ? QString()
                                                                                : e->text();
        keys << QStringLiteral("down ") + QKeySequence(e->key()).toString() + typed;
        TExtCustomDropDown::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        keys << QStringLiteral("up ") + QKeySequence(e->key()).toString();
        TExtCustomDropDown::keyReleaseEvent(e);
    }
};

// Every key typed in the hosted control reaches the edit once, pressed and released, whether
// the control takes it (a list's search letter and arrow stay the list's as well) or leaves it
// unused (Esc, which the popup then passes on no second time); keys typed on the popup itself
// reach it as well.
TEST(DropDownHostedControlKeys, ReachTheEditOnce)
{
    QWidget window;
    window.resize(400, 300);
    test::FakeClock clock;
    auto* edit = new KeyLoggingDropDown(&window, nullptr, &clock);
    edit->setGeometry(10, 10, 200, 21);
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("cherry")});
    list->resize(120, 80);
    edit->SetControl(list);
    edit->FocusControl = list;
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    edit->ShowDropDown();
    ASSERT_TRUE(edit->DroppedDown());
    edit->SetEditText(QString());

    QTest::keyClick(list, Qt::Key_B);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("b"));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(edit->keys, (QStringList{QStringLiteral("down Bb"), QStringLiteral("up B"),
                                       QStringLiteral("down Down"), QStringLiteral("up Down")}));

    edit->keys.clear();
    QTest::keyClick(edit->dropDownForm(), Qt::Key_X);
    EXPECT_EQ(edit->keys, (QStringList{QStringLiteral("down Xx"), QStringLiteral("up X")}));
    // Tab on the popup itself is the edit's key too, not a move of the focus.
    edit->keys.clear();
    QTest::keyClick(edit->dropDownForm(), Qt::Key_Tab);
    EXPECT_EQ(edit->keys, (QStringList{QStringLiteral("down Tab"), QStringLiteral("up Tab")}));

    edit->keys.clear();
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->keys, (QStringList{QStringLiteral("down Esc"), QStringLiteral("up Esc")}));
}

TEST_F(DropDownFixture, ButtonClosingThePopupDoesNotReopenIt)
{
    edit->ShowDropDown();
    ASSERT_TRUE(edit->dropDownForm()->isVisible());
    // The press on the button activates the edit's window first: the popup closes.
    edit->dropDownForm()->activationMovedTo(window.windowHandle());
    EXPECT_FALSE(edit->dropDownForm()->isVisible());
    clock.ms += 100;
    QTest::mouseClick(edit->Button()->button(), Qt::LeftButton);
    EXPECT_FALSE(edit->dropDownForm()->isVisible());
    clock.ms += 300;
    QTest::mouseClick(edit->Button()->button(), Qt::LeftButton);
    EXPECT_TRUE(edit->dropDownForm()->isVisible());
    edit->HideDropDown(false);
}

TEST_F(DropDownFixture, AMessageBoxFromThePopupLeavesItOpen)
{
    edit->DropDownFooter().SetVisible(true);
    edit->ShowDropDown();
    TDropDownForm* form = edit->dropDownForm();
    QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("m"),
                    QMessageBox::Ok, form);
    box.show();
    QCoreApplication::processEvents();
    clock.ms += 500;
    form->activationMovedTo(box.windowHandle());
    EXPECT_TRUE(form->isVisible());
    // The loss of the activation is noted all the same.
    EXPECT_EQ(form->DeActivateTime(), clock.ms);
    box.hide();
    form->BlockActivate = true;
    form->activationMovedTo(window.windowHandle());
    EXPECT_TRUE(form->isVisible());
    form->BlockActivate = false;
    form->CancelOnDeActivate = true;
    edit->SetText(QStringLiteral("kept"));
    edit->SetEditText(QStringLiteral("changed"));
    form->activationMovedTo(window.windowHandle());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("kept"));
}

TEST_F(DropDownFixture, UserSizeIsRememberedUntilTheSettingChanges)
{
    edit->ShowDropDown();
    edit->dropDownForm()->resize(300, 180);
    edit->HideDropDown(false);
    edit->ShowDropDown();
    EXPECT_EQ(edit->dropDownForm()->size(), QSize(300, 180));
    edit->HideDropDown(false);
    edit->SetDropDownWidth(150);
    edit->ShowDropDown();
    EXPECT_EQ(edit->dropDownForm()->size(), QSize(150, 180));
    edit->HideDropDown(false);
    // Never smaller than 80 x 50.
    edit->SetDropDownWidth(10);
    edit->SetDropDownHeight(10);
    edit->ShowDropDown();
    EXPECT_EQ(edit->dropDownForm()->size(), QSize(80, 50));
    edit->HideDropDown(false);
}

// A popup size copied from another edit replaces the size the user dragged, as setting it
// does; a copy that leaves the size as it was keeps the dragged one.
TEST_F(DropDownFixture, AssignedPopupSizeReplacesTheDraggedOne)
{
    TExtCustomDropDown source(nullptr, &clip, &clock);
    edit->ShowDropDown();
    edit->dropDownForm()->resize(300, 180);
    edit->HideDropDown(false);
    edit->Assign(&source);
    edit->ShowDropDown();
    EXPECT_EQ(edit->dropDownForm()->size(), QSize(300, 180));
    edit->HideDropDown(false);
    source.SetDropDownWidth(150);
    source.SetDropDownHeight(120);
    edit->Assign(&source);
    EXPECT_EQ(edit->userDropDownSize(), QSize(-1, -1));
    edit->ShowDropDown();
    EXPECT_EQ(edit->dropDownForm()->size(), QSize(150, 120));
    edit->HideDropDown(false);
}

// The button width setting widens the drop button and narrows the text beside it. The edit is
// never lower than its font's height plus a quarter of the smaller of that height and the
// application font's: a large font does not widen the margin with it.
TEST_F(DropDownFixture, ButtonWidthAndMinimumHeight)
{
    EXPECT_EQ(edit->Button()->geometry(), QRect(182, 2, 16, 17));
    EXPECT_EQ(edit->textMargins().right(), 19);
    edit->SetDropDownButtonWidth(30);
    EXPECT_EQ(edit->Button()->geometry(), QRect(168, 2, 30, 17));
    EXPECT_EQ(edit->Button()->button()->width(), 30);
    EXPECT_EQ(edit->textMargins().right(), 33);

    QFont big = edit->font();
    big.setPointSize(40);
    edit->setFont(big);
    edit->resize(200, 5);
    const int h = QFontMetrics(big).height();
    const int hs = QFontMetrics(QApplication::font()).height();
    ASSERT_GT(h, hs);
    EXPECT_EQ(edit->height(), h + hs / 4);
}

// The text's rectangle lies inside the edit and ends left of the drop button, following its
// width and the edit's size.
TEST_F(DropDownFixture, EditRectEndsLeftOfTheButton)
{
    const auto expectBesideButton = [this] {
        const TRect r = edit->GetEditRect();
        EXPECT_GT(r.Width(), 0);
        EXPECT_GT(r.Height(), 0);
        EXPECT_GE(r.Left, 0);
        EXPECT_GE(r.Top, 0);
        EXPECT_LE(r.Bottom, edit->height());
        EXPECT_LE(r.Right, edit->Button()->x());
        EXPECT_GE(r.Right, edit->Button()->x() - 4);
        return r;
    };
    const TRect r = expectBesideButton();
    edit->SetDropDownButtonWidth(40);
    const TRect narrower = expectBesideButton();
    EXPECT_LT(narrower.Right, r.Right - 20);
    edit->resize(300, 21);
    EXPECT_EQ(expectBesideButton().Right, narrower.Right + 100);
}

TEST_F(DropDownFixture, SizeComesFromTheControlAndTheBars)
{
    auto* content = new QWidget;
    content->resize(220, 90);
    edit->SetControl(content);
    edit->ShowDropDown();
    // Border 1 on each side, header and footer 22 each, then the control.
    EXPECT_EQ(edit->dropDownForm()->size(), QSize(220, 2 + 22 + 22 + 90));
    EXPECT_EQ(content->size(), QSize(218, 90));
    EXPECT_EQ(content->y(), 1 + 22);
    edit->HideDropDown(false);
}

TEST_F(DropDownFixture, OpensAboveNearTheBottomOfTheWorkArea)
{
    const QPoint p = edit->mapToGlobal(QPoint(0, 0));
    workArea = QRect(0, 0, 1024, p.y() + 60);
    edit->SetDropDownHeight(120);
    edit->ShowDropDown();
    EXPECT_EQ(edit->dropDownForm()->geometry().bottom(), p.y() - 1);
    edit->HideDropDown(false);
    edit->DropPosition = dpDown;
    edit->ShowDropDown();
    EXPECT_EQ(edit->dropDownForm()->y(), p.y() + edit->height() - 1);
    edit->HideDropDown(false);
}

TEST_F(DropDownFixture, HeaderButtonsAndFooterModalResult)
{
    THeaderButtons& hb = edit->DropDownHeader().GetButtons();
    hb.Add()->SetWidth(50);
    hb.Add()->SetWidth(40);
    edit->DropDownHeader().SetVisible(true);
    TFooterButton* ok = edit->DropDownFooter().GetButtons().Add();
    ok->SetCaption(QStringLiteral("OK"));
    ok->ModalResult = 1;
    edit->DropDownFooter().SetVisible(true);
    edit->SetDropDownWidth(200);
    std::vector<std::string> events;
    edit->OnDropUp = [&](bool c) { events.push_back(c ? "up-cancelled" : "up"); };
    edit->OnDropDownFooterButtonClick = [&](int i) {
        events.push_back("footer " + std::to_string(i));
    };
    edit->ShowDropDown();
    TExtHeader* header = edit->dropDownForm()->Header();
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->buttons().size(), 2u);
    // The header spans the popup inside its 1-pixel border: 198 wide.
    EXPECT_EQ(header->width(), 198);
    EXPECT_EQ(header->buttons()[0]->geometry().right() + 1, 196);
    EXPECT_EQ(header->buttons()[1]->geometry().right() + 1, header->buttons()[0]->x());
    TExtFooter* footer = edit->dropDownForm()->Footer();
    ASSERT_EQ(footer->buttons().size(), 1u);
    QTest::mouseClick(footer->buttons()[0], Qt::LeftButton);
    EXPECT_FALSE(edit->dropDownForm()->isVisible());
    EXPECT_EQ(edit->dropDownForm()->ModalResult, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "footer 0"}));
}

// UpdateButtons brings the silent settings (a definition's picture, the edit's pictures) to
// the buttons of an open popup without re-creating them; the bar's Buttons are the edit's
// definitions while it has an edit.
TEST_F(DropDownFixture, UpdateButtonsReappliesTheDefinitionsInPlace)
{
    THeaderButton* def = edit->DropDownHeader().GetButtons().Add();
    def->SetCaption(QStringLiteral("Go"));
    edit->ShowDropDown();
    TExtHeader* header = edit->dropDownForm()->Header();
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->buttons().size(), 1u);
    TExtButton* button = header->buttons()[0];
    EXPECT_EQ(header->Buttons(), &edit->DropDownHeader().GetButtons());
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    edit->Images = {red};
    def->ImageIndex = 0;
    header->UpdateButtons();
    EXPECT_EQ(header->buttons()[0], button);
    EXPECT_EQ(button->ImageIndex, 0);
    EXPECT_EQ(button->Image, red);
    EXPECT_EQ(button->Caption, QStringLiteral("Go"));
    edit->HideDropDown(false);
    header->SetExtDropDown(nullptr);
    EXPECT_EQ(header->Buttons(), nullptr);
}

// Enter or Space on a focused footer button runs its modal result (a modal result of 1 closes
// the popup keeping the value) without its click event; a button of no closing result leaves
// the popup open.
TEST_F(DropDownFixture, KeysOnAFooterButtonRunTheModalResultWithoutTheClick)
{
    TFooterButton* ok = edit->DropDownFooter().GetButtons().Add();
    ok->SetCaption(QStringLiteral("OK"));
    ok->ModalResult = 1;
    TFooterButton* help = edit->DropDownFooter().GetButtons().Add();
    help->SetCaption(QStringLiteral("Help"));
    help->ModalResult = 9;
    edit->DropDownFooter().SetVisible(true);
    std::vector<std::string> events;
    edit->OnDropUp = [&](bool c) { events.push_back(c ? "up-cancelled" : "up"); };
    edit->OnDropDownFooterButtonClick = [&](int i) {
        events.push_back("footer " + std::to_string(i));
    };
    edit->ShowDropDown();
    TExtFooter* footer = edit->dropDownForm()->Footer();
    ASSERT_NE(footer, nullptr);
    ASSERT_EQ(footer->buttons().size(), 2u);
    QTest::keyClick(footer->buttons()[1], Qt::Key_Space);
    EXPECT_TRUE(edit->dropDownForm()->isVisible());
    QTest::keyClick(footer->buttons()[0], Qt::Key_Return);
    EXPECT_FALSE(edit->dropDownForm()->isVisible());
    EXPECT_EQ(events, std::vector<std::string>{"up"});
}

// The popup's own sizing corner is the last 9 pixels each way, and only while Sizeable is on
// (it is off unless a program turns it on); dragging it sizes the popup.
TEST_F(DropDownFixture, SizingCornerIsTheLastNinePixels)
{
    edit->SetDropDownWidth(120);
    edit->SetDropDownHeight(80);
    edit->ShowDropDown();
    TDropDownForm* form = edit->dropDownForm();
    ASSERT_TRUE(form->isVisible());
    const QSize popup = form->popupRect().size();
    auto cursorAt = [&](int x, int y) {
        const QPointF at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, form->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form, &move);
        return form->cursor().shape();
    };
    const int w = popup.width(), h = popup.height();
    EXPECT_NE(cursorAt(w - 5, h - 5), Qt::SizeFDiagCursor);
    form->Sizeable = true;
    EXPECT_EQ(cursorAt(w - 5, h - 5), Qt::SizeFDiagCursor);
    EXPECT_EQ(cursorAt(w - 9, h - 9), Qt::SizeFDiagCursor);
    EXPECT_NE(cursorAt(w - 10, h - 5), Qt::SizeFDiagCursor);
    EXPECT_NE(cursorAt(w - 5, h - 10), Qt::SizeFDiagCursor);

    // A drag of the corner sizes the popup where the window system does not (as here,
    // offscreen), never below 80 x 50; a move after the release sizes nothing.
    const QPoint origin = form->mapToGlobal(QPoint(0, 0));
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), QPointF(origin + at), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(form, &e);
    };
    const QPoint corner(w - 5, h - 5);
    send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    send(QEvent::MouseMove, corner + QPoint(30, 20), Qt::LeftButton);
    EXPECT_EQ(form->popupRect().size(), popup + QSize(30, 20));
    send(QEvent::MouseMove, corner - QPoint(400, 400), Qt::LeftButton);
    EXPECT_EQ(form->popupRect().size(), QSize(80, 50));
    send(QEvent::MouseMove, corner + QPoint(10, 10), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, corner + QPoint(10, 10), Qt::NoButton);
    send(QEvent::MouseMove, corner + QPoint(50, 50), Qt::NoButton);
    EXPECT_EQ(form->popupRect().size(), popup + QSize(10, 10));
    edit->HideDropDown(true);
}

// A picture that the header's caption names comes from the edit's list.
TEST_F(DropDownFixture, HeaderCaptionShowsPicturesOfTheEditsList)
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    edit->Images = {red};
    edit->DropDownHeader().SetVisible(true);
    edit->DropDownHeader().Color = clWhite;
    edit->DropDownHeader().ColorTo = clNone;
    edit->DropDownHeader().Caption = QStringLiteral("<IMG src=\"idx:0\">");
    edit->ShowDropDown();
    TExtHeader* header = edit->dropDownForm()->Header();
    ASSERT_NE(header, nullptr);
    const QImage bar = header->grab().toImage();
    int reds = 0;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x)
            reds += bar.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_EQ(reds, 16 * 16);
    edit->HideDropDown(true);
}

// Dragging the footer's grip sizes the popup from its bottom-right corner, never below
// 80 x 50, also where the window system does not size windows itself (as here, offscreen);
// the next opening keeps the size. A drag starting outside the grip sizes nothing.
TEST_F(DropDownFixture, FooterGripDragSizesThePopup)
{
    edit->DropDownFooter().SetVisible(true);
    edit->SetDropDownWidth(150);
    edit->SetDropDownHeight(100);
    edit->ShowDropDown();
    TDropDownForm* form = edit->dropDownForm();
    TExtFooter* footer = form->Footer();
    ASSERT_TRUE(footer && footer->HasSizeGrip());
    const QSize start = form->popupRect().size();
    // The footer moves down as the popup grows: the drag is a path on the screen.
    const QPoint origin = footer->mapToGlobal(QPoint(0, 0));
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const QPoint global = origin + at;
        QMouseEvent e(type, QPointF(footer->mapFromGlobal(global)), QPointF(global), Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(footer, &e);
    };
    const QPoint grip(footer->width() - 5, footer->height() - 5);
    // The sizing shape shows over the grip and goes when the pointer leaves the footer.
    send(QEvent::MouseMove, grip, Qt::NoButton);
    EXPECT_EQ(footer->cursor().shape(), Qt::SizeFDiagCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(footer, &leave);
    EXPECT_NE(footer->cursor().shape(), Qt::SizeFDiagCursor);
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(40, 30), Qt::LeftButton);
    EXPECT_EQ(form->popupRect().size(), start + QSize(40, 30));
    send(QEvent::MouseMove, grip - QPoint(400, 400), Qt::LeftButton);
    EXPECT_EQ(form->popupRect().size(), QSize(80, 50));
    send(QEvent::MouseMove, grip + QPoint(20, 10), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + QPoint(20, 10), Qt::NoButton);
    const QSize dragged = start + QSize(20, 10);
    EXPECT_EQ(form->popupRect().size(), dragged);
    // The button coming up ends the sizing shape, also with the pointer still over the grip.
    EXPECT_NE(footer->cursor().shape(), Qt::SizeFDiagCursor);
    // After the release a move no longer sizes.
    send(QEvent::MouseMove, grip + QPoint(60, 60), Qt::NoButton);
    EXPECT_EQ(form->popupRect().size(), dragged);

    const QPoint outside(footer->width() - 30, footer->height() - 5);
    send(QEvent::MouseButtonPress, outside, Qt::LeftButton);
    send(QEvent::MouseMove, outside + QPoint(30, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, outside + QPoint(30, 30), Qt::NoButton);
    EXPECT_EQ(form->popupRect().size(), dragged);

    edit->HideDropDown(false);
    clock.ms += 1000;
    edit->ShowDropDown();
    EXPECT_EQ(form->popupRect().size(), dragged);
    edit->HideDropDown(true);
}

// The edit's pictures reach the bars: the header's own picture left of its caption, a footer
// button's beside its caption (the button sized to hold it); an index outside the list shows
// none. The caption's accelerator clicks the button.
TEST_F(DropDownFixture, BarsAndTheirButtonsShowTheEditsPicturesAndTakeAccelerators)
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    edit->Images = {red};
    edit->DropDownHeader().SetVisible(true);
    edit->DropDownHeader().ImageIndex = 0;
    edit->DropDownHeader().Color = clWhite;
    edit->DropDownHeader().ColorTo = clNone;
    TFooterButton* apply = edit->DropDownFooter().GetButtons().Add();
    apply->SetCaption(QStringLiteral("&Apply"));
    apply->ImageIndex = 0;
    TFooterButton* other = edit->DropDownFooter().GetButtons().Add();
    other->SetCaption(QStringLiteral("Other"));
    other->ImageIndex = 7;
    edit->DropDownFooter().SetVisible(true);
    edit->SetDropDownWidth(240);
    std::vector<int> clicks;
    edit->OnDropDownFooterButtonClick = [&](int i) { clicks.push_back(i); };
    edit->ShowDropDown();
    TExtFooter* footer = edit->dropDownForm()->Footer();
    ASSERT_NE(footer, nullptr);
    ASSERT_EQ(footer->buttons().size(), 2u);
    TExtButton* withImage = footer->buttons()[0];
    EXPECT_FALSE(withImage->Image.isNull());
    EXPECT_TRUE(footer->buttons()[1]->Image.isNull());
    // Wide enough for the picture and the whole caption beside it.
    EXPECT_GE(withImage->width(),
              4 + 16 + 4 + QFontMetrics(withImage->Appearance->Font).horizontalAdvance("Apply"));

    TExtHeader* header = edit->dropDownForm()->Header();
    ASSERT_NE(header, nullptr);
    const QImage bar = header->grab().toImage();
    bar.save(QStringLiteral("/tmp/zfw_dropdown_header_image.png"));
    edit->dropDownForm()->grab().save(QStringLiteral("/tmp/zfw_dropdown_bar_images.png"));
    const int bw = edit->DropDownHeader().BorderWidth;
    EXPECT_EQ(bar.pixelColor(bw + 4 + 8, bar.height() / 2), QColor(Qt::red));
    const QImage button = withImage->grab().toImage();
    EXPECT_EQ(button.pixelColor(4 + 8, button.height() / 2), QColor(Qt::red));

    edit->dropDownForm()->activateWindow();
    QCoreApplication::processEvents();
    QTest::keyClick(edit->dropDownForm()->windowHandle(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(clicks, std::vector<int>{0});
    edit->HideDropDown(true);
}

TEST_F(DropDownFixture, LabelClicksReachTheirEvents)
{
    edit->SetLabelCaption(QStringLiteral("&Name"));
    int clicks = 0;
    int doubles = 0;
    edit->OnLabelClick = [&] { ++clicks; };
    edit->OnLabelDblClick = [&] { ++doubles; };
    QLabel* label = edit->label();
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(doubles, 1);
    // A press dragged off the label before its release is no click.
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
}

TEST(ExtButtonModalResult, TableOfClosings)
{
    const std::pair<int, std::optional<bool>> rows[] = {
        {0, std::nullopt}, {1, false}, {2, true},  {3, true},         {4, std::nullopt},
        {5, true},         {6, false}, {7, true},  {8, std::nullopt}, {11, std::nullopt},
        {12, false},       {13, true}, {14, false}};
    for (const auto& [mr, expected] : rows)
        EXPECT_EQ(modalResultCloses(mr), expected) << mr;
}

TEST(ExtButtonGroup, OneDownAndAllowAllUp)
{
    QWidget host;
    TExtButtonGroup group;
    TExtButtonAppearance look;
    TExtButton a(&host), b(&host);
    for (TExtButton* x : {&a, &b}) {
        x->GroupIndex = 1;
        x->Appearance = &look;
        group.add(x);
    }
    host.show();
    QTest::mouseClick(&a, Qt::LeftButton);
    EXPECT_TRUE(a.Down());
    QTest::mouseClick(&a, Qt::LeftButton);  // AllowAllUp off: stays down
    EXPECT_TRUE(a.Down());
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    b.AllowAllUp = true;
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_FALSE(b.Down());

    // Buttons of one parent keep to their group index without a group object, and take the
    // AllowAllUp of the one that went down.
    TExtButton c(&host), d(&host);
    for (TExtButton* x : {&c, &d}) {
        x->GroupIndex = 2;
        x->Appearance = &look;
        x->show();
    }
    a.SetDown(true);
    c.AllowAllUp = true;
    QTest::mouseClick(&c, Qt::LeftButton);
    EXPECT_TRUE(c.Down());
    EXPECT_TRUE(a.Down());  // another group
    QTest::mouseClick(&d, Qt::LeftButton);
    EXPECT_TRUE(d.Down());
    EXPECT_FALSE(c.Down());
    EXPECT_TRUE(d.AllowAllUp);
}

// A press dragged off the button shows it unpressed and reports the leave, coming back shows
// it pressed again, and a release off it clicks nothing and reports no second leave.
TEST(ExtButtonFace, DraggingOffThePressedButtonLeavesIt)
{
    QWidget host;
    host.resize(200, 100);
    TExtButtonAppearance look;
    look.Color = 0x0000FF;
    // The focus stays here: a focused button shows the hot face.
    QLineEdit list(&host);
    list.setGeometry(100, 20, 60, 20);
    TExtButton button(&host);
    button.move(20, 20);
    button.Appearance = &look;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    std::vector<std::string> events;
    QObject::connect(&button, &TExtButton::OnMouseEnter, [&] { events.push_back("enter"); });
    QObject::connect(&button, &TExtButton::OnMouseLeave, [&] { events.push_back("leave"); });
    QObject::connect(&button, &TExtButton::OnClick, [&] { events.push_back("click"); });
    const QPoint on = button.pos() + QPoint(5, 5);
    const QPoint off(150, 80);
    const auto face = [&] {
        return host.grab().toImage().pixelColor(button.pos() + QPoint(10, 3));
    };
    // Through the window, as the pointer comes: the press then holds the mouse.
    QWindow* window = host.windowHandle();
    QTest::mouseMove(window, off);
    QTest::mouseMove(window, on);
    QTest::mousePress(window, Qt::LeftButton, {}, on);
    EXPECT_EQ(face(), toQColor(look.ColorDown));
    QTest::mouseMove(window, off);
    EXPECT_EQ(face(), QColor(Qt::red));
    EXPECT_EQ(button.State(), absUp);
    QTest::mouseMove(window, on);
    EXPECT_EQ(face(), toQColor(look.ColorDown));
    EXPECT_EQ(button.State(), absDown);
    QTest::mouseMove(window, off);
    QTest::mouseRelease(window, Qt::LeftButton, {}, off);
    EXPECT_FALSE(button.isMouseInControl());
    EXPECT_FALSE(button.hasFocus()) << "a click gives no focus";
    EXPECT_EQ(face(), QColor(Qt::red));
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
}

// A check-style button toggles on each click and shows its checked face until clicked again;
// a button reached by Tab shows the hot face, never the normal gradient.
TEST(ExtButtonFace, CheckStyleTogglesAndFocusShowsTheHotFace)
{
    QWidget host;
    host.resize(200, 100);
    TExtButtonAppearance look;
    look.Color = 0x0000FF;
    look.ColorTo = 0xFF0000;
    QLineEdit other(&host);
    other.setGeometry(100, 60, 60, 20);
    TExtButton button(&host);
    EXPECT_EQ(button.size(), QSize(23, 22));
    button.move(10, 10);
    button.Appearance = &look;
    button.Style = tasCheck;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const auto face = [&] { return button.grab().toImage().pixelColor(11, 11); };
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button.Down());
    EXPECT_EQ(button.State(), absDown);
    EXPECT_EQ(face(), toQColor(look.ColorChecked));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(button.State(), absUp);

    button.Style = tasButton;
    button.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button.hasFocus());
    EXPECT_EQ(face(), toQColor(look.ColorHot));
    other.setFocus();
    EXPECT_NE(face(), toQColor(look.ColorHot));
}

// The button is as big as its caption or picture plus 8 x 4, and keeps its size without an
// appearance to measure with.
TEST(ExtButtonFace, AdjustToContentAddsTheMargins)
{
    TExtButton button;
    button.resize(50, 50);
    button.Caption = QStringLiteral("Apply");
    button.AdjustToContent();
    EXPECT_EQ(button.size(), QSize(50, 50));
    TExtButtonAppearance look;
    button.Appearance = &look;
    button.AdjustToContent();
    const QSize text = GetTextSize(QFontMetrics(look.Font), QStringLiteral("Apply"));
    EXPECT_EQ(button.size(), text + QSize(8, 4));
    button.Caption.clear();
    button.AdjustToContent();
    EXPECT_EQ(button.size(), QSize(8, 4));
    QImage picture(10, 12, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    button.Image = picture;
    button.AdjustToContent();
    EXPECT_EQ(button.size(), QSize(18, 16));
}

// Every writer of a published colour and of the gradient reports a change, once, and only when
// the value differs.
TEST(ExtButtonAppearance, WritersReportChanges)
{
    using Write = void (TExtButtonAppearance::*)(TColor);
    const std::pair<const char*, Write> writers[] = {
        {"BorderColor", &TExtButtonAppearance::SetBorderColor},
        {"BorderColorHot", &TExtButtonAppearance::SetBorderColorHot},
        {"BorderColorDown", &TExtButtonAppearance::SetBorderColorDown},
        {"BorderColorDisabled", &TExtButtonAppearance::SetBorderColorDisabled},
        {"Color", &TExtButtonAppearance::SetColor},
        {"ColorTo", &TExtButtonAppearance::SetColorTo},
        {"ColorDown", &TExtButtonAppearance::SetColorDown},
        {"ColorDownTo", &TExtButtonAppearance::SetColorDownTo},
        {"ColorHot", &TExtButtonAppearance::SetColorHot},
        {"ColorHotTo", &TExtButtonAppearance::SetColorHotTo},
        {"ColorDisabled", &TExtButtonAppearance::SetColorDisabled},
        {"ColorDisabledTo", &TExtButtonAppearance::SetColorDisabledTo},
    };
    for (const auto& [name, write] : writers) {
        TExtButtonAppearance a;
        int changes = 0;
        a.OnChange = [&] { ++changes; };
        (a.*write)(0x123456);
        (a.*write)(0x123456);
        EXPECT_EQ(changes, 1) << name;
    }
    TExtButtonAppearance a;
    int changes = 0;
    a.OnChange = [&] { ++changes; };
    a.SetGradient(gdVertical);
    a.SetGradient(gdHorizontal);
    EXPECT_EQ(a.Gradient, gdHorizontal);
    EXPECT_EQ(changes, 1);
}

// Assign copies every colour and the gradient through the writers, each that differs reporting
// its change, and leaves the font.
TEST(ExtButtonAppearance, AssignGoesThroughTheWriters)
{
    TExtButtonAppearance source;
    source.Color = 0x0000FF;
    source.ColorChecked = 0x00FF00;
    source.Gradient = gdHorizontal;
    source.Font.setFamily(QStringLiteral("Courier"));
    TExtButtonAppearance a;
    int changes = 0;
    a.OnChange = [&] { ++changes; };
    a.Assign(source);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(a.Color, TColor(0x0000FF));
    EXPECT_EQ(a.ColorChecked, TColor(0x00FF00));
    EXPECT_EQ(a.Gradient, gdHorizontal);
    EXPECT_EQ(a.Font.family(), QStringLiteral("Tahoma"));
    a.Assign(source);
    EXPECT_EQ(changes, 3);
}

// Painting

QRgb leftEdge(QWidget* w) { return w->grab().toImage().pixel(0, w->height() / 2); }

TEST_F(DropDownFixture, BorderColoursFocusAndDisabled)
{
    edit->SetBorderColor(clRed);
    edit->FocusBorderColor = clBlue;
    edit->clearFocus();
    EXPECT_EQ(qRed(leftEdge(edit)), 255);
    EXPECT_EQ(qBlue(leftEdge(edit)), 0);
    window.activateWindow();
    edit->setFocus();
    QCoreApplication::processEvents();
    if (edit->hasFocus()) {
        EXPECT_EQ(qBlue(leftEdge(edit)), 255);
        EXPECT_EQ(qRed(leftEdge(edit)), 0);
    }
    edit->setEnabled(false);
    EXPECT_EQ(leftEdge(edit) & 0xFFFFFF, 0xC0C0C0u);
    edit->setEnabled(true);
    edit->clearFocus();
    edit->SetBorderColor(clNone);
    edit->FocusBorderColor = clNone;
    edit->Flat = true;
    // The flat look hides the frame in the parent's colour until the mouse comes.
    EXPECT_EQ(QColor(leftEdge(edit)), window.palette().color(QPalette::Window));
    // With the pointer over it: a sunken edge, dark top and left, light bottom and right.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(edit, &enter);
    const QImage hot = edit->grab().toImage();
    const int right = hot.width() - 1;
    const int bottom = hot.height() - 1;
    const QPalette& pal = edit->palette();
    EXPECT_EQ(hot.pixel(0, bottom / 2), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(hot.pixel(right / 2, 0), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(hot.pixel(right / 2, bottom), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(hot.pixel(right, bottom / 2), pal.color(QPalette::Light).rgb());
}

// A focused edit that takes no typing shows its value highlighted, unless FocusDraw is off;
// an editable one, or one without the focus, shows the edit as it is.
TEST_F(DropDownFixture, FocusedValueOfANonEditableEditShowsHighlighted)
{
    ASSERT_NO_FATAL_FAILURE(focusNonEditableValue());
    const QPoint inside(3, edit->height() / 2);
    const QColor highlight = edit->palette().color(QPalette::Highlight);
    EXPECT_EQ(edit->grab().toImage().pixelColor(inside), highlight);
    edit->FocusDraw = false;
    EXPECT_NE(edit->grab().toImage().pixelColor(inside), highlight);
    edit->FocusDraw = true;
    edit->SetEditorEnabled(true);
    EXPECT_NE(edit->grab().toImage().pixelColor(inside), highlight);
    edit->SetEditorEnabled(false);
    edit->clearFocus();
    EXPECT_NE(edit->grab().toImage().pixelColor(inside), highlight);

    // Without the highlight, the focused edit shows no caret unless it takes typing.
    edit->FocusDraw = false;
    const auto caretArea = [this](bool focused) {
        if (focused)
            edit->setFocus();
        else
            edit->clearFocus();
        QCoreApplication::processEvents();
        edit->setCursorPosition(2);
        const QRect r =
            edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-1, 0, 1, 0);
        return edit->grab().toImage().copy(r);
    };
    EXPECT_EQ(caretArea(true), caretArea(false));
    edit->SetEditorEnabled(true);
    EXPECT_NE(caretArea(true), caretArea(false));
}

// The highlight of a focused non-editable edit is framed in black inside the edit's frame and
// stops short of the drop button: the last column is width - button - 2, the last row
// height - 3.
TEST_F(DropDownFixture, FocusedValueHighlightStopsLeftOfTheButton)
{
    ASSERT_NO_FATAL_FAILURE(focusNonEditableValue());
    const QImage img = edit->grab().toImage();
    const int right = edit->width() - edit->DropDownButtonWidth() - 2;
    const int bottom = edit->height() - 3;
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(img.pixel(2, 10) & 0xFFFFFF, black & 0xFFFFFF);
    EXPECT_EQ(img.pixel(10, 2) & 0xFFFFFF, black & 0xFFFFFF);
    EXPECT_EQ(img.pixel(right, 10) & 0xFFFFFF, black & 0xFFFFFF);
    EXPECT_EQ(img.pixel(10, bottom) & 0xFFFFFF, black & 0xFFFFFF);
    EXPECT_NE(img.pixel(right + 1, 10) & 0xFFFFFF, black & 0xFFFFFF);
    EXPECT_NE(img.pixel(10, bottom + 1) & 0xFFFFFF, black & 0xFFFFFF);
}

// The drop button's Focused state is the edit's hot state: the pointer over the edit or the
// focus in it.
TEST_F(DropDownFixture, ButtonFocusedFollowsTheHotEdit)
{
    TExtDropDownSpeedButton* arrow = edit->Button()->button();
    edit->clearFocus();
    EXPECT_FALSE(arrow->Focused());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(105, 55));
    QApplication::sendEvent(edit, &enter);
    EXPECT_TRUE(arrow->Focused());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(edit, &leave);
    EXPECT_FALSE(arrow->Focused());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_TRUE(arrow->Focused());
    edit->clearFocus();
    EXPECT_FALSE(arrow->Focused());
}

// The caption's width leaves out the accelerator's ampersand, which the label does not show: a
// label left of the edit ends the margin before it.
TEST_F(DropDownFixture, LabelLeftOfTheEditMeasuresTheShownCaption)
{
    edit->SetLabelCaption(QStringLiteral("&Name"));
    const QFontMetrics fm(edit->label()->font());
    const int shown =
        fm.boundingRect(QRect(0, 0, 1000, 255), Qt::TextSingleLine, QStringLiteral("Name")).right()
        + 1;
    EXPECT_EQ(edit->label()->x(), 100 - shown - 4);
}

TEST_F(DropDownFixture, LabelFollowsTheEdit)
{
    edit->SetLabelCaption(QStringLiteral("Name"));
    edit->SetLabelPosition(lpTopLeft);
    ASSERT_NE(edit->label(), nullptr);
    EXPECT_EQ(edit->label()->x(), 100);
    EXPECT_EQ(edit->label()->geometry().bottom() + 1, 50 - 4);
    edit->move(120, 80);
    EXPECT_EQ(edit->label()->x(), 120);
    edit->SetLabelCaption(QString());
    EXPECT_NE(edit->label(), nullptr);
}

// The label of an edit without a parent stays hidden (it would be a window of its own); the
// label follows the edit into a window it is placed in, and on to another parent.
TEST(ExtDropDownLabel, TopLevelEditShowsNoStrayLabel)
{
    test::FakeClipboard clip;
    QWidget window;
    auto* edit = new TExtCustomDropDown(nullptr, &clip);
    edit->SetLabelCaption(QStringLiteral("Name"));
    edit->show();
    edit->move(50, 50);
    ASSERT_NE(edit->label(), nullptr);
    EXPECT_FALSE(edit->label()->isVisible());
    edit->setParent(&window);
    window.show();
    edit->show();
    EXPECT_EQ(edit->label()->parentWidget(), &window);
    EXPECT_TRUE(edit->label()->isVisible());
    auto* page = new QWidget(&window);
    page->show();
    edit->setParent(page);
    edit->show();
    EXPECT_EQ(edit->label()->parentWidget(), page);
    EXPECT_EQ(edit->label()->y(), edit->y());
}

// Until Loaded the label shows LabelFont. After Loaded, an edit that takes its parent's font
// gives that font to its label, follows it when the parent's font changes and ignores
// LabelFont; an edit with a font of its own keeps the label in LabelFont.
TEST(ExtDropDownLabel, LoadedEditWithParentFontLendsItToTheLabel)
{
    test::FakeClipboard clip;
    QFont labelFont = QApplication::font();
    labelFont.setPointSize(15);
    for (const bool ownFont : {false, true}) {
        QWidget window;
        window.resize(400, 100);
        auto* edit = new TExtCustomDropDown(&window, &clip);
        edit->setGeometry(150, 10, 200, 24);
        if (ownFont) {
            QFont f = QApplication::font();
            f.setPointSize(11);
            edit->setFont(f);
        }
        edit->SetLabelCaption(QStringLiteral("Caption"));
        edit->SetLabelFont(labelFont);
        window.show();
        QLabel* label = edit->label();
        EXPECT_EQ(label->font().pointSize(), 15) << ownFont;
        edit->Loaded();
        EXPECT_EQ(edit->ParentFont(), !ownFont);
        EXPECT_EQ(label->font().pointSize(), ownFont ? 15 : QApplication::font().pointSize())
            << ownFont;
        QFont big = window.font();
        big.setPointSize(22);
        window.setFont(big);
        EXPECT_EQ(label->font().pointSize(), ownFont ? 15 : 22) << ownFont;
        // Placed by the font it shows: left of the edit, its right edge at the margin.
        const int w = QFontMetrics(label->font())
                          .boundingRect(QRect(0, 0, 1000, 255), Qt::TextSingleLine, label->text())
                          .right()
                      + 1;
        EXPECT_EQ(label->x(), 150 - w - 4) << ownFont;
        QFont small = labelFont;
        small.setPointSize(9);
        edit->SetLabelFont(small);
        EXPECT_EQ(edit->LabelFont().pointSize(), ownFont ? 9 : 15) << ownFont;
        EXPECT_EQ(label->font().pointSize(), ownFont ? 9 : 22) << ownFont;
    }
}

TEST(ExtDropDownStyles, CustomOnlyRecordsVistaSwapsFooter)
{
    test::FakeClipboard clip;
    TExtCustomDropDown e(nullptr, &clip);
    e.DropDownColor = 0x123456;
    e.SetComponentStyle(tsCustom);
    EXPECT_EQ(e.GetComponentStyle(), tsCustom);
    EXPECT_EQ(e.DropDownColor, 0x123456u);
    e.SetComponentStyle(tsWindowsVista);
    EXPECT_EQ(e.DropDownHeader().Color, 0xFFFDF9u);
    EXPECT_EQ(e.DropDownFooter().Color, 0xFFFAF0u);
    EXPECT_EQ(e.DropDownFooter().ColorTo, 0xFFFDF9u);
    EXPECT_EQ(e.ButtonAppearance().BorderColorChecked, 0xFEDF9Au);
    EXPECT_EQ(e.ButtonAppearance().BorderColorDown, 0xFEDF9Au);
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// Every edit type with the texts a cell may hold or a user may paste: a sane text, and opening
// then closing the popup without a change leaves it as it was.
TEST(ExtDropDownBadInput, OpeningAndCommittingChangesNothing)
{
    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    host.show();
    const QString texts[] = {QString(),
                             QStringLiteral("-"),
                             QStringLiteral("Error"),
                             QStringLiteral("1e999"),
                             QStringLiteral("NaN"),
                             QStringLiteral("31/02/2024"),
                             QStringLiteral("0"),
                             QStringLiteral("9999-99-99"),
                             QString::fromUtf8("\xe2\x80\x8f\xd9\xa3\xf0\x9f\x98\x80\x01"),
                             QString(1 << 20, u'8')};
    for (const DropDownLocale& loc : {DropDownLocale{u'.', u','}, DropDownLocale{u',', u','},
                                      DropDownLocale{QChar(), QChar()}}) {
        for (int type = etString; type <= etValidChars; ++type) {
            for (int precision : {-5, 0, 2, 400}) {
                TExtCustomDropDown edit(&host, &clip, &clock);
                edit.setFixedLocale(loc);
                edit.SetEditType(TDropDownEditType(type));
                edit.SetPrecision(precision);
                for (const QString& t : texts) {
                    edit.SetText(t);
                    const QString shown = edit.text();
                    EXPECT_LE(shown.size(), t.size() + t.size() / 3 + 24);
                    edit.ShowDropDown();
                    QTest::keyClick(edit.dropDownForm(), Qt::Key_Return);
                    EXPECT_EQ(edit.text(), shown) << type << " " << precision;
                    edit.ShowDropDown();
                    QTest::keyClick(edit.dropDownForm(), Qt::Key_Escape);
                    EXPECT_EQ(edit.text(), shown) << type << " " << precision;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

TEST(DropDownEditButton, KeepsItsWidth)
{
    test::FakeClipboard clip;
    TExtCustomDropDown edit(nullptr, &clip);
    edit.Button()->setBoundsFitted(QRect(0, 0, 40, 20));
    EXPECT_EQ(edit.Button()->size(), QSize(16, 20));
    EXPECT_EQ(edit.Button()->button()->geometry(), QRect(0, 0, 16, 20));
}

// Pressing the arrow brings the focus to its focus control (the edit, unless set otherwise),
// when that one takes the focus by tab; a destroyed focus control is forgotten.
TEST_F(DropDownFixture, PressingTheArrowFocusesTheFocusControl)
{
    auto* other = new QLineEdit(&window);
    other->setGeometry(100, 100, 80, 21);
    other->show();
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    TDropDownEditButton* host = edit->Button();
    EXPECT_EQ(host->FocusControl(), edit);
    QTest::mousePress(host->button(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(edit->hasFocus());
    QTest::mouseRelease(host->button(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(edit->DroppedDown());
    edit->HideDropDown(true);

    host->SetFocusControl(other);
    edit->setFocus();
    QTest::mouseClick(host->button(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(other->hasFocus());
    edit->HideDropDown(true);

    other->setFocusPolicy(Qt::ClickFocus);
    edit->setFocus();
    QTest::mouseClick(host->button(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(edit->hasFocus());
    edit->HideDropDown(true);

    delete other;
    EXPECT_EQ(host->FocusControl(), nullptr);
    QTest::mouseClick(host->button(), Qt::LeftButton, {}, QPoint(4, 4));
    edit->HideDropDown(true);
}

// The host's OnClick is the left button's release after a press on the arrow, wherever the
// release happens; leaving the arrow with the button held and coming back fires nothing yet.
TEST(DropDownEditButton, OnClickIsTheLeftReleaseWhereverItHappens)
{
    test::FakeClipboard clip;
    QWidget window;
    window.resize(300, 100);
    TExtCustomDropDown edit(&window, &clip);
    edit.setGeometry(10, 10, 150, 22);
    window.show();
    TDropDownEditButton* host = edit.Button();
    TExtDropDownSpeedButton* arrow = host->button();
    int clicks = 0;
    QObject::connect(host, &TDropDownEditButton::OnClick, [&] { ++clicks; });
    auto move = [arrow](QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, arrow->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(arrow, &e);
    };
    QTest::mousePress(arrow, Qt::LeftButton, {}, QPoint(4, 4));
    move(QPoint(60, 40));
    move(QPoint(4, 4));
    move(QPoint(60, 40));
    EXPECT_EQ(clicks, 0);
    QTest::mouseRelease(arrow, Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(arrow, Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_EQ(clicks, 1);
    edit.HideDropDown(true);
}

// NumGlyphs splits the glyph into side-by-side pictures: up, disabled, pressed, down (checked).
// A state whose picture the strip lacks shows the up one, greyed when disabled.
struct ArrowGlyphCase {
    const char* name;
    int numGlyphs;  // as set; the strip is as many 12-pixel pictures wide, at most four
    bool disabled;
    bool pressed;
    bool checked;
    QColor expected;  // invalid: neither of the strip's colours
};

const QColor kFrameColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

const ArrowGlyphCase kArrowGlyphs[] = {
    {"Up", 4, false, false, false, Qt::red},
    {"Disabled", 4, true, false, false, Qt::green},
    {"Pressed", 4, false, true, false, Qt::blue},
    {"Checked", 4, false, false, true, Qt::yellow},
    {"PressedWithoutItsPictureShowsUp", 2, false, true, false, Qt::red},
    {"CheckedWithoutItsPictureShowsUp", 3, false, false, true, Qt::red},
    {"DisabledWithoutItsPictureIsGreyed", 1, true, false, false, QColor()},
    {"MoreThanFourCountsAsFour", 9, false, true, false, Qt::blue},
    {"LessThanOneCountsAsOne", 0, false, true, false, Qt::red},
};

class ArrowGlyph : public ::testing::TestWithParam<ArrowGlyphCase> {};

TEST_P(ArrowGlyph, ShowsTheStatesPicture)
{
    const ArrowGlyphCase& c = GetParam();
    test::FakeClipboard clip;
    TExtCustomDropDown edit(nullptr, &clip);
    TDropDownEditButton* host = edit.Button();
    host->setBoundsFitted(QRect(0, 0, 16, 20));
    const int frames = std::clamp(c.numGlyphs, 1, 4);
    QImage strip(12 * frames, 12, QImage::Format_RGB32);
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                strip.setPixelColor(12 * f + x, y, kFrameColours[f]);
        strip.setPixelColor(12 * f, 11, Qt::magenta);  // each picture's see-through colour
    }
    host->SetGlyph(strip);
    host->SetNumGlyphs(c.numGlyphs);
    EXPECT_EQ(host->NumGlyphs(), frames);
    EXPECT_EQ(host->Glyph(), strip);
    TExtDropDownSpeedButton* b = host->button();
    b->setEnabled(!c.disabled);
    b->setDown(c.pressed);
    b->setCheckable(c.checked);
    b->setChecked(c.checked);
    const QColor shown = b->grab().toImage().pixelColor(4, 4);
    if (c.expected.isValid()) {
        EXPECT_EQ(shown, c.expected);
    } else {
        for (const QColor& colour : kFrameColours)
            EXPECT_NE(shown, colour);
    }
}

INSTANTIATE_TEST_SUITE_P(States, ArrowGlyph, ::testing::ValuesIn(kArrowGlyphs), test::CaseName());

// The arrow's look by state: the host's face colours (hot, then pressed, win), the edit's
// border colour down the left edge and the arrow colour; and the push-button style's edge.
struct ArrowLookCase {
    const char* name;
    bool custom;      // the host's colours set
    bool pushButton;  // ButtonStyle bsButton, flat, unthemed
    bool etched;
    bool down;
    bool up;  // SetUp: never the pressed look
    QPoint at;
    QColor expected;  // invalid: the palette's light colour
    bool checked = false;
};

// The colours below as the host's 0x00BBGGRR values set them.
const QColor kFace(0xFF, 0x00, 0x00);       // 0x0000FF
const QColor kHot(0x00, 0xFF, 0x00);        // 0x00FF00
const QColor kArrowHot(0xFF, 0x00, 0xFF);   // 0xFF00FF
const QColor kPress(0x00, 0x00, 0xFF);      // 0xFF0000
const QColor kArrow(0x00, 0x80, 0x00);      // 0x008000
const QColor kArrowDown(0xFF, 0xFF, 0x00);  // 0x00FFFF
const QColor kBorder(0x80, 0x00, 0x80);     // 0x800080

const ArrowLookCase kArrowLooks[] = {
    {"FaceInButtonColor", true, false, false, false, false, {12, 3}, kFace},
    {"PressedFaceInButtonColorDown", true, false, false, true, false, {12, 3}, kPress},
    {"SetUpKeepsTheUnpressedFace", true, false, false, true, true, {12, 3}, kFace},
    {"LeftEdgeInTheEditsBorderColor", true, false, false, false, false, {0, 5}, kBorder},
    {"ArrowInButtonTextColor", true, false, false, false, false, {8, 8}, kArrow},
    {"PressedArrowInButtonTextColorDown", true, false, false, true, false, {8, 8}, kArrowDown},
    {"CheckedFaceInButtonColorDown", true, false, false, false, false, {12, 3}, kPress, true},
    {"RaisedPushButtonEdgeIsLight", false, true, false, false, false, {0, 0}, QColor()},
    {"EtchedPushButtonEdgeIsDark", false, true, true, false, false, {0, 0}, QColor(Qt::darkGray)},
    {"PressedPushButtonEdgeIsFlat", false, true, false, true, false, {0, 0}, QColor(Qt::darkGray)},
    {"PushButtonFaceInButtonFace", false, true, false, false, false, {8, 10}, QColor()},
    // Classic: over the raised face a button-face line along the top and left edges, a white
    // line inside it, and the black triangle, pressed or not.
    {"ClassicOuterLeftLineInButtonFace", false, false, false, false, false, {0, 5}, QColor()},
    {"ClassicInnerLeftLineWhite", false, false, false, false, false, {1, 5}, Qt::white},
    {"ClassicInnerTopLineWhite", false, false, false, false, false, {7, 1}, Qt::white},
    {"ClassicArrowBlack", false, false, false, false, false, {8, 8}, Qt::black},
    {"ClassicPressedArrowBlack", false, false, false, true, false, {8, 8}, Qt::black},
};

class ArrowLook : public ::testing::TestWithParam<ArrowLookCase> {};

TEST_P(ArrowLook, PaintsTheStatesColours)
{
    const ArrowLookCase& c = GetParam();
    test::FakeClipboard clip;
    TExtCustomDropDown edit(nullptr, &clip);
    edit.setThemeTraits(ThemeTraits{false, true});
    edit.SetBorderColor(0x800080);
    TDropDownEditButton* host = edit.Button();
    host->setBoundsFitted(QRect(0, 0, 16, 20));
    TExtDropDownSpeedButton* b = host->button();
    QPalette pal = b->palette();
    pal.setColor(QPalette::Dark, Qt::darkGray);
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Button, Qt::lightGray);
    b->setPalette(pal);
    if (c.custom) {
        host->ButtonColor = 0x0000FF;
        host->ButtonColorHot = 0x00FF00;
        host->ButtonColorDown = 0xFF0000;
        host->ButtonTextColor = 0x008000;
        host->ButtonTextColorDown = 0x00FFFF;
    }
    if (c.pushButton) {
        b->SetButtonStyle(bsButton);
        b->SetFlat(true);
        b->SetEtched(c.etched);
    }
    if (c.up)
        b->SetUp();
    b->setDown(c.down);
    b->setCheckable(c.checked);
    b->setChecked(c.checked);
    const QImage img = b->grab().toImage();
    QColor expected = c.expected;
    if (!expected.isValid())
        expected = c.at == QPoint(0, 0) ? QColor(Qt::white) : toQColor(clBtnFace, b->palette());
    EXPECT_EQ(img.pixelColor(c.at), expected);
}

INSTANTIATE_TEST_SUITE_P(States, ArrowLook, ::testing::ValuesIn(kArrowLooks), test::CaseName());

// The host's hot and pressed colours over the pointer and while held; a state colour left
// unset keeps the colour of the state before it.
struct ArrowStateColourCase {
    const char* name;
    bool hot;
    bool pressed;
    bool unset;  // no hot or pressed face and arrow colours
    QPoint at;
    QColor expected;
};

const ArrowStateColourCase kArrowStateColours[] = {
    {"HotFace", true, false, false, {12, 3}, kHot},
    {"HotArrow", true, false, false, {8, 8}, kArrowHot},
    {"HotPressedFace", true, true, false, {12, 3}, kPress},
    {"HotPressedArrow", true, true, false, {8, 8}, kArrowDown},
    {"UnsetHotKeepsTheFace", true, false, true, {12, 3}, kFace},
    {"UnsetHotKeepsTheArrow", true, false, true, {8, 8}, kArrow},
    {"UnsetPressedKeepsTheFace", true, true, true, {12, 3}, kFace},
    {"UnsetPressedKeepsTheArrow", false, true, true, {8, 8}, kArrow},
};

class ArrowStateColour : public ::testing::TestWithParam<ArrowStateColourCase> {};

TEST_P(ArrowStateColour, FillsTheStatesColour)
{
    const ArrowStateColourCase& c = GetParam();
    test::FakeClipboard clip;
    TExtCustomDropDown edit(nullptr, &clip);
    TDropDownEditButton* host = edit.Button();
    host->setBoundsFitted(QRect(0, 0, 16, 20));
    host->ButtonColor = 0x0000FF;
    host->ButtonTextColor = 0x008000;
    if (!c.unset) {
        host->ButtonColorHot = 0x00FF00;
        host->ButtonColorDown = 0xFF0000;
        host->ButtonTextColorHot = 0xFF00FF;
        host->ButtonTextColorDown = 0x00FFFF;
    }
    TExtDropDownSpeedButton* b = host->button();
    if (c.hot) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(b, &enter);
    }
    b->setDown(c.pressed);
    EXPECT_EQ(b->grab().toImage().pixelColor(c.at), c.expected);
}

INSTANTIATE_TEST_SUITE_P(States, ArrowStateColour, ::testing::ValuesIn(kArrowStateColours),
                         test::CaseName());

// The themed looks by state. The arrow: normal, hot, pressed and disabled (a read-only edit)
// each differ, and before Vista the part is placed otherwise. The push button: a glyph with a
// caption sits 4 pixels in, centred vertically, and the caption starts two pixels right of it.
TEST(ExtDropDownButton, ThemedLooksByState)
{
    test::FakeClipboard clip;
    QWidget window;
    TExtCustomDropDown edit(&window, &clip);
    edit.setGeometry(5, 5, 150, 24);
    window.show();
    TDropDownEditButton* host = edit.Button();
    TExtDropDownSpeedButton* b = host->button();
    auto shot = [b](bool hot, bool pressed) {
        if (hot) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(b, &enter);
        }
        b->setDown(pressed);
        const QImage img = b->grab().toImage();
        b->setDown(false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        return img;
    };
    const QImage normal = shot(false, false);
    const QImage hot = shot(true, false);
    const QImage pressed = shot(false, true);
    edit.setReadOnly(true);
    const QImage disabled = shot(false, false);
    // Disabled is one look: the pointer over it or a press changes nothing.
    EXPECT_EQ(shot(true, false), disabled);
    EXPECT_EQ(shot(false, true), disabled);
    edit.setReadOnly(false);
    const QImage looks[] = {normal, hot, pressed, disabled};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(looks[i], looks[j]) << i << " and " << j;
    // The arrow itself greys: its darkest pixel is clearly lighter than the live arrow's.
    const auto darkest = [](const QImage& img) {
        int least = 255;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                least = std::min(least, qGray(img.pixel(x, y)));
        return least;
    };
    EXPECT_GT(darkest(disabled), darkest(normal) + 40);
    edit.setThemeTraits(ThemeTraits{true, false});
    EXPECT_NE(shot(false, false), normal);

    edit.setThemeTraits(ThemeTraits{true, true});
    host->FBWidth = 60;
    host->setBoundsFitted(QRect(0, 0, 60, 22));
    b->SetButtonStyle(bsButton);
    QImage glyph(8, 8, QImage::Format_RGB32);
    glyph.fill(Qt::blue);
    glyph.setPixelColor(0, 7, Qt::magenta);  // the see-through colour
    host->SetGlyph(glyph);
    host->SetButtonCaption(QStringLiteral("WW"));
    const QImage img = b->grab().toImage();
    const int top = 2 + (b->height() - 4 - 8) / 2;
    EXPECT_EQ(img.pixelColor(4, top + 1), QColor(Qt::blue));
    EXPECT_NE(img.pixelColor(3, top + 1), QColor(Qt::blue));
    auto darkIn = [&img](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 3; y < img.height() - 3; ++y)
                n += qGray(img.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_EQ(darkIn(12, 14), 0) << "the gap between glyph and caption";
    EXPECT_GT(darkIn(14, 40), 5) << "the caption";
}

// The drop button's hint and glyph: the hint becomes its tooltip, the glyph replaces the arrow;
// both are copied by Assign, and emptying them puts the plain button back.
TEST(ExtDropDownButton, HintAndGlyphReachTheButton)
{
    test::FakeClipboard clip;
    QWidget host;
    host.resize(200, 60);
    TExtCustomDropDown e(&host, &clip);
    e.setGeometry(5, 5, 150, 24);
    host.show();
    EXPECT_TRUE(e.DropDownButtonHint().isEmpty());
    EXPECT_TRUE(e.DropDownButtonGlyph().isNull());
    e.SetDropDownButtonHint(QStringLiteral("Open the list"));
    EXPECT_EQ(e.Button()->toolTip(), QStringLiteral("Open the list"));
    EXPECT_EQ(e.Button()->button()->toolTip(), QStringLiteral("Open the list"));

    // The bottom-left pixel's colour is the glyph's see-through colour.
    QImage glyph(12, 12, QImage::Format_ARGB32);
    glyph.fill(Qt::green);
    glyph.setPixelColor(0, 11, Qt::magenta);
    e.SetDropDownButtonGlyph(glyph);
    const QPoint inButton = e.Button()->mapTo(&e, QPoint(4, 4));
    EXPECT_EQ(e.grab().toImage().pixelColor(inButton), QColor(Qt::green));
    const QPoint keyPixel = e.Button()->mapTo(&e, QPoint(0, 11));
    EXPECT_EQ(e.grab().toImage().pixelColor(keyPixel), QColor(0x80, 0x80, 0x80));

    TExtCustomDropDown copy(&host, &clip);
    copy.Assign(&e);
    EXPECT_EQ(copy.DropDownButtonHint(), QStringLiteral("Open the list"));
    EXPECT_EQ(copy.Button()->toolTip(), QStringLiteral("Open the list"));
    EXPECT_EQ(copy.DropDownButtonGlyph(), glyph);

    e.SetDropDownButtonHint(QString());
    EXPECT_TRUE(e.Button()->toolTip().isEmpty());
    e.SetDropDownButtonGlyph(QImage());
    EXPECT_NE(e.grab().toImage().pixelColor(inButton), QColor(Qt::green));
}

}  // namespace
}  // namespace zfw
