#include "controls/ExtMemoDropDown.h"

#include "controls/ExtDropDownDraw.h"
#include "controls/ExtDropDownForm.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace zfw {

namespace {

// Characters the memo's text counts as: its line breaks are CR LF pairs.
qsizetype memoLength(const QString& text) { return text.size() + text.count(QLatin1Char('\n')); }

QStringList linesOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

// The text that linesOf reads back as `lines`. A break at the end of a text opens no line of
// its own there, so lines ending in an empty one get one more break: joined alone they lost
// that line (and a single empty line became none) each time the popup opened and closed.
QString textOf(const QStringList& lines)
{
    QString text = lines.join(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += QLatin1Char('\n');
    return text;
}

}  // namespace

TExtMemoDropDown::TExtMemoDropDown(QWidget* parent, IClipboard* clipboard, IClock* clock)
    : TExtCustomDropDown(parent, clipboard, clock)
{
    FMemo = new QPlainTextEdit(FDropDownForm);
    FMemo->setFrameShape(QFrame::NoFrame);
    FMemo->resize(width(), 100);
    connect(FMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_trimming)
            return;
        if (!keepMemoLimit())
            return;
        if (OnMemoChange && FDropDownForm->isVisible())
            OnMemoChange();
    });
    SetControl(FMemo);
    connect(FMemo, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (!m_shownPopup)
            return;
        // The menu's window is one opened from the popup, so showing it does not close the
        // popup as another window's activation would.
        m_shownPopup->winId();
        if (QWindow* w = m_shownPopup->windowHandle())
            w->setTransientParent(FDropDownForm->windowHandle());
        m_shownPopup->popup(FMemo->viewport()->mapToGlobal(at));
    });
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void TExtMemoDropDown::SetMemoText(const QStringList& lines)
{
    FMemoText = lines;
    setMemoPlainText(textOf(lines));
    UpdateEditText();
}

void TExtMemoDropDown::setMemoPlainText(const QString& text)
{
    // The program's own writes are not held to the limit (as with the edit's setText).
    m_programWrite = true;
    FMemo->setPlainText(text);
    m_programWrite = false;
}

