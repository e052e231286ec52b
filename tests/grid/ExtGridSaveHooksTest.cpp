// A cell's text on its way into a file and back (the grid's save and load hooks), the file
// methods the grid offers itself, copying cells between grids, and clearing and trimming the
// selection.

#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"

#include "support/CaseName.h"
#include "support/FakeServices.h"
#include "support/Files.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// The text cell (1, 1) of a 2 x 2 grid is saved with, read back by another grid.
struct SaveCase {
    const char* name;
    // Prepares cell (1, 1) after the test has set the grid to 2 x 2, so the cell already exists
    // when the checkbox, text or hooks are added.
    std::function<void(TExtStringGrid&)> setup;
    // The exact text expected from the save, checked twice: its length through
    // MaxColumnLineLength, and the cell read back from each file.
    QString saved;
};

const SaveCase kSaveCases[] = {
    {"CheckedBoxWithoutText", [](TExtStringGrid& g) { g.AddCheckBox(1, 1, true, false); },
     QStringLiteral("Y")},
    {"UncheckedBoxWithoutText", [](TExtStringGrid& g) { g.AddCheckBox(1, 1, false, false); },
     QStringLiteral("N")},
    {"BoxWithOwnCheckTexts",
     [](TExtStringGrid& g) {
         g.AddCheckBox(1, 1, true, false);
         // Only the text for a ticked box is replaced, so the checked box saves "on" in place of
         // "Y".
         g.OnGetCheckTrue = [](QObject*, int, int, QString& v) { v = QStringLiteral("on"); };
     },
     QStringLiteral("on")},
    {"CheckedTriStateBox",
     [](TExtStringGrid& g) { g.AddCheckBox(1, 1, TCheckBoxState::cbChecked); },
     QStringLiteral("Y")},
    {"GrayedTriStateBox", [](TExtStringGrid& g) { g.AddCheckBox(1, 1, TCheckBoxState::cbGrayed); },
     QStringLiteral("N")},
    {"BoxWithTextKeepsIt",
     [](TExtStringGrid& g) {
         g.AddCheckBox(1, 1, true, false);
         g.SetCells(1, 1, QStringLiteral("label"));
     },
     QStringLiteral("label")},
    {"DisplayTextByDefault",
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral("1"));
         // The display hook wraps the stored "1" as "[1]"; with SaveVirtCells at its default, the
         // writers save the displayed form.
         g.OnGetDisplText = [](QObject*, int, int, QString& v) { v = "[" + v + "]"; };
     },
     QStringLiteral("[1]")},
    {"StoredTextWithoutVirtCells",
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral("1"));
         g.OnGetDisplText = [](QObject*, int, int, QString& v) { v = "[" + v + "]"; };
         // With SaveVirtCells off, the writers skip the display hook and save the stored "1".
         g.SaveVirtCells = false;
     },
     QStringLiteral("1")},
    {"MiniHtmlKept", [](TExtStringGrid& g) { g.SetCells(1, 1, QStringLiteral("<b>bold</b>")); },
     QStringLiteral("<b>bold</b>")},
    {"MiniHtmlPlainWithoutSaveWithHTML",
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral("<b>bold</b>"));
         // With SaveWithHTML off, the tags are stripped and only "bold" is saved.
         g.SaveWithHTML = false;
     },
     QStringLiteral("bold")},
    {"RichTextPlainByDefault",
     [](TExtStringGrid& g) { g.SetCells(1, 1, QStringLiteral("{\\rtf1\\ansi hello}")); },
     QStringLiteral("hello")},
    {"RichTextSourceOnOneLineWithSaveWithRTF",
     [](TExtStringGrid& g) {
         // The CR LF inside the source is dropped and the blank after it is kept, so the saved
         // source, "{\rtf1\ansi hello}", stays on one line.
         g.SetCells(1, 1, QStringLiteral("{\\rtf1\\ansi\r\n hello}"));
         g.SaveWithRTF = true;
     },
     QStringLiteral("{\\rtf1\\ansi hello}")},
    {"OnSaveCellHasTheLastWord",
     [](TExtStringGrid& g) {
         g.AddCheckBox(1, 1, true, false);
         // OnSaveCell sees the text after the check text has been chosen, so it gets "Y" and
         // appends "!".
         g.OnSaveCell = [](QObject*, int ACol, int ARow, QString& v) {
             if (ACol == 1 && ARow == 1)
                 v += QStringLiteral("!");
         };
     },
     QStringLiteral("Y!")},
};

