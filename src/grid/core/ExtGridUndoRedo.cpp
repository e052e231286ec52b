#include "grid/core/ExtGridUndoRedo.h"

#include <QPoint>

#include <algorithm>
#include <optional>
#include <utility>

namespace zfw {

TExtGridUndoRedo::~TExtGridUndoRedo() { SetGrid(nullptr); }

void TExtGridUndoRedo::SetGrid(GridOps* ops)
{
    if (m_ops == ops)
        return;
    if (m_ops)
        m_ops->removeListener(this);
    m_ops = ops;
    if (m_ops)
        m_ops->addListener(this);
}

void TExtGridUndoRedo::dropRedoable()
{
    // Entries undone and not redone describe a state that a new change has left behind:
    // keeping them in front of the new entry would let a later undo bring back texts that no
    // longer existed.
    m_items.erase(m_items.begin() + m_level, m_items.end());
}

void TExtGridUndoRedo::trim()
{
    if (MaxLevel <= 0)
        return;
    int steps = 0;
    int depth = 0;
    for (const TUndoRedoItem& e : m_items) {
        if (e.SequenceStart)
            ++depth;
        else if (e.SequenceStop)
            depth = std::max(0, depth - 1);
        if (depth == 0)
            ++steps;
    }
    while (steps > MaxLevel && !m_items.empty()) {
        std::size_t n = 1;
        if (m_items.front().SequenceStart) {
            while (n < m_items.size() && !m_items[n].SequenceStop)
                ++n;
            if (n == m_items.size())
                return;  // the open sequence: kept until it is closed
            ++n;
        }
        m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(n));
        m_level = std::max(0, m_level - int(n));
        --steps;
    }
}

void TExtGridUndoRedo::append(TUndoRedoItem item)
{
    dropRedoable();
    m_items.push_back(std::move(item));
    m_level = int(m_items.size());
    if (m_openSteps == 0)
        trim();
}

void TExtGridUndoRedo::RegisterChange(int ACol, int ARow, const QString& OldValue,
                                      const QString& NewValue)
{
    append({ARow, ACol, NewValue, OldValue, false, false});
}

void TExtGridUndoRedo::heard(int ACol, int ARow, const QString& OldValue, const QString& NewValue)
{
    const quint64 key = MergeKey ? MergeKey(ACol, ARow) : 0;
    if (key != 0 && m_level == int(m_items.size()) && !m_items.empty()) {
        TUndoRedoItem& last = m_items.back();
        if (last.mergeKey == key && last.Col == ACol && last.Row == ARow && !last.isMarker()) {
            last.Value = NewValue;
            if (last.Value == last.OrigValue) {
                m_items.pop_back();
                m_level = int(m_items.size());
            }
            return;
        }
    }
    TUndoRedoItem item{ARow, ACol, NewValue, OldValue, false, false};
    item.mergeKey = key;
    append(std::move(item));
}

void TExtGridUndoRedo::StartSequence()
{
    if (m_openSteps++ == 0)
        append({-1, -1, {}, {}, true, false});
}

void TExtGridUndoRedo::StopSequence()
{
    if (m_openSteps == 0 || --m_openSteps != 0)
        return;
    closeSequence();
}

void TExtGridUndoRedo::closeSequence()
{
    dropRedoable();
    // A sequence that recorded nothing leaves nothing: an undo step that changes nothing would
    // only confuse.
    if (!m_items.empty() && m_items.back().SequenceStart) {
        m_items.pop_back();
        m_level = int(m_items.size());
        return;
    }
    append({-1, -1, {}, {}, false, true});
}

void TExtGridUndoRedo::Reset()
{
    m_items.clear();
    m_level = 0;
    // An open sequence stays open: its changes still belong together.
    if (m_openSteps > 0) {
        m_items.push_back({-1, -1, {}, {}, true, false});
        m_level = 1;
    }
}

