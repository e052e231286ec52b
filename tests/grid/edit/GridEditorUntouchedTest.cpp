// Every widget editor of the grid, opened on a cell its kind cannot read (or reads as
// something else) and left by a key without a change, leaves the cell's text as it was and
// raises no step or button event; Down moves one row on, Enter, Esc and PgUp stay. A scroll
// ends the edit of a list: the edited cell keeps what the list held, and no other cell
// changes. The text editor moves with its cell instead, unless the horizontal bar of a grid
// without fixed columns scrolls its column to the left edge.

#include "support/CaseName.h"

#include "grid/edit/ExtInplaceEdit.h"
#include "grid/edit/GridCombo.h"

#include "GridEditorTestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

struct KeepCase {
    std::string name;
    TEditorType kind;
    QString cell;
    Qt::Key key;
};

class EditorKeepsUntouchedCell : public ::testing::TestWithParam<KeepCase> {};

TEST_P(EditorKeepsUntouchedCell, OpenThenLeave)
{
    const KeepCase& c = GetParam();
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    int events = 0;
    g.grid->OnSpinClick = [&](QObject*, int, int, int, bool) { ++events; };
    g.grid->OnFloatSpinClick = [&](QObject*, int, int, double, bool) { ++events; };
    g.grid->OnDateSpinClick = [&](QObject*, int, int, double, bool) { ++events; };
    g.grid->OnTimeSpinClick = [&](QObject*, int, int, double, bool) { ++events; };
    g.grid->OnEllipsClick = [&](QObject*, int, int, QString&) { ++events; };
    g.open(3, c.cell);
    ASSERT_NE(g.editor(), nullptr);
    g.key(c.key);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(3), c.cell);
    EXPECT_EQ(events, 0);
    if (c.key != Qt::Key_PageDown) {
        EXPECT_EQ(g.grid->Row(), c.key == Qt::Key_Down ? 4 : 3);
    }
}

using Named = std::pair<const char*, TEditorType>;
using NamedKey = std::pair<const char*, Qt::Key>;

std::vector<KeepCase> casesOf(std::initializer_list<Named> kinds,
                              std::initializer_list<NamedKey> keys)
{
    const std::pair<const char*, QString> texts[] = {{"NoDay", "31/02/2024"},
                                                     {"Zero", "0"},
                                                     {"Empty", ""},
                                                     {"Nonsense", "9999-99-99"}};
    std::vector<KeepCase> out;
    for (const auto& [kn, kind] : kinds)
        for (const auto& [tn, text] : texts)
            for (const auto& [keyName, key] : keys)
                out.push_back({std::string(kn) + tn + keyName, kind, text, key});
    return out;
}

std::vector<KeepCase> keepCases()
{
    const NamedKey enter{"Enter", Qt::Key_Return};
    const NamedKey esc{"Esc", Qt::Key_Escape};
    const NamedKey down{"Down", Qt::Key_Down};
    const NamedKey pgUp{"PgUp", Qt::Key_PageUp};
    const NamedKey pgDn{"PgDn", Qt::Key_PageDown};
    std::vector<KeepCase> out;
    const auto add = [&out](std::vector<KeepCase> more) {
        out.insert(out.end(), more.begin(), more.end());
    };
    add(casesOf({{"Int", TEditorType::edSpinEdit},
                 {"Float", TEditorType::edFloatSpinEdit},
                 {"Time", TEditorType::edTimeSpinEdit},
                 {"DateSpin", TEditorType::edDateSpinEdit}},
                {enter, esc, down}));
    add(casesOf({{"Date", TEditorType::edDateEdit},
                 {"DateUpDown", TEditorType::edDateEditUpDown},
                 {"TimeOfDay", TEditorType::edTimeEdit}},
                {enter, esc, pgDn}));
    // PgDn steps the date-and-time picker's field instead of ending the edit.
    add(casesOf({{"DateTime", TEditorType::edDateTimeEdit}}, {enter, esc}));
    add(casesOf({{"EditBtn", TEditorType::edEditBtn},
                 {"NumericEditBtn", TEditorType::edNumericEditBtn},
                 {"FloatEditBtn", TEditorType::edFloatEditBtn},
                 {"UnitEditBtn", TEditorType::edUnitEditBtn},
                 {"FloatUnitEditBtn", TEditorType::edFloatUnitEditBtn}},
                {enter, esc, pgUp, down}));
    add(casesOf({{"TrackBar", TEditorType::edTrackbarDropDown},
                 {"Memo", TEditorType::edMemoDropDown},
                 {"Calculator", TEditorType::edCalculatorDropDown},
                 {"TimePicker", TEditorType::edTimePickerDropDown},
                 {"Detail", TEditorType::edDetailDropDown},
                 {"Color", TEditorType::edColorPickerDropDown},
                 {"Image", TEditorType::edImagePickerDropDown}},
                {enter, esc, pgUp, down}));
    // Esc stays with the check box; Enter on a push button is the button's.
    add(casesOf({{"CheckBox", TEditorType::edCheckBox}}, {enter, down}));
    add(casesOf({{"Button", TEditorType::edButton}}, {esc, down}));
    return out;
}

