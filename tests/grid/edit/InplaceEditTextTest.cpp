// The string grid's text editor on texts of several lines, driven as a user would: texts with
// line breaks come back unchanged, Up and Down move between lines before they leave the cell,
// where Ctrl+Enter and Enter type a line break, Home and End over the whole text, the row and
// column growing while typing, the copy and cut events, the password field and the
// Alt+Backspace guard.
//
// Fixture: a string grid of 5 columns and 6 rows (one fixed row and column), columns 60 px,
// rows 22 px, every cell editable; the grid's word wrap is on as after construction.

#include "grid/ExtGrid.h"
#include "grid/core/ExtUtil.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"

#include "GridWindowTestSupport.h"
#include "support/CaseName.h"
#include "support/FakeClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Fixture shared by every test below. It puts a small string grid in a window, turns editing on
// and points the grid at a fake clipboard. It also fills every non-fixed cell with its own
// coordinates, so a cell that a test never writes keeps a known text.
class TextEditor : public ::testing::Test {
protected:
    // Runs before each test and each parameterised case, so no state carries over from one case to
    // the next.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {300, 200});
        grid->SetOptions(grid->Options() | goEditing);
        // From here on, every copy, cut and paste the grid or its editor makes goes to this fake
        // clipboard instead of the system one. The clipboard tests read it back directly.
        grid->setClipboard(&clipboard);
        // Both loops start at 1, so the fixed column 0 and fixed row 0 stay empty. For example,
        // cell (2, 3) starts as "c2r3".
        for (int c = 1; c < 5; ++c)
            for (int r = 1; r < 6; ++r)
                grid->SetCellEx(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        // The tests send keys and compare the focus widget, so a window that could not be shown
        // and activated stops the test here.
        ASSERT_TRUE(test::showActive(*window, *grid));
        // Lets the show and activation events settle before the first key is sent.
        QApplication::processEvents();
    }

    // Opens the editor on (c, r) with F2, which selects the whole text; a second F2 puts the
    // caret after the last character.
    void openOn(int c, int r, const QString& text)
    {
        // The cell text is written before the move and the F2, so the editor loads this text when
        // it opens.
        grid->SetCellEx(c, r, text);
        grid->MoveCurrentCell(c, r, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_TRUE(editorOpen());
        ASSERT_TRUE(editor()->hasFocus());
        // Checks that the first F2 selected the whole loaded text. If it had not, the second F2
        // would not reliably leave the caret at the end.
        EXPECT_EQ(editor()->selectedText(), editor()->text());
        // After this key, every caller starts with the caret at the text's length and nothing
        // selected.
        QTest::keyClick(editor(), Qt::Key_F2);
        ASSERT_FALSE(editor()->hasSelectedText());
    }
    // Can be null until an editor has been created, which is why editorOpen tests the pointer
    // first.
    TExtInplaceEdit* editor() const { return grid->NormalEdit(); }
    // Counts as open only if all three hold: the editor exists, it is visible, and the grid
    // reports edit mode. A hidden editor, or one left behind when the grid is out of edit mode,
    // reads as closed.
    bool editorOpen() const { return editor() && editor()->isVisible() && grid->EditorMode(); }
    // Sends one click to the editor itself, not to the grid, so the editor's own key handling
    // decides first what happens with the key.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(editor(), k, m);
    }

    // Declared before the window: the grid uses it until it goes.
    test::FakeClipboard clipboard;
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

// Line breaks survive

struct KeepCase {
    const char* name;
    const char* text;
};

// Texts with different line-break forms. Each is decoded with fromUtf8 and must come back
// unchanged after an open and a commit.
const KeepCase kKeepCases[] = {
    {"CrLf", "first\r\nsecond\r\nthird"},
    {"LfOnly", "first\nsecond"},
    {"MixedBreaks", "a\r\nb\nc\rd"},
    {"NoBreakSpaceAndTrailingBreak",
     "a\xc2\xa0"
     "b\r\n"},
    {"EmptyLines", "\r\n\r\nx"},
};

// Combines the fixture with a parameter, so SetUp runs again for each case in the table.
class TextEditorKeeps : public TextEditor, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(TextEditorKeeps, ATextOpenedAndCommittedIsStoredAsItWas)
{
    const QString text = QString::fromUtf8(GetParam().text);
    // Opens on (2, 2), so the first check does not touch the cell that the click-away check uses.
    openOn(2, 2, text);
    EXPECT_EQ(editor()->text(), text);
    // A plain Enter commits and closes the editor here, because LineFeedOnEnter is left at its
    // default.
    key(Qt::Key_Return);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->GetCellEx(2, 2), text);

