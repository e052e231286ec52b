// Nodes on the clipboard: the format registry and a tree's allowed formats, the data object
// rendering on demand, copy, cut and paste within one tree and between two, refusals, foreign
// and damaged data, and trees that go while their data is on the clipboard.

#include "tree/LazyTreesClipboard.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesString.h"

#include "NumberedNodes.h"
#include "support/CaseName.h"
#include "support/FakeClipboard.h"

#include <QIODevice>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// Trees numbered through their user data (saved and loaded by the events), sharing a context
// over a fake clipboard.
struct Trees {
    FakeClipboard clipboard;
    std::shared_ptr<TLTClipboardContext> context = std::make_shared<TLTClipboardContext>(clipboard);

    std::unique_ptr<TBaseLazyTree> make()
    {
        auto tree = std::make_unique<TBaseLazyTree>();
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetSelectionOptions(tree->options().SelectionOptions
                                  + TLTSelectionOptions{toMultiSelect});
        tree->SetNodeDataSize(4);
        tree->SetClipboardContext(context);
        tree->SetClipboardFormats({QStringLiteral("Lazy Tree Data")});
        tree->OnSaveNode = [](LazyTreeModel& t, PLazyNode n, QIODevice& s) {
            s.write(t.nodeData<char>(n), 4);
        };
        tree->OnLoadNode = [](LazyTreeModel& t, PLazyNode n, QIODevice& s) {
            s.read(t.nodeData<char>(n), 4);
        };
        return tree;
    }
};

// "1(11 12) 2 3" with 1 expanded.
void fill(TBaseLazyTree& tree)
{
    PLazyNode one = add(tree, nullptr, 1);
    add(tree, one, 11);
    add(tree, one, 12);
    add(tree, nullptr, 2);
    add(tree, nullptr, 3);
}

PLazyNode top(TBaseLazyTree& tree, int index)
{
    PLazyNode n = tree.GetFirstNoInit();
    while (n && index-- > 0)
        n = n->NextSibling;
    return n;
}

TEST(TreeClipboardFormats, RegistryAndAllowedFormats)
{
    FakeClipboard clipboard;
    TLTClipboardContext context(clipboard);
    auto& formats = context.Formats();
    EXPECT_FALSE(formats.RegisterLTClipboardFormat(0, lazyTreeClass<TBaseLazyTree>(), 10));
    EXPECT_FALSE(formats.RegisterLTClipboardFormat(18, lazyTreeClass<TBaseLazyTree>(), 10));
    ASSERT_TRUE(formats.RegisterLTClipboardFormat(1, lazyTreeClass<TCustomLazyStringTree>(), 100));
    EXPECT_EQ(formats.FindFormat("plain TEXT")->MimeType, "text/plain");
    // A name registered twice: the entry that sorts last answers.
    formats.Add("Twice", "application/x-a", lazyTreeClass<TBaseLazyTree>(), 20);
    formats.Add("twice", "application/x-b", lazyTreeClass<TBaseLazyTree>(), 70);
    EXPECT_EQ(formats.FindFormat("Twice")->MimeType, "application/x-b");
    // From a received type back to its name: the last entry that carries it.
    ASSERT_NE(formats.FindFormatByMimeType("TEXT/PLAIN"), nullptr);
    EXPECT_EQ(formats.FindFormatByMimeType("text/plain")->Description, "Plain text");
    EXPECT_EQ(formats.FindFormatByMimeType("text/rtf")->Description, "Rich Text Format");
    EXPECT_EQ(formats.FindFormatByMimeType("application/x-none"), nullptr);
    EXPECT_EQ(formats.EnumerateFormatNames(TLazyStringTree()),
              (QStringList{"Twice", "Lazy Tree Data", "twice", "HTML Format",
                           "Rich Text Format Without Objects", "Rich Text Format", "CSV",
                           "Unicode text", "Plain text", "Plain text"}));
    formats.Clear();
    EXPECT_EQ(formats.FindFormat("Plain text"), nullptr);

    auto shared = std::make_shared<TLTClipboardContext>(clipboard);
    shared->Formats().RegisterLTClipboardFormat(1, lazyTreeClass<TCustomLazyStringTree>(), 100);
    TBaseLazyTree base;
    base.SetClipboardContext(shared);
    TLazyStringTree strings;
    strings.SetClipboardContext(shared);
    const QStringList wanted{"Plain text", "Lazy Tree Data", "No such format", "lazy tree data"};
    base.SetClipboardFormats(wanted);
    strings.SetClipboardFormats(wanted);
    // Only what the registry knows for the kind of tree, sorted, without duplicates.
    EXPECT_EQ(base.ClipboardFormats(), QStringList{"Lazy Tree Data"});
    EXPECT_EQ(strings.ClipboardFormats(), (QStringList{"Lazy Tree Data", "Plain text"}));
    // An insert takes the same refusal and keeps the list sorted.
    base.InsertClipboardFormat(0, "Plain text");
    EXPECT_EQ(base.ClipboardFormats(), QStringList{"Lazy Tree Data"});
    strings.SetClipboardFormats({"Plain text"});
    strings.InsertClipboardFormat(1, "CSV");
    strings.InsertClipboardFormat(0, "No such format");
    EXPECT_EQ(strings.ClipboardFormats(), (QStringList{"CSV", "Plain text"}));
    strings.SetClipboardFormats(wanted);
    // Offered in priority order, the owner's formats after the tree's.
    strings.OnGetUserClipboardFormats = [](TBaseLazyTree&, QStringList& f) {
        f << "application/x-own";
    };
    EXPECT_EQ(strings.EnumerateClipboardFormats(),
              (QStringList{kLazyTreeDataMime, "text/plain", "application/x-own"}));
    base.SetClipboardFormats({});
    EXPECT_TRUE(base.EnumerateClipboardFormats().isEmpty());
}

