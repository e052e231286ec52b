// Rich-text cells edited as a user would: the editor opens on the cell's RTF, typed keys
// change it, and the commit stores the content as RTF again.

#include "grid/ExtGrid.h"
#include "grid/core/RichText.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtRichEdit.h"
#include "grid/edit/GridNamedEditors.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace zfw {
namespace {

constexpr int kCol = 2;  // real and display
constexpr int kRow = 2;

class RichEditorGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::placeGrid<TExtStringGrid>(*window);
        test::shapeSmallGrid(*grid, 5, 5, {360, 132});
        grid->OnGetEditorType = [](QObject*, int, int, TEditorType& kind) {
            kind = TEditorType::edRichEdit;
        };
        grid->SetOptions(grid->Options() | goEditing);
        ASSERT_TRUE(test::showActive(*window, *grid));
        QApplication::processEvents();
    }

    TExtRichEdit* open()
    {
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(kCol, kRow, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        return qobject_cast<TExtRichEdit*>(grid->editSession().editor());
    }

    void commit()
    {
        grid->HideInplaceEdit();
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_F(RichEditorGrid, TypedTextIsCommittedAsRtfKeepingTheFormat)
{
    RichRun bold;
    bold.Text = QStringLiteral("Bold");
    bold.Bold = true;
    grid->SetCellsEx(kCol, kRow, QString::fromLatin1(WriteRichText({bold})));

    TExtRichEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Bold"));
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral(" text"));
    commit();

    EXPECT_FALSE(edit->isVisible());
    const RichTextDocument doc = ReadRichText(grid->GetCellEx(kCol, kRow));
    EXPECT_TRUE(doc.Error.isEmpty()) << doc.Error.toStdString();
    RichRun expected = bold;
    expected.Text = QStringLiteral("Bold text");
    EXPECT_EQ(doc.Runs, QList<RichRun>({expected}));
}

TEST_F(RichEditorGrid, EscapeLeavesTheCellAsItWas)
{
    const QString before = QString::fromLatin1(WriteRichText({{QStringLiteral("Keep")}}));
    grid->SetCellsEx(kCol, kRow, before);
    TExtRichEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("gone"));
    QTest::keyClick(edit, Qt::Key_Escape);
    commit();
    EXPECT_EQ(ReadRichText(grid->GetCellEx(kCol, kRow)).plainText(), QStringLiteral("Keep"));
}

// Esc keeps the cell's stored text as it was, also a plain one, and the grid unmodified.
TEST_F(RichEditorGrid, EscapeStoresNothing)
{
    grid->SetCellsEx(kCol, kRow, QStringLiteral("plain"));
    grid->Modified = false;
    TExtRichEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("gone"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(grid->GetCellEx(kCol, kRow), QStringLiteral("plain"));
    EXPECT_FALSE(grid->Modified);

    // The next edit of the cell is stored again.
    edit = open();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("new"));
    commit();
    EXPECT_EQ(ReadRichText(grid->GetCellEx(kCol, kRow)).plainText(), QStringLiteral("new"));
}

// Without goTabs, Tab and Shift+Tab are text of the cell: the editor stays open with the focus.
TEST_F(RichEditorGrid, TabWithoutCellWalkIsTyped)
{
    grid->SetOptions(grid->Options() & ~TGridOptions(goTabs));
    TExtRichEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("a"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClicks(edit, QStringLiteral("b"));
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(grid->Col(), kCol);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("a\tb\t"));
    commit();
    EXPECT_EQ(ReadRichText(grid->GetCellEx(kCol, kRow)).plainText(), QStringLiteral("a\tb\t"));
}

TEST_F(RichEditorGrid, CaretMovesAndSelectionsAreReportedLoadingIsNot)
{
    grid->SetCellsEx(kCol, kRow, QString::fromLatin1(WriteRichText({{QStringLiteral("abc")}})));
    std::vector<QObject*> senders;
    grid->OnRichEditSelectionChange = [&](QObject* sender) { senders.push_back(sender); };
    TExtRichEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(senders.empty());
    QTest::keyClick(edit, Qt::Key_Home);
    // The caret moves and the selection grows at once: one change.
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(senders, std::vector<QObject*>({grid, grid}));
    commit();
}

