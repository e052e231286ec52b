/*
 * Tests the time picker drop-down edit through key clicks, direct calls and its popup. The fixture
 * places one in a shown host with a fake clipboard and clock, sets a colon separator and counts
 * OnTimeChange calls. The popup holds a watch face, plus a companion time edit below it when
 * ShowTimePicker is set. Esc restores the time the popup opened with; Enter and Alt+Up keep the
 * new one.
 */
#include "controls/ExtDropDownForm.h"
#include "controls/ExtTimePickerDropDown.h"

#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class TimePicker : public ::testing::Test {
protected:
    // The host is shown and the picker focused before each test, so key clicks reach a visible,
    // focused edit; the colon separator is what the expected texts below assume.
    void SetUp() override
    {
        host.resize(300, 300);
        tp = new TExtTimePickerDropDown(&host, &clip, &clock);
        tp->setTimeSeparator(u':');
        tp->setGeometry(10, 10, 120, 22);
        tp->OnTimeChange = [this] { ++changes; };
        host.show();
        tp->setFocus();
    }

    // The fakes are declared before host, so host is destroyed first and deletes its child picker
    // while the fakes it was given still exist.
    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    TExtTimePickerDropDown* tp = nullptr;
    // Counts OnTimeChange calls made after SetUp wired the handler.
    int changes = 0;
};

