// Drag and drop of the tree: the proposed effect, the drop mode under the pointer, expanding a
// hovered node, scrolling at the edges, drags of nodes with their data within one tree and
// between two, foreign and failing drops, the drag picture, and wheel panning.

#include "tree/LazyTreesClipboard.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesDrag.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesHint.h"
#include "tree/LazyTreesString.h"
#include "tree/LazyTreesUtils.h"

#include "NumberedNodes.h"
#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIODevice>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// The using-declaration in the public section makes the base's DoTimer callable here, so tests
// fire the expand and scroll timers at chosen moments instead of waiting for real time to pass.
class DragTree : public TLazyStringTree {
public:
    using TBaseLazyTree::DoTimer;
};

// Runs a drag by handing the data to a drop function instead of the platform's loop.
struct FakeDragLoop final : IDragLoop {
    // When set, it plays the drop target and its return value becomes what exec reports; left
    // empty, exec reports 0 without any drop taking place.
    std::function<int(const QMimeData&)> drop;
    // Counts exec calls, so a test can tell that a drag reached the loop, or that a pending one
    // has not started yet.
    int calls = 0;
    // The allowedEffects of the last exec, kept for checks after the drag has returned.
    int allowed = 0;
    // The last drag's picture and the data's format list are copied because exec owns the data and
    // destroys it when it returns.
    QPixmap picture;
    QStringList formats;

    // Takes ownership of the data, so anything a test inspects afterwards must be copied before
    // the function ends.
    int exec(QWidget*, std::unique_ptr<QMimeData> data, const QPixmap& pic, QPoint,
             int allowedEffects) override
    {
        ++calls;
        allowed = allowedEffects;
        picture = pic;
        formats = data->formats();
        // drop gets a reference that stays valid only for this call, so the tree's drop must
        // finish inside it.
        return drop ? drop(*data) : 0;
    }
};

// Enter, move and drop at p on the tree's viewport, as the platform delivers them; the
// effect the drop answered (0 when refused).
int dropAt(TBaseLazyTree& tree, const QMimeData& data, QPoint p, Qt::KeyboardModifiers mods = {},
           Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction)
{
    // The tree takes its target and mode from the enter and the move, so the drop arrives after
    // both, at the same point, with the same data, actions and keys.
    QDragEnterEvent enter(p, allowed, &data, Qt::LeftButton, mods);
    QApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(p, allowed, &data, Qt::LeftButton, mods);
    QApplication::sendEvent(tree.viewport(), &move);
    QDropEvent drop(QPointF(p), allowed, &data, Qt::LeftButton, mods);
    QApplication::sendEvent(tree.viewport(), &drop);
    // A refused drop reports 0 whatever action it carries; an accepted one reports its action as
    // an int, for example int(Qt::CopyAction) for a copy.
    return drop.isAccepted() ? int(drop.dropAction()) : 0;
}

// Sends only a move unless enter is true; tests pass true for the first event of a drag so the
// tree sees an enter before any move, and false for later moves of the same drag.
void dragOver(TBaseLazyTree& tree, const QMimeData& data, QPoint p, bool enter = false)
{
    if (enter) {
        QDragEnterEvent e(p, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(tree.viewport(), &e);
    }
    QDragMoveEvent move(p, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &move);
}

void leave(TBaseLazyTree& tree)
{
    // A leave carries no data, point or keys; tests send it to check that the tree drops its
    // target and stops its timers.
    QDragLeaveEvent e;
    QApplication::sendEvent(tree.viewport(), &e);
}

// Turns the drop mode the tree found into the place ProcessDrop inserts: above the target goes
// before it, on it becomes its last child, below it goes after it; dmNowhere, and any value the
// switch does not list, gives amNoWhere.
TLTNodeAttachMode attachModeOf(TDropMode mode)
{
    switch (mode) {
    case dmAbove: return amInsertBefore;
    case dmOnNode: return amAddChildLast;
    case dmBelow: return amInsertAfter;
    case dmNowhere: break;
    }
    return amNoWhere;
}

// Trees over one clipboard context whose nodes carry a number in their data (saved and loaded
// with them); each accepts drags and inserts drops through ProcessDrop.
struct Trees {
    // One clipboard under every context a fixture makes, including the separate contexts passed to
    // make.
    FakeClipboard clipboard;
    // Trees made without a context of their own share this one; the move cases treat such trees as
    // knowing each other, unlike trees given their own context.
    std::shared_ptr<TLTClipboardContext> context = std::make_shared<TLTClipboardContext>(clipboard);
    // Owns every tree made; the trees sit behind unique_ptr, so the references make hands out stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<DragTree>> trees;

    // A null own gives the shared context; any other context makes the tree a stranger to the
    // trees on the shared one.
    DragTree& make(std::shared_ptr<TLTClipboardContext> own = nullptr)
    {
        auto tree = std::make_unique<DragTree>();
        // Sorting is switched off so dropped nodes keep the place their attach mode gives, and
        // expected shapes can be written in insertion order.
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        // Multiple selection lets the band and drag tests hold several nodes at once.
        tree->SetSelectionOptions(tree->options().SelectionOptions
                                  + TLTSelectionOptions{toMultiSelect});
        // No expand or collapse animation, so a state change can be checked right after the call.
        tree->SetAnimationDuration(0);
        // Four bytes per node, exactly the uint32 number that save, load, text and find read and
        // write.
        tree->SetNodeDataSize(4);
        tree->SetClipboardContext(own ? own : context);
        tree->SetClipboardFormats({QStringLiteral("Lazy Tree Data")});
        // The save and load pair copy the four data bytes through the stream, which is how a
        // node's number travels with it from one tree to another in a drag.
        tree->OnSaveNode = [](LazyTreeModel& t, PLazyNode n, QIODevice& s) {
            s.write(t.nodeData<char>(n), 4);
        };
        tree->OnLoadNode = [](LazyTreeModel& t, PLazyNode n, QIODevice& s) {
            s.read(t.nodeData<char>(n), 4);
        };
        // The label text is the node's number in decimal, so each label has a width for hit tests
        // and display rects.
        tree->OnGetText = [](TBaseLazyTree& t, PLazyNode n, TColumnIndex, TVSTTextType,
                             QString& text) {
            text = QString::number(*t.nodeData<std::uint32_t>(n));
        };
        // Accepts every drag and leaves the proposed effect as the tree suggested it.
        tree->OnDragOver = [](TBaseLazyTree&, QObject*, Qt::KeyboardModifiers, TDragState, QPoint,
                              TDropMode, int&, bool& accept) { accept = true; };
        // Inserts the dropped nodes against the current drop target, at the place mapped from the
        // drop mode; ProcessDrop may change effect, and that value is what the drop answers.
        tree->OnDragDrop = [](TBaseLazyTree& t, QObject*, const QMimeData* data, const QStringList&,
                              Qt::KeyboardModifiers, Qt::MouseButtons, QPoint, int& effect,
                              TDropMode mode) {
            t.ProcessDrop(*data, t.DropTargetNode(), effect, attachModeOf(mode));
        };
        // A visible tree of fixed size gives the viewport real geometry, which hit tests, display
        // rects and edge zones need.
        tree->resize(200, 300);
        tree->show();
        trees.push_back(std::move(tree));
        return *trees.back();
    }
};

// Walks the nodes from GetFirst with GetNext and returns the first whose number matches; nullptr
// when no node has it.
PLazyNode find(TBaseLazyTree& tree, std::uint32_t value)
{
    for (PLazyNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        if (*tree.nodeData<std::uint32_t>(n) == value)
            return n;
    return nullptr;
}

// "1(11 12) 2 3", 1 expanded.
void fill(TBaseLazyTree& tree)
{
    // Node 1 is the parent of 11 and 12; 2 and 3 are top-level siblings after it.
    PLazyNode one = add(tree, nullptr, 1);
    add(tree, one, 11);
    add(tree, one, 12);
    add(tree, nullptr, 2);
    add(tree, nullptr, 3);
    // Expanding 1 gives its children rows, so five rows are visible: 1, 11, 12, 2, 3.
    tree.SetExpanded(one, true);
}

QPoint labelPoint(TBaseLazyTree& tree, PLazyNode n)
{
    // GetDisplayRect with its last argument true; its centre is the point on a node's text most
    // tests aim at.
    const QRect r = tree.GetDisplayRect(n, NoColumn, true);
    return r.center();
}

// The proposed effect

struct EffectCase {
    std::string name;
    // True makes the tree itself the source; false uses a second tree, as a drag from elsewhere
    // would.
    bool fromThisTree;
    Qt::KeyboardModifiers mods;
    // The DROPEFFECT bits the drag allows; expected is the single effect, or 0, SuggestDropEffect
    // must return.
    int allowed;
    int expected;
};

class DropEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(DropEffect, FollowsTheSourceAndTheKeys)
{
    const EffectCase& c = GetParam();
    // Neither tree is shown: SuggestDropEffect is asked directly, without any drag events.
    DragTree tree;
    DragTree other;
    QObject* source = c.fromThisTree ? static_cast<QObject*>(&tree) : &other;
    EXPECT_EQ(tree.SuggestDropEffect(source, c.mods, {}, c.allowed), c.expected);
}

constexpr int kCopy = DROPEFFECT_COPY;
constexpr int kMove = DROPEFFECT_MOVE;
constexpr int kLink = DROPEFFECT_LINK;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// The cases fit one rule: the base is move from the same tree and copy from elsewhere, or the one
// effect allowed; Ctrl asks for copy, Shift for move, Ctrl+Shift or Alt for link, each only when
// allowed, else the base stays. So CtrlShiftWithoutLinkGivesTheBase gives move, the same tree's
// base.
const std::vector<EffectCase> kEffectCases = {
    {"SameTreeMoves", true, {}, kCopy | kMove, kMove},
    {"OtherSourceCopies", false, {}, kCopy | kMove, kCopy},
    {"SameTreeOnlyCopyAllowed", true, {}, kCopy, kCopy},
    {"OtherSourceOnlyMoveAllowed", false, {}, kMove, kMove},
    {"CtrlCopiesInTheSameTree", true, kCtrl, kCopy | kMove, kCopy},
    {"CtrlWithOnlyMoveGivesTheBase", true, kCtrl, kMove, kMove},
    {"ShiftMovesFromElsewhere", false, kShift, kCopy | kMove, kMove},
    {"ShiftWithOnlyCopyGivesTheBase", false, kShift, kCopy, kCopy},
    {"CtrlShiftLinks", false, kCtrl | kShift, kCopy | kMove | kLink, kLink},
    {"CtrlShiftWithoutLinkGivesTheBase", true, kCtrl | kShift, kCopy | kMove, kMove},
    {"AltLinks", true, kAlt, kCopy | kMove | kLink, kLink},
    {"NothingAllowedStaysNothing", false, kCtrl, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, DropEffect, ::testing::ValuesIn(kEffectCases), CaseName());

// The source's rule for a drag under way, and the press that cancels one

struct ContinueCase {
    std::string name;
    // True when Esc has been pressed during the drag.
    bool escape;
    Qt::MouseButtons buttons;
    int expected;
};

class DragContinue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(DragContinue, FollowsEscAndTheButtons)
{
    const ContinueCase& c = GetParam();
    // QueryContinueDrag is static: the answer depends only on Esc and the buttons held, not on any
    // tree.
    EXPECT_EQ(TLTDragManager::QueryContinueDrag(c.escape, c.buttons), c.expected);
}

// One button held keeps the drag going, none drops it, and Esc or left and right together cancel
// it; the middle button never counts as a second one.
const std::vector<ContinueCase> kContinueCases = {
    {"OneButtonGoesOn", false, Qt::LeftButton, DRAGDROP_S_CONTINUE},
    {"TheRightAloneGoesOn", false, Qt::RightButton, DRAGDROP_S_CONTINUE},
    {"NoButtonDrops", false, Qt::NoButton, DRAGDROP_S_DROP},
    {"BothButtonsCancelWithoutEsc", false, Qt::LeftButton | Qt::RightButton, DRAGDROP_S_CANCEL},
    {"EscCancels", true, Qt::LeftButton, DRAGDROP_S_CANCEL},
    {"TheMiddleButtonIsNoSecond", false, Qt::LeftButton | Qt::MiddleButton, DRAGDROP_S_CONTINUE},
};
INSTANTIATE_TEST_SUITE_P(Cases, DragContinue, ::testing::ValuesIn(kContinueCases), CaseName());

// While a drag runs, pressing the right button with the left one held cancels the drag, and
// that press reaches no widget; a press of one button stays the widget's.
TEST(TreeDrag, PressingTheOtherButtonCancelsTheDrag)
{
    // Counts the presses that reach it, to show which presses the filter lets through.
    struct PressCounter : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } widget;
    int cancelled = 0;
    // The callback runs once for each cancelling press; the count shows that the plain press
    // cancelled nothing.
    DragCancelFilter filter([&cancelled] { ++cancelled; });
    // Installed on the application, the filter sees each event before the widget it is sent to, so
    // it can stop the press there.
    QCoreApplication::instance()->installEventFilter(&filter);
    // held is the button state the event reports, including the pressed button, as the platform
    // sends it.
    const auto press = [&widget](Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)),
                      button, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &e);
    };
    press(Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(widget.presses, 1);
    // Right pressed while left is held: the filter cancels and swallows the event, so presses
    // stays at 1.
    press(Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(widget.presses, 1);
}

// The drop mode under the pointer

struct ModeCase {
    std::string name;
    // Whether the drop mark is painted; it decides whether the indent area splits a row into above
    // and below.
    bool dropMark;
    // The point in the row of node 2: x part ("indent" or "label"), y part (upper or lower).
    bool onLabel;
    bool upperHalf;
    TDropMode expected;
};

class DropMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DropMode, FollowsThePointInTheRow)
{
    const ModeCase& c = GetParam();
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    // The option is set or cleared explicitly so the case does not depend on the default.
    tree.SetPaintOptions(c.dropMark
                             ? tree.options().PaintOptions + TLTPaintOptions{toShowDropmark}
                             : tree.options().PaintOptions - TLTPaintOptions{toShowDropmark});
    PLazyNode two = find(tree, 2);
    // The whole row (last argument false), so its top and bottom give the halves even in the
    // indent where no label is.
    const QRect row = tree.GetDisplayRect(two, NoColumn, false);
    // x = 2 lies in the indent left of the label; the label's centre lies on the text.
    const int x = c.onLabel ? labelPoint(tree, two).x() : 2;
    // Two pixels inside the row's top or bottom edge, clearly in one half.
    const int y = c.upperHalf ? row.top() + 2 : row.bottom() - 2;
    QMimeData data;
    data.setText("x");
    dragOver(tree, data, QPoint(x, y), true);
    EXPECT_EQ(tree.DropTargetNode(), two);
    EXPECT_EQ(tree.LastDropMode(), c.expected);
    leave(tree);
    EXPECT_EQ(tree.DropTargetNode(), nullptr);
}

