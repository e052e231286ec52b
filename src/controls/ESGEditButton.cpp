/*
 * Computes the button's face as plain data and then paints it. TExtSpeedButton::faceParams gathers
 * the size, the state and the custom colours of the host TEsgEditButton, and esgButtonFace turns
 * them into a background kind, a fill, a content rectangle and the glyph and caption positions.
 * paintEvent draws that background, then the first glyph frame, then the caption in black. The
 * host keeps the button filling it. A left press followed by a release on the button becomes the
 * host's clicked signal, after which the host passes the focus on.
 */
#include "controls/ESGEdit.h"

#include "controls/ExtDropDownDraw.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace zfw {

// Face

EsgButtonFace esgButtonFace(const EsgButtonFaceParams& p)
{
    // The face starts as Classic with the content covering the whole button. The glyph and caption
    // placement below runs for every background kind.
    EsgButtonFace f;
    const TRect r{0, 0, p.width, p.height};
    f.contentRect = r;
    f.sunken = p.pressed;
    // A custom colour takes precedence over both isWinXP and flat.
    if (p.buttonColor != clNone) {
        // A custom colour makes a plain fill with no frame. A state colour left unset falls
        // back to the button colour: filling with "no colour" painted the button white.
        f.background = EsgButtonBackground::Custom;
        TColor c = p.buttonColor;
        // Pressed wins over hot. For example, a button that is pressed and hot with
        // ButtonColorDown unset fills with ButtonColor, not ButtonColorHot, because the hot branch
        // requires the button not to be pressed.
        if (p.pressed && p.buttonColorDown != clNone)
            c = p.buttonColorDown;
        else if (!p.pressed && p.hot && p.buttonColorHot != clNone)
            c = p.buttonColorHot;
        f.fill = c;
    } else if (p.isWinXP) {
        // The widget style always draws the themed look here.
        f.background = EsgButtonBackground::Themed;
    } else if (!p.flat) {
        f.background = EsgButtonBackground::Classic;
        // The content sits inside the two-pixel frame that qDrawWinButton draws; FlatEdge below
        // uses a one-pixel edge.
        f.contentRect = r.inflated(-2, -2);
    } else {
        f.background = EsgButtonBackground::FlatEdge;
        f.contentRect = r.inflated(-1, -1);
    }

    const int shift = p.pressed ? 1 : 0;
    if (!p.glyphSize.isEmpty()) {
        f.glyph = true;
        const int gw = p.glyphSize.width();
        const int gh = p.glyphSize.height();
        // The glyph is centred on the whole button, not on contentRect, and moves down and right
        // by one pixel while pressed. For example, an 18-wide button with a 16-wide glyph gives
        // (18-16)>>1 = 1, or 2 when pressed. A glyph as wide as the button or wider starts at 0.
        f.glyphPos = QPoint((gw < p.width ? (p.width - gw) >> 1 : 0) + shift,
                            (gh < p.height ? (p.height - gh) >> 1 : 0) + shift);
    }
    // The caption shifts by the same pressed offset as the glyph.
    f.captionRect = f.contentRect.offset(shift, shift);
    return f;
}

// TExtSpeedButton

TExtSpeedButton::TExtSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TExtSpeedButton::setIsWinXP(bool on)
{
    if (on == FIsWinXP)
        return;
    FIsWinXP = on;
    update();
}

void TExtSpeedButton::setFlat(bool on)
{
    if (on == FFlat)
        return;
    FFlat = on;
    update();
}

void TExtSpeedButton::setGlyph(const QImage& glyph)
{
    m_glyph = glyph;
    update();
}

void TExtSpeedButton::setNumGlyphs(int n)
{
    m_numGlyphs = std::max(1, n);
    update();
}

EsgButtonFaceParams TExtSpeedButton::faceParams() const
{
    EsgButtonFaceParams p;
    p.width = width();
    p.height = height();
    // A checked button is drawn pressed as well.
    p.pressed = isDown() || isChecked();
    p.hot = FHot;
    p.isWinXP = FIsWinXP;
    p.flat = FFlat;
    // Outside a TEsgEditButton the colours stay clNone, so the face is never Custom.
    if (const auto* host = qobject_cast<const TEsgEditButton*>(parentWidget())) {
        p.buttonColor = host->ButtonColor;
        p.buttonColorHot = host->ButtonColorHot;
        p.buttonColorDown = host->ButtonColorDown;
    }
    if (!m_glyph.isNull())
        p.glyphSize = QSize(m_glyph.width() / m_numGlyphs, m_glyph.height());
    return p;
}

QSize TExtSpeedButton::sizeHint() const { return QSize(18, 18); }

