// Combo cells of the string grid: the combo editor's item list, opening the combo over a cell
// with the cell's item selected, taking its value back, and the combo events.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/EditorRect.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/GridEditorTones.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <optional>

namespace zfw {

namespace {

// The item equal to a text, compared as whole texts with case ignored.
int findItem(const TGridCombo* combo, const QString& text)
{
    return combo->findText(text, Qt::MatchFixedString);
}

}  // namespace

TGridCombo* TExtStringGrid::EditCombo()
{
    if (!d->m_editCombo) {
        d->m_editCombo = new TGridCombo(this);
        d->m_editCombo->hide();
        d->m_editCombo->setEnabled(false);
    }
    return d->m_editCombo;
}

void TExtStringGrid::ClearComboString()
{
    const QSignalBlocker quiet(EditCombo());
    EditCombo()->clear();
}

void TExtStringGrid::AddComboString(const QString& s)
{
    const QSignalBlocker quiet(EditCombo());
    EditCombo()->addItem(s);
}

void TExtStringGrid::AddComboStringObject(const QString& s, QObject* AObject)
{
    const QSignalBlocker quiet(EditCombo());
    EditCombo()->addItem(s, QVariant::fromValue(AObject));
}

bool TExtStringGrid::RemoveComboString(const QString& s)
{
    TGridCombo* combo = EditCombo();
    const int i = findItem(combo, s);
    if (i < 0)
        return false;
    const QSignalBlocker quiet(combo);
    combo->removeItem(i);
    return true;
}

bool TExtStringGrid::SetComboSelectionString(const QString& s)
{
    const int i = findItem(EditCombo(), s);
    if (i < 0)
        return false;
    d->FComboIdx = i;
    return true;
}

int TExtStringGrid::GetComboCount() { return EditCombo()->count(); }

int TExtStringGrid::GetComboIndex(int ACol, int ARow)
{
    TEditorType kind = DefaultEditor;
    GetCellEditor(ACol, ARow, kind);
    // A form that fills the list per cell does so when asked for the cell's properties.
    DoGetEditorProp(ACol, ARow, nullptr);
    return findItem(EditCombo(), GetCellEx(ACol, ARow));
}

bool TExtStringGrid::SetComboIndex(int ACol, int ARow, int Value)
{
    TEditorType kind = DefaultEditor;
    GetCellEditor(ACol, ARow, kind);
    DoGetEditorProp(ACol, ARow, nullptr);
    // The old writer raised a list-index error for an index outside the list; the cell is
    // left as it is and the caller told so.
    if (Value < 0 || Value >= EditCombo()->count())
        return false;
    return SetCellEx(ACol, ARow, EditCombo()->itemText(Value));
}

bool TExtStringGrid::comboEditing() const
{
    return d->m_editCombo && es().EditMode && d->m_editCombo->isVisible()
           && (es().EditControl == TEditorType::edComboEdit
               || es().EditControl == TEditorType::edComboList);
}

QString TExtStringGrid::comboValue() const
{
    if (!d->m_editCombo)
        return {};
    if (const std::optional<QString>& kept = d->m_editCombo->keptCellText())
        return *kept;
    if (d->m_comboKeepText && !d->m_comboPicked)
        return d->m_comboCellText;
    // A list with no item selected (an empty list, or a preset index beyond its end) has
    // nothing to give: the cell keeps its text. The old commit stored the missing item's
    // empty text, so opening such a cell and pressing Enter erased it.
    if (d->m_editCombo->comboStyle() == csDropDownList && d->m_editCombo->itemIndex() < 0)
        return d->m_comboCellText;
    return d->m_editCombo->text();
}

bool TExtStringGrid::ShowComboEditor(TEditorType kind, int DCol, int ARow, char16_t startChar)
{
    if (kind != TEditorType::edComboEdit && kind != TEditorType::edComboList)
        return false;
    TGridCombo* combo = EditCombo();
    const int C = RealColIndex(DCol);
    es().EditMode = true;
    d->m_comboCol = C;
    d->m_comboRow = ARow;
    d->m_comboKeepText = false;
    d->m_comboPicked = false;
    d->m_comboBlankShown = false;
    d->m_comboCellText = GetCellEx(C, ARow);
    combo->clearKeptCellText();

    const TRect R = editorCellRect(*this, DCol, ARow);
    const int W = R.Right - R.Left;
    const int H = R.Bottom - R.Top;

    {
        // Filling and preselecting are no change of the user's: they raise no combo events.
        const QSignalBlocker quiet(combo);
        combo->setDropDownCount(ControlLook.DropDownCount);
        // The form may fill or trim the list for this cell before its item is looked up.
        DoGetEditorProp(C, ARow, combo);
        if (combo->droppedDown())
            combo->hidePopup();
        combo->setSearchFromTop(false);
        if (kind == TEditorType::edComboEdit) {
            combo->setComboStyle(csDropDown);
            // Completion is the grid's Lookup (the combo's DoChange), nothing of the box's own.
            combo->setCompleter(nullptr);
            combo->setCurrentIndex(-1);
            const QString text = GetEditText(DCol, ARow);
            if (d->FComboIdx != -1)
                combo->setItemIndex(d->FComboIdx);
            combo->setEditText(text);
            if (QLineEdit* edit = combo->lineEdit())
                edit->setMaxLength(32767);
        } else {
            combo->setComboStyle(csDropDownList);
            int idx = findItem(combo, d->m_comboCellText);
            if (idx < 0 && d->FComboIdx == -1) {
                idx = findItem(combo, GetEditText(DCol, ARow));
                if (idx < 0 && combo->count() > 0) {
                    idx = 0;
                    // The list shows its first item, but the cell keeps its text (a blank
                    // included) until the user chooses. The old rule stored item 0 at the
                    // first commit: a blank cell opened and left by a click elsewhere was
                    // saved with a value nobody picked. Now Enter on the shown item, a step
                    // through the list, a click in it or a typed letter that finds an item
                    // chooses; leaving the cell any other way stores what it held.
                    d->m_comboKeepText = true;
                    d->m_comboBlankShown = d->m_comboCellText.trimmed().isEmpty();
                    // The preselection is no choice either: typing looks for its item from
                    // the top of the list, and the opening reports nothing. The old opening
                    // reported item 0 as chosen, so a window that fills other cells from the
                    // choice (a type's length, its access) filled them for a row the user
                    // never touched and then warned about it.
                    combo->setSearchFromTop(d->m_comboBlankShown);
                }
            } else if (idx < 0) {
                idx = d->FComboIdx;
            }
            combo->setItemIndex(idx);
        }
        QPalette pal = combo->palette();
        TGridDrawState state;
        TColor brush = clNone, colorTo = clNone, mirror = clNone, mirrorTo = clNone;
        TColor fontColor = clWindowText;
        QFont f = font();
        TAlignment ha = DefaultAlignment;
        TVAlignment va = VAlignment;
        bool ww = false;
        TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
        GetVisualProperties(C, ARow, state, false, false, false, brush, colorTo, mirror, mirrorTo,
                            f, fontColor, ha, va, ww, gd);
        // The cell's system colours are those of the grid, enabled. The text colour used to be
        // read from the box's own palette while the box was still disabled (it is enabled
        // once placed), so the window text came out pale grey, and the editable box showed
        // its text and every item of its list as if disabled.
        QPalette gridColors = palette();
        gridColors.setCurrentColorGroup(QPalette::Active);
        pal.setColor(QPalette::Base, toQColor(brush == clNone ? Color() : brush, gridColors));
        pal.setColor(QPalette::Text, toQColor(fontColor, gridColors));
        combo->setPalette(pal);
        combo->setFont(f);
        // The soft look and the styled looks (VKT to Office 2007) show the box flat and etched,
        // the others as the style draws it; the colour tones give the flat face too, framed in
        // the grid's colour.
        const TGridLook look = Look();
        const bool flatLook = look == TGridLook::glSoft
                              || (look >= TGridLook::glVKT && look <= TGridLook::glOffice2007);
        const EditorButtonTones tones = editorButtonTones(ColorTones());
        combo->FlatStyle = flatLook || tones.flat;
        combo->SetEtched(flatLook);
        combo->SetBorderColor(tones.flat ? Color() : clNone);
        applyButtonTones(*combo, tones);
    }
    combo->setGeometry(R.Left, R.Top, std::max(W, 1), std::max(H, 1));
    combo->setEnabled(true);
    if (Navigation.AutoComboDropSize)
        combo->SizeDropDownWidth();
    combo->show();
    combo->raise();
    combo->setFocus(Qt::OtherFocusReason);
    es().EditCtrl = combo;
    if (MouseActions.DirectComboDrop || ControlLook.DropDownAlwaysVisible())
        combo->showPopup();
    // A list that a click opens and drops at once tells the form the cell's item it shows.
    // A fallback item shown for a blank cell or for a text in no item is no choice and is not
    // reported: the cell keeps its text until the user takes an item.
    if (MouseActions.DirectEdit && MouseActions.DirectComboDrop && comboEditing()
        && !d->m_comboKeepText)
        fireComboChange(combo->itemIndex());

    if (startChar != 0 && comboEditing()) {
        if (kind == TEditorType::edComboEdit && combo->lineEdit())
            combo->lineEdit()->selectAll();
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QString(QChar(startChar)));
        QCoreApplication::sendEvent(combo, &typed);
    }
    return true;
}

