/*
 * A multi-column lookup drop-down whose popup list is a TExtColGrid, created hidden in the
 * constructor and handed to the popup form in PlaceDropDownControl. Before opening,
 * DoBeforeDropDown rebuilds the grid, clears the typed lookup text and remembers the item index.
 * DoShowDropDown then scrolls to and selects the current item's row. DoHideDropDown either
 * restores the remembered index on cancel or takes the grid's row once a selection is confirmed.
 * Item i sits on grid row i + 1. FShowing keeps select-cell events raised while the popup
 * positions its own row from changing the item index.
 */
#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include "grid/core/FrameworkGridKeyMap.h"

#include <QLineEdit>
#include <QScreen>
#include <QStyle>

#include <utility>

namespace zfw {

namespace {

constexpr int kInitialListHeight = 180;

bool staysInList(int vk, TShiftState shift)
{
    // Page and arrow keys without Alt belong to the list, so ControlKeyDown leaves them alone and
    // ControlKeyUp does not forward them. With Alt held they are treated like any other key.
    return !shift.testFlag(ssAlt)
           && (vk == VK_PRIOR || vk == VK_NEXT || vk == VK_UP || vk == VK_DOWN);
}

}  // namespace

TExtMultiColumnDropDown::TExtMultiColumnDropDown(QWidget* parent, IClipboard* clipboard,
                                                 IClock* clock)
    : TLookupDropDown(parent, clipboard, clock)
{
    FExtColGrid = new TExtColGrid(this, FDropDownForm);
    FExtColGrid->move(0, 0);
    FExtColGrid->resize(FExtColGrid->width(), kInitialListHeight);
    FExtColGrid->SetColor(DropDownColor);
    // The column and the Allow flag are ignored, so this handler never vetoes a cell move.
    FExtColGrid->OnSelectCell = [this](QObject*, int, int ARow, bool&) { GridSelectCell(ARow); };
    FExtColGrid->OnSelect = [this] { GridSelect(); };
    FExtColGrid->hide();
}

TExtMultiColumnDropDown::~TExtMultiColumnDropDown() = default;

void TExtMultiColumnDropDown::DoDropDownSizing() { SizeColumnsToDropDown(); }

// The popup

void TExtMultiColumnDropDown::PlaceDropDownControl()
{
    SetControl(FExtColGrid);
    TExtCustomDropDown::PlaceDropDownControl();
}

void TExtMultiColumnDropDown::DoBeforeDropDown()
{
    TExtCustomDropDown::DoBeforeDropDown();
    FDropDownForm->CancelOnDeActivate = false;
    FShowing = true;
    FExtColGrid->SetExtDropDown(this);
    FExtColGrid->BuildFromDropDown();
    FExtColGrid->SetOptions(FExtColGrid->Options() | goThumbTracking);
    FExtColGrid->SetColor(DropDownColor);
    // For example, with one fixed row, an index of -1 gives 0 < 1 and so row 1. An index of 10 in
    // a grid of 5 rows gives qMin(11, 4), which is row 4.
    if (FExtColGrid->RowCount() > 1)
        FExtColGrid->SetRow(FItemIndex + 1 < FExtColGrid->FixedRows()
                                ? 1
                                : qMin(FItemIndex + 1, FExtColGrid->RowCount() - 1));
    FExtColGrid->SetConfirmSelection(false);
    FLookupEntry.clear();
    FOldItemIndex = FItemIndex;
}

void TExtMultiColumnDropDown::UpdateDropDownSize()
{
    TExtCustomDropDown::UpdateDropDownSize();
    if (!DropDownAutoWidth)
        return;
    // The height left for rows is the form height minus both borders and the bars. It is clamped
    // at zero, so a form smaller than its borders asks for column widths at zero height.
    const int room = FDropDownForm->height() - 2 * DropDownBorderWidth - barsHeight();
    autoWidth(FExtColGrid->ColumnWidthTotal(qMax(0, room)));
}

void TExtMultiColumnDropDown::AdjustDropDownSize(int& height)
{
    const int bars = barsHeight();
    // A proposal taller than the screen would give a popup whose last rows no one can reach.
    if (const QScreen* s = screen())
        height = qMin(height, s->availableGeometry().height());
    height = WholeRowsPopupHeight(height, bars, HeaderHeight, DropDownRowHeight, 2);
}

void TExtMultiColumnDropDown::DoShowDropDown()
{
    TExtCustomDropDown::DoShowDropDown();
    if (!FDropDownForm->isVisible()) {
        FShowing = false;
        return;
    }
    TExtColGrid& g = *FExtColGrid;
    if (g.RowCount() > 1) {
        // From the top: the list may have scrolled while it was still small.
        g.SetTopRow(g.FixedRows());
        g.SetRow(FItemIndex >= 0 ? qMin(FItemIndex + 1, g.RowCount() - 1) : 1);
        const int visible = qMax(1, g.VisibleRowCount());
        if (g.Row() < g.TopRow() || g.Row() >= g.TopRow() + visible)
            g.SetTopRow(qMax(g.FixedRows(), g.Row() - visible + 1));
    }
    SizeColumnsToDropDown();
    // FShowing is cleared only after the columns are sized, so every select-cell event raised by
    // this positioning is ignored by GridSelectCell.
    FShowing = false;
}

void TExtMultiColumnDropDown::SizeColumnsToDropDown()
{
    sizeColumnsOf(*FExtColGrid, FExtColGrid->Columns());
}

void TExtMultiColumnDropDown::DoHideDropDown(bool cancelled)
{
    // When the popup is not visible, only the base hide runs and the item index is left alone, so
    // hiding an already closed popup neither restores nor takes a row.
    if (!FDropDownForm || !FDropDownForm->isVisible()) {
        TExtCustomDropDown::DoHideDropDown(cancelled);
        return;
    }
    TExtCustomDropDown::DoHideDropDown(cancelled);
    if (cancelled)
        SetItemIndex(FOldItemIndex);
    else if (FExtColGrid->ConfirmSelection())
        SetItemIndex(FExtColGrid->Row() - 1);
    // Remembered so that the next cancel returns to this index.
    FOldItemIndex = FItemIndex;
}

void TExtMultiColumnDropDown::GridSelectCell(int ARow)
{
    // Wheel scrolling and the popup's own positioning do not change the item. Otherwise grid row 3
    // becomes item 2.
    if (FExtColGrid->MouseWheelSelection() || FShowing)
        return;
    SetItemIndex(ARow - 1);
}

void TExtMultiColumnDropDown::GridSelect()
{
    if (FExtColGrid->ConfirmSelection())
        SetItemIndex(FExtColGrid->Row() - 1);
    DoHideDropDown(false);
    if (OnSelect)
        OnSelect();
}

void TExtMultiColumnDropDown::ControlKeyDown(int& Key, TShiftState Shift)
{
    if (staysInList(Key, Shift) || !qtKeyOfVk(Key))
        return;
    if (Key == VK_BACK) {
        // The character that follows edits the text through the list's lookup; the edit
        // taking the key as well would delete a second time (the completion and a letter).
        workmode = false;
        Key = 0;
        return;
    }
    forwardKey(Key, Shift, false);
    // The edit had the key; Enter still confirms the list's row afterwards.
    if (Key != VK_RETURN)
        Key = 0;
}

void TExtMultiColumnDropDown::ControlKeyUp(int& Key, TShiftState Shift)
{
    if (!staysInList(Key, Shift))
        forwardKey(Key, Shift, true);
}

void TExtMultiColumnDropDown::ControlKeyPress(char16_t& Key)
{
    const QChar ch(Key);
    // The key is zeroed first, so the edit never receives the typed character. A character that
    // clears the entry, or a grid in editing mode, resets the lookup text instead of searching.
    Key = 0;
    if (ClearsLookupEntry(ch) || FExtColGrid->Options().testFlag(goEditing)) {
        FLookupEntry.clear();
        return;
    }
    LookupKey(ch);
}

void TExtMultiColumnDropDown::LookupKey(QChar ch)
{
    if (LookupColumn < 0)
        return;
    const QStringList& texts = listTexts();
    const ListLookupStep step = ListLookupKey(FLookupEntry, ch, QLineEdit::text(), selectionStart(),
                                              int(selectedText().size()), texts, listIndex());
    FLookupEntry = step.entry;
    if (step.found >= 0) {
        TExtColGrid& g = *FExtColGrid;
        // The found text index becomes a grid row by adding the fixed rows. The grid scrolls so
        // that row is on top only when it lies outside the visible range, and the current cell
        // then moves to column 0 of that row.
        const int r = step.found + g.FixedRows();
        if (r < g.RowCount()) {
            if (r > g.TopRow() + g.VisibleRowCount() || r < g.TopRow())
                g.SetTopRow(r);
            g.MoveCurrentCell(0, r, true, true);
        }
        FItemIndex = step.found;
    }
    if (step.setText)
        showTextSelectedFrom(step.text, step.selStart);
}

}  // namespace zfw
