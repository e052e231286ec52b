#include "grid/edit/EsgCombo.h"

#include "grid/paint/ExtStyleIF.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace zfw {

namespace {

constexpr int kMinButtonWidth = 14;
constexpr int kMaxButtonWidth = 32;
// The frame of a disabled box without DisabledBorder.
constexpr TColor kDisabledFrame = 0xB99D7F;

// Gives the drop-down button the box's ButtonWidth and the edit field the rest; everything
// else is the application style's.
class EsgComboStyle final : public QProxyStyle {
public:
    EsgComboStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override
    {
        QRect r = QProxyStyle::subControlRect(cc, opt, sc, w);
        const auto* box = qobject_cast<const TEsgComboBox*>(w);
        if (cc != CC_ComboBox || !box)
            return r;
        const QRect arrow = QProxyStyle::subControlRect(cc, opt, SC_ComboBoxArrow, w);
        const int left = arrow.right() + 1 - box->buttonWidth();
        if (sc == SC_ComboBoxArrow)
            r.setLeft(left);
        else if (sc == SC_ComboBoxEditField)
            r.setRight(std::min(r.right(), left - 2));
        return r;
    }
};

}  // namespace

TEsgComboBox::TEsgComboBox(QWidget* parent) : QComboBox(parent)
{
    auto* style = new EsgComboStyle;
    style->setParent(this);
    setStyle(style);
    setMaxVisibleItems(8);
    // The flat face lights its button up under the pointer, and the border follows the
    // pointer over the whole box.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The platform's scroll bar width plus 2, kept inside the range the writer accepts.
    m_buttonWidth = std::clamp(ThemePainter(this).scrollBarWidth() + 2, kMinButtonWidth,
                               kMaxButtonWidth);
    setEditable(true);
    connectEditor();
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        Select();
        Change();
    });
}

TEsgComboBox::~TEsgComboBox()
{
    // The label is the parent's child: it goes with the box, not later with the parent.
    delete m_label.data();
}

void TEsgComboBox::connectEditor()
{
    if (QLineEdit* edit = lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this, [this](const QString&) { Change(); });
        // The edit field losing the focus with a text equal to an item is no choice of that
        // item: the box keeps its selection and reports nothing (Qt's own box would select
        // the item and report it as chosen).
        disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
    }
}

void TEsgComboBox::setComboStyle(int style)
{
    const TComboBoxStyle s = style == csDropDownList ? csDropDownList : csDropDown;
    if (s == m_style)
        return;
    const QString keep = text();
    m_style = s;
    // The list style drops the edit field, which the box deletes only later. The field hands
    // its focus to the box, so it counts as focused for as long as the box has the focus, and
    // its deletion took the focus from the box: an exit a moment after the box had opened
    // (the first list a grid's combo editor opened closed at once and wrote its first item).
    // Cut loose from the box, the field goes without touching the focus.
    if (s == csDropDownList)
        if (QLineEdit* edit = lineEdit())
            edit->setFocusProxy(nullptr);
    setEditable(s == csDropDown);
    if (s == csDropDown) {
        connectEditor();
        setEditText(keep);
    }
}

QStringList TEsgComboBox::items() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

void TEsgComboBox::setItems(const QStringList& list)
{
    const QString keep = text();
    clear();
    addItems(list);
    setCurrentIndex(-1);
    if (m_style == csDropDown)
        setEditText(keep);
}

void TEsgComboBox::setItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

