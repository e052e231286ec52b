// The paint pass of the tree control: rows through one row picture, erasing, the cells with
// their lines, buttons, check boxes and images, the area below the rows, the empty-list message.

#include "common/ScopeGuard.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesUtils.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cstdlib>

namespace zfw {

namespace {

// Draws onto another canvas moved by (dx, dy): the row's own coordinates onto the target.
class OffsetCanvas final : public ICanvas {
public:
    OffsetCanvas(ICanvas& target, int dx, int dy) : m_t(target), m_dx(dx), m_dy(dy) {}
    void fillRect(const TRect& r, TColor c) override { m_t.fillRect(r.offset(m_dx, m_dy), c); }
    void frameRect(const TRect& r, TColor c) override { m_t.frameRect(r.offset(m_dx, m_dy), c); }
    void line(int x1, int y1, int x2, int y2, TColor c, int w) override
    {
        m_t.line(x1 + m_dx, y1 + m_dy, x2 + m_dx, y2 + m_dy, c, w);
    }
    void text(const TRect& r, const QString& s, int flags, TColor c) override
    {
        m_t.text(r.offset(m_dx, m_dy), s, flags, c);
    }
    void setTextBackground(TColor c) override { m_t.setTextBackground(c); }
    void setFont(const QFont& f) override { m_t.setFont(f); }
    void pushClip(const TRect& r) override { m_t.pushClip(r.offset(m_dx, m_dy)); }
    void popClip() override { m_t.popClip(); }
    TColor toRGB(TColor c) const override { return m_t.toRGB(c); }
    void styleCheckBox(const TRect& r, int checked, bool enabled, bool flat) override
    {
        m_t.styleCheckBox(r.offset(m_dx, m_dy), checked, enabled, flat);
    }
    int textWidth(const QString& s) const override { return m_t.textWidth(s); }
    int textHeight() const override { return m_t.textHeight(); }
    void patternLine(int x, int y, int length, bool horizontal, TColor c, TColor bg, int ox,
                     int oy) override
    {
        m_t.patternLine(x + m_dx, y + m_dy, length, horizontal, c, bg, ox + m_dx, oy + m_dy);
    }
    void image(int x, int y, const QImage& picture, double opacity) override
    {
        m_t.image(x + m_dx, y + m_dy, picture, opacity);
    }
    void roundRect(const TRect& r, TColor fill, TColor border, int radius) override
    {
        m_t.roundRect(r.offset(m_dx, m_dy), fill, border, radius);
    }
    void focusRect(const TRect& r) override { m_t.focusRect(r.offset(m_dx, m_dy)); }
    void tiledImage(const TRect& r, const QImage& picture, int phaseX, int phaseY) override
    {
        m_t.tiledImage(r.offset(m_dx, m_dy), picture, phaseX, phaseY);
    }
    void blendRect(const TRect& r, TColor c, int alpha) override
    {
        m_t.blendRect(r.offset(m_dx, m_dy), c, alpha);
    }
    void polygon(const std::vector<QPoint>& points, TColor c) override
    {
        std::vector<QPoint> moved(points);
        for (QPoint& p : moved)
            p += QPoint(m_dx, m_dy);
        m_t.polygon(moved, c);
    }
    void patternRect(const TRect& r, const std::array<std::uint16_t, 8>& bits, TColor c, TColor bg,
                     int ox, int oy) override
    {
        m_t.patternRect(r.offset(m_dx, m_dy), bits, c, bg, ox + m_dx, oy + m_dy);
    }

private:
    ICanvas& m_t;
    int m_dx, m_dy;
};

// Round(twice / 2) with halves going to the even neighbour (4.5 gives 4), as every rounding
// of the painting.
int halfEven(int twice)
{
    const int lower = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
    if (twice % 2 == 0)
        return lower;
    return lower % 2 == 0 ? lower : lower + 1;
}

// a * b / c rounded half away from zero, also for a negative product (a picture taller than
// its row); truncating that one put the picture a pixel low.
int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    return int((product < 0) != (c < 0) ? -magnitude : magnitude);
}

constexpr int ButtonSize = 9;
// Larger button pictures from an owner are not believed; beyond it they are a mistake.
constexpr int MaxButtonSize = 256;

// The buttons are placed by their pictures' size: an owner may draw them larger.
QSize buttonSize(const QImage& plus)
{
    return plus.isNull() ? QSize(ButtonSize, ButtonSize) : plus.size();
}

TRect intersect(const TRect& a, const TRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

}  // namespace

void TBaseLazyTree::paintEvent(QPaintEvent* event)
{
    guardedEvent("painting", [&] { paintView(event->rect()); });
    // Heights measured during the pass moved the rows below; the bars and the picture follow
    // once the pass is over.
    if (d->m_heightsChangedInPaint) {
        d->m_heightsChangedInPaint = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                guardedEvent("measuring rows", [this] {
                    InvalidateCache();
                    ScheduleCacheValidation();
                    UpdateScrollBars(true);
                    Invalidate();
                });
            },
            Qt::QueuedConnection);
    }
}

void TBaseLazyTree::paintView(const QRect& clip)
{
    QPainter painter(viewport());
    QPainterCanvas canvas(painter, palette());
    canvas.setStyle(style());
    const int rtlOffset = UseRightToLeftReading() && d->FHeader->UseColumns()
                              ? ComputeRTLOffset(true)
                              : 0;
    const TLTInternalPaintOptions options{poBackground,    poColumnColor,  poDrawFocusRect,
                                          poDrawSelection, poDrawDropMark, poGridLines};
    const TRect area = TRect::fromQRect(clip);
    if (area.isEmpty())
        return;
    const int dx = d->FEffectiveOffsetX - rtlOffset;
    const int dy = -d->FOffsetY;
    if (!d->m_animation.isActive()) {
        PaintTree(canvas, area.offset(dx, dy), QPoint(area.Left, area.Top), options);
        return;
    }
    // While a toggle animates, the rows below the toggled node are drawn shifted towards where
    // they were before: down by the part of the collapsed children not yet closed, or up by
    // the part of the new children not yet opened. With the advanced form every row is moved
    // by the part of the following scroll not yet slid.
    const int remaining = d->m_animationHeight - d->m_animationShown;
    const int shift = d->m_animationExpanding ? -remaining : remaining;
    const int extra = d->m_animationHeight > 0 ? int(std::int64_t(d->m_animationScroll) * remaining
                                                     / d->m_animationHeight)
                                               : 0;
    const int boundary = std::clamp(d->m_animationTop + extra, area.Top, area.Bottom);
    if (boundary > area.Top) {
        const TRect upper{area.Left, area.Top, area.Right, boundary};
        PaintTree(canvas, upper.offset(dx, dy - extra), QPoint(upper.Left, upper.Top), options);
    }
    // Below the toggled node's row a blank strip stands for the rows not shown yet: the place
    // of the closing children in a collapse, the part of the new children opened so far in an
    // expansion. It takes each column's own background, so that the slide does not flash a
    // colour the rows do not have.
    const int blank = d->m_animationExpanding ? d->m_animationShown : std::max(shift, 0);
    const int lowerTop = std::min(boundary + blank, area.Bottom);
    if (lowerTop > boundary) {
        const TRect strip{area.Left, boundary, area.Right, lowerTop};
        canvas.fillRect(strip, clWindow);
        if (d->FHeader->UseColumns()) {
            TLazyTreeColumns& columns = d->FHeader->Columns();
            for (TColumnIndex c = columns.GetFirstVisibleColumn(); c > NoColumn;
                 c = columns.GetNextVisibleColumn(c)) {
                int left = 0;
                int right = 0;
                columns.GetColumnBounds(c, left, right);
                if (left >= clientWidth())
                    break;
                const TLazyTreeColumn& column = columns[c];
                canvas.fillRect(TRect{std::max(left, strip.Left), strip.Top,
                                      std::min(right, strip.Right), strip.Bottom},
                                column.Options().contains(coParentColor) ? clWindow
                                                                         : column.Color());
            }
        }
    }
    if (lowerTop < area.Bottom) {
        const TRect lower{area.Left, lowerTop, area.Right, area.Bottom};
        PaintTree(canvas, lower.offset(dx, dy - extra - shift), QPoint(lower.Left, lower.Top),
                  options);
    }
}

