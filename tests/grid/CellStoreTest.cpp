// The cell model: merged areas, lazily created cell properties, hidden columns and rows,
// counts with retention, fixed rows, the display-text hooks, the update lock. Every table
// checks the store's invariants after each operation.

#include "grid/core/CellStore.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/GridNavigation.h"
#include "grid/core/GridOps.h"
#include "grid/paint/CellGraphic.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zfw {

namespace {

using test::CaseName;

// Runs checkConsistency, which writes its reason into the string when an invariant fails, and
// prints that reason as the failure message. The do/while(0) wrapper makes the macro one
// statement, so it is safe after an unbraced if, and it keeps why_ out of the caller's scope.
#define EXPECT_CONSISTENT(store)                                                                   \
    do {                                                                                           \
        QString why_;                                                                              \
        EXPECT_TRUE((store).checkConsistency(&why_)) << why_.toStdString();                        \
    } while (0)

// Listener that only records what the store reports: each single-cell repaint with its
// coordinates, whole-grid repaints as a count, and how often the hidden last row was changed.
struct Recorder : CellStoreListener {
    std::vector<QPoint> repainted;
    int gridRepaints = 0;
    int lastRowChanges = 0;
    void cellChanged(int c, int r) override { repainted.push_back({c, r}); }
    void gridChanged() override { ++gridRepaints; }
    void LastRowChanged() override { ++lastRowChanges; }
};

// Gives every cell a distinct text, for example label(3, 2) is "c3r2", so any read shows exactly
// which stored cell it came from.
QString label(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }

// A 6 x 4 grid (one fixed row and column) whose every cell holds its own label.
struct Grid6x4 {
    CellStore store{6, 4};
    Recorder rec;
    // Fills all 24 cells through SetGridCell and attaches the recorder only afterwards, so nothing
    // from the fill can appear in the recorder's log.
    Grid6x4()
    {
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 4; ++r)
                store.SetGridCell(c, r, label(c, r));
        store.setListener(&rec);
    }
};

// Spans of -1 mean "not merged" (see the split tests), while a 1 x 1 merge stores spans of 0. It
// still counts in FMergeCount but is not reported as merged.
TEST(Merge, OneByOneIsABaseWithZeroSpansButNotMerged)
{
    Grid6x4 g;
    ASSERT_TRUE(g.store.MergeCells(2, 1, 1, 1));
    EXPECT_CONSISTENT(g.store);
    const TCellProperties* p = g.store.GetGridObject(2, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsBaseCell);
    EXPECT_EQ(p->CellSpanX, 0);
    EXPECT_EQ(p->CellSpanY, 0);
    EXPECT_FALSE(g.store.IsMergedCell(2, 1));
    EXPECT_EQ(g.store.CellSpan(2, 1), QPoint(0, 0));
    EXPECT_EQ(g.store.FMergeCount(), 1);
    g.store.SplitCells(2, 1);
    EXPECT_EQ(g.store.FMergeCount(), 0);
    EXPECT_CONSISTENT(g.store);
}

struct AreaCell {
    const char* name;
    int c, r;
};
// All six cells of the area with base (2,1), 3 columns and 2 rows wide, that is, columns 2..4 and
// rows 1..2. The name of each entry identifies the cell in failure output.
const AreaCell kArea3x2[] = {
    {"Base", 2, 1},       {"TopMiddle", 3, 1},    {"TopRight", 4, 1},
    {"BottomLeft", 2, 2}, {"BottomMiddle", 3, 2}, {"BottomRight", 4, 2},
};

class Area3x2 : public ::testing::TestWithParam<AreaCell> {
protected:
    Grid6x4 g;
    void SetUp() override
    {
        // Every parameterised case starts from the same merged area. A refused merge stops the
        // case here before any check runs.
        ASSERT_TRUE(g.store.MergeCells(2, 1, 3, 2));
        EXPECT_CONSISTENT(g.store);
    }
};

TEST_P(Area3x2, EveryCellReadsAndWritesTheBase)
{
    const AreaCell& a = GetParam();
    EXPECT_EQ(g.store.GetCellEx(a.c, a.r), label(2, 1));
    EXPECT_EQ(g.store.BaseCell(a.c, a.r), QPoint(2, 1));
    // The spans count the extra cells beyond the base, so a 3 x 2 area reads (2,1) from every
    // cell, not (3,2).
    EXPECT_EQ(g.store.CellSpan(a.c, a.r), QPoint(2, 1));
    // CellExt is the number of area cells to the right and below the asked cell. For example (3,1)
    // gives (1,1), and the bottom-right cell (4,2) gives (0,0).
    EXPECT_EQ(g.store.CellExt(a.c, a.r), QPoint(4 - a.c, 2 - a.r));
    // The full cell is the area's inclusive corners, the same for every member.
    EXPECT_EQ(g.store.FullCell(a.c, a.r), (TCellRange{2, 1, 4, 2}));
    EXPECT_TRUE(g.store.IsMergedCell(a.c, a.r));
    EXPECT_TRUE(g.store.IsXMergedCell(a.c, a.r));
    EXPECT_TRUE(g.store.IsYMergedCell(a.c, a.r));
    EXPECT_EQ(g.store.IsMergedNonBaseCell(a.c, a.r), !(a.c == 2 && a.r == 1));

    // The log is cleared so that only the notifications from this one write are counted.
    g.rec.repainted.clear();
    ASSERT_TRUE(g.store.SetCellEx(a.c, a.r, QStringLiteral("new")));
    EXPECT_EQ(g.store.GetGridCell(2, 1), QStringLiteral("new"));
    if (a.c != 2 || a.r != 1) {
        // Writing through a covered cell changes the base's text only. The covered cell's own
        // stored text is kept and is visible again after a split.
        EXPECT_EQ(g.store.GetGridCell(a.c, a.r), label(a.c, a.r)) << "hidden text stays";
    }
    // Exactly one repaint, for the cell that was addressed and not for the base, even when the two
    // differ.
    ASSERT_EQ(g.rec.repainted.size(), 1u);
    EXPECT_EQ(g.rec.repainted[0], QPoint(a.c, a.r)) << "the written cell is repainted";
    EXPECT_CONSISTENT(g.store);
}

TEST_P(Area3x2, SplitFromAnyCellFreesTheWholeArea)
{
    const AreaCell& a = GetParam();
    g.store.SplitCells(a.c, a.r);
    EXPECT_CONSISTENT(g.store);
    EXPECT_EQ(g.store.FMergeCount(), 0);
    for (const AreaCell& other : kArea3x2) {
        const TCellProperties* p = g.store.GetGridObject(other.c, other.r);
        // A split keeps each properties object and resets it to a plain base with spans of -1.
        ASSERT_NE(p, nullptr) << "split keeps the properties objects";
        EXPECT_TRUE(p->IsBaseCell) << other.name;
        EXPECT_EQ(p->CellSpanX, -1) << other.name;
        EXPECT_EQ(p->CellSpanY, -1) << other.name;
        EXPECT_EQ(g.store.GetCellEx(other.c, other.r), label(other.c, other.r))
            << "the old text is visible again";
    }
}

