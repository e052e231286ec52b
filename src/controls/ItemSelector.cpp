/*
 * The item selector's two widgets: a painted panel and the scroll area that hosts it. The host
 * owns the items, their look and every setting, and the panel reads them through m_host each time
 * it measures, lays out or paints. Host setters and item changes call LayoutItems, which sizes one
 * cell for all items, places their rects and resizes the panel; the scroll area then scrolls that
 * fixed-size panel. Selection and hot operations on the host go to the panel, then
 * ScrollItemInView brings the resulting index into view. The panel's OnItemSelect is forwarded to
 * the host's, and the host passes every key on instead of handling it.
 */
#include "controls/ItemSelector.h"

#include "common/Rect.h"
#include "controls/ExtDropDownDraw.h"
#include "controls/SegmentedFace.h"
#include "controls/core/ItemFacePresets.h"
#include "markup/EsgHTMLE.h"
#include "platform/Colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace zfw {

namespace {

// Captions are measured and drawn in a box of 1000 x 500 pixels, so text far beyond what such
// a box holds never shows; cutting it keeps a 100 KB caption from costing a full layout pass.
constexpr int kCaptionLimit = 1024;

// Captions longer than 1024 characters keep only their first 1024. Measuring, drawing and the
// lookup keys all go through this, so all three see the same text.
QString shownCaption(const QString& caption)
{
    return caption.size() > kCaptionLimit ? caption.left(kCaptionLimit) : caption;
}

// The TRect built here ends at left + width, one past QRect's inclusive right(): QRect(0, 0, 10,
// 5) gives {0, 0, 10, 5}.
TRect toTRect(const QRect& r)
{
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

// Setting the current style again returns early, so face colours changed by hand after a preset
// was loaded stay. A style without preset colours is recorded and leaves the colours as they are.
// The text colours, the hot and selected border colours and the font are never touched here.
void TItemAppearance::SetColorStyle(TSelectionColorStyle style)
{
    if (style == m_colorStyle)
        return;
    m_colorStyle = style;
    const std::optional<ItemFaceColors> c = ItemFacePreset(style);
    if (!c)
        return;
    ColorHot = c->ColorHot;
    ColorHotTo = c->ColorHotTo;
    ColorMirrorHot = c->ColorMirrorHot;
    ColorMirrorHotTo = c->ColorMirrorHotTo;
    BorderColorTop = c->BorderColorTop;
    BorderColorBottom = c->BorderColorBottom;
    BorderColor = c->BorderColor;
    EdgeColor = c->EdgeColor;
    ColorSelected = c->ColorSelected;
    ColorSelectedTo = c->ColorSelectedTo;
    ColorMirrorSelected = c->ColorMirrorSelected;
    ColorMirrorSelectedTo = c->ColorMirrorSelectedTo;
}

// Caption, colour and image index go through their setters, so only the fields that really differ
// fire Changed. Picture, Enabled and Hint are copied directly and fire nothing.
TSelectorItem& TSelectorItem::operator=(const TSelectorItem& o)
{
    SetCaption(o.m_caption);
    SetColor(o.m_color);
    SetImageIndex(o.m_imageIndex);
    Picture = o.Picture;
    Enabled = o.Enabled;
    Hint = o.Hint;
    return *this;
}

void TSelectorItem::SetCaption(const QString& caption)
{
    // An equal caption returns before Changed, so setting the same text causes no relayout.
    if (caption == m_caption)
        return;
    m_caption = caption;
    Changed();
}

void TSelectorItem::SetImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    Changed();
}

void TSelectorItem::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    Changed();
}

// Panel

TCustomItemSelector::TCustomItemSelector(TExtCustomItemSelector& host)
    : QWidget(&host), m_host(&host)
{
    // Without tracking, mouseMoveEvent would only arrive while a button is held, and the hot item
    // and hints would not follow the pointer.
    setMouseTracking(true);
}

int TCustomItemSelector::Columns() const { return m_host->Columns(); }
const TSelectorItems& TCustomItemSelector::Items() const { return m_host->Items(); }
TSelectorType TCustomItemSelector::SelectorType() const { return m_host->SelectorType(); }
TItemLayout TCustomItemSelector::ItemLayout() const { return m_host->ItemLayout; }
const QVector<QImage>& TCustomItemSelector::Images() const { return m_host->Images(); }
int TCustomItemSelector::ColorBoxHeight() const { return m_host->ColorBoxHeight(); }
int TCustomItemSelector::ColorBoxWidth() const { return m_host->ColorBoxWidth(); }

