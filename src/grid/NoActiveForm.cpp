/*
 * A bordered, disabled, frameless tool-tip window that is shown without activation and never takes
 * the focus.
 */
#include "grid/NoActiveForm.h"

namespace zfw {

TNoActiveForm::TNoActiveForm(QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setEnabled(false);
}

}  // namespace zfw
