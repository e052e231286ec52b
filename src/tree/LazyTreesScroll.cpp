// Ranges, scroll bars and scroll offsets of the tree control. The scroll bars are the scroll
// area's own: Qt's style draws them in every style, so the tree hooks no drawing of its own.

#include "common/ScopeGuard.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimerEvent>

#include <algorithm>
#include <climits>

namespace zfw {

// Ranges and scroll bars

int TBaseLazyTree::clientWidth() const { return viewport()->width(); }

int TBaseLazyTree::clientHeight() const { return viewport()->height(); }

int TBaseLazyTree::horizontalBarHeight() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void TBaseLazyTree::UpdateVerticalRange()
{
    d->FRangeY = std::int64_t(RootNode()->TotalHeight) + d->FBottomSpace - RootNode()->NodeHeight;
}

int TBaseLazyTree::GetMaxRightExtend()
{
    const bool showRoot = options().PaintOptions.contains(toShowRoot);
    int top = 0;
    PLazyNode node = GetNodeAt(0, 0, true, top);
    if (!node)
        return d->FMargin;
    int indent = int(GetNodeLevel(node) + (showRoot ? 1 : 0)) * d->FIndent;
    // Every row shows the same state and normal image columns before its text.
    if (StateImages())
        indent += StateImages()->Width() + 2;
    if (Images())
        indent += Images()->Width() + 2;
    const bool checks = options().MiscOptions.contains(toCheckSupport);
    int best = 0;
    int bottom = top;
    while (node) {
        if (!node->has(vsInitialized))
            InitNode(node);
        const int checkWidth = checks && node->CheckType != ctNone
                                   ? checkImages().images().Width() + 2
                                   : 0;
        best = std::max(best, indent + checkWidth + DoGetNodeWidth(node, NoColumn)
                                  + DoGetNodeExtraWidth(node, NoColumn));
        bottom += int(GetNodeHeight(node));
        if (bottom > height())
            break;
        PLazyNode next = GetNextVisible(node, true);
        if (next)
            indent += (int(GetNodeLevel(next)) - int(GetNodeLevel(node))) * d->FIndent;
        node = next;
    }
    return best + d->FMargin;
}

void TBaseLazyTree::UpdateHorizontalRange()
{
    // With header columns the content is as wide as the columns together.
    d->FRangeX = d->FHeader && d->FHeader->UseColumns() ? d->FHeader->Columns().TotalWidth()
                                                        : GetMaxRightExtend();
}

void TBaseLazyTree::UpdateRanges()
{
    UpdateVerticalRange();
    UpdateHorizontalRange();
}

void TBaseLazyTree::applyBar(Qt::Orientation bar, const TScrollBarSetting& s)
{
    QScrollBar* sb = bar == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    d->m_settingBars = true;
    sb->setRange(0, s.maximum);
    sb->setPageStep(std::max(s.page, 1));
    sb->setSingleStep(bar == Qt::Vertical ? d->FScrollBarOptions->VerticalIncrement()
                                          : d->FScrollBarOptions->HorizontalIncrement());
    sb->setValue(s.position);
    sb->setEnabled(s.enabled);
    d->m_settingBars = false;
    const Qt::ScrollBarPolicy policy = s.visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == Qt::Vertical) {
        if (verticalScrollBarPolicy() != policy) {
            setVerticalScrollBarPolicy(policy);
            DoShowScrollBar(bar, s.visible);
        }
    } else if (horizontalScrollBarPolicy() != policy) {
        setHorizontalScrollBarPolicy(policy);
        DoShowScrollBar(bar, s.visible);
    }
}

void TBaseLazyTree::UpdateVerticalScrollBar(bool doRepaint)
{
    UpdateVerticalRange();
    if (FStates.contains(tsUpdating) || FUpdateCount > 0)
        return;
    const bool barAllowed = d->FScrollBarOptions->hasVertical();
    const TScrollBarSetting s = computeScrollBar(barAllowed, d->FScrollBarOptions->AlwaysVisible(),
                                                 clientHeight(), d->FRangeY, d->FOffsetY);
    const bool wasHidden = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    applyBar(Qt::Vertical, s);
    // A style without the bar hides it at every update, and the owner hears of each hide; it
    // used to hear only of the first.
    if (!barAllowed && wasHidden && !d->m_destroyingWidget)
        DoShowScrollBar(Qt::Vertical, false);
    // The bar's position is the truth after a range change; applying it clamps the offset.
    // Without a vertical bar there is no position: the offset the keys, the wheel or the owner
    // set stays, only clamped into the new range (it used to go back to the top each time).
    DoSetOffsetXY({d->FOffsetX, barAllowed ? -s.position : d->FOffsetY}, {suoScrollClientArea});
}

