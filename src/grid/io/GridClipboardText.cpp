// What the clipboard carries of the grid, without the clipboard itself: the text of a
// rectangle, the paste of such text and of cell blocks, and the fills after a paste.

#include "grid/io/BinRecords.h"
#include "grid/io/GridExchange.h"
#include "grid/io/QuotedField.h"

#include "grid/core/ExtUtil.h"
#include "grid/core/RichText.h"
#include "markup/EsgHTMLE.h"

#include <algorithm>

namespace zfw {

namespace {

// A field of pasted text as a copy wrote it: a quoted multi-line field loses its quotes, its
// doubled quotes become one, and its line breaks (LF, or character 11 in the spreadsheet form)
// become the grid's CR LF. Any other field with a line feed only loses a leading quote and a
// lone closing one, and keeps its line feeds.
QString cleanField(QString f)
{
    const bool quoted = f.size() >= 2 && f.startsWith(QChar('"')) && f.endsWith(QChar('"'));
    if (quoted && (f.contains(QChar(10)) || f.contains(QChar(11)))) {
        // The copy writes a line break as one LF; the paste used to keep that LF, so a cell
        // copied and pasted back lost its CR LF.
        f = f.mid(1, f.size() - 2);
        f.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        f.replace(QStringLiteral("\r\n"), QString(QChar(10)));
        f.replace(QChar(11), QChar(10));
        f.replace(QChar(10), QStringLiteral("\r\n"));
        return f;
    }
    if (f.contains(QChar(10))) {
        if (f.startsWith(QChar('"')))
            f.remove(0, 1);
        if (f.endsWith(QChar('"')) && f.count(QChar('"')) == 1)
            f.chop(1);
        f.replace(QChar(11), QStringLiteral("\r\n"));
    }
    return f;
}

// Lines end at CR; an LF right after it is skipped. Views into the text: a paste makes a
// string only for a value it stores.
QList<QStringView> pasteLineViews(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QChar(13)) {
            lines.append(text.sliced(start, i - start));
            if (i + 1 < text.size() && text[i + 1] == QChar(10))
                ++i;
            start = i + 1;
        }
    lines.append(text.sliced(start));
    return lines;
}

QStringList pasteLines(const QString& text)
{
    QStringList lines;
    for (const QStringView line : pasteLineViews(text))
        lines.append(line.toString());
    return lines;
}

// The rows a paste writes end above the footer rows.
int bodyEnd(const CellStore& store, const GridIOHost& host)
{
    return store.RowCount() - std::max(0, host.fixedFooters());
}

// One more row for pasted lines. Footer rows stay the last rows: the new row goes in above
// them, so pasted lines never land in a footer (its next recalculation would wipe them).
void growBody(GridOps& ops, const GridIOHost& host)
{
    const CellStore& store = ops.store();
    if (host.fixedFooters() > 0)
        ops.insertRows(bodyEnd(store, host), 1);
    else
        ops.setRowCount(store.RowCount() + 1);
}

}  // namespace

QString quoteMultiLine(const QString& text, const QString& breakAs)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QString(QChar(13)));
    t.replace(QChar('"'), QStringLiteral("\"\""));
    t.replace(QChar(13), breakAs);
    return QChar('"') + t + QChar('"');
}

