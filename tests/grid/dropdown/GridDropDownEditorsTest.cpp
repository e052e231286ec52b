// The grid's editors of the multi-column and the grid drop-down, driven through a grid window:
// the item picked reaches the cell, Esc puts the cell back, and the shared keys confirm or end
// the edit with the popup open and closed.

#include "grid/dropdown/GridDropDownEditors.h"

#include "grid/edit/EditSession.h"
#include "grid/edit/GridCellEditor.h"
#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zfw {
namespace {

// Every test edits this one cell; the Down test expects the current row to move one row below it.
constexpr int kCol = 2;
constexpr int kRow = 3;

struct EditorCase {
    std::string name;
    TEditorType kind;
};

// Each case runs against a grid whose cells all ask for that case's editor kind.
class LookupEditors : public ::testing::TestWithParam<EditorCase> {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, QSize(420, 200));
        grid->SetDefaultColWidth(80);
        // Without goEditing, F2 opens no editor.
        grid->SetOptions(grid->Options() | goEditing);
        // The editors are registered before their controls are asked for; on a grid without
        // registration, GridDropDown gives nullptr (see the registry test).
        registerGridDropDownEditors(grid->editorRegistry());
        const TEditorType kind = GetParam().kind;
        // The handler sets the same kind for every column and row.
        grid->OnGetEditorType = [kind](QObject*, int, int, TEditorType& e) { e = kind; };
        // Filled before the first edit, through the control the grid keeps for the kind.
        TLookupDropDown* c = kind == TEditorType::edGridDropDown
                                 ? static_cast<TLookupDropDown*>(GridDropDown(*grid))
                                 : static_cast<TLookupDropDown*>(ExtGridDropDown(*grid));
        // A failed ASSERT in SetUp only returns from SetUp; gtest then skips the test body.
        ASSERT_NE(c, nullptr);
        c->Columns().Add().Header = QStringLiteral("Name");
        c->Columns().Add().Header = QStringLiteral("Code");
        // Alpha, Beta and Gamma are items 0, 1 and 2, which the ItemIndex checks below count on.
        for (const char* n : {"Alpha", "Beta", "Gamma"})
            c->Items().Add().Text = {QString::fromLatin1(n), QStringLiteral("x")};
        c->EndUpdate();
        control = c;
        // Focus and key events need the window shown and active.
        ASSERT_TRUE(test::showActive(*window, *grid));
    }
    void open(const QString& text)
    {
        // The cell's text is written before the editor opens, because the editor takes its item
        // from that text.
        grid->SetCells(kCol, kRow, text);
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(kCol, kRow, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        // Lets the queued work of opening the editor run before the test checks it.
        QApplication::processEvents();
    }
    bool editing() const { return grid->editSession().isOpen(); }
    QWidget* target() const
    {
        // Keys go to the focused widget, which is the open editor, or to the grid when nothing has
        // focus.
        QWidget* w = QApplication::focusWidget();
        return w ? w : grid;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(target(), k, mods);
        QApplication::processEvents();
    }
    QString cell() const { return grid->Cells(kCol, kRow); }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    TLookupDropDown* control = nullptr;
};

TEST_P(LookupEditors, OpensWithTheCellsItemAndEnterStoresTheChoice)
{
    open(QStringLiteral("Beta"));
    ASSERT_TRUE(editing());
    EXPECT_EQ(grid->editSession().editor(), control);
    // Beta is item 1.
    EXPECT_EQ(control->ItemIndex(), 1);
    // Closed popup: Down confirms and moves the grid's current cell.
    key(Qt::Key_Down);
    EXPECT_FALSE(editing());
    EXPECT_EQ(cell(), QStringLiteral("Beta"));
    EXPECT_EQ(grid->Row(), kRow + 1);
}

TEST_P(LookupEditors, PickInTheOpenPopupThenEnter)
{
    open(QStringLiteral("Alpha"));
    ASSERT_TRUE(editing());
    control->ShowDropDown();
    ASSERT_TRUE(control->dropDownForm()->isVisible());
    // Item 2 is Gamma; the popup is then closed by code and Return confirms it, which, unlike
    // Down, leaves the current row where it was.
    control->SetItemIndex(2);
    control->HideDropDown(false);
    key(Qt::Key_Return);
    EXPECT_FALSE(editing());
    EXPECT_EQ(cell(), QStringLiteral("Gamma"));
    EXPECT_EQ(grid->Row(), kRow);
}

TEST_P(LookupEditors, EscPutsTheCellBack)
{
    open(QStringLiteral("Alpha"));
    ASSERT_TRUE(editing());
    // The choice changes before Esc, and Esc throws it away.
    control->SetItemIndex(2);
    key(Qt::Key_Escape);
    EXPECT_FALSE(editing());
    EXPECT_EQ(cell(), QStringLiteral("Alpha"));
}

TEST_P(LookupEditors, UnknownCellTextIsShownAndKept)
{
    open(QStringLiteral("Omega"));
    ASSERT_TRUE(editing());
    // No item is called Omega, so nothing is chosen, yet the text stays and Return stores it back
    // unchanged.
    EXPECT_EQ(control->ItemIndex(), -1);
    EXPECT_EQ(control->text(), QStringLiteral("Omega"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), QStringLiteral("Omega"));
}

const EditorCase kEditorCases[] = {
    {"MultiColumn", TEditorType::edGridDropDown},
    {"GridList", TEditorType::edExtGridDropDown},
};

INSTANTIATE_TEST_SUITE_P(Kinds, LookupEditors, ::testing::ValuesIn(kEditorCases), test::CaseName{});

TEST(LookupEditorsRegistry, PopupGridReaderAndUnregisteredGrid)
{
    // This grid has no registered editors, so both readers give nullptr before the call below.
    TExtStringGrid plain;
    EXPECT_EQ(GridDropDown(plain), nullptr);
    EXPECT_EQ(ExtGridDropDownGrid(plain), nullptr);
    registerGridDropDownEditors(plain.editorRegistry());
    TExtStringGrid* popupGrid = ExtGridDropDownGrid(plain);
    ASSERT_NE(popupGrid, nullptr);
    // The reader gives the very grid that the registered control pops up.
    EXPECT_EQ(popupGrid, ExtGridDropDown(plain)->GetGrid());
}

}  // namespace
}  // namespace zfw
