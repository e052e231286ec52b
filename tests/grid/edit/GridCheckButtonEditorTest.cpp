// The check-box and push-button editors of the grid, driven by keys and clicks as a user would:
// which keys end the check box's edit and which stay with it, its toggles reported and its cell
// left alone; the button's text through OnEllipsClick stored at once, Esc putting the old text
// back, and the arrows moving on.

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

constexpr int kCol = EditorGrid::kCol;

struct CheckKeyCase {
    std::string name;
    Qt::Key key;
    bool endsEdit;
    int rowAfter;
};

class CheckBoxKeys : public ::testing::TestWithParam<CheckKeyCase> {};

TEST_P(CheckBoxKeys, EndOrStay)
{
    const CheckKeyCase& c = GetParam();
    EditorGrid g(TEditorType::edCheckBox);
    ASSERT_TRUE(g.shown);
    g.open(3, "Enabled");
    auto* box = g.editor<QCheckBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Enabled");
    EXPECT_FALSE(box->isChecked());
    g.key(Qt::Key_Space);
    ASSERT_TRUE(box->isChecked());
    g.key(c.key);
    EXPECT_EQ(g.editor() == nullptr, c.endsEdit);
    EXPECT_EQ(g.grid->Row(), c.rowAfter);
    // The state stays as the user set it, and the cell keeps its text.
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(g.cell(3), "Enabled");
}

const CheckKeyCase kCheckKeys[] = {
    {"HomeStays", Qt::Key_Home, false, 3},    {"EscStays", Qt::Key_Escape, false, 3},
    {"LetterStays", Qt::Key_A, false, 3},     {"EndEnds", Qt::Key_End, true, 3},
    {"PgUpEnds", Qt::Key_PageUp, true, 3},    {"PgDnEnds", Qt::Key_PageDown, true, 3},
    {"LeftEnds", Qt::Key_Left, true, 3},      {"RightEnds", Qt::Key_Right, true, 3},
    {"EnterEnds", Qt::Key_Return, true, 3},   {"UpMovesUp", Qt::Key_Up, true, 2},
    {"DownMovesDown", Qt::Key_Down, true, 4},
};

INSTANTIATE_TEST_SUITE_P(Grid, CheckBoxKeys, ::testing::ValuesIn(kCheckKeys), CaseName{});

TEST(GridCheckBoxEditor, EveryToggleIsReportedOnceForTheCell)
{
    EditorGrid g(TEditorType::edCheckBox);
    ASSERT_TRUE(g.shown);
    std::vector<std::string> seen;
    g.grid->OnCheckBoxClick = [&](QObject*, int c, int r, bool on) {
        seen.push_back(std::to_string(c) + "," + std::to_string(r) + (on ? " on" : " off"));
    };
    g.open(2, "x");
    auto* box = g.editor<QCheckBox>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(box->isChecked());
    g.key(Qt::Key_Space);
    EXPECT_EQ(seen, (std::vector<std::string>{"2,2 on", "2,2 off"}));
    // Opened again: unchecked, and loading the box reports nothing.
    g.key(Qt::Key_Return);
    g.open(2, "x");
    EXPECT_FALSE(g.editor<QCheckBox>()->isChecked());
    EXPECT_EQ(seen.size(), 2u);
}

// The box covers the cell: a click anywhere on it toggles it once, beside the caption too.
TEST(GridCheckBoxEditor, AClickAnywhereOnTheBoxTogglesItOnce)
{
    EditorGrid g(TEditorType::edCheckBox);
    ASSERT_TRUE(g.shown);
    int toggles = 0;
    g.grid->OnCheckBoxClick = [&](QObject*, int, int, bool) { ++toggles; };
    g.open(2, "x");
    auto* box = g.editor<QCheckBox>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                      QPoint(box->width() - 3, box->height() / 2));
    QApplication::processEvents();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(toggles, 2);
    EXPECT_NE(g.editor(), nullptr);
    EXPECT_EQ(g.cell(2), "x");
}

// The box ticks as the button goes down, and the release is no second toggle; a press that
// ends away from the box has ticked it all the same.
TEST(GridCheckBoxEditor, ThePressTogglesTheBox)
{
    EditorGrid g(TEditorType::edCheckBox);
    ASSERT_TRUE(g.shown);
    int toggles = 0;
    g.grid->OnCheckBoxClick = [&](QObject*, int, int, bool) { ++toggles; };
    g.open(2, "x");
    auto* box = g.editor<QCheckBox>();
    ASSERT_NE(box, nullptr);
    const QPoint at(box->width() / 2, box->height() / 2);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(toggles, 1);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isDown());
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(toggles, 2);
    EXPECT_NE(g.editor(), nullptr);
}