TSelectionColorStyle TCustomItemSelector::ItemColorStyle() const
{
    return m_host->ItemAppearance().ColorStyle();
}

TColor TCustomItemSelector::ItemColorHot() const { return m_host->ItemAppearance().ColorHot; }
TColor TCustomItemSelector::ItemColorHotTo() const { return m_host->ItemAppearance().ColorHotTo; }

TColor TCustomItemSelector::ItemColorSelected() const
{
    return m_host->ItemAppearance().ColorSelected;
}

TColor TCustomItemSelector::ItemColorSelectedTo() const
{
    return m_host->ItemAppearance().ColorSelectedTo;
}

bool TCustomItemSelector::enabledAt(int index) const
{
    const auto& items = m_host->Items();
    // Indexes outside the items count as enabled. This lets -1 ("none") and past-end indexes
    // through the checks in SetItemIndex and SetItemHot, which then turn them into -1; only a real
    // disabled item is refused.
    return index < 0 || index >= items.size() || items[index].Enabled;
}

QRect TCustomItemSelector::GetItemRect(int index) const
{
    // Out of range gives a null QRect: update() with it repaints nothing, and ScrollItemInView
    // returns on it.
    if (index < 0 || index >= m_rects.size())
        return {};
    return m_rects[index];
}

QSize TCustomItemSelector::GetItemSize()
{
    // The handler starts from a default QSize, which is (-1, -1), so a handler that sets nothing
    // yields an invalid size.
    if (m_host->OnItemSize) {
        QSize s;
        m_host->OnItemSize(this, s);
        return s;
    }
    const auto& items = m_host->Items();
    // Every item gets the same cell. It takes the colour box for stColor, or for stImage the
    // largest Picture or list image, together with the largest caption capped at 1000 x 500.
    // ItemSizeFor then combines the two according to the layout.
    QSize image = m_host->SelectorType() == stColor
                      ? QSize(m_host->ColorBoxWidth(), m_host->ColorBoxHeight())
                      : QSize(0, 0);
    QSize caption(0, 0);
    // A 1 x 1 scratch image gives a painter with the item font for measuring; DrawHtmlCaption
    // called with false only measures.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    p.setFont(m_host->ItemAppearance().Font);
    for (const TSelectorItem& it : items) {
        if (m_host->SelectorType() == stImage) {
            QSize s;
            if (!it.Picture.isNull())
                s = it.Picture.size();
            else if (it.ImageIndex() >= 0 && it.ImageIndex() < m_host->Images().size())
                s = m_host->Images()[it.ImageIndex()].size();
            image = image.expandedTo(s);
        }
        const QSize c = DrawHtmlCaption(p, shownCaption(it.Caption()), TRect{0, 0, 1000, 500},
                                        false, m_host->Images());
        caption = caption.expandedTo(c.boundedTo(QSize(1000, 500)));
    }
    return ItemSizeFor(m_host->ItemLayout, image, caption);
}

void TCustomItemSelector::LayoutItems()
{
    const int count = int(m_host->Items().size());
    // The rects are about to change, so a hot index could name a cell that has moved; it is
    // cleared and set again by the next mouse move.
    m_itemHot = -1;
    // The selection outlives a layout, but not the item it names: an index left behind by
    // removed items would send its readers past the end of the items.
    if (m_itemIndex >= count)
        m_itemIndex = -1;
    // An empty list has no rects, and the panel takes the fixed empty size instead of a computed
    // one.
    if (count == 0) {
        m_rects.clear();
        resize(kEmptySelectorSize);
        update();
        return;
    }
    m_itemSize = GetItemSize();
    // LayoutItemRects returns one rect per item plus the panel size that holds them in rows of
    // Columns.
    const ItemPlacement placement = LayoutItemRects(count, m_itemSize, m_host->Columns());
    m_rects = placement.rects;
    resize(placement.panel);
    update();
}

