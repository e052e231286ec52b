// The string grid's paint pass and its cell painter: what is drawn over the base grid's
// background and lines, step by step, for every visible cell.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/GridSort.h"
#include "grid/paint/CellBorders.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/CellFont.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/CellGraphicPaint.h"
#include "grid/paint/CellScrollBar.h"
#include "grid/paint/CellUnderText.h"
#include "grid/paint/CheckBoxCells.h"
#include "grid/paint/FilterGlyph.h"
#include "grid/paint/GraphicDrawSize.h"
#include "grid/paint/GridBackground.h"
#include "grid/paint/GridLook.h"
#include "grid/paint/MirroredCanvas.h"
#include "grid/paint/RotatedText.h"
#include "grid/paint/SortIndicator.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <QPen>
#include <algorithm>

namespace zfw {

namespace {

// The gradient looks paint their own fixed-cell background.
bool isGradientLook(TGridLook look)
{
    switch (look) {
    case TGridLook::glVKT:
    case TGridLook::glXP:
    case TGridLook::glVista:
    case TGridLook::glWin7:
    case TGridLook::glOffice2007: return true;
    default: return false;
    }
}

// Black or grey lines one pixel outside a cell's content rectangle r. The pass clips each
// cell to its own rectangle, so while they are drawn the clip grows by that pixel on the
// pass's own painter; another canvas (a recording, a print) gets them as they are.
void outsideLines(const TExtStringGrid& grid, ICanvas& canvas, const TRect& r, bool horz, bool vert,
                  TColor color)
{
    if (!horz && !vert)
        return;
    auto* painterCanvas = dynamic_cast<QPainterCanvas*>(&canvas);
    QPainter* pass = grid.Canvas();
    const bool widen = painterCanvas && pass && &painterCanvas->painter() == pass;
    if (widen) {
        pass->save();
        pass->setClipRect(r.inflated(1, 1).toQRect(), Qt::ReplaceClip);
    }
    if (horz) {
        canvas.line(r.Left - 1, r.Top - 1, r.Right + 1, r.Top - 1, color);
        canvas.line(r.Left - 1, r.Bottom, r.Right + 1, r.Bottom, color);
    }
    if (vert) {
        canvas.line(r.Left - 1, r.Top - 1, r.Left - 1, r.Bottom + 1, color);
        canvas.line(r.Right, r.Top - 1, r.Right, r.Bottom + 1, color);
    }
    if (widen)
        pass->restore();
}

TColor halfColor(TColor rgb)
{
    return ((rgb & 0xFE) >> 1) | (((rgb >> 8 & 0xFE) >> 1) << 8)
           | (((rgb >> 16 & 0xFE) >> 1) << 16);
}

// The width a header's filter button and its drop-down button each take at the cell's trailing
// edge (where they stand, one over the other).
constexpr int kHeaderButton = 16;

// The filter row shows its drop-down button in the columns that can be filtered.
bool filterButtonShown(const TExtStringGrid& grid, int DCol, int ARow)
{
    return ARow == grid.FilterDropDownRow() && ARow < grid.FixedRows()
           && (grid.FilterDropDownAuto() || grid.OnGetColumnFilter)
           && (DCol >= grid.FixedCols()
               || grid.FilterDropDownColumns == TFilterDropDownColumns::fdAll);
}

// The display cells a painted cell covers: a merged area paints once, as its base cell.
TGridRect paintedArea(const TExtStringGrid& grid, int DCol, int ARow)
{
    const CellStore& store = grid.store();
    const int RCol = grid.RealColIndex(DCol);
    if (!store.IsMergedCell(RCol, ARow))
        return {DCol, ARow, DCol, ARow};
    const TCellRange full = store.FullCell(RCol, ARow);
    return {grid.DisplColIndex(full.Left), full.Top, grid.DisplColIndex(full.Right), full.Bottom};
}

// Each cell of the selection draws the edges of its own that lie on the selection's border, two
// pixels wide; the bottom-right one also the resizer's handle. A selection that starts in a
// merged area takes that whole area, so a click on a merged cell frames all of it; a merged
// cell counts by its base cell and draws the edges its area shares with the selection.
void paintSelectionRectangle(const TExtStringGrid& grid, ICanvas& canvas, int DCol, int ARow,
                             const TRect& r)
{
    TGridRect sel = grid.Selection();
    const TGridRect first = paintedArea(grid, sel.Left, sel.Top);
    sel.Right = std::max(sel.Right, first.Right);
    sel.Bottom = std::max(sel.Bottom, first.Bottom);
    sel.Left = std::min(sel.Left, first.Left);
    sel.Top = std::min(sel.Top, first.Top);
    const TGridRect area = paintedArea(grid, DCol, ARow);
    if (!sel.contains(area.Left, area.Top))
        return;
    // No setting names the colour: the window text colour, which shows on any selection.
    const TColor color = clWindowText;
    const int lw = grid.GridLineWidth();
    // Right to left the selection's first column is its rightmost one on screen.
    const bool rtl = grid.geometryModel().rightToLeft();
    const bool left = rtl ? area.Right >= sel.Right : area.Left <= sel.Left;
    const bool right = rtl ? area.Left <= sel.Left : area.Right >= sel.Right;
    const bool top = area.Top <= sel.Top;
    const bool bottom = area.Bottom >= sel.Bottom;
    const int lineEnd = right ? r.Right - 1 : r.Right;
    if (left)
        canvas.line(r.Left - lw + 1, r.Bottom, r.Left - lw + 1, r.Top - lw, color, 2);
    if (right)
        canvas.line(r.Right - 1, r.Bottom, r.Right - 1, r.Top - lw, color, 2);
    if (top)
        canvas.line(r.Left - lw, r.Top - lw + 1, lineEnd, r.Top - lw + 1, color, 2);
    if (bottom)
        canvas.line(r.Left - lw, r.Bottom - 1, lineEnd, r.Bottom - 1, color, 2);
    // The handle sits in the selection's last cell, at its outer bottom corner.
    if (grid.SelectionResizer && area.Right >= sel.Right && bottom) {
        const int x = rtl ? r.Left : r.Right - 4;
        canvas.fillRect({x, r.Bottom - 4, x + 4, r.Bottom}, color);
    }
}

}  // namespace

bool TExtStringGrid::isHoveredFixedCell(int DCol, int ARow) const
{
    if (!IsHoverFixedCell(DCol, ARow))
        return false;
    // While a column is dragged, the header where it would drop lights instead of the one
    // under the pointer, pressed (the button is held).
    const auto& move = d->m_move;
    if (GridState() == gsColMoving)
        return move.started && move.kind == Qt::Horizontal && move.target == DCol;
    return QPoint(DCol, ARow) == d->m_hoverFixedCell && GridState() == gsNormal;
}

void TExtStringGrid::Paint(QPainter& painter, const QRect& updateRect)
{
    // A lock held across an expose paints nothing; its end repaints everything once.
    if (LockUpdate())
        return;
    painter.setPen(Qt::SolidLine);
    TBaseGrid::Paint(painter, updateRect);
    {
        QPainterGridCanvas canvas(painter, palette());
        // The cell under an open editor is blanked and outlined: its painted text would show
        // round the editor's edges, or through it, beside the text being typed.
        if (EditorMode()) {
            const TGridOptions o = Options();
            TColor outline = GridLineWidth() >= 1 ? GridLineColor : Color();
            if (!o.testFlag(goVertLine) && !o.testFlag(goHorzLine))
                outline = Color();
            const TRect cell = CellRect(Col(), Row());
            canvas.fillRect(cell, Color());
            canvas.frameRect(cell, outline);
        }
        paintGridBackgroundArea(*this, canvas);
    }
    paintLooseOverlays(painter);
    paintMoveMarker(painter);
    paintDropMarker(painter);
    paintPanIndicator(painter);
    paintInputMarks(painter);
    if (OnPainted)
        OnPainted(this);
}

void TExtStringGrid::paintLooseOverlays(QPainter& painter)
{
    if (!d->m_colSizingLine && !d->m_rowSizingLine)
        return;
    painter.save();
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    const QRect area = viewport()->rect();
    if (d->m_colSizingLine)
        painter.drawLine(*d->m_colSizingLine, 0, *d->m_colSizingLine, area.bottom());
    if (d->m_rowSizingLine)
        painter.drawLine(0, *d->m_rowSizingLine, area.right(), *d->m_rowSizingLine);
    painter.restore();
}

TExtStringGrid::CellGraphicExtent TExtStringGrid::GetCellGraphicExtent(int ACol, int ARow) const
{
    CellGraphicExtent e;
    e.graphic = GetCellGraphic(*this, ACol, ARow);
    if (!e.graphic)
        return e;
    const int check = ControlLook.CheckSize();
    switch (e.graphic->CellType) {
    case ctCheckBox:
    case ctTriStateCheckBox: e.width = e.height = check; break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        e.width = e.height = check;
        e.textAllowed = false;
        break;
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress:
    case ctDataImage:
    case ctRating: e.textAllowed = false; break;
    case ctRadioButton: e.width = e.height = ControlLook.RadioSize() + 4; break;
    default: break;
    }
    if (!isCheckBoxKind(e.graphic->CellType)) {
        const QSize s = graphicLayoutSize(ACol, ARow, *e.graphic);
        e.width = s.width();
        e.height = s.height();
    }
    return e;
}

// One cell's paint as a sequence of steps over what they share: the cell's visual properties,
// its graphic and the content rectangle that the steps narrow and give back.
struct ExtGridCellPainter {
    using CellGraphicExtent = TExtStringGrid::CellGraphicExtent;

