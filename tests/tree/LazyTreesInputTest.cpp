// The tree as the user drives it: the keyboard table (key x modifiers x options), the bars'
// scroll codes, the wheel, clicks and drags on the viewport, handlers failing mid-input.

#include "common/ScopeGuard.h"
#include "support/CaseName.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesHeaderPopup.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// Counts the edits the tree would start; node editing fills DoEdit.
class EditCountingTree : public TLazyStringTree {
public:
    // Counts every call of the DoEdit override below. Tests compare it with 0 or 1 to see whether
    // a key, a click or a timer asked for an edit, since no editor is ever opened.
    int edits = 0;
    // Exposes the protected DoGetNodeWidth for the main column. TreeAlignedHits uses it as the
    // label's text width, which places its probe points before, on or past the text.
    int nodeWidth(PLazyNode n) { return DoGetNodeWidth(n, NoColumn); }
    // Runs DoTimer for a given id at once. The timer tests can then check each timer's work
    // synchronously, without waiting for a real timer event to arrive through the event loop.
    void fireTimer(int id) { DoTimer(id); }

protected:
    // Only counts. No edit widget is created, so the focus stays on the tree and later keys in the
    // same test still reach it.
    void DoEdit() override { ++edits; }
};

// A(A0 A1 A2) expanded, then B .. T collapsed leaves: 23 rows of 18 pixels in a client of
// about 8 rows. Multi-select, check boxes on every node, no sorting, no animation. The focus
// starts on A0, which is the only selected node and the range anchor.
struct InputTree {
    // Held through a pointer so the F1 test can give the tree a parent widget and take it back,
    // while the fixture stays its owner for the whole test.
    std::unique_ptr<EditCountingTree> tree = std::make_unique<EditCountingTree>();
    // Kept in step with `names` by add(). It looks nodes up by the letters the tests use. A name
    // added twice would silently point at the last node.
    std::map<std::string, PLazyNode> byName;
    // The reverse of byName, used only by name() to turn pointers into readable log entries.
    // Erasing an entry makes that pointer print as "?", which FreeingTheHotNodeForgetsIt relies
    // on.
    std::map<PLazyNode, std::string> names;

    // The direction is set first, so every width, offset and hit test the constructor causes is
    // already computed mirrored when `rtl` is true.
    explicit InputTree(bool rtl = false)
    {
        if (rtl)
            tree->setLayoutDirection(Qt::RightToLeft);
        // Auto sort is removed from the current set, so rows keep their insertion order A, A0, A1,
        // A2, B .. T. Every expected name and row index in the tables relies on that order.
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        // Check support added to the existing options. Together with ctCheckBox in add(), every
        // row gets a box, which moves the text right by the check image width (see
        // TreeAlignedHits).
        tree->SetMiscOptions(tree->options().MiscOptions + TLTMiscOptions{toCheckSupport});
        // Replaces the whole selection option set with multi-select alone. Cases that need more
        // options add them to options().SelectionOptions instead of calling this again.
        tree->SetSelectionOptions({toMultiSelect});
        // A zero duration makes expanding, collapsing and scrolling finish inside the call, so
        // offsets and visible rows can be read straight after a key or a click.
        tree->SetAnimationDuration(0);
        // A is added first, its three children next, then B .. T, which is 19 letters. That gives
        // 1 + 3 + 19 = 23 nodes, the 23 rows the comments and the Ctrl+A case count.
        add("A", nullptr);
        for (const char* n : {"A0", "A1", "A2"})
            add(n, byName["A"]);
        for (char c = 'B'; c <= 'T'; ++c)
            add(std::string(1, c), nullptr);
        // Expanding A makes all 23 nodes visible rows. Without it only A and B .. T, 20 rows,
        // would show, and the page and bottom offsets in the tables would be wrong.
        tree->SetExpanded(byName["A"], true);
        // The frame is counted twice, top and bottom, so the viewport gets about 8 * 18 = 144
        // pixels. A horizontal bar may take part of that, so tests read viewport()->height()
        // instead of assuming 144.
        tree->resize(240, 8 * 18 + 2 * tree->frameWidth());
        tree->show();
        // Lets the show and the layout finish, so the viewport size and scroll bar ranges are
        // settled before any offset or display rectangle is read.
        QApplication::processEvents();
        // The widget focus comes before the node focus so focus-out and key events behave as they
        // do for a focused control. QTest key clicks go to the tree widget itself.
        tree->setFocus();
        tree->SetFocusedNode(byName["A0"]);
        tree->AddToSelection(byName["A0"]);
    }
    // Creates the node under `parent` (nullptr gives a top-level node), gives it a check box and
    // records the name in both maps.
    void add(const std::string& name, PLazyNode parent)
    {
        PLazyNode n = tree->AddChild(parent);
        tree->SetCheckType(n, ctCheckBox);
        byName[name] = n;
        names[n] = name;
    }
    // Uses at(), so a mistyped name throws std::out_of_range instead of quietly inserting a null
    // entry the way byName[] would.
    PLazyNode operator[](const std::string& name) { return byName.at(name); }
    // One fixed header column over the whole width: its splitters resize the rows.
    void fixedColumn()
    {
        // The column is added after construction and takes the full 240-pixel width. The splitter
        // tests need a fixed column because without one a row's lower edge counts as part of the
        // row.
        TLazyTreeColumn& column = tree->Header().Columns().Add();
        column.SetWidth(240);
        // coFixed is added to the column's current options, not set alone, so the column keeps its
        // other defaults.
        column.SetOptions(column.Options() + TLTColumnOptions{coFixed});
        // Lets the header relayout, which can change the viewport's height before display
        // rectangles are taken.
        QApplication::processEvents();
    }
    // Null gives "nil" and a pointer missing from `names` gives "?". Hot-node and menu logs
    // compare these exact strings, so a deleted node never shows up under its old name.
    std::string name(PLazyNode n) const
    {
        auto it = names.find(n);
        return n ? (it == names.end() ? "?" : it->second) : "nil";
    }
    // Joins the selected nodes' names with single spaces in the order GetFirstSelected and
    // GetNextSelected return them. An empty selection gives "". The expected strings in the tables
    // assume that order.
    std::string selection() const
    {
        std::string s;
        for (PLazyNode n = tree->GetFirstSelected(); n; n = tree->GetNextSelected(n))
            s += (s.empty() ? "" : " ") + name(n);
        return s;
    }
    // Mouse, wheel, context menu and leave events go to the viewport rather than the tree widget,
    // so every helper sends them here.
    QWidget* view() const { return tree->viewport(); }
    // The vertical middle of the row at an absolute x in viewport coordinates. For example, x =
    // 200 aims at the empty band right of a short label, which is where band selections start.
    QPoint rowPoint(PLazyNode n, int x) const
    {
        const QRect r = tree->GetDisplayRect(n, NoColumn, false);
        return QPoint(x, r.top() + r.height() / 2);
    }
    // The middle of the node's text.
    QPoint labelPoint(PLazyNode n) const
    {
        const QRect text = tree->GetDisplayRect(n, NoColumn, true);
        return rowPoint(n, text.left() + text.width() / 2);
    }
    // A move carries no triggering button, so the event's button is NoButton. `buttons` gives the
    // held state, which defaults to the left button so a call continues a drag. Hover tests pass
    // Qt::NoButton.
    void move(QPoint p, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QMouseEvent e(QEvent::MouseMove, p, view()->mapToGlobal(p), Qt::NoButton, buttons, mods);
        QApplication::sendEvent(view(), &e);
    }
};

// Keyboard table

struct KeyCase {
    // The case name becomes the test name through CaseName.
    std::string name;
    // Runs on the fresh fixture before the key, for example to set the focus, the options or the
    // scroll offset. It may be null.
    std::function<void(InputTree&)> setup;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The expected focused node's name, "nil" for none, or "*" to skip the comparison.
    std::string focused;
    std::string selected;  // "*" : not compared
    // Extra expectations after the key, such as offsets or counts. It may be null.
    std::function<void(InputTree&)> check;
};

class TreeKeyTable : public ::testing::TestWithParam<KeyCase> {};

// Each case gets its own fixture, so no state leaks between rows of the table. The key is sent
// once with the given modifiers.
TEST_P(TreeKeyTable, FocusSelectionAndOffsets)
{
    const KeyCase& c = GetParam();
    InputTree f;
    if (c.setup)
        c.setup(f);
    QTest::keyClick(f.tree.get(), Qt::Key(c.key), c.modifiers);
    if (c.focused != "*") {
        EXPECT_EQ(f.name(f.tree->FocusedNode()), c.focused);
    }
    if (c.selected != "*") {
        EXPECT_EQ(f.selection(), c.selected);
    }
    if (c.check)
        c.check(f);
    // An empty report means consistent. Comparing it as a std::string makes gtest print the report
    // text when the check fails.
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
    // No key in the table may leave an incremental search waiting, even keys that carry no
    // character.
    EXPECT_FALSE(f.tree->TreeStates().contains(tsIncrementalSearchPending));
}

// Builds a Shift range or moves the focus before the key under test. Each press is a full key
// click.
void pressDown(InputTree& f, int times, Qt::KeyboardModifiers mods = {})
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(f.tree.get(), Qt::Key_Down, mods);
}

