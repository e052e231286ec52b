// The column order and the layouts kept between runs: moves recorded by original column,
// the original order restored, a layout saved as text and in a settings file and applied to
// a fresh grid, and damaged or hostile layouts refused whole with the grid unchanged.
//
// Fixture: 5 columns, 3 rows, one fixed row; row 0 holds the headers H0..H4 and row 1 the
// texts c0..c4 of each column as it was created, so "where did column c go" reads back.

#include "grid/ColumnGrid.h"
#include "grid/core/ColumnLayout.h"
#include "grid/io/GridIO.h"

#include "ExtGridTestAccess.h"
#include "support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCols = 5;

template <class Grid>
void fillGrid(Grid& g)
{
    g.SetColCount(kCols);
    g.SetRowCount(3);
    g.SetFixedRows(1);
    for (int c = 0; c < kCols; ++c) {
        g.SetCellEx(c, 0, QStringLiteral("H%1").arg(c));
        g.SetCellEx(c, 1, QStringLiteral("c%1").arg(c));
        g.SetColWidths(c, 40 + c);
    }
    g.Loaded();
}

// Row 1 over every real column, hidden ones included.
template <class Grid>
QStringList rowOne(const Grid& g)
{
    QStringList out;
    for (int c = 0; c < g.store().TotalColCount(); ++c)
        out << g.GetCellEx(c, 1);
    return out;
}

std::vector<int> widths(const TExtStringGrid& g)
{
    std::vector<int> out;
    for (int c = 0; c < g.ColCount(); ++c)
        out.push_back(g.ColWidths(c));
    return out;
}

