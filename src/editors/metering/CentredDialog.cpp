#include "editors/metering/CentredDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace zfw {

// Mended: these dialogs opened centred over the window that owns them, so a network editor
// moved to a corner put them half off the screen there. They now open centred on the screen.
void TCentredModalForm::setVisible(bool visible)
{
    if (visible && !isVisible())
        placeCentred();
    TModalForm::setVisible(visible);
}

void TCentredModalForm::showEvent(QShowEvent* event)
{
    // Once shown, the window system knows the frame: centred again with it.
    if (!event->spontaneous() && frameGeometry() != geometry())
        placeCentred();
    TModalForm::showEvent(event);
}

void TCentredModalForm::placeCentred()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    // The frame is known once the window was shown; before, it counts as none.
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QRect placed =
        placeWithin(outer.size(), screen->availableGeometry()).marginsRemoved(frame);
    setMinimumSize(minimumSize().boundedTo(placed.size()));
    setGeometry(placed);
}

}  // namespace zfw
