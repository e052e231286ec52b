// The string grid's window helpers: bars kept shown, the integral height, the edit-change
// repaint skip, notifier and listener registration, and the locale helpers.

#include "grid/ExtGrid.h"
#include "grid/ExtGridWindow.h"
#include "grid/GridFooterPanel.h"
#include "grid/paint/GridStylePresets.h"

#include "platform/Colors.h"
#include "support/CaseName.h"
#include "support/PaintRegions.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Counts Paint calls before handing them to the base grid. Tests reset passes after flushing
// events, so only the paints caused by the step under test are counted.
class CountingGrid : public TExtStringGrid {
public:
    int passes = 0;
    void Paint(QPainter& painter, const QRect& updateRect) override
    {
        ++passes;
        TExtStringGrid::Paint(painter, updateRect);
    }
};

// A 4 x 3 grid of 50 x 20 cells in a 400 x 300 window: everything fits.
std::unique_ptr<CountingGrid> smallShownGrid()
{
    auto g = std::make_unique<CountingGrid>();
    g->SetColCount(4);
    g->SetRowCount(3);
    g->SetDefaultColWidth(50);
    g->SetDefaultRowHeight(20);
    // 4 columns of 50 px need 200 of 400 px and 3 rows of 20 px need 60 of 300 px, so neither bar
    // is needed.
    g->resize(400, 300);
    g->show();
    // A failed wait is reported, but the grid is still returned so the calling test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(g.get()));
    return g;
}

// The bar visibility expected for one keep-shown mode while all cells fit.
struct BarCase {
    const char* name;
    TScrollBarAlways always;
    bool vertShown;
    bool horzShown;
};

class ScrollBarAlwaysCases : public ::testing::TestWithParam<BarCase> {};

TEST_P(ScrollBarAlwaysCases, KeepsTheBarShownAndDisabledWhileEverythingFits)
{
    const BarCase& bc = GetParam();
    auto g = smallShownGrid();
    g->SetScrollBarAlways(bc.always);
    EXPECT_EQ(g->verticalScrollBar()->isVisible(), bc.vertShown);
    EXPECT_EQ(g->horizontalScrollBar()->isVisible(), bc.horzShown);
    // A bar kept shown with nothing to scroll must still be disabled.
    if (bc.vertShown) {
        EXPECT_FALSE(g->verticalScrollBar()->isEnabled()) << "nothing to scroll";
    }
    if (bc.horzShown) {
        EXPECT_FALSE(g->horizontalScrollBar()->isEnabled());
    }
    // The grab is saved only when the environment variable is set, under a file name built from
    // the case name.
    if (qEnvironmentVariableIsSet("ZFW_DUMP_PNG"))
        g->grab().save(QStringLiteral("/tmp/g6-bars-%1.png").arg(QString::fromLatin1(bc.name)));

    // Rows and columns that no longer fit: both bars shown and usable.
    g->SetRowCount(40);
    // 40 rows of 20 px need 800 px and 20 columns of 50 px need 1000 px, so both bars are needed
    // whatever the mode.
    g->SetColCount(20);
    EXPECT_TRUE(g->verticalScrollBar()->isVisible());
    EXPECT_TRUE(g->verticalScrollBar()->isEnabled());
    EXPECT_TRUE(g->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(g->horizontalScrollBar()->isEnabled());

    // And back: the kept bars stay, the others go.
    g->SetRowCount(3);
    g->SetColCount(4);
    EXPECT_EQ(g->verticalScrollBar()->isVisible(), bc.vertShown);
    EXPECT_EQ(g->horizontalScrollBar()->isVisible(), bc.horzShown);
}

// Four modes, each with the bars it keeps. The name also becomes the test case name through
// CaseName.
const BarCase kBarCases[] = {
    {"None", saNone, false, false},
    {"Vert", saVert, true, false},
    {"Horz", saHorz, false, true},
    {"Both", saBoth, true, true},
};
INSTANTIATE_TEST_SUITE_P(Grid, ScrollBarAlwaysCases, ::testing::ValuesIn(kBarCases), CaseName());

// One height cut: the requested SetBounds height, the grid's set-up and the height expected when
// no horizontal bar has to be added.
struct HeightCase {
    const char* name;
    bool integral;
    bool frame;
    int colCount;  // 4 fit in 300 px; 20 do not
    bool locked;
    int requested;
    int expectedWithoutBar;  // the horizontal bar's extent is added when columns do not fit
};

class IntegralHeightCases : public ::testing::TestWithParam<HeightCase> {};

TEST_P(IntegralHeightCases, CutsTheHeightToWholeRows)
{
    const HeightCase& hc = GetParam();
    TExtStringGrid g;
    g.SetScrollBars(ssNone);
    g.SetColCount(hc.colCount);
    g.SetDefaultColWidth(50);
    g.SetDefaultRowHeight(22);
    g.setFrameShape(hc.frame ? QFrame::StyledPanel : QFrame::NoFrame);
    // 300 px holds the 4 columns (200 px) but not the 20 columns (1000 px), which decides whether
    // room is kept for the horizontal bar.
    g.resize(300, 200);
    g.SetIntegralHeight(hc.integral);
    // Under the update lock the requested height is kept unchanged, as the UnderTheUpdateLock case
    // expects 100 for 100.
    if (hc.locked)
        g.BeginUpdate();
    g.SetBounds(5, 6, 300, hc.requested);
    int expected = hc.expectedWithoutBar;
    // The test takes 2 px per side for the styled frame. Whole 22 px rows are fitted below the
    // bar's extent, and the frame is added back.
    if (hc.integral && !hc.locked && hc.colCount > 4) {
        const int s = g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g);
        const int b = hc.frame ? 2 : 0;
        expected = s + (hc.requested - s - b) / 22 * 22 + 2 * b;
    }
    EXPECT_EQ(g.geometry(), QRect(5, 6, 300, expected));
}