TEST(ColumnOrder, AMoveIsRecordedByOriginalColumnAndResetUndoesIt)
{
    TExtStringGrid g;
    fillGrid(g);
    EXPECT_EQ(g.ColumnPosition(3), 3);
    g.MoveColumn(0, 2);
    EXPECT_EQ(ExtGridTestAccess::ColumnOrder(g), (std::vector<int>{1, 2, 0, 3, 4}));
    EXPECT_EQ(g.ColumnPosition(0), 2);
    EXPECT_EQ(g.ColumnAtPosition(2), 0);
    EXPECT_EQ(g.GetOriginalCells(0, 1), "c0");
    EXPECT_EQ(g.GetOriginalCells(1, 1), "c1");
    g.SetOriginalCells(0, 2, "x");
    EXPECT_EQ(g.GetCellEx(2, 2), "x");
    // Each column keeps its width wherever it goes.
    EXPECT_EQ(g.ColWidths(2), 40);

    g.MoveColumn(4, 1);
    g.HideColumn(3);
    g.ResetColumnOrder();
    EXPECT_EQ(rowOne(g), (QStringList{"c0", "c1", "c2", "c3", "c4"}));
    EXPECT_EQ(widths(g), (std::vector<int>{40, 41, 42, 43, 44}));
    EXPECT_EQ(ExtGridTestAccess::ColumnOrder(g), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ColumnOrder, AMoveAcrossAHiddenColumnKeepsTheOriginalPositions)
{
    TExtStringGrid g;
    fillGrid(g);
    g.HideColumn(1);
    // Display 0 -> 2 is real 0 -> 3: the hidden column stays among the real ones.
    g.MoveColumn(0, 2);
    EXPECT_EQ(g.ColumnPosition(0), 3);
    EXPECT_EQ(g.GetOriginalCells(0, 1), "c0");
    EXPECT_EQ(g.GetOriginalCells(1, 1), "c1");
    g.ResetColumnOrder();
    EXPECT_EQ(rowOne(g), (QStringList{"c0", "c1", "c2", "c3", "c4"}));
    EXPECT_FALSE(g.IsHiddenColumn(1));
}

TEST(ColumnOrder, ResetShowsHiddenColumnsAndAStaleListIsNotApplied)
{
    TExtStringGrid g;
    fillGrid(g);
    g.HideColumn(2);
    g.ResetColumnOrder();
    EXPECT_EQ(g.ColCount(), kCols);
    // Columns added after the order was recorded: the old list describes other columns.
    g.MoveColumn(0, 1);
    g.InsertCols(0, 1);
    g.ResetColumnOrder();
    EXPECT_EQ(ExtGridTestAccess::ColumnOrder(g), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ColumnOrder, GroupedColumnShiftsPositions)
{
    TExtStringGrid g;
    fillGrid(g);
    g.MoveColumn(0, 2);
    g.GroupColumn = 1;
    EXPECT_EQ(g.ColumnPosition(0), 2);
    EXPECT_EQ(g.ColumnPosition(3), 2);
    EXPECT_EQ(g.ColumnAtPosition(0), 2);
    EXPECT_EQ(g.ColumnAtPosition(2), 0);
}

TEST(ColumnOrder, HeaderLookupIsExact)
{
    TExtStringGrid g;
    fillGrid(g);
    g.HideColumn(3);
    EXPECT_EQ(g.ColumnByHeader("H3"), 3);
    EXPECT_EQ(g.ColumnByHeader("h3"), -1);
    EXPECT_EQ(g.ColumnByHeader("H9"), -1);
}

// The layout a user would leave: two columns moved, one hidden, widths changed.
void arrange(TExtStringGrid& g)
{
    g.MoveColumn(4, 1);
    g.MoveColumn(0, 3);
    g.SetColWidths(0, 77);
    g.HideColumn(2);
}

TEST(ColumnStates, TextRoundTripGivesAFreshGridTheSameLayout)
{
    TExtStringGrid a;
    fillGrid(a);
    arrange(a);
    const QString text = a.ColumnStatesToString();
    EXPECT_TRUE(text.startsWith("5#77,")) << text.toStdString();

    TExtStringGrid b;
    fillGrid(b);
    EXPECT_EQ(b.StringToColumnStates(text), "");
    EXPECT_EQ(rowOne(b), rowOne(a));
    EXPECT_EQ(widths(b), widths(a));
    EXPECT_EQ(b.ColCount(), a.ColCount());
    EXPECT_EQ(ExtGridTestAccess::ColumnOrder(b), ExtGridTestAccess::ColumnOrder(a));
    EXPECT_EQ(b.ColumnStatesToString(), text);
}

TEST(ColumnStates, AnEmptyOrderKeepsThePresentOrder)
{
    TExtStringGrid g;
    fillGrid(g);
    g.MoveColumn(0, 4);
    const QStringList before = rowOne(g);
    EXPECT_EQ(g.StringToColumnStates("5#1,2,3,4,5##1,1,1,1,0"), "");
    EXPECT_EQ(rowOne(g), before);
    EXPECT_EQ(widths(g), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(g.IsHiddenColumn(4));
}

// An order list written whole after columns were removed is longer than the count: its first
// count entries are the order, and what follows every list is left alone.
TEST(ColumnStates, ListsAreReadToTheCount)
{
    TExtStringGrid g;
    fillGrid(g);
    EXPECT_EQ(g.StringToColumnStates("4#10,11,12,13,99#1,0,-1,2,3,5,4#1,1,0,1,0"), "");
    EXPECT_EQ(rowOne(g), (QStringList{"c1", "c0", "c2", "c3"}));
    EXPECT_EQ(ExtGridTestAccess::ColumnOrder(g), (std::vector<int>{1, 0, 2, 3}));
    EXPECT_TRUE(g.IsHiddenColumn(2));
    EXPECT_EQ(widths(g), (std::vector<int>{10, 11, 12}));
}

TEST(ColumnStates, StretchStaysOnAfterTheWidthsAreApplied)
{
    TExtStringGrid g;
    g.resize(400, 100);
    fillGrid(g);
    g.ColumnSize.SetStretch(true);
    EXPECT_EQ(g.StringToColumnStates("5#10,10,10,10,10#0,1,2,3,4#1,1,1,1,1"), "");
    EXPECT_TRUE(g.ColumnSize.Stretch());
    EXPECT_EQ(g.ColWidths(0), 10);
    EXPECT_GT(g.ColWidths(4), 10);
    // The stretch column's width before the layout became the default one.
    EXPECT_EQ(g.DefaultColWidth(), 44);
}

struct HostileCase {
    const char* name;
    const char* text;
    const char* why;  // a piece of the message
};

const HostileCase kHostile[] = {
    {"NoSeparator", "5", "fields"},
    {"TooManyFields", "5#1,1,1,1,1#0,1,2,3,4#1,1,1,1,1#9", "fields"},
    // Repeated entries made the order's passes loop for ever.
    {"DuplicateOrder", "5#1,1,1,1,1#0,1,1,3,4#1,1,1,1,1", "arrangement"},
    {"NegativeOrder", "5#1,1,1,1,1#0,1,-2,3,4#1,1,1,1,1", "arrangement"},
    {"OrderOutOfRange", "5#1,1,1,1,1#0,1,2,3,9#1,1,1,1,1", "arrangement"},
    {"OrderTooShort", "5#1,1,1,1,1#0,1,2#1,1,1,1,1", "arrangement"},
    // A huge count resized the grid before anything else was looked at.
    {"HugeCount", "2000000000#1#0#1", "count"},
    {"CountOverflows", "99999999999#1#0#1", "count"},
    {"ZeroCount", "0###", "count"},
    {"WidthsTruncated", "5#1,1,1#0,1,2,3,4#1,1,1,1,1", "widths"},
    {"NegativeWidth", "5#1,-1,1,1,1#0,1,2,3,4#1,1,1,1,1", "width"},
    {"HugeWidth", "5#1,1,1,1,70000#0,1,2,3,4#1,1,1,1,1", "width"},
    {"NotANumber", "5#1,x,1,1,1#0,1,2,3,4#1,1,1,1,1", "no number"},
    {"HexNumber", "5#1,0x10,1,1,1#0,1,2,3,4#1,1,1,1,1", "no number"},
    {"FlagTwo", "5#1,1,1,1,1#0,1,2,3,4#1,1,2,1,1", "flag"},
    {"FlagsTruncated", "5#1,1,1,1,1#0,1,2,3,4#1,1", "flags"},
    {"AllHidden", "5#1,1,1,1,1#0,1,2,3,4#0,0,0,0,0", "no column"},
    {"OnlyTheFixedColumnShown", "2#1,1#0,1#1,0", "no column"},
};

class HostileStatesTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStatesTest, IsRefusedWholeAndTheGridKeepsItsLayout)
{
    const HostileCase& c = GetParam();
    TExtStringGrid g;
    fillGrid(g);
    g.SetFixedCols(1);
    arrange(g);
    const QString before = g.ColumnStatesToString();
    const QStringList cells = rowOne(g);
    const QString error = g.StringToColumnStates(QString::fromLatin1(c.text), "layout.txt");
    EXPECT_TRUE(error.startsWith("layout.txt:")) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
    EXPECT_EQ(g.ColumnStatesToString(), before);
    EXPECT_EQ(rowOne(g), cells);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostileStatesTest, ::testing::ValuesIn(kHostile), CaseName());

class ColumnSizeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("grid.ini");
    }
    void place(TExtStringGrid& g, const QString& section = "Layout")
    {
        g.ColumnSize.Location = TColumnSize::clIniFile;
        g.ColumnSize.Key = file;
        g.ColumnSize.Section = section;
    }
    void write(const QString& key, const QString& value)
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue("Layout/" + key, value);
    }
    QTemporaryDir dir;
    QString file;
};