class GridSaveCell : public ::testing::TestWithParam<SaveCase> {};

// Each file is read back by a fresh grid, so only the file itself can supply the text expected in
// cell (1, 1).
TEST_P(GridSaveCell, CsvAndTextFileCarryTheSavedText)
{
    QTemporaryDir dir;
    TExtStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    // Setup runs after the size is set, and before both measuring and saving.
    GetParam().setup(g);
    // The column listings measure the text as it is saved.
    EXPECT_EQ(g.MaxColumnLineLength(1), GetParam().saved.size());
    ASSERT_TRUE(g.SaveToCSV(dir.filePath("a.csv")).ok());
    ASSERT_TRUE(g.SaveToFile(dir.filePath("a.txt")).ok());

    TExtStringGrid fromCsv;
    ASSERT_TRUE(fromCsv.LoadFromCSV(dir.filePath("a.csv")).ok());
    EXPECT_EQ(fromCsv.GetCellEx(1, 1), GetParam().saved);
    TExtStringGrid fromText;
    ASSERT_TRUE(fromText.LoadFromFile(dir.filePath("a.txt")).ok());
    EXPECT_EQ(fromText.GetCellEx(1, 1), GetParam().saved);
}

// One test runs for each row of kSaveCases, named through test::CaseName.
INSTANTIATE_TEST_SUITE_P(Grid, GridSaveCell, ::testing::ValuesIn(kSaveCases), test::CaseName());

// The tick reaches the other writers as well.
TEST(GridSaveCellWriters, CheckedBoxIsItsCheckTextInHtmlAndXml)
{
    QTemporaryDir dir;
    TExtStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.AddCheckBox(1, 1, true, false);
    // The returned page must hold the check text alone between two tags.
    EXPECT_TRUE(g.SaveToHTMLString(QString()).contains(QStringLiteral(">Y<")));
    // The XML file must also carry the tick as element text.
    ASSERT_TRUE(g.SaveToXML(dir.filePath("a.xml"), "list", "rec", {"a", "b"}, false).ok());
    EXPECT_TRUE(test::readFile(dir.filePath("a.xml")).contains(">Y<"));
}

TEST(GridLoadCell, OnLoadCellChangesTheTextStoredRaw)
{
    QTemporaryDir dir;
    TExtStringGrid src;
    src.SetColCount(2);
    src.SetRowCount(2);
    src.SetCells(1, 1, QStringLiteral("abc"));
    ASSERT_TRUE(src.SaveToFile(dir.filePath("a.txt")).ok());

    TExtStringGrid dst;
    std::vector<QPoint> seen;
    // Records each cell the hook is called for and upper-cases the text, which is then what gets
    // stored.
    dst.OnLoadCell = [&](QObject* Sender, int ACol, int ARow, QString& v) {
        EXPECT_EQ(Sender, &dst);
        seen.emplace_back(ACol, ARow);
        v = v.toUpper();
    };
    // The display hook shows the text; it does not change what is stored.
    dst.OnGetDisplText = [](QObject*, int, int, QString& v) { v = "<" + v + ">"; };
    ASSERT_TRUE(dst.LoadFromFile(dir.filePath("a.txt")).ok());
    // The hook runs once, for (1, 1) alone, even though the file came from a 2 x 2 grid.
    EXPECT_EQ(seen, (std::vector<QPoint>{{1, 1}}));
    // GetGridCell on the store reads the raw text and skips OnGetDisplText, so "ABC" shows that
    // the load hook changed the stored text and the display hook did not.
    EXPECT_EQ(dst.store().GetGridCell(1, 1), QStringLiteral("ABC"));
}

