// The string grid's look kept in a file: one "key=value" line per setting. A file with a
// damaged number or colour, or without a number, is refused before anything changes; a name
// that names no choice leaves that setting alone, and lines of keys not known here are read
// past.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/io/GridIO.h"
#include "grid/paint/GridStylePresets.h"
#include "grid/settings/KeyValueFile.h"
#include "grid/settings/VisualProps.h"

#include <QFile>
#include <QSaveFile>

#include <array>
#include <deque>
#include <functional>

namespace zfw {

namespace {

using Grid = TExtStringGrid;
using Getter = std::function<QString(const Grid&)>;
using Setter = std::function<void(Grid&, const KeyValue&)>;

using TBackGroundRef = TExtStringGrid::TBackGround&;

// In the order of TControlStyle.
constexpr const char* kControlStyles[] = {"csClassic", "csFlat",  "csWinXP", "csBorland",
                                          "csVKT",     "csGlyph", "csTheme"};
// Choice names for the Look line; the setter casts the parsed position to TGridLook, while saving
// takes its text from LookToString rather than from this table.
constexpr const char* kLooks[] = {"glStandard", "glSoft",  "glClassic", "glVKT",       "glXP",
                                  "glListView", "glVista", "glWin7",    "glOffice2007"};
// A name's position here is its TBackGroundDisplay value both ways: the getter indexes the table
// with Display and the setter casts the parsed index back, so reordering it changes what every
// saved file means.
constexpr const char* kDisplays[] = {"bdTile", "bdFixed", "bdGradientHorz", "bdGradientVert"};
// The same position-to-value rule holds for TBackGroundCells.
constexpr const char* kCells[] = {"bcNormal", "bcFixed", "bcAll"};

// One file line: schema gives readKeyValues the key, kind and bounds, get renders the current
// value as text for saving, and set applies a parsed value. A binding's position in bindings() is
// also its position in the schema and in KeyValueRead::values, which is how the loader pairs read
// values with setters.
struct Binding {
    ValueSchema schema;
    Getter get;
    Setter set;
};

// Wraps typed colour accessors: saving writes the text from colorValueText, loading passes on the
// parsed KeyValue::color.
Binding color(const char* key, std::function<TColor(const Grid&)> get,
              std::function<void(Grid&, TColor)> set)
{
    return {{key, ValueKind::Color},
            [get](const Grid& g) { return colorValueText(get(g)); },
            [set](Grid& g, const KeyValue& v) { set(g, v.color); }};
}

// Saved as the words true and false; the setter takes KeyValue::flag.
Binding flag(const char* key, std::function<bool(const Grid&)> get,
             std::function<void(Grid&, bool)> set)
{
    return {{key, ValueKind::Bool},
            [get](const Grid& g) {
                return get(g) ? QStringLiteral("true") : QStringLiteral("false");
            },
            [set](Grid& g, const KeyValue& v) { set(g, v.flag); }};
}

// The bounds go into the schema handed to readKeyValues; the setter passes KeyValue::number on
// unchanged.
Binding number(const char* key, int min, int max, std::function<int(const Grid&)> get,
               std::function<void(Grid&, int)> set)
{
    return {{key, ValueKind::Int, min, max},
            [get](const Grid& g) { return QString::number(get(g)); },
            [set](Grid& g, const KeyValue& v) { set(g, v.number); }};
}

// The point size a font group's Size line carries. A pixel size is converted with rounding to
// nearest: 13 px gives (936 + 48) / 96 = 10 and 16 px gives 1200 / 96 = 12; the result is at least
// 1, and 8 when the font has neither size.
int pointSize(const QFont& f)
{
    if (f.pointSize() > 0)
        return f.pointSize();
    // A font set in pixels: its size at the screen's 96 dots per inch.
    return f.pixelSize() > 0 ? std::max(1, (f.pixelSize() * 72 + 48) / 96) : 8;
}

// Packs the four flags into the number the Style line carries: bold with underline gives 1 | 4 =
// 5.
int styleBits(const QFont& f)
{
    return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0)
           | (f.strikeOut() ? 8 : 0);
}

// Inverse of styleBits; every flag is set or cleared, so a saved 0 turns all four off, and bits
// above 8 are not looked at.
void applyStyleBits(QFont& f, int bits)
{
    f.setBold(bits & 1);
    f.setItalic(bits & 2);
    f.setUnderline(bits & 4);
    f.setStrikeOut(bits & 8);
}

// A font group: colour, style, size in points and family. A font without a colour of its own
// in the grid writes the window text colour and ignores the one it reads.
void fontGroup(std::vector<Binding>& b, const QString& prefix,
               std::function<QFont(const Grid&)> get, std::function<void(Grid&, const QFont&)> set,
               TColor Grid::*color = nullptr)
{
    // Stable storage for the composed key names (a deque never moves its elements).
    static std::deque<QByteArray> keys;
    // Builds prefix plus part, e.g. "Font" and ".Size" give "Font.Size", and returns a pointer
    // into the deque that the schema keeps as its key. The deque grows on every call; bindings()
    // builds the list once, so the three font groups add twelve keys in all.
    const auto key = [&](const char* part) {
        keys.push_back((prefix + QLatin1String(part)).toLatin1());
        return keys.back().constData();
    };
    // With a null member pointer the getter writes clWindowText and the setter drops the read
    // colour; the three groups built in addGridLook each pass a member.
    b.push_back({{key(".Color"), ValueKind::Color},
                 [color](const Grid& g) { return colorValueText(color ? g.*color : clWindowText); },
                 [color](Grid& g, const KeyValue& v) {
                     if (color)
                         g.*color = v.color;
                 }});
    // Each font setter reads the grid's current font, changes one aspect and writes the whole font
    // back, so a group's Style, Size and Name lines can be applied in any order without undoing
    // each other.
    b.push_back({{key(".Style"), ValueKind::FontStyle},
                 [get](const Grid& g) { return fontStyleText(styleBits(get(g))); },
                 [get, set](Grid& g, const KeyValue& v) {
                     QFont f = get(g);
                     applyStyleBits(f, v.number);
                     set(g, f);
                 }});
    // The size is stored with setPointSize even when the font was set in pixels, so a pixel font
    // saved and loaded again comes back sized in points.
    b.push_back({{key(".Size"), ValueKind::Int, 1, 1000},
                 [get](const Grid& g) { return QString::number(pointSize(get(g))); },
                 [get, set](Grid& g, const KeyValue& v) {
                     QFont f = get(g);
                     f.setPointSize(v.number);
                     set(g, f);
                 }});
    // The family is applied as read, an empty one included.
    b.push_back({{key(".Name"), ValueKind::Text, 0, 255},
                 [get](const Grid& g) { return get(g).family(); },
                 [get, set](Grid& g, const KeyValue& v) {
                     QFont f = get(g);
                     f.setFamily(v.text);
                     set(g, f);
                 }});
}

// The look with the grid's own colours and fonts.
void addGridLook(std::vector<Binding>& b)
{
    // The look is applied first, wherever its line stands: its preset colours are what the
    // lines after it adjust. Applied after the colours written before it (as the file's order
    // would have it), the preset overwrote the saved colours, and a look saved with colours of
    // its own came back with the preset's.
    b.push_back({{"Look", ValueKind::Enum, 0, 0, kLooks},
                 [](const Grid& g) { return LookToString(g.Look()); },
                 [](Grid& g, const KeyValue& v) {
                     // A negative index is skipped and the grid keeps its current look.
                     if (v.number >= 0)
                         g.SetLook(TGridLook(v.number));
                 }});
    b.push_back(color(
        "Color", [](const Grid& g) { return g.Color(); },
        [](Grid& g, TColor c) { g.SetColor(c); }));
    // Assigned straight to the field, with no setter call, unlike most colours here.
    b.push_back(color(
        "HintColor", [](const Grid& g) { return g.HintColor; },
        [](Grid& g, TColor c) { g.HintColor = c; }));
    b.push_back(color(
        "SelectionColor", [](const Grid& g) { return g.SelectionColor; },
        [](Grid& g, TColor c) { g.SetSelectionColor(c); }));
    b.push_back(color(
        "SelectionColorTo", [](const Grid& g) { return g.SelectionColorTo; },
        [](Grid& g, TColor c) { g.SetSelectionColorTo(c); }));
    b.push_back(color(
        "SelectionMirrorColor", [](const Grid& g) { return g.SelectionMirrorColor; },
        [](Grid& g, TColor c) { g.SetSelectionMirrorColor(c); }));
    b.push_back(color(
        "SelectionMirrorColorTo", [](const Grid& g) { return g.SelectionMirrorColorTo; },
        [](Grid& g, TColor c) { g.SetSelectionMirrorColorTo(c); }));
    b.push_back(color(
        "SelectionTextColor", [](const Grid& g) { return g.SelectionTextColor; },
        [](Grid& g, TColor c) { g.SetSelectionTextColor(c); }));
    b.push_back(color(
        "URLColor", [](const Grid& g) { return g.URLColor; },
        [](Grid& g, TColor c) { g.SetURLColor(c); }));
    b.push_back(flag(
        "URLShow", [](const Grid& g) { return g.URLShow; },
        [](Grid& g, bool v) { g.SetURLShow(v); }));
    b.push_back(flag(
        "URLShowInText", [](const Grid& g) { return g.URLShowInText; },
        [](Grid& g, bool v) { g.URLShowInText = v; }));
    b.push_back(color(
        "ScrollColor", [](const Grid& g) { return g.ScrollColor; },
        [](Grid& g, TColor c) { g.SetScrollColor(c); }));
    b.push_back(color(
        "ActiveRowColor", [](const Grid& g) { return g.ActiveRowColor; },
        [](Grid& g, TColor c) { g.SetActiveRowColor(c); }));
    b.push_back(flag(
        "ActiveRowShow", [](const Grid& g) { return g.ActiveRowShow; },
        [](Grid& g, bool v) { g.SetActiveRowShow(v); }));
    b.push_back(flag(
        "ActiveCellShow", [](const Grid& g) { return g.ActiveCellShow; },
        [](Grid& g, bool v) { g.SetActiveCellShow(v); }));
    // The grid's main font, whose colour is the FontColor member.
    fontGroup(
        b, QStringLiteral("Font"), [](const Grid& g) { return g.font(); },
        [](Grid& g, const QFont& f) { g.setFont(f); }, &Grid::FontColor);
    b.push_back(color(
        "ActiveCellColor", [](const Grid& g) { return g.ActiveCellColor; },
        [](Grid& g, TColor c) { g.SetActiveCellColor(c); }));
    b.push_back(color(
        "ActiveCellColorTo", [](const Grid& g) { return g.ActiveCellColorTo; },
        [](Grid& g, TColor c) { g.SetActiveCellColorTo(c); }));
    fontGroup(
        b, QStringLiteral("ActiveCellFont"), [](const Grid& g) { return g.ActiveCellFont; },
        [](Grid& g, const QFont& f) { g.SetActiveCellFont(f); }, &Grid::ActiveCellFontColor);
    // FixedFont is assigned to the field directly, so this setter calls Invalidate itself after
    // the assignment.
    fontGroup(
        b, QStringLiteral("FixedFont"), [](const Grid& g) { return g.FixedFont; },
        [](Grid& g, const QFont& f) {
            g.FixedFont = f;
            g.Invalidate();
        },
        &Grid::FixedFontColor);
}

// The looks of the grid's parts: balloons, bands, sort index, footers, controls and lines.
void addPartLooks(std::vector<Binding>& b)
{
    // The grid's balloon settings. (The file used to hold fixed values and the loader threw
    // away what it read.)
    b.push_back(color(
        "Balloon.BackgroundColor", [](const Grid& g) { return g.Balloon().BackgroundColor; },
        [](Grid& g, TColor c) { g.Balloon().BackgroundColor = c; }));
    b.push_back(color(
        "Balloon.TextColor", [](const Grid& g) { return g.Balloon().TextColor; },
        [](Grid& g, TColor c) { g.Balloon().TextColor = c; }));
    // Transparency is bounded to 0 to 255.
    b.push_back(number(
        "Balloon.Transparency", 0, 255, [](const Grid& g) { return g.Balloon().Transparency; },
        [](Grid& g, int v) { g.Balloon().Transparency = v; }));
    b.push_back(color(
        "Bands.PrimaryColor", [](const Grid& g) { return g.Bands.PrimaryColor(); },
        [](Grid& g, TColor c) { g.Bands.SetPrimaryColor(c); }));
    b.push_back(color(
        "Bands.SecondaryColor", [](const Grid& g) { return g.Bands.SecondaryColor(); },
        [](Grid& g, TColor c) { g.Bands.SetSecondaryColor(c); }));
    b.push_back(flag(
        "Bands.Active", [](const Grid& g) { return g.Bands.Active(); },
        [](Grid& g, bool v) { g.Bands.SetActive(v); }));
    b.push_back(color(
        "SortSettings.IndexColor", [](const Grid& g) { return g.SortSettings.IndexColor; },
        [](Grid& g, TColor c) { g.SortSettings.IndexColor = c; }));
    b.push_back(color(
        "FloatingFooter.Color", [](const Grid& g) { return g.FloatingFooter.Color(); },
        [](Grid& g, TColor c) { g.FloatingFooter.SetColor(c); }));
    b.push_back(number(
        "ControlLook.CheckSize", 1, 200, [](const Grid& g) { return g.ControlLook.CheckSize(); },
        [](Grid& g, int v) { g.ControlLook.SetCheckSize(v); }));
    b.push_back(color(
        "ControlLook.Color", [](const Grid& g) { return g.ControlLook.Color(); },
        [](Grid& g, TColor c) { g.ControlLook.SetColor(c); }));
    b.push_back(color(
        "ControlLook.CommentColor", [](const Grid& g) { return g.ControlLook.CommentColor(); },
        [](Grid& g, TColor c) { g.ControlLook.SetCommentColor(c); }));
    // The getter indexes kControlStyles with the ControlStyle value, which relies on the table's
    // order; a negative parsed index is skipped in the setter.
    b.push_back({{"ControlLook.ControlStyle", ValueKind::Enum, 0, 0, kControlStyles},
                 [](const Grid& g) {
                     return QString::fromLatin1(kControlStyles[int(g.ControlLook.ControlStyle())]);
                 },
                 [](Grid& g, const KeyValue& v) {
                     if (v.number >= 0)
                         g.ControlLook.SetControlStyle(TControlStyle(v.number));
                 }});
    b.push_back(color(
        "ControlLook.FixedGradientFrom",
        [](const Grid& g) { return g.ControlLook.FixedGradientFrom(); },
        [](Grid& g, TColor c) { g.ControlLook.SetFixedGradientFrom(c); }));
    b.push_back(color(
        "ControlLook.FixedGradientTo",
        [](const Grid& g) { return g.ControlLook.FixedGradientTo(); },
        [](Grid& g, TColor c) { g.ControlLook.SetFixedGradientTo(c); }));
    b.push_back(number(
        "ControlLook.RadioSize", 1, 200, [](const Grid& g) { return g.ControlLook.RadioSize(); },
        [](Grid& g, int v) { g.ControlLook.SetRadioSize(v); }));
    b.push_back(flag(
        "ControlLook.FlatButton", [](const Grid& g) { return g.ControlLook.FlatButton(); },
        [](Grid& g, bool v) { g.ControlLook.SetFlatButton(v); }));
    b.push_back(color(
        "ControlLook.ProgressBorderColor",
        [](const Grid& g) { return g.ControlLook.ProgressBorderColor; },
        [](Grid& g, TColor c) { g.ControlLook.ProgressBorderColor = c; }));
    b.push_back(flag(
        "ControlLook.ProgressXP", [](const Grid& g) { return g.ControlLook.ProgressXP(); },
        [](Grid& g, bool v) { g.ControlLook.SetProgressXP(v); }));
    b.push_back(color(
        "SearchFooter.Color", [](const Grid& g) { return g.SearchFooter.Color(); },
        [](Grid& g, TColor c) { g.SearchFooter.SetColor(c); }));
    b.push_back(color(
        "SearchFooter.ColorTo", [](const Grid& g) { return g.SearchFooter.ColorTo(); },
        [](Grid& g, TColor c) { g.SearchFooter.SetColorTo(c); }));
    b.push_back(color(
        "GridLineColor", [](const Grid& g) { return g.GridLineColor; },
        [](Grid& g, TColor c) { g.SetGridLineColor(c); }));
    b.push_back(color(
        "GridFixedLineColor", [](const Grid& g) { return g.GridFixedLineColor; },
        [](Grid& g, TColor c) { g.SetGridFixedLineColor(c); }));
}

// The group header and summary rows.
void addGroupingLook(std::vector<Binding>& b)
{
    // Registers one plain TGrouping colour: the member pointer is captured by value in both
    // accessors, b by reference only while addGroupingLook runs.
    const auto grouping = [&](const char* key, TColor TGrouping::*field) {
        b.push_back(color(
            key, [field](const Grid& g) { return g.Grouping.*field; },
            [field](Grid& g, TColor c) { g.Grouping.*field = c; }));
    };
    grouping("Grouping.HeaderColor", &TGrouping::HeaderColor);
    grouping("Grouping.HeaderColorTo", &TGrouping::HeaderColorTo);
    grouping("Grouping.HeaderTextColor", &TGrouping::HeaderTextColor);
    b.push_back(flag(
        "Grouping.HeaderUnderline", [](const Grid& g) { return g.Grouping.HeaderUnderline; },
        [](Grid& g, bool v) { g.Grouping.HeaderUnderline = v; }));
    grouping("Grouping.HeaderLineColor", &TGrouping::HeaderLineColor);
    b.push_back(number(
        "Grouping.HeaderLineWidth", 0, 100,
        [](const Grid& g) { return g.Grouping.HeaderLineWidth; },
        [](Grid& g, int v) { g.Grouping.HeaderLineWidth = v; }));
    grouping("Grouping.SummaryColor", &TGrouping::SummaryColor);
    grouping("Grouping.SummaryColorTo", &TGrouping::SummaryColorTo);
    grouping("Grouping.SummaryTextColor", &TGrouping::SummaryTextColor);
    b.push_back(flag(
        "Grouping.SummaryLine", [](const Grid& g) { return g.Grouping.SummaryLine; },
        [](Grid& g, bool v) { g.Grouping.SummaryLine = v; }));
    grouping("Grouping.SummaryLineColor", &TGrouping::SummaryLineColor);
    b.push_back(number(
        "Grouping.SummaryLineWidth", 0, 100,
        [](const Grid& g) { return g.Grouping.SummaryLineWidth; },
        [](Grid& g, int v) { g.Grouping.SummaryLineWidth = v; }));
}

// The background picture or gradient, changed as a whole.
void addBackground(std::vector<Binding>& b)
{
    // Copies the whole background, changes one field and writes it back with SetBackGround, so
    // each background line causes one SetBackGround call that carries the other fields unchanged.
    const auto background = [](Grid& g, const std::function<void(TBackGroundRef)>& change) {
        TExtStringGrid::TBackGround bg = g.BackGround();
        change(bg);
        g.SetBackGround(bg);
    };
    // Offsets may be negative; each is bounded to plus or minus 100000.
    b.push_back(number(
        "BackGround.Top", -100000, 100000, [](const Grid& g) { return g.BackGround().Top; },
        [background](Grid& g, int v) { background(g, [v](TBackGroundRef bg) { bg.Top = v; }); }));
    b.push_back(number(
        "BackGround.Left", -100000, 100000, [](const Grid& g) { return g.BackGround().Left; },
        [background](Grid& g, int v) { background(g, [v](TBackGroundRef bg) { bg.Left = v; }); }));
    b.push_back(
        {{"BackGround.Display", ValueKind::Enum, 0, 0, kDisplays},
         [](const Grid& g) { return QString::fromLatin1(kDisplays[g.BackGround().Display]); },
         [background](Grid& g, const KeyValue& v) {
             // The lambda captures v by reference, which lives for the whole call; a negative
             // index changes nothing.
             if (v.number >= 0)
                 background(g, [&](TBackGroundRef bg) {
                     bg.Display = TExtStringGrid::TBackGroundDisplay(v.number);
                 });
         }});
    b.push_back({{"BackGround.Cells", ValueKind::Enum, 0, 0, kCells},
                 [](const Grid& g) { return QString::fromLatin1(kCells[g.BackGround().Cells]); },
                 [background](Grid& g, const KeyValue& v) {
                     if (v.number >= 0)
                         background(g, [&](TBackGroundRef bg) {
                             bg.Cells = TExtStringGrid::TBackGroundCells(v.number);
                         });
                 }});
    b.push_back(color(
        "BackGround.Color", [](const Grid& g) { return g.BackGround().Color; },
        [background](Grid& g, TColor c) {
            background(g, [c](TBackGroundRef bg) { bg.Color = c; });
        }));
    b.push_back(color(
        "BackGround.ColorTo", [](const Grid& g) { return g.BackGround().ColorTo; },
        [background](Grid& g, TColor c) {
            background(g, [c](TBackGroundRef bg) { bg.ColorTo = c; });
        }));
}

// Built once, on first use, in the order grid look, parts, grouping, background. That order is
// both the schema order and the order LoadVisualProps applies values in, so Look, the first
// binding, always runs before any colour.
const std::vector<Binding>& bindings()
{
    static const std::vector<Binding> all = [] {
        std::vector<Binding> b;
        addGridLook(b);
        addPartLooks(b);
        addGroupingLook(b);
        addBackground(b);
        return b;
    }();
    return all;
}

// The lines in the order they are written: the look after the control look, the grid lines
// after the grouping lines.
std::vector<const Binding*> writeOrder()
{
    const std::vector<Binding>& all = bindings();
    const auto is = [](const Binding& b, const char* key) { return !qstrcmp(b.schema.key, key); };
    std::vector<const Binding*> lines;
    const Binding* look = nullptr;
    std::vector<const Binding*> gridLines;
    // Walks the bindings once: Look is held back and emitted right after ControlLook.ProgressXP,
    // the two grid line colours are held back and emitted right after Grouping.SummaryLineWidth,
    // and every other line keeps its place. The file's order does not change loading, which
    // follows bindings().
    for (const Binding& b : all) {
        if (is(b, "Look"))
            look = &b;
        else if (is(b, "GridLineColor") || is(b, "GridFixedLineColor"))
            gridLines.push_back(&b);
        else
            lines.push_back(&b);
        if (look && is(b, "ControlLook.ProgressXP"))
            lines.push_back(look);
        if (is(b, "Grouping.SummaryLineWidth"))
            lines.insert(lines.end(), gridLines.begin(), gridLines.end());
    }
    return lines;
}

// Copies the schemas in bindings() order, keeping positions aligned with the bindings.
std::vector<ValueSchema> schemaOf(const std::vector<Binding>& b)
{
    std::vector<ValueSchema> s;
    for (const Binding& x : b)
        s.push_back(x.schema);
    return s;
}

}  // namespace

