// TLbButton as a user drives it: mouse, hover and fade, keyboard, accelerator, default and
// cancel button, modal result, and the property writers.

#include "controls/LbButton.h"

#include "support/CaseName.h"
#include "support/PaintRegions.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace zfw {
namespace {

using test::CaseName;

// Sends the enter event straight to the widget at local (5, 5), so the real cursor position plays
// no part.
void enter(QWidget* w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &e);
}

void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// A release reports no buttons held, while press, move and double-click report the given one.
// Events go straight to the widget, so no double-click is synthesised.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint pos = QPoint(5, 5))
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A window with an edit, a radio button, the button under test ("&Apply") and a second one.
class LbButtonWidget : public ::testing::Test {
protected:
    // The dialog owns all four controls. It is shown and made active so focus and keyboard tests
    // work, and the spies are made only after the events of the set-up have run, so they start at
    // zero.
    void SetUp() override
    {
        dialog = std::make_unique<QDialog>();
        dialog->resize(300, 120);
        edit = new QLineEdit(dialog.get());
        edit->setGeometry(10, 10, 100, 23);
        radio = new QRadioButton(QStringLiteral("Radio"), dialog.get());
        radio->setGeometry(10, 40, 100, 23);
        button = new TLbButton(QStringLiteral("&Apply"), dialog.get());
        button->move(150, 10);
        other = new TLbButton(QStringLiteral("Other"), dialog.get());
        other->move(150, 40);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
        clicks = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
        otherClicks = std::make_unique<QSignalSpy>(other, &QAbstractButton::clicked);
    }

    // Gives w the focus and lets the focus events run; the assertion stops only this helper, not
    // the calling test.
    void focus(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
    }

    // Members are destroyed in reverse order, so the spies go before the dialog deletes the
    // buttons they watch.
    std::unique_ptr<QDialog> dialog;
    QLineEdit* edit = nullptr;
    QRadioButton* radio = nullptr;
    TLbButton* button = nullptr;
    TLbButton* other = nullptr;
    std::unique_ptr<QSignalSpy> clicks;
    std::unique_ptr<QSignalSpy> otherClicks;
};

// Construction

TEST(LbButton, StartsAsTheWindowsExpect)
{
    TLbButton b;
    EXPECT_EQ(b.size(), QSize(100, 23));
    EXPECT_EQ(b.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(b.color(), clBtnFace);
    EXPECT_EQ(b.alignment(), taCenter);
    EXPECT_EQ(b.buttonStyle(), bsNormal);
    EXPECT_EQ(b.glyphLayout(), blGlyphLeft);
    EXPECT_EQ(b.kind(), bkCustom);
    EXPECT_EQ(b.colorStyle(), lcsCustom);
    EXPECT_EQ(b.lightColor(), clWhite);
    EXPECT_EQ(b.shadowColor(), clGray);
    EXPECT_EQ(b.colorWhenDown(), clNone);
    EXPECT_EQ(b.hotTrackColor(), clNone);
    EXPECT_EQ(b.modalResult(), mrNone);
    EXPECT_EQ(b.numGlyphs(), 0);
    EXPECT_FALSE(b.slowDecease());
    EXPECT_FALSE(b.isFading());
    EXPECT_EQ(b.property("ModalResult").toInt(), 0);
    // ModalResult is also reachable through Qt's property system, and the int 2 reads back as
    // mrCancel.
    EXPECT_TRUE(b.setProperty("ModalResult", 2));
    EXPECT_EQ(b.modalResult(), mrCancel);
}

// The hot-track font starts as the font of the window the button is placed in, so switching
// to it while hot changes nothing until a window sets one of its own.
TEST(LbButton, HotTrackFontStartsAsTheWindowFont)
{
    QDialog window;
    QFont windowFont = window.font();
    windowFont.setPointSize(windowFont.pointSize() + 9);
    windowFont.setItalic(true);
    window.setFont(windowFont);
    auto* panel = new QWidget(&window);
    // The button sits in a plain panel, so the font it starts with comes from the window above it.
    auto* b = new TLbButton(panel);
    EXPECT_EQ(b->hotTrackFont(), windowFont);
    b->setUseHotTrackFont(true);
    // Focus counts as hot, so the hot-track font is in use once the button has the focus.
    b->setFocus();
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    ASSERT_TRUE(b->hasFocus());
    EXPECT_EQ(b->faceParams(100, 23).font, windowFont);
}

// Mouse

TEST_F(LbButtonWidget, PressShowsPressedTakesFocusAndReleaseClicks)
{
    // A left press sets the pressed state, moves the focus to the button and shows the face down;
    // the click waits for the release.
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(button->hasFocus());
    EXPECT_TRUE(button->faceParams(100, 23).down);
    EXPECT_EQ(clicks->count(), 0);
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks->count(), 1);
}

