// The footer's results over a header row, three data rows and the footer row, kept up to date
// from the operations' notices.

#include "GridDataFake.h"
#include "grid/core/GridFooterCalc.h"

#include <gtest/gtest.h>

#include <string>

using namespace zfw;

namespace {

// Columns 1 and 2 hold 1, 2, 3 and 10, 20, 30; row 4 is the footer row.
struct FooterGrid {
    FooterGrid() : store(4, 5, test::fakeNodeDeleter()), ops(store), footer(ops, host)
    {
        store.SetFixedRows(1);
        store.SetFixedCols(1);
        for (int r = 1; r <= 3; ++r) {
            store.SetGridCell(1, r, QString::number(r));
            store.SetGridCell(2, r, QString::number(10 * r));
        }
        GridFooterSettings s;
        s.enabled = true;
        s.calc.shape.fixedFooters = 1;
        footer.setSettings(s);
    }
    QString footerText(int c) const { return store.GetGridCell(c, store.RowCount() - 1); }

    CellStore store;
    GridOps ops;
    test::FakeDataHost host;
    GridFooterCalc footer;
};

struct FooterCase {
    const char* name;
    TColumnCalcType type;
    bool calculateHiddenRows;
    bool hideRow2;
    QString expected;
};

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
};

class FooterTable : public ::testing::TestWithParam<FooterCase> {};

TEST_P(FooterTable, WritesTheResultIntoTheLastRow)
{
    const FooterCase& c = GetParam();
    FooterGrid g;
    GridFooterSettings s = g.footer.settings();
    s.calculateHiddenRows = c.calculateHiddenRows;
    g.footer.setSettings(s);
    if (c.hideRow2)
        g.ops.hideRows(2, 2);
    g.footer.setColumnCalc(1, c.type);
    g.footer.calcFooter(-1);
    EXPECT_EQ(g.footerText(1), c.expected);
    EXPECT_EQ(g.footer.columnCalc(1), c.type);
}

INSTANTIATE_TEST_SUITE_P(Table, FooterTable, ::testing::ValuesIn(kFooterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FooterCalc, FollowsTextChangesColumnByColumn)
{
    FooterGrid g;
    EXPECT_EQ(g.footer.columnCalc(1), TColumnCalcType::acNONE);
    g.footer.setColumnCalc(1, TColumnCalcType::acSUM);
    g.footer.setColumnCalc(2, TColumnCalcType::acSUM);
    EXPECT_EQ(g.footerText(2), "60.00");
    const long long before = g.footer.recalculations();

    g.ops.setText(1, 2, "5");
    EXPECT_EQ(g.footerText(1), "9.00");
    // Only the touched column was calculated again.
    EXPECT_EQ(g.footer.recalculations(), before + 1);

    // Several writes of one step: each touched column once, at the step's end.
    {
        GridOpsStep step(g.ops);
        g.ops.setText(1, 1, "0");
        g.ops.setText(1, 3, "0");
        g.ops.setText(2, 1, "0");
        EXPECT_EQ(g.footerText(1), "9.00");
    }
    EXPECT_EQ(g.footer.recalculations(), before + 3);
    EXPECT_EQ(g.footerText(1), "5.00");
    EXPECT_EQ(g.footerText(2), "50.00");

    // A write into the footer row calculates nothing.
    g.ops.setText(1, 4, "x");
    EXPECT_EQ(g.footer.recalculations(), before + 3);
}

TEST(FooterCalc, RowChangesRecalculateEveryColumn)
{
    FooterGrid g;
    g.footer.setColumnCalc(1, TColumnCalcType::acCOUNT);
    g.footer.setColumnCalc(2, TColumnCalcType::acSUM);
    // The calculation lives in the last row's properties, so it moves with that row.
    g.ops.insertRows(2, 1);
    EXPECT_EQ(g.footer.columnCalc(1), TColumnCalcType::acCOUNT);
    EXPECT_EQ(g.footerText(1), "4");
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
    g.ops.setText(1, 1, "100");
    g.footer.calcFooter(-1);
    EXPECT_EQ(g.footerText(1), "6.00");
}

TEST(FooterCalc, CustomAndFailedResults)
{
    FooterGrid g;
    g.footer.setColumnCalc(1, TColumnCalcType::acCUSTOM);
    EXPECT_EQ(g.footerText(1), "");
    GridFooterSettings s = g.footer.settings();
    s.custom = [](int ACol, int ARow) { return QStringLiteral("c%1r%2").arg(ACol).arg(ARow); };
    g.footer.setSettings(s);
    g.footer.calcFooter(1);
    EXPECT_EQ(g.footerText(1), "c1r4");

    // The minimum starts from a non-number: no result rather than the old one.
    g.footer.setColumnCalc(2, TColumnCalcType::acMIN);
    EXPECT_EQ(g.footerText(2), "10.00");
    g.ops.setText(2, 1, "1.2.3");
    EXPECT_EQ(g.footerText(2), "");
}

}  // namespace
