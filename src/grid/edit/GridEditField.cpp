// The grid editors' multi-line edit field: the stored text and the field's own, the caret
// index mapping between them, and the password mode.

#include "grid/edit/GridEditField.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace zfw {

namespace {

// Length of the stored line break starting at s[i] (CR LF, CR or LF), 0 when none starts there.
int breakLength(const QString& s, qsizetype i)
{
    if (s[i] == u'\r')
        return i + 1 < s.size() && s[i + 1] == u'\n' ? 2 : 1;
    // Any other character gives 0; the callers raise that to 1, so every step through a stored
    // text moves at least one character.
    return s[i] == u'\n' ? 1 : 0;
}

// The line of `block` that holds position `posInBlock`; 0 when the block is not laid out.
int lineInBlock(const QTextBlock& block, int posInBlock)
{
    const QTextLayout* l = block.layout();
    if (!l || l->lineCount() == 0)
        return 0;
    // The layout may put a position on no line, and such a position counts as being on the block's
    // last line.
    const QTextLine line = l->lineForTextPosition(posInBlock);
    return line.isValid() ? line.lineNumber() : l->lineCount() - 1;
}

// The number of lines a block takes when shown. A block with no layout, or with no lines laid out
// yet, counts as one line, so an empty block still adds a line to lineCount.
int linesOfBlock(const QTextBlock& block)
{
    const QTextLayout* l = block.layout();
    return l && l->lineCount() > 0 ? l->lineCount() : 1;
}

}  // namespace

TGridEditField::TGridEditField(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab belongs to the grid or moves the focus; it never becomes a character of a cell.
    setTabChangesFocus(true);
    // With no document margin, the only space around the text is the viewport margins that
    // setTextMargins sets below.
    document()->setDocumentMargin(0);
    // The margins around the text show the field's own background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setTextMargins(2, 1, 2, 0);
    setWordWrap(false);
    // Every change of the document, including setPlainText during a load, reaches
    // onContentsChanged.
    connect(this, &QPlainTextEdit::textChanged, this, &TGridEditField::onContentsChanged);
}

void TGridEditField::onContentsChanged()
{
    // The signals carry the stored form, so a loaded CR LF or the password's real text is what
    // listeners get.
    const QString t = text();
    emit editTextChanged(t);
    // m_loading is set only while setText loads, so a load emits editTextChanged but never
    // textEdited.
    if (!m_loading)
        emit textEdited(t);
}

