// The header model: properties, height rules, main and sort column, repainting, hit tests and
// the group operations on column widths.

#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesControl_p.h"

#include "tree/LazyTreesControl.h"

#include <QFontMetrics>
#include <QMargins>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zfw {

// The header takes the tree's font at construction. A change to the fixed-area constraints is
// applied at once only when the tree already has a window; otherwise hsNeedScaling records it and
// WindowCreated applies it later.
TLTHeader::TLTHeader(TBaseLazyTree& owner) : FOwner(&owner), FFixedAreaConstraints(this)
{
    FColumns = std::make_unique<TLazyTreeColumns>(*this);
    FDragImage = std::make_unique<TLTDragImage>(140, false);
    FDragImage->SetPreBlendBias(-50);
    FFont = owner.font();
    FFixedAreaConstraints.OnChange = [this](TLTFixedAreaConstraints&) {
        if (treeHasWindow())
            RescaleFixedArea();
        else
            FStates.include(hsNeedScaling);
    };
    createWidget();
}

TLTHeader::~TLTHeader()
{
    // The columns are destroyed before the widget and the bar spacer are deleted.
    FColumns.reset();
    // The widget is a child of the tree and goes with it; it must not call back into a
    // header that is gone.
    delete m_widget;
    delete m_barSpacer;
}

bool TLTHeader::treeHasWindow() const
{
    // Before its first show the tree's viewport still has its default size, so a height or
    // fixed area clamped against it would be lost; both wait for the window (WindowCreated).
    return FOwner->HandleAllocated() && FOwner->testAttribute(Qt::WA_WState_Created);
}

// Runs the rescale that SetHeight or a constraint change put off while the tree had no window,
// then refits the auto-size column if hoAutoResize is set.
void TLTHeader::WindowCreated()
{
    if (FStates.contains(hsNeedScaling))
        RescaleFixedArea();
    if (FOptions.contains(hoAutoResize))
        FColumns->FitAutoSizeColumn(false);
}

// The flags are added first and then removed, so a flag that appears in both sets ends up cleared.
void TLTHeader::SetStates(THeaderStates add, THeaderStates remove)
{
    FStates.include(add);
    FStates.exclude(remove);
}

// Properties

void TLTHeader::SetAutoSizeIndex(TColumnIndex value)
{
    if (value == FAutoSizeIndex)
        return;
    FAutoSizeIndex = value;
    if (FOptions.contains(hoAutoResize))
        FColumns->FitAutoSizeColumn(false);
}

void TLTHeader::SetBackground(TColor value)
{
    if (value == FBackgroundColor)
        return;
    FBackgroundColor = value;
    Invalidate();
}

// The new default is clamped into [FMinHeight, FMaxHeight]. The header follows it only while its
// height still equals the old default, so a height that was set explicitly stays. For example,
// with default 19 and height 19, a new default of 24 calls SetHeight(24). FDefaultHeight is
// updated after the comparison so that the comparison uses the old default.
void TLTHeader::SetDefaultHeight(int value)
{
    value = std::min(std::max(value, FMinHeight), FMaxHeight);
    if (FHeight == FDefaultHeight)
        SetHeight(value);
    FDefaultHeight = value;
}

void TLTHeader::SetFont(const QFont& font)
{
    FFont = font;
    FParentFont = false;
    fontChanged();
}

void TLTHeader::SetFontColor(TColor value)
{
    if (value == FFontColor)
        return;
    FFontColor = value;
    Invalidate();
}

// With toAutoChangeScale the height grows to the font's line height plus one and a half times the
// largest column spacing, and it never shrinks. For example, a line height of 16 and spacing 4
// give 16 + 4 + 2 = 22.
void TLTHeader::fontChanged()
{
    if (FOwner->options().AutoOptions.contains(toAutoChangeScale)) {
        int spacing = 0;
        for (int i = 0; i < FColumns->Count(); ++i)
            spacing = std::max(spacing, FColumns->Items(i).Spacing());
        // The height of the text extent of "Q" is the font's line height (ascent plus
        // descent), not the letter's ink, which reaches a pixel further.
        const int textHeight = QFontMetrics(FFont).height();
        SetHeight(std::max(FHeight, textHeight + spacing + spacing / 2));
    }
    Invalidate();
}

