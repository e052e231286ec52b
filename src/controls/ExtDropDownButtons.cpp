#include "controls/ExtDropDownButtons.h"

#include "controls/Accelerator.h"
#include "controls/ExtDropDown.h"
#include "controls/ExtDropDownForm.h"

#include <qdrawutil.h>
#include <QEnterEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

#include <algorithm>
#include <utility>

namespace zfw {

std::optional<bool> modalResultCloses(int modalResult)
{
    switch (modalResult) {
    case 1:   // OK
    case 6:   // Yes
    case 12:  // All
    case 14:  // Yes to all
        return false;
    case 2:   // Cancel
    case 3:   // Abort
    case 5:   // Ignore
    case 7:   // No
    case 13:  // No to all
        return true;
    default: return std::nullopt;
    }
}

// Appearance

TExtButtonAppearance::TExtButtonAppearance()
{
    ColorChecked = OffsetColor(ColorHot, -10, -10, 0);
    ColorCheckedTo = OffsetColor(ColorHotTo, -10, -10, 0);
    Font.setFamily(QStringLiteral("Tahoma"));
}

void TExtButtonAppearance::Assign(const TExtButtonAppearance& s)
{
    // Each colour goes through its writer, so that every one that differs reports its change;
    // the font stays.
    change(BorderColor, s.BorderColor);
    change(BorderColorHot, s.BorderColorHot);
    change(BorderColorDown, s.BorderColorDown);
    change(BorderColorDisabled, s.BorderColorDisabled);
    change(BorderColorChecked, s.BorderColorChecked);
    change(Color, s.Color);
    change(ColorTo, s.ColorTo);
    change(ColorDown, s.ColorDown);
    change(ColorDownTo, s.ColorDownTo);
    change(ColorHot, s.ColorHot);
    change(ColorHotTo, s.ColorHotTo);
    change(ColorChecked, s.ColorChecked);
    change(ColorCheckedTo, s.ColorCheckedTo);
    change(ColorDisabled, s.ColorDisabled);
    change(ColorDisabledTo, s.ColorDisabledTo);
    change(Gradient, s.Gradient);
}

// The arrow of the edit

TExtDropDownSpeedButton::TExtDropDownSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TExtDropDownSpeedButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    FHot = true;
    update();
}

void TExtDropDownSpeedButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    FHot = false;
    update();
}

void TExtDropDownSpeedButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    QAbstractButton::mousePressEvent(event);
}

void TExtDropDownSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && std::exchange(m_leftPressed, false))
        emit leftReleased();
}

void TExtDropDownSpeedButton::SetButtonStyle(TButtonStyle Value)
{
    FButtonStyle = Value;
    update();
}

void TExtDropDownSpeedButton::changeFlag(bool& field, bool value)
{
    if (value == field)
        return;
    field = value;
    update();
}

void TExtDropDownSpeedButton::SetEtched(bool Value) { changeFlag(FEtched, Value); }

void TExtDropDownSpeedButton::SetFocused(bool Value) { changeFlag(FFocused, Value); }

void TExtDropDownSpeedButton::SetFlat(bool Value) { changeFlag(FFlat, Value); }

void TExtDropDownSpeedButton::SetNumGlyphs(int Value)
{
    Value = std::clamp(Value, 1, 4);
    if (Value == FNumGlyphs)
        return;
    FNumGlyphs = Value;
    update();
}

QImage TExtDropDownSpeedButton::shownGlyph() const
{
    if (Glyph.isNull())
        return Glyph;
    enum { Up, Disabled, Pressed, Exclusive };
    int frame = Up;
    if (!isEnabled())
        frame = Disabled;
    else if (isDown() && !FUp)
        frame = Pressed;
    else if (isChecked())
        frame = Exclusive;
    const int width = Glyph.width() / FNumGlyphs;
    if (width <= 0)
        return {};
    if (frame < FNumGlyphs)
        return Glyph.copy(frame * width, 0, width, Glyph.height());
    const QImage up = Glyph.copy(0, 0, width, Glyph.height());
    if (frame != Disabled)
        return up;
    // No disabled picture in the strip: the up one greyed as the style greys a disabled icon.
    QStyleOption opt;
    opt.initFrom(this);
    return style()
        ->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(AutoTransparentImage(up)), &opt)
        .toImage();
}

