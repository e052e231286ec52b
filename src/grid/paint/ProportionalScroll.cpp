#include "grid/paint/ProportionalScroll.h"

#include <algorithm>

namespace zfw {

std::optional<ProportionalInfo> proportionalScrollInfo(const ProportionalInput& in)
{
    const long long w = in.lineWidth;
    long long fixed = w;
    for (const int s : in.fixedSizes)
        fixed += w + s;
    long long total = w;
    long long above = w;
    for (std::size_t i = 0; i < in.normalSizes.size(); ++i) {
        total += w + in.normalSizes[i];
        if (int(i) < in.firstVisible)
            above += w + in.normalSizes[i];
    }
    if (total <= 0 || in.normalSizes.empty())
        return std::nullopt;
    // The old computation went on with a grid lower than its fixed rows and set a negative
    // page; such a grid has nothing to scroll.
    if (in.extent <= fixed)
        return std::nullopt;
    const float e = float(in.extent - fixed) / float(total);
    if (e >= 0.9999f)
        return std::nullopt;
    ProportionalInfo info;
    info.max = int((e + 127.0f) / (1.0f - e));
    // The position could exceed the 0..127 scale and the page fall below one; both are kept
    // on the scale.
    info.page = std::max(1, info.max - 126);
    info.pos = in.extent < total ? int(double(above) / double(total - in.extent) * 128.0) : 127;
    info.pos = std::clamp(info.pos, 0, 127);
    return info;
}

}  // namespace zfw
