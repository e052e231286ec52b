// Painting: the recorded drawing of rows (lines, buttons, check boxes, images, text) and pixel
// probes of the picture a user sees.

#include "support/CaseName.h"
#include "tree/LazyTreesString.h"
#include "tree/LazyTreesUtils.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

class PaintTreeProbe : public TLazyStringTree {
public:
    using TBaseLazyTree::clientWidth;
    using TBaseLazyTree::focusedColumnIndex;
    using TBaseLazyTree::GetImageSize;
    using TBaseLazyTree::HasImage;
};

// Two slaves with two records each; the second slave collapsed. Every node has a check box
// and the level's image.
struct ScanTree {
    std::unique_ptr<PaintTreeProbe> tree = std::make_unique<PaintTreeProbe>();
    TImageList images{16, 16};
    std::vector<PLazyNode> slaves;

    ScanTree(int records = 2, int details = 0)
    {
        for (QColor c : {QColor(200, 0, 0), QColor(0, 150, 0), QColor(0, 0, 200)}) {
            QImage img(16, 16, QImage::Format_ARGB32);
            img.fill(c);
            images.Add(img);
        }
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetMiscOptions(tree->options().MiscOptions + TLTMiscOptions{toCheckSupport});
        tree->SetSelectionOptions({toMultiSelect});
        tree->SetImages(&images);
        tree->SetAnimationDuration(0);
        tree->OnGetText = [](TBaseLazyTree& t, PLazyNode n, TColumnIndex, TVSTTextType type,
                             QString& text) {
            if (type != ttNormal)
                return;
            const int level = int(t.GetNodeLevel(n));
            text = (level == 0   ? QStringLiteral("Slave %1")
                    : level == 1 ? QStringLiteral("Record %1")
                                 : QStringLiteral("Detail %1"))
                       .arg(n->Index);
        };
        tree->OnGetImageIndex = [](TBaseLazyTree& t, PLazyNode n, TLTImageKind kind, TColumnIndex,
                                   bool&, int& index) {
            if (kind == ikNormal || kind == ikSelected)
                index = int(t.GetNodeLevel(n));
        };
        for (int s = 0; s < 2; ++s) {
            PLazyNode slave = tree->AddChild(nullptr);
            tree->SetCheckType(slave, ctTriStateCheckBox);
            for (int r = 0; r < records; ++r) {
                PLazyNode record = tree->AddChild(slave);
                tree->SetCheckType(record, ctTriStateCheckBox);
                for (int d = 0; d < details; ++d)
                    tree->SetCheckType(tree->AddChild(record), ctCheckBox);
            }
            slaves.push_back(slave);
        }
        tree->SetExpanded(slaves[0], true);
        tree->resize(300, 200);
    }

    QImage render()
    {
        QImage img(tree->viewport()->size(), QImage::Format_ARGB32);
        img.fill(Qt::magenta);
        QPainter p(&img);
        QPainterCanvas canvas(p, tree->palette());
        tree->PaintTree(canvas, TRect::fromQRect(QRect(QPoint(0, 0), img.size())), QPoint(0, 0),
                        {poBackground, poDrawSelection, poDrawFocusRect, poGridLines});
        p.end();
        return img;
    }