bool TBaseLazyTree::paintsFocused() const
{
    return hasFocus() || viewport()->hasFocus() || options().PaintOptions.contains(toPopupMode);
}

TColumnIndex TBaseLazyTree::paintedFocusColumn() const
{
    if (!d->FHeader->UseColumns())
        return NoColumn;
    return d->FHeader->Columns().IsValidColumn(d->FFocusedColumn) ? d->FFocusedColumn
                                                                  : d->FHeader->MainColumn();
}

bool TBaseLazyTree::columnShowsSelection(TColumnIndex column) const
{
    return options().SelectionOptions.contains(toFullRowSelect) || column == paintedFocusColumn();
}

int TBaseLazyTree::ComputeRTLOffset(bool excludeScrollBar)
{
    // Columns narrower than the header hang from its right edge. The vertical bar sits beside
    // the viewport and the header band, never inside them, so no room is kept for it and the
    // header, the rows and the hit tests all take the same shift whether it shows or not.
    const int headerWidth = d->FHeader->HeaderRect().width();
    return int(std::max<std::int64_t>(headerWidth - d->FRangeX, 0));
}

void TBaseLazyTree::PaintTree(ICanvas& target, const TRect& window, QPoint targetPoint,
                              TLTInternalPaintOptions paintOptions)
{
    // A handler that paints the tree from inside a pass gets nothing: the pass's row picture
    // and state are in use.
    if (FStates.contains(tsPainting) || window.isEmpty())
        return;
    DoStateChange({tsPainting});
    ScopeGuard leave([this] { DoStateChange({}, {tsPainting}); });
    if (!d->FBitmapsPrepared || d->m_buttonsPalette != palette().cacheKey()
        || d->m_buttonsStyle != style() || d->m_buttonsThemed != FStates.contains(tsUseThemes))
        PrepareBitmaps(true, !d->FBitmapsPrepared);
    DoBeforePaint(target);
    const TLazyTreeOptionSets& opt = options();
    const bool buffered = !paintOptions.contains(poUnbuffered);
    // Painting straight onto a caller's canvas leaves it as it was found, also when a handler
    // throws: the tree's font (taken by the rows and the empty-list message) and a row's clip
    // used to stay on it, so the caller's next texts came out in the wrong font or not at all.
    // The bracket does not narrow the clip; the message may lie anywhere on the canvas.
    constexpr int Unbounded = 1 << 24;
    if (!buffered)
        target.pushClip(TRect{-Unbounded, -Unbounded, Unbounded, Unbounded});
    ScopeGuard restoreTarget([&] {
        if (!buffered)
            target.popClip();
    });
    const int maximumRight = int(std::max<std::int64_t>(clientWidth(), d->FRangeX));
    if (opt.PaintOptions.contains(toAlwaysHideSelection)
        || (!paintsFocused() && opt.PaintOptions.contains(toHideSelection)))
        paintOptions.exclude(poDrawSelection);
    if (opt.PaintOptions.contains(toHideFocusRect))
        paintOptions.exclude(poDrawFocusRect);
    const bool rtl = UseRightToLeftReading();
    const bool withBackground = useBackground(paintOptions);
    // The rubber band shows while the left button drags it open.
    const TRect selectionRect = NormalizeRect(d->FNewSelRect);
    const bool selecting = FStates.contains(tsDrawSelecting) && !selectionRect.isEmpty()
                           && FStates.contains(tsLeftButtonDown);

    int nodeTop = 0;
    PLazyNode node = GetNodeAt(0, window.Top, false, nodeTop);
    if (!node)
        nodeTop = window.Top;
    int rowTop = targetPoint.y() + nodeTop - window.Top;
    const int maximumBottom = targetPoint.y() + window.Height();
    while (node && rowTop < maximumBottom) {
        TLineImage lineImage;
        int selectLevel = DetermineLineImages(node, lineImage);
        const int indentSize = int(lineImage.size());
        const QSize button = buttonSize(d->FPlusBM);
        int buttonX = halfEven(d->FIndent - button.width()) + 1;
        if (!opt.PaintOptions.contains(toFixedIndent))
            buttonX += (indentSize - 1) * d->FIndent;
        if (!node->has(vsInitialized))
            InitNode(node);
        if (node->has(vsSelected) && !opt.PaintOptions.contains(toChildrenAbove))
            ++selectLevel;
        const int height = int(MeasureNodeHeight(node));
        // A row of height 0 takes no room and is not drawn.
        if (height > 0 && (selectLevel > 0 || !paintOptions.contains(poSelectedOnly))) {
            const TRect rowRect{0, 0, maximumRight, height};
            QPainter bufferPainter;
            std::unique_ptr<QPainterCanvas> bufferCanvas;
            std::unique_ptr<OffsetCanvas> rowCanvas;
            if (buffered) {
                if (d->m_rowBuffer.width() != window.Width() || d->m_rowBuffer.height() != height)
                    d->m_rowBuffer = QImage(window.Width(), height,
                                            QImage::Format_ARGB32_Premultiplied);
                bufferPainter.begin(&d->m_rowBuffer);
                bufferCanvas = std::make_unique<QPainterCanvas>(bufferPainter, palette());
                bufferCanvas->setStyle(style());
                rowCanvas = std::make_unique<OffsetCanvas>(*bufferCanvas, -window.Left, 0);
            } else {
                rowCanvas = std::make_unique<OffsetCanvas>(target, targetPoint.x() - window.Left,
                                                           rowTop);
                // Only the part of the row inside the target: the first row may start above
                // it, and on a caller's canvas (a print, a drag picture) nothing else cuts that
                // part off; it used to land over whatever the caller had drawn there.
                rowCanvas->pushClip(TRect{window.Left, std::max(0, targetPoint.y() - rowTop),
                                          window.Right, std::min(height, maximumBottom - rowTop)});
            }
            ScopeGuard rowClip([&] {
                if (!buffered)
                    rowCanvas->popClip();
            });
            ICanvas& canvas = *rowCanvas;
            canvas.setFont(font());
            TLTPaintInfo info;
            info.Canvas = &canvas;
            info.PaintOptions = paintOptions;
            info.Node = node;
            info.Column = NoColumn;
            // Lines drawn with the pattern keep their phase with the tree position.
            info.BrushOrigin = QPoint(0, -nodeTop);
            info.RightToLeft = rtl;
            info.Alignment = d->FAlignment;
            if (rtl && d->FAlignment != taCenter)
                info.Alignment = d->FAlignment == taLeftJustify ? taRightJustify : taLeftJustify;

            // Vertical positions of the row's pieces.
            int vAlign = 0;
            const TImageList* sizing = d->FImages ? d->FImages : d->FStateImages;
            if (d->FNodeAlignment == naFromBottom) {
                vAlign = height - node->Align;
            } else if (d->FNodeAlignment == naFromTop) {
                vAlign = node->Align;
            } else if (sizing) {
                vAlign = mulDiv(height - sizing->Height(), node->Align, 100) + sizing->Height() / 2;
            } else if (opt.PaintOptions.contains(toShowButtons)) {
                vAlign = mulDiv(height - button.height(), node->Align, 100) + button.height() / 2;
            } else {
                vAlign = mulDiv(height, node->Align, 100);
            }
            const int buttonY = vAlign - button.height() / 2 - button.height() % 2;

            if (!DoBeforeItemPaint(canvas, node, rowRect)) {
                EraseRow(canvas, node, TRect{window.Left, 0, window.Right, height}, withBackground,
                         paintOptions, nodeTop);
                if (d->FHeader->UseColumns()) {
                    paintColumnCells(info, window, vAlign, buttonX, buttonY, indentSize, lineImage,
                                     height);
                } else {
                    info.CellRect = rowRect;
                    if (info.CellRect.Right > window.Left)
                        PaintCell(info, window, vAlign, buttonX, buttonY, indentSize, lineImage);
                }
                DoAfterItemPaint(canvas, node, rowRect);
                if (node == FDropTargetNode && opt.PaintOptions.contains(toShowDropmark)
                    && paintOptions.contains(poDrawDropMark))
                    PaintDropMark(canvas, node, rowRect);
                // A row the owner drew shows what the owner drew, without the band.
                if (selecting)
                    PaintSelectionRectangle(canvas, selectionRect.offset(0, -nodeTop),
                                            TRect{window.Left, 0, window.Right, height});
            }
            if (buffered) {
                bufferCanvas.reset();
                bufferPainter.end();
                target.image(targetPoint.x(), rowTop, d->m_rowBuffer);
            }
        }
        rowTop += height;
        nodeTop += height;
        node = GetNextVisible(node, true);
    }
    // Below the last row the columns go on: each in its colour, with its full-height grid
    // line, the fixed ones over the scrolling ones; right of them the background.
    const auto paintColumnsBelowRows = [&](const TRect& below, int originX) {
        target.fillRect(below, clWindow);
        TLazyTreeColumns& columns = d->FHeader->Columns();
        const std::vector<TLazyTreeColumn*> visible = columns.GetVisibleColumns();
        const bool gridLines = paintOptions.contains(poGridLines)
                               && opt.PaintOptions.contains(toShowVertGridLines)
                               && opt.PaintOptions.contains(toFullVertGridLines);
        const bool autoResize = d->FHeader->Options().contains(hoAutoResize);
        const int fixedRight = d->FEffectiveOffsetX + columns.GetVisibleFixedWidth();
        OffsetCanvas canvas(target, -originX, 0);
        canvas.pushClip(below.offset(originX, 0));
        for (const bool fixedPass : {false, true})
            for (const TLazyTreeColumn* c : visible) {
                if (c->Options().contains(coFixed) != fixedPass)
                    continue;
                int left = 0;
                int right = 0;
                cellBoundsInTree(c->Index(), left, right);
                if (!fixedPass)
                    left = std::max(left, fixedRight);
                if (left >= right)
                    continue;
                const bool line = gridLines && !(autoResize && c == visible.back());
                const TColor fill = c->Options().contains(coParentColor) ? clWindow : c->Color();
                canvas.fillRect(TRect{left, below.Top, line ? right - 1 : right, below.Bottom},
                                fill);
                if (line)
                    canvas.line(right - 1, below.Top, right - 1, below.Bottom,
                                color(TLTColors::GridLineColor), 1);
            }
        canvas.popClip();
    };
    if (rowTop < maximumBottom) {
        const TRect below{targetPoint.x(), rowTop, targetPoint.x() + window.Width(), maximumBottom};
        if (!DoPaintBackground(target, below)) {
            // The canvas point (0, 0) of the target lies at this tree point.
            const QPoint origin(window.Left - targetPoint.x(), window.Top - targetPoint.y());
            if (withBackground)
                PaintBackgroundPicture(target, below, origin);
            else if (d->FHeader->UseColumns())
                paintColumnsBelowRows(below, origin.x());
            else
                target.fillRect(below, clWindow);
            if (selecting)
                PaintSelectionRectangle(target, selectionRect.offset(-origin.x(), -origin.y()),
                                        below);
        }
    }
    if (IsEmpty() && !d->FEmptyListMessage.isEmpty()) {
        target.setFont(font());
        // In the canvas's own coordinates, whatever part of the window this pass paints: a
        // partial repaint must not move the text. It scrolls with the columns that are there.
        const TRect r{d->FOffsetX + 2, 2, d->FOffsetX + clientWidth(), clientHeight() - 2};
        target.text(r, d->FEmptyListMessage,
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::AlignAbsolute,
                    clGrayText);
    }
    DoAfterPaint(target);
}

