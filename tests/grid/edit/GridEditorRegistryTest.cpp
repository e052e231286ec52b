// The editor kinds as registered units: each built kind opens, commits and cancels through its
// unit with the grid's usual events; a kind without a unit opens nothing; a unit registered on
// one grid serves that grid's cells of its kind and no other grid's.

#include "grid/ColumnGrid.h"
#include "grid/ExtGrid.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/edit/GridCombo.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

struct KindCase {
    const char* name;
    TEditorType kind;
    bool registered;
    bool textEditor;
    // An editor is open after the opening.
    bool opens;
    bool hasButton;
    // The special editor shown is the grid's EditCtrl from its opening to the next one; the
    // text editor is not recorded.
    bool recorded;
};

const KindCase kKinds[] = {
    {"Text", TEditorType::edNormal, true, true, true, false, false},
    {"Numeric", TEditorType::edNumeric, true, true, true, false, false},
    {"ComboEdit", TEditorType::edComboEdit, true, false, true, true, true},
    {"ComboList", TEditorType::edComboList, true, false, true, true, true},
    {"CheckBox", TEditorType::edCheckBox, true, false, true, false, true},
    {"Button", TEditorType::edButton, true, false, true, false, true},
    {"DataCheckBox", TEditorType::edDataCheckBox, true, false, false, false, false},
    {"GridDropDownHasNoUnit", TEditorType::edGridDropDown, false, false, false, false, false},
    {"CustomWithoutALinkOpensNothing", TEditorType::edCustom, true, false, false, false, false},
    {"None", TEditorType::edNone, false, false, false, false, false},
};

class EditorUnits : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 4, 4, {300, 120});
        grid->SetOptions(grid->Options() | goEditing);
        for (int c = 1; c < 4; ++c)
            for (int r = 1; r < 4; ++r)
                grid->SetCellEx(c, r, QStringLiteral("b"));
        const TEditorType kind = GetParam().kind;
        grid->OnGetEditorType = [this, kind](QObject*, int, int, TEditorType& e) {
            e = kind;
            grid->ClearComboString();
            grid->AddComboString(QStringLiteral("a"));
            grid->AddComboString(QStringLiteral("b"));
        };
        grid->OnEditingDone = [this](QObject*) { ++done; };
        grid->OnEditCellDone = [this](QObject*, int, int) { ++cellDone; };
        ASSERT_TRUE(test::showActive(*window, *grid));
        grid->MoveCurrentCell(2, 2, true, true);
    }

    // The editor's value becomes "a": typed into the text editor, chosen in a combo. False
    // for an editor whose value is not the cell's text (a check box labelled with it).
    bool changeValue()
    {
        if (TExtInplaceEdit* ed = grid->NormalEdit(); ed && grid->EditorMode())
            ed->setText(QStringLiteral("a"));
        else if (grid->comboEditing())
            grid->EditCombo()->setItemIndex(0);
        else
            return false;
        return true;
    }
    bool anyEditorOpen() const { return grid->editSession().isOpen() || grid->EditorMode(); }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    int done = 0;
    int cellDone = 0;
};

