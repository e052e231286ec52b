#include "ExtGridTestAccess.h"
#include "GridOpsTrace.h"
#include "GridOpsTraceCases.h"
#include "grid/ColumnGrid.h"
#include "grid/ExtGrid.h"
#include "grid/GridBinGraphics.h"
#include "grid/io/BinRecords.h"
#include "grid/io/GridIO.h"
#include "grid/paint/ImageList.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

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

// The grid's own CSV settings reach its readers and its writer. Grid: 2 x 2, "a" "b" / "c" "d".
struct CsvSettingCase {
    const char* name;
    void (*change)(TExtStringGrid&);
    bool insert;
    QByteArray file;
    std::vector<QStringList> rows;  // the grid's rows afterwards
};

const CsvSettingCase kCsvSettings[] = {
    {"LoadFirstRowOffSkipsTheHeading",
     [](TExtStringGrid& g) { g.LoadFirstRow = false; },
     false,
     "h1,h2\r\n1,2\r\n",
     {{"1", "2"}}},
    {"LoadFirstRowOffOnInsert",
     [](TExtStringGrid& g) { g.LoadFirstRow = false; },
     true,
     "h1,h2\r\n1,2\r\n",
     {{"a", "b"}, {"c", "d"}, {"1", "2"}}},
    {"LoadFirstRowOn", nullptr, false, "h1,h2\r\n1,2\r\n", {{"h1", "h2"}, {"1", "2"}}},
    // 0x82 is "é" in the OEM page and a low quotation mark in the ANSI one.
    {"OemConvertReadsTheOemPage",
     [](TExtStringGrid& g) { g.OemConvert = true; },
     false,
     "\x82,x\r\n",
     {{"é", "x"}}},
    {"AnsiPageWithoutOemConvert", nullptr, false, "\x82,x\r\n", {{"‚", "x"}}},
};

// Two columns, no fixed cells, the rows' texts.
void fillTwoColumns(TExtStringGrid& g, const std::vector<QStringList>& rows)
{
    g.SetColCount(2);
    g.SetRowCount(int(rows.size()));
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 2; ++c)
            g.SetCells(c, r, rows[std::size_t(r)].value(c));
}

class ExtGridCsvSettings : public ::testing::TestWithParam<CsvSettingCase> {};

TEST_P(ExtGridCsvSettings, ReachTheReader)
{
    const CsvSettingCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("in.csv");
    ASSERT_TRUE(test::writeFile(path, c.file));
    TExtStringGrid g;
    fillTwoColumns(g, {{"a", "b"}, {"c", "d"}});
    if (c.change)
        c.change(g);
    ASSERT_TRUE((c.insert ? g.InsertFromCSV(path) : g.LoadFromCSV(path)).ok());
    std::vector<QStringList> rows;
    for (int r = 0; r < g.RowCount(); ++r)
        rows.push_back({g.Cells(0, r), g.Cells(1, r)});
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Exchange, ExtGridCsvSettings, ::testing::ValuesIn(kCsvSettings),
                         test::CaseName());

TEST(ExtGridIO, OemConvertWritesTheOemPageUnlessUnicode)
{
    QTemporaryDir dir;
    TExtStringGrid g;
    fillTwoColumns(g, {{"é", "x"}});
    const QString path = dir.filePath("out.csv");
    ASSERT_TRUE(g.SaveToCSV(path, false).ok());
    EXPECT_EQ(test::readFile(path), QByteArray("\xE9,x\r\n"));
    g.OemConvert = true;
    ASSERT_TRUE(g.SaveToCSV(path, false).ok());
    EXPECT_EQ(test::readFile(path), QByteArray("\x82,x\r\n"));
    ASSERT_TRUE(g.SaveToCSV(path, true).ok());
    EXPECT_EQ(test::readFile(path), QByteArray("\xEF\xBB\xBF\xC3\xA9,x\r\n"));
}

QString csvOf(TExtStringGrid& g)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("g.csv");
    if (!g.SaveToCSV(path, true).ok())
        return QStringLiteral("<save failed>");
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString htmlOf(TExtStringGrid& g) { return g.SaveToHTMLString(QString()); }

QString selectionOf(TExtStringGrid& g)
{
    g.SetSelection({1, 1, 2, 1});
    return g.GetSelectionAsText();
}

// The grid's exchange is made once and kept: a setting changed after the first save must still
// reach the next one, whether it is the exchange's own field, a value the grid derives or the
// HTML settings.
struct LiveSettingCase {
    const char* name;
    void (*change)(TExtStringGrid&);
    QString (*output)(TExtStringGrid&);
    const char* needle;
    bool presentAfter;
};

const LiveSettingCase kLiveSettings[] = {
    {"Delimiter", [](TExtStringGrid& g) { g.Delimiter = QChar(';'); }, csvOf, "a;<b>b</b>", true},
    {"SaveFixedCells", [](TExtStringGrid& g) { g.SaveFixedCells = false; }, csvOf, "H1", false},
    {"FixedFooters",
     [](TExtStringGrid& g) {
         g.SaveFixedCells = false;
         g.FixedFooters = 1;
     },
     csvOf, "F1", false},
    {"JavaCSV", [](TExtStringGrid& g) { g.JavaCSV = true; }, csvOf, "^", true},
    {"AlwaysQuotes", [](TExtStringGrid& g) { g.AlwaysQuotes = true; }, csvOf, "\"a\"", true},
    {"QuoteEmptyCells", [](TExtStringGrid& g) { g.QuoteEmptyCells = false; }, csvOf, "\"\"", false},
    {"HtmlSummary", [](TExtStringGrid& g) { g.HTMLSettings.Summary = "Totals"; }, htmlOf, "Totals",
     true},
    {"CopyHTMLTagsToClipboard",
     [](TExtStringGrid& g) { g.Navigation.CopyHTMLTagsToClipboard = false; }, selectionOf, "<b>",
     false},
};

