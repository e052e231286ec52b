// The tree's events as the owner sees them: the order in which they arrive during the main
// activities, and exceptions from handlers stopped at Qt's event boundary with the tree left
// consistent.
//
// Fixture: a shown control with three lazy top-level nodes A, B, C. OnInitNode gives A
// children (two, from OnInitChildren) and makes B start expanded with children; children are
// named after their parent and index (A0, A1).

#include "support/CaseName.h"

#include "controls/Canvas.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesImages.h"

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Tests the events a TBaseLazyTree sends its owner, using table-driven gtest cases. A Recorder
// hooks every handler and writes each event as a short text line into one log, naming nodes by
// their place in the tree. Fixture::record joins that log so each case can compare it with one
// expected string. Two more tables swap single handlers for ones that throw HandlerFailure: in one
// the exception must stop at the tree and land in lastHandlerError, in the other it must reach the
// caller, and in both checkConsistency must return an empty string with no transient state left
// set. The remaining tests cover what handlers are proposed, the overridable Do hooks of a
// descendant, and mouse enter/leave over header and rows.
const char* const kReasons[] = {"Ignore",    "Accumulated", "ChildAdded", "ChildDeleted",
                                "NodeAdded", "NodeCopied",  "NodeMoved"};
// These tables, and kReasons above, are indexed directly by the enum value a handler receives, so
// entries must follow each enum's order from zero; kReasons[r] reads "ChildAdded" only while that
// reason's value is 2.
const char* const kUpdates[] = {"Begin", "BeginSynch", "Synch", "Update", "End", "EndSynch"};
const char* const kOperations[] = {"AutoFit",  "MaxWidth", "SortNode",
                                   "SortTree", "Export",   "Expand"};

// Builds a comma-joined list of the named states present in s, and returns an empty string when
// none of them is.
std::string stateNames(TLazyTreeStates s)
{
    // Because this is a std::map keyed by the enum, names come out in the enums' numeric order,
    // not in the order listed here. States missing from the map are dropped silently, so a set
    // holding only those gives "".
    static const std::map<TLazyTreeState, const char*> names = {{tsUpdating, "Updating"},
                                                                {tsToggling, "Toggling"},
                                                                {tsChangePending, "ChangePending"},
                                                                {tsStructureChangePending,
                                                                 "StructurePending"},
                                                                {tsSizing, "Sizing"},
                                                                {tsPainting, "Painting"},
                                                                {tsSynchMode, "Synch"},
                                                                {tsInAnimation, "Animation"}};
    std::string out;
    for (const auto& [state, name] : names) {
        if (s.contains(state))
            out += std::string(out.empty() ? "" : ",") + name;
    }
    return out;
}

// Writes every event of the tree into one list, nodes by name.
struct Recorder {
    // Every event in arrival order; Fixture::record clears it before each recorded action.
    std::vector<std::string> log;
    // Caches each node's name by pointer. A node keeps its first name even when its Index later
    // changes, as after MoveTo, so "Moved A" still reads A.
    std::map<PLazyNode, std::string> names;
    // When false, OnStateChange events are not logged, so only cases that opt in see the State
    // entries.
    bool states = false;

    // Gives "nil" for null and "root" for the root (or a parentless node). A top-level node is
    // named by a letter from its index (0 gives A, 3 gives D). A deeper node is named by its
    // parent's name plus its index, so index 1 under B gives B1.
    std::string name(PLazyNode n)
    {
        if (!n)
            return "nil";
        if (auto it = names.find(n); it != names.end())
            return it->second;
        if (!n->Parent || n->isRoot())
            return "root";
        // Recursing through name(n->Parent) also caches every ancestor on the way.
        std::string own = n->Parent->isRoot() ? std::string(1, char('A' + n->Index))
                                              : name(n->Parent) + std::to_string(n->Index);
        names[n] = own;
        return own;
    }

    void add(std::string s) { log.push_back(std::move(s)); }