QString TEsgComboBox::text() const
{
    if (m_style == csDropDown)
        return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void TEsgComboBox::setText(const QString& t)
{
    setCurrentIndex(findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (m_style == csDropDown)
        setEditText(t);
}

void TEsgComboBox::SelectItem(const QString& t)
{
    const int i = findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        setCurrentIndex(i);
}

void TEsgComboBox::setDroppedDown(bool down)
{
    if (down == m_dropped)
        return;
    if (down)
        showPopup();
    else
        hidePopup();
}

void TEsgComboBox::setDropDownCount(int n) { setMaxVisibleItems(std::max(1, n)); }

void TEsgComboBox::setButtonWidth(int width)
{
    if (width < kMinButtonWidth || width > kMaxButtonWidth)
        return;
    m_buttonWidth = width;
    update();
}

void TEsgComboBox::setDropWidth(int width)
{
    m_dropWidth = std::max(0, width);
    view()->setMinimumWidth(m_dropWidth);
}

void TEsgComboBox::showPopup()
{
    DropDown();
    view()->setMinimumWidth(m_dropWidth);
    // Dropped before the list shows: showing it moves the focus into it, and that focus loss
    // is no leaving of the box. Marked only afterwards, the box took it for an exit and forgot
    // that it had the focus, so once the list was closed it ignored its real focus loss (Tab
    // to another control left the box open over the cell).
    m_dropped = true;
    QComboBox::showPopup();
}

void TEsgComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (!m_dropped)
        return;
    m_dropped = false;
    update();
    DropUp();
}

TColor TEsgComboBox::Color() const { return m_ownColor; }

void TEsgComboBox::SetColor(TColor c)
{
    m_ownColor = c;
    // A flat box took its parent's colour when it became flat; a colour given afterwards is
    // the one it shows (ignored, the caller's colour never appeared while Color() answered it).
    QPalette pal = palette();
    // While the focus colour shows, the new colour is the one the exit returns to: set on the
    // palette now, it hid the focus colour and the exit then put the old colour back over it.
    if (m_focusColored) {
        m_normalBase = toQColor(c, pal);
        return;
    }
    // Likewise a disabled flat box keeps its parent's colour and shows this one once enabled.
    if (m_parentColorForDisable) {
        m_baseBeforeDisable = toQColor(c, pal);
        return;
    }
    pal.setColor(QPalette::Base, toQColor(c, pal));
    setPalette(pal);
}

void TEsgComboBox::SetFlat(bool on)
{
    if (on == FlatStyle)
        return;
    FlatStyle = on;
    QPalette pal = palette();
    const QWidget* parent = parentWidget();
    if (on && m_flatParentColor && parent)
        pal.setColor(QPalette::Base, parent->palette().color(QPalette::Window));
    else
        pal.setColor(QPalette::Base, toQColor(m_ownColor, pal));
    setPalette(pal);
    update();
}

void TEsgComboBox::SetFlatParentColor(bool on)
{
    m_flatParentColor = on;
    if (FlatStyle) {
        FlatStyle = false;
        SetFlat(true);
    }
    update();
}

void TEsgComboBox::flatEnabledChanged()
{
    if (!isEnabled() && FlatStyle && !m_parentColorForDisable) {
        // A disabled flat box blends into its parent, whatever colour it shows.
        m_parentColorForDisable = true;
        QPalette pal = palette();
        m_baseBeforeDisable = pal.color(QPalette::Base);
        if (const QWidget* parent = parentWidget())
            pal.setColor(QPalette::Base, parent->palette().color(QPalette::Window));
        setPalette(pal);
        update();
    } else if (isEnabled() && m_parentColorForDisable) {
        m_parentColorForDisable = false;
        QPalette pal = palette();
        pal.setColor(QPalette::Base, m_baseBeforeDisable);
        setPalette(pal);
        update();
    }
}

void TEsgComboBox::SetEtched(bool on)
{
    if (on == m_etched)
        return;
    m_etched = on;
    update();
}

// Both used to be plain fields: a colour set on a shown box appeared only with the next
// repaint for some other reason.
void TEsgComboBox::SetBorderColor(TColor Value)
{
    if (Value == m_borderColor)
        return;
    m_borderColor = Value;
    update();
}

void TEsgComboBox::SetFlatLineColor(TColor Value)
{
    if (Value == m_flatLineColor)
        return;
    m_flatLineColor = Value;
    update();
}

void TEsgComboBox::showFocus(bool focused)
{
    if (focused && FocusColor != clNone && !m_focusColored) {
        m_normalBase = palette().color(QPalette::Base);
        m_focusColored = true;
        QPalette pal = palette();
        pal.setColor(QPalette::Base, toQColor(FocusColor, pal));
        setPalette(pal);
    } else if (!focused && m_focusColored) {
        m_focusColored = false;
        QPalette pal = palette();
        pal.setColor(QPalette::Base, m_normalBase);
        setPalette(pal);
    }
    // UpdateLabel reads m_hasFocus for the bold label.
    UpdateLabel();
    update();
}

void TEsgComboBox::enterEvent(QEnterEvent* e)
{
    QComboBox::enterEvent(e);
    if (!isEnabled())
        return;
    m_mouseInControl = true;
    if (AutoFocus) {
        const QWidget* w = window();
        if (!w || w->isActiveWindow())
            setFocus(Qt::MouseFocusReason);
    }
    update();
}

void TEsgComboBox::leaveEvent(QEvent* e)
{
    QComboBox::leaveEvent(e);
    m_mouseInControl = false;
    m_buttonHover = false;
    update();
}

void TEsgComboBox::mouseMoveEvent(QMouseEvent* e)
{
    QComboBox::mouseMoveEvent(e);
    const int x = int(e->position().x());
    const bool over = x > width() - m_buttonWidth && x < width();
    if (!m_mouseInControl && isEnabled())
        m_mouseInControl = true;
    if (over != m_buttonHover) {
        m_buttonHover = over;
        update();
    }
}

void TEsgComboBox::KeyDown(int&, Qt::KeyboardModifiers) {}
void TEsgComboBox::KeyPress(QChar&) {}
void TEsgComboBox::Change() { Q_EMIT changed(); }
void TEsgComboBox::Select() { Q_EMIT selected(); }
void TEsgComboBox::DropDown() { Q_EMIT droppingDown(); }
void TEsgComboBox::DropUp() { Q_EMIT droppedUp(); }
void TEsgComboBox::DoEnter() { Q_EMIT entered(); }
void TEsgComboBox::DoExit() { Q_EMIT exited(); }

void TEsgComboBox::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    KeyDown(key, e->modifiers());
    if (key == 0) {
        e->accept();
        return;
    }
    // Control characters (Enter, Esc, Backspace, Tab) reach the character hook as well.
    const QString typed = e->text();
    QChar ch = typed.isEmpty() ? QChar() : typed.at(0);
    if (!ch.isNull()) {
        KeyPress(ch);
        if (ch.isNull()) {
            e->accept();
            return;
        }
    }
    if (key == e->key() && (typed.isEmpty() || ch == typed.at(0))) {
        QComboBox::keyPressEvent(e);
        return;
    }
    QKeyEvent replaced(e->type(), key, e->modifiers(), ch.isNull() ? QString() : QString(ch),
                       e->isAutoRepeat());
    QComboBox::keyPressEvent(&replaced);
}

void TEsgComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    // The list taking and giving back the focus is no entering or leaving of the box.
    if (e->reason() == Qt::PopupFocusReason || m_hasFocus)
        return;
    m_hasFocus = true;
    showFocus(true);
    DoEnter();
}

void TEsgComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason || m_dropped || !m_hasFocus)
        return;
    m_hasFocus = false;
    showFocus(false);
    DoExit();
}

QRect TEsgComboBox::flatButtonRect() const
{
    // The box's rectangle from width - ButtonWidth + 2 to its right edge, one pixel in on
    // each side.
    return QRect(QPoint(width() - m_buttonWidth + 3, 1), QPoint(width() - 2, height() - 2));
}

void TEsgComboBox::paintEvent(QPaintEvent* e)
{
    QComboBox::paintEvent(e);
    const bool focused = m_hasFocus || m_dropped;
    const bool own = !(IsVista && ButtonColor == clNone)
                     && (FlatStyle || ButtonColor != clNone || m_borderColor != clNone
                         || (FocusBorderColor != clNone && focused)
                         || (!isEnabled() && !DisabledBorder));
    if (!own)
        return;
    // Over the style's face: the drop button, then the border.
    QPainter p(this);
    if (m_style != csSimple && layoutDirection() == Qt::LeftToRight)
        paintDropButton(p);
    if (layoutDirection() == Qt::LeftToRight)
        paintBorder(p);
}

void TEsgComboBox::paintDropButton(QPainter& p) const
{
    const QPalette& pal = palette();
    // The strip the button stands in shows the box's colour and the button only: neither the
    // style's own arrow nor the text reaches into it.
    const int stripLeft = width() - m_buttonWidth - 4;
    p.fillRect(QRect(stripLeft, 0, width() - stripLeft, height()), pal.color(QPalette::Base));
    const QRect b = flatButtonRect();
    // Held is a mouse button down as the box paints, wherever it was pressed.
    const bool held = (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton))
                      != Qt::NoButton;
    const bool hot = m_buttonHover;
    if (ButtonColor == clNone) {
        // The desktop's drop button: pressed only while a button is held with the list open,
        // hot only under the pointer with nothing held and the list closed.
        ThemePartState state = ThemePartState::Hot;
        if (!isEnabled())
            state = ThemePartState::Disabled;
        else if (held && m_dropped)
            state = ThemePartState::Pressed;
        else if (held || !hot || m_dropped)
            state = ThemePartState::Normal;
        ThemePainter(this).drawDropDownButton(p, b, state);
        return;
    }
    TColor face = ButtonColor;
    if (hot && held && ButtonColorDown != clNone)
        face = ButtonColorDown;
    else if (hot && ButtonColorHot != clNone)
        face = ButtonColorHot;
    // The fill sits one pixel left of the button and one pixel in from its top and bottom.
    const QRect fill = b.adjusted(-1, 1, -1, -1);
    p.fillRect(fill, toQColor(face, pal));
    if (ButtonBorderColor != clNone) {
        p.setPen(toQColor(ButtonBorderColor, pal));
        p.drawLine(fill.topLeft(), fill.bottomLeft());
    }
    TColor arrow = ButtonTextColor;
    if (held && ButtonTextColorDown != clNone)
        arrow = ButtonTextColorDown;
    else if (hot && ButtonTextColorHot != clNone)
        arrow = ButtonTextColorHot;
    const QColor c = toQColor(arrow == clNone ? TColor(clBlack) : arrow, pal);
    const QPolygon tri({QPoint(b.left() + 4, b.top() + 7), QPoint(b.left() + 10, b.top() + 7),
                        QPoint(b.left() + 7, b.top() + 10)});
    p.setPen(c);
    p.setBrush(c);
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
}