TEST_P(Area3x2, FreeingOneCellSplitsTheArea)
{
    const AreaCell& a = GetParam();
    // Removing the properties of any single member, the base included, dissolves the whole area.
    // The other members keep their objects and read their own texts again.
    g.store.FreeCellObject(a.c, a.r);
    EXPECT_CONSISTENT(g.store);
    EXPECT_EQ(g.store.GetGridObject(a.c, a.r), nullptr);
    for (const AreaCell& other : kArea3x2)
        EXPECT_EQ(g.store.GetCellEx(other.c, other.r), label(other.c, other.r));
}

INSTANTIATE_TEST_SUITE_P(Grid, Area3x2, ::testing::ValuesIn(kArea3x2), CaseName());

// The first area covers columns 1..3 and rows 1..2. The second, at (3,2) and 2 x 2, covers columns
// 3..4 and rows 2..3 and shares cell (3,2) with the first. The old area is dissolved, so the count
// stays at 1, and (4,3) now reads the new base's text.
TEST(Merge, OverlappingMergeSplitsTheOldAreaFirst)
{
    Grid6x4 g;
    ASSERT_TRUE(g.store.MergeCells(1, 1, 3, 2));
    ASSERT_TRUE(g.store.MergeCells(3, 2, 2, 2));
    EXPECT_CONSISTENT(g.store);
    EXPECT_EQ(g.store.FMergeCount(), 1);
    EXPECT_EQ(g.store.GetCellEx(1, 1), label(1, 1));
    EXPECT_FALSE(g.store.IsMergedCell(2, 2));
    EXPECT_EQ(g.store.GetCellEx(4, 3), label(3, 2));
}

struct BadMerge {
    const char* name;
    int c, r, sx, sy;
};

class MergeRefused : public ::testing::TestWithParam<BadMerge> {};

// A refused merge must not even create properties objects, so validation has to happen before any
// cell is touched.
TEST_P(MergeRefused, LeavesTheGridAlone)
{
    Grid6x4 g;
    const BadMerge& m = GetParam();
    EXPECT_FALSE(g.store.MergeCells(m.c, m.r, m.sx, m.sy));
    EXPECT_FALSE(g.store.FHasCellProps());
    EXPECT_EQ(g.store.FMergeCount(), 0);
    EXPECT_CONSISTENT(g.store);
}

// PastRight needs column 6 in a grid of columns 0..5, and PastBottom needs row 4 in rows 0..3.
// HugeSpan expects a refusal even though column plus span exceeds the int range.
const BadMerge kBadMerges[] = {
    {"ZeroWide", 1, 1, 0, 2},  {"ZeroHigh", 1, 1, 2, 0},   {"NegativeCol", -1, 1, 2, 2},
    {"PastRight", 5, 1, 2, 1}, {"PastBottom", 1, 3, 1, 2}, {"HugeSpan", 1, 1, 2147483647, 1},
};
INSTANTIATE_TEST_SUITE_P(Grid, MergeRefused, ::testing::ValuesIn(kBadMerges), CaseName());

TEST(Merge, SpanIdentityOfRowsAndColumns)
{
    Grid6x4 g;
    EXPECT_FALSE(g.store.ColSpanIdentical(1, 2)) << "never merged";
    // A 2 x 1 area on row 1 covering columns 1..2 makes the columns identical. A different area on
    // row 2, covering columns 2..3, breaks that again.
    ASSERT_TRUE(g.store.MergeCells(1, 1, 2, 1));
    EXPECT_TRUE(g.store.ColSpanIdentical(1, 2));
    ASSERT_TRUE(g.store.MergeCells(2, 2, 2, 1));
    EXPECT_FALSE(g.store.ColSpanIdentical(1, 2)) << "row 2 merged differently";
    EXPECT_FALSE(g.store.RowSpanIdentical(1, 2));
    // A 1 x 3 area in column 4 covers rows 1..3, so those rows span identically.
    ASSERT_TRUE(g.store.MergeCells(4, 1, 1, 3));
    EXPECT_TRUE(g.store.RowSpanIdentical(1, 3));
    EXPECT_EQ(g.store.MaxRowSpan(2), 2);
    EXPECT_EQ(g.store.MinRowSpan(2), 2);
    // Row 0 holds no area, and the test expects MinRowSpan to report the row count there.
    EXPECT_EQ(g.store.MinRowSpan(0), g.store.RowCount());
    EXPECT_CONSISTENT(g.store);
}

// A named read-only call. Each entry checks the answer a plain cell gives, or just makes the call
// when only the absence of side effects matters.
struct Query {
    const char* name;
    std::function<void(const CellStore&, int, int)> run;
};

const Query kQueries[] = {
    {"BaseCell", [](const CellStore& s, int c, int r) { s.BaseCell(c, r); }},
    {"IsBaseCell", [](const CellStore& s, int c, int r) { EXPECT_TRUE(s.IsBaseCell(c, r)); }},
    {"IsMergedCell", [](const CellStore& s, int c, int r) { EXPECT_FALSE(s.IsMergedCell(c, r)); }},
    {"IsMergedNonBaseCell",
     [](const CellStore& s, int c, int r) { EXPECT_FALSE(s.IsMergedNonBaseCell(c, r)); }},
    {"IsXMergedCell",
     [](const CellStore& s, int c, int r) { EXPECT_FALSE(s.IsXMergedCell(c, r)); }},
    {"IsYMergedCell",
     [](const CellStore& s, int c, int r) { EXPECT_FALSE(s.IsYMergedCell(c, r)); }},
    {"CellSpan", [](const CellStore& s, int c, int r) { EXPECT_EQ(s.CellSpan(c, r), QPoint()); }},
    {"CellExt", [](const CellStore& s, int c, int r) { EXPECT_EQ(s.CellExt(c, r), QPoint()); }},
    {"FullCell",
     [](const CellStore& s, int c, int r) {
         // A cell outside any area is its own one-cell range.
         EXPECT_EQ(s.FullCell(c, r), (TCellRange{c, r, c, r}));
     }},
    {"GetObjectEx", [](const CellStore& s, int c, int r) { EXPECT_EQ(s.GetObjectEx(c, r), 0u); }},
    {"GetGraphicObjectEx",
     [](const CellStore& s, int c, int r) { EXPECT_EQ(s.GetGraphicObjectEx(c, r), nullptr); }},
    {"GetCellEx", [](const CellStore& s, int c, int r) { s.GetCellEx(c, r); }},
    {"HasCellProperties",
     [](const CellStore& s, int c, int r) { EXPECT_FALSE(s.HasCellProperties(c, r)); }},
};

class ReadOnlyQuery : public ::testing::TestWithParam<Query> {};

