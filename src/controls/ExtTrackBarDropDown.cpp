#include "controls/ExtTrackBarDropDown.h"

#include "controls/ExtDropDownForm.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>

#include <climits>

namespace zfw {

TExtTrackBarDropDown::TExtTrackBarDropDown(QWidget* parent, IClipboard* clipboard, IClock* clock)
    : TExtCustomDropDown(parent, clipboard, clock)
{
    FTrackBar = new QSlider(Qt::Horizontal, FDropDownForm);
    FTrackBar->setGeometry(0, 0, width(), 40);
    FTrackBar->setTickPosition(QSlider::TicksBelow);
    FTrackBar->setRange(FMin, FMax);
    FTrackBar->setTickInterval(FFrequency);
    FTrackBar->setPageStep(FPageSize);
    FTrackBar->setValue(FPosition);
    connect(FTrackBar, &QSlider::valueChanged, this, [this](int v) { TrackBarChange(v); });
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });

    SetEditorEnabled(false);
    DropDownEnabled = true;
    SetEditType(etNumeric);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    ForceShadow = true;
    SetEditText(QString::number(FPosition));
}

void TExtTrackBarDropDown::SetPosition(int value)
{
    FPosition = value;
    FTrackBar->setValue(value);
    FPosition = FTrackBar->value();
}

void TExtTrackBarDropDown::SetMin(int value)
{
    if (value > FTrackBar->maximum())
        return;
    FMin = value;
    FTrackBar->setMinimum(value);
    FMin = FTrackBar->minimum();
}

void TExtTrackBarDropDown::SetMax(int value)
{
    if (value < FTrackBar->minimum())
        return;
    FMax = value;
    FTrackBar->setMaximum(value);
    FMax = FTrackBar->maximum();
}

void TExtTrackBarDropDown::SetFrequency(int value)
{
    FFrequency = value;
    FTrackBar->setTickInterval(qMax(0, value));
}

void TExtTrackBarDropDown::SetPageSize(int value)
{
    FPageSize = value;
    FTrackBar->setPageStep(qMax(1, value));
}

void TExtTrackBarDropDown::TrackBarChange(int value)
{
    FPosition = value;
    SetEditText(QString::number(value));
    if (OnTrackChange)
        OnTrackChange();
}

void TExtTrackBarDropDown::Change()
{
    // A text that is no whole number keeps the position instead of failing the change.
    bool ok = false;
    const int v = GetText().trimmed().toInt(&ok);
    if (ok)
        SetPosition(v);
}

void TExtTrackBarDropDown::DoBeforeDropDown()
{
    TExtCustomDropDown::DoBeforeDropDown();
    // A click elsewhere keeps the position moved to; only Esc puts the old one back.
    FDropDownForm->CancelOnDeActivate = false;
    FTrackBar->setMinimum(FMin);
    FTrackBar->setMaximum(FMax);
    FTrackBar->setValue(FPosition);
    FTrackBar->setPageStep(qMax(1, FPageSize));
    FTrackBar->setTickInterval(qMax(0, FFrequency));
    FTrackBar->resize(width(), 40);
    SetControl(FTrackBar);
    m_openPosition = FPosition;
}

void TExtTrackBarDropDown::DoHideDropDown(bool cancelled)
{
    // A cancelled closing restores the text of the last SetText, but the position writes the
    // text raw and never through SetText: Esc used to put back the text of the construction
    // ("0") or of some older SetText, whatever the position was when the popup opened. The
    // position at opening is now the text a cancel restores, and the edit's change handling
    // carries it back to Position and the track bar before OnDropUp fires.
    if (cancelled && DroppedDown())
        FOldText = QString::number(m_openPosition);
    TExtCustomDropDown::DoHideDropDown(cancelled);
}

void TExtTrackBarDropDown::keyPressEvent(QKeyEvent* e)
{
    TExtCustomDropDown::keyPressEvent(e);
    if (EditorEnabled() || (e->modifiers() & Qt::AltModifier))
        return;
    // A step that would pass a limit is not taken, not even partly.
    const qint64 pos = FPosition;
    if (e->key() == Qt::Key_Up && pos - FFrequency >= FMin)
        SetPosition(int(pos - FFrequency));
    else if (e->key() == Qt::Key_Down && pos + FFrequency <= FMax)
        SetPosition(int(pos + FFrequency));
}

bool TExtTrackBarDropDown::forwardsControlKey(const QKeyEvent& key) const
{
    if (key.modifiers() & Qt::AltModifier)
        return true;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return false;
    default: return true;
    }
}

void TExtTrackBarDropDown::mousePressEvent(QMouseEvent* e)
{
    TExtCustomDropDown::mousePressEvent(e);
    if (DropDownEnabled && !EditorEnabled()) {
        FMouseDraging = true;
        FMouseX = int(e->position().x());
    }
}

void TExtTrackBarDropDown::mouseMoveEvent(QMouseEvent* e)
{
    TExtCustomDropDown::mouseMoveEvent(e);
    if (!FMouseDraging)
        return;
    const int x = int(e->position().x());
    // A page size below 1 counts as 1 pixel per step rather than dividing by zero.
    const int steps = (x - FMouseX) / qMax(1, FPageSize);
    FMouseX = x;
    if (steps != 0)
        SetPosition(int(qBound(qint64(INT_MIN), qint64(FPosition) + steps, qint64(INT_MAX))));
}

void TExtTrackBarDropDown::mouseReleaseEvent(QMouseEvent* e)
{
    TExtCustomDropDown::mouseReleaseEvent(e);
    FMouseDraging = false;
}

}  // namespace zfw
