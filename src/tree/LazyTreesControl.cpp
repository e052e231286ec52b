// The tree control: construction and destruction, settings, and the window hooks of the node model.

#include "tree/LazyTreesControl.h"
#include "common/ScopeGuard.h"
#include "tree/LazyTreesBorder.h"
#include "tree/LazyTreesControl_p.h"
#include "tree/core/LazyTreesWorker.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimerEvent>

#include <algorithm>
#include <memory>

namespace zfw {

namespace {

// The trees of an application share one background worker for their position caches. The
// application object holds a weak reference, so the first tree makes the worker and the last
// tree to go frees it (joining its thread); a tree made afterwards starts a new one.
class SharedTreeWorker final : public QObject {
public:
    explicit SharedTreeWorker(QObject* parent) : QObject(parent) { setObjectName(name()); }
    static QString name() { return QStringLiteral("zfw.LazyTreesSharedWorker"); }
    std::weak_ptr<TreeWorker> worker;
};

// A thumb drag can end without the bar seeing the release: a bar hidden mid-drag (the tree
// hidden, its page switched) forgets the pressed thumb, and a popup opened mid-drag (the bar's
// own menu on a right click) takes the release. The bar then stays "slider down", the tree stayed
// in thumb tracking, and the vertical bar no longer followed the keyboard or the wheel. This ends
// such a drag as a button release would: for a hidden bar, or once input reaches the tree or the
// bar with the left button up. Queued, because the hide may come from the tree's own update of
// its bars.
class EndStaleThumbDrag final : public QObject {
public:
    explicit EndStaleThumbDrag(QAbstractScrollArea* area) : QObject(area), m_area(area) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            if (auto* bar = qobject_cast<QScrollBar*>(watched))
                endLater(bar);
            break;
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::Enter:
            if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
                endLater(m_area->verticalScrollBar());
                endLater(m_area->horizontalScrollBar());
            }
            break;
        default: break;
        }
        return false;
    }

private:
    static void endLater(QScrollBar* bar)
    {
        if (!bar->isSliderDown())
            return;
        QMetaObject::invokeMethod(
            bar,
            [bar] {
                if (bar->isSliderDown())
                    bar->setSliderDown(false);
            },
            Qt::QueuedConnection);
    }

    QAbstractScrollArea* m_area;
};

std::shared_ptr<TreeWorker> sharedTreeWorker()
{
    QCoreApplication* app = QCoreApplication::instance();
    auto* holder = app ? dynamic_cast<SharedTreeWorker*>(
                       app->findChild<QObject*>(SharedTreeWorker::name(),
                                                Qt::FindDirectChildrenOnly))
                       : nullptr;
    if (app && !holder)
        holder = new SharedTreeWorker(app);
    std::shared_ptr<TreeWorker> worker = holder ? holder->worker.lock() : nullptr;
    if (!worker) {
        worker = std::make_shared<TreeWorker>();
        if (holder)
            holder->worker = worker;
    }
    return worker;
}

}  // namespace