// With the mark, the indent splits the row at its middle into above and below while the label
// means on node; without it even the indent's upper half gives on node.
const std::vector<ModeCase> kModeCases = {
    {"IndentUpperHalfAbove", true, false, true, dmAbove},
    {"IndentLowerHalfBelow", true, false, false, dmBelow},
    {"LabelOnNode", true, true, false, dmOnNode},
    {"IndentWithoutDropMarkOnNode", false, false, true, dmOnNode},
};
INSTANTIATE_TEST_SUITE_P(Cases, DropMode, ::testing::ValuesIn(kModeCases), CaseName());

// OnDragOver hears the enter with the mode left from before, each move with the mode there,
// and the leave without source, keys, point or effect.
// Outside a drag the manager answers the data a drag would carry: the owner's, else the tree's
// own (made once); during a drag the drag's.
TEST(TreeDrop, TheManagersDataOutsideADragIsTheOwnersOrTheTreesOwn)
{
    Trees f;
    DragTree& plain = f.make();
    // The first call makes the tree's own data object; the second must return the same pointer.
    const QMimeData* own = plain.GetDragManager().GetDataObject();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(dynamic_cast<const TLTDataObject*>(own), nullptr);
    EXPECT_EQ(plain.GetDragManager().GetDataObject(), own);

    DragTree& owned = f.make();
    // Set on a different tree from the plain one, so the owner's object is what GetDataObject
    // hands back for this tree.
    owned.OnCreateDataObject = [](TBaseLazyTree&, std::unique_ptr<QMimeData>& data) {
        data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("rules"));
    };
    const QMimeData* given = owned.GetDragManager().GetDataObject();
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->text(), QStringLiteral("rules"));

    QMimeData incoming;
    int effect = DROPEFFECT_COPY;
    // Entered directly through the manager, with no source widget; during this drag the manager
    // answers the incoming data.
    owned.GetDragManager().DragEnter(&incoming, nullptr, Qt::NoModifier, QPoint(5, 5), effect);
    EXPECT_EQ(owned.GetDragManager().GetDataObject(), &incoming);
    // Ends the drag begun above before the local data goes out of scope.
    owned.GetDragManager().DragLeave();
}

TEST(TreeDrop, TheHandlerHearsEnterMovesAndLeave)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    std::vector<std::string> heard;
    tree.OnDragOver = [&](TBaseLazyTree&, QObject* source, Qt::KeyboardModifiers shift,
                          TDragState state, QPoint pt, TDropMode mode, int& effect, bool& accept) {
        // Indexed by the TDragState value, so the order of names follows that enum's values.
        const char* names[] = {"enter", "leave", "move"};
        heard.push_back(std::string(names[state]) + (source ? " source" : "")
                        + (shift ? " keys" : "") + " mode " + std::to_string(mode) + " effect "
                        + std::to_string(effect) + (pt.isNull() ? " origin" : ""));
        // An enter is refused when it is the only event heard since the last clear; every move and
        // leave is accepted.
        accept = state != dsDragEnter || heard.size() > 1;
    };
    QMimeData data;
    data.setText("x");
    const QPoint label = labelPoint(tree, find(tree, 2));
    // The first enter is refused: nothing is proposed and no target is taken.
    QDragEnterEvent refused(label, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &refused);
    // A refused enter proposes IgnoreAction and takes no target.
    EXPECT_EQ(refused.dropAction(), Qt::IgnoreAction);
    EXPECT_EQ(tree.DropTargetNode(), nullptr);
    // The leave and the clear reset the record, so only the second round is compared at the end.
    leave(tree);
    heard.clear();
    // This round's enter is again the first event heard and refused, but the move after it is
    // accepted and takes node 2 as the target.
    dragOver(tree, data, label, true);
    EXPECT_EQ(tree.DropTargetNode(), find(tree, 2));
    leave(tree);
    EXPECT_EQ(tree.DropTargetNode(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter mode 0 effect 1", "move mode 2 effect 1",
                                               "leave mode 2 effect 0 origin"}));
}

// Where a drop would go for a hit: a report-like tree takes drops only on the content of the
// main column (column 0 here) unless the whole row counts; the drop mark splits a row there.
struct HitModeCase {
    std::string name;
    // kReport makes the tree report-like; kReportFullRowDrag also lets drags count over the whole
    // row.
    TLTMiscOptions misc;
    bool fullRowSelect;
    bool dropMark;
    // Where within the node the hit lies, as a set of hit positions.
    THitPositions hit;
    TColumnIndex column;
    bool upperHalf;
    TDropMode expected;
};

class DropModeForHit : public ::testing::TestWithParam<HitModeCase> {};

TEST_P(DropModeForHit, FollowsTheOptions)
{
    const HitModeCase& c = GetParam();
    DragTree tree;
    // Two columns with column 0 as main, so column 1 is the other column the report cases hit.
    tree.Header().Columns().Add();
    tree.Header().Columns().Add();
    tree.Header().SetMainColumn(0);
    // The single node every hit points at.
    PLazyNode node = tree.AddChild(nullptr);
    tree.SetMiscOptions(c.misc);
    TLTSelectionOptions selection = tree.options().SelectionOptions;
    if (c.fullRowSelect)
        selection.include(toFullRowSelect);
    tree.SetSelectionOptions(selection);
    // The drop mark is cleared first and included only when the case asks, whatever the default.
    TLTPaintOptions paint = tree.options().PaintOptions - TLTPaintOptions{toShowDropmark};
    if (c.dropMark)
        paint.include(toShowDropmark);
    tree.SetPaintOptions(paint);
    // The hit is built by hand, so DetermineDropMode is tested without a real hit test.
    THitInfo hit;
    hit.HitNode = node;
    hit.HitPositions = c.hit;
    hit.HitColumn = c.column;
    // The row rect spans y 100 to 119; y 105 lies in its upper half and 115 in its lower.
    QRect rect(0, 100, 50, 20);
    const QPoint p(10, c.upperHalf ? 105 : 115);
    EXPECT_EQ(tree.DetermineDropMode(p, hit, rect), c.expected);
    // A dmNowhere answer also clears HitNode; any other answer keeps the node.
    EXPECT_EQ(hit.HitNode, c.expected == dmNowhere ? nullptr : node);
}

// Each set pairs hiOnItem with where on the item the hit is: the label, the normal icon, or right
// of the label.
const THitPositions kOnLabel{hiOnItem, hiOnItemLabel};
const THitPositions kOnIcon{hiOnItem, hiOnNormalIcon};
const THitPositions kBesideLabel{hiOnItem, hiOnItemRight};
const TLTMiscOptions kReport{toReportMode};
const TLTMiscOptions kReportFullRowDrag{toReportMode, toFullRowDrag};

// In a tree, beside the label splits the row by the mark and the icon is on node; in report mode
// only the main column's label takes drops, unless full-row drag lets any column do so or full-row
// select makes beside the label count, split as in a tree.
const std::vector<HitModeCase> kHitModeCases = {
    {"TreeBesideTheLabelWithMarkBelow", {}, false, true, kBesideLabel, 1, false, dmBelow},
    {"TreeBesideTheLabelWithMarkAbove", {}, false, true, kBesideLabel, 1, true, dmAbove},
    {"TreeIconOnNode", {}, false, true, kOnIcon, 0, true, dmOnNode},
    {"ReportLabelOfTheMainColumn", kReport, false, true, kOnLabel, 0, true, dmOnNode},
    {"ReportLabelOfAnotherColumn", kReport, false, true, kOnLabel, 1, true, dmNowhere},
    {"ReportBesideTheLabel", kReport, false, true, kBesideLabel, 0, true, dmNowhere},
    {"ReportFullRowDragAnotherColumn", kReportFullRowDrag, false, false, kOnLabel, 1, true,
     dmOnNode},
    {"ReportFullRowSelectBesideTheLabel", kReport, true, true, kBesideLabel, 1, false, dmBelow},
};
INSTANTIATE_TEST_SUITE_P(Cases, DropModeForHit, ::testing::ValuesIn(kHitModeCases), CaseName());

