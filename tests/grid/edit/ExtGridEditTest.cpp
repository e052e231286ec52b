// The string grid's edit cycle driven as a user would: which cells may be edited, goEditing
// following the current cell, typing, Enter, Esc, Tab, the length limit, paste, validation
// and the end-of-edit events, and the editor inside a dialog.
//
// Fixture: a string grid of 6 real columns (real column 1 hidden, so display column d shows
// real column d + 1 from d = 1 on) and 6 rows, one fixed row and column, in a shown window.
// goEditing is NOT set at design time: the cell selection switches it. Real cell (4, 3) is
// read-only.

#include "grid/ExtGrid.h"
#include "grid/core/GridCheck.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/paint/BalloonTip.h"

#include "support/CaseName.h"
#include "support/PaintRegions.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Builds the grid shared by every test: 6x6 at 360x132, rows 1-5 filled with "c<real col>r<row>",
// real column 1 hidden and real cell (4, 3) read-only; row 0 stays empty.
void buildEditGrid(TExtStringGrid& g)
{
    test::shapeSmallGrid(g, 6, 6, {360, 132});
    for (int c = 0; c < 6; ++c)
        for (int r = 1; r < 6; ++r)
            g.SetCellEx(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    g.HideColumn(1);
    g.SetReadOnly(4, 3, true);
    // Without goEditing at design time a cell is editable only when the form says so, as
    // the rule grids' columns do: here every cell that is not read-only.
    TExtStringGrid* gp = &g;
    // The handler gets row before column while GetReadOnly takes column first; it captures the
    // grid pointer so later read-only changes are seen.
    g.OnCanEditCell = [gp](QObject*, int r, int c, bool& can) {
        if (!gp->GetReadOnly(c, r))
            can = true;
    };
}

// Each character goes where the focus is: the grid for the first, then the editor it opened.
void typeInto(TExtStringGrid& g, const QString& s)
{
    // Decides again for each character: while the editor is closed the character goes to the grid,
    // which opens the editor, and later characters go to the editor.
    for (QChar ch : s) {
        QWidget* w = g.EditorMode() && g.NormalEdit() && g.NormalEdit()->isVisible()
                         ? static_cast<QWidget*>(g.NormalEdit())
                         : &g;
        QTest::keyClicks(w, QString(ch));
    }
}

// A fixture whose window and grid are rebuilt for each test, so options and handlers set by one
// test don't reach the next.
class EditGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::placeGrid<TExtStringGrid>(*window);
        buildEditGrid(*grid);
        // An ASSERT in SetUp stops the test when the window can't be shown and activated.
        ASSERT_TRUE(test::showActive(*window, *grid));
        QApplication::processEvents();
    }

    // Real column of display column d.
    int real(int d) const { return grid->RealColIndex(d); }
    // Takes a display column and row, not a real column.
    void goTo(int dcol, int row) { grid->MoveCurrentCell(dcol, row, true, true); }
    TExtInplaceEdit* editor() const { return grid->NormalEdit(); }
    // All three are needed: the editor exists, it is visible, and the grid is in editor mode.
    bool editorOpen() const { return editor() && editor()->isVisible() && grid->EditorMode(); }
    void type(const QString& s) { typeInto(*grid, s); }
    void keyInEditor(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_TRUE(editorOpen());
        QTest::keyClick(editor(), k, m);
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

// Which cells may be edited

struct EditabilityCase {
    const char* name;
    bool cellReadOnly;
    bool fixedRow;
    int event;  // -1: no OnCanEditCell, 0: answers false, 1: leaves the answer
    bool editable;
};

class EditGridEditability : public EditGrid,
                            public ::testing::WithParamInterface<EditabilityCase> {};

TEST_P(EditGridEditability, CellFixedRowAndEventDecide)
{
    const EditabilityCase& c = GetParam();
    // goEditing is set so the option itself refuses nothing; only the read-only flag, the fixed
    // row and the event decide.
    grid->SetOptions(grid->Options() | goEditing);
    // Display column 2 shows real column 3: every answer is asked by real column.
    const int row = c.fixedRow ? 0 : 2;
    grid->SetReadOnly(3, row, c.cellReadOnly);
    std::vector<int> askedCols;
    // Below 0 removes the handler; 0 records the column and refuses; 1 records the column and
    // leaves the answer.
    if (c.event < 0)
        grid->OnCanEditCell = nullptr;
    else
        grid->OnCanEditCell = [&](QObject*, int, int col, bool& can) {
            askedCols.push_back(col);
            if (c.event == 0)
                can = false;
        };
    // Both queries are asked with real column 3 and must agree.
    EXPECT_EQ(grid->IsEditable(3, row), c.editable);
    EXPECT_EQ(grid->IsCellEditable(3, row), c.editable);
    // Every call the handler received carried real column 3, never display column 2.
    for (int col : askedCols) {
        EXPECT_EQ(col, 3);
    }
}

// A read-only cell or a fixed row is refused even when the event leaves the answer; an event
// refusal beats a plain cell.
const EditabilityCase kEditabilityCases[] = {
    {"PlainCell", false, false, -1, true},
    {"ReadOnlyCell", true, false, -1, false},
    {"FixedRow", false, true, -1, false},
    {"EventRefuses", false, false, 0, false},
    {"EventAgrees", false, false, 1, true},
    {"ReadOnlyCellEventAgrees", true, false, 1, false},
    {"FixedRowEventAgrees", false, true, 1, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditGridEditability, ::testing::ValuesIn(kEditabilityCases),
                         CaseName());

// goEditing follows the current cell: it is set on editable (2, 3) and cleared on display (3, 3),
// which is the read-only real (4, 3).
TEST_F(EditGrid, GoEditingFollowsTheCurrentCellAndTheEditorClosesOnAReadOnlyCell)
{
    ASSERT_FALSE(grid->Options().testFlag(goEditing));
    goTo(2, 3);
    EXPECT_TRUE(grid->Options().testFlag(goEditing));
    type(QStringLiteral("x"));
    ASSERT_TRUE(editorOpen());
    // Display column 3 is real column 4, whose row 3 is read-only.
    goTo(3, 3);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_FALSE(editorOpen());
    EXPECT_FALSE(grid->editSession().isOpen());
    EXPECT_FALSE(grid->Options().testFlag(goEditing));
    EXPECT_FALSE(grid->IsEditable(real(3), 3));
    EXPECT_EQ(grid->GetCellEx(real(2), 3), QStringLiteral("x"));
    // Typing on the read-only cell opens nothing; the next editable cell switches it on again.
    type(QStringLiteral("y"));
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->GetCellEx(real(3), 3), QStringLiteral("c4r3"));
    // Display column 4 is real 5, editable, so goEditing is on again.
    goTo(4, 3);
    EXPECT_TRUE(grid->Options().testFlag(goEditing));
    EXPECT_TRUE(grid->IsEditable(real(4), 3));
}

// Typing, Enter, Esc

TEST_F(EditGrid, TypingOpensTheEditorWithTheCharacterAndEnterReportsTheRealColumnLater)
{
    // OnEditingDone fires while Return is handled; OnEditCellDone is queued and arrives only after
    // processEvents, carrying real column 3 and row 2.
    goTo(2, 2);
    std::vector<std::string> events;
    grid->OnEditingDone = [&](QObject*) { events.push_back("done"); };
    grid->OnEditCellDone = [&](QObject*, int c, int r) {
        events.push_back("cell " + std::to_string(c) + "," + std::to_string(r));
    };
    type(QStringLiteral("a"));
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QStringLiteral("a"));
    EXPECT_TRUE(editor()->hasFocus());
    // The editor is open by now, so "bc" is typed straight into it after the "a" that opened it.
    type(QStringLiteral("bc"));
    keyInEditor(Qt::Key_Return);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("abc"));
    // The queued report has not arrived while the key was handled.
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    QApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"done", "cell 3,2"}));
    // After Return the focus goes back to the grid.
    EXPECT_TRUE(grid->hasFocus());
}

