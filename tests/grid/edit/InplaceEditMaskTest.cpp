// Edit masks in the grid's text editor, typed as a user types: a table of masks, keys and the
// text and caret they leave, then what Enter stores; a stored text the mask cannot show whole
// opens without it and is never cut; Esc, ImproveMaskSel, AdvanceAuto on a full mask, and the
// editor one pixel inside the cell's grid lines.
//
// Fixture: a string grid of 5 columns and 6 rows (one fixed row and column), columns 90 px,
// rows 22 px; the grid's EditMask is the case's mask.

#include "grid/ExtGrid.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"

#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zfw {
namespace {

using test::CaseName;

class MaskGrid {
public:
    MaskGrid()
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {400, 160});
        grid->SetDefaultColWidth(90);
        grid->SetOptions(grid->Options() | goEditing);
        shown = test::showActive(*window, *grid);
    }
    // Opens the editor with F2 on (2, 2) holding `text`.
    void open(const QString& text)
    {
        grid->SetCellEx(2, 2, text);
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(2, 2, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
    }
    TExtInplaceEdit* editor() const { return grid->NormalEdit(); }
    bool editorOpen() const { return editor() && editor()->isVisible() && grid->EditorMode(); }
    // Keys in a small notation: < Backspace, > Delete, [ Home, ] End, { Left, } Right; any
    // other character is typed.
    void keys(const QString& s)
    {
        for (const QChar ch : s) {
            switch (ch.unicode()) {
            case u'<': QTest::keyClick(editor(), Qt::Key_Backspace); break;
            case u'>': QTest::keyClick(editor(), Qt::Key_Delete); break;
            case u'[': QTest::keyClick(editor(), Qt::Key_Home); break;
            case u']': QTest::keyClick(editor(), Qt::Key_End); break;
            case u'{': QTest::keyClick(editor(), Qt::Key_Left); break;
            case u'}': QTest::keyClick(editor(), Qt::Key_Right); break;
            default: QTest::keyClick(editor(), ch.toLatin1()); break;
            }
        }
    }
    QString cell() const { return grid->GetCellEx(2, 2); }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    bool shown = false;
};

struct MaskCase {
    std::string name;
    QString mask;
    QString cell;
    // Keys after Home (see MaskGrid::keys).
    QString keys;
    // The text shown and the caret after the keys, then the cell after Enter.
    QString shown;
    int caret;
    QString stored;
};

const MaskCase kMasks[] = {
    {"DateKeepsLiterals", "00/00/0000;1;_", "", "12345678", "12/34/5678", 10, "12/34/5678"},
    {"LettersRefusedInDigits", "00/00/0000;1;_", "", "12a3", "12/3_/____", 4, "12/3/"},
    {"DateWithoutLiterals", "00/00/0000;0;_", "", "12345678", "12/34/5678", 10, "12345678"},
    {"StoredDigitsShowInPlace", "00/00;0;_", "1234", "]<9", "12/39", 5, "1239"},
    {"BackspaceStepsOverALiteral", "00-00;1;_", "", "123<<", "1_-__", 1, "1-"},
    {"DeleteBlanksOnePosition", "00-00;1;_", "12-34", ">", "_2-34", 0, "2-34"},
    {"TypingOverwritesAtTheCaret", "00-00;1;_", "12-34", "}}}9", "12-94", 4, "12-94"},
    {"UpperCase", ">LLL;1;_", "", "abc", "ABC", 3, "ABC"},
    {"OwnBlank", "000;1;*", "", "4", "4**", 1, "4"},
    {"LongerTextOpensUnmasked", "00-00;1;_", "12-345 extra", "]!", "12-345 extra!", 13,
     "12-345 extra!"},
    {"RefusedTextOpensUnmasked", "00-00;1;_", "ab-cd", "]e", "ab-cde", 6, "ab-cde"},
};

class InplaceEditMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(InplaceEditMask, KeysLeaveTextAndCaret)
{
    const MaskCase& c = GetParam();
    MaskGrid g;
    ASSERT_TRUE(g.shown);
    g.grid->EditMask = c.mask;
    g.open(c.cell);
    ASSERT_TRUE(g.editorOpen());
    QTest::keyClick(g.editor(), Qt::Key_Home);
    g.keys(c.keys);
    EXPECT_EQ(g.editor()->shownText(), c.shown);
    EXPECT_EQ(g.editor()->cursorPosition(), c.caret);
    QTest::keyClick(g.editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.cell(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Grid, InplaceEditMask, ::testing::ValuesIn(kMasks), CaseName{});

TEST(InplaceEditMaskCell, AnUntouchedMaskedEditLeavesTheCellAsItWas)
{
    MaskGrid g;
    ASSERT_TRUE(g.shown);
    g.grid->EditMask = QStringLiteral("00/00/0000;1;_");
    // Neither an empty cell nor one whose digits the mask shows with its literals changes.
    for (const QString& text : {QString(), QStringLiteral("12345678")}) {
        g.open(text);
        ASSERT_TRUE(g.editorOpen());
        QTest::keyClick(g.editor(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(g.cell(), text);
    }
}

TEST(InplaceEditMaskCell, EscPutsTheCellsTextBack)
{
    MaskGrid g;
    ASSERT_TRUE(g.shown);
    g.grid->EditMask = QStringLiteral("00-00;1;_");
    g.open(QStringLiteral("12-34"));
    ASSERT_TRUE(g.editorOpen());
    g.keys(QStringLiteral("[98"));
    EXPECT_EQ(g.editor()->shownText(), "98-34");
    QTest::keyClick(g.editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(g.editorOpen());
    EXPECT_EQ(g.cell(), "12-34");
    // A longer text, opened without the mask, comes back whole as well.
    g.open(QStringLiteral("12-34 and more"));
    g.keys(QStringLiteral("]x"));
    QTest::keyClick(g.editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(g.cell(), "12-34 and more");
}

TEST(InplaceEditMaskCell, ImproveMaskSelSelectsTheFirstPosition)
{
    for (const bool improve : {false, true}) {
        MaskGrid g;
        ASSERT_TRUE(g.shown);
        g.grid->EditMask = QStringLiteral("00-00;1;_");
        g.grid->Navigation.ImproveMaskSel = improve;
        g.grid->Navigation.EditSelectAll = false;
        g.open(QStringLiteral("12-34"));
        ASSERT_TRUE(g.editorOpen());
        EXPECT_EQ(g.editor()->selectedText(), improve ? "1" : "") << improve;
        // Typing replaces the selected first position.
        g.keys(QStringLiteral("7"));
        EXPECT_EQ(g.editor()->shownText(), improve ? "72-34" : "12-34") << improve;
    }
}

TEST(InplaceEditMaskCell, AFullMaskMovesOnByItselfWithAdvanceAuto)
{
    MaskGrid g;
    ASSERT_TRUE(g.shown);
    g.grid->EditMask = QStringLiteral("00-00;1;_");
    g.grid->Navigation.AdvanceOnEnter = true;
    g.grid->Navigation.SetAdvanceAuto(true);
    g.grid->Navigation.SetAdvanceDirection(TAdvanceDirection::adTopBottom);
    g.open(QString());
    ASSERT_TRUE(g.editorOpen());
    g.keys(QStringLiteral("[123"));
    EXPECT_EQ(g.grid->Row(), 2);
    g.keys(QStringLiteral("4"));
    QApplication::processEvents();
    EXPECT_EQ(g.cell(), "12-34");
    EXPECT_EQ(g.grid->Row(), 3);
}

TEST(InplaceEditMaskCell, TheCursorWalkLeavesOnlyFromTheLastPositionShown)
{
    MaskGrid g;
    ASSERT_TRUE(g.shown);
    g.grid->EditMask = QStringLiteral("00-00;1;_");
    g.grid->Navigation.CursorWalkEditor = true;
    g.open(QString());
    ASSERT_TRUE(g.editorOpen());
    // "12-__": the stored value is three characters long, the caret after "-" is not at the
    // end of what is shown.
    g.keys(QStringLiteral("[12"));
    ASSERT_EQ(g.editor()->cursorPosition(), 3);
    g.keys(QStringLiteral("}"));
    EXPECT_TRUE(g.editorOpen());
    EXPECT_EQ(g.grid->Col(), 2);
    EXPECT_EQ(g.editor()->cursorPosition(), 4);
    g.keys(QStringLiteral("]}"));
    QApplication::processEvents();
    EXPECT_EQ(g.grid->Col(), 3);
    EXPECT_EQ(g.cell(), "12-");
}

TEST(InplaceEditMaskCell, TheEditorLeavesTheCellsGridLinesVisible)
{
    MaskGrid g;
    ASSERT_TRUE(g.shown);
    g.open(QStringLiteral("x"));
    ASSERT_TRUE(g.editorOpen());
    const TRect r = g.grid->CellRect(2, 2);
    EXPECT_EQ(g.editor()->geometry(), QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

}  // namespace
}  // namespace zfw
