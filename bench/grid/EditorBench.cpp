// Opening and committing a cell editor of each built kind 10,000 times on a shown grid: the text
// editor, the combo editors of the string grid, the check-box toggle, and the column grid's
// column editors (a pick-list column and a data check-box column). One iteration is one open
// and one commit; the commit writes the value back, so the cell changes every time.

#include "BenchApp.h"

#include "grid/ColumnGrid.h"
#include "grid/ExtGrid.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using zfw::TEditorType;
using zfw::bench::ensureApp;

constexpr int kCycles = 10000;

template <class Grid>
std::unique_ptr<Grid> makeGrid()
{
    ensureApp();
    auto g = std::make_unique<Grid>();
    g->SetColCount(4);
    g->SetRowCount(4);
    g->SetOptions(g->Options() | zfw::goEditing);
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 4; ++c)
            g->SetCellEx(c, r, QStringLiteral("b"));
    g->resize(400, 200);
    g->show();
    g->activateWindow();
    QApplication::processEvents();
    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    g->MoveCurrentCell(2, 2, true, true);
    return g;
}

// Opens the cell's editor as F2 would and commits it; every open must really open.
void openCommit(benchmark::State& state, zfw::TExtStringGrid& g)
{
    g.ShowInplaceEdit();
    const bool opened = g.EditorMode() || g.comboEditing();
    g.HideInplaceEdit();
    if (!opened) {
        state.SkipWithError("the editor did not open");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kCycles; ++i) {
            g.ShowInplaceEdit();
            g.HideInplaceEdit();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCycles);
}

void BM_EditOpenCommit_Text(benchmark::State& state)
{
    auto g = makeGrid<zfw::TExtStringGrid>();
    openCommit(state, *g);
}
BENCHMARK(BM_EditOpenCommit_Text)->Unit(benchmark::kMillisecond);

void comboKind(benchmark::State& state, TEditorType kind)
{
    auto g = makeGrid<zfw::TExtStringGrid>();
    g->OnGetEditorType = [kind, grid = g.get()](QObject*, int, int, TEditorType& e) {
        e = kind;
        grid->ClearComboString();
        grid->AddComboString(QStringLiteral("a"));
        grid->AddComboString(QStringLiteral("b"));
    };
    openCommit(state, *g);
}

void BM_EditOpenCommit_ComboEdit(benchmark::State& state)
{
    comboKind(state, TEditorType::edComboEdit);
}
BENCHMARK(BM_EditOpenCommit_ComboEdit)->Unit(benchmark::kMillisecond);

void BM_EditOpenCommit_ComboList(benchmark::State& state)
{
    comboKind(state, TEditorType::edComboList);
}
BENCHMARK(BM_EditOpenCommit_ComboList)->Unit(benchmark::kMillisecond);

// The toggle is its own commit: one toggle per cycle, as Space on the cell does.
void BM_EditOpenCommit_CheckBoxToggle(benchmark::State& state)
{
    auto g = makeGrid<zfw::TExtStringGrid>();
    g->AddCheckBox(2, 2, false, false);
    for (auto _ : state) {
        for (int i = 0; i < kCycles; ++i)
            benchmark::DoNotOptimize(g->ToggleCheckBoxEx(2, 2, true));
    }
    state.SetItemsProcessed(state.iterations() * kCycles);
}
BENCHMARK(BM_EditOpenCommit_CheckBoxToggle)->Unit(benchmark::kMillisecond);

void BM_EditOpenCommit_ColumnComboList(benchmark::State& state)
{
    auto g = makeGrid<zfw::TExtColumnGrid>();
    zfw::TGridColumnItem* item = g->Columns()[2];
    item->SetEditor(TEditorType::edComboList);
    item->SetComboItems({QStringLiteral("a"), QStringLiteral("b")});
    openCommit(state, *g);
}
BENCHMARK(BM_EditOpenCommit_ColumnComboList)->Unit(benchmark::kMillisecond);

void BM_EditOpenCommit_ColumnDataCheckBox(benchmark::State& state)
{
    auto g = makeGrid<zfw::TExtColumnGrid>();
    zfw::TGridColumnItem* item = g->Columns()[2];
    item->SetEditor(TEditorType::edDataCheckBox);
    item->SetCheckTrue(QStringLiteral("1"));
    item->SetCheckFalse(QStringLiteral("0"));
    g->SetCellEx(2, 2, QStringLiteral("0"));
    for (auto _ : state) {
        for (int i = 0; i < kCycles; ++i)
            benchmark::DoNotOptimize(g->ToggleCheckBoxEx(2, 2, true));
    }
    state.SetItemsProcessed(state.iterations() * kCycles);
}
BENCHMARK(BM_EditOpenCommit_ColumnDataCheckBox)->Unit(benchmark::kMillisecond);

}  // namespace
