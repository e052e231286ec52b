#pragma once
// TExtMultiColumnDropDown: a drop-down edit whose popup lists items in several columns under a
// header (TExtColGrid, a framework grid holding no texts of its own). The edit shows the
// chosen item's lookup column; typing completes from the lookup texts, and typing in the open
// list jumps to the first item whose lookup text starts with what was typed.
//
// Files: MultiColumnModel.cpp (lookup, completion, sizing arithmetic), LookupDropDown.cpp (the
// edit, shared with the grid drop-down), ExtMultiColumnDropDown.cpp (the popup cycle), ExtColGrid.cpp (the list: building, measuring, input),
// ExtColGridPaint.cpp (painting the list's cells).

#include "grid/FrameworkGrid.h"
#include "grid/dropdown/LookupDropDown.h"
#include "grid/dropdown/MultiColumnModel.h"

#include <QImage>
#include <QVector>

#include <functional>

namespace zfw {

class ICanvas;
class TExtMultiColumnDropDown;

// The selection background's position of a cell in its row: 1 first column, 2 last column,
// 3 between, 0 the only column.
int SelectionPosition(int col, int colCount);

class TExtColGrid : public TStringGrid {
    Q_OBJECT
public:
    TExtColGrid(TExtMultiColumnDropDown* dropDown, QWidget* parent);

    void SetExtDropDown(TExtMultiColumnDropDown* dropDown) { FExtDropDown = dropDown; }
    TExtMultiColumnDropDown* ExtDropDown() const { return FExtDropDown; }
    const TDropDownColumns& Columns() const { return FColumns; }
    // Copies the columns; the next opening takes the drop-down's again.
    void SetColumns(const TDropDownColumns& columns) { FColumns = columns; }
    // The drop-down's pictures, taken at every opening; the cells are painted from the
    // drop-down's own list.
    QVector<QImage> Images;
    // Stored; never fired: the cells' texts and looks come from the drop-down's events (the
    // inherited OnDrawCell is never fired either, since the list paints every cell itself).
    std::function<void(QObject* Sender, int Column, int Row, QString& Text)> OnGetCellText;
    std::function<void(QObject* Sender, int Column, int Row, QFont& Font, TColor& AColor,
                       TColor& AColorTo)>
        OnGetCellProp;

    TColor LineColor = 0x808080;
    TColor FixedLineColor = clGray;
    TColor HeaderColor = 0xFFFFFF;
    TColor HeaderColorTo = 0x808080;
    int HeaderHeight = 25;
    QFont HeaderFont;
    TColor HeaderFontColor = clBlack;
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int w);

    // Takes columns, sizes and colours from the drop-down; writes no cell text.
    void BuildFromDropDown();
    // Width of the column from its texts (and images): the widest + 6, 0 without items.
    void AutoSizeColumn(int c);
    // Rows at least 24 high, taller where a word-wrapped text needs it.
    void SizeWordWrapRows();
    // Sum of the column widths, plus a scroll bar's width unless every row is visible (in a
    // list of the given client height; -1: the list's height now).
    int ColumnWidthTotal(int clientHeight = -1) const;

    bool ConfirmSelection() const { return FConfirmSelection; }
    void SetConfirmSelection(bool on) { FConfirmSelection = on; }
    bool MouseWheelSelection() const { return FMouseWheelSelection; }

    std::function<void()> OnSelect;
    virtual void DoSelect();

    // Paints one cell on a canvas (what DrawCell does on the grid's painter).
    void PaintCell(ICanvas& canvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);

    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheelDown(TShiftState Shift, QPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, QPoint MousePos) override;
    void WMKeyDown(int Key, TShiftState Shift) override;
    bool WantsTab() const override { return true; }

private:
    // A selected cell's background: the drop-down's selection face (its preset's segmented
    // face, or SelectionColor alone under scCustom) over the column colour, its side edges
    // only at the row's ends (position as SelectionPosition).
    void PaintSelectionBackground(ICanvas& canvas, const TRect& r, int position,
                                  TColor columnColor) const;

    TExtMultiColumnDropDown* FExtDropDown = nullptr;
    TDropDownColumns FColumns;
    int FGridLineWidth = 1;
    bool FMouseWheelSelection = false;
    bool FConfirmSelection = false;
};

class TExtMultiColumnDropDown : public TLookupDropDown {
    Q_OBJECT
public:
    explicit TExtMultiColumnDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                     IClock* clock = nullptr);
    ~TExtMultiColumnDropDown() override;

    // Shares the popup's width among the columns in proportion to their widths.
    void SizeColumnsToDropDown();

    // The base's settings; from another multi-column drop-down also its list settings,
    // columns, items and ItemIndex (as a value: the edit text stays).
    void Assign(const QObject* Source) override;

    std::function<void(QObject* Sender, int Column, int Row, QString& Text)> OnDropDownGetItemText;
    std::function<void(QObject* Sender, int Column, int Row, ICanvas& ACanvas, const TRect& ARect)>
        OnDropDownDrawItem;
    // Stored; this control never fires it.
    std::function<void(QObject* Sender, int Column, int Row, QFont& Font, TColor& AColor,
                       TColor& AColorTo)>
        OnDropDownGetItemProp;

    TExtColGrid* list() const { return FExtColGrid; }

    // The list's keys, before the list handles them (the key cleared: the list skips it).
    void ControlKeyDown(int& Key, TShiftState Shift);
    void ControlKeyUp(int& Key, TShiftState Shift);
    void ControlKeyPress(char16_t& Key);

protected:
    void DoBeforeDropDown() override;
    void AdjustDropDownSize(int& height) override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool cancelled) override;
    void DoDropDownSizing() override;

private:
    void GridSelectCell(int ARow);
    void GridSelect();
    void LookupKey(QChar ch);

    bool FShowing = false;
    TExtColGrid* FExtColGrid = nullptr;
};

}  // namespace zfw