TEST(GridFileProgress, FiredWhenTheFigureChangesOnSaveAndLoad)
{
    QTemporaryDir dir;
    TExtStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(3);
    // Puts text in the last of the three rows.
    g.SetCells(0, 2, QStringLiteral("x"));
    std::vector<short> seen;
    g.OnFileProgress = [&](QObject* Sender, short p) {
        EXPECT_EQ(Sender, &g);
        seen.push_back(p);
    };
    ASSERT_TRUE(g.SaveToFile(dir.filePath("a.txt")).ok());
    // Three rows give one figure each, the row index over the last index: 0/2, 1/2 and 2/2, so 0,
    // 50 and 100.
    EXPECT_EQ(seen, (std::vector<short>{0, 50, 100}));
    seen.clear();
    ASSERT_TRUE(g.LoadFromFile(dir.filePath("a.txt")).ok());
    // Loading the same file reports only the final 100.
    EXPECT_EQ(seen, (std::vector<short>{100}));
    // The CSV reader tells the share of the lines read, however long each line is.
    const QString csv = dir.filePath("a.csv");
    ASSERT_TRUE(test::writeFile(csv, QByteArray(200, 'a') + ",b\r\nc,d\r\ne,f\r\ng,h\r\n"));
    seen.clear();
    ASSERT_TRUE(g.LoadFromCSV(csv).ok());
    EXPECT_EQ(seen, (std::vector<short>{25, 50, 75, 100}));
    // With LoadFirstRow off, three lines are counted: 1/3, 2/3 and 3/3 round to 33, 67 and 100.
    g.LoadFirstRow = false;
    seen.clear();
    ASSERT_TRUE(g.LoadFromCSV(csv).ok());
    EXPECT_EQ(seen, (std::vector<short>{33, 67, 100}));
}

// The binary writer tells the share of the rectangle written, wherever the rectangle lies.
TEST(GridFileProgress, BinaryWriterCountsTheRectanglesRows)
{
    TExtStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(6);
    std::vector<short> seen;
    g.OnFileProgress = [&](QObject*, short p) { seen.push_back(p); };
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    // The rectangle covers rows 2 to 4, which is three rows. It reports 0, 50 and 100, just as a
    // three-row grid starting at row 0 would, although this grid has six rows.
    g.SaveRectToBinStream(TGridRect{0, 2, 1, 4}, b);
    EXPECT_EQ(seen, (std::vector<short>{0, 50, 100}));
}

TEST(GridAsciiListing, TakesEachCellsAlignment)
{
    QTemporaryDir dir;
    TExtStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetCells(1, 1, QStringLiteral("aaaaa"));
    g.SetCells(1, 2, QStringLiteral("a"));
    // Only (1, 2) is right-aligned; (1, 1) keeps the default alignment.
    g.SetAlignments(1, 2, taRightJustify);
    // Column 0 holds no text, so its widest line is 0; column 1's widest line is "aaaaa", so 5.
    EXPECT_EQ(g.MaxColumnLineLength(0), 0);
    EXPECT_EQ(g.MaxColumnLineLength(1), 5);
    // Row 2's single "a" must come out padded on the left, which keeps its right alignment.
    ASSERT_TRUE(g.SaveToASCII(dir.filePath("a.txt"), false).ok());
    // Column 0 is empty (one blank), column 1 five characters and one blank.
    EXPECT_EQ(test::readFile(dir.filePath("a.txt")),
              QByteArray("       \r\n aaaaa \r\n     a \r\n"));
}

// The listing shows the wait cursor while it measures and writes, and gives the previous one
// back when it ends, a failed write included.
class CursorSeenGrid : public TExtStringGrid {
public:
    // Called by the grid as the export goes on. Records the override cursor at each call, or the
    // arrow shape when no override is set.
    void ExportNotification(TGridExportState, int) override
    {
        const QCursor* c = QGuiApplication::overrideCursor();
        shapes.push_back(c ? c->shape() : Qt::ArrowCursor);
    }
    // One shape per notification, in the order of the calls.
    std::vector<Qt::CursorShape> shapes;
};

