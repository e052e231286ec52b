// Defaults of the tree's properties and what a setter changes on screen.

#include "support/CaseName.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// Each case reads one property from a freshly made tree as a long long, so enums, flag sets,
// booleans, counts and string checks all compare against one expected column; the name is handed
// to CaseName as the test name.
struct DefaultCase {
    std::string name;
    // Enums go through int, flag sets through bits(), booleans become 0 or 1, and strings are
    // turned into a size or a comparison result.
    std::function<long long(TLazyStringTree&)> read;
    long long expected;
};

class TreeDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(TreeDefaults, HoldsAfterConstruction)
{
    // A new tree per case, so no case can see a change another one made.
    TLazyStringTree tree;
    EXPECT_EQ(GetParam().read(tree), GetParam().expected);
}

// The expected values are the state straight after construction; the option sets are compared as
// raw bit masks, so adding or dropping any one flag from a default changes the number and fails
// the case.
const std::vector<DefaultCase> kDefaults = {
    {"Indent", [](TLazyStringTree& t) { return t.Indent(); }, 18},
    {"Margin", [](TLazyStringTree& t) { return t.Margin(); }, 4},
    {"TextMargin", [](TLazyStringTree& t) { return t.TextMargin(); }, 4},
    {"DefaultNodeHeight", [](TLazyStringTree& t) { return t.DefaultNodeHeight(); }, 18},
    {"NodeAlignment", [](TLazyStringTree& t) { return int(t.NodeAlignment()); }, naProportional},
    {"SelectionBlendFactor", [](TLazyStringTree& t) { return t.SelectionBlendFactor(); }, 128},
    {"SelectionCurveRadius", [](TLazyStringTree& t) { return t.SelectionCurveRadius(); }, 0},
    {"DrawSelectionMode", [](TLazyStringTree& t) { return int(t.DrawSelectionMode()); },
     smDottedRectangle},
    {"LineStyle", [](TLazyStringTree& t) { return int(t.LineStyle()); }, lsDotted},
    {"LineMode", [](TLazyStringTree& t) { return int(t.LineMode()); }, lmNormal},
    {"ButtonStyle", [](TLazyStringTree& t) { return int(t.ButtonStyle()); }, bsRectangle},
    {"ButtonFillMode", [](TLazyStringTree& t) { return int(t.ButtonFillMode()); }, fmTreeColor},
    {"CheckImageKind", [](TLazyStringTree& t) { return int(t.CheckImageKind()); }, ckSystemDefault},
    {"EmptyListMessage", [](TLazyStringTree& t) { return t.EmptyListMessage().size(); }, 0},
    {"DefaultTextIsNode", [](TLazyStringTree& t) { return t.DefaultText() == "Node"; }, 1},
    {"NoSelection", [](TLazyStringTree& t) { return t.SelectedCount(); }, 0},
    {"NoLevelBound", [](TLazyStringTree& t) { return t.LastSelectionLevel(); }, -1},
    {"Alignment", [](TLazyStringTree& t) { return int(t.Alignment()); }, taLeftJustify},
    {"AutoExpandDelay", [](TLazyStringTree& t) { return t.AutoExpandDelay(); }, 1000},
    {"AutoScrollDelay", [](TLazyStringTree& t) { return t.AutoScrollDelay(); }, 1000},
    {"AutoScrollInterval", [](TLazyStringTree& t) { return t.AutoScrollInterval(); }, 1},
    {"ChangeDelay", [](TLazyStringTree& t) { return t.ChangeDelay(); }, 0},
    {"DefaultPasteMode", [](TLazyStringTree& t) { return int(t.DefaultPasteMode()); },
     amAddChildLast},
    {"DragHeight", [](TLazyStringTree& t) { return t.DragHeight(); }, 350},
    {"DragWidth", [](TLazyStringTree& t) { return t.DragWidth(); }, 200},
    {"DragImageKind", [](TLazyStringTree& t) { return int(t.DragImageKind()); }, diComplete},
    {"DragOperations", [](TLazyStringTree& t) { return t.DragOperations().bits(); },
     TDragOperations{doCopy, doMove}.bits()},
    {"DragType", [](TLazyStringTree& t) { return int(t.DragType()); }, dtOLE},
    {"EditDelay", [](TLazyStringTree& t) { return t.EditDelay(); }, 1000},
    {"HintAnimation", [](TLazyStringTree& t) { return int(t.HintAnimation()); }, hatSystemDefault},
    {"HintMode", [](TLazyStringTree& t) { return int(t.HintMode()); }, hmDefault},
    {"HotCursor", [](TLazyStringTree& t) { return t.HotCursor(); }, 0},
    {"IncrementalSearch", [](TLazyStringTree& t) { return int(t.IncrementalSearch()); }, isNone},
    {"IncrementalSearchDirection",
     [](TLazyStringTree& t) { return int(t.IncrementalSearchDirection()); }, sdForward},
    {"IncrementalSearchStart", [](TLazyStringTree& t) { return int(t.IncrementalSearchStart()); },
     ssFocusedNode},
    {"IncrementalSearchTimeout", [](TLazyStringTree& t) { return t.IncrementalSearchTimeout(); },
     1000},
    {"WantTabs", [](TLazyStringTree& t) { return t.WantTabs(); }, 0},
    {"AnimationDuration", [](TLazyStringTree& t) { return t.AnimationDuration(); }, 200},
    {"BorderStyle", [](TLazyStringTree& t) { return int(t.BorderStyle()); }, bsSingle},
    {"BorderWidth", [](TLazyStringTree& t) { return t.BorderWidth(); }, 0},
    {"BevelKind", [](TLazyStringTree& t) { return int(t.BevelKind()); }, bkNone},
    {"BevelInner", [](TLazyStringTree& t) { return int(t.BevelInner()); }, bvRaised},
    {"BevelOuter", [](TLazyStringTree& t) { return int(t.BevelOuter()); }, bvLowered},
    {"BevelEdges", [](TLazyStringTree& t) { return t.BevelEdges().bits(); },
     TBevelEdges{beLeft, beTop, beRight, beBottom}.bits()},
    {"BevelWidth", [](TLazyStringTree& t) { return t.BevelWidth(); }, 1},
    {"BottomSpace", [](TLazyStringTree& t) { return t.BottomSpace(); }, 0},
    {"BackgroundOffsetX", [](TLazyStringTree& t) { return t.BackgroundOffsetX(); }, 0},
    {"BackgroundOffsetY", [](TLazyStringTree& t) { return t.BackgroundOffsetY(); }, 0},
    {"NodeDataSize", [](TLazyStringTree& t) { return t.NodeDataSize(); }, -1},
    {"RootNodeCount", [](TLazyStringTree& t) { return t.RootNodeCount(); }, 0},
    {"FocusedColumn", [](TLazyStringTree& t) { return t.FocusedColumn(); }, NoColumn},
    {"DoubleBuffered", [](TLazyStringTree& t) { return t.DoubleBuffered(); }, 1},
    {"SelectionLocked", [](TLazyStringTree& t) { return t.SelectionLocked(); }, 0},
    {"HelpContext", [](TLazyStringTree& t) { return t.HelpContext(); }, 0},
    {"MiscOptions", [](TLazyStringTree& t) { return t.options().MiscOptions.bits(); }, 0x41A9},
    {"PaintOptions", [](TLazyStringTree& t) { return t.options().PaintOptions.bits(); }, 0x1B60},
    {"AutoOptions", [](TLazyStringTree& t) { return t.options().AutoOptions.bits(); }, 0x0559},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeDefaults, ::testing::ValuesIn(kDefaults), CaseName());

