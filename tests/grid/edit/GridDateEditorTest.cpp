// The date, time and date-and-time editors of the grid, driven by keys: the form's bounds
// holding with both ends included; a changed value reaching the cell; Esc.

#include "controls/ExtDateTimePicker.h"
#include "grid/paint/GridStylePresets.h"
#include "platform/Colors.h"

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCol = test::EditorGrid::kCol;

class DateGrid : public test::EditorGrid {
public:
    using EditorGrid::EditorGrid;
    QDateTimeEdit* picker() const { return editor<QDateTimeEdit>(); }
};

struct BoundCase {
    std::string name;
    QString cell;
    QDate shown;
};

class DateBounds : public ::testing::TestWithParam<BoundCase> {};

// The form bounds the picker to 2024-01-10 .. 2024-01-20: both ends are allowed days.
TEST_P(DateBounds, OpensInsideTheBoundsBothEndsIncluded)
{
    const BoundCase& c = GetParam();
    DateGrid g(TEditorType::edDateEdit);
    ASSERT_TRUE(g.shown);
    g.grid->OnGetEditorProp = [](QObject*, int, int, QObject* editor) {
        if (auto* p = qobject_cast<QDateTimeEdit*>(editor))
            p->setDateRange(QDate(2024, 1, 10), QDate(2024, 1, 20));
    };
    g.open(2, c.cell);
    ASSERT_NE(g.picker(), nullptr);
    EXPECT_EQ(g.picker()->date(), c.shown);
    g.key(Qt::Key_Return);
    if (c.shown == QDate::fromString(c.cell, Qt::ISODate)) {
        EXPECT_EQ(g.grid->Cells(kCol, 2), c.cell);
    }
}

const BoundCase kBoundCases[] = {
    {"AtMinimum", "2024-01-10", QDate(2024, 1, 10)},
    {"AtMaximum", "2024-01-20", QDate(2024, 1, 20)},
    {"Inside", "2024-01-15", QDate(2024, 1, 15)},
    {"BeforeMinimum", "2023-12-31", QDate(2024, 1, 10)},
    {"AfterMaximum", "2024-02-01", QDate(2024, 1, 20)},
};

INSTANTIATE_TEST_SUITE_P(Grid, DateBounds, ::testing::ValuesIn(kBoundCases), CaseName{});

TEST(GridDateEditor, AChangedDateReachesTheCell)
{
    DateGrid g(TEditorType::edDateEditUpDown);
    ASSERT_TRUE(g.shown);
    g.open(2, "2024-03-10");
    ASSERT_NE(g.picker(), nullptr);
    const QString before = g.picker()->text();
    g.key(Qt::Key_Up);
    const QString after = g.picker()->text();
    ASSERT_NE(after, before);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.picker(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), after);
}

TEST(GridDateEditor, DateTimeEscPutsTheStartingValueBack)
{
    DateGrid g(TEditorType::edDateTimeEdit);
    ASSERT_TRUE(g.shown);
    g.open(2, "2024-03-10T08:30:00");
    ASSERT_NE(g.picker(), nullptr);
    g.key(Qt::Key_Up);
    g.key(Qt::Key_Escape);
    EXPECT_EQ(g.picker(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), "2024-03-10T08:30:00");
}

TEST(GridDateEditor, DirectDropOpensTheCalendarAndDirectCloseEndsOnADay)
{
    DateGrid g(TEditorType::edDateEdit);
    ASSERT_TRUE(g.shown);
    g.grid->MouseActions.DirectDateDrop = true;
    g.grid->MouseActions.DirectDateClose = true;
    g.open(2, "2024-03-10");
    QDateTimeEdit* p = g.picker();
    ASSERT_NE(p, nullptr);
    QCalendarWidget* cal = p->calendarWidget();
    ASSERT_NE(cal, nullptr);
    EXPECT_TRUE(cal->isVisible());
    // A click on another day: the calendar hands it over and the edit ends with it stored.
    cal->setSelectedDate(QDate(2024, 3, 12));
    Q_EMIT cal->clicked(QDate(2024, 3, 12));
    QApplication::processEvents();
    EXPECT_EQ(g.picker(), nullptr);
    EXPECT_EQ(QDate::fromString(g.cell(2), p->displayFormat()), QDate(2024, 3, 12));
}

