// Page control: margins, page and tab arithmetic, captions, tab sizes, gradient and close box.

#include "controls/ExtPageControlCore.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zfw {

// Index 0 is the left margin, 1 the top and 2 the right; any other index, or a value equal to the
// stored one, changes nothing and fires nothing. The handler runs before the store, so it gets the
// new and the old value while the field still holds the old one.
void TTabMargin::SetMargin(int Index, TMarginSize Value)
{
    TMarginSize* field = Index == 0   ? &FLeftMargin
                         : Index == 1 ? &FTopMargin
                         : Index == 2 ? &FRightMargin
                                      : nullptr;
    if (!field || *field == Value)
        return;
    if (OnMarginChange)
        OnMarginChange(Value, *field, Index);
    *field = Value;
}

// Copies the three margins straight into the fields, so OnMarginChange does not fire and the
// handler itself is not copied.
void TTabMargin::Assign(const TTabMargin& Source)
{
    FLeftMargin = Source.FLeftMargin;
    FTopMargin = Source.FTopMargin;
    FRightMargin = Source.FRightMargin;
}

// Pages and tabs

int tabIndexOfPage(const std::vector<bool>& showing, int pageIndex)
{
    // A page's tab index is the number of showing pages before it: with showing {true, false,
    // true}, page 2 gives 1. A hidden page, or one outside the list, gives -1.
    if (pageIndex < 0 || pageIndex >= int(showing.size()) || !showing[size_t(pageIndex)])
        return -1;
    return int(std::count(showing.begin(), showing.begin() + pageIndex, true));
}

int pageIndexOfTab(const std::vector<bool>& showing, int tabIndex)
{
    // Each hidden page met on the way pushes the answer one page further: with showing {true,
    // false, true}, tab 1 passes page 0, counts hidden page 1 (result 2), then stops after page 2
    // and returns 2. A negative tab index comes back unchanged.
    int result = tabIndex;
    for (int i = 0; i < int(showing.size()) && i <= result; ++i) {
        if (!showing[size_t(i)])
            ++result;
    }
    return result;
}

int tabIndexForPageRect(const std::vector<bool>& showing, int pageIndex)
{
    // Takes off the hidden pages before the page, so a hidden page maps to the tab of the next
    // shown one: with {true, false, true}, page 1 gives 1, the tab of page 2. A negative index
    // comes back unchanged.
    const int end = std::clamp(pageIndex, 0, int(showing.size()));
    return pageIndex - int(std::count(showing.begin(), showing.begin() + end, false));
}

int findNextPage(const std::vector<bool>& tabVisible, int current, bool goForward,
                 bool checkTabVisible)
{
    const int n = int(tabVisible.size());
    if (n == 0)
        return -1;
    int i = current;
    // An index outside the pages starts at the last page going forward, so page 0 is tried first,
    // or at page 0 going back, so the last page is tried first.
    if (i < 0 || i >= n)
        i = goForward ? n - 1 : 0;
    // At most n steps, so the current page itself is tried last and comes back only when no other
    // page qualifies; -1 when none does.
    for (int k = 0; k < n; ++k) {
        i = goForward ? (i + 1) % n : (i + n - 1) % n;
        if (!checkTabVisible || tabVisible[size_t(i)])
            return i;
    }
    return -1;
}

QString tabCaptionFor(const QString& caption, bool showClose)
{
    // The extra blank makes room for the close button: "  Nodes    " becomes "  Nodes     " here
    // and "  Nodes  " below.
    if (showClose)
        return caption + QLatin1Char(' ');
    // Callers pad captions with blanks ("  Nodes    ") and the tab keeps two of them less.
    // Mended: the last two characters were dropped whatever they were, so a caption without
    // the padding (the default texts "Nodes", "Variables") lost its last letters. Only
    // blanks are dropped now, at most two.
    QString s = caption;
    for (int i = 0; i < 2 && s.endsWith(QLatin1Char(' ')); ++i)
        s.chop(1);
    return s;
}

QString activeTabText(const QString& tabCaption,
                      const std::function<int(const QString&)>& widthInActiveFont,
                      const std::function<int(const QString&)>& widthInControlFont)
{
    // Pads the caption with control-font blanks until they are at least as wide as the active font
    // adds: a difference of 7 with 3-pixel blanks gives three blanks (9 pixels). A difference of 0
    // or less adds none.
    const int difference = widthInActiveFont(tabCaption) - widthInControlFont(tabCaption);
    QString blanks;
    // A blank of width 0 would never make up the difference.
    while (widthInControlFont(blanks) < difference) {
        const int before = widthInControlFont(blanks);
        blanks += QLatin1Char(' ');
        if (widthInControlFont(blanks) <= before)
            break;
    }
    return tabCaption + blanks;
}

