// Pictures in markup cells: a named picture of the grid's container is painted in its cell and
// takes room on the line (column fit, anchors behind it), while a picture a cell names by a
// file or resource address is neither read nor drawn.
//
// Fixture: a 4 x 3 string grid in a shown window (one fixed row and column, columns of 60 px,
// rows of 22 px, no frame and no scroll bars); the container holds "dot", 12 x 12 pure red.

#include "grid/ExtGrid.h"
#include "grid/paint/ImageList.h"
#include "grid/pictures/HtmlPicture.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

// Encodes a pure red square of the given side as PNG bytes, so the same picture can be loaded into
// the container from memory or written to a real file.
QByteArray redPng(int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

class CellPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 4, 3, {300, 66});
        window->show();
        // Waiting for the window to be exposed before any grab keeps the pixel counts from being
        // taken off a window that was never painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(container.Add(QStringLiteral("dot")).Picture.LoadFromBytes(redPng(12)));
    }
    // Red pixels of display cell (c, r) as the grid paints it.
    int redIn(int c, int r)
    {
        // Each call grabs the viewport afresh, so a count taken right after a setting changes
        // shows the repaint that change caused.
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect cell = grid->CellRect(c, r).toQRect();
        int red = 0;
        // The loops include bottom() and right(), which QRect places one pixel inside its far
        // edges, so every pixel of the cell is counted exactly once.
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                red += shot.pixelColor(x, y) == QColor(Qt::red);
        // A 12 x 12 picture drawn whole and unclipped counts 144, the value the tests compare
        // against.
        return red;
    }

    TPictureContainer container;
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_F(CellPictures, NamedPictureIsPaintedWhenTheGridHasTheContainer)
{
    grid->SetCellEx(1, 1, QStringLiteral("<IMG src=\"dot\"> x"));
    // The cell names "dot", but with no container set the name cannot be resolved and nothing red
    // is drawn.
    EXPECT_EQ(redIn(1, 1), 0) << "no container yet";
    grid->SetPictureContainer(&container);
    EXPECT_EQ(grid->PictureContainer(), &container);
    EXPECT_EQ(redIn(1, 1), 12 * 12);
    // The neighbouring cell stays free of red, so the picture did not spill past its own cell.
    EXPECT_EQ(redIn(2, 1), 0);
}

TEST_F(CellPictures, PictureTakesRoomInTheFitAndBeforeAnAnchor)
{
    grid->SetPictureContainer(&container);
    grid->SetCellEx(2, 1, QStringLiteral("<IMG src=\"dot\">"));
    grid->SetCellEx(2, 2, QStringLiteral("<IMG src=\"nothing\">"));
    EXPECT_GE(grid->GetCellTextSize(2, 1, false, false).width(), 12);
    EXPECT_GE(grid->GetCellTextSize(2, 1, false, false).height(), 12);
    // An unknown name adds next to no width, which shows that the 12 px measured above comes from
    // the resolved picture.
    EXPECT_LT(grid->GetCellTextSize(2, 2, false, false).width(), 4) << "a missing picture";

    grid->SetCellEx(1, 1, QStringLiteral("<IMG src=\"dot\"><A href=\"http://a\">ay</A>"));
    const TRect cell = grid->CellRect(1, 1);
    // Six pixels in lands inside the 12 px picture, which sits outside the anchor.
    const QPoint onPicture(cell.Left + 6, cell.Top + 8);
    // The point assumes the picture starts 2 px into the cell; 4 px past its right edge lands on
    // the anchor text "ay".
    const QPoint afterIt(cell.Left + 2 + 12 + 4, cell.Top + 8);
    EXPECT_TRUE(ExtGridTestAccess::AnchorAt(*grid, onPicture).isEmpty());
    EXPECT_EQ(ExtGridTestAccess::AnchorAt(*grid, afterIt), QStringLiteral("http://a"));
}

