// Column-aligned text for people (ASCII) and fixed-width text for other programs.

#include "grid/io/GridExchange.h"
#include "grid/io/TextCodec.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace zfw {

namespace {

// A text's lines as MaxColumnLineLength measures them: each ends at a CR, an LF after it
// belongs to the break. Cut at CR LF only, a lone CR went into the listing as it stood: the
// piece was longer than its measured width and the CR broke the listing's line.
QStringList textLines(const QString& t, bool all)
{
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype cr = t.indexOf(QChar(13), start);
        lines.append(t.mid(start, cr < 0 ? -1 : cr - start));
        if (cr < 0 || !all)
            break;
        start = cr + 1;
        if (start < t.size() && t[start] == QChar(10))
            ++start;
    }
    return lines;
}

QString aligned(QString piece, int width, TAlignment a)
{
    if (a == taRightJustify) {
        if (piece.size() < width)
            piece.prepend(QString(width - piece.size(), QChar(' ')));
    } else if (a == taCenter) {
        // One blank on each side until the width is reached (one more when the difference
        // is odd), done at once.
        const qsizetype gap = width - piece.size();
        if (gap > 0) {
            const qsizetype side = (gap + 1) / 2;
            piece = QString(side, QChar(' ')) + piece + QString(side, QChar(' '));
        }
    }
    if (piece.size() < width + 1)
        piece.append(QString(width + 1 - piece.size(), QChar(' ')));
    return piece;
}

}  // namespace

int GridExchange::MaxColumnLineLength(int ACol)
{
    // Lines end at a CR (an LF after it belongs to the break): a cell's lines as the grid
    // shows them, however the text came to hold its breaks.
    const bool allLines = host().multilineCells();
    qsizetype longest = 0;
    for (int r = 0; r < store().RowCount(); ++r) {
        const QString t = saveText(ACol, r);
        qsizetype start = 0;
        while (start <= t.size()) {
            qsizetype end = t.indexOf(QChar(13), start);
            if (end < 0)
                end = t.size();
            longest = std::max(longest, end - start);
            if (end == t.size() || !allLines)
                break;
            start = end + 1;
            if (start < t.size() && t[start] == QChar(10))
                ++start;
        }
    }
    return int(std::min<qsizetype>(longest, INT_MAX));
}

QString GridExchange::asciiText()
{
    // Widths are ints for every column: they used to be one byte each for the first 512
    // columns only, so long lines wrapped their width and wide grids overran the table.
    const int H = hiddenExtra();
    const int startCol = fields().SaveFixedCells || fields().SaveFixedCols ? 0
                                                                           : store().FixedCols();
    const int startRow = fields().SaveFixedCells || fields().SaveFixedRows ? 0
                                                                           : store().FixedRows();
    const int endCol = store().ColCount() + H - 1;
    std::vector<int> cols;
    std::vector<int> widths;
    for (int c = startCol; c <= endCol; ++c) {
        cols.push_back(exportCol(c));
        widths.push_back(MaxColumnLineLength(cols.back()));
    }
    QString out;
    notifyExport(TGridExportState::esExportStart, startRow);
    for (int r = startRow; r < store().RowCount(); ++r) {
        notifyExport(TGridExportState::esExportNextRow, r);
        QString main;
        std::vector<QString> more;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const TAlignment a = m_hooks.cellAlignment ? m_hooks.cellAlignment(cols[i], r)
                                                       : taLeftJustify;
            const qsizetype offset = main.size();
            const QStringList lines = textLines(saveText(cols[i], r), host().multilineCells());
            main += aligned(lines.front(), widths[i], a);
            for (qsizetype n = 1; n < lines.size(); ++n) {
                if (more.size() < std::size_t(n))
                    more.resize(n);
                QString& l = more[n - 1];
                if (l.size() < offset)
                    l.append(QString(offset - l.size(), QChar(' ')));
                l += aligned(lines[n], widths[i], a);
            }
        }
        out += main + QLatin1String("\r\n");
        for (const QString& l : more)
            out += l + QLatin1String("\r\n");
    }
    notifyExport(TGridExportState::esExportDone, -1);
    return out;
}

GridIOResult GridExchange::SaveToASCII(const QString& FileName, bool Unicode)
{
    const QString t = asciiText();
    return writeWholeFile(FileName, Unicode ? encodeUtf16LE(t, true)
                                            : encodeCodePage(t, m_settings.AnsiCodePage));
}

GridIOResult GridExchange::AppendToASCII(const QString& FileName, bool Unicode)
{
    QByteArray old;
    if (QFileInfo::exists(FileName))
        if (GridIOResult r = readWholeFile(FileName, old, maxFileBytes); !r.ok())
            return r;
    QString t = decodeText(old, m_settings.AnsiCodePage);
    if (!t.isEmpty() && !t.endsWith(QChar(10)))
        t += QLatin1String("\r\n");
    t += asciiText();
    return writeWholeFile(FileName, Unicode ? encodeUtf16LE(t, true)
                                            : encodeCodePage(t, m_settings.AnsiCodePage));
}

