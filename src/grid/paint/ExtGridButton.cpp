// The painted grid button: its states, groups, mouse handling and painting.

#include "grid/paint/ExtGridButton.h"

#include "controls/Accelerator.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/paint/ExtStyleIF.h"

#include <qdrawutil.h>
#include <QAction>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <optional>

namespace zfw {

namespace {

// Width in pixels of the drop-down part at the right. The press hit test, the divider line and the
// shrinking of the content rectangle in paintEvent all use it, so they stay in step.
constexpr int kDropDownWidth = 12;

// Buttons other than left, right and middle map to no value, and reportMouse then reports nothing
// for them.
std::optional<TMouseButton> mouseButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
    }
}

// Reports a press or release to OnMouseDown or OnMouseUp: the button, the keys and buttons
// held, and the place; nothing for a button those events do not know.
template <class Event>
void reportMouse(const Event& handler, const QMouseEvent& e)
{
    const std::optional<TMouseButton> button = mouseButtonOf(e.button());
    if (!handler || !button)
        return;
    TShiftState shift = shiftFromQt(e.modifiers(), e.buttons());
    // QWidget's default double-click handling, reached from mouseDoubleClickEvent, passes the
    // event on to mousePressEvent. The second press therefore arrives here with type
    // MouseButtonDblClick and gets ssDouble.
    if (e.type() == QEvent::MouseButtonDblClick)
        shift |= ssDouble;
    const QPoint p = e.position().toPoint();
    handler(*button, shift, p.x(), p.y());
}

