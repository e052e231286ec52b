// The string grid's print settings kept in a section of an ini file. The section is read and
// written as plain "key=value" lines, as other programs keep such files: values carry no
// escapes (a title's line breaks are the two characters backslash and n), and the file's
// other sections and keys stay as they are.

#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"
#include "grid/settings/VisualProps.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <array>
#include <climits>

namespace zfw {

namespace {

using K = ValueKind;

// The saved keys, each with its kind and, for numbers and text, two bounds. The order is the order
// SavePrintSettings writes them. readPrintSettings walks this table (then kPrintTail) and passes
// each row to parseValue, so a row added here is read and checked on every load.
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
    {"Borders", K::Int, INT_MIN, INT_MAX},
    {"BorderColor", K::Color},
    {"BorderStyle", K::Int, INT_MIN, INT_MAX},
    {"Date", K::Int, INT_MIN, INT_MAX},
    {"PageNr", K::Int, INT_MIN, INT_MAX},
    {"Title", K::Int, INT_MIN, INT_MAX},
    {"Time", K::Int, INT_MIN, INT_MAX},
    {"DateFormat", K::Text, 0, 255},
    {"TitleText", K::Text, 0, 4096},
    {"FooterSize", K::Int, 0, 100000},
    {"HeaderSize", K::Int, 0, 100000},
    {"LeftSize", K::Int, 0, 100000},
    {"RightSize", K::Int, 0, 100000},
    {"FitToPage", K::Int, INT_MIN, INT_MAX},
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
// The five keys written after PageNumSep. schema() appends them after kPrint, giving the 45 keys
// in saved order.
constexpr std::array<ValueSchema, 5> kPrintTail = {{
    {"PageSuffix", K::Text, 0, 255},
    {"PagePrefix", K::Text, 0, 255},
    {"Orientation", K::Int, INT_MIN, INT_MAX},
    {"TitleLines", K::Text, 0, 65536},
    {"PrintGraphics", K::YesNo},
}};

// Both tables joined into one list. printSettingsSchema hands it out as a span, and defaultOf and
// readPrintSettings search it.
const std::vector<ValueSchema>& schema()
{
    // A function-local static filled by an immediately called lambda: built on the first call only
    // and kept to program end, so the span returned by printSettingsSchema stays valid.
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
    // Only keys whose default differs from their kind's zero are listed here; every other key
    // falls through to the schema lookup below.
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
    // The kind of a key not in the table decides its default. For example, "FixedHeight" is Int
    // and reads as "0", "NoAutoSize" is YesNo and reads as "N", and a Text key such as
    // "PagePrefix" reads as an empty string. A key outside the schema also gets an empty string.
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

// YesNo values are written as one letter, the same Y and N that defaultOf returns.
QString yn(bool v) { return v ? QStringLiteral("Y") : QStringLiteral("N"); }

// Style packed as bits: bold 1, italic 2, underline 4, strike-out 8. Bold italic saves as 3, every
// combination fits the 0..15 bound of the FontStyle keys, and LoadPrintSettings unpacks the same
// bits.
int styleBits(const QFont& f)
{
    return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0)
           | (f.strikeOut() ? 8 : 0);
}

// A font sized in pixels has pointSize() -1, so 10 points is saved in its place, the same as the
// FontSize defaults.
int points(const QFont& f) { return f.pointSize() > 0 ? f.pointSize() : 10; }

}  // namespace

std::span<const ValueSchema> printSettingsSchema() { return schema(); }

// Builds the section as ordered key/value pairs, then merges them into the file's existing text
// through writeIniSection; Key is the file's path. Other sections and keys stay as they are.
GridIOResult TExtStringGrid::SavePrintSettings(const QString& Key, const QString& Section) const
{
    const TPrintSettings& p = PrintSettings;
    std::vector<std::pair<QString, QString>> entries;
    // The entries go in a vector, not a hash, so they keep the order in which they are put.
    const auto put = [&](const QString& k, const QString& v) { entries.emplace_back(k, v); };
    const auto num = [](int v) { return QString::number(v); };
    // Colours as the signed 32-bit number they are kept as (system colours come out negative).
    const auto colour = [](TColor c) { return QString::number(qint32(c)); };
    put(QStringLiteral("ColumnSpacing"), num(p.ColumnSpacing));
    put(QStringLiteral("RowSpacing"), num(p.RowSpacing));
    put(QStringLiteral("TitleSpacing"), num(p.TitleSpacing));
    put(QStringLiteral("FixedHeight"), num(p.FixedHeight));
    put(QStringLiteral("FixedWidth"), num(p.FixedWidth));
    put(QStringLiteral("Centered"), yn(p.Centered));
    put(QStringLiteral("NoAutoSize"), yn(p.NoAutoSize));
    put(QStringLiteral("UseFixedHeight"), yn(p.UseFixedHeight));
    put(QStringLiteral("UseFixedWidth"), yn(p.UseFixedWidth));
    put(QStringLiteral("RepeatFixedRows"), yn(p.RepeatFixedRows));
    put(QStringLiteral("RepeatFixedCols"), yn(p.RepeatFixedCols));
    put(QStringLiteral("UseDisplFont"), yn(p.UseDisplayFont));
    put(QStringLiteral("UseDefOrientation"), yn(p.UseDefaultOrientation));
    put(QStringLiteral("Borders"), num(int(p.Borders)));
    put(QStringLiteral("BorderColor"), colour(p.BorderColor));
    put(QStringLiteral("BorderStyle"), num(int(p.BorderStyle)));
    put(QStringLiteral("Date"), num(int(p.Date)));
    put(QStringLiteral("PageNr"), num(int(p.PageNr)));
    put(QStringLiteral("Title"), num(int(p.Title)));
    put(QStringLiteral("Time"), num(int(p.Time)));
    put(QStringLiteral("DateFormat"), p.DateFormat);
    put(QStringLiteral("TitleText"), p.TitleText);
    put(QStringLiteral("FooterSize"), num(p.FooterSize));
    put(QStringLiteral("HeaderSize"), num(p.HeaderSize));
    put(QStringLiteral("LeftSize"), num(p.LeftSize));
    put(QStringLiteral("RightSize"), num(p.RightSize));
    put(QStringLiteral("FitToPage"), num(int(p.FitToPage)));
    const auto font = [&](const QString& pre, const QFont& f, TColor c) {
        put(pre + QLatin1String("FontName"), f.family());
        put(pre + QLatin1String("FontSize"), num(points(f)));
        put(pre + QLatin1String("FontStyle"), num(styleBits(f)));
        put(pre + QLatin1String("FontColor"), colour(c));
    };
    // An empty prefix gives the plain "FontName" keys; "Header" and "Footer" give "HeaderFontName"
    // and so on, matching the schema rows.
    font(QString(), p.Font, p.FontColor);
    font(QStringLiteral("Header"), p.HeaderFont, p.HeaderFontColor);
    font(QStringLiteral("Footer"), p.FooterFont, p.FooterFontColor);
    put(QStringLiteral("PageNumSep"), p.PageNumSep);
    put(QStringLiteral("PageSuffix"), p.PageSuffix);
    put(QStringLiteral("PagePrefix"), p.PagePrefix);
    put(QStringLiteral("Orientation"), num(int(p.Orientation)));
    // Every line ends in a break, and a break is written as backslash and n: a line feed
    // would end the entry.
    QString lines;
    // Example: lines "Sales" and "North" become Sales\nNorth\n, with each \n written as the two
    // characters; LoadPrintSettings turns this back into the two lines.
    for (const QString& line : p.TitleLines)
        lines += line + QLatin1String("\\n");
    // A raw CR or LF inside a title line is removed, so that line comes back joined on reload.
    lines.remove(u'\n');
    lines.remove(u'\r');
    put(QStringLiteral("TitleLines"), lines);
    put(QStringLiteral("PrintGraphics"), yn(p.PrintGraphics));

    // One message serves every failure below, whether reading the old file or writing the new one.
    const QString failed = QStringLiteral("Cannot write %1").arg(Key);
    QByteArray old;
    QFile current(Key);
    // A missing file starts from empty text, so the section becomes the whole file. An existing
    // file that cannot be opened, or is over 1 MiB, is refused before anything is written.
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly) || current.size() > (1 << 20))
            return GridIOResult::fail(failed);
        old = current.readAll();
        // Rewriting a file that is no text would lose what it holds.
        if (!isTextBytes(old))
            return GridIOResult::fail(failed);
    }
    const QByteArray bytes = writeIniSection(old, Section, entries);
    // QSaveFile writes to a temporary file and replaces Key only on commit(), so a failed or short
    // write leaves the old file as it was.
    QSaveFile out(Key);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return GridIOResult::fail(failed);
    return {};
}

