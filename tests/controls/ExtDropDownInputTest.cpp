// The drop-down edit's key, mouse, paste and focus rules driven through real Qt events.

#include "controls/ExtDropDown.h"

#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Records the keys that reach the window holding the edit.
class KeyWindow : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};

class DropDownInput : public ::testing::Test {
protected:
    DropDownInput()
    {
        window.resize(400, 300);
        edit = new TExtCustomDropDown(&window, &clip, &clock);
        edit->setFixedLocale(DropDownLocale{u'.', u','});
        edit->setGeometry(10, 10, 200, 21);
        other = new QLineEdit(&window);
        other->setGeometry(10, 60, 100, 21);
        clock.ms = 100000;
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
        edit->setFocus();
    }

    // A point over the character boundary `pos`.
    QPoint charPoint(int pos) const
    {
        const int y = edit->height() / 2;
        for (int x = 0; x < edit->width(); ++x) {
            if (edit->cursorPositionAt(QPoint(x, y)) == pos)
                return {x + 2, y};
        }
        return {0, y};
    }

    test::FakeClipboard clip;
    test::FakeClock clock;
    KeyWindow window;
    TExtCustomDropDown* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DropDownInput, EscSelectsTheValueAndCaretKeysStayInIt)
{
    // Esc with CanUndo selects the value and clears the modified state, text kept.
    edit->SetPrefix(QStringLiteral("$"));
    edit->SetSuffix(QStringLiteral("%"));
    edit->SetText(QStringLiteral("abc"));
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_TRUE(edit->GetIsModified());
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->GetText(), QStringLiteral("abcx"));
    EXPECT_EQ(edit->selectionStart(), 1);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abcx"));
    EXPECT_FALSE(edit->GetIsModified());
    // Shift+End from inside the value selects to the value's end.
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("bcx"));
    // Left at the end of the prefix stays.
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 1);
    // Shift+Left at the prefix end does not select the prefix.
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_FALSE(edit->hasSelectedText());
    // Ctrl+Left / Ctrl+Home never put the caret into the prefix.
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_GE(edit->cursorPosition(), 1);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    EXPECT_LE(edit->cursorPosition(), 5);
    // Ctrl+A.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_GE(edit->selectionStart(), 1);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abcx"));
}