// Fills r with `from` alone when `to` is clNone; otherwise it fills r with the gradient bands,
// each clipped to r. The one-pixel outline is drawn inside r, for example from (0,0) to (21,22)
// for a 22x23 face. A rounded face gets no outline here, because the callers draw the rounded one.
void fillFace(QPainter& p, const QPalette& palette, TColor from, TColor to, const QRect& r,
              TColor border, bool rounded)
{
    if (to == clNone) {
        p.fillRect(r, toQColor(from, palette));
    } else {
        for (const GridButtonBand& b :
             GridButtonGradient(colorToRGB(from, palette), colorToRGB(to, palette),
                                TRect::fromQRect(r)))
            p.fillRect(b.rect.toQRect().intersected(r), toQColor(b.color));
    }
    if (border != clNone && !rounded) {
        p.setPen(toQColor(border, palette));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

}  // namespace

// Starts at the size sizeHint reports. Mouse tracking makes mouseMoveEvent arrive with no button
// held, which the hot tracking and OnMouseMove need. WA_Hover lets the style draw its mouse-over
// state.
TExtGridButton::TExtGridButton(QWidget* parent) : QWidget(parent)
{
    resize(22, 23);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void TExtGridButton::SetCaption(const QString& s)
{
    m_caption = s;
    // The caption's accelerator clicks a button that shows (the shortcut itself waits for an
    // enabled button).
    setCaptionAccelerator(m_accelerator, this, s, [this] {
        if (isVisible())
            Click();
    });
    update();
}

void TExtGridButton::SetShowCaption(bool on)
{
    if (on == m_showCaption)
        return;
    m_showCaption = on;
    update();
}

// The grey copy is rebuilt only while it is empty or the button's own copy, so a disabled glyph
// given through SetGlyphDisabled stays. The shade is rebuilt after the glyph is stored so that it
// follows the new picture.
void TExtGridButton::SetGlyph(const QImage& glyph)
{
    m_glyph = glyph;
    // The grey copy was made once, from the first glyph: a disabled button then showed a
    // picture it no longer had. A copy of our own follows each new glyph.
    if (m_glyphDisabled.isNull() || m_glyphDisabledMade) {
        m_glyphDisabled = GridButtonDisabledGlyph(glyph);
        m_glyphDisabledMade = true;
    }
    rebuildShade();
    update();
}

void TExtGridButton::SetShaded(bool on)
{
    m_shaded = on;
    rebuildShade();
    update();
}

// While not shaded the shade is an empty image, and paintEvent then skips the shadow through
// isNull.
void TExtGridButton::rebuildShade()
{
    m_glyphShade = m_shaded ? GridButtonShadeGlyph(m_glyph) : QImage();
}

void TExtGridButton::SetLayout(TButtonLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
}

void TExtGridButton::SetMargin(int margin)
{
    if (margin == m_margin || margin < -1)
        return;
    m_margin = margin;
    update();
}

void TExtGridButton::SetSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    update();
}

void TExtGridButton::SetColors(const TExtGridButtonColors& colors)
{
    m_colors = colors;
    update();
}

// Repaints only when ApplyGridButtonLook took the look. An unknown look leaves the colours as they
// were.
void TExtGridButton::SetLook(int look)
{
    if (ApplyGridButtonLook(look, m_colors))
        update();
}

// Switching it off keeps the colours of the last look applied.
void TExtGridButton::SetAutoThemeAdapt(bool on)
{
    m_autoThemeAdapt = on;
    if (on)
        themeAdapt();
}

void TExtGridButton::themeAdapt() { SetLook(GridButtonLookOfScheme(GetXPThemeKind())); }

void TExtGridButton::SetAutoXPStyle(bool on)
{
    if (on == m_autoXPStyle)
        return;
    m_autoXPStyle = on;
    update();
}

void TExtGridButton::SetStyle(TExtGridButtonStyle style)
{
    m_style = style;
    update();
}

void TExtGridButton::SetGroupIndex(int index)
{
    if (index == m_groupIndex)
        return;
    m_groupIndex = index;
    announceGroup();
}

void TExtGridButton::SetAllowAllUp(bool on)
{
    if (on == m_allowAllUp)
        return;
    m_allowAllUp = on;
    announceGroup();
}

void TExtGridButton::SetDropDownButton(bool on)
{
    m_dropDownButton = on;
    update();
}

// A button that is neither a check button nor in a group is forced up. A check button takes the
// value as given and tells no group, even inside one. In a group, a down button is not released
// unless AllowAllUp is set. Going down shows bsExclusive and announces it. For example, with A
// down in group 1, SetDown(true) on B makes B exclusive, and A.groupChanged(B) puts A up.
void TExtGridButton::SetDown(bool down)
{
    if (m_groupIndex == 0 && m_style != tasCheck)
        down = false;
    if (m_style == tasCheck) {
        m_down = down;
        update();
        return;
    }
    if (down == m_down || (m_down && !m_allowAllUp))
        return;
    m_down = down;
    if (down) {
        m_state = bsExclusive;
        update();
        announceGroup();
    } else {
        m_state = bsUp;
        update();
    }
}

// Only direct children of the same parent count. SetGroupIndex and SetAllowAllUp also call this,
// so every member takes this button's AllowAllUp.
void TExtGridButton::announceGroup()
{
    if (m_groupIndex == 0 || !parentWidget())
        return;
    for (TExtGridButton* other :
         parentWidget()->findChildren<TExtGridButton*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->m_groupIndex == m_groupIndex)
            other->groupChanged(this);
}

// A member goes up only when both it and the sender are down. The AllowAllUp copy happens every
// time, so the button last announced sets it for the whole group. A checkable action is unchecked
// to match.
void TExtGridButton::groupChanged(TExtGridButton* sender)
{
    if (m_down && sender->m_down) {
        m_down = false;
        m_state = bsUp;
        if (m_action && m_action->isCheckable())
            m_action->setChecked(false);
        update();
    }
    m_allowAllUp = sender->m_allowAllUp;
}

bool TExtGridButton::inside(const QPoint& p) const
{
    return p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
}

// OnMouseDown hears every known button before any other handling. A press in the drop-down part,
// for example x 11..21 on a 22-pixel-wide button, drops the menu below the bottom-left corner and
// starts no drag, so its release clicks nothing. A down group button that is not a check button
// keeps its exclusive look while pressed.
void TExtGridButton::mousePressEvent(QMouseEvent* e)
{
    reportMouse(OnMouseDown, *e);
    if (e->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(e);
        return;
    }
    const QPoint p = e->position().toPoint();
    if (m_dropDownButton && p.x() > width() - kDropDownWidth) {
        m_state = bsUp;
        update();
        if (OnDropDown)
            OnDropDown();
        if (DropDownMenu)
            DropDownMenu->popup(mapToGlobal(QPoint(0, height())));
        return;
    }
    if (!m_down || m_style == tasCheck) {
        m_state = bsDown;
        update();
    }
    m_dragging = true;
}

// Without a drag, this only catches an entry the enter event missed; leaving is left to
// leaveEvent. During a drag the look follows the pointer: pressed inside and up outside. A down
// group button stays exclusive, and a down check button shows pressed.
void TExtGridButton::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove) {
        const QPoint p = e->position().toPoint();
        OnMouseMove(shiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    if (!m_dragging) {
        if (!m_hot)
            updateHot(rect().contains(e->position().toPoint()));
        return;
    }
    TButtonState s = inside(e->position().toPoint()) ? (m_down ? bsExclusive : bsDown)
                                                     : (m_down ? bsExclusive : bsUp);
    if (m_style == tasCheck && m_down)
        s = bsDown;
    if (s != m_state) {
        m_state = s;
        update();
    }
}

// m_dragging limits the release handling to presses that began on the button, outside the
// drop-down part. A check button outside a group toggles only when released inside.
void TExtGridButton::mouseReleaseEvent(QMouseEvent* e)
{
    reportMouse(OnMouseUp, *e);
    if (e->button() != Qt::LeftButton || !m_dragging) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    m_dragging = false;
    const bool in = inside(e->position().toPoint());
    if (m_groupIndex == 0) {
        if (m_style == tasCheck && in)
            SetDown(!m_down);
        m_state = bsUp;
        update();
    } else if (in) {
        // The group rules of SetDown still apply: without AllowAllUp a down button released inside
        // stays down.
        SetDown(!m_down);
        // A check button keeps its pressed state only while down: one released up showed
        // pressed until something else repainted its state.
        if (m_style == tasCheck && !m_down && m_state == bsDown) {
            m_state = bsUp;
            update();
        }
    } else {
        m_state = m_down ? bsExclusive : bsUp;
        update();
    }
    // The click comes after Down has changed, so OnClick or the action sees the new state.
    if (in)
        Click();
    // Enter and leave handling was skipped during the drag, so the hot state is settled from where
    // the release happened.
    updateHot(in);
}

// The base call also delivers the press through mousePressEvent. OnDblClick fires only for a
// button that is down.
void TExtGridButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    QWidget::mouseDoubleClickEvent(e);
    if (m_down && OnDblClick)
        OnDblClick();
}

