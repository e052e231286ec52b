// HTML and XHTML tables, and the simple XML form of the cells both ways.

#include "grid/io/GridExchange.h"
#include "grid/io/TextCodec.h"
#include "markup/EsgHTMLE.h"

#include "common/XmlStartTags.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_set>

namespace zfw {

namespace {

QString hexRgb(TColor c)
{
    const unsigned r = c & 0xFF;
    const unsigned g = (c >> 8) & 0xFF;
    const unsigned b = (c >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QChar('0'))
        .arg(g, 2, 16, QChar('0'))
        .arg(b, 2, 16, QChar('0'))
        .toUpper();
}

bool isRgb(TColor c) { return c != clNone && c != clDefault && !isSystemColor(c); }

QString styleText(const CellLook& l, bool saveColor)
{
    QStringList d;
    if (saveColor && isRgb(l.background))
        d << QStringLiteral("background-color: #") + hexRgb(l.background);
    if (saveColor && isRgb(l.fontColor))
        d << QStringLiteral("color: #") + hexRgb(l.fontColor);
    if (l.fontSize > 0)
        d << QStringLiteral("font-size:%1pt").arg(l.fontSize);
    if (l.italic)
        d << QStringLiteral("font-style: italic");
    if (l.bold)
        d << QStringLiteral("font-weight: bold");
    if (!l.fontName.isEmpty())
        d << QStringLiteral("font-family: ") + l.fontName;
    if (l.align == taRightJustify)
        d << QStringLiteral("text-align: right");
    else if (l.align == taCenter)
        d << QStringLiteral("text-align: center");
    d << (l.valign == TVAlignment::vtaTop      ? QStringLiteral("vertical-align: top")
          : l.valign == TVAlignment::vtaCenter ? QStringLiteral("vertical-align: middle")
                                               : QStringLiteral("vertical-align: bottom"));
    return d.join(QChar(';'));
}

QString asciiWithCharRefs(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const uint u : text.toUcs4()) {
        if (u < 0x80)
            out += QChar(char16_t(u));
        else
            out += QStringLiteral("&#%1;").arg(u);
    }
    return out;
}

// The four characters markup gives a meaning to, as references.
QString htmlEscape(const QString& t)
{
    QString out;
    out.reserve(t.size() + 8);
    for (const QChar c : t) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

// An XML document cannot hold control characters other than tab and line breaks, not even as
// references: in an XHTML page they are shown as the replacement character.
QString xmlDisplayable(QString t)
{
    for (QChar& c : t)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE
            || c.unicode() == 0xFFFF)
            c = QChar(QChar::ReplacementCharacter);
    return t;
}

}  // namespace

