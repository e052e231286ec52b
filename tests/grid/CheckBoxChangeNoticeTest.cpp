// Every check-box kind changes through the operations layer, whether a call or a click changes
// it: one notice naming the box's cell (the state's own kind: a graphic, a text, or a pick the
// grid keeps outside the store), the window shows the new state at the next turn of the event
// loop without a paint request of the caller's, and no other cell of the store changed.

#include "grid/ColumnGrid.h"
#include "grid/ExtGrid.h"

#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zfw {
namespace {

struct NoticeRecorder : GridChangeListener {
    std::vector<GridChange> changes;
    void gridChange(const GridChange& change) override { changes.push_back(change); }
};

enum class Way { Call, Click };

struct CheckKindCase {
    const char* name;
    // Column grids show the virtual check box; the others are string grids.
    bool columnGrid;
    int ACol;
    std::function<void(TExtStringGrid&)> add;
    Way way;
    std::function<void(TExtStringGrid&)> call;
    GridChangeKind heard;
};

constexpr int kR = 2;
constexpr int kC = 2;

void plainBox(TExtStringGrid& g) { g.AddCheckBox(kC, kR, false, false); }
void dataBox(TExtStringGrid& g) { g.AddCheckBox(kC, kR, false, true); }
void virtualBox(TExtStringGrid& g)
{
    auto& cg = static_cast<TExtColumnGrid&>(g);
    cg.Columns()[kC]->SetEditor(TEditorType::edDataCheckBox);
    cg.SetCellEx(kC, kR, cg.Columns()[kC]->CheckFalse());
}
void rowBox(TExtStringGrid& g) { g.MouseActions.SetHotmailRowSelect(true); }
void triStateBox(TExtStringGrid& g) { g.AddCheckBox(kC, kR, cbUnchecked); }
void radioButton(TExtStringGrid& g) { g.AddRadioButton(kC, kR, false); }

void setChecked(TExtStringGrid& g, int ACol) { g.SetCheckBoxState(ACol, kR, true); }

using K = GridChangeKind;
const CheckKindCase kCases[] = {
    {"PlainByCall", false, kC, plainBox, Way::Call, [](TExtStringGrid& g) { setChecked(g, kC); },
     K::Graphic},
    {"PlainByClick", false, kC, plainBox, Way::Click, {}, K::Graphic},
    {"DataByCall", false, kC, dataBox, Way::Call, [](TExtStringGrid& g) { setChecked(g, kC); },
     K::Text},
    {"DataByClick", false, kC, dataBox, Way::Click, {}, K::Text},
    {"VirtualByCall", true, kC, virtualBox, Way::Call, [](TExtStringGrid& g) { setChecked(g, kC); },
     K::Text},
    {"VirtualByClick", true, kC, virtualBox, Way::Click, {}, K::Text},
    {"RowByCall", false, 0, rowBox, Way::Call, [](TExtStringGrid& g) { setChecked(g, 0); },
     K::CheckState},
    {"RowByPick", false, 0, rowBox, Way::Call, [](TExtStringGrid& g) { g.SetRowSelect(kR, true); },
     K::CheckState},
    {"RowByClick", false, 0, rowBox, Way::Click, {}, K::CheckState},
    {"TriStateByCall", false, kC, triStateBox, Way::Call,
     [](TExtStringGrid& g) { g.SetCheckBoxState(kC, kR, cbChecked); }, K::Graphic},
    {"TriStateByClick", false, kC, triStateBox, Way::Click, {}, K::Graphic},
    {"RadioByCall", false, kC, radioButton, Way::Call,
     [](TExtStringGrid& g) { g.SetRadioButtonState(kC, kR, true); }, K::Graphic},
    {"RadioByClick", false, kC, radioButton, Way::Click, {}, K::Graphic},
};

// The texts and graphic states of every cell but (skipCol, skipRow), real columns.
std::vector<std::pair<QString, std::optional<CellGraphicState>>> othersOf(const CellStore& s,
                                                                          int skipCol, int skipRow)
{
    std::vector<std::pair<QString, std::optional<CellGraphicState>>> out;
    for (int r = 0; r < s.RowCount(); ++r)
        for (int c = 0; c < s.TotalColCount(); ++c) {
            if (c == skipCol && r == skipRow)
                continue;
            const CellGraphicState* g = s.GetGraphicObjectEx(c, r);
            out.emplace_back(s.GetGridCell(c, r),
                             g ? std::optional<CellGraphicState>(*g) : std::nullopt);
        }
    return out;
}

// Whether the box of (ACol, kR) left its first state (unchecked) as its kind reads it.
bool isOn(TExtStringGrid& g, int ACol)
{
    switch (GetCellType(g, ACol, kR)) {
    case ctRadioButton: return g.IsRadioButtonChecked(ACol, kR);
    case ctTriStateCheckBox: {
        TCheckBoxState s = cbUnchecked;
        return g.GetCheckBoxState(ACol, kR, s) && s != cbUnchecked;
    }
    default: return g.IsChecked(ACol, kR);
    }
}

class CheckBoxKinds : public ::testing::TestWithParam<CheckKindCase> {};

TEST_P(CheckBoxKinds, OneNoticeTheBoxRepaintedNothingElseChanged)
{
    const CheckKindCase& kc = GetParam();
    QWidget window;
    TExtStringGrid* g = kc.columnGrid
                            ? static_cast<TExtStringGrid*>(test::placeGrid<TExtColumnGrid>(window))
                            : test::placeGrid<TExtStringGrid>(window);
    test::shapeSmallGrid(*g, 5, 6, {400, 200}, 70, 26);
    TGridOptions o = g->Options();
    o.setFlag(goEditing, true);
    g->SetOptions(o);
    kc.add(*g);
    ASSERT_TRUE(test::showActive(window, *g));
    QApplication::processEvents();

    // What the window shows, read from its backing store.
    const QRect cell = g->CellRect(g->DisplColIndex(kc.ACol), kR).toQRect();
    const QRect onWindow(g->viewport()->mapTo(&window, cell.topLeft()), cell.size());
    const auto shown = [&] {
        return g->screen()
            ->grabWindow(window.winId(), onWindow.x(), onWindow.y(), onWindow.width(),
                         onWindow.height())
            .toImage();
    };
    const QImage before = shown();
    const auto others = othersOf(g->store(), kc.ACol, kR);

    NoticeRecorder rec;
    g->addChangeListener(&rec);
    if (kc.way == Way::Call)
        kc.call(*g);
    else
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    g->removeChangeListener(&rec);

    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_EQ(rec.changes.front().kind, kc.heard);
    EXPECT_EQ(rec.changes.front().range, (TCellRange{kc.ACol, kR, kc.ACol, kR}));
    EXPECT_TRUE(isOn(*g, kc.ACol)) << "the box did not change";
    EXPECT_NE(shown(), before) << "the window still shows the old state";
    EXPECT_EQ(othersOf(g->store(), kc.ACol, kR), others);
    QString why;
    EXPECT_TRUE(g->store().checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, CheckBoxKinds, ::testing::ValuesIn(kCases), test::CaseName());

// A refused pick (the form's hook says no) changes no row check box and tells nobody.
TEST(RowCheckBox, ARefusedPickChangesNothingAndIsNotHeard)
{
    TExtStringGrid g;
    test::shapeSmallGrid(g, 4, 5, {300, 160});
    g.MouseActions.SetHotmailRowSelect(true);
    g.OnRowDisjunctSelect = [](QObject*, int, bool, bool& allow) { allow = false; };
    NoticeRecorder rec;
    g.addChangeListener(&rec);
    EXPECT_TRUE(g.SetCheckBoxState(0, kR, true));
    g.removeChangeListener(&rec);
    EXPECT_TRUE(rec.changes.empty());
    bool checked = true;
    EXPECT_TRUE(g.GetCheckBoxState(0, kR, checked));
    EXPECT_FALSE(checked);
}

// Clearing the picks clears every row check box in one notice over their rows; the header's
// box reads "all picked" only while every normal row is.
TEST(RowCheckBox, ClearingThePicksIsOneNoticeOverTheirBoxes)
{
    TExtStringGrid g;
    test::shapeSmallGrid(g, 4, 6, {300, 160});
    g.MouseActions.SetHotmailRowSelect(true);
    for (int r = 1; r < 6; ++r)
        g.SetRowSelect(r, r != 3);
    bool all = true;
    EXPECT_TRUE(g.GetCheckBoxState(0, 0, all));
    EXPECT_FALSE(all);
    g.SetRowSelect(3, true);
    EXPECT_TRUE(g.GetCheckBoxState(0, 0, all));
    EXPECT_TRUE(all);

    NoticeRecorder rec;
    g.addChangeListener(&rec);
    g.ClearRowSelect();
    g.removeChangeListener(&rec);
    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_EQ(rec.changes.front(), (GridChange{K::CheckState, {0, 1, 0, 5}, {}, {}}));
    for (int r = 1; r < 6; ++r)
        EXPECT_FALSE(g.IsChecked(0, r)) << r;
}

}  // namespace
}  // namespace zfw
