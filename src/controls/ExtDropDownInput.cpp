#include "controls/ExtDropDown.h"

#include "platform/Clipboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <optional>
#include <utility>

namespace zfw {

namespace {

std::optional<DropDownKey> caretKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return DropDownKey::Left;
    case Qt::Key_Right: return DropDownKey::Right;
    case Qt::Key_Home: return DropDownKey::Home;
    case Qt::Key_End: return DropDownKey::End;
    case Qt::Key_Backspace: return DropDownKey::Backspace;
    case Qt::Key_Delete: return DropDownKey::Delete;
    default: return std::nullopt;
    }
}

// The edit position where the value starts: after the prefix when the text holds it.
int valueStart(const QString& raw, const DropDownTextSettings& s)
{
    return !s.prefix.isEmpty() && raw.startsWith(s.prefix) ? int(s.prefix.size()) : 0;
}

// Set on the edit while a press inside its selection waits for the release.
constexpr const char* kButtonDown = "zfwDropDownButtonDown";

// What pasting `clip` into `edit` (in the state `st`) gives, after the paste event and the
// type's rules; nothing when the edit takes no paste or the event refuses it.
std::optional<DropDownEditStep> checkedPaste(const TExtCustomDropDown& edit,
                                             const DropDownEditState& st, const QString& clip)
{
    if (edit.isReadOnly() || !edit.EditorEnabled() || clip.isEmpty())
        return std::nullopt;
    bool allow = true;
    if (edit.OnClipboardPaste)
        edit.OnClipboardPaste(PasteCandidate(st, clip, edit.textSettings()), allow);
    if (!allow)
        return std::nullopt;
    const int maxLength = edit.maxLength() < 32767 ? edit.maxLength() : 0;
    return Paste(st, clip, maxLength, edit.textSettings(), edit.locale());
}

}  // namespace

void TExtCustomDropDown::togglePopup()
{
    if (FDropDownForm && FDropDownForm->isVisible())
        DoHideDropDown(false);
    else
        DoShowDropDown();
}

// Alt+Up/Down and F4 toggle the popup, Enter closes it keeping the value and Esc cancels.
bool TExtCustomDropDown::handlePopupKey(QKeyEvent* e)
{
    const bool alt = e->modifiers() & Qt::AltModifier;
    const int key = e->key();
    // A read-only edit never opens the popup (DoShowDropDown refuses), but one that became
    // read-only while it was open still closes it by these keys.
    if (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        togglePopup();
        return true;
    }
    // An edit that takes no typing leaves its popup to the mouse while it is read-only.
    if (!m_text.editorEnabled && isReadOnly())
        return false;
    if (key == Qt::Key_F4 && !(e->modifiers() & ~Qt::KeypadModifier)) {
        togglePopup();
        return true;
    }
    const bool open = FDropDownForm && FDropDownForm->isVisible();
    // Ctrl+Enter belongs to the window around an edit the user types in; it used to close the
    // popup on its way there.
    const bool ctrlEnter = m_text.editorEnabled && (e->modifiers() & Qt::ControlModifier);
    if (open && !ctrlEnter && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        DoHideDropDown(false);
        return true;
    }
    if (open && key == Qt::Key_Escape) {
        DoHideDropDown(true);
        return true;
    }
    return false;
}

void TExtCustomDropDown::takePopupKey(const QKeyEvent& key)
{
    // A copy: the edit's handling may accept or ignore it without deciding for the original.
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                   ushort(key.count()));
    if (key.type() == QEvent::KeyRelease)
        keyReleaseEvent(&copy);
    else
        keyPressEvent(&copy);
}

bool TExtCustomDropDown::forwardsControlKey(const QKeyEvent&) const { return true; }

bool TExtCustomDropDown::filterControlKey(QKeyEvent* e)
{
    // The hosted control would take Alt+Up and Alt+Down as its own cursor moves; they close
    // the popup wherever the focus is in it.
    if (e->type() == QEvent::KeyPress && (e->modifiers() & Qt::AltModifier)
        && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        m_controlKey = nullptr;
        return handlePopupKey(e);
    }
    m_controlKey = e;
    if (!forwardsControlKey(*e))
        return false;
    // The edit's handling may close the popup or replace the control; the control keeps the
    // key only while it is still the one hosted (a list's search letters stay its own).
    const QPointer<QWidget> control = FControl;
    takePopupKey(*e);
    if (control && control == FControl)
        return false;
    m_controlKey = nullptr;
    e->accept();
    return true;
}

bool TExtCustomDropDown::keyCameFromControl(const QEvent* e)
{
    // Keys come one at a time: the popup sees the control's key right after the filter did,
    // or the control kept it and the next key the popup sees is another one.
    return std::exchange(m_controlKey, nullptr) == e;
}

