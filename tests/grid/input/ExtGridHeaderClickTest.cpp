// Header clicks of a grid in an offscreen window: sorting by clicks (directions, the unsorting
// click, the key list with its numbered glyphs, where the current row goes) and the filter
// list under a header's glyph (choosing, checking, closing without taking the activation).

#include "grid/ExtGrid.h"
#include "grid/GridFilterDropList.h"
#include "grid/NoActiveForm.h"
#include "grid/core/GridSort.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"
#include "support/CaseName.h"
#include "support/PaintRegions.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zfw {
namespace {

// Five normal rows under one fixed row; column 1 letters, column 2 numbers, column 3 groups.
const QStringList kLetters{"d", "b", "e", "a", "c"};
const QStringList kNumbers{"10", "9", "100", "1", "50"};
const QStringList kGroups{"x", "y", "x", "y", "x"};

class HeaderFixture {
public:
    HeaderFixture()
    {
        grid = test::addSmallGrid<TExtStringGrid>(window, 4, 6, QSize(300, 200));
        for (int i = 0; i < kLetters.size(); ++i) {
            grid->SetCells(1, i + 1, kLetters[i]);
            grid->SetCells(2, i + 1, kNumbers[i]);
            grid->SetCells(3, i + 1, kGroups[i]);
        }
        grid->SetCells(1, 0, "Letter");
        grid->SetCells(2, 0, "Number");
        grid->SetCells(3, 0, "Group");
        grid->SortSettings.SetShow(true);
        grid->InitSortXRef();
        window.resize(300, 200);
        window.show();
        QApplication::processEvents();
    }
    QWidget* vp() const { return grid->viewport(); }
    QPoint headerMiddle(int col) const
    {
        const TRect r = grid->CellRect(col, 0);
        return QPoint((r.Left + r.Right) / 2 - 10, (r.Top + r.Bottom) / 2);
    }
    QPoint glyph(int col) const
    {
        const TRect r = grid->CellRect(col, 0);
        return QPoint(r.Right - 8, r.Top + 8);
    }
    void clickHeader(int col, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(vp(), Qt::LeftButton, mods, headerMiddle(col));
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < grid->RowCount(); ++r)
            out << grid->Cells(c, r);
        return out;
    }

    QWidget window;
    TExtStringGrid* grid = nullptr;
};

struct ClickCase {
    const char* name;
    std::function<void(TExtStringGrid&)> setup;
    std::vector<int> clicks;
    QStringList letters;  // column 1 after the clicks
    int sortColumn;
    int notices = -1;  // OnClickSort calls; -1: one per click
};

const ClickCase kClicks[] = {
    {"FirstClickAscending", {}, {1}, {"a", "b", "c", "d", "e"}, 1},
    {"SecondClickDescending", {}, {1, 1}, {"e", "d", "c", "b", "a"}, 1},
    {"ThirdClickAscendingAgain", {}, {1, 1, 1}, {"a", "b", "c", "d", "e"}, 1},
    {"NumbersByValue", {}, {2}, {"a", "b", "d", "c", "e"}, 2},
    {"OtherColumnStartsAscending", {}, {1, 1, 2}, {"a", "b", "d", "c", "e"}, 2},
    {"InitDirectionDescending",
     [](TExtStringGrid& g) { g.SortSettings.InitSortDirection = sdDescending; },
     {2},
     {"e", "c", "d", "b", "a"},
     2},
    {"UndoSortThirdClickRestores",
     [](TExtStringGrid& g) { g.SortSettings.UndoSort = true; },
     {1, 1, 1},
     kLetters,
     -1},
    {"NotShownNoSort",
     [](TExtStringGrid& g) { g.SortSettings.SetShow(false); },
     {1},
     kLetters,
     -1,
     0},
    {"FixedColumnNoSort", {}, {0}, kLetters, -1, 0},
    // A single body row has nothing to order: the click is no sort, and the form hears none.
    {"OneBodyRowNoSort",
     [](TExtStringGrid& g) { g.SetRowCount(2); },
     {1},
     kLetters.mid(0, 1),
     -1,
     0},
    {"HandlerRefuses",
     [](TExtStringGrid& g) {
         g.OnCanSort = [](QObject*, int col, bool& doSort) { doSort = col != 1; };
     },
     {1},
     kLetters,
     -1,
     0},
    {"IgnoredColumnNoSort",
     [](TExtStringGrid& g) { g.IgnoredColumns().Add(1); },
     {1},
     kLetters,
     -1,
     0},
    // Allowed by the handler, the click sorts by the column, but an ignored column compares
    // equal throughout and the column to its right decides (the numbers).
    {"HandlerAllowsAnIgnoredColumn",
     [](TExtStringGrid& g) {
         g.IgnoredColumns().Add(1);
         g.OnCanSort = [](QObject*, int, bool& doSort) { doSort = true; };
     },
     {1},
     {"a", "b", "d", "c", "e"},
     1},
};

class HeaderSortClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(HeaderSortClick, SortsAsTheClicksSay)
{
    const ClickCase& c = GetParam();
    HeaderFixture f;
    if (c.setup)
        c.setup(*f.grid);
    std::vector<int> notified;
    f.grid->OnClickSort = [&](QObject*, int col) { notified.push_back(col); };
    for (int col : c.clicks)
        f.clickHeader(col);
    EXPECT_EQ(f.column(1), c.letters);
    EXPECT_EQ(f.grid->SortSettings.Column, c.sortColumn);
    // Every click that sorted (or unsorted) is told; refused ones are not.
    EXPECT_EQ(int(notified.size()), c.notices < 0 ? int(c.clicks.size()) : c.notices);
}

INSTANTIATE_TEST_SUITE_P(Header, HeaderSortClick, ::testing::ValuesIn(kClicks), test::CaseName());

// A double click on a header border sizes the column to its texts; neither of its releases
// sorts, and neither does a click beside a border.
TEST(HeaderSortClick, NearAColumnBorderTheHeaderSizesInsteadOfSorting)
{
    HeaderFixture f;
    f.grid->SetOptions(f.grid->Options() | goColSizing);
    f.grid->MouseActions.AutoSizeColOnDblClick = true;
    f.grid->SetCells(1, 2, QStringLiteral("a text much wider than the column"));
    f.grid->SetCells(1, 4, QStringLiteral("z"));
    const QStringList before = f.column(1);
    const TRect r = f.grid->CellRect(1, 0);
    const QPoint border(r.Right - 2, r.Top + 5);
    QTest::mousePress(f.vp(), Qt::LeftButton, {}, border);
    QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, border);
    QTest::mouseDClick(f.vp(), Qt::LeftButton, {}, border);
    QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, border);
    EXPECT_GT(f.grid->ColWidths(1), r.Width());
    EXPECT_EQ(f.column(1), before);
    EXPECT_EQ(f.grid->SortSettings.Column, -1);

    const TRect first = f.grid->CellRect(1, 0);
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, QPoint(first.Left + 1, first.Top + 5));
    EXPECT_EQ(f.column(1), before);
    f.clickHeader(1);
    EXPECT_EQ(f.grid->SortSettings.Column, 1);
}

// A click on the sort row that a handler refuses leaves the order as it was but still
// repaints its header cell.
TEST(HeaderSortClick, ARefusedSortStillRepaintsTheHeaderCell)
{
    HeaderFixture f;
    f.grid->OnCanSort = [](QObject*, int, bool& doSort) { doSort = false; };
    test::PaintRegions spy;
    QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.headerMiddle(2));
    QApplication::processEvents();
    f.vp()->installEventFilter(&spy);
    QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, f.headerMiddle(2));
    QApplication::processEvents();
    f.vp()->removeEventFilter(&spy);
    EXPECT_EQ(f.column(1), kLetters);
    const QRect header = f.grid->CellRect(2, 0).toQRect();
    EXPECT_EQ(spy.painted.intersected(header), QRegion(header));
}

TEST(HeaderSortClick, AClickOnTheHeadersDropDownButtonDoesNotSort)
{
    HeaderFixture f;
    f.grid->ControlLook.FixedDropDownButton = true;
    f.grid->HoverFixedCells = THoverFixedCells::hfAll;
    int menus = 0;
    f.grid->OnFixedDropDownClick = [&](QObject*, int, int, QMenu*&, bool&) { ++menus; };
    const QRect button = f.grid->fixedDropDownButton(1, 0);
    ASSERT_FALSE(button.isEmpty());
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(f.column(1), kLetters) << "the button's click sorted the column";

    f.clickHeader(1);  // the rest of the header still sorts
    EXPECT_EQ(f.column(1), (QStringList{"a", "b", "c", "d", "e"}));
}

