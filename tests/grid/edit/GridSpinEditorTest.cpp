// The spin editor of the grid's four spin kinds, driven by keys as a user presses them: the
// page and bound keys with the event of each kind, the hand-back of Up to the grid, Esc, and
// the arrow button.

#include "controls/EsgSpin.h"
#include "grid/edit/GridEditorUnits.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/MirroredCanvas.h"
#include "platform/Services.h"

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCol = test::EditorGrid::kCol;

class SpinGrid : public test::EditorGrid {
public:
    explicit SpinGrid(TEditorType kind) : EditorGrid(kind)
    {
        grid->OnSpinClick = [this](QObject*, int, int, int v, bool up) {
            events.push_back("int " + std::to_string(v) + (up ? " up" : " down"));
        };
        grid->OnFloatSpinClick = [this](QObject*, int, int, double, bool up) {
            events.push_back(std::string("float") + (up ? " up" : " down"));
        };
        grid->OnDateSpinClick = [this](QObject*, int, int, double, bool up) {
            events.push_back(std::string("date") + (up ? " up" : " down"));
        };
        grid->OnTimeSpinClick = [this](QObject*, int, int, double, bool up) {
            events.push_back(std::string("time") + (up ? " up" : " down"));
        };
    }
    TEsgSpinEdit* spin() const { return editor<TEsgSpinEdit>(); }

    std::vector<std::string> events;
};

struct PageCase {
    std::string name;
    TEditorType kind;
    QString cell;
    Qt::Key key;
    // The cell after the key and Enter; empty: the cell is not compared.
    QString after;
    std::string event;
};

class SpinPageKeys : public ::testing::TestWithParam<PageCase> {};

TEST_P(SpinPageKeys, StepReportsTheKindsOwnEvent)
{
    const PageCase& c = GetParam();
    SpinGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.open(2, c.cell);
    ASSERT_NE(g.spin(), nullptr);
    g.key(c.key);
    ASSERT_EQ(g.events.size(), 1u);
    EXPECT_EQ(g.events.front(), c.event);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.spin(), nullptr);
    if (!c.after.isEmpty()) {
        EXPECT_EQ(g.grid->Cells(kCol, 2), c.after);
    }
}

const PageCase kPageCases[] = {
    {"IntPgUpAtMaxStays", TEditorType::edSpinEdit, "100", Qt::Key_PageUp, "100", "int 100 up"},
    {"IntPgDnAtMinStays", TEditorType::edSpinEdit, "0", Qt::Key_PageDown, "0", "int 0 down"},
    {"IntPgUpSteps", TEditorType::edSpinEdit, "7", Qt::Key_PageUp, "8", "int 8 up"},
    {"IntHomeIsMax", TEditorType::edSpinEdit, "7", Qt::Key_Home, "100", "int 100 up"},
    {"IntEndIsMin", TEditorType::edSpinEdit, "7", Qt::Key_End, "0", "int 0 down"},
    {"FloatPgUp", TEditorType::edFloatSpinEdit, "5", Qt::Key_PageUp, "", "float up"},
    {"FloatEnd", TEditorType::edFloatSpinEdit, "5", Qt::Key_End, "", "float down"},
    {"FloatPgDnSteps", TEditorType::edFloatSpinEdit, "5.5", Qt::Key_PageDown, "5.4", "float down"},
    {"FloatHomeIsMax", TEditorType::edFloatSpinEdit, "5.5", Qt::Key_Home, "100", "float up"},
    {"DatePgDn", TEditorType::edDateSpinEdit, "", Qt::Key_PageDown, "", "date down"},
    {"DateHome", TEditorType::edDateSpinEdit, "", Qt::Key_Home, "", "date up"},
    {"TimePgUp", TEditorType::edTimeSpinEdit, "10:00:00", Qt::Key_PageUp, "", "time up"},
    {"TimeEnd", TEditorType::edTimeSpinEdit, "10:00:00", Qt::Key_End, "", "time down"},
};

INSTANTIATE_TEST_SUITE_P(Grid, SpinPageKeys, ::testing::ValuesIn(kPageCases), CaseName{});

