#pragma once
// The option set of an older stored form of the tree: one set of names with the prefix "vo",
// which the current five option sets replaced.

#include "tree/core/LazyTrees.h"

#include <QStringList>

namespace zfw {

// Reads such a set: all five option sets (animation, auto, misc, paint, selection) are
// emptied, then each known name adds the option of the same name with "to" in place of "vo"
// to the set it belongs to now. Unknown names are skipped. Returns the number of names used.
int ReadOldOptions(const QStringList& names, TLazyTreeOptionSets& sets);

}  // namespace zfw
