#include "GridIOTestSupport.h"

#include "grid/io/TextCodec.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <malloc.h>
#include <random>

namespace zfw {
namespace {

using test::IOGrid;
using Rows = std::vector<std::vector<QString>>;

struct WriteCase {
    const char* name;
    QString text;
    void (*configure)(GridIOSettings&);
    QString line;  // the one-cell row as written, without CR LF
};

class CsvWriteCase : public ::testing::TestWithParam<WriteCase> {};

TEST_P(CsvWriteCase, FieldAsWritten)
{
    const WriteCase& c = GetParam();
    IOGrid g(1, 1);
    g.fill({{c.text}});
    if (c.configure)
        c.configure(g.io.settings());
    EXPECT_EQ(g.io.csvText(), c.line + "\r\n");
    // The UTF-8 writer the file save uses gives the same text.
    EXPECT_EQ(g.io.csvUtf8(), (c.line + "\r\n").toUtf8());
}

const WriteCase kWriteCases[] = {
    {"Plain", "abc", nullptr, "abc"},
    {"NonAsciiPlain", "é€ж", nullptr, "é€ж"},
    {"NonAsciiWithDelimiter", "ж,é", nullptr, "\"ж,é\""},
    {"DelimiterQuoted", "a,b", nullptr, "\"a,b\""},
    {"QuotesDoubledAndEnclosed", "say \"hi\"", nullptr, "\"say \"\"hi\"\"\""},
    {"EmptyAsTwoQuotes", "", nullptr, "\"\""},
    {"EmptyBare", "", [](GridIOSettings& s) { s.QuoteEmptyCells = false; }, ""},
    {"EmptyJava", "", [](GridIOSettings& s) { s.JavaCSV = true; }, "^"},
    {"LineBreakAsCharacter11", "x\r\ny", nullptr, QString("\"x") + QChar(11) + "y\""},
    // Used to be written as a bare LF, which reads back as a cell's own line feed.
    {"AlwaysQuotesKeepsCrLf", "x\r\ny", [](GridIOSettings& s) { s.AlwaysQuotes = true; },
     "\"x\r\ny\""},
    {"AlwaysQuotesKeepsLoneLineFeed", "x\ny", [](GridIOSettings& s) { s.AlwaysQuotes = true; },
     "\"x\ny\""},
    {"JavaDelimiterUnquoted", "a,b", [](GridIOSettings& s) { s.JavaCSV = true; }, "a,b"},
    {"JavaLineBreakTilde", "a,\r\nb", [](GridIOSettings& s) { s.JavaCSV = true; }, "a,~b"},
    // A lone line feed is a line break too: it used to be dropped, joining the two lines.
    {"JavaLoneLineFeedTilde", "a\nb", [](GridIOSettings& s) { s.JavaCSV = true; }, "a~b"},
    {"JavaLoneCarriageReturnTilde", "a\rb,c", [](GridIOSettings& s) { s.JavaCSV = true; }, "a~b,c"},
    {"SemicolonKeepsComma", "a,b", [](GridIOSettings& s) { s.Delimiter = ';'; }, "a,b"},
    // Used to be written bare, splitting the record.
    {"LoneLineFeedQuoted", "x\ny", nullptr, "\"x\ny\""},
    // Used to be written bare and read back without the blank.
    {"LeadingBlankQuoted", " x", nullptr, "\" x\""},
};
INSTANTIATE_TEST_SUITE_P(Csv, CsvWriteCase, ::testing::ValuesIn(kWriteCases), test::CaseName());

struct ReadCase {
    const char* name;
    QString text;
    Rows expected;
    void (*configure)(GridIOSettings&) = nullptr;
};

class CsvReadCase : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvReadCase, CellsAsRead)
{
    const ReadCase& c = GetParam();
    IOGrid g(1, 1);
    if (c.configure)
        c.configure(g.io.settings());
    ASSERT_TRUE(g.io.loadCSVBytes(c.text.toUtf8(), "t.csv", 0, false).ok());
    EXPECT_EQ(g.texts(), c.expected);
}

const ReadCase kReadCases[] = {
    {"SemicolonFound", "a;b;c\r\n1;2;3\r\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
    {"EarlierCandidateWinsTie", "a,b;c\r\n1,2;3\r\n", {{"a", "b;c"}, {"1", "2;3"}}},
    {"TabFound", "a\tb\r\n", {{"a", "b"}}},
    {"NoDelimiterOneCellPerLine", "hello world\r\nsecond\r\n", {{"hello world"}, {"second"}}},
    {"TrailingDelimiterStoresNothing", "a,b,\r\nc,d,\r\n", {{"a", "b"}, {"c", "d"}}},
    {"UnclosedQuoteEmptyCellThenOn", "\"open,b,c\r\nx,y,z\r\n", {{"", "b", "c"}, {"x", "y", "z"}}},
    {"QuotedWithDelimiterAndQuotes", "\"a,\"\"b\"\"\",c\r\n", {{"a,\"b\"", "c"}}},
    {"Character11IsLineBreak", QString("\"x") + QChar(11) + "y\",z\r\n", {{"x\r\ny", "z"}}},
    // A quoted field over two lines is one cell, its line breaks as they stand (a bare LF
    // used to come back as CR LF).
    {"QuotedFieldSpansLines", "\"x\ny\",\"z\"\r\n\"1\",\"2\"\r\n", {{"x\ny", "z"}, {"1", "2"}}},
    {"QuotedLoneCarriageReturn",
     "\"x\ry\",z\r\n",
     {{"x\ry", "z"}},
     [](GridIOSettings& s) { s.Delimiter = ','; }},
    {"QuotedMixedBreaks",
     "\"a\r\nb\nc\",z\r\n",
     {{"a\r\nb\nc", "z"}},
     [](GridIOSettings& s) { s.Delimiter = ','; }},
    {"QuotedLastFieldSpansLines",
     "\"a\",\"x\r\ny\"\r\n\"1\",\"2\"\r\n",
     {{"a", "x\r\ny"}, {"1", "2"}}},
    {"LeadingBlanksDropped", "a,  b\r\n", {{"a", "b"}}},
    {"JavaTildeAndCaret",
     "a;~b;^\r\n",
     {{"a", "\r\nb", ""}},
     [](GridIOSettings& s) { s.JavaCSV = true; }},
    {"FirstRowSkipped",
     "h1,h2\r\n1,2\r\n",
     {{"1", "2"}},
     [](GridIOSettings& s) { s.LoadFirstRow = false; }},
    {"LoneCrEndsLine", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}},
    {"NulKept", QString("a") + QChar(0) + "b,c\r\n", {{QString("a") + QChar(0) + "b", "c"}}},
    // The last field keeps what follows its closing quote (it used to be dropped); a field
    // before a delimiter ends at its quote.
    {"LastQuotedFieldGoesOnAfterItsQuote", "\"x\"y,\"bc\"d\"\"e\"\r\n", {{"x", "bc\"d\"e"}}},
};
INSTANTIATE_TEST_SUITE_P(Csv, CsvReadCase, ::testing::ValuesIn(kReadCases), test::CaseName());

TEST(Csv, DelimiterDetectionPasses)
{
    EXPECT_EQ(GridExchange::detectDelimiter(u"a|b|c", u"1|2|3"), QChar('|'));
    // A doubled delimiter is no single occurrence: pass 1 counts the "," once per line.
    EXPECT_EQ(GridExchange::detectDelimiter(u"a,,b;c;d", u"1,2;3;4"), QChar(';'));
    // Pass 3: counts differ between the lines, the larger count wins.
    EXPECT_EQ(GridExchange::detectDelimiter(u"a-b-c", u"x"), QChar('-'));
    EXPECT_TRUE(GridExchange::detectDelimiter(u"abc", u"def").isNull());
}

TEST(Csv, RandomGridsRoundTripInEveryDelimiterMode)
{
    const QString alphabet = QString::fromUtf8("ab ,;\"\t|é€ж\r\n#@");
    std::mt19937 rng(7);
    const QChar delimiters[] = {QChar(), QChar(','), QChar(';'), QChar('\t'), QChar('|')};
    for (int round = 0; round < 40; ++round) {
        const int cols = 1 + int(rng() % 4);
        const int rows = 1 + int(rng() % 4);
        IOGrid src(cols, rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                QString t;
                const int len = int(rng() % 6);
                for (int i = 0; i < len; ++i)
                    t += alphabet[int(rng() % alphabet.size())];
                // CR LF, lone CRs and lone LFs all come back as written.
                src.store.SetCellEx(c, r, t);
            }
        for (const bool always : {false, true})
            for (const QChar d : delimiters) {
                src.io.settings().Delimiter = d;
                src.io.settings().AlwaysQuotes = always;
                IOGrid dst(1, 1);
                // Detection needs a delimiter in the first lines; the test names it.
                dst.io.settings().Delimiter = d.isNull() ? QChar(',') : d;
                const QByteArray bytes = src.io.csvUtf8(true);
                ASSERT_EQ(bytes, encodeUtf8(src.io.csvText(), true));
                ASSERT_TRUE(dst.io.loadCSVBytes(bytes, "r", 0, false).ok());
                // A trailing empty field stores nothing; the texts still match.
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < cols; ++c)
                        ASSERT_EQ(dst.store.GetCellEx(c, r), src.store.GetCellEx(c, r))
                            << "round " << round << " delimiter " << int(d.unicode()) << " always "
                            << always << " cell " << c << "," << r << "\n"
                            << bytes.toStdString();
                EXPECT_EQ(dst.store.RowCount(), rows);
            }
    }
}

