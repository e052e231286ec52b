// Page control: painting the tab strip, the sheet border and the tabs through ICanvas.

#include "controls/ExtPageControlCore.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace zfw {

namespace {

// Shown on the tabs' own side of the sheet; tabs on the far side are painted apart.
bool isShown(const TabPageState& p) { return p.tabVisible && !p.rect.isEmpty() && !p.opposite; }
// The counterpart of isShown for tabs that ScrollOpposite moved to the far side of the sheet; the
// opposite flag decides, so a page counts for at most one of the two sets.
bool isShownOpposite(const TabPageState& p)
{
    return p.tabVisible && !p.rect.isEmpty() && p.opposite;
}
// Tabs on the left or right run down the control, so along the strip means vertical for them, and
// the trailing end of a tab is its bottom rather than its right.
bool isSide(TTabPosition pos) { return pos == tpLeft || pos == tpRight; }

// One flag per page in page order, so PaintTabs can index it by page index; findNextPage walks it
// as the TabVisible list, which skips hidden tabs and tabs on the far side.
std::vector<bool> visibleFlags(const TabPaintState& s)
{
    std::vector<bool> v;
    v.reserve(s.pages.size());
    for (const TabPageState& p : s.pages)
        v.push_back(isShown(p));
    return v;
}

// Lines through the points, each segment without its end point (so corners are drawn once).
void polyline(ICanvas& c, std::initializer_list<QPoint> pts, TColor color)
{
    // prev points into the initializer list's backing array, which lives for the whole call; n
    // points give n-1 lines, and a single point draws nothing.
    const QPoint* prev = nullptr;
    for (const QPoint& p : pts) {
        if (prev)
            c.line(prev->x(), prev->y(), p.x(), p.y(), color);
        prev = &p;
    }
}

// The three sides of a tab that do not lie against the sheet; `pullIn` moves the trailing
// side one pixel in.
void threeSides(ICanvas& c, TTabPosition pos, const TRect& r, TColor color, bool pullIn = false)
{
    // The trailing side is pulled in: the right side for tabs on top or bottom, the bottom side
    // for tabs at the side. Example: a top tab from Left 10 to Right 60 draws its right side at x
    // 59, or at 58 with pullIn.
    const int right = r.Right - 1 - ((pullIn && !isSide(pos)) ? 1 : 0);
    const int bottom = r.Bottom - 1 - ((pullIn && isSide(pos)) ? 1 : 0);
    switch (pos) {
    case tpTop:
        // Up the left side from the sheet edge, across the top and down the right side; the side
        // along the sheet stays open so the tab joins the page.
        polyline(c, {{r.Left, r.Bottom}, {r.Left, r.Top}, {right, r.Top}, {right, r.Bottom}},
                 color);
        break;
    case tpBottom:
        // The same shape mirrored, one pixel higher throughout, so the open side is the tab's top.
        polyline(c,
                 {{r.Left, r.Top - 1},
                  {r.Left, r.Bottom - 1},
                  {right, r.Bottom - 1},
                  {right, r.Top - 1}},
                 color);
        break;
    case tpLeft:
        polyline(c, {{r.Right, r.Top}, {r.Left, r.Top}, {r.Left, bottom}, {r.Right, bottom}},
                 color);
        break;
    case tpRight:
        // Mirrors the left form one pixel to the left, matching the offset that sheetSide uses for
        // right tabs.
        polyline(c,
                 {{r.Left - 1, r.Top},
                  {r.Right - 1, r.Top},
                  {r.Right - 1, bottom},
                  {r.Left - 1, bottom}},
                 color);
        break;
    }
}

// The side of a tab against the sheet: the sheet border's own line.
void sheetSide(ICanvas& c, TTabPosition pos, const TRect& r, TColor color)
{
    // Bottom and right tabs draw one pixel before their rectangle's edge, as threeSides does, so
    // both outlines meet on the same line.
    switch (pos) {
    case tpTop: c.line(r.Left, r.Bottom, r.Right, r.Bottom, color); break;
    case tpBottom: c.line(r.Left, r.Top - 1, r.Right, r.Top - 1, color); break;
    case tpLeft: c.line(r.Right, r.Top, r.Right, r.Bottom, color); break;
    case tpRight: c.line(r.Left - 1, r.Top, r.Left - 1, r.Bottom, color); break;
    }
}

// A glyph replaces box and cross entirely and is placed at the box's top-left; otherwise fill,
// then frame, then the cross on top.
void drawCloseButton(ICanvas& c, const CloseButtonShape& b, const QImage& glyph)
{
    if (!glyph.isNull()) {
        DrawCloseGlyph(c, glyph, {b.box.Left, b.box.Top});
        return;
    }
    c.fillRect(b.box, b.fill);
    c.frameRect(b.box, b.frame);
    for (const QLine& l : b.cross)
        c.line(l.x1(), l.y1(), l.x2(), l.y2(), b.crossColor);
}

// Where a sliced background of a tab starts, and its length.
struct Slice {
    QPoint at;
    int length = 0;
};
// sideLength is the tab's height plus TabOverlap plus 3, length its width plus TabOverlap plus 2.
// Example: a top tab from Left 10 to Right 70 with TabOverlap 4 gets a slice 66 long starting at
// (9, Top - 2).
Slice backgroundSlice(const TabPaintState& s, const TRect& r, bool deferred)
{
    const int sideLength = r.Bottom + s.tabOverlap - r.Top + 3;
    const int length = r.Right + s.tabOverlap - r.Left + 2;
    if (!deferred) {
        switch (s.position) {
        case tpLeft: return {{r.Left, r.Top}, sideLength};
        case tpRight: return {{r.Left - 1, r.Top - 2}, sideLength};
        case tpBottom: return {{r.Left - 2, r.Top - 1}, length};
        case tpTop: return {{r.Left - 1, r.Top - 2}, length};
        }
    }
    // The active picture's offsets depend on LowerActive: below 1 the active tab is not lowered
    // and the slice sits as for the plain background, otherwise it moves one or two pixels further
    // toward the sheet.
    const bool low = s.lowerActive < 1;
    switch (s.position) {
    case tpLeft: return {{r.Left + (low ? 0 : 1), r.Top}, sideLength};
    case tpRight: return {{r.Left - (low ? 1 : 3), r.Top - 2}, sideLength};
    case tpBottom: return {{r.Left - 2, r.Top - (low ? 1 : 3)}, length};
    case tpTop: break;
    }
    // Reached only for tabs on top: Top - 2 when not lowered, Top - 1 when lowered.
    return {{r.Left - 2, r.Top - (low ? 2 : 1)}, length};
}

// The dotted frame is inset 5 along the strip and 3 across it; `overlap` shortens its trailing
// end, Right for tabs on top or bottom, Bottom for tabs at the side.
void drawFocus(ICanvas& c, const TabPaintState& s, const TRect& r, int overlap)
{
    if (!s.showFocus || !s.hasFocus)
        return;
    if (isSide(s.position))
        c.focusRect({r.Left + 5, r.Top + 3, r.Right - 5, r.Bottom - overlap - 3});
    else
        c.focusRect({r.Left + 5, r.Top + 3, r.Right - overlap - 5, r.Bottom - 3});
}

// Close button, picture, text and focus of a tab whose background is drawn.
void drawTabContent(ICanvas& c, const TabPaintState& s, int index, const TabContentLayout& l,
                    bool deferred)
{
    // The order is close button, picture, text, then focus frame. hasImage is set only when
    // imageIndex lies within Pictures, so the index here is in range.
    const TabPageState& p = s.pages[size_t(index)];
    const bool active = index == s.activePage;
    if (l.hasClose)
        drawCloseButton(c, l.close, s.closeGlyph);
    if (l.hasImage)
        c.image(l.imageAt.x(), l.imageAt.y(), s.images->Pictures[size_t(p.imageIndex)]);

    // Outside the deferred pass, the active font colour goes to the active tab on top and to every
    // tab at the bottom; other tabs use the page's own text colour.
    const bool useActiveFont = !deferred
                               && ((active && s.position == tpTop) || s.position == tpBottom);
    TColor color = useActiveFont ? s.activeFontColor : p.textColor;
    // Hot tracking shows the text of the tab under the mouse in the hot-light colour.
    if (s.hotTrack && index == s.hoverTab && !active)
        color = clHotLight;
    // Checked last, so a disabled tab stays grey even under the mouse.
    if (!p.tabEnable)
        color = clGray;
    const QFont& font = active ? s.activeFont : s.font;
    // Side text goes through a picture painted with QPainter, so a system colour is resolved to
    // RGB by the canvas first. Left tabs read upward, so the picture's bottom sits at the origin;
    // right tabs read downward, so the picture's right edge sits at the origin's x.
    if (isSide(s.position)) {
        const QColor q = toQColor(c.toRGB(color));
        const QImage text = rotatedTabText(p.caption, font, q, s.position == tpLeft);
        if (s.position == tpLeft)
            c.image(l.textOrigin.x(), l.textOrigin.y() - text.height(), text);
        else
            c.image(l.textOrigin.x() - text.width(), l.textOrigin.y(), text);
    } else {
        // The same rule as the colour picks the font, plus the active tab always; the control font
        // is set back afterwards so later drawing does not inherit the active font.
        c.setFont(useActiveFont || active ? s.activeFont : s.font);
        // Text drawn over the active picture in the deferred pass is raised two pixels.
        const int y = l.textOrigin.y() - (deferred ? 2 : 0);
        const int bottom = p.rect.Bottom + (s.position == tpBottom ? 1 : 0);
        // max keeps the rectangle at least one pixel wide and tall even when the origin lies past
        // the tab, and TextDontClip lets the caption run beyond it.
        c.text({l.textOrigin.x(), y, std::max(p.rect.Right, l.textOrigin.x() + 1),
                std::max(bottom, y + 1)},
               p.caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
               color);
        c.setFont(s.font);
    }
    // DrawFocusRect checks ShowFocus, the focus and the active page itself.
    if (active)
        DrawFocusRect(c, s);
}

void drawSlice(ICanvas& c, const QImage& picture, const Slice& slice, bool vertical)
{
    if (vertical)
        DrawBitmapSlicedVert(picture, c, slice.at.x(), slice.length, slice.at.y());
    else
        DrawBitmapSlicedHorz(picture, c, slice.at.x(), slice.length, slice.at.y());
}

// backGroundActive is true exactly when TabBackGroundActive holds a picture.
CloseButtonShape closeShape(const TabPaintState& s, const TRect& tab, CloseButtonState state,
                            bool lowered)
{
    return closeButtonShape(s.position, state, lowered, tab, s.margins, s.lowerActive, s.tabOverlap,
                            !s.tabBackGroundActive.isNull());
}

// One tab: background, border, and (unless deferred) its content.
void paintTab(ICanvas& c, const TabPaintState& s, int index, const TabStrip& strip, int& joinTabs,
              const std::vector<bool>& shown)
{
    // joinTabs comes by reference from PaintTabs and carries the classic style's join state from
    // one tab to the next in painting order, last tab first.
    const TabPageState& p = s.pages[size_t(index)];
    const TRect& r = p.rect;
    const bool active = index == s.activePage;
    const TTabPosition pos = s.position;
    // The layout is computed first because its deferred flag decides whether the picture branch
    // paints anything at all.
    const TabContentLayout layout = tabContentLayout(s, index);

    if (s.tabBackGround.isNull()) {
        TColor from = p.tabColor;
        TColor to = p.tabColorTo;
        TGradientDirection dir = p.tabGradientDirection;
        // The active colour wins over the hover colours, so hovering over the active tab does not
        // change its fill.
        if (active && s.activeColor != clNone) {
            from = s.activeColor, to = s.activeColorTo;
        } else if (index == s.hoverTab
                   && (s.tabHoverColor != clNone || s.tabHoverColorTo != clNone)) {
            from = s.tabHoverColor, to = s.tabHoverColorTo, dir = p.hoverGradientDirection;
        }
        // One pixel more toward the strip's outer edge.
        TRect fill = r;
        // The gradient rectangle is shifted by a pixel rather than grown, so its 16 stripes span
        // the tab's own extent.
        TRect gradient = r;
        switch (pos) {
        case tpTop: fill.Top -= 1, gradient.Top -= 1, gradient.Bottom -= 1; break;
        case tpBottom: fill.Bottom += 1, gradient.Bottom += 1, gradient.Top += 1; break;
        case tpLeft: fill.Left -= 1, gradient.Left -= 1, gradient.Right -= 1; break;
        case tpRight: fill.Right += 1, gradient.Right += 1, gradient.Left += 1; break;
        }
        if (to != clNone)
            DrawGradient(c, from, to, dir == gdHorizontal, gradient, 16);
        else
            c.fillRect(fill, from);

        // Only three sides, so the active tab stays open to the sheet.
        if (active) {
            threeSides(c, pos, r, s.tabBorderColor);
        } else if (s.style == tsDotNet) {
            sheetSide(c, pos, r, s.tabBorderColor);
            // findNextPage wraps around, so the last shown tab's next tab is the first shown one.
            const int next = findNextPage(shown, index, true, true);
            const bool atEnd = isSide(pos) ? r.Bottom >= strip.bottom - 3
                                           : r.Right >= strip.right - 3;
            if (next != s.activePage || atEnd) {
                if (isSide(pos)) {
                    c.line(r.Left + 2, r.Bottom - 2, r.Right - 2, r.Bottom - 2, s.activeColor);
                    c.line(r.Left + 2, r.Bottom - 3, r.Right - 2, r.Bottom - 3, s.activeColor);
                } else {
                    c.line(r.Right - 2, r.Top + 2, r.Right - 2, r.Bottom - 2, s.activeColor);
                    c.line(r.Right - 3, r.Top + 2, r.Right - 3, r.Bottom - 2, s.activeColor);
                }
            }
        } else {
            // Classic style: a tab that stops short of the sheet edge, as in a row further out,
            // resets joinTabs, so its frame is not stretched into the sheet.
            const bool endsShort = pos == tpTop      ? r.Bottom < strip.bottom
                                   : pos == tpBottom ? r.Top > strip.top
                                   : pos == tpLeft   ? r.Right < strip.right
                                                     : r.Left > strip.left;
            if (endsShort)
                joinTabs = 0;
            TRect frame = r;
            // The frame grows one pixel along the strip unless the tab ends within 5 pixels of the
            // control's far edge. Example: width 400, Right 390 gives 391; Right 396 stays.
            if (isSide(pos)) {
                if (r.Bottom < s.height - 5)
                    frame.Bottom += 1;
            } else if (r.Right < s.width - 5) {
                frame.Right += 1;
            }
            // With joinTabs at 1 the frame reaches one pixel further into the sheet, over the join
            // line.
            switch (pos) {
            case tpTop: frame.Bottom += joinTabs; break;
            case tpBottom: frame.Top -= joinTabs; break;
            case tpLeft: frame.Right += joinTabs; break;
            case tpRight: frame.Left -= joinTabs; break;
            }
            c.frameRect(frame, s.tabBorderColor);
            // After the first classic tab, later tabs join the sheet when it has neither a 3D
            // border nor split lines.
            if (!s.tabSheet3D && !s.tabSplitLine)
                joinTabs = 1;
        }
    } else {
        // The active tab with an active picture is left out here entirely; PaintTabs paints it
        // after all others so it lies on top.
        if (layout.deferred)
            return;
        drawSlice(c, s.tabBackGround, backgroundSlice(s, r, false), isSide(pos));
    }
    drawTabContent(c, s, index, layout, false);
}

// The rows that ScrollOpposite moved to the far side of the sheet: their band in the strip's
// colour, the sheet closed by a border line along it, and each tab framed as an inactive tab
// with its text, as tabs on that side are drawn.
void paintOppositeTabs(ICanvas& c, const TabPaintState& s)
{
    // Works on a copy with no active page, so no far-side tab gets the active font, a hot or
    // pressed close button or the focus frame. The position is flipped, since these tabs stand
    // against the opposite edge of the sheet.
    TabStrip far;
    if (!oppositeStrip(s, far))
        return;
    const int W = s.width;
    const int H = s.height;
    TabPaintState o = s;
    o.activePage = -1;
    TRect band;
    QLine border;
    switch (s.position) {
    // Tabs moved below the sheet: the band runs from their top to the control's bottom, and the
    // border line lies one pixel above it.
    case tpTop:
        o.position = tpBottom;
        band = {0, far.top, W, H};
        border = {0, far.top - 1, W, far.top - 1};
        break;
    case tpBottom:
        o.position = tpTop;
        band = {0, 0, W, far.bottom};
        border = {0, far.bottom, W, far.bottom};
        break;
    case tpLeft:
        o.position = tpRight;
        band = {far.left, 0, W, H};
        border = {far.left - 1, 0, far.left - 1, H};
        break;
    case tpRight:
        o.position = tpLeft;
        band = {0, 0, far.right, H};
        border = {far.right, 0, far.right, H};
        break;
    }
    c.fillRect(band, s.tabBackGroundColor);
    c.line(border.x1(), border.y1(), border.x2(), border.y2(), s.tabSheetBorderColor);
    // Last to first, as in PaintTabs; p refers into the copy, so clearing its opposite flag leaves
    // the caller's state as it was.
    for (int i = int(s.pages.size()) - 1; i >= 0; --i) {
        TabPageState& p = o.pages[size_t(i)];
        if (!isShownOpposite(p))
            continue;
        TColor from = p.tabColor;
        TColor to = p.tabColorTo;
        TGradientDirection dir = p.tabGradientDirection;
        // Hover colours still apply here; active colours do not, as no far-side tab is active.
        if (i == s.hoverTab && (s.tabHoverColor != clNone || s.tabHoverColorTo != clNone))
            from = s.tabHoverColor, to = s.tabHoverColorTo, dir = p.hoverGradientDirection;
        if (to != clNone)
            DrawGradient(c, from, to, dir == gdHorizontal, p.rect, 16);
        else
            c.fillRect(p.rect, from);
        c.frameRect(p.rect, s.tabBorderColor);
        // Painted as a tab of the far side, which the content layout reads from `o`.
        p.opposite = false;
        drawTabContent(c, o, i, tabContentLayout(o, i), false);
    }
}

}  // namespace

