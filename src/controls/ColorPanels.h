#pragma once
// The painted colour contents of the colour picker's popup: the honeycomb colour cube, the
// spectrum picture, and the grid of discrete colour boxes. Geometry, tables and key targets
// live in the widget-free core (controls/core/ColorText.h, ColorPalette.h); these widgets
// paint that model and turn mouse and keys into its operations.

#include "common/ColorValues.h"
#include "controls/core/ColorPalette.h"
#include "controls/core/DropDownStyles.h"
#include "controls/core/ItemCollection.h"

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <utility>

class QPainter;

namespace zfw {

class TExtCustomColorSelectorPanel : public QWidget {
public:
    explicit TExtCustomColorSelectorPanel(QWidget* parent = nullptr);
    // Fired after a mouse release over the panel: the popup may close.
    std::function<void()> FOnShouldHide;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TExtColorCubePanel : public TExtCustomColorSelectorPanel {
public:
    explicit TExtColorCubePanel(QWidget* parent = nullptr);

    TColor SelectedColor() const { return m_selectedColor; }
    void SetSelectedColor(TColor c) { SelectColor(c, -1); }
    // Selects cell `index` (1..127) with colour `c`; another index marks the first cell of
    // that colour, if any.
    void SelectColor(TColor c, int index);
    int selectedIndex() const { return m_selectedIndex; }
    // The cell (1..127) under a point of the panel, -1 between and outside the cells.
    int CellAtPos(int x, int y) const;
    int hotIndex() const { return m_hotIndex; }
    bool ShowRGBHint() const { return m_showRgbHint; }
    void SetShowRGBHint(bool on);
    // Clears the hot cell and gives the panel its size.
    void ResetHot();
    // Repaints cell `index` (1..127) with its hot and selected marks; nothing for another
    // index.
    void DrawCell(int index);
    // Repaints every cell.
    void DrawCells() { update(); }

    std::function<void()> OnSelect;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    TColor m_selectedColor = clNone;
    int m_selectedIndex = -1;
    int m_hotIndex = -1;
    bool m_showRgbHint = true;
};

class TExtColorSpectrumPanel : public TExtCustomColorSelectorPanel {
public:
    explicit TExtColorSpectrumPanel(QWidget* parent = nullptr);

    TColor SelectedColor() const { return m_selectedColor; }
    void SetSelectedColor(TColor c)
    {
        m_selectedColor = c;
        update();
    }
    TColor hotColor() const { return m_hotColor; }
    void LayoutPanel();
    // Repaint the swatch of the colour under the mouse and of the selected colour.
    void DrawHotSwatch() { update(m_hotRect.adjusted(-1, -1, 1, 1)); }
    void DrawSelectedSwatch() { update(m_selectedRect.adjusted(-1, -1, 1, 1)); }
    QRect pictureRect() const { return m_picture; }

    // The 128 x 128 spectrum: hue across, lightness down from white at the top through the
    // pure hue in the middle to black at the bottom.
    static QImage spectrumImage();

    std::function<void()> OnSelect;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QImage m_image;
    QCursor m_cursor;
    QRect m_picture;
    QRect m_selectedRect;
    QRect m_hotRect;
    TColor m_hotColor = clNone;
    TColor m_selectedColor = clWhite;
};

class TColorBoxItem : public TCollectionItem {
public:
    TColorBoxItem() = default;
    TColorBoxItem(const TColorBoxItem&) = default;
    TColorBoxItem(TColorBoxItem&&) noexcept = default;
    // Goes through the colour's writer, so a box of a collection reports a changed colour.
    TColorBoxItem& operator=(const TColorBoxItem& o);
    TColorBoxItem& operator=(TColorBoxItem&& o) noexcept { return *this = std::as_const(o); }
    ~TColorBoxItem() = default;

    // Takes the colour (through its writer) and the enabled flag; the group position stays.
    void Assign(const TColorBoxItem& source);

    // A changed colour is reported to the collection; the selector repaints.
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // The box's place in its column group: which outer lines are drawn. Read at painting.
    TItemPos ColorBoxPos() const { return m_pos; }
    void SetColorBoxPos(TItemPos pos) { m_pos = pos; }
    // A disabled box can become neither hot nor selected.
    bool Enabled = true;

private:
    TColor m_color = clNone;
    TItemPos m_pos = ipStandAlone;
};

// Adding or removing boxes fires nothing: the owner calls UpdateLayout when it has filled them.
class TColorBoxItems : public TItemCollection<TColorBoxItem> {
public:
    explicit TColorBoxItems(QWidget* owner = nullptr) : m_owner(owner) {}