TEST_F(TimePicker, NewControlShowsMidnight)
{
    EXPECT_EQ(tp->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(tp->Time(), QTime(0, 0));
    EXPECT_FALSE(tp->EditorEnabled());
    EXPECT_TRUE(tp->DropDownEnabled);
    // The face carries the colours of the style the edit starts with.
    EXPECT_EQ(tp->GetComponentStyle(), tsOffice2007Luna);
    EXPECT_EQ(tp->WatchAppearance().BorderColor(), TColor(0xF0DED0));
    EXPECT_EQ(tp->WatchAppearance().HourPointer(), TColor(0x723708));
}

// One arrow-key case: the time set, where the caret goes, the key pressed, and the time expected.
struct StepCase {
    const char* name;
    QTime from;
    int caret;
    int key;
    QTime to;
};

// Down counts up and Up counts down, each wrapping inside its own field with no carry: minute 59
// Down gives 0 and leaves hour 10, hour 0 Up gives 23. Caret 2, just after the hour digits, still
// steps the hour; caret 8, at the end, steps the seconds.
const StepCase kSteps[] = {
    {"DownInMinuteWrapsWithoutCarry", QTime(10, 59, 30), 4, Qt::Key_Down, QTime(10, 0, 30)},
    {"UpInHourAtMidnight", QTime(0, 0), 1, Qt::Key_Up, QTime(23, 0)},
    {"CaretRightAfterHourIsHour", QTime(5, 6, 7), 2, Qt::Key_Down, QTime(6, 6, 7)},
    {"CaretAtEndIsSecond", QTime(5, 6, 59), 8, Qt::Key_Down, QTime(5, 6, 0)},
};

class TimePickerSteps : public TimePicker, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TimePickerSteps, ArrowKeysStepTheFieldUnderTheCaret)
{
    const StepCase& c = GetParam();
    tp->SetEditorEnabled(true);
    tp->SetTime(c.from);
    tp->setCursorPosition(c.caret);
    QTest::keyClick(tp, Qt::Key(c.key));
    EXPECT_EQ(tp->Time(), c.to);
    EXPECT_EQ(tp->text(), c.to.toString(QStringLiteral("HH:mm:ss")));
    // The caret stays where it was, and each step reports exactly one change.
    EXPECT_EQ(tp->cursorPosition(), c.caret);
    EXPECT_EQ(changes, 1);
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(TimePicker, TimePickerSteps, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// Typing is off by default, so the key click changes nothing, while a direct KeyDown call still
// steps the minute: 10:59:30 becomes 10:00:30.
TEST_F(TimePicker, ArrowsDoNothingWithTypingOffButTheGridPathSteps)
{
    tp->SetTime(QTime(10, 59, 30));
    tp->setCursorPosition(4);
    QTest::keyClick(tp, Qt::Key_Down);
    EXPECT_EQ(tp->Time(), QTime(10, 59, 30));
    tp->KeyDown(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(tp->Time(), QTime(10, 0, 30));
}

// Hiding seconds shortens the text and the companion's format, but the companion still holds the
// full time with its 30 seconds.
TEST_F(TimePicker, ShowSecondsOffRewritesTheText)
{
    tp->SetTime(QTime(10, 59, 30));
    tp->SetShowSeconds(false);
    EXPECT_EQ(tp->text(), QStringLiteral("10:59"));
    tp->ShowTimePicker = true;
    tp->ShowDropDown();
    ASSERT_NE(tp->companionPicker(), nullptr);
    EXPECT_EQ(tp->companionPicker()->displayFormat(), QStringLiteral("HH:mm"));
    EXPECT_EQ(tp->companionPicker()->time(), QTime(10, 59, 30));
}

TEST_F(TimePicker, TypedTextSetsTheTimeOnlyWhenCompleteAndInRange)
{
    tp->SetEditorEnabled(true);
    tp->SetTime(QTime(8, 0));
    tp->selectAll();
    QTest::keyClicks(tp, QStringLiteral("1"));
    // A single digit is not yet a whole time, so 8:00 stays.
    EXPECT_EQ(tp->Time(), QTime(8, 0));  // incomplete: waits
    QTest::keyClicks(tp, QStringLiteral("2:34:56"));
    EXPECT_EQ(tp->Time(), QTime(12, 34, 56));
    tp->selectAll();
    QTest::keyClicks(tp, QStringLiteral("25:00:00"));
    EXPECT_EQ(tp->Time(), QTime(12, 34, 56));  // an hour of 25 is no time
    tp->selectAll();
    QTest::keyClicks(tp, QStringLiteral("ab"));  // letters are not taken
    EXPECT_FALSE(tp->text().contains(u'a'));
    // Only digits reach the digit places: the separators stay where they are.
    tp->SetTime(QTime(10, 20, 30));
    tp->setCursorPosition(0);
    QTest::keyClicks(tp, QStringLiteral(": "));
    EXPECT_EQ(tp->text(), QStringLiteral("10:20:30"));
    tp->selectAll();
    QTest::keyClick(tp, Qt::Key_Delete);
    // Deleting everything blanks the digit places but keeps the separators, and the time keeps its
    // last complete value.
    EXPECT_EQ(tp->text(), QStringLiteral("  :  :  "));
    EXPECT_EQ(tp->Time(), QTime(10, 20, 30));
}

TEST_F(TimePicker, CompanionLiesBelowTheFaceAndLeavesAltArrowsToTheEdit)
{
    tp->Animation = false;
    tp->SetTime(QTime(10, 45, 10));
    tp->ShowDropDown();
    // The first opening sizes the popup without the companion; the second opening, with
    // ShowTimePicker on, lays the companion into it.
    tp->HideDropDown(false);  // the popup's size is kept for the next opening
    tp->ShowTimePicker = true;
    tp->ShowDropDown();
    QWidget* panel = tp->Control();
    QTimeEdit* companion = tp->companionPicker();
    ASSERT_NE(companion, nullptr);
    ASSERT_TRUE(companion->isVisible());
    // The companion takes the bottom of the panel at full width; the watch fills the rest above
    // it.
    EXPECT_EQ(companion->geometry().bottom(), panel->height() - 1);
    EXPECT_EQ(companion->width(), panel->width());
    EXPECT_EQ(tp->watch()->geometry(), QRect(0, 0, panel->width(), companion->y()));
    // Esc in the companion cancels what the face changed; Alt+Up closes keeping the time.
    QTest::mouseClick(tp->watch(), Qt::LeftButton, {}, QPoint(tp->watch()->width() / 2, 2));
    // A click near the top of the watch picks minute 0, which carries the hour: 10:45:10 becomes
    // 11:00:10.
    EXPECT_EQ(tp->Time(), QTime(11, 0, 10));
    QTest::keyClick(companion, Qt::Key_Escape);
    EXPECT_FALSE(tp->dropDownForm()->isVisible());
    EXPECT_EQ(tp->Time(), QTime(10, 45, 10));
    tp->ShowDropDown();
    companion->setTime(QTime(8, 8, 8));
    QTest::keyClick(companion, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(tp->dropDownForm()->isVisible());
    EXPECT_EQ(tp->Time(), QTime(8, 8, 8));
}

TEST_F(TimePicker, TheFaceUpdatesTheEditAtOnceAndEscRestores)
{
    tp->Animation = false;
    tp->SetTime(QTime(10, 45));
    tp->ShowDropDown();
    ASSERT_TRUE(tp->dropDownForm()->isVisible());
    TExtWatch* w = tp->watch();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Time(), QTime(10, 45));
    // The edit follows the face without waiting for the popup to close, and reports one change.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(85, 2));  // above the face: minute 0
    EXPECT_EQ(tp->Time(), QTime(11, 0));
    EXPECT_EQ(tp->text(), QStringLiteral("11:00:00"));
    EXPECT_EQ(changes, 1);
    QTest::keyClick(tp, Qt::Key_PageUp);  // keys of the open popup go to the face
    EXPECT_EQ(tp->Time(), QTime(12, 0));
    QTest::keyClick(tp, Qt::Key_Escape);
    EXPECT_FALSE(tp->dropDownForm()->isVisible());
    EXPECT_EQ(tp->Time(), QTime(10, 45));
    EXPECT_EQ(tp->text(), QStringLiteral("10:45:00"));
    // Enter keeps the new time.
    tp->ShowDropDown();
    // Home sets the hour to 12 and keeps the minute: 10:45 becomes 12:45.
    QTest::keyClick(tp, Qt::Key_Home);
    QTest::keyClick(tp, Qt::Key_Return);
    EXPECT_FALSE(tp->dropDownForm()->isVisible());
    EXPECT_EQ(tp->Time(), QTime(12, 45));
    EXPECT_EQ(tp->text(), QStringLiteral("12:45:00"));
}

// While the popup is open every key reaches the face, Alt held or not; Alt+Down still closes
// it first. Keys typed in the companion edit are the edit's alone.
TEST_F(TimePicker, AltKeysInTheOpenPopupReachTheFaceToo)
{
    tp->Animation = false;
    tp->SetTime(QTime(10, 45));
    tp->ShowDropDown();
    // Alt+P moves the time into the afternoon (10:45 to 22:45), and Alt+PageUp sent to the form
    // then adds an hour.
    QTest::keyClick(tp, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(tp->Time(), QTime(22, 45));
    QTest::keyClick(tp->dropDownForm(), Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(tp->Time(), QTime(23, 45));
    EXPECT_EQ(tp->text(), QStringLiteral("23:45:00"));
    // Alt+Down closes the popup and keeps 23:45.
    QTest::keyClick(tp, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(tp->dropDownForm()->isVisible());
    EXPECT_EQ(tp->Time(), QTime(23, 45));

    tp->ShowTimePicker = true;
    tp->ShowDropDown();
    // Alt+PageDown in the companion stays there: the popup remains open and the watch keeps 23:45.
    QTest::keyClick(tp->companionPicker(), Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_TRUE(tp->dropDownForm()->isVisible());
    EXPECT_EQ(tp->watch()->Time(), QTime(23, 45));
    tp->HideDropDown(false);
    EXPECT_EQ(tp->Time(), QTime(23, 45));
}

}  // namespace
}  // namespace zfw
