#include "grid/edit/GridEditBtn.h"

#include "grid/ExtGrid.h"
#include "grid/ExtGridWindow.h"
#include "grid/core/InplaceEditFilter.h"
#include "grid/edit/EditSession.h"
#include "platform/Clipboard.h"

#include <QApplication>
#include <QLineEdit>

namespace zfw {

namespace {

// The text kind whose rules a button edit of `kind` follows; edNormal: every character.
TEditorType textKindOf(TEditorType kind)
{
    switch (kind) {
    case TEditorType::edNumericEditBtn:
    case TEditorType::edNumericUnitEditBtn: return TEditorType::edNumeric;
    case TEditorType::edFloatEditBtn:
    case TEditorType::edFloatUnitEditBtn: return TEditorType::edFloat;
    default: return TEditorType::edNormal;
    }
}

TEditorType openKind(const TExtStringGrid& g)
{
    return g.editSession().isOpen() ? textKindOf(g.editSession().kind()) : TEditorType::edNormal;
}

// True when the edit takes the typed character; a refused one may beep.
bool takesChar(const QLineEdit& e, const TExtStringGrid& g, QChar ch, bool ctrl)
{
    // Control characters and Ctrl combinations (Backspace, the clipboard keys) are commands
    // for the edit's own handling, not text.
    const TEditorType kind = openKind(g);
    if (kind == TEditorType::edNormal || ctrl || ch.unicode() < 32 || ch.unicode() == 127)
        return true;
    EditCharContext ctx;
    ctx.text = e.text();
    ctx.selStart = e.hasSelectedText() ? e.selectionStart() : e.cursorPosition();
    ctx.selLength = int(e.selectedText().size());
    ctx.cursor = e.cursorPosition();
    ctx.decimalSeparator = GetDecimalSeparatorSetting(e.locale());
    ctx.thousandSeparator = GetThousandSeparatorSetting(e.locale());
    ctx.ctrl = ctrl;
    const EditCharResult r = FilterEditChar(kind, ch, ctx);
    if (r.verdict == EditCharVerdict::Beep)
        QApplication::beep();
    return r.verdict == EditCharVerdict::Accept;
}

// The clipboard's text replaces the selection (or goes in at the caret) and stays selected
// when it replaced one. A numeric or float kind refuses a text it could not have typed.
// The cell itself changes only when the edit is confirmed, so Esc still finds it untouched.
void pasteInto(QLineEdit& e, const TExtStringGrid& g)
{
    if (e.isReadOnly())
        return;
    const QString s = g.clipboard().text(ClipboardMode::Clipboard);
    if (s.isEmpty())
        return;
    const bool hadSelection = e.hasSelectedText();
    const int start = hadSelection ? e.selectionStart() : e.cursorPosition();
    QString combined = e.text();
    combined.replace(start, e.selectedText().size(), s);
    const TEditorType kind = openKind(g);
    if (kind != TEditorType::edNormal
        && !AcceptPastedText(kind, combined, GetDecimalSeparatorSetting(e.locale()),
                             GetThousandSeparatorSetting(e.locale()), QString())) {
        QApplication::beep();
        return;
    }
    e.setText(combined);
    if (hadSelection)
        e.setSelection(start, int(s.size()));
    else
        e.setCursorPosition(start + int(s.size()));
}

}  // namespace

TGridEditBtn::TGridEditBtn(TExtStringGrid* Grid) : TEsgEditBtn(Grid), FGrid(Grid) {}

void TGridEditBtn::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    FCtrlDown = shift.testFlag(Qt::ControlModifier);
    TEsgEditBtn::KeyDown(key, shift);
}

bool TGridEditBtn::CharMessage(QChar ch)
{
    return TEsgEditBtn::CharMessage(ch) && takesChar(*this, *FGrid, ch, FCtrlDown);
}

void TGridEditBtn::DoPaste()
{
    if (editorEnabled())
        pasteInto(*this, *FGrid);
}

TGridUnitEditBtn::TGridUnitEditBtn(TExtStringGrid* Grid) : TEsgUnitEditBtn(Grid), FGrid(Grid) {}

void TGridUnitEditBtn::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    FCtrlDown = shift.testFlag(Qt::ControlModifier);
    TEsgUnitEditBtn::KeyDown(key, shift);
}

bool TGridUnitEditBtn::CharMessage(QChar ch)
{
    return TEsgUnitEditBtn::CharMessage(ch) && takesChar(*this, *FGrid, ch, FCtrlDown);
}

void TGridUnitEditBtn::DoPaste()
{
    if (editorEnabled())
        pasteInto(*this, *FGrid);
}

}  // namespace zfw
