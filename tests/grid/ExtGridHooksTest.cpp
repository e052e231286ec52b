// The string grid's per-cell hooks: the default answer comes first and the event sees it and
// has the last word; the edge cases of the defaults.

#include "grid/ExtGrid.h"
#include "grid/paint/CellBorders.h"

#include "grid/core/ExtUtil.h"
#include "support/CaseName.h"
#include "support/FakePrinter.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zfw {
namespace {

// Each case wires its event to record what it was handed and answer something else, runs the
// hook, and says what the event saw and what the hook answered.
struct LastWordCase {
    // Each entry is run by a parameterised test below on a fresh TExtStringGrid, so no state
    // passes from one case to the next.
    const char* name;
    // Installs the event. The event writes what it was handed into seen and then overwrites the
    // value, so the answer differs from the default and shows whose word came last.
    std::function<void(TExtStringGrid&, QString& seen)> wire;
    // Calls the hook with a starting value of its own and turns the final answer into text, so
    // every case compares strings whatever the hook's type.
    std::function<QString(TExtStringGrid&)> run;
    const char* defaultSeen;  // what the event was handed
    const char* answer;       // what the hook answers afterwards
};

// Also driven, through a second instantiation, by kMoreLastWord further down; both tables share
// the struct and the test body.
const LastWordCase kLastWord[] = {
    {"CheckTrue",
     [](TExtStringGrid& g, QString& seen) {
         // The lambda keeps a reference to the seen that the test body owns, and that string
         // outlives every call of the hook.
         g.OnGetCheckTrue = [&seen](QObject*, int, int, QString& v) {
             seen = v;
             v = "yes";
         };
     },
     [](TExtStringGrid& g) {
         // The caller passes "x", yet the event is handed "Y". The default check-true text
         // replaces the value passed in before the event runs, rather than keeping it.
         QString v = "x";
         g.GetCheckTrue(1, 1, v);
         return v;
     },
     "Y", "yes"},
    {"CheckFalse",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetCheckFalse = [&seen](QObject*, int, int, QString& v) {
             seen = v;
             v = "no";
         };
     },
     [](TExtStringGrid& g) {
         // As above, the caller's "x" gives way to the default "N" before the event sees it.
         QString v = "x";
         g.GetCheckFalse(1, 1, v);
         return v;
     },
     "N", "no"},
    {"AlignmentAfterHotmailCentring",
     [](TExtStringGrid& g, QString& seen) {
         // With hotmail row select, the grid centres cell (0,2) before the event runs. The
         // expected "2" and "1" are the integers of the centred and the right-justified TAlignment
         // members, so they follow that enum's order.
         g.MouseActions.SetHotmailRowSelect(true);
         g.OnGetAlignment = [&seen](QObject*, int, int, TAlignment& h, TVAlignment&) {
             seen = QString::number(int(h));
             h = TAlignment::taRightJustify;
         };
     },
     [](TExtStringGrid& g) {
         // The run starts from left-justified, so the "2" the event sees must come from the grid's
         // own centring and not from the caller.
         TAlignment h = TAlignment::taLeftJustify;
         TVAlignment v = TVAlignment::vtaTop;
         g.GetCellAlignment(0, 2, h, v);
         return QString::number(int(h));
     },
     "2", "1"},
    {"CellColourAfterProperties",
     [](TExtStringGrid& g, QString& seen) {
         // The cell's own colour property is applied before the event, so the event is handed red
         // instead of the caller's clWindow.
         g.SetColors(2, 2, clRed);
         g.OnGetCellColor = [&seen](QObject*, int, int, TGridDrawState, TColor& b, QFont&,
                                    TColor&) {
             // Colours are compared as the TColor integer in hexadecimal: "ff" is how clRed prints
             // and "ff0000" is how clBlue prints.
             seen = QString::number(b, 16);
             b = clBlue;
         };
     },
     [](TExtStringGrid& g) {
         TColor brush = clWindow, fontColor = clWindowText;
         QFont font;
         g.GetCellColor(2, 2, {}, brush, font, fontColor);
         return QString::number(brush, 16);
     },
     "ff", "ff0000"},
    {"EditableAfterReadOnly",
     [](TExtStringGrid& g, QString& seen) {
         // Editing has to be on here; otherwise QueryCellEditable would refuse for that reason,
         // and the test would not show that the read-only mark is what hands the event false.
         g.SetOptions(TGridOptions(g.Options() | goEditing));
         g.SetReadOnly(2, 2, true);
         g.OnCanEditCell = [&seen](QObject*, int, int, bool& can) {
             seen = can ? "true" : "false";
             can = true;
         };
     },
     [](TExtStringGrid& g) {
         // The run starts from true, so the false the event sees comes from the read-only
         // property.
         bool can = true;
         g.QueryCellEditable(2, 2, can);
         return QString(can ? "true" : "false");
     },
     "false", "true"},
    {"WideHintPackedIntoHint",
     [](TExtStringGrid& g, QString& seen) {
         // The plain hint event is handed the caller's starting text, "start", untouched.
         g.OnGridHint = [&seen](QObject*, int, int, QString& h) {
             seen = h;
             h = "narrow";
         };
         // A non-empty wide hint replaces the narrow one and comes back packed, so "narrow" never
         // reaches the caller.
         g.OnGridWideHint = [](QObject*, int, int, QString& h) { h = "wide"; };
     },
     [](TExtStringGrid& g) {
         QString hint = "start", wide;
         g.DoGridHint(1, 1, hint, wide);
         // The comparison is made against PackWideText itself, so the case does not depend on how
         // wide text is packed.
         return hint == PackWideText("wide") ? QString("packed") : hint;
     },
     "start", "packed"},
    {"CellPassword",
     [](TExtStringGrid& g, QString& seen) {
         // A cell with no password setting is handed false by default.
         g.OnIsPasswordCell = [&seen](QObject*, int, int, bool& p) {
             seen = p ? "true" : "false";
             p = true;
         };
     },
     [](TExtStringGrid& g) { return QString(g.IsCellPassword(1, 1) ? "true" : "false"); }, "false",
     "true"},
};

