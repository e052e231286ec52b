#pragma once
// What the drop-downs with a multi-column list share: their columns and items, the chosen item,
// the lookup list of the edit's completion, the moves of the closed list, the list settings
// they copy into their list at each opening, and the sizing of the popup around the list.
// TExtMultiColumnDropDown and TCustomExtGridDropDown derive from it.

#include "controls/ExtDropDown.h"
#include "grid/core/FrameworkGridTypes.h"
#include "grid/dropdown/MultiColumnModel.h"

#include <QImage>
#include <QVector>

#include <functional>
#include <memory>

namespace zfw {

class TStringGrid;

class TLookupDropDown : public TExtCustomDropDown {
    Q_OBJECT
public:
    explicit TLookupDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                             IClock* clock = nullptr);
    ~TLookupDropDown() override;

    TDropDownColumns& Columns() { return FColumns; }
    const TDropDownColumns& Columns() const { return FColumns; }
    // Made at the first use, by CreateItems: no override is seen while the drop-down's own
    // constructor runs, so making them there would never ask a descendant's.
    TDropDownItems& Items();
    const TDropDownItems& Items() const { return const_cast<TLookupDropDown*>(this)->Items(); }
    int RowCount() const { return int(Items().size()); }

    int ItemIndex() const { return FItemIndex; }
    // A value at or above the item count is ignored; any other shows the item's lookup text,
    // or nothing for a negative value (every negative value is stored as -1: a stored -5
    // would make the next step land on -4).
    virtual void SetItemIndex(int index);
    // The first item whose lookup text equals the value exactly, or -1.
    int GetItemIndex(const QString& value) const;
    // The number of items the moves below walk.
    virtual int GetItemCount() const { return int(Items().size()); }

    void BeginUpdate() {}
    // Rebuilds the lookup list of the edit's completion from the items.
    void EndUpdate();
    // The edit's own end of building, then the lookup list from the items.
    void Loaded() override
    {
        TExtCustomDropDown::Loaded();
        EndUpdate();
    }
    const QStringList& lookupItems() const { return FLookupItems; }

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void SelectNextPage();
    void SelectPreviousPage();

    bool CaseSensitive = false;
    bool DropDownAutoWidth = true;
    int DropDownRowHeight = 22;
    TColor LineColor = 0xF1EDEB;
    TColor FixedLineColor = 0xD1BBA4;
    bool ColumnSizing = false;
    bool ColumnSizeWithDropDown = true;
    TColor HeaderColor = 0xFFFFFF;
    TColor HeaderColorTo = 0x808080;
    int HeaderHeight = 25;
    QFont HeaderFont;
    TColor HeaderFontColor = clBlack;
    int LookupColumn = 0;
    TColor SelectionTextColor = clBlack;
    bool MatchCase = false;
    bool MatchStart = true;  // stored only

    std::function<void()> OnSelect;

    // The base's settings, the list's pictures among them.
    void Assign(const QObject* Source) override;
    // Copies the shared list settings, the columns and the items of another drop-down, and
    // its ItemIndex as a value (the edit text is not rewritten).
    void assignListSettings(const TLookupDropDown& Source);

    // The list's own type-ahead entry.
    const QString& lookupEntry() const { return FLookupEntry; }

    void SetSelectionColorStyle(TSelectionColorStyle style) override;
    // The drop-down's style, then the list colours of the style (where the member takes them).
    void SetComponentStyle(TVKTStyle style) override;

protected:
    void SelectNextItem() override { SelectNext(); }
    void SelectPreviousItem() override { SelectPrevious(); }
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // The list's own key hooks hand the edit the keys it is to have.
    bool forwardsControlKey(const QKeyEvent&) const override { return false; }

    // Whether the style's list colours apply to this member.
    virtual bool takesListStyle(TVKTStyle) const { return true; }
    // Hooks of the edit's key handling. A key consumed by keyFirst goes no further.
    virtual bool keyFirst(QKeyEvent*) { return false; }
    // Runs before the base handles a key while the lookup is active.
    virtual void keyBeforeBase(int) {}
    // A character the edit took.
    virtual void charTyped(QChar) {}

    // The edit's completion after its text changed.
    void Change();
    bool lookupActive() const { return LookupColumn >= 0 && !Items().isEmpty(); }
    // The index over the items' current lookup texts for the open list's search, rebuilt
    // when the items or the settings changed since the last use.
    const QStringList& listTexts();
    const LookupIndex& listIndex();
    // The heights of the popup's visible header and footer bars.
    int barsHeight() const;
    // Writes the text and selects from `from` to its end (the caret at `from`).
    void showTextSelectedFrom(const QString& text, int from);
    // Hands a key of the list to the edit as a key press (and release).
    void forwardKey(int vk, TShiftState shift, bool release);
    // Column widths of the list shared over the popup's room (less a scroll bar when not every
    // row is visible), in proportion to the columns' widths; the list is shown from the left.
    void sizeColumnsOf(TStringGrid& list, const TDropDownColumns& columns);
    // Popup width for the list's columns.
    void autoWidth(int columnTotal);

    // The items collection; a descendant gives one of its own kind, holding items of its own.
    virtual std::unique_ptr<TDropDownItems> CreateItems() const;

    TDropDownColumns FColumns;
    int FItemIndex = -1;
    int FOldItemIndex = -1;
    bool workmode = true;
    QString FLookupEntry;

private:
    QStringList FLookupItems;
    LookupIndex FLookupIndex;
    LookupIndex FLookupIndexExact;
    bool FItemChange = false;
    int FItemIdx = -1;
    int FItemSel = 0;

    std::unique_ptr<TDropDownItems> m_items;
    // The items' revision the list texts were taken from.
    quint64 m_listItemsSeen = 0;
    bool m_listBuilt = false;
    int m_listColumnSeen = -2;
    bool m_listCaseSeen = false;
    QStringList m_listTexts;
    LookupIndex m_listIndex;
};

// The Qt key of a grid key code (0 for none).
int qtKeyOfVk(int vk);

// Alt+Up and Alt+Down in a drop-down's list open or close the drop-down, as they do in its
// edit: true when the key was one of them (sent on to dropDown when there is one).
bool ForwardAltArrow(QWidget* dropDown, int Key, TShiftState Shift);

}  // namespace zfw
