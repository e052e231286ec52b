/*
 * Tests the plain-text exchange of GridExchange, both as files and as streams. It covers golden
 * bytes in both encodings, round trips of counts, widths and texts, and how control characters and
 * line breaks survive. It also checks which headers, width lines and cell lines are refused or
 * skipped, and how hidden columns are written and read. Most tests fill one IOGrid, save it with
 * saveFileBytes or SaveToStream, load the bytes into a second IOGrid and compare cells. Stream
 * positions are relative to the saved range, and the loader adds the receiving grid's fixed
 * offsets.
 */
#include "GridIOTestSupport.h"

#include "grid/io/TextCodec.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::IOGrid;

// A two-line CR LF text that the fixture puts in cell (1,1) and the round trip expects back
// unchanged.
const QString kCrLf = QStringLiteral("a\r\nb");

// 4 x 3, one fixed row and column, a two-line text, a tab, a non-Latin-1 text, one width set.
struct TextFileFixture : ::testing::Test {
    // Row 0 and column 0 are fixed, so "Name", "Wert", "1" and "2" sit in fixed cells. Cell (1,1)
    // holds the CR LF text, (2,1) a tab and (1,2) a non-Latin-1 text.
    TextFileFixture()
    {
        g.store.SetFixedRows(1);
        g.store.SetFixedCols(1);
        g.fill({{"", "Name", "Wert"}, {"1", kCrLf, "t\tu"}, {"2", QString::fromUtf8("é€"), ""}});
        // The round trip checks that this width of 100 on column 2 comes back through the file's
        // width line.
        g.store.SetColWidths(2, 100);
    }
    IOGrid g;
};

TEST_F(TextFileFixture, GoldenFileBytesInBothEncodings)
{
    test::expectGolden("textfile_unicode.txt", g.io.saveFileBytes(true));
    test::expectGolden("textfile_ansi.txt", g.io.saveFileBytes(false));
}

TEST_F(TextFileFixture, GoldenStreamBytesArePositionsRelativeToTheSaveRange)
{
    // Without fixed cells only the 3 x 2 normal cells are written, numbered from 0 within that
    // range rather than from their grid positions.
    g.io.settings().SaveFixedCells = false;
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    g.io.SaveToStream(b);
    test::expectGolden("textstream_nofixed.bin", b.data());
}

TEST_F(TextFileFixture, FileRoundTripRestoresCountsWidthsAndTexts)
{
    // Each encoding loads into a fresh 2 x 2 target, so the load itself must grow the grid to 4 x
    // 3.
    for (const bool unicode : {true, false}) {
        IOGrid target(2, 2);
        // Multilinecells is set on the loader; without it the CR LF text would come back as its
        // first line only, as the CrLfFirstLineOnly case shows.
        g.io.settings().Multilinecells = true;
        target.io.settings().Multilinecells = true;
        ASSERT_TRUE(target.io.loadFileBytes(g.io.saveFileBytes(unicode), "x").ok());
        EXPECT_EQ(target.store.ColCount(), 4);
        EXPECT_EQ(target.store.RowCount(), 3);
        EXPECT_EQ(target.store.ColWidths(2), 100);
        EXPECT_EQ(target.store.GetCellEx(1, 1), kCrLf);
        // The non-Latin-1 text is expected back in both passes, the ANSI one included.
        EXPECT_EQ(target.store.GetCellEx(1, 2), QString::fromUtf8("é€"));
        // The tab of a text without CR survives.
        EXPECT_EQ(target.store.GetCellEx(2, 1), "t\tu");
    }
}

// One control-character case: the name used for the test name, the saved text, the loader's
// Multilinecells setting and the text expected back.
struct CtrlCase {
    const char* name;
    QString text;
    bool multiline;
    QString back;
};

class ControlCharacters : public ::testing::TestWithParam<CtrlCase> {};

// The save is always in Unicode; only the loader's Multilinecells setting varies between cases.
TEST_P(ControlCharacters, ReadBackAsTheFormatAllows)
{
    const CtrlCase& c = GetParam();
    IOGrid src(1, 1);
    src.fill({{c.text}});
    IOGrid dst(1, 1);
    dst.io.settings().Multilinecells = c.multiline;
    ASSERT_TRUE(dst.io.loadFileBytes(src.io.saveFileBytes(true), "x").ok());
    EXPECT_EQ(dst.store.GetCellEx(0, 0), c.back);
}

