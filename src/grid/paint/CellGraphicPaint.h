#pragma once
// Painting of a cell's graphic beside or instead of its text: where the graphic sits in the
// cell (by its own placement and the text's), and how each kind draws. Widget-free: the grid
// passes what it knows of the cell; painting reads the graphic and never changes it, so the
// mouse code asks graphicRect for the same place the painter used.

#include "controls/Canvas.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/GridLook.h"
#include "grid/paint/ProgressAppearance.h"

#include <QFont>
#include <QPoint>
#include <QStringList>

namespace zfw {

class ImageList;
struct TColorTones;

struct CellGraphicPaintContext {
    TRect cellRect;
    TAlignment ha = taLeftJustify;
    TVAlignment va = TVAlignment::vtaTop;
    // The grid's VAlignment: a check box or radio button follows the cell's VA only where the
    // cell's differs from it.
    TVAlignment gridVAlignment = TVAlignment::vtaTop;
    // Width of the cell's text as drawn (0 when none).
    int textWidth = 0;
    QPoint xyOffset{2, 2};
    // The grid's XYOffsetTopLeftOnly: the text then reaches the cell's right edge.
    bool xyOffsetTopLeftOnly = false;
    // Size of the graphic for layout (CalcCellGraphicSize).
    int width = 0;
    int height = 0;
    const TControlLook* look = nullptr;
    const TGridProgressAppearance* progress = nullptr;
    const ImageList* images = nullptr;
    // The grid's picture store, where the picture kinds' images are looked up by key.
    const CellPictureStore* pictures = nullptr;
    bool enabled = true;  // the cell is editable
    bool selected = false;
    bool hovered = false;  // the mouse is over the cell's button
    bool flat = false;     // the grid's Flat
    // The grid's colour tones: a flat grid whose tones have a background draws its buttons
    // in them (look 3); null or without a background: the platform's look.
    const TColorTones* tones = nullptr;
    int col = 0;  // real column, for interfaced cells
    int row = 0;
    QString cellText;
    QString checkTrue = QStringLiteral("Y");
    TColor gridColor = clWindow;
    TColor textColor = clWindowText;
    TColor selectionTextColor = clNone;
    QFont font;
    // The cell is laid out mirrored (a right-to-left grid): the picture kinds show their
    // pictures turned round.
    bool mirrored = false;
};

// The rectangle the graphic is drawn in; empty without a graphic.
TRect graphicRect(const CellGraphicState& g, const CellGraphicPaintContext& c);
// The rectangle a button kind (ctButton, ctBitButton, ctExpand) draws its face in.
TRect cellButtonRect(const CellGraphicState& g, const CellGraphicPaintContext& c);

// Draws every kind but the node glyph (GridNodePaint.h) and the check boxes, which the
// grid draws through DrawCheckBox at its own place.
void PaintCellGraphic(ICanvas& canvas, const CellGraphicState& g, const CellGraphicPaintContext& c);

// Rating: each star i (0-based) is full, half or empty for the value cut down to half steps.
enum class StarFill { Empty, Half, Full };
StarFill ratingStar(double value, int i);

}  // namespace zfw
