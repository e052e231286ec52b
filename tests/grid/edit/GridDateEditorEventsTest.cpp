// The date editors' events, in the order a form hears them: the calendar dropping down and
// closing up, each change of the value (as a date-time value, then as an edit change for the
// date, up-down and time kinds), and the form reading a cell text in its own way. Each row
// opens an editor on a cell with F2, acts as a user would, ends with Enter or Esc and checks
// the events and the cell. Control rows: kinds and cells for which an event stays silent.

#include "controls/core/DateTimeText.h"

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kRow = 3;

enum class Act {
    None,
    PickDay,        // Right twice and Enter in the open calendar: the 12th
    EscCalendar,    // Esc in the open calendar
    ButtonThenEsc,  // a click on the drop button, then Esc in the calendar
    StepUpTwice,    // Up twice on the field under the caret
    StepUp,         // Up once
    ClearMark,      // a click on the check mark
};

struct EventCase {
    std::string name;
    TEditorType kind;
    QString cell;
    bool directDrop;
    bool directClose;
    bool checkMark;
    bool formReads;  // the form reads cell texts in its own way (OnCustomStrToDate)
    Act act;
    Qt::Key end;  // Qt::Key_unknown: the edit has ended by itself
    // The events heard: "dropdown r,c", "closeup r,c", "datetime c,r" (with " none" for the
    // value 0), "edit c,r", "custom <text>".
    std::vector<std::string> events;
    // The date the editor shows once open; null: not checked.
    QDate shown;
    // The cell afterwards; "*" for a text other than the cell's.
    QString after;
};

const std::string kRC = "3,2";  // row, column: the calendar events name the row first
const std::string kCR = "2,3";  // column, row
const std::string kStep = "datetime " + kCR;
const std::string kEdit = "edit " + kCR;

const EventCase kCases[] = {
    {"DayPickedDropsDownChangesThenClosesUpAndEnds",
     TEditorType::edDateEdit,
     "2024-03-10",
     true,
     true,
     false,
     false,
     Act::PickDay,
     Qt::Key_unknown,
     {"dropdown " + kRC, kStep, kEdit, kStep, kEdit, "closeup " + kRC},
     QDate(2024, 3, 10),
     "*"},
    {"EscInTheCalendarClosesUpAndKeepsTheEdit",
     TEditorType::edDateEdit,
     "2024-03-10",
     true,
     false,
     false,
     false,
     Act::EscCalendar,
     Qt::Key_Return,
     {"dropdown " + kRC, "closeup " + kRC},
     QDate(2024, 3, 10),
     "2024-03-10"},
    {"ControlNoCalendarNoCalendarEvents",
     TEditorType::edDateEdit,
     "2024-03-10",
     false,
     false,
     false,
     false,
     Act::None,
     Qt::Key_Return,
     {},
     QDate(2024, 3, 10),
     "2024-03-10"},
    {"DateAndTimeCalendarTellsOfClosingOnly",
     TEditorType::edDateTimeEdit,
     "2024-03-10T08:30:00",
     false,
     false,
     false,
     false,
     Act::ButtonThenEsc,
     Qt::Key_Escape,
     {"closeup " + kRC},
     QDate(2024, 3, 10),
     "2024-03-10T08:30:00"},
    {"DateAndTimeReportsEachStepAsADateTimeOnly",
     TEditorType::edDateTimeEdit,
     "2024-03-10T08:30:00",
     false,
     false,
     false,
     false,
     Act::StepUpTwice,
     Qt::Key_Return,
     {kStep, kStep},
     QDate(2024, 3, 10),
     "*"},
    {"UpDownDateReportsEachStepThenTheEditChange",
     TEditorType::edDateEditUpDown,
     "2024-03-10",
     false,
     false,
     false,
     false,
     Act::StepUpTwice,
     Qt::Key_Return,
     {kStep, kEdit, kStep, kEdit},
     QDate(2024, 3, 10),
     "*"},
    {"TimeStepReportsTheDateTimeThenTheEditChange",
     TEditorType::edTimeEdit,
     "10:00:00",
     false,
     false,
     false,
     false,
     Act::StepUp,
     Qt::Key_Return,
     {kStep, kEdit},
     {},
     "*"},
    {"ClearedMarkReportsNoDate",
     TEditorType::edDateEdit,
     "2024-03-10",
     false,
     false,
     true,
     false,
     Act::ClearMark,
     Qt::Key_Return,
     {kStep + " none", kEdit},
     QDate(2024, 3, 10),
     ""},
    {"EscPutsTheValueBackSilently",
     TEditorType::edDateEditUpDown,
     "2024-03-10",
     false,
     false,
     true,
     false,
     Act::StepUpTwice,
     Qt::Key_Escape,
     {kStep, kEdit, kStep, kEdit},
     QDate(2024, 3, 10),
     "2024-03-10"},
    {"FormReadsTheCellText",
     TEditorType::edDateEdit,
     "payday",
     false,
     false,
     false,
     true,
     Act::None,
     Qt::Key_Escape,
     {"custom payday"},
     QDate(2024, 3, 25),
     "payday"},
    {"FormReadsTheUpDownCellText",
     TEditorType::edDateEditUpDown,
     "payday",
     false,
     false,
     false,
     true,
     Act::None,
     Qt::Key_Escape,
     {"custom payday"},
     QDate(2024, 3, 25),
     "payday"},
    {"ControlEmptyCellIsNotTheFormsToRead",
     TEditorType::edDateEdit,
     "",
     false,
     false,
     false,
     true,
     Act::None,
     Qt::Key_Escape,
     {},
     QDate::currentDate(),
     ""},
    {"ControlTimeKindIsNotTheFormsToRead",
     TEditorType::edTimeEdit,
     "10:00:00",
     false,
     false,
     false,
     true,
     Act::None,
     Qt::Key_Escape,
     {},
     {},
     "10:00:00"},
};

class DateEditorEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(DateEditorEvents, HeardInOrder)
{
    const EventCase& c = GetParam();
    test::EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    std::vector<std::string> events;
    auto at = [](int a, int b) { return std::to_string(a) + "," + std::to_string(b); };
    g.grid->MouseActions.DirectDateDrop = c.directDrop;
    g.grid->MouseActions.DirectDateClose = c.directClose;
    const bool checkMark = c.checkMark;
    g.grid->OnGetEditorProp = [checkMark](QObject*, int, int, QObject* editor) {
        if (checkMark && editor)
            editor->setProperty("ShowCheckbox", true);
    };
    g.grid->OnDatePickerDropDown = [&](QObject*, int r, int col) {
        events.push_back("dropdown " + at(r, col));
    };
    g.grid->OnDatePickerCloseUp = [&](QObject*, int r, int col) {
        events.push_back("closeup " + at(r, col));
    };
    std::vector<QDateTime> changes;
    g.grid->OnDateTimeChange = [&](QObject*, int col, int r, double v) {
        events.push_back("datetime " + at(col, r) + (v == 0.0 ? " none" : ""));
        changes.push_back(fromTDateTime(v));
    };
    g.grid->OnEditChange = [&](QObject*, int col, int r, const QString&) {
        events.push_back("edit " + at(col, r));
    };
    if (c.formReads)
        g.grid->OnCustomStrToDate = [&](QObject*, const QString& v, double& d) {
            // The value comes in as now.
            EXPECT_LT(std::abs(fromTDateTime(d).secsTo(QDateTime::currentDateTime())), 60);
            events.push_back("custom " + v.toStdString());
            d = toTDateTime(QDateTime(QDate(2024, 3, 25), QTime(0, 0)));
        };
    g.open(kRow, c.cell);
    auto* p = g.editor<QDateTimeEdit>();
    ASSERT_NE(p, nullptr);
    if (c.shown.isValid()) {
        EXPECT_EQ(p->date(), c.shown);
    }
    QCalendarWidget* cal = p->calendarPopup() ? p->calendarWidget() : nullptr;
    EXPECT_EQ(cal && cal->isVisible(), c.directDrop);
    switch (c.act) {
    case Act::None: break;
    case Act::PickDay: {
        ASSERT_TRUE(cal && cal->isVisible());
        auto* days = cal->findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        break;
    }
    case Act::EscCalendar:
        ASSERT_TRUE(cal && cal->isVisible());
        QTest::keyClick(cal, Qt::Key_Escape);
        break;
    case Act::ButtonThenEsc:
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier,
                          QPoint(p->width() - 4, p->height() / 2));
        QApplication::processEvents();
        cal = p->calendarWidget();
        ASSERT_TRUE(cal && cal->isVisible());
        QTest::keyClick(cal, Qt::Key_Escape);
        break;
    case Act::StepUpTwice:
        g.key(Qt::Key_Up);
        g.key(Qt::Key_Up);
        break;
    case Act::StepUp: g.key(Qt::Key_Up); break;
    case Act::ClearMark: {
        auto* mark = p->findChild<QCheckBox*>();
        ASSERT_TRUE(mark && mark->isVisible() && mark->isChecked());
        QTest::mouseClick(mark, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        break;
    }
    }
    QApplication::processEvents();
    if (c.end == Qt::Key_unknown) {
        EXPECT_EQ(g.editor(), nullptr);
    } else {
        ASSERT_NE(g.editor(), nullptr);
        g.key(c.end);
        EXPECT_EQ(g.editor(), nullptr);
    }
    EXPECT_EQ(events, c.events);
    // Each value reported is the one the editor showed after that step: the steps differ.
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_NE(changes[i - 1], changes[i]);
    if (c.after == "*") {
        EXPECT_NE(g.cell(kRow), c.cell);
        EXPECT_FALSE(g.cell(kRow).isEmpty());
    } else {
        EXPECT_EQ(g.cell(kRow), c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, DateEditorEvents, ::testing::ValuesIn(kCases), CaseName{});

}  // namespace
}  // namespace zfw
