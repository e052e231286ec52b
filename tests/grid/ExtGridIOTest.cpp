#include "grid/ExtGrid.h"
#include "grid/GridBinGraphics.h"
#include "grid/io/BinRecords.h"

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

// Cell graphics of the plain kinds go into the binary file and come back; the node rows are
// counted again from what was loaded, not kept from before.
TEST(ExtGridIO, CellGraphicsTravelInTheBinaryFileAndNodesAreCountedAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("g.bin");
    TExtStringGrid a;
    a.SetColCount(3);
    a.SetRowCount(4);
    a.AddCheckBox(2, 1, true, false);
    for (const int r : {1, 3}) {
        TCellGraphic* g = CreateCellGraphic(a, 0, r);
        ASSERT_NE(g, nullptr);
        g->CellType = ctNode;
        g->CellBoolean = r == 3;
        g->CellValue = 2.5;
        g->CellHAlign = haCenter;
    }
    // A picture kind is not written: its picture would need a record of its own.
    CreateCellGraphic(a, 1, 2)->SetBitmap(QImage(2, 2, QImage::Format_RGB32), false, haLeft, vaTop);
    ASSERT_TRUE(a.SaveToBinFile(path).ok());

    TExtStringGrid b;
    b.FNumNodes = 5;
    ASSERT_TRUE(b.LoadFromBinFile(path).ok());
    EXPECT_TRUE(b.IsChecked(2, 1));
    EXPECT_TRUE(b.IsNode(1));
    EXPECT_FALSE(b.IsNode(2));
    EXPECT_TRUE(b.IsNode(3));
    EXPECT_EQ(b.FNumNodes, 2);
    const TCellGraphic* node = GetCellGraphic(b, 0, 3);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->CellBoolean);
    EXPECT_EQ(node->CellValue, 2.5);
    EXPECT_EQ(node->CellHAlign, haCenter);
    EXPECT_EQ(GetCellType(b, 1, 2), ctEmpty);
}

// A graphic record from a file names a kind this grid does not know or cannot rebuild, or an
// alignment no grid has: the kind is refused, the alignment left at its default.
TEST(ExtGridIO, HostileGraphicRecordsAreRefusedOrClamped)
{
    const auto readBack = [](const char* kind, qint64 index, TCellGraphic& g) {
        QByteArray bytes;
        BinRecordWriter w(bytes);
        w.begin("TGridGraphicIO");
        w.ident("CellGraphic.CellType", QString::fromLatin1(kind));
        w.integer("CellGraphic.CellIndex", index);
        w.ident("CellGraphic.CellHAlign", QStringLiteral("haSideways"));
        w.end();
        ByteReader in(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          std::size_t(bytes.size())));
        const auto record = readBinRecord(in);
        return record && readBinGraphic(*record, g);
    };
    TCellGraphic g;
    EXPECT_FALSE(readBack("ctNope", 1, g));
    EXPECT_FALSE(readBack("ctInterface", 1, g));
    ASSERT_TRUE(readBack("ctProgress", 70000, g));
    EXPECT_EQ(g.CellType, ctProgress);
    EXPECT_EQ(g.CellIndex, 70000);
    EXPECT_EQ(g.CellHAlign, haLeft);
}

}  // namespace
}  // namespace zfw