TEST(TreeDrop, BelowTheLastRowIsNowhere)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    QMimeData data;
    data.setText("x");
    // The five rows of fill end above y 250 in the 300-pixel tree, so the point hits no node.
    dragOver(tree, data, QPoint(20, 250), true);
    EXPECT_EQ(tree.DropTargetNode(), nullptr);
    EXPECT_EQ(tree.LastDropMode(), dmNowhere);
}

// Expanding a hovered node

TEST(TreeDrop, AHoveredCollapsedNodeExpandsWhenItsTimerFires)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    PLazyNode one = find(tree, 1);
    // Collapsed, node 1 has hidden children, which is what arms the expand timer.
    tree.SetExpanded(one, false);
    QMimeData data;
    data.setText("x");
    dragOver(tree, data, labelPoint(tree, one), true);
    // DoTimer fires the timer at once; the node must then be open and the timer stopped.
    ASSERT_TRUE(tree.timerActive(TBaseLazyTree::ExpandTimer));
    tree.DoTimer(TBaseLazyTree::ExpandTimer);
    EXPECT_TRUE(tree.Expanded(one));
    EXPECT_FALSE(tree.timerActive(TBaseLazyTree::ExpandTimer));
    // checkConsistency returns an empty text when it finds nothing amiss.
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

TEST(TreeDrop, LeavingBeforeTheDelayKeepsTheNodeCollapsed)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    PLazyNode one = find(tree, 1);
    tree.SetExpanded(one, false);
    QMimeData data;
    data.setText("x");
    dragOver(tree, data, labelPoint(tree, one), true);
    ASSERT_TRUE(tree.timerActive(TBaseLazyTree::ExpandTimer));
    // Moving on to a node without children stops the timer, as leaving does.
    dragOver(tree, data, labelPoint(tree, find(tree, 2)));
    EXPECT_FALSE(tree.timerActive(TBaseLazyTree::ExpandTimer));
    // Back on node 1 the timer may arm again; the leave must stop it either way and leave the node
    // closed.
    dragOver(tree, data, labelPoint(tree, one));
    leave(tree);
    EXPECT_FALSE(tree.timerActive(TBaseLazyTree::ExpandTimer));
    EXPECT_FALSE(tree.Expanded(one));
}

// Scrolling at the edges

// 40 top-level nodes of 18 pixels in a client area of about 100: the range ends far below.
struct EdgeTree {
    // Declared before tree, whose initializer calls f.make(); members initialise in declaration
    // order, so swapping them would use f before it exists.
    Trees f;
    DragTree& tree = f.make();
    // SetDragClock points the tree at this clock, so the scroll delay is measured against ms,
    // which the tests advance by hand.
    FakeClock clock;

    EdgeTree()
    {
        for (std::uint32_t i = 0; i < 40; ++i)
            add(tree, nullptr, i);
        // Forty rows in a 100-pixel tree leave most of the range below the view.
        tree.resize(200, 100);
        tree.SetAutoOptions(tree.options().AutoOptions + TLTAutoOptions{toAutoScroll});
        // The first scroll waits 300 ms after the pointer enters the edge zone.
        tree.SetAutoScrollDelay(300);
        tree.SetDragClock(&clock);
        // Lets the resize and layout settle before tests read viewport heights.
        QApplication::processEvents();
    }
    // Fires timer 4 until it stops (at most limit times); the number of firings.
    int runScrollTimer(int limit)
    {
        // Each firing advances the clock by 10 ms first; limit bounds the loop if the timer never
        // stops.
        int fired = 0;
        while (tree.timerActive(TBaseLazyTree::ScrollTimer) && fired < limit) {
            clock.ms += 10;
            tree.DoTimer(TBaseLazyTree::ScrollTimer);
            ++fired;
        }
        return fired;
    }
    // Three pixels above the viewport's bottom, inside the bottom edge zone.
    int bottomZoneY() const { return tree.viewport()->height() - 3; }
    // The OffsetY of a view scrolled to its end: a range of 720 in a 100-pixel viewport gives
    // -620.
    int endOffset() const { return -int(tree.RangeY() - tree.viewport()->height()); }
    // A drag of a text enters the tree at p.
    void dragTextTo(QPoint p)
    {
        text.setText("x");
        dragOver(tree, text, p, true);
    }
    // A member, not a local, because the drag dragTextTo starts goes on across later timer firings
    // after it returns, and its events pointed at this data.
    QMimeData text;
};

TEST(TreeEdgeScroll, ADragAtTheBottomScrollsAfterTheDelayUntilTheRangeEnds)
{
    EdgeTree e;
    e.dragTextTo(QPoint(50, e.bottomZoneY()));
    ASSERT_TRUE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    // The scroll is only pending: the timer runs but nothing has moved.
    EXPECT_TRUE(e.tree.TreeStates().contains(tsScrollPending));
    EXPECT_EQ(e.tree.OffsetY(), 0);
    // The first firing before the delay has run out scrolls nothing.
    e.clock.ms += 100;
    e.tree.DoTimer(TBaseLazyTree::ScrollTimer);
    EXPECT_EQ(e.tree.OffsetY(), 0);
    EXPECT_TRUE(e.tree.TreeStates().contains(tsScrolling));
    // 100 plus 200 reaches the delay, so this firing scrolls one step.
    e.clock.ms += 200;
    e.tree.DoTimer(TBaseLazyTree::ScrollTimer);
    // One step is the vertical increment, capped at the viewport's height.
    const int step = std::min(int(e.tree.ScrollBarOptions().VerticalIncrement()),
                              e.tree.viewport()->height());
    EXPECT_EQ(e.tree.OffsetY(), -step);
    // Up to 200 firings of 10 ms until the timer stops at the end of the range.
    e.runScrollTimer(200);
    EXPECT_EQ(e.tree.OffsetY(), e.endOffset());
    EXPECT_FALSE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    EXPECT_FALSE(e.tree.TreeStates().contains(tsScrolling));
    EXPECT_EQ(e.tree.checkConsistency().toStdString(), "");
}

// A drag leaving the tree before the delay ends its pending scroll, and the owner hears it.
TEST(TreeEdgeScroll, LeavingBeforeTheDelayEndsThePendingScrollAloud)
{
    EdgeTree e;
    e.dragTextTo(QPoint(50, e.bottomZoneY()));
    ASSERT_TRUE(e.tree.TreeStates().contains(tsScrollPending));
    bool heard = false;
    // leave is the set of states the tree left in this change; heard latches once it held
    // tsScrollPending.
    e.tree.OnStateChange = [&](LazyTreeModel&, TLazyTreeStates, TLazyTreeStates leave) {
        heard = heard || leave.contains(tsScrollPending);
    };
    leave(e.tree);
    // Cleared while heard still exists: heard is declared after e and destroyed first, so a state
    // change during the tree's destruction could otherwise reach a gone local.
    e.tree.OnStateChange = nullptr;
    EXPECT_FALSE(e.tree.TreeStates().contains(tsScrollPending));
    EXPECT_FALSE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    EXPECT_TRUE(heard);
}

// A hint over a row would stay behind while the rows scroll away under it.
TEST(TreeEdgeScroll, AHintGoesWhenScrollingStarts)
{
    EdgeTree e;
    // The window is made active and the tree focused before the hint is asked for; ShowHintAt must
    // then succeed.
    e.tree.activateWindow();
    e.tree.setFocus();
    // Hint mode with no animation, so the hint appears at once.
    e.tree.SetHintMode(hmHint);
    e.tree.SetHintAnimation(hatNone);
    e.tree.OnGetHint = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TLTTooltipLineBreakStyle&,
                          QString& hint) { hint = QStringLiteral("hint"); };
    ASSERT_TRUE(e.tree.ShowHintAt(labelPoint(e.tree, find(e.tree, 1))));
    e.dragTextTo(QPoint(50, e.bottomZoneY()));
    // Starting the drag alone leaves the hint up; only the scroll removes it.
    EXPECT_TRUE(e.tree.TreeStates().contains(tsHint));
    // 300 ms meets the delay, so this firing scrolls.
    e.clock.ms += 300;
    e.tree.DoTimer(TBaseLazyTree::ScrollTimer);
    EXPECT_LT(e.tree.OffsetY(), 0);
    EXPECT_FALSE(e.tree.TreeStates().contains(tsHint));
    EXPECT_FALSE(e.tree.hintWindow() && e.tree.hintWindow()->isVisible());
}

// The pointer rests while the rows scroll under it: the target is the row under it now.
TEST(TreeEdgeScroll, TheDropTargetFollowsTheRowsScrolledUnderARestingDrag)
{
    EdgeTree e;
    const QPoint p(20, e.bottomZoneY());
    e.dragTextTo(p);
    // The row under the bottom edge point before any scroll.
    const PLazyNode first = e.tree.DropTargetNode();
    ASSERT_NE(first, nullptr);
    e.clock.ms += 300;
    e.tree.DoTimer(TBaseLazyTree::ScrollTimer);
    ASSERT_LT(e.tree.OffsetY(), 0);
    EXPECT_NE(e.tree.DropTargetNode(), first);
    // The target must equal a fresh hit test at the same point after the rows moved.
    EXPECT_EQ(e.tree.DropTargetNode(), e.tree.GetNodeAt(p.x(), p.y()));
    e.runScrollTimer(200);
    EXPECT_EQ(e.tree.DropTargetNode(), e.tree.GetNodeAt(p.x(), p.y()));
    leave(e.tree);
    EXPECT_EQ(e.tree.DropTargetNode(), nullptr);
}

TEST(TreeEdgeScroll, TheMiddleOfTheTreeNeverScrolls)
{
    EdgeTree e;
    QMimeData data;
    data.setText("x");
    // y = 50 lies in the middle of the 100-pixel view, outside both edge zones.
    dragOver(e.tree, data, QPoint(50, 50), true);
    EXPECT_FALSE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    // Leaving the edge zone disarms a pending scroll.
    dragOver(e.tree, data, QPoint(50, e.bottomZoneY()));
    ASSERT_TRUE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    dragOver(e.tree, data, QPoint(50, 50));
    EXPECT_FALSE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    EXPECT_EQ(e.tree.OffsetY(), 0);
}

// A control lying over the tree's edge zone (here a panel of the same window) keeps the tree
// still: only where the tree itself is under the point does it scroll.
TEST(TreeEdgeScroll, AControlOverTheEdgeKeepsTheTreeStill)
{
    EdgeTree e;
    // A window larger than the tree holds it and a cover panel.
    QWidget window;
    window.resize(300, 200);
    e.tree.setParent(&window);
    // The tree stays the fixture's: it leaves the window before the window goes.
    struct Unparent {
        QWidget& w;
        // Runs before the window's destructor because unparent is declared after window; a QWidget
        // deletes its children, and the fixture deletes the tree itself later.
        ~Unparent() { w.setParent(nullptr); }
    } unparent{e.tree};
    e.tree.move(0, 0);
    QWidget cover(&window);
    // The cover spans the window below y 60 and is raised over the tree.
    cover.setGeometry(0, 60, 300, 140);
    window.show();
    cover.raise();
    QApplication::processEvents();
    const QPoint edge(10, e.bottomZoneY());
    // The edge point lies below y 60 in the window, so it is under the cover.
    ASSERT_GT(e.tree.viewport()->mapTo(&window, edge).y(), 60);

    // Pressed right of the labels this starts a rubber band, whose moves are what edge-scroll
    // here.
    QTest::mousePress(e.tree.viewport(), Qt::LeftButton, {}, QPoint(190, 10));
    ASSERT_TRUE(e.tree.IsMouseSelecting());
    // Moves with the left button held, as the band drag sends them.
    auto moveTo = [&](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), e.tree.viewport()->mapToGlobal(QPointF(p)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(e.tree.viewport(), &move);
    };
    moveTo(edge);
    EXPECT_FALSE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    // Where another widget lies on top, no scroll direction is found at all.
    EXPECT_TRUE(e.tree.DetermineScrollDirections(edge.x(), edge.y()).empty());

    // With the cover hidden the same point is the tree's own, and the move arms the scroll timer.
    cover.hide();
    QApplication::processEvents();
    moveTo(edge);
    EXPECT_TRUE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    QTest::mouseRelease(e.tree.viewport(), Qt::LeftButton, {}, edge);
}

