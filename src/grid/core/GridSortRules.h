#pragma once
// The rules a sort follows, as the grid's sort settings hold them: the grid's TSortSettings
// derives from this, so the sorter reads the grid's own fields in place, and widget-free users
// (tests, fuzzers, benchmarks) make one of their own.

namespace zfw {

enum class TSortBlankPosition { blFirst, blLast };

struct GridSortRules {
    // Ties go to the next column on the right.
    bool Full = true;
    // Only the sort column's cells move.
    bool SingleColumn = false;
    // Empty cells stay first or last (BlankPos) whatever the direction.
    bool IgnoreBlanks = false;
    TSortBlankPosition BlankPos = TSortBlankPosition::blFirst;
    // The style starts as ssAutomatic.
    bool AutoFormat = true;
    // The default text style ignores case.
    bool IgnoreCase = false;
    // Column 0 keeps its texts in place (with fixed columns).
    bool NormalCellsOnly = false;
    // Compare display texts, else the stored raw texts.
    bool SortOnVirtualCells = true;
};

}  // namespace zfw
