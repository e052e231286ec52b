#include "grid/io/office/XlsxSheetWrite.h"

#include "grid/io/office/GuardedXml.h"
#include "grid/io/office/ZipArchive.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace zfw {

namespace {

constexpr int kMaxSheetName = 31;

const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");
const QString kWorksheetType = QStringLiteral(
    "application/vnd.openxmlformats-officedocument."
    "spreadsheetml.worksheet+xml");
const QString kRelationshipsNs = QStringLiteral(
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kStrictRelationshipsNs = QStringLiteral(
    "http://purl.oclc.org/ooxml/officeDocument/relationships");

bool isEscapeAt(const QString& t, qsizetype i)
{
    if (i + 7 > t.size() || t[i] != u'_' || t[i + 1] != u'x' || t[i + 6] != u'_')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const char16_t h = t[k].unicode();
        if (!((h >= u'0' && h <= u'9') || (h >= u'a' && h <= u'f') || (h >= u'A' && h <= u'F')))
            return false;
    }
    return true;
}

// A part as text. Only UTF-8 that encodes back to the same bytes is taken, so that the text
// around an edit goes back to the file exactly as it was.
bool partText(const QString& part, const QByteArray& bytes, QString& text, QString* error)
{
    text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes) {
        *error = part + QStringLiteral(": not UTF-8");
        return false;
    }
    return true;
}

// The guarded reading every part of a workbook is read under, giving where each tag lies in the
// text. The reader reads one character ahead after text, so a tag's start is found from its
// end: a tag holds no "<" but its first.
class XmlWalk {
public:
    XmlWalk(QString part, const QString& text, const QByteArray& bytes)
        : m_part(std::move(part)), m_text(text), m_xml(text, bytes)
    {
    }

    // The next start or end tag; false at the end of the document or on a fault.
    bool next()
    {
        while (m_xml.next())
            if (!m_xml.isText())
                return true;
        return false;
    }
    QString fault() const { return m_part + QStringLiteral(": ") + m_xml.fault(); }
    bool failed() const { return m_xml.failed(); }
    void fail(const QString& why) { m_xml.fail(why); }
    bool isStart() const { return m_xml.isStart(); }
    bool isEnd() const { return m_xml.isEnd(); }
    // The depth of the element whose tag this is; the root is 1.
    int level() const { return m_xml.isEnd() ? m_xml.depth() + 1 : m_xml.depth(); }
    QStringView name() const { return m_xml.name(); }
    QString prefix() const { return m_xml.reader().prefix().toString(); }
    QStringView namespaceUri() const { return m_xml.reader().namespaceUri(); }
    QStringView attr(const char* name) const { return m_xml.attr(name); }
    QString attrAnyNs(QStringView local) const { return m_xml.attrAnyNs(local); }
    QXmlStreamNamespaceDeclarations namespaces() const
    {
        return m_xml.reader().namespaceDeclarations();
    }
    // Where the tag ends (after its ">") and starts (its "<"). The end tag of an empty element
    // ("<c/>") ends where its start tag does.
    qint64 end() const { return m_xml.reader().characterOffset(); }
    qint64 start() const { return m_text.lastIndexOf(u'<', end() - 1); }

private:
    QString m_part;
    const QString& m_text;
    GuardedXml m_xml;
};

QString qualified(const QString& prefix, QStringView local)
{
    return prefix.isEmpty() ? local.toString() : prefix + u':' + local.toString();
}

QString folderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

QString relationshipsOf(const QString& part)
{
    const QString dir = folderOf(part);
    return (dir.isEmpty() ? QString() : dir + u'/') + QStringLiteral("_rels/")
           + part.mid(dir.isEmpty() ? 0 : dir.size() + 1) + QStringLiteral(".rels");
}

// A text change: length characters at `at` become text.
struct Edit {
    qint64 at = 0;
    qint64 length = 0;
    QString text;
};

bool applyEdits(const QString& part, const QString& text, std::vector<Edit> edits, QString& out,
                QString* error)
{
    // Inserts at one place keep the order they were made in, before a replacement there.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.at < b.at; });
    out.clear();
    qint64 at = 0;
    for (const Edit& e : edits) {
        if (e.at < at || e.at + e.length > text.size()) {
            *error = part + QStringLiteral(": overlapping changes");
            return false;
        }
        out += QStringView(text).mid(at, e.at - at);
        out += e.text;
        at = e.at + e.length;
    }
    out += QStringView(text).mid(at);
    return true;
}

