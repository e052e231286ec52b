// Header painting: the off-screen composition of the fixed and the scrolling columns, the
// background, each cell (frame or style background, image or check box, caption, sort arrow,
// drop mark), the layout inside a cell, owner draw, and the header's own small pictures.

#include "tree/LazyTreesHeaderPaint.h"
#include "tree/LazyTreesControl_p.h"

#include "tree/LazyTreesColors.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesImages.h"
#include "tree/LazyTreesUtils.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

namespace zfw {

// The header's pictures

namespace {

QImage blankImage()
{
    QImage image(THeaderUtilityImages::Size, THeaderUtilityImages::Size,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A bar along one side with an arrow pointing into the cell.
QImage dropMark(bool left, const QColor& color)
{
    QImage image = blankImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The bar is 2 px wide and 16 px tall, at x 0 for the left mark and x 14 for the right one;
    // the coordinates here and in sortArrow are fixed pixels inside the 16 px square. Each arrow's
    // tip sits at (8, 8), and its base lies on the bar's side, so the arrow points away from the
    // bar into the cell.
    const int barX = left ? 0 : 14;
    p.fillRect(barX, 0, 2, 16, color);
    QPainterPath arrow;
    if (left) {
        arrow.moveTo(3, 4);
        arrow.lineTo(8, 8);
        arrow.lineTo(3, 12);
    } else {
        arrow.moveTo(13, 4);
        arrow.lineTo(8, 8);
        arrow.lineTo(13, 12);
    }
    arrow.closeSubpath();
    p.fillPath(arrow, color);
    return image;
}

// A filled triangle (the plain look) or an open chevron (the styled look), pointing up for
// ascending order.
QImage sortArrow(bool ascending, bool themed, const QColor& color)
{
    QImage image = blankImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Ascending puts the tip at y 5.5, above a base at 10.5, so the arrow points up; descending
    // swaps the two. The arrow is drawn as a closed filled triangle in the plain look and as an
    // open two-segment stroke in the styled look.
    const qreal tip = ascending ? 5.5 : 10.5;
    const qreal base = ascending ? 10.5 : 5.5;
    if (themed) {
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, base), QPointF(8, tip), QPointF(12, base)}));
    } else {
        QPainterPath arrow;
        arrow.moveTo(4, base);
        arrow.lineTo(8, tip);
        arrow.lineTo(12, base);
        arrow.closeSubpath();
        p.fillPath(arrow, color);
    }
    return image;
}

}  // namespace

// All six pictures are built at once from one palette. Drop marks use Highlight, plain sort arrows
// use ButtonText, and styled ones use Dark. Each image is stored under its index in m_images.
THeaderUtilityImages::THeaderUtilityImages(const QPalette& palette)
{
    const QColor mark = palette.color(QPalette::Highlight);
    const QColor arrow = palette.color(QPalette::ButtonText);
    const QColor lightArrow = palette.color(QPalette::Dark);
    m_images[DropMarkLeft] = dropMark(true, mark);
    m_images[DropMarkRight] = dropMark(false, mark);
    m_images[SortDescending] = sortArrow(false, false, arrow);
    m_images[SortAscending] = sortArrow(true, false, arrow);
    m_images[SortDescendingThemed] = sortArrow(false, true, lightArrow);
    m_images[SortAscendingThemed] = sortArrow(true, true, lightArrow);
}

// Pictures are rebuilt lazily: the first call, and the first call after the owner's palette cache
// key changes, replaces the whole set. A reference from an earlier call points at the old set,
// which is freed once it is replaced, so callers should not keep one across calls.
const THeaderUtilityImages& TLTHeader::utilityImages()
{
    const qint64 key = FOwner->palette().cacheKey();
    if (!m_utilityImages || key != m_utilityPalette) {
        m_utilityImages = std::make_unique<THeaderUtilityImages>(FOwner->palette());
        m_utilityPalette = key;
    }
    return *m_utilityImages;
}

// Edges