TEST_P(ReadOnlyQuery, NeverCreatesProperties)
{
    Grid6x4 g;
    // The probes cover an inner cell, the fixed corner, negative indexes, one past each edge, and
    // a far-off cell. None of these reads may create a properties object.
    for (const QPoint at : {QPoint(2, 2), QPoint(0, 0), QPoint(-1, 2), QPoint(2, -1), QPoint(6, 1),
                            QPoint(1, 4), QPoint(100000, 100000)}) {
        GetParam().run(g.store, at.x(), at.y());
        EXPECT_EQ(g.store.GetGridObject(at.x(), at.y()), nullptr);
    }
    EXPECT_FALSE(g.store.FHasCellProps());
    EXPECT_CONSISTENT(g.store);
}

INSTANTIATE_TEST_SUITE_P(Grid, ReadOnlyQuery, ::testing::ValuesIn(kQueries), CaseName());

// New properties start from the store's defaults, and then the per-cell hook may change them. Its
// HA and ColorTo arrive as Alignment and BrushColorTo. Only column 2 is right-justified by the
// hook.
TEST(Properties, CreatedWithTheDefaultsOfTheHook)
{
    CellStore s(4, 4);
    // Word wrap is set before creation, because new properties copy the grid's current setting.
    s.SetWordWrap(false);
    s.defaults.FontName = QStringLiteral("Sans");
    s.defaults.BrushColor = clWhite;
    s.GetDefaultVisualProperties = [](int c, int r, TCellDefaults& d) {
        if (c == 2)
            d.HA = TAlignment::taRightJustify;
        d.ColorTo = clRed;
    };
    TCellProperties* p = s.GetCellProperties(2, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(s.FHasCellProps());
    EXPECT_EQ(p->OwnerCol, 2);
    EXPECT_EQ(p->OwnerRow, 3);
    EXPECT_EQ(p->Alignment, TAlignment::taRightJustify);
    EXPECT_FALSE(p->WordWrap) << "new properties take the grid's word wrap";
    EXPECT_EQ(p->FontName, QStringLiteral("Sans"));
    EXPECT_EQ(p->BrushColor, clWhite);
    EXPECT_EQ(p->BrushColorTo, clRed);
    // A second request returns the same object instead of creating another.
    EXPECT_EQ(s.GetCellProperties(2, 3), p) << "created once";
    // Column 4 is one past the last column of a 4 x 4 grid.
    EXPECT_EQ(s.GetCellProperties(4, 0), nullptr) << "outside the grid nothing is created";
    EXPECT_EQ(s.GetCellProperties(-1, 0), nullptr);
    EXPECT_CONSISTENT(s);
}

TEST(Properties, ObjectOnAnEmptyCellKeepsTheTextEmpty)
{
    Grid6x4 g;
    g.store.SetGridCell(3, 2, QString());
    // Attaching an object number creates properties but leaves the text as it was, here empty.
    ASSERT_TRUE(g.store.SetObjectEx(3, 2, 0xBEEF));
    EXPECT_EQ(g.store.GetCellEx(3, 2), QString());
    EXPECT_EQ(g.store.GetObjectEx(3, 2), 0xBEEFu);
    // Column 9 lies outside the six columns, so the call reports failure.
    EXPECT_FALSE(g.store.SetObjectEx(9, 2, 1));
    EXPECT_CONSISTENT(g.store);
}

TEST(Properties, FreeingFreesTheGraphicsOnce)
{
    // The store frees graphics through the function it was given; the set tracks which are
    // still alive, and freeing one twice or one never made fails the test.
    // Each graphic holds a key whose lease tells when the graphic (its last copy) is freed.
    std::set<std::uint64_t> live;
    // Ids start at 1 and only grow, so no two graphics share an entry in the set.
    std::uint64_t nextId = 1;
    // Each graphic's key holds a shared_ptr to null with a custom deleter. A shared_ptr built from
    // nullptr and a deleter still calls the deleter when its last copy goes, so the erase marks
    // the moment the graphic is freed.
    const auto make = [&] {
        const std::uint64_t id = nextId++;
        live.insert(id);
        auto g = std::make_unique<CellGraphicState>();
        g->setPictureKey(CellPictureKey(
            &live, id, std::shared_ptr<const void>(nullptr, [&live, id](const void*) {
                EXPECT_EQ(live.erase(id), 1u) << "a graphic freed twice or never made";
            })));
        return g;
    };
    {
        CellStore s(4, 4);
        ASSERT_TRUE(s.SetGraphicObjectEx(1, 1, make()));
        ASSERT_TRUE(s.SetGraphicObjectEx(2, 2, make()));
        ASSERT_TRUE(s.SetGraphicObjectEx(3, 3, make()));
        EXPECT_EQ(live.size(), 3u);
        // The range is read as inclusive corners: (0,0)-(2,2) frees the graphics at (1,1) and
        // (2,2) but not (3,3). Because (2,2) is freed, the last two arguments cannot be a width
        // and height of 2.
        s.FreeCellObjects(0, 0, 2, 2);
        EXPECT_EQ(live.size(), 1u);
        EXPECT_EQ(s.GetGraphicObjectEx(1, 1), nullptr);
        EXPECT_NE(s.GetGraphicObjectEx(3, 3), nullptr);
        // ClearCellEx clears the cell's content but keeps its properties, graphic included. Only
        // FreeCellObject releases the graphic.
        s.ClearCellEx(3, 3);
        EXPECT_NE(s.GetGraphicObjectEx(3, 3), nullptr) << "clearing a cell keeps its graphic";
        s.FreeCellObject(3, 3);
        EXPECT_TRUE(live.empty()) << "freeing a cell frees what it owned";
        // This graphic is deliberately left in place, so the destructor has to free it.
        ASSERT_TRUE(s.SetGraphicObjectEx(0, 0, make()));
        EXPECT_CONSISTENT(s);
    }
    EXPECT_TRUE(live.empty()) << "the store frees the graphics left at destruction";
}

TEST(DisplText, WideHookAnswersThePackedFormForNormalRowsOnly)
{
    Grid6x4 g;
    // The hook appends one character and returns true, and the store then answers with
    // PackWideText of the extended text.
    g.store.OnGetDisplWideText = [](int c, int r, QString& v) {
        v += QChar(char16_t(0x20AC));
        return true;
    };
    QString expected = label(1, 1);
    expected += QChar(char16_t(0x20AC));
    EXPECT_EQ(g.store.GetCellEx(1, 1), PackWideText(expected));
    // With the normal-row limit at 1, row 1 is at the limit and the hook is bypassed.
    g.store.setNormalRowCount(1);
    EXPECT_EQ(g.store.GetCellEx(1, 1), label(1, 1)) << "rows at or above the limit read raw";
    // Changing the row count resets the normal-row limit to the new count.
    g.store.SetRowCount(4);
    EXPECT_EQ(g.store.FNormalRowCount(), 4);
}

TEST(DisplText, HooksSeeTheBaseCellAndNeverAStrayIndex)
{
    Grid6x4 g;
    std::vector<QPoint> seen;
    // The hook records every cell it is asked for, so the test can see both which cell and how
    // many times.
    g.store.OnGetDisplText = [&](int c, int r, QString&) { seen.push_back({c, r}); };
    ASSERT_TRUE(g.store.MergeCells(1, 1, 2, 2));
    // Reading covered cell (2,2) calls the hook once, with the base (1,1). The two reads with
    // negative indexes never reach the hook.
    g.store.GetCellEx(2, 2);
    g.store.GetCellEx(-1, 1);
    g.store.GetCellEx(1, -5);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], QPoint(1, 1));
}