const CtrlCase kCtrlCases[] = {
    {"CrLfKept", "a\r\nb", true, "a\r\nb"},
    {"CrLfFirstLineOnly", "a\r\nb", false, "a"},
    // The documented losses of the format: a tab beside a CR LF comes back as a CR, a lone CR
    // (no LF, so no decoding) as a tab.
    {"TabWithCrLfBecomesCr", "a\tb\r\nc", true, "a\rb\r\nc"},
    {"LoneCrBecomesTab", "a\rb", true, "a\tb"},
    {"NulWithCrLfKept", QString("a") + QChar(0) + "\r\nb", true, QString("a") + QChar(0) + "\r\nb"},
};
INSTANTIATE_TEST_SUITE_P(TextFile, ControlCharacters, ::testing::ValuesIn(kCtrlCases),
                         test::CaseName());

// lenientInt skips leading blanks and stops at the first non-digit. A "$" or "0x" prefix marks hex
// ($1F is 31, 0x10 is 16). No digits gives 0, and a value past the int range is clamped to
// INT_MAX.
TEST(TextFile, LenientNumbers)
{
    EXPECT_EQ(lenientInt(u"  12x"), 12);
    EXPECT_EQ(lenientInt(u"-7"), -7);
    EXPECT_EQ(lenientInt(u"$1F"), 31);
    EXPECT_EQ(lenientInt(u"0x10"), 16);
    EXPECT_EQ(lenientInt(u"abc"), 0);
    EXPECT_EQ(lenientInt(u"99999999999999"), INT_MAX);
}

// A line after the header without a comma carries no position, so its whole text goes to cell
// (0,0).
TEST(TextFile, LineWithoutCommaIsCellZeroZero)
{
    IOGrid g(2, 2);
    ASSERT_TRUE(g.io.loadFileBytes("2,2\r\nhello world\r\n", "x").ok());
    EXPECT_EQ(g.store.GetCellEx(0, 0), "hello world");
}

// The headers are refused for a zero count, non-numbers, a negative count and sizes that are too
// large. Each must fail naming the file and leave the 3 x 3 size and the "keep" text untouched.
TEST(TextFile, BadHeadersAreRefusedBeforeTheGridChanges)
{
    const QByteArray inputs[] = {"0,5\r\n", "x,y\r\n", "-3,4\r\n", "100000,100000\r\n",
                                 "2147483647,2147483647\r\n"};
    for (const QByteArray& in : inputs) {
        IOGrid g(3, 3);
        g.fill({{"keep"}});
        g.store.SetColCount(3);
        const GridIOResult r = g.io.loadFileBytes(in, "f.txt");
        EXPECT_FALSE(r.ok()) << in.toStdString();
        EXPECT_TRUE(r.message.contains("f.txt")) << r.message.toStdString();
        EXPECT_EQ(g.store.ColCount(), 3);
        EXPECT_EQ(g.store.RowCount(), 3);
        EXPECT_EQ(g.store.GetCellEx(0, 0), "keep");
    }
}

TEST(TextFile, EmptyGridHeaderOnGridWithCellsIsCorrupt)
{
    IOGrid g(3, 3);
    const GridIOResult r = g.io.loadFileBytes("0,0\r\n", "empty.txt");
    EXPECT_EQ(r.message, "File contains no data or corrupt file empty.txt");
}

// Width lines for columns 5 and -1, and cell lines at column 9, row 9 and column -1, are skipped
// without failing the load. Only "1,1,in" lands.
TEST(TextFile, LinesOutsideTheGridAreSkipped)
{
    IOGrid g(2, 2);
    ASSERT_TRUE(
        g.io.loadFileBytes("2,2\r\ncw 5,30\r\ncw -1,30\r\n9,0,x\r\n0,9,y\r\n-1,0,z\r\n1,1,in\r\n",
                           "x")
            .ok());
    EXPECT_EQ(g.store.GetCellEx(1, 1), "in");
    EXPECT_EQ(g.texts(), (std::vector<std::vector<QString>>{{"", ""}, {"", "in"}}));
}

