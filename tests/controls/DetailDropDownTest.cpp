/*
 * Tests for the detail drop-down: a fixture places the edit in a host window with a fake clipboard
 * and a fake clock, counts OnSelect calls, and each test drives the edit by keys, clicks, paste or
 * direct calls. They check completion against item captions, which captions Enter accepts, and how
 * the item collection reports changes and keeps its owner. They also cover index writes and arrow
 * walks, the open list's keys, Esc, clicks and timed type-ahead, and item drawing and width. The
 * remaining tests cover ten thousand huge items and how styles reach the list.
 */
#include "controls/ExtDetailDropDown.h"
#include "controls/ExtDropDownForm.h"
#include "controls/core/ItemFacePresets.h"

#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class DetailDropDown : public ::testing::Test {
protected:
    // The host is sized and the edit placed before show(), and focus is set last so that QTest key
    // clicks reach the edit.
    void SetUp() override
    {
        host.resize(300, 300);
        dd = new TExtDetailDropDown(&host, &clip, &clock);
        dd->setGeometry(10, 10, 150, 22);
        // Counting OnSelect lets the tests tell a completion or text change, which must leave
        // selects at zero, apart from a real selection.
        dd->OnSelect = [this] { ++selects; };
        host.show();
        dd->setFocus();
    }

    void addCaptions(const QStringList& captions)
    {
        for (const QString& c : captions)
            dd->Items().Add().SetCaption(c);
    }

    // Each character goes through QTest::keyClick, so case is kept as typed: "ap" stays lower-case
    // in the text, and only the completed tail comes from the caption.
    void type(const char* keys)
    {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(dd, *k);
    }

    QString selected() const { return dd->selectedText(); }

    // The fakes let tests fill the clipboard for PasteFromClipboard and move time by hand through
    // clock.ms.
    test::FakeClipboard clip;
    test::FakeClock clock;
    // Declared after the fakes, host is destroyed before them, so the edit inside it never
    // outlives the clipboard and clock it was given.
    QWidget host;
    TExtDetailDropDown* dd = nullptr;
    int selects = 0;
};

TEST_F(DetailDropDown, CompletionTakesTheFirstCaptionInListOrderWithoutOnSelect)
{
    // Apple and Apricot both start with "ap"; the first in list order wins, matched regardless of
    // case.
    addCaptions({QStringLiteral("Apple"), QStringLiteral("Apricot"), QStringLiteral("Banana")});
    type("ap");
    EXPECT_EQ(dd->text(), QStringLiteral("apple"));
    // The completed tail is left selected, so the next typed key replaces it.
    EXPECT_EQ(selected(), QStringLiteral("ple"));
    EXPECT_EQ(dd->ItemIndex(), 0);
    type("r");
    EXPECT_EQ(dd->text(), QStringLiteral("apricot"));
    EXPECT_EQ(selected(), QStringLiteral("icot"));
    // The cursor stays at 3, the length of the typed "apr", and the selection "icot" runs from 3
    // to 7.
    EXPECT_EQ(dd->cursorPosition(), 3);
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_TRUE(dd->GetIsModified());
    // A letter no caption continues cuts the text back to what was typed.
    type("x");
    // "x" replaced the selected tail and no caption starts with "aprx", yet the index keeps its
    // last match, 1.
    EXPECT_EQ(dd->text(), QStringLiteral("aprx"));
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(selects, 0);
    // Backspace does not complete again, or the user could never shorten the text.
    QTest::keyClick(dd, Qt::Key_Backspace);
    EXPECT_EQ(dd->text(), QStringLiteral("apr"));
    // Erased to nothing, the text is still the user's change.
    dd->selectAll();
    QTest::keyClick(dd, Qt::Key_Backspace);
    EXPECT_EQ(dd->text(), QString());
    EXPECT_TRUE(dd->GetIsModified());
}