    std::vector<CanvasOp> record(TLTInternalPaintOptions options = {poDrawSelection})
    {
        RecordingCanvas canvas(tree->palette());
        tree->PaintTree(canvas, Rect(0, 0, 300, 200), QPoint(0, 0),
                        options + TLTInternalPaintOptions{poUnbuffered});
        return canvas.ops();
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

TEST(TreePaint, RowsDrawCheckBoxImageAndTextInReadingOrder)
{
    ScanTree f;
    const auto ops = f.record();
    // Three shown rows: slave 0, its two records, slave 1 (collapsed): four texts.
    const auto texts = ofKind(ops, CanvasOp::Text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Slave 0");
    EXPECT_EQ(texts[1].text, "Record 0");
    EXPECT_EQ(texts[3].text, "Slave 1");
    // Per row: the check box image, then the level image, then the text, left to right.
    const auto images = ofKind(ops, CanvasOp::Image);
    const int indent = f.tree->Indent();
    // Row 1 (a record): the button-less level, check box behind two indents.
    std::vector<CanvasOp> row1;
    for (const CanvasOp& op : images)
        if (op.rect.Top >= 18 && op.rect.Bottom <= 36)
            row1.push_back(op);
    ASSERT_EQ(row1.size(), 2u);
    EXPECT_LT(row1[0].rect.Left, row1[1].rect.Left);
    EXPECT_GE(row1[0].rect.Left, 2 * indent);
    EXPECT_LT(row1[1].rect.Right, texts[1].rect.Left + 8);
}

TEST(TreePaint, WithoutRootLinesTopLevelRowsHaveNeitherIndentNorButton)
{
    ScanTree f;
    const auto withRoot = ofKind(f.record(), CanvasOp::Text);
    f.tree->SetPaintOptions(f.tree->options().PaintOptions - TLTPaintOptions{toShowRoot});
    const auto ops = f.record();
    const auto texts = ofKind(ops, CanvasOp::Text);
    ASSERT_EQ(withRoot.size(), 4u);
    ASSERT_EQ(texts.size(), 4u);
    // Every row moves one indent left, and a record stays one indent right of its slave.
    const int indent = f.tree->Indent();
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].rect.Left, withRoot[i].rect.Left - indent) << i;
    EXPECT_EQ(texts[1].rect.Left - texts[0].rect.Left, indent);
    // The painted text is where a click finds the label.
    THitInfo hit;
    f.tree->GetHitTestInfoAt(texts[0].rect.Left + 2, 9, true, hit);
    EXPECT_EQ(hit.HitNode, f.slaves[0]);
    EXPECT_TRUE(hit.HitPositions.contains(hiOnItemLabel));
    // The slave row shows its check box and picture only: no button.
    int slaveImages = 0;
    for (const CanvasOp& op : ofKind(ops, CanvasOp::Image))
        if (op.rect.Top >= 0 && op.rect.Bottom <= 18)
            ++slaveImages;
    EXPECT_EQ(slaveImages, 2);
}

TEST(TreePaint, APictureTallerThanItsRowIsCentredOnIt)
{
    ScanTree f;
    // Rows: slave 0 at 0, its records at 18 and 36, slave 1 at 54, now 9 pixels high.
    f.tree->SetNodeHeight(f.slaves[1], 9);
    int top = -1000;
    for (const CanvasOp& op : ofKind(f.record(), CanvasOp::Image))
        if (op.rect.Width() == 16 && op.rect.Top >= 45 && op.rect.Top < 63)
            top = op.rect.Top;
    // (9 - 16) * 50 / 100 rounds half away from zero to -4; the picture's middle is 4 pixels
    // into the row.
    EXPECT_EQ(top, 54 + (-4 + 8) - 8);
}

TEST(TreePaint, ImageIndexOutsideTheListDrawsNoImage)
{
    ScanTree f;
    f.tree->OnGetImageIndex = [](TBaseLazyTree&, PLazyNode, TLTImageKind, TColumnIndex, bool&,
                                 int& index) { index = 99; };
    f.tree->SetMiscOptions(f.tree->options().MiscOptions - TLTMiscOptions{toCheckSupport});
    f.tree->SetPaintOptions(f.tree->options().PaintOptions - TLTPaintOptions{toShowButtons});
    EXPECT_TRUE(ofKind(f.record(), CanvasOp::Image).empty());
}

// A node has an image of a kind when the handler gives it an index, whatever the list holds;
// the handler sees the node initialised. The image size is the tree's list's.
TEST(TreePaint, HasImageAsksTheHandlerOfAnInitialisedNode)
{
    ScanTree f;
    bool sawUninitialised = false;
    f.tree->OnGetImageIndex = [&sawUninitialised](TBaseLazyTree&, PLazyNode n, TLTImageKind kind,
                                                  TColumnIndex, bool&, int& index) {
        sawUninitialised = sawUninitialised || !n->has(vsInitialized);
        if (kind == ikNormal)
            index = 99;
    };
    PLazyNode fresh = f.tree->AddChild(nullptr);
    EXPECT_TRUE(f.tree->HasImage(fresh, ikNormal, NoColumn));
    EXPECT_FALSE(f.tree->HasImage(fresh, ikState, NoColumn));
    EXPECT_FALSE(sawUninitialised);
    EXPECT_EQ(f.tree->GetImageSize(fresh), QSize(16, 16));
    f.tree->SetImages(nullptr);
    EXPECT_EQ(f.tree->GetImageSize(fresh), QSize(0, 0));
}

// The centre of the 16-pixel picture last painted in the node's row, (-1, -1) for none.
QPoint imageCentre(ScanTree& f, PLazyNode node)
{
    const QRect row = f.tree->GetDisplayRect(node, NoColumn, false);
    for (const CanvasOp& op : ofKind(f.record(), CanvasOp::Image))
        if (op.rect.Top >= row.top() && op.rect.Bottom <= row.bottom() + 1 && op.rect.Width() == 16)
            return op.rect.toQRect().center();
    return {-1, -1};
}

TEST(TreePaint, TheImageOfADisabledNodeIsGreyed)
{
    ScanTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions - TLTMiscOptions{toCheckSupport});
    f.tree->SetDisabled(f.slaves[1], true);
    const QImage img = f.render();
    // The level-0 picture is (200, 0, 0): its grey of the same brightness is (200 * 11) / 32.
    EXPECT_EQ(img.pixelColor(imageCentre(f, f.slaves[0])), QColor(200, 0, 0));
    EXPECT_EQ(img.pixelColor(imageCentre(f, f.slaves[1])), QColor(68, 68, 68));
}