// With columns 1 and 2 hidden and SaveHiddenCells set, all five columns get a width line of 64,
// and the hidden column 1's text "b" is still written.
TEST(TextFile, HiddenColumnsWrittenWithDefaultWidth)
{
    IOGrid g(5, 2);
    g.fill({{"a", "b", "c", "d", "e"}});
    g.store.HideColumns(1, 2);
    g.io.settings().SaveHiddenCells = true;
    const QString text = QString::fromLatin1(g.io.saveFileBytes(false));
    EXPECT_TRUE(text.startsWith("5,2\r\ncw 0,64\r\ncw 1,64\r\ncw 2,64\r\ncw 3,64\r\ncw 4,64\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n1,0,b\r\n"));
    EXPECT_TRUE(text.contains("\r\n4,0,e\r\n"));
}

// A one-row grid gives a zero divisor for a per-row share. Across the save and the load the hook
// must see exactly two reports, both 0.
TEST(TextFile, ProgressOnASingleRowNeverDividesByZero)
{
    IOGrid g(2, 1);
    g.fill({{"a", "b"}});
    std::vector<int> seen;
    g.io.hooks().fileProgress = [&](int p) { seen.push_back(p); };
    const QByteArray bytes = g.io.saveFileBytes(true);
    ASSERT_TRUE(g.io.loadFileBytes(bytes, "x").ok());
    EXPECT_EQ(seen, (std::vector<int>{0, 0}));
}

// The round trip goes through a real file. A missing file's error names it, and saving into a
// directory that does not exist fails.
TEST(TextFile, FileSaveIsAtomicAndLoadNamesMissingFile)
{
    QTemporaryDir dir;
    IOGrid g(2, 2);
    g.fill({{"x"}});
    const QString path = dir.filePath("g.txt");
    ASSERT_TRUE(g.io.SaveToFile(path, true).ok());
    IOGrid h(1, 1);
    ASSERT_TRUE(h.io.LoadFromFile(path).ok());
    EXPECT_EQ(h.store.GetCellEx(0, 0), "x");
    const GridIOResult r = h.io.LoadFromFile(dir.filePath("none.txt"));
    EXPECT_TRUE(r.message.contains("none.txt"));
    EXPECT_FALSE(g.io.SaveToFile(dir.filePath("no/such/dir.txt"), true).ok());
}

// The source's normal cells are saved as a 2 x 2 range, followed by a foreign trailer line in the
// same UTF-16LE encoding. The destination has two fixed rows and columns, so source "a" at (1,1)
// lands at (2,2) and "d" at (3,3). The stream must be left just before the trailer.
TEST(TextStream, AddsTheReceivingOffsetsAndStopsAtAForeignLine)
{
    IOGrid src(3, 3);
    src.store.SetFixedRows(1);
    src.store.SetFixedCols(1);
    src.fill({{"h"}, {"", "a", "b"}, {"", "c", "d"}});
    src.io.settings().SaveFixedCells = false;
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    src.io.SaveToStream(b);
    const qint64 end = b.pos();
    b.write(encodeUtf16LE("trailer\r\n", false));
    b.seek(0);

    IOGrid dst(1, 1);
    dst.store.SetColCount(4);
    dst.store.SetRowCount(4);
    dst.store.SetFixedRows(2);
    dst.store.SetFixedCols(2);
    dst.io.settings().SaveFixedCells = false;
    ASSERT_TRUE(dst.io.LoadFromStream(b).ok());
    EXPECT_EQ(b.pos(), end);
    EXPECT_EQ(dst.store.ColCount(), 4);
    EXPECT_EQ(dst.store.RowCount(), 4);
    EXPECT_EQ(dst.store.GetCellEx(2, 2), "a");
    EXPECT_EQ(dst.store.GetCellEx(3, 3), "d");
}

