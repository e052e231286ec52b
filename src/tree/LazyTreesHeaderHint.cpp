// Hints over the header's captions: a column's Hint, or the caption itself when its cell cuts
// it off, shown in the tree's hint window just below the header.

#include "tree/LazyTreesColumns.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesHint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace zfw {

bool TBaseLazyTree::ShowHeaderHintAt(QPoint headerPos)
{
    const QPoint clientPos = d->FHeader->HeaderToClient(headerPos);
    // The hint already shown stays while the mouse is inside its column; no new one starts.
    if (d->FLastHintRect.contains(clientPos) && d->m_hintWindow && d->m_hintWindow->isVisible())
        return true;

    TLazyTreeColumns& columns = d->FHeader->Columns();
    const TLTHeaderOptions options = d->FHeader->Options();
    d->FHintData = TLTHintData();
    bool show = false;
    TColumnIndex column = NoColumn;
    int left = 0;
    int right = 0;
    // No hint while the header tracks a width or height or drags a column (or has one of
    // those pending), and none while the left button is held.
    const bool quiet = d->FHeader->States().empty() && !hintBusy()
                       && !QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    if (d->FShowHint && quiet && hintAllowed(nullptr) && options.contains(hoVisible)
        && options.contains(hoShowHint) && d->FHeader->UseColumns() && headerPos.y() >= 0
        && headerPos.y() < d->FHeader->Height()) {
        column = columns.ColumnFromPosition(headerPos);
        if (column >= 0) {
            columns.GetColumnBounds(column, left, right);
            TLazyTreeColumn& c = columns[column];
            // A column without a hint of its own shows none, cut-off caption or not.
            d->FHintData.DefaultHint = c.Hint();
            show = !d->FHintData.DefaultHint.isEmpty();
        }
    }
    if (!show) {
        CancelHint();
        return false;
    }
    const int height = d->FHeader->Height();
    const QRect cursorRect(QPoint(left, -height), QPoint(right - 1, -1));
    const TLTHeaderWidget* band = d->FHeader->widget();
    QPoint hintPos = band->globalFromHeader(headerPos);
    // Below the header: its exclusive bottom edge at the least.
    hintPos.setY(std::max(hintPos.y(), band->globalFromHeader(QPoint(0, height)).y()));
    d->FHintData.Node = nullptr;
    d->FHintData.Column = column;
    return showHintWindow(cursorRect, hintPos, clientPos);
}

bool TBaseLazyTree::headerHintEvent(QEvent* event, QPoint headerPos)
{
    const QPoint clientPos = d->FHeader->HeaderToClient(headerPos);
    switch (event->type()) {
    case QEvent::ToolTip:
        guardedEvent("a header hint", [&] { ShowHeaderHintAt(headerPos); });
        return true;
    case QEvent::MouseMove: {
        if (!d->FLastHintRect.isEmpty() && !d->FLastHintRect.contains(clientPos))
            CancelHint();
        // Until the tree has had a hint window, a header hint shows at once on a move, as a
        // freshly pointed header expects; later ones wait for Qt's delay.
        const bool buttons = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        if (d->FHintWindowDestroyed && !buttons && d->FLastHintRect.isEmpty()
            && d->FHeader->Options().contains(hoShowHint) && d->FHeader->UseColumns())
            guardedEvent("a header hint", [&] { ShowHeaderHintAt(headerPos); });
        return false;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: CancelHint(); return false;
    default: return false;
    }
}

}  // namespace zfw