TEST(GridAsciiListing, ShowsTheWaitCursorWhileItRuns)
{
    QTemporaryDir dir;
    CursorSeenGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    // Each listing is expected to send four notifications, all while the wait cursor is shown.
    const std::vector<Qt::CursorShape> waiting(4, Qt::WaitCursor);
    ASSERT_TRUE(g.SaveToASCII(dir.filePath("a.txt")).ok());
    EXPECT_EQ(g.shapes, waiting);
    // No override cursor may be left once the listing returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    g.shapes.clear();
    ASSERT_TRUE(g.AppendToASCII(dir.filePath("a.txt")).ok());
    EXPECT_EQ(g.shapes, waiting);
    // The folder "missing" does not exist in the fresh temporary directory, so the save fails, and
    // the cursor must still be restored afterwards.
    EXPECT_FALSE(g.SaveToASCII(dir.filePath("missing/a.txt")).ok());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(GridHtmlPreview, ShowOrAutoPreviewOpensTheFileThroughTheUrlOpener)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.html");
    TExtStringGrid g;
    test::FakeUrlOpener opener;
    g.setUrlOpener(&opener);
    // Without the show argument, and with AutoPreview off, nothing is opened.
    ASSERT_TRUE(g.SaveToHTML(path).ok());
    EXPECT_TRUE(opener.opened.empty());
    // Asking to show the page hands the opener the file's local URL, once.
    ASSERT_TRUE(g.SaveToHTML(path, true).ok());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(path));
    // AutoPreview makes AppendToHTML open the page even though no show argument is passed.
    g.HTMLSettings.AutoPreview = true;
    ASSERT_TRUE(g.AppendToHTML(path).ok());
    EXPECT_EQ(opener.opened.size(), 2u);
    // Without an opener the file is written all the same.
    TExtStringGrid alone;
    alone.setUrlOpener(nullptr);
    EXPECT_TRUE(alone.SaveToHTML(dir.filePath("b.html"), true).ok());
}

// Stands in for the desktop's handler of file addresses.
class FileUrlCatcher : public QObject {
    Q_OBJECT
public:
    // The URLs handed to the slot, in arrival order.
    std::vector<QUrl> opened;
public Q_SLOTS:
    // Must be a slot, because setUrlHandler names it by string and QDesktopServices calls it by
    // that name.
    void open(const QUrl& url) { opened.push_back(url); }
};

// A grid nobody gave an opener shows its saved page through the desktop, once.
TEST(GridHtmlPreview, NewGridShowsThePageThroughThePlatformOpener)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.html");
    FileUrlCatcher desktop;
    // Registers this object for file URLs, so any request to open a local file reaches
    // desktop.open() and not the real desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    TExtStringGrid g;
    const bool saved = g.SaveToHTML(path, true).ok();
    // The handler is removed before any ASSERT can end the test early, so the registration never
    // outlives the catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(path));
}

// 3 x 3 with a fixed row and column, the texts "r:c" in the normal cells.
struct GridFiles : ::testing::Test {
    // Only src is filled; dst starts empty in every test.
    GridFiles()
    {
        src.SetColCount(3);
        src.SetRowCount(3);
        for (int r = 1; r < 3; ++r)
            for (int c = 1; c < 3; ++c)
                src.SetCells(c, r, QStringLiteral("%1:%2").arg(r).arg(c));
    }
    // Compares the four normal cells of src with dst shifted down by offset rows. The fixed row
    // and column are not checked.
    void expectCopied(const TExtStringGrid& dst, int offset = 0)
    {
        for (int r = 1; r < 3; ++r)
            for (int c = 1; c < 3; ++c)
                EXPECT_EQ(dst.GetCellEx(c, r + offset), src.GetCellEx(c, r)) << c << "," << r;
    }
    QTemporaryDir dir;
    TExtStringGrid src;
    TExtStringGrid dst;
};