// Blended pictures are mixed half and half: a selected node's with the highlight, a ghosted one
// with the tree's colour.
TEST(TreePaint, BlendedImagesMixWithTheHighlightWhenSelected)
{
    ScanTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions - TLTMiscOptions{toCheckSupport});
    f.tree->SetPaintOptions(f.tree->options().PaintOptions
                            + TLTPaintOptions{toUseBlendedImages, toGhostedIfUnfocused});
    f.tree->OnGetImageIndex = [&f](TBaseLazyTree& t, PLazyNode n, TLTImageKind, TColumnIndex,
                                   bool& ghosted, int& index) {
        index = int(t.GetNodeLevel(n));
        ghosted = n == f.slaves[1];
    };
    f.tree->SetSelected(f.slaves[0], true);
    const QImage img = f.render();
    const auto half = [](QColor a, QColor b) {
        return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2,
                      (a.blue() + b.blue()) / 2);
    };
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
               && std::abs(a.blue() - b.blue()) <= 2;
    };
    const QColor highlight = f.tree->palette().color(QPalette::Highlight);
    const QColor base = f.tree->palette().color(QPalette::Base);
    ASSERT_FALSE(near(highlight, base));
    EXPECT_PRED2(near, img.pixelColor(imageCentre(f, f.slaves[0])),
                 half(QColor(200, 0, 0), highlight));
    EXPECT_PRED2(near, img.pixelColor(imageCentre(f, f.slaves[1])), half(QColor(200, 0, 0), base));
}

bool hasFill(const std::vector<CanvasOp>& ops, const TRect& r, TColor colour)
{
    for (const CanvasOp& op : ops)
        if (op.kind == CanvasOp::Fill && op.rect == r && op.color == colour)
            return true;
    return false;
}

