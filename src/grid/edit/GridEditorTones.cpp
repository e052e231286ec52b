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

void applyCellTextColors(TExtStringGrid& grid, QWidget& editor, int ACol, int ARow)
{
    TGridDrawState state;
    TColor brush = clNone, colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TColor fontColor = clWindowText;
    QFont font = editor.font();
    TAlignment ha = grid.DefaultAlignment;
    TVAlignment va = grid.VAlignment;
    bool ww = false;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    grid.GetVisualProperties(ACol, ARow, state, false, false, false, brush, colorTo, mirror,
                             mirrorTo, font, fontColor, ha, va, ww, gd);
    QPalette pal = editor.palette();
    pal.setColor(QPalette::Base, toQColor(brush == clNone ? grid.Color() : brush, pal));
    pal.setColor(QPalette::Text, toQColor(fontColor, pal));
    editor.setPalette(pal);
}

}  // namespace zfw
