// Copying settings between trees with Assign: which settings travel and which stay, nodes made
// fresh instead of copied, a read-only tree refusing; moving and copying nodes across trees
// refused until trees can be streamed.

#include "support/CaseName.h"

#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace zfw {
namespace {

using test::CaseName;

// A row of the Assign table: change moves one setting of the source away from its default, and
// read renders that setting as text. copied says whether the destination should read like the
// source after Assign or keep the value it had before.
struct AssignCase {
    const char* name;
    std::function<void(TBaseLazyTree&)> change;
    std::function<QString(const TBaseLazyTree&)> read;
    bool copied;
};

// Numbers, enums and bools are all rendered as text, so every row compares QStrings.
QString num(long long v) { return QString::number(v); }

// Each row changes one setting of the source away from its default.
const AssignCase kAssignCases[] = {
    {"AutoScrollDelay", [](TBaseLazyTree& t) { t.SetAutoScrollDelay(300); },
     [](const TBaseLazyTree& t) { return num(t.AutoScrollDelay()); }, true},
    {"AutoScrollInterval", [](TBaseLazyTree& t) { t.SetAutoScrollInterval(50); },
     [](const TBaseLazyTree& t) { return num(t.AutoScrollInterval()); }, true},
    {"BiDiMode", [](TBaseLazyTree& t) { t.setLayoutDirection(Qt::RightToLeft); },
     [](const TBaseLazyTree& t) { return num(t.UseRightToLeftReading()); }, true},
    {"Background",
     [](TBaseLazyTree& t) {
         // A 4x3 picture reads back as "4x3", so a copied background shows by its size alone.
         QImage picture(4, 3, QImage::Format_ARGB32);
         picture.fill(Qt::green);
         t.SetBackground(picture);
     },
     [](const TBaseLazyTree& t) {
         // The read joins width and height, so a copy that kept only one of them would still
         // differ.
         return num(t.Background().width()) + "x" + num(t.Background().height());
     },
     true},
    {"BevelEdges", [](TBaseLazyTree& t) { t.SetBevelEdges({beTop}); },
     [](const TBaseLazyTree& t) { return num(t.BevelEdges().bits()); }, true},
    {"BevelInner", [](TBaseLazyTree& t) { t.SetBevelInner(bvSpace); },
     [](const TBaseLazyTree& t) { return num(t.BevelInner()); }, true},
    {"BevelKind", [](TBaseLazyTree& t) { t.SetBevelKind(bkSoft); },
     [](const TBaseLazyTree& t) { return num(t.BevelKind()); }, true},
    {"BevelOuter", [](TBaseLazyTree& t) { t.SetBevelOuter(bvRaised); },
     [](const TBaseLazyTree& t) { return num(t.BevelOuter()); }, true},
    {"BevelWidth", [](TBaseLazyTree& t) { t.SetBevelWidth(3); },
     [](const TBaseLazyTree& t) { return num(t.BevelWidth()); }, true},
    {"BorderStyle", [](TBaseLazyTree& t) { t.SetBorderStyle(bsNone); },
     [](const TBaseLazyTree& t) { return num(t.BorderStyle()); }, true},
    {"BorderWidth", [](TBaseLazyTree& t) { t.SetBorderWidth(2); },
     [](const TBaseLazyTree& t) { return num(t.BorderWidth()); }, true},
    {"ChangeDelay", [](TBaseLazyTree& t) { t.SetChangeDelay(250); },
     [](const TBaseLazyTree& t) { return num(t.ChangeDelay()); }, true},
    {"CheckImageKind", [](TBaseLazyTree& t) { t.SetCheckImageKind(ckSystemFlat); },
     [](const TBaseLazyTree& t) { return num(t.CheckImageKind()); }, true},
    {"Color",
     [](TBaseLazyTree& t) {
         QPalette p = t.palette();
         p.setColor(QPalette::Base, QColor(10, 20, 30));
         t.setPalette(p);
     },
     [](const TBaseLazyTree& t) { return t.palette().color(QPalette::Base).name(); }, true},
    {"Colors", [](TBaseLazyTree& t) { t.Colors().SetColor(TLTColors::GridLineColor, 0x123456); },
     [](const TBaseLazyTree& t) {
         // read takes a const tree, while Colors() is called on a non-const one, hence the cast.
         return num(const_cast<TBaseLazyTree&>(t).Colors().GetColor(TLTColors::GridLineColor));
     },
     true},
    {"DefaultNodeHeight", [](TBaseLazyTree& t) { t.SetDefaultNodeHeight(24); },
     [](const TBaseLazyTree& t) { return num(t.DefaultNodeHeight()); }, true},
    {"DefaultPasteMode", [](TBaseLazyTree& t) { t.SetDefaultPasteMode(amInsertAfter); },
     [](const TBaseLazyTree& t) { return num(t.DefaultPasteMode()); }, true},
    {"DragImageKind", [](TBaseLazyTree& t) { t.SetDragImageKind(diNoImage); },
     [](const TBaseLazyTree& t) { return num(t.DragImageKind()); }, true},
    {"DragMode", [](TBaseLazyTree& t) { t.SetDragMode(dmAutomatic); },
     [](const TBaseLazyTree& t) { return num(t.DragMode()); }, true},
    {"Enabled", [](TBaseLazyTree& t) { t.setEnabled(false); },
     [](const TBaseLazyTree& t) { return num(t.isEnabled()); }, true},
    {"Font",
     [](TBaseLazyTree& t) {
         QFont f = t.font();
         f.setPixelSize(23);
         t.setFont(f);
     },
     [](const TBaseLazyTree& t) { return num(t.font().pixelSize()); }, true},
    {"Header",
     [](TBaseLazyTree& t) {
         // Two columns 70 and 30 wide and a header height of 25. The read joins the column count,
         // the height and RangeX, so a copy must bring the columns, the height and the horizontal
         // range that follows from them.
         t.Header().Columns().Add().SetWidth(70);
         t.Header().Columns().Add().SetWidth(30);
         t.Header().SetHeight(25);
     },
     [](const TBaseLazyTree& t) {
         return num(t.Header().Columns().Count()) + "/" + num(t.Header().Height()) + "/"
                + num(t.RangeX());
     },
     true},
    {"HintAnimation", [](TBaseLazyTree& t) { t.SetHintAnimation(hatFade); },
     [](const TBaseLazyTree& t) { return num(t.HintAnimation()); }, true},
    {"HintMode", [](TBaseLazyTree& t) { t.SetHintMode(hmTooltip); },
     [](const TBaseLazyTree& t) { return num(t.HintMode()); }, true},
    {"ShowHint", [](TBaseLazyTree& t) { t.SetShowHint(false); },
     [](const TBaseLazyTree& t) { return num(t.ShowHint()); }, true},
    {"HotCursor", [](TBaseLazyTree& t) { t.SetHotCursor(3); },
     [](const TBaseLazyTree& t) { return num(t.HotCursor()); }, true},
    {"Indent", [](TBaseLazyTree& t) { t.SetIndent(30); },
     [](const TBaseLazyTree& t) { return num(t.Indent()); }, true},
    {"Margin", [](TBaseLazyTree& t) { t.SetMargin(7); },
     [](const TBaseLazyTree& t) { return num(t.Margin()); }, true},
    {"NodeAlignment", [](TBaseLazyTree& t) { t.SetNodeAlignment(naFromTop); },
     [](const TBaseLazyTree& t) { return num(t.NodeAlignment()); }, true},
    {"NodeDataSize", [](TBaseLazyTree& t) { t.SetNodeDataSize(16); },
     [](const TBaseLazyTree& t) { return num(t.NodeDataSize()); }, true},
    {"TreeOptions",
     [](TBaseLazyTree& t) {
         // One flag is added to each existing set rather than replacing it, so the defaults stay
         // and only the added bits tell the copy apart.
         t.SetPaintOptions(t.options().PaintOptions + TLTPaintOptions{toShowHorzGridLines});
         t.SetMiscOptions(t.options().MiscOptions + TLTMiscOptions{toCheckSupport});
     },
     [](const TBaseLazyTree& t) {
         return num(t.options().PaintOptions.bits()) + "/" + num(t.options().MiscOptions.bits());
     },
     true},
    {"RootNodeCount", [](TBaseLazyTree& t) { t.SetRootNodeCount(5); },
     [](const TBaseLazyTree& t) { return num(t.RootNodeCount()); }, true},
    {"ScrollBarOptions", [](TBaseLazyTree& t) { t.ScrollBarOptions().SetScrollBars(ssVertical); },
     [](const TBaseLazyTree& t) {
         // As with Colors(), ScrollBarOptions() is called on a non-const tree.
         return num(const_cast<TBaseLazyTree&>(t).ScrollBarOptions().ScrollBars());
     },
     true},
    {"TabStop", [](TBaseLazyTree& t) { t.setFocusPolicy(Qt::NoFocus); },
     [](const TBaseLazyTree& t) { return num(t.focusPolicy()); }, true},
    {"Visible", [](TBaseLazyTree& t) { t.show(); },
     [](const TBaseLazyTree& t) { return num(t.isHidden()); }, true},
    {"SelectionCurveRadius", [](TBaseLazyTree& t) { t.SetSelectionCurveRadius(3); },
     [](const TBaseLazyTree& t) { return num(t.SelectionCurveRadius()); }, true},
    {"SelectionBlendFactor", [](TBaseLazyTree& t) { t.SetSelectionBlendFactor(64); },
     [](const TBaseLazyTree& t) { return num(t.SelectionBlendFactor()); }, true},
    {"EmptyListMessage", [](TBaseLazyTree& t) { t.SetEmptyListMessage("none"); },
     [](const TBaseLazyTree& t) { return t.EmptyListMessage(); }, true},
    // What belongs to this tree's own run and the settings outside the copied list stay.
    {"TextMarginStays", [](TBaseLazyTree& t) { t.SetTextMargin(9); },
     [](const TBaseLazyTree& t) { return num(t.TextMargin()); }, false},
    {"AnimationDurationStays", [](TBaseLazyTree& t) { t.SetAnimationDuration(0); },
     [](const TBaseLazyTree& t) { return num(t.AnimationDuration()); }, false},
    {"BottomSpaceStays", [](TBaseLazyTree& t) { t.SetBottomSpace(40); },
     [](const TBaseLazyTree& t) { return num(t.BottomSpace()); }, false},
    {"HandlersStay",
     [](TBaseLazyTree& t) { t.OnMeasureItem = [](TBaseLazyTree&, PLazyNode, int&) {}; },
     [](const TBaseLazyTree& t) { return num(bool(t.OnMeasureItem)); }, false},
    {"OffsetStays",
     [](TBaseLazyTree& t) {
         // Forty roots and updated scroll bars give the tree something to scroll, so an offset of
         // -50 differs from the destination's own.
         t.SetRootNodeCount(40);
         t.UpdateScrollBars(true);
         t.SetOffsetY(-50);
     },
     [](const TBaseLazyTree& t) { return num(t.OffsetY()); }, false},
};

class AssignSetting : public ::testing::TestWithParam<AssignCase> {};

// Each table row runs once: the source is changed, Assign is called, and the destination then
// reads either like the source or like itself before.
TEST_P(AssignSetting, CopiedOrKept)
{
    const AssignCase& c = GetParam();
    TBaseLazyTree source;
    TBaseLazyTree dest;
    // before is read from an untouched tree, so it is the default, which the kept rows must still
    // show afterwards.
    const QString before = c.read(dest);
    c.change(source);
    // A row that failed to move its setting would pass whether or not Assign copied it, so that is
    // stopped here.
    ASSERT_NE(c.read(source), before) << "the row must change the source";
    EXPECT_TRUE(dest.Assign(source));
    // checkConsistency answers an empty string when it finds nothing wrong with the tree's
    // structure.
    EXPECT_EQ(c.read(dest), c.copied ? c.read(source) : before);
    EXPECT_EQ(dest.checkConsistency(), QString());
}

// CaseName{} names each instance after the row's name field.
INSTANTIATE_TEST_SUITE_P(Table, AssignSetting, ::testing::ValuesIn(kAssignCases), CaseName{});

// The image lists stay their owner's: the copy uses the same lists and, like the source,
// drops one that its owner destroys.
TEST(TBaseLazyTreeAssign, SharesTheOwnersImageListsAndWatchesThem)
{
    // The lists are held by unique_ptr so the test can destroy them while both trees still live.
    auto images = std::make_unique<TImageList>(16, 16);
    auto stateImages = std::make_unique<TImageList>(12, 12);
    TBaseLazyTree source;
    source.SetImages(images.get());
    source.SetStateImages(stateImages.get());
    TBaseLazyTree dest;
    ASSERT_TRUE(dest.Assign(source));
    EXPECT_EQ(dest.Images(), images.get());
    EXPECT_EQ(dest.StateImages(), stateImages.get());
    // Destroying the lists after Assign must clear the destination's pointers as well as the
    // source's.
    images.reset();
    stateImages.reset();
    EXPECT_EQ(dest.Images(), nullptr);
    EXPECT_EQ(dest.StateImages(), nullptr);
}

TEST(TBaseLazyTreeAssign, StringTreesCopyTheirStringOptionsButNotTheExportMode)
{
    TLazyStringTree source;
    TLazyStringTree dest;
    // The source's export mode is set to emChecked, yet the destination ends with emAll, the mode
    // a fresh tree has.
    source.SetStringOptions({toShowStaticText});
    source.SetAnimationOptions({toAnimatedToggle});
    source.SetExportMode(emChecked);
    EXPECT_TRUE(dest.Assign(source));
    EXPECT_EQ(dest.StringOptions().bits(), TLTStringOptions{toShowStaticText}.bits());
    EXPECT_EQ(dest.options().AnimationOptions.bits(), TLTAnimationOptions{toAnimatedToggle}.bits());
    EXPECT_EQ(dest.ExportMode(), emAll);

    // The option sets alone travel the same way, also when called through the model.
    TLazyStringTree other;
    // AssignOptions is called through the LazyTreeModel base, and the string options must still
    // arrive.
    static_cast<LazyTreeModel&>(other).AssignOptions(source);
    EXPECT_EQ(other.StringOptions().bits(), TLTStringOptions{toShowStaticText}.bits());
    EXPECT_EQ(other.options().AnimationOptions.bits(),
              TLTAnimationOptions{toAnimatedToggle}.bits());
    // Here too the export mode stays at emAll.
    EXPECT_EQ(other.ExportMode(), emAll);
}

TEST(TBaseLazyTreeAssign, MakesFreshNodesWithoutTheSourceData)
{
    TBaseLazyTree source;
    // Each of the source's five nodes holds 7. The destination starts with a data size of two ints
    // and two roots.
    source.SetNodeDataSize(sizeof(int));
    source.SetRootNodeCount(5);
    for (PLazyNode n = source.GetFirstNoInit(); n; n = source.GetNextNoInit(n))
        *source.nodeData<int>(n) = 7;
    TBaseLazyTree dest;
    dest.SetNodeDataSize(2 * sizeof(int));
    dest.SetRootNodeCount(2);
    ASSERT_TRUE(dest.Assign(source));
    // The destination's two roots are replaced by five.
    EXPECT_EQ(dest.RootNodeCount(), 5u);
    // The data size follows the source, one int, replacing the destination's two.
    EXPECT_EQ(dest.NodeDataSize(), int(sizeof(int)));
    // Every node's data is zero, so the nodes were made fresh and not copied with the source's 7s.
    for (PLazyNode n = dest.GetFirstNoInit(); n; n = dest.GetNextNoInit(n))
        EXPECT_EQ(*dest.nodeData<int>(n), 0);
    EXPECT_EQ(dest.checkConsistency(), QString());
}

TEST(TBaseLazyTreeAssign, ReadOnlyTreeRefusesAndKeepsEverything)
{
    TBaseLazyTree source;
    source.SetIndent(40);
    source.SetRootNodeCount(3);
    TBaseLazyTree dest;
    // The destination is made read-only before the Assign.
    dest.SetMiscOptions(dest.options().MiscOptions + TLTMiscOptions{toReadOnly});
    EXPECT_FALSE(dest.Assign(source));
    // 18 is the default indent and 0 the default root count: the refused Assign left both
    // untouched.
    EXPECT_EQ(dest.Indent(), 18);
    EXPECT_EQ(dest.RootNodeCount(), 0u);
}

// Option sets written as one value, as a stored form or another tree hands them over.

TEST(TBaseLazyTreeOptions, AWrittenValueMakesTheTreeReactAndKeepsTheExportMode)
{
    TBaseLazyTree t;
    t.SetExportMode(emSelected);
    t.SetSelectionOptions({toMultiSelect});
    // One selected node under multiple selection, so ending multiple selection must empty the
    // selection.
    PLazyNode a = t.AddChild(nullptr);
    t.SetSelected(a, true);
    TLazyTreeOptionSets value = t.options();
    value.PaintOptions = {toFixedIndent};
    value.SelectionOptions = {};
    // The drop option is removed, which the tree must turn into acceptDrops() answering false.
    value.MiscOptions.exclude(toAcceptOLEDrop);
    // The export mode in the written value is ignored; the tree keeps emSelected.
    value.ExportMode = emChecked;
    t.SetTreeOptions(value);
    // Each set went through its setter: the fixed indent brought the root along, the end of
    // multiple selection emptied the selection, the drop target is gone.
    EXPECT_EQ(t.options().PaintOptions, (TLTPaintOptions{toShowRoot, toFixedIndent}));
    EXPECT_EQ(t.SelectedCount(), 0u);
    EXPECT_FALSE(t.acceptDrops());
    EXPECT_EQ(t.ExportMode(), emSelected);
    // The tree's own sets written back change nothing.
    const TLazyTreeOptionSets before = t.options();
    // Writing the tree's own sets back must leave the paint and misc sets as they were.
    t.SetTreeOptions(t.options());
    EXPECT_EQ(t.options().PaintOptions, before.PaintOptions);
    EXPECT_EQ(t.options().MiscOptions, before.MiscOptions);
}

// The older stored form named the string options "so...". Reading them replaces the set, so
// the defaults not named are gone.
TEST(TBaseLazyTreeOptions, OldStringOptionsReplaceTheSet)
{
    TLazyStringTree t;
    // One recognised old name is counted, and the set becomes exactly that option.
    EXPECT_EQ(t.ReadOldStringOptions({QStringLiteral("soShowStaticText")}), 1);
    EXPECT_EQ(t.StringOptions(), TLTStringOptions{toShowStaticText});
    // Only "soSaveCaptions" counts: "soBogus" is unknown and the "to" name is not the old form, so
    // the answer is 1 and the set holds toSaveCaptions alone.
    EXPECT_EQ(t.ReadOldStringOptions({QStringLiteral("soSaveCaptions"), QStringLiteral("soBogus"),
                                      QStringLiteral("toShowStaticText")}),
              1);
    EXPECT_EQ(t.StringOptions(), TLTStringOptions{toSaveCaptions});
    // An empty list counts 0 and leaves the string options empty.
    EXPECT_EQ(t.ReadOldStringOptions({}), 0);
    EXPECT_TRUE(t.StringOptions().empty());
}

// Nodes across trees

struct CrossCase {
    // move chooses MoveTo over CopyTo; toRoot chooses the second tree's root node as target, else
    // its first root node.
    const char* name;
    bool move;
    bool toRoot;
};

// All four pairs of move or copy and root or node target.
const CrossCase kCrossCases[] = {
    {"MoveToANode", true, false},
    {"MoveToTheRoot", true, true},
    {"CopyToANode", false, false},
    {"CopyToTheRoot", false, true},
};

class AcrossTrees : public ::testing::TestWithParam<CrossCase> {};

TEST_P(AcrossTrees, TheNodeArrivesAndTheCountersAgree)
{
    const CrossCase& c = GetParam();
    TBaseLazyTree one;
    TBaseLazyTree two;
    one.SetRootNodeCount(2);
    two.SetRootNodeCount(3);
    PLazyNode node = one.GetFirstNoInit();
    PLazyNode target = c.toRoot ? two.RootNode() : two.GetFirstNoInit();
    // MoveTo answers nothing to check; CopyTo must give back the new node.
    if (c.move)
        one.MoveTo(node, target, amAddChildLast, false);
    else
        EXPECT_NE(one.CopyTo(node, target, amAddChildLast, false), nullptr);
    // The first tree had 2 roots: a move leaves 1 node there, a copy keeps 2.
    EXPECT_EQ(one.TotalNodeCount(), c.move ? 1u : 2u);
    // The second tree's 3 roots plus the arriving node make 4 nodes in either case.
    EXPECT_EQ(two.TotalNodeCount(), 4u);
    // The root count rises to 4 only when the node lands under the root node; as a child of the
    // first root it stays 3.
    EXPECT_EQ(two.RootNodeCount(), c.toRoot ? 4u : 3u);
    EXPECT_EQ(one.checkConsistency(), QString());
    EXPECT_EQ(two.checkConsistency(), QString());
}

INSTANTIATE_TEST_SUITE_P(Table, AcrossTrees, ::testing::ValuesIn(kCrossCases), CaseName{});

}  // namespace
}  // namespace zfw
