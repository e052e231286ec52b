#pragma once
// Column and row calculations over the cell store without a widget: sum, average, minimum,
// maximum, population standard deviation and distinct count of a column over a row range, and
// sum, average, minimum and maximum of a row over a column range. They serve the footer, the
// group results and applications. Cells are read as the grid's typed float access reads them:
// mini-HTML removed, the locale's separators, "" and "-" as 0.

#include "grid/core/CellStore.h"
#include "grid/core/GridDataHost.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zfw {

// A number or the grid's error message (ok false).
struct GridNumber {
    bool ok = true;
    double value = 0.0;
    QString error;
};

// The grid's typed float reading of a cell text: mini-HTML removed, reduced to its numeric
// part, "" and "-" as 0, "(3.5)" as -3.5; any other non-number is an error.
GridNumber ReadGridFloat(const QString& text, const GridLocaleSettings& locale);

// What the calculations need to know of the grid beyond the store.
struct GridCalcSettings {
    GridShape shape;
    GridLocaleSettings locale;
    // The floating footer takes the last row, so the last data row is RowCount - 2.
    bool footerVisible = false;
    // Rows are grouped under header rows: node and summary rows then hold group results and
    // stay out of sums, minimums and maximums.
    bool grouped = false;
    // Told of the walk of ColumnSum, ColumnMin, ColumnMax, ColumnStdDev and ColumnDistinct:
    // the first row of the range, each row counted (every row for the distinct count), and
    // the end with -1. The grid passes these on as its export notices.
    enum class Walk : std::uint8_t { Start, Row, Done };
    std::function<void(Walk step, int row)> walked;
};

// One row of a column range as the calculations read it.
struct CalcCell {
    double value = 0.0;
    bool number = true;    // the text reads as a number (value); else the float error
    bool included = true;  // counts in sums, minimums and maximums
};

// A column range read once: the results are folds over these rows, so that whoever keeps them
// (the footer, row by row as cells change) gets what a full pass gets, to the last bit.
struct ColumnValues {
    int from = 0;  // the range asked for, -1 resolved
    int to = -1;
    bool real = false;  // rows are real indexes
    int first = 0;      // the row of cells[0]: max(from, 0)
    // Rows first .. min(to, last row of the store); the rest of the range reads as empty.
    std::vector<CalcCell> cells;
    // Row `from` read by display row: where the minimum and maximum start.
    GridNumber start;

    double sum() const;
    double avg() const;
    GridNumber extreme(bool wantMax) const;
    GridNumber stdDev() const;
};

class GridCalc {
public:
    GridCalc(const CellStore& store, const GridDataHost& host, const GridCalcSettings& settings);

    // Column operations (real column ACol). FromRow or ToRow -1 takes the normal rows:
    // FixedRows .. RowCount - FixedFooters - 1. A range reaching past the last data row is
    // read by real row, hidden rows included (what the footer passes when it counts them).
    // Non-numbers are skipped; a merged area counts once, through its base cell.
    double ColumnSum(int ACol, int FromRow, int ToRow) const;
    // ColumnSum over the number of rows in the range, every row counted; 0 for an empty range.
    double ColumnAvg(int ACol, int FromRow, int ToRow) const;
    // Start from row FromRow, whose text must be a number (else the error).
    GridNumber ColumnMin(int ACol, int FromRow, int ToRow) const;
    GridNumber ColumnMax(int ACol, int FromRow, int ToRow) const;
    // Population form over every row of the range; any non-number is an error. 0 for an empty
    // range (there is nothing to deviate from).
    GridNumber ColumnStdDev(int ACol, int FromRow, int ToRow) const;
    // Different display texts, case ignored; the empty text is one of them.
    double ColumnDistinct(int ACol, int FromRow, int ToRow) const;
    // The application's result (Res starts at 0); 0 without a handler.
    double ColumnCustomCalc(
        int ACol, int FromRow, int ToRow,
        const std::function<void(int ACol, int FromRow, int ToRow, double& Res)>& handler) const;

    // Where a column range is read: the range asked for (-1 resolved to the normal rows), the
    // rows inside the store (first .. last) and whether they are real rows.
    struct Rows {
        int from = 0;
        int to = -1;
        int first = 0;
        int last = -1;
        bool real = false;
    };
    Rows columnRows(int FromRow, int ToRow) const;
    // The rows of the range as the folds read them.
    ColumnValues readColumn(int ACol, int FromRow, int ToRow) const;
    // Row r of a range read by real (real) or display row.
    CalcCell readCell(int ACol, int r, bool real) const;
    // The start of the minimum and maximum for a range from row `from`.
    GridNumber readStart(int ACol, int from) const;
    // What ColumnDistinct tells apart for row r of such a range.
    QString distinctKey(int ACol, int r, bool real) const;

    // Row operations over the real columns fromCol..toCol of display row ARow.
    double RowSum(int ARow, int fromCol, int toCol) const;
    // 0 for an empty range.
    double RowAvg(int ARow, int fromCol, int toCol) const;
    GridNumber RowMin(int ARow, int fromCol, int toCol) const;
    GridNumber RowMax(int ARow, int fromCol, int toCol) const;

private:
    struct Range {
        int from = 0;
        int to = -1;
        bool real = false;  // rows are real indexes
    };
    Range columnRange(int FromRow, int ToRow) const;
    // The cell of row r of the range: its text with the display hooks, whether it is hidden,
    // a merged non-base cell, or a node or summary row.
    struct RowCell {
        QString text;
        bool hidden = false;
        bool nonBase = false;
        bool header = false;
    };
    RowCell rowCell(int ACol, int r, bool real) const;
    // Included in sums, minimums and maximums.
    bool included(const RowCell& cell) const;
    // The smallest or largest number among the start text and the texts `included` gives for
    // first..last (null: left out); non-numbers skipped, the start text must be a number.
    GridNumber extreme(const QString& startText, int first, int last, bool wantMax,
                       const std::function<const QString*(int i)>& included) const;
    GridNumber rowExtreme(int ARow, int fromCol, int toCol, bool wantMax) const;
    // The walk of a column range read once, told to the settings' listener.
    void tellWalk(const ColumnValues& v) const;
    GridNumber read(const QString& text) const { return ReadGridFloat(text, m_settings.locale); }

    const CellStore& m_store;
    const GridDataHost& m_host;
    GridCalcSettings m_settings;
};

}  // namespace zfw
