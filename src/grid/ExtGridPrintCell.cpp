// A printed cell's content that the page engine does not draw itself, through the same
// painters the screen uses: the print hands a canvas scaled so that one unit is one screen
// pixel, so graphics, rotated text, mini-HTML and rich text print as they show.

#include "grid/ExtGrid.h"
#include "grid/PrintCellGraphics.h"
#include "grid/io/GridIO.h"
#include "grid/paint/CellGraphic.h"

namespace zfw {

void TExtStringGrid::printCellContent(ICanvas& canvas, int DCol, int ARow, const TRect& rect,
                                      const QFont& font, TColor fontColor, TAlignment HA,
                                      TVAlignment VA, bool WW, bool withContent)
{
    const int RCol = RealColIndex(DCol);
    if (withContent) {
        CellGraphicExtent extent = GetCellGraphicExtent(RCol, ARow);
        int angle = 0;
        // Rotated text is text: it prints whether or not graphics do.
        const bool rotated = IsRotated(RCol, ARow, angle);
        if (!rotated
            && (!PrintSettings.PrintGraphics || !extent.graphic
                || !IsPrintedGraphicKind(extent.graphic->CellType)))
            extent = CellGraphicExtent{};
        // An interfaced object without a size of its own fills the cell as printed (each side
        // separately), which is wider or taller than the screen's when the column or row grew.
        if (extent.graphic && extent.graphic->CellType == ctInterface)
            if (const ICellInterface* obj = GetInterfacedCell(RCol, ARow)) {
                extent.width = obj->width() > 0 ? obj->width() : rect.Width();
                extent.height = obj->height() > 0 ? obj->height() : rect.Height();
            }
        // Paper: what stands behind the text is the white of the page.
        DrawCellText(canvas, RCol, ARow, rect, TGridDrawState{}, fontColor, clWhite, HA, VA, WW,
                     extent, font);
        if (extent.graphic)
            DrawCellGraphics(canvas, RCol, ARow, rect, extent);
    }
    if (OnCustomCellDraw)
        OnCustomCellDraw(this, canvas, RCol, ARow, TGridDrawState{}, rect, true);
}

void TExtStringGrid::ExportNotification(TGridExportState, int) {}

}  // namespace zfw
