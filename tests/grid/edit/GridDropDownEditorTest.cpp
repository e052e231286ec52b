// The grid's drop-down editors (track bar, memo, calculator, time picker, detail list, colour
// and image pickers), driven by keys as a user presses them: the value picked reaches the
// cell, Esc and an untouched edit leave the cell as it was, and the keys that confirm, end or
// go to the control follow each member's rules.
//
// Fixture: a string grid of 5 columns and 6 rows (one fixed row and column) in a shown
// window; every cell edits with the kind under test.

#include "controls/ExtCalculatorDropDown.h"
#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDetailDropDown.h"
#include "controls/ExtDropDownForm.h"
#include "controls/ExtImagePickerDropDown.h"
#include "controls/ExtMemoDropDown.h"
#include "controls/ExtTimePickerDropDown.h"
#include "controls/ExtTrackBarDropDown.h"
#include "grid/ExtGrid.h"
#include "grid/core/LeadingInteger.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridDropDownUnit.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/CellGraphic.h"
#include "platform/Colors.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCol = 2;
constexpr int kRow = 3;

class PickerGrid {
public:
    explicit PickerGrid(TEditorType kind)
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, QSize(420, 200));
        grid->SetDefaultColWidth(80);
        grid->SetOptions(grid->Options() | goEditing);
        grid->OnGetEditorType = [kind](QObject*, int, int, TEditorType& e) { e = kind; };
        grid->OnGetEditorProp = [this](QObject*, int, int, QObject* link) { props(link); };
        grid->OnCellValidate = [this](QObject*, int, int, QString& v, bool&) {
            validated.push_back(v);
        };
        shown = test::showActive(*window, *grid);
    }
    void open(const QString& text, int row = kRow)
    {
        grid->SetCells(kCol, row, text);
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(kCol, row, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
    }
    template <class Control = TExtCustomDropDown>
    Control* editor() const
    {
        if (!grid->editSession().isOpen())
            return nullptr;
        return dynamic_cast<Control*>(grid->editSession().editor());
    }
    // The widget the keyboard reaches: the focus widget, or the active window (a popup
    // without a focusable control) when there is none.
    QWidget* keyTarget() const
    {
        if (QWidget* w = QApplication::focusWidget())
            return w;
        return QApplication::activeWindow() ? QApplication::activeWindow() : grid;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(), k, mods);
        QApplication::processEvents();
    }
    void type(const QString& text)
    {
        for (QChar ch : text)
            QTest::keyClick(keyTarget(), ch.toLatin1());
        QApplication::processEvents();
    }
    QString cell(int row = kRow) const { return grid->Cells(kCol, row); }
    // Saves the window (and an open popup) as PNG files when ZFW_RENDER_DIR is set.
    void shot(const QString& name) const
    {
        const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
        if (dir.isEmpty())
            return;
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
        if (TExtCustomDropDown* e = editor(); e && e->DroppedDown())
            e->dropDownForm()->grab().save(QDir(dir).filePath(name + QStringLiteral("-popup.png")));
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    std::vector<QString> validated;
    bool shown = false;

private:
    void props(QObject* link)
    {
        if (auto* d = dynamic_cast<TExtDetailDropDown*>(link); d && d->Items().isEmpty())
            for (const char* c : {"Alpha", "Beta", "Gamma"})
                d->Items().Add().SetCaption(QString::fromLatin1(c));
        if (auto* p = dynamic_cast<TExtImagePickerDropDown*>(link); p && p->Items().isEmpty()) {
            for (int i = 0; i < 4; ++i) {
                TImageItem it;
                it.Caption = QStringLiteral("Picture %1").arg(i);
                it.ImageIndex = i;
                it.Image = QImage(16, 16, QImage::Format_RGB32);
                it.Image.fill(QColor::fromHsv(i * 80, 200, 220));
                p->Items().append(it);
            }
        }
    }
};

// The popups' header and footer are set once on the grid: each drop-down editor shows them as
// the grid's ControlLook has them when a cell opens it, and a header button reports the cell.
TEST(GridDropDownEditorBars, TheGridsLookReachesTheEditorAndItsButtonsReportTheCell)
{
    PickerGrid g(TEditorType::edCalculatorDropDown);
    ASSERT_TRUE(g.shown);
    g.grid->ControlLook.DropDownHeader().Caption = QStringLiteral("Sums");
    g.grid->ControlLook.DropDownHeader().GetButtons().Add();
    g.grid->ControlLook.DropDownFooter().SetVisible(false);
    std::vector<std::vector<int>> clicks;
    g.grid->OnDropDownHeaderButtonClick = [&](QObject*, int col, int row, int index) {
        clicks.push_back({col, row, index});
    };
    g.open(QStringLiteral("5"));
    TExtCustomDropDown* e = g.editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->DropDownHeader().Caption, QStringLiteral("Sums"));
    EXPECT_EQ(e->DropDownHeader().GetButtons().count(), 1);
    EXPECT_FALSE(e->DropDownFooter().Visible());
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->DroppedDown());
    auto* header = e->dropDownForm()->findChild<TExtHeader*>();
    ASSERT_NE(header, nullptr);
    emit header->buttonClicked(0);
    EXPECT_EQ(clicks, (std::vector<std::vector<int>>{{kCol, kRow, 0}}));
    g.key(Qt::Key_Escape);
}

