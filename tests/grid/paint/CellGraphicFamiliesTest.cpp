// The grid's graphic families, one table row each: add, read back, change, and remove, while
// a remove of another kind leaves the graphic alone. The fixture hides a row above the cells
// and merges an area, so display rows and base cells are where the calls must look.

#include "grid/ExtGrid.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/ImageList.h"

#include "ExtGridTestAccess.h"
#include "support/CaseName.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zfw {
namespace {

using test::CaseName;

using Grid = TExtStringGrid;

// One row per graphic kind. add returns an error text, empty on success; present and changed are
// the reads after add and after change; remove reports whether it removed anything.
struct Family {
    const char* name;
    TCellType kind;
    std::function<QString(Grid&, int, int)> add;
    std::function<bool(Grid&, int, int)> present;
    std::function<void(Grid&, int, int)> change;
    std::function<bool(Grid&, int, int)> changed;
    std::function<bool(Grid&, int, int)> remove;
    // A read at another cell of the merged area that reaches the base cell; null: none.
    std::function<bool(Grid&, int, int)> baseRead = {};
};

// Builds an ARGB32 image of the given size filled with one colour; the sizes let the reads tell
// one image from another.
QImage picture(int w, int h, QRgb c)
{
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(c);
    return i;
}

// Every row is run at the fixture's base cell (2, 2); the change step always leaves a value that
// the add step cannot have left.
const Family kFamilies[] = {
    {"Bitmap", ctBitmap,
     [](Grid& g, int c, int r) {
         // The bitmap is added 8 wide; the change writes a 4-wide image through the pointer
         // CreateBitmap returns, so changed can tell the two apart by width.
         return g.AddBitmap(c, r, picture(8, 8, 0xFFFF0000), false, haLeft, vaTop);
     },
     [](Grid& g, int c, int r) { return g.HasBitmap(c, r) && g.GetBitmap(c, r)->width() == 8; },
     [](Grid& g, int c, int r) {
         *g.CreateBitmap(c, r, true, haLeft, vaTop) = picture(4, 4, 0xFF00FF00);
     },
     [](Grid& g, int c, int r) { return g.GetBitmap(c, r) && g.GetBitmap(c, r)->width() == 4; },
     [](Grid& g, int c, int r) { return g.RemoveBitmap(c, r); }},
    {"Picture", ctPicture,
     [](Grid& g, int c, int r) {
         // The change uses CreatePicture on the cell and overwrites the result with a 6 x 6 image;
         // changed reads that width back through GetPicture.
         return g.AddPicture(c, r, picture(20, 10, 0xFF0000FF), false, Stretch, 0, haLeft, vaTop);
     },
     [](Grid& g, int c, int r) { return g.HasPicture(c, r); },
     [](Grid& g, int c, int r) {
         *g.CreatePicture(c, r, false, noStretch, 2, haLeft, vaTop) = picture(6, 6, 0xFF000000);
     },
     [](Grid& g, int c, int r) { return g.GetPicture(c, r)->width() == 6; },
     [](Grid& g, int c, int r) { return g.RemovePicture(c, r); }},
    {"FilePicture", ctFilePicture,
     [](Grid& g, int c, int r) {
         // The path names no real file; present expects the width 3 it was given, so the check
         // rests on the stored reference rather than on a loaded image.
         return g.AddFilePicture(c, r, FilePictureRef{QStringLiteral("/nonexistent/a.png"), 3, 4},
                                 false, noStretch, 0, haLeft, vaTop);
     },
     [](Grid& g, int c, int r) {
         // Checking for null before the width keeps a missing graphic a failed check rather than a
         // crash.
         return g.GetFilePicture(c, r) && g.GetFilePicture(c, r)->width == 3;
     },
     [](Grid& g, int c, int r) {
         // Only the file name is changed, through the pointer CreateFilePicture returns.
         g.CreateFilePicture(c, r, false, noStretch, 0, haLeft, vaTop)->fileName = QStringLiteral(
             "b");
     },
     [](Grid& g, int c, int r) { return g.GetFilePicture(c, r)->fileName == QLatin1String("b"); },
     [](Grid& g, int c, int r) { return g.RemoveFilePicture(c, r); }},
    {"Icon", ctIcon,
     [](Grid& g, int c, int r) {
         // The icon's change is seen in its alignment: CreateIcon on the cell with haRight must
         // leave CellHAlign at haRight.
         return g.AddIcon(c, r, QIcon(QPixmap::fromImage(picture(16, 16, 0xFF00FF00))), haLeft,
                          vaTop);
     },
     [](Grid& g, int c, int r) { return GetCellType(g, c, r) == ctIcon; },
     [](Grid& g, int c, int r) { *g.CreateIcon(c, r, haRight, vaTop) = QIcon(); },
     [](Grid& g, int c, int r) { return GetCellGraphic(g, c, r)->CellHAlign == haRight; },
     [](Grid& g, int c, int r) { return g.RemoveIcon(c, r); }},
    {"ImageList", ctImageList,
     [](Grid& g, int c, int r) { return g.AddImageIdx(c, r, 1, haCenter, vaCenter); },
     [](Grid& g, int c, int r) {
         // Index 1 is the second image the fixture puts in the list.
         int i = -1;
         return g.GetImageIdx(c, r, i) && i == 1;
     },
     [](Grid& g, int c, int r) { g.SetImageIdx(c, r, 0); },
     [](Grid& g, int c, int r) {
         int i = -1;
         return g.GetImageIdx(c, r, i) && i == 0;
     },
     [](Grid& g, int c, int r) { return g.RemoveImageIdx(c, r); }},
    {"DataImage", ctDataImage,
     [](Grid& g, int c, int r) { return g.AddDataImage(c, r, 1, haLeft, vaTop); },
     [](Grid& g, int c, int r) {
         // A data image writes its index into the cell text, so the change and the remove both
         // work on that text, and removing also empties it.
         return g.HasDataImage(c, r) && g.GetCellEx(c, r) == QLatin1String("1");
     },
     [](Grid& g, int c, int r) { g.SetCellEx(c, r, QStringLiteral("0")); },
     [](Grid& g, int c, int r) { return g.GetCellEx(c, r) == QLatin1String("0"); },
     [](Grid& g, int c, int r) { return g.RemoveDataImage(c, r) && g.GetCellEx(c, r).isEmpty(); },
     [](Grid& g, int c, int r) { return g.HasDataImage(c, r); }},
    {"MultiImage", ctImages,
     [](Grid& g, int c, int r) { return g.AddMultiImage(c, r, 0, haLeft, vaTop); },
     [](Grid& g, int c, int r) {
         // Added with 0, the cell's image list starts empty; the change fills it through the
         // test-access hook with a repeated index.
         return g.GetCellImages(c, r) && g.GetCellImages(c, r)->isEmpty();
     },
     [](Grid& g, int c, int r) {
         ExtGridTestAccess::SetCellImages(g, c, r, {0, 1, 1});
     },
     [](Grid& g, int c, int r) {
         return *g.GetCellImages(c, r) == QList<int>({0, 1, 1});
     },
     [](Grid& g, int c, int r) { return g.RemoveMultiImage(c, r); }},
    {"Progress", ctProgress,
     [](Grid& g, int c, int r) {
         // The change is a plain AddProgress over the formatted bar; changed expects CellErrLen to
         // be 100 afterwards.
         return g.AddProgressFormatted(c, r, clBlue, clWhite, clWhite, clBlack,
                                       QStringLiteral("%d kB"), 0, 200);
     },
     [](Grid& g, int c, int r) { return g.HasProgress(c, r); },
     [](Grid& g, int c, int r) { g.AddProgress(c, r, clRed, clWhite); },
     [](Grid& g, int c, int r) { return GetCellGraphic(g, c, r)->CellErrLen == 100; },
     [](Grid& g, int c, int r) { return g.RemoveProgress(c, r); }},
    {"XPProgress", ctXPProgress,
     [](Grid& g, int c, int r) { return g.AddExtProgress(c, r, 0, 10); },
     [](Grid& g, int c, int r) { return GetCellType(g, c, r) == ctXPProgress; },
     [](Grid& g, int c, int r) { g.AddExtProgress(c, r, 5, 50); },
     [](Grid& g, int c, int r) { return GetCellGraphic(g, c, r)->CellErrFrom == 5; },
     [](Grid& g, int c, int r) { return g.RemoveExtProgress(c, r); }},
    {"ProgressPie", ctProgressPie,
     [](Grid& g, int c, int r) { return g.AddProgressPie(c, r, clGreen, 30); },
     [](Grid& g, int c, int r) { return GetCellGraphic(g, c, r)->CellAngle == 30; },
     [](Grid& g, int c, int r) { g.SetProgressPie(c, r, 75); },
     [](Grid& g, int c, int r) { return GetCellGraphic(g, c, r)->CellAngle == 75; },
     [](Grid& g, int c, int r) { return g.RemoveProgressPie(c, r); }},
    {"RangeIndicator", ctRangeIndicator,
     [](Grid& g, int c, int r) { return g.AddRangeIndicator(c, r, 50, clRed, clGreen, true); },
     [](Grid& g, int c, int r) { return GetCellGraphic(g, c, r)->CellIndex == 50; },
     [](Grid& g, int c, int r) { g.AddRangeIndicator(c, r, 80, clRed, clGreen, false); },
     [](Grid& g, int c, int r) { return GetCellGraphic(g, c, r)->CellIndex == 80; },
     [](Grid& g, int c, int r) { return g.RemoveRangeIndicator(c, r); }},
    {"Comment", ctComment,
     [](Grid& g, int c, int r) { return g.AddComment(c, r, QStringLiteral("note")); },
     [](Grid& g, int c, int r) {
         // IsComment both reports whether there is a comment and passes its text back.
         QString s;
         return g.IsComment(c, r, s) && s == QLatin1String("note");
     },
     [](Grid& g, int c, int r) { g.SetComment(c, r, QStringLiteral("other")); },
     [](Grid& g, int c, int r) { return g.GetComment(c, r) == QLatin1String("other"); },
     [](Grid& g, int c, int r) { return g.RemoveComment(c, r); }},
    {"Shape", ctShape,
     [](Grid& g, int c, int r) {
         // The colour given to AddShape is what GetShapeColor reads back; SetShapeColor then
         // changes it.
         return g.AddShape(c, r, csDiamond, clRed, clBlack, haLeft, vaTop);
     },
     [](Grid& g, int c, int r) { return g.GetShapeColor(c, r) == clRed; },
     [](Grid& g, int c, int r) { g.SetShapeColor(c, r, clBlue); },
     [](Grid& g, int c, int r) { return g.GetShapeColor(c, r) == clBlue; },
     [](Grid& g, int c, int r) { return g.RemoveShape(c, r); }},
    {"Rating", ctRating,
     [](Grid& g, int c, int r) { return g.AddRating(c, r, 5, clYellow, clSilver); },
     [](Grid& g, int c, int r) { return g.HasRating(c, r); },
     [](Grid& g, int c, int r) { g.AddRating(c, r, 3, clYellow, clSilver); },
     [](Grid& g, int c, int r) { return GetCellGraphic(g, c, r)->CellAngle == 3; },
     [](Grid& g, int c, int r) { return g.RemoveRating(c, r); }},
    {"ScrollBar", ctScrollbar, [](Grid& g, int c, int r) { return g.AddScrollBar(c, r, true); },
     // The automatic range is measured at once: an empty cell's text is 0 high, and the page
     // is what its row shows.
     [](Grid& g, int c, int r) {
         // The existing comment gives the numbers: the page is the default row height and the
         // measured range is 0.
         return g.HasScrollBar(c, r)
                && g.GetScrollProp(c, r) == Grid::TScrollProp{g.DefaultRowHeight(), 0};
     },
     [](Grid& g, int c, int r) { g.SetScrollPosition(c, r, 40); },
     [](Grid& g, int c, int r) { return g.GetScrollPosition(c, r) == 40; },
     [](Grid& g, int c, int r) { return g.RemoveScrollBar(c, r); },
     [](Grid& g, int c, int r) { return g.HasAutoRangeScrollBar(c, r); }},
    {"Button", ctButton,
     [](Grid& g, int c, int r) {
         return g.AddButton(c, r, 40, 18, QStringLiteral("Go"), haLeft, vaTop);
     },
     [](Grid& g, int c, int r) {
         // The button text calls take a display column, which is why DisplColIndex converts the
         // column first.
         return g.HasButton(c, r) && g.GetButtonText(g.DisplColIndex(c), r) == QLatin1String("Go");
     },
     [](Grid& g, int c, int r) { g.SetButtonText(g.DisplColIndex(c), r, QStringLiteral("Stop")); },
     [](Grid& g, int c, int r) {
         return g.GetButtonText(g.DisplColIndex(c), r) == QLatin1String("Stop");
     },
     [](Grid& g, int c, int r) { return g.RemoveButton(c, r); }},
    {"BitButton", ctBitButton,
     [](Grid& g, int c, int r) {
         // The bit button's change is a push through its display column; it shows in CellBoolean.
         return g.AddBitButton(c, r, 40, 18, QStringLiteral("Go"), picture(8, 8, 0xFF00FF00),
                               haLeft, vaTop);
     },
     [](Grid& g, int c, int r) { return g.HasButton(c, r); },
     [](Grid& g, int c, int r) { g.PushButton(g.DisplColIndex(c), r, true); },
     [](Grid& g, int c, int r) { return GetCellGraphic(g, c, r)->CellBoolean; },
     [](Grid& g, int c, int r) { return g.RemoveBitButton(c, r); }},
    {"Expand", ctExpand, [](Grid& g, int c, int r) { return g.AddExpand(c, r, 60); },
     [](Grid& g, int c, int r) { return g.HasExpand(c, r) && !g.GetExpandState(c, r); },
     [](Grid& g, int c, int r) { g.ToggleExpand(c, r); },
     [](Grid& g, int c, int r) {
         // Once toggled, the expand state is on and the height given to AddExpand, 60, is what
         // GetExpandHeight reports.
         return g.GetExpandState(c, r) && g.GetExpandHeight(c, r, true) == 60;
     },
     [](Grid& g, int c, int r) { return g.RemoveExpand(c, r); },
     [](Grid& g, int c, int r) { return g.GetExpandHeight(c, r, true) == 60; }},
    {"Rotated", ctRotated,
     [](Grid& g, int c, int r) { return g.AddRotated(c, r, -30, QStringLiteral("up")); },
     [](Grid& g, int c, int r) {
         // A negative angle is read back as a whole turn less: -30 + 360 = 330. The given text is
         // kept as the cell text.
         int a = 0;
         return g.IsRotated(c, r, a) && a == 330 && g.GetCellEx(c, r) == QLatin1String("up");
     },
     [](Grid& g, int c, int r) { g.SetRotated(c, r, 90); },
     [](Grid& g, int c, int r) {
         int a = 0;
         return g.IsRotated(c, r, a) && a == 90;
     },
     [](Grid& g, int c, int r) { return g.RemoveRotated(c, r); }},
    {"RadioGroup", ctRadio,
     [](Grid& g, int c, int r) {
         // The group starts with item 1 of two chosen; the base read checks from inside the merged
         // area that both strings are there.
         return g.AddRadio(c, r, 0, 1, {QStringLiteral("A"), QStringLiteral("B")});
     },
     [](Grid& g, int c, int r) {
         // Starting at -5 makes sure the read really writes 1.
         int i = -5;
         return g.IsRadio(c, r) && g.GetRadioIdx(c, r, i) && i == 1;
     },
     [](Grid& g, int c, int r) { g.SetRadioIdx(c, r, 0); },
     [](Grid& g, int c, int r) {
         int i = -5;
         return g.GetRadioIdx(c, r, i) && i == 0;
     },
     [](Grid& g, int c, int r) { return g.RemoveRadio(c, r); },
     [](Grid& g, int c, int r) { return g.GetRadioStrings(c, r).size() == 2; }},
    {"RadioButton", ctRadioButton,
     [](Grid& g, int c, int r) { return g.AddRadioButton(c, r, false); },
     [](Grid& g, int c, int r) { return g.HasRadioButton(c, r) && !g.IsRadioButtonChecked(c, r); },
     [](Grid& g, int c, int r) { g.SetRadioButtonState(c, r, true); },
     [](Grid& g, int c, int r) { return g.IsRadioButtonChecked(c, r); },
     [](Grid& g, int c, int r) { return g.RemoveRadioButton(c, r); },
     [](Grid& g, int c, int r) { return g.HasRadioButton(c, r); }},
    // The state calls take real rows while rows are hidden.
    {"TriStateCheckBox", ctTriStateCheckBox,
     [](Grid& g, int c, int r) { return g.AddCheckBox(c, r, cbGrayed); },
     [](Grid& g, int c, int r) {
         // Display row 2 is real row 3 here, so the state calls are given RealRowIndex(2) while
         // add and remove take the display row.
         TCheckBoxState s = cbUnchecked;
         return g.GetCheckBoxState(c, g.store().RealRowIndex(r), s) && s == cbGrayed;
     },
     [](Grid& g, int c, int r) { g.SetCheckBoxState(c, g.store().RealRowIndex(r), cbChecked); },
     [](Grid& g, int c, int r) {
         TCheckBoxState s = cbUnchecked;
         return g.GetCheckBoxState(c, g.store().RealRowIndex(r), s) && s == cbChecked;
     },
     [](Grid& g, int c, int r) { return g.RemoveCheckBox(c, r); }},
};

// Shared setup for every family row: a grid of 5 columns and 8 rows, with one hidden row and one
// merged area.
class GraphicFamilies : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override
    {
        // Two images give the ImageList rows the indices 0 and 1 that their add and change use.
        images.Add(QPixmap::fromImage(picture(16, 16, 0xFFFF0000)));
        images.Add(QPixmap::fromImage(picture(16, 16, 0xFF0000FF)));
        grid.SetColCount(5);
        grid.SetRowCount(8);
        grid.SetGridImages(&images);
        // Display row 2 is real row 3 once row 1 is hidden; the area (2, 2)-(3, 3) is merged
        // with its base at (2, 2).
        grid.HideRow(1);
        // The last two arguments are the area's extent: 2 and 2 cover columns 2 to 3 and rows 2 to
        // 3.
        grid.MergeCells(2, 2, 2, 2);
    }