// The hidden rich edit measures a rich-text cell for a program: loaded with the cell, it asks
// for the room its content takes, more for a second line; it is never the editor.
TEST_F(RichEditorGrid, TheHiddenRichEditMeasuresACellsContent)
{
    TExtRichEdit* measure = RichEdit(*grid);
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(RichEdit(*grid), measure);
    EXPECT_EQ(measure->parentWidget(), grid);
    EXPECT_FALSE(measure->isVisible());
    measure->resize(200, 0);
    grid->SetCellsEx(kCol, kRow, QStringLiteral("{\\rtf1 one}"));
    CellToRich(*grid, kCol, kRow, *measure);
    const int oneLine = measure->ReqHeight();
    EXPECT_GT(measure->ReqWidth(), 0);
    EXPECT_GT(oneLine, 0);
    grid->SetCellsEx(kCol, kRow, QStringLiteral("{\\rtf1 one\\par two}"));
    CellToRich(*grid, kCol, kRow, *measure);
    EXPECT_GT(measure->ReqHeight(), oneLine);
    EXPECT_NE(open(), measure);
    EXPECT_FALSE(measure->isVisible());
    commit();
}

// Raised and lowered text is a format of the cell like bold: it survives the commit and is
// there when the cell opens again.
TEST_F(RichEditorGrid, SuperscriptAndSubscriptAreStoredWithTheCell)
{
    grid->SetCellsEx(kCol, kRow, QStringLiteral("x2"));
    TExtRichEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsSelNormal());
    edit->selectAll();
    edit->SelSuperscript();
    EXPECT_TRUE(edit->IsSelSuperscript());
    EXPECT_FALSE(edit->IsSelSubscript());
    EXPECT_FALSE(edit->IsSelNormal());
    commit();
    const QList<RichRun> stored = ReadRichText(grid->GetCellEx(kCol, kRow)).Runs;
    ASSERT_EQ(stored.size(), 1);
    EXPECT_GT(stored[0].Offset, 0);

    edit = open();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    EXPECT_TRUE(edit->IsSelSuperscript());
    edit->SelSubscript();
    EXPECT_TRUE(edit->IsSelSubscript());
    EXPECT_FALSE(edit->IsSelSuperscript());
    commit();
    EXPECT_LT(ReadRichText(grid->GetCellEx(kCol, kRow)).Runs.value(0).Offset, 0);

    edit = open();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->SelNormal();
    EXPECT_TRUE(edit->IsSelNormal());
    commit();
    EXPECT_EQ(grid->GetCellEx(kCol, kRow), QString::fromLatin1(WriteRichText({{"x2"}})));
}

// The form sets the editor up for the cell before it is filled, as for every other kind.
TEST_F(RichEditorGrid, OpeningAsksTheFormForTheEditorsProperties)
{
    struct Asked {
        int col, row;
        QObject* editor;
        QString textBefore;
    };
    std::vector<Asked> asked;
    grid->SetCellsEx(kCol, kRow, QStringLiteral("new"));
    grid->OnGetEditorProp = [&](QObject* sender, int c, int r, QObject* editor) {
        EXPECT_EQ(sender, grid);
        auto* rich = qobject_cast<QTextEdit*>(editor);
        asked.push_back({c, r, editor, rich ? rich->toPlainText() : QStringLiteral("?")});
    };
    TExtRichEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].col, kCol);
    EXPECT_EQ(asked[0].row, kRow);
    EXPECT_EQ(asked[0].editor, edit);
    EXPECT_NE(asked[0].textBefore, QStringLiteral("new")) << "asked before the cell is loaded";
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("new"));
    commit();
}

// Up and Down leave the editor for the cell above or below, unless the cell may hold several
// lines: then they move between its lines.
struct ArrowCase {
    const char* name;
    bool wordWrap;
    bool multiLineCells;
    bool leaves;
};

