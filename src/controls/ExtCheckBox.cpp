#include "controls/ExtCheckBox.h"

#include "controls/Accelerator.h"
#include "controls/Canvas.h"
#include "platform/Colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace zfw {

TExtCheckBox::TExtCheckBox(QWidget* parent) : QWidget(parent)
{
    resize(98, 20);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    setWindowTitle(FCaption);
    updateAccelerator();
}

void TExtCheckBox::SetState(Qt::CheckState value)
{
    if (value == FState)
        return;
    FState = value;
    update(ExtCheckBoxStrip(size(), FAlignment == taRightJustify));
}

void TExtCheckBox::SetChecked(bool value)
{
    FState = value ? Qt::Checked : Qt::Unchecked;
    update();
}

void TExtCheckBox::Toggle()
{
    if (!ReadOnly)
        SetChecked(!Checked());
}

void TExtCheckBox::SetCaption(const QString& caption)
{
    FCaption = caption;
    // The window text is the caption, so that what reads a control's text reads this one's.
    setWindowTitle(FCaption);
    updateAccelerator();
    update();
}

void TExtCheckBox::SetAlignment(TAlignment value)
{
    // Only the two sides exist for the box: a centred alignment keeps it at the left.
    if (value == taCenter)
        value = taLeftJustify;
    if (value != FAlignment) {
        FAlignment = value;
        update();
    }
}

void TExtCheckBox::SetButtonVertAlign(TTextLayout v)
{
    if (v != FBtnVAlign) {
        FBtnVAlign = v;
        update();
    }
}

void TExtCheckBox::SetEllipsis(bool on)
{
    if (on != FEllipsis) {
        FEllipsis = on;
        update();
    }
}

void TExtCheckBox::SetTransparent(bool on)
{
    FTransparent = on;
    // Transparent: the parent shows through wherever the box paints nothing.
    setAutoFillBackground(!on);
    update();
}

void TExtCheckBox::SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

ExtCheckBoxPlaces TExtCheckBox::places() const
{
    return ExtCheckBoxLayout(size(), traits.themed, FAlignment == taRightJustify, FBtnVAlign);
}

void TExtCheckBox::updateAccelerator()
{
    // The accelerator toggles without a click, and focuses the box when it is a focus stop.
    setCaptionAccelerator(m_accelerator, this, FCaption, [this] {
        if (!isVisible())
            return;
        Toggle();
        if (focusPolicy() == Qt::StrongFocus)
            setFocus(Qt::ShortcutFocusReason);
    });
}

void TExtCheckBox::paintBox(QPainter& p, const QRect& box)
{
    const bool enabled = isEnabled();
    if (traits.themed) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = box;
        opt.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
        opt.state |= FState == Qt::Checked     ? QStyle::State_On
                     : FState == Qt::Unchecked ? QStyle::State_Off
                                               : QStyle::State_NoChange;
        // One condition per state: disabled wins over pressed, pressed over hot.
        opt.state.setFlag(QStyle::State_Sunken, enabled && FDown);
        opt.state.setFlag(QStyle::State_MouseOver, enabled && !FDown && FHot);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
        return;
    }
    // The classic box: a sunken frame round a white well, grey when grayed or disabled; the
    // mark only when checked, so a grayed box is an empty grey well as the classic frame
    // control draws it.
    const bool inactive = !enabled || FState == Qt::PartiallyChecked;
    p.fillRect(box, inactive ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
    if (FState == Qt::Checked) {
        p.setPen(QPen(inactive ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black), 2));
        const QPoint o = box.topLeft();
        p.drawPolyline(QVector<QPoint>{o + QPoint(3, 6), o + QPoint(5, 9), o + QPoint(10, 3)});
    }
}

void TExtCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const ExtCheckBoxPlaces at = places();
    paintBox(p, at.box);
    const QFontMetrics fm(font());
    QString shown = FCaption;
    if (FEllipsis)
        shown = fm.elidedText(FCaption, Qt::ElideRight, qMax(0, at.caption.width()),
                              Qt::TextShowMnemonic);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (!isEnabled()) {
        // The etched look of a disabled caption: white one pixel down-right, grey over it.
        p.setPen(Qt::white);
        p.drawText(at.caption.translated(1, 1), flags, shown);
        p.setPen(toQColor(0x808080));
    } else {
        p.setPen(palette().color(QPalette::WindowText));
    }
    p.drawText(at.caption, flags, shown);
    if (hasFocus()) {
        // The dotted frame of the canvas, not the style's: a style may hide the frame until
        // the keyboard moves the focus, and a box focused by a click then showed none.
        const QSize text = fm.boundingRect(at.caption, flags, shown).size();
        QPainterCanvas canvas(p, palette());
        canvas.focusRect(TRect::fromQRect(ExtCheckBoxFocusRect(at.caption, text)));
    }
}

bool TExtCheckBox::insideInclusive(const QPoint& p) const
{
    return p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height();
}

void TExtCheckBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    FMouseDown = true;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    FDown = true;
    update();
}

void TExtCheckBox::mouseMoveEvent(QMouseEvent* event)
{
    if (FMouseDown) {
        const bool down = insideInclusive(event->position().toPoint());
        if (down != FDown) {
            FDown = down;
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void TExtCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    FDown = false;
    const bool pressed = FMouseDown;
    FMouseDown = false;
    if (pressed && hasFocus() && insideInclusive(event->position().toPoint())) {
        Toggle();
        if (OnClick)
            OnClick();
    }
    update();
}

void TExtCheckBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ReturnIsTab) {
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        FDown = true;
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TExtCheckBox::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        FDown = false;
        Toggle();
        if (OnClick)
            OnClick();
        update();
    }
}

void TExtCheckBox::enterEvent(QEnterEvent* event)
{
    FHot = true;
    update(ExtCheckBoxStrip(size(), FAlignment == taRightJustify));
    QWidget::enterEvent(event);
}

void TExtCheckBox::leaveEvent(QEvent* event)
{
    FHot = false;
    update(ExtCheckBoxStrip(size(), FAlignment == taRightJustify));
    QWidget::leaveEvent(event);
}

void TExtCheckBox::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void TExtCheckBox::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void TExtCheckBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace zfw