// Traced with 22 px rows. The styled frame: (100 - 4) / 22 = 4 rows, 88 + 4 = 92. No frame: 100 /
// 22 = 4 rows, 88. 88 is already whole rows and stays. 15 px holds no row and becomes 0. With the
// cut off, or under the lock, 100 is kept.
const HeightCase kHeightCases[] = {
    {"SingleBorderAllColumnsFit", true, true, 4, false, 100, 92},
    {"NoBorder", true, false, 4, false, 100, 88},
    {"ExactRows", true, false, 4, false, 88, 88},
    {"LessThanOneRow", true, false, 4, false, 15, 0},
    {"ColumnsDoNotFitKeepRoomForTheBar", true, true, 20, false, 150, 0},
    {"Off", false, true, 4, false, 100, 100},
    {"UnderTheUpdateLock", true, true, 4, true, 100, 100},
};
INSTANTIATE_TEST_SUITE_P(Grid, IntegralHeightCases, ::testing::ValuesIn(kHeightCases), CaseName());

// Turned on after the geometry is set, the cut applies at once: 100 / 24 = 4 whole rows, 96.
TEST(IntegralHeight, SwitchingItOnCutsThePresentHeightAtOnce)
{
    TExtStringGrid g;
    g.SetScrollBars(ssNone);
    g.SetColCount(4);
    g.SetDefaultColWidth(50);
    g.SetDefaultRowHeight(24);
    g.setFrameShape(QFrame::NoFrame);
    g.setGeometry(5, 6, 300, 100);
    g.SetIntegralHeight(true);
    EXPECT_EQ(g.geometry(), QRect(5, 6, 300, 96));
}

// A new column count can make the horizontal bar needed or not: the height is cut again at
// once, keeping room for the bar only while it is needed.
TEST(IntegralHeight, ANewColumnCountCutsTheHeightAgain)
{
    TExtStringGrid g;
    g.SetScrollBars(ssNone);
    g.SetColCount(4);
    g.SetDefaultColWidth(50);
    g.SetDefaultRowHeight(24);
    g.setFrameShape(QFrame::NoFrame);
    g.setGeometry(5, 6, 300, 100);
    g.SetIntegralHeight(true);
    ASSERT_EQ(g.height(), 96);
    // The style's scroll bar extent is the room kept for the horizontal bar while 20 columns of 50
    // px overflow 300 px.
    const int s = g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g);
    g.SetColCount(20);
    // The present 96 px is cut again below the bar: the bar's extent plus as many whole 24 px rows
    // as fit in what is left.
    EXPECT_EQ(g.geometry(), QRect(5, 6, 300, s + (96 - s) / 24 * 24));
    g.SetColCount(4);
    // With 4 columns the bar is no longer needed, so the height just reached is cut to whole rows
    // with no room kept.
    EXPECT_EQ(g.geometry(), QRect(5, 6, 300, (s + (96 - s) / 24 * 24) / 24 * 24));
}

TEST(ExtGridWindow, EditChangeSkipsOneInvalidateButNotTheEndOfTheLock)
{
    auto g = smallShownGrid();
    // Flushes the paints from showing the window, so the counter starts from a quiet grid.
    QApplication::processEvents();
    g->passes = 0;
    // Sets the edit-change flag directly, as an edit in progress would.
    ExtGridTestAccess::setEditChange(*g, true);
    g->Invalidate();
    QApplication::processEvents();
    // The flagged Invalidate produces no paint pass and clears the flag.
    EXPECT_EQ(g->passes, 0);
    EXPECT_FALSE(ExtGridTestAccess::editChange(*g)) << "the skip is used up";
    g->Invalidate();
    QApplication::processEvents();
    // With the flag used up, the next Invalidate paints normally.
    EXPECT_EQ(g->passes, 1);

    g->passes = 0;
    g->BeginUpdate();
    ExtGridTestAccess::setEditChange(*g, true);
    // The flag is set inside the lock; ending the lock must still repaint.
    g->EndUpdate();
    QApplication::processEvents();
    EXPECT_EQ(g->passes, 1) << "a pending edit change must not swallow the lock's repaint";
}

