#pragma once
// The item selector's arithmetic, without widgets: the shared item size from the content
// sizes, the placement of the items in rows of `columns`, the hit test, the key walk that
// stops at disabled items, the visible item count and the type-ahead match.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <functional>

namespace zfw {

enum TItemLayout { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };

// Margin inside an item around its content, and the gap between image and caption.
inline constexpr int kItemOffset = 4;
inline constexpr int kItemCaptionGap = 4;
// Margin between the panel's edge and the first item.
inline constexpr int kItemPanelMargin = 2;
// The panel's size without items.
inline constexpr QSize kEmptySelectorSize{100, 50};

// The size every item shares: `image` the largest image or colour box, `caption` the largest
// caption extent (0 width for no captions).
QSize ItemSizeFor(TItemLayout layout, QSize image, QSize caption);

struct ItemPlacement {
    QVector<QRect> rects;  // in panel coordinates, index order
    QSize panel;           // the size the panel takes
};

// Places `count` items of one size in rows of `columns` (below 1 counts as 1).
ItemPlacement LayoutItemRects(int count, QSize itemSize, int columns);

// The first item whose rectangle holds the point (left and top inclusive, right and bottom
// exclusive); -1 when none.
int ItemAtPos(const QVector<QRect>& rects, QPoint p);

// How many items fit in the host: whole rows of `columns` in the visible height (less 20 for
// a horizontal scroll bar). 0 without items.
int VisibleItemCount(int hostHeight, bool horizontalBarVisible, int itemHeight, int columns,
                     int count);

// One step of the selection (or hot mark) forward or back. With none (-1) the first item is
// the target; at either end nothing moves; a disabled target stops the walk. Answers the new
// index, the current one when nothing moves.
int StepItemIndex(int current, int count, bool forward, const std::function<bool(int)>& enabled);

// The first item whose plain caption, trimmed and upper-cased, starts with `s` (taken as
// given: callers pass upper-case text); -1 for no match or an empty `s`.
int LookupItemIndex(const QStringList& plainCaptions, const QString& s);
// A plain caption as the search compares it: trimmed and upper-cased.
QString LookupKeyOf(const QString& plainCaption);
// LookupItemIndex over captions already turned into keys by LookupKeyOf.
int LookupKeyIndex(const QStringList& keys, const QString& s);

}  // namespace zfw
