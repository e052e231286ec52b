#include "controls/CaptionLabel.h"

#include <QLabel>
#include <QMouseEvent>

namespace zfw {

void applyCaptionLabelLook(QLabel& label, const QFont& font, bool transparent)
{
    label.setFont(font);
    label.setAutoFillBackground(!transparent);
}

void reportCaptionLabelClicks(const QLabel& label, const QEvent* event,
                              const std::function<void()>& click,
                              const std::function<void()>& dblClick)
{
    // Only a mouse event may be read as one: the label sees every other kind too.
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick)
        return;
    const auto* m = static_cast<const QMouseEvent*>(event);
    if (m->button() != Qt::LeftButton)
        return;
    if (event->type() == QEvent::MouseButtonRelease) {
        if (label.rect().contains(m->position().toPoint()) && click)
            click();
    } else if (dblClick) {
        dblClick();
    }
}

}  // namespace zfw
