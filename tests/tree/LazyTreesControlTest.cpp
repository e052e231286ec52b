// The tree control on an offscreen widget: defaults, destruction, offsets and scroll bars,
// rows in view, hit tests at the edges, invalidation and the timer-driven toggle animation.
//
// Fixture: 20 top-level nodes "N0".."N19" of 18 px; N3 has children N3a, N3b (collapsed),
// N5 is hidden.

#include "support/CaseName.h"
#include "support/PaintRegions.h"

#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

class ProbeControl : public TLazyStringTree {
public:
    using TBaseLazyTree::Animate;
    using TBaseLazyTree::clientHeight;
    using TBaseLazyTree::clientWidth;
};

struct Fixture {
    std::unique_ptr<ProbeControl> tree = std::make_unique<ProbeControl>();
    std::vector<PLazyNode> top;
    PLazyNode n3a = nullptr;
    PLazyNode n3b = nullptr;

    Fixture()
    {
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetAnimationDuration(0);
        tree->resize(200, 100);
        for (int i = 0; i < 20; ++i)
            top.push_back(tree->AddChild(nullptr));
        n3a = tree->AddChild(top[3]);
        n3b = tree->AddChild(top[3]);
        tree->SetVisible(top[5], false);
        tree->show();
        tree->UpdateScrollBars(true);
    }
    // Client y of a top-level node's row (all rows 18 px, N5 hidden).
    int rowY(int i) const { return 18 * (i > 5 ? i - 1 : i) + tree->OffsetY(); }
};

TEST(TBaseLazyTree, FreshTreeHasTheDocumentedDefaults)
{
    TBaseLazyTree t;
    EXPECT_EQ(t.size(), QSize(200, 100));
    EXPECT_EQ(t.DefaultNodeHeight(), 18);
    EXPECT_EQ(t.Indent(), 18);
    EXPECT_EQ(t.Margin(), 4);
    EXPECT_EQ(t.TextMargin(), 4);
    EXPECT_EQ(t.NodeDataSize(), -1);
    EXPECT_EQ(t.TotalNodeCount(), 0u);
    EXPECT_EQ(t.FocusedColumn(), NoColumn);
    EXPECT_EQ(t.CheckImageKind(), ckSystemDefault);
    EXPECT_EQ(t.BorderStyle(), bsSingle);
    EXPECT_EQ(t.AnimationDuration(), 200);
    EXPECT_EQ(t.EditDelay(), 1000);
    EXPECT_EQ(t.DefaultPasteMode(), amAddChildLast);
    EXPECT_EQ(t.SelectionBlendFactor(), 128);
    EXPECT_EQ(t.ScrollBarOptions().ScrollBars(), ssBoth);
    EXPECT_EQ(t.Colors().GetColor(TLTColors::FocusedSelectionColor), clHighlight);
    // The option objects answer their owner: the tree, and the header for the fixed-area limits.
    EXPECT_EQ(t.Colors().Owner(), &t);
    EXPECT_EQ(t.ScrollBarOptions().Owner(), &t);
    EXPECT_EQ(t.Header().FixedAreaConstraints().Owner(), &t.Header());
    EXPECT_EQ(t.OffsetXY(), QPoint(0, 0));
    EXPECT_TRUE(t.options().AnimationOptions.empty());
    EXPECT_EQ(t.ExportMode(), emAll);
    // Theme-aware by default, drawn through Qt's style; a drop target by default.
    EXPECT_TRUE(t.TreeStates().contains(tsUseThemes));
    EXPECT_FALSE(t.TreeStates().contains(tsUseExplorerTheme));
    EXPECT_TRUE(t.acceptDrops());
}

// Writing an option set makes the window react; writing the same set again does nothing.
struct OptionReactionCase {
    const char* name;
    std::function<void(TBaseLazyTree&)> write;
    std::function<bool(const TBaseLazyTree&)> reacted;
};

const OptionReactionCase kOptionReactionCases[] = {
    {"ThemeAwareOffLeavesThemes",
     [](TBaseLazyTree& t) {
         t.SetPaintOptions(t.options().PaintOptions - TLTPaintOptions{toThemeAware});
     },
     [](const TBaseLazyTree& t) { return !t.TreeStates().contains(tsUseThemes); }},
    {"ThemeAwareBackEntersThemes",
     [](TBaseLazyTree& t) {
         t.SetPaintOptions(t.options().PaintOptions - TLTPaintOptions{toThemeAware});
         t.SetPaintOptions(t.options().PaintOptions + TLTPaintOptions{toThemeAware});
     },
     [](const TBaseLazyTree& t) { return t.TreeStates().contains(tsUseThemes); }},
    {"ExplorerThemeHasNoCounterpart",
     [](TBaseLazyTree& t) {
         t.SetPaintOptions(t.options().PaintOptions + TLTPaintOptions{toUseExplorerTheme});
     },
     [](const TBaseLazyTree& t) {
         return !t.TreeStates().contains(tsUseExplorerTheme)
                && t.TreeStates().contains(tsUseThemes);
     }},
    {"NoOleDropNoDropTarget",
     [](TBaseLazyTree& t) {
         t.SetMiscOptions(t.options().MiscOptions - TLTMiscOptions{toAcceptOLEDrop});
     },
     [](const TBaseLazyTree& t) { return !t.acceptDrops(); }},
    {"OleDropBackRegistersAgain",
     [](TBaseLazyTree& t) {
         t.SetMiscOptions(t.options().MiscOptions - TLTMiscOptions{toAcceptOLEDrop});
         t.SetMiscOptions(t.options().MiscOptions + TLTMiscOptions{toAcceptOLEDrop});
     },
     [](const TBaseLazyTree& t) { return t.acceptDrops(); }},
    {"AnimationOptionsStoredOnly",
     [](TBaseLazyTree& t) { t.SetAnimationOptions({toAdvancedAnimatedToggle}); },
     [](const TBaseLazyTree& t) {
         return t.options().AnimationOptions == TLTAnimationOptions{toAdvancedAnimatedToggle}
                && t.TreeStates().contains(tsUseThemes) && t.acceptDrops();
     }},
};

class OptionReaction : public ::testing::TestWithParam<OptionReactionCase> {};

TEST_P(OptionReaction, WindowFollowsTheWrittenSet)
{
    TBaseLazyTree t;
    GetParam().write(t);
    EXPECT_TRUE(GetParam().reacted(t));
    // The same sets once more: no state change at all.
    int stateChanges = 0;
    t.OnStateChange = [&](LazyTreeModel&, TLazyTreeStates, TLazyTreeStates) { ++stateChanges; };
    const TLazyTreeOptionSets now = t.options();
    t.SetPaintOptions(now.PaintOptions);
    t.SetMiscOptions(now.MiscOptions);
    t.SetAutoOptions(now.AutoOptions);
    t.SetSelectionOptions(now.SelectionOptions);
    EXPECT_EQ(stateChanges, 0);
    EXPECT_TRUE(GetParam().reacted(t));
}

INSTANTIATE_TEST_SUITE_P(Table, OptionReaction, ::testing::ValuesIn(kOptionReactionCases),
                         CaseName{});

struct ScaleCase {
    const char* name;
    int m;
    int d;
    bool autoScale;
    int height;
    int indent;
    // The header (19 high, one column of 100) scales with the rows.
    int headerHeight;
    int columnWidth;
};

