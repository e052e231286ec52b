#include "controls/ExtDropDownForm.h"

#include "controls/ExtDropDown.h"
#include "platform/Services.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace zfw {

namespace {

bool nativeWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The window descends from `ancestor` through its transient parents (the dialogs and message
// boxes opened from it).
bool descendsFrom(QWindow* w, QWindow* ancestor)
{
    for (int depth = 0; w && depth < 64; ++depth) {
        if (w == ancestor)
            return true;
        w = w->transientParent() ? w->transientParent() : w->parent();
    }
    return false;
}

// The size grip's pointer shape belongs to the bar while the pointer is over the grip: leaving
// the bar gives the bar its own shape back. It used to stay set, so a pointer coming back over
// the caption or a button showed the sizing shape until it moved.
class GripCursorReset final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Leave)
            static_cast<QWidget*>(watched)->unsetCursor();
        return false;
    }
};

}  // namespace

// Bars

TExtBar::TExtBar(bool footer, QWidget* parent) : QWidget(parent), m_footer(footer)
{
    setMouseTracking(true);
    installEventFilter(new GripCursorReset(this));
}

void TExtBar::SetExtDropDown(TExtCustomDropDown* edit)
{
    FExtDropDown = edit;
    if (!edit)
        return;
    const bool wasVisible = appearanceVisible();
    takeAppearance(edit);
    // The height follows the settings only when the copy changes the visibility.
    if (wasVisible != appearanceVisible())
        setFixedHeight(appearanceHeight());
    setVisible(appearanceVisible());
}

void TExtBar::RebuildButtons()
{
    for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it)
        delete *it;
    m_buttons.clear();
    if (!FExtDropDown)
        return;
    const int n = buttonCount(FExtDropDown);
    for (int i = 0; i < n; ++i) {
        auto* b = new TExtButton(this);
        b->Appearance = &FExtDropDown->ButtonAppearance();
        buttonDefinition(FExtDropDown, i, b);
        connect(b, &TExtButton::OnClick, this, [this, i] { emit buttonClicked(i); });
        b->show();
        m_buttons.push_back(b);
    }
    ArrangeButtons();
}

bool TExtBar::HasSizeGrip() const
{
    return m_footer && sizeGripSetting() && FExtDropDown && FExtDropDown->popupSizeable();
}

BarLayout TExtBar::layout() const
{
    std::vector<QSize> sizes;
    for (const TExtButton* b : m_buttons)
        sizes.push_back(b->size());
    return LayoutBar(m_footer, width(), height(), HasSizeGrip(), alignment(), sizes);
}

void TExtBar::ArrangeButtons()
{
    const BarLayout l = layout();
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(l.buttons[i].toQRect());
}

void TExtBar::resizeEvent(QResizeEvent*) { ArrangeButtons(); }

