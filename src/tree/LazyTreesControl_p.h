#pragma once
// The tree control's own state: what the window keeps beside its settings, events and hooks.
// Only the tree's sources and its tests include this, so a change here recompiles neither the
// windows that show a tree nor anything else that merely uses one.

#include "tree/LazyTreesColumns.h"
#include "tree/LazyTreesControl.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>

#include <map>

namespace zfw {

struct LazyTreePrivate {
    std::unique_ptr<TLTHeader> FHeader;
    QBasicTimer m_columnAnimation;
    // Fields in the order the control keeps them; those of later features come with them.
    TBorderStyle FBorderStyle = bsSingle;
    int FBorderWidth = 0;
    TBevelKind FBevelKind = bkNone;
    TBevelCut FBevelInner = bvRaised;
    TBevelCut FBevelOuter = bvLowered;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
    int FBevelWidth = 1;
    int FIndent = 18;
    TColumnIndex FEditColumn = NoColumn;
    TColumnIndex FFocusedColumn = NoColumn;
    TColumnIndex FCurrentHotColumn = NoColumn;
    bool FHotNodeButtonHit = false;
    int FHotCursor = 0;
    THintAnimationType FAnimationType = hatSystemDefault;
    TLTHintMode FHintMode = hmDefault;
    int FEditDelay = 1000;
    int FMargin = 4;
    int FTextMargin = 4;
    int FAnimationDuration = 200;
    bool FWantTabs = false;
    TLTNodeAlignment FNodeAlignment = naProportional;
    QString FEmptyListMessage;
    // The control's own context menu; QPointer: the tree forgets a menu that is deleted.
    QPointer<QMenu> FPopupMenu;
    TCheckImageKind FCheckImageKind = ckSystemDefault;
    const TImageList* FImages = nullptr;
    const TImageList* FStateImages = nullptr;
    // The lists above and the owner's custom check pictures are the owner's: a list destroyed
    // while the tree holds it is dropped (see SetImages).
    TImageListLink m_imagesLink;
    TImageListLink m_stateImagesLink;
    TImageListLink m_customCheckLink;
    std::shared_ptr<const TCheckImageSet> FCheckImages;
    QImage FPlusBM, FMinusBM, FHotPlusBM, FHotMinusBM, FSelectedHotPlusBM, FSelectedHotMinusBM;
    // The line pattern: a pixel is drawn where bit (x + y) % 8 of row y % 8 is clear.
    std::uint16_t FLinePattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    bool FBitmapsPrepared = false;
    QPoint FLastClickPos;
    TRect FNewSelRect;
    // The colour the pattern lines are drawn in (the text colour the caller sets).
    TColor m_lineColor = clBtnShadow;
    // The row picture a buffered pass draws each row into, kept between passes.
    QImage m_rowBuffer;
    TLTColors* FColors = nullptr;
    TLTButtonStyle FButtonStyle = bsRectangle;
    TLTButtonFillMode FButtonFillMode = fmTreeColor;
    TLTLineStyle FLineStyle = lsDotted;
    TLTLineMode FLineMode = lmNormal;
    int FSelectionCurveRadius = 0;
    std::uint8_t FSelectionBlendFactor = 128;
    TLTDrawSelectionMode FDrawSelectionMode = smDottedRectangle;
    TAlignment FAlignment = taLeftJustify;
    TLTDragImageKind FDragImageKind = diComplete;
    int FLastDragEffect = 0;
    TLTDragType FDragType = dtOLE;
    int FDragWidth = 200;
    int FDragHeight = 350;
    TScrollBarOptions* FScrollBarOptions = nullptr;
    int FAutoScrollInterval = 1;
    int FAutoScrollDelay = 1000;
    int FAutoExpandDelay = 1000;
    int FOffsetX = 0;
    int FOffsetY = 0;
    int FEffectiveOffsetX = 0;
    std::int64_t FRangeX = 0;
    std::int64_t FRangeY = 0;
    int FBottomSpace = 0;
    TLTNodeAttachMode FDefaultPasteMode = amAddChildLast;
    TLTIncrementalSearch FIncrementalSearch = isNone;
    int FSearchTimeout = 1000;
    TLTSearchDirection FSearchDirection = sdForward;
    TLTSearchStart FSearchStart = ssFocusedNode;
    // Background picture, drop mark and custom check pictures (see their accessors).
    QImage FBackground;
    TDropMode FLastDropMode = dmNowhere;
    std::optional<TImageList> FCustomCheckImages;
    // True while FCheckImages is a set a window handed in, which a kind change keeps.
    bool m_sharedCheckImages = false;
    // The kind, palette and style the check images in FCheckImages were built for.
    TCheckImageKind m_checkImagesKind = ckSystemDefault;
    qint64 m_checkImagesPalette = 0;
    const QStyle* m_checkImagesStyle = nullptr;
    // The palette, style and theme state the button pictures were drawn with: a pass redraws
    // them when one changed.
    qint64 m_buttonsPalette = 0;
    const QStyle* m_buttonsStyle = nullptr;
    bool m_buttonsThemed = false;
    TColumnIndex FHeightTrackColumn = NoColumn;
    QPoint FHeightTrackPoint;
    TRect FLastSelRect;
    Qt::KeyboardModifiers FDrawSelShiftState;
    // The column in which the last button went down (the implicit column: -1).
    TColumnIndex FClickIndex = NoColumn;
    TDragOperations FDragOperations{doCopy, doMove};
    int FHelpContext = 0;
    bool FShowHint = true;
    TLTHintData FHintData;
    QRect FLastHintRect;
    bool FHintWindowDestroyed = true;
    TLazyTreeHintWindow* m_hintWindow = nullptr;
    QString FSearchBuffer;
    std::shared_ptr<IBeeper> FBeeper = std::make_shared<QtBeeper>();
    int FBackgroundOffsetX = 0;
    int FBackgroundOffsetY = 0;
    TDragMode FDragMode = dmManual;
    int FDragThreshold = 0;
    TNodeArray FDragSelection;
    TScrollDirections FScrollDirections;
    qint64 FDragScrollStart = 0;
    bool m_dragScrollStarted = false;
    std::unique_ptr<ILTDragManager> FDragManager;
    // A tree's picture fades from its centre, drawn at 200 of 255.
    std::unique_ptr<TLTDragImage> FDragImage = std::make_unique<TLTDragImage>(200, true);
    std::unique_ptr<TLTPanningWindow> FPanningWindow;
    QString FPanningCursor;
    IDragLoop* m_dragLoop = nullptr;
    const IClock* m_dragClock = nullptr;
    // The last mouse or drag position over the client area (client coordinates); timer 4
    // scrolls from it.
    QPoint m_lastMousePos{-1, -1};
    // The effects the drag over the tree allows, for the tracking after a scroll under it.
    int m_dragAllowedEffects = 0;
    std::shared_ptr<ILTEditLink> FEditLink;
    // The node the running edit was started on (nil when none, or when it was freed).
    PLazyNode FEditNode = nullptr;
    std::function<void(QAccessibleEvent&)> m_accessibilityAnnouncer;
    QAccessibleInterface* FAccessible = nullptr;
    QAccessibleInterface* FAccessibleItem = nullptr;
    std::shared_ptr<TLTClipboardContext> FClipboardContext;
    std::uint32_t FClipboardId = 0;
    QStringList FClipboardFormats;
    std::map<int, QBasicTimer> m_noticeTimers;
    // Scroll bar values set by the tree itself must not come back as user scrolls.
    bool m_settingBars = false;
    bool m_destroyingWidget = false;
    bool m_shownOnce = false;
    // The toggle animation: the rows below the toggled node are revealed (or covered) step by
    // step from the timer, never by waiting inside the toggle.
    QBasicTimer m_animation;
    QElapsedTimer m_animationClock;
    int m_animationTop = 0;
    int m_animationHeight = 0;
    int m_animationShown = 0;
    bool m_animationExpanding = false;
    // With toAdvancedAnimatedToggle the view's scroll that follows a toggle slides too: the
    // rows are drawn moved by this many pixels times the part of the slide still to come.
    int m_animationScroll = 0;
    // Height of the rows a collapse is about to take away, taken before the counters change.
    int m_collapsingHeight = 0;
    QString m_lastHandlerError;
    // Heights measured while painting change the counters at once, but the bars and the rows
    // already painted follow after the pass (a paint must not scroll the viewport).
    bool m_heightsChangedInPaint = false;
    // The option sets as the window last reacted to them, to tell what a write changed.
    TLazyTreeOptionSets m_reactedOptions;
};

}  // namespace zfw
