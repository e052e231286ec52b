#pragma once
// The mouse, key, hint and scrolling facet's settings and events as a plain aggregate: what
// a click, a drag, a hint or a key may do and the events that report it. The string grid
// inherits it, so callers write Grid->OnClickCell and Grid->HintShowCells as on the grid.

#include "common/ColorValues.h"
#include "common/SettingsFields.h"
#include "grid/core/FrameworkGridTypes.h"
#include "grid/core/GridSettingsEnums.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <tuple>

class QMenu;
class QObject;

namespace zfw {

enum class THintShowLargeTextPos { hpCell, hpCursor };

struct ExtGridInputApi {
    enum TIntelliPan { ipVertical, ipHorizontal, ipBoth, ipNone };
    enum TScrollHintType { shNone, shVertical, shHorizontal, shBoth };
    bool EnableWheel = true;
    bool IntelliZoom = true;
    bool EnhRowColMove = true;
    TColor HintColor = clInfoBk;
    bool UseInternalHintClass = true;
    THintShowLargeTextPos HintShowLargeTextPos = THintShowLargeTextPos::hpCell;
    // A cell whose text does not fit shows the whole text as its hint.
    bool HintShowLargeText = false;
    // While sizing, a hint at the sized cell tells the size ("cw=" width, "rh=" height).
    bool HintShowSizing = false;
    // Hints: the body cell's text (mini-HTML stripped) is the hint; OnGridHint has the last
    // word, for fixed cells too. Without either the grid's toolTip() is shown.
    bool HintShowCells = false;
    // Mini-HTML hints keep their tags and are drawn by the grid's own hint window; off: the
    // tags are stripped and the platform tooltip shows the text. Written through
    // SetHTMLHint, which also switches the hints of the whole application.
    bool HTMLHint = false;
    // A hint over an anchor of a mini-HTML cell tells the anchor (its title when it has one);
    // OnAnchorHint may change the text (ACol real).
    bool AnchorHint = false;
    // Set while a fixed-cell menu is open: hovering of fixed cells pauses and leaving the grid
    // keeps the lit cell.
    bool NoMouseLeave = false;
    // Parts of mini-HTML marked to blink are shown and hidden at every tick.
    bool EnableBlink = false;
    TIntelliPan IntelliPan = ipVertical;
    // Content fits never narrow a column.
    bool SizeGrowOnly = false;
    TScrollHintType ScrollHints = shNone;
    bool ScrollSynch = false;
    // 0: no limit.
    int MinRowHeight = 0;
    int MaxRowHeight = 0;
    int MinColWidth = 0;
    int MaxColWidth = 0;
    std::function<void(QObject* Sender, int ARow, int ACol, QString& hintstr)> OnGridHint;
    std::function<void(QObject* Sender, int ARow, int ACol, QString& hintstr)> OnGridWideHint;
    std::function<void(QObject* Sender, int ACol, int ARow, bool Expanded)> OnExpandClick;
    std::function<void(QObject* Sender, int ACol, int ARow, int X, int Y, Qt::CursorShape& ACursor)>
        OnGetCellCursor;
    std::function<void(QObject* Sender, int ACol, int ARow, bool State)> OnCheckBoxChange;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& ATitle, QString& AText,
                       int& AIcon)>
        OnCellBalloon;
    // The user chose option AIdx of a radio group; the user checked a radio button.
    std::function<void(QObject* Sender, int ACol, int ARow, int AIdx)> OnRadioClick;
    std::function<void(QObject* Sender, int ACol, int ARow)> OnRadioButtonClick;
    // A rating's new value (Allow preset true); answers Allow.
    std::function<void(QObject* Sender, int ACol, int ARow, double& NewRate, bool& Allow)>
        OnRatingChange;
    std::function<void(QObject* Sender, int ARow, int ACol)> OnClickCell;
    std::function<void(QObject* Sender, int ARow, int ACol)> OnDblClickCell;
    // Also outside the cells (-1 indexes).
    std::function<void(QObject* Sender, int ARow, int ACol)> OnRightClickCell;
    // The one veto of a whole left press.
    std::function<void(QObject* Sender, int ARow, int ACol, bool& Allow)> OnCanClickCell;
    // A check box toggled by the user (mouse or Space); the new state.
    std::function<void(QObject* Sender, int ACol, int ARow, bool State)> OnCheckBoxClick;
    // A left release on a check-box cell (real column) with the box's state then.
    std::function<void(QObject* Sender, int ACol, int ARow, bool State)> OnCheckBoxMouseUp;
    // A left release on a radio-group cell (real column) with the selected index then.
    std::function<void(QObject* Sender, int ACol, int ARow, int AIdx)> OnRadioMouseUp;
    std::function<void(QObject* Sender, int ALeft, int ATop, int ARight, int ABottom)>
        OnSelectionChanged;
    std::function<void(QObject* Sender, int ARow, bool Value, bool& Allow)> OnRowDisjunctSelect;
    std::function<void(QObject* Sender, int ARow)> OnRowDisjunctSelected;
    // Whether a border may be dragged, asked whenever the pointer is near one: OnColumnSize
    // for the column left of the pointer in a fixed row, OnRowSize for the row above it in a
    // fixed column (display indexes). Allow false: no sizing starts there.
    std::function<void(QObject* Sender, int ACol, bool& Allow)> OnColumnSize;
    std::function<void(QObject* Sender, int ARow, bool& Allow)> OnRowSize;
    std::function<void(QObject* Sender, int ACol)> OnEndColumnSize;
    // While a column (row) border is dragged: the size it would get.
    std::function<void(QObject* Sender, int ACol, int ColumnSize)> OnColumnSizing;
    std::function<void(QObject* Sender, int ARow, int RowSize)> OnRowSizing;
    std::function<void(QObject* Sender, int ARow)> OnEndRowSize;
    // The current cell is about to move by an advance; Allow false keeps it.
    std::function<void(QObject* Sender, int OldRow, int OldCol, int NewRow, int NewCol,
                       bool& Allow)>
        OnCellChanging;
    std::function<void(QObject* Sender, int ARow, int ACol, QString& Anchor)> OnAnchorHint;
    // The pointer moved onto an anchor, or off the anchor it was on (ACol display).
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& Anchor)> OnAnchorEnter;
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& Anchor)> OnAnchorExit;
    // Anchors of mini-HTML cells
    // AutoHandle false: the grid neither jumps nor opens anything for the anchor.
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& Anchor,
                       bool& AutoHandle)>
        OnAnchorClick;
    // A control of a cell was clicked (ACol display); CtrlVal is the value before the click.
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& CtrlID,
                       const QString& CtrlType, const QString& CtrlVal)>
        OnControlClick;
    // A COMBO control opens: Values starts empty and takes its items; Edit false makes the
    // list pick-only; DropCount is the number of rows the list shows.
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& CtrlID,
                       const QString& CtrlType, const QString& CtrlVal, QStringList& Values,
                       bool& Edit, int& DropCount)>
        OnControlComboList;
    std::function<void(QObject* Sender, int ARow, int ACol, int ItemIndex, const QString& CtrlID,
                       const QString& CtrlValue)>
        OnControlComboSelect;
    // A control edit ended; ACol is the real column.
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& CtrlID,
                       const QString& CtrlType, const QString& CtrlVal)>
        OnControlEditDone;
    // Row insert and delete by key (Navigation AllowInsertRow, AllowDeleteRow) and rows added
    // at the end by Tab, Enter or Down: each asks first, then reports the display row.
    std::function<void(QObject* Sender, int ARow, bool& CanInsert)> OnCanInsertRow;
    std::function<void(QObject* Sender, int ARow)> OnAutoInsertRow;
    std::function<void(QObject* Sender, int ARow, bool& CanDelete)> OnCanDeleteRow;
    std::function<void(QObject* Sender, int ARow)> OnAutoDeleteRow;
    std::function<void(QObject* Sender, bool& CanAdd)> OnCanAddRow;
    std::function<void(QObject* Sender, int ARow)> OnAutoAddRow;
    std::function<void(QObject* Sender, int ACol)> OnAutoInsertCol;
    // Around the fill of a selection dragged larger by its handle: the selection grabbed and
    // the new one.
    std::function<void(QObject* Sender, const TGridRect& OrigSelection,
                       const TGridRect& NewSelection)>
        OnSelectionResize;
    std::function<void(QObject* Sender, const TGridRect& OrigSelection,
                       const TGridRect& NewSelection)>
        OnSelectionResized;
    // Before the menu pops up: the handler may replace or clear the menu, and keep the cell lit.
    std::function<void(QObject* Sender, int ACol, int ARow, QMenu*& AMenu,
                       bool& KeepFixedCellHighlighted)>
        OnFixedDropDownClick;
    std::function<void(QObject* Sender, int ACol, bool& Allow)> OnCanShowFixedDropDown;
    // Before a header editor opens (display column): the handler may change the kind and the
    // combo's items.
    std::function<void(QObject* Sender, int ACol, int ARow, TGridFixedCellEditor& AEditor,
                       QStringList& Values)>
        OnFixedEdit;
    std::function<void(QObject* Sender, int ACol, int ARow, int ScrollPosition, int ScrollMin,
                       int ScrollMax)>
        OnScrollCell;
    // Moving columns and rows by their headers (goColMoving, goRowMoving)
    // At each pointer move while a column (row) is dragged; Allow false ends the drag.
    std::function<void(QObject* Sender, int ACol, bool& Allow)> OnColumnMove;
    std::function<void(QObject* Sender, int ARow, bool& Allow)> OnRowMove;
    // The drop position under the pointer (display index); Allow false refuses a drop there.
    std::function<void(QObject* Sender, int ACol, bool& Allow)> OnColumnMoving;
    std::function<void(QObject* Sender, int ARow, bool& Allow)> OnRowMoving;
    // After a row (column) has moved, by any path (display indexes).
    std::function<void(QObject* Sender, int FromIndex, int ToIndex)> OnRowMoved;
    std::function<void(QObject* Sender, int FromIndex, int ToIndex)> OnColumnMoved;
    // A column (row) drag by its header starts and ends: the window may keep the focus where
    // it is meanwhile.
    std::function<void(QObject* Sender)> OnStartBlockFocus;
    std::function<void(QObject* Sender)> OnEndBlockFocus;
    // Width limits of a column sized by the user and of one sized to its content; both fire
    // OnUpdateColumnSize (ACol display) in the string grid.
    std::function<void(QObject* Sender, int ACol, int& AWidth)> OnUpdateColumnSize;
    // ARow carries the column for the horizontal bar.
    std::function<void(QObject* Sender, int ARow, QString& hintstr)> OnScrollHint;

    // The settings above (not the events), in the order the defaults listing shows them.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("EnableWheel", &ExtGridInputApi::EnableWheel),
                          settingsField("IntelliZoom", &ExtGridInputApi::IntelliZoom),
                          settingsField("EnhRowColMove", &ExtGridInputApi::EnhRowColMove),
                          settingsField("HintColor", &ExtGridInputApi::HintColor),
                          settingsField("UseInternalHintClass",
                                        &ExtGridInputApi::UseInternalHintClass),
                          settingsField("HintShowLargeTextPos",
                                        &ExtGridInputApi::HintShowLargeTextPos),
                          settingsField("HintShowLargeText", &ExtGridInputApi::HintShowLargeText),
                          settingsField("HintShowSizing", &ExtGridInputApi::HintShowSizing),
                          settingsField("HintShowCells", &ExtGridInputApi::HintShowCells),
                          settingsField("HTMLHint", &ExtGridInputApi::HTMLHint),
                          settingsField("AnchorHint", &ExtGridInputApi::AnchorHint),
                          settingsField("NoMouseLeave", &ExtGridInputApi::NoMouseLeave),
                          settingsField("EnableBlink", &ExtGridInputApi::EnableBlink),
                          settingsField("IntelliPan", &ExtGridInputApi::IntelliPan),
                          settingsField("SizeGrowOnly", &ExtGridInputApi::SizeGrowOnly),
                          settingsField("ScrollHints", &ExtGridInputApi::ScrollHints),
                          settingsField("ScrollSynch", &ExtGridInputApi::ScrollSynch),
                          settingsField("MinRowHeight", &ExtGridInputApi::MinRowHeight),
                          settingsField("MaxRowHeight", &ExtGridInputApi::MaxRowHeight),
                          settingsField("MinColWidth", &ExtGridInputApi::MinColWidth),
                          settingsField("MaxColWidth", &ExtGridInputApi::MaxColWidth)};
    }
};

}  // namespace zfw
