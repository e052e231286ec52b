// What the clipboard carries of the grid, without the clipboard itself: the text of a
// rectangle, the paste of such text and of cell blocks, and the fills after a paste.

#include "grid/io/BinRecords.h"
#include "grid/io/GridExchange.h"

#include "grid/core/EsgHTMLE.h"

#include <algorithm>
#include <cmath>

namespace zfw {

namespace {

// A field of pasted text as another program wrote it: a quoted multi-line field loses its
// quotes, and character 11 is a line break.
QString cleanField(QString f)
{
    if (f.contains(QChar(10))) {
        if (f.startsWith(QChar('"')))
            f.remove(0, 1);
        if (f.endsWith(QChar('"')) && f.count(QChar('"')) == 1)
            f.chop(1);
        f.replace(QChar(11), QStringLiteral("\r\n"));
    }
    return f;
}

// Lines end at CR; an LF right after it is skipped.
QStringList pasteLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QChar(13)) {
            lines.append(text.mid(start, i - start));
            if (i + 1 < text.size() && text[i + 1] == QChar(10))
                ++i;
            start = i + 1;
        }
    lines.append(text.mid(start));
    return lines;
}

}  // namespace

QString GridExchange::SelectionToText(const TCellRange& Rect)
{
    QString out;
    notifyExport(TGridExportState::esExportStart, -1);
    const bool manyRows = Rect.Bottom > Rect.Top;
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        notifyExport(TGridExportState::esExportNewRow, r);
        for (int c = Rect.Left; c <= Rect.Right; ++c) {
            const int ACol = store().RealColIndex(c);
            QString t = saveText(ACol, r);
            if (t.contains(QChar(13))) {
                t.replace(QChar(13), QChar(10));
                t = QChar('"') + t + QChar('"');
            }
            if (!m_settings.CopyHTMLTagsToClipboard && t.contains(QStringLiteral("</")))
                t = HtmlToPlainText(saveText(ACol, r));
            if (m_settings.ExcelClipboardFormat && m_settings.Multilinecells
                && saveText(ACol, r).contains(QChar(13))) {
                t = saveText(ACol, r);
                t.replace(QStringLiteral("\r\n"), QString(QChar(11)));
                t = QChar('"') + t + QChar('"');
            }
            out += t;
            if (c < Rect.Right)
                out += QChar(9);
        }
        if (manyRows)
            out += QLatin1String("\r\n");
    }
    notifyExport(TGridExportState::esExportDone, -1);
    return out;
}

bool GridExchange::mayPasteInto(int ACol, int ARow) const
{
    return m_settings.AllowClipboardAlways || !m_hooks.cellEditable
           || m_hooks.cellEditable(ACol, ARow);
}

void GridExchange::pasteValue(int ACol, int ARow, QString value, bool fireEvents)
{
    bool allow = true;
    if (fireEvents && m_hooks.beforePasteCell)
        m_hooks.beforePasteCell(ACol, ARow, value, allow);
    if (!allow)
        return;
    if (m_hooks.pasteCellValue)
        m_hooks.pasteCellValue(ACol, ARow, value);
    else
        m_ops.setText(ACol, ARow, value);
    if (fireEvents && m_hooks.afterPasteCell)
        m_hooks.afterPasteCell(ACol, ARow, value);
}

