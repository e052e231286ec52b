// Mouse and keyboard on the tree: hit positions of a row's elements left to right and mirrored,
// clicks with QTest on the viewport, the keyboard table, Space on check boxes.

#include "support/CaseName.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zfw::test {
namespace {

// A(A0 A1) B C, A expanded; check boxes, a 16-pixel level image, texts "Node".
struct MouseTree {
    // Builds a small checkable tree in a real, shown widget and drives it with hit tests, QTest
    // mouse and key events and direct calls. The tests check hit positions, where text is painted,
    // selection, check-box states, focus and keyboard navigation. Each test makes its own
    // MouseTree, whose constructor shows the widget and processes pending events so row geometry
    // is ready before any query. Helpers turn a node and an x offset into viewport points. The two
    // parameterised suites take their expectations from the tables kHitCases and kKeyCases, and
    // most click tests end by asking checkConsistency for an empty report.
    std::unique_ptr<TLazyStringTree> tree = std::make_unique<TLazyStringTree>();
    // One red 16x16 picture at index 0; OnGetImageIndex below hands out that index, so every node
    // draws it as its level image.
    TImageList images{16, 16};
    // Once A is expanded the visible order is A, A0, A1, B, C; tests name these nodes through
    // nameOf.
    PLazyNode a, a0, a1, b, c;

    explicit MouseTree(bool rtl = false)
    {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::red);
        images.Add(img);
        // The direction is set before any node is added, so every row is laid out mirrored from
        // the start.
        if (rtl)
            tree->setLayoutDirection(Qt::RightToLeft);
        // Removes toAutoSort and keeps the other auto flags; the next line adds toCheckSupport the
        // same way, on top of the current misc flags.
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetMiscOptions(tree->options().MiscOptions + TLTMiscOptions{toCheckSupport});
        tree->SetSelectionOptions({toMultiSelect});
        tree->SetAnimationDuration(0);
        tree->SetImages(&images);
        // Sets index 0 for normal and selected images and leaves index untouched for every other
        // kind.
        tree->OnGetImageIndex = [](TBaseLazyTree&, PLazyNode, TLTImageKind kind, TColumnIndex,
                                   bool&, int& index) {
            if (kind == ikNormal || kind == ikSelected)
                index = 0;
        };
        a = tree->AddChild(nullptr);
        b = tree->AddChild(nullptr);
        c = tree->AddChild(nullptr);
        a0 = tree->AddChild(a);
        a1 = tree->AddChild(a);
        // All five nodes get a plain check box; some tests later change B's or C's type.
        for (PLazyNode n : {a, b, c, a0, a1})
            tree->SetCheckType(n, ctCheckBox);
        tree->SetExpanded(a, true);
        // The fixed x values used below (20, 260 and 280) are chosen within this 300-pixel width.
        tree->resize(300, 200);
        tree->show();
        // Lets the show and resize be handled so display rectangles are valid before the tests
        // read them.
        QApplication::processEvents();
    }
    // x is used as given, in viewport coordinates; y is the vertical middle of n's whole row
    // (NoColumn, not just the text).
    QPoint rowPoint(PLazyNode n, int x) const
    {
        const QRect r = tree->GetDisplayRect(n, NoColumn, false);
        return QPoint(x, r.top() + r.height() / 2);
    }
    // Mouse events go to the viewport; key events go to the tree widget itself.
    QWidget* view() const { return tree->viewport(); }
};

// Offsets along a level-1 row with children (A), from the row's left edge left to right.
struct Geometry {
    // Filled per direction from A0's row: indent is two indent steps, check the width of the check
    // images, image the 16-pixel picture, text the width of A0's text rectangle.
    int indent, margin, check, image, text;
};

struct HitCase {
    std::string name;
    std::function<int(const Geometry&)> offset;  // left to right; mirrored for RTL
    // ltr holds the expected flags in a left-to-right tree, rtl the flags at the same offset
    // counted from the right edge.
    THitPositions ltr;
    THitPositions rtl;
};

class TreeHitPositions : public ::testing::TestWithParam<HitCase> {};

// Each case runs twice with a fresh tree per direction; A0 is given children so its row shows an
// expand button in its indent area.
TEST_P(TreeHitPositions, ClassifyThePointLeftToRightAndMirrored)
{
    for (bool rtl : {false, true}) {
        MouseTree f(rtl);
        f.tree->SetHasChildren(f.a0, true);
        // Read from the live tree, so the offsets follow the current indent, margin and
        // check-image sizes.
        Geometry g{2 * f.tree->Indent(), f.tree->Margin(), f.tree->checkImages().images().Width(),
                   16, int(f.tree->GetDisplayRect(f.a0, NoColumn, true).width())};
        const int offset = GetParam().offset(g);
        const QRect row = f.tree->GetDisplayRect(f.a0, NoColumn, false);
        // The same offset counts from the opposite edge when mirrored: for a row spanning 0 to
        // 299, offset 30 gives x 30 left to right and 299 - 30 = 269 mirrored.
        const int x = rtl ? row.right() - offset : row.left() + offset;
        THitInfo hit;
        // Five pixels below the row's top keeps every probe inside A0's row.
        f.tree->GetHitTestInfoAt(x, row.top() + 5, true, hit);
        EXPECT_EQ(hit.HitNode, f.a0) << (rtl ? "rtl" : "ltr");
        // Compares the whole flag set, so an extra flag fails the case as surely as a missing one.
        EXPECT_EQ(hit.HitPositions.bits(), (rtl ? GetParam().rtl : GetParam().ltr).bits())
            << (rtl ? "rtl" : "ltr") << " at offset " << offset;
    }
}

