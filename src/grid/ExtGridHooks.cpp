// The string grid's per-cell hooks. Each answers from the grid's settings and the cell's
// properties, then fires its event so that the form can change the answer.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtUtil.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/paint/CellBorders.h"
#include "grid/paint/CellFont.h"

#include "common/TextUtil.h"

#include <QCollator>

namespace zfw {

namespace {

// The base cell of the current cell, real column.
QPoint currentBase(const TExtStringGrid& g)
{
    // Col() is a display index, so it is turned into a real column before BaseCell, which takes
    // real columns. For a current cell inside a merge whose base is (2,5), each of these
    // current-cell accessors reads or writes (2,5).
    const int ACol = g.RealColIndex(g.Col());
    return g.store().BaseCell(ACol, g.Row());
}

}  // namespace

QString TExtStringGrid::GetCurrentCell()
{
    // The stored text of the current cell's base, with no formatting applied; GetCurrentCellText
    // below reads the same cell through GetCellEx instead.
    const QPoint b = currentBase(*this);
    return store().GetGridCell(b.x(), b.y());
}

void TExtStringGrid::SetCurrentCell(const QString& Value)
{
    const QPoint b = currentBase(*this);
    SetCellEx(b.x(), b.y(), Value);
}

QString TExtStringGrid::GetCurrentCellText()
{
    const QPoint b = currentBase(*this);
    return GetCellEx(b.x(), b.y());
}

void TExtStringGrid::SetCurrentCellEditText(const QString& Value)
{
    const QPoint b = currentBase(*this);
    // SetEditText takes a display column, so the base's real column is turned back with
    // DisplColIndex.
    SetEditText(DisplColIndex(b.x()), b.y(), Value);
}

void TExtStringGrid::RecalcFooter()
{
    // Footers are recomputed for every column index below the store's TotalColCount, one
    // UpdateFooterColumn call each.
    for (int ACol = 0; ACol < store().TotalColCount(); ++ACol)
        UpdateFooterColumn(ACol);
}

void TExtStringGrid::RememberCellValue(int ACol, int ARow)
{
    // The position stays a display column; only the stored texts are read through the real column.
    d->m_oldCol = ACol;
    d->m_oldRow = ARow;
    // ACol is a display column here: the current cell.
    const int real = RealColIndex(ACol);
    d->m_oldCellText = store().GetGridCell(real, ARow);
    // Kept beside the raw stored text: the text as GetCellEx gives it, unpacked, together with
    // Modified as it stood at this call.
    d->m_oldWideCellText = UnpackWideText(GetCellEx(real, ARow));
    d->m_oldModified = Modified;
}

void TExtStringGrid::DoSearchFooterAction(const QString& Value, int ACol, int ARow,
                                          TSearchAction SearchAction)
{
    if (OnSearchFooterAction)
        OnSearchFooterAction(this, Value, ACol, ARow, SearchAction);
}

void TExtStringGrid::DoExpandClick(int ACol, int ARow, bool Expanded)
{
    // The event fires before the height changes. The height is read from the base cell, so a
    // merged expand cell answers for every row it covers: with CellIndex 20 and CellAngle 80,
    // expanding sets the row to 80 and collapsing sets it to 20.
    if (OnExpandClick)
        OnExpandClick(this, ACol, ARow, Expanded);
    // An expand cell keeps its collapsed height in CellIndex and its expanded height in
    // CellAngle; a cell without one falls back to the default height.
    const QPoint b = store().BaseCell(ACol, ARow);
    const CellGraphicState* g = store().GetGraphicObjectEx(b.x(), b.y());
    int height = DefaultRowHeight();
    if (g && g->CellType == ctExpand)
        height = Expanded ? g->CellAngle : g->CellIndex;
    // A row outside 0 .. RowCount() - 1 still fires the event but gets no height.
    if (ARow >= 0 && ARow < RowCount())
        SetRowHeights(ARow, height);
}

void TExtStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y)
{
    if (!OnGetCellCursor)
        return;
    // The handler starts from the viewport's present shape and may change it; whatever it leaves
    // is set. With no handler the cursor is not touched.
    Qt::CursorShape shape = viewport()->cursor().shape();
    OnGetCellCursor(this, ACol, ARow, X, Y, shape);
    viewport()->setCursor(shape);
}

