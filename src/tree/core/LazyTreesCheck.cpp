// Check boxes: the state a click proposes, the change of a state with its propagation down to
// the children and up to the parents, radio groups, types, and the image index table.

#include "common/ScopeGuard.h"
#include "tree/core/LazyTrees.h"

namespace zfw {

namespace {

// Every state from csUncheckedDisabled onward in TCheckState's order counts as a disabled form.
bool isDisabledState(TCheckState s) { return s >= csUncheckedDisabled; }
bool isCheckBox(TCheckType t) { return t == ctTriStateCheckBox || t == ctCheckBox; }
bool isChecked(TCheckState s) { return s == csCheckedNormal || s == csCheckedDisabled; }
bool isUnchecked(TCheckState s) { return s == csUncheckedNormal || s == csUncheckedDisabled; }

}  // namespace

// Read-only refuses before OnChecking is asked; the handler gets newState by reference, so it can
// refuse the change or replace the state the caller then applies.
bool LazyTreeModel::DoChecking(PLazyNode node, TCheckState& newState)
{
    if (m_options.MiscOptions.contains(toReadOnly))
        return false;
    bool allowed = true;
    if (OnChecking)
        OnChecking(*this, node, newState, allowed);
    return allowed;
}

void LazyTreeModel::DoChecked(PLazyNode node)
{
    if (OnChecked)
        OnChecked(*this, node);
}

// Check boxes toggle between checked and unchecked, keeping the pressed form; mixed becomes
// checked and disabled forms stay as they are. A radio button proposes checked, a button
// unchecked, ctNone mixed.
TCheckState LazyTreeModel::DetermineNextCheckState(TCheckType type, TCheckState state)
{
    switch (type) {
    case ctTriStateCheckBox:
    case ctCheckBox:
        switch (state) {
        case csUncheckedNormal: return csCheckedNormal;
        case csUncheckedPressed: return csCheckedPressed;
        case csCheckedNormal: return csUncheckedNormal;
        case csCheckedPressed: return csUncheckedPressed;
        case csMixedNormal: return csCheckedNormal;
        case csMixedPressed: return csCheckedPressed;
        default: return state;
        }
    case ctRadioButton: return csCheckedNormal;
    case ctButton: return csUncheckedNormal;
    case ctNone: break;
    }
    return csMixedNormal;
}

// Disabled forms use their normal form's row and the disabled column; a tri-state box uses the
// check box rows, and mixed states use kMixed for any type. The other four states index kRadio or
// kCheckBox by their enum value, so they must be the enum's first four.
int LazyTreeModel::GetCheckImage(TCheckType type, TCheckState state, bool enabled, bool hot)
{
    // Columns: disabled, enabled, enabled and hot.
    struct Row {
        int disabled, normal, hot;
    };
    if (isDisabledState(state)) {
        state = TCheckState(state == csUncheckedDisabled ? csUncheckedNormal
                            : state == csCheckedDisabled ? csCheckedNormal
                                                         : csMixedNormal);
        enabled = false;
    }
    if (type == ctTriStateCheckBox)
        type = ctCheckBox;
    if (type == ctNone)
        return -1;
    static constexpr Row kMixed[2] = {{20, 17, 18}, {20, 19, 19}};
    static constexpr Row kCheckBox[4] = {{12, 9, 10}, {12, 11, 11}, {16, 13, 14}, {16, 15, 15}};
    static constexpr Row kRadio[4] = {{4, 1, 2}, {4, 3, 3}, {8, 5, 6}, {8, 7, 7}};
    static constexpr Row kButton[2] = {{24, 21, 22}, {24, 23, 23}};
    Row row{};
    if (state == csMixedNormal || state == csMixedPressed) {
        row = kMixed[state == csMixedPressed ? 1 : 0];
    } else if (type == ctButton) {
        row = kButton[(state == csUncheckedPressed || state == csCheckedPressed) ? 1 : 0];
    } else {
        row = (type == ctRadioButton ? kRadio : kCheckBox)[int(state)];
    }
    if (!enabled)
        return row.disabled;
    return hot ? row.hot : row.normal;
}

// Null, the root, an unchanged state and a node with vsDisabled are ignored; otherwise the state
// the handler allowed is applied.
void LazyTreeModel::SetCheckState(PLazyNode node, TCheckState value)
{
    if (!node || node == FRoot || node->CheckState == value || node->has(vsDisabled))
        return;
    if (DoChecking(node, value))
        DoCheckClick(node, value);
}

void LazyTreeModel::DoCheckClick(PLazyNode node, TCheckState newCheckState)
{
    if (ChangeCheckState(node, newCheckState))
        DoChecked(node);
}

// vsChecking marks the node while it changes, so reaching it again returns false; the guard clears
// it on any exit. An uninitialised node is changed even if its state already matches. Only the
// outermost call enters and leaves tsCheckPropagation.
bool LazyTreeModel::ChangeCheckState(PLazyNode node, TCheckState value)
{
    if (!node || node == FRoot || node->has(vsChecking))
        return false;
    node->States.include(vsChecking);
    ScopeGuard notChecking([node] { node->States.exclude(vsChecking); });
    if (!node->has(vsInitialized))
        InitNode(node);
    else if (node->CheckState == value)
        return false;
    if (FCheckPropagationCount++ == 0)
        DoStateChange({tsCheckPropagation});
    ScopeGuard propagationEnds([this] {
        if (--FCheckPropagationCount == 0)
            DoStateChange({}, {tsCheckPropagation});
    });
    const bool tracking = m_options.AutoOptions.contains(toAutoTristateTracking);
    // Children get the definite state through SetCheckState, so each child's handler may refuse;
    // the node's state is then derived from theirs. For example, checking three check box children
    // where one refuses leaves two checked and one unchecked, so csMixedNormal.
    if (node->CheckType == ctTriStateCheckBox && tracking && node->ChildCount > 0
        && (value == csCheckedNormal || value == csUncheckedNormal)) {
        const bool checking = value == csCheckedNormal;
        for (PLazyNode c = GetFirstChild(node); c; c = GetNextSibling(c)) {
            if (isCheckBox(c->CheckType) && !isDisabledState(c->CheckState))
                SetCheckState(c, value);
        }
        int unchecked = 0, checked = 0, mixed = 0;
        for (PLazyNode c = node->FirstChild; c; c = c->NextSibling) {
            if (!isCheckBox(c->CheckType))
                continue;
            // Checking counts only the enabled forms; unchecking counts the disabled ones too.
            const TCheckState s = c->CheckState;
            if (checking ? s == csUncheckedNormal : isUnchecked(s))
                ++unchecked;
            else if (checking ? s == csCheckedNormal : isChecked(s))
                ++checked;
            else if (s == csMixedNormal)
                ++mixed;
        }
        // Any mixed child, or checked beside unchecked, gives mixed; checked with no unchecked
        // gives checked; no checked child leaves the requested value.
        if (mixed > 0)
            value = csMixedNormal;
        else if (checked > 0)
            value = unchecked > 0 ? csMixedNormal : csCheckedNormal;
    }
    // Every radio sibling, the node among them, is cleared before the node gets its value below,
    // so the whole tree is repainted.
    if (node->CheckType == ctRadioButton && value == csCheckedNormal) {
        for (PLazyNode s = node->Parent->FirstChild; s; s = s->NextSibling) {
            if (s->CheckType == ctRadioButton)
                s->CheckState = csUncheckedNormal;
        }
        Invalidate();
    }
    node->CheckState = value;
    PLazyNode parent = node->Parent;
    if (parent != FRoot && !parent->has(vsInitialized))
        InitNode(parent);
    // A parent that is itself mid-change (vsChecking, as during the downward pass above) is not
    // recomputed per child; it derives its state once from all of them.
    if (tracking && parent != FRoot && !parent->has(vsChecking) && !parent->has(vsDisabled)
        && isCheckBox(node->CheckType) && parent->CheckType == ctTriStateCheckBox) {
        // The node has changed whatever the parent's handler answers: the parent's refusal of
        // its derived state used to swallow the node's own OnChecked as well.
        CheckParentCheckState(node, value);
    }
    InvalidateNode(node);
    return true;
}

// The parent's state comes from its check box children, the node counted with its new state: none
// checked or mixed gives unchecked, all checked gives checked, anything else mixed. It passes the
// parent's handler and DoCheckClick, so the change can carry on upward.
bool LazyTreeModel::CheckParentCheckState(PLazyNode node, TCheckState newCheckState)
{
    PLazyNode parent = node->Parent;
    int count = 0, checkedCount = 0;
    bool anyMixed = false;
    for (PLazyNode c = parent->FirstChild; c; c = c->NextSibling) {
        if (!isCheckBox(c->CheckType))
            continue;
        const TCheckState s = c == node ? newCheckState : c->CheckState;
        ++count;
        // A sibling held down (its box pressed) counts as the state it shows.
        if (isChecked(s) || s == csCheckedPressed)
            ++checkedCount;
        if (s == csMixedNormal)
            anyMixed = true;
    }
    TCheckState state = csUncheckedNormal;
    if (checkedCount > 0 || anyMixed)
        state = checkedCount < count ? csMixedNormal : csCheckedNormal;
    const bool allowed = DoChecking(parent, state);
    if (allowed)
        DoCheckClick(parent, state);
    return allowed;
}

// Leaving the tri-state type clears a mixed state. With tracking, a check box under a tri-state
// parent takes the parent's definite state through SetCheckState; a mixed parent leaves it as it
// is.
void LazyTreeModel::SetCheckType(PLazyNode node, TCheckType value)
{
    if (!node || node == FRoot || node->CheckType == value
        || m_options.MiscOptions.contains(toReadOnly))
        return;
    node->CheckType = value;
    if ((node->CheckState == csMixedNormal || node->CheckState == csMixedPressed)
        && value != ctTriStateCheckBox)
        node->CheckState = csUncheckedNormal;
    PLazyNode parent = node->Parent;
    if (m_options.AutoOptions.contains(toAutoTristateTracking) && isCheckBox(value)
        && parent != FRoot) {
        if (!parent->has(vsInitialized))
            InitNode(parent);
        if (parent->CheckType == ctTriStateCheckBox) {
            if (isUnchecked(parent->CheckState))
                SetCheckState(node, csUncheckedNormal);
            else if (isChecked(parent->CheckState))
                SetCheckState(node, csCheckedNormal);
        }
    }
    InvalidateNode(node);
}

// SetCheckState skips the root and vsDisabled nodes, so they keep their state; unchecking a
// tri-state node may uncheck its children before the walk reaches them.
void LazyTreeModel::ClearChecked()
{
    for (PLazyNode run = FRoot->FirstChild; run; run = GetNextNoInit(run, false)) {
        if (run->CheckState != csUncheckedNormal)
            SetCheckState(run, csUncheckedNormal);
    }
}

// Only csCheckedNormal counts, not the disabled or pressed checked forms.
std::uint32_t LazyTreeModel::CheckedCount()
{
    std::uint32_t count = 0;
    for (PLazyNode run = GetFirstChecked(csCheckedNormal); run;
         run = GetNextChecked(run, csCheckedNormal))
        ++count;
    return count;
}

// The guards end the update and then the busy cursor even if a handler throws; excludeDisabled
// skips nodes whose check state is a disabled form.
void LazyTreeModel::SetCheckStateForAll(TCheckState state, bool selectedOnly, bool excludeDisabled)
{
    SetCursorBusy(true);
    ScopeGuard cursor([this] { SetCursorBusy(false); });
    BeginUpdate();
    ScopeGuard endUpdate([this] { EndUpdate(); });
    PLazyNode run = selectedOnly ? GetFirstSelected() : GetFirst();
    while (run) {
        if (!excludeDisabled || !isDisabledState(run->CheckState))
            SetCheckState(run, state);
        run = selectedOnly ? GetNextSelected(run) : GetNext(run);
    }
}

}  // namespace zfw