// The cell checker after an edit

// Correct upper-cases, MarkError tags every "X"; what the form's validation saw is recorded.
class AfterEditChecker : public TExtStringGridCheck {
public:
    // Correct upper-cases the whole value; MarkError wraps each capital "X" in <e> tags and leaves
    // a lowercase "x" alone.
    QString Correct(int, int, const QString& s) override { return s.toUpper(); }
    QString MarkError(int, int, const QString& s) override
    {
        return QString(s).replace(QStringLiteral("X"), QStringLiteral("<e>X</e>"));
    }
};

struct AfterEditCase {
    const char* name;
    bool autoCorrect;
    bool autoMarkError;
    // Correction runs before validation, so the handler already sees "AXB" when AutoCorrect is on.
    QString validated;  // what OnCellValidate sees
    QString stored;
};

// MarkError alone stores "axb" unmarked because only a capital X is tagged; with both, "axb" is
// upper-cased, then marked, giving "A<e>X</e>B".
const AfterEditCase kAfterEditCases[] = {
    {"Neither", false, false, "axb", "axb"},
    {"Correct", true, false, "AXB", "AXB"},
    {"MarkError", false, true, "axb", "axb"},
    {"Both", true, true, "AXB", "A<e>X</e>B"},
};

class EditGridAfterCheck : public EditGrid, public ::testing::WithParamInterface<AfterEditCase> {};

TEST_P(EditGridAfterCheck, TheCheckerSeesTheEditedValue)
{
    AfterEditChecker checker;
    checker.AutoCorrect = GetParam().autoCorrect;
    checker.AutoMarkError = GetParam().autoMarkError;
    // The checker is a local; CellChecker is cleared before it goes out of scope.
    grid->CellChecker = &checker;
    QString seen;
    grid->OnCellValidate = [&](QObject*, int, int, QString& v, bool&) { seen = v; };
    goTo(2, 2);
    type(QStringLiteral("axb"));
    keyInEditor(Qt::Key_Return);
    EXPECT_EQ(seen, GetParam().validated);
    EXPECT_EQ(grid->GetCellEx(real(2), 2), GetParam().stored);
    grid->CellChecker = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Table, EditGridAfterCheck, ::testing::ValuesIn(kAfterEditCases),
                         CaseName());

TEST_F(EditGrid, EscPutsBackTheTextTheCellHadWhenEditingBegan)
{
    goTo(2, 2);
    // F2 opens the editor on the cell's existing text.
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    type(QStringLiteral("zzz"));
    // The cell shows the typed text while the edit is still open.
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("zzz"));
    // Esc puts back the text the cell had when editing began, "c3r2", not the last committed one.
    keyInEditor(Qt::Key_Escape);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("c3r2"));
}

// Loading the cell's text when F2 opens the editor reports nothing; the typed "q" is reported
// once.
TEST_F(EditGrid, OnEditChangeReportsTypingButNotTheLoadingOfTheCell)
{
    std::vector<QString> changes;
    grid->OnEditChange = [&](QObject*, int, int, const QString& v) { changes.push_back(v); };
    goTo(2, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    EXPECT_TRUE(changes.empty());
    type(QStringLiteral("q"));
    EXPECT_EQ(changes, std::vector<QString>{QStringLiteral("q")});
}

TEST_F(EditGrid, ArrowDownCommitsAndMovesTheEditOn)
{
    goTo(2, 2);
    type(QStringLiteral("v"));
    // Down commits "v" to row 2, moves to row 3 and closes the editor.
    keyInEditor(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("v"));
    // The next edit compares with and writes to its own cell.
    int validatedCol = -1, validatedRow = -1;
    // Records where the second edit is validated, to show it belongs to the new cell.
    grid->OnCellValidate = [&](QObject*, int c, int r, QString&, bool&) {
        validatedCol = c;
        validatedRow = r;
    };
    type(QStringLiteral("w"));
    keyInEditor(Qt::Key_Return);
    // The second edit is validated and written at real column 3, row 3, and row 2 keeps "v".
    EXPECT_EQ(validatedCol, real(2));
    EXPECT_EQ(validatedRow, 3);
    EXPECT_EQ(grid->GetCellEx(real(2), 3), QStringLiteral("w"));
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("v"));
}

// Hiding or showing a column left of the edit moves the columns under the editor: the edit
// ends first, its text in the cell it was typed into, and no other cell takes it.
struct ColumnChangeCase {
    const char* name;
    void (*change)(TExtStringGrid&);
    // After hiding, display column 2 shows real column 4; after showing real column 1 again, it
    // shows real column 2.
    int movedInCol;  // the real column that stands under the editor's place afterwards
};

class EditGridColumnChange : public EditGrid,
                             public ::testing::WithParamInterface<ColumnChangeCase> {};

// The edit ends before the columns shift: the text stays in real column 3, and the cell now under
// the current display column keeps its own text.
TEST_P(EditGridColumnChange, EndsTheEditBeforeTheColumnsMove)
{
    const ColumnChangeCase& c = GetParam();
    goTo(2, 2);
    const int edited = real(2);
    type(QStringLiteral("v"));
    ASSERT_TRUE(editorOpen());
    c.change(*grid);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->GetCellEx(edited, 2), QStringLiteral("v"));
    EXPECT_EQ(real(grid->Col()), c.movedInCol);
    EXPECT_EQ(grid->GetCellEx(c.movedInCol, 2), QStringLiteral("c%1r2").arg(c.movedInCol));
}

// The two cases change the column layout in opposite directions, one hiding a column left of the
// edit and one showing the hidden one.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridColumnChange,
    ::testing::Values(
        ColumnChangeCase{"HideOneLeftOfIt", [](TExtStringGrid& g) { g.HideColumns(2, 2); }, 4},
        ColumnChangeCase{"ShowTheHiddenOne", [](TExtStringGrid& g) { g.UnHideColumn(1); }, 2}),
    CaseName());

