// The popup grid's events passed on to the grid drop-down's own. Each hook reads the
// drop-down's handler when the event comes, so a handler assigned while the popup is open
// takes effect at once; the two cell drawing events are hooked only when assigned at opening,
// since a hooked drawing event replaces part of the grid's own painting.

#include "grid/dropdown/ExtGridDropDown.h"

#include "grid/paint/BalloonTip.h"

namespace zfw {

namespace {

TAlignment alignmentOf(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return taRightJustify;
    if (a & Qt::AlignHCenter)
        return taCenter;
    return taLeftJustify;
}

}  // namespace

void TCustomExtGridDropDown::blocking(const std::function<void()>& handler)
{
    FDropDownForm->BlockActivate = true;
    handler();
    FDropDownForm->BlockActivate = false;
}

void TCustomExtGridDropDown::hookGridEvents()
{
    TExtColGrid& g = *FExtColGrid;
    // Forwards the list's event to the drop-down's handler of the same arguments, when set.
    const auto pass = [this](auto member) {
        return [this, member](auto&&... args) {
            if (this->*member)
                (this->*member)(std::forward<decltype(args)>(args)...);
        };
    };
    g.OnAnchorClick = [this](QObject* s, int r, int c, const QString& a, bool& autoHandle) {
        if (OnGridAnchorClick)
            blocking([&] { OnGridAnchorClick(s, r, c, a, autoHandle); });
    };
    g.OnAnchorEnter = pass(&TCustomExtGridDropDown::OnGridAnchorEnter);
    g.OnAnchorExit = pass(&TCustomExtGridDropDown::OnGridAnchorExit);
    g.OnAnchorHint = pass(&TCustomExtGridDropDown::OnGridAnchorHint);
    g.OnButtonClick = [this](QObject* s, int c, int r) {
        if (OnGridButtonClick)
            blocking([&] { OnGridButtonClick(s, c, r); });
    };
    g.OnEllipsClick = [this](QObject* s, int c, int r, QString& text) {
        if (OnGridEllipsClick)
            blocking([&] { OnGridEllipsClick(s, c, r, text); });
    };
    g.OnColumnSize = pass(&TCustomExtGridDropDown::OnGridColumnSize);
    g.OnColumnSizing = pass(&TCustomExtGridDropDown::OnGridColumnSizing);
    g.OnEndColumnSize = pass(&TCustomExtGridDropDown::OnGridEndColumnSize);
    g.OnRowSize = pass(&TCustomExtGridDropDown::OnGridRowSize);
    g.OnRowSizing = pass(&TCustomExtGridDropDown::OnGridRowSizing);
    g.OnEndRowSize = pass(&TCustomExtGridDropDown::OnGridEndRowSize);
    g.OnRowMove = pass(&TCustomExtGridDropDown::OnGridRowMove);
    g.OnRowMoving = pass(&TCustomExtGridDropDown::OnGridRowMoving);
    g.OnRowMoved = pass(&TCustomExtGridDropDown::OnGridRowMoved);
    g.OnColumnMove = pass(&TCustomExtGridDropDown::OnGridColumnMove);
    g.OnColumnMoving = pass(&TCustomExtGridDropDown::OnGridColumnMoving);
    g.OnColumnMoved = pass(&TCustomExtGridDropDown::OnGridColumnMoved);
    g.OnSearchEditChange = pass(&TCustomExtGridDropDown::OnGridSearchEditChange);
    // A header drag keeps the focus where it is; its end also ends a handler's hold on the
    // popup, so that the popup closes again when another window becomes active.
    g.OnStartBlockFocus = [](QObject*) {};
    g.OnEndBlockFocus = [this](QObject*) { FDropDownForm->BlockActivate = false; };
    g.OnCustomCellDraw = nullptr;
    if (OnGridCustomCellDraw)
        g.OnCustomCellDraw = pass(&TCustomExtGridDropDown::OnGridCustomCellDraw);
    g.OnCustomCellBkgDraw = nullptr;
    if (OnGridCustomCellBkgDraw)
        g.OnCustomCellBkgDraw = pass(&TCustomExtGridDropDown::OnGridCustomCellBkgDraw);
    g.OnCellBalloon = pass(&TCustomExtGridDropDown::OnGridCellBalloon);
    g.OnGetAlignment = [this](QObject* s, int r, int c, TAlignment& h, TVAlignment& v) {
        if (c >= 0 && c < FColumns.size() && r >= FExtColGrid->FixedRows())
            h = alignmentOf(FColumns.at(c).Alignment);
        if (OnGridGetAlignment)
            OnGridGetAlignment(s, r, c, h, v);
    };
    g.OnGetCellColor = [this](QObject* s, int r, int c, TGridDrawState st, TColor& brush,
                              QFont& font, TColor& fontColor) {
        if (c >= 0 && c < FColumns.size() && r >= FExtColGrid->FixedRows())
            brush = FColumns.at(c).Color;
        if (OnGridGetCellColor)
            OnGridGetCellColor(s, r, c, st, brush, font, fontColor);
    };
    g.OnGetCellGradient = pass(&TCustomExtGridDropDown::OnGridGetCellGradient);
    g.OnGetFloatFormat = [this](QObject* s, int c, int r, bool& isFloat, QString& format) {
        format.clear();
        if (OnGridGetFloatFormat)
            OnGridGetFloatFormat(s, c, r, isFloat, format);
    };
    g.OnGetEditorType = pass(&TCustomExtGridDropDown::OnGridGetEditorType);
    g.OnGetEditorProp = pass(&TCustomExtGridDropDown::OnGridGetEditorProp);
    g.OnCanEditCell = pass(&TCustomExtGridDropDown::OnGridCanEditCell);
    g.OnGetDisplText = pass(&TCustomExtGridDropDown::OnGridGetDiplText);
    g.OnGetFormat = pass(&TCustomExtGridDropDown::OnGridGetFormat);
    g.OnGridHint = pass(&TCustomExtGridDropDown::OnGridHint);
    FBalloonInit = false;
    g.OnMouseMove = [this](QObject* s, TShiftState shift, int x, int y) {
        if (!FBalloonInit) {
            // The first move after an opening starts the balloon hints afresh.
            FBalloonInit = true;
            TBalloonSettings& b = FExtColGrid->Balloon();
            if (b.Enable()) {
                b.SetEnable(false);
                b.SetEnable(true);
            }
        }
        if (OnGridMouseMove)
            OnGridMouseMove(s, shift, x, y);
    };
    g.OnMouseDown = pass(&TCustomExtGridDropDown::OnGridMouseDown);
    g.OnMouseUp = pass(&TCustomExtGridDropDown::OnGridMouseUp);
    g.OnRightClickCell = pass(&TCustomExtGridDropDown::OnGridRightClickCell);
    g.OnScrollHint = pass(&TCustomExtGridDropDown::OnGridScrollHint);
    g.OnTopLeftChanged = [this](QObject*) {
        if (OnGridTopLeftChanged)
            OnGridTopLeftChanged(this);
    };
    g.OnAutoAddRow = pass(&TCustomExtGridDropDown::OnGridAutoAddRow);
    g.OnAutoInsertRow = pass(&TCustomExtGridDropDown::OnGridInsertRow);
    g.OnAutoInsertCol = pass(&TCustomExtGridDropDown::OnGridInsertCol);
    g.OnAutoDeleteRow = pass(&TCustomExtGridDropDown::OnGridDeleteRow);
    g.OnCanAddRow = pass(&TCustomExtGridDropDown::OnGridCanAddRow);
    g.OnCanInsertRow = pass(&TCustomExtGridDropDown::OnGridCanInsertRow);
    g.OnCanDeleteRow = pass(&TCustomExtGridDropDown::OnGridCanDeleteRow);
    g.OnCheckBoxClick = pass(&TCustomExtGridDropDown::OnGridCheckBoxClick);
}

}  // namespace zfw
