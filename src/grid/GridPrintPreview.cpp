/*
 * Shows a grid's laid-out print one page at a time. GridPrintPages measures the grid once per
 * refresh, and page turns only repaint from that kept layout. Buttons and keys all go through
 * setPage, which clamps the page and then updates the label, button states and window. The
 * whole-grid constructor takes the grid's size again on each refresh, while a given range stays
 * fixed.
 */
#include "grid/GridPrintPreview.h"

#include "grid/ExtGrid.h"
#include "grid/GridPrintPages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace zfw {

TGridPrintPreview::TGridPrintPreview(TExtStringGrid& grid, QWidget* parent)
    : TGridPrintPreview(grid, {0, 0, grid.ColCount() - 1, grid.RowCount() - 1}, parent)
{
    // This is set after the delegated constructor has already run refresh with the initial range;
    // later refreshes recompute the range from the grid's current size.
    m_wholeGrid = true;
}

TGridPrintPreview::TGridPrintPreview(TExtStringGrid& grid, const TGridRect& range, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_range(range)
{
    setWindowTitle(QStringLiteral("Print preview"));
    setFocusPolicy(Qt::StrongFocus);
    m_bar = new QWidget(this);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(4, 4, 4, 4);
    auto button = [this, row](Qt::ArrowType arrow, const QString& tip) {
        auto* b = new QToolButton(m_bar);
        b->setArrowType(arrow);
        b->setToolTip(tip);
        row->addWidget(b);
        return b;
    };
    m_first = button(Qt::UpArrow, QStringLiteral("First page"));
    m_prev = button(Qt::LeftArrow, QStringLiteral("Previous page"));
    m_label = new QLabel(m_bar);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMinimumWidth(110);
    row->addWidget(m_label);
    m_next = button(Qt::RightArrow, QStringLiteral("Next page"));
    m_last = button(Qt::DownArrow, QStringLiteral("Last page"));
    row->addStretch(1);
    connect(m_first, &QToolButton::clicked, this, [this] { setPage(1); });
    connect(m_prev, &QToolButton::clicked, this, &TGridPrintPreview::previousPage);
    connect(m_next, &QToolButton::clicked, this, &TGridPrintPreview::nextPage);
    connect(m_last, &QToolButton::clicked, this, [this] { setPage(pageCount()); });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_bar);
    outer->addStretch(1);
    resize(480, 640);
    // Lays out the pages before the window is first shown, so pageCount is valid from the start.
    refresh();
}

TGridPrintPreview::~TGridPrintPreview() = default;

int TGridPrintPreview::pageCount() const { return m_pages ? m_pages->pageCount() : 0; }

void TGridPrintPreview::refresh()
{
    if (m_wholeGrid)
        m_range = {0, 0, m_grid.ColCount() - 1, m_grid.RowCount() - 1};
    // Replaces the previous layout entirely. setPage(m_page) keeps the current page where it still
    // exists and otherwise clamps it to the last page.
    m_pages = std::make_unique<GridPrintPages>(m_grid, m_range, false,
                                               GridPrintPages::previewPageSize(m_grid));
    setPage(m_page);
}

void TGridPrintPreview::setPage(int page)
{
    // std::max keeps the clamp range valid with no pages: page 1 then shows as "Page 1 of 0" with
    // every button disabled.
    m_page = std::clamp(page, 1, std::max(1, pageCount()));
    updateControls();
    update();
}

void TGridPrintPreview::updateControls()
{
    const int n = pageCount();
    m_label->setText(QStringLiteral("Page %1 of %2").arg(m_page).arg(n));
    m_first->setEnabled(m_page > 1);
    m_prev->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < n);
    m_last->setEnabled(m_page < n);
}

QRect TGridPrintPreview::pageArea() const
{
    // The margins leave 12 pixels at the sides and bottom, and 8 pixels below the button bar.
    const QRect area = rect().adjusted(12, m_bar->sizeHint().height() + 8, -12, -12);
    if (!m_pages || area.isEmpty())
        return {};
    const QSize page = m_pages->pageSize();
    // For example, a 2100 by 2970 page in a 456 by 500 area scales to 353 by 500. It is placed 51
    // pixels in from the area's left and aligned to the top.
    const QSize fit = page.scaled(area.size(), Qt::KeepAspectRatio);
    return {area.left() + (area.width() - fit.width()) / 2, area.top(), fit.width(), fit.height()};
}

void TGridPrintPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Mid));
    const QRect page = pageArea();
    if (page.isEmpty())
        return;
    // A translucent rectangle offset by 3 pixels, drawn before the white page, gives the page a
    // shadow.
    p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60));
    p.fillRect(page, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    m_pages->paint(p, page, m_page);
}

void TGridPrintPreview::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Right: nextPage(); break;
    case Qt::Key_PageUp:
    case Qt::Key_Left: previousPage(); break;
    case Qt::Key_Home: setPage(1); break;
    case Qt::Key_End: setPage(pageCount()); break;
    // Keys not handled here go to QWidget's default handling.
    default: QWidget::keyPressEvent(e);
    }
}

}  // namespace zfw