void TCustomItemSelector::SetItemIndex(int index)
{
    const int count = int(m_host->Items().size());
    // A disabled item leaves the selection and the event untouched. An index at or past the end
    // clears the selection without firing OnItemSelect.
    if (index < count && !enabledAt(index))
        return;
    // The old cell is repainted to drop its selected face. When the same index is set again it is
    // skipped here, but it is still repainted below and the event fires again.
    if (m_itemIndex >= 0 && m_itemIndex != index)
        update(GetItemRect(m_itemIndex));
    m_itemIndex = index < count ? index : -1;
    if (m_itemIndex < 0)
        return;
    update(GetItemRect(m_itemIndex));
    if (OnItemSelect)
        OnItemSelect(this, m_itemIndex);
}

void TCustomItemSelector::SetItemHot(int index)
{
    // Setting the same index repaints nothing, and a disabled item never becomes hot, so the
    // previous hot item stays.
    if (index == m_itemHot || !enabledAt(index))
        return;
    if (m_itemHot >= 0)
        update(GetItemRect(m_itemHot));
    m_itemHot = index < int(m_host->Items().size()) ? index : -1;
    if (m_itemHot >= 0)
        update(GetItemRect(m_itemHot));
}

void TCustomItemSelector::SelectFirst()
{
    if (!m_host->Items().isEmpty())
        SetItemIndex(0);
}

void TCustomItemSelector::SelectLast()
{
    if (!m_host->Items().isEmpty())
        SetItemIndex(int(m_host->Items().size()) - 1);
}

void TCustomItemSelector::SelectNext()
{
    // Only a real step calls SetItemIndex, so pressing past the last enabled item does not fire
    // OnItemSelect again.
    const int n = StepItemIndex(m_itemIndex, int(m_host->Items().size()), true,
                                [this](int i) { return enabledAt(i); });
    if (n != m_itemIndex)
        SetItemIndex(n);
}

void TCustomItemSelector::SelectPrevious()
{
    const int n = StepItemIndex(m_itemIndex, int(m_host->Items().size()), false,
                                [this](int i) { return enabledAt(i); });
    if (n != m_itemIndex)
        SetItemIndex(n);
}

void TCustomItemSelector::HotNext()
{
    // Hot stepping only moves the highlight: it selects nothing and fires no event.
    SetItemHot(StepItemIndex(m_itemHot, int(m_host->Items().size()), true,
                             [this](int i) { return enabledAt(i); }));
}

void TCustomItemSelector::HotPrevious()
{
    SetItemHot(StepItemIndex(m_itemHot, int(m_host->Items().size()), false,
                             [this](int i) { return enabledAt(i); }));
}

void TCustomItemSelector::refreshLookupKeys()
{
    const auto& items = m_host->Items();
    const int n = int(items.size());
    // Both arrays follow the item count; slots past the old count start empty and get their keys
    // in the loop.
    m_keyedCaptions.resize(n);
    m_lookupKeys.resize(n);
    for (int i = 0; i < n; ++i) {
        const QString& caption = items[i].Caption();
        QString& keyed = m_keyedCaptions[i];
        // Same data pointer and length mean the kept copy still shares the caption's buffer, so
        // the key made from it still holds. HtmlToPlainText then runs only for captions that
        // changed.
        if (keyed.constData() == caption.constData() && keyed.size() == caption.size())
            continue;
        keyed = caption;
        m_lookupKeys[i] = LookupKeyOf(HtmlToPlainText(shownCaption(caption)));
    }
}

// A match is selected through SetItemIndex, so a disabled match still returns true but leaves the
// selection as it was.
bool TCustomItemSelector::LookupItem(const QString& s)
{
    refreshLookupKeys();
    const int i = LookupKeyIndex(m_lookupKeys, s);
    if (i < 0)
        return false;
    SetItemIndex(i);
    return true;
}

void TCustomItemSelector::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(m_host->Color, palette()));
    // Only cells meeting the dirty rect are drawn, so update(GetItemRect(i)) costs one item's
    // painting.
    for (int i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].intersects(e->rect()))
            DrawItem(p, i);
}

