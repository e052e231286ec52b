// Cell access of the string grid: property readers that never create, writers that create
// and repaint, row-wide colour resets, reads by real row.

#include "grid/ControlList.h"
#include "grid/ExtGrid.h"
#include "grid/core/GridSort.h"
#include "grid/paint/CellBorders.h"

#include "support/CaseName.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"
#include "grid/core/ExtUtil.h"

#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace zfw {
namespace {

// Reads every property of (ACol, ARow) except WordWraps, which creates.
void readAll(const TExtStringGrid& g, int c, int r)
{
    (void)g.GetColors(c, r);
    (void)g.GetColorsTo(c, r);
    (void)g.GetGradientDir(c, r);
    (void)g.GetReadOnly(c, r);
    (void)g.GetFontColors(c, r);
    (void)g.GetFontStyles(c, r);
    (void)g.GetFontNames(c, r);
    (void)g.GetFontSizes(c, r);
    (void)g.GetAlignments(c, r);
}

// A new grid holds no cell properties, so each reader must answer from defaults. The store's
// FHasCellProps stays false only if none of the nine readers in readAll allocates a property
// record, both inside the grid and outside it.
TEST(ExtGridCells, ReadersAnswerNeutralValuesAndCreateNothing)
{
    TExtStringGrid g;
    readAll(g, 2, 3);
    readAll(g, 99, 99);  // outside the grid
    // FHasCellProps is checked before GetWordWraps runs below, because that reader is the one that
    // allocates.
    EXPECT_FALSE(g.store().FHasCellProps());
    // These neutral answers are what a cell without properties reports: clNone for the colours,
    // left justification and not read-only.
    EXPECT_EQ(g.GetColors(2, 3), clNone);
    EXPECT_EQ(g.GetFontColors(2, 3), clNone);
    EXPECT_EQ(g.GetAlignments(2, 3), TAlignment::taLeftJustify);
    EXPECT_FALSE(g.GetReadOnly(2, 3));
    // The word-wrap reader answers the default a new cell gets, and creates it.
    EXPECT_TRUE(g.GetWordWraps(2, 3));
    // The cell's properties now exist, so the word-wrap reader is the only reader here that writes
    // to the store.
    EXPECT_TRUE(g.store().HasCellProperties(2, 3));
}

// Pairs a setter with a check: write stores one property at (c, r), and readBack returns true only
// if the same value comes back through the matching getter.
struct WriterCase {
    const char* name;
    std::function<void(TExtStringGrid&, int, int)> write;
    std::function<bool(const TExtStringGrid&, int, int)> readBack;
};

// There is one entry per writable cell property. The colour, read-only and alignment values differ
// from the neutral answers the reader test expects, so readBack cannot pass on defaults alone.
const WriterCase kWriters[] = {
    {"Colors", [](TExtStringGrid& g, int c, int r) { g.SetColors(c, r, clRed); },
     [](const TExtStringGrid& g, int c, int r) { return g.GetColors(c, r) == clRed; }},
    {"ColorsTo", [](TExtStringGrid& g, int c, int r) { g.SetColorsTo(c, r, clBlue); },
     [](const TExtStringGrid& g, int c, int r) { return g.GetColorsTo(c, r) == clBlue; }},
    {"GradientDir",
     [](TExtStringGrid& g, int c, int r) {
         g.SetGradientDir(c, r, TCellGradientDirection::GradientHorizontal);
     },
     [](const TExtStringGrid& g, int c, int r) {
         return g.GetGradientDir(c, r) == TCellGradientDirection::GradientHorizontal;
     }},
    {"ReadOnly", [](TExtStringGrid& g, int c, int r) { g.SetReadOnly(c, r, true); },
     [](const TExtStringGrid& g, int c, int r) { return g.GetReadOnly(c, r); }},
    {"FontColors", [](TExtStringGrid& g, int c, int r) { g.SetFontColors(c, r, clLime); },
     [](const TExtStringGrid& g, int c, int r) { return g.GetFontColors(c, r) == clLime; }},
    {"FontStyles", [](TExtStringGrid& g, int c, int r) { g.SetFontStyles(c, r, fsBold); },
     [](const TExtStringGrid& g, int c, int r) { return g.GetFontStyles(c, r) == fsBold; }},
    {"FontNames", [](TExtStringGrid& g, int c, int r) { g.SetFontNames(c, r, "Serif"); },
     [](const TExtStringGrid& g, int c, int r) { return g.GetFontNames(c, r) == "Serif"; }},
    {"FontSizes", [](TExtStringGrid& g, int c, int r) { g.SetFontSizes(c, r, 14); },
     [](const TExtStringGrid& g, int c, int r) { return g.GetFontSizes(c, r) == 14; }},
    {"Alignments",
     [](TExtStringGrid& g, int c, int r) { g.SetAlignments(c, r, TAlignment::taCenter); },
     [](const TExtStringGrid& g, int c, int r) {
         return g.GetAlignments(c, r) == TAlignment::taCenter;
     }},
};

class ExtGridWriters : public ::testing::TestWithParam<WriterCase> {};

// Each writer must create the cell's properties, read back its value and refuse a column past the
// grid without allocating anything.
TEST_P(ExtGridWriters, WriteCreatesReadsBackAndStaysInsideTheGrid)
{
    TExtStringGrid g;
    g.HideColumn(1);  // real column 3 is then display column 2
    // The store is expected to record the property under the same (3, 4) the writer was given,
    // even with a column hidden.
    GetParam().write(g, 3, 4);
    EXPECT_TRUE(GetParam().readBack(g, 3, 4));
    EXPECT_TRUE(g.store().HasCellProperties(3, 4));
    // A cell outside the grid is left alone, and nothing is created for it.
    GetParam().write(g, 40, 4);
    EXPECT_FALSE(g.store().HasCellProperties(40, 4));
    QString why;
    // checkConsistency fills why with a description when the store's internal bookkeeping
    // disagrees, and the text is streamed into the failure message.
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

// Produces one test per kWriters entry, named through test::CaseName.
INSTANTIATE_TEST_SUITE_P(Props, ExtGridWriters, ::testing::ValuesIn(kWriters), test::CaseName());

// Each reset takes back its one colour and nothing else the cells hold.
struct RowResetCase {
    const char* name;
    void (TExtStringGrid::*setRow)(int, TColor);
    TColor (TExtStringGrid::*read)(int, int) const;
};

// Each row-wide setter is paired with the per-cell reader of the same colour property.
const RowResetCase kRowResets[] = {
    {"RowColor", &TExtStringGrid::SetRowColor, &TExtStringGrid::GetColors},
    {"RowColorTo", &TExtStringGrid::SetRowColorTo, &TExtStringGrid::GetColorsTo},
    {"RowFontColor", &TExtStringGrid::SetRowFontColor, &TExtStringGrid::GetFontColors},
};

class ExtGridRowReset : public ::testing::TestWithParam<RowResetCase> {};

TEST_P(ExtGridRowReset, ResetKeepsFlagsGraphicsAndMerges)
{
    TExtStringGrid g;
    const RowResetCase& k = GetParam();
    (g.*k.setRow)(2, clYellow);
    EXPECT_EQ((g.*k.read)(4, 2), clYellow);
    // The row setter starts at the first non-fixed column, so column 0 gets no property record at
    // all.
    EXPECT_FALSE(g.store().HasCellProperties(0, 2));  // the fixed column is not touched
    // Other state is added to row 2 after colouring: a flag, a graphic, a merge and an object. The
    // reset below must leave each of them untouched.
    g.SetReadOnly(4, 2, true);
    CellGraphicState* box = CreateCellGraphic(g, 3, 2);
    ASSERT_NE(box, nullptr);
    // MergeCells(1, 2, 2, 1) starts at (1, 2), and IsMergedCell(2, 2) below shows that the merge
    // covers column 2 as well.
    ASSERT_TRUE(g.MergeCells(1, 2, 2, 1));
    g.SetObjectEx(4, 2, 77);

    (g.*k.setRow)(2, clNone);
    // Columns 1 to 4 are all reset, including cells that only got properties after the row was
    // coloured.
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ((g.*k.read)(c, 2), clNone) << c;
    EXPECT_TRUE(g.GetReadOnly(4, 2));
    EXPECT_EQ(g.store().GetObjectEx(4, 2), 77u);
    EXPECT_EQ(g.store().GetGraphicObjectEx(3, 2), box);
    EXPECT_TRUE(g.store().IsMergedCell(2, 2));
    QString why;
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Resets, ExtGridRowReset, ::testing::ValuesIn(kRowResets),
                         test::CaseName());

// GetCellEx is indexed by display row, while GetCellsEx is indexed by real row and reads a hidden
// row from the texts saved when it was hidden.
TEST(ExtGridCells, StrippedCellAndReadsByRealRow)
{
    TExtStringGrid g;
    g.SetCellEx(1, 2, "<B>12.50</B>");
    // GetStrippedCell removes the mini-HTML tags and keeps the text between them.
    EXPECT_EQ(g.GetStrippedCell(1, 2), "12.50");
    g.SetCellEx(1, 3, "three");
    g.SetCellEx(1, 4, "four");
    // Hiding real row 3 moves real row 4 up to display row 3.
    g.HideRow(3);
    EXPECT_EQ(g.GetCellsEx(1, 3), "three");  // hidden row, from its saved texts
    EXPECT_EQ(g.GetCellsEx(1, 4), "four");   // shown at display row 3
    EXPECT_EQ(g.GetCellEx(1, 3), "four");
    // A negative column answers an empty string instead of failing.
    EXPECT_EQ(g.GetCellsEx(-1, 4), "");
    EXPECT_EQ(g.GetCellsEx(9, 3), "");  // beyond the saved texts
}

// Writing by real row into a hidden row pads that row's saved texts up to the column written.
TEST(ExtGridCells, WritesByRealRowPadAHiddenRow)
{
    TExtStringGrid g;
    // Three columns are set before hiding, so the hidden row saves exactly three entries.
    g.SetColCount(3);
    g.SetCellEx(1, 3, "three");
    g.HideRow(3);
    // Widening the grid later does not extend the saved entries of an already hidden row.
    g.SetColCount(7);  // the hidden row saved 3 entries
    ASSERT_EQ(g.store().hiddenRowTexts(3).size(), 3u);
    // Column 5 lies past the three saved entries. The list grows to six (indexes 0 to 5), entries
    // 3 and 4 become empty and entry 5 takes the text.
    EXPECT_TRUE(g.SetCellsEx(5, 3, "five"));
    const std::vector<QString> saved = g.store().hiddenRowTexts(3);
    ASSERT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved[1], "three");
    EXPECT_EQ(saved[3], "");
    EXPECT_EQ(saved[4], "");
    EXPECT_EQ(g.GetCellsEx(5, 3), "five");
    // A shown row is written at its display row.
    EXPECT_TRUE(g.SetCellsEx(2, 4, "four"));
    EXPECT_EQ(g.GetCellEx(2, 3), "four");
    // Bad indexes are refused and allocate nothing.
    EXPECT_FALSE(g.SetCellsEx(-1, 3, "x"));
    EXPECT_FALSE(g.SetCellsEx(1 << 20, 3, "x"));
    EXPECT_EQ(g.store().hiddenRowTexts(3).size(), 6u);
    // Unhiding puts the saved texts back into the grid, including those written while hidden.
    g.UnHideRow(3);
    EXPECT_EQ(g.GetCellEx(5, 3), "five");
    QString why;
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

// Holds a cell text, whether GetInts should accept it and the value expected. A refused text is
// expected to read as 0.
struct IntCase {
    const char* name;
    const char* text;
    bool ok;
    int value;
};

// Surrounding spaces and mini-HTML are removed before parsing. Empty text and a lone minus read as
// 0 with ok set. 2147483648 is one past the largest 32-bit int and is refused, as are a trailing
// letter and a decimal point.
const IntCase kInts[] = {
    {"SpacesAround", " 42 ", true, 42},
    {"Empty", "", true, 0},
    {"LoneMinus", "-", true, 0},
    {"Negative", "-17", true, -17},
    {"InsideMarkup", "<B>7</B>", true, 7},
    {"TrailingLetter", "4x", false, 0},
    {"BeyondThirtyTwoBits", "2147483648", false, 0},
    {"Decimal", "1.5", false, 0},
};

class ExtGridInts : public ::testing::TestWithParam<IntCase> {};

TEST_P(ExtGridInts, ReadWithAResult)
{
    TExtStringGrid g;
    g.SetCellEx(2, 2, QString::fromUtf8(GetParam().text));
    const TExtStringGrid::CellInt got = g.GetInts(2, 2);
    EXPECT_EQ(got.ok, GetParam().ok);
    EXPECT_EQ(got.value, GetParam().value);
    // The error text is empty exactly when the read succeeds.
    EXPECT_EQ(got.error.isEmpty(), GetParam().ok);
    // Reading changes nothing.
    EXPECT_EQ(g.GetCellEx(2, 2), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Texts, ExtGridInts, ::testing::ValuesIn(kInts), test::CaseName());

// SetInts writes plain decimal text, and GetInts reads the same value back.
TEST(ExtGridCells, IntsWrittenAsDecimalText)
{
    TExtStringGrid g;
    g.SetInts(1, 1, -305);
    EXPECT_EQ(g.GetCellEx(1, 1), "-305");
    EXPECT_EQ(g.GetInts(1, 1).value, -305);
}

// Holds a cell text, the grid locale it is read under, whether GetFloats should accept it and the
// value expected.
struct FloatCase {
    const char* name;
    const char* text;
    QLocale::Language language;  // the grid's locale gives the separators
    bool ok;
    double value;
};

// Parentheses mean negative, so "(3.5)" gives -3.5. A leading currency sign or letter is dropped,
// and the minus after it is kept. With a German locale "." groups thousands and "," is the decimal
// point, so "(1.234,50)" gives -1234.5 and "1.2.3" gives 123. Under C two points, or a minus
// inside the number, are refused.
const FloatCase kFloats[] = {
    {"InsideBoldMarkup", "<B>12.50</B>", QLocale::C, true, 12.5},
    {"Parentheses", "(3.5)", QLocale::C, true, -3.5},
    {"Empty", "", QLocale::C, true, 0.0},
    {"LoneMinus", "-", QLocale::C, true, 0.0},
    {"CurrencyPrefix", "$ 12", QLocale::C, true, 12.0},
    {"LeadingMinusDropped", "x-4", QLocale::C, true, -4.0},
    {"Exponent", "1e3", QLocale::C, true, 1000.0},
    {"CommaDecimalLocale", "(1.234,50)", QLocale::German, true, -1234.5},
    {"MinusInside", "1-2", QLocale::C, false, 0.0},
    {"TwoPoints", "1.2.3", QLocale::C, false, 0.0},
    {"ThousandsSkipped", "1.2.3", QLocale::German, true, 123.0},
};

class ExtGridFloats : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ExtGridFloats, ReadWithAResult)
{
    TExtStringGrid g;
    // The locale is set before the text is read, because parsing takes its decimal and group
    // separators from it.
    g.setLocale(QLocale(GetParam().language));
    g.SetCellEx(2, 2, QString::fromUtf8(GetParam().text));
    const TExtStringGrid::CellFloat got = g.GetFloats(2, 2);
    EXPECT_EQ(got.ok, GetParam().ok);
    EXPECT_DOUBLE_EQ(got.value, GetParam().value);
    // A failed read reports one fixed message, and a successful one an empty string.
    EXPECT_EQ(got.error, GetParam().ok ? "" : "Cell does not contain a float value");
}

INSTANTIATE_TEST_SUITE_P(Texts, ExtGridFloats, ::testing::ValuesIn(kFloats), test::CaseName());

// Holds a FloatFormat pattern, a value and the text expected in the cell.
struct FloatWriteCase {
    const char* name;
    const char* format;
    double value;
    const char* written;  // nullptr: refused, the cell keeps "old"
};

// "%f" without a precision gives two decimals. Width and "-" pad as printf does, so "-1.500"
// padded to 8 gives two leading spaces. "%.0n" is expected with comma grouping. Text with no
// conversion is written as it stands. String and integer conversions are refused, as are two
// conversions, a huge width and a "%" left unfinished.
const FloatWriteCase kFloatWrites[] = {
    {"Default", "%.2f", 2, "2.00"},
    {"WithUnitAndPercent", "%.1f %%", 12.26, "12.3 %"},
    {"Width", "[%8.3f]", -1.5, "[  -1.500]"},
    {"LeftJustified", "[%-6.1f]", 1, "[1.0   ]"},
    {"NoPrecisionMeansTwo", "%f", 3, "3.00"},
    {"Grouped", "%.0n", 1234567, "1,234,567"},
    {"NoConversionIsPlainText", "n/a", 5, "n/a"},
    {"StringConversionRefused", "%s", 1, nullptr},
    {"IntegerConversionRefused", "%d", 1, nullptr},
    {"TwoConversionsRefused", "%f %f", 1, nullptr},
    {"HugeWidthRefused", "%99999f", 1, nullptr},
    {"DanglingPercentRefused", "%.2", 1, nullptr},
};

class ExtGridFloatWrites : public ::testing::TestWithParam<FloatWriteCase> {};

TEST_P(ExtGridFloatWrites, WrittenInTheGridsPattern)
{
    TExtStringGrid g;
    g.FloatFormat = QString::fromUtf8(GetParam().format);
    // "old" is written first so that a refused pattern can be shown to leave the cell unchanged.
    g.SetCellEx(1, 1, "old");
    const bool written = g.SetFloats(1, 1, GetParam().value);
    EXPECT_EQ(written, GetParam().written != nullptr);
    EXPECT_EQ(g.GetCellEx(1, 1),
              GetParam().written ? QString::fromUtf8(GetParam().written) : QString("old"));
}

INSTANTIATE_TEST_SUITE_P(Patterns, ExtGridFloatWrites, ::testing::ValuesIn(kFloatWrites),
                         test::CaseName());

// A column grid answers its own pattern through GetFloatFormat; the real-row writer keeps to
// the grid's FloatFormat.
class ColumnFormatGrid : public TExtStringGrid {
public:
    // Every column answers "%.0f", so any write that goes through this hook is recognisable by its
    // missing decimals.
    QString GetFloatFormat(int) override { return QStringLiteral("%.0f"); }
};

TEST(ExtGridCells, RealRowAccessOnAHiddenRow)
{
    ColumnFormatGrid g;
    // Row 3 holds a marked-up int and a bracketed negative float before it is hidden.
    g.SetCellEx(1, 3, "<B>7</B>");
    g.SetCellEx(2, 3, "(2.5)");
    g.HideRow(3);
    // The All forms read through GetCellsEx: mini-HTML is not removed.
    EXPECT_FALSE(g.GetAllInts(1, 3).ok);
    EXPECT_DOUBLE_EQ(g.GetAllFloats(2, 3).value, -2.5);
    EXPECT_TRUE(g.SetAllInts(1, 3, 8));
    // Both writes land in the hidden row's saved texts. The float uses the grid's FloatFormat, so
    // 1.5 becomes "1.50", not the override's "%.0f".
    EXPECT_TRUE(g.SetAllFloats(3, 3, 1.5));
    EXPECT_EQ(g.GetCellsEx(1, 3), "8");
    EXPECT_EQ(g.GetCellsEx(3, 3), "1.50");
    // A shown cell is written through GetFloatFormat, so "%.0f" turns 1.5 into "2".
    EXPECT_TRUE(g.SetFloats(3, 4, 1.5));  // a shown cell takes the column's pattern
    EXPECT_EQ(g.GetCellEx(3, 4), "2");
    // Raw access skips the display hook, the hooked access does not.
    g.OnGetDisplText = [](QObject*, int, int, QString& v) { v = "[" + v + "]"; };
    EXPECT_EQ(g.GetCellsEx(1, 3), "[8]");
    EXPECT_EQ(g.GetGridCellsEx(1, 3), "8");
    // SetGridCellsEx stores raw text in the hidden row. GetCellsEx then passes it through the
    // hook, while GetGridCellsEx returns it unchanged.
    EXPECT_TRUE(g.SetGridCellsEx(4, 3, "raw"));
    EXPECT_EQ(g.GetGridCellsEx(4, 3), "raw");
    EXPECT_EQ(g.GetCellsEx(4, 3), "[raw]");
    // A negative column or row answers an empty string or a refusal.
    EXPECT_EQ(g.GetGridCellsEx(-1, 3), "");
    EXPECT_FALSE(g.SetGridCellsEx(1, -1, "x"));
    QString why;
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

TEST(ExtGridCells, WideViewsUnpackAndLinesCount)
{
    TExtStringGrid g;
    const QString wide = QStringLiteral("\u20AC 5");
    // The wide text is packed into the cell, and both wide readers unpack it to the original
    // string.
    g.SetCellEx(1, 1, PackWideText(wide));
    EXPECT_EQ(g.GetWideCells(1, 1), wide);
    EXPECT_EQ(g.GetWideCellsEx(1, 1), wide);
    // Lines are split on "\r", so two separators give 3 lines. An empty cell still counts as one
    // line.
    g.SetCellEx(1, 2, "a\rb\rc");
    EXPECT_EQ(g.GetLinesInCell(1, 2), 3);
    EXPECT_EQ(g.GetLinesInCell(1, 3), 1);
}

// Holds a SortXRef content, a row, and the answers expected from SortedRowIndex and
// UnSortedRowIndex.
struct SortIndexCase {
    const char* name;
    QList<int> xref;
    int row;
    int sorted;
    int unsorted;
};

// With an empty list both lookups return the row itself. SortedRowIndex(r) is xref[r], so with {0,
// 3, 1, 2} row 3 gives 2, and past the list it gives r. UnSortedRowIndex(r) is the position of r
// in the list, which is 1 for row 3. When r is absent it gives the list's count: 3 for row 7 with
// {0, 2, 1}.
const SortIndexCase kSortIndexes[] = {
    {"EmptyList", {}, 3, 3, 3},
    {"Found", {0, 3, 1, 2}, 3, 2, 1},
    {"NotInTheList", {0, 2, 1}, 7, 7, 3},
    {"PastTheList", {1, 0}, 2, 2, 2},
};

class ExtGridSortIndexes : public ::testing::TestWithParam<SortIndexCase> {};

TEST_P(ExtGridSortIndexes, RowsThroughTheCrossReference)
{
    TExtStringGrid g;
    for (int v : GetParam().xref)
        g.SortXRef.Add(v);
    EXPECT_EQ(g.SortedRowIndex(GetParam().row), GetParam().sorted);
    EXPECT_EQ(g.UnSortedRowIndex(GetParam().row), GetParam().unsorted);
}

INSTANTIATE_TEST_SUITE_P(Lists, ExtGridSortIndexes, ::testing::ValuesIn(kSortIndexes),
                         test::CaseName());

// The unsorted accessors map the row through UnSortedRowIndex. With {0, 3, 1, 2}, row 3 maps to
// display row 1 and row 2 maps to display row 3.
TEST(ExtGridCells, UnsortedCellFollowsTheRowItStoodAt)
{
    TExtStringGrid g;
    for (int v : {0, 3, 1, 2})
        g.SortXRef.Add(v);
    g.SetCellEx(1, 1, "was three");
    EXPECT_EQ(g.GetUnSortedCell(1, 3), "was three");
    g.SetUnSortedCell(1, 2, "was two");
    EXPECT_EQ(g.GetCellEx(1, 3), "was two");
    // Row 8 is absent from the list, and the read answers an empty string without failing.
    EXPECT_EQ(g.GetUnSortedCell(1, 8), "");  // past the list: the row itself
}

TEST(ExtGridCells, CellControlsCountedPlacedAndForgotten)
{
    TExtStringGrid g;
    // The grid gets a real size so that CellRect and the control's geometry have something to
    // match.
    g.resize(400, 250);
    EXPECT_EQ(g.GetCellControls(2, 2), nullptr);
    EXPECT_FALSE(g.store().FHasCellProps());  // the query creates nothing

    auto* label = new QLabel("x");
    g.SetCellControls(2, 2, label);
    EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 1);
    EXPECT_EQ(g.GetCellControls(2, 2), label);
    // A placed control is reparented to the viewport and sized to the cell rect, grown by one
    // pixel at the left and top.
    EXPECT_EQ(label->parentWidget(), g.viewport());
    const TRect r = g.CellRect(2, 2);
    EXPECT_EQ(label->geometry(),
              QRect(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1));

    // Placing the same control again keeps one entry in both the count and the control list.
    g.SetCellControls(2, 2, label);  // the same again: still one
    EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 1);
    ASSERT_EQ(ExtGridTestAccess::controlList(g).size(), 1u);

    // Passing nullptr removes the control, empties the list and hides the label.
    g.SetCellControls(2, 2, nullptr);
    EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 0);
    EXPECT_TRUE(ExtGridTestAccess::controlList(g).empty());
    EXPECT_FALSE(label->isVisibleTo(&g));
    // Removing from a cell that has no control leaves the count at zero instead of taking it
    // negative.
    g.SetCellControls(2, 2, nullptr);  // nothing left to remove
    EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 0);

    g.SetCellControls(2, 2, label);
    EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 1);
    // The control's creator deletes it: the cell must not keep a dangling pointer.
    delete label;
    EXPECT_EQ(g.GetCellControls(2, 2), nullptr);
    EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 0);
    EXPECT_TRUE(ExtGridTestAccess::controlList(g).empty());

    // A cell outside the grid takes no control.
    QLabel outside("y");
    // A cell past the column count takes no control, and the label is not reparented.
    g.SetCellControls(40, 2, &outside);
    EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 0);
    EXPECT_EQ(outside.parentWidget(), nullptr);
}

