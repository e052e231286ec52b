#pragma once
// The item selector: a scrolling host (a QScrollArea) around a painted panel that lays its
// items out in rows of `Columns` (arithmetic in controls/core/ItemSelectorLayout.h), draws
// each with an image or a colour box and a mini-HTML caption, and tracks the hot and the
// selected item. The host handles no keys: the drop-downs built on it call its operations.

#include "common/ColorValues.h"
#include "controls/core/DropDownStyles.h"
#include "controls/core/ItemCollection.h"
#include "controls/core/ItemSelectorLayout.h"

#include <QFont>
#include <QImage>
#include <QScrollArea>
#include <QVector>

#include <functional>
#include <utility>

namespace zfw {

class TSelectorItem : public TCollectionItem {
public:
    TSelectorItem() = default;
    TSelectorItem(const TSelectorItem&) = default;
    TSelectorItem(TSelectorItem&&) noexcept = default;
    // Goes through the writers, so an item of a collection reports a changed caption, colour
    // or image index like any other write.
    TSelectorItem& operator=(const TSelectorItem& o);
    TSelectorItem& operator=(TSelectorItem&& o) noexcept { return *this = std::as_const(o); }
    ~TSelectorItem() = default;

    // The writers of these three report a change to the collection, whose host lays the
    // items out again.
    const QString& Caption() const { return m_caption; }  // mini-HTML
    void SetCaption(const QString& caption);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    bool Enabled = true;
    QImage Picture;  // shows at the next painting
    QString Hint;

private:
    QString m_caption;
    int m_imageIndex = -1;
    TColor m_color = clNone;
};

// Adding or removing items fires nothing: the owner calls UpdateSelectorPanel when filled.
using TSelectorItems = TItemCollection<TSelectorItem>;

struct TItemAppearance {
    TColor ColorHot = 0xD7FFFD;
    TColor ColorHotTo = 0x58D4FC;
    TColor ColorMirrorHot = 0x58D4FC;
    TColor ColorMirrorHotTo = 0xB3F1FC;
    TColor BorderColorTop = 0xF4FEFF;
    TColor BorderColorBottom = 0xCAF8FF;
    TColor BorderColor = 0x8DD7D3;
    TColor EdgeColor = 0xC3D9DF;
    TColor ColorSelected = 0xA6FFFB;
    TColor ColorSelectedTo = 0x04B9F4;
    TColor ColorMirrorSelected = 0x15C1FB;
    TColor ColorMirrorSelectedTo = 0x68E3F9;
    TColor ColorSelectedText = clBlack;
    TColor ColorHotText = clBlack;
    TColor BorderColorHot = clNone;
    TColor BorderColorSelected = clNone;
    QFont Font = QFont(QStringLiteral("Tahoma"));

    // The preset the face colours were loaded from (the first preset's colours above).
    TSelectionColorStyle ColorStyle() const { return m_colorStyle; }
    // A style other than the current one is kept; a preset style then loads its twelve face
    // colours, scCustom loads none.
    void SetColorStyle(TSelectionColorStyle style);

private:
    TSelectionColorStyle m_colorStyle = scOffice2007;
};

enum TSelectorType { stImage, stColor };

class TExtCustomItemSelector;

class TCustomItemSelector : public QWidget {
public:
    // The panel lives in its host and reads every setting from it, so it is made for one.
    explicit TCustomItemSelector(TExtCustomItemSelector& host);

    TExtCustomItemSelector* ExtItemSelector() const { return m_host; }
    // The host's settings, read through the panel.
    int Columns() const;
    const TSelectorItems& Items() const;
    TSelectorType SelectorType() const;
    TItemLayout ItemLayout() const;
    const QVector<QImage>& Images() const;
    int ColorBoxHeight() const;
    int ColorBoxWidth() const;
    TSelectionColorStyle ItemColorStyle() const;
    TColor ItemColorHot() const;
    TColor ItemColorHotTo() const;
    TColor ItemColorSelected() const;
    TColor ItemColorSelectedTo() const;

