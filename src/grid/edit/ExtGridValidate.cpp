// Validation of an edited value: the form may accept, correct or refuse it; an accepted value
// is stored and reported, a refused one is taken back and the editor reopens on its cell.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/GridCheck.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/paint/BalloonTip.h"

#include <utility>

namespace zfw {

bool TExtStringGrid::ValidateCell(const QString& NewValue) { return validateEdit(NewValue, false); }

bool TExtStringGrid::ValidateCellWide(const QString& NewValue)
{
    return validateEdit(NewValue, true);
}

bool TExtStringGrid::validateEdit(const QString& EditedValue, bool wide)
{
    if (!es().FEditing || es().FValidating)
        return true;
    es().FEditing = false;
    es().FValidating = true;
    bool Valid = true;
    const int C = RealColIndex(oldCol());
    const int R = oldRow();
    // The cell checker's correction comes before the form's validation sees the value.
    const QString NewValue = CellChecker && CellChecker->AutoCorrect
                                 ? CellChecker->Correct(C, R, EditedValue)
                                 : EditedValue;
    es().FNewCellText = NewValue;

    // The closing step runs on every way out, also when a handler throws.
    struct Closing {
        TExtStringGrid& g;
        ~Closing()
        {
            g.RememberCellValue(g.Col(), g.Row());
            g.es().FValidating = false;
        }
    } closing{*this};

    // A cell of packed wide text is compared by its characters, whichever editor asks: the
    // text editor shows it unpacked.
    wide = wide || IsPackedWideText(oldCellText());
    const QString old = wide ? oldWideCellText() : oldCellText();
    if (NewValue != old || AlwaysValidate) {
        const bool changed = NewValue != old;
        const bool advance = std::exchange(Navigation.AdvanceOnEnter, false);
        QString Value = NewValue;
        if (wide) {
            // The footer is brought up to date before the handler sees the value.
            UpdateFooterColumn(C);
            if (OnCellValidateWide)
                OnCellValidateWide(this, C, R, Value, Valid);
        } else if (OnCellValidate) {
            OnCellValidate(this, C, R, Value, Valid);
        }
        // Only an accepted value marks the row and the grid: a refusal stores nothing, so it
        // leaves no mark behind (the old steps marked the row before knowing the outcome and
        // kept the mark after a refusal).
        if (Valid && (wide ? NewValue : Value) != old) {
            Modified = true;
            if (FixedCols() > 0)
                SetRowModified(Row(), true);
        }
        if (Valid && !wide)
            UpdateFooterColumn(C);
        if (Valid && changed)
            DoCellsChanged(TCellRange{C, R, C, R});
        Navigation.AdvanceOnEnter = advance;
        es().FNewCellText = Value;
        if (Valid && CellChecker && CellChecker->AutoMarkError) {
            Value = CellChecker->MarkError(C, R, Value);
            es().FNewCellText = Value;
        }
        if (Valid) {
            // SetCellEx writes the base cell of a merged area.
            if (wide)
                SetWideCells(C, R, Value);
            else
                SetCellEx(C, R, Value);
        } else {
            es().FLastValidation = false;
            const int DCol = DisplColIndex(C);
            HideEditor();
            SetCellEx(C, R, Value != NewValue ? Value : (wide ? oldCellText() : old));
            if (Col() != DCol || Row() != R)
                MoveCurrentCell(DCol, R, true, true);
            es().FValidating = false;
            es().FEditing = true;
            ShowInplaceEdit();
            Modified = oldModified();
            if (!wide)
                showValidationBalloon();
            d->m_validationRefused = true;
        }
    }
    return Valid;
}

void TExtStringGrid::showValidationBalloon()
{
    if (InvalidEntryTitle.isEmpty() && InvalidEntryText.isEmpty())
        return;
    QWidget* target = nullptr;
    if (!es().FSpecialEditor && es().EditMode)
        target = InplaceEditor();
    else
        target = es().EditCtrl.data();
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
