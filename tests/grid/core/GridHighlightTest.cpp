// Highlighting and error marks in cell texts, the checker and the positioned number read.

#include "grid/core/GridCheck.h"
#include "grid/core/GridHighlight.h"

#include <gtest/gtest.h>

#include <string>

using namespace zfw;

namespace {

// One highlighting case. tagged is what the cell holds after highlighting, with the tags added and
// the raw text escaped.
struct TagCase {
    const char* name;
    QString text;
    QString search;
    bool matchCase;
    QString tagged;  // as a highlighted cell stores it
};

// Matching runs on the raw text, and each piece is escaped afterwards. That is why a match for 't'
// never lands inside '&lt;' and why an '&' found on its own comes out as one escaped character.
// The sharp s case has the ß followed by one 'a'. Upper-casing ß would give two letters, yet the
// match still tags the 'a' at its own place.
const TagCase kTagCases[] = {
    {"two_matches", "xabyab", "ab", false, "x<hi>ab</hi>y<hi>ab</hi>"},
    // The search resumes one character past a match: of touching matches every other one.
    {"touching_matches", "aaa", "a", true, "<hi>a</hi>a<hi>a</hi>"},
    {"touching_pairs", "ababab", "ab", true, "<hi>ab</hi>ab<hi>ab</hi>"},
    {"less_than_without_match", "a<b", "x", false, "a&lt;b"},
    {"less_than_found", "a<b", "<", false, "a<hi>&lt;</hi>b"},
    {"entity_text_kept", "&amp;", "amp", false, "&amp;<hi>amp</hi>;"},
    {"ampersand_found", "&amp;", "&", false, "<hi>&amp;</hi>amp;"},
    {"match_never_cuts_entity", "a<b", "t", false, "a&lt;b"},
    {"literal_tags_kept", "<HI>x</hi>", "x", false, "&lt;HI&gt;<hi>x</hi>&lt;/hi&gt;"},
    {"case_blind", "ABxab", "ab", false, "<hi>AB</hi>x<hi>ab</hi>"},
    {"case_blind_touching", "ABab", "ab", false, "<hi>AB</hi>ab"},
    {"case_exact", "ABab", "ab", true, "AB<hi>ab</hi>"},
    {"empty_search", "a\"b", "", false, "a&quot;b"},
    {"sharp_s_keeps_places", u"\u00dfa"_qs, "A", false, u"\u00df<hi>a</hi>"_qs},
};

class HighlightRoundTrip : public ::testing::TestWithParam<TagCase> {};

TEST_P(HighlightRoundTrip, TagsAndGivesTheTextBack)
{
    const TagCase& c = GetParam();
    // The pure function is checked first. The cell path below must store the same text and give
    // the original back on removal.
    EXPECT_EQ(TagCellText(c.text, c.search, QStringLiteral("hi"), c.matchCase), c.tagged);

    CellStore store(3, 3);
    GridOps ops(store);
    GridHighlighter h(ops, {});
    store.SetGridCell(1, 1, c.text);
    h.HilightInCell(c.matchCase, 1, 1, c.search);
    EXPECT_EQ(store.GetGridCell(1, 1), c.tagged);
    // Removing the highlight also undoes the escaping, so the raw text comes back, quotes and '<'
    // included.
    h.UnHilightInCell(1, 1);
    EXPECT_EQ(store.GetGridCell(1, 1), c.text);

    h.MarkInCell(c.matchCase, 1, 1, c.search);
    h.UnMarkInCell(1, 1);
    EXPECT_EQ(store.GetGridCell(1, 1), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, HighlightRoundTrip, ::testing::ValuesIn(kTagCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HighlightText, TagsTheTextAsItIs)
{
    EXPECT_EQ(HilightText(false, "xabyab", "ab"), "x<hi>ab</hi>y<hi>ab</hi>");
    // With case matched, "a" does not match "A", so the text comes back unchanged.
    EXPECT_EQ(MarkText(true, "Abc", "a"), "Abc");
    EXPECT_EQ(HilightText(true, "aaa", "a"), "<hi>a</hi>a<hi>a</hi>");
    // A "<" outside tags is escaped first, so the mark cannot cut a tag; removal restores it.
    EXPECT_EQ(HilightText(false, "a<b", "a"), "<hi>a</hi>&lt;b");
    EXPECT_EQ(UnHilightText("<hi>a</hi>&lt;b"), "a<b");
    // Removing marks takes both "<E>" and "<e>" pairs.
    EXPECT_EQ(UnMarkText("<E>x</E> <e>y</e>"), "x y");
}

// A 5 x 4 grid with a fixed row and column; real column 2 hidden.
struct RangeGrid {
    // Every cell holds "x", fixed cells included, so the counts below show which cells a range
    // covers.
    RangeGrid() : ops(store)
    {
        store.SetFixedRows(1);
        store.SetFixedCols(1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                store.SetGridCell(c, r, "x");
        store.HideColumn(2);
    }
    // This counts the cells that hold a highlight or mark tag, whichever the last call added.
    int tagged() const
    {
        int n = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                n += store.GetGridCell(c, r).contains("<hi>")
                     || store.GetGridCell(c, r).contains("<e>");
        return n;
    }
    // The declaration order has the store built first, then ops on it, then the highlighter on
    // ops.
    CellStore store{5, 4};
    GridOps ops;
    GridHighlighter h{ops, {}};
};

TEST(HighlightRanges, CoverTheirCellsAndComeOffAgain)
{
    RangeGrid g;
    g.h.HilightInGrid(false, false, "x");
    // Normal rows 1..3 by real columns 1..4 (the hidden column's index counted in).
    EXPECT_EQ(g.tagged(), 12);
    // Fixed cells are left untagged.
    EXPECT_EQ(g.store.GetGridCell(0, 1), "x");
    g.h.UnHilightInGrid(false);
    EXPECT_EQ(g.tagged(), 0);

    g.h.MarkInGrid(false, false, "x");
    EXPECT_EQ(g.tagged(), 9);  // real columns 1..3
    g.h.UnMarkInGrid(true);
    EXPECT_EQ(g.tagged(), 0);

    // A single-row highlight of row 2 tags 4 cells.
    g.h.HilightInRow(true, false, 2, "x");
    EXPECT_EQ(g.tagged(), 4);
    g.h.UnHilightInRow(true, 2);
    EXPECT_EQ(g.tagged(), 0);

    // A single-column highlight of column 1 covers its three normal rows.
    g.h.HilightInCol(false, false, 1, "x");
    EXPECT_EQ(g.tagged(), 3);
    g.h.UnHilightInCol(false, 1);
    EXPECT_EQ(g.tagged(), 0);
}

// Counts the cells written (the widget repaints each).
struct WriteCounter : GridChangeListener {
    void gridChange(const GridChange& change) override
    {
        // Only text changes are counted, not other notice kinds.
        if (change.kind == GridChangeKind::Text)
            ++writes;
    }
    int writes = 0;
};

TEST(HighlightRanges, AKeystrokeWritesOnlyTheCellsThatChange)
{
    CellStore store(4, 4);
    GridOps ops(store);
    WriteCounter owner;
    ops.setOwner(&owner);
    // The eight texts fill rows 1 to 3 and columns 1 to 3 in row order. Cell (3, 3) stays empty.
    const char* const texts[] = {"alpha", "beta", "a&b", "gamma", "Alps", "x\"y", "", "delta"};
    int i = 0;
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 4 && i < 8; ++c)
            store.SetGridCell(c, r, texts[i++]);
    // This snapshot of every cell is compared once all highlights are removed.
    std::vector<QString> before;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            before.push_back(store.GetGridCell(c, r));
    GridHighlighter h(ops, {});

    // "al" is in alpha and Alps; "a&b" and the quote are written as entities.
    h.HilightInGrid(false, false, "al");
    // The writes are alpha and Alps, which match, plus "a&b" and x"y, whose escaping changes their
    // text. Cells with no match and nothing to escape are not written.
    EXPECT_EQ(owner.writes, 4);
    EXPECT_EQ(store.GetGridCell(1, 1), "<hi>al</hi>pha");
    EXPECT_EQ(store.GetGridCell(3, 1), "a&amp;b");
    EXPECT_EQ(store.GetGridCell(2, 2), "<hi>Al</hi>ps");
    EXPECT_EQ(store.GetGridCell(3, 2), "x&quot;y");
    EXPECT_EQ(store.GetGridCell(1, 3), "");

    // The next keystroke: the four come off, and four go on again (two matches, two texts
    // with entities).
    owner.writes = 0;
    h.UnHilightInGrid(false);
    h.HilightInGrid(false, false, "alp");
    // Removing the highlight writes the same four cells. Highlighting "alp" then writes alpha and
    // Alps again, and the two entity texts once more.
    EXPECT_EQ(owner.writes, 4 + 4);
    owner.writes = 0;
    h.UnHilightInGrid(false);
    EXPECT_EQ(owner.writes, 4);
    std::vector<QString> after;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            after.push_back(store.GetGridCell(c, r));
    // After removal, every cell holds exactly its text from before.
    EXPECT_EQ(after, before);
}

TEST(HighlightRanges, RemovalTakesTagsOfAnyCase)
{
    CellStore store(2, 2);
    GridOps ops(store);
    store.SetGridCell(1, 1, "<E>bad</E> and <e>worse</e>");
    // A temporary highlighter is enough; removing marks needs no search text.
    GridHighlighter(ops, {}).UnMarkInGrid(false);
    EXPECT_EQ(store.GetGridCell(1, 1), "bad and worse");
}

TEST(HighlightRanges, MergedAreaOnceThroughItsBase)
{
    CellStore store(3, 3);
    GridOps ops(store);
    store.SetGridCell(1, 1, "ab");
    // A merged cell must be tagged once, at its base, and not in each covered cell.
    ASSERT_TRUE(store.MergeCells(1, 1, 2, 2));
    GridHighlighter(ops, {}).HilightInGrid(false, false, "a");
    EXPECT_EQ(store.GetGridCell(1, 1), "<hi>a</hi>b");
    // The covered cell stays empty.
    EXPECT_EQ(store.GetGridCell(2, 2), "");
}

// Upper-cases everything; marks the word BAD.
class UpperChecker : public TExtStringGridCheck {
public:
    // Correct counts its calls and upper-cases the whole text.
    QString Correct(int, int, const QString& s) override
    {
        ++corrected;
        return s.toUpper();
    }
    // MarkError wraps every "BAD" in "<e>" tags.
    QString MarkError(int, int, const QString& s) override
    {
        QString out = s;
        return out.replace("BAD", "<e>BAD</e>");
    }
    // The start and stop counters show how many check runs were opened and closed.
    void StartCheck() override { ++starts; }
    void StopCheck() override { ++stops; }
    int corrected = 0;
    int starts = 0;
    int stops = 0;
};

TEST(CellChecker, CorrectsAndReportsChange)
{
    CellStore store(3, 3);
    GridOps ops(store);
    UpperChecker checker;
    checker.UseCorrect = true;
    GridChecker check(ops, {}, &checker);
    store.SetGridCell(1, 1, "abc");
    // CheckCell answers false when the corrected text differs from the cell, and writes the
    // correction.
    EXPECT_FALSE(check.CheckCell(1, 1));
    EXPECT_EQ(store.GetGridCell(1, 1), "ABC");
    // A second check finds "ABC" already upper-case, so nothing changes and it answers true.
    EXPECT_TRUE(check.CheckCell(1, 1));

    store.SetGridCell(1, 1, "abc");
    // With no checker, CheckGrid answers true and leaves the cell untouched.
    EXPECT_TRUE(GridChecker(ops, {}, nullptr).CheckGrid(true));
    EXPECT_EQ(store.GetGridCell(1, 1), "abc");
}

TEST(CellChecker, MarkErrorSeesTheCorrectedText)
{
    CellStore store(3, 3);
    GridOps ops(store);
    UpperChecker checker;
    checker.UseCorrect = true;
    checker.UseMarkError = true;
    store.SetGridCell(1, 1, "bad");
    // Correction runs before marking: "bad" becomes "BAD", and then "<e>BAD</e>".
    EXPECT_FALSE(GridChecker(ops, {}, &checker).CheckCell(1, 1));
    EXPECT_EQ(store.GetGridCell(1, 1), "<e>BAD</e>");
    // Checking again starts from the text without its marks: still a finding.
    EXPECT_FALSE(GridChecker(ops, {}, &checker).CheckCell(1, 1));
    EXPECT_EQ(store.GetGridCell(1, 1), "<e>BAD</e>");
}

TEST(CellChecker, RangeChecksEveryCellAndComesBack)
{
    CellStore store(3, 3);
    store.SetFixedRows(1);
    store.SetFixedCols(1);
    GridOps ops(store);
    UpperChecker checker;
    checker.UseCorrect = true;
    checker.GotoCell = true;
    for (int r = 1; r < 3; ++r)
        for (int c = 1; c < 3; ++c)
            store.SetGridCell(c, r, "OK");
    store.SetGridCell(1, 1, "low");
    std::vector<QPoint> visited;
    // The first function returns the current cell, (2, 2). The second moves to each cell being
    // checked.
    GridCheckFocus focus{[] { return QPoint(2, 2); },
                         [&](int c, int r) { visited.push_back(QPoint(c, r)); }};
    // It answers false because "low" was changed to "LOW".
    EXPECT_FALSE(GridChecker(ops, {}, &checker, focus).CheckGrid(false));
    // The normal cells are rows 1 to 2 by columns 1 to 2, so four cells, each corrected once.
    EXPECT_EQ(checker.corrected, 4);
    EXPECT_EQ(checker.starts, 1);
    EXPECT_EQ(checker.stops, 1);
    // The cells are visited in row order, and then the focus goes back to the starting cell (2,
    // 2).
    const std::vector<QPoint> expected{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {2, 2}};
    EXPECT_EQ(visited, expected);
    // Column 1 now holds "LOW" and "OK", both already upper-case, so the check passes.
    EXPECT_TRUE(GridChecker(ops, {}, &checker).CheckCol(false, 1));
}

struct RealCase {
    const char* name;
    QString text;
    bool ok;
    double value;
    QString error;
};

// Cells are read at column 1, row 2, which the message shows as "Cell [1, 2]". Error positions
// count from 1: "1.2.3" fails at its second point, position 4, and "1e" one past its end, at
// position 3. A failed read carries the value 0.
const RealCase kRealCases[] = {
    {"parentheses_negative", "(12.5)", true, -12.5, ""},
    {"empty_is_zero", "", true, 0.0, ""},
    {"thousands_skipped", "1,234.5", true, 1234.5, ""},
    {"double_minus", "--5", true, -5.0, ""},
    {"doubled_separator", "12,,5", true, 125.0, ""},
    {"letters", "abc", false, 0.0, "Error at position: 1 in Cell [1, 2]."},
    {"nan", "nan", false, 0.0, "Error at position: 1 in Cell [1, 2]."},
    {"two_points", "1.2.3", false, 0.0, "Error at position: 4 in Cell [1, 2]."},
    {"exponent_cut", "1e", false, 0.0, "Error at position: 3 in Cell [1, 2]."},
    {"sign_only", "(-)", false, 0.0, "Error at position: 2 in Cell [1, 2]."},
    {"overflow", "1e400", false, 0.0, "Error at position: 1 in Cell [1, 2]."},
    // A digit of another script is a number character the reader cannot read: an error, not
    // the 5 that dropping it as a leading letter gave.
    {"other_script_digit", u"a\u06635"_qs, false, 0.0, "Error at position: 1 in Cell [1, 2]."},
};

class CellToRealTable : public ::testing::TestWithParam<RealCase> {};

TEST_P(CellToRealTable, ReadsOrSaysWhere)
{
    const RealCase& c = GetParam();
    CellStore store(3, 3);
    store.SetGridCell(1, 2, c.text);
    const GridNumber n = CellToReal(store, 1, 2, {});
    EXPECT_EQ(n.ok, c.ok);
    EXPECT_DOUBLE_EQ(n.value, c.value);
    EXPECT_EQ(n.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Table, CellToRealTable, ::testing::ValuesIn(kRealCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A megabyte of matches: every operation walks the text once.
TEST(HighlightText, MegabyteOfMatches)
{
    // "ab" repeated 2^19 times gives 1,048,576 characters.
    const QString text = QString("ab").repeated(1 << 19);
    const QString tagged = TagCellText(text, "a", "hi", false);
    EXPECT_EQ(UntagCellText(tagged, "hi"), text);
    const QString hi = HilightText(false, text, "a");
    // The "a"s never touch, so every one of the 524,288 is tagged.
    EXPECT_EQ(hi.count("<hi>"), 1 << 19);
    EXPECT_EQ(UnHilightText(hi), text);
}

}  // namespace
