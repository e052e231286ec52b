/*
 * Keeps the grid's colour presets in constexpr tables and looks rows up in them. An empty optional
 * (kKeep) leaves a colour as the grid has it, while clNone writes an explicit "none". The builders
 * office2003, office2007, office2010 and plain fill GridStylePreset's fields by position, and luna
 * overrides single fields afterwards. A static_assert ties kPresets' row order to TExtGridStyle.
 * The look-name table must follow TGridLook's order in the same way, since both tables are indexed
 * by enumerator ordinals. metroGlyph paints the flat appearance's pictures at run time.
 */
#include "grid/paint/GridStylePresets.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace zfw {

namespace {

using SS = TGridSelectionStyle;
constexpr OptColor kKeep = std::nullopt;

// pair sets both ends. only sets the start and keeps the end, so only(0xEACAB6) changes
// SelectionColor but leaves SelectionColorTo.
constexpr OptColorPair pair(TColor from, TColor to) { return {from, to}; }
constexpr OptColorPair only(TColor from) { return {from, kKeep}; }
constexpr OptColorPair kNone = {clNone, clNone};
constexpr OptColorPair kKeepPair = {kKeep, kKeep};
constexpr OptColorPair kXPLines = {0xC0C0C0, 0x808080};
constexpr OptColorPair kOfficeActive = {0x94E6FB, 0x1595EE};

constexpr GradientState kKeepState = {};
// Sets all five entries to none. The Office 2010 rows use it to clear the grid's own hover colours
// before the look's hover colours are written.
constexpr GradientState kNoState = {clNone, clNone, clNone, clNone, clNone};
constexpr std::array<OptColor, 4> kKeepSort = {};
constexpr std::array<OptColor, 4> kVistaSort = {0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8};
constexpr std::array<OptColor, 4> sortAll(TColor c) { return {c, c, c, c}; }

constexpr GradientState kOffice2010Hover = {0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8};
constexpr GradientState kOffice2010Down = {0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2};

constexpr GridStylePreset office2003(TExtGridStyle s, TColor from, TColor to)
{
    // Office 2003 rows: the glXP look, a gradient that also goes to the control look, no mirror,
    // one orange pair for both active cell and selection, and XP line colours. Every hover,
    // pressed and sort colour is kept.
    return {s,          TGridLook::glXP, pair(from, to), true,
            kNone,      kOfficeActive,   kOfficeActive,  kXPLines,
            kKeepState, kKeepState,      kKeepState,     kKeepSort,
            false,      SS::ssDefault};
}

constexpr GridStylePreset office2007(TExtGridStyle s, TColor from, TColor to, OptColorPair mirror,
                                     OptColorPair active, TColor selection, OptColorPair lines)
{
    return {s,
            TGridLook::glOffice2007,
            pair(from, to),
            true,
            mirror,
            active,
            only(selection),
            lines,
            kKeepState,
            kKeepState,
            kKeepState,
            kKeepSort,
            false,
            SS::ssDefault};
}

constexpr GridStylePreset office2010(TExtGridStyle s, TColor face, TColor fixedLine, TColor sort)
{
    // Office 2010 rows use one face colour for both gradient ends and both mirror ends. They do
    // not pass the gradient to the control look, and they clear its plain gradient instead. Sorted
    // headers get one flat colour in all four entries.
    return {s,
            TGridLook::glOffice2007,
            pair(face, face),
            false,
            pair(face, face),
            pair(0x5BD5FF, 0x71EFFF),
            only(0xFFDBB7),
            pair(0xC0C0C0, fixedLine),
            kNoState,
            kOffice2010Hover,
            kOffice2010Down,
            sortAll(sort),
            true,
            SS::ssDefault};
}

constexpr GridStylePreset luna()
{
    // Luna starts from an Office 2007 row and then replaces the look's hover, the pressed state
    // (one colour for all five entries) and the selection style. Assignment inside a constexpr
    // function keeps this a compile-time row.
    GridStylePreset p = office2007(gsOffice2007Luna, 0xFBF9F6, 0xE8DBD2, kNone,
                                   pair(0x9DD8F9, 0x5EC1F1), 0x5EC1F1, pair(0xF1EDEB, 0xD1BBA4));
    p.lookHover = {0xE4E2DF, 0xDBD3CD, 0xDBD3CD, 0xD2C5BC, 0xB79F87};
    p.down = {0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D};
    p.selectionStyle = SS::ssOffice2007;
    return p;
}

constexpr GridStylePreset vista()
{
    return {gsWindowsVista,
            TGridLook::glVista,
            pair(0xFFFFFF, 0xFFFFFF),
            false,
            pair(0xFAF8F7, 0xF4F2F1),
            pair(0xFDF8F1, 0xFCEFD5),
            only(0xEACAB6),
            pair(0xECECF0, 0xD4D2D1),
            kKeepState,
            {0xFFF7E3, 0xFFF7E3, 0xFFEDBD, 0xFBE7B7, 0xE3C993},
            {0xF9E4BC, 0xF9E4BC, 0xF7D68D, 0xF5D18A, 0xAE904F},
            kVistaSort,
            true,
            SS::ssVista};
}

constexpr GridStylePreset win7()
{
    // Windows 7 sets its grid-hover mirror colours explicitly to none, while its look hover keeps
    // the current border (kKeep).
    return {gsWindows7,
            TGridLook::glWin7,
            pair(0xFDFCFA, 0xFAF0E6),
            false,
            pair(0xF4E6DC, 0xF7E9DD),
            pair(0xFCEBDC, 0xFCDBC1),
            only(0xEACAB6),
            pair(0xECECF0, 0xD4D2D1),
            {0xFDF8F3, 0xF9F3EF, clNone, clNone, 0xEEE8E3},
            {0xFEFBF8, 0xFAF2ED, 0xF4E4D7, 0xE8D2C1, kKeep},
            {0xF1E8DD, 0xF1E4D8, 0xECDBCF, 0xEDDCCF, 0xD5BCAA},
            kVistaSort,
            true,
            SS::ssWin7};
}

constexpr GridStylePreset plain(TExtGridStyle s, std::optional<TGridLook> look,
                                OptColorPair gradient, OptColorPair mirror, OptColorPair active,
                                OptColorPair lines)
{
    // These rows only switch the look and a few colours; selection, hover, pressed and sort
    // colours are all kept. A nullopt look, as for gsWhidbey and gsCustom, leaves the grid's look
    // unchanged.
    return {s,     look,       gradient,   false,      mirror,    active, kKeepPair,
            lines, kKeepState, kKeepState, kKeepState, kKeepSort, false,  SS::ssDefault};
}

// One row per style, in the order of the enumeration.
constexpr std::array<GridStylePreset, 16> kPresets = {{
    office2003(gsOffice2003Blue, 0xFCE1CB, 0xE0A57D),
    office2003(gsOffice2003Silver, 0xECE2E1, 0xB39698),
    office2003(gsOffice2003Olive, 0xCFF0EA, 0x8CC0B1),
    plain(gsOffice2003Classic, TGridLook::glXP, pair(0xFFFFFF, 0xCCD4D8), kNone,
          pair(0xD8D5D4, 0xD8D5D4), kXPLines),
    luna(),
    office2007(gsOffice2007Obsidian, 0xF7F7F7, 0xDEDEDE, kNone, pair(0x9DD8F9, 0x5EC1F1), 0x5EC1F1,
               pair(0xE5D7D0, 0x808080)),
    plain(gsWindowsXP, TGridLook::glXP, pair(clBtnFace, clBtnFace), kNone,
          pair(clBtnFace, clBtnFace), kXPLines),
    plain(gsWhidbey, std::nullopt, pair(0xFFFFFF, clBtnFace), kNone, kOfficeActive, kXPLines),
    plain(gsCustom, std::nullopt, kKeepPair, kKeepPair, kKeepPair, kKeepPair),
    office2007(gsOffice2007Silver, 0xF3F3F1, 0xCAC9C8, kKeepPair, pair(0x99CCFF, 0x699CFF),
               0x95C7F5, pair(0xE5D7D0, 0x808080)),
    vista(),
    win7(),
    plain(gsTerminal, TGridLook::glStandard, kKeepPair, kKeepPair, kKeepPair, kKeepPair),
    office2010(gsOffice2010Blue, 0xF5E7DA, 0xC7B0A0, 0xD6CEC7),
    office2010(gsOffice2010Silver, 0xE8E3DF, 0xBAB5B1, 0xAAAAAA),
    office2010(gsOffice2010Black, 0x6A6A6A, 0x444444, 0xBABABA),
}};

// Runs at compile time: a row placed out of order, or missing so that a defaulted row takes its
// place, makes the static_assert below fail.
constexpr bool presetsInOrder()
{
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        if (kPresets[i].style != TExtGridStyle(i))
            return false;
    return true;
}
static_assert(presetsInOrder(), "one preset per style, in the enumeration's order");

// The mirror colours are none in every scheme except vistaAero.
constexpr std::array<XPSchemeColors, 5> kSchemes = {{
    {xpNone, 0xFFFFFF, clBtnFace, clNone, clNone, 0xFFFFFF, 0xFFD9B3, 0xFFFFFF, 0xFFD9B3},
    {xpBlue, 0xFCE1CB, 0xE0A57D, clNone, clNone, 0xFCE1CB, 0xE0A57D, 0x94E6FB, 0x1595EE},
    {xpGreen, 0xCFF0EA, 0x8CC0B1, clNone, clNone, 0xCFF0EA, 0x8CC0B1, 0x94E6FB, 0x1595EE},
    {xpGray, 0xECE2E1, 0xB39698, clNone, clNone, 0xECE2E1, 0xB39698, 0x94E6FB, 0x1595EE},
    {vistaAero, 0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, 0xECE2E1, 0xB39698, 0x94E6FB, 0x1595EE},
}};

struct ThemeStyle {
    TOfficeTheme theme;
    TVKTStyle style;
};
// A theme missing from this table gives no style.
constexpr std::array<ThemeStyle, 10> kThemeStyles = {{
    {ot2003Blue, tsOffice2003Blue},
    {ot2003Silver, tsOffice2003Silver},
    {ot2003Olive, tsOffice2003Olive},
    {ot2003Classic, tsOffice2003Classic},
    {ot2007Blue, tsOffice2007Luna},
    {ot2007Silver, tsOffice2007Silver},
    {ot2007Black, tsOffice2007Obsidian},
    {ot2010Blue, tsOffice2010Blue},
    {ot2010Silver, tsOffice2010Silver},
    {ot2010Black, tsOffice2010Black},
}};

// Indexed by TGridLook's ordinal, so the order must match the enumeration; for example, index 4 is
// glXP.
constexpr std::array<const char*, 9> kLookNames = {"glStandard", "glSoft", "glClassic",
                                                   "glVKT",      "glXP",   "glListView",
                                                   "glVista",    "glWin7", "glOffice2007"};

}  // namespace

