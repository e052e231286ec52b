// Undo and redo, a column moved, the incremental search and Down keys past disabled rows on a
// large grid, each beside the Qt peer doing the same work: a QUndoStack of commands writing a
// QStandardItemModel, a QHeaderView section move, QAbstractItemView::keyboardSearch and a
// QTableView whose model marks the same rows disabled.

#include "BenchApp.h"
#include "BenchGrids.h"

#include "platform/Services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QUndoCommand>
#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace zfw::bench {
namespace {

constexpr int kRows = 100000;
constexpr int kChanges = 10000;

QString cellText(int r, int c) { return QStringLiteral("R%1C%2").arg(r).arg(c); }

// Only the row count is set; the other fields keep GridShape's defaults.
GridShape bigShape()
{
    GridShape s;
    s.rows = kRows;
    return s;
}

// The cell of the i-th change: spread over the whole grid.
int changeRow(int i) { return (i * 7919) % kRows; }
// Change i writes column i % 10 in row (i * 7919) % 100,000. That row differs for every i below
// 100,000 because 7919 shares no factor with 100,000, so the 10,000 changes touch 10,000 distinct
// rows; for example, i = 13 gives row 2,947.
int changeCol(int i) { return i % 10; }

class SetDataCommand : public QUndoCommand {
public:
    // The old text is read at construction, before QUndoStack::push runs redo, so undo restores
    // what the cell held before this command.
    SetDataCommand(QStandardItemModel& m, int r, int c, const QString& text)
        : m_model(m), m_index(m.index(r, c)), m_new(text), m_old(m.data(m_index).toString())
    {
    }
    void undo() override { m_model.setData(m_index, m_old); }
    void redo() override { m_model.setData(m_index, m_new); }

private:
    QStandardItemModel& m_model;
    // A persistent index keeps pointing at the same cell if the model's rows or columns move.
    QPersistentModelIndex m_index;
    QString m_new;
    QString m_old;
};

// The grid is attached to the undo list before the 10,000 writes, so each write is recorded. With
// sequence set, they are grouped between StartSequence and StopSequence into one step.
struct OurUndo {
    OurUndo(bool sequence)
    {
        grid = makeStringGrid(bigShape(), cellText);
        grid->SetUndoRedo(&undo);
        if (sequence)
            undo.StartSequence();
        for (int i = 0; i < kChanges; ++i)
            grid->SetCellEx(changeCol(i), changeRow(i), QStringLiteral("x%1").arg(i));
        if (sequence)
            undo.StopSequence();
    }
    // Declared before grid, so the grid, which was given its address, is destroyed first.
    TExtGridUndoRedo undo;
    std::unique_ptr<TExtStringGrid> grid;
};

// push runs each command's redo, so this constructor also writes the 10,000 texts into the model.
// With sequence set, beginMacro and endMacro make them one undo step.
struct QtUndo {
    QtUndo(bool sequence)
    {
        fillTableView(model, view, bigShape(), cellText);
        if (sequence)
            stack.beginMacro(QStringLiteral("all"));
        for (int i = 0; i < kChanges; ++i)
            stack.push(new SetDataCommand(model, changeRow(i), changeCol(i),
                                          QStringLiteral("x%1").arg(i)));
        if (sequence)
            stack.endMacro();
    }
    QStandardItemModel model;
    QTableView view;
    // Declared last, so the stack and its commands, which hold references to model, are destroyed
    // before model.
    QUndoStack stack;
};

void BM_UndoRedoSingles_Ours(benchmark::State& state)
{
    ensureApp();
    OurUndo u(false);
    for (auto _ : state) {
        // Without a sequence, each Undo reverts one change, so 10,000 calls take the grid back to
        // its original texts.
        for (int i = 0; i < kChanges; ++i)
            u.undo.Undo();
        // The scroll to the last undone cell runs from the event loop: it is timed too.
        QCoreApplication::processEvents();
        for (int i = 0; i < kChanges; ++i)
            u.undo.Redo();
        QCoreApplication::processEvents();
    }
    // After the last redo, the final change must be back in its cell, or the run is marked failed.
    if (u.grid->GetCellEx(changeCol(kChanges - 1), changeRow(kChanges - 1))
        != QStringLiteral("x%1").arg(kChanges - 1))
        state.SkipWithError("redo did not restore the last change");
}

void BM_UndoRedoSingles_Qt(benchmark::State& state)
{
    ensureApp();
    QtUndo u(false);
    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i)
            u.stack.undo();
        QCoreApplication::processEvents();
        for (int i = 0; i < kChanges; ++i)
            u.stack.redo();
        QCoreApplication::processEvents();
    }
}

// Undo of the whole sequence alone is timed; its redo runs outside the timing.
void BM_UndoSequence_Ours(benchmark::State& state)
{
    ensureApp();
    OurUndo u(true);
    for (auto _ : state) {
        // With the changes grouped, a single Undo reverts all 10,000.
        u.undo.Undo();
        state.PauseTiming();
        // Change 0 is row 0, column 0, so its cell must read "R0C0" again.
        if (u.grid->GetCellEx(changeCol(0), changeRow(0)) != cellText(changeRow(0), changeCol(0)))
            state.SkipWithError("the sequence was not undone whole");
        u.undo.Redo();
        state.ResumeTiming();
    }
}

void BM_UndoSequence_Qt(benchmark::State& state)
{
    ensureApp();
    QtUndo u(true);
    for (auto _ : state) {
        u.stack.undo();
        state.PauseTiming();
        u.stack.redo();
        state.ResumeTiming();
    }
}