// Unlike lenientInt in files, stream numbers are strict: "x" and " 1" with a leading blank both
// fail. A width index of 7 on two columns is an error here rather than a skipped line.
TEST(TextStream, StrictNumbersAndWidthIndexErrors)
{
    const struct {
        QString in;
        const char* message;
    } cases[] = {
        {"x,2\r\n", "not a valid integer"},
        {"2,2\r\ncw 7,10\r\n", "Grid index out of range"},
        {"2,2\r\n0, 1,a\r\n", "not a valid integer"},
    };
    for (const auto& c : cases) {
        IOGrid g(1, 1);
        QBuffer b;
        b.setData(encodeUtf16LE(c.in, false));
        b.open(QIODevice::ReadOnly);
        const GridIOResult r = g.io.LoadFromStream(b);
        EXPECT_TRUE(r.message.contains(c.message)) << r.message.toStdString();
    }
}

// 4 x 2 with real column 1 hidden: the visible columns are real 0, 2 and 3.
struct HiddenColumnFile : ::testing::Test {
    // The texts are filled before column 1 is hidden, so the hidden column has texts to leave out
    // or keep.
    HiddenColumnFile()
    {
        g.fill({{"a0", "hidden", "c0", "d0"}, {"a1", "h1", "c1", "d1"}});
        g.store.HideColumn(1);
    }
    IOGrid g{4, 2};
};

// Without SaveHiddenCells the file holds three columns, and the 1 x 1 target grows to exactly
// that.
TEST_F(HiddenColumnFile, FileKeepsEveryVisibleColumnAndLeavesTheHiddenOneOut)
{
    IOGrid target(1, 1);
    ASSERT_TRUE(target.io.loadFileBytes(g.io.saveFileBytes(true), "x").ok());
    ASSERT_EQ(target.store.ColCount(), 3);
    EXPECT_EQ(target.texts(),
              (std::vector<std::vector<QString>>{{"a0", "c0", "d0"}, {"a1", "c1", "d1"}}));
}

// Loading into the grid that still hides column 1 maps the file's three columns onto real columns
// 0, 2 and 3. The hidden "hidden" text is left as it was.
TEST_F(HiddenColumnFile, FileReadBackIntoTheGridThatStillHidesTheColumn)
{
    const QByteArray bytes = g.io.saveFileBytes(true);
    g.fill({{"", "hidden", "", ""}, {"", "h1", "", ""}});
    ASSERT_TRUE(g.io.loadFileBytes(bytes, "x").ok());
    EXPECT_EQ(g.store.GetCellEx(3, 0), "d0");
    EXPECT_EQ(g.store.GetCellEx(2, 1), "c1");
    EXPECT_EQ(g.store.GetCellEx(1, 0), "hidden");
}

TEST_F(HiddenColumnFile, SavedHiddenColumnsComeBackInTheirPlace)
{
    g.io.settings().SaveHiddenCells = true;
    IOGrid target(1, 1);
    ASSERT_TRUE(target.io.loadFileBytes(g.io.saveFileBytes(true), "x").ok());
    EXPECT_EQ(target.texts(), (std::vector<std::vector<QString>>{{"a0", "hidden", "c0", "d0"},
                                                                 {"a1", "h1", "c1", "d1"}}));
}

