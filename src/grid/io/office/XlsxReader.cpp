#include "grid/io/office/XlsxReader.h"

#include "grid/io/office/GuardedXml.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace zfw {

namespace {

// The guarded reading every part of a workbook is read under, and the text of an element.
class XmlScan : public GuardedXml {
public:
    using GuardedXml::GuardedXml;

    // The characters inside the current element, up to its end; in "t" elements only when
    // textOnlyInT, leaving out phonetic runs ("rPh").
    bool collect(QString& out, bool textOnlyInT)
    {
        const int end = depth() - 1;
        int inT = 0;
        int inPhonetic = 0;
        while (next()) {
            if (depth() == end && isEnd())
                return true;
            if (isStart()) {
                if (name() == u"rPh")
                    ++inPhonetic;
                else if (name() == u"t")
                    ++inT;
            } else if (isEnd()) {
                if (name() == u"rPh")
                    --inPhonetic;
                else if (name() == u"t")
                    --inT;
            } else if (isText() && inPhonetic == 0 && (!textOnlyInT || inT > 0)) {
                out += text();
            }
        }
        if (!failed())
            fail(QStringLiteral("unexpected end of the XML"));
        return false;
    }
};

bool isDateBuiltin(int id, int& kind)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36)
        || (id >= 50 && id <= 58)) {
        kind = 1;
        return true;
    }
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47)) {
        kind = 2;
        return true;
    }
    if (id == 22) {
        kind = 3;
        return true;
    }
    return false;
}

// 0 no date, 1 date, 2 time only, 3 date and time; of a number format's first section.
int formatKind(QStringView code)
{
    bool date = false;
    bool time = false;
    bool month = false;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is literal (or padding)
        } else if (c == u';') {
            break;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            if (close < 0)
                break;
            const QString inner = code.mid(i + 1, close - i - 1).toString().toLower();
            if (inner == u"h" || inner == u"hh" || inner == u"m" || inner == u"mm" || inner == u"s"
                || inner == u"ss")
                time = true;
            i = close;
        } else {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'y')
                date = true;
            else if (l == u'h' || l == u's')
                time = true;
            else if (l == u'm')
                month = true;
            else if (l == u'a' && code.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0)
                i += 4;
        }
    }
    if (month && !time)
        date = true;
    return (date ? 1 : 0) | (time ? 2 : 0);
}

QString timeText(QTime t, const QLocale& locale)
{
    // The long form names the time zone in some locales; a cell text never did.
    QString f = locale.timeFormat(QLocale::LongFormat);
    f.remove(QChar(u't'));
    return locale.toString(t, f.trimmed());
}

// Workbook texts carry characters XML cannot hold (control characters, a CR) as "_xHHHH_".
QString decodeEscapes(QString s)
{
    qsizetype at = s.indexOf(QStringLiteral("_x"));
    while (at >= 0 && at + 7 <= s.size()) {
        bool ok = s[at + 6] == u'_';
        for (qsizetype i = at + 2; i < at + 6 && ok; ++i)
            ok = isxdigit(s[i].unicode()) && s[i].unicode() < 128;
        if (ok) {
            const uint code = s.mid(at + 2, 4).toUInt(nullptr, 16);
            s.replace(at, 7, QChar(char16_t(code)));
            at = s.indexOf(QStringLiteral("_x"), at + 1);
        } else {
            at = s.indexOf(QStringLiteral("_x"), at + 2);
        }
    }
    return s;
}

bool parseDouble(QStringView s, double& v)
{
    const QByteArray b = s.trimmed().toLatin1();
    const char* end = b.constData() + b.size();
    const auto r = std::from_chars(b.constData(), end, v);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

}  // namespace

int SheetBuiltinFormatKind(int id)
{
    int kind = 0;
    return isDateBuiltin(id, kind) ? kind : 0;
}

int SheetFormatKind(QStringView code) { return formatKind(code); }

QString SheetNumberText(double value, const QLocale& locale)
{
    char buf[64];
    std::to_chars_result r;
    // A sheet shows numbers of this range without an exponent, and so does the grid: the
    // shortest text that reads back to the value, in plain digits. The shortest text of any
    // form used to be taken, which gave "1.2345675e+06" for 1234567.5.
    const double magnitude = std::fabs(value);
    if (value == std::trunc(value) && magnitude < 1e15)
        r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
    else if (magnitude >= 1e-5 && magnitude < 1e15)
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    else
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general);
    QString s = QString::fromLatin1(buf, r.ptr - buf);
    if (locale.decimalPoint() != QStringLiteral("."))
        s.replace(u'.', locale.decimalPoint());
    return s;
}