// Unless a setup says otherwise, the fixture starts with the focus on A0 and only A0 selected.
const std::vector<KeyCase> kKeyTable = {
    // Shift+Up towards the anchor gives back the node left.
    {"ShiftUpShrinksTheRange", [](InputTree& f) { pressDown(f, 2, Qt::ShiftModifier); }, Qt::Key_Up,
     Qt::ShiftModifier, "A1", "A0 A1", nullptr},
    // Above the anchor Shift+Up extends upwards.
    {"ShiftUpAboveTheAnchorExtends", nullptr, Qt::Key_Up, Qt::ShiftModifier, "A", "A A0", nullptr},
    // Shift+End toggles the range from the old focus; the anchor keeps its selection.
    {"ShiftEndSelectsToTheLastRow", nullptr, Qt::Key_End, Qt::ShiftModifier, "T", "*",
     [](InputTree& f) {
         // From A0 at index 1 to T at index 22 is 22 rows. A, above the anchor, stays out of the
         // selection.
         EXPECT_EQ(f.tree->SelectedCount(), 22u);
         EXPECT_FALSE(f.tree->Selected(f["A"]));
     }},
    {"ShiftDownWithoutMultiSelectMovesTheSelection",
     [](InputTree& f) { f.tree->SetSelectionOptions({}); }, Qt::Key_Down, Qt::ShiftModifier, "A1",
     "A1", nullptr},
    {"DownOnTheLastRowStays",
     [](InputTree& f) { f.tree->SetFocusedNode(f["T"]); },
     Qt::Key_Down,
     {},
     "T",
     "*",
     nullptr},
    // Ctrl+Home scrolls to the top and keeps the focus.
    {"CtrlHomeScrollsOnly",
     [](InputTree& f) {
         // An offset of -200 scrolls about eleven rows down, so Ctrl+Home has real distance to
         // cover back to 0.
         f.tree->SetOffsetY(-200);
         f.tree->SetFocusedNode(f["P"]);
     },
     Qt::Key_Home, Qt::ControlModifier, "P", "*",
     [](InputTree& f) { EXPECT_EQ(f.tree->OffsetY(), 0); }},
    {"CtrlEndScrollsToTheBottom", nullptr, Qt::Key_End, Qt::ControlModifier, "A0", "A0",
     [](InputTree& f) { EXPECT_EQ(f.tree->OffsetY(), f.tree->viewport()->height() - 23 * 18); }},
    // A page: as many rows as fit the client, counted from the focused row.
    {"PageDownMovesOneClientHeight",
     [](InputTree& f) { f.tree->SetFocusedNode(f["A"]); },
     Qt::Key_PageDown,
     {},
     "*",
     "*",
     [](InputTree& f) {
         // The page is counted as whole rows that fit below the focused row: with a 144-pixel
         // client, (144 - 1) / 18 = 7, so the focus goes from A at index 0 to index 7.
         const int rows = (f.tree->viewport()->height() - 1) / 18;
         EXPECT_EQ(f.tree->AbsoluteIndex(f.tree->FocusedNode()), std::uint32_t(rows));
     }},
    {"PageUpFromTheLastRow",
     [](InputTree& f) { f.tree->SetFocusedNode(f["T"]); },
     Qt::Key_PageUp,
     {},
     "*",
     "*",
     [](InputTree& f) {
         // The same row count going up: from T at index 22, a page of 7 lands on index 15.
         const int rows = (f.tree->viewport()->height() - 1) / 18;
         EXPECT_EQ(f.tree->AbsoluteIndex(f.tree->FocusedNode()), std::uint32_t(22 - rows));
     }},
    {"CtrlPageDownScrollsAClientHeight", nullptr, Qt::Key_PageDown, Qt::ControlModifier, "A0", "A0",
     [](InputTree& f) { EXPECT_EQ(f.tree->OffsetY(), -f.tree->viewport()->height()); }},
    {"CtrlDownScrollsARow", nullptr, Qt::Key_Down, Qt::ControlModifier, "A0", "A0",
     [](InputTree& f) { EXPECT_EQ(f.tree->OffsetY(), -18); }},
    {"RightGoesToTheFirstChild",
     [](InputTree& f) { f.tree->SetFocusedNode(f["A"]); },
     Qt::Key_Right,
     {},
     "A0",
     "A0",
     nullptr},
    {"RightExpandsACollapsedNode",
     [](InputTree& f) {
         // A is collapsed before it gets the focus, so Right has something to expand. The
         // selection stays A0 because SetFocusedNode in the setup does not touch it.
         f.tree->SetExpanded(f["A"], false);
         f.tree->SetFocusedNode(f["A"]);
     },
     Qt::Key_Right,
     {},
     "A",
     "A0",
     [](InputTree& f) { EXPECT_TRUE(f.tree->Expanded(f["A"])); }},
    {"BackspaceGoesToTheParent", nullptr, Qt::Key_Backspace, {}, "A", "A", nullptr},
    {"CtrlASelectsEveryVisibleRow", nullptr, Qt::Key_A, Qt::ControlModifier, "A0", "*",
     [](InputTree& f) { EXPECT_EQ(f.tree->SelectedCount(), 23u); }},
    {"CtrlAWithoutMultiSelectDoesNothing", [](InputTree& f) { f.tree->SetSelectionOptions({}); },
     Qt::Key_A, Qt::ControlModifier, "A0", "", nullptr},
    {"AsteriskExpandsTheBranch",
     [](InputTree& f) {
         // As for Right, the branch starts collapsed. The case expects A expanded with the focus
         // still on A.
         f.tree->SetExpanded(f["A"], false);
         f.tree->SetFocusedNode(f["A"]);
     },
     Qt::Key_Asterisk,
     {},
     "A",
     "A0",
     [](InputTree& f) { EXPECT_TRUE(f.tree->Expanded(f["A"])); }},
    {"SlashCollapsesTheBranch",
     [](InputTree& f) { f.tree->SetFocusedNode(f["A"]); },
     Qt::Key_Slash,
     {},
     "A",
     "A0",
     [](InputTree& f) { EXPECT_FALSE(f.tree->Expanded(f["A"])); }},
    // Ctrl with numeric plus would fit the header's columns; only with Shift (or the reversed
    // option) it expands the whole tree.
    {"CtrlPlusLeavesTheTree", [](InputTree& f) { f.tree->SetExpanded(f["A"], false); },
     Qt::Key_Plus, Qt::ControlModifier, "A0", "*",
     [](InputTree& f) { EXPECT_FALSE(f.tree->Expanded(f["A"])); }},
    {"CtrlShiftPlusExpandsAll", [](InputTree& f) { f.tree->SetExpanded(f["A"], false); },
     Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "A0", "*",
     [](InputTree& f) { EXPECT_TRUE(f.tree->Expanded(f["A"])); }},
    {"CtrlPlusReversedExpandsAll",
     [](InputTree& f) {
         // The reversed option is added to the current misc options, and A is then collapsed, so
         // the case can see whether plain Ctrl+Plus expands it.
         f.tree->SetMiscOptions(f.tree->options().MiscOptions
                                + TLTMiscOptions{toReverseFullExpandHotKey});
         f.tree->SetExpanded(f["A"], false);
     },
     Qt::Key_Plus, Qt::ControlModifier, "A0", "*",
     [](InputTree& f) { EXPECT_TRUE(f.tree->Expanded(f["A"])); }},
    {"CtrlMinusReversedCollapsesAll",
     [](InputTree& f) {
         // Only the option is set here: A starts expanded in the fixture, so the case checks that
         // plain Ctrl+Minus collapses it.
         f.tree->SetMiscOptions(f.tree->options().MiscOptions
                                + TLTMiscOptions{toReverseFullExpandHotKey});
     },
     Qt::Key_Minus, Qt::ControlModifier, "*", "*",
     [](InputTree& f) { EXPECT_FALSE(f.tree->Expanded(f["A"])); }},
    // A handler that declines the key leaves everything as it was.
    {"DeclinedByOnKeyAction",
     [](InputTree& f) {
         // `doDefault` is a reference, and clearing it is what declines the key. The key and
         // modifiers are left alone.
         f.tree->OnKeyAction = [](TBaseLazyTree&, int&, Qt::KeyboardModifiers&, bool& doDefault) {
             doDefault = false;
         };
     },
     Qt::Key_Down,
     {},
     "A0",
     "A0",
     nullptr},
    // The handler may turn one key into another.
    {"RewrittenByOnKeyAction",
     [](InputTree& f) {
         // The key arrives by reference, so turning Down into Up makes the tree act on Up: the
         // focus goes from A0 to A.
         f.tree->OnKeyAction = [](TBaseLazyTree&, int& key, Qt::KeyboardModifiers&, bool&) {
             if (key == Qt::Key_Down)
                 key = Qt::Key_Up;
         };
     },
     Qt::Key_Down,
     {},
     "A",
     "A",
     nullptr},
    // Right to left Home and End trade places.
    {"EndRightToLeftAimsAtTheFirst",
     [](InputTree& f) { f.tree->setLayoutDirection(Qt::RightToLeft); },
     Qt::Key_End,
     {},
     "A",
     "A",
     nullptr},
    // With WantTabs the tree keeps Tab; without columns it only reduces the selection to the
    // focused node.
    {"TabWithWantTabsKeepsTheFocusedNode",
     [](InputTree& f) {
         // B is added to the selection beside A0, so the case can see Tab reduce the selection
         // back to the focused node.
         f.tree->SetWantTabs(true);
         f.tree->AddToSelection(f["B"]);
     },
     Qt::Key_Tab,
     {},
     "A0",
     "A0",
     [](InputTree& f) { EXPECT_TRUE(f.tree->hasFocus()); }},
};
// Each row of kKeyTable becomes one instance of FocusSelectionAndOffsets.
INSTANTIATE_TEST_SUITE_P(Cases, TreeKeyTable, ::testing::ValuesIn(kKeyTable), CaseName());

// Flag iff in the array, ascending by address, no duplicates; and the model's counters.
void expectSelectionInvariants(InputTree& f, int step)
{
    // A snapshot of the selection array, compared against the nodes' own flags below.
    const TNodeArray sel = f.tree->selectionArray();
    std::size_t flagged = 0;
    // Counts every node flagged vsSelected, walking with the NoInit variants of the iterators.
    for (PLazyNode n = f.tree->GetFirstNoInit(); n; n = f.tree->GetNextNoInit(n)) {
        if (!n->has(vsSelected))
            continue;
        ++flagged;
        int index = 0;
        // Each flagged node must be present in the array. The index out-parameter is not checked.
        ASSERT_TRUE(f.tree->FindNodeInSelection(n, index, -1, -1)) << "step " << step;
    }
    // Every flagged node is in the array and the sizes are equal; with the strictly ascending
    // order checked next, which rules out duplicates, the array holds exactly the flagged nodes.
    ASSERT_EQ(flagged, sel.size()) << "step " << step;
    // A strict less-than on each neighbouring pair proves both the ascending order by address and
    // that no node appears twice.
    for (std::size_t k = 1; k < sel.size(); ++k)
        ASSERT_LT(reinterpret_cast<std::uintptr_t>(sel[k - 1]),
                  reinterpret_cast<std::uintptr_t>(sel[k]))
            << "step " << step;
    // The step number goes with every failure so a broken walk can be replayed up to that step.
    ASSERT_EQ(f.tree->checkConsistency().toStdString(), "") << "step " << step;
}

TEST(TreeRandomInput, SelectionInvariantsHold)
{
    InputTree f;
    // Only navigation keys, so the walk moves the focus and ranges without editing or searching.
    const int keys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home, Qt::Key_End,
                        Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right};
    // Each step draws one of the four modifier sets, and it applies to both the key and the click
    // branch.
    const Qt::KeyboardModifiers mods[] = {{},
                                          Qt::ShiftModifier,
                                          Qt::ControlModifier,
                                          Qt::ShiftModifier | Qt::ControlModifier};
    // A fixed seed makes the 400 steps the same on every run, so a failure at a step can be
    // reproduced.
    unsigned seed = 7;
    const auto next = [&seed](unsigned range) {
        // A linear congruential step. The shift by 8 drops the low bits, which cycle with short
        // periods in such generators, before the modulo picks a value below `range`.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    std::uint32_t mostSelected = 0;
    for (int step = 0; step < 400; ++step) {
        const Qt::KeyboardModifiers m = mods[next(std::size(mods))];
        // Out of 10 draws, 4 are keys, 3 are clicks, 1 is SelectAll, 1 is InvertSelection and 1
        // deletes or adds a node.
        switch (next(10)) {
        case 0:
        case 1:
        case 2:
        case 3: QTest::keyClick(f.tree.get(), Qt::Key(keys[next(std::size(keys))]), m); break;
        case 4:
        case 5:
        case 6: {
            // A click on a shown row's label, or right of it (a band that does not move).
            PLazyNode n = f.tree->GetFirstVisible();
            // Walks 0 to 7 rows past the first visible one. A short tree may end first, which the
            // null check below skips.
            for (unsigned k = next(8); n && k > 0; --k)
                n = f.tree->GetNextVisible(n);
            if (!n)
                break;
            // Brings the chosen row into the client so the point computed next hits it and not
            // empty space.
            f.tree->ScrollIntoView(n, false);
            // Half the clicks go to the label and half to x = 200, the empty band right of the
            // texts.
            const QPoint p = next(2) ? f.labelPoint(n) : f.rowPoint(n, 200);
            QTest::mouseClick(f.view(), Qt::LeftButton, m, p);
            break;
        }
        // The bool argument is drawn at random, so both forms are exercised.
        case 7: f.tree->SelectAll(next(2) == 0); break;
        case 8: f.tree->InvertSelection(next(2) == 0); break;
        case 9:
            // The count is kept near 6 or more: above 6 a random node is deleted, otherwise a
            // top-level node is added, so the tree never runs empty. It starts with 23 nodes.
            if (f.tree->TotalNodeCount() > 6) {
                PLazyNode n = f.tree->GetFirst();
                // Picks an index below the total count along GetNext. A deleted parent takes its
                // children with it, so the count can fall by more than one.
                for (unsigned k = next(f.tree->TotalNodeCount()); n && k > 0; --k)
                    n = f.tree->GetNext(n);
                if (n)
                    f.tree->DeleteNode(n);
            } else {
                f.tree->AddChild(nullptr);
            }
            break;
        }
        // Checked after every step, including steps whose click found no row.
        expectSelectionInvariants(f, step);
        // Records the largest selection seen, for the final check.
        mostSelected = std::max(mostSelected, f.tree->SelectedCount());
    }
    // The walk did build multiple selections.
    EXPECT_GT(mostSelected, 3u);
}

