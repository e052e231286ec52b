// The string grid's overlays: the drop-position arrows of a column or row move and the focus
// frame around the edited cell, both children of the viewport (GridOverlays.h says why).

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/GridOverlays.h"

namespace zfw {

void TExtStringGrid::placeMoveArrows()
{
    const auto& m = d->m_move;
    const bool column = m.kind == Qt::Horizontal;
    TRect target;
    if (m.enhanced && m.from >= 0 && m.started && m.target >= 0)
        target = column ? CellRect(m.target, 0) : CellRect(0, m.target);
    if (target.isEmpty()) {
        for (const QPointer<TArrowWindow>& a : d->m_arrows)
            if (a)
                a->hide();
        return;
    }
    const QColor colour = toQColor(ArrowColor, palette());
    for (const ArrowPlace& place :
         MoveArrowPlaces(column, target, m.target < m.from, viewport()->size())) {
        QPointer<TArrowWindow>& a = d->m_arrows[place.dir];
        if (!a)
            a = new TArrowWindow(viewport(), place.dir);
        a->setColor(colour);
        a->move(place.topLeft);
        a->show();
        a->raise();
    }
    // Only the pair of this move's kind shows.
    for (const TArrowDirection other :
         column ? std::array{arrLeft, arrRight} : std::array{arrUp, arrDown})
        if (d->m_arrows[other])
            d->m_arrows[other]->hide();
}

void TExtStringGrid::ShowFocusFrame(const TRect& cellRect)
{
    if (cellRect.isEmpty()) {
        HideFocusFrame();
        return;
    }
    if (!d->m_focusFrame)
        d->m_focusFrame = new TGridFocusWindow(viewport());
    d->m_focusFrame->frameCell(cellRect);
    d->m_focusFrame->show();
    d->m_focusFrame->raise();
}

void TExtStringGrid::MoveFocusFrame()
{
    if (!d->m_focusFrame || !d->m_focusFrame->isVisible())
        return;
    ShowFocusFrame(CellRect(Col(), Row()));
}

void TExtStringGrid::HideFocusFrame()
{
    if (d->m_focusFrame)
        d->m_focusFrame->hide();
}

}  // namespace zfw