TBaseLazyTree::TBaseLazyTree(QWidget* parent)
    : QAbstractScrollArea(parent), d(std::make_unique<LazyTreePrivate>())
{
    // Process-wide set-up of the original control (processor features, system version, OLE,
    // shared image lists, cursors, clipboard registrations) has no counterpart here: Qt styles
    // draw the pictures, Qt owns the cursors and the clipboard formats are MIME names.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    resize(200, 100);
    setFocusPolicy(Qt::StrongFocus);
    // Hot tracking follows the mouse without a button down.
    viewport()->setMouseTracking(true);
    d->FScrollBarOptions = new TScrollBarOptions(this);
    d->FScrollBarOptions->onChanged = [this] { UpdateScrollBars(true); };
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    d->FColors = new TLTColors(this);
    // Only the ring between the frame and the content shows the border colour.
    const auto updateBorderRing = [this] { update(borderRingRegion(*this)); };
    d->FColors->onChanged = [this, updateBorderRing](int index) {
        // The border colour repaints the ring alone; it used to repaint every row as well.
        if (index == TLTColors::BorderColor) {
            updateBorderRing();
            return;
        }
        // The expand buttons are cached pictures framed in the line colour.
        if (index == TLTColors::TreeLineColor && d->FBitmapsPrepared)
            PrepareBitmaps(true, false);
        Invalidate();
    };
    d->FColors->onAssigned = [this, updateBorderRing] {
        if (FUpdateCount == 0) {
            update();
            Invalidate();
        } else {
            // An update bracket holds back the rows only, and its end repaints them; the ring
            // lies outside it and kept the old border colour until something else repainted it.
            updateBorderRing();
        }
    };
    // A finished rebuild of the position cache is taken over on the main thread, and a running
    // editor is placed again. The call is queued with the tree as its context, so Qt drops it
    // when the tree is destroyed first.
    setValidationNotifier([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                guardedEvent("taking over the position cache", [this] {
                    if (takeValidationResult()
                        && options().MiscOptions.contains(toVariableNodeHeight)) {
                        // The worker leaves rows it meets unmeasured (their handler belongs
                        // to this thread), so the tops it stored rest on guessed heights.
                        // Measuring every shown row now makes them final; the changes are
                        // gathered, then the cache is rebuilt once and the bars follow the
                        // new total height.
                        bool changed = false;
                        {
                            ++FUpdateCount;
                            ScopeGuard lower([this] { --FUpdateCount; });
                            for (PLazyNode node = GetFirstVisibleNoInit(nullptr, true, false); node;
                                 node = GetNextVisibleNoInit(node, true)) {
                                const std::uint32_t before = node->NodeHeight;
                                MeasureItemHeight(node);
                                changed = changed || node->NodeHeight != before;
                            }
                        }
                        if (changed) {
                            InvalidateCache();
                            ScheduleCacheValidation();
                            UpdateScrollBars(true);
                            Invalidate();
                        }
                    }
                    UpdateEditBounds();
                });
            },
            Qt::QueuedConnection);
    });
    // Without a worker a tree of more than 2000 rows never had a position cache unless its
    // maker handed it one; every tree now takes the application's shared worker.
    SetTreeWorker(sharedTreeWorker());
    // A right-to-left horizontal bar is mirrored by Qt itself (its value 0 sits at the right),
    // so its value is minus the offset in both directions.
    // With the scroll-bar update flag a vertical move also measures the rows it brings into
    // view for the horizontal range (the bar itself already holds the value).
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!d->m_settingBars)
            guardedEvent("vertical scrolling", [&] {
                DoSetOffsetXY({d->FOffsetX, -v}, DefaultScrollUpdateFlags);
            });
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!d->m_settingBars)
            guardedEvent("horizontal scrolling", [&] {
                DoSetOffsetXY({-v, d->FOffsetY},
                              DefaultScrollUpdateFlags - TScrollUpdateOptions{suoUpdateNCArea});
            });
    });
    // The bars' arrows, page clicks and thumb drags arrive as scroll codes.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        const Qt::Orientation o = bar == verticalScrollBar() ? Qt::Vertical : Qt::Horizontal;
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, o](int action) {
            guardedEvent("a scroll bar", [&] {
                // Qt mirrors a right-to-left horizontal bar itself, and its value is minus the
                // offset: its steps towards the maximum are the codes towards the left end.
                const bool mirrored = o == Qt::Horizontal && UseRightToLeftReading();
                int code = -1;
                int track = bar->sliderPosition();
                switch (action) {
                case QAbstractSlider::SliderSingleStepAdd:
                    code = mirrored ? SB_LINEUP : SB_LINEDOWN;
                    break;
                case QAbstractSlider::SliderSingleStepSub:
                    code = mirrored ? SB_LINEDOWN : SB_LINEUP;
                    break;
                case QAbstractSlider::SliderPageStepAdd:
                    code = mirrored ? SB_PAGEUP : SB_PAGEDOWN;
                    break;
                case QAbstractSlider::SliderPageStepSub:
                    code = mirrored ? SB_PAGEDOWN : SB_PAGEUP;
                    break;
                case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
                case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
                case QAbstractSlider::SliderMove:
                    code = SB_THUMBTRACK;
                    if (mirrored)
                        track = int(d->FRangeX) - clientWidth() - track;
                    break;
                default: break;
                }
                if (code < 0)
                    return;
                WMScroll(o, code, track);
                // The bar takes the position the tree chose, not its own step.
                bar->setSliderPosition(o == Qt::Vertical ? -d->FOffsetY : -d->FOffsetX);
            });
        });
        connect(bar, &QAbstractSlider::sliderReleased, this,
                [this, o] { guardedEvent("a scroll bar", [&] { WMScroll(o, SB_ENDSCROLL); }); });
    }
    auto* endDrag = new EndStaleThumbDrag(this);
    for (QObject* watched :
         {static_cast<QObject*>(this), static_cast<QObject*>(viewport()),
          static_cast<QObject*>(verticalScrollBar()), static_cast<QObject*>(horizontalScrollBar())})
        watched->installEventFilter(endDrag);
    // Qt's styles draw every themed part, so a theme-aware tree draws through them from the
    // start. The explorer theme has no counterpart here: toUseExplorerTheme changes nothing.
    d->m_reactedOptions = options();
    if (options().PaintOptions.contains(toThemeAware))
        DoStateChange({tsUseThemes});
    setAcceptDrops(options().MiscOptions.contains(toAcceptOLEDrop));
    d->FHeader = std::make_unique<TLTHeader>(*this);
    viewport()->setAcceptDrops(acceptDrops());
    UpdateScrollBars(false);
}