// Bands: the grid line under a row leaves its indentation free, and each level is a band edge
// (a record's parent level a plain edge, its own level an edge closed at the bottom).
TEST(TreePaint, BandsLeaveTheIndentationOutOfTheGridLine)
{
    ScanTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions - TLTMiscOptions{toCheckSupport});
    f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toShowHorzGridLines});
    f.tree->SetLineStyle(lsSolid);
    const TColor grid = f.tree->color(TLTColors::GridLineColor);
    const int indent = f.tree->Indent();
    // Row 1 is the first record (rows 18 high); the grid line is its last pixel line.
    const auto lineStarts = [&](int x) {
        for (const CanvasOp& op : f.record({poDrawSelection, poGridLines}))
            if (op.kind == CanvasOp::Fill && op.color == grid && op.rect.Top == 35
                && op.rect.Bottom == 36 && op.rect.Right > 100)
                return op.rect.Left == x;
        return false;
    };
    EXPECT_TRUE(lineStarts(0));
    f.tree->SetLineMode(lmBands);
    EXPECT_TRUE(lineStarts(2 * indent));
    const auto ops = f.record({poDrawSelection, poGridLines});
    EXPECT_TRUE(hasFill(ops, Rect(0, 18, 1, 36), grid));
    EXPECT_TRUE(hasFill(ops, Rect(indent, 18, indent + 1, 36), grid));
    EXPECT_TRUE(hasFill(ops, Rect(indent, 35, 2 * indent + 1, 36), grid));
    EXPECT_FALSE(hasFill(ops, Rect(0, 35, indent + 1, 36), grid));
}

// A node whose children are all hidden loses its button with toAutoHideButtons; a themed tree
// with toHideTreeLinesIfThemed draws no lines.
TEST(TreePaint, ButtonsAndLinesFollowTheirHidingOptions)
{
    ScanTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions - TLTMiscOptions{toCheckSupport});
    for (PLazyNode c = f.tree->GetFirstChild(f.slaves[1]); c; c = f.tree->GetNextSibling(c))
        f.tree->SetVisible(c, false);
    const auto buttonsInRow = [&f](PLazyNode node) {
        const QRect row = f.tree->GetDisplayRect(node, NoColumn, false);
        int n = 0;
        for (const CanvasOp& op : ofKind(f.record(), CanvasOp::Image))
            n += op.rect.Top >= row.top() && op.rect.Bottom <= row.bottom() + 1
                         && op.rect.Width() == 9
                     ? 1
                     : 0;
        return n;
    };
    EXPECT_EQ(buttonsInRow(f.slaves[1]), 1);
    f.tree->SetAutoOptions(f.tree->options().AutoOptions + TLTAutoOptions{toAutoHideButtons});
    EXPECT_EQ(buttonsInRow(f.slaves[1]), 0);
    EXPECT_EQ(buttonsInRow(f.slaves[0]), 1);

    ASSERT_TRUE(f.tree->TreeStates().contains(tsUseThemes));
    EXPECT_FALSE(ofKind(f.record(), CanvasOp::PatternLine).empty());
    f.tree->SetPaintOptions(f.tree->options().PaintOptions
                            + TLTPaintOptions{toHideTreeLinesIfThemed});
    EXPECT_TRUE(ofKind(f.record(), CanvasOp::PatternLine).empty());
}