    // Replaces every handler the tests rely on with a logging one. HandlerExceptionInOperation
    // calls this again to drop the throwing handlers its cases installed.
    void attach(TBaseLazyTree& t)
    {
        t.OnGetNodeDataSize = [this](LazyTreeModel&, int&) { add("DataSize"); };
        t.OnInitNode = [this](LazyTreeModel&, PLazyNode parent, PLazyNode node,
                              TLazyNodeInitStates& s) {
            add("Init " + name(node));
            // A null parent marks a top-level node. A (index 0) only announces children, so they
            // are made on first need; B (index 1) also starts expanded, so showing the tree
            // already creates B0 and B1.
            if (!parent && node->Index == 0)
                s.include(ivsHasChildren);
            if (!parent && node->Index == 1)
                s = s + TLazyNodeInitStates{ivsHasChildren, ivsExpanded};
        };
        t.OnInitChildren = [this](LazyTreeModel&, PLazyNode node, std::uint32_t& count) {
            add("InitChildren " + name(node));
            // Every node asked gets exactly two children, which is why A0 and A1 appear and node
            // counts rise by 2.
            count = 2;
        };
        t.OnFreeNode = [this](LazyTreeModel&, PLazyNode node) { add("Free " + name(node)); };
        t.OnResetNode = [this](LazyTreeModel&, PLazyNode node) { add("Reset " + name(node)); };
        t.OnStructureChange = [this](LazyTreeModel&, PLazyNode node, TChangeReason r) {
            add("Structure " + name(node) + " " + kReasons[r]);
        };
        t.OnChange = [this](LazyTreeModel&, PLazyNode node) { add("Change " + name(node)); };
        t.OnUpdating = [this](LazyTreeModel&, TLTUpdateState s) {
            add(std::string("Updating ") + kUpdates[s]);
        };
        // Entering states are logged before leaving ones, each set as one line such as "State
        // +Sizing".
        t.OnStateChange = [this](LazyTreeModel&, TLazyTreeStates enter, TLazyTreeStates leave) {
            if (!states)
                return;
            const std::string in = stateNames(enter);
            const std::string out = stateNames(leave);
            if (!in.empty())
                add("State +" + in);
            if (!out.empty())
                add("State -" + out);
        };
        t.OnStartOperation = [this](LazyTreeModel&, TLTOperationKind k) {
            add(std::string("Start ") + kOperations[k]);
        };
        t.OnEndOperation = [this](LazyTreeModel&, TLTOperationKind k) {
            add(std::string("End ") + kOperations[k]);
        };
        t.OnCompareNodes = [this](LazyTreeModel&, PLazyNode a, PLazyNode b, TColumnIndex,
                                  int& result) {
            add("Compare " + name(a) + " " + name(b));
            // Reverses index order. For a = A (0) and b = C (2) the result is 2, so A counts as
            // larger than C and an ascending sort puts C first.
            result = int(b->Index) - int(a->Index);
        };
        t.OnNodeMoving = [this](LazyTreeModel&, PLazyNode n, PLazyNode target, bool&) {
            add("Moving " + name(n) + " " + name(target));
        };
        t.OnNodeMoved = [this](LazyTreeModel&, PLazyNode n) { add("Moved " + name(n)); };
        t.OnNodeCopying = [this](LazyTreeModel&, PLazyNode n, PLazyNode target, bool&) {
            // The copy is named before name() runs. Otherwise it would take the letter of its
            // index and could clash with an existing top-level name.
            names[n] = "copy";
            add("Copying " + name(n) + " " + name(target));
        };
        t.OnNodeCopied = [this](LazyTreeModel&, PLazyNode n) { add("Copied " + name(n)); };
        t.OnExpanding = [this](LazyTreeModel&, PLazyNode n, bool&) { add("Expanding " + name(n)); };
        t.OnCollapsing = [this](LazyTreeModel&, PLazyNode n, bool&) {
            add("Collapsing " + name(n));
        };
        t.OnExpanded = [this](LazyTreeModel&, PLazyNode n) { add("Expanded " + name(n)); };
        t.OnCollapsed = [this](LazyTreeModel&, PLazyNode n) { add("Collapsed " + name(n)); };
        t.OnFocusChanged = [this](LazyTreeModel&, PLazyNode n, TColumnIndex) {
            add("Focus " + name(n));
        };
        t.OnScroll = [this](TBaseLazyTree&, int dx, int dy) {
            add("Scroll " + std::to_string(dx) + " " + std::to_string(dy));
        };
        t.OnShowScrollBar = [this](TBaseLazyTree&, Qt::Orientation bar, bool show) {
            add(std::string("Bar ") + (bar == Qt::Vertical ? "V " : "H ")
                + (show ? "shown" : "hidden"));
        };
        t.OnMeasureItem = [this](TBaseLazyTree&, PLazyNode n, int& h) {
            add("Measure " + name(n));
            // A fixed 30 px height, so measured rows have a known size whenever
            // toVariableNodeHeight is on.
            h = 30;
        };
    }
};

// Builds a shown 200x100 tree with the Recorder attached before any nodes exist, so the creation
// of A, B and C is itself reported.
struct Fixture {
    // Declared first: the tree's destructor still reports freed nodes to it.
    Recorder rec;
    // Members are destroyed in reverse order, so this tree goes before rec.
    std::unique_ptr<TBaseLazyTree> tree = std::make_unique<TBaseLazyTree>();

    explicit Fixture(bool withNodes = true)
    {
        // Auto sort is switched off so that no case's log depends on automatic sorting.
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        // With zero duration, expanding and collapsing finish inside the call instead of through a
        // timer, so their events land in the recorded log.
        tree->SetAnimationDuration(0);
        tree->resize(200, 100);
        rec.attach(*tree);
        // withNodes false leaves the tree empty, so the first order case can see the data-size
        // question and the first initialisations.
        if (withNodes) {
            tree->SetNodeDataSize(8);
            tree->SetRootNodeCount(3);
        }
        tree->show();
    }
    // Walks the top-level siblings; returns null when there are fewer than i + 1 of them.
    PLazyNode top(int i) const
    {
        PLazyNode n = tree->RootNode()->FirstChild;
        while (n && i-- > 0)
            n = n->NextSibling;
        return n;
    }
    // Relies on top(i) existing, since its result is dereferenced without a check.
    PLazyNode child(int i, int c) const
    {
        PLazyNode n = top(i)->FirstChild;
        while (n && c-- > 0)
            n = n->NextSibling;
        return n;
    }
    // Runs `work` with the log emptied first.
    std::string record(const std::function<void(Fixture&)>& work)
    {
        rec.log.clear();
        work(*this);
        // Joins the entries with " | ", the separator used by every expected string in
        // kOrderCases.
        std::string out;
        for (const auto& s : rec.log)
            out += (out.empty() ? "" : " | ") + s;
        return out;
    }
};

// Order of events per activity

struct OrderCase {
    // Test name, passed to gtest through CaseName.
    const char* name;
    bool withNodes;
    // Copied into Recorder::states after prepare, so only the work step may log state changes.
    bool states;
    // Optional setup run before recording starts; nullptr skips it.
    std::function<void(Fixture&)> prepare;
    std::function<void(Fixture&)> work;
    // Full expected log of the work step, joined with " | ".
    const char* expected;
};

