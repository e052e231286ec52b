#pragma once
// What the grid's widget-free data operations (sorting, filtering, find, node rows, range
// operations) need beyond the cell store: the shape of the normal cells, the locale's
// separators, and the answers only the grid can give (display texts with its hooks, check
// boxes, images and node records kept in cell graphics). A grid implements the host; tests and
// fuzzers give a small one of their own.

#include "grid/core/BaseGridCellProperties.h"
#include "grid/core/GridSettingsEnums.h"

#include <QChar>
#include <QLocale>
#include <QString>

namespace zfw {

class CellStore;

// The fixed cells around the normal ones.
struct GridShape {
    int fixedFooters = 0;    // rows at the bottom that never move (a floating footer's included)
    int fixedRightCols = 0;  // columns at the right edge that count as fixed
};

// The separators every comparison and conversion reads; one value, made from a locale where
// the grid runs and injected in tests.
struct GridLocaleSettings {
    QLocale locale{QLocale::c()};
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    static GridLocaleSettings fromLocale(const QLocale& locale);
};

// A node row's record: the row owns `span` rows counting itself; contracted hides the others.
struct GridNodeRecord {
    bool contracted = false;
    int span = 0;
    int subNodes = 0;
    int addedAt = 0;  // the display row it was added at
};

class GridDataHost {
public:
    virtual ~GridDataHost() = default;

    // The text of a cell as the grid shows it (display-text hooks applied); by default the
    // store's Cells.
    virtual QString displayText(const CellStore& store, int ACol, int ARow) const;
    // A cell with a check box answers true and its state.
    virtual bool checkBox(const CellStore& store, int ACol, int ARow, bool& checked) const;
    // The cell's picture key (bitmap, icon or image index); -1 without one.
    virtual int imageKey(const CellStore& store, int ACol, int ARow) const;

    // Node records live in the column-0 cell of their row; props may be null.
    virtual bool isNode(const TCellProperties* props) const;
    virtual bool isSummary(const TCellProperties* props) const;
    virtual GridNodeRecord nodeRecord(const TCellProperties& props) const;
    // Makes the cell a node with that record (or updates it).
    virtual void setNodeRecord(TCellProperties& props, const GridNodeRecord& record);
    // Removes the node record; the cell's other properties stay.
    virtual void removeNodeRecord(TCellProperties& props);

    // Sorting: the column's style, prefix and suffix (the grid's format hook).
    virtual void cellFormat(int ACol, TSortStyle& style, QString& prefix, QString& suffix) const;
    // ssCustom and ssRaw: true when the grid has a comparison, with its result in res.
    virtual bool customCompare(const QString& t1, const QString& t2, int& res) const;
    virtual bool rawCompare(int ACol, int ARow1, int ARow2, int& res) const;

    // Filtering: the text of fcCalculated (the grid's filter-text hook); by default the raw
    // text.
    virtual QString filterCellText(const CellStore& store, int ACol, int ARow) const;
    // The application's last word on a row (OnCustomFilter); true when it gave one.
    virtual bool customFilter(int ARow, bool& accept) const;
};

}  // namespace zfw
