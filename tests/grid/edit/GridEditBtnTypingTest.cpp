// Typing, pasting, masking, completing and walking out of the grid's button edits, as a user does it:
// the numeric and float kinds take what the numeric and float text kinds take, by key and by
// paste; the cell shows a paste at once and Esc takes it back; the type-ahead completes from
// the grid's lookup list; Left at the start and Right at the end leave for the next cell.

#include "support/CaseName.h"
#include "support/FakeClipboard.h"

#include "GridEditorTestSupport.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

// One typing case: the editor kind, the keys typed into the editor of an empty cell, and what the
// cell holds after Enter; the name labels the instantiated test through CaseName.
struct TypeCase {
    std::string name;
    TEditorType kind;
    QString typed;
    // The cell after the typing and Enter.
    QString stored;
};

class EditBtnTyping : public ::testing::TestWithParam<TypeCase> {};

TEST_P(EditBtnTyping, KindsTakeTheirCharactersOnly)
{
    const TypeCase& c = GetParam();
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    // The C locale here and on the editor makes '.' the decimal point the float kinds accept on
    // any machine, which the float cases below rely on.
    g.grid->setLocale(QLocale::c());
    g.open(2, "");
    QLineEdit* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    e->setLocale(QLocale::c());
    QTest::keyClicks(e, c.typed);
    // Lets any events queued by the typing run before Enter ends the edit.
    QApplication::processEvents();
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(2), c.stored);
}

// Worked cases: "-4-5" keeps only the leading minus and gives "-45"; the numeric kind drops the
// dot of "7.5" and gives "75"; the float kind keeps the first separator of "1.2.3" and gives
// "1.23".
const TypeCase kTypeCases[] = {
    {"FreeTakesAll", TEditorType::edEditBtn, "a-1.5x", "a-1.5x"},
    {"NumericDropsLetters", TEditorType::edNumericEditBtn, "1a2b3", "123"},
    {"NumericMinusOnlyFirst", TEditorType::edNumericEditBtn, "-4-5", "-45"},
    {"NumericNoDecimal", TEditorType::edNumericEditBtn, "7.5", "75"},
    {"FloatOneSeparator", TEditorType::edFloatEditBtn, "1.2.3", "1.23"},
    {"FloatDropsLetters", TEditorType::edFloatEditBtn, "x9.5e", "9.5"},
    {"NumericUnitValue", TEditorType::edNumericUnitEditBtn, "4x2", "42"},
};

INSTANTIATE_TEST_SUITE_P(Grid, EditBtnTyping, ::testing::ValuesIn(kTypeCases), CaseName{});

// Gives the grid a fake clipboard for this fixture's life. The destructor body runs before clip is
// destroyed and before the base class destroys the grid, so the grid never keeps a pointer to a
// freed clipboard.
class PasteGrid : public EditorGrid {
public:
    explicit PasteGrid(TEditorType kind) : EditorGrid(kind) { grid->setClipboard(&clip); }
    ~PasteGrid() { grid->setClipboard(nullptr); }
    test::FakeClipboard clip;
};

TEST(GridEditBtnPaste, ANumericKindRefusesAPasteItCouldNotHaveTyped)
{
    PasteGrid g(TEditorType::edNumericEditBtn);
    ASSERT_TRUE(g.shown);
    g.open(2, "12");
    QLineEdit* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    // The caret goes to the end so an accepted paste appends: "12" and "34" make "1234".
    e->end(false);
    g.clip.setText(QStringLiteral("abc"), ClipboardMode::Clipboard);
    // "abc" holds nothing the numeric kind could take by key, so the paste is refused whole and
    // the text stays "12".
    g.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), "12");
    g.clip.setText(QStringLiteral("34"), ClipboardMode::Clipboard);
    g.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), "1234");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(2), "1234");
}

TEST(GridEditBtnPaste, EscAfterAPasteLeavesTheCellUntouched)
{
    PasteGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    g.open(2, "old");
    QLineEdit* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    // With all selected, the paste replaces "old" entirely.
    e->selectAll();
    g.clip.setText(QStringLiteral("pasted"), ClipboardMode::Clipboard);
    g.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), "pasted");
    EXPECT_EQ(e->selectedText(), "pasted");
    // The cell shows the paste while the edit is still open; Esc must still restore "old", the
    // text held when the editor opened.
    EXPECT_EQ(g.cell(2), "pasted");
    g.key(Qt::Key_Escape);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(2), "old");
}

TEST(GridEditBtnTypeAhead, CompletesFromTheLookupListButNotAfterADeletion)
{
    EditorGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    // The type-ahead completes from LookupItems only while Lookup is on.
    g.grid->Lookup = true;
    g.grid->LookupItems = {QStringLiteral("Pressure"), QStringLiteral("Pump")};
    g.open(2, "");
    QLineEdit* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    // Only "Pump" starts with "Pu", so it completes to "Pump" with the added "mp" selected,
    // letting the next key type over it.
    QTest::keyClicks(e, "Pu");
    EXPECT_EQ(e->text(), "Pump");
    EXPECT_EQ(e->selectedText(), "mp");
    // Backspace removes the selected completion, and the test expects it not to complete again, so
    // Enter stores "Pu".
    g.key(Qt::Key_Backspace);
    EXPECT_EQ(e->text(), "Pu");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(2), "Pu");
}

