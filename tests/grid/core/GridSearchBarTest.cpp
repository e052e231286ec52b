// The search bar's sequence against a recording host: the find options each setting adds,
// what a changed text, a step and the highlight button ask of the grid, in order.

#include "grid/core/GridSearchBar.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

struct ParamCase {
    std::string name;
    SearchBarSettings settings;
    SearchBarInput input;
    SearchBarStep step;
    SearchBarFind expected;
};

// Builds default settings with one change. Captureless lambdas convert to the function pointer, so
// each table row stays a single expression.
SearchBarSettings with(void (*set)(SearchBarSettings&))
{
    SearchBarSettings s;
    set(s);
    return s;
}

class GridSearchBarParams : public ::testing::TestWithParam<ParamCase> {};

TEST_P(GridSearchBarParams, OptionsPerSetting)
{
    const ParamCase& c = GetParam();
    // 5 is the column count. Preset column 4 is the last one kept, and column 5 or a negative
    // column gives -1 with no fnFindInPresetCol.
    EXPECT_EQ(searchBarFind(c.settings, c.input, c.step, 5), c.expected);
}

using S = SearchBarSettings;
using Step = SearchBarStep;
constexpr TFindParams kGo = fnAutoGoto;

// The second value of each expected pair is the preset column, or -1 when none applies. Input
// {"a", true} turns highlighting on, which adds fnIgnoreHTMLTags, and {"a", false, true} adds
// match case. Fixed cells and hidden rows are added only on the First step, and Previous adds
// fnBackward.
const ParamCase kParams[] = {
    {"Plain", {}, {"a"}, Step::First, {kGo, -1}},
    {"HighlightIgnoresTags", {}, {"a", true}, Step::First, {kGo | fnIgnoreHTMLTags, -1}},
    {"MatchCase", {}, {"a", false, true}, Step::First, {kGo | fnMatchCase, -1}},
    {"ActiveColumn",
     with([](S& s) { s.activeColumnOnly = true; }),
     {"a"},
     Step::Next,
     {kGo | fnFindInCurrentCol, -1}},
    {"MatchStart",
     with([](S& s) { s.matchStart = true; }),
     {"a"},
     Step::Next,
     {kGo | fnMatchStart, -1}},
    {"FixedCellsFirstOnly",
     with([](S& s) { s.fixedCells = true; }),
     {"a"},
     Step::First,
     {kGo | fnIncludeFixed, -1}},
    {"FixedCellsNotOnNext", with([](S& s) { s.fixedCells = true; }), {"a"}, Step::Next, {kGo, -1}},
    {"HiddenRowsFirstOnly",
     with([](S& s) { s.hiddenRows = true; }),
     {"a"},
     Step::First,
     {kGo | fnIncludeHiddenRows, -1}},
    {"HiddenRowsNotOnPrevious",
     with([](S& s) { s.hiddenRows = true; }),
     {"a"},
     Step::Previous,
     {kGo | fnBackward, -1}},
    {"LeftRight",
     with([](S& s) { s.direction = TSearchDirection::sdLeftRight; }),
     {"a"},
     Step::Previous,
     {kGo | fnDirectionLeftRight | fnBackward, -1}},
    {"PresetColumn",
     with([](S& s) { s.searchColumn = 4; }),
     {"a"},
     Step::First,
     {kGo | fnFindInPresetCol, 4}},
    {"PresetColumnPastTheGrid",
     with([](S& s) { s.searchColumn = 5; }),
     {"a"},
     Step::First,
     {kGo, -1}},
    {"PresetColumnNegative",
     with([](S& s) { s.searchColumn = -2; }),
     {"a"},
     Step::First,
     {kGo, -1}},
};

INSTANTIATE_TEST_SUITE_P(Table, GridSearchBarParams, ::testing::ValuesIn(kParams),
                         test::CaseName());