TEST(TreeEdgeScroll, ARubberBandScrollsAtTheEdgeToo)
{
    EdgeTree e;
    // A press right of the labels starts a band.
    const QPoint start(190, 10);
    QTest::mousePress(e.tree.viewport(), Qt::LeftButton, {}, start);
    ASSERT_TRUE(e.tree.IsMouseSelecting());
    QMouseEvent move(QEvent::MouseMove, QPointF(10, e.bottomZoneY()),
                     e.tree.viewport()->mapToGlobal(QPointF(10, e.bottomZoneY())), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(e.tree.viewport(), &move);
    ASSERT_TRUE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    e.clock.ms += 300;
    e.tree.DoTimer(TBaseLazyTree::ScrollTimer);
    EXPECT_LT(e.tree.OffsetY(), 0);
    e.runScrollTimer(200);
    EXPECT_EQ(e.tree.OffsetY(), e.endOffset());
    // The band grew with the scroll and took the rows it passed.
    EXPECT_GT(e.tree.SelectedCount(), 10u);
    QTest::mouseRelease(e.tree.viewport(), Qt::LeftButton, {}, QPoint(10, e.bottomZoneY()));
    EXPECT_EQ(e.tree.checkConsistency().toStdString(), "");
}

// Below the tree a band scrolls one step per pixel of distance from the client's edge.
TEST(TreeEdgeScroll, ARubberBandBelowTheTreeScrollsByItsDistance)
{
    EdgeTree e;
    QTest::mousePress(e.tree.viewport(), Qt::LeftButton, {}, QPoint(190, 10));
    ASSERT_TRUE(e.tree.IsMouseSelecting());
    // y = height + 2 is three pixels past the last pixel row at height - 1, so the first firing
    // scrolls three steps, held by max at the range's end.
    const QPoint below(10, e.tree.viewport()->height() + 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(below),
                     e.tree.viewport()->mapToGlobal(QPointF(below)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(e.tree.viewport(), &move);
    ASSERT_TRUE(e.tree.timerActive(TBaseLazyTree::ScrollTimer));
    e.clock.ms += 300;
    e.tree.DoTimer(TBaseLazyTree::ScrollTimer);
    const int step = std::min(int(e.tree.ScrollBarOptions().VerticalIncrement()),
                              e.tree.viewport()->height());
    EXPECT_EQ(e.tree.OffsetY(), std::max(-3 * step, e.endOffset()));
    QTest::mouseRelease(e.tree.viewport(), Qt::LeftButton, {}, below);
}

// Drags of nodes with their data

struct MoveCase {
    std::string name;
    // Drop into the tree the drag came from.
    bool sameTree;
    // False gives the target its own context over the same clipboard, making the two trees
    // strangers.
    bool sharedContext;
    Qt::KeyboardModifiers mods;
    std::string source;  // after the drag of 1(11 12) onto 3
    std::string target;
};

class TreeDragNodes : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TreeDragNodes, TravelWithTheirData)
{
    const MoveCase& c = GetParam();
    Trees f;
    DragTree& source = f.make();
    // The target is the source itself, or a second tree on the shared context or on a context of
    // its own.
    DragTree& target = c.sameTree
                           ? source
                           : f.make(c.sharedContext
                                        ? nullptr
                                        : std::make_shared<TLTClipboardContext>(f.clipboard));
    fill(source);
    if (!c.sameTree) {
        // Nodes 7 and 3 give the second tree a node 3 to drop on, as the source has.
        add(target, nullptr, 7);
        add(target, nullptr, 3);
    }
    FakeDragLoop loop;
    int answered = -1;
    // Runs inside BeginDrag: the drop on node 3's label happens while the drag is under way, and
    // its answer becomes the drag's effect.
    loop.drop = [&](const QMimeData& data) {
        answered = dropAt(target, data, labelPoint(target, find(target, 3)), c.mods);
        return answered;
    };
    source.SetDragLoop(&loop);
    // Only node 1 is selected; its children 11 and 12 travel under it.
    source.ClearSelection();
    source.AddToSelection(find(source, 1));
    // No drag has run, so the last effect starts at 0.
    EXPECT_EQ(source.LastDragEffect(), 0);
    // true starts the drag at once, without waiting for mouse travel, and the loop runs before
    // BeginDrag returns.
    source.BeginDrag(true);
    EXPECT_EQ(loop.calls, 1);
    EXPECT_EQ(source.LastDragEffect(), answered);
    EXPECT_EQ(shape(source), c.source);
    if (!c.sameTree) {
        EXPECT_EQ(shape(target), c.target);
    }
    // After the loop returns the source has left its dragging state and the target has let go of
    // its drop target.
    EXPECT_FALSE(source.TreeStates().contains(tsOLEDragging));
    EXPECT_EQ(target.DropTargetNode(), nullptr);
    EXPECT_EQ(source.checkConsistency().toStdString(), "");
    EXPECT_EQ(target.checkConsistency().toStdString(), "");
}

// Following the effect rules above: a plain drop within a tree moves and Ctrl copies; between
// trees a plain drop copies and Shift moves; each drop puts node 1 with its children under node 3
// as its last child.
const std::vector<MoveCase> kMoveCases = {
    {"WithinOneTreeMoves", true, true, {}, "2 3(1(11 12))", ""},
    {"WithinOneTreeCtrlCopies", true, true, kCtrl, "1(11 12) 2 3(1(11 12))", ""},
    {"BetweenTreesCopies", false, true, {}, "1(11 12) 2 3", "7 3(1(11 12))"},
    {"BetweenTreesShiftMoves", false, true, kShift, "2 3", "7 3(1(11 12))"},
    // Trees that do not know each other: the target copies and the source deletes its nodes
    // after the move.
    {"StrangerTreesShiftMoves", false, false, kShift, "2 3", "7 3(1(11 12))"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeDragNodes, ::testing::ValuesIn(kMoveCases), CaseName());

TEST(TreeDrag, AnAutomaticDragStartsBeyondTheThresholdWithTheFocusedNode)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    // In automatic mode the press itself prepares a drag.
    tree.SetDragMode(dmAutomatic);
    // An empty set of operations, which must allow copy, move and link alike.
    tree.SetDragOperations({});
    FakeDragLoop loop;
    tree.SetDragLoop(&loop);
    std::vector<std::string> events;
    // Records how many nodes are selected when the drag starts: the pressed node 2, so 1.
    tree.OnStartDrag = [&](TBaseLazyTree& t) {
        events.push_back("start " + std::to_string(t.SelectedCount()));
    };
    tree.OnEndDrag = [&](TBaseLazyTree&, QPoint, int effect) {
        events.push_back("end " + std::to_string(effect));
    };
    const QPoint p = labelPoint(tree, find(tree, 2));
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, p);
    // The press arms the drag without starting it.
    ASSERT_TRUE(tree.TreeStates().contains(tsOLEDragPending));
    // Within the threshold nothing starts.
    QMouseEvent near(QEvent::MouseMove, QPointF(p + QPoint(1, 0)),
                     tree.viewport()->mapToGlobal(QPointF(p + QPoint(1, 0))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &near);
    EXPECT_EQ(loop.calls, 0);
    // One pixel beyond the platform's drag distance starts the drag through the loop.
    const QPoint far = p + QPoint(QApplication::startDragDistance() + 1, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(far), tree.viewport()->mapToGlobal(QPointF(far)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &move);
    EXPECT_EQ(loop.calls, 1);
    // An empty operation set allows all three.
    EXPECT_EQ(loop.allowed, kCopy | kMove | kLink);
    EXPECT_TRUE(loop.formats.contains(kLazyTreeDataMime));
    EXPECT_FALSE(loop.picture.isNull());
    // The loop has no drop, so exec reports 0 and the end handler hears that effect.
    EXPECT_EQ(events, (std::vector<std::string>{"start 1", "end 0"}));
    EXPECT_FALSE(tree.Dragging());
    // Releases the button still held from the press so the tree's button state ends.
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, far);
}

// A filled tree whose drags run through a fake loop.
struct LoopTree {
    Trees f;
    DragTree& tree = f.make();
    FakeDragLoop loop;
    // Fills the tree and routes its drags to the loop.
    LoopTree()
    {
        fill(tree);
        tree.SetDragLoop(&loop);
    }
};

// A drag begun by code waits for the given travel from the last click; a second call while it
// waits changes nothing.
TEST(TreeDrag, ADragBegunByCodeWaitsForItsOwnThreshold)
{
    LoopTree t;
    DragTree& tree = t.tree;
    FakeDragLoop& loop = t.loop;
    const QPoint p = labelPoint(tree, find(tree, 2));
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, p);
    ASSERT_FALSE(tree.Dragging());
    // false waits for travel; 20 is the distance the pointer must exceed from the press point.
    tree.BeginDrag(false, 20);
    EXPECT_TRUE(tree.TreeStates().contains(tsOLEDragPending));
    EXPECT_TRUE(tree.Dragging());
    // A second call while one waits does not start the loop.
    tree.BeginDrag(true);
    EXPECT_EQ(loop.calls, 0);
    auto moveBy = [&](int dx) {
        const QPointF to(p + QPoint(dx, 0));
        QMouseEvent move(QEvent::MouseMove, to, tree.viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(tree.viewport(), &move);
    };
    // Beyond the platform's distance but not beyond 20: still waiting.
    moveBy(QApplication::startDragDistance() + 1);
    moveBy(19);
    EXPECT_EQ(loop.calls, 0);
    // 21 pixels exceed the given 20, so the loop runs and the drag is over when the move returns.
    moveBy(21);
    EXPECT_EQ(loop.calls, 1);
    EXPECT_FALSE(tree.Dragging());
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, p + QPoint(21, 0));
}

TEST(TreeDrag, AFocusedNodeThatIsNotSelectedGoesWithTheDrag)
{
    LoopTree t;
    DragTree& tree = t.tree;
    PLazyNode two = find(tree, 2);
    // Node 3 is selected; node 2 is focused and then taken out of the selection.
    tree.AddToSelection(find(tree, 3));
    tree.SetFocusedNode(two);
    tree.RemoveFromSelection(two);
    ASSERT_EQ(tree.FocusedNode(), two);
    ASSERT_FALSE(tree.Selected(two));
    TNodeArray dragged;
    // The sorted selection at the start shows what the drag carries: node 2 comes first, in tree
    // order.
    tree.OnStartDrag = [&](TBaseLazyTree& self) { dragged = self.GetSortedSelection(true); };
    tree.BeginDrag(true);
    EXPECT_EQ(t.loop.calls, 1);
    EXPECT_EQ(dragged, (TNodeArray{two, find(tree, 3)}));
    // Starting the drag added the focused node to the selection.
    EXPECT_TRUE(tree.Selected(two));
}

TEST(TreeDrag, TheButtonReleasedInsideTheDragLoopIsNotAwaited)
{
    LoopTree t;
    DragTree& tree = t.tree;
    FakeDragLoop& loop = t.loop;
    tree.AddToSelection(find(tree, 2));
    // No button is really down, so the loop returns with the button already up.
    ASSERT_EQ(QApplication::mouseButtons(), Qt::NoButton);
    // The tree is told a left press is under way with a clear of the selection pending.
    tree.SetTreeStates(tree.TreeStates() + TLazyTreeStates{tsLeftButtonDown, tsClearPending});
    // The owner hears the drag and the button end, as every state change.
    TLazyTreeStates left;
    tree.OnStateChange = [&](LazyTreeModel&, TLazyTreeStates, TLazyTreeStates leave) {
        left = left + leave;
    };
    tree.BeginDrag(true);
    tree.OnStateChange = nullptr;
    EXPECT_EQ(loop.calls, 1);
    EXPECT_FALSE(tree.TreeStates().contains(tsLeftButtonDown));
    EXPECT_FALSE(tree.TreeStates().contains(tsClearPending));
    // The pending clear was dropped rather than carried out: the one selected node stays selected.
    EXPECT_EQ(tree.SelectedCount(), 1u);
    // All three states the tree left during the drag were announced to the owner.
    EXPECT_TRUE(left.containsAll(TLazyTreeStates{tsOLEDragging, tsLeftButtonDown, tsClearPending}));
}

TEST(TreeDrag, ManualModeAsksWhetherTheNodeMayBeDragged)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    std::vector<std::uint32_t> asked;
    bool allow = false;
    // Asked on each press that could start a drag; allowed decides whether one is armed.
    tree.OnDragAllowed = [&](TBaseLazyTree& t, PLazyNode n, TColumnIndex, bool& allowed) {
        asked.push_back(*t.nodeData<std::uint32_t>(n));
        allowed = allow;
    };
    const QPoint p = labelPoint(tree, find(tree, 2));
    // The refused click asks once, for node 2, and arms nothing.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(asked, (std::vector<std::uint32_t>{2}));
    allow = true;
    // Allowed, the press arms a drag; the release disarms it without a drag having run.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(tree.TreeStates().contains(tsOLEDragPending));
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, p);
    EXPECT_FALSE(tree.Dragging());
}

