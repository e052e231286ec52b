// The combo box base of the grid's combo editor, driven as a user would (keys, focus), plus
// the theme stand-in it draws with.

#include "grid/edit/EsgCombo.h"
#include "grid/paint/ExtStyleIF.h"

#include "support/CaseName.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zfw {
namespace {

using test::CaseName;

// A box that records its hooks and can refuse or replace keys, as the grid's editor does.
class ProbeCombo : public TEsgComboBox {
public:
    using TEsgComboBox::TEsgComboBox;
    // Key code that KeyDown turns into 0 before handing it to the base class, so the base sees no
    // key; the test refuses Qt::Key_Backspace this way and the text stays as it was.
    int refuseKey = 0;
    // A null value refuses nothing; otherwise KeyPress turns a matching character into a null
    // QChar, and the test shows such a character never reaches the text.
    QChar refuseChar;
    // A typed replaceFrom reaches the text as replaceTo; this is checked only when refuseChar did
    // not match, so a character that is both refused and replaced is refused.
    QChar replaceFrom, replaceTo;
    // Each hook appends one entry in call order; tests clear it after setup and filter it, so
    // entries from other hooks don't disturb the expected order.
    QStringList log;

protected:
    // The key is logged before it can be refused, so a refused key still shows in the log; the
    // possibly zeroed key then goes on to the base by reference.
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override
    {
        log << QStringLiteral("down %1").arg(key);
        if (key == refuseKey)
            key = 0;
        TEsgComboBox::KeyDown(key, shift);
    }
    // Does not call the base: it only rewrites ch in place, and the test expects the rewritten
    // character to be what lands in the text ("zxa" becomes "zb").
    void KeyPress(QChar& ch) override
    {
        log << QStringLiteral("char %1").arg(ch.unicode());
        if (!refuseChar.isNull() && ch == refuseChar)
            ch = QChar();
        else if (!replaceFrom.isNull() && ch == replaceFrom)
            ch = replaceTo;
    }
    // Logs before calling the base, so the log keeps the order in which the box calls its hooks.
    void Change() override
    {
        log << QStringLiteral("change");
        TEsgComboBox::Change();
    }
    // Same order as Change; ChoosingAnItemSelectsThenChanges relies on "select" being logged
    // before "change".
    void Select() override
    {
        log << QStringLiteral("select");
        TEsgComboBox::Select();
    }
    // Enter and exit only log, so ComboFocus counts how often the box calls them per focus visit.
    void DoEnter() override { log << QStringLiteral("enter"); }
    void DoExit() override { log << QStringLiteral("exit"); }
};

// Three items at indices 0 to 2, used with exact-case matching in ComboText.
const QStringList kItems = {QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Auto")};

// write is the width passed to setButtonWidth; taken says whether the box keeps it.
struct WidthCase {
    const char* name;
    int write;
    bool taken;
};
class ComboButtonWidth : public ::testing::TestWithParam<WidthCase> {};
// Width 20 is set first, so a refused write leaves a known value: writing 13 keeps buttonWidth at
// 20, writing 14 gives 14.
TEST_P(ComboButtonWidth, TakesOnly14To32)
{
    TEsgComboBox box;
    box.setButtonWidth(20);
    box.setButtonWidth(GetParam().write);
    EXPECT_EQ(box.buttonWidth(), GetParam().taken ? GetParam().write : 20);
}
// Both bounds, 14 and 32, are taken; 13, 33 and a negative width are refused.
const WidthCase kWidths[] = {
    {"below", 13, false}, {"lowest", 14, true},    {"highest", 32, true},
    {"above", 33, false}, {"negative", -5, false},
};
INSTANTIATE_TEST_SUITE_P(Widths, ComboButtonWidth, ::testing::ValuesIn(kWidths), CaseName());

// The default is the style's scroll bar extent plus 2, clamped to 14..32: an extent of 16 gives
// 18, an extent of 40 gives 32.
TEST(ComboButtonWidth, DefaultIsTheScrollBarWidthPlusTwoWithinTheRange)
{
    TEsgComboBox box;
    const int expected = std::clamp(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                                        + 2,
                                    14, 32);
    EXPECT_EQ(box.buttonWidth(), expected);
    // The drop-down list shows 8 rows by default.
    EXPECT_EQ(box.dropDownCount(), 8);
}

// The style's own arrow sub-rectangle must be as wide as the button width, and the edit field must
// end left of it, so text never runs under the arrow.
TEST(ComboButtonWidth, TheArrowAreaFollowsTheWidth)
{
    TEsgComboBox box;
    box.resize(150, 24);
    box.setButtonWidth(30);
    // initFrom takes size and state from the box; editable is set so the style computes the layout
    // with an edit field.
    QStyleOptionComboBox opt;
    opt.initFrom(&box);
    opt.editable = true;
    const QRect arrow = box.style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                    QStyle::SC_ComboBoxArrow, &box);
    EXPECT_EQ(arrow.width(), 30);
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                    QStyle::SC_ComboBoxEditField, &box);
    EXPECT_LT(field.right(), arrow.left());
}