// The value of attribute name in a start tag's text replaced (or added before its end).
QString withAttribute(const QString& tag, const QString& name, const QString& value)
{
    static const QRegularExpression any(
        QStringLiteral("\\s([A-Za-z_:][-.\\w:]*)\\s*=\\s*"
                       "(\"[^\"]*\"|'[^']*')"));
    QRegularExpressionMatchIterator it = any.globalMatch(tag);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) == name) {
            QString t = tag;
            t.replace(m.capturedStart(2), m.capturedLength(2), u'"' + value.toHtmlEscaped() + u'"');
            return t;
        }
    }
    const qsizetype close = tag.endsWith(QStringLiteral("/>")) ? tag.size() - 2 : tag.size() - 1;
    QString t = tag;
    t.insert(close, QStringLiteral(" %1=\"%2\"").arg(name, value.toHtmlEscaped()));
    return t;
}

// --- The package -----------------------------------------------------------------------------

struct Relationship {
    QString id;
    QString type;
    QString part;  // resolved; empty for an external target
    qint64 start = 0;
    qint64 end = 0;
};

struct SheetEntry {
    QString name;
    QString id;
    qint64 sheetId = 0;
};

class Package {
public:
    bool open(const QByteArray& bytes, QString* error)
    {
        if (!m_zip.open(bytes, error))
            return false;
        for (const QString& n : m_zip.names())
            m_names.insert(n.toLower(), n);
        m_workbook = QStringLiteral("xl/workbook.xml");
        QByteArray b;
        QString text;
        if (contains(QStringLiteral("_rels/.rels"))) {
            if (!read(QStringLiteral("_rels/.rels"), b, text, error))
                return false;
            std::vector<Relationship> root;
            if (!readRelationships(QStringLiteral("_rels/.rels"), QString(), b, text, root, error))
                return false;
            for (const Relationship& r : root)
                if (r.type.endsWith(u"/officeDocument") && !r.part.isEmpty()) {
                    m_workbook = r.part;
                    break;
                }
        }
        if (!read(m_workbook, m_workbookBytes, m_workbookText, error))
            return false;
        if (!readWorkbook(error))
            return false;
        m_workbookRels = relationshipsOf(m_workbook);
        if (!read(m_workbookRels, m_relsBytes, m_relsText, error))
            return false;
        return readRelationships(m_workbookRels, folderOf(m_workbook), m_relsBytes, m_relsText,
                                 m_rels, error);
    }

    bool contains(const QString& part) const { return m_names.contains(part.toLower()); }
    // The entry's name as the archive spells it.
    QString entry(const QString& part) const { return m_names.value(part.toLower(), part); }
    bool read(const QString& part, QByteArray& bytes, QString& text, QString* error)
    {
        return m_zip.read(part, bytes, error) && partText(part, bytes, text, error);
    }
    // The last relationship of that id, as the reader takes it.
    const Relationship* relationship(const QString& id) const
    {
        for (auto r = m_rels.rbegin(); r != m_rels.rend(); ++r)
            if (r->id == id)
                return &*r;
        return nullptr;
    }
    const Relationship* relationshipOfType(QStringView suffix) const
    {
        for (const Relationship& r : m_rels)
            if (r.type.endsWith(suffix) && !r.part.isEmpty())
                return &r;
        return nullptr;
    }

    QString m_workbook;
    QString m_workbookRels;
    QByteArray m_workbookBytes;
    QString m_workbookText;
    QByteArray m_relsBytes;
    QString m_relsText;
    std::vector<SheetEntry> m_sheets;
    std::vector<Relationship> m_rels;
    QString m_mainNs;
    QString m_relsPrefix;     // of the relationships namespace in the workbook; null: none
    qint64 m_sheetsEnd = -1;  // where a new <sheet> goes, before the end tag of <sheets>
    QString m_sheetsPrefix;
    ZipReader m_zip;

private:
    bool readWorkbook(QString* error)
    {
        XmlWalk x(m_workbook, m_workbookText, m_workbookBytes);
        while (x.next()) {
            if (x.isStart() && x.level() == 1) {
                m_mainNs = x.namespaceUri().toString();
                for (const QXmlStreamNamespaceDeclaration& d : x.namespaces())
                    if (d.namespaceUri() == kRelationshipsNs
                        || d.namespaceUri() == kStrictRelationshipsNs)
                        m_relsPrefix = d.prefix().toString();
            } else if (x.isStart() && x.level() == 2 && x.name() == u"sheets") {
                m_sheetsPrefix = x.prefix();
            } else if (x.isStart() && x.name() == u"sheet") {
                // At any depth, as the reader lists them.
                SheetEntry s;
                s.name = x.attr("name").toString();
                s.id = x.attrAnyNs(u"id");
                s.sheetId = x.attr("sheetId").toLongLong();
                if (s.name.isEmpty() || s.id.isEmpty()) {
                    x.fail(QStringLiteral("a sheet without name or relationship"));
                    break;
                }
                m_sheets.push_back(std::move(s));
            } else if (x.isEnd() && x.level() == 2 && x.name() == u"sheets" && m_sheetsEnd < 0) {
                // An empty <sheets/> has no end tag to write before; a workbook needs a sheet.
                m_sheetsEnd = x.start();
            }
        }
        if (x.failed()) {
            *error = x.fault();
            return false;
        }
        if (m_sheets.empty()) {
            *error = QStringLiteral("the workbook holds no sheet");
            return false;
        }
        return true;
    }

