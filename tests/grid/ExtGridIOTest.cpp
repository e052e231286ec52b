#include "grid/ExtGrid.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// The grid's own methods reach the exchange with its settings: a CSV and a binary file saved
// by one grid load into another with every text.
TEST(ExtGridIO, FilesSavedByOneGridLoadIntoAnother)
{
    QTemporaryDir dir;
    TExtStringGrid a;
    a.SetColCount(3);
    a.SetRowCount(3);
    a.SetCells(1, 1, "x,y");
    a.SetCells(2, 2, "line\r\nbreak");
    a.Delimiter = QChar(';');
    ASSERT_TRUE(a.SaveToCSV(dir.filePath("a.csv")).ok());
    ASSERT_TRUE(a.SaveToBinFile(dir.filePath("a.bin")).ok());

    TExtStringGrid b;
    b.Delimiter = QChar(';');
    ASSERT_TRUE(b.LoadFromCSV(dir.filePath("a.csv")).ok());
    EXPECT_EQ(b.Cells(1, 1), "x,y");
    EXPECT_EQ(b.Cells(2, 2), "line\r\nbreak");

    TExtStringGrid c;
    ASSERT_TRUE(c.LoadFromBinFile(dir.filePath("a.bin")).ok());
    EXPECT_EQ(c.Cells(2, 2), "line\r\nbreak");
    EXPECT_EQ(c.store().RowCount(), 3);

    const GridIOResult r = c.LoadFromFile(dir.filePath("missing.txt"));
    EXPECT_TRUE(r.message.contains("missing.txt"));
}

}  // namespace
}  // namespace zfw
