// HTML and XHTML tables, and the simple XML form of the cells both ways.

#include "grid/io/GridExchange.h"
#include "grid/io/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <deque>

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

}  // namespace

QString GridExchange::SaveToHTMLString(const QString& dir, const QString& encoding,
                                       GridIOResult* error)
{
    const HTMLExportSettings& h = HTMLSettings;
    // Pictures go to "images/img<n>.jpg" under dir, n from 1 within one call. The reference is
    // an absolute file URL: "file://" put before a relative path would name a host.
    int pictures = 0;
    bool folderMade = false;
    const QString folder = dir + QStringLiteral("images");
    const HtmlPictureAdder addPicture = [&](const QByteArray& jpeg) -> QString {
        if (dir.isEmpty())
            return {};
        const auto failed = [&](const QString& message) {
            if (error && error->ok())
                *error = GridIOResult::fail(message);
            return QString();
        };
        if (!folderMade && !QDir().mkpath(folder))
            return failed(QStringLiteral("Cannot create ") + folder);
        folderMade = true;
        const QString path =
            QFileInfo(folder + QStringLiteral("/img%1.jpg").arg(pictures + 1)).absoluteFilePath();
        if (GridIOResult r = writeWholeFile(path, jpeg); !r.ok())
            return failed(r.message);
        ++pictures;
        return QStringLiteral("<img src= \"")
               + QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()) + QStringLiteral("\">");
    };
    const int startCol = m_settings.SaveFixedCells || m_settings.SaveFixedCols
                             ? 0
                             : store().FixedCols();
    const int startRow = m_settings.SaveFixedCells || m_settings.SaveFixedRows
                             ? 0
                             : store().FixedRows();
    QString prolog;
    if (h.XHTML) {
        // The declaration names the encoding the file is written in; it used to say utf-8
        // also for a file written as UTF-16.
        prolog += QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n").arg(encoding);
        prolog += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n");
        prolog += QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n");
        prolog += QStringLiteral(
            "<HTML xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n");
    }
    if (!h.PrefixTag.isEmpty())
        prolog += h.PrefixTag;

    // Class numbers by style text: a hash, so a large table does not search a list per cell.
    QHash<QString, int> classes;
    QStringList classStyles;
    QString table;
    const auto line = [&table](const QString& l) {
        table += l;
        table += QLatin1String("\r\n");
    };
    QString tag = QStringLiteral("<TABLE BORDER=\"%1\" CELLSPACING=\"%2\" CELLPADDING=\"%3\" ")
                      .arg(h.BorderSize)
                      .arg(h.CellSpacing)
                      .arg(h.CellPadding);
    if (!h.Summary.isEmpty())
        tag += QStringLiteral("SUMMARY=\"%1\" ").arg(h.Summary);
    if (!h.TableStyle.isEmpty())
        tag += QLatin1Char(' ') + h.TableStyle + QLatin1Char(' ');
    tag += QStringLiteral(" WIDTH=\"%1%\">").arg(h.Width);
    line(tag);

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
                           && (m_settings.SaveFixedCells || m_settings.SaveFixedRows);
    const auto cell = [&](int c, int r, bool header) {
        const int ACol = store().RealColIndex(c);
        if (store().IsMergedNonBaseCell(ACol, r))
            return;
        QString td;
        const QPoint span = store().CellSpan(ACol, r);
        if (span.x() > 0)
            td += QStringLiteral(" COLSPAN=\"%1\"").arg(span.x() + 1);
        if (span.y() > 0)
            td += QStringLiteral(" ROWSPAN=\"%1\"").arg(span.y() + 1);
        QString t = saveText(ACol, r);
        if (!header) {
            if (h.ConvertSpecialChars) {
                // The named entities of the grid's mini-HTML table are left to that table's
                // owner; the four characters HTML needs escaped are done here.
                t.replace(QChar('&'), QStringLiteral("&amp;"));
                t.replace(QChar('"'), QStringLiteral("&quot;"));
                t.replace(QChar('<'), QStringLiteral("&lt;"));
                t.replace(QChar('>'), QStringLiteral("&gt;"));
            }
            if (h.NonBreakingText)
                t.replace(QChar(' '), QStringLiteral("&nbsp;"));
        }
        t.replace(QChar(13), QStringLiteral("<br>"));
        if (h.URLShow && !t.contains(QStringLiteral("</"))) {
            if (const qsizetype i = t.indexOf(QStringLiteral("://")); i >= 0)
                t = QStringLiteral("<a href=") + t + QLatin1Char('>')
                    + (h.URLFull ? t : t.mid(i + 3).left(255)) + QStringLiteral("</a>");
            else if (const qsizetype m = t.indexOf(QStringLiteral("mailto:")); m >= 0)
                t = QStringLiteral("<a href=") + t + QLatin1Char('>') + t.mid(m + 7)
                    + QStringLiteral("</a>");
        }
        if (header ? t.isEmpty() : t.trimmed().isEmpty())
            t = QStringLiteral("&nbsp;");
        const CellLook look = lookOf(ACol, r, header);
        const QString style = styleText(look, h.SaveColor);
        auto it = classes.find(style);
        if (it == classes.end()) {
            it = classes.insert(style, int(classStyles.size()));
            classStyles.append(style);
        }
        if (!look.wordWrap)
            td += QStringLiteral(" nowrap");
        if (header && c < int(h.ColWidths.size()))
            td += QStringLiteral(" WIDTH=%1").arg(h.ColWidths[c]);
        else if (!header && !headerRow && c - startCol < int(h.ColWidths.size()))
            td += QStringLiteral(" width=%1").arg(h.ColWidths[c - startCol]);
        // Pictures of cell graphics belong to the widget, which owns the graphics.
        if (h.ExportImages && htmlCellContent)
            if (std::optional<QString> content = htmlCellContent(ACol, r, t, addPicture))
                t = *std::move(content);
        line(QStringLiteral("<TD class=\"c%1\"").arg(*it) + td + QLatin1Char('>') + t
             + QStringLiteral("</td>"));
    };

    int firstBody = startRow;
    if (headerRow) {
        line(QStringLiteral("<TR>"));
        for (int c = startCol; c < store().ColCount(); ++c)
            cell(c, 0, true);
        line(QStringLiteral("</TR>"));
        firstBody = 1;
    }
    notifyExport(TGridExportState::esExportStart, firstBody);
    for (int r = firstBody; r < store().RowCount(); ++r) {
        notifyExport(TGridExportState::esExportNextRow, r);
        line(QStringLiteral("<TR>"));
        for (int c = startCol; c < store().ColCount(); ++c)
            cell(c, r, false);
        line(QStringLiteral("</TR>"));
    }
    notifyExport(TGridExportState::esExportDone, -1);
    line(QStringLiteral("</TABLE>"));
    if (!h.SuffixTag.isEmpty())
        line(h.SuffixTag);
    if (h.XHTML)
        line(QStringLiteral("</HTML>"));

    QString styleBlock = QStringLiteral("<style>\r\n");
    for (int i = 0; i < classStyles.size(); ++i)
        styleBlock += QStringLiteral(".c%1 {%2}\r\n").arg(i).arg(classStyles[i]);
    styleBlock += QStringLiteral("</style>\r\n");
    return prolog + styleBlock + table;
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
    if (!HTMLSettings.HeaderFile.isEmpty())
        if (GridIOResult r = addFile(HTMLSettings.HeaderFile, false); !r.ok())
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
    if (!HTMLSettings.FooterFile.isEmpty())
        if (GridIOResult r = addFile(HTMLSettings.FooterFile, false); !r.ok())
            return r;
    // 7-bit output keeps every character as a reference; it used to write "?" for them.
    const QByteArray bytes = Unicode ? encodeUtf16LE(text, true)
                                     : asciiWithCharRefs(text).toLatin1();
    if (GridIOResult r = writeWholeFile(FileName, bytes); !r.ok())
        return r;
    if ((Show || HTMLSettings.AutoPreview) && m_hooks.openFile)
        m_hooks.openFile(FileName);
    return {};
}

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
    line(QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\" ?>").arg(m_settings.XMLEncoding));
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
            if (t.isEmpty() && m_settings.QuoteEmptyCells)
                t = QStringLiteral("\"\"");
            const int i = c - sr.StartCol;
            const QString name = i < FieldDescr.size() ? FieldDescr[i]
                                                       : QStringLiteral("FIELD%1").arg(i);
            // "$amp;", not the entity: files in use hold it and the reader turns it back.
            t.replace(QChar('&'), QStringLiteral("$amp;"));
            t.replace(QChar('>'), QStringLiteral("&gt;"));
            t.replace(QChar('<'), QStringLiteral("&lt;"));
            t.replace(QChar('"'), QStringLiteral("&quot;"));
            line(QLatin1Char('<') + name + QLatin1Char('>') + t + QStringLiteral("</") + name
                 + QLatin1Char('>'));
        }
        line(QStringLiteral("</") + RecordDescr + QLatin1Char('>'));
        progress.update(r - sr.StartRow, std::max(1, sr.EndRow - sr.StartRow));
    }
    notifyExport(TGridExportState::esExportDone, -1);
    line(QStringLiteral("</") + ListDescr + QLatin1Char('>'));
    // Written in the encoding the declaration names, characters it lacks as references; the
    // file used to be written in the ANSI page whatever it declared.
    return encodeCodePageCharRefs(out, m_settings.XMLEncoding.toLatin1());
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

