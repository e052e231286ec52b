#pragma once
// Radio buttons in cells: one button (a radio-button cell) or a group of them with their texts
// (a radio-group cell), in the look the control look's ControlStyle asks for. The group's
// layout is a function of its own, so a click can be matched against the buttons drawn.

#include "controls/Canvas.h"
#include "grid/paint/GridLook.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace zfw {

// The edge of a button in the looks that draw their own (16 pixels) and in the style looks
// (RadioSize, two more for csFlat).
int radioButtonSize(const TControlLook& look, TControlStyle style);
// The edge of a radio group's buttons: RadioSize in csClassic (two more in csFlat), 16 in
// every other look, the themed one included.
int radioGroupButtonSize(const TControlLook& look, TControlStyle style);

// One button in the square r. The disabled look is dropped with NoDisabledCheckRadioLook or
// RadioAlwaysActive. csTheme, csClassic and csFlat draw the widget style's button; csWinXP and
// csVKT our own round buttons in their colours; csBorland a diamond; csGlyph the look's radio
// glyphs.
void DrawRadioButton(ICanvas& canvas, const TControlLook& look, const TRect& r, bool checked,
                     bool enabled, TControlStyle style);

struct RadioGroupLayout {
    std::vector<TRect> buttons;
    std::vector<TRect> texts;
    // Where a click chooses the item: its whole line in a vertical group, its button and
    // text in a horizontal one.
    std::vector<TRect> hits;
};
// Count buttons in r: horizontal ones in a row, each after the previous item's text; vertical
// ones a line apart from r's top + 2 (upwards with reverse), the text right of the button;
// an item without text is centred.
RadioGroupLayout layoutRadioGroup(const TRect& r, const QStringList& items, int count,
                                  bool horizontal, bool reverse, int buttonSize, int lineHeight,
                                  const std::function<int(const QString&)>& textWidth);
// The item of the group under (x, y); -1 for none.
int radioGroupItemAt(const RadioGroupLayout& layout, int x, int y);

struct RadioGroupPaint {
    QStringList items;
    int count = 0;
    // -1: the item whose text equals cellText is the checked one.
    int checkedIndex = -1;
    QString cellText;
    bool horizontal = false;
    bool reverse = false;
    bool disabled = false;
    TColor textColor = clWindowText;
};
void DrawRadioGroup(ICanvas& canvas, const TControlLook& look, const TRect& r,
                    const RadioGroupPaint& p, TControlStyle style);
// The layout DrawRadioGroup uses for these settings on this canvas's font.
RadioGroupLayout radioGroupLayout(ICanvas& canvas, const TControlLook& look, const TRect& r,
                                  const RadioGroupPaint& p, TControlStyle style);

}  // namespace zfw
