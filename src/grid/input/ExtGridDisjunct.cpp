// The disjunct selections by key (rows, columns and cells picked one by one), the selection's
// column count and text, and the exchange of two cells.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/RichText.h"
#include "grid/io/QuotedField.h"

#include <algorithm>

namespace zfw {

// With disjunct column picking on, the count is the number of picked columns. Otherwise it is the
// selection's width, widened for merged areas: if the left column starts an area spanning sx more
// columns and the selection ends within it, the whole area counts. For example, left 2 with a span
// of 3 and right 4 gives 4.
int TExtStringGrid::SelectedColCount() const
{
    if (MouseActions.DisjunctColSelect())
        return int(d->m_colSelect.size());
    const TGridRect s = Selection();
    const int width = std::abs(s.Left - s.Right) + 1;
    const int left = std::min(s.Left, s.Right);
    const int right = std::max(s.Left, s.Right);
    auto span = [&](int DCol, int ARow) { return store().CellSpan(RealColIndex(DCol), ARow).x(); };
    if (const int sx = span(left, s.Top); sx > 0)
        return right <= left + sx ? sx + 1 : width;
    // Ending inside an area, the selection reaches on to the area's last column. Adding the
    // area's whole span counted its columns left of the selection's end twice when the
    // selection ended past the area's first column.
    if (span(right, s.Top) > 0) {
        // Here right is the first column of an area. For example, left 1, right 3 and an area over
        // columns 3 to 5 give 5 − 1 + 1 = 5 columns.
        const TCellRange area = store().FullCell(RealColIndex(right), s.Top);
        return std::max(right, DisplColIndex(area.Right)) - left + 1;
    }
    return width;
}

// With All set, every non-fixed column's pick is made to match whether it lies in the selection,
// so columns outside it lose their pick. Without All, selected columns are only added.
void TExtStringGrid::SelectionToColSelect(bool All)
{
    const TGridRect s = Selection();
    const int left = std::min(s.Left, s.Right);
    const int right = std::max(s.Left, s.Right);
    for (int c = FixedCols(); c < ColCount(); ++c) {
        const bool inside = c >= left && c <= right;
        if (All || inside)
            SetColSelect(c, inside);
    }
}

// Both texts and objects are read before anything is written, since each write replaces what the
// other cell's value is taken from. Invalid coordinates on either side do nothing.
void TExtStringGrid::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
    const CellStore& st = store();
    if (!st.isValidCell(FromCell.X, FromCell.Y) || !st.isValidCell(ToCell.X, ToCell.Y))
        return;
    const QString a = st.GetGridCell(FromCell.X, FromCell.Y);
    const QString b = st.GetGridCell(ToCell.X, ToCell.Y);
    const std::uintptr_t oa = st.GetObjectEx(FromCell.X, FromCell.Y);
    const std::uintptr_t ob = st.GetObjectEx(ToCell.X, ToCell.Y);
    // One step for the user: an undo puts both texts back at once.
    GridOpsStep step(ops());
    // Objects are exchanged only when at least one of the two is nonzero.
    if (oa != 0 || ob != 0) {
        ops().setObject(FromCell.X, FromCell.Y, ob);
        ops().setObject(ToCell.X, ToCell.Y, oa);
    }
    ops().setRawText(FromCell.X, FromCell.Y, b);
    ops().setRawText(ToCell.X, ToCell.Y, a);
}

QString TExtStringGrid::SelectedText() const
{
    TGridRect s = Selection();
    int left = std::min(s.Left, s.Right);
    int right = std::max(s.Left, s.Right);
    const int top = std::min(s.Top, s.Bottom);
    const int bottom = std::max(s.Top, s.Bottom);
    // Entire rows copies every column, the fixed ones included, instead of the selected span.
    if (Options().testFlag(goRowSelect) && DragDropSettings.OleEntireRows) {
        left = 0;
        right = ColCount() - 1;
    }
    std::vector<int> rows;
    // Rows picked one by one replace the selection's rows. With persistent picks the key is the
    // real row index, while the text below is still read by display row.
    if (MouseActions.DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (GetRowSelect(MouseActions.RowSelectPersistent ? store().RealRowIndex(r) : r))
                rows.push_back(r);
    } else {
        for (int r = top; r <= bottom; ++r)
            rows.push_back(r);
    }
    QString out;
    // Fields are joined by tabs and rows by CR LF, with no break after the last row.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            out += QLatin1String("\r\n");
        for (int c = left; c <= right; ++c) {
            // Cells are read through RealColIndex, so a moved column gives the text shown at that
            // place.
            QString t = store().GetGridCell(RealColIndex(c), rows[i]);
            // Text holding a rich-text group opener is read as rich text and reduced to its plain
            // text.
            if (t.contains(QLatin1String("{\\")))
                t = ReadRichText(t).plainText();
            // A spreadsheet takes a line break inside a field only quoted, as the clipboard
            // copy writes it; a bare one used to split the cell over two rows of the paste.
            if (ExcelClipboardFormat && Multilinecells && t.contains(QChar(13)))
                t = quoteMultiLine(t, QString(QChar(11)));
            out += t;
            if (c < right)
                out += QChar(9);
        }
    }
    return out;
}

