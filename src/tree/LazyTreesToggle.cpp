// The window's side of expanding and collapsing: keeping the toggled rows in view and the
// slide animation.

#include "common/ScopeGuard.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace zfw {

// Expanding

bool TBaseLazyTree::AdjustViewAfterToggle(PLazyNode node, bool expanded, std::int64_t heightChange)
{
    if (FStates.intersects({tsExpanding, tsPainting}))
        return false;
    const QPoint before = OffsetXY();
    const std::int64_t client = clientHeight();
    const bool fits = std::int64_t(ownRowHeight(node)) + heightChange <= client;
    bool wholeWindow = true;
    if (!options().PaintOptions.contains(toChildrenAbove)) {
        if (expanded && options().AutoOptions.contains(toAutoScrollOnExpand)) {
            if (fits) {
                ScrollIntoView(GetLastVisible(node, true, false), false, false);
                // Nothing had to move: only the rows from the node down changed.
                wholeWindow = OffsetXY() != before;
            } else {
                SetTopNode(node);
            }
        }
    } else {
        // The children appear above the row: the row keeps its place on the screen. The
        // decisions look at where the row was before the toggle moved it down.
        const QRect r = GetDisplayRect(node, NoColumn, false);
        const std::int64_t topBefore = r.top() - heightChange;
        const bool bottomInside = r.height() > 0 && topBefore + r.height() <= client;
        const bool keepRow = !expanded || !options().AutoOptions.contains(toAutoScrollOnExpand)
                             || (fits && d->FRangeY > client && heightChange <= topBefore
                                 && bottomInside);
        if (keepRow)
            SetOffsetY(int(d->FOffsetY - heightChange));
        else if (fits && bottomInside)
            SetTopNode(GetFirstVisible(node, true, false));
        else
            SetBottomNode(node);
    }
    return wholeWindow;
}

void TBaseLazyTree::startToggleAnimation(PLazyNode node, bool expanding, int childrenHeight)
{
    if (!options().AnimationOptions.contains(toAnimatedToggle) || d->FAnimationDuration <= 0
        || !isVisible() || FUpdateCount > 0 || d->m_destroyingWidget)
        return;
    // Nothing slides while everything is expanded or collapsed, or while a paint pass runs.
    if (FStates.intersects(expanding ? TLazyTreeStates{tsExpanding, tsPainting}
                                     : TLazyTreeStates{tsCollapsing}))
        return;
    // The slide reveals rows below the toggled one. With children above their parent the new
    // rows appear above it while the view keeps the row in place, which this slide cannot
    // draw: such a tree toggles without animation.
    if (options().PaintOptions.contains(toChildrenAbove))
        return;
    const QRect r = GetDisplayRect(node, NoColumn, false);
    if (r.height() <= 0)
        return;
    // Only a slide that starts on screen is worth showing: for an expansion the toggled row,
    // for a collapse the area below it.
    const int start = expanding ? r.top() : r.top() + r.height();
    if (start < 0 || start >= clientHeight())
        return;
    // A hint left over the sliding rows would describe a row that has moved away.
    CancelHint();
    d->m_animationTop = r.top() + r.height();
    // Children taller than the client slide by one client height at most, so that painting a
    // frame never walks more rows than two pages.
    d->m_animationHeight = std::min(childrenHeight, clientHeight());
    if (d->m_animationHeight <= 0)
        return;
    d->m_animationShown = 0;
    d->m_animationScroll = 0;
    d->m_animationExpanding = expanding;
    d->m_animationClock.start();
    DoStateChange({tsInAnimation});
    d->m_animation.start(15, this);
}

void TBaseLazyTree::Animate(std::uint32_t steps, std::uint32_t duration,
                            const TLTAnimationCallback& callback, void* data)
{
    if (FStates.contains(tsInAnimation) || duration == 0 || !callback)
        return;
    DoStateChange({tsInAnimation});
    ScopeGuard leave([this] { DoStateChange({}, {tsInAnimation}); });
    // Pixels per step: the steps would otherwise need more slots than there are milliseconds.
    // Halves go to the even neighbour, as the platform's rounding does.
    auto stepSize = std::uint32_t(std::nearbyint(std::max(1.0, double(steps) / duration)));
    std::uint32_t remaining = steps / stepSize;
    std::uint32_t step = 0;
    QElapsedTimer clock;
    clock.start();
    while (remaining > 0 && duration > 0 && !QCoreApplication::closingDown()) {
        const qint64 start = clock.elapsed();
        const std::uint32_t slot = duration / remaining;
        if (!callback(step, stepSize, data))
            break;
        const qint64 left = start + slot - clock.elapsed();
        if (left > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
        const auto used = std::uint64_t(clock.elapsed() - start);
        duration = used >= duration ? 0 : std::uint32_t(duration - used);
        remaining = duration == 0 ? 0 : remaining - 1;
        // Behind the clock: fewer, larger steps for the time that is left.
        while (remaining > 0 && duration / remaining == 0) {
            ++stepSize;
            remaining = duration / stepSize;
        }
        step = steps - remaining;
    }
    if (!QCoreApplication::closingDown())
        callback(0, 0, data);
}

void TBaseLazyTree::DoExpanded(PLazyNode node)
{
    LazyTreeModel::DoExpanded(node);
    QAccessible::State expanded;
    expanded.expanded = true;
    announceStateChange(expanded);
    startToggleAnimation(node, true, int(node->TotalHeight - ownRowHeight(node)));
}

bool TBaseLazyTree::DoCollapsing(PLazyNode node)
{
    const bool allowed = LazyTreeModel::DoCollapsing(node);
    d->m_collapsingHeight = allowed ? int(node->TotalHeight - ownRowHeight(node)) : 0;
    return allowed;
}

}  // namespace zfw
