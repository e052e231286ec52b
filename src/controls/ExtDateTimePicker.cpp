#include "controls/ExtDateTimePicker.h"

#include "controls/CaptionLabel.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace zfw {

// Flat picker

TEsgDateTimePicker::TEsgDateTimePicker(QWidget* parent) : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

int TEsgDateTimePicker::buttonWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
}

void TEsgDateTimePicker::SetMetroStyle(bool on)
{
    if (on == FMetroStyle)
        return;
    FMetroStyle = on;
    update();
}

void TEsgDateTimePicker::SetBorderColor(TColor c)
{
    if (c == FBorderColor)
        return;
    FBorderColor = c;
    update();
}

void TEsgDateTimePicker::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    update();
}

void TEsgDateTimePicker::SetCtl3D(bool on)
{
    if (on == FCtl3D)
        return;
    FCtl3D = on;
    update();
}

QColor TEsgDateTimePicker::flatOutlineColor() const
{
    const QWidget* parent = parentWidget();
    if (FBorderStyle == bsNone && parent)
        return parent->palette().color(parent->backgroundRole());
    if (traits.themed)
        return toQColor(kDisabledFrame, palette());
    if (FBorderColor != clNone)
        return toQColor(FBorderColor, palette());
    return {};
}

void TEsgDateTimePicker::mouseMoveEvent(QMouseEvent* event)
{
    QDateTimeEdit::mouseMoveEvent(event);
    const int x = int(event->position().x());
    const bool hover = x > width() - buttonWidth() && x < width();
    if (hover != FButtonHover) {
        FButtonHover = hover;
        update();
    }
}

void TEsgDateTimePicker::enterEvent(QEnterEvent* event)
{
    QDateTimeEdit::enterEvent(event);
    if (!FMouseInControl && isEnabled()) {
        FMouseInControl = true;
        update();
    }
}

QWidget* TEsgDateTimePicker::openCalendar() const
{
    QWidget* popup = calendarPopup() && calendarWidget() ? calendarWidget()->window() : nullptr;
    return popup && popup != window() && popup->isVisible() ? popup : nullptr;
}

void TEsgDateTimePicker::leaveEvent(QEvent* event)
{
    QDateTimeEdit::leaveEvent(event);
    // The calendar opened by a press takes the pointer while the button is still held; the
    // pointer has not left the button, which shows pressed until the release.
    if (QWidget* popup = openCalendar();
        popup && (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton))) {
        popup->installEventFilter(this);
        update();
        return;
    }
    FMouseInControl = false;
    FButtonHover = false;
    update();
}