// A click 5 pixels into the already current cell opens the editor with the caret at position 0 or
// 1 and nothing selected.
TEST_F(EditGrid, AClickOnTheCurrentCellOpensTheEditorWithTheCaretUnderTheMouse)
{
    goTo(2, 2);
    const TRect r = grid->CellRect(2, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 8));
    ASSERT_TRUE(editorOpen());
    EXPECT_FALSE(editor()->hasSelectedText());
    EXPECT_LE(editor()->cursorPosition(), 1);
    // The click that opened the editor leaves no openedByClick mark on the session.
    EXPECT_FALSE(grid->editSession().openedByClick());
}

// The editor is used again for every cell: a text it left scrolled to its end must not shift
// where the next click puts the caret, which goes by the text as the cell shows it.
TEST_F(EditGrid, TheCaretGoesUnderTheClickAfterAnEditLeftScrolled)
{
    // A 60-wide column is narrower than "Northwestern", so the text does not fit the cell.
    grid->MouseActions.DirectEdit = true;
    grid->SetColWidths(2, 60);
    grid->SetCellEx(real(2), 3, QStringLiteral("Northwestern"));
    goTo(3, 2);
    grid->ShowInplaceEdit();
    ASSERT_TRUE(editorOpen());
    QTest::keyClick(editor(), Qt::Key_End);
    QTest::keyClick(editor(), Qt::Key_Escape);
    goTo(2, 2);
    const TRect r = grid->CellRect(2, 3);
    // The point lies just after "Nort" drawn from 3 pixels into the cell, so the caret is expected
    // at 4.
    const int x = r.Left + 3 + QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("Nort"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(x, (r.Top + r.Bottom) / 2));
    QApplication::processEvents();
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->cursorPosition(), 4);
}

// With DirectEdit the press that makes a cell current opens its editor: an editor with an edit
// field puts its caret under the pointer, nothing selected, whatever its kind.
class EditGridDirectEditCaret : public EditGrid,
                                public ::testing::WithParamInterface<TEditorType> {};

// With edNormal the grid's own editor is checked; for the other kinds the focused QLineEdit, or
// one inside the focused widget, must show the full text, no selection and the caret at 4.
TEST_P(EditGridDirectEditCaret, ThePressPutsTheCaretUnderThePointer)
{
    const TEditorType kind = GetParam();
    grid->MouseActions.DirectEdit = true;
    grid->OnGetEditorType = [kind](QObject*, int, int, TEditorType& e) { e = kind; };
    grid->SetCellEx(real(2), 3, QStringLiteral("Northwestern"));
    goTo(3, 2);
    const TRect r = grid->CellRect(2, 3);
    const int x = r.Left + 3 + QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("Nort"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(x, (r.Top + r.Bottom) / 2));
    QApplication::processEvents();
    if (kind == TEditorType::edNormal) {
        ASSERT_TRUE(editorOpen());
        EXPECT_FALSE(editor()->hasSelectedText());
        EXPECT_EQ(editor()->cursorPosition(), 4);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    auto* field = qobject_cast<QLineEdit*>(focus);
    if (!field)
        field = focus->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr) << focus->metaObject()->className();
    EXPECT_EQ(field->text(), QStringLiteral("Northwestern"));
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(field->cursorPosition(), 4);
    EXPECT_FALSE(grid->editSession().openedByClick());
}

// Names follow the order of the Values list below, one for each of its four editor kinds.
std::string editorKindName(const ::testing::TestParamInfo<TEditorType>& info)
{
    const char* const names[] = {"Text", "Combo", "EditBtn", "UnitEditBtn"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditGridDirectEditCaret,
                         ::testing::Values(TEditorType::edNormal, TEditorType::edComboEdit,
                                           TEditorType::edEditBtn, TEditorType::edUnitEditBtn),
                         editorKindName);

// CaretPositioning carries the press to an editor the click opens later, here the double click
// of a grid whose editing waits for one: the caret lands under the pointer. Without it the
// editor takes its own focus placement (the caret at the end, nothing under the pointer).
TEST_F(EditGrid, CaretPositioningCarriesThePressToTheDoubleClicksEditor)
{
    // Editing waits for a double click; "abcdef" fits the cell so the editor shows it unscrolled
    // and the point after "abc" maps to position 3.
    grid->MouseActions.SetEditOnDblClickOnly(true);
    // A text that fits the cell: the editor shows it unscrolled.
    grid->SetCellEx(real(2), 3, QStringLiteral("abcdef"));
    const TRect r = grid->CellRect(2, 3);
    const QPoint p(r.Left + 3 + QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("abc")),
                   (r.Top + r.Bottom) / 2);
    // Each pass closes the editor, clears goEditing and moves to (1, 1), so the press that follows
    // makes (2, 3) current again from the same start.
    for (const bool positioning : {false, true}) {
        SCOPED_TRACE(positioning ? "CaretPositioning" : "without");
        grid->HideInplaceEdit();
        grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
        goTo(1, 1);
        grid->MouseActions.CaretPositioning = positioning;
        // The single press and release only make the cell current; the editor must stay closed
        // until the double click.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
        ASSERT_FALSE(editorOpen());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
        ASSERT_TRUE(editorOpen());
        if (positioning) {
            EXPECT_FALSE(editor()->hasSelectedText());
            EXPECT_EQ(editor()->cursorPosition(), 3);
        } else {
            // Without CaretPositioning the editor places the caret by its own focus handling,
            // which is not position 3.
            EXPECT_NE(editor()->cursorPosition(), 3);
        }
        EXPECT_FALSE(grid->editSession().openedByClick());
    }
}

// The length limit

class EditGridLimit : public EditGrid {
protected:
    void SetUp() override
    {
        EditGrid::SetUp();
        // Every test in this fixture starts with a limit of 15 characters.
        grid->MaxEditLength = 15;
    }
};

// Fifteen characters are taken and the sixteenth, 'p', is dropped both in the editor and in the
// stored cell.
TEST_F(EditGridLimit, TheSixteenthTypedCharacterIsDropped)
{
    goTo(2, 2);
    type(QStringLiteral("abcdefghijklmnop"));
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QStringLiteral("abcdefghijklmno"));
    keyInEditor(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("abcdefghijklmno"));
}

// The writer reaches an editor that is open: typing stops at the new limit at once.
TEST_F(EditGridLimit, TheWriterLimitsTheOpenEditor)
{
    goTo(2, 2);
    type(QStringLiteral("ab"));
    ASSERT_TRUE(editorOpen());
    // SetMaxEditLength also updates the MaxEditLength field and applies to the open editor at
    // once: "ab" plus "cdef" stops at "abc".
    grid->SetMaxEditLength(3);
    EXPECT_EQ(grid->MaxEditLength, 3);
    type(QStringLiteral("cdef"));
    EXPECT_EQ(editor()->text(), QStringLiteral("abc"));
}