TEST_F(ColumnSizeFile, WidthsAndOrderRoundTrip)
{
    TExtStringGrid a;
    fillGrid(a);
    place(a);
    arrange(a);
    EXPECT_EQ(a.SaveColSizes(), "");
    EXPECT_EQ(a.SaveColPositions(), "");

    TExtStringGrid b;
    fillGrid(b);
    place(b);
    b.HideColumn(2);
    EXPECT_EQ(b.LoadColPositions(), "");
    EXPECT_EQ(b.LoadColSizes(), "");
    EXPECT_EQ(rowOne(b), rowOne(a));
    EXPECT_EQ(widths(b), widths(a));
    EXPECT_EQ(ExtGridTestAccess::ColumnOrder(b), ExtGridTestAccess::ColumnOrder(a));
}

TEST_F(ColumnSizeFile, NothingIsWrittenWithoutASectionAndMissingEntriesKeepTheWidth)
{
    TExtStringGrid g;
    fillGrid(g);
    place(g, "");
    EXPECT_EQ(g.SaveColSizes(), "");
    EXPECT_FALSE(QFile::exists(file));
    place(g);
    write("Col0", "90");
    EXPECT_EQ(g.LoadColSizes(), "");
    EXPECT_EQ(widths(g), (std::vector<int>{90, 41, 42, 43, 44}));
}

// A section shared with the print settings and an application's own keys: the layout takes
// away only its own entries (and those of a longer list saved before), and the print settings
// read past the layout's keys.
TEST_F(ColumnSizeFile, LayoutAndPrintSettingsShareASection)
{
    TExtStringGrid g;
    fillGrid(g);
    place(g);
    g.PrintSettings.ColumnSpacing = 7;
    ASSERT_TRUE(g.SavePrintSettings(file, "Layout").ok());
    write("Colour1", "red");
    write("Col", "kept");
    write("Col9", "90");
    write("Pos7", "7");
    EXPECT_EQ(g.SaveColSizes(), "");
    EXPECT_EQ(g.SaveColPositions(), "");
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup("Layout");
    EXPECT_EQ(s.value("ColumnSpacing").toString(), "7");
    EXPECT_EQ(s.value("Colour1").toString(), "red");
    EXPECT_EQ(s.value("Col").toString(), "kept");
    EXPECT_FALSE(s.contains("Col9")) << "left over from a longer list";
    EXPECT_FALSE(s.contains("Pos7")) << "left over from a longer list";
    EXPECT_EQ(s.value("Col4").toString(), "44");

    TExtStringGrid b;
    fillGrid(b);
    place(b);
    const GridIOResult r = b.LoadPrintSettings(file, "Layout");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(b.PrintSettings.ColumnSpacing, 7);
    EXPECT_EQ(b.LoadColSizes(), "");
}