TEST(HeaderSortClick, ShiftClicksBuildTheKeyListAndNumberTheGlyphs)
{
    HeaderFixture f;
    f.grid->SortSettings.IndexShow = true;
    f.clickHeader(3);
    f.clickHeader(1, Qt::ShiftModifier);
    ASSERT_EQ(f.grid->SortIndexes.size(), 2u);
    EXPECT_EQ(f.column(3), (QStringList{"x", "x", "x", "y", "y"}));
    EXPECT_EQ(f.column(1), (QStringList{"c", "d", "e", "a", "b"}));
    // Shift on a listed column turns its direction.
    f.clickHeader(1, Qt::ShiftModifier);
    EXPECT_EQ(f.column(1), (QStringList{"e", "d", "c", "b", "a"}));
    // A plain click makes the column the only key.
    f.clickHeader(2);
    EXPECT_EQ(f.grid->SortIndexes, (std::vector<GridSortKey>{{2, false}}));
    EXPECT_EQ(f.column(2), (QStringList{"1", "9", "10", "50", "100"}));

    // Two keys again: each listed header carries a numbered glyph in the index colour; the
    // third column's header has none.
    f.clickHeader(1, Qt::ShiftModifier);
    const QImage shot = f.grid->grab().toImage();
    if (const QByteArray dir = qgetenv("ZFW_TEST_PNG_DIR"); !dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("header-index-glyphs.png"));
    auto hasIndexColour = [&](int col) {
        const TRect r = f.grid->CellRect(col, 0);
        const QColor want = QColor(255, 255, 0);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Right - 20; x < r.Right; ++x)
                if (shot.pixelColor(f.vp()->mapTo(f.grid, QPoint(x, y))) == want)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasIndexColour(1));
    EXPECT_TRUE(hasIndexColour(2));
    EXPECT_FALSE(hasIndexColour(3));
}

// OnClickSort hears the sort column as the click left it: -1 after the click that unsorted,
// the first key's column when a click adds a second key to a multi-column sort.
TEST(HeaderSortClick, TheHandlerHearsTheSortColumnTheClickLeft)
{
    HeaderFixture f;
    std::vector<int> told;
    f.grid->OnClickSort = [&](QObject*, int col) { told.push_back(col); };
    f.grid->SortSettings.UndoSort = true;
    for (int i = 0; i < 3; ++i)
        f.clickHeader(1);
    EXPECT_EQ(told, (std::vector<int>{1, 1, -1}));
    EXPECT_EQ(f.column(1), kLetters);

    told.clear();
    f.grid->SortSettings.IndexShow = true;
    f.clickHeader(3);
    f.clickHeader(1, Qt::ShiftModifier);
    EXPECT_EQ(told, (std::vector<int>{3, 3}));
    EXPECT_EQ(f.grid->SortSettings.Column, 3);
}

