/*
 * GridOps performs each edit on the cell store and then reports it as a GridChange notice. The
 * owner hears every notice first, then each registered listener. Most methods check their
 * arguments, read the old state, call the store, and send a notice only when the store reports
 * success or the state actually moved. Row operations that change row numbers use notifyRows,
 * which exposes the affected rows through rowsChanged only while the notice runs. GridUpdateLock
 * counts nested update calls, keeps the window's redraw off while any are open, and repaints
 * everything when the last one closes.
 */
#include "grid/core/GridOps.h"

#include "common/ScopeGuard.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace zfw {

// A null pointer or a listener already registered is ignored, so each listener hears a change at
// most once.
void GridOps::addListener(GridChangeListener* listener)
{
    if (listener
        && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

// Erase-remove drops the listener wherever it stands; removing one that was never added does
// nothing. This is fine during a notice, because notify walks a copy.
void GridOps::removeListener(GridChangeListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
}

// The owner is not kept in m_listeners, so it hears every change exactly once, before any
// listener.
void GridOps::notify(const GridChange& change)
{
    if (m_owner)
        m_owner->gridChange(change);
    // With no listener the copy below is skipped.
    if (m_listeners.empty())
        return;
    // A copy: a listener may leave while it hears the change.
    const std::vector<GridChangeListener*> listeners = m_listeners;
    for (GridChangeListener* l : listeners)
        l->gridChange(change);
}

// Outside a notifyRows notice this returns a static empty vector, so a listener can always read it
// without a null check.
const std::vector<int>& GridOps::rowsChanged() const
{
    static const std::vector<int> none;
    return m_rowsChanged ? *m_rowsChanged : none;
}

// rows belongs to the caller and is valid only while notify runs, so a listener must copy it to
// keep it.
void GridOps::notifyRows(GridChangeKind kind, TCellRange range, const std::vector<int>& rows)
{
    // A listener may run another row operation while it hears this one: the outer notice's
    // rows come back for the listeners after it.
    const std::vector<int>* outer = std::exchange(m_rowsChanged, &rows);
    // The guard puts the outer pointer back on every exit, a throwing listener included, so nested
    // notices unwind correctly.
    const ScopeGuard restore([&] { m_rowsChanged = outer; });
    notify(kind, range);
}

// Only the outermost beginStep reaches listeners: depth going from 0 to 1 sends gridStepBegin, and
// nested calls only count. The owner gets no step notices.
void GridOps::beginStep()
{
    if (m_stepDepth++ != 0)
        return;
    const std::vector<GridChangeListener*> listeners = m_listeners;
    for (GridChangeListener* l : listeners)
        l->gridStepBegin();
}

// An endStep without a matching begin is ignored rather than driving the depth below 0. Only the
// call that brings the depth back to 0 sends gridStepEnd.
void GridOps::endStep()
{
    if (m_stepDepth == 0 || --m_stepDepth != 0)
        return;
    const std::vector<GridChangeListener*> listeners = m_listeners;
    for (GridChangeListener* l : listeners)
        l->gridStepEnd();
}

// The range is {Left, Top, Right, Bottom} over all columns and rows. On an empty grid it collapses
// to cell (0, 0) instead of going negative.
TCellRange GridOps::wholeGrid() const
{
    return {0, 0, std::max(0, m_store.TotalColCount() - 1), std::max(0, m_store.RowCount() - 1)};
}

bool GridOps::setText(int ACol, int ARow, const QString& Value)
{
    // No listener: the write and the owner's repaint alone (the most frequent operation,
    // kept as cheap as the store's own).
    if (m_listeners.empty()) {
        // A failed write sends nothing, not even to the owner.
        if (!m_store.SetCellEx(ACol, ARow, Value))
            return false;
        if (m_owner)
            m_owner->gridChange({GridChangeKind::Text, {ACol, ARow, ACol, ARow}, {}, {}});
        return true;
    }
    // The old text is read at the position BaseCell gives for the cell, the same place setTexts
    // reads and restores.
    const QPoint base = m_store.BaseCell(ACol, ARow);
    const QString old = m_store.GetGridCell(base.x(), base.y());
    if (!m_store.SetCellEx(ACol, ARow, Value))
        return false;
    textWritten({ACol, ARow, ACol, ARow}, old, Value);
    return true;
}

// Listeners hear only a real change; writing "a" over "a" reaches the owner alone.
void GridOps::textWritten(const TCellRange& cell, const QString& old, const QString& now)
{
    const GridChange change{GridChangeKind::Text, cell, old, now};
    if (old != now) {
        notify(change);
    } else if (m_owner) {
        // The owner repaints what was written even when it reads the same.
        m_owner->gridChange(change);
    }
}

// Unlike setText, the read and the write both use the raw position, with no BaseCell lookup,
// through SetGridCell.
bool GridOps::setRawText(int ACol, int ARow, const QString& Value)
{
    const QString old = m_store.GetGridCell(ACol, ARow);
    if (!m_store.SetGridCell(ACol, ARow, Value))
        return false;
    textWritten({ACol, ARow, ACol, ARow}, old, Value);
    return true;
}

// The cell is checked before anything is read. The notice carries the old text and an empty new
// one, and goes out even when the cell was already empty.
bool GridOps::clearCell(int ACol, int ARow)
{
    if (!m_store.isValidCell(ACol, ARow))
        return false;
    const QPoint base = m_store.BaseCell(ACol, ARow);
    const QString old = m_store.GetGridCell(base.x(), base.y());
    m_store.ClearCellEx(ACol, ARow);
    notify({GridChangeKind::Cleared, {ACol, ARow, ACol, ARow}, old, {}});
    return true;
}

// A new display-text hook can change any shown text, so the whole grid is reported. An empty
// function is stored and reported the same way.
void GridOps::setDisplTextHook(std::function<void(int ACol, int ARow, QString& Value)> hook)
{
    m_store.OnGetDisplText = std::move(hook);
    notify(GridChangeKind::Hooks, wholeGrid());
}

void GridOps::setDefaultsHook(std::function<void(int ACol, int ARow, TCellDefaults& Defaults)> hook)
{
    m_store.GetDefaultVisualProperties = std::move(hook);
    notify(GridChangeKind::Hooks, wholeGrid());
}

// Row 0 across every column; the column headers are reported through this range.
TCellRange GridOps::headerRow() const
{
    return {0, 0, std::max(0, m_store.TotalColCount() - 1), 0};
}

// Column 0 down every row; the row headers are reported through this range.
TCellRange GridOps::headerCol() const { return {0, 0, 0, std::max(0, m_store.RowCount() - 1)}; }

// The header calls compare nothing: each one always notifies and returns true.
bool GridOps::setColumnHeaders(const QStringList& Value)
{
    m_store.SetColumnHeaders(Value);
    notify(GridChangeKind::Headers, headerRow());
    return true;
}

bool GridOps::setRowHeaders(const QStringList& Value)
{
    m_store.SetRowHeaders(Value);
    notify(GridChangeKind::Headers, headerCol());
    return true;
}

bool GridOps::showColumnHeaders()
{
    m_store.ShowColumnHeaders();
    notify(GridChangeKind::Headers, headerRow());
    return true;
}

bool GridOps::showRowHeaders()
{
    m_store.ShowRowHeaders();
    notify(GridChangeKind::Headers, headerCol());
    return true;
}

bool GridOps::clearColumnHeaders()
{
    m_store.ClearColumnHeaders();
    notify(GridChangeKind::Headers, headerRow());
    return true;
}

bool GridOps::clearRowHeaders()
{
    m_store.ClearRowHeaders();
    notify(GridChangeKind::Headers, headerCol());
    return true;
}

// The range holds the real row, not a display row; the Hidden kind tells listeners so.
bool GridOps::setHiddenRowText(int RealRow, int ACol, const QString& Value)
{
    if (!m_store.setHiddenRowText(RealRow, ACol, Value))
        return false;
    notify(GridChangeKind::Hidden, {ACol, RealRow, ACol, RealRow});
    return true;
}

// When the store gives no properties, change is never called and the result is false.
bool GridOps::changeHiddenRowProperties(int RealRow, int ACol,
                                        const std::function<void(TCellProperties&)>& change)
{
    TCellProperties* p = m_store.createHiddenRowProperties(RealRow, ACol);
    if (!p)
        return false;
    change(*p);
    notify(GridChangeKind::Hidden, {ACol, RealRow, ACol, RealRow});
    return true;
}

// An empty list succeeds with no notice. Every cell is checked before any write, so one invalid
// cell leaves the grid untouched. The range is the bounding box: cells (2,5) and (4,1) give Left
// 2, Top 1, Right 4, Bottom 5.
bool GridOps::setTexts(const std::vector<CellText>& texts)
{
    if (texts.empty())
        return true;
    TCellRange range{texts.front().ACol, texts.front().ARow, texts.front().ACol,
                     texts.front().ARow};
    for (const CellText& t : texts) {
        if (!m_store.isValidCell(t.ACol, t.ARow))
            return false;
        range.Left = std::min(range.Left, t.ACol);
        range.Right = std::max(range.Right, t.ACol);
        range.Top = std::min(range.Top, t.ARow);
        range.Bottom = std::max(range.Bottom, t.ARow);
    }
    // The texts as they were, by base cell, to put back should a write throw.
    std::vector<std::pair<QPoint, QString>> before;
    before.reserve(texts.size());
    // done counts finished writes. Each entry of before is pushed before its write, so when a
    // write throws, before holds done + 1 entries.
    std::size_t done = 0;
    try {
        for (const CellText& t : texts) {
            const QPoint base = m_store.BaseCell(t.ACol, t.ARow);
            before.emplace_back(base, m_store.GetGridCell(base.x(), base.y()));
            m_store.SetCellEx(t.ACol, t.ARow, t.text);
            ++done;
        }
    } catch (...) {
        // Back to front, so a cell written twice gets its first text; the raw write neither
        // allocates (the texts are shared) nor calls out.
        for (std::size_t i = std::min(done + 1, before.size()); i-- > 0;)
            m_store.SetGridCell(before[i].first.x(), before[i].first.y(), before[i].second);
        // The exception is rethrown and no notice goes out for a failed batch.
        throw;
    }
    // The per-cell list is built only when some listener can read it. Entries pair by index with
    // texts, so a cell written twice appears twice, each time with the text it held before that
    // write.
    if (!m_listeners.empty()) {
        m_textsWritten.clear();
        m_textsWritten.reserve(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            m_textsWritten.push_back(
                {texts[i].ACol, texts[i].ARow, before[i].second, texts[i].text});
    }
    notify(GridChangeKind::Texts, range);
    // Cleared right after the notice, so its contents can be read only while listeners run.
    m_textsWritten.clear();
    return true;
}

// The callback edits the stored properties in place. Since nothing is compared, the notice goes
// out whether or not the callback changed anything.
bool GridOps::changeProperties(int ACol, int ARow,
                               const std::function<void(TCellProperties&)>& change)
{
    TCellProperties* p = m_store.GetCellProperties(ACol, ARow);
    if (!p)
        return false;
    change(*p);
    notify(GridChangeKind::Properties, {ACol, ARow, ACol, ARow});
    return true;
}

// The properties are moved into the store; after a failed set, ownership is governed by the
// store's SetCellProperties.
bool GridOps::setProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Value)
{
    if (!m_store.SetCellProperties(ACol, ARow, std::move(Value)))
        return false;
    notify(GridChangeKind::Properties, {ACol, ARow, ACol, ARow});
    return true;
}

// An object change is reported under the Properties kind, like a properties change.
bool GridOps::setObject(int ACol, int ARow, std::uintptr_t Value)
{
    if (!m_store.SetObjectEx(ACol, ARow, Value))
        return false;
    notify(GridChangeKind::Properties, {ACol, ARow, ACol, ARow});
    return true;
}

// The graphic is edited in place and always reported; a cell with no graphic yields false.
bool GridOps::changeGraphic(int ACol, int ARow,
                            const std::function<void(CellGraphicState&)>& change)
{
    CellGraphicState* g = m_store.graphicObject(ACol, ARow);
    if (!g)
        return false;
    change(*g);
    notify(GridChangeKind::Graphic, {ACol, ARow, ACol, ARow});
    return true;
}

// The range must lie inside the grid with its corners in order. apply reports whether anything
// changed: the notice depends on it, but the result is true either way once the range is valid.
bool GridOps::changeCheckState(const TCellRange& cells, const std::function<bool()>& apply)
{
    if (cells.Left < 0 || cells.Top < 0 || cells.Right < cells.Left || cells.Bottom < cells.Top
        || cells.Right >= m_store.TotalColCount() || cells.Bottom >= m_store.RowCount())
        return false;
    if (apply())
        notify(GridChangeKind::CheckState, cells);
    return true;
}

// Only the corner order is checked here before the objects are freed and reported.
bool GridOps::freeObjects(int ACol1, int ARow1, int ACol2, int ARow2)
{
    if (ACol2 < ACol1 || ARow2 < ARow1)
        return false;
    m_store.FreeCellObjects(ACol1, ARow1, ACol2, ARow2);
    notify(GridChangeKind::Properties, {ACol1, ARow1, ACol2, ARow2});
    return true;
}

// A setter whose store writer takes any value: the notice goes out when the state moved.
#define ZFW_GRIDOPS_SETTER(Name, Type, Kind, Read, Write)                                          \
    bool GridOps::Name(Type Value)                                                                 \
    {                                                                                              \
        const auto old = m_store.Read();                                                           \
        m_store.Write(Value);                                                                      \
        if (m_store.Read() != old)                                                                 \
            notify(GridChangeKind::Kind, wholeGrid());                                             \
        return true;                                                                               \
    }
// Each line expands to a setter that reads the store before and after the write, so a value the
// store already held, or one it did not take, sends no notice. Every such setter returns true.
ZFW_GRIDOPS_SETTER(setFixedRowAlways, bool, Fixed, FixedRowAlways, SetFixedRowAlways)
ZFW_GRIDOPS_SETTER(setFixedColAlways, bool, Fixed, FixedColAlways, SetFixedColAlways)
ZFW_GRIDOPS_SETTER(setWordWrap, bool, Fixed, WordWrap, SetWordWrap)
ZFW_GRIDOPS_SETTER(setDefaultColWidth, int, DefaultSize, DefaultColWidth, SetDefaultColWidth)
ZFW_GRIDOPS_SETTER(setDefaultRowHeight, int, DefaultSize, DefaultRowHeight, SetDefaultRowHeight)
ZFW_GRIDOPS_SETTER(setFixedRowHeight, int, DefaultSize, FixedRowHeight, SetFixedRowHeight)
#undef ZFW_GRIDOPS_SETTER

bool GridOps::setColCount(int Value)
{
    // A negative count is refused. Otherwise the notice depends on the count the store actually
    // ends with.
    if (Value < 0)
        return false;
    const int old = m_store.ColCount();
    m_store.SetColCount(Value);
    if (m_store.ColCount() != old)
        notify(GridChangeKind::Counts, wholeGrid());
    return true;
}

bool GridOps::setRowCount(int Value)
{
    if (Value < 0)
        return false;
    const int old = m_store.RowCount();
    m_store.SetRowCount(Value);
    if (m_store.RowCount() != old)
        notify(GridChangeKind::Counts, wholeGrid());
    return true;
}

bool GridOps::setFixedCols(int Value)
{
    if (Value < 0)
        return false;
    const int old = m_store.FixedCols();
    m_store.SetFixedCols(Value);
    if (m_store.FixedCols() != old)
        notify(GridChangeKind::Fixed, wholeGrid());
    return true;
}

bool GridOps::setFixedRows(int Value)
{
    if (Value < 0)
        return false;
    const int old = m_store.FixedRows();
    m_store.SetFixedRows(Value);
    if (m_store.FixedRows() != old)
        notify(GridChangeKind::Fixed, wholeGrid());
    return true;
}

// DCol is a display column. The notice covers that whole column.
bool GridOps::setColWidth(int DCol, int Width)
{
    if (DCol < 0 || DCol >= m_store.ColCount())
        return false;
    const int old = m_store.ColWidths(DCol);
    m_store.SetColWidths(DCol, Width);
    if (m_store.ColWidths(DCol) != old)
        notify(GridChangeKind::ColWidth, {DCol, 0, DCol, std::max(0, m_store.RowCount() - 1)});
    return true;
}

bool GridOps::setRowHeight(int ARow, int Height)
{
    if (ARow < 0 || ARow >= m_store.RowCount())
        return false;
    const int old = m_store.RowHeights(ARow);
    m_store.SetRowHeights(ARow, Height);
    if (m_store.RowHeights(ARow) != old)
        notify(GridChangeKind::RowHeight,
               {0, ARow, std::max(0, m_store.TotalColCount() - 1), ARow});
    return true;
}

// With no fixed columns there is nothing to set, and the call still succeeds. changed becomes true
// once column 0 differs from its old width, or another fixed column differs from that old width;
// the loop stops at the first difference.
bool GridOps::setFixedColWidth(int Value)
{
    const int fixed = m_store.FixedCols();
    if (fixed <= 0)
        return true;
    const int old = m_store.ColWidths(0);
    m_store.SetFixedColWidth(Value);
    bool changed = m_store.ColWidths(0) != old;
    for (int d = 1; d < fixed && !changed; ++d)
        changed = m_store.ColWidths(d) != old;
    if (changed)
        notify(GridChangeKind::ColWidth, {0, 0, fixed - 1, std::max(0, m_store.RowCount() - 1)});
    return true;
}

// ACol is a real column. A shown column is compared and reported by its display width and index; a
// hidden or unmapped one by its saved width, under the Hidden kind with the real index.
bool GridOps::setAllColWidths(int ACol, int Width)
{
    if (ACol < 0)
        return false;
    if (!m_store.IsHiddenColumn(ACol)) {
        const int DCol = m_store.DisplColIndex(ACol);
        // The saved width follows the shown one (the store keeps both).
        if (DCol >= 0 && DCol < m_store.ColCount()) {
            const int old = m_store.ColWidths(DCol);
            m_store.SetAllColWidths(ACol, Width);
            if (m_store.ColWidths(DCol) != old)
                notify(GridChangeKind::ColWidth,
                       {DCol, 0, DCol, std::max(0, m_store.RowCount() - 1)});
            return true;
        }
    }
    const int old = m_store.AllColWidths(ACol);
    m_store.SetAllColWidths(ACol, Width);
    if (m_store.AllColWidths(ACol) != old)
        notify(GridChangeKind::Hidden, {ACol, 0, ACol, std::max(0, m_store.RowCount() - 1)});
    return true;
}

// The range runs from the anchor over the spans: merge(2, 3, 2, 3) reports columns 2 to 3 and rows
// 3 to 5.
bool GridOps::merge(int ACol, int ARow, int SpanX, int SpanY)
{
    if (!m_store.MergeCells(ACol, ARow, SpanX, SpanY))
        return false;
    notify(GridChangeKind::Merge, {ACol, ARow, ACol + SpanX - 1, ARow + SpanY - 1});
    return true;
}

// The area and merged are read before SplitCells, which takes the merge away. A cell also counts
// as merged when its graphic object has a CellSpanX other than -1. A valid cell that was not
// merged returns true with no notice.
bool GridOps::split(int ACol, int ARow)
{
    if (!m_store.isValidCell(ACol, ARow))
        return false;
    const TCellRange area = m_store.FullCell(ACol, ARow);
    const bool merged = m_store.IsMergedCell(ACol, ARow)
                        || (m_store.GetGridObject(ACol, ARow)
                            && m_store.GetGridObject(ACol, ARow)->CellSpanX != -1);
    m_store.SplitCells(ACol, ARow);
    if (merged)
        notify(GridChangeKind::Split, area);
    return true;
}

// Whether anything changed is judged only by the number of hidden rows.
bool GridOps::hideRows(int FromRow, int ToRow)
{
    if (FromRow < 0 || ToRow < FromRow)
        return false;
    const int old = m_store.NumHiddenRows();
    m_store.HideRows(FromRow, ToRow);
    if (m_store.NumHiddenRows() != old)
        notify(GridChangeKind::HideRows,
               {0, FromRow, std::max(0, m_store.TotalColCount() - 1), ToRow});
    return true;
}

bool GridOps::showRows(int FromRow, int ToRow)
{
    if (FromRow < 0 || ToRow < FromRow)
        return false;
    const int old = m_store.NumHiddenRows();
    m_store.UnHideRows(FromRow, ToRow);
    if (m_store.NumHiddenRows() != old)
        notify(GridChangeKind::ShowRows,
               {0, FromRow, std::max(0, m_store.TotalColCount() - 1), ToRow});
    return true;
}

// keepHidden is given real rows; those for which it returns true stay hidden.
bool GridOps::showAllRows(const std::function<bool(int RealRow)>& keepHidden)
{
    const int old = m_store.NumHiddenRows();
    m_store.UnHideRowsAll(keepHidden);
    if (m_store.NumHiddenRows() != old)
        notify(GridChangeKind::ShowRows, wholeGrid());
    return true;
}

bool GridOps::hideRowList(const std::vector<int>& rows)
{
    // A level is opened even when it hides nothing (so that its showRowList pairs with it).
    const int old = m_store.NumHiddenRows();
    m_store.HideRowList(rows);
    if (m_store.NumHiddenRows() != old)
        notify(GridChangeKind::HideRows, wholeGrid());
    return true;
}

// With no filter level open there is nothing to pair with, and the result is false.
bool GridOps::showRowList(const std::function<bool(int RealRow)>& keepHidden)
{
    if (m_store.FilterLevel() == 0)
        return false;
    const int old = m_store.NumHiddenRows();
    m_store.UnHideRowList(keepHidden);
    if (m_store.NumHiddenRows() != old)
        notify(GridChangeKind::ShowRows, wholeGrid());
    return true;
}

bool GridOps::hideCols(int FromCol, int ToCol)
{
    if (FromCol < 0 || ToCol < FromCol)
        return false;
    const int old = m_store.NumHiddenColumns();
    m_store.HideColumns(FromCol, ToCol);
    if (m_store.NumHiddenColumns() != old)
        notify(GridChangeKind::HideCols, {FromCol, 0, ToCol, std::max(0, m_store.RowCount() - 1)});
    return true;
}

bool GridOps::showCols(int FromCol, int ToCol)
{
    if (FromCol < 0 || ToCol < FromCol)
        return false;
    const int old = m_store.NumHiddenColumns();
    m_store.UnHideColumns(FromCol, ToCol);
    if (m_store.NumHiddenColumns() != old)
        notify(GridChangeKind::ShowCols, {FromCol, 0, ToCol, std::max(0, m_store.RowCount() - 1)});
    return true;
}

// The notice covers the new rows ARow to ARow + Count - 1.
bool GridOps::insertRows(int ARow, int Count)
{
    if (!m_store.InsertRowsAt(ARow, Count))
        return false;
    notify(GridChangeKind::InsertRows,
           {0, ARow, std::max(0, m_store.TotalColCount() - 1), ARow + Count - 1});
    return true;
}

// The display row is looked up before the insert changes the mapping from real to display rows.
bool GridOps::insertRowsAtReal(int RealRow, int Count)
{
    const int ARow = m_store.DisplRowIndex(RealRow);
    if (!m_store.InsertRowsAtReal(RealRow, Count))
        return false;
    notify(GridChangeKind::InsertRows,
           {0, ARow, std::max(0, m_store.TotalColCount() - 1), ARow + Count - 1});
    return true;
}

// last is computed before the delete shrinks the row count, and is clipped to the grid. With 10
// rows, ARow 8 and Count 5, last is 9 and the removed rows are {8, 9}.
bool GridOps::deleteRows(int ARow, int Count)
{
    const int last = Count > 0 ? std::min(ARow + Count, m_store.RowCount()) - 1 : ARow;
    if (!m_store.DeleteRowsAt(ARow, Count))
        return false;
    std::vector<int> removed(std::size_t(last - ARow + 1));
    std::iota(removed.begin(), removed.end(), ARow);
    notifyRows(GridChangeKind::DeleteRows,
               {0, ARow, std::max(0, m_store.TotalColCount() - 1), last}, removed);
    return true;
}

// first is the smallest listed row, clamped to 0 for the range, which runs to the new last row.
// removed is what listeners read through rowsChanged. With 10 rows, the list {5, 2, 5, 99} gives
// removed {2, 5} and first 2.
bool GridOps::deleteRowList(const std::vector<int>& rows)
{
    const int first = rows.empty() ? 0 : *std::min_element(rows.begin(), rows.end());
    // The rows the store takes: each row of the grid once, in order.
    std::vector<int> removed;
    removed.reserve(rows.size());
    for (int r : rows)
        if (r >= 0 && r < m_store.RowCount())
            removed.push_back(r);
    std::sort(removed.begin(), removed.end());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    if (!m_store.DeleteRowListAt(rows))
        return false;
    notifyRows(GridChangeKind::DeleteRows,
               {0, std::max(0, first), std::max(0, m_store.TotalColCount() - 1),
                std::max(0, m_store.RowCount() - 1)},
               removed);
    return true;
}

bool GridOps::insertCols(int DCol, int Count)
{
    if (!m_store.InsertColsAt(DCol, Count))
        return false;
    notify(GridChangeKind::InsertCols,
           {DCol, 0, DCol + Count - 1, std::max(0, m_store.RowCount() - 1)});
    return true;
}

bool GridOps::deleteCols(int DCol, int Count)
{
    const int last = Count > 0 ? std::min(DCol + Count, m_store.ColCount()) - 1 : DCol;
    if (!m_store.DeleteColsAt(DCol, Count))
        return false;
    notify(GridChangeKind::DeleteCols, {DCol, 0, last, std::max(0, m_store.RowCount() - 1)});
    return true;
}

// For FromRow 2, ToRow 5 and Count 2: first is 2, last is 6, and order [2, 3, 4, 5, 6] rotates to
// [4, 5, 6, 2, 3]. Each position from first on names the row that stood there before the move.
bool GridOps::moveRows(int FromRow, int ToRow, int Count)
{
    if (!m_store.MoveRowsAt(FromRow, ToRow, Count))
        return false;
    const int first = std::min(FromRow, ToRow);
    const int last = std::max(FromRow, ToRow) + Count - 1;
    // The same rotation as the store's, on the row numbers.
    std::vector<int> order(std::size_t(last - first + 1));
    std::iota(order.begin(), order.end(), first);
    const auto at = [&](int row) { return order.begin() + (row - first); };
    if (FromRow < ToRow)
        std::rotate(at(FromRow), at(FromRow + Count), at(ToRow + Count));
    else
        std::rotate(at(ToRow), at(FromRow), at(FromRow + Count));
    notifyRows(GridChangeKind::MoveRows, {0, first, std::max(0, m_store.TotalColCount() - 1), last},
               order);
    return true;
}

// order is passed on unchanged and covers rows First to First + size - 1.
bool GridOps::permuteRows(int First, const std::vector<int>& order)
{
    if (!m_store.PermuteRowsAt(First, order))
        return false;
    notifyRows(GridChangeKind::MoveRows,
               {0, First, std::max(0, m_store.TotalColCount() - 1), First + int(order.size()) - 1},
               order);
    return true;
}

// The range covers every column between the two positions, since all of them shift.
bool GridOps::moveCol(int FromCol, int ToCol)
{
    if (!m_store.MoveColAt(FromCol, ToCol))
        return false;
    notify(GridChangeKind::MoveCol, {std::min(FromCol, ToCol), 0, std::max(FromCol, ToCol),
                                     std::max(0, m_store.RowCount() - 1)});
    return true;
}

bool GridOps::swapCols(int DCol1, int DCol2)
{
    if (!m_store.SwapColsAt(DCol1, DCol2))
        return false;
    notify(GridChangeKind::MoveCol, {std::min(DCol1, DCol2), 0, std::max(DCol1, DCol2),
                                     std::max(0, m_store.RowCount() - 1)});
    return true;
}

// Both rows and both columns must lie inside the grid, and each pair must be in order.
bool GridOps::rowCellsRange(int ARow, int LastRow, int FirstCol, int LastCol) const
{
    return ARow >= 0 && ARow <= LastRow && LastRow < m_store.RowCount() && FirstCol >= 0
           && FirstCol <= LastCol && LastCol < m_store.TotalColCount();
}

// Within columns FirstCol to LastCol, MoveRowCells runs only when more than one row is involved.
// Then LastRow's cells in those columns are emptied; cells outside the columns stay put.
bool GridOps::deleteRowCells(int ARow, int LastRow, int FirstCol, int LastCol)
{
    if (!rowCellsRange(ARow, LastRow, FirstCol, LastCol))
        return false;
    if (ARow < LastRow)
        m_store.MoveRowCells(ARow, LastRow, FirstCol, LastCol);
    for (int c = FirstCol; c <= LastCol; ++c)
        m_store.SetCellEx(c, LastRow, QString());
    notify(GridChangeKind::RowCells, {FirstCol, ARow, LastCol, LastRow});
    return true;
}

// This mirrors deleteRowCells: MoveRowCells runs from LastRow to ARow, then ARow is filled. Text i
// goes to column FirstCol + i, and columns beyond the list get empty text. For example, FirstCol
// 2, LastCol 4 and texts ["a"] give "a", "", "".
bool GridOps::insertRowCells(int ARow, int LastRow, int FirstCol, int LastCol,
                             const QStringList& texts)
{
    if (!rowCellsRange(ARow, LastRow, FirstCol, LastCol))
        return false;
    if (ARow < LastRow)
        m_store.MoveRowCells(LastRow, ARow, FirstCol, LastCol);
    for (int c = FirstCol; c <= LastCol; ++c) {
        const int i = c - FirstCol;
        m_store.SetCellEx(c, ARow, i < texts.size() ? texts[i] : QString());
    }
    notify(GridChangeKind::RowCells, {FirstCol, ARow, LastCol, LastRow});
    return true;
}

// Redraw is turned off once, and only when the window exists. m_redrawOff records whether release
// must turn it back on; while no window exists, a later BeginUpdate tries again.
void GridUpdateLock::BeginUpdate()
{
    ++m_count;
    if (!m_redrawOff && m_target.windowExists && m_target.windowExists()) {
        if (m_target.setRedraw)
            m_target.setRedraw(false);
        m_redrawOff = true;
    }
}

// StartUpdate only counts; it never touches redraw.
void GridUpdateLock::StartUpdate() { ++m_count; }

// The count never goes below 0. release runs every time the count ends at 0, including on extra
// EndUpdate calls.
void GridUpdateLock::EndUpdate()
{
    if (m_count > 0)
        --m_count;
    if (m_count == 0)
        release();
}

// ResetUpdate drops all nesting at once and releases.
void GridUpdateLock::ResetUpdate()
{
    m_count = 0;
    release();
}

// release clears selectionChanged, turns redraw back on only if this lock turned it off, then
// invalidates the whole window when a callback is set.
void GridUpdateLock::release()
{
    selectionChanged = false;
    if (m_redrawOff) {
        if (m_target.setRedraw)
            m_target.setRedraw(true);
        m_redrawOff = false;
    }
    if (m_target.invalidateAll)
        m_target.invalidateAll();
}

}  // namespace zfw
