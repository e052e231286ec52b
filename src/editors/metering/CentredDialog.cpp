#include "editors/metering/CentredDialog.h"

#include "platform/Form.h"

#include <QShowEvent>

namespace zfw {

// Mended: these dialogs opened centred over the window that owns them, so a network editor
// moved to a corner put them half off the screen there. They now open centred on the screen.
void TCentredModalForm::setVisible(bool visible)
{
    if (visible && !isVisible())
        placeCentredOnScreen(*this);
    TModalForm::setVisible(visible);
}

void TCentredModalForm::showEvent(QShowEvent* event)
{
    // Once shown, the window system knows the frame: centred again with it.
    if (!event->spontaneous() && frameGeometry() != geometry())
        placeCentredOnScreen(*this);
    TModalForm::showEvent(event);
}

}  // namespace zfw