// A header with a check box: with PreciseCheckBoxCheck a release beside the box sorts, one
// on the box does not.
TEST(HeaderSortClick, ACheckBoxHeaderSortsBesideItsBoxOnly)
{
    HeaderFixture f;
    f.grid->SetColWidths(1, 120);
    ASSERT_EQ(f.grid->AddCheckBox(1, 0, false, false), QString());
    f.grid->MouseActions.PreciseCheckBoxCheck = true;
    const TRect r = f.grid->CellRect(1, 0);
    const QPoint beside(r.Right - 20, (r.Top + r.Bottom) / 2);
    QPoint onBox(-1, -1);
    for (int x = r.Left; x < r.Right && onBox.x() < 0; ++x)
        if (f.grid->IsInCheckBox(1, 0, x, beside.y()))
            onBox = QPoint(x + 2, beside.y());
    ASSERT_GE(onBox.x(), 0);
    ASSERT_FALSE(f.grid->IsInCheckBox(1, 0, beside.x(), beside.y()));
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, onBox);
    EXPECT_EQ(f.column(1), kLetters);
    QTest::mouseClick(f.vp(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(f.grid->SortSettings.Column, 1);
    EXPECT_EQ(f.column(1), (QStringList{"a", "b", "c", "d", "e"}));
}

// A row-select grid scrolled to the right, its current cell in a column out of view, the
// current row followed through the sort: KeepHorizScroll keeps the columns where they stand.
TEST(HeaderSortClick, KeepHorizScrollKeepsTheColumnsOfARowSelectGrid)
{
    for (const bool keep : {false, true}) {
        QWidget window;
        auto* g = test::addSmallGrid<TExtStringGrid>(window, 10, 8, {330, 200});
        g->SetOptions(g->Options() | goRowSelect);
        g->Navigation.KeepHorizScroll = keep;
        g->Navigation.MoveRowOnSort = true;
        g->SortSettings.SetShow(true);
        for (int r = 1; r < 8; ++r)
            g->SetCells(6, r, QString::number(9 - r));
        ASSERT_TRUE(test::showActive(window, *g));
        g->FocusCell(1, 2);
        g->SetLeftCol(5);
        g->InitSortXRef();
        const TRect h = g->CellRect(6, 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          QPoint((h.Left + h.Right) / 2, (h.Top + h.Bottom) / 2));
        EXPECT_EQ(g->Cells(6, g->Row()), "7") << "the row followed";
        EXPECT_EQ(g->LeftCol() == 5, keep) << keep;
    }
}

// A cell's control goes with its row: after the sort it stands over the row's new place.
TEST(HeaderSortClick, CellControlsStandOverTheirSortedRows)
{
    HeaderFixture f;
    auto* control = new QLineEdit;
    f.grid->SetCellControls(1, 1, control);  // row 1 holds "d"
    f.clickHeader(1);
    ASSERT_EQ(f.grid->Cells(1, 4), "d");
    EXPECT_EQ(f.grid->GetCellControls(1, 4), control);
    const TRect r = f.grid->CellRect(1, 4);
    EXPECT_EQ(control->geometry().topLeft(), QPoint(r.Left - 1, r.Top - 1));
    EXPECT_TRUE(control->isVisible());
}

// Column 3 (x y x y x) is listed as merged: it has no runs yet. A header click sort by it makes
// the runs x x x and y y, which AutoColumnMerge merges again after the sort.
class MergedColumnSort : public ::testing::TestWithParam<bool> {};

TEST_P(MergedColumnSort, AutoColumnMergeMergesTheSortedRuns)
{
    const bool autoMerge = GetParam();
    HeaderFixture f;
    const CellStore& store = f.grid->store();
    ExtGridTestAccess::SetMergedColumns(*f.grid, {3});
    EXPECT_FALSE(store.IsMergedCell(3, 1));
    f.grid->SortSettings.AutoColumnMerge = autoMerge;
    f.clickHeader(3);
    EXPECT_EQ(f.column(3), QStringList({"x", "x", "x", "y", "y"}));
    EXPECT_EQ(store.IsMergedCell(3, 2), autoMerge);
    EXPECT_EQ(store.IsMergedCell(3, 5), autoMerge);
    if (autoMerge) {
        EXPECT_TRUE(store.IsBaseCell(3, 1));
        EXPECT_TRUE(store.IsBaseCell(3, 4));
        EXPECT_EQ(store.BaseCell(3, 3), QPoint(3, 1));
    }
    QString why;
    EXPECT_TRUE(store.checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grid, MergedColumnSort, ::testing::Bool());

TEST(MergedColumns, SettingTheListMergesItsColumnsAndSplitsTheRest)
{
    HeaderFixture f;
    const CellStore& store = f.grid->store();
    for (int r = 1; r <= 5; ++r)
        f.grid->SetCells(1, r, r <= 2 ? "a" : "b");
    f.grid->SetCells(2, 1, "same");
    f.grid->SetCells(2, 2, "same");
    f.grid->MergeColumnCells(2, true);
    ASSERT_TRUE(store.IsMergedCell(2, 2));
    ExtGridTestAccess::SetMergedColumns(*f.grid, {1});
    EXPECT_EQ(ExtGridTestAccess::MergedColumns(*f.grid), QList<int>({1}));
    EXPECT_EQ(store.BaseCell(1, 2), QPoint(1, 1));
    EXPECT_EQ(store.BaseCell(1, 5), QPoint(1, 3));
    EXPECT_FALSE(store.IsMergedCell(2, 2));
    ExtGridTestAccess::SetMergedColumns(*f.grid, {});
    EXPECT_FALSE(store.IsMergedCell(1, 2));
}

struct RowCase {
    const char* name;
    bool moveRow;
    bool keepScroll;
    int expectedRow;  // the current row after sorting with row 1 ("d") current
    bool notified;
};

const RowCase kRows[] = {
    {"RowStaysOnItsNumber", false, false, 1, true},
    {"RowFollowsItsRow", true, false, 4, false},
    {"RowFollowsWithKeptScroll", true, true, 4, false},
};

class SortCurrentRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(SortCurrentRow, StaysOrFollows)
{
    const RowCase& c = GetParam();
    HeaderFixture f;
    f.grid->Navigation.MoveRowOnSort = c.moveRow;
    f.grid->Navigation.KeepScrollOnSort = c.keepScroll;
    f.grid->SetRow(1);
    std::vector<std::pair<int, int>> changes;
    f.grid->OnRowChanged = [&](QObject*, int from, int to) { changes.emplace_back(from, to); };
    const int top = f.grid->TopRow();
    f.clickHeader(1);
    EXPECT_EQ(f.grid->Row(), c.expectedRow);
    EXPECT_EQ(f.grid->Cells(1, f.grid->Row()), c.moveRow ? "d" : "a");
    if (c.keepScroll) {
        EXPECT_EQ(f.grid->TopRow(), top);
    }
    if (c.notified) {
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), std::make_pair(1, 1));
    }
    f.grid->SetRow(2);
    changes.clear();
    // The indexed sort never tells of the row.
    f.grid->SortIndexes = {{2, false}};
    f.grid->QSortIndexed();
    if (!c.moveRow) {
        EXPECT_TRUE(changes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Header, SortCurrentRow, ::testing::ValuesIn(kRows), test::CaseName());

// The filter list

class FilterList : public ::testing::Test, public HeaderFixture {
protected:
    FilterList()
    {
        grid->SetFilterDropDownAuto(true);
        window.activateWindow();
        m_active = QTest::qWaitForWindowActive(&window);
    }
    GridFilterDropList* list() const { return grid->filterDropList(); }
    bool m_active = false;
    void clickEntry(int index)
    {
        ASSERT_NE(list(), nullptr);
        const QRect r = list()->visualItemRect(list()->item(index));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    }
    void savePng(const char* name)
    {
        if (const QByteArray dir = qgetenv("ZFW_TEST_PNG_DIR"); !dir.isEmpty() && list())
            list()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }
};

TEST_F(FilterList, GlyphClickOpensTheValuesAndAChoiceFilters)
{
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(3));
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(grid->FilterListColumn(), 3);
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text(), "(All)");
    EXPECT_EQ(list()->item(2)->text(), "y");
    // Beside, not over the header: top 16 below the cell's top, left 16 before its right.
    const TRect cell = grid->CellRect(3, 0);
    const QPoint cellTopRight = vp()->mapToGlobal(QPoint(cell.Right, cell.Top));
    EXPECT_EQ(list()->geometry().top(), cellTopRight.y() + 16);
    // The list is no window the user switches to: the grid's window stays active.
    if (m_active) {
        EXPECT_EQ(QApplication::activeWindow(), &window);
    }
    savePng("filter-list-single.png");
    // The glyph click did not sort.
    EXPECT_EQ(column(1), kLetters);

    clickEntry(2);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(grid->FilterListColumn(), -1);
    EXPECT_EQ(column(3), (QStringList{"y", "y"}));
    EXPECT_TRUE(grid->FilterActive());

    // "(All)" takes the condition away.
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(3));
    clickEntry(0);
    EXPECT_EQ(column(3), kGroups);
    EXPECT_EQ(grid->Filter.Count(), 0);
}