const GridStylePreset& gridStylePreset(TExtGridStyle style)
{
    const int i = int(style);
    // A style outside the table falls back to gsCustom's row, which changes nothing; for example,
    // TExtGridStyle(99) returns row 8.
    return kPresets[i >= 0 && i < int(kPresets.size()) ? i : int(gsCustom)];
}

std::span<const GridStylePreset> gridStylePresets() { return kPresets; }

std::optional<TExtGridStyle> styleOfLook(TGridLook look)
{
    switch (look) {
    case TGridLook::glVista: return gsWindowsVista;
    case TGridLook::glWin7: return gsWindows7;
    case TGridLook::glOffice2007: return gsOffice2007Luna;
    default: return std::nullopt;
    }
}

const XPSchemeColors& xpSchemeColors(TXPColorScheme scheme)
{
    // Linear search; a scheme missing from the table gets the xpNone row.
    for (const XPSchemeColors& s : kSchemes)
        if (s.scheme == scheme)
            return s;
    return kSchemes[0];
}

std::optional<TVKTStyle> styleOfOfficeTheme(TOfficeTheme theme)
{
    for (const ThemeStyle& t : kThemeStyles)
        if (t.theme == theme)
            return t.style;
    return std::nullopt;
}

QString LookToString(TGridLook look)
{
    const int i = int(look);
    // Ordinals past the table give an empty string.
    return i >= 0 && i < int(kLookNames.size()) ? QString::fromLatin1(kLookNames[i]) : QString();
}

