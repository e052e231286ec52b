#pragma once
// The widget-free part of the multi-column drop-down: its columns and items, the lookup list
// and its index, the completion of the edit, the type-ahead of the open list, the moves of the
// closed list, and the sizing arithmetic of the popup and its columns. The drop-down widget
// (ExtMultiColumnDropDown.h) adapts Qt's events to these.

#include "controls/core/ItemCollection.h"
#include "platform/Colors.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

class QObject;

namespace zfw {

enum TColumnType { ctText, ctImage };

struct TDropDownColumn {
    bool Wordwrap = false;
    int Width = 80;
    bool AutoSize = false;
    QString Header;
    Qt::Alignment Alignment = Qt::AlignLeft;
    TColor Color = clWhite;
    TColumnType ColumnType = ctText;
    QFont Font;
    // The colour of Font's text (a QFont carries none): the data cells' text colour.
    TColor FontColor = clBlack;
    bool Ellipsis = false;
};

class TDropDownColumns : public QVector<TDropDownColumn> {
public:
    explicit TDropDownColumns(QObject* owner = nullptr) : m_owner(owner) {}

    // The drop-down the columns belong to; null for a collection of no control (a copy).
    QObject* Owner() const { return m_owner.get(); }

    TDropDownColumn& Add() { return emplaceBack(); }
    TDropDownColumn& Insert(int index)
    {
        return *insert(begin() + qBound(0, index, int(size())), TDropDownColumn{});
    }

private:
    TCollectionOwner<QObject> m_owner;
};

class TDropDownItem {
public:
    TDropDownItem() = default;
    TDropDownItem(const TDropDownItem&) = default;
    TDropDownItem& operator=(const TDropDownItem&) = default;
    TDropDownItem(TDropDownItem&&) = default;
    TDropDownItem& operator=(TDropDownItem&&) = default;
    virtual ~TDropDownItem() = default;

    // Copies ImageIndex and Text. A descendant item also takes its own fields when Source is
    // of its kind.
    virtual void Assign(const TDropDownItem& Source);

    int ImageIndex = -1;
    QStringList Text;  // one text per column
    // The text of a column; empty where the item has fewer texts.
    QString textAt(int column) const
    {
        return column >= 0 && column < Text.size() ? Text.at(column) : QString();
    }
};

// The items own their objects, made by NewItem, so a descendant collection may hold items of
// its own kind (a descendant of TDropDownItem with fields of its own).
class TDropDownItems {
    template <class Item, class It>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TDropDownItem;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;
        Iter() = default;
        explicit Iter(It it) : m_it(it) {}
        Item& operator*() const { return **m_it; }
        Item* operator->() const { return m_it->get(); }
        Iter& operator++()
        {
            ++m_it;
            return *this;
        }
        Iter operator++(int)
        {
            Iter old = *this;
            ++m_it;
            return old;
        }
        bool operator==(const Iter& o) const { return m_it == o.m_it; }
        bool operator!=(const Iter& o) const { return m_it != o.m_it; }

    private:
        It m_it{};
    };
    using Store = std::vector<std::unique_ptr<TDropDownItem>>;

public:
    using iterator = Iter<TDropDownItem, Store::iterator>;
    using const_iterator = Iter<const TDropDownItem, Store::const_iterator>;

    explicit TDropDownItems(QObject* owner = nullptr) : m_owner(owner) {}
    // A copy would have to know the kind of collection it is made for: use assignment.
    TDropDownItems(const TDropDownItems&) = delete;
    // Replaces the items by items of this collection's kind, each assigned from the source's
    // item, so a descendant's fields go along where both sides know them.
    TDropDownItems& operator=(const TDropDownItems& Source);
    TDropDownItems(TDropDownItems&&) = delete;
    TDropDownItems& operator=(TDropDownItems&&) = delete;
    virtual ~TDropDownItems() = default;

    // A new item at the end, or at index (clamped into 0..size), of this collection's kind.
    TDropDownItem& Add();
    TDropDownItem& Insert(int index);
    void clear();
    void reserve(qsizetype n) { m_items.reserve(size_t(n)); }

    qsizetype size() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const TDropDownItem& at(qsizetype i) const { return *m_items[size_t(i)]; }
    const TDropDownItem& operator[](qsizetype i) const { return at(i); }
    // Non-const access counts as a change (the caller may write through it).
    TDropDownItem& operator[](qsizetype i)
    {
        ++m_revision;
        return *m_items[size_t(i)];
    }
    const_iterator begin() const { return const_iterator(m_items.cbegin()); }
    const_iterator end() const { return const_iterator(m_items.cend()); }
    iterator begin()
    {
        ++m_revision;
        return iterator(m_items.begin());
    }
    iterator end() { return iterator(m_items.end()); }

