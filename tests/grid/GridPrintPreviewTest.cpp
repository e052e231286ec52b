// The print preview window: it shows one page at a time, its buttons and keys turn the pages
// within the count, and the page it paints is the page printing would give.

#include "grid/ExtGrid.h"
#include "grid/GridPrintPreview.h"

#include <QImage>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class PrintPreviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(4);
        grid.SetRowCount(121);
        grid.SetFixedRows(1);
        for (int r = 0; r < 121; ++r)
            for (int c = 0; c < 4; ++c)
                grid.SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        grid.PrintSettings.PageNr = TPrintPosition::ppBottomCenter;
        grid.PrintSettings.Title = TPrintPosition::ppTopCenter;
        grid.PrintSettings.TitleText = QStringLiteral("Rules");
        grid.PrintSettings.RepeatFixedRows = true;
    }
    TExtStringGrid grid;
};

int inkIn(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

TEST_F(PrintPreviewWindow, TurnsPagesWithinTheCount)
{
    TGridPrintPreview preview(grid);
    preview.show();
    const int n = preview.pageCount();
    ASSERT_GT(n, 1);
    EXPECT_EQ(preview.page(), 1);
    const QImage first = preview.grab().toImage();
    if (const char* out = qgetenv("ZFW_PREVIEW_PNG").constData(); out && *out)
        first.save(QString::fromLocal8Bit(out));
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.page(), 2);
    const QImage second = preview.grab().toImage();
    EXPECT_NE(first, second);
    EXPECT_GT(inkIn(second, second.rect().adjusted(20, 60, -20, -20)), 200);
    QTest::keyClick(&preview, Qt::Key_End);
    EXPECT_EQ(preview.page(), n);
    preview.nextPage();
    EXPECT_EQ(preview.page(), n);
    QTest::keyClick(&preview, Qt::Key_Home);
    EXPECT_EQ(preview.page(), 1);
    preview.previousPage();
    EXPECT_EQ(preview.page(), 1);
    // The first-page and previous buttons are off on the first page, the others on.
    const auto buttons = preview.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[3]->isEnabled());
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(preview.page(), 2);
}

TEST_F(PrintPreviewWindow, RefreshFollowsTheCells)
{
    TGridPrintPreview preview(grid);
    const int n = preview.pageCount();
    grid.SetRowCount(400);
    preview.refresh();
    EXPECT_GT(preview.pageCount(), n);
}

}  // namespace
}  // namespace zfw
