/*
 * Lays out, paints and drives a keypad of buttons kept in m_buttons, each with its own rectangle.
 * ArrangeButtons gives the buttons the calculator layout's rectangles inside the panel's inset
 * area unless the type is plCustom, and it runs again on resize, type change and image change.
 * paintEvent draws each button through DrawButton, either as a style bevel when m_traits.themed is
 * set or as a gradient in the colours of m_appearance. The mouse handlers keep two indexes, m_hot
 * (under the pointer) and m_down (pressed), and a release over the pressed button reports the
 * click through OnButtonClick.
 */
#include "controls/ButtonPanel.h"

#include "controls/core/ButtonPanelLayout.h"
#include "platform/Colors.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace zfw {

// QFont() starts from the application's default font; only the size and weight are changed.
QFont TButtonAppearance::defaultFont()
{
    QFont f;
    f.setPointSize(10);
    f.setBold(true);
    return f;
}

// rect is not copied; the target keeps its place until ArrangeButtons runs.
void TButtonItem::Assign(const TButtonItem& source)
{
    Caption = source.Caption;
    CaptionColor = source.CaptionColor;
    Tag = source.Tag;
    ImageIndex = source.ImageIndex;
    Image = source.Image;
    Enabled = source.Enabled;
    Name = source.Name;
}

// Each value goes through its setter, so the target's own setter logic sees every change.
void TButtonAppearance::Assign(const TButtonAppearance& s)
{
    if (&s == this)
        return;
    SetBorderColor(s.BorderColor());
    SetBorderColorHot(s.BorderColorHot());
    SetBorderColorDown(s.BorderColorDown());
    SetBorderColorChecked(s.BorderColorChecked());
    SetColor(s.Color());
    SetColorTo(s.ColorTo());
    SetColorDown(s.ColorDown());
    SetColorDownTo(s.ColorDownTo());
    SetColorHot(s.ColorHot());
    SetColorHotTo(s.ColorHotTo());
    SetColorChecked(s.ColorChecked());
    SetColorCheckedTo(s.ColorCheckedTo());
    SetColorDisabled(s.ColorDisabled());
    SetColorDisabledTo(s.ColorDisabledTo());
    SetTextColor(s.TextColor());
    SetSpecialTextColor(s.SpecialTextColor());
    SetShineColor(s.ShineColor());
    SetGlowColorHot(s.GlowColorHot());
    SetGlowColorDown(s.GlowColorDown());
    SetFont(s.Font());
}

TCustomButtonPanel::TCustomButtonPanel(QWidget* parent) : QWidget(parent)
{
    // Without mouse tracking, mouseMoveEvent would only arrive while a button is held, and the hot
    // mark would not follow the pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    // A keypad standing alone shows a new colour at once; a hosting drop-down repaints it
    // when it opens.
    m_appearance.OnChange = [this] {
        if (!m_extDropDown)
            update();
    };
}

void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType type)
{
    if (type == m_type)
        return;
    m_type = type;
    ArrangeButtons();
}

// Buttons without a picture of their own draw from these images, so the panel is re-arranged and
// repainted.
void TCustomButtonPanel::SetImages(const QVector<QPixmap>& images)
{
    m_images = images;
    ArrangeButtons();
    update();
}

// A button's own Image wins over ImageIndex; an index outside Images gives a null pixmap, e.g.
// ImageIndex 3 with two images.
QPixmap TCustomButtonPanel::buttonImage(int index) const
{
    if (index < 0 || index >= m_buttons.size())
        return {};
    const TButtonItem& b = m_buttons[index];
    if (!b.Image.isNull())
        return b.Image;
    if (b.ImageIndex >= 0 && b.ImageIndex < m_images.size())
        return m_images[b.ImageIndex];
    return {};
}

// Picture and caption sizes are maximised separately over all buttons, then combined by
// ButtonContentSize with the layout, offsets and gap.
void TCustomButtonPanel::GetMaxButtonSize(int& Width, int& Height) const
{
    QSize image;
    QSize caption;
    const QFontMetrics fm(font());
    for (int i = 0; i < m_buttons.size(); ++i) {
        image = image.expandedTo(buttonImage(i).deviceIndependentSize().toSize());
        if (!m_buttons[i].Caption.isEmpty())
            caption = caption.expandedTo(
                QSize(fm.horizontalAdvance(m_buttons[i].Caption), fm.height()));
    }
    const QSize s = ButtonContentSize(ButtonLayout, image, caption, ButtonOffSetX, ButtonOffSetY,
                                      CaptionGap);
    Width = s.width();
    Height = s.height();
}