// The fixture takes its parameter from two instantiations: Hooks over kLastWord and MoreHooks over
// kMoreLastWord.
class ExtGridLastWord : public ::testing::TestWithParam<LastWordCase> {};

TEST_P(ExtGridLastWord, EventSeesTheDefaultAndDecides)
{
    TExtStringGrid g;
    // If the hook never fires its event, this text stays in place and the second expectation
    // fails.
    QString seen = "(not fired)";
    GetParam().wire(g, seen);
    // run is what fires the event, so seen is only filled once this call has returned.
    EXPECT_EQ(GetParam().run(g), GetParam().answer);
    EXPECT_EQ(seen, GetParam().defaultSeen);
}

INSTANTIATE_TEST_SUITE_P(Hooks, ExtGridLastWord, ::testing::ValuesIn(kLastWord), test::CaseName());

TEST(ExtGridHooks, ActiveCellLookOnlyOnTheHeadersOfTheCurrentCell)
{
    TExtStringGrid g;
    // ActiveCellShow paints the headers of the current cell's row and column with ActiveCellColor.
    g.ActiveCellShow = true;
    // The current cell is column 2, row 3. The expectations show that (0,3) is its row header and
    // (2,0) is its column header.
    g.SetCol(2);
    g.SetRow(3);
    auto brushOf = [&](int c, int r) {
        TColor brush = clWindow, fontColor = clWindowText;
        QFont font;
        g.GetCellColor(c, r, {}, brush, font, fontColor);
        return brush;
    };
    EXPECT_EQ(brushOf(0, 3), g.ActiveCellColor);  // row header
    EXPECT_EQ(brushOf(2, 0), g.ActiveCellColor);  // column header
    // The headers of other rows and columns keep the caller's brush.
    EXPECT_EQ(brushOf(0, 2), clWindow);
    EXPECT_EQ(brushOf(3, 0), clWindow);
    EXPECT_EQ(brushOf(2, 3), clWindow);  // the current cell itself is no header
}

// A descendant shapes what a select-all selects and writes the page numbers itself.
class HookedGrid : public TExtStringGrid {
public:
    // The select-all takes this rectangle, not the whole grid. The test's Ctrl+A must end with
    // exactly {2, 2, 3, 3}.
    void BeforeSelectAll(TGridRect& Rect) override { Rect = {2, 2, 3, 3}; }
    // Overriding this virtual takes the place of the OnPrintGetPageNum event, which the test shows
    // is never called.
    void DoPrintGetPageNum(int PageNum, int, QString& S) override
    {
        pages.push_back(PageNum);
        S = QStringLiteral("own");
    }
    std::vector<int> pages;
};