// Yields one parsed value per schema key. The first key whose stored or default text fails
// parseValue stops the read; the error then carries the file line for a stored value, or 0 for a
// default.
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
    const QHash<QString, IniEntry> ini = readIniSection(bytes, section);
    // Keys of others sharing the section (the column layout's "Col0", an application's own)
    // are read past: refusing them made the settings unreadable once a layout was saved there.
    for (const ValueSchema& x : schema()) {
        const QString k = QLatin1String(x.key);
        const auto stored = ini.constFind(k.toLower());
        const bool found = stored != ini.constEnd();
        // A missing key is parsed from its default text, so defaults pass the same checks as
        // stored values, and a good read holds all 45 keys.
        const QString text = found ? stored->value : defaultOf(k);
        const std::optional<KeyValue> parsed = parseValue(x, text);
        if (!parsed) {
            r.error = QStringLiteral("bad value of %1").arg(k);
            r.line = found ? stored->line : 0;
            return r;
        }
        r.values.insert(k, *parsed);
    }
    return r;
}

// Assigns nothing until the whole read has succeeded, so a file with a bad value leaves every
// print setting unchanged.
GridIOResult TExtStringGrid::LoadPrintSettings(const QString& Key, const QString& Section)
{
    const PrintSettingsRead read = readPrintSettings(Key, Section);
    if (!read.ok())
        return GridIOResult::fail(QStringLiteral("%1: %2").arg(Key, read.error), read.line);
    const QHash<QString, KeyValue>& v = read.values;
    TPrintSettings& p = PrintSettings;
    // After a good read every schema key is present in v, so these lookups always find a parsed
    // value.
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
    // A choice outside its enumeration leaves the setting as it is; a position outside the
    // page's six places prints nothing there.
    const auto choice = [&](const char* k, int last, auto& setting) {
        const int n = num(k);
        if (n >= 0 && n <= last)
            setting = std::remove_reference_t<decltype(setting)>(n);
    };
    // Values 1..6 map by their numbers to ppTopLeft through ppBottomCenter; 0 and anything else
    // give ppNone.
    const auto position = [&](const char* k) {
        const int n = num(k);
        return n >= 1 && n <= 6 ? TPrintPosition(n) : TPrintPosition::ppNone;
    };
    choice("Borders", int(TPrintBorders::pbCustom), p.Borders);
    p.BorderColor = v.value(QStringLiteral("BorderColor")).color;
    choice("BorderStyle", int(TPenStyle::psInsideFrame), p.BorderStyle);
    p.Date = position("Date");
    p.PageNr = position("PageNr");
    p.Title = position("Title");
    p.Time = position("Time");
    p.DateFormat = text("DateFormat");
    p.TitleText = text("TitleText");
    p.FooterSize = num("FooterSize");
    p.HeaderSize = num("HeaderSize");
    p.LeftSize = num("LeftSize");
    p.RightSize = num("RightSize");
    choice("FitToPage", int(TFitToPage::fpCustom), p.FitToPage);
    // Reads the same four prefixed keys that the save wrote, setting family, size, style and
    // colour for each of the three fonts.
    const auto font = [&](const QString& pre, QFont& f, TColor& c) {
        f.setFamily(v.value(pre + QLatin1String("FontName")).text);
        f.setPointSize(v.value(pre + QLatin1String("FontSize")).number);
        // The old reader added the saved style to the font's present one, so a font saved
        // regular came back bold when it had been bold; the saved bits are the style.
        const int bits = v.value(pre + QLatin1String("FontStyle")).number;
        // Each style is set or cleared from its bit, so a style absent from the saved bits is
        // turned off.
        f.setBold(bits & 1);
        f.setItalic(bits & 2);
        f.setUnderline(bits & 4);
        f.setStrikeOut(bits & 8);
        c = v.value(pre + QLatin1String("FontColor")).color;
    };
    font(QString(), p.Font, p.FontColor);
    font(QStringLiteral("Header"), p.HeaderFont, p.HeaderFontColor);
    font(QStringLiteral("Footer"), p.FooterFont, p.FooterFontColor);
    p.PageNumSep = text("PageNumSep");
    p.PageSuffix = text("PageSuffix");
    p.PagePrefix = text("PagePrefix");
    choice("Orientation", int(TPrinterOrientation::poLandscape), p.Orientation);
    // Every backslash-n is a line break; a break at the end closes the last line and adds none.
    QString lines = text("TitleLines");
    lines.replace(QLatin1String("\\n"), QLatin1String("\n"));
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    p.TitleLines = lines.isEmpty() ? QStringList() : lines.split(u'\n');
    p.PrintGraphics = flag("PrintGraphics");
    return {};
}

}  // namespace zfw