// Without a window the raw value is stored unclamped and hsNeedScaling is set, so RescaleFixedArea
// clamps it once the window exists.
void TLTHeader::SetHeight(int value)
{
    TBaseLazyTree& tree = *FOwner;
    if (!treeHasWindow()) {
        FHeight = value;
        FStates.include(hsNeedScaling);
        return;
    }
    const int maxPercent = FFixedAreaConstraints.Get(TLTFixedAreaConstraints::MaxHeightPercent);
    const int minPercent = FFixedAreaConstraints.Get(TLTFixedAreaConstraints::MinHeightPercent);
    // The percentage limits are taken of the client height plus the current header height. For
    // example, a client height of 280 with a header of 20 gives 300, and a 10% maximum allows 30
    // pixels.
    const int total = tree.clientHeight() + FHeight;
    const int maxLim = total * maxPercent / 100;
    const int minLim = total * minPercent / 100;
    // A percentage ceiling may lower the minimum height and a percentage floor may raise the
    // maximum. The floor and then the ceiling are applied last, so the ceiling wins when the two
    // conflict. For example, with min 10, max 100 and maxLim 30, a value of 50 becomes 30.
    const int lower = maxPercent > 0 ? std::min(maxLim, FMinHeight) : FMinHeight;
    const int upper = minPercent > 0 ? std::max(minLim, FMaxHeight) : FMaxHeight;
    value = std::min(std::max(lower, value), upper);
    if (minPercent > 0)
        value = std::max(value, minLim);
    if (maxPercent > 0)
        value = std::min(value, maxLim);
    if (value == FHeight)
        return;
    FHeight = value;
    // While hsScaling is set, RescaleFixedArea recomputes the frame itself after this call, so the
    // frame is not recomputed here.
    if (!FStates.contains(hsScaling))
        RecomputeHeaderFrame();
    tree.Invalidate();
    Invalidate();
}

QMenu* TLTHeader::PopupMenu() const { return FPopupMenu; }

void TLTHeader::SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }

// Only a different list re-links. The first watch callback drops the pointer and repaints. The
// second repaints only while the tree is not being destroyed.
void TLTHeader::SetImages(const TImageList* images)
{
    if (images == FImages)
        return;
    FImages = images;
    m_imagesLink.watch(
        images,
        [this] {
            FImages = nullptr;
            Invalidate();
        },
        [this] {
            if (!FOwner->isDestroying())
                Invalidate();
        });
    Invalidate();
}

void TLTHeader::SetMainColumn(TColumnIndex value)
{
    const int count = FColumns->Count();
    // The index is clamped into the existing columns, and NoColumn is used when there are none.
    // For example, with 3 columns a value of 7 becomes 2.
    value = count == 0 ? NoColumn : std::clamp(value, 0, count - 1);
    if (value == FMainColumn)
        return;
    FMainColumn = value;
    TBaseLazyTree& tree = *FOwner;
    tree.MainColumnChanged();
    // Without toExtendedFocus the focused column always follows the main column.
    if (!tree.options().SelectionOptions.contains(toExtendedFocus))
        tree.d->FFocusedColumn = value;
    tree.Invalidate();
}

void TLTHeader::SetMaxHeight(int value)
{
    // The maximum never drops below the minimum. SetHeight then clamps the current height into the
    // new range.
    FMaxHeight = std::max(value, FMinHeight);
    SetHeight(FHeight);
}

void TLTHeader::SetMinHeight(int value)
{
    // The minimum is kept within [0, FMaxHeight], so the two limits never cross.
    FMinHeight = std::min(std::max(value, 0), FMaxHeight);
    SetHeight(FHeight);
}

void TLTHeader::SetOptions(TLTHeaderOptions value)
{
    const TLTHeaderOptions old = FOptions;
    FOptions = value;
    TBaseLazyTree& tree = *FOwner;
    // The auto-size column is refitted only when the hoAutoResize flag actually flips and there
    // are columns to fit.
    const bool autoResizeChanged = old.contains(hoAutoResize) != value.contains(hoAutoResize);
    if (autoResizeChanged && FColumns->Count() > 0) {
        FColumns->FitAutoSizeColumn(false);
        if (tree.HandleAllocated()) {
            tree.UpdateHorizontalScrollBar(false);
            if (value.contains(hoAutoResize))
                tree.Invalidate();
        }
    }
    // Without a handle the visibility change is not applied here. RecomputeHeaderFrame checks for
    // a handle as well.
    if (!tree.HandleAllocated())
        return;
    if (old.contains(hoVisible) != value.contains(hoVisible))
        RecomputeHeaderFrame();
    Invalidate();
    tree.Invalidate();
}