// write goes to setText, index is the itemIndex expected afterwards and read the text expected
// back.
struct TextCase {
    const char* name;
    TComboBoxStyle style;
    const char* write;
    int index;
    const char* read;
};
class ComboText : public ::testing::TestWithParam<TextCase> {};
// In csDropDownList a text equal to no item clears the box (index -1, empty text); in csDropDown
// it stays as typed with index -1.
TEST_P(ComboText, SelectsTheEqualItem)
{
    const TextCase& c = GetParam();
    TEsgComboBox box;
    box.setComboStyle(c.style);
    box.setItems(kItems);
    box.setText(QString::fromUtf8(c.write));
    EXPECT_EQ(box.itemIndex(), c.index);
    EXPECT_EQ(box.text(), QString::fromUtf8(c.read));
}
// Matching is case-sensitive: "on" does not select "On", and "auto" does not select "Auto" but
// stays as the typed text.
const TextCase kTexts[] = {
    {"listItem", csDropDownList, "On", 1, "On"},
    {"listOther", csDropDownList, "Maybe", -1, ""},
    {"listCaseMatters", csDropDownList, "on", -1, ""},
    {"editItem", csDropDown, "Auto", 2, "Auto"},
    {"editOther", csDropDown, "Maybe", -1, "Maybe"},
    {"editCaseMatters", csDropDown, "auto", -1, "auto"},
};
INSTANTIATE_TEST_SUITE_P(Styles, ComboText, ::testing::ValuesIn(kTexts), CaseName());

