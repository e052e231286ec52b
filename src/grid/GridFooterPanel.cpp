/*
 * Paints the floating footer strip under a grid and turns clicks, pointer moves and tooltip events
 * over it into the grid's callbacks. Every paint goes through paintTo, which clears the grid's
 * SelectionTextColor and publishes the active canvas in m_canvas while it runs, then hands the
 * drawing to one painter chosen by footer style. Column geometry is rebuilt from the grid on each
 * call through cellSpans, so the strip keeps no layout of its own, and right-to-left layouts
 * mirror each span against the panel width. An event filter on the grid's viewport repaints the
 * strip whenever the cells repaint.
 */
#include "grid/GridFooterPanel.h"

#include "common/ScopeGuard.h"
#include "controls/HtmlTextCanvas.h"
#include "grid/ExtGrid.h"
#include "grid/pictures/HtmlPicture.h"
#include "markup/HtmlEngine.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <optional>
#include <utility>

namespace zfw {

namespace {

// Line colour for separators of non-fixed columns in the fixed-last-row style outside the Vista
// look, and for the lower and right edges of the preview frame.
constexpr TColor kGrey = 0x808080;

}  // namespace

// The panel is parented to the grid, so it lives and moves with it, and it keeps a reference to
// the grid for every paint and event.
TFooterPanel::TFooterPanel(TExtStringGrid& grid) : QFrame(&grid), m_grid(grid)
{
    setFrameShape(QFrame::NoFrame);
    // Mouse tracking lets mouseMoveEvent run with no button pressed, so the hint column follows
    // the pointer.
    setMouseTracking(true);
    // Qt does not clear the background before paintEvent, so what the panel shows is exactly what
    // paintTo draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Scrolling, column widths and cell changes repaint the cells; the strip follows them.
    grid.viewport()->installEventFilter(this);
    hide();
}

// Any paint of the viewport schedules a repaint of the visible strip, and update() merges repeated
// requests. The base filter does not consume the event, so the viewport still paints.
bool TFooterPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Paint && isVisible())
        update();
    return QFrame::eventFilter(watched, e);
}

bool TFooterPanel::rightToLeft() const { return m_grid.layoutDirection() == Qt::RightToLeft; }

std::vector<FooterCellSpan> TFooterPanel::cellSpans() const
{
    // std::max guards the size_t conversion, so a negative ColCount gives an empty vector rather
    // than a huge one.
    std::vector<int> widths(size_t(std::max(0, m_grid.ColCount())));
    for (int c = 0; c < int(widths.size()); ++c)
        widths[size_t(c)] = m_grid.ColWidths(c);
    // The widths go with FixedCols and the first scrolled column LeftCol to footerCellSpans, which
    // builds the spans.
    return footerCellSpans(widths, m_grid.FixedCols(), m_grid.LeftCol());
}

int TFooterPanel::columnAt(int x) const
{
    // The spans are recomputed on every call. In right-to-left, x is flipped into a left-to-right
    // offset: in a 200-pixel panel, x = 199 becomes 0, the strip's start.
    const std::vector<FooterCellSpan> spans = cellSpans();
    // A right-to-left strip starts at the panel's right edge.
    return footerColumnAt(spans, rightToLeft() ? width() - 1 - x : x);
}

TRect TFooterPanel::placed(const FooterCellSpan& span) const
{
    // Spans are kept in left-to-right order, and only here are they mirrored against the panel
    // width. The result is always full panel height.
    const FooterCellSpan s = rightToLeft() ? mirroredSpan(span, width()) : span;
    return {s.left, 0, s.right, height()};
}

// Sets up a canvas on this widget with the grid's font and widget style, then leaves all drawing
// to paintTo, which other callers can give a different canvas.
void TFooterPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterCanvas canvas(painter, palette());
    canvas.setStyle(style());
    canvas.setFont(m_grid.font());
    paintTo(canvas);
}