TEST(ExtGridHooks, DescendantsShapeTheSelectAllAndThePageNumbers)
{
    HookedGrid g;
    g.SetColCount(5);
    g.SetRowCount(6);
    bool eventFired = false;
    g.OnPrintGetPageNum = [&](QObject*, int, int, QString&) { eventFired = true; };
    // Ctrl+A reaches BeforeSelectAll through the grid's own key handling, not through a direct
    // call.
    QTest::keyClick(&g, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(g.Selection(), (TGridRect{2, 2, 3, 3}));
    test::FakePrinter printer;
    // A 5 x 6 grid printed on the FakePrinter with a default PrintSetup fills one page, so the
    // hook hears page 1 only.
    EXPECT_EQ(g.Print(printer, PrintSetup{}), 1);
    EXPECT_EQ(g.pages, std::vector<int>{1});
    EXPECT_FALSE(eventFired);
}

// A descendant hears a change of the mouse and navigation settings (not a write that changes
// nothing), and its graphic size is the one the grid's size calls answer.
class SettingsHookedGrid : public TExtStringGrid {
public:
    // Counted once for each real change. Writing the same wheel action twice must give 1.
    void MouseActionsChanged() override { ++mouseActions; }
    void NavigationChanged() override { ++navigation; }
    // Gives a height of 9 minus ExtraHeight. The base call must answer (7, 9), so it passes an
    // ExtraHeight of 0.
    QSize CalcCellGraphicSize(int, int, int ExtraHeight) const override
    {
        return {7, 9 - ExtraHeight};
    }
    int mouseActions = 0;
    int navigation = 0;
};

TEST(ExtGridHooks, DescendantsHearSettingChangesAndSizeTheirGraphics)
{
    SettingsHookedGrid g;
    g.MouseActions.SetWheelAction(TWheelAction::waScroll);
    // The second, identical write changes nothing and must not notify the descendant.
    g.MouseActions.SetWheelAction(TWheelAction::waScroll);
    g.Navigation.SetAdvanceInsert(true);
    EXPECT_EQ(g.mouseActions, 1);
    EXPECT_EQ(g.navigation, 1);
    // The call goes through a base reference, so the test checks that the grid reaches the
    // override through virtual dispatch.
    const TExtStringGrid& base = g;
    EXPECT_EQ(base.GetCellGraphicSize(1, 1), QSize(7, 9));
}

TEST(ExtGridHooks, CheckBoxCellKeepsItsBrushButTakesTheFont)
{
    TExtStringGrid g;
    // CreateCellGraphic can return null, so the assert stops the test before the pointer is used.
    CellGraphicState* box = CreateCellGraphic(g, 2, 2);
    ASSERT_NE(box, nullptr);
    // A virtual check box keeps the caller's clWindow brush despite the cell's red colour, yet the
    // cell's own font colour still applies.
    box->CellType = ctVirtCheckBox;
    g.SetColors(2, 2, clRed);
    g.SetFontColors(2, 2, clLime);
    TColor brush = clWindow, fontColor = clWindowText;
    QFont font;
    g.GetCellColor(2, 2, {}, brush, font, fontColor);
    EXPECT_EQ(brush, clWindow);
    EXPECT_EQ(fontColor, clLime);
}

// The decorations drawn beside the text leave the cell its own background; the ones that
// paint a face of their own keep the brush they came with.
TEST(ExtGridHooks, CellBrushByGraphicKind)
{
    // true means the cell's red brush applies, because these kinds are drawn beside the text.
    // false means the caller's clWindow remains, because these kinds paint a face of their own.
    const std::pair<TCellType, bool> kinds[] = {
        {ctComment, true},   {ctImages, true},    {ctIcon, true},
        {ctCheckBox, false}, {ctProgress, false}, {ctButton, false},
    };
    for (const auto& [kind, takesBrush] : kinds) {
        // The trace prints the enum's integer, so a failure names the kind that broke.
        SCOPED_TRACE(int(kind));
        // A fresh grid for each kind, so no graphic from an earlier pass is left on cell (2,2).
        TExtStringGrid g;
        CreateCellGraphic(g, 2, 2)->CellType = kind;
        g.SetColors(2, 2, clRed);
        TColor brush = clWindow, fontColor = clWindowText;
        QFont font;
        g.GetCellColor(2, 2, {}, brush, font, fontColor);
        EXPECT_EQ(brush, takesBrush ? clRed : clWindow);
    }
}

TEST(ExtGridHooks, FixedCellNeverAsksTheEvent)
{
    TExtStringGrid g;
    int asked = 0;
    // The event would answer fixed for any cell, so counting its calls shows when the grid asks
    // it.
    g.OnIsFixedCell = [&](QObject*, int, int, bool& f) {
        ++asked;
        f = true;
    };
    bool fixed = false;
    // Column 0 is fixed by count, so the grid answers without asking the event.
    g.IsFixedCell(0, 3, fixed);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(asked, 0);
    fixed = false;
    // A body cell is not fixed by count. Only then is the event asked, and its true is taken.
    g.IsFixedCell(2, 3, fixed);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(asked, 1);
}

// A grid shrunk to its fixed column (or row) has no fixed count left, yet with FixedColAlways
// (FixedRowAlways) that column (row) still answers fixed.
TEST(ExtGridHooks, FixedAlwaysKeepsTheLoneFixedColumnAndRowFixed)
{
    TExtStringGrid g;
    g.SetFixedColAlways(true);
    // Shrinking to a single column drops the fixed count to 0, so there is still a column to show.
    // FixedColAlways keeps that column answering fixed all the same.
    g.SetColCount(1);
    ASSERT_EQ(g.FixedCols(), 0);
    bool fixed = false;
    g.IsFixedCell(0, 3, fixed);
    EXPECT_TRUE(fixed);
    g.SetFixedRowAlways(true);
    g.SetRowCount(1);
    fixed = false;
    g.IsFixedCell(0, 0, fixed);
    EXPECT_TRUE(fixed);
    // Once both Always flags are off, the lone cell (0,0) is an ordinary body cell.
    g.SetFixedColAlways(false);
    g.SetFixedRowAlways(false);
    fixed = false;
    g.IsFixedCell(0, 0, fixed);
    EXPECT_FALSE(fixed);

    TExtStringGrid rows;
    rows.SetFixedRowAlways(true);
    rows.SetRowCount(1);
    ASSERT_EQ(rows.FixedRows(), 0);
    fixed = false;
    // With FixedRowAlways, every cell of the lone row 0 answers fixed, even one in column 2.
    rows.IsFixedCell(2, 0, fixed);
    EXPECT_TRUE(fixed) << "a body cell of the lone fixed row";
}

TEST(ExtGridHooks, ReadOnlyBaseCellAndCellsBeyondTheColumns)
{
    TExtStringGrid g;
    g.SetOptions(TGridOptions(g.Options() | goEditing));
    // The merge of two columns by two rows from (1,1) covers (1,1) to (2,2). The read-only mark
    // goes on the base cell only, yet the whole area takes it.
    ASSERT_TRUE(g.MergeCells(1, 1, 2, 2));
    g.SetReadOnly(1, 1, true);
    bool can = true;
    g.QueryCellEditable(2, 2, can);  // a non-base cell of the read-only area
    EXPECT_FALSE(can);
    can = false;
    // Starting from false, a cell past the last column comes back editable, so the answer is not
    // just the caller's value passed through.
    g.QueryCellEditable(30, 1, can);
    EXPECT_TRUE(can);
}

// A cell with properties of its own is editable while editing is only suspended: by a
// read-only cell the cursor passed, or because range selection may edit.
TEST(ExtGridHooks, CellWithPropertiesEditableWhileEditingIsSuspended)
{
    TExtStringGrid g;
    g.SetOptions(TGridOptions(g.Options() | goEditing));
    g.SetReadOnly(2, 1, true);
    g.SetColors(3, 1, clRed);
    g.SetRow(1);
    // Moving the cursor onto the read-only cell (2,1) clears goEditing from Options. That is the
    // suspended state this test needs.
    g.SetCol(2);
    ASSERT_FALSE(g.Options().testFlag(goEditing)) << "the read-only cell suspends editing";
    bool can = true;
    // (3,1) has a colour of its own, so it answers editable while goEditing is off.
    g.QueryCellEditable(3, 1, can);
    EXPECT_TRUE(can);
    g.SetCol(3);
    EXPECT_TRUE(g.Options().testFlag(goEditing)) << "the next editable cell takes it back";

    TExtStringGrid range;
    // Here editing is off from the start, unlike the suspension by the cursor above.
    range.SetOptions(TGridOptions(range.Options() & ~TGridOptions(goEditing)));
    range.SetColors(3, 1, clRed);
    can = true;
    range.QueryCellEditable(3, 1, can);
    EXPECT_FALSE(can) << "editing is off";
    // RangeSelectAndEdit lets a cell with properties of its own be edited while goEditing stays
    // off, but a read-only mark still wins.
    range.MouseActions.RangeSelectAndEdit = true;
    can = true;
    range.QueryCellEditable(3, 1, can);
    EXPECT_TRUE(can);
    range.SetReadOnly(3, 1, true);
    can = true;
    range.QueryCellEditable(3, 1, can);
    EXPECT_FALSE(can);
}

// A wide hint replaces the hint only when the wide event gave one.
TEST(ExtGridHooks, EmptyWideHintLeavesTheHint)
{
    TExtStringGrid g;
    g.OnGridHint = [](QObject*, int, int, QString& h) { h = "narrow"; };
    // A wide handler that leaves its text empty counts as giving no wide hint, so no packed text
    // replaces the narrow hint.
    g.OnGridWideHint = [](QObject*, int, int, QString&) {};
    QString hint, wide;
    g.DoGridHint(1, 1, hint, wide);
    EXPECT_EQ(hint, "narrow");
}

TEST(ExtGridHooks, HasNoEditorOnlyWhenTheEventSaysNone)
{
    TExtStringGrid g;
    // With no editor event, no cell reports edNone.
    EXPECT_FALSE(g.HasNoEditor(1, 1));
    // Only column 2 is set to edNone. Other columns keep the editor type they were handed.
    g.OnGetEditorType = [](QObject*, int c, int, TEditorType& e) {
        if (c == 2)
            e = TEditorType::edNone;
    };
    EXPECT_FALSE(g.HasNoEditor(1, 1));
    EXPECT_TRUE(g.HasNoEditor(2, 1));
}

TEST(ExtGridHooks, CurrentCellOfAMergedAreaIsItsBase)
{
    TExtStringGrid g;
    ASSERT_TRUE(g.MergeCells(1, 1, 2, 2));
    // The text goes to the base cell (1,1) of the 2 x 2 area.
    g.SetCellEx(1, 1, "base");
    // The cursor moves onto (2,2), a covered cell. Reads and writes at the current cell still go
    // to the base.
    g.SetCol(2);
    g.SetRow(2);
    EXPECT_EQ(g.GetCurrentCell(), "base");
    g.SetCurrentCell("new");
    // store() exposes the raw cells. The covered (2,2) stays empty, so the write did not land at
    // the cursor's position.
    EXPECT_EQ(g.store().GetGridCell(1, 1), "new");
    EXPECT_EQ(g.store().GetGridCell(2, 2), "");
    EXPECT_EQ(g.GetCurrentCellText(), "new");
    // The text shows through the display hooks; the raw text does not.
    g.OnGetDisplText = [](QObject*, int, int, QString& v) { v += "!"; };
    // GetCurrentCellText passes through OnGetDisplText and shows "new!", while GetCurrentCell
    // keeps the raw "new".
    EXPECT_EQ(g.GetCurrentCellText(), "new!");
    EXPECT_EQ(g.GetCurrentCell(), "new");
}

// Each hook is run for real column 2, row 3 and its event records the cell as it reads its own
// arguments (several events take the row first): a swapped pair shows as "3,2".
struct ArgumentCase {
    const char* name;
    // Names the event's parameters as the event declares them, calls the hook for column 2, row 3,
    // and writes cell(c, r) into seen.
    std::function<void(TExtStringGrid&, QString& seen)> wireAndRun;
};

// Builds "column,row". The expected "2,3" comes out only when the event's own c and r hold 2 and
// 3.
QString cell(int c, int r) { return QStringLiteral("%1,%2").arg(c).arg(r); }

// Lambdas that take (r, c) belong to the row-first events. For each of them, a hook that passed
// column first would give "3,2".
const ArgumentCase kArguments[] = {
    {"CanEditCell",
     [](TExtStringGrid& g, QString& seen) {
         g.OnCanEditCell = [&](QObject*, int r, int c, bool&) { seen = cell(c, r); };
         bool can = true;
         g.QueryCellEditable(2, 3, can);
     }},
    {"ButtonClick",
     [](TExtStringGrid& g, QString& seen) {
         g.OnButtonClick = [&](QObject*, int c, int r) { seen = cell(c, r); };
         g.DoButtonClick(2, 3);
     }},
    {"ComboCloseUp",
     [](TExtStringGrid& g, QString& seen) {
         g.OnComboCloseUp = [&](QObject*, int r, int c) { seen = cell(c, r); };
         g.DoComboCloseUp(2, 3);
     }},
    {"ComboDropDown",
     [](TExtStringGrid& g, QString& seen) {
         g.OnComboDropDown = [&](QObject*, int r, int c) { seen = cell(c, r); };
         g.DoComboDropDown(2, 3);
     }},
    {"SearchFooterAction",
     [](TExtStringGrid& g, QString& seen) {
         // Also checks that the search text and action arrive intact. A mismatch appends "?",
         // which fails the comparison.
         g.OnSearchFooterAction = [&](QObject*, const QString& v, int c, int r, TSearchAction a) {
             seen = cell(c, r) + (v == "find" && a == TSearchAction::saFindNext ? "" : "?");
         };
         g.DoSearchFooterAction("find", 2, 3, TSearchAction::saFindNext);
     }},
    {"ExpandClick",
     [](TExtStringGrid& g, QString& seen) {
         g.OnExpandClick = [&](QObject*, int c, int r, bool) { seen = cell(c, r); };
         g.DoExpandClick(2, 3, true);
     }},
    {"GetCellCursor",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetCellCursor = [&](QObject*, int c, int r, int, int, Qt::CursorShape&) {
             seen = cell(c, r);
         };
         g.DoGetCellCursor(2, 3, 10, 10);
     }},
    {"GridHint",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGridHint = [&](QObject*, int r, int c, QString&) { seen = cell(c, r); };
         QString h, w;
         g.DoGridHint(2, 3, h, w);
     }},
    {"GetCellColor",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetCellColor = [&](QObject*, int r, int c, TGridDrawState, TColor&, QFont&, TColor&) {
             seen = cell(c, r);
         };
         TColor b = clWindow, f = clWindowText;
         QFont font;
         g.GetCellColor(2, 3, {}, b, font, f);
     }},
    {"GetCellPrintColor",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetCellPrintColor = [&](QObject*, int r, int c, TGridDrawState, TColor&, QFont&,
                                     TColor&) { seen = cell(c, r); };
         TColor b = clWindow, f = clWindowText;
         QFont font;
         g.GetCellPrintColor(2, 3, {}, b, font, f);
     }},
    {"GetCellBorder",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetCellBorder = [&](QObject*, int r, int c, TCellBorderPen&, TCellBorders&) {
             seen = cell(c, r);
         };
         TCellBorderPen pen;
         TCellBorders borders;
         g.GetCellBorder(2, 3, pen, borders);
     }},
    {"GetCellPrintBorder",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetCellPrintBorder = [&](QObject*, int r, int c, TCellBorderPen&, TCellBorders&) {
             seen = cell(c, r);
         };
         TCellBorderPen pen;
         TCellBorders borders;
         g.GetCellPrintBorder(2, 3, pen, borders);
     }},
    {"GetAlignment",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetAlignment = [&](QObject*, int r, int c, TAlignment&, TVAlignment&) {
             seen = cell(c, r);
         };
         TAlignment h = TAlignment::taLeftJustify;
         TVAlignment v = TVAlignment::vtaTop;
         g.GetCellAlignment(2, 3, h, v);
     }},
    {"GetEditorType",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetEditorType = [&](QObject*, int c, int r, TEditorType&) { seen = cell(c, r); };
         TEditorType e = TEditorType::edNormal;
         g.GetCellEditor(2, 3, e);
     }},
    {"IsFixedCell",
     [](TExtStringGrid& g, QString& seen) {
         g.OnIsFixedCell = [&](QObject*, int r, int c, bool&) { seen = cell(c, r); };
         bool fixed = false;
         g.IsFixedCell(2, 3, fixed);
     }},
    {"IsPasswordCell",
     [](TExtStringGrid& g, QString& seen) {
         g.OnIsPasswordCell = [&](QObject*, int r, int c, bool&) { seen = cell(c, r); };
         bool pw = false;
         g.IsPasswordCell(2, 3, pw);
     }},
    {"GetWordWrap",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetWordWrap = [&](QObject*, int c, int r, bool&) { seen = cell(c, r); };
         bool ww = true;
         g.DoGetWordWrap(2, 3, ww);
     }},
    {"HasComboBox",
     [](TExtStringGrid& g, QString& seen) {
         g.OnHasComboBox = [&](QObject*, int c, int r, bool&) { seen = cell(c, r); };
         g.DoHasComboBox(2, 3);
     }},
    {"HasSpinEdit",
     [](TExtStringGrid& g, QString& seen) {
         g.OnHasSpinEdit = [&](QObject*, int c, int r, bool&) { seen = cell(c, r); };
         g.DoHasSpinEdit(2, 3);
     }},
    {"GetCheckTrue",
     [](TExtStringGrid& g, QString& seen) {
         g.OnGetCheckTrue = [&](QObject*, int c, int r, QString&) { seen = cell(c, r); };
         QString v;
         g.GetCheckTrue(2, 3, v);
     }},
    {"GetFormatOfAColumn",
     [](TExtStringGrid& g, QString& seen) {
         // OnGetFormat takes only a column, so the row is written as a fixed 3 to share the
         // expected "2,3".
         g.OnGetFormat = [&](QObject*, int c, TSortStyle&, QString&, QString&) {
             seen = cell(c, 3);
         };
         TSortStyle style{};
         QString prefix, suffix;
         g.GetCellFormat(2, style, prefix, suffix);
     }},
};

class ExtGridEventArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ExtGridEventArguments, EventGetsTheCellInItsDeclaredOrder)
{
    TExtStringGrid g;
    // A hook that never calls its event fails as clearly as one that swaps the pair.
    QString seen = "(not fired)";
    GetParam().wireAndRun(g, seen);
    EXPECT_EQ(seen, "2,3");
}

INSTANTIATE_TEST_SUITE_P(Hooks, ExtGridEventArguments, ::testing::ValuesIn(kArguments),
                         test::CaseName());

// More hooks whose event sees the default answer and has the last word.
const LastWordCase kMoreLastWord[] = {
    {"HeaderUnderlineThenBorderEvent",
     [](TExtStringGrid& g, QString& seen) {
         g.Grouping.HeaderUnderline = true;
         // With HeaderUnderline and a node graphic in column 0 of row 3, the grid first gives cell
         // (2,3) a bottom border of pen width 2. The event sees "2B" and replaces it with a left
         // border.
         CreateCellGraphic(g, 0, 3)->CellType = ctNode;
         g.OnGetCellBorder = [&seen](QObject*, int, int, TCellBorderPen& p, TCellBorders& b) {
             seen = QString::number(p.Width)
                    + (b == TCellBorders{TCellBorder::cbBottom} ? "B" : "?");
             b = {TCellBorder::cbLeft};
         };
     },
     [](TExtStringGrid& g) {
         TCellBorderPen pen;
         TCellBorders b;
         g.GetCellBorder(2, 3, pen, b);
         return QString(b == TCellBorders{TCellBorder::cbLeft} ? "left" : "other");
     },
     "2B", "left"},
    {"SpinEditEventOverAlwaysVisible",
     [](TExtStringGrid& g, QString& seen) {
         g.ControlLook.SetSpinButtonsAlwaysVisible(true);
         // With these settings and no event, the answer is true, as
         // ButtonsFollowTheEditorKindOnlyWhenAlwaysVisible shows. Here the event is handed false
         // and its false stands.
         g.DefaultEditor = TEditorType::edSpinEdit;
         g.OnHasSpinEdit = [&seen](QObject*, int, int, bool& has) {
             seen = has ? "true" : "false";
             has = false;
         };
     },
     [](TExtStringGrid& g) { return QString(g.DoHasSpinEdit(2, 3) ? "true" : "false"); }, "false",
     "false"},
    {"ColumnFilterEventEditsTheList",
     [](TExtStringGrid& g, QString& seen) {
         // The automatic filter list is built from column 2's texts. The event sees "(All)" first
         // and then the sorted texts "a" and "b".
         g.SetFilterDropDownAuto(true);
         g.SetRowCount(3);
         g.SetCellEx(2, 1, "b");
         g.SetCellEx(2, 2, "a");
         g.OnGetColumnFilter = [&seen](QObject*, int, QStringList& l) {
             seen = l.join(u'|');
             // An emptied list makes BuildColumnFilterList return false, which the run turns into
             // "none".
             l.clear();
         };
     },
     [](TExtStringGrid& g) { return QString(g.BuildColumnFilterList(2) ? "some" : "none"); },
     "(All)|a|b", "none"},
};

