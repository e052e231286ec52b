#pragma once
// TCustomExtGridDropDown: a drop-down edit whose popup holds a whole string grid. In item mode
// (UseItems) the grid is filled from the drop-down's items at every opening; in grid mode the
// program fills the grid (GetGrid) and the drop-down reads its cells. Typing jumps to the
// first matching row (lmLookup) or narrows the rows down through the grid's filter levels
// (lmNarrowDown), so that leaving the edit shows every row again.

#include "grid/ExtGrid.h"
#include "grid/dropdown/LookupDropDown.h"

#include <functional>

namespace zfw {

enum TLookupMethod { lmLookup, lmNarrowDown, lmNone };
enum TDropDownStyle { dsDropDown, dsDropDownList };
enum TGridSorting { gsNone, gsSingleColumn, gsMultiColumn };

class TCustomExtGridDropDown;

namespace ExtCustomGridDropDown {

// The grid of the popup: a string grid that tells its drop-down whether a row was confirmed.
class TExtColGrid : public TExtStringGrid {
    Q_OBJECT
public:
    TExtColGrid(TCustomExtGridDropDown* dropDown, QWidget* parent);

    void SetExtDropDown(TCustomExtGridDropDown* dropDown) { FExtDropDown = dropDown; }
    TCustomExtGridDropDown* ExtDropDown() const { return FExtDropDown; }
    bool ConfirmSelection() const { return FConfirmSelection; }
    void SetConfirmSelection(bool on) { FConfirmSelection = on; }
    bool MouseWheelSelection() const { return FMouseWheelSelection; }

    std::function<void()> OnSelect;
    virtual void DoSelect();
    // A header click sorts (when the drop-down's Sorting allows it) around these two.
    std::function<void()> OnCanSort;
    std::function<void()> OnClickSort;

    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    void WMKeyDown(int Key, TShiftState Shift) override;
    bool WantsTab() const override { return true; }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMMouseWheel(TShiftState Shift, int Notches, QPoint MousePos) override;

private:
    TCustomExtGridDropDown* FExtDropDown = nullptr;
    int FOldRow = -1;
    bool FMouseWheelSelection = false;
    bool FConfirmSelection = false;
    bool FPressOnHeader = false;
};

}  // namespace ExtCustomGridDropDown

class TCustomExtGridDropDown : public TLookupDropDown {
    Q_OBJECT
public:
    using TExtColGrid = ExtCustomGridDropDown::TExtColGrid;

    explicit TCustomExtGridDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                    IClock* clock = nullptr);
    ~TCustomExtGridDropDown() override;

    static constexpr quint32 GetVersionNr() { return 0x06000101; }

    bool AutoShowDropDown = false;
    bool AutoSizeColumns = true;
    bool ColumnMoving = false;
    bool RowSizing = false;
    bool RowMoving = false;
    bool GridEditable = false;
    bool HoverRow = false;
    TColor HoverRowColor = clInfoBk;
    TColor HoverRowColorTo = clNone;
    TLookupMethod LookupMethod = lmLookup;
    bool RowSelect = true;
    TGridSorting Sorting = gsNone;
    bool UseItems = true;

    TDropDownStyle Style() const { return FStyle; }
    // dsDropDownList makes the edit not editable.
    void SetStyle(TDropDownStyle style);

    // The popup's grid, for filling and reading in grid mode.
    TExtColGrid* GetGrid() const { return FExtColGrid; }

    // Item mode as the multi-column drop-down; grid mode shows the grid's lookup cell of the
    // row (value + 1), ignoring values at or beyond the grid's rows.
    void SetItemIndex(int index) override;
    int GetItemCount() const override;
    // The item index stored in the row's first cell; the row itself beyond the grid.
    int ItemOfRow(int Row) const;
    // The first data row holding the item; -1 when none does (or without the grid).
    int RowOfItem(int Index) const;
    // The first item (item mode) or data row (grid mode) whose lookup text starts with the
    // text; Found is that text, Row the item index or grid row.
    bool LookupText(const QString& Text, QString& Found, int& Row);

    // The popup's grid keys, the drop-down as their Sender.
    std::function<void(QObject* Sender, int& Key, TShiftState Shift)> OnGridKeyDown;
    std::function<void(QObject* Sender, int& Key, TShiftState Shift)> OnGridKeyUp;
    std::function<void(QObject* Sender, char16_t& Key)> OnGridKeyPress;

    // The list's keys, before the list handles them (a cleared key: the list skips it).
    void ControlKeyDown(int& Key, TShiftState Shift);
    void ControlKeyUp(int& Key, TShiftState Shift);
    void ControlKeyPress(char16_t& Key);
    // The row the popup confirms when it closes.
    int selRow() const { return FSelRow; }

protected:
    void DoBeforeDropDown() override;
    void AdjustDropDownSize(int& height) override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool cancelled) override;
    void DoDropDownSizing() override;
    bool keyFirst(QKeyEvent* e) override;
    void keyBeforeBase(int key) override;
    void charTyped(QChar ch) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    friend class ExtCustomGridDropDown::TExtColGrid;
    void fillFromItems();
    void GridSelectCell(int ARow);
    void GridSelect();
    // The row the typed character selects, or -1.
    int LookupKey(QChar ch);
    QString lookupCell(int row) const;
    bool cellEditing() const;

    TExtColGrid* FExtColGrid = nullptr;
    TDropDownStyle FStyle = dsDropDown;
    int FSelRow = 1;
    int FTempItemIndex = -1;
    bool FWheelScroll = false;
};

}  // namespace zfw
