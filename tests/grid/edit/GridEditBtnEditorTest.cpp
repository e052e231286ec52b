// The edit-with-button and value-with-unit editors of the grid, driven by keys and clicks: the
// button's text through OnEllipsClick, ending the edit after a click, Ctrl+Enter, typing.

#include "grid/edit/GridEditBtn.h"

#include "GridEditorTestSupport.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

constexpr int kCol = test::EditorGrid::kCol;

class BtnGrid : public test::EditorGrid {
public:
    using EditorGrid::EditorGrid;
    TEsgEditBtn* edit() const { return editor<TEsgEditBtn>(); }
};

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
