// The editor buttons a grid shows on every cell that has them, not only on the edited one:
// the drop-down button of the kinds that drop a list and the spin buttons of the spin kinds.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/GridStylePresets.h"
#include "grid/paint/MirroredCanvas.h"

#include <algorithm>
#include <optional>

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
    // Right to left the buttons stand at the cell's left, where its text ends: laid out as
    // left to right on the canvas mirrored across the cell, the text giving up its left.
    const bool rightToLeft = isRightToLeft();
    std::optional<MirroredCanvas> mirrored;
    if (rightToLeft)
        mirrored.emplace(canvas, r.Left, r.Right);
    ICanvas& c = rightToLeft ? static_cast<ICanvas&>(*mirrored) : canvas;
    int taken = 0;
    if (ControlLook.DropDownAlwaysVisible() && DoHasComboBox(RCol, ARow)) {
        DrawComboButtonCell(c, TRect{r.Left - 2, r.Top - 1, r.Right + 1, r.Bottom}, colours, state,
                            kind);
        taken += 16;
    }
    if (ControlLook.SpinButtonsAlwaysVisible() && DoHasSpinEdit(RCol, ARow)) {
        DrawSpinButtonCell(c, TRect{r.Left, r.Top, r.Right - taken, r.Bottom}, colours, state,
                           kind);
        taken += 16;
    }
    if (rightToLeft)
        r.Left = std::min(r.Right, r.Left + taken);
    else
        r.Right -= taken;
}

}  // namespace zfw
