/*
 * Text helpers for cell data: line breaks and control characters encoded for storage, line-break
 * styles converted, code-page conversion through iconv, character classes for numbers, name
 * capitalisation, a clipboard HTML wrapper, "R…C…" references, colour text and lightening, and
 * 1-based search and quote helpers. The functions stand alone, except that DecodeCtrlChars uses
 * CutFirstLine, CountSingleChar repeats FindSingleChar, and both code-page conversions go through
 * convert. Positions are 1-based with 0 for absent, taken as indexOf + 1.
 */
#include "markup/ExtUtilText.h"

#include "common/TextUtil.h"

#include <QStringView>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

namespace zfw {

namespace {

constexpr const char* kOemCodePage = "CP850";

// Runs iconv over the whole input; a sequence the target lacks becomes "?" (one input unit
// of inputUnit bytes skipped) so that a conversion never stops half-way.
QByteArray convert(const char* to, const char* from, const QByteArray& in, int inputUnit,
                   const QByteArray& replacement)
{
    // An unknown pair of encodings gives iconv_t(-1), and then an empty array is returned.
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    QByteArray out;
    // Sized at four output bytes per input byte plus 16; the unused tail is cut off at the end by
    // what dstLeft still holds.
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        // A result other than size_t(-1) means the whole remaining input was converted, so the
        // loop ends.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
            break;
        if (errno == E2BIG)
            break;  // cannot happen with four bytes a unit; stop rather than loop
        // On a bad or incomplete sequence iconv leaves src at it; one unit (two bytes for UTF-16,
        // one for CP850) is skipped, or whatever is left when less, such as a lone trailing byte.
        const size_t skip = std::min(srcLeft, size_t(inputUnit));
        src += skip;
        srcLeft -= skip;
        // The replacement is written only while it fits in the buffer; otherwise the skipped unit
        // leaves nothing behind.
        if (dstLeft >= size_t(replacement.size())) {
            std::copy(replacement.begin(), replacement.end(), dst);
            dst += replacement.size();
            dstLeft -= size_t(replacement.size());
        }
    }
    iconv_close(cd);
    out.resize(out.size() - qsizetype(dstLeft));
    return out;
}

bool isNameSeparator(QChar c)
{
    return c == u' ' || c == u'\'' || c == u',' || c == u'-' || c == u'.';
}

}  // namespace

int WidePos(const QString& sub, const QString& text) { return int(text.indexOf(sub)) + 1; }

QString EncodeCtrlChars(const QString& text)
{
    // A bare LF used to be written as it was and split the line it stood in; every line
    // break is encoded now. The decoding is unchanged, so older files read as before.
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    // CR becomes char 9, LF char 8 and NUL char 1, in that order, so "a\r\nb" is stored as "a", 9,
    // 8, "b" on one line.
    QString s = text;
    s.replace(u'\r', QChar(9)).replace(u'\n', QChar(8)).replace(QChar(0), QChar(1));
    return s;
}

QString DecodeCtrlChars(const QString& text, bool keepAllLines)
{
    // Decoding starts only when a char 8 (an encoded LF) is present; otherwise the text comes back
    // untouched, chars 9 and 1 included.
    if (!text.contains(QChar(8)))
        return text;
    QString s = text;
    s.replace(QChar(9), u'\r').replace(QChar(8), u'\n').replace(QChar(1), QChar(0));
    // Without keepAllLines only the text before the first CR is kept; CutFirstLine works on the
    // local copy here.
    return keepAllLines ? s : CutFirstLine(s, false);
}

// The text before the first CR is returned; with keepRest that line and its CR or CR LF are
// removed from text, else text is cleared. "ab\r\ncd" returns "ab" and leaves "cd".
QString CutFirstLine(QString& text, bool keepRest)
{
    const qsizetype cr = text.indexOf(u'\r');
    const QString first = cr < 0 ? text : text.left(cr);
    if (keepRest && cr >= 0) {
        qsizetype rest = cr + 1;
        if (rest < text.size() && text.at(rest) == u'\n')
            ++rest;
        text = text.mid(rest);
    } else {
        text.clear();
    }
    return first;
}

QString CRToBR(const QString& text)
{
    QString s = text;
    return s.replace(u'\r', QStringLiteral("<br>"));
}

QString QuoteMultiLine(const QString& text)
{
    QString s = text;
    // Only CR LF pairs become char 11, which LTToCRLF turns back; a lone CR or LF and inner double
    // quotes stay as written.
    s.replace(QStringLiteral("\r\n"), QString(QChar(11)));
    return u'"' + s + u'"';
}