INSTANTIATE_TEST_SUITE_P(Grid, EditorKeepsUntouchedCell, ::testing::ValuesIn(keepCases()),
                         CaseName{});

// The form fills other cells of the edited row while the user changes the value (a total, a
// unit, a check box and a colour for it). Esc in any editor gives the row back as it stood
// when the editor opened; Enter keeps what the form wrote.

enum class Change : std::uint8_t { PageUp, Up, Type };

struct RowCase {
    std::string name;
    TEditorType kind;
    QString cell;
    Change change;
    Qt::Key leave;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class EditorLeavesTheRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(EditorLeavesTheRow, EscGivesTheRowBackEnterKeepsIt)
{
    const RowCase& c = GetParam();
    constexpr int kRow = 3, kText = 4, kBox = 5, kColour = 1;
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    TExtColumnGrid* grid = g.grid;
    grid->SetCells(kText, kRow, QStringLiteral("kept"));
    grid->AddCheckBox(kBox, kRow, false, false);
    bool filled = false;
    const auto fill = [&] {
        grid->SetCells(kText, kRow, QStringLiteral("changed"));
        grid->SetCheckBoxState(kBox, kRow, true);
        grid->SetColors(kColour, kRow, clRed);
        filled = true;
    };
    // Putting the cell's own text back is no change of the user's.
    grid->OnEditChange = [&](QObject*, int, int, const QString& v) {
        if (v != c.cell)
            fill();
    };
    grid->OnSpinClick = [&](QObject*, int, int, int, bool) { fill(); };
    grid->OnDateTimeChange = [&](QObject*, int, int, double) { fill(); };
    g.open(kRow, c.cell);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid);
    switch (c.change) {
    case Change::PageUp: QTest::keyClick(editor, Qt::Key_PageUp); break;
    case Change::Up: QTest::keyClick(editor, Qt::Key_Up); break;
    case Change::Type: QTest::keyClicks(editor, QStringLiteral("7")); break;
    }
    QApplication::processEvents();
    ASSERT_TRUE(filled);
    QTest::keyClick(QApplication::focusWidget(), c.leave);
    QApplication::processEvents();
    EXPECT_FALSE(grid->editSession().isOpen());
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Row(), kRow);
    const bool kept = c.leave != Qt::Key_Escape;
    if (!kept) {
        EXPECT_EQ(g.cell(kRow), c.cell);
    }
    EXPECT_EQ(grid->Cells(kText, kRow), kept ? "changed" : "kept");
    EXPECT_EQ(grid->IsChecked(kBox, kRow), kept);
    EXPECT_EQ(grid->GetColors(kColour, kRow), kept ? clRed : clNone);
}