bool TExtStringGrid::HideComboEditor()
{
    if (!d->m_editCombo)
        return false;
    const bool wasOpen = es().EditMode && d->m_comboCol >= 0;
    if (wasOpen) {
        es().EditMode = false;
        SetEditedCellText(d->m_comboCol, d->m_comboRow, comboValue());
    }
    {
        const QSignalBlocker quiet(d->m_editCombo);
        if (d->m_editCombo->droppedDown())
            d->m_editCombo->hidePopup();
    }
    // The grid takes the focus before the combo goes. Hiding the focused combo made the
    // window look for the next control, which ended the edit once more from the grid's focus
    // chain; with AlwaysEdit the grid's focus then opened the combo again, and the two went
    // round until the stack ran out. AlwaysEdit is the grid's to act on after the edit.
    if (d->m_editCombo->hasFocus() && isVisible()) {
        const bool alwaysEdit = std::exchange(Navigation.AlwaysEdit, false);
        setFocus(Qt::OtherFocusReason);
        Navigation.AlwaysEdit = alwaysEdit;
    }
    // The combo stays the grid's last editor (EditCtrl) until the next opening, as every other
    // kind's editor does; hidden and disabled, it takes no key or balloon meanwhile.
    d->m_editCombo->hide();
    d->m_editCombo->setEnabled(false);
    d->m_comboCol = -1;
    d->m_comboRow = -1;
    d->m_comboKeepText = false;
    d->m_comboBlankShown = false;
    d->m_editCombo->clearKeptCellText();
    return wasOpen;
}

