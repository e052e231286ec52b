#include "grid/edit/GridEditorTones.h"

#include "grid/ExtGrid.h"

#include <QPalette>
#include <QWidget>

namespace zfw {

EditorButtonTones editorButtonTones(const TColorTones& t)
{
    EditorButtonTones b;
    if (t == TColorTones{})
        return b;
    b.flat = true;
    b.button = t.Background.BrushColor;
    b.hot = t.Hover.BrushColor;
    b.down = t.Selected.BrushColor;
    b.border = t.Background.BorderColor;
    b.text = t.Background.TextColor;
    b.textDown = t.Selected.TextColor;
    return b;
}

CellEditorLook cellEditorLook(TExtStringGrid& grid, int ACol, int ARow, const QFont& base)
{
    TGridDrawState state;
    TColor brush = clNone, colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    CellEditorLook look;
    look.font = base;
    TAlignment ha = grid.DefaultAlignment;
    TVAlignment va = grid.VAlignment;
    bool ww = false;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    grid.GetVisualProperties(ACol, ARow, state, false, false, false, brush, colorTo, mirror,
                             mirrorTo, look.font, look.fontColor, ha, va, ww, gd);
    look.background = brush == clNone ? grid.Color() : brush;
    return look;
}

void applyCellTextColors(TExtStringGrid& grid, QWidget& editor, int ACol, int ARow)
{
    const CellEditorLook look = cellEditorLook(grid, ACol, ARow, editor.font());
    // System colours are resolved as the grid paints the cell: the editor's own palette holds
    // the colours of the cell it last edited, so a plain cell kept the colour of a coloured one.
    const QPalette& cellPal = grid.palette();
    QPalette pal = editor.palette();
    pal.setColor(QPalette::Base, toQColor(look.background, cellPal));
    pal.setColor(QPalette::Text, toQColor(look.fontColor, cellPal));
    editor.setPalette(pal);
}

}  // namespace zfw
