// The edit with a button and the value-with-unit edit, set up as the grid sets up its two
// editors (caption "...", no border) and driven as a user would: button clicks, F4, typing
// with the editor disabled, clipboard, entering, the unit menu, and the pictures.

#include "controls/ESGEdit.h"

#include "support/CaseName.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zfw {
namespace {

using test::CaseName;

// Builds the event with the widget's own global mapping and sends it synchronously, so the handler
// has run before the call returns and a test can check the button's state at once. A release
// reports no held buttons and a press or move reports the given button as held, as a real pointer
// would.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint pos)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Delivers an enter at (5, 5) straight to the widget, so the hot state can be checked without
// moving the real pointer.
void enter(QWidget* w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &e);
}

// A bare Leave event, the counterpart of enter(), clears the hot state the same way.
void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// Where pictures of the edits go for a look.
QString picturePath(const char* name)
{
    // For example, picturePath("border") gives <temp>/zfw-esgedit-border.png; each run overwrites
    // the previous picture of the same name.
    return QDir::tempPath() + QStringLiteral("/zfw-esgedit-") + QString::fromLatin1(name)
           + QStringLiteral(".png");
}

// Dark pixels (text) in the columns x0..x1 (exclusive) of the image.
int darkPixels(const QImage& img, int x0, int x1)
{
    // The column range is clamped to the image, so x0 below 0 starts at column 0 and x1 past the
    // width stops at the width; an empty range counts 0. Every row of each column is checked, so
    // columns 3..5 of a 22-high image check 44 pixels, and a pixel counts when its grey value is
    // below 100.
    int n = 0;
    for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

// A window with a plain edit before the two editors, made as the grid makes them: button
// caption "...", no border, the first with the themed look; then placed and shown as an edit
// start does.
class EsgEditWidget : public ::testing::Test {
protected:
    // The editors are set up while disabled and hidden, then placed, enabled and shown, in the
    // order the grid uses. The spies are made only after the window is shown and events are
    // processed, so signals fired during setup are not counted.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(320, 100);
        before = new QLineEdit(window.get());
        before->setGeometry(10, 60, 80, 22);
        edit = new TEsgEditBtn(window.get());
        unit = new TEsgUnitEditBtn(window.get());
        // The casts give the initializer list one element type so both editors go through the same
        // loop.
        for (TEsgEditBtn* e : {static_cast<TEsgEditBtn*>(edit), static_cast<TEsgEditBtn*>(unit)}) {
            e->setEnabled(false);
            e->hide();
            e->setButtonCaption(QStringLiteral("..."));
            e->setBorder(false);
        }
        // Only the plain edit gets the themed look; the unit edit keeps the classic look it starts
        // with.
        edit->setIsWinXP(true);
        edit->setGeometry(10, 10, 120, 22);
        unit->setGeometry(150, 10, 120, 22);
        for (QWidget* e : {static_cast<QWidget*>(edit), static_cast<QWidget*>(unit)}) {
            e->setEnabled(true);
            e->show();
        }
        window->show();
        // Activating the window and processing events lets later setFocus calls take effect, which
        // focus() asserts.
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        clicks = std::make_unique<QSignalSpy>(edit, &TEsgEditBtn::clickBtn);
        unitClicks = std::make_unique<QSignalSpy>(unit, &TEsgEditBtn::clickBtn);
        unitChanges = std::make_unique<QSignalSpy>(unit, &TEsgUnitEditBtn::unitChanged);
    }

    // Closes every menu a test popped up (the unit menu or a context menu), so none is still open
    // when the next test looks for a visible menu.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w))
                w->close();
    }

    // Processing events delivers the focus-in before the check; if the focus did not arrive, the
    // failure is recorded here with the reason given.
    void focus(QWidget* w, Qt::FocusReason reason = Qt::OtherFocusReason)
    {
        w->setFocus(reason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
    }

    // The first argument of the i-th recorded clickBtn emission. A mouse click passes the button
    // host, while F4 passes the edit itself.
    QObject* clickSender(const QSignalSpy& spy, int i = 0) const
    {
        return spy.at(i).at(0).value<QObject*>();
    }

    // The window owns every widget below; the raw pointers do not own, and the deletion tests set
    // edit to null once it is gone.
    std::unique_ptr<QWidget> window;
    QLineEdit* before = nullptr;
    TEsgEditBtn* edit = nullptr;
    TEsgUnitEditBtn* unit = nullptr;
    // Records clickBtn from the plain edit; unitClicks and unitChanges do the same for the unit
    // edit.
    std::unique_ptr<QSignalSpy> clicks;
    std::unique_ptr<QSignalSpy> unitClicks;
    std::unique_ptr<QSignalSpy> unitChanges;
};