    // Declared before the grid, the image list is destroyed after it, so the pointer SetGridImages
    // hands over stays valid as long as the grid does.
    ImageList images{16, 16};
    Grid grid;
};

// Each kind in turn is added at the base cell, read, read from (3, 3) where the row has a base
// read, changed, left alone by the wrong remove, and removed twice.
TEST_P(GraphicFamilies, AddReadChangeRemoveOnTheBaseCell)
{
    const Family& f = GetParam();
    ASSERT_EQ(f.add(grid, 2, 2), QString());
    EXPECT_EQ(GetCellType(grid, 2, 2), f.kind);
    EXPECT_TRUE(f.present(grid, 2, 2));
    if (f.baseRead) {
        EXPECT_TRUE(f.baseRead(grid, 3, 3)) << "a (base) read from inside the merged area";
    }
    f.change(grid, 2, 2);
    EXPECT_TRUE(f.changed(grid, 2, 2));
    EXPECT_EQ(GetCellType(grid, 2, 2), f.kind);

    // Removing another kind leaves this one alone.
    const bool otherRemoved = f.kind == ctComment ? grid.RemoveBitmap(2, 2)
                                                  : grid.RemoveComment(2, 2);
    // Comment rows are tried with RemoveBitmap and every other row with RemoveComment, so the
    // remove always targets a kind the cell does not hold.
    EXPECT_FALSE(otherRemoved);
    EXPECT_EQ(GetCellType(grid, 2, 2), f.kind);

    EXPECT_TRUE(f.remove(grid, 2, 2));
    EXPECT_EQ(GetCellType(grid, 2, 2), ctEmpty);
    // The second remove finds nothing, so it must return false.
    EXPECT_FALSE(f.remove(grid, 2, 2)) << "nothing left to remove";
}

