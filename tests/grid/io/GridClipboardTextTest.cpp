/*
 * Tests for copying grid cells as clipboard text and pasting text or binary cell blocks back in.
 * Each test builds a fresh IOGrid, fills texts row by row and checks what SelectionToText,
 * PasteTextAt, SetSelectionAsText, SmartFill or pasteCellsAt produce. Paste behaviour is switched
 * through io.settings(), and each cell is observed through the hooks in io.hooks(). Rectangles are
 * given as left, top, right, bottom, and fill takes one inner list per row.
 */
#include "GridIOTestSupport.h"

#include "grid/core/ExtUtil.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::IOGrid;
using Rows = std::vector<std::vector<QString>>;

// One copy case: the gtest name, the rectangle to copy and the exact text expected from it.
struct SelCase {
    const char* name;
    TCellRange rect;
    QString text;
};

class SelectionText : public ::testing::TestWithParam<SelCase> {};

TEST_P(SelectionText, AsCopied)
{
    // Fixed rows and columns are set to zero before filling, so all nine cells are ordinary data
    // for the rectangles below.
    IOGrid g(3, 3);
    g.store.SetFixedCols(0);
    g.store.SetFixedRows(0);
    g.fill({{"a", "b", "x\r\ny"}, {"c", "d", ""}, {"e", "", "</b>"}});
    EXPECT_EQ(g.io.SelectionToText(GetParam().rect), GetParam().text);
}

// A block of more than one row ends every row, including the last, in CR LF, while a single row or
// cell gets no break. For example, {1, 1, 2, 2} covers "d", "" and "", "</b>", giving
// "d\t\r\n\t</b>\r\n". A cell holding CR LF is quoted with one LF in its place.
const SelCase kSelCases[] = {
    {"TwoByTwo", {0, 0, 1, 1}, "a\tb\r\nc\td\r\n"},
    {"OneCellAlone", {0, 0, 0, 0}, "a"},
    {"OneRowNoBreak", {0, 0, 1, 0}, "a\tb"},
    {"LineBreakQuotedAsOneLineFeed", {2, 0, 2, 0}, "\"x\ny\""},
    {"EmptyCellsKeepTheirTabs", {1, 1, 2, 2}, "d\t\r\n\t</b>\r\n"},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, SelectionText, ::testing::ValuesIn(kSelCases),
                         test::CaseName());

// The closing CR LF of "a\tb\r\n" counts as a further line, yet a 3-row grid keeps 3 rows.
TEST(ClipboardPaste, SpreadsheetTextCountsItsTrailingLine)
{
    IOGrid g(3, 3);
    int rows = 0;
    int cols = 0;
    EXPECT_EQ(g.io.PasteTextAt(0, 0, rows, cols, "a\tb\r\n"), 3);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 1);
    EXPECT_EQ(g.store.GetCellEx(1, 0), "b");
    EXPECT_EQ(g.store.RowCount(), 3);
    // The empty second line ends the block here, so rows comes out 1 and cols 3 from the fields of
    // the first line.
    GridExchange::GetTextBlockSize("a\tb\tc\r\n\r\nd\r\n", cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 1);
}

// A 2 by 2 block pasted at (1, 1) overhangs both edges by one. With growth the grid becomes 3 by
// 3; without it only "p" lands and the other three values are dropped.
TEST(ClipboardPaste, GrowthAtTheEdgeOrDropped)
{
    for (const bool grow : {true, false}) {
        IOGrid g(2, 2);
        g.io.settings().AllowClipboardColGrow = grow;
        g.io.settings().AllowClipboardRowGrow = grow;
        int rows = 0;
        int cols = 0;
        g.io.PasteTextAt(1, 1, rows, cols, "p\tq\r\nr\ts");
        EXPECT_EQ(g.store.ColCount(), grow ? 3 : 2);
        EXPECT_EQ(g.store.RowCount(), grow ? 3 : 2);
        EXPECT_EQ(g.store.GetCellEx(1, 1), "p");
        EXPECT_EQ(g.store.GetGridCell(2, 1), grow ? "q" : "");
    }
}

