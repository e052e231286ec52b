// The string grid as a new grid and after Loaded: every starting value in one golden listing
// (tests/data/grid/ExtGridDefaults.txt), and the steps Loaded takes.

#include "controls/ESGEdit.h"
#include "grid/ExtGrid.h"
#include "grid/edit/GridEditBtn.h"

#include "ExtGridTestAccess.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPageSize>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <type_traits>

namespace zfw {
namespace {

// Writes every published setting of a new TExtStringGrid as "name = value" lines and compares the
// text with a golden file, rewriting that file first when ZFW_UPDATE_GOLDEN is set. The remaining
// tests cover four things: private starting state read through ExtGridTestAccess, the options and
// limits that Loaded applies, how SizeWithForm grids follow their window's size changes, and what
// Assign copies. The listing helpers (hex, shown, addFacet) exist only to feed describeDefaults.
// hex writes a colour as "0x" plus uppercase digits: 255 gives "0xff", toUpper turns that into
// "0XFF", and the replace restores the small x, giving "0xFF".
QString hex(TColor c) { return QStringLiteral("0x%1").arg(c, 0, 16).toUpper().replace(u'X', u'x'); }

// A setting's value as the listing shows it: colours in hex, flags as words, choices by
// their ordinal, points as "x,y", lists joined by commas, a character as itself (by its code
// when it does not print).
template <class V>
QString shown(const V& v)
{
    // The order of these branches matters: bool is an integral type, so it must be caught before
    // the integral branch, and a TColor must be caught there too so it prints in hex rather than
    // decimal. The final branch applies to any other type and expects it to have count().
    if constexpr (std::is_same_v<V, bool>)
        return v ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<V, TColor>)
        return hex(v);
    else if constexpr (std::is_enum_v<V>)
        return QString::number(static_cast<long long>(v));
    else if constexpr (std::is_integral_v<V>)
        return QString::number(v);
    else if constexpr (std::is_same_v<V, QString>)
        return v;
    else if constexpr (std::is_same_v<V, QChar>)
        return v.isPrint() ? QString(v) : QString::number(v.unicode());
    else if constexpr (std::is_same_v<V, QPoint>)
        return QStringLiteral("%1,%2").arg(v.x()).arg(v.y());
    else if constexpr (std::is_same_v<V, QStringList>)
        return v.join(u',');
    else if constexpr (std::is_same_v<V, QPageSize>)
        return v.name();
    else
        return QString::number(v.count());  // a character set: how many it holds
}

// The published settings of one facet, listed from its field table under a heading line.
template <class Api>
void addFacet(QStringList& out, const char* heading, const TExtStringGrid& g)
{
    // A heading such as "[look]" opens each facet's block, so a diff against the golden file shows
    // which facet a changed line belongs to.
    out << QStringLiteral("[%1]").arg(QLatin1String(heading));
    // The grid is passed as the facet's Api type, so only that facet's field table is walked. The
    // generic lambda picks the matching shown branch at compile time from each field's type.
    forEachField(static_cast<const Api&>(g), [&](const char* name, const auto& value) {
        out << QStringLiteral("%1 = %2").arg(QLatin1String(name), shown(value));
    });
}

// One "name = value" line per published setting; what a new grid shows of itself. The facets'
// settings come from their field tables; the rest are the store's, the base grid's and the
// owned settings objects'.
QString describeDefaults(TExtStringGrid& g)
{
    // Lines are collected in order and joined at the end, so the order of the add calls below is
    // the order of the golden file.
    QStringList out;
    auto add = [&](const char* name, const QString& value) {
        out << QStringLiteral("%1 = %2").arg(QLatin1String(name), value);
    };
    auto num = [](long long v) { return QString::number(v); };
    auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    add("ColCount", num(g.ColCount()));
    add("RowCount", num(g.RowCount()));
    add("FixedCols", num(g.FixedCols()));
    add("FixedRows", num(g.FixedRows()));
    add("DefaultRowHeight", num(g.DefaultRowHeight()));
    add("FixedRowHeight", num(g.store().FixedRowHeight()));
    // Row 9 is the last row of a new grid, which has 10 rows (see the failed Assign at the end of
    // this file).
    add("RowHeights[9]", num(g.RowHeights(9)));
    add("Width", num(g.width()));
    add("Height", num(g.height()));
    add("ScrollBars", num(int(g.ScrollBars())));
    add("WordWrap", flag(g.store().WordWrap()));
    add("NumHiddenColumns", num(g.store().NumHiddenColumns()));
    // From FixedFooters on, most entries read plain public members rather than accessors.
    add("FixedFooters", num(g.FixedFooters));
    add("Modified", flag(g.Modified));
    add("FixedFont", g.FixedFont.family() + (g.FixedFont.bold() ? " bold" : ""));
    add("ActiveCellFont.Bold", flag(g.ActiveCellFont.bold()));
    add("ActiveRowShow", flag(g.ActiveRowShow));
    add("ActiveRowColor", hex(g.ActiveRowColor));
    add("ActiveRowColorTo", hex(g.ActiveRowColorTo));
    add("ActiveRowMirrorColor", hex(g.ActiveRowMirrorColor));
    add("ActiveRowMirrorColorTo", hex(g.ActiveRowMirrorColorTo));
    add("SelectionStyle", num(int(g.SelectionStyle)));
    add("HoverRow", flag(g.HoverRow));
    add("HoverRowColor", hex(g.HoverRowColor));
    add("HoverRowColorTo", hex(g.HoverRowColorTo));
    add("HoverRowCells", num(int(g.HoverRowCells)));
    add("GridLineWidth", num(g.GridLineWidth()));
    add("DefaultDrawing", flag(g.DefaultDrawing()));
    add("Look", num(int(g.Look())));
    add("ComponentStyle", num(int(g.componentStyle())));
    add("Navigation.AlwaysEdit", flag(g.Navigation.AlwaysEdit));
    add("SearchFooter.Visible", flag(g.SearchFooter.Visible()));
    add("SearchFooter.Color", hex(g.SearchFooter.Color()));
    add("SearchFooter.ColorTo", hex(g.SearchFooter.ColorTo()));
    add("FocusHelper.Enabled", flag(g.FocusHelper.Enabled));
    add("Grouping.HeaderUnderline", flag(g.Grouping.HeaderUnderline));
    add("Grouping.HeaderLineColor", hex(g.Grouping.HeaderLineColor));
    add("Grouping.HeaderLineWidth", num(g.Grouping.HeaderLineWidth));
    add("Grouping.SummaryLine", flag(g.Grouping.SummaryLine));
    add("Grouping.SummaryLineColor", hex(g.Grouping.SummaryLineColor));
    add("Grouping.SummaryLineWidth", num(g.Grouping.SummaryLineWidth));
    add("Grouping.ShowGroupCount", flag(g.Grouping.ShowGroupCount));
    add("Grouping.GroupCountFormat", g.Grouping.GroupCountFormat);
    add("SortSettings.Show", flag(g.SortSettings.Show()));
    add("SortSettings.Row", num(g.SortSettings.Row()));
    add("SortSettings.HeaderColor", hex(g.SortSettings.HeaderColor()));
    add("SortSettings.HeaderColorTo", hex(g.SortSettings.HeaderColorTo()));
    add("SortSettings.HeaderMirrorColor", hex(g.SortSettings.HeaderMirrorColor()));
    add("SortSettings.HeaderMirrorColorTo", hex(g.SortSettings.HeaderMirrorColorTo()));
    add("CellNode.NodeIndent", num(g.CellNode.NodeIndent()));
    add("ControlLook.DropDownAlwaysVisible", flag(g.ControlLook.DropDownAlwaysVisible()));
    add("ControlLook.SpinButtonsAlwaysVisible", flag(g.ControlLook.SpinButtonsAlwaysVisible()));
    add("ControlLook.ControlStyle", num(int(g.ControlLook.ControlStyle())));
    add("ControlLook.DropDownHeader.Height", num(g.ControlLook.DropDownHeader().Height));
    add("ControlLook.DropDownFooter.SizeGrip", flag(g.ControlLook.DropDownFooter().SizeGrip));
    // One line per fixed-gradient role, from 0 to kFixedGradientCount - 1, each index cast to
    // TFixedGradient.
    for (int role = 0; role < kFixedGradientCount; ++role)
        add(qPrintable(QStringLiteral("ControlLook.FixedGradient[%1]").arg(role)),
            hex(g.ControlLook.FixedGradient(TFixedGradient(role))));
    add("SearchPanel.Height", num(g.SearchPanel.Height()));
    add("FloatingFooter.Visible", flag(g.FloatingFooter.Visible()));
    add("Filter.Count", num(g.Filter.Count()));
    add("ShowModified.Enabled", flag(g.ShowModified.Enabled));
    // Both owned edit buttons are described the same way. isVisibleTo(&g) asks whether the button
    // would show once the grid shows; the grid here is never shown, so isVisible alone would
    // report false for both.
    for (auto [name, e] : {std::pair<const char*, TEsgEditBtn*>{"EditBtn", g.editBtn()},
                           {"UnitEditBtn", g.unitEditBtn()}})
        add(name, QStringLiteral("parent %1, enabled %2, visible %3, caption \"%4\", frame %5")
                      .arg(flag(e->parent() == &g), flag(e->isEnabled()), flag(e->isVisibleTo(&g)),
                           e->buttonCaption(), flag(e->hasFrame())));
    add("Version", g.Version());
    add("VersionString", g.GetVersionString());
    // The number is cast to TColor only so that hex can print it.
    add("VersionNr", hex(TColor(g.GetVersionNr())));
    add("Loaded", flag(g.isLoaded()));
    // The facet blocks come after all single settings, in this fixed order.
    addFacet<ExtGridPaintApi>(out, "look", g);
    addFacet<ExtGridInputApi>(out, "mouse, keys and hints", g);
    addFacet<ExtGridEditApi>(out, "editing", g);
    addFacet<ExtGridClipboardApi>(out, "clipboard", g);
    addFacet<GridExchangeFields>(out, "exchange", g);
    addFacet<ExtGridPrintApi>(out, "print", g);
    addFacet<ExtGridDataApi>(out, "data", g);
    // The trailing newline makes the listing end like a text file, so it matches the file as read.
    return out.join(u'\n') + u'\n';
}

TEST(ExtGridDefaults, NewGridMatchesTheGoldenListing)
{
    TExtStringGrid grid;
    // ZFW_TEST_DATA_DIR is a string macro joined to the relative path at compile time.
    const QString path = QStringLiteral(ZFW_TEST_DATA_DIR "/grid/ExtGridDefaults.txt");
    const QString got = describeDefaults(grid);
    // In update mode the file is written before the comparison below, so that run compares the
    // listing with itself and passes.
    if (qEnvironmentVariableIsSet("ZFW_UPDATE_GOLDEN")) {
        ASSERT_TRUE(test::writeFile(path, got.toUtf8()));
    }
    // Both sides are compared as std::string so that a failure prints the two texts.
    EXPECT_EQ(got.toStdString(), QString::fromUtf8(test::readFile(path)).toStdString());
    QString why;
    // why receives the store's explanation when its internal counts disagree.
    EXPECT_TRUE(grid.store().checkConsistency(&why)) << why.toStdString();
}

// The grid's own state (not settings) as a new grid holds it: nothing pressed, hovered,
// clipped, grouped or printed yet.
TEST(ExtGridDefaults, NewGridStateStartsEmpty)
{
    TExtStringGrid grid;
    // (-1, -1) stands for "no cell" in the hover and hint positions.
    const QPoint none(-1, -1);
    EXPECT_EQ(grid.FNumNodes, 0);
    EXPECT_EQ(ExtGridTestAccess::numCellControls(grid), 0);
    EXPECT_EQ(ExtGridTestAccess::hoverFixedCell(grid), none);
    // Print pages run from 1 to 1, and the page number is 0 until anything prints.
    EXPECT_EQ(ExtGridTestAccess::printPageFrom(grid), 1);
    EXPECT_EQ(ExtGridTestAccess::printPageTo(grid), 1);
    EXPECT_EQ(ExtGridTestAccess::printPageNum(grid), 0);
    EXPECT_EQ(grid.FilterLevel, 0);
    EXPECT_EQ(ExtGridTestAccess::lastHintPos(grid), none);
    EXPECT_EQ(grid.GroupColumn, -1);
    EXPECT_EQ(ExtGridTestAccess::mouseSelectStart(grid), -1);
    EXPECT_EQ(ExtGridTestAccess::officeThemeSeen(grid), otUnknown);
    EXPECT_EQ(grid.FHoverRowIdx, -1);
    // Custom selection is the one flag that starts switched on.
    EXPECT_TRUE(grid.FCustomSelect);
}

// One case of the Loaded option move: the options given before Loaded, and the AlwaysEdit value
// expected afterwards.
struct LoadedCase {
    const char* name;
    TGridOptions options;
    bool alwaysEdit;  // Navigation.AlwaysEdit afterwards
};

// The first case adds goAlwaysShowEditor to the default options; the second uses the defaults
// alone, so AlwaysEdit must stay false.
const LoadedCase kLoadedCases[] = {
    {"AlwaysShowEditorBecomesAlwaysEdit", TGridOptions(kDefaultGridOptions | goAlwaysShowEditor),
     true},
    {"WithoutItNothingChanges", kDefaultGridOptions, false},
};

class ExtGridLoaded : public ::testing::TestWithParam<LoadedCase> {};

TEST_P(ExtGridLoaded, EditorOptionMovesToNavigation)
{
    TExtStringGrid grid;
    grid.SetOptions(GetParam().options);
    grid.Loaded();
    // Loaded always clears the editor option. Its effect survives only as Navigation.AlwaysEdit.
    EXPECT_FALSE(grid.Options().testFlag(goAlwaysShowEditor));
    EXPECT_EQ(grid.Navigation.AlwaysEdit, GetParam().alwaysEdit);
    EXPECT_TRUE(grid.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(Options, ExtGridLoaded, ::testing::ValuesIn(kLoadedCases),
                         test::CaseName());

// The lower limits a loaded grid gets are its public limits: a caller reads them, lifts them
// with 0, and a limit it gave before loading stays.
TEST(ExtGridLoadedSteps, LowerLimitsArePublicAndCanBeLifted)
{
    // Three columns, so column 2 exists and is empty.
    TExtStringGrid grid;
    grid.SetColCount(3);
    // A limit set before Loaded; the check below shows that Loaded keeps it rather than replacing
    // it.
    grid.MinRowHeight = 30;
    grid.Loaded();
    EXPECT_EQ(grid.MinColWidth, 10);
    EXPECT_EQ(grid.MinRowHeight, 30);
    // An empty column fitted with the limit in place is raised to MinColWidth, 10 pixels.
    grid.AutoSizeCol(2, 0);
    EXPECT_EQ(grid.ColWidths(2), 10);
    // 0 removes the limit, so the same fit gives the bare 8-pixel margins.
    grid.MinColWidth = 0;
    grid.AutoSizeCol(2, 0);
    EXPECT_EQ(grid.ColWidths(2), 8) << "an empty column keeps its margins only";
}

TEST(ExtGridLoadedSteps, HeadersShownMinimumsRecordedColumnsSized)
{
    TExtStringGrid grid;
    grid.SetDefaultRowHeight(25);
    // Column 0 gets an empty header. "\\n" is a backslash and an n, not a line break, so column 2
    // is checked only by its start.
    grid.SetColumnHeaders({"", "Name", "Address\\nwith a long second line"});
    // Row 0 is overwritten before Loaded to show that Loaded writes the headers back.
    grid.SetCellEx(2, 0, "overwritten");
    grid.SetCellEx(1, 3, "a rather long text in column one");
    grid.AutoSize = true;
    grid.Loaded();
    // The headers are written again over what stood in row 0.
    EXPECT_EQ(grid.GetCellEx(1, 0), "Name");
    EXPECT_TRUE(grid.GetCellEx(2, 0).startsWith("Address"));
    // The row minimum recorded by Loaded is the default row height that was set, 25.
    EXPECT_EQ(grid.MinRowHeight, 25);
    EXPECT_EQ(grid.MinColWidth, 10);
    // Auto-size: the long text fits with the cell's margins and 4 pixels more, the fixed
    // column keeps its width.
    EXPECT_EQ(grid.ColWidths(1),
              QFontMetrics(grid.font()).horizontalAdvance("a rather long text in column one") + 8
                  + 4);
    // 64 is the width column 0 had before the fit, because fixed columns are left alone.
    EXPECT_EQ(grid.ColWidths(0), 64);
    // The base-class view of the widths and the store must agree after the fit.
    EXPECT_EQ(static_cast<TStringGrid&>(grid).ColWidths(1), grid.store().ColWidths(1));
}

// A look set while the form loads is applied once loading ends, over colours stored before
// it; the column order is recorded from the loaded columns.
TEST(ExtGridLoadedSteps, LookSetWhileLoadingIsAppliedAndColumnOrderRecorded)
{
    // A reference grid that is loaded before the look is set; its colours are what the look gives
    // a grid that is already loaded.
    TExtStringGrid loaded;
    loaded.SetColCount(4);
    loaded.Loaded();
    loaded.SetLook(TGridLook::glVKT);

    TExtStringGrid grid;
    grid.SetColCount(4);
    grid.SetGridLineColor(clRed);
    grid.SetGridFixedLineColor(clRed);
    // The look is set before Loaded, so the red colours still stand until loading ends (checked
    // next).
    grid.SetLook(TGridLook::glVKT);
    EXPECT_EQ(grid.GridLineColor, clRed);
    grid.Loaded();
    EXPECT_EQ(grid.Look(), TGridLook::glVKT);
    EXPECT_EQ(grid.GridLineColor, loaded.GridLineColor);
    EXPECT_EQ(grid.GridFixedLineColor, loaded.GridFixedLineColor);
    EXPECT_EQ(grid.ControlLook.FixedGradientFrom(), loaded.ControlLook.FixedGradientFrom());
    EXPECT_EQ(grid.ControlLook.FixedGradientTo(), loaded.ControlLook.FixedGradientTo());
    // With four loaded columns the recorded order is the identity: real position p holds original
    // column p.
    EXPECT_EQ(ExtGridTestAccess::ColumnOrder(grid), (std::vector<int>{0, 1, 2, 3}));
}

// Resizes the window and lets the size change arrive as a window system would deliver it.
void resizeWindow(QWidget& window, int w, int h)
{
    window.resize(w, h);
    // The resize is delivered as a posted event; processing events makes the grids react before
    // the checks.
    QCoreApplication::processEvents();
}

TEST(ExtGridWindow, TwoGridsFollowTheirWindowAndGoInCreationOrder)
{
    QWidget window;
    // The window's starting size is what the grids measure later changes against.
    window.resize(600, 400);
    auto* first = new TExtStringGrid(&window);
    auto* second = new TExtStringGrid(&window);
    first->SizeWithForm = true;
    second->SizeWithForm = true;
    first->resize(300, 200);
    second->resize(200, 100);
    int ownResizes = 0;
    // Counts every Resize event the window receives and returns false, so the events still reach
    // the window.
    struct WindowWatcher : QObject {
        int* count;
        explicit WindowWatcher(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize)
                ++*count;
            return false;
        }
    } watcher(&ownResizes);
    window.installEventFilter(&watcher);  // the window's own handling, set after the grids
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Showing the window may already deliver resize events, so later counts are taken relative to
    // this one.
    const int seenAtShow = ownResizes;

    // The window grows by 50 and 20: the first grid becomes 300+50 by 200+20 and the second 200+50
    // by 100+20.
    resizeWindow(window, 650, 420);
    // Each grid follows once by the window's change; neither runs the other's handling.
    EXPECT_EQ(first->size(), QSize(350, 220));
    EXPECT_EQ(second->size(), QSize(250, 120));
    // One resize of the window is exactly one Resize event, even with two grids following it.
    EXPECT_EQ(ownResizes, seenAtShow + 1);

    // Deleting the first grid must stop only its following. The second grows by 700-650=50 and
    // 430-420=10, to 300 x 130.
    delete first;  // creation order
    resizeWindow(window, 700, 430);
    EXPECT_EQ(second->size(), QSize(300, 130));
    EXPECT_EQ(ownResizes, seenAtShow + 2);

    delete second;
    resizeWindow(window, 720, 440);  // no grid left: nothing to reach
    // The window's own resize events go on being counted after both grids are gone.
    EXPECT_EQ(ownResizes, seenAtShow + 3);
}

TEST(ExtGridWindow, ShrinkToNothingLeavesGridAndRememberedSize)
{
    QWidget window;
    window.resize(600, 400);
    auto* grid = new TExtStringGrid(&window);
    grid->SizeWithForm = true;
    grid->resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A change of -150 would take 100 down to -50, so the size is left as it was.
    resizeWindow(window, 450, 400);  // would leave the grid -50 wide
    EXPECT_EQ(grid->size(), QSize(100, 100));
    // The remembered window size stays 600 x 400: growing back to 620 adds 20.
    resizeWindow(window, 620, 400);
    // The change is measured against 600, not 450: 620-600=20, so the grid becomes 120 x 100.
    EXPECT_EQ(grid->size(), QSize(120, 100));
}

TEST(ExtGridWindow, TheStretchColumnFillsTheGridAfterTheWindowResizes)
{
    QWidget window;
    window.resize(600, 400);
    auto* grid = new TExtStringGrid(&window);
    grid->SetColCount(3);
    grid->SizeWithForm = true;
    grid->resize(300, 200);
    // Column 1 is the stretch column. Loaded runs after the setting so the stretch is applied
    // before showing.
    grid->ColumnSize.StretchColumn = 1;
    grid->ColumnSize.SetStretch(true);
    grid->Loaded();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto filled = [grid] {
        return grid->ColWidths(0) + grid->ColWidths(1) + grid->ColWidths(2);
    };
    // The column widths plus 1 for the closing grid line fill the client width exactly.
    EXPECT_EQ(filled() + 1, grid->ClientWidth());  // the last grid line
    const int before = grid->ColWidths(1);
    // The window grows by 100, so the grid goes from 300 to 400 wide, and the whole 100 goes to
    // the stretch column.
    resizeWindow(window, 700, 400);
    EXPECT_EQ(grid->width(), 400);
    EXPECT_EQ(filled() + 1, grid->ClientWidth());  // the last grid line
    EXPECT_EQ(grid->ColWidths(1), before + 100);
}

TEST(ExtGridWindow, WithoutSizeWithFormTheGridKeepsItsSize)
{
    QWidget window;
    window.resize(600, 400);
    auto* grid = new TExtStringGrid(&window);
    // SizeWithForm stays at its default here, so resizing the window by 100 x 100 leaves the grid
    // untouched.
    grid->resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    resizeWindow(window, 700, 500);
    EXPECT_EQ(grid->size(), QSize(100, 100));
}

TEST(ExtGridWindow, FollowsTheWindowItWasMovedInto)
{
    QWidget a;
    QWidget b;
    a.resize(400, 300);
    b.resize(500, 300);
    auto* grid = new TExtStringGrid(&a);
    grid->SizeWithForm = true;
    grid->resize(100, 100);
    // After the reparenting only window b's changes count: resizing a is ignored, and b's +30 and
    // +10 give 130 x 110.
    grid->setParent(&b);
    a.show();
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    resizeWindow(a, 450, 300);
    EXPECT_EQ(grid->size(), QSize(100, 100));
    resizeWindow(b, 530, 310);
    EXPECT_EQ(grid->size(), QSize(130, 110));
}

TEST(ExtGridAssign, CopiesSettingsCountsSizesAndCellsFromAnotherStringGridOnly)
{
    TExtStringGrid src;
    src.SetColCount(7);
    src.SetRowCount(12);
    src.SetFixedCols(2);
    src.SetDefaultRowHeight(30);
    src.SetColWidths(3, 111);
    src.SetRowHeights(5, 44);
    src.SetColumnHeaders({"", "A", "B"});
    src.ActiveCellShow = true;
    src.Grouping.ShowGroupCount = true;
    src.Navigation.AlwaysEdit = true;
    src.SetOptions(TGridOptions(src.Options() | goEditing));
    src.SetCellEx(1, 1, "cell");

    TExtStringGrid dst;
    // Assign copies counts, fixed columns, sizes, headers, settings of the owned objects, options
    // and cell text.
    dst.Assign(&src);
    EXPECT_EQ(dst.ColCount(), 7);
    EXPECT_EQ(dst.RowCount(), 12);
    EXPECT_EQ(dst.FixedCols(), 2);
    EXPECT_EQ(dst.DefaultRowHeight(), 30);
    EXPECT_EQ(dst.ColWidths(3), 111);
    EXPECT_EQ(dst.RowHeights(5), 44);
    EXPECT_EQ(dst.ColumnHeaders(), src.ColumnHeaders());
    EXPECT_TRUE(dst.ActiveCellShow);
    EXPECT_TRUE(dst.Grouping.ShowGroupCount);
    EXPECT_TRUE(dst.Navigation.AlwaysEdit);
    EXPECT_TRUE(dst.Options().testFlag(goEditing));
    EXPECT_EQ(dst.GetCellEx(1, 1), "cell");
    QString why;
    EXPECT_TRUE(dst.store().checkConsistency(&why)) << why.toStdString();

    TExtStringGrid other;
    // Neither a plain QObject nor null is a string grid, so both Assign calls must leave the new
    // grid's 5 x 10 default counts.
    QObject notAGrid;
    other.Assign(&notAGrid);
    other.Assign(nullptr);
    EXPECT_EQ(other.ColCount(), 5);
    EXPECT_EQ(other.RowCount(), 10);
}

// The scroll look is copied through its writers: a copy of a grid with drawn bars draws its
// own, and flat bars take the source's face and thickness.
TEST(ExtGridAssign, ScrollLookIsAppliedNotOnlyStored)
{
    TExtStringGrid metro;
    metro.SetScrollType(TScrollType::ssMetro);
    TExtStringGrid dst;
    // Taking the metro type must create drawn bars for both orientations and switch off the
    // window's own bars.
    dst.Assign(&metro);
    EXPECT_EQ(dst.ScrollType, TScrollType::ssMetro);
    EXPECT_NE(dst.drawnScrollBar(Qt::Vertical), nullptr);
    EXPECT_NE(dst.drawnScrollBar(Qt::Horizontal), nullptr);
    EXPECT_EQ(dst.ScrollBars(), ssNone) << "the drawn bars replace the window's";

    TExtStringGrid flat;
    flat.SetScrollType(TScrollType::ssFlat);
    flat.SetScrollWidth(31);
    flat.SetScrollColor(0x00FF00);
    // dst still has the drawn bars from the metro copy; the flat copy must remove them and take
    // over the width and face.
    dst.Assign(&flat);
    EXPECT_EQ(dst.drawnScrollBar(Qt::Vertical), nullptr);
    EXPECT_EQ(dst.ScrollWidth, 31);
    EXPECT_FALSE(dst.verticalScrollBar()->styleSheet().isEmpty());
    // The flat face is set as a style sheet, so the two bars' sheets must be non-empty and equal.
    EXPECT_EQ(dst.verticalScrollBar()->styleSheet(), flat.verticalScrollBar()->styleSheet());
}

}  // namespace
}  // namespace zfw
