#pragma once
// TCustomExtGridDropDown: a drop-down edit whose popup holds a whole string grid. In item mode
// (UseItems) the grid is filled from the drop-down's items at every opening; in grid mode the
// program fills the grid (GetGrid) and the drop-down reads its cells. Typing jumps to the
// first matching row (lmLookup) or narrows the rows down through the grid's filter levels
// (lmNarrowDown), so that leaving the edit shows every row again.

#include "grid/ExtGrid.h"
#include "grid/dropdown/LookupDropDown.h"
#include "platform/Clipboard.h"
#include "platform/Services.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace zfw {

enum TLookupMethod { lmLookup, lmNarrowDown, lmNone };
enum TDropDownStyle { dsDropDown, dsDropDownList };
enum TGridSorting { gsNone, gsSingleColumn, gsMultiColumn };

class ImageList;
class TCustomExtGridDropDown;

namespace ExtCustomGridDropDown {

class EditorEnterWatch;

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

    // The drop-down's columns and list settings, copied at every opening. The list paints
    // with the string grid's own look: the colours, the header font and the pictures are kept
    // for the program to read; the header row's height is set from the drop-down's HeaderHeight.
    const TDropDownColumns& Columns() const { return FColumns; }
    // Copies the columns; the next opening takes the drop-down's again.
    void SetColumns(const TDropDownColumns& columns) { FColumns = columns; }
    TColor HeaderColor = 0xFFFFFF;
    TColor HeaderColorTo = 0x808080;
    TColor LineColor = 0x808080;
    TColor FixedLineColor = clGray;
    int HeaderHeight = 25;
    QFont HeaderFont;
    QVector<QImage> Images;
    // Stored; never fired: the cells show the grid's own texts and looks, through the
    // drop-down's pass-through events.
    std::function<void(QObject* Sender, int Column, int Row, QString& Text)> OnGetCellText;
    std::function<void(QObject* Sender, int Column, int Row, QFont& Font, TColor& AColor,
                       TColor& AColorTo)>
        OnGetCellProp;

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
    // Enter in a cell editor of the grid, whatever kind of editor the registry opened.
    EditorEnterWatch* m_enterWatch = nullptr;
    TCustomExtGridDropDown* FExtDropDown = nullptr;
    TDropDownColumns FColumns;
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

    static constexpr const char* Version = "6.0.1.1";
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

    // Copied into the popup's grid at each opening.
    TSearchFooter SearchFooter;
    TBands Bands;
    TNavigation Navigation;
    TMouseActions MouseActions;
    // Not owned; handed to the popup's grid at once and at each opening. Forgotten when the
    // list is deleted, so that an opening never hands a freed list to the popup's grid.
    const ImageList* GridImages() const;
    void SetGridImages(const ImageList* images);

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
    // The lookup edit's end of building, then the list from the items.
    void Loaded() override;