// Traced with an indent step of, say, 18: A0's indent is 36, so Indent probes 3, Button 20 and
// ExactButton 31 pixels from the edge; CheckBox adds the margin plus 3 to the 36.
const std::vector<HitCase> kHitCases = {
    {"Indent",
     [](const Geometry&) { return 3; },
     {hiOnItem, hiOnItemIndent},
     {hiOnItem, hiOnItemIndent}},
    {"Button",
     [](const Geometry& g) { return g.indent - 16; },
     {hiOnItem, hiOnItemButton},
     {hiOnItem, hiOnItemButton}},
    {"ExactButton",
     [](const Geometry& g) { return g.indent - 5; },
     {hiOnItem, hiOnItemButton, hiOnItemButtonExact},
     {hiOnItem, hiOnItemButton, hiOnItemButtonExact}},
    {"CheckBox",
     [](const Geometry& g) { return g.indent + g.margin + 3; },
     {hiOnItem, hiOnItemCheckbox},
     {hiOnItem, hiOnItemCheckbox}},
    {"Icon",
     [](const Geometry& g) { return g.indent + g.margin + g.check + 2 + 4; },
     {hiOnItem, hiOnNormalIcon},
     {hiOnItem, hiOnNormalIcon}},
    {"Label",
     [](const Geometry& g) { return g.indent + g.margin + g.check + g.image + 4 + 3; },
     {hiOnItem, hiOnItemLabel},
     {hiOnItem, hiOnItemLabel}},
    // Beyond the text: right of a left-aligned label; mirrored, the far side is its left.
    {"PastTheLabel",
     [](const Geometry& g) { return g.indent + g.margin + g.check + g.image + 4 + 200; },
     {hiOnItem, hiOnItemRight},
     {hiOnItem, hiOnItemLeft}},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeHitPositions, ::testing::ValuesIn(kHitCases), CaseName());

TEST(TreeHitPositions, AnOwnerSizedButtonIsHitExactlyOverItsWholeWidth)
{
    for (bool rtl : {false, true}) {
        MouseTree f(rtl);
        // Reports a 15x15 button and gives both minus and plus that size; the other four pictures
        // are left as they come.
        f.tree->OnPrepareButtonBitmaps = [](TBaseLazyTree&, QImage& minus, QImage& plus, QImage&,
                                            QImage&, QImage&, QImage&, QSize& size) {
            size = QSize(15, 15);
            minus = plus = QImage(15, 15, QImage::Format_ARGB32_Premultiplied);
        };
        // Builds the bitmaps again after the handler is installed, so the hit test below uses the
        // 15-pixel button.
        f.tree->PrepareBitmaps(true, false);
        // A is top-level, so its button column ends one indent step from the reading-side edge.
        const int indent = f.tree->Indent();
        const QRect row = f.tree->GetDisplayRect(f.a, NoColumn, false);
        // 12 pixels before the text side of the button column: outside a 9-pixel button,
        // inside this 15-pixel one; 17 pixels before lies beyond it.
        for (const auto& [before, exact] : {std::pair{12, true}, std::pair{17, false}}) {
            // With a step of 18, before 12 gives offset 6 and before 17 gives offset 1, both
            // inside A's indent.
            const int offset = indent - before;
            const int x = rtl ? row.right() - offset : row.left() + offset;
            THitInfo hit;
            f.tree->GetHitTestInfoAt(x, row.top() + 5, true, hit);
            EXPECT_EQ(hit.HitNode, f.a);
            EXPECT_TRUE(hit.HitPositions.contains(hiOnItemButton));
            EXPECT_EQ(hit.HitPositions.contains(hiOnItemButtonExact), exact)
                << (rtl ? "rtl" : "ltr") << " at " << before << " before the indent";
        }
    }
}

TEST(TreeTextRect, AgreesWithWhereTheTextIsPaintedLeftToRightAndMirrored)
{
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "mirrored" : "left to right");
        MouseTree f(rtl);
        // Every node's normal text becomes "Node", so each row paints the same string.
        f.tree->OnGetText = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TVSTTextType type,
                               QString& text) {
            if (type == ttNormal)
                text = QStringLiteral("Node");
        };
        const int textMargin = f.tree->TextMargin();
        // The recording canvas keeps each drawing call, so painted positions can be read back and
        // compared.
        RecordingCanvas canvas(f.tree->palette());
        f.tree->PaintTree(canvas, Rect(0, 0, 300, 200), QPoint(0, 0), {poUnbuffered});
        // The rows paint at their tree positions; the rectangle counts from the client area.
        const QRect text = f.tree->GetDisplayRect(f.a0, NoColumn, true);
        const QRect row = f.tree->GetDisplayRect(f.a0, NoColumn, false);
        const CanvasOp* painted = nullptr;
        // Several rows paint "Node", so the row's vertical span picks the op for A0; if several
        // match, the last one wins.
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::Text && op.text == "Node" && op.rect.Top >= row.top()
                && op.rect.Top < row.top() + row.height())
                painted = &op;
        ASSERT_NE(painted, nullptr);
        // The text is drawn inside its margins, aligned to the reading side: the measured
        // width (text plus both margins) must end where the glyphs do.
        EXPECT_EQ(text.width(),
                  QFontMetrics(f.tree->font()).horizontalAdvance("Node") + 2 * textMargin);
        // Mirrored, the glyphs must end one margin before the rectangle's right edge; left to
        // right they must start one margin after its left edge.
        if (rtl)
            EXPECT_EQ(text.x() + text.width() - textMargin, painted->rect.Right);
        else
            EXPECT_EQ(text.x() + textMargin, painted->rect.Left);
        // Nothing of the check box or the image lies in the text's rectangle.
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::Image && op.rect.Top >= row.top()
                && op.rect.Top < row.top() + row.height()) {
                const QRect image(op.rect.Left, op.rect.Top, op.rect.Width(), op.rect.Height());
                EXPECT_FALSE(image.intersects(text)) << image.x() << " vs " << text.x();
            }
    }
}