QString GridExchange::SelectionToText(const TCellRange& Rect, const TextRectFilter& filter)
{
    QString out;
    notifyExport(TGridExportState::esExportStart, -1);
    // Each row is told twice, as the copy measures its text and as it builds it: a follower
    // counts the rows first, told as rows of a selection when the copy leaves rows of the
    // grid out, then sees each row written.
    const bool part = Rect.Top > store().FixedRows()
                      || Rect.Bottom < store().RowCount() - 1 - host().fixedFooters();
    for (int r = Rect.Top; r <= Rect.Bottom; ++r)
        if (!filter.row || filter.row(r))
            notifyExport(part ? TGridExportState::esExportSelRow : TGridExportState::esExportNewRow,
                         r);
    const bool manyRows = Rect.Bottom > Rect.Top;
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        if (filter.row && !filter.row(r))
            continue;
        notifyExport(TGridExportState::esExportNewRow, r);
        for (int c = Rect.Left; c <= Rect.Right; ++c) {
            if (filter.col && !filter.col(c))
                continue;
            const int ACol = store().RealColIndex(c);
            const QString raw = UnpackWideText(saveText(ACol, r));
            QString t = raw;
            // A line break goes out as one LF: turning each CR into LF made a CR LF two, so
            // other programs showed an empty line and a paste back doubled the break.
            if (t.contains(QChar(13)))
                t = quoteMultiLine(raw, QString(QChar(10)));
            if (!host().copyHTMLTagsToClipboard() && t.contains(QStringLiteral("</")))
                t = HtmlToPlainText(raw);
            else if (t.contains(QStringLiteral("{\\")))
                t = RichToString(raw);
            if (host().excelClipboardFormat() && host().multilineCells() && raw.contains(QChar(13)))
                t = quoteMultiLine(raw, QString(QChar(11)));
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
    return host().allowClipboardAlways() || !m_hooks.cellEditable
           || m_hooks.cellEditable(ACol, ARow);
}

void GridExchange::pasteValue(int ACol, int ARow, QString value, bool fireEvents)
{
    bool allow = true;
    // A packed wide text goes to the wide events as the text it stands for.
    const bool wide = fireEvents && IsPackedWideText(value);
    if (wide && m_hooks.beforePasteWideCell) {
        QString unpacked = UnpackWideText(value);
        m_hooks.beforePasteWideCell(ACol, ARow, unpacked, allow);
        value = PackWideText(unpacked);
    } else if (fireEvents && !wide && m_hooks.beforePasteCell) {
        m_hooks.beforePasteCell(ACol, ARow, value, allow);
    }
    if (!allow)
        return;
    if (m_hooks.pasteCellValue)
        m_hooks.pasteCellValue(ACol, ARow, value);
    else
        m_ops.setText(ACol, ARow, value);
    if (wide && m_hooks.afterPasteWideCell)
        m_hooks.afterPasteWideCell(ACol, ARow, UnpackWideText(value));
    else if (fireEvents && !wide && m_hooks.afterPasteCell)
        m_hooks.afterPasteCell(ACol, ARow, value);
}

int GridExchange::PasteTextAt(int DCol, int ARow, int& rows, int& columns, const QString& text)
{
    rows = 0;
    columns = 0;
    if (DCol < 0 || ARow < 0 || (!host().editingAllowed() && !host().allowClipboardAlways()))
        return 0;
    const QList<QStringView> lines = pasteLineViews(text);
    int count = 0;
    int row = ARow;
    int maxCol = DCol;
    int maxRow = ARow;
    for (qsizetype li = 0; li < lines.size(); ++li) {
        const QStringView line = lines[li];
        ++rows;
        if (m_hooks.importRow)
            m_hooks.importRow(row);
        if (!line.isEmpty() && host().clipboardPasteAction() == TClipboardPasteAction::paInsert
            && withinLimit(qint64(store().TotalColCount()), qint64(store().RowCount()) + 1))
            m_ops.insertRows(std::min(row, store().RowCount()), 1);
        const QList<QStringView> fields = line.split(QChar(9));
        columns = int(fields.size());
        const bool moreText = li + 1 < lines.size();
        for (qsizetype fi = 0; fi < fields.size(); ++fi) {
            // Every field counts, stored or not; an empty last field of the text is no value.
            ++count;
            const bool last = fi + 1 == fields.size();
            if (last && fields[fi].isEmpty() && !moreText)
                break;
            const qint64 c = qint64(DCol) + fi;
            if (c >= store().ColCount() && host().allowClipboardColGrow()
                && withinLimit(c + 1 + store().NumHiddenColumns(), store().RowCount()))
                m_ops.setColCount(int(c + 1));
            if (c >= store().ColCount() || row >= bodyEnd(store(), host()))
                continue;
            const int ACol = store().RealColIndex(int(c));
            if (!mayPasteInto(ACol, row))
                continue;
            pasteValue(ACol, row, cleanField(fields[fi].toString()), true);
            maxCol = std::max(maxCol, int(c));
            maxRow = std::max(maxRow, row);
        }
        if (moreText) {
            ++row;
            if (row == bodyEnd(store(), host()) && host().allowClipboardRowGrow()
                && withinLimit(store().TotalColCount(), qint64(store().RowCount()) + 1))
                growBody(m_ops, host());
        }
    }
    if (m_hooks.pasted)
        m_hooks.pasted({DCol, ARow, maxCol, maxRow}, true);
    if (m_hooks.cellsChanged)
        m_hooks.cellsChanged(
            {store().RealColIndex(DCol), ARow, store().RealColIndex(maxCol), maxRow});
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
            if (row >= bodyEnd(store(), host()))
                break;
            m_ops.setRawText(store().RealColIndex(int(c)), row, cleanField(fields[fi]));
            maxCol = std::max(maxCol, int(c));
            maxRow = std::max(maxRow, row);
        }
        if (li + 1 < lines.size()) {
            ++row;
            if (row == bodyEnd(store(), host())
                && withinLimit(store().TotalColCount(), qint64(store().RowCount()) + 1))
                growBody(m_ops, host());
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
    const bool insert = host().clipboardPasteAction() == TClipboardPasteAction::paInsert;
    if (host().allowClipboardColGrow() && DCol + cols >= store().ColCount()
        && withinLimit(DCol + cols + store().NumHiddenColumns(), store().RowCount()))
        m_ops.setColCount(int(DCol + cols));
    if (host().allowClipboardRowGrow() && !insert && ARow + rs >= store().RowCount()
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
    if (r.ok() && m_hooks.pasted) {
        const bool ours = header->integer("ID").value_or(0) == host().gridId();
        m_hooks.pasted({DCol, ARow, int(std::min<qint64>(DCol + cols - 1, store().ColCount() - 1)),
                        int(std::min<qint64>(ARow + rs - 1, store().RowCount() - 1))},
                       ours);
    }
    return r.ok() ? int(cols * rs) : 0;
}

}  // namespace zfw