// Only the viewport is grabbed, without frame or scroll bars, so pictures differ only when the
// painted rows do.
QImage picture(TLazyStringTree& tree) { return tree.viewport()->grab().toImage(); }

// The set step is the change under test; prepare runs before the first picture, so the baseline
// already has any condition the change needs to show up.
struct ReactionCase {
    std::string name;
    std::function<void(TLazyStringTree&)> set;
    // Empty by default, which is why the test checks it before calling it.
    std::function<void(TLazyStringTree&)> prepare = {};  // before the first picture
};

class TreeSetterReactions : public ::testing::TestWithParam<ReactionCase> {};

// A setter that changes the look repaints: the picture afterwards differs.
TEST_P(TreeSetterReactions, RepaintWithTheNewLook)
{
    TLazyStringTree tree;
    // Sorting off keeps the nodes in the order they are added; a zero duration lets the expansion
    // below take effect without an animation.
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree.SetAnimationDuration(0);
    // A with two children and a sibling, A expanded, so the picture has child rows, tree lines and
    // an expand button for a setter to alter.
    PLazyNode a = tree.AddChild(nullptr);
    tree.AddChild(a);
    tree.AddChild(a);
    tree.AddChild(nullptr);
    tree.SetExpanded(a, true);
    tree.resize(200, 120);
    if (GetParam().prepare)
        GetParam().prepare(tree);
    // Shown only after prepare, so the first picture already reflects it.
    tree.show();
    const QImage before = picture(tree);
    GetParam().set(tree);
    // Lets any updates queued by the setter run before the second picture is taken.
    QApplication::processEvents();
    EXPECT_NE(picture(tree), before);
}

