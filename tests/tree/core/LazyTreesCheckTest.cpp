// Check boxes: propagation down and up, radio groups, type changes, the order of OnChecking and
// OnChecked, and the image index table.

#include "TreeFixture.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// Gives the short label that both states() and the event log use for a check state. The array is
// indexed directly by the enum value, so its nine entries must follow TCheckState's declaration
// order. Any state outside those nine falls outside the table.
const char* stateName(TCheckState s)
{
    static const char* const names[] = {"u", "u*", "c", "c*", "m", "m*", "ud", "cd", "md"};
    return names[s];
}

// G(P(A B C) Q): G and P tri-state boxes, the others plain boxes, everything expanded and
// unchecked. Events are written down as "Checking X state" and "Checked X".
struct CheckTree {
    // The tree under test, with lookup by the names given to build(); t[name] finds a node and
    // t.name(node) gives its name back.
    NamedTree t;
    // Holds every OnChecking and OnChecked call in the order the tree made them; log() joins these
    // into the form the cases compare against.
    std::vector<std::string> events;
    // Names of the nodes whose OnChecking answer is "not allowed"; a case's setup fills it before
    // the act runs.
    std::set<std::string> refuse;

    // The check types are set after the tree is built, and the handlers are installed last.
    // Anything recorded while the fixture or a case's setup runs is thrown away when the test
    // clears events before the act.
    CheckTree()
    {
        t.build("G(P(A B C) Q)");
        t.tree.SetCheckType(t["G"], ctTriStateCheckBox);
        t.tree.SetCheckType(t["P"], ctTriStateCheckBox);
        for (const char* n : {"A", "B", "C", "Q"})
            t.tree.SetCheckType(t[n], ctCheckBox);
        // Records the state the tree proposes for n, and refuses whenever n's name is in refuse; s
        // is passed by reference but left unchanged, so an allowed change keeps the proposed
        // state.
        t.tree.OnChecking = [this](LazyTreeModel&, PLazyNode n, TCheckState& s, bool& allowed) {
            events.push_back("Checking " + t.name(n) + " " + stateName(s));
            allowed = !refuse.count(t.name(n));
        };
        t.tree.OnChecked = [this](LazyTreeModel&, PLazyNode n) {
            events.push_back("Checked " + t.name(n));
        };
    }
    // Writes the node's field directly instead of calling SetCheckState, so setups can arrange
    // states without asking OnChecking and without any propagation.
    void set(const std::string& name, TCheckState s) { t[name]->CheckState = s; }
    // Lists the states in the fixed order G P A B C Q, the same order as PropagationCase::states.
    // For example, P checked with all its children gives "m c c c c u", because Q keeps G mixed.
    std::string states()
    {
        std::string out;
        for (const char* n : {"G", "P", "A", "B", "C", "Q"}) {
            if (!out.empty())
                out += ' ';
            out += stateName(t[n]->CheckState);
        }
        return out;
    }
    // Joins the events with " | ", the same form as PropagationCase::events; with no events it is
    // the empty string that the silent cases expect.
    std::string log() const
    {
        std::string out;
        for (const std::string& e : events)
            out += (out.empty() ? "" : " | ") + e;
        return out;
    }
};

// One row of the propagation table. setup may be null and is then skipped; act is the single call
// whose effects are measured.
struct PropagationCase {
    std::string name;
    std::function<void(CheckTree&)> setup;
    std::function<void(CheckTree&)> act;
    std::string states;  // G P A B C Q
    std::string events;
};

class TreeCheckPropagation : public ::testing::TestWithParam<PropagationCase> {};

// Besides states and events, the test requires a consistent tree, no tsCheckPropagation state and
// no vsChecking flag on any node once the call has returned, including the cases where a refusal
// cut the change short.
TEST_P(TreeCheckPropagation, ChangesStatesAndFiresInOrder)
{
    const PropagationCase& c = GetParam();
    CheckTree f;
    if (c.setup)
        c.setup(f);
    // Only the act's events count; anything the setup caused is dropped here.
    f.events.clear();
    c.act(f);
    EXPECT_EQ(f.states(), c.states);
    EXPECT_EQ(f.log(), c.events);
    EXPECT_EQ(f.t.tree.checkConsistency().toStdString(), "");
    EXPECT_FALSE(f.t.tree.TreeStates().contains(tsCheckPropagation));
    for (const char* n : {"G", "P", "A", "B", "C", "Q"})
        EXPECT_FALSE(f.t[n]->has(vsChecking)) << n;
}

