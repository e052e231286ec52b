/*
 * Tests the grid's binary format, in which records begin with TPF0: a grid record followed by one
 * record per cell, written from a cell range and read back into a grid. Golden byte checks pin
 * exact output. Round trips cover random texts, placement, clipping, hidden columns, merged areas
 * and cell properties. Cut, altered and hostile input must end in an error or a partial result,
 * and the store must stay consistent. IOGrid pairs a store with its io, and tests write through
 * one and read through the other.
 */
#include "GridIOTestSupport.h"

#include "grid/io/BinRecords.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace zfw {
namespace {

using test::IOGrid;

// Bytes of range r as a stream, the form that loadBinBytes and pasteCellsAt read back.
QByteArray rectBytes(IOGrid& g, TCellRange r) { return g.io.binBytes(r); }

TEST(BinStream, GoldenOneEmptyCellIsTwoRecords)
{
    IOGrid g(1, 1);
    // One empty cell gives a grid record and a cell record, so TPF0 occurs exactly twice.
    const QByteArray b = rectBytes(g, {0, 0, 0, 0});
    test::expectGolden("binstream_1x1_empty.bin", b);
    // The cell record has Col, Row and HasProp but no Cell entry.
    EXPECT_FALSE(b.contains("Cell\x06")) << b.toHex().toStdString();
    EXPECT_EQ(b.count("TPF0"), 2);
}

TEST(BinStream, GoldenStringTagsAndExtended)
{
    IOGrid g(3, 1);
    // Three texts picked to need different string forms: 300 ASCII letters, one non-ASCII letter,
    // and a mix of both.
    g.fill({{QString(300, 'a'), QString::fromUtf8("é"), QString::fromUtf8("aé")}});
    test::expectGolden("binstream_string_tags.bin", rectBytes(g, {0, 0, 2, 0}));
    const QByteArray b = rectBytes(g, {0, 0, 2, 0});
    // The 300-letter text shows its length 300, which is 0x012C, as four little-endian bytes after
    // the tag byte.
    EXPECT_TRUE(
        b.contains(QByteArray("\x04"
                              "Cell\x0C\x2C\x01\x00\x00",
                              9)));
    EXPECT_TRUE(
        b.contains(QByteArray("\x04"
                              "Cell\x12\x01\x00\x00\x00\xE9\x00",
                              11)));
    EXPECT_TRUE(
        b.contains(QByteArray("\x04"
                              "Cell\x14\x03\x00\x00\x00"
                              "a\xC3\xA9",
                              13)));

    // Ten bytes for 1.0: a mantissa with only its top bit set, then the exponent 0x3FFF in the
    // last two bytes.
    const auto one = doubleToExtended(1.0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(one.data()), 10).toHex(' '),
              "00 00 00 00 00 00 00 80 ff 3f");
    // Each double comes back equal through the ten-byte form, including zero, the subnormal 1e-310
    // and 1e300.
    for (const double v : {1.0, -2.5, 0.0, 1e-310, 3.14159, 1e300})
        EXPECT_EQ(extendedToDouble(doubleToExtended(v)), v) << v;
}

TEST(BinStream, GoldenPropertiesRecord)
{
    IOGrid g(2, 1);
    g.fill({{"x", "y"}});
    // Only cell (1, 0) gets properties, so the reload must find them there and none at (0, 0).
    TCellProperties* p = g.store.GetCellProperties(1, 0);
    p->BrushColor = clRed;
    p->FontColor = 0x123456;
    p->FontStyle = fsBold | fsUnderline;
    p->ReadOnly = true;
    p->Alignment = taCenter;
    p->FontName = "Sans";
    test::expectGolden("binstream_properties.bin", rectBytes(g, {0, 0, 1, 0}));

    IOGrid t(2, 1);
    ASSERT_TRUE(t.io.loadBinBytes({0, 0}, rectBytes(g, {0, 0, 1, 0}), "b").ok());
    const TCellProperties* q = t.store.GetGridObject(1, 0);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->BrushColor, clRed);
    EXPECT_EQ(q->FontColor, 0x123456u);
    EXPECT_EQ(q->FontStyle, fsBold | fsUnderline);
    EXPECT_TRUE(q->ReadOnly);
    EXPECT_EQ(q->Alignment, taCenter);
    EXPECT_EQ(q->FontName, "Sans");
    EXPECT_EQ(t.store.GetGridObject(0, 0), nullptr);
}