TEST(Csv, EncodingsByMarkAndCodePage)
{
    QTemporaryDir dir;
    IOGrid src(2, 1);
    src.fill({{QString::fromUtf8("é€"), "x"}});
    for (const bool unicode : {true, false}) {
        const QString path = dir.filePath(unicode ? "u.csv" : "a.csv");
        ASSERT_TRUE(src.io.SaveToCSV(path, unicode).ok());
        const QByteArray bytes = test::readFile(path);
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), unicode);
        IOGrid dst(1, 1);
        ASSERT_TRUE(dst.io.LoadFromCSV(path).ok());
        EXPECT_EQ(dst.store.GetCellEx(0, 0), QString::fromUtf8("é€"));
    }
    IOGrid oem(1, 1);
    oem.io.settings().OemConvert = true;
    // "é" is 0x82 in the OEM page, "€" has no place there.
    ASSERT_TRUE(oem.io.loadCSVBytes("\x82,x\r\n", "o", 0, false).ok());
    EXPECT_EQ(oem.store.GetCellEx(0, 0), QString::fromUtf8("é"));
    src.io.settings().OemConvert = true;
    EXPECT_EQ(encodeCodePage(src.io.csvText(), "IBM850"), QByteArray("\x82?,x\r\n"));
}

// Bytes without a mark that read as UTF-8 are UTF-8; anything else is read as before.
struct EncodingCase {
    const char* name;
    QByteArray bytes;
    QString first;  // cell (0, 0)
    bool oem = false;
};