void TLTHeader::SetParentFont(bool value)
{
    if (value == FParentFont)
        return;
    FParentFont = value;
    // Turning the flag off keeps the current font. Turning it on copies the tree's font and reruns
    // the height rule.
    if (value) {
        FFont = FOwner->font();
        fontChanged();
    }
}

void TLTHeader::ParentFontChanged()
{
    if (!FParentFont)
        return;
    FFont = FOwner->font();
    fontChanged();
}

void TLTHeader::SetSortDirection(TSortDirection value)
{
    if (value == FSortDirection)
        return;
    FSortDirection = value;
    Invalidate();
    // The direction is stored and repainted before the tree may be re-sorted with it.
    sortTreeIfAuto();
}

void TLTHeader::sortTreeIfAuto()
{
    TBaseLazyTree& tree = *FOwner;
    // The tree is sorted only when auto-sort or click-to-sort is enabled and no update is in
    // progress (UpdateCount is 0).
    if ((tree.options().AutoOptions.contains(toAutoSort)
         || FOptions.contains(hoHeaderClickAutoSort))
        && tree.UpdateCount() == 0)
        tree.SortTree(FSortColumn, FSortDirection, true);
}

void TLTHeader::ApplySortColumn(TColumnIndex value)
{
    // The value is clamped into [NoColumn, last column]. Both the old and the new sort column are
    // repainted so that their sort marks change.
    value = std::clamp(value, NoColumn, FColumns->Count() - 1);
    if (value == FSortColumn)
        return;
    Invalidate(FSortColumn);
    FSortColumn = value;
    Invalidate(FSortColumn);
    sortTreeIfAuto();
}

void TLTHeader::SetStyle(TLTHeaderStyle value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    Invalidate();
}

// Operations

bool TLTHeader::AllowFocus(TColumnIndex column) const
{
    // An invalid index never allows the focus.
    return FColumns->IsValidColumn(column)
           && FColumns->Items(column).Options().contains(coAllowFocus);
}

void TLTHeader::Assign(const TLTHeader& source)
{
    SetAutoSizeIndex(source.FAutoSizeIndex);
    SetBackground(source.FBackgroundColor);
    FColumns->Assign(*source.FColumns);
    // Replacing the columns forgets the auto-size index; it names one of the new columns.
    SetAutoSizeIndex(source.FAutoSizeIndex);
    SetFont(source.FFont);
    SetFontColor(source.FFontColor);
    // The constraints are copied directly, and RescaleFixedArea at the end applies them together
    // with the copied height.
    FFixedAreaConstraints.Assign(source.FFixedAreaConstraints);
    SetHeight(source.FHeight);
    SetImages(source.FImages);
    SetMainColumn(source.MainColumn());
    SetOptions(source.FOptions);
    SetParentFont(source.FParentFont);
    FPopupMenu = source.FPopupMenu;
    SetSortColumn(source.FSortColumn);
    SetSortDirection(source.FSortDirection);
    SetStyle(source.FStyle);
    RescaleFixedArea();
}

void TLTHeader::DoBeforeAutoFitColumn(TColumnIndex column, TSmartAutoFitType& smartAutoFitType,
                                      bool& allowed)
{
    if (FOwner->OnBeforeAutoFitColumn)
        FOwner->OnBeforeAutoFitColumn(*this, column, smartAutoFitType, allowed);
}

void TLTHeader::DoAfterAutoFitColumn(TColumnIndex column)
{
    if (FOwner->OnAfterAutoFitColumn)
        FOwner->OnAfterAutoFitColumn(*this, column);
}

