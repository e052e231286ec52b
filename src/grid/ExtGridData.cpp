// The string grid's sorting, filtering, find, node rows and row and range tools: the settings
// and events of the grid handed to the widget-free core, and the core's node records kept in
// the column-0 cell graphics.

#include "common/ScopeGuard.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGridNodeCursor_p.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/GridFilter.h"
#include "grid/core/GridFind.h"
#include "grid/core/GridNodes.h"
#include "grid/core/GridRangeOps.h"
#include "grid/core/GridSort.h"
#include "grid/io/GridIO.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/CheckBoxCells.h"

#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>

namespace zfw {

namespace {

bool isCheckKind(TCellType t)
{
    return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox;
}

TCellType graphicKind(const TCellProperties* p)
{
    return p && p->FGraphicObject ? p->FGraphicObject->CellType : ctNone;
}

// The core's questions answered by the grid.
class ExtGridHost final : public GridDataHost {
public:
    explicit ExtGridHost(TExtStringGrid& grid) : m_grid(grid) {}

    QString displayText(const CellStore& store, int ACol, int ARow) const override
    {
        return store.GetCellEx(ACol, ARow);
    }
    bool checkBox(const CellStore&, int ACol, int ARow, bool& checked) const override
    {
        checked = false;
        if (!isCheckKind(GetCellType(m_grid, ACol, ARow)))
            return false;
        m_grid.GetCheckBoxState(ACol, ARow, checked);
        return true;
    }
    int imageKey(const CellStore&, int ACol, int ARow) const override
    {
        const qint64 key = GetCellImageKey(m_grid, ACol, ARow);
        return int(std::clamp<qint64>(key, -1, std::numeric_limits<int>::max()));
    }
    bool isNode(const TCellProperties* p) const override { return graphicKind(p) == ctNode; }
    bool isSummary(const TCellProperties* p) const override { return graphicKind(p) == ctSummary; }
    GridNodeRecord nodeRecord(const TCellProperties& p) const override
    {
        if (!isNode(&p))
            return {};
        const CellGraphicState& g = *p.FGraphicObject;
        return {g.CellBoolean, g.CellIndex, g.CellErrFrom, g.CellAngle};
    }
    void setNodeRecord(TCellProperties& p, const GridNodeRecord& record) override
    {
        if (!isNode(&p))
            replace(p, ctNode);
        CellGraphicState& g = *p.FGraphicObject;
        g.CellBoolean = record.contracted;
        g.CellIndex = record.span;
        g.CellErrFrom = record.subNodes;
        g.CellAngle = record.addedAt;
    }
    void removeNodeRecord(TCellProperties& p) override
    {
        if (!isNode(&p))
            return;
        p.FGraphicObject.reset();
    }
    void markSummary(TCellProperties& p) override { replace(p, ctSummary); }
    void cellFormat(int ACol, TSortStyle& style, QString& prefix, QString& suffix) const override
    {
        m_grid.GetCellFormat(ACol, style, prefix, suffix);
    }
    bool customCompare(const QString& t1, const QString& t2, int& res) const override
    {
        if (!m_grid.OnCustomCompare)
            return false;
        m_grid.OnCustomCompare(&m_grid, t1, t2, res);
        return true;
    }
    bool rawCompare(int ACol, int ARow1, int ARow2, int& res) const override
    {
        if (!m_grid.OnRawCompare)
            return false;
        m_grid.OnRawCompare(&m_grid, ACol, ARow1, ARow2, res);
        return true;
    }
    QString filterCellText(const CellStore&, int ACol, int ARow) const override
    {
        QString text;
        m_grid.GetFilterCellText(ACol, ARow, text);
        return text;
    }
    bool customFilter(int ARow, bool& accept) const override
    {
        if (!m_grid.OnCustomFilter)
            return false;
        m_grid.OnCustomFilter(&m_grid, ARow, accept);
        return true;
    }

private:
    // A node or summary graphic in place of the cell's own one: glyph before the text,
    // centred, the value -1.
    static void replace(TCellProperties& p, TCellType kind)
    {
        auto g = std::make_unique<CellGraphicState>();
        g->CellType = kind;
        g->CellHAlign = haBeforeText;
        g->CellVAlign = vaCenter;
        g->setCellVar(-1);
        p.FGraphicObject.reset(std::move(g));
    }