// The size is read at each opening: Width x Height, or from the entries with AutoSize (rows
// times the row height, the widest text plus 8, and the frame around both).
TEST_F(FilterList, SizeFromTheSettingsAtEachOpening)
{
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(1));
    ASSERT_TRUE(list() && list()->isVisible());
    EXPECT_EQ(list()->size(), QSize(150, 150));
    grid->FilterDropDown.Width = 90;
    grid->FilterDropDown.Height = 70;
    QApplication::processEvents();
    EXPECT_EQ(list()->size(), QSize(150, 150)) << "the open list keeps its size";
    QTest::keyClick(grid, Qt::Key_Escape);
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(1));
    ASSERT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->size(), QSize(90, 70));
    QTest::keyClick(grid, Qt::Key_Escape);

    const QString longest = QStringLiteral("a value wider than the column");
    grid->SetCells(1, 2, longest);
    grid->FilterDropDown.AutoSize = true;
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(1));
    ASSERT_TRUE(list()->isVisible());
    ASSERT_EQ(list()->count(), 6);
    const int frame = 2 * list()->frameWidth();
    const QFontMetrics fm(grid->FilterDropDown.Font);
    EXPECT_EQ(list()->height(), 6 * list()->sizeHintForRow(0) + frame);
    EXPECT_EQ(list()->width(), fm.horizontalAdvance(longest) + 8 + frame);
}