std::vector<RowCase> rowCases()
{
    const RowCase kinds[] = {
        {"Text", TEditorType::edNormal, "12", Change::Type, {}},
        {"Spin", TEditorType::edSpinEdit, "12", Change::PageUp, {}},
        {"Date", TEditorType::edDateEdit, "2024-03-10", Change::Up, {}},
        {"Time", TEditorType::edTimeEdit, "08:30:00", Change::Up, {}},
        {"DateTime", TEditorType::edDateTimeEdit, "2024-03-10T08:30:00", Change::Up, {}},
        {"EditBtn", TEditorType::edEditBtn, "12", Change::Type, {}},
        {"Memo", TEditorType::edMemoDropDown, "12", Change::Type, {}},
    };
    std::vector<RowCase> out;
    for (const RowCase& k : kinds)
        for (const auto& [name, key] :
             {std::pair{"Esc", Qt::Key_Escape}, std::pair{"Enter", Qt::Key_Return}}) {
            RowCase c = k;
            c.name += name;
            c.leave = key;
            out.push_back(c);
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Grid, EditorLeavesTheRow, ::testing::ValuesIn(rowCases()), CaseName{});

// A scroll with an editor open

enum class ScrollWay : std::uint8_t { WheelOnVerticalBar, WheelOnHorizontalBar, TopRow, LeftCol };

struct ScrollCase {
    std::string name;
    TEditorType kind;
    ScrollWay way;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

// Takes the edited cell out of view the given way.
void scrollAway(TExtColumnGrid* grid, ScrollWay way)
{
    const auto wheelOn = [](QScrollBar* bar) {
        const QPoint at = bar->rect().center();
        QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &e);
    };
    switch (way) {
    case ScrollWay::WheelOnVerticalBar: wheelOn(grid->verticalScrollBar()); break;
    case ScrollWay::WheelOnHorizontalBar: wheelOn(grid->horizontalScrollBar()); break;
    case ScrollWay::TopRow: grid->SetTopRow(10); break;
    case ScrollWay::LeftCol: grid->SetLeftCol(4); break;
    }
}

class EditorEndsOnScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(EditorEndsOnScroll, TheEditedCellKeepsTheEditAndNoOtherCellChanges)
{
    const ScrollCase& c = GetParam();
    constexpr int kCols = 14, kRows = 40, kRow = 3;
    EditorGrid g(c.kind, kCols, kRows, ssBoth);
    ASSERT_TRUE(g.shown);
    TExtColumnGrid* grid = g.grid;
    grid->Columns()[EditorGrid::kCol]->SetComboItems({"Alpha", "Beta", "Gamma"});
    for (int r = 1; r < kRows; ++r)
        for (int col = 1; col < kCols; ++col)
            grid->SetCells(col, r, QStringLiteral("%1/%2").arg(col).arg(r));
    g.open(kRow, QStringLiteral("Alpha"));
    ASSERT_TRUE(grid->editSession().isOpen() || grid->EditorMode());
    // The user changes what the editor holds: another item, or typed text.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    if (c.kind == TEditorType::edComboList) {
        QTest::keyClick(focused, Qt::Key_Down);
    } else {
        QTest::keyClick(focused, Qt::Key_End);
        QTest::keyClicks(focused, QStringLiteral(" typed"));
    }
    const QString held = c.kind == TEditorType::edNormal ? grid->NormalEdit()->text()
                                                         : grid->EditCombo()->text();
    ASSERT_NE(held, QStringLiteral("Alpha"));
    std::vector<QString> before;
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col)
            before.push_back(grid->Cells(col, r));

    scrollAway(grid, c.way);
    QApplication::processEvents();
    ASSERT_TRUE(grid->TopRow() > 1 || grid->LeftCol() > 1);

    EXPECT_FALSE(grid->editSession().isOpen());
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_FALSE(grid->EditCombo()->isVisible());
    EXPECT_FALSE(grid->NormalEdit() && grid->NormalEdit()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Col(), EditorGrid::kCol);
    EXPECT_EQ(grid->Row(), kRow);
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col) {
            const QString was = before[std::size_t(r) * kCols + std::size_t(col)];
            const bool edited = col == EditorGrid::kCol && r == kRow;
            EXPECT_EQ(grid->Cells(col, r), edited ? held : was) << col << "/" << r;
        }
}

const std::pair<const char*, ScrollWay> kScrollWays[] = {{"WheelOnVerticalBar",
                                                          ScrollWay::WheelOnVerticalBar},
                                                         {"WheelOnHorizontalBar",
                                                          ScrollWay::WheelOnHorizontalBar},
                                                         {"SetTopRow", ScrollWay::TopRow},
                                                         {"SetLeftCol", ScrollWay::LeftCol}};

std::vector<ScrollCase> scrollCases()
{
    const std::pair<const char*, TEditorType> kinds[] = {{"List", TEditorType::edComboList},
                                                         {"EditList", TEditorType::edComboEdit}};
    std::vector<ScrollCase> out;
    for (const auto& [kn, kind] : kinds)
        for (const auto& [wn, way] : kScrollWays)
            out.push_back({std::string(kn) + wn, kind, way});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Grid, EditorEndsOnScroll, ::testing::ValuesIn(scrollCases()), CaseName{});

