// How one cell of the string grid looks: colours with gradient and mirror, font, alignment,
// word wrap and the selected and fixed states, worked out in one fixed order.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/CellFont.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/GridLook.h"
#include "markup/ExtUtilText.h"

#include <QPalette>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace zfw {

namespace {

int channel(TColor c, int shift) { return int((c >> shift) & 0xFF); }

void applyFontProperties(const TCellProperties& p, QFont& font, TColor& fontColor)
{
    if (p.FontColor != clNone)
        fontColor = p.FontColor;
    ApplyCellFont(p, font);
}

// The brush of a cell without a colour of its own: the grid's colour, the band's in the
// normal cells (on paper only with Bands.Print), the fixed colour in the fixed area, the
// columns fixed at the right and the footer rows.
TColor placeBrush(const TExtStringGrid& g, int DCol, int ARow, bool fixedPlace, bool Print)
{
    const bool edge = fixedPlace
                      || (g.FixedRightCols > 0 && DCol >= g.ColCount() - g.FixedRightCols)
                      || (g.FixedFooters > 0 && ARow >= g.RowCount() - g.FixedFooters);
    if (edge)
        return g.FixedColor();
    const TBands& bands = g.Bands;
    if (bands.Active() && (!Print || bands.Print) && bands.TotalLength() > 0)
        return (ARow - g.FixedRows()) % bands.TotalLength() < bands.PrimaryLength()
                   ? bands.PrimaryColor()
                   : bands.SecondaryColor();
    return g.Color();
}

}  // namespace

std::pair<TAlignment, TVAlignment> TExtStringGrid::CalcCellAlignment(int ACol, int ARow)
{
    CellAlignmentInput in;
    in.defaultAlignment = DefaultAlignment;
    in.vAlignment = VAlignment;
    in.autoNumAlign = AutoNumAlign;
    in.text = GetCellEx(ACol, ARow);
    in.filterCellText = [this, ACol, ARow] {
        QString value = GetCellEx(ACol, ARow);
        GetFilterCellText(ACol, ARow, value);
        return value;
    };
    if (const TCellProperties* props = store().GetGridObject(ACol, ARow))
        in.cellAlignment = props->Alignment;
    const CellAlignment a = zfw::CalcCellAlignment(in);
    std::pair<TAlignment, TVAlignment> result{a.horizontal, a.vertical};
    GetCellAlignment(ACol, ARow, result.first, result.second);
    return result;
}

TColor TExtStringGrid::MixColors(TColor A, TColor B, int Percent) const
{
    if (A == clNone || Percent < 1)
        return B;
    if (B == clNone || Percent >= 100)
        return A;
    const TColor a = colorToRGB(A, palette());
    const TColor b = colorToRGB(B, palette());
    const double f = Percent / 100.0;
    TColor out = 0;
    for (int shift : {0, 8, 16}) {
        const int v = int(std::lround(f * channel(a, shift) + (1.0 - f) * channel(b, shift)));
        out |= TColor(std::min(v, 255)) << shift;
    }
    return out;
}

void TExtStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print,
                                         bool Select, bool Remap, TColor& ABrush, TColor& AColorTo,
                                         TColor& AMirrorColor, TColor& AMirrorColorTo, QFont& AFont,
                                         TColor& AFontColor, TAlignment& HA, TVAlignment& VA,
                                         bool& WW, TCellGradientDirection& GD)
{
    const int DCol = Remap ? ACol : DisplColIndex(ACol);
    const int RCol = Remap ? RealColIndex(ACol) : ACol;
    const bool fixedPlace = DCol < FixedCols() || ARow < FixedRows();

    // On paper the print settings' fonts stand in for the screen's, and the cell's own font
    // properties apply to them.
    if (Print && !PrintSettings.UseDisplayFont)
        AFont = fixedPlace ? PrintSettings.FixedFont : PrintSettings.Font;
    else
        AFont = fixedPlace ? FixedFont : font();
    AFontColor = fixedPlace ? FixedFontColor : FontColor;

    ABrush = clNone;
    AColorTo = clNone;
    AMirrorColor = clNone;
    AMirrorColorTo = clNone;

    TColor own = clNone;
    const TCellProperties* props = store().GetGridObject(RCol, ARow);
    if (props) {
        own = props->BrushColor;
        applyFontProperties(*props, AFont, AFontColor);
        WW = props->WordWrap;
        AColorTo = props->BrushColorTo;
        GD = props->GradientDirection;
    }
    // Only a cell without a graphic of its own (or a rotated text) keeps its own colour in
    // the fixed area: a graphic's cell there is coloured as a fixed cell.
    const CellGraphicState* graphic = GetCellGraphic(*this, RCol, ARow);
    const bool keepsOwn = own != clNone
                          && (!graphic || graphic->CellType == ctNone
                              || graphic->CellType == ctRotated || graphic->CellType == ctEmpty);

    if (AState.testFlag(gdSelected))
        GD = TCellGradientDirection::GradientVertical;

    ABrush = own == clNone ? placeBrush(*this, DCol, ARow, fixedPlace, Print) : own;

    bool fixed = fixedPlace;
    if (!fixed)
        IsFixedCell(RCol, ARow, fixed);
    if (fixed && !keepsOwn) {
        if (!Print) {
            ABrush = FixedColor();
            AFont = FixedFont;
            if (!props || props->FontColor == clNone)
                AFontColor = FixedFontColor;
            AState |= gdFixed;
        }
        // A look whose gradient start was cleared keeps the fixed colour.
        if (d->m_look > TGridLook::glClassic && VKTGradientFrom != clNone) {
            ABrush = VKTGradientFrom;
            AColorTo = VKTGradientTo;
            AMirrorColor = VKTGradientMirrorFrom;
            AMirrorColorTo = VKTGradientMirrorTo;
        }
    }

    if (Print)
        GetCellPrintColor(RCol, ARow, AState, ABrush, AFont, AFontColor);
    else
        GetCellColor(RCol, ARow, AState, ABrush, AFont, AFontColor);
    if (OnGetCellGradient)
        OnGetCellGradient(this, ARow, RCol, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, GD);

    const TColor plainBrush = ABrush;
    const TColor plainFontColor = AFontColor;
    auto selectedLook = [&](bool mix) {
        const TColor sel = SelectionColor == clNone ? clHighlight : SelectionColor;
        ABrush = !mix || ABrush == Color()
                     ? sel
                     : MixColorsIf(sel, ABrush, SelectionColorMixer, SelectionColorMixerFactor);
        AColorTo = SelectionColorTo;
        AMirrorColor = SelectionMirrorColor;
        AMirrorColorTo = SelectionMirrorColorTo;
        if (SelectionTextColor != clNone)
            AFontColor = SelectionTextColor;
        AState |= gdSelected;
    };
    auto plainLook = [&] {
        ABrush = plainBrush;
        AFontColor = plainFontColor;
        AState &= ~TGridDrawState(gdSelected);
    };

    if (Select && !Print && ShowSelection && !fixed) {
        const bool rows = MouseActions.DisjunctRowSelect();
        const bool cols = MouseActions.DisjunctColSelect();
        // While a fresh pick is held down, the range the framework marks (gdSelected) is what
        // the release will pick; the pressed row or column, when already picked, shows as it
        // will be once the press has replaced the pick.
        const bool down = d->m_disjunctPressDown;
        bool selected = AState.testFlag(gdSelected);
        if (rows) {
            const int rowKey = MouseActions.RowSelectPersistent ? store().RealRowIndex(ARow) : ARow;
            const bool listed = GetRowSelect(rowKey);
            selected = down ? (listed ? ARow != Row() : selected) : listed;
        }
        if (cols) {
            const bool listed = GetColSelect(DCol);
            if (listed && (!down || DCol != Col()))
                selected = true;
            else if (!down)
                selected = rows && selected;
        }
        // The columns fixed at the right and the footer rows keep their fixed colour in a
        // picked row or column; they used to take the pick's colour with the body cells.
        const bool body = DCol < ColCount() - FixedRightCols && ARow < RowCount() - FixedFooters;
        if ((rows || cols) && !body)
            selected = false;
        if (selected) {
            selectedLook(!rows && !cols);
            // A picked row or column shows as a whole, as a row selection does: its cells carry
            // the selected state alone, without the focus of the current cell.
            if (rows || cols)
                AState = TGridDrawState(gdSelected);
        } else {
            plainLook();
        }
        if (MouseActions.DisjunctCellSelect()) {
            // The cells picked one by one; the current cell, which the framework marks as the
            // selection's anchor, only when it is picked itself.
            if (d->m_selectedCells.contains(TGridCoord{DCol, ARow}))
                selectedLook(false);
            else if (DCol == Col() && ARow == Row())
                plainLook();
        }
    } else if (Select) {
        AState &= ~TGridDrawState(gdSelected);
    }

    if (UseDisabledFont && (!isEnabled() || (d->m_useEnabledRows && !GetRowEnabled(ARow))))
        AFontColor = DisabledFontColor;

    // Rows picked one by one show the current row in the selection colour and the others a
    // shade lighter, so the row the cursor is on stands out among them; a selection gradient
    // has its own look and stays as it is.
    if (Select && !Print && AState.testFlag(gdSelected) && MouseActions.DisjunctRowSelect()
        && ARow != Row() && SelectionColorTo == clNone)
        ABrush = LightenColor(colorToRGB(ABrush, palette()), 7);

    DoGetWordWrap(RCol, ARow, WW);
    std::tie(HA, VA) = CalcCellAlignment(RCol, ARow);
}

CellVisual TExtStringGrid::paintVisual(int ACol, int ARow, TGridDrawState& AState)
{
    CellVisual v;
    TColor fontColor = clWindowText;
    TAlignment ha = DefaultAlignment;
    TVAlignment va = VAlignment;
    bool ww = store().WordWrap();
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    GetVisualProperties(ACol, ARow, AState, false, true, false, v.brush, v.colorTo, v.mirrorColor,
                        v.mirrorColorTo, v.font, fontColor, ha, va, ww, gd);
    v.gradientHorizontal = gd == TCellGradientDirection::GradientHorizontal;
    // The flat look has no fixed-cell gradients: the fixed cells keep their plain colour.
    if (Flat && AState.testFlag(gdFixed) && d->m_look > TGridLook::glClassic) {
        v.brush = FixedColor();
        v.colorTo = v.mirrorColor = v.mirrorColorTo = clNone;
    }
    return v;
}

CellPaintGrid TExtStringGrid::cellPaintGrid() const
{
    CellPaintGrid g = TBaseGrid::cellPaintGrid();
    g.gridLineColor = GridLineColor;
    g.gridFixedLineColor = GridFixedLineColor;
    g.showSel = ShowSelection;
    return g;
}

}  // namespace zfw