namespace {

// What comes before the style block: the XHTML declarations and head, and the user's prefix.
// The XHTML page is a well-formed, valid XHTML 1.0 Strict document: elements and attributes in
// lower case, every element closed, no entity the DTD-less parser does not know, the style
// block in a head with a title, the table in a body, and every cell text escaped. It used to be
// the HTML table in upper case under an XHTML declaration, which no XML reader could read. The
// HTML page stays as it was.
QString htmlProlog(const HTMLTableSettings& h, const QString& encoding)
{
    QString prolog;
    if (h.XHTML) {
        // The declaration names the encoding the file is written in; it used to say utf-8
        // also for a file written as UTF-16.
        prolog += QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n").arg(encoding);
        prolog += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n");
        prolog += QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n");
        prolog += QStringLiteral(
            "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n");
        prolog += QStringLiteral("<head>\r\n<title></title>\r\n");
    }
    if (!h.PrefixTag.isEmpty())
        prolog += h.PrefixTag;
    return prolog;
}

QString htmlTableTag(const HTMLTableSettings& h)
{
    const bool xhtml = h.XHTML;
    QString tag = QString::fromLatin1(
                      xhtml ? "<table border=\"%1\" cellspacing=\"%2\" cellpadding=\"%3\" "
                            : "<TABLE BORDER=\"%1\" CELLSPACING=\"%2\" CELLPADDING=\"%3\" ")
                      .arg(h.BorderSize)
                      .arg(h.CellSpacing)
                      .arg(h.CellPadding);
    if (!h.Summary.isEmpty())
        tag += xhtml ? QStringLiteral("summary=\"%1\" ").arg(htmlEscape(xmlDisplayable(h.Summary)))
                     : QStringLiteral("SUMMARY=\"%1\" ").arg(h.Summary);
    if (!h.TableStyle.isEmpty())
        tag += QLatin1Char(' ') + h.TableStyle + QLatin1Char(' ');
    tag += QString::fromLatin1(xhtml ? " width=\"%1%\">" : " WIDTH=\"%1%\">").arg(h.Width);
    return tag;
}

// One class per distinct cell style, and for XHTML the end of the head and start of the body.
QString htmlStyleBlock(const QStringList& classStyles, bool xhtml)
{
    QString styleBlock = xhtml ? QStringLiteral("<style type=\"text/css\">\r\n")
                               : QStringLiteral("<style>\r\n");
    for (int i = 0; i < classStyles.size(); ++i) {
        QString style = classStyles[i];
        if (xhtml)  // a font name is the one outside text here
            style = xmlDisplayable(style)
                        .replace(u'&', QLatin1String("&amp;"))
                        .replace(u'<', QLatin1String("&lt;"));
        styleBlock += QStringLiteral(".c%1 {%2}\r\n").arg(i).arg(style);
    }
    styleBlock += QStringLiteral("</style>\r\n");
    if (xhtml)
        styleBlock += QStringLiteral("</head>\r\n<body>\r\n");
    return styleBlock;
}

// A cell's text as the page shows it: escaped, line breaks as breaks, a link for a web or mail
// address, a non-breaking space for an empty cell. raw is the stored text (for XHTML with
// the characters an XML document cannot hold replaced).
QString htmlCellText(const QString& raw, const HTMLTableSettings& table,
                     const HTMLExportSettings& h, bool header)
{
    const bool xhtml = table.XHTML;
    const QString nbsp = xhtml ? QStringLiteral("&#160;") : QStringLiteral("&nbsp;");
    QString t = raw;
    // Header cells are escaped as body cells are: "Size <mm>" used to lose "<mm>".
    if (xhtml) {
        // An XML reader without the DTD knows no named entity but the basic ones: the page
        // carries the accented letters as they are, in the encoding its declaration names.
        t = htmlEscape(t);
    } else if (table.ConvertSpecialChars) {
        // The accented letters and signs of the entity table by name as well, as the cells'
        // own mini-HTML writes them.
        t = HtmlEncodeEntities(t, true);
    }
    if (!header && table.NonBreakingText)
        t.replace(QChar(' '), nbsp);
    t.replace(QChar(13), xhtml ? QStringLiteral("<br />") : QStringLiteral("<br>"));
    if (h.URLShow && !raw.contains(QStringLiteral("</"))) {
        const qsizetype i = t.indexOf(QStringLiteral("://"));
        const qsizetype m = i < 0 ? t.indexOf(QStringLiteral("mailto:")) : -1;
        const QString label = i >= 0   ? (h.URLFull ? t : t.mid(i + 3).left(255))
                              : m >= 0 ? t.mid(m + 7)
                                       : QString();
        if ((i >= 0 || m >= 0) && xhtml)
            t = QStringLiteral("<a href=\"") + htmlEscape(QString(raw).remove(QChar(13)))
                + QStringLiteral("\">") + label + QStringLiteral("</a>");
        else if (i >= 0 || m >= 0)
            t = QStringLiteral("<a href=") + t + QLatin1Char('>') + label + QStringLiteral("</a>");
    }
    if (header ? t.isEmpty() : t.trimmed().isEmpty())
        t = nbsp;
    return t;
}

// Pictures go to "images/img<n>.jpg" under dir, n from 1 within one page. The reference is an
// absolute file URL: "file://" put before a relative path would name a host. The first failure
// is kept in error.
class HtmlPictureFolder {
public:
    HtmlPictureFolder(const QString& dir, bool xhtml, GridIOResult* error)
        : m_dir(dir), m_folder(dir + QStringLiteral("images")), m_xhtml(xhtml), m_error(error)
    {
    }

    QString add(const QByteArray& jpeg)
    {
        if (m_dir.isEmpty())
            return {};
        if (!m_folderMade && !QDir().mkpath(m_folder))
            return failed(QStringLiteral("Cannot create ") + m_folder);
        m_folderMade = true;
        const QString path = QFileInfo(m_folder + QStringLiteral("/img%1.jpg").arg(m_pictures + 1))
                                 .absoluteFilePath();
        if (GridIOResult r = writeWholeFile(path, jpeg); !r.ok())
            return failed(r.message);
        ++m_pictures;
        const QString url = QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
        // XHTML needs the element closed and a text for the picture.
        if (m_xhtml)
            return QStringLiteral("<img src=\"") + htmlEscape(url)
                   + QStringLiteral("\" alt=\"\" />");
        return QStringLiteral("<img src= \"") + url + QStringLiteral("\">");
    }

private:
    QString failed(const QString& message)
    {
        if (m_error && m_error->ok())
            *m_error = GridIOResult::fail(message);
        return {};
    }