const ScaleCase kScaleCases[] = {
    {"DoubleSize", 2, 1, true, 36, 36, 38, 200},
    {"OneAndAHalfRounds", 144, 96, true, 27, 27, 29, 150},
    {"ShrinkRoundsToNearest", 2, 3, true, 12, 12, 13, 67},
    {"SameFactorChangesNothing", 120, 120, true, 18, 18, 19, 100},
    {"WithoutAutoScaleNothing", 2, 1, false, 18, 18, 19, 100},
};

class ChangeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ChangeScale, ScalesRowHeightAndIndent)
{
    TBaseLazyTree t;
    if (!GetParam().autoScale)
        t.SetAutoOptions(t.options().AutoOptions - TLTAutoOptions{toAutoChangeScale});
    t.Header().Columns().Add().SetWidth(100);
    ASSERT_EQ(t.Header().Height(), 19);
    PLazyNode old = t.AddChild(nullptr);
    t.ChangeScale(GetParam().m, GetParam().d);
    EXPECT_EQ(t.DefaultNodeHeight(), GetParam().height);
    EXPECT_EQ(t.Indent(), GetParam().indent);
    EXPECT_EQ(t.Header().Height(), GetParam().headerHeight);
    EXPECT_EQ(t.Header().Columns()[0].Width(), GetParam().columnWidth);
    // Existing rows keep their height; new ones take the scaled default.
    EXPECT_EQ(t.GetNodeHeight(old), 18u);
    EXPECT_EQ(t.GetNodeHeight(t.AddChild(nullptr)), std::uint32_t(GetParam().height));
    EXPECT_TRUE(t.checkConsistency().isEmpty()) << t.checkConsistency().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeScale, ::testing::ValuesIn(kScaleCases), CaseName{});

struct AnimationConditionCase {
    const char* name;
    bool option;
    int duration;
    bool inUpdate;
    bool animates;
    bool childrenAbove = false;
    // N3 (its row at 54) collapses instead, seen with this offset: the slide must start on
    // screen, at the row for an expansion and below it for a collapse.
    bool startExpanded = false;
    int offsetY = 0;
};

const AnimationConditionCase kAnimationConditions[] = {
    {"OptionAndDuration", true, 100, false, true},
    {"DurationWithoutOption", false, 100, false, false},
    {"OptionWithoutDuration", true, 0, false, false},
    {"InsideAnUpdateBracket", true, 100, true, false},
    {"ChildrenAbove", true, 100, false, false, true},
    {"ExpandedRowPartlyAboveTheClient", true, 100, false, false, false, false, -60},
    {"CollapsedRowPartlyAboveTheClient", true, 100, false, true, false, true, -60},
    {"CollapsedRowAboveTheClient", true, 100, false, false, false, true, -80},
};

class ToggleAnimationCondition : public ::testing::TestWithParam<AnimationConditionCase> {};

TEST_P(ToggleAnimationCondition, AnimatesOnlyWhenAsked)
{
    Fixture f;
    f.tree->SetExpanded(f.top[3], GetParam().startExpanded);
    f.tree->SetOffsetY(GetParam().offsetY);
    // The duration's setter puts the option in or takes it out: the option is set after it.
    f.tree->SetAnimationDuration(GetParam().duration);
    f.tree->SetAnimationOptions(GetParam().option ? TLTAnimationOptions{toAnimatedToggle}
                                                  : TLTAnimationOptions{});
    if (GetParam().childrenAbove)
        f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toChildrenAbove});
    if (GetParam().inUpdate)
        f.tree->BeginUpdate();
    f.tree->ToggleNode(f.top[3]);
    EXPECT_EQ(f.tree->animationRunning(), GetParam().animates);
    EXPECT_EQ(f.tree->TreeStates().contains(tsInAnimation), GetParam().animates);
    if (GetParam().inUpdate)
        f.tree->EndUpdate();
    EXPECT_EQ(f.tree->Expanded(f.top[3]), !GetParam().startExpanded);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.tree->animationRunning(); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Table, ToggleAnimationCondition, ::testing::ValuesIn(kAnimationConditions),
                         CaseName{});

// A descendant's own animation runs its steps in order and closes with a (0, 0) call; the
// first step's size is the pixels per millisecond, halves rounded to the even neighbour.
TEST(AnimateSteps, RunInOrderAndEndWithAClosingCall)
{
    struct SizeCase {
        std::uint32_t steps;
        std::uint32_t duration;
        std::uint32_t firstSize;
    };
    for (const SizeCase c :
         {SizeCase{40, 20, 2}, SizeCase{5, 2, 2}, SizeCase{7, 2, 4}, SizeCase{3, 10, 1}}) {
        Fixture f;
        int marker = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;
        f.tree->Animate(
            c.steps, c.duration,
            [&](std::uint32_t step, std::uint32_t size, void* data) {
                EXPECT_EQ(data, &marker);
                EXPECT_TRUE(f.tree->TreeStates().contains(tsInAnimation));
                calls.emplace_back(step, size);
                return true;
            },
            &marker);
        ASSERT_GE(calls.size(), 2u) << c.steps;
        EXPECT_EQ(calls.front(), std::make_pair(0u, c.firstSize)) << c.steps;
        EXPECT_EQ(calls.back(), std::make_pair(0u, 0u)) << c.steps;
        // The clock may make the steps fewer and larger, never go back.
        for (std::size_t i = 1; i + 1 < calls.size(); ++i) {
            EXPECT_GT(calls[i].first, calls[i - 1].first) << c.steps;
            EXPECT_GE(calls[i].second, calls[i - 1].second) << c.steps;
            EXPECT_LT(calls[i].first, c.steps) << c.steps;
        }
        EXPECT_FALSE(f.tree->TreeStates().contains(tsInAnimation));
    }
}

TEST(AnimateSteps, StopsWhenAskedAndRunsNothingWithoutDurationOrInsideAnotherRun)
{
    Fixture f;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;
    int nested = 0;
    f.tree->Animate(
        10, 50,
        [&](std::uint32_t step, std::uint32_t size, void*) {
            calls.emplace_back(step, size);
            f.tree->Animate(
                10, 50, [&](std::uint32_t, std::uint32_t, void*) { return ++nested > 0; }, nullptr);
            return false;
        },
        nullptr);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(calls, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 1}, {0, 0}}));

    calls.clear();
    f.tree->Animate(
        10, 0,
        [&](std::uint32_t s, std::uint32_t z, void*) {
            calls.emplace_back(s, z);
            return true;
        },
        nullptr);
    EXPECT_TRUE(calls.empty());

    // A failing step passes to the caller and leaves the tree free to animate again.
    EXPECT_THROW(f.tree->Animate(
                     10, 50,
                     [](std::uint32_t, std::uint32_t, void*) -> bool {
                         throw std::runtime_error("step failed");
                     },
                     nullptr),
                 std::runtime_error);
    EXPECT_FALSE(f.tree->TreeStates().contains(tsInAnimation));
}

TEST(ToggleAnimationDuration, SwitchesTheToggleAnimationOnAndOff)
{
    Fixture f;
    f.tree->SetAnimationOptions({toAdvancedAnimatedToggle});
    f.tree->SetAnimationDuration(0);
    EXPECT_EQ(f.tree->options().AnimationOptions, TLTAnimationOptions{toAdvancedAnimatedToggle});
    f.tree->SetAnimationDuration(150);
    EXPECT_EQ(f.tree->options().AnimationOptions,
              (TLTAnimationOptions{toAnimatedToggle, toAdvancedAnimatedToggle}));
    EXPECT_EQ(f.tree->AnimationDuration(), 150);
}

struct FontCase {
    const char* name;
    int pixelSize;
    bool autoScale;
    bool wantTaller;
};

