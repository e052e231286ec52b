#include "grid/io/office/XlsxSheetWrite.h"

#include "grid/io/office/GuardedXml.h"
#include "grid/io/office/ZipArchive.h"

#include <QBuffer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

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

// A character XML cannot hold: a control character other than tab and line feed, U+FFFE,
// U+FFFF, or half of a surrogate pair without its other half.
bool xmlCannotHold(QStringView t, qsizetype i)
{
    const char16_t u = t[i].unicode();
    if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(u))
        return i + 1 >= t.size() || !t[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(u))
        return i == 0 || !t[i - 1].isHighSurrogate();
    return false;
}

// A "_" the reader would take as the start of an escape: "_xHHHH" followed by "_", or by a
// character that is itself written as an escape (which starts with "_").
bool isEscapeAt(QStringView t, qsizetype i)
{
    if (i + 7 > t.size() || t[i] != u'_' || t[i + 1] != u'x')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const char16_t h = t[k].unicode();
        if (!((h >= u'0' && h <= u'9') || (h >= u'a' && h <= u'f') || (h >= u'A' && h <= u'F')))
            return false;
    }
    return t[i + 6] == u'_' || xmlCannotHold(t, i + 6);
}

// The bytes of a part, checked to be UTF-8 as the XML reader will decode them: positions the
// reader gives in characters are turned into byte positions by counting.
bool checkUtf8(const QString& part, const QByteArray& bytes, QString* error)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight bytes at a time while they are ASCII, the bulk of a sheet.
        if (i + 8 <= n) {
            quint64 w;
            std::memcpy(&w, b + i, 8);
            if ((w & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = b[i];
        int more = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else {
            break;
        }
        bool ok = i + more < n;
        for (int k = 1; ok && k <= more; ++k) {
            ok = (b[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF do not decode back to these bytes.
        if (!ok || (more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            break;
        i += more + 1;
    }
    if (i < n) {
        *error = part + QStringLiteral(": not UTF-8");
        return false;
    }
    // The XML reader would decode by a declared encoding; only UTF-8 keeps positions countable.
    if (bytes.startsWith("<?xml")) {
        const qsizetype close = bytes.indexOf("?>");
        static const QRegularExpression encoding(
            QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
        const QRegularExpressionMatch m = encoding.match(
            QString::fromLatin1(bytes.left(close < 0 ? 0 : close)));
        if (m.hasMatch() && m.captured(1).compare(u"UTF-8", Qt::CaseInsensitive) != 0
            && m.captured(1).compare(u"UTF8", Qt::CaseInsensitive) != 0) {
            *error = part + QStringLiteral(": not UTF-8 (declared %1)").arg(m.captured(1));
            return false;
        }
    }
    return true;
}

// Byte positions of UTF-8 text from its positions in UTF-16 units, counted forward from the
// last position asked for (positions asked for grow as the document is read).
class Utf8Positions {
public:
    Utf8Positions(const QByteArray& bytes, qsizetype firstByte)
        : m_bytes(reinterpret_cast<const unsigned char*>(bytes.constData())), m_size(bytes.size()),
          m_byte(firstByte)
    {
    }
    qint64 byteOf(qint64 units)
    {
        if (units < m_units) {
            // Backwards: counted again from the start (not needed by the walks here).
            m_units = 0;
            m_byte = m_first;
        }
        while (m_units < units && m_byte < m_size) {
            const unsigned char c = m_bytes[m_byte];
            if (c < 0x80) {
                ++m_byte;
                ++m_units;
            } else if (c >= 0xF0) {
                m_byte += 4;
                m_units += 2;
            } else if (c >= 0xE0) {
                m_byte += 3;
                ++m_units;
            } else {
                m_byte += 2;
                ++m_units;
            }
        }
        return std::min<qint64>(m_byte, m_size);
    }

private:
    const unsigned char* m_bytes;
    qsizetype m_size;
    qsizetype m_byte;
    qsizetype m_first = m_byte;
    qint64 m_units = 0;
};

// The guarded reading every part of a workbook is read under, giving where each tag lies in the
// part's bytes. The bytes are decoded a piece at a time, so a large sheet is never held as text.
// The reader reads one character ahead after text, so a tag's start is found from its end: a
// tag holds no "<" but its first.
class XmlWalk {
public:
    XmlWalk(QString part, const QByteArray& bytes)
        : m_part(std::move(part)), m_bytes(bytes), m_bom(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0),
          m_body(QByteArray::fromRawData(bytes.constData() + m_bom, bytes.size() - m_bom)),
          m_device(&m_body), m_xml(openDevice(m_device), bytes), m_positions(bytes, m_bom)
    {
    }

    // The next start or end tag; false at the end of the document or on a fault. With
    // captureText set, the characters between tags are kept in text().
    bool next()
    {
        while (m_xml.next()) {
            if (!m_xml.isText())
                return true;
            if (m_capture)
                m_text += m_xml.text();
        }
        return false;
    }
    void captureText(bool on)
    {
        m_capture = on;
        m_text.clear();
    }
    const QString& text() const { return m_text; }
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
    QXmlStreamAttributes attributes() const { return m_xml.reader().attributes(); }
    QString attrAnyNs(QStringView local) const { return m_xml.attrAnyNs(local); }
    QXmlStreamNamespaceDeclarations namespaces() const
    {
        return m_xml.reader().namespaceDeclarations();
    }
    // Where the tag ends (after its ">") and starts (its "<") in the bytes. The end tag of an
    // empty element ("<c/>") ends where its start tag does.
    qint64 end() { return m_positions.byteOf(m_xml.reader().characterOffset()); }
    qint64 start() { return m_bytes.lastIndexOf('<', end() - 1); }

private:
    static QIODevice* openDevice(QBuffer& device)
    {
        device.open(QIODevice::ReadOnly);
        return &device;
    }

    QString m_part;
    const QByteArray& m_bytes;
    qsizetype m_bom;
    QByteArray m_body;
    QBuffer m_device;
    GuardedXml m_xml;
    Utf8Positions m_positions;
    bool m_capture = false;
    QString m_text;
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

// A change to a part's bytes: length bytes at `at` become text.
struct Edit {
    qint64 at = 0;
    qint64 length = 0;
    QByteArray text;
};

Edit edit(qint64 at, qint64 length, const QString& text) { return {at, length, text.toUtf8()}; }

bool applyEdits(const QString& part, const QByteArray& bytes, std::vector<Edit> edits,
                QByteArray& out, QString* error)
{
    // Inserts at one place keep the order they were made in, before a replacement there.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.at < b.at; });
    qint64 size = bytes.size();
    for (const Edit& e : edits)
        size += e.text.size() - e.length;
    out.clear();
    out.reserve(std::max<qint64>(size, 0));
    qint64 at = 0;
    for (const Edit& e : edits) {
        if (e.at < at || e.at + e.length > bytes.size()) {
            *error = part + QStringLiteral(": overlapping changes");
            return false;
        }
        out.append(bytes.constData() + at, e.at - at);
        out.append(e.text);
        at = e.at + e.length;
    }
    out.append(bytes.constData() + at, bytes.size() - at);
    return true;
}

QString textOf(const QByteArray& bytes, qint64 from, qint64 to)
{
    return QString::fromUtf8(bytes.constData() + from, to - from);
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

// A start tag of an element without content ("<x/>") opened to hold content.
QString opened(const QString& tag) { return tag.chopped(2).trimmed() + u'>'; }

// --- Formulas moved to another cell ------------------------------------------------------------

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\' || c == u'?' || c == u'$';
}

// A reference's column or row moved by d when relative (no "$"); false when it leaves the sheet.
bool moved(bool absolute, int& value, int d, int max)
{
    if (!absolute)
        value += d;
    return value >= 1 && value <= max;
}

// The formula of a cell as a cell dCol columns right and dRow rows down holds it: relative
// references move, absolute ones stay, and one moved off the sheet becomes #REF!, as the
// spreadsheet program gives it to the other cells of a formula filled across them.
QString movedFormula(const QString& f, int dCol, int dRow)
{
    static const QRegularExpression cell(QStringLiteral("^(\\$?)([A-Za-z]{1,3})(\\$?)(\\d{1,7})$"));
    static const QRegularExpression column(QStringLiteral("^(\\$?)([A-Za-z]{1,3})$"));
    static const QRegularExpression rowNumber(QStringLiteral("^(\\$?)(\\d{1,7})$"));
    QString out;
    out.reserve(f.size() + 8);
    qsizetype i = 0;
    const auto tokenAt = [&](qsizetype from) {
        qsizetype j = from;
        while (j < f.size() && isNameChar(f[j]))
            ++j;
        return j;
    };
    const auto nextNonSpace = [&](qsizetype j) {
        while (j < f.size() && f[j] == u' ')
            ++j;
        return j < f.size() ? f[j] : QChar();
    };
    const auto movedColumn = [&](const QRegularExpressionMatch& m, QString& text) {
        int col = ColumnNumber(m.captured(2));
        if (col == 0 || !moved(!m.captured(1).isEmpty(), col, dCol, kMaxSheetCols))
            return false;
        text = m.captured(1) + ColumnLetters(col);
        return true;
    };
    const auto movedRow = [&](const QRegularExpressionMatch& m, QString& text) {
        int row = m.captured(2).toInt();
        if (row == 0 || !moved(!m.captured(1).isEmpty(), row, dRow, kMaxSheetRows))
            return false;
        text = m.captured(1) + QString::number(row);
        return true;
    };
    while (i < f.size()) {
        const QChar c = f[i];
        if (c == u'"' || c == u'\'') {
            // A text, or a quoted sheet name: copied whole (a doubled quote stays inside).
            qsizetype j = i + 1;
            while (j < f.size() && !(f[j] == c && (j + 1 >= f.size() || f[j + 1] != c)))
                j += f[j] == c ? 2 : 1;
            out += QStringView(f).mid(i, std::min(j + 1, f.size()) - i);
            i = j + 1;
            continue;
        }
        if (c == u'[') {
            // A workbook index or a table's column: copied whole.
            int depth = 0;
            qsizetype j = i;
            for (; j < f.size(); ++j) {
                depth += f[j] == u'[' ? 1 : f[j] == u']' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            out += QStringView(f).mid(i, std::min(j + 1, f.size()) - i);
            i = j + 1;
            continue;
        }
        if (!isNameChar(c) || (i > 0 && isNameChar(f[i - 1]))) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype end = tokenAt(i);
        const QString token = f.mid(i, end - i);
        QString text;
        if (const QRegularExpressionMatch m = cell.match(token);
            m.hasMatch() && nextNonSpace(end) != u'(' && ColumnNumber(m.captured(2)) > 0) {
            QRegularExpressionMatch colPart = column.match(m.captured(1) + m.captured(2));
            QRegularExpressionMatch rowPart = rowNumber.match(m.captured(3) + m.captured(4));
            QString colText;
            QString rowText;
            const bool ok = movedColumn(colPart, colText) && movedRow(rowPart, rowText);
            out += ok ? colText + rowText : QStringLiteral("#REF!");
            i = end;
            continue;
        }
        // Whole columns ("A:C") and whole rows ("1:3").
        if (end < f.size() && f[end] == u':') {
            const qsizetype end2 = tokenAt(end + 1);
            const QString second = f.mid(end + 1, end2 - end - 1);
            const QRegularExpressionMatch a = column.match(token);
            const QRegularExpressionMatch b = column.match(second);
            const QRegularExpressionMatch ra = rowNumber.match(token);
            const QRegularExpressionMatch rb = rowNumber.match(second);
            QString t1;
            QString t2;
            bool ok = false;
            bool matched = false;
            if (a.hasMatch() && b.hasMatch() && ColumnNumber(a.captured(2)) > 0
                && ColumnNumber(b.captured(2)) > 0) {
                matched = true;
                ok = movedColumn(a, t1) && movedColumn(b, t2);
            } else if (ra.hasMatch() && rb.hasMatch()) {
                matched = true;
                ok = movedRow(ra, t1) && movedRow(rb, t2);
            }
            if (matched) {
                out += ok ? t1 + u':' + t2 : QStringLiteral("#REF!");
                i = end2;
                continue;
            }
        }
        out += token;
        i = end;
    }
    return out;
}

// --- The package -----------------------------------------------------------------------------

struct Relationship {
    QString id;
    QString type;
    QString part;  // resolved; empty for an external target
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
        if (contains(QStringLiteral("_rels/.rels"))) {
            if (!read(QStringLiteral("_rels/.rels"), b, error))
                return false;
            std::vector<Relationship> root;
            if (!readRelationships(QStringLiteral("_rels/.rels"), QString(), b, root, error))
                return false;
            for (const Relationship& r : root)
                if (r.type.endsWith(u"/officeDocument") && !r.part.isEmpty()) {
                    m_workbook = r.part;
                    break;
                }
        }
        if (!read(m_workbook, m_workbookBytes, error))
            return false;
        if (!readWorkbook(error))
            return false;
        m_workbookRels = relationshipsOf(m_workbook);
        if (!read(m_workbookRels, m_relsBytes, error))
            return false;
        return readRelationships(m_workbookRels, folderOf(m_workbook), m_relsBytes, m_rels, error);
    }

    bool contains(const QString& part) const { return m_names.contains(part.toLower()); }
    // The entry's name as the archive spells it.
    QString entry(const QString& part) const { return m_names.value(part.toLower(), part); }
    bool read(const QString& part, QByteArray& bytes, QString* error)
    {
        return m_zip.read(part, bytes, error) && checkUtf8(part, bytes, error);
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
    // The edit that asks the spreadsheet program for a full calculation when it opens the
    // workbook: the results stored with formulas may be stale once cells changed.
    Edit fullCalculationOnLoad() const
    {
        if (m_calcPrStart >= 0) {
            const QString tag = textOf(m_workbookBytes, m_calcPrStart, m_calcPrEnd);
            return edit(m_calcPrStart, m_calcPrEnd - m_calcPrStart,
                        withAttribute(tag, QStringLiteral("fullCalcOnLoad"), QStringLiteral("1")));
        }
        return edit(
            m_calcPrAt, 0,
            QStringLiteral("<%1 fullCalcOnLoad=\"1\"/>").arg(qualified(m_rootPrefix, u"calcPr")));
    }

    QString m_workbook;
    QString m_workbookRels;
    QByteArray m_workbookBytes;
    QByteArray m_relsBytes;
    std::vector<SheetEntry> m_sheets;
    std::vector<Relationship> m_rels;
    QString m_mainNs;
    QString m_relsPrefix;     // of the relationships namespace in the workbook; null: none
    qint64 m_sheetsEnd = -1;  // where a new <sheet> goes, before the end tag of <sheets>
    QString m_sheetsPrefix;
    bool m_date1904 = false;
    ZipReader m_zip;

private:
    bool readWorkbook(QString* error)
    {
        XmlWalk x(m_workbook, m_workbookBytes);
        // The elements a calculation setting comes before, in the order the schema gives.
        static const QStringList after = {
            QStringLiteral("oleSize"),        QStringLiteral("customWorkbookViews"),
            QStringLiteral("pivotCaches"),    QStringLiteral("smartTagPr"),
            QStringLiteral("smartTagTypes"),  QStringLiteral("webPublishing"),
            QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
            QStringLiteral("extLst")};
        while (x.next()) {
            if (x.isStart() && x.level() == 1) {
                m_mainNs = x.namespaceUri().toString();
                m_rootPrefix = x.prefix();
                for (const QXmlStreamNamespaceDeclaration& d : x.namespaces())
                    if (d.namespaceUri() == kRelationshipsNs
                        || d.namespaceUri() == kStrictRelationshipsNs)
                        m_relsPrefix = d.prefix().toString();
            } else if (x.isEnd() && x.level() == 1) {
                if (m_calcPrAt < 0)
                    m_calcPrAt = x.start();
            } else if (x.isStart() && x.level() == 2 && x.name() == u"sheets") {
                m_sheetsPrefix = x.prefix();
            } else if (x.isStart() && x.level() == 2 && x.name() == u"workbookPr") {
                const QStringView d = x.attr("date1904");
                m_date1904 = d == u"1" || d == u"true";
            } else if (x.isStart() && x.level() == 2 && x.name() == u"calcPr"
                       && m_calcPrStart < 0) {
                m_calcPrStart = x.start();
                m_calcPrEnd = x.end();
            } else if (x.isStart() && x.level() == 2 && m_calcPrAt < 0
                       && after.contains(x.name())) {
                m_calcPrAt = x.start();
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
                                  std::vector<Relationship>& out, QString* error)
    {
        XmlWalk x(part, bytes);
        while (x.next()) {
            if (x.level() != 2 || x.name() != u"Relationship" || !x.isStart())
                continue;
            Relationship r;
            r.id = x.attr("Id").toString();
            r.type = x.attr("Type").toString();
            if (x.attr("TargetMode") != u"External")
                r.part = resolvePackagePart(base, x.attr("Target"));
            out.push_back(std::move(r));
        }
        if (x.failed()) {
            *error = x.fault();
            return false;
        }
        return true;
    }

    QHash<QString, QString> m_names;  // lower case: as spelled
    QString m_rootPrefix;
    qint64 m_calcPrStart = -1;
    qint64 m_calcPrEnd = -1;
    qint64 m_calcPrAt = -1;  // where a new calcPr goes
};

// --- Cell styles ---------------------------------------------------------------------------

// The workbook's cell styles: how each shows a number (the reader's format kinds), and the
// styles added to show dates and times in cells whose own style does not.
class CellStyles {
public:
    bool read(Package& p, QString* error)
    {
        // Where the reader finds them, so that a cell reads back as it was written.
        if (!p.contains(m_part))
            return true;
        if (!p.read(m_part, m_bytes, error))
            return false;
        QHash<int, int> custom;
        XmlWalk x(m_part, m_bytes);
        bool inCellXfs = false;
        qint64 xfStart = -1;
        while (x.next()) {
            if (x.isStart() && x.name() == u"numFmt") {
                custom.insert(x.attr("numFmtId").toInt(), SheetFormatKind(x.attr("formatCode")));
            } else if (x.level() == 2 && x.name() == u"cellXfs") {
                inCellXfs = x.isStart();
                if (x.isStart()) {
                    m_prefix = x.prefix();
                    m_listStart = x.start();
                    m_listTagEnd = x.end();
                } else if (m_listEnd < 0) {
                    m_listEnd = x.end() == m_listTagEnd ? -2 : x.start();
                }
            } else if (inCellXfs && x.level() == 3 && x.name() == u"xf") {
                if (x.isStart()) {
                    xfStart = x.start();
                    const int id = x.attr("numFmtId").toInt();
                    const int builtin = SheetBuiltinFormatKind(id);
                    m_kinds.push_back(builtin != 0 ? builtin : custom.value(id, 0));
                } else {
                    m_xfs.push_back({xfStart, x.end()});
                }
            }
        }
        if (x.failed()) {
            *error = x.fault();
            return false;
        }
        return true;
    }

    // How a cell of style s shows a number; a style the workbook lacks shows it plainly.
    int kind(qint64 s) const
    {
        return s >= 0 && s < qint64(m_kinds.size()) ? m_kinds[size_t(s)] : 0;
    }
    bool date1904 = false;

    // The index of a style like style s that shows a number as format kind `kind` (a date, a
    // time, or both), added when not yet; -1 when the workbook's styles cannot take one.
    qint64 showing(qint64 s, int kind)
    {
        if (m_listEnd < 0 || m_xfs.size() != m_kinds.size())
            return -1;
        if (s < 0 || s >= qint64(m_xfs.size()))
            s = 0;
        const qint64 key = s * 4 + kind;
        if (const auto it = m_added.find(key); it != m_added.end())
            return it.value();
        const int numFmtId = kind == 2 ? 21 : kind == 3 ? 22 : 14;
        QString xf;
        if (s < qint64(m_xfs.size())) {
            const auto [from, to] = m_xfs[size_t(s)];
            const QString whole = textOf(m_bytes, from, to);
            const qsizetype tagEnd = whole.indexOf(u'>') + 1;
            QString tag = whole.left(tagEnd);
            tag = withAttribute(tag, QStringLiteral("numFmtId"), QString::number(numFmtId));
            tag = withAttribute(tag, QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
            xf = tag + whole.mid(tagEnd);
        } else {
            xf = QStringLiteral(
                     "<%1 numFmtId=\"%2\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                     "applyNumberFormat=\"1\"/>")
                     .arg(qualified(m_prefix, u"xf"))
                     .arg(numFmtId);
        }
        const qint64 index = qint64(m_kinds.size()) + m_added.size();
        m_newXfs += xf;
        m_added.insert(key, index);
        return index;
    }

    bool added() const { return !m_added.isEmpty(); }
    // The styles part with the styles added.
    bool edited(QByteArray& out, QString* error) const
    {
        const qint64 count = qint64(m_kinds.size()) + m_added.size();
        const QString tag = textOf(m_bytes, m_listStart, m_listTagEnd);
        std::vector<Edit> edits{edit(m_listStart, m_listTagEnd - m_listStart,
                                     withAttribute(tag, QStringLiteral("count"),
                                                   QString::number(count))),
                                edit(m_listEnd, 0, m_newXfs)};
        return applyEdits(m_part, m_bytes, std::move(edits), out, error);
    }
    const QString& part() const { return m_part; }

private:
    QString m_part = QStringLiteral("xl/styles.xml");
    QByteArray m_bytes;
    QString m_prefix;
    std::vector<int> m_kinds;
    std::vector<std::pair<qint64, qint64>> m_xfs;  // each xf element's bytes
    qint64 m_listStart = -1;
    qint64 m_listTagEnd = -1;
    qint64 m_listEnd = -1;  // where added styles go; -2: an empty <cellXfs/>
    QHash<qint64, qint64> m_added;
    QString m_newXfs;
};

// --- The worksheet ---------------------------------------------------------------------------

// A cell of a row the block crosses, where it lies, and for a cell of the block what it holds.
struct CellAt {
    int col = 0;
    qint64 start = 0;
    qint64 end = 0;
    bool explicitRef = false;
    QString style;
    QString type;
    bool formula = false;
    QString value;  // of its <v>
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

QString areaText(const CellArea& a)
{
    return a.cols() == 1 && a.rows() == 1 ? refText(a.first)
                                          : refText(a.first) + u':' + refText(a.last);
}

// A formula filled across cells (a shared formula) whose first cell, which holds its text, lies
// in the block, and the cells outside the block that use it.
struct SharedFormula {
    CellRef first;
    QString text;
    QString attributes;  // of its <f> but t, ref and si
    struct User {
        CellRef cell;
        qint64 start;  // of its <f> element
        qint64 end;
    };
    std::vector<User> users;
};

class SheetWriter {
public:
    SheetWriter(const SheetBlock& block, CellStyles& styles, const QLocale& locale)
        : m_block(block), m_styles(styles), m_locale(locale)
    {
        for (const SheetCell& c : block.cells)
            m_texts.insert(key(c.ref), &c.text);
    }

    bool formulasReplaced() const { return m_formulasReplaced; }

    // The texts the grid reads from cells of the block that hold a text (shared or inline) or
    // a date value; error values are not texts.
    void setShownTexts(const std::vector<SheetCell>& cells)
    {
        for (const SheetCell& c : cells)
            if (!c.error)
                m_shown.insert(key(c.ref), c.text);
    }

    bool write(const QString& part, const QByteArray& bytes, QByteArray& out, QString* error)
    {
        m_bytes = &bytes;
        if (!checkUtf8(part, bytes, error) || !scan(part, bytes, error))
            return false;
        std::vector<Edit> edits = std::move(m_edits);
        if (!m_block.cells.empty())
            widenDimension(edits);
        moveSharedFormulas(edits);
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
                cells += cellMarkup({c, r}, nullptr, false).value_or(QString());
            if (cells.isEmpty())
                continue;
            const QString row = QStringLiteral("<%1 r=\"%2\">%3</%1>")
                                    .arg(qualified(m_prefix, u"row"))
                                    .arg(r)
                                    .arg(cells);
            if (m_sheetDataEmpty)
                newRows += row;
            else
                edits.push_back(edit(insertAt, 0, row));
        }
        if (m_sheetDataEmpty && !newRows.isEmpty()) {
            const QString tag = textOf(bytes, m_sheetDataStart, m_sheetDataTagEnd);
            edits.push_back(edit(m_sheetDataStart, m_sheetDataTagEnd - m_sheetDataStart,
                                 opened(tag) + newRows + QStringLiteral("</")
                                     + qualified(m_prefix, u"sheetData") + u'>'));
        }
        return applyEdits(part, bytes, std::move(edits), out, error);
    }

private:
    static qint64 key(CellRef c) { return qint64(c.row) * (kMaxSheetCols + 1) + c.col; }
    const QString* textAt(CellRef c) const { return m_texts.value(key(c), nullptr); }

    // True when the cell as it is already reads as text: a plain number or boolean shown so,
    // or a text or date value the grid reads as it. A text cell reading "True" or "12.5" stays
    // a text: written anew it would turn into the value its text reads as.
    bool holds(CellRef ref, const CellAt& cell, const QString& text) const
    {
        if (cell.formula)
            return false;
        if (!cell.type.isEmpty() && cell.type != u"n" && cell.type != u"b") {
            const auto shown = m_shown.constFind(key(ref));
            return shown != m_shown.cend() && *shown == text;
        }
        if (cell.value.isEmpty())
            return false;
        if (cell.type == u"b")
            return SheetBooleanText(cell.value.trimmed() == u"1") == text;
        bool ok = false;
        const double v = cell.value.trimmed().toDouble(&ok);
        return ok && std::isfinite(v)
               && SheetSerialText(v, m_styles.kind(cell.style.toLongLong()), m_styles.date1904,
                                  m_locale)
                      == text;
    }

    // A cell of the block as it is written: the value its text reads as (a number, a boolean,
    // a date or a time), or an inline string, or empty; null when the cell (old, which already
    // reads as the text) stays as it is. An emptied cell keeps its element when it has a style,
    // or when the next cell counts its column from this one (it has no reference); else it is
    // left out.
    std::optional<QString> cellMarkup(CellRef ref, const CellAt* old, bool keepEmpty)
    {
        const QString* text = textAt(ref);
        if (text && old && holds(ref, *old, *text))
            return std::nullopt;
        QString style = old ? old->style : QString();
        const bool styled = !style.isEmpty() && style != u"0";
        const QString c = qualified(m_prefix, u"c");
        if (!text) {
            const QString open = QStringLiteral("<%1 r=\"%2\"").arg(c, refText(ref));
            return styled || keepEmpty
                       ? open
                             + (styled ? QStringLiteral(" s=\"%1\"").arg(style.toHtmlEscaped())
                                       : QString())
                             + QStringLiteral("/>")
                       : QString();
        }
        // A cell without a style has the first one.
        const qint64 s = style.toLongLong();
        SheetTypedValue v = SheetValueOfText(*text, m_styles.kind(s), m_styles.date1904, m_locale);
        if (v.type == SheetTypedValue::Serial) {
            // A date or a time in a cell whose style does not show one gets a style that does.
            const qint64 shown = m_styles.showing(s, v.formatKind);
            if (shown >= 0) {
                style = QString::number(shown);
                v.type = SheetTypedValue::Number;
            } else {
                v.type = SheetTypedValue::Text;
            }
        }
        QString open = QStringLiteral("<%1 r=\"%2\"").arg(c, refText(ref));
        if (!style.isEmpty() && style != u"0")
            open += QStringLiteral(" s=\"%1\"").arg(style.toHtmlEscaped());
        const QString vTag = qualified(m_prefix, u"v");
        switch (v.type) {
        case SheetTypedValue::Boolean:
            return QStringLiteral("%1 t=\"b\"><%2>%3</%2></%4>")
                .arg(open, vTag, v.number != 0 ? QStringLiteral("1") : QStringLiteral("0"), c);
        case SheetTypedValue::Number:
            return QStringLiteral("%1><%2>%3</%2></%4>")
                .arg(open, vTag, SheetNumberText(v.number, QLocale::c()), c);
        case SheetTypedValue::Serial:
        case SheetTypedValue::Text: break;
        }
        const QString t = SheetEscapedText(*text);
        const bool keepSpaces = t.trimmed() != t || t.contains(u'\n');
        return QStringLiteral("%1 t=\"inlineStr\"><%2><%3%4>%5</%3></%2></%6>")
            .arg(open, qualified(m_prefix, u"is"), qualified(m_prefix, u"t"),
                 keepSpaces ? QStringLiteral(" xml:space=\"preserve\"") : QString(),
                 t.toHtmlEscaped(), c);
    }

    void writeRow(const RowAt& row, std::vector<Edit>& edits)
    {
        const int first = m_block.area.first.col;
        const int last = m_block.area.last.col;
        int col = first;  // the next column of the block not yet written
        QString pending;
        const auto newCellsBefore = [&](int limit) {
            for (; col < limit && col <= last; ++col)
                pending += cellMarkup({col, row.number}, nullptr, false).value_or(QString());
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
                edits.push_back(edit(e.start, 0, std::exchange(pending, QString())));
            const bool nextCounts = i + 1 < row.cells.size() && !row.cells[i + 1].explicitRef;
            if (const std::optional<QString> markup = cellMarkup({e.col, row.number}, &e,
                                                                 nextCounts))
                edits.push_back(edit(e.start, e.end - e.start, *markup));
            col = e.col + 1;
        }
        newCellsBefore(last + 1);
        const QString tag = textOf(*m_bytes, row.start, row.tagEnd);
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
            newTag = opened(newTag) + pending + QStringLiteral("</") + qualified(m_prefix, u"row")
                     + u'>';
            pending.clear();
        }
        if (newTag != tag)
            edits.push_back(edit(row.start, row.tagEnd - row.start, newTag));
        if (!pending.isEmpty())
            edits.push_back(edit(insertAt, 0, pending));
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
        const QString ref = areaText(joined);
        if (ref == m_dimensionRef)
            return;
        const QString tag = textOf(*m_bytes, m_dimensionStart, m_dimensionEnd);
        edits.push_back(edit(m_dimensionStart, m_dimensionEnd - m_dimensionStart,
                             withAttribute(tag, QStringLiteral("ref"), ref)));
    }

    // A formula filled across cells whose first cell the block takes goes on in the cells
    // outside it: the first of them holds the formula (moved as the spreadsheet program moves
    // it) for the others, or, where some lie left of it, each holds its own.
    void moveSharedFormulas(std::vector<Edit>& edits) const
    {
        const QString f = qualified(m_prefix, u"f");
        for (auto it = m_shared.begin(); it != m_shared.end(); ++it) {
            const SharedFormula& sf = it.value();
            if (sf.users.empty())
                continue;
            CellArea box{sf.users.front().cell, sf.users.front().cell};
            for (const SharedFormula::User& u : sf.users) {
                box.first = {std::min(box.first.col, u.cell.col),
                             std::min(box.first.row, u.cell.row)};
                box.last = {std::max(box.last.col, u.cell.col), std::max(box.last.row, u.cell.row)};
            }
            const auto moved = [&](CellRef to) {
                return movedFormula(sf.text, to.col - sf.first.col, to.row - sf.first.row)
                    .toHtmlEscaped();
            };
            const SharedFormula::User& head = sf.users.front();
            if (box.first.col == head.cell.col && box.first.row == head.cell.row) {
                edits.push_back(
                    edit(head.start, head.end - head.start,
                         QStringLiteral("<%1 t=\"shared\" ref=\"%2\" si=\"%3\"%4>%5</%1>")
                             .arg(f, areaText(box), it.key(), sf.attributes, moved(head.cell))));
                continue;
            }
            for (const SharedFormula::User& u : sf.users)
                edits.push_back(
                    edit(u.start, u.end - u.start,
                         QStringLiteral("<%1%2>%3</%1>").arg(f, sf.attributes, moved(u.cell))));
        }
    }

    // Finds the rows and cells the block touches and what else must change with it, and checks
    // that writing them harms nothing else: rows and cells in order, array formulas that do not
    // reach across the block's edge. The results stored with formulas outside the block are
    // dropped: they were computed from the cells before.
    bool scan(const QString& part, const QByteArray& bytes, QString* error)
    {
        XmlWalk x(part, bytes);
        const CellArea& area = m_block.area;
        bool inSheetData = false;
        bool sawSheetData = false;
        int rowNumber = 0;
        int col = 0;
        bool rowInBlock = false;
        bool inRow = false;
        CellRef cell;
        bool cellInBlock = false;
        bool cellHasFormula = false;
        qint64 valueStart = -1;
        QString sharedUser;  // si of the cell's shared formula, when it uses one of m_shared
        RowAt row;
        CellAt at;
        std::vector<CellArea> arrays;  // array formulas' areas, of rows not yet passed
        QSet<QString> usedBefore;      // shared formulas used outside the block before the first
        const auto fault = [&](const QString& why) {
            x.fail(why);
            return false;
        };
        const auto inArray = [&](CellRef c) {
            return std::any_of(arrays.begin(), arrays.end(),
                               [&](const CellArea& a) { return inside(a, c); });
        };
        const auto step = [&]() -> bool {
            const int level = x.level();
            const QStringView name = x.name();
            if (level == 5 && inRow && (name == u"f" || name == u"v")) {
                if (name == u"f") {
                    if (x.isStart())
                        return formulaStart(x, cell, cellInBlock, at, arrays, usedBefore,
                                            cellHasFormula, sharedUser);
                    if (!sharedUser.isEmpty() && !cellInBlock) {
                        m_shared[sharedUser].users.push_back({cell, m_formulaStart, x.end()});
                        sharedUser.clear();
                    }
                    if (m_capturingFormula) {
                        m_shared[m_capturingFormula.value()].text = x.text();
                        m_capturingFormula.reset();
                        x.captureText(false);
                    }
                } else if (name == u"v") {
                    if (x.isStart()) {
                        valueStart = x.start();
                        if (cellInBlock && rowInBlock)
                            x.captureText(true);
                    } else {
                        if (cellInBlock && rowInBlock) {
                            at.value = x.text();
                            x.captureText(false);
                        }
                        // A result computed from the cells before the block was written.
                        if (!cellInBlock && (cellHasFormula || inArray(cell)))
                            m_edits.push_back({valueStart, x.end() - valueStart, {}});
                    }
                }
                return true;
            }
            if (level == 4 && inRow && name == u"c") {
                if (x.isStart()) {
                    cell = {col + 1, rowNumber};
                    const QStringView r = x.attr("r");
                    if (!r.isEmpty() && !ParseCellRef(r, cell))
                        return fault(QStringLiteral("bad cell reference %1").arg(r));
                    if (cell.row != rowNumber || cell.col <= col || cell.col > kMaxSheetCols)
                        return fault(QStringLiteral("cell %1 out of order").arg(refText(cell)));
                    col = cell.col;
                    cellInBlock = inside(area, cell);
                    cellHasFormula = false;
                    if (rowInBlock) {
                        at = CellAt{};
                        at.col = cell.col;
                        at.start = x.start();
                        at.explicitRef = !r.isEmpty();
                        at.style = x.attr("s").toString();
                        at.type = x.attr("t").toString();
                    }
                } else if (rowInBlock) {
                    at.end = x.end();
                    row.lastCellEnd = x.end();
                    row.cells.push_back(std::move(at));
                }
                return true;
            }
            if (level == 2 && name == u"dimension" && x.isStart()) {
                m_dimensionStart = x.start();
                m_dimensionEnd = x.end();
                m_dimensionRef = x.attr("ref").toString();
            } else if (level == 1 && x.isStart() && name != u"worksheet") {
                return fault(QStringLiteral("not a worksheet"));
            } else if (level == 2 && name == u"sheetData") {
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
            } else if (inSheetData && level == 3 && name == u"row") {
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
                    std::erase_if(arrays, [&](const CellArea& a) { return a.last.row < n; });
                } else {
                    inRow = false;
                    row.end = x.end();
                    if (rowInBlock)
                        m_rows.push_back(std::move(row));
                    else if (rowNumber < area.first.row)
                        m_beforeBlock = x.end();
                }
            } else if (name == u"row" || name == u"c") {
                // The reader takes cells wherever they are; one this would not see could
                // stand where the block is written.
                return fault(QStringLiteral("%1 element outside the sheet data").arg(name));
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
        for (auto it = m_shared.begin(); it != m_shared.end(); ++it)
            if (usedBefore.contains(it.key())) {
                *error = part
                         + QStringLiteral(
                             ": the cells written hold the first cell of a "
                             "shared formula that cells outside them use before it");
                return false;
            }
        return true;
    }

    // At the start tag of a cell's formula.
    bool formulaStart(XmlWalk& x, CellRef cell, bool cellInBlock, CellAt& at,
                      std::vector<CellArea>& arrays, QSet<QString>& usedBefore,
                      bool& cellHasFormula, QString& sharedUser)
    {
        cellHasFormula = true;
        at.formula = true;
        m_formulasReplaced = m_formulasReplaced || cellInBlock;
        const QStringView type = x.attr("t");
        const QString si = x.attr("si").toString();
        const QStringView ref = x.attr("ref");
        CellArea spread;
        if ((type == u"array" || type == u"dataTable") && ParseCellArea(ref, spread)) {
            if (overlaps(spread, m_block.area)
                && !(inside(m_block.area, spread.first) && inside(m_block.area, spread.last))) {
                x.fail(QStringLiteral("the cells written take part of the array formula over %1")
                           .arg(ref));
                return false;
            }
            arrays.push_back(spread);
        }
        if (type != u"shared")
            return true;
        if (!ref.isEmpty() && cellInBlock) {
            SharedFormula& sf = m_shared[si];
            sf = SharedFormula{};
            sf.first = cell;
            // Its other attributes (calculate always, ...) go with it.
            static const QStringList kept = {QStringLiteral("aca"), QStringLiteral("ca"),
                                             QStringLiteral("bx")};
            for (const QXmlStreamAttribute& a : x.attributes())
                if (a.namespaceUri().isEmpty() && kept.contains(a.name()))
                    sf.attributes += QStringLiteral(" %1=\"%2\"")
                                         .arg(a.name().toString(),
                                              a.value().toString().toHtmlEscaped());
            m_capturingFormula = si;
            x.captureText(true);
        } else if (!cellInBlock) {
            if (m_shared.contains(si)) {
                sharedUser = si;
                m_formulaStart = x.start();
            } else {
                usedBefore.insert(si);
            }
        }
        return true;
    }

    const SheetBlock& m_block;
    CellStyles& m_styles;
    const QLocale& m_locale;
    QHash<qint64, const QString*> m_texts;
    QHash<qint64, QString> m_shown;
    const QByteArray* m_bytes = nullptr;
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
    std::vector<Edit> m_edits;
    QHash<QString, SharedFormula> m_shared;  // by si
    std::optional<QString> m_capturingFormula;
    qint64 m_formulaStart = -1;
    bool m_formulasReplaced = false;
};

// --- Adding parts ----------------------------------------------------------------------------

// markup added as the last child of the root element, whose prefix it takes.
bool appendToRoot(const QString& part, const QByteArray& bytes,
                  const std::function<QString(const QString& prefix)>& markup,
                  std::vector<Edit>& edits, QString* error)
{
    XmlWalk x(part, bytes);
    qint64 tagStart = -1;
    qint64 tagEnd = -1;
    QString prefix;
    const size_t before = edits.size();
    while (x.next()) {
        if (x.level() != 1)
            continue;
        if (x.isStart()) {
            tagStart = x.start();
            tagEnd = x.end();
            prefix = x.prefix();
        } else if (x.end() == tagEnd) {
            const QString tag = textOf(bytes, tagStart, tagEnd);
            edits.push_back(edit(tagStart, tagEnd - tagStart,
                                 opened(tag) + markup(prefix) + QStringLiteral("</")
                                     + qualified(prefix, x.name()) + u'>'));
        } else {
            edits.push_back(edit(x.start(), 0, markup(prefix)));
        }
    }
    if (x.failed()) {
        *error = x.fault();
        return false;
    }
    if (edits.size() == before) {
        *error = part + QStringLiteral(": no root element");
        return false;
    }
    return true;
}

// Removes the children of the root element named local whose attribute attr names one of
// values (compared without case).
bool removeFromRoot(const QString& part, const QByteArray& bytes, QStringView local,
                    const char* attr, const QStringList& values, std::vector<Edit>& edits,
                    QString* error)
{
    XmlWalk x(part, bytes);
    qint64 start = -1;
    while (x.next()) {
        if (x.level() != 2 || x.name() != local)
            continue;
        if (x.isStart())
            start = values.contains(x.attr(attr).toString(), Qt::CaseInsensitive) ? x.start() : -1;
        else if (start >= 0)
            edits.push_back({start, x.end() - start, {}});
    }
    if (x.failed()) {
        *error = x.fault();
        return false;
    }
    return true;
}

bool editPart(Package& p, ZipEditor& zip, const QString& part,
              const std::function<bool(const QByteArray&, std::vector<Edit>&)>& change,
              QString* error)
{
    QByteArray bytes;
    if (!p.read(part, bytes, error))
        return false;
    std::vector<Edit> edits;
    if (!change(bytes, edits))
        return false;
    QByteArray edited;
    if (!applyEdits(part, bytes, std::move(edits), edited, error))
        return false;
    return zip.replace(p.entry(part), std::move(edited), error);
}

}  // namespace

QString SheetEscapedText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (xmlCannotHold(text, i))
            out += QStringLiteral("_x%1_").arg(QString::number(text[i].unicode(), 16).toUpper(), 4,
                                               QChar(u'0'));
        else if (isEscapeAt(text, i))
            out += QLatin1String("_x005F_");
        else
            out += text[i];
    }
    return out;
}

QString SheetNameFault(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxSheetName)
        return QStringLiteral("sheet name \"%1\" refused (1 to %2 characters)")
            .arg(name)
            .arg(kMaxSheetName);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name[i];
        if (QStringView(u":\\/?*[]").contains(ch))
            return QStringLiteral("sheet name \"%1\" refused (it holds %2)").arg(name, ch);
        // A name is an attribute of the workbook part: a character XML cannot hold there made
        // the whole workbook unreadable, or was written as "?".
        if (xmlCannotHold(name, i))
            return QStringLiteral(
                       "sheet name refused (it holds U+%1, which a workbook cannot "
                       "hold)")
                .arg(QString::number(ch.unicode(), 16).toUpper(), 4, QChar(u'0'));
    }
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("sheet name \"%1\" refused (it starts or ends with ')").arg(name);
    return {};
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
    if (!target) {
        if (const QString why = SheetNameFault(sheetName); !why.isEmpty()) {
            *error = why;
            return false;
        }
    }
    CellStyles styles;
    if (!styles.read(p, error))
        return false;
    styles.date1904 = p.m_date1904;
    ZipEditor zip;
    if (!zip.open(bytes, error))
        return false;
    SheetWriter writer(block, styles, locale);
    QByteArray sheet;
    std::vector<Edit> workbookEdits{p.fullCalculationOnLoad()};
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
        // The block's cells as the grid reads them. When they cannot be read so, every cell
        // of the block is written anew.
        XlsxReader reader(locale);
        SheetValues shown;
        QString unread;
        if (!block.cells.empty() && reader.open(bytes, &unread)
            && reader.readSheet(int(reader.sheetNames().lastIndexOf(sheetName)),
                                block.area.cols() * block.area.rows(), shown, &unread, &block.area))
            writer.setShownTexts(shown.cells);
        QByteArray old;
        if (!p.m_zip.read(r->part, old, error) || !writer.write(r->part, old, sheet, error))
            return false;
        old = QByteArray();
        if (!zip.replace(p.entry(r->part), std::move(sheet), error))
            return false;
    } else {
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
        workbookEdits.push_back(edit(p.m_sheetsEnd, 0, sheetTag));
        const auto addRelationship = [&](const QByteArray& b, std::vector<Edit>& edits) {
            return appendToRoot(
                p.m_workbookRels, b,
                [&](const QString& prefix) {
                    return QStringLiteral("<%1 Id=\"%2\" Type=\"%3\" Target=\"%4\"/>")
                        .arg(qualified(prefix, u"Relationship"), id, type.toHtmlEscaped(), target);
                },
                edits, error);
        };
        const auto addOverride = [&](const QByteArray& b, std::vector<Edit>& edits) {
            return appendToRoot(
                kContentTypesPart, b,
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
    QByteArray workbook;
    if (!applyEdits(p.m_workbook, p.m_workbookBytes, std::move(workbookEdits), workbook, error)
        || !zip.replace(p.entry(p.m_workbook), std::move(workbook), error))
        return false;
    // Dates and times written into cells whose style showed none got styles that do.
    if (styles.added()) {
        QByteArray edited;
        if (!styles.edited(edited, error)
            || !zip.replace(p.entry(styles.part()), std::move(edited), error))
            return false;
    }
    // The calculation chain lists the cells holding formulas; one that lists a cell whose
    // formula was written over makes the spreadsheet program repair the workbook. Dropped,
    // it is built again.
    const Relationship* chain = p.relationshipOfType(u"/calcChain");
    if (target && writer.formulasReplaced() && chain) {
        const QString part = chain->part;
        const QString id = chain->id;
        const auto dropRelationship = [&](const QByteArray& b, std::vector<Edit>& edits) {
            return removeFromRoot(p.m_workbookRels, b, u"Relationship", "Id", {id}, edits, error);
        };
        const auto dropOverride = [&](const QByteArray& b, std::vector<Edit>& edits) {
            return removeFromRoot(kContentTypesPart, b, u"Override", "PartName", {u'/' + part},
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