TEST(GridDropDownEditorBars, AFooterButtonReportsTheCellAndTheButton)
{
    PickerGrid g(TEditorType::edMemoDropDown);
    ASSERT_TRUE(g.shown);
    g.grid->ControlLook.DropDownFooter().GetButtons().Add();
    g.grid->ControlLook.DropDownFooter().GetButtons().Add();
    std::vector<std::vector<int>> footer;
    int header = 0;
    g.grid->OnDropDownFooterButtonClick = [&](QObject*, int col, int row, int index) {
        footer.push_back({col, row, index});
    };
    g.grid->OnDropDownHeaderButtonClick = [&](QObject*, int, int, int) { ++header; };
    g.open(QStringLiteral("memo"));
    TExtCustomDropDown* e = g.editor();
    ASSERT_NE(e, nullptr);
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->DroppedDown());
    auto* bar = e->dropDownForm()->findChild<TExtFooter*>();
    ASSERT_NE(bar, nullptr);
    emit bar->buttonClicked(1);
    EXPECT_EQ(footer, (std::vector<std::vector<int>>{{kCol, kRow, 1}}));
    EXPECT_EQ(header, 0);
    g.key(Qt::Key_Escape);
}

// Every member: Esc and an untouched edit

struct KindCase {
    std::string name;
    TEditorType kind;
    // A cell text the member reads as something else (or as nothing).
    QString cell;
};

const KindCase kKinds[] = {
    {"TrackBar", TEditorType::edTrackbarDropDown, "abc"},
    {"Memo", TEditorType::edMemoDropDown, "one\r\ntwo"},
    {"Calculator", TEditorType::edCalculatorDropDown, "12,5x"},
    {"TimePicker", TEditorType::edTimePickerDropDown, "25:99"},
    {"Detail", TEditorType::edDetailDropDown, "Delta"},
    {"Color", TEditorType::edColorPickerDropDown, "pale"},
    {"Image", TEditorType::edImagePickerDropDown, "7"},
};

class DropDownEditorKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(DropDownEditorKinds, OpensOverTheCellAndAnUntouchedEditLeavesItAsItWas)
{
    const KindCase& c = GetParam();
    PickerGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.open(c.cell);
    TExtCustomDropDown* e = g.editor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->hasFocus());
    const TRect r = g.grid->CellRect(kCol, kRow);
    EXPECT_EQ(e->geometry(), QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_FALSE(e->isVisible());
    EXPECT_FALSE(e->isEnabled());
    // The closed editor is still the one the edit last used.
    EXPECT_EQ(g.grid->editSession().state().EditCtrl.data(), e);
    EXPECT_EQ(g.cell(), c.cell);
    EXPECT_TRUE(g.validated.empty());
    EXPECT_EQ(g.grid->Col(), kCol);
    EXPECT_EQ(g.grid->Row(), kRow);
}

TEST_P(DropDownEditorKinds, EscWithThePopupOpenPutsTheCellBackAndEndsTheEdit)
{
    const KindCase& c = GetParam();
    PickerGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.open(c.cell);
    ASSERT_NE(g.editor(), nullptr);
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(g.editor()->DroppedDown());
    g.key(Qt::Key_Escape);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(), c.cell);
    EXPECT_TRUE(g.grid->hasFocus());
}

// With AdvanceOnEnter and AdvanceAutoEdit the grid stays in editing: Esc, Down and PgUp end
// the edit and open the editor again, on the cell as it was, the row below, the same cell.
TEST_P(DropDownEditorKinds, WithAutoEditTheKeysThatEndTheEditOpenItAgain)
{
    const KindCase& c = GetParam();
    PickerGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->Navigation.AdvanceOnEnter = true;
    g.grid->SetCells(kCol, kRow + 1, c.cell);
    g.open(c.cell);
    ASSERT_NE(g.editor(), nullptr);
    g.key(Qt::Key_Escape);
    ASSERT_NE(g.editor(), nullptr);
    EXPECT_TRUE(g.editor()->hasFocus());
    EXPECT_EQ(g.grid->Row(), kRow);
    EXPECT_EQ(g.cell(), c.cell);
    g.key(Qt::Key_Down);
    ASSERT_NE(g.editor(), nullptr);
    EXPECT_EQ(g.grid->Row(), kRow + 1);
    g.key(Qt::Key_PageUp);
    ASSERT_NE(g.editor(), nullptr);
    EXPECT_EQ(g.grid->Row(), kRow + 1);
    EXPECT_EQ(g.grid->Col(), kCol);
    EXPECT_EQ(g.cell(kRow + 1), c.cell);
}

// With AlwaysEdit, Enter and Esc end the edit once and leave the focus with the grid. Hiding
// the focused editor used to end the edit again from the grid's focus chain, and the grid's
// focus opened the editor again, until the stack ran out.
TEST_P(DropDownEditorKinds, WithAlwaysEditEnterAndEscEndTheEditOnce)
{
    const KindCase& c = GetParam();
    PickerGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->Navigation.AlwaysEdit = true;
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
        g.open(c.cell);
        ASSERT_NE(g.editor(), nullptr);
        g.key(k);
        EXPECT_EQ(g.editor(), nullptr);
        EXPECT_TRUE(g.grid->hasFocus());
        EXPECT_EQ(g.cell(), c.cell);
        EXPECT_EQ(g.grid->Row(), kRow);
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, DropDownEditorKinds, ::testing::ValuesIn(kKinds), CaseName{});