TEST(DisplText, WritingTheHiddenLastRowIsReported)
{
    Grid6x4 g;
    // In a 4-row grid the hidden last row is row 3. A write to row 2 is not reported, but a write
    // to row 3 is reported once.
    g.store.setHideLastRow(true);
    g.store.SetCellEx(1, 2, QStringLiteral("x"));
    EXPECT_EQ(g.rec.lastRowChanges, 0);
    g.store.SetCellEx(1, 3, QStringLiteral("x"));
    EXPECT_EQ(g.rec.lastRowChanges, 1);
}

TEST(Store, StrayWritesAreRefusedWithoutGrowingTheStore)
{
    Grid6x4 g;
    // Negative and huge indexes are refused rather than growing the store's storage, which the
    // consistency check then confirms.
    EXPECT_FALSE(g.store.SetGridCell(-1, 0, QStringLiteral("x")));
    EXPECT_FALSE(g.store.SetCellEx(2, -1, QStringLiteral("x")));
    EXPECT_FALSE(g.store.SetCellEx(2000000000, 1, QStringLiteral("x")));
    EXPECT_FALSE(g.store.SetCellEx(1, 2000000000, QStringLiteral("x")));
    // Reading far outside the grid gives an empty string.
    EXPECT_EQ(g.store.GetCellEx(2000000000, 1), QString());
    EXPECT_CONSISTENT(g.store);
}

// A column moved either way carries its texts and properties (whose owners follow); a row
// whose cells end before the moved range keeps its cells.
struct ColMoveCase {
    const char* name;
    int from, to;
    const char* row1;  // row 1 after the move, columns 0..5
};

// Row 1 holds each column's own number. For "Right", column 1 is taken out and reinserted at 4, so
// columns 2..4 shift left, giving 0,2,3,4,1,5.
const ColMoveCase kColMoves[] = {
    {"Right", 1, 4, "0,2,3,4,1,5"},
    {"Left", 4, 1, "0,4,1,2,3,5"},
    {"Neighbours", 2, 3, "0,1,3,2,4,5"},
};

class ColMove : public ::testing::TestWithParam<ColMoveCase> {};

TEST_P(ColMove, CellsAndPropertiesMoveTogether)
{
    const ColMoveCase& c = GetParam();
    CellStore s(6, 4);
    for (int col = 0; col < 6; ++col)
        s.SetCellEx(col, 1, QString::number(col));
    // The moved column carries a read-only marker so the test can check that its properties travel
    // with it.
    s.GetCellProperties(c.from, 1)->ReadOnly = true;
    // Row 3's storage stops at column 0, before the moved range, and the move must leave it
    // intact.
    s.SetCellEx(0, 3, QStringLiteral("short"));  // row 3 holds column 0 only
    ASSERT_TRUE(s.MoveColAt(c.from, c.to));
    QStringList row1;
    for (int col = 0; col < 6; ++col)
        row1 << s.GetCellEx(col, 1);
    EXPECT_EQ(row1.join(u','), QString::fromLatin1(c.row1));
    ASSERT_TRUE(s.HasCellProperties(c.to, 1));
    // The owner of the moved properties follows the column, which the consistency check verifies.
    EXPECT_TRUE(s.GetGridObject(c.to, 1)->ReadOnly);
    EXPECT_EQ(s.GetCellEx(0, 3), QStringLiteral("short"));
    EXPECT_CONSISTENT(s);
}

INSTANTIATE_TEST_SUITE_P(Store, ColMove, ::testing::ValuesIn(kColMoves), CaseName());

TEST(Counts, ShrinkKeepsEntriesAndGrowShowsThemAgain)
{
    // The rule editor clears its rows, then switches between 224 and 257 rows.
    CellStore s(10, 257);
    for (int r = 0; r < 257; ++r)
        s.SetCellEx(0, r, QString::number(r));
    // Shrinking the count hides rows 224..256 without deleting them. GetGridCell still reads row
    // 240, and no properties are created for it.
    s.SetRowCount(224);
    EXPECT_CONSISTENT(s);
    EXPECT_EQ(s.GetGridCell(0, 240), QStringLiteral("240")) << "kept beyond the count";
    EXPECT_FALSE(s.HasCellProperties(0, 240));
    // Growing the count again shows the kept texts, while the row's height returns to the default.
    s.SetRowCount(257);
    EXPECT_EQ(s.GetCellEx(0, 256), QStringLiteral("256"));
    EXPECT_EQ(s.RowHeights(256), s.DefaultRowHeight());
    // The same retention holds for columns.
    s.SetColCount(3);
    s.SetColCount(10);
    EXPECT_EQ(s.GetCellEx(0, 5), QStringLiteral("5"));
    EXPECT_CONSISTENT(s);
}

struct FixedCase {
    const char* name;
    bool always;
    // Steps run in order, with the invariants checked after each one.
    std::vector<std::pair<char, int>> steps;  // 'R' RowCount, 'F' FixedRows
    int fixedRows;
};

class FixedRowAlways : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedRowAlways, FixedRowsFollowTheRows)
{
    const FixedCase& fc = GetParam();
    CellStore s(3, 5);
    // The flag is set before any step, because the cases depend on it from the first change.
    s.SetFixedRowAlways(fc.always);
    for (const auto& [what, value] : fc.steps) {
        if (what == 'R')
            s.SetRowCount(value);
        else
            s.SetFixedRows(value);
        EXPECT_CONSISTENT(s);
    }
    EXPECT_EQ(s.FixedRows(), fc.fixedRows);
}

// With the flag on, asking for 3 fixed rows on 2 rows gives 1. The 3 is remembered and comes back
// only once the grid has more than 3 rows, so 4 rows restore it but 3 do not. The flag also turns
// a request for 0 into 1.
const FixedCase kFixed[] = {
    {"ThreeOnTwoRowsGivesOne", true, {{'R', 2}, {'F', 3}}, 1},
    {"ThreeComesBackAboveThree", true, {{'R', 2}, {'F', 3}, {'R', 4}}, 3},
    {"NotYetAtThree", true, {{'R', 2}, {'F', 3}, {'R', 3}}, 1},
    {"ReadsOneWithNone", true, {{'F', 0}}, 1},
    {"NoneWithoutAlways", false, {{'F', 0}}, 0},
    {"WithoutAlwaysNotRestored", false, {{'R', 2}, {'F', 3}, {'R', 6}}, 1},
    {"ShrinkLowersFixed", false, {{'F', 3}, {'R', 2}}, 1},
    {"OneRowNoFixed", true, {{'R', 1}, {'F', 0}}, 1},
    {"ZeroRows", false, {{'R', 0}}, 0},
};
INSTANTIATE_TEST_SUITE_P(Grid, FixedRowAlways, ::testing::ValuesIn(kFixed), CaseName());

