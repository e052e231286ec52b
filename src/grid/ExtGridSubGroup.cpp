// The second level of grouping: inside each group, a sub-header node before every run of equal
// values of another column, and the way back. The sub-headers are child rows of their group
// (its span and sub-node count grow with them) and carry the sub-grouped column as their node
// value, which is how the way back tells them from the group headers.

#include "grid/ExtGrid.h"
#include "grid/ExtGridGroup_p.h"
#include "grid/paint/CellGraphic.h"

#include <optional>
#include <utility>

namespace zfw {

namespace {

// Stands for "no value yet": no cell text equals it, so the first run of a group always gets
// a sub-header, an empty value included.
const QString kNoValue = QStringLiteral(u"\u00FF\u00FE");

}  // namespace

void TExtStringGrid::SubGroup(int Colindex)
{
    const int C = Colindex;
    // The value goes into column C + 1: without it the value would have nowhere to go.
    if (C <= 0 || C < FixedCols() || C + 1 >= store().TotalColCount())
        return;
    GridOpsStep step(ops());
    BeginUpdate();
    // Contracted groups keep their rows hidden from the walk, and the way back would then
    // write another group's value over them: every group is opened first.
    const bool expandOne = std::exchange(CellNode.ExpandOne, false);
    ExpandAll();
    // The first level's saved column (caption, width, footer, place) stays: taking the
    // sub-grouped column's over it left UnGroup unable to put the grouped column back.

    const auto end = [this] { return RowCount() - FixedFooters; };
    const auto isHeader = [this](int r) { return IsNode(r) || IsSummary(r); };
    const auto close = [&](int L, int r) {
        if (L < 0 || isHeader(L))
            return;
        AddNode(store().RealRowIndex(L), r - L);
        ops().changeProperties(0, L, [C](TCellProperties& p) {
            if (p.FGraphicObject)
                p.FGraphicObject->setCellVar(C);
        });
    };

    QString P = kNoValue;
    int L = -1;
    // From the first normal row: on an ungrouped grid it is a data row, which the way back
    // would otherwise overwrite.
    int r = FixedRows();
    while (r < end()) {
        if (isHeader(r) || GetCellEx(C, r) != P) {
            close(L, r);
            if (!isHeader(r)) {
                InsertChildRow(store().RealRowIndex(r), 0);
                ops().setText(C + 1, r, GetCellEx(C, r + 1));
                if (Grouping.MergeHeader)
                    mergeGroupRow(*this, C + 1, r, Grouping.HeaderColor, Grouping.HeaderColorTo,
                                  Grouping.HeaderTextColor);
                else
                    colourGroupRow(*this, r, Grouping.HeaderColor, Grouping.HeaderColorTo,
                                   Grouping.HeaderTextColor);
            }
            L = r;
            ++r;
        }
        if (r >= end() || isHeader(r - 1)) {
            P = kNoValue;
            continue;
        }
        P = GetCellEx(C, r);
        ops().setText(C, r, QString());
        ++r;
    }
    close(L, end());

    CellNode.ExpandOne = expandOne;
    FocusCell(std::clamp(Col(), FixedCols(), std::max(FixedCols(), ColCount() - 1)),
              std::min(FixedRows(), RowCount() - 1));
    rebuildControls();
    EndUpdate();
}

void TExtStringGrid::SubUnGroup(int Colindex)
{
    const int C = Colindex;
    if (C <= 0 || C + 1 >= store().TotalColCount())
        return;
    GridOpsStep step(ops());
    BeginUpdate();
    const bool expandOne = std::exchange(CellNode.ExpandOne, false);
    ExpandAll();

    // The value of the sub-header above; none at the start of a group. Rows without one keep
    // their text: writing an empty value there wiped the column when no sub-header of it was
    // ever made.
    std::optional<QString> value;
    for (int r = FixedRows(); r < RowCount() - FixedFooters;) {
        if (IsNode(r)) {
            if (subGroupColumn(*this, r) != C) {
                value.reset();
                ++r;
                continue;
            }
            value = GetCellEx(C + 1, r);
            RemoveNode(store().RealRowIndex(r));
            if (store().IsMergedCell(C + 1, r))
                SplitCells(C + 1, r);
            RemoveChildRow(store().RealRowIndex(r));
            continue;
        }
        // Summary rows hold the group results: writing the value there put a data value
        // into a result cell.
        if (value && !IsSummary(r))
            ops().setText(C, r, *value);
        ++r;
    }

    CellNode.ExpandOne = expandOne;
    rebuildControls();
    EndUpdate();
}

}  // namespace zfw