// Construction and layout

TEST(EsgEditBtn, StartsAsTheGridExpects)
{
    TEsgEditBtn e;
    EXPECT_EQ(e.text(), QStringLiteral("0"));
    EXPECT_EQ(e.Button()->size(), QSize(18, 18));
    EXPECT_EQ(e.Button()->focusControl(), &e);
    EXPECT_TRUE(e.autoSelect());
    EXPECT_TRUE(e.editorEnabled());
    EXPECT_FALSE(e.rightAlign());
    EXPECT_FALSE(e.isWinXP());
    EXPECT_EQ(e.buttonWidth(), 0);
    // The edit takes Tab focus while its button does not, so Tab never stops on the button.
    EXPECT_TRUE(e.focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(e.Button()->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(e.Button()->ButtonColor, clNone);
    EXPECT_EQ(e.Button()->numGlyphs(), 1);

    TEsgUnitEditBtn u;
    // The unit edit keeps 20 pixels for the unit text and aligns the number right; with no unit,
    // GetTextAndUnit is the text alone.
    EXPECT_EQ(u.unitSpace(), 20);
    EXPECT_TRUE(u.rightAlign());
    EXPECT_TRUE(u.alignment() & Qt::AlignRight);
    EXPECT_TRUE(u.unitID().isEmpty());
    EXPECT_TRUE(u.units().isEmpty());
    EXPECT_EQ(u.GetTextAndUnit(), QStringLiteral("0"));
}

TEST(EsgEditBtn, HostStartsTwentyByTwentyFiveAndItsButtonFillsIt)
{
    // A host made on its own is 20 by 25 and its button fills it; a resize after showing keeps the
    // button filling the host.
    TEsgEditButton host;
    EXPECT_EQ(host.size(), QSize(20, 25));
    EXPECT_EQ(host.Button()->geometry(), QRect(0, 0, 20, 25));
    host.show();
    host.resize(30, 12);
    EXPECT_EQ(host.Button()->geometry(), QRect(0, 0, 30, 12));
}

TEST_F(EsgEditWidget, ButtonSitsInsideTheRightEdgeWithoutBorder)
{
    // Without a border the host sits one pixel in from the right and leaves the bottom row free:
    // for width 120 it is at x = 120 - 18 - 1 = 101 and 21 high; at 200 by 30 it is at 181 and 29
    // high.
    EXPECT_EQ(edit->Button()->geometry(), QRect(120 - 18 - 1, 0, 18, 21));
    edit->resize(200, 30);
    EXPECT_EQ(edit->Button()->geometry(), QRect(200 - 18 - 1, 0, 18, 29));
}

TEST_F(EsgEditWidget, ButtonWidthTakesEffectAtOnce)
{
    // The width applies without any further layout call: 120 - 30 - 1 = 89 is the new left edge.
    edit->setButtonWidth(30);
    EXPECT_EQ(edit->buttonWidth(), 30);
    EXPECT_EQ(edit->Button()->geometry(), QRect(120 - 30 - 1, 0, 30, 21));
    // The right text margin is wider than the button, so the text stops before the button.
    EXPECT_GE(edit->width() - edit->textMargins().right(), 0);
    EXPECT_GT(edit->textMargins().right(), 30);
}

TEST_F(EsgEditWidget, WithBorderTheButtonStaysInsideTheFrame)
{
    // Both editors are drawn with a border and saved as pictures; only the plain edit's host is
    // measured, and it must be inset from all four sides of the frame.
    edit->setBorder(true);
    unit->setBorder(true);
    unit->setUnits({QStringLiteral("s")});
    unit->SetTextAndUnit(QStringLiteral("15s"));
    edit->grab().save(picturePath("border"));
    unit->grab().save(picturePath("unit-border"));
    const QRect host = edit->Button()->geometry();
    EXPECT_GT(host.x(), 0);
    EXPECT_GT(host.y(), 0);
    EXPECT_LT(host.right(), edit->width() - 1);
    EXPECT_LT(host.bottom(), edit->height() - 1);
}

TEST_F(EsgEditWidget, TooLowAHeightIsRaised)
{
    // A height under GetMinHeight is raised to it, and the host follows at one pixel less, as in
    // the borderless layout.
    const int minimum = edit->GetMinHeight();
    ASSERT_GT(minimum, 6);
    edit->resize(120, 6);
    EXPECT_EQ(edit->height(), minimum);
    EXPECT_EQ(edit->Button()->height(), minimum - 1);
}

// The button

TEST_F(EsgEditWidget, ClickFiresWithTheHostAsSenderAndFocusesTheEditSelectingAll)
{
    // The focus starts on the plain edit, so the press and release must move it to this edit and
    // select all of "abc".
    edit->setText(QStringLiteral("abc"));
    focus(before);
    TExtSpeedButton* b = edit->Button()->Button();
    mouse(b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    // The press only draws the button down; clickBtn waits for the release.
    EXPECT_TRUE(b->faceParams().pressed);
    EXPECT_EQ(clicks->count(), 0);
    mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    ASSERT_EQ(clicks->count(), 1);
    EXPECT_EQ(clickSender(*clicks), edit->Button());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abc"));
}

TEST_F(EsgEditWidget, ReleaseAfterPressCountsWhereverThePointerWent)
{
    // The pointer leaves the button while held: the face is drawn up, yet the release still clicks
    // because a left press came first.
    TExtSpeedButton* b = edit->Button()->Button();
    mouse(b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    mouse(b, QEvent::MouseMove, Qt::LeftButton, QPoint(-60, 70));
    EXPECT_FALSE(b->faceParams().pressed) << "drawn up while the pointer is away";
    mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(-60, 70));
    EXPECT_EQ(clicks->count(), 1);
}

TEST_F(EsgEditWidget, OtherButtonsAndBareReleasesDoNotClick)
{
    // A right press and release, then a left release with no left press before it, must not click.
    TExtSpeedButton* b = edit->Button()->Button();
    mouse(b, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
    mouse(b, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 5));
    mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(EsgEditWidget, HotFollowsThePointer)
{
    TExtSpeedButton* b = edit->Button()->Button();
    enter(b);
    EXPECT_TRUE(b->faceParams().hot);
    leave(b);
    EXPECT_FALSE(b->faceParams().hot);
}

TEST_F(EsgEditWidget, AHandlerDeletingTheEditOnClickIsSafe)
{
    // The direct connection deletes the edit inside the emission, while the button, its child, is
    // still handling the release; the QPointer shows whether the edit is gone.
    QObject::connect(
        edit, &TEsgEditBtn::clickBtn, edit, [this] { delete edit; }, Qt::DirectConnection);
    QPointer<TEsgEditBtn> guard(edit);
    TExtSpeedButton* b = edit->Button()->Button();
    mouse(b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    // The button is destroyed during this delivery, so nothing touches b after sendEvent.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The release is delivered while the button is being torn down with its edit.
    QApplication::sendEvent(b, &release);
    EXPECT_TRUE(guard.isNull());
    // The fixture keeps no pointer to the deleted edit.
    edit = nullptr;
}

TEST_F(EsgEditWidget, AHandlerDeletingTheEditOnF4IsSafe)
{
    QObject::connect(
        edit, &TEsgEditBtn::clickBtn, edit, [this] { delete edit; }, Qt::DirectConnection);
    QPointer<TEsgEditBtn> guard(edit);
    focus(edit);
    // Only the press is sent: a release after it would go to a widget already deleted by the
    // handler.
    QTest::keyPress(edit, Qt::Key_F4);
    EXPECT_TRUE(guard.isNull());
    edit = nullptr;
}

// F4

struct F4Case {
    const char* name;
    Qt::KeyboardModifiers mods;
    bool presses;
};

// F4 fires alone or with Shift; any combination containing Ctrl or Alt does not fire.
const F4Case kF4Cases[] = {
    {"plain", Qt::NoModifier, true},
    {"shift", Qt::ShiftModifier, true},
    {"ctrl", Qt::ControlModifier, false},
    {"alt", Qt::AltModifier, false},
    {"ctrl_shift", Qt::ControlModifier | Qt::ShiftModifier, false},
    {"ctrl_alt", Qt::ControlModifier | Qt::AltModifier, false},
};

// The widget fixture with one row of kF4Cases as its parameter.
class EsgEditF4 : public EsgEditWidget, public ::testing::WithParamInterface<F4Case> {};

TEST_P(EsgEditF4, PressesTheButtonWithTheEditAsSender)
{
    // F4 passes the edit itself as sender, unlike a mouse click, which passes the host.
    focus(edit);
    QTest::keyClick(edit, Qt::Key_F4, GetParam().mods);
    ASSERT_EQ(clicks->count(), GetParam().presses ? 1 : 0);
    if (GetParam().presses) {
        EXPECT_EQ(clickSender(*clicks), edit);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EsgEditF4, ::testing::ValuesIn(kF4Cases), CaseName());

// Typing with the editor enabled and disabled

struct TypingCase {
    // act performs the user action on the edit. The expected texts assume the start "12", the
    // caret at the end and "clip" on the clipboard.
    const char* name;
    std::function<void(QLineEdit*)> act;
    const char* whenEnabled;
    const char* whenDisabled;
};

// A single key click with optional modifiers, used by the table rows.
void typeKey(QLineEdit* e, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(e, key, mods);
}

// Traced from "12" with the caret at the end: a letter gives "12x", Backspace gives "1", paste
// gives "12clip", and cut after select-all gives "". With the editor disabled every text-changing
// path leaves "12", except Delete.
const TypingCase kTypingCases[] = {
    {"letter", [](QLineEdit* e) { QTest::keyClicks(e, QStringLiteral("x")); }, "12x", "12"},
    {"backspace", [](QLineEdit* e) { typeKey(e, Qt::Key_Backspace); }, "1", "12"},
    // Delete is no character: it removes text either way.
    {"delete",
     [](QLineEdit* e) {
         // The caret goes to the start so Delete has a character after it, turning "12" into "2".
         e->setCursorPosition(0);
         typeKey(e, Qt::Key_Delete);
     },
     "2", "2"},
    {"ctrl_v", [](QLineEdit* e) { typeKey(e, Qt::Key_V, Qt::ControlModifier); }, "12clip", "12"},
    {"shift_insert", [](QLineEdit* e) { typeKey(e, Qt::Key_Insert, Qt::ShiftModifier); }, "12clip",
     "12"},
    {"ctrl_x",
     [](QLineEdit* e) {
         // Cut needs a selection, so the whole text is selected first.
         e->selectAll();
         typeKey(e, Qt::Key_X, Qt::ControlModifier);
     },
     "", "12"},
    {"input_method_commit",
     [](QLineEdit* e) {
         // An input method commit reaches the text without any key event, so the switch must also
         // cover this path.
         QInputMethodEvent ev;
         ev.setCommitString(QStringLiteral("x"));
         QApplication::sendEvent(e, &ev);
     },
     "12x", "12"},
    {"cursor_keys_still_move",
     [](QLineEdit* e) {
         // Home still moves the caret when disabled; the Delete that follows removes "1", which
         // shows the caret moved.
         typeKey(e, Qt::Key_Home);
         typeKey(e, Qt::Key_Delete);
     },
     "2", "2"},
};

class EsgEditTyping : public EsgEditWidget, public ::testing::WithParamInterface<TypingCase> {
protected:
    // Each run restores the clipboard and the text, so the disabled run starts from the same "12".
    // Focusing may select all (auto-select with a program focus reason), so the selection is
    // dropped and the caret put after "12".
    QString run(bool editorEnabled)
    {
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        edit->setEditorEnabled(editorEnabled);
        edit->setText(QStringLiteral("12"));
        focus(edit);
        edit->deselect();
        edit->end(false);
        GetParam().act(edit);
        return edit->text();
    }
};

TEST_P(EsgEditTyping, ReachesTheTextOnlyWhenTheEditorIsEnabled)
{
    // The enabled run comes first; the disabled run resets everything before acting.
    EXPECT_EQ(run(true), QString::fromLatin1(GetParam().whenEnabled));
    EXPECT_EQ(run(false), QString::fromLatin1(GetParam().whenDisabled));
}

INSTANTIATE_TEST_SUITE_P(Cases, EsgEditTyping, ::testing::ValuesIn(kTypingCases), CaseName());

// With the editor switch on but the edit read-only, neither Shift+Insert nor Ctrl+V may paste.
TEST_F(EsgEditWidget, ReadOnlyRefusesPasteFromEveryPath)
{
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    edit->setText(QStringLiteral("12"));
    edit->setReadOnly(true);
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

// The context menu's Paste and Cut go through the same check as the keys.
TEST_F(EsgEditWidget, ContextMenuPasteAndCutObeyTheEditorSwitch)
{
    // The whole text is selected, so Cut and Paste would normally be offered.
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    edit->setText(QStringLiteral("12"));
    edit->setEditorEnabled(false);
    focus(edit);
    edit->selectAll();
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &ev);
    // The open context menu is a visible top-level QMenu; if several were visible, the last one
    // found is used.
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* paste = TEsgEditBtn::standardMenuAction(menu, TEsgEditBtn::StandardAction::Paste);
    QAction* cut = TEsgEditBtn::standardMenuAction(menu, TEsgEditBtn::StandardAction::Cut);
    ASSERT_NE(paste, nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(cut->isEnabled());
    // Even fired behind the menu's back the operations refuse.
    paste->setEnabled(true);
    paste->trigger();
    cut->setEnabled(true);
    cut->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    menu->close();

    // With the switch back on, end(false) drops the selection so the paste appends: "12" + "clip"
    // = "12clip".
    edit->setEditorEnabled(true);
    edit->end(false);
    QApplication::sendEvent(edit, &ev);
    menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    paste = TEsgEditBtn::standardMenuAction(menu, TEsgEditBtn::StandardAction::Paste);
    ASSERT_NE(paste, nullptr);
    EXPECT_TRUE(paste->isEnabled());
    paste->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("12clip"));
}

// Entering

struct EnterCase {
    // autoSelect is the edit's setting, reason is how the focus arrives, and selectsAll is the
    // expected result.
    const char* name;
    bool autoSelect;
    Qt::FocusReason reason;
    bool selectsAll;
};

// The whole text is selected only when auto-select is on and the focus did not come from the
// mouse.
const EnterCase kEnterCases[] = {
    {"tab_selects", true, Qt::TabFocusReason, true},
    {"program_focus_selects", true, Qt::OtherFocusReason, true},
    {"mouse_does_not_select", true, Qt::MouseFocusReason, false},
    {"auto_select_off_tab", false, Qt::TabFocusReason, false},
    {"auto_select_off_program", false, Qt::OtherFocusReason, false},
};

class EsgEditEnter : public EsgEditWidget, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EsgEditEnter, SelectsTheWholeTextUnlessTheMouseBroughtTheFocus)
{
    edit->setText(QStringLiteral("hello"));
    edit->setAutoSelect(GetParam().autoSelect);
    // The caret is placed inside the text, so an entry that does not select leaves no selection at
    // all.
    edit->setCursorPosition(2);
    // The focus first goes elsewhere, so the edit gains it anew with the reason under test.
    focus(before);
    focus(edit, GetParam().reason);
    EXPECT_EQ(edit->hasSelectedText(), GetParam().selectsAll);
    if (GetParam().selectsAll) {
        EXPECT_EQ(edit->selectedText(), QStringLiteral("hello"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EsgEditEnter, ::testing::ValuesIn(kEnterCases), CaseName());

// The hooks a derived editor uses

// An editor that claims Tab, takes Up itself, refuses digits and types letters upper-case.
class HookedEdit : public TEsgEditBtn {
public:
    using TEsgEditBtn::TEsgEditBtn;
    // Key codes as KeyDown and KeyUp saw them, in arrival order.
    QList<int> downs;
    QList<int> ups;

protected:
    // Up is recorded, then passed on to the base as 0.
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override
    {
        downs << key;
        if (key == Qt::Key_Up)
            key = 0;
        TEsgEditBtn::KeyDown(key, shift);
    }
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override
    {
        ups << key;
        TEsgEditBtn::KeyUp(key, shift);
    }
    // Digits are refused before the base decides about the other characters.
    bool CharMessage(QChar ch) override { return !ch.isDigit() && TEsgEditBtn::CharMessage(ch); }
    // The character is replaced in place by its upper-case form; the base is not called.
    void KeyPress(QChar& ch) override { ch = ch.toUpper(); }
    // Only Tab is claimed, so Tab stays with this editor instead of moving the focus.
    bool WantSpecialKey(int key, Qt::KeyboardModifiers) override { return key == Qt::Key_Tab; }
};

TEST_F(EsgEditWidget, DerivedEditorHooksSeeKeysInOrder)
{
    // The window owns this extra editor.
    auto* hooked = new HookedEdit(window.get());
    hooked->setGeometry(10, 40, 120, 22);
    hooked->show();
    // The default text "0" is cleared so the result holds only what was typed.
    hooked->setText(QString());
    focus(hooked);
    QTest::keyClicks(hooked, QStringLiteral("a1b"));
    // "a1b": a becomes A, 1 is refused, b becomes B.
    EXPECT_EQ(hooked->text(), QStringLiteral("AB"));
    QTest::keyClick(hooked, Qt::Key_Tab);
    EXPECT_TRUE(hooked->hasFocus()) << "a claimed Tab does not move the focus";
    EXPECT_TRUE(hooked->downs.contains(Qt::Key_Tab));
    // KeyUp sees each release, including the last one, for B.
    EXPECT_TRUE(hooked->ups.contains(Qt::Key_B));
    QTest::keyClick(hooked, Qt::Key_F4);
    // F4 passes through KeyDown like any other key, after Tab.
    EXPECT_EQ(hooked->downs.last(), Qt::Key_F4);
}

// Units

struct SplitCase {
    // When found is false, value and unit are not checked.
    const char* name;
    QStringList units;
    const char* text;
    bool found;
    const char* value;
    const char* unit;
};

// The longest listed unit the text ends with wins, whatever the list order. With {"m", "km"} and
// "5km", both units are endings and "km" is longer, giving 5 and km. Only the final unit is cut,
// so "5m3m" gives 5m3. Case matters, empty units are skipped, and a unit that equals the whole
// text leaves an empty value.
const SplitCase kSplitCases[] = {
    {"longer_listed_first", {"mm", "m"}, "5mm", true, "5", "mm"},
    {"shorter_listed_first", {"m", "mm"}, "5mm", true, "5", "mm"},
    // The tail of a longer unit listed earlier no longer wins: 5 km, not "5k" m.
    {"tail_unit_listed_first", {"m", "km"}, "5km", true, "5", "km"},
    {"no_unit", {"m", "km"}, "5", false, "", ""},
    {"unit_only_inside", {"m"}, "m5", false, "", ""},
    {"case_matters", {"m"}, "5M", false, "", ""},
    {"whole_text_is_unit", {"m"}, "m", true, "", "m"},
    {"empty_unit_never_matches", {"", "s"}, "5", false, "", ""},
    {"empty_unit_skipped", {"", "s"}, "5s", true, "5", "s"},
    {"repeated_unit", {"m"}, "5m3m", true, "5m3", "m"},
    {"first_of_equal_length", {"Pa", "Pa"}, "1Pa", true, "1", "Pa"},
};

class UnitSplitTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(UnitSplitTable, LongestUnitTheTextEndsWith)
{
    const SplitCase& c = GetParam();
    // splitTextAndUnit is a free function, so the rule is tested without any widget.
    const UnitSplit s = splitTextAndUnit(QString::fromLatin1(c.text), c.units);
    EXPECT_EQ(s.found, c.found);
    if (c.found) {
        EXPECT_EQ(s.value, QString::fromLatin1(c.value));
        EXPECT_EQ(s.unit, QString::fromLatin1(c.unit));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitSplitTable, ::testing::ValuesIn(kSplitCases), CaseName());

TEST_F(EsgEditWidget, TextAndUnitRoundTrips)
{
    // "12.5km" splits into the text "12.5" and the unit "km", and joining them gives the same
    // string back.
    unit->setUnits({QStringLiteral("m"), QStringLiteral("km")});
    unit->SetTextAndUnit(QStringLiteral("12.5km"));
    EXPECT_EQ(unit->text(), QStringLiteral("12.5"));
    EXPECT_EQ(unit->unitID(), QStringLiteral("km"));
    EXPECT_EQ(unit->GetTextAndUnit(), QStringLiteral("12.5km"));
    EXPECT_EQ(unitChanges->count(), 0) << "setting the unit fires nothing";
}

// The grid clears text and unit before it hands a cell's text over; a text without a known
// unit must arrive whole, or the previous cell's value would stay in the editor.
TEST_F(EsgEditWidget, TextWithoutKnownUnitBecomesTheValue)
{
    // The editor is first cleared the way the grid clears it before handing over a cell's text.
    unit->setUnits({QStringLiteral("m")});
    unit->SetTextAndUnit(QStringLiteral("7m"));
    unit->SetUnitID(QString());
    unit->setText(QString());
    unit->SetTextAndUnit(QStringLiteral("5"));
    EXPECT_EQ(unit->text(), QStringLiteral("5"));
    EXPECT_EQ(unit->GetTextAndUnit(), QStringLiteral("5"));

    // With "m" already set, a text with no unit becomes the value and the unit stays "m".
    unit->SetUnitID(QStringLiteral("m"));
    unit->SetTextAndUnit(QStringLiteral("9"));
    EXPECT_EQ(unit->text(), QStringLiteral("9"));
    EXPECT_EQ(unit->unitID(), QStringLiteral("m")) << "the unit is kept";
}

// Clicks the inner button and returns the editor's unit menu, which is null when no units are set.
QMenu* openUnitMenuByClick(TEsgUnitEditBtn* unit)
{
    TExtSpeedButton* b = unit->Button()->Button();
    mouse(b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    return unit->unitMenu();
}

TEST_F(EsgEditWidget, ButtonPopsUpTheUnitsAndAChoiceChangesTheUnit)
{
    // Three units, starting at "3m"; the menu must list them in the order given.
    unit->setUnits({QStringLiteral("m"), QStringLiteral("km"), QStringLiteral("mm")});
    unit->SetTextAndUnit(QStringLiteral("3m"));
    QMenu* menu = openUnitMenuByClick(unit);
    ASSERT_EQ(unitClicks->count(), 1);
    // The unit edit passes itself as sender even for a mouse click, unlike the plain edit.
    EXPECT_EQ(clickSender(*unitClicks), unit) << "the unit edit always passes itself";
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions.at(1)->text(), QStringLiteral("km"));
    // Below the button's left part, at the edit's bottom.
    EXPECT_EQ(menu->pos(), unit->mapToGlobal(QPoint(unit->width() - 15, unit->height())));

    // Choosing "km" changes only the unit: unitChanged carries (unit, "km"), and the text "3"
    // stays, giving "3km".
    actions.at(1)->trigger();
    EXPECT_EQ(unit->unitID(), QStringLiteral("km"));
    ASSERT_EQ(unitChanges->count(), 1);
    EXPECT_EQ(unitChanges->at(0).at(0).value<QObject*>(), unit);
    EXPECT_EQ(unitChanges->at(0).at(1).toString(), QStringLiteral("km"));
    EXPECT_EQ(unit->GetTextAndUnit(), QStringLiteral("3km"));
    menu->close();

    // Choosing the current unit again fires nothing.
    menu = openUnitMenuByClick(unit);
    ASSERT_NE(menu, nullptr);
    // "km" is current by now, so no second unitChanged is emitted.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(unitChanges->count(), 1);
}

TEST_F(EsgEditWidget, F4OnTheUnitEditPopsUpTheMenuToo)
{
    // F4 emits clickBtn with the unit edit as sender and shows the menu, just as a click does.
    unit->setUnits({QStringLiteral("s")});
    focus(unit);
    QTest::keyClick(unit, Qt::Key_F4);
    ASSERT_EQ(unitClicks->count(), 1);
    EXPECT_EQ(clickSender(*unitClicks), unit);
    ASSERT_NE(unit->unitMenu(), nullptr);
    EXPECT_TRUE(unit->unitMenu()->isVisible());
}

TEST_F(EsgEditWidget, CommandsOutsideTheUnitsAreIgnored)
{
    // Commands count from 1: 2 picks the second unit, "mV". Zero, negative numbers and numbers
    // past the count change nothing and emit nothing.
    unit->setUnits({QStringLiteral("V"), QStringLiteral("mV")});
    unit->SetUnitID(QStringLiteral("V"));
    for (int n : {0, -1, 3, 100})
        unit->UnitCommand(n);
    EXPECT_EQ(unit->unitID(), QStringLiteral("V"));
    EXPECT_EQ(unitChanges->count(), 0);
    unit->UnitCommand(2);
    EXPECT_EQ(unit->unitID(), QStringLiteral("mV"));
    EXPECT_EQ(unitChanges->count(), 1);
}

TEST_F(EsgEditWidget, NoUnitsNoMenu)
{
    // With no units a click still emits clickBtn, but no menu is made.
    openUnitMenuByClick(unit);
    EXPECT_EQ(unitClicks->count(), 1);
    EXPECT_EQ(unit->unitMenu(), nullptr);
}

// Pictures

TEST_F(EsgEditWidget, UnitIsPaintedBetweenTextAndButton)
{
    // The unit is drawn in a strip unitSpace wide that ends 3 pixels left of the button. The host
    // is at 120 - 18 - 1 = 101, so the strip runs from 101 - 3 - 20 = 78 to 98 and the number ends
    // before column 75.
    unit->setUnits({QStringLiteral("mm")});
    unit->SetTextAndUnit(QStringLiteral("1234mm"));
    const QImage img = unit->grab().toImage();
    img.save(picturePath("unit"));
    const int buttonLeft = unit->Button()->x();
    const int unitLeft = buttonLeft - 3 - unit->unitSpace();
    EXPECT_GT(darkPixels(img, unitLeft, buttonLeft - 3), 10) << "the unit";
    EXPECT_GT(darkPixels(img, 0, unitLeft), 10) << "the number";
    // The right-aligned number ends before the unit's place.
    EXPECT_EQ(darkPixels(img, unitLeft - 3, unitLeft), 0);

    // With the unit cleared, the strip is blank while the number stays.
    unit->SetUnitID(QString());
    const QImage bare = unit->grab().toImage();
    EXPECT_EQ(darkPixels(bare, unitLeft, buttonLeft - 3), 0);
}

TEST_F(EsgEditWidget, ButtonLooksAsSet)
{
    // Coordinates are taken in the edit, because the whole edit is grabbed and the host's position
    // is relative to it.
    edit->setText(QStringLiteral("text"));
    TEsgEditButton* host = edit->Button();
    const QPoint inHost = host->pos();

    QImage themed = edit->grab().toImage();
    themed.save(picturePath("themed"));
    EXPECT_GT(darkPixels(themed, inHost.x(), inHost.x() + host->width()), 0) << "the caption";

    // The classic frame is light at the top left and at least 50 grey steps darker than the face
    // at the bottom right.
    edit->setIsWinXP(false);
    QImage classic = edit->grab().toImage();
    classic.save(picturePath("classic"));
    // The classic frame: light top-left, dark bottom-right.
    EXPECT_GT(qGray(classic.pixel(inHost.x(), inHost.y())), 200);
    const int face = qGray(classic.pixel(inHost.x() + host->width() / 2, inHost.y() + 3));
    EXPECT_LT(qGray(classic.pixel(inHost.x() + host->width() - 1, inHost.y() + host->height() - 1)),
              face - 50);

    // The fill colour shows at (2, 2) inside the host; while pressed, ButtonColorDown (clLime)
    // must appear as pure green.
    host->ButtonColor = clRed;
    host->ButtonColorDown = clLime;
    QImage custom = edit->grab().toImage();
    custom.save(picturePath("custom"));
    EXPECT_EQ(custom.pixelColor(inHost + QPoint(2, 2)), QColor(Qt::red));
    TExtSpeedButton* b = host->Button();
    mouse(b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    QImage down = edit->grab().toImage();
    down.save(picturePath("custom-down"));
    EXPECT_EQ(down.pixelColor(inHost + QPoint(2, 2)), QColor(Qt::green));
    mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));

    // With the fill colour removed and the button flat, the top-left edge is still light.
    host->ButtonColor = clNone;
    host->setFlat(true);
    QImage flat = edit->grab().toImage();
    flat.save(picturePath("flat"));
    EXPECT_GT(qGray(flat.pixel(inHost.x(), inHost.y())), 200);
}

// The button's frame as the user sees it: the style's face changes with the pointer and the
// press; the classic frame and the flat edge are light at the top left and dark at the bottom
// right, the other way round while pressed.
TEST_F(EsgEditWidget, FramesFollowTheLookAndTheState)
{
    TEsgEditButton* host = edit->Button();
    TExtSpeedButton* b = host->Button();
    // The press is released again after the grab, so each picture starts from an up button.
    auto pressedShot = [b] {
        mouse(b, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
        const QImage img = b->grab().toImage();
        mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        return img;
    };
    const QImage themed = b->grab().toImage();
    enter(b);
    const QImage themedHot = b->grab().toImage();
    leave(b);
    const QImage themedDown = pressedShot();
    // In the themed look, normal, hot and pressed must all draw differently.
    EXPECT_NE(themed, themedHot);
    EXPECT_NE(themed, themedDown);
    EXPECT_NE(themedHot, themedDown);

    const QPoint topLeft(0, 0);
    const QPoint bottomRight(b->width() - 1, b->height() - 1);
    // In both the classic and the flat look, the top left is at least 40 grey steps lighter than
    // the bottom right when up, and the reverse while pressed.
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "classic");
        edit->setIsWinXP(false);
        host->setFlat(flat);
        const QImage up = b->grab().toImage();
        EXPECT_GT(qGray(up.pixel(topLeft)), qGray(up.pixel(bottomRight)) + 40);
        const QImage down = pressedShot();
        EXPECT_LT(qGray(down.pixel(topLeft)) + 40, qGray(down.pixel(bottomRight)));
    }
}

// A glyph without an alpha channel is drawn transparently: its bottom-left colour shows the
// button.
TEST_F(EsgEditWidget, OpaqueGlyphShowsTheButtonThroughItsGround)
{
    // An RGB32 picture has no alpha, so its bottom-left colour (magenta) is treated as the ground.
    // No magenta may remain, and the blue dot sits at the centred place: (width - 8) / 2 + 4.
    QImage glyph(8, 8, QImage::Format_RGB32);
    glyph.fill(Qt::magenta);
    glyph.setPixelColor(4, 4, Qt::blue);
    edit->setButtonCaption(QString());
    edit->setGlyph(glyph);
    const QImage img = edit->Button()->Button()->grab().toImage();
    int magenta = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            magenta += img.pixelColor(x, y) == QColor(Qt::magenta);
    EXPECT_EQ(magenta, 0);
    EXPECT_EQ(img.pixelColor((img.width() - 8) / 2 + 4, (img.height() - 8) / 2 + 4),
              QColor(Qt::blue));
}

TEST_F(EsgEditWidget, GlyphDrawnCentredInTheButton)
{
    // A 12 by 6 strip holds two 6 by 6 frames, blue then red; with two frames counted, only the
    // first is drawn, centred in the host.
    QImage glyph(12, 6, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            glyph.setPixelColor(x, y, Qt::blue);  // first of two frames blue
    for (int x = 6; x < 12; ++x)
        for (int y = 0; y < 6; ++y)
            glyph.setPixelColor(x, y, Qt::red);
    // The caption is cleared so no text is drawn over the glyph.
    edit->setButtonCaption(QString());
    edit->setGlyph(glyph);
    edit->Button()->setNumGlyphs(2);
    const QImage img = edit->Button()->grab().toImage();
    img.save(picturePath("glyph"));
    const QPoint centre(edit->Button()->width() / 2, edit->Button()->height() / 2);
    EXPECT_EQ(img.pixelColor(centre), QColor(Qt::blue));
    int red = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            red += img.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_EQ(red, 0) << "only the first frame is drawn";
}

}  // namespace
}  // namespace zfw
