// TExtPageControl as a user and its window drive it: hidden tabs, removing pages, closing and
// reopening through the close button, Ctrl+Tab, the change events, the property writers that
// refuse, and a few pixels of the drawn tabs.

#include "controls/ExtPageControl.h"

#include "support/CaseName.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace zfw {
namespace {

using test::CaseName;

// Sends a press and then a release straight to the widget, so the control has handled both before
// this returns. The press reports the button as held, and the release reports no buttons held.
// Both events carry the same local point, mapped to global coordinates.
void click(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), w->mapToGlobal(QPointF(pos)), button,
                      button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), w->mapToGlobal(QPointF(pos)),
                        button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Integer midpoint of the rectangle, rounded toward zero. For example, Left 10 and Right 71 give x
// = 40.
QPoint centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// A 400 by 250 control with four pages "P0" to "P3", captions ending in two blanks.
class ExtPageControlWidget : public ::testing::Test {
protected:
    // Each sheet joins through SetExtPageControl in loop order, so P0 to P3 get page indexes 0 to
    // 3. No test calls SetActivePage before checking that P0 is active, so P0 becomes active just
    // by joining first.
    void SetUp() override
    {
        control = std::make_unique<TExtPageControl>();
        control->resize(400, 250);
        for (int i = 0; i < 4; ++i) {
            auto* page = new TExtTabSheet();
            page->setObjectName(QStringLiteral("P%1").arg(i));
            page->SetCaption(QStringLiteral("Page %1  ").arg(i));
            page->SetExtPageControl(control.get());
            pages.push_back(page);
        }
    }

    // Takes a page index, not a tab index. A page whose tab is hidden gives an empty rectangle,
    // and later pages keep their own page numbers.
    TRect tabRectOf(int page) const { return control->GetPageTabRect(page); }
    // Aims at the close button of whichever page is active now. It uses the same closeButtonHitBox
    // with the control's current tab position, margin and overlap. A click here follows the active
    // page as pages close and the next one takes over.
    QPoint closeBoxOfActive() const
    {
        const TRect tab = tabRectOf(control->ActivePageIndex());
        const TRect box = closeButtonHitBox(control->TabPosition(), tab, control->TabMargin(),
                                            control->TabOverlap(), false);
        return centre(box);
    }

    std::unique_ptr<TExtPageControl> control;
    // QPointer entries turn null when the control or a test destroys a page. Checks such as isNull
    // and the p && guard read them safely afterwards.
    std::vector<QPointer<TExtTabSheet>> pages;
};

TEST_F(ExtPageControlWidget, FirstPageBecomesActiveAndOnlyItShows)
{
    EXPECT_EQ(control->PageCount(), 4);
    EXPECT_EQ(control->ActivePage(), pages[0]);
    EXPECT_EQ(control->TabIndex(), 0);
    // The control has to be shown before isVisible can report true for any page, because an
    // unshown top-level widget has no visible children.
    control->show();
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_FALSE(pages[1]->isVisible());
    EXPECT_EQ(control->Version(), QStringLiteral("1.4.0.0"));
}

TEST_F(ExtPageControlWidget, HiddenTabShiftsTabIndexesAndComesBackInPageOrder)
{
    // Hiding a tab keeps the page counted. Its tab index becomes -1, and every later page's tab
    // index drops by one.
    pages[1]->SetTabVisible(false);
    EXPECT_EQ(control->PageCount(), 4);
    EXPECT_EQ(pages[1]->TabIndex(), -1);
    EXPECT_EQ(pages[2]->TabIndex(), 1);
    EXPECT_EQ(pages[3]->TabIndex(), 2);
    // The second shown tab belongs to page 2, both ways.
    const TRect second = tabRectOf(2);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(control->GetPageIndexAt(centre(second)), 2);
    // This point lies in the sheet area below the tab strip, so no page is found there.
    EXPECT_EQ(control->GetPageIndexAt(QPoint(390, 240)), -1);

    // A tab shown again goes back to the place of its page, index 1, not to the end of the strip.
    // The pages after it move up again by one.
    pages[1]->SetTabVisible(true);
    EXPECT_EQ(pages[1]->TabIndex(), 1);
    EXPECT_EQ(pages[2]->TabIndex(), 2);
    EXPECT_EQ(control->GetPageIndexAt(centre(tabRectOf(1))), 1);
    EXPECT_EQ(control->ActivePage(), pages[0]);
}

TEST_F(ExtPageControlWidget, PageAddedWithHiddenTabCountsButHasNoTab)
{
    // The tab is hidden before the page joins, so the page gets the next page index, 4, but never
    // gets a tab.
    auto* page = new TExtTabSheet();
    page->SetTabVisible(false);
    page->SetExtPageControl(control.get());
    EXPECT_EQ(control->PageCount(), 5);
    EXPECT_EQ(page->PageIndex(), 4);
    EXPECT_EQ(page->TabIndex(), -1);
    EXPECT_TRUE(control->GetPageTabRect(4).isEmpty());
}

TEST_F(ExtPageControlWidget, MovingAPageMovesItsTab)
{
    control->SetActivePage(pages[1]);
    // Moving P3 to the front gives the order P3, P0, P1, P2. P1 stays active, and its tab index
    // follows it from 1 to 2.
    pages[3]->SetPageIndex(0);
    EXPECT_EQ(pages[3]->TabIndex(), 0);
    EXPECT_EQ(pages[0]->TabIndex(), 1);
    EXPECT_EQ(control->ActivePage(), pages[1]);
    EXPECT_EQ(control->TabIndex(), 2);
    EXPECT_EQ(control->GetPageIndexAt(centre(tabRectOf(0))), 0);
    try {
        // With four pages, valid indexes run from 0 to 3, so 4 is refused with std::out_of_range.
        // The exception text names that range.
        pages[3]->SetPageIndex(4);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(),
                     "4 is an invalid PageIndex value.  PageIndex must be between 0 and 3");
    }
}

TEST_F(ExtPageControlWidget, RemovingTheActivePageActivatesTheNextShownOne)
{
    // P2 is hidden first, so when the active P1 is deleted the next shown page is P3, not P2. The
    // count of 3 still includes the hidden P2.
    pages[2]->SetTabVisible(false);
    control->SetActivePage(pages[1]);
    delete pages[1];
    EXPECT_EQ(control->PageCount(), 3);
    EXPECT_EQ(control->ActivePage(), pages[3]);
    EXPECT_EQ(control->TabIndex(), pages[3]->TabIndex());

    // Pages detached with SetExtPageControl(nullptr) are deleted by the test itself at the end.
    // The active P3 is left alone in the control.
    pages[0]->SetExtPageControl(nullptr);
    pages[2]->SetExtPageControl(nullptr);
    EXPECT_EQ(control->ActivePage(), pages[3]);
    delete pages[3];
    // The last attached page has gone, so no page is active and the control's tab index is -1.
    EXPECT_EQ(control->ActivePage(), nullptr);
    EXPECT_EQ(control->TabIndex(), -1);
    delete pages[0];
    delete pages[2];
}

