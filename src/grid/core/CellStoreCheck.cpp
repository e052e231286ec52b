/*
 * Checks that the grid store's counters, column maps, hidden-row store and merged areas agree with
 * each other, and reports the first mismatch as text. The checks run in a fixed order and stop at
 * the first failure, so later checks may assume the earlier ones held. Merged areas are checked
 * twice: once on shown rows by display position, and once on hidden rows by their hiding call and
 * row within it. Both passes add to one count of base cells, which must equal the stored merge
 * count.
 */
#include "grid/core/CellStore.h"

#include <algorithm>
#include <map>
#include <utility>

namespace zfw {

bool CellStore::checkConsistency(QString* why) const
{
    // The reason is written only when the caller passed a place for it, and every check returns
    // through here, so the first mismatch found is the one reported.
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    // More stored rows than RowCount is allowed; fewer is not.
    if (m_rows.size() < std::size_t(m_rowCount))
        return fail(QStringLiteral("fewer stored rows (%1) than RowCount (%2)")
                        .arg(m_rows.size())
                        .arg(m_rowCount));
    // Only shown columns keep a width here; a hidden column's width waits in the saved widths.
    if (m_colWidths.size() != std::size_t(m_colCount))
        return fail(QStringLiteral("%1 widths for %2 display columns")
                        .arg(m_colWidths.size())
                        .arg(m_colCount));
    // The upper bound is at least 0, so an empty grid may keep FixedRows 0. With RowCount 5,
    // FixedRows may be 0 to 4.
    if (m_fixedRows < 0 || m_fixedRows > std::max(0, m_rowCount - 1))
        return fail(
            QStringLiteral("FixedRows %1 with RowCount %2").arg(m_fixedRows).arg(m_rowCount));
    if (m_fixedCols < 0 || m_fixedCols > std::max(0, m_colCount - 1))
        return fail(
            QStringLiteral("FixedCols %1 with ColCount %2").arg(m_fixedCols).arg(m_colCount));
    if (m_largestRowCount < m_rowCount || m_largestColCount < m_colCount)
        return fail(QStringLiteral("largest counts below the current counts"));
    // The hidden column count must match the flags that are set. HideColumns and UnHideColumns
    // change the two together.
    const int hiddenFlags = int(std::count(m_colHidden.begin(), m_colHidden.end(), true));
    if (hiddenFlags != m_numHiddenColumns)
        return fail(QStringLiteral("%1 hidden column flags, NumHiddenColumns %2")
                        .arg(hiddenFlags)
                        .arg(m_numHiddenColumns));
    // growColFlags resizes both vectors at once, so their sizes must stay equal.
    if (m_colHidden.size() != m_savedWidths.size())
        return fail(QStringLiteral("%1 hidden column flags, %2 saved widths")
                        .arg(m_colHidden.size())
                        .arg(m_savedWidths.size()));
    // HideColumns skips hiding when only one shown column is left.
    if (m_numHiddenColumns > 0 && m_colCount < 1)
        return fail(QStringLiteral("columns hidden with no display column left"));
    for (std::size_t i = 0; i < m_hiddenRows.size(); ++i) {
        // The store must be strictly ascending by real row. A repeated index fails here, just as a
        // descending one does.
        if (m_hiddenRows[i].Idx < 0 || (i > 0 && m_hiddenRows[i - 1].Idx >= m_hiddenRows[i].Idx))
            return fail(QStringLiteral("hidden row store not sorted at item %1").arg(i));
        // Filtered rows must belong to an open level. With a filter level of 2, only levels 0 and
        // 1 are valid.
        if (m_hiddenRows[i].Filtered && m_hiddenRows[i].Level >= m_filterLevel)
            return fail(QStringLiteral("hidden row %1 of filter level %2 beyond the %3 levels")
                            .arg(m_hiddenRows[i].Idx)
                            .arg(m_hiddenRows[i].Level)
                            .arg(m_filterLevel));
    }
    // Each display column must map to a shown real column and map back to itself.
    for (int d = 0; d < m_colCount; ++d) {
        const int real = RealColIndex(d);
        if (IsHiddenColumn(real) || DisplColIndex(real) != d)
            return fail(QStringLiteral("display column %1 maps to real %2 and back to %3")
                            .arg(d)
                            .arg(real)
                            .arg(DisplColIndex(real)));
    }

    // Counts the merged areas found in both shown and hidden rows.
    int bases = 0;
    bool anyProps = false;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const auto& cells = m_rows[std::size_t(r)].cells;
        for (int c = 0; c < int(cells.size()); ++c) {
            const TCellProperties* p = cells[std::size_t(c)].props.get();
            if (!p)
                continue;
            anyProps = true;
            const QString at = QStringLiteral("(%1,%2)").arg(c).arg(r);
            // Each property block must name its own place. After rows move, renumberOwners
            // rewrites these.
            if (p->OwnerCol != c || p->OwnerRow != r)
                return fail(
                    at + QStringLiteral(" owned by (%1,%2)").arg(p->OwnerCol).arg(p->OwnerRow));
            // Spans of -1,-1 mean a cell is not merged; any other negative span is invalid.
            const bool noSpan = p->CellSpanX == -1 && p->CellSpanY == -1;
            if (!noSpan && (p->CellSpanX < 0 || p->CellSpanY < 0))
                return fail(
                    at + QStringLiteral(" has spans %1,%2").arg(p->CellSpanX).arg(p->CellSpanY));
            // A base with spans sx,sy covers (sx+1) by (sy+1) cells, and each other cell stores
            // its offset. For a base at (2,3) with spans 1,1, cell (3,4) must be a non-base cell
            // with spans 1,1.
            if (p->IsBaseCell) {
                if (noSpan)
                    continue;
                ++bases;
                for (int i = 0; i <= p->CellSpanX; ++i) {
                    for (int j = 0; j <= p->CellSpanY; ++j) {
                        if (i == 0 && j == 0)
                            continue;
                        const TCellProperties* q = GetGridObject(c + i, r + j);
                        if (!q || q->IsBaseCell || q->CellSpanX != i || q->CellSpanY != j)
                            return fail(at
                                        + QStringLiteral(" area cell (%1,%2) does not point back")
                                              .arg(c + i)
                                              .arg(r + j));
                    }
                }
            } else {
                // A non-base cell finds its base by subtracting its offset, and that base's spans
                // must reach at least that far.
                if (noSpan)
                    return fail(at + QStringLiteral(" is no base cell but has no spans"));
                const TCellProperties* b = GetGridObject(c - p->CellSpanX, r - p->CellSpanY);
                if (!b || !b->IsBaseCell || b->CellSpanX < p->CellSpanX
                    || b->CellSpanY < p->CellSpanY)
                    return fail(at + QStringLiteral(" points to a base that does not cover it"));
            }
        }
    }