    QString m_dir;
    QString m_folder;
    bool m_xhtml;
    GridIOResult* m_error;
    bool m_folderMade = false;
    int m_pictures = 0;
};

}  // namespace

QString GridExchange::SaveToHTMLString(const QString& dir, const QString& encoding,
                                       GridIOResult* error)
{
    const HTMLTableSettings& tableSet = htmlTable();
    const HTMLExportSettings& h = HTMLSettings;
    const bool xhtml = tableSet.XHTML;
    HtmlPictureFolder pictures(dir, xhtml, error);
    const HtmlPictureAdder addPicture = [&pictures](const QByteArray& jpeg) {
        return pictures.add(jpeg);
    };
    const int startCol = fields().SaveFixedCells || fields().SaveFixedCols ? 0
                                                                           : store().FixedCols();
    const int startRow = fields().SaveFixedCells || fields().SaveFixedRows ? 0
                                                                           : store().FixedRows();

    // Class numbers by style text: a hash, so a large table does not search a list per cell.
    QHash<QString, int> classes;
    QStringList classStyles;
    QString table;
    const auto line = [&table](const QString& l) {
        table += l;
        table += QLatin1String("\r\n");
    };
    line(htmlTableTag(tableSet));

    const auto lookOf = [&](int ACol, int ARow, bool header) {
        if (h.cellLook)
            return h.cellLook(ACol, ARow, header);
        CellLook l;
        if (const TCellProperties* p = store().GetGridObject(ACol, ARow)) {
            l.background = header ? clNone : p->BrushColor;
            l.fontColor = p->FontColor;
            l.fontSize = p->FontSize;
            l.italic = p->FontStyle & fsItalic;
            l.bold = p->FontStyle & fsBold;
            l.fontName = p->FontName;
            l.align = p->Alignment;
            l.valign = p->VAlignment;
            l.wordWrap = p->WordWrap;
        }
        const bool fixed = ARow < store().FixedRows()
                           || store().DisplColIndex(ACol) < store().FixedCols();
        if (header || fixed)
            l.background = h.FixedColor;
        return l;
    };
    const bool headerRow = store().FixedRows() > 0
                           && (fields().SaveFixedCells || fields().SaveFixedRows);
    const auto cell = [&](int c, int r, bool header) {
        const int ACol = store().RealColIndex(c);
        if (store().IsMergedNonBaseCell(ACol, r))
            return;
        QString td;
        const QPoint span = store().CellSpan(ACol, r);
        if (span.x() > 0)
            td += QString::fromLatin1(xhtml ? " colspan=\"%1\"" : " COLSPAN=\"%1\"")
                      .arg(span.x() + 1);
        if (span.y() > 0)
            td += QString::fromLatin1(xhtml ? " rowspan=\"%1\"" : " ROWSPAN=\"%1\"")
                      .arg(span.y() + 1);
        QString t = htmlCellText(xhtml ? xmlDisplayable(saveText(ACol, r)) : saveText(ACol, r),
                                 tableSet, h, header);
        const CellLook look = lookOf(ACol, r, header);
        QString style = styleText(look, tableSet.SaveColor);
        // XHTML Strict has neither the no-wrap nor the width attribute of a cell.
        if (xhtml && !look.wordWrap)
            style += QStringLiteral(";white-space: nowrap");
        auto it = classes.find(style);
        if (it == classes.end()) {
            it = classes.insert(style, int(classStyles.size()));
            classStyles.append(style);
        }
        if (!look.wordWrap && !xhtml)
            td += QStringLiteral(" nowrap");
        const int widthAt = header ? c
                            : !headerRow && c - startCol < int(tableSet.ColWidths.size())
                                ? c - startCol
                                : -1;
        if (widthAt >= 0 && widthAt < int(tableSet.ColWidths.size()))
            td += (xhtml    ? QStringLiteral(" style=\"width: %1px\"")
                   : header ? QStringLiteral(" WIDTH=%1")
                            : QStringLiteral(" width=%1"))
                      .arg(tableSet.ColWidths[widthAt]);
        // Pictures of cell graphics belong to the widget, which owns the graphics.
        if (tableSet.ExportImages && htmlCellContent)
            if (std::optional<QString> content = htmlCellContent(ACol, r, t, addPicture))
                t = *std::move(content);
        line(QString::fromLatin1(xhtml ? "<td class=\"c%1\"" : "<TD class=\"c%1\"").arg(*it) + td
             + QLatin1Char('>') + t + QStringLiteral("</td>"));
    };

    const QString rowStart = xhtml ? QStringLiteral("<tr>") : QStringLiteral("<TR>");
    const QString rowEnd = xhtml ? QStringLiteral("</tr>") : QStringLiteral("</TR>");
    int firstBody = startRow;
    if (headerRow) {
        line(rowStart);
        for (int c = startCol; c < store().ColCount(); ++c)
            cell(c, 0, true);
        line(rowEnd);
        firstBody = 1;
    }
    notifyExport(TGridExportState::esExportStart, firstBody);
    for (int r = firstBody; r < store().RowCount(); ++r) {
        notifyExport(TGridExportState::esExportNextRow, r);
        line(rowStart);
        for (int c = startCol; c < store().ColCount(); ++c)
            cell(c, r, false);
        line(rowEnd);
    }
    notifyExport(TGridExportState::esExportDone, -1);
    line(xhtml ? QStringLiteral("</table>") : QStringLiteral("</TABLE>"));
    if (!tableSet.SuffixTag.isEmpty())
        line(tableSet.SuffixTag);
    if (xhtml) {
        line(QStringLiteral("</body>"));
        line(QStringLiteral("</html>"));
    }
    return htmlProlog(tableSet, encoding) + htmlStyleBlock(classStyles, xhtml) + table;
}

