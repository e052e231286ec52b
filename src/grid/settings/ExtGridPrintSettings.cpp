// The string grid's print settings kept in a section of an ini file, read back only when every
// entry of the section is valid.

#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"
#include "grid/settings/VisualProps.h"

#include <QFile>
#include <QHash>
#include <QSettings>

#include <array>

namespace zfw {

namespace {

using K = ValueKind;

constexpr std::array<ValueSchema, 40> kPrint = {{
    {"ColumnSpacing", K::Int, 0, 10000},
    {"RowSpacing", K::Int, 0, 10000},
    {"TitleSpacing", K::Int, 0, 10000},
    {"FixedHeight", K::Int, 0, 100000},
    {"FixedWidth", K::Int, 0, 100000},
    {"Centered", K::YesNo},
    {"NoAutoSize", K::YesNo},
    {"UseFixedHeight", K::YesNo},
    {"UseFixedWidth", K::YesNo},
    {"RepeatFixedRows", K::YesNo},
    {"RepeatFixedCols", K::YesNo},
    {"UseDisplFont", K::YesNo},
    {"UseDefOrientation", K::YesNo},
    {"Borders", K::Int, 0, 8},
    {"BorderColor", K::Color},
    {"BorderStyle", K::Int, 0, 6},
    {"Date", K::Int, 0, 6},
    {"PageNr", K::Int, 0, 6},
    {"Title", K::Int, 0, 6},
    {"Time", K::Int, 0, 6},
    {"DateFormat", K::Text, 0, 255},
    {"TitleText", K::Text, 0, 4096},
    {"FooterSize", K::Int, 0, 100000},
    {"HeaderSize", K::Int, 0, 100000},
    {"LeftSize", K::Int, 0, 100000},
    {"RightSize", K::Int, 0, 100000},
    {"FitToPage", K::Int, 0, 4},
    {"FontName", K::Text, 0, 255},
    {"FontSize", K::Int, 1, 1000},
    {"FontStyle", K::Int, 0, 15},
    {"FontColor", K::Color},
    {"HeaderFontName", K::Text, 0, 255},
    {"HeaderFontSize", K::Int, 1, 1000},
    {"HeaderFontStyle", K::Int, 0, 15},
    {"HeaderFontColor", K::Color},
    {"FooterFontName", K::Text, 0, 255},
    {"FooterFontSize", K::Int, 1, 1000},
    {"FooterFontStyle", K::Int, 0, 15},
    {"FooterFontColor", K::Color},
    {"PageNumSep", K::Text, 0, 255},
}};
constexpr std::array<ValueSchema, 5> kPrintTail = {{
    {"PageSuffix", K::Text, 0, 255},
    {"PagePrefix", K::Text, 0, 255},
    {"Orientation", K::Int, 0, 1},
    {"TitleLines", K::Text, 0, 65536},
    {"PrintGraphics", K::YesNo},
}};

const std::vector<ValueSchema>& schema()
{
    static const std::vector<ValueSchema> all = [] {
        std::vector<ValueSchema> s(kPrint.begin(), kPrint.end());
        s.insert(s.end(), kPrintTail.begin(), kPrintTail.end());
        return s;
    }();
    return all;
}

// What a missing key reads as.
QString defaultOf(const QString& key)
{
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("ColumnSpacing"), QStringLiteral("20")},
        {QStringLiteral("RowSpacing"), QStringLiteral("20")},
        {QStringLiteral("TitleSpacing"), QStringLiteral("20")},
        {QStringLiteral("Centered"), QStringLiteral("Y")},
        {QStringLiteral("FooterSize"), QStringLiteral("100")},
        {QStringLiteral("HeaderSize"), QStringLiteral("100")},
        {QStringLiteral("LeftSize"), QStringLiteral("100")},
        {QStringLiteral("RightSize"), QStringLiteral("100")},
        {QStringLiteral("FontName"), QStringLiteral("Arial")},
        {QStringLiteral("HeaderFontName"), QStringLiteral("Arial")},
        {QStringLiteral("FooterFontName"), QStringLiteral("Arial")},
        {QStringLiteral("FontSize"), QStringLiteral("10")},
        {QStringLiteral("HeaderFontSize"), QStringLiteral("10")},
        {QStringLiteral("FooterFontSize"), QStringLiteral("10")},
    };
    const auto it = defaults.constFind(key);
    if (it != defaults.constEnd())
        return *it;
    const ValueSchema* s = nullptr;
    for (const ValueSchema& x : schema())
        if (key == QLatin1String(x.key))
            s = &x;
    if (s && (s->kind == K::Int || s->kind == K::Color))
        return QStringLiteral("0");
    if (s && s->kind == K::YesNo)
        return QStringLiteral("N");
    return {};
}

