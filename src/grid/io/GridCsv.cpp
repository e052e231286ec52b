// Delimited text (CSV) both ways.

#include "grid/io/GridExchange.h"
#include "grid/io/TextCodec.h"

#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace zfw {

namespace {

const QChar kQuote('"');
const QChar kLineBreakMark(11);  // a line break inside an unquoted field

// True when the text needs none of the rules below: no quote, delimiter, line break or
// leading blank, not empty, and no setting that quotes everything.
bool plainField(QStringView t, QChar D, const GridExchangeFields& s)
{
    if (t.isEmpty() || s.AlwaysQuotes || t.front() == QChar(' '))
        return false;
    for (const QChar c : t)
        if (c == kQuote || c == D || c == QChar(13) || c == QChar(10))
            return false;
    return true;
}

QString csvField(QString t, QChar D, const GridExchangeFields& s)
{
    bool quoted = false;
    t.replace(kQuote, QStringLiteral("\"\""));
    // A leading blank is enclosed too: the reader drops blanks before a field, so an
    // unquoted " x" used to come back as "x".
    if (s.AlwaysQuotes || (!t.contains(D) && (t.contains(kQuote) || t.startsWith(QChar(' '))))) {
        t = kQuote + t + kQuote;
        quoted = true;
    }
    if (t.isEmpty()) {
        if (s.JavaCSV)
            t = QStringLiteral("^");
        else if (s.QuoteEmptyCells)
            t = QStringLiteral("\"\"");
    }
    // A text holding a line feed without a carriage return used to be written bare and split
    // the record in two; it is quoted like one holding a carriage return. A quoted text keeps
    // its line breaks as they are: its CR LF used to be written as a bare LF, which the reader
    // cannot tell from a line feed the cell holds.
    if (t.contains(D) || t.contains(QChar(13)) || t.contains(QChar(10))) {
        if (s.JavaCSV) {
            // Every line break becomes "~", CR LF, a lone CR and a lone LF alike: a lone LF
            // used to be dropped, which joined the cell's two lines into one.
            t.replace(QStringLiteral("\r\n"), QString(QChar(13)));
            t.replace(QChar(10), QChar(13));
            t.replace(QChar(13), QChar('~'));
        } else if (!quoted) {
            t.replace(QStringLiteral("\r\n"), QString(kLineBreakMark));
            t = kQuote + t + kQuote;
        }
    }
    return t;
}

constexpr std::array<char16_t, 10> kCandidates = {u',', u';', u'#', u'\t', u'|',
                                                  u'@', u'*', u'-', u'+',  u'&'};

// Runs of the character of odd length count once; an even run (a doubled delimiter) counts
// only when it ends the line.
int singleCount(QStringView line, QChar c)
{
    int n = 0;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] != c) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < line.size() && line[j] == c)
            ++j;
        if ((j - i) % 2 == 1 || j == line.size())
            ++n;
        i = j;
    }
    return n;
}

}  // namespace

QChar GridExchange::detectDelimiter(QStringView l1, QStringView l2)
{
    QChar best;
    int bestCount = 0;
    // Passes 1 and 2: a count equal in both lines and larger than the best so far wins, the
    // earlier candidate keeping a tie.
    const auto equalCounts = [&](int (*count)(QStringView, QChar)) {
        for (const char16_t c : kCandidates) {
            const int a = count(l1, QChar(c));
            if (a == count(l2, QChar(c)) && a > bestCount) {
                best = QChar(c);
                bestCount = a;
            }
        }
        return !best.isNull();
    };
    const auto plainCount = [](QStringView line, QChar c) { return int(line.count(c)); };
    if (equalCounts(singleCount) || equalCounts(plainCount))
        return best;
    for (const char16_t c : kCandidates) {
        const int a = plainCount(l1, QChar(c));
        const int b = plainCount(l2, QChar(c));
        if (a > bestCount || b > bestCount) {
            best = QChar(c);
            bestCount = std::max(a, b);
        }
    }
    return best;
}