// The text editor instead moves with its cell: hidden while the cell is out of view, shown
// again with what was typed when it comes back (scrolled back, or by F2), whether F2 opened
// it or AlwaysEdit did; the edit is not reported done meanwhile. No other cell takes its
// text; Enter then stores it in its own cell.
struct FollowCase {
    std::string name;
    ScrollWay way;
    bool alwaysEdit;
    bool backByF2;  // F2 brings the cell back into view, else a scroll back to the top
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class TextEditorFollowsItsCell : public ::testing::TestWithParam<FollowCase> {};

TEST_P(TextEditorFollowsItsCell, HiddenOutOfViewShownAgainWithWhatWasTyped)
{
    const FollowCase& c = GetParam();
    constexpr int kCols = 14, kRows = 40, kRow = 3;
    EditorGrid g(TEditorType::edNormal, kCols, kRows, ssBoth);
    ASSERT_TRUE(g.shown);
    TExtColumnGrid* grid = g.grid;
    for (int r = 1; r < kRows; ++r)
        for (int col = 1; col < kCols; ++col)
            grid->SetCells(col, r, QStringLiteral("%1/%2").arg(col).arg(r));
    if (c.alwaysEdit) {
        // The editor opens by itself after an arrow key.
        grid->Navigation.AlwaysEdit = true;
        grid->SetCells(EditorGrid::kCol, kRow, QStringLiteral("Alpha"));
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(EditorGrid::kCol, kRow - 1, true, true);
        g.key(Qt::Key_Down);
    } else {
        g.open(kRow, QStringLiteral("Alpha"));
    }
    TExtInplaceEdit* editor = grid->NormalEdit();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(grid->Row(), kRow);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" typed"));
    ASSERT_EQ(editor->text(), QStringLiteral("Alpha typed"));
    const QRect openedAt = editor->geometry();
    int done = 0;
    grid->OnEditingDone = [&done](QObject*) { ++done; };
    std::vector<QString> before;
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col)
            before.push_back(grid->Cells(col, r));
    const auto othersUntouched = [&] {
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kCols; ++col)
                if (col != EditorGrid::kCol || r != kRow) {
                    EXPECT_EQ(grid->Cells(col, r),
                              before[std::size_t(r) * kCols + std::size_t(col)])
                        << col << "/" << r;
                }
    };

    scrollAway(grid, c.way);
    QApplication::processEvents();
    ASSERT_TRUE(grid->CellRect(EditorGrid::kCol, kRow).isEmpty());

    // Out of view: still editing, the editor hidden, the keys with the grid.
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_TRUE(grid->editSession().isOpen());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Col(), EditorGrid::kCol);
    EXPECT_EQ(grid->Row(), kRow);
    EXPECT_EQ(done, 0);
    othersUntouched();

    if (c.backByF2) {
        QTest::keyClick(grid, Qt::Key_F2);
    } else {
        grid->SetTopRow(1);
        grid->SetLeftCol(1);
    }
    QApplication::processEvents();
    ASSERT_TRUE(editor->isVisible());
    // Over its cell wherever the cell came back to, at the size it had.
    const TRect cellNow = grid->CellRect(EditorGrid::kCol, kRow);
    EXPECT_EQ(editor->geometry(), QRect(QPoint(cellNow.Left, cellNow.Top), openedAt.size()));
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("Alpha typed"));
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("!"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->Cells(EditorGrid::kCol, kRow), QStringLiteral("Alpha typed!"));
    EXPECT_EQ(done, 1);
    othersUntouched();
}

std::vector<FollowCase> followCases()
{
    std::vector<FollowCase> out;
    for (const auto& [wn, way] : kScrollWays) {
        out.push_back({std::string("F2") + wn, way, false, false});
        out.push_back({std::string("AlwaysEdit") + wn, way, true, false});
        out.push_back({std::string("F2") + wn + "BackByF2", way, false, true});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Grid, TextEditorFollowsItsCell, ::testing::ValuesIn(followCases()),
                         CaseName{});

// Without a fixed column the horizontal bar ends the text edit once it brings the edited column
// to the left edge or past it (a thumb already where it is dragged to); a shorter scroll, or
// any scroll with a fixed column, leaves the editor following its cell.
enum class BarMove : std::uint8_t { Step, Page, ThumbToEnd, ThumbToStart };

struct BarCase {
    const char* name;
    int fixedCols;
    BarMove move;
    bool ends;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class TextEditOnHorizontalBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(TextEditOnHorizontalBar, EndsOnlyWhenTheColumnReachesTheLeftEdge)
{
    const BarCase& c = GetParam();
    constexpr int kCols = 14, kRow = 3;
    EditorGrid g(TEditorType::edNormal, kCols, 20, ssBoth);
    ASSERT_TRUE(g.shown);
    TExtColumnGrid* grid = g.grid;
    grid->SetFixedCols(c.fixedCols);
    grid->SetLeftCol(c.fixedCols);
    g.open(kRow, QStringLiteral("Alpha"));
    TExtInplaceEdit* editor = grid->NormalEdit();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" typed"));

    QScrollBar* bar = grid->horizontalScrollBar();
    switch (c.move) {
    case BarMove::Step: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case BarMove::Page: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case BarMove::ThumbToEnd:
    case BarMove::ThumbToStart:
        bar->setSliderPosition(c.move == BarMove::ThumbToEnd ? bar->maximum() : bar->minimum());
        bar->triggerAction(QAbstractSlider::SliderMove);
        break;
    }
    QApplication::processEvents();

    EXPECT_EQ(grid->EditorMode(), !c.ends);
    EXPECT_EQ(grid->editSession().isOpen(), !c.ends);
    EXPECT_EQ(grid->Col(), EditorGrid::kCol);
    EXPECT_EQ(grid->Row(), kRow);
    if (c.ends) {
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->Cells(EditorGrid::kCol, kRow), QStringLiteral("Alpha typed"));
    } else {
        EXPECT_EQ(editor->text(), QStringLiteral("Alpha typed"));
    }
}