    static bool readRelationships(const QString& part, const QString& base, const QByteArray& bytes,
                                  const QString& text, std::vector<Relationship>& out,
                                  QString* error)
    {
        XmlWalk x(part, text, bytes);
        while (x.next()) {
            if (x.level() != 2 || x.name() != u"Relationship")
                continue;
            if (x.isStart()) {
                Relationship r;
                r.id = x.attr("Id").toString();
                r.type = x.attr("Type").toString();
                if (x.attr("TargetMode") != u"External")
                    r.part = resolvePackagePart(base, x.attr("Target"));
                r.start = x.start();
                out.push_back(std::move(r));
            } else if (!out.empty()) {
                out.back().end = x.end();
            }
        }
        if (x.failed()) {
            *error = x.fault();
            return false;
        }
        return true;
    }

    QHash<QString, QString> m_names;  // lower case: as spelled
};

// Per cell style of the workbook: true where it shows a number as a date or a time.
bool dateStyles(Package& p, std::vector<bool>& kinds, QString* error)
{
    kinds.clear();
    // Where the reader finds them, so that a cell reads back as it was written.
    const QString part = QStringLiteral("xl/styles.xml");
    if (!p.contains(part))
        return true;
    QByteArray b;
    QString text;
    if (!p.read(part, b, text, error))
        return false;
    QHash<int, int> custom;
    XmlWalk x(part, text, b);
    bool inCellXfs = false;
    while (x.next()) {
        if (x.isStart() && x.name() == u"numFmt") {
            custom.insert(x.attr("numFmtId").toInt(), SheetFormatKind(x.attr("formatCode")));
        } else if (x.name() == u"cellXfs") {
            inCellXfs = x.isStart();
        } else if (inCellXfs && x.isStart() && x.name() == u"xf") {
            const int id = x.attr("numFmtId").toInt();
            const int builtin = SheetBuiltinFormatKind(id);
            const int kind = builtin != 0 ? builtin : custom.value(id, 0);
            kinds.push_back(kind != 0);
        }
    }
    if (x.failed()) {
        *error = x.fault();
        return false;
    }
    return true;
}

// --- The worksheet ---------------------------------------------------------------------------

struct CellAt {
    int col = 0;
    qint64 start = 0;
    qint64 end = 0;
    bool explicitRef = false;
    QString style;
};

struct RowAt {
    int number = 0;
    qint64 start = 0;
    qint64 tagEnd = 0;
    qint64 end = 0;
    qint64 lastCellEnd = -1;
    std::vector<CellAt> cells;
};

bool inside(const CellArea& a, CellRef c)
{
    return c.col >= a.first.col && c.col <= a.last.col && c.row >= a.first.row
           && c.row <= a.last.row;
}

bool overlaps(const CellArea& a, const CellArea& b)
{
    return a.first.col <= b.last.col && b.first.col <= a.last.col && a.first.row <= b.last.row
           && b.first.row <= a.last.row;
}

QString refText(CellRef c) { return ColumnLetters(c.col) + QString::number(c.row); }

class SheetWriter {
public:
    SheetWriter(const SheetBlock& block, const std::vector<bool>& dateStyles, const QLocale& locale)
        : m_block(block), m_dateStyles(dateStyles), m_locale(locale)
    {
        for (const SheetCell& c : block.cells)
            m_texts.insert(qint64(c.ref.row) * (kMaxSheetCols + 1) + c.ref.col, &c.text);
    }

    bool formulasReplaced() const { return m_formulasReplaced; }

