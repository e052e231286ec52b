// The string grid's colour styles, colour tones, XP schemes and the office theme it follows:
// each applies one row of the presets in GridStylePresets.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/edit/GridDropDownUnit.h"
#include "grid/paint/GridStylePresets.h"
#include "grid/paint/ThemeNotifier.h"

namespace zfw {

namespace {

using Role = TFixedGradient;

constexpr Role kHoverRoles[5] = {Role::HoverFrom, Role::HoverTo, Role::HoverMirrorFrom,
                                 Role::HoverMirrorTo, Role::HoverBorder};
constexpr Role kDownRoles[5] = {Role::DownFrom, Role::DownTo, Role::DownMirrorFrom,
                                Role::DownMirrorTo, Role::DownBorder};

std::array<OptColor, 5> entries(const GradientState& s)
{
    return {s.from, s.to, s.mirrorFrom, s.mirrorTo, s.border};
}

void assignIf(TColor& target, const OptColor& value)
{
    if (value)
        target = *value;
}

}  // namespace

void TExtStringGrid::SetStyle(TExtGridStyle AStyle)
{
    const GridStylePreset& p = gridStylePreset(AStyle);
    TControlLook& cl = ControlLook;

    SelectionColor = clHighlight;
    SelectionColorTo = clNone;
    SelectionTextColor = clHighlightText;
    SetSelectionStyle(TGridSelectionStyle::ssDefault);
    SortSettings.SetHeaderColor(clNone);
    SortSettings.SetHeaderColorTo(clNone);
    SortSettings.SetHeaderMirrorColor(clNone);
    SortSettings.SetHeaderMirrorColorTo(clNone);
    cl.Init();

    if (p.look)
        SetLook(*p.look);

    assignIf(VKTGradientFrom, p.gradient.from);
    assignIf(VKTGradientTo, p.gradient.to);
    if (p.throughControlLook) {
        if (p.gradient.from)
            cl.SetFixedGradientFrom(*p.gradient.from);
        if (p.gradient.to)
            cl.SetFixedGradientTo(*p.gradient.to);
    }
    assignIf(VKTGradientMirrorFrom, p.mirror.from);
    assignIf(VKTGradientMirrorTo, p.mirror.to);
    assignIf(ActiveCellColor, p.activeCell.from);
    assignIf(ActiveCellColorTo, p.activeCell.to);
    if (p.selection.from) {
        SelectionColor = *p.selection.from;
        SelectionTextColor = clBlack;
    }
    assignIf(SelectionColorTo, p.selection.to);
    if (p.lines.from)
        SetGridLineColor(*p.lines.from);
    if (p.lines.to)
        SetGridFixedLineColor(*p.lines.to);

    TColor* const hoverFields[5] = {&VKTGradientHoverFrom, &VKTGradientHoverTo,
                                    &VKTGradientHoverMirrorFrom, &VKTGradientHoverMirrorTo,
                                    &VKTGradientHoverBorder};
    const auto gridHover = entries(p.gridHover);
    const auto lookHover = entries(p.lookHover);
    const auto down = entries(p.down);
    for (int i = 0; i < 5; ++i) {
        assignIf(*hoverFields[i], gridHover[i]);
        if (lookHover[i])
            cl.SetFixedGradient(kHoverRoles[i], *lookHover[i]);
        if (down[i])
            cl.SetFixedGradient(kDownRoles[i], *down[i]);
    }
    if (p.sortHeader[0])
        SortSettings.SetHeaderColor(*p.sortHeader[0]);
    if (p.sortHeader[1])
        SortSettings.SetHeaderColorTo(*p.sortHeader[1]);
    if (p.sortHeader[2])
        SortSettings.SetHeaderMirrorColor(*p.sortHeader[2]);
    if (p.sortHeader[3])
        SortSettings.SetHeaderMirrorColorTo(*p.sortHeader[3]);
    if (p.clearControlLookGradient) {
        cl.SetFixedGradientFrom(clNone);
        cl.SetFixedGradientTo(clNone);
    }
    // The office 2007 selection face belongs to the office look only.
    if (p.selectionStyle != TGridSelectionStyle::ssOffice2007
        || d->m_look == TGridLook::glOffice2007)
        SetSelectionStyle(p.selectionStyle);

    SearchFooter.SetColor(VKTGradientFrom);
    SearchFooter.SetColorTo(VKTGradientMirrorTo);
    Invalidate();
}

void TExtStringGrid::SetColorTones(const TColorTones& ATones)
{
    d->m_tones = ATones;
    SetLook(TGridLook::glClassic);
    SetFlat(true);
    SetScrollType(TScrollType::ssMetro);
    SetFixedColor(ATones.Foreground.BrushColor);
    const QString uiFont = GetDefaultUIFontName();
    FixedFont.setFamily(uiFont);
    if (ATones.Foreground.TextColor != clNone)
        FixedFontColor = ATones.Foreground.TextColor;
    SetColor(ATones.Background.BrushColor);
    QFont f = font();
    f.setFamily(uiFont);
    setFont(f);
    if (ATones.Background.TextColor != clNone)
        FontColor = ATones.Background.TextColor;
    SelectionColor = ATones.Selected.BrushColor;
    SelectionTextColor = ATones.Selected.TextColor;
    SelectionColorTo = clNone;
    SetGridLineColor(0xE6E6E6);
    // The foreground darkened by a fifth.
    SetGridFixedLineColor(MixColors(ATones.Foreground.BrushColor, clBlack, 80));
    setFrameShape(QFrame::NoFrame);
    TControlLook& cl = ControlLook;
    cl.SetControlStyle(TControlStyle::csGlyph);
    cl.SetCheckedGlyph(metroGlyph(MetroGlyph::CheckOn));
    cl.SetUnCheckedGlyph(metroGlyph(MetroGlyph::CheckOff));
    cl.SetRadioOnGlyph(metroGlyph(MetroGlyph::RadioOn));
    cl.SetRadioOffGlyph(metroGlyph(MetroGlyph::RadioOff));
    cl.SetFlatButton(true);
    // The editors shown over a cell take the tones when they open; the drop-down editors made
    // so far take them now.
    forEachMadeDropDown(*viewport(), [&ATones](TExtCustomDropDown& c) { c.SetColorTones(ATones); });
    FloatingFooter.SetColor(ATones.Foreground.BrushColor);
    SearchFooter.SetColor(ATones.Foreground.BrushColor);
    SearchFooter.SetColorTo(ATones.Foreground.BrushColor);
    CellNode.SetNodeType(TNodeType::cnFlat);
    Invalidate();
}

const TColorTones& TExtStringGrid::ColorTones() const { return d->m_tones; }

void TExtStringGrid::SetTheme(TXPColorScheme Scheme)
{
    const XPSchemeColors& s = xpSchemeColors(Scheme);
    VKTGradientFrom = s.gradientFrom;
    VKTGradientTo = s.gradientTo;
    VKTGradientMirrorFrom = s.mirrorFrom;
    VKTGradientMirrorTo = s.mirrorTo;
    SearchFooter.SetColor(s.footerFrom);
    SearchFooter.SetColorTo(s.footerTo);
    ActiveCellColor = s.activeFrom;
    ActiveCellColorTo = s.activeTo;
    // The control look takes the gradient too; for xpNone it is cleared, and the grid keeps
    // the scheme's colours (a cleared colour is not handed on).
    ControlLook.SetFixedGradientFrom(Scheme == xpNone ? clNone : s.gradientFrom);
    ControlLook.SetFixedGradientTo(Scheme == xpNone ? clNone : s.gradientTo);
}

bool TExtStringGrid::AutoThemeAdapt() const { return d->m_autoThemeAdapt; }

void TExtStringGrid::SetAutoThemeAdapt(bool Value)
{
    if (Value == d->m_autoThemeAdapt)
        return;
    d->m_autoThemeAdapt = Value;
    SearchFooter.SetAutoThemeAdapt(Value);
    // The notifier tells the registered grids of an office theme change; the desktop's own
    // theme changes arrive through changeEvent.
    if (Value)
        GetThemeNotifier(this)->RegisterWindow(this);
    else
        GetThemeNotifier(this)->UnRegisterWindow(this);
    if (Value) {
        ThemeAdapt();
        Invalidate();
    }
}

void TExtStringGrid::ThemeAdapt()
{
    const TOfficeTheme theme = GetCurrentOfficeStyle();
    if (theme == d->m_officeThemeSeen)
        return;
    if (const std::optional<TVKTStyle> style = styleOfOfficeTheme(theme))
        SetComponentStyle(*style);
    d->m_officeThemeSeen = theme;
}

void TExtStringGrid::changeEvent(QEvent* e)
{
    TBaseGrid::changeEvent(e);
    // The desktop theme (or the palette the system colours come from) changed: the office
    // adaptation runs again; everything else reads the palette when it paints.
    if (isThemeChangeEvent(e->type()) && d->m_autoThemeAdapt)
        ThemeAdapt();
}

}  // namespace zfw