    // Leaving the editor by a click elsewhere keeps it as well.
    openOn(2, 3, text);
    // Moving the focus to a new field in the window ends the edit. The cell must hold the text
    // exactly as it was, just as it does after Enter.
    test::focusNewFieldBeside(*window);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(grid->GetCellEx(2, 3), text);
}

// CaseName builds each instance's test name.
INSTANTIATE_TEST_SUITE_P(Cases, TextEditorKeeps, ::testing::ValuesIn(kKeepCases), CaseName());

TEST_F(TextEditor, ALineTypedIntoATextOfCrLfLinesIsStoredWithCrLf)
{
    openOn(2, 2, QStringLiteral("one\r\ntwo"));
    // Ctrl+Enter types a line break, since word wrap is on by default. Typing then continues on
    // the new line, so the stored value is "one\r\ntwo" + "\r\n" + "three".
    key(Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(editor(), QStringLiteral("three"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(2, 2), QStringLiteral("one\r\ntwo\r\nthree"));
}

// Up and Down

struct ArrowCase {
    const char* name;
    const char* text;
    int caret;  // index into the text
    bool down;
    int rowAfter;    // the grid's row after the key (the edit starts on row 3)
    int caretAfter;  // -1: the editor closed
};

// In "ab\r\ncd\r\nef", caret 9 sits after the 'e' on the last line. Up keeps that column and lands
// at 4 + 1 = 5. Caret 1 going Down likewise lands at 4 + 1 = 5. A one-line text has no other line
// to move to, so Down leaves at once.
const ArrowCase kArrowCases[] = {
    // "ab\r\ncd\r\nef": lines start at 0, 4 and 8.
    {"UpFromTheLastLineStaysInTheCell", "ab\r\ncd\r\nef", 9, false, 3, 5},
    {"UpFromTheFirstLineLeavesTheCell", "ab\r\ncd\r\nef", 1, false, 2, -1},
    {"DownFromTheFirstLineStaysInTheCell", "ab\r\ncd\r\nef", 1, true, 3, 5},
    {"DownFromTheLastLineLeavesTheCell", "ab\r\ncd\r\nef", 9, true, 4, -1},
    {"OneLineLeavesEitherWay", "abc", 1, true, 4, -1},
};

class TextEditorArrows : public TextEditor, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(TextEditorArrows, MoveTheCaretBetweenLinesBeforeTheCell)
{
    const ArrowCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    openOn(2, 3, text);
    // Places the caret after openOn has put it at the end of the text.
    editor()->setCursorPosition(c.caret);
    key(c.down ? Qt::Key_Down : Qt::Key_Up);
    // The edit starts on row 3, so leaving the cell upwards reads 2 and downwards reads 4.
    EXPECT_EQ(grid->Row(), c.rowAfter);
    if (c.caretAfter >= 0) {
        ASSERT_TRUE(editorOpen());
        EXPECT_EQ(editor()->cursorPosition(), c.caretAfter);
    } else {
        // When the editor has closed, its caret means nothing; the test checks instead that the
        // focus has left the editor.
        EXPECT_FALSE(editor()->hasFocus());
    }
    // No key typed anything, so the cell keeps its text whether the caret moved or the cell was
    // left.
    EXPECT_EQ(grid->GetCellEx(2, 3), text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEditorArrows, ::testing::ValuesIn(kArrowCases), CaseName());

TEST_F(TextEditor, UpLeavingTheCellValidatesAndARefusalKeepsTheEditor)
{
    int validations = 0;
    // Counts every validation and refuses any value that contains "bad".
    grid->OnCellValidate = [&](QObject*, int, int, QString& value, bool& valid) {
        ++validations;
        valid = !value.contains(QStringLiteral("bad"));
    };
    openOn(2, 3, QStringLiteral("ok\r\nline"));
    // The caret goes between 'o' and 'k' on the first line, so typing "bad" gives "obadk\r\nline".
    // The Up key that follows therefore has no line above it.
    editor()->setCursorPosition(1);
    QTest::keyClicks(editor(), QStringLiteral("bad"));
    // Up from the first line tries to leave the cell. That calls validation once; the refusal
    // keeps row 3, keeps the editor open and keeps the typed text.
    key(Qt::Key_Up);
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QStringLiteral("obadk\r\nline"));
}

// Typing line breaks

struct BreakCase {
    const char* name;
    bool allowCtrlEnter;
    bool wordWrap;
    bool multiline;
    bool lineFeedOnEnter;
    TEditorType kind;
    Qt::KeyboardModifiers mods;  // with Enter
    const char* stored;          // the cell after the key and the commit
};

// In these rows, Ctrl+Enter types a break only with AllowCtrlEnter and either word wrap or
// multiline cells, and never in a number cell. Plain Enter types a break only with LineFeedOnEnter
// and a normal editor; otherwise it commits "ab".
const BreakCase kBreakCases[] = {
    {"CtrlEnterTypesABreakUnderWordWrap", true, true, false, false, TEditorType::edNormal,
     Qt::ControlModifier, "ab\r\n"},
    {"CtrlEnterTypesABreakInMultilineCells", true, false, true, false, TEditorType::edNormal,
     Qt::ControlModifier, "ab\r\n"},
    {"CtrlEnterIsDroppedInOneLineCells", true, false, false, false, TEditorType::edNormal,
     Qt::ControlModifier, "ab"},
    {"CtrlEnterIsDroppedWithoutAllowCtrlEnter", false, true, true, false, TEditorType::edNormal,
     Qt::ControlModifier, "ab"},
    {"CtrlEnterBeepsInANumberCell", true, true, false, false, TEditorType::edNumeric,
     Qt::ControlModifier, "ab"},
    {"EnterTypesABreakWithLineFeedOnEnter", true, true, false, true, TEditorType::edNormal,
     Qt::NoModifier, "ab\r\n"},
    {"EnterCommitsANumberCellWithLineFeedOnEnter", true, true, false, true, TEditorType::edNumeric,
     Qt::NoModifier, "ab"},
    {"EnterCommitsWithoutLineFeedOnEnter", true, true, false, false, TEditorType::edNormal,
     Qt::NoModifier, "ab"},
};

class TextEditorBreaks : public TextEditor, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(TextEditorBreaks, EnterAndCtrlEnter)
{
    const BreakCase& c = GetParam();
    // All the settings are made before openOn, so the editor opens under them.
    grid->Navigation.AllowCtrlEnter = c.allowCtrlEnter;
    grid->Navigation.LineFeedOnEnter = c.lineFeedOnEnter;
    grid->SetWordWrap(c.wordWrap);
    grid->Multilinecells = c.multiline;
    grid->DefaultEditor = c.kind;
    openOn(2, 2, QStringLiteral("ab"));
    key(Qt::Key_Return, c.mods);
    // A key that was dropped, or one that typed a break, leaves the editor open. Closing it here
    // stores what it holds, and that is how "ab\r\n" reaches the cell.
    if (editorOpen())
        grid->HideInplaceEdit();
    EXPECT_EQ(grid->GetCellEx(2, 2), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEditorBreaks, ::testing::ValuesIn(kBreakCases), CaseName());

// Leaving the editor up or down under disjunct row selection selects the row reached only.
TEST_F(TextEditor, AnArrowOutOfTheEditorSelectsOnlyTheNewRowUnderDisjunctSelection)
{
    // Rows 1 and 4 start selected. Down moves from row 2 to row 3, which must then be the only
    // selected row.
    grid->MouseActions.SetDisjunctRowSelect(true);
    grid->SetRowSelect(1, true);
    grid->SetRowSelect(4, true);
    openOn(2, 2, QStringLiteral("abc"));
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(grid->GetRowSelect(3));
    EXPECT_FALSE(grid->GetRowSelect(1));
    EXPECT_FALSE(grid->GetRowSelect(4));
    EXPECT_EQ(grid->RowSelectCount(), 1);
}

TEST_F(TextEditor, HomeAndEndGoToTheEndsOfTheWholeText)
{
    openOn(2, 2, QStringLiteral("ab\r\ncd\r\nef"));
    // Caret 5 is inside "cd" on the middle line. Home goes to 0 rather than to that line's start
    // at 4, and End goes to 10, the whole text's length.
    editor()->setCursorPosition(5);
    key(Qt::Key_Home);
    EXPECT_EQ(editor()->cursorPosition(), 0);
    editor()->setCursorPosition(5);
    key(Qt::Key_End);
    EXPECT_EQ(editor()->cursorPosition(), 10);
    EXPECT_TRUE(editorOpen());
}

TEST_F(TextEditor, TheEditorWrapsWithTheGrid)
{
    // This text is far wider than the 60 px column, so with word wrap on the editor shows more
    // than one line.
    openOn(2, 2, QStringLiteral("a text far wider than its cell"));
    EXPECT_TRUE(editor()->WordWrap());
    EXPECT_GT(editor()->lineCount(), 1);
    // Turning word wrap off on the grid changes the open editor's setting at once. Its line count
    // updates only after the events are processed.
    grid->SetWordWrap(false);
    EXPECT_FALSE(editor()->WordWrap());
    QApplication::processEvents();
    EXPECT_EQ(editor()->lineCount(), 1);
}

// Growing while typing

TEST_F(TextEditor, TheColumnGrowsWithTheTypedTextAndNeverShrinks)
{
    grid->SizeWhileTyping.Width = true;
    // Word wrap is off, so the typed text widens the column instead of wrapping onto more lines.
    grid->SetWordWrap(false);
    openOn(2, 2, QString());
    QTest::keyClicks(editor(), QStringLiteral("a rather long text for one cell"));
    const int grown = grid->ColWidths(2);
    // 60 px is the fixture's column width.
    EXPECT_GT(grown, 60);
    // Twenty Backspaces take the 31-character text down to 11 characters, yet the column width
    // stays where typing took it.
    for (int i = 0; i < 20; ++i)
        key(Qt::Key_Backspace);
    EXPECT_EQ(grid->ColWidths(2), grown);
}

TEST_F(TextEditor, TheRowGrowsWithTheLinesTypedAndReportsIt)
{
    grid->SizeWhileTyping.Height = true;
    grid->ColumnSize.SynchWithGrid = true;
    std::vector<int> ends;
    bool synchDuringSizing = true;
    // Records every row whose sizing end is reported.
    grid->OnEndRowSize = [&](QObject*, int row) {
        ends.push_back(row);
        synchDuringSizing = synchDuringSizing && grid->ColumnSize.SynchWithGrid;
    };
    openOn(2, 2, QStringLiteral("one"));
    const int before = grid->RowHeights(2);
    // Each Ctrl+Enter adds a line, and the row is expected to grow taller than it was before the
    // first one.
    key(Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(editor(), QStringLiteral("two"));
    key(Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(editor(), QStringLiteral("three"));
    EXPECT_GT(grid->RowHeights(2), before);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back(), 2);
    // The flag is back after the sizing.
    EXPECT_TRUE(grid->ColumnSize.SynchWithGrid);
    // The lines typed with Ctrl+Enter are stored with CRLF breaks.
    EXPECT_EQ(grid->GetCellEx(2, 2), QStringLiteral("one\r\ntwo\r\nthree"));
}

TEST_F(TextEditor, CtrlEnterSizesTheRowForTheNewLineInMultilineCells)
{
    grid->SizeWhileTyping.Height = true;
    // Word wrap also stays on from construction. The check here is that Ctrl+Enter in a cell
    // already holding two lines sizes the row and reports the sizing end at least once.
    grid->Multilinecells = true;
    int ends = 0;
    grid->OnEndRowSize = [&](QObject*, int) { ++ends; };
    openOn(2, 2, QStringLiteral("one\r\ntwo"));
    const int before = grid->RowHeights(2);
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_GT(grid->RowHeights(2), before);
    EXPECT_GE(ends, 1);
}

// Where a cell holds one line, Ctrl+Enter is no key at all: no line break, no commit, and the
// grid's key event does not see it.
TEST_F(TextEditor, CtrlEnterIsSwallowedWhereACellHoldsOneLine)
{
    // With word wrap off and multiline cells left at their default, the cell holds one line.
    grid->SetWordWrap(false);
    int enters = 0;
    // Counts any Return that reaches the grid's key event. It must stay zero for the Ctrl+Enter.
    grid->OnKeyDown = [&](QObject*, int& vk, TShiftState) { enters += vk == VK_RETURN; };
    openOn(2, 2, QStringLiteral("one"));
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(enters, 0);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor()->text(), QStringLiteral("one"));
    // A plain Enter still commits, and the cell keeps "one" without a break.
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(2, 2), QStringLiteral("one"));
}

// Copy and cut

struct ClipCase {
    const char* name;
    bool cut;
    bool allow;
    const char* clipboardAfter;
    const char* textAfter;
};

// On "ab\r\ncd", setSelection(1, 4) selects "b\r\nc". An allowed cut leaves "a" + "d". A veto
// leaves both the preloaded "before" on the clipboard and the text untouched.
const ClipCase kClipCases[] = {
    {"CopyAllowedTakesTheStoredBreaks", false, true, "b\r\nc", "ab\r\ncd"},
    {"CopyVetoedLeavesTheClipboard", false, false, "before", "ab\r\ncd"},
    {"CutAllowed", true, true, "b\r\nc", "ad"},
    {"CutVetoedKeepsTheText", true, false, "before", "ab\r\ncd"},
};

class TextEditorClipboard : public TextEditor, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(TextEditorClipboard, TheEventDecides)
{
    const ClipCase& c = GetParam();
    clipboard.setText(QStringLiteral("before"));
    int events = 0;
    // The same handler serves copy and cut. It checks that the editor, not the grid, raised the
    // event, and it answers with the case's allow flag.
    auto handler = [&](QObject* sender, bool& allow) {
        ++events;
        EXPECT_EQ(sender, editor());
        allow = c.allow;
    };
    (c.cut ? grid->OnClipboardCut : grid->OnClipboardCopy) = handler;
    openOn(2, 2, QStringLiteral("ab\r\ncd"));
    editor()->setSelection(1, 4);
    key(c.cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
    // Exactly one event is raised per key, whether it allows or vetoes.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(clipboard.text(), QString::fromUtf8(c.clipboardAfter));
    EXPECT_EQ(editor()->text(), QString::fromUtf8(c.textAfter));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEditorClipboard, ::testing::ValuesIn(kClipCases), CaseName());

TEST_F(TextEditor, APastedTextKeepsItsInnerLineBreaks)
{
    clipboard.setText(QStringLiteral("x\r\ny\r\n"));
    openOn(2, 2, QStringLiteral("ab"));
    editor()->setCursorPosition(1);
    key(Qt::Key_V, Qt::ControlModifier);
    // The whole six-character clipboard text, trailing break included, is inserted after "a". The
    // caret ends at 1 + 6 = 7.
    EXPECT_EQ(editor()->text(), QStringLiteral("ax\r\ny\r\nb"));
    EXPECT_EQ(editor()->cursorPosition(), 7);
}

// A paste in the editor asks the form first: it may veto it, or change the text pasted; the
// form hears the editor's text afterwards, also when the kind's rules refused the text.
struct PasteEventCase {
    const char* name;
    bool allowPaste;
    bool allowCell;
    const char* replaced;  // the text the cell event pastes instead; nullptr: as it came
    TEditorType kind;
    const char* textAfter;  // null: no after-event
};

// The clipboard holds "12" and the caret sits after the first character. A normal cell "ab"
// becomes "a12b", or "axyb" when the cell event replaces the value. The number cell "56" refuses
// "x" and stays "56", but its after-event is still raised with that text.
const PasteEventCase kPasteEvents[] = {
    {"PastedAsItCame", true, true, nullptr, TEditorType::edNormal, "a12b"},
    {"VetoedByTheFirstEvent", false, true, nullptr, TEditorType::edNormal, nullptr},
    {"VetoedByTheCellEvent", true, false, nullptr, TEditorType::edNormal, nullptr},
    {"ReplacedByTheCellEvent", true, true, "xy", TEditorType::edNormal, "axyb"},
    {"RefusedByTheKindStillReported", true, true, "x", TEditorType::edNumeric, "56"},
};

class TextEditorPasteEvents : public TextEditor,
                              public ::testing::WithParamInterface<PasteEventCase> {};

TEST_P(TextEditorPasteEvents, TheFormDecidesAndHearsTheResult)
{
    const PasteEventCase& c = GetParam();
    grid->DefaultEditor = c.kind;
    const bool number = c.kind == TEditorType::edNumeric;
    QStringList seen;
    // The first event can stop the paste before the cell event is asked.
    grid->OnClipboardPaste = [&](QObject*, bool& allow) { allow = c.allowPaste; };
    // The cell event sees the value to paste, may veto it, and may rewrite it through the
    // reference.
    grid->OnClipboardBeforePasteCell = [&](QObject*, int, int, QString& value, bool& allow) {
        seen << value;
        allow = c.allowCell;
        if (c.replaced)
            value = QString::fromUtf8(c.replaced);
    };
    QString after;
    bool afterFired = false;
    grid->OnClipboardAfterPasteCell = [&](QObject*, int, int, const QString& text) {
        afterFired = true;
        after = text;
    };
    clipboard.setText(QStringLiteral("12"));
    const QString cell = number ? QStringLiteral("56") : QStringLiteral("ab");
    openOn(2, 2, cell);
    editor()->setCursorPosition(1);
    key(Qt::Key_V, Qt::ControlModifier);
    // The cell event saw "12" only when the first event allowed the paste; a veto there skips the
    // cell event entirely.
    EXPECT_EQ(seen, c.allowPaste ? QStringList{QStringLiteral("12")} : QStringList{});
    EXPECT_EQ(afterFired, c.textAfter != nullptr);
    const QString expected = c.textAfter ? QString::fromUtf8(c.textAfter) : cell;
    EXPECT_EQ(editor()->text(), expected);
    // The after-event reports the editor's text as it stands after the paste.
    if (afterFired) {
        EXPECT_EQ(after, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEditorPasteEvents, ::testing::ValuesIn(kPasteEvents),
                         CaseName());

// The editor reaches the system's clipboard only through the grid's: with another one set,
// the system's is neither read nor written, by the keys, the context menu's actions or the
// middle button's paste of the selection.
TEST_F(TextEditor, EveryClipboardUseGoesThroughTheGridsClipboard)
{
    // The system clipboard is preset so that any read would show "system" in the editor and any
    // write would change this value.
    QGuiApplication::clipboard()->setText(QStringLiteral("system"));
    clipboard.hasSelection = true;
    clipboard.selection = QStringLiteral("S");
    clipboard.setText(QStringLiteral("P"));
    openOn(2, 2, QStringLiteral("ab"));
    editor()->setCursorPosition(1);
    // Ctrl+V pastes the fake's "P" into "ab" at caret 1, giving "aPb" with the caret now at 2.
    // Shift+Insert then pastes again at that caret, giving "aPPb".
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), QStringLiteral("aPb"));
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(editor()->text(), QStringLiteral("aPPb"));
    // The middle button pastes the fake's selection "S". Where it lands depends on the click
    // point, so only its presence is checked.
    QTest::mouseClick(editor()->viewport(), Qt::MiddleButton);
    EXPECT_TRUE(editor()->text().contains(u'S')) << editor()->text().toStdString();

    // Copying "aP" and then cutting "a" must both land on the fake, while the system clipboard
    // keeps "system".
    editor()->setSelection(0, 2);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), QStringLiteral("aP"));
    editor()->setSelection(0, 1);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), QStringLiteral("a"));
    EXPECT_EQ(clipboard.writes, 3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("system"));
}