namespace {

// While a sequence is undone or redone, only its last written cell becomes the current one:
// moving the current cell (and scrolling to it) at every entry made a long sequence slow.
// Holds the grid's handler back for the scope and calls it once at the end.
class LastCellApplied {
public:
    using Handler = std::function<void(int ACol, int ARow)>;
    explicit LastCellApplied(Handler& handler) : m_handler(handler), m_kept(std::move(handler))
    {
        m_handler = [this](int c, int r) { m_last = QPoint(c, r); };
    }
    ~LastCellApplied()
    {
        m_handler = std::move(m_kept);
        if (m_last && m_handler)
            m_handler(m_last->x(), m_last->y());
    }
    LastCellApplied(const LastCellApplied&) = delete;
    LastCellApplied& operator=(const LastCellApplied&) = delete;

private:
    Handler& m_handler;
    Handler m_kept;
    std::optional<QPoint> m_last;
};

}  // namespace

void TExtGridUndoRedo::apply(const TUndoRedoItem& e, bool undo)
{
    const QString& t = undo ? e.OrigValue : e.Value;
    const auto& event = undo ? OnUndo : OnRedo;
    // The handler sees the cell's text as Cells answers it (the base cell's, through the
    // display-text hooks), as it sees every other cell text.
    if (event)
        event(this, m_ownerGrid, e.Col, e.Row, m_ops->store().GetCellEx(e.Col, e.Row), t);
    m_applying = true;
    const bool written = m_ops->setText(e.Col, e.Row, t);
    m_applying = false;
    // A write the store refuses (a cell beyond its room) moves no current cell.
    if (written && OnCellApplied)
        OnCellApplied(e.Col, e.Row);
}

void TExtGridUndoRedo::Undo()
{
    if (!m_ops || !CanUndo() || m_level > int(m_items.size()))
        return;
    if (m_items[std::size_t(m_level - 1)].SequenceStop) {
        --m_level;
        const LastCellApplied last(OnCellApplied);
        while (m_level > 0 && !m_items[std::size_t(m_level - 1)].SequenceStart) {
            apply(m_items[std::size_t(m_level - 1)], true);
            --m_level;
        }
        // Over the start marker; a history that lost it (never, since sequences are kept
        // whole) stops at 0.
        m_level = std::max(0, m_level - 1);
        return;
    }
    apply(m_items[std::size_t(m_level - 1)], true);
    --m_level;
}

void TExtGridUndoRedo::Redo()
{
    if (!m_ops || !CanRedo())
        return;
    const int count = int(m_items.size());
    if (m_items[std::size_t(m_level)].SequenceStart) {
        ++m_level;
        const LastCellApplied last(OnCellApplied);
        while (m_level < count && !m_items[std::size_t(m_level)].SequenceStop) {
            apply(m_items[std::size_t(m_level)], false);
            ++m_level;
        }
        m_level = std::min(count, m_level + 1);
        return;
    }
    apply(m_items[std::size_t(m_level)], false);
    ++m_level;
}

void TExtGridUndoRedo::gridChange(const GridChange& change)
{
    if (m_applying)
        return;
    const TCellRange& r = change.range;
    switch (change.kind) {
    case GridChangeKind::Text:
    case GridChangeKind::Cleared: heard(r.Left, r.Top, change.oldText, change.newText); return;
    case GridChangeKind::Texts:
        if (!m_ops)
            return;
        // One write of several cells is one step.
        StartSequence();
        for (const CellTextEdit& t : m_ops->textsWritten())
            if (t.oldText != t.newText)
                RegisterChange(t.ACol, t.ARow, t.oldText, t.newText);
        StopSequence();
        return;
    case GridChangeKind::InsertRows:
    case GridChangeKind::DeleteRows:
    case GridChangeKind::InsertCols:
    case GridChangeKind::DeleteCols:
    case GridChangeKind::MoveRows:
    case GridChangeKind::MoveCol:
    case GridChangeKind::RowCells:
    case GridChangeKind::HideRows:
    case GridChangeKind::ShowRows: Reset(); return;
    default: return;
    }
}

void TExtGridUndoRedo::gridStepBegin() { StartSequence(); }

void TExtGridUndoRedo::gridStepEnd() { StopSequence(); }

}  // namespace zfw