void DrawHeaderEdge(QPainter& painter, const TRect& r, THeaderEdge edge, const QPalette& palette)
{
    // The edge is drawn as up to two nested one-pixel rings, outer first. After each ring the
    // rectangle shrinks by one pixel on each side that was drawn. TRect's Right and Bottom are
    // exclusive, so the bottom and right lines lie at Bottom - 1 and Right - 1. For example, r =
    // (0, 0, 100, 20) with all sides puts the outer ring at x 0 and 99 and the inner ring at x 1
    // and 98.
    if (r.isEmpty())
        return;
    const QColor face = palette.color(QPalette::Button);
    const QColor highlight = palette.color(QPalette::Light);
    const QColor light = palette.color(QPalette::Midlight);
    const QColor shadow = palette.color(QPalette::Mid);
    const QColor dark = palette.color(QPalette::Shadow);
    TRect ring = r;
    // One ring: top and left in the first colour, bottom and right in the second.
    auto drawRing = [&](const QColor& topLeft, const QColor& bottomRight) {
        // A very small rectangle can shrink to nothing after the first ring; the second ring is
        // then skipped.
        if (ring.isEmpty())
            return;
        if (edge.contains(efTop))
            painter.fillRect(QRect(ring.Left, ring.Top, ring.Width(), 1), topLeft);
        if (edge.contains(efLeft))
            painter.fillRect(QRect(ring.Left, ring.Top, 1, ring.Height()), topLeft);
        if (edge.contains(efBottom))
            painter.fillRect(QRect(ring.Left, ring.Bottom - 1, ring.Width(), 1), bottomRight);
        if (edge.contains(efRight))
            painter.fillRect(QRect(ring.Right - 1, ring.Top, 1, ring.Height()), bottomRight);
        // Only the sides that were drawn move inward. With efRight left out, the inner ring stays
        // flush with the outer one on that side, and the neighbouring cell's own edge supplies the
        // border.
        ring = TRect{ring.Left + (edge.contains(efLeft) ? 1 : 0),
                     ring.Top + (edge.contains(efTop) ? 1 : 0),
                     ring.Right - (edge.contains(efRight) ? 1 : 0),
                     ring.Bottom - (edge.contains(efBottom) ? 1 : 0)};
    };
    // efMiddle fills the face before any ring, so the rings are drawn on top of it.
    if (edge.contains(efMiddle))
        painter.fillRect(r.toQRect(), face);
    const bool soft = edge.contains(efSoft);
    // efFlat draws a single shadow ring and ignores every raised or sunken flag.
    if (edge.contains(efFlat)) {
        drawRing(shadow, shadow);
        return;
    }
    if (edge.contains(efRaisedOuter))
        drawRing(soft ? highlight : light, dark);
    else if (edge.contains(efSunkenOuter))
        drawRing(shadow, highlight);
    if (edge.contains(efRaisedInner))
        drawRing(soft ? light : highlight, shadow);
    else if (edge.contains(efSunkenInner))
        drawRing(dark, light);
}

// Layout inside a cell

namespace {

int wrappedHeight(const QFontMetrics& metrics, const QString& caption)
{
    // The line count is the number of '\n' plus one, so an empty caption still counts as one line.
    // For example, "a\nb" gives 2 × lineSpacing.
    return int(caption.count(QLatin1Char('\n')) + 1) * metrics.lineSpacing();
}

}  // namespace

