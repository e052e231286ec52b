// The grid's own line-oriented text format: "cols,rows", width lines "cw c,width", then one
// "c,r,text" line per non-empty cell, CR LF after every line.

#include "grid/io/GridExchange.h"
#include "grid/io/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <climits>

namespace zfw {

GridIOResult readWholeFile(const QString& FileName, QByteArray& bytes, qint64 maxBytes)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return GridIOResult::fail(
            QStringLiteral("Cannot open file %1: %2").arg(FileName, f.errorString()));
    if (f.size() > maxBytes)
        return GridIOResult::fail(
            QStringLiteral("File %1 is larger than %2 bytes").arg(FileName).arg(maxBytes));
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return GridIOResult::fail(
            QStringLiteral("Cannot read file %1: %2").arg(FileName, f.errorString()));
    return {};
}

GridIOResult writeWholeFile(const QString& FileName, const QByteArray& bytes)
{
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return GridIOResult::fail(
            QStringLiteral("Cannot write file %1: %2").arg(FileName, f.errorString()));
    return {};
}

int lenientInt(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QChar(' '))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == QChar('-') || s[i] == QChar('+'))) {
        negative = s[i] == QChar('-');
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == QChar('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == QChar('0')
               && (s[i + 1] == QChar('x') || s[i + 1] == QChar('X'))) {
        base = 16;
        i += 2;
    }
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        const int d = QChar(s[i]).isDigit() && s[i].unicode() < 0x80 ? s[i].unicode() - '0'
                      : base == 16 && s[i].unicode() >= 'a' && s[i].unicode() <= 'f'
                          ? s[i].unicode() - 'a' + 10
                      : base == 16 && s[i].unicode() >= 'A' && s[i].unicode() <= 'F'
                          ? s[i].unicode() - 'A' + 10
                          : -1;
        if (d < 0)
            break;
        v = std::min<qint64>(v * base + d, qint64(INT_MAX) + 1);
    }
    if (negative)
        v = -v;
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

namespace {

// The text before the first "," (s loses it and the comma); without a comma, "" and s stays.
QStringView takeField(QStringView& s)
{
    const qsizetype i = s.indexOf(QChar(','));
    if (i < 0)
        return {};
    const QStringView f = s.left(i);
    s = s.mid(i + 1);
    return f;
}

// Strict decimal integer: optional sign, digits only; nullopt otherwise.
std::optional<int> strictInt(QStringView s)
{
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    if (!ok || s.isEmpty() || s.front().isSpace() || s.back().isSpace())
        return std::nullopt;
    return v;
}

QList<QStringView> splitLines(const QString& text)
{
    QList<QStringView> lines;
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c == QChar(13) || c == QChar(10)) {
            lines.append(all.mid(start, i - start));
            if (c == QChar(13) && i + 1 < all.size() && all[i + 1] == QChar(10))
                ++i;
            start = i + 1;
        }
    }
    if (start < all.size())
        lines.append(all.mid(start));
    return lines;
}

}  // namespace

QByteArray GridExchange::saveFileBytes(bool Unicode)
{
    const SaveRange sr = range();
    const int H = hiddenExtra();
    QString out;
    const auto line = [&out](const QString& l) {
        out += l;
        out += QLatin1String("\r\n");
    };
    line(QStringLiteral("%1,%2").arg(H + sr.ColCount()).arg(sr.RowCount()));
    // With the hidden columns saved, a width line names the real column its cells name, and
    // carries that column's width (a hidden one's saved width). Taken by display index, the
    // widths moved one place left past every hidden column and the hidden ones' were lost.
    const bool realCols = fields().SaveHiddenCells;
    for (int c = sr.StartCol; c <= sr.EndCol + H; ++c)
        line(QStringLiteral("cw %1,%2")
                 .arg(c)
                 .arg(realCols && c < store().TotalColCount() ? store().AllColWidths(c)
                      : c < store().ColCount()                ? store().ColWidths(c)
                                                              : store().DefaultColWidth()));
    notifyExport(TGridExportState::esExportStart, sr.StartRow);
    ProgressTicker progress(m_hooks.fileProgress);
    for (int r = sr.StartRow; r <= sr.EndRow; ++r) {
        notifyExport(TGridExportState::esExportNextRow, r);
        for (int c = sr.StartCol; c <= sr.EndCol + H; ++c) {
            // The line names the column as the header counts them: the display column
            // unless hidden ones are saved too. It used to carry the real column, which lies
            // beyond the header's count after a hidden column, so the reader dropped the
            // last visible column.
            const QString t = saveText(exportCol(c), r);
            if (!t.isEmpty())
                line(QStringLiteral("%1,%2,").arg(c).arg(r) + EncodeCtrlChars(t));
        }
        progress.update(r, sr.RowCount() - 1);
    }
    notifyExport(TGridExportState::esExportDone, -1);
    return Unicode ? encodeUtf16LE(out, true) : encodeCodePage(out, m_settings.AnsiCodePage);
}