void TExtStringGrid::DoCellsChanged(const TCellRange& R)
{
    if (OnCellsChanged) {
        const TCellRange copy = R;
        OnCellsChanged(this, copy);
    }
    // Registered notifiers hear of every change the event reports, not only of edits.
    NotifyCellsChanged(TRect{R.Left, R.Top, R.Right, R.Bottom});
    RecalcFooter();
}

void TExtStringGrid::DoCanEditCell(int ACol, int ARow, bool& CanEdit)
{
    // This event and the combo events below take the row before the column, unlike the method
    // itself.
    if (OnCanEditCell)
        OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TExtStringGrid::DoButtonClick(int ACol, int ARow)
{
    if (OnButtonClick)
        OnButtonClick(this, ACol, ARow);
}

void TExtStringGrid::DoComboCloseUp(int ACol, int ARow)
{
    if (OnComboCloseUp)
        OnComboCloseUp(this, ARow, ACol);
}

void TExtStringGrid::DoComboDropDown(int ACol, int ARow)
{
    if (OnComboDropDown)
        OnComboDropDown(this, ARow, ACol);
}

void TExtStringGrid::DoGridHint(int ACol, int ARow, QString& Hint, QString& WideHint)
{
    // Both handlers may run. A non-empty wide hint replaces Hint with its packed form; an empty
    // one leaves Hint as the first handler set it.
    if (OnGridHint)
        OnGridHint(this, ARow, ACol, Hint);
    if (OnGridWideHint) {
        OnGridWideHint(this, ARow, ACol, WideHint);
        if (!WideHint.isEmpty())
            Hint = PackWideText(WideHint);
    }
}

void TExtStringGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, TColor& ABrush,
                                  QFont& AFont, TColor& AFontColor)
{
    if (ActiveCellShow) {
        // ACol is a real column; the header tests compare display positions. With FixedCols() 1
        // and Row() 4, display cell (0, 4) is the current row's header and takes the active font
        // and brush.
        const int DCol = DisplColIndex(ACol);
        const bool rowHeader = FixedCols() > 0 && ARow == Row() && DCol == FixedCols() - 1;
        const bool colHeader = FixedRows() > 0 && DCol == Col() && ARow == FixedRows() - 1;
        if (rowHeader || colHeader) {
            AFont = ActiveCellFont;
            // No colour of its own (a look file without the line) keeps the header's.
            if (ActiveCellFontColor != clNone)
                AFontColor = ActiveCellFontColor;
            ABrush = ActiveCellColor;
        }
    }
    if (const TCellProperties* p = store().GetGridObject(ACol, ARow)) {
        const TCellType kind = GetCellType(*this, ACol, ARow);
        // Check boxes, buttons, progress bars and the like paint their own face: they keep
        // the brush they came with.
        const bool ownBrush = kind == ctIcon || kind == ctNone || kind == ctImageList
                              || kind == ctEmpty || kind == ctImages || kind == ctComment;
        if (ownBrush && p->BrushColor != clNone)
            ABrush = p->BrushColor;
        if (p->FontColor != clNone)
            AFontColor = p->FontColor;
        ApplyCellFont(*p, AFont);
    }
    if (OnGetCellColor)
        OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont, AFontColor);
}

void TExtStringGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TColor& ABrush,
                                       QFont& AFont, TColor& AFontColor)
{
    if (OnGetCellPrintColor)
        OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont, AFontColor);
}