    bool write(const QString& part, const QByteArray& bytes, QByteArray& out, QString* error)
    {
        QString text;
        if (!partText(part, bytes, text, error) || !scan(part, text, bytes, error))
            return false;
        std::vector<Edit> edits;
        if (!m_block.cells.empty())
            widenDimension(edits);
        QString newRows;                  // rows for a <sheetData/> without content
        qint64 insertAt = m_beforeBlock;  // after the last row before the next new one
        size_t next = 0;
        for (int r = m_block.area.first.row; r <= m_block.area.last.row; ++r) {
            while (next < m_rows.size() && m_rows[next].number < r)
                insertAt = m_rows[next++].end;
            if (next < m_rows.size() && m_rows[next].number == r) {
                writeRow(m_rows[next], edits);
                insertAt = m_rows[next++].end;
                continue;
            }
            QString cells;
            for (int c = m_block.area.first.col; c <= m_block.area.last.col; ++c)
                cells += cellMarkup({c, r}, QString(), false);
            if (cells.isEmpty())
                continue;
            const QString row = QStringLiteral("<%1 r=\"%2\">%3</%1>")
                                    .arg(qualified(m_prefix, u"row"))
                                    .arg(r)
                                    .arg(cells);
            if (m_sheetDataEmpty)
                newRows += row;
            else
                edits.push_back({insertAt, 0, row});
        }
        if (m_sheetDataEmpty && !newRows.isEmpty()) {
            const QString tag = text.mid(m_sheetDataStart, m_sheetDataTagEnd - m_sheetDataStart);
            edits.push_back({m_sheetDataStart, m_sheetDataTagEnd - m_sheetDataStart,
                             tag.chopped(2).trimmed() + u'>' + newRows + QStringLiteral("</")
                                 + qualified(m_prefix, u"sheetData") + u'>'});
        }
        QString edited;
        if (!applyEdits(part, text, std::move(edits), edited, error))
            return false;
        out = edited.toUtf8();
        return true;
    }

private:
    const QString* textAt(CellRef c) const
    {
        return m_texts.value(qint64(c.row) * (kMaxSheetCols + 1) + c.col, nullptr);
    }

    // A cell of the block as it is written: its text (a number, or an inline string), or
    // empty. An emptied cell keeps its element when it has a style, or when the next cell
    // counts its column from this one (it has no reference); else it is left out.
    QString cellMarkup(CellRef ref, const QString& style, bool keepEmpty) const
    {
        const QString* text = textAt(ref);
        const bool styled = !style.isEmpty() && style != u"0";
        const QString c = qualified(m_prefix, u"c");
        QString open = QStringLiteral("<%1 r=\"%2\"").arg(c, refText(ref));
        if (styled)
            open += QStringLiteral(" s=\"%1\"").arg(style.toHtmlEscaped());
        if (!text)
            return styled || keepEmpty ? open + QStringLiteral("/>") : QString();
        // A cell without a style has the first one.
        const qsizetype s = style.toLongLong();
        const bool dateStyle = s >= 0 && s < qsizetype(m_dateStyles.size())
                               && m_dateStyles[size_t(s)];
        double v = 0;
        if (!dateStyle && SheetNumberOfText(*text, m_locale, v))
            return QStringLiteral("%1><%2>%3</%2></%4>")
                .arg(open, qualified(m_prefix, u"v"), SheetNumberText(v, QLocale::c()), c);
        const QString t = SheetEscapedText(*text);
        const bool keepSpaces = t.trimmed() != t || t.contains(u'\n');
        return QStringLiteral("%1 t=\"inlineStr\"><%2><%3%4>%5</%3></%2></%6>")
            .arg(open, qualified(m_prefix, u"is"), qualified(m_prefix, u"t"),
                 keepSpaces ? QStringLiteral(" xml:space=\"preserve\"") : QString(),
                 t.toHtmlEscaped(), c);
    }