void TBaseLazyTree::EraseRow(ICanvas& canvas, PLazyNode node, TRect r, bool useBackground,
                             TLTInternalPaintOptions paintOptions, int rowTop)
{
    TColor itemColor = clWindow;
    TItemEraseAction action = eaDefault;
    DoBeforeItemErase(canvas, node, r, itemColor, action);
    const TLazyTreeOptionSets& opt = options();
    if (action == eaColor) {
        canvas.fillRect(r, itemColor);
    } else if (action == eaDefault) {
        if (useBackground) {
            PaintBackgroundPicture(canvas, r, QPoint(0, rowTop));
        } else if (paintOptions.contains(poDrawSelection)
                   && opt.SelectionOptions.contains(toFullRowSelect) && node->has(vsSelected)
                   && !opt.PaintOptions.contains(toUseBlendedSelection)) {
            if (opt.PaintOptions.contains(toShowHorzGridLines)) {
                canvas.fillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, clWindow);
                --r.Bottom;
            }
            const bool focused = paintsFocused();
            canvas.roundRect(r,
                             color(focused ? TLTColors::FocusedSelectionColor
                                           : TLTColors::UnfocusedSelectionColor),
                             color(focused ? TLTColors::FocusedSelectionBorderColor
                                           : TLTColors::UnfocusedSelectionBorderColor),
                             d->FSelectionCurveRadius);
        } else {
            canvas.fillRect(r, itemColor);
        }
    }
    DoAfterItemErase(canvas, node, r);
}

void TBaseLazyTree::DoBeforePaint(ICanvas& canvas)
{
    if (OnBeforePaint)
        OnBeforePaint(*this, canvas);
}

void TBaseLazyTree::DoAfterPaint(ICanvas& canvas)
{
    if (OnAfterPaint)
        OnAfterPaint(*this, canvas);
}

bool TBaseLazyTree::DoPaintBackground(ICanvas& canvas, const TRect& r)
{
    bool handled = false;
    if (OnPaintBackground)
        OnPaintBackground(*this, canvas, r, handled);
    return handled;
}

void TBaseLazyTree::DoBeforeItemErase(ICanvas& canvas, PLazyNode node, const TRect& itemRect,
                                      TColor& itemColor, TItemEraseAction& eraseAction)
{
    if (OnBeforeItemErase)
        OnBeforeItemErase(*this, canvas, node, itemRect, itemColor, eraseAction);
}

void TBaseLazyTree::DoAfterItemErase(ICanvas& canvas, PLazyNode node, const TRect& itemRect)
{
    if (OnAfterItemErase)
        OnAfterItemErase(*this, canvas, node, itemRect);
}

bool TBaseLazyTree::DoBeforeItemPaint(ICanvas& canvas, PLazyNode node, const TRect& itemRect)
{
    bool customDraw = false;
    if (OnBeforeItemPaint)
        OnBeforeItemPaint(*this, canvas, node, itemRect, customDraw);
    return customDraw;
}

void TBaseLazyTree::DoAfterItemPaint(ICanvas& canvas, PLazyNode node, const TRect& itemRect)
{
    if (OnAfterItemPaint)
        OnAfterItemPaint(*this, canvas, node, itemRect);
}

void TBaseLazyTree::DoAfterCellPaint(ICanvas& canvas, PLazyNode node, TColumnIndex column,
                                     const TRect& cellRect)
{
    if (OnAfterCellPaint)
        OnAfterCellPaint(*this, canvas, node, column, cellRect);
}

void TBaseLazyTree::DoBeforeCellPaint(ICanvas& canvas, PLazyNode node, TColumnIndex column,
                                      TLTCellPaintMode cellPaintMode, const TRect& cellRect,
                                      TRect& contentRect)
{
    if (!OnBeforeCellPaint)
        return;
    canvas.setFont(font());
    OnBeforeCellPaint(*this, canvas, node, column, cellPaintMode, cellRect, contentRect);
}

QPoint TBaseLazyTree::DoGetCellContentMargin(PLazyNode node, TColumnIndex column,
                                             TLTCellContentMarginType marginType)
{
    if (!OnBeforeCellPaint)
        return {0, 0};
    // A canvas of its own: whatever the handler paints while the margin is measured never
    // reaches the screen.
    RecordingCanvas canvas(palette());
    const TRect cell = TRect::fromQRect(GetDisplayRect(node, column, false));
    TRect content = cell;
    DoBeforeCellPaint(canvas, node, column, cpmGetContentMargin, cell, content);
    switch (marginType) {
    case ccmtAllSides: return {cell.Width() - content.Width(), cell.Height() - content.Height()};
    case ccmtTopLeftOnly: return {content.Left - cell.Left, content.Top - cell.Top};
    case ccmtBottomRightOnly: return {cell.Right - content.Right, cell.Bottom - content.Bottom};
    }
    return {0, 0};
}