// The wanted part is cut to the bitmap, and nothing is drawn when nothing is left. Example: source
// (-3, 0), width 10 on a 20-pixel-wide bitmap gives a 7-pixel part and a shift of 3, so it is
// drawn at at.x + 3.
void DrawTransparentBitmap(ICanvas& canvas, const QImage& bitmap, QPoint at, TColor transparent,
                           QPoint source, int width, int height)
{
    const QRect wanted(source, QSize(width, height));
    const QRect part = wanted & bitmap.rect();
    if (part.isEmpty())
        return;
    // The key is resolved through the canvas, so a system colour works as the transparent colour.
    const QRgb key = toQColor(canvas.toRGB(transparent)).rgb();
    // The part keeps its place: what lay before the bitmap's edge is left out, not shifted in.
    const QPoint shift = part.topLeft() - wanted.topLeft();
    canvas.image(at.x() + shift.x(), at.y() + shift.y(), transparentImage(bitmap.copy(part), key));
}

void StretchTransparentBitmap(ICanvas& canvas, const QImage& bitmap, const TRect& destination,
                              TColor transparent, QPoint source, int width, int height)
{
    // Unlike DrawTransparentBitmap the cut part is not shifted; whatever remains is stretched over
    // the whole destination, and an empty destination draws nothing.
    const QRect part = QRect(source, QSize(width, height)) & bitmap.rect();
    if (part.isEmpty() || destination.Width() <= 0 || destination.Height() <= 0)
        return;
    const QRgb key = toQColor(canvas.toRGB(transparent)).rgb();
    // Keyed first, then stretched pixel by pixel, so the see-through pixels stay whole.
    const QImage keyed = transparentImage(bitmap.copy(part), key);
    canvas.image(destination.Left, destination.Top,
                 keyed.scaled(destination.Width(), destination.Height(), Qt::IgnoreAspectRatio,
                              Qt::FastTransformation));
}