// Showing the fixture has initialised the rows in view (A, B with B0 and B1, C); A's children
// have not been asked for.
const OrderCase kOrderCases[] = {
    {"FirstNodesAskTheDataSizeOnceThenTheRowsInView", false, false, nullptr,
     [](Fixture& f) { f.tree->SetRootNodeCount(2); },
     "Updating Begin | DataSize | Init A | Init B | Expanding B | InitChildren B | "
     "Structure B Accumulated | Expanded B | Init B0 | Init B1 | Updating End"},
    {"ChildrenAreAskedForWhenFirstNeeded", true, false, nullptr,
     [](Fixture& f) { f.tree->GetFirstChild(f.top(0)); },
     "InitChildren A | Structure A ChildAdded | Init A0"},
    {"ExpandingAsksBetweenExpandingAndExpanded", true, true, nullptr,
     [](Fixture& f) { f.tree->ToggleNode(f.top(0)); },
     "State +Toggling | Expanding A | InitChildren A | State +StructurePending | "
     "Structure A ChildAdded | State -StructurePending | Expanded A | State +Sizing | "
     "Init A0 | Init A1 | State -Sizing | Bar V shown | State -Toggling"},
    {"RefusedExpansionAsksNothingMore", true, false,
     [](Fixture& f) {
         // Replaces the recording handler with one that logs and then vetoes, so nothing after
         // "Expanding A" may happen.
         f.tree->OnExpanding = [&f](LazyTreeModel&, PLazyNode n, bool& allowed) {
             f.rec.add("Expanding " + f.rec.name(n));
             allowed = false;
         };
     },
     [](Fixture& f) { f.tree->ToggleNode(f.top(0)); }, "Expanding A"},
    {"AToggleFromItsOwnExpandingHandlerIsLeftAlone", true, false,
     [](Fixture& f) {
         // Toggles A again from inside its own expanding handler. The expected log shows one plain
         // expansion, so this nested call has no effect of its own.
         f.tree->OnExpanding = [&f](LazyTreeModel& tree, PLazyNode n, bool&) {
             f.rec.add("Expanding " + f.rec.name(n));
             tree.ToggleNode(n);
         };
     },
     [](Fixture& f) { f.tree->ToggleNode(f.top(0)); },
     "Expanding A | InitChildren A | Structure A ChildAdded | Expanded A | Init A0 | Init A1 | "
     "Bar V shown"},
    {"NoChildrenToShowFiresNoExpanded", true, false,
     [](Fixture& f) {
         // Zero children means the expansion has nothing to show, and the expected log ends right
         // after InitChildren.
         f.tree->OnInitChildren = [&f](LazyTreeModel&, PLazyNode n, std::uint32_t& count) {
             f.rec.add("InitChildren " + f.rec.name(n));
             count = 0;
         };
     },
     [](Fixture& f) { f.tree->ToggleNode(f.top(0)); }, "Expanding A | InitChildren A"},
    {"Collapsing", true, false, nullptr, [](Fixture& f) { f.tree->ToggleNode(f.top(1)); },
     "Collapsing B | Collapsed B"},
    {"CollapseMovesTheSelectionToTheShownParent", true, false,
     [](Fixture& f) {
         // With toAlwaysSelectNode the selection cannot simply vanish when B1 is hidden by
         // collapsing B.
         f.tree->SetSelectionOptions(TLTSelectionOptions{toAlwaysSelectNode});
         // B1 is child 1 of top-level node 1 (B).
         f.tree->SetSelected(f.child(1, 1), true);
     },
     [](Fixture& f) { f.tree->ToggleNode(f.top(1)); },
     // The first node of an empty selection takes the focus.
     "Collapsing B | Collapsed B | Change B1 | Focus B | Change B"},
    // Told before anything goes, then the emptied node is named before it is freed itself.
    {"DeletingTellsFirstThenFreesChildrenThenTheNode", true, false, nullptr,
     [](Fixture& f) { f.tree->DeleteNode(f.top(1)); },
     "Structure nil ChildDeleted | Free B1 | Free B0 | Structure B ChildDeleted | Free B"},
    {"DeletingChildrenNamesTheParent", true, false, nullptr,
     [](Fixture& f) { f.tree->DeleteChildren(f.top(1)); },
     "Free B1 | Free B0 | Structure B ChildDeleted"},
    {"ResetFiresBeforeTheChildrenGo", true, false, nullptr,
     [](Fixture& f) { f.tree->ResetNode(f.top(1)); },
     "Reset B | Free B1 | Free B0 | Structure B ChildDeleted | Init B | Expanding B | "
     "InitChildren B | Structure B ChildAdded | Expanded B | Init B0 | Init B1"},
    {"NoticesInsideABracketComeOnceAtItsEnd", true, true, nullptr,
     [](Fixture& f) {
         // Two nested brackets. The expected log shows the structure and change notices only after
         // the outer EndUpdate, once each, and the new top-level node named D from its index 3.
         f.tree->BeginUpdate();
         f.tree->BeginUpdate();
         f.tree->AddChild(nullptr);
         f.tree->SetSelected(f.top(2), true);
         f.tree->EndUpdate();
         f.tree->EndUpdate();
     },
     "Updating Begin | State +Updating | Updating Update | State +StructurePending | "
     "Focus C | State +ChangePending | Updating Update | State -Updating | State +Sizing | Init D "
     "| "
     "State -Sizing | Bar V shown | Structure nil ChildAdded | State -StructurePending | "
     "Change C | State -ChangePending | Updating End"},
    {"SynchBracketDeliversPendingNoticesAtItsStart", true, false,
     [](Fixture& f) {
         // A 500 ms delay keeps the change notice for selecting C pending, so BeginSynch can be
         // seen delivering it.
         f.tree->SetChangeDelay(500);
         f.tree->SetSelected(f.top(2), true);
     },
     [](Fixture& f) {
         // The expected log shows the pending notice between BeginSynch and EndSynch, long before
         // the 500 ms would pass.
         f.tree->BeginSynch();
         f.tree->EndSynch();
     },
     "Updating BeginSynch | Change C | Updating EndSynch"},
    {"MovingAsksFirstAndNotifiesLast", true, false, nullptr,
     [](Fixture& f) { f.tree->MoveTo(f.top(0), f.top(2), amInsertAfter, false); },
     "Moving A C | Moved A | Structure A NodeMoved"},
    {"CopyingConnectsBeforeAsking", true, false, nullptr,
     [](Fixture& f) { f.tree->CopyTo(f.top(2), nullptr, amAddChildLast, false); },
     "Updating Begin | Copying copy nil | Copied copy | Bar V shown | Updating End | "
     "Structure C NodeCopied"},
    {"SortingComparesInsideItsOperation", true, false, nullptr,
     [](Fixture& f) { f.tree->Sort(nullptr, NoColumn, sdAscending, false); },
     "Start SortNode | Compare B C | Compare A C | Compare A B | End SortNode"},
    {"FullExpandRunsAsOneOperation", true, false, nullptr, [](Fixture& f) { f.tree->FullExpand(); },
     "Start Expand | Updating Begin | Expanding A | InitChildren A | Expanded A | Init A0 | "
     "Expanding A0 | Init A1 | Expanding A1 | Expanding B0 | Expanding B1 | Expanding C | "
     "End Expand | Bar V shown | Structure A ChildAdded | Updating End"},
    {"ScrollingReportsTheDelta", true, false, [](Fixture& f) { f.tree->SetRootNodeCount(20); },
     [](Fixture& f) { f.tree->SetOffsetY(-30); }, "Init E | Init F | Scroll 0 -30"},
    {"BarsReportShowingWhenTheContentOutgrowsTheClient", true, false, nullptr,
     [](Fixture& f) { f.tree->SetRootNodeCount(20); },
     "Updating Begin | Init D | Bar V shown | Structure nil ChildAdded | Updating End"},
    // Switching the option on initialises every node again, A's new children among them (they
    // are measured as they are made); the expansion measures them again, and only them.
    {"HeightsAreMeasuredAfterInitialisation", true, false,
     [](Fixture& f) {
         f.tree->SetMiscOptions(f.tree->options().MiscOptions
                                + TLTMiscOptions{toVariableNodeHeight});
     },
     [](Fixture& f) { f.tree->ToggleNode(f.top(0)); },
     "Expanding A | Measure A0 | Measure A1 | Expanded A"},
};