INSTANTIATE_TEST_SUITE_P(MoreHooks, ExtGridLastWord, ::testing::ValuesIn(kMoreLastWord),
                         test::CaseName());

TEST(ExtGridHooks, SummaryLineWinsOverHeaderUnderlineFromColumnOneOn)
{
    TExtStringGrid g;
    g.Grouping.HeaderUnderline = true;
    g.Grouping.SummaryLine = true;
    g.Grouping.SummaryLineColor = clLime;
    g.Grouping.SummaryLineWidth = 3;
    // A node graphic marks row 2 and a summary graphic marks row 4, both in column 0.
    CreateCellGraphic(g, 0, 2)->CellType = ctNode;
    CreateCellGraphic(g, 0, 4)->CellType = ctSummary;
    auto border = [&](int c, int r) {
        // The pen starts black with width 1, so the cells the grouping leaves alone show width 1
        // unchanged.
        TCellBorderPen pen{clBlack, 1};
        TCellBorders b;
        g.GetCellBorder(c, r, pen, b);
        return std::pair{b, pen.Width};
    };
    // The node row gets the header underline, a bottom border of width 2. The summary row gets a
    // top border drawn with SummaryLineWidth 3.
    EXPECT_EQ(border(1, 2), std::pair(TCellBorders{TCellBorder::cbBottom}, 2));
    EXPECT_EQ(border(1, 4), std::pair(TCellBorders{TCellBorder::cbTop}, 3));
    EXPECT_EQ(border(0, 2), std::pair(TCellBorders{}, 1));  // column 0 holds the glyph
    EXPECT_EQ(border(0, 4), std::pair(TCellBorders{}, 1));
    EXPECT_EQ(border(1, 3), std::pair(TCellBorders{}, 1));  // a plain row
}