template <class Look>
void TExtBar::paintWith(QPainter& p, const Look& look)
{
    const QRect client = rect();
    const TRect r = TRect::fromQRect(client);
    if (look.ColorTo == clNone) {
        if (look.Color != clNone)
            p.fillRect(client, toQColor(look.Color, palette()));
    } else {
        DrawGradientSteps(p, look.Color, look.ColorTo, look.GradientDirection == gdHorizontal, r,
                          80, palette());
    }
    const int bw = look.BorderWidth;
    if (look.BorderColor != clNone && bw > 0) {
        QPen pen(toQColor(look.BorderColor, palette()));
        pen.setWidth(bw);
        p.setPen(pen);
        const int L = r.Left, T = r.Top, R = r.Right - 1, B = r.Bottom - 1;
        if (m_footer)
            p.drawLine(L, T, R, T);
        else
            p.drawLine(L, B, R, B);
        const bool ownBorder = !FExtDropDown || FExtDropDown->DropDownBorderWidth <= 0
                               || FExtDropDown->DropDownBorderColor == clNone;
        if (ownBorder) {
            if (m_footer) {
                p.drawLine(L, T, L, B);
                p.drawLine(L, B, R, B);
                p.drawLine(R, B, R, T);
            } else {
                p.drawLine(L, B, L, T);
                p.drawLine(L, T, R, T);
                p.drawLine(R, T, R, B);
            }
        }
        p.setPen(toQColor(BlendColor(look.BorderColor, clWhite, 20, palette()), palette()));
        p.setBrush(Qt::NoBrush);
        const QRect inner = m_footer ? client.adjusted(0, bw, -1, -1)
                                     : client.adjusted(0, 0, -1, -1 - bw);
        p.drawRect(inner);
    }
    QRect text = client.adjusted(bw, bw, -bw, -bw);
    if (const QImage image = FExtDropDown ? FExtDropDown->imageAt(look.ImageIndex) : QImage();
        !image.isNull()) {
        p.drawImage(QPoint(text.left() + 4, text.top() + (text.height() - image.height()) / 2),
                    image);
        text.setLeft(text.left() + image.width() + 8);
    }
    QString caption = look.Caption;
    if (OnGetText)
        OnGetText(caption);
    if (!caption.isEmpty()) {
        const BarLayout l = layout();
        if (!m_buttons.empty())
            text.setRight(l.captionRect.Right - 1);
        p.setFont(look.Font);
        p.setPen(toQColor(look.FontColor == clNone ? clBlack : look.FontColor, palette()));
        const QVector<QImage> images = FExtDropDown ? FExtDropDown->Images : QVector<QImage>();
        const QSize need = DrawHtmlCaption(p, caption, TRect::fromQRect(text), false, images);
        if (need.height() < text.height())
            text.setTop(text.top() + (text.height() - need.height()) / 2);
        DrawHtmlCaption(p, caption, TRect::fromQRect(text), true, images);
    }
    if (HasSizeGrip()) {
        const int gl = width() - bw - 16, gb = height();
        const QRect dots[6] = {{gl + 5, gb - 4, 2, 2},   {gl + 9, gb - 4, 2, 2},
                               {gl + 13, gb - 4, 2, 2},  {gl + 13, gb - 8, 2, 2},
                               {gl + 13, gb - 12, 2, 2}, {gl + 9, gb - 8, 2, 2}};
        for (const QRect& d : dots)
            p.fillRect(d, Qt::white);
        const QColor dark = toQColor(look.BorderColor == clNone ? clBlack : look.BorderColor,
                                     palette());
        for (const QRect& d : dots)
            p.fillRect(d.translated(-1, -1), dark);
    }
}

void TExtBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (OnDrawBackGround) {
        OnDrawBackGround(p, rect());
        return;
    }
    paintBar(p);
}

bool TExtBar::inGrip(const QPoint& p) const
{
    return HasSizeGrip() && p.x() > width() - 12 && p.y() > height() - 15;
}

void TExtBar::mousePressEvent(QMouseEvent* event)
{
    if (!m_sizer.press(window(), event, inGrip(event->position().toPoint())))
        QWidget::mousePressEvent(event);
}

void TExtBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_sizer.move(window(), this, event, inGrip(event->position().toPoint())))
        QWidget::mouseMoveEvent(event);
}

void TExtBar::mouseReleaseEvent(QMouseEvent* event)
{
    const bool sized = m_sizer.release(this, event, inGrip(event->position().toPoint()));
    // A button coming up ends what the grip's shape announced; the next move over the grip
    // shows it again.
    unsetCursor();
    if (!sized)
        QWidget::mouseReleaseEvent(event);
}

template <class Look>
Look& TExtBarOf<Look>::settingsOf(TExtCustomDropDown* edit)
{
    if constexpr (std::is_same_v<Look, TFooterAppearance>)
        return edit->DropDownFooter();
    else
        return edit->DropDownHeader();
}

template <class Look>
bool TExtBarOf<Look>::sizeGripSetting() const
{
    if constexpr (std::is_same_v<Look, TFooterAppearance>)
        return FAppearance.SizeGrip;
    else
        return false;
}