    TExtStringGrid& grid;
    ICanvas& canvas;
    const int DCol;
    const int RCol;
    const int ARow;
    const TRect ARect;
    const TGridDrawState AState;
    // The state after the visual properties (the fixed look may be taken off).
    TGridDrawState state;
    TColor brush = clNone;
    TColor colorTo = clNone;
    TColor mirror = clNone;
    TColor mirrorTo = clNone;
    QFont cellFont;
    TColor fontColor = clWindowText;
    TAlignment ha;
    TVAlignment va;
    bool ww;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    CellGraphicExtent extent;
    bool fixedLook = false;
    TRect r;
    // A right-to-left grid lays the cell's text, its graphic, the sort glyph beside the text
    // and a header's filter and drop-down buttons out mirrored: from the right, its pictures
    // turned round, its texts reading right to left, the buttons at the cell's left. The cell's
    // background, lines and frames are the same either way.
    const bool rightToLeft;

    ExtGridCellPainter(TExtStringGrid& g, ICanvas& c, int dcol, int arow, const TRect& rect,
                       TGridDrawState s)
        : grid(g), canvas(c), DCol(dcol), RCol(g.RealColIndex(dcol)), ARow(arow), ARect(rect),
          AState(s), state(s), ha(g.DefaultAlignment), va(g.VAlignment), ww(g.store().WordWrap()),
          r(rect), rightToLeft(g.isRightToLeft())
    {
    }

