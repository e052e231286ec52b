// The string grid's grouping: node rows over runs of equal values of one column, summary rows,
// the group results, and the exact way back.

#include "grid/ExtGrid.h"
#include "grid/ExtGridGroup_p.h"
#include "grid/ExtGridNodeCursor_p.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridSearchFooter.h"
#include "grid/core/GridCalc.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/CheckBoxCells.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace zfw {

namespace {

// Stands for "no value yet": no cell text equals it, so a first empty value still opens a
// group of its own.
const QString kNoValue = QStringLiteral(u"\u00FF\u00FE");

// The column a header row shows its group's value in once the grouped column is gone.
int headerTextCol(int groupCol) { return groupCol == 1 ? 2 : 1; }

}  // namespace

void TExtStringGrid::Group(int Colindex)
{
    const int C = Colindex;
    if (C <= 0 || C < FixedCols() || C >= store().TotalColCount())
        return;
    if (GroupColumn != -1)
        UnGroup();
    const int first = FixedRows();
    if (RowCount() - FixedFooters <= first)
        return;

    CalcState& st = calcState();
    // One step: the footer calculates once at its end, an undo reverts it as a whole.
    GridOpsStep step(ops());
    BeginUpdate();
    st.isGrouping = true;
    GroupColumn = C;
    st.groupWidth = ColWidths(DisplColIndex(C));
    st.groupCaption = first > 0 ? store().GetGridCell(C, 0) : QString();
    st.groupFooter = FixedFooters > 0 ? store().GetGridCell(C, RowCount() - 1) : QString();
    if (SortSettings.AutoSortForGrouping) {
        SortSettings.Column = C;
        QSort();
    }

    // The runs of equal raw texts.
    struct Run {
        int firstRow;
        int rows;
        QString value;
    };
    std::vector<Run> runs;
    const int end = RowCount() - FixedFooters;
    QString previous = kNoValue;
    for (int r = first; r < end; ++r) {
        const QString text = store().GetGridCell(C, r);
        if (runs.empty() || text != previous)
            runs.push_back({r, 0, text});
        ++runs.back().rows;
        previous = text;
    }

    // All new rows in one insertion at the end of the data rows, then one reordering puts
    // each header before its run and each summary row after it.
    const bool summary = Grouping.Summary;
    const int perGroup = summary ? 2 : 1;
    const int added = int(runs.size()) * perGroup;
    if (!ops().insertRows(end, added)) {
        st.isGrouping = false;
        GroupColumn = -1;
        EndUpdate();
        return;
    }
    std::vector<int> order;
    const int ordered = end - first + added;
    order.reserve(std::size_t(ordered));
    std::vector<int> headers;
    std::vector<int> summaries;
    int fresh = end;
    for (const Run& run : runs) {
        headers.push_back(first + int(order.size()));
        order.push_back(fresh++);
        for (int k = 0; k < run.rows; ++k)
            order.push_back(run.firstRow + k);
        if (summary) {
            summaries.push_back(first + int(order.size()));
            order.push_back(fresh++);
        }
    }
    ops().permuteRows(first, order);

    std::vector<CellText> texts;
    texts.reserve(runs.size());
    for (std::size_t g = 0; g < runs.size(); ++g)
        texts.push_back({headerTextCol(C), headers[g], runs[g].value});
    ops().setTexts(texts);
    // Bottom up, so the real rows above stay where they are.
    for (std::size_t g = runs.size(); g-- > 0;)
        AddNode(store().RealRowIndex(headers[g]), runs[g].rows + 1);
    for (int s : summaries)
        MarkSummaryRow(store().RealRowIndex(s));

    if (!Grouping.MergeHeader)
        for (int h : headers)
            colourGroupRow(*this, h, Grouping.HeaderColor, Grouping.HeaderColorTo,
                           Grouping.HeaderTextColor);
    const bool mergeSummary = Grouping.MergeSummary && summary;
    if (!mergeSummary)
        for (int s : summaries)
            colourGroupRow(*this, s, Grouping.SummaryColor, Grouping.SummaryColorTo,
                           Grouping.SummaryTextColor);

    RemoveCols(DisplColIndex(C), 1);

    // Only the rows made here are merged. Taking "a row followed by a node row" for a summary
    // row merged the last data row of every group when there were no summary rows, hiding
    // all but its first value.
    if (Grouping.MergeHeader)
        for (int h : headers)
            mergeGroupRow(*this, 1, h, Grouping.HeaderColor, Grouping.HeaderColorTo,
                          Grouping.HeaderTextColor);
    if (mergeSummary)
        for (int s : summaries)
            mergeGroupRow(*this, 1, s, Grouping.SummaryColor, Grouping.SummaryColorTo,
                          Grouping.SummaryTextColor);

    if (CellNode.ExpandOne)
        for (std::size_t g = headers.size(); g-- > 1;)
            ContractNode(store().RealRowIndex(headers[g]));

    const int col = Col() < ColCount() ? std::max(Col(), FixedCols()) : FixedCols();
    FocusCell(col, std::min(FixedRows(), RowCount() - 1));
    st.isGrouping = false;
    rebuildControls();
    EndUpdate();
    // The search bar below the cells is a widget of its own, which the grid's repaint leaves
    // as it was.
    if (d->m_searchFooterPanel && d->m_searchFooterPanel->isVisible())
        d->m_searchFooterPanel->update();
}