// Display row 4 is real row 5 while row 1 is hidden; an add there replaces the check box put there
// first and touches no neighbouring row.
TEST_P(GraphicFamilies, AnAddReplacesTheGraphicAndLeavesOtherRowsAlone)
{
    const Family& f = GetParam();
    ASSERT_EQ(grid.AddCheckBox(1, 4, true, false), QString());
    ASSERT_EQ(f.add(grid, 1, 4), QString());
    EXPECT_EQ(GetCellType(grid, 1, 4), f.kind);
    // Only the tri-state row may still answer HasCheckBox, because its own add is a check box.
    EXPECT_FALSE(grid.HasCheckBox(1, 4) && f.kind != ctTriStateCheckBox);
    EXPECT_EQ(GetCellType(grid, 1, 3), ctEmpty);
    EXPECT_EQ(GetCellType(grid, 1, 5), ctEmpty);
    // The hidden row keeps nothing of it.
    grid.UnHideRow(1);
    // With row 1 shown again, the graphic appears at row 5, its real row, and the unhidden row 1
    // holds nothing.
    EXPECT_EQ(GetCellType(grid, 1, 5), f.kind) << "display row 4 was real row 5";
    EXPECT_EQ(GetCellType(grid, 1, 1), ctEmpty);
}

TEST_P(GraphicFamilies, NegativeOrOutsideCellsAreRefused)
{
    const Family& f = GetParam();
    // The fixture has 5 columns and 8 rows, so column 5 and row 99 are just as far outside as -1.
    for (const QPoint p : {QPoint(-1, 2), QPoint(2, -1), QPoint(5, 2), QPoint(2, 99)}) {
        EXPECT_EQ(f.add(grid, p.x(), p.y()), QLatin1String("Invalid cell"))
            << p.x() << "," << p.y();
    }
    EXPECT_FALSE(f.remove(grid, -1, -1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GraphicFamilies, ::testing::ValuesIn(kFamilies), CaseName());

// The size a cell's graphic takes, asked of the grid: the cell's own rectangle (less the
// grid's offsets and the extra height) for the kinds that fit or fill it.
TEST(GraphicCalls, SizeOfACellsGraphicInItsCell)
{
    Grid grid;
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetColWidths(1, 60);
    grid.SetColWidths(2, 90);
    grid.SetRowHeights(1, 22);
    grid.AddCheckBox(1, 1, true, false);
    grid.AddPicture(2, 1, picture(200, 100, qRgb(0, 0, 255)), false, StretchWithAspectRatio, 0,
                    haLeft, vaTop);
    grid.AddButton(3, 1, 40, 20, QStringLiteral("Go"), haLeft, vaFull);
    // aw and ah are the room the picture gets: the column width or row height less the total
    // offset and one more pixel.
    const int aw = 90 - (grid.TotalXOffset() + 1);
    const int ah = 22 - (grid.TotalYOffset() + 1);
    struct {
        int col, row, extra;
        QSize size;
    } const cases[] = {
        {1, 1, 0, QSize(grid.ControlLook.CheckSize(), grid.ControlLook.CheckSize())},
        // 200 x 100 kept in proportion: the height is the tighter fit.
        {2, 1, 0, QSize(qRound(200.0 * ah / 100), ah)},
        {2, 1, 6, QSize(qRound(200.0 * (ah - 6) / 100), ah - 6)},
        {3, 1, 0, QSize(40, 22)},
        {1, 2, 0, QSize(0, 0)},
        {-1, 1, 0, QSize(0, 0)},
    };
    // The proportional width must fit in aw for the height to be the tighter fit; otherwise the
    // expected picture sizes would be wrong.
    ASSERT_LT(qRound(200.0 * ah / 100), aw);
    for (const auto& c : cases)
        EXPECT_EQ(grid.CalcCellGraphicSize(c.col, c.row, c.extra), c.size)
            << c.col << "," << c.row << " +" << c.extra;
    // GetCellGraphicSize gives the same size as CalcCellGraphicSize with no extra height.
    EXPECT_EQ(grid.GetCellGraphicSize(2, 1), grid.CalcCellGraphicSize(2, 1, 0));
}

// With no image list set, both adds report no error, yet the first leaves the cell empty and the
// second writes no text.
TEST(GraphicCalls, ImageListCallsNeedAnImageList)
{
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.AddImageIdx(1, 1, 0, haLeft, vaTop), QString());
    EXPECT_EQ(GetCellType(grid, 1, 1), ctEmpty);
    EXPECT_EQ(grid.AddDataImage(1, 1, 3, haLeft, vaTop), QString());
    EXPECT_TRUE(grid.GetCellEx(1, 1).isEmpty());
}

// Under AutoNumAlign the three plain progress calls right-justify their cell; the XP bar leaves
// the cell's own alignment as it was.
TEST(GraphicCalls, OnlyThePlainProgressBarsRightJustifyTheirCell)
{
    Grid grid;
    grid.SetColCount(5);
    grid.SetRowCount(3);
    grid.AutoNumAlign = true;
    // The alignment is read from a cell of column 4 before the XP bar goes in, and must not
    // already be right-justified, so the final check can tell.
    const TAlignment untouched = grid.GetAlignments(4, 2);
    ASSERT_NE(untouched, TAlignment::taRightJustify);
    grid.AddProgress(1, 1, clBlue, clWhite);
    grid.AddProgressEx(2, 1, clBlue, clWhite, clWhite, clBlack);
    grid.AddProgressFormatted(3, 1, clBlue, clWhite, clWhite, clBlack, QStringLiteral("%d"), 0, 9);
    grid.AddExtProgress(4, 1, 0, 10);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(grid.GetAlignments(c, 1), TAlignment::taRightJustify) << c;
    EXPECT_EQ(grid.GetAlignments(4, 1), untouched);
}

// The index is written as the text only into an empty cell: "3" appears in (1, 1) but "7" in (2,
// 1) is kept.
TEST(GraphicCalls, DataImageWritesItsIndexOnlyIntoAnEmptyCell)
{
    ImageList images(16, 16);
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetGridImages(&images);
    grid.AddDataImage(1, 1, 3, haLeft, vaTop);
    EXPECT_EQ(grid.GetCellEx(1, 1), QLatin1String("3"));
    grid.SetCellEx(2, 1, QStringLiteral("7"));
    grid.AddDataImage(2, 1, 3, haLeft, vaTop);
    EXPECT_EQ(grid.GetCellEx(2, 1), QLatin1String("7"));
}

// The remove fails on a comment cell and leaves both its text and its comment in place.
TEST(GraphicCalls, RemovingADataImageFromACellWithoutOneKeepsItsText)
{
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCellEx(1, 1, QStringLiteral("keep me"));
    grid.AddComment(1, 1, QStringLiteral("c"));
    EXPECT_FALSE(grid.RemoveDataImage(1, 1));
    EXPECT_EQ(grid.GetCellEx(1, 1), QLatin1String("keep me"));
    EXPECT_EQ(GetCellType(grid, 1, 1), ctComment);
}

// SetComment changes only a comment or an empty cell: it leaves the check box alone, while
// AddComment replaces it.
TEST(GraphicCalls, SetCommentLeavesAnotherKindAlone)
{
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.AddCheckBox(1, 1, true, false);
    grid.SetComment(1, 1, QStringLiteral("x"));
    EXPECT_TRUE(grid.HasCheckBox(1, 1));
    grid.AddComment(1, 1, QStringLiteral("x"));
    EXPECT_FALSE(grid.HasCheckBox(1, 1));
    grid.SetComment(2, 2, QStringLiteral("new"));
    EXPECT_EQ(grid.GetComment(2, 2), QLatin1String("new"));
}

// A marker on a bitmap cell adds a position and length that RemoveMarker clears, and the bitmap
// stays.
TEST(GraphicCalls, AMarkerKeepsTheGraphicAndAnEmptyOneGoesWithIt)
{
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.AddBitmap(1, 1, picture(4, 4, 0xFF000000), false, haLeft, vaTop);
    grid.AddMarker(1, 1, 2, 3);
    int pos = 0, len = 0;
    grid.GetMarker(1, 1, pos, len);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(len, 3);
    grid.RemoveMarker(1, 1);
    EXPECT_TRUE(grid.HasBitmap(1, 1));
    grid.GetMarker(1, 1, pos, len);
    EXPECT_EQ(len, 0);

    // On an empty cell the marker makes a graphic while the cell type stays ctEmpty; removing the
    // marker takes the graphic away.
    grid.AddMarker(2, 2, 0, 1);
    EXPECT_EQ(GetCellType(grid, 2, 2), ctEmpty);
    EXPECT_NE(GetCellGraphic(grid, 2, 2), nullptr);
    grid.RemoveMarker(2, 2);
    EXPECT_EQ(GetCellGraphic(grid, 2, 2), nullptr);
}

// Each read of a missing kind returns its own fixed answer: clNone, the default row height, -1, or
// false.
TEST(GraphicCalls, ReadsOfACellWithoutTheKindAnswerNone)
{
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetShapeColor(1, 1), clNone);
    EXPECT_EQ(grid.GetExpandHeight(1, 1, true), grid.DefaultRowHeight());
    EXPECT_EQ(grid.GetScrollPosition(1, 1), -1);
    EXPECT_EQ(grid.GetScrollProp(1, 1), (Grid::TScrollProp{-1, -1}));
    EXPECT_FALSE(grid.ToggleExpand(1, 1));
    int idx = 9;
    EXPECT_FALSE(grid.GetImageIdx(1, 1, idx));
    // A failed read leaves the out value as it was, here 9.
    EXPECT_EQ(idx, 9);
}