void TExtStringGrid::CancelComboEditor()
{
    if (!d->m_editCombo || d->m_comboCol < 0)
        return;
    const QString current = GetCellEx(d->m_comboCol, d->m_comboRow);
    const QSignalBlocker quiet(d->m_editCombo);
    if (es().EditControl == TEditorType::edComboEdit) {
        d->m_editCombo->setEditText(current);
    } else {
        const int i = findItem(d->m_editCombo, current);
        if (i >= 0)
            d->m_editCombo->setItemIndex(i);
    }
    // The commit that ends the edit stores the cell's own text: a list whose items hold none
    // equal to it kept its previous selection, which the old cancel then wrote into the cell.
    d->m_comboKeepText = true;
    d->m_comboPicked = false;
    d->m_comboBlankShown = false;
    d->m_comboCellText = current;
}

void TExtStringGrid::fireComboChange(int idx)
{
    if (!d->m_editCombo)
        return;
    const QString sel = idx >= 0 ? d->m_editCombo->itemText(idx) : d->m_editCombo->currentText();
    QObject* object = idx >= 0 ? d->m_editCombo->itemData(idx).value<QObject*>() : nullptr;
    const int ACol = RealColIndex(Col());
    if (OnComboChange)
        OnComboChange(this, ACol, Row(), idx, sel);
    if (OnComboObjectChange)
        OnComboObjectChange(this, ACol, Row(), idx, sel, object);
}

void TExtStringGrid::comboShownItemTaken()
{
    // Only the first taking reports: a step that moved has reported its item already.
    if (!es().EditMode || !d->m_comboBlankShown || d->m_comboPicked)
        return;
    d->m_comboPicked = true;
    fireComboChange(d->m_editCombo->itemIndex());
}

void TExtStringGrid::comboSelectionChanged()
{
    if (!es().EditMode)
        return;
    d->m_comboPicked = true;
    fireComboChange(d->m_editCombo->itemIndex());
}

void TExtStringGrid::comboEditChanged()
{
    // Typing reports one change with the real column. The old grid raised a second
    // OnComboChange for the same typing, with the display column and index -1, which a
    // handler keyed on the column read as a change of another column.
    if (!es().EditMode)
        return;
    d->m_comboPicked = true;
    fireComboChange(d->m_editCombo->itemIndex());
}

void TExtStringGrid::comboClosedUp()
{
    if (MouseActions.DirectComboClose && comboEditing()) {
        // Closing the list is no choice by itself (a chosen item has already marked the pick):
        // a cell whose text is in no item keeps it when the list is dismissed.
        if (es().EditControl == TEditorType::edComboEdit) {
            const QSignalBlocker quiet(d->m_editCombo);
            const int i = d->m_editCombo->itemIndex();
            d->m_editCombo->setEditText(i >= 0 ? d->m_editCombo->itemText(i) : QString());
        }
        // Nor is the item a list shows only for a blank cell or a text in no item reported
        // when the list is dismissed: the edit ends with the cell's own text.
        if (!d->m_comboKeepText || d->m_comboPicked)
            fireComboChange(d->m_editCombo->itemIndex());
        const bool direct = std::exchange(MouseActions.DirectEdit, false);
        HideInplaceEdit();
        MouseActions.DirectEdit = direct;
        setFocus(Qt::OtherFocusReason);
    }
    DoComboCloseUp(Col(), Row());
}

void TExtStringGrid::comboDroppedDown() { DoComboDropDown(Col(), Row()); }

void TExtStringGrid::placeComboEditor()
{
    if (!comboEditing())
        return;
    const int DCol = DisplColIndex(d->m_comboCol);
    const TRect R = editorCellRect(*this, DCol, d->m_comboRow);
    if (R.isEmpty())
        return;
    d->m_editCombo->setGeometry(R.Left, R.Top, std::max(R.Right - R.Left, 1),
                                std::max(R.Bottom - R.Top, 1));
}

}  // namespace zfw