bool TEsgDateTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && openCalendar() == watched) {
        update();
    } else if (event->type() == QEvent::Hide && calendarWidget()
               && watched == calendarWidget()->window()) {
        watched->removeEventFilter(this);
        const QPoint at = mapFromGlobal(QCursor::pos());
        FMouseInControl = isEnabled() && rect().contains(at);
        FButtonHover = FMouseInControl && at.x() > width() - buttonWidth();
        update();
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void TEsgDateTimePicker::focusInEvent(QFocusEvent* event)
{
    QDateTimeEdit::focusInEvent(event);
    FHasFocus = true;
    update();
}

void TEsgDateTimePicker::focusOutEvent(QFocusEvent* event)
{
    QDateTimeEdit::focusOutEvent(event);
    FHasFocus = false;
    update();
}

void TEsgDateTimePicker::paintEvent(QPaintEvent* event)
{
    QDateTimeEdit::paintEvent(event);
    QPainter p(this);
    const QPalette& pal = palette();
    if (flatOutline()) {
        // Flat on its parent: the edge in the outline colour, and the line inside it along the
        // left and top in the parent's, where the raised border's shadow would be.
        const QColor outline = flatOutlineColor();
        const int w = width(), h = height();
        if (outline.isValid()) {
            p.setPen(outline);
            p.drawRect(0, 0, w - 1, h - 1);
        }
        if (const QWidget* parent = parentWidget()) {
            p.setPen(parent->palette().color(parent->backgroundRole()));
            p.drawLine(1, h - 2, 1, 1);
            p.drawLine(1, 1, w - 1, 1);
        }
    }
    if (!metroActive())
        return;
    // The drop button, over the style's own, for the kinds that have a calendar.
    if (calendarPopup() && displayedSections() & QDateTimeEdit::DateSections_Mask) {
        // The style's button is wider than the metro one: what would show of it left of the
        // metro button is wiped out in the field's colour first.
        const int right = width();
        const QRect wipe = traits.themed
                               ? QRect(QPoint(right - buttonWidth() - styleButtonWipe(), 1),
                                       QPoint(right - 1, height() - 1))
                               : QRect(QPoint(right - buttonWidth() - 2, 4),
                                       QPoint(right - 3, height() - 5));
        p.fillRect(wipe, pal.color(QPalette::Base));
        const QRect r(width() - buttonWidth() + 2 - 1, 1, buttonWidth() - 2, height() - 2);
        const bool buttonDown = QGuiApplication::mouseButtons()
                                & (Qt::LeftButton | Qt::RightButton);
        const bool held = FButtonHover && buttonDown;
        if (ButtonColor != clNone) {
            TColor face = FButtonHover ? ButtonColorHot : ButtonColor;
            if (held)
                face = ButtonColorDown;
            p.fillRect(r, toQColor(face, pal));
            if (ButtonBorderColor != clNone) {
                p.setPen(toQColor(ButtonBorderColor, pal));
                p.drawLine(r.topLeft(), r.bottomLeft());
            }
            const TColor arrow = held ? ButtonTextColorDown : ButtonTextColor;
            const QColor c = toQColor(arrow == clNone ? clBlack : arrow, pal);
            const QPoint pts[3] = {r.topLeft() + QPoint(5, 7), r.topLeft() + QPoint(11, 7),
                                   r.topLeft() + QPoint(8, 10)};
            p.setPen(c);
            p.setBrush(c);
            p.drawPolygon(pts, 3);
        } else {
            QStyleOption opt;
            opt.initFrom(this);
            opt.rect = r;
            // Pressed only while the calendar it opened is up; hot only while it is closed.
            const bool dropped = openCalendar() != nullptr;
            opt.state.setFlag(QStyle::State_MouseOver, FButtonHover && !buttonDown && !dropped);
            opt.state.setFlag(QStyle::State_Sunken, buttonDown && dropped);
            p.fillRect(r, pal.color(QPalette::Button));
            style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, this);
        }
    }
    drawMetroBorders(p);
}

void TEsgDateTimePicker::drawMetroBorders(QPainter& p)
{
    if (isEnabled() && FBorderColor == clNone)
        return;
    const QPalette& pal = palette();
    const int w = width(), h = height(), bw = buttonWidth();
    p.save();
    p.setBrush(Qt::NoBrush);
    if (!isEnabled() && traits.themed) {
        p.setPen(toQColor(kDisabledFrame, pal));
        p.drawRect(0, 0, w - 1, h - 1);
    } else if (FBorderColor != clNone) {
        p.setPen(toQColor(FBorderColor, pal));
        p.drawRect(0, 0, w - 1, h - 1);
    } else {
        // Disabled in the classic look without a border colour: two rings in the parent's
        // colour (the inner one leaving the button alone), then one in the field's.
        const QWidget* parent = parentWidget();
        const QColor around = parent ? parent->palette().color(parent->backgroundRole())
                                     : pal.color(QPalette::Window);
        p.setPen(around);
        p.drawRect(0, 0, w - 1, h - 1);
        p.drawRect(1, 1, w - 3 - bw, h - 3);
        p.setPen(pal.color(QPalette::Base));
        p.drawRect(2, 2, w - 5 - bw, h - 5);
    }
    if (!traits.themed) {
        // The classic look frames the button area: raised while the pointer is over the picker
        // or it has the focus (flat while the calendar is open), else in the button face. The
        // arrow's area inside is left alone.
        const QRect inner(QPoint(w - bw + 4, 4), QPoint(w - 5, h - 5));
        const QRect r(QPoint(w - bw, 2), QPoint(w - 3, h - 3));
        QRegion clip(r);
        clip -= inner;
        p.setClipRegion(clip);
        if (FMouseInControl || FHasFocus) {
            if (openCalendar())
                qDrawPlainRect(&p, r, pal.color(QPalette::Dark), 1, nullptr);
            else
                qDrawWinPanel(&p, r, pal, false, nullptr);
        } else {
            p.fillRect(r.adjusted(0, 1, -1, -1), pal.color(QPalette::Button));
        }
    }
    p.restore();
}

