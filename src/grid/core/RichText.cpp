/*
 * Reads a subset of RTF into runs of equally formatted text, and writes runs back as RTF that the
 * reader takes back in. Reader walks the bytes once: "{" pushes the current Format on m_stack and
 * "}" pops it, so formatting and skipping last until their group closes. Control words change m_f
 * or emit text through addText, which extends the last run when the formats match. The colour
 * table fills m_colors, which \cf indexes. The first error stops the read and records its offset,
 * and the runs read so far are returned with it.
 */
#include "grid/core/RichText.h"

#include "common/TextUtil.h"

#include <QStringView>

#include <algorithm>

namespace zfw {

namespace {

// Caps the group stack; a deeper "{" fails the read instead of growing the stack.
constexpr int kMaxDepth = 256;

// The state a group saves and restores. skip and colorTable pass into nested groups and end when
// the group that set them closes.
struct Format {
    bool bold = false, italic = false, underline = false;
    int color = 0;  // index into the colour table, 0 = default
    int size = 0;
    int offset = 0;  // half points, raised above 0
    int skipAfterUnicode = 1;
    bool skip = false;  // inside a destination whose text is not shown
    bool colorTable = false;
};

class Reader {
public:
    explicit Reader(const QByteArray& in) : m_in(in) {}

    RichTextDocument read();

private:
    void addText(const QString& s);
    void controlWord(const QByteArray& word, bool hasParam, long long param, qsizetype at);
    void fail(const QString& why, qsizetype at)
    {
        // Only the first error is kept; m_stop ends the main loop.
        if (m_doc.Error.isEmpty()) {
            m_doc.Error = why;
            m_doc.ErrorOffset = at;
        }
        m_stop = true;
    }