TEST(TreeHitPositions, NoElementsOnAZeroHeightRowOrBelowTheRows)
{
    MouseTree f;
    // With B zero pixels high, C's row starts where B's would, so a point at C's top must still
    // resolve to C.
    f.tree->SetNodeHeight(f.b, 0);
    THitInfo hit;
    const QRect c = f.tree->GetDisplayRect(f.c, NoColumn, false);
    f.tree->GetHitTestInfoAt(60, c.top(), true, hit);
    EXPECT_EQ(hit.HitNode, f.c);
    // Twenty pixels under C's bottom lies below every row, where no node and hiNowhere are
    // expected.
    f.tree->GetHitTestInfoAt(60, c.bottom() + 20, true, hit);
    EXPECT_EQ(hit.HitNode, nullptr);
    EXPECT_TRUE(hit.HitPositions.contains(hiNowhere));
}

int labelX(MouseTree& f, PLazyNode n)
{
    // The middle of the node's text.
    const QRect text = f.tree->GetDisplayRect(n, NoColumn, true);
    // For the example width 38 starting at x 60, this gives 79, well inside the glyphs.
    return text.left() + text.width() / 2;
}

TEST(TreeClicks, APlainClickOnASelectedNodeKeepsTheSelectionUntilButtonUp)
{
    MouseTree f;
    // An empty drag hook lets nodes be dragged; the Ctrl test below shows that this is what defers
    // selection changes to button-up.
    f.tree->OnDragStartHook = [](TBaseLazyTree&, PLazyNode) {};
    // Selects the visible range A0 to B, that is A0, A1 and B, giving the count of three.
    f.tree->SelectNodes(f.a0, f.b, false);
    ASSERT_EQ(f.tree->SelectedCount(), 3u);
    QTest::mousePress(f.view(), Qt::LeftButton, {}, f.rowPoint(f.a1, labelX(f, f.a1)));
    EXPECT_EQ(f.tree->SelectedCount(), 3u);
    // tsClearPending marks that the others are to be deselected once the button comes up.
    EXPECT_TRUE(f.tree->TreeStates().contains(tsClearPending));
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, f.rowPoint(f.a1, labelX(f, f.a1)));
    // At release the deferred clearing leaves A1 alone in the selection and drops the pending
    // flag.
    EXPECT_EQ(f.tree->SelectedCount(), 1u);
    EXPECT_TRUE(f.tree->Selected(f.a1));
    EXPECT_FALSE(f.tree->TreeStates().contains(tsClearPending));
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(TreeClicks, CtrlTogglesASelectedNodeAtButtonUpWhenItMayBeDragged)
{
    MouseTree f;
    // A0 and A1 are selected and no drag hook is set yet, so nothing is draggable.
    f.tree->SelectNodes(f.a0, f.a1, false);
    const QPoint p = f.rowPoint(f.a1, labelX(f, f.a1));
    // Nothing to drag: the toggle is at once, either way.
    QTest::mousePress(f.view(), Qt::LeftButton, Qt::ControlModifier, p);
    EXPECT_FALSE(f.tree->Selected(f.a1));
    QTest::mouseRelease(f.view(), Qt::LeftButton, Qt::ControlModifier, p);
    EXPECT_FALSE(f.tree->Selected(f.a1));
    // C was unselected: Ctrl adds it already at button-down, and the release keeps it.
    const QPoint pc = f.rowPoint(f.c, labelX(f, f.c));
    QTest::mousePress(f.view(), Qt::LeftButton, Qt::ControlModifier, pc);
    EXPECT_TRUE(f.tree->Selected(f.c));
    QTest::mouseRelease(f.view(), Qt::LeftButton, Qt::ControlModifier, pc);
    EXPECT_TRUE(f.tree->Selected(f.c));
    // A drag could take the selected node: it stays selected until the button comes up.
    f.tree->AddToSelection(f.a1);
    f.tree->OnDragStartHook = [](TBaseLazyTree&, PLazyNode) {};
    QTest::mousePress(f.view(), Qt::LeftButton, Qt::ControlModifier, p);
    EXPECT_TRUE(f.tree->Selected(f.a1));
    QTest::mouseRelease(f.view(), Qt::LeftButton, Qt::ControlModifier, p);
    // Only A1 is toggled off at release; the A0 and C checks confirm the rest of the selection
    // survives.
    EXPECT_FALSE(f.tree->Selected(f.a1));
    EXPECT_TRUE(f.tree->Selected(f.a0));
    EXPECT_TRUE(f.tree->Selected(f.c));
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(TreeClicks, ARubberBandBelowTheDragDistanceSelectsNothing)
{
    MouseTree f;
    // x 280 lies right of B's text, so the press starts a band instead of selecting B.
    const QPoint start = f.rowPoint(f.b, 280);
    QTest::mousePress(f.view(), Qt::LeftButton, {}, start);
    // Built by hand so the move reports the left button as held; it moves one pixel less than the
    // system drag distance.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() - 1),
                     f.view()->mapToGlobal(start), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(f.view(), &move);
    EXPECT_EQ(f.tree->SelectedCount(), 0u);
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, start);
    EXPECT_EQ(f.tree->SelectedCount(), 0u);
    // The short move never started a mouse selection, so nothing is left in progress.
    EXPECT_FALSE(f.tree->IsMouseSelecting());
    // A band from the empty part of a row into the text of the third row selects the three.
    const QPoint from = f.rowPoint(f.a0, 280);
    const QPoint to = f.rowPoint(f.b, labelX(f, f.b));
    QTest::mousePress(f.view(), Qt::LeftButton, {}, from);
    QMouseEvent far(QEvent::MouseMove, to, f.view()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                    {});
    QApplication::sendEvent(f.view(), &far);
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, to);
    // The band from A0's empty part reaches into B's text, so A0, A1 and B are selected.
    EXPECT_EQ(f.tree->SelectedCount(), 3u);
}