// Trace of the first row: SetCheckState(P, checked) first asks about P, then asks and tells A, B
// and C in document order. G then derives mixed, because Q stays unchecked. P's own OnChecked
// comes last, after all the nodes it caused to change.
const std::vector<PropagationCase> kPropagationCases = {
    {"AllChildrenEnabled", nullptr,
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["P"], csCheckedNormal); }, "m c c c c u",
     "Checking P c | Checking A c | Checked A | Checking B c | Checked B | Checking C c | "
     "Checked C | Checking G m | Checked G | Checked P"},
    {"OneChildRefusingLeavesTheParentMixed", [](CheckTree& f) { f.refuse.insert("B"); },
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["P"], csCheckedNormal); }, "m m c u c u",
     "Checking P c | Checking A c | Checked A | Checking B c | Checking C c | Checked C | "
     "Checking G m | Checked G | Checked P"},
    // The parent refuses its derived state: it keeps its old one, and the clicked node, which
    // did change, still hears OnChecked.
    {"ParentRefusalStillReportsTheClickedNode", [](CheckTree& f) { f.refuse.insert("P"); },
     [](CheckTree& f) { f.t.tree.DoCheckClick(f.t["A"], csCheckedNormal); }, "u u c u u u",
     "Checking P m | Checked A"},
    {"LastChildCheckedChecksTheParent",
     [](CheckTree& f) {
         // A and B are checked and C unchecked, so P is mixed. Checking C makes all three children
         // checked, which lets P derive checked, while G stays mixed because of Q.
         f.set("A", csCheckedNormal);
         f.set("B", csCheckedNormal);
         f.set("P", csMixedNormal);
     },
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["C"], csCheckedNormal); }, "m c c c c u",
     "Checking C c | Checking P c | Checking G m | Checked G | Checked P | Checked C"},
    // A sibling held down in its checked form counts as checked.
    {"APressedCheckedSiblingCountsAsChecked",
     [](CheckTree& f) {
         // The expected events show that the pressed B is asked and told again and ends in the
         // plain checked form "c".
         f.set("A", csCheckedNormal);
         f.set("B", csCheckedPressed);
         f.set("P", csMixedNormal);
     },
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["C"], csCheckedNormal); }, "m c c c c u",
     "Checking C c | Checking P c | Checking B c | Checked B | Checking G m | Checked G | "
     "Checked P | Checked C"},
    // Unchecking counts the disabled forms: a checked disabled child keeps the parent mixed.
    {"UncheckingKeepsADisabledCheckedChild",
     [](CheckTree& f) {
         // Unchecking P asks only B and C; A's checked disabled state is neither asked about nor
         // changed, so P derives mixed instead of unchecked.
         for (const char* n : {"P", "B", "C"})
             f.set(n, csCheckedNormal);
         f.set("A", csCheckedDisabled);
     },
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["P"], csUncheckedNormal); }, "m m cd u u u",
     "Checking P u | Checking B u | Checked B | Checking C u | Checked C | Checking G m | "
     "Checked G | Checked P"},
    {"UncheckingWithOnlyDisabledCheckedChildrenStaysChecked",
     [](CheckTree& f) {
         // No child may change, so no child is asked. Even though P's own OnChecking allowed "u",
         // P ends checked and G derives mixed from a checked P and an unchecked Q.
         f.set("P", csCheckedNormal);
         for (const char* n : {"A", "B", "C"})
             f.set(n, csCheckedDisabled);
     },
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["P"], csUncheckedNormal); }, "m c cd cd cd u",
     "Checking P u | Checking G m | Checked G | Checked P"},
    // Checking does not count the disabled forms: an unchecked disabled child is left out.
    {"CheckingIgnoresADisabledUncheckedChild",
     [](CheckTree& f) { f.set("A", csUncheckedDisabled); },
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["P"], csCheckedNormal); }, "m c ud c c u",
     "Checking P c | Checking B c | Checked B | Checking C c | Checked C | Checking G m | "
     "Checked G | Checked P"},
    {"RadioSiblingsUncheckWithoutEvents",
     [](CheckTree& f) {
         // With A, B and C as radio buttons and A checked, checking B unchecks A with no event for
         // A. P and G are neither asked nor changed.
         for (const char* n : {"A", "B", "C"})
             f.t.tree.SetCheckType(f.t[n], ctRadioButton);
         f.set("A", csCheckedNormal);
     },
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["B"], csCheckedNormal); }, "u u u c u u",
     "Checking B c | Checked B"},
    // A box given to the child of a checked tri-state parent starts checked; the parent then
    // derives its state again.
    {"NewBoxUnderACheckedParentStartsChecked",
     [](CheckTree& f) {
         // Removing A's box while P is checked leaves P's state standing. When A gets its box
         // back, it starts checked, and P derives mixed from A checked and B and C unchecked.
         f.t.tree.SetCheckType(f.t["A"], ctNone);
         f.set("P", csCheckedNormal);
     },
     [](CheckTree& f) { f.t.tree.SetCheckType(f.t["A"], ctCheckBox); }, "m m c u u u",
     "Checking A c | Checking P m | Checking G m | Checked G | Checked P | Checked A"},
    // Excluding disabled states leaves a checked disabled box as it is.
    {"SetForAllSkipsDisabledStates", [](CheckTree& f) { f.set("A", csCheckedDisabled); },
     [](CheckTree& f) { f.t.tree.SetCheckStateForAll(csUncheckedNormal, false, true); },
     "u u cd u u u", ""},
    {"TypeChangeDropsMixed", [](CheckTree& f) { f.set("P", csMixedNormal); },
     [](CheckTree& f) { f.t.tree.SetCheckType(f.t["P"], ctCheckBox); }, "u u u u u u", ""},
    {"DisabledNodeIsNotChanged", [](CheckTree& f) { f.t["A"]->States.include(vsDisabled); },
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["A"], csCheckedNormal); }, "u u u u u u", ""},
    {"ReadOnlyRefusesEveryChange",
     [](CheckTree& f) {
         // Adds toReadOnly to the existing misc options; the act then fires no event and changes
         // no state.
         f.t.tree.SetMiscOptions(f.t.tree.options().MiscOptions + TLTMiscOptions{toReadOnly});
     },
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["P"], csCheckedNormal); }, "u u u u u u", ""},
    {"ClearCheckedAsksForEachNode",
     [](CheckTree& f) { f.t.tree.SetCheckState(f.t["A"], csCheckedNormal); },
     [](CheckTree& f) { f.t.tree.ClearChecked(); }, "u u u u u u",
     // Unchecking G carries down to A; B and C are unchecked already and hear nothing.
     "Checking G u | Checking P u | Checking A u | Checked A | Checked P | Checked G"},
};
// CaseName() turns each row's name into the instance name that gtest shows.
INSTANTIATE_TEST_SUITE_P(Cases, TreeCheckPropagation, ::testing::ValuesIn(kPropagationCases),
                         CaseName());