TBaseLazyTree::~TBaseLazyTree()
{
    // Timers and repaints stop first so that no notice reaches a half-destroyed tree.
    d->m_destroyingWidget = true;
    abandonEdit();
    d->m_animation.stop();
    for (auto& [id, timer] : d->m_noticeTimers)
        timer.stop();
    // The hint window goes while the tree's fields it reports to still exist.
    delete d->m_hintWindow;
    // Takes the tree back from the worker for good: nothing may be queued for it from here on.
    SetTreeWorker(nullptr);
    InterruptValidation();
    releaseClipboard();
    releaseAccessible();
    // A read-only tree must still delete its nodes.
    TLTMiscOptions misc = options().MiscOptions;
    if (misc.contains(toReadOnly)) {
        misc.exclude(toReadOnly);
        SetMiscOptions(misc);
    }
    // Handlers still hear of the nodes going away; one that throws must not end the program
    // from a destructor. What is left is freed by the model.
    try {
        CancelEditNode();
        Clear();
    } catch (const std::exception& e) {
        qWarning("Lazy tree: an event handler failed while the tree was destroyed: %s", e.what());
    } catch (...) {
        qWarning("Lazy tree: an event handler failed while the tree was destroyed");
    }
    delete d->FColors;
    d->FColors = nullptr;
    delete d->FScrollBarOptions;
    d->FScrollBarOptions = nullptr;
}

// Settings

QString TBaseLazyTree::lastHandlerError() const { return d->m_lastHandlerError; }

TLTColors& TBaseLazyTree::Colors() { return *d->FColors; }

TScrollBarOptions& TBaseLazyTree::ScrollBarOptions() { return *d->FScrollBarOptions; }

TBorderStyle TBaseLazyTree::BorderStyle() const { return d->FBorderStyle; }

int TBaseLazyTree::Indent() const { return d->FIndent; }

int TBaseLazyTree::Margin() const { return d->FMargin; }

int TBaseLazyTree::TextMargin() const { return d->FTextMargin; }

TColumnIndex TBaseLazyTree::FocusedColumn() const { return d->FFocusedColumn; }

int TBaseLazyTree::EditDelay() const { return d->FEditDelay; }

int TBaseLazyTree::AnimationDuration() const { return d->FAnimationDuration; }

TAlignment TBaseLazyTree::Alignment() const { return d->FAlignment; }

int TBaseLazyTree::BottomSpace() const { return d->FBottomSpace; }

QString TBaseLazyTree::EmptyListMessage() const { return d->FEmptyListMessage; }

TCheckImageKind TBaseLazyTree::CheckImageKind() const { return d->FCheckImageKind; }

TLTNodeAttachMode TBaseLazyTree::DefaultPasteMode() const { return d->FDefaultPasteMode; }

int TBaseLazyTree::SelectionBlendFactor() const { return d->FSelectionBlendFactor; }

int TBaseLazyTree::AutoScrollDelay() const { return d->FAutoScrollDelay; }

void TBaseLazyTree::SetAutoScrollDelay(int ms) { d->FAutoScrollDelay = std::max(ms, 0); }

int TBaseLazyTree::AutoScrollInterval() const { return d->FAutoScrollInterval; }

void TBaseLazyTree::SetAutoScrollInterval(int ms)
{
    d->FAutoScrollInterval = std::clamp(ms, 1, 1000);
}

int TBaseLazyTree::AutoExpandDelay() const { return d->FAutoExpandDelay; }

int TBaseLazyTree::SearchTimeout() const { return d->FSearchTimeout; }

void TBaseLazyTree::SetDefaultPasteMode(TLTNodeAttachMode value) { d->FDefaultPasteMode = value; }

TLTDragImageKind TBaseLazyTree::DragImageKind() const { return d->FDragImageKind; }

void TBaseLazyTree::SetDragImageKind(TLTDragImageKind value) { d->FDragImageKind = value; }

THintAnimationType TBaseLazyTree::HintAnimation() const { return d->FAnimationType; }

void TBaseLazyTree::SetHintAnimation(THintAnimationType value) { d->FAnimationType = value; }

TLTHintMode TBaseLazyTree::HintMode() const { return d->FHintMode; }

void TBaseLazyTree::SetHintMode(TLTHintMode value) { d->FHintMode = value; }

int TBaseLazyTree::HotCursor() const { return d->FHotCursor; }

void TBaseLazyTree::SetHotCursor(int value) { d->FHotCursor = value; }

TLTNodeAlignment TBaseLazyTree::NodeAlignment() const { return d->FNodeAlignment; }

int TBaseLazyTree::SelectionCurveRadius() const { return d->FSelectionCurveRadius; }

void TBaseLazyTree::SetSelectionBlendFactor(std::uint8_t value)
{
    d->FSelectionBlendFactor = value;
}