// AutoTab

TCustomDateTimePicker::TCustomDateTimePicker(QWidget* parent) : TEsgDateTimePicker(parent)
{
    SetCtl3D(false);
    SetBorderColor(clBlack);
}

void TCustomDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    const bool digit = t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9';
    if (digit && FAutoTab) {
        m_before = dateTime();
        m_sectionBefore = currentSectionIndex();
        TEsgDateTimePicker::keyPressEvent(event);
        // After the digit has been taken, not inside its handling.
        QMetaObject::invokeMethod(
            this, [this] { UpdateDateTimeParts(); }, Qt::QueuedConnection);
        return;
    }
    TEsgDateTimePicker::keyPressEvent(event);
}

void TCustomDateTimePicker::paintEvent(QPaintEvent* event)
{
    TEsgDateTimePicker::paintEvent(event);
    // The metro look's frame stays on top; a bordered picker keeps the style's border.
    if (Ctl3D() || metroActive())
        return;
    // Flat on its parent: the edge, and the line inside it along the left and top, take the
    // parent's colour, so that no border of the style shows (without themes a whole second
    // ring does). A picker without a parent outlines itself in its frame colour.
    const QWidget* parent = parentWidget();
    const QColor outline = flatOutlineColor();
    if (!outline.isValid())
        return;
    const int w = width(), h = height();
    QPainter p(this);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    if (parent) {
        p.setPen(parent->palette().color(parent->backgroundRole()));
        p.drawLine(1, h - 2, 1, 1);
        p.drawLine(1, 1, w - 1, 1);
    }
    if (!traits.themed) {
        p.setPen(outline);
        p.drawRect(1, 1, w - 3, h - 3);
    }
}

// QDateTimeEdit itself moves to the next part once a part is complete; the check only moves on
// where it has not (a part that took its last digit but is not yet full, like an hour "3").
void TCustomDateTimePicker::UpdateDateTimeParts()
{
    const QTime a = m_before.time(), b = time();
    const bool changed = a.hour() != b.hour() || a.minute() != b.minute()
                         || a.second() != b.second();
    const QString part = sectionText(currentSection());
    if (changed && currentSectionIndex() == m_sectionBefore && part.size() >= 2)
        setCurrentSectionIndex(qMin(currentSectionIndex() + 1, sectionCount() - 1));
}

// Picker with companion and label

TExtDateTimePicker::TExtDateTimePicker(QWidget* parent) : TCustomDateTimePicker(parent)
{
    embedded = false;
    SetCtl3D(true);
    SetBorderStyle(bsSingle);
    SetKind(dkDateTime);
    // Clicks on the text are the picker's clicks.
    lineEdit()->installEventFilter(this);
}

TExtDateTimePicker::~TExtDateTimePicker()
{
    // The label's, the text's and the companion's own destruction still send events through
    // this filter; this half-destroyed picker must not hear them.
    if (QLabel* label = FLabel.data()) {
        label->removeEventFilter(this);
        delete label;
    }
    if (QLineEdit* text = lineEdit())
        text->removeEventFilter(this);
    stopWatchingCompanion();
    // The check box is the picker's own part on its parent; it used to stay behind, live and
    // clickable, after the picker had gone.
    delete m_check.data();
}

void TExtDateTimePicker::stopWatchingCompanion()
{
    if (TCustomDateTimePicker* companion = FTimePicker.data()) {
        companion->removeEventFilter(this);
        if (auto* text = companion->findChild<QLineEdit*>())
            text->removeEventFilter(this);
    }
}

LocaleFormats TExtDateTimePicker::localeFormats() const
{
    return m_fixedLocale ? *m_fixedLocale : LocaleFormats::fromQLocale(QLocale());
}

