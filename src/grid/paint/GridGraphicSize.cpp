/*
 * Works out how much room a cell's graphic takes for the string grid. The method gathers what
 * sizing needs into a context (text presence, check and radio sizes, font measures, image list,
 * cell rectangle, offsets) and passes it with the graphic to the free CalcCellGraphicSize.
 */
#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"

#include "grid/paint/CellGraphic.h"
#include "grid/paint/ImageList.h"

#include <QFontMetrics>

namespace zfw {

QSize TExtStringGrid::CalcCellGraphicSize(int ACol, int ARow, int ExtraHeight) const
{
    const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow);
    if (!g)
        return {0, 0};
    // When the grid holds fitting sizes for exactly this cell, they replace the context built
    // below.
    if (d->m_fittingGraphicSizes && d->m_fittingCell == QPoint(ACol, ARow))
        return zfw::CalcCellGraphicSize(g, *d->m_fittingGraphicSizes, ExtraHeight);
    GraphicSizeContext ctx;
    ctx.cellHasText = !GetCellEx(ACol, ARow).isEmpty();
    ctx.checkSize = ControlLook.CheckSize();
    ctx.radioSize = ControlLook.RadioSize();
    ctx.pictures = cellPictures();
    const QFontMetrics fm(font());
    ctx.textWidth = [fm](const QString& s) { return fm.horizontalAdvance(s); };
    ctx.textHeightGh = fm.height();
    if (const ImageList* list = GetCellImageList(ACol, ARow))
        ctx.imageListSize = list->size();
    // CellRect takes a display column, so the real column is mapped first.
    ctx.cellRect = CellRect(DisplColIndex(ACol), ARow);
    ctx.totalXOffset = TotalXOffset();
    ctx.totalYOffset = TotalYOffset();
    return zfw::CalcCellGraphicSize(g, ctx, ExtraHeight);
}

QSize TExtStringGrid::GetCellGraphicSize(int ACol, int ARow) const
{
    return CalcCellGraphicSize(ACol, ARow, 0);
}

}  // namespace zfw