TEST(TreeKeys, F1AsksTheNodeThenItsAncestorsForAHelpContext)
{
    InputTree f;
    std::vector<std::string> asked;
    // Records each node asked. Only A answers, with 42. The column must be 0 for every ask.
    f.tree->OnGetHelpContext = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex column, int& ctx) {
        asked.push_back(f.name(n));
        EXPECT_EQ(column, 0);
        if (n == f["A"])
            ctx = 42;
    };
    QSignalSpy spy(f.tree.get(), &TBaseLazyTree::helpContextRequested);
    QTest::keyClick(f.tree.get(), Qt::Key_F1);
    // A0 is asked first and gives no context, so the tree goes on to its parent A, which answers.
    EXPECT_EQ(asked, (std::vector<std::string>{"A0", "A"}));
    ASSERT_EQ(spy.count(), 1);
    // The signal's first argument carries the context found.
    EXPECT_EQ(spy.at(0).at(0).toInt(), 42);
    // Without an answer the tree's own context is used; 0 opens nothing.
    f.tree->OnGetHelpContext = nullptr;
    // With the handler gone, the tree's own context 7 is sent.
    f.tree->SetHelpContext(7);
    QTest::keyClick(f.tree.get(), Qt::Key_F1);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 7);
    // A context of 0 sends no signal, so the count stays at 2.
    f.tree->SetHelpContext(0);
    QTest::keyClick(f.tree.get(), Qt::Key_F1);
    EXPECT_EQ(spy.count(), 2);
    // Then the controls holding the tree, the nearest with a context first.
    QWidget outer;
    QWidget inner(&outer);
    // Only the outer widget has a context, so the search passes inner, finds 9 on outer and sends
    // it.
    outer.setProperty("HelpContext", 9);
    f.tree->setParent(&inner);
    // The fixture owns the tree: it must not die with the holders.
    const ScopeGuard unparent([&] { f.tree->setParent(nullptr); });
    QTest::keyClick(f.tree.get(), Qt::Key_F1);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(2).at(0).toInt(), 9);
    // With inner given 5 as well, the nearer holder wins and 5 is sent instead of 9.
    inner.setProperty("HelpContext", 5);
    QTest::keyClick(f.tree.get(), Qt::Key_F1);
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.at(3).at(0).toInt(), 5);
}