QString LTToCRLF(const QString& text)
{
    QString s = text;
    return s.replace(QChar(11), QStringLiteral("\r\n"));
}

QString RemoveCR(const QString& text)
{
    QString s = text;
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString StripCRChars(const QString& text)
{
    QString s = text;
    return s.remove(u'\r');
}

QString CRToLF(const QString& text)
{
    QString s = text;
    return s.replace(u'\r', u'\n');
}

QString CRToTilde(const QString& text)
{
    QString s = text;
    // "a\r\nb" becomes "a~b", which TildeToCRLF turns back into "a\r\nb".
    return s.replace(u'\r', u'~').remove(u'\n');
}

QString TildeToCRLF(const QString& text)
{
    QString s = text;
    s.replace(u'~', QStringLiteral("\r\n"));
    // A text of a lone "^" stands for an empty one.
    return s == u"^" ? QString() : s;
}

QByteArray StringToOem(const QString& text)
{
    // Each UTF-16 unit is two bytes, so inputUnit 2 makes one "?" per unit that has no CP850 byte.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return convert(kOemCodePage, "UTF-16LE", utf16, 2, "?");
}

QString OemToString(const QByteArray& bytes)
{
    // Every byte of CP850 has a character, so nothing is replaced in practice.
    const QByteArray utf8 = convert("UTF-8", kOemCodePage, bytes, 1, "?");
    return QString::fromUtf8(utf8);
}

bool IsDigitChar(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsDigitOrMinus(QChar c) { return IsDigitChar(c) || c == u'-'; }
// The separators are taken as given; IsNumberChar adds the signs, while IsNumberExportChar uses a
// fixed "." and signs and no thousands separator.
bool IsNumberBodyChar(QChar c, QChar thousandSep, QChar decimalSep)
{
    return IsDigitChar(c) || c == thousandSep || c == decimalSep || c == u'e' || c == u'E';
}
bool IsNumberExportChar(QChar c)
{
    return IsDigitChar(c) || c == u'-' || c == u'.' || c == u'e' || c == u'E' || c == u'+';
}
bool IsNumberChar(QChar c, QChar thousandSep, QChar decimalSep)
{
    return IsNumberBodyChar(c, thousandSep, decimalSep) || c == u'+' || c == u'-';
}

QString NameCase(const QString& text)
{
    QString s = text;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!s.at(i).isLetter())
            continue;
        // A letter is upper-cased at the start or after a space, apostrophe, comma, hyphen or
        // period, else lower-cased: "o'neil-smith" gives "O'Neil-Smith".
        bool upper = i == 0 || isNameSeparator(s.at(i - 1));
        // The test reads the text already rewritten, so "mcdonald" has become "Mc" by the third
        // letter and gives "McDonald".
        if (i == 2 && s.startsWith(u"Mc"))
            upper = true;
        // Only the first " Mc" counts, searched in the rewritten text: "ann mcdonald" gives "Ann
        // McDonald".
        const qsizetype mc = s.indexOf(u" Mc");
        if (mc >= 0 && i == mc + 3)
            upper = true;
        // A final " I" or " II" stays upper: "john ii" gives "John II", since the "I" after the
        // space is upper-cased first.
        if (i >= n - 3
            && ((i >= 2 && QStringView(s).mid(i - 2, 2) == u" I")
                || (i >= 3 && QStringView(s).mid(i - 3, 3) == u" II")))
            upper = true;
        s[i] = upper ? s.at(i).toUpper() : s.at(i).toLower();
    }
    return s;
}

bool IsUrlText(const QString& text) { return text.contains(u"://") || text.contains(u"mailto:"); }

QString WrapCFHtml(const QString& fragment)
{
    const int n = int(fragment.size());
    const auto number = [](int v) { return QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')); };
    QString s = QStringLiteral("Version:1.0\r\n");
    // The start offsets are fixed and the end offsets grow with the fragment's length n: n = 10
    // gives EndHTML 00000316 and EndFragment 00000284.
    s += QStringLiteral("StartHTML:") + number(97) + QStringLiteral("\r\n");
    s += QStringLiteral("EndHTML:") + number(n + 306) + QStringLiteral("\r\n");
    s += QStringLiteral("StartFragment:") + number(274) + QStringLiteral("\r\n");
    s += QStringLiteral("EndFragment:") + number(n + 274) + QStringLiteral("\r\n");
    s += QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"
        "<html><head><META http-equiv=Content-Type content=\"text/html; "
        "charset=iso-8859-1\"></head><body><!--StartFragment-->");
    s += fragment;
    s += QStringLiteral("<!--EndFragment--></body></html>");
    return s;
}