template <class Look>
void TExtBarOf<Look>::buttonDefinition(TExtCustomDropDown* edit, int index, TExtButton* b)
{
    const auto* d = settingsOf(edit).GetButtons().GetItem(index);
    if constexpr (std::is_same_v<Look, TFooterAppearance>) {
        b->SetExtDropDown(edit);
        b->ModalResult = d->ModalResult;
    }
    b->Caption = d->Caption();
    b->UpdateAccelerator();
    b->ImageIndex = d->ImageIndex;
    b->Image = edit->imageAt(d->ImageIndex);
    b->setEnabled(d->Enabled());
    b->AdjustToContent();
    b->resize(d->Width() > 0 ? d->Width() : b->width(), d->Height > 0 ? d->Height : b->height());
}

template <class Look>
void TExtBarOf<Look>::UpdateButtons()
{
    const std::vector<TExtButton*>& list = buttons();
    if (FExtDropDown) {
        const auto& definitions = settingsOf(FExtDropDown).GetButtons();
        for (int i = 0; i < int(list.size()); ++i) {
            TExtButton* b = list[std::size_t(i)];
            b->Appearance = &FExtDropDown->ButtonAppearance();
            if (const auto* d = definitions.GetItem(i)) {
                b->Caption = d->Caption();
                b->UpdateAccelerator();
                b->ImageIndex = d->ImageIndex;
                b->setEnabled(d->Enabled());
            }
            b->Image = FExtDropDown->imageAt(b->ImageIndex);
            b->update();
        }
    }
    ArrangeButtons();
}

template class TExtBarOf<THeaderAppearance>;
template class TExtBarOf<TFooterAppearance>;

// The window

TDropDownForm::TDropDownForm(TExtCustomDropDown* edit)
    : QWidget(nullptr, nativeWayland()
                           ? Qt::Popup
                           : Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FExtDropDown(edit)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    if (!nativeWayland()) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
            if (isVisible())
                activationMovedTo(w);
        });
    }
}

TDropDownForm::~TDropDownForm()
{
    // Told while the children still live, so that the edit can keep its own controls.
    if (FExtDropDown)
        FExtDropDown->dropDownFormDestroying(this);
}

QRect TDropDownForm::contentRect() const
{
    const int bw = FExtDropDown ? qMax(0, FExtDropDown->DropDownBorderWidth) : 0;
    return popupRect().adjusted(bw, bw, -bw, -bw);
}

QMargins TDropDownForm::shadowMargins() const
{
    return m_shadowShown ? QMargins(0, 0, kShadowSize, kShadowSize) : QMargins();
}

void TDropDownForm::setShadowShown(bool on)
{
    if (on != testAttribute(Qt::WA_TranslucentBackground)) {
        // The X server gives a window its visual, with or without an alpha channel, when the
        // window is made: a hidden window made before is made anew at its next showing.
        if (testAttribute(Qt::WA_WState_Created) && !isVisible())
            destroy(true, true);
        setAttribute(Qt::WA_TranslucentBackground, on);
        // Translucency switched the system background off; an opaque popup has it again.
        if (!on)
            setAttribute(Qt::WA_NoSystemBackground, false);
    }
    if (on == m_shadowShown)
        return;
    m_shadowShown = on;
    layoutChildren();
}

void TDropDownForm::InitializeAndUpdate()
{
    if (!FExtDropDown)
        return;
    TExtCustomDropDown* edit = FExtDropDown;
    if (!FHeader && edit->DropDownHeader().Visible()) {
        FHeader = new TExtHeader(this);
        FHeader->setFixedHeight(edit->DropDownHeader().Height);
        connect(FHeader, &TExtBar::buttonClicked, this, [this](int i) {
            if (FExtDropDown && FExtDropDown->OnDropDownHeaderButtonClick)
                FExtDropDown->OnDropDownHeaderButtonClick(i);
        });
    }
    if (FHeader) {
        FHeader->SetExtDropDown(edit);
        FHeader->RebuildButtons();
        FHeader->OnDrawBackGround = edit->OnDrawHeader;
        FHeader->OnGetText = edit->OnGetHeaderText;
    }
    if (!FFooter && edit->DropDownFooter().Visible()) {
        FFooter = new TExtFooter(this);
        FFooter->setFixedHeight(edit->DropDownFooter().Height);
        connect(FFooter, &TExtBar::buttonClicked, this, [this](int i) {
            if (FExtDropDown && FExtDropDown->OnDropDownFooterButtonClick)
                FExtDropDown->OnDropDownFooterButtonClick(i);
        });
    }
    if (FFooter) {
        FFooter->SetExtDropDown(edit);
        FFooter->RebuildButtons();
        FFooter->OnDrawBackGround = edit->OnDrawFooter;
        FFooter->OnGetText = edit->OnGetFooterText;
    }
    // A hidden window lays out when it is sized and shown: the control keeps the size the
    // popup's size is computed from until then.
    if (isVisible())
        layoutChildren();
}