// The editor's face shows the colours of the cell it edits, taken again at each opening as
// the one control moves from cell to cell; the pickers keep their own face, which shows
// their value.
struct CellColourCase {
    std::string name;
    TEditorType kind;
    bool takesCellColours;
};

const CellColourCase kCellColourCases[] = {
    {"TrackBar", TEditorType::edTrackbarDropDown, true},
    {"Memo", TEditorType::edMemoDropDown, true},
    {"Calculator", TEditorType::edCalculatorDropDown, true},
    {"TimePicker", TEditorType::edTimePickerDropDown, true},
    {"Detail", TEditorType::edDetailDropDown, true},
    {"Color", TEditorType::edColorPickerDropDown, false},
    {"Image", TEditorType::edImagePickerDropDown, false},
};

class DropDownCellColours : public ::testing::TestWithParam<CellColourCase> {};

TEST_P(DropDownCellColours, TheEditorTakesTheColoursOfEachCellItOpensOn)
{
    const CellColourCase& c = GetParam();
    PickerGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->SetColors(kCol, kRow, clYellow);
    g.grid->SetFontColors(kCol, kRow, clRed);
    g.open(QStringLiteral("1"));
    TExtCustomDropDown* e = g.editor();
    ASSERT_NE(e, nullptr);
    const QColor yellow = toQColor(clYellow, e->palette());
    const QColor red = toQColor(clRed, e->palette());
    if (c.takesCellColours) {
        EXPECT_EQ(e->palette().color(QPalette::Base), yellow);
        EXPECT_EQ(e->palette().color(QPalette::Text), red);
    } else {
        EXPECT_NE(e->palette().color(QPalette::Base), yellow);
        EXPECT_NE(e->palette().color(QPalette::Text), red);
    }
    g.key(Qt::Key_Escape);
    ASSERT_EQ(g.editor(), nullptr);

    // A plain cell below: the yellow of the cell before does not stay with the control.
    g.open(QStringLiteral("2"), kRow + 1);
    ASSERT_EQ(g.editor(), e);
    EXPECT_NE(e->palette().color(QPalette::Base), yellow);
    if (c.takesCellColours) {
        EXPECT_EQ(e->palette().color(QPalette::Base), toQColor(g.grid->Color(), e->palette()));
    }
    g.key(Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(Grid, DropDownCellColours, ::testing::ValuesIn(kCellColourCases),
                         CaseName{});

// Members' own values

TEST(GridCalculatorEditor, EnterStoresTheResultOfThePendingOperation)
{
    PickerGrid g(TEditorType::edCalculatorDropDown);
    ASSERT_TRUE(g.shown);
    g.open(QStringLiteral("7"));
    ASSERT_NE(g.editor(), nullptr);
    g.type(QStringLiteral("*6"));
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell().toDouble(), 42.0) << g.cell().toStdString();
    ASSERT_EQ(g.validated.size(), 1u);
    EXPECT_EQ(g.validated.front(), g.cell());
}

TEST(GridCalculatorEditor, TypingReportsEachChangeForTheCurrentCellButLoadingDoesNot)
{
    // Declared first: the window's closing still reports the edit's last reformatting.
    std::vector<std::string> changes;
    PickerGrid g(TEditorType::edCalculatorDropDown);
    ASSERT_TRUE(g.shown);
    g.grid->OnEditChange = [&](QObject*, int c, int r, const QString& v) {
        changes.push_back(std::to_string(c) + "," + std::to_string(r) + " " + v.toStdString());
    };
    g.open(QStringLiteral("1"));
    EXPECT_TRUE(changes.empty());
    g.editor()->selectAll();
    g.type(QStringLiteral("9"));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "2,3 9");
}

TEST(GridCalculatorEditor, AnEditMakesNoOtherDropDownEditor)
{
    PickerGrid g(TEditorType::edCalculatorDropDown);
    ASSERT_TRUE(g.shown);
    g.open(QStringLiteral("2"));
    g.type(QStringLiteral("+2"));
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell().toDouble(), 4.0);
    EXPECT_EQ(g.grid->viewport()->findChildren<TExtCustomDropDown*>().size(), 1);
}

// With goTabs, Tab validates first: a refused value keeps the edit on its cell with the text
// the validation left, the caret after it; an accepted one moves on.
TEST(GridDropDownEditorTab, ARefusedValueKeepsTheEditOnItsCell)
{
    for (const TEditorType kind : {TEditorType::edCalculatorDropDown, TEditorType::edMemoDropDown,
                                   TEditorType::edTimePickerDropDown}) {
        for (const bool refuse : {true, false}) {
            PickerGrid g(kind);
            ASSERT_TRUE(g.shown);
            g.grid->SetOptions(g.grid->Options() | goTabs);
            g.grid->OnCellValidate = [refuse](QObject*, int, int, QString& v, bool& ok) {
                v = QStringLiteral("42");
                ok = !refuse;
            };
            g.open(QStringLiteral("1"));
            g.type(QStringLiteral("5"));
            g.key(Qt::Key_Tab);
            const std::string row = std::to_string(int(kind)) + (refuse ? " refused" : " accepted");
            EXPECT_EQ(g.grid->Col(), refuse ? kCol : kCol + 1) << row;
            // The calculator shows and stores the value in its own format ("42.00").
            EXPECT_TRUE(g.cell().startsWith(QStringLiteral("42"))) << row;
            if (!refuse)
                continue;
            ASSERT_NE(g.editor(), nullptr) << row;
            EXPECT_TRUE(g.editor()->text().startsWith(QStringLiteral("42"))) << row;
            EXPECT_FALSE(g.editor()->hasSelectedText()) << row;
            EXPECT_EQ(g.editor()->cursorPosition(), g.editor()->text().size()) << row;
        }
    }
}

