#pragma once
// The grid's colour presets as data: one row per colour style (the palette a style writes into
// the grid, its control look and its sort header), the four XP colour schemes, and the office
// theme each style answers to. The grid applies a row; a test reads the rows without a grid.

#include "controls/core/VKTStyle.h"
#include "grid/BaseGrid.h"
#include "grid/paint/ExtStyleIF.h"
#include "grid/paint/GridLook.h"
#include "platform/Colors.h"

#include <QImage>

#include <array>
#include <optional>
#include <span>

namespace zfw {

// The grid's own names of the component styles, with the same ordinal values.
// A fixed underlying type, so that ExtGrid.h declares it without this header.
enum TExtGridStyle : int {
    gsOffice2003Blue,
    gsOffice2003Silver,
    gsOffice2003Olive,
    gsOffice2003Classic,
    gsOffice2007Luna,
    gsOffice2007Obsidian,
    gsWindowsXP,
    gsWhidbey,
    gsCustom,
    gsOffice2007Silver,
    gsWindowsVista,
    gsWindows7,
    gsTerminal,
    gsOffice2010Blue,
    gsOffice2010Silver,
    gsOffice2010Black
};

// A fixed underlying type, so that ExtGrid.h declares it without this header.
enum TXPColorScheme : int { xpNone, xpBlue, xpGreen, xpGray, vistaAero };

using OptColor = std::optional<TColor>;

struct OptColorPair {
    OptColor from;
    OptColor to;
};

// A hover or pressed header gradient; an empty entry leaves that colour as it is.
struct GradientState {
    OptColor from;
    OptColor to;
    OptColor mirrorFrom;
    OptColor mirrorTo;
    OptColor border;
};

struct GridStylePreset {
    TExtGridStyle style;
    // Applied before the colours; nothing keeps the grid's look.
    std::optional<TGridLook> look;
    // VKTGradientFrom / To; with throughControlLook also the control look's plain gradient.
    OptColorPair gradient;
    bool throughControlLook = false;
    OptColorPair mirror;
    // ActiveCellColor / ActiveCellColorTo.
    OptColorPair activeCell;
    // SelectionColor (the selection text turns black with it) / SelectionColorTo.
    OptColorPair selection;
    // GridLineColor / GridFixedLineColor.
    OptColorPair lines;
    // Written to the grid's own hover colours first, then through the control look (which
    // hands every colour but "none" on to the grid).
    GradientState gridHover;
    GradientState lookHover;
    GradientState down;
    // HeaderColor, HeaderColorTo, HeaderMirrorColor, HeaderMirrorColorTo of the sort settings.
    std::array<OptColor, 4> sortHeader;
    // The control look's plain gradient ends as "none" (the grid keeps its own).
    bool clearControlLookGradient = false;
    TGridSelectionStyle selectionStyle = TGridSelectionStyle::ssDefault;
};

// The preset of a style; every style has one (gsCustom's changes nothing).
const GridStylePreset& gridStylePreset(TExtGridStyle style);
std::span<const GridStylePreset> gridStylePresets();

// The style a styled look brings (glVista, glWin7, glOffice2007); nothing for other looks.
std::optional<TExtGridStyle> styleOfLook(TGridLook look);

struct XPSchemeColors {
    TXPColorScheme scheme;
    TColor gradientFrom, gradientTo;
    TColor mirrorFrom, mirrorTo;
    TColor footerFrom, footerTo;
    TColor activeFrom, activeTo;
};
const XPSchemeColors& xpSchemeColors(TXPColorScheme scheme);

// The component style an office theme asks for; nothing for otUnknown.
std::optional<TVKTStyle> styleOfOfficeTheme(TOfficeTheme theme);

// The enumeration name of a look ("glStandard" .. "glOffice2007"); empty for glCustom.
QString LookToString(TGridLook look);
// The look of a name, case ignored; nothing for an unknown or empty name.
std::optional<TGridLook> lookFromString(const QString& name);

// One colour triple of a flat appearance.
struct TColorTone {
    TColor BrushColor = clNone;
    TColor BorderColor = clNone;
    TColor TextColor = clNone;
    bool operator==(const TColorTone&) const = default;
};

struct TColorTones {
    TColorTone Background;
    TColorTone Foreground;
    TColorTone Selected;
    TColorTone Hover;
    TColorTone Disabled;
    bool operator==(const TColorTones&) const = default;
};

// The 16 x 16 check and radio pictures of the flat appearance, drawn here.
enum class MetroGlyph { CheckOn, CheckOff, RadioOn, RadioOff };
QImage metroGlyph(MetroGlyph kind);

}  // namespace zfw
