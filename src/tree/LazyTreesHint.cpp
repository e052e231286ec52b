// Hints of the tree: the request on Qt's tooltip event, the hint window's size, placement, fade
// and painting, and the string and draw trees' answers.

#include "tree/LazyTreesHint.h"
#include "tree/LazyTreesControl_p.h"

#include "tree/LazyTreesColumns.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesDraw.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimerEvent>
#include <QToolTip>

#include <algorithm>

namespace zfw {

namespace {

// The fade advances about 60 times a second.
constexpr int kFadeStepMs = 16;

// Both CalcHintRect, which sizes the window, and the painting go through this cut, so the window
// is sized for exactly the text it paints. A text of kMaxHintTextLength units or fewer passes
// unchanged.
QString cutHintText(const QString& text)
{
    return text.size() > kMaxHintTextLength ? text.left(kMaxHintTextLength) : text;
}

}  // namespace

// Returns true when any side of the text and its margin lies outside the visible span.
// Horizontally the tighter of the column bounds and the client area applies. E.g. text left 10,
// width 100 and margin x 4 give right 114; with rightBound 120 and clientWidth 110 the limit is
// 110, and 110 < 114 reports the text as cut off.
bool tooltipTextCutOff(const QRect& text, QPoint margin, int leftBound, int rightBound,
                       int clientWidth, int clientHeight)
{
    // Exclusive right and bottom edges of the text with its content margin. A text whose
    // right edge lies exactly on the visible right edge is shown in full: the old rule
    // compared with the last visible pixel and so offered a tooltip for it.
    const int right = text.left() + text.width() + margin.x();
    const int bottom = text.top() + text.height() + margin.y();
    return std::min(rightBound, clientWidth) < right || text.left() < std::max(leftBound, 0)
           || clientHeight < bottom || text.top() < 0;
}

// First shrinks the hint to at most the desktop's size, then pushes it back inside one edge at a
// time. Because the size is already bounded, the later left and top moves cannot push it out over
// the right or bottom again. E.g. a 300-wide hint at x 1800 on a desktop spanning 0..1919 moves to
// x 1620.
QRect placeHintInside(const QRect& hint, const QRect& desktop)
{
    QRect r(hint.topLeft(), hint.size().boundedTo(desktop.size()));
    if (r.right() > desktop.right())
        r.moveRight(desktop.right());
    if (r.bottom() > desktop.bottom())
        r.moveBottom(desktop.bottom());
    if (r.left() < desktop.left())
        r.moveLeft(desktop.left());
    if (r.top() < desktop.top())
        r.moveTop(desktop.top());
    return r;
}

// The tree's side

void TBaseLazyTree::SetShowHint(bool value)
{
    d->FShowHint = value;
    // Turning hints off also takes down a hint that is on screen now.
    if (!value)
        CancelHint();
}

// The base answer ignores node and column: every cell gets the widget's own tool tip text, with
// the default line break style.
QString TBaseLazyTree::DoGetNodeHint(PLazyNode, TColumnIndex,
                                     TLTTooltipLineBreakStyle& lineBreakStyle)
{
    lineBreakStyle = hlbDefault;
    return toolTip();
}

QString TBaseLazyTree::DoGetNodeTooltip(PLazyNode node, TColumnIndex column,
                                        TLTTooltipLineBreakStyle& lineBreakStyle)
{
    // The qualified call keeps the base answer even when a subclass overrides DoGetNodeHint.
    return TBaseLazyTree::DoGetNodeHint(node, column, lineBreakStyle);
}

// If the handler does not set r, it stays as the caller passed it. ShowHintAt treats an empty
// rectangle as no owner-drawn hint.
void TBaseLazyTree::DoGetHintSize(PLazyNode node, TColumnIndex column, QRect& r)
{
    if (OnGetHintSize)
        OnGetHintSize(*this, node, column, r);
}

TLTHintKind TBaseLazyTree::DoGetHintKind(PLazyNode node, TColumnIndex column)
{
    // The tree's default kind applies unless the handler overwrites it for this node and column.
    TLTHintKind kind = GetDefaultHintKind();
    if (OnGetHintKind)
        OnGetHintKind(*this, node, column, kind);
    return kind;
}

void TBaseLazyTree::DoDrawHint(ICanvas& canvas, PLazyNode node, const QRect& r, TColumnIndex column)
{
    if (OnDrawHint)
        OnDrawHint(*this, canvas, node, r, column);
}

THintAnimationType TBaseLazyTree::GetHintAnimationType() const
{
    THintAnimationType type = d->FAnimationType;
    // The system default is resolved from Qt's UI effects. No tooltip animation gives none, an
    // enabled fade gives a fade, and otherwise a slide is used. Any explicit setting is returned
    // unchanged.
    if (type == hatSystemDefault) {
        if (!QApplication::isEffectEnabled(Qt::UI_AnimateTooltip))
            type = hatNone;
        else if (QApplication::isEffectEnabled(Qt::UI_FadeTooltip))
            type = hatFade;
        else
            type = hatSlide;
    }
    return type;
}

void TBaseLazyTree::hintColumnBounds(PLazyNode node, TColumnIndex column, int& left, int& right)
{
    TLazyTreeColumns& columns = d->FHeader->Columns();
    columns.GetColumnBounds(column, left, right);
    // Spanning applies only with a node, a real column, toAutoSpanColumns and a left-to-right
    // column. In that case right grows by the width of each following visible left-to-right column
    // whose cell is empty, and stops at the first column that does not qualify. E.g. a column
    // ending at 200 followed by an empty 80-wide column gives 280.
    if (!node || column < 0 || !options().AutoOptions.contains(toAutoSpanColumns)
        || columns[column].BiDiMode() != bdLeftToRight)
        return;
    // The text runs on over the following empty left-to-right cells, and so may its tooltip.
    for (TColumnIndex next = columns.GetNextVisibleColumn(column);
         next >= 0 && columns[next].BiDiMode() == bdLeftToRight && DoGetCellIsEmpty(node, next);
         next = columns.GetNextVisibleColumn(next))
        right += columns[next].Width();
}

void TBaseLazyTree::CancelHint()
{
    // An empty FLastHintRect is what ShowHintAt and the mouse-move path read as no hint showing.
    // The window is only hidden, so the next hint reuses it.
    d->FLastHintRect = QRect();
    if (d->m_hintWindow && d->m_hintWindow->isVisible())
        d->m_hintWindow->hide();
    if (FStates.contains(tsHint))
        DoStateChange({}, {tsHint});
}

bool TBaseLazyTree::ShowHintAt(QPoint clientPos)
{
    // The hint already shown stays while the mouse is inside its area; no new one starts.
    if (d->FLastHintRect.contains(clientPos) && d->m_hintWindow && d->m_hintWindow->isVisible())
        return true;

    THitInfo hit;
    GetHitTestInfoAt(clientPos.x(), clientPos.y(), true, hit);
    const bool allowed = hintAllowed(hit.HitNode);
    bool show = false;
    QRect cursorRect;
    QPoint hintPos = viewport()->mapToGlobal(clientPos);
    // Each attempt starts from empty hint data, so no owner-drawn size or default text from the
    // last hint carries over.
    d->FHintData = TLTHintData();
    // Header hints come from the header band (LazyTreesHeaderHint.cpp); the tree's own area
    // has none of them. While the header tracks, drags or scales, no node hint starts either
    // (only header hints used to wait for the header).
    if (d->FShowHint && allowed && !hintBusy() && d->FHeader->States().empty()
        && d->FHintMode != hmDefault) {
        // Any column index at or above NoColumn passes, NoColumn included.
        if (hit.HitNode && hit.HitColumn >= NoColumn) {
            const PLazyNode node = hit.HitNode;
            const TColumnIndex column = hit.HitColumn;
            // An owner-drawn hint shows only when the handler gives it a non-empty size. Other
            // kinds are accepted here and measured later by the window.
            if (DoGetHintKind(node, column) == vhkOwnerDraw) {
                DoGetHintSize(node, column, d->FHintData.HintRect);
                show = !d->FHintData.HintRect.isEmpty();
            } else {
                show = true;
            }
            if (show) {
                int leftBound = 0;
                int rightBound = 0;
                hintColumnBounds(node, column, leftBound, rightBound);
                // In tooltip mode, a single-line cell gets a tooltip only when the mouse is on its
                // text, inside the column bounds, and the text is cut off. A multiline cell gets
                // one whenever its label is hit. The text rectangle is both where the hint sits
                // and the area that keeps it alive.
                if (d->FHintMode == hmTooltip) {
                    QRect r;
                    if (!node->has(vsMultiline)) {
                        r = GetDisplayRect(node, column, true, true, true);
                        const QPoint margin = hintCellContentMargin(node, column);
                        show = column > -2 && r.contains(clientPos) && clientPos.x() >= leftBound
                               && clientPos.x() < rightBound
                               && tooltipTextCutOff(r, margin, leftBound, rightBound, clientWidth(),
                                                    clientHeight());
                    } else {
                        show = hit.HitPositions.contains(hiOnItemLabel);
                        r = GetDisplayRect(node, column, true);
                    }
                    if (show) {
                        hintPos = viewport()->mapToGlobal(r.topLeft());
                        cursorRect = r;
                    }
                } else {
                    // Otherwise the hint stays alive across the whole row height within the
                    // spanned column bounds, and the hint window starts below the row.
                    const QRect cell = GetDisplayRect(node, column, false);
                    cursorRect = QRect(QPoint(leftBound, cell.top()),
                                       QPoint(rightBound - 1, cell.bottom()));
                    // Below the row: its exclusive bottom edge, then two pixels more.
                    const int rowBottom =
                        viewport()->mapToGlobal(QPoint(0, cursorRect.bottom() + 1)).y();
                    // E.g. a row whose last pixel is at viewport y 59 maps its exclusive bottom 60
                    // to a global y of, say, 460. The hint then starts at y 462, or two pixels
                    // below the cursor if the cursor is lower.
                    hintPos.setY(std::max(hintPos.y(), rowBottom) + 2);
                }
            }
        } else if (!hit.HitNode && d->FHintMode == hmHintAndDefault) {
            // Away from any node, hmHintAndDefault shows the widget's tool tip, which stays while
            // the mouse is anywhere in the viewport.
            d->FHintData.DefaultHint = toolTip();
            show = !d->FHintData.DefaultHint.isEmpty();
            cursorRect = viewport()->rect();
        }
    }

    if (!show) {
        // Any case that shows nothing also takes down an earlier hint and clears tsHint.
        CancelHint();
        return false;
    }
    d->FHintData.Node = hit.HitNode;
    d->FHintData.Column = hit.HitColumn;
    return showHintWindow(cursorRect, hintPos, clientPos);
}

bool TBaseLazyTree::hintAllowed(PLazyNode hitNode) const
{
    // While editing, only the focused node is refused. An embedded tree needs its window or the
    // application to be active; a tree that is its own window needs focus on itself or its
    // viewport.
    if (FStates.contains(tsEditing))
        return hitNode != FFocusedNode;
    if (window() != this)
        return window()->isActiveWindow()
               || QGuiApplication::applicationState() == Qt::ApplicationActive;
    return hasFocus() || viewport()->hasFocus();
}

bool TBaseLazyTree::hintBusy() const
{
    // Any held mouse button, a pending or running drag, a selection rectangle, scrolling or
    // row-height tracking blocks new hints.
    const TLazyTreeStates busy{tsLeftButtonDown, tsMiddleButtonDown,  tsRightButtonDown,
                               tsOLEDragging,    tsOLEDragPending,    tsVCLDragging,
                               tsVCLDragPending, tsDrawSelPending,    tsDrawSelecting,
                               tsScrolling,      tsNodeHeightTracking};
    return FStates.intersects(busy);
}

TLazyTreeHintWindow* TBaseLazyTree::CreateHintWindow() { return new TLazyTreeHintWindow(this); }

bool TBaseLazyTree::showHintWindow(const QRect& cursorRect, QPoint hintPos, QPoint clientPos)
{
    d->FHintData.Tree = this;
    // The keep-alive area is recorded before the window is shown, because ActivateHint checks
    // clientPos against it.
    d->FLastHintRect = cursorRect;
    if (!d->m_hintWindow) {
        d->m_hintWindow = CreateHintWindow();
        // If CreateHintWindow gives no window, a plain one is made. The destroyed connection
        // clears the pointer, so a window deleted elsewhere is not used again.
        if (!d->m_hintWindow)
            d->m_hintWindow = new TLazyTreeHintWindow(this);
        connect(d->m_hintWindow, &QObject::destroyed, this, [this] {
            d->m_hintWindow = nullptr;
            d->FHintWindowDestroyed = true;
        });
    }
    const QScreen* screen = viewport()->screen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect size = d->m_hintWindow->CalcHintRect(desktop.width(), d->FHintData);
    // CalcHintRect returns only a size at the origin. An empty size means nothing to show, and the
    // hint is cancelled.
    if (size.isEmpty()) {
        CancelHint();
        return false;
    }
    // tsHint is set before activation. The result reports whether the window actually became
    // visible, which ActivateHint refuses once the mouse has left the area.
    DoStateChange({tsHint});
    d->m_hintWindow->ActivateHint(size.translated(hintPos), desktop, clientPos);
    return d->m_hintWindow->isVisible();
}

bool TBaseLazyTree::hintEvent(QEvent* event)
{
    // Returns true only for a tooltip event handled here, so Qt's own tooltip does not also
    // appear. Every other event goes on unchanged.
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        // The control's plain tool tip is Qt's own.
        if (d->FHintMode == hmDefault) {
            CancelHint();
            return false;
        }
        guardedEvent("a hint", [&] { ShowHintAt(help->pos()); });
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        const bool buttons = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        // Leaving the keep-alive area ends the hint.
        if (!d->FLastHintRect.isEmpty() && !d->FLastHintRect.contains(pos))
            CancelHint();
        // A tooltip over a cut-off text shows at once, without Qt's delay.
        if (d->FHintMode == hmTooltip && !buttons && d->FLastHintRect.isEmpty())
            guardedEvent("a hint", [&] { ShowHintAt(pos); });
        return false;
    }
    // Leaving, clicking or wheeling always takes the hint down and lets the event go on.
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: CancelHint(); return false;
    default: return false;
    }
}

