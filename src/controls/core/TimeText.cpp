#include "controls/core/TimeText.h"

#include <QStringList>

namespace zfw {

namespace {

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

// A part reads as a number when its first two characters, as far as present, are digits;
// an empty part reads 0.
std::optional<int> partValue(const QString& raw)
{
    const QString part = raw.trimmed();
    if (part.isEmpty())
        return 0;
    for (int i = 0; i < qMin(2, int(part.size())); ++i)
        if (!part.at(i).isDigit() || part.at(i).unicode() > 127)
            return std::nullopt;
    int digits = 0;
    while (digits < part.size() && part.at(digits).isDigit() && part.at(digits).unicode() < 128)
        ++digits;
    if (digits > 2)
        return std::nullopt;
    return part.left(digits).toInt();
}

}  // namespace

QString FormatTimeText(const QTime& t, QChar sep, bool seconds)
{
    const QTime v = t.isValid() ? t : QTime(0, 0);
    QString s = twoDigits(v.hour()) + sep + twoDigits(v.minute());
    if (seconds)
        s += sep + twoDigits(v.second());
    return s;
}

TimeField FieldAtCaret(const QString& text, int caret, QChar sep, bool seconds)
{
    const int i1 = int(text.indexOf(sep)) + 1;  // 1-based; 0 when missing
    if (i1 == 0 || caret < i1)
        return TimeField::Hour;
    const int i2 = int(text.mid(i1).indexOf(sep)) + 1;
    if (i2 == 0 || caret - i1 < i2)
        return TimeField::Minute;
    return seconds ? TimeField::Second : TimeField::Minute;
}

QTime StepTimeField(const QTime& t, TimeField field, bool increase)
{
    const QTime v = t.isValid() ? t : QTime(0, 0);
    int h = v.hour(), m = v.minute(), s = v.second();
    const int d = increase ? 1 : -1;
    switch (field) {
    case TimeField::Hour: h = (h + d + 24) % 24; break;
    case TimeField::Minute: m = (m + d + 60) % 60; break;
    case TimeField::Second: s = (s + d + 60) % 60; break;
    }
    return QTime(h, m, s, v.msec());
}

std::optional<QTime> ParseTimeText(const QString& text, QChar sep, bool seconds)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() != (seconds ? 8 : 5) || trimmed.count(sep) != (seconds ? 2 : 1))
        return std::nullopt;
    QString zeros = text;
    zeros.replace(u' ', u'0');
    const QStringList parts = zeros.split(sep);
    if (parts.size() != (seconds ? 3 : 2))
        return std::nullopt;
    const auto h = partValue(parts[0]);
    const auto m = partValue(parts[1]);
    const auto s = seconds ? partValue(parts[2]) : std::optional<int>(0);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return QTime(*h, *m, *s);
}

}  // namespace zfw