int GridExchange::PasteTextAt(int DCol, int ARow, int& rows, int& columns, const QString& text)
{
    rows = 0;
    columns = 0;
    if (DCol < 0 || ARow < 0)
        return 0;
    const QStringList lines = pasteLines(text);
    int count = 0;
    int row = ARow;
    int maxCol = DCol;
    int maxRow = ARow;
    for (qsizetype li = 0; li < lines.size(); ++li) {
        const QString& line = lines[li];
        ++rows;
        if (!line.isEmpty() && m_settings.ClipboardPasteAction == TClipboardPasteAction::paInsert
            && withinLimit(qint64(store().TotalColCount()), qint64(store().RowCount()) + 1))
            m_ops.insertRows(std::min(row, store().RowCount()), 1);
        const QStringList fields = line.split(QChar(9));
        columns = int(fields.size());
        const bool moreText = li + 1 < lines.size();
        for (qsizetype fi = 0; fi < fields.size(); ++fi) {
            // Every field counts, stored or not; an empty last field of the text is no value.
            ++count;
            const bool last = fi + 1 == fields.size();
            if (last && fields[fi].isEmpty() && !moreText)
                break;
            const qint64 c = qint64(DCol) + fi;
            if (c >= store().ColCount() && m_settings.AllowClipboardColGrow
                && withinLimit(c + 1 + store().NumHiddenColumns(), store().RowCount()))
                m_ops.setColCount(int(c + 1));
            if (c >= store().ColCount() || row >= store().RowCount())
                continue;
            const int ACol = store().RealColIndex(int(c));
            if (!mayPasteInto(ACol, row))
                continue;
            pasteValue(ACol, row, cleanField(fields[fi]), true);
            maxCol = std::max(maxCol, int(c));
            maxRow = std::max(maxRow, row);
        }
        if (moreText) {
            ++row;
            if (row == store().RowCount() && m_settings.AllowClipboardRowGrow
                && withinLimit(store().TotalColCount(), qint64(row) + 1))
                m_ops.setRowCount(row + 1);
        }
    }
    if (m_hooks.cellsChanged)
        m_hooks.cellsChanged({DCol, ARow, maxCol, maxRow});
    return count;
}

void GridExchange::GetTextBlockSize(const QString& text, int& columns, int& rows)
{
    columns = 0;
    rows = 0;
    QStringList lines = pasteLines(text);
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        columns = std::max(columns, int(lines[i].count(QChar(9))) + 1);
        if (i > 0 && !lines[i].isEmpty())
            ++rows;
    }
}

void GridExchange::SetSelectionAsText(const TCellRange& Selection, const QString& Value)
{
    const QStringList lines = pasteLines(Value);
    int row = Selection.Top;
    int maxCol = Selection.Left;
    int maxRow = Selection.Top;
    for (qsizetype li = 0; li < lines.size(); ++li) {
        const QStringList fields = lines[li].split(QChar(9));
        for (qsizetype fi = 0; fi < fields.size(); ++fi) {
            const qint64 c = qint64(Selection.Left) + fi;
            if (c >= store().ColCount()) {
                if (!withinLimit(c + 1 + store().NumHiddenColumns(), store().RowCount()))
                    break;
                m_ops.setColCount(int(c + 1));
            }
            if (row >= store().RowCount())
                break;
            m_ops.setRawText(store().RealColIndex(int(c)), row, cleanField(fields[fi]));
            maxCol = std::max(maxCol, int(c));
            maxRow = std::max(maxRow, row);
        }
        if (li + 1 < lines.size()) {
            ++row;
            if (row >= store().RowCount() && withinLimit(store().TotalColCount(), qint64(row) + 1))
                m_ops.setRowCount(row + 1);
        }
    }
    if (m_hooks.cellsChanged)
        m_hooks.cellsChanged({store().RealColIndex(Selection.Left), Selection.Top,
                              store().RealColIndex(maxCol), maxRow});
}