// A stored 20-character text over the 15 limit opens and commits whole; only a new character,
// typed at the end, is refused.
TEST_F(EditGridLimit, AStoredLongerTextSurvivesOpeningAndCommitting)
{
    const QString twenty = QStringLiteral("12345678901234567890");
    grid->SetCellEx(real(2), 2, twenty);
    goTo(2, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), twenty);
    keyInEditor(Qt::Key_End);
    keyInEditor(Qt::Key_X);
    EXPECT_EQ(editor()->text(), twenty);
    keyInEditor(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(real(2), 2), twenty);
}

struct PasteCase {
    const char* name;
    const char* cell;
    const char* pasted;
    bool selectAll;
    const char* expected;
    // The cursor check is skipped for -1, where the pasted text stays selected.
    int cursor;  // -1: the pasted text stays selected
};

class EditGridPaste : public EditGridLimit, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(EditGridPaste, LimitAndTrailingLineBreak)
{
    const PasteCase& c = GetParam();
    grid->SetCellEx(real(2), 2, QString::fromUtf8(c.cell));
    goTo(2, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    // Without selectAll the caret goes to the end with nothing selected, so the paste appends;
    // otherwise it replaces the text F2 loaded.
    if (!c.selectAll)
        editor()->end(false);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    keyInEditor(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), QString::fromUtf8(c.expected));
    // The pasted result reaches the cell at once, while the editor is still open.
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QString::fromUtf8(c.expected));
    if (c.cursor >= 0) {
        EXPECT_EQ(editor()->cursorPosition(), c.cursor);
    }
}

