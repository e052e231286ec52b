// Cell graphics that react, driven as a user would: radio buttons and three-state boxes by the
// mouse and Space (events in order), radio groups, ratings, and cell buttons pressed,
// released and lit under the mouse.
//
// Fixture: a 5 x 6 string grid in a shown window (one fixed row and column, columns of 60 px,
// rows of 22 px), edited in place; radio buttons in column 1, three-state boxes in column 2,
// cell (1, 4) read-only.

#include "grid/ExtGrid.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

class GraphicInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {300, 132});
        grid->SetOptions(grid->Options() | goEditing);
        ASSERT_EQ(grid->AddRadioButtonColumn(1), QString());
        ASSERT_EQ(grid->AddTriStateCheckBoxColumn(2, cbUnchecked), QString());
        grid->SetReadOnly(1, 4, true);
        ASSERT_TRUE(test::showActive(*window, *grid));
        grid->OnRadioButtonClick = [&](QObject*, int c, int r) {
            events.push_back("radio " + std::to_string(c) + "," + std::to_string(r) + " column "
                             + std::to_string(grid->GetRadioButtonColumnIndex(1)));
        };
        grid->OnCheckBoxChange = [&](QObject*, int c, int r, bool) {
            TCheckBoxState s = cbUnchecked;
            grid->GetCheckBoxState(c, r, s);
            events.push_back("change " + std::to_string(c) + "," + std::to_string(r) + " state "
                             + std::to_string(int(s)));
        };
        grid->OnCheckBoxClick = [&](QObject*, int c, int r, bool) {
            events.push_back("click " + std::to_string(c) + "," + std::to_string(r));
        };
    }

    QWidget* vp() const { return grid->viewport(); }
    QPoint at(int col, int row) const { return grid->CellRect(col, row).toQRect().center(); }
    void click(int col, int row) { QTest::mouseClick(vp(), Qt::LeftButton, {}, at(col, row)); }
    void space() { QTest::keyClick(grid, Qt::Key_Space); }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    std::vector<std::string> events;
};

TEST_F(GraphicInput, RadioButtonsByMouseExcludeEachOther)
{
    click(1, 2);
    click(1, 3);
    click(1, 3);
    EXPECT_EQ(grid->GetRadioButtonColumnIndex(1), 3);
    EXPECT_FALSE(grid->IsRadioButtonChecked(1, 2));
    const std::vector<std::string> expected = {"radio 1,2 column 2", "radio 1,3 column 3",
                                               "radio 1,3 column 3"};
    EXPECT_EQ(events, expected);
}

TEST_F(GraphicInput, ReadOnlyRadioButtonStaysUnlessAlwaysActive)
{
    click(1, 4);
    EXPECT_EQ(grid->GetRadioButtonColumnIndex(1), -1);
    EXPECT_TRUE(events.empty());
    grid->ControlLook.CheckAlwaysActive = true;
    click(1, 4);
    EXPECT_EQ(grid->GetRadioButtonColumnIndex(1), 4);
}

TEST_F(GraphicInput, RadioButtonBySpace)
{
    grid->FocusCell(1, 3);
    space();
    EXPECT_EQ(grid->GetRadioButtonColumnIndex(1), 3);
    const std::vector<std::string> expected = {"radio 1,3 column 3"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(grid->EditorMode()) << "Space on a radio button opens no editor";
}

TEST_F(GraphicInput, ThreeStateCyclesByMouseAndSpace)
{
    click(2, 2);
    click(2, 2);
    grid->FocusCell(2, 2);
    space();
    TCheckBoxState s = cbGrayed;
    ASSERT_TRUE(grid->GetCheckBoxState(2, 2, s));
    EXPECT_EQ(s, cbUnchecked) << "unchecked, grayed, checked, unchecked";
    const std::vector<std::string> expected = {"change 2,2 state 2", "click 2,2",
                                               "change 2,2 state 1", "click 2,2",
                                               "change 2,2 state 0", "click 2,2"};
    EXPECT_EQ(events, expected);
}

TEST_F(GraphicInput, RadioGroupClickChoosesTheItemUnderTheMouse)
{
    grid->SetRowHeights(1, 60);
    grid->AddRadio(3, 1, 0, 0, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    std::vector<int> chosen;
    grid->OnRadioClick = [&](QObject*, int, int, int idx) { chosen.push_back(idx); };
    const TRect r = grid->CellRect(3, 1);
    // Vertical items one line apart from the top: the last line is item 2.
    QTest::mouseClick(vp(), Qt::LeftButton, {}, QPoint(r.Left + 8, r.Top + 2 + 2 * 17 + 6));
    int idx = -1;
    grid->GetRadioIdx(3, 1, idx);
    EXPECT_EQ(idx, 2);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{3, 1})) << "made current";
    grid->FocusCell(3, 1);
    space();
    grid->GetRadioIdx(3, 1, idx);
    EXPECT_EQ(idx, 0) << "Space wraps to the first item";
    EXPECT_EQ(grid->GetCellEx(3, 1), QLatin1String("A"));
    const std::vector<int> expected = {2, 0};
    EXPECT_EQ(chosen, expected);
}

// A caller's click on a group by offset: the option there is chosen and told, the cell made
// current; an offset beside every option chooses nothing and tells nothing.
TEST_F(GraphicInput, RadioGroupClickByOffsetFromTheCaller)
{
    grid->SetRowHeights(1, 60);
    grid->AddRadio(3, 1, 0, 0, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    std::vector<int> chosen;
    grid->OnRadioClick = [&](QObject*, int, int, int idx) { chosen.push_back(idx); };
    grid->RadioGroupClick(3, 1, 8, 2 + 17 + 6);
    int idx = -1;
    grid->GetRadioIdx(3, 1, idx);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{3, 1}));
    grid->RadioGroupClick(3, 1, 8, 59);
    grid->GetRadioIdx(3, 1, idx);
    EXPECT_EQ(idx, 1) << "beyond the last option";
    EXPECT_EQ(chosen, std::vector<int>{1});
}