    TExtStringGrid& m_grid;
};

std::vector<GridFilterItem> filterItems(const TFilter& filter)
{
    std::vector<GridFilterItem> items;
    for (int i = 0; i < filter.Count(); ++i) {
        const TFilterData& f = *filter.Items(i);
        items.push_back({f.Column, f.Condition, f.CaseSensitive, f.Data, f.Prefix, f.Suffix,
                         f.Operation, f.Method});
    }
    return items;
}

void storeFilterItems(TFilter& filter, const std::vector<GridFilterItem>& items)
{
    filter.Clear();
    for (const GridFilterItem& item : items) {
        TFilterData* f = filter.Insert(filter.Count());
        f->Column = item.column;
        f->Condition = item.condition;
        f->CaseSensitive = item.caseSensitive;
        f->Data = item.data;
        f->Prefix = item.prefix;
        f->Suffix = item.suffix;
        f->Operation = item.operation;
        f->Method = item.method;
    }
}

GridNodes nodesOf(TExtStringGrid& grid, GridOps& ops)
{
    GridNodes nodes(ops, grid.dataHost(), grid.dataShape(), grid.FNumNodes);
    nodes.expandOne = grid.CellNode.ExpandOne;
    return nodes;
}

GridRangeOps rangeOf(TExtStringGrid& grid, GridOps& ops)
{
    return GridRangeOps(ops, grid.dataHost(), grid.dataShape(), grid.dataLocale());
}

}  // namespace

std::unique_ptr<GridDataHost> makeExtGridDataHost(TExtStringGrid& grid)
{
    return std::make_unique<ExtGridHost>(grid);
}

TExtStringGrid::DataState& TExtStringGrid::dataState() const { return d->m_data; }

GridDataHost& TExtStringGrid::dataHost() const { return d->m_data.host; }

GridShape TExtStringGrid::dataShape() const { return {FixedFooters, FixedRightCols}; }

GridLocaleSettings TExtStringGrid::dataLocale() const
{
    return GridLocaleSettings::fromLocale(locale());
}

// Sorting

// The shape a sort changes (the cross-reference kept by the grid, the update lock) is put
// back by one scope guard, also when a handler throws.
class SortScope {
public:
    SortScope(TExtStringGrid& grid, GridSortState& state) : m_grid(grid), m_state(state)
    {
        m_state.xref.assign(grid.SortXRef.values().begin(), grid.SortXRef.values().end());
        m_grid.BeginUpdate();
    }
    ~SortScope()
    {
        m_grid.SortXRef.Clear();
        for (int i = 0; i < int(m_state.xref.size()); ++i)
            m_grid.SortXRef.Insert(i, m_state.xref[std::size_t(i)]);
        m_grid.EndUpdate();
    }
    SortScope(const SortScope&) = delete;
    SortScope& operator=(const SortScope&) = delete;

private:
    TExtStringGrid& m_grid;
    GridSortState& m_state;
};

// The flags the grid keeps by row number go with their rows through a sort or unsort, as the
// heights and texts do: the modified marks while they are shown, and the picked rows when the
// current row follows its row as well (a picked row stands for the row, not its number).
void TExtStringGrid::followSortedRows(const std::vector<int>& before, const std::vector<int>& after)
{
    const int rows = RowCount();
    if (int(before.size()) != rows || int(after.size()) != rows || before == after)
        return;
    std::vector<int> from(std::size_t(rows), -1);  // old position by row tag
    for (int i = 0; i < rows; ++i)
        if (before[std::size_t(i)] >= 0 && before[std::size_t(i)] < rows)
            from[std::size_t(before[std::size_t(i)])] = i;
    const auto permute = [&](std::vector<bool>& flags, auto key) {
        std::vector<bool> moved = flags;
        bool any = false;
        for (int p = 0; p < rows; ++p) {
            const int tag = after[std::size_t(p)];
            const int q = tag >= 0 && tag < rows ? from[std::size_t(tag)] : -1;
            if (q < 0 || q == p)
                continue;
            const int to = key(p);
            const int at = key(q);
            const bool flag = at >= 0 && at < int(flags.size()) && flags[std::size_t(at)];
            if (to >= int(moved.size()) && !flag)
                continue;
            if (to >= int(moved.size()))
                moved.resize(std::size_t(to) + 1, false);
            moved[std::size_t(to)] = flag;
            any = true;
        }
        if (any)
            flags.swap(moved);
    };
    if (ShowModified.Enabled)
        permute(d->m_modifiedRows, [this](int r) { return store().RealRowIndex(r); });
    if (MouseActions.DisjunctRowSelect() && Navigation.MoveRowOnSort)
        permute(d->m_rowSelect, [this](int r) {
            return MouseActions.RowSelectPersistent ? store().RealRowIndex(r) : r;
        });
}

// The sort's frame: the cross-reference and update lock of the scope; the current row stays
// on its number, or follows its row (MoveRowOnSort); the scroll position comes back with
// KeepScrollOnSort, also when a handler throws.
void TExtStringGrid::runSort(const std::function<void()>& sort, bool rowChangedNotice,
                             bool keepRowAlways)
{
    DataState& st = dataState();
    const int oldRow = Row();
    const int oldTop = TopRow();
    struct TopGuard {
        TExtStringGrid& grid;
        int top;
        ~TopGuard()
        {
            if (grid.Navigation.KeepScrollOnSort && top < grid.RowCount())
                grid.SetTopRow(top);
        }
    };
    {
        const CellsOperation op(*this);
        SortScope scope(*this, st.sort);
        TopGuard topGuard{*this, oldTop};
        const bool tracked = int(st.sort.xref.size()) == RowCount() && oldRow >= 0
                             && oldRow < RowCount();
        const int tag = tracked ? st.sort.xref[std::size_t(oldRow)] : -1;
        const std::vector<int> before = st.sort.xref;
        const long long compares = st.sort.compares;
        sort();
        Compares += int(st.sort.compares - compares);
        followSortedRows(before, st.sort.xref);
        int newRow = oldRow;
        if (tracked) {
            const auto at = std::find(st.sort.xref.begin(), st.sort.xref.end(), tag);
            if (at != st.sort.xref.end())
                newRow = int(at - st.sort.xref.begin());
        }
        SortRow = newRow;
        const int target = Navigation.MoveRowOnSort ? newRow : oldRow;
        if ((keepRowAlways || !MouseActions.DisjunctRowSelect()) && target >= FixedRows()
            && target < RowCount() && target != Row())
            SetRow(target);
    }
    if (rowChangedNotice && OnRowChanged && !Navigation.MoveRowOnSort)
        OnRowChanged(this, oldRow, Row());
}

namespace {

// The sorts reset the cross-reference first when it does not fit the rows, so that the
// current row can be followed through it.
void fitXRef(GridSortState& state, int rowCount)
{
    if (int(state.xref.size()) != rowCount)
        state.reset(rowCount);
}

// Reset before the sort's frame takes the current row's place in it: a list that no longer
// fits the rows could not tell where that row, its flags and marks went.
void fitSortXRef(TExtStringGrid& grid)
{
    if (grid.SortXRef.Count() != grid.RowCount())
        grid.InitSortXRef();
}

}  // namespace

void TExtStringGrid::QSort()
{
    if (SortSettings.Column < 0)
        return;
    SortIndexes.clear();
    SortDir = SortSettings.Direction == sdDescending ? -1 : 1;
    DataState& st = dataState();
    fitSortXRef(*this);
    runSort(
        [&] {
            fitXRef(st.sort, RowCount());
            GridSorter(ops(), st.host, dataShape(), dataLocale(), SortSettings, st.sort)
                .sort(SortSettings.Column, SortSettings.Direction == sdDescending);
        },
        true, false);
}

QString TExtStringGrid::QSortIndexed()
{
    DataState& st = dataState();
    fitSortXRef(*this);
    QString error;
    runSort(
        [&] {
            fitXRef(st.sort, RowCount());
            GridSorter(ops(), st.host, dataShape(), dataLocale(), SortSettings, st.sort)
                .sortIndexed(SortIndexes, &error);
        },
        false, true);
    return error;
}

void TExtStringGrid::QSortGroup()
{
    SortDir = SortSettings.Direction == sdDescending ? -1 : 1;
    DataState& st = dataState();
    fitSortXRef(*this);
    runSort(
        [&] {
            fitXRef(st.sort, RowCount());
            GridSorter(ops(), st.host, dataShape(), dataLocale(), SortSettings, st.sort)
                .sortGroups(SortSettings.Column, SortSettings.Direction == sdDescending);
        },
        false, true);
}

QString TExtStringGrid::QSortGroupIndexed()
{
    DataState& st = dataState();
    fitSortXRef(*this);
    QString error;
    runSort(
        [&] {
            fitXRef(st.sort, RowCount());
            GridSorter(ops(), st.host, dataShape(), dataLocale(), SortSettings, st.sort)
                .sortGroupsIndexed(SortIndexes, &error);
        },
        false, true);
    return error;
}

void TExtStringGrid::QUnSort()
{
    DataState& st = dataState();
    runSort(
        [&] {
            GridSorter(ops(), st.host, dataShape(), dataLocale(), SortSettings, st.sort).unsort();
        },
        false, true);
}

void TExtStringGrid::Sort(int Column, TSortDirection Direction)
{
    SortSettings.Column = Column;
    SortSettings.Direction = Direction;
    QSort();
}

void TExtStringGrid::SortByColumn(int Col)
{
    if (RowCount() <= 1)
        return;
    SortSettings.Column = Col;
    QSort();
}

void TExtStringGrid::InitSortXRef()
{
    SortXRef.Clear();
    for (int i = 0; i < RowCount(); ++i)
        SortXRef.Insert(i, i);
}

void TExtStringGrid::sortRowRange(const std::function<void()>& sort)
{
    fitSortXRef(*this);
    DataState& st = dataState();
    const CellsOperation op(*this);
    SortScope scope(*this, st.sort);
    fitXRef(st.sort, RowCount());
    const std::vector<int> before = st.sort.xref;
    const long long compares = st.sort.compares;
    sort();
    Compares += int(st.sort.compares - compares);
    followSortedRows(before, st.sort.xref);
    if (SortRow >= 0 && SortRow < int(before.size()) && before != st.sort.xref) {
        const auto at = std::find(st.sort.xref.begin(), st.sort.xref.end(),
                                  before[std::size_t(SortRow)]);
        if (at != st.sort.xref.end())
            SortRow = int(at - st.sort.xref.begin());
    }
}

void TExtStringGrid::QuickSort(int Col, int Left, int Right)
{
    SortDir = SortSettings.Direction == sdDescending ? -1 : 1;
    DataState& st = dataState();
    sortRowRange([&] {
        GridSorter(ops(), st.host, dataShape(), dataLocale(), SortSettings, st.sort)
            .sortRange(Col, SortDir < 0, Left, Right);
    });
}

void TExtStringGrid::QuickSortIndexed(int Left, int Right)
{
    DataState& st = dataState();
    sortRowRange([&] {
        GridSorter(ops(), st.host, dataShape(), dataLocale(), SortSettings, st.sort)
            .sortRangeIndexed(SortIndexes, Left, Right);
    });
}

bool TExtStringGrid::SortLine(int Col, int ARow1, int ARow2)
{
    if (Col < 0)
        return false;
    DataState& st = dataState();
    const bool descending = SortSettings.Direction == sdDescending;
    const GridSorter sorter(ops(), st.host, dataShape(), dataLocale(), SortSettings, st.sort);
    const int total = store().TotalColCount();
    for (int c = Col; c < total; ++c) {
        ++Compares;
        // compareCells answers in the final order's terms; the direction's sign turns it back
        // into the row comparison that SortDir is the target of (blanks keep their place in
        // both directions).
        const int r = sorter.compareCells(c, ARow1, ARow2, descending) * (descending ? -1 : 1);
        if (r == SortDir) {
            SortSwapRows(ARow1, ARow2);
            return true;
        }
        if (r != 0)
            return false;
    }
    return false;
}

void TExtStringGrid::SortSwapRows(int ARow1, int ARow2)
{
    ++Swaps;
    const int rows = RowCount();
    if (ARow1 < 0 || ARow2 < 0 || ARow1 >= rows || ARow2 >= rows || ARow1 == ARow2)
        return;
    const CellsOperation op(*this);
    if (ARow1 < SortXRef.Count() && ARow2 < SortXRef.Count()) {
        const std::int32_t x1 = SortXRef.GetInteger(ARow1);
        SortXRef.SetInteger(ARow1, SortXRef.GetInteger(ARow2));
        SortXRef.SetInteger(ARow2, x1);
    }
    const CellStore& cells = store();
    if (SortSettings.SingleColumn) {
        const int c = SortSettings.Column;
        if (c < 0 || c >= cells.TotalColCount())
            return;
        const std::uintptr_t o1 = cells.GetObjectEx(c, ARow1);
        const std::uintptr_t o2 = cells.GetObjectEx(c, ARow2);
        ops().setTexts(
            {{c, ARow1, cells.GetCellEx(c, ARow2)}, {c, ARow2, cells.GetCellEx(c, ARow1)}});
        if (o1 != o2) {
            ops().setObject(c, ARow1, o2);
            ops().setObject(c, ARow2, o1);
        }
        return;
    }
    const int lo = std::min(ARow1, ARow2);
    const int hi = std::max(ARow1, ARow2);
    std::vector<int> order(std::size_t(hi - lo + 1));
    std::iota(order.begin(), order.end(), lo);
    std::swap(order.front(), order.back());
    if (!ops().permuteRows(lo, order))
        return;
    std::vector<int> before(static_cast<std::size_t>(rows));
    std::iota(before.begin(), before.end(), 0);
    std::vector<int> after = before;
    std::swap(after[std::size_t(lo)], after[std::size_t(hi)]);
    followSortedRows(before, after);
    if (SortRow == ARow1)
        SortRow = ARow2;
    else if (SortRow == ARow2)
        SortRow = ARow1;
}

QString TSortSettings::SaveToString() const
{
    GridSortOrder sortOrder;
    sortOrder.indexed = IndexShow;
    sortOrder.column = Column;
    sortOrder.descending = Direction == sdDescending;
    if (FGrid)
        sortOrder.keys = FGrid->SortIndexes;
    return SortOrderToString(sortOrder);
}

QString TSortSettings::LoadFromString(const QString& Value)
{
    const GridSortOrderRead read = ReadSortOrder(Value);
    if (read.empty)
        return {};
    SetShow(true);
    if (!read.error.isEmpty())
        return read.error;
    if (read.order.indexed) {
        IndexShow = true;
        if (Value.size() <= 2 || !FGrid)
            return {};
        FGrid->SortIndexes = read.order.keys;
        return FGrid->QSortIndexed();
    }
    IndexShow = false;
    Direction = read.order.descending ? sdDescending : sdAscending;
    if (read.order.column >= 0) {
        Column = read.order.column;
        if (FGrid)
            FGrid->QSort();
    } else if (read.noColumn) {
        // The text of a grid without a sort column ("u-1") reads back as none.
        Column = -1;
    }
    return {};
}

// Filtering

bool TExtStringGrid::FilterActive() const { return dataState().filterActive; }

void TExtStringGrid::SetFilterActive(bool Value)
{
    DataState& st = dataState();
    if (Value != st.filterActive) {
        st.filterActive = Value;
        if (Value) {
            // A current cell left outside the grid (a hidden selection) is brought back to the
            // first normal cell before the rows change under it.
            if (Row() >= RowCount() || Col() >= ColCount())
                FocusCell(FixedCols(), FixedRows());
            {
                // A filter handler that throws used to leave the update lock held, so the grid
                // never painted again; the lock ends also then.
                BeginUpdate();
                const ScopeGuard endUpdate([this] { EndUpdate(); });
                ApplyFilter();
            }
            // The selection the rows were hidden with no longer stands for anything: the
            // flag is dropped, so that a later show does not bring an old selection back.
            d->m_selHidden = false;
        } else {
            GridFilterRunner(ops(), st.host, dataShape(), dataLocale(), st.filter).removeLast();
            // The rows are back: a selection hidden while they were gone is shown again.
            if (d->m_selHidden)
                UnHideSelection();
        }
        FilterLevel = store().FilterLevel();
        SetTopRow(std::min(FixedRows(), std::max(0, RowCount() - 1)));
    }
    // Also after a write that changes nothing: a handler's own footer results may follow
    // more than the rows shown, and writing the switch is how a caller asks for them again.
    CalcFooter(-1);
}

bool TExtStringGrid::RowMatchesFilter(int ARow)
{
    DataState& st = dataState();
    return GridFilterRunner(ops(), st.host, dataShape(), dataLocale(), st.filter)
        .rowMatches(ARow, filterItems(Filter));
}

void TExtStringGrid::ApplyFilter()
{
    DataState& st = dataState();
    GridFilterRunner runner(ops(), st.host, dataShape(), dataLocale(), st.filter);
    runner.normalCellsOnly = FilterNormalCellsOnly;
    if (OnFilterProgress)
        runner.onProgress = [this](int percent) { OnFilterProgress(this, percent); };
    runner.apply(filterItems(Filter));
    FilterLevel = store().FilterLevel();
}

void TExtStringGrid::FilterRow(int ARow)
{
    DataState& st = dataState();
    GridFilterRunner(ops(), st.host, dataShape(), dataLocale(), st.filter)
        .filterRow(ARow, filterItems(Filter));
}

bool TExtStringGrid::RemoveLastFilter()
{
    DataState& st = dataState();
    const bool hadLevel = store().FilterLevel() > 0;
    const bool left =
        GridFilterRunner(ops(), st.host, dataShape(), dataLocale(), st.filter).removeLast();
    if (hadLevel && d->m_selHidden)
        UnHideSelection();
    FilterLevel = store().FilterLevel();
    return left;
}

void TExtStringGrid::RemoveAllFilters()
{
    DataState& st = dataState();
    std::vector<GridFilterItem> items = filterItems(Filter);
    GridFilterRunner(ops(), st.host, dataShape(), dataLocale(), st.filter).removeAll(items);
    if (items.empty())
        Filter.Clear();
    FilterLevel = store().FilterLevel();
}

void TExtStringGrid::NarrowDown(const QString& ACondition, int AColumn)
{
    DataState& st = dataState();
    std::vector<GridFilterItem> items = filterItems(Filter);
    GridFilterRunner runner(ops(), st.host, dataShape(), dataLocale(), st.filter);
    runner.normalCellsOnly = FilterNormalCellsOnly;
    runner.narrowDown(ACondition, AColumn, items);
    storeFilterItems(Filter, items);
    FilterLevel = store().FilterLevel();
}

// Find

namespace {

// fnAutoGoto: the found cell becomes current. A cell of a hidden row first opens the node that
// holds it (nodeRowOf answers that node's display row, -1 for none).
void goToFoundCell(TExtStringGrid& g, QPoint found, TFindParams FindParams,
                   const std::function<int(int realRow)>& nodeRowOf)
{
    const CellStore& store = g.store();
    int row = found.y();
    if (FindParams & fnIncludeHiddenRows) {
        if (store.IsHiddenRow(row) && g.HasNodes()) {
            const int node = nodeRowOf(row);
            if (node >= 0)
                g.ExpandNode(store.RealRowIndex(node));
        }
        row = store.DisplRowIndex(row);
    }
    if (row < g.RowCount() && !store.IsHiddenRow(store.RealRowIndex(row))) {
        // A cell of a hidden column cannot be current: its row is, the column stays. Mapped to
        // a display index such a column named one past the shown ones, or its neighbour.
        const bool hiddenCol = (FindParams & fnIncludeHiddenColumns)
                               && store.IsHiddenColumn(found.x());
        const int col = hiddenCol                               ? g.Col()
                        : (FindParams & fnIncludeHiddenColumns) ? g.DisplColIndex(found.x())
                                                                : found.x();
        if (g.MouseActions.DisjunctRowSelect()) {
            // The found row alone is picked, as a click on it would pick it.
            g.ClearRowSelect();
            g.SetRowSelect(g.MouseActions.RowSelectPersistent ? store.RealRowIndex(row) : row,
                           true);
        }
        g.SetRow(row);
        g.SetCol(col);
    }
}

// A row found near the bottom edge is not left on the last visible line: the rows of a shown
// floating footer would cover it. The move stops at the last full page; past it a match near
// the end left blank space under the last row and could scroll the found row out of view.
void keepFoundRowOffTheFoot(TExtStringGrid& g)
{
    const int around = g.FloatingFooter.Visible() ? 2 : 0;
    if (g.Row() > g.TopRow() + g.VisibleRowCount() - around - 2
        && g.RowCount() > g.VisibleRowCount() + g.FixedRows() + around) {
        const int top = std::min(g.TopRow() + around + 1, g.geometryModel().maxTopRow());
        if (top > g.TopRow())
            g.SetTopRow(top);
    }
}

}  // namespace

QPoint TExtStringGrid::Find(QPoint StartCell, const QString& s, TFindParams FindParams)
{
    const QPoint found = findCells(StartCell, s, FindParams, false);
    if (found != QPoint(-1, -1) && (FindParams & fnAutoGoto))
        keepFoundRowOffTheFoot(*this);
    return found;
}

QPoint TExtStringGrid::FindWide(QPoint StartCell, const QString& s, TFindParams FindParams)
{
    return findCells(StartCell, s, FindParams, true);
}

QPoint TExtStringGrid::findCells(QPoint StartCell, const QString& s, TFindParams FindParams,
                                 bool Wide)
{
    DataState& st = dataState();
    GridFindPlace place{Col(), Row(), FFindCol, FFindRow, {}};
    const TGridRect sel = Selection();
    place.selection = {sel.Left, sel.Top, sel.Right, sel.Bottom};
    GridFinder finder(ops(), st.host, dataShape(), dataLocale(), st.find);
    finder.wide = Wide;
    finder.onCell = [this](int row) { ExportNotification(TGridExportState::esExportNewRow, row); };
    ExportNotification(TGridExportState::esExportStart, -1);
    const QPoint found = finder.find(StartCell, s, FindParams, place);
    ExportNotification(found == QPoint(-1, -1) ? TGridExportState::esExportDone
                                               : TGridExportState::esExportFail,
                       -1);
    if (found != QPoint(-1, -1) && (FindParams & fnAutoGoto))
        goToFoundCell(*this, found, FindParams,
                      [this](int row) { return nodesOf(*this, ops()).nodeRowOfHiddenRow(row); });
    return found;
}

QPoint TExtStringGrid::FindFirst(const QString& s, TFindParams FindParams)
{
    DataState& st = dataState();
    st.find.cell = Find(QPoint(-1, -1), s, FindParams);
    return st.find.cell;
}

QPoint TExtStringGrid::FindNext()
{
    // The answer is the cell to go on from, a miss included: a miss kept the last cell found,
    // so every FindNext after it walked the same tail again and never started over.
    DataState& st = dataState();
    st.find.cell = Find(st.find.cell, st.find.text, st.find.params);
    return st.find.cell;
}

int TExtStringGrid::Replace(const QString& OrigStr, const QString& NewStr, TFindParams FindParams)
{
    DataState& st = dataState();
    GridFinder finder(ops(), st.host, dataShape(), dataLocale(), st.find);
    // Each rewritten row shows the modified mark, as a typed change would.
    std::vector<int> rows;
    finder.onReplaced = [&rows](int row) { rows.push_back(row); };
    const TGridRect sel = Selection();
    const int count = finder.replace(
        OrigStr, NewStr, FindParams,
        {Col(), Row(), FFindCol, FFindRow, {sel.Left, sel.Top, sel.Right, sel.Bottom}});
    if (ShowModified.Enabled)
        for (int row : rows)
            SetRowModified(row, true);
    // The walk asked to go to what it finds ends on the last cell rewritten, as a find of each
    // cell in turn would leave it; the cells themselves are found without moving, so that
    // opening a node on the way cannot shift the rows still to walk.
    if (count > 0 && (FindParams & fnAutoGoto)) {
        goToFoundCell(*this, st.find.cell, FindParams,
                      [this](int row) { return nodesOf(*this, ops()).nodeRowOfHiddenRow(row); });
        keepFoundRowOffTheFoot(*this);
    }
    return count;
}

int TExtStringGrid::Search(const QString& s)
{
    // The first normal column is a display column and the lookup reads real ones: taken as
    // it was, a hidden column there was searched in place of the first one shown.
    int column = RealColIndex(FixedCols());
    if (SortSettings.Show()) {
        if (SortSettings.IndexShow)
            column = SortIndexes.empty() ? RealColIndex(FixedCols()) : SortIndexes.front().column;
        else
            column = SortSettings.Column;
    }
    DataState& st = dataState();
    return GridFinder(ops(), st.host, dataShape(), dataLocale(), st.find).search(s, column);
}

// Node rows

void TExtStringGrid::AddNode(int ARow, int Span)
{
    nodesOf(*this, ops()).addNode(ARow, Span);
    if (Col() == 0 && ColCount() > 1)
        SetCol(1);
}

void TExtStringGrid::MarkSummaryRow(int ARow) { nodesOf(*this, ops()).markSummaryRow(ARow); }
void TExtStringGrid::RemoveNode(int ARow) { nodesOf(*this, ops()).removeNode(ARow); }
void TExtStringGrid::RemoveAllNodes()
{
    const CellsOperation op(*this);
    nodesOf(*this, ops()).removeAllNodes();
}

bool TExtStringGrid::GetNodeState(int ARow) const
{
    auto& self = const_cast<TExtStringGrid&>(*this);
    return nodesOf(self, self.ops()).getNodeState(ARow);
}

void TExtStringGrid::SetNodeState(int ARow, bool Value)
{
    GridNodes nodes = nodesOf(*this, ops());
    nodes.setNodeState(ARow, Value);
}

int TExtStringGrid::GetNodeLevel(int ARow) const
{
    auto& self = const_cast<TExtStringGrid&>(*this);
    return nodesOf(self, self.ops()).getNodeLevel(ARow);
}

int TExtStringGrid::GetNodeSpan(int ARow) const
{
    auto& self = const_cast<TExtStringGrid&>(*this);
    return nodesOf(self, self.ops()).getNodeSpan(ARow);
}

void TExtStringGrid::SetNodeSpan(int ARow, int Span)
{
    nodesOf(*this, ops()).setNodeSpan(ARow, Span);
}

void TExtStringGrid::UpdateNodeSpan(int ARow, int Delta)
{
    nodesOf(*this, ops()).updateNodeSpan(ARow, Delta);
}

void TExtStringGrid::UpdateSubNodeCount(int ARow, int Delta)
{
    nodesOf(*this, ops()).updateSubNodeCount(ARow, Delta);
}

int TExtStringGrid::GetSubNodeCount(int ARow) const
{
    auto& self = const_cast<TExtStringGrid&>(*this);
    return nodesOf(self, self.ops()).getSubNodeCount(ARow);
}

int TExtStringGrid::GetNodeSpanType(int ARow) const
{
    auto& self = const_cast<TExtStringGrid&>(*this);
    return nodesOf(self, self.ops()).getNodeSpanType(ARow);
}

void TExtStringGrid::ExpandNode(int ARow)
{
    GridNodes nodes = nodesOf(*this, ops());
    nodes.expandNode(ARow);
}

void TExtStringGrid::ContractNode(int ARow) { nodesOf(*this, ops()).contractNode(ARow); }

// Every node at once is one operation: the listeners heard one step per node.
void TExtStringGrid::ExpandAll()
{
    const CellsOperation op(*this);
    GridNodes nodes = nodesOf(*this, ops());
    nodes.expandAll();
}

void TExtStringGrid::ContractAll()
{
    const CellsOperation op(*this);
    nodesOf(*this, ops()).contractAll();
    FilterLevel = store().FilterLevel();
}

int TExtStringGrid::GetParentRow(int ARow) const
{
    auto& self = const_cast<TExtStringGrid&>(*this);
    return nodesOf(self, self.ops()).getParentRow(ARow);
}

void TExtStringGrid::InsertChildRow(int ARow, int InsertAt)
{
    nodesOf(*this, ops()).insertChildRow(ARow, InsertAt);
    // Controls placed in the rows below moved down with their cells.
    rebuildControls();
}

void TExtStringGrid::RemoveChildRow(int ARow)
{
    // The removed row's controls go with it; those below move up with their cells.
    dropControls([ARow](const ControlItem& item) { return item.Y == ARow; });
    nodesOf(*this, ops()).removeChildRow(ARow);
    rebuildControls();
}

void TExtStringGrid::InsertNormalRow(int ARow)
{
    if (ARow < 0)
        return;
    // The display row the real row stands at; a real row past the last one appends.
    const int at = ARow < store().TotalRowCount() ? store().DisplRowIndex(ARow) : RowCount();
    InsertRows(std::min(at, RowCount()), 1, true);
}

void TExtStringGrid::RemoveNormalRow(int ARow) { RemoveRows(ARow, 1); }

bool TExtStringGrid::IsInNodeGlyph(int ARow, int X) const
{
    if (!isRightToLeft())
        return IsInNodeGlyphOfCell(*this, ARow, X);
    // Right to left the glyphs stand at the grid's right edge and X is a point of the cells'
    // area: it was taken as a left-to-right cell offset, so a caller's point near the glyph
    // answered false. The vertical scroll bar lies outside that area, so it moves nothing.
    const TCellProperties* p = ARow >= 0 && ARow < RowCount() ? store().GetGridObject(0, ARow)
                                                              : nullptr;
    return zfw::IsInNodeGlyph(MouseActions.PreciseNodeClick, int(CellNode.NodeType()),
                              p ? p->NodeLevel : 0, CellNode.NodeIndent(),
                              CellNode.ExpandGlyph.width(), X, true, viewport()->width(), 0);
}

// Row and range tools

void TExtStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked)
{
    std::vector<int> rows;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsChecked(CheckBoxColumn, r) == RemoveChecked)
            rows.push_back(r);
    if (rows.empty())
        return;
    // Each run of adjacent rows goes as a removal of the grid does: the rows' modified,
    // enabled and picked flags, their placed controls and the current row follow, and the
    // change is announced. (Removing them in the cells alone left those on the rows that
    // moved up into their places, and a removed row's control shown.) The selection's
    // removal hook (RemoveRowsAt) is not asked: these rows are chosen by their boxes.
    BeginUpdate();
    ops().beginStep();
    auto last = rows.end();
    while (last != rows.begin()) {
        auto first = std::prev(last);
        while (first != rows.begin() && *std::prev(first) == *first - 1)
            --first;
        TExtStringGrid::RemoveRowsAt(*first, int(last - first));
        last = first;
    }
    ops().endStep();
    EndUpdate();
}