// In insert mode each pasted line becomes a new row at the target, so "bottom" moves from row 1 to
// row 4 and the grid grows from 2 to 5 rows.
TEST(ClipboardPaste, InsertAddsOneRowPerLineAndReadOnlyCellsStay)
{
    IOGrid g(2, 2);
    g.fill({{"top", ""}, {"bottom", ""}});
    g.io.settings().ClipboardPasteAction = TClipboardPasteAction::paInsert;
    int rows = 0;
    int cols = 0;
    g.io.PasteTextAt(0, 1, rows, cols, "1\r\n2\r\n3");
    EXPECT_EQ(g.texts(), (Rows{{"top", ""}, {"1", ""}, {"2", ""}, {"3", ""}, {"bottom", ""}}));

    IOGrid ro(2, 1);
    ro.fill({{"keep", "x"}});
    // Column 0 is reported not editable, so "keep" survives the first paste until
    // AllowClipboardAlways overrides the hook.
    ro.io.hooks().cellEditable = [](int ACol, int) { return ACol != 0; };
    ro.io.PasteTextAt(0, 0, rows, cols, "new\tnew");
    EXPECT_EQ(ro.texts(), (Rows{{"keep", "new"}}));
    ro.io.settings().AllowClipboardAlways = true;
    ro.io.PasteTextAt(0, 0, rows, cols, "new\tnew");
    EXPECT_EQ(ro.texts(), (Rows{{"new", "new"}}));
}

TEST(ClipboardPaste, QuotedMultiLineFieldAndCharacter11)
{
    IOGrid g(4, 1);
    int rows = 0;
    int cols = 0;
    // A quoted multi-line field takes the grid's line breaks; an unquoted one is kept.
    g.io.PasteTextAt(0, 0, rows, cols,
                     QString("\"x\ny\"\ta") + QChar(11) + "b\t\"p" + QChar(11) + "q\"\tu\nv");
    // The quoted fields turn LF and character 11 into CR LF, while the unquoted fields keep
    // character 11 and the bare LF of "u\nv" unchanged.
    EXPECT_EQ(g.store.GetCellEx(0, 0), "x\r\ny");
    EXPECT_EQ(g.store.GetCellEx(1, 0), QString("a") + QChar(11) + "b");
    EXPECT_EQ(g.store.GetCellEx(2, 0), "p\r\nq");
    EXPECT_EQ(g.store.GetCellEx(3, 0), "u\nv");
}

// Copying cells and pasting the text back gives the same texts, in either form of multi-line
// cells; the text other programs get has one line break per break of the cell.
struct RoundTripCase {
    // One multi-line or quoted cell text, placed three times in a 3 by 2 grid.
    const char* name;
    QString cell;
    QString copied;  // what the plain form puts on the clipboard
};

// In plain form a cell with CR LF is quoted, its inner quotes doubled and each CR LF written as
// one LF; a bare LF or a one-line cell is copied unquoted.
const RoundTripCase kRoundTrips[] = {
    {"CrLf", "x\r\ny", "\"x\ny\""},
    {"TwoBreaks", "x\r\n\r\ny", "\"x\n\ny\""},
    {"TrailingBreak", "x\r\n", "\"x\n\""},
    {"QuotesInside", "say \"hi\"\r\nthere", "\"say \"\"hi\"\"\nthere\""},
    {"QuotedLines", "\"a\"\r\n\"b\"", "\"\"\"a\"\"\n\"\"b\"\"\""},
    {"BareLineFeed", "x\ny", "x\ny"},
    {"OneLine", "plain \"q\"", "plain \"q\""},
};

class ClipboardRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ClipboardRoundTrip, CopyThenPasteGivesTheSameTexts)
{
    const RoundTripCase& c = GetParam();
    // The spreadsheet form switches ExcelClipboardFormat and Multilinecells on together, and only
    // the plain form's exact clipboard text is checked.
    for (const bool excel : {false, true}) {
        IOGrid from(3, 2);
        from.io.settings().ExcelClipboardFormat = excel;
        from.io.settings().Multilinecells = excel;
        from.fill({{"left", c.cell, "right"}, {c.cell, "", c.cell}});
        const QString text = from.io.SelectionToText({0, 0, 2, 1});
        if (!excel) {
            EXPECT_EQ(from.io.SelectionToText({1, 0, 1, 0}), c.copied);
        }
        // The text's closing line break makes one more line; the rows to compare are two.
        const auto firstTwoRows = [](const IOGrid& g) {
            std::vector<std::vector<QString>> t = g.texts();
            t.resize(2);
            return t;
        };
        // Both PasteTextAt and SetSelectionAsText must rebuild the source texts from the same
        // copied text.
        IOGrid to(3, 2);
        int rows = 0;
        int cols = 0;
        to.io.PasteTextAt(0, 0, rows, cols, text);
        EXPECT_EQ(firstTwoRows(to), from.texts()) << (excel ? "spreadsheet form" : "plain form");
        IOGrid set(3, 2);
        set.io.SetSelectionAsText({0, 0, 2, 1}, text);
        EXPECT_EQ(firstTwoRows(set), from.texts()) << (excel ? "spreadsheet form" : "plain form");
    }
}

INSTANTIATE_TEST_SUITE_P(Clipboard, ClipboardRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         test::CaseName());

// A packed wide text goes to the wide events as the text it stands for, and what they change
// is stored packed; any other text goes to the plain events. Each line of the paste is
// announced with the row it goes to.
TEST(ClipboardPaste, WideTextsGoToTheWideEventsAndEveryLineIsAnnounced)
{
    IOGrid g(2, 3);
    QStringList plain;
    QStringList wide;
    QList<int> lines;
    g.io.hooks().beforePasteCell = [&](int, int, QString& v, bool&) { plain << "before " + v; };
    g.io.hooks().afterPasteCell = [&](int, int, const QString& v) { plain << "after " + v; };
    g.io.hooks().beforePasteWideCell = [&](int ACol, int, QString& v, bool& allow) {
        wide << "before " + v;
        v += QString::fromUtf8("ж");
        // Only column 0 is allowed, so the packed text at column 1, row 2 is refused, stays empty
        // and gets no after event.
        allow = ACol == 0;
    };
    g.io.hooks().afterPasteWideCell = [&](int, int, const QString& v) { wide << "after " + v; };
    g.io.hooks().importRow = [&](int row) { lines << row; };
    const QString packed = PackWideText(QString::fromUtf8("日本"));
    int rows = 0;
    int cols = 0;
    g.io.PasteTextAt(0, 1, rows, cols, packed + "\tno\r\nx\t" + packed);
    EXPECT_EQ(g.store.GetCellEx(0, 1), PackWideText(QString::fromUtf8("日本ж")));
    EXPECT_EQ(g.store.GetCellEx(1, 1), "no");
    EXPECT_EQ(g.store.GetCellEx(1, 2), "");  // refused by the wide event
    EXPECT_EQ(wide, (QStringList{QString::fromUtf8("before 日本"), QString::fromUtf8("after 日本ж"),
                                 QString::fromUtf8("before 日本")}));
    // Plain texts get one before and one after event each, and the wide hooks never see them.
    EXPECT_EQ(plain, (QStringList{"before no", "after no", "before x", "after x"}));
    EXPECT_EQ(lines, (QList<int>{1, 2}));
}

