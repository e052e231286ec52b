// The header filter list of the string grid: opening it under a column's glyph, and turning
// a choice or the checked entries into the column's conditions.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridFilterDropList.h"
#include "grid/core/GridFilterList.h"
#include "platform/Colors.h"

#include <QScreen>

#include <algorithm>

namespace zfw {

namespace {

// An entry is a display name, "=" and a condition, or a bare value serving as both. A bare
// value with a space is quoted as its condition: unquoted, the condition drops the space
// and the value matches none of its own rows.
std::pair<QString, QString> splitEntry(const QString& entry, const QString& clearText)
{
    // Splits at the first "=", so "Big=>10" gives name "Big" and condition ">10", while a bare
    // "Paris" gives "Paris" for both.
    const qsizetype eq = entry.indexOf(u'=');
    const QString name = eq < 0 ? entry : entry.left(eq);
    QString condition = eq < 0 ? entry : entry.mid(eq + 1);
    if (eq < 0 && condition.contains(u' ') && !condition.startsWith(u'"'))
        condition = u'"' + condition + u'"';
    // An entry matching the clear text yields an empty condition, which DoFilterSelect takes as
    // removing the column's filter.
    if (condition == clearText)
        condition.clear();
    return {name, condition};
}

}  // namespace

void TExtStringGrid::SetFilterDropDownRow(int Value)
{
    // Only a fixed row can host the drop-down; any other value is ignored and leaves the current
    // row as it is.
    if (Value < 0 || Value >= FixedRows())
        return;
    d->m_filterDropDownRow = Value;
    Invalidate();
}

int TExtStringGrid::FilterDropDownRow() const { return d->m_filterDropDownRow; }

void TExtStringGrid::SetFilterDropDownAuto(bool Value)
{
    if (FFilterDropDownAuto == Value)
        return;
    FFilterDropDownAuto = Value;
    Invalidate();
}

int TExtStringGrid::FilterListColumn() const { return d->m_filterListColumn; }

GridFilterDropList* TExtStringGrid::filterDropList() const { return d->m_filterList.data(); }

void TExtStringGrid::CloseFilterList()
{
    d->m_filterListColumn = -1;
    if (d->m_filterList)
        d->m_filterList->dismiss();
}

// Returns false when the column is out of range, the grid has no fixed rows, or
// BuildColumnFilterList fails. The list widget is made once, and its callbacks are wired once to
// this grid.
bool TExtStringGrid::OpenFilterList(int ACol)
{
    if (ACol < 0 || ACol >= store().TotalColCount() || FixedRows() <= 0)
        return false;
    if (!BuildColumnFilterList(ACol))
        return false;
    if (!d->m_filterList) {
        d->m_filterList = new GridFilterDropList(this);
        d->m_filterList->onChoose = [this](int index) { DoFilterSelect(index); };
        d->m_filterList->onChecksChanged = [this] {
            // Re-checks that the list still exists before reading its checked indexes.
            if (d->m_filterList)
                DoFilterCheck(d->m_filterList->checkedIndexes());
        };
        d->m_filterList->onDismissed = [this] { d->m_filterListColumn = -1; };
    }
    GridFilterDropList& list = *d->m_filterList;
    // A list still showing is closed before it is refilled for this column.
    if (list.isVisible())
        list.dismiss();

    const QStringList& entries = filterValues();
    QStringList names;
    std::vector<int> checked;
    for (int i = 0; i < entries.size(); ++i) {
        const auto [name, condition] = splitEntry(entries[i], FilterDropDownClear);
        names << name;
        // An entry starts checked when some filter on this column has the same condition; the
        // break keeps each entry listed at most once.
        for (int k = 0; k < Filter.Count(); ++k) {
            const TFilterData* f = Filter.Items(k);
            if (f->Column == ACol && f->Condition == condition) {
                checked.push_back(i);
                break;
            }
        }
    }
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, toQColor(FilterDropDown.Color, palette));
    list.setPalette(palette);
    list.setFont(FilterDropDown.Font);
    list.setEntries(names, FilterDropDownCheck, checked);

