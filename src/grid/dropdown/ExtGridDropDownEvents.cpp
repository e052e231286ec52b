// The popup grid's events passed on to the grid drop-down's own, each through a virtual
// operation of the drop-down. Each operation reads the drop-down's handler when the event
// comes, so a handler assigned while the popup is open takes effect at once; the two cell
// drawing events are hooked only when assigned at opening, since a hooked drawing event
// replaces part of the grid's own painting.

#include "grid/dropdown/ExtGridDropDown.h"

#include "grid/paint/BalloonTip.h"

namespace zfw {

namespace {

// Right is tested before centre, so a value carrying both flags gives taRightJustify. A value with
// neither flag, including zero or justify, falls through to taLeftJustify.
TAlignment alignmentOf(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return taRightJustify;
    if (a & Qt::AlignHCenter)
        return taCenter;
    return taLeftJustify;
}

// Fires a published event when it is assigned.
template <typename Event, typename... Args>
void fire(const Event& event, Args&&... args)
{
    // Arguments are forwarded as they came, so a handler taking a reference such as bool& Allow or
    // QString& hintstr writes straight into the grid's own variable, and the grid sees the change
    // once the call returns.
    if (event)
        event(std::forward<Args>(args)...);
}

}  // namespace

// Sets the popup form's BlockActivate for the length of the handler, which holds the popup open
// while the handler runs. Only the anchor click, button click and ellipsis click operations go
// through here. The flag is cleared afterwards, so after a normal return the popup again closes
// when another window becomes active.
void TCustomExtGridDropDown::blocking(const std::function<void()>& handler)
{
    FDropDownForm->BlockActivate = true;
    handler();
    FDropDownForm->BlockActivate = false;
}

// Every assignment replaces whatever the grid held before, so calling this again at a later
// opening rebinds the events instead of adding to them. The two drawing events are also re-decided
// against the handlers as they are at that moment.
void TCustomExtGridDropDown::hookGridEvents()
{
    TExtColGrid& g = *FExtColGrid;
    // The list's event goes to the operation of the same arguments; the operation is virtual,
    // so a descendant's override is the one reached.
    const auto via = [this](auto op) {
        // The outer lambda takes a pointer to a member operation and returns a generic lambda that
        // accepts whatever arguments the grid passes and calls that operation on this. The
        // returned callable holds a raw this, so it calls into the drop-down for as long as the
        // grid keeps it.
        return [this, op](auto&&... args) { (this->*op)(std::forward<decltype(args)>(args)...); };
    };
    using D = TCustomExtGridDropDown;
    g.OnAnchorClick = via(&D::DoAnchorClick);
    g.OnAnchorEnter = via(&D::DoAnchorEnter);
    g.OnAnchorExit = via(&D::DoAnchorExit);
    g.OnAnchorHint = via(&D::DoAnchorHint);
    g.OnButtonClick = via(&D::DoButtonClick);
    g.OnEllipsClick = via(&D::DoEllipsClick);
    g.OnColumnSize = via(&D::DoColumnSize);
    g.OnColumnSizing = via(&D::DoColumnSizing);
    g.OnEndColumnSize = via(&D::DoEndColumnSize);
    g.OnRowSize = via(&D::DoRowSize);
    g.OnRowSizing = via(&D::DoRowSizing);
    g.OnEndRowSize = via(&D::DoEndRowSize);
    g.OnRowMove = via(&D::DoRowMove);
    g.OnRowMoving = via(&D::DoRowMoving);
    g.OnRowMoved = via(&D::DoRowMoved);
    g.OnColumnMove = via(&D::DoColumnMove);
    g.OnColumnMoving = via(&D::DoColumnMoving);
    g.OnColumnMoved = via(&D::DoColumnMoved);
    g.OnSearchEditChange = via(&D::DoSearchEditChange);
    // A header drag keeps the focus where it is; its end also ends a handler's hold on the
    // popup, so that the popup closes again when another window becomes active.
    g.OnStartBlockFocus = [](QObject*) {};
    g.OnEndBlockFocus = [this](QObject*) { FDropDownForm->BlockActivate = false; };
    // Cleared before the test, so a drawing handler removed since the last opening no longer takes
    // over the grid's painting.
    g.OnCustomCellDraw = nullptr;
    if (OnGridCustomCellDraw)
        g.OnCustomCellDraw = via(&D::DoCustomCellDraw);
    g.OnCustomCellBkgDraw = nullptr;
    if (OnGridCustomCellBkgDraw)
        g.OnCustomCellBkgDraw = via(&D::DoCustomCellBkgDraw);
    g.OnCellBalloon = via(&D::DoCellBalloon);
    g.OnGetAlignment = via(&D::DoGetAlignment);
    g.OnGetCellColor = via(&D::DoGetCellColor);
    g.OnGetCellGradient = via(&D::DoGetCellGradient);
    g.OnGetFloatFormat = via(&D::DoGetFloatFormat);
    g.OnGetEditorType = via(&D::DoGetEditorType);
    g.OnGetEditorProp = via(&D::DoGetEditorProp);
    g.OnCanEditCell = via(&D::DoCanEditCell);
    g.OnGetDisplText = via(&D::DoGetDisplText);
    g.OnGetFormat = via(&D::DoGetFormat);
    g.OnGridHint = via(&D::DoGridHint);
    // Reset here so that DoMouseMove restarts the balloon hints on the first mouse move after each
    // hooking.
    FBalloonInit = false;
    g.OnMouseMove = via(&D::DoMouseMove);
    g.OnMouseDown = via(&D::DoMouseDown);
    g.OnMouseUp = via(&D::DoMouseUp);
    g.OnRightClickCell = via(&D::DoRightClickCell);
    g.OnScrollHint = via(&D::DoScrollHint);
    g.OnTopLeftChanged = via(&D::DoTopLeftChanged);
    g.OnAutoAddRow = via(&D::DoAutoAddRow);
    g.OnAutoInsertRow = via(&D::DoAutoInsertRow);
    g.OnAutoInsertCol = via(&D::DoAutoInsertCol);
    g.OnAutoDeleteRow = via(&D::DoAutoDeleteRow);
    g.OnCanAddRow = via(&D::DoCanAddRow);
    g.OnCanInsertRow = via(&D::DoCanInsertRow);
    g.OnCanDeleteRow = via(&D::DoCanDeleteRow);
    // Goes to the handler directly instead of through a virtual operation, so a descendant cannot
    // override it. The handler is still read at the moment of the click.
    g.OnCheckBoxClick = [this](QObject* s, int c, int r, bool state) {
        fire(OnGridCheckBoxClick, s, c, r, state);
    };
}

void TCustomExtGridDropDown::DoAnchorClick(QObject* Sender, int ARow, int ACol,
                                           const QString& Anchor, bool& AutoHandle)
{
    // The test comes before blocking, so with no handler assigned the BlockActivate flag is never
    // touched.
    if (OnGridAnchorClick)
        blocking([&] { OnGridAnchorClick(Sender, ARow, ACol, Anchor, AutoHandle); });
}

void TCustomExtGridDropDown::DoAnchorEnter(QObject* Sender, int ARow, int ACol,
                                           const QString& Anchor)
{
    fire(OnGridAnchorEnter, Sender, ARow, ACol, Anchor);
}

void TCustomExtGridDropDown::DoAnchorExit(QObject* Sender, int ARow, int ACol,
                                          const QString& Anchor)
{
    fire(OnGridAnchorExit, Sender, ARow, ACol, Anchor);
}

void TCustomExtGridDropDown::DoAnchorHint(QObject* Sender, int ARow, int ACol, QString& Anchor)
{
    fire(OnGridAnchorHint, Sender, ARow, ACol, Anchor);
}

void TCustomExtGridDropDown::DoButtonClick(QObject* Sender, int ACol, int ARow)
{
    if (OnGridButtonClick)
        blocking([&] { OnGridButtonClick(Sender, ACol, ARow); });
}

void TCustomExtGridDropDown::DoCanSort(QObject* Sender, int ACol, bool& DoSort)
{
    fire(OnGridCanSort, Sender, ACol, DoSort);
}

void TCustomExtGridDropDown::DoClickSort(QObject* Sender, int ACol)
{
    fire(OnGridClickSort, Sender, ACol);
}

void TCustomExtGridDropDown::DoCustomCompare(QObject* Sender, const QString& str1,
                                             const QString& str2, int& Res)
{
    fire(OnGridCustomCompare, Sender, str1, str2, Res);
}

void TCustomExtGridDropDown::DoRawCompare(QObject* Sender, int ACol, int Row1, int Row2, int& Res)
{
    fire(OnGridRawCompare, Sender, ACol, Row1, Row2, Res);
}

void TCustomExtGridDropDown::DoColumnSize(QObject* Sender, int ACol, bool& Allow)
{
    fire(OnGridColumnSize, Sender, ACol, Allow);
}

void TCustomExtGridDropDown::DoColumnSizing(QObject* Sender, int ACol, int ColumnSize)
{
    fire(OnGridColumnSizing, Sender, ACol, ColumnSize);
}

void TCustomExtGridDropDown::DoEndColumnSize(QObject* Sender, int ACol)
{
    fire(OnGridEndColumnSize, Sender, ACol);
}

void TCustomExtGridDropDown::DoRowSize(QObject* Sender, int ARow, bool& Allow)
{
    fire(OnGridRowSize, Sender, ARow, Allow);
}

void TCustomExtGridDropDown::DoRowSizing(QObject* Sender, int ARow, int RowSize)
{
    fire(OnGridRowSizing, Sender, ARow, RowSize);
}

void TCustomExtGridDropDown::DoEndRowSize(QObject* Sender, int ARow)
{
    fire(OnGridEndRowSize, Sender, ARow);
}

void TCustomExtGridDropDown::DoRowMove(QObject* Sender, int ARow, bool& Allow)
{
    fire(OnGridRowMove, Sender, ARow, Allow);
}

void TCustomExtGridDropDown::DoRowMoving(QObject* Sender, int ARow, bool& Allow)
{
    fire(OnGridRowMoving, Sender, ARow, Allow);
}

void TCustomExtGridDropDown::DoRowMoved(QObject* Sender, int FromIndex, int ToIndex)
{
    fire(OnGridRowMoved, Sender, FromIndex, ToIndex);
}

void TCustomExtGridDropDown::DoColumnMove(QObject* Sender, int ACol, bool& Allow)
{
    fire(OnGridColumnMove, Sender, ACol, Allow);
}

void TCustomExtGridDropDown::DoColumnMoving(QObject* Sender, int ACol, bool& Allow)
{
    fire(OnGridColumnMoving, Sender, ACol, Allow);
}

void TCustomExtGridDropDown::DoColumnMoved(QObject* Sender, int FromIndex, int ToIndex)
{
    fire(OnGridColumnMoved, Sender, FromIndex, ToIndex);
}

void TCustomExtGridDropDown::DoCustomCellDraw(QObject* Sender, ICanvas& Canvas, int ACol, int ARow,
                                              TGridDrawState AState, TRect ARect, bool Printing)
{
    fire(OnGridCustomCellDraw, Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomExtGridDropDown::DoCustomCellBkgDraw(QObject* Sender, ICanvas& Canvas, int ACol,
                                                 int ARow, TGridDrawState AState, TRect ARect,
                                                 bool Printing)
{
    fire(OnGridCustomCellBkgDraw, Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomExtGridDropDown::DoCellBalloon(QObject* Sender, int ACol, int ARow, QString& ATitle,
                                           QString& AText, int& AIcon)
{
    fire(OnGridCellBalloon, Sender, ACol, ARow, ATitle, AText, AIcon);
}

// Column defaults apply only to data rows whose column index lies inside FColumns. For example,
// with one fixed row, row 0 keeps the alignment the grid passed, while row 3 of column 2 takes
// FColumns[2].Alignment. The handler then runs last and may override either value. VAlign is never
// set here and stays as the grid passed it.
void TCustomExtGridDropDown::DoGetAlignment(QObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                                            TVAlignment& VAlign)
{
    if (ACol >= 0 && ACol < FColumns.size() && ARow >= FExtColGrid->FixedRows())
        HAlign = alignmentOf(FColumns.at(ACol).Alignment);
    fire(OnGridGetAlignment, Sender, ARow, ACol, HAlign, VAlign);
}

void TCustomExtGridDropDown::DoGetCellColor(QObject* Sender, int ARow, int ACol,
                                            TGridDrawState AState, TColor& ABrush, QFont& AFont,
                                            TColor& AFontColor)
{
    // Only the brush is taken from the column, and only for data rows inside FColumns; the font
    // and font colour stay as the grid passed them until the handler runs.
    if (ACol >= 0 && ACol < FColumns.size() && ARow >= FExtColGrid->FixedRows())
        ABrush = FColumns.at(ACol).Color;
    fire(OnGridGetCellColor, Sender, ARow, ACol, AState, ABrush, AFont, AFontColor);
}

void TCustomExtGridDropDown::DoGetCellGradient(QObject* Sender, int ARow, int ACol, TColor& Color,
                                               TColor& ColorTo, TColor& ColorMirror,
                                               TColor& ColorMirrorTo, TCellGradientDirection& GD)
{
    fire(OnGridGetCellGradient, Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
}

void TCustomExtGridDropDown::DoGetFloatFormat(QObject* Sender, int ACol, int ARow, bool& IsFloat,
                                              QString& FloatFormat)
{
    // FloatFormat starts cleared, so the grid receives only what the handler writes; IsFloat is
    // passed through unchanged.
    FloatFormat.clear();
    fire(OnGridGetFloatFormat, Sender, ACol, ARow, IsFloat, FloatFormat);
}

void TCustomExtGridDropDown::DoGetEditorType(QObject* Sender, int ACol, int ARow,
                                             TEditorType& AEditor)
{
    fire(OnGridGetEditorType, Sender, ACol, ARow, AEditor);
}

void TCustomExtGridDropDown::DoGetEditorProp(QObject* Sender, int ACol, int ARow,
                                             QObject* AEditLink)
{
    fire(OnGridGetEditorProp, Sender, ACol, ARow, AEditLink);
}

void TCustomExtGridDropDown::DoCanEditCell(QObject* Sender, int ARow, int ACol, bool& CanEdit)
{
    fire(OnGridCanEditCell, Sender, ARow, ACol, CanEdit);
}

void TCustomExtGridDropDown::DoEllipsClick(QObject* Sender, int ACol, int ARow, QString& S)
{
    if (OnGridEllipsClick)
        blocking([&] { OnGridEllipsClick(Sender, ACol, ARow, S); });
}

void TCustomExtGridDropDown::DoGetDisplText(QObject* Sender, int ACol, int ARow, QString& Value)
{
    fire(OnGridGetDiplText, Sender, ACol, ARow, Value);
}

void TCustomExtGridDropDown::DoGetFormat(QObject* Sender, int ACol, TSortStyle& AStyle,
                                         QString& aPrefix, QString& aSuffix)
{
    fire(OnGridGetFormat, Sender, ACol, AStyle, aPrefix, aSuffix);
}

void TCustomExtGridDropDown::DoGridHint(QObject* Sender, int ARow, int ACol, QString& hintstr)
{
    fire(OnGridHint, Sender, ARow, ACol, hintstr);
}

void TCustomExtGridDropDown::DoMouseMove(QObject* Sender, TShiftState Shift, int X, int Y)
{
    if (!FBalloonInit) {
        // The first move after an opening starts the balloon hints afresh.
        FBalloonInit = true;
        // Toggling off and then on again happens only when balloons are enabled, so a grid with
        // balloons disabled stays that way. It runs once per hooking because FBalloonInit stays
        // true until hookGridEvents resets it.
        TBalloonSettings& b = FExtColGrid->Balloon();
        if (b.Enable()) {
            b.SetEnable(false);
            b.SetEnable(true);
        }
    }
    // The handler is called on every move, the first one included, after the balloon restart.
    fire(OnGridMouseMove, Sender, Shift, X, Y);
}

void TCustomExtGridDropDown::DoMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                         int X, int Y)
{
    fire(OnGridMouseDown, Sender, Button, Shift, X, Y);
}

void TCustomExtGridDropDown::DoMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int X, int Y)
{
    fire(OnGridMouseUp, Sender, Button, Shift, X, Y);
}

void TCustomExtGridDropDown::DoKeyDown(QObject* Sender, int& Key, TShiftState Shift)
{
    fire(OnGridKeyDown, Sender, Key, Shift);
}

void TCustomExtGridDropDown::DoKeyUp(QObject* Sender, int& Key, TShiftState Shift)
{
    fire(OnGridKeyUp, Sender, Key, Shift);
}

void TCustomExtGridDropDown::DoKeyPress(QObject* Sender, char16_t& Key)
{
    fire(OnGridKeyPress, Sender, Key);
}

void TCustomExtGridDropDown::DoRightClickCell(QObject* Sender, int ARow, int ACol)
{
    fire(OnGridRightClickCell, Sender, ARow, ACol);
}

void TCustomExtGridDropDown::DoScrollHint(QObject* Sender, int ARow, QString& hintstr)
{
    fire(OnGridScrollHint, Sender, ARow, hintstr);
}

// The handler receives the drop-down itself as sender, not the grid that raised the event.
void TCustomExtGridDropDown::DoTopLeftChanged(QObject*) { fire(OnGridTopLeftChanged, this); }

void TCustomExtGridDropDown::DoSearchEditChange(QObject* Sender, const QString& Value,
                                                bool& DefaultSearch)
{
    fire(OnGridSearchEditChange, Sender, Value, DefaultSearch);
}

void TCustomExtGridDropDown::DoSpinClick(QObject* Sender, int ACol, int ARow, int AValue,
                                         bool UpDown)
{
    fire(OnGridSpinClick, Sender, ACol, ARow, AValue, UpDown);
}

void TCustomExtGridDropDown::DoAutoAddRow(QObject* Sender, int ARow)
{
    fire(OnGridAutoAddRow, Sender, ARow);
}

void TCustomExtGridDropDown::DoAutoInsertRow(QObject* Sender, int ARow)
{
    fire(OnGridInsertRow, Sender, ARow);
}

void TCustomExtGridDropDown::DoAutoInsertCol(QObject* Sender, int ACol)
{
    fire(OnGridInsertCol, Sender, ACol);
}

void TCustomExtGridDropDown::DoAutoDeleteRow(QObject* Sender, int ARow)
{
    fire(OnGridDeleteRow, Sender, ARow);
}

void TCustomExtGridDropDown::DoCanAddRow(QObject* Sender, bool& CanAdd)
{
    fire(OnGridCanAddRow, Sender, CanAdd);
}

void TCustomExtGridDropDown::DoCanInsertRow(QObject* Sender, int ARow, bool& CanInsert)
{
    fire(OnGridCanInsertRow, Sender, ARow, CanInsert);
}

void TCustomExtGridDropDown::DoCanDeleteRow(QObject* Sender, int ARow, bool& CanDelete)
{
    fire(OnGridCanDeleteRow, Sender, ARow, CanDelete);
}

}  // namespace zfw