GridIOResult GridExchange::SaveToFile(const QString& FileName, bool Unicode)
{
    return writeWholeFile(FileName, saveFileBytes(Unicode));
}

GridIOResult GridExchange::LoadFromFile(const QString& FileName)
{
    QByteArray bytes;
    if (GridIOResult r = readWholeFile(FileName, bytes, maxFileBytes); !r.ok())
        return r;
    return loadFileBytes(bytes, FileName);
}

GridIOResult GridExchange::loadFileBytes(const QByteArray& bytes, const QString& FileName)
{
    const QString text = decodeText(bytes, m_settings.AnsiCodePage);
    const QList<QStringView> lines = splitLines(text);
    const int colOffset = fields().SaveFixedCells || fields().SaveFixedCols ? 0
                                                                            : store().FixedCols();
    const int rowOffset = fields().SaveFixedCells || fields().SaveFixedRows ? 0
                                                                            : store().FixedRows();
    const QString corrupt = QStringLiteral("File contains no data or corrupt file ") + FileName;
    if (!lines.isEmpty() && !lines.front().isEmpty()) {
        QStringView header = lines.front();
        const QStringView colText = takeField(header);
        const qint64 cols = qint64(colOffset) + lenientInt(colText);
        const qint64 rows = qint64(rowOffset) + lenientInt(header);
        // Checked before the grid changes: a header naming a huge or negative grid is refused
        // as corrupt instead of allocating for it.
        if (cols <= 0 || rows <= 0)
            return GridIOResult::fail(corrupt, 1);
        // With the hidden columns saved the header counts them too, and a grid that still
        // hides them shows that many fewer: taken as the shown count, each load added as
        // many empty columns.
        const qint64 shown = fields().SaveHiddenCells
                                 ? std::max<qint64>(1, cols - store().NumHiddenColumns())
                                 : cols;
        if (!withinLimit(shown + store().NumHiddenColumns(), rows))
            return GridIOResult::fail(QStringLiteral("File %1 holds more than %2 cells")
                                          .arg(FileName)
                                          .arg(m_settings.MaxCells),
                                      1);
        m_ops.setColCount(int(shown));
        m_ops.setRowCount(int(rows));
    }
    if (store().ColCount() == 0 || store().RowCount() == 0)
        return GridIOResult::fail(corrupt, 1);

    ProgressTicker progress(m_hooks.fileProgress);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringView l = lines[i];
        if (l.startsWith(QLatin1String("cw"))) {
            QStringView rest = l.mid(3);
            const int index = lenientInt(takeField(rest));
            const int width = lenientInt(rest.left(255));
            if (fields().SaveHiddenCells) {
                if (index >= 0 && index < store().TotalColCount())
                    m_ops.setAllColWidths(index, std::max(0, width));
            } else if (index >= 0 && index < store().ColCount()) {
                m_ops.setColWidth(index, std::max(0, width));
            }
            continue;
        }
        const int col = lenientInt(takeField(l));
        const int row = lenientInt(takeField(l));
        // Without saved hidden columns a line names a display column, placed at its real one
        // when the grid hides columns.
        const int ACol = fields().SaveHiddenCells               ? col
                         : col >= 0 && col < store().ColCount() ? store().RealColIndex(col)
                                                                : -1;
        if (ACol >= 0 && row >= 0 && store().isValidCell(ACol, row))
            loadText(ACol, row, DecodeCtrlChars(l.toString(), host().multilineCells()));
        progress.update(row, store().RowCount() - 1);
    }
    cellsChanged();
    return {};
}

void GridExchange::SaveToStream(QIODevice& Stream)
{
    const SaveRange sr = range();
    QString out;
    const auto line = [&out](const QString& l) {
        out += l;
        out += QLatin1String("\r\n");
    };
    line(QStringLiteral("%1,%2").arg(sr.ColCount()).arg(sr.RowCount()));
    for (int c = 0; c < store().ColCount(); ++c)
        line(QStringLiteral("cw %1,%2").arg(c).arg(store().ColWidths(c)));
    notifyExport(TGridExportState::esExportStart, sr.StartRow);
    for (int r = sr.StartRow; r <= sr.EndRow; ++r) {
        notifyExport(TGridExportState::esExportNextRow, r);
        for (int c = sr.StartCol; c <= sr.EndCol; ++c) {
            const QString t = saveText(store().RealColIndex(c), r);
            if (!t.isEmpty())
                line(QStringLiteral("%1,%2,").arg(c - sr.StartCol).arg(r - sr.StartRow)
                     + EncodeCtrlChars(t));
        }
    }
    notifyExport(TGridExportState::esExportDone, -1);
    Stream.write(encodeUtf16LE(out, false));
}