// A list editor has no text editor on show: the open editor is still named.
TEST(ExtGridCells, CurrentEditorNamesAnOpenListEditor)
{
    QWidget window;
    // The grid sits in a visible, active window, which the in-place editor needs before it can
    // open.
    auto* g = test::addSmallGrid<TExtStringGrid>(window, 4, 4, {300, 132});
    g->SetOptions(g->Options() | goEditing);
    // Every cell asks for a combo list editor, so no text editor ever opens.
    g->OnGetEditorType = [](QObject*, int, int, TEditorType& e) { e = TEditorType::edComboList; };
    ASSERT_TRUE(test::showActive(window, *g));
    g->MoveCurrentCell(2, 2, true, true);
    // Only moving to the cell does not open an editor, so the answer is edNone until
    // ShowInplaceEdit runs.
    EXPECT_EQ(g->GetCurrentEditor(), TEditorType::edNone);
    g->ShowInplaceEdit();
    EXPECT_EQ(g->GetCurrentEditor(), TEditorType::edComboList);
    g->HideInplaceEdit();
    EXPECT_EQ(g->GetCurrentEditor(), TEditorType::edNone);
}

// Placed controls are reparented into the grid, so destroying the grid deletes them. The QPointer
// then turns null.
TEST(ExtGridCells, ControlsGoWithTheGrid)
{
    QPointer<QLabel> label = new QLabel("x");
    {
        TExtStringGrid g;
        g.SetCellControls(1, 1, label);
        // This second label has no outside pointer, so the grid is its only owner.
        g.SetCellControls(2, 1, new QLabel("y"));
        EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 2);
    }
    EXPECT_TRUE(label.isNull());
}