// After setItems a list-style box has no item selected; an index past the end (3 of 3 items)
// clears it rather than clamping.
TEST(ComboItems, IndexOutsideClearsAndItemsReplaceTheList)
{
    TEsgComboBox box;
    box.setComboStyle(csDropDownList);
    box.setItems(kItems);
    EXPECT_EQ(box.itemIndex(), -1);
    box.setItemIndex(2);
    EXPECT_EQ(box.text(), QStringLiteral("Auto"));
    box.setItemIndex(3);
    EXPECT_EQ(box.itemIndex(), -1);
    box.setItemIndex(1);
    // Replacing the items resets the index to -1, even though the old index 1 exists in the new
    // two-item list.
    box.setItems({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(box.items(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(box.itemIndex(), -1);

    // A box left at its default style keeps the typed text when its items are replaced.
    TEsgComboBox edit;
    edit.setItems(kItems);
    edit.setText(QStringLiteral("typed"));
    edit.setItems({QStringLiteral("A")});
    EXPECT_EQ(edit.text(), QStringLiteral("typed"));
}

// Unlike setText in list style, SelectItem with an absent text leaves the current index (1)
// untouched.
TEST(ComboItems, SelectItemLeavesTheSelectionWhenAbsent)
{
    TEsgComboBox box;
    box.setComboStyle(csDropDownList);
    box.setItems(kItems);
    box.SelectItem(QStringLiteral("On"));
    EXPECT_EQ(box.itemIndex(), 1);
    box.SelectItem(QStringLiteral("Nope"));
    EXPECT_EQ(box.itemIndex(), 1);
}

// Switching the style either way keeps "On" because it is an item; isEditable follows the style.
TEST(ComboStyleSwitch, KeepsTheText)
{
    TEsgComboBox box;
    box.setItems(kItems);
    box.setText(QStringLiteral("On"));
    box.setComboStyle(csDropDownList);
    EXPECT_FALSE(box.isEditable());
    EXPECT_EQ(box.text(), QStringLiteral("On"));
    box.setComboStyle(csDropDown);
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(box.text(), QStringLiteral("On"));
}

// Drives the hooks with real key events: 'z' passes, 'x' is refused, yet "char 120" (its code) is
// still logged, and 'a' arrives as 'b'.
TEST(ComboKeys, HooksSeeKeysAndCanConsumeOrReplaceThem)
{
    ProbeCombo box;
    box.setItems(kItems);
    // Shown, activated and focused, so the simulated keys are handled as typing in the edit field.
    box.show();
    box.activateWindow();
    box.setFocus();
    box.refuseChar = QLatin1Char('x');
    box.replaceFrom = QLatin1Char('a');
    box.replaceTo = QLatin1Char('b');
    // Cleared so entries from setItems and showing don't count toward the two "change" entries.
    box.log.clear();
    QTest::keyClicks(&box, QStringLiteral("zxa"));
    EXPECT_EQ(box.text(), QStringLiteral("zb"));
    // Only the two characters that changed the text give a change; the refused 'x' gives none.
    EXPECT_EQ(box.log.count(QStringLiteral("change")), 2);
    EXPECT_TRUE(box.log.contains(QStringLiteral("char 120")));

    // A Backspace zeroed in KeyDown deletes nothing; once refuseKey is reset to 0 the next
    // Backspace removes the 'b'.
    box.refuseKey = Qt::Key_Backspace;
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("zb"));
    box.refuseKey = 0;
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("z"));
}

// setItems, setText and setItemIndex called from code emit no changed signal, so only user edits
// are reported.
TEST(ComboKeys, ProgrammaticChangesFireNoChange)
{
    ProbeCombo box;
    QSignalSpy spy(&box, &TEsgComboBox::changed);
    box.setItems(kItems);
    box.setText(QStringLiteral("On"));
    box.setItemIndex(2);
    EXPECT_EQ(spy.count(), 0);
}

// In list style the Down key moves the index from 0 to 1 and calls Select before Change; the
// filter drops key entries from the log.
TEST(ComboKeys, ChoosingAnItemSelectsThenChanges)
{
    ProbeCombo box;
    box.setComboStyle(csDropDownList);
    box.setItems(kItems);
    box.setItemIndex(0);
    box.show();
    box.setFocus();
    box.log.clear();
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.itemIndex(), 1);
    const QStringList hooks = box.log.filter(
        QRegularExpression(QStringLiteral("^(select|change)$")));
    EXPECT_EQ(hooks, (QStringList{QStringLiteral("select"), QStringLiteral("change")}));
}

// The box is 80 wide but the drop width is 240, so the open list view must be at least 240 wide.
TEST(ComboDrop, DroppedDownFollowsThePopupAndHonoursTheDropWidth)
{
    TEsgComboBox box;
    box.setItems(kItems);
    box.resize(80, 24);
    box.setDropWidth(240);
    box.show();
    QSignalSpy down(&box, &TEsgComboBox::droppingDown);
    QSignalSpy up(&box, &TEsgComboBox::droppedUp);
    // Opening emits droppingDown once; closing emits droppedUp once; closing an already closed box
    // emits nothing more.
    box.setDroppedDown(true);
    EXPECT_TRUE(box.droppedDown());
    EXPECT_EQ(down.count(), 1);
    EXPECT_GE(box.view()->width(), 240);
    box.setDroppedDown(false);
    EXPECT_FALSE(box.droppedDown());
    EXPECT_EQ(up.count(), 1);
    box.setDroppedDown(false);
    EXPECT_EQ(up.count(), 1);
}

// Tab-reason focus into the box and then out, with events processed each time, must give exactly
// one enter followed by one exit.
TEST(ComboFocus, EnterAndExitOncePerVisit)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new ProbeCombo;
    auto* other = new QLineEdit;
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(box->log.filter(QRegularExpression(QStringLiteral("^(enter|exit)$"))),
              (QStringList{QStringLiteral("enter"), QStringLiteral("exit")}));
}

