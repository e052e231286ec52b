// The string grid's text editor: its key-down, character, focus and paste steps.

#include "grid/edit/ExtInplaceEdit.h"

#include "grid/ExtGrid.h"
#include "grid/ExtGridWindow.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/EditorRect.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/paint/CheckBoxCells.h"
#include "platform/Clipboard.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <optional>
#include <utility>

namespace zfw {

namespace {

// The caret index after the last character: under a mask the positions shown, blanks
// included, else the stored text's length.
int endPosition(const TGridEditField& f)
{
    return f.masked() ? int(f.shownText().size()) : int(f.text().size());
}

}  // namespace

TExtInplaceEdit::TExtInplaceEdit(TExtStringGrid* grid) : TInplaceEdit(grid), FGrid(grid)
{
    // Dropped text would bypass the length limit and the kind's filter.
    setAcceptDrops(false);
    connect(this, &TGridEditField::editTextChanged, this, [this](const QString& t) {
        if (m_gridGone || FGrid->editSession().changesQuiet() || !FGrid->OnEditChange)
            return;
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), t);
    });
}

void TExtInplaceEdit::UpdateContents()
{
    FGrid->editSession().setChangesQuiet(true);
    // No maximum length on the edit field: it would cut a longer stored text as it is loaded.
    // The limit is applied to what typing and pasting insert.
    setMaxLength(0);
    FLengthLimit = FGrid->GetEditLimit();
    const TEditorType kind = FGrid->editSession().kind();
    // A password is one line, shown masked.
    setPasswordMode(kind == TEditorType::edPassword, FGrid->PasswordChar);
    SetWordWrap(kind != TEditorType::edPassword && FGrid->WordWrap());
    // The mask first, so that the cell's text is fitted into it; the field opens a text the
    // mask cannot show whole without it. A password is never shown under a mask.
    setEditMask(kind == TEditorType::edPassword
                    ? LineEditMask{}
                    : LineEditMaskOf(FGrid->GetEditMask(FGrid->Col(), FGrid->Row())));
    setText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
    selectAll();
    FGrid->editSession().setChangesQuiet(false);

    const int ACol = FGrid->RealColIndex(FGrid->Col());
    TGridDrawState state;
    TColor brush = clNone, colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TColor fontColor = clWindowText;
    QFont f = font();
    TAlignment ha = FGrid->DefaultAlignment;
    TVAlignment va = FGrid->VAlignment;
    bool ww = false;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    FGrid->GetVisualProperties(ACol, FGrid->Row(), state, false, false, false, brush, colorTo,
                               mirror, mirrorTo, f, fontColor, ha, va, ww, gd);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, toQColor(brush == clNone ? FGrid->Color() : brush));
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    pal.setColor(QPalette::Text, toQColor(fontColor));
    setPalette(pal);
    FValign = ha == TAlignment::taRightJustify;
    const Qt::Alignment h = ha == TAlignment::taRightJustify ? Qt::AlignRight
                            : ha == TAlignment::taCenter     ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
    setAlignment(h);
    // The text 3 pixels in from the left and the top and 2 from the right, where the cell
    // shows it.
    setTextMargins(3, 3, 2, 0);
    FColE = FGrid->Col();
    FRowE = FGrid->Row();
    FGrid->DoGetEditorProp(FColE, FRowE, nullptr);
}

void TExtInplaceEdit::BoundsChanged()
{
    // The grid places the editor over the whole cell rectangle; the editor leaves the grid
    // lines beside and below it visible, as the cell shows them.
    const TRect r = editorRectOf(*FGrid, TRect::fromQRect(geometry()));
    setGeometry(r.Left, r.Top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1));
}

bool TExtInplaceEdit::event(QEvent* e)
{
    if (!m_gridGone && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab stays with the editor while the grid takes Tab; otherwise it moves the focus on.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && FGrid->editSession().keyPolicy().keepsTab
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    if (!m_gridGone && e->type() == QEvent::ShortcutOverride) {
        // Enter and Esc belong to the editor, not to a window shortcut or a dialog's buttons.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            e->accept();
            return true;
        }
    }
    return TInplaceEdit::event(e);
}