// Foreign and failing drops

TEST(TreeDrop, PlainTextFromElsewhereReachesTheHandlerAndAddsNoNodes)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    QStringList formats;
    QString text;
    bool inserted = true;
    // Starts at the tree so the check shows the handler overwrote it: text from outside any widget
    // comes with no source.
    QObject* from = &tree;
    tree.OnDragDrop = [&](TBaseLazyTree& t, QObject* source, const QMimeData* data,
                          const QStringList& offered, Qt::KeyboardModifiers, Qt::MouseButtons,
                          QPoint, int& effect, TDropMode mode) {
        from = source;
        formats = offered;
        text = data->text();
        // ProcessDrop finds no tree data in the text and returns false.
        inserted = t.ProcessDrop(*data, t.DropTargetNode(), effect, attachModeOf(mode));
    };
    QMimeData data;
    data.setText("plain words");
    // The shape before the drop, to show afterwards that nothing changed.
    const std::string before = shape(tree);
    dropAt(tree, data, labelPoint(tree, find(tree, 2)));
    EXPECT_EQ(from, nullptr);
    EXPECT_TRUE(formats.contains("text/plain"));
    EXPECT_EQ(text, "plain words");
    EXPECT_FALSE(inserted);
    EXPECT_EQ(shape(tree), before);
}

// A widget of this program that starts a drag is the source the handler hears from the enter to
// the drop, as in the moves between them.
TEST(TreeDrop, AWidgetThatDragsIsTheSourceFromEnterToDrop)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    QWidget list;
    std::vector<QObject*> heard;
    tree.OnDragOver = [&](TBaseLazyTree&, QObject* source, Qt::KeyboardModifiers, TDragState,
                          QPoint, TDropMode, int&, bool& accept) {
        heard.push_back(source);
        accept = true;
    };
    tree.OnDragDrop = [&](TBaseLazyTree&, QObject* source, const QMimeData*, const QStringList&,
                          Qt::KeyboardModifiers, Qt::MouseButtons, QPoint, int&,
                          TDropMode) { heard.push_back(source); };
    QMimeData data;
    data.setText("x");
    const QPoint p = labelPoint(tree, find(tree, 2));
    // Copy and move allowed; the effect is passed by reference through each call.
    int effect = kCopy | kMove;
    ILTDragManager& manager = tree.GetDragManager();
    // The list widget is named as the source only on enter; the later calls take no source, yet
    // the handler must keep hearing the list.
    manager.DragEnter(&data, &list, {}, p, effect);
    manager.DragOver({}, p, effect);
    manager.Drop(&data, {}, Qt::LeftButton, p, effect);
    // Enter, move, the drop's last move, and the drop.
    EXPECT_EQ(heard, (std::vector<QObject*>(4, &list)));
}

// The drop counts one button: right when held, else middle, else left.
TEST(TreeDrop, TheDropCountsOneButton)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    Qt::MouseButtons heard;
    tree.OnDragDrop = [&](TBaseLazyTree&, QObject*, const QMimeData*, const QStringList&,
                          Qt::KeyboardModifiers, Qt::MouseButtons buttons, QPoint, int&,
                          TDropMode) { heard = buttons; };
    // Pairs of buttons held and the one button the handler hears: right wins over middle, middle
    // over left, and no button counts as left.
    const std::pair<Qt::MouseButtons, Qt::MouseButtons> cases[] = {
        {Qt::LeftButton | Qt::MiddleButton | Qt::RightButton, Qt::RightButton},
        {Qt::LeftButton | Qt::MiddleButton, Qt::MiddleButton},
        {Qt::LeftButton, Qt::LeftButton},
        {Qt::NoButton, Qt::LeftButton},
    };
    QMimeData data;
    data.setText("x");
    const QPoint p = labelPoint(tree, find(tree, 2));
    for (const auto& [held, counted] : cases) {
        SCOPED_TRACE(int(held));
        // Reset each round so a handler that is not called shows as no buttons.
        heard = {};
        // Each round enters and moves again so the tree has a target before its drop.
        dragOver(tree, data, p, true);
        QDropEvent drop(QPointF(p), Qt::CopyAction | Qt::MoveAction, &data, held, {});
        QApplication::sendEvent(tree.viewport(), &drop);
        EXPECT_EQ(heard, counted);
    }
}

TEST(TreeDrop, AFailingDropHandlerLeavesNoEffect)
{
    Trees f;
    DragTree& source = f.make();
    DragTree& target = f.make();
    fill(source);
    add(target, nullptr, 5);
    // The handler throws; the tree must catch it, record it in lastHandlerError and answer no
    // effect.
    target.OnDragDrop = [](TBaseLazyTree&, QObject*, const QMimeData*, const QStringList&,
                           Qt::KeyboardModifiers, Qt::MouseButtons, QPoint, int&,
                           TDropMode) { throw std::runtime_error("owner"); };
    FakeDragLoop loop;
    int answered = -1;
    loop.drop = [&](const QMimeData& data) {
        // Shift asks for a move, so a drop that went through would take node 2 out of the source.
        answered = dropAt(target, data, labelPoint(target, find(target, 5)), kShift);
        return answered;
    };
    source.SetDragLoop(&loop);
    source.AddToSelection(find(source, 2));
    source.BeginDrag(true);
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(target.lastHandlerError().isEmpty());
    EXPECT_EQ(target.DropTargetNode(), nullptr);
    // The source kept node 2 because the drop answered no effect.
    EXPECT_EQ(shape(source), "1(11 12) 2 3");
    EXPECT_EQ(shape(target), "5");
}

TEST(TreeDrop, AReadOnlyTargetTakesNothingAndTheMovedNodesStay)
{
    Trees f;
    DragTree& source = f.make();
    // A tree that does not know the source: its move would be a copy and a delete.
    DragTree& target = f.make(std::make_shared<TLTClipboardContext>(f.clipboard));
    fill(source);
    add(target, nullptr, 5);
    // Read-only, the target must refuse the drop even though its drag handler accepts.
    target.SetMiscOptions(target.options().MiscOptions + TLTMiscOptions{toReadOnly});
    FakeDragLoop loop;
    loop.drop = [&](const QMimeData& data) {
        return dropAt(target, data, labelPoint(target, find(target, 5)), kShift);
    };
    source.SetDragLoop(&loop);
    source.AddToSelection(find(source, 2));
    source.BeginDrag(true);
    EXPECT_EQ(shape(target), "5");
    // Nothing moved: the source still has node 2.
    EXPECT_EQ(shape(source), "1(11 12) 2 3");
}

struct BadDataCase {
    std::string name;
    // Builds the bytes to drop from a valid rendering of the source's selection.
    std::function<QByteArray(const QByteArray& good)> bytes;
};

class TreeBadDrop : public ::testing::TestWithParam<BadDataCase> {};

// Tree data from another program, damaged on the way: nothing arrives, no effect is answered.
TEST_P(TreeBadDrop, AddsNothing)
{
    Trees f;
    DragTree& source = f.make();
    DragTree& target = f.make();
    fill(source);
    add(target, nullptr, 5);
    source.AddToSelection(find(source, 2));
    // A valid rendering of node 2 in the tree's own format; more than eight bytes so the cuts
    // below still leave a body.
    const QByteArray good = source.RenderOLEData(kLazyTreeDataMime, false);
    ASSERT_GT(good.size(), 8);
    QMimeData data;
    // The bytes sit on a plain QMimeData with no source tree behind it, as data from another
    // program would arrive.
    data.setData(kLazyTreeDataMime, GetParam().bytes(good));
    int answered = -1;
    target.OnDragDrop = [&](TBaseLazyTree& t, QObject*, const QMimeData* d, const QStringList&,
                            Qt::KeyboardModifiers, Qt::MouseButtons, QPoint, int& effect,
                            TDropMode mode) {
        t.ProcessDrop(*d, t.DropTargetNode(), effect, attachModeOf(mode));
        // The effect after ProcessDrop; a rejected drop must leave it at 0.
        answered = effect;
    };
    dropAt(target, data, labelPoint(target, find(target, 5)));
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(shape(target), "5");
    EXPECT_EQ(target.checkConsistency().toStdString(), "");
}

// Prefixes body with its length as a four-byte little-endian count: a 40-byte body gets the bytes
// 28 00 00 00 in front.
QByteArray withCount(QByteArray body)
{
    QByteArray out(4, '\0');
    qToLittleEndian(std::uint32_t(body.size()), out.data());
    return out + body;
}

// CountDisagrees keeps the count but cuts three bytes off the end; TruncatedRecord drops the first
// four bytes and the last three and writes a count that matches, so only the record is short;
// Garbage has a correct count over meaningless bytes; Empty has no bytes at all.
const std::vector<BadDataCase> kBadDataCases = {
    {"CountDisagrees", [](const QByteArray& g) { return g.left(g.size() - 3); }},
    {"TruncatedRecord", [](const QByteArray& g) { return withCount(g.mid(4, g.size() - 7)); }},
    {"Garbage", [](const QByteArray&) { return withCount(QByteArray(40, '\x7f')); }},
    {"Empty", [](const QByteArray&) { return QByteArray(); }},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeBadDrop, ::testing::ValuesIn(kBadDataCases), CaseName());