TEST(TreeClipboard, CopyRendersOnDemandAndPastesCopies)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    one->SetSelected(top(*one, 0), true);
    one->SetSelected(top(*one, 2), true);
    int saves = 0;
    auto save = one->OnSaveNode;
    one->OnSaveNode = [&](LazyTreeModel& t, PLazyNode n, QIODevice& s) {
        ++saves;
        save(t, n, s);
    };
    one->CopyToClipboard();
    EXPECT_TRUE(one->TreeStates().contains(tsCopyPending));
    EXPECT_EQ(one->CutCopyCount(), 2u);
    EXPECT_EQ(saves, 0) << "nothing is rendered before a receiver asks";
    ASSERT_NE(f.clipboard.mimeData(), nullptr);
    EXPECT_TRUE(f.clipboard.mimeData()->hasFormat(kLazyTreeDataMime));

    auto two = f.make();
    add(*two, nullptr, 9);
    two->SetFocusedNode(two->GetFirstNoInit());
    EXPECT_TRUE(two->PasteFromClipboard());
    EXPECT_EQ(shape(*two), "9(1(11 12) 3)");
    EXPECT_EQ(saves, 4);
    // A copy stays on the clipboard and in the source.
    EXPECT_EQ(shape(*one), "1(11 12) 2 3");
    EXPECT_TRUE(one->TreeStates().contains(tsCopyPending));
    EXPECT_EQ(two->checkConsistency(), QString());

    // Anything else on the clipboard ends the pending copy.
    f.clipboard.setText("x");
    EXPECT_FALSE(one->TreeStates().contains(tsCopyPending));
    EXPECT_EQ(one->CutCopyCount(), 0u);
}

TEST(TreeClipboard, CutAndPasteMovesNodes)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    auto two = f.make();
    add(*two, nullptr, 9);

    // Into another tree: the nodes move there and leave the source.
    one->SetSelected(top(*one, 0), true);
    one->CutToClipboard();
    EXPECT_TRUE(one->TreeStates().contains(tsCutPending));
    two->SetFocusedNode(nullptr);
    EXPECT_TRUE(two->PasteFromClipboard());
    EXPECT_EQ(shape(*two), "9 1(11 12)");
    EXPECT_EQ(shape(*one), "2 3");
    EXPECT_FALSE(one->TreeStates().contains(tsCutPending));

    // Within one tree: moved, nothing deleted afterwards.
    one->ClearSelection();
    one->SetSelected(top(*one, 0), true);
    one->CutToClipboard();
    one->SetFocusedNode(top(*one, 1));
    EXPECT_TRUE(one->PasteFromClipboard());
    EXPECT_EQ(shape(*one), "3(2)");
    EXPECT_FALSE(one->TreeStates().contains(tsCutPending));
    for (TBaseLazyTree* t : {one.get(), two.get()})
        EXPECT_EQ(t->checkConsistency(), QString());
}