// The hint window

TLazyTreeHintWindow::TLazyTreeHintWindow(TBaseLazyTree* tree)
    : QWidget(tree, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                        | Qt::WindowDoesNotAcceptFocus),
      m_tree(tree)
{
    // The window takes neither focus nor mouse input, so the tree keeps receiving its own mouse
    // moves and keeps its activation.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A new window clears the tree's destroyed flag. The destructor sets it, and animationStep
    // stops on it.
    tree->d->FHintWindowDestroyed = false;
}

TLazyTreeHintWindow::~TLazyTreeHintWindow()
{
    m_fade.stop();
    m_tree->d->FHintWindowDestroyed = true;
}

QFont TLazyTreeHintWindow::hintFont() const
{
    // A node tooltip uses the font its cell paints with, so the text over the cell matches it.
    // Every other hint uses Qt's tooltip font.
    if (FHintData.Node && m_tree->d->FHintMode == hmTooltip)
        return m_tree->hintTextFont(FHintData.Node, FHintData.Column);
    return QToolTip::font();
}

// The painted text is the same cut text that CalcHintRect measured.
QString TLazyTreeHintWindow::paintedText() const { return cutHintText(FHintData.HintText); }

// Copies the request into the window's own data and fills in direction, alignment, line break
// style and text. The size it returns is moved to the hint position by the tree. An empty result
// means no hint.
QRect TLazyTreeHintWindow::CalcHintRect(int maxWidth, const TLTHintData& data)
{
    if (!data.Tree)
        return {};
    // The window itself is laid out left to right. The hint's direction lives in
    // FHintData.BidiMode and is handed to the painter.
    setLayoutDirection(Qt::LeftToRight);
    FHintData = data;
    TBaseLazyTree& tree = *m_tree;
    PLazyNode node = FHintData.Node;
    // An owner-drawn size from DoGetHintSize is taken as it is.
    if (node && !FHintData.HintRect.isEmpty())
        return QRect(QPoint(0, 0), FHintData.HintRect.size());

    // A column's hint reads and aligns as the column's cells do; without header columns
    // direction and alignment are the tree's. (The column's own settings used to be ignored,
    // so a right-aligned or right-to-left column's hint came out left-aligned.)
    TLazyTreeColumns& columns = tree.d->FHeader->Columns();
    if (tree.d->FHeader->UseColumns() && columns.IsValidColumn(FHintData.Column)) {
        const TLazyTreeColumn& column = columns[FHintData.Column];
        FHintData.BidiMode = column.BiDiMode() == bdLeftToRight ? Qt::LeftToRight : Qt::RightToLeft;
        FHintData.Alignment = column.Alignment();
    } else {
        FHintData.BidiMode = tree.layoutDirection();
        FHintData.Alignment = tree.Alignment();
    }
    // Left and right are swapped for right-to-left so the painter can treat them as absolute
    // sides. E.g. a right-to-left column with taLeftJustify paints its hint text at the right.
    if (FHintData.BidiMode == Qt::RightToLeft && FHintData.Alignment != taCenter)
        FHintData.Alignment = FHintData.Alignment == taLeftJustify ? taRightJustify : taLeftJustify;

    const QFont f = hintFont();
    const QFontMetrics fm(f);
    FTextHeight = fm.height();

    // Reset before asking the tree, whose answer may set another style.
    FHintData.LineBreakStyle = hlbDefault;
    const bool tooltip = tree.d->FHintMode == hmTooltip;
    // A default hint for the empty area takes precedence over asking a node.
    if (FHintData.DefaultHint.isEmpty() && node)
        FHintData.HintText = tooltip ? tree.DoGetNodeTooltip(node, FHintData.Column,
                                                             FHintData.LineBreakStyle)
                                     : tree.DoGetNodeHint(node, FHintData.Column,
                                                          FHintData.LineBreakStyle);
    else
        FHintData.HintText = FHintData.DefaultHint;
    if (FHintData.HintText.isEmpty())
        return {};
    const QString text = cutHintText(FHintData.HintText);

    QRect r;
    // Plain hints and the default hint wrap within the screen width. The box adds the text margin
    // plus one text height to the width, and 6 pixels to the height. E.g. wrapped text of 120 x 16
    // with margin 4 and text height 16 gives 140 x 22.
    if (!node || !tooltip) {
        r = fm.boundingRect(QRect(0, 0, std::max(1, maxWidth), FTextHeight),
                            Qt::TextWordWrap | Qt::TextExpandTabs, text);
        r = QRect(0, 0, r.width() + tree.TextMargin() + FTextHeight, r.height() + 6);
        return r;
    }
    // Without a style from the handler, multiline nodes wrap and other nodes stay on one line.
    if (FHintData.LineBreakStyle == hlbDefault)
        FHintData.LineBreakStyle = node->has(vsMultiline) ? hlbForceMultiLine : hlbForceSingleLine;
    // A wrapped tooltip starts from the cell's text rectangle. It is widened to the measured text
    // plus the text margin (on both sides for right-to-left) and cut to the measured height.
    // Inside a valid column, if the result fits the row and column within two pixels and lies in
    // the viewport, no tooltip is shown.
    if (FHintData.LineBreakStyle == hlbForceMultiLine) {
        const QRect cell = tree.hintTextRect(node, FHintData.Column);
        const QRect measured = fm.boundingRect(cell, Qt::TextWordWrap, text);
        r = cell;
        if (FHintData.BidiMode == Qt::RightToLeft)
            r.setLeft(measured.left() - tree.TextMargin() + 1);
        r.setRight(measured.right() + tree.TextMargin() + 1);
        r.setBottom(measured.bottom());
        // In a column a text that is shown in full needs no tooltip.
        if (tree.d->FHeader->UseColumns() && columns.IsValidColumn(FHintData.Column)
            && r.height() <= int(node->NodeHeight) + 2
            && r.width() <= columns[FHintData.Column].Width() + 2
            && tree.viewport()->rect().adjusted(-3, -3, 3, 3).contains(r))
            return {};
    } else {
        // A single-line tooltip takes the text rectangle that ShowHintAt stored, one pixel shorter
        // when horizontal grid lines are drawn.
        r = tree.d->FLastHintRect;
        if (tree.options().PaintOptions.contains(toShowHorzGridLines))
            r.setBottom(r.bottom() - 1);
    }
    // One pixel is added on each side for the frame drawn around the text.
    r.adjust(-1, -1, 1, 1);
    return QRect(QPoint(0, 0), r.size());
}

