// Validation of an edited value: the form may accept, correct or refuse it; an accepted value
// is stored and reported, a refused one is taken back and the editor reopens on its cell.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/GridCheck.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/edit/UnvalidatedUndo.h"
#include "grid/paint/BalloonTip.h"

#include <QComboBox>
#include <QLineEdit>

#include <utility>

namespace zfw {

bool TExtStringGrid::ValidateCell(const QString& NewValue) { return validateEdit(NewValue, false); }

bool TExtStringGrid::ValidateCellWide(const QString& NewValue)
{
    return validateEdit(NewValue, true);
}

bool TExtStringGrid::validateEdit(const QString& NewValue, bool wide)
{
    // The wide entry leaves the focus frame to the end of the edit; a packed cell that reaches
    // ValidateCell (the text editor shows it unpacked) is validated as wide text, but the
    // frame still follows the entry that was called.
    const bool wideCall = wide;
    // A validation inside a validation leaves it to the outer one.
    if (es().FValidating)
        return true;
    // The value a special editor stored and its take-back or correction are one undo entry;
    // the writes after the validation are entries of their own again.
    struct UnvalidatedEnd {
        TExtGridUndoRedo* undo;
        ~UnvalidatedEnd() { UnvalidatedUndoKey::end(undo); }
    } unvalidated{UndoRedo()};
    if (!es().FEditing)
        return true;
    es().FEditing = false;
    es().FValidating = true;
    bool Valid = true;
    {
        // The closing step runs on every way out, also when a handler throws.
        struct Closing {
            TExtStringGrid& g;
            ~Closing()
            {
                g.RememberCellValue(g.Col(), g.Row());
                g.es().FValidating = false;
            }
        } closing{*this};
        Valid = [&]() -> bool {
            const int C = RealColIndex(oldCol());
            const int R = oldRow();
            es().FNewCellText = NewValue;
            // A cell of packed wide text is compared by its characters, whichever editor asks: the
            // text editor shows it unpacked.
            wide = wide || IsPackedWideText(oldCellText());
            const QString old = wide ? oldWideCellText() : oldCellText();
            // What was typed decides whether anything changed: a cell left as it was is neither
            // validated nor corrected.
            if (NewValue == old && !AlwaysValidate)
                return true;
            const bool changed = NewValue != old;
            const bool advance = std::exchange(Navigation.AdvanceOnEnter, false);
            QString Value = NewValue;
            if (wide) {
                // The footer is brought up to date before the handler sees the value.
                UpdateFooterColumn(C);
                if (OnCellValidateWide)
                    OnCellValidateWide(this, C, R, Value, Valid);
            } else {
                // The cell checker's correction comes before the form's validation sees the value.
                if (CellChecker && CellChecker->AutoCorrect)
                    Value = CellChecker->Correct(C, R, Value);
                if (OnCellValidate)
                    OnCellValidate(this, C, R, Value, Valid);
            }
            // Only an accepted value marks the row and the grid: a refusal stores nothing, so it
            // leaves no mark behind (the old steps marked the row before knowing the outcome and
            // kept the mark after a refusal). A packed wide cell marks its row only where modified
            // rows are shown.
            if (Valid && (wide ? NewValue : Value) != old) {
                Modified = true;
                if (FixedCols() > 0 && (!wide || ShowModified.Enabled))
                    SetRowModified(Row(), true);
            }
            if (Valid && !wide)
                UpdateFooterColumn(C);
            if (!wide && CellChecker && CellChecker->AutoMarkError)
                Value = CellChecker->MarkError(C, R, Value);
            if (Valid && changed)
                DoCellsChanged(TCellRange{C, R, C, R});
            Navigation.AdvanceOnEnter = advance;
            es().FNewCellText = Value;
            if (Valid) {
                // SetCellEx writes the base cell of a merged area.
                if (wide)
                    SetWideCells(C, R, Value);
                else
                    SetCellEx(C, R, Value);
                return true;
            }
            es().FLastValidation = false;
            const int DCol = DisplColIndex(C);
            const QString back = Value != NewValue ? Value : (wide ? oldCellText() : old);
            // The text editor wrote the refused value into the cell as it was typed: taking it
            // back while that edit is still open leaves the undo history no step for a value
            // that was never accepted.
            if (EditorMode() && NormalEdit()) {
                const bool quiet = editSession().changesQuiet();
                editSession().setChangesQuiet(true);
                NormalEdit()->setText(back);
                editSession().setChangesQuiet(quiet);
                SetCellEx(C, R, back);
            }
            HideEditor();
            SetCellEx(C, R, back);
            if (Col() != DCol || Row() != R)
                MoveCurrentCell(DCol, R, true, true);
            es().FValidating = false;
            es().FEditing = true;
            ShowInplaceEdit();
            Modified = oldModified();
            if (!wide)
                showValidationBalloon();
            d->m_validationRefused = true;
            return false;
        }();
    }
    if (Valid && !wideCall)
        HideFocusFrame();
    return Valid;
}

void TExtStringGrid::showValidationBalloon()
{
    if (InvalidEntryTitle.isEmpty() && InvalidEntryText.isEmpty())
        return;
    // The check box and the date-and-time editor have no edit field to point at.
    if (es().EditControl == TEditorType::edCheckBox
        || es().EditControl == TEditorType::edDateTimeEdit)
        return;
    QWidget* target = nullptr;
    if (!es().FSpecialEditor && es().EditMode)
        target = InplaceEditor();
    else
        target = es().EditCtrl.data();
    // An editable combo is told at its edit field, where the refused text is.
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
        target = combo->lineEdit();
    if (!target || !target->isVisible())
        return;
    const TBalloonIcon icon = InvalidEntryIcon == TInvalidEntryIcon::ieInfo      ? biInfo
                              : InvalidEntryIcon == TInvalidEntryIcon::ieWarning ? biWarning
                              : InvalidEntryIcon == TInvalidEntryIcon::ieError   ? biError
                                                                                 : biNone;
    balloonTip()->showBalloon(target->mapToGlobal(QPoint(0, target->height())), InvalidEntryTitle,
                              InvalidEntryText, icon, 0, 5000);
}

}  // namespace zfw