void TLTHeader::AutoFitColumns(bool animated, TSmartAutoFitType smartAutoFitType, int rangeStartCol,
                               int rangeEndCol)
{
    // The range is given in display positions, not column indices, and a negative end means the
    // last position. For example, with 5 columns, (0, -1) walks positions 0 to 4.
    const int last = FColumns->Count() - 1;
    rangeStartCol = std::max(rangeStartCol, 0);
    rangeEndCol = rangeEndCol < 0 ? last : std::min(rangeEndCol, last);
    if (rangeStartCol > rangeEndCol)
        return;
    TBaseLazyTree& tree = *FOwner;
    tree.BeginOperation(okAutoFitColumns);
    // The guard's destructor ends the operation on every exit from this method, including the
    // early continues and an exception.
    struct EndOperation {
        TBaseLazyTree& tree;
        ~EndOperation() { tree.EndOperation(okAutoFitColumns); }
    } end{tree};
    if (tree.OnBeforeAutoFitColumns)
        tree.OnBeforeAutoFitColumns(*this, smartAutoFitType);
    for (int p = rangeStartCol; p <= rangeEndCol; ++p) {
        const TColumnIndex index = FColumns->ColumnFromPosition(TColumnPosition(p));
        if (index < 0)
            continue;
        TLazyTreeColumn& column = FColumns->Items(index);
        // Hidden or non-resizable columns are never fitted. The before-handler may veto a single
        // column, and a canceled operation skips all remaining columns.
        if (!column.Options().containsAll({coResizable, coVisible}))
            continue;
        bool allowed = true;
        TSmartAutoFitType localType = smartAutoFitType;
        DoBeforeAutoFitColumn(index, localType, allowed);
        if (!allowed || tree.OperationCanceled())
            continue;
        const bool smart = smartAutoFitType == smaAllColumns
                           || (smartAutoFitType == smaUseColumnOption
                               && column.Options().contains(coSmartResize));
        const int width = tree.GetMaxColumnWidth(index, smart);
        if (animated)
            FColumns->AnimatedResize(index, width);
        else
            column.SetWidth(width);
        DoAfterAutoFitColumn(index);
    }
    if (tree.OnAfterAutoFitColumns)
        tree.OnAfterAutoFitColumns(*this);
}