TEST(BinStream, RandomGridsRoundTripEveryText)
{
    std::mt19937 rng(11);
    // Separators, a quote, control characters, and UTF-8 of two, three and four bytes (𝄞 is a
    // surrogate pair in QString); the space is appended because split on ' ' removes it.
    const QStringList alphabet = QString::fromUtf8("a b , ; \" \t \r \n é ж € 𝄞").split(' ') << " ";
    for (int round = 0; round < 30; ++round) {
        // Sizes run from 1 to 5 each way, and the fixed seed 11 makes every run draw the same
        // grids.
        const int cols = 1 + int(rng() % 5);
        const int rows = 1 + int(rng() % 5);
        IOGrid src(cols, rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                QString t;
                // Each cell gets 0 to 6 pieces, so empty cells occur as well.
                for (int i = int(rng() % 7); i > 0; --i)
                    t += alphabet[int(rng() % alphabet.size())];
                src.store.SetCellEx(c, r, t);
            }
        // A text that starts with U+FEFF keeps it (UTF-8 strings used to drop it).
        src.store.SetCellEx(0, 0, QChar(0xFEFF) + src.store.GetCellEx(0, 0) + QChar(0xE9));
        src.store.SetColWidths(0, 33);
        // The target starts at 1 x 1 and must take its size from the stream.
        IOGrid dst(1, 1);
        QBuffer b;
        b.open(QIODevice::ReadWrite);
        src.io.SaveToBinStream(b);
        b.seek(0);
        ASSERT_TRUE(dst.io.LoadFromBinStream(b).ok());
        EXPECT_EQ(dst.texts(), src.texts()) << round;
        EXPECT_EQ(dst.store.ColWidths(0), 33);
    }
}

TEST(BinStream, NonFullStreamGoesToThePointAndClipsAtTheEdge)
{
    IOGrid src(4, 4);
    src.fill({{}, {"", "a", "b"}, {"", "c", "d"}, {"", "e", "f"}});
    // Columns 1 to 2 and rows 1 to 3 make a block 2 wide and 3 tall. Landing at (5, 7) in a 7 x 9
    // grid, both columns fit but only rows 7 and 8 do, so "a" lands at (5, 7), "d" at (6, 8), and
    // the row holding "e" and "f" is cut off.
    const QByteArray b = rectBytes(src, {1, 1, 2, 3});
    IOGrid dst(7, 9);
    ASSERT_TRUE(dst.io.loadBinBytes({5, 7}, b, "p").ok());
    EXPECT_EQ(dst.store.GetCellEx(5, 7), "a");
    EXPECT_EQ(dst.store.GetCellEx(6, 8), "d");
    EXPECT_EQ(dst.store.RowCount(), 9);
    // Rows 9 and beyond lie outside: dropped, not stored in slots beyond the counts.
    EXPECT_EQ(dst.store.ColCount(), 7);
    // After the grid grows, row 9 reads empty, which shows the clipped row was stored nowhere.
    dst.store.SetRowCount(10);
    EXPECT_EQ(dst.store.GetGridCell(5, 9), "");
}

