// What the paint pass draws besides the cells: the background picture, the drop mark, the
// rubber band, custom line patterns, themed buttons and custom check pictures.

#include "support/CaseName.h"
#include "support/PaintRegions.h"
#include "tree/LazyTreesControl_p.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zfw::test {
namespace {

class DecorTree : public TLazyStringTree {
public:
    // The rubber band's rectangle, in the control's private state.
    TRect& FNewSelRect = d->FNewSelRect;
    using TBaseLazyTree::FStates;
};

// Three top-level rows of height 18 (the second with two children, expanded) in a 200 x 150
// viewport: rows at 0, 18, 36, 54, 72; the area below starts at 90.
struct Fixture {
    DecorTree tree;
    std::vector<PLazyNode> top;

    Fixture()
    {
        tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree.SetAnimationDuration(0);
        for (int i = 0; i < 3; ++i)
            top.push_back(tree.AddChild(nullptr));
        tree.AddChild(top[1]);
        tree.AddChild(top[1]);
        tree.SetExpanded(top[1], true);
        tree.resize(200, 150);
    }

    std::vector<CanvasOp> record(TLTInternalPaintOptions options = {poBackground, poDrawDropMark})
    {
        RecordingCanvas canvas(tree.palette());
        tree.PaintTree(canvas, Rect(0, 0, 200, 150), QPoint(0, 0),
                       options + TLTInternalPaintOptions{poUnbuffered});
        return canvas.ops();
    }

    // The client area as the window shows it: the scroll offsets applied.
    QImage render(TLTInternalPaintOptions options = {poBackground, poDrawDropMark})
    {
        const QSize size = tree.viewport()->size();
        QImage img(size, QImage::Format_ARGB32);
        img.fill(Qt::magenta);
        QPainter p(&img);
        QPainterCanvas canvas(p, tree.palette());
        const TRect window = Rect(0, 0, size.width(), size.height())
                                 .offset(tree.EffectiveOffsetX(), -tree.OffsetY());
        tree.PaintTree(canvas, window, QPoint(0, 0), options);
        p.end();
        return img;
    }

    void showBackground(const QImage& picture, bool isStatic)
    {
        TLTPaintOptions paint = tree.options().PaintOptions + TLTPaintOptions{toShowBackground};
        if (isStatic)
            paint.include(toStaticBackground);
        tree.SetPaintOptions(paint);
        tree.SetBackground(picture);
    }
};

std::vector<CanvasOp> ofKind(const std::vector<CanvasOp>& ops, CanvasOp::Kind kind)
{
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// A 10 x 10 picture: red, with a blue pixel at (0, 0) that shows where each tile starts.
QImage tile()
{
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.setPixel(0, 0, qRgb(0, 0, 255));
    return img;
}

TEST(TreeDecor, TiledBackgroundFollowsTheScrolledContent)
{
    Fixture f;
    f.showBackground(tile(), false);
    f.tree.SetBackgroundOffset(0, 3);
    // Every row and the area below take the picture, phased by their place in the tree.
    const auto tiles = ofKind(f.record(), CanvasOp::TiledImage);
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles[1].rect, Rect(0, 18, 200, 36));
    EXPECT_EQ(tiles[1].x1, 3);
    EXPECT_EQ(tiles[1].y1, 8);
    EXPECT_EQ(tiles[5].rect, Rect(0, 90, 200, 150));
    EXPECT_EQ(tiles[5].y1, 0);

    // Pixels: a tile starts at tree x 7 (offset 3), y 0, 10, 20 ...; scrolled down by 5 rows'
    // worth the tiles stay with the content.
    f.tree.SetBackgroundOffset(0, 0);
    QImage img = f.render();
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(10, 20), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(11, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(50, 120), qRgb(0, 0, 255));
    f.tree.resize(200, 40);
    f.tree.show();
    QApplication::processEvents();
    f.tree.SetOffsetY(-14);
    ASSERT_EQ(f.tree.OffsetY(), -14);
    img = f.render();
    // Client y 6 is tree y 20: a tile row.
    EXPECT_EQ(img.pixel(10, 6), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(10, 7), qRgb(255, 0, 0));
}

TEST(TreeDecor, StaticBackgroundStaysInTheClientAreaAndTransparentPartsShowTheWindow)
{
    Fixture f;
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int i = 0; i < 20; ++i)
        picture.setPixel(i, i, qRgb(0, 128, 0));
    f.showBackground(picture, true);
    f.tree.SetBackgroundOffset(0, 30);
    f.tree.SetBackgroundOffset(1, 25);
    f.tree.resize(200, 40);
    f.tree.show();
    QApplication::processEvents();
    f.tree.SetOffsetY(-14);
    ASSERT_EQ(f.tree.OffsetY(), -14);
    const QImage img = f.render();
    const QRgb base = f.tree.palette().color(QPalette::Base).rgb();
    EXPECT_EQ(img.pixel(30, 25), qRgb(0, 128, 0));
    EXPECT_EQ(img.pixel(40, 35), qRgb(0, 128, 0));
    EXPECT_EQ(img.pixel(31, 25), base);
    EXPECT_EQ(img.pixel(10, 5), base);
}

TEST(TreeDecor, WithoutTheOptionOrThePassOptionThePictureIsNotShown)
{
    Fixture f;
    f.tree.SetBackground(tile());
    EXPECT_TRUE(ofKind(f.record(), CanvasOp::TiledImage).empty());
    f.showBackground(tile(), false);
    EXPECT_TRUE(ofKind(f.record({}), CanvasOp::TiledImage).empty());
    EXPECT_FALSE(ofKind(f.record(), CanvasOp::TiledImage).empty());
}

struct DropMarkCase {
    std::string name;
    TDropMode mode;
    // On the row 18..36; a negative x counts from the row's right end.
    std::vector<QPoint> points;
};

class TreeDropMark : public ::testing::TestWithParam<DropMarkCase> {};