std::vector<ValueSchema> visualPropsSchema() { return schemaOf(bindings()); }

KeyValueRead readVisualProps(const QByteArray& bytes)
{
    const std::vector<ValueSchema> schema = visualPropsSchema();
    // Because readKeyValues gets this schema, values[i] belongs to schema[i] and so to
    // bindings()[i].
    KeyValueRead read = readKeyValues(bytes, schema);
    if (!read.ok())
        return read;
    // The old loader applied the lines one by one and stopped at the first bad one, leaving
    // the grid half changed; here a file missing a number is refused before anything changes.
    for (std::size_t i = 0; i < schema.size(); ++i)
        if (!read.values[i] && schema[i].kind == ValueKind::Int) {
            // The message names the key, e.g. "Font.Size missing". Every Int line must be present:
            // the font sizes, balloon transparency, check and radio sizes, line widths and
            // background offsets.
            read.error = QStringLiteral("%1 missing").arg(QLatin1String(schema[i].key));
            return read;
        }
    return read;
}

GridIOResult TExtStringGrid::SaveVisualProps(const QString& FileName) const
{
    // Key and current value text of each binding, in writeOrder's order.
    std::vector<std::pair<QString, QString>> lines;
    for (const Binding* b : writeOrder())
        lines.emplace_back(QString::fromLatin1(b->schema.key), b->get(*this));
    // QSaveFile writes to a temporary file and replaces FileName only on commit; if it is
    // destroyed uncommitted the write is discarded, so a failure leaves any existing file as it
    // was.
    QSaveFile f(FileName);
    const QByteArray bytes = writeKeyValues(lines);
    // A short write counts as a failure, and open, write and commit failures all give the same
    // message.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return GridIOResult::fail(QStringLiteral("Cannot Create %1").arg(FileName));
    return {};
}

