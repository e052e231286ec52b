/*
 * Serialises a QStandardItemModel to CSV and parses such CSV back into a model. qtCsv walks rows
 * then columns, joins fields with commas, ends each row with CRLF, and quotes a field only when it
 * holds a comma, a quote, CR or LF, doubling its quotes. qtReadCsv reads line by line, rejoins
 * lines while a quoted field is still open, splits fields with a small quoted/unquoted state
 * machine, and grows the model as rows arrive. Every cell of the model given to qtCsv needs an
 * item, because its text is read through m.item(r, c).
 */
#pragma once
// The CSV peer of the exchange benchmarks: a QStandardItemModel written with QTextStream
// (RFC 4180 quoting) and read back line by line with a split-and-unquote loop.

#include <QByteArray>
#include <QStandardItemModel>
#include <QStringList>
#include <QTextStream>

namespace zfw::bench {

inline QByteArray qtCsv(const QStandardItemModel& m)
{
    QByteArray out;
    QTextStream s(&out);
    s.setEncoding(QStringConverter::Utf8);
    for (int r = 0; r < m.rowCount(); ++r) {
        for (int c = 0; c < m.columnCount(); ++c) {
            if (c > 0)
                s << ',';
            // Dereferenced without a check, so every cell from (0, 0) to the last row and column
            // must hold an item.
            QString t = m.item(r, c)->text();
            if (t.contains(QChar(',')) || t.contains(QChar('"')) || t.contains(QChar('\n'))
                || t.contains(QChar('\r'))) {
                // Quotes are doubled inside the quoted field: a"b is written as "a""b".
                t.replace(QChar('"'), QStringLiteral("\"\""));
                s << '"' << t << '"';
            } else {
                s << t;
            }
        }
        s << "\r\n";
    }
    s.flush();
    return out;
}

inline void qtReadCsv(const QByteArray& bytes, QStandardItemModel& m)
{
    QTextStream s(bytes);
    s.setEncoding(QStringConverter::Utf8);
    int row = 0;
    QString line;
    while (s.readLineInto(&line)) {
        // A quoted field may run over lines: join while the quotes are open.
        while (line.count(QChar('"')) % 2 == 1 && !s.atEnd())
            line += QStringLiteral("\r\n") + s.readLine();
        QStringList fields;
        QString f;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar ch = line[i];
            if (quoted) {
                if (ch == QChar('"')) {
                    // Inside quotes, a pair of quotes yields one quote and skips the second; a
                    // single quote closes the field.
                    if (i + 1 < line.size() && line[i + 1] == QChar('"')) {
                        f += QChar('"');
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    f += ch;
                }
            } else if (ch == QChar('"')) {
                // A quote outside a quoted part opens one even mid-field, so x"a,b" reads as the
                // single field xa,b.
                quoted = true;
            } else if (ch == QChar(',')) {
                fields.append(f);
                f.clear();
            } else {
                f += ch;
            }
        }
        // The field after the last comma is added here, so an empty line gives one empty field and
        // "a," gives two.
        fields.append(f);
        // Rows grow 1,000 at a time rather than one per line; the surplus is cut off after the
        // loop.
        if (row >= m.rowCount())
            m.setRowCount(row + 1000);
        // Columns only ever widen, to the longest row seen; shorter rows leave their trailing
        // cells without items.
        if (fields.size() > m.columnCount())
            m.setColumnCount(int(fields.size()));
        for (int c = 0; c < fields.size(); ++c)
            m.setItem(row, c, new QStandardItem(fields[c]));
        ++row;
    }
    // Trims the spare rows so the count equals the lines parsed, including zero for empty input.
    m.setRowCount(row);
}

}  // namespace zfw::bench
