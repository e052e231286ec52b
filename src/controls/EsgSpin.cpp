#include "controls/EsgSpin.h"

#include "controls/ESGEdit.h"
#include "controls/ExtDropDownDraw.h"

#include "platform/Beep.h"
#include "platform/Services.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace zfw {

// Arrows

namespace {

// The built-in arrow picture, 9 x 6: a black triangle of rows 7, 5, 3 and 1 pixels wide,
// pointing up or down, on a transparent ground.
QImage builtInArrow(bool up)
{
    QImage img(9, 6, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int row = 0; row < 4; ++row) {
        const int y = up ? 4 - row : 1 + row;
        for (int x = 1 + row; x <= 7 - row; ++x)
            img.setPixelColor(x, y, Qt::black);
    }
    return img;
}

// The frame of a glyph strip for a state, as a speed button picks it: up 0, disabled 1,
// pressed 2; a state without its own frame shows frame 0.
int glyphFrame(int numGlyphs, bool enabled, bool down)
{
    if (!enabled)
        return numGlyphs > 1 ? 1 : 0;
    if (down)
        return numGlyphs > 2 ? 2 : 0;
    return 0;
}

}  // namespace

TExtTimerSpeedButton::TExtTimerSpeedButton(TButtonDirection direction, TEsgSpinButton* pair)
    : QAbstractButton(pair), FButtonDirection(direction), m_pair(pair), m_isUp(direction != bdDown)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeat(true);
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
    m_glyph = builtInArrow(m_isUp);
}

void TExtTimerSpeedButton::SetGlyph(const QImage& glyph)
{
    if (glyph.isNull() || glyph.height() < 1) {
        m_glyph = builtInArrow(m_isUp);
        m_numGlyphs = 1;
        m_ownGlyph = false;
    } else {
        m_glyph = glyph;
        m_ownGlyph = true;
        if (glyph.width() % glyph.height() == 0) {
            const int frames = glyph.width() / glyph.height();
            m_numGlyphs = frames >= 1 && frames <= 4 ? frames : 1;
        }
    }
    update();
}

void TExtTimerSpeedButton::SetNumGlyphs(int count)
{
    m_numGlyphs = qBound(1, count, 4);
    update();
}

void TExtTimerSpeedButton::setDirection(TButtonDirection d)
{
    FButtonDirection = d;
    update();
}

void TExtTimerSpeedButton::setFlat(bool on)
{
    FFlat = on;
    update();
}

void TExtTimerSpeedButton::setTransparent(bool on)
{
    FTransparent = on;
    update();
}

void TExtTimerSpeedButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pair->arrowPressed(this);
    QAbstractButton::mousePressEvent(event);
}

void TExtTimerSpeedButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    FHasMouse = true;
    update();
}

void TExtTimerSpeedButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    FHasMouse = false;
    update();
}

void TExtTimerSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const bool pressed = isDown();
    if (m_pair->ButtonColor != clNone) {
        // A state colour left unset shows ButtonColor: filled with "no colour" the arrow went
        // black under the pointer or while pressed, hiding its black triangle.
        TColor face = m_pair->ButtonColor;
        if (pressed && m_pair->ButtonColorDown != clNone)
            face = m_pair->ButtonColorDown;
        else if (!pressed && FHasMouse && m_pair->ButtonColorHot != clNone)
            face = m_pair->ButtonColorHot;
        p.fillRect(rect(), toQColor(face, pal));
        QPolygon tri;
        switch (FButtonDirection) {
        case bdLeft: tri << QPoint(5, 5) << QPoint(3, 7) << QPoint(5, 9); break;
        case bdRight: tri << QPoint(3, 5) << QPoint(5, 7) << QPoint(3, 9); break;
        case bdUp: tri << QPoint(4, 4) << QPoint(8, 4) << QPoint(6, 2); break;
        case bdDown: tri << QPoint(4, 2) << QPoint(8, 2) << QPoint(6, 4); break;
        }
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        p.drawPolygon(tri);
        return;
    }
    const bool themed = m_pair->traits.themed;
    const bool sideways = FButtonDirection == bdLeft || FButtonDirection == bdRight;
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    opt.state.setFlag(QStyle::State_Sunken, pressed);
    opt.state.setFlag(QStyle::State_MouseOver, FHasMouse);
    opt.state.setFlag(QStyle::State_Raised, !pressed);
    if (!themed && sideways) {
        // Classic side-by-side arrows are scroll-bar arrows: always framed, a thin frame when
        // flat, the arrow one pixel down and right while pressed.
        p.fillRect(rect(), pal.color(QPalette::Button));
        if (FFlat) {
            p.setPen(pal.color(QPalette::Dark));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        } else {
            const QBrush face = pal.brush(QPalette::Button);
            qDrawWinButton(&p, rect(), pal, pressed, &face);
        }
        opt.rect = rect().adjusted(2, 1, -2, -1).translated(pressed ? QPoint(1, 1) : QPoint());
        style()->drawPrimitive(FButtonDirection == bdLeft ? QStyle::PE_IndicatorArrowLeft
                                                          : QStyle::PE_IndicatorArrowRight,
                               &opt, &p, this);
        return;
    }
    // A flat arrow shows its bevel only under the mouse or while pressed.
    if (!FFlat || FHasMouse || pressed) {
        if (themed) {
            style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
        } else {
            const QBrush face = pal.brush(QPalette::Button);
            if (FFlat)
                qDrawShadePanel(&p, rect(), pal, pressed, 1, &face);
            else
                qDrawWinButton(&p, rect(), pal, pressed, &face);
        }
    } else if (!FTransparent) {
        p.fillRect(rect(), pal.color(QPalette::Button));
    }
    if (themed && (!m_ownGlyph || sideways)) {
        opt.rect = rect().adjusted(2, 1, -2, -1);
        static constexpr QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowLeft,
                                                              QStyle::PE_IndicatorArrowRight,
                                                              QStyle::PE_IndicatorArrowUp,
                                                              QStyle::PE_IndicatorArrowDown};
        style()->drawPrimitive(arrows[FButtonDirection], &opt, &p, this);
        return;
    }
    // The picture's frame for the state (the built-in arrow in the classic look), centred,
    // one pixel down and right while pressed.
    const int fw = m_glyph.width() / m_numGlyphs;
    const int frame = glyphFrame(m_numGlyphs, isEnabled(), pressed);
    const QRect src(frame * fw, 0, fw, m_glyph.height());
    QPoint at((width() - fw) / 2, (height() - m_glyph.height()) / 2);
    if (pressed)
        at += QPoint(1, 1);
    // A strip without a disabled frame shows its first frame faded.
    if (!isEnabled() && m_numGlyphs < 2)
        p.setOpacity(0.4);
    // A picture without an alpha channel shows the arrow through its bottom-left pixel's
    // colour.
    const QImage shown = m_glyph.copy(src);
    p.drawImage(at, shown.hasAlphaChannel() ? shown : AutoTransparentImage(shown));
}

TEsgSpinButton::TEsgSpinButton(QWidget* parent) : QWidget(parent)
{
    FUpButton = new TExtTimerSpeedButton(bdUp, this);
    FDownButton = new TExtTimerSpeedButton(bdDown, this);
    connect(FUpButton, &QAbstractButton::clicked, this, &TEsgSpinButton::OnUpClick);
    connect(FDownButton, &QAbstractButton::clicked, this, &TEsgSpinButton::OnDownClick);
    FFocusedButton = FUpButton;
    // Classic arrows until the host asks for the themed ones.
    traits.themed = false;
    // Stacked arrows need 15 pixels of width, side by side 20; narrower bounds are widened.
    setMinimumWidth(15);
    resize(15, 25);
}

