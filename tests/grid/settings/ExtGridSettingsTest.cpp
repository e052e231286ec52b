// The settings objects a string grid owns: what Assign carries over from another grid, and
// the grid's side of their notifications and of its button editors.

#include "grid/ExtGrid.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/paint/ProgressAppearance.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// One Assign case: set changes one setting on a fresh grid, and copied tells whether a grid
// carries that change, so copied must be false on a default grid.
struct AssignCase {
    const char* name;
    std::function<void(TExtStringGrid&)> set;
    std::function<bool(const TExtStringGrid&)> copied;
};

// Each case touches one settings object or property of the grid; together they list what Assign is
// expected to carry over.
const AssignCase kAssignCases[] = {
    {"SortSettings", [](TExtStringGrid& g) { g.SortSettings.Column = 3; },
     [](const TExtStringGrid& g) { return g.SortSettings.Column == 3; }},
    {"Filter",
     [](TExtStringGrid& g) { g.Filter.GetColFilter(2)->Condition = QStringLiteral(">5"); },
     [](const TExtStringGrid& g) {
         // GetColFilter(2) adds a condition for column 2 when none exists, so the source holds
         // exactly one condition to be copied.
         return g.Filter.Count() == 1 && g.Filter.Items(0)->Condition == QStringLiteral(">5");
     }},
    {"FilterDropDown", [](TExtStringGrid& g) { g.FilterDropDown.Height = 77; },
     [](const TExtStringGrid& g) { return g.FilterDropDown.Height == 77; }},
    {"CellNode", [](TExtStringGrid& g) { g.CellNode.SetNodeIndent(20); },
     [](const TExtStringGrid& g) { return g.CellNode.NodeIndent() == 20; }},
    {"Grouping", [](TExtStringGrid& g) { g.Grouping.ShowGroupCount = true; },
     [](const TExtStringGrid& g) { return g.Grouping.ShowGroupCount; }},
    {"HTMLSettings", [](TExtStringGrid& g) { g.HTMLSettings.Width = 50; },
     [](const TExtStringGrid& g) { return g.HTMLSettings.Width == 50; }},
    {"PrintSettings", [](TExtStringGrid& g) { g.PrintSettings.BorderColor = clRed; },
     [](const TExtStringGrid& g) { return g.PrintSettings.BorderColor == clRed; }},
    {"InvalidEntry",
     [](TExtStringGrid& g) {
         // The icon and the title are set together and checked together, so one case covers both
         // fields.
         g.InvalidEntryIcon = TInvalidEntryIcon::ieError;
         g.InvalidEntryTitle = QStringLiteral("T");
     },
     [](const TExtStringGrid& g) {
         return g.InvalidEntryIcon == TInvalidEntryIcon::ieError
                && g.InvalidEntryTitle == QStringLiteral("T");
     }},
    {"ScrollType", [](TExtStringGrid& g) { g.ScrollType = TScrollType::ssFlat; },
     [](const TExtStringGrid& g) { return g.ScrollType == TScrollType::ssFlat; }},
    {"ActiveRowShow", [](TExtStringGrid& g) { g.ActiveRowShow = true; },
     [](const TExtStringGrid& g) { return g.ActiveRowShow; }},
    {"AnchorHint", [](TExtStringGrid& g) { g.AnchorHint = true; },
     [](const TExtStringGrid& g) { return g.AnchorHint; }},
    {"AutoThemeAdapt", [](TExtStringGrid& g) { g.SetAutoThemeAdapt(true); },
     [](const TExtStringGrid& g) { return g.AutoThemeAdapt(); }},
    {"DragScrollOptions", [](TExtStringGrid& g) { g.DragScrollOptions.Active = true; },
     [](const TExtStringGrid& g) { return g.DragScrollOptions.Active; }},
    {"ProgressAppearance",
     [](TExtStringGrid& g) { g.ProgressAppearance().SetCompleteColor(0x123456); },
     [](const TExtStringGrid& g) {
         // The getter is the one the painter uses; it hands out the settings to change.
         return const_cast<TExtStringGrid&>(g).ProgressAppearance().CompleteColor() == 0x123456;
     }},
    {"ColumnSize", [](TExtStringGrid& g) { g.ColumnSize.StretchColumn = 2; },
     [](const TExtStringGrid& g) { return g.ColumnSize.StretchColumn == 2; }},
    {"ScrollProportional", [](TExtStringGrid& g) { g.SetScrollProportional(true); },
     [](const TExtStringGrid& g) { return g.ScrollProportional(); }},
    {"ScrollSynch", [](TExtStringGrid& g) { g.ScrollSynch = true; },
     [](const TExtStringGrid& g) { return g.ScrollSynch; }},
    {"ScrollHints", [](TExtStringGrid& g) { g.ScrollHints = TExtStringGrid::shBoth; },
     [](const TExtStringGrid& g) { return g.ScrollHints == TExtStringGrid::shBoth; }},
};