namespace {

// A raised or etched edge around r, one pixel wide on each side; flat draws a plain outline in
// the shadow colour instead (the look of a pressed flat button).
void drawButtonEdge(QPainter& p, const QRect& r, const QPalette& pal, bool etched, bool flat)
{
    if (flat) {
        p.setPen(pal.color(QPalette::Dark));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else if (etched) {
        qDrawShadeRect(&p, r, pal, true, 1, 0);
    } else {
        qDrawWinPanel(&p, r, pal, false);
    }
}

}  // namespace

void TExtDropDownSpeedButton::paintPushButton(QPainter& p, const ThemeTraits& traits)
{
    const QPalette& pal = palette();
    const bool down = isDown();
    const bool pressed = (down || isChecked()) && !FUp;
    const QRect r = rect();
    const QString caption = text();
    const QImage glyph = shownGlyph();
    const QColor textColor = pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText);
    if (traits.themed) {
        p.fillRect(r, pal.brush(backgroundRole()));
        QStyleOptionButton opt;
        opt.initFrom(this);
        // One pixel beyond the right and bottom edges, so that the button's own frame there
        // falls outside and it joins the edit's frame.
        opt.rect = QRect(0, 0, width() + 1, height() + 1);
        opt.state.setFlag(QStyle::State_Sunken, pressed);
        opt.state.setFlag(QStyle::State_Raised, !pressed);
        opt.state.setFlag(QStyle::State_MouseOver, FHot);
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
        QRect glyphAt;
        if (!glyph.isNull()) {
            const QRect g = r.adjusted(2, 2, -2, -2);
            QPoint at = g.topLeft();
            if (!caption.isEmpty())
                at.rx() += 2;
            else if (glyph.width() < g.width())
                at.setX(g.left() + (g.width() - glyph.width()) / 2);
            if (glyph.height() < g.height())
                at.setY(g.top() + (g.height() - glyph.height()) / 2);
            if (down)
                at += QPoint(1, 1);
            p.drawImage(at, AutoTransparentImage(glyph));
            glyphAt = QRect(at, glyph.size());
        }
        if (caption.isEmpty())
            return;
        p.setPen(textColor);
        if (glyphAt.isNull()) {
            QRect t = r.adjusted(3, 1, -3, -1);
            if (down)
                t.translate(1, 1);
            p.drawText(t, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption);
        } else {
            const QRect t(glyphAt.right() + 3, glyphAt.top() - 1, width(), height());
            p.drawText(t, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
        }
        return;
    }
    if (FFlat) {
        p.fillRect(r, toQColor(clBtnFace, pal));
        drawButtonEdge(p, QRect(0, 0, width() + 1, height() + 1), pal, FEtched, down);
        QRect inner = r.adjusted(3, 3, -3, -3);
        if (down)
            inner.translate(1, 1);
        if (!glyph.isNull())
            DrawTransparentGlyph(p, glyph, clBtnFace, TRect::fromQRect(inner), pal);
        if (!caption.isEmpty()) {
            QRect t = r.adjusted(3, 1, -3, -1);
            if (down)
                t.translate(1, 1);
            p.setPen(textColor);
            p.drawText(t, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption);
        }
        return;
    }
    // The style's own push button with the glyph and caption.
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.state.setFlag(QStyle::State_Sunken, pressed);
    opt.state.setFlag(QStyle::State_Raised, !pressed);
    opt.text = caption;
    if (!glyph.isNull()) {
        opt.icon = QIcon(QPixmap::fromImage(glyph));
        opt.iconSize = glyph.size();
    }
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
}

void TExtDropDownSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const auto* host = qobject_cast<TDropDownEditButton*>(parentWidget());
    const TExtCustomDropDown* edit = host ? host->edit() : nullptr;
    if (FButtonStyle == bsButton) {
        if (edit)
            p.setFont(edit->font());
        paintPushButton(p, edit ? edit->themeTraits() : ThemeTraits());
        return;
    }
    const bool pressed = (isDown() || isChecked()) && !FUp;
    const QRect r = rect();
    const QPalette& pal = palette();
    auto triangle = [&](const QColor& c) {
        const QPoint pts[3] = {{5, 7}, {11, 7}, {8, 10}};
        p.setPen(c);
        p.setBrush(c);
        p.drawPolygon(pts, 3);
    };
    if (host && host->ButtonColor != clNone) {
        // A hot or pressed colour left unset keeps the colour of the state before it: taken
        // as it was, "no colour" filled the button black under the pointer, hiding its black
        // arrow, and turned an arrow of a set colour black.
        const auto pick = [this, pressed](TColor normal, TColor hot, TColor down) {
            TColor c = normal;
            if (FHot && hot != clNone)
                c = hot;
            if (pressed && down != clNone)
                c = down;
            return c;
        };
        p.fillRect(r, toQColor(pick(host->ButtonColor, host->ButtonColorHot, host->ButtonColorDown),
                               pal));
        if (edit && edit->BorderColor() != clNone) {
            p.setPen(toQColor(edit->BorderColor(), pal));
            p.drawLine(0, 0, 0, height() - 1);
        }
        const TColor arrow = pick(host->ButtonTextColor, host->ButtonTextColorHot,
                                  host->ButtonTextColorDown);
        triangle(toQColor(arrow == clNone ? clBlack : arrow, pal));
        return;
    }
    if (!Glyph.isNull()) {
        p.fillRect(r, toQColor(clBtnFace, pal));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawImage(0, 0, AutoTransparentImage(shownGlyph()));
        return;
    }
    const bool enabled = edit ? edit->isEnabled() && !edit->isReadOnly() : isEnabled();
    const ThemeTraits traits = edit ? edit->themeTraits() : ThemeTraits();
    if (traits.themed) {
        QStyleOptionComboBox opt;
        opt.initFrom(this);
        // Before Vista the part is drawn one pixel larger all round, its left edge two in.
        opt.rect = traits.vistaOrLater ? r.adjusted(1, 0, 0, 0) : r.adjusted(1, -1, 1, 1);
        opt.subControls = QStyle::SC_ComboBoxArrow;
        // The button stays enabled for the mouse while the edit is read-only, so the style
        // would take the palette's active colours: the disabled look (one state, neither hot
        // nor pressed) is asked for outright, or a read-only edit showed a live arrow.
        opt.state.setFlag(QStyle::State_Enabled, enabled);
        opt.state.setFlag(QStyle::State_Sunken, enabled && pressed);
        opt.state.setFlag(QStyle::State_MouseOver, enabled && FHot);
        if (!enabled)
            opt.palette.setCurrentColorGroup(QPalette::Disabled);
        QStyleOption arrow = opt;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, this);
        arrow.rect = r.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
        return;
    }
    // Classic: a raised button face with its light inner edge and the black arrow.
    p.fillRect(r, toQColor(clBtnFace, pal));
    qDrawShadePanel(&p, r, pal, pressed, 1);
    p.setPen(toQColor(clBtnFace, pal));
    p.drawLine(width() - 2, 0, 0, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(Qt::white);
    p.drawLine(width() - 3, 1, 1, 1);
    p.drawLine(1, 1, 1, height() - 2);
    triangle(enabled ? QColor(Qt::black) : pal.color(QPalette::Disabled, QPalette::WindowText));
}

