// The string grid sized to its width or its cells: rows to their content, columns fitted to
// the width, the stretch column, and the grid's client area to its cells.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/io/GridIO.h"
#include "grid/settings/GridSizing.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>

namespace zfw {

void TExtStringGrid::AutoSizeRows(bool DoFixedRows, int Padding)
{
    if (RowCount() == 0)
        return;
    const int first = DoFixedRows ? 0 : FixedRows();
    // The rows are announced as an export announces them, so that a descendant can show the
    // progress of sizing a long grid.
    ExportNotification(TGridExportState::esExportStart, first);
    BeginUpdate();
    for (int r = first; r < RowCount(); ++r) {
        ExportNotification(TGridExportState::esExportNextRow, r);
        if (WordWrap()) {
            AutoSizeRow(r, 0);
            if (Padding != 0)
                SetRowHeights(r,
                              ClampToLimits(RowHeights(r) + Padding, MinRowHeight, MaxRowHeight));
        } else {
            SetRowLineHeight(r, MaxRowLineCount(r), Padding);
        }
    }
    EndUpdate();
    refreshScrollBars();
    ExportNotification(TGridExportState::esExportDone, -1);
}

void TExtStringGrid::AutoFitColumns(bool DoFixedCells)
{
    const int n = ColCount();
    if (n == 0)
        return;
    FitColumnsInput in;
    for (int c = 0; c < n; ++c)
        in.widths.push_back(ColWidths(c));
    in.first = DoFixedCells ? 0 : FixedCols();
    in.last = DoFixedCells ? n - 1 : n - FixedRightCols - 1;
    in.gridWidth = width();
    const bool vertBar = ScrollBars() == ssVertical || ScrollBars() == ssBoth;
    if (keepsScrollBar(Qt::Vertical) || (vertBar && VisibleRowCount() + FixedRows() < RowCount()))
        in.scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    in.border = 2 * frameWidth();
    const std::vector<int> w = fitColumnWidths(in);
    BeginUpdate();
    for (int c = 0; c < n; ++c)
        if (w[std::size_t(c)] != ColWidths(c))
            SetColWidths(c, std::max(0, w[std::size_t(c)]));
    EndUpdate();
}

bool TExtStringGrid::StretchColumn(int index)
{
    if (index == -1)
        index = ColCount() - 1;
    // The old stretch raised an error for a column past the grid from inside a width change;
    // here the request is refused and the widths stay.
    if (index < 0 || index >= ColCount())
        return false;
    // A grid on its way out, or an application closing down, has no width left worth filling.
    if (!isLoaded() || isDestroying() || QCoreApplication::closingDown() || !ColumnSize.Stretch()
        || d->m_stretching)
        return true;
    d->m_stretching = true;
    std::vector<int> widths;
    for (int c = 0; c < ColCount(); ++c)
        widths.push_back(ColWidths(c));
    const int w = stretchedColumnWidth(widths, index, ClientWidth(), DefaultColWidth(),
                                       LeftCol() == FixedCols());
    if (w > 0 && w != ColWidths(index))
        SetColWidths(index, w);
    d->m_stretching = false;
    return true;
}

void TColumnSize::SetStretch(bool Value)
{
    FStretch = Value;
    // A grid not yet placed in a window has no width to fill; it stretches once it has.
    if (FOwner && FOwner->parentWidget())
        FOwner->StretchColumn(StretchColumn);
}

void TExtStringGrid::InitOrigColSizes()
{
    d->m_origColSizes.clear();
    for (int c = 0; c < ColCount(); ++c)
        d->m_origColSizes.push_back(ColWidths(c));
    d->m_origSize = width();
}

void TExtStringGrid::SizeToCols()
{
    int sum = 0;
    for (int c = 0; c < ColCount(); ++c)
        sum += ColWidths(c);
    resize(width() - viewport()->width() + sum, height());
}

void TExtStringGrid::SizeToRows()
{
    int sum = 0;
    for (int r = 0; r < RowCount(); ++r)
        sum += RowHeights(r);
    resize(width(), height() - viewport()->height() + sum);
}

void TExtStringGrid::SizeToCells()
{
    const TScrollStyle bars = ScrollBars();
    SetScrollBars(ssNone);
    SizeToCols();
    SizeToRows();
    SetScrollBars(bars);
}

}  // namespace zfw
