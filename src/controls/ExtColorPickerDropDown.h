#pragma once
// A drop-down edit for picking a colour: the popup shows the picker's own list of named
// colours, the discrete palette, the colour cube or the spectrum; the edit shows a swatch of
// the selected colour and, optionally, its text in one of the colour text formats.

#include "controls/ColorPanels.h"
#include "controls/ExtDropDown.h"
#include "controls/ItemSelector.h"
#include "controls/core/ColorText.h"

#include <functional>

namespace zfw {

enum TColorSelectionStyle { csList, csDiscrete, csColorCube, csSpectrum };

struct TColorItem {
    QString Caption;
    TColor Color = clNone;
    QString Hint;
    // Kept and copied with the item; the list shows every item alike.
    bool Enabled = true;
};

class TColorItems : public QVector<TColorItem> {
public:
    TColorItem& Add() { return emplaceBack(); }
    // A new item at `index` (held to 0..size()).
    TColorItem& Insert(int index)
    {
        return *insert(begin() + qBound(0, index, int(size())), TColorItem{});
    }
};

class TExtColorPickerDropDown : public TExtCustomDropDown {
public:
    // `clock` (not owned; null the system's) times the type-ahead.
    explicit TExtColorPickerDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                     IClock* clock = nullptr);
    ~TExtColorPickerDropDown() override;

    TColorItems& Colors() { return m_colors; }
    // Appends the 16 basic colours with their names.
    void AddDefaultColors();

    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);
    TColor SelectedColor() const { return m_selectedColor; }
    void SetSelectedColor(TColor c);
    QString SelectedColorText() const;
    // Steps of the choice through Colors, as the keys take them with the popup closed.
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();

    TColorSelectionStyle ColorSelectionStyle() const { return m_style; }
    void SetColorSelectionStyle(TColorSelectionStyle style);
    TColorValueText ColorValueText = cvtNone;
    // The colour's text beside the swatch in the edit.
    bool ShowText() const { return m_showText; }
    void SetShowText(bool on);
    int Columns = 1;
    // The list takes these at its next opening.
    TItemLayout Layout = ilCaptionRight;
    // The colour boxes of the list and the swatch in the edit, in pixels.
    int ColorBoxWidth = 14;
    int ColorBoxHeight = 14;
    TItemAppearance& ItemAppearance() { return FItemAppearance; }

    // Also colours ItemAppearance for the style.
    void SetComponentStyle(TVKTStyle style) override;
    // Also gives the list's item appearance the preset.
    void SetSelectionColorStyle(TSelectionColorStyle style) override;

    TExtCustomItemSelector* itemSelector() const { return m_itemSelector; }
    TCustomColorSelector* colorSelector() const { return m_colorSelector; }
    TExtColorCubePanel* cubePanel() const { return m_cube; }
    TExtColorSpectrumPanel* spectrumPanel() const { return m_spectrum; }

    std::function<void()> OnSelect;
    // Replaces the edit area's swatch and text: the painter and the area left of the button.
    std::function<void(QPainter& p, const QRect& r)> OnDrawSelectedColor;
    // Draws the content of list item `index` in `r` (its hot or selected face is drawn first).
    std::function<void(QPainter& p, const QRect& r, int index)> OnDrawColor;

protected:
    void DoBeforeDropDown() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool cancelled) override;
    void DoDropDownFormDestroy() override;
    // Only the list keeps the size its popup last had; the palette, cube and spectrum size
    // the popup to themselves.
    bool keepsUserSize() const override { return m_style == csList; }
    void PaintEditArea(QPainter& p) override;
    void keyPressEvent(QKeyEvent* e) override;
    void SelectNextItem() override;
    void SelectPreviousItem() override;

private:
    bool listKey(int key, bool open);
    void selectInList(int target);
    void wheelStep(bool next);
    void showContent();
    void fillItemSelector();
    void pickedFromContent();
    void typeAhead(QChar ch);

    TColorItems m_colors;
    TItemAppearance FItemAppearance;
    int m_itemIndex = -1;
    int m_oldItemIndex = -1;
    TColor m_selectedColor = clNone;
    TColor m_oldSelectedColor = clNone;
    TColorSelectionStyle m_style = csList;
    bool m_showText = true;
    bool m_internalCall = false;
    QString m_curSearch;
    qint64 m_searchStart = 0;
    TExtCustomItemSelector* m_itemSelector = nullptr;
    TCustomColorSelector* m_colorSelector = nullptr;
    TExtColorCubePanel* m_cube = nullptr;
    TExtColorSpectrumPanel* m_spectrum = nullptr;
};

}  // namespace zfw