TEST(TreeClicks, ARubberBandSelectsTheRowsWhoseTextItCrossesLeftToRightAndMirrored)
{
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "mirrored" : "left to right");
        MouseTree f(rtl);
        // Clears the selection, drags a band from one point to another with the left button held,
        // and returns how many nodes ended selected.
        const auto band = [&f](QPoint from, QPoint to) {
            f.tree->ClearSelection();
            QTest::mousePress(f.view(), Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, to, f.view()->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(f.view(), &move);
            QTest::mouseRelease(f.view(), Qt::LeftButton, {}, to);
            return f.tree->SelectedCount();
        };
        // In the empty part of the rows, beyond the end of every text, nothing is touched.
        const int empty = rtl ? 20 : 280;
        EXPECT_EQ(band(f.rowPoint(f.a0, empty), f.rowPoint(f.b, empty)), 0u);
        // Started there but reaching into the texts, the band selects the rows it crosses.
        const int a0Text = labelX(f, f.a0);
        // Ends at A1's row but at the x of A0's text centre, so the band crosses the texts of A0
        // and A1 and selects exactly two.
        EXPECT_EQ(band(f.rowPoint(f.a0, empty), f.rowPoint(f.a1, a0Text)), 2u);
        EXPECT_TRUE(f.tree->Selected(f.a0));
        EXPECT_TRUE(f.tree->Selected(f.a1));
        EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
    }
}

TEST(TreeClicks, AFullRowBandTakesTheWholeRowLeftToRightButOnlyTheTextMirrored)
{
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "mirrored" : "left to right");
        MouseTree f(rtl);
        // Full-row select is added to multi-select; the band then runs between the same empty
        // positions as before.
        f.tree->SetSelectionOptions({toMultiSelect, toFullRowSelect});
        const int empty = rtl ? 20 : 280;
        QTest::mousePress(f.view(), Qt::LeftButton, {}, f.rowPoint(f.a0, empty));
        const QPoint to = f.rowPoint(f.b, empty);
        QMouseEvent move(QEvent::MouseMove, to, f.view()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(f.view(), &move);
        QTest::mouseRelease(f.view(), Qt::LeftButton, {}, to);
        // The pressed row is selected by the click on its cell either way.
        EXPECT_EQ(f.tree->SelectedCount(), rtl ? 1u : 3u);
        EXPECT_TRUE(f.tree->Selected(f.a0));
    }
}

int checkX(MouseTree& f, PLazyNode n)
{
    // The node's level plus one gives the number of indent steps, and the sum matches the CheckBox
    // hit case: steps, margin, 3 pixels into the box. It assumes a left-to-right tree, which every
    // caller here uses.
    const int level = int(f.tree->GetNodeLevel(n)) + 1;
    return level * f.tree->Indent() + f.tree->Margin() + 3;
}

TEST(TreeClicks, ACheckBoxIsPressedAtButtonDownAndChangedAtButtonUp)
{
    MouseTree f;
    std::vector<std::string> log;
    // Both handlers append to one log, so the test can check their order as well as their calls.
    f.tree->OnChecking = [&](LazyTreeModel&, PLazyNode, TCheckState&, bool&) {
        log.push_back("Checking");
    };
    f.tree->OnChecked = [&](LazyTreeModel&, PLazyNode) { log.push_back("Checked"); };
    const QPoint box = f.rowPoint(f.b, checkX(f, f.b));
    QTest::mousePress(f.view(), Qt::LeftButton, {}, box);
    // At button-down the box is only drawn pressed; its check state has not changed yet.
    EXPECT_EQ(f.b->CheckState, csUncheckedPressed);
    // checkNode records which box is held down between press and release.
    EXPECT_EQ(f.tree->checkNode(), f.b);
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, box);
    // The release over the same box completes the change: unchecked goes to checked, after
    // Checking and then Checked.
    EXPECT_EQ(f.b->CheckState, csCheckedNormal);
    EXPECT_EQ(log, (std::vector<std::string>{"Checking", "Checked"}));
    EXPECT_EQ(f.tree->checkNode(), nullptr);
}