class ExtGridLiveSettings : public ::testing::TestWithParam<LiveSettingCase> {};

TEST_P(ExtGridLiveSettings, AChangeAfterTheFirstUseReachesTheNext)
{
    const LiveSettingCase& c = GetParam();
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetCells(1, 0, "H1");
    g.SetCells(1, 1, "a");
    g.SetCells(2, 1, "<b>b</b>");
    g.SetCells(1, 2, "F1");
    EXPECT_EQ(c.output(g).contains(c.needle), !c.presentAfter);
    c.change(g);
    EXPECT_EQ(c.output(g).contains(c.needle), c.presentAfter);
}

INSTANTIATE_TEST_SUITE_P(Exchange, ExtGridLiveSettings, ::testing::ValuesIn(kLiveSettings),
                         test::CaseName());

// The save range the grid answers, on a 6 x 7 grid with one fixed column and row, one fixed
// right column and one footer row.
struct SaveRangeCase {
    const char* name;
    bool fixedCells, fixedRows, fixedCols;
    int startCol, endCol, colCount, startRow, endRow, rowCount;
};

const SaveRangeCase kSaveRanges[] = {
    {"FixedCellsTakeEverything", true, false, false, 0, 5, 6, 0, 6, 7},
    {"NoFixedCellsLeaveTheRightColumnAndFooterOut", false, false, false, 1, 4, 4, 1, 5, 5},
    {"FixedRowsOnly", false, true, false, 1, 4, 4, 0, 6, 7},
    {"FixedColsOnly", false, false, true, 0, 5, 6, 1, 5, 5},
};

class ExtGridSaveRange : public ::testing::TestWithParam<SaveRangeCase> {};

TEST_P(ExtGridSaveRange, FollowsTheSaveSettingsAndTheCounts)
{
    const SaveRangeCase& c = GetParam();
    TExtStringGrid g;
    g.SetColCount(6);
    g.SetRowCount(7);
    g.SetFixedRightCols(1);
    g.FixedFooters = 1;
    g.SaveFixedCells = c.fixedCells;
    g.SaveFixedRows = c.fixedRows;
    g.SaveFixedCols = c.fixedCols;
    EXPECT_EQ(g.SaveStartCol(), c.startCol);
    EXPECT_EQ(g.SaveEndCol(), c.endCol);
    EXPECT_EQ(g.SaveColCount(), c.colCount);
    EXPECT_EQ(g.SaveStartRow(), c.startRow);
    EXPECT_EQ(g.SaveEndRow(), c.endRow);
    EXPECT_EQ(g.SaveRowCount(), c.rowCount);
    // Read from the counts of the moment.
    g.SetRowCount(9);
    EXPECT_EQ(g.SaveRowCount(), c.rowCount + 2);
}

INSTANTIATE_TEST_SUITE_P(Exchange, ExtGridSaveRange, ::testing::ValuesIn(kSaveRanges),
                         test::CaseName());

TEST(ExtGridIO, UsedCellsHoldEveryTextFixedCellsIncluded)
{
    TExtStringGrid g;
    g.SetColCount(6);
    g.SetRowCount(7);
    EXPECT_EQ(g.UsedCells(), (TGridRect{0, 0, 0, 0}));
    g.SetCells(3, 4, "x");
    EXPECT_EQ(g.UsedCells(), (TGridRect{3, 4, 3, 4}));
    g.SetCells(0, 2, "fixed");
    g.SetCells(2, 1, "y");
    EXPECT_EQ(g.UsedCells(), (TGridRect{0, 1, 3, 4}));
    // A merged area answers with its base cell's text in every cell.
    g.MergeCells(3, 4, 2, 2);
    EXPECT_EQ(g.UsedCells(), (TGridRect{0, 1, 4, 5}));
}

// A text after a hidden column is found at its display column; the hidden column's own text
// is not searched.
TEST(ExtGridIO, UsedCellsCountDisplayColumnsPastAHiddenOne)
{
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SetCells(1, 0, "hidden");
    g.SetCells(3, 2, "last");
    g.HideColumn(1);
    EXPECT_EQ(g.UsedCells(), (TGridRect{2, 2, 2, 2}));
}