// The limit refuses a paste whole rather than cutting it: 16 characters, or 10 + 6, leave the text
// as it was, while 10 + 5 = 15 fits exactly.
const PasteCase kPasteCases[] = {
    {"SixteenCharactersRefused", "", "abcdefghijklmnop", true, "", 0},
    {"WouldGrowBeyondTheLimit", "1234567890", "abcdef", false, "1234567890", 10},
    {"FitsExactly", "1234567890", "abcde", false, "1234567890abcde", 15},
    {"TrailingLineBreakDropped", "ab", "cd\r\n", false, "abcd", 4},
    {"InnerLineBreaksKept", "", "a\r\nb\r\n", true, "a\r\nb\r\n", -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditGridPaste, ::testing::ValuesIn(kPasteCases), CaseName());

// Validation

struct ValidateCase {
    const char* name;
    const char* typed;
    const char* corrected;  // nullptr: the handler leaves the value
    bool valid;
    bool alwaysValidate;
    bool fires;
    const char* cellAfter;
    bool editorOpenAfter;
    bool cellsChanged;
};

class EditGridValidate : public EditGrid, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(EditGridValidate, AcceptCorrectOrRefuse)
{
    const ValidateCase& c = GetParam();
    // With AlwaysValidate the handler runs even when the text was not changed.
    grid->AlwaysValidate = c.alwaysValidate;
    int fired = 0;
    int changedEvents = 0;
    grid->OnCellValidate = [&](QObject*, int, int, QString& v, bool& valid) {
        ++fired;
        if (c.corrected)
            v = QString::fromUtf8(c.corrected);
        valid = c.valid;
    };
    grid->OnCellsChanged = [&](QObject*, const TCellRange&) { ++changedEvents; };
    goTo(2, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    // An empty typed text means Return is pressed on the unchanged cell; otherwise the loaded text
    // is selected and replaced.
    if (*c.typed) {
        editor()->selectAll();
        type(QString::fromUtf8(c.typed));
    }
    keyInEditor(Qt::Key_Return);
    // Whatever the outcome the current cell stays at (2, 2); the change report, the grid's
    // Modified flag and the row's modified flag must all agree.
    EXPECT_EQ(fired, c.fires ? 1 : 0);
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QString::fromUtf8(c.cellAfter));
    EXPECT_EQ(editorOpen(), c.editorOpenAfter);
    EXPECT_EQ(changedEvents > 0, c.cellsChanged);
    EXPECT_EQ(grid->Modified, c.cellsChanged);
    EXPECT_EQ(grid->GetRowModified(2), c.cellsChanged);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
}

// An unchanged cell validated by AlwaysValidate still reports no change and marks nothing
// modified.
const ValidateCase kValidateCases[] = {
    {"UnchangedNotValidated", "", nullptr, true, false, false, "c3r2", false, false},
    {"UnchangedAlwaysValidatedWithoutChangeReport", "", nullptr, true, true, true, "c3r2", false,
     false},
    {"Accepted", "new", nullptr, true, false, true, "new", false, true},
    {"AcceptedAsCorrected", "new", "NEW", true, false, true, "NEW", false, true},
    {"RefusedKeepsTheOldText", "bad", nullptr, false, false, true, "c3r2", true, false},
    {"RefusedShowsTheCorrection", "bad", "fixme", false, false, true, "fixme", true, false},
    {"CaseChangeCounts", "C3R2", nullptr, true, false, true, "C3R2", false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditGridValidate, ::testing::ValuesIn(kValidateCases), CaseName());

// A refusing handler also blocks the move a click on another cell asks for: the editor stays open
// on (2, 2) and the cell keeps "c3r2".
TEST_F(EditGrid, ARefusedValueRefusesTheMoveAndTheEditStaysOnItsCell)
{
    grid->OnCellValidate = [](QObject*, int, int, QString&, bool& valid) { valid = false; };
    goTo(2, 2);
    type(QStringLiteral("bad"));
    ASSERT_TRUE(editorOpen());
    // Clicking another cell: the grid takes the focus, then the move is asked for.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->CellRect(4, 4).toQRect().center());
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("c3r2"));
    EXPECT_FALSE(grid->GetRowModified(2));
    EXPECT_FALSE(grid->Modified);
}

struct BalloonCase {
    const char* name;
    const char* title;
    const char* text;
    bool shown;
};

class EditGridBalloon : public EditGrid, public ::testing::WithParamInterface<BalloonCase> {};

TEST_P(EditGridBalloon, ARefusalTellsTheUserOnlyWhenThereIsSomethingToSay)
{
    const BalloonCase& c = GetParam();
    grid->InvalidEntryTitle = QString::fromUtf8(c.title);
    grid->InvalidEntryText = QString::fromUtf8(c.text);
    grid->OnCellValidate = [](QObject*, int, int, QString&, bool& valid) { valid = false; };
    goTo(2, 2);
    type(QStringLiteral("bad"));
    keyInEditor(Qt::Key_Return);
    ASSERT_TRUE(editorOpen());
    TBalloonTip* balloon = grid->balloonTip();
    // Both a title with text and text alone show the balloon; with both empty it stays hidden.
    EXPECT_EQ(balloon->isVisible(), c.shown);
    if (c.shown) {
        EXPECT_EQ(balloon->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(balloon->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(balloon->icon(), biWarning) << "the grid's InvalidEntryIcon";
    }
    // Hidden at the end so the balloon does not stay visible after the test.
    balloon->hideBalloon();
}

const BalloonCase kBalloonCases[] = {
    {"TitleAndText", "Invalid", "Use digits only", true},
    {"TextOnly", "", "Use digits only", true},
    {"Nothing", "", "", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditGridBalloon, ::testing::ValuesIn(kBalloonCases), CaseName());

// Stepping out of the editor

struct WalkCase {
    const char* name;
    Qt::Key caretKey;  // puts the caret before the walking key
    Qt::Key walkKey;
    bool alwaysEdit;
    int colAfter;
    bool editorOpenAfter;
};

class EditGridWalk : public EditGrid, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(EditGridWalk, ArrowAtTheTextEndStepsIntoTheNeighbour)
{
    // Stepping out of the editor by arrow keys is enabled; CursorWalkAlwaysEdit decides whether
    // the editor opens again on the neighbour.
    const WalkCase& c = GetParam();
    grid->Navigation.CursorWalkEditor = true;
    grid->Navigation.CursorWalkAlwaysEdit = c.alwaysEdit;
    goTo(2, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    // Home or End places the caret, "!" is inserted there, and the caret is put back at the start
    // or the end of the text before the walking key.
    keyInEditor(c.caretKey);
    type(QStringLiteral("!"));
    keyInEditor(c.caretKey == Qt::Key_Home ? Qt::Key_Home : Qt::Key_End);
    keyInEditor(c.walkKey);
    EXPECT_EQ(grid->Col(), c.colAfter);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(editorOpen(), c.editorOpenAfter);
    const QString edited = c.caretKey == Qt::Key_Home ? QStringLiteral("!c3r2")
                                                      : QStringLiteral("c3r2!");
    // Stepping out commits the edit: "!c3r2" or "c3r2!" stays in real column 3.
    EXPECT_EQ(grid->GetCellEx(real(2), 2), edited);
}

// Left at the start steps to column 1 and Right at the end to column 3; Left at the end only moves
// the caret and stays on column 2.
const WalkCase kWalkCases[] = {
    {"LeftAtTheStart", Qt::Key_Home, Qt::Key_Left, true, 1, true},
    {"RightAtTheEnd", Qt::Key_End, Qt::Key_Right, true, 3, true},
    {"RightAtTheEndWithoutReopening", Qt::Key_End, Qt::Key_Right, false, 3, false},
    {"LeftInsideTheTextMovesTheCaret", Qt::Key_End, Qt::Key_Left, true, 2, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditGridWalk, ::testing::ValuesIn(kWalkCases), CaseName());

// With a limit of 3 and automatic advance, the third character fills the text and acts as Enter:
// "abc" is committed, the grid moves to column 3 and the editor opens there.
TEST_F(EditGridLimit, AFullTextActsAsEnterWhenTheGridAdvancesByItself)
{
    grid->MaxEditLength = 3;
    grid->Navigation.SetAdvanceAuto(true);
    goTo(2, 2);
    type(QStringLiteral("abc"));
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("abc"));
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(editorOpen());
}

// Type-ahead completion

struct LookupCase {
    const char* name;
    bool caseSensitive;
    const char* typed;
    const char* text;
    const char* selected;
};

class EditGridLookup : public EditGrid, public ::testing::WithParamInterface<LookupCase> {};

// The typed case is kept and the rest of the item is appended and left selected, and the cell
// shows the completed text while editing.
TEST_P(EditGridLookup, CompletesFromTheEarlierEntryKeepingTheTypedCase)
{
    const LookupCase& c = GetParam();
    grid->Lookup = true;
    grid->LookupCaseSensitivity = c.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    grid->LookupItems = {QStringLiteral("Sensor A"), QStringLiteral("Sensor B"),
                         QStringLiteral("Setpoint")};
    goTo(2, 2);
    type(QString::fromUtf8(c.typed));
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(editor()->selectedText(), QString::fromUtf8(c.selected));
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QString::fromUtf8(c.text));
}

// "sen" matches both Sensor items and takes the earlier, "Sensor A": "sen" plus the selected "sor
// A"; the case-sensitive lookup finds nothing for "sen" and adds nothing.
const LookupCase kLookupCases[] = {
    {"LowerCasePrefix", false, "sen", "sensor A", "sor A"},
    {"LongerPrefixPicksTheLaterEntry", false, "set", "setpoint", "point"},
    {"CaseSensitiveMissesOtherCase", true, "sen", "sen", ""},
    {"CaseSensitiveMatch", true, "Set", "Setpoint", "point"},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditGridLookup, ::testing::ValuesIn(kLookupCases), CaseName());

// Backspace from "Sex" leaves "Se" with no completion or selection; with LookupHistory the
// committed "Se" is added to LookupItems.
TEST_F(EditGrid, DeletingNeverCompletesAndALeftTextJoinsTheHistory)
{
    grid->Lookup = true;
    grid->LookupHistory = true;
    grid->LookupItems = {QStringLiteral("Sensor")};
    goTo(2, 2);
    type(QStringLiteral("Sex"));
    keyInEditor(Qt::Key_Backspace);
    EXPECT_EQ(editor()->text(), QStringLiteral("Se"));
    EXPECT_FALSE(editor()->hasSelectedText());
    keyInEditor(Qt::Key_Return);
    goTo(2, 3);
    type(QStringLiteral("S"));
    keyInEditor(Qt::Key_Return);
    EXPECT_TRUE(grid->LookupItems.contains(QStringLiteral("Se")));
}

// The character filters

// Focus coming into a grid with AlwaysEdit: the editor opens on an editable text cell once
// the text editor exists, never on a read-only cell, and before any edit only on a drop-down.
struct FocusInCase {
    const char* name;
    bool editedBefore;  // the text editor was created by an earlier edit
    int dcol;
    int row;
    bool opens;
};

class EditGridFocusIn : public EditGrid, public ::testing::WithParamInterface<FocusInCase> {
protected:
    // A line edit is added to the window so the focus can leave the grid and come back.
    void SetUp() override
    {
        EditGrid::SetUp();
        other = new QLineEdit(window.get());
        window->layout()->addWidget(other);
    }
    // Leaves with OtherFocusReason and returns with TabFocusReason, processing events each time so
    // the focus handlers have run before any check.
    void focusAwayAndBack()
    {
        other->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(other->hasFocus());
        grid->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QLineEdit* other = nullptr;
};

TEST_P(EditGridFocusIn, OpensTheEditorOnlyWhereItMay)
{
    // An edit opened and cancelled with Esc creates the text editor without changing the cell.
    const FocusInCase& c = GetParam();
    if (c.editedBefore) {
        goTo(2, 2);
        type(QStringLiteral("a"));
        keyInEditor(Qt::Key_Escape);
        ASSERT_FALSE(editorOpen());
    }
    grid->Navigation.AlwaysEdit = true;
    goTo(c.dcol, c.row);
    focusAwayAndBack();
    EXPECT_EQ(editorOpen(), c.opens);
    // In every case the cell at real column 3, row 2 keeps its text, whether or not the editor
    // opened.
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("c3r2"));
}

// A read-only cell never opens; before any edit the text cell does not open either, even though it
// is editable.
const FocusInCase kFocusInCases[] = {
    {"EditableTextCell", true, 2, 2, true},
    {"ReadOnlyCell", true, 3, 3, false},
    {"TextCellBeforeAnyEdit", false, 2, 2, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditGridFocusIn, ::testing::ValuesIn(kFocusInCases), CaseName());

// The first return opens the editor and gives it the focus.
TEST_F(EditGridFocusIn, FocusReturningFromTheClosedEditorDoesNotReopenIt)
{
    goTo(2, 2);
    type(QStringLiteral("a"));
    keyInEditor(Qt::Key_Escape);
    grid->Navigation.AlwaysEdit = true;
    focusAwayAndBack();
    ASSERT_TRUE(editorOpen());
    ASSERT_TRUE(editor()->hasFocus());
    // Esc: the focus goes back to the grid and the editor stays closed.
    keyInEditor(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(editorOpen());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("c3r2"));
    // Leaving and coming back opens it again, once.
    focusAwayAndBack();
    ASSERT_TRUE(editorOpen());
    type(QStringLiteral("z"));
    grid->HideInplaceEdit();
    QApplication::processEvents();
    EXPECT_FALSE(editorOpen());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->GetCellEx(real(2), 2), QStringLiteral("z"));
}

// An editor link's pop-up that lost the activation marks the focus change that follows as its
// own: that return must not reopen the edit the pop-up just ended. The user's next return does.
TEST_F(EditGridFocusIn, TheFocusChangeAnEditorLinkCausedOpensNothing)
{
    goTo(2, 2);
    type(QStringLiteral("a"));
    keyInEditor(Qt::Key_Escape);
    grid->Navigation.AlwaysEdit = true;
    // Set by hand: the next focus return opens nothing and clears the flag, and the return after
    // it opens the editor.
    grid->InvokedFocusChange = true;
    focusAwayAndBack();
    EXPECT_FALSE(editorOpen());
    EXPECT_FALSE(grid->InvokedFocusChange);
    focusAwayAndBack();
    EXPECT_TRUE(editorOpen());
}

struct CharCase {
    const char* name;
    TEditorType kind;
    const char* text;
    int cursor;
    int selLength;  // selection from the cursor
    char16_t typed;
    EditCharVerdict verdict;
    char16_t inserted;
};

class EditCharFilter : public ::testing::TestWithParam<CharCase> {};

TEST_P(EditCharFilter, Kind)
{
    const CharCase& c = GetParam();
    // The selection starts at the cursor and runs selLength characters.
    EditCharContext ctx;
    ctx.text = QString::fromUtf8(c.text);
    ctx.cursor = c.cursor;
    ctx.selStart = c.cursor;
    ctx.selLength = c.selLength;
    // A locale with a decimal comma and a thousands period.
    ctx.decimalSeparator = u',';
    ctx.thousandSeparator = u'.';
    const EditCharResult r = FilterEditChar(c.kind, QChar(c.typed), ctx);
    // Compared as int so a mismatch prints as a number.
    EXPECT_EQ(int(r.verdict), int(c.verdict));
    // The resulting character is checked only for accepted input.
    if (r.verdict == EditCharVerdict::Accept) {
        EXPECT_EQ(r.ch, QChar(c.inserted));
    }
}

// In numeric kinds a minus is taken only at the start and only once; a letter beeps, and a
// positive numeric refuses the minus while Backspace passes.
const CharCase kCharCases[] = {
    {"NormalTakesAll", TEditorType::edNormal, "", 0, 0, u'%', EditCharVerdict::Accept, u'%'},
    {"NumericMinusAtStart", TEditorType::edNumeric, "12", 0, 0, u'-', EditCharVerdict::Accept,
     u'-'},
    {"NumericMinusInside", TEditorType::edNumeric, "12", 1, 0, u'-', EditCharVerdict::Beep, 0},
    {"NumericSecondMinus", TEditorType::edNumeric, "-12", 0, 0, u'-', EditCharVerdict::Beep, 0},
    {"NumericLetter", TEditorType::edNumeric, "", 0, 0, u'a', EditCharVerdict::Beep, 0},
    {"PositiveNumericMinus", TEditorType::edPositiveNumeric, "", 0, 0, u'-', EditCharVerdict::Beep,
     0},
    {"PositiveNumericBackspace", TEditorType::edPositiveNumeric, "1", 1, 0, u'\b',
     EditCharVerdict::Accept, u'\b'},
    {"FloatFirstDecimalComma", TEditorType::edFloat, "1", 1, 0, u',', EditCharVerdict::Accept,
     u','},
    {"FloatSecondDecimalComma", TEditorType::edFloat, "1,5", 3, 0, u',', EditCharVerdict::Drop, 0},
    {"FloatCommaReplacingTheSelectedOne", TEditorType::edFloat, "1,5", 1, 1, u',',
     EditCharVerdict::Accept, u','},
    {"FloatThousandsPeriod", TEditorType::edFloat, "1", 1, 0, u'.', EditCharVerdict::Drop, 0},
    {"FloatLetterSilent", TEditorType::edFloat, "1", 1, 0, u'x', EditCharVerdict::Drop, 0},
    {"FloatMinusMisplaced", TEditorType::edFloat, "1", 1, 0, u'-', EditCharVerdict::Beep, 0},
    {"FloatMinusOverSelectedMinus", TEditorType::edFloat, "-1", 0, 1, u'-', EditCharVerdict::Accept,
     u'-'},
    {"PositiveFloatMinusSilent", TEditorType::edPositiveFloat, "", 0, 0, u'-',
     EditCharVerdict::Drop, 0},
    {"UpperCase", TEditorType::edUpperCase, "", 0, 0, u'q', EditCharVerdict::Accept, u'Q'},
    {"LowerCase", TEditorType::edLowerCase, "", 0, 0, u'Q', EditCharVerdict::Accept, u'q'},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditCharFilter, ::testing::ValuesIn(kCharCases), CaseName());

struct PasteKindCase {
    const char* name;
    TEditorType kind;
    const char* text;
    bool accepted;
    const char* result;
};

class EditPasteFilter : public ::testing::TestWithParam<PasteKindCase> {};

TEST_P(EditPasteFilter, Kind)
{
    const PasteKindCase& c = GetParam();
    QString v = QString::fromUtf8(c.text);
    // Here '.' is the decimal separator, the reverse of the character table; "abd" is refused for
    // edValidChars because 'd' is not in "abc".
    EXPECT_EQ(AcceptPastedText(c.kind, v, u'.', u',', QStringLiteral("abc")), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(v, QString::fromUtf8(c.result));
    }
}

// Integer kinds refuse a fraction and a positive kind a negative value; a float takes an exponent;
// mixed case capitalises each word: "jOHN smith" becomes "John Smith".
const PasteKindCase kPasteKindCases[] = {
    {"NumericNegativeInteger", TEditorType::edNumeric, "-42", true, "-42"},
    {"NumericFraction", TEditorType::edNumeric, "4.5", false, ""},
    {"PositiveNumericNegative", TEditorType::edPositiveNumeric, "-42", false, ""},
    {"FloatExponent", TEditorType::edFloat, "1.5e3", true, "1.5e3"},
    {"FloatWord", TEditorType::edFloat, "abc", false, ""},
    {"PositiveFloatNegative", TEditorType::edPositiveFloat, "-1.5", false, ""},
    {"MixedCase", TEditorType::edMixedCase, "jOHN smith", true, "John Smith"},
    {"ValidCharsOutside", TEditorType::edValidChars, "abd", false, ""},
    {"NormalUnchanged", TEditorType::edNormal, "x<y>", true, "x<y>"},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditPasteFilter, ::testing::ValuesIn(kPasteKindCases), CaseName());

// Special editors

// A grid whose combo kinds open a stand-in editor, counting opens and commits.
class ComboStandInGrid : public TExtStringGrid {
public:
    int opens = 0;
    int commits = 0;
    char16_t startChar = 0;
    // Counts opens and keeps the starting character; it opens an edit session without the text
    // editor, so EditorMode stays false.
    bool ShowComboEditor(TEditorType, int, int, char16_t c) override
    {
        ++opens;
        startChar = c;
        editSession().begin();
        return true;
    }
    // Returns false when no session is open, so a second hide neither commits nor counts;
    // otherwise it ends the session and writes "picked" into the current cell by real column.
    bool HideComboEditor() override
    {
        if (!editSession().isOpen())
            return false;
        editSession().end();
        ++commits;
        SetEditedCellText(RealColIndex(Col()), Row(), QStringLiteral("picked"));
        return true;
    }
};

struct SpecialCase {
    const char* name;
    TEditorType kind;
    int opens;
    bool editMode;
    int done;
};

class EditGridSpecial : public ::testing::TestWithParam<SpecialCase> {};

// K arrives at the combo editor as 'k'; HideInplaceEdit and HideCellEdit are both called, yet the
// done event and the commit must come only once.
TEST_P(EditGridSpecial, DoneIsReportedOnceAndOtherKindsOpenNothing)
{
    const SpecialCase& c = GetParam();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* g = new ComboStandInGrid;
    layout->addWidget(g);
    buildEditGrid(*g);
    g->OnGetEditorType = [&](QObject*, int, int, TEditorType& e) { e = c.kind; };
    int done = 0;
    g->OnEditingDone = [&](QObject*) { ++done; };
    ASSERT_TRUE(test::showActive(window, *g));
    g->MoveCurrentCell(2, 2, true, true);
    QTest::keyClick(g, Qt::Key_K);
    EXPECT_EQ(g->opens, c.opens);
    EXPECT_EQ(g->editSession().isOpen(), c.editMode);
    EXPECT_FALSE(g->EditorMode());
    if (c.opens > 0) {
        EXPECT_EQ(g->startChar, u'k');
    }
    g->HideInplaceEdit();
    g->HideCellEdit();
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(g->commits, c.done);
    // Real column 3 is display column 2, the cell the edit opened on.
    EXPECT_EQ(g->GetCellEx(3, 2), c.done ? QStringLiteral("picked") : QStringLiteral("c3r2"));
    EXPECT_FALSE(g->editSession().isOpen());
}

// The combo kinds open one session; edGridDropDown and edNone open nothing and the cell keeps
// "c3r2".
const SpecialCase kSpecialCases[] = {
    {"ComboList", TEditorType::edComboList, 1, true, 1},
    {"ComboEdit", TEditorType::edComboEdit, 1, true, 1},
    {"GridDropDownHasNoEditorYet", TEditorType::edGridDropDown, 0, false, 0},
    {"None", TEditorType::edNone, 0, false, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditGridSpecial, ::testing::ValuesIn(kSpecialCases), CaseName());

TEST(EditGridSpecialOrder, MovingOffAnOpenSpecialEditorCommitsValidatesThenMoves)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* g = new ComboStandInGrid;
    layout->addWidget(g);
    buildEditGrid(*g);
    g->OnGetEditorType = [](QObject*, int, int, TEditorType& e) { e = TEditorType::edComboList; };
    std::vector<std::string> events;
    auto cell = [](int c, int r) { return std::to_string(c) + "," + std::to_string(r); };
    g->OnEditingDone = [&](QObject*) { events.push_back("done"); };
    g->OnCellValidate = [&](QObject*, int c, int r, QString&, bool&) {
        events.push_back("validate " + cell(c, r));
    };
    g->OnRowChanging = [&](QObject*, int, int, bool&) { events.push_back("row changing"); };
    g->OnColChanging = [&](QObject*, int, int, bool&) { events.push_back("col changing"); };
    g->OnCellChanging = [&](QObject*, int, int, int, int, bool&) {
        events.push_back("cell changing");
    };
    g->OnSelectCell = [&](QObject*, int c, int r, bool&) {
        events.push_back("select " + cell(c, r));
    };
    g->OnRowChanged = [&](QObject*, int, int n) {
        events.push_back("row changed " + std::to_string(n));
    };
    g->OnEditCellDone = [&](QObject*, int c, int r) {
        events.push_back("cell done " + cell(c, r));
    };
    ASSERT_TRUE(test::showActive(window, *g));
    g->MoveCurrentCell(2, 2, true, true);
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_EQ(g->opens, 1);
    QApplication::processEvents();
    // Cleared so only the move's events are compared.
    events.clear();
    g->MoveCurrentCell(4, 4, true, true);
    QApplication::processEvents();
    // The edit is committed and validated at real column 3 before any changing event; OnSelectCell
    // reports display columns; the queued cell-done report for real 3 comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"done", "validate 3,2", "select 2,2",
                                                "row changing", "col changing", "cell changing",
                                                "select 4,4", "row changed 4", "cell done 3,2"}));
    EXPECT_EQ(g->GetCellEx(3, 2), QStringLiteral("picked"));
}

// Cell-changing events

TEST_F(EditGrid, CellChangingEventsComeInOrderAndMayKeepTheCell)
{
    // Row, then column, then cell; a move that keeps the column (4, 4 to 4, 2) sends no column
    // event.
    goTo(2, 2);
    std::vector<std::string> events;
    bool refuse = false;
    grid->OnRowChanging = [&](QObject*, int o, int n, bool&) {
        events.push_back("row " + std::to_string(o) + ">" + std::to_string(n));
    };
    grid->OnColChanging = [&](QObject*, int o, int n, bool&) {
        events.push_back("col " + std::to_string(o) + ">" + std::to_string(n));
    };
    grid->OnCellChanging = [&](QObject*, int, int, int, int, bool& allow) {
        events.push_back("cell");
        // A refused cell change leaves the grid on row 4 even though the row event was sent.
        if (refuse)
            allow = false;
    };
    goTo(4, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"row 2>4", "col 2>4", "cell"}));
    refuse = true;
    events.clear();
    goTo(4, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"row 4>2", "cell"}));
    EXPECT_EQ(grid->Row(), 4);
}

