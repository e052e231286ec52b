// A column's editor settings reaching the editor a user opens on its cells: the spin limits
// and step, and the edit length of the button and unit editors, which must not cut a longer
// stored text (the text editor's rule). Each row opens the editor with F2, presses its keys
// and reads the cell; control rows show the editors without column settings.

#include "controls/EsgSpin.h"

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCol = test::EditorGrid::kCol;

struct SettingsCase {
    const char* name;
    TEditorType kind;
    std::function<void(TGridColumnItem&)> setUp;
    QString cell;
    std::vector<Qt::Key> keys;  // after F2; the last one commits or cancels
    QString after;
};

void spinLimits(TGridColumnItem& it)
{
    it.SetSpinMin(10);
    it.SetSpinMax(20);
    it.SetSpinStep(5);
}

void noSettings(TGridColumnItem&) {}

void length5(TGridColumnItem& it) { it.SetEditLength(5); }

const SettingsCase kSettings[] = {
    // Spin
    {"SpinPgUpAtTheColumnsMaxStays",
     TEditorType::edSpinEdit,
     spinLimits,
     "20",
     {Qt::Key_PageUp, Qt::Key_Return},
     "20"},
    {"SpinPgUpTakesTheColumnsStep",
     TEditorType::edSpinEdit,
     spinLimits,
     "10",
     {Qt::Key_PageUp, Qt::Key_Return},
     "15"},
    {"SpinHomeIsTheColumnsMax",
     TEditorType::edSpinEdit,
     spinLimits,
     "12",
     {Qt::Key_Home, Qt::Key_Return},
     "20"},
    {"SpinEndIsTheColumnsMin",
     TEditorType::edSpinEdit,
     spinLimits,
     "12",
     {Qt::Key_End, Qt::Key_Return},
     "10"},
    {"SpinEscKeepsTheCell",
     TEditorType::edSpinEdit,
     spinLimits,
     "10",
     {Qt::Key_PageUp, Qt::Key_Escape},
     "10"},
    {"ControlSpinWithoutLimitsSteps",
     TEditorType::edSpinEdit,
     noSettings,
     "20",
     {Qt::Key_PageUp, Qt::Key_Return},
     "21"},
    {"ControlSpinWithoutLimitsHomeIs100",
     TEditorType::edSpinEdit,
     noSettings,
     "20",
     {Qt::Key_Home, Qt::Key_Return},
     "100"},
    // Edit with button
    {"EditBtnKeepsALongerStoredText",
     TEditorType::edEditBtn,
     length5,
     "abcdefghij",
     {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Return},
     "abcdefghi"},
    {"EditBtnRefusesTypingPastTheLimit",
     TEditorType::edEditBtn,
     length5,
     "abcdefghij",
     {Qt::Key_End, Qt::Key_Backspace, Qt::Key_X, Qt::Key_Return},
     "abcdefghi"},
    {"EditBtnTypesUpToTheLimit",
     TEditorType::edEditBtn,
     length5,
     "abc",
     {Qt::Key_End, Qt::Key_X, Qt::Key_Y, Qt::Key_Z, Qt::Key_Return},
     "abcxy"},
    {"ControlEditBtnWithoutLimit",
     TEditorType::edEditBtn,
     noSettings,
     "abcdefghij",
     {Qt::Key_End, Qt::Key_X, Qt::Key_Return},
     "abcdefghijx"},
    // Edit with unit
    {"UnitEditKeepsALongerStoredNumber",
     TEditorType::edUnitEditBtn,
     length5,
     "1234567",
     {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Return},
     "123456"},
};

class ColumnEditorSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ColumnEditorSettings, KeysThenCommitGiveTheCellText)
{
    const SettingsCase& c = GetParam();
    test::EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    c.setUp(*g.grid->Columns()[kCol]);
    g.open(2, c.cell);
    ASSERT_NE(g.editor(), nullptr);
    for (Qt::Key k : c.keys)
        g.key(k);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(2), c.after);
}

INSTANTIATE_TEST_SUITE_P(Grid, ColumnEditorSettings, ::testing::ValuesIn(kSettings), CaseName{});

}  // namespace
}  // namespace zfw