// Matches "a" at (1, 2) and (1, 4) in display order; writes down every call.
class RecordingHost : public SearchBarHost {
public:
    int colCount() const override { return 3; }
    // The return value decides whether the bar goes on with its own search: false stops it after
    // "edit".
    bool defaultSearch(const QString& text) override
    {
        calls.push_back("edit " + text.toStdString());
        return acceptDefault;
    }
    // Records the start row, with " back" for backward searches, so the tests can check where each
    // search began.
    QPoint find(QPoint start, const QString& text, const SearchBarFind& f) override
    {
        calls.push_back("find " + std::to_string(start.y())
                        + (f.params & fnBackward ? " back" : ""));
        if (text != QLatin1String("a"))
            return {-1, -1};
        // A start row below 0 means no cell yet. A forward search then starts before row 2, and a
        // backward one starts from 99, past both matches.
        const int from = start.y() < 0 ? ((f.params & fnBackward) ? 99 : -1) : start.y();
        if (f.params & fnBackward)
            return from > 4 ? QPoint(1, 4) : from > 2 ? QPoint(1, 2) : QPoint(-1, -1);
        // Forward: from row 2 gives row 4, and from row 4 it misses.
        return from < 2 ? QPoint(1, 2) : from < 4 ? QPoint(1, 4) : QPoint(-1, -1);
    }
    void hilight(int col, bool doCase, const QString& text) override
    {
        calls.push_back("hi " + std::to_string(col) + (doCase ? " case " : " ")
                        + text.toStdString());
    }
    void unHilight(int col) override { calls.push_back("unhi " + std::to_string(col)); }
    void scrollInView(QPoint cell) override { calls.push_back("show " + std::to_string(cell.y())); }
    void keepCurrentRowClear() override { calls.push_back("clear"); }
    void action(const QString&, QPoint cell, SearchBarStep step) override
    {
        // The names are indexed by the step's value, in the order first, previous, next.
        const char* names[] = {"first", "previous", "next"};
        calls.push_back(std::string("action ") + names[int(step)] + " " + std::to_string(cell.y()));
    }