bool SheetNumberOfText(const QString& text, const QLocale& locale, double& value)
{
    if (text.isEmpty() || text.size() > 40)
        return false;
    QString s = text;
    if (locale.decimalPoint() != QStringLiteral(".")) {
        if (s.contains(u'.'))
            return false;
        s.replace(locale.decimalPoint(), QStringLiteral("."));
    }
    return parseDouble(s, value) && SheetNumberText(value, locale) == text;
}

XlsxReader::XlsxReader(const QLocale& locale, ZipLimits limits) : m_locale(locale), m_zip(limits) {}

bool XlsxReader::open(const QByteArray& bytes, QString* error)
{
    if (!m_zip.open(bytes, error))
        return false;
    QString workbook = QStringLiteral("xl/workbook.xml");
    QByteArray b;
    if (m_zip.read(QStringLiteral("_rels/.rels"), b, error)) {
        XmlScan x(b);
        while (x.next())
            if (x.isStart() && x.name() == u"Relationship"
                && x.attr("Type").endsWith(u"/officeDocument")) {
                workbook = resolvePackagePart(QString(), x.attr("Target"));
                break;
            }
        if (x.failed()) {
            *error = QStringLiteral("_rels/.rels: ") + x.fault();
            return false;
        }
    }
    if (!m_zip.read(workbook, b, error))
        return false;
    QStringList names;
    QStringList ids;
    int active = 0;
    {
        XmlScan x(b);
        bool sawView = false;
        while (x.next()) {
            if (!x.isStart())
                continue;
            if (x.name() == u"sheet") {
                const QString name = x.attr("name").toString();
                const QString id = x.attrAnyNs(u"id");
                if (name.isEmpty() || id.isEmpty()) {
                    *error = QStringLiteral("a sheet without name or relationship");
                    return false;
                }
                names << name;
                ids << id;
            } else if (x.name() == u"workbookView" && !sawView) {
                sawView = true;
                active = x.attr("activeTab").toInt();
            } else if (x.name() == u"workbookPr") {
                const QStringView d = x.attr("date1904");
                m_date1904 = d == u"1" || d == u"true";
            }
        }
        if (x.failed()) {
            *error = workbook + QStringLiteral(": ") + x.fault();
            return false;
        }
    }
    if (names.isEmpty()) {
        *error = QStringLiteral("the workbook holds no sheet");
        return false;
    }
    const qsizetype slash = workbook.lastIndexOf(u'/');
    const QString dir = slash < 0 ? QString() : workbook.left(slash);
    const QString rels = (dir.isEmpty() ? QString() : dir + u'/') + QStringLiteral("_rels/")
                         + workbook.mid(slash + 1) + QStringLiteral(".rels");
    if (!m_zip.read(rels, b, error))
        return false;
    struct Target {
        QString part;
        bool chart = false;
    };
    QHash<QString, Target> targets;
    {
        XmlScan x(b);
        while (x.next())
            if (x.isStart() && x.name() == u"Relationship")
                targets.insert(x.attr("Id").toString(), {resolvePackagePart(dir, x.attr("Target")),
                                                         x.attr("Type").endsWith(u"/chartsheet")});
        if (x.failed()) {
            *error = rels + QStringLiteral(": ") + x.fault();
            return false;
        }
    }
    // Chart sheets hold no cells: they are listed apart, and a workbook that shows one first
    // loads its first worksheet.
    m_active = -1;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const Target t = targets.value(ids[i]);
        if (t.part.isEmpty()) {
            *error = QStringLiteral("sheet relationship %1 missing").arg(ids[i]);
            return false;
        }
        if (t.chart) {
            m_chartNames << names[i];
            continue;
        }
        if (i == active)
            m_active = int(m_names.size());
        m_names << names[i];
        m_parts << t.part;
    }
    if (m_active < 0 && !m_names.isEmpty())
        m_active = 0;
    return readStyles(error);
}

