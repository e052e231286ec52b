#pragma once
// What the grid's colour tones (SetColorTones) give the editors it shows over a cell: their
// buttons' face, hot, pressed, border and arrow colours, and the text colour of the cell being
// edited. Each editor takes them when it opens, so tones set after an editor was made reach it
// too. Without tones the editors keep the platform's look.

#include "grid/paint/GridStylePresets.h"
#include "platform/Colors.h"

#include <QFont>

class QWidget;

namespace zfw {

class TExtStringGrid;

struct EditorButtonTones {
    bool flat = false;
    TColor button = clNone;
    TColor hot = clNone;
    TColor down = clNone;
    TColor border = clNone;
    TColor text = clNone;
    TColor textDown = clNone;
    bool operator==(const EditorButtonTones&) const = default;
};

// The button colours of a set of tones; all clNone (flat off) for the default, unset tones.
EditorButtonTones editorButtonTones(const TColorTones& tones);

// Sets the button colours on a button host: every host has the face, hot and pressed colours;
// the border and arrow colours where it has them.
template <class Host>
void applyButtonTones(Host& host, const EditorButtonTones& t)
{
    host.ButtonColor = t.button;
    host.ButtonColorHot = t.hot;
    host.ButtonColorDown = t.down;
    if constexpr (requires { host.ButtonBorderColor; })
        host.ButtonBorderColor = t.border;
    if constexpr (requires { host.ButtonTextColor; })
        host.ButtonTextColor = t.text;
    if constexpr (requires { host.ButtonTextColorDown; })
        host.ButtonTextColorDown = t.textDown;
}

// The background (the grid's colour where the cell has none) and the text colour and font a
// cell (ACol real, ARow) is painted with, the font worked out from `base`.
struct CellEditorLook {
    TColor background = clNone;
    TColor fontColor = clWindowText;
    QFont font;
};
CellEditorLook cellEditorLook(TExtStringGrid& grid, int ACol, int ARow, const QFont& base);

// The editor shows the text of cell (ACol real, ARow) in the colour and on the background the
// cell is painted with.
void applyCellTextColors(TExtStringGrid& grid, QWidget& editor, int ACol, int ARow);

}  // namespace zfw