// A change made while loading does not replace the remembered minimum of 2, so growing to 6 rows
// brings 2 fixed rows back.
TEST(Counts, LoadingDoesNotRecordTheRequestedMinimum)
{
    CellStore s(3, 5);
    s.SetFixedRowAlways(true);
    s.SetFixedRows(2);
    s.setLoading(true);
    s.SetFixedRows(1);
    s.setLoading(false);
    EXPECT_EQ(s.minimumFixedRows(), 2);
    s.SetRowCount(6);
    EXPECT_EQ(s.FixedRows(), 2);
}

struct MapCase {
    const char* name;
    int cols;
    std::vector<int> hide;  // real columns, in order
    int colCount;
    // Pairs of display index and expected real index.
    std::vector<std::pair<int, int>> displToReal;
};

class ColumnMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(ColumnMapping, DisplayAndRealIndexes)
{
    const MapCase& m = GetParam();
    CellStore s(m.cols, 3);
    for (int c = 0; c < m.cols; ++c)
        s.SetGridCell(c, 1, label(c, 1));
    for (int c : m.hide) {
        s.HideColumn(c);
        EXPECT_CONSISTENT(s);
    }
    EXPECT_EQ(s.ColCount(), m.colCount);
    EXPECT_EQ(s.TotalColCount(), m.cols);
    for (const auto& [d, real] : m.displToReal) {
        EXPECT_EQ(s.RealColIndex(d), real) << "display " << d;
        // The reverse mapping is checked only for positive real columns that are visible, and
        // texts only for columns inside the grid.
        if (real > 0 && !s.IsHiddenColumn(real)) {
            EXPECT_EQ(s.DisplColIndex(real), d) << "real " << real;
            if (real < m.cols) {
                EXPECT_EQ(s.GetCellEx(real, 1), label(real, 1));
            }
        }
    }
}

// Hiding real 2 of 5 makes display 2 real 3. Hiding every column leaves the last one, real 3,
// visible. Hides past the grid, repeated hides, and hides past the total are ignored.
const MapCase kMaps[] = {
    {"HideTwoOfFive", 5, {2}, 4, {{0, 0}, {1, 1}, {2, 3}, {3, 4}}},
    {"NothingHiddenIsIdentity", 5, {}, 5, {{3, 3}, {700, 700}, {-1, -1}}},
    {"LastVisibleNeverHidden", 4, {0, 1, 2, 3}, 1, {{0, 3}}},
    {"HideFirst", 4, {0}, 3, {{0, 1}, {2, 3}}},
    {"ColumnPastTheGridIgnored", 5, {600, 512}, 5, {{4, 4}}},
    {"AlreadyHiddenIgnored", 5, {1, 1}, 4, {{1, 2}}},
    {"BeyondTotalIgnored", 5, {7}, 5, {{4, 4}}},
    // Past the grid every display column is one real column, after the hidden ones.
    {"PastTheGridCountsOn", 3, {0}, 2, {{511, 512}, {510, 511}}},
    {"NegativeStaysNoColumn", 3, {1}, 2, {{-1, -1}}},
    {"WideGridMapsEveryColumn", 600, {1}, 599, {{512, 513}, {510, 511}, {511, 512}}},
    {"HidesPastFiveHundredTwelve",
     700,
     {600, 1, 699},
     697,
     {{0, 0}, {1, 2}, {598, 599}, {599, 601}, {696, 698}}},
};
INSTANTIATE_TEST_SUITE_P(Grid, ColumnMapping, ::testing::ValuesIn(kMaps), CaseName());

// Grids wider than 512 columns hide, move, insert and delete columns past that count like
// any other, and a saved width is kept whole.
TEST(HiddenColumns, WideGridsKeepTheirHiddenColumnsThroughStructureChanges)
{
    CellStore s(800, 2);
    for (int c = 0; c < 800; ++c)
        s.SetGridCell(c, 1, label(c, 1));
    // A width of 40000 is set on real column 700 and must survive hiding and unhiding unchanged.
    s.SetColWidths(700, 40000);
    s.HideColumn(700);
    s.HideColumn(520);
    EXPECT_EQ(s.ColCount(), 798);
    EXPECT_EQ(s.AllColWidths(700), 40000);
    // Reals 520 and 700 are hidden, so display 699 is real 701.
    EXPECT_EQ(s.GetCellEx(s.RealColIndex(699), 1), label(701, 1));
    EXPECT_CONSISTENT(s);

    // Three columns before both hidden ones: they move right by three and stay hidden.
    ASSERT_TRUE(s.InsertColsAt(10, 3));
    EXPECT_TRUE(s.IsHiddenColumn(523));
    EXPECT_TRUE(s.IsHiddenColumn(703));
    EXPECT_FALSE(s.IsHiddenColumn(700));
    EXPECT_EQ(s.TotalColCount(), 803);
    EXPECT_CONSISTENT(s);
    // Removing them brings the flags back.
    ASSERT_TRUE(s.DeleteColsAt(10, 3));
    EXPECT_TRUE(s.IsHiddenColumn(520));
    EXPECT_TRUE(s.IsHiddenColumn(700));
    EXPECT_CONSISTENT(s);

    s.UnHideColumnsAll();
    EXPECT_EQ(s.ColCount(), 800);
    EXPECT_EQ(s.ColWidths(700), 40000);
    for (int c : {0, 519, 520, 521, 699, 700, 799})
        EXPECT_EQ(s.GetCellEx(c, 1), label(c, 1)) << c;
    EXPECT_CONSISTENT(s);
}

TEST(HiddenColumns, WidthsComeBackOnUnhideInAnyOrder)
{
    CellStore s(6, 3);
    for (int d = 0; d < 6; ++d)
        s.SetColWidths(d, 10 + d);
    // HideColumns takes an inclusive range, so (2,2) hides one column, and the count drops from 6
    // to 4 after the second hide.
    s.HideColumns(2, 2);
    s.HideColumn(4);
    EXPECT_EQ(s.ColCount(), 4);
    EXPECT_EQ(s.AllColWidths(2), 12);
    EXPECT_EQ(s.AllColWidths(4), 14);
    // Display 2 is now real 3, and its width of 13 moved left along with it.
    EXPECT_EQ(s.ColWidths(2), 13) << "widths of the columns right of it moved left";
    EXPECT_CONSISTENT(s);
    s.UnHideColumn(4);
    EXPECT_CONSISTENT(s);
    s.UnHideColumn(2);
    EXPECT_CONSISTENT(s);
    for (int d = 0; d < 6; ++d)
        EXPECT_EQ(s.ColWidths(d), 10 + d) << "display column " << d;
    s.HideColumns(1, 3);
    // The width of real column 2 is changed while it is hidden, and that new width is the one
    // shown after unhiding.
    s.SetAllColWidths(2, 40);
    s.UnHideColumnsAll();
    EXPECT_EQ(s.NumHiddenColumns(), 0);
    EXPECT_EQ(s.ColWidths(2), 40);
    EXPECT_CONSISTENT(s);
}

