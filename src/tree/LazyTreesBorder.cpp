// The tree's own frame ring: bevels and a coloured border between the frame and the content.
// The ring lies on the tree's surface around the header band and the viewport, which the
// viewport margins keep clear of it; the scroll bars stay at the frame.

#include "tree/LazyTreesBorder.h"

#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"
#include "tree/LazyTreesHeader.h"

#include "platform/Colors.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace zfw {

namespace {

// The colours of one bevel cut: top and left, then bottom and right. Soft bevels take the
// brighter highlight on a raised outer edge and the plain shadow on a sunken inner one; flat
// bevels draw the outer cut as a shadow line and the inner one in the face colour.
struct EdgeColors {
    TColor topLeft;
    TColor bottomRight;
};

std::optional<EdgeColors> edgeColors(TBevelCut cut, bool outer, TBevelKind kind)
{
    if (cut == bvNone || cut == bvSpace)
        return std::nullopt;
    if (kind == bkFlat)
        return outer ? EdgeColors{clBtnShadow, clBtnShadow} : EdgeColors{clBtnFace, clBtnFace};
    const bool soft = kind == bkSoft;
    if (outer)
        return cut == bvRaised ? EdgeColors{soft ? clBtnHighlight : cl3DLight, cl3DDkShadow}
                               : EdgeColors{clBtnShadow, clBtnHighlight};
    return cut == bvRaised ? EdgeColors{soft ? cl3DLight : clBtnHighlight, clBtnShadow}
                           : EdgeColors{soft ? clBtnShadow : cl3DDkShadow, cl3DLight};
}

}  // namespace

int TBaseLazyTree::BorderWidth() const { return d->FBorderWidth; }
TBevelKind TBaseLazyTree::BevelKind() const { return d->FBevelKind; }
TBevelCut TBaseLazyTree::BevelInner() const { return d->FBevelInner; }
TBevelCut TBaseLazyTree::BevelOuter() const { return d->FBevelOuter; }
TBevelEdges TBaseLazyTree::BevelEdges() const { return d->FBevelEdges; }
int TBaseLazyTree::BevelWidth() const { return d->FBevelWidth; }

void TBaseLazyTree::SetBorderWidth(int value)
{
    value = std::max(value, 0);
    if (d->FBorderWidth == value)
        return;
    d->FBorderWidth = value;
    borderChanged();
}

void TBaseLazyTree::SetBevelKind(TBevelKind value)
{
    if (d->FBevelKind == value)
        return;
    d->FBevelKind = value;
    borderChanged();
}

void TBaseLazyTree::SetBevelInner(TBevelCut value)
{
    if (d->FBevelInner == value)
        return;
    d->FBevelInner = value;
    borderChanged();
}

void TBaseLazyTree::SetBevelOuter(TBevelCut value)
{
    if (d->FBevelOuter == value)
        return;
    d->FBevelOuter = value;
    borderChanged();
}

void TBaseLazyTree::SetBevelEdges(TBevelEdges value)
{
    if (d->FBevelEdges == value)
        return;
    d->FBevelEdges = value;
    borderChanged();
}

void TBaseLazyTree::SetBevelWidth(int value)
{
    value = std::max(value, 0);
    if (d->FBevelWidth == value)
        return;
    d->FBevelWidth = value;
    borderChanged();
}

QMargins TBaseLazyTree::borderRing() const
{
    int bevel = 0;
    if (d->FBevelKind != bkNone)
        bevel = (d->FBevelInner != bvNone ? d->FBevelWidth : 0)
                + (d->FBevelOuter != bvNone ? d->FBevelWidth : 0);
    // Each side takes the bevel only when it is drawn there, so the content meets the bevel on
    // every side; the header band follows the same ring.
    const auto side = [&](TBevelEdge edge) {
        return d->FBorderWidth + (d->FBevelEdges.contains(edge) ? bevel : 0);
    };
    return {side(beLeft), side(beTop), side(beRight), side(beBottom)};
}

void TBaseLazyTree::borderChanged()
{
    if (d->FHeader)
        d->FHeader->RecomputeHeaderFrame();
    update();
}

QRegion borderRingRegion(const TBaseLazyTree& tree)
{
    if (tree.borderRing().isNull())
        return {};
    // Whatever the content leaves uncovered: a ring-wide strip beside a shown bar was never
    // painted at all and showed stale pixels.
    QRegion ring = QRegion(tree.contentsRect()).subtracted(tree.viewport()->geometry());
    if (const QWidget* band = tree.Header().widget(); band && band->isVisible())
        ring -= band->geometry();
    return ring;
}

void TBaseLazyTree::PaintBorder(QPainter& painter)
{
    const QRegion band = borderRingRegion(*this);
    if (band.isEmpty())
        return;
    const QPalette pal = palette();
    QRect outer = contentsRect();
    // The whole ring takes the border colour first: a bvSpace cut and the rows of a bevel
    // wider than one pixel show it as the border's own face.
    painter.save();
    painter.setClipRegion(band);
    painter.fillRect(outer, toQColor(color(TLTColors::BorderColor), pal));
    if (d->FBevelKind != bkNone) {
        const TBevelEdges edges = d->FBevelEdges;
        const auto drawCut = [&](TBevelCut cut, bool isOuter) {
            if (cut == bvNone)
                return;
            const std::optional<EdgeColors> colors = edgeColors(cut, isOuter, d->FBevelKind);
            for (int i = 0; i < d->FBevelWidth; ++i) {
                if (colors) {
                    const QColor tl = toQColor(colors->topLeft, pal);
                    const QColor br = toQColor(colors->bottomRight, pal);
                    if (edges.contains(beTop))
                        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), 1), tl);
                    if (edges.contains(beLeft))
                        painter.fillRect(QRect(outer.left(), outer.top(), 1, outer.height()), tl);
                    if (edges.contains(beBottom))
                        painter.fillRect(QRect(outer.left(), outer.bottom(), outer.width(), 1), br);
                    if (edges.contains(beRight))
                        painter.fillRect(QRect(outer.right(), outer.top(), 1, outer.height()), br);
                }
                outer.adjust(edges.contains(beLeft) ? 1 : 0, edges.contains(beTop) ? 1 : 0,
                             edges.contains(beRight) ? -1 : 0, edges.contains(beBottom) ? -1 : 0);
            }
        };
        drawCut(d->FBevelOuter, true);
        drawCut(d->FBevelInner, false);
    }
    painter.restore();
}

}  // namespace zfw