TEST(TreeDrop, ARefusedDragDropsNothing)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    tree.OnDragOver = nullptr;  // accept stays false
    bool dropped = false;
    tree.OnDragDrop = [&](TBaseLazyTree&, QObject*, const QMimeData*, const QStringList&,
                          Qt::KeyboardModifiers, Qt::MouseButtons, QPoint, int&,
                          TDropMode) { dropped = true; };
    QMimeData data;
    data.setText("x");
    // The refusal starts at the enter, so dropAt reports 0 and the drop handler is never called.
    EXPECT_EQ(dropAt(tree, data, labelPoint(tree, find(tree, 2))), 0);
    EXPECT_FALSE(dropped);
}

TEST(TreeDrop, ProcessDropNowhereOrWithoutEffectInsertsNothing)
{
    Trees f;
    DragTree& source = f.make();
    DragTree& target = f.make();
    fill(source);
    source.AddToSelection(find(source, 2));
    // A data object over the shared context that names the source tree, whose selection is node 2,
    // in the tree format.
    TLTDataObject data(f.context, source.clipboardId(), false, {kLazyTreeDataMime});
    int effect = kCopy;
    // amNoWhere inserts nothing, returns false and clears the effect.
    EXPECT_FALSE(target.ProcessDrop(data, nullptr, effect, amNoWhere));
    EXPECT_EQ(effect, 0);
    effect = kLink;
    // Link alone is no effect ProcessDrop carries out: nothing arrives.
    EXPECT_FALSE(target.ProcessDrop(data, nullptr, effect, amAddChildLast));
    EXPECT_EQ(shape(target), "");
    // Both copy and move from a tree of this program: copied, and the source deletes nothing.
    effect = kCopy | kMove;
    // With nullptr as target and amAddChildLast, node 2 becomes a top-level node of the empty
    // target.
    EXPECT_TRUE(target.ProcessDrop(data, nullptr, effect, amAddChildLast));
    // Answered as 0 after the copy, so the source has nothing to delete.
    EXPECT_EQ(effect, 0);
    EXPECT_EQ(shape(target), "2");
    EXPECT_EQ(shape(source), "1(11 12) 2 3");
}

struct IdleSourceCase {
    std::string name;
    bool sameTree;
    const char* target;
    const char* source;
};

class TreeIdleSourceMove : public ::testing::TestWithParam<IdleSourceCase> {};

// A move whose source tree is not dragging (the program started the drag with the tree's data
// while node 3 waits as a cut): what the data carry (node 2) arrives, the cut node stays put,
// and the effect stays a move so the originals are removed by whoever started the drag.
TEST_P(TreeIdleSourceMove, InsertsOnlyTheDraggedData)
{
    Trees f;
    DragTree& source = f.make();
    DragTree& target = GetParam().sameTree ? source : f.make();
    fill(source);
    // Cutting node 3 leaves it waiting as a cut in the source.
    source.AddToSelection(find(source, 3));
    source.CutToClipboard();
    ASSERT_TRUE(source.TreeStates().contains(tsCutPending));
    source.ClearSelection();
    // The data object is built after the selection changed to node 2, which is what it carries.
    source.AddToSelection(find(source, 2));
    TLTDataObject data(f.context, source.clipboardId(), false, {kLazyTreeDataMime});
    int effect = kMove;
    // amAddChildFirst with no target puts the arriving node first at top level.
    EXPECT_TRUE(target.ProcessDrop(data, nullptr, effect, amAddChildFirst));
    EXPECT_EQ(effect, kMove);
    EXPECT_EQ(shape(target), GetParam().target);
    EXPECT_EQ(shape(source), GetParam().source);
    EXPECT_EQ(source.checkConsistency().toStdString(), "");
}

// Into another tree only node 2 arrives; in the same tree a copy of 2 goes to the front while the
// original 2 and the cut 3 stay.
const std::vector<IdleSourceCase> kIdleSourceCases = {
    {"OtherTree", false, "2", "1(11 12) 2 3"},
    {"SameTree", true, "2 1(11 12) 2 3", "2 1(11 12) 2 3"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeIdleSourceMove, ::testing::ValuesIn(kIdleSourceCases),
                         CaseName());

// The drag picture

struct AlphaCase {
    std::string name;
    // The pixel checked, in picture coordinates.
    QPoint pixel;
    int expected;
};

class DragImageAlpha : public ::testing::TestWithParam<AlphaCase> {};

// A 100 x 60 picture: the larger side is 100, so half of it away the alpha is 255 e^-4.
TEST_P(DragImageAlpha, FadesFromTheCentre)
{
    // A 100 x 60 picture in a dark colour with one white pixel, which clWhite later names as the
    // colour to clear.
    QImage img(100, 60, QImage::Format_ARGB32);
    img.fill(QColor(10, 20, 30));
    img.setPixel(90, 5, qRgb(255, 255, 255));
    applyDragImageAlpha(img, clWhite);
    EXPECT_EQ(qAlpha(img.pixel(GetParam().pixel)), GetParam().expected);
}

// The expected values fit alpha = 255 e^(-4 d / 50) for a pixel d from the centre: d = 10 gives
// about 114.6, rounded 115; d = 50 gives about 4.7, rounded 5.
const std::vector<AlphaCase> kAlphaCases = {
    {"Centre", {50, 30}, 255},
    {"HalfTheLargerSideAway", {0, 30}, 5},
    {"TenPixelsAway", {60, 30}, 115},
    {"ColourKeyIsClear", {90, 5}, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, DragImageAlpha, ::testing::ValuesIn(kAlphaCases), CaseName());

// A 40 x 20 picture at (100, 100) with the mouse at (120, 110), shown by the image itself.
QImage shownDragImage(TLTDragImage& image)
{
    // With the picture's top-left at (100, 100) and the mouse at (120, 110), the mouse sits (20,
    // 10) inside it; no data is passed, so the image shows itself.
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    image.PrepareDrag(picture, {100, 100}, {120, 110}, nullptr);
    image.ShowDragImage();
    return picture;
}

// The visible top-level window at the image's place, if any.
bool imageWindowShownAt(const QRect& r)
{
    // Compares every visible top-level window's geometry with r, so the image's own window is
    // found by its place alone.
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [&](QWidget* w) { return w->isVisible() && w->geometry() == r; });
}

// A pre-blend bias changes the picture's colours once, when it is prepared; out-of-range
// biases are held to a signed byte.
TEST(TreeDragImage, APreBlendBiasDarkensThePictureOnce)
{
    TLTDragImage image(255, false);
    // A new image has no bias.
    EXPECT_EQ(image.PreBlendBias(), 0);
    image.SetPreBlendBias(-500);
    // -500 is held to -128, the lowest signed byte.
    EXPECT_EQ(image.PreBlendBias(), -128);
    image.SetPreBlendBias(-50);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(QColor(100, 150, 30));
    image.PrepareDrag(picture, {0, 0}, {4, 4}, nullptr);
    const QRgb p = image.image().pixel(4, 4);
    // The darkened channels equal BlendByte applied with the same bias.
    EXPECT_EQ(qRed(p), BlendByte(100, 0, 255, -50));
    EXPECT_EQ(qGreen(p), BlendByte(150, 0, 255, -50));
    // 30 lowered by the bias would fall below 0 and stays at 0.
    EXPECT_EQ(qBlue(p), 0);  // saturates at black
    EXPECT_LT(qRed(p), 100);

    // Without a bias the same picture keeps its colours.
    TLTDragImage plain(255, false);
    plain.PrepareDrag(picture, {0, 0}, {4, 4}, nullptr);
    EXPECT_EQ(qRed(plain.image().pixel(4, 4)), 100);
}

TEST(TreeDragImage, WithoutDataItShowsAndMovesItself)
{
    TLTDragImage image(200, true);
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    image.PrepareDrag(picture, {100, 100}, {120, 110}, nullptr);
    // Prepared and in a drag, but hidden until shown.
    EXPECT_EQ(image.States(), (TLTDragImageStates{disHidden, disInDrag, disPrepared}));
    EXPECT_FALSE(image.Visible());
    EXPECT_TRUE(image.GetDragImageRect().isNull());
    // A hidden image reports no move.
    EXPECT_FALSE(image.WillMove({130, 110}));

    image.ShowDragImage();
    ASSERT_TRUE(image.Visible());
    EXPECT_EQ(image.GetDragImageRect(), QRect(100, 100, 40, 20));
    EXPECT_TRUE(imageWindowShownAt(QRect(100, 100, 40, 20)));
    // The mouse moves by (5, 2), and so does the picture: from (100, 100) to (105, 102).
    EXPECT_TRUE(image.DragTo({125, 112}));
    EXPECT_EQ(image.GetDragImageRect(), QRect(105, 102, 40, 20));
    EXPECT_TRUE(imageWindowShownAt(QRect(105, 102, 40, 20)));

    // Hidden, the mouse is still followed but the image stays where it was.
    image.HideDragImage();
    EXPECT_TRUE(image.GetDragImageRect().isNull());
    EXPECT_FALSE(imageWindowShownAt(QRect(105, 102, 40, 20)));
    // While hidden the mouse position is still taken in, and the call reports it.
    EXPECT_TRUE(image.DragTo({150, 150}));
    image.ShowDragImage();
    EXPECT_EQ(image.GetDragImageRect(), QRect(105, 102, 40, 20));
    // The last mouse point is now (150, 150), so (151, 150) would move the picture.
    EXPECT_TRUE(image.WillMove({151, 150}));

    // Ending the drag clears its states and takes the window down.
    image.EndDrag();
    EXPECT_FALSE(image.States().contains(disInDrag));
    EXPECT_FALSE(image.States().contains(disPrepared));
    EXPECT_FALSE(imageWindowShownAt(QRect(105, 102, 40, 20)));
}

TEST(TreeDragImage, TheDragsOwnPictureIsNeverShownByTheImage)
{
    TLTDragImage image(200, true);
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QMimeData data;
    // Passing data hands the picture to the drag, so the image never shows its own window.
    image.PrepareDrag(picture, {100, 100}, {120, 110}, &data);
    image.ShowDragImage();
    EXPECT_FALSE(image.Visible());
    EXPECT_TRUE(image.GetDragImageRect().isNull());
    EXPECT_FALSE(image.WillMove({130, 110}));
}

struct DragMoveCase {
    std::string name;
    TLTDragMoveRestriction restriction;
    QPoint to;
    bool force;
    bool moved;
    QPoint topLeft;
};

class DragImageMove : public ::testing::TestWithParam<DragMoveCase> {};

TEST_P(DragImageMove, FollowsTheRestrictedMouse)
{
    const DragMoveCase& c = GetParam();
    TLTDragImage image;
    image.SetMoveRestriction(c.restriction);
    shownDragImage(image);
    // WillMove is expected true only for an unforced move to a new point that moves the picture; a
    // forced call at the same point moves without WillMove having said so.
    EXPECT_EQ(image.WillMove(c.to), c.moved && c.to != QPoint(120, 110) && !c.force);
    EXPECT_EQ(image.DragTo(c.to, c.force), c.moved);
    EXPECT_EQ(image.GetDragImageRect().topLeft(), c.topLeft);
}

// The mouse starts at (120, 110) and the picture moves by the allowed part of its travel, so (90,
// 10) under horizontal-only moves x by -30 to (70, 100) and ignores y; a restricted move with no
// allowed travel does not move at all.
const DragMoveCase kDragMoves[] = {
    {"SamePoint", dmrNone, {120, 110}, false, false, {100, 100}},
    {"SamePointForced", dmrNone, {120, 110}, true, true, {100, 100}},
    {"Diagonal", dmrNone, {110, 130}, false, true, {90, 120}},
    {"VerticalOnlyIgnoresSideways", dmrVerticalOnly, {150, 110}, false, false, {100, 100}},
    {"VerticalOnlyKeepsX", dmrVerticalOnly, {150, 115}, false, true, {100, 105}},
    {"HorizontalOnlyIgnoresUpDown", dmrHorizontalOnly, {120, 10}, false, false, {100, 100}},
    {"HorizontalOnlyKeepsY", dmrHorizontalOnly, {90, 10}, false, true, {70, 100}},
};
INSTANTIATE_TEST_SUITE_P(Cases, DragImageMove, ::testing::ValuesIn(kDragMoves), CaseName());

TEST(TreeDragImage, ShowsTheSelectedRowsWithTheBackgroundClear)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    // A 120 x 80 picture, so its centre is (60, 40).
    tree.SetDragWidth(120);
    tree.SetDragHeight(80);
    // The defaults the test expects: transparency 200 and fading on.
    EXPECT_EQ(tree.DragImage().Transparency(), 200);
    EXPECT_TRUE(tree.DragImage().Fade());
    PLazyNode two = find(tree, 2);
    tree.AddToSelection(two);
    const QPoint hot = labelPoint(tree, two);
    QMimeData data;
    // Data is passed, so the picture is prepared for the drag to carry rather than shown by the
    // image.
    tree.PrepareDragImage(hot, &data);
    const QImage& img = tree.DragImage().image();
    ASSERT_EQ(img.size(), QSize(120, 80));
    // The hot spot sits in the picture's centre, on the selected row: nearly the full
    // transparency there, nothing on the background around the rows.
    EXPECT_EQ(tree.DragImage().hotSpot(), QPoint(60, 40));
    // At least 190 at the hot spot, close to the full 200 because the fade is slightest at the
    // centre.
    EXPECT_GE(qAlpha(img.pixel(60, 40)), 190);
    EXPECT_EQ(qAlpha(img.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(img.pixel(60, 78)), 0);
    // Passing data marks the image as shown by the drag.
    EXPECT_TRUE(tree.DragImage().States().contains(disSystemSupport));
    // Unselected rows above and below are not in the picture.
    const int rowHeight = tree.GetDisplayRect(two, NoColumn, false).height();
    EXPECT_EQ(qAlpha(img.pixel(60, 40 - rowHeight)), 0);
    // With no image kind and the last drag ended, a new preparation yields no picture.
    tree.SetDragImageKind(diNoImage);
    tree.DragImage().EndDrag();
    tree.PrepareDragImage(hot, &data);
    EXPECT_TRUE(tree.DragImage().image().isNull());
}

// The picture is taken around the hot spot in the tree's content: near the content's origin the
// part of the window before it stays empty (an odd window's centre rounds down), and a tree
// scrolled sideways is taken where the user sees it.
TEST(TreeDragImage, TheRowUnderTheHotSpotSitsAtThePicturesHotSpot)
{
    Trees f;
    DragTree& tree = f.make();
    tree.OnGetText = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TVSTTextType, QString& text) {
        // Eighty W's per label make the content wider than the tree, so it can scroll sideways.
        text = QString(80, QLatin1Char('W'));
    };
    fill(tree);
    // The defaults before the test sets its own.
    EXPECT_EQ(tree.DragWidth(), 200);
    EXPECT_EQ(tree.DragHeight(), 350);
    // Odd sizes: 121 / 2 and 81 / 2 round down to the hot spot (60, 40).
    tree.SetDragWidth(121);
    tree.SetDragHeight(81);
    QMimeData data;

    PLazyNode one = find(tree, 1);
    tree.AddToSelection(one);
    const QRect first = tree.GetDisplayRect(one, NoColumn, true);
    // Five pixels into node 1's label on its middle line; node 1 is the first row, near the
    // content's origin.
    const QPoint nearTop(first.left() + 5, first.center().y());
    tree.PrepareDragImage(nearTop, &data);
    const QImage& top = tree.DragImage().image();
    ASSERT_EQ(top.size(), QSize(121, 81));
    ASSERT_EQ(tree.DragImage().hotSpot(), QPoint(60, 40));
    // The row's top in the picture: the hot spot's y less the point's distance below the row top.
    const int rowTop = 40 - (nearTop.y() - first.top());
    EXPECT_EQ(qAlpha(top.pixel(60, rowTop - 2)), 0);
    EXPECT_GT(qAlpha(top.pixel(60, rowTop + 2)), 0);
    // Two pixels left of where the label starts in the picture: clear.
    EXPECT_EQ(qAlpha(top.pixel(60 - (nearTop.x() - first.left()) - 2, 40)), 0);
    tree.DragImage().EndDrag();
    EXPECT_TRUE(tree.DragImage().image().isNull());

    tree.ClearSelection();
    PLazyNode two = find(tree, 2);
    tree.AddToSelection(two);
    // Scrolled 150 pixels sideways, node 2's label is taken where it appears now.
    tree.SetOffsetX(-150);
    const QRect label = tree.GetDisplayRect(two, NoColumn, true);
    // Ten pixels left of the label's last pixel: 8 right of the hot spot is still on the label, 12
    // is past its end.
    const QPoint nearEnd(label.right() - 10, label.center().y());
    tree.PrepareDragImage(nearEnd, &data);
    const QImage& scrolled = tree.DragImage().image();
    EXPECT_GT(qAlpha(scrolled.pixel(60 + 8, 40)), 0);
    EXPECT_EQ(qAlpha(scrolled.pixel(60 + 12, 40)), 0);
    tree.DragImage().EndDrag();
}