namespace {

// Collects the text as UTF-16.
class TextSink {
public:
    void reserve(qsizetype n) { m_out.reserve(n); }
    void add(QChar c) { m_out += c; }
    void add(QLatin1StringView s) { m_out += s; }
    void add(QStringView s) { m_out += s; }
    // Appends a field that needs no quoting; false (nothing added) when it does.
    bool addPlain(QStringView t, QChar D, const GridExchangeFields& s)
    {
        if (!plainField(t, D, s))
            return false;
        m_out += t;
        return true;
    }
    QString take() { return std::move(m_out); }

private:
    QString m_out;
};

// Writes UTF-8 straight into the bytes, so no UTF-16 copy of the whole text is made and
// converted afterwards; a plain ASCII field is checked and copied in one pass.
class Utf8Sink {
public:
    void reserve(qsizetype n) { m_out.reserve(n); }
    void add(QChar c) { add(QStringView(&c, 1)); }
    void add(QLatin1StringView s)
    {
        char* p = room(s.size());
        std::memcpy(p, s.data(), std::size_t(s.size()));
        m_used += s.size();
    }
    void add(QStringView s)
    {
        char* p = room(s.size() * 3);
        m_used = m_encoder.appendToBuffer(p, s) - m_out.data();
    }
    bool addPlain(QStringView t, QChar D, const GridExchangeFields& s)
    {
        if (t.isEmpty() || s.AlwaysQuotes || t.front() == QChar(' '))
            return false;
        char* const start = room(t.size());
        char* p = start;
        const char16_t d = D.unicode();
        for (const QChar ch : t) {
            const char16_t u = ch.unicode();
            if (u >= 0x80) {
                // Not ASCII: checked and encoded by the general path.
                if (!plainField(t, D, s))
                    return false;
                add(t);
                return true;
            }
            if (u == u'"' || u == d || u == 13 || u == 10)
                return false;
            *p++ = char(u);
        }
        m_used += p - start;
        return true;
    }
    QByteArray take()
    {
        m_out.truncate(m_used);
        return std::move(m_out);
    }

private:
    char* room(qsizetype n)
    {
        if (m_used + n > m_out.size())
            m_out.resize(std::max(m_used + n, m_out.size() * 2));
        return m_out.data() + m_used;
    }

    QByteArray m_out;
    qsizetype m_used = 0;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

}  // namespace

template <class Sink>
void GridExchange::writeCsv(Sink& out)
{
    const SaveRange sr = range();
    const int H = hiddenExtra();
    const QChar D = fields().Delimiter.isNull() ? QChar(',') : fields().Delimiter;
    // A guess from the first row, so the text grows in a few steps.
    qsizetype firstRow = 2;
    for (int c = sr.StartCol; c <= sr.EndCol + H && sr.StartRow <= sr.EndRow; ++c)
        firstRow += store().GetCellEx(exportCol(c), sr.StartRow).size() + 3;
    out.reserve(
        std::min<qsizetype>(firstRow * std::max(0, sr.RowCount()) * 5 / 4, qsizetype(1) << 28));
    notifyExport(TGridExportState::esExportStart, sr.StartRow);
    ProgressTicker progress(m_hooks.fileProgress);
    for (int r = sr.StartRow; r <= sr.EndRow; ++r) {
        notifyExport(TGridExportState::esExportNextRow, r);
        for (int c = sr.StartCol; c <= sr.EndCol + H; ++c) {
            if (c > sr.StartCol)
                out.add(D);
            const QString t = saveText(exportCol(c), r);
            if (!out.addPlain(t, D, fields()))
                out.add(QStringView(csvField(t, D, fields())));
        }
        out.add(QLatin1StringView("\r\n"));
        progress.update(r, store().RowCount() - 1);
    }
    notifyExport(TGridExportState::esExportDone, -1);
}

QString GridExchange::csvText()
{
    TextSink out;
    writeCsv(out);
    return out.take();
}

QByteArray GridExchange::csvUtf8(bool withMark)
{
    Utf8Sink out;
    if (withMark)
        out.add(QLatin1StringView("\xEF\xBB\xBF"));
    writeCsv(out);
    return out.take();
}

QByteArray GridExchange::encodeCsv(const QString& text, bool Unicode) const
{
    if (Unicode)
        return text.toUtf8();
    return encodeCodePage(text,
                          fields().OemConvert ? m_settings.OemCodePage : m_settings.AnsiCodePage);
}

GridIOResult GridExchange::SaveToCSV(const QString& FileName, bool Unicode)
{
    if (Unicode)
        return writeWholeFile(FileName, csvUtf8(true));
    return writeWholeFile(FileName, encodeCsv(csvText(), false));
}

GridIOResult GridExchange::AppendToCSV(const QString& FileName, bool Unicode)
{
    QByteArray old;
    if (QFileInfo::exists(FileName))
        if (GridIOResult r = readWholeFile(FileName, old, maxFileBytes); !r.ok())
            return r;
    // Written back as UTF-8, a UTF-8 file read in the code page came out garbled; written back
    // in the code page, its bytes go back as they came.
    QString text = Unicode ? decodeTextPreferUtf8(old, m_settings.AnsiCodePage)
                           : decodeText(old, m_settings.AnsiCodePage);
    if (!text.isEmpty() && !text.endsWith(QChar(10)) && !text.endsWith(QChar(13)))
        text += QLatin1String("\r\n");
    text += csvText();
    return writeWholeFile(FileName, (Unicode ? QByteArray("\xEF\xBB\xBF") : QByteArray())
                                        + encodeCsv(text, Unicode));
}

GridIOResult GridExchange::LoadFromCSV(const QString& FileName, int MaxRows)
{
    QByteArray bytes;
    if (GridIOResult r = readWholeFile(FileName, bytes, maxFileBytes); !r.ok())
        return r;
    if (bytes.isEmpty())
        return {};
    return loadCSVBytes(bytes, FileName, MaxRows, false);
}

GridIOResult GridExchange::InsertFromCSV(const QString& FileName, int MaxRows)
{
    QByteArray bytes;
    if (GridIOResult r = readWholeFile(FileName, bytes, maxFileBytes); !r.ok())
        return r;
    if (bytes.isEmpty())
        return {};
    return loadCSVBytes(bytes, FileName, MaxRows, true);
}

GridIOResult GridExchange::LoadFromCSVStream(QIODevice& AStream, int MaxRows)
{
    if (AStream.bytesAvailable() > maxFileBytes)
        return GridIOResult::fail(
            QStringLiteral("Stream is larger than %1 bytes").arg(maxFileBytes));
    return loadCSVBytes(AStream.readAll(), QStringLiteral("stream"), MaxRows, false);
}

namespace {

// A cursor over the whole text that hands out the fields of one line at a time. Quoted
// fields may run over line ends, as a writer that always quotes puts them; a quote that is
// never closed ends at its line as the single-line rules say.
class CsvScanner {
public:
    CsvScanner(QStringView text, QChar D) : m_text(text), m_d(D) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    qsizetype pos() const { return m_pos; }
    qint64 lineNo() const { return m_line; }