void TExtStringGrid::RemoveDuplicates(int ACol, bool DoCase)
{
    BeginUpdate();
    removeRowRuns(rangeOf(*this, ops()).duplicateRows(ACol, DoCase));
    EndUpdate();
}

void TExtStringGrid::SwapRows(int ARow1, int ARow2)
{
    // Controls placed in the cells go with their rows.
    if (rangeOf(*this, ops()).swapRows(ARow1, ARow2))
        rebuildControls();
}
void TExtStringGrid::SwapColumns(int ACol1, int ACol2)
{
    // The sort column is a real column: compared with the display columns given, it missed
    // its column (or took another's) while columns were hidden.
    const int real1 = RealColIndex(ACol1);
    const int real2 = RealColIndex(ACol2);
    if (!rangeOf(*this, ops()).swapColumns(ACol1, ACol2))
        return;
    rebuildControls();
    if (SortSettings.Column == real1)
        SortSettings.Column = real2;
    else if (SortSettings.Column == real2)
        SortSettings.Column = real1;
}

void TExtStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor)
{
    rangeOf(*this, ops()).colorRect(ACol1, ARow1, ACol2, ARow2, AColor);
}

void TExtStringGrid::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    GridRangeOps ranges = rangeOf(*this, ops());
    if (!SaveHiddenCells) {
        ranges.trimRect(ACol1, ARow1, ACol2, ARow2);
        return;
    }
    // Hidden cells kept: the columns are display columns, as in ClearRect, so each trims the
    // real column it shows (not the hidden column that shares its store index).
    for (int c = std::max(0, ACol1); c <= ACol2 && c < store().TotalColCount(); ++c) {
        const int a = RealColIndex(c);
        ranges.trimRect(a, ARow1, a, ARow2);
    }
}