void TExtStringGrid::GetCellBorder(int ACol, int ARow, TCellBorderPen& APen, TCellBorders& Borders)
{
    // Column 0 never gets these lines. A row that is both a node and a summary ends with the
    // summary's top line, since that test runs second.
    if (Grouping.HeaderUnderline && ACol > 0 && IsNode(ARow)) {
        Borders = {TCellBorder::cbBottom};
        APen = {Grouping.HeaderLineColor, Grouping.HeaderLineWidth};
    }
    if (Grouping.SummaryLine && ACol > 0 && IsSummary(ARow)) {
        Borders = {TCellBorder::cbTop};
        APen = {Grouping.SummaryLineColor, Grouping.SummaryLineWidth};
    }
    if (OnGetCellBorder)
        OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TExtStringGrid::GetCellPrintBorder(int ACol, int ARow, TCellBorderPen& APen,
                                        TCellBorders& Borders)
{
    if (OnGetCellPrintBorder)
        OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

void TExtStringGrid::GetCellFormat(int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix)
{
    if (OnGetFormat)
        OnGetFormat(this, ACol, AStyle, aPrefix, aSuffix);
}

void TExtStringGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    // Column 0 is centred before the event runs, so a handler can still change it.
    if (ACol == 0 && MouseActions.HotmailRowSelect())
        HAlign = TAlignment::taCenter;
    if (OnGetAlignment)
        OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TExtStringGrid::GetAlwaysVisibleEditorType(int ACol, int ARow, TEditorType& AEditor)
{
    // Both editor queries ask the same event. This one serves DoHasSpinEdit; GetCellEditor serves
    // DoHasComboBox.
    if (OnGetEditorType)
        OnGetEditorType(this, ACol, ARow, AEditor);
}

void TExtStringGrid::GetCellEditor(int ACol, int ARow, TEditorType& AEditor)
{
    if (OnGetEditorType)
        OnGetEditorType(this, ACol, ARow, AEditor);
}

bool TExtStringGrid::HasNoEditor(int ACol, int ARow)
{
    if (!OnGetEditorType)
        return false;
    // A handler that leaves the editor alone gives edNormal, which is not edNone, so the answer is
    // false.
    TEditorType editor = TEditorType::edNormal;
    OnGetEditorType(this, ACol, ARow, editor);
    return editor == TEditorType::edNone;
}

void TExtStringGrid::IsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    // A caller's true is kept. The event is asked only when the grid's own rules find the cell not
    // fixed, so a handler can add fixed cells but not remove them. With FixedColAlways,
    // minimumFixedCols 2 and ColCount() 2, columns 0 and 1 are fixed even when FixedCols() is 0.
    if (IsFixed)
        return;
    const CellStore& s = store();
    IsFixed = ACol < FixedCols() || ARow < FixedRows()
              || (s.FixedColAlways() && ACol < s.minimumFixedCols()
                  && ColCount() == s.minimumFixedCols())
              || (s.FixedRowAlways() && ARow < s.minimumFixedRows()
                  && RowCount() == s.minimumFixedRows());
    if (!IsFixed && OnIsFixedCell)
        OnIsFixedCell(this, ARow, ACol, IsFixed);
}

void TExtStringGrid::QueryCellEditable(int ACol, int ARow, bool& CanEdit)
{
    const QPoint b = store().BaseCell(ACol, ARow);
    // ReadOnly counts only when CanEdit arrives true. Without goEditing, RangeSelectAndEdit and
    // FEditDisable the cell is then not editable, whatever ReadOnly says.
    if (const TCellProperties* p = store().GetGridObject(b.x(), b.y()); p && CanEdit) {
        CanEdit = !p->ReadOnly;
        if (!Options().testFlag(goEditing) && !MouseActions.RangeSelectAndEdit
            && !es().FEditDisable)
            CanEdit = false;
    }
    // The handler sees the base cell, not the cell asked about; a base column at or past
    // TotalColCount is made editable without asking.
    if (b.x() < store().TotalColCount())
        DoCanEditCell(b.x(), b.y(), CanEdit);
    else
        CanEdit = true;
}

void TExtStringGrid::IsPasswordCell(int ACol, int ARow, bool& IsPassword)
{
    if (OnIsPasswordCell)
        OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TExtStringGrid::DoGetWordWrap(int ACol, int ARow, bool& WordWrap)
{
    if (OnGetWordWrap)
        OnGetWordWrap(this, ACol, ARow, WordWrap);
}

void TExtStringGrid::GetCheckTrue(int ACol, int ARow, QString& Value)
{
    // The grid-wide check text is the default the handler starts from; GetCheckFalse works the
    // same way.
    Value = CheckTrue;
    if (OnGetCheckTrue)
        OnGetCheckTrue(this, ACol, ARow, Value);
}

void TExtStringGrid::GetCheckFalse(int ACol, int ARow, QString& Value)
{
    Value = CheckFalse;
    if (OnGetCheckFalse)
        OnGetCheckFalse(this, ACol, ARow, Value);
}

bool TExtStringGrid::DoHasComboBox(int ACol, int ARow)
{
    // A handler alone decides, starting from false. Without one, the registry decides only when
    // drop-downs are always visible, judging the editor that OnGetEditorType leaves from
    // DefaultEditor.
    if (OnHasComboBox) {
        bool has = false;
        OnHasComboBox(this, ACol, ARow, has);
        return has;
    }
    if (!ControlLook.DropDownAlwaysVisible())
        return false;
    TEditorType editor = DefaultEditor;
    GetCellEditor(ACol, ARow, editor);
    return editorRegistry().hasDropDown(editor, *this);
}

bool TExtStringGrid::DoHasSpinEdit(int ACol, int ARow)
{
    // Fixed cells never show spin buttons, whatever a handler would answer.
    if (ACol < FixedCols() || ARow < FixedRows())
        return false;
    if (OnHasSpinEdit) {
        bool has = false;
        OnHasSpinEdit(this, ACol, ARow, has);
        return has;
    }
    if (!ControlLook.SpinButtonsAlwaysVisible())
        return false;
    TEditorType editor = DefaultEditor;
    GetAlwaysVisibleEditorType(ACol, ARow, editor);
    return editor == TEditorType::edSpinEdit || editor == TEditorType::edFloatSpinEdit
           || editor == TEditorType::edTimeSpinEdit || editor == TEditorType::edDateSpinEdit;
}

bool TExtStringGrid::BuildColumnFilterList(int ACol)
{
    // Cleared first, so a column that fails the test below offers only what OnGetColumnFilter
    // adds.
    d->m_filterValues.clear();
    if (FilterDropDownAuto()
        && (ACol >= FixedCols() || FilterDropDownColumns == TFilterDropDownColumns::fdAll)) {
        // A sorted list without duplicates, compared as the user reads them (case ignored).
        QCollator order;
        order.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QString> values;
        auto add = [&](const QString& text) {
            QString entry = text;
            // A value holding a space becomes a name=value pair: New York becomes New York="New
            // York".
            if (entry.contains(u' '))
                entry = text + u'=' + u'"' + text + u'"';
            // Binary insertion keeps the list sorted and free of duplicates under the collator:
            // "apple" and then "Apple" compare equal, so only the first seen stays.
            const auto at = std::lower_bound(values.begin(), values.end(), entry,
                                             [&](const QString& a, const QString& b) {
                                                 return order.compare(a, b) < 0;
                                             });
            if (at == values.end() || order.compare(*at, entry) != 0)
                values.insert(at, entry);
        };
        // Trimmed as every text of the program is: control characters at the ends go too, a
        // no-break space stays part of the value.
        for (int r = FixedRows(); r < RowCount() - FixedFooters; ++r)
            add(trimBlanks(GetCellEx(ACol, r)));
        // Without incremental filtering, the texts of hidden rows in the store count too. A hidden
        // row with fewer texts than ACol + 1 adds an empty entry.
        if (!FilterIncremental) {
            for (int real = 0; real < store().TotalRowCount(); ++real) {
                if (!store().IsHiddenRow(real))
                    continue;
                const std::vector<QString> texts = store().hiddenRowTexts(real);
                add(ACol >= 0 && ACol < int(texts.size()) ? texts[std::size_t(ACol)] : QString());
            }
        }
        for (const QString& v : values)
            d->m_filterValues << v;
        // Prepended after sorting, so the clear entry always comes first.
        if (!FilterDropDownClear.isEmpty())
            d->m_filterValues.prepend(FilterDropDownClear);
    }
    if (OnGetColumnFilter)
        OnGetColumnFilter(this, ACol, d->m_filterValues);
    // True when anything is left to show after the handler has had its say.
    return !d->m_filterValues.isEmpty();
}

}  // namespace zfw
