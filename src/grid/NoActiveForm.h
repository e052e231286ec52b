#pragma once
// A small window that never becomes active: shown over another window (a drag image, a marker)
// it leaves the focus and the activation where they were, and it takes no input.

#include <QFrame>

namespace zfw {

class TNoActiveForm : public QFrame {
public:
    // A bordered, disabled window of the tool-tip kind, owned by owner: shown without activation
    // and refusing the focus, so a click on it activates nothing either.
    explicit TNoActiveForm(QWidget* owner = nullptr);
};

}  // namespace zfw