// Hiding the active page's tab hands its place to the tab that slides into it, or to the new
// last tab when it was the last one; the page stays in the control.
TEST_F(ExtPageControlWidget, HidingTheActiveTabActivatesTheTabInItsPlace)
{
    control->show();
    control->SetActivePage(pages[1]);
    // P1's tab slot 1 passes to P2, which slides into it. P2 is shown, and the hidden P1 is no
    // longer visible.
    pages[1]->SetTabVisible(false);
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_EQ(control->TabIndex(), 1);
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_FALSE(pages[1]->isVisible());

    control->SetActivePage(pages[3]);
    // P3 held the last tab, index 2. With it hidden, the new last tab is P2 at index 1, and all
    // four pages are still counted.
    pages[3]->SetTabVisible(false);
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_EQ(control->TabIndex(), 1);
    EXPECT_EQ(control->PageCount(), 4);
}

TEST_F(ExtPageControlWidget, ClosedPageIsListedOnceAndReopens)
{
    // Every page gets a close button, so each close click that follows closes whichever page is
    // active at that moment.
    for (const auto& p : pages)
        p->SetShowClose(true);
    control->SetActivePage(pages[1]);
    click(control.get(), closeBoxOfActive());

    // A closed page is only detached, not destroyed: its QPointer stays valid and its control is
    // null. The list names it by its objectName.
    EXPECT_EQ(pages[1]->ExtPageControl(), nullptr);
    EXPECT_EQ(control->PageCount(), 3);
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_EQ(control->ClosedTabs(), QStringList{QStringLiteral("P1")});

    // A name that was never closed gives false and changes nothing.
    EXPECT_FALSE(control->OpenClosedTab(QStringLiteral("P9")));
    EXPECT_TRUE(control->OpenClosedTab(QStringLiteral("P1")));
    EXPECT_EQ(pages[1]->ExtPageControl(), control.get());
    // Only a valid tab is checked here; the position of the reopened tab is not fixed by this
    // test.
    EXPECT_GE(pages[1]->TabIndex(), 0);
    // A reopened page leaves the list, so closing it again lists it once.
    EXPECT_TRUE(control->ClosedTabs().isEmpty());
    control->SetActivePage(pages[1]);
    click(control.get(), closeBoxOfActive());
    EXPECT_EQ(control->ClosedTabs(), QStringList{QStringLiteral("P1")});

    // A closed page destroyed meanwhile cannot be reached through the list.
    delete pages[1];
    EXPECT_TRUE(control->ClosedTabs().isEmpty());
    EXPECT_FALSE(control->OpenClosedTab(QStringLiteral("P1")));
    // The only closed page was destroyed, so there is nothing to reopen and the count stays at the
    // three pages still attached.
    control->OpenAllClosedTabs();
    EXPECT_EQ(control->PageCount(), 3);
}

TEST_F(ExtPageControlWidget, OpenAllClosedTabsInListOrder)
{
    // Pages are kept alive on close so that they can be reopened from the list.
    control->SetFreeOnClose(false);
    for (const auto& p : pages)
        p->SetShowClose(true);
    // Closing P0 makes P1 active, so the second click on the active close box closes P1. The list
    // keeps the order of closing.
    click(control.get(), closeBoxOfActive());  // P0
    click(control.get(), closeBoxOfActive());  // P1
    EXPECT_EQ(control->ClosedTabs(), (QStringList{QStringLiteral("P0"), QStringLiteral("P1")}));
    control->OpenAllClosedTabs();
    EXPECT_TRUE(control->ClosedTabs().isEmpty());
    ASSERT_EQ(control->PageCount(), 4);
    // Reopened pages are appended after the pages still attached: P2 and P3 stay at 0 and 1, P0
    // comes back as 2 and P1 as 3.
    EXPECT_EQ(control->Pages(2), pages[0]);
    EXPECT_EQ(control->Pages(3), pages[1]);
}

TEST_F(ExtPageControlWidget, FreeOnCloseDestroysThePage)
{
    control->SetFreeOnClose(true);
    pages[0]->SetShowClose(true);
    int closed = 0;
    // OnClose runs once, before the page is destroyed, because of FreeOnClose.
    pages[0]->OnClose = [&](TExtTabSheet*) { ++closed; };
    click(control.get(), closeBoxOfActive());
    EXPECT_EQ(closed, 1);
    // The page was destroyed, so its QPointer reads null. It does not appear in the closed list
    // either, since it cannot be reopened.
    EXPECT_TRUE(pages[0].isNull());
    EXPECT_EQ(control->ActivePage(), pages[1]);
    EXPECT_TRUE(control->ClosedTabs().isEmpty());
}

TEST_F(ExtPageControlWidget, RefusedCloseLeavesEverything)
{
    pages[0]->SetShowClose(true);
    // OnCanClose answers false, so the click changes nothing: same count, same active page, empty
    // closed list.
    pages[0]->OnCanClose = [](TExtTabSheet*, bool& can) { can = false; };
    click(control.get(), closeBoxOfActive());
    EXPECT_EQ(control->PageCount(), 4);
    EXPECT_EQ(control->ActivePage(), pages[0]);
    EXPECT_TRUE(control->ClosedTabs().isEmpty());
}

// The three ways the active page 0 leaves the control in the parameterised cases below.
enum class LeaveBy : std::uint8_t { CloseButton, Deleting, HidingTheTab };

struct DisabledNextCase {
    const char* name;
    LeaveBy how;
    // When true, pages 1, 2 and 3 have their tabs disabled; when false, only page 1 does.
    bool othersDisabled;  // pages 1 to 3 disabled, else page 1 only
    int expectedActive;   // -1: no page
};

// With page 1 disabled, the close, delete and hide paths all pass over it to page 2. When pages 1
// to 3 are all disabled, closing or hiding leaves no page active.
const DisabledNextCase kDisabledNextCases[] = {
    {"CloseGoesPastIt", LeaveBy::CloseButton, false, 2},
    {"DeleteGoesPastIt", LeaveBy::Deleting, false, 2},
    {"HideGoesPastIt", LeaveBy::HidingTheTab, false, 2},
    {"CloseLeavesNone", LeaveBy::CloseButton, true, -1},
    {"HideLeavesNone", LeaveBy::HidingTheTab, true, -1},
};

// gtest prints the parameter through this overload, so a failure reports the case name instead of
// raw bytes.
void PrintTo(const DisabledNextCase& c, std::ostream* os) { *os << c.name; }