void TExtInplaceEdit::refusedCommit()
{
    setText(FGrid->editSession().committedText());
    if (FGrid->Navigation.EditSelectAll)
        selectAll();
    else
        end(false);
    FGrid->editSession().refuse();
    update();
}

bool TExtInplaceEdit::validateFromEditor(const QString& T)
{
    // A refused value stays in the editor as the validation left it.
    QPointer<TExtInplaceEdit> self(this);
    if (FGrid->ValidateCell(T)) {
        if (self)
            setText(FGrid->editSession().committedText());
        return bool(self);
    }
    if (self)
        refusedCommit();
    return false;
}

bool TExtInplaceEdit::lineBreaksAllowed() const
{
    return FGrid->WordWrap() || FGrid->Multilinecells;
}

// What every step of a key reads: the key as the framework names it, its modifiers, and the
// text and caret as they were when it went down.
struct TExtInplaceEdit::KeyStroke {
    int vk = 0;
    TShiftState shift;
    bool ctrl = false;
    bool alt = false;
    // Neither Ctrl nor Shift.
    bool plain = false;
    std::optional<FrameworkGridChar> ch;
    QString text;
    // What the editor's kind keeps for itself and what it hands back to the grid.
    EditorKeyPolicy policy;
};

// The steps below route every key themselves; where a key edits the text they call the plain
// edit field past the framework editor, whose own routing is what this editor replaces.
void TExtInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    // Every key is the editor's: none may fall through to a dialog (Enter would press its
    // default button, Esc would close it).
    e->accept();
    if (m_gridGone)
        return;
    // A refusal holds the advance back for the key it refused only. Left set, it kept the
    // next accepted Enter (here, or after a refusal in another editor) from advancing.
    FGrid->editSession().allowAdvance();
    QPointer<TExtInplaceEdit> self(this);
    FGrid->DoEditorKeyMessage(*e);
    if (!self || m_gridGone)
        return;
    const Qt::KeyboardModifiers mods = e->modifiers();
    KeyStroke k;
    k.vk = vkFromQtKey(e->key(), mods);
    k.shift = shiftFromQt(mods);
    k.ctrl = k.shift.testFlag(ssCtrl);
    k.alt = k.shift.testFlag(ssAlt);
    k.plain = !k.ctrl && !k.shift.testFlag(ssShift);
    k.ch = charFromQtKey(e->key(), mods, e->text());
    k.text = text();
    k.policy = FGrid->editSession().keyPolicy();
    noteKeyDown(k);
    if (clipboardKey(e, k))
        return;
    bool arrowMoved = false;
    if (keyDownStep(e, k, arrowMoved))
        return;
    if (gridKeyStep(k, arrowMoved))
        return;
    characterStep(e, k);
}

void TExtInplaceEdit::noteKeyDown(const KeyStroke& k)
{
    FSelKeyDown = cursorPosition();
    m_selectedAtKeyDown = hasSelectedText();
    if (k.vk == VK_BACK && k.alt)
        FAltBack = true;
    if (k.vk == VK_BACK || k.vk == VK_DELETE)
        Workmode = false;
    else if (k.vk != VK_RETURN && k.vk != VK_UP && k.vk != VK_DOWN)
        Workmode = true;
}

bool TExtInplaceEdit::clipboardKey(QKeyEvent* e, const KeyStroke& k)
{
    if (e->matches(QKeySequence::Paste) || (k.vk == VK_INSERT && k.shift == TShiftState(ssShift))) {
        if (FGrid->CanEditModify())
            pasteFromClipboard(false);
        return true;
    }
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
        if (FGrid->CanEditModify())
            TGridEditField::keyPressEvent(e);  // NOLINT(bugprone-parent-virtual-call)
        return true;
    }
    if (e->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        return true;
    }
    if (e->matches(QKeySequence::Cut)) {
        CutToClipboard();
        return true;
    }
    return false;
}