TEST(ExtGridWindow, InvalidateRepaintsTheFloatingFooterToo)
{
    auto g = smallShownGrid();
    g->FloatingFooter.SetVisible(true);
    QApplication::processEvents();
    TFooterPanel* footer = ExtGridTestAccess::footerPanel(*g);
    // The floating footer is its own widget, so its paints are counted on it and not on the
    // viewport.
    ASSERT_TRUE(footer && footer->isVisible());
    test::PaintCounter strip;
    footer->installEventFilter(&strip);
    // Lets the footer's first paint happen before the count is cleared.
    QApplication::processEvents();
    strip.paints = 0;
    g->Invalidate();
    QApplication::processEvents();
    EXPECT_GT(strip.paints, 0) << "the footer strip lies beside the cells, not in them";

    QApplication::processEvents();
    strip.paints = 0;
    // With the flag set, the footer is skipped along with the cells.
    ExtGridTestAccess::setEditChange(*g, true);
    g->Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(strip.paints, 0) << "an edit change skips the footer with the cells";
}

// Each look writer stores its value and repaints what shows it: the frame for the border
// colour, the cells for the fixed font and the gradients.
TEST(ExtGridWindow, LookWritersStoreAndRepaint)
{
    auto g = smallShownGrid();
    QApplication::processEvents();
    // The frame counter watches the grid widget, where the border is drawn; the cells counter
    // watches the viewport.
    test::PaintCounter frame, cells;
    g->installEventFilter(&frame);
    g->viewport()->installEventFilter(&cells);
    // Clears the counter, flushes pending events and reports whether any paint arrived.
    const auto repainted = [&](test::PaintCounter& c) {
        c.paints = 0;
        QApplication::processEvents();
        return c.paints > 0;
    };
    // Drops the paints still pending from showing, so the first check sees only the border change.
    repainted(frame);

    g->SetBorderColor(clRed);
    EXPECT_EQ(g->BorderColor, clRed);
    EXPECT_TRUE(repainted(frame));
    g->SetBorderColor(clRed);
    EXPECT_FALSE(repainted(frame)) << "an unchanged colour repaints nothing";

    QFont fixed = g->FixedFont;
    fixed.setPointSize(fixed.pointSize() + 3);
    g->SetFixedFont(fixed);
    EXPECT_EQ(g->FixedFont, fixed);
    EXPECT_TRUE(repainted(cells));

    // Kept as RGB: a system colour is resolved when it is written.
    g->SetVKTGradientFrom(clBtnFace);
    // clBtnFace is a system colour; it is compared to its RGB value in the grid's palette.
    EXPECT_EQ(g->VKTGradientFrom, colorToRGB(clBtnFace, g->palette()));
    EXPECT_TRUE(repainted(cells));
    g->SetVKTGradientTo(clHighlight);
    EXPECT_EQ(g->VKTGradientTo, colorToRGB(clHighlight, g->palette()));
    // A plain RGB value is stored as written, and clNone below is kept as clNone.
    g->SetVKTGradientMirrorFrom(0x123456);
    EXPECT_EQ(g->VKTGradientMirrorFrom, TColor(0x123456));
    g->SetVKTGradientMirrorTo(clNone);
    EXPECT_EQ(g->VKTGradientMirrorTo, clNone);
    EXPECT_TRUE(repainted(cells));
}

// Writers that store a setting and repaint the cells when it changed, and only then.
struct RepaintWriterCase {
    const char* name;
    std::function<void(TExtStringGrid&)> write;  // a value other than the grid's default
    // True when the write is visible in the grid's stored setting.
    std::function<bool(const TExtStringGrid&)> stored;
};

