// The draw tree's owner painting, the string tree's text events and its memory of selected
// texts across rebuilds.

#include "support/CaseName.h"
#include "tree/LazyTreesDraw.h"
#include "tree/LazyTreesString.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// Paints the tree into a recording canvas over the rectangle (0, 0, 200, 100) from the origin,
// always adding poUnbuffered to the caller's options, and returns the recorded operations so a
// test can look at what was drawn.
std::vector<CanvasOp> record(TBaseLazyTree& tree, TLTInternalPaintOptions options = {})
{
    RecordingCanvas canvas(tree.palette());
    tree.PaintTree(canvas, Rect(0, 0, 200, 100), QPoint(0, 0),
                   options + TLTInternalPaintOptions{poUnbuffered});
    return canvas.ops();
}

// Keeps only the operations of one kind, in their recorded order.
std::vector<CanvasOp> ofKind(const std::vector<CanvasOp>& ops, CanvasOp::Kind kind)
{
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// A root with one expanded child gives two visible rows. The owner's events fill each content
// rectangle red and widen each node by 10 per level plus one, so the child at level 1 gets 20.
TEST(TreeDraw, OwnerPaintsTheContentAndGivesItsWidth)
{
    TLazyDrawTree tree;
    tree.resize(200, 100);
    PLazyNode a = tree.AddChild(nullptr);
    tree.AddChild(a);
    tree.SetExpanded(a, true);
    std::vector<TRect> content;
    // Each call records the content rectangle as the tree hands it over, in the row's own
    // coordinates.
    tree.OnDrawNode = [&](TBaseLazyTree&, const TLTPaintInfo& info) {
        content.push_back(info.ContentRect);
        info.Canvas->fillRect(info.ContentRect, clRed);
    };
    // The width event is asked without a column and with a canvas that can measure text. It adds
    // to the width it receives rather than replacing it.
    tree.OnGetNodeWidth = [](TBaseLazyTree& t, ICanvas& canvas, PLazyNode n, TColumnIndex column,
                             int& width) {
        EXPECT_EQ(column, NoColumn);
        EXPECT_GT(canvas.textWidth(QStringLiteral("x")), 0);
        width += 10 * int(t.GetNodeLevel(n) + 1);
    };
    // Only the child is selected, so exactly one selection mark is expected.
    tree.SetSelected(tree.GetFirstChild(a), true);
    // poDrawSelection is passed so that the selection mark is painted at all.
    const auto ops = record(tree, {poDrawSelection});
    // Two rows, each content starting one indentation further (margin 4, indent 18).
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(content[0].Left, 4 + 18);
    EXPECT_EQ(content[1].Left, 4 + 36);
    // Rectangles of the record are the row's; the canvas moves them to the row's place.
    const auto fills = ofKind(ops, CanvasOp::Fill);
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const CanvasOp& op) {
        return op.color == clRed && op.rect == content[1].offset(0, 18);
    }));
    // The selection mark of the child spans the width the owner gave: 2 x 4 + 20.
    const auto marks = ofKind(ops, CanvasOp::RoundRect);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].rect.Width(), 28);
    EXPECT_EQ(marks[0].rect.Left, content[1].Left);
}

// A draw tree with no owner events draws no text and reports no content margin.
TEST(TreeDraw, WithoutEventsNothingIsDrawnAndTheWidthIsTheMargins)
{
    TLazyDrawTree tree;
    tree.resize(200, 100);
    tree.AddChild(nullptr);
    EXPECT_TRUE(ofKind(record(tree), CanvasOp::Text).empty());
    EXPECT_EQ(tree.DoGetCellContentMargin(tree.GetFirst(), NoColumn), QPoint(0, 0));
    // A content rectangle narrowed for painting is no margin of the draw tree's.
    tree.OnBeforeCellPaint = [](TBaseLazyTree&, ICanvas&, PLazyNode, TColumnIndex, TLTCellPaintMode,
                                const TRect&, TRect& content) { content.Left += 10; };
    EXPECT_EQ(tree.DoGetCellContentMargin(tree.GetFirst(), NoColumn), QPoint(0, 0));
    // The margin event answers by margin type; the all-sides answer (3, 2) is the one expected
    // back, so that is the type DoGetCellContentMargin asks for.
    tree.OnGetCellContentMargin = [](TBaseLazyTree&, ICanvas&, PLazyNode, TColumnIndex,
                                     TLTCellContentMarginType type, QPoint& margin) {
        margin = type == ccmtAllSides ? QPoint(3, 2) : QPoint(1, 1);
    };
    EXPECT_EQ(tree.DoGetCellContentMargin(tree.GetFirst(), NoColumn), QPoint(3, 2));
}

