// Every navigation key under every modifier combination, from a set of starting states: where
// the focus goes (node and column), what is selected, the offsets, whether the branch A is
// still expanded and whether the tree took the key. The expected rows live in
// tests/data/tree/navigation-keys/<state>.txt; they were recorded from the tree's keyboard
// handling as it stood, so that a rework of how keys are dispatched keeps every move.
// ZFW_UPDATE_GOLDEN=1 writes them anew.

#include "support/CaseName.h"
#include "support/Files.h"

#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesKeyMap.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zfw::test {
namespace {

// A(A0 A1 A2) expanded, then B .. T collapsed leaves: 23 rows of 18 pixels in a client of
// about 8 rows, multi-select, check boxes, Tab kept by the tree. The focus starts on A0, the
// only selected node and the range anchor.
struct KeyTree {
    std::unique_ptr<TLazyStringTree> tree = std::make_unique<TLazyStringTree>();
    std::map<std::string, PLazyNode> byName;
    std::map<PLazyNode, std::string> names;

    KeyTree()
    {
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetMiscOptions(tree->options().MiscOptions + TLTMiscOptions{toCheckSupport});
        tree->SetSelectionOptions({toMultiSelect});
        tree->SetAnimationDuration(0);
        tree->SetWantTabs(true);
        add("A", nullptr);
        for (const char* n : {"A0", "A1", "A2"})
            add(n, byName["A"]);
        for (char c = 'B'; c <= 'T'; ++c)
            add(std::string(1, c), nullptr);
        tree->SetExpanded(byName["A"], true);
        tree->resize(240, 8 * 18 + 2 * tree->frameWidth());
        tree->show();
        QApplication::processEvents();
        tree->setFocus();
        tree->SetFocusedNode(byName["A0"]);
        tree->AddToSelection(byName["A0"]);
    }
    void add(const std::string& name, PLazyNode parent)
    {
        PLazyNode n = tree->AddChild(parent);
        tree->SetCheckType(n, ctCheckBox);
        byName[name] = n;
        names[n] = name;
    }
    PLazyNode operator[](const std::string& name) { return byName.at(name); }
    std::string name(PLazyNode n) const
    {
        auto it = names.find(n);
        return n ? (it == names.end() ? "?" : it->second) : "nil";
    }
    // Four columns of 120 pixels, wider than the client, so that keys may scroll sideways.
    void addColumns()
    {
        TLazyTreeColumns& columns = tree->Header().Columns();
        for (int i = 0; i < 4; ++i)
            columns.Add().SetWidth(120);
        columns[2].SetOptions(columns[2].Options() - TLTColumnOptions{coAllowFocus});
        QApplication::processEvents();
    }
    void press(int key, Qt::KeyboardModifiers mods)
    {
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(tree.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(tree.get(), &up);
    }
    // The outcome of one key: focus, column, selection, offsets, branch A, taken.
    std::string outcome(bool accepted) const
    {
        std::string sel;
        for (PLazyNode n = tree->GetFirstSelected(); n; n = tree->GetNextSelected(n))
            sel += (sel.empty() ? "" : " ") + name(n);
        return "focus " + name(tree->FocusedNode()) + " col "
               + std::to_string(tree->FocusedColumn()) + " sel [" + sel + "] off "
               + std::to_string(tree->OffsetX()) + "," + std::to_string(tree->OffsetY())
               + (byName.empty()                   ? " A gone"
                  : tree->Expanded(byName.at("A")) ? " A+"
                                                   : " A-")
               + (accepted ? " taken" : " left");
    }
};

struct StartState {
    std::string name;
    std::function<void(KeyTree&)> setup;
};

const std::vector<StartState> kStates = {
    {"FocusOnAFirstChild", nullptr},
    {"FocusOnAnExpandedParent",
     [](KeyTree& f) {
         f.tree->ClearSelection();
         f.tree->SetFocusedNode(f["A"]);
         f.tree->AddToSelection(f["A"]);
     }},
    {"FocusOnACollapsedParent",
     [](KeyTree& f) {
         f.tree->SetExpanded(f["A"], false);
         f.tree->ClearSelection();
         f.tree->SetFocusedNode(f["A"]);
         f.tree->AddToSelection(f["A"]);
     }},
    {"FocusOnTheLastRow",
     [](KeyTree& f) {
         f.tree->ClearSelection();
         f.tree->SetFocusedNode(f["T"]);
         f.tree->AddToSelection(f["T"]);
     }},
    {"NothingFocused",
     [](KeyTree& f) {
         f.tree->ClearSelection();
         f.tree->SetFocusedNode(nullptr);
     }},
    // Shift+Down twice: the anchor A0, the focus A2, A0 to A2 selected.
    {"ARangeBelowTheAnchor",
     [](KeyTree& f) {
         f.press(Qt::Key_Down, Qt::ShiftModifier);
         f.press(Qt::Key_Down, Qt::ShiftModifier);
     }},
    // Shift+Up from the middle of the rows: the range lies above the anchor.
    {"ARangeAboveTheAnchor",
     [](KeyTree& f) {
         f.tree->ClearSelection();
         f.tree->SetFocusedNode(f["D"]);
         f.tree->AddToSelection(f["D"]);
         f.press(Qt::Key_Up, {});
         f.press(Qt::Key_Down, {});
         f.press(Qt::Key_Up, Qt::ShiftModifier);
         f.press(Qt::Key_Up, Qt::ShiftModifier);
     }},
    {"SingleSelection", [](KeyTree& f) { f.tree->SetSelectionOptions({}); }},
    {"RightToLeft", [](KeyTree& f) { f.tree->setLayoutDirection(Qt::RightToLeft); }},
    {"Editing",
     [](KeyTree& f) { f.tree->SetTreeStates(f.tree->TreeStates() + TLazyTreeStates{tsEditing}); }},
    {"IncrementalSearching",
     [](KeyTree& f) {
         f.tree->SetIncrementalSearch(isAll);
         f.press(Qt::Key_X, {});
     }},
    {"ColumnsWithExtendedFocus",
     [](KeyTree& f) {
         f.addColumns();
         f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                     + TLTSelectionOptions{toExtendedFocus});
         f.tree->SetFocusedColumn(1);
     }},
    {"ColumnsAsAGrid",
     [](KeyTree& f) {
         f.addColumns();
         f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                     + TLTSelectionOptions{toExtendedFocus});
         f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toGridExtensions});
         f.tree->SetFocusedColumn(1);
     }},
    {"ColumnsAsAGridScrolledRightToLeft",
     [](KeyTree& f) {
         f.tree->setLayoutDirection(Qt::RightToLeft);
         f.addColumns();
         f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                     + TLTSelectionOptions{toExtendedFocus, toFullRowSelect});
         f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toGridExtensions});
         f.tree->SetFocusedColumn(3);
         f.tree->SetOffsetY(-100);
     }},
    {"Empty",
     [](KeyTree& f) {
         f.tree->Clear();
         f.byName.clear();
         f.names.clear();
     }},
};