TEST(ExtGridCells, CellFontOverTheGridFont)
{
    TExtStringGrid g;
    // A cell without properties reports the grid's own font, and asking creates no properties.
    EXPECT_EQ(g.GetCellFont(2, 2), g.font());
    EXPECT_FALSE(g.store().FHasCellProps());
    QFont f(QStringLiteral("Serif"), 15);
    f.setItalic(true);
    // SetCellFont splits the font into the name, size, style and colour properties, which the
    // separate getters then read.
    g.SetCellFont(2, 2, f, clRed);
    EXPECT_EQ(g.GetFontNames(2, 2), "Serif");
    EXPECT_EQ(g.GetFontSizes(2, 2), 15);
    // Only the italic flag is set, so the style is fsItalic alone and GetCellFont below rebuilds a
    // font that is not bold.
    EXPECT_EQ(g.GetFontStyles(2, 2), int(fsItalic));
    EXPECT_EQ(g.GetFontColors(2, 2), clRed);
    const QFont back = g.GetCellFont(2, 2);
    EXPECT_EQ(back.family(), "Serif");
    EXPECT_EQ(back.pointSize(), 15);
    EXPECT_TRUE(back.italic());
    EXPECT_FALSE(back.bold());
}

TEST(ExtGridCells, NewPropertiesOfFixedOrBandedCellsHaveNoBackground)
{
    TExtStringGrid g;
    // SetReadOnly creates each cell's properties as a side effect. The background those new
    // properties get depends on where the cell is.
    g.SetReadOnly(0, 3, true);  // a row header
    g.SetReadOnly(2, 0, true);  // a column header
    g.SetReadOnly(2, 3, true);  // a normal cell
    // Fixed row and column cells start with clNone, while a normal cell starts with the store's
    // default brush colour.
    EXPECT_EQ(g.GetColors(0, 3), clNone);
    EXPECT_EQ(g.GetColors(2, 0), clNone);
    EXPECT_EQ(g.GetColors(2, 3), g.store().defaults.BrushColor);
    // With bands active, new properties of a normal cell get clNone for both the colour and the
    // gradient end colour.
    g.Bands.SetActive(true);
    g.SetReadOnly(3, 4, true);
    EXPECT_EQ(g.GetColors(3, 4), clNone);
    EXPECT_EQ(g.GetColorsTo(3, 4), clNone);
}