const FontCase kFontCases[] = {
    {"SmallFontKeepsDefault", 8, true, false},
    {"LargeFontRaisesHeight", 40, true, true},
    {"LargeFontWithoutAutoScaleKeepsDefault", 40, false, false},
};

class DefaultNodeHeightFromFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(DefaultNodeHeightFromFont, AfterShowAndFontChange)
{
    const FontCase& c = GetParam();
    TBaseLazyTree t;
    if (!c.autoScale)
        t.SetAutoOptions(t.options().AutoOptions - TLTAutoOptions{toAutoChangeScale});
    t.show();
    ASSERT_EQ(t.DefaultNodeHeight(), 18);
    QFont f = t.font();
    f.setPixelSize(c.pixelSize);
    t.setFont(f);
    EXPECT_EQ(t.DefaultNodeHeight() > 18, c.wantTaller) << t.DefaultNodeHeight();
    if (c.wantTaller) {
        PLazyNode n = t.AddChild(nullptr);
        EXPECT_GE(int(n->NodeHeight), QFontMetrics(f).height() - 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultNodeHeightFromFont, ::testing::ValuesIn(kFontCases),
                         CaseName{});

// The owner's image lists and header menu may go before the tree: the tree drops each one
// instead of drawing from freed memory, and its custom check pictures fall back to the
// system's. A list that is replaced is no longer watched.
struct DroppedPart {
    const char* name;
    std::function<void(TBaseLazyTree&, const TImageList*)> hand;
    std::function<bool(TBaseLazyTree&)> held;
};

const DroppedPart kDroppedParts[] = {
    {"Images", [](TBaseLazyTree& t, const TImageList* l) { t.SetImages(l); },
     [](TBaseLazyTree& t) { return t.Images() != nullptr; }},
    {"StateImages", [](TBaseLazyTree& t, const TImageList* l) { t.SetStateImages(l); },
     [](TBaseLazyTree& t) { return t.StateImages() != nullptr; }},
    {"CustomCheckImages",
     [](TBaseLazyTree& t, const TImageList* l) {
         t.SetCustomCheckImages(l);
         t.SetCheckImageKind(ckCustom);
     },
     [](TBaseLazyTree& t) {
         return t.CustomCheckImages() != nullptr || t.CheckImageKind() != ckSystemDefault;
     }},
    {"HeaderImages", [](TBaseLazyTree& t, const TImageList* l) { t.Header().SetImages(l); },
     [](TBaseLazyTree& t) { return t.Header().Images() != nullptr; }},
};

class DroppedWhenDestroyed : public ::testing::TestWithParam<DroppedPart> {};

TEST_P(DroppedWhenDestroyed, TheTreeForgetsIt)
{
    const DroppedPart& c = GetParam();
    TLazyStringTree tree;
    auto list = std::make_unique<TImageList>(16, 16);
    c.hand(tree, list.get());
    ASSERT_TRUE(c.held(tree));
    list.reset();
    EXPECT_FALSE(c.held(tree));
    tree.show();
    tree.grab();  // paints without the list

    // Replaced first, the old list's end changes nothing.
    auto first = std::make_unique<TImageList>(16, 16);
    TImageList second(16, 16);
    c.hand(tree, first.get());
    c.hand(tree, &second);
    first.reset();
    EXPECT_TRUE(c.held(tree));
}

INSTANTIATE_TEST_SUITE_P(Table, DroppedWhenDestroyed, ::testing::ValuesIn(kDroppedParts),
                         CaseName{});

TEST(TBaseLazyTree, AHeaderMenuTheOwnerDestroysIsDropped)
{
    TLazyStringTree tree;
    auto menu = std::make_unique<QMenu>();
    tree.Header().SetPopupMenu(menu.get());
    menu.reset();
    EXPECT_EQ(tree.Header().PopupMenu(), nullptr);
}

TEST(TBaseLazyTree, DestroyingAReadOnlyTreeStillFreesEveryNode)
{
    int freed = 0;
    {
        TBaseLazyTree t;
        t.SetNodeDataSize(sizeof(int));
        t.OnFreeNode = [&](LazyTreeModel&, PLazyNode) { ++freed; };
        for (int i = 0; i < 3; ++i) {
            PLazyNode n = t.AddChild(nullptr);
            *t.nodeData<int>(n) = i;
            *t.nodeData<int>(t.AddChild(n)) = i;
        }
        t.SetMiscOptions(t.options().MiscOptions + TLTMiscOptions{toReadOnly});
    }
    EXPECT_EQ(freed, 6);
}

// A tree takes the focus only while it and its window are shown and enabled.
TEST(TBaseLazyTree, CanFocusFollowsItsWindow)
{
    QWidget form;
    auto* tree = new TBaseLazyTree(&form);
    EXPECT_FALSE(tree->CanFocus());
    form.show();
    EXPECT_TRUE(tree->CanFocus());
    form.setEnabled(false);
    EXPECT_FALSE(tree->CanFocus());
    form.setEnabled(true);
    tree->setFocusPolicy(Qt::NoFocus);
    EXPECT_FALSE(tree->CanFocus());
    tree->setFocusPolicy(Qt::StrongFocus);
    form.hide();
    EXPECT_FALSE(tree->CanFocus());
}

TEST(TBaseLazyTree, DelayedChangeNoticeArrivesFromTheTimer)
{
    Fixture f;
    int changes = 0;
    f.tree->OnChange = [&](LazyTreeModel&, PLazyNode) { ++changes; };
    f.tree->SetChangeDelay(5);
    f.tree->SetSelected(f.top[1], true);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, 2000));
}

// An update bracket stops the drawing of a shown tree only; a tree hidden when the bracket
// opens and shown inside it draws.
TEST(TBaseLazyTree, UpdateBracketStopsDrawingOfAShownTreeOnly)
{
    Fixture f;
    f.tree->BeginUpdate();
    f.tree->BeginUpdate();
    EXPECT_FALSE(f.tree->viewport()->updatesEnabled());
    f.tree->EndUpdate();
    EXPECT_FALSE(f.tree->viewport()->updatesEnabled());
    f.tree->EndUpdate();
    EXPECT_TRUE(f.tree->viewport()->updatesEnabled());

    f.tree->hide();
    f.tree->BeginUpdate();
    f.tree->show();
    EXPECT_TRUE(f.tree->viewport()->updatesEnabled());
    f.tree->EndUpdate();
    EXPECT_TRUE(f.tree->viewport()->updatesEnabled());
}

// Showing filtered nodes changes rows all over the tree: the window hears of it as one update,
// with the range right at its end.
TEST(TBaseLazyTree, ShowingFilteredNodesIsOneUpdateOfTheWindow)
{
    Fixture f;
    f.tree->SetFiltered(f.top[1], true);
    f.tree->SetFiltered(f.top[2], true);
    const std::int64_t range = f.tree->RangeY();
    std::vector<TLTUpdateState> updates;
    f.tree->OnUpdating = [&](LazyTreeModel&, TLTUpdateState state) { updates.push_back(state); };
    f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toShowFilteredNodes});
    f.tree->OnUpdating = nullptr;
    EXPECT_EQ(updates, (std::vector<TLTUpdateState>{usBegin, usEnd}));
    EXPECT_EQ(f.tree->RangeY(), range + 2 * 18);
}