GridIOResult GridExchange::SaveToHTML(const QString& FileName, bool Show, bool Unicode)
{
    return saveHTML(FileName, Show, Unicode, false);
}

GridIOResult GridExchange::AppendToHTML(const QString& FileName, bool Show, bool Unicode)
{
    return saveHTML(FileName, Show, Unicode, true);
}

GridIOResult GridExchange::saveHTML(const QString& FileName, bool Show, bool Unicode, bool append)
{
    QString text;
    const auto addFile = [&](const QString& name, bool mayFail) {
        QByteArray b;
        if (GridIOResult r = readWholeFile(name, b, maxFileBytes); !r.ok())
            return mayFail ? GridIOResult{} : r;
        QString t = decodeText(b, m_settings.AnsiCodePage);
        if (!t.isEmpty() && !t.endsWith(QChar(10)))
            t += QLatin1String("\r\n");
        text += t;
        return GridIOResult{};
    };
    if (append && QFileInfo::exists(FileName))
        addFile(FileName, true);
    if (!htmlTable().HeaderFile.isEmpty())
        if (GridIOResult r = addFile(htmlTable().HeaderFile, false); !r.ok())
            return r;
    QString dir = QFileInfo(FileName).absolutePath();
    dir.replace(QChar('\\'), QChar('/'));
    if (!dir.endsWith(QChar('/')))
        dir += QChar('/');
    GridIOResult pictureFault;
    text += SaveToHTMLString(dir, Unicode ? QStringLiteral("utf-16") : QStringLiteral("utf-8"),
                             &pictureFault);
    if (!pictureFault.ok())
        return pictureFault;
    if (!htmlTable().FooterFile.isEmpty())
        if (GridIOResult r = addFile(htmlTable().FooterFile, false); !r.ok())
            return r;
    // 7-bit output keeps every character as a reference; it used to write "?" for them.
    const QByteArray bytes = Unicode ? encodeUtf16LE(text, true)
                                     : asciiWithCharRefs(text).toLatin1();
    if (GridIOResult r = writeWholeFile(FileName, bytes); !r.ok())
        return r;
    if ((Show || htmlTable().AutoPreview) && m_hooks.openFile)
        m_hooks.openFile(FileName);
    return {};
}