void TDropDownForm::layoutChildren()
{
    QRect c = contentRect();
    if (FHeader && !FHeader->isHidden()) {
        FHeader->setGeometry(c.left(), c.top(), c.width(), FHeader->height());
        c.setTop(c.top() + FHeader->height());
    }
    if (FFooter && !FFooter->isHidden()) {
        FFooter->setGeometry(c.left(), c.bottom() + 1 - FFooter->height(), c.width(),
                             FFooter->height());
        c.setBottom(c.bottom() - FFooter->height());
    }
    if (FExtDropDown && FExtDropDown->Control() && FExtDropDown->Control()->parentWidget() == this)
        FExtDropDown->Control()->setGeometry(c);
}

void TDropDownForm::resizeEvent(QResizeEvent*)
{
    layoutChildren();
    // The sizing of the shown window (by the user's corner or grip, or the window system);
    // the owner's own sizing of the hidden window before a showing is none.
    if (isVisible())
        emit OnSizing();
}

void TDropDownForm::paintEvent(QPaintEvent*)
{
    if (!FExtDropDown)
        return;
    const TExtCustomDropDown& e = *FExtDropDown;
    QPainter p(this);
    const QRect popup = popupRect();
    if (m_shadowShown) {
        // Layers of a faint black, each a pixel smaller: darkest next to the popup, fading
        // outwards. The popup is painted over the part beneath it.
        const QRect shadow = popup.translated(kShadowSize, kShadowSize);
        for (int i = 0; i < kShadowSize; ++i)
            p.fillRect(shadow.adjusted(i, i, -i, -i), QColor(0, 0, 0, 14));
        // The translucent window has no background of its own: the popup's is painted here.
        p.fillRect(popup, palette().window());
    }
    const QRect r = contentRect();
    if (e.DropDownColor != clNone && e.DropDownColorTo != clNone)
        e.DrawGradient(p, e.DropDownColor, e.DropDownColorTo, 80, TRect::fromQRect(r),
                       e.DropDownGradient);
    else if (e.DropDownColor != clNone)
        p.fillRect(r, toQColor(e.DropDownColor, palette()));
    if (e.DropDownBorderWidth > 0 && e.DropDownBorderColor != clNone) {
        const int bw = e.DropDownBorderWidth;
        QPen pen(toQColor(e.DropDownBorderColor, palette()));
        pen.setWidth(bw);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const qreal h = bw / 2.0;
        p.drawRect(QRectF(popup).adjusted(h, h, -h, -h));
    }
}

void TDropDownForm::activationMovedTo(QWindow* window)
{
    if (BlockActivate || !isVisible())
        return;
    // Taken at every loss of the activation, also to a window opened from the popup.
    FDeActivate = FExtDropDown ? FExtDropDown->m_clock->monotonicMs() : SystemClock().monotonicMs();
    QWindow* own = windowHandle();
    if (window && own && descendsFrom(window, own))
        return;
    if (FExtDropDown)
        FExtDropDown->DoHideDropDown(CancelOnDeActivate);
    else
        hide();
}

void TDropDownForm::showEvent(QShowEvent* event)
{
    // The window of the edit's form owns the popup: the window system keeps the popup above
    // that window and with it, and places a compositor's popup beside it.
    QWindow* own = windowHandle();
    QWidget* form = FExtDropDown ? FExtDropDown->window() : nullptr;
    if (own && form && form != this && form->windowHandle())
        own->setTransientParent(form->windowHandle());
    QWidget::showEvent(event);
}