const std::vector<ReactionCase> kReactions = {
    {"LineStyleSolid", [](TLazyStringTree& t) { t.SetLineStyle(lsSolid); }},
    // Triangles are the unthemed look: a themed tree shows the style's glyph either way.
    {"ButtonStyleTriangle", [](TLazyStringTree& t) { t.SetButtonStyle(bsTriangle); },
     [](TLazyStringTree& t) {
         t.SetPaintOptions(t.options().PaintOptions - TLTPaintOptions{toThemeAware});
     }},
    {"Indent", [](TLazyStringTree& t) { t.SetIndent(30); }},
    {"NoTreeLines",
     [](TLazyStringTree& t) {
         t.SetPaintOptions(t.options().PaintOptions - TLTPaintOptions{toShowTreeLines});
     }},
    {"CheckSupport",
     [](TLazyStringTree& t) {
         // Only the first node, A, gets a check box; turning check support on afterwards must
         // change the picture.
         t.SetCheckType(t.GetFirst(), ctCheckBox);
         t.SetMiscOptions(t.options().MiscOptions + TLTMiscOptions{toCheckSupport});
     }},
    {"Disabled", [](TLazyStringTree& t) { t.setEnabled(false); }},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeSetterReactions, ::testing::ValuesIn(kReactions), CaseName());

// Setters that do more, and the node-indexed accessors

// A(A0 A1) B C D E, A collapsed; 8 bytes of user data per node.
struct AccessorTree {
    // Five roots A to E from SetRootNodeCount; A's two children are added explicitly and A is then
    // collapsed, so only the five roots are on screen.
    TLazyStringTree tree;
    PLazyNode a, a0, a1;
    AccessorTree()
    {
        tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree.SetAnimationDuration(0);
        // Eight bytes per node, enough for the uint64_t the data-size case writes into E.
        tree.SetNodeDataSize(8);
        tree.SetRootNodeCount(5);
        a = tree.GetFirst();
        a0 = tree.AddChild(a);
        a1 = tree.AddChild(a);
        tree.SetExpanded(a, false);
    }
};

struct AccessorCase {
    std::string name;
    std::function<void(AccessorTree&)> run;
};

class TreeAccessors : public ::testing::TestWithParam<AccessorCase> {};