// Rows a move may reach: the row under a fixed-last-row footer never becomes current, not even
// in a row-select grid where a fixed row is otherwise no refusal; a grid of the kept header row
// only (FixedRowAlways) lets the cursor move along it.
struct ReachRowCase {
    const char* name;
    bool rowSelect;
    bool footer;
    int rows;  // RowCount set after the shaping (the fixture has 6)
    int targetRow;
    bool reached;
};

class EditGridReachRow : public ::testing::TestWithParam<ReachRowCase> {};

TEST_P(EditGridReachRow, MoveIsRefusedOnlyWhereTheRowIsNoPlaceForTheCursor)
{
    const ReachRowCase& c = GetParam();
    auto window = std::make_unique<QWidget>();
    auto* grid = test::placeGrid<TExtStringGrid>(*window);
    test::shapeSmallGrid(*grid, 6, 6, {360, 132});
    // FixedRowAlways keeps the header row when the row count shrinks to 1.
    grid->SetFixedRowAlways(true);
    if (c.rowSelect)
        grid->SetOptions(grid->Options() | goRowSelect);
    grid->Loaded();
    ASSERT_TRUE(test::showActive(*window, *grid));
    // The footer is switched on after the grid is shown, and RowCount is set after it.
    if (c.footer) {
        grid->FloatingFooter.SetFooterStyle(TFooterStyle::fsFixedLastRow);
        grid->FloatingFooter.SetVisible(true);
    }
    grid->SetRowCount(c.rows);
    const int startRow = grid->Row();
    EXPECT_EQ(grid->MoveCurrentCell(3, c.targetRow, true, true), c.reached);
    EXPECT_EQ(grid->Row(), c.reached ? c.targetRow : startRow);
    // A refused move leaves the row where it started and the column at 1.
    EXPECT_EQ(grid->Col(), c.reached ? 3 : 1);
}