// Image texts are empty until the owner supplies them through OnGetImageText.
TEST(TreeText, ImageTextsComeFromTheOwner)
{
    TLazyStringTree tree;
    PLazyNode n = tree.AddChild(nullptr);
    EXPECT_EQ(tree.GetImageText(n, ikNormal, NoColumn), QString());
    // The handler receives an empty text and a node that is already initialized. It writes the
    // image kind and the column, so NoColumn shows up as -1.
    tree.OnGetImageText = [](TBaseLazyTree&, PLazyNode node, TLTImageKind kind, TColumnIndex column,
                             QString& text) {
        EXPECT_TRUE(text.isEmpty());
        EXPECT_TRUE(node->has(vsInitialized));
        text = QStringLiteral("%1 in %2").arg(kind == ikState ? "state" : "picture").arg(column);
    };
    EXPECT_EQ(tree.GetImageText(n, ikState, 2), "state in 2");
    EXPECT_EQ(tree.GetImageText(n, ikNormal, NoColumn), "picture in -1");
    // A null node is refused with ELazyTreeAssertion rather than passed on to the event.
    EXPECT_THROW(tree.GetImageText(nullptr, ikNormal, NoColumn), ELazyTreeAssertion);
}

// A string tree whose OnGetText answers from a map of node to text, with toAutoSort taken out of
// the auto options. Nodes are added only through add().
struct TextTree {
    TLazyStringTree tree;
    std::map<PLazyNode, QString> texts;

    TextTree()
    {
        tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree.resize(200, 100);
        // Only normal texts are answered; for any other text type the handler leaves the text as
        // it was given.
        tree.OnGetText = [this](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType type,
                                QString& text) {
            if (type != ttNormal)
                return;
            // A node being added is asked before add() knows its address.
            const auto it = texts.find(n);
            text = it != texts.end() ? it->second : pending;
        };
    }
    // pending is set before AddChild, so a text question raised inside AddChild gets this text.
    // The map entry is stored only once the node's address is known.
    PLazyNode add(const QString& text, PLazyNode parent = nullptr)
    {
        pending = text;
        PLazyNode n = tree.AddChild(parent);
        texts[n] = text;
        return n;
    }
    // The text of the most recent add(). It stays set afterwards and is the answer for any node
    // missing from the map.
    QString pending;
};

// OnDrawText sees every text in row order. Setting defaultDraw to false for "beta" keeps the tree
// from drawing it, so only "alpha" reaches the canvas as text.
TEST(TreeText, DrawTextEventCanTakeOverTheDrawing)
{
    TextTree f;
    f.add(QStringLiteral("alpha"));
    f.add(QStringLiteral("beta"));
    std::vector<QString> seen;
    f.tree.OnDrawText = [&](TBaseLazyTree&, ICanvas&, PLazyNode, TColumnIndex, const QString& text,
                            const TRect&, bool& defaultDraw) {
        seen.push_back(text);
        defaultDraw = text != QStringLiteral("beta");
    };
    const auto texts = ofKind(record(f.tree), CanvasOp::Text);
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("alpha"), QStringLiteral("beta")}));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("alpha"));
}

TEST(TreeText, MeasureEventsChangeTheWidthAndShortenFallsBackToTheEllipsis)
{
    TextTree f;
    PLazyNode a = f.add(QStringLiteral("abc"));
    // The width before any measuring event, taken as the base the event must add to.
    const int plain = int(f.tree.GetDisplayRect(a, NoColumn, true).width());
    f.tree.OnMeasureTextWidth = [](TBaseLazyTree&, ICanvas&, PLazyNode, TColumnIndex,
                                   const QString&, int& extent) { extent += 50; };
    // The node is reinitialised before measuring again; afterwards its display width is expected
    // to be exactly 50 larger.
    f.tree.ReinitNode(a, false);
    EXPECT_EQ(int(f.tree.GetDisplayRect(a, NoColumn, true).width()), plain + 50);

    // Subclass that only makes the protected DoShortenString callable from the test.
    struct Probe : TLazyStringTree {
        using TCustomLazyStringTree::DoShortenString;
    };
    Probe probe;
    RecordingCanvas canvas;
    const QString s = QStringLiteral("a long text that needs shortening");
    // With no shortening event, the string is cut to end in "..." and still fits the 60 pixels as
    // the same canvas measures it.
    const QString cut = probe.DoShortenString(canvas, nullptr, 0, s, 60, 0);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_LE(canvas.textWidth(cut), 60);
    // Once the event sets done, its result is returned exactly as given, with no check that it
    // fits.
    probe.OnShortenString = [](TBaseLazyTree&, ICanvas&, PLazyNode, TColumnIndex, const QString&,
                               int, QString& result, bool& done) {
        result = QStringLiteral("short");
        done = true;
    };
    EXPECT_EQ(probe.DoShortenString(canvas, nullptr, 0, s, 60, 0), QStringLiteral("short"));
}

// A multi-line node is measured by its widest word; the owner's measuring event still has the
// last word on that width.
TEST(TreeText, AMultiLineNodeIsMeasuredThroughTheOwnersEventToo)
{
    // Subclass that only makes the protected DoGetNodeWidth callable.
    struct Probe : TLazyStringTree {
        using TCustomLazyStringTree::DoGetNodeWidth;
    };
    Probe tree;
    tree.OnGetText = [](TBaseLazyTree&, PLazyNode, TColumnIndex, TVSTTextType type, QString& text) {
        if (type == ttNormal)
            text = QStringLiteral("one two three");
    };
    PLazyNode n = tree.AddChild(nullptr);
    tree.SetMultiline(n, true);
    const int own = tree.DoGetNodeWidth(n, NoColumn);
    tree.OnMeasureTextWidth = [](TBaseLazyTree&, ICanvas&, PLazyNode, TColumnIndex, const QString&,
                                 int& extent) { extent += 50; };
    // The node is invalidated so that the next width request measures again, this time through the
    // event.
    tree.InvalidateNode(n);
    EXPECT_EQ(tree.DoGetNodeWidth(n, NoColumn), own + 50);
}

