#include "grid/GridFilterDropList.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace zfw {

GridFilterDropList::GridFilterDropList(QWidget* owner) : QListWidget(owner), m_owner(owner)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    resize(0, 0);
}

GridFilterDropList::~GridFilterDropList() { qApp->removeEventFilter(this); }

void GridFilterDropList::setEntries(const QStringList& names, bool checkable,
                                    const std::vector<int>& checked)
{
    clear();
    m_checkable = checkable;
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names[i], this);
        // Not user-checkable: the list toggles the box itself, on a click anywhere in the row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (checkable) {
            const bool on = std::find(checked.begin(), checked.end(), i) != checked.end();
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (count() > 0)
        setCurrentRow(0);
}

std::vector<int> GridFilterDropList::checkedIndexes() const
{
    std::vector<int> checked;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            checked.push_back(i);
    return checked;
}

void GridFilterDropList::popup(const QRect& screenRect, int column)
{
    setGeometry(screenRect);
    m_column = column;
    m_closedByPress = -1;
    qApp->installEventFilter(this);
    show();
}

void GridFilterDropList::dismiss()
{
    qApp->removeEventFilter(this);
    const bool wasOpen = isVisible();
    hide();
    if (wasOpen && onDismissed)
        onDismissed();
}

int GridFilterDropList::takeColumnClosedByPress() { return std::exchange(m_closedByPress, -1); }

void GridFilterDropList::choose(int index)
{
    qApp->removeEventFilter(this);
    hide();
    if (onChoose)
        onChoose(index);
}

void GridFilterDropList::toggle(int index)
{
    if (index < 0 || index >= count())
        return;
    QListWidgetItem* it = item(index);
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    if (onChecksChanged)
        onChecksChanged();
    viewport()->update();
}

bool GridFilterDropList::handleKey(int key)
{
    const int last = count() - 1;
    const int page = std::max(1, viewport()->height() / std::max(1, sizeHintForRow(0)));
    const int at = currentRow();
    switch (key) {
    case Qt::Key_Up: setCurrentRow(std::max(0, at - 1)); return true;
    case Qt::Key_Down: setCurrentRow(std::min(last, at + 1)); return true;
    case Qt::Key_PageUp: setCurrentRow(std::max(0, at - page)); return true;
    case Qt::Key_PageDown: setCurrentRow(std::min(last, at + page)); return true;
    case Qt::Key_Home: setCurrentRow(0); return true;
    case Qt::Key_End: setCurrentRow(last); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter chooses in the single-choice list; the check list takes it and does nothing
        // (Space toggles), so the grid underneath does not act on it either.
        if (!m_checkable)
            choose(selectedItems().isEmpty() ? -1 : at);
        return true;
    case Qt::Key_Space:
        if (!m_checkable)
            return false;
        toggle(at);
        return true;
    case Qt::Key_Escape: dismiss(); return true;
    default: return false;
    }
}

void GridFilterDropList::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_checkable)
        toggle(index.isValid() ? index.row() : -1);
    else
        choose(index.isValid() ? index.row() : -1);
}

bool GridFilterDropList::eventFilter(QObject* watched, QEvent* event)
{
    if (!isVisible())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
        // One press reaches several objects (window, widget); judge it once, by the widget.
        if (w && !(w == this || isAncestorOf(w)) && !geometry().contains(at.toPoint())) {
            m_closedByPress = m_column;
            dismiss();
        }
        return false;
    }
    // The focus moving from the grid to another control ends the choice as a press elsewhere
    // does, unless the pointer rests on the list: the list stayed open over a grid no longer in
    // use. A change of the active window is left out: some window systems activate the list
    // itself when it shows, and a press in another window closes it already.
    if (event->type() == QEvent::FocusOut && watched == m_owner
        && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
        && !geometry().contains(QCursor::pos())) {
        dismiss();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && m_owner && w->window() == m_owner->window())
            return handleKey(static_cast<QKeyEvent*>(event)->key());
    }
    return false;
}

}  // namespace zfw