// The picture of a box: hot under the mouse, greyed in a disabled control.
TEST(TreeClicks, CheckPictureFollowsTheHotNodeAndTheControlsState)
{
    MouseTree f;
    // The expected indices are for B's box at rest; moving the mouse onto it must switch to the
    // hot picture while C keeps the plain one until the control is disabled.
    EXPECT_EQ(f.tree->GetCheckImage(f.b), 9);
    // A move with no button held only makes B's box hot; it changes no state.
    QTest::mouseMove(f.view(), f.rowPoint(f.b, checkX(f, f.b)));
    EXPECT_EQ(f.tree->GetCheckImage(f.b), 10);
    EXPECT_EQ(f.tree->GetCheckImage(f.c), 9);
    f.tree->setEnabled(false);
    EXPECT_EQ(f.tree->GetCheckImage(f.c), 12);
}

// No press when the handler refuses it, nor while Space holds another box down.
TEST(TreeClicks, APressIsRefusedByTheHandlerOrWhileAnotherIsHeld)
{
    MouseTree f;
    int checked = 0;
    f.tree->OnChecked = [&](LazyTreeModel&, PLazyNode) { ++checked; };
    f.tree->OnChecking = [&](LazyTreeModel&, PLazyNode n, TCheckState&, bool& allowed) {
        // Refuses every change for C and allows it for all other nodes.
        allowed = n != f.c;
    };
    QTest::mousePress(f.view(), Qt::LeftButton, {}, f.rowPoint(f.c, checkX(f, f.c)));
    // A refused press leaves C neither pressed nor held, and the release then has nothing to
    // complete.
    EXPECT_EQ(f.c->CheckState, csUncheckedNormal);
    EXPECT_EQ(f.tree->checkNode(), nullptr);
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, f.rowPoint(f.c, checkX(f, f.c)));
    EXPECT_EQ(f.c->CheckState, csUncheckedNormal);

    f.tree->setFocus();
    f.tree->SetFocusedNode(f.b);
    // Space on the focused B presses B's box and holds it until the key comes up.
    QTest::keyPress(f.tree.get(), Qt::Key_Space);
    ASSERT_EQ(f.tree->checkNode(), f.b);
    // A full click on A0's box while Space holds B must not press or change A0.
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.rowPoint(f.a0, checkX(f, f.a0)));
    EXPECT_EQ(f.a0->CheckState, csUncheckedNormal);
    QTest::keyRelease(f.tree.get(), Qt::Key_Space);
    EXPECT_EQ(f.b->CheckState, csCheckedNormal);
    // One OnChecked in all, for B: the refused C and the ignored A0 report nothing.
    EXPECT_EQ(checked, 1);
}

TEST(TreeClicks, ReleasingOffThePressedCheckBoxChangesNothing)
{
    MouseTree f;
    int checked = 0;
    f.tree->OnChecked = [&](LazyTreeModel&, PLazyNode) { ++checked; };
    QTest::mousePress(f.view(), Qt::LeftButton, {}, f.rowPoint(f.b, checkX(f, f.b)));
    // Released over C's box, not B's: neither box changes and no OnChecked runs.
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, f.rowPoint(f.c, checkX(f, f.c)));
    EXPECT_EQ(f.b->CheckState, csUncheckedNormal);
    EXPECT_EQ(f.c->CheckState, csUncheckedNormal);
    EXPECT_EQ(checked, 0);
    // The pending mouse check is dropped even though the release completed nothing.
    EXPECT_FALSE(f.tree->TreeStates().contains(tsMouseCheckPending));
}

TEST(TreeClicks, AThrowingHandlerLeavesNoCheckPending)
{
    MouseTree f;
    // OnChecked throws; the tree must catch it, store the message in lastHandlerError and unwind
    // every check state below.
    f.tree->OnChecked = [](LazyTreeModel&, PLazyNode) { throw std::runtime_error("owner"); };
    const QPoint box = f.rowPoint(f.b, checkX(f, f.b));
    QTest::mousePress(f.view(), Qt::LeftButton, {}, box);
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(f.tree->lastHandlerError().isEmpty());
    EXPECT_FALSE(f.tree->TreeStates().contains(tsMouseCheckPending));
    EXPECT_FALSE(f.tree->TreeStates().contains(tsCheckPropagation));
    EXPECT_FALSE(f.b->has(vsChecking));
    // The left-button state is cleared too, so a later click is not taken as a continued press.
    EXPECT_FALSE(f.tree->TreeStates().contains(tsLeftButtonDown));
}

// A push button stays unchecked and a checked radio button stays checked: the click is their
// whole message, so it must still reach OnChecked, by mouse and by Space alike.
TEST(TreeClicks, APushButtonAndACheckedRadioButtonReportTheirClick)
{
    struct Case {
        const char* name;
        TCheckType type;
        // Both the state set before the click and the state expected after it.
        TCheckState state;
    };
    for (const Case& c : {Case{"push button", ctButton, csUncheckedNormal},
                          Case{"checked radio button", ctRadioButton, csCheckedNormal}}) {
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? ", Space" : ", mouse"));
            MouseTree f;
            f.tree->SetCheckType(f.b, c.type);
            f.tree->SetCheckType(f.c, c.type);
            // Only B's state is set; C keeps the default state checked for at the end.
            f.b->CheckState = c.state;
            std::vector<std::string> log;
            f.tree->OnChecking = [&](LazyTreeModel&, PLazyNode, TCheckState&, bool&) {
                log.push_back("Checking");
            };
            f.tree->OnChecked = [&](LazyTreeModel&, PLazyNode n) {
                // A report for C would log "Checked another" and fail the log comparison.
                log.push_back(n == f.b ? "Checked" : "Checked another");
            };
            if (byKey) {
                f.tree->setFocus();
                f.tree->SetFocusedNode(f.b);
                QTest::keyPress(f.tree.get(), Qt::Key_Space);
                QTest::keyRelease(f.tree.get(), Qt::Key_Space);
            } else {
                QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.rowPoint(f.b, checkX(f, f.b)));
            }
            EXPECT_EQ(log, (std::vector<std::string>{"Checking", "Checked"}));
            // The click reports but does not alter the state: the push button stays unchecked and
            // the radio button stays checked, with C left unchecked.
            EXPECT_EQ(f.b->CheckState, c.state);
            EXPECT_EQ(f.c->CheckState, csUncheckedNormal);
        }
    }
}

