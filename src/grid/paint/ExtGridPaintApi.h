#pragma once
// The look facet's settings and events as a plain aggregate: colours, text placement, links,
// the fixed-cell gradients and the hooks a cell's painting asks. The string grid inherits it,
// so callers write Grid->SelectionColor and Grid->OnGetCellColor as on the grid itself; the
// writers that repaint (SetGridLineColor ...) stay on the grid.

#include "common/ColorValues.h"
#include "common/Rect.h"
#include "common/SettingsFields.h"
#include "grid/core/FrameworkGridTypes.h"
#include "grid/core/GridSettingsEnums.h"

#include <QChar>
#include <QPoint>
#include <QString>

#include <functional>
#include <tuple>

class QFont;
class QSize;
class QObject;

namespace zfw {

class ICanvas;
class TCellBorders;
struct TCellBorderPen;

enum class TScrollType { ssNormal, ssFlat, ssEncarta, ssMetro };
enum class THoverFixedCells { hfNone, hfAll, hfFixedRows, hfFixedColumns };

struct ExtGridPaintApi {
    bool ActiveCellShow = false;
    TColor ActiveCellColor = 0x808080;
    TColor ActiveCellColorTo = clNone;
    TAlignment DefaultAlignment = TAlignment::taLeftJustify;
    // A number text (a formula by its value) is right-justified unless its cell sets an
    // alignment; AddProgress* right-justifies its cell.
    bool AutoNumAlign = false;
    TVAlignment VAlignment = TVAlignment::vtaTop;
    // Text colour of the normal cells (the grid font's) and of the fixed cells (FixedFont's)
    // where a cell sets none of its own.
    TColor FontColor = clWindowText;
    TColor FixedFontColor = clWindowText;
    // Text colour while the grid is disabled.
    TColor DisabledFontColor = 0xC0C0C0;
    bool UseDisabledFont = true;
    TColor HighlightColor = clHighlight;
    TColor HighlightTextColor = clHighlightText;
    TColor SelectionColor = 0xEACAB6;
    TColor SelectionColorTo = clNone;
    TColor SelectionMirrorColor = clNone;
    TColor SelectionMirrorColorTo = clNone;
    TColor SelectionTextColor = 0;
    // A selected rich-text cell keeps its own colours on the screen instead of taking
    // SelectionTextColor.
    bool SelectionRTFKeep = false;
    int SelectionColorMixerFactor = 50;
    bool ShowSelection = true;
    bool HideFocusRect = false;
    // With OnDrawCell or OnCustomCellDraw assigned, the events draw the cell's content
    // instead of its text (the graphic and borders stay).
    bool NoDefaultDraw = false;
    // A cell that shows a graphic shows no text beside it.
    bool NoImageAndText = false;
    bool FixedAsButtons = false;
    bool EnableHTML = true;
    TColor URLColor = 0xFF0000;
    bool Flat = false;
    QString FloatFormat = QStringLiteral("%.2f");
    QChar PasswordChar = u'*';
    QString CheckTrue = QStringLiteral("Y");
    QString CheckFalse = QStringLiteral("N");
    bool ShowDesignHelper = true;
    // Offset of the text inside a cell, in pixels.
    QPoint XYOffset{2, 2};
    // Addresses inside longer texts are shown as links.
    bool URLShowInText = false;
    // Stored from construction on; ScrollType, ScrollColor and ScrollWidth are written through
    // the grid's setters.
    TScrollType ScrollType = TScrollType::ssNormal;
    TColor ScrollColor = clNone;
    // Thickness of the flat bars (ssFlat, ssEncarta).
    int ScrollWidth = 17;
    TColor VKTGradientFrom = clWhite;
    // The button-face colour as RGB, set by the constructor.
    TColor VKTGradientTo = 0xF0F0F0;
    TColor VKTGradientMirrorFrom = clNone;
    TColor VKTGradientMirrorTo = clNone;
    TColor BorderColor = 0xB99D7F;
    // The border is drawn one pixel in, inside a ring in the parent's colour, so that the
    // cells seem to fill the grid up to its edge.
    bool FitCellsInGrid = false;
    THoverFixedCells HoverFixedCells = THoverFixedCells::hfNone;
    // The text inset of a cell: XYOffset on one side only, or on both.
    bool XYOffsetTopLeftOnly = false;
    // A text wider than its cell ends in an ellipsis where it is cut.
    bool EnhTextSize = false;
    // The fixed-cell gradients of the gradient looks under the mouse and pressed (the plain
    // ones are the VKTGradient settings above).
    TColor VKTGradientHoverFrom = clNone;
    TColor VKTGradientHoverTo = clNone;
    TColor VKTGradientHoverMirrorFrom = clNone;
    TColor VKTGradientHoverMirrorTo = clNone;
    TColor VKTGradientHoverBorder = clNone;
    TColor VKTGradientDownFrom = clNone;
    TColor VKTGradientDownTo = clNone;
    TColor VKTGradientDownMirrorFrom = clNone;
    TColor VKTGradientDownMirrorTo = clNone;
    TColor VKTGradientDownBorder = clNone;
    // Lines between normal cells and between fixed cells.
    TColor GridLineColor = 0xC0C0C0;
    TColor GridFixedLineColor = 0x808080;
    bool SelectionColorMixer = false;
    bool SelectionRectangle = false;
    bool SelectionResizer = false;
    bool URLShow = false;
    // A right click on a link cell (with URLShow) makes it current and opens its editor.
    bool URLEdit = false;
    bool URLFull = false;
    bool URLUnderlineOnHover = false;
    bool Hovering = false;
    // The colour of the arrows marking the drop position.
    TColor ArrowColor = clBlue;
    bool ShowNullDates = true;
    std::function<void(QObject* Sender, int ARow, int ACol, TGridDrawState AState, TColor& ABrush,
                       QFont& AFont, TColor& AFontColor)>
        OnGetCellColor;
    // After the colour hook: the cell's gradient, Color starting as the brush colour.
    std::function<void(QObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo,
                       TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD)>
        OnGetCellGradient;
    // A number cell about to be shown: FloatFormat starts as the grid's (a column grid: the
    // column's) pattern; IsFloat false or an empty pattern shows the text as stored.
    std::function<void(QObject* Sender, int ACol, int ARow, bool& IsFloat, QString& FloatFormat)>
        OnGetFloatFormat;
    std::function<void(QObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                       TVAlignment& VAlign)>
        OnGetAlignment;
    std::function<void(QObject* Sender, int ARow, int ACol, bool& IsFixed)> OnIsFixedCell;
    std::function<void(QObject* Sender, int ARow, int ACol, bool& IsPassword)> OnIsPasswordCell;
    std::function<void(QObject* Sender, int ACol, int ARow, bool& WordWrap)> OnGetWordWrap;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnGetCheckTrue;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnGetCheckFalse;
    std::function<void(QObject* Sender, int ARow, int ACol, TGridDrawState AState, TColor& ABrush,
                       QFont& AFont, TColor& AFontColor)>
        OnGetCellPrintColor;
    std::function<void(QObject* Sender, int ARow, int ACol, TCellBorderPen& APen,
                       TCellBorders& Borders)>
        OnGetCellBorder;
    std::function<void(QObject* Sender, int ARow, int ACol, TCellBorderPen& APen,
                       TCellBorders& Borders)>
        OnGetCellPrintBorder;
    std::function<void(QObject* Sender)> OnPainted;
    // An owner-draw event run before the text (background) and after the graphic.
    std::function<void(QObject* Sender, ICanvas& Canvas, int ACol, int ARow, TGridDrawState AState,
                       const TRect& ARect, bool Printing)>
        OnCustomCellBkgDraw;
    std::function<void(QObject* Sender, ICanvas& Canvas, int ACol, int ARow, TGridDrawState AState,
                       const TRect& ARect, bool Printing)>
        OnCustomCellDraw;
    // May change the size a cell was measured at for printing (in screen pixels, the canvas
    // set to the cell's printing font).
    std::function<void(QObject* Sender, ICanvas& Canvas, int ACol, int ARow, QSize& ASize,
                       bool Printing)>
        OnCustomCellSize;
    // Border pens of one cell, after GetCellBorder.
    std::function<void(QObject* Sender, int ARow, int ACol, TCellBorderPen& LeftPen,
                       TCellBorderPen& TopPen, TCellBorderPen& RightPen, TCellBorderPen& BottomPen)>
        OnGetCellBorderProp;

