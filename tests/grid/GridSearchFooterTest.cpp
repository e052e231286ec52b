// The search bar driven by keys and clicks on the offscreen platform: typing finds from the
// first cell and turns the edit red on a miss, Enter and Ctrl+Enter step, the direction and
// the first-search-only settings, the highlight button and closing.

#include "grid/ExtGrid.h"
#include "grid/GridFooterPanel.h"
#include "grid/GridSearchFooter.h"

#include "ExtGridTestAccess.h"
#include "controls/ExtCheckBox.h"
#include "support/CaseName.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

// Three columns (one fixed), a header row and five data rows:
//        0       1        2
//   0   "apple" "head1"  "head2"
//   1   "1"     "pear"   "apricot"
//   2   "2"     "apple"  "plum"
//   3   "3"     "fig"    "grape"
//   4   "4"     "Apple"  "kiwi"
//   5   "5"     "lime"   "apple pie"
class SearchBarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = std::make_unique<TExtStringGrid>();
        g->setFrameShape(QFrame::NoFrame);
        g->SetColCount(3);
        g->SetRowCount(6);
        g->SetFixedCols(1);
        g->SetFixedRows(1);
        g->resize(500, 300);
        const char* cells[6][3] = {{"apple", "head1", "head2"}, {"1", "pear", "apricot"},
                                   {"2", "apple", "plum"},      {"3", "fig", "grape"},
                                   {"4", "Apple", "kiwi"},      {"5", "lime", "apple pie"}};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                g->SetCellEx(c, r, QString::fromLatin1(cells[r][c]));
        g->SearchFooter.SetVisible(true);
        g->show();
        bar = ExtGridTestAccess::searchFooterPanel(*g);
        edit = bar->edit();
    }

    QPoint current() const { return {g->Col(), g->Row()}; }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(edit, key, mods); }
    bool red() const { return edit->palette().color(QPalette::Base) == toQColor(kSearchMissColor); }

    std::unique_ptr<TExtStringGrid> g;
    TSearchFooterPanel* bar = nullptr;
    TRetEdit* edit = nullptr;
};

TEST_F(SearchBarFixture, MissTurnsRedAndBackspaceToAMatchMakesItCurrent)
{
    EXPECT_FALSE(bar->forwardButton()->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("grx"));
    EXPECT_TRUE(red());
    EXPECT_TRUE(bar->forwardButton()->isEnabled());
    EXPECT_TRUE(bar->backwardButton()->isEnabled());
    EXPECT_TRUE(bar->highlightButton()->isEnabled());
    press(Qt::Key_Backspace);
    EXPECT_FALSE(red());
    EXPECT_EQ(current(), QPoint(2, 3));
    EXPECT_EQ(g->SearchCell(), QPoint(2, 3));
    // An empty edit clears the red and disables the steps.
    QTest::keyClicks(edit, QStringLiteral("zz"));
    EXPECT_TRUE(red());
    edit->clear();
    EXPECT_FALSE(red());
    EXPECT_FALSE(bar->forwardButton()->isEnabled());
    EXPECT_FALSE(bar->highlightButton()->isEnabled());
    // Enter in the empty edit leaves the current cell where it is.
    press(Qt::Key_Return);
    EXPECT_EQ(current(), QPoint(2, 3));
}

TEST_F(SearchBarFixture, EnterStepsForwardAndCtrlEnterBack)
{
    std::vector<TSearchAction> actions;
    std::vector<QPoint> cells;
    g->OnSearchFooterAction = [&](QObject*, const QString&, int col, int row, TSearchAction a) {
        actions.push_back(a);
        cells.emplace_back(col, row);
    };
    QTest::keyClicks(edit, QStringLiteral("apple"));
    // Top to bottom, column by column; case-insensitive.
    EXPECT_EQ(current(), QPoint(1, 2));
    press(Qt::Key_Return);
    EXPECT_EQ(current(), QPoint(1, 4));
    press(Qt::Key_Enter);
    EXPECT_EQ(current(), QPoint(2, 5));
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(current(), QPoint(1, 4));
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(current(), QPoint(1, 2));
    EXPECT_EQ(edit->text(), QStringLiteral("apple"));
    // One first search per typed character, then the steps with the cells they found.
    const std::vector<TSearchAction> expected = {
        TSearchAction::saFindFirst, TSearchAction::saFindFirst,    TSearchAction::saFindFirst,
        TSearchAction::saFindFirst, TSearchAction::saFindFirst,    TSearchAction::saFindNext,
        TSearchAction::saFindNext,  TSearchAction::saFindPrevious, TSearchAction::saFindPrevious};
    EXPECT_EQ(actions, expected);
    EXPECT_EQ(cells.back(), QPoint(1, 2));

    // Match case: only the lower-case cells.
    bar->matchCaseBox()->SetChecked(true);
    edit->setText(QStringLiteral("Apple"));
    EXPECT_EQ(current(), QPoint(1, 4));
    press(Qt::Key_Return);
    EXPECT_EQ(g->SearchCell(), QPoint(-1, -1));
    EXPECT_EQ(current(), QPoint(1, 4));
}