// Right to left the check box, the image and the lines hang from the right edge, indented
// from it.
TEST(TreePaint, RightToLeftRowsPlaceImagesAndLinesFromTheRight)
{
    ScanTree f;
    f.tree->setLayoutDirection(Qt::RightToLeft);
    f.tree->SetLineStyle(lsSolid);
    const int right = f.tree->clientWidth();
    const int indent = f.tree->Indent();
    const int check = f.tree->checkImages().images().Width();
    const QRect row = f.tree->GetDisplayRect(f.slaves[0], NoColumn, false);
    const auto ops = f.record();
    std::vector<int> lefts;
    for (const CanvasOp& op : ofKind(ops, CanvasOp::Image))
        if (op.rect.Top >= row.top() && op.rect.Bottom <= row.bottom() + 1)
            lefts.push_back(op.rect.Left);
    const int checkX = right - f.tree->Margin() - check - indent;
    EXPECT_NE(std::find(lefts.begin(), lefts.end(), checkX), lefts.end());
    EXPECT_NE(std::find(lefts.begin(), lefts.end(), checkX - 2 - 16), lefts.end());
    // The top level's line, half an indent in from the right edge.
    const int half = indent / 2;
    EXPECT_TRUE(hasFill(ops, Rect(right - indent + half, 8, right - indent + half + 1, 19),
                        f.tree->color(TLTColors::TreeLineColor)));
}

TEST(TreePaint, DottedLinesKeepTheirPhaseAcrossRows)
{
    ScanTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions - TLTMiscOptions{toCheckSupport});
    const QImage img = f.render();
    // The vertical line of the top level runs through rows 0 to 2 at Indent / 2 (rounded to
    // even): its pixels alternate, also where one row ends and the next begins.
    const int x = 9;
    std::vector<bool> ink;
    const QRgb base = f.tree->palette().color(QPalette::Base).rgb();
    for (int y = 14; y < 48; ++y)
        ink.push_back(img.pixel(x, y) != base);
    int changes = 0;
    for (std::size_t i = 1; i < ink.size(); ++i)
        changes += ink[i] != ink[i - 1] ? 1 : 0;
    EXPECT_EQ(changes, int(ink.size()) - 1);
}

TEST(TreePaint, CheckMarkAndSelectionShowInThePicture)
{
    ScanTree f;
    const QImage before = f.render();
    f.tree->SetCheckState(f.slaves[0], csCheckedNormal);
    f.tree->SetSelected(f.tree->GetFirstChild(f.slaves[0]), true);
    const QImage after = f.render();
    // The check box of row 0 changed.
    const QRect box = f.tree->GetDisplayRect(f.slaves[0], NoColumn, false);
    int changed = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = box.top(); y < box.top() + 18; ++y)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 4);
    // The selected record's text area is filled with the selection colour.
    const QRect text = f.tree->GetDisplayRect(f.tree->GetFirstChild(f.slaves[0]), NoColumn, true);
    const TColor selection = f.tree->Colors().GetColor(TLTColors::UnfocusedSelectionColor);
    const QRgb expected = toQColor(selection, f.tree->palette()).rgb();
    EXPECT_EQ(after.pixel(text.right() - 2, text.top() + 2), expected);
}

TEST(TreePaint, EmptyListMessageIsGrey)
{
    PaintTreeProbe tree;
    tree.resize(300, 100);
    tree.SetEmptyListMessage(QStringLiteral("WWWW WWWW"));
    RecordingCanvas canvas(tree.palette());
    tree.PaintTree(canvas, Rect(0, 0, 300, 100), QPoint(0, 0), {poUnbuffered});
    const auto texts = ofKind(canvas.ops(), CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "WWWW WWWW");
    EXPECT_EQ(texts[0].color, clGrayText);
    EXPECT_EQ(texts[0].rect.Left, 2);
}