TEST_F(GridFiles, TextStreamRoundTrip)
{
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    src.SaveToStream(b);
    // Rewinds so that the load reads from the start of what was just written.
    b.seek(0);
    ASSERT_TRUE(dst.LoadFromStream(b).ok());
    expectCopied(dst);
}

TEST_F(GridFiles, BinaryStreamRoundTrip)
{
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    src.SaveToBinStream(b);
    b.seek(0);
    ASSERT_TRUE(dst.LoadFromBinStream(b).ok());
    expectCopied(dst);

    QBuffer rect;
    rect.open(QIODevice::ReadWrite);
    // Only the 2 x 2 block of normal cells is written.
    src.SaveRectToBinStream(TGridRect{1, 1, 2, 2}, rect);
    rect.seek(0);
    TExtStringGrid at;
    // The block's top-left lands at column 1, row 2, so src (1, 1) goes to (1, 2) and src (2, 2)
    // to (2, 3).
    ASSERT_TRUE(at.LoadAtPointFromBinStream(QPoint(1, 2), rect).ok());
    EXPECT_EQ(at.GetCellEx(1, 2), "1:1");
    EXPECT_EQ(at.GetCellEx(2, 3), "2:2");
}

TEST_F(GridFiles, CsvAppendAndStream)
{
    const QString path = dir.filePath("a.csv");
    ASSERT_TRUE(src.SaveToCSV(path).ok());
    // Appending writes the same three rows again after the first copy.
    ASSERT_TRUE(src.AppendToCSV(path).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(dst.LoadFromCSVStream(f).ok());
    // The second copy starts at row 3, so there are six rows in all.
    EXPECT_EQ(dst.RowCount(), 6);
    expectCopied(dst);
    expectCopied(dst, 3);
    TExtStringGrid inserted;
    inserted.SetRowCount(1);
    // The file's rows go in after the one existing row, so the first copy sits one row lower.
    ASSERT_TRUE(inserted.InsertFromCSV(path).ok());
    expectCopied(inserted, 1);
}

TEST_F(GridFiles, FixedWidthRoundTrip)
{
    const QString path = dir.filePath("a.txt");
    TIntList widths;
    // SaveToFixed fills widths with one entry per column, three in all.
    ASSERT_TRUE(src.SaveToFixed(path, widths).ok());
    ASSERT_EQ(widths.Count(), 3);
    TIntList positions;
    // Bounds start at 1 and each adds one column's width: widths w0, w1 and w2 give 1, 1+w0,
    // 1+w0+w1 and 1+w0+w1+w2, four bounds for three columns.
    int at = 1;
    positions.Add(at);
    for (int i = 0; i < widths.Count(); ++i)
        positions.Add(at += widths.GetInteger(i));
    ASSERT_TRUE(dst.LoadFromFixed(path, positions, true).ok());
    expectCopied(dst);
}

TEST_F(GridFiles, AsciiAppendedAfterTheOldListing)
{
    const QString path = dir.filePath("a.txt");
    ASSERT_TRUE(src.SaveToASCII(path, false).ok());
    const QByteArray once = test::readFile(path);
    ASSERT_TRUE(src.AppendToASCII(path, false).ok());
    // The second listing must add exactly one listing's bytes after the old content, with nothing
    // rewritten.
    EXPECT_EQ(test::readFile(path), once + once);
}

TEST_F(GridFiles, AssignCellsCopiesTextsPropertiesAndMergedAreas)
{
    // The merged area starting at (1, 1) covers (2, 1), which is then expected to read the base
    // cell's "1:1".
    src.MergeCells(1, 1, 2, 1);
    src.AddCheckBox(2, 2, true, false);
    src.SetAlignments(1, 2, taRightJustify);
    // This text must be replaced by src's empty corner, showing that the whole grid is copied over
    // rather than merged.
    dst.SetCells(0, 0, QStringLiteral("gone"));
    dst.AssignCells(&src);
    EXPECT_EQ(dst.GetCellEx(2, 1), "1:1");
    EXPECT_EQ(dst.store().FMergeCount(), 1);
    EXPECT_TRUE(dst.IsChecked(2, 2));
    EXPECT_EQ(dst.GetAlignments(1, 2), taRightJustify);
    EXPECT_EQ(dst.GetCellEx(0, 0), "");
    QString why;
    // When the store's bookkeeping fails its checks, why is filled with the reason.
    EXPECT_TRUE(dst.store().checkConsistency(&why)) << why.toStdString();
    // Anything but a string grid is ignored.
    QObject other;
    dst.AssignCells(&other);
    dst.AssignCells(nullptr);
    // (1, 2) still holds "2:1" from the earlier copy, so neither call changed anything.
    EXPECT_EQ(dst.GetCellEx(1, 2), "2:1");
}

struct ClearCase {
    const char* name;
    std::function<void(TExtStringGrid&)> select;
    std::vector<QPoint> cleared;  // display columns of the 3 x 3 grid
};

const ClearCase kClearCases[] = {
    {"Rectangle",
     [](TExtStringGrid& g) {
         // Column 2, rows 1 to 2.
         g.SetSelection(TGridRect{2, 1, 2, 2});
     },
     {{2, 1}, {2, 2}}},
    {"DisjunctRows",
     [](TExtStringGrid& g) {
         // The whole row is marked, fixed cell (0, 2) included, as the cleared list shows.
         g.MouseActions.SetDisjunctRowSelect(true);
         g.SetRowSelect(2, true);
     },
     {{0, 2}, {1, 2}, {2, 2}}},
    {"DisjunctColumns",
     [](TExtStringGrid& g) {
         g.MouseActions.SetDisjunctColSelect(true);
         // The whole column is marked, fixed cell (1, 0) included.
         g.SetColSelect(1, true);
     },
     {{1, 0}, {1, 1}, {1, 2}}},
};

class GridClearSelection : public ::testing::TestWithParam<ClearCase> {};

TEST_P(GridClearSelection, EmptiesTheSelectedCellsOnly)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g.SetCells(c, r, QStringLiteral("x"));
    // The selection is made after all nine cells hold "x".
    GetParam().select(g);
    g.ClearSelection();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // A cell is expected to be empty exactly when it appears in the case's cleared list.
            const bool cleared = std::find(GetParam().cleared.begin(), GetParam().cleared.end(),
                                           QPoint(c, r))
                                 != GetParam().cleared.end();
            EXPECT_EQ(g.GetCellEx(c, r), cleared ? "" : "x") << c << "," << r;
        }
}