const BarCase kBarCases[] = {
    {"StepShortOfTheColumn", 0, BarMove::Step, false},
    {"PagePastTheColumn", 0, BarMove::Page, true},
    {"ThumbDraggedPastTheColumn", 0, BarMove::ThumbToEnd, true},
    {"ThumbDraggedToTheStart", 0, BarMove::ThumbToStart, false},
    {"PageWithAFixedColumn", 1, BarMove::Page, false},
    {"ThumbWithAFixedColumn", 1, BarMove::ThumbToEnd, false},
};

INSTANTIATE_TEST_SUITE_P(Grid, TextEditOnHorizontalBar, ::testing::ValuesIn(kBarCases), CaseName{});

// With AlwaysEdit the focus coming back opens the text editor only on a cell in view: one
// scrolled away stays closed (opening it would scroll), and opens once it is back in view.
TEST(AlwaysEditOnFocus, OpensNoEditorOnACellOutOfView)
{
    EditorGrid g(TEditorType::edNormal, 14, 40, ssBoth);
    ASSERT_TRUE(g.shown);
    TExtColumnGrid* grid = g.grid;
    auto* other = new QLineEdit(g.window.get());
    other->show();
    grid->Navigation.AlwaysEdit = true;
    g.open(3, QStringLiteral("Alpha"));
    ASSERT_TRUE(grid->EditorMode());
    QTest::keyClick(grid->NormalEdit(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(grid->EditorMode());
    const auto focusAwayAndBack = [&] {
        other->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    };
    grid->SetTopRow(10);
    focusAwayAndBack();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->TopRow(), 10);
    grid->SetTopRow(1);
    focusAwayAndBack();
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->Row(), 3);
}

// The grid with each widget editor open over a cell, for a look by eye: with ZFW_RENDER_DIR
// set the pictures are saved there. The editor covers its cell in the picture.
TEST(GridEditorShots, EachEditorOverItsCell)
{
    const std::pair<const char*, TEditorType> kinds[] = {
        {"spin", TEditorType::edSpinEdit},         {"date", TEditorType::edDateEdit},
        {"datetime", TEditorType::edDateTimeEdit}, {"editbtn", TEditorType::edEditBtn},
        {"unit", TEditorType::edUnitEditBtn},      {"checkbox", TEditorType::edCheckBox},
        {"button", TEditorType::edButton},
    };
    // No caret blinking between two pictures.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    for (const auto& [name, kind] : kinds) {
        EditorGrid g(kind);
        ASSERT_TRUE(g.shown);
        for (int r = 1; r < 6; ++r)
            g.grid->SetCells(EditorGrid::kCol + 1, r, QStringLiteral("next %1").arg(r));
        g.open(2, kind == TEditorType::edSpinEdit ? QStringLiteral("42")
                  : kind == TEditorType::edDateEdit || kind == TEditorType::edDateTimeEdit
                      ? QStringLiteral("2024-02-29T13:45:00")
                  : kind == TEditorType::edUnitEditBtn ? QStringLiteral("12 kg")
                                                       : QStringLiteral("Pump 1"));
        QWidget* ed = g.editor();
        ASSERT_NE(ed, nullptr) << name;
        ASSERT_TRUE(ed->isVisible()) << name;
        const QImage shot = g.window->grab().toImage();
        // The editor hides its cell: what the cell shows under it does not show through.
        g.grid->SetCells(EditorGrid::kCol, 2, QStringLiteral("WWWWWWWWWWWWWWWW"));
        g.grid->viewport()->repaint();
        const QRect over(ed->mapTo(g.window.get(), QPoint(0, 0)), ed->size());
        EXPECT_EQ(g.window->grab().toImage().copy(over), shot.copy(over)) << name;
        const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
        if (!dir.isEmpty())
            shot.save(QDir(dir).filePath(QStringLiteral("grid-editor-%1.png").arg(name)));
    }
    QApplication::setCursorFlashTime(flash);
}

}  // namespace
}  // namespace zfw