// A copy of all cells takes the fixed ones whatever either grid's save settings say, and
// leaves those settings as they were.
TEST(ExtGridIO, AssignCellsTakesFixedCellsAndKeepsBothGridsSettings)
{
    TExtStringGrid src;
    src.SetColCount(2);
    src.SetRowCount(2);
    src.SetCells(1, 0, "H1");
    src.SetCells(1, 1, "a");
    src.SaveFixedCells = false;
    TExtStringGrid dst;
    dst.SaveFixedCells = false;
    dst.AssignCells(&src);
    EXPECT_EQ(dst.Cells(1, 0), "H1");
    EXPECT_EQ(dst.Cells(1, 1), "a");
    EXPECT_FALSE(src.SaveFixedCells);
    EXPECT_FALSE(dst.SaveFixedCells);
    EXPECT_FALSE(csvOf(src).contains("H1"));
    EXPECT_FALSE(csvOf(dst).contains("H1"));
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
        CellGraphicState* g = CreateCellGraphic(a, 0, r);
        ASSERT_NE(g, nullptr);
        g->CellType = ctNode;
        g->CellBoolean = r == 3;
        g->CellValue = 2.5;
        g->CellHAlign = haCenter;
    }
    // A bitmap the application handed in (not created by the grid) is the application's: the
    // cell goes without it.
    a.AddBitmap(1, 2, QImage(2, 2, QImage::Format_RGB32), false, haLeft, vaTop);
    ASSERT_TRUE(a.SaveToBinFile(path).ok());

    TExtStringGrid b;
    b.FNumNodes = 5;
    ASSERT_TRUE(b.LoadFromBinFile(path).ok());
    EXPECT_TRUE(b.IsChecked(2, 1));
    EXPECT_TRUE(b.IsNode(1));
    EXPECT_FALSE(b.IsNode(2));
    EXPECT_TRUE(b.IsNode(3));
    EXPECT_EQ(b.FNumNodes, 2);
    const CellGraphicState* node = GetCellGraphic(b, 0, 3);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->CellBoolean);
    EXPECT_EQ(node->CellValue, 2.5);
    EXPECT_EQ(node->CellHAlign, haCenter);
    EXPECT_EQ(GetCellType(b, 1, 2), ctEmpty);
}

// The stream carries the graphics cells hold. The row check box of column 0 and a column's
// data check box are shared by the grid for display: a cell showing one (here with a colour
// of its own, so it has a properties record) goes without a graphic, and the target shows
// none. A graphic of no kind writes no record either.
TEST(ExtGridIO, SharedAndEmptyGraphicsAreNotWrittenAsTheCells)
{
    const auto streamOf = [](TExtStringGrid& g) {
        QBuffer b;
        b.open(QIODevice::ReadWrite);
        g.SaveToBinStream(b);
        return b.data();
    };
    TExtStringGrid rowPick;
    rowPick.SetColCount(3);
    rowPick.SetRowCount(3);
    rowPick.MouseActions.SetHotmailRowSelect(true);
    rowPick.SetColors(0, 1, clRed);
    ASSERT_EQ(GetCellType(rowPick, 0, 1), ctRowCheckBox);

    TExtColumnGrid dataBox;
    dataBox.SetColCount(3);
    dataBox.SetRowCount(3);
    dataBox.Columns()[2]->SetEditor(TEditorType::edDataCheckBox);
    dataBox.SetColors(2, 1, clRed);
    ASSERT_EQ(GetCellType(dataBox, 2, 1), ctDataCheckBox);

    TExtStringGrid noKind;
    noKind.SetColCount(3);
    noKind.SetRowCount(3);
    CellGraphicState* g = CreateCellGraphic(noKind, 2, 1);
    ASSERT_NE(g, nullptr);
    g->CellType = ctEmpty;

    for (TExtStringGrid* from : {&rowPick, static_cast<TExtStringGrid*>(&dataBox), &noKind}) {
        const QByteArray bytes = streamOf(*from);
        EXPECT_EQ(bytes.count("TGridCellPropIO"), 1);
        EXPECT_EQ(bytes.count("TGridGraphicIO"), 0);
        TExtStringGrid to;
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        ASSERT_TRUE(to.LoadFromBinStream(in).ok());
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(GetCellType(to, c, 1), ctEmpty) << c;
    }
    // The cell's own check box still travels, under the shared row box.
    rowPick.AddCheckBox(0, 2, true, false);
    EXPECT_EQ(streamOf(rowPick).count("TGridGraphicIO"), 1);
}

// A cell's control goes into the stream by its name, an unnamed one not at all. Loaded
// again, the grid puts its own control of that name back over the cell; a grid without such a
// control, or one whose control still stands over another cell, places nothing.
TEST(ExtGridIO, ControlsTravelByName)
{
    const auto streamOf = [](TExtStringGrid& g, const TGridRect& rect) {
        QBuffer b;
        b.open(QIODevice::ReadWrite);
        g.SaveRectToBinStream(rect, b);
        return b.data();
    };
    const auto load = [](TExtStringGrid& g, const QByteArray& bytes, QPoint at) {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        return g.LoadAtPointFromBinStream(at, in).ok();
    };
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    auto* named = new QWidget;
    named->setObjectName("Edit7");
    g.SetCellControls(1, 1, named);
    g.SetCellControls(2, 2, new QWidget);
    const QByteArray whole = streamOf(g, {0, 0, 2, 2});
    EXPECT_EQ(whole.count("CellProperties.Control"), 1);
    EXPECT_TRUE(
        whole.contains("CellProperties.Control\x07\x05"
                       "Edit7"));

    // Still over (1, 1): a block pasted elsewhere leaves it there.
    ASSERT_TRUE(load(g, streamOf(g, {1, 1, 1, 1}), {0, 2}));
    EXPECT_EQ(g.GetCellControls(1, 1), named);
    EXPECT_EQ(g.GetCellControls(0, 2), nullptr);

    // The whole grid loaded again: its cells are emptied first, so the control is free and
    // goes back over its cell.
    ASSERT_TRUE(load(g, whole, {0, 0}));
    EXPECT_EQ(g.GetCellControls(1, 1), named);
    EXPECT_EQ(g.GetCellControls(2, 2), nullptr);

    TExtStringGrid other;
    ASSERT_TRUE(load(other, whole, {0, 0}));
    EXPECT_EQ(other.GetCellControls(1, 1), nullptr);
    EXPECT_EQ(named->parentWidget(), g.viewport());
}

