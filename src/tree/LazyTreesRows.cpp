// Rows on the screen: display rectangles, hit tests, scrolling a row into view, invalidation.

#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimerEvent>

#include <algorithm>

namespace zfw {

// Rows

int TBaseLazyTree::rowTopInTree(PLazyNode node) { return int(rowTop(node)); }

QRect TBaseLazyTree::GetDisplayRect(PLazyNode node, TColumnIndex column, bool textOnly,
                                    bool unclipped, bool applyCellContentMargin)
{
    if (!node)
        lazyTreeAssert("Node must not be nil.");
    if (node == RootNode())
        lazyTreeAssert("Node must not be the hidden root node.");
    if (!node->has(vsInitialized))
        InitNode(node);
    if (!GetEffectivelyVisible(node))
        return {};
    const bool mainColumn = column <= NoColumn || column == d->FHeader->MainColumn();
    int indent = 0;
    if (!options().PaintOptions.contains(toFixedIndent)) {
        for (PLazyNode run = node; run != RootNode(); run = run->Parent) {
            if (!run->has(vsVisible) || (run != node && !run->has(vsExpanded)))
                return {};
            if (run != node && mainColumn)
                indent += d->FIndent;
        }
    }
    const int top = rowTopInTree(node) + d->FOffsetY;
    int width = int(std::max<std::int64_t>(clientWidth(), d->FRangeX));
    const int height = int(MeasureNodeHeight(node));
    int rowLeft = -d->FEffectiveOffsetX;
    TAlignment alignment = d->FAlignment;
    if (d->FHeader->Columns().IsValidColumn(column)) {
        // A real column's cell, one pixel narrower for the line between cells.
        int left = 0;
        int right = 0;
        d->FHeader->Columns().GetColumnBounds(column, left, right);
        rowLeft = left;
        width = right - left - 1;
        alignment = d->FHeader->Columns()[column].Alignment();
    }
    if (!textOnly)
        return QRect(rowLeft, top, width, height);
    int offset = d->FMargin + indent;
    // With a fixed indent every node is painted one step in, whatever its level (it used to
    // be placed a step further per level, away from its painted text).
    if (mainColumn
        && (options().PaintOptions.contains(toShowRoot)
            || options().PaintOptions.contains(toFixedIndent)))
        offset += d->FIndent;
    offset += cellImagesWidth(node, column, mainColumn);
    int left = rowLeft;
    int right = rowLeft + width;
    // Right to left the text starts at the right edge and the alignment is mirrored.
    const bool rtl = UseRightToLeftReading();
    if (rtl)
        right -= offset;
    else
        left += offset;
    if (rtl && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    int bottom = top + height;
    int textTop = top;
    // The hook is asked, not only the event: a derived tree may shrink the room itself.
    if (applyCellContentMargin) {
        // The owner may shrink the text's room (on a canvas nobody sees).
        RecordingCanvas canvas(palette());
        const TRect cell{left, top, right, bottom};
        TRect content = cell;
        DoBeforeCellPaint(canvas, node, column, cpmGetContentMargin, cell, content);
        left = content.Left;
        right = content.Right;
        textTop = content.Top;
        bottom = content.Bottom;
    }
    cutTextRect(left, right, DoGetNodeWidth(node, column), alignment, unclipped, rtl);
    return QRect(left, textTop, right - left, bottom - textTop);
}

void TBaseLazyTree::spanEmptyCells(PLazyNode node, TColumnIndex& column, int& left, int& right)
{
    // An empty cell belongs to the text on its left, which runs on over it when painted.
    // Right-to-left cells neither run on nor are run over.
    TLazyTreeColumns& columns = d->FHeader->Columns();
    const auto leftToRight = [&columns](TColumnIndex c) {
        return columns[c].BiDiMode() == bdLeftToRight;
    };
    while (leftToRight(column) && DoGetCellIsEmpty(node, column)) {
        const TColumnIndex previous = columns.GetPreviousVisibleColumn(column);
        if (previous < 0 || !leftToRight(previous))
            break;
        column = previous;
        left -= columns[previous].Width();
    }
    if (!leftToRight(column))
        return;
    for (TColumnIndex next = columns.GetNextVisibleColumn(column);
         next >= 0 && leftToRight(next) && DoGetCellIsEmpty(node, next);
         next = columns.GetNextVisibleColumn(next))
        right += columns[next].Width();
}

int TBaseLazyTree::cellImagesWidth(PLazyNode node, TColumnIndex column, bool withCheck)
{
    // The same images, under the same conditions, as the cell paint places before the text.
    int width = 0;
    if (withCheck && options().MiscOptions.contains(toCheckSupport)) {
        const TImageList& list = checkImages().images();
        const int index = GetCheckImage(node);
        if (index >= 0 && index < list.Count())
            width += list.Width() + 2;
    }
    const auto imageWidth = [&](TLTImageKind kind, const TImageList* defaults) {
        bool ghosted = false;
        int index = -1;
        const TImageList* chosen = nullptr;
        DoGetImageIndex(node, kind, column, ghosted, index, chosen);
        const TImageList* list = chosen ? chosen : defaults;
        return list && index >= 0 && index < list->Count() ? list->Width() + 2 : 0;
    };
    if (d->FStateImages)
        width += imageWidth(ikState, d->FStateImages);
    if (d->FImages || OnGetImageIndexEx)
        width += imageWidth(node->has(vsSelected) ? ikSelected : ikNormal, d->FImages);
    return width;
}

QRect TBaseLazyTree::GetTreeRect() const
{
    return QRect(0, 0, int(std::max<std::int64_t>(clientWidth(), d->FRangeX)),
                 int(std::max<std::int64_t>(clientHeight(), d->FRangeY)));
}

void TBaseLazyTree::GetHitTestInfoAt(int x, int y, bool relative, THitInfo& hitInfo)
{
    hitInfo = THitInfo{};
    const std::int64_t maxX = std::max<std::int64_t>(clientWidth(), d->FRangeX);
    const std::int64_t maxY = std::max<std::int64_t>(clientHeight(), d->FRangeY);
    if (x < 0)
        hitInfo.HitPositions.include(hiToLeft);
    else if (x > maxX)
        hitInfo.HitPositions.include(hiToRight);
    if (y < 0)
        hitInfo.HitPositions.include(hiAbove);
    else if (y > maxY)
        hitInfo.HitPositions.include(hiBelow);
    const bool useColumns = d->FHeader->UseColumns();
    // The point in client coordinates, where the columns are looked up.
    const int clientX = relative ? x : x - d->FEffectiveOffsetX;
    if (relative) {
        // The visible fixed columns do not scroll: a point over them keeps its x.
        if (!useColumns || x >= d->FHeader->Columns().GetVisibleFixedWidth())
            x += d->FEffectiveOffsetX;
        y -= d->FOffsetY;
    }
    hitInfo.HitPoint = QPoint(x, y);
    if (!hitInfo.HitPositions.empty())
        return;
    int top = 0;
    hitInfo.HitNode = GetNodeAt(x, y, false, top);
    if (hitInfo.HitNode && !hitInfo.HitNode->has(vsInitialized))
        InitNode(hitInfo.HitNode);
    // Which element of the row lies under the point. Without header columns the row is the
    // implicit column's cell, from 0 to the wider of the client and the content; with them the
    // cell of the visible column under the point, named also below the last row.
    TAlignment alignment = d->FAlignment;
    int offset = x;
    int right = int(maxX);
    if (useColumns) {
        int left = 0;
        int cellRight = 0;
        hitInfo.HitColumn = d->FHeader->Columns().ColumnAndBoundsFromPosition(QPoint(clientX, 0),
                                                                              left, cellRight,
                                                                              true);
        if (hitInfo.HitColumn >= 0 && hitInfo.HitNode) {
            if (options().AutoOptions.contains(toAutoSpanColumns))
                spanEmptyCells(hitInfo.HitNode, hitInfo.HitColumn, left, cellRight);
            alignment = d->FHeader->Columns()[hitInfo.HitColumn].Alignment();
            offset = clientX - left;
            right = cellRight - left;
        }
    }
    if (!hitInfo.HitNode || hitInfo.HitColumn == InvalidColumn) {
        hitInfo.HitPositions.include(hiNowhere);
        return;
    }
    hitInfo.HitPositions.include(hiOnItem);
    if (options().MiscOptions.contains(toNodeHeightResize)) {
        const int bottom = top + int(hitInfo.HitNode->NodeHeight);
        if (y <= top + 1)
            hitInfo.HitPositions.include(hiUpperSplitter);
        if (y >= bottom - 3)
            hitInfo.HitPositions.include(hiLowerSplitter);
    }
    if (UseRightToLeftReading())
        DetermineHitPositionRTL(hitInfo, offset, right, alignment);
    else
        DetermineHitPositionLTR(hitInfo, offset, right, alignment);
}

bool TBaseLazyTree::ScrollIntoView(PLazyNode node, bool center, bool horizontally)
{
    if (!node || node == RootNode())
        return false;
    for (PLazyNode run = node->Parent; run != RootNode(); run = run->Parent) {
        if (!run->has(vsExpanded))
            ToggleNode(run);
    }
    const bool useColumns = d->FHeader->UseColumns();
    const TColumnIndex column = useColumns && d->FHeader->Columns().IsValidColumn(d->FFocusedColumn)
                                    ? d->FFocusedColumn
                                    : NoColumn;
    const bool textOnly = !options().MiscOptions.contains(toGridExtensions);
    const QRect r = GetDisplayRect(node, column, textOnly);
    // A hidden row has no place to scroll to.
    if (r.height() <= 0)
        return false;
    // A horizontal bar that is about to appear (the rows brought into view are wider than the
    // client) will cover the bottom of the client. A style without a horizontal bar never
    // shows one: its rows used to land a bar's height above the bottom edge.
    const bool horizontalBarPending = !useColumns && d->FScrollBarOptions->hasHorizontal()
                                      && horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOn
                                      && clientWidth() < d->FRangeX;
    const int pendingBar = horizontalBarPending ? horizontalBarHeight() : 0;
    const TScrollIntoViewResult res = scrollRowIntoView(d->FOffsetY, r.top(), r.top() + r.height(),
                                                        clientHeight(), center, pendingBar);
    if (res.scrolled) {
        SetOffsetY(res.offset);
        // The rows brought into view from below can be wider than the client, and the
        // horizontal bar that only then appears takes the bottom of the client, where the row
        // was put: it used to end up under the bar. It goes up by what the bar took.
        if (!center && r.top() >= 0) {
            const QRect now = GetDisplayRect(node, column, textOnly);
            const int covered = now.top() + now.height() - clientHeight();
            if (covered > 0)
                SetOffsetY(d->FOffsetY - covered);
        }
    }
    bool result = res.scrolled;
    if (horizontally)
        result = ScrollColumnIntoView(d->FFocusedColumn, center) || result;
    return result;
}

bool TBaseLazyTree::ScrollColumnIntoView(TColumnIndex column, bool center)
{
    TLazyTreeColumns& columns = d->FHeader->Columns();
    if (!d->FHeader->UseColumns() || !columns.IsValidColumn(column))
        return false;
    const TLazyTreeColumn& c = columns[column];
    const int left = c.UnscrolledLeft() - d->FEffectiveOffsetX;
    const int fixedWidth = columns.GetVisibleFixedWidth();
    int position = 0;
    if (center) {
        position = left + d->FEffectiveOffsetX + c.Width() / 2 - fixedWidth / 2 - clientWidth() / 2;
        if (position == d->FEffectiveOffsetX)
            return true;
    } else if (c.Options().contains(coFixed)) {
        return true;
    } else if (left + c.Width() > clientWidth()) {
        position = left + c.Width() + d->FEffectiveOffsetX - clientWidth();
    } else if (left < fixedWidth) {
        position = d->FEffectiveOffsetX + left - fixedWidth;
    } else {
        return true;
    }
    // The position is where the view's left edge goes in the content; right to left the
    // offset counts from the content's right end.
    if (UseRightToLeftReading())
        SetOffsetX(int(clientWidth() + position - d->FRangeX));
    else
        SetOffsetX(-position);
    return true;
}

PLazyNode TBaseLazyTree::TopNode()
{
    int top = 0;
    return GetNodeAt(0, 0, true, top);
}

PLazyNode TBaseLazyTree::BottomNode()
{
    int top = 0;
    return GetNodeAt(0, clientHeight() - 1, true, top);
}

void TBaseLazyTree::SetTopNode(PLazyNode node)
{
    if (!node || node == RootNode())
        return;
    for (PLazyNode run = node->Parent; run != RootNode(); run = run->Parent) {
        if (!run->has(vsExpanded))
            ToggleNode(run);
    }
    const QRect r = GetDisplayRect(node, NoColumn, true);
    SetOffsetY(d->FOffsetY - r.top());
}

void TBaseLazyTree::SetBottomNode(PLazyNode node)
{
    if (!node || node == RootNode())
        return;
    for (PLazyNode run = node->Parent; run != RootNode(); run = run->Parent) {
        if (!run->has(vsExpanded))
            ToggleNode(run);
    }
    const QRect r = GetDisplayRect(node, NoColumn, true);
    // The client area is scrolled as well: without it the rows kept their old picture until
    // something else repainted them.
    DoSetOffsetXY({d->FOffsetX, clientHeight() + d->FOffsetY - r.top() - int(node->NodeHeight)},
                  {suoRepaintScrollBars, suoScrollClientArea, suoUpdateNCArea});
}

// Invalidation

void TBaseLazyTree::Invalidate()
{
    if (!d->m_destroyingWidget)
        viewport()->update();
}

QRect TBaseLazyTree::invalidatedNodeRect(PLazyNode node)
{
    if (FUpdateCount > 0 || d->m_destroyingWidget || !node || node == RootNode())
        return QRect(QPoint(-1, -1), QPoint(-2, -2));
    const QRect r = GetDisplayRect(node, NoColumn, false);
    if (!r.isEmpty())
        viewport()->update(r);
    return r;
}

QRect TBaseLazyTree::InvalidateNode(PLazyNode node) { return invalidatedNodeRect(node); }

void TBaseLazyTree::InvalidateToBottom(PLazyNode node)
{
    if (FUpdateCount > 0 || d->m_destroyingWidget)
        return;
    if (!node || node == RootNode()) {
        Invalidate();
        return;
    }
    if (!node->has(vsInitialized) || !GetEffectivelyVisible(node))
        return;
    QRect r = GetDisplayRect(node, NoColumn, false);
    if (r.isEmpty())
        return;
    int top = r.top();
    if (options().PaintOptions.contains(toChildrenAbove) && node->has(vsExpanded))
        top -= int(node->NodeHeight + node->TotalHeight);
    if (top < clientHeight())
        viewport()->update(QRect(0, top, clientWidth(), clientHeight() - top));
}

void TBaseLazyTree::InvalidateChildren(PLazyNode node, bool recursive)
{
    if (!node)
        node = RootNode();
    else
        InvalidateNode(node);
    for (PLazyNode run = GetFirstChild(node); run; run = GetNextSibling(run)) {
        InvalidateNode(run);
        if (recursive)
            InvalidateChildren(run, true);
    }
}

QRect TBaseLazyTree::invalidatedColumnRect(TColumnIndex column)
{
    if (FUpdateCount > 0 || d->m_destroyingWidget || !d->FHeader->Columns().IsValidColumn(column))
        return {};
    int left = 0;
    int right = 0;
    d->FHeader->Columns().GetColumnBounds(column, left, right);
    const QRect r(QPoint(left, 0), QPoint(right - 1, clientHeight() - 1));
    if (!r.isEmpty())
        viewport()->update(r);
    return r;
}

void TBaseLazyTree::InvalidateColumn(TColumnIndex column) { invalidatedColumnRect(column); }

void TBaseLazyTree::RepaintNode(PLazyNode node)
{
    if (!node || node == RootNode())
        return;
    const QRect r = invalidatedNodeRect(node);
    if (r.isValid() && !r.isEmpty())
        viewport()->repaint(r);
}

}  // namespace zfw