void TFooterPanel::paintTo(ICanvas& canvas)
{
    const TFloatingFooter& footer = m_grid.FloatingFooter;
    // This is measured before dispatch so the top border covers the columns' extent rather than
    // the whole panel.
    const int stripWidth = footerStripWidth(cellSpans());
    // The footer is no selection: its cells, and an OnFooterPaint handler asking the grid,
    // see no selection text colour while the strip paints (a field write, no repaint).
    const TColor selectionText = std::exchange(m_grid.SelectionTextColor, TColor(0));
    // During the paint, callbacks can reach this canvas through canvas(). The previous value is
    // kept so a nested paintTo puts it back.
    ICanvas* const outer = std::exchange(m_canvas, &canvas);
    // Restores the selection text colour and the outer canvas when this scope ends.
    const ScopeGuard restore([&] {
        m_grid.SelectionTextColor = selectionText;
        m_canvas = outer;
    });
    switch (footer.FooterStyle()) {
    case TFooterStyle::fsFixedLastRow: paintFixedLastRow(canvas); break;
    case TFooterStyle::fsColumnPreview: paintColumnPreview(canvas); break;
    case TFooterStyle::fsCustomPreview: paintCustomPreview(canvas); break;
    // The custom style leaves the whole panel to OnFooterPaint, with the footer's column and the
    // full panel rectangle. Without a handler, only the border is drawn.
    case TFooterStyle::fsCustomPaint:
        if (m_grid.OnFooterPaint)
            m_grid.OnFooterPaint(this, footer.Column(), canvas, TRect{0, 0, width(), height()});
        break;
    }
    if (footer.BorderColor() != clNone) {
        // The top border runs only across the strip, clipped to the panel and anchored at the
        // right edge in right-to-left. For example, a 300-pixel strip in a 200-pixel panel gives a
        // line from 0 to 200.
        const int w = std::min(stripWidth, width());
        if (rightToLeft())
            canvas.line(width() - w, 0, width(), 0, footer.BorderColor());
        else
            canvas.line(0, 0, w, 0, footer.BorderColor());
    }
}

// Clips to the cell so the grid's cell painter cannot draw into neighbouring cells, and sets the
// grid's font again for each cell. fixedState draws the cell with the gdFixed state.
void TFooterPanel::paintCell(ICanvas& canvas, int DCol, int ARow, const TRect& r, bool fixedState)
{
    const TGridDrawState state = fixedState ? TGridDrawState(gdFixed) : TGridDrawState();
    canvas.pushClip(r);
    canvas.setFont(m_grid.font());
    m_grid.DrawGridCell(canvas, DCol, ARow, r, state);
    canvas.popClip();
}

void TFooterPanel::paintFixedLastRow(ICanvas& canvas)
{
    const TFloatingFooter& footer = m_grid.FloatingFooter;
    const std::vector<FooterCellSpan> spans = cellSpans();
    const int stripWidth = footerStripWidth(spans);
    const int w = width(), h = height();
    // painted is the part of the panel the columns cover. The remainder is filled with the grid
    // colour so nothing stale shows past the last column.
    const int painted = std::min(stripWidth, w);
    if (rightToLeft()) {
        canvas.fillRect({w - painted, 0, w, h}, footer.Color());
        canvas.fillRect({0, 0, w - painted, h}, m_grid.Color());
    } else {
        canvas.fillRect({0, 0, painted, h}, footer.Color());
        canvas.fillRect({painted, 0, w, h}, m_grid.Color());
    }
    // The footer values come from the grid's last row. With no rows, only the background is
    // painted.
    const int lastRow = m_grid.RowCount() - 1;
    if (lastRow < 0)
        return;
    const TGridOptions options = m_grid.Options();
    const bool vertLines = options.testFlag(goFixedVertLine);
    // With fixed horizontal lines, the cells start one pixel down so row 0 of the panel stays free
    // for the border line.
    const int top = options.testFlag(goFixedHorzLine) ? 1 : 0;
    const bool vista = m_grid.Look() == TGridLook::glVista;
    const CellStore& store = m_grid.store();
    for (const FooterCellSpan& span : spans) {
        // Spans of zero or negative width are skipped entirely, so they get no line either.
        if (span.right <= span.left)
            continue;
        TRect r = placed(span);
        r.Top = top;
        // fixed compares the display column with FixedCols. RealColIndex maps it to the stored
        // column used for cell data and callbacks.
        const bool fixed = span.col < m_grid.FixedCols();
        const int RCol = m_grid.RealColIndex(span.col);
        // Content is drawn only where the store reports a base cell; other cells keep just their
        // background and separator.
        const bool base = store.IsBaseCell(RCol, lastRow);
        // Non-fixed cells get the OnGetCellColor brush first, then the cell's own BrushColor over
        // it, so a per-cell brush wins. Fixed cells leave colouring to the cell painter.
        if (!fixed) {
            TColor brush = clNone, fontColor = clWindowText;
            QFont font = m_grid.font();
            if (m_grid.OnGetCellColor)
                m_grid.OnGetCellColor(&m_grid, lastRow, RCol, TGridDrawState(gdFixed), brush, font,
                                      fontColor);
            if (brush != clNone)
                canvas.fillRect(r, brush);
            if (const TCellProperties* props = store.GetGridObject(RCol, lastRow))
                if (props->BrushColor != clNone)
                    canvas.fillRect(r, props->BrushColor);
        }
        // For a non-fixed base cell, OnFooterPaint replaces the grid's cell painter. Fixed cells
        // always use the cell painter in the fixed state.
        if (base) {
            if (!fixed && m_grid.OnFooterPaint)
                m_grid.OnFooterPaint(this, span.col, canvas, r);
            else
                paintCell(canvas, span.col, lastRow, r, true);
        }
        if (vertLines) {
            // Fixed columns and the Vista look use the grid's line colour; other columns use
            // kGrey.
            const TColor lineColor = fixed || vista ? m_grid.GridLineColor : kGrey;
            // The separator sits on the cell's trailing edge: its right pixel normally, its left
            // pixel when mirrored.
            const int x = rightToLeft() ? r.Left : r.Right - 1;
            canvas.line(x, 0, x, h, lineColor);
        }
    }
}