// A linked picture shows its ALT picture while the pointer is over it, and its own again once
// the pointer has moved on.
TEST_F(CellPictures, LinkedPictureShowsItsAltPictureUnderThePointer)
{
    QImage blue(12, 12, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    blue.save(&b, "PNG");
    // The blue picture is stored as "lit", the name the cell's alt attribute gives.
    ASSERT_TRUE(container.Add(QStringLiteral("lit")).Picture.LoadFromBytes(bytes));
    grid->SetPictureContainer(&container);
    grid->SetCellEx(1, 1, QStringLiteral("<A href=\"http://a\"><IMG src=\"dot\" alt=\"lit\"></A>"));
    const auto blueIn = [&](int c, int r) {
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect cell = grid->CellRect(c, r).toQRect();
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                n += shot.pixelColor(x, y) == QColor(Qt::blue);
        return n;
    };
    const auto moveTo = [&](QPoint at) {
        QWidget* vp = grid->viewport();
        // A move event with no buttons pressed, sent straight to the viewport, so the grid's hover
        // handling runs before the next grab.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), vp->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
    };
    const TRect cell = grid->CellRect(1, 1);
    EXPECT_EQ(redIn(1, 1), 12 * 12);
    moveTo(QPoint(cell.Left + 6, cell.Top + 8));
    EXPECT_EQ(blueIn(1, 1), 12 * 12);
    // The alt picture replaces the linked one outright: all 144 pixels are blue and none are red.
    EXPECT_EQ(redIn(1, 1), 0);
    // Forty pixels in is still inside the 60 px cell but past the picture.
    moveTo(QPoint(cell.Left + 40, cell.Top + 8));
    EXPECT_EQ(redIn(1, 1), 12 * 12) << "beside the picture, in the same cell";
    // The pointer goes back over the picture first, so the next check tests leaving it for another
    // cell rather than for empty space.
    moveTo(QPoint(cell.Left + 6, cell.Top + 8));
    const TRect other = grid->CellRect(2, 1);
    moveTo(QPoint(other.Left + 6, other.Top + 8));
    EXPECT_EQ(redIn(1, 1), 12 * 12) << "in another cell";
}

TEST_F(CellPictures, ImageListPicturesByIndexOnceTheGridHasItsList)
{
    ImageList images(12, 12);
    QImage red(12, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The first picture added gets index 0, the index that "IDX:0" names.
    ASSERT_EQ(images.Add(red), 0);
    grid->SetCellEx(1, 1, QStringLiteral("<IMG src=\"IDX:0\"> x"));
    // The list holds one picture, so index 1 is past its end.
    grid->SetCellEx(2, 1, QStringLiteral("<IMG src=\"IDX:1\">"));
    EXPECT_EQ(redIn(1, 1), 0) << "no list yet";
    grid->SetGridImages(&images);
    EXPECT_EQ(redIn(1, 1), 12 * 12);
    EXPECT_GE(grid->GetCellTextSize(1, 1, false, false).width(), 12);
    EXPECT_EQ(redIn(2, 1), 0) << "an index past the list";
    // Setting the list to null detaches it, and the picture that was drawn from it disappears.
    grid->SetGridImages(nullptr);
    EXPECT_EQ(redIn(1, 1), 0);
}

TEST_F(CellPictures, CellTextsReadNoFileAndNoResource)
{
    QTemporaryDir dir;
    // The file holds a valid PNG, so if nothing is drawn the cause cannot be an unreadable
    // picture.
    const QString file = dir.filePath("p.png");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(redPng(12));
    }
    grid->SetPictureContainer(&container);
    // The upper and lower case schemes, a resource address and a body background all point at that
    // file; none of them is drawn.
    grid->SetCellEx(1, 1, QStringLiteral("<IMG src=\"FILE://%1\">").arg(file));
    grid->SetCellEx(2, 1, QStringLiteral("<IMG src=\"file://%1\">").arg(file));
    grid->SetCellEx(3, 1, QStringLiteral("<IMG src=\"RES://anything\">"));
    grid->SetCellEx(1, 2, QStringLiteral("<BODY background=\"FILE://%1\">x</BODY>").arg(file));
    EXPECT_EQ(redIn(1, 1), 0);
    EXPECT_EQ(redIn(2, 1), 0);
    EXPECT_EQ(redIn(3, 1), 0);
    EXPECT_EQ(redIn(1, 2), 0);
    // An address that names no readable resource is the baseline: the cell naming a real file
    // measures no wider than it.
    EXPECT_EQ(grid->GetCellTextSize(1, 1, false, false).width(),
              grid->GetCellTextSize(3, 1, false, false).width())
        << "the file's picture takes no room either";
}

}  // namespace
}  // namespace zfw