// The second argument of SmartFill is how many cells at the start of the range hold the given
// values.
TEST(ClipboardFill, OneValueRepeatsTwoNumbersContinue)
{
    IOGrid g(1, 5);
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    g.fill({{"1"}});
    EXPECT_TRUE(g.io.SmartFill({0, 0, 0, 4}, 1));
    EXPECT_EQ(g.texts(), (Rows{{"1"}, {"1"}, {"1"}, {"1"}, {"1"}}));
    g.fill({{"1"}, {"2"}});
    // From 1 and 2 the step is 1. From 0.5 and 0.75 the step is 0.25, giving 1 and then 1.25 in
    // row 3.
    EXPECT_TRUE(g.io.SmartFill({0, 0, 0, 4}, 2));
    EXPECT_EQ(g.texts(), (Rows{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}));
    g.fill({{"0.5"}, {"0.75"}});
    EXPECT_TRUE(g.io.SmartFill({0, 0, 0, 3}, 2));
    EXPECT_EQ(g.store.GetCellEx(0, 3), "1.25");
    // Two texts pasted repeat with them as the period.
    g.fill({{"a"}, {"b"}});
    EXPECT_TRUE(g.io.SmartFill({0, 0, 0, 4}, 2));
    EXPECT_EQ(g.texts(), (Rows{{"a"}, {"b"}, {"a"}, {"b"}, {"a"}}));
    // A value pasted for every cell (or more), or none: the pasted values stay as they are.
    g.fill({{"1"}, {"5"}, {"6"}, {"7"}, {"9"}});
    // A count of 0, or one that reaches or passes the five cells of the range, makes SmartFill
    // return false and write nothing.
    for (const int n : {0, 5, 6})
        EXPECT_FALSE(g.io.SmartFill({0, 0, 0, 4}, n)) << n;
    EXPECT_EQ(g.texts(), (Rows{{"1"}, {"5"}, {"6"}, {"7"}, {"9"}}));
}

// One date, time or number series: the locale name, the two given cells and the column expected
// afterwards.
struct SeriesCase {
    const char* name;
    const char* locale;
    QString a;
    QString b;
    // The five cells of the column after the fill; "-" cells were left as they were.
    std::vector<QString> after;
};

class DateSeries : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(DateSeries, ContinuesFromTwoCells)
{
    const SeriesCase& c = GetParam();
    IOGrid g(1, 5);
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    // The locale decides how the two cells are read and how the filled values are written.
    g.io.settings().Locale = QLocale(QString::fromLatin1(c.locale));
    g.fill({{c.a}, {c.b}, {"-"}, {"-"}, {"-"}});
    g.io.SmartFill({0, 0, 0, 4}, 2);
    std::vector<QString> got;
    for (const auto& row : g.texts())
        got.push_back(row[0]);
    EXPECT_EQ(got, c.after);
}

// "MixedStepAddsTheDifference" steps by the 32 days between 01.01.26 and 02.02.26: 02.02 plus 32
// days is 06.03, then 07.04, then 09.05. "MonthDayStopsAtAMonthWithoutIt" leaves all three
// remaining cells because September has no 31st. "UnreadableDateWritesNothing" leaves them because
// day 32 cannot be read.
const SeriesCase kSeriesCases[] = {
    {"Days",
     "de_DE",
     "01.01.26",
     "03.01.26",
     {"01.01.26", "03.01.26", "05.01.26", "07.01.26", "09.01.26"}},
    {"Months",
     "de_DE",
     "15.01.26",
     "15.02.26",
     {"15.01.26", "15.02.26", "15.03.26", "15.04.26", "15.05.26"}},
    {"MonthsOverTheYearEnd",
     "de_DE",
     "15.12.25",
     "15.01.26",
     {"15.12.25", "15.01.26", "15.02.26", "15.03.26", "15.04.26"}},
    {"Years",
     "de_DE",
     "10.06.24",
     "10.06.25",
     {"10.06.24", "10.06.25", "10.06.26", "10.06.27", "10.06.28"}},
    {"MonthDayStopsAtAMonthWithoutIt",
     "de_DE",
     "31.07.26",
     "31.08.26",
     {"31.07.26", "31.08.26", "-", "-", "-"}},
    {"MonthDayGoesOnPastShortMonths",
     "de_DE",
     "30.03.26",
     "30.04.26",
     {"30.03.26", "30.04.26", "30.05.26", "30.06.26", "30.07.26"}},
    {"MixedStepAddsTheDifference",
     "de_DE",
     "01.01.26",
     "02.02.26",
     {"01.01.26", "02.02.26", "06.03.26", "07.04.26", "09.05.26"}},
    {"Times",
     "de_DE",
     "08:00:00",
     "08:30:00",
     {"08:00:00", "08:30:00", "09:00:00", "09:30:00", "10:00:00"}},
    {"MonthDayFirstLocale",
     "en_US",
     "1/30/26",
     "1/31/26",
     {"1/30/26", "1/31/26", "2/1/26", "2/2/26", "2/3/26"}},
    {"UnreadableDateWritesNothing",
     "de_DE",
     "32.01.26",
     "01.02.26",
     {"32.01.26", "01.02.26", "-", "-", "-"}},
    {"DecimalsInTheLocalesForm", "de_DE", "0,5", "0,75", {"0,5", "0,75", "1", "1,25", "1,5"}},
};
INSTANTIATE_TEST_SUITE_P(ClipboardFill, DateSeries, ::testing::ValuesIn(kSeriesCases),
                         test::CaseName());