// Without goTabs a validation event makes the grid take Tab too: the editor keeps the key for
// the validation, so a refused value stays in the edit with the caret after it; an accepted
// one ends the edit where it is and the focus moves on.
TEST(GridDropDownEditorTab, AValidationEventKeepsTabForTheValidation)
{
    for (const TEditorType kind : {TEditorType::edMemoDropDown, TEditorType::edDetailDropDown,
                                   TEditorType::edTimePickerDropDown}) {
        for (const bool refuse : {true, false}) {
            PickerGrid g(kind);
            ASSERT_TRUE(g.shown);
            g.grid->OnCellValidate = [refuse](QObject*, int, int, QString&, bool& ok) {
                ok = !refuse;
            };
            g.open(QStringLiteral("12"));
            g.key(Qt::Key_End);
            g.type(QStringLiteral("7"));
            g.key(Qt::Key_Tab);
            const std::string row = std::to_string(int(kind)) + (refuse ? " refused" : " accepted");
            EXPECT_EQ(g.grid->Col(), kCol) << row;
            EXPECT_EQ(g.cell(), refuse ? QStringLiteral("12") : QStringLiteral("127")) << row;
            if (!refuse) {
                EXPECT_EQ(g.editor(), nullptr) << row;
                continue;
            }
            ASSERT_NE(g.editor(), nullptr) << row;
            EXPECT_EQ(g.editor()->text(), QStringLiteral("127")) << row;
            EXPECT_FALSE(g.editor()->hasSelectedText()) << row;
            EXPECT_EQ(g.editor()->cursorPosition(), 3) << row;
        }
    }
}

// A typed character opens the cell's editor and arrives in it, not in the grid; the form's
// OnKeyPress hears it once, from the grid.
struct StartCase {
    std::string name;
    TEditorType kind;
    QString cell;
    char typed;
    QString after;  // the cell after Enter
};

class DropDownStartChar : public ::testing::TestWithParam<StartCase> {};

TEST_P(DropDownStartChar, OpensTheEditorAndArrivesInIt)
{
    const StartCase& c = GetParam();
    PickerGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->SetCells(kCol, kRow, c.cell);
    if (c.kind == TEditorType::edImagePickerDropDown)
        CreateCellGraphic(*g.grid, kCol, kRow)->SetDataImage(0, haLeft, vaTop);
    g.grid->MoveCurrentCell(kCol, kRow, true, true);
    std::vector<QObject*> heard;
    g.grid->OnKeyPress = [&](QObject* sender, char16_t& ch) {
        if (ch == char16_t(c.typed))
            heard.push_back(sender);
    };
    QTest::keyClick(g.grid, c.typed);
    QApplication::processEvents();
    ASSERT_NE(g.editor(), nullptr);
    EXPECT_EQ(heard, std::vector<QObject*>{g.grid});
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(), c.after);
}

// Characters typed into the open memo editor reach OnKeyPress with the editor as sender; a
// character the handler drops never reaches the text, one it changes arrives changed.
TEST(GridMemoEditor, TypedCharactersGoThroughTheGridsOnKeyPressFirst)
{
    PickerGrid g(TEditorType::edMemoDropDown);
    ASSERT_TRUE(g.shown);
    g.open(QString());
    QWidget* editor = g.editor();
    ASSERT_NE(editor, nullptr);
    std::vector<QObject*> senders;
    g.grid->OnKeyPress = [&](QObject* sender, char16_t& ch) {
        senders.push_back(sender);
        if (ch == u'x')
            ch = 0;
        else if (ch == u'a')
            ch = u'A';
    };
    QTest::keyClicks(editor, QStringLiteral("bxa"));
    EXPECT_EQ(senders, std::vector<QObject*>(3, editor));
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(), QStringLiteral("bA"));
}

const StartCase kStartCases[] = {
    {"TrackBarDigit", TEditorType::edTrackbarDropDown, "3", '7', "7"},
    {"MemoLetter", TEditorType::edMemoDropDown, "old", 'x', "x"},
    {"DetailCompletes", TEditorType::edDetailDropDown, "Alpha", 'G', "Gamma"},
    {"ColorSearchesTheList", TEditorType::edColorPickerDropDown, "", 'y', "Yellow"},
    {"ImageSearchesTheCaptions", TEditorType::edImagePickerDropDown, "2", 'p', "0"},
};

INSTANTIATE_TEST_SUITE_P(Grid, DropDownStartChar, ::testing::ValuesIn(kStartCases), CaseName{});

TEST(GridCalculatorEditor, ATypedDigitOpensTheEditorAndArrivesInIt)
{
    PickerGrid g(TEditorType::edCalculatorDropDown);
    ASSERT_TRUE(g.shown);
    g.grid->SetCells(kCol, kRow, QStringLiteral("1"));
    g.grid->MoveCurrentCell(kCol, kRow, true, true);
    QTest::keyClick(g.grid, '5');
    QApplication::processEvents();
    ASSERT_NE(g.editor(), nullptr);
    g.shot(QStringLiteral("grid-calculator"));
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell().toDouble(), 5.0) << g.cell().toStdString();
}

