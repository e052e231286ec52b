// TExtPageControl and TExtTabSheet: pages, tabs, activation, closing, mouse and keys.

#include "controls/ExtPageControl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTabBar>

#include <QtDebug>

#include <algorithm>
#include <stdexcept>

namespace zfw {

// The tab list under the control: it keeps texts and geometry, takes no mouse and paints only
// while the control hands the tabs back to it.
class ExtTabBar final : public QTabBar {
public:
    explicit ExtTabBar(TExtPageControl* control) : QTabBar(control), m_control(control)
    {
        // The tab list lets every mouse event through, so the control does its own hit testing
        // against tabRects(). With no focus of its own, keys go to the control.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // No base line, no stretching, no scroll buttons and no eliding, so each tab keeps exactly
        // the size that tabSizeFor computes.
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
    }

protected:
    // Both the minimum and the preferred size come from the control. The tab list and the drawn
    // tabs therefore use the same measurement, which reads this list's own tab text.
    QSize tabSizeHint(int index) const override { return m_control->tabSizeFor(index); }
    QSize minimumTabSizeHint(int index) const override { return m_control->tabSizeFor(index); }
    // When TabBorder3D is off, the control's own paintEvent draws the tabs through PaintTabs, and
    // this list paints nothing over them.
    void paintEvent(QPaintEvent* event) override
    {
        if (m_control->TabBorder3D())
            QTabBar::paintEvent(event);
    }

private:
    TExtPageControl* m_control;
};

namespace {

// tpTop, and any value the switch does not list, maps to RoundedNorth.
QTabBar::Shape shapeOf(TTabPosition p)
{
    switch (p) {
    case tpBottom: return QTabBar::RoundedSouth;
    case tpLeft: return QTabBar::RoundedWest;
    case tpRight: return QTabBar::RoundedEast;
    case tpTop: break;
    }
    return QTabBar::RoundedNorth;
}

// The first child of the page that takes the keyboard focus by Tab.
QWidget* firstFocusable(QWidget* page)
{
    // Walks the focus chain from the page and stops when it wraps back to the page. It keeps only
    // descendants that are enabled, visible relative to the page and reachable by Tab. It returns
    // null when the page has none.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page)
            && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

// An empty handler is skipped. Any exception is logged and swallowed, so hide and show processing
// carries on.
void callSafely(const std::function<void(TExtTabSheet*)>& handler, TExtTabSheet* sheet)
{
    if (!handler)
        return;
    // An exception must not leave a Qt event handler.
    try {
        handler(sheet);
    } catch (const std::exception& e) {
        qWarning("TExtTabSheet: show or hide handler failed: %s", e.what());
    } catch (...) {
        qWarning("TExtTabSheet: show or hide handler failed");
    }
}

}  // namespace

// TExtTabSheet

TExtTabSheet::TExtTabSheet(QWidget* parent) : QWidget(parent)
{
    // The tab text is derived from the initial caption and close flag, so it is valid before the
    // page joins any control.
    FTabCaption = tabCaptionFor(FCaption, FShowClose);
    // Created with a page control as parent, the page registers itself. Clearing the pointer makes
    // SetExtPageControl see a change, so it does not return early and still runs InsertPage.
    if (auto* control = qobject_cast<TExtPageControl*>(parent)) {
        FExtPageControl = nullptr;
        SetExtPageControl(control);
    }
}

// Order matters here. The dock client's filters are dropped first, and the control's undocking
// marker is cleared so it does not keep this pointer. RemovePage then drops the tab and picks a
// new active page if this one was active.
TExtTabSheet::~TExtTabSheet()
{
    // A docked widget goes with its page; its going must not reach back into the page.
    QObject::disconnect(FDockClientGone);
    if (!FExtPageControl)
        return;
    FExtPageControl->releaseDockClient(this);
    if (FExtPageControl->FUndockingPage == this)
        FExtPageControl->FUndockingPage = nullptr;
    FExtPageControl->RemovePage(this);
}

// FTabCaption is rebuilt from the caption and the close flag. UpdateTab then pushes FCaption in 3D
// mode, or FTabCaption in drawn mode, to the tab list.
void TExtTabSheet::SetCaption(const QString& caption)
{
    FTabCaption = tabCaptionFor(caption, FShowClose);
    FCaption = caption;
    setWindowTitle(caption);
    if (FExtPageControl)
        FExtPageControl->UpdateTab(this);
}

// Leaving the old control first removes this page from its FPages and its tab list. Colours are
// copied from the new control's defaults only where they are still unset: 0 for the text colour,
// clNone for the tab colours. InsertPage runs last, once parent and colours are in place.
void TExtTabSheet::SetExtPageControl(TExtPageControl* control)
{
    if (FExtPageControl == control)
        return;
    if (FExtPageControl)
        FExtPageControl->RemovePage(this);
    setParent(control);
    if (!control)
        return;
    if (FTextColor == 0)
        FTextColor = control->FDefaultTextColor;
    if (FTabColor == clNone)
        FTabColor = control->FDefaultTabColor;
    if (FTabColorTo == clNone)
        FTabColorTo = control->FDefaultTabColorTo;
    control->InsertPage(this);
}

// Linear search of the control's page list. Returns -1 when the page is in no control.
int TExtTabSheet::PageIndex() const
{
    if (!FExtPageControl)
        return -1;
    const auto& pages = FExtPageControl->FPages;
    const auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : int(it - pages.begin());
}

// Throws std::out_of_range for any index outside 0 to count-1. Example: pages A, B, C, all with
// tabs shown, and B.SetPageIndex(2). oldTab is 1; the erase leaves A, C; the insert gives A, C, B.
// TabIndex() is now 2, so MoveTab(1, 2) runs.
void TExtTabSheet::SetPageIndex(int index)
{
    if (!FExtPageControl)
        return;
    auto& pages = FExtPageControl->FPages;
    const int last = int(pages.size()) - 1;
    if (index < 0 || index > last) {
        throw std::out_of_range(
            QStringLiteral("%1 is an invalid PageIndex value.  PageIndex must be between 0 and %2")
                .arg(index)
                .arg(last)
                .toStdString());
    }
    // The old tab index must be read before the list changes, because TabIndex is derived from the
    // page order.
    const int oldTab = TabIndex();
    const int from = PageIndex();
    TExtTabSheet* self = this;
    pages.erase(pages.begin() + from);
    pages.insert(pages.begin() + index, self);
    if (FTabShowing)
        FExtPageControl->MoveTab(oldTab, TabIndex());
}

// The tab index is derived from every page's showing flag and this page's position, so it shifts
// whenever pages before it gain or lose tabs.
int TExtTabSheet::TabIndex() const
{
    if (!FTabShowing || !FExtPageControl)
        return -1;
    return tabIndexOfPage(FExtPageControl->tabShowingFlags(), PageIndex());
}

void TExtTabSheet::SetTabVisible(bool visible)
{
    if (FTabVisible == visible)
        return;
    FTabVisible = visible;
    UpdateTabShowing();
}

// A tab shows only while the page belongs to a control and TabVisible is set.
void TExtTabSheet::UpdateTabShowing() { SetTabShowing(FExtPageControl && FTabVisible); }

void TExtTabSheet::SetTabShowing(bool showing)
{
    if (FTabShowing == showing)
        return;
    // The flag is set before InsertTab because TabIndex returns -1 while it is false. For the same
    // reason the index is read before the flag is cleared on removal.
    if (showing) {
        FTabShowing = true;
        FExtPageControl->InsertTab(this);
    } else {
        const int index = TabIndex();
        FTabShowing = false;
        FExtPageControl->DeleteTab(this, index);
    }
}

// Any change on the active page throws. A page has to stop being active before its tab can be
// disabled.
void TExtTabSheet::SetTabEnable(bool enable)
{
    if (FTabEnable == enable)
        return;
    if (FExtPageControl && FExtPageControl->FActivePage == this)
        throw std::runtime_error("Can not disable active tab.");
    FTabEnable = enable;
    repaintControl();
}

// No early return, so calling with the same value still reapplies the tab text colour.
void TExtTabSheet::SetHighlighted(bool on)
{
    FHighlighted = on;
    if (FExtPageControl)
        FExtPageControl->applyHighlight(this);
}

void TExtTabSheet::SetShowClose(bool show)
{
    FShowClose = show;
    // Re-running SetCaption rebuilds FTabCaption with the new close flag.
    SetCaption(FCaption);
    repaintControl();
}

void TExtTabSheet::SetImageIndex(int index)
{
    // A negative index becomes -1 for drawing, while FImageIndexDummy stays 0. GetImageIndex
    // returns the dummy, so tabSizeFor still reserves picture room, but updateTabIcons, which
    // reads FImageIndex, shows no picture.
    if (index < 0) {
        FImageIndex = -1;
        FImageIndexDummy = 0;
    } else {
        FImageIndex = index;
        FImageIndexDummy = index;
    }
    SetCaption(FCaption);
}

void TExtTabSheet::SetTextColor(TColor c)
{
    FTextColor = c;
    repaintControl();
}

void TExtTabSheet::SetTabColor(TColor c)
{
    FTabColor = c;
    repaintControl();
}

void TExtTabSheet::SetTabColorTo(TColor c)
{
    FTabColorTo = c;
    repaintControl();
}

// update() repaints the page's own background. repaintControl repaints the drawn tabs, which read
// the page colour through paintState.
void TExtTabSheet::SetColor(TColor c)
{
    FColor = c;
    update();
    repaintControl();
}

void TExtTabSheet::SetColorTo(TColor c)
{
    FColorTo = c;
    update();
    repaintControl();
}

void TExtTabSheet::SetTabGradientDirection(TGradientDirection d)
{
    FTabGradientDirection = d;
    repaintControl();
}

// A page outside any control has nothing to repaint.
void TExtTabSheet::repaintControl()
{
    if (FExtPageControl)
        FExtPageControl->update();
}

void TExtTabSheet::DoClose()
{
    if (OnClose)
        OnClose(this);
}

bool TExtTabSheet::CanClose()
{
    // Closing is allowed unless OnCanClose sets the flag to false.
    bool can = true;
    if (OnCanClose)
        OnCanClose(this, can);
    return can;
}

void TExtTabSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterCanvas canvas(painter, palette());
    const TRect all{0, 0, width(), height()};
    // The gradient, when FColorTo is set, is drawn over the same full-page fill.
    canvas.fillRect(all, FColor);
    if (FColorTo != clNone)
        DrawGradient(canvas, FColor, FColorTo, false, all, 64);
}

void TExtTabSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    callSafely(OnShow, this);
    // A page the caller shows comes to the front as the active one; the control shows one
    // page at a time, so a page that may not become active goes back into hiding.
    if (FExtPageControl && FExtPageControl->FActivePage != this && !event->spontaneous()) {
        // SetActivePage refuses a page whose tab is disabled, so the active page is checked again
        // afterwards.
        FExtPageControl->SetActivePage(this);
        if (FExtPageControl->FActivePage != this)
            hide();
    }
}