// A 4 x 8 grid with column 2 hidden; every row has its own height and a coloured cell.
struct RowsFixture {
    CellStore s{4, 8};
    RowsFixture()
    {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 4; ++c)
                s.SetGridCell(c, r, label(c, r));
            s.SetRowHeights(r, 20 + r);
            // A colour equal to the row number marks each row's properties, so the test can see
            // which row they belong to after it moves.
            s.GetCellProperties(3, r)->BrushColor = TColor(r);
        }
        // With column 2 hidden, hiding rows also has to carry that hidden column's texts.
        s.HideColumn(2);
    }
    void expectOriginal()
    {
        EXPECT_EQ(s.RowCount(), 8);
        EXPECT_EQ(s.NumHiddenRows(), 0);
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(s.GetGridCell(c, r), label(c, r));
            EXPECT_EQ(s.RowHeights(r), 20 + r) << "row " << r;
            ASSERT_NE(s.GetGridObject(3, r), nullptr);
            EXPECT_EQ(s.GetGridObject(3, r)->BrushColor, TColor(r));
        }
        EXPECT_CONSISTENT(s);
    }
};

struct RowCase {
    const char* name;
    std::function<void(CellStore&)> hide;
    std::vector<int> hidden;  // real rows hidden afterwards
    std::function<void(CellStore&)> unhide;
};

class HideRowsRoundTrip : public ::testing::TestWithParam<RowCase> {};

TEST_P(HideRowsRoundTrip, RestoresTextsHeightsAndProperties)
{
    RowsFixture f;
    const RowCase& rc = GetParam();
    rc.hide(f.s);
    EXPECT_CONSISTENT(f.s);
    EXPECT_EQ(f.s.NumHiddenRows(), int(rc.hidden.size()));
    EXPECT_EQ(f.s.RowCount(), 8 - int(rc.hidden.size()));
    for (int real : rc.hidden) {
        EXPECT_TRUE(f.s.IsHiddenRow(real));
        // The saved texts are indexed by real column, so index 2 is the hidden column's text.
        const std::vector<QString> texts = f.s.hiddenRowTexts(real);
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[2], label(2, real)) << "the hidden column's text goes with the row";
    }
    for (int d = 0; d < f.s.RowCount(); ++d) {
        const int real = f.s.RealRowIndex(d);
        EXPECT_FALSE(f.s.IsHiddenRow(real));
        EXPECT_EQ(f.s.DisplRowIndex(real), d);
        // GetGridCell here takes the display row, and it reads the text of the real row that
        // display row maps to.
        EXPECT_EQ(f.s.GetGridCell(0, d), label(0, real));
        EXPECT_EQ(f.s.RowHeights(d), 20 + real) << "heights move with their rows";
    }
    rc.unhide(f.s);
    f.expectOriginal();
}

const RowCase kRowCases[] = {
    {"Range",
     [](CellStore& s) { s.HideRows(3, 5); },
     {3, 4, 5},
     [](CellStore& s) { s.UnHideRows(3, 5); }},
    {"RangeOverAlreadyHidden",
     [](CellStore& s) {
         // Row 4 is already hidden when the range 3..5 is hidden, and it is counted only once.
         s.HideRow(4);
         s.HideRows(3, 5);
     },
     {3, 4, 5},
     [](CellStore& s) { s.UnHideRows(3, 5); }},
    {"SeparateRowsUnhiddenOneByOne",
     [](CellStore& s) {
         s.HideRow(6);
         s.HideRow(1);
     },
     {1, 6},
     [](CellStore& s) {
         s.UnHideRow(6);
         s.UnHideRow(1);
     }},
    {"AllAtOnce",
     [](CellStore& s) {
         s.HideRows(0, 1);
         s.HideRow(7);
         s.HideRows(4, 5);
     },
     {0, 1, 4, 5, 7},
     [](CellStore& s) { s.UnHideRowsAll(); }},
    {"PastTheEndClipped",
     [](CellStore& s) { s.HideRows(6, 40); },
     {6, 7},
     [](CellStore& s) { s.UnHideRows(6, 40); }},
};
INSTANTIATE_TEST_SUITE_P(Grid, HideRowsRoundTrip, ::testing::ValuesIn(kRowCases), CaseName());

TEST(HiddenRows, EdgeRequestsChangeNothing)
{
    RowsFixture f;
    f.s.HideRow(3);
    // Nothing is unhidden because the range's first row, 2, is not hidden, even though row 3
    // inside the range is.
    f.s.UnHideRows(2, 5);
    EXPECT_EQ(f.s.NumHiddenRows(), 1) << "nothing when the first row is not hidden";
    // A hidden row reports the display position it would take. Row 5 is one place up because row 3
    // is hidden.
    EXPECT_EQ(f.s.DisplRowIndex(3), 3) << "the place a hidden row would take";
    EXPECT_EQ(f.s.DisplRowIndex(5), 4);
    // A reversed range and a range wholly past the end both change nothing.
    f.s.HideRows(5, 2);
    f.s.HideRows(100, 200);
    EXPECT_EQ(f.s.NumHiddenRows(), 1);
    f.s.UnHideRow(3);
    f.expectOriginal();
}

TEST(HiddenRows, MergedAreaReachingIntoHiddenRowsIsSplit)
{
    RowsFixture f;
    // The area covers rows 2..4. Hiding row 3, inside it, dissolves the area rather than leaving a
    // gap.
    ASSERT_TRUE(f.s.MergeCells(0, 2, 2, 3));
    f.s.HideRow(3);
    EXPECT_CONSISTENT(f.s);
    EXPECT_EQ(f.s.FMergeCount(), 0);
    f.s.UnHideRow(3);
    EXPECT_CONSISTENT(f.s);
    EXPECT_EQ(f.s.GetCellEx(1, 4), label(1, 4));
}

struct MoveCase {
    const char* name;
    MoveKey key;
    int col, row;          // current cell before the key
    int stepCol, stepRow;  // the framework's one-cell step
    QPoint landed;         // after the step and the move to the base cell
};

class MergedKeys : public ::testing::TestWithParam<MoveCase> {};

// This mirrors the framework's order of steps. mergedKeyPreMove adjusts the current cell for the
// key. The one-cell step is then clamped to the scrollable part, starting at column and row 1.
// Finally MoveToBaseCell snaps any covered cell onto its base.
TEST_P(MergedKeys, StepOverTheWholeArea)
{
    // 7 x 5, one fixed row and column, area (2,1)-(4,2).
    CellStore s(7, 5);
    ASSERT_TRUE(s.MergeCells(2, 1, 3, 2));
    const MoveCase& m = GetParam();
    NavState st;
    st.Col = m.col;
    st.Row = m.row;
    st.FixedCols = 1;
    st.FixedRows = 1;
    st.TopRow = 1;
    st.VisibleRowCount = 4;
    const QPoint pre = mergedKeyPreMove(s, m.key, st);
    // The clamp keeps a step into the fixed column or row on the first scrollable one.
    const int col = std::clamp(pre.x() + m.stepCol, 1, s.ColCount() - 1);
    const int row = std::clamp(pre.y() + m.stepRow, 1, s.RowCount() - 1);
    EXPECT_EQ(s.MoveToBaseCell(col, row), m.landed);
}