TEST_P(TreeDropMark, PolygonAtTheEdgeOfTheTargetRow)
{
    Fixture f;
    f.tree.SetDropTarget(f.top[1], GetParam().mode);
    const auto marks = ofKind(f.record(), CanvasOp::Polygon);
    if (GetParam().points.empty()) {
        EXPECT_TRUE(marks.empty());
        return;
    }
    ASSERT_EQ(marks.size(), 1u);
    // The row reaches as far right as the content or the client area, whichever is wider.
    const int right = int(std::max<std::int64_t>(f.tree.viewport()->width(), f.tree.RangeX()));
    std::vector<QPoint> expected = GetParam().points;
    for (QPoint& p : expected)
        if (p.x() < 0)
            p.setX(right + p.x());
    EXPECT_EQ(marks[0].points, expected);
    EXPECT_EQ(marks[0].color, f.tree.color(TLTColors::DropMarkColor));
}

const DropMarkCase kDropMarks[] = {
    {"Above", dmAbove, {{2, 18}, {-2, 18}, {-2, 24}, {-6, 20}, {6, 20}, {2, 24}}},
    {"Below", dmBelow, {{2, 35}, {-2, 35}, {-2, 28}, {-7, 33}, {7, 33}, {2, 28}}},
    {"OnNode", dmOnNode, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeDropMark, ::testing::ValuesIn(kDropMarks), CaseName());

TEST(TreeDecor, DropMarkNeedsTheOptionAndThePassOptionAndFollowsTheNode)
{
    Fixture f;
    f.tree.SetDropTarget(f.top[1], dmAbove);
    EXPECT_TRUE(ofKind(f.record({}), CanvasOp::Polygon).empty());
    f.tree.SetPaintOptions(f.tree.options().PaintOptions - TLTPaintOptions{toShowDropmark});
    EXPECT_TRUE(ofKind(f.record(), CanvasOp::Polygon).empty());
    // A freed target leaves no reference behind.
    f.tree.DeleteNode(f.top[1]);
    EXPECT_EQ(f.tree.DropTargetNode(), nullptr);
    EXPECT_EQ(f.tree.LastDropMode(), dmNowhere);
}

TEST(TreeDecor, TheDropTargetNodeSetterMovesTheMarkAndKeepsTheMode)
{
    Fixture f;
    f.tree.SetDropTarget(f.top[1], dmAbove);
    f.tree.SetDropTargetNode(f.top[2]);
    EXPECT_EQ(f.tree.DropTargetNode(), f.top[2]);
    EXPECT_EQ(f.tree.LastDropMode(), dmAbove);
    const auto marks = ofKind(f.record(), CanvasOp::Polygon);
    ASSERT_EQ(marks.size(), 1u);
    // The third top-level row starts at 72, below the expanded second one and its children.
    EXPECT_EQ(marks[0].points.front(), QPoint(2, 72));
    // The hidden root is no target.
    f.tree.SetDropTargetNode(f.tree.RootNode());
    EXPECT_EQ(f.tree.DropTargetNode(), nullptr);
    EXPECT_EQ(f.tree.LastDropMode(), dmNowhere);
    EXPECT_TRUE(ofKind(f.record(), CanvasOp::Polygon).empty());
}

struct OverlayCase {
    std::string name;
    int overlay;
    bool withMask;   // overlay mask 15 names image 3
    int drawnAbove;  // the image drawn over the normal image 0, -1 for none
};

class TreeOverlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(TreeOverlay, LowNumbersUseTheMaskHighOnesTheImage)
{
    Fixture f;
    TImageList images(16, 16);
    for (int i = 0; i < 20; ++i) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(QColor::fromHsv(i * 15, 255, 255));
        images.Add(img);
    }
    if (GetParam().withMask)
        images.SetOverlayImage(3, 15);
    f.tree.SetImages(&images);
    const int overlay = GetParam().overlay;
    f.tree.OnGetImageIndex = [&](TBaseLazyTree&, PLazyNode n, TLTImageKind kind, TColumnIndex,
                                 bool&, int& index) {
        if (n != f.top[0])
            return;
        if (kind == ikNormal || kind == ikSelected)
            index = 0;
        else if (kind == ikOverlay)
            index = overlay;
    };
    std::vector<qint64> drawn;
    for (const CanvasOp& op : ofKind(f.record(), CanvasOp::Image))
        if (op.rect.Top < 18)
            drawn.push_back(op.imageKey);
    std::vector<qint64> expected{images.image(0).cacheKey()};
    if (GetParam().drawnAbove >= 0)
        expected.push_back(images.image(GetParam().drawnAbove).cacheKey());
    EXPECT_EQ(drawn, expected);
}