TEST_F(FilterList, KeysOfTheGridWindowDriveTheOpenList)
{
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(3));
    ASSERT_TRUE(list() && list()->isVisible());
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(column(3), (QStringList{"x", "x", "x"}));
    // Escape closes without a choice.
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(3));
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(grid->FilterListColumn(), -1);
    EXPECT_EQ(column(3), (QStringList{"x", "x", "x"}));
}

TEST_F(FilterList, CheckListJoinsTheCheckedValuesAndStaysOpen)
{
    grid->FilterDropDownCheck = true;
    // A condition of another column goes when the check list speaks.
    TFilterData* other = grid->Filter.Add();
    other->Column = 2;
    other->Condition = "1*";
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(1));
    ASSERT_TRUE(list() && list()->isVisible());
    ASSERT_EQ(list()->count(), 6);
    clickEntry(1);  // a
    clickEntry(4);  // d
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(grid->FilterListColumn(), 1);
    savePng("filter-list-check.png");
    ASSERT_EQ(grid->Filter.Count(), 2);
    EXPECT_EQ(grid->Filter.Items(0)->Operation, TFilterOperation::foNONE);
    EXPECT_EQ(grid->Filter.Items(1)->Operation, TFilterOperation::foOR);
    EXPECT_EQ(column(1), (QStringList{"d", "a"}));
    // The header glyph of the column holding conditions is drawn active (blue), the others
    // plain.
    const QImage shot = grid->grab().toImage();
    if (const QByteArray dir = qgetenv("ZFW_TEST_PNG_DIR"); !dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("filter-header.png"));
    auto glyphHasBlue = [&](int col) {
        const TRect r = grid->CellRect(col, 0);
        for (int y = r.Top; y < r.Top + 19; ++y)
            for (int x = r.Right - 16; x <= r.Right - 3; ++x)
                if (shot.pixelColor(vp()->mapTo(grid, QPoint(x, y))) == QColor(0, 0, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(glyphHasBlue(1));
    EXPECT_FALSE(glyphHasBlue(2));
    // Unchecking one shows its rows again.
    clickEntry(4);
    EXPECT_EQ(column(1), (QStringList{"a"}));

    // A press outside closes it and clears the open column; the reopened list shows the
    // condition held checked.
    QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(100, 30));
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(100, 30));
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(grid->FilterListColumn(), -1);
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(1));
    ASSERT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->checkedIndexes(), (std::vector<int>{1}));
    // From the keyboard Space toggles the current entry; Enter changes nothing and the list
    // stays open.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->checkedIndexes(), (std::vector<int>{1}));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(list()->checkedIndexes(), (std::vector<int>{0, 1}));
}

// A click on the open column's glyph closes its list; on another column's glyph it opens
// that column's list at once.
TEST_F(FilterList, PressOnAGlyphWhileAListIsOpen)
{
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(2));
    ASSERT_TRUE(list() && list()->isVisible());
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(2));
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(grid->FilterListColumn(), -1);

    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(1));
    ASSERT_TRUE(list()->isVisible());
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(3));
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(grid->FilterListColumn(), 3);
    EXPECT_EQ(list()->count(), 3) << "(All), x and y";
}