QString TBaseLazyTree::DoGetImageText(PLazyNode node, TLTImageKind kind, TColumnIndex column)
{
    QString text;
    if (OnGetImageText)
        OnGetImageText(*this, node, kind, column, text);
    return text;
}

bool TBaseLazyTree::DoGetCellIsEmpty(PLazyNode node, TColumnIndex column)
{
    bool isEmpty = true;
    if (OnGetCellIsEmpty)
        OnGetCellIsEmpty(*this, node, column, isEmpty);
    return isEmpty;
}

void TBaseLazyTree::DoGetImageIndex(PLazyNode node, TLTImageKind kind, TColumnIndex column,
                                    bool& ghosted, int& index, const TImageList*& images)
{
    if (OnGetImageIndexEx) {
        // The handler starts from the list the painter would take, so it can read its size.
        images = kind == ikState ? d->FStateImages : d->FImages;
        OnGetImageIndexEx(*this, node, kind, column, ghosted, index, images);
    } else if (OnGetImageIndex) {
        OnGetImageIndex(*this, node, kind, column, ghosted, index);
    }
}

bool TBaseLazyTree::HasImage(PLazyNode node, TLTImageKind kind, TColumnIndex column)
{
    if (!node->has(vsInitialized))
        InitNode(node);
    bool ghosted = false;
    int index = -1;
    const TImageList* images = nullptr;
    DoGetImageIndex(node, kind, column, ghosted, index, images);
    return index >= 0;
}

QSize TBaseLazyTree::GetImageSize(PLazyNode /*node*/) const
{
    return d->FImages ? QSize(d->FImages->Width(), d->FImages->Height()) : QSize(0, 0);
}

void TBaseLazyTree::GetImageIndex(TLTPaintInfo& info, TLTImageKind kind, TLTImageInfoIndex slot,
                                  const TImageList* defaultImages)
{
    TLTCellImageInfo& image = info.ImageInfo[slot];
    image.Index = -1;
    image.Ghosted = false;
    const TImageList* chosen = nullptr;
    DoGetImageIndex(info.Node, kind, info.Column, image.Ghosted, image.Index, chosen);
    image.Images = chosen ? chosen : defaultImages;
    // An index beyond the list draws no image.
    if (!image.Images || image.Index >= image.Images->Count())
        image.Index = -1;
}

void TBaseLazyTree::AdjustImageBorder(int width, int height, bool rtl, int vAlign, TRect& r,
                                      TLTCellImageInfo& imageInfo)
{
    if (rtl) {
        imageInfo.XPos = r.Right - width;
        r.Right -= width + 2;
    } else {
        imageInfo.XPos = r.Left - 1;
        r.Left += width + 2;
    }
    imageInfo.YPos = r.Top + vAlign - height / 2;
}

void TBaseLazyTree::PaintCell(TLTPaintInfo& info, const TRect& window, int vAlign, int buttonX,
                              int buttonY, int indentSize, const TLineImage& lineImage,
                              bool mainColumn)
{
    const TLazyTreeOptionSets& opt = options();
    ICanvas& canvas = *info.Canvas;
    PLazyNode node = info.Node;
    const bool rtl = info.RightToLeft;
    // The cell under the editor shows neither the selection nor its content: the editor may
    // be narrower than the cell, and the old text beside it would read as a second value.
    const bool edited = FStates.contains(tsEditing) && node == FFocusedNode
                        && (d->FEditColumn == info.Column || !d->FHeader->UseColumns());
    if (edited)
        info.PaintOptions.exclude(poDrawSelection);
    info.NodeWidth = DoGetNodeWidth(node, info.Column);
    info.ContentRect = info.CellRect;
    if (rtl)
        info.ContentRect.Right -= d->FMargin;
    else
        info.ContentRect.Left += d->FMargin;
    for (TLTCellImageInfo& i : info.ImageInfo)
        i = TLTCellImageInfo{};
    if (opt.MiscOptions.contains(toCheckSupport) && mainColumn) {
        TLTCellImageInfo& check = info.ImageInfo[iiCheck];
        check.Index = GetCheckImage(node);
        const TImageList& list = checkImages().images();
        // A custom list without the form asked for shows no check box.
        if (check.Index >= list.Count())
            check.Index = -1;
        if (check.Index >= 0) {
            check.Images = &list;
            AdjustImageBorder(list.Width(), list.Height(), rtl, vAlign, info.ContentRect, check);
        }
    }
    if (d->FStateImages) {
        GetImageIndex(info, ikState, iiState, d->FStateImages);
        TLTCellImageInfo& state = info.ImageInfo[iiState];
        if (state.Index >= 0)
            AdjustImageBorder(state.Images->Width(), state.Images->Height(), rtl, vAlign,
                              info.ContentRect, state);
    }
    if (d->FImages || OnGetImageIndexEx) {
        GetImageIndex(info, node->has(vsSelected) ? ikSelected : ikNormal, iiNormal, d->FImages);
        TLTCellImageInfo& normal = info.ImageInfo[iiNormal];
        if (normal.Index >= 0)
            AdjustImageBorder(normal.Images->Width(), normal.Images->Height(), rtl, vAlign,
                              info.ContentRect, normal);
    }
    // Only the main column shows the tree structure; the other cells start at their margin.
    const int indent = mainColumn
                           ? d->FIndent
                                 * (opt.PaintOptions.contains(toFixedIndent) ? 1 : indentSize)
                           : 0;
    if (rtl)
        info.ContentRect.Right -= indent;
    else
        info.ContentRect.Left += indent;
    for (TLTImageInfoIndex slot : {iiNormal, iiState, iiCheck})
        info.ImageInfo[slot].XPos += rtl ? -indent : indent;

    if (info.PaintOptions.contains(poGridLines) && opt.PaintOptions.contains(toShowHorzGridLines)) {
        d->m_lineColor = color(TLTColors::GridLineColor);
        const int left = d->FLineMode == lmBands && !rtl ? info.CellRect.Left + indent
                                                         : info.CellRect.Left;
        const int right = d->FLineMode == lmBands
                              ? (rtl ? info.CellRect.Right - indent - 1 : info.CellRect.Right - 1)
                              : info.CellRect.Right;
        DrawDottedHLine(info, left, right, info.CellRect.Bottom - 1);
        --info.CellRect.Bottom;
        --info.ContentRect.Bottom;
    }
    // No line where it would double the frame: after the last column that the header
    // stretches to the edge, and where a scrolling cell ends at the client's right edge. Right
    // to left an empty cell runs into its neighbour without one.
    const auto showsVertGridLine = [&] {
        const TLazyTreeColumns& columns = d->FHeader->Columns();
        const TLazyTreeColumn& column = columns[info.Column];
        if (info.Column == columns.GetLastVisibleColumn()
            && d->FHeader->Options().contains(hoAutoResize))
            return false;
        const int rtlShift = rtl ? ComputeRTLOffset(true) : 0;
        if (!column.Options().contains(coFixed)
            && info.CellRect.Right - d->FEffectiveOffsetX + rtlShift == clientWidth())
            return false;
        return !(rtl && DoGetCellIsEmpty(node, info.Column));
    };
    if (info.Column >= 0 && info.PaintOptions.contains(poGridLines)
        && opt.PaintOptions.contains(toShowVertGridLines) && showsVertGridLine()) {
        d->m_lineColor = color(TLTColors::GridLineColor);
        const bool selectedBackground = info.PaintOptions.contains(poDrawSelection)
                                        && opt.SelectionOptions.contains(toFullRowSelect)
                                        && node->has(vsSelected)
                                        && !opt.PaintOptions.contains(toUseBlendedSelection);
        DrawDottedVLine(info, info.CellRect.Top, info.CellRect.Bottom - 1, info.CellRect.Right - 1,
                        selectedBackground);
        --info.CellRect.Right;
        --info.ContentRect.Right;
    }
    PrepareCell(info, window.Left, window.Width());
    if (mainColumn && opt.PaintOptions.contains(toShowTreeLines)
        && !(opt.PaintOptions.contains(toHideTreeLinesIfThemed) && FStates.contains(tsUseThemes)))
        PaintTreeLines(info, vAlign, opt.PaintOptions.contains(toFixedIndent) ? 1 : indentSize,
                       lineImage);
    // A node without a level of indentation has no room for a button.
    if (mainColumn && opt.PaintOptions.contains(toShowButtons) && node->has(vsHasChildren)
        && (indentSize > 0 || opt.PaintOptions.contains(toFixedIndent))
        && !(node->has(vsAllChildrenHidden) && opt.AutoOptions.contains(toAutoHideButtons)))
        PaintNodeButton(canvas, node, info.CellRect, buttonX, buttonY, rtl);
    if (info.ImageInfo[iiCheck].Index >= 0)
        PaintCheckImage(canvas, info.ImageInfo[iiCheck], node->has(vsSelected));
    if (info.ImageInfo[iiState].Index >= 0)
        PaintImage(info, iiState, false);
    if (info.ImageInfo[iiNormal].Index >= 0)
        PaintImage(info, iiNormal, true);
    if (!edited)
        DoPaintNode(info);
    DoAfterCellPaint(canvas, node, info.Column, info.CellRect);
}