void TEsgSpinButton::SetIsWinXP(bool on)
{
    traits.themed = on;
    FUpButton->update();
    FDownButton->update();
}

void TEsgSpinButton::arrowPressed(TExtTimerSpeedButton* arrow)
{
    if (focusPolicy() & Qt::TabFocus)
        FFocusedButton = arrow;
    QWidget* target = FocusControl;
    if (target && (target->focusPolicy() & Qt::TabFocus) && target->isEnabled()
        && target->isVisible()) {
        if (!target->hasFocus())
            target->setFocus(Qt::MouseFocusReason);
    } else if (focusPolicy() & Qt::TabFocus) {
        setFocus(Qt::MouseFocusReason);
    }
}

void TEsgSpinButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space: FFocusedButton->click(); return;
    case Qt::Key_Up:
        FFocusedButton = FUpButton;
        FUpButton->click();
        return;
    case Qt::Key_Down:
        FFocusedButton = FDownButton;
        FDownButton->click();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

void TEsgSpinButton::SetDirection(TSpinDirection d)
{
    FDirection = d;
    FUpButton->setDirection(d == spHorizontal ? bdRight : bdUp);
    FDownButton->setDirection(d == spHorizontal ? bdLeft : bdDown);
    setMinimumWidth(d == spHorizontal ? 20 : 15);
    resize(d == spHorizontal ? 20 : 15, height());
}

void TEsgSpinButton::resizeEvent(QResizeEvent*)
{
    const int w = width(), h = height();
    if (FDirection == spVertical) {
        // The arrows share one pixel row.
        FUpButton->setGeometry(0, 0, w, h / 2);
        FDownButton->setGeometry(0, h / 2 - 1, w, h - h / 2 + 1);
    } else {
        FDownButton->setGeometry(0, 0, w / 2, h);
        FUpButton->setGeometry(w / 2 + 1, 0, w / 2, h);
    }
}

// The edit

TEsgSpinEdit::TEsgSpinEdit(QWidget* parent, IBeeper* beeper, IClock* clock)
    : QLineEdit(parent), m_beeper(beeper), m_clock(clock)
{
    if (!m_beeper) {
        m_ownBeeper = std::make_unique<QtBeeper>();
        m_beeper = m_ownBeeper.get();
    }
    if (!m_clock) {
        m_ownClock = std::make_unique<SystemClock>();
        m_clock = m_ownClock.get();
    }
    FButton = new TEsgSpinButton(this);
    FButton->setCursor(Qt::ArrowCursor);
    FButton->FocusControl = this;
    connect(FButton, &TEsgSpinButton::OnUpClick, this, &TEsgSpinEdit::UpClick);
    connect(FButton, &TEsgSpinButton::OnDownClick, this, &TEsgSpinEdit::DownClick);
    setText(QStringLiteral("0"));
    resize(121, 21);
}

TEsgSpinEdit::~TEsgSpinEdit() = default;

LocaleFormats TEsgSpinEdit::localeFormats() const
{
    return m_fixedLocale ? *m_fixedLocale : LocaleFormats::fromQLocale(QLocale());
}

TDateTime TEsgSpinEdit::now() const { return toTDateTime(m_clock->now()); }

void TEsgSpinEdit::beep() { m_beeper->beep(); }

void TEsgSpinEdit::SetSpinType(TEsgSpinType type)
{
    m_s.type = type;
    setText(SpinReformat(text(), m_s, localeFormats(), now()));
}

void TEsgSpinEdit::SetPrecision(int precision)
{
    m_s.precision = precision;
    if (m_s.type == sptFloat)
        SetFloatValue(FloatValue());
}

int TEsgSpinEdit::Value() const { return SpinIntValue(text(), m_s); }

void TEsgSpinEdit::SetValue(qint64 v)
{
    setText(SpinIntText(v, m_s));
    if (!m_s.editorEnabled)
        selectAll();
}

double TEsgSpinEdit::FloatValue() const { return SpinFloatValue(text(), m_s, localeFormats()); }