TEST(GridSpinEditor, UpConfirmsAndMovesWithoutChangingTheValue)
{
    SpinGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    g.open(3, "42");
    ASSERT_NE(g.spin(), nullptr);
    g.key(Qt::Key_Up);
    EXPECT_EQ(g.spin(), nullptr);
    EXPECT_EQ(g.grid->Row(), 2);
    EXPECT_EQ(g.grid->Cells(kCol, 3), "42");
}

TEST(GridSpinEditor, EscAfterAStepPutsTheOldTextBack)
{
    SpinGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    g.open(3, "42");
    g.key(Qt::Key_PageUp);
    ASSERT_EQ(g.spin()->text(), "43");
    g.key(Qt::Key_Escape);
    EXPECT_EQ(g.spin(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 3), "42");
    EXPECT_EQ(g.grid->Row(), 3);
}

// With AdvanceOnEnter and AdvanceAutoEdit the grid stays in editing: Esc puts the old text back
// and opens the spin again on the same cell, Up confirms and opens it on the row above.
TEST(GridSpinEditor, AutoEditReopensAfterEscAndUp)
{
    SpinGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    g.grid->Navigation.AdvanceOnEnter = true;
    g.grid->SetCells(kCol, 2, "7");
    g.open(3, "42");
    g.key(Qt::Key_PageUp);
    g.key(Qt::Key_Escape);
    ASSERT_NE(g.spin(), nullptr);
    EXPECT_EQ(g.spin()->text(), "42");
    EXPECT_EQ(g.grid->Row(), 3);
    EXPECT_EQ(g.grid->Cells(kCol, 3), "42");
    g.key(Qt::Key_Up);
    ASSERT_NE(g.spin(), nullptr);
    EXPECT_EQ(g.grid->Row(), 2);
    EXPECT_EQ(g.spin()->text(), "7");
}

// The form hears of each change of the open spin's text: the page keys, the arrow button and
// Esc putting the old text back change it as typing does. Loading the cell is no change.
TEST(GridSpinEditor, EveryChangeOfTheOpenSpinsTextIsReported)
{
    SpinGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    QStringList seen;
    g.grid->OnEditChange = [&seen](QObject*, int ACol, int ARow, const QString& v) {
        seen << QStringLiteral("%1,%2:%3").arg(ACol).arg(ARow).arg(v);
    };
    g.open(3, "42");
    ASSERT_NE(g.spin(), nullptr);
    EXPECT_TRUE(seen.isEmpty());
    g.key(Qt::Key_PageUp);
    QTest::mouseClick(g.spin()->Button()->upButton(), Qt::LeftButton);
    QApplication::processEvents();
    g.key(Qt::Key_End);
    g.key(Qt::Key_Escape);
    EXPECT_EQ(seen, (QStringList{"2,3:43", "2,3:44", "2,3:0", "2,3:42"}));
}

TEST(GridSpinEditor, ArrowButtonStepsAndReports)
{
    SpinGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    g.open(1, "5");
    ASSERT_NE(g.spin(), nullptr);
    QTest::mouseClick(g.spin()->Button()->downButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(g.events, std::vector<std::string>{"int 4 down"});
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.grid->Cells(kCol, 1), "4");
}

// A click on the current cell's always-visible spin button opens the spin editor and takes
// that button's step at once; right to left the buttons stand at the cell's left. Control
// rows: the click on the cell's text, at the buttons' left-to-right place in a right-to-left
// grid, and the same click without always-visible buttons.
struct ButtonClickCase {
    std::string name;
    bool alwaysVisible;
    bool rightToLeft;
    enum Where { Up, Down, Text, LeftToRightUp } where;
    std::vector<std::string> events;
    QString after;  // the cell after Enter
};

const ButtonClickCase kButtonClicks[] = {
    {"UpButtonStepsUp", true, false, ButtonClickCase::Up, {"int 8 up"}, "8"},
    {"DownButtonStepsDown", true, false, ButtonClickCase::Down, {"int 6 down"}, "6"},
    {"ControlClickOnTheTextTakesNoStep", true, false, ButtonClickCase::Text, {}, "7"},
    {"ControlButtonsNotShownTakeNoStep", false, false, ButtonClickCase::Up, {}, "7"},
    {"RightToLeftUpButtonStepsUp", true, true, ButtonClickCase::Up, {"int 8 up"}, "8"},
    {"RightToLeftDownButtonStepsDown", true, true, ButtonClickCase::Down, {"int 6 down"}, "6"},
    {"RightToLeftTextAtTheRightTakesNoStep", true, true, ButtonClickCase::Text, {}, "7"},
    {"RightToLeftCellsRightEdgeTakesNoStep", true, true, ButtonClickCase::LeftToRightUp, {}, "7"},
};