void TExtCustomDropDown::keyPressEvent(QKeyEvent* e)
{
    if (handlePopupKey(e))
        return;
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (!m_text.editorEnabled) {
        // Only the popup keys and focus moves reach a non-editable edit.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return
            || key == Qt::Key_Enter || key == Qt::Key_Escape)
            QLineEdit::keyPressEvent(e);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (ReturnIsTab && !ctrl) {
            focusNextChild();
            return;
        }
        e->ignore();
        // Ctrl+Enter is the window's alone: it used to report an Enter to the edit's own
        // handlers as well, as if the value had been committed.
        if (!ctrl)
            emit returnPressed();
        return;
    }
    if (key == Qt::Key_Escape) {
        if (CanUndo) {
            SelectAll();
            SetIsModified(false);
            FIsModified = false;
        }
        e->ignore();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        CutToClipboard();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        PasteFromClipboard();
        return;
    }
    if (ctrl) {
        // The platform's deleting shortcuts (Ctrl+Backspace and Ctrl+Delete everywhere; Ctrl+D,
        // Ctrl+K and Ctrl+U on X11 desktops) remove a part of the value through the edit's own
        // Delete rule. The line edit's own deletion ran into a prefix or suffix that joins the
        // value and skipped the type's rules (the integer limit, money grouping).
        enum class Span { None, Char, WordBack, WordForward, ToEnd, All };
        Span span = Span::None;
        if (e->matches(QKeySequence::DeleteStartOfWord))
            span = Span::WordBack;
        else if (e->matches(QKeySequence::DeleteEndOfWord))
            span = Span::WordForward;
        else if (e->matches(QKeySequence::DeleteEndOfLine))
            span = Span::ToEnd;
        else if (e->matches(QKeySequence::DeleteCompleteLine))
            span = Span::All;
        else if (e->matches(QKeySequence::Delete))
            span = Span::Char;
        if (span != Span::None) {
            if (isReadOnly())
                return;
            DropDownEditState st = editState();
            const int start = valueStart(st.text, m_text);
            const int end = start + int(GetText().size());
            if (span == Span::Char) {
                applyStep(PressKey(st, DropDownKey::Delete, false, m_text, locale()));
                return;
            }
            if (!st.hasSelection()) {
                if (span == Span::WordBack)
                    cursorWordBackward(true);
                else if (span == Span::WordForward)
                    cursorWordForward(true);
                st = editState();
                if (span == Span::ToEnd)
                    st.anchor = end;
                else if (span == Span::All)
                    st = {st.text, end, start};
            }
            st.cursor = qBound(start, st.cursor, end);
            st.anchor = qBound(start, st.anchor, end);
            if (st.hasSelection())
                applyStep(PressKey(st, DropDownKey::Delete, false, m_text, locale()));
            else
                applyState(st);
            return;
        }
    }
    // Ctrl+Home and Ctrl+End are the start and end of the only line: the line edit ignored
    // them, so the caret stayed where it was.
    if (const auto ck = caretKey(key);
        ck && (!ctrl || *ck == DropDownKey::Home || *ck == DropDownKey::End)
        && !(mods & Qt::AltModifier)) {
        if (isReadOnly() && (*ck == DropDownKey::Backspace || *ck == DropDownKey::Delete))
            return;
        applyStep(PressKey(editState(), *ck, mods & Qt::ShiftModifier, m_text, locale()));
        return;
    }
    const QString typed = e->text();
    // Ctrl with Alt is how some layouts type their third-level characters, and the line edit
    // inserted what they bring: typing, through the filter like any other (not the number
    // types' "anything goes while Ctrl is held", which is for control characters).
    const bool typing = !ctrl || (mods & Qt::AltModifier);
    if (!typed.isEmpty() && typing && typed.at(0).unicode() >= 32 && typed.at(0) != QChar(127)) {
        if (isReadOnly())
            return;
        const bool keypad = e->modifiers() & Qt::KeypadModifier;
        DropDownEditState st = editState();
        bool modified = false;
        for (QChar ch : typed) {
            const DropDownEditStep step = TypeChar(st, ch, false, keypad, m_text, locale());
            st = step.state;
            modified = modified || step.modified;
        }
        applyStep({st, st.text != QLineEdit::text(), modified});
        return;
    }
    // Word moves, select-all and the like: the edit's own handling, then the caret is kept out
    // of the prefix and suffix. A text change here (an undo, a binding of the desktop) would
    // pass by the type's rules: it is taken back.
    const DropDownEditState before = editState();
    QLineEdit::keyPressEvent(e);
    if (QLineEdit::text() != before.text) {
        applyState(before);
        return;
    }
    DropDownEditState st = editState();
    const int start = valueStart(st.text, m_text);
    const int end = int(start + GetText().size());
    // Both ends: select-all left the prefix in the selection when there was no suffix, and a
    // copy then took it along.
    if (st.cursor < start || st.cursor > end || st.anchor < start || st.anchor > end) {
        st.cursor = qBound(start, st.cursor, end);
        st.anchor = qBound(start, st.anchor, end);
        applyState(st);
    }
}

