// Incremental search as the user types: which node gets the focus, what the buffer holds, which
// nodes were compared and how often the tree beeps.

#include "support/CaseName.h"
#include "support/FakeBeeper.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// Records the nodes the search compares, in order.
class SearchTree : public TLazyStringTree {
public:
    std::vector<PLazyNode> compared;
    std::vector<int> searchTimerStarts;  // the interval of each start of timer 7
    // Runs the tree's timer handler directly, so a test can end a search timeout without waiting
    // for it.
    void fireTimer(int id) { DoTimer(id); }
    // Records the interval only for the search timer and then forwards the call, so the real timer
    // still starts and `timerActive` checks still see it.
    void StartNoticeTimer(int id, int ms) override
    {
        if (id == SearchTimer)
            searchTimerStarts.push_back(ms);
        TLazyStringTree::StartNoticeTimer(id, ms);
    }

protected:
    // Logs each node before delegating, so the search result is unchanged; `comparedNames` turns
    // this log into the expected string.
    int DoIncrementalSearch(PLazyNode node, const QString& text) override
    {
        compared.push_back(node);
        return TLazyStringTree::DoIncrementalSearch(node, text);
    }
};

// apple (with the collapsed child acorn), banana, apricot, cherry, almond; the texts are the
// names. Search over all nodes from the focused one, forward, by default.
struct SearchFixture {
    std::unique_ptr<SearchTree> tree = std::make_unique<SearchTree>();
    std::shared_ptr<FakeBeeper> beeper = std::make_shared<FakeBeeper>();
    std::map<std::string, PLazyNode> byName;
    std::map<PLazyNode, std::string> names;

    SearchFixture()
    {
        // With automatic sorting off, the nodes keep the order they were added in, and every
        // expected focus and comparison in the table depends on that order.
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetAnimationDuration(0);
        // The fake beeper counts beeps in `beeps` rather than sounding them; the tests compare
        // that count.
        tree->SetBeeper(beeper);
        tree->SetIncrementalSearch(isAll);
        // Each node's text is its name, and a node missing from `names` gets an empty text. After
        // apricot is erased in `AFreedLastHitIsForgotten`, apricot is such a node.
        tree->OnGetText = [this](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType,
                                 QString& text) {
            const auto it = names.find(n);
            text = it == names.end() ? QString() : QString::fromStdString(it->second);
        };
        // With acorn under apple, the search order over all nodes is apple, acorn, banana,
        // apricot, cherry, almond.
        for (const char* n : {"apple", "banana", "apricot", "cherry", "almond"})
            add(n, nullptr);
        // Nothing expands apple, so acorn stays collapsed; the `isAll` and `isVisibleOnly` cases
        // differ only because of this child.
        add("acorn", byName["apple"]);
        // The tree is shown and pending events are processed before it takes the focus, so the key
        // clicks sent later reach it.
        tree->resize(240, 200);
        tree->show();
        QApplication::processEvents();
        tree->setFocus();
    }
    void add(const std::string& name, PLazyNode parent)
    {
        PLazyNode n = tree->AddChild(parent);
        byName[name] = n;
        names[n] = name;
    }
    // A null node prints as "nil", which the table uses for "no focus"; a node unknown to `names`
    // makes `at` throw.
    std::string name(PLazyNode n) const { return n ? names.at(n) : "nil"; }
    std::string comparedNames() const
    {
        std::string s;
        for (PLazyNode n : tree->compared)
            s += (s.empty() ? "" : " ") + name(n);
        return s;
    }
    // Letters are typed; '<' is Backspace.
    void type(const std::string& keys)
    {
        // Each character is sent as one key click.
        for (char c : keys) {
            if (c == '<')
                QTest::keyClick(tree.get(), Qt::Key_Backspace);
            else
                QTest::keyClick(tree.get(), c);
        }
    }
};

// One table row gives the search settings, the starting focus, the keys, and the focus, buffer,
// beep count and comparisons expected afterwards.
struct SearchCase {
    std::string name;
    TLTIncrementalSearch filter;
    TLTSearchStart start;
    TLTSearchDirection direction;
    std::string focused;  // before typing; "" none
    std::string keys;
    std::string expectFocused;
    std::string expectBuffer;
    int expectBeeps;
    std::string expectCompared;  // of the last key; "*" not compared
};