// The stored index 2, the last of three items, wraps round to 0. With no index (-1), the group
// goes from its text "B" to "C" and reports index 2.
TEST(GraphicCalls, RadioGroupAdvancesAndWraps)
{
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.AddRadio(1, 1, 0, 2, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    grid.AdvanceRadioSelection(1, 1, false);
    int i = -5;
    grid.GetRadioIdx(1, 1, i);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(grid.GetCellEx(1, 1), QLatin1String("A"));

    grid.AddRadio(2, 1, 0, -1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    grid.SetCellEx(2, 1, QStringLiteral("B"));
    grid.AdvanceRadioSelection(2, 1, false);
    grid.GetRadioIdx(2, 1, i);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(grid.GetCellEx(2, 1), QLatin1String("C"));
}

// The Space key's step through a radio group: which item comes next, what is stored, and when
// an editability check stops it.
struct RadioAdvanceCase {
    // Fields: storedIndex goes to AddRadio, text is stored after the add, checkEditable is the
    // advance call's flag, alwaysActive sets RadioAlwaysActive, and editable is what OnCanEditCell
    // answers.
    const char* name;
    int storedIndex;
    QString text;
    bool checkEditable;
    bool alwaysActive;
    bool editable;
    QString textAfter;
    int indexAfter;
};

// Worked rows: from index 0 the next item is "B" at 1. Text "zz" matches no item, so the group
// starts again at "A". With index -2 the group follows its text "C" and wraps to "A".
const RadioAdvanceCase kRadioAdvances[] = {
    {"FromTheStoredIndex", 0, QStringLiteral("A"), false, false, true, QStringLiteral("B"), 1},
    {"NoIndexFollowsTheText", -1, QStringLiteral("B"), false, false, true, QStringLiteral("C"), 2},
    {"TextNotAnItemStartsAtTheFirst", -1, QStringLiteral("zz"), false, false, true,
     QStringLiteral("A"), 0},
    // Such a group keeps following its text: the index stays where it was.
    {"BelowMinusOneKeepsItsIndex", -2, QStringLiteral("C"), false, false, true, QStringLiteral("A"),
     -2},
    {"ARefusedEditStopsIt", 0, QStringLiteral("A"), true, false, false, QStringLiteral("A"), 0},
    {"AlwaysActiveAsksNobody", 0, QStringLiteral("A"), true, true, false, QStringLiteral("B"), 1},
    {"UncheckedIgnoresTheRefusal", 1, QStringLiteral("B"), false, false, false, QStringLiteral("C"),
     2},
};

// Each row of kRadioAdvances runs once on a fresh 3 x 3 grid.
class RadioAdvance : public ::testing::TestWithParam<RadioAdvanceCase> {};

TEST_P(RadioAdvance, NextItemAndStoredIndex)
{
    const RadioAdvanceCase& c = GetParam();
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.ControlLook.RadioAlwaysActive = c.alwaysActive;
    // The hook can only refuse an edit: it ANDs the case's answer into what the grid proposes.
    grid.OnCanEditCell = [&c](QObject*, int, int, bool& can) { can = can && c.editable; };
    grid.AddRadio(1, 1, 0, c.storedIndex,
                  {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    grid.SetCellEx(1, 1, c.text);
    // The advance runs only after the text is set, so the rows that follow the text see the case's
    // text.
    grid.AdvanceRadioSelection(1, 1, c.checkEditable);
    EXPECT_EQ(grid.GetCellEx(1, 1), c.textAfter);
    int index = 99;
    EXPECT_TRUE(grid.GetRadioIdx(1, 1, index));
    EXPECT_EQ(index, c.indexAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RadioAdvance, ::testing::ValuesIn(kRadioAdvances), CaseName());

// Advancing a comment cell changes neither its text nor its comment.
TEST(GraphicCalls, AdvancingACellOfAnotherKindChangesNothing)
{
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.AddComment(1, 1, QStringLiteral("c"));
    grid.SetCellEx(1, 1, QStringLiteral("text"));
    grid.AdvanceRadioSelection(1, 1, false);
    EXPECT_EQ(grid.GetCellEx(1, 1), QLatin1String("text"));
    EXPECT_EQ(grid.GetComment(1, 1), QLatin1String("c"));
}

// The remove-all calls reach every cell, fixed ones and the last row and column included, and
// leave the other kinds alone.
struct RemoveAllCase {
    // One row per remove-all call: add puts the kind on a cell, removeAll clears the whole grid,
    // and present reports whether anything of the kind is left.
    const char* name;
    std::function<void(Grid&, int, int)> add;
    std::function<void(Grid&)> removeAll;
    std::function<bool(Grid&, int, int)> present;
};

const RemoveAllCase kRemoveAll[] = {
    {"Comments", [](Grid& g, int c, int r) { g.AddComment(c, r, QStringLiteral("n")); },
     [](Grid& g) { g.RemoveAllComments(); },
     [](Grid& g, int c, int r) { return GetCellType(g, c, r) == ctComment; }},
    {"Buttons",
     [](Grid& g, int c, int r) {
         // By parity, (0, 0) gets a bit button and the other three cells plain buttons, so
         // RemoveAllButtons must clear both kinds.
         if ((c + r) % 2)
             g.AddButton(c, r, 20, 10, QStringLiteral("b"), haLeft, vaTop);
         else
             g.AddBitButton(c, r, 20, 10, QStringLiteral("b"), picture(4, 4, 0xFF000000), haLeft,
                            vaTop);
     },
     [](Grid& g) { g.RemoveAllButtons(); },
     [](Grid& g, int c, int r) { return g.HasButton(c, r); }},
    // A marker on an empty cell is its graphic; on another graphic only the range goes.
    {"Markers", [](Grid& g, int c, int r) { g.AddMarker(c, r, 1, 2); },
     [](Grid& g) { g.RemoveAllMarkers(); },
     [](Grid& g, int c, int r) {
         int pos = 0, len = 0;
         g.GetMarker(c, r, pos, len);
         // A marker counts as left while it keeps a length or, on a plain cell, a graphic.
         return len != 0 || GetCellGraphic(g, c, r) != nullptr;
     }},
};

class RemoveAll : public ::testing::TestWithParam<RemoveAllCase> {};

TEST_P(RemoveAll, EveryCellAndNoOtherKind)
{
    const RemoveAllCase& c = GetParam();
    Grid grid;
    grid.SetColCount(4);
    grid.SetRowCount(5);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    // The cells are the fixed corner, a plain cell, the last column and row, and a fixed-row cell
    // in the last column.
    const QPoint cells[] = {{0, 0}, {1, 2}, {3, 4}, {3, 0}};
    for (const QPoint p : cells)
        c.add(grid, p.x(), p.y());
    // A rotated cell with its own marker must keep its rotation through every remove-all, the
    // marker one included.
    grid.AddRotated(2, 2, 90, QStringLiteral("keep"));
    grid.AddMarker(2, 2, 0, 1);
    c.removeAll(grid);
    for (const QPoint p : cells)
        EXPECT_FALSE(c.present(grid, p.x(), p.y())) << p.x() << "," << p.y();
    int angle = 0;
    EXPECT_TRUE(grid.IsRotated(2, 2, angle));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RemoveAll, ::testing::ValuesIn(kRemoveAll), CaseName());

// The first toggle checks row 2, the second moves the check to row 4, and setting the index to 3
// unchecks row 4; the fixed row gets no button.
TEST(GraphicCalls, RadioButtonColumnIsExclusive)
{
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(5);
    grid.SetFixedRows(1);
    ASSERT_EQ(grid.AddRadioButtonColumn(1), QString());
    // Right after the column is added no row is checked, so the index reads -1.
    EXPECT_EQ(grid.GetRadioButtonColumnIndex(1), -1);
    EXPECT_TRUE(grid.ToggleRadioButton(1, 2, false));
    EXPECT_EQ(grid.GetRadioButtonColumnIndex(1), 2);
    EXPECT_TRUE(grid.ToggleRadioButton(1, 4, false));
    EXPECT_EQ(grid.GetRadioButtonColumnIndex(1), 4);
    EXPECT_FALSE(grid.IsRadioButtonChecked(1, 2));
    grid.SetRadioButtonColumnIndex(1, 3);
    EXPECT_EQ(grid.GetRadioButtonColumnIndex(1), 3);
    EXPECT_FALSE(grid.IsRadioButtonChecked(1, 4));
    // Column 2 has no radio buttons, so the toggle returns false.
    EXPECT_FALSE(grid.ToggleRadioButton(2, 2, false)) << "no radio button there";
}

// The column is added below the fixed row only: row 0 has no state, row 3 is grayed, and column 2
// has no check box to set.
TEST(GraphicCalls, TriStateColumnAndItsStates)
{
    Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetFixedRows(1);
    ASSERT_EQ(grid.AddTriStateCheckBoxColumn(1, cbGrayed), QString());
    TCheckBoxState s = cbUnchecked;
    EXPECT_FALSE(grid.GetCheckBoxState(1, 0, s));
    EXPECT_TRUE(grid.GetCheckBoxState(1, 3, s));
    EXPECT_EQ(s, cbGrayed);
    bool b = true;
    // The Boolean form of GetCheckBoxState returns false for a three-state check box.
    EXPECT_FALSE(grid.GetCheckBoxState(1, 3, b)) << "the Boolean form does not read three states";
    EXPECT_FALSE(grid.SetCheckBoxState(2, 3, cbChecked));
}

}  // namespace
}  // namespace zfw
