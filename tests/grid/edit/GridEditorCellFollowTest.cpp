// The cell under a spin or button edit shows what is typed as it is typed, as under the text
// editor; Esc puts the cell's own text back, and so does a confirm of the text the editor
// loaded. A value with a unit is stored whole at the end of the edit, never while typing.

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

struct FollowCase {
    std::string name;
    TEditorType kind;
    QString cell;
    // What the user does after the caret went to the end: a typed text, or a key that steps.
    QString typed;
    Qt::Key step = Qt::Key_unknown;
};

class CellFollowsTheEditor : public ::testing::TestWithParam<FollowCase> {
protected:
    // Opens the kind on row 3 holding c.cell, goes to the text's end and types or steps.
    QLineEdit* openAndChange(EditorGrid& g, const FollowCase& c)
    {
        g.open(3, c.cell);
        auto* e = g.editor<QLineEdit>();
        if (!e)
            return nullptr;
        e->end(false);
        if (!c.typed.isEmpty())
            QTest::keyClicks(e, c.typed);
        if (c.step != Qt::Key_unknown)
            g.key(c.step);
        return e;
    }
};

TEST_P(CellFollowsTheEditor, WhileTypingAndEscPutsTheCellBack)
{
    const FollowCase& c = GetParam();
    // Before the grid: a grid closing an open editor on its way out still reports.
    std::vector<QString> heard;
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->OnSetEditText = [&](QObject*, int, int, const QString& v) { heard.push_back(v); };
    QLineEdit* e = openAndChange(g, c);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->text(), c.cell);
    EXPECT_EQ(g.cell(3), e->text());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), e->text());

    g.key(Qt::Key_Escape);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(3), c.cell);
    EXPECT_EQ(g.grid->Row(), 3);
}

// The confirmed value stays: the put-back of an edit that ends without one does not undo it.
// (The kind may store its own reading of the text: a float spin its limit.)
TEST_P(CellFollowsTheEditor, EnterKeepsTheConfirmedValue)
{
    const FollowCase& c = GetParam();
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    ASSERT_NE(openAndChange(g, c), nullptr);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_NE(g.cell(3), c.cell);
}

const FollowCase kFollowCases[] = {
    {"Spin", TEditorType::edSpinEdit, "4", "2"},
    {"SpinStep", TEditorType::edSpinEdit, "4", "", Qt::Key_PageUp},
    {"FloatSpin", TEditorType::edFloatSpinEdit, "15", "7"},
    {"TimeSpin", TEditorType::edTimeSpinEdit, "10:20:30", "", Qt::Key_PageUp},
    {"DateSpin", TEditorType::edDateSpinEdit, "", "", Qt::Key_PageUp},
    {"EditBtn", TEditorType::edEditBtn, "ab", "c"},
    {"NumericEditBtn", TEditorType::edNumericEditBtn, "12", "3"},
    {"FloatEditBtn", TEditorType::edFloatEditBtn, "12", "3"},
    {"MaskEditBtn", TEditorType::edMaskEditBtn, "ab", "c"},
};

INSTANTIATE_TEST_SUITE_P(Grid, CellFollowsTheEditor, ::testing::ValuesIn(kFollowCases), CaseName{});

// The spin shows "12 pcs" as 12: typing 3 and taking it back ends on the loaded text, and the
// confirm leaves the cell as it was rather than as the spin read it.
TEST(CellFollowsTheEditorUnchanged, TypedBackToTheLoadedTextKeepsTheCellsOwnText)
{
    EditorGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    g.open(3, "12 pcs");
    auto* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->text(), "12");
    e->end(false);
    QTest::keyClicks(e, "3");
    EXPECT_EQ(g.cell(3), "123");
    g.key(Qt::Key_Backspace);
    EXPECT_EQ(g.cell(3), "12");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(3), "12 pcs");
}

TEST(CellFollowsTheEditorUnchanged, AUnitValueReachesTheCellOnlyWhenConfirmed)
{
    EditorGrid g(TEditorType::edUnitEditBtn);
    ASSERT_TRUE(g.shown);
    g.open(3, "5");
    auto* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    e->end(false);
    QTest::keyClicks(e, "7");
    EXPECT_EQ(g.cell(3), "5");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(3), "57");
}

}  // namespace
}  // namespace zfw
