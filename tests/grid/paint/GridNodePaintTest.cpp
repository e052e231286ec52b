// Node rows as pixels: the glyph in each look, its sign following the state, the node colours,
// the pictures of the picture look, and the tree lines of the rows a node covers.
//
// Fixture: the 5 x 6 look grid (one fixed row and column of 60 x 22 px) with a node at row 1
// covering rows 1-3 and a plain row 4 below it; the tree in pure red so its pixels are told
// apart from the grid lines.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "grid/paint/GridNodePaint.h"

#include "LookGrid.h"
#include "support/CaseName.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr TColor kTree = 0x0000FF;  // red
constexpr TColor kSign = 0xFF0000;  // blue
constexpr TColor kFill = 0x00FF00;  // green

struct NodeGrid : test::LookGrid {
    NodeGrid()
    {
        grid->CellNode.SetTreeColor(kTree);
        grid->CellNode.NodeColor = kSign;
        grid->CellNode.Color = kFill;
        grid->AddNode(1, 3);
    }

    // The glyph's middle in row ARow of a level-1 node: on the tree line, mid-height.
    QPoint glyphCentre(int ARow) const
    {
        const TRect r = grid->CellRect(0, ARow);
        return {NodeLineX(r.Left, 1, grid->CellNode.NodeIndent()) + 1, r.Top + r.Height() / 2 + 1};
    }

    // The glyph's square, 9 x 9 around its middle plus a pixel of room.
    QImage glyphPicture() const
    {
        const QPoint c = glyphCentre(1);
        const QPoint at = grid->viewport()->mapTo(grid.get(), c);
        return render().copy(at.x() - 8, at.y() - 7, 17, 14);
    }