    // The selector the boxes belong to; null for a collection of no control (a copy).
    QWidget* Owner() const { return m_owner.get(); }

private:
    TCollectionOwner<QWidget> m_owner;
};

struct TColorBoxAppearance {
    // Free for the caller; the colours are plain fields and fire nothing themselves.
    std::function<void()> OnChange;
    // Takes the five colours; OnChange stays this one's own.
    void Assign(const TColorBoxAppearance& source);

    TColor BorderColor = 0xC5C5C5;
    TColor OuterBorderColorHot = 0x3694F2;
    TColor InnerBorderColorHot = 0x94E2FF;
    TColor OuterBorderColorSelected = 0x0000FF;
    TColor InnerBorderColorSelected = 0x94E2FF;
};

class TCustomColorSelector : public TExtCustomColorSelectorPanel {
public:
    explicit TCustomColorSelector(QWidget* parent = nullptr);

    // Clears Items and fills them with the 60 boxes of the discrete palette, laid out.
    void LoadDiscreteColors();
    // Boxes added, inserted or removed here are laid out by the next UpdateLayout.
    TColorBoxItems& Items() { return m_boxes; }
    // Takes copies of the boxes and lays them out. The selected index stays when it is still
    // a box, and is cleared otherwise.
    void SetItems(const TColorBoxItems& boxes);
    int count() const { return int(m_boxes.size()); }

    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);
    int itemHot() const { return m_itemHot; }
    void SetItemHot(int index);
    TColor SelectedColor() const { return m_selectedColor; }
    void SetSelectedColor(TColor c);

    int Columns() const { return m_grid.columns; }
    void SetColumns(int columns);
    // A change of these lays the boxes out again.
    int ColumnGap() const { return m_grid.columnGap; }
    void SetColumnGap(int gap);
    int ColorBoxWidth() const { return m_grid.box.width(); }
    void SetColorBoxWidth(int width);
    int ColorBoxHeight() const { return m_grid.box.height(); }
    void SetColorBoxHeight(int height);

    // The first box, the last, and the box after and before the selected (or hot) one; each
    // does nothing beyond the ends.
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    TColorBoxAppearance& ColorBoxAppearance() { return m_appearance; }
    // Takes the source's colours (Assign) and repaints.
    void SetColorBoxAppearance(const TColorBoxAppearance& appearance);
    // The selection preset of the boxes. Changing to a preset puts ColorBoxAppearance back to
    // its first colours; scCustom keeps what was set.
    TSelectionColorStyle ItemColorStyle() const { return m_itemColorStyle; }
    void SetItemColorStyle(TSelectionColorStyle style);

    // Places the boxes in rows of Columns inside GetContentRect, GetBoxSize each, and sizes
    // the selector to them.
    virtual void UpdateLayout();
    // The first box whose rectangle holds the point; -1 for none.
    int ItemAtPos(QPoint p) const;
    int ItemAtPos(int x, int y) const { return ItemAtPos(QPoint(x, y)); }
    QRect GetItemRect(int index) const;
    // Navigation keys (Qt key codes); `editorEnabled` and `droppedDown` describe the picker.
    void HandleKey(int key, bool editorEnabled, bool droppedDown);

    std::function<void()> OnItemSelect;

protected:
    // Steps a derived selector may replace. DrawItem paints box `index` with `painter`: its
    // colour, then the hot or selected outlines or its group's outer lines; nothing for an
    // index out of range or a null painter.
    virtual void DrawItem(int index, QPainter* painter);
    // The area the boxes start in: the client rectangle inside the margins of 4.
    virtual void GetContentRect(QRect& rect) const;
    // The size of one box: ColorBoxWidth by ColorBoxHeight.
    virtual QSize GetBoxSize() const;
    // Repaints box `index`; nothing for an index out of range.
    virtual void InvalidateItem(int index);

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool enabledAt(int index) const;

    TColorBoxItems m_boxes;
    QVector<QRect> m_rects;
    ColorBoxGrid m_grid;
    TColorBoxAppearance m_appearance;
    int m_itemIndex = -1;
    int m_itemHot = -1;
    TColor m_selectedColor = clNone;
    TSelectionColorStyle m_itemColorStyle = scOffice2007;
};

}  // namespace zfw