bool TExtInplaceEdit::keyDownStep(QKeyEvent* e, const KeyStroke& k, bool& arrowMoved)
{
    TExtStringGrid* g = FGrid;
    QPointer<TExtInplaceEdit> self(this);
    const int vk = k.vk;
    if (vk == VK_ESCAPE) {
        escapeKey(k);
        return true;
    }
    if (k.ctrl && vk == 'A' && !(e->modifiers() & Qt::GroupSwitchModifier)) {
        selectAll();
        return true;
    }
    if (vk == VK_RETURN && k.ctrl && !(g->Navigation.AllowCtrlEnter && lineBreaksAllowed()))
        return true;
    if (vk == VK_TAB && !k.alt && k.policy.keepsTab) {
        tabOut(k);
        return true;
    }
    if (cursorWalkOut(k))
        return true;
    if ((vk == VK_UP || vk == VK_DOWN) && !k.policy.keepsUpDown) {
        // Inside a text of several lines the arrows move the caret; only from the first
        // (last) line do they leave the cell.
        const bool leaves = vk == VK_UP ? caretOnFirstLine() : caretOnLastCharLine();
        if (!leaves) {
            TGridEditField::keyPressEvent(e);  // NOLINT(bugprone-parent-virtual-call)
            return true;
        }
        g->editSession().storeUnvalidated(k.text);
        if (!validateFromEditor(k.text))
            return true;
        arrowMoved = true;
    }
    if (vk == VK_RETURN && k.policy.commitsOnEnter && !g->Navigation.LineFeedOnEnter && !k.ctrl) {
        if (!validateFromEditor(k.text))
            return true;
    }
    if (k.plain && vk == VK_HOME)
        home(false);
    else if (k.plain && vk == VK_END)
        end(false);
    if (vk == VK_RETURN && k.ctrl && g->Navigation.LineFeedOnEnter) {
        enterChar();
        return true;
    }
    if (!self)
        return true;
    if (vk == VK_RETURN) {
        if (!g->Navigation.AllowCtrlEnter && lineBreaksAllowed())
            g->editSession().settle();
        if ((k.ctrl || k.shift.testFlag(ssShift)) && g->SizeWhileTyping.Height && g->Multilinecells)
            growRowForNewLine();
    }
    return false;
}

void TExtInplaceEdit::escapeKey(const KeyStroke& k)
{
    TExtStringGrid* g = FGrid;
    // The cell gets back the text it had when editing began, and its row what a handler
    // changed in it meanwhile.
    g->editSession().restoreRow();
    setText(g->editSession().originalText());
    g->HideInplaceEdit();
    int vk = VK_ESCAPE;
    g->KeyDown(vk, k.shift);
    char16_t c = 27;
    g->KeyPress(c);
}

void TExtInplaceEdit::tabOut(const KeyStroke& k)
{
    TExtStringGrid* g = FGrid;
    QPointer<TExtInplaceEdit> self(this);
    if (!g->ValidateCell(k.text)) {
        if (self)
            refusedCommit();
        return;
    }
    setText(g->editSession().committedText());
    g->HideInplaceEdit();
    const bool backward = k.shift.testFlag(ssShift);
    if (g->Options().testFlag(goTabs)) {
        g->TabToNextCell(backward);
        return;
    }
    // Kept for the validation only: the focus then moves on as Tab moves it from the grid.
    // It used to be handed to the grid's key handling, which has no step for Tab without
    // goTabs: the key was lost.
    g->tabFromEditor(backward);
}