// The focus moving from the grid to another control closes the list as a press elsewhere
// does, and clears the open column.
TEST_F(FilterList, FocusLeavingTheGridClosesTheList)
{
    auto* other = new QLineEdit(&window);
    other->setGeometry(0, 0, 40, 20);
    other->show();
    QTest::mouseClick(vp(), Qt::LeftButton, {}, glyph(3));
    ASSERT_TRUE(list() && list()->isVisible());
    // Showing the list may take the activation from the window offscreen; that closes nothing.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        GTEST_SKIP() << "the window cannot be made active here";
    grid->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    ASSERT_TRUE(list()->isVisible()) << "the grid keeping the focus keeps the list";
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(grid->FilterListColumn(), -1);
    EXPECT_EQ(column(3), kGroups);
}

// A window that never becomes active, shown and clicked over the grid, leaves the grid its
// focus and its window the activation.
TEST_F(FilterList, NoActiveFormLeavesTheGridItsFocus)
{
    grid->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    TNoActiveForm form(&window);
    form.setGeometry(QRect(vp()->mapToGlobal(QPoint(10, 10)), QSize(60, 40)));
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grid);
    if (m_active) {
        EXPECT_EQ(QApplication::activeWindow(), &window);
    }
}

// A caller's bare value with a space is a condition in quotes: unquoted it matches none of
// its own rows. Checked, chosen, and shown checked when the list opens again; an entry with a
// name of its own is shown checked by the condition its check stored.
TEST(FilterCallerList, ValueWithASpaceFiltersItsOwnRows)
{
    HeaderFixture f;
    const QStringList towns{"New York", "Boston", "New York", "Old York", "Boston"};
    for (int i = 0; i < towns.size(); ++i)
        f.grid->SetCells(1, i + 1, towns[i]);
    f.grid->SetFilterDropDownAuto(true);
    f.grid->OnGetColumnFilter = [](QObject*, int, QStringList& values) {
        values = QStringList{"New York", "Boston", "Far=\"Old York\""};
    };
    const QStringList newYork{"New York", "New York"};

    f.grid->FilterDropDownCheck = true;
    ASSERT_TRUE(f.grid->OpenFilterList(1));
    f.grid->DoFilterCheck({0, 2});
    ASSERT_EQ(f.grid->Filter.Count(), 2);
    EXPECT_EQ(f.grid->Filter.Items(0)->Condition, "\"New York\"");
    EXPECT_EQ(f.column(1), (QStringList{"New York", "New York", "Old York"}));
    f.grid->CloseFilterList();
    ASSERT_TRUE(f.grid->OpenFilterList(1));
    EXPECT_EQ(f.grid->filterDropList()->item(0)->text(), "New York");
    EXPECT_EQ(f.grid->filterDropList()->item(2)->text(), "Far");
    EXPECT_EQ(f.grid->filterDropList()->checkedIndexes(), (std::vector<int>{0, 2}));
    f.grid->CloseFilterList();

    f.grid->Filter.Clear();
    f.grid->SetFilterActive(false);
    f.grid->FilterDropDownCheck = false;
    ASSERT_TRUE(f.grid->OpenFilterList(1));
    f.grid->DoFilterSelect(0);
    EXPECT_EQ(f.column(1), newYork);
}

struct SelectCase {
    const char* name;
    bool autoUpdate;
    bool open;  // a list is open for column 3
    int index;
    int filterItems;
    int rowsShown;
};

const SelectCase kSelects[] = {
    {"ChoiceFiltersAtOnce", true, true, 1, 1, 3},
    {"WithoutAutoUpdateOnlyStored", false, true, 1, 1, 5},
    {"IndexOutsideOnlyCloses", true, true, 7, 0, 5},
    {"NegativeIndexOnlyCloses", true, true, -1, 0, 5},
    {"NoOpenColumnDoesNothing", true, false, 1, 0, 5},
};

class FilterSelect : public ::testing::TestWithParam<SelectCase> {};