// Each case writes a value that differs from the grid's default, so the first write is always a
// change.
const RepaintWriterCase kRepaintWriters[] = {
    {"DefaultAlignment", [](TExtStringGrid& g) { g.SetDefaultAlignment(TAlignment::taCenter); },
     [](const TExtStringGrid& g) { return g.DefaultAlignment == TAlignment::taCenter; }},
    {"FixedFooters", [](TExtStringGrid& g) { g.SetFixedFooters(1); },
     [](const TExtStringGrid& g) { return g.FixedFooters == 1; }},
    {"URLShowInText", [](TExtStringGrid& g) { g.SetURLShowInText(true); },
     [](const TExtStringGrid& g) { return g.URLShowInText; }},
    {"ShowDesignHelper", [](TExtStringGrid& g) { g.SetShowDesignHelper(false); },
     [](const TExtStringGrid& g) { return !g.ShowDesignHelper; }},
    {"GridLineColor", [](TExtStringGrid& g) { g.SetGridLineColor(0x0000FF); },
     [](const TExtStringGrid& g) {
         // The base grid's copy follows, for a caller holding the base grid.
         return g.GridLineColor == TColor(0x0000FF)
                && static_cast<const TBaseGrid&>(g).GridLineColor() == TColor(0x0000FF);
     }},
};

class RepaintWriters : public ::testing::TestWithParam<RepaintWriterCase> {};

// The first write must repaint the viewport; the same write again must not.
TEST_P(RepaintWriters, StoreAndRepaintOnlyWhenChanged)
{
    const RepaintWriterCase& c = GetParam();
    auto g = smallShownGrid();
    QApplication::processEvents();
    test::PaintCounter cells;
    g->viewport()->installEventFilter(&cells);
    c.write(*g);
    EXPECT_TRUE(c.stored(*g));
    QApplication::processEvents();
    EXPECT_GT(cells.paints, 0);
    cells.paints = 0;
    c.write(*g);
    QApplication::processEvents();
    EXPECT_EQ(cells.paints, 0) << "an unchanged value repaints nothing";
}

INSTANTIATE_TEST_SUITE_P(Writers, RepaintWriters, ::testing::ValuesIn(kRepaintWriters), CaseName());

// Collects what a widget repaints.
class PaintedRegion : public QObject {
public:
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// A new progress look repaints the whole grid, a value it already holds nothing.
TEST(ExtGridWindow, ProgressLookChangeRepaintsTheWholeGrid)
{
    auto g = smallShownGrid();
    QApplication::processEvents();
    PaintedRegion painted;
    g->viewport()->installEventFilter(&painted);
    g->ProgressAppearance().SetSteps(4);
    QApplication::processEvents();
    // Covering the viewport rect means every visible cell was repainted, not just the progress
    // cells.
    EXPECT_TRUE(painted.region.contains(g->viewport()->rect()));
    painted.region = QRegion();
    // Writing the step count it already holds repaints nothing.
    g->ProgressAppearance().SetSteps(4);
    QApplication::processEvents();
    EXPECT_TRUE(painted.region.isEmpty());
}

// The modified mark is drawn in column 0: its colour repaints that column, even when written
// with the colour it has, and nothing else; switching the mark alone repaints nothing.
TEST(ExtGridWindow, ModifiedMarkColourRepaintsColumnZero)
{
    auto g = smallShownGrid();
    QApplication::processEvents();
    PaintedRegion painted;
    g->viewport()->installEventFilter(&painted);
    // Shrinks the cell by 1 px on each side, so grid lines shared with the neighbouring columns do
    // not count as painting this cell.
    const auto inside = [&](int col, int row) {
        return g->CellRect(col, row).toQRect().adjusted(1, 1, -1, -1);
    };
    // The second pass writes the colour the mark already has, and column 0 must still be
    // repainted.
    for (const TColor colour : {clRed, clRed}) {
        painted.region = QRegion();
        g->ShowModified.SetColor(colour);
        QApplication::processEvents();
        EXPECT_EQ(g->ShowModified.Color(), colour);
        for (int r = 0; r < g->RowCount(); ++r) {
            EXPECT_TRUE(painted.region.contains(inside(0, r))) << "row " << r;
            // Column 2 sets the limit: the repaint must not reach beyond column 0.
            EXPECT_FALSE(painted.region.intersects(inside(2, r))) << "row " << r;
        }
    }
    painted.region = QRegion();
    // Assigning Enabled on its own triggers no repaint, so the region stays empty.
    g->ShowModified.Enabled = true;
    QApplication::processEvents();
    EXPECT_TRUE(painted.region.isEmpty());
}

// A change of shown bands repaints every cell, body and fixed alike; bands switched off show
// nothing, so their colours repaint nothing.
TEST(ExtGridWindow, BandsChangeRepaintsTheWholeGrid)
{
    auto g = smallShownGrid();
    QApplication::processEvents();
    PaintedRegion painted;
    g->viewport()->installEventFilter(&painted);
    // Checks the shrunk rect of every cell from row 0 and column 0, so the fixed cells are
    // included.
    const auto everyCell = [&] {
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c)
                if (!painted.region.contains(g->CellRect(c, r).toQRect().adjusted(1, 1, -1, -1)))
                    return false;
        return true;
    };
    // The bands are not yet active, so a new colour has nothing shown to repaint.
    g->Bands.SetPrimaryColor(0x0000AA);
    QApplication::processEvents();
    EXPECT_TRUE(painted.region.isEmpty());
    g->Bands.SetActive(true);
    QApplication::processEvents();
    EXPECT_TRUE(everyCell());
    painted.region = QRegion();
    g->Bands.SetSecondaryColor(0x00AA00);
    QApplication::processEvents();
    EXPECT_TRUE(everyCell());
}

