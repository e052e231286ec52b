// The editor buttons shown on every cell of a kind that has them, recorded as the cell paints:
// a drop-down button on the drop-down kinds, spin buttons on the spin kinds, none on other
// kinds, fixed cells or with the setting off; the text gives up the buttons' width.
//
// Fixture: a string grid of 5 columns and 5 rows (one fixed row and column), columns 60 px;
// column 2 takes the case's editor kind.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/MirroredCanvas.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

struct ButtonCase {
    std::string name;
    TEditorType kind;
    bool dropDownsOn;
    bool spinsOn;
    int row;
    // Style parts recorded: drop-down buttons, spin halves.
    int comboParts;
    int spinParts;
};

const ButtonCase kButtons[] = {
    {"ComboListShowsItsButton", TEditorType::edComboList, true, false, 2, 1, 0},
    {"ComboListWithTheSettingOff", TEditorType::edComboList, false, true, 2, 0, 0},
    {"DropDownKindShowsItsButton", TEditorType::edCalculatorDropDown, true, false, 2, 1, 0},
    {"SpinShowsBothHalves", TEditorType::edSpinEdit, false, true, 2, 0, 2},
    {"SpinWithTheSettingOff", TEditorType::edSpinEdit, true, false, 2, 0, 0},
    {"TextHasNoButton", TEditorType::edNormal, true, true, 2, 0, 0},
    {"FixedRowHasNoButton", TEditorType::edComboList, true, true, 0, 0, 0},
};

class AlwaysVisibleButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(AlwaysVisibleButtons, PaintedOnTheirCellsOnly)
{
    const ButtonCase& c = GetParam();
    TExtStringGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.SetDefaultColWidth(60);
    grid.SetOptions(grid.Options() | goEditing);
    grid.ControlLook.SetDropDownAlwaysVisible(c.dropDownsOn);
    grid.ControlLook.SetSpinButtonsAlwaysVisible(c.spinsOn);
    grid.OnGetEditorType = [&c](QObject*, int ACol, int, TEditorType& e) {
        if (ACol == 2)
            e = c.kind;
    };
    grid.SetCellEx(2, c.row, QStringLiteral("text"));
    const TRect r{120, 22, 180, 44};
    RecordingCanvas canvas(grid.palette());
    grid.DrawGridCell(canvas, 2, c.row, r, c.row == 0 ? TGridDrawState(gdFixed) : TGridDrawState());
    int combos = 0, spins = 0;
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::StylePart)) {
        const auto part = ICanvas::StylePart(op.flags);
        if (part == ICanvas::StylePart::ComboButton) {
            ++combos;
            EXPECT_EQ(op.rect,
                      comboButtonRect(TRect{r.Left - 2, r.Top - 1, r.Right + 1, r.Bottom}));
        } else if (part == ICanvas::StylePart::SpinUp || part == ICanvas::StylePart::SpinDown) {
            ++spins;
        }
    }
    EXPECT_EQ(combos, c.comboParts);
    EXPECT_EQ(spins, c.spinParts);
    // The text keeps clear of the buttons.
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::Text))
        EXPECT_LE(op.rect.Right, r.Right - (combos + (spins ? 1 : 0)) * 16)
            << op.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grid, AlwaysVisibleButtons, ::testing::ValuesIn(kButtons), CaseName{});

// Right to left a cell with both buttons shows them at its left, the drop-down outermost, as
// the mirror image of their left-to-right place; the text keeps clear of them there.
TEST(AlwaysVisibleButtonsRightToLeft, StandAtTheCellsLeft)
{
    TExtStringGrid grid;
    grid.setLayoutDirection(Qt::RightToLeft);
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.SetDefaultColWidth(80);
    grid.SetOptions(grid.Options() | goEditing);
    grid.ControlLook.SetDropDownAlwaysVisible(true);
    grid.ControlLook.SetSpinButtonsAlwaysVisible(true);
    grid.OnHasComboBox = [](QObject*, int ACol, int, bool& has) { has = ACol == 2; };
    grid.OnHasSpinEdit = [](QObject*, int ACol, int, bool& has) { has = ACol == 2; };
    grid.SetCellEx(2, 2, QStringLiteral("a long text that fills the cell"));
    const TRect r{100, 22, 180, 44};
    RecordingCanvas canvas(grid.palette());
    grid.DrawGridCell(canvas, 2, 2, r, TGridDrawState());
    const TRect spinRoom{r.Left, r.Top, r.Right - 16, r.Bottom};
    std::vector<TRect> combos, spins;
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::StylePart)) {
        const auto part = ICanvas::StylePart(op.flags);
        if (part == ICanvas::StylePart::ComboButton)
            combos.push_back(op.rect);
        else if (part == ICanvas::StylePart::SpinUp)
            spins.push_back(op.rect);
    }
    ASSERT_EQ(combos.size(), 1U);
    ASSERT_EQ(spins.size(), 1U);
    EXPECT_EQ(combos[0],
              MirroredIn(r, comboButtonRect(TRect{r.Left - 2, r.Top - 1, r.Right + 1, r.Bottom})));
    EXPECT_EQ(spins[0], MirroredIn(r, spinUpRect(spinRoom)));
    EXPECT_LT(combos[0].Right, r.Left + 20);
    const auto texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_FALSE(texts.empty());
    for (const CanvasOp& op : texts) {
        EXPECT_GE(op.rect.Left, r.Left + 32) << op.text.toStdString();
        EXPECT_LE(op.rect.Right, r.Right);
    }
}

}  // namespace
}  // namespace zfw