    // The end of the physical line starting at from (the index of its CR or LF, or the end).
    qsizetype lineEnd(qsizetype from) const
    {
        qsizetype i = from;
        while (i < m_text.size() && m_text[i] != QChar(13) && m_text[i] != QChar(10))
            ++i;
        return i;
    }
    // The fields of the next record; a trailing empty field (the line ends in D) is dropped.
    void record(QStringList& fields)
    {
        fields.clear();
        m_out = &fields;
        scanRecord();
    }
    // The number of fields record() would give for the next record, without making them.
    qsizetype countRecord()
    {
        m_out = nullptr;
        return scanRecord();
    }

private:
    // One more field; its text is made only when fields are collected.
    template <class Make>
    void add(Make make)
    {
        ++m_count;
        if (m_out)
            m_out->append(make());
    }

    qsizetype scanRecord()
    {
        m_count = 0;
        qsizetype end = lineEnd(m_pos);
        for (;;) {
            skipBlanks(end);
            if (m_pos < end && m_text[m_pos] == kQuote) {
                if (quotedField(end))
                    break;
                continue;
            }
            const qsizetype d = m_d.isNull() ? -1 : m_text.mid(m_pos, end - m_pos).indexOf(m_d);
            if (d < 0) {
                if (m_pos < end)
                    add([&] { return m_text.mid(m_pos, end - m_pos).toString(); });
                m_pos = end;
                break;
            }
            add([&] { return m_text.mid(m_pos, d).toString(); });
            m_pos += d + 1;
        }
        nextLine();
        return m_count;
    }

    // Leading blanks go while at least two characters of the line remain.
    void skipBlanks(qsizetype end)
    {
        while (end - m_pos >= 2 && m_text[m_pos] == QChar(' '))
            ++m_pos;
    }