int TLTHeader::ResizeColumns(int changeBy, TColumnIndex rangeStartCol, TColumnIndex rangeEndCol,
                             TLTColumnOptions options)
{
    // Spreads changeBy pixels over the columns in the index range that carry all the given
    // options, keeping each column within its min or max width. It works on copies of the widths,
    // applies them at the end, and returns the signed total actually applied.
    if (changeBy == 0)
        return 0;
    rangeStartCol = std::max(rangeStartCol, 0);
    rangeEndCol = std::min(rangeEndCol, FColumns->Count() - 1);
    if (rangeStartCol > rangeEndCol)
        return 0;
    const bool grow = changeBy > 0;
    const int step = grow ? 1 : -1;
    // Growing starts from the first column of the range and shrinking from the last, which decides
    // who gets the remainder pixels first.
    const int startIndex = grow ? rangeStartCol : rangeEndCol;
    const int request = std::abs(changeBy);
    int remaining = request;
    const int n = rangeEndCol - rangeStartCol + 1;
    std::vector<int> width(std::size_t(n), 0);
    std::vector<int> limit(std::size_t(n), 0);
    auto col = [&](int i) -> TLazyTreeColumn& { return FColumns->Items(i); };
    auto slot = [&](int i) { return std::size_t(i - rangeStartCol); };
    auto matches = [&](int i) { return col(i).Options().containsAll(options); };
    for (int i = rangeStartCol; i <= rangeEndCol; ++i) {
        width[slot(i)] = col(i).Width();
        limit[slot(i)] = grow ? col(i).MaxWidth() : col(i).MinWidth();
    }
    auto canChange = [&](int i) {
        return grow ? width[slot(i)] < limit[slot(i)] : width[slot(i)] > limit[slot(i)];
    };
    // Changes the working width by up to delta pixels (signed), cut at the limit.
    auto change = [&](int i, int delta) {
        int& w = width[slot(i)];
        const int target = grow ? std::min(w + delta, limit[slot(i)])
                                : std::max(w + delta, limit[slot(i)]);
        const int applied = std::abs(target - w);
        w = target;
        remaining -= applied;
        return applied;
    };
    while (remaining > 0) {
        int room = 0;
        int movable = 0;
        for (;;) {
            room = 0;
            movable = 0;
            for (int i = rangeStartCol; i <= rangeEndCol; ++i)
                if (matches(i) && canChange(i)) {
                    room += grow ? col(i).MaxWidth() - width[slot(i)]
                                 : width[slot(i)] - limit[slot(i)];
                    ++movable;
                }
            // The loop stops when there is enough room, when growing, or when no rescale is
            // running. Only a shrink during hsScaling lowers limits below the columns' minimum
            // widths.
            if (room >= request || grow || !FStates.contains(hsScaling))
                break;
            // While rescaling, a shrink may go below the columns' minimum widths: the widest
            // column's working limit gives up a tenth, down to 10 pixels.
            int candidate = -1;
            for (int i = rangeStartCol; i <= rangeEndCol; ++i)
                if (matches(i) && col(i).Width() > (candidate < 0 ? 0 : width[slot(candidate)]))
                    candidate = i;
            if (candidate < 0 || limit[slot(candidate)] <= 10)
                break;
            // The widest candidate's working limit drops by a tenth, for example from 80 to 72,
            // and the room is then recounted.
            limit[slot(candidate)] -= limit[slot(candidate)] / 10;
        }
        if (movable == 0)
            break;
        // The request is capped at the available room and split evenly. For example, 7 pixels over
        // 3 movable columns gives each column 2, with 1 pixel of remainder.
        remaining = std::min(remaining, room);
        const int share = remaining / movable;
        int rest = remaining % movable;
        int applied = 0;
        if (share > 0)
            for (int i = rangeStartCol; i <= rangeEndCol; ++i)
                if (matches(i) && canChange(i))
                    applied += change(i, share * step);
        // The remainder pixels go to the columns that did not get one last time, so that they
        // rotate over successive calls.
        int i = startIndex;
        bool placedInRound = false;
        bool invertedEmpty = false;
        // A column takes a remainder pixel only when its FBonusPixel differs from grow, and it
        // then records grow. After each pass over the range, every matching column's flag is
        // flipped and the walk restarts from startIndex.
        while (rest > 0) {
            if (i < rangeStartCol || i > rangeEndCol) {
                // A whole round after an inversion placed nothing: no column can take a pixel
                // (the old code walked on for ever here).
                if (!placedInRound && invertedEmpty)
                    break;
                invertedEmpty = !placedInRound;
                placedInRound = false;
                for (int j = rangeStartCol; j <= rangeEndCol; ++j)
                    if (matches(j))
                        col(j).FBonusPixel = !col(j).FBonusPixel;
                i = startIndex;
                continue;
            }
            if (matches(i) && canChange(i) && col(i).FBonusPixel != grow) {
                applied += change(i, step);
                col(i).FBonusPixel = grow;
                --rest;
                placedInRound = true;
            }
            i += step;
        }
        // A round in which no column moved ends the loop, because any further round would change
        // nothing.
        if (applied == 0)
            break;
    }
    int result = 0;
    FStates.include(hsResizing);
    for (int i = rangeStartCol; i <= rangeEndCol; ++i)
        if (matches(i)) {
            // The result is measured against the widths before SetWidth, and hsResizing is set
            // while the widths are written back.
            result += width[slot(i)] - col(i).Width();
            col(i).SetWidth(width[slot(i)]);
        }
    FStates.exclude(hsResizing);
    return result;
}

void TLTHeader::RestoreColumns()
{
    // Visible, resizable columns take back their last width, walked from the last display position
    // to the first.
    for (int p = FColumns->Count() - 1; p >= 0; --p) {
        const TColumnIndex index = FColumns->ColumnFromPosition(TColumnPosition(p));
        if (index < 0)
            continue;
        TLazyTreeColumn& c = FColumns->Items(index);
        if (c.Options().containsAll({coResizable, coVisible}))
            c.RestoreLastWidth();
    }
}

