#pragma once
// Finding and replacing cell texts without a widget: a walk over the cells from a start cell,
// in column or row order, forwards or backwards, that stops at the first cell matching the
// search text under a set of options; replacing in every cell such walks find; and the
// type-ahead lookup of a row by the start of its text. Texts are read through the host's
// display text, so the grid's hooks apply as they do on screen.

#include "grid/core/GridDataHost.h"
#include "grid/core/GridOps.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

namespace zfw {

// The find options, one bit each in this order.
enum TFindParameter : std::uint16_t {
    fnMatchCase = 1 << 0,
    fnMatchFull = 1 << 1,
    fnMatchRegular = 1 << 2,
    fnDirectionLeftRight = 1 << 3,
    fnMatchStart = 1 << 4,
    fnFindInCurrentRow = 1 << 5,
    fnFindInCurrentCol = 1 << 6,
    fnIncludeFixed = 1 << 7,
    fnAutoGoto = 1 << 8,
    fnIgnoreHTMLTags = 1 << 9,
    fnBackward = 1 << 10,
    fnIncludeHiddenColumns = 1 << 11,
    fnFindInPresetCol = 1 << 12,
    fnFindInPresetRow = 1 << 13,
    fnSelectedCells = 1 << 14,
    fnIncludeHiddenRows = 1 << 15,
};
using TFindParams = std::uint16_t;

// Where the walk may look besides the grid: the current cell, the preset row and column and
// the selection (display indexes).
struct GridFindPlace {
    int col = 0;
    int row = 0;
    int presetCol = 0;
    int presetRow = 0;
    TCellRange selection{};
};

// What FindNext continues from.
struct GridFindState {
    TFindParams params = 0;
    QString text;
    QPoint cell{-1, -1};
};

class GridFinder {
public:
    GridFinder(GridOps& ops, const GridDataHost& host, const GridShape& shape,
               const GridLocaleSettings& locale, GridFindState& state);

    // The first matching cell after start in the walk, (-1, -1) when none; (-1, -1) as start
    // begins at the walk's first cell (its last one backwards). Columns are display columns,
    // real ones with fnIncludeHiddenColumns; rows are display rows, real ones with
    // fnIncludeHiddenRows. The walk never wraps.
    QPoint find(QPoint start, const QString& text, TFindParams params,
                const GridFindPlace& place = {});
    // find from (-1, -1), and from the last cell found with the last text and options.
    QPoint findFirst(const QString& text, TFindParams params, const GridFindPlace& place = {});
    QPoint findNext(const GridFindPlace& place = {});
    // Rewrites every occurrence of from in each cell found; the number of cells changed. With
    // fnMatchCase only the exact case is replaced.
    int replace(const QString& from, const QString& to, TFindParams params,
                const GridFindPlace& place = {});
    // The first normal row whose text in the column, tags removed and cut to the length of
    // text, upper-cased equals text (given upper-cased); -1 when none.
    int search(const QString& text, int column) const;

    // Whether one cell matches (the column as the options read it).
    bool cellMatches(int col, int row, const QString& text, TFindParams params) const;

    // The walk reads the cells' wide texts as stored (unpacked), not their display texts.
    bool wide = false;
    // Told the row of each cell before it is tested.
    std::function<void(int row)> onCell;
    // Told the display row of each cell replace rewrites (not for a hidden row's cell).
    std::function<void(int row)> onReplaced;

private:
    class Matcher;
    QString cellText(int col, int row, TFindParams params) const;

    GridOps& m_ops;
    const GridDataHost& m_host;
    GridShape m_shape;
    GridLocaleSettings m_locale;
    GridFindState& m_state;
};

}  // namespace zfw