// A cut parent and its marked child move together; once the paste ends the cut, the child
// must not stay marked, or the next cut takes it along and deletes it.
TEST(TreeClipboard, APastedCutLeavesNoMarkBehind)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    one->SetSelected(top(*one, 0), true);
    one->SetSelected(top(*one, 0)->FirstChild, true);
    one->CutToClipboard();
    EXPECT_EQ(one->CutCopyCount(), 2u);
    one->SetFocusedNode(top(*one, 2));
    EXPECT_TRUE(one->PasteFromClipboard());
    EXPECT_EQ(shape(*one), "2 3(1(11 12))");

    one->ClearSelection();
    one->SetSelected(top(*one, 0), true);
    one->CutToClipboard();
    EXPECT_EQ(one->CutCopyCount(), 1u);
    auto two = f.make();
    EXPECT_TRUE(two->PasteFromClipboard());
    EXPECT_EQ(shape(*two), "2");
    EXPECT_EQ(shape(*one), "3(1(11 12))");

    // A pending copy pasted into its own tree stays on offer.
    one->ClearSelection();
    one->SetSelected(top(*one, 0), true);
    one->CopyToClipboard();
    one->SetFocusedNode(nullptr);
    EXPECT_TRUE(one->PasteFromClipboard());
    EXPECT_TRUE(one->TreeStates().contains(tsCopyPending));
    EXPECT_TRUE(one->PasteFromClipboard());
    EXPECT_EQ(shape(*one), "3(1(11 12)) 3(1(11 12)) 3(1(11 12))");
    EXPECT_EQ(one->checkConsistency(), QString());
}

// A disabled node is not taken along; pasted nodes are reported as copied within their own
// tree and as added in another.
TEST(TreeClipboard, DisabledNodesStayAndPastesNameTheirReason)
{
    Trees f;
    std::vector<TChangeReason> reasons;  // outlives the trees, which report their clearing
    auto one = f.make();
    fill(*one);
    one->SetSelected(top(*one, 1), true);
    one->SetSelected(top(*one, 2), true);
    one->SetDisabled(top(*one, 2), true);
    one->CopyToClipboard();
    EXPECT_EQ(one->CutCopyCount(), 1u);

    auto listen = [&reasons](LazyTreeModel&, PLazyNode, TChangeReason reason) {
        reasons.push_back(reason);
    };
    one->OnStructureChange = listen;
    auto two = f.make();
    two->OnStructureChange = listen;
    one->SetFocusedNode(nullptr);
    EXPECT_TRUE(one->PasteFromClipboard());
    two->SetFocusedNode(nullptr);
    EXPECT_TRUE(two->PasteFromClipboard());
    EXPECT_EQ(shape(*one), "1(11 12) 2 3 2");
    EXPECT_EQ(shape(*two), "2");
    EXPECT_EQ(reasons, (std::vector<TChangeReason>{crNodeCopied, crNodeAdded}));
}

// A cut whose data carry no nodes (the source offers only its owner's text) pastes nothing,
// so the cut nodes stay where they are and remain cut.
TEST(TreeClipboard, ACutThatPastesNothingKeepsItsNodes)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    one->SetClipboardFormats({});
    one->OnGetUserClipboardFormats = [](TBaseLazyTree&, QStringList& formats) {
        formats << "text/plain";
    };
    one->OnRenderOLEData = [](TBaseLazyTree&, const QString&, bool, QByteArray& data,
                              bool& handled) {
        data = "2";
        handled = true;
    };
    one->SetSelected(top(*one, 1), true);
    one->CutToClipboard();
    auto two = f.make();
    EXPECT_FALSE(two->PasteFromClipboard());
    EXPECT_TRUE(two->IsEmpty());
    EXPECT_EQ(shape(*one), "1(11 12) 2 3");
    EXPECT_TRUE(one->TreeStates().contains(tsCutPending));
    EXPECT_EQ(one->CutCopyCount(), 1u);
}

struct PasteModeCase {
    const char* name;
    TLTNodeAttachMode mode;
    bool atRoot;  // no focused node: the nodes go to the top level
    const char* expected;
};