    void writeRow(const RowAt& row, std::vector<Edit>& edits) const
    {
        const int first = m_block.area.first.col;
        const int last = m_block.area.last.col;
        int col = first;  // the next column of the block not yet written
        QString pending;
        const auto newCellsBefore = [&](int limit) {
            for (; col < limit && col <= last; ++col)
                pending += cellMarkup({col, row.number}, QString(), false);
        };
        // New cells after the last of the block go before the first cell beyond it.
        qint64 insertAt = row.lastCellEnd >= 0 ? row.lastCellEnd : row.tagEnd;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const CellAt& e = row.cells[i];
            if (e.col < first)
                continue;
            if (e.col > last) {
                insertAt = e.start;
                break;
            }
            newCellsBefore(e.col);
            if (!pending.isEmpty())
                edits.push_back({e.start, 0, std::exchange(pending, QString())});
            const bool nextCounts = i + 1 < row.cells.size() && !row.cells[i + 1].explicitRef;
            edits.push_back(
                {e.start, e.end - e.start, cellMarkup({e.col, row.number}, e.style, nextCounts)});
            col = e.col + 1;
        }
        newCellsBefore(last + 1);
        const QString tag = m_text->mid(row.start, row.tagEnd - row.start);
        const bool emptyElement = row.end == row.tagEnd;
        QString newTag = tag;
        // A row's spans name the columns its cells take, as a hint to readers; a cell written
        // beyond them widens them.
        static const QRegularExpression spansAttr(
            QStringLiteral("\\sspans\\s*=\\s*[\"']\\s*(\\d+):(\\d+)\\s*[\"']"));
        const QRegularExpressionMatch m = spansAttr.match(tag);
        if (m.hasMatch()) {
            int lo = m.captured(1).toInt();
            int hi = m.captured(2).toInt();
            for (int c = first; c <= last; ++c)
                if (textAt({c, row.number})) {
                    lo = std::min(lo, c);
                    hi = std::max(hi, c);
                }
            if (lo != m.captured(1).toInt() || hi != m.captured(2).toInt())
                newTag = withAttribute(tag, QStringLiteral("spans"),
                                       QStringLiteral("%1:%2").arg(lo).arg(hi));
        }
        if (!pending.isEmpty() && emptyElement) {
            newTag = newTag.chopped(2).trimmed() + u'>' + pending + QStringLiteral("</")
                     + qualified(m_prefix, u"row") + u'>';
            pending.clear();
        }
        if (newTag != tag)
            edits.push_back({row.start, row.tagEnd - row.start, newTag});
        if (!pending.isEmpty())
            edits.push_back({insertAt, 0, pending});
    }

    void widenDimension(std::vector<Edit>& edits) const
    {
        CellArea d;
        if (m_dimensionStart < 0 || !ParseCellArea(m_dimensionRef, d))
            return;
        CellArea cells = {{kMaxSheetCols, kMaxSheetRows}, {1, 1}};
        for (const SheetCell& c : m_block.cells) {
            cells.first = {std::min(cells.first.col, c.ref.col),
                           std::min(cells.first.row, c.ref.row)};
            cells.last = {std::max(cells.last.col, c.ref.col), std::max(cells.last.row, c.ref.row)};
        }
        // A sheet without cells declares "A1"; its dimension becomes the cells'.
        const bool wasEmpty = m_sheetDataEmpty || (m_rowCount == 0);
        const CellArea joined = wasEmpty ? cells
                                         : CellArea{{std::min(d.first.col, cells.first.col),
                                                     std::min(d.first.row, cells.first.row)},
                                                    {std::max(d.last.col, cells.last.col),
                                                     std::max(d.last.row, cells.last.row)}};
        const QString ref = joined.cols() == 1 && joined.rows() == 1
                                ? refText(joined.first)
                                : refText(joined.first) + u':' + refText(joined.last);
        if (ref == m_dimensionRef)
            return;
        const QString tag = m_text->mid(m_dimensionStart, m_dimensionEnd - m_dimensionStart);
        edits.push_back({m_dimensionStart, m_dimensionEnd - m_dimensionStart,
                         withAttribute(tag, QStringLiteral("ref"), ref)});
    }

    // Finds the rows and cells the block touches and checks that writing them harms nothing
    // else: rows and cells in order, formulas that do not reach across the block's edge.
    bool scan(const QString& part, const QString& text, const QByteArray& bytes, QString* error)
    {
        m_text = &text;
        XmlWalk x(part, text, bytes);
        const CellArea& area = m_block.area;
        bool inSheetData = false;
        bool sawSheetData = false;
        int rowNumber = 0;
        int col = 0;
        bool rowInBlock = false;
        bool inRow = false;
        CellRef cell;
        bool cellInBlock = false;
        RowAt row;
        CellAt at;
        QSet<QString> sharedInBlock;  // shared formulas whose first cell is in the block
        QSet<QString> sharedOutside;  // shared formulas used outside the block
        const auto fault = [&](const QString& why) {
            x.fail(why);
            return false;
        };
        const auto step = [&]() -> bool {
            if (x.level() == 1 && x.isStart() && x.name() != u"worksheet")
                return fault(QStringLiteral("not a worksheet"));
            if (x.level() == 2 && x.name() == u"dimension" && x.isStart()) {
                m_dimensionStart = x.start();
                m_dimensionEnd = x.end();
                m_dimensionRef = x.attr("ref").toString();
            } else if (x.level() == 2 && x.name() == u"sheetData") {
                if (x.isStart()) {
                    if (sawSheetData)
                        return fault(QStringLiteral("more than one sheetData"));
                    sawSheetData = inSheetData = true;
                    m_prefix = x.prefix();
                    m_sheetDataStart = x.start();
                    m_sheetDataTagEnd = x.end();
                    m_beforeBlock = x.end();
                } else {
                    inSheetData = false;
                    m_sheetDataEmpty = x.end() == m_sheetDataTagEnd;
                }
            } else if (inSheetData && x.level() == 3 && x.name() == u"row") {
                if (x.isStart()) {
                    int n = rowNumber + 1;
                    if (const QStringView r = x.attr("r"); !r.isEmpty()) {
                        bool ok = false;
                        n = r.toInt(&ok);
                        if (!ok || n < 1 || n > kMaxSheetRows)
                            return fault(QStringLiteral("bad row number %1").arg(r));
                    }
                    if (n <= rowNumber || n > kMaxSheetRows)
                        return fault(QStringLiteral("row %1 out of order").arg(n));
                    rowNumber = n;
                    inRow = true;
                    ++m_rowCount;
                    col = 0;
                    rowInBlock = n >= area.first.row && n <= area.last.row;
                    row = RowAt{};
                    row.number = n;
                    row.start = x.start();
                    row.tagEnd = x.end();
                } else {
                    inRow = false;
                    row.end = x.end();
                    if (rowInBlock)
                        m_rows.push_back(std::move(row));
                    else if (rowNumber < area.first.row)
                        m_beforeBlock = x.end();
                }
            } else if (inRow && x.level() == 4 && x.name() == u"c") {
                if (x.isStart()) {
                    cell = {col + 1, rowNumber};
                    const QStringView r = x.attr("r");
                    if (!r.isEmpty() && !ParseCellRef(r, cell))
                        return fault(QStringLiteral("bad cell reference %1").arg(r));
                    if (cell.row != rowNumber || cell.col <= col || cell.col > kMaxSheetCols)
                        return fault(QStringLiteral("cell %1 out of order").arg(refText(cell)));
                    col = cell.col;
                    cellInBlock = inside(area, cell);
                    if (rowInBlock) {
                        at = CellAt{};
                        at.col = cell.col;
                        at.start = x.start();
                        at.explicitRef = !r.isEmpty();
                        at.style = x.attr("s").toString();
                    }
                } else if (rowInBlock) {
                    at.end = x.end();
                    row.lastCellEnd = x.end();
                    row.cells.push_back(std::move(at));
                }
            } else if (x.name() == u"row" || x.name() == u"c") {
                // The reader takes cells wherever they are; one this would not see could
                // stand where the block is written.
                return fault(QStringLiteral("%1 element outside the sheet data").arg(x.name()));
            } else if (inRow && x.level() == 5 && x.name() == u"f" && x.isStart()) {
                m_formulasReplaced = m_formulasReplaced || cellInBlock;
                const QStringView type = x.attr("t");
                const QString si = x.attr("si").toString();
                const QStringView ref = x.attr("ref");
                if (type == u"shared" && !ref.isEmpty() && cellInBlock)
                    sharedInBlock.insert(si);
                else if (type == u"shared" && !cellInBlock)
                    sharedOutside.insert(si);
                CellArea spread;
                if ((type == u"array" || type == u"dataTable") && ParseCellArea(ref, spread)
                    && overlaps(spread, area)
                    && !(inside(area, spread.first) && inside(area, spread.last)))
                    return fault(QStringLiteral("the cells written take part of the array "
                                                "formula over %1")
                                     .arg(ref));
            }
            return true;
        };
        while (x.next())
            if (!step())
                break;
        if (x.failed()) {
            *error = x.fault();
            return false;
        }
        if (!sawSheetData) {
            *error = part + QStringLiteral(": no sheetData");
            return false;
        }
        for (const QString& si : sharedInBlock)
            if (sharedOutside.contains(si)) {
                *error = part
                         + QStringLiteral(
                             ": the cells written hold the first cell of a "
                             "shared formula that cells outside them use");
                return false;
            }
        return true;
    }

    const SheetBlock& m_block;
    const std::vector<bool>& m_dateStyles;
    const QLocale& m_locale;
    QHash<qint64, const QString*> m_texts;
    const QString* m_text = nullptr;
    QString m_prefix;
    qint64 m_dimensionStart = -1;
    qint64 m_dimensionEnd = -1;
    QString m_dimensionRef;
    qint64 m_sheetDataStart = -1;
    qint64 m_sheetDataTagEnd = -1;
    bool m_sheetDataEmpty = false;
    qint64 m_beforeBlock = -1;
    qint64 m_rowCount = 0;
    std::vector<RowAt> m_rows;
    bool m_formulasReplaced = false;
};

