// One fixture grid through every exchange format: written by the grid, read back by the grid's
// own reader and by an independent one (Python's csv module, lxml, openpyxl through
// tests/data/grid/io/readers/read_back.py), every text compared.

#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"

#include "support/CaseName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using Rows = std::vector<std::vector<QString>>;

// A python3 that has lxml and openpyxl (the one on PATH first, then Debian's), or nothing.
const std::optional<QString>& pythonWithReaders()
{
    static const std::optional<QString> found = []() -> std::optional<QString> {
        for (const QString& candidate :
             {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
            QProcess p;
            p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import lxml, openpyxl")});
            if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit
                && p.exitCode() == 0)
                return candidate;
        }
        return std::nullopt;
    }();
    return found;
}

// The texts the independent reader finds, or a failure naming what it said.
::testing::AssertionResult readBack(const QString& format, const QString& path, Rows& out,
                                    const QString& delimiter = QString())
{
    QProcess p;
    QStringList args{QStringLiteral(ZFW_TEST_DATA_DIR "/grid/io/readers/read_back.py"), format,
                     path};
    if (!delimiter.isEmpty())
        args << delimiter;
    p.start(*pythonWithReaders(), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return ::testing::AssertionFailure()
               << format.toStdString()
               << " reader failed: " << QString::fromUtf8(p.readAllStandardError()).toStdString();
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput());
    out.clear();
    for (const auto& row : doc.array()) {
        out.emplace_back();
        for (const auto& cell : row.toArray())
            out.back().push_back(cell.toString());
    }
    return ::testing::AssertionSuccess();
}

// 5 x 4 with a header row. Column 2 is hidden and not saved; (3,2) is merged over two
// columns; (4,1) is a checked check box without a text. The texts carry CR LF, a bare LF, a
// NUL, a euro sign, an emoji, a leading zero, a number a sheet shows plainly, markup
// characters and an entity text.
void fillFixture(TExtStringGrid& g)
{
    g.SetColCount(5);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    const Rows cells = {
        {"Name", "Size <mm>", "Hidden", "Note", "Check"},
        {QString::fromUtf8("\u20AC 5"), "1234567.5", "secret", "a\r\nb", ""},
        {"007", "x\ny", "s2", "wide", ""},
        {QString("nul") + QChar(0) + "end", QString::fromUtf8("\U0001F600 smile"), "s3",
         "R&D &lt;b&gt;", "plain"},
    };
    for (int r = 0; r < int(cells.size()); ++r)
        for (int c = 0; c < int(cells[r].size()); ++c)
            g.SetCells(c, r, cells[r][c]);
    g.MergeCells(3, 2, 2, 1);
    g.AddCheckBox(4, 1, true, false);
    g.HideColumn(2);
}

// What every format should give back: the visible columns in order, the merged area's
// covered cell empty, the checked box as the grid's check-true text.
Rows fixtureExpected()
{
    return {
        {"Name", "Size <mm>", "Note", "Check"},
        {QString::fromUtf8("\u20AC 5"), "1234567.5", "a\r\nb", "Y"},
        {"007", "x\ny", "wide", ""},
        {QString("nul") + QChar(0) + "end", QString::fromUtf8("\U0001F600 smile"), "R&D &lt;b&gt;",
         "plain"},
    };
}

struct Cell {
    int col;  // in the expected rows: visible columns; -1 every column of the row
    int row;  // -1: every row of the column
};

// A cell known to differ, with the behaviour it waits for (or the format's limit).
struct Differ {
    Cell cell;
    const char* why;
};

struct FormatCase {
    const char* name;
    const char* suffix;
    std::function<GridIOResult(TExtStringGrid&, const QString&)> save;
    // Null: the grid has no reader for the format.
    std::function<GridIOResult(TExtStringGrid&, const QString&)> load;
    const char* independent;  // read_back.py's format; null: none exists
    // The format's own rule applied to an expected text (a sheet cell keeps no CR).
    std::function<QString(const QString&)> rule;
    // What an outside reader sees of the format's own encodings (CSV's character 11).
    std::function<QString(const QString&)> theirRule;
    // The format has no merged cells: the covered cell repeats the area's text.
    bool coveredRepeats;
    std::vector<Differ> oursDiffer;
    std::vector<Differ> theirsDiffer;
};

QString same(const QString& t) { return t; }

QString csvLineBreaks(const QString& t) { return QString(t).replace("\r\n", QChar(11)); }