TEST(BinStream, FullGridWithoutFixedCellsKeepsEveryPosition)
{
    IOGrid src(3, 3);
    src.store.SetFixedRows(1);
    src.store.SetFixedCols(1);
    src.fill({{"h", "h1", "h2"}, {"r1", "a", "b"}, {"r2", "c", "d"}});
    // Without fixed cells, range() starts past them, yet the full-grid load still restores a 3 x 3
    // grid with "a" at (1, 1).
    src.io.settings().SaveFixedCells = false;
    const SaveRange sr = src.io.range();
    const QByteArray b = rectBytes(src, {sr.StartCol, sr.StartRow, sr.EndCol, sr.EndRow});
    IOGrid dst(1, 1);
    ASSERT_TRUE(dst.io.loadBinBytes({0, 0}, b, "f").ok());
    EXPECT_EQ(dst.store.ColCount(), 3);
    EXPECT_EQ(dst.store.RowCount(), 3);
    EXPECT_EQ(dst.store.GetCellEx(2, 2), "d");
    EXPECT_EQ(dst.store.GetCellEx(1, 1), "a");
}

TEST(BinStream, OmittedPropertiesAreDefaultsNotTheCellBefore)
{
    // Two cells with properties: the second record lacks the font name the first had.
    IOGrid src(2, 1);
    src.store.GetCellProperties(0, 0)->FontName = "Mono";
    src.store.GetCellProperties(1, 0)->BrushColor = clBlue;
    IOGrid dst(2, 1);
    ASSERT_TRUE(dst.io.loadBinBytes({0, 0}, rectBytes(src, {0, 0, 1, 0}), "d").ok());
    EXPECT_EQ(dst.store.GetGridObject(0, 0)->FontName, "Mono");
    // (1, 0) has the default empty font name, even though the record before it carried "Mono".
    EXPECT_EQ(dst.store.GetGridObject(1, 0)->FontName, "");
    EXPECT_EQ(dst.store.GetGridObject(1, 0)->BrushColor, clBlue);
}

TEST(BinStream, TruncatedAndFlippedInputEndsWithAnErrorOrAPartialResult)
{
    IOGrid src(3, 2);
    src.fill({{"a", QString::fromUtf8("é"), "c"}, {"d", "e", QString(300, 'f')}});
    src.store.GetCellProperties(1, 1)->FontName = "X";
    const QByteArray b = rectBytes(src, {0, 0, 2, 1});
    // Every prefix from empty to one byte short: when a load fails, its offset must lie within the
    // n bytes given.
    for (int n = 0; n < b.size(); ++n) {
        IOGrid dst(3, 2);
        const GridIOResult r = dst.io.loadBinBytes({0, 0}, b.left(n), "t");
        if (!r.ok()) {
            EXPECT_GE(r.offset, 0);
            EXPECT_LE(r.offset, n);
        }
    }
    std::mt19937 rng(3);
    // 300 single-byte changes from a fixed seed. A load may succeed or fail, but the store must
    // stay consistent either way.
    for (int i = 0; i < 300; ++i) {
        QByteArray f = b;
        f[int(rng() % f.size())] = char(rng());
        IOGrid dst(3, 2);
        dst.io.loadBinBytes({0, 0}, f, "f");
        EXPECT_TRUE(dst.store.checkConsistency());
    }
}

TEST(BinStream, HostileCountsAndLengthsAreRefusedBeforeAllocating)
{
    QByteArray huge;
    // A grid record asking for 100000 x 100000 cells with no cells following: the message names
    // the file, and the grid keeps its text and its size.
    BinRecordWriter w(huge);
    w.begin("TGridPropIO");
    w.integer("ColCount", 100000);
    w.integer("RowCount", 100000);
    w.boolean("FullGrid", true);
    w.end();
    IOGrid g(2, 2);
    g.fill({{"keep"}});
    const GridIOResult r = g.io.loadBinBytes({0, 0}, huge, "huge.bin");
    EXPECT_TRUE(r.message.contains("huge.bin"));
    EXPECT_EQ(g.store.GetCellEx(0, 0), "keep");
    EXPECT_EQ(g.store.RowCount(), 2);

    // A cell string whose length field claims far more than the 28 bytes present: readBinRecord
    // gives no record and the reader holds a fault.
    QByteArray longString(
        "TPF0\x0BTGridCellIO\x00\x04"
        "Cell\x0C\xFF\xFF\xFF\x7F",
        28);
    ByteReader in(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(longString.constData()),
                                      std::size_t(longString.size())));
    EXPECT_FALSE(readBinRecord(in).has_value());
    ASSERT_TRUE(in.fault().has_value());

    // A record header followed by 10000 bytes of 0x01, from which readBinRecord gives no record.
    QByteArray deep("TPF0\x01X\x00\x01L", 9);
    deep += QByteArray(10000, '\x01');
    ByteReader d(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(deep.constData()),
                                      std::size_t(deep.size())));
    EXPECT_FALSE(readBinRecord(d).has_value());
}

