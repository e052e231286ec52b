#pragma once
// The name a tree's messages give it: the class the caller made, not the base class.

#include <string>

namespace zfw {

class LazyTreeModel;

// The unqualified name of the tree's most derived class.
std::string lazyTreeClassName(const LazyTreeModel& tree);

// Initial user data was given to a tree whose nodes have no room for a pointer.
[[noreturn]] void lazyTreeNoRoomForUserData(const LazyTreeModel& tree);

}  // namespace zfw