bool TExtInplaceEdit::cursorWalkOut(const KeyStroke& k)
{
    TExtStringGrid* g = FGrid;
    const bool atEdge = !hasSelectedText()
                        && ((k.vk == VK_LEFT && cursorPosition() == 0)
                            || (k.vk == VK_RIGHT && cursorPosition() == k.text.size()));
    if (!g->Navigation.CursorWalkEditor || k.shift != TShiftState(ssShift) || !atEdge)
        return false;
    QPointer<TExtInplaceEdit> self(this);
    g->editSession().storeUnvalidated(k.text);
    if (!g->ValidateCell(k.text)) {
        if (self)
            refusedCommit();
        return true;
    }
    if (!self)
        return true;
    setText(g->editSession().committedText());
    g->HideInplaceEdit();
    g->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TExtInplaceEdit::handsToGrid(const KeyStroke& k) const
{
    const bool always = FGrid->Options().testFlag(goAlwaysShowEditor);
    const bool atStart = cursorPosition() == 0 && !hasSelectedText();
    const bool atEnd = cursorPosition() == endPosition(*this) && !hasSelectedText();
    switch (k.vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: return !k.policy.keepsUpDown;
    case VK_TAB: return !k.alt;
    case VK_INSERT: return k.shift == TShiftState();
    // With the editor always shown, the grid's cursor moves from the text's ends (or with
    // Ctrl) as it would without an editor.
    case VK_LEFT:
    case VK_HOME: return !k.policy.keepsLeftRight || (always && (k.ctrl || atStart));
    case VK_RIGHT:
    case VK_END: return !k.policy.keepsLeftRight || (always && (k.ctrl || atEnd));
    case VK_DELETE: return k.ctrl;
    default: return false;
    }
}

bool TExtInplaceEdit::gridKeyStep(const KeyStroke& k, bool arrowMoved)
{
    TExtStringGrid* g = FGrid;
    QPointer<TExtInplaceEdit> self(this);
    g->DoEditorKeyDown(k.vk, k.shift);
    if (!self)
        return true;
    if (k.vk == VK_F2) {
        if (g->OnKeyDown) {
            int vk = k.vk;
            g->OnKeyDown(g, vk, k.shift);
            if (vk != VK_F2)
                return true;
        }
        deselect();
        end(false);
        return true;
    }
    if (handsToGrid(k)) {
        int vk = k.vk;
        g->KeyDown(vk, k.shift);
        if (self && arrowMoved && g->MouseActions.DisjunctRowSelect()) {
            g->ClearRowSelect();
            g->SetRowSelect(g->Row(), true);
        }
        return true;
    }
    // Delete in a cell that may not change does nothing.
    if (k.vk == VK_DELETE && !g->CanEditModify())
        return true;
    if (k.vk != 0 && g->OnKeyDown) {
        int vk = k.vk;
        g->OnKeyDown(g, vk, k.shift);
        if (!self)
            return true;
    }
    return false;
}

void TExtInplaceEdit::characterStep(QKeyEvent* e, const KeyStroke& k)
{
    TExtStringGrid* g = FGrid;
    QPointer<TExtInplaceEdit> self(this);
    if (!k.ch) {
        // Caret moves, Backspace and Delete of the edit field.
        if (isVisible())
            TGridEditField::keyPressEvent(e);  // NOLINT(bugprone-parent-virtual-call)
        e->accept();
        return;
    }
    const char16_t c = k.ch->ch;
    if (c == 13) {
        // A line break where Enter types one; otherwise the key-down step validated already
        // and a refusal there ended the key.
        if (g->Navigation.LineFeedOnEnter && k.policy.typesLineBreakOnEnter) {
            typeLineBreak();
            return;
        }
        enterChar();
        return;
    }
    if (c == 10) {
        // Ctrl+Enter types a line break where a cell may hold several lines.
        if (g->Navigation.AllowCtrlEnter && lineBreaksAllowed())
            typeChar(QChar(c), false);
        return;
    }
    if (c == 1 || c == 9 || c == 27)
        return;
    typeChar(QChar(c), (k.ch->keyData & kKeyDataKeypad) != 0);
    // A full text acts as Enter when the grid advances by itself: every position of a mask
    // filled, or the length limit reached, with the caret at the end.
    if (!self)
        return;
    const bool full = masked() ? MaskIsFull(editMask(), shownText())
                                     && cursorPosition() == int(shownText().size())
                               : g->MaxEditLength > 0 && text().size() == g->MaxEditLength
                                     && cursorPosition() == text().size();
    if (isVisible() && c >= 32 && g->Navigation.AdvanceAuto() && g->Navigation.AdvanceOnEnter
        && full && !hasSelectedText()) {
        if (!g->ValidateCell(text())) {
            if (self)
                refusedCommit();
            return;
        }
        if (self)
            enterChar();
    }
}

void TExtInplaceEdit::typeLineBreak()
{
    if (!FGrid->CanEditModify())
        return;
    if (FLengthLimit > 0 && !lineBreakFits())
        return;
    insert(QStringLiteral("\r\n"));
}

bool TExtInplaceEdit::lineBreakFits() const
{
    // A line break is stored as CR LF: two characters of the limit.
    const int len = text().size();
    const int grown = len - int(selectedText().size()) + 2;
    return grown <= FLengthLimit || grown <= len;
}

void TExtInplaceEdit::growRowForNewLine()
{
    TExtStringGrid* g = FGrid;
    const int row = g->Row();
    const bool synch = std::exchange(g->ColumnSize.SynchWithGrid, false);
    // The text as it will be once the line break is in, with a blank on the new line.
    const int n = LineCount(text() + QStringLiteral("\r\n "), true);
    if (n < g->MaxRowLineCount(row))
        g->AutoSizeRow(row, 0);
    else
        g->SetRowLineHeight(row, n, g->TotalYOffset());
    g->ColumnSize.SynchWithGrid = synch;
    if (g->OnEndRowSize)
        g->OnEndRowSize(g, row);
}

void TExtInplaceEdit::enterChar()
{
    TExtStringGrid* g = FGrid;
    QPointer<TExtInplaceEdit> self(this);
    char16_t k = 13;
    g->KeyPress(k);
    if (k == 0 || !self)
        return;
    if (g->editSession().isOpen() && !g->Options().testFlag(goAlwaysShowEditor))
        g->HideInplaceEdit();
    if (g->Navigation.AdvanceOnEnter && g->editSession().advanceAllowed())
        g->AdvanceToNextCell(g->Col(), g->Row(), false, true, true);
    g->editSession().allowAdvance();
}

void TExtInplaceEdit::cursorWalk(bool forward)
{
    TExtStringGrid* g = FGrid;
    const int col = g->Col();
    const int row = g->Row();
    // The neighbour to the right lies past the whole merged area of the current cell. Only a
    // neighbour inside the normal columns is looked at; from the edge the walk advances like
    // Enter does, on to the next (previous) row.
    const int span = std::max(0, g->store().CellSpan(g->RealColIndex(col), row).x());
    const int next = forward ? col + span + 1 : col - 1;
    const bool lookAt = forward
                            ? col < g->ColCount() - g->FixedRightCols - 1 && next < g->ColCount()
                            : col > g->FixedCols();
    const QPoint b = lookAt ? g->store().BaseCell(g->RealColIndex(next), row) : QPoint(-1, -1);
    if (lookAt && g->HasCheckBoxOrRadioButton(b.x(), b.y())) {
        // A check-box neighbour takes the cursor but opens no editor; a refused value keeps
        // the edit where it is.
        if (!g->ValidateCell(text()))
            return;
        g->HideInplaceEdit();
        g->SetCol(next);
        return;
    }
    // Leftwards the value is validated before the move; rightwards the move's cell selection
    // ends the edit.
    if (!forward && g->ValidateCell(text()))
        g->HideInplaceEdit();
    if (!g->CursorWalkMove(col, row, forward))
        g->HideInplaceEdit();
}

void TExtInplaceEdit::StartWithChar(QChar ch)
{
    if (m_gridGone)
        return;
    selectAll();
    typeChar(ch, false, false);
}

bool TExtInplaceEdit::typeChar(QChar ch, bool keypad, bool toGrid)
{
    TExtStringGrid* g = FGrid;
    QPointer<TExtInplaceEdit> self(this);
    const QChar decimal = GetDecimalSeparatorSetting(locale());
    const QChar thousand = GetThousandSeparatorSetting(locale());
    ch = keypadDecimalChar(ch, keypad, g->ExcelStyleDecimalSeparator, locale());
    const bool isBack = ch.unicode() == 8;
    const bool lineFeed = ch.unicode() == 10;
    // The limit blocks insertions that would make the text longer than it; a stored text
    // already longer is left as it is (typing over a selection of it is still possible).
    if (FLengthLimit > 0 && !isBack) {
        const int len = text().size();
        const int grown = len - selectedText().size() + 1;
        if (lineFeed ? !lineBreakFits() : grown > FLengthLimit && grown > len)
            return true;
    }
    EditCharContext ctx;
    ctx.text = text();
    ctx.selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    ctx.selLength = selectedText().size();
    ctx.cursor = cursorPosition();
    ctx.decimalSeparator = decimal;
    ctx.thousandSeparator = thousand;
    ctx.ctrl = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    ctx.validChars = g->AcceptedValidChars();
    const EditCharResult r = FilterEditChar(g->editSession().kind(), ch, ctx);
    if (r.verdict == EditCharVerdict::Beep) {
        QApplication::beep();
        return true;
    }
    if (r.verdict == EditCharVerdict::Drop)
        return true;

    // The grid sees the character first and may consume or change it.
    char16_t c = r.ch.unicode();
    if (toGrid)
        g->KeyPress(c);
    if (!self || c == 0)
        return true;
    // The grid and the form have seen a control character (Ctrl+letter); it is no text.
    // The old editor put them into the cell as invisible characters.
    if ((c < 32 && c != 8 && c != 10) || c == 127)
        return true;
    if (c >= 32 && !g->CanEditAcceptKey(c)) {
        QApplication::beep();
        return true;
    }
    if (!g->CanEditModify())
        return true;
    if (c == 8) {
        backspace();
    } else if (c == 10) {
        // The cell's lines are separated by CR LF, as the grid counts and paints them.
        insert(QStringLiteral("\r\n"));
    } else {
        insert(QString(QChar(c)));
        if (g->editSession().kind() == TEditorType::edMixedCase) {
            const int pos = cursorPosition();
            QString t = text();
            AcceptPastedText(TEditorType::edMixedCase, t, decimal, thousand, QString());
            setText(t);
            setCursorPosition(pos);
            if (g->EditorMode())
                g->SetEditText(g->Col(), g->Row(), text());
        }
    }
    return true;
}

void TExtInplaceEdit::keyReleaseEvent(QKeyEvent* e)
{
    if (m_gridGone) {
        e->accept();
        return;
    }
    const int vk = vkFromQtKey(e->key(), e->modifiers());
    if (vk == VK_BACK && !e->isAutoRepeat())
        FAltBack = false;
    if (!e->isAutoRepeat() && FGrid->Navigation.CursorWalkEditor && e->modifiers() == Qt::NoModifier
        && !hasSelectedText() && !m_selectedAtKeyDown
        && ((vk == VK_LEFT && cursorPosition() == 0 && FSelKeyDown == 0)
            || (vk == VK_RIGHT && endPosition(*this) == FSelKeyDown))) {
        e->accept();
        cursorWalk(vk == VK_RIGHT);
        return;
    }
    QPointer<TExtInplaceEdit> self(this);
    // Left and Right that walk nowhere end with the caret moved: the grid's key-up handling
    // never sees them, but the formula and caret hooks hear of them as of every key. They
    // used to stop before the hooks, so a caret moved by the arrows was never reported.
    const bool horizontal = vk == VK_LEFT || vk == VK_RIGHT;
    if (horizontal)
        e->accept();
    else
        TInplaceEdit::keyReleaseEvent(e);
    if (!self || e->isAutoRepeat() || !isVisible())
        return;
    FGrid->CellSelectorEditing(text().startsWith(u'='));
    if (!self || !isVisible())
        return;
    if (!horizontal) {
        DoChange();
        sizeWhileTyping();
    }
    if (const int caret = cursorPosition(); caret > 0) {
        // Where the character before the caret stands, in the grid's viewport.
        QTextCursor before = textCursor();
        before.setPosition(caret - 1);
        const QPoint at = mapTo(FGrid->viewport(), cursorRect(before).topLeft());
        FGrid->DoEditorCaretMoved(text(), at, caret);
    }
}

void TExtInplaceEdit::sizeWhileTyping()
{
    TExtStringGrid* g = FGrid;
    if (g->SizeWhileTyping.Width)
        g->FitColumnToContent(g->Col(), true);
    if (g->SizeWhileTyping.Height && g->WordWrap()) {
        const int row = g->Row();
        const bool synch = std::exchange(g->ColumnSize.SynchWithGrid, false);
        g->AutoSizeRow(row, 0);
        g->ColumnSize.SynchWithGrid = synch;
        if (g->OnEndRowSize)
            g->OnEndRowSize(g, row);
    }
}

void TExtInplaceEdit::DoChange()
{
    if (m_gridGone || !FGrid->Lookup || !Workmode || hasSelectedText())
        return;
    const int typed = cursorPosition();
    const QString prefix = text().left(typed);
    if (prefix.isEmpty())
        return;
    const QString item = FGrid->LookupEntry(prefix);
    if (item.isNull())
        return;
    // The typed characters stay as typed; the rest comes from the entry, selected so that
    // typing on replaces it.
    const QString completed = prefix + item.mid(typed, 255);
    if (completed != text()) {
        setText(completed);
        if (FGrid->EditorMode())
            FGrid->SetEditText(FGrid->Col(), FGrid->Row(), completed);
    }
    setSelection(typed, completed.size() - typed);
}

void TExtInplaceEdit::focusInEvent(QFocusEvent* e)
{
    TInplaceEdit::focusInEvent(e);
    if (m_gridGone)
        return;
    FGotFocus = true;
    FGrid->editSession().setChangesQuiet(false);
    FLengthLimit = FGrid->GetEditLimit();
    // Opened by a key, a masked text shows its first position selected, for typing over.
    if (masked() && !FGrid->editSession().openedByClick() && FGrid->Navigation.ImproveMaskSel) {
        setSelection(0, 1);
        return;
    }
    if (!FGrid->Navigation.EditSelectAll)
        end(false);
    if (FGrid->editSession().openedByClick()) {
        const QPoint p = FGrid->editSession().clickPos() - pos();
        if (rect().contains(p)) {
            // The click was aimed at the text as the cell shows it, from its start: a scroll
            // the editor kept from an earlier edit would shift it.
            horizontalScrollBar()->setValue(0);
            verticalScrollBar()->setValue(0);
            setCursorPosition(cursorPositionAt(p));
            FGrid->editSession().clearClick();
        }
    }
}

void TExtInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    TInplaceEdit::focusOutEvent(e);
    if (m_gridGone)
        return;
    // A context menu of the editor, or the window losing the activation, is no end of the
    // edit: the user comes back to the same editor.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    TExtStringGrid* g = FGrid;
    // Hidden while its cell is scrolled out of view, the editor only steps aside: the edit
    // goes on when the cell comes back, and is not reported done yet.
    if (g->EditorMode() && g->TakingFocusBack())
        return;
    QPointer<TExtInplaceEdit> self(this);
    g->editSession().clearStartChar();
    if (g->LookupHistory && !text().isEmpty() && !g->LookupItems.contains(text()))
        g->LookupItems.append(text());
    QWidget* now = QApplication::focusWidget();
    // A formula being typed ends with the edit's focus; a press on the grid itself may be
    // picking a cell for the formula, and the edit goes on.
    if (now != g && now != g->viewport()) {
        g->CellSelectorEditing(false);
        if (!self)
            return;
    }
    // While Alt+Backspace is held the focus may wander for a moment; that ends no edit.
    if (FAltBack)
        return;
    if (now != g && now != g->viewport()) {
        g->ValidateCell(text());
        if (!self)
            return;
        setText(g->GetCurrentCell());
        g->HideInplaceEdit();
        g->editSession().settle();
        g->editSession().end();
        if (FColE >= 0 && FRowE >= 0)
            g->SelectCell(FColE, FRowE);
        if (!self)
            return;
    }
    if (g->editSession().changesQuiet())
        setText(g->GetCurrentCell());
    // The caret leaves with the focus; a focus that only steps aside for a moment (a popup,
    // another window, Alt+Backspace) keeps it, and the hook hears nothing then.
    g->DoEditorCaretMoved(text(), QPoint(-1, -1), -1);
    if (!self)
        return;
    if (FGotFocus) {
        FGotFocus = false;
        g->DoEditingDone(g->RealColIndex(FColE), FRowE);
    }
}