// With 6 rows the footer takes row 5, refused even in a row-select grid; row 4 is reached, and
// with one row the kept header row 0 is reached.
const ReachRowCase kReachRowCases[] = {
    {"FooterRowInARowSelectGrid", true, true, 6, 5, false},
    {"RowAboveTheFooter", true, true, 6, 4, true},
    {"KeptHeaderRowOfAnEmptyGrid", false, false, 1, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, EditGridReachRow, ::testing::ValuesIn(kReachRowCases), CaseName());
// A move from row 1 to row 3 with row-wide looks: the active row's colours follow the current
// row, so the row left and the row entered are painted again whole; borders a form draws may
// depend on the selection, so the rows the selection leaves are painted again whole, also
// their cells outside it. Rows the move does not touch are not painted.
struct RowRepaintCase {
    const char* name;
    void (*look)(TExtStringGrid&);
    bool rowEnteredWhole;
};

class EditGridRowRepaint : public EditGrid, public ::testing::WithParamInterface<RowRepaintCase> {};

TEST_P(EditGridRowRepaint, AMoveRepaintsTheRowsItChangesWhole)
{
    // The filter is installed only after the move to (1, 1) has been painted, so earlier paints
    // don't count.
    test::PaintRegions painted;
    GetParam().look(*grid);
    goTo(1, 1);
    QApplication::processEvents();
    grid->viewport()->installEventFilter(&painted);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, test::cellCentre(*grid, 1, 3));
    QApplication::processEvents();
    ASSERT_EQ(grid->Row(), 3);
    // Each cell is shrunk by 2 pixels so paints of neighbouring cells' edges don't count.
    const auto repainted = [&](int dcol, int row) {
        return painted.painted.intersects(
            grid->CellRect(dcol, row).toQRect().adjusted(2, 2, -2, -2));
    };
    // Display column 4 lies outside the clicked cell, so its repaint shows the whole row was
    // painted; row 5 is not touched by the move.
    EXPECT_TRUE(repainted(4, 1)) << "the row left";
    if (GetParam().rowEnteredWhole) {
        EXPECT_TRUE(repainted(4, 3)) << "the row entered";
    }
    EXPECT_FALSE(repainted(4, 5));
}