// Example, `AFindsTheNextA`: the focus is on banana, and forward from the focused node the first
// node compared is apricot. It matches "a", so the focus moves there after one comparison and
// without a beep.
const SearchCase kSearchCases[] = {
    {"AFindsTheNextA", isAll, ssFocusedNode, sdForward, "banana", "a", "apricot", "a", 0,
     "apricot"},
    {"AAgainStepsOn", isAll, ssFocusedNode, sdForward, "banana", "aa", "almond", "a", 0,
     "apricot cherry almond"},
    {"AAgainWrapsToTheTop", isAll, ssFocusedNode, sdForward, "banana", "aaa", "apple", "a", 0,
     "almond apple"},
    {"AAgainFindsCollapsedChildren", isAll, ssFocusedNode, sdForward, "banana", "aaaa", "acorn",
     "a", 0, "apple acorn"},
    {"ApStaysOnAMatchingNode", isAll, ssFocusedNode, sdForward, "banana", "ap", "apricot", "ap", 0,
     "apricot"},
    {"ApMovesOnWhenTheNodeDoesNotMatch", isAll, ssFocusedNode, sdForward, "banana", "al", "almond",
     "al", 0, "apricot cherry almond"},
    {"BackspaceSearchesBack", isAll, ssFocusedNode, sdForward, "banana", "al<", "apricot", "a", 0,
     "cherry apricot"},
    // An empty text matches no node: the focus stays on the last hit.
    {"BackspaceToAnEmptyTextKeepsTheHit", isAll, ssFocusedNode, sdForward, "apple", "b<", "banana",
     "", 1, "acorn apple almond cherry apricot banana"},
    {"BackspaceOnAnEmptyBufferOnlyWaits", isAll, ssFocusedNode, sdForward, "banana", "z<", "banana",
     "", 1, ""},
    {"VisibleOnlySkipsCollapsedChildren", isVisibleOnly, ssFocusedNode, sdForward, "banana", "aaaa",
     "apricot", "a", 0, "apple banana apricot"},
    {"VisibleOnlyNeverFindsACollapsedChild", isVisibleOnly, ssFocusedNode, sdForward, "apple", "ac",
     "apricot", "a", 1, "apricot cherry almond apple banana apricot"},
    {"AllFindsTheCollapsedChild", isAll, ssFocusedNode, sdForward, "apple", "ac", "acorn", "ac", 0,
     "acorn"},
    {"StartOverBeginsAtTheFirstNode", isAll, ssAlwaysStartOver, sdForward, "almond", "a", "apple",
     "a", 0, "apple"},
    {"StartOverBackwardBeginsAtTheLastNode", isAll, ssAlwaysStartOver, sdBackward, "apple", "a",
     "almond", "a", 0, "almond"},
    {"StartOverDoesNotWrap", isAll, ssAlwaysStartOver, sdForward, "cherry", "z", "cherry", "", 1,
     "apple acorn banana apricot cherry almond"},
    {"NoMatchBeepsOnceAndKeepsTheBuffer", isAll, ssFocusedNode, sdForward, "banana", "az",
     "apricot", "a", 1, "apricot cherry almond apple acorn banana apricot"},
    {"NoMatchWithoutFocusBeepsOnce", isAll, ssFocusedNode, sdForward, "", "z", "nil", "", 1,
     "apple acorn banana apricot cherry almond"},
};

// Each instance takes one row from `kSearchCases`.
class SearchTable : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTable, TypedKeysMoveTheFocus)
{
    const SearchCase& c = GetParam();
    SearchFixture f;
    f.tree->SetIncrementalSearch(c.filter);
    f.tree->SetIncrementalSearchStart(c.start);
    f.tree->SetIncrementalSearchDirection(c.direction);
    if (!c.focused.empty()) {
        // The start node is both focused and selected, so the later check of exactly one selected
        // node also proves that a hit replaces the old selection.
        f.tree->SetFocusedNode(f.byName.at(c.focused));
        f.tree->SetSelected(f.byName.at(c.focused), true);
    }
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        // Cleared before every key, so `expectCompared` covers only the last key. In
        // `AAgainStepsOn`, this is the second "a".
        f.tree->compared.clear();
        f.type(c.keys.substr(i, 1));
    }
    EXPECT_EQ(f.name(f.tree->FocusedNode()), c.expectFocused);
    EXPECT_EQ(f.tree->SearchBuffer().toStdString(), c.expectBuffer);
    EXPECT_EQ(f.beeper->beeps, c.expectBeeps);
    if (c.expectCompared != "*") {
        EXPECT_EQ(f.comparedNames(), c.expectCompared);
    }
    // A hit is the only selected node.
    if (c.expectFocused != "nil" && c.expectBeeps == 0 && !c.expectBuffer.empty()) {
        EXPECT_EQ(f.tree->SelectedCount(), 1u);
        EXPECT_TRUE(f.tree->Selected(f.tree->FocusedNode()));
    }
    // After every case the search sequence is still open and its timer is still running, because
    // no case fires the timeout.
    EXPECT_TRUE(f.tree->TreeStates().contains(tsIncrementalSearching));
    EXPECT_TRUE(f.tree->timerActive(TBaseLazyTree::SearchTimer));
    // The tree's consistency report must be empty.
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchTable, ::testing::ValuesIn(kSearchCases), CaseName());

