// The tree's side of columns and header: widest content of a column, the hooks the column
// model calls, and the header following the tree's size.

#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"
#include "tree/LazyTreesHeader.h"

#include <algorithm>

namespace zfw {

// Answers the column model's hooks and keeps the header in step with the tree, all through the
// header and its columns held in d->FHeader. GetMaxColumnWidth walks the shown rows, adding
// indent, check, image and state picture widths to each cell's own width, and keeps the largest.
// paintColumnCells paints one row's cells, first the scrolling columns and then the fixed ones,
// clipping each to its column and letting empty neighbours lend their room. Only the two sort
// getters check for a missing header; the other methods use it directly.
QColor TBaseLazyTree::HeaderFontColor() const
{
    return toQColor(d->FHeader->FontColor(), palette());
}

std::unique_ptr<TLazyTreeColumn> TBaseLazyTree::CreateColumn(TLazyTreeColumns& owner)
{
    return std::make_unique<TLazyTreeColumn>(owner);
}

void TBaseLazyTree::DoColumnResize(TColumnIndex column)
{
    // During destruction no row is remeasured and the owner hears of no resize.
    if (d->m_destroyingWidget)
        return;
    // A multi-line row wraps inside its column, so its height is measured again when next
    // needed.
    for (PLazyNode n = GetFirstInitialized(); n; n = GetNextInitialized(n))
        if (n->has(vsMultiline))
            n->States.exclude(vsHeightMeasured);
    UpdateHorizontalScrollBar(true);
    // A group resize of the header sets several widths in one go; the owner hears of none.
    if (OnColumnResize && !d->FHeader->States().contains(hsResizing))
        OnColumnResize(*d->FHeader, column);
    // An editor over the column follows its new width.
    UpdateEditBounds();
}

void TBaseLazyTree::MainColumnChanged()
{
    // An open editor is closed before the focused node's name is announced anew.
    CancelEditNode();
    // The focused node's accessible name is its main column's text.
    accessibleNameChanged();
}

void TBaseLazyTree::GetTextInfo(PLazyNode, TColumnIndex, QFont& f, QRect& r, QString& text)
{
    // The base answer is the tree's font, an empty rectangle and no text.
    f = font();
    r = QRect();
    text.clear();
}

TColumnIndex TBaseLazyTree::SortColumn() const
{
    // Without a header, no column is sorted and the direction reads as ascending.
    return d->FHeader ? d->FHeader->SortColumn() : NoColumn;
}

TSortDirection TBaseLazyTree::SortDirection() const
{
    return d->FHeader ? d->FHeader->SortDirection() : sdAscending;
}

void TBaseLazyTree::headerResized()
{
    if (!d->FHeader)
        return;
    TLTHeader& header = *d->FHeader;
    // The frame is recomputed first, so the fitting and rescaling below work from the new size.
    header.RecomputeHeaderFrame();
    // With hoAutoResize one column takes up the difference; otherwise the fixed area is rescaled,
    // unless the header is itself scaling.
    if (header.Options().contains(hoAutoResize))
        header.Columns().FitAutoSizeColumn(false);
    else if (!header.States().contains(hsScaling))
        header.RescaleFixedArea();
    header.Invalidate();
    header.UpdateSpringColumns();
}

int TBaseLazyTree::GetMaxColumnWidth(TColumnIndex column, bool useSmartColumnWidth)
{
    TLazyTreeColumns& columns = d->FHeader->Columns();
    // A cancelled operation gets the column's present width, or 0 for an invalid column, without
    // walking any row.
    if (OperationCanceled())
        return columns.IsValidColumn(column) ? columns.Items(column).Width() : 0;
    BeginOperation(okGetMaxColumnWidth);
    // The guard ends the operation on every way out, a throwing handler included.
    struct EndOperation {
        TBaseLazyTree& tree;
        ~EndOperation() { tree.EndOperation(okGetMaxColumnWidth); }
    } end{*this};
    if (OnBeforeGetMaxColumnWidth)
        OnBeforeGetMaxColumnWidth(*d->FHeader, column, useSmartColumnWidth);

    const TLTMiscOptions misc = options().MiscOptions;
    const TLTPaintOptions paint = options().PaintOptions;
    // Each picture reserves two pixels beyond its own width.
    const int stateWidth = d->FStateImages ? d->FStateImages->Width() + 2 : 0;
    const TImageList& checkList = checkImages().images();
    const int checkWidth = checkList.Count() > 0 ? checkList.Width() + 2 : 0;
    const bool checksCount = misc.contains(toCheckSupport) && checkList.Count() > 0;

    PLazyNode node = nullptr;
    PLazyNode stop = nullptr;
    // Smart width measures only the rows in view, from the top row to the one after the bottom
    // row; otherwise every visible row from the first one.
    if (useSmartColumnWidth) {
        node = TopNode();
        PLazyNode bottom = BottomNode();
        stop = bottom ? GetNextVisible(bottom, true) : nullptr;
    } else {
        node = GetFirstVisible(nullptr, true);
    }
    const TColumnIndex mainColumn = d->FHeader->MainColumn();
    // A negative index with no main column means a tree without columns, whose one implicit column
    // is the main one.
    const bool isMain = column == mainColumn || (column < 0 && mainColumn < 0);
    const bool fixedIndent = paint.contains(toFixedIndent);
    int indent = 0;
    // An empty tree still reports its answer (0, or 1 with vertical grid lines) to the owner.
    if (isMain && node) {
        // The indent is set from the first row and then moved by level differences. Example:
        // indent 18, first row at level 2 with toShowRoot gives (2+1)*18 = 54, then a margin of 4
        // makes 58.
        if (fixedIndent)
            indent = d->FIndent;
        else if (paint.contains(toShowRoot))
            indent = int(GetNodeLevel(node) + 1) * d->FIndent;
        else
            indent = int(GetNodeLevel(node)) * d->FIndent;
    }
    indent += d->FMargin;

    int result = 0;
    bool withImages = false;
    // A null stop runs the walk to the last visible row.
    while (node && node != stop) {
        if (!node->has(vsInitialized))
            InitNode(node);
        int width = indent;
        if (isMain && checksCount && node->CheckType != ctNone)
            width += checkWidth;
        bool ghosted = false;
        int index = -1;
        const TImageList* chosen = nullptr;
        if (d->FImages || OnGetImageIndexEx) {
            DoGetImageIndex(node, ikNormal, column, ghosted, index, chosen);
            const TImageList* list = chosen ? chosen : d->FImages;
            // Once one row shows an image, every later row counts the image width as well.
            if (list && index >= 0)
                withImages = true;
            if (withImages && list)
                width += list->Width() + 2;
        }
        if (d->FStateImages) {
            index = -1;
            chosen = nullptr;
            DoGetImageIndex(node, ikState, column, ghosted, index, chosen);
            if (index >= 0)
                width += stateWidth;
        }
        // The cell's content, its extra width and its left content margin complete this row's
        // width.
        width += DoGetNodeWidth(node, column) + DoGetNodeExtraWidth(node, column)
                 + DoGetCellContentMargin(node, column).x();
        result = std::max(result, width);
        PLazyNode next = GetNextVisible(node, true);
        // Going from level 3 to level 1 with indent 18 takes 36 off; with a fixed indent every row
        // keeps the same indent.
        if (next && isMain && !fixedIndent)
            indent += (int(GetNodeLevel(next)) - int(GetNodeLevel(node))) * d->FIndent;
        node = next;
    }
    // One more pixel is counted for the vertical grid line.
    if (paint.contains(toShowVertGridLines))
        ++result;
    if (OnAfterGetMaxColumnWidth)
        OnAfterGetMaxColumnWidth(*d->FHeader, column, result);
    return result;
}

}  // namespace zfw