bool TExtMemoDropDown::keepMemoLimit()
{
    const QString now = FMemo->toPlainText();
    const QString before = std::exchange(m_memoAccepted, now);
    if (m_programWrite || m_memoLimit <= 0 || memoLength(now) <= m_memoLimit
        || memoLength(now) <= memoLength(before))
        return true;
    // The inserted characters lie between what the text kept at its start and at its end.
    // As many of them are taken as the limit leaves room for; a text already longer (set by
    // the program) is not cut, only kept from growing.
    const qsizetype common = std::min(before.size(), now.size());
    qsizetype head = 0;
    while (head < common && before.at(head) == now.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < common - head
           && before.at(before.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    const qsizetype insertedEnd = now.size() - tail;
    qsizetype keptEnd = insertedEnd;
    qsizetype length = memoLength(now);
    while (keptEnd > head && length > m_memoLimit && length > memoLength(before)) {
        --keptEnd;
        length -= now.at(keptEnd) == QLatin1Char('\n') ? 2 : 1;
    }
    QTextCursor cursor(FMemo->document());
    cursor.setPosition(int(keptEnd));
    cursor.setPosition(int(insertedEnd), QTextCursor::KeepAnchor);
    m_trimming = true;
    cursor.removeSelectedText();
    m_trimming = false;
    cursor.setPosition(int(keptEnd));
    FMemo->setTextCursor(cursor);
    m_memoAccepted = FMemo->toPlainText();
    return m_memoAccepted != before;
}

bool TExtMemoDropDown::forwardsControlKey(const QKeyEvent& key) const
{
    return (key.modifiers() & Qt::AltModifier) || key.key() == Qt::Key_Escape
           || key.key() == Qt::Key_F4;
}

void TExtMemoDropDown::SetMemoReadOnly(bool on)
{
    FMemoReadOnly = on;
    if (DroppedDown())
        FMemo->setReadOnly(on);
}

int TExtMemoDropDown::availableWidth() const
{
    const QMargins m = textMargins();
    // QLineEdit keeps two pixels of its own on either side of the text.
    return contentsRect().width() - m.left() - m.right() - 4;
}

void TExtMemoDropDown::UpdateEditText()
{
    QString summary;
    if (FMemoText.isEmpty() || EditorEnabled()) {
        // The edit keeps the line breaks in its text (it only shows them as spaces), so that
        // typing in it changes the line typed in and leaves the others as they were. No break
        // follows the last line unless it is empty: a character typed at the end would
        // otherwise start a new line.
        summary = textOf(FMemoText);
    } else {
        summary = FMemoText.first();
        const QFontMetrics fm(font());
        const int avail = availableWidth();
        if (fm.horizontalAdvance(summary) < avail) {
            if (FMemoText.size() > 1)
                summary += QStringLiteral("...");
        } else {
            // FitTextEllipsis keeps a line that fills the edit exactly as it is, which hid
            // the "..." of the lines that follow. One more character makes it shorten the
            // line itself; when no head fits, the line stays whole.
            const QString wider = summary + QLatin1Char('W');
            const QString fitted = FitTextEllipsis(fm, wider, avail, true);
            if (fitted != wider)
                summary = fitted;
        }
    }
    FInternalUpdate = true;
    SetEditText(summary);
    FInternalUpdate = false;
}

void TExtMemoDropDown::Change()
{
    if (!FInternalUpdate && !m_closing)
        FMemoText = linesOf(GetText());
}

void TExtMemoDropDown::DoBeforeDropDown()
{
    TExtCustomDropDown::DoBeforeDropDown();
    // A click elsewhere keeps the lines edited; only Esc discards them.
    FDropDownForm->CancelOnDeActivate = false;
    setMemoPlainText(textOf(FMemoText));
    m_shownPopup = MemoPopup;
    FMemo->setContextMenuPolicy(m_shownPopup ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    const bool horizontal = MemoScrollBars == ssHorizontal || MemoScrollBars == ssBoth;
    const bool vertical = MemoScrollBars == ssVertical || MemoScrollBars == ssBoth;
    FMemo->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
    FMemo->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FMemo->setReadOnly(FMemoReadOnly);
    // The memo takes the edit's length limit; the edit's default (32767) means none.
    m_memoLimit = maxLength() < 32767 ? maxLength() : 0;
    m_memoAccepted = FMemo->toPlainText();
    FMemo->resize(qMax(FMemo->width(), width()), 100);
}

void TExtMemoDropDown::DoHideDropDown(bool cancelled)
{
    const bool autoDrop = AutoDrop;
    AutoDrop = false;
    if (cancelled)
        setMemoPlainText(textOf(FMemoText));
    // The family's cancel writes the summary remembered at opening back into the edit; taking
    // that one line as the lines would lose every line after the first, so the lines are kept
    // and the summary rewritten from them.
    m_closing = true;
    TExtCustomDropDown::DoHideDropDown(cancelled);
    m_closing = false;
    if (cancelled) {
        // Rewriting the summary put the caret after its end, so a cancelled popup left a long
        // summary scrolled to its tail; the caret goes back to the start, as on a kept closing.
        UpdateEditText();
        setSelection(0, 0);
        setCursorPosition(0);
    }
    AutoDrop = autoDrop;
}

void TExtMemoDropDown::RestoreEditFocus()
{
    const bool autoDrop = AutoDrop;
    AutoDrop = false;
    TExtCustomDropDown::RestoreEditFocus();
    AutoDrop = autoDrop;
    FMemoText = linesOf(FMemo->toPlainText());
    UpdateEditText();
    setSelection(0, 0);
    setCursorPosition(0);
}

void TExtMemoDropDown::focusInEvent(QFocusEvent* e)
{
    TExtCustomDropDown::focusInEvent(e);
    // Only a focus coming from another control opens the popup: the edit's window getting the
    // activation back (after the popup itself closed, say) would reopen it at once.
    const bool entered = e->reason() != Qt::ActiveWindowFocusReason
                         && e->reason() != Qt::PopupFocusReason;
    if (AutoDrop && entered && !DroppedDown())
        ShowDropDown();
}

void TExtMemoDropDown::resizeEvent(QResizeEvent* e)
{
    TExtCustomDropDown::resizeEvent(e);
    if (!DroppedDown())
        UpdateEditText();
}

}  // namespace zfw