QString GridExchange::fixedText(TIntList& positions)
{
    const SaveRange sr = range();
    // With SaveHiddenCells the hidden columns are saved too, so the range reaches H columns
    // further; counting only the visible ones left the last real columns out of the file.
    const int cols = sr.ColCount() + hiddenExtra();
    for (int i = positions.Count(); i < cols; ++i)
        positions.Add(MaxColumnLineLength(exportCol(sr.StartCol + i)) + 1);
    QString out;
    notifyExport(TGridExportState::esExportStart, sr.StartRow);
    for (int r = sr.StartRow; r <= sr.EndRow; ++r) {
        notifyExport(TGridExportState::esExportNextRow, r);
        for (int i = 0; i < cols; ++i) {
            const int w = std::max(0, positions.GetInteger(i));
            QString t = saveText(exportCol(sr.StartCol + i), r).left(w);
            if (t.size() < w)
                t.append(QString(w - t.size(), QChar(' ')));
            out += t;
        }
        out += QLatin1String("\r\n");
    }
    notifyExport(TGridExportState::esExportDone, -1);
    return out;
}

GridIOResult GridExchange::SaveToFixed(const QString& FileName, TIntList& positions)
{
    // The grid's counts are not touched (hidden columns are read by their real index), so a
    // failed write leaves nothing to restore; the old way left hidden columns counted as
    // visible after an error.
    const QByteArray bytes = encodeCodePage(fixedText(positions), m_settings.AnsiCodePage);
    if (GridIOResult r = writeWholeFile(FileName, bytes); !r.ok())
        return GridIOResult::fail(QStringLiteral("Cannot Create file ") + FileName);
    return {};
}

GridIOResult GridExchange::LoadFromFixed(const QString& FileName, TIntList& positions, bool DoTrim,
                                         int MaxRows)
{
    QByteArray bytes;
    if (!QFileInfo::exists(FileName) || !readWholeFile(FileName, bytes, maxFileBytes).ok())
        return GridIOResult::fail(QStringLiteral("File ") + FileName
                                  + QStringLiteral(" not found"));
    return loadFixedText(decodeCodePage(bytes, m_settings.AnsiCodePage), FileName, positions,
                         DoTrim, MaxRows);
}

GridIOResult GridExchange::loadFixedText(const QString& text, const QString& name,
                                         TIntList& positions, bool DoTrim, int MaxRows)
{
    std::vector<std::int32_t> p = positions.values();
    std::sort(p.begin(), p.end());
    positions.Clear();
    for (const std::int32_t v : p)
        positions.Add(v);
    if (p.size() < 2)
        return {};
    // With SaveHiddenCells the fields include the hidden columns, which the grid still hides:
    // counted as shown, each load added as many empty columns.
    const qint64 cols = std::max<qint64>(1, qint64(store().FixedCols()) + qint64(p.size()) - 1
                                                - hiddenExtra());
    if (!withinLimit(cols + store().NumHiddenColumns(), store().RowCount()))
        return GridIOResult::fail(
            QStringLiteral("%1: more than %2 cells").arg(name).arg(m_settings.MaxCells));
    m_ops.setColCount(int(cols));
    // Lines end in CR LF, LF or a lone CR: split at CR LF alone, a file written with line
    // feeds read as one line.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    int row = range().StartRow;
    const int startCol = range().StartCol;
    int read = 0;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (row >= store().RowCount()) {
            if (!withinLimit(store().TotalColCount(), qint64(row) + 1))
                return GridIOResult::fail(QStringLiteral("%1: more than %2 cells at line %3")
                                              .arg(name)
                                              .arg(m_settings.MaxCells)
                                              .arg(n + 1),
                                          n + 1);
            m_ops.setRowCount(row + 1);
        }
        const QString& l = lines[n];
        for (std::size_t k = 1; k < p.size(); ++k) {
            const qint64 from = std::max<qint64>(0, qint64(p[k - 1]) - 1);
            const qint64 len = std::max<qint64>(0, qint64(p[k]) - p[k - 1]);
            QString f = from < l.size() ? l.mid(from, len) : QString();
            if (DoTrim)
                f = f.trimmed();
            // A field names a display column unless the hidden columns were saved too, as in
            // the CSV reader.
            const int c = startCol + int(k) - 1;
            const int ACol = fields().SaveHiddenCells ? c
                             : c < store().ColCount() ? store().RealColIndex(c)
                                                      : -1;
            if (ACol >= 0 && ACol < store().TotalColCount())
                loadText(ACol, row, f);
        }
        ++read;
        ++row;
        if (MaxRows != -1 && read >= std::max(1, MaxRows))
            break;
    }
    cellsChanged();
    return {};
}

}  // namespace zfw
