#pragma once
// Byte traces of the fuzz decoder (GridOpsTrace.h) that once broke the grid's node rows, each
// run as the fuzz target runs it (5 x 12 grid, seeded by the trace's length). The data
// operations' table checks the grid after every step; the grid widget's table runs the traces
// on a grid and copies it through every writer that keeps folded rows.

#include <cstdint>
#include <ostream>
#include <vector>

namespace zfw::test {

struct TraceCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // At the end every hidden row is a folded node's (no filter is left and no row is hidden
    // on its own) and every node lies below the header row: folding and hiding can be checked
    // against each other, and a copy keeps every row and node.
    bool plainEnd;
};

// A failing row names itself rather than its bytes.
inline void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

// Steps (op, three argument bytes): Sort 00 (column, style % 20, rules), SortIndexed 01 (two
// columns, rules), Unsort 02, AddNode 07 (display row, span % 6), Contract 08, ExpandAll 0b,
// RemoveRows 0d, HideRows 0e and ShowRows 0f (real rows from, count - 1), InsertChild 11
// (display row, InsertAt 1 + b % 2), RemoveChild 12, RemoveNode 13.
inline const std::vector<TraceCase>& traceCases()
{
    static const std::vector<TraceCase> cases = {
        // Unsort moved the node row without its child row: the node ended up on the last row
        // with a span past the grid.
        {"UnsortAfterAddNode", {0x01, 0x01, 0x00, 0x00, 0x9a, 0xce, 0x0b, 0x11, 0x02}, true},
        {"UnsortAfterNestedNodes",
         {0x01, 0x02, 0x00, 0x00, 0x07, 0x02, 0x05, 0x00, 0x07, 0x03,
          0x02, 0x00, 0x07, 0x09, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00},
         true},
        // A node contracted and another one's rows sorted, then a node added among those rows.
        {"UnsortBesideContractedNode",
         {0x07, 0x01, 0x05, 0x00, 0x07, 0x08, 0x03, 0x00, 0x08, 0x08, 0x00, 0x00,
          0x01, 0x01, 0x00, 0x00, 0x07, 0x03, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00},
         true},
        // The same with a row of the node hidden on its own.
        {"UnsortAroundHiddenRowInNode",
         {0x07, 0x01, 0x05, 0x00, 0x0e, 0x04, 0x00, 0x00, 0x01, 0x01,
          0x00, 0x00, 0x07, 0x02, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00},
         false},
        // A folded node of span 0 added again: the new record said expanded while its rows
        // stayed hidden, held by nothing.
        {"AddNodeAgainOverItsFold",
         {0x07, 0x01, 0x00, 0x00, 0x08, 0x01, 0x00, 0x00, 0x07, 0x01, 0x00, 0x00},
         true},
        // RemoveChildRow and RemoveRows of a folded node row left its rows hidden for good.
        {"RemoveChildOfAFoldedNode",
         {0x07, 0x02, 0x03, 0x00, 0x08, 0x02, 0x00, 0x00, 0x12, 0x02, 0x00, 0x00},
         true},
        {"RemoveRowsOfAFoldedNode",
         {0x07, 0x02, 0x03, 0x00, 0x08, 0x02, 0x00, 0x00, 0x0d, 0x02, 0x00, 0x00},
         true},
        // Rows hidden inside the span when the node was added kept their level.
        {"AddNodeOverHiddenRows",
         {0x0e, 0x03, 0x01, 0x00, 0x07, 0x02, 0x04, 0x00, 0x0f, 0x03, 0x01, 0x00},
         true},
        // A second AddNode on one row raised its span's levels again.
        {"AddNodeTwiceOnOneRow",
         {0x07, 0x02, 0x03, 0x00, 0x07, 0x02, 0x05, 0x00, 0x07, 0x02, 0x02, 0x00},
         true},
        // A node over a folded one: the folded rows kept their level.
        {"AddNodeOverAFoldedNode",
         {0x07, 0x03, 0x03, 0x00, 0x08, 0x03, 0x00, 0x00, 0x07, 0x02, 0x05, 0x00, 0x0b, 0x00, 0x00,
          0x00},
         true},
        // InsertAt 2 from a group's last row put the new row past the group's end: the grown
        // span took in the row after the group instead.
        {"InsertChildPastTheGroupsEnd",
         {0x07, 0x02, 0x03, 0x00, 0x11, 0x04, 0x01, 0x00, 0x08, 0x02, 0x00, 0x00},
         true},
        // A group of span 0 takes a child row and still folds up to the next node.
        {"InsertChildInASpanZeroGroup",
         {0x07, 0x02, 0x00, 0x00, 0x07, 0x06, 0x02, 0x00, 0x11, 0x03, 0x00, 0x00, 0x08, 0x02, 0x00,
          0x00},
         true},
        // Spans that cross (6..8, 7..10, 9..11), then a sort inside the groups.
        {"CrossingSpansSorted",
         {0x07, 0x06, 0x03, 0x00, 0x07, 0x07, 0x04, 0x00, 0x07, 0x09, 0x03, 0x00, 0x01, 0x01, 0x00,
          0x00},
         true},
        // The header row made a node: an indexed sort and Unsort moved the rows under it.
        {"IndexedSortUnderANodeInTheHeaderRow",
         {0x07, 0x00, 0x04, 0x00, 0x01, 0x01, 0x02, 0x08},
         false},
        {"UnsortUnderANodeInTheHeaderRow",
         {0x00, 0x00, 0x01, 0x00, 0x07, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00},
         false},
        // A child row of a group whose last rows are hidden, with hidden rows after it: the
        // display place lay past the group's end.
        {"InsertChildBeforeHiddenRowsAfterTheGroup",
         {0x07, 0x02, 0x03, 0x00, 0x0e, 0x04, 0x02, 0x00, 0x11, 0x02, 0x01, 0x00, 0x0f, 0x04, 0x03,
          0x00},
         true},
        // Unsort moved rows in behind a node of span 0, which took them in.
        {"UnsortBehindASpanZeroNode",
         {0x01, 0x01, 0x02, 0x08, 0x07, 0x05, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00},
         true},
        {"UnsortBehindAGroupEndingInASpanZeroNode",
         {0x00, 0x00, 0x01, 0x00, 0x07, 0x05, 0x02, 0x00, 0x07, 0x01,
          0x04, 0x00, 0x07, 0x03, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00},
         true},
        // The node after a folded node of span 0 removed: the folded node reached over its
        // rows, which showed.
        {"RemoveTheNodeAfterAFoldedSpanZeroNode",
         {0x07, 0x03, 0x02, 0x00, 0x07, 0x01, 0x00, 0x00, 0x08, 0x01, 0x00, 0x00, 0x13, 0x02, 0x00,
          0x00},
         true},
        // The same unfolded, then sorted: the span of 0 reached past the group holding it,
        // whose sort moved rows across that group's end.
        {"SortASpanZeroNodeReachingPastItsGroup",
         {0x07, 0x06, 0x02, 0x00, 0x07, 0x01, 0x05, 0x00, 0x07, 0x03,
          0x00, 0x00, 0x13, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00},
         true},
        // The fuzz target's inputs fuzz/corpus/grid_ops/group_sort_*: a node added over rows a
        // filter hid, then a group sort, and spans that cross, then an indexed sort; each sort
        // carried a node with its span past the grid's end.
        {"GroupSortLevelMissedUnderFilter",
         {0x14, 0xff, 0xff, 0xff, 0xff, 0xff, 0x08, 0x00, 0x00, 0xbc, 0x07, 0x79,
          0xdd, 0x65, 0x6e, 0x00, 0x01, 0x02, 0xd9, 0x16, 0xa4, 0xd7, 0x00},
         true},
        {"GroupSortCrossingSpans",
         {0x27, 0xcc, 0x14, 0x75, 0x4d, 0x10, 0xa8, 0x2f, 0xc4, 0x68, 0x0f,
          0x01, 0x9a, 0xce, 0x0b, 0xf3, 0x9a, 0x27, 0x9a, 0x01, 0x01},
         false},
    };
    return cases;
}

}  // namespace zfw::test
