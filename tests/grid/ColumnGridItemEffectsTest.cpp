// What a column item's settings do to the grid in the operations that reach past the cell
// hooks: a filter choice from the item's Filter entries, a grouping and its undoing, the
// properties a body cell is given on its first own setting, the scaling of the items' fonts,
// and numbers written in the column's pattern. Each row acts on the grid and checks it;
// control rows show the grid's own behaviour where the item has nothing to say.
//
// Grid: a column grid of 5 real columns and 6 rows, one fixed row and column. Column 2 is the
// item under test: right-aligned, yellow, named "amount", a combo list of two entries,
// read-only, FloatFormat "%.3f". Column 3 has no settings of its own. Rows 1..5 of column 2
// hold "5", "200", "big", "7", "7"; of column 3 "a".."e".

#include "grid/ColumnGrid.h"

#include "support/CaseName.h"

#include "VisualPropsSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kItemCol = 2;
constexpr int kPlainCol = 3;

class ItemGrid {
public:
    ItemGrid()
    {
        g.SetColCount(5);
        g.SetRowCount(6);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        const char* values[] = {"5", "200", "big", "7", "7"};
        for (int r = 1; r < 6; ++r) {
            g.SetCellEx(kItemCol, r, values[r - 1]);
            g.SetCellEx(kPlainCol, r, QString(QChar(u'a' + r - 1)));
        }
        TGridColumnItem& it = *g.Columns()[kItemCol];
        it.SetHeader("Amount");
        it.SetAlignment(TAlignment::taRightJustify);
        it.SetColor(clYellow);
        it.SetName("amount");
        it.SetEditor(TEditorType::edComboList);
        it.SetComboItems({"one", "two"});
        it.SetReadOnly(true);
        it.SetFloatFormat("%.3f");
        g.Loaded();
    }
    // Opens the filter list of column 2 and picks entry `index`, as a click in the list does.
    void pick(int index)
    {
        ASSERT_TRUE(g.OpenFilterList(kItemCol));
        g.DoFilterSelect(index);
    }
    // The condition the grid filters column `col` on; "-" for none.
    QString condition(int col)
    {
        for (int i = 0; i < g.Filter.Count(); ++i)
            if (g.Filter.Items(i)->Column == col)
                return g.Filter.Items(i)->Condition;
        return "-";
    }

    TExtColumnGrid g;
};

struct EffectCase {
    const char* name;
    std::function<void(ItemGrid&)> act;
    std::function<void(ItemGrid&)> check;
};