void TBaseLazyTree::UpdateHorizontalScrollBar(bool doRepaint)
{
    UpdateHorizontalRange();
    if (FStates.contains(tsUpdating) || FUpdateCount > 0)
        return;
    updateEffectiveOffsetX();
    const bool barAllowed = d->FScrollBarOptions->hasHorizontal();
    const TScrollBarSetting s = computeScrollBar(barAllowed, d->FScrollBarOptions->AlwaysVisible(),
                                                 clientWidth(), d->FRangeX, d->FOffsetX);
    const bool wasHidden = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    applyBar(Qt::Horizontal, s);
    if (!barAllowed && wasHidden && !d->m_destroyingWidget)
        DoShowScrollBar(Qt::Horizontal, false);
    // As vertically: without a bar the current offset is only clamped.
    DoSetOffsetXY({barAllowed ? -s.position : d->FOffsetX, d->FOffsetY}, {suoScrollClientArea});
    // The range may have changed under an unchanged offset.
    updateEffectiveOffsetX();
}

void TBaseLazyTree::UpdateScrollBars(bool doRepaint)
{
    if (d->m_destroyingWidget || !d->FScrollBarOptions)
        return;
    UpdateVerticalScrollBar(doRepaint);
    UpdateHorizontalScrollBar(doRepaint);
}

// Offsets

bool TBaseLazyTree::DoSetOffsetXY(QPoint value, TScrollUpdateOptions options, const QRect* clipRect)
{
    const int x = clampScrollOffset(value.x(), clientWidth(), d->FRangeX);
    const int y = clampScrollOffset(value.y(), clientHeight(), d->FRangeY);
    // Right to left a larger offset moves the content left.
    const int deltaX = UseRightToLeftReading() ? d->FOffsetX - x : x - d->FOffsetX;
    const int deltaY = y - d->FOffsetY;
    if (deltaX == 0 && deltaY == 0)
        return false;
    d->FOffsetX = x;
    d->FOffsetY = y;
    updateEffectiveOffsetX();
    // A hint belongs to the row that was under the mouse; that row has moved away.
    if (!d->m_destroyingWidget)
        CancelHint();
    // A running slide goes on from where its rows are now (the view following a toggle, or the
    // offset held inside the shorter range after a collapse).
    if (d->m_animation.isActive()) {
        d->m_animationTop += deltaY;
        if (this->options().AnimationOptions.contains(toAdvancedAnimatedToggle))
            d->m_animationScroll -= deltaY;
    }
    if (FUpdateCount == 0 && !d->m_destroyingWidget) {
        // Fixed columns stay put while the rest moves sideways: the view is drawn anew.
        const bool fixedColumns = deltaX != 0 && d->FHeader && d->FHeader->UseColumns()
                                  && d->FHeader->Columns().GetVisibleFixedWidth() > 0;
        if (deltaX != 0 && d->FHeader)
            d->FHeader->Invalidate();
        const TLTPaintOptions paintOptions = this->options().PaintOptions;
        if (fixedColumns) {
            viewport()->update();
        } else if (options.contains(suoScrollClientArea) && !FStates.contains(tsToggling)) {
            if (paintOptions.contains(toShowBackground) && !d->FBackground.isNull()) {
                // Moved pixels would carry the background picture with them, which a static
                // picture must not do: the child widgets (an editor) move, and the whole client
                // is painted anew.
                viewport()->scroll(deltaX, deltaY);
                viewport()->update();
            } else if (clipRect)
                viewport()->scroll(deltaX, deltaY, *clipRect);
            else
                viewport()->scroll(deltaX, deltaY);
        }
        if (options.contains(suoUpdateNCArea)) {
            d->m_settingBars = true;
            if (deltaX != 0 && !FStates.contains(tsSizing))
                horizontalScrollBar()->setValue(-d->FOffsetX);
            const bool updateVertical = deltaY != 0 && !FStates.contains(tsSizing)
                                        && !FStates.contains(tsThumbTracking);
            if (updateVertical)
                verticalScrollBar()->setValue(-d->FOffsetY);
            d->m_settingBars = false;
            // Without header columns the width of the content is that of the rows in view:
            // other rows are in view now.
            if (updateVertical && !(d->FHeader && d->FHeader->UseColumns()) && !IsMouseSelecting())
                UpdateHorizontalScrollBar(options.contains(suoRepaintScrollBars));
        }
    }
    // The row under a resting mouse changed with the scroll: the hot node follows.
    if (!d->m_destroyingWidget && viewport()->underMouse()) {
        const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
        if (viewport()->rect().contains(mouse) && !IsMouseSelecting())
            HandleHotTrack(mouse.x(), mouse.y());
    }
    DoScroll(deltaX, deltaY);
    return true;
}

