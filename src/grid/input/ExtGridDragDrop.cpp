// The grid as a drag source on Qt's drag and drop: the press that arms a drag, the data and
// picture that travel with it. The drop side is the grid's GridDropHandler, which the grid's
// drag events and drop calls go to.

#include "grid/input/ExtGridDragStart.h"
#include "grid/io/DragPayload.h"

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"

#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zfw {

DropFileTypes& TExtStringGrid::dropFileTypes() { return d->m_drop.fileTypes(); }

void TExtStringGrid::OleColumnDragStart(int ACol, std::function<void()> Remove)
{
    d->m_drop.listColumnDragStart(ACol, std::move(Remove));
}

std::unique_ptr<QMimeData> TExtStringGrid::OleDragData(int ACol, int ARow)
{
    return d->m_drop.dragData(ACol, ARow);
}

void TExtStringGrid::OleDragFinished(Qt::DropAction Effect) { d->m_drop.dragFinished(Effect); }

Qt::DropAction TExtStringGrid::StartTextDragDrop(const QString& stxt, const QString& srtf,
                                                 Qt::DropActions dwOKEffects, const QByteArray* ms,
                                                 const QPixmap& picture, QPoint hotSpot)
{
    // Qt's drag runs the platform's drag loop until the drop or Esc (IgnoreAction), which is
    // also the answer when no target took the data.
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData(stxt, srtf, DragDropSettings.OleDropRTF, ms, -1).release());
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(hotSpot);
    }
    const Qt::DropAction effect = drag->exec(dwOKEffects);
    drag->deleteLater();
    return effect;
}

QPixmap TExtStringGrid::SelectionToPixmap(const TGridRect& ARect)
{
    const TRect a = CellRect(ARect.Left, ARect.Top);
    const TRect b = CellRect(ARect.Right, ARect.Bottom);
    const QRect r = QRect(QPoint(std::min(a.Left, b.Left), std::min(a.Top, b.Top)),
                          QPoint(std::max(a.Right, b.Right) - 1, std::max(a.Bottom, b.Bottom) - 1))
                        .intersected(viewport()->rect());
    if (r.isEmpty())
        return {};
    QImage img = viewport()->grab(r).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 192);
    }
    return QPixmap::fromImage(img);
}

int TExtStringGrid::dropScrollEdges(QPoint pos) const { return d->m_drop.scrollEdges(pos); }

bool TExtStringGrid::dropScrollStep() { return d->m_drop.scrollStep(); }

void TExtStringGrid::paintDropMarker(QPainter& painter) { d->m_drop.paintMarker(painter); }

void TExtStringGrid::dragEnterEvent(QDragEnterEvent* e) { d->m_drop.dragEnter(e); }

void TExtStringGrid::dragMoveEvent(QDragMoveEvent* e) { d->m_drop.dragMove(e); }

void TExtStringGrid::dragLeaveEvent(QDragLeaveEvent* e) { d->m_drop.dragLeave(e); }

void TExtStringGrid::dropEvent(QDropEvent* e) { d->m_drop.drop(e); }