void TCustomButtonPanel::CreateButtons()
{
    // The calculator keys are added only to an empty collection; a filled one is kept and just
    // re-arranged.
    if (m_buttons.isEmpty() && m_type == plCalculator) {
        for (const CalcButtonDef& d : kCalculatorButtons) {
            TButtonItem b;
            b.Caption = QString::fromLatin1(d.caption);
            b.Name = QString::fromLatin1(d.name);
            b.Tag = d.tag;
            b.Special = d.special;
            if (d.special)
                b.CaptionColor = 0x000080;
            m_buttons.append(b);
        }
    }
    ArrangeButtons();
}

void TCustomButtonPanel::Loaded()
{
    // Only a panel without an external drop-down creates its keys here.
    if (!m_extDropDown)
        CreateButtons();
}

void TCustomButtonPanel::ResetButtons()
{
    // Clearing first makes CreateButtons see an empty collection, so a calculator panel gets its
    // default keys back.
    ClearButtons();
    CreateButtons();
}

void TCustomButtonPanel::ArrangeButtons()
{
    // An empty or plCustom panel keeps every rectangle as it is.
    if (m_buttons.isEmpty() || m_type == plCustom)
        return;
    // The calculator layout places its 28 keys; a collection of another size keeps the places
    // of the keys it shares with it and leaves the rest where they are.
    const QVector<QRect> rects = ArrangeCalculatorButtons(GetButtonArea());
    for (int i = 0; i < m_buttons.size() && i < rects.size(); ++i)
        m_buttons[i].rect = rects[i];
    update();
}

QRect TCustomButtonPanel::GetButtonArea() const
{
    return ButtonArea(rect(), kButtonPanelOffset, kButtonPanelOffset);
}

void TCustomButtonPanel::InvalidateButton(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    // The themed face may draw a focus or glow outside the rectangle.
    update(m_buttons[index].rect.adjusted(-8, -8, 8, 8));
}

QRect TCustomButtonPanel::GetButtonRect(int index) const
{
    // The points (-1,-1) to (-2,-2) give a rectangle of width and height 0, which is empty.
    if (index < 0 || index >= m_buttons.size())
        return QRect(QPoint(-1, -1), QPoint(-2, -2));
    return m_buttons[index].rect;
}

int TCustomButtonPanel::ButtonAtPos(QPoint p) const
{
    // Where rectangles overlap, the first button in the collection wins.
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].rect.contains(p))
            return i;
    return -1;
}

bool TCustomButtonPanel::enabledAt(int index) const
{
    // An index outside the collection, such as -1, counts as enabled, so setButtonHot(-1) and
    // setButtonDown(-1) pass the check and clear the marks.
    return index < 0 || index >= m_buttons.size() || m_buttons[index].Enabled;
}

void TCustomButtonPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ArrangeButtons();
}

void TCustomButtonPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The black frame is drawn only when no external drop-down hosts the panel.
    if (!m_extDropDown) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    for (int i = 0; i < m_buttons.size(); ++i)
        if (i != m_hot)
            DrawButton(i, &p);
    // The hot button last: its border lies over the lines it shares with its neighbours.
    if (m_hot >= 0 && m_hot < m_buttons.size())
        DrawButton(m_hot, &p);
}

