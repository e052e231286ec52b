// Painting of the string grid's graphics other than check boxes: what the grid knows of the
// cell, handed to the widget-free painter, and the button rectangles the mouse code uses.

#include "controls/HtmlTextCanvas.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/paint/CellGraphicPaint.h"
#include "grid/paint/CheckBoxCells.h"
#include "grid/paint/GraphicDrawSize.h"
#include "grid/paint/GridRadioPaint.h"
#include "grid/paint/ImageList.h"
#include "grid/paint/MirroredCanvas.h"
#include "markup/HtmlEngine.h"

#include <QFontMetrics>

#include <algorithm>

namespace zfw {

QSize graphicDrawSize(const CellGraphicState& g, const ImageList* images,
                      const CellPictureStore& pictures, const TRect& cell)
{
    const QSize list = images ? images->size() : QSize(0, 0);
    switch (g.CellType) {
    case ctImageList:
    case ctDataImage: return list;
    case ctImages: {
        const QList<int>* l = std::get_if<QList<int>>(&g.cellBitmap());
        const int n = l ? int(l->size()) : 0;
        return g.CellBoolean ? QSize(n * list.width(), list.height())
                             : QSize(list.width(), n * list.height());
    }
    case ctBitmap: {
        const QImage* b = pictures.image(g.pictureKey());
        return b ? b->size() : QSize(0, 0);
    }
    case ctIcon: return {16, 16};
    case ctPicture:
    case ctFilePicture: {
        QSize s(0, 0);
        GetPictureSize(g, &pictures, cell.Width(), cell.Height(), false, s);
        return s;
    }
    case ctButton:
    case ctBitButton: return {g.buttonWidth(), g.buttonHeight()};
    case ctProgressPie: return {20, 20};
    case ctRating: return {g.CellAngle * 18, 16};
    default: return {0, 0};
    }
}

// The text step's plain text: a packed wide text unpacked, a password as its mask, a link
// without the prefix it hides, a cell without word wrap or multi-line text by its first line.
int plainTextShownWidth(TExtStringGrid& grid, int RCol, int ARow, QString text, bool wordWrap,
                        const QFont& font)
{
    if (GetCellTextKind(text, grid.EnableHTML) == ctkPackedWide)
        text = UnpackWideText(text);
    bool password = false;
    grid.IsPasswordCell(RCol, ARow, password);
    if (password)
        text = QString(text.size(), grid.PasswordChar);
    if (grid.URLShow && !grid.URLFull)
        text = StripUrlPrefix(text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    if (!wordWrap && !grid.Multilinecells)
        text = text.section(u'\n', 0, 0);
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

namespace {

// The width of the cell's text as the text step shows it, by which a graphic beside the text
// is placed: markup as the engine lays it out in the text's room, a link without the prefix it
// hides, a password as its mask, a cell without word wrap or multi-line text by its first
// line. Measuring the stored text put a graphic after a markup text past the tags' width,
// often out of the cell, and after a link where its hidden prefix would have ended.
int shownTextWidth(TExtStringGrid& grid, int RCol, int ARow, const QFont& font, TRect room,
                   IHtmlPictures* pictures)
{
    QString text = grid.GetFormattedCell(RCol, ARow);
    if (GetCellTextKind(text, grid.EnableHTML) == ctkFormula)
        grid.GetFilterCellText(RCol, ARow, text);
    const int kind = GetCellTextKind(text, grid.EnableHTML);
    if (kind == ctkMiniHtml) {
        if (room.Right <= room.Left)
            return 0;
        HtmlTextCanvas html(nullptr, font, clWindowText);
        THtmlDrawParams p;
        p.MeasureOnly = true;
        p.WordWrap = !grid.EnhTextSize;
        p.AllowLocalPictures = false;
        p.Pictures = pictures;
        THtmlDrawResult result;
        DrawHtmlText(html, text, {room.Left, room.Top, room.Right, room.Top + 1}, p, result);
        return result.MaxLineWidth;
    }
    if (kind == ctkRichText)
        return QFontMetrics(font).horizontalAdvance(text);
    const TCellProperties* props = grid.store().GetGridObject(RCol, ARow);
    bool ww = props ? props->WordWrap : grid.store().WordWrap();
    grid.DoGetWordWrap(RCol, ARow, ww);
    return plainTextShownWidth(grid, RCol, ARow, text, ww, font);
}

}  // namespace

QSize TExtStringGrid::graphicLayoutSize(int RCol, int ARow, const CellGraphicState& g) const
{
    if (g.CellType == ctRadioButton) {
        const int s = radioButtonSize(ControlLook, ControlLook.ControlStyle());
        return {s + 4, s};
    }
    if (g.CellType == ctNode)
        return {nodeTextIndent(ARow), 0};
    GraphicSizeContext ctx = d->graphicSizes(ControlLook, font(), !GetCellEx(RCol, ARow).isEmpty());
    if (const ImageList* list = GetCellImageList(RCol, ARow))
        ctx.imageListSize = list->size();
    ctx.cellRect = CellRect(store().DisplColIndex(RCol), ARow);
    ctx.totalXOffset = TotalXOffset();
    ctx.totalYOffset = TotalYOffset();
    QSize s = zfw::CalcCellGraphicSize(&g, ctx);
    // A shape placed at a side has no size of its own: a square as high as the row allows.
    if (g.CellType == ctShape && (s.width() == 0 || s.height() == 0)) {
        const int side = std::max(0, RowHeights(ARow) - 2 * XYOffset.y());
        s = QSize(s.width() == 0 ? side : s.width(), s.height() == 0 ? side : s.height());
    }
    return s;
}

CellGraphicPaintContext TExtStringGrid::graphicContext(int RCol, int ARow, const TRect& rect,
                                                       const CellGraphicState& g,
                                                       const CellGraphicExtent& extent)
{
    CellGraphicPaintContext c;
    c.cellRect = rect;
    const TCellProperties* props = store().GetGridObject(RCol, ARow);
    TAlignment ha = props ? props->Alignment : DefaultAlignment;
    TVAlignment va = props ? props->VAlignment : VAlignment;
    GetCellAlignment(RCol, ARow, ha, va);
    c.ha = ha;
    c.va = va;
    c.gridVAlignment = VAlignment;
    c.cellText = GetCellEx(RCol, ARow);
    c.font = font();
    if (extent.textAllowed && !c.cellText.isEmpty() && g.CellType != ctRotated) {
        // The text's room, as the text step lays it out beside the graphic.
        TRect room = rect.inflated(-XYOffset.x(), -XYOffset.y());
        if (g.CellHAlign == haBeforeText)
            room.Left += extent.width;
        else if (g.CellHAlign == haAfterText)
            room.Right -= extent.width;
        HtmlPictureSource pictures = d->m_pictures;
        if (const ImageList* list = GetCellImageList(RCol, ARow); list != d->m_gridImages)
            pictures.imageList = [list](int index) {
                const QPixmap* picture = list ? list->at(index) : nullptr;
                return picture ? picture->toImage() : QImage();
            };
        c.textWidth = shownTextWidth(*this, RCol, ARow, c.font, room, &pictures);
    }
    c.xyOffset = XYOffset;
    c.xyOffsetTopLeftOnly = XYOffsetTopLeftOnly;
    // The layout size leaves a side at 0 where the graphic takes no room from the text; the
    // graphic is still drawn at its own size there.
    c.images = GetCellImageList(RCol, ARow);
    c.pictures = &d->m_cellPictures;
    const QSize own = graphicDrawSize(g, c.images, d->m_cellPictures, c.cellRect);
    c.width = extent.width > 0 ? extent.width : own.width();
    c.height = extent.height > 0 ? extent.height : own.height();
    c.look = &ControlLook;
    c.progress = &d->m_progressAppearance;
    bool enabled = true;
    QueryCellEditable(RCol, ARow, enabled);
    c.enabled = enabled;
    const int DCol = store().DisplColIndex(RCol);
    const TGridRect s = Selection();
    c.selected = DCol >= s.Left && DCol <= s.Right && ARow >= s.Top && ARow <= s.Bottom;
    c.hovered = d->m_hoverButton == QPoint(DCol, ARow);
    c.flat = Flat;
    c.tones = &d->m_tones;
    c.col = RCol;
    c.row = ARow;
    c.checkTrue = cellCheckTexts(RCol, ARow).checkTrue;
    c.gridColor = Color();
    c.selectionTextColor = ShowSelection ? SelectionTextColor : clNone;
    return c;
}

void TExtStringGrid::paintGraphic(ICanvas& canvas, int RCol, int ARow, const TRect& rect,
                                  const CellGraphicExtent& extent)
{
    const CellGraphicState* g = extent.graphic;
    if (!g)
        return;
    if (g->CellType == ctNode) {
        paintNodeGlyph(canvas, ARow, rect);
        return;
    }
    CellGraphicPaintContext c = graphicContext(RCol, ARow, rect, *g, extent);
    c.mirrored = AsMirrored(canvas) != nullptr;
    PaintCellGraphic(canvas, *g, c);
}

TRect TExtStringGrid::GetExpandButtonRect(int ACol, int ARow)
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctExpand, true);
    if (!g)
        return {};
    const TRect r = CellRect(DisplColIndex(ACol), ARow);
    const TRect button{r.Right - 13, r.Top + 2, r.Right - 2, r.Top + 13};
    // Where the button shows: a right-to-left cell has it at its left.
    return isRightToLeft() ? MirroredIn(r, button) : button;
}

TRect TExtStringGrid::GetCellButtonRect(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return {};
    const int RCol = RealColIndex(ACol);
    const CellGraphicExtent e = GetCellGraphicExtent(RCol, ARow);
    if (!e.graphic)
        return {};
    const TRect cell = CellRect(ACol, ARow);
    TRect r = cell;
    if (IsFixed(RCol, ARow))
        r = r.offset(0, 1);
    TRect button = cellButtonRect(*e.graphic, graphicContext(RCol, ARow, r, *e.graphic, e));
    if (button.isEmpty())
        return button;
    // A button filling the cell's width or height is painted inside the cell's margin, but a
    // press anywhere across the cell in that direction is the button's.
    if (e.graphic->CellHAlign == haFull) {
        button.Left = cell.Left;
        button.Right = cell.Right;
    }
    if (e.graphic->CellVAlign == vaFull) {
        button.Top = cell.Top;
        button.Bottom = cell.Bottom;
    }
    return isRightToLeft() ? MirroredIn(r, button) : button;
}

}  // namespace zfw