// The host

TDropDownEditButton::TDropDownEditButton(TExtCustomDropDown* edit, QWidget* parent)
    : QWidget(parent), m_edit(edit)
{
    FButton = new TExtDropDownSpeedButton(this);
    FButton->setGeometry(0, 0, FBWidth, 25);
    resize(FBWidth, 25);
    setCursor(Qt::ArrowCursor);
    // The arrow grabs the mouse on a press, and its release anywhere is the click the edit
    // wants. QAbstractButton's released() came too early and too often: on leaving the arrow
    // with the button held (opening the popup before the release) and again on each return.
    connect(FButton, &TExtDropDownSpeedButton::leftReleased, this, [this] { emit OnClick(); });
    connect(FButton, &QAbstractButton::pressed, this, [this] { focusFocusControl(); });
}

void TDropDownEditButton::SetGlyph(const QImage& Value)
{
    FButton->Glyph = Value;
    FButton->update();
}

void TDropDownEditButton::focusFocusControl()
{
    QWidget* target = FFocusControl;
    if (target && (target->focusPolicy() & Qt::TabFocus) && target->isEnabled()
        && target->isVisible() && !target->hasFocus())
        target->setFocus(Qt::MouseFocusReason);
}

void TDropDownEditButton::setBoundsFitted(const QRect& r)
{
    setGeometry(r.x(), r.y(), FBWidth, r.height());
    FButton->setGeometry(0, 0, FBWidth, r.height());
}