void DrawBitmapSlicedVert(const QImage& bitmap, ICanvas& canvas, int x, int length, int y)
{
    // When slicedBackground gives no image, nothing is drawn.
    const QImage img = slicedBackground(bitmap, length, true);
    if (!img.isNull())
        canvas.image(x, y, img);
}

void DrawBitmapSlicedHorz(const QImage& bitmap, ICanvas& canvas, int x, int length, int y)
{
    const QImage img = slicedBackground(bitmap, length, false);
    if (!img.isNull())
        canvas.image(x, y, img);
}

void DrawCloseButton(ICanvas& canvas, const TabPaintState& s, const TRect& tab, bool lowered)
{
    // The normal button; `lowered` decides whether LowerActive's offset applies.
    drawCloseButton(canvas, closeShape(s, tab, CloseButtonState::Normal, lowered), s.closeGlyph);
}

void DrawCloseButtonHot(ICanvas& canvas, const TabPaintState& s, const TRect& tab)
{
    // Hot and pressed pass lowered as false, since closeButtonShape places those states itself.
    drawCloseButton(canvas, closeShape(s, tab, CloseButtonState::Hot, false), s.closeGlyph);
}

void DrawCloseButtonDown(ICanvas& canvas, const TabPaintState& s, const TRect& tab)
{
    drawCloseButton(canvas, closeShape(s, tab, CloseButtonState::Down, false), s.closeGlyph);
}