// A tree squeezed to no client height (a collapsed pane) does no layout work until it has room.
TEST(TBaseLazyTree, ATreeWithoutRoomForARowSkipsTheResizeWork)
{
    Fixture f;
    int sizing = 0;
    f.tree->OnStateChange = [&](LazyTreeModel&, TLazyTreeStates enter, TLazyTreeStates) {
        sizing += int(enter.contains(tsSizing));
    };
    f.tree->resize(200, 2 * f.tree->frameWidth());
    ASSERT_EQ(f.tree->clientHeight(), 0);
    EXPECT_EQ(sizing, 0);
    f.tree->resize(220, 100);
    EXPECT_EQ(sizing, 1);
    EXPECT_FALSE(f.tree->TreeStates().contains(tsSizing));
    f.tree->OnStateChange = nullptr;
}

TEST(TBaseLazyTree, RangeFollowsContentAndBottomSpace)
{
    Fixture f;
    EXPECT_EQ(f.tree->RangeY(), 19 * 18);
    f.tree->SetExpanded(f.top[3], true);
    EXPECT_EQ(f.tree->RangeY(), 21 * 18);
    f.tree->SetBottomSpace(30);
    EXPECT_EQ(f.tree->RangeY(), 21 * 18 + 30);
}

struct OffsetCase {
    const char* name;
    int set;
    int want;  // -1000: the lowest offset (client height - range)
};

const OffsetCase kOffsetCases[] = {
    {"PositiveGivesZero", 40, 0},
    {"InsideKept", -50, -50},
    {"FarBelowGivesLimit", -100000, -1000},
};

class ControlOffsetY : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ControlOffsetY, ClampedAndMirroredByTheBar)
{
    Fixture f;
    const int limit = f.tree->clientHeight() - int(f.tree->RangeY());
    const int want = GetParam().want == -1000 ? limit : GetParam().want;
    f.tree->SetOffsetY(GetParam().set);
    EXPECT_EQ(f.tree->OffsetY(), want);
    EXPECT_EQ(f.tree->verticalScrollBar()->value(), -want);
}

INSTANTIATE_TEST_SUITE_P(Table, ControlOffsetY, ::testing::ValuesIn(kOffsetCases), CaseName{});

// An emptied tree starts again at its origin, also sideways where the columns stay wider than
// the window.
TEST(TBaseLazyTree, ClearReturnsBothOffsetsToTheOrigin)
{
    Fixture f;
    f.tree->Header().Columns().Add().SetWidth(600);
    f.tree->UpdateScrollBars(true);
    f.tree->SetOffsetXY(QPoint(-100, -100));
    ASSERT_EQ(f.tree->OffsetXY(), QPoint(-100, -100));
    f.tree->Clear();
    EXPECT_EQ(f.tree->OffsetXY(), QPoint(0, 0));
}

TEST(TBaseLazyTree, MovingTheBarScrollsTheTree)
{
    Fixture f;
    std::vector<int> deltas;
    f.tree->OnScroll = [&](TBaseLazyTree&, int, int dy) { deltas.push_back(dy); };
    f.tree->verticalScrollBar()->setValue(36);
    EXPECT_EQ(f.tree->OffsetY(), -36);
    EXPECT_EQ(deltas, std::vector<int>{-36});
    EXPECT_EQ(f.tree->TopNode(), f.top[2]);
}

TEST(TBaseLazyTree, AnArrowOfTheBarScrollsByTheIncrementInForceNow)
{
    Fixture f;
    // Changed after the bars were set up: the next arrow click already takes it.
    f.tree->ScrollBarOptions().SetVerticalIncrement(7);
    f.tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f.tree->OffsetY(), -7);
    EXPECT_EQ(f.tree->verticalScrollBar()->value(), 7);
    f.tree->ScrollBarOptions().SetVerticalIncrement(3);
    f.tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(f.tree->OffsetY(), -4);
}