TEST_F(DropDownInput, PrefixAndSuffixGuardKeys)
{
    edit->SetPrefix(QStringLiteral("$"));
    edit->SetSuffix(QStringLiteral("%"));
    edit->SetText(QStringLiteral("abc"));
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("$bc%"));
    // Shift+Right stops at the value's end; Delete there removes nothing.
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("c"));
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("$b%"));
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("$b%"));
    // Shift+Home selects the whole value, the caret at the prefix's end.
    edit->SetText(QStringLiteral("bcd"));
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("bcd"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    // In one line Ctrl+End and Ctrl+Home are End and Home.
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(edit->cursorPosition(), 4);
    EXPECT_FALSE(edit->hasSelectedText());
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("bcd"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    // Money regroups as digits are typed.
    edit->SetPrefix(QString());
    edit->SetSuffix(QString());
    edit->SetEditType(etMoney);
    edit->SetPrecision(2);
    edit->SetText(QStringLiteral("123"));
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_4);
    EXPECT_EQ(edit->text(), QStringLiteral("1,234.00"));
    // Alt+Down opens and closes the popup.
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(edit->DroppedDown());
    QTest::keyClick(edit->dropDownForm(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(edit->DroppedDown());
    edit->HideDropDown(true);
}

TEST_F(DropDownInput, EnterAndEscReachTheWindow)
{
    edit->SetText(QStringLiteral("abc"));
    window.keys.clear();
    edit->DefaultHandling = false;
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_Return}) << "df false";
    window.keys.clear();
    edit->DefaultHandling = true;
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_Return});
    window.keys.clear();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_Escape});
    edit->DefaultHandling = false;
    window.keys.clear();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_Escape});
    window.keys.clear();
    // Enter is the edit's own key press as well; Ctrl+Enter only the window's.
    QSignalSpy enters(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(window.keys.contains(Qt::Key_Return));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_EQ(enters.count(), 0);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(enters.count(), 1);
    // Ctrl+Enter goes to the window and leaves an open popup open.
    edit->ShowDropDown();
    ASSERT_TRUE(edit->DroppedDown());
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(edit->DroppedDown());
    edit->HideDropDown(false);
    // ReturnIsTab moves the focus on.
    edit->ReturnIsTab = true;
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(DropDownInput, NotEditableTakesOnlyPopupKeys)
{
    edit->SetText(QStringLiteral("abc"));
    edit->SetEditorEnabled(false);
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_TRUE(edit->DroppedDown());
    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_FALSE(edit->DroppedDown());
    // A click opens the popup.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(edit->DroppedDown());
    edit->HideDropDown(true);
    // A double click is one more press: it opens the popup and selects no word.
    edit->SetText(QStringLiteral("one two"));
    clock.ms += 1000;
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(20, 10),
                    edit->mapToGlobal(QPointF(20, 10)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &dbl);
    EXPECT_TRUE(edit->DroppedDown());
    EXPECT_EQ(edit->selectedText(), QString());
    edit->HideDropDown(true);
}

TEST_F(DropDownInput, DeleteKeepsTheIntegerPartWithinTheLimit)
{
    edit->SetEditType(etFloat);
    edit->SetPrecision(2);
    edit->SetLengthLimit(3);
    edit->SetText(QStringLiteral("123.4"));
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->GetText(), QStringLiteral("123.40"));
    QTest::keyClick(edit, Qt::Key_4);
    EXPECT_EQ(edit->GetText(), QStringLiteral("123.40"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->GetText(), QStringLiteral("12.40"));
}

TEST_F(DropDownInput, BackspaceClearingTheValueChangesOnce)
{
    edit->SetText(QStringLiteral("abc"));
    QSignalSpy edited(edit, &QLineEdit::textEdited);
    QSignalSpy changed(edit, &QLineEdit::textChanged);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DropDownInput, PasteHonoursMaxLengthAndPlacesTheSelection)
{
    edit->SetText(QStringLiteral("abcd"));
    edit->setMaxLength(6);
    clip.setText(QStringLiteral("xyz"));
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("abcd"));
    edit->setSelection(1, 2);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("axyzd"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("xyz"));
    EXPECT_TRUE(edit->GetIsModified());
    edit->setMaxLength(32767);
    edit->SetEditType(etMoney);
    edit->SetPrecision(2);
    edit->SetText(QStringLiteral("1234"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,234.00"));
    clip.setText(QStringLiteral("5"));
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("51,234.00"));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

// Typing, regrouping or pasting past MaxLength is refused whole: nothing of the value is cut.
TEST_F(DropDownInput, MaxLengthRefusesWhatWouldNotFit)
{
    edit->setMaxLength(4);
    edit->SetText(QStringLiteral("abcd"));
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), QStringLiteral("abcd"));
    edit->setSelection(1, 1);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), QStringLiteral("axcd"));

    edit->SetEditType(etMoney);
    edit->SetPrecision(2);
    edit->setMaxLength(7);
    edit->SetText(QStringLiteral("123"));
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_4);  // 1,234.00 is eight characters
    EXPECT_EQ(edit->text(), QStringLiteral("123.00"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12.00"));
    edit->setMaxLength(5);
    clip.setText(QStringLiteral("34"));
    edit->setSelection(0, 5);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);  // 34.00 fits, 3,400.00 would not
    EXPECT_EQ(edit->text(), QStringLiteral("34.00"));
    clip.setText(QStringLiteral("3400"));
    edit->setSelection(0, 5);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("34.00"));
}

TEST_F(DropDownInput, MouseKeepsTheCaretInTheValue)
{
    edit->SetPrefix(QStringLiteral("$"));
    edit->SetSuffix(QStringLiteral("%"));
    edit->SetText(QStringLiteral("abcdef"));
    // a click inside the prefix selects the value
    QTest::mouseClick(edit, Qt::LeftButton, {}, charPoint(0) + QPoint(-2, 0));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abcdef")) << edit->cursorPosition();
    // a click beyond the suffix
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(180, 10));
    EXPECT_EQ(edit->cursorPosition(), 7);
    // a press inside the selection and a release elsewhere: the caret goes under the release
    edit->setSelection(2, 3);
    QTest::mousePress(edit, Qt::LeftButton, {}, charPoint(3));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("bcd"));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, charPoint(5));
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 5);
    // A drag that reaches into the suffix is shortened to the value's end.
    QTest::mousePress(edit, Qt::LeftButton, {}, charPoint(3));
    QTest::mouseMove(edit, QPoint(190, 10));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(190, 10));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("cdef"));
    EXPECT_EQ(edit->cursorPosition(), 7);
    // A drag that ends in the prefix selects the value; one that starts there leaves it out.
    QTest::mousePress(edit, Qt::LeftButton, {}, charPoint(4));
    QTest::mouseMove(edit, charPoint(0) + QPoint(-2, 0));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, charPoint(0) + QPoint(-2, 0));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abcdef"));
    edit->setSelection(0, 4);
    QTest::mouseRelease(edit, Qt::LeftButton, {}, charPoint(4));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abc"));
}