void DrawCloseGlyph(ICanvas& canvas, const QImage& glyph, QPoint at)
{
    if (glyph.isNull())
        return;
    // The glyph is cut to 12 by 11 from its top-left, but the key is read from the bottom-left
    // pixel of the whole glyph.
    const QImage part = glyph.copy(0, 0, std::min(glyph.width(), 12), std::min(glyph.height(), 11));
    canvas.image(at.x(), at.y(), transparentImage(part, glyph.pixel(0, glyph.height() - 1)));
}

void DrawFocusRect(ICanvas& canvas, const TabPaintState& s)
{
    // Nothing without a valid active page whose tab is shown on the tabs' own side.
    if (s.activePage < 0 || s.activePage >= int(s.pages.size())
        || !isShown(s.pages[size_t(s.activePage)]))
        return;
    // Only an active tab drawn from the active picture has its frame shortened by TabOverlap.
    const bool deferred = tabContentLayout(s, s.activePage).deferred;
    drawFocus(canvas, s, s.pages[size_t(s.activePage)].rect, deferred ? s.tabOverlap : 0);
}

TabStrip tabStrip(const TabPaintState& s)
{
    // left starts at the width so that min can lower it. top is seeded from the first shown tab,
    // because its starting 0 would otherwise win every min.
    TabStrip st;
    st.left = s.width;
    bool any = false;
    for (const TabPageState& p : s.pages) {
        if (!isShown(p))
            continue;
        if (!any)
            st.top = p.rect.Top;
        any = true;
        st.bottom = std::max(st.bottom, p.rect.Bottom);
        st.top = std::min(st.top, p.rect.Top);
        st.left = std::min(st.left, p.rect.Left);
        st.right = std::max(st.right, p.rect.Right);
    }
    // With no shown tab, top and bottom and left and right cross, which leaves only a 2-pixel edge
    // for the sheet. Example: height 200 gives bottom 2, top 198.
    if (!any) {
        // The strip collapses to a band of two pixels.
        st.bottom = 2;
        st.top = s.height - 2;
        st.right = 2;
        st.left = s.width - 2;
    }
    return st;
}

