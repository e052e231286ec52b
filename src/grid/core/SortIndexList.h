#pragma once
// The columns of a multi-column sort in priority order, each with its direction: an entry is
// the column in the low 31 bits and the top bit set for a descending sort.

#include "grid/core/IntList.h"

#include <QString>

#include <cstdint>

namespace zfw {

class TSortIndexList : public TIntList {
public:
    static constexpr std::uint32_t kDescendingBit = 0x80000000u;
    static constexpr int kMaxColumn = 0x7FFFFFFF;

    // Appends the column (0..kMaxColumn), descending when not Ascending; fires OnChange.
    // A negative column is refused (false) and nothing is added.
    bool AddIndex(int ColumnIndex, bool Ascending);
    // The position of the first entry of the column; -1 when absent.
    int FindIndex(int ColumnIndex) const;
    // Flips the direction of the column's first entry (OnChange fires); nothing when absent.
    void ToggleIndex(int ColumnIndex);
    // The column of entry i; -1 for an index outside the list.
    int SortColumns(int i) const;
    // Keeps the direction and replaces the column; false for a bad index or column.
    bool SetSortColumns(int i, int ColumnIndex);
    // Entry i is ascending; false for an index outside the list.
    bool SortDirections(int i) const;
    bool SetSortDirections(int i, bool Ascending);

    // "u" or "d" and the decimal column of every entry, joined by ";"; empty for none. The
    // whole column is written: an old form kept only its low 16 bits, so a column above 65535
    // came back as another one. Columns up to 65535 give the same text as before.
    QString SaveToString() const;
    // Reads a SaveToString text: pieces up to each ";", a piece shorter than 2 characters
    // skipped, "u" ascending and any other letter descending, then the column. A text with a
    // column that is no whole number within 0..kMaxColumn is refused whole: the list stays
    // as it was, the answer is false and *badPiece (when given) names the piece. On success
    // the list is cleared (no OnChange) and each entry added (one OnChange each).
    bool LoadFromString(const QString& s, QString* badPiece = nullptr);
};

}  // namespace zfw