// A handler failing while the change spreads to the children leaves the box up, not pressed.
TEST(TreeClicks, AFailingChildHandlerLeavesTheBoxUnpressed)
{
    MouseTree f;
    // With tri-state tracking, checking the tri-state A spreads the change to A0 and A1, and
    // OnChecking throws when it reaches A0.
    f.tree->SetAutoOptions(f.tree->options().AutoOptions + TLTAutoOptions{toAutoTristateTracking});
    f.tree->SetCheckType(f.a, ctTriStateCheckBox);
    f.tree->OnChecking = [&](LazyTreeModel&, PLazyNode n, TCheckState&, bool&) {
        if (n == f.a0)
            throw std::runtime_error("owner");
    };
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.rowPoint(f.a, checkX(f, f.a)));
    EXPECT_FALSE(f.tree->lastHandlerError().isEmpty());
    // The failure keeps A unchecked, releases the held box and clears A's vsChecking flag.
    EXPECT_EQ(f.a->CheckState, csUncheckedNormal);
    EXPECT_EQ(f.tree->checkNode(), nullptr);
    EXPECT_FALSE(f.a->has(vsChecking));
}

TEST(TreeClicks, AButtonClickToggles)
{
    MouseTree f;
    // Half an indent step into top-level A's row lands in its button column; A starts expanded, so
    // the click collapses it.
    const int x = f.tree->Indent() / 2;
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.rowPoint(f.a, x));
    EXPECT_FALSE(f.tree->Expanded(f.a));
}

TEST(TreeClicks, AFailingSelectionHandlerLeavesNoClearancePending)
{
    MouseTree f;
    f.tree->OnDragStartHook = [](TBaseLazyTree&, PLazyNode) {};
    f.tree->SelectNodes(f.a0, f.b, false);
    const QPoint p = f.rowPoint(f.a1, labelX(f, f.a1));
    QTest::mousePress(f.view(), Qt::LeftButton, {}, p);
    ASSERT_TRUE(f.tree->TreeStates().contains(tsClearPending));
    // Installed after the press, so the press succeeds and the throw comes at the release, when
    // the deferred clearing runs.
    f.tree->OnChange = [](LazyTreeModel&, PLazyNode) { throw std::runtime_error("owner"); };
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, p);
    EXPECT_FALSE(f.tree->lastHandlerError().isEmpty());
    // Even with the handler failing, the pending clear and the mouse selection are both finished.
    EXPECT_FALSE(f.tree->TreeStates().contains(tsClearPending));
    EXPECT_FALSE(f.tree->IsMouseSelecting());
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(TreeClicks, OnlyTheTextOfTheFocusedSelectedNodeArmsAnEdit)
{
    MouseTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions
                           + TLTMiscOptions{toEditable, toEditOnClick});
    f.tree->setFocus();
    f.tree->SetFocusedNode(f.b);
    f.tree->AddToSelection(f.b);
    // One check-box width plus 4 past checkX puts the point on B's icon, not its text.
    const int iconX = checkX(f, f.b) + f.tree->checkImages().images().Width() + 4;
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.rowPoint(f.b, iconX));
    // An icon click arms neither the pending edit nor the EditTimer.
    EXPECT_FALSE(f.tree->TreeStates().contains(tsEditPending));
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::EditTimer));
    // A click on the text of the focused, selected B arms both the pending edit and the EditTimer.
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.rowPoint(f.b, labelX(f, f.b)));
    EXPECT_TRUE(f.tree->TreeStates().contains(tsEditPending));
    EXPECT_TRUE(f.tree->timerActive(TBaseLazyTree::EditTimer));
}

TEST(TreeClicks, ARightClickOnANodeThatMayBeDraggedKeepsItSelected)
{
    MouseTree f;
    f.tree->SetSelectionOptions({toRightClickSelect});
    // Right-click selection together with automatic dragging makes B a node that could be dragged.
    f.tree->SetDragMode(dmAutomatic);
    f.tree->SetFocusedNode(f.b);
    f.tree->AddToSelection(f.b);
    int removed = 0;
    f.tree->OnRemoveFromSelection = [&](LazyTreeModel&, PLazyNode) { ++removed; };
    QTest::mouseClick(f.view(), Qt::RightButton, {}, f.rowPoint(f.b, labelX(f, f.b)));
    // No OnRemoveFromSelection call means B was never deselected, even for a moment.
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(f.tree->Selected(f.b));
}