    // Runs draw(c) on the canvas, or, in a right-to-left grid, on the canvas mirrored across
    // [left, right).
    template <typename Draw>
    void laidOut(int left, int right, Draw draw)
    {
        if (!rightToLeft) {
            draw(canvas);
            return;
        }
        MirroredCanvas mirrored(canvas, left, right);
        draw(mirrored);
    }

    TRect textRoom();
    // The colour the cell's text stands on: its brush, or the grid's colour where it has none.
    TColor textBrush() const { return brush == clNone ? grid.Color() : brush; }
    void visualProperties();
    void fixedBackground();
    void hoveredFixedBackground(const TRect& h);
    void fixedDropDownButton(const TRect& h);
    void background();
    bool defaultText() const;
    void text();
    void marks();
    bool sortGlyphShown() const;
    void placeSortGlyph(SortIndicatorInput& in, const TRect& room) const;
    TRect rotatedTextPlace();
    int shownTextWidth() const;
    void borders();
    void lookEdges();
    void rightFixedEdges();
    void graphic();
    // An interfaced graphic that asks to be drawn under the text (drawn by the text step).
    bool underTextInterface() const;
    void ownerDraw();
    void focusFrame();
};

void ExtGridCellPainter::visualProperties()
{
    grid.GetVisualProperties(DCol, ARow, state, false, false, true, brush, colorTo, mirror,
                             mirrorTo, cellFont, fontColor, ha, va, ww, gd);
    extent = grid.GetCellGraphicExtent(RCol, ARow);
    // The zoom steps every cell font by whole points; the grid's own font stays as it is.
    ApplyZoom(grid.d->m_zoomFactor, grid.logicalDpiY(), cellFont);
    if (AState.testFlag(gdSelected) && !AState.testFlag(gdFocused) && grid.SelectionColor == clNone)
        brush = clHighlight;
    fixedLook = state.testFlag(gdFixed);
    // The fixed cells of the hover row keep the hover colour the base painter gave them when
    // the hover row is to cover them: no look gradient and no look edges over it.
    if (fixedLook && grid.HoverRowCells.testFlag(hcFixed) && ARow == grid.hoverRowIdx())
        fixedLook = false;
}

// Fixed-cell backgrounds of the gradient looks.
void ExtGridCellPainter::fixedBackground()
{
    if (fixedLook && !grid.Flat && grid.d->m_look == TGridLook::glListView) {
        // The style's header section, one pixel taller: normal while the pointer is outside
        // the cell, pressed while a mouse button is held over it, hot otherwise; then a white
        // line along its top.
        TRect h = r;
        h.Bottom += 1;
        const QPoint pointer = grid.viewport()->mapFromGlobal(QCursor::pos());
        const bool over = ARect.toQRect().contains(pointer);
        const bool held = QGuiApplication::mouseButtons() != Qt::NoButton;
        if (auto* painterCanvas = dynamic_cast<QPainterCanvas*>(&canvas)) {
            QStyleOptionHeader face;
            face.palette = grid.palette();
            face.rect = h.toQRect();
            face.state = QStyle::State_Enabled | QStyle::State_Horizontal;
            if (over && held)
                face.state |= QStyle::State_Sunken;
            else if (over)
                face.state |= QStyle::State_MouseOver | QStyle::State_Raised;
            else
                face.state |= QStyle::State_Raised;
            grid.style()->drawControl(QStyle::CE_HeaderSection, &face, &painterCanvas->painter(),
                                      grid.viewport());
        } else {
            // A canvas with no style to draw with (a recording) gets the plain header face.
            canvas.fillRect(h, clBtnFace);
        }
        canvas.line(h.Left, h.Top, h.Right, h.Top, clWhite);
        return;
    }
    if (!fixedLook || !isGradientLook(grid.d->m_look))
        return;
    const auto& sort = grid.SortSettings;
    const bool activeHeader =
        grid.ActiveCellShow
        && ((grid.FixedCols() > 0 && DCol == grid.FixedCols() - 1 && ARow == grid.Row())
            || (grid.FixedRows() > 0 && ARow == grid.FixedRows() - 1 && DCol == grid.Col()));
    if (grid.isHoveredFixedCell(DCol, ARow)) {
        // One pixel taller, like the raised edges of the XP looks.
        TRect h = r;
        h.Bottom += 1;
        hoveredFixedBackground(h);
        fixedDropDownButton(h);
    } else if (activeHeader) {
        DrawStyledRect(canvas, r, grid.ActiveCellColor, true, false, clNone, true, clNone, clNone,
                       grid.ActiveCellColorTo);
    } else if (sort.Column != -1 && sort.HeaderColor() != clNone && RCol == sort.Column
               && ARow == grid.FixedRows() - 1 && (DCol >= grid.FixedCols() || sort.FixedCols)) {
        // The sorted column's header in the style's sort colours.
        DrawStyledRect(canvas, r, sort.HeaderColor(), true, false, clNone, true,
                       sort.HeaderMirrorColorTo(), sort.HeaderMirrorColor(), sort.HeaderColorTo());
    } else if (!grid.Flat) {
        DrawStyledRect(canvas, r, brush, true, false,
                       grid.d->m_look == TGridLook::glVista ? clWhite : clNone,
                       gd != TCellGradientDirection::GradientHorizontal, mirrorTo, mirror, colorTo);
    }
}

// The part of the cell its text and the sort glyph beside it are laid out in: the cell less
// the room of a header's filter button and of the drop-down button of the hovered header, at
// its trailing edge (the left right to left). A header text used to run on under the filter
// button; it now ends where the button begins.
TRect ExtGridCellPainter::textRoom()
{
    const bool dropDown = QPoint(DCol, ARow) == grid.d->m_hoverFixedCell
                          && !grid.fixedDropDownButton(DCol, ARow).isEmpty();
    const int room = dropDown || filterButtonShown(grid, DCol, ARow) ? kHeaderButton : 0;
    TRect t = r;
    if (rightToLeft)
        t.Left = std::min(t.Right, t.Left + room);
    else
        t.Right = std::max(t.Left, t.Right - room);
    return t;
}

// The hovered header's face: the hover colours, and the down colours while the left button is
// held after a press on the grid. With a drop-down button the press shows on one part only:
// on the button while it is the one held, else on the rest of the cell.
void ExtGridCellPainter::hoveredFixedBackground(const TRect& h)
{
    const auto face = [this](ICanvas& c, const TRect& at, bool down) {
        if (down)
            DrawStyledRect(c, at, grid.VKTGradientDownFrom, true, false, grid.VKTGradientDownBorder,
                           true, grid.VKTGradientDownMirrorTo, grid.VKTGradientDownMirrorFrom,
                           grid.VKTGradientDownTo);
        else
            DrawStyledRect(c, at, grid.VKTGradientHoverFrom, true, false,
                           grid.VKTGradientHoverBorder, true, grid.VKTGradientHoverMirrorTo,
                           grid.VKTGradientHoverMirrorFrom, grid.VKTGradientHoverTo);
    };
    const bool held = grid.d->m_leftPressRow != ExtGridPrivate::kNoPress;
    const bool button = !grid.fixedDropDownButton(DCol, ARow).isEmpty();
    face(canvas, h, held && !(button && grid.d->m_dropDownDown));
    if (held && button && !grid.d->m_dropDownDown)
        laidOut(h.Left, h.Right, [&](ICanvas& c) {
            face(c, {h.Right - kHeaderButton, h.Top, h.Right, h.Bottom}, false);
        });
}

// The drop-down button of a hovered header: its 16 pixels at the trailing edge, pressed in
// the down colours while held, behind a separator and with a small arrow; the text gives them
// up.
void ExtGridCellPainter::fixedDropDownButton(const TRect& h)
{
    if (grid.fixedDropDownButton(DCol, ARow).isEmpty())
        return;
    const bool down = grid.d->m_dropDownDown;
    const bool held = grid.d->m_leftPressRow != ExtGridPrivate::kNoPress;
    laidOut(h.Left, h.Right, [&](ICanvas& c) {
        const int x = h.Right - kHeaderButton;
        if (down)
            DrawStyledRect(c, {x, h.Top, h.Right, h.Bottom}, grid.VKTGradientDownFrom, true, false,
                           grid.VKTGradientDownBorder, true, grid.VKTGradientDownMirrorTo,
                           grid.VKTGradientDownMirrorFrom, grid.VKTGradientDownTo);
        c.line(x, h.Top, x, h.Bottom,
               down || held ? grid.VKTGradientDownBorder : grid.VKTGradientHoverBorder);
        DrawDownTriangle(c, h.Right - 8, h.Top + 8, clBlack);
    });
}

void ExtGridCellPainter::background()
{
    paintCellBackground(grid, canvas, DCol, ARow, r, state);
    // The modified-row mark: a strip at the right of the row's first column.
    if (DCol == 0 && grid.ShowModified.Enabled && grid.GetRowModified(ARow))
        canvas.fillRect({r.Right - 4, r.Top, r.Right, r.Bottom}, grid.ShowModified.Color());
    if (grid.OnCustomCellBkgDraw)
        grid.OnCustomCellBkgDraw(&grid, canvas, RCol, ARow, AState, r, false);
}

// The owner-draw events take the text's place under NoDefaultDraw; NoImageAndText leaves a
// cell with a graphic without its text.
bool ExtGridCellPainter::defaultText() const
{
    if (grid.NoDefaultDraw && (grid.OnDrawCell || grid.OnCustomCellDraw))
        return false;
    return !(extent.graphic && grid.NoImageAndText);
}

void ExtGridCellPainter::text()
{
    // The row indicator takes the left of the content while the text is drawn.
    const int indicator = grid.paintRowIndicator(canvas, RCol, ARow, r, va);
    r.Left += indicator;
    // The always-visible editor buttons take their width off the text's room.
    TRect textRect = textRoom();
    // A mini-HTML text ends 10 pixels before a sort glyph, which stands at its right margin,
    // and 2 more before a filter button: it used to run on under the glyph.
    if (GetCellTextKind(grid.GetFormattedCell(RCol, ARow), grid.EnableHTML) == ctkMiniHtml) {
        const int room = (sortGlyphShown() ? 10 : 0)
                         + (filterButtonShown(grid, DCol, ARow) ? 2 : 0);
        if (rightToLeft)
            textRect.Left = std::min(textRect.Right, textRect.Left + room);
        else
            textRect.Right = std::max(textRect.Left, textRect.Right - room);
    }
    grid.paintAlwaysVisibleButtons(canvas, DCol, ARow, textRect);
    if (underTextInterface())
        laidOut(r.Left, r.Right, [&](ICanvas& c) {
            grid.DrawCellGraphics(c, RCol, ARow, r.inflated(1, 1), extent);
        });
    // A cell whose text is taller than the cell shows the part its bar scrolled to, beside
    // the bar.
    std::optional<CellScrollBarGeometry> cellBar;
    if (extent.graphic && extent.graphic->CellType == ctScrollbar) {
        const TExtStringGrid::TScrollProp p = grid.GetScrollProp(RCol, ARow);
        cellBar = cellScrollBar(ARect, 1, p.PageSize, p.Range, grid.GetScrollPosition(RCol, ARow));
    }
    if (cellBar) {
        TRect shown = textRect;
        shown.Right = cellBar->track.Left;
        canvas.pushClip(shown);
        TRect moved = shown;
        moved.Top -= cellBar->position;
        if (defaultText())
            laidOut(shown.Left, shown.Right, [&](ICanvas& c) {
                grid.DrawCellText(c, RCol, ARow, moved, state, fontColor, textBrush(), ha, va, ww,
                                  extent, cellFont);
            });
        canvas.popClip();
        const QPoint base = grid.store().BaseCell(RCol, ARow);
        paintCellScrollBar(canvas, *cellBar, grid.d->m_cellBarHover == base,
                           grid.d->m_cellBarDrag == base);
    } else if (defaultText()) {
        laidOut(textRect.Left, textRect.Right, [&](ICanvas& c) {
            grid.DrawCellText(c, RCol, ARow, textRect, state, fontColor, textBrush(), ha, va, ww,
                              extent, cellFont);
        });
    }
    r.Left -= indicator;
}

// The width of the plain text as the text step draws it: its widest line, the link prefix
// left out where it is not shown, a password as its mask characters.
int ExtGridCellPainter::shownTextWidth() const
{
    if (!extent.textAllowed)
        return 0;
    return plainTextShownWidth(grid, RCol, ARow, grid.GetFormattedCell(RCol, ARow), ww, cellFont);
}

// The sort glyph stands after the header's text, in the text's room: right of a left-aligned
// text (and of a graphic at the cell's left), left of a right-aligned one, and at the left of
// a centred one, which the text step moves right to make room; a mini-HTML text keeps it at
// its right margin.
void ExtGridCellPainter::placeSortGlyph(SortIndicatorInput& in, const TRect& room) const
{
    TRect w = room;
    if (state.testFlag(gdFixed)) {
        w.Left += grid.GridLineWidth();
        w.Top += grid.GridLineWidth();
    }
    switch (va) {
    case TVAlignment::vtaTop: in.y = w.Top + 8; break;
    case TVAlignment::vtaCenter: in.y = (w.Top + w.Bottom) / 2; break;
    case TVAlignment::vtaBottom: in.y = w.Bottom - 8; break;
    }
    const QString text = grid.GetFormattedCell(RCol, ARow);
    if (GetCellTextKind(text, grid.EnableHTML) == ctkMiniHtml) {
        in.x = w.Right - grid.XYOffset.x() - 10 + 2;
        return;
    }
    const int textWidth = std::max(0, std::min(shownTextWidth(), w.Width() - 16));
    // A graphic at the cell's left takes no room from the text, so its layout width may be 0;
    // the glyph steps over what it draws.
    int graphicLeft = 0;
    if (extent.graphic && extent.graphic->CellHAlign == haLeft)
        graphicLeft = std::max(extent.width,
                               graphicDrawSize(*extent.graphic, grid.GetCellImageList(RCol, ARow),
                                               grid.d->m_cellPictures, ARect)
                                   .width());
    switch (ha) {
    case TAlignment::taLeftJustify: in.x = w.Left + textWidth + graphicLeft + 10; break;
    case TAlignment::taRightJustify: in.x = w.Right - textWidth - 10; break;
    case TAlignment::taCenter: in.x = w.Left + 8; break;
    }
}

// The rectangle of a turned text as the graphic step places it: the graphic's rectangle less
// the margins, its top-left corner moved to where the turned text starts.
TRect ExtGridCellPainter::rotatedTextPlace()
{
    const TRect cell = fixedLook ? r.offset(0, 1) : r;
    const CellGraphicPaintContext c = grid.graphicContext(RCol, ARow, cell, *extent.graphic,
                                                          extent);
    TRect placed = cell.inflated(-(c.xyOffset.x() - 1), -(c.xyOffset.y() - 1));
    canvas.setFont(c.font);
    PlaceRotatedText(placed, extent.graphic->CellAngle, canvas.textWidth(c.cellText),
                     canvas.textHeight(), int(c.ha), int(c.va));
    return placed;
}

// A multi-column sort numbers every sort column's glyph; a single one marks its column.
bool ExtGridCellPainter::sortGlyphShown() const
{
    const auto& sort = grid.SortSettings;
    const auto& keys = grid.SortIndexes;
    const bool indexed = std::any_of(keys.begin(), keys.end(),
                                     [&](const GridSortKey& k) { return k.column == RCol; });
    const bool indexGlyph = sort.IndexShow && indexed;
    const bool singleGlyph = (!sort.IndexShow || keys.empty()) && RCol == sort.Column;
    return (indexGlyph || singleGlyph) && grid.IsSortIndicatorCell(RCol, ARow);
}

// The sort glyph and the filter row's button.
void ExtGridCellPainter::marks()
{
    const auto& sort = grid.SortSettings;
    const auto& keys = grid.SortIndexes;
    const auto indexKey = std::find_if(keys.begin(), keys.end(),
                                       [&](const GridSortKey& k) { return k.column == RCol; });
    const bool indexGlyph = sort.IndexShow && indexKey != keys.end();
    if (sortGlyphShown()) {
        SortIndicatorInput in;
        if (indexGlyph) {
            in.indexShow = true;
            in.indexPosition = int(indexKey - keys.begin());
            in.indexDescending = indexKey->descending;
            in.indexColor = sort.IndexColor;
            // The glyphs show the header through their corner pixel's colour; drawn as they
            // were, a bitmap glyph covered the header with its background square.
            in.indexUpGlyph = transparentBitmap(sort.IndexUpGlyph, clNone);
            in.indexDownGlyph = transparentBitmap(sort.IndexDownGlyph, clNone);
        }
        in.descending = sort.Direction == sdDescending;
        in.upGlyph = transparentBitmap(sort.UpGlyph, clNone);
        in.downGlyph = transparentBitmap(sort.DownGlyph, clNone);
        if (extent.graphic && extent.graphic->CellType == ctRotated) {
            // A turned text has no text room to stand beside: the glyph goes near the right
            // edge of the turned text's rectangle, by its start. Placed as for a plain text,
            // it stood at the cell's left, over the text.
            const TRect placed = rotatedTextPlace();
            in.x = placed.Right - 10;
            in.y = placed.Top + 8;
            laidOut(r.Left, r.Right, [&](ICanvas& c) { DrawSortIndicator(c, in); });
        } else {
            const TRect room = textRoom();
            placeSortGlyph(in, room);
            // Beside the text, wherever the text's room put it.
            laidOut(room.Left, room.Right, [&](ICanvas& c) { DrawSortIndicator(c, in); });
        }
    }

    if (filterButtonShown(grid, DCol, ARow)) {
        const bool active = grid.Filter.HasFilter(RCol);
        laidOut(r.Left, r.Right, [&](ICanvas& c) {
            DrawFilterGlyph(c, r,
                            active ? grid.FilterDropDown.GlyphActive()
                                   : grid.FilterDropDown.Glyph(),
                            active);
        });
    }
}

// The cell borders, the selection rectangle and the header button.
void ExtGridCellPainter::borders()
{
    grid.DrawCellBorders(canvas, RCol, ARow, r.inflated(1, 1));
    // After the borders, so that the cell's own grid lines do not cut the rectangle.
    if (grid.SelectionRectangle && !fixedLook)
        paintSelectionRectangle(grid, canvas, DCol, ARow, ARect);
    grid.paintHeaderButton(canvas, DCol, ARow, r);
}

// The raised or sunken edges the looks give their fixed cells; the grid's Ctl3D is the
// opposite of Flat, so a flat grid draws none of them.
void ExtGridCellPainter::lookEdges()
{
    const TGridLook look = grid.d->m_look;
    if (!fixedLook)
        return;
    const TGridOptions o = grid.Options();
    if (grid.Flat) {
        // Without the 3D edges the soft look frames its fixed cells in black instead.
        if (look == TGridLook::glSoft)
            outsideLines(grid, canvas, r, o.testFlag(goFixedHorzLine), o.testFlag(goFixedVertLine),
                         clBlack);
        return;
    }
    const TColor dark = halfColor(canvas.toRGB(grid.FixedColor()));
    TRect e = r;
    switch (look) {
    case TGridLook::glClassic:
        // A raised button: light inner edge at the left and top, the two-pixel raised edge
        // at the right and bottom, closed by a black line.
        e.Top += 1;
        e.Bottom += 1;
        e.Left += 1;
        canvas.line(e.Left, e.Bottom - 1, e.Left, e.Top, clBtnHighlight);
        canvas.line(e.Left, e.Top, e.Right, e.Top, clBtnHighlight);
        canvas.line(e.Right - 2, e.Top + 1, e.Right - 2, e.Bottom - 1, clBtnShadow);
        canvas.line(e.Left + 1, e.Bottom - 2, e.Right - 1, e.Bottom - 2, clBtnShadow);
        canvas.line(e.Right - 1, e.Top, e.Right - 1, e.Bottom - 1, clBlack);
        canvas.line(e.Right - 1, e.Bottom - 1, e.Left - 1, e.Bottom - 1, clBlack);
        return;
    case TGridLook::glVKT:
    case TGridLook::glXP:
        e.Bottom += 1;
        if (o.testFlag(goFixedHorzLine))
            canvas.line(e.Left, e.Bottom - 1, e.Right - 1, e.Bottom - 1, dark);
        canvas.line(e.Right - 2, e.Top + 1, e.Left + 1, e.Top + 1, clWhite);
        canvas.line(e.Left + 1, e.Top + 1, e.Left + 1, e.Bottom - 1, clWhite);
        return;
    case TGridLook::glSoft:
        e.Right += 1;
        e.Bottom += 1;
        if (o.testFlag(goFixedHorzLine)) {
            canvas.line(e.Left, e.Bottom - 1, e.Right - 1, e.Bottom - 1, dark);
            canvas.line(e.Right, e.Top + 1, e.Left + 1, e.Top + 1, clWhite);
            canvas.line(e.Left + 1, e.Top + 1, e.Left + 1, e.Bottom - 1, clWhite);
        }
        if (o.testFlag(goFixedVertLine)) {
            canvas.line(e.Right - 2, e.Top, e.Right - 2, e.Bottom - 1, dark);
            canvas.line(e.Right - 1, e.Top, e.Right - 1, e.Bottom - 1, clWhite);
        }
        return;
    default: return;
    }
}

// The columns fixed at the right edge of a flat grid get the soft look's outside lines in
// every look but the classic one: grey, as the flat grid's other lines.
void ExtGridCellPainter::rightFixedEdges()
{
    const int rightCols = grid.FixedRightCols;
    if (rightCols <= 0 || !grid.Flat || grid.d->m_look == TGridLook::glClassic)
        return;
    // Hidden columns count: the last FixedRightCols of all real columns.
    if (RCol < grid.store().TotalColCount() - rightCols)
        return;
    const TGridOptions o = grid.Options();
    outsideLines(grid, canvas, r, o.testFlag(goFixedHorzLine), o.testFlag(goFixedVertLine), clGray);
}

bool ExtGridCellPainter::underTextInterface() const
{
    if (!extent.graphic || extent.graphic->CellType != ctInterface)
        return false;
    ICellInterface* const* obj = std::get_if<ICellInterface*>(&extent.graphic->cellBitmap());
    const auto* under = obj ? dynamic_cast<const ICellDrawnUnderText*>(*obj) : nullptr;
    return under && under->drawsUnderText();
}

void ExtGridCellPainter::graphic()
{
    laidOut(r.Left, r.Right, [&](ICanvas& c) {
        // The tree lines stand beside the node glyph, whether or not this cell has a graphic.
        grid.paintNodeTreeLines(c, RCol, ARow, r);
        if (!extent.graphic || underTextInterface())
            return;
        TRect g = r;
        if (fixedLook)
            g = g.offset(0, 1);
        grid.DrawCellGraphics(c, RCol, ARow, g, extent);
    });
}

void ExtGridCellPainter::ownerDraw()
{
    if (grid.OnDrawCell) {
        // Moved one pixel right and down, less the line width at the right and bottom.
        const int lineWidth = grid.GridLineWidth();
        TRect inner = r.offset(1, 1);
        inner.Right -= lineWidth;
        inner.Bottom -= lineWidth;
        grid.OnDrawCell(&grid, RCol, ARow, inner, AState);
    }
    if (grid.OnCustomCellDraw)
        grid.OnCustomCellDraw(&grid, canvas, RCol, ARow, AState, r, false);
}

// The focus frame on the current cell (the base cell of a merged area).
void ExtGridCellPainter::focusFrame()
{
    if (grid.HideFocusRect || !grid.Focused() || grid.Options().testFlag(goRowSelect) || fixedLook)
        return;
    int curCol = grid.RealColIndex(grid.Col());
    int curRow = grid.Row();
    if (grid.store().IsMergedCell(curCol, curRow)) {
        const QPoint base = grid.store().BaseCell(curCol, curRow);
        curCol = base.x();
        curRow = base.y();
    }
    if (curCol != RCol || curRow != ARow)
        return;
    // One pixel inside the cell whatever the line width: the content rectangle gives up the
    // line width on every side, and the frame used to follow it inwards as the lines grew.
    const int grow = grid.GridLineWidth() - 1;
    TRect f = r.inflated(grow, grow);
    f.Right -= 1;
    f.Bottom -= 1;
    canvas.frameRect(f, clWindowFrame);
}

void TExtStringGrid::DrawGridCell(ICanvas& canvas, int DCol, int ARow, TRect ARect,
                                  TGridDrawState AState)
{
    // The order is the painting order: each step draws over the ones before it.
    using Step = void (ExtGridCellPainter::*)();
    static constexpr Step kSteps[] = {
        &ExtGridCellPainter::visualProperties,
        &ExtGridCellPainter::fixedBackground,
        &ExtGridCellPainter::background,
        &ExtGridCellPainter::text,
        &ExtGridCellPainter::marks,
        &ExtGridCellPainter::borders,
        &ExtGridCellPainter::lookEdges,
        &ExtGridCellPainter::rightFixedEdges,

        &ExtGridCellPainter::graphic,
        &ExtGridCellPainter::ownerDraw,
        &ExtGridCellPainter::focusFrame,
    };
    ExtGridCellPainter painter(*this, canvas, DCol, ARow, ARect, AState);
    for (const Step step : kSteps)
        (painter.*step)();
}

void TExtStringGrid::DrawCellGraphics(ICanvas& canvas, int RCol, int ARow, const TRect& rect,
                                      const CellGraphicExtent& extent)
{
    const CellGraphicState* g = extent.graphic;
    if (!g)
        return;
    if (!isCheckBoxKind(g->CellType)) {
        paintGraphic(canvas, RCol, ARow, rect, extent);
        return;
    }
    bool checked = false;
    // CellAngle 1 means "partly checked" only for the shared row check box; on the other boxes
    // it marks an attached balloon, which once painted a ticked box as partly checked.
    const bool grayed = g->CellType == ctRowCheckBox && g->CellAngle > 0;
    const bool triState = g->CellType == ctTriStateCheckBox;
    switch (g->CellType) {
    case ctCheckBox:
    case ctRowCheckBox: checked = g->CellBoolean; break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // A data box shows its cell's text: checked exactly when it is the check-true text.
        checked = GetCellEx(RCol, ARow) == cellCheckTexts(RCol, ARow).checkTrue;
        break;
    case ctTriStateCheckBox: checked = g->CellCheckBoxState == cbChecked; break;
    default: break;
    }
    bool enabled = true;
    QueryCellEditable(RCol, ARow, enabled);
    DrawCheckBox(canvas, ControlLook, checkBoxRect(RCol, ARow, rect), checked, enabled, grayed,
                 ControlLook.ControlStyle(), triState, g->CellCheckBoxState);
}

void TExtStringGrid::DrawCellBorders(ICanvas& canvas, int RCol, int ARow, TRect rect)
{
    TCellBorderPen pen;
    TCellBorders borders;
    GetCellBorder(RCol, ARow, pen, borders);
    TCellBorderPen left = pen, top = pen, right = pen, bottom = pen;
    if (OnGetCellBorderProp)
        OnGetCellBorderProp(this, ARow, RCol, left, top, right, bottom);
    if (borders.isEmpty())
        return;
    const int lineWidth = GridLineWidth();
    const int h = (pen.Width + 1) / 2;
    const TGridOptions o = Options();
    if (o.testFlag(goVertLine)) {
        rect.Left += h;
        rect.Right -= h;
    }
    if (o.testFlag(goHorzLine))
        rect.Bottom -= h;
    if (borders.contains(TCellBorder::cbLeft)) {
        const int x = std::max(0, rect.Left);
        canvas.line(x, rect.Top, x, rect.Bottom, left.Color, left.Width);
    }
    if (borders.contains(TCellBorder::cbRight))
        canvas.line(rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom, right.Color,
                    right.Width);
    if (borders.contains(TCellBorder::cbTop)) {
        rect.Top += h;
        // Without grid lines the top border stays inside the cell.
        int y = lineWidth == 0 ? rect.Top + 1 : std::max(0, rect.Top - lineWidth);
        // A pen of even width reaches one pixel further up than down from its line: on the
        // cell's first pixel row it lost that pixel to the grid line (a 2-pixel border
        // showed 1).
        if (lineWidth > 0 && top.Width % 2 == 0)
            ++y;
        canvas.line(rect.Left, y, rect.Right, y, top.Color, top.Width);
    }
    if (borders.contains(TCellBorder::cbBottom)) {
        canvas.line(rect.Left - lineWidth - 1, rect.Bottom - 1, rect.Right, rect.Bottom - 1,
                    bottom.Color, bottom.Width);
    }
}

}  // namespace zfw
