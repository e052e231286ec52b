#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"
#include "grid/io/office/ZipArchive.h"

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

}  // namespace
}  // namespace zfw