void TExtStringGrid::keyDisjunctRowsCols(int Key, TShiftState Shift)
{
    // This range covers the page, end, home and arrow keys. A plain move drops the earlier picks
    // and picks the current row or column. Ctrl alone adds it to the picks, and Shift makes the
    // selection the picks.
    const bool nav = Key >= VK_PRIOR && Key <= VK_DOWN;
    const bool shift = Shift.testFlag(ssShift);
    const bool plain = !shift && !Shift.testFlag(ssCtrl);
    const int rowKey = MouseActions.RowSelectPersistent ? store().RealRowIndex(Row()) : Row();
    if (MouseActions.DisjunctRowSelect()) {
        if (nav) {
            if (plain)
                ClearRowSelect();
            if (shift)
                SelectionToRowSelect(true);
            else
                SetRowSelect(rowKey, true);
        } else if (Key == VK_SPACE) {
            // Space toggles the current row's pick, by the same key as the moves use.
            SetRowSelect(rowKey, !GetRowSelect(rowKey));
        }
    }
    if (MouseActions.DisjunctColSelect()) {
        if (nav) {
            if (plain)
                ClearColSelect();
            if (shift)
                SelectionToColSelect(true);
            else
                SetColSelect(Col(), true);
        } else if (Key == VK_SPACE) {
            SetColSelect(Col(), !GetColSelect(Col()));
        }
    }
}

void TExtStringGrid::keyDisjunctCells(int Key, TShiftState Shift, const TGridRect& before)
{
    // Nothing happens while a cell editor is open.
    if (!MouseActions.DisjunctCellSelect() || EditorMode())
        return;
    auto ordered = [](const TGridRect& r) {
        return TGridRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom),
                         std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
    };
    const TGridCoord current{Col(), Row()};
    // A Shift move first unpicks the rectangle selected before the key, then picks the new one
    // except the current cell.
    if (Shift.testFlag(ssShift) && Key != VK_SHIFT) {
        const TGridRect was = ordered(before);
        for (int r = was.Top; r <= was.Bottom; ++r)
            for (int c = was.Left; c <= was.Right; ++c)
                SetSelectedCells(c, r, false);
        const TGridRect now = ordered(Selection());
        for (int r = now.Top; r <= now.Bottom; ++r)
            for (int c = now.Left; c <= now.Right; ++c)
                if (TGridCoord{c, r} != current)
                    SetSelectedCells(c, r, true);
    }
    if (Key != VK_SPACE)
        return;
    // Space acts on the base cell of a merged area, so the whole area is toggled as one. Fixed
    // cells are ignored, and OnSelectCell may refuse the pick.
    const QPoint base = store().BaseCell(RealColIndex(Col()), Row());
    const int bc = DisplColIndex(base.x());
    const int br = base.y();
    if (IsFixed(base.x(), br))
        return;
    bool allow = true;
    if (OnSelectCell)
        OnSelectCell(this, bc, br, allow);
    if (!allow)
        return;
    // Ctrl toggles this cell among the picks. Without Ctrl, all other picks are dropped first.
    if (Shift.testFlag(ssCtrl)) {
        SetSelectedCells(bc, br, !GetSelectedCells(bc, br));
    } else {
        Invalidate();
        d->m_selectedCells.clear();
        SetSelectedCells(bc, br, true);
    }
    const TGridRect now = ordered(Selection());
    // A selection wider than one cell adds all its cells to the picks.
    if (now.Left != now.Right || now.Top != now.Bottom) {
        for (int r = now.Top; r <= now.Bottom; ++r)
            for (int c = now.Left; c <= now.Right; ++c)
                if (TGridCoord{c, r} != TGridCoord{bc, br})
                    SetSelectedCells(c, r, true);
        Invalidate();
    }
    RepaintCell(base.x(), br);
}

}  // namespace zfw