    int ItemIndex() const { return m_itemIndex; }
    // A disabled item is not selected; the event fires also for the selected index again.
    void SetItemIndex(int index);
    int ItemHot() const { return m_itemHot; }
    void SetItemHot(int index);
    void LayoutItems();
    int ItemAtPos(QPoint p) const { return zfw::ItemAtPos(m_rects, p); }
    QRect GetItemRect(int index) const;
    QSize itemSize() const { return m_itemSize; }

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    bool LookupItem(const QString& s);

    std::function<void(TCustomItemSelector* Sender, int index)> OnItemSelect;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QSize GetItemSize();
    void DrawItem(QPainter& p, int index);
    bool enabledAt(int index) const;

    // The search keys of the captions, made when a search first meets a caption. A caption
    // whose text is no longer the one its key was made from (the item changed, or another
    // item stands at its index) gets a new key: the kept copy shares the caption's data, so
    // the same data means the same text, and a changed caption never shares it.
    void refreshLookupKeys();
    TExtCustomItemSelector* m_host;
    QVector<QString> m_keyedCaptions;
    QStringList m_lookupKeys;
    QVector<QRect> m_rects;
    QSize m_itemSize;
    int m_itemIndex = -1;
    int m_itemHot = -1;
};

class TExtCustomItemSelector : public QScrollArea {
public:
    explicit TExtCustomItemSelector(QWidget* parent = nullptr);

    TSelectorItems& Items() { return m_items; }
    TItemAppearance& ItemAppearance() { return m_appearance; }
    TCustomItemSelector* panel() const { return m_panel; }

    int Columns() const { return m_columns; }
    void SetColumns(int columns);  // below 1 is ignored
    // A change of these four lays the items out again.
    TSelectorType SelectorType() const { return m_selectorType; }
    void SetSelectorType(TSelectorType type);
    int ColorBoxWidth() const { return m_colorBoxWidth; }
    void SetColorBoxWidth(int width);
    int ColorBoxHeight() const { return m_colorBoxHeight; }
    void SetColorBoxHeight(int height);
    // The image list of ImageIndex.
    const QVector<QImage>& Images() const { return m_images; }
    void SetImages(const QVector<QImage>& images);
    TItemLayout ItemLayout = ilCaptionRight;  // takes effect at the next layout
    // Behind the items and around them; shows at the next painting.
    TColor Color = clWindow;
    // An item under the pointer shows its Hint only while this is on; switching it off takes
    // away a hint already set.
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool on);

    int ItemIndex() const { return m_panel->ItemIndex(); }
    void SetItemIndex(int index);
    // The item under the pointer or stepped to by HotNext / HotPrevious; -1 for none.
    int ItemHot() const { return m_panel->ItemHot(); }
    void UpdateSelectorPanel();
    void ScrollItemInView(int index);
    int GetVisibleItemCount() const;
    QSize GetSelectorPanelSize() const { return m_panel->size(); }

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    bool LookupItem(const QString& s) { return m_panel->LookupItem(s); }

    std::function<void(TExtCustomItemSelector* Sender, int index)> OnItemSelect;
    // Replaces the computed item size when set.
    std::function<void(TCustomItemSelector* Sender, QSize& size)> OnItemSize;
    // Replaces the content drawing of an item (its background is drawn first).
    std::function<void(TCustomItemSelector* Sender, QPainter& p, const QRect& r, int index)>
        OnDrawItem;
    // After every change of the host's size, the scroll bars already fitted to it.
    std::function<void(TExtCustomItemSelector* Sender)> OnResize;

protected:
    // No key scrolls the host: every key goes on to the popup and so to the drop-down, whose
    // own key handling moves the selection (the scroll area would take the arrows and pages).
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TSelectorItems m_items;
    TItemAppearance m_appearance;
    TSelectorType m_selectorType = stImage;
    int m_colorBoxWidth = 14;
    int m_colorBoxHeight = 14;
    QVector<QImage> m_images;
    TCustomItemSelector* m_panel = nullptr;
    int m_columns = 1;
    bool m_showHint = true;
};

}  // namespace zfw
