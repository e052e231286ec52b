#pragma once
// Spreadsheet cell addresses: column letters as bijective base 26 (A = 1 ... Z = 26, AA = 27,
// ZZ = 702, XFD = 16384) and A1-style references with or without "$".

#include <QString>
#include <QStringView>

namespace zfw {

// The largest column and row a workbook holds.
inline constexpr int kMaxSheetCols = 16384;
inline constexpr int kMaxSheetRows = 1048576;

// Letters of 1-based column number col; "" for col < 1.
QString ColumnLetters(int col);
// 1-based number of the letters (either case); 0 when empty, not letters, or beyond
// kMaxSheetCols.
int ColumnNumber(QStringView letters);

struct CellRef {
    int col = 0;  // 1-based
    int row = 0;  // 1-based
};

// "B7", "$B$7", "b7": true with col and row within the sheet's limits; false for anything
// else (no letters, no digits, trailing characters, zero or too large).
bool ParseCellRef(QStringView text, CellRef& ref);

struct CellArea {
    CellRef first;
    CellRef last;
    qint64 cols() const { return qint64(last.col) - first.col + 1; }
    qint64 rows() const { return qint64(last.row) - first.row + 1; }
};

// "B2:D4" or one cell "C3", with or without "$"; the corners are put in order.
bool ParseCellArea(QStringView text, CellArea& area);

}  // namespace zfw