void TExtInplaceEdit::PasteText(const QString& Text)
{
    if (m_gridGone || !FGrid->CanEditModify())
        return;
    TExtStringGrid* g = FGrid;
    QString S = Text;
    bool allow = true;
    if (g->OnClipboardPaste)
        g->OnClipboardPaste(this, allow);
    if (allow && g->OnClipboardBeforePasteCell)
        g->OnClipboardBeforePasteCell(this, g->Col(), g->Row(), S, allow);
    if (!allow)
        return;
    if (FLengthLimit > 0 && S.size() > FLengthLimit)
        return;
    // A text copied as one line carries its line break at the end; only that one goes.
    const int firstBreak = S.indexOf(QStringLiteral("\r\n"));
    if (firstBreak >= 0 && firstBreak == S.size() - 2)
        S.chop(2);
    const bool hadSelection = hasSelectedText();
    const int start = hadSelection ? selectionStart() : cursorPosition();
    QString N = text();
    N.replace(start, selectedText().size(), S);
    if (FLengthLimit > 0 && N.size() > FLengthLimit && N.size() > text().size())
        return;
    const QChar decimal = GetDecimalSeparatorSetting(locale());
    const QChar thousand = GetThousandSeparatorSetting(locale());
    if (AcceptPastedText(g->editSession().kind(), N, decimal, thousand, g->AcceptedValidChars()))
        setText(N);
    if (g->EditorMode())
        g->SetCurrentCellEditText(text());
    if (hadSelection)
        setSelection(start, S.size());
    else
        setCursorPosition(start + S.size());
    if (g->OnClipboardAfterPasteCell)
        g->OnClipboardAfterPasteCell(this, g->Col(), g->Row(), text());
}