TEST(TreeKeys, F2EditsAnEditableFocusedNodeOnly)
{
    InputTree f;
    // Without toEditable, F2 edits nothing.
    QTest::keyClick(f.tree.get(), Qt::Key_F2);
    EXPECT_EQ(f.tree->edits, 0);
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toEditable});
    // Shift+F2 does not count as the edit key even on an editable tree.
    QTest::keyClick(f.tree.get(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(f.tree->edits, 0);
    QTest::keyClick(f.tree.get(), Qt::Key_F2);
    EXPECT_EQ(f.tree->edits, 1);
    // The handler can refuse the edit, and the counter then stays at 1.
    f.tree->OnEditing = [](TBaseLazyTree&, PLazyNode, TColumnIndex, bool& allowed) {
        allowed = false;
    };
    QTest::keyClick(f.tree.get(), Qt::Key_F2);
    EXPECT_EQ(f.tree->edits, 1);
}

TEST(TreeKeys, AThrowingHandlerLeavesNoKeyCheckPending)
{
    InputTree f;
    // Throws from the check handler that runs when the space key is released.
    f.tree->OnChecked = [](LazyTreeModel&, PLazyNode) { throw std::runtime_error("owner"); };
    // The press alone arms the key check, as the assert on the next line shows.
    QTest::keyPress(f.tree.get(), Qt::Key_Space);
    ASSERT_TRUE(f.tree->TreeStates().contains(tsKeyCheckPending));
    // The release applies the check and calls the throwing handler. The tree must catch the error
    // and record it in lastHandlerError, or this call would end the test.
    QTest::keyRelease(f.tree.get(), Qt::Key_Space);
    EXPECT_FALSE(f.tree->lastHandlerError().isEmpty());
    EXPECT_FALSE(f.tree->TreeStates().contains(tsKeyCheckPending));
    EXPECT_EQ(f.tree->checkNode(), nullptr);
    // The box must not stay drawn pressed after the failure.
    EXPECT_NE(f["A0"]->CheckState, csUncheckedPressed);
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(TreeKeys, DeletingThePressedNodeEndsTheKeyCheck)
{
    InputTree f;
    // The space press on the focused A0 arms it as the check node.
    QTest::keyPress(f.tree.get(), Qt::Key_Space);
    ASSERT_EQ(f.tree->checkNode(), f["A0"]);
    // Deleting the armed node has to clear the pointer, so the release below finds nothing to
    // apply.
    f.tree->DeleteNode(f["A0"]);
    EXPECT_EQ(f.tree->checkNode(), nullptr);
    EXPECT_FALSE(f.tree->TreeStates().contains(tsKeyCheckPending));
    QTest::keyRelease(f.tree.get(), Qt::Key_Space);
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(TreeKeys, LosingTheFocusReleasesASpacePressedCheckBoxUnchanged)
{
    InputTree f;
    QTest::keyPress(f.tree.get(), Qt::Key_Space);
    // The press alone shows A0's box as pressed while still unchecked.
    ASSERT_EQ(f["A0"]->CheckState, csUncheckedPressed);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(f.tree.get(), &out);
    // Losing the focus returns the box to its normal look without checking it.
    EXPECT_EQ(f["A0"]->CheckState, csUncheckedNormal);
    EXPECT_FALSE(f.tree->TreeStates().contains(tsKeyCheckPending));
}

// Hit positions beside the label, by alignment

struct AlignedHitCase {
    // The case name becomes the test name through CaseName.
    std::string name;
    TAlignment alignment;
    // Offset from the row's left edge (mirrored right to left), from the text's start, the
    // text's width and the row's width.
    std::function<int(int textStart, int textWidth, int right)> offset;
    // The expected side in left to right.
    THitPosition ltr;
    // The expected side in right to left. Left and right swap there because the offset is measured
    // from the mirrored edge.
    THitPosition rtl;
};

class TreeAlignedHits : public ::testing::TestWithParam<AlignedHitCase> {};

TEST_P(TreeAlignedHits, LeftOrRightOfTheLabel)
{
    const AlignedHitCase& c = GetParam();
    // Each case runs in both directions, on a fresh fixture each time, so the direction is set
    // before layout.
    for (bool rtl : {false, true}) {
        InputTree f(rtl);
        f.tree->SetAlignment(c.alignment);
        PLazyNode b = f["B"];
        const QRect row = f.tree->GetDisplayRect(b, NoColumn, false);
        // A top-level row under a shown root: one indent, the margin, the check box.
        const int textStart = f.tree->Indent() + f.tree->Margin()
                              + f.tree->checkImages().images().Width() + 2;
        // The case's lambda turns the label geometry into an offset from the row's leading edge.
        const int offset = c.offset(textStart, f.tree->nodeWidth(b), row.width());
        // Mirrors the offset: in a row from 0 to 239, an offset of 43 becomes x = 0 + 240 - 1 - 43
        // = 196.
        const int x = rtl ? row.left() + row.width() - 1 - offset : row.left() + offset;
        THitInfo hit;
        // Five pixels below the row's top is inside B's 18-pixel row.
        f.tree->GetHitTestInfoAt(x, row.top() + 5, true, hit);
        EXPECT_EQ(hit.HitNode, b);
        // The bit sets are compared whole, so any extra position bit, such as the indent or the
        // check box, fails the case.
        EXPECT_EQ(hit.HitPositions.bits(), (THitPositions{hiOnItem, rtl ? c.rtl : c.ltr}).bits())
            << (rtl ? "rtl" : "ltr") << " at offset " << offset;
    }
}

// The offsets follow the text's place for each alignment: left justified text starts at s, right
// justified text ends at the row's end r, and centred text sits in the middle of the space from s
// to r.
const std::vector<AlignedHitCase> kAlignedHitCases = {
    {"LeftJustifiedOnTheText", taLeftJustify, [](int s, int, int) { return s + 3; }, hiOnItemLabel,
     hiOnItemLabel},
    {"LeftJustifiedPastTheText", taLeftJustify, [](int s, int w, int) { return s + w + 3; },
     hiOnItemRight, hiOnItemLeft},
    {"RightJustifiedBeforeTheText", taRightJustify, [](int s, int, int) { return s + 3; },
     hiOnItemLeft, hiOnItemRight},
    {"RightJustifiedOnTheText", taRightJustify, [](int, int, int r) { return r - 3; },
     hiOnItemLabel, hiOnItemLabel},
    {"CentredBeforeTheText", taCenter, [](int s, int w, int r) { return (s + r - w) / 2 - 3; },
     hiOnItemLeft, hiOnItemRight},
    {"CentredOnTheText", taCenter, [](int s, int w, int r) { return (s + r - w) / 2 + 3; },
     hiOnItemLabel, hiOnItemLabel},
    {"CentredPastTheText", taCenter, [](int s, int w, int r) { return (s + r + w) / 2 + 3; },
     hiOnItemRight, hiOnItemLeft},
};
// Each alignment case runs in both directions inside the test itself.
INSTANTIATE_TEST_SUITE_P(Cases, TreeAlignedHits, ::testing::ValuesIn(kAlignedHitCases), CaseName());

// Scroll codes and the wheel

struct ScrollCase {
    // The case name becomes the test name through CaseName.
    std::string name;
    Qt::Orientation bar;
    bool rtl;
    // The scroll code sent, which also names the case.
    int code;
    // Used only by the thumb codes. The other codes pass 0.
    int trackPos;
    // Expected offset from the start offset (-40 vertically, -30 horizontally); the page
    // sizes come from the client.
    std::function<int(TBaseLazyTree&, int client)> expected;
};

class TreeScrollCodes : public ::testing::TestWithParam<ScrollCase> {};

// The bar's own offset must change as the case expects, and the other offset must stay where it
// started.
TEST_P(TreeScrollCodes, MoveTheOffsetOfTheirBar)
{
    const ScrollCase& c = GetParam();
    InputTree f(c.rtl);
    // Long texts make the content wider than the client.
    f.tree->OnGetText = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TVSTTextType, QString& t) {
        t = QString(60, QLatin1Char('W'));
    };
    // Reinitialising the root with the recursive flag makes the widths use the new texts.
    f.tree->ReinitNode(f.tree->RootNode(), true);
    // Line steps of their own, unlike the defaults, so a step that ignores them shows.
    f.tree->ScrollBarOptions().SetVerticalIncrement(11);
    f.tree->ScrollBarOptions().SetHorizontalIncrement(13);
    // Refreshes the ranges so RangeX includes the new widths before the assertion.
    f.tree->UpdateScrollBars(true);
    // Leaves at least 100 pixels of room, so the start offset of -30 and a page step are both
    // clear of the ends.
    ASSERT_GT(f.tree->RangeX(), f.tree->viewport()->width() + 100);
    // Starting away from both ends lets steps in either direction show, and lets clamping at 0
    // show for PageUp.
    f.tree->SetOffsetY(-40);
    f.tree->SetOffsetX(-30);
    const bool vertical = c.bar == Qt::Vertical;
    // The page size is the client size along the bar that is scrolled.
    const int client = vertical ? f.tree->viewport()->height() : f.tree->viewport()->width();
    f.tree->WMScroll(c.bar, c.code, c.trackPos);
    EXPECT_EQ(vertical ? f.tree->OffsetY() : f.tree->OffsetX(), c.expected(*f.tree, client));
    // The offset of the other axis must stay exactly at its start value.
    EXPECT_EQ(vertical ? f.tree->OffsetX() : f.tree->OffsetY(), vertical ? -30 : -40);
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

// For example, VLineUp expects min(0, -40 + 11) = -29, VLineDown expects -40 - 11 = -51, and
// VBottom expects client - 414, because 23 rows of 18 pixels take 414 pixels.
const std::vector<ScrollCase> kScrollCases = {
    {"VLineUp", Qt::Vertical, false, TBaseLazyTree::SB_LINEUP, 0,
     [](TBaseLazyTree& t, int) {
         // The min keeps the expectation at 0 if the step were larger than 40.
         return std::min(0, -40 + t.ScrollBarOptions().VerticalIncrement());
     }},
    {"VLineDown", Qt::Vertical, false, TBaseLazyTree::SB_LINEDOWN, 0,
     [](TBaseLazyTree& t, int) { return -40 - t.ScrollBarOptions().VerticalIncrement(); }},
    {"VPageDown", Qt::Vertical, false, TBaseLazyTree::SB_PAGEDOWN, 0,
     [](TBaseLazyTree&, int client) { return -40 - client; }},
    {"VPageUpStopsAtTheTop", Qt::Vertical, false, TBaseLazyTree::SB_PAGEUP, 0,
     [](TBaseLazyTree&, int) { return 0; }},
    {"VBottom", Qt::Vertical, false, TBaseLazyTree::SB_BOTTOM, 0,
     [](TBaseLazyTree&, int client) { return client - 23 * 18; }},
    {"VThumb", Qt::Vertical, false, TBaseLazyTree::SB_THUMBTRACK, 55,
     [](TBaseLazyTree&, int) { return -55; }},
    {"VCodeBeyondEndScrollIgnored", Qt::Vertical, false, 9, 0,
     [](TBaseLazyTree&, int) { return -40; }},
    {"HLineDown", Qt::Horizontal, false, TBaseLazyTree::SB_LINEDOWN, 0,
     [](TBaseLazyTree& t, int) { return -30 - t.ScrollBarOptions().HorizontalIncrement(); }},
    // Right to left a line down moves towards the right end, where the offset is 0.
    {"HLineDownMirrored", Qt::Horizontal, true, TBaseLazyTree::SB_LINEDOWN, 0,
     [](TBaseLazyTree& t, int) {
         // Clamped at 0, the right end of a mirrored tree.
         return std::min(0, -30 + t.ScrollBarOptions().HorizontalIncrement());
     }},
    {"HLineUpMirrored", Qt::Horizontal, true, TBaseLazyTree::SB_LINEUP, 0,
     [](TBaseLazyTree& t, int) { return -30 - t.ScrollBarOptions().HorizontalIncrement(); }},
    {"HPageDown", Qt::Horizontal, false, TBaseLazyTree::SB_PAGEDOWN, 0,
     [](TBaseLazyTree& t, int client) {
         // The step is the client width, and the max clamps it at the last offset, client -
         // RangeX. The 64-bit max keeps the comparison in the width of RangeX.
         return int(std::max<std::int64_t>(-30 - client, client - t.RangeX()));
     }},
    {"HTop", Qt::Horizontal, false, TBaseLazyTree::SB_TOP, 0,
     [](TBaseLazyTree&, int) { return 0; }},
    {"HBottom", Qt::Horizontal, false, TBaseLazyTree::SB_BOTTOM, 0,
     [](TBaseLazyTree& t, int client) { return int(client - t.RangeX()); }},
    {"HThumb", Qt::Horizontal, false, TBaseLazyTree::SB_THUMBPOSITION, 70,
     [](TBaseLazyTree&, int) { return -70; }},
    // Right to left the thumb is measured from the content's left edge.
    {"HThumbMirrored", Qt::Horizontal, true, TBaseLazyTree::SB_THUMBTRACK, 10,
     [](TBaseLazyTree& t, int client) { return int(client + 10 - t.RangeX()); }},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeScrollCodes, ::testing::ValuesIn(kScrollCases), CaseName());

// Thumb tracking is a state that lasts until an end-scroll code arrives.
TEST(TreeScrollCodes, ThumbTrackingLastsUntilEndScroll)
{
    InputTree f;
    // The track position 30 becomes offset -30 at once.
    f.tree->WMScroll(Qt::Vertical, TBaseLazyTree::SB_THUMBTRACK, 30);
    EXPECT_TRUE(f.tree->TreeStates().contains(tsThumbTracking));
    f.tree->WMScroll(Qt::Vertical, TBaseLazyTree::SB_ENDSCROLL);
    EXPECT_FALSE(f.tree->TreeStates().contains(tsThumbTracking));
    EXPECT_EQ(f.tree->OffsetY(), -30);
    // The bar's value is the negated offset.
    EXPECT_EQ(f.tree->verticalScrollBar()->value(), 30);
}

// The thumb's place on the bar as the style lays it out, for a drag with the mouse.
QRect thumbRect(QScrollBar& bar)
{
    // Builds the slider option from the bar's own state so the style computes the same thumb
    // rectangle it paints.
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = bar.orientation();
    // Styles read the horizontal state flag, not just the orientation field, when laying out the
    // parts of the bar.
    if (bar.orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider,
                                       &bar);
}

// Ways a thumb drag ends without the bar seeing the release.
struct LostReleaseCase {
    // The case name becomes the test name through CaseName.
    std::string name;
    // Ends the drag in some way other than a release on the bar.
    std::function<void(TBaseLazyTree&)> interrupt;
};

class ThumbDragLostRelease : public ::testing::TestWithParam<LostReleaseCase> {};

TEST_P(ThumbDragLostRelease, EndsTheDrag)
{
    InputTree f;
    // The tree's own vertical bar, so its slider signals reach the tree.
    QScrollBar& bar = *f.tree->verticalScrollBar();
    const QPoint grip = thumbRect(bar).center();
    // A press on the thumb's centre followed by a 20-pixel move starts a real thumb drag.
    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&bar, grip + QPoint(0, 20));
    ASSERT_TRUE(f.tree->TreeStates().contains(tsThumbTracking));
    // The offset reached by the drag must survive the interruption unchanged.
    const int dragged = f.tree->OffsetY();
    ASSERT_LT(dragged, 0);
    GetParam().interrupt(*f.tree);
    QApplication::processEvents();
    // The bar must no longer think its slider is held.
    EXPECT_FALSE(bar.isSliderDown());
    EXPECT_FALSE(f.tree->TreeStates().contains(tsThumbTracking));
    EXPECT_EQ(f.tree->OffsetY(), dragged);
    // Scrolling by other means moves the bar again.
    f.tree->SetOffsetY(0);
    EXPECT_EQ(bar.value(), 0);
    f.tree->WMScroll(Qt::Vertical, TBaseLazyTree::SB_LINEDOWN);
    EXPECT_EQ(bar.value(), -f.tree->OffsetY());
}

const std::vector<LostReleaseCase> kLostReleaseCases = {
    // Another page shown meanwhile; the release went elsewhere.
    {"TreeHiddenAndShownAgain",
     [](TBaseLazyTree& t) {
         // Hiding and showing again while the button is still down.
         t.hide();
         t.show();
     }},
    // A popup takes the release; a key then reaches the tree with the button up.
    {"PopupTookTheRelease",
     [](TBaseLazyTree& t) {
         QMenu menu;
         menu.addAction(QStringLiteral("x"));
         // The popup opens at tree-relative (20, 20) in global coordinates and grabs the mouse.
         menu.popup(t.mapToGlobal(QPoint(20, 20)));
         QApplication::processEvents();
         // The release goes to the menu, so the bar never sees it.
         QTest::mouseRelease(&menu, Qt::LeftButton, {}, QPoint(2, 2));
         menu.close();
         QApplication::processEvents();
         // A key reaching the tree with no button held is the point where the stale drag has to be
         // noticed.
         QTest::keyClick(&t, Qt::Key_Shift);
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, ThumbDragLostRelease, ::testing::ValuesIn(kLostReleaseCases),
                         CaseName());

TEST(TreeScrollCodes, TheBarsArrowStepsAreLineCodes)
{
    InputTree f;
    // A bar arrow step has to move the offset by the tree's vertical increment.
    f.tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f.tree->OffsetY(), -f.tree->ScrollBarOptions().VerticalIncrement());
    EXPECT_EQ(f.tree->verticalScrollBar()->value(), -f.tree->OffsetY());
    // Jumping to the maximum gives the same offset as SB_BOTTOM: client - 414.
    f.tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(f.tree->OffsetY(), f.tree->viewport()->height() - 23 * 18);
}

// Without header columns Ctrl+Left and Ctrl+Right step sideways by the indent, as the wheel does.
TEST(TreeScrollCodes, CtrlArrowsStepByTheIndentWithoutColumns)
{
    InputTree f;
    // Sixty-character texts make the content wider than the client so a sideways step has room.
    f.tree->OnGetText = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TVSTTextType, QString& t) {
        t = QString(60, QLatin1Char('W'));
    };
    f.tree->ReinitNode(f.tree->RootNode(), true);
    f.tree->UpdateScrollBars(true);
    // The indent is set after the ranges are updated, and it is the step size checked below.
    f.tree->SetIndent(25);
    ASSERT_GT(f.tree->RangeX(), f.tree->viewport()->width() + 100);
    // One Ctrl+Right moves the content one indent, 25 pixels, to the left.
    QTest::keyClick(f.tree.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f.tree->OffsetX(), -25);
    QTest::keyClick(f.tree.get(), Qt::Key_Right, Qt::ControlModifier);
    // Right again and then Left come back to -25.
    QTest::keyClick(f.tree.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(f.tree->OffsetX(), -25);
    // The Ctrl arrows scroll only. The focus stays on A0.
    EXPECT_EQ(f.tree->FocusedNode(), f["A0"]);
}

// Shift+Alt+PgDn pages the column focus over the columns that fit into the client together with
// the one it starts from: from a column nearly as wide as the client only the next narrow one
// fits beside it, and the focus lands on the column then cut by the edge.
TEST(TreeKeys, ShiftAltPageDownCountsTheColumnItStartsFrom)
{
    InputTree f;
    const int client = f.tree->viewport()->width();
    // For example, in a 240-pixel client with no bar the widths are 210, 20, 20 and 20.
    for (int width : {client - 30, 20, 20, 20})
        f.tree->Header().Columns().Add().SetWidth(width);
    QApplication::processEvents();
    // Adding columns must not change the client width, or the widths above would no longer add up
    // as planned.
    ASSERT_EQ(f.tree->viewport()->width(), client);
    f.tree->SetFocusedColumn(0);
    QTest::keyClick(f.tree.get(), Qt::Key_PageDown, Qt::ShiftModifier | Qt::AltModifier);
    // 210 + 20 = 230 fits in 240, but adding column 2 makes 250, so column 2, cut by the edge,
    // gets the focus.
    EXPECT_EQ(f.tree->FocusedColumn(), 2);
    // Back from the last column all the narrow ones fit, and the wide one is reached.
    f.tree->SetFocusedColumn(3);
    QTest::keyClick(f.tree.get(), Qt::Key_PageUp, Qt::ShiftModifier | Qt::AltModifier);
    // Going back from column 3, the three narrow columns take 60 pixels, and the next page reaches
    // column 0.
    EXPECT_EQ(f.tree->FocusedColumn(), 0);
}

struct WheelCase {
    // The case name becomes the test name through CaseName.
    std::string name;
    // The wheel delta. The cases use a whole notch of 120 or half a notch of 60, positive or
    // negative.
    int delta;
    // The lines per notch. The cases use 3, or -1 for a page per notch.
    int lines;
    Qt::KeyboardModifiers mods;
    // Whether the content is higher than the client. If not, the wheel scrolls sideways.
    bool contentHigher;
    bool rtl;
    // The expected change of the horizontal and vertical offsets.
    QPoint expected;
};

class TreeWheel : public ::testing::TestWithParam<WheelCase> {};

// Client 300 x 200, rows of 18, a column step of 20.
TEST_P(TreeWheel, OneStepMovesTheOffsets)
{
    const WheelCase& c = GetParam();
    // The arguments are the client size 300 x 200, the row height 18 and the column step 20. For
    // example, -120 with 3 lines gives 3 * 18 = 54 pixels down, so dy = -54, and half a notch
    // gives 1.5 * 18 = 27.
    EXPECT_EQ(TBaseLazyTree::wheelDelta(c.delta, c.lines, c.mods, c.contentHigher, 300, 200, 18, 20,
                                        c.rtl),
              c.expected);
}

const std::vector<WheelCase> kWheelCases = {
    {"ThreeLinesDown", -120, 3, {}, true, false, {0, -54}},
    {"HalfANotchTruncates", 60, 3, {}, true, false, {0, 27}},
    {"APagePerNotch", -120, -1, {}, true, false, {0, -200}},
    {"CtrlScrollsAPage", 120, 3, Qt::ControlModifier, true, false, {0, 200}},
    {"ShiftScrollsSideways", -120, 3, Qt::ShiftModifier, true, false, {-60, 0}},
    {"ContentThatFitsScrollsSideways", -120, 3, {}, false, false, {-60, 0}},
    {"SidewaysPageIsTheClientWidth", -120, -1, {}, false, false, {-300, 0}},
    {"SidewaysMirrored", -120, 3, Qt::ShiftModifier, true, true, {60, 0}},
};
// Each wheel case checks the static computation only; no events are sent.
INSTANTIATE_TEST_SUITE_P(Cases, TreeWheel, ::testing::ValuesIn(kWheelCases), CaseName());

// Clicks and drags

TEST(TreeDrags, ANodeHeightDragForgetsTheSearch)
{
    InputTree f;
    // The fixed column makes B's lower edge a splitter the drag can grab.
    f.fixedColumn();
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toNodeHeightResize});
    f.tree->SetIncrementalSearch(isAll);
    // Node names as texts let the typed 'C' find node C.
    f.tree->OnGetText = [&f](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType,
                             QString& text) { text = QString::fromStdString(f.name(n)); };
    // Starts the search, as the next two asserts show.
    QTest::keyClick(f.tree.get(), 'C');
    ASSERT_EQ(f.tree->FocusedNode(), f["C"]);
    ASSERT_EQ(f.tree->SearchBuffer(), QStringLiteral("C"));
    const QRect b = f.tree->GetDisplayRect(f["B"], NoColumn, false);
    // B's last pixel row is its lower splitter.
    const QPoint start(60, b.top() + b.height() - 1);
    QTest::mousePress(f.view(), Qt::LeftButton, {}, start);
    // Moving 12 pixels with the button down turns the pending track into tracking.
    f.move(start + QPoint(0, 12));
    ASSERT_TRUE(f.tree->TreeStates().contains(tsNodeHeightTracking));
    // The next letter starts a new text instead of narrowing "C".
    EXPECT_EQ(f.tree->SearchBuffer(), QString());
    EXPECT_EQ(f.tree->LastSearchNode(), nullptr);
    // The search timer must be stopped as well.
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::SearchTimer));
    // Releases the button so the drag ends.
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, start + QPoint(0, 12));
}

