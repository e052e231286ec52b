#pragma once
// Undo and redo of cell texts. The history listens to the grid's one mutation path (GridOps):
// every text write, multi-cell write and cell clearing that goes through it is recorded, so no
// feature registers its own changes. A feature that writes many cells for one user action
// (paste, cut, fill) brackets them with GridOps::beginStep / endStep (or a GridOpsStep for a
// scope): the history keeps them as one sequence, reverted and re-applied by one Undo / Redo.
// StartSequence / StopSequence and RegisterChange remain for callers that keep texts outside
// the grid's operations; calling RegisterChange for a write made through GridOps records it
// twice.
//
// Changes that move cells to other places (rows or columns inserted, deleted, moved, hidden or
// shown, a table's row tools) end the history: its recorded places would name other cells, and
// an undo would write old texts over the wrong ones. A smaller row or column count keeps the
// history: the store keeps the cells beyond it, which come back when the count grows again.

#include "grid/core/GridOps.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>

namespace zfw {

class TBaseGrid;

struct TUndoRedoItem {
    int Row = 0;
    int Col = 0;        // real column
    QString Value;      // the text after the change
    QString OrigValue;  // the text before the change
    bool SequenceStart = false;
    bool SequenceStop = false;
    // Non-zero: the editing the change came from (see MergeKey).
    quint64 mergeKey = 0;
    bool isMarker() const { return SequenceStart || SequenceStop; }
};

// A QObject only so that a grid can hold it by QPointer and notice when it is gone.
class TExtGridUndoRedo : public QObject, private GridChangeListener {
public:
    explicit TExtGridUndoRedo(QObject* parent = nullptr) : QObject(parent) {}
    ~TExtGridUndoRedo() override;
    TExtGridUndoRedo(const TExtGridUndoRedo&) = delete;
    TExtGridUndoRedo& operator=(const TExtGridUndoRedo&) = delete;

    // The operations it listens to and writes through; null detaches. Undo and Redo do
    // nothing while detached. The history is kept across a change of grid.
    void SetGrid(GridOps* ops);
    GridOps* Grid() const { return m_ops; }

    void RegisterChange(int ACol, int ARow, const QString& OldValue, const QString& NewValue);
    void StartSequence();
    void StopSequence();
    void Undo();
    void Redo();
    void Reset();
    bool CanUndo() const { return m_level > 0 && m_openSteps == 0; }
    bool CanRedo() const { return m_level < int(m_items.size()) && m_openSteps == 0; }

    // The number of entries applied; entries from Level on can be redone.
    int Level() const { return m_level; }
    const std::deque<TUndoRedoItem>& Items() const { return m_items; }
    // Most undo steps kept (0: no limit); the oldest go first. A step is one change or one
    // whole sequence: a sequence is never cut in two, which would leave an undo without its
    // start.
    int MaxLevel = 0;

    // The grid whose UndoRedo this history is (null when none, or for a history kept on the
    // operations alone): the grid its events name. Kept by that grid, which clears it when it
    // lets go of the history or goes.
    void SetOwnerGrid(TBaseGrid* Value) { m_ownerGrid = Value; }
    TBaseGrid* OwnerGrid() const { return m_ownerGrid; }

    // (this history, its grid, Col, Row, the cell's text now, the text about to be written),
    // before the write.
    std::function<void(QObject*Sender, TBaseGrid*Grid, int Col, int Row, const QString&OrigValue,
                       const QString&NewValue)>
        OnUndo, OnRedo;
    // The editing a heard text write belongs to, 0 for none: an editor writes its cell at
    // each key, and the writes of one cell with the same key, one after another, are one
    // entry (from the text before the editing to the last one; none when they are equal).
    std::function<quint64(int ACol, int ARow)> MergeKey;
    // After each write: the grid makes (real column, row) its current cell.
    std::function<void(int ACol, int ARow)> OnCellApplied;

private:
    void gridChange(const GridChange& change) override;
    void gridStepBegin() override;
    void gridStepEnd() override;

    void append(TUndoRedoItem item);
    void heard(int ACol, int ARow, const QString& OldValue, const QString& NewValue);
    void dropRedoable();
    void trim();
    void apply(const TUndoRedoItem& e, bool undo);
    void closeSequence();

    GridOps* m_ops = nullptr;
    TBaseGrid* m_ownerGrid = nullptr;
    std::deque<TUndoRedoItem> m_items;
    int m_level = 0;
    bool m_applying = false;
    // Sequences opened and not yet closed (through GridOps or StartSequence); only the
    // outermost one has markers.
    int m_openSteps = 0;
};

}  // namespace zfw