void TExtInplaceEdit::pasteFromClipboard(bool selection)
{
    if (m_gridGone)
        return;
    const IClipboard& cb = FGrid->clipboard();
    if (selection && !cb.supportsSelection())
        return;
    const QString s = cb.text(selection ? ClipboardMode::Selection : ClipboardMode::Clipboard);
    if (!s.isEmpty())
        PasteText(s);
}

void TExtInplaceEdit::copySelectionToClipboard()
{
    // The stored characters (CR LF, no-break spaces) of the selection, as the field gives them.
    if (hasSelectedText())
        FGrid->clipboard().setText(selectedText(), ClipboardMode::Clipboard);
}

void TExtInplaceEdit::CopyToClipboard()
{
    if (m_gridGone || passwordMode())
        return;
    bool allow = true;
    if (FGrid->OnClipboardCopy)
        FGrid->OnClipboardCopy(this, allow);
    if (allow && !m_gridGone)
        copySelectionToClipboard();
}

void TExtInplaceEdit::CutToClipboard()
{
    if (m_gridGone || passwordMode() || !FGrid->CanEditModify())
        return;
    bool allow = true;
    if (FGrid->OnClipboardCut)
        FGrid->OnClipboardCut(this, allow);
    if (allow && !m_gridGone && hasSelectedText()) {
        copySelectionToClipboard();
        insert(QString());
    }
}

