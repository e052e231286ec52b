#pragma once
// The accelerator a caption marks with an ampersand ("&Apply": Alt+A), as a shortcut of the
// control's own window.

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <functional>

namespace zfw {

// Replaces `slot`'s shortcut by the accelerator of `caption` on `owner`, running `action` when
// the owner is enabled; none for a caption without one. Window-wide only: the same letter may
// belong to another window behind this one.
inline void setCaptionAccelerator(QPointer<QShortcut>& slot, QWidget* owner, const QString& caption,
                                  std::function<void()> action)
{
    delete slot.data();
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty())
        return;
    slot = new QShortcut(key, owner);
    slot->setContext(Qt::WindowShortcut);
    QObject::connect(slot, &QShortcut::activated, owner, [owner, action = std::move(action)] {
        if (owner->isEnabled())
            action();
    });
}

}  // namespace zfw