const OverlayCase kOverlays[] = {
    {"FourteenThroughTheMask", 14, true, 3},
    {"FourteenWithoutAMaskDrawsNothing", 14, false, -1},
    {"FifteenIsASeparateImage", 15, true, 15},
    {"NoOverlay", -1, true, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeOverlay, ::testing::ValuesIn(kOverlays), CaseName());

TEST(TreeDecor, RubberBandIsBlendedPerRowOrDrawnAsAFocusFrame)
{
    Fixture f;
    f.tree.FStates.include(tsDrawSelecting);
    f.tree.FStates.include(tsLeftButtonDown);
    // Dragged from bottom right to top left: the band is ordered before painting.
    f.tree.FNewSelRect = Rect(120, 100, 20, 10);
    f.tree.SetDrawSelectionMode(smBlendedRectangle);
    auto blends = ofKind(f.record(), CanvasOp::Blend);
    // Rows 0..18 .. 72..90 and the area below each get their part.
    ASSERT_EQ(blends.size(), 6u);
    EXPECT_EQ(blends[0].rect, Rect(20, 10, 120, 18));
    EXPECT_EQ(blends[5].rect, Rect(20, 90, 120, 100));
    EXPECT_EQ(blends[0].flags, f.tree.SelectionBlendFactor());
    EXPECT_EQ(blends[0].color, f.tree.color(TLTColors::SelectionRectangleBlendColor));

    f.tree.SetDrawSelectionMode(smDottedRectangle);
    f.tree.FStates.exclude(tsUseThemes);
    const auto ops = f.record();
    EXPECT_TRUE(ofKind(ops, CanvasOp::Blend).empty());
    EXPECT_EQ(ofKind(ops, CanvasOp::FocusRect).size(), 6u);

    // A row the owner draws shows only what the owner drew.
    f.tree.OnBeforeItemPaint = [&f](TBaseLazyTree&, ICanvas&, PLazyNode node, const TRect&,
                                    bool& customDraw) { customDraw = node == f.top[0]; };
    EXPECT_EQ(ofKind(f.record(), CanvasOp::FocusRect).size(), 5u);

    // Once the button is up the band is gone.
    f.tree.FStates.exclude(tsLeftButtonDown);
    EXPECT_TRUE(ofKind(f.record(), CanvasOp::FocusRect).empty());
}

TEST(TreeDecor, BlendedSelectionLetsTheRowShowThrough)
{
    Fixture f;
    f.tree.SetPaintOptions(f.tree.options().PaintOptions + TLTPaintOptions{toUseBlendedSelection});
    f.tree.SetSelected(f.top[0], true);
    const TColor selection = f.tree.color(TLTColors::UnfocusedSelectionColor);
    for (const bool fullRow : {false, true}) {
        SCOPED_TRACE(fullRow);
        f.tree.SetSelectionOptions(fullRow ? TLTSelectionOptions{toFullRowSelect}
                                           : TLTSelectionOptions{});
        const auto ops = f.record({poDrawSelection});
        EXPECT_TRUE(ofKind(ops, CanvasOp::RoundRect).empty());
        const auto blends = ofKind(ops, CanvasOp::Blend);
        ASSERT_EQ(blends.size(), 1u);
        EXPECT_EQ(blends[0].color, selection);
        EXPECT_EQ(blends[0].flags, f.tree.SelectionBlendFactor());
        EXPECT_EQ(blends[0].rect.Top, 0);
        EXPECT_EQ(blends[0].rect.Bottom, 18);
        if (fullRow) {
            EXPECT_EQ(blends[0].rect, Rect(0, 0, 200, 18));
        }
        // Neither the plain background nor the opaque selection colour.
        const QImage img = f.render({poDrawSelection});
        const QRgb mark = img.pixel(blends[0].rect.Right - 2, 9);
        EXPECT_NE(mark, f.tree.palette().color(QPalette::Base).rgb());
        EXPECT_NE(mark, toQColor(selection, f.tree.palette()).rgb());
    }
}

TEST(TreeDecor, AFullRowDropTargetShowsTheDropColour)
{
    struct Case {
        TDropMode mode;
        bool selected;
        bool marked;
    };
    for (const Case c :
         {Case{dmOnNode, false, true}, Case{dmAbove, false, false}, Case{dmAbove, true, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << c.selected);
        Fixture f;
        f.tree.SetSelectionOptions({toFullRowSelect});
        // Apart from the selection colours, so that the erase's selection cannot pass for it.
        f.tree.Colors().SetColor(TLTColors::DropTargetColor, clRed);
        f.tree.SetSelected(f.top[0], c.selected);
        f.tree.SetDropTarget(f.top[0], c.mode);
        bool marked = false;
        for (const CanvasOp& op : ofKind(f.record({poDrawSelection}), CanvasOp::RoundRect))
            if (op.rect.Top == 0 && op.rect.Bottom == 18 && op.color == clRed)
                marked = true;
        EXPECT_EQ(marked, c.marked);
    }
}

TEST(TreeDecor, TheEditedCellShowsNeitherSelectionNorText)
{
    Fixture f;
    f.tree.SetMiscOptions(f.tree.options().MiscOptions + TLTMiscOptions{toEditable});
    f.tree.OnGetText = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TVSTTextType, QString& text) {
        text = QStringLiteral("Meter");
    };
    f.tree.show();
    f.tree.SetFocusedNode(f.top[0]);
    f.tree.SetSelected(f.top[0], true);
    const auto rowZero = [&f](CanvasOp::Kind kind) {
        int n = 0;
        for (const CanvasOp& op : ofKind(f.record({poDrawSelection}), kind))
            n += op.rect.Top == 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(rowZero(CanvasOp::Text), 1);
    EXPECT_EQ(rowZero(CanvasOp::RoundRect), 1);
    ASSERT_TRUE(f.tree.EditNode(f.top[0], NoColumn));
    EXPECT_EQ(rowZero(CanvasOp::Text), 0);
    EXPECT_EQ(rowZero(CanvasOp::RoundRect), 0);
    f.tree.CancelEditNode();
    EXPECT_EQ(rowZero(CanvasOp::Text), 1);
}

TEST(TreeDecor, RubberBandShowsInThePicture)
{
    Fixture f;
    f.tree.FStates.include(tsDrawSelecting);
    f.tree.FStates.include(tsLeftButtonDown);
    f.tree.FNewSelRect = Rect(100, 40, 180, 120);
    f.tree.SetDrawSelectionMode(smBlendedRectangle);
    const QImage img = f.render();
    const QRgb base = f.tree.palette().color(QPalette::Base).rgb();
    EXPECT_NE(img.pixel(140, 60), base);
    EXPECT_NE(img.pixel(140, 110), base);
    EXPECT_EQ(img.pixel(60, 60), base);
    // The frame runs along the band's edge.
    EXPECT_EQ(
        img.pixel(100, 70),
        toQColor(f.tree.color(TLTColors::SelectionRectangleBorderColor), f.tree.palette()).rgb());
}

// The dotted band inverts the pixels of its dots, so that it shows on a plain row and on a
// selection alike; its gaps and everything off its edges keep the rows' own pixels.
TEST(TreeDecor, ADottedBandInvertsWhatLiesUnderItsDots)
{
    Fixture f;
    f.tree.SetSelectionOptions({toFullRowSelect});
    f.tree.SetSelected(f.top[0], true);
    f.tree.SetDrawSelectionMode(smDottedRectangle);
    f.tree.FStates.exclude(tsUseThemes);
    f.tree.FStates.include(tsDrawSelecting);
    f.tree.FNewSelRect = Rect(100, 10, 180, 60);
    const TLTInternalPaintOptions paint{poBackground, poDrawSelection};
    f.tree.FStates.include(tsLeftButtonDown);
    const QImage band = f.render(paint);
    f.tree.FStates.exclude(tsLeftButtonDown);
    const QImage plain = f.render(paint);
    const auto inverted = [](QRgb c) {
        return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
    };
    // Row 0 (selected) holds the top edge, rows 0 to 3 the sides, row 3 the bottom edge.
    ASSERT_NE(plain.pixel(140, 10), plain.pixel(140, 59));
    int dots = 0;
    int edgePixels = 0;
    for (int y = 0; y < band.height(); ++y) {
        for (int x = 0; x < band.width(); ++x) {
            const QRgb under = plain.pixel(x, y);
            const bool onEdge = x >= 100 && x < 180 && y >= 10 && y < 60
                                && (x == 100 || x == 179 || y == 10 || y == 59);
            if (!onEdge) {
                ASSERT_EQ(band.pixel(x, y), under) << x << "," << y;
                continue;
            }
            ++edgePixels;
            if (band.pixel(x, y) == inverted(under))
                ++dots;
            else
                ASSERT_EQ(band.pixel(x, y), under) << x << "," << y;
        }
    }
    EXPECT_GE(dots * 3, edgePixels);
    EXPECT_EQ(band.pixel(100, 10), inverted(plain.pixel(100, 10)));
}

TEST(TreeDecor, CustomLineStyleDrawsTheOwnersPattern)
{
    Fixture f;
    f.tree.SetPaintOptions(f.tree.options().PaintOptions - TLTPaintOptions{toThemeAware});
    // Every row: two pixels on, two off (clear bits draw).
    f.tree.OnGetLineStyle = [](TBaseLazyTree&, std::array<std::uint16_t, 8>& bits) {
        bits.fill(0x33);
    };
    f.tree.SetLineStyle(lsCustomStyle);
    const auto patterns = ofKind(f.record(), CanvasOp::PatternRect);
    ASSERT_FALSE(patterns.empty());
    EXPECT_EQ(patterns[0].bits[3], 0x33);
    EXPECT_TRUE(ofKind(f.record(), CanvasOp::PatternLine).empty());

    // A horizontal connector of a top-level row: pixels in pairs.
    const QImage img = f.render();
    const QRgb base = f.tree.palette().color(QPalette::Base).rgb();
    const int y = 8;  // row 0's connector at VAlign - 1
    std::string ink;
    for (int x = 10; x < 18; ++x)
        ink += img.pixel(x, y) != base ? '#' : '.';
    EXPECT_TRUE(ink == "##..##.." || ink == ".##..##." || ink == "..##..##" || ink == "#..##..#")
        << ink;
}

TEST(TreeDecor, LineHandlerMovesEachLevelsPiece)
{
    Fixture f;
    const auto before = ofKind(f.record(), CanvasOp::PatternLine);
    std::vector<int> levels;
    f.tree.OnBeforeDrawTreeLine = [&](TBaseLazyTree&, PLazyNode n, int level, int& x) {
        if (n == f.tree.GetFirstChild(f.top[1]))
            levels.push_back(level);
        x += 3;
    };
    const auto after = ofKind(f.record(), CanvasOp::PatternLine);
    ASSERT_EQ(after.size(), before.size());
    ASSERT_FALSE(after.empty());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].x1, before[i].x1 + 3) << i;
    // A child row with the root shown has two pieces: its parent's level and its own.
    EXPECT_EQ(levels, (std::vector<int>{0, 1}));
    f.tree.SetPaintOptions(f.tree.options().PaintOptions - TLTPaintOptions{toShowRoot});
    levels.clear();
    f.record();
    EXPECT_EQ(levels, (std::vector<int>{1}));
}

