// The string grid's edit cycle: which cells may be edited, SelectCell switching editing on
// and off as the current cell moves, opening the text editor or a special editor, taking the
// value back and reporting the end of an edit.

#include "grid/ExtGrid.h"
#include "grid/ExtGridWindow.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/ExtInplaceEdit.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/paint/CheckBoxCells.h"
#include "markup/EsgHTMLE.h"

#include <utility>

namespace zfw {

namespace {

// Carries a refusal seen by a nested SelectCell up to the caller that started the move.
class RefusalScope {
public:
    explicit RefusalScope(bool& flag) : m_flag(flag), m_saved(std::exchange(flag, false)) {}
    ~RefusalScope() { m_flag = m_saved || m_flag; }
    bool refused() const { return m_flag; }

private:
    bool& m_flag;
    bool m_saved;
};

}  // namespace

TExtInplaceEdit* TExtStringGrid::NormalEdit() const
{
    return qobject_cast<TExtInplaceEdit*>(InplaceEditor());
}

TInplaceEdit* TExtStringGrid::CreateEditor() { return new TExtInplaceEdit(this); }

void TExtStringGrid::SetMaxEditLength(int Value)
{
    MaxEditLength = Value;
    // The editor takes its limit as it opens; an open one would go on with the old limit.
    // A column grid's column limit, where it has one, stays the one that counts.
    if (TExtInplaceEdit* ed = NormalEdit())
        ed->SetLengthLimit(GetEditLimit());
}

bool TExtStringGrid::IsCellEditable(int ACol, int ARow)
{
    const QPoint b = store().BaseCell(ACol, ARow);
    bool canEdit = true;
    QueryCellEditable(b.x(), b.y(), canEdit);
    bool fixed = false;
    IsFixedCell(b.x(), b.y(), fixed);
    return canEdit && !fixed;
}

bool TExtStringGrid::SelectCell(int ACol, int ARow)
{
    RefusalScope refusal(d->m_validationRefused);
    const TGridRect oldSel = Selection();
    // The last row of a fixed-last-row footer lies under the footer: it is never current, not
    // even in a row-select grid where fixed rows may otherwise be.
    if (FloatingFooter.Visible() && FloatingFooter.FooterStyle() == TFooterStyle::fsFixedLastRow
        && ARow == RowCount() - 1)
        return false;
    if (ACol < 0 || ARow < 0)
        return false;
    const int C = RealColIndex(ACol);
    es().FEditText = GetCellEx(C, ARow);

    // A merged cell is entered at its base cell.
    if (!Options().testFlag(goRangeSelect) && store().IsMergedNonBaseCell(C, ARow)) {
        const QPoint b = store().BaseCell(C, ARow);
        const int bd = DisplColIndex(b.x());
        MoveCurrentCell(bd, b.y(), true, true);
        RepaintCell(bd, b.y());
        if (MouseActions.DirectEdit
            || (ControlLook.DropDownAlwaysVisible() && DoHasComboBox(b.x(), b.y())))
            ShowInplaceEdit();
        return false;
    }
    // Column 0 of a grid with nodes holds the node buttons.
    if (ACol == 0 && HasNodes() && !Options().testFlag(goRowSelect))
        return false;
    if (useEnabledRows() && Navigation.SkipDisabledRows && !GetRowEnabled(ARow))
        return false;

    // Editability of the new cell.
    const int oldCol = Col();
    const int oldRow = Row();
    const QPoint nb = store().BaseCell(C, ARow);
    auto readCache = [&] { return store().GetGridCell(nb.x(), nb.y()); };
    QString newCache = readCache();
    const TExtInplaceEdit* editor = NormalEdit();
    const bool editorFocused = editor && editor->hasFocus();
    if (!HasCheckBoxOrRadioButton(nb.x(), nb.y())) {
        bool canEdit = Options().testFlag(goEditing) || es().FEditDisable;
        QueryCellEditable(C, ARow, canEdit);
        if (MouseActions.DirectEdit) {
            es().EditControl = DefaultEditor;
            GetCellEditor(nb.x(), nb.y(), es().EditControl);
            if (es().EditControl == TEditorType::edNone)
                canEdit = false;
        }
        if (MouseActions.EditOnDblClickOnly())
            canEdit = false;
        if (canEdit) {
            es().FEditDisable = false;
            if (!Options().testFlag(goEditing)) {
                es().FEditChange = true;
                if (!es().FEditing)
                    RememberCellValue(ACol, ARow);
                TGridOptions o = Options();
                if (MouseActions.RangeSelectAndEdit)
                    o.setFlag(goRowSelect, false);
                SetOptions(o | goEditing);
            }
            HideInplaceEdit();
            newCache = readCache();
        } else {
            HideInplaceEdit();
            newCache = readCache();
            if (Options().testFlag(goEditing)) {
                es().EditMode = false;
                es().FEditDisable = true;
                es().FEditChange = true;
                SetOptions(Options() & ~TGridOptions(goEditing));
                HideEditor();
            }
        }
    } else {
        bool canEdit = true;
        QueryCellEditable(C, ARow, canEdit);
        if (!es().FEditDisable)
            es().FEditDisable = !canEdit
                                && (Options().testFlag(goEditing)
                                    || MouseActions.RangeSelectAndEdit);
        if (!Options().testFlag(goEditing) && !Options().testFlag(goRowSelect) && canEdit) {
            es().FEditChange = true;
            SetOptions(Options() | goEditing);
        }
    }

    // The move.
    bool result = false;
    if (es().FEditing && !editorFocused) {
        const QString keep = es().FCellCache;
        // A refused value refuses the move: the edit stays on its cell. (The old steps went
        // on to move the current cell after a refusal, leaving the reopened editor behind.)
        const QString current = GetCurrentCell();
        bool allow = IsWideCell(RealColIndex(Col()), Row())
                         ? ValidateCellWide(UnpackWideText(current))
                         : ValidateCell(current);
        if (allow)
            DoCellChanging(ACol, ARow, allow);
        result = allow && TBaseGrid::SelectCell(ACol, ARow);
        if (!result)
            newCache = keep;
    } else {
        bool allow = true;
        DoCellChanging(ACol, ARow, allow);
        if (IsFixed(C, ARow) || !allow)
            result = (allow && Options().testFlag(goRowSelect))
                     || (store().FixedRowAlways() && RowCount() == store().FixedRows());
        else
            result = TBaseGrid::SelectCell(ACol, ARow);
    }
    if (refusal.refused())
        result = false;

    // Repaints and notifications, whatever the result; the listener only of a cell that is
    // selected. (The old steps told it of refused moves too, and named the column the move
    // came from with the row it went to: a cell nobody selected.)
    if (result)
        if (ITExtStringGridSelect* listener = selListener())
            listener->CellSelected(ACol, ARow);
    if (ActiveCellShow) {
        const bool corner = oldSel.Left != oldCol && oldSel.Top != oldRow;
        if (FixedCols() > 0) {
            RepaintCell(FixedCols() - 1, oldRow);
            RepaintCell(FixedCols() - 1, ARow);
            if (corner)
                RepaintCell(FixedCols() - 1, oldSel.Top);
        }
        if (FixedRows() > 0) {
            RepaintCell(oldCol, FixedRows() - 1);
            RepaintCell(ACol, FixedRows() - 1);
            if (corner)
                RepaintCell(oldSel.Left, FixedRows() - 1);
        }
    }
    // The current row is painted in the active-row colours: the row left keeps them on
    // screen until it is painted again.
    if (ActiveRowShow) {
        RepaintRow(ARow);
        RepaintRow(oldSel.Top);
    }
    repaintRowIndicator(oldRow, ARow);
    if (ARow != d->m_lastReportedRow && OnRowChanged) {
        OnRowChanged(this, oldRow, ARow);
        d->m_lastReportedRow = ARow;
    }
    // Borders a form draws may follow the selection across whole rows: the rows it leaves
    // are painted again whole, not only the cells that were selected.
    if (OnGetCellBorder)
        InvalidateGridRect(TGridRect{0, oldSel.Top, ColCount() - 1, oldSel.Bottom});
    es().FCellCache = newCache;
    return result;
}

QString TExtStringGrid::DoEllipsClick(const QString& Value)
{
    QString s = Value;
    if (OnEllipsClick)
        OnEllipsClick(this, RealColIndex(Col()), Row(), s);
    return s;
}

bool TExtStringGrid::CanEditShow()
{
    // An open special editor (a combo) owns the cell: a refused value reopening the edit must
    // not put the text editor over it as well.
    if (es().FValidating || (es().EditMode && es().FSpecialEditor))
        return false;
    const bool ret = TBaseGrid::CanEditShow();
    const QPoint b = store().BaseCell(RealColIndex(Col()), Row());
    if (ret && !es().EditMode && HasCheckBoxOrRadioButton(b.x(), b.y()))
        return false;
    if (ret && !es().EditMode) {
        es().FNoEditChange = true;
        es().FCellCache = store().GetGridCell(b.x(), b.y());
        // The edit is validated against the cell it opens on: remembering it here keeps a
        // later validation from comparing with, and writing to, the cell edited before.
        if (!es().FEditing)
            RememberCellValue(Col(), Row());
        es().EditControl = DefaultEditor;
        GetCellEditor(b.x(), b.y(), es().EditControl);
        if (es().EditControl == TEditorType::edNone) {
            es().FNoEditChange = false;
            return false;
        }
        editSession().keepRow(b.y());
        es().EditMode = true;
        const IGridCellEditor* unit = cellEditor(es().EditControl);
        if (unit && unit->usesTextEditor()) {
            es().FShowEditProcess = true;
        } else {
            es().FNoEditChange = false;
            ShowSpecialEditor(DisplColIndex(b.x()), b.y());
            es().FEntered = true;
            return false;
        }
    }
    if (ret) {
        es().FEntered = true;
        es().FEditing = true;
        if (FocusHelper.Enabled)
            ShowFocusFrame(CellRect(Col(), Row()));
    }
    return ret;
}

QString TExtStringGrid::GetEditText(int DCol, int ARow)
{
    es().FNoEditChange = true;
    const int C = RealColIndex(DCol);
    const QPoint b = store().BaseCell(C, ARow);
    // The raw text: display hooks (formats, links, group counts) are no part of the value.
    QString value = store().GetGridCell(b.x(), b.y());
    if (OnGetEditText)
        OnGetEditText(this, DisplColIndex(b.x()), b.y(), value);
    // Only a text that is mini-HTML loses its tags: a plain text may hold "<" and ">".
    const int kind = GetCellTextKind(value, true);
    if (!EditWithTags && kind == ctkMiniHtml)
        value = HtmlToPlainText(value);
    // Packed wide text is edited as its characters; the old editor showed the packed bytes,
    // and a commit stored whatever was typed among them.
    if (kind == ctkPackedWide)
        value = UnpackWideText(value);
    return value;
}

void TExtStringGrid::SetEditText(int DCol, int ARow, const QString& Value)
{
    const QPoint b = store().BaseCell(RealColIndex(DCol), ARow);
    // The editor's unchanged characters leave a packed wide text packed.
    const QString stored = store().GetGridCell(b.x(), b.y());
    if (GetCellTextKind(stored, false) == ctkPackedWide && UnpackWideText(stored) == Value)
        return;
    TBaseGrid::SetEditText(DisplColIndex(b.x()), b.y(), Value);
}

QString TExtStringGrid::GetEditMask(int DCol, int ARow)
{
    QString value = EditMask;
    if (OnGetEditMask)
        OnGetEditMask(this, DCol, ARow, value);
    return value;
}

void TExtStringGrid::ShowInplaceEdit()
{
    const QPoint b = store().BaseCell(RealColIndex(Col()), Row());
    if (HasCheckBoxOrRadioButton(b.x(), b.y()))
        return;
    if (Row() < TopRow())
        SetTopRow(Row());
    if (Col() < LeftCol())
        SetLeftCol(Col());
    es().FEditText = GetCurrentCell();
    ShowEditor();
}

void TExtStringGrid::HideInplaceEdit()
{
    // The text editor may still be shown after the end of its edit was reported (its focus
    // went to the grid): it is closed all the same.
    if (!es().EditMode && !EditorMode())
        return;
    HideFocusFrame();
    HideEditor();
    HideSpecialEditor(Col(), Row());
    es().EditMode = false;
    editSession().forgetRow();
    SelectCell(Col(), Row());
}

void TExtStringGrid::CloseEditorBeforeColumnChange() { HideInplaceEdit(); }

void TExtStringGrid::ShowCellEdit() { WMKeyDown(VK_F2, TShiftState()); }

void TExtStringGrid::HideCellEdit() { HideSpecialEditor(Col(), Row()); }

void TExtStringGrid::WMSetFocus()
{
    // The focus coming back after an editor link's pop-up lost the activation is the link's
    // doing: answering it (AlwaysEdit) would reopen the edit the pop-up just ended. The flag
    // covers that one focus change only.
    if (InvokedFocusChange) {
        InvokedFocusChange = false;
        return;
    }
    TBaseGrid::WMSetFocus();
    d->m_openOnEnter = false;
    repaintMergedCurrent();
    if (!AlwaysEditCanOpen())
        return;
    if (FocusInside())
        ShowInplaceEdit();
    else
        d->m_openOnEnter = true;
}

void TExtStringGrid::WMKillFocus()
{
    // An editor that closes moves the focus about: meanwhile the grid goes on as focused, with
    // nothing repainted and no exit.
    if (es().FBlockKill)
        return;
    TBaseGrid::WMKillFocus();
    repaintMergedCurrent();
    // A BUTTON control held down when the focus went (its click opened a window) would stay
    // drawn pressed: its release never comes here.
    if (std::exchange(d->m_ctrlPress.FCtrlDown, false))
        repaintControlButton();
}

// The focus look of a merged current cell covers the whole area.
void TExtStringGrid::repaintMergedCurrent()
{
    const int RC = RealColIndex(Col());
    if (Col() < 0 || Row() < 0 || !store().IsMergedCell(RC, Row()))
        return;
    const QPoint b = store().BaseCell(RC, Row());
    const QPoint span = store().CellSpan(b.x(), b.y());
    const int left = DisplColIndex(b.x());
    InvalidateGridRect(
        TGridRect{left, b.y(), left + std::max(0, span.x()), b.y() + std::max(0, span.y())});
}

bool TExtStringGrid::AlwaysEditCanOpen()
{
    // Reopening the editor while the focus returns from it would undo every Esc and commit.
    if (!Navigation.AlwaysEdit || TakingFocusBack() || es().EditMode || EditorMode()
        || es().FSpecialEditor)
        return false;
    if (GridState() == gsRowMoving || GridState() == gsColMoving)
        return false;
    const int C = Col();
    const int R = Row();
    const int RC = RealColIndex(C);
    if (HasCheckBox(RC, R))
        return false;
    // A cell scrolled partly or wholly out of view is left alone: opening it would scroll.
    if (C < LeftCol() || C >= LeftCol() + VisibleColCount() || R < TopRow()
        || R >= TopRow() + VisibleRowCount())
        return false;
    bool allow = true;
    QueryCellEditable(RC, R, allow);
    if (!allow)
        return false;
    // Before any text edit the focus opens only a drop-down cell, and only where the
    // drop-down is not already on show or opened by the first click.
    return NormalEdit()
           || (!MouseActions.DirectEdit && !ControlLook.DropDownAlwaysVisible()
               && DoHasComboBox(RC, R));
}

void TExtStringGrid::DoneInplaceEdit(int Key, TShiftState Shift)
{
    es().FBlockFocus = true;
    es().FEditing = false;
    HideInplaceEdit();
    if (Navigation.AppendOnArrowDown && Key == VK_DOWN && Row() == RowCount() - FixedFooters - 1)
        AddRow();
    if (Key == VK_TAB || (Key >= VK_LEFT && Key <= VK_DOWN))
        WMKeyDown(Key, Shift);
    const bool alwaysEdit = std::exchange(Navigation.AlwaysEdit, false);
    setFocus(Qt::OtherFocusReason);
    if (Key == VK_RETURN)
        AdvanceToNextCell(Col(), Row(), false, true, true);
    Navigation.AlwaysEdit = alwaysEdit;
    es().FBlockFocus = false;
    // The grid's key handling has no step for Tab without goTabs: Tab, which an editor kept
    // for its validation, moves the focus on from the grid, where it used to end.
    if (Key == VK_TAB && !Options().testFlag(goTabs))
        tabFromEditor(Shift.testFlag(ssShift));
}

void TExtStringGrid::ShowSpecialEditor(int ACol, int ARow)
{
    es().FEditing = true;
    es().FSpecialEditor = true;
    es().FEditActive = true;
    SetGridState(gsNormal);
    es().EditCtrl = nullptr;
    if (es().EditControl != TEditorType::edCustom)
        es().FLastValidation = true;
    IGridCellEditor* unit = cellEditor(es().EditControl);
    const bool opened = unit && !unit->usesTextEditor()
                        && unit->open(editSession(), ACol, ARow, es().FStartEditChar);
    if (!opened) {
        // A kind without an editor here opens nothing and leaves no edit behind: a later
        // commit must neither store a value nor report an edit that never happened.
        es().EditMode = false;
        es().FEditing = false;
        es().FSpecialEditor = false;
        es().FEditActive = false;
    }
    es().FStartEditChar = 0;
}

void TExtStringGrid::HideSpecialEditor(int ACol, int ARow)
{
    if (isDestroying())
        return;
    es().FSpecialEditor = false;
    es().FBlockKill = true;
    const int C = RealColIndex(ACol);
    es().FStartEditChar = 0;
    if (IGridCellEditor* unit = cellEditor(es().EditControl); unit && !unit->usesTextEditor())
        unit->commit(editSession());
    if (es().EditControl != TEditorType::edNormal && es().FEditActive)
        DoEditingDone(C, ARow);
    es().FBlockKill = false;
    es().FEditActive = false;
}

void TExtStringGrid::DoEditingDone(int ACol, int ARow)
{
    HideFocusFrame();
    if (OnEditingDone)
        OnEditingDone(this);
    es().EditMode = false;
    PostGridEditDone(ACol, ARow);
}

void TExtStringGrid::SetEditedCellText(int ACol, int ARow, const QString& Value)
{
    SetEditText(DisplColIndex(ACol), ARow, Value);
    SetCellEx(ACol, ARow, Value);
}

void TExtStringGrid::RestoreCellCache() { SetCurrentCell(es().FCellCache); }

void TExtStringGrid::SetWordWrap(bool Value)
{
    if (store().WordWrap() == Value)
        return;
    ops().setWordWrap(Value);
    if (TExtInplaceEdit* ed = NormalEdit())
        ed->SetWordWrap(Value && es().EditControl != TEditorType::edPassword);
    // Under the update lock the repaint waits for the lock's end, as for the other writers
    // of the cells' look; a StartUpdate lock leaves drawing on, so asking now painted at once.
    if (!LockUpdate())
        viewport()->update();
}

QString TExtStringGrid::LookupEntry(const QString& prefix) const
{
    for (const QString& item : LookupItems)
        if (item.startsWith(prefix, LookupCaseSensitivity))
            return item;
    return QString();
}

QString TExtStringGrid::AcceptedValidChars() const
{
    if (!ValidChars.isEmpty())
        return ValidChars;
    QString set;
    for (int c = 0; c < 256; ++c)
        if (ValidCharSet.test(std::size_t(c)))
            set += QChar(c);
    return set;
}

void TExtStringGrid::DoGetEditorProp(int ACol, int ARow, QObject* AEditLink)
{
    if (OnGetEditorProp)
        OnGetEditorProp(this, ACol, ARow, AEditLink);
}

bool TExtStringGrid::EditorWantsTab() const
{
    return Options().testFlag(goTabs) || bool(OnCellValidate) || bool(OnCellValidateWide);
}

void TExtStringGrid::DoCellChanging(int NewCol, int NewRow, bool& Allow)
{
    if (NewRow != Row() && OnRowChanging)
        OnRowChanging(this, Row(), NewRow, Allow);
    if (NewCol != Col() && OnColChanging)
        OnColChanging(this, Col(), NewCol, Allow);
    if ((NewCol != Col() || NewRow != Row()) && !es().FDisableChange && OnCellChanging)
        OnCellChanging(this, Row(), Col(), NewRow, NewCol, Allow);
}

void TExtStringGrid::DoCheckBoxClick(int ACol, int ARow, bool State)
{
    if (OnCheckBoxClick)
        OnCheckBoxClick(this, ACol, ARow, State);
}

}  // namespace zfw