void TExtStringGrid::TrimColumn(int ACol) { TrimRect(ACol, 0, ACol, RowCount() - 1); }

void TExtStringGrid::TrimRow(int ARow) { TrimRect(0, ARow, ColCount() - 1, ARow); }

void TExtStringGrid::TrimAll() { TrimRect(0, 0, ColCount() - 1, RowCount() - 1); }

void TExtStringGrid::ClearSelection()
{
    if (MouseActions.DisjunctRowSelect()) {
        // Persistent row flags are kept by real row: read by display row, they cleared the
        // wrong rows once rows above were hidden.
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (GetRowSelect(MouseActions.RowSelectPersistent ? store().RealRowIndex(r) : r))
                ClearRows(r, 1);
    } else if (MouseActions.DisjunctColSelect()) {
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (GetColSelect(c))
                ClearCols(c, 1);
    } else {
        const TGridRect sel = Selection();
        ClearRect(sel.Left, sel.Top, sel.Right, sel.Bottom);
    }
}

void TExtStringGrid::TextFill(bool DoFixed, const QString& Txt)
{
    const CellsOperation op(*this);
    rangeOf(*this, ops()).textFill(DoFixed, Txt);
}
bool TExtStringGrid::FormatFill(bool DoFixed, const QString& Fmt)
{
    const CellsOperation op(*this);
    return rangeOf(*this, ops()).formatFill(DoFixed, Fmt);
}
void TExtStringGrid::RandomFill(bool DoFixed, int Rnd)
{
    const CellsOperation op(*this);
    // Qt's shared generator goes on from fill to fill; a generator started afresh with the
    // same seed gave every fill the same texts.
    rangeOf(*this, ops()).randomFill(DoFixed, Rnd, QRandomGenerator::global()->generate());
}
void TExtStringGrid::LinearFill(bool DoFixed)
{
    const CellsOperation op(*this);
    rangeOf(*this, ops()).linearFill(DoFixed);
}
void TExtStringGrid::MergeColumnCells(int ColIndex, bool MainMerge)
{
    rangeOf(*this, ops()).mergeColumnCells(ColIndex, MainMerge);
}
void TExtStringGrid::MergeRowCells(int RowIndex, bool MainMerge)
{
    rangeOf(*this, ops()).mergeRowCells(RowIndex, MainMerge);
}
void TExtStringGrid::SplitColumnCells(int ColIndex)
{
    rangeOf(*this, ops()).splitColumnCells(ColIndex);
}
void TExtStringGrid::SplitRowCells(int RowIndex) { rangeOf(*this, ops()).splitRowCells(RowIndex); }
void TExtStringGrid::SplitAllColumnCells()
{
    BeginUpdate();
    // Hidden columns too: a merge kept there would come back with the column.
    for (int c = 0; c < store().TotalColCount(); ++c)
        SplitColumnCells(c);
    EndUpdate();
}
void TExtStringGrid::RemergeColumns()
{
    BeginUpdate();
    bool first = true;
    for (int c : std::as_const(d->m_mergedColumns)) {
        MergeColumnCells(c, first);
        first = false;
    }
    EndUpdate();
}
const QList<int>& TExtStringGrid::MergedColumns() const { return d->m_mergedColumns; }
void TExtStringGrid::SetMergedColumns(const QList<int>& Value)
{
    d->m_mergedColumns = Value;
    SplitAllColumnCells();
    RemergeColumns();
}
void TExtStringGrid::SplitAllCells() { rangeOf(*this, ops()).splitAllCells(); }
void TExtStringGrid::MergeCols(int ColIndex1, int ColIndex2, const QString& Separator)
{
    // The second column goes through RemoveCols, as any column removal: taken away below
    // it, the column grid kept the item of the removed column and dropped the last one.
    if (rangeOf(*this, ops()).joinCols(ColIndex1, ColIndex2, Separator))
        RemoveCols(ColIndex2, 1);
}
void TExtStringGrid::AutoNumberCol(int ACol)
{
    rangeOf(*this, ops())
        .autoNumberCol(ACol, AutoNumberStart, AutoNumberOffset,
                       AutoNumberDirection == sdDescending);
}
void TExtStringGrid::AutoNumberRow(int ARow)
{
    rangeOf(*this, ops())
        .autoNumberRow(ARow, AutoNumberStart, AutoNumberOffset,
                       AutoNumberDirection == sdDescending);
}
bool TExtStringGrid::IsCell(const QString& SubStr, int& ACol, int& ARow) const
{
    auto& self = const_cast<TExtStringGrid&>(*this);
    return rangeOf(self, self.ops()).isCell(SubStr, ACol, ARow);
}

}  // namespace zfw