void TExtDateTimePicker::SetKind(TExtDateTimeKind kind)
{
    if (kind == FKind && (kind != dkDateTime || FTimePicker))
        return;
    // A date-only format resets the edit's time of day to midnight: the picker used to lose
    // the time its companion showed when switched to the date kind (and its own time when
    // switched from it), though it holds a whole date and time in every kind.
    const QDateTime keep = DateTime();
    FKind = kind;
    const LocaleFormats loc = localeFormats();
    setDisplayFormat(
        ToQtDisplayFormat(kind == dkTime ? loc.longTimeFormat : loc.shortDateFormat, loc));
    setCalendarPopup(kind != dkTime);
    setDateTime(keep);
    if (kind == dkDateTime && !FTimePicker) {
        FTimePicker = new TCustomDateTimePicker(this);
        FTimePicker->SetBorderColor(clNone);
        FTimePicker->setCalendarPopup(false);
        FTimePicker->setFrame(false);
        FTimePicker->SetAutoTab(AutoTab());
        FTimePicker->setDateTime(dateTime());
        // A click on the companion is a click on the picker; most land on its text.
        FTimePicker->installEventFilter(this);
        if (auto* text = FTimePicker->findChild<QLineEdit*>())
            text->installEventFilter(this);
        connect(FTimePicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
            DoChange();
            if (OnTimeChange)
                OnTimeChange();
        });
    } else if (kind != dkDateTime && FTimePicker) {
        stopWatchingCompanion();
        delete FTimePicker.data();
    }
    UpdateTimePicker();
}

void TExtDateTimePicker::UpdateTimePicker()
{
    if (!FTimePicker)
        return;
    const LocaleFormats loc = localeFormats();
    FTimePicker->setDisplayFormat(
        ToQtDisplayFormat(FTimeFormat.isEmpty() ? loc.longTimeFormat : FTimeFormat, loc));
    FTimePicker->setEnabled(isEnabled() && Checked());
    FTimePicker->setFont(font());
    const QFontMetrics fm(font());
    const int a = fm.horizontalAdvance(FTimePicker->text().left(255)) + 31;
    const int b = 0;
    // The themed drop button is wider, except in the metro look which paints its own; without
    // themes the sunken frame takes one more pixel on each side.
    const int gap = traits.themed && !metroActive() ? 34 : 21;
    const int inset = traits.themed ? 1 : 2;
    FTimePicker->setGeometry(qMax(1, width() - a - gap - b), inset, a, height() - 2 * inset - b);
    FTimePicker->setVisible(FKind == dkDateTime);
}

QDateTime TExtDateTimePicker::DateTime() const
{
    if (FTimePicker)
        return QDateTime(date(), FTimePicker->time());
    return dateTime();
}

void TExtDateTimePicker::SetDateTime(const QDateTime& value)
{
    const QTime t = value.time();
    const QDateTime v(value.date(), QTime(t.hour(), t.minute(), t.second()));
    setDateTime(v);
    if (FTimePicker)
        FTimePicker->setDateTime(v);
}

void TExtDateTimePicker::SetDate(const QDate& d)
{
    const QTime t = DateTime().time();
    SetDateTime(QDateTime(d, QTime(t.hour(), t.minute(), t.second())));
}

QTime TExtDateTimePicker::Time() const
{
    return FKind == dkDateTime && FTimePicker ? FTimePicker->time() : time();
}

void TExtDateTimePicker::SetTime(const QTime& t)
{
    setTime(t);
    if (FTimePicker)
        FTimePicker->setTime(t);
    UpdateTimePicker();
}

void TExtDateTimePicker::SetTimeFormat(const QString& format)
{
    FTimeFormat = format;
    if (FKind == dkTime)
        setDisplayFormat(ToQtDisplayFormat(format, localeFormats()));
    UpdateTimePicker();
}

void TExtDateTimePicker::SetAutoTab(bool on)
{
    TCustomDateTimePicker::SetAutoTab(on);
    if (FTimePicker)
        FTimePicker->SetAutoTab(on);
}