class ExtGridAssignSettings : public ::testing::TestWithParam<AssignCase> {};

TEST_P(ExtGridAssignSettings, CopiedFromTheSourceGrid)
{
    TExtStringGrid src, dst;
    GetParam().set(src);
    // Without this guard, a change that equals the default would pass even if Assign copied
    // nothing.
    ASSERT_FALSE(GetParam().copied(dst));
    // Assign takes the source grid by pointer.
    dst.Assign(&src);
    EXPECT_TRUE(GetParam().copied(dst));
}

INSTANTIATE_TEST_SUITE_P(Grid, ExtGridAssignSettings, ::testing::ValuesIn(kAssignCases),
                         test::CaseName());

TEST(ExtGridSettings, AssignLeavesTheControlLookAlone)
{
    // The grid's Assign lists the objects it copies; the control look is not among them.
    TExtStringGrid src, dst;
    // 20 differs from the 15 the test expects of a fresh control look, so a copied check size
    // would show.
    src.ControlLook.SetCheckSize(20);
    dst.Assign(&src);
    // The destination keeps 15, the check size the test takes as the default.
    EXPECT_EQ(dst.ControlLook.CheckSize(), 15);
}

TEST(ExtGridSettings, ControlLookGradientReachesTheGridColours)
{
    TExtStringGrid g;
    // The control look writes its gradient colours straight into the grid's VKTGradient fields,
    // with no Assign or repaint between.
    g.ControlLook.SetFixedGradientFrom(clRed);
    g.ControlLook.SetFixedGradientMirrorTo(clLime);
    EXPECT_EQ(g.VKTGradientFrom, clRed);
    EXPECT_EQ(g.VKTGradientMirrorTo, clLime);
}

TEST(ExtGridSettings, FloatingFooterStaysWithoutPanel)
{
    TExtStringGrid g;
    // With five rows, row 4 is the last row, the one a fixed-last-row footer would take.
    g.SetRowCount(5);
    g.SetCells(1, 4, QStringLiteral("last"));
    g.CalcFooter(1);
    // With the floating footer left at its defaults, calculating and updating it must not
    // overwrite the last row's text or give the search panel any height.
    g.UpdateFooter();
    EXPECT_EQ(g.Cells(1, 4), QStringLiteral("last"));
    EXPECT_EQ(g.SearchPanel.Height(), 0);
}

TEST(ExtGridSettings, UnitChosenInTheUnitEditReachesTheGrid)
{
    TExtStringGrid g;
    g.SetRowCount(5);
    g.SetCol(2);
    g.SetRow(3);
    QString got;
    int col = -1, row = -1;
    g.OnUnitChanged = [&](QObject*, int ACol, int ARow, const QString& NewUnit) {
        col = ACol;
        row = ARow;
        got = NewUnit;
    };
    // The test expects command 2 to select "km", the second of the two units given.
    g.unitEditBtn()->setUnits({QStringLiteral("m"), QStringLiteral("km")});
    g.unitEditBtn()->UnitCommand(2);
    EXPECT_EQ(got, QStringLiteral("km"));
    // The event reports the grid's current cell, column 2 and row 3 as set above, not a cell of
    // the edit itself.
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 3);
}

}  // namespace
}  // namespace zfw