// Runs each kOrderCases row as its own test.
class EventOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EventOrder, PerActivity)
{
    // Each row builds a fresh Fixture, so no case sees another's nodes or handlers.
    const OrderCase& c = GetParam();
    Fixture f(c.withNodes);
    if (c.prepare)
        c.prepare(f);
    f.rec.states = c.states;
    // Comparing the whole joined log checks both which events fire and their exact order.
    EXPECT_EQ(f.record(c.work), c.expected);
    // An empty string from checkConsistency means it found nothing to report.
    EXPECT_EQ(f.tree->checkConsistency(), QString());
}

INSTANTIATE_TEST_SUITE_P(Table, EventOrder, ::testing::ValuesIn(kOrderCases), CaseName{});

// A handler's exception stops at Qt's event boundary

struct HandlerFailure : std::runtime_error {
    // The text is checked against lastHandlerError, so it must match "handler failed" exactly.
    HandlerFailure() : std::runtime_error("handler failed") {}
};

struct BoundaryCase {
    // Test name, passed to gtest through CaseName.
    const char* name;
    // Installs the throwing handler and, for delayed cases, starts the action whose notice comes
    // later from the event loop.
    std::function<void(Fixture&)> prepare;
    // Sends the Qt event (or lets the timer run) that reaches the failing handler.
    std::function<void(Fixture&)> trigger;
};

// Forty rows scrolled 400 px down bring rows into view that showing the tree never reached, so
// painting them next must still initialise them.
void manyRowsScrolledPastTheInitialisedOnes(Fixture& f)
{
    f.tree->SetRootNodeCount(40);
    f.tree->SetOffsetY(-400);
}