void TLazyTreeHintWindow::ActivateHint(const QRect& rect, const QRect& desktop, QPoint clientPos)
{
    TBaseLazyTree& tree = *m_tree;
    // Nothing shows if the size is empty or the mouse has already left the area the tree recorded.
    if (rect.isEmpty() || !FHintData.Tree || !tree.d->FLastHintRect.contains(clientPos)) {
        hide();
        return;
    }
    if (tree.FStates.contains(tsInAnimation))
        tree.DoStateChange({}, {tsInAnimation});
    m_fade.stop();
    m_sliding = false;
    m_revealed = -1;
    clearMask();
    setGeometry(placeHintInside(rect, desktop));
    const THintAnimationType type = tree.GetHintAnimationType();
    setWindowOpacity(1.0);
    // An animation runs only for a resolved fade or slide with a positive duration; otherwise the
    // hint appears at once at full opacity. E.g. a duration of 200 ms gives a 200 ms slide or a
    // 400 ms fade, stepped every 16 ms.
    if ((type == hatFade || type == hatSlide) && tree.AnimationDuration() > 0) {
        m_sliding = type == hatSlide;
        // A fade runs twice as long as a slide, as the system's tooltips do.
        m_fadeDuration = m_sliding ? tree.AnimationDuration() : 2 * tree.AnimationDuration();
        m_fadeStart = tree.animationClockMs();
        if (m_sliding)
            revealRows(0);
        else
            setWindowOpacity(0.0);
        // tsInAnimation marks the run. Clearing tsCancelHintAnimation lets this run go on after an
        // earlier cancel.
        tree.DoStateChange({tsInAnimation}, {tsCancelHintAnimation});
        m_fade.start(kFadeStepMs, this);
    }
    show();
    update();
}