// Without a drag to carry it the picture shows itself: on the screen around the hot spot, and
// it follows the mouse in screen coordinates from there.
TEST(TreeDragImage, WithoutDataTheTreesPictureSitsOnTheScreenAroundTheHotSpot)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    // Moved so that screen and viewport positions differ, making the mapping to the screen visible
    // in the rect.
    tree.move(400, 250);
    QApplication::processEvents();
    tree.SetDragWidth(120);
    tree.SetDragHeight(80);
    PLazyNode two = find(tree, 2);
    tree.AddToSelection(two);
    const QPoint hot = labelPoint(tree, two);
    // No data: the image will show itself on the screen.
    tree.PrepareDragImage(hot, nullptr);
    TLTDragImage& image = tree.DragImage();
    image.ShowDragImage();
    const QPoint screenHot = tree.viewport()->mapToGlobal(hot);
    // Centred on the hot spot mapped to the screen: its top-left lies (60, 40) up and left of it.
    EXPECT_EQ(image.GetDragImageRect(), QRect(screenHot - QPoint(60, 40), QSize(120, 80)));
    // The same point moves nothing.
    EXPECT_FALSE(image.DragTo(screenHot));
    EXPECT_TRUE(image.DragTo(screenHot + QPoint(7, -3)));
    // Moved by (7, -3): the top-left is now (60 - 7, 40 + 3) = (53, 43) up and left of the hot
    // spot.
    EXPECT_EQ(image.GetDragImageRect().topLeft(), screenHot - QPoint(53, 43));
    image.EndDrag();
}

// Wheel panning

TEST(TreePanning, TheIndicatorIsShapedByItsPicture)
{
    // Each name must yield a 32 x 32 picture for the indicator window.
    for (const char* name : {"LT_MOVEALL", "LT_MOVEEW", "LT_MOVENS"}) {
        SCOPED_TRACE(name);
        const QImage picture = panningImage(name);
        ASSERT_EQ(picture.size(), QSize(32, 32));
        TLTPanningWindow window(nullptr, picture);
        const QRegion mask = window.mask();
        // The corners fall outside the shape, the centre and a point near the top inside.
        EXPECT_FALSE(mask.contains(QPoint(0, 0)));
        EXPECT_FALSE(mask.contains(QPoint(31, 31)));
        EXPECT_TRUE(mask.contains(QPoint(16, 16)));
        EXPECT_TRUE(mask.contains(QPoint(16, 2)));
        // Exactly the non-fuchsia pixels are in the shape.
        int inside = 0;
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                inside += mask.contains(QPoint(x, y)) ? 1 : 0;
                // A pixel counts as opaque when its colour, alpha masked off, is not fuchsia.
                opaque += (picture.pixel(x, y) & 0xFFFFFF) != 0xFF00FF ? 1 : 0;
            }
        EXPECT_EQ(inside, opaque);
    }
    // A window needs a picture: an empty image throws.
    EXPECT_THROW(TLTPanningWindow(nullptr, QImage()), std::logic_error);
    // LT_MOVEUP is no panning picture, while LT_MOVESW exists as a cursor image.
    EXPECT_TRUE(panningImage("LT_MOVEUP").isNull());
    EXPECT_FALSE(panningCursorImage("LT_MOVESW").isNull());
}

struct PanTree {
    Trees f;
    DragTree& tree = f.make();
    // Forty rows in a 100-pixel view make it scroll up and down while its width fits.
    PanTree()
    {
        for (std::uint32_t i = 0; i < 40; ++i)
            add(tree, nullptr, i);
        tree.resize(200, 100);
        QApplication::processEvents();
    }
    // A move carrying the given buttons as held; NoButton for moves during click-started panning.
    void move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), tree.viewport()->mapToGlobal(QPointF(p)),
                      Qt::NoButton, buttons, {});
        QApplication::sendEvent(tree.viewport(), &e);
    }
    bool panning() const { return tree.TreeStates().contains(tsWheelPanning); }
};

TEST(TreePanning, AMiddleClickPansUntilTheNextPress)
{
    PanTree t;
    const QPoint start(100, 50);
    // The button counts as down from the press to the release also when it starts panning.
    int middleUp = 0;
    t.tree.OnStateChange = [&](LazyTreeModel&, TLazyTreeStates, TLazyTreeStates leave) {
        middleUp += int(leave.contains(tsMiddleButtonDown));
    };
    // Press and release at one place make a click, which starts panning.
    QTest::mousePress(t.tree.viewport(), Qt::MiddleButton, {}, start);
    EXPECT_TRUE(t.tree.TreeStates().contains(tsMiddleButtonDown));
    QTest::mouseRelease(t.tree.viewport(), Qt::MiddleButton, {}, start);
    EXPECT_FALSE(t.tree.TreeStates().contains(tsMiddleButtonDown));
    // The button-down state was left exactly once, at the release.
    EXPECT_EQ(middleUp, 1);
    t.tree.OnStateChange = nullptr;
    EXPECT_FALSE(t.tree.TreeStates().contains(tsWheelScrolling));
    ASSERT_TRUE(t.panning());
    ASSERT_NE(t.tree.panningWindow(), nullptr);
    // Only vertical scrolling is possible, so the still indicator shows north and south.
    EXPECT_EQ(t.tree.panningCursorName(), "LT_MOVENS");
    // 30 pixels below the start: 22 beyond the dead zone per step.
    t.move(start + QPoint(0, 30));
    EXPECT_EQ(t.tree.panningCursorName(), "LT_MOVES");
    // The move's usual cursor does not replace the panning picture.
    EXPECT_EQ(t.tree.viewport()->cursor().shape(), Qt::BitmapCursor);
    // The first firing moves the view by those 22 pixels.
    t.tree.DoTimer(TBaseLazyTree::ScrollTimer);
    EXPECT_EQ(t.tree.OffsetY(), -22);
    // A second firing at the same point scrolls 22 more, to -44.
    t.tree.DoTimer(TBaseLazyTree::ScrollTimer);
    // 30 pixels above: the same 22 back up.
    t.move(start + QPoint(0, -30));
    // 30 above scrolls back 22, from -44 to -22.
    t.tree.DoTimer(TBaseLazyTree::ScrollTimer);
    EXPECT_EQ(t.tree.OffsetY(), -22);
    // Any press ends it and does nothing else.
    QTest::mousePress(t.tree.viewport(), Qt::LeftButton, {}, start);
    EXPECT_FALSE(t.panning());
    EXPECT_EQ(t.tree.panningWindow(), nullptr);
    // The left press ended panning and did not select the node under it.
    EXPECT_EQ(t.tree.SelectedCount(), 0u);
    QTest::mouseRelease(t.tree.viewport(), Qt::LeftButton, {}, start);
}

