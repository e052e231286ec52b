#include "controls/ItemSelector.h"

#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDropDownDraw.h"
#include "controls/ExtImagePickerDropDown.h"
#include "controls/core/ItemSelectorLayout.h"
#include "platform/Colors.h"
#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

namespace zfw {
namespace {

TSelectorItem item(const QString& caption, TColor color = clNone)
{
    TSelectorItem it;
    it.SetCaption(caption);
    it.SetColor(color);
    return it;
}

TEST(ItemSelector, EmptyAndFiveInTwoColumns)
{
    TExtCustomItemSelector sel;
    EXPECT_EQ(sel.GetSelectorPanelSize(), QSize(100, 50));
    EXPECT_EQ(sel.GetVisibleItemCount(), 0);
    EXPECT_FALSE(sel.LookupItem(QStringLiteral("R")));

    sel.OnItemSize = [](TCustomItemSelector*, QSize& s) { s = QSize(30, 20); };
    for (int i = 0; i < 5; ++i)
        sel.Items().append(item(QString::number(i)));
    sel.SetColumns(2);
    sel.SetColumns(0);  // ignored
    EXPECT_EQ(sel.Columns(), 2);
    sel.UpdateSelectorPanel();
    EXPECT_EQ(sel.GetSelectorPanelSize(), QSize(64, 64));
    EXPECT_EQ(sel.panel()->GetItemRect(4), QRect(2, 42, 30, 20));
}

// The selector type, the colour box size, the image list and an item's caption lay the items
// out again as soon as they change; the layout of the caption alone waits for the next layout.
TEST(ItemSelector, WritersOfTheContentSizeLayTheItemsOut)
{
    TExtCustomItemSelector sel;
    sel.Items().append(item(QString()));
    sel.Items()[0].SetImageIndex(0);
    sel.UpdateSelectorPanel();
    auto itemSize = [&sel] { return sel.panel()->GetItemRect(0).size(); };
    const QSize bare = itemSize();
    sel.SetImages({QImage(30, 20, QImage::Format_ARGB32)});
    EXPECT_EQ(itemSize(), bare + QSize(30, 20));
    sel.SetSelectorType(stColor);
    EXPECT_EQ(itemSize(), bare + QSize(14, 14));
    sel.SetColorBoxWidth(40);
    EXPECT_EQ(itemSize(), bare + QSize(40, 14));
    sel.SetColorBoxHeight(24);
    EXPECT_EQ(itemSize(), bare + QSize(40, 24));
    sel.ItemLayout = ilCaptionTop;
    EXPECT_EQ(itemSize(), bare + QSize(40, 24));
    sel.Items()[0].SetCaption(QStringLiteral("caption"));
    EXPECT_GT(itemSize().height(), 24);
    EXPECT_GT(itemSize().width(), 40);
}

// A picture that a caption names from the image list widens the item by its width.
TEST(ItemSelector, CaptionPicturesComeFromTheImageList)
{
    TExtCustomItemSelector sel;
    sel.SetImages({QImage(30, 20, QImage::Format_ARGB32)});
    sel.Items().append(item(QStringLiteral("ab")));
    sel.UpdateSelectorPanel();
    const QSize plain = sel.panel()->GetItemRect(0).size();
    sel.Items()[0].SetCaption(QStringLiteral("a<IMG src=\"idx:0\">b"));
    EXPECT_EQ(sel.panel()->GetItemRect(0).width(), plain.width() + 30);
}

// Each notifying writer of an item in the collection lays the items out once per change (the
// item size is asked once per layout); the other fields, an unchanged value and an item
// outside the collection lay nothing out. Assigning a whole item goes through the writers.
TEST(ItemSelector, ItemWritersReportToTheCollection)
{
    TExtCustomItemSelector sel;
    int layouts = 0;
    sel.OnItemSize = [&layouts](TCustomItemSelector*, QSize& s) {
        ++layouts;
        s = QSize(30, 20);
    };
    int changes = 0;
    sel.Items().append(item(QStringLiteral("one")));
    sel.Items().append(item(QStringLiteral("two")));
    const auto chained = sel.Items().OnChange;
    sel.Items().OnChange = [&] {
        ++changes;
        chained();
    };
    TSelectorItem& it = sel.Items()[1];
    const std::pair<std::function<void()>, int> writes[] = {
        {[&] { it.SetCaption(QStringLiteral("Two")); }, 1},
        {[&] { it.SetColor(clRed); }, 1},
        {[&] { it.SetImageIndex(3); }, 1},
        {[&] { it = item(QStringLiteral("three"), clBlue); }, 3},  // all three differ
    };
    for (const auto& [write, expected] : writes) {
        layouts = changes = 0;
        write();
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(layouts, expected);
    }
    layouts = changes = 0;
    it.SetCaption(QStringLiteral("three"));
    it.SetColor(clBlue);
    it.Enabled = false;
    it.Hint = QStringLiteral("hint");
    TSelectorItem copy = it;
    copy.SetCaption(QStringLiteral("copy"));
    sel.Items().append(copy);
    sel.Items().Insert(0).SetCaption(QString());
    sel.Items().removeFirst();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(layouts, 0);

    // An item keeps reporting after items were added and removed around it.
    for (int i = 0; i < 100; ++i)
        sel.Items().Insert(0);
    sel.Items()[100].SetCaption(QStringLiteral("moved"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sel.Items()[100].Caption(), QStringLiteral("moved"));
}

// Items are as large as the widest caption makes them, whichever way a caption is written: plain
// text of varied widths, runs and edges of spaces (collapsed when drawn), entities and tags.
TEST(ItemSelector, ItemSizeFollowsTheWidestCaptionAsDrawn)
{
    const std::vector<QStringList> lists = {
        {"a", "iiiiiiii", "WWW", "mm mm"},
        {"short", "wide                                        spaces", "x"},
        {"  edge  ", "WWWW"},
        {"&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;", "WWW"},
        {"<b>WWWWWW</b>", "WWWWWW", "<i>i</i>"},
        {"line<br>two", "iiii"},
    };
    for (const QStringList& captions : lists) {
        TExtCustomItemSelector sel;
        for (const QString& c : captions)
            sel.Items().append(item(c));
        sel.UpdateSelectorPanel();
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter p(&scratch);
        p.setFont(sel.ItemAppearance().Font);
        QSize widest(0, 0);
        for (const QString& c : captions)
            widest = widest.expandedTo(DrawHtmlCaption(p, c, TRect{0, 0, 1000, 500}, false));
        EXPECT_EQ(sel.panel()->GetItemRect(0).size(),
                  ItemSizeFor(sel.ItemLayout, QSize(0, 0), widest))
            << captions.join(u'|').toStdString();
    }
}

TEST(ItemSelector, KeyWalkStopsAtDisabledItemsAndReselectFires)
{
    TExtCustomItemSelector sel;
    for (const char* c : {"a", "b", "c", "d"})
        sel.Items().append(item(QString::fromLatin1(c)));
    sel.Items()[2].Enabled = false;
    sel.UpdateSelectorPanel();
    QVector<int> fired;
    sel.OnItemSelect = [&](TExtCustomItemSelector*, int i) { fired.append(i); };
    sel.SelectNext();
    sel.SelectNext();
    sel.SelectNext();  // item 2 is disabled: stays on 1
    EXPECT_EQ(sel.ItemIndex(), 1);
    sel.SelectLast();
    sel.SelectPrevious();  // towards the disabled item: stays
    EXPECT_EQ(sel.ItemIndex(), 3);
    sel.SetItemIndex(3);
    EXPECT_EQ(fired, (QVector<int>{0, 1, 3, 3}));
    sel.HotNext();
    EXPECT_EQ(sel.panel()->ItemHot(), 0);
    EXPECT_EQ(sel.ItemHot(), 0);
    // A click on the disabled item changes nothing.
    QTest::mouseClick(sel.panel(), Qt::LeftButton, {}, sel.panel()->GetItemRect(2).center());
    EXPECT_EQ(sel.ItemIndex(), 3);
}

TEST(ItemSelector, LookupOnUpperCasedPlainCaptions)
{
    TExtCustomItemSelector sel;
    sel.Items().append(item(QStringLiteral("<b>Red</b>")));
    sel.Items().append(item(QStringLiteral("Green")));
    sel.UpdateSelectorPanel();
    EXPECT_FALSE(sel.LookupItem(QStringLiteral("re")));
    EXPECT_TRUE(sel.LookupItem(QStringLiteral("RE")));
    EXPECT_EQ(sel.ItemIndex(), 0);
    EXPECT_TRUE(sel.LookupItem(QStringLiteral("G")));
    EXPECT_EQ(sel.ItemIndex(), 1);
}

// The search keeps its keys between searches: every way the captions change between two
// searches must show in the next one.
TEST(ItemSelector, LookupFollowsCaptionsChangedBetweenSearches)
{
    TExtCustomItemSelector sel;
    sel.Items().append(item(QStringLiteral("Red")));
    sel.Items().append(item(QStringLiteral("Green")));
    sel.Items().append(item(QStringLiteral("Blue")));
    EXPECT_TRUE(sel.LookupItem(QStringLiteral("B")));
    EXPECT_EQ(sel.ItemIndex(), 2);

    sel.Items()[0].SetCaption(QStringLiteral("<i>Brown</i>"));  // assigned anew
    EXPECT_TRUE(sel.LookupItem(QStringLiteral("BR")));
    EXPECT_EQ(sel.ItemIndex(), 0);

    sel.Items()[1].SetCaption(QStringLiteral("Dark ") + sel.Items()[1].Caption());
    EXPECT_TRUE(sel.LookupItem(QStringLiteral("DARK")));
    EXPECT_EQ(sel.ItemIndex(), 1);
    EXPECT_FALSE(sel.LookupItem(QStringLiteral("GREEN")));

    sel.Items().removeFirst();  // every item moves up one index
    EXPECT_TRUE(sel.LookupItem(QStringLiteral("BL")));
    EXPECT_EQ(sel.ItemIndex(), 1);
    sel.Items().append(item(QStringLiteral("Cyan")));
    EXPECT_TRUE(sel.LookupItem(QStringLiteral("C")));
    EXPECT_EQ(sel.ItemIndex(), 2);
    sel.Items().clear();
    EXPECT_FALSE(sel.LookupItem(QStringLiteral("C")));
}

TEST(ItemSelector, AppearanceStylesLoadTheirFaceColours)
{
    TItemAppearance a;
    EXPECT_EQ(a.ColorStyle(), scOffice2007);
    EXPECT_EQ(a.ColorHot, TColor(0xD7FFFD));
    a.SetColorStyle(scWindows7);
    EXPECT_EQ(a.ColorHot, TColor(0xFCEBDC));
    EXPECT_EQ(a.ColorMirrorSelected, clNone);
    EXPECT_EQ(a.BorderColor, TColor(0xCEA27D));
    // A custom colour survives a switch to scCustom, and is replaced by the next preset.
    a.ColorHot = 0x123456;
    a.SetColorStyle(scCustom);
    EXPECT_EQ(a.ColorHot, TColor(0x123456));
    a.SetColorStyle(scWindowsVista);
    EXPECT_EQ(a.ColorHot, TColor(0xFDF8F1));
    EXPECT_EQ(a.EdgeColor, TColor(0xFCEDCB));
    EXPECT_EQ(a.ColorSelectedText, clBlack);
}

TEST(ItemSelector, ColourItemsPaintTheirBoxes)
{
    TExtCustomItemSelector sel;
    sel.SetSelectorType(stColor);
    sel.Items().append(item(QStringLiteral("Red"), clRed));
    sel.Items().append(item(QStringLiteral("Blue"), clBlue));
    sel.UpdateSelectorPanel();
    sel.SetItemIndex(1);
    TCustomItemSelector* panel = sel.panel();
    const QImage img = panel->grab().toImage().scaled(panel->size());
    // The colour box stands at the inner top-left of each item.
    const QPoint box0 = panel->GetItemRect(0).topLeft() + QPoint(4 + 7, 4 + 7);
    EXPECT_EQ(fromQColor(img.pixelColor(box0)), clRed);
    const QPoint box1 = panel->GetItemRect(1).topLeft() + QPoint(4 + 7, 4 + 7);
    EXPECT_EQ(fromQColor(img.pixelColor(box1)), clBlue);
    // The selected item's face differs from the plain background.
    const QPoint face = panel->GetItemRect(1).topLeft() + QPoint(1, 2);
    EXPECT_NE(fromQColor(img.pixelColor(face)), clWhite);
    const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
    if (!dir.isEmpty())
        img.save(QDir(dir).filePath(QStringLiteral("itemselector.png")));
}

// Selecting an item scrolls only as far as shows it whole: its bottom at the view's bottom when
// it lies below, its top at the view's top when above; an item taller than the view shows its top.
TEST(ItemSelector, SelectionScrollsTheItemJustIntoView)
{
    TExtCustomItemSelector sel;
    sel.resize(100, 100);
    QSize itemSize(60, 30);
    sel.OnItemSize = [&itemSize](TCustomItemSelector*, QSize& s) { s = itemSize; };
    for (int i = 0; i < 20; ++i)
        sel.Items().append(item(QString::number(i)));
    sel.UpdateSelectorPanel();
    sel.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sel.verticalScrollBar()->isVisible());
    const int view = sel.viewport()->height();
    auto topInView = [&sel](int index) {
        return sel.panel()->y() + sel.panel()->GetItemRect(index).top();
    };
    sel.SetItemIndex(10);
    EXPECT_EQ(topInView(10) + itemSize.height(), view);
    sel.SetItemIndex(9);  // already whole in view
    EXPECT_EQ(topInView(10) + itemSize.height(), view);
    sel.SetItemIndex(3);
    EXPECT_EQ(topInView(3), 0);

    itemSize = QSize(60, 150);
    sel.UpdateSelectorPanel();
    sel.SetItemIndex(5);
    EXPECT_EQ(topInView(5), 0);
    sel.SetItemIndex(2);
    EXPECT_EQ(topInView(2), 0);
}

// A disabled item's list image is drawn greyed; its own picture is drawn as it is.
TEST(ItemSelector, DisabledItemsGreyTheirListImage)
{
    TExtCustomItemSelector sel;
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    sel.SetImages({red});
    for (int i = 0; i < 3; ++i) {
        sel.Items().append(item(QString()));
        sel.Items()[i].SetImageIndex(0);
    }
    sel.Items()[1].Enabled = false;
    sel.Items()[2].Enabled = false;
    sel.Items()[2].Picture = red;
    sel.UpdateSelectorPanel();
    const QImage img = sel.panel()->grab().toImage();
    auto imageCentre = [&](int index) {
        return img.pixelColor(sel.panel()->GetItemRect(index).center());
    };
    EXPECT_EQ(imageCentre(0), QColor(Qt::red));
    EXPECT_NE(imageCentre(1), QColor(Qt::red));
    EXPECT_EQ(imageCentre(2), QColor(Qt::red));
}

// Long mini-HTML captions with unbalanced tags lay out, paint and look up within bounds.
TEST(ItemSelector, HugeAndUnbalancedCaptionsStayBounded)
{
    TExtCustomItemSelector sel;
    const QString huge = QStringLiteral("<b><i>x<font color=\"#") + QString(100000, u'a');
    for (int i = 0; i < 300; ++i)
        sel.Items().append(
            item(i % 2 ? huge : QStringLiteral("<u>unclosed ") + QString::number(i)));
    sel.UpdateSelectorPanel();
    EXPECT_LE(sel.panel()->itemSize().width(), 1100);
    EXPECT_LE(sel.panel()->itemSize().height(), 600);
    EXPECT_FALSE(sel.panel()->grab().isNull());
    EXPECT_TRUE(sel.LookupItem(QStringLiteral("UNCLOSED 4")));
    EXPECT_EQ(sel.ItemIndex(), 4);
}

// The image and colour pickers hand their ShowHint to their list at each opening: an item's
// hint shows under the pointer only while it is on.
struct PickerHintCase {
    const char* name;
    // Makes the picker in `host` with two items, the second hinted "Second item".
    std::function<TExtCustomDropDown*(QWidget& host, IClipboard* clip, IClock* clock)> make;
    std::function<TExtCustomItemSelector*(TExtCustomDropDown& picker)> list;
};

void PrintTo(const PickerHintCase& c, std::ostream* os) { *os << c.name; }

const PickerHintCase kPickerHints[] = {
    {"ImagePicker",
     [](QWidget& host, IClipboard* clip, IClock* clock) -> TExtCustomDropDown* {
         auto* p = new TExtImagePickerDropDown(&host, clip, clock);
         p->Items().append(TImageItem{QStringLiteral("One"), -1, {}, {}, true});
         p->Items().append(
             TImageItem{QStringLiteral("Two"), -1, {}, QStringLiteral("Second item"), true});
         return p;
     },
     [](TExtCustomDropDown& p) { return static_cast<TExtImagePickerDropDown&>(p).itemSelector(); }},
    {"ColorPicker",
     [](QWidget& host, IClipboard* clip, IClock* clock) -> TExtCustomDropDown* {
         auto* p = new TExtColorPickerDropDown(&host, clip, clock);
         p->Colors().append(TColorItem{QStringLiteral("Red"), clRed, {}});
         p->Colors().append(
             TColorItem{QStringLiteral("Blue"), clBlue, QStringLiteral("Second item")});
         return p;
     },
     [](TExtCustomDropDown& p) { return static_cast<TExtColorPickerDropDown&>(p).itemSelector(); }},
};

class PickerListHints : public ::testing::TestWithParam<PickerHintCase> {};

TEST_P(PickerListHints, ShowOnlyWhileThePickerShowsHints)
{
    const PickerHintCase& c = GetParam();
    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    host.resize(300, 300);
    TExtCustomDropDown* picker = c.make(host, &clip, &clock);
    picker->setGeometry(10, 10, 150, 22);
    host.show();
    const auto hintUnderThePointer = [&] {
        picker->ShowDropDown();
        TExtCustomItemSelector* list = c.list(*picker);
        EXPECT_NE(list, nullptr);
        if (!list)
            return QString();
        TCustomItemSelector* panel = list->panel();
        const QPointF at = panel->GetItemRect(1).center();
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        const QString hint = panel->toolTip();
        picker->HideDropDown(true);
        return hint;
    };
    EXPECT_TRUE(picker->ShowHint);
    EXPECT_EQ(hintUnderThePointer(), QStringLiteral("Second item"));
    picker->ShowHint = false;
    EXPECT_EQ(hintUnderThePointer(), QString());
    picker->ShowHint = true;
    EXPECT_EQ(hintUnderThePointer(), QStringLiteral("Second item"));
}

INSTANTIATE_TEST_SUITE_P(Pickers, PickerListHints, ::testing::ValuesIn(kPickerHints),
                         test::CaseName{});

// The panel answers the host's settings, and each event names the object that raised it.
TEST(ItemSelector, PanelReadsTheHostAndEventsNameTheirSender)
{
    TExtCustomItemSelector sel;
    TCustomItemSelector* panel = sel.panel();
    EXPECT_EQ(panel->ExtItemSelector(), &sel);
    sel.SetColumns(3);
    sel.SetSelectorType(stColor);
    sel.SetColorBoxWidth(7);
    sel.SetColorBoxHeight(9);
    sel.ItemLayout = ilCaptionTop;
    sel.SetImages({QImage(3, 3, QImage::Format_RGB32)});
    sel.ItemAppearance().SetColorStyle(scWindows7);
    EXPECT_EQ(panel->Columns(), 3);
    EXPECT_EQ(panel->SelectorType(), stColor);
    EXPECT_EQ(panel->ColorBoxWidth(), 7);
    EXPECT_EQ(panel->ColorBoxHeight(), 9);
    EXPECT_EQ(panel->ItemLayout(), ilCaptionTop);
    EXPECT_EQ(panel->Images().size(), 1);
    EXPECT_EQ(&panel->Items(), &sel.Items());
    EXPECT_EQ(panel->ItemColorStyle(), scWindows7);
    EXPECT_EQ(panel->ItemColorHot(), TColor(0xFCEBDC));
    EXPECT_EQ(panel->ItemColorHotTo(), TColor(0xFCDBC1));
    EXPECT_EQ(panel->ItemColorSelected(), TColor(0xF9D8B9));
    EXPECT_EQ(panel->ItemColorSelectedTo(), TColor(0xFBCAA2));

    QObject* selectSender = nullptr;
    QObject* drawSender = nullptr;
    QObject* sizeSender = nullptr;
    QObject* resizeSender = nullptr;
    sel.OnItemSelect = [&](TExtCustomItemSelector* s, int) { selectSender = s; };
    sel.OnDrawItem = [&](TCustomItemSelector* s, QPainter&, const QRect&, int) { drawSender = s; };
    sel.OnItemSize = [&](TCustomItemSelector* s, QSize& size) {
        sizeSender = s;
        size = QSize(20, 20);
    };
    sel.OnResize = [&](TExtCustomItemSelector* s) { resizeSender = s; };
    sel.Items().append(item(QStringLiteral("a")));
    sel.UpdateSelectorPanel();
    sel.SetItemIndex(0);
    panel->grab();
    sel.resize(90, 70);
    EXPECT_EQ(selectSender, &sel);
    EXPECT_EQ(drawSender, panel);
    EXPECT_EQ(sizeSender, panel);
    EXPECT_EQ(resizeSender, &sel);
}

// The host's Color, the window colour unless set, shows behind the items and in the part of the
// view the panel leaves free.
TEST(ItemSelector, ColorFillsThePanelAndTheFreeView)
{
    TExtCustomItemSelector sel;
    EXPECT_EQ(sel.Color, clWindow);
    sel.resize(300, 300);
    sel.Items().append(item(QString()));
    sel.UpdateSelectorPanel();
    sel.Color = clLime;
    sel.show();
    QCoreApplication::processEvents();
    const QImage img = sel.grab().toImage();
    const QPoint panelCorner = sel.panel()->rect().bottomRight();
    EXPECT_EQ(fromQColor(img.pixelColor(panelCorner)), clLime);
    EXPECT_EQ(fromQColor(img.pixelColor(250, 250)), clLime);
}

// A layout keeps the selection while its item stands, and drops it with the item.
TEST(ItemSelector, SelectionOutlivesALayoutButNotItsItem)
{
    TExtCustomItemSelector sel;
    for (const char* c : {"a", "b", "c", "d"})
        sel.Items().append(item(QString::fromLatin1(c)));
    sel.UpdateSelectorPanel();
    sel.SetItemIndex(1);
    sel.panel()->SetItemHot(2);
    sel.UpdateSelectorPanel();
    EXPECT_EQ(sel.ItemIndex(), 1);
    EXPECT_EQ(sel.ItemHot(), -1);
    sel.SetItemIndex(3);
    sel.Items().removeAt(3);
    sel.UpdateSelectorPanel();
    EXPECT_EQ(sel.ItemIndex(), -1);
    sel.SetItemIndex(2);
    sel.Items().clear();
    sel.UpdateSelectorPanel();
    EXPECT_EQ(sel.ItemIndex(), -1);
}

// Tab is one more key the list leaves to the window around it, not a step out of the list.
struct KeyRecorder : QWidget {
    QVector<int> keys;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            keys.append(static_cast<QKeyEvent*>(e)->key());
            return true;
        }
        return QWidget::event(e);
    }
};

TEST(ItemSelector, TabGoesOnLikeEveryKey)
{
    KeyRecorder window;
    window.resize(300, 300);
    auto* sel = new TExtCustomItemSelector(&window);
    auto* next = new QLineEdit(&window);
    next->move(0, 250);
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    for (const Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Down}) {
        sel->setFocus();
        QTest::keyClick(sel, k);
        EXPECT_TRUE(sel->hasFocus()) << k;
        EXPECT_EQ(window.keys.value(window.keys.size() - 1), k);
    }
}

}  // namespace
}  // namespace zfw