// The control look's drawing writers repaint the whole grid, each time they are written; the
// drop-down header and footer and the fixed-cell gradient colours reach the grid without one.
struct LookWriterCase {
    const char* name;
    std::function<void(TControlLook&)> write;
    bool repaints;
};

// CheckSizeUnchanged writes the present size back, showing that these writers repaint even without
// a change; the last four cases repaint nothing.
const LookWriterCase kLookWriters[] = {
    {"CheckSizeUnchanged", [](TControlLook& l) { l.SetCheckSize(l.CheckSize()); }, true},
    {"RadioSize", [](TControlLook& l) { l.SetRadioSize(12); }, true},
    {"Color", [](TControlLook& l) { l.SetColor(clRed); }, true},
    {"CommentColor", [](TControlLook& l) { l.SetCommentColor(clBlue); }, true},
    {"ControlStyle", [](TControlLook& l) { l.SetControlStyle(TControlStyle::csFlat); }, true},
    {"FlatButton", [](TControlLook& l) { l.SetFlatButton(true); }, true},
    {"ProgressXP", [](TControlLook& l) { l.SetProgressXP(true); }, true},
    {"ProgressMarginX", [](TControlLook& l) { l.SetProgressMarginX(4); }, true},
    {"ProgressMarginY", [](TControlLook& l) { l.SetProgressMarginY(4); }, true},
    {"DropDownAlwaysVisible", [](TControlLook& l) { l.SetDropDownAlwaysVisible(true); }, true},
    {"SpinButtonsAlwaysVisible", [](TControlLook& l) { l.SetSpinButtonsAlwaysVisible(true); },
     true},
    {"NoDisabledCheckRadioLook", [](TControlLook& l) { l.SetNoDisabledCheckRadioLook(true); },
     true},
    {"NoDisabledButtonLook", [](TControlLook& l) { l.SetNoDisabledButtonLook(true); }, true},
    {"CheckedGlyph", [](TControlLook& l) { l.SetCheckedGlyph(QImage(4, 4, QImage::Format_RGB32)); },
     true},
    {"UnCheckedGlyph",
     [](TControlLook& l) { l.SetUnCheckedGlyph(QImage(4, 4, QImage::Format_RGB32)); }, true},
    {"RadioOnGlyph", [](TControlLook& l) { l.SetRadioOnGlyph(QImage(4, 4, QImage::Format_RGB32)); },
     true},
    {"RadioOffGlyph",
     [](TControlLook& l) { l.SetRadioOffGlyph(QImage(4, 4, QImage::Format_RGB32)); }, true},
    {"DropDownHeader",
     [](TControlLook& l) {
         // A caption differs from the default header, so the write is a real change and still
         // repaints nothing.
         THeaderAppearance h;
         h.Caption = QStringLiteral("head");
         l.SetDropDownHeader(h);
     },
     false},
    {"DropDownFooter",
     [](TControlLook& l) {
         TFooterAppearance f;
         f.Caption = QStringLiteral("foot");
         l.SetDropDownFooter(f);
     },
     false},
    {"FixedGradientTo", [](TControlLook& l) { l.SetFixedGradientTo(clRed); }, false},
    {"FixedGradientDownMirrorTo", [](TControlLook& l) { l.SetFixedGradientDownMirrorTo(clNone); },
     false},
};

class LookWriters : public ::testing::TestWithParam<LookWriterCase> {};