// Each row makes one handler throw in a path Qt drives, such as a timer, paint, resize or scroll
// bar signal. There, the exception must be caught by the tree rather than thrown to the caller.
const BoundaryCase kBoundaryCases[] = {
    {"DelayedChangeNotice",
     [](Fixture& f) {
         // A 1 ms delay turns the change notice for selecting C into a timed one, so the throw
         // happens inside the event loop.
         f.tree->OnChange = [](LazyTreeModel&, PLazyNode) { throw HandlerFailure(); };
         f.tree->SetChangeDelay(1);
         f.tree->SetSelected(f.top(2), true);
     },
     nullptr},
    {"DelayedStructureNotice",
     [](Fixture& f) {
         f.tree->OnStructureChange = [](LazyTreeModel&, PLazyNode, TChangeReason) {
             throw HandlerFailure();
         };
         // As above, but for the structure notice from deleting C.
         f.tree->SetChangeDelay(1);
         f.tree->DeleteNode(f.top(2));
     },
     nullptr},
    {"InitialisingWhilePainting",
     [](Fixture& f) {
         manyRowsScrolledPastTheInitialisedOnes(f);
         // Installed after scrolling, so only rows first initialised by the paint reach this
         // handler.
         f.tree->OnInitNode = [](LazyTreeModel&, PLazyNode, PLazyNode, TLazyNodeInitStates&) {
             throw HandlerFailure();
         };
     },
     [](Fixture& f) { f.tree->grab(); }},
    {"MeasuringWhilePainting",
     [](Fixture& f) {
         // Without header columns scrolling measures the rows it brings into view for the
         // horizontal range; with one the painting is the first to ask for their heights.
         f.tree->Header().Columns().Add().SetWidth(200);
         // Variable heights make the tree call OnMeasureItem for every row it needs a height for.
         f.tree->SetMiscOptions(f.tree->options().MiscOptions
                                + TLTMiscOptions{toVariableNodeHeight});
         manyRowsScrolledPastTheInitialisedOnes(f);
         // Set last, after scrolling, so only the paint asks the throwing handler for heights (see
         // the comment above).
         f.tree->OnMeasureItem = [](TBaseLazyTree&, PLazyNode, int&) { throw HandlerFailure(); };
     },
     [](Fixture& f) { f.tree->grab(); }},
    {"StateChangeWhileResizing",
     [](Fixture& f) {
         // Throws only on entering tsSizing, which the resize below brings about.
         f.tree->OnStateChange = [](LazyTreeModel&, TLazyTreeStates enter, TLazyTreeStates) {
             if (enter.contains(tsSizing))
                 throw HandlerFailure();
         };
     },
     [](Fixture& f) { f.tree->resize(240, 160); }},
    {"ScrollFromTheBar",
     [](Fixture& f) {
         f.tree->SetRootNodeCount(40);
         // The throw happens when the scroll bar's own value change scrolls the tree.
         f.tree->OnScroll = [](TBaseLazyTree&, int, int) { throw HandlerFailure(); };
     },
     [](Fixture& f) { f.tree->verticalScrollBar()->setValue(40); }},
    {"EndOfTheToggleAnimation",
     [](Fixture& f) {
         // A 20 ms animated toggle of A ends from a timer. The handler throws as the tree leaves
         // tsInAnimation, so the failure happens outside any call made by the test.
         f.tree->SetAnimationOptions({toAnimatedToggle});
         f.tree->SetAnimationDuration(20);
         f.tree->OnStateChange = [](LazyTreeModel&, TLazyTreeStates, TLazyTreeStates leave) {
             if (leave.contains(tsInAnimation))
                 throw HandlerFailure();
         };
         f.tree->ToggleNode(f.top(0));
     },
     nullptr},
};

class HandlerException : public ::testing::TestWithParam<BoundaryCase> {};

// Delayed cases have no trigger; their failure only arrives once qWaitFor below spins the event
// loop.
TEST_P(HandlerException, StopsAtTheTreeWhichStaysConsistent)
{
    const BoundaryCase& c = GetParam();
    Fixture f;
    c.prepare(f);
    if (c.trigger) {
        // Direct triggers must return normally; the exception has to stop inside the tree.
        EXPECT_NO_THROW(c.trigger(f));
    }
    // A delayed case arrives from the event loop; an exception escaping into it fails the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.tree->lastHandlerError().isEmpty(); }, 2000));
    // The recorded error is the exception's what() text.
    EXPECT_EQ(f.tree->lastHandlerError(), QString("handler failed"));
    EXPECT_EQ(f.tree->checkConsistency(), QString());
    // tsUpdating and tsSynchMode are not listed because no boundary case opens a bracket.
    const TLazyTreeStates transient{tsSizing,   tsPainting,    tsChangePending,
                                    tsToggling, tsInAnimation, tsStructureChangePending};
    EXPECT_FALSE(f.tree->TreeStates().intersects(transient));
}

INSTANTIATE_TEST_SUITE_P(Table, HandlerException, ::testing::ValuesIn(kBoundaryCases), CaseName{});

// A handler's exception inside an operation the owner called

struct OperationCase {
    const char* name;
    std::function<void(Fixture&)> prepare;
    std::function<void(Fixture&)> act;
    // Expected 5 for an untouched fixture. AfterExpanding and CollapsingTheWholeTree expect 7, as
    // A0 and A1 already exist. Deleting B's subtree (B, B0, B1) from 5 leaves 2. Clear leaves 0.
    std::uint32_t nodesAfter;  // TotalNodeCount once the exception has come out
};

// Builds an OnStateChange handler that throws only when the given state is being entered, so
// leaving states and other entries pass through.
std::function<void(LazyTreeModel&, TLazyTreeStates, TLazyTreeStates)> failOnEntering(
    TLazyTreeState state)
{
    // The state is captured by value, so the handler stays valid after this function returns.
    return [state](LazyTreeModel&, TLazyTreeStates enter, TLazyTreeStates) {
        if (enter.contains(state))
            throw HandlerFailure();
    };
}

