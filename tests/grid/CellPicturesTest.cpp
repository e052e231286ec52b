// The cells' graphics and their pictures: a new graphic is heard by the listeners only when it
// is finished, a picture lives in the grid's picture store exactly as long as some cell's
// graphic names it, and the painters find it there by its key.

#include "grid/ExtGrid.h"
#include "grid/core/GridOps.h"
#include "grid/paint/BalloonTip.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/ImageList.h"

#include "support/CaseName.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace zfw {
namespace {

constexpr int kC = 2;
constexpr int kR = 2;

QImage filled(int w, int h, Qt::GlobalColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class NoDrawing : public ICellInterface {
public:
    int width() const override { return 10; }
    int height() const override { return 10; }
};

// What every listener saw of cell (kC, kR)'s graphic when it heard of that cell.
struct GraphicWatcher : GridChangeListener {
    explicit GraphicWatcher(const TExtStringGrid& grid) : grid(grid) {}
    void gridChange(const GridChange& change) override
    {
        if (change.range.Left > kC || change.range.Right < kC || change.range.Top > kR
            || change.range.Bottom < kR)
            return;
        const CellGraphicState* g = GetCellGraphic(grid, kC, kR);
        seen.push_back(g ? std::optional<CellGraphicState>(*g) : std::nullopt);
    }
    const TExtStringGrid& grid;
    std::vector<std::optional<CellGraphicState>> seen;
};

struct NewGraphicCase {
    const char* name;
    std::function<void(TExtStringGrid&)> add;
    TCellType kind;
};

NoDrawing gNoDrawing;

const NewGraphicCase kNewGraphics[] = {
    {"AddBitmap",
     [](TExtStringGrid& g) { g.AddBitmap(kC, kR, filled(4, 4, Qt::red), false, haLeft, vaTop); },
     ctBitmap},
    {"CreateBitmap",
     [](TExtStringGrid& g) {
         *g.CreateBitmap(kC, kR, false, haLeft, vaTop) = filled(4, 4, Qt::red);
     },
     ctBitmap},
    {"AddPicture",
     [](TExtStringGrid& g) {
         g.AddPicture(kC, kR, filled(9, 9, Qt::red), false, Stretch, 1, haLeft, vaTop);
     },
     ctPicture},
    {"CreatePicture",
     [](TExtStringGrid& g) {
         *g.CreatePicture(kC, kR, false, Stretch, 1, haLeft, vaTop) = filled(9, 9, Qt::red);
     },
     ctPicture},
    {"AddIcon",
     [](TExtStringGrid& g) {
         g.AddIcon(kC, kR, QIcon(QPixmap::fromImage(filled(8, 8, Qt::red))), haLeft, vaTop);
     },
     ctIcon},
    {"CreateIcon",
     [](TExtStringGrid& g) {
         *g.CreateIcon(kC, kR, haLeft, vaTop) = QIcon(QPixmap::fromImage(filled(8, 8, Qt::red)));
     },
     ctIcon},
    {"AddBitButton",
     [](TExtStringGrid& g) {
         g.AddBitButton(kC, kR, 40, 18, "Go", filled(6, 6, Qt::red), haLeft, vaTop);
     },
     ctBitButton},
    {"CreateBitButton",
     [](TExtStringGrid& g) {
         *g.CreateBitButton(kC, kR, 40, 18, "Go", haLeft, vaTop) = filled(6, 6, Qt::red);
     },
     ctBitButton},
    {"AddFilePicture",
     [](TExtStringGrid& g) {
         g.AddFilePicture(kC, kR, {"/nowhere/a.png", 4, 4}, false, noStretch, 0, haLeft, vaTop);
     },
     ctFilePicture},
    // The two Create calls whose object lives in the graphic itself: the kind is there when
    // the cell is heard; filling the object afterwards is the caller's part of the call.
    {"CreateFilePicture",
     [](TExtStringGrid& g) { g.CreateFilePicture(kC, kR, false, noStretch, 0, haLeft, vaTop); },
     ctFilePicture},
    {"CreateRadio", [](TExtStringGrid& g) { g.CreateRadio(kC, kR, 1, 0); }, ctRadio},
    {"AddImageIdx", [](TExtStringGrid& g) { g.AddImageIdx(kC, kR, 1, haLeft, vaTop); },
     ctImageList},
    {"AddDataImage", [](TExtStringGrid& g) { g.AddDataImage(kC, kR, 0, haLeft, vaTop); },
     ctDataImage},
    {"AddMultiImage", [](TExtStringGrid& g) { g.AddMultiImage(kC, kR, 1, haLeft, vaTop); },
     ctImages},
    {"AddProgress", [](TExtStringGrid& g) { g.AddProgress(kC, kR, clRed, clWhite); }, ctProgress},
    {"AddExtProgress", [](TExtStringGrid& g) { g.AddExtProgress(kC, kR, 0, 50); }, ctXPProgress},
    {"AddProgressPie", [](TExtStringGrid& g) { g.AddProgressPie(kC, kR, clRed, 40); },
     ctProgressPie},
    {"AddRangeIndicator",
     [](TExtStringGrid& g) { g.AddRangeIndicator(kC, kR, 100, clRed, clGreen, true); },
     ctRangeIndicator},
    {"AddComment", [](TExtStringGrid& g) { g.AddComment(kC, kR, "note"); }, ctComment},
    {"AddShape",
     [](TExtStringGrid& g) { g.AddShape(kC, kR, csCircle, clRed, clBlack, haLeft, vaTop); },
     ctShape},
    {"AddRating", [](TExtStringGrid& g) { g.AddRating(kC, kR, 5, clRed, clGray); }, ctRating},
    {"AddScrollBar", [](TExtStringGrid& g) { g.AddScrollBar(kC, kR, false); }, ctScrollbar},
    {"AddExpand", [](TExtStringGrid& g) { g.AddExpand(kC, kR, 60); }, ctExpand},
    {"AddRotated", [](TExtStringGrid& g) { g.AddRotated(kC, kR, 90, "up"); }, ctRotated},
    {"SetRotatedOnAnEmptyCell", [](TExtStringGrid& g) { g.SetRotated(kC, kR, 45); }, ctRotated},
    {"AddRadio",
     [](TExtStringGrid& g) {
         g.AddRadio(kC, kR, 1, 0, {"A", "B"});
     },
     ctRadio},
    {"AddRadioButton", [](TExtStringGrid& g) { g.AddRadioButton(kC, kR, true); }, ctRadioButton},
    {"AddBalloon", [](TExtStringGrid& g) { g.AddBalloon(kC, kR, "Title", "Text", biInfo); },
     ctBalloon},
    {"AddButton", [](TExtStringGrid& g) { g.AddButton(kC, kR, 40, 18, "Go", haLeft, vaTop); },
     ctButton},
    {"AddCheckBox", [](TExtStringGrid& g) { g.AddCheckBox(kC, kR, true, false); }, ctCheckBox},
    {"AddDataCheckBox", [](TExtStringGrid& g) { g.AddCheckBox(kC, kR, true, true); },
     ctDataCheckBox},
    {"AddTriStateCheckBox", [](TExtStringGrid& g) { g.AddCheckBox(kC, kR, cbGrayed); },
     ctTriStateCheckBox},
    {"AddMarkerOnAnEmptyCell", [](TExtStringGrid& g) { g.AddMarker(kC, kR, 0, 2); }, ctEmpty},
    {"AddInterfacedCell", [](TExtStringGrid& g) { g.AddInterfacedCell(kC, kR, &gNoDrawing); },
     ctInterface},
};

class NewGraphics : public ::testing::TestWithParam<NewGraphicCase> {};

// A listener that reads the cell when it hears of it sees the graphic as it ends up: the
// graphic is made first and stored in one operation, not stored empty and filled after.
TEST_P(NewGraphics, ListenersHearTheFinishedGraphic)
{
    ImageList images(8, 8);
    images.Add(filled(8, 8, Qt::red));
    images.Add(filled(8, 8, Qt::blue));
    TExtStringGrid g;
    g.SetColCount(5);
    g.SetRowCount(5);
    g.SetGridImages(&images);
    GraphicWatcher watcher(g);
    g.addChangeListener(&watcher);
    GetParam().add(g);
    g.removeChangeListener(&watcher);

    ASSERT_EQ(GetCellType(g, kC, kR), GetParam().kind);
    const CellGraphicState final = *GetCellGraphic(g, kC, kR);
    ASSERT_FALSE(watcher.seen.empty()) << "nobody heard of the new graphic";
    for (const std::optional<CellGraphicState>& seen : watcher.seen) {
        ASSERT_TRUE(seen.has_value()) << "a notice came before the graphic was there";
        EXPECT_EQ(*seen, final) << "a notice came before the graphic was finished";
    }
    g.SetGridImages(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Calls, NewGraphics, ::testing::ValuesIn(kNewGraphics), test::CaseName());

// The bitmap of cell (kC, kR) and an icon of cell (3, 4) are in the store; each case does
// something to the cells and leaves as many pictures as the cells still name.
struct PictureLifeCase {
    const char* name;
    std::function<void(TExtStringGrid&)> act;
    int pictures;
};

const PictureLifeCase kPictureLives[] = {
    {"Nothing", [](TExtStringGrid&) {}, 2},
    {"RemoveBitmap", [](TExtStringGrid& g) { g.RemoveBitmap(kC, kR); }, 1},
    {"RemoveTheOtherKind", [](TExtStringGrid& g) { g.RemovePicture(kC, kR); }, 2},
    {"ACheckBoxReplacesIt", [](TExtStringGrid& g) { g.AddCheckBox(kC, kR, true, false); }, 1},
    {"ANewBitmapReplacesIt",
     [](TExtStringGrid& g) { g.AddBitmap(kC, kR, filled(2, 2, Qt::blue), false, haLeft, vaTop); },
     2},
    {"RefusedOutsideTheGrid",
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.CreateBitmap(-1, kR, false, haLeft, vaTop), nullptr);
         EXPECT_EQ(g.CreateIcon(kC, 99, haLeft, vaTop), nullptr);
         EXPECT_FALSE(g.AddPicture(kC, 99, filled(2, 2, Qt::blue), false, Stretch, 0, haLeft, vaTop)
                          .isEmpty());
     },
     2},
    {"ClearRect", [](TExtStringGrid& g) { g.ClearRect(0, 0, 2, 2); }, 1},
    {"RemoveRows", [](TExtStringGrid& g) { g.RemoveRows(kR, 1); }, 1},
    // The grid keeps the cells past a smaller count and shows them again when it grows.
    {"FewerRowsKeepTheirs",
     [](TExtStringGrid& g) {
         g.SetRowCount(kR);
         g.SetRowCount(6);
         EXPECT_NE(g.GetBitmap(kC, kR), nullptr);
     },
     2},
    {"FewerColumnsKeepTheirs",
     [](TExtStringGrid& g) {
         g.SetColCount(kC);
         g.SetColCount(5);
         EXPECT_NE(g.GetBitmap(kC, kR), nullptr);
     },
     2},
    {"Clear", [](TExtStringGrid& g) { g.Clear(); }, 0},
    {"HiddenRowsKeepTheirs", [](TExtStringGrid& g) { g.HideRow(kR); }, 2},
    {"MovedRowsKeepTheirs", [](TExtStringGrid& g) { g.MoveRow(kR, 4); }, 2},
};

class PictureLives : public ::testing::TestWithParam<PictureLifeCase> {};

TEST_P(PictureLives, APictureGoesWithItsCellsGraphic)
{
    TExtStringGrid g;
    g.SetColCount(5);
    g.SetRowCount(6);
    ASSERT_TRUE(g.AddBitmap(kC, kR, filled(4, 4, Qt::red), false, haLeft, vaTop).isEmpty());
    ASSERT_TRUE(
        g.AddIcon(3, 4, QIcon(QPixmap::fromImage(filled(8, 8, Qt::red))), haLeft, vaTop).isEmpty());
    ASSERT_EQ(g.cellPictures()->size(), 2);
    GetParam().act(g);
    EXPECT_EQ(g.cellPictures()->size(), GetParam().pictures);
}

INSTANTIATE_TEST_SUITE_P(Changes, PictureLives, ::testing::ValuesIn(kPictureLives),
                         test::CaseName());

// The picture a Create call hands out is the one the cell shows and the one Get answers,
// though it is filled after the graphic went into the cell.
TEST(CellGraphicPictures, TheCreatedPictureIsTheOnePaintedAndAnswered)
{
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetDefaultColWidth(60);
    g.SetDefaultRowHeight(30);
    g.resize(300, 160);
    QImage* picture = g.CreateBitmap(1, 1, false, haLeft, vaTop);
    ASSERT_NE(picture, nullptr);
    *picture = filled(20, 20, Qt::red);
    EXPECT_EQ(g.GetBitmap(1, 1), picture);
    const QRect cell = g.CellRect(1, 1).toQRect();
    const QImage shown = g.grab().toImage();
    const QPoint inside = g.viewport()->mapTo(&g, cell.topLeft() + QPoint(8, 8));
    EXPECT_EQ(shown.pixelColor(inside), QColor(Qt::red)) << "the painter did not find the picture";

    // Removed, the cell shows no picture any more and the store holds none.
    ASSERT_TRUE(g.RemoveBitmap(1, 1));
    EXPECT_EQ(g.cellPictures()->size(), 0);
    EXPECT_NE(g.grab().toImage().pixelColor(inside), QColor(Qt::red));
}

// Layout and sizing find the pictures in the store too: a bitmap or an icon before a text
// widens the column an auto size gives by at least the picture's width, and the text is
// painted after it.
TEST(CellGraphicPictures, AutoSizeAndLayoutMakeRoomForThePicture)
{
    TExtStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SetDefaultRowHeight(44);
    for (int c = 1; c < 4; ++c)
        g.SetCellEx(c, 1, "some text");
    ASSERT_TRUE(g.AddBitmap(2, 1, filled(40, 40, Qt::red), false, haBeforeText, vaTop).isEmpty());
    const QIcon icon(QPixmap::fromImage(filled(32, 32, Qt::red)));
    ASSERT_TRUE(g.AddIcon(3, 1, icon, haBeforeText, vaTop).isEmpty());
    for (int c = 1; c < 4; ++c)
        g.AutoSizeCol(c, 0);
    EXPECT_GE(g.ColWidths(2) - g.ColWidths(1), 40) << "the bitmap took no room";
    EXPECT_GE(g.ColWidths(3) - g.ColWidths(1), 16) << "the icon took no room";
    g.resize(g.ColWidths(0) + g.ColWidths(1) + g.ColWidths(2) + g.ColWidths(3) + 20, 200);
    const QImage shown = g.grab().toImage();
    const QRect cell = g.CellRect(2, 1).toQRect();
    const QPoint inside = g.viewport()->mapTo(&g, cell.topLeft() + QPoint(10, 10));
    EXPECT_EQ(shown.pixelColor(inside), QColor(Qt::red)) << "the bitmap was not painted";
}

}  // namespace
}  // namespace zfw
