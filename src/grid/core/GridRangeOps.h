#pragma once
// Row and range operations without a widget: removing rows by a list, by check box or by
// repeated texts (node spans kept right), exchanging rows and columns, and the range tools
// (colour, trim, fills, merging runs of equal texts, joining columns, numbering, a cell lookup,
// typed dates and times). Every change goes through GridOps. Columns are display columns and
// rows display rows unless named real.

#include "grid/core/GridDataHost.h"
#include "grid/core/GridOps.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zfw {

class GridRangeOps {
public:
    GridRangeOps(GridOps& ops, GridDataHost& host, const GridShape& shape,
                 const GridLocaleSettings& locale);

    // Rows
    // Removes the listed rows in one step; node spans covering them shrink, node rows removed
    // leave their remaining rows one level up. nodeCount (may be null) counts removed nodes
    // down. False when nothing was removed.
    bool removeRowList(std::vector<int> rows, int* nodeCount = nullptr);
    // RowIndex outside the rows does nothing; the count is clipped to the rows there are.
    bool removeRows(int RowIndex, int RCount, int* nodeCount = nullptr);
    // Normal rows whose check box in the (real) column is as given.
    int removeCheckedRows(int CheckBoxColumn, bool RemoveChecked, int* nodeCount = nullptr);
    // Normal rows whose text in the display column repeats an earlier row's; DoCase compares
    // case-sensitively. The number of rows removed.
    int removeDuplicates(int DCol, bool DoCase, int* nodeCount = nullptr);
    // The rows removeDuplicates removes, ascending.
    std::vector<int> duplicateRows(int DCol, bool DoCase) const;
    bool swapRows(int ARow1, int ARow2);
    bool swapColumns(int DCol1, int DCol2);

    // Ranges
    void colorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor);
    // Leading and trailing characters up to blank removed; real columns.
    void trimRect(int ACol1, int ARow1, int ACol2, int ARow2);
    // The fills write row by row over every cell (DoFixed) or the normal cells.
    void textFill(bool DoFixed, const QString& Txt);
    // The pattern's first conversion gets the column, the second the row; a pattern that does
    // not take two integers leaves the cells as they are and answers false.
    bool formatFill(bool DoFixed, const QString& Fmt);
    // Integers 0..Rnd-1 from a generator seeded with seed: the same seed, the same texts.
    void randomFill(bool DoFixed, int Rnd, std::uint32_t seed = 1);
    void linearFill(bool DoFixed);
    // Merges runs of equal texts down a column or along a row; without MainMerge only where
    // the rows (columns) are merged alike elsewhere.
    void mergeColumnCells(int ACol, bool MainMerge);
    void mergeRowCells(int ARow, bool MainMerge);
    // The merged areas that start in the column above the last normal row (in the row left
    // of the last normal column): the footer rows and the right fixed columns keep theirs.
    void splitColumnCells(int ACol);
    void splitRowCells(int ARow);
    void splitAllCells();
    // Column 1's text becomes the trimmed join of both; then column 2 is removed.
    void mergeCols(int DCol1, int DCol2, const QString& Separator);
    // The join alone, every row below the fixed rows; false (nothing written) for columns
    // that are not two different shown columns.
    bool joinCols(int DCol1, int DCol2, const QString& Separator);
    // Numbers the normal rows of a column (the normal columns of a row).
    void autoNumberCol(int ACol, int start = 0, int offset = 0, bool descending = false);
    void autoNumberRow(int ARow, int start = 0, int offset = 0, bool descending = false);
    // The first cell (rows outer) whose raw text equals SubStr exactly.
    bool isCell(const QString& SubStr, int& ACol, int& ARow) const;

    // Typed dates and times
    // The locale's short date; empty for a date <= 0 unless showNull.
    static QString dateText(double date, bool showNull, const GridLocaleSettings& locale);
    static QString timeText(double time, const GridLocaleSettings& locale);
    // Empty when the text is no date (time).
    static std::optional<double> parseDate(const QString& text, const GridLocaleSettings& locale);
    static std::optional<double> parseTime(const QString& text, const GridLocaleSettings& locale);
    // The locale's short date format with the whole year: a two-digit year would read back in
    // another century.
    static QString wholeYearShortDateFormat(const QLocale& locale);

private:
    struct Range {
        int left, top, right, bottom;
    };
    Range fillRange(bool DoFixed) const;
    void fill(bool DoFixed, const std::function<QString(int c, int r)>& text);
    int lastRow() const;

    GridOps& m_ops;
    GridDataHost& m_host;
    GridShape m_shape;
    GridLocaleSettings m_locale;
};

}  // namespace zfw