// Copies of "2 3" pasted into "7(70) 8" at 7, in the order they were copied whatever the mode.
const PasteModeCase kPasteModeCases[] = {
    {"InsertBefore", amInsertBefore, false, "2 3 7(70) 8"},
    {"InsertAfter", amInsertAfter, false, "7(70) 2 3 8"},
    {"AddChildFirst", amAddChildFirst, false, "7(2 3 70) 8"},
    {"AddChildLast", amAddChildLast, false, "7(70 2 3) 8"},
    {"BeforeAtTopIsFirst", amInsertBefore, true, "2 3 7(70) 8"},
    {"AfterAtTopIsLast", amInsertAfter, true, "7(70) 8 2 3"},
};

void PrintTo(const PasteModeCase& c, std::ostream* os) { *os << c.name; }

class TreePasteMode : public ::testing::TestWithParam<PasteModeCase> {};

TEST_P(TreePasteMode, CopiesKeepTheirOrder)
{
    const PasteModeCase& c = GetParam();
    Trees f;
    auto one = f.make();
    fill(*one);
    one->SetSelected(top(*one, 1), true);
    one->SetSelected(top(*one, 2), true);
    one->CopyToClipboard();
    auto two = f.make();
    add(*two, add(*two, nullptr, 7), 70);
    add(*two, nullptr, 8);
    two->SetFocusedNode(c.atRoot ? nullptr : top(*two, 0));
    two->SetDefaultPasteMode(c.mode);
    EXPECT_TRUE(two->PasteFromClipboard());
    EXPECT_EQ(shape(*two), c.expected);
    EXPECT_EQ(two->checkConsistency(), QString());
}

INSTANTIATE_TEST_SUITE_P(TreeClipboard, TreePasteMode, ::testing::ValuesIn(kPasteModeCases),
                         CaseName());

// The pasted nodes join the selection in one go once the stream is read (one at a time, each
// shifted the sorted selection): every OnAddToSelection already sees all of them selected. A
// refused node is not selected, and what was selected before stays.
TEST(TreeClipboard, PastedNodesAreSelectedTogetherAfterTheStream)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    for (int i = 0; i < 3; ++i)
        one->SetSelected(top(*one, i), true);
    one->CopyToClipboard();

    auto two = f.make();
    add(*two, nullptr, 9);
    two->SetSelected(top(*two, 0), true);
    two->OnNodeCopying = [](LazyTreeModel& t, PLazyNode n, PLazyNode, bool& allowed) {
        allowed = *t.nodeData<std::uint32_t>(n) != 2;
    };
    std::vector<std::uint32_t> heard;
    std::vector<std::uint32_t> countsSeen;
    two->OnAddToSelection = [&](LazyTreeModel& t, PLazyNode n) {
        heard.push_back(*t.nodeData<std::uint32_t>(n));
        countsSeen.push_back(t.SelectedCount());
    };
    two->SetFocusedNode(nullptr);
    EXPECT_TRUE(two->PasteFromClipboard());
    EXPECT_EQ(shape(*two), "9 1(11 12) 3");
    EXPECT_EQ(heard, (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(countsSeen, (std::vector<std::uint32_t>{3, 3}));
    std::vector<std::uint32_t> selected;
    for (PLazyNode n = two->GetFirstSelected(); n; n = two->GetNextSelected(n))
        selected.push_back(*two->nodeData<std::uint32_t>(n));
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{9, 1, 3}));
    EXPECT_EQ(two->checkConsistency(), QString());
}