// The next value after the largest signed 64-bit integer would pass the range, so the third cell
// keeps "-".
TEST(ClipboardFill, WholeNumbersLeavingTheRangeStopInsteadOfWrapping)
{
    IOGrid g(1, 4);
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    g.fill({{"9223372036854775806"}, {"9223372036854775807"}, {"-"}, {"-"}});
    g.io.SmartFill({0, 0, 0, 3}, 2);
    EXPECT_EQ(g.store.GetCellEx(0, 2), "-");
}

// The source block is the 2 by 2 of "a", "b" over "d", "e".
TEST(ClipboardCells, BlockBeyondTheEdgeIsClippedAndDamagedBlocksRefused)
{
    IOGrid src(3, 3);
    src.fill({{"a", "b", "c"}, {"d", "e", "f"}});
    const QByteArray block = src.io.binBytes({0, 0, 1, 1});
    IOGrid g(3, 3);
    g.io.settings().AllowClipboardColGrow = false;
    g.io.settings().AllowClipboardRowGrow = false;
    int rows = 0;
    int cols = 0;
    // Without growth at (2, 2) only "a" fits. Growing the grid afterwards shows the cells where
    // "b" and "d" would go are empty.
    EXPECT_EQ(g.io.pasteCellsAt(2, 2, block, rows, cols), 4);
    EXPECT_EQ(g.store.GetCellEx(2, 2), "a");
    EXPECT_EQ(g.store.ColCount(), 3);
    g.store.SetColCount(4);
    g.store.SetRowCount(4);
    EXPECT_EQ(g.store.GetGridCell(3, 2), "");
    EXPECT_EQ(g.store.GetGridCell(2, 3), "");

    IOGrid grow(3, 3);
    EXPECT_EQ(grow.io.pasteCellsAt(2, 2, block, rows, cols), 4);
    // With growth the whole block lands, "e" at (3, 3), and both counts report 4.
    EXPECT_EQ(grow.store.GetCellEx(3, 3), "e");
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(cols, 4);

    GridIOResult error;
    // A block cut to its first 10 bytes pastes no cells and reports an error whose message starts
    // with "clipboard".
    EXPECT_EQ(grow.io.pasteCellsAt(0, 0, block.left(10), rows, cols, &error), 0);
    EXPECT_TRUE(error.message.startsWith("clipboard")) << error.message.toStdString();
}

TEST(ClipboardText, SetSelectionAsTextGrowsAndWritesRaw)
{
    IOGrid g(2, 2);
    int events = 0;
    g.io.hooks().beforePasteCell = [&](int, int, QString&, bool&) { ++events; };
    // A 3 by 2 block written at a one-cell rectangle grows the 2 by 2 grid to 4 columns and 3
    // rows, and calls no beforePasteCell hook.
    g.io.SetSelectionAsText({1, 1, 1, 1}, "a\tb\tc\r\nd");
    EXPECT_EQ(g.store.ColCount(), 4);
    EXPECT_EQ(g.store.RowCount(), 3);
    EXPECT_EQ(g.store.GetCellEx(3, 1), "c");
    EXPECT_EQ(g.store.GetCellEx(1, 2), "d");
    EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace zfw