TEST(TreeDecor, ThemedButtonsComeFromTheStyleWhateverTheButtonStyle)
{
    Fixture f;
    f.tree.PrepareBitmaps(true, false);
    const QImage themed = f.tree.buttonImage(false, false, false);
    f.tree.SetPaintOptions(f.tree.options().PaintOptions - TLTPaintOptions{toThemeAware});
    ASSERT_FALSE(f.tree.FStates.contains(tsUseThemes));
    f.tree.PrepareBitmaps(true, false);
    const QImage plain = f.tree.buttonImage(false, false, false);
    EXPECT_NE(themed, plain);
    // The plain button: a frame in the line colour with a plus.
    EXPECT_NE(plain.pixel(4, 2), plain.pixel(1, 1));
    EXPECT_NE(plain.pixelColor(0, 0).alpha(), 0);
    // The style's glyph has no frame and nothing around it: the row shows through.
    EXPECT_EQ(themed.pixelColor(0, 0).alpha(), 0);

    // Triangles are the unthemed look; the theme draws its glyph over them.
    f.tree.SetButtonStyle(bsTriangle);
    const QImage triangle = f.tree.buttonImage(false, false, false);
    EXPECT_EQ(triangle.pixel(2, 4), qRgb(0, 0, 0));
    EXPECT_EQ(triangle.pixelColor(7, 1).alpha(), 0);
    f.tree.SetPaintOptions(f.tree.options().PaintOptions + TLTPaintOptions{toThemeAware});
    f.record();  // the next paint takes the theme's pictures
    EXPECT_EQ(f.tree.buttonImage(false, false, false), themed);
}

// Around the style's glyph a highlighted full row keeps its colour: no patch of the tree's
// own colour frames the glyph.
TEST(TreeDecor, AThemedButtonLetsTheSelectedRowShowAroundItsGlyph)
{
    Fixture f;
    ASSERT_TRUE(f.tree.FStates.contains(tsUseThemes));
    f.tree.SetSelectionOptions(f.tree.options().SelectionOptions
                               + TLTSelectionOptions{toFullRowSelect});
    f.tree.SetSelected(f.top[1], true);
    const QImage img = f.render({poBackground, poDrawSelection});
    const QRgb row = img.pixel(150, 27);
    ASSERT_NE(row, f.tree.palette().color(QPalette::Base).rgb());
    // The corners of the button's picture lie outside the glyph.
    const QRect row1 = f.tree.GetDisplayRect(f.top[1], NoColumn, false);
    TRect button;
    for (const CanvasOp& op : ofKind(f.record({poDrawSelection}), CanvasOp::Image))
        if (op.rect.Top >= row1.top() && op.rect.Bottom <= row1.bottom() + 1)
            button = op.rect;
    ASSERT_EQ(button.Width(), 9);
    for (QPoint corner :
         {QPoint(button.Left, button.Top), QPoint(button.Right - 1, button.Top),
          QPoint(button.Left, button.Bottom - 1), QPoint(button.Right - 1, button.Bottom - 1)})
        EXPECT_EQ(img.pixel(corner), row) << corner.x() << "," << corner.y();
}