// Fills the strip in the footer colour and frames it with white top and left edges and kGrey
// bottom and right edges. The grid colour fills the rest of the panel.
void TFooterPanel::paintPreviewFrame(ICanvas& canvas, int stripWidth)
{
    const int w = width(), h = height();
    const int painted = std::min(stripWidth, w);
    const TRect strip = rightToLeft() ? TRect{w - painted, 0, w, h} : TRect{0, 0, painted, h};
    canvas.fillRect(strip, m_grid.FloatingFooter.Color());
    canvas.line(strip.Left, strip.Bottom - 1, strip.Right, strip.Bottom - 1, kGrey);
    canvas.line(strip.Right - 1, strip.Top, strip.Right - 1, strip.Bottom, kGrey);
    canvas.line(strip.Left, strip.Top, strip.Right, strip.Top, clWhite);
    canvas.line(strip.Left, strip.Top, strip.Left, strip.Bottom, clWhite);
    if (rightToLeft())
        canvas.fillRect({0, 0, w - painted, h}, m_grid.Color());
    else
        canvas.fillRect({painted, 0, w, h}, m_grid.Color());
}

void TFooterPanel::paintColumnPreview(ICanvas& canvas)
{
    const int stripWidth = footerStripWidth(cellSpans());
    paintPreviewFrame(canvas, stripWidth);
    const int column = m_grid.FloatingFooter.Column();
    const int painted = std::min(stripWidth, width());
    // The inner rectangle stays one pixel inside the frame on every side.
    const TRect r = rightToLeft() ? TRect{width() - painted + 1, 1, width() - 1, height() - 1}
                                  : TRect{1, 1, painted - 1, height() - 1};
    // A set OnFooterPaint draws the preview on its own, even when the column or current row is out
    // of range.
    if (m_grid.OnFooterPaint) {
        m_grid.OnFooterPaint(this, column, canvas, r);
        return;
    }
    // column is a stored index, checked against the store's total column count. A hidden column,
    // or a current row outside the rows, leaves only the frame.
    if (column < 0 || column >= m_grid.store().TotalColCount() || m_grid.Row() < 0
        || m_grid.Row() >= m_grid.RowCount() || m_grid.IsHiddenColumn(column))
        return;
    // DisplColIndex turns the stored column into the display column that DrawGridCell expects.
    paintCell(canvas, m_grid.DisplColIndex(column), m_grid.Row(), r, false);
}

