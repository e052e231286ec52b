#pragma once
// The painted colour contents of the colour picker's popup: the honeycomb colour cube, the
// spectrum picture, and the grid of discrete colour boxes. Geometry, tables and key targets
// live in the widget-free core (controls/core/ColorText.h, ColorPalette.h); these widgets
// paint that model and turn mouse and keys into its operations.

#include "common/ColorValues.h"
#include "controls/core/ColorPalette.h"
#include "controls/core/DropDownStyles.h"

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <functional>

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
    int hotIndex() const { return m_hotIndex; }
    bool ShowRGBHint() const { return m_showRgbHint; }
    void SetShowRGBHint(bool on);
    // Clears the hot cell and gives the panel its size.
    void ResetHot();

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

struct TColorBoxAppearance {
    TColor BorderColor = 0xC5C5C5;
    TColor OuterBorderColorHot = 0x3694F2;
    TColor InnerBorderColorHot = 0x94E2FF;
    TColor OuterBorderColorSelected = 0x0000FF;
    TColor InnerBorderColorSelected = 0x94E2FF;
};

class TCustomColorSelector : public TExtCustomColorSelectorPanel {
public:
    explicit TCustomColorSelector(QWidget* parent = nullptr);

    void LoadDiscreteColors();
    void SetItems(const QVector<ColorBox>& boxes);
    int count() const { return int(m_boxes.size()); }
    void SetBoxEnabled(int index, bool enabled);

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
    // The selection preset of the boxes. Changing to a preset puts ColorBoxAppearance back to
    // its first colours; scCustom keeps what was set.
    TSelectionColorStyle ItemColorStyle() const { return m_itemColorStyle; }
    void SetItemColorStyle(TSelectionColorStyle style);

    void UpdateLayout();
    int ItemAtPos(QPoint p) const;
    QRect GetItemRect(int index) const;
    // Navigation keys (Qt key codes); `editorEnabled` and `droppedDown` describe the picker.
    void HandleKey(int key, bool editorEnabled, bool droppedDown);

    std::function<void()> OnItemSelect;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool enabledAt(int index) const;
    void invalidateItem(int index);

    QVector<ColorBox> m_boxes;
    QVector<bool> m_enabled;
    QVector<QRect> m_rects;
    ColorBoxGrid m_grid;
    TColorBoxAppearance m_appearance;
    int m_itemIndex = -1;
    int m_itemHot = -1;
    TColor m_selectedColor = clNone;
    TSelectionColorStyle m_itemColorStyle = scOffice2007;
};

}  // namespace zfw