// All four values are seeded from the first far-side tab; with none, `strip` is left untouched and
// false returned.
bool oppositeStrip(const TabPaintState& s, TabStrip& strip)
{
    bool any = false;
    for (const TabPageState& p : s.pages) {
        if (!isShownOpposite(p))
            continue;
        if (!any)
            strip = {p.rect.Top, p.rect.Bottom, p.rect.Left, p.rect.Right};
        any = true;
        strip.top = std::min(strip.top, p.rect.Top);
        strip.bottom = std::max(strip.bottom, p.rect.Bottom);
        strip.left = std::min(strip.left, p.rect.Left);
        strip.right = std::max(strip.right, p.rect.Right);
    }
    return any;
}

TRect pageArea(TTabPosition position, int width, int height, const TabStrip& strip, bool tabSheet3D)
{
    // Inside the border line and the three-pixel frame; against the tabs the frame begins on
    // the border line itself unless the sheet has a 3D border.
    const int inset = tabSheet3D ? 4 : 3;
    // Example: tabs on top, strip.bottom 24 and a flat sheet give a page area starting at y 27, 4
    // pixels in from the other three edges.
    TRect page{4, 4, width - 4, height - 4};
    switch (position) {
    case tpTop: page.Top = strip.bottom + inset; break;
    case tpBottom: page.Bottom = strip.top - inset; break;
    case tpLeft: page.Left = strip.right + inset; break;
    case tpRight: page.Right = strip.left - inset; break;
    }
    return page;
}