// The fixture holds A, B (with B0, B1) and C: 5 nodes.
const OperationCase kOperationCases[] = {
    {"EnteringTheToggle", [](Fixture& f) { f.tree->OnStateChange = failOnEntering(tsToggling); },
     [](Fixture& f) { f.tree->ToggleNode(f.top(0)); }, 5},
    {"OpeningAnUpdateBracket",
     [](Fixture& f) { f.tree->OnStateChange = failOnEntering(tsUpdating); },
     [](Fixture& f) { f.tree->BeginUpdate(); }, 5},
    {"OpeningASynchBracket",
     [](Fixture& f) { f.tree->OnStateChange = failOnEntering(tsSynchMode); },
     [](Fixture& f) { f.tree->BeginSynch(); }, 5},
    {"AskingForChildrenWhileExpanding",
     [](Fixture& f) {
         // Fails while A's children are being asked for; the expected count of 5 means no child of
         // A stays behind.
         f.tree->OnInitChildren = [](LazyTreeModel&, PLazyNode, std::uint32_t&) {
             throw HandlerFailure();
         };
     },
     [](Fixture& f) { f.tree->ToggleNode(f.top(0)); }, 5},
    {"AfterExpanding",
     [](Fixture& f) {
         // Fails only after A0 and A1 were made, so they stay and the count is 7.
         f.tree->OnExpanded = [](LazyTreeModel&, PLazyNode) { throw HandlerFailure(); };
     },
     [](Fixture& f) { f.tree->ToggleNode(f.top(0)); }, 7},
    {"ChangeWhileDeletingASelectedNode",
     [](Fixture& f) {
         // C is selected so that deleting it first raises a change notice. The count of 5 means C
         // is still in the tree when the exception leaves.
         f.tree->SetSelected(f.top(2), true);
         f.tree->OnChange = [](LazyTreeModel&, PLazyNode) { throw HandlerFailure(); };
     },
     [](Fixture& f) { f.tree->DeleteNode(f.top(2)); }, 5},
    {"FreeingAChildWhileDeletingItsParent",
     [](Fixture& f) {
         // Captures B1's pointer while it still exists; freeing B then throws as soon as that
         // child is reached.
         f.tree->OnFreeNode = [b1 = f.child(1, 1)](LazyTreeModel&, PLazyNode n) {
             if (n == b1)
                 throw HandlerFailure();
         };
     },
     [](Fixture& f) { f.tree->DeleteNode(f.top(1)); }, 2},
    {"FreeingWhileClearing",
     [](Fixture& f) {
         // Every free throws, yet the expected count of 0 means Clear still emptied the tree.
         f.tree->OnFreeNode = [](LazyTreeModel&, PLazyNode) { throw HandlerFailure(); };
     },
     [](Fixture& f) { f.tree->Clear(); }, 0},
    {"ExpandingTheWholeTree",
     [](Fixture& f) {
         f.tree->OnExpanding = [](LazyTreeModel&, PLazyNode, bool&) { throw HandlerFailure(); };
     },
     [](Fixture& f) { f.tree->FullExpand(); }, 5},
    {"CollapsingTheWholeTree",
     [](Fixture& f) {
         // Expands first, which makes A0 and A1 (7 nodes), so the collapse has children to visit.
         f.tree->FullExpand();
         f.tree->OnCollapsing = [](LazyTreeModel&, PLazyNode, bool&) { throw HandlerFailure(); };
     },
     [](Fixture& f) { f.tree->FullCollapse(); }, 7},
};

class HandlerExceptionInOperation : public ::testing::TestWithParam<OperationCase> {};

TEST_P(HandlerExceptionInOperation, ReachesTheCallerWithTheTreeConsistent)
{
    // Every row's handler must throw out of act, unlike the boundary cases.
    const OperationCase& c = GetParam();
    Fixture f;
    c.prepare(f);
    // EXPECT_THROW also fails if the exception arrives as a different type.
    EXPECT_THROW(c.act(f), HandlerFailure);
    EXPECT_EQ(f.tree->TotalNodeCount(), c.nodesAfter);
    EXPECT_EQ(f.tree->checkConsistency(), QString());
    // A bracket opened before the failure must be closed again by the time the exception comes
    // out.
    EXPECT_FALSE(f.tree->IsUpdating());
    const TLazyTreeStates transient{tsUpdating, tsSynchMode, tsToggling, tsChangePending,
                                    tsStructureChangePending};
    EXPECT_FALSE(f.tree->TreeStates().intersects(transient));
    // Expanding and collapsing flags are checked apart from the transient set above.
    EXPECT_FALSE(f.tree->TreeStates().intersects(TLazyTreeStates{tsExpanding, tsCollapsing}));
    // No operation is left open: a cancel now has nothing to cancel.
    f.tree->CancelOperation();
    EXPECT_FALSE(f.tree->OperationCanceled());
    // The tree works on: a node can be expanded and the brackets open and close.
    f.rec.attach(*f.tree);
    f.tree->BeginUpdate();
    f.tree->EndUpdate();
    // Needed for the Clear case, where top(0) would be null.
    if (f.tree->RootNodeCount() > 0) {
        const bool was = f.tree->Expanded(f.top(0));
        f.tree->ToggleNode(f.top(0));
        // The toggle must flip A either way: expanded after the collapse cases, collapsed after
        // AfterExpanding.
        EXPECT_NE(f.tree->Expanded(f.top(0)), was);
    }
    EXPECT_EQ(f.tree->checkConsistency(), QString());
}

INSTANTIATE_TEST_SUITE_P(Table, HandlerExceptionInOperation, ::testing::ValuesIn(kOperationCases),
                         CaseName{});

// Answers the hooks propose before the handler runs

TEST(EventProposal, ImageHandlerStartsFromTheListOfTheKind)
{
    Fixture f;
    // Two lists of different sizes, each with one image, so the proposed pointer shows which list
    // was chosen for each kind.
    TImageList images(16, 16);
    TImageList states(12, 12);
    images.Add(QImage(16, 16, QImage::Format_ARGB32));
    states.Add(QImage(12, 12, QImage::Format_ARGB32));
    f.tree->SetImages(&images);
    f.tree->SetStateImages(&states);
    int plainCalls = 0;
    // Counts calls to the handler without a list, which must stay unused while the extended one is
    // set.
    f.tree->OnGetImageIndex = [&](TBaseLazyTree&, PLazyNode, TLTImageKind, TColumnIndex, bool&,
                                  int&) { ++plainCalls; };
    std::vector<std::pair<TLTImageKind, const TImageList*>> proposed;
    f.tree->OnGetImageIndexEx = [&](TBaseLazyTree&, PLazyNode, TLTImageKind kind, TColumnIndex,
                                    bool&, int&,
                                    const TImageList*& list) { proposed.emplace_back(kind, list); };
    RecordingCanvas canvas(f.tree->palette());
    // Paints into a RecordingCanvas, so no screen is needed; poDrawSelection and poBackground are
    // asked for as well.
    f.tree->PaintTree(canvas, TRect{0, 0, 200, 100}, QPoint(0, 0),
                      {poBackground, poDrawSelection, poUnbuffered});
    // An empty list would make the loop below prove nothing, so the test stops here.
    ASSERT_FALSE(proposed.empty());
    for (const auto& [kind, list] : proposed)
        EXPECT_EQ(list, kind == ikState ? &states : &images) << "kind " << int(kind);
    // The handler with the list takes precedence over the one without.
    EXPECT_EQ(plainCalls, 0);
}