void TExtStringGrid::UnGroup()
{
    if (GroupColumn <= 0)
        return;
    const int C = GroupColumn;
    CalcState& st = calcState();
    GridOpsStep step(ops());
    BeginUpdate();
    // The header and summary rows go while their nodes still stand.
    moveCurrentColForNodeRows(*this);
    const bool expandOne = std::exchange(CellNode.ExpandOne, false);
    ExpandAll();
    // A second level goes first, its values back into its column: the walk below takes the
    // group value from every node row, and a sub-header's (none) wiped the values of both
    // levels.
    std::vector<int> subColumns;
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const int sub = subGroupColumn(*this, r);
        if (sub > 0 && std::find(subColumns.begin(), subColumns.end(), sub) == subColumns.end())
            subColumns.push_back(sub);
    }
    for (int sub : subColumns)
        SubUnGroup(sub);

    const int DCol = C < store().TotalColCount() ? DisplColIndex(C) : ColCount();
    InsertCols(DCol, 1);
    SetColWidths(DCol, st.groupWidth);
    if (FixedRows() > 0)
        ops().setText(C, 0, st.groupCaption);
    if (FixedFooters > 0)
        ops().setText(C, RowCount() - 1, st.groupFooter);

    st.isGrouping = true;
    std::vector<CellText> values;
    std::vector<int> removed;
    QString value;
    const int end = RowCount() - FixedFooters;
    for (int r = FixedRows(); r < end; ++r) {
        const TCellProperties* p = store().GetGridObject(0, r);
        if (dataHost().isNode(p)) {
            value = store().GetGridCell(headerTextCol(C), r);
            removed.push_back(r);
        } else if (dataHost().isSummary(p)) {
            removed.push_back(r);
        } else {
            values.push_back({C, r, value});
        }
    }
    RemoveAllNodes();
    ops().setTexts(values);
    for (int r : removed)
        if (store().IsMergedCell(1, r))
            SplitCells(1, r);
    ops().deleteRowList(removed);
    st.isGrouping = false;
    GroupColumn = -1;
    CellNode.ExpandOne = expandOne;
    rebuildControls();
    EndUpdate();
}

void TExtStringGrid::SetGroupColumn(int Value)
{
    if (Value == -1)
        UnGroup();
    else if (Value > 0)
        Group(Value);
}

