#include "controls/ExtTimePickerDropDown.h"

#include "controls/ExtDropDownForm.h"
#include "controls/core/TimeText.h"
#include "platform/Colors.h"

#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeEdit>

namespace zfw {

namespace {

constexpr int kWatchSide = 170;

// The first character of the locale's time format that separates the hour from the minute.
QChar localeTimeSeparator()
{
    const QString f = QLocale().timeFormat(QLocale::ShortFormat);
    const qsizetype h = f.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    if (h >= 0)
        for (qsizetype i = h; i < f.size(); ++i)
            if (!f.at(i).isLetter() && f.at(i) != u'\'' && !f.at(i).isSpace())
                return f.at(i);
    return u':';
}

}  // namespace

TExtTimePickerDropDown::TExtTimePickerDropDown(QWidget* parent, IClipboard* clipboard,
                                               IClock* clock)
    : TExtCustomDropDown(parent, clipboard, clock), m_sep(localeTimeSeparator())
{
    SetEditorEnabled(false);
    DropDownEnabled = true;
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    SetEditType(etValidChars);
    setTimeSeparator(m_sep);
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    // The base applied its style before this override existed: the face takes the style's
    // colours from the start.
    ApplyWatchComponentStyle(GetComponentStyle(), FWatchAppearance);
}

TExtTimePickerDropDown::~TExtTimePickerDropDown() = default;

void TExtTimePickerDropDown::setTimeSeparator(QChar sep)
{
    m_sep = sep;
    SetValidChars(QStringLiteral("0123456789 ") + sep);
    writeText();
}

void TExtTimePickerDropDown::writeText()
{
    FInternalCall = true;
    SetEditText(FormatTimeText(FTime, m_sep, FShowSeconds));
    FInternalCall = false;
}

void TExtTimePickerDropDown::SetTime(const QTime& t)
{
    const QTime v = t.isValid() ? t : QTime(0, 0);
    if (v == FTime)
        return;
    FTime = v;
    writeText();
    if (DroppedDown() && FExtWatch) {
        FExtWatch->SetTime(v);
        if (ShowTimePicker && FDateTimePicker)
            FDateTimePicker->setTime(v);
    }
}

void TExtTimePickerDropDown::SetShowSeconds(bool on)
{
    if (on == FShowSeconds)
        return;
    FShowSeconds = on;
    writeText();
}

void TExtTimePickerDropDown::SetComponentStyle(TVKTStyle style)
{
    TExtCustomDropDown::SetComponentStyle(style);
    ApplyWatchComponentStyle(style, FWatchAppearance);
}

void TExtTimePickerDropDown::setPart(const QTime& t)
{
    if (t == FTime)
        return;
    SetTime(t);
    if (OnTimeChange)
        OnTimeChange();
}

void TExtTimePickerDropDown::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if ((key != Qt::Key_Up && key != Qt::Key_Down)
        || (modifiers & (Qt::AltModifier | Qt::ControlModifier)))
        return;
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const int p = qMax(0, caret - int(Prefix().size()));
    const TimeField field = FieldAtCaret(GetText(), p, m_sep, FShowSeconds);
    setPart(StepTimeField(FTime, field, key == Qt::Key_Down));
    setCursorPosition(caret);
}

// Reads a complete typed text back. An incomplete text waits; a text naming no time (an hour
// of 25) leaves Time as it was instead of failing.
void TExtTimePickerDropDown::Change()
{
    if (FInternalCall)
        return;
    const auto t = ParseTimeText(GetText(), m_sep, FShowSeconds);
    if (!t)
        return;
    FTime = *t;
    const QString formatted = FormatTimeText(FTime, m_sep, FShowSeconds);
    if (formatted != GetText() && t->minute() == 0 && t->second() == 0) {
        const int caret = cursorPosition();
        writeText();
        setCursorPosition(qMin(caret, int(text().size())));
    }
}

void TExtTimePickerDropDown::WatchChanged()
{
    const QTime t = FExtWatch->Time();
    if (FDateTimePicker && FDateTimePicker->isVisible() && FDateTimePicker->time() != t) {
        const QSignalBlocker block(FDateTimePicker);
        FDateTimePicker->setTime(t);
    }
    // Every change made on the face is reported, with or without the companion edit.
    const bool changed = t != FTime;
    SetTime(t);
    if (changed && OnTimeChange)
        OnTimeChange();
}