// Opened by a click (DirectEdit), the track bar, memo and calculator editors put the caret
// where the click points into the text and use the click up; with CaretPositioning a click
// left unused would put the caret of the next editor opened from the keyboard under it. The
// other members keep their own focus placement and leave the click for another editor.
struct ClickCaretCase {
    std::string name;
    TEditorType kind;
    bool takesClick;
};

void PrintTo(const ClickCaretCase& c, std::ostream* os) { *os << c.name; }

const ClickCaretCase kClickCarets[] = {
    {"Memo", TEditorType::edMemoDropDown, true},
    {"Calculator", TEditorType::edCalculatorDropDown, true},
    {"TrackBar", TEditorType::edTrackbarDropDown, true},
    {"TimePicker", TEditorType::edTimePickerDropDown, false},
};

class DropDownClickCaret : public ::testing::TestWithParam<ClickCaretCase> {};

TEST_P(DropDownClickCaret, TheEditorsThatPlaceTheCaretUseTheClickUp)
{
    const ClickCaretCase& c = GetParam();
    PickerGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->MouseActions.DirectEdit = true;
    g.grid->MouseActions.CaretPositioning = true;
    g.grid->SetCells(kCol, kRow, QStringLiteral("12"));
    g.grid->MoveCurrentCell(kCol, kRow - 1, true, true);
    const TRect r = g.grid->CellRect(kCol, kRow);
    QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {},
                      QPoint(r.Left + 4, (r.Top + r.Bottom) / 2));
    QApplication::processEvents();
    TExtCustomDropDown* e = g.editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(g.grid->editSession().openedByClick(), !c.takesClick);
    if (c.takesClick) {
        EXPECT_FALSE(e->hasSelectedText());
        EXPECT_LE(e->cursorPosition(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, DropDownClickCaret, ::testing::ValuesIn(kClickCarets), CaseName{});

TEST(GridTrackBarEditor, ThePopupsTrackBarMovesTheValueAndEnterStoresIt)
{
    PickerGrid g(TEditorType::edTrackbarDropDown);
    ASSERT_TRUE(g.shown);
    g.open(QStringLiteral("5"));
    auto* e = g.editor<TExtTrackBarDropDown>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Position(), 5);
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->DroppedDown());
    ASSERT_EQ(QApplication::focusWidget(), e->trackBar());
    g.key(Qt::Key_Right);
    EXPECT_EQ(e->GetText(), QStringLiteral("6"));
    g.shot(QStringLiteral("grid-trackbar"));
    // Enter from the open popup confirms without moving the current cell.
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(), QStringLiteral("6"));
    EXPECT_EQ(g.grid->Row(), kRow);
}

// The popup's track bar keeps Left and Right; Up and Down confirm the position moved to, PgUp,
// PgDn and End end the edit with it, and the current cell stays where it is.
TEST(GridTrackBarEditor, EndingKeysInTheOpenPopupEndTheEditWhereItIs)
{
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End}) {
        PickerGrid g(TEditorType::edTrackbarDropDown);
        ASSERT_TRUE(g.shown);
        g.open(QStringLiteral("5"));
        auto* e = g.editor<TExtTrackBarDropDown>();
        ASSERT_NE(e, nullptr);
        g.key(Qt::Key_Down, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), e->trackBar());
        g.key(Qt::Key_Right);
        g.key(k);
        EXPECT_EQ(g.editor(), nullptr) << k;
        EXPECT_EQ(g.cell(), QStringLiteral("6")) << k;
        EXPECT_EQ(g.grid->Row(), kRow) << k;
    }
}

TEST(GridTrackBarEditor, DownWithThePopupClosedConfirmsAndMovesTheCurrentCell)
{
    PickerGrid g(TEditorType::edTrackbarDropDown);
    ASSERT_TRUE(g.shown);
    g.open(QStringLiteral("2"));
    ASSERT_NE(g.editor(), nullptr);
    g.editor()->selectAll();
    g.type(QStringLiteral("8"));
    g.key(Qt::Key_Down);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(), QStringLiteral("8"));
    EXPECT_EQ(g.validated, std::vector<QString>{QStringLiteral("8")});
    EXPECT_EQ(g.grid->Row(), kRow + 1);
}

// Alt does not change the keys the editor ends its edit with: Alt+Enter confirms like Enter,
// Alt+Esc cancels like Esc, Alt+PgUp ends the edit like PgUp. Alt+Down and Alt+Up are the
// control's (they open and close the popup).
TEST(GridTrackBarEditor, AltWithAnEndingKeyEndsTheEditAsTheKeyDoes)
{
    struct Case {
        Qt::Key key;
        const char* cellAfter;
    };
    for (const Case& c :
         {Case{Qt::Key_Return, "8"}, Case{Qt::Key_Escape, "2"}, Case{Qt::Key_PageUp, "8"}}) {
        PickerGrid g(TEditorType::edTrackbarDropDown);
        ASSERT_TRUE(g.shown);
        g.open(QStringLiteral("2"));
        TExtCustomDropDown* e = g.editor();
        ASSERT_NE(e, nullptr);
        e->selectAll();
        g.type(QStringLiteral("8"));
        g.key(c.key, Qt::AltModifier);
        EXPECT_EQ(g.editor(), nullptr) << c.key;
        EXPECT_FALSE(e->DroppedDown()) << c.key;
        EXPECT_EQ(g.cell(), QString::fromLatin1(c.cellAfter)) << c.key;
    }
}

