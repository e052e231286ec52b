// The footer's results over a header row, three data rows and the footer row, kept up to date
// from the operations' notices.

#include "GridDataFake.h"
#include "grid/core/GridFooterCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace zfw;

namespace {

// Columns 1 and 2 hold 1, 2, 3 and 10, 20, 30; row 4 is the footer row.
struct FooterGrid {
    // The members are built in declaration order, so the store exists before ops wraps it and the
    // host exists before the footer takes it. With 4 columns by 5 rows, row 0 is the header, rows
    // 1 to 3 hold data, row 4 is the footer and column 0 is fixed.
    FooterGrid() : store(4, 5), ops(store), footer(ops, host)
    {
        store.SetFixedRows(1);
        store.SetFixedCols(1);
        for (int r = 1; r <= 3; ++r) {
            store.SetGridCell(1, r, QString::number(r));
            store.SetGridCell(2, r, QString::number(10 * r));
        }
        // Settings go in after the data is filled. They turn the footer on and reserve one footer
        // row, the last one, for the results.
        GridFooterSettings s;
        s.enabled = true;
        s.calc.shape.fixedFooters = 1;
        footer.setSettings(s);
    }
    // RowCount() - 1 is the footer row, row 4 here, as long as no row is inserted or deleted.
    QString footerText(int c) const { return store.GetGridCell(c, store.RowCount() - 1); }