void TExtTabSheet::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    callSafely(OnHide, this);
}

// TExtPageControl: pages and tabs

TExtPageControl::TExtPageControl(QWidget* parent)
    : QWidget(parent), FTabMargin(std::make_unique<TTabMargin>())
{
    // The tab list must exist before layoutChildren and any tab call. It is a child widget and
    // goes with the control.
    FTabBar = new ExtTabBar(this);
    // Where the face is missing, Qt substitutes a similar one.
    FActiveFont = QFont(QStringLiteral("Tahoma"), font().pointSize());
    setFont(QFont(QStringLiteral("Tahoma"), font().pointSize()));
    // Margin changes reach MarginChanged before the margin stores them, so tabs can be measured
    // with the coming value.
    FTabMargin->OnMarginChange = [this](TMarginSize n, TMarginSize o, int i) {
        MarginChanged(n, o, i);
    };
    // Mouse tracking delivers moves with no button pressed, which mouseMoveEvent needs for hover
    // and the close button's hot state.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole control with FColor, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layoutChildren();
}

// Child widgets are destroyed after this body. With their back pointer cleared, page destructors
// return before touching the control.
TExtPageControl::~TExtPageControl()
{
    // The pages are child widgets and go with the control; they must not call back into it.
    for (TExtTabSheet* page : FPages) {
        releaseDockClient(page);
        page->FExtPageControl = nullptr;
        page->FTabShowing = false;
    }
    FPages.clear();
    FActivePage = nullptr;
}

TExtTabSheet* TExtPageControl::Pages(int index) const
{
    // Out-of-range indexes, -1 included, yield null. Callers can then feed pageIndexOfTab results
    // straight in and test only the page.
    return index >= 0 && index < PageCount() ? FPages[size_t(index)] : nullptr;
}

bool TExtPageControl::CanShowTab(int pageIndex) const
{
    const TExtTabSheet* page = Pages(pageIndex);
    return page && page->isEnabledTo(this);
}

// One flag per page, in page order. Helpers map between tab and page indexes with it, since pages
// with hidden tabs have no tab.
std::vector<bool> TExtPageControl::tabShowingFlags() const
{
    std::vector<bool> v;
    v.reserve(FPages.size());
    for (const TExtTabSheet* p : FPages)
        v.push_back(p->FTabShowing);
    return v;
}

void TExtPageControl::forgetClosed(TExtTabSheet* page)
{
    // Also drops entries whose page was deleted (null QPointer). Called with nullptr, it only
    // prunes those.
    std::erase_if(FClosedTabList, [page](const auto& e) { return e.second == page || !e.second; });
}