TEST(TreeDrags, ANodeHeightFollowsTheMouseAndNeverDropsBelowOne)
{
    InputTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toNodeHeightResize});
    const QRect b = f.tree->GetDisplayRect(f["B"], NoColumn, false);
    const QPoint start(60, b.top() + b.height() - 1);
    // Only a fixed header column resizes rows; without one the edge is part of the row.
    EXPECT_EQ(f.tree->cursorAt(start), Qt::ArrowCursor);
    // Without a splitter, the edge click is a row click and focuses B.
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, start);
    EXPECT_EQ(f.tree->FocusedNode(), f["B"]);
    EXPECT_EQ(f["B"]->NodeHeight, 18u);
    f.fixedColumn();
    // With the fixed column the same point becomes a splitter.
    EXPECT_EQ(f.tree->cursorAt(start), Qt::SplitVCursor);
    // The middle of the row is not a splitter.
    EXPECT_EQ(f.tree->cursorAt(QPoint(60, b.center().y())), Qt::ArrowCursor);
    QTest::mousePress(f.view(), Qt::LeftButton, {}, start);
    // The press alone only arms the track and records B as its node.
    EXPECT_TRUE(f.tree->TreeStates().contains(tsNodeHeightTrackPending));
    EXPECT_EQ(f.tree->heightTrackNode(), f["B"]);
    f.move(start + QPoint(0, 12));
    EXPECT_TRUE(f.tree->TreeStates().contains(tsNodeHeightTracking));
    // The test expects 29 pixels after a 12-pixel move.
    EXPECT_EQ(f["B"]->NodeHeight, 18u + 11u);
    f.move(QPoint(60, b.top() - 30));
    // Moving 30 pixels above B's top would give a negative height, and the height stops at 1.
    EXPECT_EQ(f["B"]->NodeHeight, 1u);
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, QPoint(60, b.top() - 30));
    EXPECT_FALSE(f.tree->TreeStates().contains(tsNodeHeightTracking));
    EXPECT_EQ(f.tree->heightTrackNode(), nullptr);
    // The model stays consistent after the squeezed row.
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
    // The upper splitter of C is the lower one of B.
    const QRect c = f.tree->GetDisplayRect(f["C"], NoColumn, false);
    // A press on C's top pixel grabs B, the node above the edge.
    QTest::mousePress(f.view(), Qt::LeftButton, {}, QPoint(60, c.top()));
    EXPECT_EQ(f.tree->heightTrackNode(), f["B"]);
    // Freeing the node ends the drag.
    f.tree->DeleteNode(f["B"]);
    // Deleting the tracked node has to clear the pointer. The move and release that follow must
    // then do nothing harmful.
    EXPECT_EQ(f.tree->heightTrackNode(), nullptr);
    f.move(QPoint(60, c.top() + 20));
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, QPoint(60, c.top() + 20));
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(TreeDrags, ARefusingHandlerKeepsTheHeight)
{
    InputTree f;
    f.fixedColumn();
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toNodeHeightResize});
    // Refuses only B. The cursor at B's edge then stays an arrow and the drag changes nothing.
    f.tree->OnCanSplitterResizeNode = [&](TBaseLazyTree&, QPoint, PLazyNode n, TColumnIndex,
                                          bool& allowed) { allowed = n != f["B"]; };
    const QRect b = f.tree->GetDisplayRect(f["B"], NoColumn, false);
    const QPoint start(60, b.top() + b.height() - 1);
    EXPECT_EQ(f.tree->cursorAt(start), Qt::ArrowCursor);
    QTest::mousePress(f.view(), Qt::LeftButton, {}, start);
    f.move(start + QPoint(0, 12));
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, start + QPoint(0, 12));
    EXPECT_EQ(f["B"]->NodeHeight, 18u);
}

TEST(TreeDrags, DoubleClickOnASplitterRestoresTheDefaultHeight)
{
    InputTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions
                           + TLTMiscOptions{toNodeHeightResize, toNodeHeightDblClickResize});
    // A height of 40 that differs from the default 18 lets the restore show.
    f.tree->SetNodeHeight(f["B"], 40);
    const QRect b = f.tree->GetDisplayRect(f["B"], NoColumn, false);
    const QPoint edge(60, b.top() + b.height() - 1);
    // Without a fixed header column the edge is part of the row.
    QTest::mouseDClick(f.view(), Qt::LeftButton, {}, edge);
    // Without the fixed column the double click hits the row, and 40 stays.
    EXPECT_EQ(f["B"]->NodeHeight, 40u);
    f.fixedColumn();
    QTest::mouseDClick(f.view(), Qt::LeftButton, {}, edge);
    // With it the height goes back to the default of 18.
    EXPECT_EQ(f["B"]->NodeHeight, 18u);
}

// A read-only tree keeps its row heights against the user's drags and double clicks.
TEST(TreeDrags, AReadOnlyTreeKeepsItsRowHeights)
{
    InputTree f;
    f.fixedColumn();
    // The height is set before toReadOnly is added, since afterwards this call has no effect.
    f.tree->SetNodeHeight(f["B"], 40);
    f.tree->SetMiscOptions(
        f.tree->options().MiscOptions
        + TLTMiscOptions{toNodeHeightResize, toNodeHeightDblClickResize, toReadOnly});
    const QRect b = f.tree->GetDisplayRect(f["B"], NoColumn, false);
    const QPoint start(60, b.top() + b.height() - 1);
    QTest::mousePress(f.view(), Qt::LeftButton, {}, start);
    f.move(start + QPoint(0, 12));
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, start + QPoint(0, 12));
    EXPECT_EQ(f["B"]->NodeHeight, 40u);
    QTest::mouseDClick(f.view(), Qt::LeftButton, {}, start);
    EXPECT_EQ(f["B"]->NodeHeight, 40u);
    // Nor does a caller change it; a height the owner measures still applies.
    f.tree->SetNodeHeight(f["B"], 25);
    // SetNodeHeight is ignored while read-only.
    EXPECT_EQ(f["B"]->NodeHeight, 40u);
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toVariableNodeHeight});
    f.tree->OnMeasureItem = [](TBaseLazyTree&, PLazyNode, int& height) { height = 33; };
    // Clears the measured flag so MeasureItemHeight asks the owner again, and 33 applies despite
    // read-only.
    f["C"]->States.exclude(vsHeightMeasured);
    f.tree->MeasureItemHeight(f["C"]);
    EXPECT_EQ(f["C"]->NodeHeight, 33u);
}

TEST(TreeDrags, DoubleClickOnASplitterAsksOnlyItsOwnEventForTheNodeAboveTheEdge)
{
    InputTree f;
    f.fixedColumn();
    f.tree->SetMiscOptions(f.tree->options().MiscOptions
                           + TLTMiscOptions{toNodeHeightResize, toNodeHeightDblClickResize});
    // Dragging is refused everywhere: a double click does not drag.
    f.tree->OnCanSplitterResizeNode = [](TBaseLazyTree&, QPoint, PLazyNode, TColumnIndex,
                                         bool& allowed) { allowed = false; };
    std::vector<std::string> asked;
    bool allow = true;
    // Records the nodes asked and answers with `allow`.
    f.tree->OnNodeHeightDblClickResize = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex,
                                             Qt::KeyboardModifiers, QPoint, bool& allowed) {
        asked.push_back(f.name(n));
        allowed = allow;
    };
    // C's upper splitter is B's lower edge: B is the node resized.
    f.tree->SetNodeHeight(f["B"], 40);
    const QRect c = f.tree->GetDisplayRect(f["C"], NoColumn, false);
    // C's top edge belongs to B, so B goes back to the default 18.
    QTest::mouseDClick(f.view(), Qt::LeftButton, {}, QPoint(60, c.top()));
    EXPECT_EQ(f["B"]->NodeHeight, 18u);
    // Refused by its own event, the height stays.
    allow = false;
    f.tree->SetNodeHeight(f["C"], 40);
    const QRect c2 = f.tree->GetDisplayRect(f["C"], NoColumn, false);
    // C's last pixel is its own lower edge, so C itself is asked, refused, and keeps 40.
    QTest::mouseDClick(f.view(), Qt::LeftButton, {}, QPoint(60, c2.bottom()));
    EXPECT_EQ(f["C"]->NodeHeight, 40u);
    // Each double click asked exactly one node.
    EXPECT_EQ(asked, (std::vector<std::string>{"B", "C"}));
}