TEST(GridDateEditor, WithoutDirectDropTheCalendarStaysClosed)
{
    DateGrid g(TEditorType::edDateEdit);
    ASSERT_TRUE(g.shown);
    g.open(2, "2024-03-10");
    ASSERT_NE(g.picker(), nullptr);
    EXPECT_FALSE(g.picker()->calendarWidget()->isVisible());
}

// Enter on a value the form refuses keeps the edit open on its cell, as in every other editor,
// and the grid does not advance (AdvanceOnEnter is on). The date, up-down and time pickers
// validate themselves and show what the validation left: the refused value, or the form's
// correction. The date-and-time picker stores first; the grid's validation puts the cell's text
// (or the correction) back and opens the edit again, with the focus.
struct RefusedCase {
    std::string name;
    TEditorType kind;
    QString cell;
    QString correction;  // the form's corrected text; empty: none
    QDateTime shown;     // what the open picker shows after Enter; null: the stepped value
    QString cellAfter;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class DateRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DateRefused, EnterKeepsTheEditOpenOnItsCell)
{
    const RefusedCase& c = GetParam();
    DateGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->Navigation.AdvanceOnEnter = true;
    int calls = 0;
    g.grid->OnCellValidate = [&](QObject*, int, int, QString& v, bool& ok) {
        ++calls;
        if (!c.correction.isEmpty())
            v = c.correction;
        ok = false;
    };
    g.open(2, c.cell);
    ASSERT_NE(g.picker(), nullptr);
    g.key(Qt::Key_Up);
    const QDateTime stepped = g.picker()->dateTime();
    g.key(Qt::Key_Return);
    EXPECT_EQ(calls, 1);
    QDateTimeEdit* p = g.picker();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->hasFocus());
    EXPECT_EQ(p->dateTime(), c.shown.isNull() ? stepped : c.shown);
    EXPECT_EQ(g.grid->Col(), kCol);
    EXPECT_EQ(g.grid->Row(), 2);
    EXPECT_EQ(g.cell(2), c.cellAfter);
}

const RefusedCase kRefusedCases[] = {
    {"DateUpDown", TEditorType::edDateEditUpDown, "2024-03-10", "", {}, "2024-03-10"},
    {"DateUpDownCorrected", TEditorType::edDateEditUpDown, "2024-03-10", "2024-01-05",
     QDateTime(QDate(2024, 1, 5), QTime(0, 0)), "2024-01-05"},
    {"Time", TEditorType::edTimeEdit, "08:30:00", "", {}, "08:30:00"},
    {"DateAndTime", TEditorType::edDateTimeEdit, "2024-03-10T08:30:00", "",
     QDateTime(QDate(2024, 3, 10), QTime(8, 30)), "2024-03-10T08:30:00"},
    {"DateAndTimeCorrected", TEditorType::edDateTimeEdit, "2024-03-10T08:30:00",
     "2024-01-05T10:00:00", QDateTime(QDate(2024, 1, 5), QTime(10, 0)), "2024-01-05T10:00:00"},
};

INSTANTIATE_TEST_SUITE_P(Grid, DateRefused, ::testing::ValuesIn(kRefusedCases), CaseName{});

// Characters typed into an open date or time editor reach the form's OnKeyPress with the grid
// as sender, after the picker has taken them; the character that opened the editor is heard
// once, from the grid. Keys that end the edit and caret keys are no characters.
struct TypedCase {
    std::string name;
    TEditorType kind;
    bool fromGrid;      // the first character opens the editor (else F2 does)
    const char* typed;  // characters typed once the editor is open
    std::u16string heard;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class DateTyping : public ::testing::TestWithParam<TypedCase> {};

TEST_P(DateTyping, CharactersReachTheGridsOnKeyPress)
{
    const TypedCase& c = GetParam();
    DateGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    std::u16string heard;
    g.grid->OnKeyPress = [&](QObject* sender, char16_t& ch) {
        EXPECT_EQ(sender, g.grid);
        heard.push_back(ch);
    };
    if (c.fromGrid) {
        g.grid->SetCells(kCol, 2, "2024-03-10");
        g.grid->setFocus(Qt::OtherFocusReason);
        g.grid->MoveCurrentCell(kCol, 2, true, true);
        QTest::keyClicks(g.grid, QStringLiteral("1"));
        QApplication::processEvents();
    } else {
        g.open(2, "2024-03-10T08:30:00");
    }
    ASSERT_NE(g.picker(), nullptr);
    QTest::keyClicks(g.picker(), QString::fromUtf8(c.typed));
    g.key(Qt::Key_Left);
    g.key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.picker(), nullptr);
    EXPECT_EQ(heard, c.heard);
}

