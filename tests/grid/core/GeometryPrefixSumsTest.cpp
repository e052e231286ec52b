// The layout's row and column offsets over the cell store that owns the sizes: after every kind
// of change the store makes to heights, widths, counts and the order of rows, the offset of a
// row a million rows down equals the heights above it added up.

#include "grid/core/CellStore.h"
#include "grid/core/FrameworkGridGeometry.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace zfw {
namespace {

constexpr int kRows = 1000000;

std::int64_t heightsAbove(const CellStore& store, int row)
{
    std::int64_t sum = 0;
    for (int r = 0; r < row; ++r)
        sum += store.RowHeights(r);
    return sum;
}

std::int64_t widthsBefore(const CellStore& store, int col)
{
    std::int64_t sum = 0;
    for (int c = 0; c < col; ++c)
        sum += store.ColWidths(c);
    return sum;
}

struct SumsCase {
    std::string name;
    std::function<void(CellStore&)> change;
};

class GeometryPrefixSums : public ::testing::TestWithParam<SumsCase> {};

TEST_P(GeometryPrefixSums, FollowTheStoreAfterEachChange)
{
    CellStore store(6, kRows);
    store.SetDefaultRowHeight(21);
    for (int r = 0; r < kRows; r += 997)
        store.SetRowHeights(r, 5 + r % 40);
    FrameworkGridGeometry geo;
    geo.setSizeSource(&store);
    // Read once before the change, so that stale sums would show.
    ASSERT_EQ(geo.rowOffset(kRows - 1), heightsAbove(store, kRows - 1));

    GetParam().change(store);

    const int last = store.RowCount() - 1;
    for (int row : {0, 1, 2, 500000, last - 1, last})
        EXPECT_EQ(geo.rowOffset(row), heightsAbove(store, row)) << "row " << row;
    EXPECT_EQ(geo.rowOffset(store.RowCount()), heightsAbove(store, store.RowCount()));
    for (int col = 0; col <= store.ColCount(); ++col)
        EXPECT_EQ(geo.colOffset(col), widthsBefore(store, col)) << "col " << col;
}

const SumsCase kChanges[] = {
    {"Nothing", [](CellStore&) {}},
    {"OneHeightNearTheTop", [](CellStore& s) { s.SetRowHeights(3, 90); }},
    {"OneHeightAtTheBottom", [](CellStore& s) { s.SetRowHeights(kRows - 2, 70); }},
    {"DefaultHeight", [](CellStore& s) { s.SetDefaultRowHeight(17); }},
    {"FixedRowHeight",
     [](CellStore& s) {
         s.SetFixedRows(2);
         s.SetFixedRowHeight(40);
     }},
    {"InsertRows", [](CellStore& s) { s.InsertRowsAt(10, 3); }},
    {"DeleteRows", [](CellStore& s) { s.DeleteRowsAt(0, 2); }},
    {"MoveRows", [](CellStore& s) { s.MoveRowsAt(0, 500000, 2); }},
    {"PermuteRows",
     [](CellStore& s) {
         s.PermuteRowsAt(996, {998, 997, 996});
     }},
    {"HideAndShowRows",
     [](CellStore& s) {
         s.HideRows(990, 1000);
         s.UnHideRows(995, 995);
     }},
    {"RowCount", [](CellStore& s) { s.SetRowCount(kRows - 5); }},
    {"ColumnWidthAndHidden",
     [](CellStore& s) {
         s.SetColWidths(2, 7);
         s.HideColumns(1, 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, GeometryPrefixSums, ::testing::ValuesIn(kChanges),
                         test::CaseName());

// The geometry's own sizes (a framework grid on its own) keep their sums the same way.
TEST(GeometryPrefixSumsOwn, FollowTheGeometrysOwnSetters)
{
    FrameworkGridGeometry geo;
    geo.SetRowCount(1000);
    geo.SetDefaultRowHeight(20);
    EXPECT_EQ(geo.rowOffset(999), 999 * 20);
    geo.SetRowHeights(0, 50);
    EXPECT_EQ(geo.rowOffset(999), 998 * 20 + 50);
    geo.SetRowCount(10);
    EXPECT_EQ(geo.rowOffset(10), 9 * 20 + 50);
    EXPECT_EQ(geo.rowOffset(99), geo.rowOffset(10));  // taken into 0..count
    EXPECT_EQ(geo.rowOffset(-1), 0);
    FrameworkGridGeometry copy;
    copy.SetRowCount(3);
    ASSERT_EQ(copy.rowOffset(3), 3 * 24);
    copy = geo;
    EXPECT_EQ(copy.rowOffset(10), geo.rowOffset(10));
}

}  // namespace
}  // namespace zfw