// Positions are first worked out relative to client's top-left corner, then shifted by client's
// origin at the end. Outputs are only written, never reset. The early return below leaves
// glyphPos, sortGlyphPos, sortGlyphSize and textBounds untouched, so the caller must clear them
// first. In wrap mode the method also stores the wrapped caption in FCaptionText.
void TLazyTreeColumn::LayoutHeaderCell(const QFontMetrics& metrics, const TRect& client,
                                       bool useHeaderGlyph, bool useSortGlyph, QPoint& glyphPos,
                                       QPoint& sortGlyphPos, QSize& sortGlyphSize,
                                       TRect& textBounds, int drawFormat)
{
    const bool hasText = !FText.isEmpty();
    if (!hasText && !useHeaderGlyph && !useSortGlyph)
        return;
    const int w = client.Width();
    const int h = client.Height();
    const int spacing = FSpacing;
    // s is the gap that follows or precedes the caption. It is zero when there is no caption, so
    // an image or arrow alone does not reserve room for text that is absent.
    const int s = hasText ? spacing : 0;
    const bool rtl = UseRightToLeftReading();
    TAlignment alignment = CaptionAlignment();
    // In right-to-left reading, left and right alignment swap so the layout below can work in
    // reading order; centre stays as it is.
    if (rtl && alignment == taLeftJustify)
        alignment = taRightJustify;
    else if (rtl && alignment == taRightJustify)
        alignment = taLeftJustify;

    int gw = 0;
    int gh = 0;
    // The image size comes from the tree's check images for a check box column, otherwise from the
    // header's image list. Without either, the glyph is laid out as 0 × 0.
    if (useHeaderGlyph) {
        if (FCheckBox) {
            const TImageList& checks = Tree().checkImages().images();
            if (checks.Count() > 0) {
                gw = checks.Width();
                gh = checks.Height();
            }
        } else if (const TImageList* images = Header().Images()) {
            gw = images->Width();
            gh = images->Height();
        }
    }
    QSize ss(0, 0);
    if (useSortGlyph) {
        ss = QSize(THeaderUtilityImages::Size, THeaderUtilityImages::Size);
        // The sort arrow is centred vertically; for example, h 20 and size 16 give y 2.
        sortGlyphPos.setY((h - ss.height()) / 2);
    }
    sortGlyphSize = ss;

    const TTextWidth measure = [&metrics](const QString& t) {
        return metrics.horizontalAdvance(t);
    };
    const bool wrap = FOptions.contains(coWrapCaption);
    const bool rtlText = (drawFormat & Qt::TextForceRightToLeft) != 0;
    int tw = 0;
    int th = 0;
    // An unwrapped caption is one line and its advance plus 2 px. A wrapped caption first takes
    // the whole client width, and it is wrapped again at the end to the width it finally gets.
    // Here it is wrapped only when no wrapped text is cached yet.
    if (!wrap) {
        FCaptionText = FText;
        tw = metrics.horizontalAdvance(FText) + 2;
        th = metrics.height();
    } else {
        if (FCaptionText.isEmpty())
            FCaptionText = WordWrapText(measure, FText, w, rtlText);
        tw = w;
        th = wrappedHeight(metrics, FCaptionText);
    }
    textBounds = TRect{0, 0, tw, th};

    const bool sideLayout = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    const bool sortLtr = useSortGlyph && !rtl;
    const bool sortRtl = useSortGlyph && rtl;
    int tx = 0;
    int ty = 0;
    // With neither caption nor image, the sort arrow is centred both ways.
    if (!hasText && !useHeaderGlyph) {
        sortGlyphPos = QPoint((w - ss.width()) / 2, (h - ss.height()) / 2);
    } else {
        // In the side layouts, glyph and caption are centred vertically each on its own; the
        // caption may rise at most 5 px above the cell. Top and bottom layouts stack glyph, gap
        // and caption as one centred block. For example, top layout with h 40, gh 16, th 14 and s
        // 4 gives glyph y 3 and caption y 23.
        if (sideLayout || !useHeaderGlyph) {
            glyphPos.setY((h - gh) / 2);
            ty = std::max((h - th) / 2, -5);
        } else if (FLayout == blGlyphTop) {
            glyphPos.setY((h - gh - th - s) / 2);
            ty = glyphPos.y() + gh + s;
        } else {
            ty = (h - gh - th - s) / 2;
            glyphPos.setY(ty + th + s);
        }
        // A glyph that sits beside the caption (left or right layout) in the reading order.
        auto sideGlyph = [&](TLTHeaderColumnLayout which, int& x) {
            if (useHeaderGlyph && FLayout == which) {
                glyphPos.setX(x);
                x += gw + spacing;
            }
        };
        switch (alignment) {
        // The cursor x walks from the left margin in reading order. In top or bottom layout the
        // image is centred but never left of x, and the cursor then passes whichever of image and
        // caption ends later. For example, margin 4, w 100 and gw 16 put the image at max(4, 42) =
        // 42.
        case taLeftJustify: {
            int x = FMargin;
            if (sortRtl) {
                sortGlyphPos.setX(x);
                x += ss.width() + spacing;
            }
            if (!sideLayout) {
                tx = x;
                if (useHeaderGlyph) {
                    glyphPos.setX(std::max(x, (w - gw) / 2));
                    x = std::max(glyphPos.x() + gw + spacing, tx + tw + s);
                } else {
                    x = tx + tw + s;
                }
            } else {
                sideGlyph(blGlyphLeft, x);
                tx = x;
                x += s + tw;
                sideGlyph(blGlyphRight, x);
            }
            if (sortLtr)
                sortGlyphPos.setX(x);
            break;
        }
        case taCenter: {
            if (!sideLayout) {
                // Image and caption are each centred. When a sort arrow is shown, the caption
                // moves left by half the arrow's width; for example, w 100, tw 40 and a 16 px
                // arrow give tx 22.
                glyphPos.setX((w - gw) / 2);
                tx = (w - tw) / 2;
                if (useSortGlyph)
                    tx -= ss.width() / 2;
            } else {
                // The block of image and caption is centred with the sort arrow beside it, as
                // in the top and bottom layouts; centring the block alone pushed the arrow
                // over the caption's end and cut captions that fitted. Right to left the arrow
                // stands before the block, so the block makes room on that side: moved the
                // other way it pushed the arrow over the cell's left edge.
                int x = (w - (useHeaderGlyph ? gw + s : 0) - tw) / 2;
                // For example, w 100, gw 16, s 4 and tw 40 with a 16 px arrow left to right give a
                // block start of 20 - 10 = 10. The image then sits at 10, the caption at 30 to 70,
                // and the arrow at 74.
                if (useSortGlyph)
                    x += (rtl ? 1 : -1) * ((ss.width() + spacing) / 2);
                if (useHeaderGlyph && FLayout == blGlyphLeft) {
                    glyphPos.setX(x);
                    x += gw + s;
                }
                tx = x;
                x += s + tw;
                if (useHeaderGlyph && FLayout == blGlyphRight)
                    glyphPos.setX(x);
            }
            // The outer span of caption and image decides where the arrow goes: just after the
            // span in left-to-right reading, just before it in right-to-left.
            const int left = useHeaderGlyph ? std::min(tx, glyphPos.x()) : tx;
            const int right = useHeaderGlyph ? std::max(tx + tw, glyphPos.x() + gw) : tx + tw;
            if (sortLtr)
                sortGlyphPos.setX(right + spacing);
            else if (sortRtl)
                sortGlyphPos.setX(left - spacing - ss.width());
            break;
        }
        // The cursor e walks leftward from the right margin. A left-to-right sort arrow takes the
        // rightmost slot. In the side layouts the right image is placed first, then the caption,
        // then the left image. In top or bottom layout the image is centred, but is moved left
        // when it would reach past e.
        case taRightJustify: {
            int e = w - FMargin;
            if (sortLtr) {
                e -= ss.width();
                sortGlyphPos.setX(e);
                e -= spacing;
            }
            if (!sideLayout) {
                tx = e - tw;
                if (useHeaderGlyph) {
                    glyphPos.setX((w - gw) / 2);
                    if (glyphPos.x() + gw > e)
                        glyphPos.setX(e - gw - spacing);
                    e = std::min(glyphPos.x() - spacing, tx - s);
                } else {
                    e = tx - s;
                }
            } else {
                if (useHeaderGlyph && FLayout == blGlyphRight) {
                    glyphPos.setX(e - gw);
                    e = glyphPos.x() - spacing;
                }
                tx = e - tw;
                e = tx - s;
                if (useHeaderGlyph && FLayout == blGlyphLeft) {
                    glyphPos.setX(e - gw);
                    e = glyphPos.x() - spacing;
                }
            }
            if (sortRtl)
                sortGlyphPos.setX(e - ss.width());
            break;
        }
        }
    }

    // Keep everything inside the margins; the sort arrow wins over the image, the image over
    // the caption.
    int minLeft = FMargin;
    // In left-to-right reading the arrow is pulled inside the right margin, and image and caption
    // must end spacing before it. In right-to-left reading everything must start spacing after the
    // arrow.
    int maxRight = w - FMargin;
    const QPoint origin(client.Left, client.Top);
    if (useSortGlyph) {
        if (!rtl) {
            if (sortGlyphPos.x() + ss.width() > maxRight)
                sortGlyphPos.setX(maxRight - ss.width());
            maxRight = sortGlyphPos.x() - spacing;
            if (sortGlyphPos.x() < minLeft)
                sortGlyphPos.setX(minLeft);
        } else {
            minLeft = sortGlyphPos.x() + ss.width() + spacing;
        }
        sortGlyphPos += origin;
    }
    if (useHeaderGlyph) {
        if (glyphPos.x() + gw > maxRight)
            glyphPos.setX(maxRight - gw);
        if (FLayout == blGlyphRight)
            maxRight = glyphPos.x() - spacing;
        if (glyphPos.x() < minLeft)
            glyphPos.setX(minLeft);
        if (FLayout == blGlyphLeft)
            minLeft = glyphPos.x() + gw + spacing;
        // Every image is moved 2 px left, except in the main column when it has no check box.
        if (!(m_index == Header().MainColumn() && !FCheckBox))
            glyphPos.rx() -= 2;
        glyphPos += origin;
    }
    // The caption is clipped to the room left by the arrow and image: its left edge rises to
    // minLeft and its right edge falls to maxRight. A wrapped caption is then wrapped again to
    // that final width, at least 1 px.
    tx = std::max(tx, minLeft);
    textBounds = textBounds.offset(tx, ty);
    textBounds.Right = std::min(textBounds.Right, maxRight);
    textBounds = textBounds.offset(origin.x(), origin.y());
    if (wrap)
        FCaptionText = WordWrapText(measure, FText, std::max(textBounds.Width(), 1), rtlText);
}