TEST(TBaseLazyTree, ShortContentHidesTheBarUnlessAlwaysVisible)
{
    TBaseLazyTree t;
    t.resize(200, 200);
    t.AddChild(nullptr);
    t.show();
    t.SetOffsetY(-10);
    EXPECT_EQ(t.OffsetY(), 0);
    EXPECT_EQ(t.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    t.ScrollBarOptions().SetAlwaysVisible(true);
    EXPECT_EQ(t.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(t.verticalScrollBar()->isEnabled());
    t.ScrollBarOptions().SetScrollBars(ssHorizontal);
    EXPECT_EQ(t.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// A style without a bar hides it at every update of the bars, and the owner hears of each.
TEST(TBaseLazyTree, AStyleWithoutABarTellsOfEveryHide)
{
    for (const auto& [style, bar] :
         {std::pair{ssHorizontal, Qt::Vertical}, std::pair{ssVertical, Qt::Horizontal}}) {
        TBaseLazyTree t;
        t.resize(200, 100);
        t.SetRootNodeCount(30);
        t.show();
        t.ScrollBarOptions().SetScrollBars(style);
        std::vector<bool> heard;
        t.OnShowScrollBar = [&, bar = bar](TBaseLazyTree&, Qt::Orientation o, bool show) {
            if (o == bar)
                heard.push_back(show);
        };
        t.UpdateScrollBars(true);
        t.UpdateScrollBars(true);
        EXPECT_EQ(heard, (std::vector<bool>{false, false})) << "bar " << int(bar);
    }
}

// A bar that the scroll style leaves out holds no position: the offset the keys, the wheel or
// the owner set stays through every update of the bars, only clamped into the range.
struct NoBarCase {
    const char* name;
    TScrollStyle bars;
    std::function<void(Fixture&)> after;
    int wantY;  // -1000: the lowest offset (client height - range)
};

const NoBarCase kNoBarCases[] = {
    {"BothBars", ssBoth, [](Fixture& f) { f.tree->UpdateScrollBars(true); }, -50},
    {"NoVerticalBar", ssHorizontal, [](Fixture& f) { f.tree->UpdateScrollBars(true); }, -50},
    {"NoVerticalBarAfterAResize", ssHorizontal, [](Fixture& f) { f.tree->resize(220, 120); }, -50},
    {"NoVerticalBarClampedIntoAShorterRange", ssHorizontal,
     [](Fixture& f) {
         for (std::size_t i = 19; i >= 8; --i)
             f.tree->DeleteNode(f.top[i]);
     },
     -1000},
    {"NoHorizontalBar", ssVertical, [](Fixture& f) { f.tree->UpdateScrollBars(true); }, -50},
    {"NoBars", ssNone, [](Fixture& f) { f.tree->UpdateScrollBars(true); }, -50},
};

class OffsetWithoutABar : public ::testing::TestWithParam<NoBarCase> {};

TEST_P(OffsetWithoutABar, StaysWhereItWasPut)
{
    Fixture f;
    f.tree->Header().Columns().Add().SetWidth(500);
    f.tree->ScrollBarOptions().SetScrollBars(GetParam().bars);
    f.tree->SetOffsetXY({-30, -50});
    ASSERT_EQ(f.tree->OffsetXY(), QPoint(-30, -50));
    GetParam().after(f);
    const int limit = f.tree->clientHeight() - int(f.tree->RangeY());
    EXPECT_EQ(f.tree->OffsetY(), GetParam().wantY == -1000 ? limit : GetParam().wantY);
    EXPECT_EQ(f.tree->OffsetX(), -30);
    EXPECT_TRUE(f.tree->checkConsistency().isEmpty()) << f.tree->checkConsistency().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, OffsetWithoutABar, ::testing::ValuesIn(kNoBarCases), CaseName{});

// Without header columns the content is as wide as the rows in view: a vertical scroll, from
// the code or from the bar, measures the rows it brings into view.
TEST(TBaseLazyTree, AVerticalScrollMeasuresTheRowsItBringsIntoView)
{
    Fixture f;
    f.tree->OnGetText = [&f](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType type,
                             QString& text) {
        if (type == ttNormal && n == f.top[15])
            text = QString(60, 'x');
    };
    const std::int64_t narrow = f.tree->RangeX();
    f.tree->SetOffsetY(-14 * 18);
    const std::int64_t wide = f.tree->RangeX();
    EXPECT_GT(wide, narrow + QFontMetrics(f.tree->font()).horizontalAdvance(QString(50, 'x')));
    f.tree->verticalScrollBar()->setValue(0);
    EXPECT_EQ(f.tree->RangeX(), narrow);
    f.tree->verticalScrollBar()->setValue(14 * 18);
    EXPECT_EQ(f.tree->RangeX(), wide);
}

TEST(TBaseLazyTree, DisplayRectOfShownHiddenAndCollapsedNodes)
{
    Fixture f;
    f.tree->SetOffsetY(-18);
    const QRect r = f.tree->GetDisplayRect(f.top[7], NoColumn, false);
    EXPECT_EQ(r.top(), f.rowY(7));
    EXPECT_EQ(r.height(), 18);
    EXPECT_EQ(r.left(), 0);
    EXPECT_TRUE(f.tree->GetDisplayRect(f.top[5], NoColumn, false).isNull());
    EXPECT_TRUE(f.tree->GetDisplayRect(f.n3a, NoColumn, false).isNull());
    f.tree->SetExpanded(f.top[3], true);
    const QRect child = f.tree->GetDisplayRect(f.n3b, NoColumn, true);
    EXPECT_EQ(child.top(), f.rowY(3) + 2 * 18);
    // Text starts after the margin, one indent for the level and one for the shown root.
    EXPECT_EQ(child.left(), 4 + 18 + 18);
    EXPECT_THROW(f.tree->GetDisplayRect(nullptr, NoColumn, false), ELazyTreeAssertion);
    EXPECT_THROW(f.tree->GetDisplayRect(f.tree->RootNode(), NoColumn, false), ELazyTreeAssertion);
}

// With a fixed indent every level is painted one step in; its text rectangle agrees.
TEST(TBaseLazyTree, AFixedIndentPlacesTheTextOfEveryLevelOneStepIn)
{
    Fixture f;
    PLazyNode deeper = f.tree->AddChild(f.n3a);
    f.tree->FullExpand();
    f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toFixedIndent});
    for (PLazyNode n : {f.top[3], f.n3a, deeper})
        EXPECT_EQ(f.tree->GetDisplayRect(n, NoColumn, true).left(),
                  f.tree->Margin() + f.tree->Indent())
            << f.tree->GetNodeLevel(n);
}

// The content margin is the hook's: a derived tree that shrinks the room itself is asked too.
class ContentMarginTree : public TLazyStringTree {
protected:
    void DoBeforeCellPaint(ICanvas& canvas, PLazyNode node, TColumnIndex column,
                           TLTCellPaintMode mode, const TRect& cell, TRect& content) override
    {
        TLazyStringTree::DoBeforeCellPaint(canvas, node, column, mode, cell, content);
        if (mode == cpmGetContentMargin)
            content.Left += 7;
    }
};

TEST(TBaseLazyTree, TheContentMarginComesFromTheHook)
{
    ContentMarginTree t;
    PLazyNode n = t.AddChild(nullptr);
    t.show();
    const QRect plain = t.GetDisplayRect(n, NoColumn, true, true, false);
    EXPECT_EQ(t.GetDisplayRect(n, NoColumn, true, true, true).left(), plain.left() + 7);
}

TEST(TBaseLazyTree, ScrollIntoViewExpandsTheBranchAndShowsTheRow)
{
    Fixture f;
    f.tree->SetAutoOptions(f.tree->options().AutoOptions - TLTAutoOptions{toAutoScrollOnExpand});
    f.tree->SetOffsetY(-200);
    EXPECT_TRUE(f.tree->ScrollIntoView(f.n3b, false));
    EXPECT_TRUE(f.tree->Expanded(f.top[3]));
    const QRect r = f.tree->GetDisplayRect(f.n3b, NoColumn, false);
    EXPECT_EQ(r.top(), 0);
    EXPECT_FALSE(f.tree->ScrollIntoView(f.n3b, false));

    // With automatic scrolling on expansion, opening the branch already shows its last row,
    // so the row itself needs no more scrolling.
    Fixture g;
    g.tree->SetOffsetY(-200);
    EXPECT_FALSE(g.tree->ScrollIntoView(g.n3b, false));
    EXPECT_TRUE(g.tree->Expanded(g.top[3]));
    EXPECT_EQ(g.tree->GetDisplayRect(g.n3b, NoColumn, false).top(), 0);
    EXPECT_FALSE(f.tree->ScrollIntoView(nullptr, false));
    EXPECT_FALSE(f.tree->ScrollIntoView(f.tree->RootNode(), false));
}

TEST(TBaseLazyTree, ScrollIntoViewBelowPutsTheRowAtTheBottomEdge)
{
    Fixture f;
    EXPECT_TRUE(f.tree->ScrollIntoView(f.top[12], false));
    const QRect r = f.tree->GetDisplayRect(f.top[12], NoColumn, false);
    EXPECT_EQ(r.top() + r.height(), f.tree->clientHeight());
    EXPECT_EQ(f.tree->BottomNode(), f.top[12]);
}

// Rows wider than the client: with a horizontal bar shown, or with none in the style, the row
// scrolled into view from below meets the client's bottom edge.
TEST(TBaseLazyTree, ScrollIntoViewOfWideRowsMeetsTheBottomEdge)
{
    for (TScrollStyle bars : {ssBoth, ssVertical}) {
        TLazyStringTree t;
        t.OnGetText = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TVSTTextType, QString& text) {
            text = QString(60, 'x');
        };
        t.ScrollBarOptions().SetScrollBars(bars);
        t.SetRootNodeCount(30);
        t.show();
        ASSERT_GT(t.RangeX(), t.viewport()->width());
        PLazyNode row = t.GetFirst();
        for (int i = 0; i < 20; ++i)
            row = t.GetNextSibling(row);
        EXPECT_TRUE(t.ScrollIntoView(row, false));
        const QRect r = t.GetDisplayRect(row, NoColumn, false);
        EXPECT_EQ(r.top() + r.height(), t.viewport()->height()) << int(bars);
    }
}

// Narrow rows at the top, wide rows further down: the horizontal bar appears only once the
// scroll has brought the wide rows into view, and the row must not end up under it.
TEST(TBaseLazyTree, ScrollIntoViewOfARowWhoseNeighboursBringTheBarLeavesItAboveTheBar)
{
    TLazyStringTree t;
    t.OnGetText = [](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType, QString& text) {
        text = QString(n->Index >= 15 ? 60 : 3, 'x');
    };
    t.SetRootNodeCount(30);
    t.show();
    ASSERT_FALSE(t.horizontalScrollBar()->isVisibleTo(&t));
    PLazyNode row = t.GetFirst();
    for (int i = 0; i < 20; ++i)
        row = t.GetNextSibling(row);
    EXPECT_TRUE(t.ScrollIntoView(row, false));
    ASSERT_TRUE(t.horizontalScrollBar()->isVisibleTo(&t));
    const QRect r = t.GetDisplayRect(row, NoColumn, false);
    EXPECT_EQ(r.top() + r.height(), t.viewport()->height());
    EXPECT_EQ(t.BottomNode(), row);
}

TEST(TBaseLazyTree, ScrollIntoViewCentresARowAlreadyInView)
{
    Fixture f;
    f.tree->SetOffsetY(-90);
    const int before = f.tree->GetDisplayRect(f.top[7], NoColumn, false).top();
    ASSERT_GE(before, 0);
    EXPECT_TRUE(f.tree->ScrollIntoView(f.top[7], true));
    const QRect r = f.tree->GetDisplayRect(f.top[7], NoColumn, false);
    EXPECT_EQ(r.top() + r.height(), f.tree->clientHeight() / 2);
}

TEST(TBaseLazyTree, TopNodeScrollsTheRowToTheTop)
{
    Fixture f;
    f.tree->SetTopNode(f.n3a);
    EXPECT_EQ(f.tree->TopNode(), f.n3a);
    EXPECT_EQ(f.tree->GetDisplayRect(f.n3a, NoColumn, false).top(), 0);
}

struct HitCase {
    const char* name;
    int x, y;
    THitPositions want;
    int wantNode;  // top-level index, -1 none
};

const HitCase kHitCases[] = {
    {"LeftOfTheTree", -1, 10, {hiToLeft}, -1},
    {"AboveTheTree", 10, -1, {hiAbove}, -1},
    {"AboveAndLeft", -5, -5, {hiToLeft, hiAbove}, -1},
    {"FirstRowFirstPixel", 0, 0, {hiOnItem, hiOnItemIndent}, 0},
    {"LastPixelOfARow", 10, 17, {hiOnItem, hiOnItemIndent}, 0},
    {"FirstPixelOfTheNextRow", 10, 18, {hiOnItem, hiOnItemIndent}, 1},
    {"RowAfterTheHiddenNode", 10, 5 * 18, {hiOnItem, hiOnItemIndent}, 6},
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, AtTheEdges)
{
    Fixture f;
    THitInfo hi;
    f.tree->GetHitTestInfoAt(GetParam().x, GetParam().y, true, hi);
    EXPECT_EQ(hi.HitPositions.bits(), GetParam().want.bits());
    EXPECT_EQ(hi.HitNode,
              GetParam().wantNode < 0 ? nullptr : f.top[std::size_t(GetParam().wantNode)]);
    EXPECT_EQ(hi.HitColumn, NoColumn);
}

INSTANTIATE_TEST_SUITE_P(Table, HitTest, ::testing::ValuesIn(kHitCases), CaseName{});

TEST(TBaseLazyTree, HitBelowTheLastRowIsNowhereAndScrolledHitsAreRelative)
{
    TBaseLazyTree t;
    t.resize(200, 200);
    t.AddChild(nullptr);
    t.show();
    THitInfo hi;
    t.GetHitTestInfoAt(10, 50, true, hi);
    EXPECT_EQ(hi.HitNode, nullptr);
    EXPECT_EQ(hi.HitPositions.bits(), THitPositions{hiNowhere}.bits());

    Fixture f;
    f.tree->SetOffsetY(-36);
    f.tree->GetHitTestInfoAt(10, 0, true, hi);
    EXPECT_EQ(hi.HitNode, f.top[2]);
    EXPECT_EQ(hi.HitPoint, QPoint(10, 36));
}

TEST(TBaseLazyTree, InvalidatedRectInsideAnUpdateBracketIsMinusOne)
{
    Fixture f;
    f.tree->BeginUpdate();
    const QRect r = f.tree->invalidatedNodeRect(f.top[1]);
    f.tree->EndUpdate();
    EXPECT_EQ(r.left(), -1);
    EXPECT_EQ(r.top(), -1);
    EXPECT_EQ(f.tree->invalidatedNodeRect(f.top[1]), QRect(0, 18, f.tree->clientWidth(), 18));
}

TEST(TBaseLazyTree, ExpandAnimationRunsOnTheTimerAndEnds)
{
    Fixture f;
    f.tree->SetAnimationOptions({toAnimatedToggle});
    f.tree->SetAnimationDuration(60);
    QElapsedTimer clock;
    clock.start();
    f.tree->ToggleNode(f.top[3]);
    // The toggle returns at once with the new state; only the picture catches up.
    EXPECT_LT(clock.elapsed(), 50);
    EXPECT_TRUE(f.tree->Expanded(f.top[3]));
    EXPECT_TRUE(f.tree->animationRunning());
    EXPECT_TRUE(f.tree->TreeStates().contains(tsInAnimation));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.tree->animationRunning(); }, 2000));
    EXPECT_FALSE(f.tree->TreeStates().contains(tsInAnimation));
}

