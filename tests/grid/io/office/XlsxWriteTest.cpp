// Workbooks written from the grid and read back by our reader; sheets added to existing
// workbooks; failures that used to pass as success.

#include "OfficeTestSupport.h"

#include "grid/io/office/XlsxReader.h"

#include <QDir>
#include <QFileInfo>

namespace zfw::test {
namespace {

using Rows = std::vector<std::vector<QString>>;

// The first sheet's values as our reader gives them, with the cells' stored kinds.
SheetValues readBack(const QString& path, int sheet = 0, QStringList* names = nullptr)
{
    // Each helper call opens its own reader, so every sheet read starts from a fresh parse of the
    // file's bytes.
    XlsxReader reader;
    QString error;
    SheetValues v;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function returning a
    // value; on failure the test goes on with whatever the reader left, and the error text is
    // printed.
    EXPECT_TRUE(reader.open(readFile(path), &error)) << error.toStdString();
    EXPECT_TRUE(reader.readSheet(sheet, 1'000'000, v, &error)) << error.toStdString();
    // Names are copied only when asked for, after the sheet was read.
    if (names)
        *names = reader.sheetNames();
    // Cells the reader did not fill stay as a default SheetValues, so callers still check cellAt
    // for null before dereferencing.
    return v;
}

// Finds a cell by its 1-based column and row, as the reader numbers them, by a linear scan; the
// first match wins.
const SheetCell* cellAt(const SheetValues& v, int col, int row)
{
    for (const SheetCell& c : v.cells)
        if (c.ref.col == col && c.ref.row == row)
            return &c;
    // Null means the reader gave no cell there, as for an empty grid cell that the writer left
    // out. The returned pointer lives only as long as v.
    return nullptr;
}

// Each test gets its own QTemporaryDir, removed with the fixture, so files from one test never
// meet another's.
class XlsxWrite : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(XlsxWrite, WrittenTextsReadBackAndOnlyExactNumbersBecomeNumbers)
{
    // Four columns by two rows; fill takes the rows top to bottom.
    OfficeGrid g(4, 2);
    g.fill({{"007", "1.5", "text", ""}, {"a\r\nb", "-3", "1.50", "1e5"}});
    const QString file = path("out.xlsx");
    ASSERT_TRUE(g.io.SaveToXLS(file, true).ok());
    const SheetValues v = readBack(file);
    // Columns and rows here are the reader's 1-based numbers, so grid row 0 is sheet row 1.
    struct Expect {
        int col, row;
        const char* text;
        bool number;
    } expected[] = {{1, 1, "007", false},  {2, 1, "1.5", true}, {3, 1, "text", false},
                    {1, 2, "a\nb", false}, {2, 2, "-3", true},  {3, 2, "1.50", false},
                    {4, 2, "1e5", false}};
    for (const Expect& e : expected) {
        const SheetCell* c = cellAt(v, e.col, e.row);
        ASSERT_NE(c, nullptr) << e.text;
        EXPECT_EQ(c->text, QString::fromLatin1(e.text));
        EXPECT_EQ(c->isNumber, e.number) << e.text;
    }
    // The empty text at the end of the first row is not written as a cell at all.
    EXPECT_EQ(cellAt(v, 4, 1), nullptr);