const std::pair<int, const char*> kKeys[] = {
    {Qt::Key_Up, "Up"},       {Qt::Key_Down, "Down"},       {Qt::Key_Left, "Left"},
    {Qt::Key_Right, "Right"}, {Qt::Key_Home, "Home"},       {Qt::Key_End, "End"},
    {Qt::Key_PageUp, "PgUp"}, {Qt::Key_PageDown, "PgDn"},   {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Tab, "Tab"},     {Qt::Key_Backtab, "Backtab"},
};

const std::pair<Qt::KeyboardModifiers, const char*> kModifiers[] = {
    {{}, ""},
    {Qt::ShiftModifier, "Shift+"},
    {Qt::ControlModifier, "Ctrl+"},
    {Qt::AltModifier, "Alt+"},
    {Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+"},
    {Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+"},
    {Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+"},
};

class TreeNavigationKeys : public ::testing::TestWithParam<StartState> {};

TEST_P(TreeNavigationKeys, MoveFocusAndSelectionAsRecorded)
{
    const StartState& state = GetParam();
    std::vector<std::string> got;
    for (const auto& [key, keyName] : kKeys) {
        for (const auto& [mods, modsName] : kModifiers) {
            KeyTree f;
            if (state.setup)
                state.setup(f);
            QKeyEvent down(QEvent::KeyPress, key, mods);
            QApplication::sendEvent(f.tree.get(), &down);
            const bool accepted = down.isAccepted();
            QKeyEvent up(QEvent::KeyRelease, key, mods);
            QApplication::sendEvent(f.tree.get(), &up);
            got.push_back(std::string(modsName) + keyName + " -> " + f.outcome(accepted));
            EXPECT_EQ(f.tree->checkConsistency().toStdString(), "") << got.back();
        }
    }
    const QString path = QStringLiteral(ZFW_TEST_DATA_DIR "/tree/navigation-keys/")
                         + QString::fromStdString(state.name) + QStringLiteral(".txt");
    std::string text;
    for (const std::string& line : got)
        text += line + "\n";
    if (qEnvironmentVariableIsSet("ZFW_UPDATE_GOLDEN")) {
        ASSERT_TRUE(writeFile(path, QByteArray::fromStdString(text)));
    }
    const QList<QByteArray> want = readFile(path).split('\n');
    ASSERT_GE(want.size(), qsizetype(got.size())) << "no recorded rows in " << path.toStdString();
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], want[qsizetype(i)].toStdString());
}

INSTANTIATE_TEST_SUITE_P(States, TreeNavigationKeys, ::testing::ValuesIn(kStates), CaseName());

// A key added to the map without a recorded row would go unchecked; so would a recorded key
// that the map lost.
TEST(TreeNavigationKeyMap, HoldsExactlyTheRecordedKeys)
{
    for (const TLTNavigationKey& row : navigationKeys()) {
        EXPECT_TRUE(std::any_of(std::begin(kKeys), std::end(kKeys),
                                [&](const auto& k) { return k.first == row.key; }))
            << "key " << row.key << " is in the map but not recorded";
        EXPECT_EQ(findNavigationKey(row.key), &row);
    }
    for (const auto& [key, keyName] : kKeys)
        EXPECT_NE(findNavigationKey(key), nullptr) << keyName;
    EXPECT_EQ(navigationKeys().size(), std::size(kKeys));
    EXPECT_EQ(findNavigationKey(Qt::Key_Space), nullptr);
}

}  // namespace
}  // namespace zfw::test