TEST_P(LookWriters, RepaintTheWholeGridOrNothing)
{
    auto g = smallShownGrid();
    QApplication::processEvents();
    PaintedRegion painted;
    g->viewport()->installEventFilter(&painted);
    GetParam().write(g->ControlLook);
    QApplication::processEvents();
    if (GetParam().repaints)
        EXPECT_TRUE(painted.region.contains(g->viewport()->rect()));
    else
        EXPECT_TRUE(painted.region.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ControlLook, LookWriters, ::testing::ValuesIn(kLookWriters), CaseName());

// A look or a colour style repaints the whole grid, whatever it changed (a style that only
// resets the selection colours too); a look already set and an XP scheme repaint nothing.
struct PresetRepaintCase {
    const char* name;
    std::function<void(TExtStringGrid&)> before;
    std::function<void(TExtStringGrid&)> apply;
    bool repaints;
};

// LookAlreadySet expects no repaint because the grid already has glXP. CustomStyle applies
// gsCustom twice, so even an unchanged style repaints. The XP schemes repaint nothing.
const PresetRepaintCase kPresetRepaints[] = {
    {"CustomLook", nullptr, [](TExtStringGrid& g) { g.SetLook(TGridLook::glCustom); }, true},
    {"StandardLook", nullptr, [](TExtStringGrid& g) { g.SetLook(TGridLook::glStandard); }, true},
    {"LookAlreadySet", nullptr, [](TExtStringGrid& g) { g.SetLook(TGridLook::glXP); }, false},
    {"CustomStyle", [](TExtStringGrid& g) { g.SetStyle(gsCustom); },
     [](TExtStringGrid& g) { g.SetStyle(gsCustom); }, true},
    {"TerminalOnAStandardGrid", [](TExtStringGrid& g) { g.SetLook(TGridLook::glStandard); },
     [](TExtStringGrid& g) { g.SetStyle(gsTerminal); }, true},
    {"BlueScheme", nullptr, [](TExtStringGrid& g) { g.SetTheme(xpBlue); }, false},
    {"NoScheme", nullptr, [](TExtStringGrid& g) { g.SetTheme(xpNone); }, false},
};

class PresetRepaints : public ::testing::TestWithParam<PresetRepaintCase> {};

TEST_P(PresetRepaints, WholeGridOrNothing)
{
    const PresetRepaintCase& c = GetParam();
    auto g = smallShownGrid();
    // A case without before applies to the fresh grid.
    if (c.before)
        c.before(*g);
    QApplication::processEvents();
    PaintedRegion painted;
    g->viewport()->installEventFilter(&painted);
    c.apply(*g);
    QApplication::processEvents();
    if (c.repaints)
        EXPECT_TRUE(painted.region.contains(g->viewport()->rect()));
    else
        EXPECT_TRUE(painted.region.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LooksAndStyles, PresetRepaints, ::testing::ValuesIn(kPresetRepaints),
                         CaseName());

// A selection written by a caller moves the active row: both the row it leaves and the row it
// takes are repainted across, not only their selected cells.
TEST(ExtGridWindow, WrittenSelectionRepaintsTheActiveRowsAcross)
{
    auto g = smallShownGrid();
    g->SetActiveRowShow(true);
    // The selection rect is written as left, top, right, bottom: here the single cell in column 1,
    // row 1.
    g->SetSelection({1, 1, 1, 1});
    QApplication::processEvents();
    PaintedRegion painted;
    g->viewport()->installEventFilter(&painted);
    g->SetSelection({2, 2, 2, 2});
    QApplication::processEvents();
    for (const int row : {1, 2})
        EXPECT_TRUE(painted.region.contains(g->CellRect(3, row).toQRect().center())) << row;
}

// The drop-down header and footer of the control look belong to the grid; a written one is
// copied into the grid's own.
TEST(ExtGridWindow, ControlLookDropDownBarsBelongToTheGrid)
{
    TExtStringGrid g;
    EXPECT_EQ(g.ControlLook.DropDownHeader().GetOwner(), &g);
    EXPECT_EQ(g.ControlLook.DropDownFooter().GetOwner(), &g);
    THeaderAppearance h;
    h.Caption = QStringLiteral("head");
    // The header is written by value. The check below shows the grid stays the owner after the
    // copy.
    g.ControlLook.SetDropDownHeader(h);
    EXPECT_EQ(g.ControlLook.DropDownHeader().Caption, QStringLiteral("head"));
    EXPECT_EQ(g.ControlLook.DropDownHeader().GetOwner(), &g);
}

TEST(ExtGridWindow, ResizeFiresOnResize)
{
    auto g = smallShownGrid();
    int fired = 0;
    g->OnResize = [&](QObject* sender) {
        EXPECT_EQ(sender, g.get());
        ++fired;
    };
    g->resize(350, 250);
    QApplication::processEvents();
    // At least one call is required, since a resize may report more than once.
    EXPECT_GE(fired, 1);
}

// A resize places the cell controls from the new size: the rows that came into view show
// their controls, the rows that left it hide them.
TEST(ExtGridWindow, ResizePlacesTheCellControlsForTheNewSize)
{
    TExtStringGrid g;
    g.setFrameShape(QFrame::NoFrame);
    g.SetScrollBars(ssNone);
    g.SetColCount(4);
    g.SetRowCount(20);
    g.SetDefaultRowHeight(20);
    // 20 rows of 20 px with 100 px showing leaves row 10 (from y 200) out of view; at 400 px every
    // row fits.
    g.resize(300, 100);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    auto* control = new QWidget;
    g.SetCellControls(2, 10, control);
    EXPECT_FALSE(control->isVisible()) << "put on a row out of view, it waits hidden";
    auto* inView = new QWidget;
    g.SetCellControls(2, 1, inView);
    EXPECT_TRUE(inView->isVisible());

    g.resize(300, 400);
    QApplication::processEvents();
    EXPECT_TRUE(control->isVisible()) << "row 10 came into view";
    const TRect r = g.CellRect(2, 10);
    // The control covers the cell grown by 1 px to the left and top: it starts at Left - 1, Top -
    // 1 and is Right - Left + 1 wide.
    EXPECT_EQ(control->geometry(),
              QRect(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1));

    g.resize(300, 100);
    QApplication::processEvents();
    EXPECT_FALSE(control->isVisible()) << "row 10 left the view";
}

// Keeps every rect it is told about, in order, so tests can count and compare them.
class RecordingNotifier : public TGridChangeNotifier {
public:
    std::vector<TRect> told;
    void CellsChanged(const TRect& R) override { told.push_back(R); }
};

TEST(ExtGridWindow, NotifiersAreKeptOnceAndDropOutWhenDestroyed)
{
    TExtStringGrid g;
    RecordingNotifier a;
    auto b = std::make_unique<RecordingNotifier>();
    g.RegisterNotifier(&a);
    g.RegisterNotifier(b.get());
    g.RegisterNotifier(&a);
    g.RegisterNotifier(nullptr);
    // The duplicate registration and the null pointer are ignored, and registration order is kept.
    EXPECT_EQ(g.notifiers(), (QList<TGridChangeNotifier*>{&a, b.get()}));

    const TRect r{1, 2, 3, 4};
    g.NotifyCellsChanged(r);
    EXPECT_EQ(a.told.size(), 1u);
    EXPECT_EQ(b->told.size(), 1u);

    b.reset();  // destroyed while registered
    // Destroying a registered notifier removes it from the grid's list, so the later notify
    // reaches only a.
    EXPECT_EQ(g.notifiers(), (QList<TGridChangeNotifier*>{&a}));
    g.NotifyCellsChanged(r);
    EXPECT_EQ(a.told.size(), 2u);

    g.UnRegisterNotifier(&a);
    EXPECT_TRUE(g.notifiers().isEmpty());
    // Removing a notifier that is not registered leaves the empty list as it is.
    g.UnRegisterNotifier(&a);  // not there: nothing happens
}

// Structure operations tell the notifiers what the change event reports, right after it.
TEST(ExtGridWindow, NotifiersHearStructureChangesAfterTheEvent)
{
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(8);
    RecordingNotifier n;
    g.RegisterNotifier(&n);
    std::vector<TRect> events;
    g.OnCellsChanged = [&](QObject*, const TCellRange& R) {
        // When the event fires, the notifier has not yet heard this change, so both have the same
        // count.
        EXPECT_EQ(n.told.size(), events.size());  // the event comes first
        events.push_back({R.Left, R.Top, R.Right, R.Bottom});
    };
    g.RemoveRows(2, 2);
    g.InsertRows(1, 1);
    g.RemoveCols(1, 1);
    ASSERT_EQ(events.size(), 3u);
    ASSERT_EQ(n.told.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(n.told[i].Left, events[i].Left);
        EXPECT_EQ(n.told[i].Top, events[i].Top);
        EXPECT_EQ(n.told[i].Right, events[i].Right);
        EXPECT_EQ(n.told[i].Bottom, events[i].Bottom);
    }
    // The first change is RemoveRows(2, 2), so its reported range starts at row 2.
    EXPECT_EQ(n.told[0].Top, 2);
}

// Records each cell the grid reports as selected.
struct Listener : ITExtStringGridSelect {
    void CellSelected(int DCol, int ARow) override { told.push_back({DCol, ARow}); }
    std::vector<std::pair<int, int>> told;
};

TEST(ExtGridWindow, OneSelectionListenerClearedWhateverIsPassed)
{
    Listener first, second;
    TExtStringGrid g;
    g.RegisterSelListener(&first);
    g.RegisterSelListener(&second);
    // Only one listener is held: registering second replaces first.
    EXPECT_EQ(g.selListener(), &second);
    g.UnRegisterSelListener(&first);
    // Unregistering clears the listener even when the pointer passed is not the one held.
    EXPECT_EQ(g.selListener(), nullptr);
}

// The listener hears each cell the current cell moves to, as the keys move it; a move the
// form refuses is no selection and is not reported.
TEST(ExtGridWindow, SelectionListenerIsToldOfEachSelectedCell)
{
    QWidget window;
    auto* g = test::addSmallGrid<TExtStringGrid>(window, 5, 5, QSize(320, 140));
    ASSERT_TRUE(test::showActive(window, *g));
    // The start cell is set before the listener is registered, so this move is not reported.
    g->MoveCurrentCell(1, 1, true, true);
    Listener listener;
    g->RegisterSelListener(&listener);
    bool allow = true;
    g->OnSelectCell = [&allow](QObject*, int, int, bool& can) { can = allow; };
    QTest::keyClick(g, Qt::Key_Right);
    QTest::keyClick(g, Qt::Key_Down);
    allow = false;
    QTest::keyClick(g, Qt::Key_Down);
    // The refused Down leaves the current cell on row 2 and reports nothing.
    EXPECT_EQ(g->Row(), 2);
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(listener.told, (Cells{{2, 1}, {2, 2}}));
    // Passing nullptr clears the listener, so the next move, to row 3, is not reported.
    g->UnRegisterSelListener(nullptr);
    allow = true;
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(listener.told.size(), 2u);
}

struct LocaleCase {
    const char* name;
    QLocale locale;
    QChar time, date, thousand, decimal;
};

class LocaleHelpers : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleHelpers, SeparatorsComeFromTheLocale)
{
    const LocaleCase& lc = GetParam();
    EXPECT_EQ(GetTimeSeparatorSetting(lc.locale), lc.time);
    EXPECT_EQ(GetDateSeparatorSetting(lc.locale), lc.date);
    EXPECT_EQ(GetThousandSeparatorSetting(lc.locale), lc.thousand);
    EXPECT_EQ(GetDecimalSeparatorSetting(lc.locale), lc.decimal);
    // The format helpers must give exactly QLocale's short and long formats.
    EXPECT_EQ(GetShortDateFormatSetting(lc.locale), lc.locale.dateFormat(QLocale::ShortFormat));
    EXPECT_EQ(GetShortTimeFormatSetting(lc.locale), lc.locale.timeFormat(QLocale::ShortFormat));
    EXPECT_EQ(GetLongTimeFormatSetting(lc.locale), lc.locale.timeFormat(QLocale::LongFormat));
}

// Each row lists the time, date, thousand and decimal separators expected for that locale.
const LocaleCase kLocales[] = {
    {"UnitedStates", QLocale(QLocale::English, QLocale::UnitedStates), u':', u'/', u',', u'.'},
    {"Germany", QLocale(QLocale::German, QLocale::Germany), u':', u'.', u'.', u','},
    {"Netherlands", QLocale(QLocale::Dutch, QLocale::Netherlands), u':', u'-', u'.', u','},
};
INSTANTIATE_TEST_SUITE_P(Grid, LocaleHelpers, ::testing::ValuesIn(kLocales), CaseName());

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

TEST(ExtGridWindowHelpers, FindParentFormWalksUpToTheTopLevelWindow)
{
    QWidget form;
    QWidget panel(&form);
    TExtStringGrid grid(&panel);
    EXPECT_EQ(FindParentForm(&grid), &form);
    EXPECT_EQ(FindParentForm(&panel), &form);
    // The top-level window has no parent form, so it yields nullptr, as does a null widget.
    EXPECT_EQ(FindParentForm(&form), nullptr);
    EXPECT_EQ(FindParentForm(nullptr), nullptr);
    // Cells outside the grid are passed; the test expects the call to do nothing harmful.
    grid.RepaintHeaderCells(2, 3, 50, 60);  // cells outside the grid are harmless
    // With no fixed rows or columns there are no header cells, and the following call must still
    // be harmless.
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.RepaintHeaderCells(1, 1, 2, 2);
}

// Pointer input passes through a transparent window to what lies below it.
TEST(ExtGridWindowHelpers, TransparentStyleLetsInputThrough)
{
    QWidget form;
    form.resize(200, 100);
    auto* panel = new QWidget(&form);
    panel->setGeometry(10, 10, 50, 50);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Checks that the panel really is under point (20, 20) before it is made transparent.
    ASSERT_EQ(form.childAt(20, 20), panel);

    SetWindowTransparentStyle(panel);
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    // childAt skips widgets that are transparent for mouse events, so the point now belongs to the
    // form.
    EXPECT_EQ(form.childAt(20, 20), nullptr) << "a click there reaches the form";
    // On a child, only the attribute is set: the panel does not become a window.
    EXPECT_FALSE(panel->isWindow());

    SetWindowTransparentStyle(&form);
    EXPECT_TRUE(form.testAttribute(Qt::WA_TransparentForMouseEvents));
    // On a window, the window flag is set as well, so input passes to whatever lies below the
    // window.
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowTransparentForInput));
    // In Qt, changing window flags hides a widget, so this checks that the shown form is visible
    // again afterwards.
    EXPECT_TRUE(form.isVisible()) << "a shown window stays shown";
    // A null widget must be accepted without effect.
    SetWindowTransparentStyle(nullptr);
}

}  // namespace
}  // namespace zfw