namespace {

// The length of a "$#<decimal>;" reference at i that names a character, or 0.
qsizetype dollarReference(const QString& t, qsizetype i, char32_t* code = nullptr)
{
    if (!QStringView(t).sliced(i).startsWith(u"$#"))
        return 0;
    qsizetype j = i + 2;
    char32_t v = 0;
    while (j < t.size() && j - i < 10 && t[j] >= u'0' && t[j] <= u'9')
        v = v * 10 + char32_t(t[j++].unicode() - u'0');
    if (j == i + 2 || j >= t.size() || t[j] != u';' || v > 0x10FFFF)
        return 0;
    if (code)
        *code = v;
    return j + 1 - i;
}

// Characters an XML 1.0 document cannot hold, not even as a reference.
bool outsideXml(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// A cell's text as element content. "&" is written "$amp;", not the entity: files in use hold
// it and the reader turns it back. What XML cannot carry goes in the same form: a character
// XML 1.0 forbids (NUL, 0x01, 0x0B ...) as "$#<decimal>;", and a "$" that would read as one of
// these forms as "$#36;". A CR is written as a character reference, since a parser turns a
// raw CR LF into LF. The file used to hold control characters raw, which made it unreadable,
// and lost every CR of a cell.
QString xmlFieldText(const QString& t, bool quoteEmptyCells)
{
    // The reader takes white space holding a line feed as layout, so a cell of blanks and a
    // line feed came back empty: its line feeds go in the "$#10;" form. Likewise a cell that
    // reads as the two double quotes of an empty cell keeps its quotes in that form.
    const bool blankWithLf = t.contains(u'\n') && std::all_of(t.begin(), t.end(), [](QChar c) {
                                 return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
                             });
    if (quoteEmptyCells && t == QLatin1String("\"\""))
        return QStringLiteral("$#34;$#34;");
    QString out;
    out.reserve(t.size() + 16);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const char16_t u = c.unicode();
        if (u == u'\n' && blankWithLf)
            out += QLatin1String("$#10;");
        else if (u == u'&')
            out += QLatin1String("$amp;");
        else if (u == u'>')
            out += QLatin1String("&gt;");
        else if (u == u'<')
            out += QLatin1String("&lt;");
        else if (u == u'"')
            out += QLatin1String("&quot;");
        else if (u == u'\r')
            out += QLatin1String("&#13;");
        else if (u == u'$'
                 && (QStringView(t).sliced(i).startsWith(u"$amp;") || dollarReference(t, i) > 0))
            out += QLatin1String("$#36;");
        else if (outsideXml(u)
                 || (c.isHighSurrogate() && !(i + 1 < t.size() && t[i + 1].isLowSurrogate()))
                 || (c.isLowSurrogate() && !(i > 0 && t[i - 1].isHighSurrogate())))
            out += QStringLiteral("$#%1;").arg(uint(u));
        else
            out += c;
    }
    return out;
}

// The reader's side of xmlFieldText, on text the XML parser has decoded already. The text
// used to be decoded a second time ("&lt;" and "&gt;" again), so a cell holding "&lt;b&gt;"
// came back as "<b>"; files written before decode the same way now, as they hold no more
// than "$amp;" besides what the parser decodes.
QString xmlDecode(const QString& t)
{
    if (!t.contains(u'$'))
        return t;
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        char32_t code = 0;
        if (t[i] != u'$') {
            out += t[i];
        } else if (QStringView(t).sliced(i).startsWith(u"$amp;")) {
            out += u'&';
            i += 4;
        } else if (const qsizetype n = dollarReference(t, i, &code); n > 0) {
            // A lone surrogate of a cell comes back as the code unit it was.
            if (code <= 0xFFFF)
                out += QChar(char16_t(code));
            else
                out += QString::fromUcs4(&code, 1);
            i += n - 1;
        } else {
            out += t[i];
        }
    }
    return out;
}

}  // namespace

QByteArray GridExchange::xmlBytes(const QString& ListDescr, const QString& RecordDescr,
                                  const QStringList& FieldDescr, bool ExportEmptyCells)
{
    const SaveRange sr = range();
    const int H = hiddenExtra();
    QString out;
    const auto line = [&out](const QString& l) {
        out += l;
        out += QLatin1String("\r\n");
    };
    line(QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\" ?>").arg(fields().XMLEncoding));
    line(QLatin1Char('<') + ListDescr + QLatin1Char('>'));
    notifyExport(TGridExportState::esExportStart, sr.StartRow);
    ProgressTicker progress(m_hooks.fileProgress);
    for (int r = sr.StartRow; r <= sr.EndRow; ++r) {
        notifyExport(TGridExportState::esExportNextRow, r);
        line(QLatin1Char('<') + RecordDescr + QLatin1Char('>'));
        for (int c = sr.StartCol; c <= sr.EndCol + H; ++c) {
            const int ACol = exportCol(c);
            if (store().IsMergedNonBaseCell(ACol, r))
                continue;
            QString t = saveText(ACol, r);
            if (t.isEmpty() && !ExportEmptyCells)
                continue;
            const int i = c - sr.StartCol;
            const QString name = i < FieldDescr.size() ? FieldDescr[i]
                                                       : QStringLiteral("FIELD%1").arg(i);
            // An empty cell's two quotes are escaped as every quote of a text is; they used to
            // go out raw.
            const QString field = t.isEmpty() && fields().QuoteEmptyCells
                                      ? QStringLiteral("&quot;&quot;")
                                      : xmlFieldText(t, fields().QuoteEmptyCells);
            line(QLatin1Char('<') + name + QLatin1Char('>') + field + QStringLiteral("</") + name
                 + QLatin1Char('>'));
        }
        line(QStringLiteral("</") + RecordDescr + QLatin1Char('>'));
        progress.update(r - sr.StartRow, std::max(1, sr.EndRow - sr.StartRow));
    }
    notifyExport(TGridExportState::esExportDone, -1);
    line(QStringLiteral("</") + ListDescr + QLatin1Char('>'));
    // Written in the encoding the declaration names, characters it lacks as references; the
    // file used to be written in the ANSI page whatever it declared.
    return encodeCodePageCharRefs(out, fields().XMLEncoding.toLatin1());
}

