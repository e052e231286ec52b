/*
 * Computes column widths on plain integer lists: fitting a range of columns to the grid's width,
 * the width of a stretch column, proportional user sizing, and widths rescaled after the grid is
 * resized. Each function works on its own copy of the widths it is given and returns that copy, so
 * no state is shared between calls. fitColumnWidths works in three steps: it scales the range in
 * two rounding passes, spreads any leftover pixels evenly over the range, and then gives the
 * remainder to one column.
 */
#include "grid/settings/GridSizing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zfw {

namespace {

// Halves go to the even neighbour, as the platform's rounding did.
int roundEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

std::vector<int> fitColumnWidths(const FitColumnsInput& in)
{
    std::vector<int> w = in.widths;
    if (w.empty())
        return w;
    const int n = int(w.size());
    const int first = std::max(0, in.first);
    const int last = std::min(n - 1, in.last);
    const auto rangeSum = [&] {
        long long s = 0;
        for (int c = first; c <= last; ++c)
            s += w[std::size_t(c)];
        return s;
    };
    const auto outsideSum = [&] {
        long long s = 0;
        for (int c = 0; c < n; ++c)
            if (c < first || c > last)
                s += w[std::size_t(c)];
        return s;
    };

    // With a single column, the rest step below also adds 5 - border to it, because rest =
    // gridWidth - (gridWidth - scrollBar - 5) - scrollBar - border.
    if (n < 2) {
        w[0] = in.gridWidth - in.scrollBar - 5;
    } else {
        const long long available = in.gridWidth - outsideSum();
        const long long sum = rangeSum();
        // A range that already fills exactly is returned at once, skipping the rest step.
        if (sum == available - in.scrollBar - in.border)
            return w;
        // The old fit divided by the sum unguarded: an empty range or all-zero widths gave a
        // division by zero. Such a range is not scaled; it only receives the rest below.
        if (sum > 0) {
            const double ratio = double(available - in.scrollBar - in.border) / double(sum);
            long long total = 0;
            for (int c = first; c <= last; ++c)
                total += roundEven(w[std::size_t(c)] * ratio);
            // The second ratio is derived from the rounded total. Example: widths {10,10,10} with
            // a target of 100 give 3.333 and per-column 33, total 99; ratio2 is 3.3, giving
            // {33,33,33}.
            const double ratio2 = double(total) / double(sum);
            for (int c = first; c <= last; ++c)
                w[std::size_t(c)] = roundEven(w[std::size_t(c)] * ratio2);
        }
    }

    // What is left to fill, counted from the widths as they are now.
    long long rest = in.gridWidth - outsideSum() - rangeSum() - in.scrollBar - in.border;
    const int count = last - first + 1;
    // Spreading only happens when more pixels are left than there are columns. In the example
    // above, rest is 1 and count is 3, so nothing is spread.
    if (count > 1 && count < rest) {
        const long long each = rest / count;
        for (int c = first; c <= last; ++c)
            w[std::size_t(c)] += int(each);
        rest -= each * count;
    }
    int widest = 0;
    if (count > 0) {
        widest = first;
        for (int c = first; c <= last; ++c)
            if (w[std::size_t(c)] > w[std::size_t(widest)])
                widest = c;
    }
    // The widest column gets the remainder, giving {34,33,33} in the example. An empty range sends
    // it to column 0.
    w[std::size_t(widest)] += int(rest);
    return w;
}

int stretchedColumnWidth(const std::vector<int>& widths, int column, int clientWidth,
                         int defaultWidth, bool scrolledFullyLeft)
{
    if (widths.size() == 1)
        return clientWidth;
    if (column < 0 || column >= int(widths.size()))
        return 0;
    long long others = 0;
    for (int c = 0; c < int(widths.size()); ++c)
        if (c != column)
            others += widths[std::size_t(c)];
    // Example: widths {100,50,80}, column 2 and client width 300 give others = 150, so the result
    // is 149.
    if (clientWidth > others)
        return int(clientWidth - others - 1);
    return scrolledFullyLeft ? defaultWidth : widths[std::size_t(column)];
}

std::vector<int> proportionalUserSizes(const std::vector<int>& sizes, int first, int sized,
                                       int from)
{
    std::vector<int> out = sizes;
    if (from <= 0 || sized < 0 || sized >= int(sizes.size()))
        return out;
    // Example: sizes {40,60,20}, sized 1 and from 30 give a ratio of 2, so the result is
    // {80,60,40}. Sizes before `first` are not changed.
    const double ratio = double(sizes[std::size_t(sized)]) / from;
    for (int i = std::max(0, first); i < int(sizes.size()); ++i)
        if (i != sized)
            out[std::size_t(i)] = int(std::nearbyint(sizes[std::size_t(i)] * ratio));
    return out;
}

std::vector<int> synchedColumnWidths(const std::vector<int>& present,
                                     const std::vector<int>& recorded, int origWidth, int newWidth,
                                     int first, int last)
{
    std::vector<int> out = present;
    if (origWidth <= 0)
        return out;
    const double factor = double(newWidth) / origWidth;
    // The end is bounded by both vectors, so neither one is indexed past its size.
    const int end = std::min({last, int(present.size()) - 1, int(recorded.size()) - 1});
    for (int c = std::max(0, first); c <= end; ++c)
        out[std::size_t(c)] = std::max(0, int(recorded[std::size_t(c)] * factor));
    return out;
}

}  // namespace zfw
