#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"
#include "grid/io/office/ZipArchive.h"

#include "support/CaseName.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// The grid's own methods reach the office files with its settings and hooks: a workbook saved
// by one grid loads into another, its fixed cells where the settings put them, and the
// alignment the grid paints with goes into a document's table.
TEST(ExtGridOffice, WorkbookOfOneGridLoadsIntoAnotherAndDocumentKeepsAlignment)
{
    QTemporaryDir dir;
    TExtStringGrid a;
    a.SetColCount(3);
    a.SetRowCount(2);
    a.SetCells(0, 0, "Part");
    a.SetCells(1, 0, "Qty");
    a.SetCells(1, 1, "12");
    a.SetCells(2, 1, "007");
    a.SetAlignments(1, 1, taRightJustify);
    ASSERT_TRUE(a.SaveToXLS(dir.filePath("a.xlsx"), true).ok());
    ASSERT_TRUE(a.SaveToDOC(dir.filePath("a.docx")).ok());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    TExtStringGrid b;
    EXPECT_EQ(b.GetXLSSheets(dir.filePath("a.xlsx")), QStringList({"Sheet1"}));
    ASSERT_TRUE(b.LoadFromXLS(dir.filePath("a.xlsx")).ok());
    EXPECT_EQ(b.ColCount(), 3);
    EXPECT_EQ(b.RowCount(), 2);
    EXPECT_EQ(b.Cells(1, 1), "12");
    EXPECT_EQ(b.Cells(2, 1), "007");

    ZipReader zip;
    QString why;
    QByteArray doc;
    QFile f(dir.filePath("a.docx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(zip.open(f.readAll(), &why));
    ASSERT_TRUE(zip.read("word/document.xml", doc, &why));
    EXPECT_EQ(doc.count("<w:tr>"), 2);
    EXPECT_EQ(doc.count("<w:jc w:val=\"right\"/>"), 1);

    const GridIOResult r = b.LoadFromXLS(dir.filePath("missing.xlsx"));
    EXPECT_TRUE(r.message.contains("missing.xlsx"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Records the cells-changed notice and the footer recalculations a load asks for itself (not
// the one the notice makes).
class ChangeRecorder : public TExtStringGrid {
public:
    QStringList calls;
    void DoCellsChanged(const TCellRange& R) override
    {
        calls << QStringLiteral("changed %1,%2-%3,%4")
                     .arg(R.Left)
                     .arg(R.Top)
                     .arg(R.Right)
                     .arg(R.Bottom);
        m_inNotice = true;
        TExtStringGrid::DoCellsChanged(R);
        m_inNotice = false;
    }
    void RecalcFooter() override
    {
        if (!m_inNotice)
            calls << QStringLiteral("footer");
        TExtStringGrid::RecalcFooter();
    }

private:
    bool m_inNotice = false;
};

struct LoadOutcome {
    const char* name;
    const char* file;  // written into the folder unless null
    QByteArray bytes;
    const char* sheet;  // null: the active sheet
    bool ok;
};

const LoadOutcome kOutcomes[] = {
    {"good", "good.xlsx", {}, nullptr, true},
    {"missingFile", nullptr, {}, nullptr, false},
    {"unreadableFile", "bad.xlsx", "PK\3\4 and nothing else", nullptr, false},
    {"damagedLegacyFile", "bad.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 cut short", nullptr, false},
    {"sheetNotFound", "good.xlsx", {}, "Missing", false},
};

class ExtGridOfficeLoad : public ::testing::TestWithParam<LoadOutcome> {};

// Whatever the outcome, a load tells of the grid's cells once and recalculates the footer once,
// as a good load does; a failed one used to tell nothing.
TEST_P(ExtGridOfficeLoad, TellsOfTheCellsAndRecalculatesTheFooterOnce)
{
    QTemporaryDir dir;
    TExtStringGrid source;
    source.SetColCount(2);
    source.SetRowCount(3);
    source.SetCells(0, 0, "a");
    source.SetCells(1, 2, "x");
    ASSERT_TRUE(source.SaveToXLS(dir.filePath("good.xlsx")).ok());
    const LoadOutcome& c = GetParam();
    QString path = dir.filePath(c.file ? c.file : "missing.xlsx");
    if (c.file && !c.bytes.isEmpty()) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
    }
    ChangeRecorder g;
    g.SetColCount(4);
    g.SetRowCount(5);
    g.calls.clear();
    const GridIOResult r = c.sheet ? g.LoadFromXLSSheet(path, c.sheet) : g.LoadFromXLS(path);
    EXPECT_EQ(r.ok(), c.ok) << r.message.toStdString();
    EXPECT_EQ(g.calls,
              QStringList({QStringLiteral("changed 0,0-%1,%2").arg(g.ColCount()).arg(g.RowCount()),
                           "footer"}));
    EXPECT_EQ(g.ColCount(), c.ok ? 2 : 4);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ExtGridOfficeLoad, ::testing::ValuesIn(kOutcomes),
                         test::CaseName());

}  // namespace
}  // namespace zfw