    // The popup grid's events, passed on (ExtGridDropDownEvents.cpp)
    // Hooked at every opening; Sender is the popup's grid unless said otherwise. A handler
    // of an anchor, button or ellipsis click may open a dialog: the popup stays open meanwhile.
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& Anchor,
                       bool& AutoHandle)>
        OnGridAnchorClick;
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& Anchor)>
        OnGridAnchorEnter;
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& Anchor)>
        OnGridAnchorExit;
    std::function<void(QObject* Sender, int ARow, int ACol, QString& Anchor)> OnGridAnchorHint;
    std::function<void(QObject* Sender, int ACol, int ARow)> OnGridButtonClick;
    // Stored; never fired (the header sort is the drop-down's own, and it compares and spins
    // nothing of its own).
    std::function<void(QObject* Sender, int ACol, bool& DoSort)> OnGridCanSort;
    std::function<void(QObject* Sender, int ACol)> OnGridClickSort;
    std::function<void(QObject* Sender, const QString& str1, const QString& str2, int& Res)>
        OnGridCustomCompare;
    std::function<void(QObject* Sender, int ACol, int Row1, int Row2, int& Res)> OnGridRawCompare;
    std::function<void(QObject* Sender, int ACol, int ARow, int AValue, bool UpDown)>
        OnGridSpinClick;
    std::function<void(QObject* Sender, int ACol, bool& Allow)> OnGridColumnSize;
    std::function<void(QObject* Sender, int ACol, int ColumnSize)> OnGridColumnSizing;
    std::function<void(QObject* Sender, int ACol)> OnGridEndColumnSize;
    std::function<void(QObject* Sender, int ARow, bool& Allow)> OnGridRowSize;
    std::function<void(QObject* Sender, int ARow, int RowSize)> OnGridRowSizing;
    std::function<void(QObject* Sender, int ARow)> OnGridEndRowSize;
    std::function<void(QObject* Sender, int ARow, bool& Allow)> OnGridRowMove;
    std::function<void(QObject* Sender, int ARow, bool& Allow)> OnGridRowMoving;
    std::function<void(QObject* Sender, int FromIndex, int ToIndex)> OnGridRowMoved;
    std::function<void(QObject* Sender, int ACol, bool& Allow)> OnGridColumnMove;
    std::function<void(QObject* Sender, int ACol, bool& Allow)> OnGridColumnMoving;
    std::function<void(QObject* Sender, int FromIndex, int ToIndex)> OnGridColumnMoved;
    // The text of the list's search bar changed; DefaultSearch false leaves the search to the
    // handler.
    std::function<void(QObject* Sender, const QString& Value, bool& DefaultSearch)>
        OnGridSearchEditChange;
    // Only the handlers assigned when the popup opens are hooked.
    std::function<void(QObject* Sender, ICanvas& Canvas, int ACol, int ARow, TGridDrawState AState,
                       const TRect& ARect, bool Printing)>
        OnGridCustomCellDraw;
    std::function<void(QObject* Sender, ICanvas& Canvas, int ACol, int ARow, TGridDrawState AState,
                       const TRect& ARect, bool Printing)>
        OnGridCustomCellBkgDraw;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& ATitle, QString& AText,
                       int& AIcon)>
        OnGridCellBalloon;
    // A data cell's alignment and colour start from its column's settings.
    std::function<void(QObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                       TVAlignment& VAlign)>
        OnGridGetAlignment;
    std::function<void(QObject* Sender, int ARow, int ACol, TGridDrawState AState, TColor& ABrush,
                       QFont& AFont, TColor& AFontColor)>
        OnGridGetCellColor;
    std::function<void(QObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo,
                       TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD)>
        OnGridGetCellGradient;
    // Numbers show as stored unless the handler gives a pattern: FloatFormat starts empty.
    std::function<void(QObject* Sender, int ACol, int ARow, bool& IsFloat, QString& FloatFormat)>
        OnGridGetFloatFormat;
    std::function<void(QObject* Sender, int ACol, int ARow, TEditorType& AEditor)>
        OnGridGetEditorType;
    std::function<void(QObject* Sender, int ACol, int ARow, QObject* AEditLink)>
        OnGridGetEditorProp;
    std::function<void(QObject* Sender, int ARow, int ACol, bool& CanEdit)> OnGridCanEditCell;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& S)> OnGridEllipsClick;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnGridGetDiplText;
    std::function<void(QObject* Sender, int ACol, TSortStyle& AStyle, QString& aPrefix,
                       QString& aSuffix)>
        OnGridGetFormat;
    std::function<void(QObject* Sender, int ARow, int ACol, QString& hintstr)> OnGridHint;
    std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)> OnGridMouseMove;
    std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>
        OnGridMouseDown;
    std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>
        OnGridMouseUp;
    // The drop-down as Sender.
    std::function<void(QObject* Sender, int& Key, TShiftState Shift)> OnGridKeyDown;
    std::function<void(QObject* Sender, int& Key, TShiftState Shift)> OnGridKeyUp;
    std::function<void(QObject* Sender, char16_t& Key)> OnGridKeyPress;
    std::function<void(QObject* Sender, int ARow, int ACol)> OnGridRightClickCell;
    std::function<void(QObject* Sender, int ARow, QString& hintstr)> OnGridScrollHint;
    // The drop-down as Sender.
    std::function<void(QObject* Sender)> OnGridTopLeftChanged;
    std::function<void(QObject* Sender, int ARow)> OnGridAutoAddRow;
    std::function<void(QObject* Sender, int ARow)> OnGridInsertRow;
    std::function<void(QObject* Sender, int ACol)> OnGridInsertCol;
    std::function<void(QObject* Sender, int ARow)> OnGridDeleteRow;
    std::function<void(QObject* Sender, bool& CanAdd)> OnGridCanAddRow;
    std::function<void(QObject* Sender, int ARow, bool& CanInsert)> OnGridCanInsertRow;
    std::function<void(QObject* Sender, int ARow, bool& CanDelete)> OnGridCanDeleteRow;
    std::function<void(QObject* Sender, int ACol, int ARow, bool State)> OnGridCheckBoxClick;

    // The list's keys, before the list handles them (a cleared key: the list skips it).
    void ControlKeyDown(int& Key, TShiftState Shift);
    void ControlKeyUp(int& Key, TShiftState Shift);
    void ControlKeyPress(char16_t& Key);
    // The row the popup confirms when it closes.
    int selRow() const { return FSelRow; }

