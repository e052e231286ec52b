/*
 * Paints the three colour choosers of a popup (the honeycomb cube, the spectrum picture and the
 * grid of colour boxes) and turns mouse input into selections. All three derive from one base
 * panel that fires FOnShouldHide after every mouse release, so a press selects and fires OnSelect
 * or OnItemSelect, and the release that follows lets the popup close. Geometry, palettes and key
 * targets come from core helpers such as CubeCellCentre, LayoutColorBoxes and ColorBoxKeyTarget.
 * The widgets keep only selected and hot indices or colours, and repaint just the cells or
 * swatches that changed. In the box selector, m_rects runs parallel to the boxes and is rebuilt
 * only by UpdateLayout.
 */
#include "controls/ColorPanels.h"

#include "controls/core/ButtonPanelLayout.h"
#include "controls/core/ColorText.h"
#include "platform/Colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolTip>

namespace zfw {

namespace {

// Copies CubeHexagon's corner points into a polygon; the callers pass the cell's half-width as b
// and its quarter-height as a.
QPolygon hexagon(QPoint centre, int b, int a)
{
    QPolygon poly;
    for (const QPoint& p : CubeHexagon(centre, b, a))
        poly << p;
    return poly;
}

// A one-pixel outline along the inside of `r` (the old frame rectangles end before right and
// bottom).
void outline(QPainter& p, const QRect& r, TColor c)
{
    p.setPen(toQColor(c));
    p.setBrush(Qt::NoBrush);
    // A rectangle drawn with a one-pixel pen covers one pixel more in width and height, so
    // shrinking by one keeps the outline inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

TExtCustomColorSelectorPanel::TExtCustomColorSelectorPanel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void TExtCustomColorSelectorPanel::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // Fires for a release of any button, after the base handling.
    if (FOnShouldHide)
        FOnShouldHide();
}

// Cube

TExtColorCubePanel::TExtColorCubePanel(QWidget* parent) : TExtCustomColorSelectorPanel(parent)
{
    setMouseTracking(true);
    // ResetHot also sets the fixed 182 x 160 size, so the constructor relies on it to size the
    // panel.
    ResetHot();
}

void TExtColorCubePanel::ResetHot()
{
    m_hotIndex = -1;
    setFixedSize(182, 160);
    update();
}

void TExtColorCubePanel::SetShowRGBHint(bool on)
{
    m_showRgbHint = on;
    // Turning the hint off drops a tooltip left by an earlier move; turning it on shows nothing
    // until the mouse reaches a new cell.
    if (!on)
        setToolTip(QString());
}

void TExtColorCubePanel::SelectColor(TColor c, int index)
{
    m_selectedColor = c;
    // Cells are numbered from 1. Any other index, such as the -1 from SetSelectedColor, falls back
    // to the cell CubeCellOfColor finds for c.
    m_selectedIndex = (index >= 1 && index <= kCubeCellCount) ? index : CubeCellOfColor(c);
    update();
}

int TExtColorCubePanel::CellAtPos(int x, int y) const { return CubeCellAtPos(QPoint(x, y)); }

void TExtColorCubePanel::DrawCell(int index)
{
    // Callers pass -1 when nothing was hot or selected before; that returns here without a
    // repaint.
    if (index < 1 || index > kCubeCellCount)
        return;
    // For example, a half-width of 10 and a quarter-height of 6 give a dirty rectangle 21 wide and
    // 25 tall around the centre.
    const QPoint c = CubeCellCentre(index);
    // The hexagon reaches half-width across and twice the quarter-height up and down; the pen
    // adds a pixel on the right and at the bottom.
    update(QRect(c.x() - kCubeHalfWidth, c.y() - 2 * kCubeQuarterHeight, 2 * kCubeHalfWidth + 1,
                 4 * kCubeQuarterHeight + 1));
}

void TExtColorCubePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int k = 1; k <= kCubeCellCount; ++k) {
        const QPoint c = CubeCellCentre(k);
        const QColor fill = toQColor(CubeCellColor(k));
        p.setPen(fill);
        p.setBrush(fill);
        // The pen takes the fill colour, so a cell's edge matches its inside.
        p.drawPolygon(hexagon(c, kCubeHalfWidth, kCubeQuarterHeight));
        const bool hot = k == m_hotIndex;
        const bool selected = k == m_selectedIndex;
        if (hot || selected) {
            p.setBrush(Qt::NoBrush);
            // When a cell is both hot and selected, the black selected mark wins over red; a white
            // hexagon one step smaller sits inside either mark.
            p.setPen(toQColor(selected ? clBlack : clRed));
            p.drawPolygon(hexagon(c, kCubeHalfWidth - 1, kCubeQuarterHeight));
            p.setPen(Qt::white);
            p.drawPolygon(hexagon(c, kCubeHalfWidth - 2, kCubeQuarterHeight - 1));
        }
    }
}