GridIOResult GridExchange::SaveToXML(const QString& FileName, const QString& ListDescr,
                                     const QString& RecordDescr, const QStringList& FieldDescr,
                                     bool ExportEmptyCells)
{
    if (!writeWholeFile(FileName, xmlBytes(ListDescr, RecordDescr, FieldDescr, ExportEmptyCells))
             .ok())
        return GridIOResult::fail(QStringLiteral("Cannot Create file ") + FileName);
    return {};
}

GridIOResult GridExchange::LoadFromXML(const QString& FileName, bool LevelToRow,
                                       bool LoadFieldDescr)
{
    if (!QFileInfo::exists(FileName))
        return GridIOResult::fail(QStringLiteral("XML file not found"));
    QByteArray bytes;
    if (GridIOResult r = readWholeFile(FileName, bytes, maxFileBytes); !r.ok())
        return r;
    return loadXMLBytes(bytes, LevelToRow, LoadFieldDescr);
}

namespace {

// The document as read, every node in one arena and children linked by index. A node of its
// own with a container of children cost an allocation of several hundred bytes per cell even
// when empty, and took over half the time of a large import.
struct XmlTree {
    struct Node {
        QString text;  // an element's name, a text node's text
        qint32 firstAttr = 0;
        qint32 attrCount = 0;
        qint32 firstChild = -1;
        qint32 lastChild = -1;
        qint32 next = -1;
        qint32 childCount = 0;
        bool element = false;  // elements have a collection of attributes, text nodes none
        bool holdsElements = false;
        bool holdsText = false;
    };
    std::deque<Node> nodes;  // a deque: a long document grows without moving the nodes
    std::vector<std::pair<QString, QString>> attributes;

    const Node& at(qint32 i) const { return nodes[std::size_t(i)]; }
    Node& at(qint32 i) { return nodes[std::size_t(i)]; }

    qint32 add(qint32 parent, Node n)
    {
        const auto i = qint32(nodes.size());
        if (parent >= 0) {
            Node& p = at(parent);
            (p.lastChild < 0 ? p.firstChild : at(p.lastChild).next) = i;
            p.lastChild = i;
            ++p.childCount;
            (n.element ? p.holdsElements : p.holdsText) = true;
        }
        nodes.push_back(std::move(n));
        return i;
    }
    // Every text below a node, in document order.
    QString allText(qint32 i) const
    {
        const Node& n = at(i);
        if (!n.element)
            return n.text;
        if (n.childCount == 1)
            return allText(n.firstChild);
        QString t;
        for (qint32 c = n.firstChild; c >= 0; c = at(c).next)
            t += allText(c);
        return t;
    }
    // Takes the text children that match away from an element.
    template <class Pred>
    void removeTexts(qint32 parent, Pred drop)
    {
        Node& p = at(parent);
        qint32 prev = -1;
        for (qint32 c = p.firstChild; c >= 0;) {
            const qint32 next = at(c).next;
            if (!at(c).element && drop(at(c))) {
                (prev < 0 ? p.firstChild : at(prev).next) = next;
                if (p.lastChild == c)
                    p.lastChild = prev;
                --p.childCount;
                at(c).text.clear();
            } else {
                prev = c;
            }
            c = next;
        }
    }
};

// Element names are few: one shared copy of each, found from the reader's view of the name
// without making a string per element.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(QStringView v) const { return qHash(v); }
    std::size_t operator()(const QString& s) const { return qHash(QStringView(s)); }
};
using NameSet = std::unordered_set<QString, NameHash, std::equal_to<>>;

constexpr int kMaxXmlDepth = 256;