// Checks the three cases: without AutoFocus, AutoFocus on a disabled box, and AutoFocus on an
// enabled box, where only the last one takes the focus.
TEST(ComboFocus, AutoFocusTakesTheFocusWhenThePointerEntersAnEnabledBox)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new TEsgComboBox;
    auto* other = new QLineEdit;
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    other->setFocus();
    QApplication::processEvents();
    // Sends Enter then Leave synchronously at local point (5, 5), then processes events so a
    // queued focus change has arrived before the check.
    const auto enter = [box] {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(box, &e);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box, &leave);
        QApplication::processEvents();
    };
    enter();
    EXPECT_TRUE(other->hasFocus()) << "without AutoFocus the pointer takes no focus";
    box->AutoFocus = true;
    box->setEnabled(false);
    enter();
    EXPECT_TRUE(other->hasFocus()) << "nor into a disabled box";
    box->setEnabled(true);
    enter();
    EXPECT_TRUE(box->hasFocus());
}

// The theme stand-in

TEST(ThemeStandIn, AnswersFromTheDesktop)
{
    // Expects fixed answers: both version checks true, office version 0 with ot2003Classic, a
    // non-empty UI font name, and only PaletteChange and ThemeChange counted as theme changes.
    EXPECT_TRUE(IsVistaOrLater());
    EXPECT_TRUE(IsComCtl32V6());
    EXPECT_EQ(GetOfficeVersion(), 0);
    EXPECT_EQ(GetCurrentOfficeStyle(), ot2003Classic);
    EXPECT_FALSE(GetDefaultUIFontName().isEmpty());
    EXPECT_TRUE(isThemeChangeEvent(QEvent::PaletteChange));
    EXPECT_TRUE(isThemeChangeEvent(QEvent::ThemeChange));
    EXPECT_FALSE(isThemeChangeEvent(QEvent::Resize));
}

TEST(ThemeStandIn, ThemedPartsPaintInsideTheirRectangle)
{
    // A white 80x20 image with four parts in separate column bands (2-16, 22-36, 42-58, 62-77), so
    // each inkIn range sees one part only.
    QImage img(80, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPalette palette = QApplication::palette();
    {
        QPainter p(&img);
        ThemePainter theme(QApplication::style(), palette);
        theme.drawCheckBox(p, QRect(2, 2, 15, 15), 1, ThemePartState::Normal);
        theme.drawRadioButton(p, QRect(22, 2, 15, 15), true, ThemePartState::Normal);
        theme.drawDropDownButton(p, QRect(42, 2, 17, 15), ThemePartState::Pressed);
        theme.drawPushButton(p, QRect(62, 2, 16, 15), ThemePartState::Disabled);
    }
    // Counts non-white pixels in columns x0 to x1-1 over all rows; the 0xFFFFFF mask ignores the
    // alpha byte.
    const auto inkIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = x0; x < x1; ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    ++n;
        return n;
    };
    // Each part must put more than 20 non-white pixels in its own band.
    EXPECT_GT(inkIn(2, 17), 20);
    EXPECT_GT(inkIn(22, 37), 20);
    EXPECT_GT(inkIn(42, 59), 20);
    EXPECT_GT(inkIn(62, 78), 20);
    // Column 0 and columns 18-20 lie between parts and must stay white, so no part paints outside
    // its rectangle.
    EXPECT_EQ(inkIn(0, 1), 0);
    EXPECT_EQ(inkIn(18, 21), 0);
    // The drop-down button carries its arrow.
    int dark = 0;
    // The inner area of the drop-down button (x 45-56, y 5-14) must hold more than 3 pixels with
    // grey value below 128, the arrow.
    for (int y = 5; y < 15; ++y)
        for (int x = 45; x < 57; ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 3);
}