// --- Adding parts ----------------------------------------------------------------------------

// Why name cannot be a sheet's, or an empty text.
QString badSheetName(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxSheetName)
        return QStringLiteral("sheet name \"%1\" refused (1 to %2 characters)")
            .arg(name)
            .arg(kMaxSheetName);
    for (const QChar ch : name)
        if (QStringView(u":\\/?*[]").contains(ch) || ch.unicode() < 0x20)
            return QStringLiteral("sheet name \"%1\" refused (it holds %2)")
                .arg(name,
                     ch.unicode() < 0x20 ? QStringLiteral("a control character") : QString(ch));
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("sheet name \"%1\" refused (it starts or ends with ')").arg(name);
    return {};
}

// markup added as the last child of the root element, whose prefix it takes.
bool appendToRoot(const QString& part, const QString& text, const QByteArray& bytes,
                  const std::function<QString(const QString& prefix)>& markup,
                  std::vector<Edit>& edits, QString* error)
{
    XmlWalk x(part, text, bytes);
    qint64 tagStart = -1;
    qint64 tagEnd = -1;
    QString prefix;
    while (x.next()) {
        if (x.level() != 1)
            continue;
        if (x.isStart()) {
            tagStart = x.start();
            tagEnd = x.end();
            prefix = x.prefix();
        } else if (x.end() == tagEnd) {
            const QString tag = text.mid(tagStart, tagEnd - tagStart);
            edits.push_back({tagStart, tagEnd - tagStart,
                             tag.chopped(2).trimmed() + u'>' + markup(prefix) + QStringLiteral("</")
                                 + qualified(prefix, x.name()) + u'>'});
        } else {
            edits.push_back({x.start(), 0, markup(prefix)});
        }
    }
    if (x.failed()) {
        *error = x.fault();
        return false;
    }
    if (edits.empty()) {
        *error = part + QStringLiteral(": no root element");
        return false;
    }
    return true;
}