const EncodingCase kEncodings[] = {
    {"Utf8WithoutMark",
     "Gr\xC3\xBC\xC3\x9F"
     "e,\xE2\x82\xAC\r\n",
     QString::fromUtf8("Grüße")},
    {"Utf8WithMark",
     "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
     "e,x\r\n",
     QString::fromUtf8("Grüße")},
    {"CodePage",
     "Gr\xFC\xDF"
     "e,\x80\r\n",
     QString::fromUtf8("Grüße")},
    // One byte that is no UTF-8 makes the whole file a code-page file.
    {"Utf8WithOneStrayByte",
     "Gr\xC3\xBC\xC3\x9F"
     "e,\xFC\r\n",
     QString::fromUtf8("GrÃ¼ÃŸe")},
    {"CutUtf8Sequence", "\xC3\xBC,\xC3", QString::fromUtf8("Ã¼")},
    // The file's mark goes, the cell's stays (both used to go).
    {"MarkThenCellMark", "\xEF\xBB\xBF\xEF\xBB\xBFx,y\r\n", QString(QChar(0xFEFF)) + "x"},
    {"Utf16MarkThenCellMark", QByteArray("\xFF\xFE\xFF\xFEx\0,\0y\0", 10),
     QString(QChar(0xFEFF)) + "x"},
    {"Ascii", "plain,x\r\n", "plain"},
    {"Utf8UnderOemConversion", "\xC3\xA9,x\r\n", QString::fromUtf8("é"), true},
    {"OemPage", "\x82,x\r\n", QString::fromUtf8("é"), true},
};

class CsvEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(CsvEncoding, FirstCellAsRead)
{
    const EncodingCase& c = GetParam();
    IOGrid g(1, 1);
    g.io.settings().OemConvert = c.oem;
    ASSERT_TRUE(g.io.loadCSVBytes(c.bytes, "e.csv", 0, false).ok());
    EXPECT_EQ(g.store.GetCellEx(0, 0), c.first);
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvEncoding, ::testing::ValuesIn(kEncodings), test::CaseName());

TEST(Csv, AppendAsUnicodeKeepsAUtf8FileReadable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("u.csv");
    ASSERT_TRUE(test::writeFile(path,
                                "Gr\xC3\xBC\xC3\x9F"
                                "e\r\n"));
    IOGrid src(1, 1);
    src.fill({{QString::fromUtf8("€")}});
    ASSERT_TRUE(src.io.AppendToCSV(path, true).ok());
    IOGrid dst(1, 1);
    ASSERT_TRUE(dst.io.LoadFromCSV(path).ok());
    EXPECT_EQ(dst.texts(), (Rows{{QString::fromUtf8("Grüße")}, {QString::fromUtf8("€")}}));
}

TEST(Csv, AppendAddsLinesAndZeroByteFileChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    IOGrid src(2, 1);
    src.fill({{"a", "b"}});
    ASSERT_TRUE(src.io.SaveToCSV(path, false).ok());
    ASSERT_TRUE(src.io.AppendToCSV(path, false).ok())
        << src.io.AppendToCSV(path, false).message.toStdString();
    EXPECT_EQ(test::readFile(path), QByteArray("a,b\r\na,b\r\n"));

    ASSERT_TRUE(test::writeFile(dir.filePath("empty.csv"), {}));
    IOGrid g(3, 3);
    g.fill({{"keep"}});
    EXPECT_TRUE(g.io.LoadFromCSV(dir.filePath("empty.csv")).ok());
    EXPECT_EQ(g.store.GetCellEx(0, 0), "keep");
    EXPECT_EQ(g.store.RowCount(), 3);
}

TEST(Csv, InsertAddsRowsAndMaxRowsStops)
{
    IOGrid g(2, 2);
    g.fill({{"a", "b"}, {"c", "d"}});
    ASSERT_TRUE(g.io.loadCSVBytes("1,2\r\n3,4\r\n5,6\r\n", "i", 2, true).ok());
    EXPECT_EQ(g.texts(), (Rows{{"a", "b"}, {"c", "d"}, {"1", "2"}, {"3", "4"}}));
}

TEST(Csv, FloatingFooterStaysLastOnLoadAndInsert)
{
    for (const bool insert : {false, true}) {
        IOGrid g(2, 3);
        g.fill({{"a", "b"}, {"c", "d"}, {"sum", "9"}});
        g.io.settings().FloatingFooterVisible = true;
        ASSERT_TRUE(g.io.loadCSVBytes("1,2\r\n", "f", 0, insert).ok());
        const Rows expected = insert ? Rows{{"a", "b"}, {"c", "d"}, {"1", "2"}, {"sum", "9"}}
                                     : Rows{{"1", "2"}, {"sum", "9"}};
        EXPECT_EQ(g.texts(), expected) << insert;
    }
}