const TImageList* TBaseLazyTree::Images() const { return d->FImages; }

const TImageList* TBaseLazyTree::StateImages() const { return d->FStateImages; }

TLTLineStyle TBaseLazyTree::LineStyle() const { return d->FLineStyle; }

TLTLineMode TBaseLazyTree::LineMode() const { return d->FLineMode; }

TLTButtonStyle TBaseLazyTree::ButtonStyle() const { return d->FButtonStyle; }

TLTButtonFillMode TBaseLazyTree::ButtonFillMode() const { return d->FButtonFillMode; }

TLTDrawSelectionMode TBaseLazyTree::DrawSelectionMode() const { return d->FDrawSelectionMode; }

TColor TBaseLazyTree::color(int index) const { return d->FColors->GetColor(index); }

const QImage& TBaseLazyTree::Background() const { return d->FBackground; }

TDropMode TBaseLazyTree::LastDropMode() const
{
    return FDropTargetNode ? d->FLastDropMode : dmNowhere;
}

int TBaseLazyTree::OffsetX() const { return d->FOffsetX; }

int TBaseLazyTree::OffsetY() const { return d->FOffsetY; }

QPoint TBaseLazyTree::OffsetXY() const { return {d->FOffsetX, d->FOffsetY}; }

std::int64_t TBaseLazyTree::RangeX() const { return d->FRangeX; }

std::int64_t TBaseLazyTree::RangeY() const { return d->FRangeY; }

int TBaseLazyTree::EffectiveOffsetX() const { return d->FEffectiveOffsetX; }

bool TBaseLazyTree::animationRunning() const { return d->m_animation.isActive(); }

void TBaseLazyTree::SetAutoExpandDelay(int ms) { d->FAutoExpandDelay = std::max(ms, 0); }

void TBaseLazyTree::SetEditDelay(int ms) { d->FEditDelay = std::max(ms, 0); }

int TBaseLazyTree::DragHeight() const { return d->FDragHeight; }

void TBaseLazyTree::SetDragHeight(int value) { d->FDragHeight = value; }

int TBaseLazyTree::DragWidth() const { return d->FDragWidth; }

void TBaseLazyTree::SetDragWidth(int value) { d->FDragWidth = value; }

TDragOperations TBaseLazyTree::DragOperations() const { return d->FDragOperations; }

void TBaseLazyTree::SetDragOperations(TDragOperations value) { d->FDragOperations = value; }

TLTDragType TBaseLazyTree::DragType() const { return d->FDragType; }

void TBaseLazyTree::SetDragType(TLTDragType value) { d->FDragType = value; }

TLTSearchDirection TBaseLazyTree::IncrementalSearchDirection() const { return d->FSearchDirection; }

void TBaseLazyTree::SetIncrementalSearchDirection(TLTSearchDirection value)
{
    d->FSearchDirection = value;
}

TLTSearchStart TBaseLazyTree::IncrementalSearchStart() const { return d->FSearchStart; }

void TBaseLazyTree::SetIncrementalSearchStart(TLTSearchStart value) { d->FSearchStart = value; }

int TBaseLazyTree::IncrementalSearchTimeout() const { return d->FSearchTimeout; }

void TBaseLazyTree::SetIncrementalSearchTimeout(int ms) { d->FSearchTimeout = std::max(ms, 0); }

bool TBaseLazyTree::WantTabs() const { return d->FWantTabs; }

void TBaseLazyTree::SetWantTabs(bool value) { d->FWantTabs = value; }

int TBaseLazyTree::HelpContext() const { return d->FHelpContext; }

void TBaseLazyTree::SetHelpContext(int value) { d->FHelpContext = value; }

TLTIncrementalSearch TBaseLazyTree::IncrementalSearch() const { return d->FIncrementalSearch; }

QString TBaseLazyTree::SearchBuffer() const { return d->FSearchBuffer; }

int TBaseLazyTree::BackgroundOffsetX() const { return d->FBackgroundOffsetX; }

int TBaseLazyTree::BackgroundOffsetY() const { return d->FBackgroundOffsetY; }

QStringList TBaseLazyTree::ClipboardFormats() const { return d->FClipboardFormats; }

std::shared_ptr<ILTEditLink> TBaseLazyTree::EditLink() const { return d->FEditLink; }

void TBaseLazyTree::SetBeeper(std::shared_ptr<IBeeper> beeper) { d->FBeeper = std::move(beeper); }

bool TBaseLazyTree::ShowHint() const { return d->FShowHint; }

QRect TBaseLazyTree::LastHintRect() const { return d->FLastHintRect; }

const TLTHintData& TBaseLazyTree::HintData() const { return d->FHintData; }

TLazyTreeHintWindow* TBaseLazyTree::hintWindow() const { return d->m_hintWindow; }