// A descendant extends the hooks instead of taking the owner's events: every hook is reached
// by the operation that fires its event, and what the hook answers is what the tree does.
struct HookedTree : TBaseLazyTree {
    using TBaseLazyTree::linePattern;
    std::vector<std::string> log;
    void add(const char* hook, PLazyNode node = nullptr)
    {
        // Appends the node's index when a node is given, so row 1 logs as "BeforeItem1".
        log.push_back(node ? hook + std::to_string(node->Index) : std::string(hook));
    }
    void DoBeforePaint(ICanvas&) override { add("BeforePaint"); }
    void DoAfterPaint(ICanvas&) override { add("AfterPaint"); }
    bool DoPaintBackground(ICanvas&, const TRect&) override
    {
        add("Background");
        return true;
    }
    void DoBeforeItemErase(ICanvas&, PLazyNode node, const TRect&, TColor&,
                           TItemEraseAction&) override
    {
        add("BeforeErase", node);
    }
    void DoAfterItemErase(ICanvas&, PLazyNode node, const TRect&) override
    {
        add("AfterErase", node);
    }
    // The second row is drawn by the descendant itself.
    bool DoBeforeItemPaint(ICanvas&, PLazyNode node, const TRect&) override
    {
        add("BeforeItem", node);
        // Returning true for row 1 tells the tree the descendant drew it. The expected log has
        // nothing after BeforeItem1 for that row, while row 0 goes through erase, line, cell and
        // item hooks.
        return node->Index == 1;
    }
    void DoAfterItemPaint(ICanvas&, PLazyNode node, const TRect&) override
    {
        add("AfterItem", node);
    }
    void DoAfterCellPaint(ICanvas&, PLazyNode node, TColumnIndex, const TRect&) override
    {
        add("AfterCell", node);
    }
    void DoBeforeDrawLineImage(PLazyNode node, int, int&) override { add("Line", node); }
    void DoGetLineStyle(std::array<std::uint16_t, 8>& bits) override
    {
        add("LineStyle");
        // Every word of the custom line pattern becomes 0x0F, which the test reads back from
        // linePattern()[0].
        bits.fill(0x0F);
    }
    void DoGetUserClipboardFormats(QStringList& formats) override
    {
        formats << QStringLiteral("application/x-hooked");
    }
    bool DoRenderOLEData(const QString& mimeType, bool, QByteArray& data) override
    {
        // Echoes the requested MIME type as data, so RenderOLEData's result shows this hook was
        // used.
        data = mimeType.toUtf8();
        return true;
    }
    std::unique_ptr<QMimeData> DoCreateDataObject() override
    {
        add("DataObject");
        return nullptr;
    }
    std::unique_ptr<ILTDragManager> DoCreateDragManager() override
    {
        add("DragManager");
        return nullptr;
    }
    bool DoCanSplitterResizeNode(QPoint, PLazyNode node, TColumnIndex, bool allowed) override
    {
        // Logs what the tree proposed and then allows it anyway; the test sees "SplitterRefused0"
        // while the call returns true.
        add(allowed ? "SplitterAllowed" : "SplitterRefused", node);
        return true;
    }
};

TEST(EventHooks, ADescendantExtendsTheHooks)
{
    HookedTree tree;
    tree.SetAnimationDuration(0);
    // Two top-level rows, the first with one child that stays collapsed, so only rows 0 and 1 are
    // painted.
    tree.SetRootNodeCount(2);
    tree.SetChildCount(tree.GetFirst(), 1);
    tree.SetPaintOptions(tree.options().PaintOptions + TLTPaintOptions{toShowTreeLines});
    // A custom line style is what makes the tree ask DoGetLineStyle, which is logged first, before
    // BeforePaint.
    tree.SetLineStyle(lsCustomStyle);
    RecordingCanvas canvas(tree.palette());
    tree.PaintTree(canvas, TRect{0, 0, 200, 100}, QPoint(0, 0), {poBackground, poUnbuffered});
    std::string heard;
    for (const auto& s : tree.log)
        heard += (heard.empty() ? "" : " ") + s;
    // Background comes after the item hooks in the expected order, followed by AfterPaint.
    EXPECT_EQ(heard,
              "LineStyle BeforePaint BeforeItem0 BeforeErase0 AfterErase0 Line0 AfterCell0 "
              "AfterItem0 BeforeItem1 Background AfterPaint");
    EXPECT_EQ(tree.linePattern()[0], 0x0F);

    // Cleared so the second check holds only the hooks reached by the calls below.
    tree.log.clear();
    EXPECT_TRUE(tree.EnumerateClipboardFormats().contains(QStringLiteral("application/x-hooked")));
    EXPECT_EQ(tree.RenderOLEData(QStringLiteral("text/x-other"), true), "text/x-other");
    tree.CreateDragDataObject();
    tree.GetDragManager();
    EXPECT_TRUE(tree.CanSplitterResizeNode(QPoint(), tree.GetFirst(), NoColumn));
    // Neither clipboard hook logs, so these three entries come from the data object, drag manager
    // and splitter calls in that order.
    EXPECT_EQ(tree.log,
              (std::vector<std::string>{"DataObject", "DragManager", "SplitterRefused0"}));
}