bool XlsxReader::readStyles(QString* error)
{
    QByteArray b;
    if (!m_zip.contains(QStringLiteral("xl/styles.xml")))
        return true;
    if (!m_zip.read(QStringLiteral("xl/styles.xml"), b, error))
        return false;
    QHash<int, int> custom;
    XmlScan x(b);
    bool inCellXfs = false;
    while (x.next()) {
        if (x.isStart() && x.name() == u"numFmt") {
            custom.insert(x.attr("numFmtId").toInt(), formatKind(x.attr("formatCode")));
        } else if (x.isStart() && x.name() == u"cellXfs") {
            inCellXfs = true;
        } else if (x.isEnd() && x.name() == u"cellXfs") {
            inCellXfs = false;
        } else if (inCellXfs && x.isStart() && x.name() == u"xf") {
            const int id = x.attr("numFmtId").toInt();
            int kind = 0;
            if (!isDateBuiltin(id, kind))
                kind = custom.value(id, 0);
            m_styleKind.push_back(std::uint8_t(kind));
        }
    }
    if (x.failed()) {
        *error = QStringLiteral("xl/styles.xml: ") + x.fault();
        return false;
    }
    return true;
}

bool XlsxReader::readStrings(QString* error)
{
    if (m_stringsRead)
        return true;
    m_stringsRead = true;
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    if (!m_zip.contains(part))
        return true;
    QByteArray b;
    if (!m_zip.read(part, b, error))
        return false;
    XmlScan x(b);
    while (x.next())
        if (x.isStart() && x.name() == u"si") {
            QString s;
            if (!x.collect(s, true))
                break;
            m_strings << decodeEscapes(s);
        }
    if (x.failed()) {
        *error = part + QStringLiteral(": ") + x.fault();
        return false;
    }
    return true;
}

QString SheetDateTimeText(QDate date, QTime time, bool timeOnly, const QLocale& locale)
{
    if (timeOnly)
        return timeText(time, locale);
    const QString d = locale.toString(date, QLocale::ShortFormat);
    return time == QTime(0, 0) ? d : d + u' ' + timeText(time, locale);
}

QString SheetBooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString SheetSerialText(double value, int kind, bool date1904, const QLocale& locale)
{
    // Serials past 31 Dec 9999 or before the epoch are shown as the numbers they are.
    if (kind == 0 || !(value >= 0 && value < 2958466.0))
        return SheetNumberText(value, locale);
    double days = std::floor(value);
    // Rounded to the millisecond first, so that 13:45:30 stored a hair below itself (a binary
    // fraction) is not cut to 13:45:29; then the part of a second is cut. The legacy .xls
    // path used to round to the second (13:45:30.7 read 13:45:31 there, 13:45:30 in .xlsx).
    qint64 ms = std::llround((value - days) * 86400000.0);
    if (ms >= 86400000) {
        days += 1;
        ms = 0;
    }
    // The 1900 system counts a 29 February 1900 that never was: serials before it are one
    // day later than a plain count from 30 December 1899 gives.
    const QDate date = date1904 ? QDate(1904, 1, 1).addDays(qint64(days))
                                : QDate(1899, 12, 30).addDays(qint64(days) + (days < 61 ? 1 : 0));
    // A date-only format keeps the value's time of day: the cell's value is the date and the
    // time (.xls used to drop the time there).
    return SheetDateTimeText(date, QTime(0, 0).addSecs(int(ms / 1000)), kind == 2, locale);
}

bool SheetBooleanOfText(const QString& text, bool& value)
{
    if (text != SheetBooleanText(true) && text != SheetBooleanText(false))
        return false;
    value = text == SheetBooleanText(true);
    return true;
}