class SpinButtonClick : public ::testing::TestWithParam<ButtonClickCase> {};

TEST_P(SpinButtonClick, OpensTheEditorWithTheButtonsStep)
{
    const ButtonClickCase& c = GetParam();
    SpinGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    if (c.rightToLeft)
        g.grid->setLayoutDirection(Qt::RightToLeft);
    g.grid->ControlLook.SetSpinButtonsAlwaysVisible(c.alwaysVisible);
    // The buttons a cell shows come from the editor the form names for it.
    g.grid->OnGetEditorType = [](QObject*, int col, int, TEditorType& e) {
        if (col == kCol)
            e = TEditorType::edSpinEdit;
    };
    g.grid->SetOptions(g.grid->Options() | goEditing);
    g.grid->SetCells(kCol, 2, QStringLiteral("7"));
    g.grid->setFocus(Qt::OtherFocusReason);
    g.grid->MoveCurrentCell(kCol, 2, true, true);
    const TRect r = g.grid->CellRect(kCol, 2);
    TRect b = c.where == ButtonClickCase::Down ? spinDownRect(r) : spinUpRect(r);
    if (c.rightToLeft && c.where != ButtonClickCase::LeftToRightUp)
        b = MirroredIn(r, b);
    const int textX = c.rightToLeft ? r.Right - 10 : r.Left + 10;
    const QPoint at = c.where == ButtonClickCase::Text
                          ? QPoint(textX, (r.Top + r.Bottom) / 2)
                          : QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    ASSERT_NE(g.spin(), nullptr);
    EXPECT_EQ(g.events, c.events);
    // The open editor keeps its buttons on the side the cell showed them.
    const int buttonX = g.spin()->Button()->geometry().center().x();
    EXPECT_EQ(buttonX < g.spin()->width() / 2, c.rightToLeft);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.spin(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), c.after);
}

INSTANTIATE_TEST_SUITE_P(Grid, SpinButtonClick, ::testing::ValuesIn(kButtonClicks), CaseName{});

// A click on the current cell's text opens the spin with the caret under the pointer and
// nothing selected, so that typing goes in where the user clicked.
TEST(GridSpinEditor, AClickOnTheTextPutsTheCaretUnderThePointer)
{
    SpinGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    g.grid->SetOptions(g.grid->Options() | goEditing);
    for (const bool atStart : {true, false}) {
        g.grid->SetCells(kCol, 2, QStringLiteral("40"));
        g.grid->setFocus(Qt::OtherFocusReason);
        g.grid->MoveCurrentCell(kCol, 2, true, true);
        QApplication::processEvents();
        const TRect r = g.grid->CellRect(kCol, 2);
        const QPoint at(atStart ? r.Left + 2 : r.Left + 60, (r.Top + r.Bottom) / 2);
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        TEsgSpinEdit* spin = g.spin();
        ASSERT_NE(spin, nullptr);
        EXPECT_FALSE(spin->hasSelectedText()) << atStart;
        EXPECT_EQ(spin->cursorPosition(),
                  spin->cursorPositionAt(spin->mapFrom(g.grid->viewport(), at)))
            << atStart;
        EXPECT_EQ(spin->cursorPosition(), atStart ? 0 : 2);
        g.key(Qt::Key_Escape);
    }
}

// An empty date reads as the clock's "now"; a clock that moves between two readings must not
// make an untouched empty cell take a date, whichever way the edit ends.
class SteppingClock final : public IClock {
public:
    qint64 monotonicMs() const override { return m_ms += 1000; }
    QDateTime now() const override
    {
        return QDateTime(QDate(2024, 3, 1), QTime(9, 0)).addSecs(++m_readings);
    }
    mutable qint64 m_ms = 0;
    mutable int m_readings = 0;
};

// The clock the date spin of these tests is made with (a registry factory takes no state).
SteppingClock& steppingClock()
{
    static SteppingClock clock;
    return clock;
}

struct EmptyDateCase {
    std::string name;
    QString cell;
    Qt::Key end;  // Qt::Key_unknown: the focus goes to another widget
};

