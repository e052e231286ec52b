// Tab and Shift+Tab from an open cell editor, per editor kind of the column grid: the edit ends
// with the typed value in the cell, and the focus goes where the same key sends it from the
// grid. The editors are made on first use, after every control of the window; their place in
// the window's focus chain must not decide where the key goes.
//
// Window: the buttons First and Before, the grid, then After and Last, made in that order.
// From the grid Tab reaches After and Shift+Tab Before; an editor's own place at the end of the
// chain would send Tab to First and Shift+Tab to Last.

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QAbstractSpinBox>
#include <QHBoxLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCol = test::EditorGrid::kCol;
constexpr int kRow = 2;

enum class GridTab {
    Focus,     // Tab moves the focus on (no goTabs)
    Validate,  // the same with a validation event: the editors keep Tab to validate first
    Cells,     // goTabs: Tab moves between the cells
};

struct TabCase {
    const char* name;
    TEditorType kind;
    GridTab tab;
    const char* cell;  // the cell before the edit
    std::vector<Qt::Key> keys;
    const char* typed;
    // The cell after Tab or Shift+Tab; null: the text the editor shows before the key (the
    // date kinds store their text, in the locale's format).
    const char* stored;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

constexpr auto kText = TEditorType::edNormal;
constexpr auto kList = TEditorType::edComboList;
constexpr auto kCombo = TEditorType::edComboEdit;
constexpr auto kSpin = TEditorType::edSpinEdit;
constexpr auto kDate = TEditorType::edDateEdit;
constexpr auto kDateTime = TEditorType::edDateTimeEdit;
constexpr auto kBtn = TEditorType::edEditBtn;
constexpr auto kRich = TEditorType::edRichEdit;

const TabCase kTabCases[] = {
    {"Text", kText, GridTab::Focus, "ab", {Qt::Key_End}, "c", "abc"},
    {"Number", TEditorType::edNumeric, GridTab::Focus, "12", {Qt::Key_End}, "3", "123"},
    {"List", kList, GridTab::Focus, "Alpha", {Qt::Key_Down}, "", "Beta"},
    {"ListBlank", kList, GridTab::Focus, "", {Qt::Key_Down}, "", "Beta"},
    {"EditableList", kCombo, GridTab::Focus, "Alpha", {Qt::Key_End}, "x", "Alphax"},
    {"Spin", kSpin, GridTab::Focus, "5", {}, "7", "7"},
    {"Date", kDate, GridTab::Focus, "2024-03-10", {Qt::Key_Up}, "", nullptr},
    {"DateTime", kDateTime, GridTab::Focus, "2024-03-10T08:30:00", {Qt::Key_Up}, "", nullptr},
    {"EditButton", kBtn, GridTab::Focus, "ab", {Qt::Key_End}, "c", "abc"},
    {"TextValidated", kText, GridTab::Validate, "ab", {Qt::Key_End}, "c", "abc"},
    {"ListValidated", kList, GridTab::Validate, "Alpha", {Qt::Key_Down}, "", "Beta"},
    {"DateValidated", kDate, GridTab::Validate, "2024-03-10", {Qt::Key_Up}, "", nullptr},
    {"EditButtonValidated", kBtn, GridTab::Validate, "ab", {Qt::Key_End}, "c", "abc"},
    {"TextWithTabs", kText, GridTab::Cells, "ab", {Qt::Key_End}, "c", "abc"},
    {"ListWithTabs", kList, GridTab::Cells, "Alpha", {Qt::Key_Down}, "", "Beta"},
    {"SpinWithTabs", kSpin, GridTab::Cells, "5", {}, "7", "7"},
    // Without goTabs the rich-text editor keeps Tab as text (see the rich editor's tests).
    {"RichTextWithTabs", kRich, GridTab::Cells, "", {}, "ab", "{\\rtf1\\ansi\\deff0\n\\plain ab}"},
};

class EditorTabOrder : public ::testing::TestWithParam<TabCase> {
protected:
    // The window described above; the grid's column kCol takes the case's editor.
    void SetUp() override
    {
        const TabCase& c = GetParam();
        window = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(window.get());
        first = addButton("First");
        before = addButton("Before");
        grid = new TExtColumnGrid(window.get());
        test::shapeSmallGrid(*grid, 6, 6, QSize(480, 160));
        row->addWidget(grid);
        after = addButton("After");
        last = addButton("Last");
        grid->Columns()[kCol]->SetEditor(c.kind);
        grid->Columns()[kCol]->SetComboItems({"Alpha", "Beta", "Gamma"});
        grid->SetColWidths(kCol, 140);
        grid->Loaded();
        grid->SetOptions(grid->Options() | goEditing);
        if (c.tab == GridTab::Cells)
            grid->SetOptions(grid->Options() | goTabs);
        if (c.tab == GridTab::Validate)
            grid->OnCellValidate = [this](QObject*, int, int, QString&, bool&) { ++validated; };
        ASSERT_TRUE(test::showActive(*window, *grid));
    }

