#include "controls/ExtDropDown.h"

#include "platform/Services.h"

#include <QApplication>

namespace zfw {

namespace {

// A click on the drop button within this time after the popup closed by deactivation is the
// click that closed it; it must not open the popup again.
constexpr qint64 kReopenGuardMs = 250;

}  // namespace

void TExtCustomDropDown::DropDownClick()
{
    if (!FDropDownForm || FDropDownForm->isVisible())
        return;
    if (m_clock->monotonicMs() - FDropDownForm->DeActivateTime() <= kReopenGuardMs)
        return;
    DoShowDropDown();
}

void TExtCustomDropDown::DoBeforeDropDown()
{
    if (OnBeforeDropDown)
        OnBeforeDropDown();
}

void TExtCustomDropDown::AdjustDropDownSize(int&) {}

void TExtCustomDropDown::FocusDropDownControl()
{
    if (FocusControl && FocusControl->focusPolicy() != Qt::NoFocus && !FocusControl->hasFocus())
        FocusControl->setFocus(Qt::PopupFocusReason);
}

void TExtCustomDropDown::UpdateDropDownSize()
{
    int w = FDropDownWidth;
    if (w <= 0)
        w = FControl && !FControl->isHidden() ? FControl->width() : width();
    int h = FDropDownHeight;
    if (h <= 0) {
        h = 2 * DropDownBorderWidth;
        if (FDropDownHeader.Visible())
            h += FDropDownHeader.Height;
        if (FDropDownFooter.Visible())
            h += FDropDownFooter.Height;
        if (FControl && !FControl->isHidden())
            h += FControl->height();
    }
    FDropDownForm->resize(qMax(w, 1), qMax(h, 1));
}

void TExtCustomDropDown::PlaceDropDownControl()
{
    if (!FDropDownForm || !FControl)
        return;
    if (FControl->parentWidget() != FDropDownForm)
        FControl->setParent(FDropDownForm);
    FControl->show();
}

void TExtCustomDropDown::SetControl(QWidget* control)
{
    if (control == FControl)
        return;
    FControl = control;
    PlaceDropDownControl();
}

void TExtCustomDropDown::DoShowDropDown()
{
    if (!FDropDownForm || FDropDownForm->isVisible() || !isEnabled() || isReadOnly())
        return;
    DoBeforeDropDown();
    FDropDownForm->Shadow = DropDownShadow;
    FDropDownForm->InitializeAndUpdate();
    UpdateDropDownSize();
    PlaceDropDownControl();
    FDropDownForm->setMinimumSize(80, 50);
    // The hosted control's keys reach the edit through this filter. Installed again at each
    // opening so that it runs before any forwarder a variant puts on the same control.
    m_controlKey = nullptr;
    if (FControl)
        FControl->installEventFilter(this);
    const QPoint p = mapToGlobal(QPoint(0, 0));
    QSize size = FDropDownForm->size();
    if (keepsUserSize() && FUserDropDownWidth != -1)
        size.setWidth(FUserDropDownWidth);
    if (keepsUserSize() && FUserDropDownHeight != -1)
        size.setHeight(FUserDropDownHeight);
    size = size.expandedTo(QSize(80, 50));
    bool accept = true;
    if (OnDropDown)
        OnDropDown(accept);
    if (!accept)
        return;
    const PopupPlacement place = PlacePopup(DropPosition, p, height(), size, m_workArea(p));
    int h = size.height();
    AdjustDropDownSize(h);
    // The shadow lies beside the popup, right and below: the popup itself keeps its place.
    FDropDownForm->setShadowShown(FDropDownForm->Shadow && m_compositing->isCompositing());
    FDropDownForm->setGeometry(
        QRect(place.topLeft, QSize(size.width(), h)).marginsAdded(FDropDownForm->shadowMargins()));
    FDroppedDown = true;
    FDropDownForm->show();
    m_shownPopupSize = FDropDownForm->popupRect().size();
    FDropDownForm->activateWindow();
    FocusDropDownControl();
}

void TExtCustomDropDown::DoHideDropDown(bool cancelled)
{
    if (!FDropDownForm || !FDropDownForm->isVisible())
        return;
    if (OnBeforeDropUp)
        OnBeforeDropUp();
    // Only a size the user gave the popup while it was open is remembered. Remembering the
    // size of every closing froze the first opening's size: a popup sized from its settings,
    // its control or (with DropDownAutoWidth) its columns never followed them again.
    if (keepsUserSize() && FDropDownForm->popupRect().size() != m_shownPopupSize) {
        FUserDropDownWidth = FDropDownForm->popupRect().width();
        FUserDropDownHeight = FDropDownForm->popupRect().height();
    }
    FDropDownForm->hide();
    if (cancelled)
        SetText(FOldText);
    if (OnDropUp)
        OnDropUp(cancelled);
}

void TExtCustomDropDown::RestoreEditFocus()
{
    FDroppedDown = false;
    if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible() && !hasFocus()) {
        if (QWidget* w = window())
            w->activateWindow();
        setFocus(Qt::PopupFocusReason);
    }
}

}  // namespace zfw