// Distinct texts per row, so that pictures of different row orders differ; no buttons or
// lines, which change with the toggled node itself.
QImage picture(ProbeControl& tree, const std::vector<PLazyNode>& top)
{
    tree.SetPaintOptions(tree.options().PaintOptions
                         - TLTPaintOptions{toShowButtons, toShowTreeLines});
    tree.OnGetText = [&top](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType type,
                            QString& text) {
        if (type != ttNormal)
            return;
        text = QStringLiteral("child %1").arg(n->Index);
        for (std::size_t i = 0; i < top.size(); ++i)
            if (top[i] == n)
                text = QStringLiteral("Row %1").arg(i);
    };
    return tree.viewport()->grab().toImage();
}

struct AnimationCase {
    const char* name;
    bool startExpanded;
    // Collapsed children cannot be drawn any more: the first frame shows their place empty.
    bool firstFrameHasGap;
};

const AnimationCase kAnimationCases[] = {{"Expand", false, false}, {"Collapse", true, true}};

class ToggleAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(ToggleAnimation, StartsFromTheOldPictureAndEndsOnTheNewOne)
{
    Fixture f;
    // The slide alone: no scrolling towards the new rows.
    f.tree->SetAutoOptions(f.tree->options().AutoOptions - TLTAutoOptions{toAutoScrollOnExpand});
    f.tree->SetExpanded(f.top[3], GetParam().startExpanded);
    const QImage before = picture(*f.tree, f.top);
    f.tree->SetAnimationOptions({toAnimatedToggle});
    f.tree->SetAnimationDuration(100);
    f.tree->ToggleNode(f.top[3]);
    ASSERT_TRUE(f.tree->animationRunning());
    const QImage first = picture(*f.tree, f.top);
    const int gapTop = 4 * 18;  // below N3's row
    EXPECT_EQ(first.copy(0, 0, first.width(), gapTop), before.copy(0, 0, before.width(), gapTop));
    const QImage lower = first.copy(0, gapTop, first.width(), first.height() - gapTop);
    if (GetParam().firstFrameHasGap) {
        QImage blank(lower.size(), lower.format());
        blank.fill(f.tree->palette().color(QPalette::Base));
        EXPECT_EQ(lower, blank);
    } else {
        EXPECT_EQ(lower, before.copy(0, gapTop, before.width(), before.height() - gapTop));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.tree->animationRunning(); }, 2000));
    const QImage after = picture(*f.tree, f.top);
    EXPECT_NE(after, before);
    f.tree->SetAnimationDuration(0);
    f.tree->ToggleNode(f.top[3]);
    f.tree->ToggleNode(f.top[3]);
    EXPECT_EQ(picture(*f.tree, f.top), after);
}

INSTANTIATE_TEST_SUITE_P(Table, ToggleAnimation, ::testing::ValuesIn(kAnimationCases), CaseName{});