void TExtCustomDropDown::CutToClipboard()
{
    // A masked value never leaves the edit: the copy refused it, but the cut put the password
    // on the clipboard.
    if (!m_text.editorEnabled || isReadOnly() || !hasSelectedText()
        || echoMode() != QLineEdit::Normal)
        return;
    const QString value = selectedText();
    bool allow = true;
    if (OnClipboardCut)
        OnClipboardCut(value, allow);
    if (!allow)
        return;
    m_clipboard->setText(value);
    DropDownEditState st = editState();
    applyStep(PressKey(st, DropDownKey::Delete, false, m_text, locale()));
}

void TExtCustomDropDown::CopyToClipboard()
{
    if (!hasSelectedText() || echoMode() != QLineEdit::Normal)
        return;
    const QString value = selectedText();
    bool allow = true;
    if (OnClipboardCopy)
        OnClipboardCopy(value, allow);
    if (allow)
        m_clipboard->setText(value);
}

void TExtCustomDropDown::PasteFromClipboard()
{
    if (const auto step = checkedPaste(*this, editState(), m_clipboard->text()))
        applyStep(*step);
}

void TExtCustomDropDown::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && !m_text.editorEnabled) {
        QLineEdit::mousePressEvent(e);
        DropDownClick();
        return;
    }
    // A press inside the selection of the focused edit keeps the selection, so that the
    // release decides where the caret goes.
    if (e->button() == Qt::LeftButton && hasFocus() && hasSelectedText()) {
        const int p = cursorPositionAt(e->position().toPoint());
        const int start = selectionStart();
        if (p >= start && p <= start + int(selectedText().size())) {
            setProperty(kButtonDown, true);
            return;
        }
    }
    QLineEdit::mousePressEvent(e);
}

void TExtCustomDropDown::mouseDoubleClickEvent(QMouseEvent* e)
{
    // An edit the user cannot type in takes no double clicks: the second click is another
    // press, which opens the popup again when the first one's did not stay open, and selects
    // no word.
    if (!m_text.editorEnabled) {
        mousePressEvent(e);
        return;
    }
    QLineEdit::mouseDoubleClickEvent(e);
}

void TExtCustomDropDown::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the desktop's selection where there is one. The line edit's
    // own paste inserted it as it was, past the type's filter and into prefix or suffix.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        if (m_clipboard->supportsSelection()) {
            if (const auto step = checkedPaste(*this, editState(),
                                               m_clipboard->text(ClipboardMode::Selection)))
                applyStep(*step);
        }
        return;
    }
    if (e->button() == Qt::LeftButton && property(kButtonDown).toBool()) {
        setProperty(kButtonDown, false);
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
    }
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    DropDownEditState st = editState();
    const int start = !m_text.prefix.isEmpty() && st.text.startsWith(m_text.prefix)
                          ? int(m_text.prefix.size())
                          : 0;
    const int end = start + int(GetText().size());
    // A caret left in the prefix, by a click or by a drag that ends there, selects the value;
    // a drag that starts there keeps its selection out of the prefix.
    if (!m_text.prefix.isEmpty() && st.cursor < start) {
        applyState(SelectAllValue(st.text, m_text));
        return;
    }
    if (!m_text.prefix.isEmpty() && st.anchor < start) {
        st.anchor = start;
        applyState(st);
    }
    if (!m_text.suffix.isEmpty() && (st.cursor > end || st.anchor > end)) {
        st.cursor = qMin(st.cursor, end);
        st.anchor = qMin(st.anchor, end);
        applyState(st);
    }
}

void TExtCustomDropDown::wheelEvent(QWheelEvent* e)
{
    QLineEdit::wheelEvent(e);
    if (e->angleDelta().y() < 0)
        SelectNextItem();
    else if (e->angleDelta().y() > 0)
        SelectPreviousItem();
}

void TExtCustomDropDown::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    UpdateButtonFocus();
    if (m_text.editorEnabled) {
        if (e->reason() != Qt::MouseFocusReason)
            SelectAll();
        else if (m_text.editType == etFloat || m_text.editType == etMoney)
            SelectBeforeDecimal();
    }
    update();
}

void TExtCustomDropDown::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    UpdateButtonFocus();
    // A popup of this edit taking the focus is no leaving.
    if (FDropDownForm && FDropDownForm->isVisible())
        return;
    const bool wasModified = FIsModified;
    const QString value = GetText();
    const bool number = m_text.editType == etFloat || m_text.editType == etMoney;
    if (m_text.precision > 0 && number && !(value.isEmpty() && AllowNumericNullValue)) {
        const QString old = FOldText;
        SetFloatValue(GetFloatValue());
        FOldText = old;
        SetIsModified(wasModified);
        FIsModified = wasModified;
    } else if (m_text.editType == etNumeric && value.isEmpty() && !AllowNumericNullValue) {
        SetText(QStringLiteral("0"));
    } else if (number && value.isEmpty() && !AllowNumericNullValue) {
        SetFloatValue(0);
    }
    update();
}

}  // namespace zfw