// New pages go last and stay hidden until activated. They get the sheet geometry, then a tab if
// their tab is visible.
void TExtPageControl::InsertPage(TExtTabSheet* page)
{
    // A closed page that comes back is no longer listed as closed.
    forgetClosed(page);
    FPages.push_back(page);
    page->FExtPageControl = this;
    page->hide();
    layoutChildren();
    page->UpdateTabShowing();
}

void TExtPageControl::RemovePage(TExtTabSheet* page)
{
    // The successor is found while the page is still listed, since FindNextPage needs its
    // position. A walk that ends on the page itself gives no successor.
    TExtTabSheet* next = nextActivatable(page, true);
    if (next == page)
        next = nullptr;
    const bool wasActive = FActivePage == page;
    // The tab is removed while the page still points at this control, because SetTabShowing calls
    // DeleteTab through that pointer.
    page->SetTabShowing(false);
    page->FExtPageControl = nullptr;
    std::erase(FPages, page);
    if (FActivePage == page)
        FActivePage = nullptr;
    // Only the removal of the active page moves to the next one; the old way activated the
    // removed page's neighbour in any case, so removing a page in the background switched
    // the page the user was looking at.
    if (wasActive)
        SetActivePage(next);
    update();
}

// An invalid QColor makes the tab list fall back to its own foreground colour.
void TExtPageControl::applyHighlight(TExtTabSheet* page)
{
    if (page->FTabShowing)
        FTabBar->setTabTextColor(page->TabIndex(), page->FHighlighted
                                                       ? palette().color(QPalette::Highlight)
                                                       : QColor());
}

// TabIndex is valid here because SetTabShowing set the showing flag first. Example: selected tab 2
// and an insert at 1 or 2 gives 3; an insert at 3 leaves 2.
void TExtPageControl::InsertTab(TExtTabSheet* page)
{
    const int index = page->TabIndex();
    FTabBar->insertTab(index, FTabBorder3D ? page->FCaption : page->FTabCaption);
    applyHighlight(page);
    if (FTabBorder3D)
        updateTabIcons();
    // The tab list selects its first tab and keeps the selected one when others come.
    if (FTabIndex >= index)
        ++FTabIndex;
    else if (FTabIndex < 0 && FTabBar->count() == 1)
        FTabIndex = 0;
    layoutChildren();
    // Brings the active page in line with the selected tab.
    UpdateActivePage();
    // The tab selected by itself may be a disabled page's, which cannot become active; the
    // control then stood empty under that tab. The first page that can be active takes over.
    if (!FActivePage && FTabIndex >= 0) {
        if (TExtTabSheet* next =
                nextActivatable(Pages(pageIndexOfTab(tabShowingFlags(), FTabIndex)), true))
            SetActivePage(next);
    }
    update();
}

// Out-of-range indexes, such as -1 for a page without a tab, are ignored. Example: three tabs, the
// active one at 2 is removed. n becomes 2 and FTabIndex becomes 1. If that tab is disabled, the
// next page that can be active takes over, or none.
void TExtPageControl::DeleteTab(TExtTabSheet* page, int index)
{
    if (index < 0 || index >= FTabBar->count())
        return;
    FTabBar->removeTab(index);
    if (FTabIndex > index)
        --FTabIndex;
    else if (FTabIndex == index)
        FTabIndex = -1;
    if (page == FActivePage) {
        const int n = FTabBar->count();
        FTabIndex = index < n ? index : n - 1;
        TExtTabSheet* taking = Pages(pageIndexOfTab(tabShowingFlags(), FTabIndex));
        if (taking && !taking->FTabEnable) {
            const TExtTabSheet* next = nextActivatable(taking, true);
            FTabIndex = next ? next->TabIndex() : -1;
        }
    }
    // Keeps the tab list's own selection on the same tab. A value of -1 is not passed on.
    if (FTabIndex >= 0)
        FTabBar->setCurrentIndex(FTabIndex);
    layoutChildren();
    UpdateActivePage();
    update();
}

// The selection follows the same tab. Example: tabs 0 to 3 with 2 selected, moving 1 to 3: 1 < 2
// <= 3, so the selection becomes 1.
void TExtPageControl::MoveTab(int curIndex, int newIndex)
{
    if (curIndex < 0 || newIndex < 0 || curIndex == newIndex)
        return;
    FTabBar->moveTab(curIndex, newIndex);
    if (FTabIndex == curIndex)
        FTabIndex = newIndex;
    else if (curIndex < FTabIndex && FTabIndex <= newIndex)
        --FTabIndex;
    else if (newIndex <= FTabIndex && FTabIndex < curIndex)
        ++FTabIndex;
    update();
}

// Only pages with a shown tab have text to update. Afterwards the layout is redone because the
// tab's size may have changed.
void TExtPageControl::UpdateTab(TExtTabSheet* page)
{
    if (!page->FTabShowing)
        return;
    if (FTabBorder3D) {
        FTabBar->setTabText(page->TabIndex(), page->FCaption);
        updateTabIcons();
    } else {
        UpdateTabForActiveFont(page);
    }
    layoutChildren();
    update();
}

// Drawn mode only. The tab list measures text in the normal font, while the active tab is drawn in
// a bold or italic active font. activeTabText receives width functions for both fonts. Text is set
// only when it differs, which spares the list a relayout.
void TExtPageControl::UpdateTabForActiveFont(TExtTabSheet* page)
{
    if (FTabBorder3D || !page || !page->FTabShowing)
        return;
    QString text = page->FTabCaption;
    if (page == FActivePage && (FActiveFont.bold() || FActiveFont.italic())) {
        const QFontMetrics active(FActiveFont);
        const QFontMetrics normal(font());
        text = activeTabText(
            text, [&](const QString& s) { return active.horizontalAdvance(s); },
            [&](const QString& s) { return normal.horizontalAdvance(s); });
    }
    const int index = page->TabIndex();
    if (FTabBar->tabText(index) != text)
        FTabBar->setTabText(index, text);
}

void TExtPageControl::UpdateActivePage()
{
    // Follows FTabIndex. No selected tab means no active page.
    if (FTabIndex >= 0)
        SetActivePage(Pages(pageIndexOfTab(tabShowingFlags(), FTabIndex)));
    else
        SetActivePage(nullptr);
}

// An out-of-range index becomes -1. This only selects a tab: callers follow it with Change(),
// which activates the matching page.
void TExtPageControl::SetTabIndex(int index)
{
    FTabIndex = index >= 0 && index < FTabBar->count() ? index : -1;
    if (FTabIndex >= 0)
        FTabBar->setCurrentIndex(FTabIndex);
    if (FMultiLine)
        layoutChildren();  // the selected tab's row moves next to the sheet
    update();
}

// Pages of other controls are ignored. If ChangeActivePage refuses a disabled page, nothing else
// happens, and showEvent relies on that. Once the page is active, the selected tab is brought to
// it.
void TExtPageControl::SetActivePage(TExtTabSheet* page)
{
    if (page && page->FExtPageControl != this)
        return;
    ChangeActivePage(page);
    if (!page) {
        // No page is active: none shows either.
        if (FActivePage)
            FActivePage->hide();
        FTabIndex = -1;
        FActivePage = nullptr;
        update();
    } else if (page == FActivePage) {
        SetTabIndex(page->TabIndex());
    }
}

