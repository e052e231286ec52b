// The string grid's column and row calculations, its floating footer results, highlighting,
// cell checking and font scaling: the grid's settings and events handed to the widget-free core
// (GridCalc, GridFooterCalc, GridHighlighter, GridChecker).

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtGridFormat.h"
#include "grid/core/GridCalc.h"
#include "grid/core/GridCheck.h"
#include "grid/core/GridHighlight.h"
#include "grid/io/GridIO.h"

#include <QtGlobal>

#include <cmath>

namespace zfw {

// Creates the footer calculator on first use and keeps it from then on. The settings provider
// captures the grid pointer and reads the grid's properties each time it is called, so every call
// sees the grid as it is at that moment rather than as it was when the calculator was built.
TExtStringGrid::CalcState& TExtStringGrid::calcState()
{
    if (!d->m_calc.footer) {
        TExtStringGrid* grid = this;
        d->m_calc.footer = std::make_unique<GridFooterCalc>(ops(), dataHost());
        d->m_calc.footer->setSettingsProvider([grid] {
            GridFooterSettings s;
            const FloatingFooterLayout layout = grid->FloatingFooter.layout();
            // Footer results are enabled only when the layout has exactly one fixed footer row and
            // EnableCalculation is set. Zero footer rows, or two or more, disable them even with
            // EnableCalculation on.
            s.enabled = layout.fixedFooters == 1 && grid->FloatingFooter.EnableCalculation;
            s.calculateHiddenRows = grid->FloatingFooter.CalculateHiddenRows;
            s.calc = grid->calcSettings();
            // Uses the column's own float pattern. When FormatFloatPattern gives no value, the
            // footer text is an empty string rather than a failure.
            s.formatFloat = [grid](int ACol, double v) {
                return FormatFloatPattern(grid->GetFloatFormat(ACol), v).value_or(QString());
            };
            // OnFooterCalc takes precedence over FloatingFooter.OnCalcFooter. With neither handler
            // set, nullopt tells the calculator there is no custom result, which is different from
            // a handler that left the value empty.
            s.custom = [grid](int ACol, int ARow) -> std::optional<QString> {
                QString value;
                if (grid->OnFooterCalc)
                    grid->OnFooterCalc(grid, ACol, ARow, value);
                else if (grid->FloatingFooter.OnCalcFooter)
                    grid->FloatingFooter.OnCalcFooter(grid, ACol, ARow, value);
                else
                    return std::nullopt;
                return value;
            };
            return s;
        });
    }
    return d->m_calc;
}

// Builds the settings shared by the footer and by the calculations an application calls. It uses
// the same one-footer-row test as the footer provider, and a grid counts as grouped whenever
// GroupColumn is not -1.
GridCalcSettings TExtStringGrid::calcSettings() const
{
    GridCalcSettings s;
    s.shape = dataShape();
    s.locale = dataLocale();
    s.footerVisible = FloatingFooter.layout().fixedFooters == 1;
    s.grouped = GroupColumn != -1;
    return s;
}

// Builds a new calculator on each call, with settings read at that moment. Each walk step maps to
// an export notification: Start and Row pass the row on, while Done always reports row -1.
GridCalc TExtStringGrid::gridCalc()
{
    // The calculations an application calls report their walk as an export does.
    GridCalcSettings s = calcSettings();
    s.walked = [this](GridCalcSettings::Walk step, int row) {
        switch (step) {
        case GridCalcSettings::Walk::Start:
            ExportNotification(TGridExportState::esExportStart, row);
            break;
        case GridCalcSettings::Walk::Row:
            ExportNotification(TGridExportState::esExportNextRow, row);
            break;
        case GridCalcSettings::Walk::Done:
            ExportNotification(TGridExportState::esExportDone, -1);
            break;
        }
    };
    return GridCalc(store(), dataHost(), s);
}

// Calculations

double TExtStringGrid::ColumnSum(int ACol, int FromRow, int ToRow)
{
    // Every column and row calculation below goes through a freshly built GridCalc, so changes to
    // shape, locale or grouping take effect on the next call.
    return gridCalc().ColumnSum(ACol, FromRow, ToRow);
}

double TExtStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow)
{
    return gridCalc().ColumnAvg(ACol, FromRow, ToRow);
}

GridNumber TExtStringGrid::ColumnMin(int ACol, int FromRow, int ToRow)
{
    return gridCalc().ColumnMin(ACol, FromRow, ToRow);
}

GridNumber TExtStringGrid::ColumnMax(int ACol, int FromRow, int ToRow)
{
    return gridCalc().ColumnMax(ACol, FromRow, ToRow);
}

GridNumber TExtStringGrid::ColumnStdDev(int ACol, int FromRow, int ToRow)
{
    return gridCalc().ColumnStdDev(ACol, FromRow, ToRow);
}

double TExtStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow)
{
    return gridCalc().ColumnDistinct(ACol, FromRow, ToRow);
}

// Without an OnColumnCalc handler the result is 0.0 and no GridCalc is built, so no export
// notifications are sent.
double TExtStringGrid::ColumnCustomCalc(int ACol, int FromRow, int ToRow)
{
    if (!OnColumnCalc)
        return 0.0;
    return gridCalc().ColumnCustomCalc(ACol, FromRow, ToRow,
                                       [this](int c, int f, int t, double& res) {
                                           OnColumnCalc(this, c, f, t, res);
                                       });
}

// Takes the same path as ColumnCustomCalc but calls OnGroupCalc, and also returns 0.0 when that
// handler is unset.
double TExtStringGrid::DoGroupCalc(int ACol, int FromRow, int ToRow)
{
    if (!OnGroupCalc)
        return 0.0;
    return gridCalc().ColumnCustomCalc(ACol, FromRow, ToRow,
                                       [this](int c, int f, int t, double& res) {
                                           OnGroupCalc(this, c, f, t, res);
                                       });
}

double TExtStringGrid::RowSum(int ARow, int FromCol, int ToCol)
{
    return gridCalc().RowSum(ARow, FromCol, ToCol);
}

double TExtStringGrid::RowAvg(int ARow, int FromCol, int ToCol)
{
    return gridCalc().RowAvg(ARow, FromCol, ToCol);
}

GridNumber TExtStringGrid::RowMin(int ARow, int FromCol, int ToCol)
{
    return gridCalc().RowMin(ARow, FromCol, ToCol);
}

GridNumber TExtStringGrid::RowMax(int ARow, int FromCol, int ToCol)
{
    return gridCalc().RowMax(ARow, FromCol, ToCol);
}

// Floating footer

void TExtStringGrid::DoCalcFooter(int ACol) { calcState().footer->calcFooter(ACol); }

// Reading or setting a column's calculation type creates the footer calculator if it does not
// exist yet.
TColumnCalcType TExtStringGrid::ColumnCalc(int ACol)
{
    return calcState().footer->columnCalc(ACol);
}

void TExtStringGrid::SetColumnCalc(int ACol, TColumnCalcType Value)
{
    calcState().footer->setColumnCalc(ACol, Value);
}

// Never creates the calculator, so a grid whose footer was never used reports 0 recalculations.
long long TExtStringGrid::FooterRecalculations() const
{
    return d->m_calc.footer ? d->m_calc.footer->recalculations() : 0;
}

// Applies the footer count and the hidden last row, then lays out the bottom panels, and repaints
// at the end so the whole change shows in one redraw.
void TExtStringGrid::applyFooterLayout(const FloatingFooterLayout& layout)
{
    FixedFooters = layout.fixedFooters;
    SetHideLastRow(layout.hideLastRow);
    layoutBottomPanels();
    // The footer calculator listens from the moment a footer can show results.
    if (layout.fixedFooters == 1)
        calcState();
    Invalidate();
}

// Only repaints; it asks the footer calculator for nothing.
void TExtStringGrid::UpdateFooter() { Invalidate(); }

// Highlighting

QString TExtStringGrid::HilightText(bool DoCase, const QString& S, const QString& Text)
{
    // These static text helpers forward to the namespace functions of the same name and use no
    // grid state.
    return zfw::HilightText(DoCase, S, Text);
}

QString TExtStringGrid::MarkText(bool DoCase, const QString& S, const QString& Text)
{
    return zfw::MarkText(DoCase, S, Text);
}

QString TExtStringGrid::UnHilightText(const QString& S) { return zfw::UnHilightText(S); }

QString TExtStringGrid::UnMarkText(const QString& S) { return zfw::UnMarkText(S); }

// A new highlighter is made on each call from the current data shape, so it always matches the
// grid's current size.
GridHighlighter TExtStringGrid::highlighter() { return GridHighlighter(ops(), dataShape()); }

void TExtStringGrid::HilightInCell(bool DoCase, int Col, int Row, const QString& HiText)
{
    highlighter().HilightInCell(DoCase, Col, Row, HiText);
}

void TExtStringGrid::MarkInCell(bool DoCase, int Col, int Row, const QString& HiText)
{
    highlighter().MarkInCell(DoCase, Col, Row, HiText);
}

void TExtStringGrid::HilightInCol(bool DoFixed, bool DoCase, int Col, const QString& HiText)
{
    highlighter().HilightInCol(DoFixed, DoCase, Col, HiText);
}

void TExtStringGrid::MarkInCol(bool DoFixed, bool DoCase, int Col, const QString& HiText)
{
    highlighter().MarkInCol(DoFixed, DoCase, Col, HiText);
}

void TExtStringGrid::HilightInRow(bool DoFixed, bool DoCase, int Row, const QString& HiText)
{
    highlighter().HilightInRow(DoFixed, DoCase, Row, HiText);
}