// The selection memory, step by step: each case selects, deselects and rebuilds, then names
// the texts remembered and which new nodes came back selected.
struct RestoreCase {
    std::string name;
    std::vector<std::string> select;    // texts selected in order (Ctrl-style adds)
    std::vector<std::string> deselect;  // then removed one by one
    bool clearFirst;                    // the whole selection cleared before the rebuild
    // Texts that previouslySelected is expected to list, in this order.
    std::vector<std::string> remembered;
    std::vector<std::string> reselected;  // after deleting all and adding A, b, C, d again
};

class TreeRestoreSelection : public ::testing::TestWithParam<RestoreCase> {};

// Builds the nodes a, B, c and D, then applies the case's selects, deselects and optional clear.
// It checks the remembered texts, rebuilds with the letters in the opposite case, and records
// which new nodes come back selected.
TEST_P(TreeRestoreSelection, RemembersTextsAcrossARebuild)
{
    const RestoreCase& c = GetParam();
    TextTree f;
    // toRestoreSelection turns on the memory of selected texts; toMultiSelect lets several nodes
    // be selected at once.
    f.tree.SetSelectionOptions({toMultiSelect, toRestoreSelection});
    std::map<std::string, PLazyNode> byText;
    for (const char* t : {"a", "B", "c", "D"})
        byText[t] = f.add(QString::fromLatin1(t));
    for (const std::string& t : c.select)
        f.tree.AddToSelection(byText.at(t));
    for (const std::string& t : c.deselect)
        f.tree.RemoveFromSelection(byText.at(t));
    if (c.clearFirst)
        f.tree.ClearSelection();
    QStringList expected;
    for (const std::string& t : c.remembered)
        expected << QString::fromStdString(t);
    EXPECT_EQ(f.tree.previouslySelected(), expected);

    // The owner rebuilds its tree: deleting keeps the memory, adding finds it.
    f.tree.Clear();
    f.texts.clear();
    EXPECT_EQ(f.tree.previouslySelected(), expected);
    std::vector<std::string> selected;
    // Each new node is checked right after it is added, since add() returns it.
    for (const char* t : {"A", "b", "C", "d"})
        if (f.tree.Selected(f.add(QString::fromLatin1(t))))
            selected.push_back(t);
    EXPECT_EQ(selected, c.reselected);
    // Coming back selected adds no second entry.
    EXPECT_EQ(f.tree.previouslySelected().size(), expected.size());
}

// For example, OneOfTwoRemoved selects a and c, then removes a. Only "c" is remembered, and of the
// rebuilt nodes only C comes back selected. Clearing the whole selection empties the memory, just
// as removing the last selected node does.
const RestoreCase kRestoreCases[] = {
    {"NothingSelected", {}, {}, false, {}, {}},
    {"OneNodeAnyCase", {"a"}, {}, false, {"a"}, {"A"}},
    {"TwoNodes", {"a", "c"}, {}, false, {"a", "c"}, {"A", "C"}},
    {"OneOfTwoRemoved", {"a", "c"}, {"a"}, false, {"c"}, {"C"}},
    {"LastRemovedEmptiesTheMemory", {"B"}, {"B"}, false, {}, {}},
    {"ClearedSelectionIsForgotten", {"a", "D"}, {}, true, {}, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeRestoreSelection, ::testing::ValuesIn(kRestoreCases),
                         CaseName());

// Clearing the selection and then selecting b replaces the memory of a with b alone.
// SelectAll(false) after a clear remembers every node's text, in tree order.
TEST(TreeText, ANewSelectionStartsANewMemoryButABulkAddKeepsAll)
{
    TextTree f;
    f.tree.SetSelectionOptions({toMultiSelect, toRestoreSelection});
    PLazyNode a = f.add(QStringLiteral("a"));
    PLazyNode b = f.add(QStringLiteral("b"));
    PLazyNode c = f.add(QStringLiteral("c"));
    f.tree.AddToSelection(a);
    f.tree.ClearSelection();
    f.tree.AddToSelection(b);
    EXPECT_EQ(f.tree.previouslySelected(), QStringList{QStringLiteral("b")});
    f.tree.ClearSelection();
    f.tree.SelectAll(false);
    EXPECT_EQ(f.tree.previouslySelected(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    (void)c;
    // Without the option nothing is remembered.
    TextTree g;
    g.tree.SetSelectionOptions({toMultiSelect});
    g.tree.AddToSelection(g.add(QStringLiteral("x")));
    EXPECT_TRUE(g.tree.previouslySelected().isEmpty());
}

}  // namespace
}  // namespace zfw::test
