#pragma once
// A drop-down edit for choosing one image from a list of image items. The popup holds an item
// selector in rows of `Columns`; the edit shows no text but paints the chosen item's picture
// centred. Keys move the choice with the popup open or closed, letters search the captions,
// Esc in the popup puts back the choice at opening.

#include "controls/ExtDropDown.h"
#include "controls/ItemSelector.h"
#include "controls/core/ListWalk.h"

#include <QImage>
#include <QVector>

#include <functional>

class QIODevice;

namespace zfw {

struct TImageItem {
    QString Caption;  // mini-HTML
    int ImageIndex = -1;
    QImage Image;  // wins over ImageIndex
    QString Hint;
    bool Enabled = true;
};

class TImageItems : public QVector<TImageItem> {
public:
    TImageItem& Add() { return emplaceBack(); }
    // A new item at `index` (held to 0..size()).
    TImageItem& Insert(int index)
    {
        return *insert(begin() + qBound(0, index, int(size())), TImageItem{});
    }
};

// A picture read from a file, reduced to at most `maxSide` pixels on its longer side; an empty
// image for a file that is missing, empty, truncated, not a picture or too large to decode.
QImage LoadPictureBounded(const QString& path, int maxSide = 1024);
// The same from an open device (the bytes of a file already read, or a test's buffer).
QImage LoadPictureBounded(QIODevice* device, int maxSide = 1024);

class TExtImagePickerDropDown : public TExtCustomDropDown {
public:
    // `clock` (not owned; null the system's) times the type-ahead.
    explicit TExtImagePickerDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                     IClock* clock = nullptr);
    ~TExtImagePickerDropDown() override;

    TImageItems& Items() { return FItems; }
    int ItemIndex() const { return FItemIndex; }
    // A new index below the item count (-1 included) repaints and fires OnSelect.
    void SetItemIndex(int index);
    int ImageIndex() const;
    // Chooses the first item with that image index, or none.
    void SetImageIndex(int imageIndex);
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();

    // One item per image of Images, with image indexes in order and no caption.
    void AddImagesFromImageList();
    // One item per regular file matching `pathWithMask` (a folder followed by a file mask);
    // an unreadable picture leaves the item with an empty picture. The number of items added.
    int AddImagesFromFolder(const QString& pathWithMask, bool setImageCaption);

    int Columns = 1;
    TItemLayout Layout = ilCaptionRight;
    TItemAppearance& ItemAppearance() { return FItemAppearance; }
    TExtCustomItemSelector* itemSelector() const { return FItemSelector; }

    // Also colours ItemAppearance for the style.
    void SetComponentStyle(TVKTStyle style) override;
    // Also gives the list's item appearance the preset.
    void SetSelectionColorStyle(TSelectionColorStyle style) override;

    // The choice changed (the edit has no text whose change could tell).
    std::function<void()> OnChange;
    std::function<void()> OnSelect;
    std::function<void(QPainter& p, const QRect& r)> OnDrawSelectedImage;
    std::function<void(QPainter& p, const QRect& r, int index)> OnDrawItem;

protected:
    void DoBeforeDropDown() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool cancelled) override;
    void SelectNextItem() override;
    void SelectPreviousItem() override;
    void PaintEditArea(QPainter& p) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CreateSelector();
    void UpdateSelector();
    void SelectorItemSelect(int index);
    // Selects v in the selector (choosing it and closing an open popup) when it is an item.
    void selectInSelector(int v);
    void internalMove(const std::function<void()>& move);
    bool popupOpen() const;

    TExtCustomItemSelector* FItemSelector = nullptr;
    TImageItems FItems;
    int FItemIndex = -1;
    TItemAppearance FItemAppearance;
    bool FInternalCall = false;
    TypeAheadText FCurSearch{500};
    int FOldItemIndex = -1;
};

}  // namespace zfw