// The bar and the program's own finds keep one last match: each goes on from the other's.
TEST_F(SearchBarFixture, StepsAndTheGridsFindShareTheLastMatch)
{
    QTest::keyClicks(edit, QStringLiteral("apple"));
    ASSERT_EQ(g->SearchCell(), QPoint(1, 2));
    EXPECT_EQ(g->FindNext(), QPoint(1, 4));
    EXPECT_EQ(g->SearchCell(), QPoint(1, 4));
    press(Qt::Key_Return);
    EXPECT_EQ(current(), QPoint(2, 5));
    EXPECT_EQ(g->FindFirst("fig", 0), QPoint(1, 3));
    EXPECT_EQ(g->SearchCell(), QPoint(1, 3));
}

TEST_F(SearchBarFixture, LeftRightWalksRowByRowBothWays)
{
    g->SearchFooter.SearchDirection = TSearchDirection::sdLeftRight;
    QTest::keyClicks(edit, QStringLiteral("p"));
    const std::vector<QPoint> forward = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {2, 3}, {1, 4}, {2, 5}};
    EXPECT_EQ(current(), forward[0]);
    for (size_t i = 1; i < forward.size(); ++i) {
        press(Qt::Key_Return);
        EXPECT_EQ(current(), forward[i]) << i;
    }
    for (size_t i = forward.size() - 1; i-- > 0;) {
        press(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(current(), forward[i]) << i;
    }
}

TEST_F(SearchBarFixture, FixedCellsOnlyForTheFirstSearch)
{
    g->SearchFooter.SearchFixedCells = true;
    QTest::keyClicks(edit, QStringLiteral("apple"));
    // The first search reaches the fixed corner cell ...
    EXPECT_EQ(g->SearchCell(), QPoint(0, 0));
    // ... a step walks the normal cells.
    press(Qt::Key_Return);
    EXPECT_EQ(g->SearchCell(), QPoint(1, 2));
    EXPECT_EQ(current(), QPoint(1, 2));
}

TEST_F(SearchBarFixture, HiddenRowsOnlyForTheFirstSearch)
{
    g->SearchFooter.SearchHiddenRows = true;
    g->HideRow(2);  // "apple" in column 1
    ASSERT_EQ(g->Cells(1, 2), QStringLiteral("fig"));
    QTest::keyClicks(edit, QStringLiteral("apple"));
    // Found in the hidden row (real row 2): not red, though the row cannot be shown.
    EXPECT_FALSE(red());
    EXPECT_EQ(g->SearchCell(), QPoint(1, 2));
    g->SearchFooter.SearchHiddenRows = false;
    edit->setText(QStringLiteral("apple "));
    edit->setText(QStringLiteral("apple"));
    EXPECT_EQ(current(), QPoint(1, 3));  // "Apple", display row 3
    press(Qt::Key_Return);
    EXPECT_EQ(current(), QPoint(2, 4));
}

TEST_F(SearchBarFixture, HighlightButtonMarksAndUnmarks)
{
    QTest::keyClicks(edit, QStringLiteral("pl"));
    QTest::mouseClick(bar->highlightButton(), Qt::LeftButton);
    ASSERT_TRUE(bar->highlightButton()->isChecked());
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("ap<hi>pl</hi>e"));
    EXPECT_EQ(g->Cells(2, 2), QStringLiteral("<hi>pl</hi>um"));
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("apple"));  // fixed cells stay
    // Typing on with the button down re-marks the new text and still finds through the tags.
    press(Qt::Key_U);
    EXPECT_EQ(g->Cells(2, 2), QStringLiteral("<hi>plu</hi>m"));
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("apple"));
    EXPECT_EQ(current(), QPoint(2, 2));
    QTest::mouseClick(bar->highlightButton(), Qt::LeftButton);
    EXPECT_EQ(g->Cells(2, 2), QStringLiteral("plum"));
}