TEST(TreeDrags, ACtrlBandTogglesTheRowsItPasses)
{
    InputTree f;
    // From the empty part of A0's row into B's text: the band crosses the texts between.
    const int x = f.tree->viewport()->width() - 10;
    // A Ctrl press in A0's empty part starts a band that toggles rather than replaces.
    QTest::mousePress(f.view(), Qt::LeftButton, Qt::ControlModifier, f.rowPoint(f["A0"], x));
    f.move(f.labelPoint(f["B"]), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(f.tree->TreeStates().contains(tsDrawSelecting));
    // A0, selected before, is toggled off, and A1, A2 and B are toggled on.
    EXPECT_EQ(f.selection(), "A1 A2 B");
    // Moving back gives the rows left their old state.
    f.move(f.labelPoint(f["A1"]), Qt::LeftButton, Qt::ControlModifier);
    // Shrinking back to A1 gives A2 and B their old unselected state. A0 stays off because the
    // band still covers it.
    EXPECT_EQ(f.selection(), "A1");
    QTest::mouseRelease(f.view(), Qt::LeftButton, Qt::ControlModifier, f.labelPoint(f["A1"]));
    // The release ends mouse selecting.
    EXPECT_FALSE(f.tree->IsMouseSelecting());
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(TreeDrags, EscapeDropsTheBand)
{
    InputTree f;
    const int x = f.tree->viewport()->width() - 10;
    // Without Ctrl the band replaces the selection with the rows it covers.
    QTest::mousePress(f.view(), Qt::LeftButton, {}, f.rowPoint(f["B"], x));
    f.move(f.labelPoint(f["D"]));
    ASSERT_TRUE(f.tree->IsMouseSelecting());
    // Escape ends the band at once.
    QTest::keyClick(f.tree.get(), Qt::Key_Escape);
    EXPECT_FALSE(f.tree->IsMouseSelecting());
    // A later move with the button still down must not grow the old band to F.
    f.move(f.rowPoint(f["F"], x));
    EXPECT_EQ(f.selection(), "B C D");
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, f.rowPoint(f["F"], x));
}

struct EmptyClickCase {
    // The case name becomes the test name through CaseName.
    std::string name;
    // Replaces the whole selection option set.
    TLTSelectionOptions options;
    // The expected selection after the click, "" when it is cleared.
    std::string selectedAfter;
};

class TreeEmptySpaceClicks : public ::testing::TestWithParam<EmptyClickCase> {};

// Six rows in a client of eight: a click below them hits nothing.
TEST_P(TreeEmptySpaceClicks, ClearTheSelectionUnlessANodeMustStaySelected)
{
    InputTree f;
    // Deletes D .. T, which leaves the 6 rows A, A0, A1, A2, B and C.
    for (char c = 'D'; c <= 'T'; ++c)
        f.tree->DeleteNode(f[std::string(1, c)]);
    f.tree->SetSelectionOptions(GetParam().options);
    f.tree->SetFocusedNode(f["A0"]);
    // Selects the 4 rows A0 .. B, so a cleared selection removes 4 nodes.
    f.tree->SelectNodes(f["A0"], f["B"], false);
    int removed = 0;
    // Counts each node removed from the selection.
    f.tree->OnRemoveFromSelection = [&](LazyTreeModel&, PLazyNode) { ++removed; };
    // The owner hears once that the selection went (a pane showing it would go stale).
    int changes = 0;
    // A change for a node adds 100 and a change without a node adds 1, so a total of 1 means one
    // general notification and no per-node ones.
    f.tree->OnChange = [&](LazyTreeModel&, PLazyNode node) { changes += node ? 100 : 1; };
    // y = 7 * 18 + 5 = 131 lies below the sixth row, which ends at 108.
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, QPoint(60, 7 * 18 + 5));
    // Lets any notification posted by the click run before the counts are read.
    QApplication::processEvents();
    EXPECT_EQ(f.selection(), GetParam().selectedAfter);
    EXPECT_EQ(removed, GetParam().selectedAfter.empty() ? 4 : 0);
    EXPECT_EQ(changes, GetParam().selectedAfter.empty() ? 1 : 0);
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

// With toAlwaysSelectNode the click keeps all 4.
const std::vector<EmptyClickCase> kEmptyClickCases = {
    {"MultiSelect", {toMultiSelect}, ""},
    {"AlwaysSelectNode", {toMultiSelect, toAlwaysSelectNode}, "A0 A1 A2 B"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeEmptySpaceClicks, ::testing::ValuesIn(kEmptyClickCases),
                         CaseName());

TEST(TreeClicks, NodeClickAndDoubleClickReachTheOwner)
{
    InputTree f;
    std::vector<std::string> log;
    // Logs each node click with the name of the node hit.
    f.tree->OnNodeClick = [&](TBaseLazyTree&, const THitInfo& hit) {
        log.push_back("Click " + f.name(hit.HitNode));
    };
    f.tree->OnNodeDblClick = [&](TBaseLazyTree&, const THitInfo& hit) {
        log.push_back("DblClick " + f.name(hit.HitNode));
    };
    f.tree->OnColumnClick = [&](TBaseLazyTree&, TColumnIndex, Qt::KeyboardModifiers) {
        log.push_back("Column");
    };
    // The single click on B is expected as the first entry.
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.labelPoint(f["B"]));
    // A double click can log clicks as well, so only the count of double clicks on A is checked.
    QTest::mouseDClick(f.view(), Qt::LeftButton, {}, f.labelPoint(f["A"]));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Click B");
    EXPECT_EQ(std::count(log.begin(), log.end(), "DblClick A"), 1);
    // Without header columns there is no column to click.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Column"), 0);
    // The double click on the label toggled A.
    EXPECT_FALSE(f.tree->Expanded(f["A"]));
}

TEST(TreeClicks, AClickOnTheFocusedLabelEditsAfterTheDelay)
{
    InputTree f;
    // Editing is allowed, and the delay of 0 lets the edit timer fire on the next pass of the
    // event loop.
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toEditable});
    f.tree->SetEditDelay(0);
    const QPoint p = f.labelPoint(f["A0"]);
    // A press on the label of A0, which is already focused, arms the edit.
    QTest::mousePress(f.view(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(f.tree->TreeStates().contains(tsEditPending));
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, p);
    // The release starts the timer instead of editing at once.
    EXPECT_TRUE(f.tree->timerActive(TBaseLazyTree::EditTimer));
    // Runs the zero-delay timer.
    QApplication::processEvents();
    EXPECT_EQ(f.tree->edits, 1);
    EXPECT_FALSE(f.tree->TreeStates().contains(tsEditPending));
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::EditTimer));
    // A click on another node moves the focus and edits nothing.
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.labelPoint(f["B"]));
    EXPECT_FALSE(f.tree->TreeStates().contains(tsEditPending));
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::EditTimer));
}

TEST(TreeClicks, AFailingClickHandlerLeavesNoEditPending)
{
    InputTree f;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toEditable});
    // Throws from the node click handler during the release.
    f.tree->OnNodeClick = [](TBaseLazyTree&, const THitInfo&) {
        throw std::runtime_error("owner");
    };
    const QPoint p = f.labelPoint(f["A0"]);
    QTest::mousePress(f.view(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, p);
    // The error is recorded, not propagated through QTest.
    EXPECT_FALSE(f.tree->lastHandlerError().isEmpty());
    EXPECT_FALSE(f.tree->TreeStates().contains(tsEditPending));
    // The left button state must clear even though the release handler failed.
    EXPECT_FALSE(f.tree->TreeStates().contains(tsLeftButtonDown));
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::EditTimer));
}

struct ButtonCase {
    // The case name becomes the test name through CaseName.
    std::string name;
    Qt::MouseButton button;
    // Options added to the fixture's multi-select.
    TLTSelectionOptions extra;
    // Whether a click with this button selects and focuses C.
    bool selects;
};

class TreeButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(TreeButtons, SelectOnlyWhenTheirOptionSaysSo)
{
    const ButtonCase& c = GetParam();
    InputTree f;
    // Adds to the current options, so multi-select stays on.
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions + c.extra);
    // The middle button of a scrollable tree pans while toWheelPanning is set.
    f.tree->SetMiscOptions(f.tree->options().MiscOptions - TLTMiscOptions{toWheelPanning});
    QTest::mouseClick(f.view(), c.button, {}, f.labelPoint(f["C"]));
    EXPECT_EQ(f.tree->Selected(f["C"]), c.selects);
    EXPECT_EQ(f.name(f.tree->FocusedNode()), c.selects ? "C" : "A0");
    // No button state may outlive the click.
    for (TLazyTreeState s : {tsLeftButtonDown, tsMiddleButtonDown, tsRightButtonDown})
        EXPECT_FALSE(f.tree->TreeStates().contains(s));
    // A double click of any button is heard entering and leaving its state, also where the
    // button does nothing to the rows.
    const TLazyTreeStates dblClicks{tsLeftDblClick, tsMiddleDblClick, tsRightDblClick};
    int heard = 0;
    f.tree->OnStateChange = [&](LazyTreeModel&, TLazyTreeStates enter, TLazyTreeStates leave) {
        // Adds 1 when the entered states include a double click and 1 when the left states do, so
        // 2 means entered once and left once.
        heard += int(enter.intersects(dblClicks)) + int(leave.intersects(dblClicks));
    };
    QTest::mouseDClick(f.view(), c.button, {}, f.labelPoint(f["C"]));
    // The double click leaves the button down for Qt: released, so that no later test sees it.
    QTest::mouseRelease(f.view(), c.button, {}, f.labelPoint(f["C"]));
    // The handler is removed before the later expectations.
    f.tree->OnStateChange = nullptr;
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(f.tree->TreeStates().intersects(dblClicks));
    // The double click must not move the focus for a button that does not select.
    EXPECT_EQ(f.name(f.tree->FocusedNode()), c.selects ? "C" : "A0");
}

const std::vector<ButtonCase> kButtonCases = {
    {"Left", Qt::LeftButton, {}, true},
    {"Right", Qt::RightButton, {}, false},
    {"RightWithRightClickSelect", Qt::RightButton, {toRightClickSelect}, true},
    {"Middle", Qt::MiddleButton, {}, false},
    {"MiddleWithMiddleClickSelect", Qt::MiddleButton, {toMiddleClickSelect}, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeButtons, ::testing::ValuesIn(kButtonCases), CaseName());

TEST(TreeClicks, TheContextMenuIsAskedForTheNodeThenItsParent)
{
    InputTree f;
    std::vector<std::string> asked;
    // Logs the nodes asked. It gives no menu, so the tree goes on to the parent.
    f.tree->OnGetPopupMenu = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex, QPoint, bool&,
                                 QMenu*&) { asked.push_back(f.name(n)); };
    const QPoint p = f.labelPoint(f["A1"]);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, f.view()->mapToGlobal(p));
    QApplication::sendEvent(f.view(), &e);
    // A1 is asked and then its parent A. A is top level, and the asking stops there.
    EXPECT_EQ(asked, (std::vector<std::string>{"A1", "A"}));
    // The menu key asks at the focused node.
    asked.clear();
    // The menu key starts at the focused node A0.
    QTest::keyClick(f.tree.get(), Qt::Key_Menu);
    EXPECT_EQ(asked, (std::vector<std::string>{"A0", "A"}));
    // Without a node the handler is asked once, for nil and no column.
    asked.clear();
    // Starts at 5 so the handler's write of NoColumn is visible.
    TColumnIndex column = 5;
    f.tree->OnGetPopupMenu = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex c, QPoint, bool&,
                                 QMenu*&) {
        asked.push_back(f.name(n));
        column = c;
    };
    // Called with no node and column 2. The expectation is that the handler sees NoColumn.
    f.tree->DoPopupMenu(nullptr, 2, QPoint(-1, -1));
    EXPECT_EQ(asked, (std::vector<std::string>{"nil"}));
    EXPECT_EQ(column, NoColumn);
}

// The menu a node gets knows the tree it opened for; a column menu given for a node lists the
// tree's columns, as it does over the header.
TEST(TreeClicks, TheMenuKnowsItsTreeAndAColumnMenuListsTheColumns)
{
    InputTree f;
    // Two header columns give the column menu something to list.
    for (const char* name : {"Name", "Value"})
        f.tree->Header().Columns().Add().SetText(QString::fromLatin1(name));
    QMenu plain;
    plain.addAction(QStringLiteral("Item"));
    TLTHeaderPopupMenu columns;
    QMenu* given = &plain;
    f.tree->OnGetPopupMenu = [&](TBaseLazyTree&, PLazyNode, TColumnIndex, QPoint, bool&,
                                 QMenu*& m) { m = given; };
    f.tree->DoPopupMenu(f["B"], 0, f.labelPoint(f["B"]));
    // A plain QMenu learns its tree through the "PopupComponent" property.
    EXPECT_EQ(plain.property("PopupComponent").value<QObject*>(), f.tree.get());
    plain.close();

    given = &columns;
    // The same call with a header popup menu lists the tree's column texts.
    f.tree->DoPopupMenu(f["B"], 0, f.labelPoint(f["B"]));
    EXPECT_EQ(columns.PopupComponent(), f.tree.get());
    QStringList items;
    for (const QAction* a : columns.actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Name", "Value"}));
    // Closed so the menu does not stay open into later tests.
    columns.close();
}

// A right click for which the tree has no menu goes on to the widgets holding it; one that shows
// the tree's menu ends there.
TEST(TreeClicks, WithoutAMenuOfItsOwnTheClickGoesToTheHolder)
{
    // Counts context menu events that reach it and accepts them.
    struct Holder : QWidget {
        int asked = 0;
        void contextMenuEvent(QContextMenuEvent* event) override
        {
            ++asked;
            event->accept();
        }
    } holder;
    // Owned by the holder through the Qt parent, so it dies with it.
    auto* tree = new TLazyStringTree(&holder);
    tree->resize(200, 150);
    // Five root nodes make (20, 5) land on the first row.
    tree->SetRootNodeCount(5);
    holder.show();
    QApplication::processEvents();
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    for (const bool treeMenu : {false, true}) {
        SCOPED_TRACE(treeMenu);
        holder.asked = 0;
        // Returns the menu only on the second pass.
        tree->OnGetPopupMenu = [&](TBaseLazyTree&, PLazyNode, TColumnIndex, QPoint, bool&,
                                   QMenu*& m) { m = treeMenu ? &menu : nullptr; };
        const QPoint p(20, 5);
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, tree->viewport()->mapToGlobal(p));
        QApplication::sendEvent(tree->viewport(), &e);
        // Only when the tree has no menu does the event go on to the holder.
        EXPECT_EQ(holder.asked, treeMenu ? 0 : 1);
        menu.close();
    }
}