// A double click names the column of its button-down: the implicit column -1 of a tree
// without header columns too, but not a point beside every header column.
TEST(TreeClicks, ADoubleClickReportsItsColumnTheImplicitOneIncluded)
{
    for (bool withColumns : {false, true}) {
        SCOPED_TRACE(withColumns ? "header columns" : "no header columns");
        MouseTree f;
        if (withColumns) {
            for (int i = 0; i < 2; ++i)
                f.tree->Header().Columns().Add().SetWidth(120);
            f.tree->Header().SetOptions(f.tree->Header().Options() + TLTHeaderOptions{hoVisible});
            // Lets the header's new layout be applied before rectangles are read.
            QApplication::processEvents();
        }
        std::vector<TColumnIndex> clicks;
        std::vector<TColumnIndex> doubles;
        f.tree->OnColumnClick = [&](TBaseLazyTree&, TColumnIndex c, Qt::KeyboardModifiers) {
            clicks.push_back(c);
        };
        f.tree->OnColumnDblClick = [&](TBaseLazyTree&, TColumnIndex c, Qt::KeyboardModifiers) {
            doubles.push_back(c);
        };
        const TColumnIndex column = withColumns ? 1 : NoColumn;
        // The centre of B's cell in column 1, or of the whole row when there are no columns.
        const QPoint in = f.tree->GetDisplayRect(f.b, column, false).center();
        QTest::mouseClick(f.view(), Qt::LeftButton, {}, in);
        QTest::mouseDClick(f.view(), Qt::LeftButton, {}, in);
        if (withColumns) {
            // x 260 lies past both columns, beyond the 240 pixels they cover.
            const QPoint beside(260, in.y());
            QTest::mouseClick(f.view(), Qt::LeftButton, {}, beside);
            QTest::mouseDClick(f.view(), Qt::LeftButton, {}, beside);
        }
        // A single click reports column 1 only when columns exist; the clicks beside them report
        // nothing at all.
        EXPECT_EQ(clicks, withColumns ? std::vector<TColumnIndex>{1} : std::vector<TColumnIndex>{});
        // The double click in the cell reports its column, NoColumn included; the double click
        // beside the columns adds no entry.
        EXPECT_EQ(doubles, std::vector<TColumnIndex>{column});
    }
}

std::string nameOf(MouseTree& f, PLazyNode n)
{
    // "nil" for no node and "?" for a node outside the five, so failure messages stay readable.
    if (!n)
        return "nil";
    const std::pair<PLazyNode, const char*> names[] = {
        {f.a, "A"}, {f.a0, "A0"}, {f.a1, "A1"}, {f.b, "B"}, {f.c, "C"}};
    for (auto [node, name] : names)
        if (node == n)
            return name;
    return "?";
}

// Focus

TEST(TreeFocus, MovingTheFocusAsksFirstAndReportsOnce)
{
    MouseTree f;
    std::vector<std::string> log;
    bool allow = true;
    f.tree->OnFocusChanging = [&](TBaseLazyTree&, PLazyNode, PLazyNode to, TColumnIndex,
                                  TColumnIndex, bool& allowed) {
        // Logs the node being moved to before deciding, so refused moves show up in the log too.
        log.push_back("Changing " + nameOf(f, to));
        allowed = allow;
    };
    f.tree->OnFocusChanged = [&](LazyTreeModel&, PLazyNode n, TColumnIndex) {
        log.push_back("Changed " + nameOf(f, n));
    };
    f.tree->SetFocusedNode(f.b);
    f.tree->SetFocusedNode(f.b);  // already focused: nothing
    allow = false;
    f.tree->SetFocusedNode(f.c);  // refused
    EXPECT_EQ(f.tree->FocusedNode(), f.b);
    allow = true;
    f.tree->SetFocusedNodeAndColumn(f.c, NoColumn);
    // The repeated call logs nothing and the refused move logs only its Changing; the last move is
    // asked and then reported once.
    EXPECT_EQ(log, (std::vector<std::string>{"Changing B", "Changed B", "Changing C", "Changing C",
                                             "Changed C"}));
}