bool isXmlBlank(const QString& t)
{
    return std::all_of(t.begin(), t.end(),
                       [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
}
// Attributes become cells of a row, so a start tag needs no more than a wide grid has columns.
// The XML reader's duplicate check grows with the square of the count (200,000 attributes
// took minutes), so a crowded tag is refused before the reader sees the file.
constexpr int kMaxXmlAttributes = 1024;

// What stopped reading a document into its tree, and on which line.
struct XmlTreeRead {
    enum class Failure { None, Parse, TooLarge };
    Failure failure = Failure::None;
    qint64 line = 0;
};

// The bounds a document is read within: elements in all, and, unless levels make the rows,
// records (the root's children) from firstRow up to rowCap rows.
struct XmlTreeLimits {
    qint64 maxElements;
    qint64 firstRow;
    qint64 rowCap;
    bool levelToRow;
};

// Parses bytes into tree (empty on entry; its root is node 0). No document type, no external
// entity, no network.
XmlTreeRead readXmlTree(const QByteArray& bytes, const XmlTreeLimits& limits, XmlTree& tree)
{
    using Failure = XmlTreeRead::Failure;
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    xml.setEntityExpansionLimit(0);
    std::vector<qint32> path;
    qint64 nodes = 0;
    // Each record of the list is a row of its own (unless levels make the rows): a list with
    // more records than the grid's columns leave room for is refused while it is read, before
    // its tree takes the memory of all of them. Only records count here: the layout between
    // them used to be counted as well, which refused a list of half the bound.
    qint64 records = 0;
    NameSet names;
    bool haveRoot = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
            return {Failure::Parse, xml.lineNumber()};
        if (t == QXmlStreamReader::StartElement) {
            if (++nodes > limits.maxElements || int(path.size()) >= kMaxXmlDepth
                || tree.nodes.size() >= std::size_t(INT_MAX / 2))
                return {Failure::Parse, xml.lineNumber()};
            if (!limits.levelToRow && path.size() == 1
                && limits.firstRow + ++records > limits.rowCap)
                return {Failure::TooLarge, xml.lineNumber()};
            if (path.empty() && haveRoot)
                return {Failure::Parse, xml.lineNumber()};
            XmlTree::Node n;
            const QStringView name = xml.name();
            auto known = names.find(name);
            if (known == names.end())
                known = names.insert(name.toString()).first;
            n.text = *known;
            n.element = true;
            const QXmlStreamAttributes attributes = xml.attributes();
            n.firstAttr = qint32(tree.attributes.size());
            n.attrCount = qint32(attributes.size());
            for (const QXmlStreamAttribute& a : attributes)
                tree.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            haveRoot = true;
            path.push_back(tree.add(path.empty() ? -1 : path.back(), std::move(n)));
        } else if (t == QXmlStreamReader::EndElement) {
            // White space beside elements, or holding a line break the parser may have made
            // from a raw CR LF, is layout. Other white space is a cell's text: a cell " " used
            // to come back empty. A CR can only come from a reference, which the writer uses.
            if (tree.at(path.back()).holdsText) {
                const bool holdsElements = tree.at(path.back()).holdsElements;
                tree.removeTexts(path.back(), [holdsElements](const XmlTree::Node& c) {
                    return isXmlBlank(c.text)
                           && (holdsElements
                               || (c.text.contains(u'\n') && !c.text.contains(u'\r')));
                });
            }
            path.pop_back();
        } else if (t == QXmlStreamReader::Characters && !path.empty()) {
            // The parser may hand one text over in pieces (around a reference); it is one node.
            const qint32 last = tree.at(path.back()).lastChild;
            if (last >= 0 && !tree.at(last).element) {
                tree.at(last).text += xml.text();
                continue;
            }
            XmlTree::Node n;
            n.text = xml.text().toString();
            tree.add(path.back(), std::move(n));
        }
    }
    if (xml.hasError() || !haveRoot)
        return {Failure::Parse, std::max<qint64>(1, xml.lineNumber())};
    return {};
}

// The walk over a read document's records: attribute values and element texts go to the
// cells in reading order, a record a row (with levelToRow, a level a row). Each cell is handed
// to place(header, writeHeader, text, colOffset, rowOffset), where text() makes the cell's
// text only when called. place sets stop when the grid cannot take a cell; the walk then
// reads no further node.
template <class Place>
struct XmlCellWalk {
    const XmlTree& tree;
    bool levelToRow;
    bool headerNames;
    bool loadFieldDescr;
    bool quoteEmptyCells;
    const bool& stop;
    Place& place;
    int colOffset = 0;
    int rowOffset = 0;
    int level = 1;

    void readNode(qint32 i)
    {
        if (stop)
            return;
        const XmlTree::Node& n = tree.at(i);
        bool movedByAttributes = false;
        if (n.element) {
            for (qint32 k = n.firstAttr; k < n.firstAttr + n.attrCount; ++k) {
                const std::pair<QString, QString>& a = tree.attributes[std::size_t(k)];
                place(
                    a.first, headerNames, [&a] { return xmlDecode(a.second); }, colOffset,
                    rowOffset);
                ++colOffset;
            }
            if (levelToRow && n.attrCount > 0) {
                ++rowOffset;
                colOffset = level;
                movedByAttributes = true;
            }
        }
        if (n.childCount > 1) {
            if (levelToRow && !movedByAttributes) {
                ++rowOffset;
                colOffset = 0;
            }
            ++level;
            for (qint32 c = n.firstChild; c >= 0; c = tree.at(c).next)
                readNode(c);
        } else if (n.childCount == 0) {
            place(
                QString(), false, [] { return QString(); }, colOffset, rowOffset);
            ++colOffset;
        } else {
            place(
                n.text, headerNames && loadFieldDescr,
                [&] {
                    // The two quotes of an empty cell as written, before the "$" forms are
                    // decoded: a cell holding two quotes is written in those forms.
                    const QString raw = tree.allText(i);
                    if (quoteEmptyCells && raw == QLatin1String("\"\""))
                        return QString();
                    return xmlDecode(raw);
                },
                colOffset, rowOffset);
            ++colOffset;
        }
    }

    void run(qint32 root)
    {
        colOffset = 0;
        rowOffset = 0;
        level = 1;
        bool first = true;
        for (qint32 c = tree.at(root).firstChild; c >= 0 && !stop; c = tree.at(c).next) {
            colOffset = 0;
            level = 1;
            if (levelToRow && first && tree.at(c).attrCount == 0)
                rowOffset = -1;
            first = false;
            readNode(c);
            if (!levelToRow)
                ++rowOffset;
        }
    }
};

}  // namespace