struct EditorKindCase {
    const char* name;
    TEditorType editor;
    // Whether an always-visible drop-down button should show for this editor kind.
    bool combo;
    // Whether always-visible spin buttons should show for this editor kind.
    bool spin;
};

// Combo kinds show only the drop-down, the spin kinds show only spin buttons, and the normal
// editor shows neither.
const EditorKindCase kEditorKinds[] = {
    {"Normal", TEditorType::edNormal, false, false},
    {"ComboEdit", TEditorType::edComboEdit, true, false},
    {"ComboList", TEditorType::edComboList, true, false},
    {"SpinEdit", TEditorType::edSpinEdit, false, true},
    {"FloatSpinEdit", TEditorType::edFloatSpinEdit, false, true},
    {"TimeSpinEdit", TEditorType::edTimeSpinEdit, false, true},
    {"DateSpinEdit", TEditorType::edDateSpinEdit, false, true},
};

class ExtGridAlwaysVisibleEditors : public ::testing::TestWithParam<EditorKindCase> {};

TEST_P(ExtGridAlwaysVisibleEditors, ButtonsFollowTheEditorKindOnlyWhenAlwaysVisible)
{
    TExtStringGrid g;
    const EditorKindCase& k = GetParam();
    // Only column 2 gets the parameter's editor. k refers to GetParam's case, which outlives the
    // grid in this test body.
    g.OnGetEditorType = [&](QObject*, int c, int, TEditorType& e) {
        if (c == 2)
            e = k.editor;
    };
    // Before the always-visible flags are set, no button shows, whatever the editor kind.
    EXPECT_FALSE(g.DoHasComboBox(2, 3));
    EXPECT_FALSE(g.DoHasSpinEdit(2, 3));
    g.ControlLook.SetDropDownAlwaysVisible(true);
    g.ControlLook.SetSpinButtonsAlwaysVisible(true);
    EXPECT_EQ(g.DoHasComboBox(2, 3), k.combo);
    EXPECT_EQ(g.DoHasSpinEdit(2, 3), k.spin);
    // Fixed cells never show spin buttons, not even when the event would say so.
    g.OnHasSpinEdit = [](QObject*, int, int, bool& has) { has = true; };
    // (0,3) lies in the fixed column and (2,0) lies in the fixed row.
    EXPECT_FALSE(g.DoHasSpinEdit(0, 3));
    EXPECT_FALSE(g.DoHasSpinEdit(2, 0));

    // Without an editor event the grid's default editor decides.
    TExtStringGrid byDefault;
    // The same expectations as through the event, so the event and DefaultEditor feed the same
    // rule.
    byDefault.DefaultEditor = k.editor;
    byDefault.ControlLook.SetDropDownAlwaysVisible(true);
    byDefault.ControlLook.SetSpinButtonsAlwaysVisible(true);
    EXPECT_EQ(byDefault.DoHasComboBox(2, 3), k.combo);
    EXPECT_EQ(byDefault.DoHasSpinEdit(2, 3), k.spin);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExtGridAlwaysVisibleEditors, ::testing::ValuesIn(kEditorKinds),
                         test::CaseName());

struct FilterListCase {
    const char* name;
    std::function<void(TExtStringGrid&)> setUp;
    // The column whose values are listed. Column 0 is the fixed column, which is listed only with
    // fdAll.
    int column;
    // The values as filterValues() returns them. An empty list means BuildColumnFilterList must
    // return false.
    QStringList expected;
};