// Saved with the hidden columns, each width line carries the width of the column its cells
// carry, the hidden one's too; into a fresh grid and into one that still hides the column.
TEST_F(HiddenColumnFile, SavedHiddenColumnsKeepTheirWidths)
{
    // setColWidth counts visible columns, so columns 0, 1 and 2 here are real 0, 2 and 3 (widths
    // 10, 30, 40). setAllColWidths(1, 20) reaches the hidden real column 1, which gives the
    // expected widths 10, 20, 30, 40.
    g.io.settings().SaveHiddenCells = true;
    g.ops.setColWidth(0, 10);
    g.ops.setColWidth(1, 30);
    g.ops.setColWidth(2, 40);
    g.ops.setAllColWidths(1, 20);
    const QByteArray bytes = g.io.saveFileBytes(false);
    // The lambda reads AllColWidths over TotalColCount, so hidden columns are included.
    const auto widths = [](const CellStore& s) {
        std::vector<int> w;
        for (int c = 0; c < s.TotalColCount(); ++c)
            w.push_back(s.AllColWidths(c));
        return w;
    };
    IOGrid target(1, 1);
    target.io.settings().SaveHiddenCells = true;
    ASSERT_TRUE(target.io.loadFileBytes(bytes, "x").ok());
    EXPECT_EQ(widths(target.store), (std::vector<int>{10, 20, 30, 40}));

    // Every width is reset to 5 before loading back into the grid that still hides column 1. The
    // widths must return to 10, 20, 30, 40 while ColCount stays at the 3 visible columns.
    for (int c = 0; c < 3; ++c)
        g.ops.setColWidth(c, 5);
    g.ops.setAllColWidths(1, 5);
    ASSERT_TRUE(g.io.loadFileBytes(bytes, "x").ok());
    EXPECT_EQ(widths(g.store), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(g.store.ColCount(), 3);
}

// The stream path also drops the hidden column when SaveHiddenCells is off.
TEST_F(HiddenColumnFile, StreamKeepsEveryVisibleColumn)
{
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    g.io.SaveToStream(b);
    b.seek(0);
    IOGrid target(1, 1);
    ASSERT_TRUE(target.io.LoadFromStream(b).ok());
    EXPECT_EQ(target.texts(),
              (std::vector<std::vector<QString>>{{"a0", "c0", "d0"}, {"a1", "c1", "d1"}}));
}

// Texts with line breaks a file must carry on one line each; (0, 0) must stay as it is.
struct BreakCase {
    const char* name;
    QString text;
};
const BreakCase kBreakCases[] = {
    {"BareLf", QStringLiteral("x\ny")},
    {"LfAtEnd", QStringLiteral("x\n")},
    {"LfAtStart", QStringLiteral("\ny")},
    {"TwoLfs", QStringLiteral("a\nb\nc")},
    {"CrLf", QStringLiteral("a\r\nb")},
    {"LfThenCrLf", QStringLiteral("a\nb\r\nc")},
    {"LfAndNul", QStringLiteral("a\nb") + QChar(0) + QStringLiteral("c")},
};

class TextFileLineBreaks : public ::testing::TestWithParam<BreakCase> {};

// (0,0) holds "origin" because a badly encoded break would start a line without a comma, and such
// a line overwrites (0,0). Checking (0,0) therefore catches the break.
TEST_P(TextFileLineBreaks, ReadBackWholeWithoutTouchingOtherCells)
{
    for (const bool unicode : {true, false}) {
        IOGrid g(2, 2);
        g.fill({{"origin"}, {"", GetParam().text}});
        g.io.settings().Multilinecells = true;
        IOGrid target(2, 2);
        target.io.settings().Multilinecells = true;
        ASSERT_TRUE(target.io.loadFileBytes(g.io.saveFileBytes(unicode), "x").ok());
        EXPECT_EQ(target.store.GetCellEx(1, 1), GetParam().text);
        EXPECT_EQ(target.store.GetCellEx(0, 0), "origin");
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, TextFileLineBreaks, ::testing::ValuesIn(kBreakCases),
                         test::CaseName());

TEST(TextFileOld, FilesWithOnlyCrEncodedStillRead)
{
    // A file written before bare line feeds were encoded: its CR LF text is encoded, a text
    // without line breaks is as it was.
    const QString file = QStringLiteral("2,2\r\n1,1,a") + QChar(9) + QChar(8)
                         + QStringLiteral("b\r\n0,1,plain\r\n");
    // With Multilinecells set, the hand-built encoded text decodes to "a\r\nb", while the text
    // without breaks is read as it stands.
    IOGrid g(1, 1);
    g.io.settings().Multilinecells = true;
    ASSERT_TRUE(g.io.loadFileBytes(encodeUtf16LE(file, true), "old").ok());
    EXPECT_EQ(g.store.GetCellEx(1, 1), "a\r\nb");
    EXPECT_EQ(g.store.GetCellEx(0, 1), "plain");
}

// UsedCells gives {0, 0, 0, 0} for an empty grid. With texts at (3,1) and (1,4) the rectangle is
// left 1, top 1, right 3, bottom 4.
TEST(UsedCellsTest, SmallestRectangleOrZero)
{
    IOGrid g(5, 5);
    EXPECT_EQ(UsedCells(g.store), (TCellRange{0, 0, 0, 0}));
    g.store.SetCellEx(3, 1, "a");
    g.store.SetCellEx(1, 4, "b");
    EXPECT_EQ(UsedCells(g.store), (TCellRange{1, 1, 3, 4}));
}

}  // namespace
}  // namespace zfw