bool TBaseLazyTree::HintWindowDestroyed() const { return d->FHintWindowDestroyed; }

TLTHeader& TBaseLazyTree::Header() const { return *d->FHeader; }

void TBaseLazyTree::startColumnAnimation() { d->m_columnAnimation.start(1, this); }

void TBaseLazyTree::stopColumnAnimation() { d->m_columnAnimation.stop(); }

QAccessibleInterface* TBaseLazyTree::Accessible() const { return d->FAccessible; }

void TBaseLazyTree::SetAccessible(QAccessibleInterface* value) { d->FAccessible = value; }

QAccessibleInterface* TBaseLazyTree::AccessibleItem() const { return d->FAccessibleItem; }

void TBaseLazyTree::SetAccessibleItem(QAccessibleInterface* value) { d->FAccessibleItem = value; }

TDragMode TBaseLazyTree::DragMode() const { return d->FDragMode; }

void TBaseLazyTree::SetDragMode(TDragMode value) { d->FDragMode = value; }

TLTDragImage& TBaseLazyTree::DragImage() { return *d->FDragImage; }

void TBaseLazyTree::SetDragLoop(IDragLoop* loop) { d->m_dragLoop = loop; }

TScrollDirections TBaseLazyTree::ScrollDirections() const { return d->FScrollDirections; }

const TLTPanningWindow* TBaseLazyTree::panningWindow() const { return d->FPanningWindow.get(); }

QString TBaseLazyTree::panningCursorName() const { return d->FPanningCursor; }

void TBaseLazyTree::SetDragClock(const IClock* clock) { d->m_dragClock = clock; }

TColumnIndex TBaseLazyTree::focusedColumnIndex() const { return d->FFocusedColumn; }

TColumnIndex TBaseLazyTree::dropMainColumn() const { return d->FHeader->MainColumn(); }

int TBaseLazyTree::editColumnCount() const { return d->FHeader->Columns().Count(); }

const TImageList* TBaseLazyTree::CustomCheckImages() const
{
    return d->FCustomCheckImages ? &*d->FCustomCheckImages : nullptr;
}

void TBaseLazyTree::SetAccessibilityAnnouncer(std::function<void(QAccessibleEvent&)> announcer)
{
    d->m_accessibilityAnnouncer = std::move(announcer);
}