void TExtColorCubePanel::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    const QPoint pos = e->position().toPoint();
    const int k = CellAtPos(pos.x(), pos.y());
    // A press between or outside the cells changes nothing, but its release still fires
    // FOnShouldHide.
    if (k < 1)
        return;
    const int before = m_selectedIndex;
    m_selectedColor = CubeCellColor(k);
    m_selectedIndex = k;
    // The old cell is repainted first to clear its mark; DrawCell ignores -1.
    DrawCell(before);
    DrawCell(k);
    if (OnSelect)
        OnSelect();
}

void TExtColorCubePanel::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    const QPoint pos = e->position().toPoint();
    const int k = CellAtPos(pos.x(), pos.y());
    if (k >= 1) {
        if (k != m_hotIndex) {
            const int before = m_hotIndex;
            m_hotIndex = k;
            DrawCell(before);
            DrawCell(k);
            if (m_showRgbHint) {
                setToolTip(CubeRgbHint(CubeCellColor(k)));
                // Hides the showing tip so the last cell's values do not linger; the new text
                // appears on the next hover pause.
                QToolTip::hideText();
            }
        }
    } else if (m_showRgbHint) {
        // Off the cells the hint goes; the hot mark stays on the last cell.
        setToolTip(QString());
        QToolTip::hideText();
    }
}

// Spectrum

TExtColorSpectrumPanel::TExtColorSpectrumPanel(QWidget* parent)
    : TExtCustomColorSelectorPanel(parent), m_image(spectrumImage())
{
    setMouseTracking(true);
    // A cross-hair pointer over the picture, made here rather than loaded from a resource.
    QImage cur(15, 15, QImage::Format_ARGB32_Premultiplied);
    // Only the drawn cross is opaque; the rest of the cursor image stays see-through.
    cur.fill(Qt::transparent);
    {
        QPainter p(&cur);
        // White three-pixel strokes under one-pixel black ones keep the cross visible on both
        // light and dark parts of the picture. The gap from 6 to 8 leaves the pixel under the hot
        // spot uncovered.
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(7, 0, 7, 5), p.drawLine(7, 9, 7, 14), p.drawLine(0, 7, 5, 7),
            p.drawLine(9, 7, 14, 7);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(7, 0, 7, 5), p.drawLine(7, 9, 7, 14), p.drawLine(0, 7, 5, 7),
            p.drawLine(9, 7, 14, 7);
    }
    // The hot spot (7, 7) is the centre of the cross.
    m_cursor = QCursor(QPixmap::fromImage(cur), 7, 7);
    LayoutPanel();
}

QImage TExtColorSpectrumPanel::spectrumImage()
{
    QImage img(128, 128, QImage::Format_RGB32);
    // Hue is x/128, so it runs from 0 to 127/128 and never repeats red at the right edge.
    // Lightness is 1 - y/127, so row 0 is white and row 127 is black, with the pure hue near row
    // 63.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            img.setPixelColor(x, y, QColor::fromHslF(x / 128.0f, 1.0f, 1.0f - y / 127.0f));
    return img;
}

void TExtColorSpectrumPanel::LayoutPanel()
{
    setFixedSize(150, 174);
    // Centres the picture across the panel: (150 - 128) / 2 = 11, so it spans x 11 to 138.
    m_picture = QRect((150 - 128) / 2, 10, 128, 128);
    // Old rectangles are right/bottom exclusive: (left, top) to (right, bottom).
    const int pRight = m_picture.left() + m_picture.width();
    const int pBottom = m_picture.top() + m_picture.height();
    // With pBottom = 138, the selected swatch runs from (10, 146) to (72, 165). The hot swatch
    // starts 5 to the right at 77 and ends at pRight = 139. Both are 63 x 20, with a gap of 4
    // pixels between them.
    m_selectedRect = QRect(QPoint(m_picture.left() - 1, pBottom + 8),
                           QPoint(m_picture.left() + m_picture.width() / 2 - 2 - 1,
                                  pBottom + 28 - 1));
    m_hotRect = QRect(QPoint(m_selectedRect.right() + 1 + 4, m_selectedRect.top()),
                      QPoint(pRight + 1 - 1, m_selectedRect.bottom()));
    // The hot swatch stays empty until the mouse first moves over the picture.
    m_hotColor = clNone;
    update();
}

void TExtColorSpectrumPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(m_picture.topLeft(), m_image);
    // Two frames around the picture: a white one right at its edge, then a gray one a pixel
    // further out.
    outline(p, m_picture.adjusted(-1, -1, 1, 1), clWhite);
    outline(p, m_picture.adjusted(-2, -2, 2, 2), clGray);
    for (const auto& [r, c] :
         {std::pair{m_selectedRect, m_selectedColor}, std::pair{m_hotRect, m_hotColor}}) {
        outline(p, r.adjusted(-1, -1, 1, 1), clGray);
        p.setPen(Qt::white);
        // A swatch of clNone shows only its white inner border.
        p.setBrush(c == clNone ? QBrush(Qt::NoBrush) : QBrush(toQColor(c)));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void TExtColorSpectrumPanel::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    const QPoint pos = e->position().toPoint();
    // Leaving the picture restores the default cursor, but the hot swatch keeps the last colour.
    if (!m_picture.contains(pos)) {
        unsetCursor();
        return;
    }
    setCursor(m_cursor);
    // The point is taken relative to the picture, and contains() limits it to 0..127 on both axes.
    m_hotColor = fromQColor(m_image.pixelColor(pos - m_picture.topLeft()));
    DrawHotSwatch();
}

void TExtColorSpectrumPanel::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    const QPoint pos = e->position().toPoint();
    if (!m_picture.contains(pos))
        return;
    m_hotColor = fromQColor(m_image.pixelColor(pos - m_picture.topLeft()));
    // A press makes the pixel both the hot and the selected colour, then repaints both swatches.
    m_selectedColor = m_hotColor;
    DrawHotSwatch();
    DrawSelectedSwatch();
    if (OnSelect)
        OnSelect();
}

// Colour boxes

TColorBoxItem& TColorBoxItem::operator=(const TColorBoxItem& o)
{
    // Assign copies the colour through SetColor, which reports only a real change, and does not
    // copy the position, so the position is copied here.
    Assign(o);
    m_pos = o.m_pos;
    return *this;
}

void TColorBoxItem::Assign(const TColorBoxItem& source)
{
    SetColor(source.m_color);
    Enabled = source.Enabled;
}

void TColorBoxItem::SetColor(TColor color)
{
    // Setting the same colour again reports nothing.
    if (color == m_color)
        return;
    m_color = color;
    Changed();
}

void TColorBoxAppearance::Assign(const TColorBoxAppearance& source)
{
    BorderColor = source.BorderColor;
    OuterBorderColorHot = source.OuterBorderColorHot;
    InnerBorderColorHot = source.InnerBorderColorHot;
    OuterBorderColorSelected = source.OuterBorderColorSelected;
    InnerBorderColorSelected = source.InnerBorderColorSelected;
}

TCustomColorSelector::TCustomColorSelector(QWidget* parent)
    : TExtCustomColorSelectorPanel(parent), m_boxes(this)
{
    setMouseTracking(true);
    // A box's new colour shows at once; its place does not change.
    m_boxes.OnChange = [this] { update(); };
    // Calls this class's own layout explicitly, as it is virtual and runs during construction.
    TCustomColorSelector::UpdateLayout();
}

void TCustomColorSelector::LoadDiscreteColors()
{
    TColorBoxItems boxes;
    // Each palette entry gives a box's colour and its place in its column group; SetItems then
    // copies them in and lays them out.
    for (const ColorBox& b : kDiscreteColors) {
        TColorBoxItem& item = boxes.Add();
        item.SetColor(b.color);
        item.SetColorBoxPos(b.pos);
    }
    SetItems(boxes);
}

void TCustomColorSelector::SetItems(const TColorBoxItems& boxes)
{
    m_boxes = boxes;
    // The selection stays on its index while that box still exists, so reloading the palette
    // keeps the mark; only an index past the new boxes is dropped (clearing it always lost the
    // mark, and keeping it always left an index to a box that is gone).
    if (m_itemIndex >= count())
        m_itemIndex = -1;
    UpdateLayout();
}

bool TCustomColorSelector::enabledAt(int index) const
{
    // Indices out of range count as enabled, so -1 can clear hot or selection; callers reject
    // indices past the end themselves.
    return index < 0 || index >= count() || m_boxes[index].Enabled;
}

