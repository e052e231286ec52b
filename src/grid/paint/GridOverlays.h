#pragma once
// What the grid shows over its own cells: the arrows that mark where a moved column or row
// lands, and the soft frame around the cell being edited. Both are children of the grid's
// viewport, not windows of their own: a window placed at screen coordinates cannot be placed
// on every desktop, and these only ever sit over the grid. Neither takes the focus or a click,
// so a click inside the framed cell reaches the editor there.
//
// The placement arithmetic and the frame's picture are plain functions, tested as data.

#include "common/Rect.h"
#include "grid/paint/GridAlphaMask.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <array>

namespace zfw {

// An arrow of ArrowPolygon's outline in an 11 x 11 child, filled with one colour; only the
// arrow's pixels are part of it.
class TArrowWindow : public QWidget {
public:
    TArrowWindow(QWidget* parent, TArrowDirection dir);
    TArrowDirection Dir() const { return m_dir; }
    void setColor(const QColor& colour);
    QColor color() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TArrowDirection m_dir;
    QColor m_colour{0, 255, 0};
};

// The translucent frame around a cell: 4 pixels outside it on every side, the cell itself cut
// out so that its contents and the editor over it show through untouched.
class TGridFocusWindow : public QWidget {
public:
    explicit TGridFocusWindow(QWidget* parent);
    // Frames `cell` (parent pixels); the picture is made again only when the size changed.
    void frameCell(const TRect& cell);
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage m_picture;
};

// The frame's rectangle for a cell: 4 pixels outside on each side, 9 larger each way (the
// frame is drawn up to 5 pixels beyond the cell's exclusive right and bottom).
TRect FocusFrameRect(const TRect& cell);

// The frame's premultiplied picture for a cell of `cell` size: a blurred rounded outline in
// light blue (151, 211, 253) at opacity 230 of 255, its size FocusFrameRect's. A null picture
// for an empty cell.
QImage FocusFramePicture(QSize cell);

struct ArrowPlace {
    TArrowDirection dir = arrUp;
    QPoint topLeft;
};

// The two arrows that mark a drop, for the target's header cell `target` (viewport pixels):
// a column takes a down arrow above and an up arrow below the header, at its left edge when
// the moved column goes towards the start (towardsStart), else at its right edge; a row takes
// a right-pointing arrow at the left and a left-pointing one at the right, at its top or
// bottom edge likewise. Arrows are kept inside `viewport` (a child outside it would not show).
std::array<ArrowPlace, 2> MoveArrowPlaces(bool column, const TRect& target, bool towardsStart,
                                          QSize viewport);

}  // namespace zfw