int tabImageRoom(TTabPosition position, int imageWidth, int imageHeight, const TTabMargin& margins)
{
    // Along a horizontal strip the room is the picture's width with the left and right margins (16
    // + 4 + 4 = 24); side tabs use its height with the top and right margins.
    if (position == tpTop || position == tpBottom)
        return imageWidth + margins.RightMargin() + margins.LeftMargin();
    return imageHeight + margins.RightMargin() + margins.TopMargin();
}

TabExtent tabExtent(int textWidth, int textHeight, int imageRoom, int imageHeight, int tabWidth,
                    int tabHeight)
{
    TabExtent e;
    // A TabWidth or TabHeight above 0 replaces the measured extent; a negative image room counts
    // as 0, and the padding is added on both ends.
    e.along = tabWidth > 0 ? tabWidth : textWidth + std::max(0, imageRoom) + 2 * kTabPaddingAlong;
    e.across = tabHeight > 0 ? tabHeight
                             : std::max(textHeight, imageHeight) + 2 * kTabPaddingAcross;
    return e;
}

TabRowLayout layoutTabRows(const std::vector<int>& along, int across, const TabRowOptions& o)
{
    TabRowLayout l;
    const int n = int(along.size());
    l.rects.resize(along.size());
    l.rowOf.assign(along.size(), 0);
    l.opposite.assign(along.size(), false);
    if (n == 0)
        return l;
    const bool side = o.position == tpLeft || o.position == tpRight;
    // The strip keeps 2 pixels free at each end, which is why tabs start at 2 + offset below.
    const int length = std::max(0, (side ? o.height : o.width) - 4);
    across = std::max(0, across);

    // Fill the rows: offsets along the strip, then the rows' starts.
    std::vector<int> offset(along.size(), 0);
    std::vector<int> rowStart{0};
    int a = 0;
    for (int i = 0; i < n; ++i) {
        const int w = std::max(0, along[size_t(i)]);
        // A new row starts only when the current one already holds a tab, so a tab longer than the
        // strip gets a row to itself. With length 100 and tabs 60, 50, 30 the rows are [60] and
        // [50, 30].
        if (o.multiLine && a > 0 && a + w > length) {
            rowStart.push_back(i);
            a = 0;
        }
        offset[size_t(i)] = a;
        l.rowOf[size_t(i)] = int(rowStart.size()) - 1;
        a += w;
    }
    l.rows = int(rowStart.size());
    std::vector<int> extent(along.size());
    for (int i = 0; i < n; ++i)
        extent[size_t(i)] = std::max(0, along[size_t(i)]);
    // Justifies each row: the spare length is shared out and the first room % count tabs get one
    // pixel more, so 10 spare pixels over three tabs add 4, 3 and 3. An overfull row gets nothing.
    if (o.multiLine && !o.raggedRight && l.rows > 1) {
        rowStart.push_back(n);
        for (int r = 0; r < l.rows; ++r) {
            const int first = rowStart[size_t(r)];
            const int count = rowStart[size_t(r) + 1] - first;
            int used = 0;
            for (int i = first; i < first + count; ++i)
                used += extent[size_t(i)];
            const int room = std::max(0, length - used);
            int at = 0;
            for (int k = 0; k < count; ++k) {
                const int i = first + k;
                extent[size_t(i)] += room / count + (k < room % count ? 1 : 0);
                offset[size_t(i)] = at;
                at += extent[size_t(i)];
            }
        }
    }

    // With no selected tab, row 0 counts as the selected row.
    const int selectedRow = o.selected >= 0 && o.selected < n ? l.rowOf[size_t(o.selected)] : 0;
    const auto opposite = [](TTabPosition p) {
        switch (p) {
        case tpTop: return tpBottom;
        case tpBottom: return tpTop;
        case tpLeft: return tpRight;
        case tpRight: break;
        }
        return tpLeft;
    };
    for (int i = 0; i < n; ++i) {
        const int row = l.rowOf[size_t(i)];
        // Rows rotate so the selected row lies against the sheet: with 3 rows and row 1 selected,
        // row 1 gets fromEdge 2, row 2 gets 1 and row 0 lies along the control's edge.
        const int fromSheet = (row - selectedRow + l.rows) % l.rows;
        int fromEdge = l.rows - 1 - fromSheet;  // 0: the row along the control's edge
        TTabPosition side = o.position;
        // With ScrollOpposite the rows are not rotated: rows before the selected one stack from
        // the opposite edge by their row number, and the others keep their order from the own
        // edge.
        if (o.multiLine && o.scrollOpposite && row < selectedRow) {
            l.opposite[size_t(i)] = true;
            side = opposite(o.position);
            fromEdge = row;
        } else if (o.multiLine && o.scrollOpposite) {
            fromEdge = l.rows - 1 - row;
        }
        const int a0 = 2 + offset[size_t(i)];
        const int a1 = a0 + extent[size_t(i)];
        TRect& r = l.rects[size_t(i)];
        // Bottom and right rectangles are measured inward from the control's far edge, 2 pixels
        // in, as top and left ones are from the near edge.
        switch (side) {
        case tpTop: r = {a0, 2 + fromEdge * across, a1, 2 + (fromEdge + 1) * across}; break;
        case tpBottom:
            r = {a0, o.height - 2 - (fromEdge + 1) * across, a1, o.height - 2 - fromEdge * across};
            break;
        case tpLeft: r = {2 + fromEdge * across, a0, 2 + (fromEdge + 1) * across, a1}; break;
        case tpRight:
            r = {o.width - 2 - (fromEdge + 1) * across, a0, o.width - 2 - fromEdge * across, a1};
            break;
        }
    }
    return l;
}