void TBaseLazyTree::SetBorderStyle(TBorderStyle value)
{
    if (d->FBorderStyle == value)
        return;
    d->FBorderStyle = value;
    setFrameStyle(value == bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

void TBaseLazyTree::SetIndent(int value)
{
    value = std::max(value, 0);
    if (d->FIndent == value)
        return;
    d->FIndent = value;
    UpdateScrollBars(true);
    Invalidate();
}

void TBaseLazyTree::SetMargin(int value)
{
    if (d->FMargin == value)
        return;
    d->FMargin = value;
    Invalidate();
}

void TBaseLazyTree::SetTextMargin(int value)
{
    if (d->FTextMargin == value)
        return;
    d->FTextMargin = value;
    Invalidate();
}

void TBaseLazyTree::SetBottomSpace(int value)
{
    value = std::max(value, 0);
    if (d->FBottomSpace == value)
        return;
    d->FBottomSpace = value;
    UpdateVerticalScrollBar(true);
}

void TBaseLazyTree::SetEmptyListMessage(const QString& text)
{
    if (d->FEmptyListMessage == text)
        return;
    d->FEmptyListMessage = text;
    Invalidate();
}

void TBaseLazyTree::SetAlignment(TAlignment value)
{
    if (d->FAlignment == value)
        return;
    d->FAlignment = value;
    Invalidate();
}

void TBaseLazyTree::SetCheckImageKind(TCheckImageKind value)
{
    if (d->FCheckImageKind == value)
        return;
    d->FCheckImageKind = value;
    if (FUpdateCount == 0)
        Invalidate();
}

void TBaseLazyTree::SetNodeAlignment(TLTNodeAlignment value)
{
    if (d->FNodeAlignment == value)
        return;
    d->FNodeAlignment = value;
    Invalidate();
}

void TBaseLazyTree::SetSelectionCurveRadius(int value)
{
    value = std::max(value, 0);
    if (d->FSelectionCurveRadius == value)
        return;
    d->FSelectionCurveRadius = value;
    Invalidate();
}

void TBaseLazyTree::SetDefaultNodeHeight(int height)
{
    const int before = DefaultNodeHeight();
    LazyTreeModel::SetDefaultNodeHeight(height);
    if (DefaultNodeHeight() == before || FUpdateCount > 0 || d->m_destroyingWidget)
        return;
    UpdateScrollBars(true);
    if (FocusedNode())
        ScrollIntoView(FocusedNode(), options().SelectionOptions.contains(toCenterScrollIntoView),
                       true);
    Invalidate();
}

bool TBaseLazyTree::Assign(const TBaseLazyTree& source)
{
    // A read-only tree takes no settings from another, as it takes no other change.
    if (options().MiscOptions.contains(toReadOnly))
        return false;
    if (&source == this)
        return true;
    // Copied in this order, each through its setter. Not copied: what belongs to this tree's
    // run (offsets, focus, selection, nodes and their data, handlers) and what Qt keeps
    // elsewhere (layout, drag cursor, tab order; a pop-up menu is the handler's answer here).
    // TextMargin, EditDelay, AnimationDuration, BottomSpace, AutoExpandDelay and the button,
    // line and search settings stay as they are. The background picture, the header, the
    // image lists and the drag mode used to stay behind as well.
    SetAutoScrollDelay(source.d->FAutoScrollDelay);
    SetAutoScrollInterval(source.d->FAutoScrollInterval);
    SetBackground(source.d->FBackground);
    SetBevelEdges(source.d->FBevelEdges);
    SetBevelInner(source.d->FBevelInner);
    SetBevelKind(source.d->FBevelKind);
    SetBevelOuter(source.d->FBevelOuter);
    SetBevelWidth(source.d->FBevelWidth);
    if (source.testAttribute(Qt::WA_SetLayoutDirection))
        setLayoutDirection(source.layoutDirection());
    else
        unsetLayoutDirection();
    SetBorderStyle(source.d->FBorderStyle);
    SetBorderWidth(source.d->FBorderWidth);
    SetChangeDelay(source.ChangeDelay());
    SetCheckImageKind(source.d->FCheckImageKind);
    if (source.testAttribute(Qt::WA_SetPalette)) {
        QPalette pal = palette();
        pal.setColor(QPalette::Base, source.palette().color(QPalette::Base));
        setPalette(pal);
    } else {
        setPalette(QPalette());
    }
    d->FColors->Assign(*source.d->FColors);
    setMinimumSize(source.minimumSize());
    setMaximumSize(source.maximumSize());
    SetDefaultNodeHeight(source.DefaultNodeHeight());
    SetDefaultPasteMode(source.d->FDefaultPasteMode);
    SetDragImageKind(source.d->FDragImageKind);
    SetDragMode(source.d->FDragMode);
    setEnabled(!source.testAttribute(Qt::WA_Disabled));
    setFont(source.testAttribute(Qt::WA_SetFont) ? source.font() : QFont());
    d->FHeader->Assign(*source.d->FHeader);
    SetHintAnimation(source.d->FAnimationType);
    SetHintMode(source.d->FHintMode);
    SetHotCursor(source.d->FHotCursor);
    // The lists stay their owner's; this tree watches them as the source does.
    SetImages(source.d->FImages);
    SetIndent(source.d->FIndent);
    SetMargin(source.d->FMargin);
    SetNodeAlignment(source.d->FNodeAlignment);
    if (source.NodeDataSize() != NodeDataSize()) {
        // Existing nodes were made for the old size: they are made anew.
        const std::uint32_t count = RootNodeCount();
        Clear();
        SetNodeDataSize(source.NodeDataSize());
        SetRootNodeCount(count);
    }
    AssignOptions(source);
    SetRootNodeCount(source.RootNodeCount());
    d->FScrollBarOptions->Assign(*source.d->FScrollBarOptions);
    SetShowHint(source.d->FShowHint);
    SetStateImages(source.d->FStateImages);
    setFocusPolicy(source.focusPolicy());
    if (source.testAttribute(Qt::WA_WState_ExplicitShowHide))
        setVisible(!source.isHidden());
    SetSelectionCurveRadius(source.d->FSelectionCurveRadius);
    SetSelectionBlendFactor(source.d->FSelectionBlendFactor);
    SetEmptyListMessage(source.d->FEmptyListMessage);
    return true;
}

void TBaseLazyTree::OptionsChanged()
{
    const TLazyTreeOptionSets& now = options();
    const TLazyTreeOptionSets old = d->m_reactedOptions;
    d->m_reactedOptions = now;
    if (d->m_destroyingWidget)
        return;
    const TLTPaintOptions paintSet = now.PaintOptions - old.PaintOptions;
    const TLTPaintOptions paintCleared = old.PaintOptions - now.PaintOptions;
    const bool themed = FStates.contains(tsUseThemes);
    if (paintSet.contains(toThemeAware))
        DoStateChange({tsUseThemes});
    else if (paintCleared.contains(toThemeAware))
        DoStateChange({}, {tsUseThemes});
    // The header and the frame are drawn themed or plain as well: both take the new look now,
    // not at the next unrelated repaint.
    if (themed != FStates.contains(tsUseThemes)) {
        update();
        if (d->FHeader)
            d->FHeader->Invalidate();
    }

    const TLTMiscOptions miscChanged = (now.MiscOptions - old.MiscOptions)
                                       + (old.MiscOptions - now.MiscOptions);
    if (miscChanged.contains(toAcceptOLEDrop)) {
        setAcceptDrops(now.MiscOptions.contains(toAcceptOLEDrop));
        viewport()->setAcceptDrops(acceptDrops());
    }
    // toFullRepaintOnResize chose a window class style; Qt repaints what a resize uncovers and
    // the tree invalidates what its layout needs, so the option needs no reaction here.
    if (miscChanged.contains(toCheckSupport))
        Invalidate();

    // Without extended focus only the main column can hold the focus; a tree without header
    // columns has only the implicit column. Only a write of the selection set moves it: any
    // other set written used to pull a focus the owner had put on another column back.
    const TColumnIndex mainColumn = d->FHeader ? d->FHeader->MainColumn() : NoColumn;
    if (now.SelectionOptions != old.SelectionOptions
        && !now.SelectionOptions.contains(toExtendedFocus) && d->FFocusedColumn != mainColumn) {
        d->FFocusedColumn = mainColumn;
        Invalidate();
    }

    const TLTAutoOptions autoChanged = (now.AutoOptions - old.AutoOptions)
                                       + (old.AutoOptions - now.AutoOptions);
    if (autoChanged.contains(toAutoSpanColumns))
        Invalidate();
}

bool TBaseLazyTree::CanFocus() const
{
    // isVisible and isEnabled already answer for every parent up to the window.
    return focusPolicy() != Qt::NoFocus && isVisible() && isEnabled();
}

void TBaseLazyTree::ChangeScale(int m, int div)
{
    if (m == div || div == 0 || !options().AutoOptions.contains(toAutoChangeScale))
        return;
    const auto mulDiv = [m, div](int v) {
        return int((std::int64_t(v) * m + (div > 0 ? div : -div) / 2) / div);
    };
    // The header's height, font and column widths go with the rows.
    if (d->FHeader)
        d->FHeader->ScaleHeader(m, div);
    SetDefaultNodeHeight(mulDiv(DefaultNodeHeight()));
    SetIndent(mulDiv(d->FIndent));
}

void TBaseLazyTree::AdjustDefaultNodeHeight()
{
    if (!options().AutoOptions.contains(toAutoChangeScale))
        return;
    const int textHeight = QFontMetrics(font()).boundingRect(QStringLiteral("Tg")).height();
    if (textHeight > DefaultNodeHeight())
        SetDefaultNodeHeight(textHeight);
}

void TBaseLazyTree::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (!d->m_shownOnce) {
        d->m_shownOnce = true;
        guardedEvent("showing", [this] {
            AdjustDefaultNodeHeight();
            if (d->FHeader)
                d->FHeader->WindowCreated();
            UpdateScrollBars(true);
        });
    }
}

void TBaseLazyTree::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The rows follow the font's height, the buttons are drawn anew for it.
        guardedEvent("a font change", [this] {
            if (d->m_shownOnce)
                AdjustDefaultNodeHeight();
            PrepareBitmaps(true, false);
            // A header with ParentFont takes the tree's font.
            if (d->FHeader)
                d->FHeader->ParentFontChanged();
            Invalidate();
        });
    } else if (event->type() == QEvent::StyleChange) {
        // A new style draws other buttons; Qt restyles the window itself, where the original
        // control had to be made anew after a theme change.
        guardedEvent("a style change", [this] {
            PrepareBitmaps(true, true);
            Invalidate();
            // The header draws its sections with the tree's style: it is placed and drawn anew.
            if (d->FHeader) {
                d->FHeader->RecomputeHeaderFrame();
                d->FHeader->Invalidate();
            }
        });
    } else if (event->type() == QEvent::PaletteChange) {
        // The buttons and lines carry the palette's colours.
        guardedEvent("a palette change", [this] {
            PrepareBitmaps(true, true);
            Invalidate();
        });
    } else if (event->type() == QEvent::ThemeChange) {
        // The system's look changed: the state follows the option, and the tree takes the new
        // look once the change has settled (a theme switch arrives as a burst of changes).
        guardedEvent("a theme change", [this] {
            if (options().PaintOptions.contains(toThemeAware))
                DoStateChange({tsUseThemes});
            else
                DoStateChange({}, {tsUseThemes});
            startTimerById(ThemeChangedTimer, 500);
        });
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        // The same offset means the other end of the content now.
        guardedEvent("a layout direction change", [this] {
            columnsFollowDirection();
            UpdateScrollBars(true);
            Invalidate();
        });
    }
}