    void nextLine()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == QChar(13))
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == QChar(10))
            ++m_pos;
        ++m_line;
    }

    // The closing quote of a field opened at `open`: the first quote that is not one of a
    // doubled pair; -1 when there is none before the end of the text.
    qsizetype closingQuote(qsizetype open)
    {
        if (open >= m_noCloseFrom)
            return -1;
        for (qsizetype i = open + 1; i < m_text.size(); ++i) {
            if (m_text[i] != kQuote)
                continue;
            if (i + 1 < m_text.size() && m_text[i + 1] == kQuote) {
                ++i;
                continue;
            }
            return i;
        }
        // No quote closes after this one, nor after any later one.
        m_noCloseFrom = open;
        return -1;
    }

    // Reads a quoted field at m_pos; true when the record ends with it. `end` follows the
    // line as the field runs over line ends.
    bool quotedField(qsizetype& end)
    {
        const qsizetype open = m_pos;
        const qsizetype close = closingQuote(open);
        if (close < 0) {
            // Never closed: an empty cell when a delimiter follows on the line, else the
            // rest of the line without its quotes.
            const qsizetype d = m_d.isNull() ? -1
                                             : m_text.mid(open + 1, end - open - 1).indexOf(m_d);
            if (d >= 0) {
                add([] { return QString(); });
                m_pos = open + 1 + d + 1;
                return false;
            }
            add([&] {
                QString f = m_text.mid(open + 1, end - open - 1).toString();
                f.replace(QStringLiteral("\"\""), QStringLiteral("\""));
                return f;
            });
            m_pos = end;
            return true;
        }
        if (close > end) {
            for (qsizetype i = open; i < close; ++i)
                if (m_text[i] == QChar(10)
                    || (m_text[i] == QChar(13)
                        && (i + 1 >= m_text.size() || m_text[i + 1] != QChar(10))))
                    ++m_line;
            end = lineEnd(close);
        }
        const qsizetype d = m_d.isNull() ? -1 : m_text.mid(close + 1, end - close - 1).indexOf(m_d);
        if (d < 0 && close + 1 < end) {
            // The last field goes on after its closing quote: it is the rest of the line
            // without its opening quote and a quote that ends it. Cut at the closing quote,
            // the text after it was lost.
            add([&] {
                QString f = m_text.mid(open + 1, end - open - 1).toString();
                if (f.endsWith(kQuote))
                    f.chop(1);
                f.replace(QStringLiteral("\"\""), QStringLiteral("\""));
                return f;
            });
            m_pos = end;
            return true;
        }
        add([&] {
            QString f = m_text.mid(open + 1, close - open - 1).toString();
            f.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            // Line breaks inside the quotes are the cell's own and read as they stand: every
            // CR and LF used to become CR LF, so a cell's bare LF came back as CR LF.
            return f;
        });
        if (d < 0) {
            m_pos = end;
            return true;
        }
        m_pos = close + 1 + d + 1;
        return false;
    }

    QStringView m_text;
    QChar m_d;
    QStringList* m_out = nullptr;  // null: fields are only counted
    qsizetype m_count = 0;
    qsizetype m_pos = 0;
    qsizetype m_noCloseFrom = std::numeric_limits<qsizetype>::max();
    qint64 m_line = 1;
};

}  // namespace