TEST(GridMemoEditor, LinesEditedInThePopupAreStoredJoinedByLineBreaks)
{
    PickerGrid g(TEditorType::edMemoDropDown);
    ASSERT_TRUE(g.shown);
    g.open(QStringLiteral("first\nsecond"));
    auto* e = g.editor<TExtMemoDropDown>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->MemoText(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->DroppedDown());
    ASSERT_EQ(QApplication::focusWidget(), e->Memo());
    g.key(Qt::Key_End, Qt::ControlModifier);
    g.key(Qt::Key_Return);  // a line break in the memo
    g.type(QStringLiteral("third"));
    EXPECT_TRUE(e->DroppedDown());
    g.shot(QStringLiteral("grid-memo"));
    g.key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(e->DroppedDown());
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(), QStringLiteral("first\nsecond\nthird"));
}

// The memo keeps the cell's kind of line break, by the text editor's rule: a cell with CR LF
// breaks or with none gets CR LF, a cell whose breaks are bare LFs keeps LF. Every change in
// the popup is written into the cell at once; Esc puts the cell's text back.
struct MemoCase {
    std::string name;
    QString cell;
    bool escape;        // leave with Esc instead of closing the popup and Enter
    QString whileOpen;  // the cell after "third" was typed on a new last line
    QString after;      // the cell after the edit
};

const MemoCase kMemoCases[] = {
    {"CrLfCellKeepsCrLf", "one\r\ntwo", false, "one\r\ntwo\r\nthird", "one\r\ntwo\r\nthird"},
    {"CellWithoutBreaksTakesCrLf", "one", false, "one\r\nthird", "one\r\nthird"},
    {"LfCellKeepsLf", "one\ntwo", false, "one\ntwo\nthird", "one\ntwo\nthird"},
    {"EscPutsTheWrittenCellBack", "one\r\ntwo", true, "one\r\ntwo\r\nthird", "one\r\ntwo"},
};

class GridMemoEditorLines : public ::testing::TestWithParam<MemoCase> {};

TEST_P(GridMemoEditorLines, EveryChangeIsWrittenWithTheCellsLineBreaks)
{
    const MemoCase& c = GetParam();
    PickerGrid g(TEditorType::edMemoDropDown);
    ASSERT_TRUE(g.shown);
    std::vector<QString> events;
    g.grid->OnSetEditText = [&](QObject*, int col, int row, const QString& v) {
        EXPECT_EQ(col, kCol);
        EXPECT_EQ(row, kRow);
        events.push_back(QStringLiteral("set ") + v);
    };
    g.grid->OnCellValidate = [&](QObject*, int, int, QString& v, bool&) {
        events.push_back(QStringLiteral("validate ") + v);
    };
    g.open(c.cell);
    auto* e = g.editor<TExtMemoDropDown>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(events.empty());
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->DroppedDown());
    g.key(Qt::Key_End, Qt::ControlModifier);
    g.key(Qt::Key_Return);
    g.type(QStringLiteral("third"));
    EXPECT_EQ(g.cell().toStdString(), c.whileOpen.toStdString());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().toStdString(), ("set " + c.whileOpen).toStdString());
    if (c.escape) {
        g.key(Qt::Key_Escape);
    } else {
        g.key(Qt::Key_Up, Qt::AltModifier);
        g.key(Qt::Key_Return);
    }
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell().toStdString(), c.after.toStdString());
    // Enter validates the value once, then the commit stores it; Esc validates nothing.
    const auto validations = std::count_if(events.begin(), events.end(), [](const QString& e) {
        return e.startsWith(QStringLiteral("validate "));
    });
    EXPECT_EQ(validations, c.escape ? 0 : 1);
    if (!c.escape) {
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2].toStdString(), ("validate " + c.after).toStdString());
        EXPECT_EQ(events.back().toStdString(), ("set " + c.after).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, GridMemoEditorLines, ::testing::ValuesIn(kMemoCases), CaseName{});

TEST(GridDetailEditor, OpensOnTheCellsItemAndStoresTheCompletedCaption)
{
    PickerGrid g(TEditorType::edDetailDropDown);
    ASSERT_TRUE(g.shown);
    g.open(QStringLiteral("Beta"));
    auto* e = g.editor<TExtDetailDropDown>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ItemIndex(), 1);
    g.editor()->selectAll();
    g.type(QStringLiteral("G"));
    EXPECT_EQ(e->GetText(), QStringLiteral("Gamma"));
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(), QStringLiteral("Gamma"));
}

TEST(GridTimeEditor, AFaceChangeInThePopupReachesTheCell)
{
    PickerGrid g(TEditorType::edTimePickerDropDown);
    ASSERT_TRUE(g.shown);
    auto loc = QLocale();
    const QChar sep = loc.timeFormat(QLocale::ShortFormat).contains(u'.') ? u'.' : u':';
    const QString start = QStringLiteral("10") + sep + QStringLiteral("30") + sep
                          + QStringLiteral("00");
    g.open(start);
    auto* e = g.editor<TExtTimePickerDropDown>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Time(), QTime(10, 30));
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->DroppedDown());
    e->watch()->SetTime(QTime(11, 45, 0));
    g.shot(QStringLiteral("grid-time"));
    g.key(Qt::Key_Up, Qt::AltModifier);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(),
              QStringLiteral("11") + sep + QStringLiteral("45") + sep + QStringLiteral("00"));
}

