/*
 * Turns an EDS file into lines and an index that decoders query by section and key. readEdsLines
 * decodes the bytes and splits them at line breaks. EdsIndex then passes each line through
 * prepareEdsLine, drops the empty ones, and records each section's header line, its end and the
 * lines of each key. edsIndexOutsideQuotes is shared by comment cutting and header detection, so a
 * "$" or bracket inside a quoted text is neither a comment nor a section. parseEdsInt64 and
 * splitEdsCommaList work on the entry texts that decoders take from those lines.
 */
#include "editors/building/core/UEDSText.h"

#include "common/IntText.h"
#include "common/TextUtil.h"
#include "common/ULanguage.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace zfw {

std::optional<QStringList> readEdsLines(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read the EDS file %1").arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    const QString text = decodeTextFile(f.readAll());
    QStringList lines;
    qsizetype start = 0;
    // A lone CR, a lone LF and a CRLF pair each end one line. For "a\r\nb" the CR closes "a", the
    // LF is skipped, and "b" starts at index 3.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A last line without a line break is still kept, while a text ending in a break adds no empty
    // last line. Empty lines inside the text stay as empty strings.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

qsizetype edsIndexOutsideQuotes(QStringView line, QChar c, qsizetype from)
{
    bool quoted = false;
    // The quote state is tracked from the start of the line even when from is later, so a match
    // after from is judged by every quote before it. Each double quote toggles the state, so a
    // doubled "" flips it twice and leaves it as it was.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (!quoted && i >= from && line[i] == c)
            return i;
    }
    return -1;
}

namespace {

bool isSectionHeader(QStringView line)
{
    const qsizetype open = edsIndexOutsideQuotes(line, u'[');
    // The search for "]" starts after the "[", so a line like "]x[" is no header.
    return open >= 0 && edsIndexOutsideQuotes(line, u']', open + 1) > open;
}

}  // namespace

QString prepareEdsLine(QStringView raw)
{
    // Trimming comes before the cut and again after it, so "Key = 1 $ note" becomes "Key = 1" with
    // no blanks on either side.
    QString line = trimBlanks(raw);
    const qsizetype dollar = edsIndexOutsideQuotes(line, u'$');
    if (dollar >= 0)
        line = trimBlanks(QStringView(line).left(dollar));
    return line;
}

std::optional<qint64> parseEdsInt64(QStringView s)
{
    // The first limit is 2^63, the magnitude of the smallest qint64, so a decimal
    // -9223372036854775808 can be read.
    const auto n = scanIntText(s, quint64(std::numeric_limits<qint64>::max()) + 1,
                               std::numeric_limits<quint64>::max());
    if (!n)
        return std::nullopt;
    // Because 2^63 is let through for the sake of the minus sign, a positive decimal of exactly
    // 2^63 is refused here. Hexadecimal keeps any 64-bit pattern, so 0xFFFFFFFFFFFFFFFF gives -1.
    if (!n->hex && !n->negative && n->magnitude > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    // Unsigned arithmetic keeps -2^63 and the hexadecimal patterns defined.
    return n->negative ? qint64(0 - n->magnitude) : qint64(n->magnitude);
}

QStringList splitEdsCommaList(QStringView text)
{
    QStringList fields;
    // Empty text gives no field at all, whereas "," gives two empty fields.
    if (text.isEmpty())
        return fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        qsizetype first = i;
        // A tab before the quote is a blank as a space is: the quotes must not stay in the text.
        while (first < n && text[first].unicode() <= u' ')
            ++first;
        // Only a field whose first non-blank character is a quote is unquoted, and the blanks
        // before that quote are dropped with it.
        if (first < n && text[first] == u'"') {
            QString field;
            qsizetype j = first + 1;
            while (j < n) {
                if (text[j] == u'"') {
                    // A doubled quote inside a quoted field stands for one quote, so "a""b" gives
                    // a"b.
                    if (j + 1 < n && text[j + 1] == u'"') {
                        field.append(u'"');
                        j += 2;
                        continue;
                    }
                    // An unclosed quote runs to the end of the text and keeps everything, commas
                    // included: "a,b with no closing quote gives the single field a,b.
                    ++j;
                    break;
                }
                field.append(text[j]);
                ++j;
            }
            fields.append(field);
            // What stands between the closing quote and the next "," is a further field,
            // unless it is only blanks, which would shift every later pair by one.
            const qsizetype comma = text.indexOf(u',', j);
            const QStringView rest = text.mid(j, (comma < 0 ? n : comma) - j);
            // The extra text is kept untrimmed, as unquoted fields are. For "a" x, b the fields
            // are a, " x" and " b".
            if (!trimBlanks(rest).isEmpty())
                fields.append(rest.toString());
            if (comma < 0)
                return fields;
            i = comma + 1;
        } else {
            const qsizetype comma = text.indexOf(u',', i);
            if (comma < 0) {
                fields.append(text.mid(i).toString());
                return fields;
            }
            fields.append(text.mid(i, comma - i).toString());
            i = comma + 1;
        }
        // This is reached only right after a comma, so a text ending in "," gets an empty last
        // field: "1,2," gives 1, 2 and an empty field.
        if (i >= n) {
            fields.append(QString());
            return fields;
        }
    }
}

EdsIndex::EdsIndex(const QStringList& rawLines)
{
    m_lines.reserve(rawLines.size());
    for (const QString& raw : rawLines) {
        QString line = prepareEdsLine(raw);
        if (!line.isEmpty())
            m_lines.append(std::move(line));
    }
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines[i];
        if (isSectionHeader(line)) {
            // Each new header closes the previous section at its own index, so end is one past
            // that section's last line. The last section keeps end at the line count.
            if (!m_sections.isEmpty())
                m_sections.last().end = i;
            Section s;
            s.header = i;
            s.end = m_lines.size();
            m_sections.append(std::move(s));
            continue;
        }
        // Lines before the first header belong to no section and are never indexed.
        if (m_sections.isEmpty())
            continue;
        // The "=" search does not skip quotes. A line starting with "=" or holding none stays in
        // m_lines but is indexed under no key. A key repeated within a section collects all its
        // line indices in file order.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            m_sections.last().keys[trimBlanks(QStringView(line).left(eq))].append(i);
    }
}

const EdsIndex::Section* EdsIndex::section(QStringView marker) const
{
    // This is a plain substring test on the whole header line, so a marker found inside a longer
    // header also matches. The first section in file order wins.
    for (const Section& s : m_sections)
        if (m_lines[s.header].contains(marker))
            return &s;
    return nullptr;
}

QList<qsizetype> EdsIndex::keyLines(const Section& s, const QString& key) const
{
    // An absent key gives an empty list. The lookup is exact and case-sensitive.
    return s.keys.value(key);
}

}  // namespace zfw