// A graphic record from a file names a kind this grid does not know or cannot rebuild, or an
// alignment no grid has: the kind is refused, the alignment left at its default.
TEST(ExtGridIO, HostileGraphicRecordsAreRefusedOrClamped)
{
    const auto readBack = [](const char* kind, qint64 index, CellGraphicState& g) {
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
        CellPictureStore pictures;
        return record && readBinGraphic(*record, nullptr, g, pictures);
    };
    CellGraphicState g;
    EXPECT_FALSE(readBack("ctNope", 1, g));
    EXPECT_FALSE(readBack("ctInterface", 1, g));
    // Shared graphics of a grid: no cell holds one.
    EXPECT_FALSE(readBack("ctRowCheckBox", 1, g));
    EXPECT_FALSE(readBack("ctVirtCheckBox", 1, g));
    ASSERT_TRUE(readBack("ctProgress", 70000, g));
    EXPECT_EQ(g.CellType, ctProgress);
    EXPECT_EQ(g.CellIndex, 70000);
    EXPECT_EQ(g.CellHAlign, haLeft);
}

QImage twoColours(QImage::Format format)
{
    QImage image(5, 3, format);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(4, 2, QColor(250, 0, 0, format == QImage::Format_ARGB32 ? 100 : 255));
    return image;
}

QByteArray recordBytes(const std::function<void(BinRecordWriter&)>& fill)
{
    QByteArray bytes;
    BinRecordWriter w(bytes);
    fill(w);
    w.end();
    return bytes;
}

std::optional<BinRecord> parse(const QByteArray& bytes)
{
    ByteReader in(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      std::size_t(bytes.size())));
    return readBinRecord(in);
}

