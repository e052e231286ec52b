// In-place editing: when an edit may start, how it ends (keys, focus loss, Tab walk), how the
// line editor sizes itself, and edits whose node or tree goes away.

#include "support/CaseName.h"
#include "tree/LazyTreesEditLink.h"
#include "tree/LazyTreesString.h"
#include "tree/core/LazyTreesWorker.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

using Log = std::vector<std::string>;

// A link with fixed answers that records what the tree asks of it.
class FakeLink : public ILTEditLink {
public:
    bool prepare = true;
    bool begin = true;
    bool end = true;
    bool cancel = true;
    Log calls;
    QRect bounds;

    bool BeginEdit() override { return record("begin"), begin; }
    bool CancelEdit() override { return record("cancel"), cancel; }
    bool EndEdit() override { return record("end"), end; }
    bool PrepareEdit(TBaseLazyTree*, PLazyNode, TColumnIndex) override
    {
        return record("prepare"), prepare;
    }
    QRect GetBounds() override { return bounds; }
    void ProcessMessage(QEvent&) override {}
    void SetBounds(QRect r) override { bounds = r; }

private:
    void record(const char* call) { calls.emplace_back(call); }
};

// A window with a string tree of three rows "alpha", "beta", "gamma" (editable, no sorting)
// and a line edit beside it that can take the focus away. The tree keeps its texts in a map
// and every editing event goes into a log.
struct EditTree {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TLazyStringTree* tree = new TLazyStringTree(window.get());
    QLineEdit* other = new QLineEdit(window.get());
    std::map<PLazyNode, QString> texts;
    std::map<PLazyNode, std::string> names;
    Log log;
    PLazyNode a = nullptr;
    PLazyNode b = nullptr;
    PLazyNode c = nullptr;

    EditTree()
    {
        window->resize(360, 200);
        tree->setGeometry(0, 0, 240, 160);
        other->setGeometry(250, 0, 100, 24);
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetMiscOptions(tree->options().MiscOptions + TLTMiscOptions{toEditable});
        tree->SetAnimationDuration(0);
        tree->OnGetText = [this](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType type,
                                 QString& text) {
            if (type == ttNormal)
                text = texts[n];
        };
        tree->OnNewText = [this](TBaseLazyTree&, PLazyNode n, TColumnIndex, const QString& text) {
            texts[n] = text;
            log.push_back("new " + name(n) + " " + text.left(20).toStdString());
        };
        tree->OnEdited = [this](TBaseLazyTree&, PLazyNode n, TColumnIndex) {
            log.push_back("edited " + name(n));
        };
        tree->OnEditCancelled = [this](TBaseLazyTree&, TColumnIndex) {
            log.emplace_back("cancelled");
        };
        a = add("alpha");
        b = add("beta");
        c = add("gamma");
        window->show();
        QApplication::processEvents();
        tree->setFocus(Qt::OtherFocusReason);
    }
    PLazyNode add(const std::string& text, PLazyNode parent = nullptr)
    {
        PLazyNode n = tree->AddChild(parent);
        texts[n] = QString::fromStdString(text);
        names[n] = text;
        return n;
    }
    std::string name(PLazyNode n) const
    {
        auto it = names.find(n);
        return n ? (it == names.end() ? "?" : it->second) : "nil";
    }
    TLTEdit* editor() const
    {
        auto link = std::dynamic_pointer_cast<TStringEditLink>(tree->EditLink());
        return link ? link->Edit() : nullptr;
    }
    QWidget* typing() const { return editor() ? editor()->textControl() : nullptr; }
    // Leaves the tree idle: no edit, no link, no editor on the screen.
    void expectIdle() const
    {
        EXPECT_FALSE(tree->IsEditing());
        EXPECT_EQ(tree->EditLink(), nullptr);
        for (const TLTEdit* e : tree->viewport()->findChildren<TLTEdit*>())
            EXPECT_FALSE(e->isVisible());
    }
};

// When an edit may start

struct RefusalCase {
    const char* name;
    std::function<void(EditTree&, std::shared_ptr<FakeLink>&)> arrange;
    Log linkCalls;  // what a fake link was asked, when the case hands one
};

const RefusalCase kRefusals[] = {
    {"NotEditable",
     [](EditTree& f, auto&) {
         f.tree->SetMiscOptions(f.tree->options().MiscOptions - TLTMiscOptions{toEditable});
     },
     {}},
    {"ReadOnly",
     [](EditTree& f, auto&) {
         f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toReadOnly});
     },
     {}},
    {"DisabledNode", [](EditTree& f, auto&) { f.tree->SetDisabled(f.b, true); }, {}},
    {"DisabledTree", [](EditTree& f, auto&) { f.tree->setEnabled(false); }, {}},
    {"OnEditingSaysNo",
     [](EditTree& f, auto&) {
         f.tree->OnEditing = [](TBaseLazyTree&, PLazyNode, TColumnIndex, bool& allowed) {
             allowed = false;
         };
     },
     {}},
    {"FocusRefused",
     [](EditTree& f, auto&) {
         f.tree->OnFocusChanging = [](TBaseLazyTree&, PLazyNode, PLazyNode, TColumnIndex,
                                      TColumnIndex, bool& allowed) { allowed = false; };
     },
     {}},
    {"LinkRefusesToPrepare", [](EditTree&, auto& link) { link->prepare = false; }, {"prepare"}},
    {"LinkRefusesToBegin",
     [](EditTree&, auto& link) { link->begin = false; },
     {"prepare", "begin"}},
};

class EditRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EditRefusal, AnswersFalseAndLeavesTheTreeIdle)
{
    EditTree f;
    auto link = std::make_shared<FakeLink>();
    GetParam().arrange(f, link);
    f.tree->OnCreateEditor = [&](TBaseLazyTree&, PLazyNode, TColumnIndex,
                                 std::shared_ptr<ILTEditLink>& out) { out = link; };
    EXPECT_FALSE(f.tree->EditNode(f.b, NoColumn));
    f.expectIdle();
    EXPECT_EQ(link->calls, GetParam().linkCalls);
    EXPECT_TRUE(f.log.empty());
    EXPECT_FALSE(f.tree->TreeStates().contains(tsEditPending));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditRefusal, ::testing::ValuesIn(kRefusals), CaseName{});

TEST(TreeEdit, AnEditorThatRefusesToEndKeepsTheEditAndTheFocus)
{
    EditTree f;
    auto link = std::make_shared<FakeLink>();
    link->end = false;
    f.tree->OnCreateEditor = [&](TBaseLazyTree&, PLazyNode, TColumnIndex,
                                 std::shared_ptr<ILTEditLink>& out) { out = link; };
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    // The tree placed the link over the node's text, as tall as the row.
    EXPECT_EQ(link->bounds, f.tree->GetDisplayRect(f.b, NoColumn, true, true));
    EXPECT_FALSE(f.tree->EndEditNode());
    f.tree->SetFocusedNode(f.c);
    QTest::keyClick(f.tree, Qt::Key_Down);
    EXPECT_EQ(f.tree->FocusedNode(), f.b);
    EXPECT_TRUE(f.tree->IsEditing());
    EXPECT_TRUE(f.log.empty());
    link->end = true;
    f.tree->SetFocusedNode(f.c);
    EXPECT_EQ(f.tree->FocusedNode(), f.c);
    EXPECT_EQ(f.log, Log{"edited beta"});
    f.expectIdle();
}

TEST(TreeEdit, AHandlerFailingWhileTheEditorLoadsLeavesNoEditorBehind)
{
    EditTree f;
    // The text fails only once the edit has been allowed, when the editor asks for it.
    bool armed = false;
    f.tree->OnEditing = [&](TBaseLazyTree&, PLazyNode, TColumnIndex, bool&) { armed = true; };
    auto getText = f.tree->OnGetText;
    f.tree->OnGetText = [&](TBaseLazyTree& t, PLazyNode n, TColumnIndex c, TVSTTextType type,
                            QString& text) {
        if (armed)
            throw std::runtime_error("no text");
        getText(t, n, c, type, text);
    };
    EXPECT_THROW(f.tree->EditNode(f.b, NoColumn), std::runtime_error);
    EXPECT_TRUE(armed);
    f.expectIdle();
    EXPECT_TRUE(f.log.empty());
}

// A column without coEditable refuses its cells unless OnEditing allows them; the tree's own
// column (-1) and editable columns are open.
TEST(TreeEdit, AColumnCanForbidEditingItsCells)
{
    EditTree f;
    TLazyTreeColumns& columns = f.tree->Header().Columns();
    columns.Add().SetWidth(100);
    columns.Add().SetWidth(100);
    columns[1].SetOptions(columns[1].Options() - TLTColumnOptions{coEditable});
    EXPECT_TRUE(f.tree->CanEdit(f.a, NoColumn));
    EXPECT_TRUE(f.tree->CanEdit(f.a, 0));
    EXPECT_FALSE(f.tree->CanEdit(f.a, 1));
    EXPECT_FALSE(f.tree->EditNode(f.a, 1));
    f.expectIdle();
    f.tree->OnEditing = [](TBaseLazyTree&, PLazyNode, TColumnIndex, bool& allowed) {
        allowed = true;
    };
    EXPECT_TRUE(f.tree->CanEdit(f.a, 1));
}

// With grid extensions the editor takes the room of its cell on the side the column's text
// runs to: a left-aligned column widens it to the cell's right edge, a right-aligned one to the
// cell's left edge, whatever the tree's own alignment.
TEST(TreeEdit, GridExtensionsWidenTheEditorByTheColumnsAlignment)
{
    EditTree f;
    TLazyTreeColumns& columns = f.tree->Header().Columns();
    columns.Add().SetWidth(100);
    columns.Add().SetWidth(100);
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toGridExtensions});
    auto link = std::make_shared<FakeLink>();
    f.tree->OnCreateEditor = [&](TBaseLazyTree&, PLazyNode, TColumnIndex,
                                 std::shared_ptr<ILTEditLink>& out) { out = link; };
    for (TAlignment alignment : {taLeftJustify, taRightJustify}) {
        SCOPED_TRACE(int(alignment));
        columns[1].SetAlignment(alignment);
        f.tree->SetAlignment(alignment == taLeftJustify ? taRightJustify : taLeftJustify);
        ASSERT_TRUE(f.tree->EditNode(f.b, 1));
        const QRect cell = f.tree->GetDisplayRect(f.b, 1, false);
        if (alignment == taLeftJustify)
            EXPECT_EQ(link->bounds.right(), cell.right());
        else
            EXPECT_EQ(link->bounds.left(), cell.left());
        f.tree->CancelEditNode();
    }
}

// Moving node and column together ends the edit as any focus move does: the typed text stays.
TEST(TreeEdit, SettingNodeAndColumnTogetherEndsTheEditKeepingTheText)
{
    EditTree f;
    TLazyTreeColumns& columns = f.tree->Header().Columns();
    columns.Add().SetWidth(100);
    columns.Add().SetWidth(100);
    for (TColumnIndex column : {0, 1}) {
        SCOPED_TRACE(column);
        f.log.clear();
        ASSERT_TRUE(f.tree->EditNode(f.b, 0));
        QTest::keyClicks(f.typing(), QStringLiteral("kept"));
        f.tree->SetFocusedNodeAndColumn(f.b, column);
        EXPECT_EQ(f.log, (Log{"new beta kept", "edited beta"}));
        EXPECT_EQ(f.texts[f.b], QStringLiteral("kept"));
        f.expectIdle();
    }
}