// The handler asks for a change of P while P's own change is still running. That request returns
// false, so reentries stays 0, and P's change ends as if it had never been made.
TEST(TreeCheck, AChangeAlreadyRunningForTheNodeIsNotEnteredAgain)
{
    CheckTree f;
    int reentries = 0;
    // This replaces the fixture's OnChecked, so nothing goes to events in this test.
    f.t.tree.OnChecked = [&](LazyTreeModel& tree, PLazyNode n) {
        if (f.t.name(n) == "A")
            reentries += tree.ChangeCheckState(f.t["P"], csUncheckedNormal) ? 1 : 0;
    };
    f.t.tree.SetCheckState(f.t["P"], csCheckedNormal);
    EXPECT_EQ(reentries, 0);
    EXPECT_EQ(f.states(), "m c c c c u");
}

TEST(TreeCheck, CheckedCountAndSetForAll)
{
    CheckTree f;
    f.t["B"]->States.include(vsDisabled);
    // B is disabled as a node rather than by a disabled check state.
    f.t.tree.SetCheckStateForAll(csCheckedNormal, false, true);
    // B refuses as a disabled node; its parent ends mixed, its grandparent too.
    EXPECT_EQ(f.states(), "m m c u c c");
    // The count of 3 comes from A, C and Q; the mixed G and P do not count.
    EXPECT_EQ(f.t.tree.CheckedCount(), 3u);
}