TEST_F(LbButtonWidget, ReleasingOutsideStillClicks)
{
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    // Dragging far outside leaves the button pressed, so the later release still counts.
    mouse(button, QEvent::MouseMove, Qt::LeftButton, QPoint(-40, 60));
    EXPECT_TRUE(button->isPressed());
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(-40, 60));
    EXPECT_EQ(clicks->count(), 1);
}

TEST_F(LbButtonWidget, QTestClickClicksOnce)
{
    // QTest sends a press and a release, and exactly one click must result.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks->count(), 1);
}

TEST_F(LbButtonWidget, OtherMouseButtonsDoNotPressOrClick)
{
    mouse(button, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_FALSE(button->isPressed());
    mouse(button, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(LbButtonWidget, EachPressOfADoubleClickClicks)
{
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    // A double-click event counts as a second press, so press, release, double-click and release
    // give two clicks.
    mouse(button, QEvent::MouseButtonDblClick, Qt::LeftButton);
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(clicks->count(), 2);
}

TEST_F(LbButtonWidget, DisabledButtonIgnoresTheMouseAndDisablingReleasesIt)
{
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    ASSERT_TRUE(button->isPressed());
    // Disabling while pressed drops the pressed state; the later release and press then do
    // nothing.
    button->setEnabled(false);
    EXPECT_FALSE(button->isPressed());
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(clicks->count(), 0);
    // Click() is a no-op on a disabled button.
    button->Click();
    EXPECT_EQ(clicks->count(), 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(LbButtonWidget, HiddenButtonDoesNotClick)
{
    button->hide();
    // Click() does nothing while the button is hidden, and showing it again does not leave it
    // pressed.
    button->Click();
    EXPECT_EQ(clicks->count(), 0);
    button->show();
    EXPECT_FALSE(button->isPressed());
}

// Hover and fade

TEST_F(LbButtonWidget, HoverSetsFullHotLevelAndLeavingClearsIt)
{
    QSignalSpy entered(button, &TLbButton::mouseEnter);
    QSignalSpy exited(button, &TLbButton::mouseExit);
    enter(button);
    EXPECT_TRUE(button->isCursorOnButton());
    // Entering jumps straight to the full hot level.
    EXPECT_EQ(button->hotTrackStep(), kLbHotTrackSteps);
    EXPECT_TRUE(button->faceParams(100, 23).hot);
    EXPECT_EQ(entered.count(), 1);
    leave(button);
    EXPECT_FALSE(button->isCursorOnButton());
    // Without slow decease, leaving drops the level to 0 at once, with no fade.
    EXPECT_EQ(button->hotTrackStep(), 0);
    EXPECT_FALSE(button->isFading());
    EXPECT_EQ(exited.count(), 1);
}

TEST_F(LbButtonWidget, DisabledButtonDoesNotLightUp)
{
    QSignalSpy entered(button, &TLbButton::mouseEnter);
    QSignalSpy exited(button, &TLbButton::mouseExit);
    button->setEnabled(false);
    enter(button);
    // A disabled button neither records the cursor nor sends the enter or exit signals.
    EXPECT_FALSE(button->isCursorOnButton());
    EXPECT_EQ(button->hotTrackStep(), 0);
    leave(button);
    EXPECT_EQ(entered.count(), 0);
    EXPECT_EQ(exited.count(), 0);
}

TEST_F(LbButtonWidget, HotColourIsBlendedByTheHotLevel)
{
    button->setColor(0x000000);
    button->setHotTrackColor(0x808080);
    enter(button);
    const LbFaceModel hot = lbButtonFaceModel(button->faceParams(100, 23));
    // At the full hot level the face is exactly the hot colour, 0x808080, which is (128, 128,
    // 128).
    EXPECT_EQ(hot.faceColor, QColor(128, 128, 128));
}

class LbButtonFade : public LbButtonWidget {
protected:
    // Turning slow decease on gives the button a QTimer child. findChild takes the first one,
    // which the fade tests treat as the fade timer.
    void SetUp() override
    {
        LbButtonWidget::SetUp();
        button->setSlowDecease(true);
        timer = button->findChild<QTimer*>();
        ASSERT_NE(timer, nullptr);
    }
    // One tick of the fade timer, delivered as the event loop would.
    void tick()
    {
        QTimerEvent e(timer->timerId());
        QCoreApplication::sendEvent(timer, &e);
    }
    QTimer* timer = nullptr;
};

TEST_F(LbButtonFade, LeavingFadesInEightTicksOfThirtyMilliseconds)
{
    EXPECT_EQ(timer->interval(), kLbFadeIntervalMs);
    EXPECT_FALSE(timer->isActive());
    enter(button);
    leave(button);
    EXPECT_TRUE(button->isFading());
    // Leaving keeps the full level of 8 and starts fading from there.
    EXPECT_EQ(button->hotTrackStep(), 8);
    for (int expected = 7; expected >= 1; --expected) {
        tick();
        EXPECT_EQ(button->hotTrackStep(), expected);
        EXPECT_TRUE(button->isFading());
    }
    tick();
    // The eighth tick reaches 0, ends the fade and stops the timer.
    EXPECT_EQ(button->hotTrackStep(), 0);
    EXPECT_FALSE(button->isFading());
    EXPECT_FALSE(timer->isActive());
}

TEST_F(LbButtonFade, ComingBackDuringTheFadeStopsIt)
{
    enter(button);
    leave(button);
    tick();
    tick();
    // Two ticks take 8 down to 6.
    EXPECT_EQ(button->hotTrackStep(), 6);
    enter(button);
    // Coming back restores the full level and cancels the fade.
    EXPECT_EQ(button->hotTrackStep(), 8);
    EXPECT_FALSE(button->isFading());
}

TEST_F(LbButtonFade, SwitchingOffDuringTheFadeEndsItAtOnce)
{
    enter(button);
    leave(button);
    tick();
    button->setSlowDecease(false);
    EXPECT_EQ(button->hotTrackStep(), 0);
    EXPECT_FALSE(button->isFading());
    // Turning slow decease off removes the timer child, and turning it on again makes a new one.
    EXPECT_EQ(button->findChild<QTimer*>(), nullptr);
    button->setSlowDecease(true);
    EXPECT_NE(button->findChild<QTimer*>(), nullptr);
}

TEST_F(LbButtonFade, DestroyingAFadingButtonIsSafe)
{
    enter(button);
    leave(button);
    ASSERT_TRUE(button->isFading());
    delete button;
    button = nullptr;
    // Runs any pending events after the deletion; the test passes if nothing crashes.
    QCoreApplication::processEvents();
    SUCCEED();
}

// Keyboard

struct KeyCase {
    const char* name;
    Qt::Key key;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// The three keys that press the button.
const KeyCase kPressKeys[] = {
    {"Space", Qt::Key_Space},
    {"Return", Qt::Key_Return},
    {"KeypadEnter", Qt::Key_Enter},
};

class LbButtonKeys : public LbButtonWidget, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LbButtonKeys, KeyDownPressesAndKeyUpClicks)
{
    focus(button);
    QTest::keyPress(button, GetParam().key);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks->count(), 0);
    // The click comes with the key release, not the key press.
    QTest::keyRelease(button, GetParam().key);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks->count(), 1);
}

TEST_P(LbButtonKeys, AKeyUpWithoutItsKeyDownDoesNotClick)
{
    focus(button);
    // A release with no matching press leaves the button unclicked.
    QTest::keyRelease(button, GetParam().key);
    EXPECT_EQ(clicks->count(), 0);
}

TEST_P(LbButtonKeys, AutoRepeatClicksOnceOnTheRealRelease)
{
    focus(button);
    QTest::keyPress(button, GetParam().key);
    // The last argument marks the event as an auto-repeat. Repeated releases and presses must
    // neither click nor end the press.
    QKeyEvent repeatUp(QEvent::KeyRelease, GetParam().key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &repeatUp);
    QKeyEvent repeatDown(QEvent::KeyPress, GetParam().key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &repeatDown);
    EXPECT_EQ(clicks->count(), 0);
    QTest::keyRelease(button, GetParam().key);
    EXPECT_EQ(clicks->count(), 1);
}

TEST_P(LbButtonKeys, LosingTheFocusWithTheKeyDownReleasesWithoutClicking)
{
    focus(button);
    QTest::keyPress(button, GetParam().key);
    // Moving the focus away while the key is held drops the pressed state, so the later release
    // clicks nothing.
    focus(edit);
    EXPECT_FALSE(button->isPressed());
    QTest::keyRelease(button, GetParam().key);
    EXPECT_EQ(clicks->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(LbButton, LbButtonKeys, ::testing::ValuesIn(kPressKeys), CaseName());

TEST_F(LbButtonWidget, OtherKeysNeitherPressNorClick)
{
    focus(button);
    // Tab may move the focus, but no click or press may result.
    QTest::keyClick(button, Qt::Key_X);
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_EQ(clicks->count(), 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(LbButtonWidget, FocusCountsAsHotForThePainting)
{
    QFont hotFont = button->font();
    hotFont.setItalic(true);
    button->setHotTrackFont(hotFont);
    button->setUseHotTrackFont(true);
    // Neither hot nor in the hot font until the button has the focus.
    EXPECT_FALSE(button->faceParams(100, 23).hot);
    EXPECT_FALSE(button->faceParams(100, 23).font.italic());
    focus(button);
    EXPECT_TRUE(button->faceParams(100, 23).hot);
    EXPECT_TRUE(button->faceParams(100, 23).font.italic());
}

// Accelerator

TEST_F(LbButtonWidget, AltAndTheAcceleratorClicks)
{
    focus(edit);
    // Alt plus the 'A' of "&Apply" clicks from another control and does not leave the button
    // pressed.
    QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(LbButtonWidget, ThePlainAcceleratorClicksWhenTheFocusedControlDoesNotTakeIt)
{
    focus(other);
    // Another TLbButton does not take plain characters, so the bare 'a' reaches the accelerator.
    QTest::keyClick(other, Qt::Key_A);
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_EQ(otherClicks->count(), 0);
    // Typed into an edit, the character is text, not an accelerator.
    focus(edit);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

TEST_F(LbButtonWidget, NoAcceleratorWhenDisabledOrForADoubledAmpersand)
{
    focus(other);
    button->setEnabled(false);
    QTest::keyClick(other, Qt::Key_A);
    EXPECT_EQ(clicks->count(), 0);
    button->setEnabled(true);
    // "&&" shows a literal ampersand, so "&&Apply" has no accelerator.
    button->setText(QStringLiteral("&&Apply"));
    QTest::keyClick(other, Qt::Key_A);
    EXPECT_EQ(clicks->count(), 0);
    // The first "&&" is literal and the '&' before 'c' makes 'c' the accelerator.
    button->setText(QStringLiteral("Save && &close"));
    QTest::keyClick(other, Qt::Key_C);
    EXPECT_EQ(clicks->count(), 1);
}

// Default and cancel button

TEST_F(LbButtonWidget, EnterClicksTheDefaultButtonFromAnEditOrRadioButton)
{
    // Only a button marked default answers Return or Enter typed in another control.
    button->setDefault(true);
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks->count(), 1);
    focus(radio);
    QTest::keyClick(radio, Qt::Key_Enter);
    EXPECT_EQ(clicks->count(), 2);
}

// A check box is a button to Qt but does not act on Enter, so the default button does.
TEST_F(LbButtonWidget, EnterClicksTheDefaultButtonFromACheckBox)
{
    auto* check = new QCheckBox(QStringLiteral("Check"), dialog.get());
    check->setGeometry(10, 70, 100, 23);
    check->show();
    button->setDefault(true);
    focus(check);
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_EQ(clicks->count(), 1);
    // Return must not toggle the check box.
    EXPECT_FALSE(check->isChecked());
}

TEST_F(LbButtonWidget, EnterOnAnotherFocusedButtonClicksThatOne)
{
    button->setDefault(true);
    focus(other);
    // A focused TLbButton takes Return for itself even though another button is the default.
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(clicks->count(), 0);
    EXPECT_EQ(otherClicks->count(), 1);
}

// Any other focused push-type button keeps Enter for itself, even one that does nothing with
// it: the default button stays unclicked.
TEST_F(LbButtonWidget, EnterOnAFocusedToolButtonLeavesTheDefaultButtonAlone)
{
    auto* tool = new QToolButton(dialog.get());
    tool->setGeometry(10, 70, 40, 23);
    tool->show();
    QSignalSpy toolClicks(tool, &QAbstractButton::clicked);
    button->setDefault(true);
    focus(tool);
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_EQ(clicks->count(), 0);
    EXPECT_EQ(toolClicks.count(), 0);
}

TEST_F(LbButtonWidget, DialogKeysNeedTheirFlagNoShiftAndAnEnabledButton)
{
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks->count(), 0);
    button->setDefault(true);
    // Shift and Control with Return both leave the default button unclicked.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks->count(), 0);
    // A disabled default button is not clicked either.
    button->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(LbButtonWidget, EscapeClicksTheCancelButtonWhichClosesTheWindowOnce)
{
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    button->setCancel(true);
    button->setModalResult(mrCancel);
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(clicks->count(), 1);
    // Escape gives exactly one click and one rejection, so the window is closed only once.
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

// Modal result

struct ResultCase {
    const char* name;
    int modalResult;
    bool closes;
    // Expected QDialog::result() after closing.
    int dialogResult;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

// mrOk and mrCancel map to QDialog's Accepted and Rejected; the other results are passed through
// as their own values.
const ResultCase kResultCases[] = {
    {"None", mrNone, false, 0},
    {"Ok", mrOk, true, QDialog::Accepted},
    {"Cancel", mrCancel, true, QDialog::Rejected},
    {"Yes", mrYes, true, mrYes},
    {"Ignore", mrIgnore, true, mrIgnore},
    {"All", mrAll, true, mrAll},
};

class LbButtonModalResult : public LbButtonWidget,
                            public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LbButtonModalResult, AClickClosesTheWindowWithTheResult)
{
    const ResultCase& c = GetParam();
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    button->setModalResult(c.modalResult);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_EQ(dialog->isVisible(), !c.closes);
    ASSERT_EQ(finished.count(), c.closes ? 1 : 0);
    if (c.closes) {
        EXPECT_EQ(dialog->result(), c.dialogResult);
        // modalResultOf maps each dialog result back to the modal result that produced it.
        EXPECT_EQ(int(modalResultOf(dialog->result())), c.modalResult);
    }
}

INSTANTIATE_TEST_SUITE_P(LbButton, LbButtonModalResult, ::testing::ValuesIn(kResultCases),
                         CaseName());

TEST_F(LbButtonWidget, QtClickCallsCloseTheWindowToo)
{
    button->setModalResult(mrYes);
    // The button's own click() must click and close the window with the modal result.
    button->click();
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_EQ(dialog->result(), int(mrYes));
    EXPECT_FALSE(dialog->isVisible());

    dialog->show();
    button->setModalResult(mrOk);
    // Calling click() through the QAbstractButton pointer must close the window too.
    static_cast<QAbstractButton*>(button)->click();
    EXPECT_EQ(clicks->count(), 2);
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog->isVisible());
}

TEST(LbButton, AModalResultOutsideADialogOnlyClicks)
{
    QWidget window;
    auto* b = new TLbButton(QStringLiteral("OK"), &window);
    b->setModalResult(mrOk);
    window.show();
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(LbButtonWidget, TheClickHandlerRunsBeforeTheWindowCloses)
{
    bool visibleInHandler = false;
    QObject::connect(button, &QAbstractButton::clicked,
                     [&] { visibleInHandler = dialog->isVisible(); });
    button->setModalResult(mrOk);
    button->Click();
    EXPECT_TRUE(visibleInHandler);
    EXPECT_FALSE(dialog->isVisible());
}

// Popup menu and action

TEST_F(LbButtonWidget, AClickPopsUpTheMenuBelowTheButton)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    button->setPopupMenu(&menu);
    // A popup menu turns on the arrow in the face.
    EXPECT_TRUE(button->faceParams(100, 23).hasPopup);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(menu.isVisible());
    // The menu opens with its top-left at the button's bottom-left corner, in global coordinates.
    EXPECT_EQ(menu.pos(), button->mapToGlobal(QPoint(0, button->height())));
    // Hidden here so the open menu does not outlive the test's checks.
    menu.hide();
}

TEST_F(LbButtonWidget, AnActionGivesTextStateAndPictureAndIsTriggered)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::blue);
    // The action's icon is a single blue 16 x 16 picture.
    QAction action(QIcon(pm), QStringLiteral("&Go"));
    QSignalSpy triggered(&action, &QAction::triggered);
    button->setAction(&action);
    EXPECT_EQ(button->text(), QStringLiteral("&Go"));
    // The action's icon becomes a one-frame glyph of the icon's own size.
    EXPECT_EQ(button->numGlyphs(), 1);
    EXPECT_EQ(button->glyph().size(), QSize(16, 16));
    EXPECT_EQ(button->glyph().pixel(8, 8), qRgb(0, 0, 255));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_EQ(triggered.count(), 1);
    action.setEnabled(false);
    // The button follows the action's enabled state.
    EXPECT_FALSE(button->isEnabled());
}

// Property writers

TEST(LbButton, ColourStyleAppliesItsPresetAndReadsCustom)
{
    TLbButton b;
    b.setColorStyle(lcsQuicken);
    // The preset is applied and the style then reads back as lcsCustom.
    EXPECT_EQ(b.colorStyle(), lcsCustom);
    EXPECT_EQ(b.color(), 0x603000u);
    EXPECT_EQ(b.lightColor(), 0xC0C0C0u);
    EXPECT_EQ(b.colorWhenDown(), 0xAD6529u);
    EXPECT_EQ(b.hotTrackColor(), 0xCEAE9Cu);
    EXPECT_EQ(b.buttonStyle(), bsQuicken);
    EXPECT_FALSE(b.isFlat());
    // The Quicken preset's white font colour reaches the face parameters.
    EXPECT_EQ(b.faceParams(100, 23).fontColor, QColor(255, 255, 255));

    b.setColorStyle(lcsCustom);
    // lcsCustom and out-of-range styles change nothing that the preset already set.
    b.setColorStyle(-1);
    b.setColorStyle(42);
    EXPECT_EQ(b.color(), 0x603000u);
    EXPECT_EQ(b.buttonStyle(), bsQuicken);
}

// Expected caption as UTF-8 and the expected size of the kind's glyph picture.
struct KindCase {
    const char* name;
    TLbButtonKind kind;
    int modalResult;
    const char* caption;
    QSize glyphSize;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// The "Close" caption is split into two literals so the hex escape ends before "en"; 'e' is a hex
// digit and would otherwise become part of the escape.
const KindCase kKindCases[] = {
    {"OK", bkOK, mrOk, "OK", {36, 18}},
    {"Cancel", bkCancel, mrCancel, "Abbrechen", {36, 18}},
    {"Help", bkHelp, mrNone, "Hilfe", {36, 18}},
    {"Yes", bkYes, mrYes, "Ja", {36, 18}},
    {"No", bkNo, mrNo, "Nein", {36, 18}},
    {"Close",
     bkClose,
     mrNone,
     "Schlie\xC3\x9F"
     "en",
     {36, 18}},
    {"Abort", bkAbort, mrAbort, "Abbrechen", {36, 18}},
    {"Retry", bkRetry, mrRetry, "Wiederholen", {36, 18}},
    {"Ignore", bkIgnore, mrIgnore, "Ignorieren", {36, 18}},
    {"All", bkAll, mrAll, "Alle", {36, 19}},
};

class LbButtonKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(LbButtonKind, SetsCaptionResultAndATwoFramePicture)
{
    const KindCase& c = GetParam();
    TLbButton b;
    // An odd result first, so the test shows each kind writing its own, including mrNone.
    b.setModalResult(99);
    b.setKind(c.kind);
    EXPECT_EQ(b.kind(), c.kind);
    EXPECT_EQ(b.text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(b.modalResult(), c.modalResult);
    // LBALL is 36 x 19, the others 36 x 18; all of them split into two frames.
    EXPECT_EQ(b.glyph().size(), c.glyphSize);
    EXPECT_EQ(b.numGlyphs(), 2);
    const LbFaceModel m = lbButtonFaceModel(b.faceParams(100, 23));
    // Frames are 18 wide for every kind, so the frame count is 2 in each case.
    EXPECT_EQ(m.gw, 18);
    EXPECT_EQ(m.glyphFrame, 0);
}

INSTANTIATE_TEST_SUITE_P(LbButton, LbButtonKind, ::testing::ValuesIn(kKindCases), CaseName());

TEST(LbButton, WritingResultOrGlyphMakesTheKindCustomAgain)
{
    TLbButton b;
    b.setKind(bkOK);
    // Writing the modal result by hand turns the kind back to custom.
    b.setModalResult(mrOk);
    EXPECT_EQ(b.kind(), bkCustom);
    b.setKind(bkYes);
    // A 54 x 18 glyph gives 54 / 18 = 3 frames and also turns the kind back to custom, while the
    // result from bkYes stays.
    b.setGlyph(QImage(54, 18, QImage::Format_RGB32));
    EXPECT_EQ(b.kind(), bkCustom);
    EXPECT_EQ(b.numGlyphs(), 3);
    EXPECT_EQ(b.modalResult(), mrYes);
    // Setting bkCustom keeps the caption written by the last kind.
    b.setKind(bkCustom);
    EXPECT_EQ(b.kind(), bkCustom);
    EXPECT_EQ(b.text(), QStringLiteral("Ja"));
    // An out-of-range kind reads back as bkCustom.
    b.setKind(77);
    EXPECT_EQ(b.kind(), bkCustom);
}

TEST(LbButton, AnEmptyGlyphMeansNoFrames)
{
    TLbButton b;
    b.setGlyph(QImage(36, 18, QImage::Format_RGB32));
    EXPECT_EQ(b.numGlyphs(), 2);
    b.setGlyph(QImage());
    // An empty image means zero frames.
    EXPECT_EQ(b.numGlyphs(), 0);
    EXPECT_EQ(b.glyph().height(), 0);
    b.setNumGlyphs(4);
    // Even a frame count written afterwards gives no glyph frame while the image is empty.
    EXPECT_EQ(lbButtonFaceModel(b.faceParams(100, 23)).glyphFrame, -1);
}

// The state changes of the mouse, keys, focus and fade and some writers paint before they
// return, the other writers only schedule a paint, and the hot-track font (used only while hot
// or focused) does not paint at all.
TEST_F(LbButtonWidget, ChangesPaintAtOnceOrLater)
{
    enum When { AtOnce, Later, Never };
    struct Change {
        const char* name;
        std::function<void()> make;
        When paints;
    };
    // The changes run in order and each starts from the state the previous one left: the release
    // follows the press, the key release follows the key press, and Disable comes last.
    const Change changes[] = {
        {"MouseEnter", [&] { enter(button); }, AtOnce},
        {"MouseLeave", [&] { leave(button); }, AtOnce},
        {"MousePress", [&] { mouse(button, QEvent::MouseButtonPress, Qt::LeftButton); }, AtOnce},
        {"MouseRelease", [&] { mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton); },
         AtOnce},
        {"FocusOut", [&] { edit->setFocus(); }, AtOnce},
        {"FocusMovesElsewhereInTheWindow", [&] { radio->setFocus(); }, AtOnce},
        {"FocusIn", [&] { button->setFocus(); }, AtOnce},
        {"KeyPress", [&] { QTest::keyPress(button, Qt::Key_Space); }, AtOnce},
        {"KeyRelease", [&] { QTest::keyRelease(button, Qt::Key_Space); }, AtOnce},
        {"FadeStep", [&] { button->FadeStep(); }, AtOnce},
        {"Alignment", [&] { button->setAlignment(taLeftJustify); }, AtOnce},
        {"Flat", [&] { button->setFlat(true); }, AtOnce},
        {"Layout", [&] { button->setGlyphLayout(blGlyphRight); }, AtOnce},
        {"LightColor", [&] { button->setLightColor(0x123456); }, AtOnce},
        {"ShadowColor", [&] { button->setShadowColor(0x123456); }, AtOnce},
        {"WordWrap", [&] { button->setWordWrap(true); }, AtOnce},
        {"ColorStyle", [&] { button->setColorStyle(lcsGold); }, AtOnce},
        {"NumGlyphs", [&] { button->setNumGlyphs(3); }, Later},
        {"Caption", [&] { button->setText(QStringLiteral("New")); }, Later},
        {"Style", [&] { button->setButtonStyle(bsEncarta); }, Later},
        {"HotTrackFont", [&] { button->setHotTrackFont(QFont()); }, Never},
        {"Disable", [&] { button->setEnabled(false); }, AtOnce},
    };
    test::PaintCounter counter;
    // PaintCounter, installed as an event filter on the button, is read through its paints field.
    button->installEventFilter(&counter);
    for (const Change& c : changes) {
        // Flushes paints still pending from the previous change before counting.
        QCoreApplication::processEvents();
        counter.paints = 0;
        c.make();
        // A paint before the call returns means the change paints at once.
        EXPECT_EQ(counter.paints > 0, c.paints == AtOnce) << c.name;
        QCoreApplication::processEvents();
        // After the events run, any paint at all means the change paints, at once or later.
        EXPECT_EQ(counter.paints > 0, c.paints != Never) << c.name;
    }
}

TEST(LbButton, OutOfRangeEnumerationsAreIgnored)
{
    TLbButton b;
    b.setButtonStyle(bsModern);
    // 6, -1 and 3 are out of range, so each write is ignored and the earlier valid value stays.
    b.setButtonStyle(6);
    b.setGlyphLayout(blGlyphTop);
    b.setGlyphLayout(-1);
    b.setAlignment(taRightJustify);
    b.setAlignment(3);
    EXPECT_EQ(b.buttonStyle(), bsModern);
    EXPECT_EQ(b.glyphLayout(), blGlyphTop);
    EXPECT_EQ(b.alignment(), taRightJustify);
}

// Painting of the widget

TEST_F(LbButtonWidget, FocusedOldStyleSitsInABlackOutline)
{
    button->setButtonStyle(bsOld);
    button->setColor(0x00FF00);
    focus(button);
    const QImage img = button->grab().toImage();
    // The focused old style sits inside a black outline at the outermost pixels.
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(99, 22), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));  // the face's light edge, one pixel in
    // The green face colour shows inside the edges.
    EXPECT_EQ(img.pixel(3, 11), qRgb(0, 255, 0));

    // Pressed, the light edges take the shadow colour too: no white is left on the face.
    button->setText(QString());
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    const QImage pressed = button->grab().toImage();
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(pressed.pixel(0, 0), qRgb(0, 0, 0));
    // Pressed, the right and bottom inner edges are the grey shadow colour.
    EXPECT_EQ(pressed.pixel(98, 11), qRgb(128, 128, 128));
    EXPECT_EQ(pressed.pixel(50, 21), qRgb(128, 128, 128));
    for (int y = 0; y < pressed.height(); ++y)
        for (int x = 0; x < pressed.width(); ++x)
            ASSERT_NE(pressed.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// The focus outline is a dotted rectangle from (4, 4) to (W - 4, H - 4), end excluded; the
// shape style and a disabled button show none.
TEST_F(LbButtonWidget, FocusOutlineSitsFourPixelsInside)
{
    button->setText(QString());
    button->setColor(0x00FF00);
    const QRgb face = qRgb(0, 255, 0);
    // Counts non-face pixels along the expected outline path of a 100 x 23 button. Rows 4 and 18
    // are scanned from x = 4 to 95, and columns 4 and 95 from y = 5 to 17. Pixels one step outside
    // and inside must stay face-coloured.
    const auto outlineDots = [&] {
        const QImage img = button->grab().toImage();
        int dots = 0;
        for (int x = 4; x <= 95; ++x)
            dots += int(img.pixel(x, 4) != face) + int(img.pixel(x, 18) != face);
        for (int y = 5; y <= 17; ++y)
            dots += int(img.pixel(4, y) != face) + int(img.pixel(95, y) != face);
        // Nothing of the outline one pixel outside or inside it.
        for (int x = 3; x <= 96; ++x)
            EXPECT_TRUE(img.pixel(x, 3) == face && img.pixel(x, 19) == face) << x;
        EXPECT_EQ(img.pixel(50, 5), face);
        EXPECT_EQ(img.pixel(3, 11), face);
        EXPECT_EQ(img.pixel(5, 11), face);
        EXPECT_EQ(img.pixel(96, 11), face);
        return dots;
    };
    EXPECT_EQ(outlineDots(), 0);
    focus(button);
    // A dotted outline marks about every other pixel of its path, so more than 40 dots are
    // expected.
    EXPECT_GT(outlineDots(), 40);
    button->setButtonStyle(bsShape);
    const QImage shape = button->grab().toImage();
    int shapeDots = 0;
    for (int x = 4; x <= 95; ++x)
        shapeDots += int(shape.pixel(x, 4) == qRgb(0, 0, 0));
    EXPECT_EQ(shapeDots, 0);
    button->setButtonStyle(bsNormal);
    button->setEnabled(false);
    // A disabled button shows no outline even while styled normal.
    EXPECT_EQ(outlineDots(), 0);
}

TEST_F(LbButtonWidget, PressedEncartaPaintsThePressedColour)
{
    button->setButtonStyle(bsEncarta);
    button->setColorWhenDown(0x0080FF);
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    const QImage img = button->grab().toImage();
    // Pressed, the Encarta face is colorWhenDown 0x0080FF, which is (255, 128, 0) with red in the
    // low byte.
    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 128, 0));
    // Released so the fixture is torn down without a pressed button.
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
}

}  // namespace
}  // namespace zfw
