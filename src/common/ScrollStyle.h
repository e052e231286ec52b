#pragma once
// Which scroll bars a control shows, shared by the grid, the tree and the memo drop-down: one
// definition, so that a window may use them together.

#include <cstdint>

namespace zfw {

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

}  // namespace zfw
