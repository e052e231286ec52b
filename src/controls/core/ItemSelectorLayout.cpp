/*
 * Computes the item selector's geometry and keyboard rules as plain functions with no widgets: one
 * shared item size from the largest image and caption, a grid of rectangles filled row by row, a
 * hit test that defers to the keypad's rule, a count of visible items, a single step that a
 * disabled item blocks, and a prefix match for type-ahead. LayoutItemRects and VisibleItemCount
 * take an item size such as ItemSizeFor yields. The type-ahead keys can be built once with
 * LookupKeyOf and then searched with LookupKeyIndex, or built on each search by LookupItemIndex.
 */
#include "controls/core/ItemSelectorLayout.h"

#include "controls/core/ButtonPanelLayout.h"

#include <QtGlobal>

namespace zfw {

QSize ItemSizeFor(TItemLayout layout, QSize image, QSize caption)
{
    const int w = qMax(0, image.width());
    const int h = qMax(0, image.height());
    int tw = qMax(0, caption.width());
    const int th = qMax(0, caption.height());
    // A caption gets 4 extra pixels of width. Negative sizes were raised to 0 above, so a missing
    // image or caption adds nothing.
    if (tw > 0)
        tw += 4;
    // Side by side, the widths add and the taller part sets the height. Example: image 16x16 and
    // caption 40x13 give tw 44, width 4+16+4+44+4 = 72, and height max(13,16)+8 = 24.
    if (layout == ilCaptionLeft || layout == ilCaptionRight) {
        const int width = 2 * kItemOffset + (w > 0 ? w : 0)
                          + (w > 0 && tw > 0 ? kItemCaptionGap : 0) + tw;
        return {width, qMax(th, h) + 2 * kItemOffset};
    }
    // Stacked, the heights add, with the gap only when both parts have height, and the wider part
    // sets the width.
    const int height = 2 * kItemOffset + (h > 0 ? h : 0) + (h > 0 && th > 0 ? kItemCaptionGap : 0)
                       + th;
    return {qMax(tw, w) + 2 * kItemOffset, height};
}

ItemPlacement LayoutItemRects(int count, QSize itemSize, int columns)
{
    ItemPlacement out;
    // With no items the panel takes the fixed empty size and holds no rectangles.
    if (count <= 0) {
        out.panel = kEmptySelectorSize;
        return out;
    }
    columns = qMax(1, columns);
    const int iw = itemSize.width();
    const int ih = itemSize.height();
    const int x0 = kItemPanelMargin;
    const int y0 = kItemPanelMargin;
    int x = x0, y = y0, col = 0, widest = 0;
    out.rects.reserve(count);
    for (int i = 0; i < count; ++i) {
        out.rects.append(QRect(x, y, iw, ih));
        // Stops on the last item so that x and y stay at its origin, which the panel size below is
        // measured from.
        if (i == count - 1)
            break;
        if (++col < columns) {
            x += iw;
        } else {
            // Records how far a full row reached before wrapping, so that a shorter last row does
            // not narrow the panel.
            widest = qMax(widest, x);
            x = x0;
            y += ih;
            col = 0;
        }
    }
    // Example: 5 items of 20x10 in 3 columns sit at x 2, 22, 42 in row 0 (widest 42) and at x 2,
    // 22 in row 1 at y 12, so the panel is (42+20+2, 12+10+2) = (64, 24).
    out.panel = QSize(qMax(widest, x) + iw + x0, y + ih + y0);
    return out;
}

int ItemAtPos(const QVector<QRect>& rects, QPoint p)
{
    // The same rule as the keypad's: the first rectangle in order wins.
    return ButtonAtPos(rects, p);
}

int VisibleItemCount(int hostHeight, bool horizontalBarVisible, int itemHeight, int columns,
                     int count)
{
    if (count <= 0)
        return 0;
    // A height below zero counts as zero. Example: host 100 with the bar, item height 24 and 2
    // columns give 80/24 = 3 rows, so 6 items.
    const int h = hostHeight - (horizontalBarVisible ? 20 : 0);
    // An item height below 1 (a size handler may give one) counts as 1 instead of dividing by
    // zero or turning the count negative.
    const int ih = qMax(1, itemHeight);
    return qMax(0, h) / ih * qMax(1, columns);
}

int StepItemIndex(int current, int count, bool forward, const std::function<bool(int)>& enabled)
{
    if (count <= 0)
        return current;
    // With no selection the first item is the target. Otherwise the target is one step away, held
    // at the ends.
    int target;
    if (current < 0)
        target = 0;
    else if (forward)
        target = current + 1 < count ? current + 1 : current;
    else
        target = current > 0 ? current - 1 : current;
    // Staying at an end answers current. So does a current index past the items, whose step back
    // can still land past the end.
    if (target == current || target >= count)
        return current;
    // A disabled neighbour blocks the move instead of being skipped. Without a callback, every
    // item counts as enabled.
    if (enabled && !enabled(target))
        return current;
    return target;
}

QString LookupKeyOf(const QString& plainCaption) { return plainCaption.trimmed().toUpper(); }

int LookupKeyIndex(const QStringList& keys, const QString& s)
{
    // An empty search is refused because startsWith with an empty string matches the first key.
    if (s.isEmpty())
        return -1;
    // The comparison is case-sensitive, so the search text must already be upper-case like the
    // keys.
    for (int i = 0; i < keys.size(); ++i)
        if (keys[i].startsWith(s))
            return i;
    return -1;
}

int LookupItemIndex(const QStringList& plainCaptions, const QString& s)
{
    if (s.isEmpty())
        return -1;
    // Builds each key during the scan; LookupKeyIndex runs the same scan over keys built
    // beforehand.
    for (int i = 0; i < plainCaptions.size(); ++i)
        if (LookupKeyOf(plainCaptions[i]).startsWith(s))
            return i;
    return -1;
}

}  // namespace zfw