void TDropDownForm::hideEvent(QHideEvent* event)
{
    // Hidden, the window is the popup's size again: the owner and its variants size the popup
    // from the window's size before the next showing, which adds the margin anew.
    if (m_shadowShown) {
        m_shadowShown = false;
        resize(size().shrunkBy(QMargins(0, 0, kShadowSize, kShadowSize)));
    }
    QWidget::hideEvent(event);
    if (FExtDropDown)
        FExtDropDown->RestoreEditFocus();
    emit formHidden();
}

bool TDropDownForm::event(QEvent* event)
{
    // Tab typed on the window itself is a key of the edit's, as every other key: the window
    // does not move the focus by it. (A control of the popup that leaves Tab unused still
    // moves the focus among the popup's controls.)
    if (event->type() == QEvent::KeyPress && FExtDropDown) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return QWidget::event(event);
}

// Keys typed in the popup act as if typed in the edit: its filter and its popup keys. A key
// the hosted control left unused was handed on (or kept back) by the edit's filter on it.
void TDropDownForm::keyPressEvent(QKeyEvent* event)
{
    if (FExtDropDown) {
        if (!FExtDropDown->keyCameFromControl(event))
            FExtDropDown->takePopupKey(*event);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TDropDownForm::keyReleaseEvent(QKeyEvent* event)
{
    if (FExtDropDown) {
        if (!FExtDropDown->keyCameFromControl(event))
            FExtDropDown->takePopupKey(*event);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TDropDownForm::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() < 0)
        emit wheelDown();
    else if (event->angleDelta().y() > 0)
        emit wheelUp();
    if (FExtDropDown) {
        if (event->angleDelta().y() < 0)
            FExtDropDown->SelectNextItem();
        else if (event->angleDelta().y() > 0)
            FExtDropDown->SelectPreviousItem();
    }
}

// The corner is the last 9 pixels each way: 10 from the edge is outside.
bool TDropDownForm::inSizingCorner(const QPoint& p) const
{
    const QRect popup = popupRect();
    return Sizeable && p.x() > popup.width() - 10 && p.x() < popup.width()
           && p.y() > popup.height() - 10 && p.y() < popup.height();
}

void TDropDownForm::mousePressEvent(QMouseEvent* event)
{
    if (!m_sizer.press(this, event, inSizingCorner(event->position().toPoint())))
        QWidget::mousePressEvent(event);
}

void TDropDownForm::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_sizer.move(this, this, event, inSizingCorner(event->position().toPoint())))
        QWidget::mouseMoveEvent(event);
}

void TDropDownForm::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_sizer.release(this, event, inSizingCorner(event->position().toPoint())))
        QWidget::mouseReleaseEvent(event);
}

bool PopupCornerSizer::press(QWidget* popup, QMouseEvent* event, bool inCorner)
{
    if (event->button() != Qt::LeftButton || !inCorner)
        return false;
    QWindow* w = popup->windowHandle();
    if (!w || !w->startSystemResize(Qt::BottomEdge | Qt::RightEdge)) {
        m_from = event->globalPosition().toPoint();
        m_start = popup->size();
    }
    return true;
}

bool PopupCornerSizer::move(QWidget* popup, QWidget* cursorOwner, QMouseEvent* event, bool inCorner)
{
    if (m_start.isValid()) {
        const QPoint by = event->globalPosition().toPoint() - m_from;
        popup->resize((m_start + QSize(by.x(), by.y())).expandedTo(popup->minimumSize()));
        return true;
    }
    if (inCorner)
        cursorOwner->setCursor(Qt::SizeFDiagCursor);
    else
        cursorOwner->unsetCursor();
    return false;
}

bool PopupCornerSizer::release(QWidget* cursorOwner, QMouseEvent* event, bool inCorner)
{
    if (event->button() != Qt::LeftButton || !m_start.isValid())
        return false;
    m_start = QSize();
    if (!inCorner)
        cursorOwner->unsetCursor();
    return true;
}

}  // namespace zfw