TEST(TreeClipboard, RefusalsAndForeignData)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    one->SetSelected(top(*one, 1), true);
    one->CopyToClipboard();
    auto two = f.make();

    // A paste whose every node is refused adds nothing but reports true.
    two->OnNodeCopying = [](LazyTreeModel&, PLazyNode, PLazyNode, bool& allowed) {
        allowed = false;
    };
    EXPECT_TRUE(two->PasteFromClipboard());
    EXPECT_TRUE(two->IsEmpty());

    // Read-only: false, nothing added.
    auto three = f.make();
    three->SetMiscOptions(three->options().MiscOptions + TLTMiscOptions{toReadOnly});
    EXPECT_FALSE(three->PasteFromClipboard());
    EXPECT_TRUE(three->IsEmpty());

    // Text of another program: false.
    f.clipboard.setText("plain words");
    auto four = f.make();
    EXPECT_FALSE(four->PasteFromClipboard());
    EXPECT_TRUE(four->IsEmpty());

    // Node data whose byte count disagrees with what arrived is refused before anything is read.
    for (const char* count : {"ff000000", "00000000"}) {
        auto damaged = std::make_unique<QMimeData>();
        QByteArray bytes = QByteArray::fromHex(count);
        bytes += QByteArray(35, '\0');
        damaged->setData(kLazyTreeDataMime, bytes);
        f.clipboard.setMimeData(std::move(damaged));
        EXPECT_THROW(four->PasteFromClipboard(), ELazyTreeError) << count;
        EXPECT_TRUE(four->IsEmpty());
        EXPECT_EQ(four->checkConsistency(), QString());
    }
}

TEST(TreeClipboard, CopiedNodesThatAreGoneLeaveNothingToPaste)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    auto two = f.make();

    // Clearing the tree takes its pending copy off the clipboard.
    one->SetSelected(top(*one, 1), true);
    one->CopyToClipboard();
    one->Clear();
    EXPECT_FALSE(one->TreeStates().contains(tsCopyPending));
    ASSERT_NE(f.clipboard.mimeData(), nullptr);
    EXPECT_FALSE(f.clipboard.mimeData()->hasFormat(kLazyTreeDataMime));
    EXPECT_FALSE(two->PasteFromClipboard());

    // Deleting the copied nodes leaves data that renders nothing: no paste, and no error.
    fill(*one);
    one->SetSelected(top(*one, 1), true);
    one->CopyToClipboard();
    one->DeleteNode(top(*one, 1));
    EXPECT_FALSE(two->PasteFromClipboard());
    EXPECT_TRUE(two->IsEmpty());

    // Something else on the clipboard stays when the tree is cleared without a pending copy.
    f.clipboard.setText("kept");
    one->Clear();
    EXPECT_EQ(f.clipboard.text(), QStringLiteral("kept"));
}

TEST(TreeClipboard, ATreeThatGoesLeavesItsDataOrNothing)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    one->SetSelected(top(*one, 0), true);
    one->CopyToClipboard();
    one.reset();
    // The pending copy was rendered into the clipboard before the tree went; the reference to
    // it was not kept.
    const QMimeData* data = f.clipboard.mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasFormat(kLazyTreeReferenceMime));
    auto two = f.make();
    EXPECT_TRUE(two->PasteFromClipboard());
    EXPECT_EQ(shape(*two), "1(11 12)");

    // Data of a tree that went without a pending copy (a drag's data object kept elsewhere)
    // renders nothing and names no tree.
    auto three = f.make();
    fill(*three);
    three->SetSelected(top(*three, 2), true);
    auto dragData = std::make_unique<TLTDataObject>(f.context, three->clipboardId(), false,
                                                    three->EnumerateClipboardFormats());
    EXPECT_FALSE(dragData->data(kLazyTreeDataMime).isEmpty());
    EXPECT_EQ(two->GetTreeFromDataObject(*dragData), three.get());
    three.reset();
    EXPECT_TRUE(dragData->data(kLazyTreeDataMime).isEmpty());
    EXPECT_TRUE(dragData->data(kLazyTreeReferenceMime).isEmpty());
    EXPECT_EQ(two->GetTreeFromDataObject(*dragData), nullptr);
}

TEST(TreeClipboard, ReferencesNameTreesOfThisProcessAndContextOnly)
{
    const QByteArray ref = lazyTreeReference(1234, 0xABCDEF, 7);
    EXPECT_EQ(ref.size(), 16);
    EXPECT_EQ(lazyTreeFromReference(ref, 1234, 0xABCDEF), 7u);
    EXPECT_EQ(lazyTreeFromReference(ref, 1235, 0xABCDEF), 0u);
    EXPECT_EQ(lazyTreeFromReference(ref, 1234, 0xABCDEE), 0u);
    EXPECT_EQ(lazyTreeFromReference(ref.left(15), 1234, 0xABCDEF), 0u);
}