void TCustomItemSelector::DrawItem(QPainter& p, int index)
{
    const auto& items = m_host->Items();
    if (index < 0 || index >= items.size() || index >= m_rects.size())
        return;
    const TSelectorItem& it = items[index];
    const TItemAppearance& a = m_host->ItemAppearance();
    const QRect r = m_rects[index];
    const bool hot = index == m_itemHot;
    const bool selected = index == m_itemIndex;

    // When an item is both hot and selected, the selected colours win.
    if (hot || selected) {
        TColor c = selected ? a.ColorSelected : a.ColorHot;
        TColor cTo = selected ? a.ColorSelectedTo : a.ColorHotTo;
        TColor m = selected ? a.ColorMirrorSelected : a.ColorMirrorHot;
        TColor mTo = selected ? a.ColorMirrorSelectedTo : a.ColorMirrorHotTo;
        TColor border = a.BorderColor;
        TColor top = a.BorderColorTop;
        // An own hot or selected border colour replaces BorderColor and clears the top colour,
        // which forces the simple face. For example, BorderColorSelected = clRed on a selected
        // item gives a gradient with a red frame and no segmented face.
        const TColor own = selected ? a.BorderColorSelected : a.BorderColorHot;
        if (own != clNone) {
            border = own;
            top = clNone;
        }
        if (top == clNone) {
            // The simple face: a gradient and a plain frame.
            FillFaceGradient(p, r, c, cTo);
            if (border != clNone) {
                p.setPen(toQColor(border));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        } else {
            DrawSegmentedButtonFace(p, r,
                                    SegmentedFaceColors{c, cTo, m, mTo, top, a.BorderColorBottom,
                                                        border, a.EdgeColor, m_host->Color});
        }
    }
    // The background face is already drawn when OnDrawItem is called; the handler replaces only
    // the image and caption.
    if (m_host->OnDrawItem) {
        m_host->OnDrawItem(this, p, r, index);
        return;
    }

    QSize content(0, 0);
    QImage image;
    // The content is the colour box size for stColor. Otherwise it is the item's own Picture, or
    // else its list image, greyed through the style when the item is disabled.
    if (m_host->SelectorType() == stColor) {
        content = QSize(m_host->ColorBoxWidth(), m_host->ColorBoxHeight());
    } else if (!it.Picture.isNull()) {
        image = it.Picture;
    } else if (it.ImageIndex() >= 0 && it.ImageIndex() < m_host->Images().size()) {
        image = m_host->Images()[it.ImageIndex()];
        if (!it.Enabled && !image.isNull()) {
            // A shared list image shows the item cannot be chosen; a picture of the item's own
            // is the caller's to draw as it likes.
            QStyleOption opt;
            opt.initFrom(this);
            image = style()
                        ->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(image), &opt)
                        .toImage();
        }
    }
    if (!image.isNull())
        content = image.size();

    // Content and caption are placed inside the cell shrunk by kItemOffset on every side. c is the
    // content box that each layout shifts.
    QRect inner = r.adjusted(kItemOffset, kItemOffset, -kItemOffset, -kItemOffset);
    QRect c = inner;
    p.setFont(a.Font);
    const TColor textColor = selected ? a.ColorSelectedText : hot ? a.ColorHotText : clBlack;
    p.setPen(toQColor(textColor));
    const QString caption = shownCaption(it.Caption());
    const auto drawContent = [&](QPoint at, bool centreVertically) {
        // Centring uses c's height: a 16-pixel image in a 40-pixel box is drawn 12 pixels down.
        if (centreVertically)
            at.setY(c.top() + (c.height() - content.height()) / 2);
        if (m_host->SelectorType() == stColor) {
            p.setPen(Qt::black);
            p.setBrush(it.Color() == clNone ? QBrush(Qt::NoBrush) : QBrush(toQColor(it.Color())));
            p.drawRect(QRect(at, content).adjusted(0, 0, -1, -1));
            p.setPen(toQColor(textColor));
        } else if (!image.isNull()) {
            p.drawImage(at, image);
        }
    };
    // The caption is measured first. When it is shorter than a centred box, the box top moves down
    // by half the spare height before the real draw: 16 high in 40 gives a 12-pixel shift.
    const auto drawCaption = [&](QRect box, bool centred) {
        if (caption.isEmpty())
            return;
        const QSize m = DrawHtmlCaption(p, caption, toTRect(box), false, m_host->Images());
        if (centred && m.height() < box.height())
            box.setTop(box.top() + (box.height() - m.height()) / 2);
        DrawHtmlCaption(p, caption, toTRect(box), true, m_host->Images());
    };
    switch (m_host->ItemLayout) {
    // The caption box leaves the content's width free on the right. The content then starts 4
    // pixels after the caption's measured width, not at the box's right edge.
    case ilCaptionLeft: {
        QRect box = inner;
        box.setRight(box.right() - content.width());
        drawCaption(box, true);
        if (!caption.isEmpty())
            c.setLeft(inner.left()
                      + DrawHtmlCaption(p, caption, toTRect(box), false, m_host->Images()).width()
                      + 4);
        drawContent(c.topLeft(), m_host->SelectorType() != stColor);
        break;
    }
    // The content sits at the left, and the caption starts kItemCaptionGap after it, or at the
    // inner left when there is no content.
    case ilCaptionRight:
        drawContent(c.topLeft(), m_host->SelectorType() != stColor);
        if (content.width() > 0)
            inner.setLeft(c.left() + content.width() + kItemCaptionGap);
        drawCaption(inner, true);
        break;
    // Content is centred horizontally. A top caption gets the box above the content's height, with
    // the content 4 pixels below the measured caption. Otherwise the content sits at the top,
    // centred vertically when the caption is empty, and a bottom caption starts kItemCaptionGap
    // below it.
    case ilCaptionTop:
    case ilCaptionBottom: {
        const bool top = m_host->ItemLayout == ilCaptionTop;
        c.setLeft(c.left() + (c.width() - content.width()) / 2);
        if (top && !caption.isEmpty()) {
            QRect box = inner;
            box.setBottom(box.bottom() - content.height());
            drawCaption(box, false);
            c.setTop(inner.top()
                     + DrawHtmlCaption(p, caption, toTRect(box), false, m_host->Images()).height()
                     + 4);
            drawContent(c.topLeft(), false);
        } else {
            drawContent(c.topLeft(), caption.isEmpty());
            if (!top) {
                QRect box = inner;
                if (content.height() > 0)
                    box.setTop(c.top() + content.height() + kItemCaptionGap);
                drawCaption(box, false);
            }
        }
        break;
    }
    }
}