void TExtGridButton::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    mouseEntered();
}

void TExtGridButton::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    mouseLeft();
}

// A button is not made hot during a drag or while another widget holds the mouse, but OnMouseEnter
// fires in every case.
void TExtGridButton::mouseEntered()
{
    if (!m_hot && isEnabled() && !m_dragging && !QWidget::mouseGrabber()) {
        m_hot = true;
        update();
    }
    if (OnMouseEnter)
        OnMouseEnter();
}

void TExtGridButton::mouseLeft()
{
    if (m_hot && isEnabled() && !m_dragging) {
        m_hot = false;
        update();
    }
    if (OnMouseLeave)
        OnMouseLeave();
}

void TExtGridButton::updateHot(bool over)
{
    // An enter that came while the button was disabled or held made it no hot button; the
    // pointer's place says what it is now.
    if (!m_colors.Flat || !isEnabled())
        return;
    if (over)
        mouseEntered();
    else
        mouseLeft();
}

// OnClick takes precedence; the action is triggered only when no OnClick is set.
void TExtGridButton::Click()
{
    if (OnClick)
        OnClick();
    else if (m_action)
        m_action->trigger();
}

// The action's text and checked state are kept as the former values that actionChanged compares
// with. SetDown may refuse the checked state under the group rules.
void TExtGridButton::SetAction(QAction* action)
{
    if (action == m_action)
        return;
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (!action)
        return;
    m_actionText = action->text();
    m_actionChecked = action->isChecked();
    SetCaption(action->text());
    SetDown(action->isChecked());
    connect(action, &QAction::changed, this, &TExtGridButton::actionChanged);
}

// The former values are updated last, so the next change is compared with these values.
void TExtGridButton::actionChanged()
{
    // Only what still shows the action's former value follows it: a caption or a Down the
    // button was given since stays its own.
    if (m_caption == m_actionText)
        SetCaption(m_action->text());
    if (m_groupIndex != 0 && m_allowAllUp && m_down == m_actionChecked)
        SetDown(m_action->isChecked());
    m_actionText = m_action->text();
    m_actionChecked = m_action->isChecked();
}