TEST(ExtGridCells, ObjectsByRealRowTravelWithHiddenRows)
{
    TExtStringGrid g;
    // SetObjectsEx and GetObjectsEx take the real row, while store().GetObjectEx takes the display
    // row.
    EXPECT_TRUE(g.SetObjectsEx(2, 3, 33));
    EXPECT_TRUE(g.SetObjectsEx(2, 4, 44));
    g.HideRow(3);
    EXPECT_EQ(g.GetObjectsEx(2, 3), 33u);  // from the hidden row's saved properties
    EXPECT_EQ(g.GetObjectsEx(2, 4), 44u);  // shown at display row 3
    // After row 3 is hidden, display row 3 holds real row 4's object, 44.
    EXPECT_EQ(g.store().GetObjectEx(2, 3), 44u);
    // Reading a hidden cell without properties creates none.
    EXPECT_EQ(g.GetObjectsEx(1, 3), 0u);
    EXPECT_EQ(g.GetGridObjectEx(1, 3), nullptr);
    // Writing one gives it properties that come back with the row.
    EXPECT_TRUE(g.SetObjectsEx(1, 3, 31));
    EXPECT_FALSE(g.SetObjectsEx(-1, 3, 1));
    EXPECT_FALSE(g.SetObjectsEx(1 << 20, 3, 1));
    g.UnHideRow(3);
    EXPECT_EQ(g.store().GetObjectEx(1, 3), 31u);
    EXPECT_EQ(g.store().GetObjectEx(2, 3), 33u);
    EXPECT_EQ(g.store().GetObjectEx(2, 4), 44u);
    QString why;
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

// A placed control goes with its cell when rows and columns move, swap or go, and hides with
// its row in a contracted node.
TEST(ExtGridCells, PlacedControlsGoWithTheirCells)
{
    TExtStringGrid g;
    // Twenty rows and six columns leave room for every move below, and showing the grid lets
    // visibility be checked.
    g.SetRowCount(20);
    g.SetColCount(6);
    g.show();
    auto* body = new QLabel("body");
    g.SetCellControls(2, 3, body);
    // A control counts as placed when its geometry equals the cell rect grown by one pixel at the
    // left and top, the same rule the control test checks.
    auto placed = [&](QWidget* w, int DCol, int ARow) {
        const TRect r = g.CellRect(DCol, ARow);
        return w->geometry()
               == QRect(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
    };
    EXPECT_TRUE(placed(body, 2, 3));
    g.MoveRow(3, 6);
    EXPECT_TRUE(placed(body, 2, 6)) << "MoveRow";
    g.SwapRows(6, 4);
    EXPECT_TRUE(placed(body, 2, 4)) << "SwapRows";
    // Removing row 1 shifts the control's row 4 up to row 3.
    g.RemoveRows(1, 1);
    EXPECT_TRUE(placed(body, 2, 3)) << "RemoveRows";
    g.MoveColumn(2, 4);
    EXPECT_TRUE(placed(body, 4, 3)) << "MoveColumn";
    g.SwapColumns(4, 1);
    EXPECT_TRUE(placed(body, 1, 3)) << "SwapColumns";
    // Removing column 2 leaves column 1, and the control in it, where they were.
    g.RemoveCols(2, 1);
    EXPECT_TRUE(placed(body, 1, 3)) << "RemoveCols";
    // The node added at row 2 covers row 3, since contracting it hides the control.
    g.AddNode(2, 4);
    g.ContractNode(2);
    EXPECT_FALSE(body->isVisible()) << "ContractNode";
    g.ExpandNode(2);
    EXPECT_TRUE(body->isVisible()) << "ExpandNode";
}

TEST(ExtGridCells, PlacedControlsFollowScrollingAndHiding)
{
    TExtStringGrid g;
    g.SetRowCount(40);
    g.show();
    auto* body = new QLabel("body");
    auto* header = new QLabel("header");
    g.SetCellControls(2, 3, body);
    g.SetCellControls(2, 0, header);  // a fixed row: never moved or hidden here
    const QRect headerPlace = header->geometry();
    auto placed = [&](QWidget* w, int DCol, int ARow) {
        const TRect r = g.CellRect(DCol, ARow);
        return w->geometry()
               == QRect(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
    };
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(placed(body, 2, 3));

    // With row 10 at the top, row 3 scrolls out of view and its control is hidden. The fixed
    // header row keeps its place and stays visible.
    g.SetTopRow(10);
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(header->geometry(), headerPlace);
    EXPECT_TRUE(header->isVisible());
    g.SetTopRow(2);
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(placed(body, 2, 3));

    // A taller row 1 pushes row 3 down, and the control must be moved with it.
    g.SetRowHeights(1, 50);  // rows above move the cell down
    EXPECT_TRUE(placed(body, 2, 3));
    g.SetColWidths(1, 120);
    EXPECT_TRUE(placed(body, 2, 3));

    // Hiding the control's row or column hides the control, and unhiding shows it again in place.
    g.HideRow(3);
    EXPECT_FALSE(body->isVisible());
    g.UnHideRow(3);
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(placed(body, 2, 3));
    g.HideColumn(2);
    EXPECT_FALSE(body->isVisible());
    g.UnHideColumn(2);
    EXPECT_TRUE(body->isVisible());

    // The list rebuilt from the cells finds both controls again.
    g.CellControlsUpdate(true);
    EXPECT_EQ(ExtGridTestAccess::controlList(g).size(), 2u);
    EXPECT_TRUE(placed(body, 2, 3));

    // A control deleted while its row is hidden is forgotten in the row's saved properties,
    // not in the cell that now shows at that display row.
    auto* below = new QLabel("below");
    // This second control goes into real row 4, which moves to display row 3 once row 3 is hidden.
    g.SetCellControls(2, 4, below);
    g.HideRow(3);
    ASSERT_EQ(g.GetCellControls(2, 3), below);  // real row 4 shows at display row 3
    // The body control lives in the hidden row's saved properties, so its deletion must clear that
    // entry and not the control now shown at display row 3.
    delete body;
    EXPECT_EQ(g.GetCellControls(2, 3), below);
    // GetGridObjectEx takes the real row, so this is hidden row 3's saved record, whose Control is
    // now null.
    EXPECT_EQ(g.GetGridObjectEx(2, 3)->Control, nullptr);
    // Two controls remain: the header and the one below.
    EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 2);
}

// Every read-only query, at a normal cell, a cell of a hidden column, a hidden row, beyond the
// counts and at negative indexes: answers without creating properties or crashing.
struct QueryCell {
    const char* name;
    int col;
    int row;
};

// Column 3 and row 4 are hidden in the setup below. The other cases fall inside the grid, past its
// counts, at negative indexes or at the fixed corner.
const QueryCell kQueryCells[] = {
    {"Normal", 2, 2},   {"HiddenColumn", 3, 2}, {"HiddenRow", 2, 4},
    {"Beyond", 40, 40}, {"Negative", -1, -1},   {"FixedCorner", 0, 0},
};

class ExtGridReadOnlyQueries : public ::testing::TestWithParam<QueryCell> {};

TEST_P(ExtGridReadOnlyQueries, CreateNothing)
{
    TExtStringGrid g;
    // The text is written before row 4 is hidden, so the hidden row has saved texts to read.
    g.SetCellEx(2, 4, "1.5");
    g.HideColumn(3);
    g.HideRow(4);
    // The sort indicator, group header underline and count, and URL display are all switched on so
    // that the colour, border and editor queries take those code paths too.
    g.SortSettings.SetShow(true);
    g.Grouping.HeaderUnderline = true;
    g.Grouping.ShowGroupCount = true;
    g.URLShowInText = true;
    const int c = GetParam().col;
    const int r = GetParam().row;

    (void)g.GetFloats(c, r);
    (void)g.GetInts(c, r);
    (void)g.GetAllFloats(c, r);
    (void)g.GetAllInts(c, r);
    (void)g.GetCellsEx(c, r);
    (void)g.GetGridCellsEx(c, r);
    (void)g.GetWideCells(c, r);
    (void)g.GetWideCellsEx(c, r);
    (void)g.GetLinesInCell(c, r);
    (void)g.GetObjectsEx(c, r);
    (void)g.GetGridObjectEx(c, r);
    (void)g.GetCellControls(c, r);
    (void)g.GetCellFont(c, r);
    (void)g.GetUnSortedCell(c, r);
    (void)g.IsSortIndicatorCell(c, r);
    (void)g.GetRowIndent(r);
    (void)g.IsNode(r);
    (void)g.IsSummary(r);
    (void)g.HasNoEditor(c, r);
    (void)g.DoHasComboBox(c, r);
    (void)g.DoHasSpinEdit(c, r);
    // The colour and font outputs start from ordinary window defaults that GetCellColor may
    // overwrite.
    TColor brush = clWindow, fontColor = clWindowText;
    QFont font;
    g.GetCellColor(c, r, {}, brush, font, fontColor);
    TCellBorderPen pen;
    TCellBorders borders;
    g.GetCellBorder(c, r, pen, borders);
    bool flag = true;
    g.QueryCellEditable(c, r, flag);
    flag = false;
    g.IsFixedCell(c, r, flag);
    // No query may have allocated cell properties or controls, and the store must still be
    // consistent.
    EXPECT_FALSE(g.store().FHasCellProps());
    EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 0);
    QString why;
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cells, ExtGridReadOnlyQueries, ::testing::ValuesIn(kQueryCells),
                         test::CaseName());

}  // namespace
}  // namespace zfw