void TBaseLazyTree::PrepareCell(TLTPaintInfo& info, int windowOrgX, int maxWidth)
{
    const TLazyTreeOptionSets& opt = options();
    ICanvas& canvas = *info.Canvas;
    DoBeforeCellPaint(canvas, info.Node, info.Column, cpmPaint, info.CellRect, info.ContentRect);
    TRect inner = info.ContentRect;
    if (!opt.MiscOptions.contains(toGridExtensions) && info.NodeWidth < inner.Width()) {
        switch (info.Alignment) {
        case taLeftJustify: inner.Right = inner.Left + info.NodeWidth; break;
        case taRightJustify: inner.Left = inner.Right - info.NodeWidth; break;
        case taCenter:
            inner.Left = (inner.Left + inner.Right - info.NodeWidth) / 2;
            inner.Right = inner.Left + info.NodeWidth;
            break;
        }
    }
    const bool fullRow = opt.SelectionOptions.contains(toFullRowSelect);
    const bool focused = paintsFocused();
    const bool markedColumn = columnShowsSelection(info.Column);
    if (info.PaintOptions.contains(poDrawSelection) && markedColumn) {
        TColor fill = clNone, border = clNone;
        if (info.Node == FDropTargetNode) {
            // A drop between rows shows its mark only; the node itself is filled when the drop
            // would land on it, or when it is selected anyway.
            if (d->FLastDropMode == dmOnNode || info.Node->has(vsSelected)) {
                fill = color(TLTColors::DropTargetColor);
                border = color(TLTColors::DropTargetBorderColor);
            }
        } else if (info.Node->has(vsSelected)) {
            fill = color(focused ? TLTColors::FocusedSelectionColor
                                 : TLTColors::UnfocusedSelectionColor);
            border = color(focused ? TLTColors::FocusedSelectionBorderColor
                                   : TLTColors::UnfocusedSelectionBorderColor);
        }
        TRect mark = (opt.MiscOptions.contains(toGridExtensions) || fullRow) ? info.CellRect
                                                                             : inner;
        if (fill != clNone && !mark.isEmpty()) {
            // A blended mark lets the cell's own colour and picture show through; it is the
            // only mark of a full-row selection, whose erase leaves the row plain for it.
            if (opt.PaintOptions.contains(toUseBlendedSelection)) {
                mark.Left = std::max(mark.Left, windowOrgX);
                mark.Right = std::min(mark.Right, windowOrgX + maxWidth);
                if (!mark.isEmpty())
                    canvas.blendRect(mark, fill, d->FSelectionBlendFactor);
            } else {
                // Each cell of a full-row selection is drawn again over the erased row: a drop
                // target takes its own colour there, which the erase alone never showed.
                canvas.roundRect(mark, fill, border, d->FSelectionCurveRadius);
            }
        }
    }
    if (info.PaintOptions.contains(poDrawFocusRect) && focused && info.Node == FFocusedNode
        && info.Column == paintedFocusColumn()) {
        const TRect frame = opt.MiscOptions.contains(toGridExtensions) ? info.CellRect : inner;
        canvas.focusRect(frame);
    }
}

int TBaseLazyTree::DetermineLineImages(PLazyNode node, TLineImage& lineImage)
{
    const TLazyTreeOptionSets& opt = options();
    const bool showRoot = opt.PaintOptions.contains(toShowRoot);
    const int level = int(GetNodeLevel(node));
    // One entry per level of indentation: a top-level node without root lines has none. It
    // used to get one, so its text stood an indent right of where the hit tests, the width
    // measures and the export take it, level with its own children.
    lineImage.assign(std::size_t(level) + (showRoot ? 1 : 0), ltNone);
    int selected = 0;
    for (PLazyNode run = node->Parent; run && run != RootNode(); run = run->Parent)
        if (run->has(vsSelected))
            ++selected;
    if (lineImage.empty() || !opt.PaintOptions.contains(toShowTreeLines)
        || (opt.PaintOptions.contains(toHideTreeLinesIfThemed) && FStates.contains(tsUseThemes)))
        return selected;
    const auto visibleNext = [this](PLazyNode n) {
        for (PLazyNode s = n->NextSibling; s; s = s->NextSibling)
            if (GetEffectivelyVisible(s))
                return true;
        return false;
    };
    const auto visiblePrevious = [this](PLazyNode n) {
        for (PLazyNode s = n->PrevSibling; s; s = s->PrevSibling)
            if (GetEffectivelyVisible(s))
                return true;
        return false;
    };
    const std::size_t last = lineImage.size() - 1;
    if (opt.PaintOptions.contains(toChildrenAbove)) {
        const bool top = node->Parent == RootNode();
        const bool prev = visiblePrevious(node);
        const bool more = !top || visibleNext(node);
        lineImage[last] = !prev ? (more ? ltBottomRight : ltRight)
                                : (more ? ltTopDownRight : ltTopRight);
        std::size_t i = last;
        for (PLazyNode run = node->Parent; run != RootNode() && i > 0; run = run->Parent)
            lineImage[--i] = visiblePrevious(run) ? ltTopDown : ltNone;
        return selected;
    }
    if (node->Parent != RootNode()) {
        lineImage[last] = visibleNext(node) ? ltTopDownRight : ltTopRight;
        std::size_t i = last;
        for (PLazyNode run = node->Parent; run->Parent != RootNode() && i > 0; run = run->Parent)
            lineImage[--i] = visibleNext(run) ? ltTopDown : ltNone;
    }
    if (showRoot) {
        PLazyNode top = node;
        while (top->Parent != RootNode())
            top = top->Parent;
        if (top == node) {
            const bool first = !visiblePrevious(node);
            const bool lastOne = !visibleNext(node);
            lineImage[0] = first && lastOne ? ltRight
                           : lastOne        ? ltTopRight
                           : first          ? ltBottomRight
                                            : ltTopDownRight;
        } else {
            lineImage[0] = visibleNext(top) ? ltTopDown : ltNone;
        }
    }
    return selected;
}

void TBaseLazyTree::DrawDottedHLine(const TLTPaintInfo& info, int left, int right, int top)
{
    const int a = std::min(left, right);
    const int b = std::max(left, right) + 1;
    if (d->FLineStyle == lsSolid)
        info.Canvas->fillRect(TRect{a, top, b, top + 1}, d->m_lineColor);
    else if (d->FLineStyle == lsCustomStyle)
        info.Canvas->patternRect(TRect{a, top, b, top + 1}, linePattern(), d->m_lineColor, clWindow,
                                 info.BrushOrigin.x(), info.BrushOrigin.y());
    else
        info.Canvas->patternLine(a, top, b - a, true, d->m_lineColor, clWindow,
                                 info.BrushOrigin.x(), info.BrushOrigin.y());
}

void TBaseLazyTree::DrawDottedVLine(const TLTPaintInfo& info, int top, int bottom, int left,
                                    bool useSelectedBackground)
{
    const int a = std::min(top, bottom);
    const int b = std::max(top, bottom) + 1;
    TColor background = clWindow;
    if (useSelectedBackground)
        background = color(paintsFocused() ? TLTColors::FocusedSelectionColor
                                           : TLTColors::UnfocusedSelectionColor);
    if (d->FLineStyle == lsSolid)
        info.Canvas->fillRect(TRect{left, a, left + 1, b}, d->m_lineColor);
    else if (d->FLineStyle == lsCustomStyle)
        info.Canvas->patternRect(TRect{left, a, left + 1, b}, linePattern(), d->m_lineColor,
                                 background, info.BrushOrigin.x(), info.BrushOrigin.y());
    else
        info.Canvas->patternLine(left, a, b - a, false, d->m_lineColor, background,
                                 info.BrushOrigin.x(), info.BrushOrigin.y());
}