void TExtDateTimePicker::UpdateDateTimeParts()
{
    if (FKind == dkTime) {
        TCustomDateTimePicker::UpdateDateTimeParts();
        return;
    }
    const QDate a = m_before.date(), b = date();
    const bool day = a.day() != b.day(), month = a.month() != b.month(),
               year = a.year() != b.year();
    // The part the format shows last hands on to the companion; the others to the next part.
    // The format shown, which a caller may have set in place of the locale's.
    const QString f = displayFormat().trimmed().toLower();
    const QChar last = f.isEmpty() ? QChar() : f.back();
    const bool lastDone = f.isEmpty() ? (!day && !month && year)
                                      : ((day && last == u'd') || (month && last == u'm')
                                         || (year && last == u'y'));
    const bool onLastPart = m_sectionBefore == sectionCount() - 1;
    const QString part = sectionText(currentSection());
    const bool full = part.size() >= (currentSection() == QDateTimeEdit::YearSection ? 4 : 2);
    if (lastDone && onLastPart && full) {
        if (FTimePicker)
            FTimePicker->setFocus(Qt::TabFocusReason);
    } else if ((day || month || year) && currentSectionIndex() == m_sectionBefore && full) {
        setCurrentSectionIndex(qMin(currentSectionIndex() + 1, sectionCount() - 1));
    }
}

void TExtDateTimePicker::SetShowCheckbox(bool on)
{
    if (on && !m_check) {
        m_check = new QCheckBox(parentWidget());
        m_check->setChecked(true);
        connect(m_check, &QCheckBox::toggled, this, [this](bool) { UpdateTimePicker(); });
    } else if (!on && m_check) {
        delete m_check.data();
    }
    UpdateLabel();
}

void TExtDateTimePicker::SetLabelCaption(const QString& caption)
{
    if (!FLabel) {
        FLabel = new QLabel(parentWidget());
        FLabel->setBuddy(this);
        FLabel->installEventFilter(this);
    }
    FLabel->setText(caption);
    UpdateLabel();
}

bool TExtDateTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    // A label being destroyed (with its parent) is no QLabel any more: qobject_cast says so
    // without reading it as one.
    if (auto* label = qobject_cast<QLabel*>(watched); label && label == FLabel)
        reportCaptionLabelClicks(*label, event, OnLabelClick, OnLabelDblClick);
    if (FTimePicker && watched == FTimePicker && event->type() == QEvent::KeyPress
        && !m_resendingKey)
        return companionKey(static_cast<QKeyEvent*>(event));
    const bool clickable = watched == lineEdit()
                           || (FTimePicker
                               && (watched == FTimePicker || watched->parent() == FTimePicker));
    if (clickable && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        DoClick();
    return TCustomDateTimePicker::eventFilter(watched, event);
}

void TExtDateTimePicker::DoChange() { emit dateTimeChanged(DateTime()); }

void TExtDateTimePicker::DoClick()
{
    if (OnClick)
        OnClick();
}

void TExtDateTimePicker::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(key, shift);
}

// The companion's keys used to stop at the companion, except those it left alone: a caller
// (or a derived editor) watching the picker's keys missed the digits and arrows typed into
// the time. They are heard first, and the companion edits with what is left of them.
bool TExtDateTimePicker::companionKey(QKeyEvent* event)
{
    int key = event->key();
    KeyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return true;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || !typed.at(0).isPrint())
        return false;
    QChar ch = typed.at(0);
    DoTimePickerKeyPress(ch);
    if (ch == typed.at(0))
        return false;
    event->accept();
    if (ch.isNull())
        return true;
    QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), QString(ch),
                      event->isAutoRepeat(), event->count());
    m_resendingKey = true;
    QCoreApplication::sendEvent(FTimePicker, &changed);
    m_resendingKey = false;
    return true;
}

void TExtDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    // A key the companion left alone goes on to the picker: KeyDown has heard it already.
    const QWidget* focus = QApplication::focusWidget();
    const bool fromCompanion = FTimePicker && focus
                               && (focus == FTimePicker || FTimePicker->isAncestorOf(focus));
    if (!fromCompanion) {
        int key = event->key();
        KeyDown(key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    TCustomDateTimePicker::keyPressEvent(event);
}

void TExtDateTimePicker::SetLabelFont(const QFont& font)
{
    // Once Loaded has made the label follow the parent's font, a label font written while the
    // picker still takes its parent's font is not taken: the label would not show it, and
    // LabelFont would answer a font nobody sees. Before Loaded (and in a picker built in code
    // that never runs it) this writer is the only way to give the label a font, so it takes it.
    if (FParentFnt && ParentFont())
        return;
    FLabelFont = font;
    UpdateLabel();
}

void TExtDateTimePicker::Loaded()
{
    SetKind(FKind);
    UpdateTimePicker();
    if (FLabel)
        FLabel->setEnabled(isEnabled() || FLabelAlwaysEnabled);
    FParentFnt = ParentFont();
    UpdateLabel();
}

void TExtDateTimePicker::SetLabelTransparent(bool on)
{
    FLabelTransparent = on;
    UpdateLabel();
}

void TExtDateTimePicker::SetLabelAlwaysEnabled(bool on)
{
    FLabelAlwaysEnabled = on;
    UpdateLabel();
}

void TExtDateTimePicker::focusInEvent(QFocusEvent* event)
{
    TCustomDateTimePicker::focusInEvent(event);
    UpdateLabel();
}

void TExtDateTimePicker::focusOutEvent(QFocusEvent* event)
{
    TCustomDateTimePicker::focusOutEvent(event);
    UpdateLabel();
}

void TExtDateTimePicker::mouseReleaseEvent(QMouseEvent* event)
{
    TCustomDateTimePicker::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        DoClick();
}

void TExtDateTimePicker::SetLabelPosition(TLabelPosition pos)
{
    // The picker knows the first 13 positions.
    FLabelPosition = pos > lpRighBottom ? lpLeftTop : pos;
    UpdateLabel();
}

void TExtDateTimePicker::SetLabelMargin(int m)
{
    FLabelMargin = m;
    UpdateLabel();
}

void TExtDateTimePicker::UpdateLabel()
{
    if (m_check) {
        if (m_check->parentWidget() != parentWidget())
            m_check->setParent(parentWidget());
        m_check->adjustSize();
        m_check->move(geometry().right() + 3, y() + (height() - m_check->height()) / 2);
        m_check->setVisible(isVisible());
    }
    if (!FLabel)
        return;
    if (FLabel->parentWidget() != parentWidget())
        FLabel->setParent(parentWidget());
    QFont font = FParentFnt ? this->font() : FLabelFont;
    // FocusLabel marks the picker that has the focus by a bold label.
    if (FocusLabel && hasFocus())
        font.setBold(true);
    applyCaptionLabelLook(*FLabel, font, FLabelTransparent);
    FLabel->setEnabled(isEnabled() || FLabelAlwaysEnabled);
    FLabel->adjustSize();
    const int tw = QFontMetrics(FLabel->font()).horizontalAdvance(FLabel->text());
    FLabel->move(LabelTopLeft(FLabelPosition, geometry(), FLabel->size(), tw, FLabelMargin));
    FLabel->setVisible(isVisible());
}

void TExtDateTimePicker::resizeEvent(QResizeEvent* event)
{
    TCustomDateTimePicker::resizeEvent(event);
    UpdateTimePicker();
    UpdateLabel();
}

void TExtDateTimePicker::moveEvent(QMoveEvent* event)
{
    TCustomDateTimePicker::moveEvent(event);
    UpdateLabel();
}

void TExtDateTimePicker::changeEvent(QEvent* event)
{
    TCustomDateTimePicker::changeEvent(event);
    // The label and the check box sit on the picker's parent. They used to stay behind on the
    // old parent until the picker was next shown, and went with it when that parent went.
    if (event->type() == QEvent::ParentChange)
        UpdateLabel();
    // Once the label follows the picker's font, a font the picker took from its parent goes to
    // the label as well. (Before Loaded the label keeps LabelFont: applying the parent's font
    // then lasted only until the label's next update put LabelFont back.)
    if (event->type() == QEvent::FontChange && FParentFnt && ParentFont())
        UpdateLabel();
    if (event->type() == QEvent::EnabledChange) {
        if (FLabel && !FLabelAlwaysEnabled)
            FLabel->setEnabled(isEnabled());
        UpdateTimePicker();
    }
}

void TExtDateTimePicker::showEvent(QShowEvent* event)
{
    TCustomDateTimePicker::showEvent(event);
    UpdateLabel();
}

void TExtDateTimePicker::hideEvent(QHideEvent* event)
{
    TCustomDateTimePicker::hideEvent(event);
    if (FLabel)
        FLabel->hide();
    if (m_check)
        m_check->hide();
}

}  // namespace zfw