// Captions

QString TLazyTreeColumns::DrawHeaderCaption(QPainter& dc, const QString& caption,
                                            const TRect& bounds, bool enabled, bool hot,
                                            int drawFormat, bool wrapCaption)
{
    // Only an unwrapped caption that is too wide is shortened with an ellipsis. The text actually
    // drawn is returned.
    const QFontMetrics metrics(dc.font());
    QString shown = caption;
    if (!wrapCaption && metrics.horizontalAdvance(caption) > bounds.Width())
        shown = EllipsizeText([&metrics](const QString& t) { return metrics.horizontalAdvance(t); },
                              caption, bounds.Width(), 0);
    // TextSingleLine keeps an unwrapped caption on one line even if it holds '\n'.
    const int flags = drawFormat | (wrapCaption ? 0 : int(Qt::TextSingleLine));
    TBaseLazyTree& tree = Tree();
    const QPalette& palette = tree.palette();
    dc.save();
    dc.setBackgroundMode(Qt::TransparentMode);
    // A disabled caption is drawn twice: a highlight copy offset by (1, 1), then a shadow copy on
    // top, which gives an embossed look. save and restore keep the pen and background mode from
    // reaching later drawing.
    if (enabled) {
        dc.setPen(hot ? toQColor(tree.color(TLTColors::HeaderHotColor), palette)
                      : toQColor(FHeader->FontColor(), palette));
        dc.drawText(bounds.toQRect(), flags, shown);
    } else {
        dc.setPen(toQColor(clBtnHighlight, palette));
        dc.drawText(bounds.offset(1, 1).toQRect(), flags, shown);
        dc.setPen(toQColor(clBtnShadow, palette));
        dc.drawText(bounds.toQRect(), flags, shown);
    }
    dc.restore();
    return shown;
}

// Composition

struct TLazyTreeColumns::HeaderPaintPass {
    // State shared by every cell of one band. info is reused and overwritten cell by cell. The
    // three edge sets are chosen from the header style; hotEdge is filled only for plates and
    // stays empty for the other styles.
    QPainter* canvas = nullptr;
    THeaderPaintInfo info;
    bool advancedOwnerDraw = false;
    bool ownerDraw = false;
    bool themed = false;
    THeaderEdge normalEdge;
    THeaderEdge pressedEdge;
    THeaderEdge hotEdge;
};

