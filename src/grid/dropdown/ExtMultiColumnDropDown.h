#pragma once
// TExtMultiColumnDropDown: a drop-down edit whose popup lists items in several columns under a
// header (TExtColGrid, a framework grid holding no texts of its own). The edit shows the
// chosen item's lookup column; typing completes from the lookup texts, and typing in the open
// list jumps to the first item whose lookup text starts with what was typed.
//
// Files: MultiColumnModel.cpp (lookup, completion, sizing arithmetic), ExtMultiColumnDropDown.cpp
// (the edit and the popup cycle), ExtColGrid.cpp (the list: building, measuring, input),
// ExtColGridPaint.cpp (painting the list's cells).

#include "controls/ExtDropDown.h"
#include "grid/FrameworkGrid.h"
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

// Selection background of a list cell: a gradient between the selection colours, with a frame
// whose side edges appear only at the row's ends (position as SelectionPosition).
void DrawSelectionBackground(ICanvas& canvas, const TRect& r, int position, TColor color,
                             TColor colorTo, TColor columnColor);

class TExtColGrid : public TStringGrid {
    Q_OBJECT
public:
    TExtColGrid(TExtMultiColumnDropDown* dropDown, QWidget* parent);

    void SetExtDropDown(TExtMultiColumnDropDown* dropDown) { FExtDropDown = dropDown; }
    TExtMultiColumnDropDown* ExtDropDown() const { return FExtDropDown; }
    const TDropDownColumns& Columns() const { return FColumns; }

    TColor LineColor = 0x808080;
    TColor FixedLineColor = clGray;
    TColor HeaderColor = 0xFFFFFF;
    TColor HeaderColorTo = 0x808080;
    int HeaderHeight = 25;
    QFont HeaderFont;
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
    TExtMultiColumnDropDown* FExtDropDown = nullptr;
    TDropDownColumns FColumns;
    int FGridLineWidth = 1;
    bool FMouseWheelSelection = false;
    bool FConfirmSelection = false;
};

class TExtMultiColumnDropDown : public TExtCustomDropDown {
    Q_OBJECT
public:
    explicit TExtMultiColumnDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                     IClock* clock = nullptr);
    ~TExtMultiColumnDropDown() override;

    TDropDownColumns& Columns() { return FColumns; }
    const TDropDownColumns& Columns() const { return FColumns; }
    TDropDownItems& Items() { return FItems; }
    const TDropDownItems& Items() const { return FItems; }
    int RowCount() const { return int(FItems.size()); }

    int ItemIndex() const { return FItemIndex; }
    // A value at or above the item count is ignored; any other shows the item's lookup text,
    // or nothing for a negative value.
    void SetItemIndex(int index);
    // The first item whose lookup text equals the value exactly, or -1.
    int GetItemIndex(const QString& value) const;

    void BeginUpdate() {}
    // Rebuilds the lookup list of the edit's completion from the items.
    void EndUpdate();
    void Loaded() { EndUpdate(); }
    const QStringList& lookupItems() const { return FLookupItems; }

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void SelectNextPage();
    void SelectPreviousPage();

    // Shares the popup's width among the columns in proportion to their widths.
    void SizeColumnsToDropDown();

    bool CaseSensitive = false;
    bool DropDownAutoWidth = true;
    int DropDownRowHeight = 22;
    TColor LineColor = 0xF1EDEB;
    TColor FixedLineColor = 0xD1BBA4;
    bool ColumnSizing = false;
    bool ColumnSizeWithDropDown = true;
    TColor HeaderColor = 0xFFFFFF;
    TColor HeaderColorTo = 0x808080;
    int HeaderHeight = 25;
    QFont HeaderFont;
    int LookupColumn = 0;
    TColor SelectionTextColor = clBlack;
    bool MatchCase = false;
    bool MatchStart = true;  // stored only
    QVector<QImage> Images;

    std::function<void()> OnSelect;
    std::function<void(QObject* Sender, int Column, int Row, QString& Text)> OnDropDownGetItemText;
    std::function<void(QObject* Sender, int Column, int Row, ICanvas& ACanvas, const TRect& ARect)>
        OnDropDownDrawItem;
    // Stored; this control never fires it.
    std::function<void(QObject* Sender, int Column, int Row, QFont& Font, TColor& AColor,
                       TColor& AColorTo)>
        OnDropDownGetItemProp;

    TExtColGrid* list() const { return FExtColGrid; }
    // The list's own type-ahead entry.
    const QString& lookupEntry() const { return FLookupEntry; }

    void SetSelectionColorStyle(TSelectionColorStyle style) override;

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
    void SelectNextItem() override;
    void SelectPreviousItem() override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    friend class TExtColGrid;
    void Change();
    void GridSelectCell(int ARow);
    void GridSelect();
    void LookupKey(QChar ch);
    bool lookupActive() const { return LookupColumn >= 0 && !FItems.isEmpty(); }
    // The index over the items' current lookup texts for the open list's search (rebuilt when
    // the items or the settings changed since the last use).
    const LookupIndex& listIndex();
    const QStringList& listTexts();
    void setIndexQuiet(int index) { FItemIndex = index; }

    TDropDownColumns FColumns;
    TDropDownItems FItems;
    int FItemIndex = -1;
    int FOldItemIndex = -1;
    bool FShowing = false;
    bool workmode = true;
    QStringList FLookupItems;
    LookupIndex FLookupIndex;
    LookupIndex FLookupIndexExact;
    bool FItemChange = false;
    int FItemIdx = -1;
    int FItemSel = 0;
    QString FLookupEntry;
    TExtColGrid* FExtColGrid = nullptr;

    // The open list's search texts and the items they were taken from: a shallow copy, so
    // that any change of the items detaches them and is seen here.
    TDropDownItems m_listItemsSeen;
    int m_listColumnSeen = -2;
    bool m_listCaseSeen = false;
    QStringList m_listTexts;
    LookupIndex m_listIndex;
};

}  // namespace zfw