// The plain plus button by fill mode: inside the frame the tree's colour, the window's colour
// (the tree has a colour of its own here), nothing, or a shade darkening downwards. Triangles
// ignore the fill mode.
TEST(TreeDecor, ButtonFillModesAndTrianglesIgnoringThem)
{
    Fixture f;
    f.tree.SetPaintOptions(f.tree.options().PaintOptions - TLTPaintOptions{toThemeAware});
    QPalette own = f.tree.palette();
    own.setColor(QPalette::Base, QColor(250, 250, 180));
    f.tree.setPalette(own);
    const QColor base = f.tree.palette().color(QPalette::Base);
    const QColor window = QApplication::palette().color(QPalette::Base);
    ASSERT_NE(base, window);
    const auto plus = [&f](TLTButtonFillMode mode) {
        f.tree.SetButtonFillMode(mode);
        f.tree.PrepareBitmaps(true, false);
        return f.tree.buttonImage(false, false, false);
    };
    EXPECT_EQ(plus(fmTreeColor).pixelColor(1, 1), base);
    EXPECT_EQ(plus(fmWindowColor).pixelColor(1, 1), window);
    EXPECT_EQ(plus(fmTransparent).pixelColor(1, 1).alpha(), 0);
    const QImage shaded = plus(fmShaded);
    EXPECT_EQ(shaded.pixelColor(1, 7).alpha(), 255);
    EXPECT_GT(shaded.pixelColor(1, 1).lightness(), shaded.pixelColor(1, 7).lightness());
    // Frame and stroke stay on every fill: the line colour and the node font's colour.
    EXPECT_EQ(shaded.pixel(0, 0), plus(fmTreeColor).pixel(0, 0));
    EXPECT_EQ(shaded.pixel(4, 2), plus(fmTreeColor).pixel(4, 2));
    EXPECT_EQ(shaded.pixel(0, 0),
              toQColor(f.tree.color(TLTColors::TreeLineColor), f.tree.palette()).rgb());
    EXPECT_EQ(shaded.pixel(4, 2), f.tree.NodeFontColor().rgb());
    // The hot pictures are the plain ones.
    const QImage plain = f.tree.buttonImage(false, false, false);
    EXPECT_EQ(f.tree.buttonImage(false, true, false), plain);
    EXPECT_EQ(f.tree.buttonImage(false, true, true), plain);

    f.tree.SetButtonStyle(bsTriangle);
    const QImage triangle = plus(fmTreeColor);
    for (TLTButtonFillMode mode : {fmWindowColor, fmShaded, fmTransparent})
        EXPECT_EQ(plus(mode), triangle) << int(mode);
}

TEST(TreeDecor, PicturesFollowTheThemeOptionAndThePalette)
{
    Fixture f;
    f.tree.SetMiscOptions(f.tree.options().MiscOptions + TLTMiscOptions{toCheckSupport});
    f.render();
    const QImage themed = f.tree.buttonImage(true, false, false);
    f.tree.SetPaintOptions(f.tree.options().PaintOptions - TLTPaintOptions{toThemeAware});
    f.render();
    const QImage plain = f.tree.buttonImage(true, false, false);
    EXPECT_NE(plain, themed);

    const QImage unchecked = f.tree.checkImages().images().image(9);
    QPalette pal = f.tree.palette();
    pal.setColor(QPalette::Base, QColor(0, 0, 90));
    pal.setColor(QPalette::Window, QColor(0, 0, 90));
    pal.setColor(QPalette::Button, QColor(0, 0, 90));
    f.tree.setPalette(pal);
    f.render();
    EXPECT_NE(f.tree.buttonImage(true, false, false), plain);
    EXPECT_NE(f.tree.checkImages().images().image(9), unchecked);
}