bool SheetSerialOfText(const QString& text, bool date1904, const QLocale& locale, double& serial,
                       int& kind)
{
    // Dates and times of the texts the reader gives are short: a long text is none.
    if (text.isEmpty() || text.size() > 64 || text.trimmed() != text)
        return false;
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QChar(u't'));
    timeFormat = timeFormat.trimmed();
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    const auto dateOf = [&](const QString& s, QDate& d) {
        d = locale.toDate(s, dateFormat);
        // A year of two digits names one of 1930 to 2029, as spreadsheet programs take it.
        if (d.isValid() && !dateFormat.contains(QStringLiteral("yyyy"))
            && dateFormat.contains(QStringLiteral("yy")) && d.year() < 1930)
            d = d.addYears(100);
        return d.isValid();
    };
    const auto timeOf = [&](const QString& s, QTime& t) {
        t = locale.toTime(s, timeFormat);
        return t.isValid();
    };
    QDate date;
    QTime time(0, 0);
    if (timeOf(text, time)) {
        kind = 2;
    } else if (dateOf(text, date)) {
        kind = 1;
    } else {
        // The date and the time are joined by a space; either may hold spaces itself.
        kind = 0;
        for (qsizetype at = text.indexOf(u' '); at > 0 && kind == 0;
             at = text.indexOf(u' ', at + 1))
            if (dateOf(text.left(at), date) && timeOf(text.mid(at + 1), time))
                kind = 3;
        if (kind == 0)
            return false;
    }
    double days = 0;
    if (kind != 2) {
        // The 1900 system counts a 29 February 1900 that never was (see SheetSerialText).
        qint64 n = date1904 ? QDate(1904, 1, 1).daysTo(date) : QDate(1899, 12, 30).daysTo(date);
        if (!date1904 && n < 61)
            n -= 1;
        days = double(n);
    }
    serial = days + time.msecsSinceStartOfDay() / 86400000.0;
    // Only a text the reader would give for that value: one it reads otherwise stays a text.
    return SheetSerialText(serial, kind, date1904, locale) == text;
}

SheetTypedValue SheetValueOfText(const QString& text, int styleKind, bool date1904,
                                 const QLocale& locale)
{
    SheetTypedValue out;
    bool b = false;
    double v = 0;
    int kind = 0;
    if (SheetBooleanOfText(text, b)) {
        out.type = SheetTypedValue::Boolean;
        out.number = b ? 1 : 0;
    } else if (SheetNumberOfText(text, locale, v)
               && SheetSerialText(v, styleKind, date1904, locale) == text) {
        // A number, unless the cell's style would show it as something else (a date).
        out.type = SheetTypedValue::Number;
        out.number = v;
    } else if (SheetSerialOfText(text, date1904, locale, v, kind)) {
        out.number = v;
        out.type = SheetSerialText(v, styleKind, date1904, locale) == text
                       ? SheetTypedValue::Number
                       : SheetTypedValue::Serial;
        out.formatKind = kind;
    }
    return out;
}

bool SheetUsedRange(const CellArea* cells, qint64 maxCells, SheetValues& out)
{
    // The cells decide, as a spreadsheet program builds its used range: a declared dimension
    // (writers declare one from A1 whatever the first cell, or far beyond the last) used to
    // widen the range when it fitted the cell limit, so one value at C4 under a declared
    // A1:IV39000 loaded as 254 x 38,997 empty cells.
    out.empty = !cells;
    if (!cells)
        return true;
    out.used = *cells;
    return out.used.cols() * out.used.rows() <= maxCells;
}

bool XlsxReader::valueText(const QString& type, int style, const QString& raw,
                           SheetCell& cell) const
{
    if (type == u"b") {
        cell.isBoolean = true;
        cell.number = raw.trimmed() == u"1" ? 1 : 0;
        cell.text = SheetBooleanText(cell.number != 0);
        return true;
    }
    if (type == u"str" || type == u"inlineStr") {
        cell.text = decodeEscapes(raw);
        return true;
    }
    if (type == u"d") {
        const QDateTime dt = QDateTime::fromString(raw.trimmed(), Qt::ISODateWithMs);
        if (!dt.isValid()) {
            cell.text = raw;
            return true;
        }
        cell.text = SheetDateTimeText(dt.date(), dt.time(), false, m_locale);
        return true;
    }
    double v = 0;
    if (!parseDouble(raw, v))
        return false;
    cell.isNumber = true;
    cell.number = v;
    const int kind = style >= 0 && style < int(m_styleKind.size()) ? m_styleKind[style] : 0;
    cell.text = SheetSerialText(v, kind, m_date1904, m_locale);
    return true;
}