void TEsgComboBox::paintBorder(QPainter& p) const
{
    const QPalette& pal = palette();
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const bool focused = m_hasFocus || m_dropped;
    if (isEnabled() && !FlatStyle && m_borderColor == clNone && FocusBorderColor == clNone)
        return;
    if (IsVista && m_borderColor == clNone)
        return;
    const auto frame = [&p](const QRect& at, const QColor& colour) {
        p.setPen(colour);
        p.setBrush(Qt::NoBrush);
        p.drawRect(at);
    };
    if (!isEnabled() && !DisabledBorder) {
        frame(r, toQColor(kDisabledFrame, pal));
    } else if (m_borderColor != clNone && !(focused && FocusBorderColor != clNone)) {
        frame(r, toQColor(m_borderColor, pal));
    } else if (FocusBorderColor != clNone) {
        if (focused)
            frame(r, toQColor(FocusBorderColor, pal));
    } else {
        paintDefaultBorder(p, focused);
    }
    // Themed controls draw a button smaller than the box's; where the desktop's button fills
    // its place (IsWinXP) the gap around it stays as it is, otherwise it gets the button face
    // while the box is at rest, so that the button does not float in the edit colour.
    if (IsWinXP || m_mouseInControl || focused)
        return;
    const QRect around(width() - m_buttonWidth, 3, m_buttonWidth - 3, height() - 6);
    const QRect inside = around.adjusted(2, 1, -1, -1);
    QRegion ring(around);
    ring -= QRegion(inside);
    p.save();
    p.setClipRegion(ring);
    p.fillRect(around, toQColor(clBtnFace, pal));
    p.restore();
}

void TEsgComboBox::paintDefaultBorder(QPainter& p, bool focused) const
{
    const QPalette& pal = palette();
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const auto frame = [&p](const QRect& at, const QColor& colour) {
        p.setPen(colour);
        p.setBrush(Qt::NoBrush);
        p.drawRect(at);
    };
    // The default flat border: the parent's colour outside the box's own, so that the box
    // shows no frame of its own until it is hot or focused (with FocusBorder: a sunken edge).
    const bool lit = (m_mouseInControl || focused) && FocusBorder;
    const QWidget* parent = parentWidget();
    const QColor outer = lit ? toQColor(clBtnFace, pal)
                             : (parent ? parent->palette().color(QPalette::Window)
                                       : pal.color(QPalette::Window));
    const QColor inner = pal.color(QPalette::Base);
    // Lines run on the outermost pixels (a frame of r covers one pixel more each way).
    const QRect px = rect();
    if (lit) {
        p.setPen(toQColor(clBtnShadow, pal));
        p.drawLine(px.topLeft(), px.topRight());
        p.drawLine(px.topLeft(), px.bottomLeft());
        p.setPen(toQColor(clBtnHighlight, pal));
        p.drawLine(px.bottomLeft(), px.bottomRight());
        p.drawLine(px.topRight(), px.bottomRight());
        frame(r.adjusted(1, 1, -1, -1), outer);
        frame(r.adjusted(2, 2, -2, -2), inner);
    } else {
        frame(r, outer);
        frame(r.adjusted(1, 1, -1 - m_buttonWidth, -1), outer);
        frame(r.adjusted(2, 2, -2 - m_buttonWidth, -2), inner);
    }
    if (FlatStyle && m_flatLineColor != clNone) {
        const QRect in = r.adjusted(2, 2, -2, -2);
        p.setPen(toQColor(m_flatLineColor, pal));
        p.drawLine(in.left() - 2, px.bottom(), in.right() - m_buttonWidth - 1, px.bottom());
    }
}

}  // namespace zfw
