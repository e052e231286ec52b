// Word-processor documents: the grid as a table of a new .docx, or inserted into an existing
// one after a bookmark's paragraph (else at the end), every other part kept as it was.

#include "grid/io/office/OfficeExchange.h"
#include "grid/io/office/ZipArchive.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zfw {

namespace {

const QString kWordNs = QStringLiteral(
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Every error message starts with the file's name.
GridIOResult failOn(const QString& file, const QString& why)
{
    return GridIOResult::fail(QStringLiteral("%1: %2").arg(file, why));
}

// One paragraph of text: line breaks inside a cell become breaks of the run.
void writeParagraph(QXmlStreamWriter& w, const QString& p, const QString& text, const char* jc)
{
    // p is the namespace prefix with its colon ("w:"), or empty.
    w.writeStartElement(p + QStringLiteral("p"));
    if (jc) {
        w.writeStartElement(p + QStringLiteral("pPr"));
        w.writeEmptyElement(p + QStringLiteral("jc"));
        w.writeAttribute(p + QStringLiteral("val"), QString::fromLatin1(jc));
        w.writeEndElement();
    }
    // An empty text gives a paragraph with no run, which keeps an empty cell valid.
    if (!text.isEmpty()) {
        w.writeStartElement(p + QStringLiteral("r"));
        // CR is removed before the split at LF, so "a\r\nb" and "a\nb" both give "a", a break,
        // "b"; a lone CR disappears.
        const QStringList lines = QString(text).remove(QChar(13)).split(QChar(10));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                w.writeEmptyElement(p + QStringLiteral("br"));
            w.writeStartElement(p + QStringLiteral("t"));
            // Keeps leading and trailing spaces of each line, which a reader would otherwise drop.
            w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            w.writeCharacters(lines[i]);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

// The writer never starts a document, so the result has no XML declaration and can be put into
// another document's text.
QString textOfXmlFragment(const std::function<void(QXmlStreamWriter&)>& write)
{
    QString out;
    QXmlStreamWriter w(&out);
    write(w);
    return out;
}

// The smallest package a new document needs: content types, the root relationship, and the main
// part it points to.
const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

const char* kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

}  // namespace

QString OfficeExchange::tableXml(const QString& prefix)
{
    // A prefix without its colon, as read from an existing body tag; an empty prefix means
    // unprefixed names.
    const QString p = prefix.isEmpty() ? QString() : prefix + u':';
    const int rows = store().RowCount();
    const int cols = store().ColCount();
    return textOfXmlFragment([&](QXmlStreamWriter& w) {
        w.writeStartElement(p + QStringLiteral("tbl"));
        w.writeStartElement(p + QStringLiteral("tblPr"));
        w.writeEmptyElement(p + QStringLiteral("tblW"));
        w.writeAttribute(p + QStringLiteral("w"), QStringLiteral("0"));
        w.writeAttribute(p + QStringLiteral("type"), QStringLiteral("auto"));
        w.writeStartElement(p + QStringLiteral("tblBorders"));
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
            w.writeEmptyElement(p + QString::fromLatin1(side));
            w.writeAttribute(p + QStringLiteral("val"), QStringLiteral("single"));
            w.writeAttribute(p + QStringLiteral("sz"), QStringLiteral("4"));
            w.writeAttribute(p + QStringLiteral("space"), QStringLiteral("0"));
            w.writeAttribute(p + QStringLiteral("color"), QStringLiteral("auto"));
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(p + QStringLiteral("tblGrid"));
        // The 9000 twips are shared out in whole twips: 4 columns get 2250 each and 7 get 1285.
        // With no columns there is no gridCol and the width only feeds the cells, of which there
        // are none.
        const QString width = QString::number(cols > 0 ? 9000 / cols : 9000);
        for (int c = 0; c < cols; ++c) {
            w.writeEmptyElement(p + QStringLiteral("gridCol"));
            w.writeAttribute(p + QStringLiteral("w"), width);
        }
        w.writeEndElement();
        // Export progress is reported while the table is built: 0 at the start, r + 1 after each
        // row, −1 at the end.
        notifyExport(TGridExportState::esExportStart, 0);
        for (int r = 0; r < rows; ++r) {
            w.writeStartElement(p + QStringLiteral("tr"));
            for (int c = 0; c < cols; ++c) {
                // Grid position c is turned into the store's real column, which both the alignment
                // hook and saveText expect.
                const int ACol = store().RealColIndex(c);
                w.writeStartElement(p + QStringLiteral("tc"));
                w.writeStartElement(p + QStringLiteral("tcPr"));
                w.writeEmptyElement(p + QStringLiteral("tcW"));
                w.writeAttribute(p + QStringLiteral("w"), width);
                w.writeAttribute(p + QStringLiteral("type"), QStringLiteral("dxa"));
                w.writeEndElement();
                // Without an alignment hook every cell is left-aligned, and a left cell gets no jc
                // at all.
                const TAlignment a = m_hooks.cellAlignment ? m_hooks.cellAlignment(ACol, r)
                                                           : taLeftJustify;
                writeParagraph(w, p, saveText(ACol, r),
                               a == taRightJustify ? "right"
                               : a == taCenter     ? "center"
                                                   : nullptr);
                w.writeEndElement();
            }
            w.writeEndElement();
            notifyExport(TGridExportState::esExportNextRow, r + 1);
        }
        notifyExport(TGridExportState::esExportDone, -1);
        w.writeEndElement();
    });
}

QByteArray OfficeExchange::docxDocumentXml()
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("w:document"));
    w.writeAttribute(QStringLiteral("xmlns:w"), kWordNs);
    w.writeStartElement(QStringLiteral("w:body"));
    // The table goes to the document's start, before the window text typed above it.
    w.writeCharacters(QString());
    out += tableXml(QStringLiteral("w"));
    // The window text follows the table as one more paragraph, before the section properties.
    writeParagraph(w, QStringLiteral("w:"), WindowText, nullptr);
    w.writeStartElement(QStringLiteral("w:sectPr"));
    w.writeEmptyElement(QStringLiteral("w:pgSz"));
    // An A4 page in twips, with margins of 1417 twips on each side.
    w.writeAttribute(QStringLiteral("w:w"), QStringLiteral("11906"));
    w.writeAttribute(QStringLiteral("w:h"), QStringLiteral("16838"));
    w.writeEmptyElement(QStringLiteral("w:pgMar"));
    for (const char* side : {"top", "right", "bottom", "left"})
        w.writeAttribute(QStringLiteral("w:") + QString::fromLatin1(side), QStringLiteral("1417"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out.toUtf8();
}

GridIOResult OfficeExchange::SaveToDOC(const QString& Filename, bool /*CreateNewDocument*/)
{
    return writeDocx(Filename, QString(), false);
}

GridIOResult OfficeExchange::AppendToDoc(const QString& Filename, const QString& Bookmark)
{
    return writeDocx(Filename, Bookmark, true);
}

GridIOResult OfficeExchange::writeDocx(const QString& Filename, const QString& Bookmark,
                                       bool append)
{
    // Only the .docx form is written; a name of the binary kind is refused before any file is
    // touched.
    if (officeFileKind(Filename) == OfficeFileKind::Doc)
        return failOn(Filename, QStringLiteral("binary .doc documents cannot be written; "
                                               "save as .docx"));
    ZipWriter out;
    // A new document is built from the three fixed parts; appending reads the existing archive
    // instead.
    if (!append) {
        out.add(QStringLiteral("[Content_Types].xml"), QByteArray(kContentTypes));
        out.add(QStringLiteral("_rels/.rels"), QByteArray(kRootRels));
        out.add(QStringLiteral("word/document.xml"), docxDocumentXml());
    } else {
        QByteArray bytes;
        // readWholeFile applies maxFileBytes, and its failure is returned as it stands.
        GridIOResult r = readWholeFile(Filename, bytes, maxFileBytes);
        if (!r.ok())
            return r;
        ZipReader zip;
        QString why;
        if (!zip.open(bytes, &why))
            return failOn(Filename, QStringLiteral("not a .docx document (%1)").arg(why));
        const QString mainPart = QStringLiteral("word/document.xml");
        QByteArray doc;
        if (!zip.read(mainPart, doc, &why))
            return failOn(Filename, why);
        // The table is placed by character offsets into the document's own text, so that
        // everything around it stays byte for byte as it was.
        const QString text = QString::fromUtf8(doc);
        // The reader works on the decoded QString, so characterOffset counts the same characters
        // that insert() uses later.
        QXmlStreamReader x(text);
        // before is the offset at the start of the current token; it is updated only after each
        // token is handled.
        qint64 before = 0;  // offset where the current token starts
        qint64 insertAt = -1;
        qint64 bodyStart = -1;
        qint64 sectPrAt = -1;
        qint64 bodyEnd = -1;
        QString prefix = QStringLiteral("w");
        int depth = 0;
        int bodyDepth = -1;
        int bookmarkParagraph = -1;  // depth of the paragraph holding the bookmark
        QList<int> paragraphs;       // depths of the open paragraphs
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) {
                why = QStringLiteral("document type declarations are not read");
                break;
            }
            if (t == QXmlStreamReader::StartElement) {
                if (++depth > 256) {
                    why = QStringLiteral("elements nested too deeply");
                    break;
                }
                const QStringView n = x.name();
                // Only the first body counts; bodyStart lies just after its start tag, and its
                // prefix is used for every element added.
                if (n == u"body" && bodyDepth < 0) {
                    bodyDepth = depth;
                    bodyStart = x.characterOffset();
                    prefix = x.prefix().toString();
                } else if (n == u"p") {
                    paragraphs << depth;
                } else if (n == u"sectPr" && depth == bodyDepth + 1) {
                    // Section properties count only as a direct child of the body, not those
                    // inside a paragraph.
                    sectPrAt = before;
                } else if (n == u"bookmarkStart" && insertAt < 0 && bookmarkParagraph < 0
                           && !Bookmark.isEmpty()) {
                    for (const QXmlStreamAttribute& a : x.attributes())
                        if (a.name() == u"name" && a.value() == Bookmark) {
                            // A bookmark outside any paragraph is marked −2: the next end tag, its
                            // own for an empty element, gives the offset.
                            if (paragraphs.isEmpty())
                                insertAt = -2;  // after this element's end
                            else
                                bookmarkParagraph = paragraphs.first();
                        }
                }
            } else if (t == QXmlStreamReader::EndElement) {
                const QStringView n = x.name();
                if (insertAt == -2) {
                    insertAt = x.characterOffset();
                } else if (n == u"p" && !paragraphs.isEmpty()) {
                    // When that paragraph closes, the offset after its end tag becomes the place,
                    // and only the first such place is kept.
                    if (paragraphs.last() == bookmarkParagraph && insertAt < 0)
                        insertAt = x.characterOffset();
                    paragraphs.removeLast();
                } else if (n == u"body" && depth == bodyDepth) {
                    // The offset before "</body>", which is the place used when there is neither a
                    // bookmark nor section properties.
                    bodyEnd = before;
                }
                --depth;
            }
            before = x.characterOffset();
        }
        if (why.isEmpty() && x.hasError())
            why =
                QStringLiteral("XML error at line %1: %2").arg(x.lineNumber()).arg(x.errorString());
        if (why.isEmpty() && bodyEnd < 0)
            why = QStringLiteral("no document body");
        if (!why.isEmpty())
            return failOn(Filename, why);
        const QString p = prefix.isEmpty() ? QString() : prefix + u':';
        // A table needs a paragraph after it before the section's properties.
        QString table = tableXml(prefix);
        // Without a bookmark the table goes before the section properties, else at the body's end,
        // and gets an empty paragraph after it.
        if (insertAt < 0) {
            insertAt = sectPrAt >= 0 ? sectPrAt : bodyEnd;
            table += QStringLiteral("<%1p/>").arg(p);
        }
        QString edited = text;
        // The table is inserted first because insertAt lies after bodyStart; putting the window
        // text in at bodyStart afterwards shifts nothing still in use.
        edited.insert(insertAt, table);
        if (!WindowText.isEmpty()) {
            edited.insert(bodyStart, textOfXmlFragment([&](QXmlStreamWriter& w) {
                              writeParagraph(w, p, WindowText, nullptr);
                          }));
        }
        // Every other part is copied through unchanged. The main part is matched without case and
        // replaced by the edited text.
        for (const QString& name : zip.names()) {
            if (name.compare(mainPart, Qt::CaseInsensitive) == 0) {
                out.add(name, edited.toUtf8());
                continue;
            }
            QByteArray part;
            if (!zip.read(name, part, &why))
                return failOn(Filename, why);
            out.add(name, part);
        }
    }
    QByteArray archive;
    QString why;
    // Both paths end here: the archive is built in memory and written only once it is complete.
    if (!out.finish(archive, &why))
        return failOn(Filename, QStringLiteral("the document could not be built (%1)").arg(why));
    return writeWholeFile(Filename, archive);
}

}  // namespace zfw