// area is in header coordinates and hOffset is the horizontal scroll added to the scrolling
// columns. The whole band is composed into FHeaderBitmap, and only the requested area is copied to
// dc.
void TLazyTreeColumns::PaintHeader(QPainter& dc, const QRect& area, int hOffset)
{
    TBaseLazyTree& tree = Tree();
    const QRect header = FHeader->HeaderRect();
    const int height = header.height();
    if (height <= 0 || area.isEmpty())
        return;
    QRect r = area;
    // For example, area left -10 and width 50 give extra 10. The band at the columns' total width
    // finds no column there, so only the background is painted. That strip is drawn at the area's
    // left, and the rest continues from x 0 with width 40.
    if (r.left() < 0) {
        // Right to left the band reaches over the vertical bar, left of x = 0: no column lies
        // there, so it shows the header's background as it shows past the last column.
        const int extra = std::min(-r.left(), r.width());
        QImage piece(extra, height, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&piece);
            const int total = TotalWidth();
            PaintHeader(painter, TRect{total, 0, total + extra, height}, QPoint(0, 0));
        }
        dc.drawImage(r.topLeft(), piece, QRect(0, r.top(), extra, r.height()));
        r.setLeft(0);
        if (r.isEmpty())
            return;
    }
    // The bitmap covers the full header width, or more when the area reaches further right.
    const int width = std::max(r.right() + 1, header.width());
    if (width <= 0)
        return;
    // A bitmap that is wider than needed is kept; a new one is made only when it is too narrow or
    // its height differs.
    if (FHeaderBitmap.width() < width || FHeaderBitmap.height() != height)
        FHeaderBitmap = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // The whole band is composed each time and only r copied: a fixed part painted for a
    // partial r would land at r's left edge instead of the header's.
    const TRect all{0, 0, width, height};
    const int fixed = GetVisibleFixedWidth();
    const int rtlOffset = tree.UseRightToLeftReading() ? tree.ComputeRTLOffset(false) : 0;
    QPainter bitmap(&FHeaderBitmap);
    if (rtlOffset == 0 && fixed >= 1)
        PaintHeader(bitmap, TRect{0, 0, std::min(all.Right, fixed), all.Height()}, QPoint(0, 0));
    // Column space from fixed - hOffset is drawn at bitmap x = fixed. When fixed - hOffset is not
    // negative, a column whose unscrolled left is L lands at L + hOffset. Left to right, the
    // background of this pass starts at fixed and does not cover the fixed cells painted before
    // it.
    PaintHeader(bitmap, TRect{fixed - hOffset, 0, all.Right + fixed - hOffset, all.Height()},
                QPoint(fixed, 0), rtlOffset);
    // Right to left the fixed cells hang from the same offset as the others; painted without
    // it, the walk found no column at x = 0 and the fixed cells were not drawn at all.
    if (rtlOffset != 0 && fixed >= 1)
        PaintHeader(bitmap, TRect{0, 0, std::min(all.Right, fixed), all.Height()}, QPoint(0, 0),
                    rtlOffset);
    // The painter is ended so the bitmap is finished before it is drawn onto dc.
    bitmap.end();
    dc.drawImage(r.topLeft(), FHeaderBitmap, r);
}

