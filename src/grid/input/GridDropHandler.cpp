#include "grid/input/GridDropHandler.h"

#include "grid/ExtGrid.h"
#include "grid/io/GridExchange.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zfw {

DropFileTypes& GridDropHandler::fileTypes()
{
    if (!m_typesMade) {
        m_typesMade = true;
        m_types.add(QStringLiteral("csv"),
                    [this](const QString& path) { return m_grid.LoadFromCSV(path).ok(); });
        // A workbook of any of the three kinds loads its active sheet.
        for (const char* suffix : {"xls", "xlsx", "xlsm"})
            m_types.add(QString::fromLatin1(suffix),
                        [this](const QString& path) { return m_grid.LoadFromXLS(path).ok(); });
    }
    return m_types;
}

void GridDropHandler::listColumnDragStart(int ACol, std::function<void()> Remove)
{
    m_listColumn = ACol;
    m_removeListEntry = std::move(Remove);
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
    a.AcceptRTF = oleRichTextEnabled();
    return a;
}

}  // namespace

std::unique_ptr<QMimeData> GridDropHandler::dragData(int ACol, int ARow)
{
    if (ARow >= 0 && ARow < m_grid.FixedRows() && m_grid.DragDropSettings.OleColumnDragDrop)
        return makeDragData(QString(), QString(), false, nullptr, m_grid.RealColIndex(ACol));
    m_dragSelection = m_grid.Selection();
    m_dragging = true;
    const TGridRect sel = m_dragSelection;
    // The text holds what the move takes away: whole rows with OleEntireRows in row-select
    // mode, and with the disjunct row selection the picked rows wherever they lie. Only the
    // rectangle's cells went, so a drop got the current row instead of the picked ones.
    TCellRange textRect = rangeOf(sel);
    GridExchange::TextRectFilter filter;
    if (m_grid.Options().testFlag(goRowSelect) && m_grid.DragDropSettings.OleEntireRows) {
        textRect.Left = 0;
        textRect.Right = m_grid.ColCount() - 1;
    }
    if (m_grid.MouseActions.DisjunctRowSelect()) {
        textRect.Top = m_grid.FixedRows();
        textRect.Bottom = m_grid.RowCount() - 1;
        filter.row = [this](int ARow) {
            return m_grid.GetRowSelect(
                m_grid.MouseActions.RowSelectPersistent ? m_grid.store().RealRowIndex(ARow) : ARow);
        };
    }
    const QString text = m_grid.exchange().SelectionToText(textRect, filter);
    const QString rtf = m_grid.GetCellEx(m_grid.RealColIndex(ACol), ARow);
    QByteArray stream;
    const bool cells = m_grid.Navigation.AllowFmtClipboard;
    if (cells)
        stream = m_grid.exchange().binBytes(rangeOf(sel));
    return makeDragData(text, rtf.contains(QStringLiteral("{\\")) ? rtf : QString(),
                        oleRichTextEnabled(), cells ? &stream : nullptr, -1);
}

void GridDropHandler::dragFinished(Qt::DropAction Effect)
{
    const TGridRect src = m_dragSelection;
    if (m_dragging && Effect == Qt::MoveAction && !m_grid.DragDropSettings.OleCopyAlways
        && src.Top >= 0) {
        // With the disjunct row selection the picked rows are what was dragged; the
        // rectangle is only the current cell's row, which the move used to take away instead
        // while the dragged rows stayed.
        const bool picked = m_grid.MouseActions.DisjunctRowSelect();
        if (m_grid.DragDropSettings.OleRemoveRows && m_grid.Options().testFlag(goRowSelect)) {
            if (picked)
                m_grid.RemoveSelectedRows();
            else
                m_grid.RemoveRows(src.Top, src.Bottom - src.Top + 1);
        } else if (picked) {
            m_grid.ClearSelection();
        } else {
            m_grid.ClearRect(src.Left, src.Top, src.Right, src.Bottom);
        }
    }
    m_dragging = false;
    // A cancelled drag (Esc, or no target took the data) did nothing the stop hook could act on.
    if (m_grid.OnOleDragStop && Effect != Qt::IgnoreAction)
        m_grid.OnOleDragStop(&m_grid, Effect);
}