// The window repaints the message in pieces as it likes: the pieces make the same picture, and
// the message moves with the columns when they scroll.
TEST(TreePaint, EmptyListMessageStaysPutInPartialRepaintsAndScrollsWithTheColumns)
{
    PaintTreeProbe tree;
    tree.setFrameStyle(QFrame::NoFrame);
    tree.resize(120, 100);
    tree.Header().Columns().Add().SetWidth(400);
    tree.SetEmptyListMessage(QStringLiteral("Nothing polled yet from this meter"));
    tree.show();
    QApplication::processEvents();
    QWidget* viewport = tree.viewport();
    const auto shot = [viewport](std::vector<QRect> pieces) {
        QImage img(viewport->size(), QImage::Format_ARGB32);
        img.fill(Qt::magenta);
        for (const QRect& piece : pieces)
            viewport->render(&img, piece.topLeft(), QRegion(piece));
        return img;
    };
    const int w = viewport->width();
    const int h = viewport->height();
    const QImage whole = shot({QRect(0, 0, w, h)});
    EXPECT_EQ(shot({QRect(0, 0, 30, h), QRect(30, 0, w - 30, 20), QRect(30, 20, w - 30, h - 20)}),
              whole);
    const auto inkLeft = [&tree](const QImage& img) {
        const QRgb base = tree.palette().color(QPalette::Base).rgb();
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) != base)
                    return x;
        return -1;
    };
    const int left = inkLeft(whole);
    ASSERT_GE(left, 2);
    tree.SetOffsetX(-1);
    EXPECT_EQ(inkLeft(shot({QRect(0, 0, w, h)})), left - 1);
}

TEST(TreePaint, UnbufferedPaintStaysInsideTheTarget)
{
    ScanTree f;
    QImage img(300, 200, QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    {
        QPainter p(&img);
        QPainterCanvas canvas(p, f.tree->palette());
        // From the middle of the first row to the middle of the third, onto (100, 100).
        f.tree->PaintTree(canvas, Rect(30, 9, 150, 45), QPoint(100, 100),
                          {poUnbuffered, poDrawSelection});
    }
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool changed = img.pixel(x, y) != QColor(Qt::magenta).rgb();
            const bool inTarget = x >= 100 && x < 220 && y >= 100 && y < 136;
            (inTarget ? inside : outside) += changed ? 1 : 0;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 120 * 36);
}