// rIn is in column coordinates, and target is where its top-left corner lands on targetCanvas.
// rtlOffset shifts both the search for the first column and the end of the walk. The background is
// always painted, even when no column falls in rIn.
void TLazyTreeColumns::PaintHeader(QPainter& targetCanvas, const TRect& rIn, QPoint target,
                                   int rtlOffset)
{
    if (rIn.isEmpty())
        return;
    TBaseLazyTree& tree = Tree();
    TLTHeader& header = *FHeader;
    const TLTHeaderOptions options = header.Options();
    HeaderPaintPass pass;
    pass.canvas = &targetCanvas;
    // Advanced owner draw needs the option and both handlers. Plain owner draw is used only when
    // the advanced form is not active.
    pass.advancedOwnerDraw = options.contains(hoOwnerDraw) && tree.OnAdvancedHeaderDraw
                             && tree.OnHeaderDrawQueryElements;
    pass.ownerDraw = options.contains(hoOwnerDraw) && tree.OnHeaderDraw && !pass.advancedOwnerDraw;
    pass.themed = tree.TreeStates().contains(tsUseThemes);
    pass.info.TargetCanvas = &targetCanvas;
    targetCanvas.setFont(header.Font());
    switch (header.Style()) {
    case hsThickButtons:
        // Normal edges leave out the right side; PaintHeaderCell adds it per cell only when that
        // cell should show a right border. Pressed edges take all four sides.
        pass.normalEdge = {efRaisedOuter, efRaisedInner, efSoft, efMiddle, efLeft, efTop, efBottom};
        pass.pressedEdge = THeaderEdge{efRaisedOuter, efFlat, efSoft, efMiddle} + efAllSides;
        break;
    case hsFlatButtons:
        pass.normalEdge = {efRaisedInner, efMiddle, efLeft, efTop, efBottom};
        pass.pressedEdge = THeaderEdge{efSunkenOuter, efMiddle} + efAllSides;
        break;
    case hsPlates:
        pass.normalEdge = THeaderEdge{efRaisedInner, efSoft, efMiddle} + efAllSides;
        pass.pressedEdge = THeaderEdge{efSunkenOuter, efMiddle} + efAllSides;
        pass.hotEdge = {efRaisedInner, efMiddle, efLeft, efTop, efBottom};
        break;
    }

    THeaderPaintElements elements;
    // This query is for the band as a whole, with no column; a handler that claims hpeBackground
    // then draws the band's background itself.
    if (pass.advancedOwnerDraw) {
        pass.info.PaintRectangle = rIn;
        pass.info.Column = nullptr;
        tree.DoHeaderDrawQueryElements(pass.info, elements);
    }
    const TRect background{target.x(), target.y(), target.x() + rIn.Width(),
                           target.y() + header.Height()};
    if (elements.contains(hpeBackground)) {
        pass.info.PaintRectangle = background;
        tree.DoAdvancedHeaderDraw(pass.info, {hpeBackground});
    } else if (pass.themed) {
        QStyleOptionHeader opt;
        opt.initFrom(&tree);
        opt.rect = background.toQRect();
        opt.orientation = Qt::Horizontal;
        opt.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        tree.style()->drawControl(QStyle::CE_HeaderSection, &opt, &targetCanvas, &tree);
    } else {
        targetCanvas.fillRect(background.toQRect(), toQColor(header.Background(), tree.palette()));
    }

    // r is limited to the columns' total width and the header height. For example, rIn from 0 to
    // 500 with columns 300 wide walks only 0 to 300.
    TRect r = rIn;
    r.Left = std::max(r.Left, 0);
    r.Right = std::min(r.Right, TotalWidth());
    r.Top = std::max(r.Top, 0);
    r.Bottom = std::min(r.Bottom, header.Height());
    // Right to left the columns may hang from the band's far edge: the walk ends at the band's
    // end, not at the columns' total width.
    const int maxX = target.x() + r.Width() + rtlOffset;
    // When no column starts at the band's left edge, or r is empty after clipping, only the
    // background remains.
    TColumnIndex column = ColumnFromPosition(QPoint(r.Left + rtlOffset, 0), false);
    if (!IsValidColumn(column) || r.isEmpty())
        return;
    // A bevelled tree whose last column fills the width lets the bevel stand in for that
    // column's right border (thick buttons keep theirs).
    pass.info.ShowRightBorder = header.Style() == hsThickButtons
                                || !header.Options().contains(hoAutoResize)
                                || tree.BevelKind() == bkNone;
    // The cell's left is the column's unscrolled left mapped into canvas coordinates. For example,
    // unscrolled left 120, target x 0, rtlOffset 0 and r.Left 100 give 20.
    TRect cell{Items(column).UnscrolledLeft() + target.x() + rtlOffset - r.Left, target.y(), 0,
               target.y() + r.Height()};
    while (IsValidColumn(column) && cell.Left < maxX) {
        cell.Right = cell.Left + Items(column).Width();
        // Each cell is clipped to both itself and the band, so style or owner drawing cannot spill
        // into a neighbour or past the band. save and restore stop the clips from building up.
        targetCanvas.save();
        targetCanvas.setClipRect(QRect(QPoint(std::max(target.x(), cell.Left), target.y() + r.Top),
                                       QPoint(std::min(maxX, cell.Right) - 1, cell.Bottom - 1)));
        PaintHeaderCell(pass, column, cell);
        targetCanvas.restore();
        cell.Left = cell.Right;
        // Only visible columns are walked. The loop ends at the band's end or after the last
        // column.
        column = GetNextVisibleColumn(column);
    }
}