const FormatCase kFormats[] = {
    {"Csv",
     "csv",
     [](TExtStringGrid& g, const QString& f) {
         g.Delimiter = QChar(',');
         return g.SaveToCSV(f, true);
     },
     [](TExtStringGrid& g, const QString& f) {
         g.Delimiter = QChar(',');
         return g.LoadFromCSV(f);
     },
     "csv",
     same,
     csvLineBreaks,
     true,
     {},
     {}},
    {"TextFile",
     "txt",
     [](TExtStringGrid& g, const QString& f) { return g.SaveToFile(f, true); },
     [](TExtStringGrid& g, const QString& f) { return g.LoadFromFile(f); },
     nullptr,
     same,
     same,
     true,
     {{{2, 1}, "a grid without Multilinecells keeps a multi-line text's first line"}},
     {}},
    {"Binary",
     "bin",
     [](TExtStringGrid& g, const QString& f) { return g.SaveToBinFile(f); },
     [](TExtStringGrid& g, const QString& f) { return g.LoadFromBinFile(f); },
     nullptr,
     same,
     same,
     false,
     // The binary file carries the check box itself, so a box without text stays without;
     // the merged area comes back merged, and its covered cell reads as the area's text.
     {{{3, 1}, "the binary file keeps the check box, not its text"},
      {{3, 2}, "a merged area's covered cell reads as the area's text"}},
     {}},
    {"Xml",
     "xml",
     [](TExtStringGrid& g, const QString& f) { return g.SaveToXML(f, "list", "rec", {}, true); },
     [](TExtStringGrid& g, const QString& f) { return g.LoadFromXML(f, false, false); },
     "xml",
     same,
     same,
     false,
     {},
     {}},
    {"Html",
     "html",
     [](TExtStringGrid& g, const QString& f) {
         g.HTMLSettings.ConvertSpecialChars = true;
         return g.SaveToHTML(f, false, false);
     },
     nullptr,
     "html",
     same,
     same,
     false,
     {},
     {{{0, 3}, "a page cannot carry a NUL character"}}},
    {"Xhtml",
     "xhtml",
     [](TExtStringGrid& g, const QString& f) {
         g.HTMLSettings.XHTML = true;
         return g.SaveToHTML(f, false, true);
     },
     nullptr,
     "xhtml",
     same,
     same,
     false,
     {},
     {{{0, 3}, "XML cannot hold a NUL: the page shows the replacement character"}}},
    {"Xlsx",
     "xlsx",
     [](TExtStringGrid& g, const QString& f) { return g.SaveToXLS(f); },
     [](TExtStringGrid& g, const QString& f) { return g.LoadFromXLS(f); },
     "xlsx",
     [](const QString& t) { return QString(t).remove(QChar(13)); },
     same,
     true,
     {},
     {{{0, 3}, "openpyxl leaves the workbook's escapes (\"_x0000_\") undecoded"}}},
};

class ExchangeTable : public ::testing::TestWithParam<FormatCase> {};

void compare(const Rows& expected, const Rows& actual, const std::vector<Differ>& differ,
             const char* reader)
{
    ASSERT_EQ(actual.size(), expected.size()) << reader;
    for (int r = 0; r < int(expected.size()); ++r) {
        for (int c = 0; c < int(expected[r].size()); ++c) {
            const auto known = std::find_if(differ.begin(), differ.end(), [&](const Differ& d) {
                return (d.cell.col == c || d.cell.col < 0) && (d.cell.row == r || d.cell.row < 0);
            });
            // A record or table row may end early: the cells it leaves out are empty.
            const QString got = c < int(actual[r].size()) ? actual[r][c] : QString();
            if (known == differ.end())
                EXPECT_EQ(got.toStdU16String(), expected[r][c].toStdU16String())
                    << reader << " cell (" << c << ", " << r << ")";
            else
                EXPECT_NE(got.toStdU16String(), expected[r][c].toStdU16String())
                    << reader << " cell (" << c << ", " << r << ") now reads back equal: "
                    << "remove its mark (" << known->why << ")";
        }
    }
}

TEST_P(ExchangeTable, WrittenTextsReadBackEqual)
{
    const FormatCase& f = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.") + f.suffix);
    TExtStringGrid out;
    fillFixture(out);
    const GridIOResult saved = f.save(out, path);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();

    Rows expected = fixtureExpected();
    if (f.coveredRepeats)
        expected[2][3] = expected[2][2];
    for (auto& row : expected)
        for (QString& t : row)
            t = f.rule(t);

    if (f.load) {
        TExtStringGrid in;
        in.SetFixedCols(0);
        const GridIOResult loaded = f.load(in, path);
        ASSERT_TRUE(loaded.ok()) << loaded.message.toStdString();
        Rows ours(in.RowCount());
        for (int r = 0; r < in.RowCount(); ++r)
            for (int c = 0; c < in.ColCount(); ++c)
                ours[r].push_back(in.Cells(c, r));
        compare(expected, ours, f.oursDiffer, "our reader");
    }
    if (f.independent) {
        if (!pythonWithReaders())
            GTEST_SKIP() << "no python3 with lxml and openpyxl (Debian: python3-lxml, "
                            "python3-openpyxl)";
        Rows theirs;
        ASSERT_TRUE(readBack(QString::fromLatin1(f.independent), path, theirs));
        for (auto& row : expected)
            for (QString& t : row)
                t = f.theirRule(t);
        compare(expected, theirs, f.theirsDiffer, f.independent);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ExchangeTable, ::testing::ValuesIn(kFormats), test::CaseName());

}  // namespace
}  // namespace zfw
