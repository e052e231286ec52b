#pragma once
// Filtering the rows of the grid without a widget: a list of conditions tests each normal row,
// the rows that fail go into the store's hidden rows as one filter level, and levels come back
// newest first. NarrowDown filters as the user types, one level per character. Rows hidden on
// their own (HideRows, FilterRow) count as the lowest level and come back with it; the rows of
// a contracted node stay hidden with their node.

#include "grid/core/FilterMatch.h"
#include "grid/core/GridDataHost.h"
#include "grid/core/GridOps.h"

#include <QString>

#include <functional>
#include <vector>

namespace zfw {

// Which text of a cell a condition tests.
enum class TFilterCells { fcVirtual, fcNormal, fcStripHTML, fcCalculated, fcRow };
// How a condition's result joins the result so far.
enum class TFilterOperation { foSHORT, foNONE, foAND, foXOR, foOR };
enum class TFilterMethod { fmExpression, fmLiteral };

struct GridFilterItem {
    int column = 0;  // real column; -1 the whole row
    QString condition;
    bool caseSensitive = true;
    TFilterCells data = TFilterCells::fcVirtual;
    QString prefix;
    QString suffix;
    TFilterOperation operation = TFilterOperation::foSHORT;
    TFilterMethod method = TFilterMethod::fmExpression;
};

// What filtering keeps between calls.
struct GridFilterState {
    int fixedRows = -1;  // the header rows at the last apply; -1 before any
    QString lastNarrow;  // the last NarrowDown text
};

// The item NarrowDown makes for a typed text: the row text for column -1, else the raw text
// between stars, in double quotes when it holds a blank so the blank is matched as written.
GridFilterItem NarrowDownItem(const QString& text, int column);

// Splits a filter list entry: the display name before the first "=", the condition after it;
// an entry without "=" is both.
void SplitFilterEntry(const QString& entry, QString& name, QString& condition);

class GridFilterRunner {
public:
    GridFilterRunner(GridOps& ops, const GridDataHost& host, const GridShape& shape,
                     const GridLocaleSettings& locale, GridFilterState& state);

    // Leave node and summary rows alone (FilterNormalCellsOnly).
    bool normalCellsOnly = true;
    // The percentage after each visited row while a filter is applied (rounded, halves to
    // even), then once more at the end.
    std::function<void(int percent)> onProgress;

    // Whether one display row passes the conditions (the host's custom filter has the last
    // word, after a foSHORT stop too).
    bool rowMatches(int ARow, const std::vector<GridFilterItem>& items) const;
    // Hides every failing normal row as one new filter level (a level even when none fails).
    // Conditions are read once for the whole grid.
    void apply(const std::vector<GridFilterItem>& items);
    // Hides the one row (no level) when it fails; true when it was hidden.
    bool filterRow(int ARow, const std::vector<GridFilterItem>& items);
    // Brings back the newest level (the lowest one with the rows hidden on their own);
    // true when more than one level remains. FixedRows goes back to its value at the apply.
    bool removeLast();
    // Brings back every level; without any, the conditions are emptied instead.
    void removeAll(std::vector<GridFilterItem>& items);
    // One typed character more narrows by a new level, one less takes the newest back, any
    // other text starts over; "" shows every hidden row again.
    void narrowDown(const QString& text, int column, std::vector<GridFilterItem>& items);

    int levels() const { return m_ops.store().FilterLevel(); }

private:
    class Compiled;
    bool matches(int ARow, const Compiled& compiled) const;
    QString cellText(const GridFilterItem& item, int ARow) const;
    QString rowText(int ARow) const;
    // Hidden real rows that stay hidden when the lowest level comes back: a contracted node's.
    std::function<bool(int RealRow)> contractedRows() const;

    GridOps& m_ops;
    const GridDataHost& m_host;
    GridShape m_shape;
    GridLocaleSettings m_locale;
    GridFilterState& m_state;
};

}  // namespace zfw