int GridDropHandler::scrollEdges(QPoint pos) const
{
    constexpr int edge = 8;
    int fixedWidth = 0;
    for (int c = 0; c < m_grid.FixedCols(); ++c)
        fixedWidth += m_grid.ColWidths(c);
    int edges = 0;
    if (pos.y() < edge + (m_grid.FixedRows() > 0 ? m_grid.RowHeights(0) : 0))
        edges |= dsdUp;
    else if (pos.y() > m_grid.viewport()->height() - edge
             || m_grid.MouseToCell(pos.x(), pos.y()).Y
                    >= m_grid.TopRow() + m_grid.VisibleRowCount())
        edges |= dsdDown;
    // Measured from the edge the columns start from: right to left the first columns lie at
    // the right, and dsdLeft scrolls towards them.
    const int x = m_grid.geometryModel().mirrorPixel(pos.x());
    if (x < edge + fixedWidth)
        edges |= dsdLeft;
    else if (x > m_grid.viewport()->width() - edge
             || m_grid.MouseToCell(pos.x(), pos.y()).X
                    >= m_grid.LeftCol() + m_grid.VisibleColCount())
        edges |= dsdRight;
    return edges;
}

bool GridDropHandler::scrollStep()
{
    const int edges = scrollEdges(m_lastPos);
    bool more = false;
    if ((edges & dsdUp) && m_grid.TopRow() > m_grid.FixedRows()) {
        m_grid.SetTopRow(m_grid.TopRow() - 1);
        more = true;
    } else if ((edges & dsdDown)
               && m_grid.TopRow() + m_grid.VisibleRowCount() < m_grid.RowCount()) {
        m_grid.SetTopRow(m_grid.TopRow() + 1);
        more = true;
    }
    const bool left = (edges & dsdLeft) && m_grid.LeftCol() > m_grid.FixedCols();
    const bool right = (edges & dsdRight)
                       && m_grid.LeftCol() + m_grid.VisibleColCount() < m_grid.ColCount();
    if (left || right) {
        if (m_sidewaysTicks++ % 2 == 0)
            m_grid.SetLeftCol(m_grid.LeftCol() + (left ? -1 : 1));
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

void GridDropHandler::setMarker(const DropMarker& marker)
{
    if (m_marker == marker)
        return;
    m_grid.viewport()->update(dropMarkerArea(m_marker));
    m_marker = marker;
    m_grid.viewport()->update(dropMarkerArea(marker));
}

void GridDropHandler::paintMarker(QPainter& painter) const
{
    if (m_marker.kind == DropMarker::Kind::None)
        return;
    const DropMarker& m = m_marker;
    constexpr int a = 6;
    painter.save();
    painter.setClipping(false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_grid.ArrowColor, m_grid.palette()));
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

bool GridDropHandler::cellAt(QPoint pos, bool column, int& ACol, int& ARow, bool& append) const
{
    append = false;
    const TGridCoord c = m_grid.MouseToCell(pos.x(), pos.y());
    if (!column && m_grid.DragDropSettings.OleEntireRows && m_grid.DragDropSettings.OleAppendRows
        && m_grid.RowCount() > 0) {
        const TRect last = m_grid.CellRect(m_grid.FixedCols(), m_grid.RowCount() - 1);
        if (last.Bottom > last.Top && pos.y() >= last.Bottom) {
            ACol = m_grid.FixedCols();
            ARow = m_grid.RowCount() - 1;
            append = true;
            return true;
        }
    }
    ACol = c.X;
    ARow = c.Y;
    return c.X >= 0 && c.Y >= 0;
}

void GridDropHandler::dragEnter(QDragEnterEvent* e)
{
    m_formats = dropFormatsOf(*e->mimeData());
    m_ok = m_grid.DragDropSettings.OleDropTarget()
           && dropAcceptable(m_formats, acceptanceOf(m_grid.DragDropSettings));
    if (!m_ok) {
        e->ignore();
        return;
    }
    const QPoint p = e->position().toPoint();
    m_grid.DragOver(p.x(), p.y(), DragAutoScroll::Event::Enter);
    e->setDropAction(chooseDropEffect(e->modifiers(), e->possibleActions()));
    e->accept();
}

void GridDropHandler::dragMove(QDragMoveEvent* e)
{
    if (!m_ok) {
        e->ignore();
        return;
    }
    const QPoint pos = e->position().toPoint();
    const bool column = m_formats.column && !m_formats.cells && !m_formats.text;
    int c = -1;
    int r = -1;
    bool append = false;
    const bool onCell = cellAt(pos, column, c, r, append);
    bool allow = onCell;
    if (!column) {
        if (onCell && r < m_grid.FixedRows()
            && !(m_grid.RowCount() == 1 && m_grid.store().FixedRowAlways()))
            allow = false;
    } else if (!onCell) {
        c = m_grid.ColCount();
        r = 0;
        allow = true;
    } else {
        allow = r < m_grid.FixedRows() && !(c < m_grid.FixedCols());
    }
    if (m_formats.files || m_formats.cells)
        allow = true;
    if (m_grid.OnOleDragOver)
        m_grid.OnOleDragOver(&m_grid, r, c, allow);
    if (!onCell && !m_formats.files && !column)
        allow = false;

    // Auto-scroll near the edges while the drag rests there: by the scroll options when they
    // are switched on, else by the drop's own short step at the top and bottom edges.
    m_grid.DragOver(pos.x(), pos.y(), DragAutoScroll::Event::Move);
    m_lastPos = pos;
    if (!column && !m_grid.DragScrollOptions.Active) {
        if (!m_scrollTimer) {
            m_scrollTimer = new QTimer(&m_grid);
            m_scrollTimer->setInterval(100);
            QObject::connect(m_scrollTimer, &QTimer::timeout, &m_grid, [this] {
                if (!scrollStep())
                    m_scrollTimer->stop();
            });
        }
        if (scrollEdges(pos) != 0 && !m_scrollTimer->isActive()) {
            m_sidewaysTicks = 0;
            m_scrollTimer->start();
        }
    }

    DropMarker marker;
    if (allow && column) {
        // Past the last column the marks stand at its right edge.
        if (c >= m_grid.ColCount()) {
            TRect last = m_grid.CellRect(m_grid.ColCount() - 1, r);
            last.Left = last.Right;
            marker = columnDropMarker(last);
        } else {
            marker = columnDropMarker(m_grid.CellRect(c, r));
        }
    } else if (allow && onCell) {
        const int mc = m_grid.DragDropSettings.OleEntireRows ? m_grid.FixedCols() : c;
        if (r == 0 && m_grid.store().FixedRowAlways()) {
            // The drop goes to row 1. A grid of its header row alone has no row 1 yet: the
            // mark stands below the header, where the dropped rows go (it marked the header).
            if (m_grid.RowCount() > 1)
                marker = rowDropMarker(m_grid.CellRect(mc, 1), append);
            else
                marker = rowDropMarker(m_grid.CellRect(mc, 0), true);
        } else {
            marker = rowDropMarker(m_grid.CellRect(mc, r), append);
        }
    }
    setMarker(marker);

    if (allow) {
        e->setDropAction(chooseDropEffect(e->modifiers(), e->possibleActions()));
        e->accept();
    } else {
        e->ignore();
    }
}

void GridDropHandler::dragLeave(QDragLeaveEvent* e)
{
    m_grid.DragOver(0, 0, DragAutoScroll::Event::Leave);
    if (m_scrollTimer)
        m_scrollTimer->stop();
    setMarker({});
    e->accept();
}

void GridDropHandler::drop(QDropEvent* e)
{
    m_grid.DragOver(0, 0, DragAutoScroll::Event::Leave);
    if (m_scrollTimer)
        m_scrollTimer->stop();
    setMarker({});
    const QMimeData* m = e->mimeData();
    // A drop can arrive without a move before it: classify again.
    m_formats = dropFormatsOf(*m);
    const DropAcceptance acc = acceptanceOf(m_grid.DragDropSettings);
    m_ok = m_grid.DragDropSettings.OleDropTarget() && dropAcceptable(m_formats, acc);
    if (!m_ok) {
        e->ignore();
        return;
    }
    const QPoint pos = e->position().toPoint();
    // Whatever the drop writes is one step: one repaint, one undo sequence (a dropped text
    // used to register one undo entry per cell).
    const TExtStringGrid::CellsOperation op(m_grid);
    bool taken = true;
    if (m_formats.column && acc.AcceptCols) {
        dropColumn(pos, *decodeColumn(m->data(dnd::columnFormat())));
    } else {
        taken = false;
        if (m_formats.cells)
            taken = dropCells(pos, *decodeCells(m->data(dnd::cellsFormat())));
        else if (m_formats.rtf && acc.AcceptRTF)
            taken = dropUrl(pos, QString::fromLatin1(m->data(dnd::rtfFormat())), true);
        else if (m_formats.text && acc.AcceptText)
            taken = dropText(pos, m->text());
        if (const auto links = decodeLinks(*m)) {
            if (!links->files.isEmpty() && acc.AcceptFiles) {
                dropFiles(pos, links->files);
                taken = true;
            }
            if (!links->urls.isEmpty() && acc.AcceptURLs)
                taken = dropUrl(pos, links->urls.join(u'\n'), false) || taken;
        }
    }
    // A drop the grid did not take must not be answered as a move: the source would delete
    // what never arrived here.
    if (!taken) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return;
    }
    e->setDropAction(chooseDropEffect(e->modifiers(), e->possibleActions()));
    e->accept();
}

bool GridDropHandler::dropText(QPoint pos, const QString& dropped)
{
    // Other programs here end lines with LF alone, where the grid's own text ends rows with
    // CR LF and keeps LF for a line break inside a cell: a text without CR and quotes is taken
    // as one row per line.
    QString s = dropped;
    if (!s.contains(u'\r') && !s.contains(u'"'))
        s.replace(u'\n', QStringLiteral("\r\n"));
    int c = -1;
    int r = -1;
    bool append = false;
    if (!cellAt(pos, false, c, r, append)) {
        if (m_grid.OnOleDropped)
            m_grid.OnOleDropped(&m_grid, m_grid.Selection());
        return false;
    }
    int cols = 0;
    int breaks = 0;
    GridExchange::GetTextBlockSize(s, cols, breaks);
    const bool rowSelect = m_grid.Options().testFlag(goRowSelect);
    if (rowSelect)
        c = m_grid.DragDropSettings.OleEntireRows ? 0 : m_grid.FixedCols();
    bool allow = true;
    if (m_grid.OnOleDrop)
        m_grid.OnOleDrop(&m_grid, r, c, s, allow);
    int written = 0;
    if (allow) {
        const int lines = breaks + 1;
        // Rows inserted into this grid above the dragged rows move them down: the removal
        // after the move must find the rows that were dragged, not the ones dropped. A drop
        // that overwrites moves nothing (shifting then removed the rows after the dragged ones).
        if (m_dragging && m_grid.DragDropSettings.OleRemoveRows
            && m_grid.DragDropSettings.OleInsertRows && !append && m_dragSelection.Top >= r) {
            m_dragSelection.Top += lines;
            m_dragSelection.Bottom += lines;
        }
        if (r == 0 && m_grid.RowCount() == 1 && m_grid.store().FixedRowAlways())
            r = 1;
        if (m_grid.DragDropSettings.OleInsertRows) {
            const int top = m_grid.TopRow();
            if (append) {
                r = m_grid.RowCount();
                m_grid.SetRowCount(m_grid.RowCount() + lines);
            } else {
                m_grid.InsertRows(r, lines);
            }
            m_grid.SetTopRow(top > m_grid.FixedRows() ? top + 1 : top);
        } else if (append || r >= m_grid.RowCount()) {
            // Appending goes below the last row, as its mark shows: without inserted rows
            // the text used to overwrite the last row. A grid of its header row alone has no
            // row 1 to write into: the text went nowhere while the drop still counted as
            // taken, so a moving source let go of it. Both get rows of their own.
            if (append)
                r = m_grid.RowCount();
            m_grid.SetRowCount(r + lines);
        }
        int rows = 0;
        int columns = 0;
        written = m_grid.exchange().PasteTextAt(c, r, rows, columns, s);
        TGridRect sel;
        sel.Left = std::max(c, m_grid.FixedCols());
        sel.Top = r;
        sel.Bottom = std::min(r + breaks, m_grid.RowCount() - 1);
        sel.Right = std::min(sel.Left + cols - 1 - (rowSelect ? m_grid.FixedCols() : 0),
                             m_grid.ColCount() - 1);
        sel.Right = std::max(sel.Right, sel.Left);
        m_grid.SetSelection(sel);
    }
    if (m_grid.OnOleDropped)
        m_grid.OnOleDropped(&m_grid, m_grid.Selection());
    return written > 0;
}

bool GridDropHandler::dropCells(QPoint pos, const QByteArray& stream)
{
    int c = -1;
    int r = -1;
    bool append = false;
    int written = 0;
    if (cellAt(pos, false, c, r, append)) {
        int rows = 0;
        int cols = 0;
        written = m_grid.exchange().pasteCellsAt(c, r, stream, rows, cols);
    }
    if (m_grid.OnOleDropped)
        m_grid.OnOleDropped(&m_grid, m_grid.Selection());
    return written > 0;
}

void GridDropHandler::dropColumn(QPoint pos, int Col)
{
    int c = -1;
    int r = -1;
    bool append = false;
    if (!cellAt(pos, true, c, r, append)) {
        c = m_grid.ColCount();
        r = 0;
    }
    const bool enh = m_grid.EnhRowColMove;
    if (m_listColumn >= 0) {
        // A hidden column dragged out of a list: shown again, at the drop column.
        if (m_removeListEntry)
            m_removeListEntry();
        const int col = m_listColumn;
        m_listColumn = -1;
        m_removeListEntry = nullptr;
        if (m_grid.IsHiddenColumn(col))
            m_grid.UnHideColumn(col);
        m_grid.EnhRowColMove = true;
        const int from = m_grid.DisplColIndex(col);
        const int to = std::min(c, m_grid.ColCount() - 1);
        if (from >= 0 && from != to)
            m_grid.MoveColumn(from, to);
        m_grid.EnhRowColMove = enh;
    } else if (m_grid.DragDropSettings.OleColumnReorder) {
        const int to = std::min(c, m_grid.ColCount() - 1);
        const int from = m_grid.DisplColIndex(Col);
        m_grid.EnhRowColMove = true;
        if (from >= 0 && from != to)
            m_grid.MoveColumn(from, to);
        m_grid.EnhRowColMove = enh;
    }
    if (m_grid.OnOleDropCol)
        m_grid.OnOleDropCol(&m_grid, r, c, Col);
}

void GridDropHandler::dropFiles(QPoint pos, const QStringList& files)
{
    // Only a single file is taken: two at once have no one place to go.
    if (files.size() != 1)
        return;
    int c = -1;
    int r = -1;
    bool append = false;
    cellAt(pos, false, c, r, append);
    const QString& name = files.first();
    bool allow = true;
    if (m_grid.OnOleDropFile)
        m_grid.OnOleDropFile(&m_grid, r, c, name, allow);
    if (!allow)
        return;
    const DropFileTypes::Reader* reader = fileTypes().readerFor(name);
    if (!reader)
        return;
    if (m_grid.OnOleDrop)
        m_grid.OnOleDrop(&m_grid, -1, -1, name, allow);
    if (allow)
        (*reader)(name);
}

bool GridDropHandler::dropUrl(QPoint pos, const QString& url, bool rtf)
{
    int c = -1;
    int r = -1;
    bool append = false;
    if (!cellAt(pos, false, c, r, append))
        return false;
    bool allow = true;
    if (rtf && m_grid.OnOleDrop)
        m_grid.OnOleDrop(&m_grid, r, c, url, allow);
    if (!rtf && m_grid.OnOleDropURL)
        m_grid.OnOleDropURL(&m_grid, r, c, url, allow);
    if (allow)
        m_grid.SetCells(m_grid.RealColIndex(c), r, url);
    return allow;
}

}  // namespace zfw