TEST(TreeEdit, ASecondEditNodeKeepsTheRunningEdit)
{
    EditTree f;
    ASSERT_TRUE(f.tree->EditNode(f.a, NoColumn));
    TLTEdit* first = f.editor();
    EXPECT_TRUE(f.tree->EditNode(f.b, NoColumn));
    EXPECT_EQ(f.tree->FocusedNode(), f.a);
    EXPECT_EQ(f.editor(), first);
}

struct ColumnCase {
    const char* name;
    bool nilNode;
    TColumnIndex column;
    const char* message;
};

const ColumnCase kBadArguments[] = {
    {"NilNode", true, NoColumn, "Node must not be nil."},
    {"MinusTwo", false, InvalidColumn,
     "Column must be a valid column index (-1 if no header is shown)."},
    {"ZeroWithoutColumns", false, 0,
     "Column must be a valid column index (-1 if no header is shown)."},
    {"FarOut", false, 1000, "Column must be a valid column index (-1 if no header is shown)."},
};

class EditArguments : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(EditArguments, AreMisuseAndStartNothing)
{
    EditTree f;
    const ColumnCase& c = GetParam();
    try {
        f.tree->EditNode(c.nilNode ? nullptr : f.b, c.column);
        ADD_FAILURE() << "no assertion";
    } catch (const ELazyTreeAssertion& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    f.expectIdle();
    EXPECT_EQ(f.tree->FocusedNode(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditArguments, ::testing::ValuesIn(kBadArguments), CaseName{});

// Each way a user starts an edit ends in the same place: an editor over the node's text with
// the text loaded, all of it selected, and the keyboard focus.
struct TriggerCase {
    const char* name;
    std::function<void(EditTree&)> act;
};

QPoint labelPoint(EditTree& f, PLazyNode n)
{
    return f.tree->GetDisplayRect(n, NoColumn, true).topLeft() + QPoint(6, 6);
}

// Under edit-on-double-click, the first click and the double click of a user's double click on
// b's label, the button still down; answers where it went.
QPoint doubleClickLabel(EditTree& f)
{
    f.tree->SetMiscOptions(f.tree->options().MiscOptions - TLTMiscOptions{toToggleOnDblClick}
                           + TLTMiscOptions{toEditOnDblClick});
    const QPoint p = labelPoint(f, f.b);
    QTest::mouseClick(f.tree->viewport(), Qt::LeftButton, {}, p);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, f.tree->viewport()->mapToGlobal(p),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.tree->viewport(), &dbl);
    return p;
}

const TriggerCase kTriggers[] = {
    {"F2",
     [](EditTree& f) {
         f.tree->SetFocusedNode(f.b);
         QTest::keyClick(f.tree, Qt::Key_F2);
     }},
    {"ClickOnTheSelectedNodeAfterTheDelay",
     [](EditTree& f) {
         f.tree->SetEditDelay(0);
         f.tree->SetFocusedNode(f.b);
         f.tree->AddToSelection(f.b);
         QTest::mouseClick(f.tree->viewport(), Qt::LeftButton, {}, labelPoint(f, f.b));
         EXPECT_FALSE(f.tree->IsEditing());
         for (int i = 0; i < 3 && !f.tree->IsEditing(); ++i)
             QApplication::processEvents();
     }},
    {"DoubleClick",
     [](EditTree& f) {
         // The user lets go of the second click well after its edit timer of 0 ms ran.
         const QPoint p = doubleClickLabel(f);
         for (int i = 0; i < 3 && !f.tree->IsEditing(); ++i)
             QApplication::processEvents();
         QTest::mouseRelease(f.tree->viewport(), Qt::LeftButton, {}, p);
     }},
    {"DoubleClickReleasedBeforeTheTimer",
     [](EditTree& f) {
         // The release is already queued behind the double click: it arrives before the
         // edit timer of 0 ms can fire.
         const QPoint p = doubleClickLabel(f);
         QTest::mouseRelease(f.tree->viewport(), Qt::LeftButton, {}, p);
         for (int i = 0; i < 3 && !f.tree->IsEditing(); ++i)
             QApplication::processEvents();
     }},
};

class EditTrigger : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(EditTrigger, OpensTheEditorOverTheFocusedNode)
{
    EditTree f;
    GetParam().act(f);
    ASSERT_TRUE(f.tree->IsEditing());
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.tree->FocusedNode(), f.b);
    EXPECT_TRUE(f.editor()->isVisible());
    EXPECT_EQ(f.editor()->text(), QStringLiteral("beta"));
    ASSERT_NE(f.editor()->lineEdit(), nullptr);
    EXPECT_EQ(f.editor()->lineEdit()->selectedText(), QStringLiteral("beta"));
    EXPECT_TRUE(f.typing()->hasFocus());
    const QRect text = f.tree->GetDisplayRect(f.b, NoColumn, true, true);
    EXPECT_EQ(f.editor()->geometry().topLeft(), text.topLeft());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditTrigger, ::testing::ValuesIn(kTriggers), CaseName{});

// Which click on the focused, selected node arms the delayed edit: a left click on its text,
// or anywhere in its cell with grid extensions; never a right or middle click, even where
// those buttons select.
struct ClickCase {
    const char* name;
    bool gridExtensions;
    Qt::MouseButton button;
    bool besideText;
    bool edits;
};

const ClickCase kClicks[] = {
    {"LeftOnTheText", false, Qt::LeftButton, false, true},
    {"LeftBesideTheText", false, Qt::LeftButton, true, false},
    {"LeftBesideTheTextWithGridExtensions", true, Qt::LeftButton, true, true},
    {"RightOnTheText", false, Qt::RightButton, false, false},
    {"MiddleOnTheText", false, Qt::MiddleButton, false, false},
};

class EditClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(EditClick, StartsAnEditOnlyFromTheLeftButton)
{
    const ClickCase& c = GetParam();
    EditTree f;
    f.tree->Header().Columns().Add().SetWidth(200);
    if (c.gridExtensions)
        f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toGridExtensions});
    f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                + TLTSelectionOptions{toRightClickSelect, toMiddleClickSelect});
    f.tree->SetEditDelay(0);
    f.tree->SetFocusedNode(f.b);
    f.tree->AddToSelection(f.b);
    const QRect text = f.tree->GetDisplayRect(f.b, 0, true);
    const QPoint p = c.besideText ? QPoint(text.right() + 30, text.center().y())
                                  : text.topLeft() + QPoint(6, 6);
    QTest::mouseClick(f.tree->viewport(), c.button, {}, p);
    for (int i = 0; i < 3 && !f.tree->IsEditing(); ++i)
        QApplication::processEvents();
    EXPECT_EQ(f.tree->IsEditing(), c.edits);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditClick, ::testing::ValuesIn(kClicks), CaseName{});