// Password, valid characters, Alt+Backspace

TEST_F(TextEditor, APasswordIsShownMaskedAndStoredAsTyped)
{
    grid->DefaultEditor = TEditorType::edPassword;
    grid->PasswordChar = u'#';
    clipboard.setText(QStringLiteral("before"));
    // "se" plus the typed "cret" makes "secret". Left puts the caret before 't', and Backspace
    // removes the 'e' before it, leaving "secrt".
    openOn(2, 2, QStringLiteral("se"));
    QTest::keyClicks(editor(), QStringLiteral("cret"));
    key(Qt::Key_Left);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor()->text(), QStringLiteral("secrt"));
    // The editor's document holds only the mask characters, one '#' per character, while text()
    // returns the real value.
    EXPECT_EQ(editor()->document()->toRawText(), QStringLiteral("#####"));
    // Nothing of it reaches the clipboard.
    editor()->selectAll();
    // Even with everything selected, copying a password leaves the clipboard at "before".
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), QStringLiteral("before"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(2, 2), QStringLiteral("secrt"));
}

TEST_F(TextEditor, ValidCharSetServesWhenValidCharsIsEmpty)
{
    grid->DefaultEditor = TEditorType::edValidChars;
    // ValidChars is still empty here, so the bit set decides: of "axb2y1" only "ab1" gets in.
    for (char ch : {'a', 'b', '1'})
        grid->ValidCharSet.set(std::size_t(ch));
    openOn(2, 2, QString());
    QTest::keyClicks(editor(), QStringLiteral("axb2y1"));
    EXPECT_EQ(editor()->text(), QStringLiteral("ab1"));
    // Once ValidChars is non-empty it takes over from the bit set. Of "axy" only "xy" is added;
    // the 'a' is now refused even though its bit is still set.
    grid->ValidChars = QStringLiteral("xy");
    QTest::keyClicks(editor(), QStringLiteral("axy"));
    EXPECT_EQ(editor()->text(), QStringLiteral("ab1xy"));
}