void TLazyTreeHintWindow::revealRows(int rows)
{
    // The slide shows the hint's own picture moving down out of its top edge: the window
    // shows only its top rows, and they paint the picture's bottom rows. (The old slide copied
    // the screen under the hint to paint the rest, which a window here cannot do.)
    rows = std::clamp(rows, 0, height());
    // Repeated calls with the same row count do nothing. The mask always keeps at least one row.
    if (rows == m_revealed)
        return;
    m_revealed = rows;
    setMask(QRegion(0, 0, width(), std::max(rows, 1)));
    update();
}

bool TLazyTreeHintWindow::animationStep()
{
    TBaseLazyTree& tree = *m_tree;
    // Progress comes from the animation clock, not a count of ticks, so late timer events do not
    // slow the animation. The run ends, clearing both states, when the window is gone, hidden or
    // without data, when the tree asks for a cancel, or when the time is up.
    const bool go = !tree.d->FHintWindowDestroyed && isVisible() && FHintData.Tree
                    && !tree.FStates.contains(tsCancelHintAnimation);
    const qint64 elapsed = tree.animationClockMs() - m_fadeStart;
    if (!go || elapsed >= m_fadeDuration) {
        stopAnimation();
        if (tree.FStates.contains(tsInAnimation) || tree.FStates.contains(tsCancelHintAnimation))
            tree.DoStateChange({}, {tsInAnimation, tsCancelHintAnimation});
        return false;
    }
    // E.g. a 400 ms fade at 100 ms gives opacity 0.25. A 200 ms slide of a 40-row hint at 50 ms
    // reveals 10 rows.
    if (m_sliding)
        revealRows(int(std::int64_t(height()) * elapsed / m_fadeDuration));
    else
        setWindowOpacity(double(elapsed) / double(m_fadeDuration));
    return true;
}