// A press of any button drops an armed edit, also one that selects nothing.
TEST(TreeEdit, AnyButtonPressedDropsTheArmedEdit)
{
    for (Qt::MouseButton second : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(second));
        EditTree f;
        f.tree->SetEditDelay(100);
        f.tree->SetFocusedNode(f.b);
        f.tree->AddToSelection(f.b);
        QTest::mouseClick(f.tree->viewport(), Qt::LeftButton, {}, labelPoint(f, f.b));
        ASSERT_TRUE(f.tree->TreeStates().contains(tsEditPending));
        QTest::mouseClick(f.tree->viewport(), second, {}, labelPoint(f, f.c));
        EXPECT_FALSE(f.tree->TreeStates().contains(tsEditPending));
        QTest::qWait(250);
        EXPECT_FALSE(f.tree->IsEditing());
    }
}

// How an edit ends

struct EndingCase {
    const char* name;
    const char* typed;  // nullptr: the text is left as it was loaded
    Qt::Key key;
    Log expected;
    const char* stored;
};

const EndingCase kEndings[] = {
    {"EnterUnchanged", nullptr, Qt::Key_Return, {"edited beta"}, "beta"},
    {"EnterTyped", "bee", Qt::Key_Return, {"new beta bee", "edited beta"}, "bee"},
    {"KeypadEnterTyped", "bee", Qt::Key_Enter, {"new beta bee", "edited beta"}, "bee"},
    {"EscapeTyped", "bee", Qt::Key_Escape, {"cancelled"}, "beta"},
};

class EditEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EditEnding, StoresOnlyAChangedTextAndGivesTheFocusBack)
{
    EditTree f;
    const EndingCase& c = GetParam();
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    if (c.typed)
        QTest::keyClicks(f.typing(), QString::fromLatin1(c.typed));
    QTest::keyClick(f.typing(), c.key);
    EXPECT_EQ(f.log, c.expected);
    EXPECT_EQ(f.texts[f.b], QString::fromLatin1(c.stored));
    f.expectIdle();
    EXPECT_TRUE(f.tree->hasFocus());
    // The editor's widget goes with the next turn of the event loop.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.tree->viewport()->findChildren<TLTEdit*>().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditEnding, ::testing::ValuesIn(kEndings), CaseName{});

struct FocusLossCase {
    const char* name;
    bool autoAccept;
    Log expected;
    const char* stored;
};

const FocusLossCase kFocusLosses[] = {
    {"Accepts", true, {"new beta bee", "edited beta"}, "bee"},
    {"Cancels", false, {"cancelled"}, "beta"},
};

class EditFocusLoss : public ::testing::TestWithParam<FocusLossCase> {};

TEST_P(EditFocusLoss, FollowsTheAutoAcceptOption)
{
    EditTree f;
    const FocusLossCase& c = GetParam();
    TLTStringOptions options = f.tree->StringOptions() - TLTStringOptions{toAutoAcceptEditChange};
    if (c.autoAccept)
        options.include(toAutoAcceptEditChange);
    f.tree->SetStringOptions(options);
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    QTest::keyClicks(f.typing(), QStringLiteral("bee"));
    f.other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.log, c.expected);
    EXPECT_EQ(f.texts[f.b], QString::fromLatin1(c.stored));
    f.expectIdle();
    // The focus stays where the user put it.
    EXPECT_TRUE(f.other->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditFocusLoss, ::testing::ValuesIn(kFocusLosses), CaseName{});

TEST(TreeEdit, AContextMenuTakingTheFocusLeavesTheEditRunning)
{
    EditTree f;
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(f.typing(), &out);
    EXPECT_TRUE(f.tree->IsEditing());
    EXPECT_TRUE(f.log.empty());
}

TEST(TreeEdit, TabWalksTheEditDownAndStopsAfterTheLastNode)
{
    EditTree f;
    PLazyNode b1 = f.add("beta one", f.b);
    f.tree->SetExpanded(f.b, true);
    ASSERT_TRUE(f.tree->EditNode(f.a, NoColumn));
    QTest::keyClicks(f.typing(), QStringLiteral("A"));
    QTest::keyClick(f.typing(), Qt::Key_Tab);
    ASSERT_TRUE(f.tree->IsEditing());
    EXPECT_EQ(f.tree->FocusedNode(), f.b);
    QTest::keyClick(f.typing(), Qt::Key_Tab);
    EXPECT_EQ(f.tree->FocusedNode(), b1);
    QTest::keyClicks(f.typing(), QStringLiteral("B1"));
    QTest::keyClick(f.typing(), Qt::Key_Tab);
    EXPECT_EQ(f.tree->FocusedNode(), f.c);
    EXPECT_EQ(f.editor()->text(), QStringLiteral("gamma"));
    QTest::keyClick(f.typing(), Qt::Key_Tab);
    EXPECT_EQ(f.log, (Log{"new alpha A", "edited alpha", "edited beta", "new beta one B1",
                          "edited beta one", "edited gamma"}));
    EXPECT_EQ(f.tree->FocusedNode(), nullptr);
    f.expectIdle();
    EXPECT_TRUE(f.tree->hasFocus());
}

// The editor shows the text in the font the owner paints it in.
TEST(TreeEdit, TheEditorTakesTheFontOfThePaintedText)
{
    EditTree f;
    f.tree->OnPaintText = [&f](TBaseLazyTree&, ICanvas& canvas, PLazyNode n, TColumnIndex,
                               TVSTTextType) {
        QFont bold = f.tree->font();
        bold.setBold(n == f.b);
        canvas.setFont(bold);
    };
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    EXPECT_TRUE(f.editor()->font().bold());
    f.tree->CancelEditNode();
    ASSERT_TRUE(f.tree->EditNode(f.c, NoColumn));
    EXPECT_FALSE(f.editor()->font().bold());
}

TEST(TreeEdit, TheEditorFollowsItsRowAndTheViewport)
{
    EditTree f;
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    // A taller row above moves the edited row down; the edited row's own height grows it.
    f.tree->SetNodeHeight(f.a, 30);
    EXPECT_EQ(f.editor()->geometry().top(), 30);
    f.tree->SetNodeHeight(f.b, 44);
    EXPECT_EQ(f.editor()->geometry().height(), 44);
    // A resize places the editor over the cell's text as it is, the typed width given up; the
    // next key sizes it to the text again, cut at the viewport's edge.
    QTest::keyClicks(f.typing(), QStringLiteral("a text wider than the narrowed tree"));
    f.tree->resize(120, 160);
    EXPECT_LT(f.editor()->geometry().right(), f.tree->viewport()->width() - 1);
    QTest::keyClicks(f.typing(), QStringLiteral("!"));
    EXPECT_EQ(f.editor()->geometry().right(), f.tree->viewport()->width() - 1);
}

// The leftmost dark pixel of a text in the band of rows [top, bottom) of an image, -1 if none.
int firstInkColumn(const QImage& image, int top, int bottom, int from = 0)
{
    for (int x = from; x < image.width(); ++x)
        for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
            if (qGray(image.pixel(x, y)) < 96)
                return x;
    return -1;
}

// The editor's first character stands where the tree painted it, whatever the text margin: an
// edit must not make the text jump sideways.
TEST(TreeEdit, TheEditedTextStaysWhereThePaintedTextWas)
{
    for (const int margin : {0, 4, 8}) {
        SCOPED_TRACE(margin);
        EditTree f;
        f.tree->SetTextMargin(margin);
        QApplication::processEvents();
        const QRect row = f.tree->GetDisplayRect(f.b, NoColumn, true);
        const QImage painted = f.tree->viewport()->grab().toImage();
        const int paintedX = firstInkColumn(painted, row.top() + 2, row.bottom() - 1);
        ASSERT_GE(paintedX, 0);
        ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
        QApplication::processEvents();
        QWidget* typing = f.typing();
        ASSERT_NE(typing, nullptr);
        // The edit starts with its text selected: the caret at the end shows it plain.
        QTest::keyClick(typing, Qt::Key_End);
        // The editor's own frame is skipped: the text lies inside the contents.
        const QImage edited = typing->grab().toImage();
        const int frame = typing->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr,
                                                       typing);
        const int inEditor = firstInkColumn(edited, frame + 1, edited.height() - frame - 1,
                                            frame + 1);
        ASSERT_GE(inEditor, 0);
        const int editedX = typing->mapTo(f.tree->viewport(), QPoint(inEditor, 0)).x();
        EXPECT_NEAR(editedX, paintedX, 1);
    }
}

// The editor's edge follows the tree's look: a themed tree's editor keeps the style's sunken
// frame, an unthemed one shows a plain single border, one pixel wide, in the window text colour.
// The text keeps its place either way: inside a thinner border it sits that much less far in.
struct LookCase {
    const char* name;
    bool themed;
    bool multiLine;
};

const LookCase kLooks[] = {
    {"ThemedOneLine", true, false},
    {"ThemedSeveralLines", true, true},
    {"PlainOneLine", false, false},
    {"PlainSeveralLines", false, true},
};

class EditLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(EditLook, FramesTheTextAsTheTreeIsThemed)
{
    const LookCase& c = GetParam();
    EditTree f;
    if (!c.themed)
        f.tree->SetPaintOptions(f.tree->options().PaintOptions - TLTPaintOptions{toThemeAware});
    ASSERT_EQ(f.tree->TreeStates().contains(tsUseThemes), c.themed);
    f.tree->SetMultiline(f.b, c.multiLine);
    QApplication::processEvents();
    const QRect row = f.tree->GetDisplayRect(f.b, NoColumn, true);
    const int paintedX = firstInkColumn(f.tree->viewport()->grab().toImage(), row.top() + 2,
                                        row.bottom() - 1);
    ASSERT_GE(paintedX, 0);
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    TLTEdit* editor = f.editor();
    ASSERT_EQ(editor->isMultiLine(), c.multiLine);
    // The caret at the end shows the text unselected.
    QTest::keyClick(f.typing(), Qt::Key_End, c.multiLine ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::processEvents();
    const QImage image = editor->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    ASSERT_GE(w, TStringEditLink::MinimumWidth);
    ASSERT_GE(h, 8);

    // The outer ring's pixels in the plain border colour, and those of the line and column just
    // inside it on the top left, where a sunken or doubled frame would show (the caret and a
    // scroll bar may reach the others).
    const QRgb plain = editor->palette().color(QPalette::WindowText).rgb();
    int outer = 0;
    int outerAll = 0;
    int inner = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const bool isPlain = image.pixel(x, y) == plain;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                ++outerAll;
                outer += isPlain ? 1 : 0;
            } else if (x == 1 || y == 1) {
                inner += isPlain ? 1 : 0;
            }
        }
    if (c.themed) {
        // The style's frame, drawn by the text control over the whole editor: shaded, rounded
        // or sunken, but not the plain line.
        EXPECT_LT(outer, outerAll);
        EXPECT_EQ(f.typing()->geometry(), editor->rect());
        EXPECT_GE(editor->frameWidth(), 1);
    } else {
        EXPECT_EQ(outer, outerAll);
        EXPECT_EQ(inner, 0);
        EXPECT_EQ(editor->frameWidth(), 1);
        EXPECT_EQ(f.typing()->geometry(), editor->rect().adjusted(1, 1, -1, -1));
    }

    // The text stands exactly where the tree painted it, whatever the frame's width: the search
    // starts past any frame.
    const int inEditor = firstInkColumn(image, 3, h - 3, 3);
    ASSERT_GE(inEditor, 0);
    EXPECT_EQ(editor->mapTo(f.tree->viewport(), QPoint(inEditor, 0)).x(), paintedX);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditLook, ::testing::ValuesIn(kLooks), CaseName{});

// With header columns an edit addresses a column's cell: the editor stands in that column and
// follows its left edge when a column before it is widened; a column past the last is misuse.
TEST(TreeEdit, AnEditInAHeaderColumnStaysInItsCell)
{
    EditTree f;
    TLazyTreeColumns& columns = f.tree->Header().Columns();
    columns.Add().SetWidth(80);
    columns.Add().SetWidth(120);
    QApplication::processEvents();
    EXPECT_THROW(f.tree->EditNode(f.b, 2), ELazyTreeAssertion);
    ASSERT_TRUE(f.tree->EditNode(f.b, 1));
    const int left = f.editor()->geometry().left();
    EXPECT_GE(left, 80);
    EXPECT_LT(left, 80 + 120);
    columns[0].SetWidth(100);
    EXPECT_EQ(f.editor()->geometry().left(), left + 20);
}

TEST(TreeEdit, AMultiLineNodeBreaksLinesOnEnterAndEndsOnCtrlEnter)
{
    EditTree f;
    f.tree->SetMultiline(f.b, true);
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    ASSERT_NE(f.editor()->plainTextEdit(), nullptr);
    EXPECT_EQ(f.editor()->lineEdit(), nullptr);
    // The editor covers the room the tree wraps the text in, not only its widest word.
    const QRect text = f.tree->GetDisplayRect(f.b, NoColumn, true);
    EXPECT_EQ(f.editor()->geometry().left(), text.left());
    EXPECT_EQ(f.editor()->geometry().right(), f.tree->viewport()->width() - 1);
    QTest::keyClicks(f.typing(), QStringLiteral("one"));
    QTest::keyClick(f.typing(), Qt::Key_Return);
    QTest::keyClicks(f.typing(), QStringLiteral("two"));
    EXPECT_TRUE(f.tree->IsEditing());
    EXPECT_TRUE(f.log.empty());
    QTest::keyClick(f.typing(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.texts[f.b], QStringLiteral("one\ntwo"));
    EXPECT_EQ(f.log, (Log{"new beta one\ntwo", "edited beta"}));
    f.expectIdle();
}

TEST(TreeEdit, OneLineTakesUpAndDownAsLeftAndRightAndCtrlASelectsAll)
{
    EditTree f;
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    QLineEdit* line = f.editor()->lineEdit();
    ASSERT_NE(line, nullptr);
    QTest::keyClick(line, Qt::Key_Home);
    QTest::keyClick(line, Qt::Key_Down);
    QTest::keyClick(line, Qt::Key_Down);
    EXPECT_EQ(line->cursorPosition(), 2);
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(line->cursorPosition(), 1);
    // The keys stayed in the editor: the tree's focus did not move.
    EXPECT_EQ(f.tree->FocusedNode(), f.b);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line->selectedText(), QStringLiteral("beta"));
    EXPECT_TRUE(f.tree->IsEditing());
}

TEST(TreeEdit, TabAndEscapeCharactersNeverReachTheText)
{
    EditTree f;
    f.tree->SetMultiline(f.b, true);
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    QTest::keyClicks(f.typing(), QStringLiteral("x"));
    QTest::keyClick(f.typing(), Qt::Key_Tab);
    // The walk went on to the next node; the text of b took no tab.
    EXPECT_EQ(f.texts[f.b], QStringLiteral("x"));
    EXPECT_EQ(f.tree->FocusedNode(), f.c);
}

TEST(TreeEdit, AFailingStoreKeepsTheEditRunningForAnotherTry)
{
    EditTree f;
    auto store = f.tree->OnNewText;
    f.tree->OnNewText = [](TBaseLazyTree&, PLazyNode, TColumnIndex, const QString&) {
        throw std::runtime_error("disk full");
    };
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    QTest::keyClicks(f.typing(), QStringLiteral("bee"));
    QTest::keyClick(f.typing(), Qt::Key_Return);
    EXPECT_TRUE(f.tree->IsEditing());
    EXPECT_NE(f.tree->lastHandlerError().indexOf(QStringLiteral("disk full")), -1);
    f.tree->OnNewText = store;
    f.typing()->setFocus();
    QTest::keyClick(f.typing(), Qt::Key_Return);
    EXPECT_EQ(f.log, (Log{"new beta bee", "edited beta"}));
    f.expectIdle();
}