void TExtStringGrid::GroupCalc(int Colindex, int method)
{
    const int C = Colindex;
    if (C < 0 || C >= store().TotalColCount() || method < 1 || method > 8)
        return;
    GridOpsStep step(ops());
    BeginUpdate();
    GridCalcSettings settings = calcSettings();
    settings.grouped = true;
    const GridCalc calc(store(), dataHost(), settings);
    for (int N = FixedRows(); N < RowCount();) {
        if (!dataHost().isNode(store().GetGridObject(0, N)) || GetNodeState(N)) {
            ++N;
            continue;
        }
        // The group's rows are the real rows of its span: a folded sub-group inside an open
        // group hides some of them, and counting display rows then took the next group's
        // rows and skipped its header.
        const int S = std::max(1, GetNodeSpan(N));
        const int real = store().RealRowIndex(N);
        const int next = store().DisplRowIndex(real + S);
        const int T = Grouping.Summary ? next : N;
        ColumnValues v;
        v.from = v.first = real + 1;
        v.to = real + S - 1;
        v.real = true;
        for (int r = v.from; r <= v.to; ++r)
            v.cells.push_back(calc.readCell(C, r, true));
        v.start = calc.readStart(C, N + 1);
        std::optional<double> result;
        const auto number = [&](const GridNumber& n) {
            if (n.ok)
                result = n.value;
        };
        switch (method) {
        case 1: result = v.sum(); break;
        case 2: result = v.avg(); break;
        case 3: number(v.extreme(false)); break;
        case 4: number(v.extreme(true)); break;
        case 5: break;
        case 6: result = DoGroupCalc(C, N + 1, next - 1); break;
        case 7: {
            QSet<QString> seen;
            for (int r = v.from; r <= v.to; ++r)
                seen.insert(calc.distinctKey(C, r, true));
            result = double(seen.size());
            break;
        }
        case 8: number(v.stdDev()); break;
        }
        if (T < RowCount()) {
            if (method == 5)
                // The data rows: the sub-headers of a sub-grouped group are none of them.
                ops().setText(C, T, QString::number(S - 1 - GetSubNodeCount(N)));
            else if (result)
                SetFloats(C, T, *result);
            else
                // No result (a non-number where the minimum starts): an empty cell rather
                // than a figure that belongs to nothing.
                ops().setText(C, T, QString());
        }
        // Past the whole span: nested groups get no results of their own.
        N = std::max(next, N + 1);
    }
    EndUpdate();
}

namespace {

void setFooterCalc(TExtStringGrid& grid, int C, TColumnCalcType type)
{
    if (grid.FloatingFooter.Visible())
        grid.SetColumnCalc(C, type);
}

}  // namespace

void TExtStringGrid::GroupSum(int Colindex)
{
    GroupCalc(Colindex, 1);
    setFooterCalc(*this, Colindex, TColumnCalcType::acSUM);
}

void TExtStringGrid::GroupAvg(int Colindex)
{
    GroupCalc(Colindex, 2);
    setFooterCalc(*this, Colindex, TColumnCalcType::acAVG);
}

void TExtStringGrid::GroupMin(int Colindex)
{
    GroupCalc(Colindex, 3);
    setFooterCalc(*this, Colindex, TColumnCalcType::acMIN);
}

void TExtStringGrid::GroupMax(int Colindex)
{
    GroupCalc(Colindex, 4);
    setFooterCalc(*this, Colindex, TColumnCalcType::acMAX);
}

void TExtStringGrid::GroupCount(int Colindex)
{
    GroupCalc(Colindex, 5);
    setFooterCalc(*this, Colindex, TColumnCalcType::acCOUNT);
}

void TExtStringGrid::GroupCustomCalc(int Colindex) { GroupCalc(Colindex, 6); }

void TExtStringGrid::GroupDistinct(int Colindex) { GroupCalc(Colindex, 7); }

void TExtStringGrid::GroupStdDev(int Colindex) { GroupCalc(Colindex, 8); }

// Grouping's automatic settings

namespace {

// The display row after the last row of an open node's group.
int groupEnd(const TExtStringGrid& grid, int ARow)
{
    const CellStore& store = grid.store();
    const int span = grid.GetNodeSpan(ARow);
    if (span > 0)
        return std::min(store.DisplRowIndex(store.RealRowIndex(ARow) + span), grid.RowCount());
    int r = ARow + 1;
    while (r < grid.RowCount() && !grid.IsNode(r))
        ++r;
    return r;
}

}  // namespace

