#pragma once
// The tree's navigation keys as a table: one row per Qt key names the step that moves the focus
// (or the offsets) and how the selection follows the move. What every key shares (the state it
// starts from, the selection following the focus afterwards) is done once around the step, so a
// new key is a new row and its step, not another branch of one long switch.

#include <Qt>

#include <span>

namespace zfw {

class TBaseLazyTree;
struct TLTNavigationKey;
struct TLTNavigationContext;

// What a step leaves to the shared end: Moved lets the selection follow the focus; Swallowed
// ends the key there (an editor refused to end).
enum class TLTKeyOutcome : unsigned char { Moved, Swallowed };

using TLTNavigationStep = TLTKeyOutcome (*)(TBaseLazyTree& tree, const TLTNavigationKey& row,
                                            TLTNavigationContext& context);

struct TLTNavigationKey {
    int key;  // Qt::Key
    TLTNavigationStep step;
    // Towards the end of the rows or columns (Down, Right, End, PgDn, Tab), before any
    // mirroring right to left.
    bool forward;
    // With Shift and multi-select the rows between the old and the new focus toggle together.
    bool rangeKey;
    // The selection shrinks to the focused node whatever modifiers are held.
    bool clearsSelection;
};

// The rows of the table, and the row of a key (nil when the key does not navigate).
std::span<const TLTNavigationKey> navigationKeys();
const TLTNavigationKey* findNavigationKey(int key);

}  // namespace zfw