// Colour

class GridColorEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g.shown);
        g.grid->SetColors(kCol, kRow, clRed);
        g.grid->OnColorSelected = [this](QObject*, int, int, TColor& c, QString& v) {
            selected.push_back(v);
            (void)c;
        };
    }
    PickerGrid g{TEditorType::edColorPickerDropDown};
    std::vector<QString> selected;
};

TEST_F(GridColorEditor, OpensOnTheCellsColourAndEnterValidatesAndStoresThePick)
{
    g.open(QStringLiteral("Red"));
    auto* e = g.editor<TExtColorPickerDropDown>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->SelectedColor(), clRed);
    EXPECT_EQ(e->SelectedColorText(), QStringLiteral("Red"));
    // With the list closed, End picks the last colour; Up and Down are the grid's.
    g.key(Qt::Key_End);
    EXPECT_EQ(e->SelectedColor(), clWhite);
    g.shot(QStringLiteral("grid-color"));
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(), QStringLiteral("White"));
    EXPECT_EQ(g.grid->GetColors(kCol, kRow), clWhite);
    EXPECT_EQ(g.validated, std::vector<QString>{QStringLiteral("White")});
    EXPECT_EQ(selected, std::vector<QString>{QStringLiteral("White")});
}

TEST_F(GridColorEditor, AShapeCellEditsItsFillAndLeavesTheBackground)
{
    ASSERT_TRUE(
        g.grid->AddShape(kCol, kRow, csCircle, clRed, clBlack, haCenter, vaCenter).isEmpty());
    const TColor background = g.grid->GetColors(kCol, kRow);
    g.open(QString());
    auto* e = g.editor<TExtColorPickerDropDown>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->SelectedColor(), clRed);
    g.key(Qt::Key_End);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.grid->GetShapeColor(kCol, kRow), clWhite);
    EXPECT_EQ(g.grid->GetColors(kCol, kRow), background);
    EXPECT_EQ(g.cell(), QStringLiteral("White"));
}

TEST_F(GridColorEditor, UpWithThePaletteClosedEndsWithoutValidatingAndMovesTheCell)
{
    g.open(QStringLiteral("Red"));
    ASSERT_NE(g.editor(), nullptr);
    g.key(Qt::Key_End);
    g.key(Qt::Key_Up);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_TRUE(g.validated.empty());
    EXPECT_EQ(g.grid->Row(), kRow - 1);
    EXPECT_EQ(g.grid->GetColors(kCol, kRow), clWhite);
    EXPECT_EQ(g.cell(), QStringLiteral("White"));
}

// Home is one of the colour editor's ending keys: with the palette closed it ends the edit
// where it is, the pick stored without a validation; with the palette open it is the palette's.
TEST_F(GridColorEditor, HomeEndsTheEditWithThePaletteClosedAndPicksInTheOpenPalette)
{
    g.open(QStringLiteral("Red"));
    auto* e = g.editor<TExtColorPickerDropDown>();
    ASSERT_NE(e, nullptr);
    g.key(Qt::Key_End);
    g.key(Qt::Key_Home);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_TRUE(g.validated.empty());
    EXPECT_EQ(g.grid->Row(), kRow);
    EXPECT_EQ(g.grid->Col(), kCol);
    EXPECT_EQ(g.cell(), QStringLiteral("White"));

    g.open(QStringLiteral("White"));
    ASSERT_EQ(g.editor(), e);
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->DroppedDown());
    g.key(Qt::Key_Home);
    EXPECT_TRUE(e->DroppedDown());
    EXPECT_EQ(e->SelectedColor(), clBlack);
    g.key(Qt::Key_Escape);
    EXPECT_EQ(g.editor(), nullptr);
}

TEST_F(GridColorEditor, WithThePaletteOpenPageUpGoesToThePalette)
{
    g.open(QStringLiteral("Red"));
    auto* e = g.editor<TExtColorPickerDropDown>();
    ASSERT_NE(e, nullptr);
    g.key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->DroppedDown());
    g.shot(QStringLiteral("grid-color-list"));
    g.key(Qt::Key_PageUp);
    EXPECT_TRUE(e->DroppedDown());
    EXPECT_NE(g.editor(), nullptr);
    // A page up the list (how far depends on the popup's bars, the grid's look).
    const TColor paged = e->SelectedColor();
    EXPECT_NE(paged, clRed);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.grid->GetColors(kCol, kRow), paged);
    EXPECT_EQ(g.grid->Row(), kRow);
}

TEST_F(GridColorEditor, EscAfterAPickLeavesColourAndTextAsTheyWere)
{
    g.open(QStringLiteral("Red"));
    ASSERT_NE(g.editor(), nullptr);
    g.key(Qt::Key_End);
    g.key(Qt::Key_Escape);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.grid->GetColors(kCol, kRow), clRed);
    EXPECT_EQ(g.cell(), QStringLiteral("Red"));
    EXPECT_TRUE(selected.empty());
}