TEST(GridEditBtnCursorWalk, RightAtTheEndStoresAndMovesLeftAtTheStartToo)
{
    EditorGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    // CursorWalkEditor lets Left at the start and Right at the end of the text leave the editor
    // for the next cell.
    g.grid->Navigation.CursorWalkEditor = true;
    g.open(2, "ab");
    QLineEdit* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    // At the end, "c" appends, and the following Right stores "abc" and moves to the column on the
    // right.
    e->end(false);
    QTest::keyClicks(e, "c");
    g.key(Qt::Key_Right);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(g.cell(2), "abc");
    EXPECT_EQ(g.grid->Col(), EditorGrid::kCol + 1);

    g.open(3, "xy");
    e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    e->setCursorPosition(1);
    g.key(Qt::Key_Left);
    // The caret was not at the start when the key went down: the edit stays.
    EXPECT_TRUE(e->isVisible());
    // The caret is now at the start, so this Left stores the unchanged "xy" and moves one column
    // left.
    g.key(Qt::Key_Left);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(g.grid->Col(), EditorGrid::kCol - 1);
    EXPECT_EQ(g.cell(3), "xy");
}

TEST(GridEditBtnMask, TheColumnsMaskShapesTypingAndOnlyTheMaskedKindHasIt)
{
    EditorGrid g(TEditorType::edMaskEditBtn);
    ASSERT_TRUE(g.shown);
    // As the expected cells show, with 1 in the middle field the slashes are stored in the cell;
    // with 0 (in the next test) only the digits are.
    g.grid->Columns()[EditorGrid::kCol]->SetEditMask(QStringLiteral("00/00/0000;1;_"));
    g.open(2, "");
    QLineEdit* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    e->home(false);
    // The 'a' meets a digit position and is refused, so the eight digits fill "12/34/5678".
    QTest::keyClicks(e, "12a345678");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(2), "12/34/5678");
    // Untouched, the masked edit leaves an empty cell empty.
    g.open(3, "");
    ASSERT_NE(g.editor(), nullptr);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(3), "");

    // The same column mask on the plain edit-button kind leaves its editor without an input mask.
    EditorGrid plain(TEditorType::edEditBtn);
    ASSERT_TRUE(plain.shown);
    plain.grid->Columns()[EditorGrid::kCol]->SetEditMask(QStringLiteral("00/00/0000;1;_"));
    plain.open(2, "free");
    ASSERT_NE(plain.editor<QLineEdit>(), nullptr);
    EXPECT_TRUE(plain.editor<QLineEdit>()->inputMask().isEmpty());
}

TEST(GridEditBtnMask, AMaskWithoutLiteralsStoresTheDigitsAndShowsThemBack)
{
    EditorGrid g(TEditorType::edMaskEditBtn);
    ASSERT_TRUE(g.shown);
    g.grid->Columns()[EditorGrid::kCol]->SetEditMask(QStringLiteral("00/00/0000;0;_"));
    g.open(2, "");
    QLineEdit* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    e->home(false);
    QTest::keyClicks(e, "12345678");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(2), "12345678");
    // The stored digits open in their places, and a change stores digits again.
    g.open(2, "12345678");
    ASSERT_NE(g.editor<QLineEdit>(), nullptr);
    // The stored digits come back in their places, with the slashes between them.
    EXPECT_EQ(g.editor<QLineEdit>()->displayText(), "12/34/5678");
    g.editor<QLineEdit>()->end(false);
    // Backspace at the end clears the last digit; the 9 then fills it, giving "12345679".
    g.key(Qt::Key_Backspace);
    g.key(Qt::Key_9);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(2), "12345679");
}

TEST(GridEditBtnMask, ALongerTextOpensWithoutTheMaskAndIsNotCut)
{
    EditorGrid g(TEditorType::edMaskEditBtn);
    ASSERT_TRUE(g.shown);
    // The mask holds five characters; the text is longer, so the editor opens without the mask
    // rather than cutting the text.
    g.grid->Columns()[EditorGrid::kCol]->SetEditMask(QStringLiteral("00/00;1;_"));
    const QString longer = QStringLiteral("12/34 checked by hand");
    g.open(2, longer);
    QLineEdit* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->inputMask().isEmpty());
    EXPECT_EQ(e->text(), longer);
    e->end(false);
    QTest::keyClicks(e, "!");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(2), longer + "!");
    // A text that fits gets the mask again.
    g.open(3, "1234");
    ASSERT_NE(g.editor<QLineEdit>(), nullptr);
    EXPECT_FALSE(g.editor<QLineEdit>()->inputMask().isEmpty());
}

TEST(GridEditBtnMask, AFullMaskMovesOnByItselfWithAdvanceAuto)
{
    EditorGrid g(TEditorType::edMaskEditBtn);
    ASSERT_TRUE(g.shown);
    g.grid->Columns()[EditorGrid::kCol]->SetEditMask(QStringLiteral("00-00;1;_"));
    g.grid->Navigation.AdvanceOnEnter = true;
    // With automatic advance and a top-to-bottom direction, filling the last mask position stores
    // the value and moves down a row.
    g.grid->Navigation.SetAdvanceAuto(true);
    g.grid->Navigation.SetAdvanceDirection(TAdvanceDirection::adTopBottom);
    g.open(2, "");
    QLineEdit* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    e->home(false);
    QTest::keyClicks(e, "123");
    QApplication::processEvents();
    // Three digits leave one position empty, so the edit has not moved yet.
    EXPECT_EQ(g.grid->Row(), 2);
    QTest::keyClicks(e, "4");
    // Lets any move queued by the filled mask run before the cell and row are checked.
    QApplication::processEvents();
    EXPECT_EQ(g.cell(2), "12-34");
    EXPECT_EQ(g.grid->Row(), 3);
}

}  // namespace
}  // namespace zfw