GridIOResult GridExchange::LoadFromStream(QIODevice& Stream)
{
    const qint64 start = Stream.pos();
    QByteArray bytes = Stream.readAll();
    // Whole UTF-16 code units only; a dangling odd byte is no data.
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        text[i] = QChar(
            char16_t(std::uint8_t(bytes[2 * i]) | (std::uint8_t(bytes[2 * i + 1]) << 8)));

    qsizetype pos = 0;  // in code units
    qint64 lineNo = 0;
    // One line up to a CR (or the end); the LF after the CR is consumed as well.
    const auto readLine = [&]() {
        const qsizetype cr = text.indexOf(QChar(13), pos);
        const qsizetype end = cr < 0 ? text.size() : cr;
        const QStringView l = QStringView(text).mid(pos, end - pos);
        pos = cr < 0 ? text.size() : std::min(text.size(), cr + 2);
        ++lineNo;
        return l;
    };
    const auto leaveAt = [&](qsizetype unit) {
        if (!Stream.isSequential())
            Stream.seek(start + unit * 2);
    };
    const auto conversion = [&](QStringView what) {
        leaveAt(pos);
        return GridIOResult::fail(
            QStringLiteral("'%1' is not a valid integer value").arg(what.left(64).toString()),
            lineNo, start + pos * 2);
    };

    const SaveRange sr = range();
    if (pos < text.size()) {
        const qsizetype mark = pos;
        QStringView header = readLine();
        if (header.isEmpty()) {
            pos = mark;
            --lineNo;
        } else {
            const QStringView colText = takeField(header);
            const auto cols = strictInt(colText);
            if (!cols)
                return conversion(colText);
            const auto rows = strictInt(header);
            if (!rows)
                return conversion(header);
            const qint64 c = qint64(*cols) + sr.StartCol;
            const qint64 r = qint64(*rows) + sr.StartRow;
            if (c < 0 || r < 0 || !withinLimit(c + store().NumHiddenColumns(), r)) {
                leaveAt(pos);
                return GridIOResult::fail(
                    QStringLiteral("Stream names a grid of %1 x %2 cells, beyond the limit")
                        .arg(c)
                        .arg(r),
                    lineNo, start + mark * 2);
            }
            m_ops.setColCount(int(c));
            m_ops.setRowCount(int(r));
        }
    }
    while (pos < text.size()) {
        const qsizetype mark = pos;
        QStringView l = readLine();
        if (l.startsWith(QLatin1String("cw"))) {
            l = l.mid(3);
            const QStringView colText = takeField(l);
            const auto col = strictInt(colText);
            if (!col)
                return conversion(colText);
            const auto width = strictInt(l);
            if (!width)
                return conversion(l);
            if (*col >= store().ColCount()) {
                leaveAt(pos);
                return GridIOResult::fail(QStringLiteral("Grid index out of range"), lineNo,
                                          start + mark * 2);
            }
            if (*col >= 0)
                m_ops.setColWidth(*col, std::max(0, *width));
            continue;
        }
        const qsizetype comma1 = l.indexOf(QChar(','));
        if (comma1 <= 0) {
            pos = mark;
            break;
        }
        const QStringView colText = l.left(comma1);
        l = l.mid(comma1 + 1);
        const qsizetype comma2 = l.indexOf(QChar(','));
        if (comma2 <= 0) {
            pos = mark;
            break;
        }
        const QStringView rowText = l.left(comma2);
        l = l.mid(comma2 + 1);
        const auto col = strictInt(colText);
        if (!col)
            return conversion(colText);
        const auto row = strictInt(rowText);
        if (!row)
            return conversion(rowText);
        const qint64 ACol = qint64(*col) + sr.StartCol;
        const qint64 ARow = qint64(*row) + sr.StartRow;
        // Outside the grid just sized: no writer makes such a line; it is skipped. The
        // positions are display columns, as the writer takes them.
        if (ACol >= 0 && ARow >= 0 && ACol < store().ColCount() && ARow <= INT_MAX
            && store().isValidCell(int(ACol), int(ARow)))
            loadText(store().RealColIndex(int(ACol)), int(ARow),
                     DecodeCtrlChars(l.toString(), host().multilineCells()));
    }
    leaveAt(pos);
    cellsChanged();
    return {};
}

}  // namespace zfw