// The rows not shown yet are a blank strip below the toggled row, in each column's own
// background: red for a coloured column, the tree's for one with its parent's colour.
TEST(TBaseLazyTree, TheCollapseGapTakesEachColumnsBackground)
{
    Fixture f;
    TLazyTreeColumns& columns = f.tree->Header().Columns();
    columns.Add().SetWidth(60);
    columns.Add().SetWidth(60);
    columns[0].SetColor(clRed);
    columns[1].SetOptions(columns[1].Options() + TLTColumnOptions{coParentColor});
    f.tree->SetExpanded(f.top[3], true);
    f.tree->SetAnimationDuration(5000);
    f.tree->ToggleNode(f.top[3]);
    ASSERT_TRUE(f.tree->animationRunning());
    const QImage first = f.tree->viewport()->grab().toImage();
    const int y = 4 * 18 + 5;  // in the gap under N3
    EXPECT_EQ(QColor(first.pixel(30, y)), QColor(Qt::red));
    EXPECT_EQ(QColor(first.pixel(90, y)), f.tree->palette().color(QPalette::Base));
}

TEST(TBaseLazyTree, AnExpansionOpensABlankStripBelowTheRow)
{
    Fixture f;
    f.tree->SetAutoOptions(f.tree->options().AutoOptions - TLTAutoOptions{toAutoScrollOnExpand});
    // Children taller than the client: the strip opens one row early in the slide.
    for (int i = 0; i < 5; ++i)
        f.tree->AddChild(f.top[3]);
    picture(*f.tree, f.top);
    f.tree->SetAnimationDuration(3000);
    f.tree->ToggleNode(f.top[3]);
    ASSERT_TRUE(f.tree->animationRunning());
    // The first new row's place stays blank while the strip opens: the children show only
    // once the slide has ended.
    const QRgb base = f.tree->palette().color(QPalette::Base).rgb();
    const int stripTop = 4 * 18;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage frame = f.tree->viewport()->grab().toImage();
            for (int y = stripTop; y < stripTop + 18; ++y)
                for (int x = 0; x < frame.width(); ++x)
                    if (frame.pixel(x, y) != base)
                        return false;
            return true;
        },
        2800));
}

TEST(TBaseLazyTree, AnAnimatedToggleHidesTheHint)
{
    Fixture f;
    f.tree->SetShowHint(true);
    f.tree->SetHintMode(hmHint);
    f.tree->SetHintAnimation(hatNone);
    f.tree->OnGetHint = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TLTTooltipLineBreakStyle&,
                           QString& hint) { hint = QStringLiteral("hint"); };
    f.tree->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(f.tree->ShowHintAt(QPoint(40, 9)));
    ASSERT_TRUE(f.tree->TreeStates().contains(tsHint));
    f.tree->SetAnimationDuration(100);
    f.tree->ToggleNode(f.top[3]);
    ASSERT_TRUE(f.tree->animationRunning());
    EXPECT_FALSE(f.tree->TreeStates().contains(tsHint));
    EXPECT_TRUE(f.tree->LastHintRect().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.tree->animationRunning(); }, 2000));
}

// Expanding a row near the bottom scrolls the new rows into view. The basic slide shows the
// rows above at their new place at once; the advanced one slides them there too, so its first
// frame is the old picture everywhere. Both end on the picture of an expansion without slide.
struct ScrollSlideCase {
    const char* name;
    bool advanced;
};

const ScrollSlideCase kScrollSlideCases[] = {{"Basic", false}, {"Advanced", true}};

class ToggleScrollSlide : public ::testing::TestWithParam<ScrollSlideCase> {};

TEST_P(ToggleScrollSlide, RowsAboveFollowTheForm)
{
    Fixture still;
    still.tree->ToggleNode(still.top[3]);
    const QImage expected = picture(*still.tree, still.top);

    Fixture f;
    const QImage before = picture(*f.tree, f.top);
    f.tree->SetAnimationOptions(
        GetParam().advanced ? TLTAnimationOptions{toAnimatedToggle, toAdvancedAnimatedToggle}
                            : TLTAnimationOptions{toAnimatedToggle});
    f.tree->SetAnimationDuration(300);
    f.tree->ToggleNode(f.top[3]);
    ASSERT_TRUE(f.tree->animationRunning());
    ASSERT_LT(f.tree->OffsetY(), 0);  // the view followed the new rows
    const QImage first = picture(*f.tree, f.top);
    const int above = 4 * 18;  // N0 to N3 before the toggle
    const bool same = first.copy(0, 0, first.width(), above)
                      == before.copy(0, 0, before.width(), above);
    EXPECT_EQ(same, GetParam().advanced);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.tree->animationRunning(); }, 3000));
    EXPECT_EQ(picture(*f.tree, f.top), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ToggleScrollSlide, ::testing::ValuesIn(kScrollSlideCases),
                         CaseName{});

TEST(TBaseLazyTree, DeletingTheTreeDuringTheAnimationIsSafe)
{
    Fixture f;
    f.tree->SetAnimationOptions({toAnimatedToggle});
    f.tree->SetAnimationDuration(500);
    f.tree->ToggleNode(f.top[3]);
    ASSERT_TRUE(f.tree->animationRunning());
    f.tree.reset();
    QTest::qWait(30);
}

// After a toggle the view follows: the new rows come into view, and with children above their
// parent the toggled row keeps its place on the screen.
struct ToggleViewCase {
    const char* name;
    std::function<void(Fixture&)> prepare;
    std::function<void(Fixture&)> check;
};

int rowTop(Fixture& f, PLazyNode n) { return f.tree->GetDisplayRect(n, NoColumn, false).top(); }

const ToggleViewCase kToggleViewCases[] = {
    {"LastNewRowScrolledIntoView", nullptr,
     [](Fixture& f) {
         f.tree->ToggleNode(f.top[3]);
         const QRect r = f.tree->GetDisplayRect(f.n3b, NoColumn, false);
         EXPECT_EQ(r.top() + r.height(), f.tree->clientHeight());
     }},
    {"WithoutTheOptionNothingMoves",
     [](Fixture& f) {
         f.tree->SetAutoOptions(f.tree->options().AutoOptions
                                - TLTAutoOptions{toAutoScrollOnExpand});
     },
     [](Fixture& f) {
         f.tree->ToggleNode(f.top[3]);
         EXPECT_EQ(f.tree->OffsetY(), 0);
     }},
    {"TallSubtreePutsTheNodeAtTheTop",
     [](Fixture& f) {
         for (int i = 0; i < 8; ++i)
             f.tree->AddChild(f.top[3]);
     },
     [](Fixture& f) {
         f.tree->ToggleNode(f.top[3]);
         EXPECT_EQ(rowTop(f, f.top[3]), 0);
         EXPECT_EQ(f.tree->TopNode(), f.top[3]);
     }},
    {"CollapsingDoesNotScroll", [](Fixture& f) { f.tree->SetOffsetY(-40); },
     [](Fixture& f) {
         f.tree->ToggleNode(f.top[12]);  // a leaf: nothing to show
         f.tree->SetExpanded(f.top[3], true);
         const int offset = f.tree->OffsetY();
         f.tree->ToggleNode(f.top[3]);
         EXPECT_EQ(f.tree->OffsetY(), offset);
     }},
    {"ChildrenAboveKeepTheRowInPlaceOnExpand",
     [](Fixture& f) {
         f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toChildrenAbove});
         f.tree->SetAutoOptions(f.tree->options().AutoOptions
                                - TLTAutoOptions{toAutoScrollOnExpand});
     },
     [](Fixture& f) {
         const int before = rowTop(f, f.top[3]);
         f.tree->ToggleNode(f.top[3]);
         EXPECT_EQ(rowTop(f, f.top[3]), before);
         EXPECT_EQ(rowTop(f, f.n3b), before - 18);
     }},
    {"ChildrenAboveKeepTheRowInPlaceOnCollapse",
     [](Fixture& f) {
         f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toChildrenAbove});
         f.tree->SetExpanded(f.top[3], true);
         f.tree->SetOffsetY(-60);
     },
     [](Fixture& f) {
         const int before = rowTop(f, f.top[3]);
         f.tree->ToggleNode(f.top[3]);
         EXPECT_EQ(rowTop(f, f.top[3]), before);
     }},
    {"ChildrenAboveNewRowsThatFitAboveTheRow",
     [](Fixture& f) {
         f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toChildrenAbove});
     },
     [](Fixture& f) {
         const int before = rowTop(f, f.top[3]);  // 54: room for the two new rows
         f.tree->ToggleNode(f.top[3]);
         EXPECT_EQ(rowTop(f, f.top[3]), before);
         EXPECT_EQ(rowTop(f, f.n3a), before - 36);
     }},
    {"ChildrenAboveNewRowsTallerThanTheSpaceAboveStartAtTheTop",
     [](Fixture& f) {
         f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toChildrenAbove});
         f.tree->AddChild(f.top[3]);
         f.tree->AddChild(f.top[3]);
     },
     [](Fixture& f) {
         // 72 px of new rows do not fit in the 54 px above the row, but the subtree fits the
         // client: the first new row goes to the top and the row follows its children.
         ASSERT_LE(18 + 72, f.tree->clientHeight());
         f.tree->ToggleNode(f.top[3]);
         EXPECT_EQ(rowTop(f, f.n3a), 0);
         EXPECT_EQ(rowTop(f, f.top[3]), 72);
     }},
};