void TDropDownEditButton::resizeEvent(QResizeEvent*)
{
    if (width() != FBWidth)
        resize(FBWidth, height());
    FButton->setGeometry(0, 0, FBWidth, height());
}

void TDropDownEditButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        FButton->setEnabled(isEnabled());
    QWidget::changeEvent(event);
}

// Push button and groups

void TExtButtonGroup::add(TExtButton* button)
{
    if (button && std::find(m_buttons.begin(), m_buttons.end(), button) == m_buttons.end())
        m_buttons.emplace_back(button);
    button->Group = this;
}

void TExtButtonGroup::remove(TExtButton* button)
{
    std::erase_if(m_buttons, [button](const QPointer<TExtButton>& b) { return b == button; });
}

void TExtButtonGroup::pressed(TExtButton* sender, int group)
{
    for (const QPointer<TExtButton>& b : m_buttons) {
        if (b)
            b->otherWentDown(sender, group);
    }
}

TExtButton::TExtButton(QWidget* parent) : QWidget(parent)
{
    resize(23, 22);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    // Reached by Tab, not by a click: a click that took the focus left the button showing its
    // focused (hot) face after the pointer had gone, and took the keys from the popup's list.
    setFocusPolicy(Qt::TabFocus);
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    setFont(f);
}

bool TExtButton::inside(const QPoint& p) const
{
    return p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
}

void TExtButton::SetDown(bool value)
{
    if (GroupIndex == 0 && Style == tasButton)
        value = false;
    if (Style == tasCheck) {
        FDown = value;
        FState = value ? absDown : absUp;
        update();
        return;
    }
    if (value == FDown || (FDown && !AllowAllUp))
        return;
    FDown = value;
    FState = value ? absExclusive : absUp;
    update();
    if (!value || GroupIndex == 0)
        return;
    if (Group)
        Group->pressed(this, GroupIndex);
    // The buttons of one parent with the same group index form a group by themselves.
    if (QWidget* parent = parentWidget()) {
        for (TExtButton* b : parent->findChildren<TExtButton*>(Qt::FindDirectChildrenOnly))
            b->otherWentDown(this, GroupIndex);
    }
}

void TExtButton::otherWentDown(const TExtButton* sender, int group)
{
    if (this == sender || GroupIndex != group)
        return;
    if (FDown) {
        FDown = false;
        FState = absUp;
        update();
    }
    AllowAllUp = sender->AllowAllUp;
}

void TExtButton::AdjustToContent()
{
    if (!Appearance)
        return;
    QSize s = GetTextSize(QFontMetrics(Appearance->Font), QString(Caption).remove(u'&'));
    // The caption is painted right of the picture (from its width + 8): a button only as wide
    // as the wider of the two would cut its caption, so with both the widths add up.
    if (!Image.isNull())
        s = QSize(s.width() > 0 ? Image.width() + 4 + s.width() : Image.width(),
                  qMax(s.height(), Image.height()));
    resize(s.width() + 8, s.height() + 4);
}