// Disabling ends a drag and hot tracking and shows bsDisabled. Enabling restores exclusive for a
// down group member, otherwise up, then sets hot from the pointer's place.
void TExtGridButton::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            m_state = bsDisabled;
            m_dragging = false;
            m_hot = false;
        } else {
            if (m_state == bsDisabled)
                m_state = m_down && m_groupIndex != 0 ? bsExclusive : bsUp;
            updateHot(underMouse());
        }
        update();
    }
    if (m_autoThemeAdapt && isThemeChangeEvent(e->type()))
        themeAdapt();
}

// Without PopupMenu, QWidget's handling ignores the event, which passes on to the parent.
void TExtGridButton::contextMenuEvent(QContextMenuEvent* e)
{
    if (!PopupMenu) {
        QWidget::contextMenuEvent(e);
        return;
    }
    PopupMenu->popup(e->globalPos());
    e->accept();
}

// Draws one of three frames: flat in the button's colours, the classic Windows button, or the
// style's bevel. Each leaves r as the content area. The checked fill, drop-down arrow, glyph and
// caption then go inside r.
void TExtGridButton::paintEvent(QPaintEvent*)
{
    TButtonState state = m_state;
    if (m_style == tasCheck && m_down)
        state = bsDown;
    const TExtGridButtonColors& c = m_colors;
    const QPalette& pal = palette();
    const bool hot = m_hot && isEnabled();
    QPainter p(this);
    QRect r = rect();
    QPoint offset(0, 0);

    // The face shrinks one pixel when there is no down border or the button is rounded, leaving
    // room for the outline drawn around it.
    if (c.Flat) {
        if (c.BorderDownColor == clNone || c.Rounded)
            r.adjust(1, 1, -1, -1);
        if (!hot) {
            if (m_style == tasCheck && m_down) {
                fillFace(p, pal, c.ColorChecked, c.ColorCheckedTo, r,
                         c.BorderDownColor != clNone ? c.BorderDownColor : c.ColorChecked, false);
            } else {
                fillFace(p, pal, c.Color, c.ColorTo, r,
                         c.ColorTo == clNone ? clNone
                                             : (m_down ? c.BorderDownColor : c.BorderColor),
                         c.Rounded);
                if (c.BorderColor != clNone) {
                    // The outline takes the pixel row around the face, and the content
                    // area with it.
                    r.adjust(-1, -1, 1, 1);
                    p.setPen(toQColor(c.BorderColor, pal));
                    p.setBrush(Qt::NoBrush);
                    const QRect o = r.adjusted(0, 0, -1, -1);
                    if (c.Rounded)
                        p.drawRoundedRect(o, 4, 4);
                    else
                        p.drawRect(o);
                }
            }
        } else {
            // A hot face takes the down colours while pressed, the checked colours while a check
            // button is down, and the hot colours otherwise.
            TColor from = c.ColorHot, to = c.ColorHotTo, pen = c.BorderHotColor;
            if (state == bsDown) {
                from = c.ColorDown;
                to = c.ColorDownTo;
                pen = c.BorderDownColor;
            } else if (m_style == tasCheck && m_down) {
                from = c.ColorChecked;
                to = c.ColorCheckedTo;
                pen = c.BorderDownColor;
            }
            fillFace(p, pal, from, to, r, c.Rounded ? clNone : pen, c.Rounded);
            if (c.Rounded) {
                r.adjust(-1, -1, 1, 1);
                if (pen != clNone) {
                    p.setPen(toQColor(pen, pal));
                    p.setBrush(Qt::NoBrush);
                    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 4, 4);
                }
            }
            if (m_dropDownButton && pen != clNone) {
                p.setPen(toQColor(pen, pal));
                p.drawLine(r.right() + 1 - kDropDownWidth, r.top(), r.right() + 1 - kDropDownWidth,
                           r.bottom());
            }
        }
        // Glyph and caption sit one pixel inside the outline.
        r.adjust(1, 1, -1, -1);
    } else if (!m_autoXPStyle) {
        qDrawWinButton(&p, r, pal, state == bsDown || state == bsExclusive, &pal.button());
        // qDrawWinButton's frame is two pixels wide.
        r.adjust(2, 2, -2, -2);
    } else {
        QStyleOptionButton o;
        o.initFrom(this);
        o.rect = rect();
        if (state == bsDown || state == bsExclusive)
            o.state |= QStyle::State_Sunken;
        else
            o.state |= QStyle::State_Raised;
        if (hot)
            o.state |= QStyle::State_MouseOver;
        style()->drawControl(QStyle::CE_PushButtonBevel, &o, &p, this);
        r = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
    }

    // An exclusive button paints the checked colours over its content area, grown by one pixel. A
    // hot flat button already has its hot face and skips this. A pressed button that is not flat
    // shifts its content by (1,1).
    if (state == bsDown || state == bsExclusive) {
        if (state == bsExclusive && (!c.Flat || !hot))
            fillFace(p, pal, c.ColorChecked, c.ColorCheckedTo, r.adjusted(-1, -1, 1, 1),
                     m_down ? c.BorderDownColor : c.BorderColor, false);
        if (!c.Flat)
            offset = QPoint(1, 1);
    } else if (c.Flat && hot && m_shaded) {
        // Glyph and caption rise over their shadow.
        offset = QPoint(-1, -1);
    }

    // The arrow is a small triangle centred vertically, 4 to 8 pixels from the right edge. The
    // 12-pixel part is then taken out of r so the layout never overlaps it.
    if (m_dropDownButton) {
        const int m = r.top() + r.height() / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(pal.color(QPalette::ButtonText));
        p.drawPolygon(QPolygon(
            {{r.right() + 1 - 8, m - 1}, {r.right() + 1 - 4, m - 1}, {r.right() + 1 - 6, m + 1}}));
        r.setRight(r.right() - kDropDownWidth);
    }

    // The caption's "&" marks its accelerator, underlined as on any button; drawn as it came,
    // the ampersand showed and widened the text. A hidden caption still takes its room: only
    // an empty one leaves the glyph alone.
    const int textFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QString& caption = m_caption;
    const QSize textSize = caption.isEmpty() ? QSize() : fontMetrics().size(textFlags, caption);
    // A down group member is laid out, and picks its glyph, as pressed whatever m_state shows.
    const TButtonState contentState = m_down && m_groupIndex != 0 ? bsDown : state;
    // Right-to-left reading mirrors the horizontal layouts: the glyph stays at the text's start.
    TButtonLayout layout = m_layout;
    if (layoutDirection() == Qt::RightToLeft && (layout == blGlyphLeft || layout == blGlyphRight))
        layout = layout == blGlyphLeft ? blGlyphRight : blGlyphLeft;
    // GridButtonLayout answers the glyph's and the caption's top-left corners inside r, already
    // moved by offset.
    const GridButtonContent at = GridButtonLayout(TRect::fromQRect(r), m_glyph.size(), textSize,
                                                  layout, m_margin, m_spacing, offset);
    const bool pressed = contentState == bsDown || contentState == bsExclusive;
    // The hot glyph comes first when not pressed, then the down glyph when pressed, then the
    // disabled glyph, then the plain one. Each is used only when it is set.
    QImage glyph = m_glyph;
    if (hot && !pressed && !m_glyphHot.isNull())
        glyph = m_glyphHot;
    else if (pressed && !m_glyphDown.isNull())
        glyph = m_glyphDown;
    else if (!isEnabled() && !m_glyphDisabled.isNull())
        glyph = m_glyphDisabled;
    if (!glyph.isNull()) {
        // The shadow is drawn before the glyph so the glyph covers it. With a caption it sits
        // (2,2) below and right; without one it sits at the glyph's own place.
        if (hot && m_shaded && contentState != bsDown && !m_glyphShade.isNull())
            p.drawImage(caption.isEmpty() ? at.glyph : at.glyph + QPoint(2, 2),
                        GridButtonDrawnGlyph(m_glyphShade));
        p.drawImage(at.glyph, GridButtonDrawnGlyph(glyph));
    }
    if (m_showCaption && !caption.isEmpty()) {
        QPoint t = at.text;
        if (hot && m_shaded && c.Flat && !pressed)
            t += QPoint(1, 1);
        const QRect tr(t, textSize);
        // A disabled caption looks engraved: a highlight copy one pixel down and right, with the
        // shadow-coloured text drawn over it.
        if (!isEnabled()) {
            p.setPen(toQColor(clBtnHighlight, pal));
            p.drawText(tr.translated(1, 1), textFlags, caption);
            p.setPen(toQColor(clBtnShadow, pal));
        } else {
            p.setPen(pal.color(QPalette::ButtonText));
        }
        p.drawText(tr, textFlags, caption);
    }
}

}  // namespace zfw