// The buttons are cached; a new line colour must reach the cached frames, not only the lines.
TEST(TreeDecor, ATreeLineColourChangeReframesTheCachedButtons)
{
    Fixture f;
    f.tree.SetPaintOptions(f.tree.options().PaintOptions - TLTPaintOptions{toThemeAware});
    f.render();
    f.tree.Colors().SetColor(TLTColors::TreeLineColor, 0x000000FF);
    f.render();
    EXPECT_EQ(f.tree.buttonImage(false, false, false).pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(f.tree.buttonImage(true, false, false).pixel(0, 0), qRgb(255, 0, 0));
}

TEST(TreeDecor, OwnerDrawnButtonsReplaceAllSix)
{
    Fixture f;
    f.tree.OnPrepareButtonBitmaps = [](TBaseLazyTree&, QImage& minus, QImage& plus,
                                       QImage& hotMinus, QImage& hotPlus, QImage&, QImage&,
                                       QSize& size) {
        EXPECT_EQ(size, QSize(9, 9));
        minus.fill(Qt::green);
        plus.fill(Qt::blue);
        hotMinus.fill(Qt::yellow);
        hotPlus.fill(Qt::cyan);
    };
    f.tree.PrepareBitmaps(true, false);
    EXPECT_EQ(f.tree.buttonImage(true, false, false).pixel(4, 4), QColor(Qt::green).rgb());
    EXPECT_EQ(f.tree.buttonImage(false, false, false).pixel(4, 4), QColor(Qt::blue).rgb());
    EXPECT_EQ(f.tree.buttonImage(true, true, false).pixel(4, 4), QColor(Qt::yellow).rgb());
    EXPECT_EQ(f.tree.buttonImage(false, true, false).pixel(4, 4), QColor(Qt::cyan).rgb());
    // The selected-hot pictures were left as handed: transparent.
    EXPECT_EQ(f.tree.buttonImage(false, true, true).pixelColor(4, 4).alpha(), 0);
}

TEST(TreeDecor, OwnerSizedButtonsAreDrawnWholeAndPlacedByTheirSize)
{
    Fixture f;
    const auto solid = [](QColor colour) {
        QImage img(13, 13, QImage::Format_ARGB32_Premultiplied);
        img.fill(colour);
        return img;
    };
    f.tree.OnPrepareButtonBitmaps = [&](TBaseLazyTree&, QImage& minus, QImage& plus,
                                        QImage& hotMinus, QImage&, QImage&, QImage&, QSize& size) {
        size = QSize(13, 13);
        minus = solid(Qt::red);
        plus = solid(Qt::blue);
        // Left at the size it was handed: padded to the answered one.
        hotMinus.fill(Qt::green);
    };
    f.tree.PrepareBitmaps(true, false);
    EXPECT_EQ(f.tree.buttonImage(true, false, false).size(), QSize(13, 13));
    const QImage hot = f.tree.buttonImage(true, true, false);
    ASSERT_EQ(hot.size(), QSize(13, 13));
    EXPECT_EQ(hot.pixel(8, 8), QColor(Qt::green).rgb());
    EXPECT_EQ(hot.pixelColor(12, 12).alpha(), 0);

    // The expanded row (18 .. 36) shows the whole 13 x 13 minus picture, centred on the row.
    const QImage img = f.render();
    QRect red;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == QColor(Qt::red).rgb())
                red |= QRect(x, y, 1, 1);
    EXPECT_EQ(red.size(), QSize(13, 13));
    EXPECT_EQ(red.top(), 18 + 2);

    // An empty answer keeps the tree's own size.
    f.tree.OnPrepareButtonBitmaps = [](TBaseLazyTree&, QImage&, QImage&, QImage&, QImage&, QImage&,
                                       QImage&, QSize& size) { size = QSize(0, 0); };
    f.tree.PrepareBitmaps(true, false);
    EXPECT_EQ(f.tree.buttonImage(false, false, false).size(), QSize(9, 9));
}

TEST(TreeDecor, CustomCheckPicturesAndAKindChangeRebuildTheSet)
{
    Fixture f;
    f.tree.SetMiscOptions(f.tree.options().MiscOptions + TLTMiscOptions{toCheckSupport});
    f.tree.SetCheckType(f.top[0], ctCheckBox);
    const int systemSize = f.tree.checkImages().images().Width();
    const QImage systemUnchecked = f.tree.checkImages().images().image(9);

    TImageList custom(12, 12);
    for (int i = 0; i < 25; ++i) {
        QImage img(12, 12, QImage::Format_ARGB32);
        img.fill(QColor(i * 10, 0, 0));
        custom.Add(img);
    }
    f.tree.SetCustomCheckImages(&custom);
    // Not used until the kind asks for it.
    EXPECT_EQ(f.tree.checkImages().images().Width(), systemSize);
    f.tree.SetCheckImageKind(ckCustom);
    EXPECT_EQ(f.tree.checkImages().images().Width(), 12);
    const QImage img = f.render();
    const QRect row = f.tree.GetDisplayRect(f.top[0], NoColumn, false);
    bool found = false;
    for (int x = 0; x < 60 && !found; ++x)
        found = img.pixel(x, row.top() + 6) == qRgb(90, 0, 0);  // image 9: unchecked normal
    EXPECT_TRUE(found);

    f.tree.SetCheckImageKind(ckSystemFlat);
    EXPECT_EQ(f.tree.checkImages().images().Width(), systemSize);
    f.tree.SetCheckImageKind(ckSystemDefault);
    EXPECT_EQ(f.tree.checkImages().images().image(9), systemUnchecked);
    // Without a custom list the custom kind draws no check pictures, and never crashes.
    f.tree.SetCustomCheckImages(nullptr);
    f.tree.SetCheckImageKind(ckCustom);
    EXPECT_EQ(f.tree.checkImages().images().Count(), 0);
    // Only the button of the expanded row is a picture.
    EXPECT_EQ(ofKind(f.record(), CanvasOp::Image).size(), 1u);
}

// The tree draws from its own copy of the owner's check pictures: when the owner changes them,
// the copy is taken again and the tree repaints.
TEST(TreeDecor, ChangedCustomCheckPicturesAreDrawn)
{
    Fixture f;
    f.tree.SetMiscOptions(f.tree.options().MiscOptions + TLTMiscOptions{toCheckSupport});
    f.tree.SetCheckType(f.top[0], ctCheckBox);
    const auto filled = [](QColor colour) {
        TImageList list(12, 12);
        for (int i = 0; i < 25; ++i) {
            QImage img(12, 12, QImage::Format_ARGB32);
            img.fill(colour);
            list.Add(img);
        }
        return list;
    };
    TImageList custom = filled(QColor(200, 0, 0));
    f.tree.SetCustomCheckImages(&custom);
    f.tree.SetCheckImageKind(ckCustom);
    const QRect row = f.tree.GetDisplayRect(f.top[0], NoColumn, false);
    const auto shows = [&](QRgb colour) {
        const QImage img = f.render();
        for (int x = 0; x < 60; ++x)
            if (img.pixel(x, row.top() + 6) == colour)
                return true;
        return false;
    };
    ASSERT_TRUE(shows(qRgb(200, 0, 0)));
    custom = filled(QColor(0, 0, 200));
    EXPECT_TRUE(shows(qRgb(0, 0, 200)));
    EXPECT_FALSE(shows(qRgb(200, 0, 0)));
}

// A picture added to the tree's image list repaints the tree.
TEST(TreeDecor, AChangeOfTheImageListRepaintsTheTree)
{
    Fixture f;
    TImageList images(16, 16);
    f.tree.SetImages(&images);
    f.tree.show();
    QApplication::processEvents();
    PaintRegions probe;
    f.tree.viewport()->installEventFilter(&probe);
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::green);
    images.Add(img);
    QApplication::processEvents();
    f.tree.viewport()->removeEventFilter(&probe);
    EXPECT_FALSE(probe.painted.isEmpty());
}

