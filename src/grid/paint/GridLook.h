#pragma once
// How the string grid looks apart from its cell colours: how a cell's text is aligned and
// measured, the check boxes drawn in cells, and the one-pixel border of the grid window. The
// look settings these read (ControlLook, ShowModified) are in grid/settings/GridLookSettings.h.
// Widget-free: the grid passes in what it knows about the cell and gets an answer or a
// drawing on its canvas.

#include "common/Rect.h"
#include "controls/ExtDropDownAppearance.h"
#include "grid/core/GridSettingsEnums.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/GridDraw.h"
#include "grid/settings/GridLookSettings.h"
#include "platform/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace zfw {

class IHtmlPictures;

// Alignment

// What CalcCellAlignment needs to know about one cell.
struct CellAlignmentInput {
    TAlignment defaultAlignment = TAlignment::taLeftJustify;
    TVAlignment vAlignment = TVAlignment::vtaTop;
    bool autoNumAlign = false;
    // The cell's stored text.
    QString text;
    // The text the grid's cell-text hook gives for the cell (a formula's value); null: empty.
    std::function<QString()> filterCellText;
    // The cell's own alignment when the cell has properties.
    std::optional<TAlignment> cellAlignment;
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
};

struct CellAlignment {
    TAlignment horizontal = TAlignment::taLeftJustify;
    TVAlignment vertical = TVAlignment::vtaTop;
    bool operator==(const CellAlignment&) const = default;
};

// The grid's alignment, right-justified for a number under AutoNumAlign (a formula judged by
// its value), then the cell's own alignment unless the text is a formula. The grid's
// GetCellAlignment hook has the last word: the grid runs it on this answer.
CellAlignment CalcCellAlignment(const CellAlignmentInput& in);

// Text measuring

// What CalcCellTextSize needs to know about one cell.
struct CellTextSizeInput {
    // The formatted cell text.
    QString text;
    // The cell's font as painted: its own properties, bold added in the headers when the
    // active cell shows bold, the zoom applied.
    QFont font;
    // The cell's rectangle on the screen (display column).
    TRect cellRect;
    QPoint xyOffset{2, 2};
    bool xyOffsetTopLeftOnly = false;
    // VS: the height of the text wrapped to the cell's width; otherwise the natural size.
    bool wrapped = false;
    // SB: 17 pixels at the right are kept for a scroll bar.
    bool scrollBar = false;
    // The metrics of `font` when the caller already has them (a measuring loop keeps one per
    // font); made from the font otherwise.
    const QFontMetrics* metrics = nullptr;
    // The cell is being edited: a text ending in a line break has one more line.
    bool editingThisCell = false;
    bool multiLineCells = false;
    bool urlShow = false;
    bool urlFull = false;
    bool enableHTML = true;
    // Mini-HTML keeps each of its lines on one line (the grid's EnhTextSize), as it is painted.
    bool enhTextSize = false;
    // The angle in degrees of a rotated-text cell; none for any other cell.
    std::optional<int> rotation;
    // The pictures "<IMG>" tags name; null: pictures take no room.
    IHtmlPictures* pictures = nullptr;
    // A rich-text cell wraps at the rectangle's width (the grid's and the cell's word wrap).
    bool richWordWrap = false;
    // A formula's value (the grid's cell-text hook); null: the formula text itself.
    std::function<QString()> filterCellText;
};

// Size in pixels of the text as the cell would paint it; mini-HTML as the engine lays it out.
QSize CalcCellTextSize(const CellTextSizeInput& in);

// The window border

struct ControlBorderInput {
    TGridLook look = TGridLook::glXP;
    bool hasBorder = true;  // the grid has a border style
    TColor borderColor = clNone;
    bool flat = false;
    bool fitCellsInGrid = false;
    bool hasParent = false;
    TColor parentColor = clBtnFace;  // the parent's brush colour
    int width = 0;                   // the grid window's size
    int height = 0;
};

// The one-pixel frame of the looks that have one; nothing for the others, without a border
// style, with BorderColor none, or when flat.
void PaintControlBorder(ICanvas& canvas, const ControlBorderInput& in);

// Check boxes

// One check box at r (placed for the look's CheckSize). The enabled look is kept with
// NoDisabledCheckRadioLook or CheckAlwaysActive. csWinXP draws our own 16 x 16 box at r's
// top-left (a pixel past a 15-pixel CheckSize, as its pictures always did); csTheme is the
// widget style's box in a CheckSize square at r's top-left; csClassic and csFlat the style's
// box in a CheckSize square centred in r. A tri-state box is checked for cbChecked and grayed
// for cbGrayed; grayed shows as partly checked through the style, while our own box has no
// grayed form (a grayed tri-state box shows unchecked). csVKT is our own box in its colours,
// csBorland a raised face with a tick in the look's Color (grey when grayed or disabled),
// csGlyph the look's check glyphs.
void DrawCheckBox(ICanvas& canvas, const TControlLook& look, const TRect& r, bool Checked,
                  bool Enabled, bool Grayed, TControlStyle Style, bool IsTriState = false,
                  TCheckBoxState TriStateValue = cbUnchecked);

// The colours of our own box, for the painters that draw next to it and for tests.
struct XPCheckBoxColors {
    TColor frame;
    TColor interior;
    TColor mark;
};
XPCheckBoxColors xpCheckBoxColors(bool enabled);

}  // namespace zfw