std::optional<TGridLook> lookFromString(const QString& name)
{
    // Case is ignored, so "GLXP" gives glXP. The result is built from the table index, which
    // relies on the ordering that LookToString also depends on.
    for (std::size_t i = 0; i < kLookNames.size(); ++i)
        if (name.compare(QLatin1String(kLookNames[i]), Qt::CaseInsensitive) == 0)
            return TGridLook(i);
    return std::nullopt;
}

QImage metroGlyph(MetroGlyph kind)
{
    // Starts from a transparent 16 x 16 picture. The shapes sit at half-pixel offsets, so the
    // one-pixel pen covers whole pixels: the 13-pixel box spans pixels 1 to 14 around the centre
    // 8.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame(0x80, 0x80, 0x80);
    const QColor accent(0x1B, 0xA1, 0xE2);
    const bool on = kind == MetroGlyph::CheckOn || kind == MetroGlyph::RadioOn;
    if (kind == MetroGlyph::CheckOn || kind == MetroGlyph::CheckOff) {
        p.setPen(QPen(on ? accent : frame, 1));
        p.setBrush(on ? accent : QColor(Qt::white));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        // The tick is a 2-pixel white stroke with no brush, so the path is not filled over the
        // accent box.
        if (on) {
            QPainterPath tick;
            tick.moveTo(4, 8);
            tick.lineTo(7, 11);
            tick.lineTo(12, 5);
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
    } else {
        p.setPen(QPen(on ? accent : frame, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        // A checked radio keeps its white interior and adds a 7-pixel accent dot, centred at 4.5 +
        // 3.5 = 8 like the ring.
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        }
    }
    return img;
}

}  // namespace zfw