TEST_F(DetailDropDown, EnterSelectsOnlyAnExactCaption)
{
    addCaptions({QStringLiteral("Apple"), QStringLiteral("Banana")});
    // Completion ignores case but Enter does not: "banana" leaves no item chosen, and only
    // "Banana" chooses index 1.
    dd->SetText(QStringLiteral("banana"));
    QTest::keyClick(dd, Qt::Key_Return);
    EXPECT_EQ(dd->ItemIndex(), -1);
    dd->SetText(QStringLiteral("Banana"));
    QTest::keyClick(dd, Qt::Key_Return);
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(dd->GetIsModified());
}

// Text pasted outside the keys completes as typed text does.
TEST_F(DetailDropDown, PastedTextCompletes)
{
    addCaptions({QStringLiteral("Apple"), QStringLiteral("Apricot")});
    // The paste goes through the fake clipboard, not through key events, and still completes like
    // typing.
    clip.setText(QStringLiteral("apr"));
    dd->PasteFromClipboard();
    EXPECT_EQ(dd->text(), QStringLiteral("apricot"));
    EXPECT_EQ(selected(), QStringLiteral("icot"));
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(selects, 0);
}

// The items report a written caption or image index to the collection's OnChange, also
// after items were inserted before them; other fields, unchanged values, copies and adding or
// removing items report nothing. Assigning an item goes through the writers.
TEST_F(DetailDropDown, ItemsReportCaptionAndImageIndexChanges)
{
    addCaptions({QStringLiteral("one"), QStringLiteral("two")});
    int changes = 0;
    // The handler is attached after the captions were added, so only the writes below are counted.
    dd->Items().OnChange = [&changes] { ++changes; };
    TDetailItem& two = dd->Items()[1];
    two.SetCaption(QStringLiteral("Two"));
    two.SetImageIndex(2);
    EXPECT_EQ(changes, 2);

    changes = 0;
    // Writing the same caption and image index again reports nothing.
    two.SetCaption(QStringLiteral("Two"));
    two.SetImageIndex(2);
    two.Notes = QStringLiteral("notes");
    two.Tag = 7;
    two.Enabled = false;
    TDetailItem copy = two;
    // The copy's caption change reports nothing, since the copy is not in the collection.
    copy.SetCaption(QStringLiteral("copy"));
    dd->Items().Insert(0);
    dd->Items().Add();
    // The list goes from one,two through new,one,two and new,one,two,new to one,two,new, so two is
    // back at index 1.
    dd->Items().removeFirst();
    EXPECT_EQ(changes, 0);

    // This insert puts two at index 2, which the IndexOf check below relies on.
    dd->Items().Insert(0);
    // Assignment goes through the writers, so only the differing caption reports; Tag 7 is carried
    // over unchanged.
    two = copy;  // only the caption differs
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dd->Items().IndexOf(QStringLiteral("copy")), 2);
    EXPECT_EQ(dd->Items()[2].Tag, 7);

    // The items belong to the drop-down; a copy to none, and writing one in keeps the owner.
    EXPECT_EQ(dd->Items().Owner(), dd);
    // The copy has no owner; assigning it back keeps dd as owner, and "added" lands at the last
    // index, size() - 1.
    TDetailItems items = dd->Items();
    EXPECT_EQ(items.Owner(), nullptr);
    items.Add().SetCaption(QStringLiteral("added"));
    dd->Items() = items;
    EXPECT_EQ(dd->Items().Owner(), dd);
    EXPECT_EQ(dd->Items().IndexOf(QStringLiteral("added")), int(items.size()) - 1);
}