// A derived tree supplies the pictures of a kind; a kind it leaves to the base keeps the
// built-in set.
class OwnChecksTree : public DecorTree {
public:
    std::shared_ptr<const TCheckImageSet> GetCheckImageListFor(TCheckImageKind kind) override
    {
        if (kind != ckXP)
            return DecorTree::GetCheckImageListFor(kind);
        TImageList own(10, 10);
        for (int i = 0; i < 25; ++i) {
            QImage img(10, 10, QImage::Format_ARGB32);
            img.fill(QColor(0, i * 10, 0));
            own.Add(img);
        }
        return std::make_shared<TCheckImageSet>(own);
    }
};

TEST(TreeDecor, DerivedTreeSuppliesTheCheckPicturesOfAKind)
{
    OwnChecksTree tree;
    const int builtIn = tree.checkImages().images().Width();
    tree.SetCheckImageKind(ckXP);
    EXPECT_EQ(tree.checkImages().images().Width(), 10);
    EXPECT_EQ(tree.checkImages().images().image(9).pixel(5, 5), qRgb(0, 90, 0));
    tree.SetCheckImageKind(ckSystemDefault);
    EXPECT_EQ(tree.checkImages().images().Width(), builtIn);
    EXPECT_EQ(tree.GetCheckImageListFor(ckCustom), nullptr);
}

// Setting every node's check state shows the wait cursor while it runs, and only then.
TEST(TreeDecor, CheckStateForAllShowsTheWaitCursorWhileItRuns)
{
    Fixture f;
    f.tree.SetMiscOptions(f.tree.options().MiscOptions + TLTMiscOptions{toCheckSupport});
    for (PLazyNode node : f.top)
        f.tree.SetCheckType(node, ctCheckBox);
    std::vector<Qt::CursorShape> seen;
    f.tree.OnChecked = [&seen](LazyTreeModel&, PLazyNode) {
        const QCursor* cursor = QApplication::overrideCursor();
        seen.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
    };
    f.tree.SetCheckStateForAll(csCheckedNormal, false, false);
    ASSERT_FALSE(seen.empty());
    for (Qt::CursorShape shape : seen)
        EXPECT_EQ(shape, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The whole picture as a user sees it: check boxes, lines, level icons, a selection over a
// tiled background. ZFW_DUMP_PNG=1 writes it to /tmp for a look.
TEST(TreeDecor, DecoratedTreeAsAUserSeesIt)
{
    Fixture f;
    TImageList icons(16, 16);
    for (QColor c : {QColor(200, 120, 0), QColor(0, 130, 160)}) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(c);
        icons.Add(img);
    }
    f.tree.SetImages(&icons);
    f.tree.OnGetImageIndex = [](TBaseLazyTree& t, PLazyNode n, TLTImageKind kind, TColumnIndex,
                                bool&, int& index) {
        if (kind == ikNormal || kind == ikSelected)
            index = int(t.GetNodeLevel(n));
    };
    f.tree.OnGetText = [](TBaseLazyTree& t, PLazyNode n, TColumnIndex, TVSTTextType,
                          QString& text) {
        text = QStringLiteral("%1 %2")
                   .arg(t.GetNodeLevel(n) == 0 ? QStringLiteral("Slave") : QStringLiteral("Record"))
                   .arg(n->Index);
    };
    // Widths measured before the texts were known ("Node") are measured again.
    f.tree.ReinitNode(nullptr, true);
    f.tree.SetMiscOptions(f.tree.options().MiscOptions + TLTMiscOptions{toCheckSupport});
    for (PLazyNode n = f.tree.GetFirst(); n; n = f.tree.GetNext(n))
        f.tree.SetCheckType(n, ctTriStateCheckBox);
    f.tree.SetCheckState(f.tree.GetFirstChild(f.top[1]), csCheckedNormal);
    QImage stripes(8, 8, QImage::Format_RGB32);
    stripes.fill(QColor(250, 250, 235));
    for (int x = 0; x < 8; ++x)
        stripes.setPixel(x, 0, qRgb(225, 235, 250));
    f.showBackground(stripes, false);
    PLazyNode selected = f.tree.GetLastChild(f.top[1]);
    f.tree.SetSelected(selected, true);
    const QImage img = f.render({poBackground, poDrawSelection, poDrawFocusRect, poGridLines});
    if (qEnvironmentVariableIsSet("ZFW_DUMP_PNG"))
        img.save(QStringLiteral("/tmp/lazytree-decorated.png"));
    // The selected record's text sits on the selection mark, the picture shows beside it and
    // in the rows below.
    const auto marks = ofKind(f.record({poBackground, poDrawSelection}), CanvasOp::RoundRect);
    ASSERT_EQ(marks.size(), 1u);
    const TRect mark = marks[0].rect;
    const QRgb selection =
        toQColor(f.tree.color(TLTColors::UnfocusedSelectionColor), f.tree.palette()).rgb();
    EXPECT_EQ(img.pixel(mark.Left + 2, mark.Top + 2), selection);
    EXPECT_EQ(img.pixel(mark.Right + 20, mark.Top + 1), qRgb(250, 250, 235));
    EXPECT_EQ(img.pixel(mark.Right + 20, 96), qRgb(225, 235, 250));
    // The checked record's parent is mixed, and the record's icon is the second level's.
    EXPECT_EQ(f.top[1]->CheckState, csMixedNormal);
    const QRect row = f.tree.GetDisplayRect(selected, NoColumn, false);
    bool icon = false;
    for (int x = 0; x < 200 && !icon; ++x)
        icon = img.pixel(x, row.top() + 9) == qRgb(0, 130, 160);
    EXPECT_TRUE(icon);
}

struct DrawnKindCase {
    std::string name;
    TCheckImageKind kind;
    bool followsPalette;
};

class TreeDrawnCheckKinds : public ::testing::TestWithParam<DrawnKindCase> {};

int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// Each look has the 25 forms of the index table, and the forms a user must tell apart differ.
TEST_P(TreeDrawnCheckKinds, TwentyFiveDistinctForms)
{
    const TCheckImageSet set(GetParam().kind, QPalette());
    const TImageList& list = set.images();
    ASSERT_EQ(list.Count(), 25);
    EXPECT_EQ(list.Width(), 16);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(list.image(0).pixelColor(x, 8).alpha(), 0);
    const std::pair<int, int> apart[] = {
        {9, 13},   // check box off / on
        {13, 17},  // on / mixed
        {9, 17},   // off / mixed
        {1, 5},    // radio off / on
        {1, 9},    // radio / check box
        {9, 10},   // normal / hot
        {9, 11},   // normal / pressed
        {13, 16},  // on / on disabled
        {21, 23},  // push button normal / pressed
    };
    for (auto [a, b] : apart)
        EXPECT_GT(differingPixels(list.image(a), list.image(b)), 3) << a << " vs " << b;

    // The palette's colours show in every look but the one with colours of its own.
    QPalette other;
    other.setColor(QPalette::Base, QColor(10, 20, 30));
    other.setColor(QPalette::Button, QColor(10, 20, 30));
    other.setColor(QPalette::Text, QColor(200, 0, 200));
    other.setColor(QPalette::Shadow, QColor(200, 0, 200));
    const TCheckImageSet recoloured(GetParam().kind, other);
    EXPECT_EQ(differingPixels(list.image(13), recoloured.images().image(13)) > 0,
              GetParam().followsPalette);
}

const DrawnKindCase kDrawnKinds[] = {
    {"LightCheck", ckLightCheck, true},
    {"DarkCheck", ckDarkCheck, true},
    {"LightTick", ckLightTick, true},
    {"DarkTick", ckDarkTick, true},
    {"Flat", ckFlat, true},
    {"XP", ckXP, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeDrawnCheckKinds, ::testing::ValuesIn(kDrawnKinds), CaseName());

// The style draws no push button of check box size: the system's sets take the tree's own flat
// (flat set) or dark (default set) push buttons, centred in their square.
TEST(TreeDecor, TheSystemSetsTakeTheTreesOwnPushButtonsCentred)
{
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(20, 160, 40));
    Fixture f;
    for (bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "flat" : "default");
        const TCheckImageSet system(f.tree.style(), pal, flat);
        const TCheckImageSet own(flat ? ckFlat : ckDarkCheck, pal);
        ASSERT_EQ(system.images().Count(), 25);
        const int size = system.images().Width();
        const int shift = (own.images().Width() - size) / 2;
        for (int i = 21; i <= 24; ++i) {
            const QImage& face = system.images().image(i);
            const QImage& wanted = own.images().image(i);
            int differing = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const QPoint from(x + shift, y + shift);
                    if (wanted.rect().contains(from))
                        differing += face.pixel(x, y) != wanted.pixel(from) ? 1 : 0;
                }
            EXPECT_EQ(differing, 0) << i;
        }
    }
}