struct XmlNode {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    bool hasAttributes = false;  // elements have a collection, text nodes none
    // A deque: a long list of records grows without moving (and briefly tripling) the nodes.
    std::deque<XmlNode> children;
    QString text;  // a text node's own text
    QString allText() const
    {
        if (children.empty())
            return text;
        QString t;
        for (const XmlNode& c : children)
            t += c.allText();
        return t;
    }
};

constexpr int kMaxXmlDepth = 256;

QString xmlDecode(QString t)
{
    t.replace(QStringLiteral("$amp;"), QStringLiteral("&"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return t;
}

}  // namespace

GridIOResult GridExchange::loadXMLBytes(const QByteArray& bytes, bool LevelToRow,
                                        bool LoadFieldDescr)
{
    // Parsed into a small tree first; no document type, no external entity, no network.
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    xml.setEntityExpansionLimit(0);
    XmlNode root;
    std::vector<XmlNode*> path;
    qint64 nodes = 0;
    const auto parseError = [&](qint64 line) {
        return GridIOResult::fail(QStringLiteral("XMLDOM Parsing error 1 on line %1").arg(line),
                                  line);
    };
    const auto tooLargeError = [&] {
        return GridIOResult::fail(
            QStringLiteral("XML data holds more than %1 cells").arg(m_settings.MaxCells));
    };
    // Each record of the list is a row of its own (unless levels make the rows): a list with
    // more records than the grid's columns leave room for is refused while it is read, before
    // its tree takes the memory of all of them.
    const bool headerNamesRead = m_settings.SaveFixedCells || m_settings.SaveFixedRows;
    const qint64 firstRow = headerNamesRead && !LoadFieldDescr ? 0 : store().FixedRows();
    const qint64 rowCap = m_settings.MaxCells / std::max(1, store().TotalColCount());
    // Element names are few: one shared copy of each instead of one per element.
    QSet<QString> names;
    bool haveRoot = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
            return parseError(xml.lineNumber());
        if (t == QXmlStreamReader::StartElement) {
            if (++nodes > m_settings.MaxCells || int(path.size()) >= kMaxXmlDepth)
                return parseError(xml.lineNumber());
            if (!LevelToRow && path.size() == 1
                && firstRow + qint64(root.children.size()) + 1 > rowCap)
                return tooLargeError();
            XmlNode n;
            n.name = *names.insert(xml.name().toString());
            n.hasAttributes = true;
            for (const QXmlStreamAttribute& a : xml.attributes())
                n.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            if (path.empty()) {
                if (haveRoot)
                    return parseError(xml.lineNumber());
                haveRoot = true;
                root = std::move(n);
                path.push_back(&root);
            } else {
                path.back()->children.push_back(std::move(n));
                path.push_back(&path.back()->children.back());
            }
        } else if (t == QXmlStreamReader::EndElement) {
            path.pop_back();
        } else if (t == QXmlStreamReader::Characters && !path.empty() && !xml.isWhitespace()) {
            XmlNode n;
            n.name = QStringLiteral("#text");
            n.text = xml.text().toString();
            path.back()->children.push_back(std::move(n));
        }
    }
    if (xml.hasError() || !haveRoot)
        return parseError(std::max<qint64>(1, xml.lineNumber()));

    const bool headerNames = headerNamesRead;
    const int startCol = range().StartCol;
    const int startRow = int(firstRow);
    int colOffset = 0;
    int rowOffset = 0;
    int level = 1;
    int maxCol = startCol;
    int maxRow = startRow;
    bool tooLarge = false;
    // The first walk over the records only measures: a file that needs more cells than the
    // grid may hold is refused before the grid grows at all (growing up to the bound first
    // took the memory of ten million cells).
    bool measuring = true;
    qint64 needCols = store().ColCount();
    qint64 needRows = store().RowCount();
    const auto place = [&](const QString& header, bool writeHeader, const QString& text) {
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
        loadText(int(c), int(r), text);
        maxCol = std::max(maxCol, int(c));
        maxRow = std::max(maxRow, int(r));
    };
    std::function<void(const XmlNode&, int)> readNode = [&](const XmlNode& n, int depth) {
        if (tooLarge)
            return;
        bool movedByAttributes = false;
        if (n.hasAttributes) {
            for (const auto& [name, value] : n.attributes) {
                place(name, headerNames, xmlDecode(value));
                ++colOffset;
            }
            if (LevelToRow && !n.attributes.empty()) {
                ++rowOffset;
                colOffset = level;
                movedByAttributes = true;
            }
        }
        if (n.children.size() > 1) {
            if (LevelToRow && !movedByAttributes) {
                ++rowOffset;
                colOffset = 0;
            }
            ++level;
            for (const XmlNode& c : n.children)
                readNode(c, depth + 1);
        } else if (n.children.empty()) {
            place(QString(), false, QString());
            ++colOffset;
        } else {
            QString t = xmlDecode(n.allText());
            if (m_settings.QuoteEmptyCells && t == QLatin1String("\"\""))
                t.clear();
            place(n.name, headerNames && LoadFieldDescr, t);
            ++colOffset;
        }
    };
    const auto walk = [&] {
        colOffset = 0;
        rowOffset = 0;
        level = 1;
        for (std::size_t i = 0; i < root.children.size() && !tooLarge; ++i) {
            const XmlNode& child = root.children[i];
            colOffset = 0;
            level = 1;
            if (LevelToRow && i == 0 && child.attributes.empty())
                rowOffset = -1;
            readNode(child, 1);
            if (!LevelToRow)
                ++rowOffset;
        }
    };
    walk();
    if (tooLarge)
        return tooLargeError();
    measuring = false;
    walk();
    if (tooLarge) {
        cellsChanged();
        return GridIOResult::fail(
            QStringLiteral("XML data holds more than %1 cells").arg(m_settings.MaxCells));
    }
    m_ops.setColCount(maxCol + 1);
    m_ops.setRowCount(maxRow + 1);
    cellsChanged();
    return {};
}

}  // namespace zfw