void TExtSpeedButton::paintEvent(QPaintEvent*)
{
    const EsgButtonFaceParams params = faceParams();
    const EsgButtonFace f = esgButtonFace(params);
    QPainter p(this);
    p.setFont(font());
    const QPalette& pal = palette();
    const QRect all = rect();

    switch (f.background) {
    case EsgButtonBackground::Custom: p.fillRect(all, toQColor(f.fill, pal)); break;
    case EsgButtonBackground::Themed: {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = all;
        // Hover comes only from FHot, and the focus state is never drawn.
        opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (params.hot)
            opt.state |= QStyle::State_MouseOver;
        opt.state |= f.sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
        break;
    }
    case EsgButtonBackground::Classic: {
        const QBrush face = pal.brush(QPalette::Button);
        qDrawWinButton(&p, all, pal, f.sunken, &face);
        break;
    }
    case EsgButtonBackground::FlatEdge: {
        // Raised inner edge (light top-left, shadow bottom-right) or, pressed, the sunken
        // outer edge (the other way round), the middle in the button face.
        const QColor light = toQColor(clBtnHighlight, pal);
        const QColor shadow = toQColor(clBtnShadow, pal);
        p.fillRect(all, toQColor(clBtnFace, pal));
        const QColor topLeft = f.sunken ? shadow : light;
        const QColor bottomRight = f.sunken ? light : shadow;
        const int r = all.right();
        const int b = all.bottom();
        p.fillRect(QRect(0, 0, all.width(), 1), topLeft);
        p.fillRect(QRect(0, 0, 1, all.height()), topLeft);
        p.fillRect(QRect(0, b, all.width(), 1), bottomRight);
        p.fillRect(QRect(r, 0, 1, all.height()), bottomRight);
        break;
    }
    }

    if (f.glyph) {
        // Only the first frame, at the strip's left edge, is drawn.
        QImage frame = m_glyph.copy(0, 0, params.glyphSize.width(), params.glyphSize.height());
        // A picture without an alpha channel shows the button through its bottom-left
        // pixel's colour; one with alpha says itself what shows.
        if (!frame.hasAlphaChannel())
            frame = AutoTransparentImage(frame);
        p.drawImage(f.glyphPos, frame);
    }
    if (!text().isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(f.captionRect.toQRect(),
                   Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
    }
}

void TExtSpeedButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_leftPressed = true;
    QAbstractButton::mousePressEvent(e);
}

void TExtSpeedButton::mouseReleaseEvent(QMouseEvent* e)
{
    QAbstractButton::mouseReleaseEvent(e);
    // The base handler runs first. m_leftPressed makes only a release that follows a left press on
    // this button count, and it is cleared so that the signal fires once per press.
    if (e->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    // The press holds the mouse, so the release counts wherever the pointer went.
    emit pressReleased();
}

void TExtSpeedButton::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    FHot = true;
    update();
}

void TExtSpeedButton::leaveEvent(QEvent* e)
{
    QAbstractButton::leaveEvent(e);
    FHot = false;
    update();
}

// TEsgEditButton

TEsgEditButton::TEsgEditButton(QWidget* parent) : QWidget(parent)
{
    // Not opaque: the themed look has rounded corners, under which the edit shows.
    setFocusPolicy(Qt::NoFocus);
    FButton = new TExtSpeedButton(this);
    // This starting size lasts only until the owner resizes the host; TEsgEditBtn makes it 18 x
    // 18.
    resize(20, 25);
    FButton->setGeometry(rect());
    connect(FButton, &TExtSpeedButton::pressReleased, this, &TEsgEditButton::buttonReleased);
}

void TEsgEditButton::setFlat(bool on)
{
    FFlat = on;
    FButton->setFlat(on);
}

QString TEsgEditButton::buttonCaption() const { return FButton->text(); }

void TEsgEditButton::setButtonCaption(const QString& caption) { FButton->setText(caption); }

QImage TEsgEditButton::glyph() const { return FButton->glyph(); }

void TEsgEditButton::setGlyph(const QImage& glyph) { FButton->setGlyph(glyph); }

int TEsgEditButton::numGlyphs() const { return FButton->numGlyphs(); }

void TEsgEditButton::setNumGlyphs(int n) { FButton->setNumGlyphs(n); }

void TEsgEditButton::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Keeps the button filling the host on every resize.
    FButton->setGeometry(rect());
}

void TEsgEditButton::buttonReleased()
{
    // A handler may delete the edit (and this host with it).
    QPointer<TEsgEditButton> self(this);
    emit clicked();
    // After a handler has deleted this host, no member may be touched.
    if (!self)
        return;
    // The focus control is focused only when it takes Tab focus, is enabled and visible, and does
    // not already have the focus. The host itself is created with NoFocus, so the fallback branch
    // acts only if its focus policy is changed.
    QWidget* fc = FFocusControl;
    if (fc && (fc->focusPolicy() & Qt::TabFocus) && fc->isEnabled() && fc->isVisible()
        && !fc->hasFocus())
        fc->setFocus(Qt::OtherFocusReason);
    else if ((focusPolicy() & Qt::TabFocus) && isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
}

}  // namespace zfw