// A 4-column grid, 1 fixed row and column; column 2 holds "a b", "c", "c", then "hid" in a
// hidden row and "foot" in the last row.
void fillFilterGrid(TExtStringGrid& g)
{
    g.SetColCount(4);
    g.SetRowCount(6);
    g.SetCellEx(1, 0, "head");
    g.SetCellEx(1, 1, "x");
    g.SetCellEx(2, 1, "a b");
    g.SetCellEx(2, 2, "c");
    // The expected lists hold "c" only once, so " C " gives no entry of its own beside the "c" in
    // row 2.
    g.SetCellEx(2, 3, " C ");
    g.SetCellEx(2, 4, "hid");
    g.SetCellEx(2, 5, "foot");
    // Hidden row 4 is left out only by incremental filtering.
    g.HideRow(4);
}

// A text holding a space is listed as the text, then "=", then the text in quotes, as "a b" shows.
const FilterListCase kFilterLists[] = {
    {"OffGivesNothing", [](TExtStringGrid&) {}, 2, {}},
    {"SortedNoDuplicatesHiddenRowsIncluded",
     [](TExtStringGrid& g) { g.SetFilterDropDownAuto(true); },
     2,
     {"(All)", "a b=\"a b\"", "c", "foot", "hid"}},
    {"FooterRowsLeftOut",
     [](TExtStringGrid& g) {
         g.SetFilterDropDownAuto(true);
         // One fixed footer takes the last row, so "foot" drops out of the list.
         g.FixedFooters = 1;
     },
     2,
     {"(All)", "a b=\"a b\"", "c", "hid"}},
    {"IncrementalLeavesHiddenRowsOut",
     [](TExtStringGrid& g) {
         g.SetFilterDropDownAuto(true);
         // Incremental filtering skips hidden rows, so "hid" drops out.
         g.FilterIncremental = true;
     },
     2,
     {"(All)", "a b=\"a b\"", "c", "foot"}},
    {"NoClearEntry",
     [](TExtStringGrid& g) {
         g.SetFilterDropDownAuto(true);
         // With FilterDropDownClear empty, no "(All)" entry leads the list.
         g.FilterDropDownClear.clear();
     },
     2,
     {"a b=\"a b\"", "c", "foot", "hid"}},
    {"TrimmedAsEveryText",
     [](TExtStringGrid& g) {
         g.SetFilterDropDownAuto(true);
         // "z\x01" is listed as "z", while the trailing U+00A0 of "y" is kept. The trim removes
         // the control character and keeps the no-break space, and the sort places both after
         // "hid".
         g.SetCellEx(2, 2, "z\x01");
         g.SetCellEx(2, 3, QStringLiteral("y\u00A0"));
     },
     2,
     {"(All)", "a b=\"a b\"", "foot", "hid", QStringLiteral("y\u00A0"), "z"}},
    {"FixedColumnOnlyWithAll", [](TExtStringGrid& g) { g.SetFilterDropDownAuto(true); }, 0, {}},
    {"FixedColumnWithAll",
     [](TExtStringGrid& g) {
         g.SetFilterDropDownAuto(true);
         // fdAll admits the fixed column. Its cells hold no text, which gives one empty value
         // after "(All)".
         g.FilterDropDownColumns = TFilterDropDownColumns::fdAll;
     },
     0,
     {"(All)", ""}},
};

class ExtGridFilterList : public ::testing::TestWithParam<FilterListCase> {};

