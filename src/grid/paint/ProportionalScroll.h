#pragma once
// The proportional scroll information of the grid's bars: a range and page on the 0..127 scale
// whose thumb is as long as the visible share of the rows' (columns') pixel extent.

#include <optional>
#include <vector>

namespace zfw {

struct ProportionalInput {
    std::vector<int> fixedSizes;   // heights of the fixed rows (widths of the fixed columns)
    std::vector<int> normalSizes;  // of the normal ones, in order
    int firstVisible = 0;          // index into normalSizes of the first one in view
    int extent = 0;                // the grid's height (width)
    int lineWidth = 1;
};

struct ProportionalInfo {
    int max = 0;
    int page = 0;
    int pos = 0;
    bool operator==(const ProportionalInfo&) const = default;
};

// Nothing when there is nothing to scroll: no normal extent, everything in view, or a grid no
// taller than its fixed part.
std::optional<ProportionalInfo> proportionalScrollInfo(const ProportionalInput& in);

}  // namespace zfw
