#include "controls/CaptionLabel.h"

#include <QLabel>
#include <QMouseEvent>

namespace zfw {

void applyCaptionLabelLook(QLabel& label, const QFont& font, bool transparent)
{
    label.setFont(font);
    label.setAutoFillBackground(!transparent);
}

namespace {

// Marks the label between the press that completes a double click and its release.
constexpr char kDoubleClickHeld[] = "zfwDoubleClickHeld";

}  // namespace

void reportCaptionLabelClicks(QLabel& label, const QEvent* event,
                              const std::function<void()>& click,
                              const std::function<void()>& dblClick)
{
    // Only a mouse event may be read as one: the label sees every other kind too.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return;
    const auto* m = static_cast<const QMouseEvent*>(event);
    if (m->button() != Qt::LeftButton)
        return;
    switch (type) {
    case QEvent::MouseButtonPress: label.setProperty(kDoubleClickHeld, false); break;
    case QEvent::MouseButtonDblClick:
        // The release that ends a double click is not a second click: both releases used to
        // count, so a double click on a web address opened the page twice.
        label.setProperty(kDoubleClickHeld, true);
        if (dblClick)
            dblClick();
        break;
    default:
        if (label.property(kDoubleClickHeld).toBool()) {
            label.setProperty(kDoubleClickHeld, false);
            break;
        }
        if (label.rect().contains(m->position().toPoint()) && click)
            click();
        break;
    }
}

}  // namespace zfw