void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle style)
{
    if (style == m_itemColorStyle)
        return;
    m_itemColorStyle = style;
    // Switching to scCustom keeps whatever colours are set now.
    if (style != scCustom) {
        // Only the colours go back: a caller's OnChange stays set.
        m_appearance.Assign(TColorBoxAppearance{});
        update();
    }
}

void TCustomColorSelector::SetColorBoxAppearance(const TColorBoxAppearance& appearance)
{
    m_appearance.Assign(appearance);
    update();
}

void TCustomColorSelector::SetColumns(int columns)
{
    // A column count below 1 is ignored.
    if (columns < 1 || columns == m_grid.columns)
        return;
    m_grid.columns = columns;
    UpdateLayout();
}

void TCustomColorSelector::SetColumnGap(int gap)
{
    if (gap == m_grid.columnGap)
        return;
    m_grid.columnGap = gap;
    UpdateLayout();
}

void TCustomColorSelector::SetColorBoxWidth(int width)
{
    if (width == m_grid.box.width())
        return;
    m_grid.box.setWidth(width);
    UpdateLayout();
}

void TCustomColorSelector::SetColorBoxHeight(int height)
{
    if (height == m_grid.box.height())
        return;
    m_grid.box.setHeight(height);
    UpdateLayout();
}

void TCustomColorSelector::SelectFirst()
{
    if (count() > 0)
        SetItemIndex(0);
}

void TCustomColorSelector::SelectLast()
{
    if (count() > 0)
        SetItemIndex(count() - 1);
}

void TCustomColorSelector::SelectNext()
{
    // With nothing selected (-1), SelectNext picks box 0, while SelectPrevious does nothing.
    if (m_itemIndex + 1 < count())
        SetItemIndex(m_itemIndex + 1);
}

void TCustomColorSelector::SelectPrevious()
{
    if (m_itemIndex > 0)
        SetItemIndex(m_itemIndex - 1);
}

void TCustomColorSelector::HotNext()
{
    // Likewise, with nothing hot, HotNext makes box 0 hot.
    if (m_itemHot + 1 < count())
        SetItemHot(m_itemHot + 1);
}

void TCustomColorSelector::HotPrevious()
{
    if (m_itemHot > 0)
        SetItemHot(m_itemHot - 1);
}

void TCustomColorSelector::UpdateLayout()
{
    // The rectangles may move, so the hot mark is cleared rather than left on the wrong box.
    m_itemHot = -1;
    QVector<TItemPos> positions;
    positions.reserve(m_boxes.size());
    for (const TColorBoxItem& b : m_boxes)
        positions.append(b.ColorBoxPos());
    QRect content;
    // The base content rectangle starts at the grid's own margins, so the offsets change only when
    // a derived GetContentRect shifts the content.
    GetContentRect(content);
    ColorBoxGrid grid = m_grid;
    grid.box = GetBoxSize();
    grid.offsetX = content.left();
    grid.offsetY = content.top();
    const ColorBoxPlacement placement = LayoutColorBoxes(positions, grid);
    m_rects = placement.rects;
    setFixedSize(placement.panel);
    update();
}

int TCustomColorSelector::ItemAtPos(QPoint p) const { return ButtonAtPos(m_rects, p); }

QRect TCustomColorSelector::GetItemRect(int index) const
{
    if (index < 0 || index >= m_rects.size())
        return QRect(QPoint(-1, -1), QPoint(-2, -2));
    return m_rects[index];
}

void TCustomColorSelector::GetContentRect(QRect& rect) const
{
    rect = this->rect().adjusted(m_grid.offsetX, m_grid.offsetY, -m_grid.offsetX, -m_grid.offsetY);
}

QSize TCustomColorSelector::GetBoxSize() const { return m_grid.box; }

void TCustomColorSelector::InvalidateItem(int index)
{
    if (index >= 0 && index < m_rects.size())
        update(m_rects[index]);
}

void TCustomColorSelector::SetItemHot(int index)
{
    // A repeated index or a disabled box changes nothing; -1 passes and clears the hot mark.
    if (index == m_itemHot || !enabledAt(index))
        return;
    InvalidateItem(m_itemHot);
    // An index past the last box clears the hot mark instead.
    m_itemHot = index < count() ? index : -1;
    InvalidateItem(m_itemHot);
}

