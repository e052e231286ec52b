// The edit-with-button and value-with-unit editors of the grid, driven by keys and clicks:
// untouched cells stay as they were, the button's text through OnEllipsClick, ending the edit
// after a click, and PgUp ending the edit where it is.
//
// Fixture: a column grid of 6 columns, 6 rows, one fixed row and column, in a shown window;
// column 2 takes the kind under test.

#include "grid/ColumnGrid.h"
#include "grid/edit/EditSession.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCol = 2;

class BtnGrid {
public:
    explicit BtnGrid(TEditorType kind)
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtColumnGrid>(*window, 6, 6, QSize(480, 160));
        grid->Columns()[kCol]->SetEditor(kind);
        grid->SetColWidths(kCol, 140);
        grid->Loaded();
        shown = test::showActive(*window, *grid);
    }
    void open(int row, const QString& text)
    {
        grid->SetCells(kCol, row, text);
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(kCol, row, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
    }
    TEsgEditBtn* edit() const
    {
        if (!grid->editSession().isOpen())
            return nullptr;
        return qobject_cast<TEsgEditBtn*>(grid->editSession().editor());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* target = edit() ? static_cast<QWidget*>(edit()) : grid;
        QTest::keyClick(target, k, m);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    TExtColumnGrid* grid = nullptr;
    bool shown = false;
};

struct KeepCase {
    std::string name;
    TEditorType kind;
    QString cell;
    Qt::Key key;
};

class EditBtnKeepsUntouchedCell : public ::testing::TestWithParam<KeepCase> {};

TEST_P(EditBtnKeepsUntouchedCell, OpenThenLeave)
{
    const KeepCase& c = GetParam();
    BtnGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.open(3, c.cell);
    ASSERT_NE(g.edit(), nullptr);
    g.key(c.key);
    EXPECT_EQ(g.edit(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 3), c.cell);
    EXPECT_EQ(g.grid->Row(), c.key == Qt::Key_Down ? 4 : 3);
}

std::vector<KeepCase> keepCases()
{
    const std::pair<const char*, TEditorType> kinds[] = {
        {"EditBtn", TEditorType::edEditBtn},
        {"NumericEditBtn", TEditorType::edNumericEditBtn},
        {"FloatEditBtn", TEditorType::edFloatEditBtn},
        {"UnitEditBtn", TEditorType::edUnitEditBtn},
        {"FloatUnitEditBtn", TEditorType::edFloatUnitEditBtn},
    };
    const std::pair<const char*, QString> texts[] = {{"NoDay", "31/02/2024"},
                                                     {"Zero", "0"},
                                                     {"Empty", ""},
                                                     {"Nonsense", "9999-99-99"}};
    const std::pair<const char*, Qt::Key> keys[] = {{"Enter", Qt::Key_Return},
                                                    {"Esc", Qt::Key_Escape},
                                                    {"PgUp", Qt::Key_PageUp},
                                                    {"Down", Qt::Key_Down}};
    std::vector<KeepCase> out;
    for (const auto& [kn, kind] : kinds)
        for (const auto& [tn, text] : texts)
            for (const auto& [keyName, key] : keys)
                out.push_back({std::string(kn) + tn + keyName, kind, text, key});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Grid, EditBtnKeepsUntouchedCell, ::testing::ValuesIn(keepCases()),
                         CaseName{});

TEST(GridEditBtnEditor, ButtonTextFromTheEventIsSelectedAndStoredOnEnter)
{
    BtnGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    int calls = 0;
    g.grid->OnEllipsClick = [&](QObject*, int col, int, QString& s) {
        ++calls;
        EXPECT_EQ(col, kCol);
        s = s + "!";
    };
    g.open(2, "abc");
    ASSERT_NE(g.edit(), nullptr);
    g.key(Qt::Key_F4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g.edit()->text(), "abc!");
    EXPECT_EQ(g.edit()->selectedText(), "abc!");
    EXPECT_EQ(g.grid->Cells(kCol, 2), "abc");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.edit(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), "abc!");
}

TEST(GridEditBtnEditor, StopEditAfterClickStoresAndEnds)
{
    BtnGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    g.grid->editBtn()->StopEditAfterClick = true;
    g.grid->OnEllipsClick = [](QObject*, int, int, QString& s) { s = "picked"; };
    g.open(2, "abc");
    ASSERT_NE(g.edit(), nullptr);
    g.key(Qt::Key_F4);
    EXPECT_EQ(g.edit(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), "picked");
}

TEST(GridEditBtnEditor, CtrlEnterDoesNotConfirm)
{
    BtnGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    g.open(2, "abc");
    ASSERT_NE(g.edit(), nullptr);
    g.key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_NE(g.edit(), nullptr);
}

TEST(GridEditBtnEditor, TypedTextReachesTheCellOnEnter)
{
    BtnGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    g.open(2, "abc");
    ASSERT_NE(g.edit(), nullptr);
    QTest::keyClicks(g.edit(), "de");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.edit(), nullptr);
    EXPECT_NE(g.grid->Cells(kCol, 2), "abc");
    EXPECT_TRUE(g.grid->Cells(kCol, 2).contains("de"));
}

}  // namespace
}  // namespace zfw
