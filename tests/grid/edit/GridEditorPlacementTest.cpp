// An open editor of its own widget (spin, date, button edit, rich text, push button, drop-down)
// stays over its cell as it opened there when column widths or row heights change: a wider
// column or higher row before it moves it, a wider own column or higher own row enlarges it.

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

struct PlacementCase {
    std::string name;
    TEditorType kind;
    int out;   // pixels the editor reaches left of and above the cell
    int grow;  // pixels the editor is wider than the cell
};

const PlacementCase kPlacement[] = {
    {"Spin", TEditorType::edSpinEdit, 0, -1},      {"Date", TEditorType::edDateEdit, 0, -1},
    {"EditButton", TEditorType::edEditBtn, 0, -1}, {"RichText", TEditorType::edRichEdit, 0, 0},
    {"PushButton", TEditorType::edButton, 1, 1},   {"DropDown", TEditorType::edComboList, 0, 0},
};

// A shown grid with the editor of the case's kind open on row 2.
class EditorPlacement : public ::testing::TestWithParam<PlacementCase> {
protected:
    void SetUp() override
    {
        g = std::make_unique<EditorGrid>(GetParam().kind);
        ASSERT_TRUE(g->shown);
        g->open(2, QStringLiteral("5"));
        e = g->editor();
        ASSERT_NE(e, nullptr);
        opened = e->geometry();
    }
    std::unique_ptr<EditorGrid> g;
    QWidget* e = nullptr;
    QRect opened;
};

TEST_P(EditorPlacement, FollowsItsCellWhenColumnWidthsChange)
{
    const PlacementCase& c = GetParam();
    const QRect cell = g->grid->CellRect(EditorGrid::kCol, 2).toQRect();
    EXPECT_EQ(opened.topLeft(), cell.topLeft() - QPoint(c.out, c.out));
    EXPECT_EQ(opened.width(), cell.width() + c.grow);

    g->grid->SetColWidths(1, g->grid->ColWidths(1) + 30);
    EXPECT_EQ(e->geometry(), opened.translated(30, 0)) << "column before it wider";
    g->grid->SetColWidths(EditorGrid::kCol, g->grid->ColWidths(EditorGrid::kCol) + 20);
    EXPECT_EQ(e->geometry(), opened.translated(30, 0).adjusted(0, 0, 20, 0)) << "own column wider";
    EXPECT_TRUE(g->grid->editSession().isOpen());
}

TEST_P(EditorPlacement, FollowsItsCellWhenRowHeightsChange)
{
    g->grid->SetRowHeights(1, g->grid->RowHeights(1) + 12);
    EXPECT_EQ(e->geometry(), opened.translated(0, 12)) << "row above it higher";
    g->grid->SetRowHeights(2, g->grid->RowHeights(2) + 8);
    EXPECT_EQ(e->geometry(), opened.translated(0, 12).adjusted(0, 0, 0, 8)) << "own row higher";
    EXPECT_TRUE(g->grid->editSession().isOpen());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorPlacement, ::testing::ValuesIn(kPlacement), CaseName());

}  // namespace
}  // namespace zfw