    // A 1×1 grid is loaded into and must come back with all 4×2 texts, with the CR of "a\r\nb"
    // gone, as the reader gave it above.
    OfficeGrid back(1, 1);
    ASSERT_TRUE(back.io.LoadFromXLS(file).ok());
    EXPECT_EQ(back.texts(), Rows({{"007", "1.5", "text", ""}, {"a\nb", "-3", "1.50", "1e5"}}));
}

TEST_F(XlsxWrite, DecimalCommaLocaleWritesItsNumbersAsNumbers)
{
    // Under this locale "2,25" is expected to be written as the number 2.25, while "2.25" stays
    // text.
    const QLocale de(QLocale::German, QLocale::Germany);
    OfficeGrid g(2, 1, de);
    g.fill({{"2,25", "2.25"}});
    ASSERT_TRUE(g.io.SaveToXLS(path("de.xlsx")).ok());
    const SheetValues v = readBack(path("de.xlsx"));
    ASSERT_NE(cellAt(v, 1, 1), nullptr);
    EXPECT_TRUE(cellAt(v, 1, 1)->isNumber);
    EXPECT_EQ(cellAt(v, 1, 1)->number, 2.25);
    EXPECT_FALSE(cellAt(v, 2, 1)->isNumber);
}

// name becomes the test's suffix, cols is the grid width and lastLetters the letters the last
// column must read as.
struct WidthCase {
    const char* name;
    int cols;
    const char* lastLetters;
};

// Boundaries of the letter scheme: 26 single letters, so 28 is AB and 52 is AZ; 26 + 26×26 = 702
// is ZZ, the last two-letter column, and 703 the first of three letters.
const WidthCase kWidths[] = {{"AB", 28, "AB"},
                             {"AZ", 52, "AZ"},
                             {"ZZ", 702, "ZZ"},
                             {"AAA", 703, "AAA"}};

class XlsxWidth : public XlsxWrite, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(XlsxWidth, RangeEndsAtTheLastColumnsLetters)
{
    const WidthCase& w = GetParam();
    OfficeGrid g(w.cols, 2);
    // Grid row 1 is sheet row 2, and column c holds c + 1, so the last column holds the width
    // itself.
    for (int c = 0; c < w.cols; ++c)
        g.store.SetCellEx(c, 1, QString::number(c + 1));
    ASSERT_TRUE(g.io.SaveToXLS(path("w.xlsx")).ok());
    const SheetValues v = readBack(path("w.xlsx"));
    // The used range must end at the last column and at row 2, the only filled row.
    EXPECT_EQ(ColumnLetters(v.used.last.col), QString::fromLatin1(w.lastLetters));
    EXPECT_EQ(v.used.last.row, 2);
    ASSERT_NE(cellAt(v, w.cols, 2), nullptr);
    EXPECT_EQ(cellAt(v, w.cols, 2)->text, QString::number(w.cols));
}

INSTANTIATE_TEST_SUITE_P(Columns, XlsxWidth, ::testing::ValuesIn(kWidths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XlsxWrite, SaveRangeStartsAfterUnsavedFixedCellsAndLeavesHiddenColumnsOut)
{
    OfficeGrid g(4, 3);
    g.fill({{"h", "h1", "h2", "h3"}, {"r", "a", "hidden", "b"}, {"r", "c", "x", "d"}});
    // Column 0 and row 0 become fixed and, with SaveFixedCells off, are left out of the file.
    g.ops.setFixedCols(1);
    g.ops.setFixedRows(1);
    g.io.settings().SaveFixedCells = false;
    // Hides column 2 alone, the one holding "hidden" and "x"; the kept columns close up to a, b
    // and c, d.
    g.ops.hideCols(2, 2);
    ASSERT_TRUE(g.io.SaveToXLS(path("range.xlsx")).ok());
    OfficeGrid back(1, 1);
    ASSERT_TRUE(back.io.LoadFromXLS(path("range.xlsx")).ok());
    EXPECT_EQ(back.texts(), Rows({{"a", "b"}, {"c", "d"}}));
}

TEST_F(XlsxWrite, SheetAddedToOurOwnWorkbookKeepsTheOtherSheets)
{
    OfficeGrid g(2, 1);
    g.fill({{"first", "1"}});
    const QString file = path("book.xlsx");
    // Writing to "One" again after "Two" must replace that sheet's cells in place, keeping the
    // sheet order One, Two.
    ASSERT_TRUE(g.io.SaveToXLSSheet(file, "One").ok());
    g.fill({{"second", "2"}});
    ASSERT_TRUE(g.io.SaveToXLSSheet(file, "Two").ok());
    g.fill({{"again", "3"}});
    ASSERT_TRUE(g.io.SaveToXLSSheet(file, "One").ok());
    QStringList names;
    const SheetValues one = readBack(file, 0, &names);
    EXPECT_EQ(names, QStringList({"One", "Two"}));
    ASSERT_NE(cellAt(one, 1, 1), nullptr);
    EXPECT_EQ(cellAt(one, 1, 1)->text, QStringLiteral("again"));
    const SheetValues two = readBack(file, 1);
    ASSERT_NE(cellAt(two, 2, 1), nullptr);
    // "2" written into the second sheet is still stored as a number, not as text.
    EXPECT_TRUE(cellAt(two, 2, 1)->isNumber);
    EXPECT_EQ(cellAt(two, 2, 1)->text, QStringLiteral("2"));
}

struct RefusedCase {
    const char* name;
    // target is the file name under the temp folder, sheet empty means SaveToXLS rather than
    // SaveToXLSSheet, and why is a piece the error message must contain.
    const char* golden;  // copied as the existing workbook, empty: none
    const char* target;
    const char* sheet;
    const char* why;
};

// No case has a golden file; only notAWorkbook gets a file written beforehand.
const RefusedCase kRefused[] = {
    {"legacyTarget", "", "book.xls", "", ".xls"},
    {"odsTarget", "", "book.ods", "", "OpenDocument"},
    {"badSheetName", "", "book.xlsx", "a[b]", "sheet name"},
    {"notAWorkbook", "", "plain.xlsx", "S", "not a workbook"},
};

class XlsxRefused : public XlsxWrite, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(XlsxRefused, NamesTheFileAndLeavesItAsItWas)
{
    const RefusedCase& c = GetParam();
    const QString file = path(QString::fromLatin1(c.target));
    QByteArray before;
    if (*c.golden)
        before = readFile(officeGolden(QString::fromLatin1(c.golden)));
    else if (QString::fromLatin1(c.name) == u"notAWorkbook")
        before = "just text";
    // With before empty no file is created, so after the refusal the folder must still be empty.
    if (!before.isEmpty()) {
        ASSERT_TRUE(writeFile(file, before));
    }
    OfficeGrid g(2, 1);
    g.fill({{"a", "b"}});
    const GridIOResult r = *c.sheet ? g.io.SaveToXLSSheet(file, QString::fromLatin1(c.sheet))
                                    : g.io.SaveToXLS(file);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains(file)) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.why))) << r.message.toStdString();
    // The file's bytes must be unchanged: "just text" stays as it was.
    EXPECT_EQ(readFile(file), before);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
              before.isEmpty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Workbooks, XlsxRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XlsxWrite, WorkbookThatCannotBeSavedIsAnErrorNotASuccess)
{
    OfficeGrid g(1, 1);
    g.fill({{"x"}});
    // The folder is never created, so the save cannot open its file.
    const QString file = path("missing-folder/out.xlsx");
    const GridIOResult r = g.io.SaveToXLS(file);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains(file)) << r.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(XlsxWrite, TextBeyondWhatACellHoldsIsRefusedNotCut)
{
    OfficeGrid g(1, 1);
    // 40000 characters, more than one cell is expected to take; the save must fail rather than
    // write a shortened text.
    g.fill({{QString(40000, QChar(u'x'))}});
    std::vector<TGridExportState> seen;
    g.io.hooks().exportNotification = [&](TGridExportState s, int) { seen.push_back(s); };
    const GridIOResult r = g.io.SaveToXLS(path("long.xlsx"));
    EXPECT_FALSE(r.ok());
    // The message names the cell by its sheet reference.
    EXPECT_TRUE(r.message.contains("A1")) << r.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("long.xlsx")));
    // The refused export still tells its end, and no row it did not write.
    const std::vector<TGridExportState> told{TGridExportState::esExportStart,
                                             TGridExportState::esExportDone};
    EXPECT_EQ(seen, told);
}