QPixmap HeaderDragButton(const QString& text, const QFont& font, QSize size, const QStyle* style)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setFont(font);
    QStyleOptionButton o;
    o.rect = QRect(QPoint(), size);
    o.text = text;
    o.fontMetrics = QFontMetrics(font);
    o.state = QStyle::State_Enabled | QStyle::State_Raised;
    if (style) {
        style->drawControl(QStyle::CE_PushButton, &o, &p);
    } else {
        p.fillRect(o.rect, Qt::lightGray);
        p.drawText(o.rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    return pix;
}

namespace {

class OleDragStarter final : public QObject {
public:
    explicit OleDragStarter(TExtStringGrid& grid) : QObject(&grid), m_grid(grid) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            // Seen before the grid moves its selection: only a press on the selection as it
            // stands, or on the header, arms a drag; any other press range-selects as usual
            // (every press armed one, so a drag never selected a range).
            m_press = m->button() == Qt::LeftButton && armsDrag(p) ? p : QPoint(-1, -1);
            // A press on the selection keeps it for the drag: the grid does not see it.
            m_selectionPress = m_press.x() >= 0
                               && m_grid.MouseToCell(p.x(), p.y()).Y >= m_grid.FixedRows();
            if (m_selectionPress)
                m_grid.setFocus(Qt::MouseFocusReason);
            return m_selectionPress;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            m_press = QPoint(-1, -1);
            if (!std::exchange(m_selectionPress, false))
                return false;
            // A press on the selection that never became a drag is a click on the cell
            // released on.
            const auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            const TGridCoord cell = m_grid.MouseToCell(p.x(), p.y());
            if (cell.X >= m_grid.FixedCols() && cell.Y >= m_grid.FixedRows())
                m_grid.MoveCurrentCell(cell.X, cell.Y, true, true);
            return true;
        }
        if (e->type() == QEvent::MouseMove && m_press.x() >= 0) {
            const auto* m = static_cast<QMouseEvent*>(e);
            const QPoint moved = m->position().toPoint() - m_press;
            // More than 3 pixels along either axis, not a summed distance.
            if ((m->buttons() & Qt::LeftButton)
                && (std::abs(moved.x()) > 3 || std::abs(moved.y()) > 3)) {
                const bool dragged = startDrag();
                if (dragged)
                    m_selectionPress = false;
                return dragged || m_selectionPress;
            }
        }
        return m_selectionPress && e->type() == QEvent::MouseMove;
    }

private:
    bool armsDrag(QPoint p) const
    {
        const TExtStringGrid& g = m_grid;
        if (!g.DragDropSettings.OleDropSource)
            return false;
        const TGridCoord cell = g.MouseToCell(p.x(), p.y());
        if (cell.X < 0 || cell.Y < 0)
            return false;
        if (cell.Y < g.FixedRows())
            return true;
        if (g.DragDropSettings.OleColumnsOnly || g.Options().testFlag(goEditing))
            return false;
        const TGridRect s = g.Selection();
        return cell.X >= std::min(s.Left, s.Right) && cell.X <= std::max(s.Left, s.Right)
               && cell.Y >= std::min(s.Top, s.Bottom) && cell.Y <= std::max(s.Top, s.Bottom);
    }

    bool startDrag()
    {
        TExtStringGrid& g = m_grid;
        const QPoint press = std::exchange(m_press, QPoint(-1, -1));
        if (!g.DragDropSettings.OleDropSource || g.GridState() == gsColSizing
            || g.GridState() == gsRowSizing)
            return false;
        const TGridCoord cell = g.MouseToCell(press.x(), press.y());
        if (cell.X < 0 || cell.Y < 0)
            return false;
        const bool fixedRow = cell.Y < g.FixedRows();
        if (g.DragDropSettings.OleColumnsOnly && !fixedRow)
            return false;
        bool allow = true;
        if (g.OnOleDrag)
            g.OnOleDrag(&g, cell.Y, cell.X, g.GetCellEx(g.RealColIndex(cell.X), cell.Y), allow);
        if (!allow)
            return false;
        if (g.OnOleDragStart)
            g.OnOleDragStart(&g, cell.Y, cell.X);
        std::unique_ptr<QMimeData> data = g.OleDragData(cell.X, cell.Y);
        if (!data->hasFormat(dnd::columnFormat())) {
            cellDrag(*data);
            return true;
        }
        // The header drag button (no cells' picture): the column's header text follows the
        // pointer, the button's bottom-left corner at it.
        auto* drag = new QDrag(&g);
        drag->setMimeData(data.release());
        QPixmap pix;
        QPoint hot;
        if (g.DragDropSettings.ShowCells) {
            pix = g.SelectionToPixmap(
                TGridRect{cell.X, g.TopRow(), cell.X, g.TopRow() + g.VisibleRowCount() - 1});
            hot = QPoint(-4, -4);
        } else {
            const TRect h = g.CellRect(cell.X, 0);
            pix = HeaderDragButton(g.GetCellEx(g.RealColIndex(cell.X), 0), g.font(),
                                   QSize(h.Width(), h.Height()), g.style());
            hot = QPoint(0, pix.height() - 1);
        }
        if (!pix.isNull()) {
            drag->setPixmap(pix);
            drag->setHotSpot(hot);
        }
        const Qt::DropAction effect = drag->exec(Qt::CopyAction | Qt::MoveAction);
        drag->deleteLater();
        if (g.OnOleDragStop && effect != Qt::IgnoreAction)
            g.OnOleDragStop(&g, effect);
        return true;
    }

    // The selection's drag, with the data OleDragData made of it.
    void cellDrag(const QMimeData& data)
    {
        TExtStringGrid& g = m_grid;
        const std::optional<QByteArray> cells = data.hasFormat(dnd::cellsFormat())
                                                    ? decodeCells(data.data(dnd::cellsFormat()))
                                                    : std::nullopt;
        const QString rtf = data.hasFormat(dnd::rtfFormat())
                                ? QString::fromLatin1(data.data(dnd::rtfFormat()))
                                : QString();
        const QPixmap pix = g.DragDropSettings.ShowCells ? g.SelectionToPixmap(g.Selection())
                                                         : QPixmap();
        const Qt::DropAction effect = g.StartTextDragDrop(data.text(), rtf,
                                                          Qt::CopyAction | Qt::MoveAction,
                                                          cells ? &*cells : nullptr, pix,
                                                          QPoint(-4, -4));
        g.OleDragFinished(effect);
    }

    TExtStringGrid& m_grid;
    QPoint m_press{-1, -1};
    bool m_selectionPress = false;
};

}  // namespace

void installOleDragStarter(TExtStringGrid& grid)
{
    grid.viewport()->installEventFilter(new OleDragStarter(grid));
}

}  // namespace zfw