TEST(TreeClipboard, EditActions)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    EXPECT_TRUE(one->ExecuteAction(TBaseLazyTree::eaSelectAll));
    EXPECT_EQ(one->SelectedCount(), 5u);
    EXPECT_TRUE(one->ExecuteAction(TBaseLazyTree::eaCopy));
    EXPECT_TRUE(one->TreeStates().contains(tsCopyPending));
    // Cut, paste and delete while the trees are writable.
    one->ClearSelection();
    one->SetSelected(top(*one, 1), true);
    EXPECT_TRUE(one->ExecuteAction(TBaseLazyTree::eaCut));
    EXPECT_TRUE(one->TreeStates().contains(tsCutPending));
    auto two = f.make();
    add(*two, nullptr, 9);
    two->SetFocusedNode(nullptr);
    EXPECT_TRUE(two->ExecuteAction(TBaseLazyTree::eaPaste));
    EXPECT_EQ(shape(*two), "9 2");
    EXPECT_EQ(shape(*one), "1(11 12) 3");
    two->ClearSelection();
    two->SetSelected(top(*two, 0), true);
    EXPECT_TRUE(two->ExecuteAction(TBaseLazyTree::eaDelete));
    EXPECT_EQ(shape(*two), "2");

    one->SetMiscOptions(one->options().MiscOptions + TLTMiscOptions{toReadOnly});
    for (auto action : {TBaseLazyTree::eaCut, TBaseLazyTree::eaPaste, TBaseLazyTree::eaDelete})
        EXPECT_FALSE(one->ExecuteAction(action));
    EXPECT_EQ(shape(*one), "1(11 12) 3");
}

// Formats the owner adds are rendered by the owner when a receiver asks; a handler that fails
// leaves that format empty and the others readable.
// The owner's data object goes on the clipboard as it goes with a drag; the copy it carries
// stays pending until something else takes the clipboard.
TEST(TreeClipboard, TheOwnerMayGiveTheClipboardsDataObject)
{
    Trees f;
    auto one = f.make();
    fill(*one);
    one->SetSelected(top(*one, 1), true);
    int asked = 0;
    one->OnCreateDataObject = [&](TBaseLazyTree&, std::unique_ptr<QMimeData>& data) {
        ++asked;
        EXPECT_EQ(data, nullptr);
        data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("owner's"));
    };
    one->CopyToClipboard();
    EXPECT_EQ(asked, 1);
    ASSERT_NE(f.clipboard.mimeData(), nullptr);
    EXPECT_EQ(f.clipboard.mimeData()->text(), QStringLiteral("owner's"));
    EXPECT_TRUE(one->TreeStates().contains(tsCopyPending));
    EXPECT_EQ(one->CutCopyCount(), 1u);

    f.clipboard.setText("x");
    EXPECT_FALSE(one->TreeStates().contains(tsCopyPending));
    EXPECT_EQ(one->CutCopyCount(), 0u);

    // Without an answer the tree's own object goes.
    one->OnCreateDataObject = [](TBaseLazyTree&, std::unique_ptr<QMimeData>&) {};
    one->CopyToClipboard();
    ASSERT_NE(f.clipboard.mimeData(), nullptr);
    EXPECT_TRUE(f.clipboard.mimeData()->hasFormat(kLazyTreeDataMime));
}

TEST(TreeClipboard, TheOwnerRendersItsOwnFormats)
{
    Trees f;
    std::vector<bool> forClipboard;  // outlives the tree, whose last flush renders again
    auto one = f.make();
    fill(*one);
    one->SetSelected(top(*one, 1), true);
    one->OnGetUserClipboardFormats = [](TBaseLazyTree&, QStringList& formats) {
        formats << "application/x-own"
                << "application/x-failing";
    };
    one->OnRenderOLEData = [&](TBaseLazyTree&, const QString& mimeType, bool clipboard,
                               QByteArray& data, bool& handled) {
        forClipboard.push_back(clipboard);
        if (mimeType == "application/x-failing")
            throw std::runtime_error("no data");
        data = "own bytes";
        handled = true;
    };
    one->CopyToClipboard();
    const QMimeData* data = f.clipboard.mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data("application/x-own"), QByteArray("own bytes"));
    EXPECT_TRUE(data->data("application/x-failing").isEmpty());
    EXPECT_FALSE(data->data(kLazyTreeDataMime).isEmpty());
    EXPECT_EQ(forClipboard, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace zfw::test
