/*
 * Builds the grid's locale separators from a QLocale and gives GridDataHost its base answers.
 * Texts come straight from the store; every other query answers false, -1 or an empty record, or
 * does nothing.
 */
#include "grid/core/GridDataHost.h"

#include "grid/core/CellStore.h"
#include "grid/core/ExtUtilDate.h"

namespace zfw {

GridLocaleSettings GridLocaleSettings::fromLocale(const QLocale& locale)
{
    GridLocaleSettings s;
    s.locale = locale;
    // A locale with an empty decimal point keeps the struct's default decimal separator.
    if (!locale.decimalPoint().isEmpty())
        s.decimalSeparator = locale.decimalPoint().front();
    // A locale without a group separator leaves nothing to remove.
    s.thousandSeparator = locale.groupSeparator().isEmpty() ? QChar()
                                                            : locale.groupSeparator().front();
    s.dateSeparator = DateSeparator(locale);
    s.timeSeparator = TimeSeparator(locale);
    return s;
}

QString GridDataHost::displayText(const CellStore& store, int ACol, int ARow) const
{
    return store.GetCellEx(ACol, ARow);
}

bool GridDataHost::checkBox(const CellStore&, int, int, bool& checked) const
{
    // checked is cleared even on the false answer, which says the cell holds no check box.
    checked = false;
    return false;
}

int GridDataHost::imageKey(const CellStore&, int, int) const { return -1; }

// With these answers no row is a node or summary row, so grouping leaves no row out of GridCalc's
// folds.
bool GridDataHost::isNode(const TCellProperties*) const { return false; }

bool GridDataHost::isSummary(const TCellProperties*) const { return false; }

GridNodeRecord GridDataHost::nodeRecord(const TCellProperties&) const { return {}; }

void GridDataHost::setNodeRecord(TCellProperties&, const GridNodeRecord&) {}

void GridDataHost::removeNodeRecord(TCellProperties&) {}

void GridDataHost::cellFormat(int, TSortStyle&, QString&, QString&) const {}

// false means no answer, and the comparison result is left untouched.
bool GridDataHost::customCompare(const QString&, const QString&, int&) const { return false; }

bool GridDataHost::rawCompare(int, int, int, int&) const { return false; }

QString GridDataHost::filterCellText(const CellStore& store, int ACol, int ARow) const
{
    // Filtering reads GetGridCell, while displayText reads GetCellEx.
    return store.GetGridCell(ACol, ARow);
}

bool GridDataHost::customFilter(int, bool&) const { return false; }

}  // namespace zfw
