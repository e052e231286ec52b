#pragma once
// A special editor (a combo, an edit link, a drop-down) writes its value into the cell before
// the value is validated, and a refusal writes the old text back. Outside a text edit those two
// writes would be two undo steps for a value that was never accepted. While the value is being
// validated, the history keys the writes of that one cell alike, so they make one entry (none
// when the cell ends as it was).

#include "grid/core/ExtGridUndoRedo.h"

#include <functional>
#include <utility>

namespace zfw {

struct UnvalidatedUndoKey {
    std::function<quint64(int, int)> outer;
    int col = 0;
    int row = 0;
    quint64 key = 0;

    quint64 operator()(int ACol, int ARow) const
    {
        // An open text edit keeps its own key: its writes already make one entry.
        if (const quint64 k = outer ? outer(ACol, ARow) : 0)
            return k;
        return ACol == col && ARow == row ? key : 0;
    }

    // Until endUnvalidatedWrites, writes of (ACol, ARow) outside a text edit share one key.
    static void begin(TExtGridUndoRedo* undo, int ACol, int ARow)
    {
        if (!undo)
            return;
        end(undo);
        // The top bit keeps the key apart from the editing numbers; the entry count keeps it
        // apart from an earlier entry of the same cell.
        const quint64 key = (quint64(1) << 63) | quint64(undo->Items().size());
        undo->MergeKey = UnvalidatedUndoKey{std::move(undo->MergeKey), ACol, ARow, key};
    }

    static void end(TExtGridUndoRedo* undo)
    {
        if (!undo)
            return;
        if (auto* k = undo->MergeKey.target<UnvalidatedUndoKey>())
            undo->MergeKey = std::move(k->outer);
    }
};

}  // namespace zfw