void TLTHeader::RescaleFixedArea()
{
    TBaseLazyTree& tree = *FOwner;
    // While loading or without a window nothing happens, and hsNeedScaling stays set for a later
    // call.
    if (FStates.contains(hsLoading) || !treeHasWindow())
        return;
    FStates.include(hsScaling);
    // Under hsScaling, SetHeight only re-clamps the height, and the frame is recomputed once
    // afterwards.
    SetHeight(FHeight);
    RecomputeHeaderFrame();
    using C = TLTFixedAreaConstraints;
    // The fixed-area width rules run only when a height percentage is set. Visible fixed columns
    // below their minimum width are raised by writing the field directly, without SetWidth.
    if (FFixedAreaConstraints.Get(C::MinHeightPercent) > 0
        || FFixedAreaConstraints.Get(C::MaxHeightPercent) > 0) {
        for (int i = 0; i < FColumns->Count(); ++i) {
            TLazyTreeColumn& c = FColumns->Items(i);
            if (c.IsFixedAndVisible() && c.FWidth < c.FMinWidth)
                c.FWidth = c.FMinWidth;
        }
        const int fixedWidth = FColumns->GetVisibleFixedWidth();
        const int cw = tree.clientWidth();
        const int minW = cw * FFixedAreaConstraints.Get(C::MinWidthPercent) / 100;
        const int maxW = cw * FFixedAreaConstraints.Get(C::MaxWidthPercent) / 100;
        // The visible fixed width is pulled into its percentage band of the client width. For
        // example, a client width of 500 with a 20% maximum caps it at 100, so a fixed width of
        // 140 asks ResizeColumns for -40. Because hsScaling is set, this shrink may go below the
        // columns' minimum widths.
        if (FFixedAreaConstraints.Get(C::MaxWidthPercent) > 0 && fixedWidth > maxW)
            ResizeColumns(maxW - fixedWidth, 0, FColumns->Count() - 1, {coVisible, coFixed});
        else if (FFixedAreaConstraints.Get(C::MinWidthPercent) > 0 && fixedWidth < minW)
            ResizeColumns(minW - fixedWidth, 0, FColumns->Count() - 1, {coVisible, coFixed});
        FColumns->UpdatePositions();
    }
    FStates.exclude({hsScaling, hsNeedScaling});
}

void TLTHeader::UpdateSpringColumns()
{
    const int headerWidth = HeaderRect().width();
    // The first call, when FLastWidth is 0, only records the width. Afterwards the change since
    // the last call is shared equally among the visible auto-spring columns.
    if (FOptions.contains(hoAutoSpring) && FLastWidth != 0) {
        const float change = float(headerWidth - FLastWidth);
        if (change != 0) {
            const int sign = change >= 0 ? 1 : -1;
            float left = std::fabs(change);
            std::vector<TLazyTreeColumn*> springs;
            for (int i = 0; i < FColumns->Count(); ++i)
                if (FColumns->Items(i).Options().containsAll({coAutoSpring, coVisible}))
                    springs.push_back(&FColumns->Items(i));
            if (!springs.empty()) {
                const float share = left / float(springs.size());
                for (TLazyTreeColumn* c : springs) {
                    // Fractions are carried in FSpringRest so that no pixel is lost. For example,
                    // +5 over 2 springs gives each 2.5: each grows by 2 and keeps 0.5, and a
                    // second +5 then grows each by 3.
                    const float r = c->FSpringRest + share;
                    if (r >= 1)
                        c->SetWidth(c->Width() + sign * int(std::trunc(r)));
                    c->FSpringRest = r - std::trunc(r);
                    left -= share;
                    if (left < 0)
                        break;
                }
            }
        }
    }
    FLastWidth = headerWidth;
}

void TLTHeader::ScaleHeader(int m, int d)
{
    if (d == 0)
        return;
    // Values scale by m/d, rounded to the nearest integer. For example, with m = 3 and d = 2, a
    // height of 20 becomes 30 and a width of 75 becomes 113. A d of 0 is ignored.
    auto scale = [m, d](int v) { return int(std::lround(double(v) * m / d)); };
    SetHeight(scale(FHeight));
    // The font's size scales in whole units, points or pixels as the font is given.
    if (!FParentFont && FFont.pointSizeF() > 0) {
        QFont f = FFont;
        f.setPointSizeF(double(std::lround(FFont.pointSizeF() * m / d)));
        FFont = f;
    } else if (!FParentFont && FFont.pixelSize() > 0) {
        QFont f = FFont;
        f.setPixelSize(scale(FFont.pixelSize()));
        FFont = f;
    }
    for (int i = 0; i < FColumns->Count(); ++i)
        FColumns->Items(i).SetWidth(scale(FColumns->Items(i).Width()));
}