class ExtPageControlDisabledNext : public ExtPageControlWidget,
                                   public ::testing::WithParamInterface<DisabledNextCase> {};

// The active page 0 goes while the page after it is disabled: the next page that can be
// active takes over, its tab selected and its page shown (the disabled page's tab used to be
// selected over an empty control or over the page that had gone from the tabs).
TEST_P(ExtPageControlDisabledNext, TheNextEnabledPageTakesOver)
{
    const DisabledNextCase& c = GetParam();
    control->show();
    pages[0]->SetShowClose(true);
    // The loop bound is 3 or 1, so it disables pages 1 to 3 or just page 1. The index is converted
    // to size_t for the vector.
    for (int i = 1; i <= (c.othersDisabled ? 3 : 1); ++i)
        pages[size_t(i)]->SetTabEnable(false);
    switch (c.how) {
    case LeaveBy::CloseButton: click(control.get(), closeBoxOfActive()); break;
    // data() yields the raw pointer to delete. The QPointer then reads null, which the loop at the
    // end relies on.
    case LeaveBy::Deleting: delete pages[0].data(); break;
    case LeaveBy::HidingTheTab: pages[0]->SetTabVisible(false); break;
    }
    if (c.expectedActive < 0) {
        EXPECT_EQ(control->ActivePage(), nullptr);
        EXPECT_EQ(control->TabIndex(), -1);
        // The p && check skips a deleted P0. Every page that still exists must be hidden when none
        // is active.
        for (const auto& p : pages)
            EXPECT_FALSE(p && p->isVisible());
        return;
    }
    // The page that takes over must be active, have its tab selected and be shown. The disabled
    // page 1 must stay hidden.
    TExtTabSheet* expected = pages[size_t(c.expectedActive)];
    EXPECT_EQ(control->ActivePage(), expected);
    EXPECT_EQ(control->TabIndex(), expected->TabIndex());
    EXPECT_TRUE(expected->isVisible());
    EXPECT_FALSE(pages[1]->isVisible());
}

// CaseName is the name generator, so each instance is reported under its case name.
INSTANTIATE_TEST_SUITE_P(ExtPageControl, ExtPageControlDisabledNext,
                         ::testing::ValuesIn(kDisabledNextCases), CaseName());

// The first tab is selected by itself; when its page is disabled the next page that can be
// active takes the selection as it joins.
TEST(ExtPageControl, AFirstDisabledPageHandsTheSelectionOn)
{
    TExtPageControl control;
    control.resize(400, 250);
    // Only a page with a disabled tab has joined, so no page can be active yet.
    auto* disabled = new TExtTabSheet();
    disabled->SetTabEnable(false);
    disabled->SetExtPageControl(&control);
    EXPECT_EQ(control.ActivePage(), nullptr);
    // A sheet created with the control as its parent joins the control. Being the first enabled
    // page, it takes the selection at tab index 1, behind the disabled tab, which is still shown.
    auto* enabled = new TExtTabSheet(&control);
    control.show();
    EXPECT_EQ(control.ActivePage(), enabled);
    EXPECT_EQ(control.TabIndex(), 1);
    EXPECT_TRUE(enabled->isVisible());
    EXPECT_FALSE(disabled->isVisible());
}

TEST_F(ExtPageControlWidget, CloseButtonWithoutActivePageDoesNothing)
{
    // No page active: neither the press nor the release may read the missing page.
    for (const auto& p : pages)
        p->SetShowClose(true);
    // Clearing the active page leaves the tab index at -1, which the close-button press and
    // release must tolerate.
    control->SetActivePage(nullptr);
    EXPECT_EQ(control->TabIndex(), -1);
    // The close box of tab 0 is computed with overlap 0 and top tabs. The right button is pressed
    // there with nothing active.
    const TRect box = closeButtonHitBox(tpTop, tabRectOf(0), control->TabMargin(), 0, false);
    click(control.get(), centre(box), Qt::RightButton);
    EXPECT_EQ(control->PageCount(), 4);
    EXPECT_EQ(control->ActivePage(), nullptr);

    // A control with no pages at all gets a press, a release and a hover move. None of them may
    // pick a page.
    TExtPageControl empty;
    empty.resize(200, 100);
    empty.SetTabHoverColor(clYellow);
    click(&empty, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), empty.mapToGlobal(QPointF(12, 12)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&empty, &move);
    EXPECT_EQ(empty.ActivePage(), nullptr);
}

TEST_F(ExtPageControlWidget, ClickOnATabAsksWithTheRealTarget)
{
    std::vector<std::pair<int, int>> asked;
    bool allow = false;
    // The handler sees the current page index as from and the clicked tab's page as to. Its
    // answer, through ok, decides whether the switch happens.
    control->OnCanChange = [&](TExtPageControl*, int from, int to, bool& ok) {
        asked.emplace_back(from, to);
        ok = allow;
    };
    int changes = 0;
    control->OnChange = [&](TExtPageControl*) { ++changes; };
    // The first click is refused, so P0 stays active and no change event fires.
    click(control.get(), centre(tabRectOf(2)));
    EXPECT_EQ(control->ActivePage(), pages[0]);
    allow = true;
    click(control.get(), centre(tabRectOf(2)));
    EXPECT_EQ(control->ActivePage(), pages[2]);
    // Both clicks asked with (0, 2), and only the allowed one raised OnChange, so changes is 1.
    EXPECT_EQ((asked), (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}}));
    EXPECT_EQ(changes, 1);
}

TEST_F(ExtPageControlWidget, DisabledPageCannotBeActivated)
{
    pages[2]->SetTabEnable(false);
    // A click on a disabled tab and a direct SetActivePage are both ignored.
    click(control.get(), centre(tabRectOf(2)));
    EXPECT_EQ(control->ActivePage(), pages[0]);
    control->SetActivePage(pages[2]);
    EXPECT_EQ(control->ActivePage(), pages[0]);
    try {
        // Disabling the active page's tab throws std::runtime_error, and the flag is left
        // unchanged.
        pages[0]->SetTabEnable(false);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can not disable active tab.");
    }
    EXPECT_TRUE(pages[0]->TabEnable());
}

TEST_F(ExtPageControlWidget, CanShowTabFollowsThePagesOwnEnabled)
{
    // Page 0 stays showable even after the control itself is disabled. CanShowTab goes by the
    // page's own enabled flag, not by what it inherits from the control.
    pages[1]->setEnabled(false);
    control->setEnabled(false);
    EXPECT_TRUE(control->CanShowTab(0));
    EXPECT_FALSE(control->CanShowTab(1));
    // Neither a hidden tab nor a disabled tab is a disabled page.
    pages[2]->SetTabVisible(false);
    pages[3]->SetTabEnable(false);
    EXPECT_TRUE(control->CanShowTab(2));
    EXPECT_TRUE(control->CanShowTab(3));
    // Indexes outside 0 to 3 are never showable.
    EXPECT_FALSE(control->CanShowTab(-1));
    EXPECT_FALSE(control->CanShowTab(4));
}

