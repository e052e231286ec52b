#pragma once
// TDbgList: a list of pointers whose indexed read and write check the index and say what went
// wrong instead of reaching past the end.

#include <QString>

#include <vector>

namespace zfw {

template <class T>
class TDbgList {
public:
    static constexpr const char* kReadError = "Index out of bounds in list read access";
    static constexpr const char* kWriteError = "Index out of bounds in list write access";

    int Count() const { return int(m_items.size()); }
    void Add(T* item) { m_items.push_back(item); }
    void Clear() { m_items.clear(); }

    // The item at `Index`; null for an index outside the list, `error` then holding the
    // message (the read message, as for any index not in the list).
    T* GetItemsEx(int Index, QString* error = nullptr) const
    {
        if (Index < 0 || Index >= Count()) {
            if (error)
                *error = QString::fromLatin1(kReadError);
            return nullptr;
        }
        return m_items[std::size_t(Index)];
    }
    // Stores `Value` at `Index`; false for an index outside the list, which stays as it was.
    bool SetItemsEx(int Index, T* Value, QString* error = nullptr)
    {
        if (Index < 0 || Index >= Count()) {
            if (error)
                *error = QString::fromLatin1(kWriteError);
            return false;
        }
        m_items[std::size_t(Index)] = Value;
        return true;
    }
    // Replaces the items by those of `ListA`, in order.
    void AssignList(const TDbgList& ListA)
    {
        // Clearing first and then copying from itself would empty the list.
        if (&ListA != this)
            m_items = ListA.m_items;
    }

private:
    std::vector<T*> m_items;
};

}  // namespace zfw
