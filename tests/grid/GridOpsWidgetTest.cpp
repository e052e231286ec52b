// The grid widget over its mutation path: the cell model is read-only from outside, every
// grid call is heard by the change listeners, and a bracket of changes is painted once.

#include "grid/ExtGrid.h"
#include "grid/core/ExtGridUndoRedo.h"
#include "grid/io/GridIO.h"
#include "grid/paint/BalloonTip.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/ImageList.h"

#include "ExtGridTestAccess.h"
#include "support/CaseName.h"
#include "support/GridStepCounter.h"

#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace zfw {
namespace {

// Writing through store() from outside the grid does not compile.
static_assert(
    std::is_const_v<std::remove_reference_t<decltype(std::declval<TExtStringGrid&>().store())>>,
    "the grid's cell model is read-only outside the grid");

// A reader of a cell's properties cannot write its graphic: read-only properties hand out a
// read-only graphic, so a graphic changes only where the operations layer holds the cell.
static_assert(std::is_same_v<decltype(std::declval<const TCellProperties&>().FGraphicObject.get()),
                             const CellGraphicState*>);
// operator-> yields the same const graphic as get(), so neither access path lets a holder of const
// properties write the graphic.
static_assert(
    std::is_same_v<decltype(std::declval<const TCellProperties&>().FGraphicObject.operator->()),
                   const CellGraphicState*>);
static_assert(!std::is_copy_constructible_v<TCellProperties>,
              "a copy of a cell's properties would be a second owner of its graphic");

// Keeps only each notice's kind, in arrival order, so a test can compare the exact sequence of
// notices heard.
struct Recorder : GridChangeListener {
    std::vector<GridChangeKind> kinds;
    void gridChange(const GridChange& change) override { kinds.push_back(change.kind); }
};

// Counts paint passes, to show that a bracket of changes ends in a single paint; changeOps exposes
// the grid's operations so an undo list can attach to the same path the grid's calls take.
class CountingGrid : public TExtStringGrid {
public:
    int passes = 0;
    GridOps& changeOps() { return ops(); }
    // The count rises before the base paints, so every pass is counted whatever it draws.
    void Paint(QPainter& painter, const QRect& updateRect) override
    {
        ++passes;
        TExtStringGrid::Paint(painter, updateRect);
    }
};

TEST(GridOpsWidget, ABracketOfChangesIsHeardOnceEachAndPaintedOnce)
{
    CountingGrid g;
    g.SetColCount(5);
    g.SetRowCount(6);
    g.resize(300, 200);
    g.show();
    // Waiting for exposure and flushing events lets the first paints finish before any listener or
    // counter is set up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
    Recorder rec;
    g.addChangeListener(&rec);

    // Runs the same bracket twice, opened once by BeginUpdate and once by StartUpdate; both are
    // closed by EndUpdate.
    for (const bool drawingOff : {true, false}) {
        rec.kinds.clear();
        // Flushes the repaint left by the previous pass's UnHideRow before the count is reset, so
        // it does not count towards this pass.
        QApplication::processEvents();
        g.passes = 0;
        drawingOff ? g.BeginUpdate() : g.StartUpdate();
        // The two passes write different texts, so each write in the second pass changes a cell
        // rather than repeating the first pass's value.
        g.SetCellEx(1, 1, drawingOff ? "a" : "c");
        g.SetCellEx(2, 2, drawingOff ? "b" : "d");
        g.HideRow(3);
        // Column -1 is refused: the call returns false and adds no notice, which is why only three
        // kinds are expected.
        EXPECT_FALSE(g.SetCellEx(-1, 2, "refused"));
        g.EndUpdate();
        QApplication::processEvents();
        EXPECT_EQ(rec.kinds,
                  (std::vector<GridChangeKind>{GridChangeKind::Text, GridChangeKind::Text,
                                               GridChangeKind::HideRows}));
        // Three changes and a refused write inside the bracket still give one paint pass after
        // EndUpdate.
        EXPECT_EQ(g.passes, 1) << (drawingOff ? "BeginUpdate" : "StartUpdate");
        // Restores row 3 for the next pass; its notice is dropped when rec.kinds is cleared at the
        // top of the loop.
        g.UnHideRow(3);
    }
    // Detached before rec leaves scope, so the grid holds no pointer to a destroyed listener.
    g.removeChangeListener(&rec);
}

// Every kind of change made through a grid call: heard as that kind, and a bracket around it
// (with a refused write besides) paints once. Fixture: 6 x 7 grid, one fixed row and column.
struct WidgetCase {
    // Case name, used for the test instance's name.
    const char* name;
    // Runs before the listener is attached, so its own notices are not counted; an empty function
    // means no preparation.
    std::function<void(TExtStringGrid&)> prepare;
    std::function<void(TExtStringGrid&)> change;
    // The single kind the change must be heard as.
    GridChangeKind kind;
};

using K = GridChangeKind;
const WidgetCase kWidgetCases[] = {
    {"Text", {}, [](TExtStringGrid& g) { g.SetCellEx(1, 1, "x"); }, K::Text},
    {"Texts",
     {},
     [](TExtStringGrid& g) {
         // Two cells written in one call are heard as one Texts notice, not as two Text notices.
         g.SetCellTexts({{1, 1, "a"}, {2, 2, "b"}});
     },
     K::Texts},
    {"Properties",
     {},
     [](TExtStringGrid& g) {
         // Properties are changed only through a callback on the grid, so the change passes
         // through the operations layer and is heard as Properties.
         g.ChangeCellProperties(2, 2, [](TCellProperties& p) { p.ReadOnly = true; });
     },
     K::Properties},
    {"Counts", {}, [](TExtStringGrid& g) { g.SetRowCount(9); }, K::Counts},
    {"Fixed", {}, [](TExtStringGrid& g) { g.SetFixedCols(2); }, K::Fixed},
    {"ColWidth", {}, [](TExtStringGrid& g) { g.SetColWidths(2, 90); }, K::ColWidth},
    {"RowHeight", {}, [](TExtStringGrid& g) { g.SetRowHeights(2, 40); }, K::RowHeight},
    {"DefaultSize", {}, [](TExtStringGrid& g) { g.SetDefaultColWidth(50); }, K::DefaultSize},
    {"Merge", {}, [](TExtStringGrid& g) { g.MergeCells(2, 2, 2, 2); }, K::Merge},
    {"Split", [](TExtStringGrid& g) { g.MergeCells(2, 2, 2, 2); },
     [](TExtStringGrid& g) { g.SplitCells(2, 2); }, K::Split},
    {"HideRows", {}, [](TExtStringGrid& g) { g.HideRow(3); }, K::HideRows},
    {"ShowRows", [](TExtStringGrid& g) { g.HideRow(3); }, [](TExtStringGrid& g) { g.UnHideRow(3); },
     K::ShowRows},
    {"HideCols", {}, [](TExtStringGrid& g) { g.HideColumn(3); }, K::HideCols},
    {"ShowCols", [](TExtStringGrid& g) { g.HideColumn(3); },
     [](TExtStringGrid& g) { g.UnHideColumn(3); }, K::ShowCols},
    {"InsertRows", {}, [](TExtStringGrid& g) { g.InsertRows(2, 1); }, K::InsertRows},
    {"DeleteRows", {}, [](TExtStringGrid& g) { g.RemoveRows(2, 1); }, K::DeleteRows},
    {"InsertCols", {}, [](TExtStringGrid& g) { g.InsertCols(2, 1); }, K::InsertCols},
    {"DeleteCols", {}, [](TExtStringGrid& g) { g.RemoveCols(2, 1); }, K::DeleteCols},
    {"MoveRows", {}, [](TExtStringGrid& g) { g.MoveRow(2, 4); }, K::MoveRows},
    {"MoveCol", {}, [](TExtStringGrid& g) { g.MoveColumn(2, 4); }, K::MoveCol},
    {"RowCells", {}, [](TExtStringGrid& g) { g.DeleteRowCells(1, 6, 1, 5); }, K::RowCells},
    {"Headers",
     {},
     [](TExtStringGrid& g) {
         // Writing the header row is heard as one Headers notice rather than one Text notice per
         // column.
         g.SetColumnHeaders({"A", "B"});
     },
     K::Headers},
    {"Hidden", [](TExtStringGrid& g) { g.HideRow(3); },
     [](TExtStringGrid& g) { g.SetCellsEx(1, 3, "kept"); }, K::Hidden},
    {"Cleared",
     [](TExtStringGrid& g) {
         // Prepare gives (2, 2) properties and sets NilObjects before the listener is attached, so
         // clearing that one cell is expected as a single Cleared notice.
         g.ChangeCellProperties(2, 2, [](TCellProperties& p) { p.ReadOnly = true; });
         g.NilObjects = true;
     },
     [](TExtStringGrid& g) { g.ClearRect(2, 2, 2, 2); }, K::Cleared},
};

class GridOpsWidgetKinds : public ::testing::TestWithParam<WidgetCase> {};

// Fixture: 6 x 7 grid, shown and settled, so the first paint is over before counting starts.
TEST_P(GridOpsWidgetKinds, HeardAsItsKindAndABracketPaintsOnce)
{
    const WidgetCase& wc = GetParam();
    CountingGrid g;
    g.SetColCount(6);
    g.SetRowCount(7);
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // Prepare runs before the event flush and before the listener, so neither its notices nor its
    // repaint are counted.
    if (wc.prepare)
        wc.prepare(g);
    QApplication::processEvents();
    Recorder rec;
    g.addChangeListener(&rec);
    g.passes = 0;
    // Every case runs inside a StartUpdate/EndUpdate bracket, so a change that notifies in several
    // parts must still paint once.
    g.StartUpdate();
    wc.change(g);
    // Row -1 is refused inside the bracket; it must add neither a notice nor a second paint.
    EXPECT_FALSE(g.SetCellEx(1, -1, "refused"));
    g.EndUpdate();
    QApplication::processEvents();
    g.removeChangeListener(&rec);
    // Exactly one notice, of the case's kind; the refused write contributes nothing.
    EXPECT_EQ(rec.kinds, std::vector<GridChangeKind>{wc.kind});
    EXPECT_EQ(g.passes, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GridOpsWidgetKinds, ::testing::ValuesIn(kWidgetCases),
                         test::CaseName());

// Every setter that changes a cell's graphic in place (or its check state, index, value,
// text): one Graphic notice naming the cell, and at the next turn of the event loop that cell,
// and nothing else, is painted again without anyone asking for it. The fixture: a 6 x 7 grid
// whose cell (2, 2) gets the graphic; the image list holds a red and a blue picture.
struct GraphicSetterCase {
    // Adds the graphic before the listener is attached.
    const char* name;
    std::function<void(TExtStringGrid&)> add;
    // The setter under test, applied to the graphic that add created.
    std::function<void(TExtStringGrid&)> change;
    // The change shows in the cell's pixels (a comment's text or a balloon does not; a
    // scroll bar of page 0 and a pushed button in this style look the same).
    bool shows = true;
    // Most setters are heard as one Graphic notice; a case lists more kinds where its setter also
    // writes the text.
    std::vector<GridChangeKind> heard = {GridChangeKind::Graphic};
};

// The tested cell is column 2, row 2 in real coordinates; the test maps the column through
// DisplColIndex before asking for the cell's rectangle.
constexpr int kC = 2;
constexpr int kR = 2;

// Each case pairs an adder with a setter that changes the graphic in place, without replacing it.
const GraphicSetterCase kGraphicSetters[] = {
    {"SetImageIdx", [](TExtStringGrid& g) { g.AddImageIdx(kC, kR, 0, haLeft, vaTop); },
     [](TExtStringGrid& g) { g.SetImageIdx(kC, kR, 1); }},
    {"SetCellImages", [](TExtStringGrid& g) { g.AddMultiImage(kC, kR, 0, haLeft, vaTop); },
     [](TExtStringGrid& g) {
         // Reorders the cell's two images from {0} to {1, 0}; this setter is reached through the
         // test access helper.
         ExtGridTestAccess::SetCellImages(g, kC, kR, {1, 0});
     }},
    {"SetShapeColor",
     [](TExtStringGrid& g) { g.AddShape(kC, kR, csRectangle, clRed, clBlack, haLeft, vaTop); },
     [](TExtStringGrid& g) { g.SetShapeColor(kC, kR, clBlue); }},
    {"SetProgressPie", [](TExtStringGrid& g) { g.AddProgressPie(kC, kR, clRed, 10); },
     [](TExtStringGrid& g) { g.SetProgressPie(kC, kR, 90); }},
    {"SetScrollPosition", [](TExtStringGrid& g) { g.AddScrollBar(kC, kR, false); },
     [](TExtStringGrid& g) { g.SetScrollPosition(kC, kR, 90); }, false},
    {"SetScrollProp", [](TExtStringGrid& g) { g.AddScrollBar(kC, kR, false); },
     [](TExtStringGrid& g) {
         // Changes the bar's properties rather than its position, which the previous case covers.
         g.SetScrollProp(kC, kR, {50, 100});
     }},
    {"ToggleExpand", [](TExtStringGrid& g) { g.AddExpand(kC, kR, 60); },
     [](TExtStringGrid& g) { g.ToggleExpand(kC, kR); }},
    {"SetButtonText", [](TExtStringGrid& g) { g.AddButton(kC, kR, 60, 18, "Go", haLeft, vaTop); },
     [](TExtStringGrid& g) { g.SetButtonText(kC, kR, "Stop it"); }},
    {"PushButton", [](TExtStringGrid& g) { g.AddButton(kC, kR, 60, 18, "Go", haLeft, vaTop); },
     [](TExtStringGrid& g) { g.PushButton(kC, kR, true); }, false},
    {"SetRotated", [](TExtStringGrid& g) { g.AddRotated(kC, kR, 0, "Text"); },
     [](TExtStringGrid& g) { g.SetRotated(kC, kR, 90); }},
    {"AddMarkerOnAGraphic",
     [](TExtStringGrid& g) {
         // The text and the comment come first, so the marker is added to a cell that already
         // holds a graphic.
         g.SetCellEx(kC, kR, "marked text");
         g.AddComment(kC, kR, "note");
     },
     [](TExtStringGrid& g) { g.AddMarker(kC, kR, 0, 6); }},
    {"RemoveMarker",
     [](TExtStringGrid& g) {
         // Marker added in prepare, so the change under test is only its removal.
         g.SetCellEx(kC, kR, "marked text");
         g.AddComment(kC, kR, "note");
         g.AddMarker(kC, kR, 0, 6);
     },
     [](TExtStringGrid& g) { g.RemoveMarker(kC, kR); }},
    {"SetComment", [](TExtStringGrid& g) { g.AddComment(kC, kR, "old"); },
     [](TExtStringGrid& g) { g.SetComment(kC, kR, "new"); }, false},
    {"SetCheckBoxState", [](TExtStringGrid& g) { g.AddCheckBox(kC, kR, false, false); },
     [](TExtStringGrid& g) { g.SetCheckBoxState(kC, kR, true); }},
    {"ToggleCheckBox", [](TExtStringGrid& g) { g.AddCheckBox(kC, kR, false, false); },
     [](TExtStringGrid& g) { g.ToggleCheckBox(kC, kR); }},
    {"SetTriStateCheckBoxState", [](TExtStringGrid& g) { g.AddCheckBox(kC, kR, cbUnchecked); },
     [](TExtStringGrid& g) { g.SetCheckBoxState(kC, kR, cbGrayed); }},
    {"SetRadioButtonState", [](TExtStringGrid& g) { g.AddRadioButton(kC, kR, false); },
     [](TExtStringGrid& g) { g.SetRadioButtonState(kC, kR, true); }},
    {"SetRadioIdx",
     [](TExtStringGrid& g) {
         // Two items, A and B, are added; SetRadioIdx 1 then selects the second.
         g.AddRadio(kC, kR, 1, 0, {"A", "B"});
     },
     [](TExtStringGrid& g) { g.SetRadioIdx(kC, kR, 1); }},
    {"AdvanceRadioSelection",
     [](TExtStringGrid& g) {
         // Advancing the selection changes the graphic and writes the text, so it is heard as
         // Graphic followed by Text.
         g.AddRadio(kC, kR, 1, 0, {"A", "B"});
     },
     [](TExtStringGrid& g) { g.AdvanceRadioSelection(kC, kR, false); },
     true,
     {GridChangeKind::Graphic, GridChangeKind::Text}},
    {"AddBalloonToACheckBox", [](TExtStringGrid& g) { g.AddCheckBox(kC, kR, false, false); },
     [](TExtStringGrid& g) { g.AddBalloon(kC, kR, "Title", "Text", biInfo); }, false},
};

// Unites every paint's update rectangle, so the test can check that a repaint stayed inside the
// tested cell.
class RegionGrid : public TExtStringGrid {
public:
    QRegion painted;
    void Paint(QPainter& painter, const QRect& updateRect) override
    {
        painted += updateRect;
        TExtStringGrid::Paint(painter, updateRect);
    }
};

// Keeps whole notices, so each one's range can be compared with the tested cell.
struct NoticeRecorder : GridChangeListener {
    std::vector<GridChange> changes;
    void gridChange(const GridChange& change) override { changes.push_back(change); }
};

class GraphicSetters : public ::testing::TestWithParam<GraphicSetterCase> {};

TEST_P(GraphicSetters, OneNoticeAndOnlyTheirCellRepaintedAtTheNextTurn)
{
    const GraphicSetterCase& gc = GetParam();
    // One red and one blue picture, so switching between index 0 and index 1 changes the cell's
    // pixels.
    ImageList images(16, 16);
    for (const QColor c : {QColor(Qt::red), QColor(Qt::blue)}) {
        QImage im(16, 16, QImage::Format_ARGB32);
        im.fill(c);
        images.Add(im);
    }
    RegionGrid g;
    g.SetColCount(6);
    g.SetRowCount(7);
    // With 6 columns of 80 and 7 rows of 30, the grid measures 480 x 210 and fits the 520 x 260
    // window, so the tested cell is on screen.
    g.SetDefaultRowHeight(30);
    g.SetDefaultColWidth(80);
    g.SetGridImages(&images);
    g.resize(520, 260);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // The graphic is added and its paint flushed before the baseline screenshot, so before already
    // shows the old graphic.
    gc.add(g);
    QApplication::processEvents();

    // What the window shows, read from its backing store: no paint request of the test's own.
    const QRect cell = g.CellRect(g.DisplColIndex(kC), kR).toQRect();
    // Viewport coordinates are mapped to window coordinates because grabWindow reads from the
    // top-level window.
    const QRect onWindow(g.viewport()->mapTo(g.window(), cell.topLeft()), cell.size());
    // Reads the cell's pixels back from the window itself; the test never asks for a repaint, so
    // any change must come from the grid.
    const auto shown = [&] {
        return g.screen()
            ->grabWindow(g.window()->winId(), onWindow.x(), onWindow.y(), onWindow.width(),
                         onWindow.height())
            .toImage();
    };
    const QImage before = shown();
    // Records text and cell type for every cell except the tested one; the same list afterwards
    // shows the setter touched no other cell.
    const auto snapshot = [&] {
        QStringList cells;
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColCount(); ++c)
                if (c != kC || r != kR)
                    cells << QStringLiteral("%1|%2")
                                 .arg(g.GetCellEx(c, r))
                                 .arg(int(GetCellType(g, c, r)));
        return cells;
    };
    const QStringList others = snapshot();

    NoticeRecorder rec;
    g.addChangeListener(&rec);
    // Cleared just before the change, so only repaints the change caused are collected.
    g.painted = QRegion();
    gc.change(g);
    // One turn of the event loop: the repaint must already have arrived by then.
    QApplication::processEvents();
    g.removeChangeListener(&rec);

    std::vector<GridChangeKind> kinds;
    for (const GridChange& c : rec.changes) {
        kinds.push_back(c.kind);
        // Each notice names the single tested cell, and no wider range.
        EXPECT_EQ(c.range, (TCellRange{kC, kR, kC, kR})) << int(c.kind);
    }
    EXPECT_EQ(kinds, gc.heard);
    EXPECT_FALSE(g.painted.isEmpty()) << "the cell was not repainted";
    // The union of everything painted must lie within the cell, grown by one pixel on each side.
    EXPECT_TRUE(QRegion(cell.adjusted(-1, -1, 1, 1)).contains(g.painted.boundingRect()))
        << "painted beyond the cell";
    // Pixels are compared only for cases marked shows; the others may look identical after the
    // change.
    if (gc.shows) {
        EXPECT_NE(shown(), before) << "the window still shows the old graphic";
    }
    EXPECT_EQ(snapshot(), others);
    QString why;
    // Checks the store's own consistency after the change; why receives the reason when the check
    // fails.
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
    // The image list is local to the test, so the grid drops its pointer before the list is
    // destroyed.
    g.SetGridImages(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Setters, GraphicSetters, ::testing::ValuesIn(kGraphicSetters),
                         test::CaseName());

// Everything the store holds that painting could write: texts, properties, graphic states
// and sizes, in real columns (hidden ones included) and display rows.
struct StoreSnapshot {
    // One entry per cell, in row-major order over all real columns.
    QStringList texts;
    // A copy of each graphic state, so the comparison sees its content rather than its address;
    // nullopt where a cell has no graphic.
    std::vector<std::optional<CellGraphicState>> graphics;
    // Nine property fields flattened to one string; an empty string marks a cell without
    // properties.
    QStringList properties;
    // Row heights first, then column widths.
    std::vector<int> sizes;
    // The defaulted operator compares member by member, so any changed text, graphic, property or
    // size makes the snapshots differ.
    friend bool operator==(const StoreSnapshot&, const StoreSnapshot&) = default;
};

// Rows run over RowCount and columns over TotalColCount, so hidden columns are included; widths
// are read only over ColCount.
StoreSnapshot snapshotOf(const CellStore& s)
{
    StoreSnapshot out;
    for (int r = 0; r < s.RowCount(); ++r) {
        out.sizes.push_back(s.RowHeights(r));
        for (int c = 0; c < s.TotalColCount(); ++c) {
            out.texts << s.GetGridCell(c, r);
            const CellGraphicState* g = s.GetGraphicObjectEx(c, r);
            // Copies the state by value, so a write through the grid after this point shows up as
            // a difference.
            out.graphics.push_back(g ? std::optional<CellGraphicState>(*g) : std::nullopt);
            const TCellProperties* p = s.GetGridObject(c, r);
            out.properties << (p ? QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                                       .arg(p->BrushColor)
                                       .arg(p->FontColor)
                                       .arg(p->FontStyle)
                                       .arg(p->CellSpanX)
                                       .arg(p->CellSpanY)
                                       .arg(p->IsBaseCell)
                                       .arg(p->ReadOnly)
                                       .arg(int(p->Alignment))
                                       .arg(p->NodeLevel)
                                 : QString());
        }
    }
    // Widths are appended after all row heights, so heights and widths share the one vector in a
    // fixed order.
    for (int c = 0; c < s.ColCount(); ++c)
        out.sizes.push_back(s.ColWidths(c));
    return out;
}

// Painting reads the cells and writes nothing: after the setter table's graphic is added, two
// paints of the whole grid (over a merged area holding a check box and a hidden column) leave
// the store as it was and show the same pixels.
TEST_P(GraphicSetters, PaintingTwiceChangesNothingInTheStore)
{
    const GraphicSetterCase& gc = GetParam();
    ImageList images(16, 16);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.Add(red);
    TExtStringGrid g;
    g.SetColCount(7);
    g.SetRowCount(7);
    g.SetDefaultRowHeight(30);
    g.SetDefaultColWidth(70);
    g.SetGridImages(&images);
    g.resize(560, 260);
    // A 2 x 2 merged area at (4, 3) whose base cell holds a check box, so painting crosses a
    // merged cell and its graphic.
    g.MergeCells(4, 3, 2, 2);
    g.AddCheckBox(4, 3, true, false);
    g.SetCellEx(1, 1, "shown");
    gc.add(g);
    // Column 6 is hidden after the case's graphic is added, so the store keeps cells that are
    // never painted.
    g.HideColumn(6);
    const StoreSnapshot before = snapshotOf(g.store());

    // grab paints the widget into a pixmap without it being shown, so each call is one full paint.
    const QImage first = g.grab().toImage();
    EXPECT_EQ(snapshotOf(g.store()), before) << "the first paint wrote the store";
    const QImage second = g.grab().toImage();
    EXPECT_EQ(snapshotOf(g.store()), before) << "the second paint wrote the store";
    // Two paints of unchanged data must give identical pixels.
    EXPECT_EQ(first, second) << "a second paint shows something else";
    g.SetGridImages(nullptr);
}

TEST(GridOpsWidget, HeaderClearsAreGridCallsHeardOnce)
{
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetColumnHeaders({"A", "B", "C"});
    // Row 0 gets an empty row header, so rows 1 and 2 read "1" and "2".
    g.SetRowHeaders({"", "1", "2"});
    g.HideColumn(2);
    Recorder rec;
    g.addChangeListener(&rec);
    // Clears the header texts in row 0, in every real column.
    g.ClearColumnHeaders();
    g.ClearRowHeaders();
    // Hidden columns lose their header too.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.GetCellEx(c, 0), QString()) << c;
    EXPECT_EQ(g.GetCellEx(0, 1), QString());
    // The header list survives the clear, which is what lets ShowColumnHeaders write it back.
    EXPECT_EQ(g.ColumnHeaders(), (QStringList{"A", "B", "C"}));
    g.ShowColumnHeaders();
    g.ShowRowHeaders();
    // Column 2 is hidden but gets its header "C" back.
    EXPECT_EQ(g.GetCellEx(2, 0), QStringLiteral("C"));
    EXPECT_EQ(g.GetCellEx(0, 2), QStringLiteral("2"));
    g.removeChangeListener(&rec);
    // Four header calls, one Headers notice each.
    EXPECT_EQ(rec.kinds, std::vector<GridChangeKind>(4, GridChangeKind::Headers));
}

// The store's own calls, on the grid: texts and object slots emptied, properties freed or
// stored, each heard by the listeners. Fixture: 4 x 4, column 2 hidden.
TEST(GridOpsWidget, StoreCellCallsAreGridOperations)
{
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            g.SetCellEx(c, r, QStringLiteral("t"));
    // A user object of 7 on (1, 2), so the row clear can be seen to reset it to 0.
    g.SetObjectsEx(1, 2, 7);
    g.HideColumn(2);
    Recorder rec;
    g.addChangeListener(&rec);

    // Row 2 is cleared across all four real columns, hidden column 2 included: four Cleared
    // notices.
    g.ClearRowCells(2);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.GetCellEx(c, 2), QString()) << "hidden columns included: " << c;
    EXPECT_EQ(g.store().GetObjectEx(1, 2), 0u);
    // Column 3 is cleared across its four rows: four more Cleared notices.
    g.ClearColumnCells(3);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(g.GetCellEx(3, r), QString()) << r;
    EXPECT_TRUE(g.ClearCellEx(0, 0));
    EXPECT_EQ(g.GetCellEx(0, 0), QString());
    // Column 9 is out of range: the call returns false and adds no notice, leaving 4 + 4 + 1 = 9
    // Cleared notices.
    EXPECT_FALSE(g.ClearCellEx(9, 0));

    g.ChangeCellProperties(1, 2, [](TCellProperties& p) { p.ReadOnly = true; });
    // Freeing the properties is heard as a Properties notice; the earlier ChangeCellProperties was
    // one already.
    EXPECT_TRUE(g.FreeCellObject(1, 2));
    EXPECT_FALSE(g.store().HasCellProperties(1, 2));
    g.ChangeCellProperties(0, 1, [](TCellProperties& p) { p.ReadOnly = true; });
    // The range 0..1 by 0..1 frees the properties of (0, 1), set just before it.
    EXPECT_TRUE(g.FreeCellObjects(0, 0, 1, 1));
    EXPECT_FALSE(g.store().HasCellProperties(0, 1));
    // Properties built for (3, 3); ownership moves to the grid through the unique_ptr.
    auto props = std::make_unique<TCellProperties>(3, 3);
    props->ReadOnly = true;
    EXPECT_TRUE(g.SetCellProperties(3, 3, std::move(props)));
    EXPECT_TRUE(g.store().GetGridObject(3, 3)->ReadOnly);
    g.removeChangeListener(&rec);
    // Row 2: four real columns; column 3: four rows; one cell; then the properties calls.
    std::vector<GridChangeKind> heard(9, GridChangeKind::Cleared);
    // Five Properties notices: two ChangeCellProperties, FreeCellObject, FreeCellObjects and
    // SetCellProperties.
    heard.insert(heard.end(), 5, GridChangeKind::Properties);
    EXPECT_EQ(rec.kinds, heard);
}

// Clearing cells empties their texts and user objects and keeps their properties: colour,
// read-only flag and graphic stay with the cell, which nothing else owns. The grid's calls
// freed the properties, so a cleared row lost its colours and check boxes. Fixture: 4 x 4,
// column 2 hidden, cells (1, 1) and (2, 1) coloured, read-only, with a box and an object.
struct ClearCase {
    const char* name;
    std::function<void(TExtStringGrid&)> clear;
    // The coloured cells the call clears; the other coloured cell stays outside it.
    std::vector<QPoint> cleared;  // real columns
};

// The column clear reaches only (1, 1); the row clear reaches (2, 1) too, although column 2 is
// hidden.
const ClearCase kClears[] = {
    {"ClearCellEx", [](TExtStringGrid& g) { g.ClearCellEx(1, 1); }, {{1, 1}}},
    {"ClearRowCells", [](TExtStringGrid& g) { g.ClearRowCells(1); }, {{1, 1}, {2, 1}}},
    {"ClearColumnCells", [](TExtStringGrid& g) { g.ClearColumnCells(1); }, {{1, 1}}},
};

class ClearKeepsProperties : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearKeepsProperties, TextAndObjectEmptiedPropertiesAndGraphicKept)
{
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            g.SetCellEx(c, r, QStringLiteral("t"));
    // Cells (1, 1) and (2, 1) each get a colour, read-only properties, a check box and user object
    // 7.
    for (int c : {1, 2}) {
        g.SetColors(c, 1, clRed);
        g.ChangeCellProperties(c, 1, [](TCellProperties& p) { p.ReadOnly = true; });
        g.AddCheckBox(c, 1, true, false);
        g.SetObjectsEx(c, 1, 7);
    }
    // Column 2 is hidden only after its cell is set up.
    g.HideColumn(2);
    // Graphic addresses taken before the clear; finding the same address afterwards shows the
    // graphic was kept rather than rebuilt.
    std::vector<const CellGraphicState*> boxes;
    for (const QPoint& at : GetParam().cleared)
        boxes.push_back(g.store().GetGraphicObjectEx(at.x(), at.y()));
    GetParam().clear(g);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QPoint at = GetParam().cleared[i];
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        ASSERT_NE(boxes[i], nullptr);
        EXPECT_EQ(g.store().GetGridCell(at.x(), at.y()), QString());
        EXPECT_EQ(g.store().GetObjectEx(at.x(), at.y()), 0u);
        const TCellProperties* p = g.store().GetGridObject(at.x(), at.y());
        ASSERT_NE(p, nullptr) << "the properties were dropped";
        EXPECT_EQ(p->BrushColor, clRed);
        EXPECT_TRUE(p->ReadOnly);
        EXPECT_EQ(g.store().GetGraphicObjectEx(at.x(), at.y()), boxes[i]);
    }
    // (3, 2) lies outside every case's clear, so it must keep its text.
    EXPECT_EQ(g.store().GetGridCell(3, 2), QStringLiteral("t")) << "a cell outside was cleared";
    QString why;
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Calls, ClearKeepsProperties, ::testing::ValuesIn(kClears),
                         test::CaseName());