GridIOResult GridExchange::loadCSVBytes(const QByteArray& bytes, const QString& name, int MaxRows,
                                        bool insert)
{
    // A file without a mark that reads as UTF-8 is UTF-8: read in the code page, "Grüße" came
    // in as "GrÃ¼ÃŸe".
    const QString text = decodeTextPreferUtf8(bytes, fields().OemConvert ? m_settings.OemCodePage
                                                                         : m_settings.AnsiCodePage);
    if (text.isEmpty())
        return GridIOResult::fail(QStringLiteral("File is empty"));

    QChar D = fields().Delimiter;
    if (D.isNull()) {
        CsvScanner probe(text, QChar());
        const qsizetype e1 = probe.lineEnd(0);
        qsizetype s2 = e1;
        if (s2 < text.size() && text[s2] == QChar(13))
            ++s2;
        if (s2 < text.size() && text[s2] == QChar(10))
            ++s2;
        const qsizetype e2 = probe.lineEnd(s2);
        D = detectDelimiter(QStringView(text).left(e1), QStringView(text).mid(s2, e2 - s2));
    }

    const int H = hiddenExtra();
    const bool realCols = fields().SaveHiddenCells;
    const bool loadFirstRow = fields().LoadFirstRow;
    // The floating footer's row is the grid's last row and stays the last row.
    const int footerRow = host().floatingFooterVisible() ? store().RowCount() - 1 : -1;
    const int footers = std::max(host().fixedFooters(), footerRow >= 0 ? 1 : 0);
    // An insert starts at the footer row, which moves down below the rows read.
    int row = insert ? (footerRow >= 0 ? footerRow : store().RowCount()) : range().StartRow;
    const int startCol = range().StartCol;
    const auto tooLarge = [&](qint64 line) {
        return GridIOResult::fail(QStringLiteral("%1: more than %2 cells at line %3")
                                      .arg(name)
                                      .arg(m_settings.MaxCells)
                                      .arg(line),
                                  line);
    };
    // The cells the file needs are counted before the grid grows: a file refused only when
    // the grid reached the bound had taken most of a gigabyte by then (a 20 MB line of
    // delimiters made its fields first). Counting makes no field text. The grid is changed
    // only for a file that fits.
    qint64 needCols = store().TotalColCount();
    qint64 counted = 0;  // the lines to be read, for the progress figure
    {
        CsvScanner count(text, D);
        if (!loadFirstRow && !count.atEnd())
            count.countRecord();
        qint64 rows = row;
        for (int n = 0; !count.atEnd() && (MaxRows <= 0 || n < MaxRows); ++n) {
            const qint64 line = count.lineNo();
            const qint64 fields = count.countRecord();
            if (fields > 0)
                needCols = std::max(needCols, startCol + fields - H + store().NumHiddenColumns());
            ++rows;
            ++counted;
            if (!withinLimit(needCols, std::max<qint64>(rows + footers, store().RowCount())))
                return tooLarge(line);
        }
        // The footer row, its texts and properties (the column calculations) with it, moves
        // to what will be the last row, before any line is stored. Copying only its texts
        // left the calculations in a data row and the new footer row without them, and a
        // plain load used to wipe the footer row.
        const qint64 footerTo = rows + footers - 1;
        if (footerRow >= 0 && footerTo > footerRow)
            m_ops.insertRows(footerRow, int(footerTo - footerRow));
        else if (footerRow >= 0 && footerTo < footerRow)
            m_ops.moveRows(footerRow, int(footerTo), 1);
    }

    const bool javaCsv = fields().JavaCSV;
    CsvScanner scan(text, D);
    QStringList fields;
    if (!loadFirstRow && !scan.atEnd())
        scan.record(fields);
    ProgressTicker progress(m_hooks.fileProgress);
    int read = 0;
    while (!scan.atEnd() && (MaxRows <= 0 || read < MaxRows)) {
        const qint64 line = scan.lineNo();
        scan.record(fields);
        if (row >= store().RowCount() - footers) {
            if (!withinLimit(store().TotalColCount(), qint64(row) + 1 + footers))
                return tooLarge(line);
            // Rows come a thousand at a time, never more than the widest line read allows.
            const qint64 cap = m_settings.MaxCells / std::max<qint64>(1, needCols);
            m_ops.setRowCount(
                int(std::clamp<qint64>(qint64(row) + 1000, qint64(row) + 1 + footers, cap)));
        }
        for (int i = 0; i < fields.size(); ++i) {
            const qint64 col = qint64(startCol) + i;
            if (col + 1 > qint64(H) + store().ColCount()) {
                if (!withinLimit(col + 1 + store().NumHiddenColumns() - H, store().RowCount()))
                    return tooLarge(line);
                m_ops.setColCount(int(col + 1 - H));
            }
            QString f = fields[i];
            if (javaCsv) {
                f.replace(QChar('~'), QStringLiteral("\r\n"));
                if (f == QLatin1String("^"))
                    f.clear();
            } else {
                f.replace(kLineBreakMark, QStringLiteral("\r\n"));
            }
            // Without the hidden columns a field names a display column, as the writer takes
            // them: stored at that real index, it overwrote a hidden column's text and moved
            // every later field one column left.
            loadText(realCols ? int(col) : store().RealColIndex(int(col)), row, f);
        }
        ++row;
        ++read;
        // The share of the lines read: measured in characters it ran ahead or behind on lines
        // of unequal length.
        progress.update(read, counted);
    }
    m_ops.setRowCount(row + footers);
    cellsChanged();
    return {};
}

}  // namespace zfw