// Window hooks of the model

bool TBaseLazyTree::HandleAllocated() const { return !d->m_destroyingWidget; }

void TBaseLazyTree::StartNoticeTimer(int id, int ms)
{
    if (!d->m_destroyingWidget)
        d->m_noticeTimers[id].start(ms, this);
}

void TBaseLazyTree::StopNoticeTimer(int id)
{
    auto it = d->m_noticeTimers.find(id);
    if (it != d->m_noticeTimers.end())
        it->second.stop();
}

void TBaseLazyTree::ResetIncrementalSearch()
{
    // What was typed before a synchronous update would otherwise prefix the next key's search.
    d->FSearchBuffer.clear();
    LazyTreeModel::ResetIncrementalSearch();
}

bool TBaseLazyTree::timerActive(int id) const
{
    auto it = d->m_noticeTimers.find(id);
    return it != d->m_noticeTimers.end() && it->second.isActive();
}

void TBaseLazyTree::SetRedraw(bool on)
{
    // A tree hidden when the bracket opens keeps drawing: switched off, it stayed blank when
    // it was shown before the bracket closed. Switching back on is always safe.
    if (!on && isHidden())
        return;
    viewport()->setUpdatesEnabled(on);
}

void TBaseLazyTree::timerEvent(QTimerEvent* event)
{
    guardedEvent("a timer", [&] { timerStep(event); });
}