    QSize size(FilterDropDown.Width, FilterDropDown.Height);
    if (FilterDropDown.AutoSize) {
        const int frame = 2 * list.frameWidth();
        int widest = 0;
        const QFontMetrics fm(FilterDropDown.Font);
        for (const QString& n : names)
            widest = std::max(widest, fm.horizontalAdvance(n));
        // The check boxes take the room of one more row height.
        const int row = std::max(1, list.sizeHintForRow(0));
        // Example: widest name 60, frame 2, checks on with row height 18 gives a width of
        // 60+8+2+18+4 = 92; five names give a height of 5*18+2 = 92.
        size = QSize(widest + 8 + frame + (FilterDropDownCheck ? row + 4 : 0),
                     int(names.size()) * row + frame);
    }
    const int dcol = DisplColIndex(ACol);
    const QRect cell = CellRect(dcol, d->m_filterDropDownRow).toQRect();
    const QRect screenCell(viewport()->mapToGlobal(cell.topLeft()), cell.size());
    const QScreen* scr = screen();
    // Without a screen, an empty rectangle is passed as the bounds.
    const QRect bounds = scr ? scr->availableGeometry() : QRect();
    const QRect gridArea(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
    list.popup(FilterListRect(screenCell, size, FilterDropDown.ColumnWidth, bounds, isRightToLeft(),
                              gridArea),
               ACol);
    // Recorded after the popup; DoFilterSelect and DoFilterCheck read it to know which column the
    // choice belongs to.
    d->m_filterListColumn = ACol;
    return true;
}

void TExtStringGrid::DoFilterSelect(int ItemIndex)
{
    setFocus(Qt::OtherFocusReason);
    const int col = FilterListColumn();
    // The column is read, then cleared, so the choice is applied once.
    d->m_filterListColumn = -1;
    if (col < 0 || col >= store().TotalColCount())
        return;
    // The index must fit both the shown list and the freshly rebuilt values, since the values can
    // change after the list was filled.
    const int listed = filterDropList() ? filterDropList()->count() : 0;
    if (ItemIndex < 0 || ItemIndex >= listed)
        return;
    BuildColumnFilterList(col);
    const QStringList& entries = filterValues();
    if (ItemIndex >= entries.size())
        return;
    auto [name, condition] = splitEntry(entries[ItemIndex], FilterDropDownClear);
    // With automatic update, the filter is switched off while its conditions change; FilterPicked
    // switches it back on.
    if (AutoFilterUpdate)
        SetFilterActive(false);
    if (OnFilterSelect)
        OnFilterSelect(this, col, ItemIndex, name, condition);
    // A non-empty condition replaces the column's condition; the clear entry removes its filter.
    if (!condition.isEmpty())
        Filter.GetColFilter(col)->Condition = condition;
    else
        Filter.RemoveColumnFilter(col);
    FilterPicked();
}

void TExtStringGrid::FilterPicked()
{
    // Without automatic update, only a repaint follows and the filter stays inactive until applied
    // elsewhere.
    if (AutoFilterUpdate) {
        SetFixedRowAlways(true);
        SetFilterActive(true);
        // The first shown row becomes current; a grid left with its fixed rows only has none.
        if (RowCount() > FixedRows())
            SetRow(FixedRows());
        DoFilterDone();
    }
    Invalidate();
}

void TExtStringGrid::DoFilterDone()
{
    if (OnFilterDone)
        OnFilterDone(this);
}

void TExtStringGrid::DoFilterCheck(const std::vector<int>& Checked)
{
    const int col = FilterListColumn();
    if (col < 0 || col >= store().TotalColCount())
        return;
    BuildColumnFilterList(col);
    const QStringList& entries = filterValues();
    if (AutoFilterUpdate)
        SetFilterActive(false);
    // The check list speaks for the whole filter: other columns' conditions go too.
    Filter.Clear();
    for (const int index : Checked) {
        // Stale indexes add no filter, so the first valid entry still gets the first operation.
        if (index < 0 || index >= entries.size())
            continue;
        auto [name, condition] = splitEntry(entries[index], FilterDropDownClear);
        if (OnFilterCheck)
            OnFilterCheck(this, col, index, name, condition, d->m_filterList.data());
        TFilterData* f = Filter.Add();
        f->Condition = condition;
        f->Column = col;
        // Count is read after Add, so the first condition gets foNONE and each later one foOR.
        // Checking entries 0 and 2 gives "cond0 OR cond2".
        f->Operation = Filter.Count() == 1 ? TFilterOperation::foNONE : TFilterOperation::foOR;
    }
    if (AutoFilterUpdate)
        SetFilterActive(true);
    // Repaints the list so its check marks match the new filter.
    if (d->m_filterList)
        d->m_filterList->viewport()->update();
    Invalidate();
}

}  // namespace zfw