int tabAtPoint(const std::vector<TRect>& rects, const QPoint& p)
{
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(p.x(), p.y()))
            return int(i);
    }
    return -1;
}

// Drawing helpers

namespace {

// TColor keeps red in its lowest byte, then green, then blue.
int red(TColor c) { return int(c & 0xFF); }
int green(TColor c) { return int((c >> 8) & 0xFF); }
int blue(TColor c) { return int((c >> 16) & 0xFF); }

}  // namespace

std::vector<GradientStripe> gradientStripes(TColor fromRGB, TColor toRGB, bool horizontal,
                                            const TRect& r, int steps)
{
    // Fewer than one step counts as one stripe in the start colour.
    steps = std::max(1, steps);
    const double stripe = double(horizontal ? r.Width() : r.Height()) / steps;
    // Each stripe is one pixel wider than its rounded share, so rounding leaves no gaps: 100
    // pixels in 16 steps give 7-pixel stripes at offsets 0, 6, 12, 19.
    const int stripeWidth = roundHalfEven(stripe) + 1;
    std::vector<GradientStripe> out;
    out.reserve(size_t(steps));
    for (int i = 0; i < steps; ++i) {
        const auto part = [&](int from, int to) {
            // Stripe i takes i/steps of the way, so the last stripe stops one step short of the
            // end colour: 0 to 255 in 16 steps ends at 239.
            return from + roundHalfEven(double(i) * (to - from) / steps);
        };
        const TColor c = rgbColor(part(red(fromRGB), red(toRGB)),
                                  part(green(fromRGB), green(toRGB)),
                                  part(blue(fromRGB), blue(toRGB)));
        const int offset = roundHalfEven(i * stripe);
        const TRect s = horizontal
                            ? TRect{r.Left + offset, r.Top, r.Left + offset + stripeWidth, r.Bottom}
                            : TRect{r.Left, r.Top + offset, r.Right, r.Top + offset + stripeWidth};
        out.push_back({s, c});
    }
    return out;
}

void DrawGradient(ICanvas& canvas, TColor from, TColor to, bool horizontal, const TRect& r,
                  int steps)
{
    const TColor a = canvas.toRGB(from);
    const TColor b = canvas.toRGB(to);
    // A colour that converts to clNone leaves the rectangle unpainted.
    if (a == clNone || b == clNone)
        return;
    for (const GradientStripe& s : gradientStripes(a, b, horizontal, r, steps))
        canvas.fillRect(s.rect, s.color);
}

CloseButtonShape closeButtonShape(TTabPosition position, CloseButtonState state, bool lowered,
                                  const TRect& tab, const TTabMargin& margins, int lowerActive,
                                  int tabOverlap, bool backGroundActive)
{
    CloseButtonShape b;
    switch (state) {
    case CloseButtonState::Normal:
        b.fill = clWhite, b.frame = clGray, b.crossColor = clBlack;
        break;
    case CloseButtonState::Hot: b.fill = clWhite, b.frame = clBlack, b.crossColor = clGray; break;
    case CloseButtonState::Down:
        b.fill = clSilver, b.frame = clBlack, b.crossColor = clBlack;
        break;
    }
    // A lowered tab, or a hot or pressed button, shifts the button by LowerActive.
    const bool moved = lowered || state != CloseButtonState::Normal;
    if (position == tpLeft) {
        // The button sits at the bottom end, where the upward text begins.
        const int x = tab.Left + margins.LeftMargin() + (moved ? lowerActive : 0);
        // On a left tab the box is measured up from the tab's bottom, and a tab background picture
        // moves it down by TabOverlap.
        const int y = tab.Bottom - margins.TopMargin() + (backGroundActive ? tabOverlap : 0);
        b.box = {x + 2, y - 13, x + 14, y - 2};
        b.cross = {QLine(x + 5, y - 10, x + 11, y - 5), QLine(x + 6, y - 10, x + 10, y - 5),
                   QLine(x + 5, y - 6, x + 11, y - 11), QLine(x + 6, y - 6, x + 10, y - 11)};
        return b;
    }
    int x = tab.Left + margins.LeftMargin();
    int y = tab.Top + margins.TopMargin();
    if (position == tpRight) {
        // On a right tab a hot button stays put, a pressed one moves by 2 - LowerActive, and a
        // normal one by 2, less LowerActive only when lowered.
        if (state == CloseButtonState::Hot)
            ;
        else if (state == CloseButtonState::Down)
            x += 2 - lowerActive;
        else
            x += 2 - (lowered ? lowerActive : 0);
    } else if (moved) {
        y += lowerActive;
    }
    b.box = {x + 2, y + 2, x + 14, y + 13};
    b.cross = {QLine(x + 5, y + 9, x + 11, y + 4), QLine(x + 6, y + 9, x + 10, y + 4),
               QLine(x + 5, y + 5, x + 11, y + 10), QLine(x + 6, y + 5, x + 10, y + 10)};
    return b;
}