GridIOResult TExtStringGrid::LoadVisualProps(const QString& FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return GridIOResult::fail(QStringLiteral("Cannot open file %1").arg(FileName));
    // A look file is a few kilobytes; a much larger one is not one.
    constexpr qint64 kMaxSize = 1 << 20;
    // 1 << 20 is 1,048,576 bytes; the size is checked before readAll, so an oversized file is
    // never read into memory.
    if (f.size() > kMaxSize)
        return GridIOResult::fail(QStringLiteral("%1: not a look file").arg(FileName));
    const std::vector<Binding>& all = bindings();
    const KeyValueRead read = readVisualProps(f.readAll());
    // The message gets the file name in front, and read.line is passed on with it.
    if (!read.ok())
        return GridIOResult::fail(QStringLiteral("%1: %2").arg(FileName, read.error), read.line);
    // BeginUpdate and EndUpdate bracket all setters, which run in bindings() order whatever order
    // the file's lines had.
    BeginUpdate();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ValueSchema& s = all[i].schema;
        // A line present in the file is applied as parsed.
        if (read.values[i]) {
            all[i].set(*this, *read.values[i]);
            continue;
        }
        // A missing line reads as an empty value: no colour, off, no style, an empty name;
        // an empty choice leaves the setting as it is (numbers were checked above).
        if (const std::optional<KeyValue> empty = parseValue(s, QString()))
            all[i].set(*this, *empty);
    }
    EndUpdate();
    return {};
}

}  // namespace zfw