const TypedCase kTypedCases[] = {
    {"DateDigits", TEditorType::edDateEdit, false, "12", u"12"},
    {"UpDownDigitAndLetter", TEditorType::edDateEditUpDown, false, "3x", u"3x"},
    {"TimeDigit", TEditorType::edTimeEdit, false, "4", u"4"},
    {"DateAndTimeDigit", TEditorType::edDateTimeEdit, false, "5", u"5"},
    {"OpeningCharacterHeardOnce", TEditorType::edDateEdit, true, "2", u"12"},
};

INSTANTIATE_TEST_SUITE_P(Grid, DateTyping, ::testing::ValuesIn(kTypedCases), CaseName{});

TEST(GridDateEditor, OnlyTheDateTimePickerMovesOnByItself)
{
    for (TEditorType kind : {TEditorType::edDateTimeEdit, TEditorType::edDateEdit}) {
        DateGrid g(kind);
        ASSERT_TRUE(g.shown);
        g.open(2, "2024-03-10T08:30:00");
        auto* p = g.editor<TCustomDateTimePicker>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->AutoTab(), kind == TEditorType::edDateTimeEdit);
        g.key(Qt::Key_Escape);
    }
}

// The grid's colour tones reach the date editor when it opens: its frame in the background
// brush, the drop button in the background brush and, under the pointer, the hover brush.
// Without tones its edge is the window's colour, flush with the cell.
TEST(GridDateEditor, TakesTheGridsColourTonesForItsFrameAndButton)
{
    DateGrid plain(TEditorType::edDateEdit);
    ASSERT_TRUE(plain.shown);
    plain.open(2, "2024-03-10");
    auto* bare = qobject_cast<TEsgDateTimePicker*>(plain.picker());
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->MetroStyle());
    const QImage plainShot = bare->grab().toImage();
    EXPECT_EQ(plainShot.pixelColor(0, plainShot.height() / 2),
              bare->palette().color(QPalette::Base));
    EXPECT_EQ(plainShot.pixelColor(1, plainShot.height() / 2),
              bare->palette().color(QPalette::Base));

    DateGrid g(TEditorType::edDateEdit);
    ASSERT_TRUE(g.shown);
    TColorTones tones;
    tones.Background = {0x00F0E0D0, 0x00203040, 0x00000000};
    tones.Hover = {0x0000C0FF, clNone, clNone};
    tones.Selected = {0x00FF8000, clNone, 0x00FFFFFF};
    tones.Foreground = {0x00505050, clNone, 0x00FFFFFF};
    g.grid->SetColorTones(tones);
    g.open(2, "2024-03-10");
    auto* picker = qobject_cast<TEsgDateTimePicker*>(g.picker());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->MetroStyle());
    EXPECT_EQ(picker->BorderColor(), tones.Background.BrushColor);
    EXPECT_EQ(picker->ButtonColorHot, tones.Hover.BrushColor);
    EXPECT_EQ(picker->ButtonColorDown, tones.Selected.BrushColor);
    const QImage shot = picker->grab().toImage();
    shot.save(QStringLiteral("/tmp/zfw_grid_date_tones.png"));
    const int midY = shot.height() / 2;
    EXPECT_EQ(shot.pixelColor(0, midY), toQColor(tones.Background.BrushColor));
    // The button face, left of its arrow, and its border line in the background border.
    const int buttonLeft = picker->width() - picker->buttonWidth() + 1;
    EXPECT_EQ(shot.pixelColor(buttonLeft + 2, midY), toQColor(tones.Background.BrushColor));
    EXPECT_EQ(shot.pixelColor(buttonLeft, midY), toQColor(tones.Background.BorderColor));
}

}  // namespace
}  // namespace zfw