TEST(IncrementalSearch, OffNeverSearchesNorStartsTheTimer)
{
    SearchFixture f;
    // With `isNone`, typing "a" must leave the focus on banana, compare nothing, start no timer
    // and keep the buffer empty.
    f.tree->SetIncrementalSearch(isNone);
    f.tree->SetFocusedNode(f.byName["banana"]);
    f.type("a");
    EXPECT_EQ(f.name(f.tree->FocusedNode()), "banana");
    EXPECT_TRUE(f.tree->compared.empty());
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::SearchTimer));
    EXPECT_EQ(f.tree->SearchBuffer(), QString());
}

TEST(IncrementalSearch, EachKeyRestartsTheTimerWithTheTreesTimeout)
{
    SearchFixture f;
    // Both keys of "az" start the timer with 250. The "z" finds nothing and beeps, yet it still
    // restarts the timer.
    f.tree->SetIncrementalSearchTimeout(250);
    f.tree->SetFocusedNode(f.byName["banana"]);
    f.type("az");
    EXPECT_EQ(f.tree->searchTimerStarts, (std::vector<int>{250, 250}));
    // Firing the timeout first closes the sequence that "az" opened, so the state check below
    // applies to the space key alone.
    f.tree->fireTimer(TBaseLazyTree::SearchTimer);
    // A search key without a character only restarts the timeout: nothing is compared and
    // no search sequence opens.
    f.tree->compared.clear();
    // A key press whose text is an empty string, unlike `QTest::keyClick`, which sends a
    // character.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString());
    QApplication::sendEvent(f.tree.get(), &space);
    EXPECT_EQ(f.tree->searchTimerStarts, (std::vector<int>{250, 250, 250}));
    EXPECT_TRUE(f.tree->compared.empty());
    EXPECT_FALSE(f.tree->TreeStates().contains(tsIncrementalSearching));
    // The focus is still where the "a" of "az" put it.
    EXPECT_EQ(f.name(f.tree->FocusedNode()), "apricot");
}

TEST(IncrementalSearch, VisibleOnlyStartsOverFromAFocusThatIsNotShown)
{
    // Hidden or filtered out, the focused node is no start: the search begins at the first
    // visible node instead of the one after it (apricot).
    for (const bool filter : {false, true}) {
        SearchFixture f;
        f.tree->SetIncrementalSearch(isVisibleOnly);
        f.tree->SetFocusedNode(f.byName["banana"]);
        if (filter)
            f.tree->SetFiltered(f.byName["banana"], true);
        else
            f.tree->SetVisible(f.byName["banana"], false);
        // The precondition: hiding or filtering banana must not move the focus, or the test would
        // not start from a focus that is not shown.
        ASSERT_EQ(f.tree->FocusedNode(), f.byName["banana"]);
        f.type("a");
        EXPECT_EQ(f.name(f.tree->FocusedNode()), "apple") << (filter ? "filtered" : "hidden");
    }
}

TEST(IncrementalSearch, TheTimeoutStartsANewText)
{
    SearchFixture f;
    f.tree->SetFocusedNode(f.byName["banana"]);
    f.type("a");
    ASSERT_EQ(f.name(f.tree->FocusedNode()), "apricot");
    // The timeout empties the buffer, closes the sequence and stops the timer.
    f.tree->fireTimer(TBaseLazyTree::SearchTimer);
    EXPECT_EQ(f.tree->SearchBuffer(), QString());
    EXPECT_FALSE(f.tree->TreeStates().contains(tsIncrementalSearching));
    EXPECT_FALSE(f.tree->timerActive(TBaseLazyTree::SearchTimer));
    // Without the timeout "ac" would be looked for.
    f.type("c");
    // With the buffer reset, "c" alone is searched for from apricot, and cherry is the next node
    // that matches.
    EXPECT_EQ(f.name(f.tree->FocusedNode()), "cherry");
    EXPECT_EQ(f.tree->SearchBuffer(), QStringLiteral("c"));
}