// Every loader and a drop write many cells as one operation: the listeners hear one step, the
// grid is painted once, and an undo list takes the whole of it back in one Undo. A CSV load
// and a drop used to register one undo entry per cell. Fixture: a 4 x 4 target grid whose
// cells read "old"; the files come from a 4 x 4 source grid of "r<row>c<col>" texts.
struct LoaderCase {
    const char* name;
    // Writes the file from `source` and loads it into `target`.
    std::function<void(TExtStringGrid& source, TExtStringGrid& target, const QString& file)> load;
};

// Each case saves the source through the matching writer and reads the file back into the target;
// the drop case uses no file.
const LoaderCase kLoaders[] = {
    {"LoadFromCSV",
     [](TExtStringGrid& s, TExtStringGrid& t, const QString& f) {
         s.SaveToCSV(f);
         t.LoadFromCSV(f);
     }},
    {"InsertFromCSV",
     [](TExtStringGrid& s, TExtStringGrid& t, const QString& f) {
         s.SaveToCSV(f);
         t.InsertFromCSV(f);
     }},
    {"LoadFromCSVStream",
     [](TExtStringGrid& s, TExtStringGrid& t, const QString& f) {
         s.SaveToCSV(f);
         QFile file(f);
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         t.LoadFromCSVStream(file);
     }},
    {"LoadFromFile",
     [](TExtStringGrid& s, TExtStringGrid& t, const QString& f) {
         s.SaveToFile(f);
         t.LoadFromFile(f);
     }},
    {"LoadFromBinFile",
     [](TExtStringGrid& s, TExtStringGrid& t, const QString& f) {
         s.SaveToBinFile(f);
         t.LoadFromBinFile(f);
     }},
    {"LoadFromBinStream",
     [](TExtStringGrid& s, TExtStringGrid& t, const QString&) {
         QBuffer buffer;
         buffer.open(QIODevice::ReadWrite);
         s.SaveToBinStream(buffer);
         buffer.seek(0);
         t.LoadFromBinStream(buffer);
     }},
    {"LoadFromFixed",
     [](TExtStringGrid& s, TExtStringGrid& t, const QString& f) {
         // SaveToFixed reports the column widths it wrote; the loader expects start positions
         // instead.
         TIntList widths;
         ASSERT_TRUE(s.SaveToFixed(f, widths).ok());
         TIntList positions;
         // Positions begin at 1 and add each width: widths 4, 4 give positions 1, 5, 9.
         int at = 1;
         positions.Add(at);
         for (int i = 0; i < widths.Count(); ++i)
             positions.Add(at += widths.GetInteger(i));
         t.LoadFromFixed(f, positions);
     }},
    {"LoadFromXML",
     [](TExtStringGrid& s, TExtStringGrid& t, const QString& f) {
         ASSERT_TRUE(s.SaveToXML(f, "list", "rec", {}, true).ok());
         t.LoadFromXML(f, false, false);
     }},
    {"LoadFromXLS",
     [](TExtStringGrid& s, TExtStringGrid& t, const QString& f) {
         // The suffix is added to the file name for both the save and the load.
         ASSERT_TRUE(s.SaveToXLS(f + ".xlsx").ok());
         t.LoadFromXLS(f + ".xlsx");
     }},
    {"Drop",
     [](TExtStringGrid&, TExtStringGrid& t, const QString&) {
         // Editing and the drop target are switched on, so the drop can be accepted.
         t.SetOptions(t.Options() | goEditing);
         t.DragDropSettings.SetOleDropTarget(true);
         QMimeData m;
         // Two rows of two tab-separated texts, each starting with 'r' like the file loaders'
         // texts.
         m.setText(QStringLiteral("r1c1\tr1c2\nr2c1\tr2c2"));
         const TRect r = t.CellRect(1, 1);
         // The midpoint of cell (1, 1), in viewport coordinates.
         const QPointF at((r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
         const Qt::DropActions copy = Qt::CopyAction;
         // The enter event is sent before the drop, as in a real drag.
         QDragEnterEvent enter(at.toPoint(), copy, &m, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(t.viewport(), &enter);
         QDropEvent dropped(at, copy, &m, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(t.viewport(), &dropped);
         ASSERT_TRUE(dropped.isAccepted());
     }},
};

using test::StepCounter;

class LoaderSteps : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(LoaderSteps, OneStepOneRepaintOneUndo)
{
    const LoaderCase& lc = GetParam();
    // The temporary directory, and the files in it, are removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TExtStringGrid source;
    source.SetColCount(4);
    source.SetRowCount(4);
    // Source texts start with 'r' and the target's "old" does not, so loaded can count cells
    // holding loaded text.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            source.SetCellEx(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    CountingGrid target;
    target.SetColCount(4);
    target.SetRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            target.SetCellEx(c, r, QStringLiteral("old"));
    target.resize(320, 160);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    QApplication::processEvents();

    // Attached after the target was filled, so only the load's notices count.
    StepCounter counter;
    target.addChangeListener(&counter);
    TExtGridUndoRedo undo;
    // The undo list attaches to the target's operations after setup, so only the load is recorded.
    undo.SetGrid(&target.changeOps());
    target.passes = 0;
    lc.load(source, target, dir.filePath(QStringLiteral("cells")));
    QApplication::processEvents();
    target.removeChangeListener(&counter);

    // Counts target cells whose text starts with 'r'.
    const auto loaded = [&] {
        int n = 0;
        for (int r = 0; r < target.RowCount(); ++r)
            for (int c = 0; c < target.ColCount(); ++c)
                n += target.GetCellEx(c, r).startsWith(u'r') ? 1 : 0;
        return n;
    };
    EXPECT_GT(loaded(), 0) << "nothing was loaded";
    EXPECT_EQ(counter.steps, 1);
    EXPECT_EQ(counter.outside, 0) << "changes heard outside the step";
    EXPECT_EQ(target.passes, 1);
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    // A single Undo must empty the list: the load was recorded as one sequence.
    EXPECT_FALSE(undo.CanUndo()) << "more than one undo step";
    // After the undo no cell may hold a loaded text.
    EXPECT_EQ(loaded(), 0) << "the undo left loaded texts";
    undo.SetGrid(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Loaders, LoaderSteps, ::testing::ValuesIn(kLoaders), test::CaseName());

// Grouping and folding change many rows as one operation: one step for the listeners, one
// paint, and where cell texts change last (a group result, a value written back) one undo
// sequence. Folding changes no text; Group and UnGroup end by removing a column or rows, which
// the undo list answers by forgetting its cells. Fixture: a 4 x 7 grid, one fixed row; column
// 1 holds a, a, b, b, c, c and column 2 numbers.
struct GroupCase {
    const char* name;
    std::function<void(TExtStringGrid&)> prepare;
    std::function<void(TExtStringGrid&)> change;
    // How many Undo calls the list accepts after the change.
    int undoSteps;
};

// Cases with 0 expect an empty list afterwards; those with 1 expect one sequence.
const GroupCase kGroupings[] = {
    {"Group", {}, [](TExtStringGrid& g) { g.Group(1); }, 0},
    {"UnGroup", [](TExtStringGrid& g) { g.Group(1); }, [](TExtStringGrid& g) { g.UnGroup(); }, 0},
    {"GroupSum",
     [](TExtStringGrid& g) {
         // Summary is switched on before grouping, in prepare, so GroupSum has a grouped grid to
         // work on.
         g.Grouping.Summary = true;
         g.Group(1);
     },
     [](TExtStringGrid& g) { g.GroupSum(1); }, 1},
    {"SubGroup", {}, [](TExtStringGrid& g) { g.SubGroup(1); }, 1},
    {"SubUnGroup", [](TExtStringGrid& g) { g.SubGroup(1); },
     [](TExtStringGrid& g) { g.SubUnGroup(1); }, 1},
    {"ContractAll", [](TExtStringGrid& g) { g.Group(1); },
     [](TExtStringGrid& g) { g.ContractAll(); }, 0},
    {"ExpandAll",
     [](TExtStringGrid& g) {
         g.Group(1);
         g.ContractAll();
     },
     [](TExtStringGrid& g) { g.ExpandAll(); }, 0},
    {"RemoveAllNodes", [](TExtStringGrid& g) { g.Group(1); },
     [](TExtStringGrid& g) { g.RemoveAllNodes(); }, 0},
};

class GroupingSteps : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupingSteps, OneStepOneRepaintOneUndo)
{
    const GroupCase& gc = GetParam();
    CountingGrid g;
    g.SetColCount(4);
    g.SetRowCount(7);
    // Column 1 reads a, a, b, b, c, c in rows 1 to 6: three groups of two rows.
    const char* values[] = {"a", "a", "b", "b", "c", "c"};
    for (int r = 1; r < 7; ++r) {
        g.SetCellEx(1, r, QString::fromLatin1(values[r - 1]));
        // Column 2 holds 10, 20, …, 60.
        g.SetCellEx(2, r, QString::number(r * 10));
        g.SetCellEx(3, r, QStringLiteral("x%1").arg(r));
    }
    g.resize(320, 240);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    if (gc.prepare)
        gc.prepare(g);
    QApplication::processEvents();

    StepCounter counter;
    g.addChangeListener(&counter);
    // Attached after prepare, so grouping done in preparation is not in the list.
    TExtGridUndoRedo undo;
    undo.SetGrid(&g.changeOps());
    g.passes = 0;
    gc.change(g);
    QApplication::processEvents();
    g.removeChangeListener(&counter);

    EXPECT_EQ(counter.steps, 1);
    EXPECT_EQ(counter.outside, 0) << "changes heard outside the step";
    EXPECT_EQ(g.passes, 1);
    int steps = 0;
    // Capped at 10, so a list that never empties still ends the loop; steps is the number of Undo
    // calls made.
    for (; undo.CanUndo() && steps < 10; ++steps)
        undo.Undo();
    EXPECT_EQ(steps, gc.undoSteps);
    undo.SetGrid(nullptr);
    QString why;
    // After the undos, the store must still pass its consistency check.
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Operations, GroupingSteps, ::testing::ValuesIn(kGroupings),
                         test::CaseName());

}  // namespace
}  // namespace zfw
