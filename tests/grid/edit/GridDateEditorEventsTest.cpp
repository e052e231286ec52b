// The date editors' events, in the order a form hears them: the calendar dropping down and
// closing up, each change of the date-and-time editor's value, and the form reading a cell
// text in its own way. Each row opens an editor on a cell with F2, acts as a user would, ends
// with Enter or Esc and checks the events and the cell. Control rows: kinds and cells for
// which an event must stay silent.

#include "controls/core/DateTimeText.h"

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kRow = 3;

enum class Act {
    None,
    PickDay,      // a click on the 12th in the open calendar
    EscCalendar,  // Esc in the open calendar
    StepUpTwice,  // Up twice on the field under the caret
};

struct EventCase {
    std::string name;
    TEditorType kind;
    QString cell;
    bool directDrop;
    bool directClose;
    Act act;
    Qt::Key end;  // Qt::Key_unknown: the edit has ended by itself
    // The events heard, "dropdown r,c", "closeup r,c", "datetime c,r", "custom <text>".
    std::vector<std::string> events;
    // The date the editor shows once open; null: not checked.
    QDate shown;
    // The cell afterwards; "*" for a text other than the cell's.
    QString after;
};

const std::string kCell = "3,2";    // row, column: the calendar events name the row first
const std::string kCellCR = "2,3";  // column, row

const EventCase kCases[] = {
    {"DayPickedDropsDownThenClosesUpAndEnds",
     TEditorType::edDateEdit,
     "2024-03-10",
     true,
     true,
     Act::PickDay,
     Qt::Key_unknown,
     {"dropdown " + kCell, "closeup " + kCell},
     QDate(2024, 3, 10),
     "*"},
    {"EscInTheCalendarClosesUpAndKeepsTheEdit",
     TEditorType::edDateEdit,
     "2024-03-10",
     true,
     false,
     Act::EscCalendar,
     Qt::Key_Return,
     {"dropdown " + kCell, "closeup " + kCell},
     QDate(2024, 3, 10),
     "2024-03-10"},
    {"ControlNoCalendarNoCalendarEvents",
     TEditorType::edDateEdit,
     "2024-03-10",
     false,
     false,
     Act::None,
     Qt::Key_Return,
     {},
     QDate(2024, 3, 10),
     "2024-03-10"},
    {"DateAndTimeReportsEachStep",
     TEditorType::edDateTimeEdit,
     "2024-03-10T08:30:00",
     false,
     false,
     Act::StepUpTwice,
     Qt::Key_Return,
     {"datetime " + kCellCR, "datetime " + kCellCR},
     QDate(2024, 3, 10),
     "*"},
    {"ControlUpDownDateReportsNoDateTimeChange",
     TEditorType::edDateEditUpDown,
     "2024-03-10",
     false,
     false,
     Act::StepUpTwice,
     Qt::Key_Return,
     {},
     QDate(2024, 3, 10),
     "*"},
    {"FormReadsTheCellText",
     TEditorType::edDateEdit,
     "payday",
     false,
     false,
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
    g.grid->OnDatePickerDropDown = [&](QObject*, int r, int col) {
        events.push_back("dropdown " + at(r, col));
    };
    g.grid->OnDatePickerCloseUp = [&](QObject*, int r, int col) {
        events.push_back("closeup " + at(r, col));
    };
    std::vector<QDateTime> changes;
    g.grid->OnDateTimeChange = [&](QObject*, int col, int r, double v) {
        events.push_back("datetime " + at(col, r));
        changes.push_back(fromTDateTime(v));
    };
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
    case Act::PickDay:
        ASSERT_TRUE(cal && cal->isVisible());
        cal->setSelectedDate(QDate(2024, 3, 12));
        Q_EMIT cal->clicked(QDate(2024, 3, 12));
        break;
    case Act::EscCalendar:
        ASSERT_TRUE(cal && cal->isVisible());
        QTest::keyClick(cal, Qt::Key_Escape);
        break;
    case Act::StepUpTwice:
        g.key(Qt::Key_Up);
        g.key(Qt::Key_Up);
        break;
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
    // Each step's value is the one the editor showed after it: the steps differ.
    if (changes.size() == 2) {
        EXPECT_NE(changes[0], changes[1]);
    }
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