TEST_P(EditorUnits, OpenCommitAndCancelThroughTheUnit)
{
    const KindCase& c = GetParam();
    EXPECT_EQ(grid->editorRegistry().isRegistered(c.kind), c.registered);
    IGridCellEditor* unit = grid->cellEditor(c.kind);
    ASSERT_EQ(unit != nullptr, c.registered);
    if (unit) {
        EXPECT_EQ(unit->usesTextEditor(), c.textEditor);
        EXPECT_EQ(unit->hasButton(), c.hasButton);
        EXPECT_EQ(&unit->chars(), &EditCharRuleOf(c.kind));
        // One unit per kind and grid, reused.
        EXPECT_EQ(grid->cellEditor(c.kind), unit);
    }

    // Open and commit: the value is stored and the end of the edit reported once.
    grid->ShowInplaceEdit();
    EXPECT_EQ(anyEditorOpen(), c.opens);
    EXPECT_EQ(grid->editSession().originalText(), QStringLiteral("b"));
    EXPECT_EQ(grid->editSession().currentCell(), QPoint(2, 2));
    QWidget* shown = grid->editSession().editor();
    EXPECT_EQ(shown != nullptr, c.recorded);
    const bool changed = changeValue();
    grid->HideInplaceEdit();
    QApplication::processEvents();
    EXPECT_FALSE(anyEditorOpen());
    // Committed, the editor is hidden and disabled and still the one last shown.
    EXPECT_EQ(grid->editSession().editor(), shown);
    if (shown) {
        EXPECT_FALSE(shown->isVisible());
        EXPECT_FALSE(shown->isEnabled());
    }
    EXPECT_EQ(grid->Cells(2, 2), changed ? QStringLiteral("a") : QStringLiteral("b"));
    EXPECT_EQ(done, c.opens ? 1 : 0);
    EXPECT_EQ(cellDone, c.opens ? 1 : 0);

    // Open, change, cancel, commit: the cell keeps its text.
    grid->SetCellEx(2, 2, QStringLiteral("b"));
    grid->ShowInplaceEdit();
    changeValue();
    grid->editSession().cancel();
    if (TExtInplaceEdit* ed = grid->NormalEdit(); ed && grid->EditorMode())
        ed->setText(grid->editSession().originalText());
    grid->HideInplaceEdit();
    QApplication::processEvents();
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("b"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorUnits, ::testing::ValuesIn(kKinds), test::CaseName());

// A stand-in unit for a kind the grid has no editor for: opening and committing go through it.
class StandInUnit final : public IGridCellEditor {
public:
    explicit StandInUnit(int& opens) : m_opens(opens) {}
    bool open(EditSession& s, int, int, char16_t) override
    {
        ++m_opens;
        s.begin();
        return true;
    }
    bool commit(EditSession& s) override
    {
        if (!s.isOpen())
            return false;
        s.end();
        return true;
    }
    void cancel(EditSession&) override {}
    EditorKeyPolicy keyPolicy(const EditSession&) const override { return {}; }
    const EditCharRule& chars() const override { return EditCharRuleOf(TEditorType::edSpinEdit); }

private:
    int& m_opens;
};

int g_standInOpens = 0;

TEST(EditorRegistry, AUnitRegisteredOnOneGridServesItsKindThereOnly)
{
    g_standInOpens = 0;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* a = new TExtStringGrid;
    auto* b = new TExtStringGrid;
    layout->addWidget(a);
    layout->addWidget(b);
    for (TExtStringGrid* g : {a, b}) {
        test::shapeSmallGrid(*g, 4, 4, {300, 120});
        g->SetOptions(g->Options() | goEditing);
        g->OnGetEditorType = [](QObject*, int, int, TEditorType& e) {
            e = TEditorType::edGridDropDown;
        };
    }
    a->editorRegistry().registerEditor(TEditorType::edGridDropDown, [](TExtStringGrid&,
                                                                       TEditorType) {
        return std::unique_ptr<IGridCellEditor>(std::make_unique<StandInUnit>(g_standInOpens));
    });
    ASSERT_TRUE(test::showActive(window, *a));
    int doneA = 0;
    a->OnEditingDone = [&](QObject*) { ++doneA; };
    a->MoveCurrentCell(2, 2, true, true);
    a->ShowInplaceEdit();
    EXPECT_EQ(g_standInOpens, 1);
    EXPECT_TRUE(a->editSession().isOpen());
    EXPECT_FALSE(a->EditorMode());
    a->HideInplaceEdit();
    EXPECT_FALSE(a->editSession().isOpen());
    EXPECT_EQ(doneA, 1);

    b->setFocus();
    b->MoveCurrentCell(2, 2, true, true);
    b->ShowInplaceEdit();
    EXPECT_EQ(g_standInOpens, 1);
    EXPECT_FALSE(b->editSession().isOpen());
    EXPECT_FALSE(b->EditorMode());
}

// A unit with a button; whether that button drops a list down is given.
class ButtonUnit final : public IGridCellEditor {
public:
    explicit ButtonUnit(bool dropDown) : m_dropDown(dropDown) {}
    bool open(EditSession&, int, int, char16_t) override { return false; }
    bool commit(EditSession&) override { return false; }
    void cancel(EditSession&) override {}
    EditorKeyPolicy keyPolicy(const EditSession&) const override { return {}; }
    bool hasButton() const override { return true; }
    bool hasDropDown() const override { return m_dropDown; }
    const EditCharRule& chars() const override { return EditCharRuleOf(TEditorType::edSpinEdit); }

private:
    bool m_dropDown;
};

// The spin kind gets a unit with a drop-down, the combo list one with only a button.
void registerButtonUnits(TExtStringGrid& g)
{
    g.editorRegistry().registerEditor(TEditorType::edSpinEdit, [](TExtStringGrid&, TEditorType) {
        return std::unique_ptr<IGridCellEditor>(std::make_unique<ButtonUnit>(true));
    });
    g.editorRegistry().registerEditor(TEditorType::edComboList, [](TExtStringGrid&, TEditorType) {
        return std::unique_ptr<IGridCellEditor>(std::make_unique<ButtonUnit>(false));
    });
}

// Which cells show a drop-down button is the answer of their kind's unit, in the string grid
// (drop-downs always visible) and in the column grid (the column's editor).
TEST(EditorRegistry, TheDropDownButtonFollowsTheKindsUnit)
{
    const TEditorType kinds[] = {TEditorType::edSpinEdit, TEditorType::edComboList,
                                 TEditorType::edComboEdit};
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    g.ControlLook.SetDropDownAlwaysVisible(true);
    g.OnGetEditorType = [&](QObject*, int c, int, TEditorType& e) {
        if (c >= 1)
            e = kinds[c - 1];
    };
    TExtColumnGrid cg;
    cg.SetColCount(4);
    cg.SetRowCount(4);
    cg.SetFixedRows(1);
    cg.SetFixedCols(1);
    for (int c = 1; c < 4; ++c)
        cg.Columns()[c]->SetEditor(kinds[c - 1]);

    for (TExtStringGrid* grid :
         {static_cast<TExtStringGrid*>(&g), static_cast<TExtStringGrid*>(&cg)}) {
        EXPECT_FALSE(grid->DoHasComboBox(1, 2));
        EXPECT_TRUE(grid->DoHasComboBox(2, 2));
        EXPECT_TRUE(grid->DoHasComboBox(3, 2));
        registerButtonUnits(*grid);
        EXPECT_TRUE(grid->DoHasComboBox(1, 2));
        EXPECT_FALSE(grid->DoHasComboBox(2, 2));
        EXPECT_TRUE(grid->DoHasComboBox(3, 2));
    }
}

TEST(EditorRegistry, AKindOutsideTheEnumerationHasNoUnit)
{
    GridEditorRegistry r;
    registerBuiltInEditors(r);
    const auto outside = TEditorType(int(TEditorType::edMaskEditBtn) + 1);
    EXPECT_FALSE(r.isRegistered(outside));
    r.registerEditor(outside, [](TExtStringGrid&, TEditorType) {
        return std::unique_ptr<IGridCellEditor>();
    });
    EXPECT_FALSE(r.isRegistered(outside));
}

}  // namespace
}  // namespace zfw