// The style's pictures of a disabled box, radio button or mixed box look disabled, in both
// system sets: an inactive node must not show an enabled box.
TEST(TreeDecor, TheSystemSetsGreyTheirDisabledForms)
{
    Fixture f;
    for (bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "flat" : "default");
        const TCheckImageSet system(f.tree.style(), f.tree.palette(), flat);
        const TImageList& list = system.images();
        // Normal form and its disabled form: radio off, radio on, box off, box on, mixed.
        for (auto [normal, disabled] : {std::pair{1, 4}, {5, 8}, {9, 12}, {13, 16}, {17, 20}})
            EXPECT_GT(differingPixels(list.image(normal), list.image(disabled)), 3)
                << normal << " vs " << disabled;
    }
}

// A themed tree with the system's default pictures draws its push buttons as the style's
// buttons with the utility list's arrow over them; unthemed, the picture of the set alone.
TEST(TreeDecor, AThemedTreeDrawsTheStylesPushButton)
{
    Fixture f;
    f.tree.SetMiscOptions(f.tree.options().MiscOptions + TLTMiscOptions{toCheckSupport});
    f.tree.SetCheckType(f.top[0], ctButton);
    f.tree.SetCheckImageKind(ckSystemDefault);
    // The pictures drawn in the first row, in order, with their top left corners.
    const auto buttonPictures = [&f] {
        std::vector<std::pair<qint64, QPoint>> pictures;
        for (const CanvasOp& op : ofKind(f.record(), CanvasOp::Image))
            if (op.rect.Top < 18)
                pictures.emplace_back(op.imageKey, QPoint(op.rect.Left, op.rect.Top));
        return pictures;
    };
    f.tree.SetPaintOptions(f.tree.options().PaintOptions - TLTPaintOptions{toThemeAware});
    auto plain = buttonPictures();
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].first, f.tree.checkImages().images().image(21).cacheKey());
    f.tree.SetPaintOptions(f.tree.options().PaintOptions + TLTPaintOptions{toThemeAware});
    auto themed = buttonPictures();
    ASSERT_EQ(themed.size(), 2u);
    EXPECT_NE(themed[0].first, 0);
    EXPECT_NE(themed[0].first, f.tree.checkImages().images().image(21).cacheKey());
    const QImage& arrow = f.tree.Header().utilityImages().image(
        THeaderUtilityImages::SortDescendingThemed);
    EXPECT_EQ(themed[1].first, arrow.cacheKey());
    // Centred on the face.
    const int shift = (f.tree.checkImages().images().Width() - arrow.width()) / 2;
    EXPECT_EQ(themed[1].second, themed[0].second + QPoint(shift, shift));
}

TEST(TreeDecor, ADrawnKindIsUsedByTheTree)
{
    Fixture f;
    f.tree.SetCheckImageKind(ckDarkTick);
    const TImageList& list = f.tree.checkImages().images();
    EXPECT_EQ(list.Width(), 16);
    EXPECT_EQ(list.image(13), TCheckImageSet(ckDarkTick, f.tree.palette()).images().image(13));
}

}  // namespace
}  // namespace zfw::test