void TCustomButtonPanel::DrawButton(int index, QPainter* canvas)
{
    if (!canvas || index < 0 || index >= m_buttons.size())
        return;
    QPainter& p = *canvas;
    const TButtonItem& b = m_buttons[index];
    const QRect r = b.rect;
    // A button with an empty rectangle, or one lying wholly left of the panel, is not drawn.
    if (r.isEmpty() || (r.left() < 0 && r.right() < 0))
        return;
    const bool down = index == m_down;
    const bool hot = index == m_hot;
    if (m_traits.themed) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = r;
        opt.state = QStyle::State_Raised;
        // A disabled button takes no hot or pressed mark and keeps the normal face; only its
        // picture greys. A disabled panel shows every face disabled: a mark set before it
        // was disabled drew that button pressed or hot on the disabled panel.
        if (isEnabled()) {
            opt.state |= QStyle::State_Enabled;
            if (down)
                opt.state |= QStyle::State_Sunken;
            if (hot)
                opt.state |= QStyle::State_MouseOver;
        }
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
    } else {
        const TButtonAppearance& a = m_appearance;
        const bool off = !isEnabled();
        // A disabled panel overrides the pressed and hot colours; the border still follows the
        // pressed and hot marks.
        const TColor from = off    ? a.ColorDisabled()
                            : down ? a.ColorDown()
                            : hot  ? a.ColorHot()
                                   : a.Color();
        const TColor to = off    ? a.ColorDisabledTo()
                          : down ? a.ColorDownTo()
                          : hot  ? a.ColorHotTo()
                                 : a.ColorTo();
        const TColor border = down  ? a.BorderColorDown()
                              : hot ? a.BorderColorHot()
                                    : a.BorderColor();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, toQColor(from));
        // With ColorTo set to clNone, both gradient stops get the same colour, giving a flat fill.
        g.setColorAt(1, toQColor(to == clNone ? from : to));
        p.fillRect(r, g);
        if (border != clNone) {
            p.setPen(toQColor(border));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    p.setFont(m_appearance.Font());
    // Special keys take SpecialTextColor in either drawing mode.
    p.setPen(toQColor(b.Special ? m_appearance.SpecialTextColor() : m_appearance.TextColor()));
    const QPixmap image = buttonImage(index);
    const QFontMetrics fm(m_appearance.Font());
    const QSize caption = b.Caption.isEmpty() ? QSize()
                                              : QSize(fm.horizontalAdvance(b.Caption), fm.height());
    // The content is placed inside the button rectangle shrunk by ButtonOffSetX and ButtonOffSetY
    // on each side.
    const ButtonContentPlace place = PlaceButtonContent(
        r.adjusted(ButtonOffSetX, ButtonOffSetY, -ButtonOffSetX, -ButtonOffSetY), ButtonLayout,
        image.deviceIndependentSize().toSize(), caption, CaptionGap);
    if (!image.isNull()) {
        // Only a picture from Images shows the button's disabled state; the button's own
        // picture is drawn as it is.
        if (b.Enabled || !b.Image.isNull()) {
            p.drawPixmap(place.image.topLeft(), image);
        } else {
            // The style's disabled look reads the palette from the option.
            QStyleOption opt;
            opt.initFrom(this);
            p.drawPixmap(place.image.topLeft(),
                         style()->generatedIconPixmap(QIcon::Disabled, image, &opt));
        }
    }
    p.drawText(place.caption, place.captionAlign | Qt::TextSingleLine, b.Caption);
}

void TCustomButtonPanel::setButtonHot(int index)
{
    // Both the old and the new button are invalidated, so the mark disappears from one and appears
    // on the other; a disabled target leaves the mark unchanged.
    if (index == m_hot || !enabledAt(index))
        return;
    InvalidateButton(m_hot);
    m_hot = index;
    InvalidateButton(m_hot);
}

void TCustomButtonPanel::setButtonDown(int index)
{
    if (index == m_down || !enabledAt(index))
        return;
    InvalidateButton(m_down);
    m_down = index;
    InvalidateButton(m_down);
}

void TCustomButtonPanel::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    const int i = ButtonAtPos(e->position().toPoint());
    // A press on a gap or on a disabled button leaves m_down at -1, so the release clicks nothing.
    if (i >= 0 && enabledAt(i))
        setButtonDown(i);
}

void TCustomButtonPanel::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    const int i = ButtonAtPos(e->position().toPoint());
    // Moving onto a disabled button clears the hot mark instead of keeping it on the previous
    // button.
    if (i < 0) {
        if (m_hot >= 0)
            setButtonHot(-1);
    } else if (i != m_hot) {
        if (enabledAt(i))
            setButtonHot(i);
        else
            setButtonHot(-1);
    }
}

void TCustomButtonPanel::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // With no recorded press, for example after a press on a disabled button, the release does
    // nothing.
    if (m_down < 0)
        return;
    const int i = ButtonAtPos(e->position().toPoint());
    // A press dragged off its button clicks nothing.
    const int clicked = i == m_down ? i : -1;
    // The pressed mark is cleared before the handler runs, so the handler sees no button down.
    setButtonDown(-1);
    if (clicked >= 0)
        DoButtonClick(clicked);
}

void TCustomButtonPanel::DoButtonClick(int index)
{
    // Without a handler the click is dropped.
    if (OnButtonClick)
        OnButtonClick(this, index);
}

void TCustomButtonPanel::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    // Leaving the panel clears the hot mark; a pressed mark stays until the release.
    setButtonHot(-1);
}

}  // namespace zfw