TEST_F(SearchBarFixture, ClosingTheBarWhileMarkingTakesTheMarksAway)
{
    QTest::keyClicks(edit, QStringLiteral("pl"));
    QTest::mouseClick(bar->highlightButton(), Qt::LeftButton);
    ASSERT_EQ(g->Cells(2, 2), QStringLiteral("<hi>pl</hi>um"));
    g->SearchFooter.SetHintClose(QStringLiteral("Close"));  // the bar stays: so do the marks
    EXPECT_EQ(g->Cells(2, 2), QStringLiteral("<hi>pl</hi>um"));
    QTest::mouseClick(bar->exitButton(), Qt::LeftButton);
    EXPECT_EQ(g->Cells(2, 2), QStringLiteral("plum"));
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("apple"));
}

TEST_F(SearchBarFixture, AlwaysHighLightMarksAfreshAfterAChangeOfTheBar)
{
    g->SearchFooter.AlwaysHighLight = true;
    QTest::keyClicks(edit, QStringLiteral("pl"));
    ASSERT_EQ(g->Cells(2, 2), QStringLiteral("<hi>pl</hi>um"));
    g->SearchFooter.SetFindNextCaption(QStringLiteral("Next"));
    EXPECT_EQ(g->Cells(2, 2), QStringLiteral("plum"));
}