void TEsgSpinEdit::SetFloatValue(double v) { setText(SpinFloatText(v, m_s, localeFormats())); }

TDateTime TEsgSpinEdit::DateValue() const
{
    return SpinDateValue(text(), m_s, localeFormats(), now());
}

void TEsgSpinEdit::SetDateValue(TDateTime v)
{
    FDateValue = v;
    if (m_loading)
        return;
    const int caret = cursorPosition();
    setText(SpinDateText(v, m_s, localeFormats()));
    setCursorPosition(qMin(caret, int(text().size())));
}

TDateTime TEsgSpinEdit::TimeValue() const { return SpinTimeValue(text(), localeFormats()); }

void TEsgSpinEdit::SetTimeValue(TDateTime v)
{
    FTimeValue = v;
    if (m_loading)
        return;
    const int caret = cursorPosition();
    setText(SpinTimeText(v, m_s, localeFormats()));
    setCursorPosition(qMin(caret, int(text().size())));
}

void TEsgSpinEdit::Loaded()
{
    m_loading = false;
    if (m_s.type == sptDate)
        setText(SpinDateText(FDateValue, m_s, localeFormats()));
    else if (m_s.type == sptTime)
        setText(SpinTimeText(FTimeValue, m_s, localeFormats()));
    SetSpinType(m_s.type);
}

void TEsgSpinEdit::step(bool up, bool page)
{
    if (isReadOnly()) {
        beep();
        return;
    }
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    setText(SpinStepText(text(), caret, up, page, m_s, localeFormats(), now()));
    setCursorPosition(qMin(caret, int(text().size())));
}

void TEsgSpinEdit::IncSpinValue(bool page) { step(true, page); }
void TEsgSpinEdit::DecSpinValue(bool page) { step(false, page); }

bool TEsgSpinEdit::IsValidChar(QChar key) const
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int len = hasSelectedText() ? int(selectedText().size()) : 0;
    return SpinIsValidChar(text(), start, len, key, m_s, localeFormats());
}

void TEsgSpinEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Up: IncSpinValue(false); return;
    case Qt::Key_Down: DecSpinValue(false); return;
    case Qt::Key_PageUp: IncSpinValue(true); return;
    case Qt::Key_PageDown: DecSpinValue(true); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ReturnIsTab) {
            focusNextChild();
            return;
        }
        // Nobody took Enter before the filter: it is refused as any other character.
        beep();
        e->ignore();
        return;
    case Qt::Key_Delete:
        if (!m_s.editorEnabled)
            return;
        break;
    default: break;
    }
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) {
        if (m_s.editorEnabled && !isReadOnly())
            QLineEdit::keyPressEvent(e);
        return;
    }
    QString typed = e->text();
    if (!typed.isEmpty() && !ctrl && typed.at(0).unicode() >= 32 && typed.at(0) != QChar(127)) {
        QChar ch = typed.at(0);
        if (ExcelStyleDecimalSeparator && ch == u'.' && (e->modifiers() & Qt::KeypadModifier))
            ch = localeFormats().decimal;
        if (!IsValidChar(ch)) {
            beep();
            return;
        }
        if (ch != typed.at(0)) {
            insert(QString(ch));
            return;
        }
    } else if (e->key() == Qt::Key_Backspace && !m_s.editorEnabled) {
        beep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEsgSpinEdit::focusInEvent(QFocusEvent* e)
{
    const int cursor = cursorPosition();
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::PopupFocusReason)
        return;
    if (AutoSelect && (e->reason() != Qt::MouseFocusReason || !m_s.editorEnabled))
        selectAll();
    else if (!AutoSelect && !hadSelection && hasSelectedText())
        setCursorPosition(cursor);  // the line edit's own select-all on Tab
}

void TEsgSpinEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's paste and cut obey the same rule as their keys.
    if (!canChangeByClipboard()) {
        for (const auto which :
             {TEsgEditBtn::StandardAction::Paste, TEsgEditBtn::StandardAction::Cut})
            if (QAction* a = TEsgEditBtn::standardMenuAction(menu, which))
                a->setEnabled(false);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TEsgSpinEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // Middle click pastes the selection on desktops that have one.
    if (e->button() == Qt::MiddleButton && !canChangeByClipboard()) {
        e->ignore();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TEsgSpinEdit::dropEvent(QDropEvent* e)
{
    if (!canChangeByClipboard()) {
        e->ignore();
        return;
    }
    QLineEdit::dropEvent(e);
}

void TEsgSpinEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // Text composed by an input method is typing: each character passes the filter.
    const QString commit = e->commitString();
    for (QChar c : commit) {
        if (!IsValidChar(c)) {
            beep();
            e->ignore();
            return;
        }
    }
    QLineEdit::inputMethodEvent(e);
}

void TEsgSpinEdit::SetEditAlign(TEditAlign align)
{
    FEditAlign = align;
    const Qt::Alignment h = align == eaRight    ? Qt::AlignRight
                            : align == eaCenter ? Qt::AlignHCenter
                                                : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

void TEsgSpinEdit::SetSpinFlat(bool on)
{
    FSpinFlat = on;
    FButton->upButton()->setFlat(on);
    FButton->downButton()->setFlat(on);
}

void TEsgSpinEdit::SetSpinTransparent(bool on)
{
    FSpinTransparent = on;
    FButton->upButton()->setTransparent(on);
    FButton->downButton()->setTransparent(on);
}

void TEsgSpinEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // An entry out of range is replaced by the nearest bound; one in range stays as typed.
    // Each value is read once: an empty or "0" date reads as the clock's current time, and two
    // readings on either side of a clock tick differed, which wrote today's date into an edit
    // the user had left empty.
    switch (m_s.type) {
    case sptNormal:
        if (const int v = Value(); CheckValue(v, m_s) != v)
            SetValue(v);
        break;
    case sptFloat:
        if (const double v = FloatValue(); CheckFloatValue(v, m_s) != v)
            SetFloatValue(v);
        break;
    case sptDate:
        if (const TDateTime v = DateValue(); CheckDateValue(v, m_s) != v)
            SetDateValue(v);
        break;
    case sptTime:
        if (const TDateTime v = TimeValue(); CheckDateValue(v, m_s) != v)
            SetTimeValue(v);
        break;
    }
}

void TEsgSpinEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange)
        layoutButton();
}

int TEsgSpinEdit::GetMinHeight() const
{
    const int h = QFontMetrics(font()).height();
    const int hs = QFontMetrics(QApplication::font()).height();
    return h + std::min(h, hs) / 4 + 2 + (hasFrame() ? 4 : 0);
}

void TEsgSpinEdit::SetDirection(TSpinDirection d)
{
    FButton->SetDirection(d);
    layoutButton();
}

void TEsgSpinEdit::layoutButton()
{
    // Inside a frame the pair stands one pixel clear of the frame's inner right and bottom
    // edges; without one (a grid cell) it takes the whole height but the bottom row.
    const int w = FButton->width();
    const int inset = hasFrame() ? 2 : 0;
    const int x = width() - w - inset - 1;
    const int h = height() - 2 * inset - 1;
    if (isRightToLeft()) {
        FButton->setGeometry(width() - x - w, inset, w, h);
        setTextMargins(w + 2, 0, 0, 0);
    } else {
        FButton->setGeometry(x, inset, w, h);
        setTextMargins(0, 0, w + 2, 0);
    }
}

void TEsgSpinEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    // A framed edit too low for its font is raised. A frameless one (the grid's cell editor)
    // keeps the height its host gives it: raised, it would spill over the next row.
    if (hasFrame() && height() < GetMinHeight()) {
        resize(width(), GetMinHeight());
        return;
    }
    layoutButton();
}

}  // namespace zfw