void BM_UndoRedoSequence_Ours(benchmark::State& state)
{
    ensureApp();
    OurUndo u(true);
    for (auto _ : state) {
        u.undo.Undo();
        u.undo.Redo();
    }
}

void BM_UndoRedoSequence_Qt(benchmark::State& state)
{
    ensureApp();
    QtUndo u(true);
    for (auto _ : state) {
        u.stack.undo();
        u.stack.redo();
    }
}

// One column of 100,000 rows moved across the grid and back.
void BM_MoveColumn_Ours(benchmark::State& state)
{
    ensureApp();
    auto g = makeStringGrid(bigShape(), cellText);
    for (auto _ : state) {
        // Two moves per iteration, counted as two items below.
        g->MoveColumn(1, 8);
        g->MoveColumn(8, 1);
    }
    state.SetItemsProcessed(2 * state.iterations());
}

void BM_MoveColumn_Qt(benchmark::State& state)
{
    ensureApp();
    QStandardItemModel model;
    QTableView view;
    fillTableView(model, view, bigShape(), cellText);
    QHeaderView* h = view.horizontalHeader();
    for (auto _ : state) {
        // moveSection changes only the section's visual position; the model's data stays where it
        // is.
        h->moveSection(1, 8);
        h->moveSection(8, 1);
    }
    state.SetItemsProcessed(2 * state.iterations());
}

// A clock that moves only when told to: pause() adds 10,000 ms, and now() returns a null
// QDateTime.
class StepClock final : public IClock {
public:
    qint64 monotonicMs() const override { return m_ms; }
    QDateTime now() const override { return {}; }
    void pause() { m_ms += 10000; }

private:
    qint64 m_ms = 0;
};

// The text of a row near the end, typed character by character.
const QString kSought = cellText(kRows - 5, 0);

void BM_IncrementalSearch_Ours(benchmark::State& state)
{
    ensureApp();
    auto g = makeStringGrid(bigShape(), cellText);
    StepClock clock;
    g->SetClock(&clock);
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->Navigation.AutoGotoWhenSorted = true;
    g->Navigation.AutoGotoIncremental = true;
    for (auto _ : state) {
        // Time jumps 10,000 ms between searches, while the keystrokes inside one search see no
        // time pass.
        clock.pause();
        g->MoveCurrentCell(0, 0, true, false);
        for (QChar ch : kSought) {
            char16_t k = ch.unicode();
            // Each character goes in as its own key press. kSought is "R99995C0", the text of row
            // 99,995.
            g->KeyPress(k);
        }
        if (g->Row() != kRows - 5)
            state.SkipWithError("the search did not reach its row");
    }
}

void BM_IncrementalSearch_Qt(benchmark::State& state)
{
    ensureApp();
    QStandardItemModel model;
    QTableView view;
    fillTableView(model, view, bigShape(), cellText);
    for (auto _ : state) {
        view.setCurrentIndex(model.index(0, 0));
        // An empty search starts a new one.
        view.keyboardSearch(QString());
        // Each character is passed as its own call, one keystroke at a time.
        for (QChar ch : kSought)
            view.keyboardSearch(QString(ch));
        if (view.currentIndex().row() != kRows - 5)
            state.SkipWithError("the search did not reach its row");
    }
}

constexpr int kDownKeys = 1000;
// Rows 5, 15, 25 and so on are disabled on both sides.
bool disabledRow(int r) { return r % 10 == 5; }
// Row 1 and 1,000 Down keys, none of which lands on a disabled row: 1 + 1,000 enabled rows on.
constexpr int kDownTarget = 1 + kDownKeys + (kDownKeys + 3) / 9;

void pressDown(QWidget& w)
{
    // sendEvent delivers both events at once, without going through the event loop.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QApplication::sendEvent(&w, &release);
}

void BM_DownPastDisabledRows_Ours(benchmark::State& state)
{
    ensureApp();
    auto g = makeStringGrid(bigShape(), cellText);
    for (int r = 0; r < kRows; ++r)
        if (disabledRow(r))
            g->SetRowEnabled(r, false);
    for (auto _ : state) {
        g->MoveCurrentCell(1, 1, true, false);
        for (int i = 0; i < kDownKeys; ++i)
            pressDown(*g);
        // kDownTarget is 1 + 1,000 + 111 = 1,112. Rows 2 to 1,112 are 1,111 rows, of which 111 (5,
        // 15, ..., 1,105) are disabled, leaving the 1,000 rows the keys step through.
        if (g->Row() != kDownTarget)
            state.SkipWithError("the keys did not reach their row");
    }
}

void BM_DownPastDisabledRows_Qt(benchmark::State& state)
{
    ensureApp();
    QStandardItemModel model;
    QTableView view;
    fillTableView(model, view, bigShape(), cellText);
    // Every item in the row loses ItemIsEnabled, so the whole row is disabled, as on our side.
    for (int r = 0; r < kRows; ++r)
        if (disabledRow(r))
            for (int c = 0; c < model.columnCount(); ++c)
                if (QStandardItem* item = model.item(r, c))
                    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    for (auto _ : state) {
        // Both sides start each iteration at row 1, column 1.
        view.setCurrentIndex(model.index(1, 1));
        for (int i = 0; i < kDownKeys; ++i)
            pressDown(view);
        if (view.currentIndex().row() != kDownTarget)
            state.SkipWithError("the keys did not reach their row");
    }
}

BENCHMARK(BM_UndoRedoSingles_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoSingles_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSequence_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSequence_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoSequence_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoSequence_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveColumn_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveColumn_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncrementalSearch_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncrementalSearch_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownPastDisabledRows_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownPastDisabledRows_Qt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zfw::bench