TEST(Csv, HostileInputEndsCleanly)
{
    // A 10 MB unquoted field, an unterminated quote over 1 MB, a mark mid-file, bad UTF-8,
    // and a line wider than the cell limit allows.
    IOGrid g(1, 1);
    EXPECT_TRUE(g.io.loadCSVBytes(QByteArray(10 << 20, 'x'), "big", 0, false).ok());
    EXPECT_EQ(g.store.GetCellEx(0, 0).size(), 10 << 20);
    IOGrid q(1, 1);
    QByteArray open = "\"" + QByteArray(1 << 20, 'y');
    for (int i = 0; i < 1000; ++i)
        open += "\r\nz,";
    EXPECT_TRUE(q.io.loadCSVBytes(open, "q", 0, false).ok());
    EXPECT_EQ(q.store.RowCount(), 1001);
    IOGrid m(1, 1);
    EXPECT_TRUE(m.io.loadCSVBytes("a,b\r\n\xEF\xBB\xBF"
                                  "c,\xC3\r\n",
                                  "m", 0, false)
                    .ok());
    IOGrid wide(1, 1);
    wide.io.settings().MaxCells = 100;
    const GridIOResult r = wide.io.loadCSVBytes(QByteArray(300, ',') + "x\r\n", "wide.csv", 0,
                                                false);
    EXPECT_TRUE(r.message.contains("wide.csv")) << r.message.toStdString();
    EXPECT_LE(qint64(wide.store.TotalColCount()) * wide.store.RowCount(), 100);
    IOGrid tall(1, 1);
    tall.io.settings().MaxCells = 50;
    EXPECT_FALSE(
        tall.io.loadCSVBytes(QByteArray().fill('\n', 200).prepend("a"), "tall", 0, false).ok());
    EXPECT_LE(tall.store.RowCount(), 50);
}

// A file that needs more cells than the bound is refused before the grid grows, whatever
// shape the excess takes: the grid keeps its size and its texts.
struct OverBoundCase {
    const char* name;
    QByteArray bytes;
    bool insert = false;
};

QByteArray lines(const QByteArray& line, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += line + "\r\n";
    return out;
}

const OverBoundCase kOverBound[] = {
    {"OneLineOfDelimiters", QByteArray(5000, ',') + "x"},
    {"ManyLines", lines("a,b", 1500)},
    {"WideLineAtTheEnd", lines("a,b", 100) + QByteArray(3000, ',') + "x"},
    {"QuotedFieldsOverLines", lines("\"a\nb\",\"c\"", 1500)},
    {"ManyLinesInserted", lines("a", 1500), true},
};

class CsvOverBound : public ::testing::TestWithParam<OverBoundCase> {};

TEST_P(CsvOverBound, IsRefusedBeforeTheGridGrows)
{
    const OverBoundCase& c = GetParam();
    IOGrid g(2, 2);
    g.io.settings().MaxCells = 2000;
    g.io.settings().FloatingFooterVisible = c.insert;
    g.fill({{"keep", "k"}, {"sum", "s"}});
    const GridIOResult r = g.io.loadCSVBytes(c.bytes, "big.csv", 0, c.insert);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.startsWith("big.csv: more than 2000 cells at line "))
        << r.message.toStdString();
    EXPECT_EQ(g.texts(), (Rows{{"keep", "k"}, {"sum", "s"}}));
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvOverBound, ::testing::ValuesIn(kOverBound), test::CaseName());