// Right from (2,1) must pre-move to the area's last column, 4, for the step to land on 5. Left
// from (3,2) must pre-move to column 2, so the step lands on column 1.
const MoveCase kMoves[] = {
    {"RightFromBase", MoveKey::Right, 2, 1, 1, 0, {5, 1}},
    {"RightFromLastColumn", MoveKey::Right, 4, 2, 1, 0, {5, 2}},
    {"LeftFromMiddle", MoveKey::Left, 3, 2, -1, 0, {1, 2}},
    {"LeftFromBase", MoveKey::Left, 2, 1, -1, 0, {1, 1}},
    {"DownFromTop", MoveKey::Down, 3, 1, 0, 1, {3, 3}},
    {"UpFromBottomStopsAtFixed", MoveKey::Up, 3, 2, 0, -1, {2, 1}},
    {"PlainCellSteps", MoveKey::Right, 5, 3, 1, 0, {6, 3}},
};
INSTANTIATE_TEST_SUITE_P(Grid, MergedKeys, ::testing::ValuesIn(kMoves), CaseName());

TEST(MergedKeysEdge, AreaAtTheRightEdgeKeepsTheBase)
{
    CellStore s(5, 4);
    // The area covers columns 3..4 and is the grid's last column. Right keeps the cell at 4, the
    // step is clamped back to 4, and the move snaps to the base (3,1).
    ASSERT_TRUE(s.MergeCells(3, 1, 2, 1));
    NavState st{4, 1, 1, 1, 1, 3};
    const QPoint pre = mergedKeyPreMove(s, MoveKey::Right, st);
    EXPECT_EQ(pre, QPoint(4, 1));
    EXPECT_EQ(s.MoveToBaseCell(std::min(pre.x() + 1, 4), 1), QPoint(3, 1));
}

TEST(MergedKeysEdge, HiddenLastRowIsNeverReachedByPageDownOrWheel)
{
    CellStore s(3, 10);
    s.setHideLastRow(true);
    NavState st{1, 7, 1, 1, 5, 5};  // rows 5..9 visible: the page ends on the last row
    // With rows 5..9 visible, the page ends on hidden last row 9, and the test expects row 8
    // instead.
    EXPECT_EQ(mergedKeyPreMove(s, MoveKey::PageDown, st), QPoint(1, 8));
    st.TopRow = 2;
    // When the page does not end on the last row, the test expects the cell to stay on row 7.
    EXPECT_EQ(mergedKeyPreMove(s, MoveKey::PageDown, st), QPoint(1, 7));
    st = {1, 8, 1, 1, 2, 5};
    // The wheel result depends on the flag: 3 while the last row is hidden, 2 once it is shown.
    EXPECT_EQ(wheelDownTopRow(s, st), 3);
    s.setHideLastRow(false);
    EXPECT_EQ(wheelDownTopRow(s, st), 2);
}

TEST(MergedKeysEdge, HiddenColumnInsideAnAreaCountsInDisplayColumns)
{
    CellStore s(8, 4);
    ASSERT_TRUE(s.MergeCells(2, 1, 3, 1));  // real 2..4
    s.HideColumn(3);                        // display 2..3
    NavState st{2, 1, 1, 1, 1, 3};
    // The area's real columns 2..4 occupy display columns 2..3, and Right pre-moves to display 3,
    // its last one. MoveToBaseCell works in display columns too.
    EXPECT_EQ(mergedKeyPreMove(s, MoveKey::Right, st), QPoint(3, 1));
    EXPECT_EQ(s.MoveToBaseCell(3, 1), QPoint(2, 1));
    EXPECT_EQ(s.MoveToBaseCell(4, 1), QPoint(4, 1)) << "display 4 is real 5, outside";
}

struct LockCase {
    const char* name;
    std::string ops;  // B begin, S start, E end, R reset, h hide window, w show window
    int count;
    bool redrawOn;
    int invalidations;
};

class UpdateLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(UpdateLock, Nests)
{
    const LockCase& lc = GetParam();
    bool window = true;
    bool redraw = true;
    int invalidations = 0;
    // The lock sees the grid only through three callbacks: whether the window is shown, a redraw
    // switch, and an invalidation counter.
    GridUpdateLock lock(
        {[&] { return window; }, [&](bool on) { redraw = on; }, [&] { ++invalidations; }});
    for (char op : lc.ops) {
        switch (op) {
        case 'B': lock.BeginUpdate(); break;
        case 'S': lock.StartUpdate(); break;
        case 'E': lock.EndUpdate(); break;
        case 'R': lock.ResetUpdate(); break;
        case 'h': window = false; break;
        case 'w': window = true; break;
        }
    }
    EXPECT_EQ(lock.updateCount(), lc.count);
    EXPECT_EQ(lock.LockUpdate(), lc.count != 0);
    EXPECT_EQ(redraw, lc.redrawOn);
    EXPECT_EQ(invalidations, lc.invalidations);
}

// Each Begin or Start raises the count, but only Begin turns redraw off. An End that brings the
// count to zero turns redraw on and invalidates once.
const LockCase kLocks[] = {
    {"TwiceOnceLeavesOff", "BBE", 1, false, 0},
    {"TwiceTwiceRepaints", "BBEE", 0, true, 1},
    {"StartLeavesDrawing", "S", 1, true, 0},
    {"StartEndOnHiddenGridCountsDown", "hSE", 0, true, 1},
    {"HiddenBetweenBeginAndEnd", "BhE", 0, true, 1},
    {"BeginOnHiddenGridStillCounts", "hBwE", 0, true, 1},
    {"NeverBelowZero", "EEB", 1, false, 2},
    {"ResetReleases", "BBR", 0, true, 1},
};
INSTANTIATE_TEST_SUITE_P(Grid, UpdateLock, ::testing::ValuesIn(kLocks), CaseName());

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

TEST(Headers, EntriesGoToRowZeroWithLineBreaksAndReachHiddenColumns)
{
    CellStore s(4, 3);
    s.HideColumn(3);
    // The header texts contain a backslash followed by n, which the store turns into a carriage
    // return. Headers fill row 0 by real column, the hidden column 3 included. The fifth entry has
    // no column and is dropped.
    s.SetColumnHeaders({QStringLiteral("Port\\nnumber"), QStringLiteral("B"), QString(),
                        QStringLiteral("Hidden"), QStringLiteral("Beyond")});
    EXPECT_EQ(s.GetCellEx(0, 0), QStringLiteral("Port\rnumber"));
    EXPECT_EQ(s.GetCellEx(3, 0), QStringLiteral("Hidden"));
    EXPECT_EQ(s.GetGridCell(4, 0), QString()) << "no header beyond the real columns";
    // A shorter list clears the headers that it no longer covers, including the hidden column's.
    s.SetColumnHeaders({QStringLiteral("Only")});
    EXPECT_EQ(s.GetCellEx(1, 0), QString());
    EXPECT_EQ(s.GetCellEx(3, 0), QString()) << "the hidden column's old header is cleared";
    // Row headers go down column 0. Entry 3 has no row in a 3-row grid and leaves nothing behind.
    s.SetRowHeaders(
        {QStringLiteral("x"), QStringLiteral("r\\n1"), QStringLiteral("r2"), QStringLiteral("r3")});
    EXPECT_EQ(s.GetCellEx(0, 1), QStringLiteral("r\r1"));
    EXPECT_EQ(s.GetGridCell(0, 3), QString());
    EXPECT_CONSISTENT(s);
}

