// The editor buttons a grid shows on every cell that has them, not only on the edited one:
// the drop-down button of the kinds that drop a list and the spin buttons of the spin kinds.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/GridStylePresets.h"

namespace zfw {

void TExtStringGrid::paintAlwaysVisibleButtons(ICanvas& canvas, int DCol, int ARow, TRect& r)
{
    if (!ControlLook.DropDownAlwaysVisible() && !ControlLook.SpinButtonsAlwaysVisible())
        return;
    if (DCol < FixedCols() || ARow < FixedRows() || DCol >= ColCount() - FixedRightCols
        || ARow >= RowCount() - FixedFooters)
        return;
    const int RCol = RealColIndex(DCol);
    // Themes are always on here: a themed button, or the flat one; a flat grid with a tone
    // background draws the button in the tone's colours.
    const TColorTone& tone = d->m_tones.Background;
    int kind = ControlLook.FlatButton() ? 2 : 0;
    ButtonColors colours;
    if (Flat && tone.BrushColor != clNone) {
        kind = 3;
        for (TColor& c : colours.fill)
            c = tone.BrushColor;
        if (tone.BorderColor != clNone)
            for (TColor& c : colours.line)
                c = tone.BorderColor;
    }
    bool editable = true;
    QueryCellEditable(RCol, ARow, editable);
    const int state = editable ? 0 : 3;
    if (ControlLook.DropDownAlwaysVisible() && DoHasComboBox(RCol, ARow)) {
        DrawComboButtonCell(canvas, TRect{r.Left - 2, r.Top - 1, r.Right + 1, r.Bottom}, colours,
                            state, kind);
        r.Right -= 16;
    }
    if (ControlLook.SpinButtonsAlwaysVisible() && DoHasSpinEdit(RCol, ARow)) {
        DrawSpinButtonCell(canvas, r, colours, state, kind);
        r.Right -= 16;
    }
}

}  // namespace zfw