// A radio group in a cell that may not be edited ignores a click, unless RadioAlwaysActive.
TEST_F(GraphicInput, ReadOnlyRadioGroupFollowsTheClickOnlyWhenAlwaysActive)
{
    grid->SetRowHeights(1, 60);
    grid->AddRadio(3, 1, 0, 0, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    grid->SetReadOnly(3, 1, true);
    const TRect r = grid->CellRect(3, 1);
    const QPoint lastItem(r.Left + 8, r.Top + 2 + 2 * 17 + 6);
    int idx = -1;
    QTest::mouseClick(vp(), Qt::LeftButton, {}, lastItem);
    grid->GetRadioIdx(3, 1, idx);
    EXPECT_EQ(idx, 0);
    grid->ControlLook.RadioAlwaysActive = true;
    QTest::mouseClick(vp(), Qt::LeftButton, {}, lastItem + QPoint(0, 1));
    grid->GetRadioIdx(3, 1, idx);
    EXPECT_EQ(idx, 2);
}

// The options of a horizontal group follow each other at the width of their buttons: the
// look's RadioSize in the classic look, 16 pixels in the others. A click finds the option
// where it is drawn.
TEST_F(GraphicInput, RadioGroupClickFindsTheOptionsWhereTheLookDrawsThem)
{
    grid->SetColWidths(3, 200);
    grid->ControlLook.SetRadioSize(30);
    struct {
        TControlStyle style;
        int row;
        int option;
    } const cases[] = {{TControlStyle::csClassic, 2, 0}, {TControlStyle::csWinXP, 3, 1}};
    for (const auto& c : cases) {
        grid->ControlLook.SetControlStyle(c.style);
        grid->AddRadio(3, c.row, 1, 2,
                       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        const TRect r = grid->CellRect(3, c.row);
        // Past option A when its button is 16 wide, still on it when it is 30 wide.
        const int a = QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("A"));
        QTest::mouseClick(vp(), Qt::LeftButton, {},
                          QPoint(r.Left + 36 + a, (r.Top + r.Bottom) / 2));
        int idx = -1;
        grid->GetRadioIdx(3, c.row, idx);
        EXPECT_EQ(idx, c.option) << int(c.style);
    }
}

TEST_F(GraphicInput, RatingTakesHalfStepsAndCanBeRefused)
{
    grid->SetColWidths(3, 100);
    grid->AddRating(3, 2, 5, clYellow, clSilver);
    const TRect r = grid->CellRect(3, 2);
    QTest::mouseClick(vp(), Qt::LeftButton, {}, QPoint(r.Left + 30, r.Top + 8));
    EXPECT_EQ(grid->GetCellEx(3, 2), QLatin1String("1.5"));
    grid->OnRatingChange = [](QObject*, int, int, double& rate, bool& allow) { allow = rate < 2; };
    QTest::mouseClick(vp(), Qt::LeftButton, {}, QPoint(r.Left + 60, r.Top + 8));
    EXPECT_EQ(grid->GetCellEx(3, 2), QLatin1String("1.5"));
}

TEST_F(GraphicInput, CellButtonClicksOnReleaseOverItOnly)
{
    grid->AddButton(3, 2, 40, 16, QStringLiteral("Go"), haLeft, vaTop);
    std::vector<std::string> seen;
    grid->OnButtonClick = [&](QObject*, int c, int r) {
        seen.push_back("button " + std::to_string(c) + "," + std::to_string(r));
    };
    const TRect b = grid->GetCellButtonRect(3, 2);
    ASSERT_FALSE(b.isEmpty());
    const QPoint inside = b.toQRect().center();
    QTest::mousePress(vp(), Qt::LeftButton, {}, inside);
    EXPECT_TRUE(GetCellGraphic(*grid, 3, 2)->CellBoolean) << "held down";
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, inside);
    EXPECT_FALSE(GetCellGraphic(*grid, 3, 2)->CellBoolean);
    QTest::mousePress(vp(), Qt::LeftButton, {}, inside);
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, at(4, 4));
    EXPECT_FALSE(GetCellGraphic(*grid, 3, 2)->CellBoolean);
    const std::vector<std::string> expected = {"button 3,2"};
    EXPECT_EQ(seen, expected);
}

// A button filling its cell is drawn inside the cell's margin; a press on the cell's very edge
// is still the button's.
TEST_F(GraphicInput, AFullCellButtonTakesAPressOnTheCellsEdge)
{
    grid->AddButton(3, 2, 40, 16, QStringLiteral("Go"), haFull, vaFull);
    int clicks = 0;
    grid->OnButtonClick = [&](QObject*, int, int) { ++clicks; };
    const TRect r = grid->CellRect(3, 2);
    EXPECT_EQ(grid->GetCellButtonRect(3, 2), r);
    QTest::mouseClick(vp(), Qt::LeftButton, {}, QPoint(r.Left, r.Top));
    EXPECT_EQ(clicks, 1);
}

TEST_F(GraphicInput, ExpandButtonToggles)
{
    grid->AddExpand(3, 2, 50);
    std::vector<bool> states;
    grid->OnExpandClick = [&](QObject*, int, int, bool e) { states.push_back(e); };
    const QPoint p = grid->GetExpandButtonRect(3, 2).toQRect().center();
    QTest::mouseClick(vp(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(grid->GetExpandState(3, 2));
    const std::vector<bool> expected = {true};
    EXPECT_EQ(states, expected);
}

}  // namespace
}  // namespace zfw