TRect closeButtonHitBox(TTabPosition position, const TRect& tab, const TTabMargin& margins,
                        int tabOverlap, bool backGroundActive)
{
    // The box the mouse is tested against takes no lowering or state into account; only a left tab
    // with a background picture moves it, 2 right and TabOverlap down.
    if (position == tpLeft) {
        int x = tab.Left + margins.LeftMargin();
        int y = tab.Bottom - margins.TopMargin();
        if (backGroundActive) {
            x += 2;
            y += tabOverlap;
        }
        return {x + 2, y - 13, x + 14, y - 2};
    }
    const int x = tab.Left + margins.LeftMargin();
    const int y = tab.Top + margins.TopMargin();
    return {x + 2, y + 2, x + 14, y + 13};
}

QPoint tabTextOrigin(TTabPosition position, const TRect& tab, bool active, bool showClose,
                     int lowerActive)
{
    // The close button takes the first 14 pixels in the reading direction.
    switch (position) {
    case tpLeft:
        // Left-tab text runs upward from near the bottom and starts 13 pixels lower without a
        // close button; the active tab moves across by LowerActive.
        return {tab.Left + 1 + (active ? lowerActive : 0), tab.Bottom - 17 + (showClose ? 0 : 13)};
    case tpRight:
        return {tab.Right - 1 - (active ? lowerActive : 0), tab.Top + 17 - (showClose ? 0 : 13)};
    case tpBottom:
        // Horizontal text starts 18 pixels in with a close button and 4 without; an inactive
        // bottom tab starts at its top with no extra pixel.
        return {tab.Left + 18 - (showClose ? 0 : 14), active ? tab.Top + 1 + lowerActive : tab.Top};
    case tpTop: break;
    }
    return {tab.Left + 18 - (showClose ? 0 : 14), tab.Top + 1 + (active ? lowerActive : 0)};
}

QImage transparentImage(const QImage& picture, QRgb key)
{
    // The result is always ARGB32, so the scan lines can be read as QRgb.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    key |= 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Alpha is ignored on both sides: a pixel whose red, green and blue match the key
            // becomes fully transparent.
            if ((row[x] | 0xFF000000u) == key)
                row[x] = 0;
        }
    }
    return out;
}

QImage slicedBackground(const QImage& picture, int length, bool vertical)
{
    // A null picture or a length of 0 or less gives a null image.
    if (picture.isNull() || length <= 0)
        return {};
    const QImage src = transparentImage(picture,
                                        picture.pixel(0, picture.height() - 1) | 0xFF000000u);
    const int w = src.width();
    const int h = src.height();
    const int extent = vertical ? h : w;
    // With a 20-pixel picture and length 50: pixels 0 to 9 go to 0 to 9, pixels 9 and 10 stretch
    // over 10 to 39, and pixels 10 to 19 go to 40 to 49. With length 12 nothing stretches and the
    // second half lands at 2 to 11.
    const int half = extent / 2;
    QImage out(vertical ? QSize(w, length) : QSize(length, h), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    const auto part = [&](int from, int size) {
        return vertical ? QRect(0, from, w, size) : QRect(from, 0, size, h);
    };
    // First half, the two middle rows stretched over what the picture lacks, second half.
    p.drawImage(part(0, half), src, part(0, half));
    const int middle = length - extent;
    // A picture one pixel along the tab has no two middle rows: its only one is stretched.
    // Skipping the stretch left such a tab empty but for its last pixel.
    if (middle > 0)
        p.drawImage(part(half, middle), src, part(std::max(0, half - 1), std::min(2, extent)));
    // A tab shorter than the picture lets the halves overlap.
    p.drawImage(part(half + middle, extent - half), src, part(half, extent - half));
    return out;
}

}  // namespace zfw