// Geometry, repainting and hit tests

QRect TLTHeader::HeaderRect() const
{
    const TBaseLazyTree& tree = *FOwner;
    const QRect inner = tree.contentsRect().marginsRemoved(tree.borderRing());
    const int width = tree.viewport()->width();
    // An empty rect is returned when the viewport width is negative or the inner area is empty.
    // The height is 0 while the header is hidden.
    if (width < 0 || inner.width() <= 0)
        return {};
    // The columns' band spans the viewport, which the layout puts beside the vertical bar in
    // either direction; the springs, the auto-size column and the right-to-left shift fit it.
    // The header's widget reaches over the bar's column as well (placeHeaderStrip).
    return QRect(tree.viewport()->x(), inner.top(), width,
                 FOptions.contains(hoVisible) ? FHeight : 0);
}

void TLTHeader::RecomputeHeaderFrame()
{
    TBaseLazyTree& tree = *FOwner;
    if (!tree.HandleAllocated() || !m_widget)
        return;
    const bool visible = FOptions.contains(hoVisible);
    // The top viewport margin reserves the header's height on top of the border ring, and nothing
    // when the header is hidden.
    if (visible)
        addBarSpacer();
    // Viewport margins are physical sides, as the ring's are, in either direction.
    tree.setViewportMargins(tree.borderRing() + QMargins(0, visible ? FHeight : 0, 0, 0));
    placeHeaderStrip();
    if (visible)
        m_widget->show();
    else
        m_widget->hide();
}

void TLTHeader::Invalidate(TColumnIndex column, bool expandToBorder)
{
    TBaseLazyTree& tree = *FOwner;
    // Nothing is repainted while the header is hidden, has no widget, or the tree has no handle.
    // An invalid column index repaints the whole widget.
    if (!FOptions.contains(hoVisible) || !m_widget || !tree.HandleAllocated())
        return;
    if (!FColumns->IsValidColumn(column)) {
        m_widget->update();
        return;
    }
    const TLazyTreeColumn& c = FColumns->Items(column);
    QRect r = c.GetRect();
    // Scrolling columns move with the horizontal offset and fixed columns do not. The
    // right-to-left shift then applies to both.
    if (!c.Options().contains(coFixed))
        r.translate(-tree.EffectiveOffsetX(), 0);
    const bool rtl = tree.UseRightToLeftReading();
    if (rtl)
        r.translate(tree.ComputeRTLOffset(false), 0);
    // The widget's ends in header coordinates: right to left it starts left of x = 0.
    const int bandLeft = -m_widget->origin();
    const int bandRight = m_widget->width() - m_widget->origin();
    // With expandToBorder the rect reaches the widget's trailing end: right in left-to-right and
    // left in right-to-left, or both ends with hoFullRepaintOnResize.
    if (expandToBorder) {
        if (FOptions.contains(hoFullRepaintOnResize)) {
            r.setLeft(bandLeft);
            r.setRight(bandRight);
        } else if (rtl) {
            r.setLeft(bandLeft);
        } else {
            r.setRight(bandRight);
        }
    }
    // Adding the origin converts header coordinates into widget coordinates.
    m_widget->update(r.translated(m_widget->origin(), 0));
}

bool TLTHeader::ClientPointInHeader(QPoint client, int extendBelow) const
{
    if (!FOptions.contains(hoVisible))
        return false;
    // A point is inside when it falls within the viewport's width and within the header's height
    // plus extendBelow pixels.
    const QPoint h = ClientToHeader(client);
    return h.x() >= 0 && h.x() < FOwner->viewport()->width() && h.y() >= 0
           && h.y() < FHeight + extendBelow;
}

bool TLTHeader::InHeader(QPoint p) const { return ClientPointInHeader(p); }

bool TLTHeader::InHeaderSplitterArea(QPoint p) const
{
    // A point counts only when its client y lies within 2 pixels of 0 and the header test,
    // extended 2 pixels below the header, accepts it.
    return p.y() >= -2 && p.y() <= 2 && ClientPointInHeader(p, 2);
}

}  // namespace zfw