TEST_F(SearchBarFixture, CloseFiresTheEventAndHidesTheBar)
{
    int closed = 0;
    g->OnSearchFooterClose = [&](QObject* sender) {
        EXPECT_EQ(sender, g.get());
        EXPECT_TRUE(g->SearchFooter.Visible());
        ++closed;
    };
    const int withBar = g->viewport()->height();
    QTest::mouseClick(bar->exitButton(), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(g->SearchFooter.Visible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(g->viewport()->height(), withBar + TSearchFooterPanel::kHeight);
}

TEST_F(SearchBarFixture, ApplicationCanTakeTheSearchOver)
{
    std::vector<QString> seen;
    g->OnSearchEditChange = [&](QObject*, const QString& value, bool& defaultSearch) {
        seen.push_back(value);
        defaultSearch = false;
    };
    QTest::keyClicks(edit, QStringLiteral("zq"));
    EXPECT_EQ(seen, (std::vector<QString>{"z", "zq"}));
    EXPECT_FALSE(red());
    EXPECT_EQ(current(), QPoint(1, 1));
}

TEST_F(SearchBarFixture, WithoutAutoSearchStepsStartOverForANewText)
{
    g->SearchFooter.AutoSearch = false;
    QTest::keyClicks(edit, QStringLiteral("apple"));
    EXPECT_EQ(current(), QPoint(1, 1));  // typing alone does not search
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(current(), QPoint(1, 4));
    edit->setText(QStringLiteral("plum"));
    press(Qt::Key_Return);
    EXPECT_EQ(current(), QPoint(2, 2));
    EXPECT_EQ(g->SearchFooter.LastSearch, QStringLiteral("plum"));
}

// Steps near the end of a grid taller than its view: every step leaves the current row whole
// on screen and the view no further down than the last full page. 41 rows, one of them fixed;
// "ab" is in rows 3, 20 and 38, "b" also in rows 39 and 40. The floating footer shows the last
// row in its strip, so that row is not searched. Keys: n = Enter, p = Ctrl+Enter, u = the
// user scrolls the current row down to the last line.
struct StepNearTheEndCase {
    const char* name;
    bool footer;
    const char* text;
    const char* keys;
    int row;     // the current row after the last key
    bool found;  // whether the last key found a match
    int top;     // TopRow after the last key; the last full page starts at 34, 35 with the footer
};

const StepNearTheEndCase kStepsNearTheEnd[] = {
    {"NextToTheLastRow", false, "b", "nnnn", 40, true, 34},
    {"NextPastTheLastRow", false, "b", "nnnnn", 40, false, 34},
    {"NextPastAMatchAboveTheLastRow", false, "ab", "nnn", 38, false, 33},
    {"FooterNextToTheLastMatch", true, "b", "nnn", 39, true, 35},
    {"FooterNextPastTheLastMatch", true, "b", "nnnn", 39, false, 35},
    {"FooterNextPastAMatchAboveTheLastOne", true, "ab", "nnn", 38, false, 35},
    // Past the first match backwards, then again from the end of the grid.
    {"PreviousFromTheTopToTheLastRow", false, "b", "pp", 40, true, 34},
    {"FooterPreviousFromTheTopToTheLastMatch", true, "b", "pp", 39, true, 35},
    {"FooterPreviousBackToTheFirstMatchAndPast", true, "b", "nnnpppp", 3, false, 3},
    // With the found row scrolled down to the last line, a miss moves the view on by two.
    {"NextPastWithTheRowOnTheLastLine", false, "ab", "nnun", 38, false, 34},
    {"FooterNextPastWithTheRowOnTheLastLine", true, "ab", "nnun", 38, false, 35},
    // Away from the end a found row keeps one row under it, three with the footer.
    {"NextInTheMiddle", false, "ab", "n", 20, true, 15},
    {"FooterNextInTheMiddle", true, "ab", "n", 20, true, 18},
};

class SearchBarStepsNearTheEnd : public ::testing::TestWithParam<StepNearTheEndCase> {};

TEST_P(SearchBarStepsNearTheEnd, ViewStopsAtTheLastFullPage)
{
    const StepNearTheEndCase& c = GetParam();
    TExtStringGrid g;
    g.setFrameShape(QFrame::NoFrame);
    g.SetColCount(2);
    g.SetRowCount(41);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.resize(500, 210);
    for (const int r : {3, 20, 38})
        g.SetCellEx(1, r, QStringLiteral("ab"));
    for (const int r : {39, 40})
        g.SetCellEx(1, r, QStringLiteral("b"));
    g.FloatingFooter.SetVisible(c.footer);
    g.SearchFooter.SetVisible(true);
    g.show();
    TRetEdit* edit = ExtGridTestAccess::searchFooterPanel(g)->edit();
    QTest::keyClicks(edit, QString::fromLatin1(c.text));
    for (const char* k = c.keys; *k; ++k) {
        SCOPED_TRACE(std::string("after key ") + std::to_string(k - c.keys + 1));
        if (*k == 'u') {
            g.SetTopRow(g.Row() - g.VisibleRowCount() + 1);
            continue;
        }
        QTest::keyClick(edit, Qt::Key_Return, *k == 'p' ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_LE(g.TopRow(), g.geometryModel().maxTopRow());
        const TRect rowRect = g.CellRect(1, g.Row());
        EXPECT_GT(rowRect.Bottom, 0);
        EXPECT_LE(rowRect.Bottom, g.viewport()->height());
    }
    EXPECT_EQ(g.Row(), c.row);
    EXPECT_EQ(g.SearchCell() != QPoint(-1, -1), c.found);
    EXPECT_EQ(g.TopRow(), c.top);
}

INSTANTIATE_TEST_SUITE_P(Steps, SearchBarStepsNearTheEnd, ::testing::ValuesIn(kStepsNearTheEnd),
                         test::CaseName());

// The grid as a user sees it: the footer strip under the cells, the search bar under the
// strip, the edit red after a miss. ZFW_GRID_PNG names a file to keep the picture in.
TEST(GridSearchFooterLayout, RendersUnderTheCells)
{
    TExtStringGrid g;
    g.resize(520, 240);
    g.SetColCount(6);
    g.SetRowCount(8);
    for (int r = 1; r < 7; ++r) {
        g.SetCellEx(0, r, QString::number(r));
        g.SetCellEx(1, r, QString::number(r * 10));
        g.SetCellEx(2, r, QStringLiteral("item %1").arg(r));
    }
    g.FloatingFooter.SetVisible(true);
    g.SetColumnCalc(1, TColumnCalcType::acSUM);
    g.SetColumnCalc(2, TColumnCalcType::acCOUNT);
    g.CalcFooter(-1);
    g.SearchFooter.SetFindNextCaption(QStringLiteral("Next"));
    g.SearchFooter.SetFindPrevCaption(QStringLiteral("Previous"));
    g.SearchFooter.SetHighLightCaption(QStringLiteral("Highlight"));
    g.SearchFooter.SetMatchCaseCaption(QStringLiteral("Match case"));
    g.SearchFooter.SetVisible(true);
    g.show();
    TSearchFooterPanel* bar = ExtGridTestAccess::searchFooterPanel(g);
    QTest::keyClicks(bar->edit(), QStringLiteral("zz"));
    const QImage shot = g.grab().toImage();
    if (qEnvironmentVariableIsSet("ZFW_GRID_PNG"))
        shot.save(qEnvironmentVariable("ZFW_GRID_PNG"));
    const QRect editRect = bar->edit()->geometry().translated(bar->pos());
    EXPECT_EQ(shot.pixelColor(editRect.right() - 6, editRect.center().y()), QColor(Qt::red));
    // The strip's first pixel row under the cells is the footer's, not the grid's colour.
    const QRect strip = ExtGridTestAccess::footerPanel(g)->geometry();
    EXPECT_EQ(strip.bottom() + 1, bar->y());
    EXPECT_EQ(fromQColor(shot.pixelColor(strip.left() + 3 * 64 + 30, strip.center().y()))
                  & 0xFFFFFF,
              fromQColor(toQColor(g.FloatingFooter.Color(), g.palette())) & 0xFFFFFF);
}

TEST(GridSearchFooterLayout, ControlsAtTheirPlacesAndMirrored)
{
    TExtStringGrid g;
    g.resize(600, 200);
    g.SearchFooter.SetVisible(true);
    TSearchFooterPanel* bar = ExtGridTestAccess::searchFooterPanel(g);
    EXPECT_EQ(bar->edit()->geometry().topLeft(), QPoint(25, 6));
    EXPECT_EQ(bar->forwardButton()->geometry(), QRect(140, 5, 90, 23));
    EXPECT_EQ(bar->backwardButton()->geometry(), QRect(235, 5, 90, 23));
    EXPECT_EQ(bar->exitButton()->geometry(), QRect(5, 7, 14, 14));
    EXPECT_EQ(bar->highlightButton()->geometry(), QRect(330, 5, 90, 23));
    EXPECT_EQ(bar->matchCaseBox()->x(), 425);
    EXPECT_EQ(bar->matchCaseBox()->height(), 18);
    g.SearchFooter.SetShowHighLight(false);
    EXPECT_EQ(bar->matchCaseBox()->x(), 330);
    EXPECT_EQ(bar->highlightButton()->height(), 0);
    g.SearchFooter.SetShowFindNext(false);
    g.SearchFooter.SetShowFindPrev(false);
    g.SearchFooter.SetShowMatchCase(false);
    EXPECT_EQ(bar->forwardButton()->height(), 0);
    EXPECT_EQ(bar->backwardButton()->height(), 0);
    EXPECT_EQ(bar->matchCaseBox()->height(), 0);
    g.SearchFooter.SetShowFindNext(true);
    EXPECT_EQ(bar->forwardButton()->height(), 23);
    bar->setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(bar->exitButton()->x(), bar->width() - 5 - 14);
}

// Each change of the footer's settings reaches the bar: captions, hints, font and colours.
TEST(GridSearchFooterLayout, TheBarTakesTheFootersTextsFontAndColours)
{
    TExtStringGrid g;
    g.resize(600, 200);
    g.SearchFooter.SetVisible(true);
    g.show();
    TSearchFooterPanel* bar = ExtGridTestAccess::searchFooterPanel(g);
    g.SearchFooter.SetFindNextCaption(QStringLiteral("Onward"));
    g.SearchFooter.SetFindPrevCaption(QStringLiteral("Back"));
    g.SearchFooter.SetHighLightCaption(QStringLiteral("Mark"));
    g.SearchFooter.SetMatchCaseCaption(QStringLiteral("Exact"));
    g.SearchFooter.SetHintFindNext(QStringLiteral("next hint"));
    g.SearchFooter.SetHintFindPrev(QStringLiteral("previous hint"));
    g.SearchFooter.SetHintHighlight(QStringLiteral("mark hint"));
    g.SearchFooter.SetHintClose(QString());
    QFont big(QStringLiteral("DejaVu Sans"), 13);
    g.SearchFooter.SetFont(big);
    g.SearchFooter.SetColor(0x00FF00);  // green, as a colour value holds it
    EXPECT_EQ(bar->forwardButton()->text(), "Onward");
    EXPECT_EQ(bar->backwardButton()->text(), "Back");
    EXPECT_EQ(bar->highlightButton()->text(), "Mark");
    EXPECT_EQ(bar->matchCaseBox()->Caption(), "Exact");
    EXPECT_EQ(bar->forwardButton()->toolTip(), "next hint");
    EXPECT_EQ(bar->backwardButton()->toolTip(), "previous hint");
    EXPECT_EQ(bar->highlightButton()->toolTip(), "mark hint");
    EXPECT_EQ(bar->exitButton()->toolTip(), QString());  // no text, no tip
    EXPECT_EQ(bar->font().pointSize(), 13);
    EXPECT_EQ(bar->forwardButton()->font().pointSize(), 13);
    const QImage plain = bar->grab().toImage();
    EXPECT_EQ(plain.pixelColor(bar->width() - 3, 2), toQColor(TColor(0x00FF00)));
    // A second colour turns the bar into a gradient from the first.
    g.SearchFooter.SetColorTo(0x0000FF);
    EXPECT_EQ(g.SearchPanel.ColorTo(), TColor(0x0000FF));
    const QImage shaded = bar->grab().toImage();
    EXPECT_NE(shaded.pixelColor(bar->width() - 3, bar->height() - 2),
              plain.pixelColor(bar->width() - 3, bar->height() - 2));
}

struct ButtonLookCase {
    const char* name;
    TControlStyle style;
    bool adaptToTheme;
    bool flat;
};

const ButtonLookCase kButtonLooks[] = {
    {"Flat", TControlStyle::csFlat, false, true},
    {"Classic", TControlStyle::csClassic, false, false},
    {"WinXP", TControlStyle::csWinXP, false, false},
    {"Theme", TControlStyle::csTheme, false, false},
    {"ThemeAdapting", TControlStyle::csTheme, true, true},
    {"ClassicAdapting", TControlStyle::csClassic, true, true},
};

class GridSearchFooterButtons : public ::testing::TestWithParam<ButtonLookCase> {};

// The step and highlight buttons take the grid's control look when the bar's settings change;
// the close button is flat in every look.
TEST_P(GridSearchFooterButtons, FlatByTheControlLook)
{
    const ButtonLookCase& c = GetParam();
    TExtStringGrid g;
    // From the opposite look, so that every row sees a change.
    g.ControlLook.SetControlStyle(c.flat ? TControlStyle::csClassic : TControlStyle::csFlat);
    g.SearchFooter.SetVisible(true);
    g.ControlLook.SetControlStyle(c.style);
    g.SearchFooter.SetAutoThemeAdapt(c.adaptToTheme);
    g.SearchFooter.SetHintClose(QStringLiteral("Close"));
    TSearchFooterPanel* bar = ExtGridTestAccess::searchFooterPanel(g);
    for (const QToolButton* b :
         {bar->forwardButton(), bar->backwardButton(), bar->highlightButton()})
        EXPECT_EQ(b->autoRaise(), c.flat) << b->text().toStdString();
    EXPECT_TRUE(bar->exitButton()->autoRaise());
}

INSTANTIATE_TEST_SUITE_P(Looks, GridSearchFooterButtons, ::testing::ValuesIn(kButtonLooks),
                         test::CaseName());

// With the bar the cells end above it: a grid scrolled to its end still shows its last row
// whole, one at its top stays there, and closing the bar leaves the rows where they were.
TEST(GridSearchFooterLayout, TheLastRowStaysAboveTheBar)
{
    TExtStringGrid g;
    g.setFrameShape(QFrame::NoFrame);
    g.resize(300, 200);
    g.SetRowCount(40);
    g.show();
    g.SetRow(39);
    // A row out of view has an empty rectangle.
    const auto lastRowEnd = [&g] { return g.CellRect(1, 39).Bottom; };
    ASSERT_GT(lastRowEnd(), 0);
    ASSERT_LE(lastRowEnd(), g.viewport()->height());
    g.SearchFooter.SetVisible(true);
    EXPECT_GT(lastRowEnd(), 0);
    EXPECT_LE(lastRowEnd(), g.viewport()->height());
    EXPECT_EQ(g.TopRow() + g.VisibleRowCount(), g.RowCount());
    EXPECT_EQ(ExtGridTestAccess::searchFooterPanel(g)->height(), TSearchFooterPanel::kHeight);
    const int top = g.TopRow();
    g.SearchFooter.SetVisible(false);
    EXPECT_EQ(ExtGridTestAccess::searchFooterPanel(g)->height(), 0);
    EXPECT_EQ(g.TopRow(), top);
    g.SetTopRow(1);
    g.SearchFooter.SetVisible(true);
    EXPECT_EQ(g.TopRow(), 1);
}

}  // namespace
}  // namespace zfw