void TBaseLazyTree::updateEffectiveOffsetX()
{
    if (UseRightToLeftReading())
        d->FEffectiveOffsetX = int(
            std::max<std::int64_t>(d->FRangeX + d->FOffsetX - clientWidth(), 0));
    else
        d->FEffectiveOffsetX = -d->FOffsetX;
}

void TBaseLazyTree::SetOffsetX(int value)
{
    DoSetOffsetXY({value, d->FOffsetY}, DefaultScrollUpdateFlags);
}

void TBaseLazyTree::SetOffsetY(int value)
{
    DoSetOffsetXY({d->FOffsetX, value}, DefaultScrollUpdateFlags);
}

void TBaseLazyTree::scrollContentsBy(int dx, int dy)
{
    // The tree scrolls itself in DoSetOffsetXY; the bars' own scrolling is not wanted.
}

void TBaseLazyTree::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A tree squeezed to no rows (a collapsed pane) keeps its layout until it has room again.
    if (FStates.contains(tsSizing) || FStates.contains(tsWindowCreating) || clientHeight() < 1)
        return;
    guardedEvent("resizing", [this] {
        DoStateChange({tsSizing});
        ScopeGuard leave([this] { DoStateChange({}, {tsSizing}); });
        headerResized();
        UpdateScrollBars(true);
        if (editColumnCount() == 0)
            UpdateEditBounds();
    });
}

// Scroll requests of the bars

void TBaseLazyTree::WMScroll(Qt::Orientation bar, int code, int trackPos)
{
    if (code < SB_LINEUP || code > SB_ENDSCROLL)
        return;
    if (bar == Qt::Vertical) {
        switch (code) {
        case SB_LINEUP: SetOffsetY(d->FOffsetY + d->FScrollBarOptions->VerticalIncrement()); break;
        case SB_LINEDOWN:
            SetOffsetY(d->FOffsetY - d->FScrollBarOptions->VerticalIncrement());
            break;
        case SB_PAGEUP: SetOffsetY(d->FOffsetY + clientHeight()); break;
        case SB_PAGEDOWN: SetOffsetY(d->FOffsetY - clientHeight()); break;
        case SB_TOP: SetOffsetY(0); break;
        case SB_BOTTOM:
            SetOffsetY(-int(std::min<std::uint32_t>(RootNode()->TotalHeight, 0x7FFFFFFF)));
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            DoStateChange({tsThumbTracking});
            SetOffsetY(-trackPos);
            break;
        case SB_ENDSCROLL:
            DoStateChange({}, {tsThumbTracking});
            UpdateScrollBars(true);
            break;
        default: break;
        }
        return;
    }
    // Right to left a line or a page moves the other way (offset 0 shows the right end).
    const int dir = UseRightToLeftReading() ? -1 : 1;
    // A page is what scrolls beside the fixed columns, which stay put; a page of the whole
    // client width used to carry columns past the view unseen. Fixed columns as wide as the
    // client leave no page: it must not turn into a step the other way.
    const int page = std::max(0, clientWidth() - d->FHeader->Columns().GetVisibleFixedWidth());
    switch (code) {
    case SB_LINEUP:
        SetOffsetX(d->FOffsetX + dir * d->FScrollBarOptions->HorizontalIncrement());
        break;
    case SB_LINEDOWN:
        SetOffsetX(d->FOffsetX - dir * d->FScrollBarOptions->HorizontalIncrement());
        break;
    case SB_PAGEUP: SetOffsetX(d->FOffsetX + dir * page); break;
    case SB_PAGEDOWN: SetOffsetX(d->FOffsetX - dir * page); break;
    case SB_TOP: SetOffsetX(0); break;
    case SB_BOTTOM: SetOffsetX(-int(std::min<std::int64_t>(d->FRangeX, 0x7FFFFFFF))); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        DoStateChange({tsThumbTracking});
        if (UseRightToLeftReading())
            SetOffsetX(
                int(std::clamp<std::int64_t>(clientWidth() + trackPos - d->FRangeX, INT_MIN, 0)));
        else
            SetOffsetX(-trackPos);
        break;
    case SB_ENDSCROLL:
        DoStateChange({}, {tsThumbTracking});
        UpdateHorizontalScrollBar(false);
        break;
    default: break;
    }
}

}  // namespace zfw