QString TGridEditField::fieldText() const
{
    // Each block break comes out as a paragraph separator and becomes one '\n', so a line break is
    // one field position.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

// The cases are checked in order. Example: loaded "a\r\nb" shows as "a\nb" and comes back
// unchanged. After typing "c" the field is "a\nbc", and because m_crlf is set the stored form is
// "a\r\nbc".
QString TGridEditField::storedForm(const QString& field) const
{
    if (m_password)
        return m_secret;
    if (field == m_loadedField)
        return m_loaded;
    if (m_maskEngine)
        return MaskedValueOf(m_editMask, field);
    if (!m_crlf)
        return field;
    QString s = field;
    s.replace(u'\n', QStringLiteral("\r\n"));
    return s;
}

QString TGridEditField::text() const { return storedForm(fieldText()); }

int TGridEditField::toStored(int fieldPos) const
{
    // Under a password or a mask the field shows one position per stored index, so the two indexes
    // are equal.
    if (m_password || m_maskEngine)
        return fieldPos;
    // Example: stored "a\r\nb" with fieldPos 2. The 'a' moves i to 1, and the CR LF moves it to 3,
    // so the result is 3. A fieldPos past the end stops at the text's size.
    const QString s = text();
    qsizetype i = 0;
    for (int f = 0; f < fieldPos && i < s.size(); ++f)
        i += std::max(1, breakLength(s, i));
    return int(i);
}

int TGridEditField::toField(int storedPos) const
{
    if (m_password || m_maskEngine)
        return storedPos;
    // This is the inverse of toStored. For "a\r\nb", stored index 3 gives 2. Index 2, which falls
    // between CR and LF, also gives 2, so it lands after the break.
    const QString s = text();
    int f = 0;
    for (qsizetype i = 0; i < storedPos && i < s.size(); ++f)
        i += std::max(1, breakLength(s, i));
    return f;
}

void TGridEditField::setText(const QString& value)
{
    // A text the mask cannot show whole is loaded without the mask, never cut.
    if (m_maskEngine && !loadUnderMask(value))
        setEditMask(LineEditMask{});
    // maxLength cuts the value only when no mask is active.
    const QString v = m_maxLength > 0 && !m_maskEngine ? value.left(m_maxLength) : value;
    m_loading = true;
    m_loaded = v;
    m_crlf = v.contains(QStringLiteral("\r\n"));
    if (m_maskEngine) {
        // loadUnderMask has already put the value into the engine, so the field shows the engine's
        // text, blanks included.
        setPlainText(m_maskEngine->displayText());
    } else if (m_password) {
        // This must be set before setPlainText, because the textChanged it fires reads m_secret
        // through text().
        m_secret = v;
        setPlainText(QString(v.size(), m_mask));
    } else {
        setPlainText(v);
    }
    // Recorded after loading so storedForm can recognise the untouched field text and hand back
    // m_loaded exactly.
    m_loadedField = fieldText();
    moveCursor(QTextCursor::End);
    m_loading = false;
}

int TGridEditField::cursorPosition() const { return toStored(textCursor().position()); }

void TGridEditField::setCursorPosition(int pos)
{
    QTextCursor c = textCursor();
    // characterCount counts the final paragraph separator, so count minus one is the last caret
    // position. For "ab" the count is 3 and the last position is 2.
    c.setPosition(std::clamp(toField(pos), 0, document()->characterCount() - 1));
    setTextCursor(c);
}

int TGridEditField::selectionStart() const
{
    const QTextCursor c = textCursor();
    return c.hasSelection() ? toStored(c.selectionStart()) : -1;
}

QString TGridEditField::selectedText() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return {};
    const int a = toStored(c.selectionStart());
    const int b = toStored(c.selectionEnd());
    // Under a mask the indexes are positions shown, blanks and literals included.
    if (m_maskEngine)
        return fieldText().mid(a, b - a);
    // The slice comes from the stored text, so a selected break comes out as CR LF when the text
    // uses them. In password mode the slice is the real text.
    return text().mid(a, b - a);
}

bool TGridEditField::hasSelectedText() const { return textCursor().hasSelection(); }