TEST_F(TextEditor, AFocusLossWhileAltBackspaceIsHeldEndsNoEdit)
{
    int done = 0;
    grid->OnEditingDone = [&](QObject*) { ++done; };
    openOn(2, 2, QStringLiteral("abc"));
    // The key is pressed but not released, so Alt+Backspace is held while the focus leaves.
    QTest::keyPress(editor(), Qt::Key_Backspace, Qt::AltModifier);
    QLineEdit* other = test::focusNewFieldBeside(*window);
    EXPECT_EQ(done, 0);
    // The focus loss during the held key neither raised editing-done nor closed the session.
    EXPECT_TRUE(grid->editSession().isOpen());

    // After the release, a fresh focus loss ends the edit normally: editing-done is raised once
    // and the editor closes.
    QTest::keyRelease(editor(), Qt::Key_Backspace, Qt::AltModifier);
    editor()->setFocus(Qt::OtherFocusReason);
    other->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(editorOpen());
}

TEST_F(TextEditor, EachLoadOfACellAsksTheFormForTheEditorsProperties)
{
    std::vector<std::pair<int, int>> asked;
    // Each call must come from the grid with no linked object. By the time it is called, the
    // editor already holds the cell's text.
    grid->OnGetEditorProp = [&](QObject* sender, int c, int r, QObject* link) {
        EXPECT_EQ(sender, grid);
        EXPECT_EQ(link, nullptr);
        // The editor holds the cell's text already.
        EXPECT_EQ(editor()->text(), grid->GetCellEx(c, r));
        asked.push_back({c, r});
    };
    openOn(2, 2, QStringLiteral("a"));
    // Enter commits the first cell before the second open, so two loads give two calls, in the
    // order the cells were opened.
    key(Qt::Key_Return);
    openOn(3, 4, QStringLiteral("b"));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 2}, {3, 4}}));
}