// With rows picked one by one, Enter in the box advances and leaves the row reached picked
// alone, as an arrow key does.
TEST(GridCheckBoxEditor, EnterLeavesTheRowReachedPickedAlone)
{
    EditorGrid g(TEditorType::edCheckBox);
    ASSERT_TRUE(g.shown);
    g.grid->Navigation.AdvanceOnEnter = true;
    g.grid->MouseActions.SetDisjunctRowSelect(true);
    const auto picked = [&] {
        std::vector<int> rows;
        for (int r = 0; r < g.grid->RowCount(); ++r)
            if (g.grid->GetRowSelect(r))
                rows.push_back(r);
        return rows;
    };
    g.open(3, "x");
    g.grid->SetRowSelect(2, true);
    g.grid->SetRowSelect(4, true);
    ASSERT_EQ(picked(), (std::vector<int>{2, 4}));
    ASSERT_NE(g.editor<QCheckBox>(), nullptr);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.grid->Col(), kCol + 1);
    EXPECT_EQ(picked(), (std::vector<int>{3}));
}

TEST(GridCheckBoxEditor, AFocusLossEndsTheEdit)
{
    EditorGrid g(TEditorType::edCheckBox);
    ASSERT_TRUE(g.shown);
    g.open(2, "x");
    ASSERT_NE(g.editor(), nullptr);
    test::focusNewFieldBeside(*g.window);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(2), "x");
}

class ButtonGrid : public EditorGrid {
public:
    ButtonGrid() : EditorGrid(TEditorType::edButton)
    {
        grid->OnEllipsClick = [this](QObject*, int c, int r, QString& s) {
            ellipsis.push_back(std::to_string(c) + "," + std::to_string(r));
            s = s + "+";
        };
        grid->OnButtonClick = [this](QObject*, int c, int r) {
            ++clicks;
            clicked = std::to_string(c) + "," + std::to_string(r);
        };
    }
    QPushButton* button() const { return editor<QPushButton>(); }

    std::vector<std::string> ellipsis;
    int clicks = 0;
    std::string clicked;
};

TEST(GridButtonEditor, AClickShowsTheReturnedTextAndStoresItAtOnce)
{
    ButtonGrid g;
    ASSERT_TRUE(g.shown);
    g.open(2, "Run");
    QPushButton* b = g.button();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), "Run");
    // The button covers the cell's grid lines.
    const TRect R = g.grid->CellRect(kCol, 2);
    EXPECT_EQ(b->geometry(),
              QRect(R.Left - 1, R.Top - 1, R.Right - R.Left + 1, R.Bottom - R.Top + 1));
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(b->text(), "Run+");
    EXPECT_EQ(g.cell(2), "Run+");
    EXPECT_EQ(g.ellipsis, std::vector<std::string>{"2,2"});
    EXPECT_EQ(g.clicks, 1);
    // Space is a click too.
    g.key(Qt::Key_Space);
    EXPECT_EQ(g.cell(2), "Run++");
    EXPECT_EQ(g.clicks, 2);
    // Leaving keeps what the clicks stored.
    g.key(Qt::Key_Right);
    EXPECT_EQ(g.button(), nullptr);
    EXPECT_EQ(g.cell(2), "Run++");
    EXPECT_EQ(g.grid->Col(), kCol + 1);
}

TEST(GridButtonEditor, AClickNamesTheCurrentCellColumnFirst)
{
    ButtonGrid g;
    ASSERT_TRUE(g.shown);
    g.open(3, "Go");
    ASSERT_NE(g.button(), nullptr);
    QTest::mouseClick(g.button(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g.clicked, "2,3");
}

TEST(GridButtonEditor, EscPutsTheTextFromBeforeTheEditBack)
{
    ButtonGrid g;
    ASSERT_TRUE(g.shown);
    g.open(2, "Run");
    QTest::mouseClick(g.button(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(g.cell(2), "Run+");
    std::vector<int> down;
    g.grid->OnKeyDown = [&](QObject*, int& k, TShiftState) { down.push_back(k); };
    g.key(Qt::Key_Escape);
    EXPECT_EQ(g.button(), nullptr);
    EXPECT_EQ(g.cell(2), "Run");
    EXPECT_EQ(g.grid->Row(), 2);
    // Esc goes on to the grid's key handling once the edit has ended.
    EXPECT_EQ(down, std::vector<int>{VK_ESCAPE});
}

TEST(GridButtonEditor, MadeOnFirstUseOnly)
{
    ButtonGrid g;
    ASSERT_TRUE(g.shown);
    EXPECT_EQ(g.grid->findChild<QPushButton*>(), nullptr);
    g.open(1, "a");
    EXPECT_NE(g.grid->findChild<QPushButton*>(), nullptr);
}

}  // namespace
}  // namespace zfw