void TCustomColorSelector::SetItemIndex(int index)
{
    // -1 clears the mark without firing OnItemSelect and keeps SelectedColor.
    if (!enabledAt(index) || index >= count())
        return;
    // Selecting the same box again still repaints it and fires OnItemSelect.
    if (m_itemIndex != index)
        InvalidateItem(m_itemIndex);
    m_itemIndex = index;
    if (index < 0)
        return;
    m_selectedColor = m_boxes[index].Color();
    InvalidateItem(index);
    if (OnItemSelect)
        OnItemSelect();
}

void TCustomColorSelector::SetSelectedColor(TColor c)
{
    // An unchanged colour returns at once, even if no box is marked.
    if (c == m_selectedColor)
        return;
    m_selectedColor = c;
    // "No colour" drops the mark first, so it goes even when no enabled box stands for it.
    if (c == clNone) {
        InvalidateItem(m_itemIndex);
        m_itemIndex = -1;
    }
    QVector<TColor> colors;
    for (const TColorBoxItem& b : m_boxes)
        colors.append(b.Color());
    const int index = ColorBoxOfColor(colors, c);
    if (index >= 0) {
        SetItemIndex(index);
    } else {
        InvalidateItem(m_itemIndex);
        m_itemIndex = -1;
    }
}

void TCustomColorSelector::HandleKey(int key, bool editorEnabled, bool droppedDown)
{
    if (!isEnabled())
        return;
    // ColorBoxKeyTarget maps the key to a box index from the current one and the column count; a
    // negative result means the key moves nothing.
    const int target = ColorBoxKeyTarget(key, m_itemIndex, count(), m_grid.columns, editorEnabled,
                                         droppedDown);
    if (target >= 0)
        SetItemIndex(target);
}

void TCustomColorSelector::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < count(); ++i)
        DrawItem(i, &p);
}

void TCustomColorSelector::DrawItem(int index, QPainter* painter)
{
    // Boxes a caller added through Items() have no place until the next UpdateLayout.
    if (!painter || index < 0 || index >= count() || index >= m_rects.size())
        return;
    QPainter& p = *painter;
    const QRect r = m_rects[index];
    const TColorBoxItem& b = m_boxes[index];
    TColor border = m_appearance.BorderColor;
    TColor inner = clNone;
    const bool hot = index == m_itemHot;
    const bool selected = index == m_itemIndex;
    if (hot) {
        border = m_appearance.OuterBorderColorHot;
        inner = m_appearance.InnerBorderColorHot;
    }
    if (selected) {
        border = m_appearance.OuterBorderColorSelected;
        inner = m_appearance.InnerBorderColorSelected;
    }
    // A box of clNone is not filled, so the panel background shows through.
    if (b.Color() != clNone)
        p.fillRect(r, toQColor(b.Color()));
    // Selected colours override hot ones when both apply; an outline whose colour is clNone is
    // skipped.
    if (hot || selected) {
        if (border != clNone)
            outline(p, r, border);
        if (inner != clNone)
            outline(p, r.adjusted(1, 1, -1, -1), inner);
        return;
    }
    // Only a group's outer lines: the shades of one column read as one strip.
    p.setPen(toQColor(border));
    const int l = r.left(), t = r.top(), rr = r.right(), bb = r.bottom();
    switch (b.ColorBoxPos()) {
    case ipStandAlone: p.drawRect(r.adjusted(0, 0, -1, -1)); break;
    // A top box leaves its bottom edge open, a middle box draws only its sides and a bottom box
    // leaves its top open, so a stacked column shares one frame.
    case ipTop: p.drawLine(l, bb, l, t), p.drawLine(l, t, rr, t), p.drawLine(rr, t, rr, bb); break;
    case ipMiddle: p.drawLine(l, t, l, bb), p.drawLine(rr, t, rr, bb); break;
    case ipBottom:
        p.drawLine(l, t, l, bb), p.drawLine(l, bb, rr, bb), p.drawLine(rr, t, rr, bb);
        break;
    }
}

void TCustomColorSelector::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    const int i = ItemAtPos(e->position().toPoint());
    // A press on a gap or on a disabled box selects nothing.
    if (i >= 0 && enabledAt(i))
        SetItemIndex(i);
}

void TCustomColorSelector::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    const int i = ItemAtPos(e->position().toPoint());
    // Moving onto a gap or a disabled box clears the hot mark.
    if (i >= 0 && enabledAt(i))
        SetItemHot(i);
    else
        SetItemHot(-1);
}

void TCustomColorSelector::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    // Without this, the last box would stay hot after the mouse leaves the panel.
    SetItemHot(-1);
}

}  // namespace zfw