INSTANTIATE_TEST_SUITE_P(
    Looks, EditGridRowRepaint,
    ::testing::Values(RowRepaintCase{"ActiveRowShow",
                                     [](TExtStringGrid& g) { g.SetActiveRowShow(true); }, true},
                      RowRepaintCase{"CellBordersFromTheForm",
                                     [](TExtStringGrid& g) {
                                         // An empty handler is enough to give the form-drawn
                                         // borders case; only the row the selection leaves must be
                                         // painted whole, not the row entered.
                                         g.OnGetCellBorder = [](QObject*, int, int, TCellBorderPen&,
                                                                TCellBorders&) {};
                                     },
                                     false}),
    CaseName());

// Inside a dialog

class EditGridDialog : public ::testing::Test {
protected:
    // The accepted handler reads the cell before accepting, to see whether the open edit was
    // committed before Ok acts.
    void SetUp() override
    {
        dialog = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(dialog.get());
        grid = new TExtStringGrid(dialog.get());
        layout->addWidget(grid);
        buildEditGrid(*grid);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), [this] {
            cellAtOk = grid->GetCellEx(3, 2);
            dialog->accept();
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        // Validation upper-cases, so a committed "ok" shows as "OK".
        grid->OnCellValidate = [](QObject*, int, int, QString& v, bool&) { v = v.toUpper(); };
        ASSERT_TRUE(test::showActive(*dialog, *grid));
        grid->MoveCurrentCell(2, 2, true, true);
        typeInto(*grid, QStringLiteral("ok"));
        ASSERT_TRUE(grid->EditorMode());
    }

    std::unique_ptr<QDialog> dialog;
    TExtStringGrid* grid = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QString cellAtOk;
};

// Return in the editor commits "OK" without pressing the default Ok button, and Esc cancels only
// the new edit, leaving "OK", without rejecting the dialog.
TEST_F(EditGridDialog, EnterAndEscInTheEditorPressNoButton)
{
    QTest::keyClick(grid->NormalEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(grid->GetCellEx(3, 2), QStringLiteral("OK"));
    typeInto(*grid, QStringLiteral("x"));
    ASSERT_TRUE(grid->EditorMode());
    QTest::keyClick(grid->NormalEdit(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(grid->GetCellEx(3, 2), QStringLiteral("OK"));
}

// Clicking Ok commits the open edit first: the accepted handler already sees "OK", the done event
// fires once and the editor is closed.
TEST_F(EditGridDialog, ClickingOkCommitsTheOpenEditorFirst)
{
    int done = 0;
    grid->OnEditingDone = [&](QObject*) { ++done; };
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(cellAtOk, QStringLiteral("OK"));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(grid->EditorMode());
}

}  // namespace
}  // namespace zfw
