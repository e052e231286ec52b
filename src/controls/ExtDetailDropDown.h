#pragma once
// A drop-down edit whose list shows items with a caption, notes and a picture. The edit shows
// the chosen item's caption; typing completes the caption of the first matching item (rules in
// controls/core/DetailCompletion.h); arrow and page keys move through the items with the list
// open or closed, and Esc in the open list puts back the item chosen when it opened.

#include "controls/ExtDropDown.h"
#include "controls/ItemSelector.h"
#include "controls/core/ItemCollection.h"
#include "controls/core/ListWalk.h"

#include <QFont>
#include <QImage>
#include <QVector>

#include <functional>
#include <utility>

class QObject;

namespace zfw {

class TDetailItem : public TCollectionItem {
public:
    TDetailItem() = default;
    TDetailItem(const TDetailItem&) = default;
    TDetailItem(TDetailItem&&) noexcept = default;
    // Goes through the writers, so an item of a collection reports a changed caption or
    // image index like any other write.
    TDetailItem& operator=(const TDetailItem& o);
    TDetailItem& operator=(TDetailItem&& o) noexcept { return *this = std::as_const(o); }
    ~TDetailItem() = default;

    // The writers of these two report a change to the collection's OnChange.
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    int ImageIndex() const { return m_imageIndex; }  // into the drop-down's Images
    void SetImageIndex(int index);

    bool Enabled = true;
    QImage Image;                   // the item's own picture, wins over ImageIndex
    QString Notes;                  // mini-HTML
    QObject* ItemObject = nullptr;  // not owned
    int Tag = 0;

private:
    QString m_caption;
    int m_imageIndex = -1;
};

// OnChange fires on a changed caption or image index; adding or removing items fires nothing.
class TDetailItems : public TItemCollection<TDetailItem> {
public:
    explicit TDetailItems(QWidget* owner = nullptr) : m_owner(owner) {}

    // The drop-down the items belong to; null for a collection of no control (a copy).
    QWidget* Owner() const { return m_owner.get(); }
    // The first item whose caption equals the text exactly (case-sensitive), or -1.
    int IndexOf(const QString& value) const;

private:
    TCollectionOwner<QWidget> m_owner;
};

class TExtDetailDropDown : public TExtCustomDropDown {
public:
    // `clock` (not owned; null the system's) times the list's type-ahead.
    explicit TExtDetailDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                IClock* clock = nullptr);
    ~TExtDetailDropDown() override;

    TDetailItems& Items() { return FItems; }
    int ItemIndex() const { return FItemIndex; }
    // A new index within the items shows its caption and fires OnSelect; -1 clears the text
    // without OnSelect; anything else, or the current index, changes nothing.
    void SetItemIndex(int index);
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();

    TItemLayout Layout = ilCaptionRight;
    int ItemHeight = 22;
    QFont CaptionFont;
    QFont NotesFont;
    TItemAppearance& ItemAppearance() { return FItemAppearance; }
    bool MatchCase = false;
    bool MatchStart = false;  // stored only: completion always matches at the start

    TExtCustomItemSelector* itemSelector() const { return FItemSelector; }

    // The base's style, then the style's item colours in ItemAppearance.
    void SetComponentStyle(TVKTStyle style) override;
    // The base's preset, also for the list's hot and selected items.
    void SetSelectionColorStyle(TSelectionColorStyle style) override;

    std::function<void()> OnSelect;
    // Draws an item in place of the control's own drawing.
    std::function<void(QPainter& p, const QRect& r)> OnDrawSelectedImage;

protected:
    void DoBeforeDropDown() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool cancelled) override;
    void DoDropDownSizing() override;
    void SelectNextItem() override;
    void SelectPreviousItem() override;
    void keyPressEvent(QKeyEvent* e) override;
    // The list's resizing, which lays its items out again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateSelector();
    void UpdateSelector();
    void FillSelectorItems();
    void DetailItemSelected(int index);
    void DrawDetailItem(QPainter& p, const QRect& r, int index);
    void GetDetailItemSize(QSize& size) const;
    // Moves the selector's selection as the control's own change (the list stays open).
    void moveInList(const std::function<void()>& move);
    void Change();
    void showCaption(int index);
    bool listOpen() const;

    TExtCustomItemSelector* FItemSelector = nullptr;
    TDetailItems FItems{this};
    int FItemIndex = -1;
    TItemAppearance FItemAppearance;
    bool FInternalCall = false;
    TypeAheadText FCurSearch{500};
    int FOldItemIndex = -1;
    // The text and its modified mark when the list opened, for a cancel with no item chosen.
    QString m_openText;
    bool m_openModified = false;
    bool FWorkMode = true;
    // Set while a key is handled: the key runs the completion after the edit's handling.
    bool m_inKey = false;
};

}  // namespace zfw
