// The header's band above the viewport. It forwards painting and mouse input to the header's
// hooks in header coordinates; right to left its own x = 0 lies origin() pixels further left,
// over the vertical bar's column.

#include "tree/LazyTreesHeader.h"

#include "tree/LazyTreesControl.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace zfw {

void TLTHeader::createWidget()
{
    m_widget = new TLTHeaderWidget(*this, FOwner);
    m_widget->hide();
    // The band follows the bar's area (shown, hidden, moved) and the viewport's size; Qt
    // raises the bar's area over the band each time it lays it out.
    if (QWidget* barArea = FOwner->verticalScrollBar()->parentWidget())
        barArea->installEventFilter(m_widget);
    FOwner->viewport()->installEventFilter(m_widget);
}

void TLTHeader::addBarSpacer()
{
    // Made when the header first shows, not with the tree: adding it lays out the tree's
    // children, which a tree never shown has not had yet.
    if (m_barSpacer || !m_widget)
        return;
    // The spacer paints nothing: the band lies over it, and above the band the tree's ring
    // shows through.
    m_barSpacer = new QWidget;
    m_barSpacer->hide();
    FOwner->addScrollBarWidget(m_barSpacer, Qt::AlignTop);
}

void TLTHeader::placeHeaderStrip()
{
    TBaseLazyTree& tree = *FOwner;
    if (!m_widget)
        return;
    const QRect band = HeaderRect();
    QWidget* barArea = tree.verticalScrollBar()->parentWidget();
    const bool visible = FOptions.contains(hoVisible) && band.isValid();
    const bool overBar = visible && barArea && barArea != &tree && barArea->isVisibleTo(&tree);
    QRect strip = band;
    if (overBar) {
        const QRect column = barArea->geometry();
        strip.setLeft(std::min(strip.left(), column.left()));
        strip.setRight(std::max(strip.right(), column.right()));
        if (m_barSpacer)
            m_barSpacer->setFixedHeight(std::max(band.bottom() + 1 - column.top(), 0));
    }
    if (m_barSpacer)
        m_barSpacer->setVisible(overBar);
    if (!visible)
        return;
    const int origin = band.left() - strip.left();
    if (origin != m_widget->origin()) {
        m_widget->setOrigin(origin);
        m_widget->update();
    }
    m_widget->setGeometry(strip);
    m_widget->raise();
}

TLTHeaderWidget::TLTHeaderWidget(TLTHeader& header, QWidget* parent)
    : QWidget(parent), m_header(header)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Right clicks are the header's own (its menus), not a context menu of the tree below.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

bool TLTHeaderWidget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        if (watched != this && m_header.FOwner->HandleAllocated())
            m_header.placeHeaderStrip();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

bool TLTHeaderWidget::event(QEvent* event)
{
    // The header's hints share the tree's hint window; the band's points are header points.
    QPoint at;
    switch (event->type()) {
    case QEvent::ToolTip: at = toHeader(static_cast<QHelpEvent*>(event)->pos()); break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        at = toHeader(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::Leave:
    case QEvent::Wheel: break;
    default: return QWidget::event(event);
    }
    if (m_header.Treeview().headerHintEvent(event, at))
        return true;
    return QWidget::event(event);
}

void TLTHeaderWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.translate(m_origin, 0);
    m_header.Treeview().guardedEvent("painting the header", [&] {
        m_header.PaintHeaderArea(painter, event->rect().translated(-m_origin, 0));
    });
}

void TLTHeaderWidget::forwardMouse(QMouseEvent* event)
{
    // The band's mouse input is the header's alone: whether the header acted on it or not, it
    // must not travel on to the tree's parent, which would read it in its own coordinates.
    m_header.Treeview().guardedEvent("the header mouse", [&] {
        m_header.HandleHeaderMouse(*event, toHeader(event->position().toPoint()));
    });
    event->accept();
}

void TLTHeaderWidget::mousePressEvent(QMouseEvent* event) { forwardMouse(event); }
void TLTHeaderWidget::mouseMoveEvent(QMouseEvent* event) { forwardMouse(event); }
void TLTHeaderWidget::mouseReleaseEvent(QMouseEvent* event) { forwardMouse(event); }
void TLTHeaderWidget::mouseDoubleClickEvent(QMouseEvent* event) { forwardMouse(event); }

void TLTHeaderWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_header.Treeview().guardedEvent("the header mouse", [&] { m_header.HandleHeaderLeave(); });
}

}  // namespace zfw