TabContentLayout tabContentLayout(const TabPaintState& s, int pageIndex)
{
    TabContentLayout l;
    if (pageIndex < 0 || pageIndex >= int(s.pages.size()))
        return l;
    const TabPageState& p = s.pages[size_t(pageIndex)];
    const TRect& r = p.rect;
    const bool active = pageIndex == s.activePage;
    const bool bgActive = !s.tabBackGroundActive.isNull();
    // The text origin begins at tabTextOrigin, then moves for a picture background, then for the
    // margins, and last for the tab's picture.
    QPoint t = tabTextOrigin(s.position, r, active, p.showClose, s.lowerActive);
    if (!s.tabBackGround.isNull()) {
        switch (s.position) {
        case tpLeft: t += QPoint(-2, -3); break;
        // Right tabs with a background picture move left by a third of TabHeight: 21 gives 7
        // pixels.
        case tpRight: t += QPoint(-(s.tabHeight / 3), -3); break;
        case tpBottom: t += QPoint(0, 3); break;
        case tpTop: break;
        }
        // Only the active tab is deferred, and only when both pictures are set.
        l.deferred = active && bgActive;
    }
    // Left tabs read upward, so the top margin moves the origin up; with an active picture it
    // moves back down by TabOverlap plus 3.
    if (s.position == tpLeft)
        t += QPoint(s.margins.LeftMargin(),
                    -s.margins.TopMargin() + (bgActive ? s.tabOverlap + 3 : 0));
    else
        t += QPoint(s.margins.LeftMargin(), s.margins.TopMargin());

    if (p.showClose) {
        l.hasClose = true;
        // Only the active tab's button shows the hot or pressed state; it is lowered for the
        // active or deferred tab.
        const CloseButtonState state = active ? s.closeState : CloseButtonState::Normal;
        l.close = closeButtonShape(s.position, state, active || l.deferred, r, s.margins,
                                   s.lowerActive, s.tabOverlap, bgActive);
    }
    // Without a list, or with an index outside it, there is no picture and the text origin stays
    // where it is.
    if (s.images && p.imageIndex >= 0 && p.imageIndex < int(s.images->Pictures.size())) {
        l.hasImage = true;
        switch (s.position) {
        case tpLeft:
            // Example: Height 16 and an origin at y 100 put the picture at y 86, and the upward
            // text starts at y 84.
            l.imageAt = {t.x(), t.y() - 14};
            t.ry() -= s.images->Height;
            break;
        case tpRight:
            l.imageAt = {t.x() - 14, t.y()};
            t.ry() += s.images->Height;
            break;
        case tpTop:
        case tpBottom:
            // On top or bottom the picture sits 2 pixels left of the origin and the text moves
            // right by the pictures' width.
            l.imageAt = {t.x() - 2, t.y()};
            t.rx() += s.images->Width;
            break;
        }
    }
    l.textOrigin = t;
    return l;
}