TEST_P(ExtGridFilterList, ValuesOfTheColumn)
{
    TExtStringGrid g;
    fillFilterGrid(g);
    GetParam().setUp(g);
    // The return value must agree with whether any values are expected.
    EXPECT_EQ(g.BuildColumnFilterList(GetParam().column), !GetParam().expected.isEmpty());
    EXPECT_EQ(g.filterValues(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, ExtGridFilterList, ::testing::ValuesIn(kFilterLists),
                         test::CaseName());

TEST(ExtGridHooks, ExpandClickSetsTheRowHeightAfterTheEvent)
{
    TExtStringGrid g;
    CellGraphicState* expand = CreateCellGraphic(g, 2, 3);
    expand->CellType = ctExpand;
    // The click sets row 3 to one of these two heights, depending on the expand flag passed to
    // DoExpandClick.
    expand->CellIndex = 22;  // collapsed
    expand->CellAngle = 60;  // expanded
    int heightSeenByEvent = 0;
    // The event reads the row's height, so it shows whether the resize comes before or after the
    // event. It sees the old 30.
    g.OnExpandClick = [&](QObject*, int, int r, bool) { heightSeenByEvent = g.RowHeights(r); };
    g.SetRowHeights(3, 30);
    g.DoExpandClick(2, 3, true);
    EXPECT_EQ(heightSeenByEvent, 30);
    EXPECT_EQ(g.RowHeights(3), 60);
    g.DoExpandClick(2, 3, false);
    EXPECT_EQ(g.RowHeights(3), 22);
    // A cell without an expand graphic falls back to the default height.
    g.DoExpandClick(1, 3, true);
    EXPECT_EQ(g.RowHeights(3), g.DefaultRowHeight());
}

// Records the order of the cells-changed event and the footer recalculation.
class FooterRecorder : public TExtStringGrid {
public:
    QStringList calls;
    // Recording in place of the footer recalculation leaves only the call order under test.
    void UpdateFooterColumn(int ACol) override { calls << QStringLiteral("footer %1").arg(ACol); }
};

TEST(ExtGridHooks, CellsChangedEventThenEveryFooterColumn)
{
    FooterRecorder g;
    g.SetColCount(3);
    g.OnCellsChanged = [&](QObject*, const TCellRange& r) {
        g.calls << QStringLiteral("event %1,%2-%3,%4")
                       .arg(r.Left)
                       .arg(r.Top)
                       .arg(r.Right)
                       .arg(r.Bottom);
    };
    // The range covers only columns 1 to 2, yet after the event every column of the 3-column grid
    // gets a footer update, 0 through 2.
    g.DoCellsChanged({1, 2, 2, 4});
    EXPECT_EQ(g.calls, QStringList({"event 1,2-2,4", "footer 0", "footer 1", "footer 2"}));
}

TEST(ExtGridHooks, CellCursorOnlyWithTheEventAndShownAtOnce)
{
    TExtStringGrid g;
    // Without OnGetCellCursor, the call must leave the viewport's cursor as it was.
    const Qt::CursorShape before = g.viewport()->cursor().shape();
    g.DoGetCellCursor(2, 3, 5, 5);
    EXPECT_EQ(g.viewport()->cursor().shape(), before);
    // BlankCursor is overwritten only if the event is handed a value, and the event must be handed
    // the viewport's current shape.
    Qt::CursorShape handed = Qt::BlankCursor;
    g.OnGetCellCursor = [&](QObject*, int, int, int, int, Qt::CursorShape& c) {
        handed = c;
        c = Qt::PointingHandCursor;
    };
    g.DoGetCellCursor(2, 3, 5, 5);
    EXPECT_EQ(handed, before);
    // The event's choice is set on the viewport inside the call, so it shows with no repaint or
    // mouse move.
    EXPECT_EQ(g.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(ExtGridHooks, RememberedCellOfAHiddenColumnGrid)
{
    TExtStringGrid g;
    g.HideColumn(1);  // display column 1 is real column 2
    g.SetCellEx(2, 3, "two");
    g.Modified = true;
    g.SetCol(1);
    g.SetRow(3);
    // Click remembers the cell the cursor was on, together with its text and the Modified flag.
    g.Click();
    // oldCol keeps display column 1, while the remembered text is read from real column 2.
    EXPECT_EQ(g.oldCol(), 1);
    EXPECT_EQ(g.oldRow(), 3);
    EXPECT_EQ(g.oldCellText(), "two");
    EXPECT_EQ(g.oldWideCellText(), "two");
    EXPECT_TRUE(g.oldModified());
}

TEST(ExtGridHooks, CurrentEditTextGoesToTheBaseCell)
{
    TExtStringGrid g;
    g.HideColumn(1);
    // The merge spans two columns and two rows from real (2,2), so it covers real columns 2 to 3
    // and rows 2 to 3.
    ASSERT_TRUE(g.MergeCells(2, 2, 2, 2));  // display columns 1..2
    g.SetCol(2);
    g.SetRow(3);
    // The cursor sits at display column 2, row 3, which is real cell (3,3), a covered cell. The
    // edit lands on base (2,2), and (3,3) stays empty.
    g.SetCurrentCellEditText("edited");
    EXPECT_EQ(g.store().GetGridCell(2, 2), "edited");
    EXPECT_EQ(g.store().GetGridCell(3, 3), "");
}

// A cell shown through OnGetFloatFormat: the event hears number texts only, starting from the
// grid's pattern; the pattern it leaves formats the integer value when it holds "d", else the
// floating-point value; anything that does not fit shows the text as stored.
struct FloatFormatCase {
    const char* name;
    const char* text;
    const char* format;  // what the handler answers; nullptr: the handler is not assigned
    bool isFloat;        // what the handler answers
    const char* shown;
    // Whether the handler must have been called at all. A text that is not a number is never
    // offered to it.
    bool asked;
};
// Worked examples: "12" under "%.1f" shows "12.0", and "42" under "%5d" pads to "   42". "12.5"
// under "%d" and "99999999999" under "%d" keep the stored text, as do an empty pattern, two
// conversions and "%s".
const FloatFormatCase kFloatFormats[] = {
    {"NoHandlerShowsTheText", "3.14159", nullptr, true, "3.14159", false},
    {"GridPatternKept", "3.14159", "%.2f", true, "3.14", true},
    {"IntegerUnderAFloatPattern", "12", "%.1f", true, "12.0", true},
    {"IntegerPattern", "42", "%5d", true, "   42", true},
    {"DecimalUnderAnIntegerPattern", "12.5", "%d", true, "12.5", true},
    {"IntegerBeyondItsRange", "99999999999", "%d", true, "99999999999", true},
    {"Exponent", "1e3", "%.1f", true, "1000.0", true},
    {"PaddedNumber", " 7.5 ", "%.2f", true, "7.50", true},
    {"NotANumberIsNotAsked", "n/a", "%.2f", true, "n/a", false},
    {"EmptyIsNotAsked", "", "%.2f", true, "", false},
    {"HandlerSaysNoNumber", "3.14159", "%.2f", false, "3.14159", true},
    {"EmptyPattern", "3.14159", "", true, "3.14159", true},
    {"PatternWithTwoConversions", "3.5", "%.1f %.1f", true, "3.5", true},
    {"TextConversionRefused", "3.5", "%s", true, "3.5", true},
};

class ExtGridFloatFormat : public ::testing::TestWithParam<FloatFormatCase> {};

TEST_P(ExtGridFloatFormat, TheHandlerChoosesThePattern)
{
    const FloatFormatCase& c = GetParam();
    TExtStringGrid g;
    g.SetCellEx(2, 3, QString::fromUtf8(c.text));
    bool asked = false;
    QString startedFrom;
    if (c.format) {
        // Checks that the event gets the grid as sender, the cell (2,3) and an isFloat that starts
        // true. It keeps the pattern it was handed, then answers the case's pattern and flag.
        g.OnGetFloatFormat = [&](QObject* sender, int ACol, int ARow, bool& isFloat,
                                 QString& format) {
            asked = true;
            EXPECT_EQ(sender, &g);
            EXPECT_EQ(ACol, 2);
            EXPECT_EQ(ARow, 3);
            EXPECT_TRUE(isFloat);
            startedFrom = format;
            format = QString::fromUtf8(c.format);
            isFloat = c.isFloat;
        };
    }
    EXPECT_EQ(g.GetFormattedCell(2, 3), QString::fromUtf8(c.shown));
    EXPECT_EQ(asked, c.asked);
    if (asked) {
        // The event starts from the grid's FloatFormat property, not from an empty pattern.
        EXPECT_EQ(startedFrom, g.FloatFormat);
    }
    // The stored text never changes.
    EXPECT_EQ(g.GetCellEx(2, 3), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Hooks, ExtGridFloatFormat, ::testing::ValuesIn(kFloatFormats),
                         test::CaseName());

}  // namespace
}  // namespace zfw