    CellStore store;
    GridOps ops;
    test::FakeDataHost host;
    GridFooterCalc footer;
};

// One row of the parameter table. hideRow2 hides data row 2 before the calculation, and expected
// is the footer text exactly as written.
struct FooterCase {
    const char* name;
    TColumnCalcType type;
    bool calculateHiddenRows;
    bool hideRow2;
    QString expected;
};

// Worked numbers for column 1 (1, 2, 3): the sum is 6 and the average 2. Counts are written
// without decimals and other results with two. With row 2 hidden and left out, the sum is 1 + 3 =
// 4 and the count 2. The deviation 0.82 is sqrt(((1-2)^2 + 0 + (3-2)^2) / 3) = sqrt(2/3), so it
// divides by n and not by n - 1, which would give 1.00.
const FooterCase kFooterCases[] = {
    {"sum", TColumnCalcType::acSUM, true, false, "6.00"},
    {"count", TColumnCalcType::acCOUNT, true, false, "3"},
    {"avg", TColumnCalcType::acAVG, true, false, "2.00"},
    {"min", TColumnCalcType::acMIN, true, false, "1.00"},
    {"max", TColumnCalcType::acMAX, true, false, "3.00"},
    {"distinct", TColumnCalcType::acDISTINCT, true, false, "3.00"},
    // A filtered row still counts while hidden rows are calculated...
    {"sum_hidden_counted", TColumnCalcType::acSUM, true, true, "6.00"},
    {"count_hidden_counted", TColumnCalcType::acCOUNT, true, true, "3"},
    // ... and drops out when they are not.
    {"sum_hidden_left_out", TColumnCalcType::acSUM, false, true, "4.00"},
    {"count_hidden_left_out", TColumnCalcType::acCOUNT, false, true, "2"},
    {"stddev_hidden_counted", TColumnCalcType::acSTDDEV, true, true, "0.82"},
    // The type's top bit is a flag beside the calculation, which still runs.
    {"count_top_bit_flagged", TColumnCalcType(int(TColumnCalcType::acCOUNT) | 0x80), true, false,
     "3"},
    {"sum_top_bit_flagged", TColumnCalcType(int(TColumnCalcType::acSUM) | 0x80), true, false,
     "6.00"},
};

class FooterTable : public ::testing::TestWithParam<FooterCase> {};

TEST_P(FooterTable, WritesTheResultIntoTheLastRow)
{
    const FooterCase& c = GetParam();
    FooterGrid g;
    // The settings are read, changed and set back, so enabled and fixedFooters from the fixture
    // stay in force.
    GridFooterSettings s = g.footer.settings();
    s.calculateHiddenRows = c.calculateHiddenRows;
    g.footer.setSettings(s);
    // Row 2 is hidden before the calculation type is set, so the first result already sees the
    // hidden row.
    if (c.hideRow2)
        g.ops.hideRows(2, 2);
    g.footer.setColumnCalc(1, c.type);
    // calcFooter takes -1 here, while CustomAndFailedResults passes a single column index.
    g.footer.calcFooter(-1);
    EXPECT_EQ(g.footerText(1), c.expected);
    // The stored type comes back unchanged, the top-bit flag included.
    EXPECT_EQ(g.footer.columnCalc(1), c.type);
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Table, FooterTable, ::testing::ValuesIn(kFooterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FooterCalc, FollowsTextChangesColumnByColumn)
{
    FooterGrid g;
    // A column starts with no calculation.
    EXPECT_EQ(g.footer.columnCalc(1), TColumnCalcType::acNONE);
    g.footer.setColumnCalc(1, TColumnCalcType::acSUM);
    g.footer.setColumnCalc(2, TColumnCalcType::acSUM);
    // Setting a type writes the footer at once with no calcFooter call: 10 + 20 + 30 = 60.
    EXPECT_EQ(g.footerText(2), "60.00");
    // The recalculation counter is read here so later checks can count only the passes that the
    // edits cause.
    const long long before = g.footer.recalculations();

    // Column 1 becomes 1, 5, 3, which gives 9.
    g.ops.setText(1, 2, "5");
    EXPECT_EQ(g.footerText(1), "9.00");
    // Only the touched column was calculated again.
    EXPECT_EQ(g.footer.recalculations(), before + 1);

    // Several writes of one step: each touched column once, at the step's end.
    {
        // While the step object lives, notices are held back. Its destructor, at the closing
        // brace, recalculates each touched column once.
        GridOpsStep step(g.ops);
        g.ops.setText(1, 1, "0");
        g.ops.setText(1, 3, "0");
        g.ops.setText(2, 1, "0");
        // The footer still shows the old sum inside the step, so nothing has been recalculated
        // yet.
        EXPECT_EQ(g.footerText(1), "9.00");
    }
    // Two columns were touched, so the count rises by 2, giving before + 3.
    EXPECT_EQ(g.footer.recalculations(), before + 3);
    // Column 1 becomes 0, 5, 0, which gives 5. Column 2 becomes 0, 20, 30, which gives 50.
    EXPECT_EQ(g.footerText(1), "5.00");
    EXPECT_EQ(g.footerText(2), "50.00");

    // A write into the footer row calculates nothing.
    g.ops.setText(1, 4, "x");
    // Writing into row 4, the footer row, leaves the counter where it was.
    EXPECT_EQ(g.footer.recalculations(), before + 3);
}

TEST(FooterCalc, RowChangesRecalculateEveryColumn)
{
    FooterGrid g;
    g.footer.setColumnCalc(1, TColumnCalcType::acCOUNT);
    g.footer.setColumnCalc(2, TColumnCalcType::acSUM);
    // The calculation lives in the last row's properties, so it moves with that row.
    g.ops.insertRows(2, 1);
    // Inserting a row does not reset the type; the footer row still carries acCOUNT.
    EXPECT_EQ(g.footer.columnCalc(1), TColumnCalcType::acCOUNT);
    // The inserted row is blank yet counted. The count covers data rows, not numeric cells, as
    // fullPass's default case shows.
    EXPECT_EQ(g.footerText(1), "4");
    // This removes data row 1 and the inserted blank, which leaves 2/20 and 3/30: a count of 2 and
    // a sum of 20 + 30 = 50.
    g.ops.deleteRows(1, 2);
    EXPECT_EQ(g.footerText(1), "2");
    EXPECT_EQ(g.footerText(2), "50.00");
}

TEST(FooterCalc, DisabledLeavesTheFooterAlone)
{
    FooterGrid g;
    g.footer.setColumnCalc(1, TColumnCalcType::acSUM);
    GridFooterSettings s = g.footer.settings();
    s.enabled = false;
    g.footer.setSettings(s);
    // The edit and the explicit calcFooter below both happen while the footer is off, so the old
    // 6.00 stays.
    g.ops.setText(1, 1, "100");
    g.footer.calcFooter(-1);
    EXPECT_EQ(g.footerText(1), "6.00");
}

TEST(FooterCalc, CustomAndFailedResults)
{
    FooterGrid g;
    g.footer.setColumnCalc(1, TColumnCalcType::acCUSTOM);
    // A custom type with no custom function writes an empty result.
    EXPECT_EQ(g.footerText(1), "");
    GridFooterSettings s = g.footer.settings();
    // The function gets the column and the footer row and returns their text, so its output shows
    // which cell it was asked for.
    s.custom = [](int ACol, int ARow) { return QStringLiteral("c%1r%2").arg(ACol).arg(ARow); };
    g.footer.setSettings(s);
    g.footer.calcFooter(1);
    // The custom function was called with column 1 and row 4, the footer row.
    EXPECT_EQ(g.footerText(1), "c1r4");

    // The minimum starts from a non-number: no result rather than the old one.
    g.footer.setColumnCalc(2, TColumnCalcType::acMIN);
    // The minimum of 10, 20, 30.
    EXPECT_EQ(g.footerText(2), "10.00");
    g.ops.setText(2, 1, "1.2.3");
    // One unreadable cell makes the minimum fail. The footer then shows empty text, not the
    // earlier 10.00.
    EXPECT_EQ(g.footerText(2), "");
}

// The footer keeps each column's rows and re-reads only the cells a change touched. Whatever
// happens to the grid, its results must be those of the calculations run over the whole
// column, to the last bit (results written with 17 digits).
TEST(FooterCalc, KeptRowsGiveTheFullPassResultsToTheLastBit)
{
    constexpr int kDataRows = 40;
    const TColumnCalcType kTypes[] = {TColumnCalcType::acSUM,    TColumnCalcType::acAVG,
                                      TColumnCalcType::acMIN,    TColumnCalcType::acMAX,
                                      TColumnCalcType::acSTDDEV, TColumnCalcType::acDISTINCT,
                                      TColumnCalcType::acCOUNT};
    // One fixed column plus one column per type: 1 + 7 = 8.
    constexpr int kCols = 1 + int(std::size(kTypes));
    // Header, 40 data rows and the footer row make 42 rows.
    CellStore store(kCols, kDataRows + 2);
    GridOps ops(store);
    test::FakeDataHost host;
    GridFooterCalc footer(ops, host);
    store.SetFixedRows(1);
    store.SetFixedCols(1);
    // A fixed seed makes every run take the same steps, so a failing step number can be replayed.
    std::mt19937 rng(4711);
    // pick(n) gives a value in [0, n), so n must be at least 1.
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const QStringList pool = {"1",   "2.5", "-3",  "",       "abc", "-", "(4.25)", "<b>7</b>",
                              "0.1", "0.2", "0.3", "1e-300", "-0",  "A", "a",      "1.2.3"};
    // One text in three comes from the pool of edge cases, such as parentheses, tags, entities,
    // '-0' and two decimal points. The rest are doubles in (-1e6, 1e6) divided by 10^0 to 10^11.
    // They are written with 17 significant digits so they read back to the same double.
    const auto randomText = [&]() -> QString {
        if (pick(3) == 0)
            return pool[pick(int(pool.size()))];
        std::uniform_real_distribution<double> d(-1e6, 1e6);
        return QString::number(d(rng) / std::pow(10.0, pick(12)), 'g', 17);
    };
    for (int r = 1; r <= kDataRows; ++r)
        for (int c = 1; c < kCols; ++c)
            store.SetGridCell(c, r, randomText());
    GridFooterSettings settings;
    settings.enabled = true;
    settings.calc.shape.fixedFooters = 1;
    // Results are written with 17 digits, so any difference in the last bit shows up as a text
    // mismatch.
    settings.formatFloat = [](int, double v) { return QString::number(v, 'g', 17); };
    footer.setSettings(settings);
    for (int c = 1; c < kCols; ++c)
        footer.setColumnCalc(c, kTypes[c - 1]);

    // What the calculations give over the whole column, in the footer's words.
    const auto fullPass = [&](int c) {
        const GridFooterSettings s = footer.settings();
        // L is the footer row's index among the visible rows.
        const int L = store.RowCount() - 1;
        // H is the number of hidden rows, but only when hidden rows are calculated.
        const int H = s.calculateHiddenRows ? store.NumHiddenRows() : 0;
        const int from = store.FixedRows();
        // The range runs from the first data row to H rows past the last visible data row. For
        // example, with 40 visible data rows and 3 hidden ones, from = 1 and to = 40 + 3 = 43.
        const int to = L - 1 + H;
        GridCalcSettings cs = s.calc;
        cs.footerVisible = true;
        const GridCalc calc(store, host, cs);
        const auto f = [&](double v) { return s.formatFloat(c, v); };
        // A failed result becomes empty text, the same rule the footer follows in
        // CustomAndFailedResults.
        const auto n = [&](const GridNumber& x) { return x.ok ? f(x.value) : QString(); };
        switch (kTypes[c - 1]) {
        case TColumnCalcType::acSUM: return f(calc.ColumnSum(c, from, to));
        case TColumnCalcType::acAVG: return f(calc.ColumnAvg(c, from, to));
        case TColumnCalcType::acMIN: return n(calc.ColumnMin(c, from, to));
        case TColumnCalcType::acMAX: return n(calc.ColumnMax(c, from, to));
        case TColumnCalcType::acSTDDEV: return n(calc.ColumnStdDev(c, from, to));
        case TColumnCalcType::acDISTINCT: return f(calc.ColumnDistinct(c, from, to));
        // This is the count case: rows from the first data row up to the footer, plus the hidden
        // rows when they are counted. With 40 data rows, L = 41 and from = 1, which gives 40.
        default: return QString::number(L - from + H);
        }
    };

    for (int step = 0; step < 3000; ++step) {
        const int c = 1 + pick(kCols - 1);
        // These are the data rows, not counting the header and footer rows.
        const int rows = store.RowCount() - 2;
        // max(rows, 1) keeps pick away from a modulo by zero.
        const int r = 1 + pick(std::max(rows, 1));
        // The ranges of what give the odds of each operation out of 100. Plain text is 55, a
        // grouped step 10, setTexts 5, clear 3, merge 5, split 3, hide 4, show all 2, the
        // hidden-rows switch 3, insert 5 and delete 5.
        const int what = pick(100);
        QString did;
        if (what < 55) {
            ops.setText(c, r, randomText());
            did = "text";
        } else if (what < 65) {
            GridOpsStep group(ops);
            for (int k = 0; k < 4; ++k)
                ops.setText(1 + pick(kCols - 1), 1 + pick(std::max(rows, 1)), randomText());
            did = "step";
        } else if (what < 70) {
            std::vector<CellText> texts;
            // The row check keeps the batch inside the data rows, so it never writes into the
            // footer row.
            for (int k = 0; k < 3 && r + k <= rows; ++k)
                texts.push_back({c, r + k, randomText()});
            ops.setTexts(texts);
            did = "texts";
        } else if (what < 73) {
            ops.clearCell(c, r);
            did = "clear";
        } else if (what < 78) {
            // A two-row merge is tried only when the row below is still a data row.
            if (r + 1 <= rows)
                ops.merge(c, r, 1, 2);
            did = "merge";
        } else if (what < 81) {
            ops.split(c, r);
            did = "split";
        } else if (what < 85) {
            ops.hideRows(r, r);
            did = "hide";
        } else if (what < 87) {
            ops.showAllRows();
            did = "show";
        } else if (what < 90) {
            GridFooterSettings s = footer.settings();
            s.calculateHiddenRows = !s.calculateHiddenRows;
            footer.setSettings(s);
            // The switch is no change of the grid: the next text change of each column must
            // notice it.
            GridOpsStep group(ops);
            for (int col = 1; col < kCols; ++col)
                ops.setText(col, 1 + pick(std::max(rows, 1)), QStringLiteral("s%1").arg(step));
            did = "hidden rows switched";
        } else if (what < 95) {
            // Inserts stop at 50 data rows and deletes stop at 5, which keeps the grid within
            // bounds.
            if (rows < kDataRows + 10) {
                ops.insertRows(r, 1);
                did = "insert";
            }
        } else if (rows > 5) {
            ops.deleteRows(r, 1);
            did = "delete";
        }
        // After every step each column's footer must equal the full-pass text. The message names
        // the step, the operation and the column.
        for (int col = 1; col < kCols; ++col)
            ASSERT_EQ(store.GetGridCell(col, store.RowCount() - 1).toStdString(),
                      fullPass(col).toStdString())
                << "step " << step << " (" << did.toStdString() << "), column " << col;
    }
}

}  // namespace