void TBaseLazyTree::DrawLineImage(const TLTPaintInfo& info, int x, int y, int h, int vAlign,
                                  TLTLineType style, bool reverse)
{
    const int half = halfEven(d->FIndent);
    const int hx = x + half;
    const int yc = y + vAlign;
    const int yb = y + h;
    const int xe = reverse ? x : x + d->FIndent;
    const int edge = reverse ? x + d->FIndent : x;
    switch (style) {
    case ltNone: break;
    case ltBottomRight:
        DrawDottedVLine(info, yc, yb, hx, false);
        DrawDottedHLine(info, hx, xe, yc);
        break;
    case ltTopDown: DrawDottedVLine(info, y, yb, hx, false); break;
    case ltTopDownRight:
        DrawDottedVLine(info, y, yb, hx, false);
        DrawDottedHLine(info, hx, xe, yc);
        break;
    case ltRight: DrawDottedHLine(info, hx, xe, yc); break;
    case ltTopRight:
        DrawDottedVLine(info, y, yc, hx, false);
        DrawDottedHLine(info, hx, xe, yc);
        break;
    case ltLeft: DrawDottedVLine(info, y, yb, edge, false); break;
    case ltLeftBottom:
        DrawDottedVLine(info, y, yb, edge, false);
        DrawDottedHLine(info, x, x + d->FIndent, yb);
        break;
    }
}

void TBaseLazyTree::PaintTreeLines(const TLTPaintInfo& info, int vAlignment, int indentSize,
                                   const TLineImage& lineImage)
{
    const bool rtl = info.RightToLeft;
    int x = rtl ? info.CellRect.Right - d->FIndent : info.CellRect.Left;
    const int step = rtl ? -d->FIndent : d->FIndent;
    const int height = int(info.Node->NodeHeight);
    const int count = std::min<int>(indentSize, int(lineImage.size()));
    if (d->FLineMode == lmBands) {
        if (!info.PaintOptions.contains(poGridLines))
            return;
        d->m_lineColor = color(TLTColors::GridLineColor);
        TLineImage bands(lineImage.size(), ltNone);
        for (int i = count - 1; i >= 0; --i) {
            const TLTLineType l = lineImage[std::size_t(i)];
            TLTLineType derived = ltNone;
            if (i == count - 1 && info.Node->has(vsExpanded) && !info.Node->has(vsAllChildrenHidden)
                && info.Node->ChildCount > 0) {
                derived = ltLeft;
            } else if (l == ltNone || l == ltTopDown) {
                const TLTLineType deeper = i + 1 < count ? lineImage[std::size_t(i) + 1] : ltNone;
                derived = (deeper == ltNone || deeper == ltTopRight)
                              ? (i + 1 < count ? bands[std::size_t(i) + 1] : ltNone)
                              : ltLeft;
            } else if (l == ltLeft || l == ltLeftBottom) {
                derived = ltNone;
            } else {
                derived = ltLeftBottom;
            }
            bands[std::size_t(i)] = derived;
        }
        for (int i = 0; i < count; ++i, x += step) {
            int at = x;
            beforeDrawTreeLine(info.Node, i, at);
            DrawLineImage(info, at, info.CellRect.Top, height - 1, vAlignment - 1,
                          bands[std::size_t(i)], rtl);
        }
        return;
    }
    d->m_lineColor = color(TLTColors::TreeLineColor);
    for (int i = 0; i < count; ++i, x += step) {
        int at = x;
        beforeDrawTreeLine(info.Node, i, at);
        DrawLineImage(info, at, info.CellRect.Top, height, vAlignment - 1,
                      lineImage[std::size_t(i)], rtl);
    }
}

void TBaseLazyTree::PaintNodeButton(ICanvas& canvas, PLazyNode node, const TRect& r, int buttonX,
                                    int buttonY, bool rtl)
{
    const bool hot = node == FCurrentHotNode && d->FHotNodeButtonHit;
    const QImage& img = buttonImage(node->has(vsExpanded), hot, node->has(vsSelected));
    const int x = rtl ? r.Right - buttonX - img.width() : r.Left + buttonX;
    canvas.image(x, r.Top + buttonY, img);
}

const QImage& TBaseLazyTree::buttonImage(bool expanded, bool hot, bool selected) const
{
    if (expanded)
        return hot ? (selected ? d->FSelectedHotMinusBM : d->FHotMinusBM) : d->FMinusBM;
    return hot ? (selected ? d->FSelectedHotPlusBM : d->FHotPlusBM) : d->FPlusBM;
}

void TBaseLazyTree::PrepareBitmaps(bool needButtons, bool needLines)
{
    d->FBitmapsPrepared = true;
    if (needButtons) {
        d->m_buttonsPalette = palette().cacheKey();
        d->m_buttonsStyle = style();
        d->m_buttonsThemed = FStates.contains(tsUseThemes);
        const QPalette pal = palette();
        const bool themed = FStates.contains(tsUseThemes);
        // The tree's own colour, or the system's window colour whatever the tree's is.
        QColor background = pal.color(QPalette::Base);
        if (d->FButtonFillMode == fmTransparent)
            background = Qt::transparent;
        else if (d->FButtonFillMode == fmWindowColor)
            background = toQColor(clWindow, QApplication::palette());
        const QColor frame = toQColor(color(TLTColors::TreeLineColor), pal);
        const QColor stroke = pal.color(QPalette::Text);
        const auto blank = [] {
            QImage img(ButtonSize, ButtonSize, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            return img;
        };
        // The style's own branch glyph, as a themed tree view shows it. It has no box, so
        // nothing around it is filled: it used to sit on a square of the tree's colour, a
        // white patch on a highlighted full row or on a column of its own colour.
        const auto themedGlyph = [&](bool plus) {
            QImage img = blank();
            QPainter p(&img);
            QStyleOption opt;
            opt.initFrom(this);
            // Inset like the boxed button's stroke, so that the glyph keeps its margin of
            // background in the row.
            opt.rect = QRect(2, 2, ButtonSize - 4, ButtonSize - 4);
            opt.state = QStyle::State_Enabled | QStyle::State_Children;
            if (!plus)
                opt.state |= QStyle::State_Open;
            style()->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, &p, this);
            return img;
        };
        const auto make = [&](bool plus) {
            QImage img = blank();
            if (d->FButtonStyle != bsTriangle)
                img.fill(background);
            QPainter p(&img);
            const int w = ButtonSize;
            if (d->FButtonStyle == bsTriangle) {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                const QPoint down[3] = {{0, 2}, {8, 2}, {4, 6}};
                const QPoint right[3] = {{2, 0}, {6, 4}, {2, 8}};
                p.drawPolygon(plus ? right : down, 3);
            } else {
                // The shaded button: light at the top, darkening towards the bottom, like a
                // raised key.
                if (d->FButtonFillMode == fmShaded) {
                    QLinearGradient shade(0, 1, 0, w - 1);
                    shade.setColorAt(0, pal.color(QPalette::Light));
                    shade.setColorAt(1, pal.color(QPalette::Button).darker(115));
                    p.fillRect(1, 1, w - 2, w - 2, shade);
                }
                p.fillRect(0, 0, w, 1, frame);
                p.fillRect(0, w - 1, w, 1, frame);
                p.fillRect(0, 0, 1, w, frame);
                p.fillRect(w - 1, 0, 1, w, frame);
                p.fillRect(2, w / 2, w - 4, 1, stroke);
                if (plus)
                    p.fillRect(w / 2, 2, 1, w - 4, stroke);
            }
            return img;
        };
        if (OnPrepareButtonBitmaps) {
            d->FMinusBM = d->FPlusBM = d->FHotMinusBM = d->FHotPlusBM = blank();
            d->FSelectedHotMinusBM = d->FSelectedHotPlusBM = blank();
            // Separate pictures, so that the handler's drawing of one never shows in another.
            for (QImage* img : {&d->FPlusBM, &d->FHotMinusBM, &d->FHotPlusBM,
                                &d->FSelectedHotMinusBM, &d->FSelectedHotPlusBM})
                img->detach();
            QSize size(ButtonSize, ButtonSize);
            OnPrepareButtonBitmaps(*this, d->FMinusBM, d->FPlusBM, d->FHotMinusBM, d->FHotPlusBM,
                                   d->FSelectedHotMinusBM, d->FSelectedHotPlusBM, size);
            // The answered size rules: a picture the handler left at another size is cut or
            // padded (transparent) to it. An empty or absurd answer keeps the default size.
            if (size.isEmpty() || size.width() > MaxButtonSize || size.height() > MaxButtonSize)
                size = QSize(ButtonSize, ButtonSize);
            for (QImage* img : {&d->FMinusBM, &d->FPlusBM, &d->FHotMinusBM, &d->FHotPlusBM,
                                &d->FSelectedHotMinusBM, &d->FSelectedHotPlusBM}) {
                if (img->isNull()) {
                    *img = QImage(size, QImage::Format_ARGB32_Premultiplied);
                    img->fill(Qt::transparent);
                } else if (img->size() != size) {
                    *img = img->copy(QRect(QPoint(0, 0), size));
                }
                if (img->format() != QImage::Format_ARGB32_Premultiplied)
                    *img = img->convertToFormat(QImage::Format_ARGB32_Premultiplied);
            }
        } else if (themed) {
            // A themed tree shows the style's own glyph, whatever button style and fill mode
            // the owner picked for the unthemed look.
            d->FMinusBM = themedGlyph(false);
            d->FPlusBM = themedGlyph(true);
            // Only the explorer look has hot glyphs of its own; the style's are the plain ones.
            d->FHotMinusBM = d->FSelectedHotMinusBM = d->FMinusBM;
            d->FHotPlusBM = d->FSelectedHotPlusBM = d->FPlusBM;
        } else {
            d->FMinusBM = make(false);
            d->FPlusBM = make(true);
            d->FHotMinusBM = d->FSelectedHotMinusBM = d->FMinusBM;
            d->FHotPlusBM = d->FSelectedHotPlusBM = d->FPlusBM;
        }
    }
    if (needLines) {
        static constexpr std::array<std::uint16_t, 8> dotted = {0x55, 0xAA, 0x55, 0xAA,
                                                                0x55, 0xAA, 0x55, 0xAA};
        std::array<std::uint16_t, 8> bits{};
        if (d->FLineStyle != lsSolid)
            bits = dotted;
        if (d->FLineStyle == lsCustomStyle)
            DoGetLineStyle(bits);
        std::copy(bits.begin(), bits.end(), d->FLinePattern);
    }
}

