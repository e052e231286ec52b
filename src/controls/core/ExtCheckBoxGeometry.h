#pragma once
// Where the small self-painted check box puts its box, its caption and its focus frame, from
// the client size alone.

#include <QRect>
#include <QSize>

namespace zfw {

enum TTextLayout { tlTop, tlCenter, tlBottom };

struct ExtCheckBoxPlaces {
    QRect box;
    // The caption's top-left: it is drawn left-aligned from the top of this rectangle.
    QRect caption;
};

// The themed box is 14 x 14, the classic one 13 x 13; at the left, or at the right with
// `boxRight`; at the top, middle or bottom after `valign`.
ExtCheckBoxPlaces ExtCheckBoxLayout(QSize client, bool themed, bool boxRight, TTextLayout valign);

// The focus frame around a caption of `text` size drawn at `caption`'s top-left.
QRect ExtCheckBoxFocusRect(const QRect& caption, QSize text);

// The strip a change of state repaints: the box's 20 pixels at its side.
QRect ExtCheckBoxStrip(QSize client, bool boxRight);

}  // namespace zfw
