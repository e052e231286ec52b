// Cell hints: the body cell's text with HintShowCells, then OnGridHint with the last word.
// Plain hints go through the platform tooltip; with HTMLHint the grid's hint window draws the
// markup. Either is bound to the cell's rectangle, so moving to another cell closes it and the
// next cell gets its own hint.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace zfw {

namespace {

bool textCut(const QSize& text, const TRect& cell)
{
    return text.width() > cell.Width() || text.height() > cell.Height();
}

}  // namespace

QString TExtStringGrid::cellHint(QPoint pos)
{
    QString hint = toolTip();
    const TGridCoord cell = MouseToCell(pos.x(), pos.y());
    if (cell.X < 0 || cell.Y < 0)
        return hint;
    const QPoint b = store().BaseCell(RealColIndex(cell.X), cell.Y);
    const int ACol = DisplColIndex(b.x());
    const int ARow = b.y();
    const bool body = ACol >= FixedCols() && ARow >= FixedRows()
                      && ARow < RowCount() - FixedFooters;
    if (HintShowCells && body) {
        const QString raw = GetCellEx(b.x(), ARow);
        hint = HTMLHint && GetCellTextKind(raw, EnableHTML) == ctkMiniHtml
                   ? raw
                   : GetStrippedCell(b.x(), ARow);
    }
    if (HintShowLargeText && textCut(measureCellContent(ACol, ARow).text, CellRect(ACol, ARow))) {
        // The whole text of a cut cell: packed wide text unpacked, markup as its text.
        const QString raw = GetCellEx(b.x(), ARow);
        switch (GetCellTextKind(raw, EnableHTML)) {
        case ctkPackedWide: hint = UnpackWideText(raw); break;
        case ctkMiniHtml: hint = HTMLHint ? raw : GetStrippedCell(b.x(), ARow); break;
        default: hint = raw; break;
        }
    }
    QString wide;
    DoGridHint(ACol, ARow, hint, wide);
    return hint;
}

THTMLHintWindow* TExtStringGrid::HintWindow()
{
    if (!d->m_hintWindow) {
        d->m_hintWindow = new THTMLHintWindow(this);
        d->m_hintWindow->setObjectName(QStringLiteral("HintWindow"));
    }
    return d->m_hintWindow;
}

bool TExtStringGrid::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Leave)
        MouseLeave();
    if (d->m_hintWindow && d->m_hintWindow->isVisible()
        && (e->type() == QEvent::Leave || e->type() == QEvent::MouseButtonPress
            || (e->type() == QEvent::MouseMove
                && !d->m_hintArea.contains(static_cast<QMouseEvent*>(e)->position().toPoint()))))
        d->m_hintWindow->hide();
    if (e->type() != QEvent::ToolTip) {
        const int oldRow = Row();
        const bool result = TStringGrid::viewportEvent(e);
        followRow(oldRow);
        // After the grid's own press handling, so that a jump is not undone by the click's
        // selection of the pressed cell.
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress)
            followAnchor(static_cast<QMouseEvent*>(e));
        return result;
    }
    auto* help = static_cast<QHelpEvent*>(e);
    const QString text = cellHint(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        if (d->m_hintWindow)
            d->m_hintWindow->hide();
        e->ignore();
        return true;
    }
    const TGridCoord cell = MouseToCell(help->pos().x(), help->pos().y());
    QRect area;
    QPoint at = help->globalPos();
    if (cell.X >= 0 && cell.Y >= 0) {
        const TRect r = CellRect(cell.X, cell.Y);
        area = QRect(r.Left, r.Top, r.Width(), r.Height());
        // A cut cell's full text lies over the cell, from its top-left corner.
        if (HintShowLargeText && HintShowLargeTextPos == THintShowLargeTextPos::hpCell
            && textCut(measureCellContent(cell.X, cell.Y).text, r))
            at = viewport()->mapToGlobal(area.topLeft());
    }
    if (HTMLHint) {
        QToolTip::hideText();
        THTMLHintWindow* w = HintWindow();
        w->setWideFont(font());
        d->m_hintArea = area;
        // Below the pointer as the platform tooltip would be, or over the cut cell.
        if (at == help->globalPos())
            at += QPoint(0, 20);
        w->ActivateHint(QRect(at, QSize()), text);
        return true;
    }
    QToolTip::showText(at, text, viewport(), area);
    return true;
}

}  // namespace zfw