// Removes the children of the root element named local whose attribute attr names one of
// values (compared without case).
bool removeFromRoot(const QString& part, const QString& text, const QByteArray& bytes,
                    QStringView local, const char* attr, const QStringList& values,
                    std::vector<Edit>& edits, QString* error)
{
    XmlWalk x(part, text, bytes);
    qint64 start = -1;
    while (x.next()) {
        if (x.level() != 2 || x.name() != local)
            continue;
        if (x.isStart())
            start = values.contains(x.attr(attr).toString(), Qt::CaseInsensitive) ? x.start() : -1;
        else if (start >= 0)
            edits.push_back({start, x.end() - start, QString()});
    }
    if (x.failed()) {
        *error = x.fault();
        return false;
    }
    return true;
}

bool editPart(
    Package& p, ZipEditor& zip, const QString& part,
    const std::function<bool(const QString&, const QByteArray&, std::vector<Edit>&)>& change,
    QString* error)
{
    QByteArray bytes;
    QString text;
    if (!p.read(part, bytes, text, error))
        return false;
    std::vector<Edit> edits;
    if (!change(text, bytes, edits))
        return false;
    QString edited;
    if (!applyEdits(part, text, std::move(edits), edited, error))
        return false;
    return zip.replace(p.entry(part), edited.toUtf8(), error);
}

}  // namespace

QString SheetEscapedText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF)
            out += QStringLiteral("_x%1_").arg(QString::number(u, 16).toUpper(), 4, QChar(u'0'));
        else if (isEscapeAt(text, i))
            out += QLatin1String("_x005F_");
        else
            out += text[i];
    }
    return out;
}

