/*
 * Reads and writes settings text in two forms: key=value files checked against a schema of kinds
 * and ranges, and named sections of ini files. readKeyValues first checks that the bytes are text
 * and decodes them. It then matches each key to the schema without regard to case and passes the
 * value to parseValue, stopping at the first value that fails. The ini reader and writer share
 * iniLines for splitting lines and sectionOf for recognising "[name]" headers. Every writer ends
 * its lines in CR LF.
 */
#include "grid/settings/KeyValueFile.h"

#include "common/ColorNames.h"

#include <QStringDecoder>
#include <QStringList>

namespace zfw {

namespace {

// Index i is bit 1 << i, so bold is 1, italic 2, underline 4 and strike-out 8; fontStyleText and
// parseValue both rely on this order.
constexpr const char* kStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

bool validColor(TColor c)
{
    // System colours pass only when their low three bytes are at most 30. Any other colour must
    // fit in 24 bits.
    if (c == clNone || c == clDefault)
        return true;
    if (isSystemColor(c))
        return (c & 0xFFFFFFu) <= 30;
    return c <= 0xFFFFFFu;
}

QString decode(const QByteArray& bytes)
{
    // Any invalid UTF-8 sequence makes the whole input decode as Latin-1 instead, so every byte
    // sequence yields a string.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8.decode(bytes);
    if (utf8.hasError())
        s = QString::fromLatin1(bytes);
    return s;
}

}  // namespace

bool isTextBytes(const QByteArray& bytes)
{
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass, so both UTF-8 and Latin-1 text are accepted.
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
            return false;
    }
    return true;
}

QString colorValueText(TColor c)
{
    const QString name = colorName(c);
    if (!name.isEmpty())
        return name;
    // Example: an unnamed 255 becomes "$000000FF", padded to eight digits.
    return QStringLiteral("$%1").arg(c, 8, 16, QChar(u'0')).toUpper();
}

QString fontStyleText(int bits)
{
    QStringList parts;
    // Example: bits 5 give "fsBold,fsUnderline", and bits 0 give an empty string.
    for (int i = 0; i < 4; ++i)
        if (bits & (1 << i))
            parts << QString::fromLatin1(kStyleNames[i]);
    return parts.join(u',');
}

std::optional<KeyValue> parseValue(const ValueSchema& schema, const QString& raw)
{
    const QString text = raw.trimmed();
    KeyValue v;
    switch (schema.kind) {
    case ValueKind::Color: {
        // Empty colour text reads as clNone, the KeyValue default, and is not an error.
        if (text.isEmpty())
            return v;
        if (const auto named = colorOfName(text)) {
            v.color = *named;
            return v;
        }
        bool ok = false;
        qint64 n = 0;
        // Example: "$FF" reads as 255. A signed "-1" becomes 0xFFFFFFFF, and validColor then
        // decides whether it stands.
        if (text.startsWith(u'$'))
            n = text.mid(1).toLongLong(&ok, 16);
        else
            n = text.toLongLong(&ok, 10);
        // A colour written as a signed number (the system colours are negative then).
        if (ok && n < 0 && n >= -0x80000000LL)
            n += 0x100000000LL;
        if (!ok || n < 0 || n > 0xFFFFFFFFLL || !validColor(TColor(n)))
            return std::nullopt;
        v.color = TColor(n);
        return v;
    }
    case ValueKind::Bool:
        // Only "true" in any letter case switches on; every other text switches off.
        v.flag = text.toUpper() == QLatin1String("TRUE");
        return v;
    // The match is case-sensitive after trimming, so "y" reads as no.
    case ValueKind::YesNo: v.flag = text == QLatin1String("Y"); return v;
    case ValueKind::Int: {
        bool ok = false;
        const int n = text.toInt(&ok);
        // The range is inclusive, and text that toInt cannot fit into an int fails as well.
        if (!ok || n < schema.min || n > schema.max)
            return std::nullopt;
        v.number = n;
        return v;
    }
    case ValueKind::FontStyle:
        // Names are matched as substrings, so empty text gives 0.
        for (int i = 0; i < 4; ++i)
            if (text.contains(QLatin1String(kStyleNames[i])))
                v.number |= 1 << i;
        return v;
    case ValueKind::Text:
        // Text uses the untrimmed value: surrounding spaces count toward the length limit and are
        // kept.
        if (raw.size() > schema.max)
            return std::nullopt;
        v.text = raw;
        return v;
    case ValueKind::Enum:
        for (std::size_t i = 0; i < schema.names.size(); ++i)
            if (text.compare(QLatin1String(schema.names[i]), Qt::CaseInsensitive) == 0) {
                v.number = int(i);
                return v;
            }
        // An empty or unknown name leaves the setting as it is; the rest of the file is read.
        v.number = -1;
        return v;
    }
    // Reached only for a kind outside the enumerators handled above.
    return std::nullopt;
}