// Panning holds the mouse: losing the focus ends it, and so does the wheel, which then scrolls as
// usual.
TEST(TreePanning, FocusLossOrTheWheelEndsPanning)
{
    for (const bool wheel : {false, true}) {
        SCOPED_TRACE(wheel ? "wheel" : "focus loss");
        PanTree t;
        const QPoint start(100, 50);
        QTest::mouseClick(t.tree.viewport(), Qt::MiddleButton, {}, start);
        ASSERT_TRUE(t.panning());
        if (wheel) {
            // One notch of -120 turns the wheel towards the end, which scrolls the view down.
            QWheelEvent notch(QPointF(start), t.tree.viewport()->mapToGlobal(QPointF(start)),
                              QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(t.tree.viewport(), &notch);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QApplication::sendEvent(&t.tree, &out);
        }
        EXPECT_FALSE(t.panning());
        EXPECT_EQ(t.tree.panningWindow(), nullptr);
        // Only the wheel moves the view; focus loss just ends panning.
        EXPECT_EQ(t.tree.OffsetY() < 0, wheel);
    }
}

// A middle press ends panning; where middle clicks select, it also selects the node under it.
TEST(TreePanning, AMiddlePressThatSelectsEndsPanningAndSelects)
{
    for (const bool middleSelects : {false, true}) {
        SCOPED_TRACE(middleSelects);
        PanTree t;
        if (middleSelects)
            t.tree.SetSelectionOptions(t.tree.options().SelectionOptions
                                       + TLTSelectionOptions{toMiddleClickSelect});
        const QPoint start(100, 50);
        QTest::mouseClick(t.tree.viewport(), Qt::MiddleButton, {}, start);
        ASSERT_TRUE(t.panning());
        const QPoint row = labelPoint(t.tree, find(t.tree, 1));
        QTest::mouseClick(t.tree.viewport(), Qt::MiddleButton, {}, row);
        EXPECT_FALSE(t.panning());
        // A middle click selects only with toMiddleClickSelect.
        EXPECT_EQ(t.tree.SelectedCount(), middleSelects ? 1u : 0u);
        EXPECT_EQ(t.tree.Selected(find(t.tree, 1)), middleSelects);
    }
}

TEST(TreePanning, AMiddleDragPansUntilTheButtonComesUp)
{
    PanTree t;
    const QPoint start(100, 50);
    QTest::mousePress(t.tree.viewport(), Qt::MiddleButton, {}, start);
    ASSERT_TRUE(t.panning());
    // Moving beyond the drag distance with the middle button held turns the click-started panning
    // into drag panning.
    t.move(start - QPoint(0, QApplication::startDragDistance() + 2), Qt::MiddleButton);
    EXPECT_FALSE(t.tree.TreeStates().contains(tsWheelScrolling));
    // The release ends drag panning and its timer.
    QTest::mouseRelease(t.tree.viewport(), Qt::MiddleButton, {}, start);
    EXPECT_FALSE(t.panning());
    EXPECT_FALSE(t.tree.timerActive(TBaseLazyTree::ScrollTimer));
}

struct CursorCase {
    std::string name;
    QPoint delta;          // from the start point
    const char* both;      // scrollable both ways
    const char* vertical;  // only up and down
};

class PanningCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(PanningCursor, PointsWhereTheViewMoves)
{
    const CursorCase& c = GetParam();
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "both ways" : "vertical only");
        PanTree t;
        if (wide) {
            // Rows indented beyond the client area make the content wider than the view.
            t.tree.SetIndent(400);
            QApplication::processEvents();
        }
        // Guards the premise: the content is wider than the view only in the wide case.
        ASSERT_EQ(t.tree.RangeX() > t.tree.viewport()->width(), wide);
        const QPoint start(100, 50);
        QTest::mouseClick(t.tree.viewport(), Qt::MiddleButton, {}, start);
        ASSERT_TRUE(t.panning());
        t.move(start + c.delta);
        EXPECT_EQ(t.tree.panningCursorName().toStdString(), wide ? c.both : c.vertical);
        // Ends panning before the tree goes, so each round starts clean.
        t.tree.StopWheelPanning();
    }
}

// Within seven pixels both ways the indicator stays still. Both ways, the names fit eight
// 45-degree sectors split at 22.5 degrees: (20, 8) lies about 21.8 degrees off the horizontal and
// stays east, (20, -9) about 24.2 and turns north-east. Up and down only, the sign of y alone
// picks north or south.
const std::vector<CursorCase> kCursorCases = {
    {"Still", {0, 0}, "LT_MOVEALL", "LT_MOVENS"},
    {"WithinSeven", {7, -7}, "LT_MOVEALL", "LT_MOVENS"},
    {"Up", {0, -20}, "LT_MOVEN", "LT_MOVEN"},
    {"DownALittleRight", {8, 20}, "LT_MOVES", "LT_MOVES"},
    {"Right", {20, 8}, "LT_MOVEE", "LT_MOVES"},
    {"Left", {-20, -8}, "LT_MOVEW", "LT_MOVEN"},
    {"UpRight", {20, -9}, "LT_MOVENE", "LT_MOVEN"},
    {"UpLeft", {-9, -20}, "LT_MOVENW", "LT_MOVEN"},
    {"DownRight", {9, 9}, "LT_MOVESE", "LT_MOVES"},
    {"DownLeft", {-20, 20}, "LT_MOVESW", "LT_MOVES"},
};
INSTANTIATE_TEST_SUITE_P(Cases, PanningCursor, ::testing::ValuesIn(kCursorCases), CaseName());

// While the header tracks a column width or drags a column, nothing scrolls the view; a
// scaling the header still owes is no such activity.
TEST(TreePanning, NothingScrollsWhileTheHeaderIsBusy)
{
    PanTree t;
    // Wheel panning is enabled, then started directly at (50, 50) without a click.
    t.tree.SetMiscOptions(t.tree.options().MiscOptions + TLTMiscOptions{toWheelPanning});
    t.tree.StartWheelPanning(QPoint(50, 50));
    ASSERT_TRUE(t.tree.CanAutoScroll());
    // Each busy state is set, checked and cleared again before the next.
    for (THeaderState busy : {hsColumnWidthTracking, hsDragging, hsHeightTracking}) {
        t.tree.Header().SetStates({busy});
        EXPECT_FALSE(t.tree.CanAutoScroll()) << int(busy);
        // At (50, 90), inside the bottom zone, no direction is found while the header is busy.
        EXPECT_TRUE(t.tree.DetermineScrollDirections(50, 90).empty()) << int(busy);
        t.tree.Header().SetStates({}, {busy});
    }
    // A pending scaling alone does not stop auto scroll.
    t.tree.Header().SetStates({hsNeedScaling});
    EXPECT_TRUE(t.tree.CanAutoScroll());
    t.tree.StopWheelPanning();
}

TEST(TreePanning, ATreeThatFitsDoesNotPan)
{
    Trees f;
    DragTree& tree = f.make();
    fill(tree);
    // Five rows fit the 300-pixel tree, so there is nothing to pan and the click starts nothing.
    QTest::mouseClick(tree.viewport(), Qt::MiddleButton, {}, QPoint(50, 10));
    EXPECT_FALSE(tree.TreeStates().contains(tsWheelPanning));
    EXPECT_EQ(tree.panningWindow(), nullptr);
}

// Panning moves the view towards the pointer in either reading direction; right to left the
// view starts at the content's right end, so only the left has room at first, and the edge
// zone on the left scrolls a drag there too.
TEST(TreePanning, TheViewFollowsThePointerRightToLeftToo)
{
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl);
        PanTree t;
        // A 1000-pixel column with the header shown makes the content far wider than the 200-pixel
        // tree.
        t.tree.Header().Columns().Add().SetWidth(1000);
        t.tree.Header().SetOptions(t.tree.Header().Options() + TLTHeaderOptions{hoVisible});
        if (rtl)
            t.tree.setLayoutDirection(Qt::RightToLeft);
        QApplication::processEvents();
        // The horizontal offset where the view starts: the left end left to right, the right end
        // right to left.
        const int start = t.tree.EffectiveOffsetX();
        // The side with room first: the right left to right, the left right to left.
        const int towardsRoom = rtl ? -30 : 30;
        const QPoint click(100, 50);
        t.tree.SetMiscOptions(t.tree.options().MiscOptions + TLTMiscOptions{toWheelPanning});
        QTest::mouseClick(t.tree.viewport(), Qt::MiddleButton, {}, click);
        ASSERT_TRUE(t.panning());
        // Towards the end already shown nothing moves.
        t.move(click + QPoint(-towardsRoom, 0));
        // Towards the end already shown, the firing leaves the offset as it was.
        t.tree.DoTimer(TBaseLazyTree::ScrollTimer);
        EXPECT_EQ(t.tree.EffectiveOffsetX(), start);
        // 30 pixels out: 22 beyond the dead zone.
        t.move(click + QPoint(towardsRoom, 0));
        t.tree.DoTimer(TBaseLazyTree::ScrollTimer);
        // Left to right the offset grows by 22, right to left it shrinks by 22.
        EXPECT_EQ(t.tree.EffectiveOffsetX(), start + (rtl ? -22 : 22));
        t.move(click + QPoint(-towardsRoom, 0));
        t.tree.DoTimer(TBaseLazyTree::ScrollTimer);
        // 30 back the other way returns the same 22 to the start.
        EXPECT_EQ(t.tree.EffectiveOffsetX(), start);
        t.tree.StopWheelPanning();
        // A drag resting at the left edge scrolls where the left has room.
        t.tree.SetAutoOptions(t.tree.options().AutoOptions + TLTAutoOptions{toAutoScroll});
        // No delay, so the edge zone's direction is reported at once.
        t.tree.SetAutoScrollDelay(0);
        QMimeData text;
        text.setText("x");
        dragOver(t.tree, text, QPoint(3, 50), true);
        // At x = 3 only right to left has room on the left, so only there is sdLeft among the
        // directions.
        EXPECT_EQ(t.tree.DetermineScrollDirections(3, 50).contains(sdLeft), rtl);
        leave(t.tree);
    }
}

}  // namespace
}  // namespace zfw::test