int GridExchange::pasteCellsAt(int DCol, int ARow, const QByteArray& block, int& rows, int& columns,
                               GridIOResult* error)
{
    rows = 0;
    columns = 0;
    ByteReader in(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(block.constData()),
                                      std::size_t(block.size())));
    const auto header = readBinRecord(in);
    const qint64 cols = header ? header->integer("ColCount").value_or(0) : 0;
    const qint64 rs = header ? header->integer("RowCount").value_or(0) : 0;
    if (!header || cols <= 0 || rs <= 0 || !withinLimit(cols, rs) || DCol < 0 || ARow < 0) {
        if (error)
            *error = GridIOResult::fail(QStringLiteral("clipboard: damaged cell block"), -1,
                                        qint64(in.fault() ? in.fault()->offset : 0));
        return 0;
    }
    const bool insert = m_settings.ClipboardPasteAction == TClipboardPasteAction::paInsert;
    if (m_settings.AllowClipboardColGrow && DCol + cols >= store().ColCount()
        && withinLimit(DCol + cols + store().NumHiddenColumns(), store().RowCount()))
        m_ops.setColCount(int(DCol + cols));
    if (m_settings.AllowClipboardRowGrow && !insert && ARow + rs >= store().RowCount()
        && withinLimit(store().TotalColCount(), ARow + rs))
        m_ops.setRowCount(int(ARow + rs));
    if (insert && withinLimit(store().TotalColCount(), store().RowCount() + rs))
        m_ops.insertRows(std::min(ARow, store().RowCount()), int(rs));
    rows = store().RowCount();
    columns = store().ColCount();
    // A block of a whole grid is placed at the point like any other: a paste used to clear the
    // target grid and size it to the block, losing every cell it held.
    const GridIOResult r = loadBinBytes({DCol, ARow}, block, QStringLiteral("clipboard"), false);
    if (!r.ok() && error)
        *error = r;
    return r.ok() ? int(cols * rs) : 0;
}

bool GridExchange::SmartFill(const TCellRange& Selection, int n)
{
    const int cells = (Selection.Right - Selection.Left + 1)
                      * (Selection.Bottom - Selection.Top + 1);
    if (n == cells + 1 || cells <= 1)
        return false;
    const auto real = [this](int c) { return store().RealColIndex(c); };
    if (n == 1) {
        const QString v = store().GetCellEx(real(Selection.Left), Selection.Top);
        for (int c = Selection.Left; c <= Selection.Right; ++c)
            for (int r = Selection.Top; r <= Selection.Bottom; ++r) {
                if ((c == Selection.Left && r == Selection.Top) || !mayPasteInto(real(c), r))
                    continue;
                pasteValue(real(c), r, v, true);
            }
        return true;
    }
    const bool oneCol = Selection.Left == Selection.Right;
    const bool oneRow = Selection.Top == Selection.Bottom;
    if (!oneCol && !oneRow)
        return false;
    const QString a = store().GetCellEx(real(Selection.Left), Selection.Top);
    const QString b = oneCol ? store().GetCellEx(real(Selection.Left), Selection.Top + 1)
                             : store().GetCellEx(real(Selection.Left + 1), Selection.Top);
    bool okA = false;
    bool okB = false;
    const qlonglong ia = a.toLongLong(&okA);
    const qlonglong ib = b.toLongLong(&okB);
    const bool decimal = a.contains(QChar('.')) || b.contains(QChar('.'));
    double da = 0;
    double db = 0;
    bool fa = false;
    bool fb = false;
    if (decimal) {
        da = a.toDouble(&fa);
        db = b.toDouble(&fb);
    }
    // Cells are visited along the selection, the value growing by the step each time.
    const int total = oneCol ? Selection.Bottom - Selection.Top + 1
                             : Selection.Right - Selection.Left + 1;
    const auto cellAt = [&](int i) {
        return oneCol ? QPoint(real(Selection.Left), Selection.Top + i)
                      : QPoint(real(Selection.Left + i), Selection.Top);
    };
    if (decimal && fa && fb) {
        for (int i = 0; i < total; ++i) {
            const QPoint p = cellAt(i);
            if (mayPasteInto(p.x(), p.y()))
                pasteValue(p.x(), p.y(), QString::number(da + i * (db - da), 'g', 15), i > 0);
        }
        return true;
    }
    if (!decimal && okA && okB) {
        for (int i = 0; i < total; ++i) {
            const QPoint p = cellAt(i);
            if (mayPasteInto(p.x(), p.y()))
                pasteValue(p.x(), p.y(), QString::number(ia + i * (ib - ia)), i > 0);
        }
        return true;
    }
    // The pasted block repeats.
    for (int i = n - 1; i < total; ++i) {
        const QPoint from = cellAt(i - (n - 1));
        const QPoint to = cellAt(i);
        if (mayPasteInto(to.x(), to.y()))
            pasteValue(to.x(), to.y(), store().GetCellEx(from.x(), from.y()), true);
    }
    return true;
}

}  // namespace zfw