TEST(IncrementalSearch, ASynchronousUpdateStartsANewText)
{
    SearchFixture f;
    f.tree->SetFocusedNode(f.byName["banana"]);
    f.type("a");
    ASSERT_EQ(f.name(f.tree->FocusedNode()), "apricot");
    // An empty synchronous update pair is enough to clear both the buffer and the last hit.
    f.tree->BeginSynch();
    f.tree->EndSynch();
    EXPECT_EQ(f.tree->SearchBuffer(), QString());
    EXPECT_EQ(f.tree->LastSearchNode(), nullptr);
    // Without it "ac" would be looked for.
    f.type("c");
    EXPECT_EQ(f.name(f.tree->FocusedNode()), "cherry");
}

TEST(IncrementalSearch, AFreedLastHitIsForgotten)
{
    SearchFixture f;
    f.tree->SetFocusedNode(f.byName["banana"]);
    f.type("a");
    ASSERT_EQ(f.tree->LastSearchNode(), f.byName["apricot"]);
    // The start is switched to the last hit before deleting it, so the next search would begin at
    // the freed node if the tree had not forgotten it.
    f.tree->SetIncrementalSearchStart(ssLastHit);
    f.tree->DeleteNode(f.byName["apricot"]);
    // The freed pointer is dropped from the name map.
    f.names.erase(f.byName["apricot"]);
    EXPECT_EQ(f.tree->LastSearchNode(), nullptr);
    // The next letter starts over from the top instead of from the freed node.
    f.tree->compared.clear();
    f.type("a");
    EXPECT_EQ(f.name(f.tree->FocusedNode()), "apple");
    // Only apple is compared, so the search began at the top node.
    EXPECT_EQ(f.comparedNames(), "apple");
    EXPECT_EQ(f.tree->checkConsistency().toStdString(), "");
}

TEST(IncrementalSearch, TheOwnersCompareDecides)
{
    SearchFixture f;
    f.tree->SetFocusedNode(f.byName["banana"]);
    // The owner matches texts by their end.
    f.tree->OnIncrementalSearch = [&f](TBaseLazyTree&, PLazyNode n, const QString& text,
                                       int& result) {
        // Zero means a match for this handler. For "d" from banana, apricot and cherry give 1 and
        // almond gives 0, so the search ends on almond without a beep.
        result = QString::fromStdString(f.name(n)).endsWith(text) ? 0 : 1;
    };
    f.type("d");
    EXPECT_EQ(f.name(f.tree->FocusedNode()), "almond");
    EXPECT_EQ(f.beeper->beeps, 0);
}

TEST(IncrementalSearch, LastHitContinuesFromTheHitNotTheFocus)
{
    SearchFixture f;
    f.tree->SetIncrementalSearchStart(ssLastHit);
    f.tree->SetFocusedNode(f.byName["banana"]);
    f.type("a");
    // No hit exists yet, so `ssLastHit` begins at the top node, apple.
    ASSERT_EQ(f.name(f.tree->FocusedNode()), "apple");
    f.tree->SetFocusedNode(f.byName["cherry"]);
    f.type("a");
    // The second "a" continues from the hit apple to acorn, not from the new focus cherry, whose
    // next match would be almond.
    EXPECT_EQ(f.name(f.tree->FocusedNode()), "acorn");
}

TEST(IncrementalSearch, InitializedOnlyStartsOverFromAFocusThatIsNotInitialized)
{
    SearchFixture f;
    f.tree->SetIncrementalSearch(isInitializedOnly);
    f.tree->SetFocusedNode(f.byName["banana"]);
    // Inside an update the reset node stays uninitialised (ending the update measures the
    // rows, which initialises them again).
    f.tree->BeginUpdate();
    f.tree->ResetNode(f.byName["banana"]);
    ASSERT_EQ(f.tree->FocusedNode(), f.byName["banana"]);
    // The precondition: banana must be uninitialised while it has the focus, or the test would not
    // exercise this case.
    ASSERT_FALSE(f.byName["banana"]->has(vsInitialized));
    f.tree->compared.clear();
    f.type("a");
    // The update ends only after typing, so the search runs while banana is still uninitialised.
    f.tree->EndUpdate();
    // The search starts over at the first node, not one after the focused node (apricot).
    EXPECT_EQ(f.name(f.tree->FocusedNode()), "apple");
    EXPECT_EQ(f.comparedNames(), "apple");
}

}  // namespace
}  // namespace zfw::test