QImage rotatedTabText(const QString& text, const QFont& font, const QColor& color, bool readUp)
{
    const QFontMetrics fm(font);
    // At least one by one, so even an empty caption gives a real image to rotate.
    const int w = std::max(1, fm.horizontalAdvance(text));
    const int h = std::max(1, fm.height());
    QImage flat(w, h, QImage::Format_ARGB32_Premultiplied);
    flat.fill(Qt::transparent);
    {
        // The painter is scoped so that it ends before the image is transformed.
        QPainter p(&flat);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRect(0, 0, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    // In Qt's downward y axis, -90 turns counterclockwise, so the text reads upward; the result is
    // h wide and w high.
    return flat.transformed(QTransform().rotate(readUp ? -90 : 90));
}

void PaintTabs(ICanvas& c, const TabPaintState& s)
{
    const int W = s.width;
    const int H = s.height;
    // PaintTabs paints in order: erase under the tabs, the single row's end, the strip background,
    // the page frame, the sheet border, the join line, the tabs, the deferred active tab, the
    // far-side tabs, and last the hover border.
    if (W <= 0 || H <= 0)
        return;
    const TTabPosition pos = s.position;
    c.setFont(s.font);

    // Erase what lies under the tabs, a little wider on the sides away from the sheet.
    const std::vector<bool> shown = visibleFlags(s);
    for (const TabPageState& p : s.pages) {
        if (!isShown(p))
            continue;
        TRect e = p.rect;
        switch (pos) {
        // Two pixels of extra room on the outer side and along the strip, none toward the sheet.
        case tpTop: e = {e.Left - 2, e.Top - 2, e.Right + 2, e.Bottom}; break;
        case tpBottom: e = {e.Left - 2, e.Top, e.Right + 2, e.Bottom + 2}; break;
        case tpLeft: e = {e.Left - 2, e.Top - 2, e.Right, e.Bottom + 2}; break;
        case tpRight: e = {e.Left, e.Top - 2, e.Right + 2, e.Bottom + 2}; break;
        }
        c.fillRect(e, s.parentColor);
    }
    const TabStrip strip = tabStrip(s);

    // A single row of tabs ends in the control's colour, its sheet edge drawn on to the end.
    if (!s.multiLine && pos == tpTop) {
        c.fillRect({W - 35, 0, W, strip.bottom}, s.color);
        // The sheet's top edge is continued in white from W - 35 or the strip's end, whichever
        // lies further right. Example: W 400 and strip.right 300 start it at 365.
        c.line(std::max(W - 35, strip.right), strip.bottom, W, strip.bottom, clWhite);
    } else if (!s.multiLine && pos == tpBottom) {
        c.fillRect({W - 35, strip.top, W, H}, s.color);
        c.line(std::max(W - 35, strip.right), strip.top - 1, W, strip.top - 1, cl3DDkShadow);
    }

    switch (pos) {
    case tpLeft: c.fillRect({0, 0, strip.right, H - 1}, s.tabBackGroundColor); break;
    case tpRight: c.fillRect({strip.left, 0, W, H - 1}, s.tabBackGroundColor); break;
    case tpBottom: c.fillRect({0, strip.top, W, H}, s.tabBackGroundColor); break;
    case tpTop: c.fillRect({0, 0, W, strip.bottom}, s.tabBackGroundColor); break;
    }

    const TabPageState* active = s.activePage >= 0 && s.activePage < int(s.pages.size())
                                     ? &s.pages[size_t(s.activePage)]
                                     : nullptr;
    // A page with its own colour or a gradient differing from the control's colour gets a 3-pixel
    // frame in that colour around the sheet.
    const bool pageFrame = active && (active->colorTo != clNone || active->color != s.color);

    if (pageFrame) {
        const int inset = s.tabSheet3D ? 1 : 0;
        TRect f{1, 1, W - 1, H - 1};
        switch (pos) {
        case tpTop: f.Top = strip.bottom + inset; break;
        case tpBottom: f.Bottom = strip.top - inset; break;
        case tpLeft: f.Left = strip.right + inset; break;
        case tpRight: f.Right = strip.left - inset; break;
        }
        const TRect bands[4] = {{f.Left, f.Top, f.Right, f.Top + 3},
                                {f.Left, f.Bottom - 3, f.Right, f.Bottom},
                                {f.Left, f.Top, f.Left + 3, f.Bottom},
                                {f.Right - 3, f.Top, f.Right, f.Bottom}};
        // With a gradient, the band along the tabs is refilled in the plain page colour while the
        // other bands show the gradient.
        const int againstTabs = pos == tpTop ? 0 : pos == tpBottom ? 1 : pos == tpLeft ? 2 : 3;
        // The clip is the union of the four bands: each band is painted in turn.
        for (const TRect& band : bands) {
            // The whole control is painted under each band's clip, so the gradient runs across the
            // control and every band shows its own part of it.
            c.pushClip(band);
            if (active->colorTo == clNone) {
                c.fillRect({0, 0, W, H}, active->color);
            } else {
                DrawGradient(c, active->color, active->colorTo, false, {0, 0, W, H}, 16);
                c.fillRect(bands[againstTabs], active->color);
            }
            c.popClip();
        }
    }

    if (!s.tabSheet3D) {
        const TColor b = s.tabSheetBorderColor;
        const int SB = strip.bottom;
        const int ST = strip.top;
        const int SR = strip.right;
        const int SL = strip.left;
        switch (pos) {
        case tpTop:
            // Five points, the last repeating the first, so the outline closes around the sheet
            // from the strip's edge.
            polyline(c, {{0, SB}, {0, H - 1}, {W - 1, H - 1}, {W - 1, SB}, {0, SB}}, b);
            if (!pageFrame) {
                c.line(1, H - 2, W - 1, H - 2, s.color);
                c.line(W - 2, H - 2, W - 2, SB, s.color);
            }
            break;
        case tpBottom:
            polyline(c, {{0, 0}, {0, ST - 1}, {W - 1, ST - 1}, {W - 1, 0}, {0, 0}}, b);
            if (!pageFrame) {
                c.line(1, ST - 2, W - 1, ST - 2, s.color);
                c.line(W - 2, ST - 2, W - 2, 0, s.color);
            }
            break;
        case tpLeft:
            polyline(c, {{SR, 0}, {SR, H - 2}, {W - 2, H - 2}, {W - 2, 0}, {SR, 0}}, b);
            // The border lies one pixel in at H - 2 and W - 2; the outermost row and column get
            // the control's colour.
            c.line(SR, H - 1, W, H - 1, s.color);
            c.line(W - 1, 0, W - 1, H, s.color);
            break;
        case tpRight:
            // Mirrors the left form. The bottom line used to lie below the control (y =
            // height), so right-hand sheets had no bottom border; it is drawn inside now.
            polyline(c, {{0, 0}, {0, H - 2}, {SL - 1, H - 2}, {SL - 1, 0}, {0, 0}}, b);
            c.line(0, H - 1, SL, H - 1, s.color);
            if (!pageFrame)
                c.line(SL - 2, H - 3, SL - 2, 0, s.color);
            break;
        }

        // At the two corners farthest from the tabs, the border's corner is painted over in the
        // control's colour and short border lines one pixel in round it off.
        if (s.roundEdges) {
            const TColor k = s.color;
            switch (pos) {
            case tpTop:
                polyline(c, {{0, H - 4}, {0, H - 1}, {4, H - 1}}, k);
                polyline(c, {{W - 4, H - 1}, {W - 1, H - 1}, {W - 1, H - 5}}, k);
                c.line(1, H - 4, 1, H - 2, b);
                c.line(2, H - 2, 4, H - 2, b);
                c.line(W - 4, H - 2, W - 2, H - 2, b);
                c.line(W - 2, H - 3, W - 2, H - 5, b);
                break;
            case tpBottom:
                polyline(c, {{0, 3}, {0, 0}, {4, 0}}, k);
                polyline(c, {{W - 4, 0}, {W - 1, 0}, {W - 1, 4}}, k);
                c.line(1, 3, 1, 1, b);
                c.line(2, 1, 4, 1, b);
                c.line(W - 4, 1, W - 2, 1, b);
                c.line(W - 2, 2, W - 2, 4, b);
                break;
            case tpLeft:
                polyline(c, {{W - 5, H - 2}, {W - 2, H - 2}, {W - 2, H - 6}}, k);
                polyline(c, {{W - 2, 3}, {W - 2, 0}, {W - 6, 0}}, k);
                c.line(W - 5, H - 3, W - 3, H - 3, b);
                c.line(W - 3, H - 4, W - 3, H - 6, b);
                c.line(W - 3, 3, W - 3, 1, b);
                c.line(W - 4, 1, W - 6, 1, b);
                break;
            case tpRight:
                polyline(c, {{3, H - 2}, {0, H - 2}, {0, H - 6}}, k);
                polyline(c, {{0, 3}, {0, 0}, {4, 0}}, k);
                c.line(3, H - 3, 1, H - 3, b);
                c.line(1, H - 4, 1, H - 6, b);
                c.line(1, 3, 1, 1, b);
                c.line(2, 1, 4, 1, b);
                break;
            }
        }
    }

    if (s.tabSheet3D) {
        // The raised edge of the sheet: light outside and highlight inside at the top and
        // left, dark shadow outside and shadow inside at the bottom and right.
        TRect e{0, 0, W, H};
        switch (pos) {
        case tpTop: e.Top = strip.bottom; break;
        case tpBottom: e.Bottom = strip.top; break;
        case tpLeft: e.Left = strip.right; break;
        case tpRight: e.Right = strip.left; break;
        }
        // The last segment ends at r.Left - 1 so that, with the end point left out, the dark line
        // still reaches the corner.
        const auto edge = [&c](const TRect& r, TColor light, TColor dark) {
            c.line(r.Left, r.Bottom - 1, r.Left, r.Top, light);
            c.line(r.Left, r.Top, r.Right - 1, r.Top, light);
            c.line(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, dark);
            c.line(r.Right - 1, r.Bottom - 1, r.Left - 1, r.Bottom - 1, dark);
        };
        edge(e, cl3DLight, cl3DDkShadow);
        edge(e.inflated(-1, -1), clBtnHighlight, clBtnShadow);
    }

    int joinTabs = 0;
    // Without split lines, a line in the page's colour over the sheet border along the tabs, from
    // 2 to the strip's end plus TabOverlap, opens the sheet toward them. Tabs at the bottom take
    // colorTo, the gradient's far colour.
    if (!s.tabSplitLine && !s.pages.empty()) {
        joinTabs = 1;
        TColor k = s.color;
        if (pageFrame)
            k = (pos == tpBottom && active->colorTo != clNone) ? active->colorTo : active->color;
        const int extra = (pos == tpLeft && s.style == tsClassic && !s.tabBackGround.isNull()) ? 2
                                                                                               : 0;
        switch (pos) {
        case tpTop: c.line(2, strip.bottom, strip.right + s.tabOverlap, strip.bottom, k); break;
        case tpBottom:
            c.line(2, strip.top - 1, strip.right + s.tabOverlap, strip.top - 1, k);
            break;
        case tpLeft:
            c.line(strip.right, 2, strip.right, strip.bottom + s.tabOverlap + extra, k);
            break;
        case tpRight:
            c.line(strip.left - 1, 2, strip.left - 1, strip.bottom + s.tabOverlap, k);
            break;
        }
    }

    int deferred = -1;
    // Last to first, so earlier tabs are painted over later ones where TabOverlap makes them
    // overlap.
    for (int i = int(s.pages.size()) - 1; i >= 0; --i) {
        if (!shown[size_t(i)])
            continue;
        if (tabContentLayout(s, i).deferred)
            deferred = i;
        paintTab(c, s, i, strip, joinTabs, shown);
    }

    // The active tab with its active picture is painted after all the others, so it lies over its
    // neighbours.
    if (deferred >= 0) {
        const TRect& r = s.pages[size_t(deferred)].rect;
        drawSlice(c, s.tabBackGroundActive, backgroundSlice(s, r, true), isSide(pos));
        drawTabContent(c, s, deferred, tabContentLayout(s, deferred), true);
    }

    paintOppositeTabs(c, s);

    // The hover border goes on a shown, inactive tab only when TabHoverBorder is set.
    if (s.hoverTab >= 0 && s.hoverTab < int(s.pages.size()) && s.hoverTab != s.activePage
        && s.tabHoverBorder != clNone && shown[size_t(s.hoverTab)]) {
        const TRect& r = s.pages[size_t(s.hoverTab)].rect;
        // A tab ending within 5 pixels of the control's far end has its trailing side pulled in by
        // one. Example: W 400, Right 397.
        const bool pull = isSide(pos) ? r.Bottom >= H - 5 : r.Right >= W - 5;
        threeSides(c, pos, r, s.tabHoverBorder, pull);
    }
}

}  // namespace zfw