// With ColumnSize.Save the grid keeps its widths by itself: saved when it goes, loaded when
// the next one is loaded. A hostile file changes nothing.
TEST_F(ColumnSizeFile, SaveKeepsTheWidthsFromOneGridToTheNext)
{
    {
        TExtStringGrid a;
        place(a);
        a.ColumnSize.Save = true;
        fillGrid(a);
        a.SetColWidths(1, 77);
        a.SetColWidths(3, 12);
    }
    ASSERT_TRUE(QFile::exists(file));

    TExtStringGrid b;
    place(b);
    b.ColumnSize.Save = true;
    fillGrid(b);
    EXPECT_EQ(widths(b), (std::vector<int>{40, 77, 42, 12, 44}));

    TExtStringGrid off;
    place(off);
    fillGrid(off);
    EXPECT_EQ(widths(off), (std::vector<int>{40, 41, 42, 43, 44})) << "nothing loaded without Save";

    write("Col2", "-5");
    TExtStringGrid hostile;
    place(hostile);
    hostile.ColumnSize.Save = true;
    fillGrid(hostile);
    EXPECT_EQ(widths(hostile), (std::vector<int>{40, 41, 42, 43, 44}));
    hostile.ColumnSize.Save = false;
}

// A grid made in code is never loaded from a form: its saved widths come when it is first
// shown, and only then.
TEST_F(ColumnSizeFile, AGridNeverLoadedTakesTheWidthsWhenFirstShown)
{
    write("Col1", "77");
    TExtStringGrid g;
    g.SetColCount(3);
    place(g);
    g.ColumnSize.Save = true;
    EXPECT_EQ(g.ColWidths(1), g.DefaultColWidth());
    g.show();
    EXPECT_EQ(g.ColWidths(1), 77);
    g.SetColWidths(1, 30);
    g.hide();
    g.show();
    EXPECT_EQ(g.ColWidths(1), 30);
    g.ColumnSize.Save = false;
}

TEST_F(ColumnSizeFile, TheUserPlaceNeverLeavesItsFolder)
{
    TExtStringGrid g;
    g.ColumnSize.Location = TColumnSize::clRegistry;
    g.ColumnSize.Key = "../../etc/Maker\\App";
    const QString path = g.columnSizeFile();
    EXPECT_FALSE(path.contains("..")) << path.toStdString();
    EXPECT_TRUE(path.endsWith("zfw-grid/______etc_Maker_App.ini")) << path.toStdString();
}

struct HostileEntry {
    const char* name;
    std::vector<std::pair<const char*, const char*>> entries;
    const char* why;
};

const HostileEntry kHostileEntries[] = {
    {"WidthNotANumber", {{"Col1", "wide"}}, "Col1"},
    {"WidthNegative", {{"Col0", "90"}, {"Col3", "-4"}}, "Col3"},
    {"WidthHuge", {{"Col2", "4000000000"}}, "Col2"},
    {"OrderDuplicate",
     {{"Pos0", "0"}, {"Pos1", "0"}, {"Pos2", "2"}, {"Pos3", "3"}, {"Pos4", "4"}},
     "arrangement"},
    {"OrderOutOfRange",
     {{"Pos0", "9"}, {"Pos1", "1"}, {"Pos2", "2"}, {"Pos3", "3"}, {"Pos4", "4"}},
     "arrangement"},
    {"OrderMissingEntry", {{"Pos0", "1"}, {"Pos1", "0"}, {"Pos2", "2"}}, "arrangement"},
    {"OrderNotANumber",
     {{"Pos0", "1"}, {"Pos1", "zero"}, {"Pos2", "2"}, {"Pos3", "3"}, {"Pos4", "4"}},
     "Pos1"},
};

class HostileEntryTest : public ::testing::TestWithParam<HostileEntry> {
protected:
    QTemporaryDir dir;
};