// -1 when no page is active.
int TExtPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TExtPageControl::SetActivePageIndex(int index) { SetActivePage(Pages(index)); }

void TExtPageControl::ChangeActivePage(TExtTabSheet* page)
{
    // No-op for the current page, for null and for a page whose tab is disabled.
    if (page == FActivePage || !page || !page->FTabEnable)
        return;
    TExtTabSheet* old = FActivePage;
    QWidget* focus = QApplication::focusWidget();
    // Focus inside the old page would stay in a widget about to be hidden, so it is moved to the
    // new page's first focusable child, or to the control.
    const bool hadFocus = old && focus && (focus == old || old->isAncestorOf(focus));
    layoutChildren();
    // Active before it shows: a page shown by anyone else asks to become active.
    FActivePage = page;
    // The new page is shown before the old one is hidden.
    page->raise();
    page->show();
    if (hadFocus) {
        if (QWidget* first = firstFocusable(page))
            first->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    if (old)
        old->hide();
    // The close button belongs to the active tab, so its state starts fresh for the new page.
    FCloseState = CloseButtonState::Normal;
    // The old page's tab gets its plain text back and the new one gets the active-font text.
    UpdateTabForActiveFont(old);
    UpdateTabForActiveFont(page);
    update();
}

// The walk uses TabVisible flags, not showing flags. A page not in the list starts the walk from
// -1.
TExtTabSheet* TExtPageControl::FindNextPage(TExtTabSheet* CurPage, bool GoForward,
                                            bool CheckTabVisible) const
{
    std::vector<bool> visible;
    visible.reserve(FPages.size());
    for (const TExtTabSheet* p : FPages)
        visible.push_back(p->FTabVisible);
    const auto it = std::find(FPages.begin(), FPages.end(), CurPage);
    const int current = it == FPages.end() ? -1 : int(it - FPages.begin());
    return Pages(findNextPage(visible, current, GoForward, CheckTabVisible));
}

TExtTabSheet* TExtPageControl::nextActivatable(TExtTabSheet* from, bool forward) const
{
    // A page whose tab is disabled cannot become active, so the walk passes over it. Stopping
    // there selected its tab while no page, or the old one, stayed active: Ctrl+Tab came back
    // to that tab for ever, and closing or removing the page before it left the control empty.
    TExtTabSheet* page = from;
    // At most one step per page, so the walk ends even when no page qualifies.
    for (std::size_t step = 0; step < FPages.size(); ++step) {
        page = FindNextPage(page, forward, true);
        if (!page)
            return nullptr;
        if (page->FTabShowing && page->FTabEnable)
            return page;
    }
    return nullptr;
}

// Ctrl+Tab path. The target page is offered to CanChange before it is selected, and Change then
// activates it and fires OnChange.
void TExtPageControl::SelectNextPage(bool GoForward)
{
    TExtTabSheet* page = nextActivatable(FActivePage, GoForward);
    if (!page || page == FActivePage || !CanChange(page->PageIndex()))
        return;
    SetTabIndex(page->TabIndex());
    Change();
}

// OnCanChange gets the current and the target page index. OnChanging is asked only while the
// change is still allowed.
bool TExtPageControl::CanChange(int ToPage)
{
    // The handler hears of the page the change goes to, whether a click or a key asked for
    // it; the old way looked under the mouse cursor even for Ctrl+Tab and named the wrong page.
    bool allow = true;
    if (OnCanChange)
        OnCanChange(this, ActivePageIndex(), ToPage, allow);
    if (allow && OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TExtPageControl::Change()
{
    UpdateActivePage();
    if (OnChange)
        OnChange(this);
    update();
}

int TExtPageControl::GetPageIndexAt(const QPoint& pos) const
{
    // -1 when the point is on no tab.
    const int tab = tabAtPoint(tabRects(), pos);
    return tab < 0 ? -1 : pageIndexOfTab(tabShowingFlags(), tab);
}

TRect TExtPageControl::GetPageTabRect(int pageIndex) const
{
    const std::vector<TRect> rects = tabRects();
    const int tab = tabIndexForPageRect(tabShowingFlags(), pageIndex);
    // An empty TRect when the page has no tab or no laid-out rectangle.
    return tab >= 0 && tab < int(rects.size()) ? rects[size_t(tab)] : TRect{};
}

std::vector<TRect> TExtPageControl::tabRects() const { return tabLayout().rects; }

// Example in drawn mode, tabs on top with sizes 60x20 and 80x22: along is {60, 80} and across is
// 22, so every row gets the thickest tab's height.
TabRowLayout TExtPageControl::tabLayout() const
{
    const int n = FTabBar->count();
    if (FTabBorder3D) {
        // The tab list paints the tabs itself, in one row.
        TabRowLayout l;
        l.rows = n > 0 ? 1 : 0;
        for (int i = 0; i < n; ++i)
            l.rects.push_back(TRect::fromQRect(FTabBar->tabRect(i).translated(FTabBar->pos())));
        l.rowOf.assign(size_t(n), 0);
        l.opposite.assign(size_t(n), false);
        return l;
    }
    const bool side = FTabPosition == tpLeft || FTabPosition == tpRight;
    std::vector<int> along;
    int across = 0;
    for (int i = 0; i < n; ++i) {
        const QSize size = tabSizeFor(i);
        along.push_back(side ? size.height() : size.width());
        across = std::max(across, side ? size.width() : size.height());
    }
    TabRowOptions o;
    o.position = FTabPosition;
    o.width = width();
    o.height = height();
    o.multiLine = FMultiLine;
    o.raggedRight = FRaggedRight;
    o.selected = FTabIndex;
    o.scrollOpposite = FScrollOpposite;
    return layoutTabRows(along, across, o);
}

int TExtPageControl::GetImageIndex(int tabIndex) const
{
    // The handler starts from the tab index as its value and may change it.
    if (OnGetImageIndex) {
        int index = tabIndex;
        OnGetImageIndex(const_cast<TExtPageControl*>(this), tabIndex, index);
        return index;
    }
    const TExtTabSheet* page = Pages(pageIndexOfTab(tabShowingFlags(), tabIndex));
    // Without a handler, the dummy index is used, which is 0 for pages with no picture, so sizing
    // still keeps picture room.
    return page ? page->FImageIndexDummy : -1;
}

void TExtPageControl::selectNeighbourTab(int step)
{
    const std::vector<bool> showing = tabShowingFlags();
    // Steps from the selected tab toward one end with no wrap. From -1 going back the loop never
    // runs; going forward it starts at tab 0.
    for (int tab = FTabIndex + step; tab >= 0 && tab < FTabBar->count(); tab += step) {
        const int page = pageIndexOfTab(showing, tab);
        if (!Pages(page) || !Pages(page)->FTabEnable)
            continue;
        // The first enabled tab ends the walk. A veto from CanChange leaves the selection where it
        // was.
        if (CanChange(page)) {
            SetTabIndex(tab);
            Change();
        }
        return;
    }
}

void TExtPageControl::SetMultiLine(bool on)
{
    if (FMultiLine == on)
        return;
    // Tab sizes and the sheet area depend on this option, so the tabs are measured again.
    FMultiLine = on;
    refreshTabs();
}

void TExtPageControl::SetRaggedRight(bool on)
{
    if (FRaggedRight == on)
        return;
    FRaggedRight = on;
    refreshTabs();
}

void TExtPageControl::SetScrollOpposite(bool on)
{
    if (FScrollOpposite == on)
        return;
    FScrollOpposite = on;
    refreshTabs();
}

void TExtPageControl::SetHotTrack(bool on)
{
    // Takes effect on the next mouse move over the tabs.
    FHotTrack = on;
    update();
}

// Closed pages

bool TExtPageControl::OpenClosedTab(const QString& TabName)
{
    // Dead entries are pruned first, so the matching entry's page is live when dereferenced. The
    // first entry with that name wins.
    forgetClosed(nullptr);
    const auto it = std::find_if(FClosedTabList.begin(), FClosedTabList.end(),
                                 [&](const auto& entry) { return entry.first == TabName; });
    if (it == FClosedTabList.end())
        return false;
    // Joining the control takes the entry off the list.
    const QPointer<TExtTabSheet> page = it->second;
    page->SetExtPageControl(this);
    return true;
}

void TExtPageControl::OpenAllClosedTabs()
{
    forgetClosed(nullptr);
    // The pointers are copied first, because each join runs InsertPage, which erases entries from
    // FClosedTabList while it would be iterated.
    std::vector<QPointer<TExtTabSheet>> pages;
    for (const auto& entry : FClosedTabList)
        pages.push_back(entry.second);
    for (const QPointer<TExtTabSheet>& page : pages) {
        if (page)
            page->SetExtPageControl(this);
    }
}

QStringList TExtPageControl::ClosedTabs() const
{
    QStringList names;
    // Entries whose page was deleted are left out.
    for (const auto& [name, page] : FClosedTabList) {
        if (page)
            names << name;
    }
    return names;
}

// Docking

TExtTabSheet* TExtPageControl::dockPageOf(const QObject* client) const
{
    if (!client)
        return nullptr;
    // Linear search; null when no page holds that client.
    for (TExtTabSheet* page : FPages) {
        if (page->FDockClient == client)
            return page;
    }
    return nullptr;
}

TExtTabSheet* TExtPageControl::DockClient(QWidget* client)
{
    // The control itself and its ancestors are refused, since docking them would put the control
    // inside itself.
    if (!client || client == this || client->isAncestorOf(this))
        return nullptr;
    // A widget that already sits on one of the pages cannot dock again.
    const auto* onPage = qobject_cast<const TExtTabSheet*>(client->parentWidget());
    if (onPage && onPage->FExtPageControl == this)
        return nullptr;
    // A page of another control leaves it first, or that control would keep it in its list.
    if (auto* sheet = qobject_cast<TExtTabSheet*>(client); sheet && sheet->FExtPageControl)
        sheet->SetExtPageControl(nullptr);
    // Visibility is read before reparenting, because QWidget::setParent hides the widget.
    const bool visible = client->isWindow() ? client->isVisible()
                                            : client->isVisibleTo(client->parentWidget());
    auto* page = new TExtTabSheet();
    if (client->isWindow())
        page->SetCaption(client->windowTitle());
    // The page joins first, so it has its geometry before the client takes the page's rect.
    page->SetExtPageControl(this);
    client->setParent(page);
    client->setGeometry(page->rect());
    client->setVisible(visible);
    page->FDockClient = client;
    client->installEventFilter(this);
    // The widget fills its page whatever size the page takes.
    page->installEventFilter(this);
    // Deferred: the widget is still the page's child while it is destroyed.
    page->FDockClientGone = connect(client, &QObject::destroyed, this,
                                    [this, page] { dockClientGone(page); });
    // The tab follows the client's visibility, and only a visible client's page becomes active.
    page->SetTabVisible(visible);
    if (visible)
        SetActivePage(page);
    return page;
}

void TExtPageControl::releaseDockClient(TExtTabSheet* page)
{
    // Works whether or not the page still holds a client. Afterwards FDockClient is null, so
    // dockPageOf no longer finds the page.
    QObject::disconnect(page->FDockClientGone);
    page->removeEventFilter(this);
    if (page->FDockClient)
        page->FDockClient->removeEventFilter(this);
    page->FDockClient = nullptr;
}

void TExtPageControl::dockClientGone(TExtTabSheet* page)
{
    // Ignores pages not in this control and the page being undocked, whose own reparenting also
    // reports the client as gone.
    if (page->FExtPageControl != this || page == FUndockingPage)
        return;
    releaseDockClient(page);
    // The page leaves at once (the next page takes over); it is freed once the widget that
    // was on it has finished going.
    page->SetExtPageControl(nullptr);
    page->deleteLater();
}

void TExtPageControl::UndockClient(QWidget* client)
{
    TExtTabSheet* page = dockPageOf(client);
    if (!page)
        return;
    // Set before reparenting, so eventFilter and dockClientGone ignore the ParentChange and
    // destruction this triggers. The page destructor clears it again.
    FUndockingPage = page;
    const bool visible = page->FTabVisible;
    releaseDockClient(page);
    // The global position is taken while the client is still on the page, so it keeps its place on
    // screen as a window.
    const QPoint where = client->mapToGlobal(QPoint(0, 0));
    client->setParent(nullptr);
    client->move(where);
    client->setVisible(visible);
    // Deleting the page removes it through its destructor and RemovePage.
    delete page;
}

void TExtPageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only on a dock site, and only a double-click on a tab whose page holds a docked widget,
    // undocks it.
    if (FDockSite && event->button() == Qt::LeftButton) {
        if (TExtTabSheet* page = Pages(GetPageIndexAt(event->position().toPoint()));
            page && page->FDockClient) {
            UndockClient(page->FDockClient);
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

bool TExtPageControl::eventFilter(QObject* watched, QEvent* event)
{
    // A resized sheet resizes its docked widget. This check runs before the dock lookup, because
    // the watched object here is the page, not the client.
    if (event->type() == QEvent::Resize) {
        if (auto* sheet = qobject_cast<TExtTabSheet*>(watched);
            sheet && sheet->FExtPageControl == this && sheet->FDockClient)
            sheet->FDockClient->setGeometry(sheet->rect());
    }
    TExtTabSheet* page = dockPageOf(watched);
    if (!page || page == FUndockingPage)
        return QWidget::eventFilter(watched, event);
    auto* client = static_cast<QWidget*>(watched);
    switch (event->type()) {
    // Events are never consumed: every branch falls through to the base filter.
    case QEvent::WindowTitleChange:
        // A title of several lines names the page by its first.
        page->SetCaption(
            client->windowTitle().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0));
        break;
    // The client being shown or hidden within its page shows or hides its tab.
    case QEvent::ShowToParent: page->SetTabVisible(true); break;
    case QEvent::HideToParent: page->SetTabVisible(false); break;
    case QEvent::ParentChange:
        // A client moved to another parent no longer belongs to the page, so the page goes.
        if (client->parentWidget() != page)
            dockClientGone(page);
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Look

QSize TExtPageControl::tabSizeFor(int tabIndex) const
{
    // The text width comes from the tab list's own text in the control font. During MarginChanged,
    // FSizingMargins takes precedence over the stored margins.
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(FTabBar->tabText(tabIndex));
    const int imageWidth = FImages ? FImages->Width : 0;
    const int imageHeight = FImages ? FImages->Height : 0;
    // A tab whose picture index is below 0 keeps no room for a picture or the margins.
    const int room = GetImageIndex(tabIndex) < 0
                         ? 0
                         : tabImageRoom(FTabPosition, imageWidth, imageHeight,
                                        FSizingMargins ? *FSizingMargins : *FTabMargin);
    const bool side = FTabPosition == tpLeft || FTabPosition == tpRight;
    const TabExtent e = tabExtent(textWidth, fm.height(), room, side ? imageWidth : imageHeight,
                                  FTabWidth, FTabHeight);
    return side ? QSize(e.across, e.along) : QSize(e.along, e.across);
}

void TExtPageControl::refreshTabs()
{
    // Setting the elide mode makes the tab bar measure its tabs again.
    FTabBar->setElideMode(Qt::ElideNone);
    layoutChildren();
    update();
}

void TExtPageControl::layoutChildren()
{
    // Example: W=300, H=200, tabs on top with a hint height of 24 give the list (2, 2, 296, 24).
    // At the bottom it is placed at y = 200 - 2 - 24 = 174.
    const QSize hint = FTabBar->sizeHint();
    const int W = width();
    const int H = height();
    switch (FTabPosition) {
    case tpTop: FTabBar->setGeometry(2, 2, std::max(0, W - 4), hint.height()); break;
    case tpBottom:
        FTabBar->setGeometry(2, H - 2 - hint.height(), std::max(0, W - 4), hint.height());
        break;
    case tpLeft: FTabBar->setGeometry(2, 2, hint.width(), std::max(0, H - 4)); break;
    case tpRight:
        FTabBar->setGeometry(W - 2 - hint.width(), 2, hint.width(), std::max(0, H - 4));
        break;
    }
    const TabPaintState s = paintState();
    // The sheet area is derived from the tab strip's extent in the current paint state.
    TRect area = pageArea(FTabPosition, W, H, tabStrip(s), FTabSheet3D);
    TabStrip far;
    if (oppositeStrip(s, far)) {
        // The sheet ends before the rows on its far side, inside the border line there.
        switch (FTabPosition) {
        case tpTop: area.Bottom = std::min(area.Bottom, far.top - 4); break;
        case tpBottom: area.Top = std::max(area.Top, far.bottom + 4); break;
        case tpLeft: area.Right = std::min(area.Right, far.left - 4); break;
        case tpRight: area.Left = std::max(area.Left, far.right + 4); break;
        }
    }
    // Every page gets the same rectangle; only the active one is shown.
    for (TExtTabSheet* page : FPages)
        page->setGeometry(area.toQRect());
}

TabPaintState TExtPageControl::paintState() const
{
    TabPaintState s;
    s.width = width();
    s.height = height();
    s.position = FTabPosition;
    s.style = FTabStyle;
    s.multiLine = FMultiLine;
    s.color = FColor;
    const QWidget* parent = parentWidget();
    // Without a parent, clBtnFace stands in for the parent colour.
    s.parentColor = parent ? fromQColor(parent->palette().color(parent->backgroundRole()))
                           : clBtnFace;
    s.activeColor = FActiveColor;
    s.activeColorTo = FActiveColorTo;
    s.tabBorderColor = FTabBorderColor;
    s.tabHoverColor = FTabHoverColor;
    s.tabHoverColorTo = FTabHoverColorTo;
    s.tabHoverBorder = FTabHoverBorder;
    s.tabSheetBorderColor = FTabSheetBorderColor;
    s.tabBackGroundColor = FTabBackGroundColor;
    s.tabSheet3D = FTabSheet3D;
    s.tabSplitLine = FTabSplitLine;
    s.roundEdges = FRoundEdges;
    s.showFocus = FShowFocus;
    s.hasFocus = hasFocus();
    s.tabOverlap = FTabOverlap;
    s.lowerActive = FLowerActive;
    s.tabHeight = FTabHeight;
    s.margins.Assign(*FTabMargin);
    s.font = font();
    s.activeFont = FActiveFont;
    s.activeFontColor = FActiveFontColor;
    s.tabBackGround = FTabBackGround;
    s.tabBackGroundActive = FTabBackGroundActive;
    s.closeGlyph = FCloseGlyph;
    s.images = FImages;
    const std::vector<bool> showing = tabShowingFlags();
    const TabRowLayout layout = tabLayout();
    for (size_t i = 0; i < FPages.size(); ++i) {
        const TExtTabSheet* p = FPages[i];
        TabPageState t;
        // A page gets a tab rectangle only when its tab is shown and laid out with a non-empty
        // rectangle.
        if (showing[i]) {
            const int tab = tabIndexOfPage(showing, int(i));
            if (tab >= 0 && tab < int(layout.rects.size())
                && !layout.rects[size_t(tab)].isEmpty()) {
                t.rect = layout.rects[size_t(tab)];
                t.opposite = layout.opposite[size_t(tab)];
            }
        }
        t.tabVisible = p->FTabVisible;
        t.tabEnable = p->FTabEnable;
        t.showClose = p->FShowClose;
        t.caption = p->FCaption;
        t.textColor = p->FTextColor;
        t.tabColor = p->FTabColor;
        t.tabColorTo = p->FTabColorTo;
        t.color = p->FColor;
        t.colorTo = p->FColorTo;
        t.tabGradientDirection = p->FTabGradientDirection;
        t.hoverGradientDirection = p->FHoverGradientDirection;
        t.imageIndex = p->FImageIndex;
        s.pages.push_back(t);
    }
    s.activePage = ActivePageIndex();
    s.hoverTab = FHoverTab;
    s.hotTrack = FHotTrack;
    s.closeState = FCloseState;
    return s;
}

void TExtPageControl::SetTabPosition(TTabPosition p)
{
    if (FTabPosition == p)
        return;
    FTabPosition = p;
    // The shape lets the tab list in 3D mode paint its tabs turned to the new side.
    FTabBar->setShape(shapeOf(p));
    refreshTabs();
}

void TExtPageControl::SetTabStyle(TTabStyle s)
{
    if (FTabStyle == s)
        return;
    FTabStyle = s;
    update();
}

void TExtPageControl::SetActiveFont(const QFont& f)
{
    FActiveFont = f;
    UpdateTabForActiveFont(FActivePage);
    // The active tab's text is rebuilt for the new font before the tabs are measured again.
    refreshTabs();
}

void TExtPageControl::SetActiveFontColor(TColor c)
{
    FActiveFontColor = c;
    update();
}

void TExtPageControl::SetColor(TColor c)
{
    FColor = c;
    update();
}

void TExtPageControl::SetActiveColor(TColor c)
{
    FActiveColor = c;
    update();
}

void TExtPageControl::SetActiveColorTo(TColor c)
{
    FActiveColorTo = c;
    update();
}

void TExtPageControl::SetDefaultTextColor(TColor c)
{
    // Pages still on the old default follow the new one, while pages with their own colour keep
    // it. Example: default red, page A red, page B blue; setting green gives A green and B blue.
    for (TExtTabSheet* p : FPages) {
        if (p->FTextColor == FDefaultTextColor)
            p->FTextColor = c;
    }
    FDefaultTextColor = c;
    update();
}

void TExtPageControl::SetDefaultTabColor(TColor c)
{
    for (TExtTabSheet* p : FPages) {
        if (p->FTabColor == FDefaultTabColor)
            p->FTabColor = c;
    }
    FDefaultTabColor = c;
    update();
}

void TExtPageControl::SetDefaultTabColorTo(TColor c)
{
    for (TExtTabSheet* p : FPages) {
        if (p->FTabColorTo == FDefaultTabColorTo)
            p->FTabColorTo = c;
    }
    FDefaultTabColorTo = c;
    update();
}

void TExtPageControl::SetTabBorder3D(bool on)
{
    if (FTabBorder3D == on)
        return;
    FTabBorder3D = on;
    // Each shown tab switches to the plain caption in 3D mode, or the drawn-mode tab text
    // otherwise.
    for (auto it = FPages.rbegin(); it != FPages.rend(); ++it) {
        if ((*it)->FTabShowing)
            FTabBar->setTabText((*it)->TabIndex(), on ? (*it)->FCaption : (*it)->FTabCaption);
    }
    // Returns at once when 3D is on. Turning it off gives the active tab its active-font text.
    UpdateTabForActiveFont(FActivePage);
    updateTabIcons();
    FTabBar->update();
    refreshTabs();
}

void TExtPageControl::SetTabBorderColor(TColor c)
{
    FTabBorderColor = c;
    update();
}

void TExtPageControl::SetTabSheet3D(bool on)
{
    if (FTabSheet3D == on)
        return;
    FTabSheet3D = on;
    layoutChildren();
    update();
}

void TExtPageControl::SetTabSheetBorderColor(TColor c)
{
    if (FTabSheetBorderColor == c)
        return;
    FTabSheetBorderColor = c;
    update();
}

void TExtPageControl::SetTabHoverColor(TColor c)
{
    FTabHoverColor = c;
    update();
}

void TExtPageControl::SetTabHoverColorTo(TColor c)
{
    FTabHoverColorTo = c;
    update();
}

void TExtPageControl::SetTabHoverBorder(TColor c)
{
    FTabHoverBorder = c;
    update();
}

void TExtPageControl::SetTabBackGroundColor(TColor c)
{
    if (FTabBackGroundColor == c)
        return;
    FTabBackGroundColor = c;
    update();
}

void TExtPageControl::SetTabBackGround(const QImage& picture)
{
    FTabBackGround = picture;
    update();
}

void TExtPageControl::SetTabBackGroundActive(const QImage& picture)
{
    FTabBackGroundActive = picture;
    update();
}

void TExtPageControl::SetCloseGlyph(const QImage& picture)
{
    FCloseGlyph = picture;
    update();
}

void TExtPageControl::SetTabMargin(const TTabMargin* margins)
{
    // A null pointer is ignored; otherwise the values are copied into the control's own margins.
    if (!margins)
        return;
    FTabMargin->Assign(*margins);
    refreshTabs();
}

void TExtPageControl::SetTabOverlap(int overlap)
{
    // Kept within 0 to kMaxTabOverlap.
    FTabOverlap = std::clamp(overlap, 0, kMaxTabOverlap);
    update();
}

void TExtPageControl::SetTabSplitLine(bool on)
{
    // Only turning the line on is refused with tsDotNet; turning it off always goes through.
    if (on && FTabStyle == tsDotNet)
        throw std::runtime_error("TabSplitLine must be false when TabStyle is tsDotNet");
    FTabSplitLine = on;
    update();
}

void TExtPageControl::SetRoundEdges(bool on)
{
    if (FRoundEdges == on)
        return;
    FRoundEdges = on;
    update();
}

void TExtPageControl::SetLowerActive(int pixels)
{
    if (FLowerActive == pixels)
        return;
    FLowerActive = pixels;
    update();
}

void TExtPageControl::SetShowFocus(bool on)
{
    FShowFocus = on;
    update();
}

void TExtPageControl::SetTabHeight(int pixels)
{
    // Negative sizes become 0.
    FTabHeight = std::max(0, pixels);
    refreshTabs();
}

void TExtPageControl::SetTabWidth(int pixels)
{
    FTabWidth = std::max(0, pixels);
    refreshTabs();
}

void TExtPageControl::SetImages(const TTabImageList* images)
{
    FImages = images;
    // Icons are redone for 3D mode, and the tabs are measured again since picture room depends on
    // the list's size.
    updateTabIcons();
    refreshTabs();
}

void TExtPageControl::updateTabIcons()
{
    const std::vector<bool> showing = tabShowingFlags();
    for (int tab = 0; tab < FTabBar->count(); ++tab) {
        QIcon icon;
        // Outside 3D mode, or without images, each tab gets an empty icon, which clears any
        // earlier one.
        if (FTabBorder3D && FImages) {
            // The page's own picture: a page without one shows none, where the room-keeping
            // index 0 used to show the list's first picture on it.
            const TExtTabSheet* page = Pages(pageIndexOfTab(showing, tab));
            int index = page ? page->FImageIndex : -1;
            if (OnGetImageIndex)
                index = GetImageIndex(tab);
            // An index outside the picture list shows no picture.
            if (index >= 0 && index < int(FImages->Pictures.size()))
                icon = QIcon(QPixmap::fromImage(FImages->Pictures[size_t(index)]));
            FTabBar->setIconSize(QSize(FImages->Width, FImages->Height));
        }
        FTabBar->setTabIcon(tab, icon);
    }
}

QString TExtPageControl::Version() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(VersionNr >> 24)
        .arg((VersionNr >> 16) & 0xFF)
        .arg((VersionNr >> 8) & 0xFF)
        .arg(VersionNr & 0xFF);
}

void TExtPageControl::MarginChanged(TMarginSize NewValue, TMarginSize, int Index)
{
    // Told before the margin stores the value: tabs are measured with the new one.
    TTabMargin next;
    next.Assign(*FTabMargin);
    next.SetMargin(Index, NewValue);
    // tabSizeFor reads this local copy only during refreshTabs. The pointer is reset before
    // return, so none to the local survives the call.
    FSizingMargins = &next;
    refreshTabs();
    FSizingMargins = nullptr;
}

// Events

void TExtPageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterCanvas canvas(painter, palette());
    // In drawn mode the control paints everything. OnDrawTab gets each tab rectangle and whether
    // it is the selected tab, before PaintTabs draws over it.
    if (!FTabBorder3D) {
        // What the tab list would paint below the drawn tabs: the control's colour, and each
        // tab through OnDrawTab.
        canvas.fillRect({0, 0, width(), height()}, FColor);
        if (OnDrawTab) {
            const std::vector<TRect> rects = tabRects();
            for (int i = 0; i < int(rects.size()); ++i)
                OnDrawTab(this, canvas, i, rects[size_t(i)], i == FTabIndex);
        }
        PaintTabs(canvas, paintState());
        return;
    }
    // The tab bar paints the tabs; the sheet gets the style's frame.
    canvas.fillRect({0, 0, width(), height()}, FColor);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The style frame is drawn 4 pixels outside the sheet area on every side.
    frame.rect = pageArea(FTabPosition, width(), height(), tabStrip(paintState()), true)
                     .toQRect()
                     .adjusted(-4, -4, 4, 4);
    frame.shape = shapeOf(FTabPosition);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void TExtPageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The tab list and the pages are placed again for the new size.
    layoutChildren();
}

void TExtPageControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A font change alters tab text widths and the active-font text, so each tab is updated and
    // the tabs measured again.
    if (event->type() == QEvent::FontChange) {
        for (TExtTabSheet* p : FPages)
            UpdateTab(p);
        refreshTabs();
    }
}

bool TExtPageControl::activeShowsClose() const
{
    // Without an active page there is no close button to handle (the old handlers read the
    // active page regardless and failed on an empty control).
    return !FTabBorder3D && FActivePage && FActivePage->FShowClose && FActivePage->FTabShowing;
}

bool TExtPageControl::IsOnCloseButton(const QPoint& pos) const
{
    if (!activeShowsClose())
        return false;
    // Only the active page's tab has a close button hit area. Its box also depends on whether an
    // active background picture is set.
    const TRect tab = GetPageTabRect(FActivePage->PageIndex());
    return closeButtonHitBox(FTabPosition, tab, *FTabMargin, FTabOverlap,
                             !FTabBackGroundActive.isNull())
        .contains(pos.x(), pos.y());
}

void TExtPageControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Any button over the close box shows it pressed; only the left button goes on to select a
    // tab.
    if (IsOnCloseButton(pos)) {
        FCloseState = CloseButtonState::Down;
        update();
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    // A click on the selected tab or off the tabs only takes the focus.
    const int tab = tabAtPoint(tabRects(), pos);
    if (tab < 0 || tab == FTabIndex)
        return;
    const int page = pageIndexOfTab(tabShowingFlags(), tab);
    // Disabled tabs are ignored, and CanChange may veto the switch.
    if (!Pages(page) || !Pages(page)->FTabEnable || !CanChange(page))
        return;
    SetTabIndex(tab);
    Change();
}

void TExtPageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (FCloseState == CloseButtonState::Down) {
        FCloseState = CloseButtonState::Normal;
        update();
    }
    // Closing happens on a left-button release over the active tab's close button.
    if (event->button() != Qt::LeftButton || !IsOnCloseButton(event->position().toPoint()))
        return;
    const QPointer<TExtTabSheet> page = FActivePage;
    // The successor is found before the handlers run, and is guarded by QPointer in case they
    // delete it.
    const QPointer<TExtTabSheet> next = nextActivatable(page, true);
    if (!page->CanClose() || !page)
        return;
    page->DoClose();
    // The handlers may have freed or moved the page themselves.
    if (!page || page->FExtPageControl != this)
        return;
    // The successor is activated before the page leaves, so RemovePage finds it inactive and does
    // not switch again.
    SetActivePage(next && next->FExtPageControl == this ? next.data() : nullptr);
    if (FFreeOnClose) {
        delete page.data();
    } else {
        const QString name = page->objectName();
        page->SetExtPageControl(nullptr);
        // The page is kept under its object name, which OpenClosedTab searches for.
        FClosedTabList.emplace_back(name, page);
    }
    update();
}

void TExtPageControl::mouseMoveEvent(QMouseEvent* event)
{
    // Hover needs drawn mode and either a hover colour or hot tracking.
    if (FTabBorder3D || (FTabHoverColor == clNone && !FHotTrack))
        return;
    const QPoint pos = event->position().toPoint();
    // The hovered page is tracked only when no tab background picture is set.
    if (FTabBackGround.isNull()) {
        const int page = GetPageIndexAt(pos);
        if (page != FHoverTab) {
            FHoverTab = page;
            update();
        }
    }
    // The close button's hot state needs a hover colour and a close button on the active tab, and
    // is left alone while the button is pressed.
    if (FTabHoverColor == clNone || !activeShowsClose() || FCloseState == CloseButtonState::Down)
        return;
    const bool on = IsOnCloseButton(pos);
    if (on != (FCloseState == CloseButtonState::Hot)) {
        FCloseState = on ? CloseButtonState::Hot : CloseButtonState::Normal;
        update();
    }
}

void TExtPageControl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A repaint is needed only if a hover highlight was drawn.
    if (FHoverTab >= 0 && FTabBackGround.isNull())
        update();
    FHoverTab = -1;
    if (FCloseState == CloseButtonState::Hot) {
        FCloseState = CloseButtonState::Normal;
        update();
    }
}

void TExtPageControl::keyPressEvent(QKeyEvent* event)
{
    // Reaches here when the control has the focus, or a control on a page let the key pass.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Ctrl+Tab goes forward. Ctrl+Shift+Tab arrives as Key_Backtab, or with Shift held, and goes
    // back.
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab
                          || (event->modifiers() & Qt::ShiftModifier);
        SelectNextPage(!back);
        event->accept();
        return;
    }
    // The arrow keys move along the tabs when the control itself has the focus, as on any
    // tab strip: no wrap-around, disabled tabs passed over.
    if (hasFocus() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int key = event->key();
        if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right
            || key == Qt::Key_Down) {
            // Left and Up go back, Right and Down go forward.
            selectNeighbourTab(key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TExtPageControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus mark is part of the drawn tabs, so gaining or losing focus needs a repaint.
    if (FShowFocus)
        update();
}

void TExtPageControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (FShowFocus)
        update();
}

}  // namespace zfw