void TCustomItemSelector::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    // Pressing selects at once; releasing the button does nothing here.
    const int i = ItemAtPos(e->position().toPoint());
    if (i >= 0 && enabledAt(i))
        SetItemIndex(i);
}

void TCustomItemSelector::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    const int i = ItemAtPos(e->position().toPoint());
    if (i < 0) {
        SetItemHot(-1);
        return;
    }
    // Staying on the hot item returns early, so the tooltip is only reset on entering another
    // item.
    if (i == m_itemHot)
        return;
    // A disabled item clears the highlight but still sets its own hint below.
    if (enabledAt(i))
        SetItemHot(i);
    else
        SetItemHot(-1);
    setToolTip(m_host->ShowHint() ? m_host->Items()[i].Hint : QString());
    // Hiding the shown tooltip keeps the previous item's hint from lingering over the new item.
    QToolTip::hideText();
}

void TCustomItemSelector::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    SetItemHot(-1);
}

// Host

TExtCustomItemSelector::TExtCustomItemSelector(QWidget* parent) : QScrollArea(parent)
{
    // Not resizable: the panel keeps the size LayoutItems gives it, and the scroll area scrolls
    // over it.
    setWidgetResizable(false);
    m_panel = new TCustomItemSelector(*this);
    setWidget(m_panel);
    m_panel->OnItemSelect = [this](TCustomItemSelector*, int index) {
        if (OnItemSelect)
            OnItemSelect(this, index);
    };
    // The first layout gives the empty panel its size. Afterwards, each change the collection
    // reports lays the items out again.
    m_panel->LayoutItems();
    m_items.OnChange = [this] { m_panel->LayoutItems(); };
}

void TExtCustomItemSelector::SetColumns(int columns)
{
    // Fewer than one column is ignored, so the layout always has at least one column.
    if (columns < 1 || columns == m_columns)
        return;
    m_columns = columns;
    m_panel->LayoutItems();
}

void TExtCustomItemSelector::SetSelectorType(TSelectorType type)
{
    if (type == m_selectorType)
        return;
    m_selectorType = type;
    m_panel->LayoutItems();
}

void TExtCustomItemSelector::SetColorBoxWidth(int width)
{
    if (width == m_colorBoxWidth)
        return;
    m_colorBoxWidth = width;
    m_panel->LayoutItems();
}