bool ParseRCRef(const QString& text, QPoint& point)
{
    const QString s = text.toUpper();
    // The row is the text between "R" and the first "C", the column all after it: "r12c3" gives
    // QPoint(3, 12), x the column and y the row.
    if (s.size() < 4 || s.at(0) != u'R')
        return false;
    const qsizetype c = s.indexOf(u'C');
    if (c < 0)
        return false;
    // Both numbers are integer texts: a blank after the digits makes a text no reference,
    // and "$" or "0x" reads hexadecimal.
    const std::optional<int> row = parseIntText(QStringView(s).mid(1, c - 1));
    const std::optional<int> col = parseIntText(QStringView(s).mid(c + 1));
    if (!row || !col)
        return false;
    point = QPoint(*col, *row);
    return true;
}

QString ColorToHexText(TColor color)
{
    const auto hex = [](unsigned v) {
        return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0'));
    };
    // The low byte comes first: 0x00A0B0C0 gives "C0B0A0".
    return (hex(color) + hex(color >> 8) + hex(color >> 16)).toUpper();
}

TColor LightenColor(TColor rgb, int percent)
{
    const auto ch = [percent](unsigned c) {
        // Each byte is scaled by 1 + percent / 100, rounded and clamped: 100 at 50 gives 150, 200
        // at 50 gives 255, and 0 stays 0 whatever the percent.
        const double v = std::round(double(c) + double(percent) * double(c) / 100.0);
        return int(std::clamp(v, 0.0, 255.0));
    };
    return rgbColor(ch(rgb & 0xFF), ch((rgb >> 8) & 0xFF), ch((rgb >> 16) & 0xFF));
}

int PosInUpper(const QString& sub, const QString& text)
{
    // Only text is upper-cased; sub is searched as given, case-sensitively.
    return int(text.toUpper().indexOf(sub)) + 1;
}

int PosOut(const QString& sub, const QString& text, int& position)
{
    position = int(text.indexOf(sub)) + 1;
    return position;
}

int CharPosOut(QChar c, const QString& text, int& position)
{
    position = int(text.indexOf(c)) + 1;
    return position;
}

int CharPosIn(QChar c, const QString& text) { return int(text.indexOf(c)) + 1; }

QString CutToDelimiter(QString& text, const QString& delimiter)
{
    const qsizetype at = text.indexOf(delimiter);
    // Text stays unchanged when the delimiter is empty or absent; else "a;b;c" with ";" returns
    // "a" and leaves "b;c".
    if (at < 0 || delimiter.isEmpty())
        return {};
    const QString head = text.left(at);
    text.remove(0, at + delimiter.size());
    return head;
}

QString ConcatAllStrings(const QStringList& list) { return list.join(QString()); }

QString DoubleQuoteChars(const QString& text)
{
    QString s = text;
    return s.replace(u'"', QStringLiteral("\"\""));
}

QString UndoubleChar(QChar c, const QString& text)
{
    if (!text.contains(c))
        return text;
    QString s = text;
    // Pairs are replaced left to right, so "'''" gives "''".
    return s.replace(QString(2, c), QString(c));
}

int FindSingleChar(QChar c, const QString& text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != c) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text.at(end) == c)
            ++end;
        // A run of even length is a doubled (escaped) c and is skipped: in "a''b'c" the pair is
        // passed over and 5 is returned for the lone quote.
        if ((end - i) % 2 == 1)
            return int(end);  // 1-based position of the run's last character
        i = end;
    }
    return text.endsWith(c) ? int(text.size()) : 0;
}

int CountSingleChar(QChar c, const QString& text)
{
    int count = 0;
    qsizetype from = 0;
    while (from < text.size()) {
        const int p = FindSingleChar(c, text.mid(from));
        if (p == 0)
            break;
        ++count;
        // The search goes on after the found character: "'a'" finds 1, then 2 in "a'", so the
        // count is 2.
        from += p;
    }
    return count;
}

int CountChar(QChar c, const QString& text) { return int(text.count(c)); }

void FillChars(QString& text, QChar c) { text.fill(c); }

}  // namespace zfw
