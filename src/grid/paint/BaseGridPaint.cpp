// The base grid's painting: one pass over the cells through the framework's Paint, each cell
// through PaintCellBase with the text of the default style as its content. A merged area is
// painted whole by whichever of its cells the pass meets first.

#include "grid/BaseGrid.h"
#include "grid/paint/CellFont.h"

#include <QPainter>

#include <utility>

namespace zfw {

void TBaseGrid::Paint(QPainter& painter, const QRect& updateRect)
{
    QPainterGridCanvas canvas(painter, palette());
    paintCells(canvas, painter, updateRect);
}

void TBaseGrid::paintCells(ICanvas& canvas, QPainter& painter, const QRect& updateRect)
{
    ++m_paintId;
    // A pass within a pass (a print or a grab while painting) keeps its own record.
    MergedAreaClaims outerPass = std::exchange(m_mergedPainted, {});
    ICanvas* const oldCanvas = m_drawCanvas;
    QPainter* const oldPainter = m_drawPainter;
    m_drawCanvas = &canvas;
    m_drawPainter = &painter;
    TStringGrid::Paint(painter, updateRect);
    m_drawCanvas = oldCanvas;
    m_drawPainter = oldPainter;
    m_mergedPainted = std::move(outerPass);
}

CellPaintGrid TBaseGrid::cellPaintGrid() const
{
    CellPaintGrid g;
    g.fixedCols = FixedCols();
    g.fixedRows = FixedRows();
    for (int c = 0; c < FixedCols(); ++c)
        g.fixedColsWidth += ColWidths(c);
    for (int r = 0; r < FixedRows(); ++r)
        g.fixedRowsHeight += RowHeights(r);
    g.clientWidth = ClientWidth();
    g.clientHeight = ClientHeight();
    g.rowCount = RowCount();
    const TGridOptions o = Options();
    g.horzLine = o.testFlag(goHorzLine);
    g.vertLine = o.testFlag(goVertLine);
    g.fixedHorzLine = o.testFlag(goFixedHorzLine);
    g.fixedVertLine = o.testFlag(goFixedVertLine);
    g.rightToLeft = layoutDirection() == Qt::RightToLeft;
    g.hideLastRow = m_store.FHideLastRow();
    // Column 0 of a grid with nodes draws no bottom line: the node lines run through it.
    g.hasNodes = HasNodes();
    g.color = Color();
    g.currentCol = Col();
    g.currentRow = Row();
    g.gridLineWidth = m_gridLineWidth;
    g.gridLineColor = m_gridLineColor;
    g.gridFixedLineColor = m_gridFixedLineColor;
    g.hoverRow = HoverRow;
    g.hoverRowIdx = FHoverRowIdx;
    g.hoverFixed = HoverRowCells.testFlag(hcFixed);
    g.hoverSelected = HoverRowCells.testFlag(hcSelected);
    g.hoverRowColor = HoverRowColor;
    g.hoverRowColorTo = HoverRowColorTo;
    g.activeRowShow = ActiveRowShow;
    g.activeRowColor = ActiveRowColor;
    g.activeRowColorTo = ActiveRowColorTo;
    g.activeRowMirrorColor = ActiveRowMirrorColor;
    g.activeRowMirrorColorTo = ActiveRowMirrorColorTo;
    g.selectionStyle = int(SelectionStyle);
    const TGridRect sel = Selection();
    g.selLeft = sel.Left;
    g.selRight = sel.Right;
    g.selFocused = hasFocus() || o.testFlag(goDrawFocusSelected);
    return g;
}

CellVisual TBaseGrid::cellVisual(int ACol, int ARow, bool fixed) const
{
    CellVisual v;
    v.brush = fixed ? FixedColor() : Color();
    v.font = font();
    const TCellProperties* props = m_store.GetGridObject(ACol, ARow);
    if (!props)
        return v;
    if (props->BrushColor != clNone) {
        v.brush = props->BrushColor;
        v.colorTo = props->BrushColorTo;
        v.gradientHorizontal = props->GradientDirection
                               == TCellGradientDirection::GradientHorizontal;
    }
    ApplyCellFont(*props, v.font);
    return v;
}

CellVisual TBaseGrid::paintVisual(int ACol, int ARow, TGridDrawState& AState)
{
    CellVisual v = cellVisual(ACol, ARow, AState.testFlag(gdFixed));
    if (!AState.testFlag(gdFixed) && AState.testFlag(gdSelected))
        v.brush = clHighlight;
    return v;
}

void TBaseGrid::DrawCellContent(ICanvas& canvas, int ACol, int ARow, const TRect& content,
                                bool selected)
{
    // The base grid's text is one line, centred both ways and clipped to the cell; alignment,
    // word wrap and the rest of a cell's look are the string grid's painter's business.
    const QString text = GetCellEx(ACol, ARow);
    if (text.isEmpty())
        return;
    const TCellProperties* props = m_store.GetGridObject(ACol, ARow);
    TColor color = selected ? clHighlightText : clWindowText;
    if (props && props->FontColor != clNone && !selected)
        color = props->FontColor;
    canvas.text(content, text, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, color);
}

void TBaseGrid::DrawCell(int DCol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (!m_drawCanvas || !m_drawPainter) {
        TStringGrid::DrawCell(DCol, ARow, ARect, AState);
        return;
    }
    const int ACol = m_store.RealColIndex(DCol);
    if (!paintOneCell(*m_drawCanvas, ACol, ARow, ARect, AState, true))
        return;
    if (OnDrawCell && !firesDrawCellEvent())
        OnDrawCell(this, DCol, ARow, m_cellDraw.rect, m_cellDraw.state);
}

void TBaseGrid::PaintCell(ICanvas& ACanvas, int ACol, int ARow, const TRect& ARect,
                          TGridDrawState AState)
{
    paintOneCell(ACanvas, ACol, ARow, ARect, AState, true);
}

void TBaseGrid::PaintCellExt(ICanvas& ACanvas, int ACol, int ARow, const TRect& ARect,
                             TGridDrawState AState)
{
    paintOneCell(ACanvas, ACol, ARow, ARect, AState, false);
}

bool TBaseGrid::paintOneCell(ICanvas& canvas, int ACol, int ARow, const TRect& ARect,
                             TGridDrawState AState, bool full)
{
    int baseCol = ACol;
    int baseRow = ARow;
    TRect rect = ARect;
    TGridDrawState state = AState;
    bool merged = false;
    // A base cell painted in background mode keeps the rectangle it was given and shows no
    // content, as any other cell does; it used to paint its whole area with its text.
    if (m_store.IsMergedCell(ACol, ARow) && (full || !m_store.IsBaseCell(ACol, ARow))) {
        // Whichever cell of a merged area comes first in a pass paints the whole area, as a
        // full cell; the others paint nothing.
        const QPoint base = m_store.BaseCell(ACol, ARow);
        if (!m_mergedPainted.claim(base.x(), base.y()))
            return false;
        baseCol = base.x();
        baseRow = base.y();
        merged = true;
        full = true;
    }
    const int baseDCol = m_store.DisplColIndex(baseCol);
    if (merged) {
        // Asked of the cell met (the base column may be hidden): the whole area either way.
        rect = CellRect(m_store.DisplColIndex(ACol), ARow);
        if (m_drawCanvas == &canvas && m_drawPainter) {
            state = drawStateOf(baseDCol, baseRow);
            // The framework clipped to the one cell it met; the area is painted whole.
            m_drawPainter->setClipRect(rect.toQRect(), Qt::ReplaceClip);
        }
    }
    // Background mode keeps the state it was given; only the colours are taken.
    TGridDrawState visualState = state;
    CellVisual visual = paintVisual(baseCol, baseRow, visualState);
    if (full)
        state = visualState;
    const bool fixed = state.testFlag(gdFixed);
    const bool selected = !fixed && state.testFlag(gdSelected);
    m_cellDraw = CellDrawContext{baseDCol, baseRow, rect, state};

    CellPaintRequest req;
    req.ACol = baseDCol;
    req.ARow = baseRow;
    req.rect = rect;
    req.fixed = fixed;
    req.selected = full ? selected : state.testFlag(gdSelected);
    req.fullMode = full;
    PaintCellBase(canvas, cellPaintGrid(), req, visual,
                  [&](ICanvas& c, int, int, const TRect& content) {
                      DrawCellContent(c, baseCol, baseRow, content, selected);
                  });
    return true;
}

}  // namespace zfw