INSTANTIATE_TEST_SUITE_P(Grid, GridClearSelection, ::testing::ValuesIn(kClearCases),
                         test::CaseName());

TEST(GridTrim, ColumnRowAndAllTrimTheirCells)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    // Each cell gets a blank and a tab in front of "x", and a blank and CR LF after it.
    const auto fill = [&g]() {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                g.SetCells(c, r, QStringLiteral(" \t x \r\n"));
    };
    // Counts the cells whose text is exactly "x", that is, fully trimmed.
    const auto trimmed = [&g]() {
        int n = 0;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                n += g.GetCellEx(c, r) == "x" ? 1 : 0;
        return n;
    };
    fill();
    // Trims column 1's three cells, fixed row 0 included, and no others.
    g.TrimColumn(1);
    EXPECT_EQ(trimmed(), 3);
    EXPECT_EQ(g.GetCellEx(1, 2), "x");
    // Refills the grid so each step starts from untrimmed cells.
    fill();
    // Trims row 2, including its fixed cell in column 0.
    g.TrimRow(2);
    EXPECT_EQ(trimmed(), 3);
    EXPECT_EQ(g.GetCellEx(0, 2), "x");
    fill();
    g.TrimAll();
    EXPECT_EQ(trimmed(), 9);
}

}  // namespace
}  // namespace zfw

#include "ExtGridSaveHooksTest.moc"