QString yn(bool v) { return v ? QStringLiteral("Y") : QStringLiteral("N"); }

int styleBits(const QFont& f)
{
    return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0)
           | (f.strikeOut() ? 8 : 0);
}

int points(const QFont& f) { return f.pointSize() > 0 ? f.pointSize() : 10; }

// The 1-based line of the file where key is written, for the error; 0 when not found.
int lineOf(const QByteArray& bytes, const QString& key)
{
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed().startsWith(key.toUtf8() + '='))
            return i + 1;
    return 0;
}

}  // namespace

std::span<const ValueSchema> printSettingsSchema() { return schema(); }

GridIOResult TExtStringGrid::SavePrintSettings(const QString& Key, const QString& Section) const
{
    const TPrintSettings& p = PrintSettings;
    QSettings ini(Key, QSettings::IniFormat);
    ini.beginGroup(Section);
    const auto put = [&](const char* k, const QString& v) { ini.setValue(QLatin1String(k), v); };
    const auto num = [](int v) { return QString::number(v); };
    put("ColumnSpacing", num(p.ColumnSpacing));
    put("RowSpacing", num(p.RowSpacing));
    put("TitleSpacing", num(p.TitleSpacing));
    put("FixedHeight", num(p.FixedHeight));
    put("FixedWidth", num(p.FixedWidth));
    put("Centered", yn(p.Centered));
    put("NoAutoSize", yn(p.NoAutoSize));
    put("UseFixedHeight", yn(p.UseFixedHeight));
    put("UseFixedWidth", yn(p.UseFixedWidth));
    put("RepeatFixedRows", yn(p.RepeatFixedRows));
    put("RepeatFixedCols", yn(p.RepeatFixedCols));
    put("UseDisplFont", yn(p.UseDisplayFont));
    put("UseDefOrientation", yn(p.UseDefaultOrientation));
    put("Borders", num(int(p.Borders)));
    put("BorderColor", QString::number(p.BorderColor));
    put("BorderStyle", num(int(p.BorderStyle)));
    put("Date", num(int(p.Date)));
    put("PageNr", num(int(p.PageNr)));
    put("Title", num(int(p.Title)));
    put("Time", num(int(p.Time)));
    put("DateFormat", p.DateFormat);
    put("TitleText", p.TitleText);
    put("FooterSize", num(p.FooterSize));
    put("HeaderSize", num(p.HeaderSize));
    put("LeftSize", num(p.LeftSize));
    put("RightSize", num(p.RightSize));
    put("FitToPage", num(int(p.FitToPage)));
    const auto font = [&](const char* prefix, const QFont& f) {
        const QString pre = QLatin1String(prefix);
        ini.setValue(pre + QLatin1String("FontName"), f.family());
        ini.setValue(pre + QLatin1String("FontSize"), num(points(f)));
        ini.setValue(pre + QLatin1String("FontStyle"), num(styleBits(f)));
        // Print fonts have no colour of their own here: black, as the printer draws them.
        ini.setValue(pre + QLatin1String("FontColor"), num(0));
    };
    font("", p.Font);
    font("Header", p.HeaderFont);
    font("Footer", p.FooterFont);
    put("PageNumSep", p.PageNumSep);
    put("PageSuffix", p.PageSuffix);
    put("PagePrefix", p.PagePrefix);
    put("Orientation", num(int(p.Orientation)));
    QString lines = p.TitleLines.join(QLatin1String("\\n"));
    lines.remove(u'\n');
    put("TitleLines", lines);
    put("PrintGraphics", yn(p.PrintGraphics));
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return GridIOResult::fail(QStringLiteral("Cannot write %1").arg(Key));
    return {};
}