const EmptyDateCase kEmptyDates[] = {
    {"EmptyLeftWithEnter", "", Qt::Key_Return}, {"EmptyLeftWithEsc", "", Qt::Key_Escape},
    {"EmptyLeftByFocus", "", Qt::Key_unknown},  {"ZeroLeftWithEnter", "0", Qt::Key_Return},
    {"ZeroLeftByFocus", "0", Qt::Key_unknown},
};

class SpinEmptyDate : public ::testing::TestWithParam<EmptyDateCase> {};

TEST_P(SpinEmptyDate, LeavingWritesNothingWhileTheClockMoves)
{
    const EmptyDateCase& c = GetParam();
    SteppingClock& clock = steppingClock();
    clock.m_readings = 0;
    SpinGrid g(TEditorType::edDateSpinEdit);
    ASSERT_TRUE(g.shown);
    g.grid->editorRegistry().registerEditor(TEditorType::edDateSpinEdit, [](TExtStringGrid& grid,
                                                                            TEditorType kind) {
        return makeSpinEditorUnit(grid, kind, &steppingClock());
    });
    auto* other = new QLineEdit(g.window.get());
    other->show();
    g.open(2, c.cell);
    ASSERT_NE(g.spin(), nullptr);
    if (c.end == Qt::Key_unknown) {
        other->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    } else {
        g.key(c.end);
    }
    EXPECT_EQ(g.spin(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), c.cell);
    // The spin read its "now" from the clock it was made with.
    EXPECT_GT(clock.m_readings, 0);
}

INSTANTIATE_TEST_SUITE_P(Grid, SpinEmptyDate, ::testing::ValuesIn(kEmptyDates), CaseName{});

// An integer cell opens on the number its text begins with; left untouched, the cell keeps
// its text.
TEST(GridSpinEditor, AnIntegerCellOpensOnTheNumberItsTextBeginsWith)
{
    SpinGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    for (const auto& [cell, shown] : {std::pair{"  12 pcs", "12"}, {"+7x", "7"}, {"0x1F", "31"}}) {
        g.open(2, cell);
        ASSERT_NE(g.spin(), nullptr) << cell;
        EXPECT_EQ(g.spin()->Value(), QString(shown).toInt()) << cell;
        g.key(Qt::Key_Return);
        EXPECT_EQ(g.grid->Cells(kCol, 2), cell);
    }
}

// A float cell opens on its numeric part and a date the spin cannot read on the clock's day,
// as an empty one does; left untouched, the cell keeps its text.
TEST(GridSpinEditor, FloatAndDateCellsOpenOnWhatTheirTextsHold)
{
    SpinGrid f(TEditorType::edFloatSpinEdit);
    ASSERT_TRUE(f.shown);
    for (const auto& [cell, shown] : {std::pair{"3.5 kg", 3.5}, {" 7.25%", 7.25}}) {
        f.open(2, cell);
        ASSERT_NE(f.spin(), nullptr) << cell;
        EXPECT_DOUBLE_EQ(f.spin()->FloatValue(), shown) << cell;
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.grid->Cells(kCol, 2), cell);
    }
    SpinGrid d(TEditorType::edDateSpinEdit);
    ASSERT_TRUE(d.shown);
    d.grid->editorRegistry().registerEditor(TEditorType::edDateSpinEdit, [](TExtStringGrid& grid,
                                                                            TEditorType kind) {
        return makeSpinEditorUnit(grid, kind, &steppingClock());
    });
    d.open(2, "");
    ASSERT_NE(d.spin(), nullptr);
    const QString now = d.spin()->text();
    d.key(Qt::Key_Return);
    d.open(2, "no date");
    ASSERT_NE(d.spin(), nullptr);
    EXPECT_EQ(d.spin()->text(), now);
    d.key(Qt::Key_Return);
    EXPECT_EQ(d.grid->Cells(kCol, 2), "no date");
}

TEST(GridSpinEditor, SpinIsMadeOnFirstUseOnly)
{
    SpinGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    EXPECT_EQ(g.grid->findChild<TEsgSpinEdit*>(), nullptr);
    g.open(1, "5");
    EXPECT_NE(g.grid->findChild<TEsgSpinEdit*>(), nullptr);
}

}  // namespace
}  // namespace zfw