void TBaseLazyTree::beforeDrawTreeLine(PLazyNode node, int index, int& x)
{
    DoBeforeDrawLineImage(node, options().PaintOptions.contains(toShowRoot) ? index : index + 1, x);
}

void TBaseLazyTree::DoBeforeDrawLineImage(PLazyNode node, int level, int& posX)
{
    if (OnBeforeDrawTreeLine)
        OnBeforeDrawTreeLine(*this, node, level, posX);
}

void TBaseLazyTree::DoGetLineStyle(std::array<std::uint16_t, 8>& bits)
{
    if (OnGetLineStyle)
        OnGetLineStyle(*this, bits);
}

std::array<std::uint16_t, 8> TBaseLazyTree::linePattern() const
{
    std::array<std::uint16_t, 8> bits{};
    std::copy(std::begin(d->FLinePattern), std::end(d->FLinePattern), bits.begin());
    return bits;
}

const TCheckImageSet& TBaseLazyTree::checkImages()
{
    // The pictures follow the kind: a set built for another kind is dropped. A set a window
    // handed in stays whatever the kind, but the owner's custom pictures always win.
    if (d->FCheckImages && !d->m_sharedCheckImages
        && (d->m_checkImagesKind != d->FCheckImageKind
            || (d->FCheckImageKind != ckCustom
                && (d->m_checkImagesPalette != palette().cacheKey()
                    || d->m_checkImagesStyle != style()))))
        d->FCheckImages.reset();
    if (d->FCheckImages && d->m_sharedCheckImages && d->FCheckImageKind == ckCustom)
        d->FCheckImages.reset();
    if (!d->FCheckImages) {
        d->m_sharedCheckImages = false;
        d->m_checkImagesKind = d->FCheckImageKind;
        d->m_checkImagesPalette = palette().cacheKey();
        d->m_checkImagesStyle = style();
        d->FCheckImages = GetCheckImageListFor(d->FCheckImageKind);
        if (!d->FCheckImages)
            d->FCheckImages = std::make_shared<TCheckImageSet>(
                d->FCustomCheckImages ? *d->FCustomCheckImages : TImageList(0, 0));
    }
    return *d->FCheckImages;
}

std::shared_ptr<const TCheckImageSet> TBaseLazyTree::GetCheckImageListFor(TCheckImageKind kind)
{
    if (kind == ckCustom)
        return nullptr;
    if (kind != ckSystemDefault && kind != ckSystemFlat)
        return std::make_shared<TCheckImageSet>(kind, palette());
    return std::make_shared<TCheckImageSet>(style(), palette(), kind == ckSystemFlat);
}

void TBaseLazyTree::SetCursorBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TBaseLazyTree::SetCheckImageSet(std::shared_ptr<const TCheckImageSet> images)
{
    d->FCheckImages = std::move(images);
    d->m_sharedCheckImages = d->FCheckImages != nullptr;
    Invalidate();
}

void TBaseLazyTree::SetCustomCheckImages(const TImageList* images)
{
    if (images)
        d->FCustomCheckImages = *images;
    else
        d->FCustomCheckImages.reset();
    // The owner's list going away takes its pictures with it: the check boxes fall back to
    // the system's.
    d->m_customCheckLink.watch(
        images,
        [this] {
            d->FCustomCheckImages.reset();
            d->FCheckImages.reset();
            d->FCheckImageKind = ckSystemDefault;
            if (!d->m_destroyingWidget)
                Invalidate();
        },
        [this, images] {
            // The tree draws from its own copy of the owner's pictures: take them again.
            d->FCustomCheckImages = *images;
            if (d->FCheckImageKind == ckCustom)
                d->FCheckImages.reset();
            imageListChanged();
        });
    if (d->FCheckImageKind == ckCustom)
        d->FCheckImages.reset();
    Invalidate();
}

int TBaseLazyTree::GetCheckImage(PLazyNode node)
{
    const bool enabled = !node->has(vsDisabled) && isEnabled();
    return LazyTreeModel::GetCheckImage(node->CheckType, node->CheckState, enabled,
                                        node == FCurrentHotNode);
}

void TBaseLazyTree::PaintCheckImage(ICanvas& canvas, const TLTCellImageInfo& info, bool selected)
{
    if (!info.Images)
        return;
    // The foreground colour of a selected picture only tints blended pictures; check pictures
    // are drawn plain, selected or not.
    Q_UNUSED(selected);
    const int index = info.Index;
    if (FStates.contains(tsUseThemes) && d->FCheckImageKind == ckSystemDefault && index >= 21
        && index <= 24) {
        // The themed push button: the style's button face, normal, hot, pressed or disabled.
        const int size = std::max(info.Images->Width(), 1);
        QImage face(size, size, QImage::Format_ARGB32_Premultiplied);
        face.fill(Qt::transparent);
        QPainter p(&face);
        QStyleOptionButton opt;
        opt.palette = palette();
        opt.rect = QRect(0, 0, size, size);
        opt.state = index == 24 ? QStyle::State_None : QStyle::State_Enabled;
        opt.state |= index == 23 ? QStyle::State_Sunken : QStyle::State_Raised;
        if (index == 22)
            opt.state |= QStyle::State_MouseOver;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, this);
        p.end();
        canvas.image(info.XPos, info.YPos, face);
        // A bare face gives no hint of what it does: the utility list's downward arrow (the
        // one the themed header uses) marks it as a button that opens something. The arrow's
        // square is centred on the face, whose size follows the style.
        const int shift = (size - THeaderUtilityImages::Size) / 2;
        canvas.image(info.XPos + shift, info.YPos + shift,
                     Header().utilityImages().image(THeaderUtilityImages::SortDescendingThemed));
        return;
    }
    canvas.image(info.XPos, info.YPos, info.Images->image(index));
}