bool WriteSheetBlock(const QByteArray& bytes, const QString& sheetName, const SheetBlock& block,
                     const QLocale& locale, QByteArray& out, QString* error)
{
    out.clear();
    Package p;
    if (!p.open(bytes, error))
        return false;
    // The last sheet of that name, as the grid reads it.
    const SheetEntry* target = nullptr;
    const SheetEntry* sameButCase = nullptr;
    for (const SheetEntry& s : p.m_sheets) {
        if (s.name == sheetName)
            target = &s;
        else if (s.name.compare(sheetName, Qt::CaseInsensitive) == 0)
            sameButCase = &s;
    }
    if (!target && sameButCase) {
        // The spreadsheet program takes sheet names without case: a second sheet of that
        // name would make the workbook unreadable to it.
        *error = QStringLiteral("sheet name \"%1\" is taken by sheet \"%2\"")
                     .arg(sheetName, sameButCase->name);
        return false;
    }
    std::vector<bool> styles;
    if (!dateStyles(p, styles, error))
        return false;
    ZipEditor zip;
    if (!zip.open(bytes, error))
        return false;
    SheetWriter writer(block, styles, locale);
    QByteArray sheet;
    if (target) {
        const Relationship* r = p.relationship(target->id);
        if (!r || r->part.isEmpty() || !p.contains(r->part)) {
            *error = QStringLiteral("sheet relationship %1 missing").arg(target->id);
            return false;
        }
        if (r->type.endsWith(u"/chartsheet")) {
            *error =
                QStringLiteral("sheet %1 is a chart sheet, which holds no cells").arg(sheetName);
            return false;
        }
        QByteArray old;
        if (!p.m_zip.read(r->part, old, error) || !writer.write(r->part, old, sheet, error)
            || !zip.replace(p.entry(r->part), sheet, error))
            return false;
    } else {
        if (const QString why = badSheetName(sheetName); !why.isEmpty()) {
            *error = why;
            return false;
        }
        if (p.m_sheetsEnd < 0) {
            *error = p.m_workbook + QStringLiteral(": no list of sheets");
            return false;
        }
        if (!p.contains(kContentTypesPart)) {
            *error = QStringLiteral("part %1 missing").arg(kContentTypesPart);
            return false;
        }
        const QString ns = p.m_mainNs.isEmpty() ? QStringLiteral(
                               "http://schemas.openxmlformats.org/"
                               "spreadsheetml/2006/main")
                                                : p.m_mainNs;
        const QByteArray empty = QStringLiteral(
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\" "
                                     "standalone=\"yes\"?>\n<worksheet xmlns=\"%1\">"
                                     "<dimension ref=\"A1\"/><sheetData/></worksheet>")
                                     .arg(ns.toHtmlEscaped())
                                     .toUtf8();
        const QString folder = folderOf(p.m_workbook);
        QString part;
        QString target;
        for (int n = 1; part.isEmpty(); ++n) {
            target = QStringLiteral("worksheets/sheet%1.xml").arg(n);
            const QString candidate = resolvePackagePart(folder, target);
            if (!p.contains(candidate) && !p.contains(relationshipsOf(candidate)))
                part = candidate;
        }
        QString id;
        for (qsizetype n = qsizetype(p.m_rels.size()) + 1; id.isEmpty(); ++n)
            if (!p.relationship(QStringLiteral("rId%1").arg(n)))
                id = QStringLiteral("rId%1").arg(n);
        qint64 sheetId = 0;
        for (const SheetEntry& s : p.m_sheets)
            sheetId = std::max(sheetId, s.sheetId);
        if (sheetId >= qint64(UINT32_MAX)) {
            *error = p.m_workbook + QStringLiteral(": sheet number out of range");
            return false;
        }
        const Relationship* sibling = p.relationshipOfType(u"/worksheet");
        const QString type = sibling ? sibling->type
                                     : kRelationshipsNs + QStringLiteral("/worksheet");
        if (!writer.write(part, empty, sheet, error) || !zip.replace(part, sheet, error))
            return false;
        const QString sheetTag =
            p.m_relsPrefix.isNull()
                ? QStringLiteral("<%1 xmlns:r=\"%2\" name=\"%3\" sheetId=\"%4\" r:id=\"%5\"/>")
                      .arg(qualified(p.m_sheetsPrefix, u"sheet"), kRelationshipsNs,
                           sheetName.toHtmlEscaped(), QString::number(sheetId + 1), id)
                : QStringLiteral("<%1 name=\"%2\" sheetId=\"%3\" %4=\"%5\"/>")
                      .arg(qualified(p.m_sheetsPrefix, u"sheet"), sheetName.toHtmlEscaped(),
                           QString::number(sheetId + 1), qualified(p.m_relsPrefix, u"id"), id);
        QString workbook;
        if (!applyEdits(p.m_workbook, p.m_workbookText, {{p.m_sheetsEnd, 0, sheetTag}}, workbook,
                        error)
            || !zip.replace(p.entry(p.m_workbook), workbook.toUtf8(), error))
            return false;
        const auto addRelationship = [&](const QString& t, const QByteArray& b,
                                         std::vector<Edit>& edits) {
            return appendToRoot(
                p.m_workbookRels, t, b,
                [&](const QString& prefix) {
                    return QStringLiteral("<%1 Id=\"%2\" Type=\"%3\" Target=\"%4\"/>")
                        .arg(qualified(prefix, u"Relationship"), id, type.toHtmlEscaped(), target);
                },
                edits, error);
        };
        const auto addOverride = [&](const QString& t, const QByteArray& b,
                                     std::vector<Edit>& edits) {
            return appendToRoot(
                kContentTypesPart, t, b,
                [&](const QString& prefix) {
                    return QStringLiteral("<%1 PartName=\"/%2\" ContentType=\"%3\"/>")
                        .arg(qualified(prefix, u"Override"), part, kWorksheetType);
                },
                edits, error);
        };
        if (!editPart(p, zip, p.m_workbookRels, addRelationship, error)
            || !editPart(p, zip, kContentTypesPart, addOverride, error))
            return false;
    }
    // The calculation chain lists the cells holding formulas; one that lists a cell whose
    // formula was written over makes the spreadsheet program repair the workbook. Dropped,
    // it is built again.
    const Relationship* chain = p.relationshipOfType(u"/calcChain");
    if (target && writer.formulasReplaced() && chain) {
        const QString part = chain->part;
        const QString id = chain->id;
        const auto dropRelationship = [&](const QString& t, const QByteArray& b,
                                          std::vector<Edit>& edits) {
            return removeFromRoot(p.m_workbookRels, t, b, u"Relationship", "Id", {id}, edits,
                                  error);
        };
        const auto dropOverride = [&](const QString& t, const QByteArray& b,
                                      std::vector<Edit>& edits) {
            return removeFromRoot(kContentTypesPart, t, b, u"Override", "PartName", {u'/' + part},
                                  edits, error);
        };
        if ((p.contains(part) && !zip.remove(p.entry(part), error))
            || !editPart(p, zip, p.m_workbookRels, dropRelationship, error)
            || (p.contains(kContentTypesPart)
                && !editPart(p, zip, kContentTypesPart, dropOverride, error)))
            return false;
    }
    return zip.finish(out, error);
}

}  // namespace zfw