// Files that pass the header but cannot be loaded whole: each is refused with a message naming
// it, through the file and the stream, and the grid keeps its cells and counts.
struct DamagedBinFile {
    // name labels the case. bytes builds the file's contents when the test runs.
    const char* name;
    QByteArray (*bytes)();
};

// The whole saved range of a 2 x 2 grid holding a to d, which the damaged cases cut or extend.
QByteArray twoByTwoFile()
{
    IOGrid src(2, 2);
    src.fill({{"a", "b"}, {"c", "d"}});
    const SaveRange sr = src.io.range();
    return src.io.binBytes({sr.StartCol, sr.StartRow, sr.EndCol, sr.EndRow}, true);
}

// One cell record with text "x" and no properties. Positions are qint64, so far rows and columns
// can be written.
QByteArray cellRecord(qint64 col, qint64 row)
{
    QByteArray out;
    BinRecordWriter w(out);
    w.begin("TGridCellIO");
    w.integer("Col", col);
    w.integer("Row", row);
    w.string("Cell", "x");
    w.boolean("HasProp", false);
    w.end();
    return out;
}

// The 2 x 2 file with its last cell record, at (1, 1), written by `rest` after its place.
QByteArray lastCellWrittenAs(const std::function<void(BinRecordWriter&)>& rest)
{
    const QByteArray b = twoByTwoFile();
    QByteArray out;
    BinRecordWriter w(out);
    w.begin("TGridCellIO");
    w.integer("Col", 1);
    w.integer("Row", 1);
    rest(w);
    // Everything before the last TPF0 is the file without its last cell record, and the rebuilt
    // record takes its place.
    return b.left(b.lastIndexOf("TPF0")) + out;
}