// Texts that XML cannot hold, or that read like the workbook's own escapes, come back as they
// were: a text used to end at its first NUL, and "_x000D_" came back as a CR. A number text
// of millions is written as a number (it used to go as a text).
TEST_F(XlsxWrite, ControlCharactersAndEscapeLikeTextsReadBackEqual)
{
    // Holds a NUL inside a text, escape-like texts, control characters and a tab, and a number
    // text in the millions.
    const Rows texts = {{QString("a") + QChar(0) + "b", "_x000D_", "_x005F_x0041_",
                         QString(QChar(1)) + "\t" + QChar(0x1F) + "_x12_", "1234567.5"}};
    OfficeGrid g(5, 1);
    g.fill(texts);
    const QString file = path("esc.xlsx");
    ASSERT_TRUE(g.io.SaveToXLS(file).ok());
    const SheetValues v = readBack(file);
    ASSERT_NE(cellAt(v, 5, 1), nullptr);
    // Only the number text's kind is checked here; the rest are checked by reloading.
    EXPECT_TRUE(cellAt(v, 5, 1)->isNumber);
    OfficeGrid back(1, 1);
    ASSERT_TRUE(back.io.LoadFromXLS(file).ok());
    EXPECT_EQ(back.texts(), texts);
}

// The export notices: a workbook tells the save range's first row, each row it writes (from
// that row) and the end; a document 0, each row counting from 1, and the end; both into an
// existing workbook as into a new one.
TEST(ExportNotices, EachRowBetweenStartAndEnd)
{
    QTemporaryDir dir;
    OfficeGrid g(2, 4);
    // With one fixed row, the save range's first row is read back from range() rather than
    // assumed.
    g.store.SetFixedRows(1);
    g.fill({{"h", "h2"}, {"a", "1"}, {"b", "2"}, {"c", "3"}});
    std::vector<std::pair<int, int>> seen;
    g.io.hooks().exportNotification = [&](TGridExportState s, int row) {
        seen.emplace_back(int(s), row);
    };
    const int start = g.io.range().StartRow;
    std::vector<std::pair<int, int>> sheet{{int(TGridExportState::esExportStart), start}};
    // Rows up to 3 are noticed, as the grid has four rows, 0 to 3.
    for (int r = start; r < 4; ++r)
        sheet.emplace_back(int(TGridExportState::esExportNextRow), r);
    sheet.emplace_back(int(TGridExportState::esExportDone), -1);
    const QString book = dir.filePath(QStringLiteral("notices.xlsx"));
    for (int round = 0; round < 2; ++round) {
        seen.clear();
        // Round 0 writes a new workbook, round 1 writes into the same file's "Sheet1"; both must
        // give the same notices.
        ASSERT_TRUE((round == 0 ? g.io.SaveToXLS(book) : g.io.SaveToXLSSheet(book, "Sheet1")).ok());
        EXPECT_EQ(seen, sheet) << round;
    }
    seen.clear();
    ASSERT_TRUE(g.io.SaveToDOC(dir.filePath(QStringLiteral("notices.docx"))).ok());
    // The document export counts every row from 1, the fixed row included, so four rows follow a
    // start of 0.
    std::vector<std::pair<int, int>> doc{{int(TGridExportState::esExportStart), 0}};
    for (int r = 1; r <= 4; ++r)
        doc.emplace_back(int(TGridExportState::esExportNextRow), r);
    doc.emplace_back(int(TGridExportState::esExportDone), -1);
    EXPECT_EQ(seen, doc);
}

}  // namespace
}  // namespace zfw::test