void TGridEditField::setSelection(int start, int length)
{
    const int last = document()->characterCount() - 1;
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(toField(start), 0, last));
    // The anchor stays at start and the caret goes to start plus length, so a negative length
    // leaves the caret before the anchor.
    c.setPosition(std::clamp(toField(start + length), 0, last), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TGridEditField::deselect()
{
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
}

void TGridEditField::end(bool mark)
{
    moveCursor(QTextCursor::End, mark ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
}

void TGridEditField::home(bool mark)
{
    moveCursor(QTextCursor::Start, mark ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
}

void TGridEditField::replaceSelection(const QString& stored)
{
    QString s = stored;
    if (m_maxLength > 0) {
        // room is the characters left once the selection is removed. Example: maxLength 10, text
        // 8, selection 2, so room is 4 and "abcdef" becomes "abcd". A negative room inserts
        // nothing.
        const int room = m_maxLength - int(text().size() - selectedText().size());
        s = s.left(std::max(room, 0));
    }
    const QString before = text();
    // A text without a line break takes the kind of break that is first put into it.
    if (!before.contains(u'\n') && !before.contains(u'\r') && s.contains(QStringLiteral("\r\n")))
        m_crlf = true;
    if (m_maskEngine) {
        // The engine decides how much of s the mask accepts, and the field then copies the
        // engine's result.
        maskStep([&s](QLineEdit& e) { e.insert(s); });
        return;
    }
    QTextCursor c = textCursor();
    if (m_password) {
        // A password field shows one mask per real character, so the field indexes also index
        // m_secret.
        const int a = c.selectionStart();
        m_secret.replace(a, c.selectionEnd() - a, s);
        c.insertText(QString(s.size(), m_mask));
    } else {
        c.insertText(s);
    }
    setTextCursor(c);
}

void TGridEditField::insert(const QString& s) { replaceSelection(s); }

void TGridEditField::backspace()
{
    if (m_maskEngine) {
        maskStep([](QLineEdit& e) { e.backspace(); });
        return;
    }
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        if (c.atStart())
            return;
        // Backspace selects the character and deletes it through replaceSelection, which keeps
        // m_secret in step in password mode.
        c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    replaceSelection(QString());
}

void TGridEditField::del()
{
    if (m_maskEngine) {
        maskStep([](QLineEdit& e) { e.del(); });
        return;
    }
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        if (c.atEnd())
            return;
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    replaceSelection(QString());
}

int TGridEditField::cursorPositionAt(const QPoint& p) const
{
    // cursorForPosition takes viewport coordinates, and the viewport is offset by the text
    // margins.
    return toStored(cursorForPosition(viewport()->mapFrom(this, p)).position());
}

void TGridEditField::setAlignment(Qt::Alignment a)
{
    QTextOption o = document()->defaultTextOption();
    o.setAlignment(a & Qt::AlignHorizontal_Mask);
    document()->setDefaultTextOption(o);
}

Qt::Alignment TGridEditField::alignment() const
{
    return document()->defaultTextOption().alignment();
}

void TGridEditField::setWordWrap(bool on)
{
    m_wordWrap = on;
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(on ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
}

void TGridEditField::setPasswordMode(bool on, QChar mask)
{
    if (on == m_password && mask == m_mask)
        return;
    // The stored text is read under the old mode, then reloaded so the field shows masks or the
    // real characters.
    const QString t = text();
    m_password = on;
    m_mask = mask;
    // Undo would bring back the real characters of the field.
    setUndoRedoEnabled(!on);
    setAttribute(Qt::WA_InputMethodEnabled, !on);
    setText(t);
}

void TGridEditField::setTextMargins(int left, int top, int right, int bottom)
{
    // Only the viewport is inset, so the margin area shows the widget's own filled background.
    setViewportMargins(left, top, right, bottom);
}

void TGridEditField::setEditMask(const LineEditMask& mask)
{
    // The stored text is read before the mask changes and reloaded under the new one.
    const QString t = text();
    if (mask.inputMask.isEmpty()) {
        if (!m_maskEngine)
            return;
        // The member is cleared before the engine is deleted.
        delete std::exchange(m_maskEngine, nullptr);
        m_editMask = LineEditMask{};
        // Password mode keeps undo off even once the mask is gone.
        setUndoRedoEnabled(!m_password);
        setText(t);
        return;
    }
    if (!m_maskEngine) {
        // Never shown: it only applies the mask's rules to what the field shows.
        auto* engine = new QLineEdit(this);
        engine->hide();
        engine->setFocusPolicy(Qt::NoFocus);
        m_maskEngine = engine;
    }
    m_editMask = mask;
    m_maskEngine->setInputMask(mask.inputMask);
    // The engine keeps the text in step with the field only through the field's own steps.
    setUndoRedoEnabled(false);
    // setText runs loadUnderMask under the new mask and may switch the mask off again.
    setText(t);
}

bool TGridEditField::loadUnderMask(const QString& value)
{
    m_maskEngine->setText(value);
    const QString shown = m_maskEngine->displayText();
    // An empty value is always accepted. Otherwise the value is accepted only when the value the
    // mask stores from what it shows equals the input, meaning nothing was cut or refused.
    if (value.isEmpty() || MaskedValueOf(m_editMask, shown) == value)
        return true;
    // A value stored without the mask's literals shows them again in their places.
    LineEditMask bare = m_editMask;
    bare.saveLiterals = false;
    return MaskedValueOf(bare, shown) == value;
}

template <class Step>
void TGridEditField::maskStep(Step step)
{
    QLineEdit& e = *m_maskEngine;
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        e.setSelection(c.anchor(), c.position() - c.anchor());
    else
        e.setCursorPosition(c.position());
    step(e);
    const QString shown = e.displayText();
    {
        // One change of the text, reported once below.
        const QSignalBlocker quiet(this);
        // The whole document is replaced while signals are blocked, so listeners see one change,
        // reported at the end.
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        all.insertText(shown);
        QTextCursor caret = textCursor();
        const int last = document()->characterCount() - 1;
        if (e.hasSelectedText()) {
            const int a = e.selectionStart();
            const int b = a + int(e.selectedText().size());
            // The engine's caret is at one end of its selection; the anchor at the other.
            const bool atStart = e.cursorPosition() == a;
            // When the engine's caret is at the selection's start, the anchor goes at its end, and
            // the other way round.
            caret.setPosition(std::clamp(atStart ? b : a, 0, last));
            caret.setPosition(std::clamp(atStart ? a : b, 0, last), QTextCursor::KeepAnchor);
        } else {
            caret.setPosition(std::clamp(e.cursorPosition(), 0, last));
        }
        setTextCursor(caret);
    }
    // Called directly because the blocked textChanged never reached it; m_loading is false, so
    // both signals fire.
    onContentsChanged();
}

bool TGridEditField::caretOnFirstLine() const
{
    const QTextCursor c = textCursor();
    return c.block() == document()->firstBlock()
           && lineInBlock(c.block(), c.positionInBlock()) == 0;
}

bool TGridEditField::caretOnLastCharLine() const
{
    const QTextCursor c = textCursor();
    // characterCount minus 2 is the last character's position, or 0 for an empty text. For "ab"
    // the count is 3, so the position is 1.
    const int last = std::max(0, document()->characterCount() - 2);
    const QTextBlock lastBlock = document()->findBlock(last);
    if (c.blockNumber() != lastBlock.blockNumber())
        return c.blockNumber() > lastBlock.blockNumber();
    // Within the same block the wrapped line numbers are compared.
    return lineInBlock(c.block(), c.positionInBlock())
           >= lineInBlock(lastBlock, last - lastBlock.position());
}

int TGridEditField::lineCount() const
{
    int n = 0;
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
        n += linesOfBlock(b);
    return n;
}

void TGridEditField::keyPressEvent(QKeyEvent* e)
{
    const QString typed = e->text();
    // Enter's text is "\r", which is not printable, so it never counts as typed text.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (m_maskEngine) {
        // The caret keys move over the shown positions; what changes the text goes through
        // the mask.
        if (e->key() == Qt::Key_Backspace) {
            backspace();
        } else if (e->key() == Qt::Key_Delete) {
            del();
        } else if (printable && !(e->modifiers() & Qt::ControlModifier)) {
            insert(typed);
        } else if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)
                   || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
            // Cut, Undo and Redo are swallowed. Paste reaches the base class, whose paste ends in
            // insertFromMimeData and so goes through the mask.
            if (e->matches(QKeySequence::Paste))
                QPlainTextEdit::keyPressEvent(e);
        } else {
            QPlainTextEdit::keyPressEvent(e);
        }
        e->accept();
        return;
    }
    if (m_password) {
        // Only what keeps the real text in step: the caret keys, select all, and the three
        // editing steps this field carries out itself.
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        // Caret keys change no text, so the base class may handle them.
        case Qt::Key_PageDown: QPlainTextEdit::keyPressEvent(e); return;
        case Qt::Key_Backspace:
            backspace();
            e->accept();
            return;
        case Qt::Key_Delete:
            del();
            e->accept();
            return;
        default: break;
        }
        // Every other key is swallowed, including Enter, paste and copy, so the base class never
        // edits the masked text.
        if (e->matches(QKeySequence::SelectAll)) {
            selectAll();
        } else if (printable && !(e->modifiers() & Qt::ControlModifier)) {
            insert(typed);
        }
        e->accept();
        return;
    }
    // Example: maxLength 5, text "abcd", nothing selected. Typing "x" gives 5, which is accepted;
    // typing "y" after it gives 6 and is rejected.
    if (printable && m_maxLength > 0 && !(e->modifiers() & Qt::ControlModifier)
        && text().size() - selectedText().size() + typed.size() > m_maxLength) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TGridEditField::inputMethodEvent(QInputMethodEvent* e)
{
    if (m_password || m_maskEngine) {
        // Only committed text is inserted, through insert, so the mask and m_secret stay in step.
        // Preedit text is dropped.
        if (!e->commitString().isEmpty())
            insert(e->commitString());
        e->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

bool TGridEditField::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void TGridEditField::insertFromMimeData(const QMimeData* source)
{
    // Pasted or dropped text goes through insert, so maxLength, the password and the mask all
    // apply.
    if (source && source->hasText())
        insert(source->text());
}

QMimeData* TGridEditField::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    // The stored characters (CR LF, no-break spaces), never the shown masks of a password.
    if (!m_password)
        data->setText(selectedText());
    return data;
}

}  // namespace zfw
