// The date editors' check mark and calendar settings, driven as a user would: F2 on a cell of
// the kind, a click on the check mark, Enter or Esc, then the cell text. The form asks for the
// check mark and the calendar's settings through the picker's properties in OnGetEditorProp.
// Control rows: no check mark asked for, or a kind without one.

#include "controls/ExtDateTimePicker.h"
#include "grid/edit/GridNamedEditors.h"
#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

class DateGrid : public test::EditorGrid {
public:
    DateGrid(TEditorType kind, bool checkMark) : EditorGrid(kind)
    {
        grid->OnGetEditorProp = [checkMark](QObject*, int, int, QObject* editor) {
            if (checkMark)
                editor->setProperty("ShowCheckbox", true);
        };
    }
    QDateTimeEdit* picker() const { return editor<QDateTimeEdit>(); }
    QCheckBox* mark() const
    {
        QCheckBox* box = picker() ? picker()->findChild<QCheckBox*>() : nullptr;
        return box && box->isVisible() ? box : nullptr;
    }
};

enum class Act { None, ClickMark };

struct MarkCase {
    std::string name;
    TEditorType kind;
    bool checkMark;
    QString cell;
    bool markedAtOpen;
    Act act;
    Qt::Key end;
    // The cell afterwards; "*" for any non-empty text other than the cell's.
    QString after;
};

const MarkCase kMarkCases[] = {
    {"DateUncheckedEmptiesTheCell", TEditorType::edDateEdit, true, "2024-05-06", true,
     Act::ClickMark, Qt::Key_Return, ""},
    {"UpDownDateUncheckedEmptiesTheCell", TEditorType::edDateEditUpDown, true, "2024-05-06", true,
     Act::ClickMark, Qt::Key_Return, ""},
    {"DateAndTimeUncheckedEmptiesTheCell", TEditorType::edDateTimeEdit, true, "2024-05-06", true,
     Act::ClickMark, Qt::Key_Return, ""},
    {"EscAfterUncheckingKeepsTheDate", TEditorType::edDateEdit, true, "2024-05-06", true,
     Act::ClickMark, Qt::Key_Escape, "2024-05-06"},
    {"EmptyCellOpensUncheckedAndStaysEmpty", TEditorType::edDateEdit, true, "", false, Act::None,
     Qt::Key_Return, ""},
    {"CheckingAnEmptyCellStoresTheDate", TEditorType::edDateEdit, true, "", false, Act::ClickMark,
     Qt::Key_Return, "*"},
    {"CheckedDateUntouchedStaysAsItWas", TEditorType::edDateEdit, true, "2024-05-06", true,
     Act::None, Qt::Key_Return, "2024-05-06"},
    {"ControlWithoutMarkUntouchedStays", TEditorType::edDateEdit, false, "2024-05-06", true,
     Act::None, Qt::Key_Return, "2024-05-06"},
    {"ControlTimeKindHasNoMark", TEditorType::edTimeEdit, true, "10:00:00", true, Act::None,
     Qt::Key_Return, "10:00:00"},
};

class DateCheckMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(DateCheckMark, MarkDecidesWhatTheCellKeeps)
{
    const MarkCase& c = GetParam();
    DateGrid g(c.kind, c.checkMark);
    ASSERT_TRUE(g.shown);
    g.open(2, c.cell);
    ASSERT_NE(g.picker(), nullptr);
    const bool shown = c.checkMark && c.kind != TEditorType::edTimeEdit;
    ASSERT_EQ(g.mark() != nullptr, shown);
    if (shown) {
        EXPECT_EQ(g.mark()->isChecked(), c.markedAtOpen);
    }
    if (c.act == Act::ClickMark) {
        QTest::mouseClick(g.mark(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QApplication::processEvents();
        // The click leaves the edit open: the mark never takes the focus.
        ASSERT_NE(g.picker(), nullptr);
        EXPECT_NE(g.mark()->isChecked(), c.markedAtOpen);
    }
    g.key(c.end);
    EXPECT_EQ(g.picker(), nullptr);
    if (c.after == "*") {
        EXPECT_FALSE(g.cell(2).isEmpty());
    } else {
        EXPECT_EQ(g.cell(2), c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, DateCheckMark, ::testing::ValuesIn(kMarkCases), CaseName{});

// A form that reads the flags before it sets one finds the defaults the calendar shows with.
TEST(GridDateEditorCalendar, FlagsReadTheirDefaultsBeforeAnyEdit)
{
    DateGrid g(TEditorType::edDateEdit, false);
    for (TCustomDateTimePicker* p : {DateTimePicker(*g.grid), DateAndTimePicker(*g.grid)}) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->property("Weeknumbers"), QVariant(false));
        EXPECT_EQ(p->property("ShowToday"), QVariant(true));
        EXPECT_EQ(p->property("ShowTodayCircle"), QVariant(true));
    }
}

TEST(GridDateEditorCalendar, CalendarTakesTheFlagsWhenItDropsDown)
{
    DateGrid g(TEditorType::edDateEdit, false);
    ASSERT_TRUE(g.shown);
    g.grid->MouseActions.DirectDateDrop = true;
    g.grid->OnGetEditorProp = [](QObject*, int, int, QObject* editor) {
        editor->setProperty("Weeknumbers", true);
    };
    g.open(3, "2024-05-06");
    ASSERT_NE(g.picker(), nullptr);
    QCalendarWidget* cal = g.picker()->calendarWidget();
    ASSERT_NE(cal, nullptr);
    ASSERT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    EXPECT_TRUE(cal->dateTextFormat(QDate::currentDate()).font().bold());
}

TEST(GridDateEditorCalendar, CalendarWithoutFlagsHasNoWeekNumbers)
{
    DateGrid g(TEditorType::edDateEdit, false);
    ASSERT_TRUE(g.shown);
    g.grid->MouseActions.DirectDateDrop = true;
    g.grid->OnGetEditorProp = [](QObject*, int, int, QObject* editor) {
        editor->setProperty("ShowTodayCircle", false);
    };
    g.open(3, "2024-05-06");
    ASSERT_NE(g.picker(), nullptr);
    QCalendarWidget* cal = g.picker()->calendarWidget();
    ASSERT_TRUE(cal && cal->isVisible());
    EXPECT_EQ(cal->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_FALSE(cal->dateTextFormat(QDate::currentDate()).font().bold());
}

}  // namespace
}  // namespace zfw
