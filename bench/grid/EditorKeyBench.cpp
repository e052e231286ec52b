// From a keystroke to a shown editor, for the spin and date editors of a 1,000-row grid, beside
// a QTableView over a QStandardItemModel of the same size whose item delegate opens a QSpinBox
// or a QDateEdit. The key is F2 on the current cell in both (the view's EditKeyPressed trigger).
// Each iteration times the key alone; closing the editor again (Esc, and for the view the
// deferred deletion of its editor) runs with the timer paused.

#include "BenchApp.h"

#include "grid/ColumnGrid.h"
#include "grid/edit/EditSession.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using zfw::TEditorType;
using zfw::bench::ensureApp;

// Times the path from an F2 keystroke to a visible spin or date editor on the column grid, and on
// a QTableView whose PeerDelegate opens the matching Qt widget. Both sides fill 1,000 rows, show
// and focus the widget, and make the cell at kRow, kCol current. Each iteration then sends F2 and
// checks that an editor is visible. With the timer paused, it closes the editor with Escape and
// drains events, so every F2 opens a fresh editor. The grid uses rows and columns from 1 upward,
// and the model from 0.
constexpr int kRows = 1000;
constexpr int kCols = 4;
constexpr int kRow = 500;
constexpr int kCol = 2;

// sendEvent delivers each event synchronously, so the key's whole handling is finished when this
// returns.
void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Pending events are processed after showing and again after focusing, so activation and focus
// have landed before anything is timed.
void showAndFocus(QWidget& w, QWidget& focus)
{
    w.resize(480, 400);
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    focus.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void gridKeyToEditor(benchmark::State& state, TEditorType kind, const QString& text)
{
    ensureApp();
    zfw::TExtColumnGrid g;
    g.SetColCount(kCols);
    // Row 0 is not filled; data rows run from 1 to kRows, which is why there is one extra row.
    g.SetRowCount(kRows + 1);
    g.SetOptions(g.Options() | zfw::goEditing);
    g.Columns()[kCol]->SetEditor(kind);
    g.SetColWidths(kCol, 140);
    g.Loaded();
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c < kCols; ++c)
            g.SetCells(c, r, c == kCol ? text : QStringLiteral("x"));
    showAndFocus(g, g);
    g.MoveCurrentCell(kCol, kRow, true, true);
    QApplication::processEvents();
    for (auto _ : state) {
        pressKey(&g, Qt::Key_F2);
        // A null or hidden editor means F2 opened nothing; break then ends the run after the error
        // is recorded.
        QWidget* ed = g.editSession().editor();
        if (!ed || !ed->isVisible()) {
            state.SkipWithError("the editor did not show");
            break;
        }
        // Closing runs untimed, so only the keystroke up to the shown editor is measured.
        state.PauseTiming();
        pressKey(ed, Qt::Key_Escape);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_KeyToEditor_Spin_Ours(benchmark::State& state)
{
    gridKeyToEditor(state, TEditorType::edSpinEdit, QStringLiteral("42"));
}
BENCHMARK(BM_KeyToEditor_Spin_Ours)->Unit(benchmark::kMicrosecond);

void BM_KeyToEditor_Date_Ours(benchmark::State& state)
{
    gridKeyToEditor(state, TEditorType::edDateEdit, QStringLiteral("2024-02-29"));
}
BENCHMARK(BM_KeyToEditor_Date_Ours)->Unit(benchmark::kMicrosecond);

// Column kCol edits with a spin box or a date edit, the others with the default line edit.
class PeerDelegate final : public QStyledItemDelegate {
public:
    // m_date picks the editor for column kCol: a QDateEdit when true, a QSpinBox otherwise.
    explicit PeerDelegate(bool date) : m_date(date) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        if (index.column() != kCol)
            return QStyledItemDelegate::createEditor(parent, option, index);
        if (m_date) {
            auto* e = new QDateEdit(parent);
            e->setCalendarPopup(true);
            e->setFrame(false);
            return e;
        }
        auto* s = new QSpinBox(parent);
        // The range 0 to 100 holds the cell text "42"; QSpinBox would clamp larger values.
        s->setRange(0, 100);
        s->setFrame(false);
        return s;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cell text is parsed as an ISO date; "2024-02-29" is a valid leap day, and unparsable
        // text would give an invalid QDate.
        if (auto* e = qobject_cast<QDateEdit*>(editor))
            e->setDate(QDate::fromString(index.data().toString(), Qt::ISODate));
        else if (auto* s = qobject_cast<QSpinBox*>(editor))
            s->setValue(index.data().toString().toInt());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    bool m_date;
};

void peerKeyToEditor(benchmark::State& state, bool date, const QString& text)
{
    ensureApp();
    QStandardItemModel model(kRows, kCols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            model.setItem(r, c, new QStandardItem(c == kCol ? text : QStringLiteral("x")));
    QTableView view;
    PeerDelegate delegate(date);
    // The view does not own the delegate. Declaring model and delegate before the view destroys
    // the view first, while both still exist.
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    // Only the edit key opens an editor here, so focusing or selecting a cell never does.
    view.setEditTriggers(QAbstractItemView::EditKeyPressed);
    view.setColumnWidth(kCol, 140);
    showAndFocus(view, view);
    const QModelIndex at = model.index(kRow, kCol);
    view.setCurrentIndex(at);
    // Scrolling brings row 500 into the viewport, so the editor opens over a visible cell.
    view.scrollTo(at);
    QApplication::processEvents();
    for (auto _ : state) {
        pressKey(&view, Qt::Key_F2);
        // The open editor is looked up by its index first, with the focus widget as a fallback;
        // focus still on the view means no editor opened.
        QWidget* ed = view.indexWidget(at);
        if (!ed)
            ed = QApplication::focusWidget();
        if (!ed || ed == &view || !ed->isVisible()) {
            state.SkipWithError("the editor did not show");
            break;
        }
        state.PauseTiming();
        pressKey(ed, Qt::Key_Escape);
        // The closed editor is deleted later, so its deferred deletion is run now and editors do
        // not pile up across iterations.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_KeyToEditor_Spin_QTableView(benchmark::State& state)
{
    peerKeyToEditor(state, false, QStringLiteral("42"));
}
BENCHMARK(BM_KeyToEditor_Spin_QTableView)->Unit(benchmark::kMicrosecond);

void BM_KeyToEditor_Date_QTableView(benchmark::State& state)
{
    peerKeyToEditor(state, true, QStringLiteral("2024-02-29"));
}
BENCHMARK(BM_KeyToEditor_Date_QTableView)->Unit(benchmark::kMicrosecond);

}  // namespace
