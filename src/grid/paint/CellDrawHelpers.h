#pragma once
// Drawing helpers of the graphic kinds: progress bars (plain with text, and the level-coloured
// cell bar of ProgressAppearance), the progress pie, the value bar, the cell shapes, buttons in
// cells (push, drop-down and spin), a bitmap with a transparent key colour and the error
// underline of a text range. Widget-free: everything goes to the canvas.

#include "controls/Canvas.h"
#include "platform/Colors.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

namespace zfw {

// Ordinals are stored: keep the order.
enum TCellShape : std::uint8_t {
    csRectangle,
    csCircle,
    csTriangleLeft,
    csTriangleRight,
    csTriangleUp,
    csTriangleDown,
    csDiamond,
    csLineVert,
    csLineHorz,
    csRoundRect,
    csEllips,
    csSquare,
    csRoundSquare,
    csStar,
    csArrowUp,
    csArrowDown,
    csArrowLeft,
    csArrowRight,
    csHalfStar
};
inline constexpr int kCellShapeCount = csHalfStar + 1;

// The shape in the box (x, y, w, h) filled and outlined; numbers beyond the list draw nothing.
void DrawCellShape(ICanvas& canvas, int x, int y, TColor pen, TColor fill, int shape, int h, int w);

// The star shapes' points, for tests and for the painter.
std::vector<QPoint> starPoints(int x, int y, int w, int h, bool half);

// The text and fill of a progress bar with text: the text comes from the format (a printf
// format: "d"/"u" formats the rounded position, any other the position as a number) or is the
// rounded position with "%". Percent is kept within 0..100; an empty range (maximum = minimum)
// gives 0 % and still the text.
struct ProgressText {
    QString text;
    int percent = 0;
};
ProgressText progressText(const QString& format, double position, int minimum, int maximum);

struct ProgressWithText {
    TColor completed = clHighlight;
    TColor completedFont = clHighlightText;
    TColor uncompleted = clWindow;
    TColor uncompletedFont = clWindowText;
    TColor border = clNone;
    QString format;
    int minimum = 0;
    int maximum = 100;
    int marginX = 0;
    int marginY = 0;
};
void DrawProgressWithText(ICanvas& canvas, const TRect& r, const ProgressWithText& p,
                          double position);

// The look of the level-coloured cell progress bar (ProgressAppearance).
struct ProgressLook {
    TColor uncompleted = clWindow;
    TColor border = clBlack;
    bool showBorder = false;
    bool stacked = false;
    bool showPercentage = true;
    bool smooth = true;
    bool gradient = true;
    int level1Perc = 70;
    int level2Perc = 90;
    int steps = 11;
    TColor level[4] = {0x00FF00, 0x00FFFF, 0x53A9FF, 0x0000FF};
    TColor levelTo[4] = {0xE1FFE1, 0xCAFFFF, 0xA8D3FF, 0xCACAFF};
    QFont font;
    TColor fontColor = clWindowText;
    bool vertical = false;
};
// Percent is kept within 0..100.
void DrawProgressCell(ICanvas& canvas, const TRect& r, int percent, const ProgressLook& look);

// A 1-pixel grey circle in r with a radius up to twelve o'clock and one at percent of the turn
// counter-clockwise from three o'clock; the slice between them filled.
void DrawPieProgress(ICanvas& canvas, const TRect& r, TColor fill, int percent);

// A bar from the middle of r (shrunk by 2), right for positive and left for negative values,
// half the width at +-maximum. Maximum 0 or below draws no bar. With showValue the texts drawn
// next (the value the caller writes over the bar) let the bar show through.
void DrawValueBar(ICanvas& canvas, const TRect& r, int value, TColor positive, TColor negative,
                  int maximum, bool showValue = false);

// Buttons in cells. Kind 0 themed, 1 classic, 2 flat, 3 own colours; state 0 normal, 1 hot,
// 2 down, 3 pressed (combo) or disabled (push and spin).
struct ButtonColors {
    TColor fill[4] = {clBtnFace, 0xF0E0D0, 0xE0C0A0, clBtnFace};
    TColor line[4] = {clBtnShadow, 0xC08040, 0xC08040, clGray};
    TColor arrow = clBlack;
};
void DrawButtonCell(ICanvas& canvas, const TRect& r, const ButtonColors& colors, int state,
                    int kind);
// The 17-pixel drop-down button at the right of a cell; its rectangle is answered.
TRect comboButtonRect(const TRect& cell);
void DrawComboButtonCell(ICanvas& canvas, const TRect& cell, const ButtonColors& colors, int state,
                         int kind);
// The 15-pixel spin column at the right of a cell: its up and its down halves.
TRect spinUpRect(const TRect& cell);
TRect spinDownRect(const TRect& cell);
void DrawSpinButtonCell(ICanvas& canvas, const TRect& cell, const ButtonColors& colors, int state,
                        int kind);

// The bitmap at r's top-left with every pixel of the colour of its pixel (0, 0) replaced by
// the background (clNone: left transparent).
QImage transparentBitmap(const QImage& bmp, TColor background);
void DrawBitmapTransparent(ICanvas& canvas, const QImage& bmp, TColor background, const TRect& r);
// The grid's own small pictures by name ("ESGFILT": the filter row's button, 16 x 16), each
// with its corner pixel in the colour meant to be transparent; a null image for any other
// name.
QImage GridResourceBitmap(const QString& name);
// GridResourceBitmap(name) drawn as DrawBitmapTransparent draws it; nothing for an unknown
// name.
void DrawResBitmapTransparent(ICanvas& canvas, TColor background, const TRect& r,
                              const QString& name);
// A filled triangle pointing down: (x - 3, y), (x + 3, y), (x, y + 3).
void DrawDownTriangle(ICanvas& canvas, int x, int y, TColor color);

// The red zig-zag under characters start..start + length - 1 of a one-line text drawn from
// r's top-left; charX answers the left edge of a character index (the text's width at the
// end). The line sits 3 pixels below the text's baseline row plus extraY.
std::vector<QPoint> errorUnderlinePoints(int textLength, int start, int length, int extraY,
                                         const TRect& r, int lineHeight,
                                         const std::function<int(int)>& charX);
void DrawErrorRangeUnderline(ICanvas& canvas, const QString& text, int start, int length,
                             int extraY, const TRect& r);

}  // namespace zfw