// A right click on a selected node keeps the selection when a menu comes, also one that an
// ancestor gives; the menu opening drops a delayed edit the click armed.
TEST(TreeClicks, AMenuOfAnAncestorCountsForTheRightClick)
{
    InputTree f;
    // Right click select is on, so a right click could replace the selection if no menu came.
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toMultiSelect, toRightClickSelect});
    QMenu menu;
    f.tree->OnGetPopupMenu = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex, QPoint, bool&,
                                 QMenu*& m) {
        // Only A gives a menu, so a click on A1 finds it through its parent.
        if (n == f["A"])
            m = &menu;
    };
    f.tree->SetSelected(f["A1"], true);
    f.tree->SetSelected(f["B"], true);
    const int selected = f.tree->SelectedCount();
    ASSERT_GE(selected, 2);
    // The press on a selected node, whose ancestor has a menu, must not change the selection
    // count.
    QTest::mousePress(f.view(), Qt::RightButton, {}, f.labelPoint(f["A1"]));
    EXPECT_EQ(f.tree->SelectedCount(), selected);
    QTest::mouseRelease(f.view(), Qt::RightButton, {}, f.labelPoint(f["A1"]));
    // Hides the menu that may have opened.
    menu.hide();
}

// The control's own menu: a right click shows it without asking the nodes and keeps the
// selection it lands on; the menu key shows it only when the focused node has no menu. A menu
// deleted elsewhere is forgotten.
TEST(TreeClicks, TheControlsOwnMenuTakesTheRightClick)
{
    InputTree f;
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toMultiSelect, toRightClickSelect});
    // Held in a unique_ptr so the test can delete the menu while the tree still knows it.
    auto own = std::make_unique<QMenu>();
    own->addAction(QStringLiteral("Own"));
    QMenu nodeMenu;
    nodeMenu.addAction(QStringLiteral("Node"));
    std::vector<std::string> asked;
    QMenu* given = nullptr;
    f.tree->OnGetPopupMenu = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex, QPoint, bool& askParent,
                                 QMenu*& m) {
        asked.push_back(f.name(n));
        // Stops the search at the node asked, so `asked` holds a single name per request.
        askParent = false;
        m = given;
    };
    f.tree->SetPopupMenu(own.get());
    f.tree->SetSelected(f["A1"], true);
    f.tree->SetSelected(f["B"], true);
    const int selected = f.tree->SelectedCount();
    const QPoint p = f.labelPoint(f["A1"]);
    // The right press on A1, which is selected, keeps the selection.
    QTest::mousePress(f.view(), Qt::RightButton, {}, p);
    EXPECT_EQ(f.tree->SelectedCount(), selected);
    QTest::mouseRelease(f.view(), Qt::RightButton, {}, p);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, f.view()->mapToGlobal(p));
    QApplication::sendEvent(f.view(), &e);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->property("PopupComponent").value<QObject*>(), f.tree.get());
    // With the tree's own menu set, the mouse does not ask the nodes.
    EXPECT_TRUE(asked.empty());
    own->close();

    given = &nodeMenu;
    // The menu key asks the focused node first, and a node menu wins.
    QTest::keyClick(f.tree.get(), Qt::Key_Menu);
    EXPECT_TRUE(nodeMenu.isVisible());
    EXPECT_FALSE(own->isVisible());
    nodeMenu.close();
    given = nullptr;
    // With no node menu, the key falls back to the tree's own menu.
    QTest::keyClick(f.tree.get(), Qt::Key_Menu);
    EXPECT_TRUE(own->isVisible());
    own->close();

    // Deleting the menu elsewhere has to clear the tree's pointer.
    own.reset();
    EXPECT_EQ(f.tree->PopupMenu(), nullptr);
    asked.clear();
    // With no own menu left, the mouse asks the nodes again, only A1 because askParent is false.
    QApplication::sendEvent(f.view(), &e);
    EXPECT_EQ(asked, (std::vector<std::string>{"A1"}));
}

// The control's own events come around the tree's handling: a key down before the tree acts
// on it (changed or taken away by the owner), its characters after; a button down before the
// tree selects, the click and the button up after. A wheel or context menu the owner handles
// goes no further.
TEST(TreeControlEvents, TheOwnerHearsKeysButtonsAndTheRestAroundTheTree)
{
    InputTree f;
    std::vector<std::string> log;
    // Logs focus changes between the key and mouse events, so the order shows.
    f.tree->OnFocusChanged = [&](LazyTreeModel&, PLazyNode n, TColumnIndex) {
        log.push_back("Focus " + f.name(n));
    };
    // -1 leaves the key alone. Any other value replaces it.
    int replaceKey = -1;
    f.tree->OnKeyDown = [&](TBaseLazyTree&, int& key, Qt::KeyboardModifiers) {
        log.push_back("KeyDown " + std::to_string(key));
        // The key is a reference. A value of 0 makes the tree take no action and produce no
        // character.
        if (replaceKey >= 0)
            key = replaceKey;
    };
    f.tree->OnKeyPress = [&](TBaseLazyTree&, QChar& c) {
        log.push_back("KeyPress " + QString(c).toStdString());
    };
    f.tree->OnKeyUp = [&](TBaseLazyTree&, int& key, Qt::KeyboardModifiers) {
        log.push_back("KeyUp " + std::to_string(key));
    };
    f.tree->OnMouseDown = [&](TBaseLazyTree&, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        log.push_back("MouseDown " + std::to_string(int(b)));
    };
    f.tree->OnMouseUp = [&](TBaseLazyTree&, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        log.push_back("MouseUp " + std::to_string(int(b)));
    };
    f.tree->OnClick = [&](TBaseLazyTree&) { log.push_back("Click"); };
    f.tree->OnDblClick = [&](TBaseLazyTree&) { log.push_back("DblClick"); };
    const auto heard = [&] {
        std::string out;
        for (const auto& s : log)
            out += (out.empty() ? "" : " | ") + s;
        log.clear();
        return out;
    };

    QTest::keyClick(f.tree.get(), Qt::Key_Down);
    // A plain Down is heard as down, then the focus move, then up.
    EXPECT_EQ(heard(), "KeyDown " + std::to_string(Qt::Key_Down) + " | Focus A1 | KeyUp "
                           + std::to_string(Qt::Key_Down));
    replaceKey = Qt::Key_Up;
    // Down is turned into Up, so the focus goes back from A1 to A0.
    QTest::keyPress(f.tree.get(), Qt::Key_Down);
    EXPECT_EQ(heard(), "KeyDown " + std::to_string(Qt::Key_Down) + " | Focus A0");
    replaceKey = 0;
    // With the key replaced by 0, Down does nothing, and X produces no character event.
    QTest::keyPress(f.tree.get(), Qt::Key_Down);
    QTest::keyPress(f.tree.get(), Qt::Key_X, {}, -1);
    EXPECT_EQ(f.name(f.tree->FocusedNode()), "A0");
    EXPECT_EQ(heard(), "KeyDown " + std::to_string(Qt::Key_Down) + " | KeyDown "
                           + std::to_string(Qt::Key_X));
    replaceKey = -1;
    QTest::keyPress(f.tree.get(), Qt::Key_X, {}, -1);
    // Unreplaced, X gives its key-down and then its character.
    EXPECT_EQ(heard(), "KeyDown " + std::to_string(Qt::Key_X) + " | KeyPress x");

    const QPoint b = f.labelPoint(f["B"]);
    QTest::mousePress(f.view(), Qt::LeftButton, {}, b);
    QTest::mouseRelease(f.view(), Qt::LeftButton, {}, b);
    // The button down comes before the tree focuses B, and the click and button up come after.
    EXPECT_EQ(heard(), "MouseDown 1 | Focus B | Click | MouseUp 1");
    QTest::mouseDClick(f.view(), Qt::LeftButton, {}, b);
    EXPECT_NE(heard().find("MouseDown 1 | DblClick"), std::string::npos);

    bool wheelHandled = true;
    int wheels = 0;
    f.tree->OnMouseWheel = [&](TBaseLazyTree&, Qt::KeyboardModifiers, int delta, QPoint,
                               bool& handled) {
        EXPECT_EQ(delta, -120);
        ++wheels;
        // Handled means the tree does not scroll.
        handled = wheelHandled;
    };
    const auto wheel = [&] {
        // A wheel notch of -120 at B's label.
        QWheelEvent e(QPointF(b), QPointF(f.view()->mapToGlobal(b)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.view(), &e);
    };
    wheel();
    // The first wheel is handled by the owner, so the offset stays 0.
    EXPECT_EQ(f.tree->OffsetY(), 0);
    wheelHandled = false;
    wheel();
    // Unhandled, the tree scrolls down.
    EXPECT_LT(f.tree->OffsetY(), 0);
    EXPECT_EQ(wheels, 2);

    QMenu own;
    own.addAction(QStringLiteral("Own"));
    f.tree->SetPopupMenu(&own);
    bool popupHandled = true;
    std::vector<QPoint> popups;
    f.tree->OnContextPopup = [&](TBaseLazyTree&, QPoint p, bool& handled) {
        popups.push_back(p);
        // A handled popup shows no menu.
        handled = popupHandled;
    };
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, b, f.view()->mapToGlobal(b));
    // The mouse request is handled, so the own menu stays closed.
    QApplication::sendEvent(f.view(), &menuEvent);
    EXPECT_FALSE(own.isVisible());
    popupHandled = false;
    // The key request goes through to the own menu.
    QTest::keyClick(f.tree.get(), Qt::Key_Menu);
    EXPECT_TRUE(own.isVisible());
    own.close();
    // The mouse request carries its point and the key request carries (-1, -1).
    EXPECT_EQ(popups, (std::vector<QPoint>{b, QPoint(-1, -1)}));

    std::vector<std::string> control;
    f.tree->OnEnter = [&](TBaseLazyTree&) { control.push_back("Enter"); };
    f.tree->OnExit = [&](TBaseLazyTree&) { control.push_back("Exit"); };
    f.tree->OnResize = [&](TBaseLazyTree&) { control.push_back("Resize"); };
    // Focus out and in, then a resize, in that order.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(f.tree.get(), &out);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(f.tree.get(), &in);
    f.tree->resize(f.tree->width() + 10, f.tree->height());
    EXPECT_EQ(control, (std::vector<std::string>{"Exit", "Enter", "Resize"}));
}