// Columns 0 to 2, the first may not take the focus; grid keys with extended focus.
TEST(EventProposal, FocusMoveIntoAColumnWithoutFocusIsProposedRefused)
{
    Fixture f;
    TLazyTreeColumns& columns = f.tree->Header().Columns();
    // Three columns 60 px wide, indices 0 to 2.
    for (int i = 0; i < 3; ++i)
        columns.Add().SetWidth(60);
    columns[0].SetOptions(columns[0].Options() - TLTColumnOptions{coAllowFocus});
    f.tree->Header().SetOptions(f.tree->Header().Options() + TLTHeaderOptions{hoVisible});
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toExtendedFocus});
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toGridExtensions});
    // Starts at column 2 so Home has to move left past column 1 to reach column 0.
    f.tree->SetFocusedNodeAndColumn(f.top(0), 2);
    std::map<TColumnIndex, bool> proposed;
    // emplace keeps the first proposal per column, so each column appears once with the tree's
    // first verdict for it.
    f.tree->OnFocusChanging = [&](TBaseLazyTree&, PLazyNode, PLazyNode, TColumnIndex,
                                  TColumnIndex column,
                                  bool& allowed) { proposed.emplace(column, allowed); };
    // Home goes to the first column that may take the focus.
    QTest::keyClick(f.tree.get(), Qt::Key_Home);
    // Column 0 was proposed refused and column 1 allowed, so the focus stops at 1.
    EXPECT_EQ(f.tree->FocusedColumn(), 1);
    EXPECT_EQ(proposed, (std::map<TColumnIndex, bool>{{0, false}, {1, true}}));
}

// The refusal is only proposed: an owner that allows it moves the focus into such a column,
// while an index that is no column never becomes the focused column.
TEST(EventProposal, TheOwnerMayFocusAColumnWithoutFocus)
{
    Fixture f;
    TLazyTreeColumns& columns = f.tree->Header().Columns();
    for (int i = 0; i < 3; ++i)
        columns.Add().SetWidth(60);
    // Here column 1, not column 0, is the one that may not take the focus.
    columns[1].SetOptions(columns[1].Options() - TLTColumnOptions{coAllowFocus});
    f.tree->Header().SetOptions(f.tree->Header().Options() + TLTHeaderOptions{hoVisible});
    f.tree->SetFocusedNodeAndColumn(f.top(0), 0);
    bool allow = false;
    // Overwrites whatever the tree proposed with the test's choice, so the owner decides.
    f.tree->OnFocusChanging = [&](TBaseLazyTree&, PLazyNode, PLazyNode, TColumnIndex, TColumnIndex,
                                  bool& allowed) { allowed = allow; };
    std::vector<TColumnIndex> changed;
    f.tree->OnFocusChanged = [&](LazyTreeModel&, PLazyNode, TColumnIndex column) {
        changed.push_back(column);
    };
    // Refused by the owner, so the focus stays in column 0.
    f.tree->SetFocusedColumn(1);
    EXPECT_EQ(f.tree->FocusedColumn(), 0);
    allow = true;
    f.tree->SetFocusedColumn(1);
    EXPECT_EQ(f.tree->FocusedColumn(), 1);
    // Only columns 0 to 2 exist, so 3 is never taken even though the owner allows it.
    f.tree->SetFocusedColumn(3);
    EXPECT_EQ(f.tree->FocusedColumn(), 1);
    // Only the accepted move to column 1 reports a change; neither the refusal nor the
    // out-of-range index does.
    EXPECT_EQ(changed, (std::vector<TColumnIndex>{1}));
}

// The mouse enters and leaves the control as a whole: passing between the header band and the
// rows is no leaving, and a mouse coming in over the band has entered. The rows let their hot
// node go before the owner hears of the leaving.
TEST(MouseEvents, EnterAndLeaveCountTheWholeControlHeaderIncluded)
{
    QWidget window;
    window.resize(400, 300);
    // The window owns the tree as its Qt parent and deletes it.
    auto* tree = new TBaseLazyTree(&window);
    tree->setGeometry(50, 50, 300, 200);
    tree->SetRootNodeCount(3);
    tree->Header().Columns().Add().SetWidth(150);
    tree->Header().SetOptions(tree->Header().Options() + TLTHeaderOptions{hoVisible});
    window.show();
    // Lets the window finish showing and laying out before positions are mapped.
    QApplication::processEvents();
    std::vector<std::string> log;
    tree->OnMouseEnter = [&](TBaseLazyTree&) { log.push_back("Enter"); };
    tree->OnMouseLeave = [&](TBaseLazyTree&) { log.push_back("Leave"); };
    const QPoint outside(10, 10);
    // Both points are mapped into window coordinates because QTest::mouseMove is sent to the
    // window.
    const QPoint band = tree->Header().widget()->mapTo(&window, QPoint(60, 5));
    const QPoint row = tree->viewport()->mapTo(&window, QPoint(60, 9));
    // Logs the place after moving, so an Enter or Leave from the move comes just before its label.
    const auto moveTo = [&](QPoint p, const char* where) {
        QTest::mouseMove(&window, p);
        log.push_back(where);
    };
    moveTo(outside, "outside");
    moveTo(band, "band");
    moveTo(row, "row");
    moveTo(band, "band");
    moveTo(outside, "outside");
    moveTo(row, "row");
    moveTo(outside, "outside");
    std::string heard;
    for (const auto& s : log)
        heard += (heard.empty() ? "" : " | ") + s;
    // Moving between band and row logs nothing. Entering over the band and entering over a row
    // both log Enter, and each exit to outside logs Leave.
    EXPECT_EQ(heard,
              "outside | Enter | band | row | band | Leave | outside | Enter | row | Leave | "
              "outside");
}

}  // namespace
}  // namespace zfw
