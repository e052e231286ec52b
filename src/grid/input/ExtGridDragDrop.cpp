// The grid as a drag source and drop target on Qt's drag and drop: what a drop carries is
// read by the widget-free payload code (grid/io/DragPayload); here it is placed in the grid
// through the exchange and the grid's operations.

#include "grid/input/DropMarker.h"
#include "grid/input/ExtGridDragStart.h"
#include "grid/io/DragPayload.h"
#include "grid/io/GridExchange.h"

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zfw {

TExtStringGrid::DropState& TExtStringGrid::dropState() const { return d->m_drop; }

DropFileTypes& TExtStringGrid::dropFileTypes()
{
    DropState& ds = dropState();
    if (!ds.typesMade) {
        ds.typesMade = true;
        ds.types.add(QStringLiteral("csv"),
                     [this](const QString& path) { return LoadFromCSV(path).ok(); });
        // A workbook of any of the three kinds loads its active sheet.
        for (const char* suffix : {"xls", "xlsx", "xlsm"})
            ds.types.add(QString::fromLatin1(suffix),
                         [this](const QString& path) { return LoadFromXLS(path).ok(); });
    }
    return ds.types;
}

void TExtStringGrid::OleColumnDragStart(int ACol, std::function<void()> Remove)
{
    DropState& ds = dropState();
    ds.listColumn = ACol;
    ds.removeListEntry = std::move(Remove);
}

namespace {

TCellRange rangeOf(const TGridRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Column drags are taken when the grid moves columns by drag (the old target never switched
// this on, so no column drop ever arrived).
DropAcceptance acceptanceOf(const TDragDropSettings& d)
{
    DropAcceptance a;
    a.AcceptText = d.OleAcceptText;
    a.AcceptFiles = d.OleAcceptFiles;
    a.AcceptURLs = d.OleAcceptURLs;
    a.AcceptCols = d.OleColumnDragDrop || d.OleColumnReorder;
    a.AcceptRTF = d.OleDropRTF;
    return a;
}

}  // namespace

std::unique_ptr<QMimeData> TExtStringGrid::OleDragData(int ACol, int ARow)
{
    DropState& ds = dropState();
    if (ARow >= 0 && ARow < FixedRows() && DragDropSettings.OleColumnDragDrop) {
        ds.columnDrag = true;
        return makeDragData(QString(), QString(), false, nullptr, RealColIndex(ACol));
    }
    ds.columnDrag = false;
    ds.dropSelection = Selection();
    ds.dragging = true;
    const TGridRect sel = ds.dropSelection;
    const QString text = exchange().SelectionToText(rangeOf(sel));
    const QString rtf = GetCellEx(RealColIndex(ACol), ARow);
    QByteArray stream;
    const bool cells = Navigation.AllowFmtClipboard;
    if (cells)
        stream = exchange().binBytes(rangeOf(sel));
    return makeDragData(text, rtf.contains(QStringLiteral("{\\")) ? rtf : QString(),
                        DragDropSettings.OleDropRTF, cells ? &stream : nullptr, -1);
}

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

void TExtStringGrid::OleDragFinished(Qt::DropAction Effect)
{
    DropState& ds = dropState();
    const TGridRect src = ds.dropSelection;
    if (ds.dragging && Effect == Qt::MoveAction && !DragDropSettings.OleCopyAlways
        && src.Top >= 0) {
        if (DragDropSettings.OleRemoveRows && Options().testFlag(goRowSelect))
            RemoveRows(src.Top, src.Bottom - src.Top + 1);
        else
            ClearRect(src.Left, src.Top, src.Right, src.Bottom);
    }
    ds.dragging = false;
    ds.columnDrag = false;
    // A cancelled drag (Esc, or no target took the data) did nothing the stop hook could act on.
    if (OnOleDragStop && Effect != Qt::IgnoreAction)
        OnOleDragStop(this, Effect);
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

int TExtStringGrid::dropScrollEdges(QPoint pos) const
{
    constexpr int edge = 8;
    int fixedWidth = 0;
    for (int c = 0; c < FixedCols(); ++c)
        fixedWidth += ColWidths(c);
    int edges = 0;
    if (pos.y() < edge + (FixedRows() > 0 ? RowHeights(0) : 0))
        edges |= dsdUp;
    else if (pos.y() > viewport()->height() - edge)
        edges |= dsdDown;
    // Measured from the edge the columns start from: right to left the first columns lie at
    // the right, and dsdLeft scrolls towards them.
    const int x = geometryModel().mirrorPixel(pos.x());
    if (x < edge + fixedWidth)
        edges |= dsdLeft;
    else if (x > viewport()->width() - edge
             || MouseToCell(pos.x(), pos.y()).X >= LeftCol() + VisibleColCount())
        edges |= dsdRight;
    return edges;
}

bool TExtStringGrid::dropScrollStep()
{
    DropState& s = dropState();
    const int edges = dropScrollEdges(s.lastPos);
    bool more = false;
    if ((edges & dsdUp) && TopRow() > FixedRows()) {
        SetTopRow(TopRow() - 1);
        more = true;
    } else if ((edges & dsdDown) && TopRow() + VisibleRowCount() < RowCount()) {
        SetTopRow(TopRow() + 1);
        more = true;
    }
    const bool left = (edges & dsdLeft) && LeftCol() > FixedCols();
    const bool right = (edges & dsdRight) && LeftCol() + VisibleColCount() < ColCount();
    if (left || right) {
        if (s.sidewaysTicks++ % 2 == 0)
            SetLeftCol(LeftCol() + (left ? -1 : 1));
        more = true;
    }
    return more;
}

namespace {

// The area the marks of a drop cover, for repainting them away.
QRect dropMarkerArea(const DropMarker& m)
{
    constexpr int a = 6;
    switch (m.kind) {
    case DropMarker::Kind::Row: return QRect(m.at.x() - 1, m.at.y() - a - 1, 12 + 2, 2 * a + 3);
    case DropMarker::Kind::Column:
        return QRect(m.at.x() - a - 1, m.at.y() - 2 * a - 1, 2 * a + 3,
                     m.bottom - m.at.y() + 4 * a + 3);
    case DropMarker::Kind::None: break;
    }
    return {};
}

}  // namespace

void TExtStringGrid::setDropMarker(const DropMarker& marker)
{
    DropState& ds = dropState();
    if (ds.marker == marker)
        return;
    viewport()->update(dropMarkerArea(ds.marker));
    ds.marker = marker;
    viewport()->update(dropMarkerArea(marker));
}

void TExtStringGrid::paintDropMarker(QPainter& painter)
{
    if (d->m_drop.marker.kind == DropMarker::Kind::None)
        return;
    const DropMarker& m = d->m_drop.marker;
    constexpr int a = 6;
    painter.save();
    painter.setClipping(false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(ArrowColor, palette()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (m.kind == DropMarker::Kind::Row) {
        // Pointing right, its tip on the cell's left edge.
        const int x = std::max(0, m.at.x());
        painter.drawPolygon(QPolygon({{x, m.at.y() - a}, {x + 10, m.at.y()}, {x, m.at.y() + a}}));
    } else {
        const int x = m.at.x();
        // Down above the cell's top, up below its bottom.
        const int top = std::max(0, m.at.y() - 2 * a);
        painter.drawPolygon(QPolygon({{x - a, top}, {x + a, top}, {x, top + 2 * a}}));
        const int bottom = m.bottom;
        painter.drawPolygon(
            QPolygon({{x - a, bottom + 2 * a}, {x + a, bottom + 2 * a}, {x, bottom}}));
    }
    painter.restore();
}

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

bool TExtStringGrid::dropCellAt(QPoint pos, bool column, int& ACol, int& ARow, bool& append) const
{
    append = false;
    const TGridCoord c = MouseToCell(pos.x(), pos.y());
    if (!column && DragDropSettings.OleEntireRows && DragDropSettings.OleAppendRows
        && RowCount() > 0) {
        const TRect last = CellRect(FixedCols(), RowCount() - 1);
        if (last.Bottom > last.Top && pos.y() >= last.Bottom) {
            ACol = FixedCols();
            ARow = RowCount() - 1;
            append = true;
            return true;
        }
    }
    ACol = c.X;
    ARow = c.Y;
    return c.X >= 0 && c.Y >= 0;
}

void TExtStringGrid::dragEnterEvent(QDragEnterEvent* e)
{
    DropState& ds = dropState();
    ds.formats = dropFormatsOf(*e->mimeData());
    ds.ok = DragDropSettings.OleDropTarget()
            && dropAcceptable(ds.formats, acceptanceOf(DragDropSettings));
    if (!ds.ok) {
        e->ignore();
        return;
    }
    const QPoint p = e->position().toPoint();
    DragOver(p.x(), p.y(), DragAutoScroll::Event::Enter);
    e->setDropAction(chooseDropEffect(e->modifiers(), e->possibleActions()));
    e->accept();
}

void TExtStringGrid::dragMoveEvent(QDragMoveEvent* e)
{
    DropState& ds = dropState();
    if (!ds.ok) {
        e->ignore();
        return;
    }
    const QPoint pos = e->position().toPoint();
    const bool column = ds.formats.column && !ds.formats.cells && !ds.formats.text;
    int c = -1;
    int r = -1;
    bool append = false;
    const bool onCell = dropCellAt(pos, column, c, r, append);
    bool allow = onCell;
    if (!column) {
        if (onCell && r < FixedRows() && !(RowCount() == 1 && store().FixedRowAlways()))
            allow = false;
    } else if (!onCell) {
        c = ColCount();
        r = 0;
        allow = true;
    } else {
        allow = r < FixedRows() && !(c < FixedCols());
    }
    if (ds.formats.files || ds.formats.cells)
        allow = true;
    if (OnOleDragOver)
        OnOleDragOver(this, r, c, allow);
    if (!onCell && !ds.formats.files && !column)
        allow = false;

    // Auto-scroll near the edges while the drag rests there: by the scroll options when they
    // are switched on, else by the drop's own short step at the top and bottom edges.
    DragOver(pos.x(), pos.y(), DragAutoScroll::Event::Move);
    ds.lastPos = pos;
    if (!column && !DragScrollOptions.Active) {
        if (!ds.scrollTimer) {
            ds.scrollTimer = new QTimer(this);
            ds.scrollTimer->setInterval(100);
            connect(ds.scrollTimer, &QTimer::timeout, this, [this] {
                if (!dropScrollStep())
                    dropState().scrollTimer->stop();
            });
        }
        if (dropScrollEdges(pos) != 0 && !ds.scrollTimer->isActive()) {
            ds.sidewaysTicks = 0;
            ds.scrollTimer->start();
        }
    }

    DropMarker marker;
    if (allow && column) {
        // Past the last column the marks stand at its right edge.
        if (c >= ColCount()) {
            TRect last = CellRect(ColCount() - 1, r);
            last.Left = last.Right;
            marker = columnDropMarker(last);
        } else {
            marker = columnDropMarker(CellRect(c, r));
        }
    } else if (allow && onCell) {
        int mr = r;
        if (mr == 0 && store().FixedRowAlways() && RowCount() > 1)
            mr = 1;
        marker = rowDropMarker(CellRect(DragDropSettings.OleEntireRows ? FixedCols() : c, mr),
                               append);
    }
    setDropMarker(marker);

    if (allow) {
        e->setDropAction(chooseDropEffect(e->modifiers(), e->possibleActions()));
        e->accept();
    } else {
        e->ignore();
    }
}

void TExtStringGrid::dragLeaveEvent(QDragLeaveEvent* e)
{
    DropState& ds = dropState();
    DragOver(0, 0, DragAutoScroll::Event::Leave);
    if (ds.scrollTimer)
        ds.scrollTimer->stop();
    setDropMarker({});
    e->accept();
}

void TExtStringGrid::dropEvent(QDropEvent* e)
{
    DropState& ds = dropState();
    DragOver(0, 0, DragAutoScroll::Event::Leave);
    if (ds.scrollTimer)
        ds.scrollTimer->stop();
    setDropMarker({});
    const QMimeData* m = e->mimeData();
    // A drop can arrive without a move before it: classify again.
    ds.formats = dropFormatsOf(*m);
    const DropAcceptance acc = acceptanceOf(DragDropSettings);
    ds.ok = DragDropSettings.OleDropTarget() && dropAcceptable(ds.formats, acc);
    if (!ds.ok) {
        e->ignore();
        return;
    }
    const QPoint pos = e->position().toPoint();
    // Whatever the drop writes is one step: one repaint, one undo sequence (a dropped text
    // used to register one undo entry per cell).
    const CellsOperation op(*this);
    if (ds.formats.column && acc.AcceptCols) {
        dropColumnAt(pos, *decodeColumn(m->data(dnd::columnFormat())));
    } else {
        if (ds.formats.cells)
            dropCellsAt(pos, *decodeCells(m->data(dnd::cellsFormat())));
        else if (ds.formats.rtf && acc.AcceptRTF)
            dropUrlAt(pos, QString::fromLatin1(m->data(dnd::rtfFormat())), true);
        else if (ds.formats.text && acc.AcceptText)
            dropTextAt(pos, m->text());
        if (const auto links = decodeLinks(*m)) {
            if (!links->files.isEmpty() && acc.AcceptFiles)
                dropFilesAt(pos, links->files);
            if (!links->urls.isEmpty() && acc.AcceptURLs)
                dropUrlAt(pos, links->urls.join(u'\n'), false);
        }
    }
    e->setDropAction(chooseDropEffect(e->modifiers(), e->possibleActions()));
    e->accept();
}

void TExtStringGrid::dropTextAt(QPoint pos, const QString& dropped)
{
    // Other programs here end lines with LF alone, where the grid's own text ends rows with
    // CR LF and keeps LF for a line break inside a cell: a text without CR and quotes is taken
    // as one row per line.
    QString s = dropped;
    if (!s.contains(u'\r') && !s.contains(u'"'))
        s.replace(u'\n', QStringLiteral("\r\n"));
    DropState& ds = dropState();
    int c = -1;
    int r = -1;
    bool append = false;
    if (!dropCellAt(pos, false, c, r, append)) {
        if (OnOleDropped)
            OnOleDropped(this, Selection());
        return;
    }
    int cols = 0;
    int breaks = 0;
    GridExchange::GetTextBlockSize(s, cols, breaks);
    const bool rowSelect = Options().testFlag(goRowSelect);
    if (rowSelect)
        c = DragDropSettings.OleEntireRows ? 0 : FixedCols();
    bool allow = true;
    if (OnOleDrop)
        OnOleDrop(this, r, c, s, allow);
    if (allow) {
        const int lines = breaks + 1;
        // A drop into this grid above the dragged rows moves them down: the removal after the
        // move must find the rows that were dragged, not the ones dropped.
        if (ds.dragging && DragDropSettings.OleRemoveRows && ds.dropSelection.Top >= r) {
            ds.dropSelection.Top += lines;
            ds.dropSelection.Bottom += lines;
        }
        if (r == 0 && RowCount() == 1 && store().FixedRowAlways())
            r = 1;
        if (DragDropSettings.OleInsertRows) {
            const int top = TopRow();
            if (append) {
                r = RowCount();
                SetRowCount(RowCount() + lines);
            } else {
                InsertRows(r, lines);
            }
            SetTopRow(top > FixedRows() ? top + 1 : top);
        }
        int rows = 0;
        int columns = 0;
        exchange().PasteTextAt(c, r, rows, columns, s);
        TGridRect sel;
        sel.Left = std::max(c, FixedCols());
        sel.Top = r;
        sel.Bottom = std::min(r + breaks, RowCount() - 1);
        sel.Right = std::min(sel.Left + cols - 1 - (rowSelect ? FixedCols() : 0), ColCount() - 1);
        sel.Right = std::max(sel.Right, sel.Left);
        SetSelection(sel);
    }
    if (OnOleDropped)
        OnOleDropped(this, Selection());
}

void TExtStringGrid::dropCellsAt(QPoint pos, const QByteArray& stream)
{
    int c = -1;
    int r = -1;
    bool append = false;
    if (dropCellAt(pos, false, c, r, append)) {
        int rows = 0;
        int cols = 0;
        exchange().pasteCellsAt(c, r, stream, rows, cols);
    }
    if (OnOleDropped)
        OnOleDropped(this, Selection());
}

void TExtStringGrid::dropColumnAt(QPoint pos, int Col)
{
    DropState& ds = dropState();
    int c = -1;
    int r = -1;
    bool append = false;
    if (!dropCellAt(pos, true, c, r, append)) {
        c = ColCount();
        r = 0;
    }
    const bool enh = EnhRowColMove;
    if (ds.listColumn >= 0) {
        // A hidden column dragged out of a list: shown again, at the drop column.
        if (ds.removeListEntry)
            ds.removeListEntry();
        const int col = ds.listColumn;
        ds.listColumn = -1;
        ds.removeListEntry = nullptr;
        if (IsHiddenColumn(col))
            UnHideColumn(col);
        EnhRowColMove = true;
        const int from = DisplColIndex(col);
        const int to = std::min(c, ColCount() - 1);
        if (from >= 0 && from != to)
            MoveColumn(from, to);
        EnhRowColMove = enh;
    } else if (DragDropSettings.OleColumnReorder) {
        const int to = std::min(c, ColCount() - 1);
        const int from = DisplColIndex(Col);
        EnhRowColMove = true;
        if (from >= 0 && from != to)
            MoveColumn(from, to);
        EnhRowColMove = enh;
    }
    if (OnOleDropCol)
        OnOleDropCol(this, r, c, Col);
}

void TExtStringGrid::dropFilesAt(QPoint pos, const QStringList& files)
{
    // Only a single file is taken: two at once have no one place to go.
    if (files.size() != 1)
        return;
    int c = -1;
    int r = -1;
    bool append = false;
    dropCellAt(pos, false, c, r, append);
    const QString& name = files.first();
    bool allow = true;
    if (OnOleDropFile)
        OnOleDropFile(this, r, c, name, allow);
    if (!allow)
        return;
    const DropFileTypes::Reader* reader = dropFileTypes().readerFor(name);
    if (!reader)
        return;
    if (OnOleDrop)
        OnOleDrop(this, -1, -1, name, allow);
    if (allow)
        (*reader)(name);
}

void TExtStringGrid::dropUrlAt(QPoint pos, const QString& url, bool rtf)
{
    int c = -1;
    int r = -1;
    bool append = false;
    if (!dropCellAt(pos, false, c, r, append))
        return;
    bool allow = true;
    if (rtf && OnOleDrop)
        OnOleDrop(this, r, c, url, allow);
    if (!rtf && OnOleDropURL)
        OnOleDropURL(this, r, c, url, allow);
    if (allow)
        SetCells(RealColIndex(c), r, url);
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