struct ImageCase {
    std::string name;
    TCheckType type;
    TCheckState state;
    bool enabled, hot;
    // Expected position in the model's check image table; -1 is the answer meaning no image.
    int index;
};

class TreeCheckImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(TreeCheckImage, IndexFromTheTable)
{
    const ImageCase& c = GetParam();
    // GetCheckImage is static and needs no tree: the result depends only on the four arguments.
    EXPECT_EQ(LazyTreeModel::GetCheckImage(c.type, c.state, c.enabled, c.hot), c.index);
}

// The expected indices are read from the model's table as they stand. Only -1, the no-image answer
// for ctNone, has a meaning the test relies on.
const std::vector<ImageCase> kImageCases = {
    {"NoneHasNoImage", ctNone, csCheckedNormal, true, false, -1},
    {"BoxUnchecked", ctCheckBox, csUncheckedNormal, true, false, 9},
    {"BoxUncheckedHot", ctCheckBox, csUncheckedNormal, true, true, 10},
    {"BoxCheckedPressedHot", ctCheckBox, csCheckedPressed, true, true, 15},
    {"TriStateAsBoxMixed", ctTriStateCheckBox, csMixedNormal, true, false, 17},
    {"DisabledStateGreys", ctCheckBox, csCheckedDisabled, true, true, 16},
    {"DisabledControlGreys", ctCheckBox, csUncheckedNormal, false, false, 12},
    {"RadioChecked", ctRadioButton, csCheckedNormal, true, false, 5},
    {"RadioUncheckedPressed", ctRadioButton, csUncheckedPressed, true, false, 3},
    {"RadioMixedLikeABox", ctRadioButton, csMixedPressed, false, false, 20},
    {"ButtonChecked", ctButton, csCheckedNormal, true, true, 22},
    {"ButtonPressed", ctButton, csUncheckedPressed, true, false, 23},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeCheckImage, ::testing::ValuesIn(kImageCases), CaseName());

TEST(TreeCheck, NextStateOfAClick)
{
    // A click on a mixed plain box moves it to checked.
    EXPECT_EQ(LazyTreeModel::DetermineNextCheckState(ctCheckBox, csMixedNormal), csCheckedNormal);
    // A tri-state box in the pressed checked form moves to unchecked and stays in the pressed
    // form.
    EXPECT_EQ(LazyTreeModel::DetermineNextCheckState(ctTriStateCheckBox, csCheckedPressed),
              csUncheckedPressed);
    // A disabled state is returned unchanged.
    EXPECT_EQ(LazyTreeModel::DetermineNextCheckState(ctCheckBox, csCheckedDisabled),
              csCheckedDisabled);
    // Clicking a checked radio button leaves it checked.
    EXPECT_EQ(LazyTreeModel::DetermineNextCheckState(ctRadioButton, csCheckedNormal),
              csCheckedNormal);
    // A checked button goes back to unchecked.
    EXPECT_EQ(LazyTreeModel::DetermineNextCheckState(ctButton, csCheckedNormal), csUncheckedNormal);
    // Even ctNone gets an answer: checked moves to mixed.
    EXPECT_EQ(LazyTreeModel::DetermineNextCheckState(ctNone, csCheckedNormal), csMixedNormal);
}

}  // namespace
}  // namespace zfw::test
