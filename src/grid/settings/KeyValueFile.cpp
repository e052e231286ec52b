#include "grid/settings/KeyValueFile.h"

#include "common/ColorNames.h"

#include <QStringDecoder>
#include <QStringList>

namespace zfw {

namespace {

constexpr const char* kStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

bool validColor(TColor c)
{
    if (c == clNone || c == clDefault)
        return true;
    if (isSystemColor(c))
        return (c & 0xFFFFFFu) <= 30;
    return c <= 0xFFFFFFu;
}

QString decode(const QByteArray& bytes)
{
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
    return QStringLiteral("$%1").arg(c, 8, 16, QChar(u'0')).toUpper();
}

QString fontStyleText(int bits)
{
    QStringList parts;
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
        if (text.isEmpty())
            return v;
        if (const auto named = colorOfName(text)) {
            v.color = *named;
            return v;
        }
        bool ok = false;
        qint64 n = 0;
        if (text.startsWith(u'$'))
            n = text.mid(1).toLongLong(&ok, 16);
        else
            n = text.toLongLong(&ok, 10);
        if (!ok || n < 0 || n > 0xFFFFFFFFLL || !validColor(TColor(n)))
            return std::nullopt;
        v.color = TColor(n);
        return v;
    }
    case ValueKind::Bool:
        // Only "true" in any letter case switches on; every other text switches off.
        v.flag = text.toUpper() == QLatin1String("TRUE");
        return v;
    case ValueKind::YesNo: v.flag = text == QLatin1String("Y"); return v;
    case ValueKind::Int: {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n < schema.min || n > schema.max)
            return std::nullopt;
        v.number = n;
        return v;
    }
    case ValueKind::FontStyle: {
        const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
        for (const QString& p : parts) {
            int bit = -1;
            for (int i = 0; i < 4; ++i)
                if (p.trimmed() == QLatin1String(kStyleNames[i]))
                    bit = i;
            if (bit < 0)
                return std::nullopt;
            v.number |= 1 << bit;
        }
        return v;
    }
    case ValueKind::Text:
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
        // An empty name is the enumeration's "none" where it has one (the custom look).
        if (text.isEmpty()) {
            v.number = -1;
            return v;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

KeyValueRead readKeyValues(const QByteArray& bytes, std::span<const ValueSchema> schema)
{
    KeyValueRead r;
    r.values.resize(schema.size());
    if (!isTextBytes(bytes)) {
        r.error = QStringLiteral("the file is not text");
        return r;
    }
    const QStringList lines = decode(bytes).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) {
            r.error = QStringLiteral("no key=value");
            r.line = i + 1;
            return r;
        }
        const QString key = line.left(eq).trimmed();
        std::size_t k = 0;
        while (k < schema.size() && key.compare(QLatin1String(schema[k].key), Qt::CaseInsensitive))
            ++k;
        if (k == schema.size()) {
            r.error = QStringLiteral("unknown key \"%1\"").arg(key.left(64));
            r.line = i + 1;
            return r;
        }
        const std::optional<KeyValue> v = parseValue(schema[k], line.mid(eq + 1));
        if (!v) {
            r.error = QStringLiteral("bad value of %1").arg(QLatin1String(schema[k].key));
            r.line = i + 1;
            return r;
        }
        if (!r.values[k])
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

}  // namespace zfw