void TExtTimePickerDropDown::DoBeforeDropDown()
{
    TExtCustomDropDown::DoBeforeDropDown();
    // A click elsewhere keeps the time set on the face; only Esc puts the old one back.
    FDropDownForm->CancelOnDeActivate = false;
    if (!FPanelCtrl) {
        FPanelCtrl = new QWidget(FDropDownForm);
        FPanelCtrl->setAutoFillBackground(true);
        FPanelCtrl->installEventFilter(this);
        FExtWatch = new TExtWatch(FPanelCtrl, &clock());
    }
    FPanelCtrl->resize(kWatchSide, kWatchSide);
    QPalette pal = FPanelCtrl->palette();
    pal.setColor(QPalette::Window, toQColor(DropDownColor, palette()));
    FPanelCtrl->setPalette(pal);
    FExtWatch->SetAppearance(FWatchAppearance);
    FExtWatch->SetSettings(FWatchSettings);
    FExtWatch->SetShowAMPM(ShowWatchAMPM);
    FExtWatch->SetShowNumbers(ShowWatchNumbers);
    FExtWatch->SetAnimation(Animation);
    FExtWatch->SetAnimationFactor(FAnimationFactor);
    FExtWatch->OnChange = nullptr;
    if (!FWatchSettings.Auto())
        FExtWatch->SetTime(FTime);
    FExtWatch->OnChange = [this] { WatchChanged(); };
    if (!ShowTimePicker) {
        if (FDateTimePicker)
            FDateTimePicker->hide();
    } else {
        if (!FDateTimePicker) {
            FDateTimePicker = new QTimeEdit(FPanelCtrl);
            FDateTimePicker->installEventFilter(this);
            connect(FDateTimePicker, &QTimeEdit::timeChanged, this, [this](QTime t) {
                if (FExtWatch && !FWatchSettings.Auto())
                    FExtWatch->SetTime(t);
            });
        }
        FDateTimePicker->setDisplayFormat(FShowSeconds ? QStringLiteral("HH:mm:ss")
                                                       : QStringLiteral("HH:mm"));
        {
            const QSignalBlocker block(FDateTimePicker);
            FDateTimePicker->setTime(FTime);
        }
        FDateTimePicker->show();
        FDateTimePicker->raise();
        FPanelCtrl->resize(kWatchSide, kWatchSide + FDateTimePicker->sizeHint().height());
    }
    layoutPanel();
    m_openTime = FTime;
    SetControl(FPanelCtrl);
}

// The companion edit lies along the panel's bottom and the face fills the rest, whatever size
// the popup opens at (a size the user dragged is kept between openings).
void TExtTimePickerDropDown::layoutPanel()
{
    if (!FPanelCtrl)
        return;
    int faceHeight = FPanelCtrl->height();
    if (FDateTimePicker && !FDateTimePicker->isHidden()) {
        const int h = FDateTimePicker->sizeHint().height();
        faceHeight = qMax(0, faceHeight - h);
        FDateTimePicker->setGeometry(0, faceHeight, FPanelCtrl->width(), h);
    }
    FExtWatch->setGeometry(0, 0, FPanelCtrl->width(), faceHeight);
}

bool TExtTimePickerDropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FPanelCtrl && event->type() == QEvent::Resize) {
        layoutPanel();
    } else if (watched == FDateTimePicker && event->type() == QEvent::KeyPress) {
        // The companion steps its own fields with the arrows and page keys; with Alt they are
        // the edit's (Alt+Up and Alt+Down close the popup), as every key it leaves unused.
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = k->key();
        if ((k->modifiers() & Qt::AltModifier)
            && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
                || key == Qt::Key_PageDown)) {
            // The edit's handling only: keys from the companion never step the face.
            TExtCustomDropDown::keyPressEvent(k);
            return true;
        }
    }
    return TExtCustomDropDown::eventFilter(watched, event);
}

void TExtTimePickerDropDown::DoHideDropDown(bool cancelled)
{
    const bool wasOpen = DroppedDown() && FDropDownForm && FDropDownForm->isVisible();
    TExtCustomDropDown::DoHideDropDown(cancelled);
    if (!wasOpen || !FExtWatch)
        return;
    if (cancelled) {
        FTime = m_openTime;
        FExtWatch->SetTime(m_openTime);
    } else {
        FTime = FExtWatch->Time();
    }
    // The family's closing writes its own copy of the text back; the time decides it here.
    writeText();
}

void TExtTimePickerDropDown::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool open = DroppedDown() && FDropDownForm && FDropDownForm->isVisible();
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (open && !alt && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape
        && key != Qt::Key_F4) {
        if (FExtWatch)
            FExtWatch->WatchKeyDown(key);
        return;
    }
    if (!open && typeIntoForm(e))
        return;
    TExtCustomDropDown::keyPressEvent(e);
    if (!open && EditorEnabled())
        KeyDown(key, e->modifiers());
    // With Alt the key is the edit's first (Alt+Up and Alt+Down close the popup); while the
    // popup stays open the face then takes it too, so Alt+P or Alt+Page Up still set the time.
    else if (open && FExtWatch && FDropDownForm && FDropDownForm->isVisible())
        FExtWatch->WatchKeyDown(key);
}

bool TExtTimePickerDropDown::typeIntoForm(QKeyEvent* e)
{
    // A text of another form (a grid cell's text being edited) is typed as the base types.
    if (!EditorEnabled() || isReadOnly() || !Prefix().isEmpty() || !Suffix().isEmpty()
        || !IsTimeFormText(text(), m_sep, FShowSeconds)
        || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int a = hasSelectedText() ? selectionStart() : cursorPosition();
    const int b = hasSelectedText() ? selectionEnd() : cursorPosition();
    std::optional<TimeFormEdit> step;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        step = EraseInTimeForm(text(), a, b, e->key() == Qt::Key_Backspace, m_sep);
    } else {
        const QString typed = e->text();
        if (typed.size() != 1 || typed.at(0).unicode() < 32 || typed.at(0) == QChar(127))
            return false;
        step = TypeIntoTimeForm(text(), a, b, typed.at(0), m_sep);
        if (!step)
            return true;  // refused: only digits reach the digit places
    }
    const bool changed = step->text != text();
    if (changed)
        setText(step->text);
    setCursorPosition(step->cursor);
    if (changed) {
        emit textEdited(step->text);
        SetIsModified(true);
    }
    return true;
}

}  // namespace zfw