    QPushButton* addButton(const char* text)
    {
        auto* b = new QPushButton(QString::fromLatin1(text), window.get());
        window->layout()->addWidget(b);
        return b;
    }

    // Where the key sends the focus from the grid itself, with no editor open.
    QWidget* fromGrid(Qt::Key k, Qt::KeyboardModifiers m)
    {
        grid->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(grid, k, m);
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    // Opens the editor on (kCol, kRow) with F2 and types the case's keys into it.
    void openAndType()
    {
        const TabCase& c = GetParam();
        grid->SetCells(kCol, kRow, QString::fromUtf8(c.cell));
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(kCol, kRow, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        ASSERT_TRUE(grid->editSession().isOpen() || grid->EditorMode());
        for (Qt::Key k : c.keys)
            QTest::keyClick(QApplication::focusWidget(), k);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        QApplication::processEvents();
    }

    bool editorOpen() const { return grid->editSession().isOpen() || grid->EditorMode(); }

    std::unique_ptr<QWidget> window;
    TExtColumnGrid* grid = nullptr;
    QPushButton* first = nullptr;
    QPushButton* before = nullptr;
    QPushButton* after = nullptr;
    QPushButton* last = nullptr;
    int validated = 0;
};

TEST_P(EditorTabOrder, TabEndsTheEditAndMovesOnAsFromTheGrid)
{
    const TabCase& c = GetParam();
    const bool cells = c.tab == GridTab::Cells;
    QWidget* const next = fromGrid(Qt::Key_Tab, Qt::NoModifier);
    QWidget* const previous = fromGrid(Qt::Key_Backtab, Qt::ShiftModifier);
    if (!cells) {
        ASSERT_EQ(next, after);
        ASSERT_EQ(previous, before);
    }

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QWidget* focus;
        int col;
    };
    for (const Step& s : {Step{Qt::Key_Tab, Qt::NoModifier, next, kCol + 1},
                          Step{Qt::Key_Backtab, Qt::ShiftModifier, previous, kCol - 1}}) {
        SCOPED_TRACE(s.key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        validated = 0;
        openAndType();
        QWidget* const editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        ASSERT_TRUE(grid->isAncestorOf(editor));
        std::string stored = c.stored ? c.stored : "";
        if (!c.stored) {
            auto* box = qobject_cast<QAbstractSpinBox*>(editor);
            ASSERT_NE(box, nullptr);
            stored = box->text().toStdString();
            ASSERT_NE(stored, c.cell);
        }

        QTest::keyClick(editor, s.key, s.mods);
        QApplication::processEvents();

        EXPECT_EQ(grid->GetCellEx(kCol, kRow).toStdString(), stored);
        if (c.tab == GridTab::Validate) {
            EXPECT_GE(validated, 1);
        }
        QWidget* const now = QApplication::focusWidget();
        if (cells) {
            // The cursor steps to the next cell, as Tab does in the grid.
            EXPECT_EQ(grid->Col(), s.col);
            EXPECT_EQ(grid->Row(), kRow);
            EXPECT_TRUE(now == grid || grid->isAncestorOf(now));
        } else {
            EXPECT_FALSE(editorOpen());
            EXPECT_EQ(now, s.focus) << (now ? now->metaObject()->className() : "no focus");
            EXPECT_EQ(grid->Col(), kCol);
        }
        if (editorOpen())
            grid->HideInplaceEdit();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorTabOrder, ::testing::ValuesIn(kTabCases), CaseName{});

}  // namespace
}  // namespace zfw