// Select-all and the word deletions keep to the value, also where prefix and suffix join the
// value's first and last words, and a money value is regrouped after them.
TEST_F(DropDownInput, WordKeysKeepToTheValue)
{
    edit->SetPrefix(QStringLiteral("x"));
    edit->SetText(QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clip.contents.text, QStringLiteral("abc"));

    edit->SetSuffix(QStringLiteral("kg"));
    edit->SetText(QStringLiteral("abc"));
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("xckg"));
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("xckg"));
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("xkg"));

    edit->SetPrefix(QString());
    edit->SetSuffix(QString());
    edit->SetEditType(etMoney);
    edit->SetText(QStringLiteral("1,234"));
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
}

// A key with Ctrl and Alt that brings a character types it through the filter; no key that
// reaches the line edit's own handling changes the text past the filter.
TEST_F(DropDownInput, CtrlAltCharactersPassTheFilter)
{
    edit->SetEditType(etNumeric);
    edit->SetSuffix(QStringLiteral("%"));
    edit->SetText(QStringLiteral("12"));
    edit->setCursorPosition(2);
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, ctrlAlt, QStringLiteral("x"));
    QApplication::sendEvent(edit, &letter);
    EXPECT_EQ(edit->text(), QStringLiteral("12%"));
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, ctrlAlt, QStringLiteral("5"));
    QApplication::sendEvent(edit, &digit);
    EXPECT_EQ(edit->text(), QStringLiteral("125%"));
}

// Text that arrives other than by keys (a drop, an input method, the middle button's paste
// of the desktop selection) passes the type's filter and keeps out of prefix and suffix.
TEST_F(DropDownInput, TextFromOutsideTheKeysPassesTheFilter)
{
    edit->SetEditType(etNumeric);
    edit->SetPrefix(QStringLiteral("$"));
    edit->SetText(QStringLiteral("12"));
    QMimeData dragged;
    dragged.setText(QStringLiteral("abc"));
    QDragEnterEvent enter(QPoint(5, 10), Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(QPointF(5, 10), Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &drop);
    EXPECT_EQ(edit->text(), QStringLiteral("$12"));

    edit->setCursorPosition(3);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("x5"));
    QApplication::sendEvent(edit, &composed);
    EXPECT_EQ(edit->text(), QStringLiteral("$125"));

    clip.hasSelection = true;
    clip.selection = QStringLiteral("abc");
    QTest::mouseClick(edit, Qt::MiddleButton, {}, charPoint(1));
    EXPECT_EQ(edit->text(), QStringLiteral("$125"));
    clip.selection = QStringLiteral("7");
    QTest::mouseClick(edit, Qt::MiddleButton, {}, charPoint(0) + QPoint(-2, 0));
    EXPECT_EQ(edit->text(), QStringLiteral("$7125"));
    // Without a desktop selection the middle button pastes nothing.
    clip.hasSelection = false;
    QTest::mouseClick(edit, Qt::MiddleButton, {}, charPoint(1));
    EXPECT_EQ(edit->text(), QStringLiteral("$7125"));
}

// A masked value never reaches the clipboard, also in an edit that took the password type
// from another by Assign.
TEST_F(DropDownInput, MaskedValueNeverReachesTheClipboard)
{
    TExtCustomDropDown source(nullptr, &clip, &clock);
    source.SetEditType(etPassword);
    edit->SetText(QStringLiteral("secret"));
    edit->Assign(&source);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    clip.contents.text = QStringLiteral("before");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clip.contents.text, QStringLiteral("before"));
    EXPECT_EQ(edit->GetText(), QStringLiteral("secret"));
}

TEST_F(DropDownInput, FocusFormatsNumbers)
{
    edit->SetEditType(etFloat);
    edit->SetPrecision(2);
    edit->SetText(QStringLiteral("12.5"));
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("12.50"));
    // Tabbing in selects the value; a click lands before the decimal separator.
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12.50"));
    other->setFocus();
    edit->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 2);
    edit->SetText(QString());
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("0.00"));
    edit->AllowNumericNullValue = true;
    edit->setFocus();
    edit->SetEditText(QString());
    other->setFocus();
    EXPECT_EQ(edit->text(), QString());
    edit->AllowNumericNullValue = false;
    edit->SetEditType(etNumeric);
    edit->setFocus();
    edit->SetEditText(QString());
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    // modified kept across the reformat
    edit->SetEditType(etFloat);
    edit->setFocus();
    edit->SetText(QStringLiteral("1"));
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_2);
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("12.00"));
    EXPECT_TRUE(edit->GetIsModified());
}

}  // namespace
}  // namespace zfw