// Graphics that hold an object the grid made travel with it: bitmap, bit button, icon, opaque
// and transparent picture, file picture's name, radio captions, image index list. Each cell
// reads its own content only: a radio without captions after one with them stays empty.
TEST(ExtGridIO, GraphicsWithObjectsTravelWithTheirContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("objects.bin");
    TExtStringGrid a;
    a.SetColCount(3);
    a.SetRowCount(4);
    *a.CreateBitmap(0, 0, true, haRight, vaBottom) = twoColours(QImage::Format_RGB32);
    *a.CreateBitButton(1, 0, 40, 20, "Go", haLeft, vaTop) = twoColours(QImage::Format_RGB32);
    *a.CreateIcon(2, 0, haCenter,
                  vaCenter) = QIcon(QPixmap::fromImage(twoColours(QImage::Format_ARGB32)));
    *a.CreatePicture(0, 1, false, StretchWithAspectRatio, 3, haLeft,
                     vaTop) = twoColours(QImage::Format_RGB32);
    *a.CreatePicture(1, 1, true, noStretch, 0, haLeft, vaTop) = twoColours(QImage::Format_ARGB32);
    a.CreateFilePicture(2, 1, false, Stretch, 0, haLeft, vaTop)->fileName = "/pictures/a b.png";
    *a.CreateRadio(0, 2, 1, 1) = QStringList{"one", "zwei", ""};
    a.CreateRadio(1, 2, 0, -1);
    CreateCellGraphic(a, 2, 2)->SetMultiImage({3, 0, 12}, 1, haLeft, vaTop);
    ASSERT_TRUE(a.SaveToBinFile(path).ok());

    TExtStringGrid b;
    ASSERT_TRUE(b.LoadFromBinFile(path).ok());
    const auto image = [&](int c, int r) {
        const CellGraphicState* g = GetCellGraphic(b, c, r);
        const QImage* i = g ? b.cellPictures()->image(g->pictureKey()) : nullptr;
        return i ? i->convertToFormat(QImage::Format_ARGB32) : QImage();
    };
    EXPECT_EQ(image(0, 0), twoColours(QImage::Format_ARGB32)
                               .convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(GetCellGraphic(b, 0, 0)->CellHAlign, haRight);
    EXPECT_TRUE(GetCellGraphic(b, 0, 0)->CellTransparent);
    EXPECT_EQ(GetCellType(b, 1, 0), ctBitButton);
    EXPECT_EQ(image(1, 0).size(), QSize(5, 3));
    EXPECT_EQ(GetCellGraphic(b, 1, 0)->buttonWidth(), 40);
    const QIcon* icon = b.cellPictures()->icon(GetCellGraphic(b, 2, 0)->pictureKey());
    ASSERT_TRUE(icon && !icon->isNull());
    EXPECT_EQ(icon->pixmap(QSize(5, 3)).toImage().pixelColor(0, 0), QColor(10, 200, 30));
    EXPECT_EQ(image(0, 1).pixelColor(4, 2), QColor(250, 0, 0));
    EXPECT_EQ(GetCellGraphic(b, 0, 1)->CellAngle, StretchWithAspectRatio);
    EXPECT_EQ(GetCellGraphic(b, 0, 1)->CellIndex, 3);
    // The transparent picture keeps its transparency.
    EXPECT_EQ(image(1, 1).pixelColor(4, 2), QColor(250, 0, 0, 100));
    ASSERT_NE(b.GetFilePicture(2, 1), nullptr);
    EXPECT_EQ(b.GetFilePicture(2, 1)->fileName, "/pictures/a b.png");
    EXPECT_EQ(b.GetRadioStrings(0, 2), (QStringList{"one", "zwei", ""}));
    int index = 0;
    EXPECT_TRUE(b.GetRadioIdx(0, 2, index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(b.IsRadio(1, 2));
    EXPECT_TRUE(b.GetRadioStrings(1, 2).isEmpty());
    ASSERT_NE(b.GetCellImages(2, 2), nullptr);
    EXPECT_EQ(*b.GetCellImages(2, 2), (QList<int>{3, 0, 12}));
    // The objects read are the grid's own now: saved again, they go along again.
    TExtStringGrid c;
    ASSERT_TRUE(b.SaveToBinFile(path).ok());
    ASSERT_TRUE(c.LoadFromBinFile(path).ok());
    EXPECT_EQ(c.GetRadioStrings(0, 2), (QStringList{"one", "zwei", ""}));
    EXPECT_TRUE(c.HasPicture(0, 1));
}

// Content records from outside: a size beyond the data, a picture header announcing more
// pixels than any cell shows, a class name longer than the data, index lines that are no
// numbers. The graphic keeps its kind with an empty object; nothing is allocated for the
// announced size.
TEST(ExtGridIO, HostileContentRecordsGiveEmptyObjects)
{
    const auto graphicRecord = [](const char* kind) {
        return parse(recordBytes([&](BinRecordWriter& w) {
            w.begin("TGridGraphicIO");
            w.ident("CellGraphic.CellType", QString::fromLatin1(kind));
        }));
    };
    CellPictureStore pictures;
    const auto read = [&](const char* kind, const QByteArray& content, CellGraphicState& g) {
        const auto graphic = graphicRecord(kind);
        const auto c = parse(content);
        return graphic && c && readBinGraphic(*graphic, &*c, g, pictures);
    };
    const auto image = [&](const CellGraphicState& g) { return pictures.image(g.pictureKey()); };
    const auto binary = [](const char* cls, const char* name, const QByteArray& data) {
        return recordBytes([&](BinRecordWriter& w) {
            w.begin(cls);
            w.binary(name, data);
        });
    };
    // A BMP header of 100000 x 100000 pixels and nothing after it.
    QByteArray hugeBmp("BM");
    hugeBmp += QByteArray::fromHex(
        "36000000000000003600000028000000a0860100a086010001002000000000"
        "00000000000000000000000000000000000000");
    const QByteArray sized = QByteArray::fromHex("ffffff00") + hugeBmp;
    QByteArray sizedRight = QByteArray(4, '\0') + hugeBmp;
    sizedRight[0] = char(hugeBmp.size());

    CellGraphicState g;
    ASSERT_TRUE(read("ctBitmap", binary("TGridBMPIO", "Bitmap.Data", sized), g));
    EXPECT_EQ(g.CellType, ctBitmap);
    EXPECT_TRUE(image(g) && image(g)->isNull());
    CellGraphicState h;
    ASSERT_TRUE(read("ctBitmap", binary("TGridBMPIO", "Bitmap.Data", sizedRight), h));
    EXPECT_TRUE(image(h) && image(h)->isNull());
    CellGraphicState p;
    ASSERT_TRUE(read("ctPicture", binary("TGridPicIO", "Picture.Data", "\xF0TBit"), p));
    EXPECT_TRUE(image(p) && image(p)->isNull());
    CellGraphicState i;
    ASSERT_TRUE(read("ctIcon", binary("TGridIconIO", "Icon.Data", "not an icon"), i));
    const QIcon* icon = pictures.icon(i.pictureKey());
    EXPECT_TRUE(icon && icon->isNull());
    CellGraphicState m;
    ASSERT_TRUE(read("ctImages", recordBytes([](BinRecordWriter& w) {
                         w.begin("TGridSLIO");
                         w.stringList("Strings.Strings", {"7", "x", " 2 ", "99999999999"});
                     }),
                     m));
    EXPECT_EQ(std::get<QList<int>>(m.cellBitmap()), (QList<int>{7, 2}));
}

// An HTML file export saves the pictures of the cells beside the page and names them by
// absolute file URLs: a bitmap after its text, an image-list picture before it, a data image
// instead of it, a multi-image list's pictures before it; a node shows "+". The JPEG read back
// has the picture's size and colour.
TEST(ExtGridIO, HtmlExportWritesTheCellsPictures)
{
    QTemporaryDir dir;
    ImageList images(4, 4);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    images.Add(red);
    images.Add(twoColours(QImage::Format_RGB32));
    TExtStringGrid a;
    a.SetColCount(6);
    a.SetRowCount(2);
    a.SetFixedRows(0);
    a.SetFixedCols(0);
    a.SetGridImages(&images);
    a.SetCells(0, 0, "bmp");
    a.AddBitmap(0, 0, twoColours(QImage::Format_ARGB32), false, haLeft, vaTop);
    a.SetCells(1, 0, "idx");
    a.AddImageIdx(1, 0, 1, haLeft, vaTop);
    a.SetCells(2, 0, "0");
    a.AddDataImage(2, 0, 0, haLeft, vaTop);
    a.SetCells(3, 0, "7");
    a.AddDataImage(3, 0, 0, haLeft, vaTop);
    a.SetCells(4, 0, "multi");
    a.AddMultiImage(4, 0, 0, haLeft, vaTop);
    ExtGridTestAccess::SetCellImages(a, 4, 0, {0, 5, 1});
    a.SetCells(5, 0, "n");
    CreateCellGraphic(a, 5, 0)->CellType = ctNode;
    const QString page = dir.filePath("page.html");
    ASSERT_TRUE(a.SaveToHTML(page, false, false).ok());

    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(f.readAll());
    const auto ref = [&](int n) {
        return "<img src= \""
               + QUrl::fromLocalFile(dir.filePath(QString("images/img%1.jpg").arg(n)))
                     .toString(QUrl::FullyEncoded)
               + "\">";
    };
    EXPECT_TRUE(html.contains(">bmp" + ref(1) + "</td>")) << html.toStdString();
    EXPECT_TRUE(html.contains(">" + ref(2) + "idx</td>"));
    EXPECT_TRUE(html.contains(">" + ref(3) + "</td>"));
    EXPECT_TRUE(html.contains("<TD class=\"c0\"></td>"));  // index 7 names no picture
    EXPECT_TRUE(html.contains(">" + ref(4) + ref(5) + "multi</td>"));
    EXPECT_TRUE(html.contains(">+n</td>"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("images/img6.jpg")));
    const QImage first(dir.filePath("images/img1.jpg"));
    ASSERT_EQ(first.size(), QSize(5, 3));
    EXPECT_NEAR(first.pixelColor(0, 0).green(), 200, 12);
    const QImage fourth(dir.filePath("images/img4.jpg"));
    EXPECT_NEAR(fourth.pixelColor(1, 1).red(), 255, 12);

    a.HTMLSettings.ExportImages = false;
    ASSERT_TRUE(a.SaveToHTML(page, false, false).ok());
    ASSERT_TRUE(f.seek(0));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("<img"));
}

// A page shows the cells as the grid paints them (the colour event, the fixed colour, the
// grid's font), and the grid's link settings read when the page is written.
TEST(ExtGridIO, HtmlPageTakesTheGridsLookAndLinkSettings)
{
    TExtStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetFixedColor(clLime);
    g.SetCells(1, 1, "http://example.test/a");
    g.SetCells(1, 2, "plain");
    g.OnGetCellColor = [](QObject*, int ARow, int ACol, TGridDrawState, TColor& ABrush, QFont&,
                          TColor& AFontColor) {
        if (ACol == 1 && ARow == 2) {
            ABrush = clRed;
            AFontColor = clBlue;
        }
    };
    g.HTMLSettings.ExportImages = false;
    const QString before = g.SaveToHTMLString(QString());
    EXPECT_TRUE(before.contains(">http://example.test/a</td>")) << before.toStdString();
    g.URLShow = true;
    const QString page = g.SaveToHTMLString(QString());
    EXPECT_TRUE(page.contains("><a href=http://example.test/a>example.test/a</a></td>"))
        << page.toStdString();
    const QString size = QString::number(g.font().pointSize());
    EXPECT_TRUE(page.contains("{background-color: #00FF00;font-size:"));
    EXPECT_TRUE(page.contains("{background-color: #FF0000;color: #0000FF;font-size:" + size
                              + "pt;font-family: " + g.font().family() + ";vertical-align: top}"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("{font-size:" + size + "pt;font-family: " + g.font().family()
                              + ";vertical-align: top}"));
}

// A contracted node "n" over "c1, c2", then "m, d1", "e" (one fixed row and column, texts in
// column 1); "c1" (row 2) is 40 pixels high. Every writer that keeps nodes used to write the
// shown rows only: "c1" and "c2" were lost, and the node, still contracted, folded "m" and
// "d1" once opened and closed. Then the folded rows were written at the default height.
void fillFoldedNode(TExtStringGrid& g)
{
    const QStringList texts{"n", "c1", "c2", "m", "d1", "e"};
    g.SetColCount(3);
    g.SetRowCount(int(texts.size()) + 1);
    for (int i = 0; i < texts.size(); ++i)
        g.SetGridCell(1, i + 1, texts[i]);
    g.SetRowHeights(2, 40);
    g.AddNode(1, 3);
    g.ContractNode(1);
}

QStringList shownTexts(const TExtStringGrid& g)
{
    QStringList out;
    for (int r = 1; r < g.RowCount(); ++r)
        out << g.store().GetGridCell(1, r);
    return out;
}

struct FoldedNodeCase {
    const char* name;
    // Copies the source into the empty target.
    std::function<void(TExtStringGrid& from, TExtStringGrid& to, const QString& dir)> copy;
};

const FoldedNodeCase kFoldedNodeCases[] = {
    {"BinaryFile",
     [](TExtStringGrid& from, TExtStringGrid& to, const QString& dir) {
         ASSERT_TRUE(from.SaveToBinFile(dir + "/n.bin").ok());
         ASSERT_TRUE(to.LoadFromBinFile(dir + "/n.bin").ok());
     }},
    {"BinaryStream",
     [](TExtStringGrid& from, TExtStringGrid& to, const QString&) {
         QBuffer b;
         b.open(QIODevice::ReadWrite);
         from.SaveToBinStream(b);
         b.seek(0);
         ASSERT_TRUE(to.LoadFromBinStream(b).ok());
     }},
    {"AssignCells",
     [](TExtStringGrid& from, TExtStringGrid& to, const QString&) { to.AssignCells(&from); }},
    {"Assign", [](TExtStringGrid& from, TExtStringGrid& to, const QString&) { to.Assign(&from); }},
};

void PrintTo(const FoldedNodeCase& c, std::ostream* os) { *os << c.name; }

class FoldedNodeRoundTrip : public ::testing::TestWithParam<FoldedNodeCase> {};

TEST_P(FoldedNodeRoundTrip, KeepsTheRowsAndComesBackFolded)
{
    QTemporaryDir dir;
    TExtStringGrid from;
    fillFoldedNode(from);
    TExtStringGrid to;
    GetParam().copy(from, to, dir.path());
    ASSERT_FALSE(HasFailure());
    // The source as it was.
    EXPECT_EQ(shownTexts(from), (QStringList{"n", "m", "d1", "e"}));
    EXPECT_TRUE(from.GetNodeState(1));

    EXPECT_EQ(shownTexts(to), (QStringList{"n", "m", "d1", "e"}));
    EXPECT_EQ(to.FNumNodes, 1);
    EXPECT_TRUE(to.IsNode(1));
    EXPECT_TRUE(to.GetNodeState(1));
    to.ExpandNode(1);
    EXPECT_EQ(shownTexts(to), (QStringList{"n", "c1", "c2", "m", "d1", "e"}));
    EXPECT_EQ(to.RowHeights(2), 40);
    EXPECT_EQ(to.RowHeights(3), from.DefaultRowHeight());
    to.ContractNode(1);
    EXPECT_EQ(shownTexts(to), (QStringList{"n", "m", "d1", "e"}));
}

INSTANTIATE_TEST_SUITE_P(Writers, FoldedNodeRoundTrip, ::testing::ValuesIn(kFoldedNodeCases),
                         test::CaseName());

// A grid left with no row, by removing or by hiding every row, copied over a filled 3 x 11
// grid: the copy is the empty grid with the source's five columns. The file, the stream and
// AssignCells read a grid of no rows as nothing to do, reported success and left the old
// cells, while Assign gave an empty grid.
class EmptyGridCopy : public ::testing::TestWithParam<FoldedNodeCase> {};

TEST_P(EmptyGridCopy, GivesNoRowsWithTheSourcesColumns)
{
    const std::pair<const char*, std::function<void(TExtStringGrid&)>> emptied[] = {
        {"removed", [](TExtStringGrid& g) { g.RemoveRows(0, g.RowCount()); }},
        {"hidden",
         [](TExtStringGrid& g) {
             for (int r = 0, n = g.RowCount(); r < n; ++r)
                 g.HideRow(r);
         }},
    };
    for (const auto& [how, empty] : emptied) {
        SCOPED_TRACE(how);
        QTemporaryDir dir;
        TExtStringGrid from;
        from.SetColCount(5);
        from.SetRowCount(4);
        from.SetGridCell(1, 1, "gone");
        empty(from);
        ASSERT_EQ(from.RowCount(), 0);
        TExtStringGrid to;
        to.SetColCount(3);
        to.SetRowCount(11);
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 3; ++c)
                to.SetGridCell(c, r, QStringLiteral("old"));
        GetParam().copy(from, to, dir.path());
        if (HasFatalFailure())
            return;
        EXPECT_EQ(to.ColCount(), 5);
        EXPECT_EQ(to.RowCount(), 0);
        EXPECT_EQ(to.store().NumHiddenRows(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, EmptyGridCopy, ::testing::ValuesIn(kFoldedNodeCases),
                         test::CaseName());

// The node traces of the data operations' table (GridOpsTraceCases.h) run on a grid, which is
// then copied through every writer that keeps folded rows: the copy holds every row of the
// grid, shows the same rows in the same order with the rest folded under their nodes, and its
// levels, spans and node count are right. The writers used to lose the rows a node re-added or
// removed while folded left hidden, and to come back unfolded where a level was wrong. Rows
// hidden on their own are left out of a copy, which keeps every other row and folds exactly
// what the grid folds; a grid left with no row gives a copy of no row.
class TraceGrid : public TExtStringGrid {
public:
    GridOps& traceOps() { return ops(); }
};

// The ids (column idCol) of the shown rows in their order, or of every row sorted; foldedOnly
// takes of the hidden rows those folded under a shown node (what a copy keeps): not a folded
// node hidden on its own there, nor the rows it folds.
QStringList traceIds(const TExtStringGrid& g, int idCol, bool hiddenToo, bool foldedOnly = false)
{
    const CellStore& s = g.store();
    const std::vector<std::pair<int, int>> folds = FoldedRowSpans(s, g.dataHost());
    const auto folded = [&folds](int real) {
        return std::any_of(folds.begin(), folds.end(),
                           [real](auto f) { return real >= f.first && real < f.second; });
    };
    QStringList ids;
    for (int real = 0; real < s.TotalRowCount(); ++real) {
        QString id;
        if (!s.IsHiddenRow(real)) {
            id = s.GetGridCell(idCol, s.DisplRowIndex(real));
        } else if (hiddenToo && (!foldedOnly || folded(real))) {
            const std::vector<QString> texts = s.hiddenRowTexts(real);
            id = idCol < int(texts.size()) ? texts[std::size_t(idCol)] : QString();
        }
        if (!id.isEmpty())
            ids << id;
    }
    if (hiddenToo)
        ids.sort();
    return ids;
}

// The node rows a copy keeps: those shown or folded under a shown node.
int keptNodes(const TExtStringGrid& g)
{
    const CellStore& s = g.store();
    const std::vector<std::pair<int, int>> folds = FoldedRowSpans(s, g.dataHost());
    int nodes = 0;
    for (int real = 0; real < s.TotalRowCount(); ++real) {
        const bool kept = !s.IsHiddenRow(real)
                          || std::any_of(folds.begin(), folds.end(), [real](auto f) {
                                 return real >= f.first && real < f.second;
                             });
        if (kept && g.dataHost().isNode(test::traceProps(s, real)))
            ++nodes;
    }
    return nodes;
}

// Empty when every node's span lies inside the grid.
QString spanFault(const TExtStringGrid& g)
{
    const CellStore& s = g.store();
    for (int real = 0; real < s.TotalRowCount(); ++real) {
        const TCellProperties* p = test::traceProps(s, real);
        if (g.dataHost().isNode(p) && real + g.dataHost().nodeRecord(*p).span > s.TotalRowCount())
            return QStringLiteral("node at real row %1 spans past the grid").arg(real);
    }
    return {};
}

using TraceCopy = std::tuple<test::TraceCase, FoldedNodeCase>;

std::vector<TraceCopy> traceCopies()
{
    std::vector<TraceCopy> out;
    for (const test::TraceCase& t : test::traceCases())
        if (t.plainEnd || t.ownHidden)
            for (const FoldedNodeCase& w : kFoldedNodeCases)
                out.emplace_back(t, w);
    return out;
}

class NodeTraceCopy : public ::testing::TestWithParam<TraceCopy> {};

TEST_P(NodeTraceCopy, KeepsEveryRowAndItsFold)
{
    const auto& [traceCase, writer] = GetParam();
    QTemporaryDir dir;
    TraceGrid from;
    from.SetColCount(6);
    from.SetRowCount(13);
    // The id column stays shown: the writers leave hidden columns out.
    test::GridTrace trace(from.traceOps(), from.dataHost(), from.FNumNodes, 5, 12,
                          std::uint32_t(traceCase.bytes.size()), false);
    test::TraceReader reader(traceCase.bytes.data(), traceCase.bytes.size());
    test::TraceStep step;
    for (int n = 0; reader.next(step); ++n) {
        trace.apply(step);
        const QString why = trace.check();
        ASSERT_TRUE(why.isEmpty()) << why.toStdString() << ", step " << n;
    }
    const bool ownHidden = traceCase.ownHidden;
    for (const QString& fault : {test::traceLevelFault(from.store(), from.dataHost()),
                                 test::traceFoldFault(from.store(), from.dataHost(), ownHidden)})
        ASSERT_TRUE(fault.isEmpty()) << "source: " << fault.toStdString();

    TExtStringGrid to;
    writer.copy(from, to, dir.path());
    ASSERT_FALSE(HasFailure());
    const int ids = trace.idColumn();
    // Rows hidden on their own are left out; the folded ones come along.
    const QStringList kept = ownHidden ? traceIds(from, ids, true, true) : trace.allIds();
    EXPECT_EQ(traceIds(to, ids, true), kept);
    EXPECT_EQ(traceIds(to, ids, false), trace.shownIds());
    EXPECT_EQ(to.RowCount(), from.RowCount());
    EXPECT_EQ(to.ColCount(), from.ColCount());
    for (const QString& fault : {test::traceLevelFault(to.store(), to.dataHost()),
                                 test::traceFoldFault(to.store(), to.dataHost()), spanFault(to)})
        EXPECT_TRUE(fault.isEmpty()) << "copy: " << fault.toStdString();
    EXPECT_EQ(to.FNumNodes, ownHidden ? keptNodes(from) : from.FNumNodes);
    to.ExpandAll();
    EXPECT_EQ(traceIds(to, ids, false).size(), kept.size());
    // Opened, both show the same rows: what the grid keeps hidden on its own, the copy left
    // out.
    from.ExpandAll();
    EXPECT_EQ(traceIds(to, ids, false), traceIds(from, ids, false));
}

INSTANTIATE_TEST_SUITE_P(Traces, NodeTraceCopy, ::testing::ValuesIn(traceCopies()),
                         [](const ::testing::TestParamInfo<TraceCopy>& info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::get<1>(info.param).name;
                         });

// A stream that holds the shown rows only, as files written before do, reads as it did: the
// rows after the contracted node stay shown.
TEST(ExtGridIO, StreamWithoutTheFoldedRowsReadsAsBefore)
{
    TExtStringGrid from;
    fillFoldedNode(from);
    const QByteArray old = from.exchange().binBytes(
        {0, 0, from.ColCount() - 1, from.RowCount() - 1});
    QBuffer b;
    b.setData(old);
    b.open(QIODevice::ReadOnly);
    TExtStringGrid to;
    ASSERT_TRUE(to.LoadFromBinStream(b).ok());
    EXPECT_EQ(shownTexts(to), (QStringList{"n", "m", "d1", "e"}));
    EXPECT_TRUE(to.GetNodeState(1));
    EXPECT_EQ(to.store().NumHiddenRows(), 0);
}

// A picture read from a JPEG file goes beside the page byte for byte, whatever size the cell
// shows it at; encoding it again would lose detail with every export.
TEST(ExtGridIO, HtmlExportSavesAJpegFileAsItIs)
{
    QTemporaryDir dir;
    QImage blue(6, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString jpeg = dir.filePath("blue.jpg");
    ASSERT_TRUE(blue.save(jpeg, "JPEG"));
    TExtStringGrid a;
    a.SetColCount(1);
    a.SetRowCount(1);
    a.SetFixedRows(0);
    a.SetFixedCols(0);
    a.SetCells(0, 0, "fp");
    a.AddFilePicture(0, 0, FilePictureRef{jpeg, 12, 8}, false, Stretch, 0, haLeft, vaTop);
    ASSERT_TRUE(a.SaveToHTML(dir.filePath("page.html"), false, false).ok());
    EXPECT_EQ(test::readFile(dir.filePath("images/img1.jpg")), test::readFile(jpeg));
}

}  // namespace
}  // namespace zfw