TEST(TreeFocus, AlwaysSelectNodeSelectsTheNextNodeWhenTheLastOneGoes)
{
    MouseTree f;
    f.tree->SetSelectionOptions({toAlwaysSelectNode});
    f.tree->SetSelected(f.b, true);
    f.tree->SetSelected(f.b, false);
    // After B is deselected nothing is selected, so EnsureNodeSelected must choose a node; here C,
    // the node after B.
    f.tree->EnsureNodeSelected();
    EXPECT_TRUE(f.tree->Selected(f.c));
    // A single selection takes the focus along.
    EXPECT_EQ(f.tree->FocusedNode(), f.c);
    // Deleting the selected node hands the selection on as well.
    f.tree->DeleteNode(f.c);
    // Deleting C leaves a selection of one, so the rule still holds after the deletion.
    EXPECT_EQ(f.tree->SelectedCount(), 1u);
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(TreeFocus, AFocusRefusedForTheSelectedNodeFallsToTheFirstVisible)
{
    MouseTree f;
    f.tree->SetSelected(f.c, true);
    // C is selected while nothing is focused, so EnsureNodeFocused must choose a target.
    f.tree->SetFocusedNode(nullptr);
    std::vector<std::string> asked;
    f.tree->OnFocusChanging = [&](TBaseLazyTree&, PLazyNode, PLazyNode to, TColumnIndex,
                                  TColumnIndex, bool& allowed) {
        asked.push_back(nameOf(f, to));
        allowed = to != f.c;
    };
    // Asks first for the selected C, which is refused, then for A, the first visible node; C keeps
    // its selection throughout.
    f.tree->EnsureNodeFocused();
    EXPECT_EQ(asked, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(f.tree->FocusedNode(), f.a);
    EXPECT_TRUE(f.tree->Selected(f.c));
}

// Keyboard

struct KeyCase {
    std::string name;
    // Optional: runs after the common start and may change the focus or the expansion.
    std::function<void(MouseTree&)> setup;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::string focused;
    // Names of the selected nodes joined by single spaces, in GetFirstSelected order.
    std::string selected;
    // Expected expansion state of A after the key.
    bool aExpanded;
};

class TreeKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TreeKeys, MoveFocusAndSelection)
{
    const KeyCase& c = GetParam();
    MouseTree f;
    f.tree->setFocus();
    // Every case starts with A0 focused and selected and A expanded.
    f.tree->SetFocusedNode(f.a0);
    f.tree->AddToSelection(f.a0);
    if (c.setup)
        c.setup(f);
    QTest::keyClick(f.tree.get(), Qt::Key(c.key), c.modifiers);
    EXPECT_EQ(nameOf(f, f.tree->FocusedNode()), c.focused);
    std::string sel;
    // Walks the selection in the tree's own order to build the space-separated list compared with
    // the table.
    for (PLazyNode n = f.tree->GetFirstSelected(); n; n = f.tree->GetNextSelected(n))
        sel += (sel.empty() ? "" : " ") + nameOf(f, n);
    EXPECT_EQ(sel, c.selected);
    EXPECT_EQ(f.tree->Expanded(f.a), c.aExpanded);
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

// Visible rows before each key: A, A0, A1, B, C. The collapse cases move the focus to A in setup
// but leave A0 selected, so A0 is still the expected selection after A folds.
const std::vector<KeyCase> kKeyCases = {
    {"Down", nullptr, Qt::Key_Down, {}, "A1", "A1", true},
    {"Up", nullptr, Qt::Key_Up, {}, "A", "A", true},
    {"ShiftDownExtends", nullptr, Qt::Key_Down, Qt::ShiftModifier, "A1", "A0 A1", true},
    {"CtrlDownScrollsOnly", nullptr, Qt::Key_Down, Qt::ControlModifier, "A0", "A0", true},
    {"Home", nullptr, Qt::Key_Home, {}, "A", "A", true},
    {"End", nullptr, Qt::Key_End, {}, "C", "C", true},
    {"PageDown", nullptr, Qt::Key_PageDown, {}, "C", "C", true},
    {"LeftGoesToTheParent", nullptr, Qt::Key_Left, {}, "A", "A", true},
    {"LeftCollapses",
     [](MouseTree& f) { f.tree->SetFocusedNode(f.a); },
     Qt::Key_Left,
     {},
     "A",
     "A0",
     false},
    {"MinusCollapses",
     [](MouseTree& f) { f.tree->SetFocusedNode(f.a); },
     Qt::Key_Minus,
     {},
     "A",
     "A0",
     false},
    // The main keyboard's plus acts as the keypad's Add.
    {"PlusExpands",
     [](MouseTree& f) {
         // A is collapsed and focused before the key, so Plus has something to expand.
         f.tree->SetExpanded(f.a, false);
         f.tree->SetFocusedNode(f.a);
     },
     Qt::Key_Plus,
     {},
     "A",
     "A0",
     true},
    {"KeypadPlusExpands",
     [](MouseTree& f) {
         f.tree->SetExpanded(f.a, false);
         f.tree->SetFocusedNode(f.a);
     },
     Qt::Key_Plus, Qt::KeypadModifier, "A", "A0", true},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeKeys, ::testing::ValuesIn(kKeyCases), CaseName());

TEST(TreeKeys, SpaceChecksAtReleaseAndAnotherKeyCancels)
{
    MouseTree f;
    f.tree->setFocus();
    f.tree->SetFocusedNode(f.b);
    QTest::keyPress(f.tree.get(), Qt::Key_Space);
    // Pressing Space only draws the box pressed; the state changes at release.
    EXPECT_EQ(f.b->CheckState, csUncheckedPressed);
    QTest::keyRelease(f.tree.get(), Qt::Key_Space);
    EXPECT_EQ(f.b->CheckState, csCheckedNormal);
    QTest::keyPress(f.tree.get(), Qt::Key_Space);
    // Another key while Space is held cancels the pending check, so the second release changes
    // nothing.
    QTest::keyClick(f.tree.get(), Qt::Key_Down);
    QTest::keyRelease(f.tree.get(), Qt::Key_Space);
    EXPECT_EQ(f.b->CheckState, csCheckedNormal);
    // The cancelled press leaves no keyboard check pending.
    EXPECT_FALSE(f.tree->TreeStates().contains(tsKeyCheckPending));
}

TEST(TreeKeys, F1AsksForHelpWithTheFocusedNode)
{
    MouseTree f;
    f.tree->setFocus();
    f.tree->SetFocusedNode(f.c);
    // The spy counts helpRequested emissions from the tree.
    QSignalSpy spy(f.tree.get(), &TBaseLazyTree::helpRequested);
    QTest::keyClick(f.tree.get(), Qt::Key_F1);
    ASSERT_EQ(spy.count(), 1);
}

TEST(TreeKeys, OneNotchScrollsTheWheelLinesOrAPage)
{
    // Three wheel lines of 18 pixels give 3 x 18 = 54.
    EXPECT_EQ(TBaseLazyTree::wheelScrollPixels(3, 200, 18), 54);
    // The expected 182 is the 200-pixel page less one 18-pixel line.
    EXPECT_EQ(TBaseLazyTree::wheelScrollPixels(-1, 200, 18), 182);
    // With a 10-pixel page the result is still one full 18-pixel line.
    EXPECT_EQ(TBaseLazyTree::wheelScrollPixels(-1, 10, 18), 18);
}

}  // namespace
}  // namespace zfw::test