// Painted straight onto a caller's canvas, the pass leaves its font and clip as they were,
// also when a handler throws half way through a row.
TEST(TreePaint, UnbufferedPaintLeavesTheCallersCanvasAsItWas)
{
    ScanTree f;
    QImage img(300, 200, QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    const QFont mine(QStringLiteral("Serif"), 31);
    p.setFont(mine);
    QPainterCanvas canvas(p, f.tree->palette());
    f.tree->OnAfterItemPaint = [](TBaseLazyTree&, ICanvas&, PLazyNode, const TRect&) {
        throw std::runtime_error("owner failed");
    };
    EXPECT_THROW(f.tree->PaintTree(canvas, Rect(0, 0, 300, 200), QPoint(0, 0), {poUnbuffered}),
                 std::runtime_error);
    EXPECT_EQ(p.font(), mine);
    canvas.fillRect(Rect(0, 150, 10, 160), clBlack);
    EXPECT_EQ(img.pixel(5, 155), QColor(Qt::black).rgb());

    f.tree->OnAfterItemPaint = nullptr;
    f.tree->Clear();
    f.tree->SetEmptyListMessage(QStringLiteral("No slaves"));
    f.tree->PaintTree(canvas, Rect(0, 0, 300, 200), QPoint(0, 0), {poUnbuffered});
    EXPECT_EQ(p.font(), mine);
}

TEST(TreePaint, SelectedOnlyLeavesOtherRowsBlank)
{
    ScanTree f;
    f.tree->SetSelected(f.slaves[1], true);
    const auto texts = ofKind(f.record({poSelectedOnly}), CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Slave 1");
    EXPECT_EQ(texts[0].rect.Top, 3 * 18);
}

// Rows of 18 pixels: Slave 0, Record 0, Record 1, Slave 1; the background below from 72.
TEST(TreePaint, HandlersTakeOverErasingRowsAndTheAreaBelow)
{
    ScanTree f;
    PLazyNode record0 = f.tree->GetFirstChild(f.slaves[0]);
    f.tree->OnBeforeItemErase = [&](TBaseLazyTree&, ICanvas&, PLazyNode node, const TRect&,
                                    TColor& color, TItemEraseAction& action) {
        if (node == f.slaves[0])
            action = eaNone;
        else if (node == f.slaves[1]) {
            action = eaColor;
            color = 0x123456;
        }
    };
    f.tree->OnBeforeItemPaint = [&](TBaseLazyTree&, ICanvas&, PLazyNode node, const TRect&,
                                    bool& customDraw) { customDraw = node == record0; };
    bool handled = true;
    f.tree->OnPaintBackground = [&](TBaseLazyTree&, ICanvas&, const TRect&, bool& h) {
        h = handled;
    };
    const auto fillAt = [](const std::vector<CanvasOp>& ops, int top) -> const CanvasOp* {
        for (const CanvasOp& op : ops)
            if (op.kind == CanvasOp::Fill && op.rect.Top == top && op.rect.Left == 0
                && op.rect.Right == 300)
                return &op;
        return nullptr;
    };
    const auto ops = f.record();
    EXPECT_EQ(fillAt(ops, 0), nullptr);
    EXPECT_EQ(fillAt(ops, 18), nullptr);  // drawn by the handler alone
    ASSERT_NE(fillAt(ops, 36), nullptr);
    EXPECT_EQ(fillAt(ops, 36)->color, clWindow);
    ASSERT_NE(fillAt(ops, 54), nullptr);
    EXPECT_EQ(fillAt(ops, 54)->color, TColor(0x123456));
    EXPECT_EQ(fillAt(ops, 72), nullptr);
    std::vector<QString> texts;
    for (const CanvasOp& op : ofKind(ops, CanvasOp::Text))
        texts.push_back(op.text);
    EXPECT_EQ(texts, (std::vector<QString>{"Slave 0", "Record 1", "Slave 1"}));
    handled = false;
    EXPECT_NE(fillAt(f.record(), 72), nullptr);
}

TEST(TreePaint, ARowOfHeightZeroIsSkipped)
{
    ScanTree f;
    f.tree->SetNodeHeight(f.tree->GetFirstChild(f.slaves[0]), 0);
    const auto texts = ofKind(f.record(), CanvasOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "Record 1");
}

TEST(TreePaint, AThrowingHandlerLeavesNoPaintingState)
{
    ScanTree f;
    f.tree->OnAfterItemPaint = [](TBaseLazyTree&, ICanvas&, PLazyNode, const TRect&) {
        throw std::runtime_error("owner failed");
    };
    EXPECT_THROW(f.record(), std::runtime_error);
    EXPECT_FALSE(f.tree->TreeStates().contains(tsPainting));
    // Through the widget the exception stops at the tree.
    f.tree->show();
    f.tree->grab();
    EXPECT_FALSE(f.tree->lastHandlerError().isEmpty());
    EXPECT_FALSE(f.tree->TreeStates().contains(tsPainting));
}

TEST(TreePaint, NestedPaintDoesNothing)
{
    ScanTree f;
    int inner = 0;
    f.tree->OnAfterPaint = [&](TBaseLazyTree& t, ICanvas&) {
        RecordingCanvas nested;
        t.PaintTree(nested, Rect(0, 0, 100, 100), QPoint(0, 0), {poUnbuffered});
        inner += int(nested.ops().size());
    };
    f.record();
    EXPECT_EQ(inner, 0);
}

TEST(TreePaint, AHugeTextIsCutBeforeLayout)
{
    ScanTree f;
    const QString huge(1 << 20, QLatin1Char('x'));
    f.tree->OnGetText = [&](TBaseLazyTree&, PLazyNode, TColumnIndex, TVSTTextType type,
                            QString& text) {
        if (type == ttNormal)
            text = huge;
    };
    const auto texts = ofKind(f.record(), CanvasOp::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_LE(texts[0].text.size(), 4096);
}

struct LineCase {
    std::string name;
    std::string tree;  // which node, by path of indexes
    std::vector<int> path;
    bool showRoot;
    std::vector<TLTLineType> expected;
    bool childrenAbove = false;
    int selectedAncestors = 0;  // A and A1 selected when above 0
};

class TreeLineImages : public ::testing::TestWithParam<LineCase> {};

TEST_P(TreeLineImages, DescribeEachLevel)
{
    const LineCase& c = GetParam();
    PaintTreeProbe tree;
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    // A(A0 A1(A10)) B C
    PLazyNode a = tree.AddChild(nullptr);
    tree.AddChild(nullptr);
    tree.AddChild(nullptr);
    tree.AddChild(a);
    PLazyNode a1 = tree.AddChild(a);
    tree.AddChild(a1);
    if (!c.showRoot)
        tree.SetPaintOptions(tree.options().PaintOptions - TLTPaintOptions{toShowRoot});
    if (c.childrenAbove)
        tree.SetPaintOptions(tree.options().PaintOptions + TLTPaintOptions{toChildrenAbove});
    if (c.selectedAncestors > 0) {
        tree.SetSelectionOptions({toMultiSelect});
        tree.SetSelected(a, true);
        tree.SetSelected(a1, true);
    }
    PLazyNode node = tree.RootNode();
    for (int i : c.path) {
        node = node->FirstChild;
        for (int k = 0; k < i; ++k)
            node = node->NextSibling;
    }
    TLineImage image;
    EXPECT_EQ(tree.DetermineLineImages(node, image), c.selectedAncestors);
    EXPECT_EQ(image, c.expected);
}

const std::vector<LineCase> kLineCases = {
    {"FirstTopLevel", "", {0}, true, {ltBottomRight}},
    {"MiddleTopLevel", "", {1}, true, {ltTopDownRight}},
    {"LastTopLevel", "", {2}, true, {ltTopRight}},
    {"ChildWithNextSibling", "", {0, 0}, true, {ltTopDown, ltTopDownRight}},
    {"LastChild", "", {0, 1}, true, {ltTopDown, ltTopRight}},
    {"Grandchild", "", {0, 1, 0}, true, {ltTopDown, ltNone, ltTopRight}},
    {"GrandchildWithoutRoot", "", {0, 1, 0}, false, {ltNone, ltTopRight}},
    {"TopLevelWithoutRoot", "", {1}, false, {}},
    {"ChildWithoutRoot", "", {0, 0}, false, {ltTopDownRight}},
    {"GrandchildCountsSelectedAncestors",
     "",
     {0, 1, 0},
     true,
     {ltTopDown, ltNone, ltTopRight},
     false,
     2},
    // Children above their parent: the lines come from below, so the previous siblings count.
    {"AboveLastChild", "", {0, 1}, true, {ltNone, ltTopDownRight}, true},
    {"AboveFirstChild", "", {0, 0}, true, {ltNone, ltBottomRight}, true},
    {"AboveGrandchild", "", {0, 1, 0}, true, {ltNone, ltTopDown, ltBottomRight}, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeLineImages, ::testing::ValuesIn(kLineCases), CaseName());

TEST(TreePaint, ScanWindowShapeRendersToPng)
{
    ScanTree f(3, 12);
    f.tree->SetExpanded(f.tree->GetFirstChild(f.slaves[0]), true);
    PLazyNode record = f.tree->GetFirstChild(f.slaves[0])->NextSibling;
    f.tree->SetCheckState(f.slaves[0], csCheckedNormal);
    // Unticking one record leaves its slave mixed.
    f.tree->SetCheckState(record, csUncheckedNormal);
    EXPECT_EQ(f.slaves[0]->CheckState, csMixedNormal);
    f.tree->resize(320, 400);
    const QImage img = f.render();
    if (qEnvironmentVariableIsSet("ZFW_DUMP_PNG"))
        img.save(QStringLiteral("/tmp/lazytree-scan.png"));
    EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1),
              f.tree->palette().color(QPalette::Base).rgb());
}

}  // namespace
}  // namespace zfw::test