protected:
    // The list's events reach the published ones through these, so that a descendant can take
    // an event over. Each fires its published event, when assigned, with the arguments given.
    // DoCanSort, DoClickSort, DoCustomCompare, DoRawCompare and DoSpinClick are hooked to
    // nothing, and the key operations are left to ControlKeyDown/Up/Press.
    virtual void DoAnchorClick(QObject* Sender, int ARow, int ACol, const QString& Anchor,
                               bool& AutoHandle);
    virtual void DoAnchorEnter(QObject* Sender, int ARow, int ACol, const QString& Anchor);
    virtual void DoAnchorExit(QObject* Sender, int ARow, int ACol, const QString& Anchor);
    virtual void DoAnchorHint(QObject* Sender, int ARow, int ACol, QString& Anchor);
    virtual void DoButtonClick(QObject* Sender, int ACol, int ARow);
    virtual void DoCanSort(QObject* Sender, int ACol, bool& DoSort);
    virtual void DoClickSort(QObject* Sender, int ACol);
    virtual void DoCustomCompare(QObject* Sender, const QString& str1, const QString& str2,
                                 int& Res);
    virtual void DoRawCompare(QObject* Sender, int ACol, int Row1, int Row2, int& Res);
    virtual void DoColumnSize(QObject* Sender, int ACol, bool& Allow);
    virtual void DoColumnSizing(QObject* Sender, int ACol, int ColumnSize);
    virtual void DoEndColumnSize(QObject* Sender, int ACol);
    virtual void DoRowSize(QObject* Sender, int ARow, bool& Allow);
    virtual void DoRowSizing(QObject* Sender, int ARow, int RowSize);
    virtual void DoEndRowSize(QObject* Sender, int ARow);
    virtual void DoRowMove(QObject* Sender, int ARow, bool& Allow);
    virtual void DoRowMoving(QObject* Sender, int ARow, bool& Allow);
    virtual void DoRowMoved(QObject* Sender, int FromIndex, int ToIndex);
    virtual void DoColumnMove(QObject* Sender, int ACol, bool& Allow);
    virtual void DoColumnMoving(QObject* Sender, int ACol, bool& Allow);
    virtual void DoColumnMoved(QObject* Sender, int FromIndex, int ToIndex);
    virtual void DoCustomCellDraw(QObject* Sender, ICanvas& Canvas, int ACol, int ARow,
                                  TGridDrawState AState, TRect ARect, bool Printing);
    virtual void DoCustomCellBkgDraw(QObject* Sender, ICanvas& Canvas, int ACol, int ARow,
                                     TGridDrawState AState, TRect ARect, bool Printing);
    virtual void DoCellBalloon(QObject* Sender, int ACol, int ARow, QString& ATitle, QString& AText,
                               int& AIcon);
    // The column's alignment first (data cells of the drop-down's columns), then the event.
    virtual void DoGetAlignment(QObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                                TVAlignment& VAlign);
    // The column's colour first (data cells of the drop-down's columns), then the event.
    virtual void DoGetCellColor(QObject* Sender, int ARow, int ACol, TGridDrawState AState,
                                TColor& ABrush, QFont& AFont, TColor& AFontColor);
    virtual void DoGetCellGradient(QObject* Sender, int ARow, int ACol, TColor& Color,
                                   TColor& ColorTo, TColor& ColorMirror, TColor& ColorMirrorTo,
                                   TCellGradientDirection& GD);
    // FloatFormat emptied first, then the event.
    virtual void DoGetFloatFormat(QObject* Sender, int ACol, int ARow, bool& IsFloat,
                                  QString& FloatFormat);
    virtual void DoGetEditorType(QObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    virtual void DoGetEditorProp(QObject* Sender, int ACol, int ARow, QObject* AEditLink);
    virtual void DoCanEditCell(QObject* Sender, int ARow, int ACol, bool& CanEdit);
    virtual void DoEllipsClick(QObject* Sender, int ACol, int ARow, QString& S);
    virtual void DoGetDisplText(QObject* Sender, int ACol, int ARow, QString& Value);
    virtual void DoGetFormat(QObject* Sender, int ACol, TSortStyle& AStyle, QString& aPrefix,
                             QString& aSuffix);
    virtual void DoGridHint(QObject* Sender, int ARow, int ACol, QString& hintstr);
    // The first move after an opening restarts the list's balloon hints.
    virtual void DoMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    virtual void DoMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoKeyDown(QObject* Sender, int& Key, TShiftState Shift);
    virtual void DoKeyUp(QObject* Sender, int& Key, TShiftState Shift);
    virtual void DoKeyPress(QObject* Sender, char16_t& Key);
    virtual void DoRightClickCell(QObject* Sender, int ARow, int ACol);
    virtual void DoScrollHint(QObject* Sender, int ARow, QString& hintstr);
    // Fires with the drop-down as Sender.
    virtual void DoTopLeftChanged(QObject* Sender);
    virtual void DoSearchEditChange(QObject* Sender, const QString& Value, bool& DefaultSearch);
    virtual void DoSpinClick(QObject* Sender, int ACol, int ARow, int AValue, bool UpDown);
    virtual void DoAutoAddRow(QObject* Sender, int ARow);
    virtual void DoAutoInsertRow(QObject* Sender, int ARow);
    virtual void DoAutoInsertCol(QObject* Sender, int ACol);
    virtual void DoAutoDeleteRow(QObject* Sender, int ARow);
    virtual void DoCanAddRow(QObject* Sender, bool& CanAdd);
    virtual void DoCanInsertRow(QObject* Sender, int ARow, bool& CanInsert);
    virtual void DoCanDeleteRow(QObject* Sender, int ARow, bool& CanDelete);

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
    // The 2010 styles give the grid drop-down only the drop-down's own look.
    bool takesListStyle(TVKTStyle style) const override
    {
        return style != tsOffice2010Blue && style != tsOffice2010Silver
               && style != tsOffice2010Black;
    }

private:
    friend class ExtCustomGridDropDown::TExtColGrid;
    friend class ExtCustomGridDropDown::EditorEnterWatch;
    // The grid-mode lookup over the grid's rows, kept up to date with the grid's changes.
    class GridLookup;
    // Points the popup grid's events at the drop-down's (at every opening).
    void hookGridEvents();
    // Runs a handler with the popup kept open (a dialog of the handler takes the activation).
    void blocking(const std::function<void()>& handler);
    void fillFromItems();
    // Item mode: each column with AutoSize as wide as its widest item (image and text).
    void autoSizeItemColumns();
    // With a word-wrapping column, each data row as high as its wrapped texts, at least 24.
    void sizeWordWrapRows();
    void GridSelectCell(int ARow);
    void GridSelect();
    // The row the typed character selects, or -1.
    int LookupKey(QChar ch);
    QString lookupCell(int row) const;
    bool cellEditing() const;
    // A cell editor of the grid closed by Enter on (row, col): the edit shows the row's
    // lookup text, and a lookup-column edit closes the popup keeping the row.
    void cellEditConfirmed(int row, int col);
    // Copies the drop-down's grid settings into the popup's grid.
    void copyGridSettings();
    // Runs a narrowing of the list, or its removal; in grid mode ItemIndex and the opening's
    // item then follow their own rows (see TrackedRow).
    void changeFilters(const std::function<void()>& change);

    // Grid mode: ItemIndex counts the shown data rows, and a narrowing shows other rows in
    // those places. Each index is kept with the real row it named at the last change of the
    // filters, so that it follows that row; while a narrowing hides the row the index is -1
    // and the real row is kept until the row shows again.
    struct TrackedRow {
        int shown = -1;
        int real = -1;
    };
    TrackedRow m_itemRow;
    TrackedRow m_oldRow;

    TExtColGrid* FExtColGrid = nullptr;
    TDropDownStyle FStyle = dsDropDown;
    int FSelRow = 1;
    int FTempItemIndex = -1;
    bool FBalloonInit = false;
    // Backspace in the edit removed a selection (the completion) rather than a letter.
    bool m_backspaceOverSelection = false;
    QPointer<const ImageList> FGridImages;
    std::unique_ptr<GridLookup> m_gridLookup;
};

}  // namespace zfw