KeyValueRead readKeyValues(const QByteArray& bytes, std::span<const ValueSchema> schema)
{
    KeyValueRead r;
    // The values are sized up front so that index k lines up with schema[k]; an empty slot means
    // the key was not seen.
    r.values.resize(schema.size());
    if (!isTextBytes(bytes)) {
        r.error = QStringLiteral("the file is not text");
        return r;
    }
    const QStringList lines = decode(bytes).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Chopping the CR makes CR LF files read like LF files.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // A line without a key names no setting, and a key of another version or of an
        // application's own is none of ours: both are read past.
        const qsizetype eq = line.indexOf(u'=');
        // This skips lines with no '=' and lines that start with '=', which have an empty key.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        std::size_t k = 0;
        // compare returns 0 on a match, so the loop advances while the keys differ.
        while (k < schema.size() && key.compare(QLatin1String(schema[k].key), Qt::CaseInsensitive))
            ++k;
        if (k == schema.size())
            continue;
        // A repeated key: the first one holds, later ones are not even looked at.
        if (r.values[k])
            continue;
        const std::optional<KeyValue> v = parseValue(schema[k], line.mid(eq + 1));
        // The first bad value stops reading. Values read before it stay in r.values alongside the
        // error.
        if (!v) {
            r.error = QStringLiteral("bad value of %1").arg(QLatin1String(schema[k].key));
            r.line = i + 1;
            return r;
        }
        r.values[k] = *v;
    }
    return r;
}

QByteArray writeKeyValues(const std::vector<std::pair<QString, QString>>& lines)
{
    QByteArray out;
    for (const auto& [key, value] : lines)
        out += (key + u'=' + value).toUtf8() + "\r\n";
    return out;
}

namespace {

// The section name of a "[name]" line; nothing for other lines.
std::optional<QString> sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return std::nullopt;
    // "[]" yields an empty section name.
    return t.mid(1, t.size() - 2).trimmed();
}

QStringList iniLines(const QByteArray& bytes)
{
    QStringList lines = decode(bytes).split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // Dropping the empty piece after a final newline keeps writeIniSection from adding a blank
    // line every time it rewrites a file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

QHash<QString, IniEntry> readIniSection(const QByteArray& bytes, const QString& section)
{
    QHash<QString, IniEntry> entries;
    const QStringList lines = iniLines(bytes);
    bool inside = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (const auto name = sectionOf(line)) {
            // A later header of the same name reopens the section, and the first value of a key
            // still wins.
            inside = name->compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inside || line.trimmed().startsWith(u';'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        // This skips a key such as "  =x", which has an '=' after column 0 but is empty once
        // trimmed.
        if (key.isEmpty() || entries.contains(key))
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        entries.insert(key, IniEntry{value, i + 1});
    }
    return entries;
}

QByteArray writeIniSection(const QByteArray& old, const QString& section,
                           const std::vector<std::pair<QString, QString>>& entries)
{
    QStringList lines = iniLines(old);
    QHash<QString, std::size_t> wanted;
    for (std::size_t i = 0; i < entries.size(); ++i)
        wanted.insert(entries[i].first.toLower(), i);
    std::vector<bool> written(entries.size(), false);
    // sectionEnd ends up after the header or after the section's last non-blank line; new keys are
    // inserted there.
    qsizetype sectionEnd = -1;
    bool inside = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionOf(lines[i])) {
            // Only the first matching section is updated, and the scan stops at the next header.
            if (inside)
                break;
            inside = name->compare(section, Qt::CaseInsensitive) == 0;
            if (inside)
                sectionEnd = i + 1;
            continue;
        }
        if (!inside)
            continue;
        // Blank lines do not move sectionEnd, so added keys go before the blank lines that
        // separate sections. Comment lines do move it.
        if (!lines[i].trimmed().isEmpty())
            sectionEnd = i + 1;
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq <= 0 || lines[i].trimmed().startsWith(u';'))
            continue;
        const auto it = wanted.constFind(lines[i].left(eq).trimmed().toLower());
        // When a key repeats in the file, only its first occurrence is replaced.
        if (it == wanted.constEnd() || written[*it])
            continue;
        // The line is rewritten with the entry's key spelling, not the file's.
        lines[i] = entries[*it].first + u'=' + entries[*it].second;
        written[*it] = true;
    }
    QStringList added;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!written[i])
            added << entries[i].first + u'=' + entries[i].second;
    if (sectionEnd < 0) {
        // A missing section is appended after one blank separator line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QStringLiteral("[%1]").arg(section);
        lines << added;
    } else {
        for (qsizetype i = 0; i < added.size(); ++i)
            lines.insert(sectionEnd + i, added[i]);
    }
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

}  // namespace zfw
