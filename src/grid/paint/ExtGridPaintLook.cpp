// The string grid's looks and appearance settings: the look presets, the one colour style the
// program applies, the writers of the colours painting reads, and the sizing lines.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/edit/GridDropDownUnit.h"
#include "grid/paint/GridStylePresets.h"
#include "platform/Colors.h"

#include <algorithm>

namespace zfw {

void TExtStringGrid::wirePainting()
{
    ControlLook.OnRepaint = [this](TControlLook*) { Invalidate(); };
    ControlLook.OnFixedGradient = [this](TControlLook*, TFixedGradient role, TColor c) {
        TColor* const target[kFixedGradientCount] = {&VKTGradientFrom,
                                                     &VKTGradientTo,
                                                     &VKTGradientMirrorFrom,
                                                     &VKTGradientMirrorTo,
                                                     &VKTGradientHoverFrom,
                                                     &VKTGradientHoverTo,
                                                     &VKTGradientHoverMirrorFrom,
                                                     &VKTGradientHoverMirrorTo,
                                                     &VKTGradientHoverBorder,
                                                     &VKTGradientDownFrom,
                                                     &VKTGradientDownTo,
                                                     &VKTGradientDownMirrorFrom,
                                                     &VKTGradientDownMirrorTo,
                                                     &VKTGradientDownBorder};
        *target[int(role)] = c;
    };
    ShowModified.OnChange = [this](TShowModified*) { ShowModifiedChanged(); };
    // The default look's fixed gradient, as SetLook(glXP) gives it.
    TControlLook& cl = ControlLook;
    cl.SetFixedGradientFrom(clWhite);
    cl.SetFixedGradientTo(clBtnFace);
    cl.SetFixedGradientHoverFrom(0xCFD0D1);
    cl.SetFixedGradientHoverTo(0xBEC6C8);
    cl.SetFixedGradientHoverMirrorFrom(0xBEC6C8);
    cl.SetFixedGradientHoverMirrorTo(0xABBCBF);
    cl.SetFixedGradientDownFrom(0x868788);
    cl.SetFixedGradientDownTo(0x737C7E);
    cl.SetFixedGradientDownMirrorFrom(0x737C7E);
    cl.SetFixedGradientDownMirrorTo(0x627376);
}

void TExtStringGrid::SetLook(TGridLook Value)
{
    if (Value == d->m_look)
        return;
    d->m_look = Value;
    TControlLook& cl = ControlLook;
    if (Value != TGridLook::glCustom) {
        cl.SetFixedGradientMirrorFrom(clNone);
        cl.SetFixedGradientMirrorTo(clNone);
        cl.SetFixedGradientFrom(clNone);
        cl.SetFixedGradientTo(clNone);
        // The control look forwards "none" for the plain pair to nobody: reset the grid's too.
        VKTGradientFrom = clNone;
        VKTGradientTo = clNone;
        VKTGradientMirrorFrom = clNone;
        VKTGradientMirrorTo = clNone;
        SortSettings.SetHeaderColor(clNone);
    }
    const bool loading = !isLoaded();
    if (const std::optional<TExtGridStyle> style = styleOfLook(Value)) {
        // The styled looks bring their colours through their style, which applies this look
        // again and finds it set.
        SetStyle(*style);
        d->m_style = TVKTStyle(*style);
        forEachMadeDropDown(*viewport(),
                            [s = d->m_style](TExtCustomDropDown& c) { c.SetComponentStyle(s); });
    } else if (Value != TGridLook::glCustom) {
        // The plain looks give the drop-down editors the XP style, now and when they open.
        d->m_style = tsWindowsXP;
        forEachMadeDropDown(*viewport(),
                            [](TExtCustomDropDown& c) { c.SetComponentStyle(tsWindowsXP); });
        SetSelectionStyle(TGridSelectionStyle::ssDefault);
        if (!loading) {
            if (Value == TGridLook::glStandard || Value == TGridLook::glSoft
                || Value == TGridLook::glClassic) {
                SetFixedColor(clBtnFace);
                cl.SetFixedGradientFrom(clBtnFace);
                VKTGradientTo = clNone;
            } else {
                cl.SetFixedGradientFrom(clWhite);
                cl.SetFixedGradientTo(clBtnFace);
            }
            SetGridFixedLineColor(0x808080);
            cl.SetFixedGradientMirrorFrom(clNone);
            cl.SetFixedGradientMirrorTo(clNone);
            SetGridLineColor(0xC0C0C0);
        }
        if (Value == TGridLook::glVKT || Value == TGridLook::glXP) {
            ActiveCellColor = 0xEACAB6;
            ActiveCellColorTo = clNone;
            SelectionColor = 0xEACAB6;
            SelectionColorTo = clNone;
            SelectionTextColor = clBlack;
            SearchFooter.SetColor(VKTGradientFrom);
            SearchFooter.SetColorTo(VKTGradientTo);
            cl.SetFixedGradientFrom(clWhite);
            cl.SetFixedGradientTo(Value == TGridLook::glXP ? clBtnFace : TColor(0xC0C0C0));
            cl.SetFixedGradientHoverFrom(0xCFD0D1);
            cl.SetFixedGradientHoverTo(0xBEC6C8);
            cl.SetFixedGradientHoverMirrorFrom(0xBEC6C8);
            cl.SetFixedGradientHoverMirrorTo(0xABBCBF);
            cl.SetFixedGradientDownFrom(0x868788);
            cl.SetFixedGradientDownTo(0x737C7E);
            cl.SetFixedGradientDownMirrorFrom(0x737C7E);
            cl.SetFixedGradientDownMirrorTo(0x627376);
        } else {
            ActiveCellColor = 0x808080;
            ActiveCellColorTo = clNone;
            SelectionColor = clHighlight;
            SelectionTextColor = clHighlightText;
            SearchFooter.SetColor(clBtnFace);
            SearchFooter.SetColorTo(clBtnFace);
        }
    }
    SetScrollType(TScrollType::ssNormal);
    // Every look has a border (colour tones take it away); a border of another shape stays.
    if (frameShape() == QFrame::NoFrame)
        setFrameShape(QFrame::StyledPanel);
    BorderColor = 0xB99D7F;
    Invalidate();
}

void TExtStringGrid::SetComponentStyle(TVKTStyle AStyle)
{
    SetStyle(TExtGridStyle(AStyle));
    // The look a style sets may apply a style of its own (the Office 2010 styles set the
    // Office 2007 look, which applies Luna): the style asked for is the one kept, and the one
    // the drop-down editors take.
    d->m_style = AStyle;
    forEachMadeDropDown(*viewport(),
                        [AStyle](TExtCustomDropDown& c) { c.SetComponentStyle(AStyle); });
    if (AStyle != tsCustom && ScrollType == TScrollType::ssMetro)
        SetScrollType(TScrollType::ssNormal);
}

// Appearance writers

void TExtStringGrid::SetBackGround(const TBackGround& Value)
{
    d->m_backGround = Value;
    Invalidate();
}

#define ZFW_STORE_REPAINT(Name, Type)                                                              \
    void TExtStringGrid::Set##Name(Type Value)                                                     \
    {                                                                                              \
        const bool changed = !(Name == Value);                                                     \
        Name = Value;                                                                              \
        repaintIfChanged(changed);                                                                 \
    }
ZFW_STORE_REPAINT(SelectionColor, TColor)
ZFW_STORE_REPAINT(SelectionColorTo, TColor)
ZFW_STORE_REPAINT(SelectionMirrorColor, TColor)
ZFW_STORE_REPAINT(SelectionMirrorColorTo, TColor)
ZFW_STORE_REPAINT(SelectionTextColor, TColor)
ZFW_STORE_REPAINT(SelectionColorMixer, bool)
ZFW_STORE_REPAINT(SelectionRectangle, bool)
ZFW_STORE_REPAINT(SelectionResizer, bool)
ZFW_STORE_REPAINT(URLShow, bool)
ZFW_STORE_REPAINT(ShowSelection, bool)
ZFW_STORE_REPAINT(HighlightColor, TColor)
ZFW_STORE_REPAINT(HighlightTextColor, TColor)
ZFW_STORE_REPAINT(URLShowInText, bool)
ZFW_STORE_REPAINT(ShowDesignHelper, bool)
ZFW_STORE_REPAINT(DefaultAlignment, TAlignment)
#undef ZFW_STORE_REPAINT

// The base grid's copies stay in step for a caller that reads them through the base grid.
void TExtStringGrid::SetGridLineColor(TColor Value)
{
    const bool changed = Value != GridLineColor;
    GridLineColor = Value;
    TBaseGrid::SetGridLineColor(Value);
    repaintIfChanged(changed);
}

void TExtStringGrid::SetGridFixedLineColor(TColor Value)
{
    const bool changed = Value != GridFixedLineColor;
    GridFixedLineColor = Value;
    TBaseGrid::SetGridFixedLineColor(Value);
    repaintIfChanged(changed);
}

void TExtStringGrid::SetSelectionColorMixerFactor(int Value)
{
    Value = std::clamp(Value, 0, 100);
    const bool changed = Value != SelectionColorMixerFactor;
    SelectionColorMixerFactor = Value;
    repaintIfChanged(changed);
}

void TExtStringGrid::SetURLColor(TColor Value)
{
    if (Value == URLColor)
        return;
    URLColor = Value;
    repaintIfChanged(URLShow);
}

void TExtStringGrid::SetURLFull(bool Value)
{
    URLFull = Value;
    repaintIfChanged(URLShow);
}

void TExtStringGrid::SetActiveCellShow(bool Value)
{
    ActiveCellShow = Value;
    Invalidate();
}

void TExtStringGrid::SetActiveCellColor(TColor Value)
{
    ActiveCellColor = Value;
    Invalidate();
}

void TExtStringGrid::SetActiveCellColorTo(TColor Value)
{
    ActiveCellColorTo = Value;
    Invalidate();
}

void TExtStringGrid::SetActiveCellFont(const QFont& Value)
{
    ActiveCellFont = Value;
    Invalidate();
}

void TExtStringGrid::SetBorderColor(TColor Value)
{
    if (BorderColor == Value)
        return;
    BorderColor = Value;
    // The border lies in the frame around the cells, outside the viewport.
    update();
}

void TExtStringGrid::SetFixedFont(const QFont& Value)
{
    FixedFont = Value;
    Invalidate();
}

// The gradients are kept as RGB: a system colour is resolved when it is set.
void TExtStringGrid::SetVKTGradientFrom(TColor Value)
{
    VKTGradientFrom = colorToRGB(Value, palette());
    Invalidate();
}

void TExtStringGrid::SetVKTGradientTo(TColor Value)
{
    VKTGradientTo = colorToRGB(Value, palette());
    Invalidate();
}

void TExtStringGrid::SetVKTGradientMirrorFrom(TColor Value)
{
    VKTGradientMirrorFrom = colorToRGB(Value, palette());
    Invalidate();
}

void TExtStringGrid::SetVKTGradientMirrorTo(TColor Value)
{
    VKTGradientMirrorTo = colorToRGB(Value, palette());
    Invalidate();
}

void TExtStringGrid::SetXYOffset(QPoint Value)
{
    XYOffset = Value;
    Invalidate();
}

void TExtStringGrid::SetVAlignment(TVAlignment Value)
{
    VAlignment = Value;
    switch (Value) {
    case TVAlignment::vtaTop: d->m_fvAlign = 0; break;
    case TVAlignment::vtaCenter: d->m_fvAlign = 4; break;
    case TVAlignment::vtaBottom: d->m_fvAlign = 8; break;
    }
    // Invalidate already holds back while an update is in progress.
    Invalidate();
}

void TExtStringGrid::SetFlat(bool Value)
{
    Flat = Value;
    if (isLoaded())
        Invalidate();
}

// The old writer switched the six settings on whatever it was given, so that clearing the
// switch turned spreadsheet editing on; clearing it now leaves them as they are.
void TExtStringGrid::SetSpreadSheet(bool Value)
{
    d->m_spreadSheet = Value;
    if (!Value)
        return;
    SelectionRectangle = true;
    SelectionResizer = true;
    Navigation.AllowSmartClipboard = true;
    SetOptions(Options() | goRangeSelect | goEditing);
    MouseActions.RangeSelectAndEdit = true;
    Invalidate();
}

bool TExtStringGrid::SpreadSheet() const { return d->m_spreadSheet; }

// Sizing lines

void TExtStringGrid::DrawColSizingLine(int X)
{
    d->m_colSizingLine = d->m_colSizingLine == X ? std::nullopt : std::optional<int>(X);
    viewport()->update();
}

void TExtStringGrid::DrawRowSizingLine(int Y)
{
    d->m_rowSizingLine = d->m_rowSizingLine == Y ? std::nullopt : std::optional<int>(Y);
    viewport()->update();
}

}  // namespace zfw