    // A reference, so the bytes must outlive the Reader, as ReadRichText's local Reader does.
    const QByteArray& m_in;
    qsizetype m_pos = 0;
    RichTextDocument m_doc;
    QList<Format> m_stack;
    Format m_f;
    QList<TColor> m_colors;  // entry 0 is the default colour, written as a bare ";"
    // Components of the colour table entry being read, reset at each ";". An entry without any
    // component becomes clNone.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    int m_pendingSkip = 0;  // characters still to drop after a "\uN"
    bool m_stop = false;
};

void Reader::addText(const QString& s)
{
    if (m_f.skip || s.isEmpty())
        return;
    // Text inside the colour table, such as component digits that are not control words, makes no
    // run.
    if (m_f.colorTable)
        return;
    RichRun run;
    run.Bold = m_f.bold;
    run.Italic = m_f.italic;
    run.Underline = m_f.underline;
    // An index of 0 or beyond the table gives clNone; for example, \cf3 gives clNone when only two
    // entries were read.
    run.Color = m_f.color > 0 && m_f.color < m_colors.size() ? m_colors[m_f.color] : clNone;
    run.Size = m_f.size;
    run.Offset = m_f.offset;
    // Merging keeps one run per stretch of equal format, even across control words that change
    // nothing.
    if (!m_doc.Runs.isEmpty() && m_doc.Runs.last().sameFormat(run)) {
        m_doc.Runs.last().Text += s;
    } else {
        run.Text = s;
        m_doc.Runs << run;
    }
}

void Reader::controlWord(const QByteArray& w, bool hasParam, long long param, qsizetype at)
{
    const int p = int(std::clamp<long long>(param, -1000000, 1000000));
    if (w == "b")
        m_f.bold = !hasParam || p != 0;
    else if (w == "i")
        m_f.italic = !hasParam || p != 0;
    else if (w == "ul")
        m_f.underline = !hasParam || p != 0;
    else if (w == "ulnone")
        m_f.underline = false;
    else if (w == "cf")
        m_f.color = std::max(0, p);
    else if (w == "fs")
        m_f.size = std::clamp(p, 0, 3276);
    else if (w == "up" || w == "dn") {
        // Six half points when no amount is given.
        const int amount = std::clamp(hasParam ? p : 6, 0, 3276);
        // The stored offset is signed, so \dn4 gives -4.
        m_f.offset = w == "up" ? amount : -amount;
    } else if (w == "super" || w == "sub")
        m_f.offset = w == "super" ? 6 : -6;
    else if (w == "nosupersub")
        m_f.offset = 0;
    else if (w == "plain") {
        m_f.bold = m_f.italic = m_f.underline = false;
        m_f.size = 0;
        m_f.color = 0;
        m_f.offset = 0;
    } else if (w == "par" || w == "line")
        addText(QStringLiteral("\n"));
    else if (w == "tab")
        addText(QStringLiteral("\t"));
    else if (w == "uc")
        m_f.skipAfterUnicode = std::clamp(p, 0, 10);
    else if (w == "u") {
        // A signed 16-bit value; anything outside that is not a character.
        if (hasParam && param >= -32768 && param <= 65535)
            addText(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
        m_pendingSkip = m_f.skipAfterUnicode;
    } else if (w == "colortbl") {
        m_f.colorTable = true;
    } else if (w == "red") {
        m_red = std::clamp(p, 0, 255);
        m_colorSet = true;
    } else if (w == "green") {
        m_green = std::clamp(p, 0, 255);
        m_colorSet = true;
    } else if (w == "blue") {
        m_blue = std::clamp(p, 0, 255);
        m_colorSet = true;
    } else if (w == "fonttbl" || w == "stylesheet" || w == "info" || w == "pict" || w == "header"
               || w == "footer" || w == "object" || w == "filetbl") {
        // Their text, including that of nested groups, is dropped until the group that named them
        // closes.
        m_f.skip = true;
    } else if (w == "bin") {
        // Binary data of the given length: skipped, and never past the end.
        if (!hasParam || param < 0 || param > m_in.size() - m_pos) {
            // param at most size minus m_pos keeps m_pos inside the input.
            fail(QStringLiteral("binary data runs past the end"), at);
            return;
        }
        m_pos += qsizetype(param);
    }
}

RichTextDocument Reader::read()
{
    const qsizetype n = m_in.size();
    // Input without the RTF header becomes one run of its bytes read as Latin-1.
    if (!m_in.startsWith("{\\rtf")) {
        // Not RTF: the text as it stands.
        addText(QString::fromLatin1(m_in));
        return m_doc;
    }
    while (m_pos < n && !m_stop) {
        const char c = m_in.at(m_pos);
        if (c == '{') {
            if (m_stack.size() >= kMaxDepth) {
                fail(QStringLiteral("groups nested too deep"), m_pos);
                break;
            }
            m_stack << m_f;
            ++m_pos;
        } else if (c == '}') {
            if (m_stack.isEmpty()) {
                fail(QStringLiteral("a group closes that was never opened"), m_pos);
                break;
            }
            m_f = m_stack.takeLast();
            ++m_pos;
            // Closing the outermost group ends the read, and any bytes after it are ignored.
            if (m_stack.isEmpty())
                break;  // the document's group is closed
        } else if (c == '\\') {
            const qsizetype at = m_pos;
            ++m_pos;
            if (m_pos >= n) {
                fail(QStringLiteral("a control word is cut off"), at);
                break;
            }
            const char d = m_in.at(m_pos);
            if (d == '\\' || d == '{' || d == '}') {
                if (m_pendingSkip > 0)
                    --m_pendingSkip;
                else
                    addText(QString(QChar(char16_t(d))));
                ++m_pos;
            } else if (d == '\'') {
                // Two hex digits must follow the quote, at m_pos + 1 and m_pos + 2.
                if (m_pos + 2 >= n) {
                    fail(QStringLiteral("a hexadecimal character is cut off"), at);
                    break;
                }
                bool ok = false;
                // Non-hex digits leave ok false: the three bytes are consumed and nothing is
                // added, though a pending skip is still used up.
                const int v = QByteArray(m_in.constData() + m_pos + 1, 2).toInt(&ok, 16);
                m_pos += 3;
                if (m_pendingSkip > 0)
                    --m_pendingSkip;
                else if (ok)
                    addText(decodeWindows1252(QByteArray(1, char(v))));
            } else if (d == '*') {
                // \* marks a destination whose text the rest of the group skips.
                m_f.skip = true;
                ++m_pos;
            } else if (d == '~') {
                addText(QStringLiteral("\u00A0"));
                ++m_pos;
            } else if (d == '\r' || d == '\n') {
                addText(QStringLiteral("\n"));
                ++m_pos;
            } else if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
                const qsizetype start = m_pos;
                // A word stops after 32 letters; letters beyond that are read next as plain text.
                while (m_pos < n && m_pos - start < 32
                       && ((m_in.at(m_pos) >= 'a' && m_in.at(m_pos) <= 'z')
                           || (m_in.at(m_pos) >= 'A' && m_in.at(m_pos) <= 'Z')))
                    ++m_pos;
                const QByteArray word = m_in.mid(start, m_pos - start);
                bool hasParam = false;
                long long param = 0;
                bool negative = false;
                if (m_pos < n && m_in.at(m_pos) == '-') {
                    negative = true;
                    ++m_pos;
                }
                int digits = 0;
                while (m_pos < n && m_in.at(m_pos) >= '0' && m_in.at(m_pos) <= '9') {
                    // Only the first 12 digits add to param, which keeps it below 10^12 so it
                    // cannot overflow; later digits are still consumed.
                    if (digits++ < 12)
                        param = param * 10 + (m_in.at(m_pos) - '0');
                    hasParam = true;
                    ++m_pos;
                }
                if (negative)
                    param = -param;
                // One space ends a control word and is not text; a second space is text.
                if (m_pos < n && m_in.at(m_pos) == ' ')
                    ++m_pos;
                controlWord(word, hasParam, param, at);
            } else {
                // Steps over the symbol character after the backslash.
                ++m_pos;  // an unknown control symbol
            }
        } else if (c == ';' && m_f.colorTable) {
            // Each ";" closes one entry, so the bare leading ";" makes entry 0 clNone. Beyond 4096
            // entries the table stops growing, but components still reset.
            if (m_colors.size() < 4096)
                m_colors << (m_colorSet ? rgbColor(m_red, m_green, m_blue) : clNone);
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
            ++m_pos;
        } else if (c == '\r' || c == '\n') {
            // Bare line breaks in RTF are not text; \par and an escaped line break are.
            ++m_pos;
        } else {
            const qsizetype start = m_pos;
            while (m_pos < n && m_in.at(m_pos) != '{' && m_in.at(m_pos) != '}'
                   && m_in.at(m_pos) != '\\' && m_in.at(m_pos) != '\r' && m_in.at(m_pos) != '\n'
                   && !(m_f.colorTable && m_in.at(m_pos) == ';'))
                ++m_pos;
            QString text = decodeWindows1252(m_in.mid(start, m_pos - start));
            const int drop = std::min<int>(m_pendingSkip, int(text.size()));
            text.remove(0, drop);
            m_pendingSkip -= drop;
            addText(text);
        }
    }
    // With m_stop set, the error already recorded is kept.
    if (!m_stop && !m_stack.isEmpty())
        fail(QStringLiteral("the text ends inside a group"), n);
    // A paragraph mark at the very end ends the text rather than starting an empty line.
    if (!m_doc.Runs.isEmpty() && m_doc.Runs.last().Text.endsWith(u'\n')) {
        m_doc.Runs.last().Text.chop(1);
        if (m_doc.Runs.last().Text.isEmpty())
            m_doc.Runs.removeLast();
    }
    return m_doc;
}

}  // namespace

QString RichTextDocument::plainText() const
{
    QString s;
    for (const RichRun& r : Runs)
        s += r.Text;
    // Line breaks come out as "\r\n"; formatting is dropped.
    return s.replace(u'\n', QStringLiteral("\r\n"));
}

RichTextDocument ReadRichText(const QByteArray& rtf)
{
    Reader reader(rtf);
    return reader.read();
}

QByteArray WriteRichText(const QList<RichRun>& runs)
{
    // Colours are listed in first-seen order; \cf writes index + 1 because entry 0 is the bare
    // default ";".
    QList<TColor> colors;
    for (const RichRun& r : runs) {
        if (r.Color != clNone && !colors.contains(r.Color))
            colors << r.Color;
    }
    QByteArray out = "{\\rtf1\\ansi\\deff0";
    if (!colors.isEmpty()) {
        out += "{\\colortbl ;";
        // The low byte of TColor is red, the next green, the third blue.
        for (TColor c : colors)
            out += "\\red" + QByteArray::number(c & 0xFF) + "\\green"
                   + QByteArray::number((c >> 8) & 0xFF) + "\\blue"
                   + QByteArray::number((c >> 16) & 0xFF) + ";";
        out += "}";
    }
    out += "\n";
    for (const RichRun& r : runs) {
        // \plain resets every format, so each run sets only its own flags.
        out += "\\plain";
        if (r.Bold)
            out += "\\b";
        if (r.Italic)
            out += "\\i";
        if (r.Underline)
            out += "\\ul";
        if (r.Color != clNone)
            out += "\\cf" + QByteArray::number(colors.indexOf(r.Color) + 1);
        if (r.Size > 0)
            out += "\\fs" + QByteArray::number(r.Size);
        if (r.Offset > 0)
            out += "\\up" + QByteArray::number(r.Offset);
        else if (r.Offset < 0)
            out += "\\dn" + QByteArray::number(-r.Offset);
        // The space ends the last control word, so text starting with a letter or digit is not
        // read as part of it.
        out += ' ';
        for (const QChar c : r.Text) {
            const char16_t u = c.unicode();
            if (u == '\n')
                out += "\\par\n";
            else if (u == '\t')
                out += "\\tab ";
            else if (u == '\\' || u == '{' || u == '}')
                out += QByteArray("\\") + char(u);
            else if (u >= 32 && u < 128)
                out += char(u);
            else
                out += "\\u" + QByteArray::number(int(qint16(u))) + "?";
        }
    }
    // The reader takes a final paragraph mark as the end of the text; a text that really
    // ends with an empty line gets one more.
    if (!runs.isEmpty() && runs.last().Text.endsWith(u'\n'))
        out += "\\par";
    out += "}";
    return out;
}

RichTextDocument ReadRichText(const QString& rtf)
{
    if (!rtf.startsWith(u"{\\rtf")) {
        // Plain cell text: taking it through 8-bit bytes lost every character above U+00FF.
        RichTextDocument doc;
        if (!rtf.isEmpty())
            doc.Runs << RichRun{rtf};
        return doc;
    }
    // RTF is 7-bit text; anything else in it is kept as Latin-1 bytes.
    return ReadRichText(rtf.toLatin1());
}

// The text with "\r\n" line ends and without formatting; non-RTF text comes back unchanged apart
// from line ends.
QString RichToString(const QString& rtf) { return ReadRichText(rtf).plainText(); }

}  // namespace zfw