void TExtButton::UpdateAccelerator()
{
    setCaptionAccelerator(m_accelerator, this, Caption, [this] { Click(); });
}

void TExtButton::Click(bool internal)
{
    // The popup holding the button takes its result first, so that whoever reads the window
    // after it closed knows which kind of button closed it (before, the result only decided
    // the closing and was then lost).
    if (auto* form = qobject_cast<TDropDownForm*>(window()))
        form->ModalResult = ModalResult;
    if (FExtDropDown) {
        if (const auto cancelled = modalResultCloses(ModalResult))
            FExtDropDown->HideDropDown(*cancelled);
    }
    if (!internal)
        emit OnClick();
}

TExtButton::Face TExtButton::currentFace() const
{
    const TExtButtonAppearance& a = *Appearance;
    if (!isEnabled())
        return {a.ColorDisabled, a.ColorDisabledTo, a.BorderColorDisabled};
    if (FMouseDownInControl && FMouseInControl)
        return {a.ColorDown, a.ColorDown, a.BorderColorDown};
    if (FDown)
        return {a.ColorChecked, a.ColorChecked, a.BorderColorChecked};
    if (FMouseInControl || hasFocus())
        return {a.ColorHot, a.ColorHot, a.BorderColorHot};
    return {a.Color, a.ColorTo, a.BorderColor};
}

void TExtButton::paintEvent(QPaintEvent*)
{
    if (!Appearance)
        return;
    if (!isEnabled())
        FState = absDisabled, FDragging = false;
    else if (FState == absDisabled)
        FState = FDown && GroupIndex != 0 ? absExclusive : absUp;
    if (Style == tasCheck && FDown)
        FState = absDown;
    QPainter p(this);
    const Face f = currentFace();
    const TRect r = TRect::fromQRect(rect());
    // A gradient end equal to the face is a plain fill.
    DrawFace(p, r, f.color, f.colorTo == f.color ? clNone : f.colorTo, Appearance->Gradient, 1,
             f.border, palette());
    p.setFont(Appearance->Font);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    DrawImageText(p, r, Caption, Image, true);
}

void TExtButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    FMouseDownInControl = true;
    if (!FDown)
        FState = absDown;
    FDragging = true;
    update();
}

void TExtButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDragging)
        return;
    const bool in = inside(event->position().toPoint());
    // The press holds the mouse, and Qt reports neither leaving nor coming back until the
    // release: a button dragged off went on looking pressed, as if a release there would
    // still click it. The pointer's comings and goings are taken from the moves instead.
    if (in != FMouseInControl) {
        FMouseInControl = in;
        update();
        if (in)
            emit OnMouseEnter();
        else
            emit OnMouseLeave();
    }
    const TExtButtonState before = FState;
    FState = in ? (FDown ? absExclusive : absDown) : (FDown ? absExclusive : absUp);
    if (Style == tasCheck && FDown)
        FState = absDown;
    if (FState != before)
        update();
}

void TExtButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FMouseDownInControl = false;
    update();
    if (!FDragging)
        return;
    FDragging = false;
    const bool in = inside(event->position().toPoint());
    if (GroupIndex != 0) {
        if (in)
            SetDown(!FDown);
    } else {
        FState = absUp;
        if (Style == tasCheck && in)
            SetDown(!FDown);
    }
    if (in)
        Click(false);
}

void TExtButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Already in when a drag came back over the button before its release.
    if (FMouseInControl)
        return;
    FMouseInControl = true;
    update();
    emit OnMouseEnter();
}

void TExtButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Already out when a drag left the button before its release.
    if (!FMouseInControl)
        return;
    FMouseInControl = false;
    update();
    emit OnMouseLeave();
}

void TExtButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Space) {
        if (!FDown)
            FState = absDown;
        update();
        // A key runs the modal result but not OnClick.
        Click(true);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TExtButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

}  // namespace zfw
