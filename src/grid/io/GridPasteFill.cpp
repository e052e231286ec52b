// The fills after a paste into a selection: one value repeats over every cell; two values of
// one row or column continue as a series of dates, times, decimals or whole numbers; anything
// else repeats the pasted block along the selection.

#include "grid/io/GridExchange.h"

#include "grid/core/ExtUtilDate.h"

#include <QDate>
#include <QStringList>

#include <cmath>
#include <optional>

namespace zfw {

namespace {

// A cell text read as a date, a time of day, or both.
struct FillMoment {
    QDate date;         // null when the text holds no date
    double time = 0.0;  // fraction of a day
};

// The order of day, month and year in the locale's short date form.
struct DateOrder {
    int day = 0;
    int month = 1;
    int year = 2;
};

DateOrder dateOrder(const QLocale& locale)
{
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = f.indexOf(QChar(u'd'));
    const qsizetype m = f.indexOf(QChar(u'M'));
    const qsizetype y = f.indexOf(QChar(u'y'));
    if (d < 0 || m < 0 || y < 0)
        return {};
    const auto rank = [&](qsizetype p) { return int(p > d) + int(p > m) + int(p > y); };
    return {rank(d), rank(m), rank(y)};
}

std::optional<QDate> readDate(const QString& token, const QLocale& locale)
{
    const QStringList parts = token.split(DateSeparator(locale));
    if (parts.size() != 3)
        return std::nullopt;
    int v[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const DateOrder o = dateOrder(locale);
    int year = v[o.year];
    // A two-digit year is the one the short form wrote: this century below 50, else the last.
    if (parts[o.year].trimmed().size() <= 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, v[o.month], v[o.day]);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<double> readTime(QString token, const QLocale& locale)
{
    int addHours = 0;
    const QString pm = locale.pmText();
    const QString am = locale.amText();
    if (!pm.isEmpty() && token.endsWith(pm, Qt::CaseInsensitive)) {
        token.chop(pm.size());
        addHours = 12;
    } else if (!am.isEmpty() && token.endsWith(am, Qt::CaseInsensitive)) {
        token.chop(am.size());
        addHours = -1;  // 12 AM is midnight
    }
    const QStringList parts = token.trimmed().split(TimeSeparator(locale));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int v[3] = {};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    int h = v[0];
    if (addHours == 12 && h < 12)
        h += 12;
    else if (addHours == -1 && h == 12)
        h = 0;
    if (h < 0 || h > 23 || v[1] < 0 || v[1] > 59 || v[2] < 0 || v[2] > 59)
        return std::nullopt;
    return (h * 3600.0 + v[1] * 60.0 + v[2]) / 86400.0;
}

// A text holding the date separator twice (a date) or the time separator (a time); both may
// stand in one text, blank-separated.
bool looksLikeMoment(const QString& text, const QLocale& locale)
{
    return LooksLikeDate(text, locale) || text.contains(TimeSeparator(locale));
}

std::optional<FillMoment> readMoment(const QString& text, const QLocale& locale)
{
    FillMoment m;
    const QChar dateSep = DateSeparator(locale);
    const QChar timeSep = TimeSeparator(locale);
    const QStringList tokens = text.simplified().split(QChar(u' '));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& t = tokens[i];
        if (t.isEmpty())
            continue;
        if (m.date.isNull() && t.count(dateSep) == 2) {
            const auto d = readDate(t, locale);
            if (!d)
                return std::nullopt;
            m.date = *d;
        } else if (t.contains(timeSep)) {
            // An AM/PM marker may follow the time as a token of its own.
            QString tt = t;
            if (i + 1 < tokens.size() && !tokens[i + 1].contains(timeSep)
                && !tokens[i + 1].contains(dateSep))
                tt += tokens[++i];
            const auto time = readTime(tt, locale);
            if (!time)
                return std::nullopt;
            m.time = *time;
        } else {
            return std::nullopt;
        }
    }
    return m;
}

QString timeText(double fraction, const QLocale& locale)
{
    // The long form names the time zone in some locales; the cell text never did.
    QString f = locale.timeFormat(QLocale::LongFormat);
    f.remove(QChar(u't'));
    f = f.trimmed();
    const int secs = int(std::lround(fraction * 86400.0)) % 86400;
    return locale.toString(QTime(0, 0).addSecs(secs), f);
}

// How the series of dates steps from A to B.
struct DateStep {
    enum Kind { Days, Months, Years, Offset } kind = Offset;
    qint64 count = 0;
    double offset = 0.0;
};

DateStep dateStep(const FillMoment& a, const FillMoment& b)
{
    const QDate da = a.date.isNull() ? QDate(1899, 12, 30) : a.date;
    const QDate db = b.date.isNull() ? QDate(1899, 12, 30) : b.date;
    const bool y = da.year() != db.year();
    const bool m = da.month() != db.month();
    const bool d = da.day() != db.day();
    const qint64 months = qint64(db.year() - da.year()) * 12 + db.month() - da.month();
    if (d && !m && !y)
        return {DateStep::Days, db.day() - da.day(), 0.0};
    if (y && !m && !d)
        return {DateStep::Years, db.year() - da.year(), 0.0};
    // Months across one year end count as months too (December to January).
    if (m && !d && (!y || (std::abs(db.year() - da.year()) == 1 && std::abs(months) < 12)))
        return {DateStep::Months, months, 0.0};
    return {DateStep::Offset, 0, (EncodeDayCount(db) + b.time) - (EncodeDayCount(da) + a.time)};
}

// The i-th value of the series; nullopt when it is no valid date (a month that lacks the
// day, a year outside the calendar).
std::optional<FillMoment> nthMoment(const FillMoment& a, const DateStep& s, qint64 i)
{
    const QDate base = a.date.isNull() ? QDate(1899, 12, 30) : a.date;
    FillMoment m = a;
    switch (s.kind) {
    case DateStep::Days: m.date = base.addDays(s.count * i); break;
    case DateStep::Years: {
        const qint64 year = base.year() + s.count * i;
        if (year < 1 || year > 9999)
            return std::nullopt;
        m.date = QDate(int(year), base.month(), base.day());
        break;
    }
    case DateStep::Months: {
        const qint64 index = qint64(base.year()) * 12 + (base.month() - 1) + s.count * i;
        const qint64 year = index >= 0 ? index / 12 : (index - 11) / 12;
        if (year < 1 || year > 9999)
            return std::nullopt;
        m.date = QDate(int(year), int(index - year * 12) + 1, base.day());
        break;
    }
    case DateStep::Offset: {
        const double v = EncodeDayCount(base) + a.time + s.offset * double(i);
        if (!std::isfinite(v) || std::abs(v) > 3.0e6)
            return std::nullopt;
        const double day = std::floor(v);
        m.date = DecodeDayCount(day);
        m.time = v - day;
        break;
    }
    }
    if (!m.date.isValid())
        return std::nullopt;
    if (a.date.isNull())
        m.date = QDate();
    return m;
}

}  // namespace

bool GridExchange::SmartFill(const TCellRange& Selection, int n)
{
    const int cells = (Selection.Right - Selection.Left + 1)
                      * (Selection.Bottom - Selection.Top + 1);
    // Only a selection larger than what was pasted is filled: the fill never writes over a
    // pasted value. Nothing counted (a rich text) is nothing to continue: the block repeat
    // used to copy every cell of the line one place back, into the cell before the
    // selection as well.
    if (n <= 0 || n >= cells)
        return false;
    const auto real = [this](int c) { return store().RealColIndex(c); };
    const auto valueOf = [this](int ACol, int ARow) {
        return m_hooks.fillValue ? m_hooks.fillValue(ACol, ARow) : store().GetCellEx(ACol, ARow);
    };
    if (n == 1) {
        const QString v = valueOf(real(Selection.Left), Selection.Top);
        for (int c = Selection.Left; c <= Selection.Right; ++c)
            for (int r = Selection.Top; r <= Selection.Bottom; ++r) {
                if ((c == Selection.Left && r == Selection.Top) || !mayPasteInto(real(c), r))
                    continue;
                pasteValue(real(c), r, v, true);
                if (m_hooks.pasted)
                    m_hooks.pasted({c, r, c, r}, true);
            }
        return true;
    }
    const bool oneCol = Selection.Left == Selection.Right;
    const bool oneRow = Selection.Top == Selection.Bottom;
    if (!oneCol && !oneRow)
        return false;
    const QString a = valueOf(real(Selection.Left), Selection.Top);
    const QString b = oneCol ? valueOf(real(Selection.Left), Selection.Top + 1)
                             : valueOf(real(Selection.Left + 1), Selection.Top);
    // Cells are visited along the selection, the value growing by the step each time; the
    // first cell keeps its value, written again without events.
    const int total = oneCol ? Selection.Bottom - Selection.Top + 1
                             : Selection.Right - Selection.Left + 1;
    const auto cellAt = [&](int i) {
        return oneCol ? QPoint(real(Selection.Left), Selection.Top + i)
                      : QPoint(real(Selection.Left + i), Selection.Top);
    };
    const auto series = [&](const std::function<std::optional<QString>(int i)>& value) {
        for (int i = 0; i < total; ++i) {
            const QPoint p = cellAt(i);
            const std::optional<QString> v = value(i);
            if (!v)
                break;
            if (mayPasteInto(p.x(), p.y()))
                pasteValue(p.x(), p.y(), *v, i > 0);
        }
        return true;
    };

    const QLocale loc = host().locale();
    if (looksLikeMoment(a, loc) && looksLikeMoment(b, loc)) {
        const auto ma = readMoment(a, loc);
        const auto mb = readMoment(b, loc);
        if (!ma || !mb)
            return false;
        const DateStep step = dateStep(*ma, *mb);
        const bool asDate = LooksLikeDate(a, loc);
        return series([&](int i) -> std::optional<QString> {
            const auto m = nthMoment(*ma, step, i);
            if (!m)
                return std::nullopt;
            return asDate ? loc.toString(m->date, QLocale::ShortFormat) : timeText(m->time, loc);
        });
    }

    const QChar decimal = loc.decimalPoint().isEmpty() ? QChar(u'.') : loc.decimalPoint().at(0);
    if (a.contains(decimal) || b.contains(decimal)) {
        bool fa = false;
        bool fb = false;
        const double da = loc.toDouble(a, &fa);
        const double db = loc.toDouble(b, &fb);
        if (!fa || !fb)
            return false;
        QLocale plain = loc;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return series([&](int i) -> std::optional<QString> {
            const double v = da + i * (db - da);
            if (!std::isfinite(v))
                return std::nullopt;
            if (m_hooks.fillFloat) {
                const QString text = m_hooks.fillFloat(v);
                if (!text.isEmpty())
                    return text;
            }
            return plain.toString(v, 'g', 15);
        });
    }

    bool okA = false;
    bool okB = false;
    const qlonglong ia = a.toLongLong(&okA);
    const qlonglong ib = b.toLongLong(&okB);
    if (okA && okB) {
        return series([&](int i) -> std::optional<QString> {
            // A series that would leave the 64-bit range ends there instead of wrapping.
            qlonglong step = 0;
            qlonglong offset = 0;
            qlonglong v = 0;
            if (__builtin_sub_overflow(ib, ia, &step) || __builtin_mul_overflow(step, i, &offset)
                || __builtin_add_overflow(ia, offset, &v))
                return std::nullopt;
            return QString::number(v);
        });
    }

    // The pasted block repeats: every cell past it takes the text of the cell n before it.
    for (int i = n; i < total; ++i) {
        const QPoint from = cellAt(i - n);
        const QPoint to = cellAt(i);
        if (mayPasteInto(to.x(), to.y()))
            pasteValue(to.x(), to.y(), store().GetCellEx(from.x(), from.y()), true);
    }
    if (m_hooks.pasted && n < total) {
        const QPoint first = oneCol ? QPoint(Selection.Left, Selection.Top + n)
                                    : QPoint(Selection.Left + n, Selection.Top);
        m_hooks.pasted({first.x(), first.y(), Selection.Right, Selection.Bottom}, true);
    }
    return true;
}

}  // namespace zfw