void TBaseLazyTree::timerStep(QTimerEvent* event)
{
    const int id = event->timerId();
    if (id == d->m_columnAnimation.timerId()) {
        d->FHeader->Columns().AnimationStep();
        return;
    }
    if (id == d->m_animation.timerId()) {
        const int elapsed = int(d->m_animationClock.elapsed());
        if (elapsed >= d->FAnimationDuration || d->m_animationHeight <= 0) {
            d->m_animation.stop();
            DoStateChange({}, {tsInAnimation});
        } else {
            d->m_animationShown = d->m_animationHeight * elapsed / d->FAnimationDuration;
        }
        viewport()->update();
        return;
    }
    for (auto& [tid, timer] : d->m_noticeTimers) {
        if (timer.timerId() != id)
            continue;
        if (tid == StructureChangeTimer || tid == ChangeTimer)
            timer.stop();
        if (tid == StructureChangeTimer && FStates.contains(tsStructureChangePending))
            DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
        else if (tid == ChangeTimer && FStates.contains(tsChangePending))
            DoChange(FLastChangedNode);
        else if (tid != StructureChangeTimer && tid != ChangeTimer)
            DoTimer(tid);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

QString TBaseLazyTree::checkConsistency() const
{
    QString error = LazyTreeModel::checkConsistency();
    if (!error.isEmpty())
        return error;
    const std::int64_t rangeY = std::int64_t(RootNode()->TotalHeight) + d->FBottomSpace
                                - RootNode()->NodeHeight;
    if (d->FRangeY != rangeY)
        return QStringLiteral("vertical range %1, the root's total height gives %2")
            .arg(d->FRangeY)
            .arg(rangeY);
    if (FUpdateCount > 0)
        return {};
    const int cw = viewport()->width();
    const int ch = viewport()->height();
    if (d->FOffsetY > 0 || d->FOffsetY < std::min<std::int64_t>(0, ch - d->FRangeY))
        return QStringLiteral("vertical offset %1 outside the range %2 in a client of %3")
            .arg(d->FOffsetY)
            .arg(d->FRangeY)
            .arg(ch);
    if (d->FOffsetX > 0 || d->FOffsetX < std::min<std::int64_t>(0, cw - d->FRangeX))
        return QStringLiteral("horizontal offset %1 outside the range %2 in a client of %3")
            .arg(d->FOffsetX)
            .arg(d->FRangeX)
            .arg(cw);
    const int effective = UseRightToLeftReading()
                              ? int(std::max<std::int64_t>(d->FRangeX + d->FOffsetX - cw, 0))
                              : -d->FOffsetX;
    if (d->FEffectiveOffsetX != effective)
        return QStringLiteral("effective horizontal offset %1, expected %2")
            .arg(d->FEffectiveOffsetX)
            .arg(effective);
    return {};
}

void TBaseLazyTree::SetMultiline(PLazyNode node, bool value)
{
    if (!node || node == RootNode() || node->has(vsMultiline) == value)
        return;
    if (value)
        node->States.include(vsMultiline);
    else
        node->States.exclude(vsMultiline);
    if (options().MiscOptions.contains(toVariableNodeHeight)) {
        node->States.exclude(vsHeightMeasured);
        MeasureItemHeight(node);
    }
    InvalidateNode(node);
}

void TBaseLazyTree::SetDisabled(PLazyNode node, bool value)
{
    if (!node || node == RootNode() || node->has(vsDisabled) == value)
        return;
    if (value)
        node->States.include(vsDisabled);
    else
        node->States.exclude(vsDisabled);
    InvalidateNode(node);
}

}  // namespace zfw