const DamagedBinFile kDamagedBinFiles[] = {
    // 0 columns hold 0 cells whatever the rows: the first cell's row made the grid 67 million
    // rows tall (2 GB) before the load failed.
    {"NoColumnsFarRow",
     [] {
         QByteArray out;
         BinRecordWriter w(out);
         w.begin("TGridPropIO");
         w.integer("ColCount", 0);
         w.integer("RowCount", 1);
         w.string("RowHeights", "20");
         w.boolean("FullGrid", true);
         w.end();
         return out + cellRecord(0, 67108863);
     }},
    {"NoRowsFarColumn",
     [] {
         QByteArray out;
         BinRecordWriter w(out);
         w.begin("TGridPropIO");
         w.integer("ColCount", 1);
         w.integer("RowCount", 0);
         w.string("ColWidths", "64");
         w.boolean("FullGrid", true);
         w.end();
         return out + cellRecord(67108863, 0);
     }},
    {"NoColumnsManyRows",
     [] {
         QByteArray out;
         BinRecordWriter w(out);
         w.begin("TGridPropIO");
         w.integer("ColCount", 0);
         w.integer("RowCount", 67108863);
         w.boolean("FullGrid", true);
         w.end();
         // No columns but 67108863 rows, and not a single cell record.
         return out;
     }},
    {"CutInTheLastCell", [] { return twoByTwoFile().chopped(3); }},
    {"OneCellTooMany", [] { return twoByTwoFile() + cellRecord(0, 2); }},
    {"CellOutOfOrder",
     [] {
         QByteArray b = twoByTwoFile();
         const qsizetype last = b.lastIndexOf("TPF0");
         // The last record, at (1, 1), is replaced by one at (0, 0), so positions run backwards.
         return b.left(last) + cellRecord(0, 0);
     }},
    // Properties the record objects do not have: in the grid record, in a cell record and
    // inside the cell properties.
    {"UnknownGridProperty",
     [] {
         QByteArray b = twoByTwoFile();
         const QByteArray id("\x02ID");
         // Inserts a property that the grid record does not have, just before its ID entry.
         return b.insert(b.indexOf(id), QByteArray("\x07Version\x02\x01", 10));
     }},
    {"UnknownCellProperty",
     [] {
         return lastCellWrittenAs([](BinRecordWriter& w) {
             w.string("Colour", "red");
             w.boolean("HasProp", false);
             w.end();
         });
     }},
    {"UnknownCellPropertiesMember",
     [] {
         return lastCellWrittenAs([](BinRecordWriter& w) {
             w.boolean("HasProp", true);
             w.end();
             w.begin("TGridCellPropIO");
             // A member that the cell properties do not have, written after HasProp is true.
             w.integer("CellProperties.Shade", 3);
             w.boolean("HasGraphic", false);
             w.end();
         });
     }},
};

class DamagedBin : public ::testing::TestWithParam<DamagedBinFile> {};

TEST_P(DamagedBin, RefusedWithAMessageAndTheGridKeepsItsCells)
{
    // Each file is written once and loaded twice: by path, where the message must name the file,
    // and as a stream, where it must contain "stream".
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().bytes());
    f.close();
    for (const bool viaStream : {false, true}) {
        IOGrid g(3, 3);
        // The 3 x 3 target is larger than the 2 x 2 files, so any cell written before the failure
        // would change the texts compared afterwards.
        g.fill({{"keep", "", "x"}, {}, {"", "y"}});
        const auto before = g.texts();
        GridIOResult r;
        if (viaStream) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            r = g.io.LoadFromBinStream(f);
            f.close();
        } else {
            r = g.io.LoadFromBinFile(path);
        }
        EXPECT_FALSE(r.ok()) << viaStream;
        EXPECT_TRUE(r.message.contains(viaStream ? "stream" : "damaged.bin"))
            << r.message.toStdString();
        EXPECT_EQ(g.store.ColCount(), 3) << viaStream;
        EXPECT_EQ(g.store.RowCount(), 3) << viaStream;
        EXPECT_EQ(g.texts(), before) << viaStream;
    }
}