// The cell is drawn in a fixed order: state into info, then the background or edge, the layout,
// the image, the caption, the sort arrow and the drop mark. Last come the elements an advanced
// handler claimed. A plain owner-draw column skips everything after the state.
void TLazyTreeColumns::PaintHeaderCell(HeaderPaintPass& pass, TColumnIndex index, const TRect& r)
{
    TBaseLazyTree& tree = Tree();
    TLTHeader& header = *FHeader;
    const TLTHeaderOptions options = header.Options();
    TLazyTreeColumn& column = Items(index);
    const TLTColumnOptions colOptions = column.Options();
    QPainter& canvas = *pass.canvas;
    THeaderPaintInfo& info = pass.info;

    info.Column = &column;
    // Hover needs hot tracking and an enabled column. A press that hit the header's check box does
    // not sink the cell.
    info.IsHoverIndex = index == FHoverIndex && options.contains(hoHotTrack)
                        && colOptions.contains(coEnabled);
    info.IsDownIndex = index == FDownIndex && !FCheckBoxHit;
    info.DropMark = dmmNone;
    // No drop mark is shown on the column being dragged. FDropBefore picks the left mark,
    // otherwise the right one is used.
    if (colOptions.contains(coShowDropMark) && index == FDropTarget && index != FDragIndex)
        info.DropMark = FDropBefore ? dmmLeft : dmmRight;
    info.IsEnabled = colOptions.contains(coEnabled) && tree.isEnabled();
    const TImageList* images = header.Images();
    info.ShowHeaderGlyph = options.contains(hoShowImages)
                           && ((images && column.ImageIndex() >= 0) || column.CheckBox());
    info.ShowSortGlyph = index == header.SortColumn() && options.contains(hoShowSortGlyphs);
    const bool wrap = colOptions.contains(coWrapCaption);
    info.PaintRectangle = r;
    // These are cleared because LayoutHeaderCell leaves them as they are when a cell has no
    // caption, image or arrow.
    info.TextRectangle = {};
    info.GlyphPos = {};
    info.SortGlyphPos = {};

    if (column.Style() == vsOwnerDraw && pass.ownerDraw) {
        tree.DoHeaderDraw(canvas, column, info.PaintRectangle, info.IsHoverIndex, info.IsDownIndex,
                          info.DropMark);
        return;
    }
    THeaderPaintElements elements;
    if (pass.advancedOwnerDraw)
        tree.DoHeaderDrawQueryElements(info, elements);

    // Every column gets a right edge except the one at index Count() - 1 when the right border is
    // off.
    const THeaderEdge rightSide = info.ShowRightBorder || index < Count() - 1 ? THeaderEdge{efRight}
                                                                              : THeaderEdge{};
    if (elements.contains(hpeBackground)) {
        tree.DoAdvancedHeaderDraw(info, {hpeBackground});
    } else if (pass.themed) {
        QStyleOptionHeader opt;
        opt.initFrom(&tree);
        opt.rect = r.toQRect();
        opt.orientation = Qt::Horizontal;
        opt.section = index;
        opt.position = QStyleOptionHeader::Middle;
        // The style's state is rebuilt from this cell's own enabled, pressed and hover flags, not
        // from the widget's.
        opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Enabled);
        opt.state |= QStyle::State_Horizontal;
        if (info.IsEnabled)
            opt.state |= QStyle::State_Enabled;
        opt.state |= info.IsDownIndex ? QStyle::State_Sunken : QStyle::State_Raised;
        if (info.IsHoverIndex)
            opt.state |= QStyle::State_MouseOver;
        tree.style()->drawControl(QStyle::CE_HeaderSection, &opt, &canvas, &tree);
    } else if (info.IsDownIndex) {
        DrawHeaderEdge(canvas, r, pass.pressedEdge, tree.palette());
    } else if (header.Style() == hsPlates && info.IsHoverIndex
               && colOptions.containsAll({coAllowClick, coEnabled})) {
        DrawHeaderEdge(canvas, r, pass.hotEdge + rightSide, tree.palette());
    } else {
        DrawHeaderEdge(canvas, r, pass.normalEdge + rightSide, tree.palette());
    }

    // Layout works inside a 2 px inset; for example, cell (0, 0, 100, 20) gives (2, 2, 98, 18).
    info.PaintRectangle = r.inflated(-2, -2);
    int drawFormat = 0;
    switch (column.CaptionAlignment()) {
    case taLeftJustify: drawFormat = Qt::AlignLeft; break;
    case taRightJustify: drawFormat = Qt::AlignRight; break;
    case taCenter: drawFormat = Qt::AlignHCenter; break;
    }
    if (column.UseRightToLeftReading())
        drawFormat |= Qt::TextForceRightToLeft;
    QSize sortGlyphSize;
    column.LayoutHeaderCell(QFontMetrics(canvas.font()), info.PaintRectangle, info.ShowHeaderGlyph,
                            info.ShowSortGlyph, info.GlyphPos, info.SortGlyphPos, sortGlyphSize,
                            info.TextRectangle, drawFormat);
    // A pressed cell moves caption, image and arrow 1 px right and down.
    if (info.IsDownIndex) {
        info.TextRectangle = info.TextRectangle.offset(1, 1);
        info.GlyphPos += QPoint(1, 1);
        info.SortGlyphPos += QPoint(1, 1);
    }

    // An element the handler claimed is skipped by the built-in drawing and passed to the handler
    // at the end. The background is left out because it was already handled.
    const THeaderPaintElements rest = elements - THeaderPaintElements{hpeBackground};
    // The image rectangle is cleared first, so it is set only when an image is actually drawn in
    // this pass.
    column.SetImageRect({}, false);
    const int imageWidth = images ? images->Width() : 0;
    // In left-to-right reading, an image that would reach past the sort arrow's left is not drawn.
    // For example, an image at x 70 that is 16 px wide is dropped when the arrow is at x 80.
    if (!rest.contains(hpeHeaderGlyph) && info.ShowHeaderGlyph
        && (!info.ShowSortGlyph || column.UseRightToLeftReading()
            || info.GlyphPos.x() + imageWidth <= info.SortGlyphPos.x())) {
        QSize used;
        if (column.CheckBox()) {
            const TImageList& checks = tree.checkImages().images();
            const int checkIndex = LazyTreeModel::GetCheckImage(column.CheckType(),
                                                                column.CheckState(), info.IsEnabled,
                                                                false);
            canvas.drawImage(info.GlyphPos, checks.image(checkIndex));
            used = QSize(checks.Width(), checks.Height());
        } else {
            QPainterCanvas glyph(canvas, tree.palette());
            DrawImageEnabled(*images, column.ImageIndex(), glyph, info.GlyphPos.x(),
                             info.GlyphPos.y(), {}, info.IsEnabled);
            used = QSize(images->Width(), images->Height());
        }
        column.SetImageRect(QRect(info.GlyphPos, used), true);
    }
    if (!rest.contains(hpeText) && !column.Text().isEmpty()) {
        // The hot caption colour is used only without styles; the style draws its own hover look.
        const bool hot = info.IsHoverIndex && options.contains(hoHotTrack) && !pass.themed;
        // A wrapped column draws the text wrapped during layout; an unwrapped one draws its plain
        // caption.
        DrawHeaderCaption(canvas, wrap ? column.CaptionText() : column.Text(), info.TextRectangle,
                          info.IsEnabled, hot, drawFormat, wrap);
    }
    if (!rest.contains(hpeSortGlyph) && info.ShowSortGlyph) {
        using I = THeaderUtilityImages;
        const bool ascending = header.SortDirection() == sdAscending;
        const I::Index which = pass.themed
                                   ? (ascending ? I::SortAscendingThemed : I::SortDescendingThemed)
                                   : (ascending ? I::SortAscending : I::SortDescending);
        canvas.drawImage(info.SortGlyphPos, header.utilityImages().image(which));
    }
    if (!rest.contains(hpeDropMark) && info.DropMark != dmmNone) {
        const TRect& pr = info.PaintRectangle;
        // The mark is centred vertically in the inset rectangle; for example, Top 2 and Bottom 18
        // give y 2.
        const int y = (pr.Top + pr.Bottom - THeaderUtilityImages::Size) / 2;
        if (info.DropMark == dmmLeft)
            canvas.drawImage(QPoint(pr.Left, y),
                             header.utilityImages().image(THeaderUtilityImages::DropMarkLeft));
        else
            canvas.drawImage(QPoint(pr.Right - THeaderUtilityImages::Size, y),
                             header.utilityImages().image(THeaderUtilityImages::DropMarkRight));
    }
    // save and restore keep any canvas change the handler makes from reaching the next cell.
    if (!rest.empty()) {
        canvas.save();
        tree.DoAdvancedHeaderDraw(info, rest);
        canvas.restore();
    }
}