TEST_P(FilterSelect, TurnsTheChoiceIntoTheColumnsCondition)
{
    const SelectCase& c = GetParam();
    HeaderFixture f;
    f.grid->SetFilterDropDownAuto(true);
    f.grid->AutoFilterUpdate = c.autoUpdate;
    int done = 0;
    f.grid->OnFilterDone = [&](QObject*) { ++done; };
    if (c.open) {
        ASSERT_TRUE(f.grid->OpenFilterList(3));
    }
    f.grid->DoFilterSelect(c.index);
    EXPECT_EQ(f.grid->FilterListColumn(), -1);
    EXPECT_EQ(f.grid->Filter.Count(), c.filterItems);
    EXPECT_EQ(f.grid->RowCount() - 1, c.rowsShown);
    EXPECT_EQ(done, c.autoUpdate && c.filterItems > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Header, FilterSelect, ::testing::ValuesIn(kSelects), test::CaseName());

// The check list of column 1 ("(All)", a .. e) with entries checked; a condition of column 2
// stands before.
struct CheckCase {
    const char* name;
    bool autoUpdate;
    bool open;
    std::vector<int> checked;
    bool handlerTakesB;      // OnFilterCheck turns entry 1's condition into "b"
    QStringList conditions;  // the Filter's items afterwards, in order
    QStringList calls;       // "index name=condition" as OnFilterCheck saw them
    QStringList letters;     // column 1 as shown
};

const CheckCase kChecks[] = {
    {"CheckedValuesJoinedByOr",
     true,
     true,
     {1, 4},
     false,
     {"a", "d"},
     {"1 a=a", "4 d=d"},
     {"d", "a"}},
    {"WithoutAutoUpdateOnlyStored",
     false,
     true,
     {1, 4},
     false,
     {"a", "d"},
     {"1 a=a", "4 d=d"},
     kLetters},
    // The handler sees the clear entry's condition already empty; it matches every row.
    {"AllShowsEveryRow", true, true, {0, 1}, false, {"", "a"}, {"0 (All)=", "1 a=a"}, kLetters},
    {"HandlerChangesTheStoredCondition",
     true,
     true,
     {1, 4},
     true,
     {"b", "d"},
     {"1 a=a", "4 d=d"},
     {"d", "b"}},
    {"NothingCheckedClearsEveryCondition", true, true, {}, false, {}, {}, kLetters},
    {"NoOpenColumnDoesNothing", true, false, {1}, false, {"1*"}, {}, kLetters},
};

class FilterCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FilterCheck, TurnsTheCheckedEntriesIntoConditions)
{
    const CheckCase& c = GetParam();
    HeaderFixture f;
    f.grid->SetFilterDropDownAuto(true);
    f.grid->FilterDropDownCheck = true;
    f.grid->AutoFilterUpdate = c.autoUpdate;
    TFilterData* other = f.grid->Filter.Add();
    other->Column = 2;
    other->Condition = "1*";
    QStringList calls;
    f.grid->OnFilterCheck = [&](QObject* Sender, int Column, int ItemIndex,
                                const QString& FriendlyName, QString& FilterCondition,
                                GridFilterDropList* CheckList) {
        EXPECT_EQ(Sender, f.grid);
        EXPECT_EQ(Column, 1);
        EXPECT_EQ(CheckList, f.grid->filterDropList());
        calls << QStringLiteral("%1 %2=%3").arg(ItemIndex).arg(FriendlyName, FilterCondition);
        if (c.handlerTakesB && ItemIndex == 1)
            FilterCondition = QStringLiteral("b");
    };
    if (c.open) {
        ASSERT_TRUE(f.grid->OpenFilterList(1));
    }
    f.grid->DoFilterCheck(c.checked);
    EXPECT_EQ(calls, c.calls);
    QStringList conditions;
    for (int i = 0; i < f.grid->Filter.Count(); ++i) {
        const TFilterData* item = f.grid->Filter.Items(i);
        conditions << item->Condition;
        if (c.open) {
            EXPECT_EQ(item->Column, 1);
            EXPECT_EQ(item->Operation, i == 0 ? TFilterOperation::foNONE : TFilterOperation::foOR);
        }
    }
    EXPECT_EQ(conditions, c.conditions);
    EXPECT_EQ(f.column(1), c.letters);
    // The list stays open for further checks.
    EXPECT_EQ(f.grid->FilterListColumn(), c.open ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(Header, FilterCheck, ::testing::ValuesIn(kChecks), test::CaseName());

}  // namespace
}  // namespace zfw