PrintSettingsRead readPrintSettings(const QString& path, const QString& section)
{
    PrintSettingsRead r;
    QFile raw(path);
    if (!raw.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("cannot open the file");
        return r;
    }
    if (raw.size() > (1 << 20)) {
        r.error = QStringLiteral("not a settings file");
        return r;
    }
    const QByteArray bytes = raw.readAll();
    if (!isTextBytes(bytes)) {
        r.error = QStringLiteral("the file is not text");
        return r;
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        r.error = QStringLiteral("not an ini file");
        return r;
    }
    ini.beginGroup(section);
    // Keys of others sharing the section (the column layout's "Col0", an application's own)
    // are read past: refusing them made the settings unreadable once a layout was saved there.
    const std::vector<ValueSchema>& s = schema();
    for (const ValueSchema& x : s) {
        const QString k = QLatin1String(x.key);
        const QVariant stored = ini.value(k);
        const QString text = stored.isValid() ? stored.toString() : defaultOf(k);
        const std::optional<KeyValue> parsed = parseValue(x, text);
        if (!parsed) {
            r.error = QStringLiteral("bad value of %1").arg(k);
            r.line = lineOf(bytes, k);
            return r;
        }
        r.values.insert(k, *parsed);
    }
    return r;
}

GridIOResult TExtStringGrid::LoadPrintSettings(const QString& Key, const QString& Section)
{
    const PrintSettingsRead read = readPrintSettings(Key, Section);
    if (!read.ok())
        return GridIOResult::fail(QStringLiteral("%1: %2").arg(Key, read.error), read.line);
    const QHash<QString, KeyValue>& v = read.values;
    TPrintSettings& p = PrintSettings;
    const auto num = [&](const char* k) { return v.value(QLatin1String(k)).number; };
    const auto flag = [&](const char* k) { return v.value(QLatin1String(k)).flag; };
    const auto text = [&](const char* k) { return v.value(QLatin1String(k)).text; };
    p.ColumnSpacing = num("ColumnSpacing");
    p.RowSpacing = num("RowSpacing");
    p.TitleSpacing = num("TitleSpacing");
    p.FixedHeight = num("FixedHeight");
    p.FixedWidth = num("FixedWidth");
    p.Centered = flag("Centered");
    p.NoAutoSize = flag("NoAutoSize");
    p.UseFixedHeight = flag("UseFixedHeight");
    p.UseFixedWidth = flag("UseFixedWidth");
    p.RepeatFixedRows = flag("RepeatFixedRows");
    p.RepeatFixedCols = flag("RepeatFixedCols");
    p.UseDisplayFont = flag("UseDisplFont");
    p.UseDefaultOrientation = flag("UseDefOrientation");
    p.Borders = TPrintBorders(num("Borders"));
    p.BorderColor = v.value(QStringLiteral("BorderColor")).color;
    p.BorderStyle = TPenStyle(num("BorderStyle"));
    p.Date = TPrintPosition(num("Date"));
    p.PageNr = TPrintPosition(num("PageNr"));
    p.Title = TPrintPosition(num("Title"));
    p.Time = TPrintPosition(num("Time"));
    p.DateFormat = text("DateFormat");
    p.TitleText = text("TitleText");
    p.FooterSize = num("FooterSize");
    p.HeaderSize = num("HeaderSize");
    p.LeftSize = num("LeftSize");
    p.RightSize = num("RightSize");
    p.FitToPage = TFitToPage(num("FitToPage"));
    const auto font = [&](const QString& pre, QFont& f) {
        f.setFamily(v.value(pre + QLatin1String("FontName")).text);
        f.setPointSize(v.value(pre + QLatin1String("FontSize")).number);
        // The old reader added the saved style to the font's present one, so a font saved
        // regular came back bold when it had been bold; the saved bits are the style.
        const int bits = v.value(pre + QLatin1String("FontStyle")).number;
        f.setBold(bits & 1);
        f.setItalic(bits & 2);
        f.setUnderline(bits & 4);
        f.setStrikeOut(bits & 8);
    };
    font(QString(), p.Font);
    font(QStringLiteral("Header"), p.HeaderFont);
    font(QStringLiteral("Footer"), p.FooterFont);
    p.PageNumSep = text("PageNumSep");
    p.PageSuffix = text("PageSuffix");
    p.PagePrefix = text("PagePrefix");
    p.Orientation = TPrinterOrientation(num("Orientation"));
    const QString lines = text("TitleLines");
    p.TitleLines = lines.isEmpty() ? QStringList() : lines.split(QLatin1String("\\n"));
    p.PrintGraphics = flag("PrintGraphics");
    return {};
}

}  // namespace zfw