void TExtStringGrid::MarkInRow(bool DoFixed, bool DoCase, int Row, const QString& HiText)
{
    highlighter().MarkInRow(DoFixed, DoCase, Row, HiText);
}

void TExtStringGrid::HilightInGrid(bool DoFixed, bool DoCase, const QString& HiText)
{
    highlighter().HilightInGrid(DoFixed, DoCase, HiText);
}

void TExtStringGrid::MarkInGrid(bool DoFixed, bool DoCase, const QString& HiText)
{
    highlighter().MarkInGrid(DoFixed, DoCase, HiText);
}

void TExtStringGrid::UnHilightInCell(int Col, int Row) { highlighter().UnHilightInCell(Col, Row); }

void TExtStringGrid::UnMarkInCell(int Col, int Row) { highlighter().UnMarkInCell(Col, Row); }

void TExtStringGrid::UnHilightInCol(bool DoFixed, int Col)
{
    highlighter().UnHilightInCol(DoFixed, Col);
}

void TExtStringGrid::UnMarkInCol(bool DoFixed, int Col) { highlighter().UnMarkInCol(DoFixed, Col); }

void TExtStringGrid::UnHilightInRow(bool DoFixed, int Row)
{
    highlighter().UnHilightInRow(DoFixed, Row);
}

void TExtStringGrid::UnMarkInRow(bool DoFixed, int Row) { highlighter().UnMarkInRow(DoFixed, Row); }

void TExtStringGrid::UnHilightInGrid(bool DoFixed) { highlighter().UnHilightInGrid(DoFixed); }

void TExtStringGrid::UnMarkInGrid(bool DoFixed) { highlighter().UnMarkInGrid(DoFixed); }

// Checking

GridChecker TExtStringGrid::gridChecker()
{
    // The checker works in real columns. Its view of the focused cell turns the display column
    // into a real one, and moving focus turns the real column back into a display column before
    // MoveToCell.
    GridCheckFocus focus;
    focus.current = [this] { return QPoint(RealColIndex(Col()), Row()); };
    focus.moveTo = [this](int ACol, int ARow) { MoveToCell(DisplColIndex(ACol), ARow); };
    return GridChecker(ops(), dataShape(), CellChecker, std::move(focus));
}

bool TExtStringGrid::CheckCell(int Col, int Row) { return gridChecker().CheckCell(Col, Row); }

bool TExtStringGrid::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    return gridChecker().CheckCells(FromCol, FromRow, ToCol, ToRow);
}

bool TExtStringGrid::CheckCol(bool DoFixed, int Col)
{
    return gridChecker().CheckCol(DoFixed, Col);
}

bool TExtStringGrid::CheckRow(bool DoFixed, int Row)
{
    return gridChecker().CheckRow(DoFixed, Row);
}

bool TExtStringGrid::CheckGrid(bool DoFixed) { return gridChecker().CheckGrid(DoFixed); }

GridNumber TExtStringGrid::CellToReal(int ACol, int ARow)
{
    // Reads the cell as a number using the grid's data locale.
    return zfw::CellToReal(store(), ACol, ARow, dataLocale());
}

// Scaling

namespace {

// The platform's multiply-divide: a 64-bit product divided with rounding half away from zero.
int mulDiv(int value, int M, int D)
{
    const qint64 p = qint64(value) * M;
    // Rounds half away from zero on magnitudes and restores the sign at the end. For example,
    // mulDiv(7, 3, 2) gives p = 21 and q = (21 + 1) / 2 = 11; mulDiv(-7, 3, 2) gives -11.
    const qint64 q = (std::abs(p) + std::abs(qint64(D)) / 2) / std::abs(qint64(D));
    return int((p < 0) != (D < 0) ? -q : q);
}

void scaleFont(QFont& font, int M, int D)
{
    // A pixel size is preferred over a point size. A font with neither size positive keeps its
    // size. The result is at least 1: a point size of 1 scaled by 1/3 gives mulDiv = (1 + 1) / 3 =
    // 0, which becomes 1.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, mulDiv(font.pixelSize(), M, D)));
    else if (font.pointSize() > 0)
        font.setPointSize(std::max(1, mulDiv(font.pointSize(), M, D)));
}

}  // namespace

// A non-positive multiplier is ignored as well, so scaling never flips or zeroes a font.
void TExtStringGrid::ChangeScale(int M, int D)
{
    // A zero divisor would scale to nothing: treated as "no change", as M equal to D is.
    if (M == D || D == 0 || M <= 0)
        return;
    // Only the fixed font and the active-cell font are scaled here. One repaint follows.
    scaleFont(FixedFont, M, D);
    scaleFont(ActiveCellFont, M, D);
    Invalidate();
}

}  // namespace zfw