TEST(Headers, NothingShownWithoutFixedRowsOrColumns)
{
    CellStore s(3, 3);
    // With no fixed row or column, header texts are not written anywhere.
    s.SetFixedRows(0);
    s.SetFixedCols(0);
    s.SetColumnHeaders({QStringLiteral("A")});
    s.SetRowHeaders({QStringLiteral("R")});
    EXPECT_EQ(s.GetCellEx(0, 0), QString());
}

TEST(FixedSizes, FixedRowHeightAtTheDefaultResizesEveryRow)
{
    CellStore s(3, 4);
    s.SetFixedRows(2);
    s.SetDefaultRowHeight(21);
    s.SetRowHeights(3, 40);
    // Only the two fixed rows change. Row 2 keeps the default height of 21, and row 3 keeps its
    // 40.
    s.SetFixedRowHeight(30);
    EXPECT_EQ(s.RowHeights(0), 30);
    EXPECT_EQ(s.RowHeights(1), 30);
    EXPECT_EQ(s.RowHeights(2), 21);
    EXPECT_EQ(s.RowHeights(3), 40);
    // Setting the fixed height to the default height resets every row to it, including row 3's
    // custom height.
    s.SetFixedRowHeight(21);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(s.RowHeights(r), 21) << "row " << r;
    EXPECT_EQ(s.FixedRowHeight(), 21);

    s.SetFixedCols(1);
    s.SetFixedColWidth(s.DefaultColWidth());
    s.SetColWidths(0, 33);
    // Setting the fixed width to the default width has no effect once column 0 has its own width.
    // The width of 50 changes only the fixed column.
    s.SetFixedColWidth(s.DefaultColWidth());
    EXPECT_EQ(s.FixedColWidth(), 33) << "the default width changes nothing";
    s.SetFixedColWidth(50);
    EXPECT_EQ(s.FixedColWidth(), 50);
    EXPECT_EQ(s.ColWidths(1), s.DefaultColWidth());
    EXPECT_CONSISTENT(s);
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// 6 x 5, one fixed row and column; widths 30, 40, 50, 60, 70, 80; heights 20, 21, ... 24.
// Scrolled to LeftCol 2, TopRow 2: the first scrollable cell sits right of and below the fixed
// ones at (30, 20).
struct RectCase {
    const char* name;
    std::function<void(CellStore&)> setup;
    int c, r;
    QRect rect;
};

class CellRects : public ::testing::TestWithParam<RectCase> {};

TEST_P(CellRects, FromWidthsAndHeights)
{
    CellStore s(6, 5);
    for (int d = 0; d < 6; ++d)
        s.SetColWidths(d, 30 + 10 * d);
    for (int r = 0; r < 5; ++r)
        s.SetRowHeights(r, 20 + r);
    const RectCase& rc = GetParam();
    if (rc.setup)
        rc.setup(s);
    // The view origin is scrolled to column 2 and row 2, with the first scrollable cell at
    // (30,20).
    const CellStore::ViewOrigin view{2, 2, 30, 20};
    EXPECT_EQ(s.CellRect(rc.c, rc.r, view), rc.rect);
    // Without a setup step, computing a rectangle must not create any properties.
    EXPECT_FALSE(s.FHasCellProps() && rc.setup == nullptr);
}

// Row 3 sits one row below top row 2, so it starts at 20 + 22 and is 23 high. Cell (1,1) is
// scrolled out, so it is placed at negative offsets that end exactly at the origin.
const RectCase kRects[] = {
    {"FixedCorner", nullptr, 0, 0, QRect(0, 0, 30, 20)},
    {"FixedColumnScrolledRow", nullptr, 0, 3, QRect(0, 20 + 22, 30, 23)},
    {"FirstScrollable", nullptr, 2, 2, QRect(30, 20, 50, 22)},
    {"ScrolledOutLeftAndUp", nullptr, 1, 1, QRect(30 - 40, 20 - 21, 40, 21)},
    {"MergedAreaIsTheUnion", [](CellStore& s) { s.MergeCells(2, 2, 2, 2); }, 3, 3,
     QRect(30, 20, 50 + 60, 22 + 23)},
    {"HiddenColumnInsideArea",
     [](CellStore& s) {
         // The area covers real columns 2..4 with column 3 hidden, so its width is 50 + 70,
         // without the hidden 60.
         s.MergeCells(2, 2, 3, 1);
         s.HideColumn(3);
     },
     2, 2, QRect(30, 20, 50 + 70, 22)},
    {"HiddenLastColumnOfAreaWidenedLeft",
     [](CellStore& s) {
         s.MergeCells(2, 2, 2, 1);
         s.HideColumn(3);
     },
     2, 2, QRect(30, 20, 50, 22)},
    {"ZeroWidthBaseWidenedRight",
     [](CellStore& s) {
         // Column 2 is zero wide, so the area through column 3 is only column 3's 60, and it is
         // found from the covered cell (3,2).
         s.SetColWidths(2, 0);
         s.MergeCells(2, 2, 2, 1);
     },
     3, 2, QRect(30, 20, 60, 22)},
    {"ZeroWidthOneByOneWidenedBothWays",
     [](CellStore& s) {
         // A zero-wide single-cell area is given one pixel on each side: x = 29 and width 2.
         s.SetColWidths(2, 0);
         s.MergeCells(2, 2, 1, 1);
     },
     2, 2, QRect(29, 20, 2, 22)},
};
INSTANTIATE_TEST_SUITE_P(Grid, CellRects, ::testing::ValuesIn(kRects), CaseName());

TEST(CellRectSize, MergedSizeWithoutWidening)
{
    CellStore s(6, 5);
    // Column 2 is zero wide and the area covers columns 2..3 and rows 1..2. Its size is therefore
    // column 3's width alone, matching plain cell (5,4), while its height is two rows, twice the
    // plain cell's. No widening is applied here.
    s.SetColWidths(2, 0);
    ASSERT_TRUE(s.MergeCells(2, 1, 2, 2));
    const CellStore::ViewOrigin view{1, 1, 64, 24};
    EXPECT_EQ(s.CellSize(3, 2, view), QSize(64, 48));
    EXPECT_EQ(s.CellSize(5, 4, view), QSize(64, 24));
}

}  // namespace
}  // namespace zfw