class RichEditorArrows : public RichEditorGrid, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(RichEditorArrows, UpAndDownLeaveOnlyASingleLineCell)
{
    grid->SetWordWrap(GetParam().wordWrap);
    grid->Multilinecells = GetParam().multiLineCells;
    grid->SetCellsEx(kCol, kRow, QStringLiteral("{\\rtf1 one\\par two}"));
    for (const auto& [key, rowAfter] :
         {std::pair{Qt::Key_Down, kRow + 1}, {Qt::Key_Up, kRow - 1}}) {
        TExtRichEdit* edit = open();
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(edit, key);
        QApplication::processEvents();
        if (GetParam().leaves) {
            EXPECT_FALSE(edit->isVisible());
            EXPECT_EQ(grid->Row(), rowAfter);
        } else {
            EXPECT_TRUE(edit->isVisible());
            EXPECT_EQ(grid->Row(), kRow);
            commit();
        }
    }
}

const ArrowCase kArrowCases[] = {
    {"SingleLine", false, false, true},
    {"WordWrap", true, false, false},
    {"MultiLineCells", false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cells, RichEditorArrows, ::testing::ValuesIn(kArrowCases),
                         test::CaseName{});

struct LoadCase {
    const char* name;
    QString cell;
    QString shown;
};

class RichEditorLoad : public RichEditorGrid, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RichEditorLoad, OpensWithTheCellsTextAndCommitsItUnchanged)
{
    grid->SetCellsEx(kCol, kRow, GetParam().cell);
    TExtRichEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), GetParam().shown);
    commit();
    const QString stored = grid->GetCellEx(kCol, kRow);
    // Even an empty editor stores the RTF of an empty document.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("{\\rtf"))) << stored.toStdString();
    QString plain = GetParam().shown;
    plain.replace(u'\n', QStringLiteral("\r\n"));
    EXPECT_EQ(RichToString(stored), plain);
}

const LoadCase kLoadCases[] = {
    {"Empty", {}, {}},
    {"PlainLatin1", QStringLiteral("caf\u00e9"), QStringLiteral("caf\u00e9")},
    // Characters above U+00FF used to lose their high byte when the cell was loaded.
    {"PlainWide", QStringLiteral("\u03a9 \u20ac \u4e2d"), QStringLiteral("\u03a9 \u20ac \u4e2d")},
    {"RtfParagraphs", QStringLiteral("{\\rtf1 one\\par two}"), QStringLiteral("one\ntwo")},
};

INSTANTIATE_TEST_SUITE_P(Cells, RichEditorLoad, ::testing::ValuesIn(kLoadCases), test::CaseName{});

TEST_F(RichEditorGrid, RowGrowsWithTheTypedLinesOnlyWhenAskedAndNeverPastTheBottom)
{
    std::vector<int> ended;
    grid->OnEndRowSize = [&](QObject*, int r) { ended.push_back(r); };
    TExtRichEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("one"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("two"));
    EXPECT_EQ(grid->RowHeights(kRow), 22) << "SizeWhileTyping is off";
    commit();

    grid->SizeWhileTyping.Height = true;
    edit = open();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(grid->RowHeights(kRow), 22) << "opening on a text is no typing";
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("three"));
    const int wanted = int(std::ceil(edit->document()->size().height()));
    EXPECT_EQ(grid->RowHeights(kRow), wanted + 10);
    EXPECT_EQ(edit->height(), wanted + 9);
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.back(), kRow);

    // Lines enough to pass the grid's bottom: the row stops short of it.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("more"));
    }
    const TRect cell = grid->CellRect(kCol, kRow);
    EXPECT_LE(cell.Top + grid->RowHeights(kRow), grid->viewport()->height() + 10);
    EXPECT_LT(grid->RowHeights(kRow), int(std::ceil(edit->document()->size().height())) + 10);
    commit();
}

}  // namespace
}  // namespace zfw
