#pragma once
// The calculator keypad's buttons and their places, without widgets: the 28 keys in
// collection order and the pocket-calculator layout computed from the client rectangle.

#include "controls/core/ItemSelectorLayout.h"

#include <QPoint>
#include <QRect>
#include <QVector>

#include <array>

namespace zfw {

struct CalcButtonDef {
    const char* caption;
    const char* name;
    int tag;       // the code the calculator dispatches on
    bool special;  // drawn in the special text colour
};

// The calculator keys in collection order; the decimal point's caption is "." whatever the
// locale (its action uses the locale's separator).
extern const std::array<CalcButtonDef, 28> kCalculatorButtons;

// Margin between the client edge and the button area, and the gap between key groups.
inline constexpr int kButtonPanelOffset = 8;
inline constexpr int kButtonPanelGap = 4;

// The button area: the client rectangle less the margins.
QRect ButtonArea(const QRect& client, int offX = kButtonPanelOffset, int offY = kButtonPanelOffset);

// The rectangles of the 28 calculator keys in collection order, laid out in the button area.
// Keys inside a group share a one-pixel border line; groups stand kButtonPanelGap apart. A
// client too small for the keys gives empty rectangles, never negative sizes.
QVector<QRect> ArrangeCalculatorButtons(const QRect& area);

// The first index in collection order whose rectangle holds the point (a shared line belongs
// to the earlier key); -1 when none.
int ButtonAtPos(const QVector<QRect>& rects, const QPoint& p);

// The size a button needs for its largest image and caption: `offX`/`offY` the margin inside
// the button on each side, `gap` between image and caption when it has both.
QSize ButtonContentSize(TItemLayout layout, QSize image, QSize caption, int offX, int offY,
                        int gap);

struct ButtonContentPlace {
    QRect image;    // empty without an image
    QRect caption;  // where the caption is drawn, single line, vertically centred
    Qt::Alignment captionAlign = Qt::AlignCenter;
};

// Image and caption inside `content` (the button less its margins): the caption on the
// layout's side of the image, `gap` apart; an image alone centred vertically at the left; a
// caption without an image centred.
ButtonContentPlace PlaceButtonContent(const QRect& content, TItemLayout layout, QSize image,
                                      QSize caption, int gap);

}  // namespace zfw