void TExtStringGrid::autoSelectGroup(const TGridCoord& cell)
{
    // Not on the node column, and only on an open group's header.
    if (!Grouping.AutoSelectGroup || cell.X <= 0 || cell.X >= ColCount() || cell.Y < FixedRows()
        || cell.Y >= RowCount())
        return;
    if (!IsNode(cell.Y) || GetNodeState(cell.Y))
        return;
    const int last = std::min(groupEnd(*this, cell.Y) - 1, RowCount() - 1 - FixedFooters);
    if (last <= cell.Y)
        return;
    if (MouseActions.DisjunctRowSelect()) {
        for (int r = cell.Y + 1; r <= last; ++r)
            SetRowSelect(r, true);
        return;
    }
    SetSelection(TGridRect{FixedCols(), cell.Y, ColCount() - 1 - FixedRightCols, last});
}

bool TExtStringGrid::toggleGroupCheckBox(int ACol, int ARow)
{
    const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow);
    if (!g)
        return false;
    // The box and the rows it carries along are one step, undone at once: written row by
    // row, an undo took back only the last row and left the rest of the group ticked.
    const GridOpsStep step(ops());
    const bool node = IsNode(ARow);
    const int span = node ? GetNodeSpan(ARow) : 0;
    const int parent = node ? -1 : GetParentRow(ARow);
    bool state = false;
    if (node && g->CellType == ctTriStateCheckBox) {
        // A group's box goes between ticked and clear; a partly ticked group becomes ticked.
        const TCheckBoxState next = g->CellCheckBoxState == cbChecked ? cbUnchecked : cbChecked;
        SetCheckBoxState(ACol, store().RealRowIndex(ARow), next);
        state = next == cbChecked;
    } else {
        const ToggleResult t = toggleCheckBoxCell(*this, ACol, ARow, cellCheckTexts(ACol, ARow));
        if (!t.toggled)
            return false;
        state = t.newState;
    }
    DoCheckBoxChange(ACol, ARow, state);
    // A group's rows are the real rows of its span, shown or folded away. Counting display
    // rows from an open header ran past a folded sub-group into the next group's rows.
    if (node) {
        const int real = store().RealRowIndex(ARow);
        for (int e = 1; e < span; ++e)
            SetCheckBoxState(ACol, real + e, state);
    } else if (parent >= 0) {
        const int real = store().RealRowIndex(parent);
        const int parentSpan = GetNodeSpan(parent);
        bool first = false;
        GetCheckBoxState(ACol, real + 1, first);
        bool mixed = false;
        for (int e = 2; e < parentSpan && !mixed; ++e) {
            bool other = false;
            GetCheckBoxState(ACol, real + e, other);
            mixed = other != first;
        }
        const CellGraphicState* header = GetCellGraphic(*this, ACol, parent);
        if (header && header->CellType == ctTriStateCheckBox)
            SetCheckBoxState(ACol, real, mixed ? cbGrayed : (first ? cbChecked : cbUnchecked));
    }
    return true;
}

std::vector<int> TExtStringGrid::splitMergedColumns()
{
    std::vector<int> cols;
    const CellStore& s = store();
    for (int c = 0; c < s.TotalColCount(); ++c) {
        bool merged = false;
        for (int r = 0; r < s.RowCount() && !merged; ++r)
            merged = s.IsMergedCell(c, r) && s.FullCell(c, r).Bottom > s.FullCell(c, r).Top;
        if (merged) {
            cols.push_back(c);
            SplitColumnCells(c);
        }
    }
    return cols;
}

void TExtStringGrid::remergeColumns(const std::vector<int>& cols)
{
    for (std::size_t i = 0; i < cols.size(); ++i)
        MergeColumnCells(cols[i], i == 0);
}

}  // namespace zfw