    // Areas kept in hidden rows: whole, within the rows that one call hid.
    std::map<std::pair<int, int>, const std::vector<Cell>*> groupRows;
    // Each hidden row is keyed by its hiding call and its display row at that time. Two items with
    // the same key fail here.
    for (const TGridItem& item : m_hiddenRows)
        if (!groupRows.emplace(std::make_pair(item.Group, item.GroupRow), &item.Items).second)
            return fail(QStringLiteral("hidden rows %1 and another both from row %2 of call %3")
                            .arg(item.Idx)
                            .arg(item.GroupRow)
                            .arg(item.Group));
    // Returns null for a row that call did not hide, or for a column past that row's stored items.
    auto hiddenProps = [&groupRows](int group, int groupRow, int c) -> const TCellProperties* {
        const auto it = groupRows.find({group, groupRow});
        if (it == groupRows.end() || c < 0 || c >= int(it->second->size()))
            return nullptr;
        return (*it->second)[std::size_t(c)].props.get();
    };
    for (const TGridItem& item : m_hiddenRows) {
        for (int c = 0; c < int(item.Items.size()); ++c) {
            const TCellProperties* p = item.Items[std::size_t(c)].props.get();
            // Hidden cells that are not merged are skipped, whether or not they are bases.
            if (!p || (p->CellSpanX == -1 && p->CellSpanY == -1))
                continue;
            const QString at = QStringLiteral("hidden row %1, column %2").arg(item.Idx).arg(c);
            if (p->CellSpanX < 0 || p->CellSpanY < 0)
                return fail(
                    at + QStringLiteral(" has spans %1,%2").arg(p->CellSpanX).arg(p->CellSpanY));
            if (p->IsBaseCell) {
                ++bases;
                for (int j = 0; j <= p->CellSpanY; ++j) {
                    // Column 0 of the first row is skipped there, since that cell is the base
                    // itself.
                    for (int i = j == 0 ? 1 : 0; i <= p->CellSpanX; ++i) {
                        const TCellProperties* q = hiddenProps(item.Group, item.GroupRow + j,
                                                               c + i);
                        if (!q || q->IsBaseCell || q->CellSpanX != i || q->CellSpanY != j)
                            return fail(at
                                        + QStringLiteral(": area cell %1,%2 does not point back")
                                              .arg(i)
                                              .arg(j));
                    }
                }
            } else {
                const TCellProperties* b = hiddenProps(item.Group, item.GroupRow - p->CellSpanY,
                                                       c - p->CellSpanX);
                if (!b || !b->IsBaseCell || b->CellSpanX < p->CellSpanX
                    || b->CellSpanY < p->CellSpanY)
                    return fail(at + QStringLiteral(" points to a base that does not cover it"));
            }
        }
    }
    // The merge count covers areas in shown rows and in hidden rows.
    if (bases != m_mergeCount)
        return fail(QStringLiteral("%1 merged areas, FMergeCount %2").arg(bases).arg(m_mergeCount));
    // Only one direction is checked: properties require the flag, but the flag may stay set with
    // no properties left.
    if (anyProps && !m_hasCellProps)
        return fail(QStringLiteral("properties exist but FHasCellProps is False"));
    return true;
}

}  // namespace zfw