// Start page, whether Shift is held, and the page index expected after one Ctrl+Tab.
struct CtrlTabCase {
    const char* name;
    int start;
    bool shift;
    int expected;
};

// Page 2 of four is hidden.
const CtrlTabCase kCtrlTabCases[] = {
    {"ForwardSkipsHidden", 1, false, 3},
    {"ForwardWraps", 3, false, 0},
    {"BackwardSkipsHidden", 3, true, 1},
    {"BackwardWraps", 0, true, 3},
};

class ExtPageControlCtrlTab : public ExtPageControlWidget,
                              public ::testing::WithParamInterface<CtrlTabCase> {};

TEST_P(ExtPageControlCtrlTab, WrapsPastHiddenTabs)
{
    const CtrlTabCase& c = GetParam();
    pages[2]->SetTabVisible(false);
    control->SetActivePage(pages[size_t(c.start)]);
    std::vector<int> targets;
    // The handler leaves ok untouched, so every move is allowed; it only records where each key
    // press goes.
    control->OnCanChange = [&](TExtPageControl*, int, int to, bool&) { targets.push_back(to); };
    // From a field on the page, which lets the key pass to the control.
    auto* edit = new QLineEdit(pages[size_t(c.start)]);
    QTest::keyClick(edit, Qt::Key_Tab,
                    c.shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    EXPECT_EQ(control->ActivePageIndex(), c.expected);
    // The handler is told the page the key goes to, not the one under the mouse.
    EXPECT_EQ(targets, std::vector<int>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(ExtPageControl, ExtPageControlCtrlTab, ::testing::ValuesIn(kCtrlTabCases),
                         CaseName());

TEST_F(ExtPageControlWidget, CtrlTabPassesOverDisabledTabs)
{
    // With P1's tab disabled, Ctrl+Tab from P0 goes to P2. Ctrl+Shift+Tab from P2 passes over P1
    // back to P0, which is the second change.
    pages[1]->SetTabEnable(false);
    int changes = 0;
    control->OnChange = [&](TExtPageControl*) { ++changes; };
    QTest::keyClick(control.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_EQ(control->TabIndex(), 2);
    EXPECT_EQ(changes, 1);
    QTest::keyClick(control.get(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(control->ActivePage(), pages[0]);
    EXPECT_EQ(control->TabIndex(), 0);

    // Only disabled tabs besides the active one: nothing to go to.
    pages[2]->SetTabEnable(false);
    pages[3]->SetTabEnable(false);
    // Every other tab is disabled, so Ctrl+Tab stays on P0 and the change count stays at 2.
    QTest::keyClick(control.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control->ActivePage(), pages[0]);
    EXPECT_EQ(control->TabIndex(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(ExtPageControlWidget, CtrlTabRefusedByTheHandlerStays)
{
    // Every change is refused, so Ctrl+Tab leaves P0 active.
    control->OnCanChange = [](TExtPageControl*, int, int, bool& ok) { ok = false; };
    QTest::keyClick(control.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control->ActivePage(), pages[0]);
}

TEST_F(ExtPageControlWidget, DefaultTabColourReachesOnlyPagesOnTheOldDefault)
{
    // P1 now has a colour of its own. The new default reaches only pages that still had the old
    // default, and it also reaches pages that join later.
    pages[1]->SetTabColor(clYellow);
    control->SetDefaultTabColor(clAqua);
    EXPECT_EQ(pages[0]->TabColor(), clAqua);
    EXPECT_EQ(pages[1]->TabColor(), clYellow);
    auto* late = new TExtTabSheet();
    late->SetExtPageControl(control.get());
    EXPECT_EQ(late->TabColor(), clAqua);
}

TEST_F(ExtPageControlWidget, SplitLineIsRefusedInTheDotNetStyle)
{
    // The tsDotNet style refuses a split line with std::runtime_error, leaving the flag false.
    control->SetTabStyle(tsDotNet);
    try {
        control->SetTabSplitLine(true);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TabSplitLine must be false when TabStyle is tsDotNet");
    }
    EXPECT_FALSE(control->TabSplitLine());
    // An overlap of 40 reads back as 15 in this style.
    control->SetTabOverlap(40);
    EXPECT_EQ(control->TabOverlap(), 15);
}

TEST_F(ExtPageControlWidget, MarginsWidenEveryTab)
{
    const int before = tabRectOf(0).Width();
    // TabMargin() writes through to the control, and the 10 plus 5 pixels widen tab 0 by exactly
    // 15.
    control->TabMargin().SetLeftMargin(10);
    control->TabMargin().SetRightMargin(5);
    EXPECT_EQ(tabRectOf(0).Width(), before + 15);
    // With tabs on the left, a tab stands taller than wide and lies in a strip near the left edge,
    // its right side under 60.
    control->SetTabPosition(tpLeft);
    const TRect side = tabRectOf(0);
    EXPECT_GT(side.Height(), side.Width());
    EXPECT_LT(side.Right, 60);
}

TEST_F(ExtPageControlWidget, BoldActiveFontPadsTheActiveTabOnly)
{
    QFont bold = control->font();
    bold.setBold(true);
    // The bold font applies only to the active tab, so P0's tab is wider than P1's. Activating P1
    // moves the extra width to P1.
    control->SetActiveFont(bold);
    const TRect plain = tabRectOf(1);
    EXPECT_GT(tabRectOf(0).Width(), plain.Width());
    control->SetActivePage(pages[1]);
    EXPECT_GT(tabRectOf(1).Width(), tabRectOf(0).Width());
}

TEST_F(ExtPageControlWidget, RemovingAPageInTheBackgroundKeepsTheActiveOne)
{
    control->SetActivePage(pages[1]);
    // Deleting an inactive page, or detaching one, leaves P1 active. After both, P1 is the first
    // remaining tab, so its tab index is 0.
    delete pages[2];
    EXPECT_EQ(control->ActivePage(), pages[1]);
    pages[0]->SetExtPageControl(nullptr);
    EXPECT_EQ(control->ActivePage(), pages[1]);
    EXPECT_EQ(control->TabIndex(), 0);
    delete pages[0];
}

TEST_F(ExtPageControlWidget, NoActivePageShowsNoPage)
{
    control->show();
    // Index 7 is out of range: no page becomes active, the tab index is -1 and no page is shown.
    // The valid index 3 then shows P3 with tab index 3.
    control->SetActivePageIndex(7);
    EXPECT_EQ(control->ActivePage(), nullptr);
    EXPECT_EQ(control->TabIndex(), -1);
    EXPECT_FALSE(pages[0]->isVisible());
    control->SetActivePageIndex(3);
    EXPECT_TRUE(pages[3]->isVisible());
    EXPECT_EQ(control->TabIndex(), 3);
}

// A mouse move with no buttons held, delivered at once like click.
void moveTo(QWidget* w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(ExtPageControlWidget, HotTrackingNeedsAHoverColour)
{
    // Without a hover colour the control tracks no tab under the mouse.
    moveTo(control.get(), centre(tabRectOf(2)));
    EXPECT_EQ(control->HoverTab(), -1);
    control->SetTabHoverColor(clYellow);
    moveTo(control.get(), centre(tabRectOf(2)));
    EXPECT_EQ(control->HoverTab(), 2);
    // paintState mirrors the tracked tab, so the painting uses the same index that HoverTab
    // reports.
    EXPECT_EQ(control->paintState().hoverTab, 2);
    moveTo(control.get(), QPoint(200, 200));
    EXPECT_EQ(control->HoverTab(), -1);
    moveTo(control.get(), centre(tabRectOf(1)));
    // Leaving the widget clears the hover even while the last move was over tab 1.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control.get(), &leave);
    EXPECT_EQ(control->HoverTab(), -1);
}

// A tab strip drawn from a picture shows no hover colours, so no tab is tracked.
TEST_F(ExtPageControlWidget, NoHotTrackingOverABackgroundPicture)
{
    control->SetTabHoverColor(clYellow);
    QImage picture(40, 24, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // A non-empty picture turns hover tracking off. An empty QImage takes the picture away and
    // turns tracking back on.
    control->SetTabBackGround(picture);
    moveTo(control.get(), centre(tabRectOf(2)));
    EXPECT_EQ(control->HoverTab(), -1);
    control->SetTabBackGround(QImage());
    moveTo(control.get(), centre(tabRectOf(2)));
    EXPECT_EQ(control->HoverTab(), 2);
}

TEST_F(ExtPageControlWidget, CloseButtonTurnsHotAndPressed)
{
    control->SetTabHoverColor(clYellow);
    pages[0]->SetShowClose(true);
    const QPoint box = closeBoxOfActive();
    // The close button turns Hot over the box and back to Normal 20 pixels to its right. Tracking
    // it needs the hover colour set above.
    moveTo(control.get(), box);
    EXPECT_EQ(control->paintState().closeState, CloseButtonState::Hot);
    moveTo(control.get(), box + QPoint(20, 0));
    EXPECT_EQ(control->paintState().closeState, CloseButtonState::Normal);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(box), control->mapToGlobal(QPointF(box)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control.get(), &press);
    // The press alone turns the button Down.
    EXPECT_EQ(control->paintState().closeState, CloseButtonState::Down);
    // Released away from the box: nothing closes.
    const QPoint away(200, 200);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(away),
                        control->mapToGlobal(QPointF(away)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(control.get(), &release);
    // The release away from the box resets the button to Normal and closes nothing.
    EXPECT_EQ(control->paintState().closeState, CloseButtonState::Normal);
    EXPECT_EQ(control->PageCount(), 4);
}

TEST_F(ExtPageControlWidget, FocusFollowsToTheNewPage)
{
    QWidget window;
    window.resize(420, 270);
    // The control gets a window so that focus can be given and moved. It is unparented at the end
    // so that the window's destructor does not delete a control the unique_ptr still owns.
    control->setParent(&window);
    auto* first = new QLineEdit(pages[0]);
    auto* second = new QLineEdit(pages[1]);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus(Qt::OtherFocusReason);
    // Processing events lets the activation and focus change arrive before hasFocus is read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(first->hasFocus());
    control->SetActivePage(pages[1]);
    EXPECT_TRUE(second->hasFocus());
    // A page without a field hands the focus to the control.
    control->SetActivePage(pages[2]);
    // Page 2 has no field, so the focus goes to the control itself.
    EXPECT_TRUE(control->hasFocus());
    control->setParent(nullptr);
}

// Pixels

QImage render(TExtPageControl& control)
{
    // Magenta shows where the control painted nothing, since any pixel left unpainted stays
    // magenta.
    QImage img(control.size(), QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    control.render(&img);
    return img;
}

TEST_F(ExtPageControlWidget, TabBorder3DHandsTheTabsBackToTheTabBar)
{
    pages[0]->SetShowClose(true);
    // This is the width of the drawn tab. Once the tabs pass to the QTabBar, the measured tab is
    // wider, and turning the option off brings back the same width.
    const int drawn = tabRectOf(1).Width();
    control->SetTabBorder3D(true);
    // The tab bar shows the whole caption, two blanks wider than the drawn tab's text.
    EXPECT_GT(tabRectOf(1).Width(), drawn);
    const QImage img = render(*control);
    EXPECT_FALSE(img.isNull());
    // Without drawn tabs there is no close button to press.
    click(control.get(), closeBoxOfActive());
    EXPECT_EQ(control->PageCount(), 4);
    control->SetTabBorder3D(false);
    EXPECT_EQ(tabRectOf(1).Width(), drawn);
}

TEST_F(ExtPageControlWidget, AHighlightedTabShowsInTheHighlightColourOnTheTabBar)
{
    control->SetTabBorder3D(true);
    // TabBorder3D puts a QTabBar child into the control. Its tab text colours show which tabs are
    // highlighted.
    auto* bar = control->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    const QColor highlight = control->palette().color(QPalette::Highlight);
    pages[2]->SetHighlighted(true);
    EXPECT_EQ(bar->tabTextColor(2), highlight);
    // An unhighlighted tab has no text colour of its own, so the colour is invalid.
    EXPECT_FALSE(bar->tabTextColor(1).isValid());
    // A tab shown again keeps its highlight at its new place.
    pages[1]->SetTabVisible(false);
    // Hiding P1 moves P2's tab from bar index 2 to 1, and the highlight moves with it. Showing P1
    // again moves it back to 2.
    EXPECT_EQ(bar->tabTextColor(1), highlight);
    pages[1]->SetTabVisible(true);
    EXPECT_EQ(bar->tabTextColor(2), highlight);
    pages[2]->SetHighlighted(false);
    EXPECT_FALSE(bar->tabTextColor(2).isValid());
}

TEST_F(ExtPageControlWidget, CloseBoxAndBorderPixels)
{
    pages[0]->SetShowClose(true);
    control->SetTabSheetBorderColor(clNavy);
    const QImage img = render(*control);
    const TabPaintState s = control->paintState();
    // The shape is computed from the same paint state the control used, so the pixel checks hit
    // the box that was actually drawn.
    const CloseButtonShape box = closeButtonShape(tpTop, CloseButtonState::Normal, true,
                                                  s.pages[0].rect, s.margins, 2, 0, false);
    // The box is framed grey at its first corner and at Right - 1, Bottom - 1, with white just
    // inside the frame.
    EXPECT_EQ(img.pixelColor(box.box.Left, box.box.Top), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(img.pixelColor(box.box.Right - 1, box.box.Bottom - 1), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(img.pixelColor(box.box.Left + 1, box.box.Top + 1), QColor(Qt::white));
    // The column at Right matches the one past it, so Right is exclusive and the box ends at Right
    // - 1.
    EXPECT_EQ(img.pixelColor(box.box.Right, box.box.Top),
              img.pixelColor(box.box.Right + 1, box.box.Top));
    // The sheet's left border, below the tabs, in the border colour.
    EXPECT_EQ(img.pixelColor(0, 150), QColor(0, 0, 0x80));
}

TEST_F(ExtPageControlWidget, LeftTabsInDotNetStylePixels)
{
    control->SetTabPosition(tpLeft);
    control->SetTabStyle(tsDotNet);
    // The active tab is white, the strip is silver, and the tabs run along the left in the
    // tsDotNet style.
    control->SetActiveColor(clWhite);
    control->SetTabBackGroundColor(clSilver);
    const QImage img = render(*control);
    const TRect active = tabRectOf(0);
    const TRect other = tabRectOf(1);
    // The active tab is filled white and framed grey on its outer side; the strip is silver
    // below the last tab.
    EXPECT_EQ(img.pixelColor(active.Left + 3, (active.Top + active.Bottom) / 2 + 20).rgb()
                  & 0xFFFFFF,
              img.pixelColor(active.Left + 3, active.Top + 3).rgb() & 0xFFFFFF);
    // The grey frame sits on the tab's outer column at x = Left, and the white fill starts three
    // pixels in.
    EXPECT_EQ(img.pixelColor(active.Left, active.Top + 5), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(img.pixelColor(active.Left + 3, active.Top + 3), QColor(Qt::white));
    // At y = 245, below the last of the four tabs, the strip shows its silver background.
    EXPECT_EQ(img.pixelColor(other.Left + 1, 245), QColor(0xC0, 0xC0, 0xC0));
    // Some text was written on the active tab.
    bool ink = false;
    // A dark pixel anywhere inside the active tab, two pixels clear of its sides, counts as
    // written text.
    for (int y = active.Top; y < active.Bottom && !ink; ++y) {
        for (int x = active.Left + 2; x < active.Right - 2 && !ink; ++x)
            ink = img.pixelColor(x, y).lightness() < 100;
    }
    EXPECT_TRUE(ink);
}

TEST_F(ExtPageControlWidget, PageFillsTheSheetAreaWithItsGradient)
{
    // The page runs from white at its top to blue at its bottom, filling its own geometry inside
    // the control.
    pages[0]->SetColor(clWhite);
    pages[0]->SetColorTo(clBlue);
    control->show();
    const QImage img = render(*control);
    const QRect g = pages[0]->geometry();
    ASSERT_FALSE(g.isEmpty());
    const QColor top = img.pixelColor(g.center().x(), g.top() + 1);
    const QColor bottom = img.pixelColor(g.center().x(), g.bottom() - 1);
    // Near the top, red is still high, as it is in white. Near the bottom, red has almost gone and
    // blue is strong.
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(bottom.red(), 60);
    EXPECT_GT(bottom.blue(), 200);
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// Rows, keys, hooks

TEST_F(ExtPageControlWidget, MultiLineRowsTurnSoTheSelectedRowMeetsTheSheet)
{
    // At 150 pixels wide the four captions cannot fit in one row, so the multi-line strip wraps.
    control->resize(150, 250);
    control->SetMultiLine(true);
    const auto bottomOf = [&](int page) { return tabRectOf(page).Bottom; };
    int stripBottom = 0;
    for (int i = 0; i < 4; ++i)
        stripBottom = std::max(stripBottom, bottomOf(i));
    // Tab 3 wraps onto a row further out than the sheet. The row holding the active P0 ends
    // lowest, along the sheet.
    ASSERT_GT(stripBottom, bottomOf(3)) << "the last tab wraps to a row further out";
    EXPECT_EQ(bottomOf(0), stripBottom);
    // Rows fill the strip: the last tab of the first row ends 2 pixels before the right edge.
    int lastOfRow = 0;
    // This walks from tab 0 while the tabs share the lowest bottom, which finds the last tab of
    // the active row.
    while (lastOfRow + 1 < 4 && bottomOf(lastOfRow + 1) == stripBottom)
        ++lastOfRow;
    // Rows are stretched to fill the strip, ending at 148 for a 150-pixel control.
    EXPECT_EQ(tabRectOf(lastOfRow).Right, 148);
    EXPECT_GE(pages[0]->geometry().top(), stripBottom) << "the page lies below every row";

    // Selecting P3 moves its row down against the sheet, and P0's row moves up.
    click(control.get(), centre(tabRectOf(3)));
    EXPECT_EQ(control->ActivePage(), pages[3]);
    EXPECT_EQ(bottomOf(3), stripBottom);
    EXPECT_LT(bottomOf(0), stripBottom);

    // RaggedRight stops rows from stretching. With MultiLine off, all tabs share one row again.
    control->SetRaggedRight(true);
    EXPECT_LT(tabRectOf(lastOfRow).Right, 148);
    control->SetMultiLine(false);
    EXPECT_EQ(bottomOf(3), bottomOf(0));
}

TEST_F(ExtPageControlWidget, ArrowKeysMoveAlongTheTabsWithoutWrapping)
{
    QWidget window;
    window.resize(420, 270);
    control->setParent(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // The arrow keys reach the control only while it has focus, so it is put in an active window
    // and focused.
    control->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(control->hasFocus());
    pages[2]->SetTabEnable(false);
    std::vector<int> targets;
    control->OnCanChange = [&](TExtPageControl*, int, int to, bool&) { targets.push_back(to); };

    // Right and Down move to the next tab and pass over the disabled P2. Up moves back.
    QTest::keyClick(control.get(), Qt::Key_Right);
    EXPECT_EQ(control->ActivePageIndex(), 1);
    QTest::keyClick(control.get(), Qt::Key_Right);
    EXPECT_EQ(control->ActivePageIndex(), 3) << "the disabled tab is passed over";
    QTest::keyClick(control.get(), Qt::Key_Down);
    // Down at the last tab stays put and does not ask OnCanChange, which is why only three targets
    // are recorded.
    EXPECT_EQ(control->ActivePageIndex(), 3) << "no wrap-around";
    QTest::keyClick(control.get(), Qt::Key_Up);
    EXPECT_EQ(control->ActivePageIndex(), 1);
    EXPECT_EQ(targets, (std::vector<int>{1, 3, 1}));
    control->setParent(nullptr);
}

TEST_F(ExtPageControlWidget, OnDrawTabSeesEveryShownTabAndOnGetImageIndexSizesThem)
{
    pages[1]->SetTabVisible(false);
    // Each entry holds the tab index, the rectangle and whether that tab is active.
    std::vector<std::tuple<int, TRect, bool>> drawn;
    control->OnDrawTab = [&](TExtPageControl*, ICanvas&, int tab, const TRect& r, bool active) {
        drawn.emplace_back(tab, r, active);
    };
    QImage img(control->size(), QImage::Format_ARGB32);
    // Rendering off-screen still calls OnDrawTab once for each shown tab. The hidden P1 is
    // skipped, so the three calls get tab indexes 0 to 2, with 0 active.
    control->render(&img);
    const std::vector<TRect> rects = control->tabRects();
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::get<0>(drawn[size_t(i)]), i);
        EXPECT_EQ(std::get<1>(drawn[size_t(i)]), rects[size_t(i)]);
        EXPECT_EQ(std::get<2>(drawn[size_t(i)]), i == 0);
    }

    // Every tab keeps the margins' room, unless the handler answers no picture for it.
    control->TabMargin().SetLeftMargin(10);
    const int wide = tabRectOf(2).Width();
    EXPECT_EQ(control->GetImageIndex(1), 0);
    std::vector<int> asked;
    control->OnGetImageIndex = [&](TExtPageControl*, int tab, int& index) {
        asked.push_back(index);
        if (tab == 1)
            index = -1;
    };
    // P1 is hidden, so tab 1 belongs to P2. Answering -1 for it removes the 10-pixel margin room
    // from P2's tab once MultiLine makes the control measure again.
    control->SetMultiLine(true);  // the tabs are measured again
    EXPECT_EQ(tabRectOf(2).Width(), wide - 10);
    // The incoming index values are recorded, and one of them is 1.
    EXPECT_NE(std::find(asked.begin(), asked.end(), 1), asked.end()) << "asked with the tab index";
}

TEST_F(ExtPageControlWidget, HotTrackFollowsTheMouseWithoutAHoverColour)
{
    // HotTrack alone is enough to track the tab under the mouse, and paintState reports it.
    control->SetHotTrack(true);
    moveTo(control.get(), centre(tabRectOf(2)));
    EXPECT_EQ(control->HoverTab(), 2);
    EXPECT_TRUE(control->paintState().hotTrack);
}

TEST_F(ExtPageControlWidget, TabSheet3DRaisedEdgePixels)
{
    control->SetTabSheet3D(true);
    const QImage img = render(*control);
    // The strip ends at tab 0's bottom, so strip + 1 is the top edge of the sheet.
    const int strip = tabRectOf(0).Bottom;
    // Lighter than the sheet at the top and left, darker at the right and bottom.
    const int face = img.pixelColor(200, 150).lightness();
    EXPECT_GT(img.pixelColor(1, 150).lightness(), face);
    EXPECT_GT(img.pixelColor(300, strip + 1).lightness(), face);
    EXPECT_LT(img.pixelColor(399, 150).lightness(), face);
    EXPECT_LT(img.pixelColor(200, 249).lightness(), face);
    EXPECT_LT(img.pixelColor(398, 150).lightness(), face);
}

TEST_F(ExtPageControlWidget, ScrollOppositeSendsTheRowsInFrontBelowThePage)
{
    control->resize(150, 250);
    control->SetMultiLine(true);
    // With ScrollOpposite, a row ahead of the selected one goes to the bottom, so tab 3's row sits
    // above tab 0's until P3 is chosen.
    control->SetScrollOpposite(true);
    EXPECT_LT(tabRectOf(3).Bottom, tabRectOf(0).Bottom);
    click(control.get(), centre(tabRectOf(3)));
    ASSERT_EQ(control->ActivePage(), pages[3]);
    // The first row now lies along the bottom edge, the page between the two strips.
    const TRect first = tabRectOf(0);
    // After P3 is chosen, P0's row lies along the bottom edge, its bottom at 248, and P3's page
    // sits between the two strips.
    EXPECT_EQ(first.Bottom, 248);
    const QRect page = pages[3]->geometry();
    EXPECT_LT(page.bottom(), first.Top);
    EXPECT_GE(page.top(), tabRectOf(3).Bottom);
    // A click on it brings it back to the top.
    click(control.get(), centre(first));
    EXPECT_EQ(control->ActivePage(), pages[0]);
    EXPECT_LT(tabRectOf(0).Bottom, 100);
    EXPECT_GE(pages[0]->geometry().bottom(), 240);
}

TEST_F(ExtPageControlWidget, TabBorder3DShowsEachPagesOwnPicture)
{
    TTabImageList images;
    // Two 8 by 8 pictures, red at index 0 and blue at index 1. Only P1 names a picture of its own.
    images.Width = images.Height = 8;
    for (Qt::GlobalColor colour : {Qt::red, Qt::blue}) {
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(colour);
        images.Pictures.push_back(picture);
    }
    // The list is set on the control here and taken back with SetImages(nullptr) at the end. It is
    // a local that goes out of scope while the fixture's control lives on.
    control->SetImages(&images);
    pages[1]->SetImageIndex(1);
    control->SetTabBorder3D(true);
    const QTabBar* bar = control->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // P0 names no picture, so its bar tab has none. P1's bar tab shows blue.
    EXPECT_TRUE(bar->tabIcon(0).isNull()) << "no picture of its own, none shown";
    ASSERT_FALSE(bar->tabIcon(1).isNull());
    EXPECT_EQ(bar->tabIcon(1).pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));
    // A handler decides for every tab.
    control->OnGetImageIndex = [](TExtPageControl*, int tab, int& index) {
        index = tab == 0 ? 0 : -1;
    };
    // The handler decides for every tab: red for tab 0 and none for the rest. The caption change
    // makes the bar tabs refresh, so the new answers appear.
    pages[0]->SetCaption(QStringLiteral("Renamed  "));
    EXPECT_FALSE(bar->tabIcon(0).isNull());
    EXPECT_TRUE(bar->tabIcon(1).isNull());
    // Turning TabBorder3D off clears the bar's icons.
    control->SetTabBorder3D(false);
    EXPECT_TRUE(bar->tabIcon(0).isNull()) << "drawn tabs paint their pictures themselves";
    control->SetImages(nullptr);
}

// A page the caller shows becomes the active one, with its tab selected, whether the control
// is on the screen yet or not; a page whose tab is disabled stays hidden.
TEST_F(ExtPageControlWidget, APageShownByTheCallerBecomesActive)
{
    // P2 is shown before the control is on screen and still becomes active with tab index 2. P0 is
    // hidden.
    pages[2]->show();
    control->show();
    EXPECT_EQ(control->ActivePage(), pages[2]);
    EXPECT_EQ(control->TabIndex(), 2);
    EXPECT_FALSE(pages[0]->isVisible());
    // setVisible(true) counts as showing too: P3 takes over from P2.
    pages[3]->setVisible(true);
    EXPECT_EQ(control->ActivePage(), pages[3]);
    EXPECT_FALSE(pages[2]->isVisible());
    // A page whose tab is disabled cannot become active by being shown, so it stays hidden and P3
    // stays active.
    pages[1]->SetTabEnable(false);
    pages[1]->show();
    EXPECT_EQ(control->ActivePage(), pages[3]);
    EXPECT_FALSE(pages[1]->isVisible());
    EXPECT_TRUE(pages[3]->isVisible());
}

// A show or hide handler that throws, whatever it throws, leaves the switch done.
TEST_F(ExtPageControlWidget, ThrowingShowAndHideHandlersDoNotStopTheSwitch)
{
    control->show();
    // One handler throws a std::runtime_error and the other an int. Neither may stop P1 from
    // becoming the active, shown page.
    pages[1]->OnShow = [](TExtTabSheet*) { throw std::runtime_error("show failed"); };
    pages[0]->OnHide = [](TExtTabSheet*) { throw 42; };
    control->SetActivePage(pages[1]);
    EXPECT_EQ(control->ActivePage(), pages[1]);
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
}

// A docked window becomes a page of its own that follows the window's title and visibility;
// it cannot dock twice, and its page goes when it floats again, is destroyed or moves away.
TEST_F(ExtPageControlWidget, DockedWidgetsLiveOnPagesOfTheirOwn)
{
    control->show();
    auto* window = new QWidget();
    window->setWindowTitle(QStringLiteral("Log  "));
    window->show();
    // Docking gives a new page with the window's title, the window as its client and the next page
    // index, 4. The page becomes active, and the window is reparented onto it, filling its rect.
    QPointer<TExtTabSheet> page = control->DockClient(window);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Caption(), QStringLiteral("Log  "));
    EXPECT_EQ(page->DockClient(), window);
    EXPECT_EQ(control->ActivePage(), page);
    EXPECT_EQ(page->PageIndex(), 4);
    EXPECT_EQ(window->parentWidget(), page);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), page->rect());
    // The docked window follows the page's size when the control grows.
    control->resize(500, 300);
    EXPECT_EQ(window->geometry(), page->rect());
    EXPECT_GT(window->width(), 400);
    // A window already docked is refused, and so is the control itself. Both return nullptr and
    // add no page.
    EXPECT_EQ(control->DockClient(window), nullptr);
    EXPECT_EQ(control->PageCount(), 5);
    EXPECT_EQ(control->DockClient(control.get()), nullptr);

    // Only the first line of a multi-line title becomes the caption.
    window->setWindowTitle(QStringLiteral("Errors\nand warnings"));
    EXPECT_EQ(page->Caption(), QStringLiteral("Errors"));
    // Hiding the window hides the tab. The docked page held the last tab, so P3 becomes active.
    // Showing the window shows the tab again.
    window->hide();
    EXPECT_FALSE(page->TabVisible());
    EXPECT_EQ(control->ActivePage(), pages[3]);
    window->show();
    EXPECT_TRUE(page->TabVisible());
    control->SetActivePage(page);

    // A double click on its tab floats it only on a dock site.
    auto doubleClick = [&](QPoint at) {
        QTest::mouseDClick(control.get(), Qt::LeftButton, Qt::NoModifier, at);
    };
    // Without a dock site, a double click on the docked tab leaves the window on its page.
    doubleClick(centre(tabRectOf(4)));
    EXPECT_EQ(window->parentWidget(), page);
    control->SetDockSite(true);
    // On a dock site, the double click floats the window as a visible top-level window and
    // destroys its page. Another page becomes active.
    doubleClick(centre(tabRectOf(4)));
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(control->PageCount(), 4);
    EXPECT_NE(control->ActivePage(), nullptr);

    // A hidden widget docks with its tab hidden.
    window->hide();
    // A hidden window docks with a hidden tab, tab index -1, and does not become active.
    page = control->DockClient(window);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->TabVisible());
    EXPECT_EQ(page->TabIndex(), -1);
    EXPECT_NE(control->ActivePage(), page);
    // Deleting the client removes its page from the count at once. The page object itself goes by
    // a deferred delete, so posted deletions are processed before checking the QPointer.
    delete window;
    EXPECT_EQ(control->PageCount(), 4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());

    // Moved elsewhere by the caller.
    auto* other = new QLineEdit();
    other->show();
    page = control->DockClient(other);
    QWidget elsewhere;
    // Moving the client under another parent removes its page the same way, after the deferred
    // delete.
    other->setParent(&elsewhere);
    EXPECT_EQ(control->PageCount(), 4);
    EXPECT_NE(control->ActivePage(), page);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());

    // A page of another control leaves that control for its new place.
    TExtPageControl second;
    auto* sheet = new TExtTabSheet();
    sheet->SetExtPageControl(&second);
    // Docking a sheet of another control detaches it first: the second control is left with no
    // pages.
    page = control->DockClient(sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(second.PageCount(), 0);
    EXPECT_EQ(sheet->ExtPageControl(), nullptr);
    EXPECT_EQ(sheet->parentWidget(), page);

    // The control goes with a widget docked on it.
    QPointer<QLineEdit> last = new QLineEdit();
    control->DockClient(last);
    // Destroying the control also destroys the widget docked on it, so its QPointer reads null.
    control.reset();
    EXPECT_TRUE(last.isNull());
}

TEST(ExtTabSheet, GradientRunsTopToBottomInSixtyFourSteps)
{
    // The sheet is 128 pixels high and the gradient has 64 steps, so each stripe is 2 pixels high.
    TExtTabSheet sheet;
    sheet.resize(50, 128);
    sheet.SetColor(clRed);
    sheet.SetColorTo(clBlue);
    QImage img(sheet.size(), QImage::Format_ARGB32);
    sheet.render(&img);
    // Stripes of two pixels: the second starts at y = 2, the last stops a step short of blue.
    EXPECT_EQ(img.pixelColor(10, 0), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(10, 3), QColor(251, 0, 4));
    EXPECT_EQ(img.pixelColor(10, 127), QColor(4, 0, 251));
}

}  // namespace
}  // namespace zfw