    bool acceptDefault = true;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(GridSearchBar, TypingFindsFromTheFirstCellAndMissesTurnTheEditRed)
{
    RecordingHost host;
    GridSearchBar bar(host);
    // "ab" has no match, so the look is Miss and the cell stays (-1, -1). The action still runs
    // with row -1, but nothing is shown.
    EXPECT_EQ(bar.textChanged({}, {"ab"}), SearchBarLook::Miss);
    EXPECT_EQ(bar.searchCell(), QPoint(-1, -1));
    EXPECT_EQ(bar.textChanged({}, {"a"}), SearchBarLook::Normal);
    EXPECT_EQ(bar.searchCell(), QPoint(1, 2));
    // A found cell goes to the action before it is scrolled into view.
    EXPECT_EQ(host.calls, (Calls{"edit ab", "find -1", "action first -1", "edit a", "find -1",
                                 "action first 2", "show 2"}));
    host.calls.clear();
    // An empty text reaches only defaultSearch; no find, action or show follows.
    EXPECT_EQ(bar.textChanged({}, {""}), SearchBarLook::Normal);
    EXPECT_EQ(host.calls, (Calls{"edit "}));
}

TEST(GridSearchBar, StepsWalkOnAndStartOverAfterTheLast)
{
    RecordingHost host;
    GridSearchBar bar(host);
    QString last;
    bar.textChanged({}, {"a"});
    host.calls.clear();
    // From row 2, a forward step finds row 4 and the step back finds row 2 again.
    bar.step({}, {"a"}, false, last);
    EXPECT_EQ(bar.searchCell(), QPoint(1, 4));
    bar.step({}, {"a"}, true, last);
    EXPECT_EQ(bar.searchCell(), QPoint(1, 2));
    // Forwards the view is corrected after the cell is shown, backwards before.
    EXPECT_EQ(host.calls, (Calls{"find 2", "show 4", "clear", "action next 4", "find 4 back",
                                 "clear", "show 2", "action previous 2"}));
    // Row 4 is the last match, so the second forward step misses and resets the cell to (-1, -1).
    bar.step({}, {"a"}, false, last);
    bar.step({}, {"a"}, false, last);
    EXPECT_EQ(bar.searchCell(), QPoint(-1, -1));
    // With no cell, the search starts from -1 again and finds row 2.
    bar.step({}, {"a"}, false, last);
    EXPECT_EQ(bar.searchCell(), QPoint(1, 2));
}

TEST(GridSearchBar, AnEmptyTextDoesNotStep)
{
    RecordingHost host;
    GridSearchBar bar(host);
    QString last;
    bar.textChanged({}, {"a"});
    host.calls.clear();
    bar.step({}, {""}, false, last);
    bar.step({}, {""}, true, last);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(bar.searchCell(), QPoint(1, 2));
}

TEST(GridSearchBar, WithoutAutoSearchANewTextStartsFromTheFirstCell)
{
    RecordingHost host;
    GridSearchBar bar(host);
    SearchBarSettings manual;
    manual.autoSearch = false;
    QString last = QStringLiteral("a");
    // With autoSearch off, a changed text asks nothing of the grid and reports Unchanged; only
    // steps search.
    EXPECT_EQ(bar.textChanged(manual, {"a"}), SearchBarLook::Unchanged);
    bar.step(manual, {"a"}, false, last);
    bar.step(manual, {"a"}, false, last);
    EXPECT_EQ(bar.searchCell(), QPoint(1, 4));
    host.calls.clear();
    // A text that differs from last is stored in last and searched from the first cell, not from
    // the current row 4.
    bar.step(manual, {"b"}, false, last);
    EXPECT_EQ(last, QStringLiteral("b"));
    EXPECT_EQ(host.calls.front(), "find -1");
    host.calls.clear();
    // Going back to "a" also differs from last, which is now "b", so this step again starts from
    // -1.
    bar.step(manual, {"a"}, false, last);
    EXPECT_EQ(host.calls.front(), "find -1");
    EXPECT_EQ(bar.searchCell(), QPoint(1, 2));
}

TEST(GridSearchBar, ApplicationTakesTheSearchOver)
{
    RecordingHost host;
    // With false, defaultSearch refuses, so textChanged stops after "edit a" and the grid is not
    // searched.
    host.acceptDefault = false;
    GridSearchBar bar(host);
    EXPECT_EQ(bar.textChanged({}, {"a"}), SearchBarLook::Unchanged);
    EXPECT_EQ(host.calls, (Calls{"edit a"}));
}

TEST(GridSearchBar, HighlightsFollowTheText)
{
    RecordingHost host;
    GridSearchBar bar(host);
    SearchBarSettings column;
    column.searchColumn = 1;
    // With highlighting on preset column 1, the old marks in that column are removed before the
    // search. The new marks are set after the cell is shown, and "case" is passed on.
    bar.textChanged(column, {"a", true, true});
    EXPECT_EQ(host.calls,
              (Calls{"edit a", "unhi 1", "find -1", "action first 2", "show 2", "hi 1 case a"}));
    host.calls.clear();
    bar.textChanged(column, {"", true});
    EXPECT_EQ(host.calls, (Calls{"edit ", "unhi 1", "unhi 1"}));
    host.calls.clear();
    // Always highlighting removes the old marks before the search reads the cells.
    SearchBarSettings always;
    always.alwaysHighLight = true;
    bar.textChanged(always, {"zz"});
    // Without a preset column the marks are removed over column -1. "zz" misses, so the action
    // gets row -1 and nothing is shown.
    EXPECT_EQ(host.calls, (Calls{"edit zz", "unhi -1", "find -1", "action first -1"}));
    host.calls.clear();
    // Turning highlighting on marks over column -1 and turning it off removes the marks. Turning
    // it on with an empty text records nothing.
    bar.highlightToggled({}, {"a", true});
    bar.highlightToggled({}, {"a", false});
    bar.highlightToggled({}, {"", true});
    EXPECT_EQ(host.calls, (Calls{"hi -1 a", "unhi -1"}));
}

}  // namespace
}  // namespace zfw