// Grabs the same box at widths 32 and 14: x = 150 - 26 = 124 falls inside a 32-wide strip at the
// right edge but left of a 14-wide one, so only the narrow box shows the Base colour there.
TEST(ComboRender, ButtonStripHasTheChosenWidth)
{
    TEsgComboBox box;
    box.setItems(kItems);
    box.setText(QStringLiteral("Auto"));
    box.resize(150, 24);
    box.setButtonWidth(32);
    const QImage wide = box.grab().toImage();
    box.setButtonWidth(14);
    const QImage narrow = box.grab().toImage();
    // Where the wide button's face starts, the narrow box still shows the edit field's base.
    const int y = 12;
    const QColor base = box.palette().color(QPalette::Base);
    EXPECT_EQ(QColor(narrow.pixel(150 - 26, y)).rgb(), base.rgb());
    EXPECT_NE(QColor(wide.pixel(150 - 26, y)).rgb(), base.rgb());
}

TEST(ComboRender, WhereTheDesktopPaintsTheBoxOnlyAButtonColourBringsTheOwnFace)
{
    // Each shot builds a fresh box, so no setting carries over between images.
    const auto shot = [](bool flat, bool isVista, TColor button) {
        TEsgComboBox box;
        box.setItems(kItems);
        box.setText(QStringLiteral("Auto"));
        box.resize(150, 24);
        box.FlatStyle = flat;
        box.IsVista = isVista;
        box.ButtonColor = button;
        return box.grab().toImage();
    };
    // The reference image is non-flat, non-Vista, with no button colour.
    const QImage platform = shot(false, false, clNone);
    // Flat alone changes the image, but flat with IsVista matches the reference unless a button
    // colour is also given.
    EXPECT_NE(shot(true, false, clNone), platform) << "flat: the box's own face and border";
    EXPECT_EQ(shot(true, true, clNone), platform);
    EXPECT_NE(shot(true, true, 0x00FF00), platform);
}

// The caption label

struct LabelPlaceCase {
    // expected is a function so each case computes the place from the box geometry at check time,
    // also after the box moves.
    std::string name;
    TLabelPosition pos;
    // Expected top-left from the box's geometry, the label's size and its text width.
    QPoint (*expected)(const QRect& box, QSize label, int textWidth);
};

// LeftTop uses the text width, not the label width: with the box at x 150 and text 50 wide the
// label's left is 150 - 50 - 4 = 96, top aligned.
const LabelPlaceCase kLabelPlaces[] = {
    {"LeftTop", lpLeftTop,
     [](const QRect& b, QSize, int w) { return QPoint(b.left() - w - 4, b.top()); }},
    {"TopCenter", lpTopCenter,
     [](const QRect& b, QSize l, int) {
         // Centred horizontally over the box, with a 4-pixel gap above it.
         return QPoint(b.left() + (b.width() - l.width()) / 2, b.top() - l.height() - 4);
     }},
    {"RighBottom", lpRighBottom,
     [](const QRect& b, QSize l, int) {
         // For the box (150, 80, 120, 24) right() is 269, so the label's left is 274; its bottom
         // lines up with the box's bottom.
         return QPoint(b.right() + 1 + 4, b.top() + b.height() - l.height());
     }},
};

class ComboLabel : public ::testing::TestWithParam<LabelPlaceCase> {};