TEST_F(DetailDropDown, ItemIndexWritesAndTheSelectWalk)
{
    addCaptions({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    // Setting an index writes that item's caption into the text and fires OnSelect once.
    dd->SetItemIndex(1);
    EXPECT_EQ(dd->text(), QStringLiteral("Two"));
    EXPECT_EQ(selects, 1);
    dd->SetItemIndex(1);  // the current index again changes nothing
    dd->SetItemIndex(7);  // out of range changes nothing
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(dd->ItemIndex(), 1);
    // Clearing to -1 empties the text without firing OnSelect.
    dd->SetItemIndex(-1);
    EXPECT_EQ(dd->text(), QString());
    EXPECT_EQ(dd->ItemIndex(), -1);
    EXPECT_EQ(selects, 1);
    // Down with the list closed walks the items from none to the first and stops at the last.
    QTest::keyClick(dd, Qt::Key_Down);
    EXPECT_EQ(dd->ItemIndex(), 0);
    QTest::keyClick(dd, Qt::Key_Down);
    QTest::keyClick(dd, Qt::Key_Down);
    QTest::keyClick(dd, Qt::Key_Down);
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(dd->text(), QStringLiteral("Three"));
    QTest::keyClick(dd, Qt::Key_Up);
    EXPECT_EQ(dd->ItemIndex(), 1);
    // With the editor disabled, End and Home jump to the last and the first item.
    dd->SetEditorEnabled(false);
    QTest::keyClick(dd, Qt::Key_End);
    EXPECT_EQ(dd->ItemIndex(), 2);
    QTest::keyClick(dd, Qt::Key_Home);
    EXPECT_EQ(dd->ItemIndex(), 0);
}

TEST_F(DetailDropDown, KeysInTheOpenListKeepItOpenAndEscRestores)
{
    QStringList captions;
    for (int i = 0; i < 20; ++i)
        captions.append(QStringLiteral("Item %1").arg(i, 2, 10, QChar(u'0')));
    addCaptions(captions);
    dd->ItemHeight = 20;
    // Six rows of 20 plus both borders and 4 spare pixels; the visible count is read back from the
    // selector rather than assumed to be 6.
    dd->SetDropDownHeight(6 * 20 + 2 * dd->DropDownBorderWidth + 4);
    dd->SetItemIndex(2);
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    ASSERT_NE(dd->itemSelector(), nullptr);
    const int visible = dd->itemSelector()->GetVisibleItemCount();
    ASSERT_GE(visible, 1);
    QTest::keyClick(dd, Qt::Key_PageDown);
    // PageDown moves by one page from index 2; with 6 visible items it lands on 8.
    EXPECT_EQ(dd->ItemIndex(), 2 + visible);
    EXPECT_EQ(dd->text(), captions[2 + visible]);
    EXPECT_TRUE(dd->dropDownForm()->isVisible());
    QTest::keyClick(dd, Qt::Key_End);
    // At 19, the last item, PageDown stays there.
    QTest::keyClick(dd, Qt::Key_PageDown);
    EXPECT_EQ(dd->ItemIndex(), 19);
    QTest::keyClick(dd, Qt::Key_Up);
    EXPECT_EQ(dd->ItemIndex(), 18);
    EXPECT_TRUE(dd->dropDownForm()->isVisible());
    // Esc closes the list and restores the index held when it opened, 2, together with its
    // caption.
    QTest::keyClick(dd, Qt::Key_Escape);
    EXPECT_FALSE(dd->dropDownForm()->isVisible());
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(dd->text(), captions[2]);
}

// Opened with no item chosen, a cancelled list leaves none chosen and puts back the text typed
// before it opened.
TEST_F(DetailDropDown, EscWithNoItemChosenPutsBackTheTypedText)
{
    addCaptions({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    // "x" starts no caption, so no item is chosen and the typed text stays.
    type("x");
    ASSERT_EQ(dd->ItemIndex(), -1);
    dd->ShowDropDown();
    QTest::keyClick(dd, Qt::Key_Down);
    QTest::keyClick(dd, Qt::Key_Down);
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(dd->text(), QStringLiteral("Two"));
    QTest::keyClick(dd, Qt::Key_Escape);
    EXPECT_FALSE(dd->dropDownForm()->isVisible());
    EXPECT_EQ(dd->ItemIndex(), -1);
    // The text that was typed before opening comes back, not an empty text.
    EXPECT_EQ(dd->text(), QStringLiteral("x"));
    EXPECT_TRUE(dd->GetIsModified());
}

TEST_F(DetailDropDown, ClickInTheListChoosesAndCloses)
{
    addCaptions({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    TCustomItemSelector* panel = dd->itemSelector()->panel();
    const QRect r = panel->GetItemRect(2);
    // An empty rect would put the click outside any item.
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(panel, Qt::LeftButton, {}, r.center());
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(dd->text(), QStringLiteral("Three"));
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(dd->dropDownForm()->isVisible());
}

TEST_F(DetailDropDown, TypeAheadInTheOpenListUsesHalfASecond)
{
    dd->SetEditorEnabled(false);
    addCaptions({QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Gray")});
    dd->ShowDropDown();
    // "g" picks Green, the first caption starting with it.
    QTest::keyClick(dd, Qt::Key_G);
    EXPECT_EQ(dd->ItemIndex(), 1);
    // 200 ms is under the half-second limit, so "r" and "a" extend the search to "gra", which
    // picks Gray.
    clock.ms += 200;
    QTest::keyClick(dd, Qt::Key_R);
    QTest::keyClick(dd, Qt::Key_A);
    EXPECT_EQ(dd->ItemIndex(), 2);
    // After 600 ms the search starts over, and "r" alone picks Red.
    clock.ms += 600;
    QTest::keyClick(dd, Qt::Key_R);
    EXPECT_EQ(dd->ItemIndex(), 0);
    EXPECT_TRUE(dd->dropDownForm()->isVisible());
}

TEST_F(DetailDropDown, DrawsCaptionNotesAndPictureWithinTheItem)
{
    QImage pic(8, 8, QImage::Format_ARGB32);
    pic.fill(Qt::red);
    TDetailItem& it = dd->Items().Add();
    // The huge caption and unbalanced markup in the notes test that drawing stays within the
    // item's rect.
    it.SetCaption(QString(100000, u'W'));  // a huge caption stays on its line
    it.Notes = QStringLiteral("<b>unbalanced <i>notes");
    it.Image = pic;
    // A picture without transparency of its own leaves out its background colour.
    QImage bitmap(8, 8, QImage::Format_RGB32);
    bitmap.fill(Qt::magenta);
    bitmap.setPixelColor(4, 4, Qt::blue);
    TDetailItem& plain = dd->Items().Add();
    plain.SetCaption(QStringLiteral("plain"));
    plain.Image = bitmap;
    dd->ShowDropDown();
    TCustomItemSelector* panel = dd->itemSelector()->panel();
    const QRect r = panel->GetItemRect(0);
    ASSERT_EQ(r.height(), dd->ItemHeight);
    QImage shot(panel->size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    panel->render(&shot);
    // The picture is drawn 2 px in from the item's left edge; +4 hits the middle of the 8-pixel
    // image.
    EXPECT_EQ(shot.pixelColor(r.left() + 2 + 4, r.center().y()), QColor(Qt::red));
    const QRect r1 = panel->GetItemRect(1);
    // The picture is centred vertically: top + (height - 8) / 2.
    const QPoint picture(r1.left() + 2, r1.top() + (r1.height() - 8) / 2);
    EXPECT_EQ(shot.pixelColor(picture + QPoint(4, 4)), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(picture + QPoint(1, 1)), QColor(Qt::magenta));
    // A drawing hook replaces the control's drawing.
    QList<QRect> drawn;
    // The hook records every rect it is asked to draw, so both item rects must appear among them.
    dd->OnDrawSelectedImage = [&](QPainter&, const QRect& at) { drawn.append(at); };
    panel->render(&shot);
    EXPECT_TRUE(drawn.contains(r));
    EXPECT_TRUE(drawn.contains(r1));
}

// The items are as wide as the list shows them, at the first opening (the popup not sized yet)
// and after every sizing of the popup, with or without a vertical scroll bar.
TEST_F(DetailDropDown, ItemsTakeTheListsWidthAtOpeningAndAfterSizing)
{
    host.activateWindow();
    // The events are processed so the host is active before the list opens.
    QCoreApplication::processEvents();
    addCaptions({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    auto fits = [this](const char* when) {
        TExtCustomItemSelector* list = dd->itemSelector();
        // The shown width is the selector's width less its frame on both sides and less a visible
        // vertical bar; e.g. 150 with a 1-pixel frame and no bar gives 148, less 2 *
        // kItemPanelMargin for the item.
        const int shown = list->width() - 2 * list->frameWidth()
                          - (list->verticalScrollBar()->isVisible()
                                 ? list->verticalScrollBar()->width()
                                 : 0);
        EXPECT_EQ(list->panel()->GetItemRect(0).width(), shown - 2 * kItemPanelMargin) << when;
        EXPECT_LE(list->panel()->width(), list->viewport()->width()) << when;
    };
    // A drop-down width of 0 makes the popup as wide as the edit, which the next check confirms.
    ASSERT_EQ(dd->DropDownWidth(), 0);
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    EXPECT_EQ(dd->dropDownForm()->popupRect().width(), dd->width());
    fits("first opening");
    dd->dropDownForm()->resize(260, 200);
    QCoreApplication::processEvents();
    EXPECT_GT(dd->itemSelector()->width(), 200);
    fits("sized wider");
    dd->dropDownForm()->resize(120, 90);
    QCoreApplication::processEvents();
    fits("sized narrower, with a vertical bar");
    dd->HideDropDown(false);
}

TEST_F(DetailDropDown, TenThousandItemsWithHugeUnbalancedTextsOpenAndComplete)
{
    // Every caption but the last starts with unbalanced tags and 100000 characters, so typing "ze"
    // has to pass over 9999 of them to reach "zebra".
    const QString huge = QStringLiteral("<b><i>x") + QString(100000, u'y');
    for (int i = 0; i < 10000; ++i) {
        TDetailItem& it = dd->Items().Add();
        it.SetCaption(i == 9999 ? QStringLiteral("zebra") : huge);
        it.Notes = huge;
    }
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    QImage shot(dd->itemSelector()->viewport()->size(), QImage::Format_ARGB32);
    // The viewport is rendered only to run the painting of the huge texts; the image is not
    // checked.
    dd->itemSelector()->viewport()->render(&shot);
    dd->HideDropDown(false);
    type("ze");
    EXPECT_EQ(dd->ItemIndex(), 9999);
    EXPECT_EQ(dd->text(), QStringLiteral("zebra"));
}

// A component style colours the list's hot and selected items; a selection preset reaches the
// open list and stays at the next opening.
TEST_F(DetailDropDown, StylesColourTheListItems)
{
    addCaptions({QStringLiteral("Apple"), QStringLiteral("Pear")});
    for (TVKTStyle style : {tsOffice2010Blue, tsWindows7}) {
        dd->SetComponentStyle(style);
        // The expected colours are derived by applying the style to a fresh TItemAppearance, then
        // compared field by field.
        TItemAppearance expected;
        TExtCustomDropDown::SetItemAppearanceStyle(&expected, style);
        EXPECT_EQ(dd->ItemAppearance().ColorHot, expected.ColorHot) << style;
        EXPECT_EQ(dd->ItemAppearance().ColorSelected, expected.ColorSelected) << style;
        EXPECT_EQ(dd->ItemAppearance().BorderColor, expected.BorderColor) << style;
        EXPECT_EQ(dd->ItemAppearance().ColorSelectedText, expected.ColorSelectedText) << style;
    }
    dd->ShowDropDown();
    ASSERT_NE(dd->itemSelector(), nullptr);
    EXPECT_EQ(dd->itemSelector()->ItemAppearance().ColorHot, dd->ItemAppearance().ColorHot);
    // A preset set while the list is open reaches the open list at once.
    dd->SetSelectionColorStyle(scWindowsVista);
    const std::optional<ItemFaceColors> vista = ItemFacePreset(scWindowsVista);
    ASSERT_TRUE(vista);
    EXPECT_EQ(dd->itemSelector()->ItemAppearance().ColorHot, vista->ColorHot);
    dd->HideDropDown(false);
    dd->ShowDropDown();
    // After closing and reopening, the list still carries the preset and its selected colour.
    EXPECT_EQ(dd->itemSelector()->ItemAppearance().ColorStyle(), scWindowsVista);
    EXPECT_EQ(dd->itemSelector()->ItemAppearance().ColorSelected, vista->ColorSelected);
    dd->HideDropDown(false);
}

}  // namespace
}  // namespace zfw