bool XlsxReader::readSheet(int index, qint64 maxCells, SheetValues& out, QString* error,
                           const CellArea* only)
{
    out = SheetValues();
    if (index < 0 || index >= m_parts.size()) {
        *error = QStringLiteral("no sheet %1").arg(index + 1);
        return false;
    }
    if (!readStrings(error))
        return false;
    QByteArray b;
    if (!m_zip.read(m_parts[index], b, error))
        return false;
    XmlScan x(b);
    int row = 0;
    int col = 0;
    CellArea bounds{{kMaxSheetCols + 1, kMaxSheetRows + 1}, {0, 0}};
    const auto fault = [&](const QString& what) {
        *error = QStringLiteral("%1: %2").arg(m_parts[index], what);
        return false;
    };
    while (x.next()) {
        if (!x.isStart())
            continue;
        if (x.name() == u"row") {
            const QStringView r = x.attr("r");
            if (r.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                const int n = r.toInt(&ok);
                if (!ok || n < 1 || n > kMaxSheetRows)
                    return fault(QStringLiteral("bad row number %1").arg(r));
                row = n;
            }
            col = 0;
        } else if (x.name() == u"c") {
            SheetCell cell;
            // A copy: the reader moves on through the cell's children before the reference is named.
            const QString r = x.attr("r").toString();
            if (r.isEmpty()) {
                if (row < 1)
                    row = 1;
                cell.ref = {col + 1, row};
                if (cell.ref.col > kMaxSheetCols)
                    return fault(QStringLiteral("more than %1 columns").arg(kMaxSheetCols));
            } else if (!ParseCellRef(r, cell.ref)) {
                return fault(QStringLiteral("bad cell reference %1").arg(r));
            }
            col = cell.ref.col;
            row = std::max(row, 1);
            const QString type = x.attr("t").toString();
            const int style = x.attr("s").toInt();
            QString raw;
            bool haveValue = false;
            bool haveFormula = false;
            const int end = x.depth() - 1;
            while (x.next() && !(x.depth() == end && x.isEnd())) {
                if (!x.isStart())
                    continue;
                if (x.name() == u"v") {
                    raw.clear();
                    if (!x.collect(raw, false))
                        break;
                    haveValue = true;
                } else if (x.name() == u"is") {
                    raw.clear();
                    if (!x.collect(raw, true))
                        break;
                    haveValue = true;
                } else {
                    haveFormula = haveFormula || x.name() == u"f";
                    QString skipped;
                    if (!x.collect(skipped, false))
                        break;
                }
            }
            if (x.failed())
                break;
            if (only
                && (cell.ref.col < only->first.col || cell.ref.col > only->last.col
                    || cell.ref.row < only->first.row || cell.ref.row > only->last.row))
                continue;
            if (qint64(out.cells.size()) >= maxCells)
                return fault(QStringLiteral("more than %1 cells").arg(maxCells));
            if (type == u"e") {
                cell.error = true;
            } else if (haveFormula && raw.trimmed().isEmpty()) {
                // A formula whose result was never calculated (as several writers save it)
                // is an empty text; it used to fail the whole load.
            } else if (haveValue && type == u"s") {
                bool ok = false;
                const qint64 i = raw.trimmed().toLongLong(&ok);
                if (!ok || i < 0 || i >= m_strings.size())
                    return fault(QStringLiteral("Incorrect XLS file: shared string %1 of %2 at %3")
                                     .arg(raw.trimmed())
                                     .arg(m_strings.size())
                                     .arg(r));
                cell.text = m_strings[i];
            } else if (haveValue) {
                if (!valueText(type, style, raw, cell))
                    return fault(QStringLiteral("Incorrect XLS file: value %1 at %2")
                                     .arg(raw.left(40), ColumnLetters(cell.ref.col)
                                                            + QString::number(cell.ref.row)));
            }
            bounds.first.col = std::min(bounds.first.col, cell.ref.col);
            bounds.first.row = std::min(bounds.first.row, cell.ref.row);
            bounds.last.col = std::max(bounds.last.col, cell.ref.col);
            bounds.last.row = std::max(bounds.last.row, cell.ref.row);
            out.cells.push_back(std::move(cell));
        }
    }
    if (x.failed())
        return fault(x.fault());
    if (!SheetUsedRange(out.cells.empty() ? nullptr : &bounds, maxCells, out))
        return fault(QStringLiteral("more than %1 cells").arg(maxCells));
    return true;
}

}  // namespace zfw
