// An open editor of its own widget (spin, date, button edit, rich text) stays over its cell
// when column widths change: a wider column before it moves it, a wider own column widens it.

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

struct PlacementCase {
    std::string name;
    TEditorType kind;
    int inset;  // pixels the editor leaves of the cell's width
};

const PlacementCase kPlacement[] = {
    {"Spin", TEditorType::edSpinEdit, 1},
    {"Date", TEditorType::edDateEdit, 1},
    {"EditButton", TEditorType::edEditBtn, 1},
    {"RichText", TEditorType::edRichEdit, 0},
};

class EditorPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(EditorPlacement, FollowsItsCellWhenColumnWidthsChange)
{
    const PlacementCase& c = GetParam();
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.open(2, QStringLiteral("5"));
    QWidget* e = g.editor();
    ASSERT_NE(e, nullptr);
    const QRect opened = e->geometry();
    const QRect cell = g.grid->CellRect(EditorGrid::kCol, 2).toQRect();
    EXPECT_EQ(opened.topLeft(), cell.topLeft());
    EXPECT_EQ(opened.width(), cell.width() - c.inset);

    g.grid->SetColWidths(1, g.grid->ColWidths(1) + 30);
    EXPECT_EQ(e->geometry(), opened.translated(30, 0)) << "column before it wider";
    g.grid->SetColWidths(EditorGrid::kCol, g.grid->ColWidths(EditorGrid::kCol) + 20);
    EXPECT_EQ(e->geometry(), opened.translated(30, 0).adjusted(0, 0, 20, 0)) << "own column wider";
    EXPECT_TRUE(g.grid->editSession().isOpen());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorPlacement, ::testing::ValuesIn(kPlacement), CaseName());

}  // namespace
}  // namespace zfw