void TLazyTreeHintWindow::stopAnimation()
{
    // Leaves the window fully shown: opacity 1 and, after a slide, no mask.
    m_fade.stop();
    setWindowOpacity(1.0);
    if (m_sliding) {
        m_sliding = false;
        m_revealed = -1;
        clearMask();
        update();
    }
}

void TLazyTreeHintWindow::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_fade.timerId())
        animationStep();
    else
        QWidget::timerEvent(event);
}

void TLazyTreeHintWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hiding ends any animation and drops the hint data, so a later animation step finds no tree
    // and stops.
    stopAnimation();
    if (m_tree->FStates.contains(tsInAnimation))
        m_tree->DoStateChange({}, {tsInAnimation});
    FHintData = TLTHintData();
    m_tree->d->FHintWindowDestroyed = false;
}

void TLazyTreeHintWindow::paintEvent(QPaintEvent*)
{
    TBaseLazyTree& tree = *m_tree;
    QPainter p(this);
    // During a slide the picture is shifted up so that the revealed top rows show its bottom rows.
    // E.g. with 10 of 40 rows revealed, the shift is -30.
    if (m_sliding)
        p.translate(0, m_revealed - height());
    const QRect all = rect();
    PLazyNode node = FHintData.Node;
    // Owner-drawn hints are painted only by the handler, over the whole window and without a
    // frame.
    if (node && tree.DoGetHintKind(node, FHintData.Column) == vhkOwnerDraw) {
        QPainterCanvas canvas(p, palette());
        tree.DoDrawHint(canvas, node, all, FHintData.Column);
        return;
    }

    const QPalette pal = tree.palette();
    // toThemeAware draws the style's tooltip panel. Otherwise the window gets a tooltip-base fill
    // with a black one-pixel frame.
    if (tree.options().PaintOptions.contains(toThemeAware)) {
        QStyleOptionFrame opt;
        opt.initFrom(this);
        opt.rect = all;
        opt.palette = pal;
        style()->drawPrimitive(QStyle::PE_PanelTipLabel, &opt, &p, this);
    } else {
        p.fillRect(all, pal.color(QPalette::ToolTipBase));
        p.setPen(Qt::black);
        p.drawRect(all.adjusted(0, 0, -1, -1));
    }

    const bool tooltip = node && tree.d->FHintMode == hmTooltip;
    const QFont f = hintFont();
    p.setFont(f);
    p.setPen(pal.color(QPalette::ToolTipText));
    QRect textRect = all.adjusted(1, 1, -1, -1);
    textRect.setLeft(textRect.left() + 3);
    int flags = Qt::TextExpandTabs;
    const bool multiLine = FHintData.LineBreakStyle == hlbForceMultiLine;
    // Wrapped tooltips start at the top and single-line tooltips are centred vertically. Plain
    // hints always wrap, starting two pixels down.
    if (tooltip) {
        flags |= multiLine ? Qt::AlignTop | Qt::TextWordWrap
                           : Qt::AlignVCenter | Qt::TextSingleLine;
        if (multiLine)
            textRect.setTop(1);
    } else {
        textRect.setTop(2);
        flags |= Qt::AlignTop | Qt::TextWordWrap;
    }
    // The alignment is already mirrored for right-to-left: it is taken as it stands. (The
    // painter's direction used to mirror it once more, so a right-to-left hint showed its
    // text on the wrong side.)
    flags |= Qt::AlignAbsolute
             | (FHintData.Alignment == taRightJustify ? Qt::AlignRight
                : FHintData.Alignment == taCenter     ? Qt::AlignHCenter
                                                      : Qt::AlignLeft);
    p.setLayoutDirection(FHintData.BidiMode);
    p.drawText(textRect, flags, paintedText());
}

