#pragma once
// Base of every window of the program: a dialog created once at start-up, shown modally,
// that copies its texts from the language table in Set_Lang.

#include <QDialog>
#include <QRect>
#include <QSize>

namespace zfw {

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    // Puts the window's language texts on its controls.
    virtual void Set_Lang() {}

    // Before the window shows, it is shrunk to the available area of its screen and kept
    // inside it (fitToScreen).
    void setVisible(bool visible) override;

protected:
    // Fixed client size, single border, title-bar close only.
    void setFixedClientSize(int width, int height);

    // Escape alone does not close the window: only a Cancel button of the window may take it.
    // A dialog closing on Escape would drop everything typed in an editor without a word.
    void keyPressEvent(QKeyEvent* event) override;
    // Once shown, the window system knows the window's frame: fits again with it.
    void showEvent(QShowEvent* event) override;
};

// Centres a top-level window on the screen that holds it.
void centreOnScreen(QWidget& w);

// Where a window of the given size opens on a screen whose available area is given: centred
// within it, and no larger than it.
QRect placeWithin(QSize wanted, const QRect& available);

// Places a top-level window centred on the available area of its screen, frame included and no
// larger than it; `client` is the size its inside wants (its present size when not valid). A
// maximized or full-screen window is left alone.
void placeCentredOnScreen(QWidget& w, QSize client = QSize());

// The frame rectangle a window takes on a screen whose available area is given: no larger than
// the area, and moved as little as needed to lie inside it.
QRect keepWithin(const QRect& frame, const QRect& available);

// Shrinks a top-level window, frame included, to the available area of its screen (its
// minimum size too, where that is larger) and moves a window placed outside it back in.
// A maximized or full-screen window is left alone. Every window of the program runs it before
// it shows: the forms through TForm, the main window at start-up.
void fitToScreen(QWidget& w);

}  // namespace zfw