INSTANTIATE_TEST_SUITE_P(BinStream, DamagedBin, ::testing::ValuesIn(kDamagedBinFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BinStream, FileRoundTrip)
{
    QTemporaryDir dir;
    IOGrid src(2, 2);
    src.fill({{"a", "b"}, {"c", "d"}});
    ASSERT_TRUE(src.io.SaveToBinFile(dir.filePath("g.bin")).ok());
    IOGrid dst(1, 1);
    ASSERT_TRUE(dst.io.LoadFromBinFile(dir.filePath("g.bin")).ok());
    EXPECT_EQ(dst.texts(), src.texts());
}

TEST(BinStream, HiddenColumnIsLeftOutAndEveryVisibleColumnSaved)
{
    IOGrid src(4, 2);
    src.fill({{"a0", "hidden", "c0", "d0"}, {"a1", "h1", "c1", "d1"}});
    // Column 1 is left out and the later columns close up, so the reload is 3 columns wide.
    src.store.HideColumn(1);
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    src.io.SaveToBinStream(b);
    b.seek(0);
    IOGrid dst(1, 1);
    ASSERT_TRUE(dst.io.LoadFromBinStream(b).ok());
    EXPECT_EQ(dst.texts(),
              (std::vector<std::vector<QString>>{{"a0", "c0", "d0"}, {"a1", "c1", "d1"}}));
}

// 5 x 5 with one merged area of 2 x 2 at (1, 1), text in its base cell.
struct MergedBlock : ::testing::Test {
    MergedBlock()
    {
        // One area from (1, 1) to (2, 2); its text goes in the base cell.
        src.store.MergeCells(1, 1, 2, 2);
        src.store.SetCellEx(1, 1, "m");
    }
    IOGrid src{5, 5};
};

TEST_F(MergedBlock, OwnFileBringsTheAreaBackCounted)
{
    IOGrid dst(1, 1);
    ASSERT_TRUE(dst.io.loadBinBytes({0, 0}, src.io.binBytes({0, 0, 4, 4}), "m.bin").ok());
    EXPECT_EQ(dst.store.FMergeCount(), 1);
    // CellSpan (1, 1) means the area reaches one cell further right and down, and (2, 2) inside it
    // reads the base cell's text.
    EXPECT_EQ(dst.store.CellSpan(1, 1), QPoint(1, 1));
    EXPECT_EQ(dst.store.GetCellEx(2, 2), "m");
    QString why;
    EXPECT_TRUE(dst.store.checkConsistency(&why)) << why.toStdString();
    // A column moved afterwards keeps every cell inside the grid.
    ASSERT_TRUE(dst.store.MoveColAt(0, 4));
    EXPECT_TRUE(dst.store.checkConsistency(&why)) << why.toStdString();
}

struct PasteCase {
    const char* name;
    TCellRange block;  // of the source
    QPoint at;         // where it lands
    int merges;        // areas in the target afterwards
};
// The source area lies at (1, 1) to (2, 2). Landing the whole area at (0, 0) keeps it, and a block
// that cuts it keeps none. At (4, 4) it would pass the 5 x 5 edge and is dropped. At (2, 2) it
// replaces the target's own area.
const PasteCase kPasteCases[] = {
    {"WholeAreaInside", {1, 1, 2, 2}, {0, 0}, 1},
    {"AreaCutByTheBlock", {0, 0, 1, 1}, {0, 0}, 0},
    {"AreaBeyondTheGrid", {1, 1, 2, 2}, {4, 4}, 0},
    {"AreaOverAnotherArea", {1, 1, 2, 2}, {2, 2}, 1},
};

class MergedPaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(MergedPaste, SpansCheckedAgainstBlockAndGridAndCounted)
{
    IOGrid src(5, 5);
    src.store.MergeCells(1, 1, 2, 2);
    IOGrid dst(5, 5);
    // The target's own area under the landing place is split rather than cut.
    dst.store.MergeCells(1, 1, 2, 2);
    // Growth is off, so a block reaching past the edge is clipped rather than enlarging the grid.
    dst.io.settings().AllowClipboardRowGrow = false;
    dst.io.settings().AllowClipboardColGrow = false;
    const PasteCase& c = GetParam();
    int rows = 0;
    int cols = 0;
    dst.io.pasteCellsAt(c.at.x(), c.at.y(), src.io.binBytes(c.block), rows, cols);
    // Only the landing at (4, 4) leaves the target's own area alone, which adds one to the
    // expected count.
    const int before = c.at == QPoint(4, 4) ? 1 : 0;  // the target's area stays where untouched
    EXPECT_EQ(dst.store.FMergeCount(), c.merges + before);
    QString why;
    EXPECT_TRUE(dst.store.checkConsistency(&why)) << why.toStdString();
    // The store must also stay consistent after column 4 is moved to 0 following the paste.
    ASSERT_TRUE(dst.store.MoveColAt(4, 0));
    EXPECT_TRUE(dst.store.checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BinStream, MergedPaste, ::testing::ValuesIn(kPasteCases),
                         test::CaseName());

}  // namespace
}  // namespace zfw