void TBaseLazyTree::PaintImage(TLTPaintInfo& info, TLTImageInfoIndex slot, bool doOverlay)
{
    const TLTCellImageInfo& image = info.ImageInfo[slot];
    if (!image.Images)
        return;
    const TLazyTreeOptionSets& opt = options();
    const bool cut = info.Node->has(vsCutOrCopy) && FStates.contains(tsCutPending);
    const bool focused = paintsFocused() || opt.PaintOptions.contains(toGhostedIfUnfocused);
    const TLTCellImageInfo* overlay = nullptr;
    if (doOverlay) {
        GetImageIndex(info, ikOverlay, iiOverlay, d->FImages);
        const TLTCellImageInfo& o = info.ImageInfo[iiOverlay];
        if (o.Index >= 0 && o.Images && !(o.Index == image.Index && o.Images == image.Images))
            overlay = &o;
    }
    TImageDrawStyle style;
    // The low overlay numbers name one of the drawn list's overlay masks, drawn like the image.
    if (overlay && overlay->Index <= 14)
        style.Overlay = overlay->Index + 1;
    style.Blend50 = opt.PaintOptions.contains(toUseBlendedImages) && focused
                    && (image.Ghosted || cut
                        || (info.Node->has(vsSelected)
                            && !opt.SelectionOptions.contains(toFullRowSelect)
                            && !opt.MiscOptions.contains(toGridExtensions)));
    // A half-blended picture takes the highlight's colour on a selected node, the tree's own
    // colour otherwise (a ghosted or cut picture fades towards the tree).
    style.BlendColor = info.Node->has(vsSelected) && !image.Ghosted
                           ? palette().color(QPalette::Highlight)
                           : BackGroundColor();
    const bool enabled = !info.Node->has(vsDisabled) && isEnabled();
    DrawImageEnabled(*image.Images, image.Index, *info.Canvas, image.XPos, image.YPos, style,
                     enabled);
    // Higher ones are a second image of the overlay's list, never half blended.
    if (overlay && overlay->Index > 14)
        DrawImageEnabled(*overlay->Images, overlay->Index, *info.Canvas, image.XPos, image.YPos, {},
                         enabled);
}

bool TBaseLazyTree::useBackground(TLTInternalPaintOptions paintOptions) const
{
    return options().PaintOptions.contains(toShowBackground) && paintOptions.contains(poBackground)
           && !d->FBackground.isNull();
}

void TBaseLazyTree::PaintBackgroundPicture(ICanvas& canvas, const TRect& area, QPoint origin)
{
    if (area.isEmpty())
        return;
    if (options().PaintOptions.contains(toStaticBackground)) {
        // Once, at the offsets of the client area, whatever the scroll position.
        canvas.fillRect(area, clWindow);
        const int x = d->FBackgroundOffsetX + d->FEffectiveOffsetX - origin.x();
        const int y = d->FBackgroundOffsetY - d->FOffsetY - origin.y();
        canvas.pushClip(area);
        canvas.image(x, y, d->FBackground);
        canvas.popClip();
        return;
    }
    // Tiled in tree coordinates, so the tiles move with the content. The fill first: a tile
    // with transparent parts shows the window colour, not what the row picture held before.
    const int w = d->FBackground.width();
    const int h = d->FBackground.height();
    const int phaseX = int(((std::int64_t(area.Left) + origin.x() + d->FBackgroundOffsetX) % w + w)
                           % w);
    const int phaseY = int(((std::int64_t(area.Top) + origin.y() + d->FBackgroundOffsetY) % h + h)
                           % h);
    if (d->FBackground.hasAlphaChannel())
        canvas.fillRect(area, clWindow);
    canvas.tiledImage(area, d->FBackground, phaseX, phaseY);
}

void TBaseLazyTree::SetBackground(const QImage& picture)
{
    d->FBackground = picture;
    Invalidate();
}

void TBaseLazyTree::SetDropTargetNode(PLazyNode node)
{
    if (node == RootNode())
        node = nullptr;
    if (node == FDropTargetNode)
        return;
    PLazyNode old = FDropTargetNode;
    FDropTargetNode = node;
    if (old)
        InvalidateNode(old);
    if (node)
        InvalidateNode(node);
}

void TBaseLazyTree::SetDropTarget(PLazyNode node, TDropMode mode)
{
    if (node == RootNode())
        node = nullptr;
    const TDropMode newMode = node ? mode : dmNowhere;
    if (newMode != d->FLastDropMode && node && node == FDropTargetNode)
        InvalidateNode(node);
    d->FLastDropMode = newMode;
    SetDropTargetNode(node);
}

void TBaseLazyTree::PaintDropMark(ICanvas& canvas, PLazyNode, const TRect& r)
{
    const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
    if (d->FLastDropMode == dmAbove)
        canvas.polygon({{l + 2, t},
                        {rt - 2, t},
                        {rt - 2, t + 6},
                        {rt - 6, t + 2},
                        {l + 6, t + 2},
                        {l + 2, t + 6}},
                       color(TLTColors::DropMarkColor));
    else if (d->FLastDropMode == dmBelow)
        canvas.polygon({{l + 2, b - 1},
                        {rt - 2, b - 1},
                        {rt - 2, b - 8},
                        {rt - 7, b - 3},
                        {l + 7, b - 3},
                        {l + 2, b - 8}},
                       color(TLTColors::DropMarkColor));
}

void TBaseLazyTree::PaintSelectionRectangle(ICanvas& canvas, const TRect& selectionRect,
                                            const TRect& rowRect)
{
    const TRect inside = intersect(selectionRect, rowRect);
    if (inside.isEmpty())
        return;
    canvas.pushClip(rowRect);
    if (d->FDrawSelectionMode == smBlendedRectangle || FStates.contains(tsUseThemes)) {
        canvas.blendRect(inside, color(TLTColors::SelectionRectangleBlendColor),
                         d->FSelectionBlendFactor);
        canvas.frameRect(selectionRect, color(TLTColors::SelectionRectangleBorderColor));
    } else {
        canvas.focusRect(selectionRect);
    }
    canvas.popClip();
}

void TBaseLazyTree::imageListChanged()
{
    if (!d->m_destroyingWidget && !isDestroying())
        Invalidate();
}

void TBaseLazyTree::SetImages(const TImageList* images)
{
    d->FImages = images;
    d->m_imagesLink.watch(
        images,
        [this] {
            d->FImages = nullptr;
            if (!d->m_destroyingWidget)
                Invalidate();
        },
        [this] { imageListChanged(); });
    Invalidate();
}

void TBaseLazyTree::SetStateImages(const TImageList* images)
{
    d->FStateImages = images;
    d->m_stateImagesLink.watch(
        images,
        [this] {
            d->FStateImages = nullptr;
            if (!d->m_destroyingWidget)
                Invalidate();
        },
        [this] { imageListChanged(); });
    Invalidate();
}

void TBaseLazyTree::SetLineStyle(TLTLineStyle value)
{
    if (d->FLineStyle == value)
        return;
    d->FLineStyle = value;
    PrepareBitmaps(false, true);
    Invalidate();
}

void TBaseLazyTree::SetLineMode(TLTLineMode value)
{
    if (d->FLineMode == value)
        return;
    d->FLineMode = value;
    Invalidate();
}

void TBaseLazyTree::SetButtonStyle(TLTButtonStyle value)
{
    if (d->FButtonStyle == value)
        return;
    d->FButtonStyle = value;
    PrepareBitmaps(true, false);
    Invalidate();
}

void TBaseLazyTree::SetButtonFillMode(TLTButtonFillMode value)
{
    if (d->FButtonFillMode == value)
        return;
    d->FButtonFillMode = value;
    PrepareBitmaps(true, false);
    Invalidate();
}

void TBaseLazyTree::SetDrawSelectionMode(TLTDrawSelectionMode value)
{
    d->FDrawSelectionMode = value;
    Invalidate();
}

}  // namespace zfw