TEST_P(HostileEntryTest, IsRefusedNamingTheFileAndChangesNothing)
{
    const HostileEntry& c = GetParam();
    const QString file = dir.filePath("grid.ini");
    {
        QSettings s(file, QSettings::IniFormat);
        for (const auto& [k, v] : c.entries)
            s.setValue(QStringLiteral("Layout/") + k, v);
    }
    TExtStringGrid g;
    fillGrid(g);
    g.ColumnSize.Location = TColumnSize::clIniFile;
    g.ColumnSize.Key = file;
    g.ColumnSize.Section = "Layout";
    arrange(g);
    const QString before = g.ColumnStatesToString();
    const QString error = QString::fromLatin1(c.entries.front().first).startsWith("Col")
                              ? g.LoadColSizes()
                              : g.LoadColPositions();
    EXPECT_TRUE(error.startsWith(file)) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
    EXPECT_EQ(g.ColumnStatesToString(), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, HostileEntryTest, ::testing::ValuesIn(kHostileEntries),
                         CaseName());

TEST_F(ColumnSizeFile, ColumnGridPositionsLoadTheSameTwiceAndRefuseRepeats)
{
    TExtColumnGrid a;
    fillGrid(a);
    for (int c = 0; c < kCols; ++c)
        a.Columns()[c]->SetName(QStringLiteral("c%1").arg(c));
    a.ColumnSize.Location = TColumnSize::clIniFile;
    a.ColumnSize.Key = file;
    a.ColumnSize.Section = "Layout";
    // The user moved columns since the grid was loaded.
    a.MoveColumn(4, 0);
    a.MoveColumn(1, 4);
    EXPECT_EQ(a.SaveColPositions(), "");
    {
        QSettings s(file, QSettings::IniFormat);
        EXPECT_TRUE(s.contains("Layout/CP4"));
        EXPECT_FALSE(s.contains("Layout/Pos0"));
    }

    TExtColumnGrid b;
    fillGrid(b);
    for (int c = 0; c < kCols; ++c)
        b.Columns()[c]->SetName(QStringLiteral("c%1").arg(c));
    b.ColumnSize.Assign(a.ColumnSize);
    EXPECT_EQ(b.LoadColPositions(), "");
    const QStringList once = rowOne(b);
    EXPECT_EQ(once, rowOne(a));
    EXPECT_EQ(b.LoadColPositions(), "");
    EXPECT_EQ(rowOne(b), once);
    for (int c = 0; c < kCols; ++c)
        EXPECT_EQ(b.Columns()[c]->Name(), b.GetCellEx(c, 1));

    write("CP2", "0");
    const QString error = b.LoadColPositions();
    EXPECT_TRUE(error.startsWith(file)) << error.toStdString();
    EXPECT_EQ(rowOne(b), once);
    // A section short of entries changes nothing and is no error.
    QSettings(file, QSettings::IniFormat).remove("Layout/CP4");
    b.MoveColumn(0, 1);
    const QStringList moved = rowOne(b);
    EXPECT_EQ(b.LoadColPositions(), "");
    EXPECT_EQ(rowOne(b), moved);
    // -1 is what a missing entry reads as: the same nothing, and no refusal.
    write("CP4", "-1");
    EXPECT_EQ(b.LoadColPositions(), "");
    EXPECT_EQ(rowOne(b), moved);
}

// A bare file name for the column grid's positions names a file in the application's
// configuration folder, not one in whatever folder the program was started from.
TEST_F(ColumnSizeFile, ABareNameKeepsThePositionsInTheConfigurationFolder)
{
    const QByteArray keptConfig = qgetenv("XDG_CONFIG_HOME");
    const QString config = dir.filePath("config");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString bare = QStringLiteral("zfw-positions-test.ini");

    TExtColumnGrid a;
    fillGrid(a);
    a.MoveColumn(4, 0);
    EXPECT_EQ(a.SaveColumnPositions(bare, "Layout"), "");
    const QString stored = profileFile(bare);
    EXPECT_TRUE(stored.startsWith(config + u'/')) << stored.toStdString();
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(bare)));
    // A name with a folder is taken as it is.
    EXPECT_EQ(profileFile(file), file);
    EXPECT_EQ(profileFile("sub/x.ini"), "sub/x.ini");

    TExtColumnGrid b;
    fillGrid(b);
    EXPECT_EQ(b.LoadColumnPositions(bare, "Layout"), "");
    EXPECT_EQ(rowOne(b), rowOne(a));

    if (keptConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", keptConfig);
}

}  // namespace
}  // namespace zfw