// One wide line among many short ones: the short rows hold only the cells they have, not the
// width of the widest (a few kilobytes of such a file used to take hundreds of megabytes).
TEST(Csv, SparseFileKeepsShortRowsShort)
{
    const QByteArray file = QByteArray(3999, ',') + "x\r\n" + lines("a", 2400);
    const std::size_t before = mallinfo2().uordblks;
    {
        IOGrid g(1, 1);
        ASSERT_TRUE(g.io.loadCSVBytes(file, "s.csv", 0, false).ok());
        EXPECT_EQ(g.store.TotalColCount(), 4000);
        EXPECT_EQ(g.store.RowCount(), 2401);
        EXPECT_EQ(g.store.GetCellEx(3999, 0), "x");
        EXPECT_EQ(g.store.GetCellEx(0, 2400), "a");
        // What the grid holds now; rows as wide as the widest took 300 MB here.
        const std::size_t after = mallinfo2().uordblks;
        EXPECT_LT(after > before ? after - before : 0, std::size_t(40) << 20);
    }
}

TEST(Fixed, ReadsPositionsTrimsAndReadsAtLeastOneLine)
{
    IOGrid g(1, 1);
    TIntList pos;
    for (const int p : {12, 1, 5})
        pos.Add(p);
    ASSERT_TRUE(g.io.loadFixedText("abcdefghijk\r\n  x  yy     \r\n", "f", pos, false, -1).ok());
    EXPECT_EQ(pos.values(), (std::vector<std::int32_t>{1, 5, 12}));
    EXPECT_EQ(g.texts(), (Rows{{"abcd", "efghijk"}, {"  x ", " yy    "}}));
    IOGrid t(1, 1);
    ASSERT_TRUE(t.io.loadFixedText("abcdefghijk\r\n  x  yy     \r\n", "f", pos, true, 0).ok());
    EXPECT_EQ(t.store.RowCount(), 1);
    EXPECT_EQ(t.store.GetCellEx(0, 0), "abcd");
    EXPECT_EQ(t.io.LoadFromFixed("/nonexistent/f.txt", pos, true).message,
              "File /nonexistent/f.txt not found");
}

TEST(Fixed, LinesEndInLineFeedsOrCarriageReturnsToo)
{
    // A file of line feeds used to be read as one line.
    for (const QString& text : {QStringLiteral("abcd\nefgh\n"), QStringLiteral("abcd\refgh")}) {
        IOGrid g(1, 1);
        TIntList pos;
        for (const int p : {1, 3, 5})
            pos.Add(p);
        ASSERT_TRUE(g.io.loadFixedText(text, "f", pos, false, -1).ok());
        EXPECT_EQ(g.texts(), (Rows{{"ab", "cd"}, {"ef", "gh"}}));
    }
}

TEST(Fixed, WriterFillsMissingWidthsAndPads)
{
    IOGrid g(2, 2);
    g.fill({{"abc", "d"}, {"e", "fghij"}});
    TIntList pos;
    EXPECT_EQ(g.io.fixedText(pos), "abc d     \r\ne   fghij \r\n");
    EXPECT_EQ(pos.values(), (std::vector<std::int32_t>{4, 6}));
    TIntList narrow;
    narrow.Add(2);
    EXPECT_EQ(g.io.fixedText(narrow), "abd     \r\ne fghij \r\n");
    EXPECT_EQ(g.io.SaveToFixed("/nonexistent/dir/x.txt", pos).message,
              "Cannot Create file /nonexistent/dir/x.txt");
}