TEST_F(TextEditor, ControlKeysTypeNoControlCharactersAndCtrlZUndoes)
{
    openOn(2, 2, QStringLiteral("ab"));
    QTest::keyClicks(editor(), QStringLiteral("cd"));
    // None of these Ctrl keys may type a character, so the text stays "abcd".
    for (Qt::Key k : {Qt::Key_B, Qt::Key_E, Qt::Key_Q, Qt::Key_W})
        key(k, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), QStringLiteral("abcd"));
    // Undo takes back at least part of the typing. The text is then some shorter prefix of "abcd",
    // and Enter stores that prefix.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(editor()->text(), QStringLiteral("abcd"));
    EXPECT_TRUE(QStringLiteral("abcd").startsWith(editor()->text()));
    key(Qt::Key_Return);
    EXPECT_TRUE(QStringLiteral("abcd").startsWith(grid->GetCellEx(2, 2)));
}

TEST_F(TextEditor, ADoubleClickInTheEditorReportsTheCell)
{
    std::vector<std::pair<int, int>> clicks;  // (row, col) as the event gives them
    // The event gives the row first and the column second.
    grid->OnDblClickCell = [&](QObject* sender, int r, int c) {
        EXPECT_EQ(sender, grid);
        clicks.push_back({r, c});
    };
    // Column 3, row 2 is reported as {2, 3}. The double click does not close the editor.
    openOn(3, 2, QStringLiteral("two words"));
    QTest::mouseDClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_TRUE(editorOpen());
}

