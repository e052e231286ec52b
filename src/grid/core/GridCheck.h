#pragma once
// Checking cells with a checker the application supplies: it may correct a cell's text or mark
// the errors in it, and the grid reports whether anything changed. Also a cell read as a number
// with the position of the first character that could not be read.

#include "grid/core/GridCalc.h"
#include "grid/core/GridDataHost.h"
#include "grid/core/GridOps.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

namespace zfw {

// The checker: a descendant overrides Correct and MarkError (e.g. wrapping words it rejects in
// error tags). Every flag starts off. A QObject so that a grid holding it hears of its end.
class TExtStringGridCheck : public QObject {
public:
    virtual ~TExtStringGridCheck() = default;

    // While checking, make each cell checked the current one; the current cell comes back after.
    bool GotoCell = false;
    // After an edit, the new value goes through Correct, and through MarkError.
    bool AutoCorrect = false;
    bool AutoMarkError = false;
    // CheckCell passes the text through Correct, and through MarkError.
    bool UseCorrect = false;
    bool UseMarkError = false;

    virtual QString MarkError(int ACol, int ARow, const QString& s) { return s; }
    virtual QString Correct(int ACol, int ARow, const QString& s) { return s; }
    virtual void StartCheck() {}
    virtual void StopCheck() {}
};

// The grid's current cell, for GotoCell; either may be empty.
struct GridCheckFocus {
    std::function<QPoint()> current;                 // (col, row)
    std::function<void(int ACol, int ARow)> moveTo;  // anchor moved, cell shown
};

class GridChecker {
public:
    // checker may be null: every check then passes and nothing changes.
    GridChecker(GridOps& ops, const GridShape& shape, TExtStringGridCheck* checker,
                GridCheckFocus focus = {});

    // True when the check left the text as it was (error tags aside).
    bool CheckCell(int Col, int Row);
    // Every cell of the range, rows outer, each one even after a failure; true when all passed.
    bool CheckCells(int FromCol, int FromRow, int ToCol, int ToRow);
    // DoFixed: every row; else FixedRows .. RowCount - FixedFooters - 1.
    bool CheckCol(bool DoFixed, int Col);
    // DoFixed: every column; else FixedCols .. ColCount - FixedRightCols - 1.
    bool CheckRow(bool DoFixed, int Row);
    bool CheckGrid(bool DoFixed);

private:
    GridOps& m_ops;
    GridShape m_shape;
    TExtStringGridCheck* m_checker;
    GridCheckFocus m_focus;
};

// The cell's text read as a number: "" is 0, "(12.5)" is -12.5; what cannot be read gives
// "Error at position: <p> in Cell [<col>, <row>]." with the 1-based position in the number
// part of the text (a value beyond the range of a double at position 1).
GridNumber CellToReal(const CellStore& store, int ACol, int ARow, const GridLocaleSettings& locale);

// The strict number reader behind CellToReal: 0 and the value when the whole text is one
// number ([sign] digits [. digits] [e [sign] digits], at least one digit), else the 1-based
// position of the first character that does not fit.
int ReadNumberPosition(const QString& text, double& value);

}  // namespace zfw