const EffectCase kEffects[] = {
    // Filter choices
    {"FilterEntryFiltersOnItsCondition",
     [](ItemGrid& t) {
         t.g.Columns()[kItemCol]->SetFilter({"Big=>100", "Small=<10", "Zero"});
         t.pick(0);
     },
     [](ItemGrid& t) {
         EXPECT_EQ(t.condition(kItemCol), ">100");
         EXPECT_TRUE(t.g.FilterActive());
         // The numbers below 100 are filtered out; "200" stays first.
         EXPECT_EQ(t.g.Cells(kItemCol, 1), "200");
         for (int r = 1; r < t.g.RowCount(); ++r) {
             EXPECT_NE(t.g.Cells(kItemCol, r), "5");
             EXPECT_NE(t.g.Cells(kItemCol, r), "7");
         }
         // Without AutoFilterDisplay the header stays.
         EXPECT_EQ(t.g.Columns()[kItemCol]->Header(), "Amount");
     }},
    {"FilterEntryWithoutEqualsIsItsOwnCondition",
     [](ItemGrid& t) {
         t.g.Columns()[kItemCol]->SetFilter({"Big=>100", "7"});
         t.pick(1);
     },
     [](ItemGrid& t) { EXPECT_EQ(t.condition(kItemCol), "7"); }},
    {"AutoFilterDisplayPutsTheNameInTheHeader",
     [](ItemGrid& t) {
         t.g.AutoFilterDisplay = true;
         t.g.Columns()[kItemCol]->SetFilter({"Big=>100", "Small=<10"});
         t.pick(1);
     },
     [](ItemGrid& t) {
         EXPECT_EQ(t.g.Columns()[kItemCol]->Header(), "Small");
         EXPECT_EQ(t.condition(kItemCol), "<10");
     }},
    {"FilterCaseSensitivityComesFromTheItem",
     [](ItemGrid& t) {
         t.g.Columns()[kItemCol]->SetFilter({"Big=BIG"});
         t.g.Columns()[kItemCol]->SetFilterCaseSensitive(false);
         t.pick(0);
     },
     [](ItemGrid& t) {
         ASSERT_NE(t.g.Filter.GetColFilter(kItemCol), nullptr);
         EXPECT_FALSE(t.g.Filter.GetColFilter(kItemCol)->CaseSensitive);
         EXPECT_EQ(t.g.RowCount(), 2);
         EXPECT_EQ(t.g.Cells(kItemCol, 1), "big");
     }},
    {"OnFilterSelectHearsTheNameAndMayChangeTheCondition",
     [](ItemGrid& t) {
         t.g.Columns()[kItemCol]->SetFilter({"Big=>100"});
         t.g.OnFilterSelect = [](QObject*, int col, int index, const QString& name,
                                 QString& condition) {
             EXPECT_EQ(col, kItemCol);
             EXPECT_EQ(index, 0);
             EXPECT_EQ(name, "Big");
             EXPECT_EQ(condition, ">100");
             condition = "7";
         };
         t.pick(0);
     },
     [](ItemGrid& t) { EXPECT_EQ(t.condition(kItemCol), "7"); }},
    // Grouping
    {"UnGroupGivesTheGroupedColumnItsItemBack",
     [](ItemGrid& t) {
         t.g.Group(kItemCol);
         ASSERT_EQ(t.g.GroupColumn, kItemCol);
         t.g.UnGroup();
     },
     [](ItemGrid& t) {
         const TGridColumnItem& it = *t.g.Columns()[kItemCol];
         EXPECT_EQ(t.g.Columns().Count(), 5);
         EXPECT_EQ(it.Name(), "amount");
         EXPECT_EQ(it.Editor(), TEditorType::edComboList);
         EXPECT_EQ(it.ComboItems(), QStringList({"one", "two"}));
         EXPECT_TRUE(it.ReadOnly());
         EXPECT_EQ(it.Alignment(), TAlignment::taRightJustify);
         EXPECT_EQ(t.g.Columns()[kPlainCol]->Name(), "");
         EXPECT_EQ(t.g.Columns()[kPlainCol]->Editor(), TEditorType::edNormal);
     }},
    // A cell's own properties over its column's look
    {"ReadOnlyCellKeepsTheColumnsLook", [](ItemGrid& t) { t.g.SetReadOnly(kItemCol, 2, true); },
     [](ItemGrid& t) {
         EXPECT_EQ(t.g.GetAlignments(kItemCol, 2), TAlignment::taRightJustify);
         EXPECT_EQ(t.g.GetColors(kItemCol, 2), TColor(clYellow));
         const test::CellLook look = test::cellLook(t.g, kItemCol, 2, {}, false);
         EXPECT_EQ(look.brush, TColor(clYellow));
         EXPECT_EQ(look.ha, TAlignment::taRightJustify);
     }},
    {"FontStyleOnACellKeepsTheColumnsColour",
     [](ItemGrid& t) { t.g.SetFontStyles(kItemCol, 3, fsBold); },
     [](ItemGrid& t) {
         const test::CellLook look = test::cellLook(t.g, kItemCol, 3, {}, false);
         EXPECT_EQ(look.brush, TColor(clYellow));
         EXPECT_TRUE(look.font.bold());
     }},
    {"HeaderCellTakesTheHeaderAlignmentAndNoBrush",
     [](ItemGrid& t) {
         t.g.Columns()[kItemCol]->SetHeaderAlignment(TAlignment::taCenter);
         t.g.SetReadOnly(kItemCol, 0, true);
     },
     [](ItemGrid& t) {
         EXPECT_EQ(t.g.GetAlignments(kItemCol, 0), TAlignment::taCenter);
         EXPECT_EQ(t.g.GetColors(kItemCol, 0), TColor(clNone));
     }},
    {"BandedColumnCellCarriesNoBrush",
     [](ItemGrid& t) {
         t.g.Columns()[kItemCol]->SetShowBands(true);
         t.g.Bands.SetActive(true);
         t.g.SetReadOnly(kItemCol, 2, true);
     },
     [](ItemGrid& t) { EXPECT_EQ(t.g.GetColors(kItemCol, 2), TColor(clNone)); }},
    {"ControlPlainColumnCellTakesTheGridsDefaults",
     [](ItemGrid& t) { t.g.SetReadOnly(kPlainCol, 2, true); },
     [](ItemGrid& t) {
         EXPECT_EQ(t.g.GetAlignments(kPlainCol, 2), TAlignment::taLeftJustify);
         EXPECT_EQ(t.g.GetColors(kPlainCol, 2), t.g.Columns()[kPlainCol]->Color());
     }},
    // Scaling
    {"ChangeScaleScalesTheItemsFontsButNotThePrintFont",
     [](ItemGrid& t) {
         TGridColumnItem& it = *t.g.Columns()[kItemCol];
         QFont f = it.Font();
         f.setPointSize(10);
         it.SetFont(f);
         f.setPointSize(7);
         it.SetHeaderFont(f);
         f.setPointSize(10);
         it.SetPrintFont(f);
         t.g.HideColumn(4);
         f.setPointSize(9);
         t.g.Columns()[4]->SetFont(f);
         t.g.ChangeScale(3, 2);
     },
     [](ItemGrid& t) {
         const TGridColumnItem& it = *t.g.Columns()[kItemCol];
         EXPECT_EQ(it.Font().pointSize(), 15);
         EXPECT_EQ(it.HeaderFont().pointSize(), 11);  // 10.5 rounded
         EXPECT_EQ(it.PrintFont().pointSize(), 10);
         // The item of a hidden column is scaled as well.
         EXPECT_EQ(t.g.Columns()[4]->Font().pointSize(), 14);
     }},
    {"ControlChangeScaleByOneChangesNothing",
     [](ItemGrid& t) {
         QFont f = t.g.Columns()[kItemCol]->Font();
         f.setPointSize(10);
         t.g.Columns()[kItemCol]->SetFont(f);
         t.g.ChangeScale(4, 4);
     },
     [](ItemGrid& t) { EXPECT_EQ(t.g.Columns()[kItemCol]->Font().pointSize(), 10); }},
    // Numbers in the column's pattern
    {"SetFloatsUsesTheColumnsPattern", [](ItemGrid& t) { t.g.SetFloats(kItemCol, 1, 1.23456); },
     [](ItemGrid& t) { EXPECT_EQ(t.g.GetCellEx(kItemCol, 1), "1.235"); }},
    {"ControlSetFloatsInAPlainColumnUsesTheGridsPattern",
     [](ItemGrid& t) { t.g.SetFloats(kPlainCol, 1, 1.23456); },
     [](ItemGrid& t) { EXPECT_EQ(t.g.GetCellEx(kPlainCol, 1), "1.23"); }},
};

class ItemEffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(ItemEffectTest, ActThenCheck)
{
    ItemGrid t;
    GetParam().act(t);
    GetParam().check(t);
}

INSTANTIATE_TEST_SUITE_P(Effects, ItemEffectTest, ::testing::ValuesIn(kEffects), CaseName());

}  // namespace
}  // namespace zfw