    // The settings above (not the events), in the order the defaults listing shows them.
    static constexpr auto fields()
    {
        return std::tuple{
            settingsField("ActiveCellShow", &ExtGridPaintApi::ActiveCellShow),
            settingsField("ActiveCellColor", &ExtGridPaintApi::ActiveCellColor),
            settingsField("ActiveCellColorTo", &ExtGridPaintApi::ActiveCellColorTo),
            settingsField("DefaultAlignment", &ExtGridPaintApi::DefaultAlignment),
            settingsField("AutoNumAlign", &ExtGridPaintApi::AutoNumAlign),
            settingsField("VAlignment", &ExtGridPaintApi::VAlignment),
            settingsField("FontColor", &ExtGridPaintApi::FontColor),
            settingsField("FixedFontColor", &ExtGridPaintApi::FixedFontColor),
            settingsField("DisabledFontColor", &ExtGridPaintApi::DisabledFontColor),
            settingsField("UseDisabledFont", &ExtGridPaintApi::UseDisabledFont),
            settingsField("HighlightColor", &ExtGridPaintApi::HighlightColor),
            settingsField("HighlightTextColor", &ExtGridPaintApi::HighlightTextColor),
            settingsField("SelectionColor", &ExtGridPaintApi::SelectionColor),
            settingsField("SelectionColorTo", &ExtGridPaintApi::SelectionColorTo),
            settingsField("SelectionMirrorColor", &ExtGridPaintApi::SelectionMirrorColor),
            settingsField("SelectionMirrorColorTo", &ExtGridPaintApi::SelectionMirrorColorTo),
            settingsField("SelectionTextColor", &ExtGridPaintApi::SelectionTextColor),
            settingsField("SelectionColorMixerFactor", &ExtGridPaintApi::SelectionColorMixerFactor),
            settingsField("ShowSelection", &ExtGridPaintApi::ShowSelection),
            settingsField("HideFocusRect", &ExtGridPaintApi::HideFocusRect),
            settingsField("NoDefaultDraw", &ExtGridPaintApi::NoDefaultDraw),
            settingsField("NoImageAndText", &ExtGridPaintApi::NoImageAndText),
            settingsField("FixedAsButtons", &ExtGridPaintApi::FixedAsButtons),
            settingsField("EnableHTML", &ExtGridPaintApi::EnableHTML),
            settingsField("URLColor", &ExtGridPaintApi::URLColor),
            settingsField("Flat", &ExtGridPaintApi::Flat),
            settingsField("FloatFormat", &ExtGridPaintApi::FloatFormat),
            settingsField("PasswordChar", &ExtGridPaintApi::PasswordChar),
            settingsField("CheckTrue", &ExtGridPaintApi::CheckTrue),
            settingsField("CheckFalse", &ExtGridPaintApi::CheckFalse),
            settingsField("ShowDesignHelper", &ExtGridPaintApi::ShowDesignHelper),
            settingsField("XYOffset", &ExtGridPaintApi::XYOffset),
            settingsField("URLShowInText", &ExtGridPaintApi::URLShowInText),
            settingsField("ScrollType", &ExtGridPaintApi::ScrollType),
            settingsField("ScrollColor", &ExtGridPaintApi::ScrollColor),
            settingsField("ScrollWidth", &ExtGridPaintApi::ScrollWidth),
            settingsField("VKTGradientFrom", &ExtGridPaintApi::VKTGradientFrom),
            settingsField("VKTGradientTo", &ExtGridPaintApi::VKTGradientTo),
            settingsField("VKTGradientMirrorFrom", &ExtGridPaintApi::VKTGradientMirrorFrom),
            settingsField("VKTGradientMirrorTo", &ExtGridPaintApi::VKTGradientMirrorTo),
            settingsField("BorderColor", &ExtGridPaintApi::BorderColor),
            settingsField("FitCellsInGrid", &ExtGridPaintApi::FitCellsInGrid),
            settingsField("HoverFixedCells", &ExtGridPaintApi::HoverFixedCells),
            settingsField("XYOffsetTopLeftOnly", &ExtGridPaintApi::XYOffsetTopLeftOnly),
            settingsField("EnhTextSize", &ExtGridPaintApi::EnhTextSize),
            settingsField("VKTGradientHoverFrom", &ExtGridPaintApi::VKTGradientHoverFrom),
            settingsField("VKTGradientHoverTo", &ExtGridPaintApi::VKTGradientHoverTo),
            settingsField("VKTGradientHoverMirrorFrom",
                          &ExtGridPaintApi::VKTGradientHoverMirrorFrom),
            settingsField("VKTGradientHoverMirrorTo", &ExtGridPaintApi::VKTGradientHoverMirrorTo),
            settingsField("VKTGradientHoverBorder", &ExtGridPaintApi::VKTGradientHoverBorder),
            settingsField("VKTGradientDownFrom", &ExtGridPaintApi::VKTGradientDownFrom),
            settingsField("VKTGradientDownTo", &ExtGridPaintApi::VKTGradientDownTo),
            settingsField("VKTGradientDownMirrorFrom", &ExtGridPaintApi::VKTGradientDownMirrorFrom),
            settingsField("VKTGradientDownMirrorTo", &ExtGridPaintApi::VKTGradientDownMirrorTo),
            settingsField("VKTGradientDownBorder", &ExtGridPaintApi::VKTGradientDownBorder),
            settingsField("GridLineColor", &ExtGridPaintApi::GridLineColor),
            settingsField("GridFixedLineColor", &ExtGridPaintApi::GridFixedLineColor),
            settingsField("SelectionColorMixer", &ExtGridPaintApi::SelectionColorMixer),
            settingsField("SelectionRectangle", &ExtGridPaintApi::SelectionRectangle),
            settingsField("SelectionResizer", &ExtGridPaintApi::SelectionResizer),
            settingsField("URLShow", &ExtGridPaintApi::URLShow),
            settingsField("URLEdit", &ExtGridPaintApi::URLEdit),
            settingsField("URLFull", &ExtGridPaintApi::URLFull),
            settingsField("URLUnderlineOnHover", &ExtGridPaintApi::URLUnderlineOnHover),
            settingsField("Hovering", &ExtGridPaintApi::Hovering),
            settingsField("ArrowColor", &ExtGridPaintApi::ArrowColor),
            settingsField("ShowNullDates", &ExtGridPaintApi::ShowNullDates)};
    }
};

}  // namespace zfw
