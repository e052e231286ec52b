/*
 * Converts between colour values and the names files and streams write for them, by a linear scan
 * of one fixed table that serves both directions. Both lookups match exactly: a value must be
 * equal bit for bit, and a name must match in letter case. Each value and each name appears in the
 * table once, so looking up the name of a listed colour and then that name's colour gives back the
 * same value.
 */
#include "common/ColorNames.h"

#include <array>

namespace zfw {

namespace {

// Pairs a colour value with its name, held as a pointer to a string literal.
struct NamedColor {
    TColor value;
    const char* name;
};
// Holds the 16 RGB colours, clNone, clDefault and 30 system colours (indexes 0 to 24 and 26 to
// 30), which fill the declared size of 48 exactly.
constexpr std::array<NamedColor, 48> kColors = {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
}};

}  // namespace

QString colorName(TColor c)
{
    // Any value not in the table gives an empty string, e.g. rgbColor(1, 2, 3) = 0x030201, or
    // system index 25 (0xFF000019).
    for (const NamedColor& n : kColors)
        if (n.value == c)
            return QString::fromLatin1(n.name);
    return {};
}

std::optional<TColor> colorOfName(const QString& name)
{
    // The comparison keeps letter case, so "clbtnface" gives nothing while "clBtnFace" gives
    // systemColor(15).
    for (const NamedColor& n : kColors)
        if (name == QLatin1String(n.name))
            return n.value;
    return std::nullopt;
}

}  // namespace zfw