TEST(TreeHot, TheHotNodeFollowsTheLabelAndLeavesWithTheMouse)
{
    InputTree f;
    std::vector<std::string> log;
    f.tree->OnHotChange = [&](TBaseLazyTree&, PLazyNode from, PLazyNode to) {
        log.push_back(f.name(from) + ">" + f.name(to));
    };
    // The first move over B's label makes B hot.
    f.move(f.labelPoint(f["B"]), Qt::NoButton);
    // A move to another pixel of the same label is expected to log nothing; the following entries
    // show where the hot node changed.
    f.move(f.labelPoint(f["B"]) + QPoint(2, 0), Qt::NoButton);
    // The indentation of C does not count, so B stops being hot.
    f.move(f.rowPoint(f["C"], 2), Qt::NoButton);  // the indentation makes no node hot
    // C's label makes C hot.
    f.move(f.labelPoint(f["C"]), Qt::NoButton);
    QEvent leave(QEvent::Leave);
    // Leaving the viewport clears the hot node.
    QApplication::sendEvent(f.view(), &leave);
    EXPECT_EQ(log, (std::vector<std::string>{"nil>B", "B>nil", "nil>C", "C>nil"}));
    EXPECT_EQ(f.tree->HotNode(), nullptr);
}

// A handler that throws stops at the tree and leaves nothing pending for the next event.
struct FailureCase {
    // The case name becomes the test name through CaseName.
    std::string name;
    // Installs a throwing handler and sends the input that calls it.
    std::function<void(InputTree&)> act;
};

class TreeInputFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TreeInputFailure, LeavesNoPendingState)
{
    InputTree f;
    // Editing and height resizing are on, so the edit and track states can arise.
    f.tree->SetMiscOptions(f.tree->options().MiscOptions
                           + TLTMiscOptions{toEditable, toNodeHeightResize});
    GetParam().act(f);
    EXPECT_FALSE(f.tree->lastHandlerError().isEmpty());
    // Every state that waits for a later event. None may survive the failure.
    const TLazyTreeStates pending{
        tsDrawSelPending,  tsDrawSelecting,          tsClearPending,
        tsEditPending,     tsNodeHeightTrackPending, tsMouseCheckPending,
        tsKeyCheckPending, tsToggleFocusedSelection, tsIncrementalSearchPending};
    EXPECT_FALSE(f.tree->TreeStates().intersects(pending))
        << std::hex << (f.tree->TreeStates().bits() & pending.bits());
    EXPECT_EQ(f.tree->checkNode(), nullptr);
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
    // No box may stay drawn pressed.
    for (PLazyNode n = f.tree->GetFirst(); n; n = f.tree->GetNext(n)) {
        EXPECT_NE(n->CheckState, csUncheckedPressed);
        EXPECT_NE(n->CheckState, csCheckedPressed);
    }
}

void throwOnFocus(InputTree& f)
{
    // Throws when the focus is about to change.
    f.tree->OnFocusChanging = [](TBaseLazyTree&, PLazyNode, PLazyNode, TColumnIndex, TColumnIndex,
                                 bool&) { throw std::runtime_error("owner"); };
}

const std::vector<FailureCase> kFailureCases = {
    {"FocusRefusedByThrowingAtButtonDown",
     [](InputTree& f) {
         throwOnFocus(f);
         // A press on C's label tries to focus C.
         QTest::mousePress(f.view(), Qt::LeftButton, {}, f.labelPoint(f["C"]));
     }},
    {"CheckingThrowsAtButtonDown",
     [](InputTree& f) {
         f.tree->OnChecking = [](LazyTreeModel&, PLazyNode, TCheckState&, bool&) {
             throw std::runtime_error("owner");
         };
         // Indent plus margin plus 3 lands on the check box of a top-level row.
         QTest::mousePress(f.view(), Qt::LeftButton, {},
                           f.rowPoint(f["C"], f.tree->Indent() + f.tree->Margin() + 3));
     }},
    {"SelectionThrowsWhileTheBandMoves",
     [](InputTree& f) {
         const int x = f.tree->viewport()->width() - 10;
         // Starts a band in B's empty part before the handler is set.
         QTest::mousePress(f.view(), Qt::LeftButton, {}, f.rowPoint(f["B"], x));
         f.tree->OnAddToSelection = [](LazyTreeModel&, PLazyNode) {
             throw std::runtime_error("owner");
         };
         // The band grows over C .. E and calls the handler.
         f.move(f.labelPoint(f["E"]));
     }},
    {"DeselectionThrowsWhileACtrlBandMoves",
     [](InputTree& f) {
         // Everything is selected, so the Ctrl band deselects.
         f.tree->SelectAll(true);
         const int x = f.tree->viewport()->width() - 10;
         QTest::mousePress(f.view(), Qt::LeftButton, Qt::ControlModifier, f.rowPoint(f["B"], x));
         f.tree->OnRemoveFromSelection = [](LazyTreeModel&, PLazyNode) {
             throw std::runtime_error("owner");
         };
         f.move(f.labelPoint(f["E"]), Qt::LeftButton, Qt::ControlModifier);
     }},
    {"FocusThrowsOnAKey",
     [](InputTree& f) {
         throwOnFocus(f);
         QTest::keyClick(f.tree.get(), Qt::Key_Down, Qt::ShiftModifier);
     }},
    {"SearchCharacterThrows",
     [](InputTree& f) {
         // Throws as the search becomes pending for the typed character.
         f.tree->OnStateChange = [](LazyTreeModel&, TLazyTreeStates enter, TLazyTreeStates) {
             if (enter.contains(tsIncrementalSearchPending))
                 throw std::runtime_error("owner");
         };
         QTest::keyClick(f.tree.get(), Qt::Key_X);
     }},
    {"HeightTrackingThrows",
     [](InputTree& f) {
         f.fixedColumn();
         // Throws from the tracking handler once the move starts tracking.
         f.tree->OnNodeHeightTracking = [](TBaseLazyTree&, PLazyNode, TColumnIndex,
                                           Qt::KeyboardModifiers, QPoint&, QPoint,
                                           bool&) { throw std::runtime_error("owner"); };
         const QRect b = f.tree->GetDisplayRect(f["B"], NoColumn, false);
         const QPoint start(60, b.top() + b.height() - 1);
         QTest::mousePress(f.view(), Qt::LeftButton, {}, start);
         // The 10-pixel move turns the pending track into tracking.
         f.move(start + QPoint(0, 10));
         QTest::mouseRelease(f.view(), Qt::LeftButton, {}, start + QPoint(0, 10));
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeInputFailure, ::testing::ValuesIn(kFailureCases), CaseName());

TEST(TreeTimers, EachIdDoesItsOwnWork)
{
    InputTree f;
    // 7 ends a search.
    f.tree->SetTreeStates(f.tree->TreeStates() + TLazyTreeStates{tsIncrementalSearching});
    f.tree->fireTimer(TBaseLazyTree::SearchTimer);
    EXPECT_FALSE(f.tree->TreeStates().contains(tsIncrementalSearching));
    // 4 turns a pending scroll into scrolling and keeps running.
    f.tree->SetTreeStates(f.tree->TreeStates() + TLazyTreeStates{tsScrollPending});
    // A pending scroll becomes scrolling, and the timer keeps running.
    f.tree->fireTimer(TBaseLazyTree::ScrollTimer);
    EXPECT_TRUE(f.tree->TreeStates().contains(tsScrolling));
    EXPECT_FALSE(f.tree->TreeStates().contains(tsScrollPending));
    EXPECT_TRUE(f.tree->timerActive(TBaseLazyTree::ScrollTimer));
    // Button-up stops it again.
    QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.labelPoint(f["B"]));
    EXPECT_FALSE(f.tree->TreeStates().contains(tsScrolling));
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::ScrollTimer));
    // 2 edits only while an edit is pending.
    f.tree->fireTimer(TBaseLazyTree::EditTimer);
    EXPECT_EQ(f.tree->edits, 0);
    f.tree->SetTreeStates(f.tree->TreeStates() + TLazyTreeStates{tsEditPending});
    // With a pending edit, one edit follows and the pending state clears.
    f.tree->fireTimer(TBaseLazyTree::EditTimer);
    EXPECT_EQ(f.tree->edits, 1);
    EXPECT_FALSE(f.tree->TreeStates().contains(tsEditPending));
    // 8 follows a change of the system's theme and takes the new look once, then stops.
    QEvent theme(QEvent::ThemeChange);
    // A theme change starts its timer and sets tsUseThemes.
    QApplication::sendEvent(f.tree.get(), &theme);
    EXPECT_TRUE(f.tree->timerActive(TBaseLazyTree::ThemeChangedTimer));
    EXPECT_TRUE(f.tree->TreeStates().contains(tsUseThemes));
    // One tick and the timer stops.
    f.tree->fireTimer(TBaseLazyTree::ThemeChangedTimer);
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::ThemeChangedTimer));
}

TEST(TreeCursor, HotNodesShowTheHotCursorAndTheOwnerHasTheLastWord)
{
    InputTree f;
    const QPoint label = f.labelPoint(f["B"]);
    // The hot cursor is a pointing hand.
    f.tree->SetHotCursor(Qt::PointingHandCursor);
    // B becomes hot before hot tracking is turned on.
    f.move(label, Qt::NoButton);
    // Without hot tracking the hot cursor is not used.
    EXPECT_EQ(f.tree->cursorAt(label), Qt::ArrowCursor);
    f.tree->SetPaintOptions(f.tree->options().PaintOptions + TLTPaintOptions{toHotTrack});
    // With hot tracking the same point reports the hand.
    EXPECT_EQ(f.tree->cursorAt(label), Qt::PointingHandCursor);
    // The viewport's cursor changes only on the next move.
    EXPECT_EQ(f.view()->cursor().shape(), Qt::ArrowCursor);
    f.move(label + QPoint(1, 0), Qt::NoButton);
    EXPECT_EQ(f.view()->cursor().shape(), Qt::PointingHandCursor);
    // The owner's handler overrides the shape last.
    f.tree->OnGetCursor = [](TBaseLazyTree&, Qt::CursorShape& shape) { shape = Qt::WaitCursor; };
    EXPECT_EQ(f.tree->cursorAt(label), Qt::WaitCursor);
}

TEST(TreeHot, FreeingTheHotNodeForgetsIt)
{
    InputTree f;
    std::vector<std::string> log;
    f.tree->OnHotChange = [&](TBaseLazyTree&, PLazyNode from, PLazyNode to) {
        log.push_back(f.name(from) + ">" + f.name(to));
    };
    // B becomes hot.
    f.move(f.labelPoint(f["B"]), Qt::NoButton);
    ASSERT_EQ(f.tree->HotNode(), f["B"]);
    // B is erased from `names`, so a later report of the freed pointer would print "?" rather than
    // B.
    f.names.erase(f["B"]);
    // Deleting the hot node clears the hot node without an event.
    f.tree->DeleteNode(f["B"]);
    EXPECT_EQ(f.tree->HotNode(), nullptr);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.view(), &leave);
    // The freed node is never handed out again.
    EXPECT_EQ(log, (std::vector<std::string>{"nil>B"}));
}

TEST(TreeHot, TheHotNodeFollowsAScrollUnderARestingMouse)
{
    InputTree f;
    const QPoint p = f.labelPoint(f["B"]);
    // The cursor goes far away again afterwards, so that no later window finds it inside.
    struct CursorBack {
        // Moves the cursor far off the screen when the test ends, even after GTEST_SKIP or a
        // failed ASSERT.
        ~CursorBack() { QCursor::setPos(QPoint(-10000, -10000)); }
    } back;
    QCursor::setPos(f.view()->mapToGlobal(p));
    // If the platform ignores setPos, the resting mouse cannot be set up, and the test skips.
    if (f.view()->mapFromGlobal(QCursor::pos()) != p)
        GTEST_SKIP() << "the platform does not move the cursor";
    // Marks the viewport as under the mouse so the tree trusts the cursor position.
    f.view()->setAttribute(Qt::WA_UnderMouse);
    f.move(p, Qt::NoButton);
    ASSERT_EQ(f.tree->HotNode(), f["B"]);
    // Scrolling one 18-pixel row brings C under the resting cursor, and it becomes hot.
    f.tree->SetOffsetY(-18);
    EXPECT_EQ(f.tree->HotNode(), f["C"]);
}

}  // namespace
}  // namespace zfw::test