void TExtInplaceEdit::insertFromMimeData(const QMimeData* source)
{
    // Every way of pasting (menu, middle button, drop) goes through the paste rules.
    if (source && source->hasText())
        PasteText(source->text());
}

void TExtInplaceEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu's paste goes through the same rules as the keyboard's.
    // A password's menu would offer its real characters; it has none.
    if (passwordMode())
        return;
    QMenu* menu = createStandardContextMenu();
    for (QAction* a : menu->actions()) {
        const QString name = a->objectName();
        if (name == QLatin1String("edit-paste")) {
            a->disconnect();
            connect(a, &QAction::triggered, this, [this] { pasteFromClipboard(false); });
        } else if (name == QLatin1String("edit-copy")) {
            a->disconnect();
            connect(a, &QAction::triggered, this, [this] { CopyToClipboard(); });
        } else if (name == QLatin1String("edit-cut")) {
            a->disconnect();
            connect(a, &QAction::triggered, this, [this] { CutToClipboard(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TExtInplaceEdit::mousePressEvent(QMouseEvent* e)
{
    // The middle button's paste of the selection goes through the paste rules.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    TInplaceEdit::mousePressEvent(e);
}

void TExtInplaceEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        pasteFromClipboard(true);
        return;
    }
    TInplaceEdit::mouseReleaseEvent(e);
}

void TExtInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    TInplaceEdit::mouseDoubleClickEvent(e);
    if (!m_gridGone && FGrid->OnDblClickCell)
        FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

}  // namespace zfw