GridIOResult GridExchange::loadXMLBytes(const QByteArray& bytes, bool LevelToRow,
                                        bool LoadFieldDescr)
{
    if (const std::optional<XmlTextPosition> at = findCrowdedStartTag(bytes, kMaxXmlAttributes))
        return GridIOResult::fail(QStringLiteral("XMLDOM Parsing error 1 on line %1, column %2: "
                                                 "a start tag holds more than %3 attributes")
                                      .arg(at->line)
                                      .arg(at->column)
                                      .arg(kMaxXmlAttributes),
                                  at->line);
    const auto tooLargeError = [&] {
        return GridIOResult::fail(
            QStringLiteral("XML data holds more than %1 cells").arg(m_settings.MaxCells));
    };
    const bool headerNames = fields().SaveFixedCells || fields().SaveFixedRows;
    const qint64 firstRow = headerNames && !LoadFieldDescr ? 0 : store().FixedRows();
    const qint64 rowCap = m_settings.MaxCells / std::max(1, store().TotalColCount());
    XmlTree tree;
    const XmlTreeRead read = readXmlTree(bytes, {m_settings.MaxCells, firstRow, rowCap, LevelToRow},
                                         tree);
    if (read.failure == XmlTreeRead::Failure::Parse)
        return GridIOResult::fail(
            QStringLiteral("XMLDOM Parsing error 1 on line %1").arg(read.line), read.line);
    if (read.failure == XmlTreeRead::Failure::TooLarge)
        return tooLargeError();

    const int startCol = range().StartCol;
    const int startRow = int(firstRow);
    int maxCol = startCol;
    int maxRow = startRow;
    bool tooLarge = false;
    // The first walk over the records only measures: a file that needs more cells than the
    // grid may hold is refused before the grid grows at all (growing up to the bound first
    // took the memory of ten million cells). It makes no texts.
    bool measuring = true;
    qint64 needCols = store().ColCount();
    qint64 needRows = store().RowCount();
    const auto place = [&](const QString& header, bool writeHeader, const auto& text, int colOffset,
                           int rowOffset) {
        const qint64 c = qint64(startCol) + colOffset;
        const qint64 r = qint64(startRow) + rowOffset;
        if (measuring) {
            if (c < 0 || r < 0)
                return;
            // The grid as the placing walk will have grown it by now.
            needCols = std::max(needCols, c + 1);
            needRows = std::max(needRows, r + 1);
            if (!withinLimit(needCols + store().NumHiddenColumns(), needRows))
                tooLarge = true;
            return;
        }
        if (c < 0 || r < 0
            || !growTo(int(std::min<qint64>(c + 1, INT_MAX)),
                       int(std::min<qint64>(r + 1, INT_MAX)))) {
            tooLarge = c >= 0 && r >= 0;
            return;
        }
        if (writeHeader && store().GetCellEx(int(c), 0).isEmpty())
            loadText(int(c), 0, header);
        loadText(int(c), int(r), text());
        maxCol = std::max(maxCol, int(c));
        maxRow = std::max(maxRow, int(r));
    };
    XmlCellWalk<decltype(place)> walk{
        tree, LevelToRow, headerNames, LoadFieldDescr, fields().QuoteEmptyCells, tooLarge, place};
    const qint32 root = 0;
    walk.run(root);
    if (tooLarge)
        return tooLargeError();
    measuring = false;
    walk.run(root);
    if (tooLarge) {
        cellsChanged();
        return tooLargeError();
    }
    m_ops.setColCount(maxCol + 1);
    m_ops.setRowCount(maxRow + 1);
    cellsChanged();
    return {};
}

}  // namespace zfw