// Written without the hidden columns, CSV and fixed-width text read back into the grid that
// still hides one: each field goes to the column it came from, the hidden column keeps its
// text. With SaveHiddenCells both ways, fields name real columns.
TEST(HiddenColumnText, ReadsBackIntoTheGridThatStillHidesTheColumn)
{
    using Rows = std::vector<std::vector<QString>>;
    const Rows texts = {{"a0", "hidden", "c0", "d0"}, {"a1", "h1", "c1", "d1"}};
    const Rows kept = {{"", "hidden", "", ""}, {"", "h1", "", ""}};
    for (const bool saveHidden : {false, true}) {
        SCOPED_TRACE(saveHidden);
        IOGrid g(4, 2);
        g.store.SetFixedCols(0);
        g.io.settings().SaveHiddenCells = saveHidden;
        g.fill(texts);
        g.store.HideColumn(1);

        const QByteArray csv = g.io.csvText().toUtf8();
        g.fill(saveHidden ? Rows{{"", "", "", ""}, {"", "", "", ""}} : kept);
        ASSERT_TRUE(g.io.loadCSVBytes(csv, "x", 0, false).ok());
        EXPECT_EQ(g.texts(), texts);
        EXPECT_EQ(g.store.ColCount(), 3);

        TIntList widths;
        const QString fixed = g.io.fixedText(widths);
        g.fill(saveHidden ? Rows{{"", "", "", ""}, {"", "", "", ""}} : kept);
        TIntList positions;
        positions.Add(1);
        for (int i = 0; i < widths.Count(); ++i)
            positions.Add(positions.GetInteger(i) + widths.GetInteger(i));
        ASSERT_TRUE(g.io.loadFixedText(fixed, "x", positions, true, -1).ok());
        EXPECT_EQ(g.texts(), texts);
    }
}

TEST(Fixed, WriterTakesHiddenColumnsOnlyWithSaveHiddenCells)
{
    IOGrid g(3, 1);
    g.fill({{"a", "b", "c"}});
    g.store.HideColumn(1);
    TIntList visible;
    EXPECT_EQ(g.io.fixedText(visible), "a c \r\n");
    // The last column used to be left out, the range counting the visible columns only.
    g.io.settings().SaveHiddenCells = true;
    TIntList all;
    EXPECT_EQ(g.io.fixedText(all), "a b c \r\n");
    EXPECT_EQ(all.values(), (std::vector<std::int32_t>{2, 2, 2}));
}

TEST(Ascii, AlignsByCellAlignmentWithContinuationLines)
{
    IOGrid g(3, 2);
    g.fill({{"a", "bb", "c"}, {"long", "x\r\nyyy", "z"}});
    g.io.hooks().cellAlignment = [](int ACol, int) {
        return ACol == 0 ? taRightJustify : ACol == 2 ? taCenter : taLeftJustify;
    };
    g.io.settings().Multilinecells = true;
    EXPECT_EQ(g.io.asciiText(),
              "   a bb  c \r\n"
              "long x   z \r\n"
              "     yyy \r\n");
    g.io.settings().Multilinecells = false;
    EXPECT_EQ(g.io.asciiText(), "   a bb c \r\nlong x  z \r\n");
}

// A column's longest line: lines end at a CR, an LF after it dropped; only the first counts
// without Multilinecells.
TEST(Ascii, LongestLineOfAColumn)
{
    IOGrid g(1, 3);
    g.fill({{"ab\rcdef"}, {"xyz\r\n12345"}, {""}});
    g.io.settings().Multilinecells = true;
    EXPECT_EQ(g.io.MaxColumnLineLength(0), 5);
    g.io.settings().Multilinecells = false;
    EXPECT_EQ(g.io.MaxColumnLineLength(0), 3);
    IOGrid empty(1, 2);
    EXPECT_EQ(empty.io.MaxColumnLineLength(0), 0);
}

TEST(Ascii, LoneCarriageReturnBreaksTheLineItsWidthEndsAt)
{
    IOGrid g(2, 1);
    g.fill({{"ab\rcd", "x"}});
    g.io.settings().Multilinecells = true;
    EXPECT_EQ(g.io.asciiText(), "ab x \r\ncd \r\n");
    g.io.settings().Multilinecells = false;
    EXPECT_EQ(g.io.asciiText(), "ab x \r\n");
}

TEST(Ascii, WidthsBeyondOneByteAndManyColumns)
{
    IOGrid g(600, 1);
    g.store.SetCellEx(599, 0, QString(300, 'w'));
    const QString t = g.io.asciiText();
    EXPECT_EQ(t.size(), 599 * 1 + 301 + 2);
    EXPECT_TRUE(t.contains(QString(300, 'w')));
}

}  // namespace
}  // namespace zfw
