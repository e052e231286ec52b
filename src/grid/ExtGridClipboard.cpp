// The grid's clipboard commands: copy, cut and paste of the selection or of the save range,
// the HTML copy, the selection as text, and the clipboard keys. The formats themselves are
// built and read by the widget-free exchange; this file decides what is copied, which cells a
// cut may empty, and what follows a paste.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridClipboard.h"
#include "grid/io/DragPayload.h"
#include "grid/io/GridExchange.h"
#include "grid/io/GridIO.h"
#include "grid/paint/CheckBoxCells.h"

#include <algorithm>

namespace zfw {

namespace {

TCellRange toRange(const TGridRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

bool TExtStringGrid::mayClipboardChange(int ACol, int ARow)
{
    return Navigation.AllowClipboardAlways || IsEditable(ACol, ARow);
}

void TExtStringGrid::ExtendSelectionToMerged()
{
    const TGridRect s = Selection();
    TGridRect n = s;
    if (store().IsMergedCell(RealColIndex(s.Left), s.Top)) {
        const TCellRange area = store().FullCell(RealColIndex(s.Left), s.Top);
        n.Left = std::min(n.Left, DisplColIndex(area.Left));
        n.Top = std::min(n.Top, area.Top);
    }
    if (store().IsMergedCell(RealColIndex(s.Right), s.Bottom)) {
        const TCellRange area = store().FullCell(RealColIndex(s.Right), s.Bottom);
        n.Right = std::max(n.Right, DisplColIndex(area.Right));
        n.Bottom = std::max(n.Bottom, area.Bottom);
    }
    if (n != s)
        SetSelection(n);
}

void TExtStringGrid::CopyRectToClipboard(const TGridRect& Rect, bool selectedOnly)
{
    d->m_clipTopLeft = QPoint(Rect.Left, Rect.Top);
    GridExchange::TextRectFilter filter;
    if (selectedOnly && MouseActions.DisjunctRowSelect() && !MouseActions.DisjunctColSelect())
        filter.row = [this](int ARow) {
            return GetRowSelect(MouseActions.RowSelectPersistent ? store().RealRowIndex(ARow)
                                                                 : ARow);
        };
    if (selectedOnly && MouseActions.DisjunctColSelect())
        filter.col = [this](int DCol) { return GetColSelect(DCol); };
    GridExchange& io = exchange();
    GridClipboard clip(io, clipboard());
    clip.AllowRTFClipboard = Navigation.AllowRTFClipboard;
    clip.CopyRectToClipboard(toRange(Rect), filter);
}

void TExtStringGrid::CopySelectionToClipboard()
{
    ExtendSelectionToMerged();
    const SaveRange r = exchange().range();
    if (!AllowFmtClipboard() && MouseActions.DisjunctRowSelect())
        CopyRectToClipboard({FixedCols(), r.StartRow, ColCount() - FixedRightCols - 1, r.EndRow},
                            true);
    else if (!AllowFmtClipboard() && MouseActions.DisjunctColSelect())
        CopyRectToClipboard({r.StartCol, r.StartRow, r.EndCol, r.EndRow}, true);
    else
        CopyRectToClipboard(Selection(), false);
    d->m_clipLastOp = TClipOperation::coCopy;
}

void TExtStringGrid::CopyToClipBoard()
{
    const SaveRange r = exchange().range();
    CopyRectToClipboard({r.StartCol, r.StartRow, r.EndCol, r.EndRow}, false);
    d->m_clipLastOp = TClipOperation::coCopy;
}

void TExtStringGrid::CopyToClipBoardAsHTML()
{
    GridExchange& io = exchange();
    GridClipboard(io, clipboard()).CopyToClipBoardAsHTML();
}

void TExtStringGrid::CutSelectionToClipboard()
{
    CopySelectionToClipboard();
    const TGridRect sel = Selection();
    {
        const CellsOperation step(*this);
        if (MouseActions.DisjunctRowSelect()) {
            for (int r = FixedRows(); r < RowCount(); ++r)
                if (GetRowSelect(r)) {
                    ClearRows(r, 1);
                    if (ShowModified.Enabled)
                        SetRowModified(r, true);
                }
        } else if (MouseActions.DisjunctColSelect()) {
            for (int c = FixedCols(); c < ColCount(); ++c)
                if (GetColSelect(c))
                    ClearCols(c, 1);
        } else {
            for (int r = sel.Top; r <= sel.Bottom; ++r) {
                for (int c = sel.Left; c <= sel.Right; ++c) {
                    const int ACol = RealColIndex(c);
                    if (!mayClipboardChange(ACol, r))
                        continue;
                    ops().setText(ACol, r, QString());
                    // Only the cells emptied lose their properties: a cell kept for being
                    // read-only keeps its flag and its looks.
                    if (AllowFmtClipboard() && store().HasCellProperties(ACol, r))
                        ops().setProperties(ACol, r, nullptr);
                }
                if (ShowModified.Enabled)
                    SetRowModified(r, true);
            }
        }
    }
    d->m_clipLastOp = TClipOperation::coCut;
    DoCellsChanged({RealColIndex(sel.Left), sel.Top, RealColIndex(sel.Right), sel.Bottom});
}

void TExtStringGrid::CutToClipboard()
{
    CopyToClipBoard();
    const SaveRange range = exchange().range();
    {
        const CellsOperation step(*this);
        for (int r = range.StartRow; r <= range.EndRow; ++r) {
            for (int c = range.StartCol; c <= range.EndCol; ++c) {
                const int ACol = RealColIndex(c);
                if (mayClipboardChange(ACol, r))
                    ops().setText(ACol, r, QString());
            }
            if (ShowModified.Enabled)
                SetRowModified(r, true);
        }
    }
    d->m_clipLastOp = TClipOperation::coCut;
}

int TExtStringGrid::PasteClipboardAt(int ACol, int ARow, int& rows, int& columns)
{
    GridExchange& io = exchange();
    GridClipboard clip(io, clipboard());
    clip.AllowRTFClipboard = Navigation.AllowRTFClipboard;
    const bool block = AllowFmtClipboard() && clipboard().hasFormat(GridClipboard::cellsFormat());
    if (block)
        DoBeforePaste();
    const int n = clip.PasteClipboardAt(ACol, ARow, rows, columns);
    if (block)
        DoAfterPaste();
    return n;
}

void TExtStringGrid::PasteFromClipboard()
{
    ImportNotification(TGridImportState::isImportStart, -1);
    d->m_pasteAll = true;
    const SaveRange r = exchange().range();
    {
        const CellsOperation step(*this);
        int rows = 0;
        int columns = 0;
        PasteClipboardAt(r.StartCol, r.StartRow, rows, columns);
    }
    ImportNotification(TGridImportState::isImportDone, -1);
    RecalcFooter();
}

void TExtStringGrid::PasteSelectionFromClipboard()
{
    ImportNotification(TGridImportState::isImportStart, -1);
    d->m_pasteAll = false;
    ExtendSelectionToMerged();
    const TGridRect sel = Selection();
    {
        const CellsOperation step(*this);
        int rows = 0;
        int columns = 0;
        const int left = Options().testFlag(goRowSelect) ? FixedCols() : sel.Left;
        const bool block = AllowFmtClipboard()
                           && clipboard().hasFormat(GridClipboard::cellsFormat());
        const bool rich = !block && Navigation.AllowRTFClipboard
                          && clipboard().hasFormat(GridClipboard::rtfFormat());
        const QString text = block || rich ? QString() : clipboard().text();
        const int n = PasteClipboardAt(left, sel.Top, rows, columns);
        // The fill works from the number of values on the clipboard: every field of every
        // line, without the empty line after a closing line break that the paste's count
        // includes. Taken as it was, the fill went on over the pasted values (a row of three
        // pasted into three cells lost its third to a series; two values without a closing
        // line break became the first one repeated). A text the grid refused to paste (no
        // editing) still counts: the resizer's drag continues the cells it grabbed.
        int values = n;
        if (!block && !rich) {
            const bool closed = text.endsWith(QChar(13)) || text.endsWith(QLatin1String("\r\n"));
            values = text.isEmpty()
                         ? 0
                         : int(text.count(QChar(9)) + text.count(QChar(13))) + (closed ? 0 : 1);
        }
        const int cells = (sel.Right - sel.Left + 1) * (sel.Bottom - sel.Top + 1);
        // One value per selected cell: nothing to fill.
        if (Navigation.AllowSmartClipboard && values != cells) {
            DoBeforePaste();
            // What the fill writes is a copy of the selection's own cells: marked as copied
            // from the cell it repeats, whatever the last clipboard command was.
            const QPoint lastTopLeft = d->m_clipTopLeft;
            const TClipOperation lastOp = d->m_clipLastOp;
            d->m_clipLastOp = TClipOperation::coCopy;
            if (values != 1)
                d->m_clipTopLeft = QPoint(sel.Left, sel.Top);
            exchange().SmartFill(toRange(sel), values);
            d->m_clipTopLeft = lastTopLeft;
            d->m_clipLastOp = lastOp;
            DoAfterPaste();
            // A line pasted into a block of rows repeats on every row; a column into a block
            // of columns, on every column. A rich text (counted as no cell) repeats as well; a
            // single value was already filled into every cell.
            if (n != 1 && sel.Bottom > sel.Top && sel.Right > sel.Left) {
                if (rows == 1) {
                    for (int r = sel.Top + 1; r <= sel.Bottom; ++r)
                        PasteClipboardAt(sel.Left, r, rows, columns);
                } else if (columns == 1) {
                    for (int c = sel.Left + 1; c <= sel.Right; ++c)
                        PasteClipboardAt(c, sel.Top, rows, columns);
                }
            }
        }
    }
    ImportNotification(TGridImportState::isImportDone, -1);
    DoCellsChanged({RealColIndex(sel.Left), sel.Top, RealColIndex(sel.Right), sel.Bottom});
}

QString TExtStringGrid::GetSelectionAsText()
{
    return exchange().SelectionToText(toRange(Selection()));
}

void TExtStringGrid::SetSelectionAsText(const QString& Value)
{
    const CellsOperation op(*this);
    exchange().SetSelectionAsText(toRange(Selection()), Value);
}

void TExtStringGrid::PasteCellValue(int ACol, int ARow, const QString& Value)
{
    const int real = RealColIndex(ACol);
    if (HasCheckBox(real, ARow))
        ChangeCheckBoxState(real, ARow, Value == cellCheckTexts(real, ARow).checkTrue);
    else
        ops().setText(real, ARow, Value);
    if (real != ACol)
        RepaintCell(real, ARow);
}

void TExtStringGrid::MarkRowModified(QPoint, const TGridRect& Target, TClipOperation)
{
    if (!ShowModified.Enabled)
        return;
    for (int r = std::max(0, Target.Top); r <= Target.Bottom && r < RowCount(); ++r)
        SetRowModified(r, true);
}

bool TExtStringGrid::clipboardKey(int Key, TShiftState Shift)
{
    if (!Navigation.AllowClipboardShortCuts)
        return false;
    const bool ctrl = Shift.testFlag(ssCtrl);
    const bool shift = Shift.testFlag(ssShift);
    // The first that matches: cut, paste, copy by Ctrl; paste and cut by Shift.
    std::function<void(QObject*, bool&)>* event = nullptr;
    void (TExtStringGrid::*command)() = nullptr;
    if ((ctrl && Key == 'X') || (shift && Key == VK_DELETE)) {
        event = &OnClipboardCut;
        command = &TExtStringGrid::CutSelectionToClipboard;
    } else if ((ctrl && Key == 'V') || (!ctrl && shift && Key == VK_INSERT)) {
        event = &OnClipboardPaste;
        command = &TExtStringGrid::PasteSelectionFromClipboard;
    } else if (ctrl && (Key == 'C' || Key == VK_INSERT)) {
        event = &OnClipboardCopy;
        command = &TExtStringGrid::CopySelectionToClipboard;
    } else {
        return false;
    }
    bool allow = true;
    if (*event)
        (*event)(this, allow);
    if (allow)
        (this->*command)();
    return true;
}

}  // namespace zfw
