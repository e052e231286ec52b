#pragma once
// Widget-free rules of the grid's optional keys: where an arrow key wraps at the edge of the
// normal cells, and the type-ahead text of the incremental search with its lookup.

#include "grid/core/CellStore.h"
#include "grid/core/FrameworkGridTypes.h"
#include "grid/core/GridSettingsEnums.h"

#include <QString>

#include <optional>

namespace zfw {

// The normal cells: the first and last column and row the cursor may take.
struct GridNormalBounds {
    int firstCol = 0;
    int lastCol = 0;
    int firstRow = 0;
    int lastRow = 0;
};

// After the arrow `key` moved the cursor from `before` to `after`: the cell it wraps to when
// `before` was on the edge in the key's direction (caLoop: the other edge, same line; caSnake:
// also one line on, where there is one), else nothing. caDefault never wraps.
std::optional<TGridCoord> cursorWrapTarget(TCursorAdvance mode, int key, TGridCoord before,
                                           const GridNormalBounds& bounds);

// The text typed for the incremental search. Typing pauses longer than kResetMs start a new
// text, as the grid's timer would have cleared it.
class IncrementalSearchText {
public:
    static constexpr qint64 kResetMs = 2000;
    // One typed character at nowMs (a monotonic clock). Incremental: appended, Backspace (8)
    // removes the last one; otherwise the character alone. Answers the text to look for,
    // upper-cased.
    QString type(char16_t ch, bool incremental, qint64 nowMs);
    void clear() { m_text.clear(); }
    // Forgets the text once the pause since the last character reached kResetMs; true when
    // it did.
    bool expire(qint64 nowMs);
    const QString& text() const { return m_text; }

private:
    QString m_text;
    qint64 m_lastMs = 0;
};

// The first row from firstRow on whose text in real column ACol, tags of mini-HTML removed,
// starts with `upper` when upper-cased; -1 when none, for an empty text, a column outside the
// grid or a grid without two rows.
int typeAheadRow(const CellStore& store, int ACol, int firstRow, const QString& upper);

}  // namespace zfw