// The header widget's paint hook

void TLTHeader::PaintHeaderArea(QPainter& painter, const QRect& area)
{
    // The header's scroll offset is the negative of the owner's effective x offset.
    FColumns->PaintHeader(painter, area, -FOwner->EffectiveOffsetX());
    if (!m_dragImage.isNull()) {
        // The dragged cell's picture follows the mouse in a window of its own; the drop mark
        // is drawn again on top so that it shows through the see-through picture.
        TLazyTreeColumns& columns = *FColumns;
        const TColumnIndex target = columns.FDropTarget;
        if (columns.IsValidColumn(target) && target != columns.FDragIndex
            && columns.Items(target).Options().contains(coShowDropMark)) {
            // The mark is placed in header coordinates with the same 2 px inset and vertical
            // centring as in PaintHeaderCell, so it lands where the cell drew it.
            int left = 0;
            int right = 0;
            columns.GetColumnBounds(target, left, right);
            const TRect pr = TRect{left, 0, right, FHeight}.inflated(-2, -2);
            const int y = (pr.Top + pr.Bottom - THeaderUtilityImages::Size) / 2;
            if (columns.FDropBefore)
                painter.drawImage(QPoint(pr.Left, y),
                                  utilityImages().image(THeaderUtilityImages::DropMarkLeft));
            else
                painter.drawImage(QPoint(pr.Right - THeaderUtilityImages::Size, y),
                                  utilityImages().image(THeaderUtilityImages::DropMarkRight));
        }
    }
}

// The tree's hooks

void TBaseLazyTree::DoHeaderDraw(QPainter& canvas, TLazyTreeColumn& column, const TRect& r,
                                 bool hover, bool pressed, TLTDropMarkMode dropMark)
{
    // Does nothing when no handler is set.
    if (OnHeaderDraw)
        OnHeaderDraw(*d->FHeader, canvas, column, r, hover, pressed, dropMark);
}

void TBaseLazyTree::DoHeaderDrawQueryElements(THeaderPaintInfo& paintInfo,
                                              THeaderPaintElements& elements)
{
    // Does nothing when no handler is set; elements then keeps whatever it held before the call.
    if (OnHeaderDrawQueryElements)
        OnHeaderDrawQueryElements(*d->FHeader, paintInfo, elements);
}

void TBaseLazyTree::DoAdvancedHeaderDraw(THeaderPaintInfo& paintInfo, THeaderPaintElements elements)
{
    // Does nothing when no handler is set.
    if (OnAdvancedHeaderDraw)
        OnAdvancedHeaderDraw(*d->FHeader, paintInfo, elements);
}

}  // namespace zfw
