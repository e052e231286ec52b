// Cell hints: a comment, an anchor, the body cell's text with HintShowCells or the whole text
// of a cut cell, then OnGridHint with the last word. A text in markup or packed wide form
// shows in the grid's own hint window, any other through the platform tooltip. Either is bound
// to the cell's rectangle, so moving to another cell closes it and the next cell gets its own
// hint.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/paint/CellGraphic.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QTextDocument>
#include <QToolTip>

namespace zfw {

namespace {

bool textCut(const QSize& text, const TRect& cell)
{
    return text.width() > cell.Width() || text.height() > cell.Height();
}

}  // namespace

TExtStringGrid::CellHintInfo TExtStringGrid::cellHintInfo(QPoint pos)
{
    CellHintInfo h;
    h.text = toolTip();
    // Below the pointer, as the platform tooltip would be.
    h.pos = pos + QPoint(0, 20);
    const TGridCoord cell = MouseToCell(pos.x(), pos.y());
    if (cell.X < 0 || cell.Y < 0)
        return h;
    const QPoint b = store().BaseCell(RealColIndex(cell.X), cell.Y);
    const int ACol = DisplColIndex(b.x());
    const int ARow = b.y();
    d->m_lastHintPos = QPoint(ACol, ARow);
    const TRect r = CellRect(ACol, ARow);
    h.area = r.toQRect();

    // Later steps override earlier ones: the cut text over the cell's text over an anchor.
    const CellGraphicState* g = GetCellGraphic(*this, b.x(), ARow);
    if (g && g->CellType == ctComment) {
        h.text = g->CellText;
        h.pos = QPoint(r.Right, r.Top);
    } else {
        h.pos = QPoint(pos.x(), r.Bottom + 6);
    }

    QString anchor, title;
    int index = -1;
    if (AnchorHint && anchorHitAt(pos, anchor, title, index)) {
        QString text = title.isEmpty() ? anchor : title;
        if (OnAnchorHint)
            OnAnchorHint(this, ARow, b.x(), text);
        d->m_lastAnchorHint = text;
        h.text = text;
        h.pos = pos + QPoint(8, -16);
    }

    const bool body = ACol >= FixedCols() && ACol < ColCount() - FixedRightCols
                      && ARow >= FixedRows() && ARow < RowCount() - FixedFooters;
    const QString raw = GetCellEx(b.x(), ARow);
    const int kind = GetCellTextKind(raw, EnableHTML);
    if (HintShowCells && body) {
        h.pos.setY(r.Top);
        // Only a text the grid reads as markup loses its tags: a typed "x<Bar" stays as typed.
        h.text = kind == ctkMiniHtml && !HTMLHint ? GetStrippedCell(b.x(), ARow) : raw;
    }
    if (HintShowLargeText && textCut(measureCellContent(ACol, ARow).text, r)) {
        if (HintShowLargeTextPos == THintShowLargeTextPos::hpCell)
            h.pos = QPoint(r.Left, r.Top);
        h.text = kind == ctkMiniHtml && !HTMLHint ? GetStrippedCell(b.x(), ARow) : raw;
    }
    const bool footerRow = FloatingFooter.Visible() && ARow == RowCount() - 1;
    if (!footerRow) {
        QString wide;
        DoGridHint(ACol, ARow, h.text, wide);
    }
    return h;
}

QString TExtStringGrid::cellHint(QPoint pos) { return cellHintInfo(pos).text; }

THTMLHintWindow* TExtStringGrid::HintWindow()
{
    if (!d->m_hintWindow) {
        d->m_hintWindow = new THTMLHintWindow(this);
        d->m_hintWindow->setObjectName(QStringLiteral("HintWindow"));
    }
    return d->m_hintWindow;
}

void TExtStringGrid::SetHTMLHint(bool Value)
{
    HTMLHint = Value;
    SetApplicationHTMLHints(Value);
}

THTMLHintWindow* TExtStringGrid::ScrollHintWindow()
{
    if (!d->m_scrollHintWindow) {
        d->m_scrollHintWindow = new THTMLHintWindow(this);
        d->m_scrollHintWindow->setObjectName(QStringLiteral("ScrollHintWindow"));
    }
    return d->m_scrollHintWindow;
}

void TExtStringGrid::hideHints()
{
    QToolTip::hideText();
    if (d->m_hintWindow)
        d->m_hintWindow->hide();
}

bool TExtStringGrid::viewportEvent(QEvent* e)
{
    // The footer strips sit under the cells: they follow the viewport once the scroll area
    // has laid it out. The grid's own resize comes before that layout and left them where
    // the old size put them.
    if (e->type() == QEvent::Resize)
        layoutBottomPanels();
    if (panning()) {
        // While the grid pans it holds the mouse: a press outside its cells only ends the
        // panning; the grid does nothing else with a point that is not on it.
        const bool press = e->type() == QEvent::MouseButtonPress
                           || e->type() == QEvent::MouseButtonDblClick;
        if (press
            && !viewport()->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
            endPanning();
            e->accept();
            return true;
        }
        if (e->type() == QEvent::ToolTip) {
            hideHints();
            e->ignore();
            return true;
        }
    }
    if (e->type() == QEvent::Leave) {
        MouseLeave();
        // The inline control the pointer was over loses its hot look.
        if (d->m_htmlPointerCell.x() >= 0) {
            const QPoint cell = std::exchange(d->m_htmlPointerCell, QPoint(-1, -1));
            d->m_htmlPointer = QPoint(-1, -1);
            InvalidateCell(cell.x(), cell.y());
        }
        if (!d->m_anchor.isEmpty()) {
            const QString left = std::exchange(d->m_anchor, QString());
            const QPoint cell = std::exchange(d->m_anchorCell, QPoint(-1, -1));
            d->m_anchorIndex = -1;
            if (OnAnchorExit)
                OnAnchorExit(this, cell.y(), cell.x(), left);
        }
    }
    if (d->m_hintWindow && d->m_hintWindow->isVisible()
        && (e->type() == QEvent::Leave || e->type() == QEvent::MouseButtonPress
            || (e->type() == QEvent::MouseMove
                && !d->m_hintArea.contains(static_cast<QMouseEvent*>(e)->position().toPoint()))))
        d->m_hintWindow->hide();
    if (e->type() != QEvent::ToolTip) {
        const int oldRow = Row();
        const int oldCol = Col();
        const bool result = TStringGrid::viewportEvent(e);
        // A press puts the partner on this grid's current cell, even when the press left it
        // where it was; the column follows as the row does (it followed only keys and code).
        const bool press = e->type() == QEvent::MouseButtonPress;
        followRow(press ? -1 : oldRow);
        followCol(press ? -1 : oldCol);
        // After the grid's own press handling, so that a jump is not undone by the click's
        // selection of the pressed cell.
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress)
            followAnchor(static_cast<QMouseEvent*>(e));
        return result;
    }
    auto* help = static_cast<QHelpEvent*>(e);
    const CellHintInfo hint = cellHintInfo(help->pos());
    if (hint.text.isEmpty()) {
        hideHints();
        e->ignore();
        return true;
    }
    const QPoint at = viewport()->mapToGlobal(hint.pos);
    const int kind = GetCellTextKind(hint.text, EnableHTML);
    QToolTip::hideText();
    THTMLHintWindow* w = HintWindow();
    w->setWideFont(font());
    w->setColor(HintColor);
    w->setPictures(&d->m_pictures);
    d->m_hintArea = hint.area.isEmpty() ? QRect(help->pos(), QSize(1, 1)) : hint.area;
    // A positive HintMaxWidth wraps the hint at that width.
    const QRect place(at, QSize(std::max(0, ControlLook.HintMaxWidth), 0));
    if (UseInternalHintClass && (kind == ctkMiniHtml || kind == ctkPackedWide)) {
        w->ActivateHint(place, hint.text);
        return true;
    }
    // A plain hint shows in the grid's own window too, in HintColor (the platform tooltip
    // had its own colour), with its characters as typed: no markup of it is read, so no
    // picture a cell names is loaded.
    const QString shown = kind == ctkPackedWide ? UnpackWideText(hint.text) : hint.text;
    w->ActivateHint(place, THTMLHintWindow::PlainCaption(shown));
    return true;
}

}  // namespace zfw