// The keypad's decimal key

struct KeypadCase {
    const char* name;
    bool excelStyle;
    TEditorType kind;
    const char* after;  // the text after typing 1, the keypad's decimal key, 5
};

// The editor's locale writes a decimal comma and groups with a period.
const KeypadCase kKeypadCases[] = {
    {"BecomesTheLocaleSeparator", true, TEditorType::edFloat, "1,5"},
    {"StaysAPeriodThatAFloatCellDrops", false, TEditorType::edFloat, "15"},
    {"StaysAPeriodInATextCell", false, TEditorType::edNormal, "1.5"},
    {"BecomesTheSeparatorInATextCell", true, TEditorType::edNormal, "1,5"},
};

class TextEditorKeypad : public TextEditor, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(TextEditorKeypad, DecimalKey)
{
    const KeypadCase& c = GetParam();
    // With the Excel-style setting, the keypad's decimal key types the locale's comma. Without it,
    // the key types a period, which a float cell refuses, so "1" then "5" gives "15".
    grid->ExcelStyleDecimalSeparator = c.excelStyle;
    grid->DefaultEditor = c.kind;
    openOn(2, 2, QString());
    // The locale is set on the editor after it opens, and the keys go straight to the editor.
    editor()->setLocale(QLocale(QLocale::German, QLocale::Germany));
    QTest::keyClick(editor(), Qt::Key_1);
    QTest::keyClick(editor(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(editor(), Qt::Key_5);
    EXPECT_EQ(editor()->text(), QString::fromUtf8(c.after));
}

// The same key typed on the grid opens the editor with the character it stands for.
TEST_P(TextEditorKeypad, DecimalKeyThatOpensTheEditor)
{
    const KeypadCase& c = GetParam();
    grid->ExcelStyleDecimalSeparator = c.excelStyle;
    grid->DefaultEditor = c.kind;
    // Here the key goes to the grid, so the grid's locale decides the character it stands for.
    grid->setLocale(QLocale(QLocale::German, QLocale::Germany));
    grid->SetCellEx(2, 2, QString());
    grid->MoveCurrentCell(2, 2, true, true);
    QTest::keyClick(grid, Qt::Key_Period, Qt::KeypadModifier);
    ASSERT_TRUE(editorOpen());
    QTest::keyClick(editor(), Qt::Key_5);
    // No "1" was typed in this test, so c.after + 1 drops the table's first character. For
    // example, "1,5" is expected as ",5", and "15" is expected as "5".
    EXPECT_EQ(editor()->text(), QString::fromUtf8(c.after + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEditorKeypad, ::testing::ValuesIn(kKeypadCases), CaseName());

// The cursor walk at the edges

struct EdgeWalkCase {
    const char* name;
    int col;
    bool right;
    bool checkBoxNeighbour;
    bool refuse;
    int colAfter;
    int rowAfter;
};

// The walk starts on row 2. Right from the last column, 4, wraps to column 1 of row 3; Left from
// column 1 goes to column 4 of row 1. With the merge, Right from column 1 lands on the check-box
// cell in column 3. A refused validation keeps column 2.
const EdgeWalkCase kEdgeWalkCases[] = {
    {"RightFromTheLastColumnGoesOnToTheNextRow", 4, true, false, false, 1, 3},
    {"LeftFromTheFirstColumnGoesBackToTheRowAbove", 1, false, false, false, 4, 1},
    {"IntoACheckBoxCellPastAMergedCell", 1, true, true, false, 3, 2},
    {"IntoACheckBoxCell", 2, true, true, false, 3, 2},
    {"IntoACheckBoxCellRefused", 2, true, true, true, 2, 2},
};

class TextEditorEdgeWalk : public TextEditor, public ::testing::WithParamInterface<EdgeWalkCase> {};

TEST_P(TextEditorEdgeWalk, StepsWhereTheWalkLeads)
{
    const EdgeWalkCase& c = GetParam();
    grid->Navigation.CursorWalkEditor = true;
    // Only this case merges cells, so it is chosen by its name.
    if (std::string(c.name) == "IntoACheckBoxCellPastAMergedCell")
        grid->MergeCells(1, 2, 2, 1);
    // The check box sits at (3, 2), the cell just to the right of column 2.
    if (c.checkBoxNeighbour)
        grid->AddCheckBox(3, 2, false, false);
    // Every validation answers with the case's refuse flag, so a refusal stops the walk in its
    // cell.
    grid->OnCellValidate = [&](QObject*, int, int, QString&, bool& valid) { valid = !c.refuse; };
    openOn(c.col, 2, QStringLiteral("x"));
    // After typing, the text is "xy" with the caret at its end, where Right walks out. For the
    // Left cases, Home first moves the caret to 0.
    QTest::keyClicks(editor(), QStringLiteral("y"));
    if (!c.right)
        key(Qt::Key_Home);
    key(c.right ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(grid->Col(), c.colAfter);
    EXPECT_EQ(grid->Row(), c.rowAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEditorEdgeWalk, ::testing::ValuesIn(kEdgeWalkCases),
                         CaseName());

// Packed wide text

TEST_F(TextEditor, APackedWideCellIsEditedAsItsCharactersAndValidatedAsWideText)
{
    std::vector<QString> narrow;
    std::vector<QString> wide;
    grid->OnCellValidate = [&](QObject*, int, int, QString& v, bool&) { narrow.push_back(v); };
    grid->OnCellValidateWide = [&](QObject*, int, int, QString& v, bool& valid) {
        wide.push_back(v);
        valid = v != QStringLiteral("bad");
    };
    // The cell is stored in packed form, but the editor shows the characters themselves.
    const QString packed = PackWideText(QStringLiteral("\u03a9mega"));
    openOn(2, 2, packed);
    EXPECT_EQ(editor()->text(), QStringLiteral("\u03a9mega"));
    // Unchanged: nothing to validate, and the cell keeps its packed form.
    key(Qt::Key_Return);
    // Committing unchanged text stores nothing new: the packed form stays, Modified stays false
    // and no wide validation is called.
    EXPECT_EQ(grid->GetCellEx(2, 2), packed);
    EXPECT_FALSE(grid->Modified);
    EXPECT_TRUE(wide.empty());

    // A refused value puts the packed text back; an accepted one is stored.
    openOn(2, 2, packed);
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("bad"));
    key(Qt::Key_Return);
    // The refusal of "bad" keeps the editor open and leaves the packed text in the cell. Escape
    // then keeps it as well.
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(grid->GetCellEx(2, 2), packed);
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->GetCellEx(2, 2), packed);
    openOn(2, 2, packed);
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("good"));
    key(Qt::Key_Return);
    // An accepted value is read back as wide text. Both values went through the wide validation,
    // and the plain validation was never called.
    EXPECT_EQ(grid->GetWideCells(2, 2), QStringLiteral("good"));
    EXPECT_TRUE(grid->Modified);
    EXPECT_EQ(wide, (std::vector<QString>{QStringLiteral("bad"), QStringLiteral("good")}));
    EXPECT_TRUE(narrow.empty());
}

}  // namespace
}  // namespace zfw