void TExtCustomItemSelector::SetColorBoxHeight(int height)
{
    if (height == m_colorBoxHeight)
        return;
    m_colorBoxHeight = height;
    m_panel->LayoutItems();
}

void TExtCustomItemSelector::SetImages(const QVector<QImage>& images)
{
    if (images == m_images)
        return;
    m_images = images;
    m_panel->LayoutItems();
}

void TExtCustomItemSelector::SetShowHint(bool on)
{
    if (on == m_showHint)
        return;
    m_showHint = on;
    // Turning hints back on sets nothing now; the next move onto another item sets that item's
    // hint.
    if (!on) {
        m_panel->setToolTip(QString());
        QToolTip::hideText();
    }
}

void TExtCustomItemSelector::SetItemIndex(int index)
{
    m_panel->SetItemIndex(index);
    // The scroll uses the index the panel actually ended with. A refused disabled item keeps the
    // old selection in view, and -1 has a null rect and scrolls nothing.
    ScrollItemInView(m_panel->ItemIndex());
}

void TExtCustomItemSelector::UpdateSelectorPanel() { m_panel->LayoutItems(); }

void TExtCustomItemSelector::ScrollItemInView(int index)
{
    const QRect r = m_panel->GetItemRect(index);
    QScrollBar* bar = verticalScrollBar();
    // Only the vertical bar is handled, and nothing moves while it is hidden.
    if (r.isNull() || !bar->isVisible())
        return;
    // In viewport coordinates; an item taller than the view shows its top.
    const int top = m_panel->y() + r.top();
    int bottom = top + r.height();
    const int view = viewport()->height();
    if (top < 0) {
        bar->setValue(bar->value() + top);
    } else if (bottom > view) {
        if (bottom - top > view)
            bottom = top + view;
        bar->setValue(bar->value() + bottom - view);
    }
}

int TExtCustomItemSelector::GetVisibleItemCount() const
{
    const int h = m_panel->itemSize().height();
    // Works from the host's full height, whether the horizontal bar takes room, the shared item
    // height, the column count and the item count.
    return VisibleItemCount(height(), horizontalScrollBar()->isVisible(), h, m_columns,
                            int(m_items.size()));
}

void TExtCustomItemSelector::SelectFirst()
{
    m_panel->SelectFirst();
    ScrollItemInView(m_panel->ItemIndex());
}

void TExtCustomItemSelector::SelectLast()
{
    m_panel->SelectLast();
    ScrollItemInView(m_panel->ItemIndex());
}

void TExtCustomItemSelector::SelectNext()
{
    m_panel->SelectNext();
    ScrollItemInView(m_panel->ItemIndex());
}

void TExtCustomItemSelector::SelectPrevious()
{
    m_panel->SelectPrevious();
    ScrollItemInView(m_panel->ItemIndex());
}

void TExtCustomItemSelector::HotNext()
{
    m_panel->HotNext();
    ScrollItemInView(m_panel->ItemHot());
}

void TExtCustomItemSelector::HotPrevious()
{
    m_panel->HotPrevious();
    ScrollItemInView(m_panel->ItemHot());
}

bool TExtCustomItemSelector::event(QEvent* e)
{
    // Tab too is a key for the drop-down, not a step to the next control: it goes on unused
    // like every other key instead of moving the focus out of the list.
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Shift+Tab arrives as Backtab and is passed on too. Ctrl or Alt with Tab goes on to
        // QScrollArea::event as usual.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            e->ignore();
            return false;
        }
    }
    return QScrollArea::event(e);
}

// Ignoring every key lets it go on to the parent, so the scroll area never moves on the arrows or
// page keys.
void TExtCustomItemSelector::keyPressEvent(QKeyEvent* e) { e->ignore(); }

void TExtCustomItemSelector::resizeEvent(QResizeEvent* e)
{
    // The base class runs first, so the handler sees scroll bars already fitted to the new size.
    QScrollArea::resizeEvent(e);
    if (OnResize)
        OnResize(this);
}

void TExtCustomItemSelector::paintEvent(QPaintEvent* e)
{
    // The panel takes the host's colour, so the part of the view it leaves free shows it too.
    QPainter p(viewport());
    // Only the viewport is painted; the panel paints its own area, so this shows where the panel
    // leaves the view free.
    p.fillRect(e->rect(), toQColor(Color, palette()));
}

}  // namespace zfw