class ToggleView : public ::testing::TestWithParam<ToggleViewCase> {};

TEST_P(ToggleView, FollowsTheToggledRows)
{
    Fixture f;
    if (GetParam().prepare)
        GetParam().prepare(f);
    GetParam().check(f);
    EXPECT_TRUE(f.tree->checkConsistency().isEmpty()) << f.tree->checkConsistency().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ToggleView, ::testing::ValuesIn(kToggleViewCases), CaseName{});

// An expansion whose rows are already in view repaints from the toggled row down only; one that
// scrolls repaints the whole window.
TEST(TBaseLazyTree, ExpandingRepaintsFromTheRowDownUnlessItScrolled)
{
    Fixture f;
    f.tree->AddChild(f.top[1]);
    test::PaintRegions regions;
    f.tree->viewport()->installEventFilter(&regions);
    QApplication::processEvents();
    regions.painted = QRegion();
    f.tree->ToggleNode(f.top[1]);
    ASSERT_EQ(f.tree->OffsetY(), 0);
    QApplication::processEvents();
    const QRect client = f.tree->viewport()->rect();
    EXPECT_EQ(regions.painted.boundingRect(), QRect(0, 18, client.width(), client.height() - 18));

    regions.painted = QRegion();
    f.tree->ToggleNode(f.top[3]);
    ASSERT_NE(f.tree->OffsetY(), 0);
    QApplication::processEvents();
    EXPECT_EQ(regions.painted, QRegion(client));
}

TEST(TBaseLazyTree, FullExpandAndCollapseKeepTheRangeRight)
{
    Fixture f;
    f.tree->SetAnimationOptions({toAnimatedToggle});
    f.tree->SetAnimationDuration(200);
    f.tree->FullExpand();
    EXPECT_FALSE(f.tree->animationRunning());  // no animation inside the update bracket
    EXPECT_EQ(f.tree->RangeY(), 21 * 18);
    f.tree->SetOffsetY(-1000);
    f.tree->FullCollapse();
    EXPECT_EQ(f.tree->RangeY(), 19 * 18);
    EXPECT_EQ(f.tree->OffsetY(), f.tree->clientHeight() - 19 * 18);
    EXPECT_TRUE(f.tree->checkConsistency().isEmpty()) << f.tree->checkConsistency().toStdString();
}

TEST(TBaseLazyTree, RowsPaintTheirText)
{
    Fixture f;
    f.tree->OnGetText = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TVSTTextType type,
                           QString& text) {
        if (type == ttNormal)
            text = QStringLiteral("WWWWWWWW");
    };
    f.tree->SetPaintOptions(f.tree->options().PaintOptions
                            - TLTPaintOptions{toShowButtons, toShowTreeLines});
    QImage img = f.tree->viewport()->grab().toImage();
    img.save(QStringLiteral("/tmp/lazytree-rows.png"));
    const QColor base = f.tree->palette().color(QPalette::Base);
    // The text of a top-level row starts behind the margin and the root's indent.
    const QRect text = f.tree->GetDisplayRect(f.top[0], NoColumn, true);
    int inMargin = 0;
    for (int x = 0; x < text.left(); ++x)
        for (int y = 0; y < 18; ++y)
            if (img.pixelColor(x, y) != base)
                ++inMargin;
    EXPECT_EQ(inMargin, 0);
    int dark = 0;
    for (int x = text.left(); x < text.left() + 80; ++x)
        for (int y = 0; y < 18; ++y)
            if (img.pixelColor(x, y) != base)
                ++dark;
    EXPECT_GT(dark, 20);
}

// The repainted rectangle is the caller's to use, except inside an update bracket, where
// nothing is painted and the answer says so; a row out of sight answers empty.
TEST(TBaseLazyTree, InvalidateNodeAnswersTheRowsRectangle)
{
    Fixture f;
    EXPECT_EQ(f.tree->InvalidateNode(f.top[2]), QRect(0, f.rowY(2), f.tree->clientWidth(), 18));
    EXPECT_TRUE(f.tree->InvalidateNode(f.n3a).isEmpty());
    f.tree->BeginUpdate();
    EXPECT_EQ(f.tree->InvalidateNode(f.top[2]), QRect(QPoint(-1, -1), QPoint(-2, -2)));
    f.tree->EndUpdate();
}

// Scrolls whose moved pixels would be wrong repaint the whole client: a bottom node brought
// into place, and a background picture (a static one must not move with the rows).
struct RepaintCase {
    const char* name;
    std::function<void(Fixture&)> prepare;
    std::function<void(Fixture&)> scroll;
};

QImage checkered()
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.setPixelColor(0, 0, Qt::blue);
    return picture;
}

const RepaintCase kRepaintCases[] = {
    {"BottomNode", nullptr, [](Fixture& f) { f.tree->SetBottomNode(f.top[12]); }},
    {"StaticBackground",
     [](Fixture& f) {
         f.tree->SetBackground(checkered());
         f.tree->SetPaintOptions(f.tree->options().PaintOptions
                                 + TLTPaintOptions{toShowBackground, toStaticBackground});
     },
     [](Fixture& f) { f.tree->SetOffsetY(-18); }},
    {"TiledBackground",
     [](Fixture& f) {
         f.tree->SetBackground(checkered());
         f.tree->SetPaintOptions(f.tree->options().PaintOptions
                                 + TLTPaintOptions{toShowBackground});
     },
     [](Fixture& f) { f.tree->SetOffsetY(-18); }},
};

class ScrollRepaint : public ::testing::TestWithParam<RepaintCase> {};

TEST_P(ScrollRepaint, CoversTheWholeClient)
{
    Fixture f;
    if (GetParam().prepare)
        GetParam().prepare(f);
    test::PaintRegions regions;
    f.tree->viewport()->installEventFilter(&regions);
    QApplication::processEvents();
    regions.painted = QRegion();
    const int before = f.tree->OffsetY();
    GetParam().scroll(f);
    ASSERT_NE(f.tree->OffsetY(), before);
    QApplication::processEvents();
    EXPECT_EQ(regions.painted, QRegion(f.tree->viewport()->rect()));
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollRepaint, ::testing::ValuesIn(kRepaintCases), CaseName{});

}  // namespace
}  // namespace zfw
