// The navigation keys: the state a key starts from, one step per kind of key, and the selection
// following the focus afterwards.

#include "tree/LazyTreesKeyMap.h"

#include "tree/LazyTreesColumns.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"

#include <algorithm>
#include <array>

namespace zfw {

// What every step may read: the modifiers, the options and the state before the move.
struct TLTNavigationContext {
    const TLazyTreeOptionSets& opt;
    Qt::KeyboardModifiers mods;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool noModifier = false;
    bool grid = false;
    bool extendSelection = false;
    // A step may still decide that the move toggles a range (Shift+Left to a parent).
    bool rangeToggle = false;
    PLazyNode lastFocused = nullptr;
    bool rtl = false;
    bool center = false;
    TLazyTreeColumns& columns;
    bool useColumns = false;
    // A column step: the columns' average width, the indent without columns.
    int scrollWidth = 0;
};

// The steps reach the control's protected and private parts as its friend.
struct TLTNavigation {
    static TLTKeyOutcome homeEnd(TBaseLazyTree& t, const TLTNavigationKey& row,
                                 TLTNavigationContext& c);
    static TLTKeyOutcome page(TBaseLazyTree& t, const TLTNavigationKey& row,
                              TLTNavigationContext& c);
    static TLTKeyOutcome upDown(TBaseLazyTree& t, const TLTNavigationKey& row,
                                TLTNavigationContext& c);
    static TLTKeyOutcome leftRight(TBaseLazyTree& t, const TLTNavigationKey& row,
                                   TLTNavigationContext& c);
    static TLTKeyOutcome backspace(TBaseLazyTree& t, const TLTNavigationKey& row,
                                   TLTNavigationContext& c);
    static TLTKeyOutcome tab(TBaseLazyTree& t, const TLTNavigationKey& row,
                             TLTNavigationContext& c);
    static bool run(TBaseLazyTree& t, const TLTNavigationKey& row, Qt::KeyboardModifiers mods);
};

namespace {

// Backtab arrives here only when a caller hands it in directly: a key press turns it into
// Shift+Tab first. It moves backwards and, unlike Tab, leaves the selection to the modifiers.
constexpr std::array<TLTNavigationKey, 11> kNavigationKeys{{
    {Qt::Key_Home, &TLTNavigation::homeEnd, false, true, false},
    {Qt::Key_End, &TLTNavigation::homeEnd, true, true, false},
    {Qt::Key_PageUp, &TLTNavigation::page, false, true, false},
    {Qt::Key_PageDown, &TLTNavigation::page, true, true, false},
    {Qt::Key_Up, &TLTNavigation::upDown, false, false, false},
    {Qt::Key_Down, &TLTNavigation::upDown, true, false, false},
    {Qt::Key_Left, &TLTNavigation::leftRight, false, false, false},
    {Qt::Key_Right, &TLTNavigation::leftRight, true, false, false},
    {Qt::Key_Backspace, &TLTNavigation::backspace, false, false, true},
    {Qt::Key_Tab, &TLTNavigation::tab, true, false, true},
    {Qt::Key_Backtab, &TLTNavigation::tab, false, false, false},
}};

}  // namespace

std::span<const TLTNavigationKey> navigationKeys() { return kNavigationKeys; }

const TLTNavigationKey* findNavigationKey(int key)
{
    const auto it = std::find_if(kNavigationKeys.begin(), kNavigationKeys.end(),
                                 [key](const TLTNavigationKey& row) { return row.key == key; });
    return it == kNavigationKeys.end() ? nullptr : &*it;
}

TLTKeyOutcome TLTNavigation::homeEnd(TBaseLazyTree& t, const TLTNavigationKey& row,
                                     TLTNavigationContext& c)
{
    // Right to left Home and End trade places.
    const bool first = !row.forward != c.rtl;
    PLazyNode newNode = first ? t.GetFirstVisible(nullptr, true) : t.GetLastVisible(nullptr, true);
    TColumnIndex newColumn = NoColumn;
    if (c.useColumns) {
        newColumn = first ? c.columns.GetFirstVisibleColumn() : c.columns.GetLastVisibleColumn();
        while (
            newColumn > NoColumn
            && !t.DoFocusChanging(t.FFocusedNode, t.FFocusedNode, t.d->FFocusedColumn, newColumn))
            newColumn = first ? c.columns.GetNextVisibleColumn(newColumn)
                              : c.columns.GetPreviousVisibleColumn(newColumn);
        if (newColumn < NoColumn)
            return TLTKeyOutcome::Moved;
    }
    if (c.ctrl && !c.shift && !c.alt && !c.grid) {
        t.ScrollIntoView(newNode, c.center,
                         !c.opt.AutoOptions.contains(toDisableAutoscrollOnFocus));
        // Fully to the other side; the setter clamps.
        t.SetOffsetX(!row.forward && !c.rtl ? 0 : -2147483647);
    } else {
        if (!c.grid || c.ctrl)
            t.SetFocusedNode(newNode);
        if (c.grid && !c.opt.SelectionOptions.contains(toFullRowSelect))
            t.SetFocusedColumn(newColumn);
    }
    return TLTKeyOutcome::Moved;
}

TLTKeyOutcome TLTNavigation::page(TBaseLazyTree& t, const TLTNavigationKey& row,
                                  TLTNavigationContext& c)
{
    const bool up = !row.forward;
    if (c.mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
        t.SetOffsetX(t.d->FOffsetX + (up ? 1 : -1) * t.clientWidth());
    } else if (c.mods == (Qt::ShiftModifier | Qt::AltModifier)) {
        // A column page: as many columns as fit into the client beside the fixed area.
        if (c.useColumns) {
            TLazyTreeColumns& columns = c.columns;
            TColumnIndex column = t.d->FFocusedColumn;
            if (column < 0) {
                column = columns.GetFirstVisibleColumn();
            } else {
                // W holds the columns the page has passed, the current one comes on top: the
                // columns from the start to the current one must fit. Adding the column reached
                // instead left the start column out and counted the reached one twice, so a
                // page from a wide column ran past columns that were never in view.
                int w = columns.GetVisibleFixedWidth();
                for (;;) {
                    const TColumnIndex next = up ? columns.GetPreviousVisibleColumn(column)
                                                 : columns.GetNextVisibleColumn(column);
                    if (next < 0 || w + columns[column].Width() >= t.clientWidth()
                        || columns[next].Options().contains(coFixed))
                        break;
                    w += columns[column].Width();
                    column = next;
                }
            }
            t.SetFocusedColumn(column);
        }
    } else if (c.ctrl) {
        t.SetOffsetY(t.d->FOffsetY + (up ? 1 : -1) * t.clientHeight());
    } else if (!t.FFocusedNode) {
        t.SetFocusedNode(up ? t.GetFirstVisible(nullptr, true) : t.GetLastVisible(nullptr, true));
    } else {
        // As many rows as fit into the client, counted from the focused row.
        const auto height = [&t](PLazyNode n) { return int(t.GetNodeHeight(n)); };
        PLazyNode current = t.FFocusedNode;
        int sum = 0;
        for (;;) {
            PLazyNode next = up ? t.GetPreviousVisible(current, true)
                                : t.GetNextVisible(current, true);
            if (!next || sum + height(current) >= t.clientHeight())
                break;
            sum += up ? height(next) : height(current);
            current = next;
        }
        t.SetFocusedNode(current);
    }
    return TLTKeyOutcome::Moved;
}

TLTKeyOutcome TLTNavigation::upDown(TBaseLazyTree& t, const TLTNavigationKey& row,
                                    TLTNavigationContext& c)
{
    const bool up = !row.forward;
    if (c.ctrl) {
        t.SetOffsetY(t.d->FOffsetY + (up ? 1 : -1) * t.FDefaultNodeHeight);
        return TLTKeyOutcome::Moved;
    }
    PLazyNode newNode = nullptr;
    if (t.FFocusedNode)
        newNode = up ? t.GetPreviousVisible(t.FFocusedNode, true)
                     : t.GetNextVisible(t.FFocusedNode, true);
    else
        newNode = up ? t.GetLastVisible(nullptr, true) : t.GetFirstVisible(nullptr, true);
    if (!newNode) {
        t.InvalidateNode(t.FFocusedNode);
        return TLTKeyOutcome::Moved;
    }
    // An editor that refuses to end swallows the key.
    if (!t.EndEditNode())
        return TLTKeyOutcome::Swallowed;
    if (t.FFocusedNode && c.lastFocused && t.FRangeAnchor) {
        const int order = t.ComparePositions(c.lastFocused, t.FRangeAnchor, true);
        if (!c.extendSelection || (up ? order > 0 : order < 0))
            t.RemoveFromSelection(t.FFocusedNode);
    } else if (t.FFocusedNode && !c.extendSelection) {
        t.RemoveFromSelection(t.FFocusedNode);
    }
    if (t.d->FFocusedColumn < 0)
        t.d->FFocusedColumn = t.d->FHeader->MainColumn();
    t.SetFocusedNode(newNode);
    return TLTKeyOutcome::Moved;
}

TLTKeyOutcome TLTNavigation::leftRight(TBaseLazyTree& t, const TLTNavigationKey& row,
                                       TLTNavigationContext& c)
{
    const bool left = !row.forward;
    if (c.ctrl) {
        const int dir = c.rtl ? -1 : 1;
        t.SetOffsetX(t.d->FOffsetX + (left ? dir : -dir) * c.scrollWidth);
        return TLTKeyOutcome::Moved;
    }
    if (c.opt.SelectionOptions.contains(toExtendedFocus) && c.grid) {
        if (c.useColumns) {
            const TColumnIndex column =
                left ? c.columns.GetPreviousVisibleColumn(t.d->FFocusedColumn, true)
                     : c.columns.GetNextVisibleColumn(t.d->FFocusedColumn, true);
            if (column >= 0)
                t.SetFocusedColumn(column);
        }
        return TLTKeyOutcome::Moved;
    }
    PLazyNode focused = t.FFocusedNode;
    if (left) {
        if (focused && focused->has(vsExpanded) && focused->has(vsHasChildren) && c.noModifier) {
            t.ToggleNode(focused);
        } else if (!focused) {
            t.SetFocusedNode(t.GetFirstVisible(nullptr, true));
        } else if (focused->Parent != t.RootNode()) {
            if (c.extendSelection) {
                if (focused->Index > 0)
                    c.rangeToggle = true;
                else if (t.FRangeAnchor
                         && t.ComparePositions(focused->Parent, t.FRangeAnchor, true) > 0)
                    t.RemoveFromSelection(focused);
            }
            t.SetFocusedNode(focused->Parent);
        }
    } else {
        if (focused && !focused->has(vsExpanded) && focused->has(vsHasChildren) && c.noModifier) {
            t.ToggleNode(focused);
        } else if (!focused) {
            t.SetFocusedNode(t.GetFirstVisible(nullptr, true));
        } else if (PLazyNode child = t.GetFirstVisibleChild(focused)) {
            if (c.extendSelection && t.FRangeAnchor
                && t.ComparePositions(child, t.FRangeAnchor, true) < 0)
                t.RemoveFromSelection(focused);
            t.SetFocusedNode(child);
        }
    }
    return TLTKeyOutcome::Moved;
}

TLTKeyOutcome TLTNavigation::backspace(TBaseLazyTree& t, const TLTNavigationKey&,
                                       TLTNavigationContext&)
{
    if (t.FStates.contains(tsIncrementalSearching))
        t.DoStateChange({tsIncrementalSearchPending});
    else if (t.FFocusedNode && t.FFocusedNode->Parent != t.RootNode())
        t.SetFocusedNode(t.FFocusedNode->Parent);
    return TLTKeyOutcome::Moved;
}

TLTKeyOutcome TLTNavigation::tab(TBaseLazyTree& t, const TLTNavigationKey& row,
                                 TLTNavigationContext& c)
{
    // Moving between cells needs extended focus and header columns; without columns only the
    // selection follows.
    if (!c.opt.SelectionOptions.contains(toExtendedFocus) || !c.useColumns)
        return TLTKeyOutcome::Moved;
    TLazyTreeColumns& columns = c.columns;
    const bool forward = row.forward && !c.shift;
    PLazyNode node = t.FFocusedNode;
    TColumnIndex column = forward ? columns.GetNextVisibleColumn(t.d->FFocusedColumn, true)
                                  : columns.GetPreviousVisibleColumn(t.d->FFocusedColumn, true);
    while (column > NoColumn
           && !t.DoFocusChanging(t.FFocusedNode, node, t.d->FFocusedColumn, column))
        column = forward ? columns.GetNextVisibleColumn(column, true)
                         : columns.GetPreviousVisibleColumn(column, true);
    if (column > NoColumn) {
        t.SetFocusedNodeAndColumn(node, column);
        return TLTKeyOutcome::Moved;
    }
    // Tab walks the rows in the tree's order, a parent before its children, also where the
    // children are painted above it; it used to follow the painted order.
    node = node ? (forward ? t.GetNextVisible(node, false) : t.GetPreviousVisible(node, false))
                : nullptr;
    if (!node)
        return TLTKeyOutcome::Moved;
    column = forward ? columns.GetFirstVisibleColumn(true) : columns.GetLastVisibleColumn(true);
    t.SetFocusedNodeAndColumn(node, column);
    return TLTKeyOutcome::Moved;
}

bool TLTNavigation::run(TBaseLazyTree& t, const TLTNavigationKey& row, Qt::KeyboardModifiers mods)
{
    const TLazyTreeOptionSets& opt = t.options();
    TLTNavigationContext c{.opt = opt, .mods = mods, .columns = t.d->FHeader->Columns()};
    c.shift = mods.testFlag(Qt::ShiftModifier);
    c.ctrl = mods.testFlag(Qt::ControlModifier);
    c.alt = mods.testFlag(Qt::AltModifier);
    c.noModifier = !c.shift && !c.ctrl && !c.alt;
    const bool editing = t.FStates.contains(tsEditing);
    const bool multi = opt.SelectionOptions.contains(toMultiSelect);
    c.grid = opt.MiscOptions.contains(toGridExtensions);
    c.extendSelection = c.shift && multi && !editing;
    c.rangeToggle = c.extendSelection && row.rangeKey;
    const bool needInvalidate = c.rangeToggle || t.SelectedCount() > 1;
    const bool clearSel = c.noModifier || (c.grid && !c.shift) || !multi || row.clearsSelection;
    c.lastFocused = t.FFocusedNode;
    if (!c.lastFocused && !c.noModifier)
        c.lastFocused = t.GetFirstVisible(nullptr, true);
    if (!t.FRangeAnchor)
        t.FRangeAnchor = t.GetFirstSelected() ? t.GetFirstSelected() : t.GetFirst();
    c.rtl = t.UseRightToLeftReading();
    c.center = opt.SelectionOptions.contains(toCenterScrollIntoView);
    c.useColumns = t.d->FHeader->UseColumns();
    // Ctrl+Left and Ctrl+Right step as the wheel does sideways; without columns they used to
    // take the bar's arrow step instead of the indent.
    c.scrollWidth = c.columns.GetScrollWidth();

    if (row.step(t, row, c) == TLTKeyOutcome::Swallowed)
        return true;

    // The selection follows the focus.
    bool cleared = false;
    if (clearSel && (c.lastFocused != t.FFocusedNode || t.SelectedCount() != 1)) {
        t.ClearSelection();
        cleared = true;
    }
    if (c.noModifier) {
        t.FRangeAnchor = t.FFocusedNode;
        t.FLastSelectionLevel = t.FFocusedNode ? int(t.GetNodeLevel(t.FFocusedNode)) : -1;
    }
    if (t.FFocusedNode) {
        if (c.rangeToggle && c.lastFocused)
            t.ToggleSelection(c.lastFocused, t.FFocusedNode);
        if (t.FFocusedNode != c.lastFocused || cleared)
            t.AddToSelection(t.FFocusedNode);
    }
    if (needInvalidate)
        t.Invalidate();
    return true;
}

bool TBaseLazyTree::handleNavigationKey(int key, Qt::KeyboardModifiers mods)
{
    const TLTNavigationKey* row = findNavigationKey(key);
    return row && TLTNavigation::run(*this, *row, mods);
}

}  // namespace zfw