// The string and draw trees' answers

QString TCustomLazyStringTree::DoGetNodeHint(PLazyNode node, TColumnIndex column,
                                             TLTTooltipLineBreakStyle& lineBreakStyle)
{
    QString text = TBaseLazyTree::DoGetNodeHint(node, column, lineBreakStyle);
    // The handler sees the base text and may replace both it and the line break style.
    if (OnGetHint)
        OnGetHint(*this, node, column, lineBreakStyle, text);
    return text;
}

QString TCustomLazyStringTree::DoGetNodeTooltip(PLazyNode node, TColumnIndex column,
                                                TLTTooltipLineBreakStyle& lineBreakStyle)
{
    // Without a handler a tooltip shows the cell's text.
    if (!OnGetHint) {
        lineBreakStyle = hlbDefault;
        return GetText(node, column);
    }
    return DoGetNodeHint(node, column, lineBreakStyle);
}

QRect TCustomLazyStringTree::hintTextRect(PLazyNode node, TColumnIndex column)
{
    // Only the text rectangle from GetTextInfo is used; the font and text it also fills are
    // dropped.
    QFont f;
    QRect r;
    QString text;
    GetTextInfo(node, column, f, r, text);
    return r;
}

QFont TCustomLazyStringTree::hintTextFont(PLazyNode node, TColumnIndex column)
{
    // Paints the cell's text onto a recording canvas, starting from the tree's font. Whatever font
    // the text painting settles on is the one the hint uses.
    RecordingCanvas canvas(palette());
    canvas.setFont(font());
    DoPaintText(node, canvas, column, ttNormal);
    return canvas.font();
}

}  // namespace zfw