TEST_P(ComboLabel, SitsBesideTheBoxAndFollowsIt)
{
    const LabelPlaceCase& c = GetParam();
    // The label is made a child of the box's parent window, not of the box, so it can stand
    // outside the box.
    QWidget window;
    window.resize(400, 200);
    auto* box = new TEsgComboBox(&window);
    box->setGeometry(150, 80, 120, 24);
    // Before a caption is set no label exists and the caption is empty.
    EXPECT_EQ(box->LabelCaption(), QString());
    EXPECT_EQ(box->ComboLabel(), nullptr);
    box->SetLabelPosition(c.pos);
    box->SetLabelCaption(QStringLiteral("Baud rate"));
    window.show();
    QLabel* label = box->ComboLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), &window);
    EXPECT_EQ(box->LabelCaption(), "Baud rate");
    EXPECT_TRUE(label->isVisible());
    // The same measure lpLeftTop expects: the right edge of the single-line bounding rectangle
    // plus 1.
    const int textWidth = QFontMetrics(label->font())
                              .boundingRect(QRect(0, 0, 1000, 255), Qt::TextSingleLine, "Baud rate")
                              .right()
                          + 1;
    EXPECT_EQ(label->pos(), c.expected(box->geometry(), label->size(), textWidth));
    // Moving the box moves the label to the place recomputed from the new geometry.
    box->move(160, 100);
    EXPECT_EQ(label->pos(), c.expected(box->geometry(), label->size(), textWidth));
    // Enabled state and visibility follow the box, and deleting the box deletes the label, which
    // the QPointer sees as null.
    box->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    box->hide();
    EXPECT_FALSE(label->isVisible());
    box->show();
    EXPECT_TRUE(label->isVisible());
    QPointer<QLabel> gone(label);
    delete box;
    EXPECT_EQ(gone, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Combo, ComboLabel, ::testing::ValuesIn(kLabelPlaces), CaseName());

// A label without its own font follows the font the box inherits from the window; with a bigger
// font the caption grows and its left edge moves further left.
TEST(ComboLabelFont, ALabelWithoutAFontOfItsOwnFollowsTheBoxsFontAndMoves)
{
    QWidget window;
    window.resize(400, 200);
    auto* box = new TEsgComboBox(&window);
    box->setGeometry(200, 80, 120, 24);
    box->SetLabelCaption(QStringLiteral("Baud rate"));
    window.show();
    const QLabel* label = box->ComboLabel();
    // An 8-point font first, so the 20-point change measurably widens the caption.
    QFont small = window.font();
    small.setPointSize(8);
    window.setFont(small);
    const int leftBefore = label->x();
    QFont big = small;
    big.setPointSize(20);
    window.setFont(big);  // reaches the box as its parent's font
    EXPECT_EQ(label->font().pointSize(), 20);
    EXPECT_LT(label->x(), leftBefore) << "a wider caption stands further left";
    // Once SetLabelFont gives the label its own font, window font changes no longer reach it; its
    // point size stays 7.
    const QFont own(QStringLiteral("Serif"), 7);
    box->SetLabelFont(own);
    window.setFont(QFont(big.family(), 20));
    EXPECT_EQ(label->font().pointSize(), 7) << "a label font of its own stays";
}

// A box without a parent has nowhere to place its label: it stays hidden rather than showing as
// a window of its own, and shows beside the box once the box is put in a window.
TEST(ComboLabelParent, ShowsOnlyBesideABoxInAWindow)
{
    // The box is shown while it has no parent, yet its label stays hidden; after setParent and
    // show, the label's parent is the window and it is visible.
    QWidget window;
    auto box = std::make_unique<TEsgComboBox>();
    box->SetLabelCaption(QStringLiteral("Port"));
    box->show();
    const QLabel* label = box->ComboLabel();
    EXPECT_FALSE(label->isVisible());
    box->setParent(&window);
    box->show();
    window.show();
    EXPECT_EQ(label->parentWidget(), &window);
    EXPECT_TRUE(label->isVisible());
}

}  // namespace
}  // namespace zfw