TEST(TreeEdit, SortingEndsTheEditFirst)
{
    EditTree f;
    f.tree->OnCompareNodes = [&](LazyTreeModel&, PLazyNode x, PLazyNode y, TColumnIndex,
                                 int& result) { result = f.texts[x].compare(f.texts[y]); };
    ASSERT_TRUE(f.tree->EditNode(f.a, NoColumn));
    QTest::keyClicks(f.typing(), QStringLiteral("zeta"));
    f.tree->SortTree(NoColumn, sdAscending);
    EXPECT_EQ(f.log, (Log{"new alpha zeta", "edited alpha"}));
    EXPECT_EQ(f.tree->GetFirst(), f.b);
    EXPECT_EQ(f.tree->GetLast(), f.a);
}

TEST(TreeEdit, AnEditThatCannotEndKeepsTheOrder)
{
    EditTree f;
    f.tree->OnCompareNodes = [&](LazyTreeModel&, PLazyNode x, PLazyNode y, TColumnIndex,
                                 int& result) { result = -f.texts[x].compare(f.texts[y]); };
    auto link = std::make_shared<FakeLink>();
    link->end = false;
    f.tree->OnCreateEditor = [&](TBaseLazyTree&, PLazyNode, TColumnIndex,
                                 std::shared_ptr<ILTEditLink>& out) { out = link; };
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    f.tree->Sort(nullptr, NoColumn, sdAscending);
    EXPECT_TRUE(f.tree->IsEditing());
    EXPECT_EQ(f.tree->GetFirst(), f.a);
    EXPECT_EQ(f.tree->GetLast(), f.c);
}

// The editor's size

struct WidthCase {
    const char* name;
    bool rightAligned;
    bool rightToLeft;
    int margin;  // the tree's Margin: a large one pushes the text to the viewport's edge
    // The alignment and direction are a header column's, the tree's own the opposite.
    bool inColumn = false;
};

const WidthCase kWidths[] = {
    {"Left", false, false, 4},
    {"Right", true, false, 4},
    {"LeftMirroredRightToLeft", false, true, 4},
    {"AtTheRightEdge", false, false, 205},
    {"RightColumnInALeftTree", true, false, 4, true},
    {"LeftColumnInARightTree", false, false, 4, true},
    {"RightToLeftColumnInALeftToRightTree", false, true, 4, true},
};

class EditWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(EditWidth, FollowsTheTextButNeverFallsUnderThirtyPixels)
{
    EditTree f;
    const WidthCase& c = GetParam();
    const TAlignment alignment = c.rightAligned ? taRightJustify : taLeftJustify;
    TColumnIndex column = NoColumn;
    if (c.inColumn) {
        TLazyTreeColumn& added = f.tree->Header().Columns().Add();
        added.SetWidth(200);
        added.SetAlignment(alignment);
        if (c.rightToLeft)
            added.SetBiDiMode(bdRightToLeft);
        f.tree->SetAlignment(c.rightAligned ? taLeftJustify : taRightJustify);
        column = 0;
    } else {
        f.tree->SetAlignment(alignment);
        if (c.rightToLeft)
            f.tree->setLayoutDirection(Qt::RightToLeft);
    }
    f.tree->SetMargin(c.margin);
    ASSERT_TRUE(f.tree->EditNode(f.b, column));
    const int viewportWidth = f.tree->viewport()->width();
    const QRect start = f.editor()->geometry();
    QTest::keyClicks(f.typing(), QStringLiteral("a much longer text than before"));
    const QRect grown = f.editor()->geometry();
    QTest::keyClick(f.typing(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.typing(), Qt::Key_Backspace);
    ASSERT_EQ(f.editor()->text(), QString());
    const QRect empty = f.editor()->geometry();
    for (const QRect& r : {start, grown, empty}) {
        EXPECT_GE(r.width(), TStringEditLink::MinimumWidth);
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), viewportWidth - 1);
    }
    if (c.margin > 100) {
        // No room to grow: the editor keeps the viewport's last 30 pixels at least.
        EXPECT_EQ(grown.right(), viewportWidth - 1);
        return;
    }
    EXPECT_GT(grown.width(), start.width());
    EXPECT_EQ(empty.width(), TStringEditLink::MinimumWidth);
    // A left-aligned editor grows to the right, a right-aligned one to the left; right to left
    // the sides swap.
    if (c.rightAligned != c.rightToLeft) {
        EXPECT_EQ(grown.right(), start.right());
        EXPECT_EQ(empty.right(), start.right());
    } else {
        EXPECT_EQ(grown.left(), start.left());
        EXPECT_EQ(empty.left(), start.left());
    }
    EXPECT_GE(empty.height(), QFontMetrics(f.typing()->font()).height());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditWidth, ::testing::ValuesIn(kWidths), CaseName{});

class EditMegabyte : public ::testing::TestWithParam<bool> {};