// A pick in an open picker is told at once, with the current cell, before any commit.
TEST(GridPickerSelect, ColourAndImagePicksAreToldWithTheCurrentCell)
{
    struct Seen {
        int col = -1;
        int row = -1;
        QString text;
        TColor color = clNone;
        int index = -1;
        int count = 0;
    };
    {
        PickerGrid g(TEditorType::edColorPickerDropDown);
        ASSERT_TRUE(g.shown);
        g.grid->SetColors(kCol, kRow, clRed);
        Seen seen;
        g.grid->OnColorSelect = [&](QObject* sender, int c, int r, TColor color, QString text) {
            EXPECT_EQ(sender, g.grid);
            seen = {c, r, text, color, -1, seen.count + 1};
        };
        g.open(QStringLiteral("Red"));
        ASSERT_NE(g.editor(), nullptr);
        EXPECT_EQ(seen.count, 0) << "loading the cell's colour is no pick";
        g.key(Qt::Key_End);
        EXPECT_EQ(seen.count, 1);
        EXPECT_EQ(seen.col, kCol);
        EXPECT_EQ(seen.row, kRow);
        EXPECT_EQ(seen.color, clWhite);
        EXPECT_EQ(seen.text, QStringLiteral("White"));
        EXPECT_EQ(g.grid->GetColors(kCol, kRow), clRed) << "nothing stored before the commit";
        g.key(Qt::Key_Escape);
    }
    {
        PickerGrid g(TEditorType::edImagePickerDropDown);
        ASSERT_TRUE(g.shown);
        CellGraphicState* graphic = CreateCellGraphic(*g.grid, kCol, kRow);
        ASSERT_NE(graphic, nullptr);
        graphic->SetDataImage(0, haLeft, vaTop);
        Seen seen;
        g.grid->OnImageSelect = [&](QObject* sender, int c, int r, int index) {
            EXPECT_EQ(sender, g.grid);
            seen = {c, r, {}, clNone, index, seen.count + 1};
        };
        g.open(QStringLiteral("1"));
        ASSERT_NE(g.editor(), nullptr);
        EXPECT_EQ(seen.count, 0);
        g.key(Qt::Key_End);
        EXPECT_EQ(seen.count, 1);
        EXPECT_EQ(seen.col, kCol);
        EXPECT_EQ(seen.row, kRow);
        EXPECT_EQ(seen.index, 3);
        EXPECT_EQ(g.cell(), QStringLiteral("1"));
        g.key(Qt::Key_Escape);
    }
}

// Image

TEST(GridImageEditor, ADataImageCellOpensOnItsIndexAndStoresThePickedOne)
{
    PickerGrid g(TEditorType::edImagePickerDropDown);
    ASSERT_TRUE(g.shown);
    CellGraphicState* graphic = CreateCellGraphic(*g.grid, kCol, kRow);
    ASSERT_NE(graphic, nullptr);
    graphic->SetDataImage(0, haLeft, vaTop);
    std::vector<int> picked;
    g.grid->OnImageSelected = [&](QObject*, int, int, int& i) { picked.push_back(i); };
    g.open(QStringLiteral("1"));
    auto* e = g.editor<TExtImagePickerDropDown>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ImageIndex(), 1);
    g.key(Qt::Key_End);
    EXPECT_EQ(e->ImageIndex(), 3);
    g.shot(QStringLiteral("grid-image"));
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(), QStringLiteral("3"));
    EXPECT_EQ(picked, std::vector<int>{3});
}

TEST(GridImageEditor, AnImageListCellGetsThePickedIndexAndKeepsItsText)
{
    PickerGrid g(TEditorType::edImagePickerDropDown);
    ASSERT_TRUE(g.shown);
    CellGraphicState* graphic = CreateCellGraphic(*g.grid, kCol, kRow);
    ASSERT_NE(graphic, nullptr);
    graphic->SetImageIdx(3, haLeft, vaTop);
    g.open(QStringLiteral("caption"));
    auto* e = g.editor<TExtImagePickerDropDown>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ImageIndex(), 3);
    g.key(Qt::Key_Home);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    const CellGraphicState* after = GetCellGraphic(*g.grid, kCol, kRow);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->CellType, ctImageList);
    EXPECT_EQ(after->CellIndex, 0);
    EXPECT_EQ(g.cell(), QStringLiteral("caption"));
}

// Reading a cell's integer

struct IntCase {
    std::string name;
    QString text;
    qint64 value;
};

class LeadingInteger : public ::testing::TestWithParam<IntCase> {};

TEST_P(LeadingInteger, ReadsUpToTheFirstOtherCharacter)
{
    EXPECT_EQ(ReadLeadingInteger(GetParam().text), GetParam().value);
}

const IntCase kIntCases[] = {
    {"Plain", "42", 42},
    {"LeadingBlanksAndSign", "  -17", -17},
    {"StopsAtText", "12abc", 12},
    {"NoDigits", "abc", 0},
    {"Empty", "", 0},
    {"Dollar", "$1F", 31},
    {"ZeroX", "0x10", 16},
    {"DecimalPointStops", "3.9", 3},
    {"ThreeHundredDigitsStayBounded", QString(300, u'9'), qint64(1) << 40},
};

INSTANTIATE_TEST_SUITE_P(Grid, LeadingInteger, ::testing::ValuesIn(kIntCases), CaseName{});

}  // namespace
}  // namespace zfw
