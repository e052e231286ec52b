// The cell graphic: angle normalisation, picture sizes, layout sizes per kind, and the grid
// operations that create, find and remove graphics (shared ones never freed).

#include "grid/paint/CellGraphic.h"

#include "FakeGraphicHost.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>

namespace zfw {
namespace {

using test::CaseName;
using test::FakeGraphicHost;

struct AngleCase {
    const char* name;
    int in;
    int stored;
};
class CellGraphicAngle : public ::testing::TestWithParam<AngleCase> {};
// Each case sets the angle and expects the graphic to become rotated, with the angle brought into
// the range 0 to 360. A positive whole turn stays 360, while zero or a negative whole turn becomes
// 0. Extreme ints must wrap without overflow: for example, 2000000000 is 5555555 turns plus 200.
TEST_P(CellGraphicAngle, IsBroughtIntoOneTurn)
{
    CellGraphicState g;
    g.SetAngle(GetParam().in);
    EXPECT_EQ(g.CellType, ctRotated);
    EXPECT_EQ(g.CellAngle, GetParam().stored);
}
// Worked numbers: -3600001 is 10000 turns minus 1, giving 359. INT_MAX leaves 127 after 5965232
// turns. INT_MIN is -(2147483520 + 128), so it lands on 360 - 128 = 232.
const AngleCase kAngles[] = {
    {"minus30", -30, 330},
    {"full720", 720, 360},
    {"full360", 360, 360},
    {"zero", 0, 0},
    {"minus360", -360, 0},
    {"above", 725, 5},
    {"hugeNegative", -3600001, 359},
    {"huge", 2000000000, 200},
    {"lowestInt", std::numeric_limits<int>::min(), 232},
    {"highestInt", std::numeric_limits<int>::max(), 127},
};
INSTANTIATE_TEST_SUITE_P(Angles, CellGraphicAngle, ::testing::ValuesIn(kAngles), CaseName());

struct PictureCase {
    const char* name;
    QSize picture;
    TStretchMode mode;
    int padding;
    QSize area;
    QSize expected;
};
class PictureSize : public ::testing::TestWithParam<PictureCase> {};
// Each case runs twice, once with a stored image and once with a file picture of the same size.
// The size reported must match, because only the stored width and height enter the calculation.
TEST_P(PictureSize, FitsTheArea)
{
    const PictureCase& c = GetParam();
    CellPictureStore pictures;
    CellGraphicState g;
    g.SetPicture(pictures.addImage(QImage(c.picture, QImage::Format_RGB32)), false, c.mode,
                 c.padding, haLeft, vaTop);
    QSize s;
    GetPictureSize(g, &pictures, c.area.width(), c.area.height(), false, s);
    EXPECT_EQ(s, c.expected);

    // A file picture is measured by its stored size in the same way.
    CellGraphicState f;
    f.SetFilePicture({QStringLiteral("x.png"), c.picture.width(), c.picture.height()}, false,
                     c.mode, c.padding, haLeft, vaTop);
    QSize fs;
    GetPictureSize(f, &pictures, c.area.width(), c.area.height(), false, fs);
    EXPECT_EQ(fs, c.expected);
}
// Aspect modes scale by the tighter ratio: 200x100 into 100x100 scales by 0.5 to give 100x50.
// Plain Shrink clamps each side on its own, giving 100x100. The shrink modes leave a picture that
// already fits untouched, while the stretch modes enlarge it. The padding case expects 4 to be
// taken once from each side of the area: 100x60 becomes 96x56.
const PictureCase kPictures[] = {
    {"wideStretchAspect", {200, 100}, StretchWithAspectRatio, 0, {100, 100}, {100, 50}},
    {"wideShrinkAspect", {200, 100}, ShrinkWithAspectRatio, 0, {100, 100}, {100, 50}},
    {"wideShrink", {200, 100}, Shrink, 0, {100, 100}, {100, 100}},
    {"smallShrinkAspect", {50, 50}, ShrinkWithAspectRatio, 0, {100, 100}, {50, 50}},
    {"smallStretchAspect", {50, 50}, StretchWithAspectRatio, 0, {100, 100}, {100, 100}},
    {"smallShrink", {50, 50}, Shrink, 0, {100, 100}, {50, 50}},
    {"noStretch", {200, 100}, noStretch, 0, {100, 100}, {200, 100}},
    {"stretchPadding", {20, 10}, Stretch, 4, {100, 60}, {96, 56}},
    {"tallStretchAspect", {50, 200}, StretchWithAspectRatio, 0, {100, 100}, {25, 100}},
};
INSTANTIATE_TEST_SUITE_P(Modes, PictureSize, ::testing::ValuesIn(kPictures), CaseName());

// A graphic that is not a picture leaves the output size exactly as the caller passed it in. The
// picture store may then be null.
TEST(CellGraphic, PictureSizeLeavesOtherKindsAlone)
{
    CellGraphicState g;
    g.SetImageIdx(3, haLeft, vaTop);
    QSize s(7, 9);
    GetPictureSize(g, nullptr, 100, 100, false, s);
    EXPECT_EQ(s, QSize(7, 9));
}

// Width goes in the low 16 bits and height in the high 16 bits, so 40 by 20 packs to 20*65536 + 40
// = 1310760.
TEST(CellGraphic, ButtonPacksItsSize)
{
    CellGraphicState g;
    g.SetButton(40, 20, QStringLiteral("Go"), haLeft, vaTop);
    EXPECT_EQ(g.buttonWidth(), 40);
    EXPECT_EQ(g.buttonHeight(), 20);
    EXPECT_EQ(g.CellIndex, (20 << 16) | 40);
}

// Kind, alignment, angle, text and error start are copied. The grayed check state falls back to
// unchecked, and both the balloon stored in the bitmap slot and the cell variant stay empty in the
// copy.
TEST(CellGraphic, AssignCopiesScalarsButNotObjectsOrThreeState)
{
    CellGraphicState src;
    src.SetCheckBox(cbGrayed, true, haAfterText, vaBottom);
    src.setBalloon({QStringLiteral("t"), QStringLiteral("x")});
    src.CellText = QStringLiteral("caption");
    src.CellErrFrom = 3;
    src.setCellVar(42);
    CellGraphicState dst;
    dst.Assign(src);
    EXPECT_EQ(dst.CellType, ctTriStateCheckBox);
    EXPECT_EQ(dst.CellHAlign, haAfterText);
    EXPECT_EQ(dst.CellVAlign, vaBottom);
    EXPECT_EQ(dst.CellAngle, 1);
    EXPECT_EQ(dst.CellText, QStringLiteral("caption"));
    EXPECT_EQ(dst.CellErrFrom, 3);
    EXPECT_EQ(dst.CellCheckBoxState, cbUnchecked);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(dst.cellBitmap()));
    EXPECT_FALSE(dst.cellVar().isValid());
}

// Setting a check box again with different flags must reset the angle to 0 and clear the balloon
// that the first call's graphic carried.
TEST(CellGraphic, CheckBoxDropsABalloonOfAnEarlierKind)
{
    CellGraphicState g;
    g.SetCheckBox(true, false, true, haLeft, vaTop);
    g.setBalloon({QStringLiteral("t"), QStringLiteral("x")});
    g.SetCheckBox(false, true, true, haLeft, vaTop);
    EXPECT_EQ(g.CellAngle, 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(g.cellBitmap()));
}

// Layout size

struct SizeCase {
    const char* name;
    std::function<void(CellGraphicState&, CellPictureStore&)> make;
    bool cellHasText;
    QSize expected;
};
class GraphicLayoutSize : public ::testing::TestWithParam<SizeCase> {};
// The context gives fixed metrics: a 15 px check box, an 11 px radio button and 16x14 image-list
// items. Text is 6 px per character and 13 px high. The expectations treat the cell as 80 wide and
// 30 high.
TEST_P(GraphicLayoutSize, PerKind)
{
    CellPictureStore pictures;
    CellGraphicState g;
    GetParam().make(g, pictures);
    GraphicSizeContext ctx;
    ctx.pictures = &pictures;
    ctx.cellHasText = GetParam().cellHasText;
    ctx.checkSize = 15;
    ctx.radioSize = 11;
    ctx.imageListSize = QSize(16, 14);
    ctx.cellRect = Bounds(10, 20, 80, 30);
    ctx.textWidth = [](const QString& s) { return 6 * int(s.size()); };
    ctx.textHeightGh = 13;
    EXPECT_EQ(CalcCellGraphicSize(&g, ctx), GetParam().expected);
}
// An interfaced object that answers only its width.
class WidthOnlyCell final : public ICellInterface {
public:
    // A zero height makes the layout fall back to the whole cell, 80x30, instead of using the 25
    // px width.
    int width() const override { return 25; }
    int height() const override { return 0; }
};
WidthOnlyCell widthOnlyCell;

const SizeCase kSizes[] = {
    // A vertical group gives each item at least 16 pixels, however small the font.
    {"radioVertical",
     [](CellGraphicState& g, CellPictureStore&) {
         // The expectations imply 12 px per item besides its text. The widest text is 18 px,
         // giving 30, and each of the 3 rows is raised from 13 to 16, giving 48.
         g.CellType = ctRadio;
         g.setCellBitmap(QStringList{"a", "bb", "ccc"});
     },
     true,
     {30, 48}},
    {"radioHorizontal",
     [](CellGraphicState& g, CellPictureStore&) {
         // Horizontal layout sums the items, (6+12) + (12+12) + (18+12) = 72, and uses the 13 px
         // text height.
         g.CellType = ctRadio;
         g.CellBoolean = true;
         g.setCellBitmap(QStringList{"a", "bb", "ccc"});
     },
     true,
     {72, 13}},
    {"interfaceWithoutHeightTakesTheCell",
     [](CellGraphicState& g, CellPictureStore&) { g.SetInterfacedCell(&widthOnlyCell); },
     true,
     {80, 30}},
    {"checkBox",
     [](CellGraphicState& g, CellPictureStore&) {
         g.SetCheckBox(true, false, true, haBeforeText, vaTop);
     },
     true,
     {15, 15}},
    {"dataCheckBox",
     [](CellGraphicState& g, CellPictureStore&) {
         g.SetCheckBox(false, true, true, haLeft, vaCenter);
     },
     false,
     {15, 15}},
    {"triState",
     [](CellGraphicState& g, CellPictureStore&) { g.SetCheckBox(cbGrayed, true, haLeft, vaTop); },
     true,
     {15, 15}},
    {"virtCheckBox",
     [](CellGraphicState& g, CellPictureStore&) { g.CellType = ctVirtCheckBox; },
     true,
     {15, 15}},
    {"rowCheckBox",
     [](CellGraphicState& g, CellPictureStore&) { g.CellType = ctRowCheckBox; },
     true,
     {15, 15}},
    {"radioButton",
     [](CellGraphicState& g, CellPictureStore&) { g.SetRadioButton(true, true, haLeft, vaTop); },
     true,
     {11, 11}},
    {"checkBoxFullHeight",
     [](CellGraphicState& g, CellPictureStore&) {
         // With vertical full alignment the box takes the cell's 30 px height but keeps its own 15
         // px width.
         g.SetCheckBox(true, false, true, haBeforeText, vaFull);
     },
     true,
     {15, 30}},
    {"checkBoxFullWidth",
     [](CellGraphicState& g, CellPictureStore&) {
         g.SetCheckBox(true, false, true, haFull, vaTop);
     },
     true,
     {80, 15}},
    {"pie",
     [](CellGraphicState& g, CellPictureStore&) { g.CellType = ctProgressPie; },
     true,
     {20, 20}},
    {"rating",
     [](CellGraphicState& g, CellPictureStore&) {
         // The expected 90x16 is 18 px for each of the 5 units in the angle field.
         g.CellType = ctRating;
         g.CellAngle = 5;
     },
     true,
     {90, 16}},
    {"ratingFullWidthKept",
     [](CellGraphicState& g, CellPictureStore&) {
         // Full horizontal alignment alone does not widen a rating, so it keeps 90x16.
         g.CellType = ctRating;
         g.CellAngle = 5;
         g.CellHAlign = haFull;
     },
     true,
     {90, 16}},
    {"ratingFullBothReplaced",
     [](CellGraphicState& g, CellPictureStore&) {
         // Only full alignment on both axes replaces the rating size with the cell's 80x30.
         g.CellType = ctRating;
         g.CellAngle = 5;
         g.CellHAlign = haFull;
         g.CellVAlign = vaFull;
     },
     true,
     {80, 30}},
    {"imageListBesideText",
     [](CellGraphicState& g, CellPictureStore&) { g.SetImageIdx(1, haBeforeText, vaTop); },
     true,
     {16, 0}},
    {"imageListOverText",
     [](CellGraphicState& g, CellPictureStore&) { g.SetImageIdx(1, haLeft, vaTop); },
     true,
     {0, 0}},
    {"imageListAlone",
     [](CellGraphicState& g, CellPictureStore&) { g.SetImageIdx(1, haLeft, vaTop); },
     false,
     {16, 14}},
    {"imagesHorizontal",
     [](CellGraphicState& g, CellPictureStore&) {
         // Three images side by side give 3*16 = 48 wide and 14 high. The vertical variant below
         // gives 16 wide and 3*14 = 42 high.
         g.SetMultiImage({1, 2, 3}, 0, haLeft, vaTop);
     },
     true,
     {48, 14}},
    {"imagesVertical",
     [](CellGraphicState& g, CellPictureStore&) {
         g.SetMultiImage({1, 2, 3}, 1, haLeft, vaTop);
     },
     true,
     {16, 42}},
    {"buttonFullNoText",
     [](CellGraphicState& g, CellPictureStore&) {
         // With full width and no cell text, the expected width comes from the caption: "Go!" is
         // 3*6 = 18 px plus 4, giving 22. The stored height of 20 is kept.
         g.SetButton(40, 20, QStringLiteral("Go!"), haFull, vaTop);
     },
     false,
     {22, 20}},
    {"buttonCenterWithText",
     [](CellGraphicState& g, CellPictureStore&) {
         // A centred button in a cell with text claims no layout space. Placing it under the text
         // claims only its 20 px height.
         g.SetButton(40, 20, QStringLiteral("Go"), haCenter, vaTop);
     },
     true,
     {0, 0}},
    {"buttonUnderText",
     [](CellGraphicState& g, CellPictureStore&) {
         g.SetButton(40, 20, QStringLiteral("Go"), haLeft, vaUnderText);
     },
     true,
     {0, 20}},
    {"buttonNoText",
     [](CellGraphicState& g, CellPictureStore&) {
         g.SetButton(40, 20, QStringLiteral("Go"), haLeft, vaTop);
     },
     false,
     {40, 20}},
    {"pictureInCell",
     [](CellGraphicState& g, CellPictureStore& pictures) {
         // Stretch fills the cell less one pixel per side: 80x30 gives 79x29, whatever the 200x100
         // source is.
         g.SetPicture(pictures.addImage(QImage(200, 100, QImage::Format_RGB32)), false, Stretch, 0,
                      haLeft, vaTop);
     },
     false,
     {79, 29}},
    {"bitmapFromTheStore",
     [](CellGraphicState& g, CellPictureStore& pictures) {
         // A plain bitmap reports the size of the image held in the store, here 12x10.
         g.SetBitmap(pictures.addImage(QImage(12, 10, QImage::Format_RGB32)), false, haLeft, vaTop);
     },
     false,
     {12, 10}},
    {"comment",
     [](CellGraphicState& g, CellPictureStore&) { g.CellType = ctComment; },
     true,
     {0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Kinds, GraphicLayoutSize, ::testing::ValuesIn(kSizes), CaseName());

TEST(GraphicLayoutSize, NoGraphicIsZero)
{
    // A null graphic yields 0x0 even with a default-constructed context that has no metrics.
    EXPECT_EQ(CalcCellGraphicSize(nullptr, GraphicSizeContext{}), QSize(0, 0));
}

// Grid operations

TEST(CellGraphicOps, CreateReplacesTheOwnGraphicAndLeavesTheTextAlone)
{
    // The fake host is 4 columns by 3 rows, so column 4 and row 3 are outside it.
    FakeGraphicHost host(4, 3);
    CellGraphicState* first = CreateCellGraphic(host, 1, 1);
    ASSERT_NE(first, nullptr);
    first->SetImageIdx(2, haLeft, vaTop);
    // A second create on the same cell resets the existing graphic to ctNone rather than adding
    // one. The graphic count stays 1 and the cell text is never written.
    CellGraphicState* second = CreateCellGraphic(host, 1, 1);
    EXPECT_EQ(second->CellType, ctNone);
    EXPECT_EQ(host.graphicCount(), 1u);
    EXPECT_EQ(GetCellType(host, 1, 1), ctNone);
    EXPECT_EQ(host.textWrites, 0);
    EXPECT_TRUE(host.cellText(1, 1).isEmpty());
}

TEST(CellGraphicOps, TypeOfCellsWithoutGraphicOrOutsideIsEmpty)
{
    FakeGraphicHost host(4, 3);
    EXPECT_EQ(GetCellType(host, 2, 2), ctEmpty);
    EXPECT_EQ(GetCellType(host, -1, 0), ctEmpty);
    EXPECT_EQ(GetCellType(host, 0, -1), ctEmpty);
    EXPECT_EQ(GetCellType(host, 4, 0), ctEmpty);
    // Creating outside the grid returns null and stores nothing. A kind query outside the grid is
    // false even when ctEmpty is among the kinds asked for.
    EXPECT_EQ(CreateCellGraphic(host, 0, 3), nullptr);
    EXPECT_FALSE(HasCellGraphicKind(host, -1, 0, {ctEmpty, ctNone}));
    EXPECT_EQ(host.graphicCount(), 0u);
}

TEST(CellGraphicOps, RowCheckBoxesReplaceColumnZeroAndAreNeverFreed)
{
    FakeGraphicHost host(4, 3);
    CreateCellGraphic(host, 0, 1)->SetImageIdx(1, haLeft, vaTop);
    // Turning on row check boxes makes every row of column 0 report ctRowCheckBox, including rows
    // with a graphic of their own. Other columns are unaffected.
    host.setRowCheckBoxes(true);
    EXPECT_EQ(GetCellType(host, 0, 1), ctRowCheckBox);
    EXPECT_EQ(GetCellType(host, 0, 2), ctRowCheckBox);
    EXPECT_EQ(GetCellType(host, 1, 2), ctEmpty);

    // A cell that shows only the shared box has nothing of its own to remove; one with its own
    // graphic under the box loses that one.
    EXPECT_FALSE(RemoveCellGraphic(host, 0, 2));
    // The shared row box is left intact, and only the cell's own graphic is counted and freed.
    // After removal the shared box still shows through.
    EXPECT_EQ(host.shared().CellType, ctRowCheckBox);
    EXPECT_EQ(GetCellType(host, 0, 2), ctRowCheckBox);
    EXPECT_EQ(host.graphicCount(), 1u);
    EXPECT_TRUE(RemoveCellGraphic(host, 0, 1));
    EXPECT_EQ(host.graphicCount(), 0u);
    EXPECT_EQ(GetCellType(host, 0, 1), ctRowCheckBox);
}

TEST(CellGraphicOps, RemoveOfTypeOnlyRemovesThatKind)
{
    FakeGraphicHost host(4, 3);
    CreateCellGraphic(host, 2, 1)->SetDataImage(0, haLeft, vaTop);
    // A kind that does not match leaves the graphic in place and reports false. A matching kind
    // removes it, after which a plain remove finds nothing.
    EXPECT_FALSE(RemoveCellGraphicOfType(host, 2, 1, ctImageList));
    EXPECT_EQ(host.graphicCount(), 1u);
    EXPECT_TRUE(RemoveCellGraphicOfType(host, 2, 1, ctDataImage));
    EXPECT_EQ(host.graphicCount(), 0u);
    EXPECT_FALSE(RemoveCellGraphic(host, 2, 1));
    // The last repaint requested is for the cell that lost its graphic.
    EXPECT_EQ(host.repaints.back(), std::make_pair(2, 1));
}

TEST(CellGraphicOps, CreatingInAHiddenColumnRepaintsItsDisplayPosition)
{
    FakeGraphicHost host(4, 3);
    // With a display shift of 1, column 3 is repainted at column 2, its shown position, rather
    // than at its data column.
    host.setDisplShift(1);
    CreateCellGraphic(host, 3, 2);
    ASSERT_EQ(host.repaints.size(), 1u);
    EXPECT_EQ(host.repaints[0], std::make_pair(2, 2));
}

TEST(CellGraphicOps, ImageKeyOrdersByImage)
{
    FakeGraphicHost host(4, 3);
    CreateCellGraphic(host, 1, 0)->SetImageIdx(7, haLeft, vaTop);
    QImage img(4, 4, QImage::Format_RGB32);
    CreateCellGraphic(host, 1, 1)->SetBitmap(host.pictures.addImage(img), false, haLeft, vaTop);
    CreateCellGraphic(host, 1, 2)->SetCheckBox(true, false, true, haLeft, vaTop);
    // The key is the image-list index for image-list graphics and the QImage cache key for stored
    // bitmaps. It is -1 for graphics without an image and for cells with no graphic.
    EXPECT_EQ(GetCellImageKey(host, 1, 0), 7);
    EXPECT_EQ(GetCellImageKey(host, 1, 1), img.cacheKey());
    EXPECT_EQ(GetCellImageKey(host, 1, 2), -1);
    EXPECT_EQ(GetCellImageKey(host, 3, 2), -1);
}

}  // namespace
}  // namespace zfw