TEST_P(EditMegabyte, IsEditedWhole)
{
    EditTree f;
    const bool multiLine = GetParam();
    QString big;
    big.reserve(1 << 20);
    while (big.size() < (1 << 20))
        big += QStringLiteral("word ab ");
    f.texts[f.b] = big;
    f.tree->SetMultiline(f.b, multiLine);
    std::vector<qsizetype> stored;
    f.tree->OnNewText = [&](TBaseLazyTree&, PLazyNode, TColumnIndex, const QString& text) {
        stored.push_back(text.size());
    };
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    EXPECT_EQ(f.editor()->text().size(), big.size());
    EXPECT_LE(f.editor()->geometry().right(), f.tree->viewport()->width() - 1);
    // To the end of the text (of the last line), leaving the selection.
    QTest::keyClick(f.typing(), Qt::Key_End, multiLine ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClick(f.typing(), Qt::Key_X);
    QTest::keyClick(f.typing(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(stored, (std::vector<qsizetype>{big.size() + 1}));
}

INSTANTIATE_TEST_SUITE_P(Lines, EditMegabyte, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MultiLine" : "SingleLine");
                         });

// Edits whose node or tree goes away

struct VanishCase {
    const char* name;
    std::function<void(EditTree&, PLazyNode parent)> remove;
};

const VanishCase kVanishing[] = {
    {"NodeDeleted",
     [](EditTree& f, PLazyNode parent) { f.tree->DeleteNode(f.tree->GetFirstChild(parent)); }},
    {"ParentDeleted", [](EditTree& f, PLazyNode parent) { f.tree->DeleteNode(parent); }},
    {"ChildrenDeleted", [](EditTree& f, PLazyNode parent) { f.tree->DeleteChildren(parent); }},
    {"TreeCleared", [](EditTree& f, PLazyNode) { f.tree->Clear(); }},
    // The focus coming back to the tree selects a node at once while the parent goes.
    {"ParentDeletedWhileANodeMustStaySelected",
     [](EditTree& f, PLazyNode parent) {
         f.tree->SetSelectionOptions(f.tree->options().SelectionOptions
                                     + TLTSelectionOptions{toAlwaysSelectNode});
         f.tree->DeleteNode(parent);
         EXPECT_EQ(f.tree->checkConsistency(), QString());
     }},
};

class EditedNodeVanishes : public ::testing::TestWithParam<VanishCase> {};

TEST_P(EditedNodeVanishes, TheEditEndsWithoutItsText)
{
    EditTree f;
    PLazyNode child = f.add("beta one", f.b);
    f.tree->SetExpanded(f.b, true);
    ASSERT_TRUE(f.tree->EditNode(child, NoColumn));
    QTest::keyClicks(f.typing(), QStringLiteral("lost"));
    QPointer<TLTEdit> editor = f.editor();
    GetParam().remove(f, f.b);
    EXPECT_EQ(f.log, Log{"cancelled"});
    f.expectIdle();
    // Nothing the editor does afterwards reaches the freed node.
    if (editor)
        QTest::keyClick(editor->textControl(), Qt::Key_Return);
    f.other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.log, Log{"cancelled"});
    EXPECT_TRUE(editor.isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditedNodeVanishes, ::testing::ValuesIn(kVanishing), CaseName{});

TEST(TreeEdit, ACustomLinkThatRefusesToCancelIsDroppedWithItsNode)
{
    EditTree f;
    auto link = std::make_shared<FakeLink>();
    link->cancel = false;
    f.tree->OnCreateEditor = [&](TBaseLazyTree&, PLazyNode, TColumnIndex,
                                 std::shared_ptr<ILTEditLink>& out) { out = link; };
    ASSERT_TRUE(f.tree->EditNode(f.b, NoColumn));
    f.tree->DeleteNode(f.b);
    f.expectIdle();
    EXPECT_EQ(link->calls, (Log{"prepare", "begin", "cancel"}));
}

TEST(TreeEdit, ATreeDestroyedWhileEditingStoresNothing)
{
    auto f = std::make_unique<EditTree>();
    ASSERT_TRUE(f->tree->EditNode(f->b, NoColumn));
    QTest::keyClicks(f->typing(), QStringLiteral("lost"));
    Log log;
    f->tree->OnNewText = [&](TBaseLazyTree&, PLazyNode, TColumnIndex, const QString&) {
        log.emplace_back("new");
    };
    f->tree->OnEdited = [&](TBaseLazyTree&, PLazyNode, TColumnIndex) {
        log.emplace_back("edited");
    };
    QPointer<TLTEdit> editor = f->editor();
    delete f->tree;
    EXPECT_TRUE(editor.isNull());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(log.empty());
    // The window lives on with its other field.
    f->other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

// The worker places the editor again after each rebuild of the position cache. The call goes
// through the event loop; a tree destroyed before it runs must not get it.
TEST(TreeEdit, TheWorkersPlacementReachesOnlyALiveTree)
{
    using namespace std::chrono_literals;
    auto worker = std::make_shared<TreeWorker>();
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "alive");
        auto window = std::make_unique<QWidget>();
        auto* tree = new TLazyStringTree(window.get());
        tree->resize(240, 160);
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetMiscOptions(tree->options().MiscOptions + TLTMiscOptions{toEditable});
        tree->SetTreeWorker(worker);
        tree->SetRootNodeCount(5'000);
        window->show();
        QApplication::processEvents();
        ASSERT_TRUE(worker->waitUntilIdle(30s));
        QApplication::processEvents();
        ASSERT_TRUE(tree->EditNode(tree->GetFirst(), NoColumn));
        auto link = std::dynamic_pointer_cast<TStringEditLink>(tree->EditLink());
        ASSERT_TRUE(link);
        const QRect placed = link->GetBounds();
        // A height change below the edited row starts a rebuild; the editor is moved after it,
        // so that only the worker's placement can bring it back.
        tree->SetNodeHeight(tree->GetLast(), 40);
        link->Edit()->move(placed.topLeft() + QPoint(0, 50));
        ASSERT_TRUE(worker->waitUntilIdle(30s));
        if (destroy) {
            delete tree;
            QApplication::processEvents();
            EXPECT_TRUE(window->findChildren<TLTEdit*>().isEmpty());
        } else {
            QApplication::processEvents();
            EXPECT_EQ(link->GetBounds().topLeft(), placed.topLeft());
        }
    }
}

}  // namespace
}  // namespace zfw::test