namespace zfw {

// An invalid column spans from 0 to the larger of the client width and the horizontal range, and
// counts as visible only when it is NoColumn in a tree that uses no columns.
bool TBaseLazyTree::cellBoundsInTree(TColumnIndex column, int& left, int& right)
{
    TLazyTreeColumns& columns = d->FHeader->Columns();
    if (!columns.IsValidColumn(column)) {
        left = 0;
        right = int(std::max<std::int64_t>(clientWidth(), d->FRangeX));
        return column == NoColumn && !d->FHeader->UseColumns();
    }
    const TLazyTreeColumn& c = columns[column];
    left = c.UnscrolledLeft();
    right = left + c.Width();
    // A fixed column sits at the same client place whatever the scroll offset.
    if (c.Options().contains(coFixed)) {
        left += d->FEffectiveOffsetX;
        right += d->FEffectiveOffsetX;
    }
    return c.IsVisible();
}

void TBaseLazyTree::paintColumnCells(TLTPaintInfo& info, const TRect& window, int vAlign,
                                     int buttonX, int buttonY, int indentSize,
                                     const TLineImage& lineImage, int height)
{
    TLazyTreeColumns& columns = d->FHeader->Columns();
    ICanvas& canvas = *info.Canvas;
    const TLazyTreeOptionSets& opt = options();
    const TColumnIndex mainColumn = d->FHeader->MainColumn();
    const bool span = opt.AutoOptions.contains(toAutoSpanColumns);
    const bool fullRowSelected = opt.SelectionOptions.contains(toFullRowSelect)
                                 && info.Node->has(vsSelected)
                                 && info.PaintOptions.contains(poDrawSelection);
    // Scrolling cells never show through the fixed area.
    const int fixedRight = d->FEffectiveOffsetX + columns.GetVisibleFixedWidth();
    const std::vector<TLazyTreeColumn*> visible = columns.GetVisibleColumns();
    const TRect row = info.CellRect;
    // The fixed columns are painted in the second pass, so they lie over the scrolling ones.
    for (const bool fixedPass : {false, true}) {
        for (std::size_t k = 0; k < visible.size(); ++k) {
            const TLazyTreeColumn& c = *visible[k];
            const bool fixed = c.Options().contains(coFixed);
            if (fixed != fixedPass)
                continue;
            // The drag image shows the main column alone, at its own place.
            if (info.PaintOptions.contains(poMainOnly) && c.Index() != mainColumn)
                continue;
            int left = 0;
            int right = 0;
            cellBoundsInTree(c.Index(), left, right);
            // Following empty cells of the same area give their room to this one; the main
            // column keeps its own. Right-to-left cells neither run on nor are run over.
            std::size_t next = k + 1;
            // Example: a cell 100 wide followed by an empty 80-wide cell gets a right edge 80
            // further on, and skipTo moves past the absorbed cell.
            if (span && c.BiDiMode() == bdLeftToRight)
                while (next < visible.size() && visible[next]->Options().contains(coFixed) == fixed
                       && visible[next]->Index() != mainColumn
                       && visible[next]->BiDiMode() == bdLeftToRight
                       && DoGetCellIsEmpty(info.Node, visible[next]->Index())) {
                    right += visible[next]->Width();
                    ++next;
                }
            const std::size_t skipTo = next - 1;
            TRect clip{std::max(left, window.Left), 0, std::min(right, window.Right), height};
            if (!fixed)
                clip.Left = std::max(clip.Left, fixedRight);
            // A cell clipped away completely is skipped, along with the cells it absorbed.
            if (clip.Left >= clip.Right) {
                k = skipTo;
                continue;
            }
            canvas.pushClip(clip);
            const TRect cell{left, 0, right, height};
            // A fully selected row gets no column background here; fixed cells without a column
            // colour are filled with the window colour, so scrolled content does not show through.
            if (!fullRowSelected) {
                if (info.PaintOptions.contains(poColumnColor)
                    && !c.Options().contains(coParentColor))
                    canvas.fillRect(cell, c.Color());
                else if (fixed)
                    canvas.fillRect(cell, clWindow);
            }
            info.Column = c.Index();
            info.Position = int(c.Position());
            info.CellRect = cell;
            info.Alignment = c.Alignment();
            // In right-to-left reading, left and right justification swap; centred text stays
            // centred.
            if (info.RightToLeft && info.Alignment != taCenter)
                info.Alignment = info.Alignment == taLeftJustify ? taRightJustify : taLeftJustify;
            PaintCell(info, window, vAlign, buttonX, buttonY, indentSize, lineImage,
                      c.Index() == mainColumn);
            canvas.popClip();
            k = skipTo;
        }
    }
    // The row's rectangle and a cleared column are handed back to the caller.
    info.CellRect = row;
    info.Column = NoColumn;
}

}  // namespace zfw

namespace zfw {

void TBaseLazyTree::columnsFollowDirection()
{
    TLazyTreeColumns& columns = d->FHeader->Columns();
    // Each column first takes the parent's new direction; the positions are reversed only with
    // toAutoBidiColumnOrdering.
    for (int i = 0; i < columns.Count(); ++i)
        columns[i].ParentBiDiModeChanged();
    if (options().AutoOptions.contains(toAutoBidiColumnOrdering))
        columns.ResetPositions(UseRightToLeftReading());
    d->FHeader->Invalidate();
}

}  // namespace zfw