TEST_P(TreeAccessors, KeepTheTreeConsistent)
{
    // A fresh fixture per case; after the case's own checks the tree's consistency report must be
    // empty.
    AccessorTree t;
    GetParam().run(t);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

const std::vector<AccessorCase> kAccessorCases = {
    {"DefaultNodeHeightZeroIs18",
     [](AccessorTree& t) {
         // Zero does not go back to the previous 30 but to 18.
         t.tree.SetDefaultNodeHeight(30);
         t.tree.SetDefaultNodeHeight(0);
         EXPECT_EQ(t.tree.DefaultNodeHeight(), 18);
     }},
    {"VerticalAlignmentIsCappedAt100",
     [](AccessorTree& t) {
         // 150 is stored as 100; a value inside the range, 30, reads back unchanged.
         t.tree.SetVerticalAlignment(t.a0, 150);
         EXPECT_EQ(t.tree.GetVerticalAlignment(t.a0), 100);
         t.tree.SetVerticalAlignment(t.a0, 30);
         EXPECT_EQ(t.tree.GetVerticalAlignment(t.a0), 30);
     }},
    // The nodes are made anew with the new size: the same count, user data zero.
    {"NodeDataSizeRemakesTheNodes",
     [](AccessorTree& t) {
         *static_cast<std::uint64_t*>(t.tree.GetNodeData(t.tree.GetLast())) = 0xFFFFFFFFu;
         // E's data was written before the resize, so the all-zero check below shows nothing is
         // carried into the new nodes.
         t.tree.SetNodeDataSize(32);
         EXPECT_EQ(t.tree.NodeDataSize(), 32);
         EXPECT_EQ(t.tree.RootNodeCount(), 5u);
         // Five in total, not seven: the roots are remade but A's two children are not.
         EXPECT_EQ(t.tree.TotalNodeCount(), 5u);
         for (PLazyNode n = t.tree.GetFirst(); n; n = t.tree.GetNextSibling(n)) {
             const auto* bytes = static_cast<const unsigned char*>(t.tree.GetNodeData(n));
             EXPECT_TRUE(std::all_of(bytes, bytes + 32, [](unsigned char b) { return b == 0; }));
         }
         // Below -1 counts as -1 (asked again when the next node is made).
         t.tree.Clear();
         // On the cleared tree any value below -1 reads back as -1.
         t.tree.SetNodeDataSize(-5);
         EXPECT_EQ(t.tree.NodeDataSize(), -1);
     }},
    {"TotalCountMakesEveryNode",
     [](AccessorTree& t) {
         // Every top-level node says it has children; with the count handler below each of them
         // gets two leaves.
         t.tree.OnInitNode = [](LazyTreeModel&, PLazyNode, PLazyNode n,
                                TLazyNodeInitStates& states) {
             if (n->Parent->isRoot())
                 states.include(ivsHasChildren);
         };
         t.tree.OnInitChildren = [](LazyTreeModel&, PLazyNode n, std::uint32_t& count) {
             // n is the node whose children are counted: a top-level node gets 2, its children get
             // 0, so the tree stops at two levels.
             count = n->Parent->isRoot() ? 2 : 0;
         };
         t.tree.SetRootNodeCount(0);
         // Dropping to zero first makes the three roots new nodes that go through these handlers.
         t.tree.SetRootNodeCount(3);
         // Only the three roots are made so far; TotalCount makes every node, giving 3 + 3 × 2 =
         // 9.
         EXPECT_EQ(t.tree.TotalNodeCount(), 3u);
         EXPECT_EQ(t.tree.TotalCount(), 9u);
         // Making the hidden nodes for the count leaves no update open.
         EXPECT_EQ(t.tree.UpdateCount(), 0);
     }},
    {"ChildrenInitializedOnlyOnceMade",
     [](AccessorTree& t) {
         PLazyNode b = t.tree.GetNextSibling(t.a);
         t.tree.SetHasChildren(b, true);
         // B only claims children, none are made yet; A's children were added by hand, and the
         // leaf A0 also counts as initialized.
         EXPECT_FALSE(t.tree.GetChildrenInitialized(b));
         EXPECT_TRUE(t.tree.GetChildrenInitialized(t.a));
         EXPECT_TRUE(t.tree.GetChildrenInitialized(t.a0));
     }},
    // A read-only tree keeps its nodes' children and expand buttons.
    {"HasChildrenUnchangedWhenReadOnly",
     [](AccessorTree& t) {
         PLazyNode b = t.tree.GetNextSibling(t.a);
         t.tree.SetMiscOptions(t.tree.options().MiscOptions + TLTMiscOptions{toReadOnly});
         // Read-only ignores the change both ways: B gains no children and A keeps its two.
         t.tree.SetHasChildren(b, true);
         EXPECT_FALSE(t.tree.HasChildren(b));
         t.tree.SetHasChildren(t.a, false);
         EXPECT_TRUE(t.tree.HasChildren(t.a));
         EXPECT_EQ(t.tree.GetChildCount(t.a), 2u);
         t.tree.SetMiscOptions(t.tree.options().MiscOptions - TLTMiscOptions{toReadOnly});
         // Once writable again, clearing A's flag also drops its two children.
         t.tree.SetHasChildren(t.a, false);
         EXPECT_FALSE(t.tree.HasChildren(t.a));
         EXPECT_EQ(t.tree.GetChildCount(t.a), 0u);
     }},
    // Only a new count opens an update: the owner hears of no update for the same count.
    {"RootNodeCountUnchangedOpensNoUpdate",
     [](AccessorTree& t) {
         int updates = 0;
         t.tree.OnUpdating = [&](LazyTreeModel&, TLTUpdateState) { ++updates; };
         // The same count as before: OnUpdating is never called.
         t.tree.SetRootNodeCount(5);
         EXPECT_EQ(updates, 0);
         t.tree.SetRootNodeCount(6);
         // One real change reaches the handler twice.
         EXPECT_EQ(updates, 2);
         EXPECT_EQ(t.tree.RootNodeCount(), 6u);
         // The handler holds a reference to a local; clearing it keeps any later call from
         // reaching it after the case returns.
         t.tree.OnUpdating = nullptr;
     }},
    {"ChildCountOfNilIsTheRoots",
     [](AccessorTree& t) {
         // Both nil and the hidden root node mean the top level, five nodes; A has two, the leaf
         // A0 none.
         EXPECT_EQ(t.tree.GetChildCount(nullptr), 5u);
         EXPECT_EQ(t.tree.GetChildCount(t.tree.RootNode()), 5u);
         EXPECT_EQ(t.tree.GetChildCount(t.a), 2u);
         EXPECT_EQ(t.tree.GetChildCount(t.a0), 0u);
     }},
    {"NodeParentMovesToTheEnd",
     [](AccessorTree& t) {
         PLazyNode e = t.tree.GetLastChild(t.tree.RootNode());
         // Top-level nodes report nil as their parent, not the hidden root node.
         EXPECT_EQ(t.tree.GetNodeParent(e), nullptr);
         EXPECT_EQ(t.tree.GetNodeParent(t.a0), t.a);
         t.tree.SetNodeParent(e, t.a);
         EXPECT_EQ(t.tree.GetNodeParent(e), t.a);
         // The moved node is appended as A's last child, and the top level drops from 5 to 4.
         EXPECT_EQ(t.tree.GetLastChild(t.a), e);
         EXPECT_EQ(t.tree.RootNodeCount(), 4u);
     }},
    {"VisiblePathExpandsTheAncestors",
     [](AccessorTree& t) {
         // A is collapsed, so A0's path is not visible; asking for false leaves A collapsed.
         EXPECT_FALSE(t.tree.GetVisiblePath(t.a0));
         t.tree.SetVisiblePath(t.a0, false);
         EXPECT_FALSE(t.tree.Expanded(t.a));
         t.tree.SetVisiblePath(t.a0, true);
         EXPECT_TRUE(t.tree.GetVisiblePath(t.a0));
         // The hidden root node and nil are both refused with ELazyTreeAssertion.
         EXPECT_THROW(t.tree.GetVisiblePath(t.tree.RootNode()), ELazyTreeAssertion);
         EXPECT_THROW(t.tree.SetVisiblePath(nullptr, true), ELazyTreeAssertion);
     }},
    {"FullyVisibleShowsAndExpandsTheAncestors",
     [](AccessorTree& t) {
         t.tree.SetVisible(t.a, false);
         // A is hidden first; making A1 fully visible shows A again and expands it.
         t.tree.SetFullyVisible(t.a1, true);
         EXPECT_TRUE(t.tree.GetFullyVisible(t.a1));
         EXPECT_TRUE(t.tree.IsVisible(t.a));
         // 5 roots + A0 + A1 = 7.
         EXPECT_EQ(t.tree.VisibleCount(), 7u);
         t.tree.SetFullyVisible(t.a1, false);
         EXPECT_FALSE(t.tree.GetFullyVisible(t.a1));
         // Turning A1 off hides only A1: A stays shown and expanded, so 5 + A0 = 6.
         EXPECT_EQ(t.tree.VisibleCount(), 6u);
         EXPECT_THROW(t.tree.SetFullyVisible(t.tree.RootNode(), true), ELazyTreeAssertion);
     }},
    // Ending the search drops what it had typed.
    {"IncrementalSearchNoneEndsTheSearch",
     [](AccessorTree& t) {
         // Switched on and straight off again; afterwards buffer, timer and searching state must
         // all be cleared.
         t.tree.SetIncrementalSearch(isAll);
         t.tree.SetIncrementalSearch(isNone);
         EXPECT_TRUE(t.tree.SearchBuffer().isEmpty());
         EXPECT_FALSE(t.tree.timerActive(TBaseLazyTree::SearchTimer));
         EXPECT_FALSE(t.tree.TreeStates().contains(tsIncrementalSearching));
     }},
    // Without header columns the implicit column is the only one to focus.
    {"FocusedColumnStaysOnTheImplicitColumn",
     [](AccessorTree& t) {
         int changed = 0;
         t.tree.OnFocusChanged = [&](LazyTreeModel&, PLazyNode, TColumnIndex) { ++changed; };
         // There are no header columns, so column 2 does not exist: the focus stays on NoColumn
         // and OnFocusChanged is not called.
         t.tree.SetFocusedColumn(2);
         EXPECT_EQ(t.tree.FocusedColumn(), NoColumn);
         EXPECT_EQ(changed, 0);
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeAccessors, ::testing::ValuesIn(kAccessorCases), CaseName());

TEST(TreeSetterReactions, APaletteChangeRedrawsTheButtonsInItsColours)
{
    TLazyStringTree tree;
    // The boxed button, filled with the tree's colour (the themed glyph has no fill).
    tree.SetPaintOptions(tree.options().PaintOptions - TLTPaintOptions{toThemeAware});
    tree.resize(200, 120);
    tree.show();
    // Lets the shown tree finish its pending events before the first button image.
    QApplication::processEvents();
    const QImage before = tree.buttonImage(false, false, false);
    QPalette pal = tree.palette();
    pal.setColor(QPalette::Base, QColor(10, 200, 30));
    // No events are processed here: the next button image must already use the new palette.
    tree.setPalette(pal);
    const QImage after = tree.buttonImage(false, false, false);
    EXPECT_NE(after, before);
    // The pixel inside the box takes the palette's new Base colour.
    EXPECT_EQ(after.pixelColor(2, 2), QColor(10, 200, 30));
}

}  // namespace
}  // namespace zfw::test
