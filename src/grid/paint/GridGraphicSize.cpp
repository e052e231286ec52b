#include "grid/paint/GridGraphicSize.h"

#include "grid/paint/CellGraphic.h"
#include "grid/paint/ImageList.h"

#include <QFontMetrics>

namespace zfw {

QSize CalcCellGraphicSize(const TExtStringGrid& grid, int ACol, int ARow, int ExtraHeight)
{
    const auto& host = static_cast<const CellGraphicHost&>(grid);
    const CellGraphicState* g = GetCellGraphic(host, ACol, ARow);
    if (!g)
        return {0, 0};
    GraphicSizeContext ctx;
    ctx.cellHasText = !grid.GetCellEx(ACol, ARow).isEmpty();
    ctx.checkSize = grid.ControlLook.CheckSize();
    ctx.radioSize = grid.ControlLook.RadioSize();
    ctx.pictures = grid.cellPictures();
    const QFontMetrics fm(grid.font());
    ctx.textWidth = [fm](const QString& s) { return fm.horizontalAdvance(s); };
    ctx.textHeightGh = fm.height();
    if (const ImageList* list = grid.GetCellImageList(ACol, ARow))
        ctx.imageListSize = list->size();
    ctx.cellRect = grid.CellRect(grid.DisplColIndex(ACol), ARow);
    ctx.totalXOffset = grid.TotalXOffset();
    ctx.totalYOffset = grid.TotalYOffset();
    return CalcCellGraphicSize(g, ctx, ExtraHeight);
}

}  // namespace zfw