void TFooterPanel::paintCustomPreview(ICanvas& canvas)
{
    const int stripWidth = footerStripWidth(cellSpans());
    paintPreviewFrame(canvas, stripWidth);
    const int row = m_grid.Row();
    // footerTemplateText asks the lambda for each column the template refers to. The lambda
    // returns that cell's shown text in the current row, or an empty string when the column or row
    // is out of range.
    const QString text =
        footerTemplateText(m_grid.FloatingFooter.CustomTemplate(), [&](int col) -> QString {
            if (col < 0 || col >= m_grid.ColCount() || row < 0 || row >= m_grid.RowCount())
                return {};
            QString value = m_grid.Cells(m_grid.RealColIndex(col), row);
            // GetDisplText may rewrite the raw cell value into the text the cell shows.
            m_grid.GetDisplText(m_grid.RealColIndex(col), row, value);
            return value;
        });
    const int painted = std::min(stripWidth, width());
    // The rectangle sits two pixels inside the strip on the left, top and right; the bottom runs
    // to the panel edge.
    const TRect r = rightToLeft() ? TRect{width() - painted + 2, 2, width() - 2, height()}
                                  : TRect{2, 2, painted - 2, height()};
    // A strip of four pixels or less leaves no room to draw in.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    HtmlTextCanvas html(&canvas, m_grid.font(), clWindowText);
    THtmlDrawParams p;
    p.AnchorColor = m_grid.URLColor;
    // The template is filled with cell data: no local files through it.
    p.AllowLocalPictures = false;
    // The picture source is copied for each paint so its paint callback can capture this paint's
    // canvas. The optional keeps the copy alive until DrawHtmlText returns.
    std::optional<HtmlPictureSource> pictures;
    if (m_pictures) {
        pictures.emplace(*m_pictures);
        pictures->paint = [&canvas](const QImage& picture, const TRect& at) {
            DrawHtmlPicture(canvas, picture, at);
        };
        p.Pictures = &*pictures;
    }
    THtmlDrawResult result;
    canvas.pushClip(r);
    DrawHtmlText(html, text, r, p, result);
    canvas.popClip();
}

void TFooterPanel::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    // m_created makes the callback fire once per panel, not on every show.
    if (m_created)
        return;
    m_created = true;
    if (m_grid.OnCreatedFloatingFooter)
        m_grid.OnCreatedFloatingFooter(&m_grid);
}

void TFooterPanel::mouseReleaseEvent(QMouseEvent* e)
{
    // OnClick fires for any release over the panel. OnClickCell follows only over a column, and it
    // gets the grid's last row with the display column.
    if (m_grid.OnClick)
        m_grid.OnClick(&m_grid);
    const int col = columnAt(int(e->position().x()));
    if (col >= 0 && m_grid.OnClickCell)
        m_grid.OnClickCell(&m_grid, m_grid.RowCount() - 1, col);
    QFrame::mouseReleaseEvent(e);
}

void TFooterPanel::mouseMoveEvent(QMouseEvent* e)
{
    if (m_grid.FloatingFooter.ShowHint()) {
        const int col = columnAt(int(e->position().x()));
        // Moving to another column hides an open tooltip so the next ToolTip event asks for the
        // new column's hint. -1 means no column has been recorded since the pointer entered.
        if (col != FLastHintX && FLastHintX != -1)
            QToolTip::hideText();
        FLastHintX = col;
    }
    QFrame::mouseMoveEvent(e);
}

void TFooterPanel::leaveEvent(QEvent* e)
{
    // Clears the recorded column so the first move after re-entering does not hide a tooltip.
    FLastHintX = -1;
    QFrame::leaveEvent(e);
}

bool TFooterPanel::event(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QFrame::event(e);
    // Qt delivers ToolTip events as QHelpEvent, which makes the static cast valid.
    const auto* help = static_cast<QHelpEvent*>(e);
    const int col = columnAt(help->pos().x());
    QString hint;
    // OnGridHint is asked even when ShowHint is off; only whether the tip is shown depends on that
    // setting.
    if (col >= 0 && m_grid.OnGridHint)
        m_grid.OnGridHint(&m_grid, m_grid.RowCount() - 1, col, hint);
    const bool show = m_grid.FloatingFooter.ShowHint();
    FLastHintX = show ? col : -1;
    // A position with no column or no hint hides any tip. Returning true keeps Qt from falling
    // back to the widget's own toolTip.
    if (show && col >= 0 && !hint.isEmpty())
        QToolTip::showText(help->globalPos(), hint, this);
    else
        QToolTip::hideText();
    return true;
}

}  // namespace zfw