    // Grows with every change and every writable access: a reader that cached something made
    // from the items compares it to see whether the items may have changed since.
    quint64 revision() const { return m_revision; }

    // The first item whose text in the column equals the value exactly, or -1. Items without a
    // text in the column are skipped.
    int IndexInColumn(int column, const QString& value) const;

    // The drop-down the items belong to; null for a collection of no control. Assigning other
    // items keeps it.
    QObject* Owner() const { return m_owner; }
    // Given once by the drop-down that made the collection (its items are made by a virtual
    // factory, which knows no owner).
    void setOwner(QObject* owner) { m_owner = owner; }

protected:
    // The item class of the collection: Add and Insert make their items here.
    virtual std::unique_ptr<TDropDownItem> NewItem() const;

private:
    Store m_items;
    quint64 m_revision = 0;
    QObject* m_owner = nullptr;
};

// The lookup texts of the items in item order. An item with fewer texts than the column needs
// reads as the empty text: it once raised an index error here, losing the whole rebuild.
// With a negative column or no items the previous list is kept.
QStringList BuildLookupList(const TDropDownItems& items, int lookupColumn,
                            const QStringList& previous);

// Answers prefix and equality questions about a lookup list without walking it: the keys are
// sorted once, so the texts starting with a key form one run, and a table of range minima gives
// the first of them in list order. Build it once per change of the list.
class LookupIndex {
public:
    LookupIndex() = default;
    LookupIndex(const QStringList& list, bool caseSensitive);

    // The key as the index compares it (upper case unless case-sensitive).
    QString normalized(const QString& s) const;
    // The position in list order of the first text that starts with the key; -1 for none and
    // for an empty key.
    int firstStartingWith(const QString& key) const;
    // The position of the first text equal to the key; -1 for none.
    int firstEqual(const QString& key) const;
    int size() const { return int(m_order.size()); }

private:
    // Smallest list position among sorted places [lo, hi).
    int minPosition(int lo, int hi) const;

    bool m_caseSensitive = false;
    std::vector<QString> m_keys;  // sorted
    std::vector<int> m_order;     // list position of each sorted key
    std::vector<std::vector<int>> m_sparse;
};

// What one change of the edit's text does to it.
struct CompletionStep {
    bool matched = false;
    bool changed = false;  // the text must be rewritten
    QString text;
    int itemIndex = -1;
    // The selection: from selStart to the end of the text, the caret at selStart.
    int selStart = 0;
    int typedLength = 0;
};

// Completion of the text before the caret from the lookup list: the first entry in list order
// that starts with it (case as `matchCase`) completes it, the tail selected; without a match
// what followed the caret is dropped; an empty head changes nothing. At most 255 characters
// are added.
CompletionStep CompleteText(const QString& text, int caret, const QStringList& list,
                            const LookupIndex& index);

// One character typed into the open list.
struct ListLookupStep {
    QString entry;  // the list's entry afterwards
    bool search = false;
    int found = -1;  // item found, or -1
    bool setText = false;
    QString text;      // the edit's text afterwards (when setText)
    int selStart = 0;  // selected from here to the end; == text length for none
};

// The open list's type-ahead: Backspace shortens the entry (or removes the edit's selected
// characters), Tab searches the entry as it is, any other character extends it. A miss
// restarts from the character alone, and a second miss empties the entry.
ListLookupStep ListLookupKey(const QString& entry, QChar ch, const QString& editText,
                             int editSelStart, int editSelLength, const QStringList& list,
                             const LookupIndex& index);

// The characters that only empty the list's entry: Enter, Esc, ! " # $ & (.
bool ClearsLookupEntry(QChar ch);

// Moves of the chosen item without the list; -2 when there are no items (nothing to do).
// From none (-1) every move goes to the first item.
int StepItemIndex(int current, int count, int delta);

// Column widths sharing `available` pixels in proportion to `widths` (+1 in the total), the
// rounding error carried along so that a column takes a pixel when it passes one.
std::vector<int> ProportionalColumnWidths(const std::vector<int>& widths, int available);

// The popup height holding whole data rows: bars + header + whole rows + extra, where the
// rows fill what is left of the proposal after bars, header and 2 pixels. A row height below 1
// counts as 1.
int WholeRowsPopupHeight(int proposed, int barsHeight, int headerHeight, int rowHeight, int extra);

}  // namespace zfw