    int count(const QImage& image, TColor color) const
    {
        const QRgb want = qRgb(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == want ? 1 : 0;
        return n;
    }
};

struct LookCase {
    const char* name;
    TNodeType type;
    bool drawsNodeColor;   // a sign or a frame in NodeColor
    bool signInNodeColor;  // the plus has more pixels in NodeColor than the minus
    bool fillInColor;      // the glyph is filled with Color while contracted
};

// The 3D look and the picture look without its pictures show the state by a raised or a
// sunken box, without a sign.
const LookCase kLooks[] = {
    {"Flat", TNodeType::cnFlat, true, true, true},
    {"ThreeD", TNodeType::cn3D, false, false, true},
    {"XP", TNodeType::cnXP, true, true, false},
    {"Leaf", TNodeType::cnLeaf, true, false, true},
    {"GlyphWithoutPictures", TNodeType::cnGlyph, false, false, false},
};

class NodeGlyphLook : public ::testing::TestWithParam<LookCase> {};

// Every look draws a glyph, and its picture changes when the node folds.
TEST_P(NodeGlyphLook, DrawsAndShowsTheState)
{
    const LookCase& c = GetParam();
    NodeGrid g;
    g.grid->CellNode.SetNodeType(c.type);
    g.savePng(QStringLiteral("node-%1-open").arg(c.name));
    const QImage open = g.glyphPicture();
    if (c.drawsNodeColor) {
        EXPECT_GT(g.count(open, kSign), 0) << "no sign or frame in NodeColor";
    }

    g.grid->ContractNode(1);
    g.savePng(QStringLiteral("node-%1-folded").arg(c.name));
    const QImage folded = g.glyphPicture();
    EXPECT_NE(open, folded);
    if (c.signInNodeColor) {
        EXPECT_GT(g.count(folded, kSign), g.count(open, kSign)) << "the plus has its upright";
    }
    if (c.fillInColor) {
        EXPECT_GT(g.count(folded, kFill), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, NodeGlyphLook, ::testing::ValuesIn(kLooks), CaseName());

// The flat box is 8 x 8, 4 pixels right of the glyph's left (half an indent and 4 before the
// level's indent), its sign 2 pixels in; the tree line stands half an indent into the level,
// reaching 6 pixels down from the top and on from the middle.
TEST(NodeGlyphLooks, FlatBoxSignAndLinesWhereTheLevelPutsThem)
{
    for (const bool contracted : {true, false}) {
        NodeGlyphInput in;
        in.cell = {0, 0, 60, 22};
        in.level = 2;
        in.indent = 13;
        in.type = TNodeType::cnFlat;
        in.color = kFill;
        in.nodeColor = kSign;
        in.contracted = contracted;
        in.showTree = true;
        in.treeColor = kTree;
        in.lineUp = true;
        in.lineDown = true;
        RecordingCanvas canvas;
        PaintNodeGlyph(canvas, in);
        // The glyph's left: 2 x 13 - 6 - 4 = 16; the line: 13 + 6 + 2 = 21.
        const TRect box{20, 7, 28, 15};
        std::vector<CanvasOp> want(4);
        want[0].kind = want[1].kind = CanvasOp::Line;
        want[0].x1 = want[0].x2 = want[1].x1 = want[1].x2 = 21;
        want[0].y2 = 6;
        want[1].y1 = 11;
        want[1].y2 = 22;
        want[0].color = want[1].color = kTree;
        want[2].kind = CanvasOp::Fill;
        want[2].rect = box;
        want[2].color = kFill;
        want[3].kind = CanvasOp::Frame;
        want[3].rect = box;
        want[3].color = kSign;
        CanvasOp minus;
        minus.kind = CanvasOp::Line;
        minus.x1 = 22;
        minus.x2 = 27;
        minus.y1 = minus.y2 = 11;
        minus.color = kSign;
        want.push_back(minus);
        if (contracted) {
            CanvasOp upright = minus;
            upright.x1 = upright.x2 = 24;
            upright.y1 = 9;
            upright.y2 = 14;
            want.push_back(upright);
        }
        EXPECT_EQ(canvas.ops(), want) << contracted;
    }
}

TEST(NodeGlyphLooks, EachLookIsItsOwn)
{
    std::vector<QImage> pictures;
    for (const LookCase& c : kLooks) {
        NodeGrid g;
        g.grid->CellNode.SetNodeType(c.type);
        pictures.push_back(g.glyphPicture());
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << kLooks[i].name << " vs " << kLooks[j].name;
}

TEST(NodeGlyphLooks, PictureLookDrawsThePictureOfTheState)
{
    NodeGrid g;
    QImage expand(10, 10, QImage::Format_ARGB32);
    expand.fill(Qt::yellow);
    QImage contract(10, 10, QImage::Format_ARGB32);
    contract.fill(Qt::cyan);
    g.grid->CellNode.ExpandGlyph = expand;
    g.grid->CellNode.ContractGlyph = contract;
    g.grid->CellNode.SetNodeType(TNodeType::cnGlyph);
    const QPoint c = g.glyphCentre(1);
    // An open node shows the picture that contracts it, a folded one the one that expands it.
    EXPECT_EQ(g.pixel(g.render(), c.x(), c.y()), TColor(0xFFFF00));  // cyan
    g.grid->ContractNode(1);
    EXPECT_EQ(g.pixel(g.render(), c.x(), c.y()), TColor(0x00FFFF));  // yellow
}

TEST(NodeGlyphLooks, NoGlyphOnPlainRows)
{
    NodeGrid g;
    const QImage image = g.render();
    const TRect plain = g.grid->CellRect(0, 4);
    const TRect node = g.grid->CellRect(0, 1);
    auto signs = [&](const TRect& r) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += g.pixel(image, x, y) == kSign ? 1 : 0;
        return n;
    };
    EXPECT_GT(signs(node), 0);
    EXPECT_EQ(signs(plain), 0);
}

// Tree pixels of a row's column-0 cell in a band of columns and of lines (offsets from the
// cell's left and top).
int treeIn(const NodeGrid& g, const QImage& image, int ARow, int x0, int x1, int y0, int y1)
{
    const TRect r = g.grid->CellRect(0, ARow);
    int n = 0;
    for (int y = r.Top + y0; y < r.Top + y1; ++y)
        for (int x = r.Left + x0; x < r.Left + x1; ++x)
            n += g.pixel(image, x, y) == kTree ? 1 : 0;
    return n;
}

// The covered rows draw the branch: row 2 goes on down, row 3 (the last) stops at its middle
// and both turn right; the plain row 4 draws none.
TEST(NodeTreeLines, BranchesOfTheCoveredRows)
{
    NodeGrid g;
    g.savePng(QStringLiteral("node-tree"));
    const QImage image = g.render();
    const int h = g.grid->CellRect(0, 2).Height();
    const int w = g.grid->CellRect(0, 2).Width();
    EXPECT_GT(treeIn(g, image, 2, 0, 14, 0, h / 3), 0);
    EXPECT_GT(treeIn(g, image, 2, 0, 14, h - h / 3, h), 0);
    EXPECT_GT(treeIn(g, image, 2, 20, w - 4, 0, h), 0) << "the branch to the right";
    EXPECT_GT(treeIn(g, image, 3, 0, 14, 0, h / 3), 0);
    EXPECT_EQ(treeIn(g, image, 3, 0, 14, h - h / 3, h), 0) << "the last row ends its line";
    EXPECT_GT(treeIn(g, image, 3, 20, w - 4, 0, h), 0);
    EXPECT_EQ(treeIn(g, image, 4, 0, w, 0, h), 0);
}

TEST(NodeTreeLines, NoneWithoutShowTree)
{
    NodeGrid g;
    g.grid->CellNode.SetShowTree(false);
    const QImage image = g.render();
    int red = 0;
    for (int ARow = 1; ARow < 6; ++ARow) {
        const TRect r = g.grid->CellRect(0, ARow);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                red += g.pixel(image, x, y) == kTree ? 1 : 0;
    }
    EXPECT_EQ(red, 0);
}

// A short branch ends a few pixels past the row's indent; the full one reaches the edge.
TEST(NodeTreeLines, ShortBranchWithoutShowTreeFull)
{
    NodeGrid g;
    g.grid->CellNode.SetShowTreeFull(false);
    const int h = g.grid->CellRect(0, 2).Height();
    const int w = g.grid->CellRect(0, 2).Width();
    EXPECT_EQ(treeIn(g, g.render(), 2, w - 10, w - 2, 0, h), 0);
    g.grid->CellNode.SetShowTreeFull(true);
    EXPECT_GT(treeIn(g, g.render(), 2, w - 10, w - 2, 0, h), 0);
}

// A sub-node inside a node: rows 2 and 3 stand at level 2 inside the node of row 1. The
// enclosing level's line passes through them only with ShowTreeFull.
TEST(NodeTreeLines, EnclosingLevelThroughTheSubNodeOnlyWithShowTreeFull)
{
    NodeGrid g;
    g.grid->RemoveNode(1);
    g.grid->AddNode(1, 4);
    g.grid->AddNode(2, 2);
    const int x = NodeLineX(0, 1, g.grid->CellNode.NodeIndent());
    const int h = g.grid->CellRect(0, 3).Height();
    g.savePng(QStringLiteral("node-tree-nested-full"));
    QImage image = g.render();
    EXPECT_GT(treeIn(g, image, 3, x - 1, x + 2, 0, h), 0);
    EXPECT_GT(treeIn(g, image, 4, x - 1, x + 2, 0, h), 0) << "the node's own rows keep it";
    g.grid->CellNode.SetShowTreeFull(false);
    g.savePng(QStringLiteral("node-tree-nested-short"));
    image = g.render();
    EXPECT_EQ(treeIn(g, image, 2, x - 1, x + 2, 0, h), 0);
    EXPECT_EQ(treeIn(g, image, 3, x - 1, x + 2, 0, h), 0);
    EXPECT_GT(treeIn(g, image, 4, x - 1, x + 2, 0, h), 0) << "the node's own rows keep it";
}

}  // namespace
}  // namespace zfw
