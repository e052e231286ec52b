#pragma once
// A collection whose items know the collection they stand in, so that an item's notifying
// writer (a caption, a colour) reaches the collection's OnChange and the control showing the
// items can lay them out again. Each item is held by pointer: it keeps its address while it is
// in the collection whatever is added or removed around it, so the link never goes stale. A
// copy of an item stands in no collection; assigning to an item keeps its place.

#include <QtGlobal>

#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zfw {

class TItemCollectionBase;

class TCollectionItem {
public:
    TCollectionItem() = default;
    TCollectionItem(const TCollectionItem&) {}
    TCollectionItem(TCollectionItem&&) noexcept {}
    // The place in a collection stays the target's own: nothing of the source is taken, so a
    // self-assignment has nothing to spoil.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    TCollectionItem& operator=(const TCollectionItem&) { return *this; }
    TCollectionItem& operator=(TCollectionItem&&) noexcept { return *this; }
    ~TCollectionItem() = default;

protected:
    // Reports a changed notifying value to the collection the item stands in, if any.
    void Changed();

private:
    friend class TItemCollectionBase;
    TItemCollectionBase* m_collection = nullptr;
};

// The control a collection belongs to. A copy of a collection belongs to no control, and
// assigning another collection's contents keeps the control it has.
template <class Owner>
class TCollectionOwner {
public:
    explicit TCollectionOwner(Owner* owner = nullptr) : m_owner(owner) {}
    TCollectionOwner(const TCollectionOwner&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    TCollectionOwner& operator=(const TCollectionOwner&) { return *this; }
    ~TCollectionOwner() = default;

    Owner* get() const { return m_owner; }
    void set(Owner* owner) { m_owner = owner; }

private:
    Owner* m_owner = nullptr;
};

class TItemCollectionBase {
public:
    // Fired when a notifying writer changes an item's value; adding, removing or clearing
    // items fires nothing (the owner lays them out when it has filled them).
    std::function<void()> OnChange;

protected:
    TItemCollectionBase() = default;
    TItemCollectionBase(const TItemCollectionBase&) {}
    // The event stays the target's own (see TItemCollection's copy).
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    TItemCollectionBase& operator=(const TItemCollectionBase&) { return *this; }
    ~TItemCollectionBase() = default;

    void adopt(TCollectionItem& item) { item.m_collection = this; }

private:
    friend class TCollectionItem;
    void itemChanged()
    {
        if (OnChange)
            OnChange();
    }
};

inline void TCollectionItem::Changed()
{
    if (m_collection)
        m_collection->itemChanged();
}

template <class Item>
class TItemCollection : public TItemCollectionBase {
    static_assert(std::is_base_of_v<TCollectionItem, Item>);
    using Store = std::vector<std::unique_ptr<Item>>;

    template <class StoreIt, class Value>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        explicit Iterator(StoreIt it) : m_it(it) {}
        reference operator*() const { return **m_it; }
        pointer operator->() const { return m_it->get(); }
        Iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_it;
            return before;
        }
        bool operator==(const Iterator& o) const { return m_it == o.m_it; }

    private:
        StoreIt m_it{};
    };

public:
    using iterator = Iterator<typename Store::iterator, Item>;
    using const_iterator = Iterator<typename Store::const_iterator, const Item>;

    TItemCollection() = default;
    // A copy holds copies of the items, not the event.
    TItemCollection(const TItemCollection& o) : TItemCollectionBase(o) { copyItems(o); }
    TItemCollection& operator=(const TItemCollection& o)
    {
        if (this != &o) {
            m_items.clear();
            copyItems(o);
        }
        return *this;
    }
    ~TItemCollection() = default;

    qsizetype size() const { return qsizetype(m_items.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_items.empty(); }

    Item& operator[](qsizetype i) { return *m_items[size_t(i)]; }
    const Item& operator[](qsizetype i) const { return *m_items[size_t(i)]; }
    const Item& at(qsizetype i) const { return *m_items[size_t(i)]; }

    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    // A new item with its defaults at the end, or at `index` (held within 0..count).
    Item& Add() { return append(Item()); }
    Item& Insert(qsizetype index)
    {
        const qsizetype at = qBound(qsizetype(0), index, size());
        auto it = m_items.insert(m_items.begin() + at, std::make_unique<Item>());
        adopt(**it);
        return **it;
    }
    Item& append(Item item)
    {
        m_items.push_back(std::make_unique<Item>(std::move(item)));
        adopt(*m_items.back());
        return *m_items.back();
    }
    void removeAt(qsizetype i) { m_items.erase(m_items.begin() + i); }
    void removeFirst() { removeAt(0); }
    void clear() { m_items.clear(); }
    void reserve(qsizetype n) { m_items.reserve(size_t(n)); }

private:
    void copyItems(const TItemCollection& o)
    {
        m_items.reserve(o.m_items.size());
        for (const auto& item : o.m_items)
            append(*item);
    }

    Store m_items;
};

}  // namespace zfw
