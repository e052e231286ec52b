/*
 * Keeps cell pictures, each a QImage or a QIcon, in a map numbered by an ever-increasing id and
 * shared with the keys the store hands out. Each key carries a lease whose deleter erases its
 * entry once the last copy of the key goes. The deleter reaches the map through a weak pointer, so
 * it does nothing after the store is gone. Lookups check that the key belongs to this store and
 * that the entry is of the kind asked for.
 */
#include "grid/pictures/CellPictureStore.h"

#include <utility>

namespace zfw {

CellPictureStore::CellPictureStore() : m_entries(std::make_shared<Entries>()) {}

CellPictureStore::~CellPictureStore() = default;

CellPictureKey CellPictureStore::add(Picture picture)
{
    // Ids start at 1 and are never reused, so an old key can never name a later picture.
    const std::uint64_t id = m_entries->nextId++;
    m_entries->pictures.emplace(id, std::move(picture));
    // The lease holds no object: its deleter runs once, when the last copy of the key goes.
    std::shared_ptr<const void> lease(nullptr, [entries = std::weak_ptr<Entries>(m_entries),
                                                id](const void*) {
        if (const std::shared_ptr<Entries> e = entries.lock())
            e->pictures.erase(id);
    });
    return CellPictureKey(m_entries.get(), id, std::move(lease));
}

CellPictureKey CellPictureStore::addImage(const QImage& image) { return add(image); }

CellPictureKey CellPictureStore::addIcon(const QIcon& icon) { return add(icon); }

CellPictureStore::Picture* CellPictureStore::find(const CellPictureKey& key)
{
    // A key from another store misses here even when its id exists in this store.
    if (key.isNull() || key.store() != m_entries.get())
        return nullptr;
    const auto it = m_entries->pictures.find(key.id());
    return it == m_entries->pictures.end() ? nullptr : &it->second;
}

const CellPictureStore::Picture* CellPictureStore::find(const CellPictureKey& key) const
{
    if (key.isNull() || key.store() != m_entries.get())
        return nullptr;
    // The const view of the map makes the found entry come back as a const pointer.
    const auto& pictures = std::as_const(m_entries->pictures);
    const auto it = pictures.find(key.id());
    return it == pictures.end() ? nullptr : &it->second;
}

const QImage* CellPictureStore::image(const CellPictureKey& key) const
{
    const Picture* p = find(key);
    // get_if yields null for the wrong kind, so calling image() with an icon's key returns null.
    return p ? std::get_if<QImage>(p) : nullptr;
}

const QIcon* CellPictureStore::icon(const CellPictureKey& key) const
{
    const Picture* p = find(key);
    return p ? std::get_if<QIcon>(p) : nullptr;
}

QImage* CellPictureStore::mutableImage(const CellPictureKey& key)
{
    Picture* p = find(key);
    return p ? std::get_if<QImage>(p) : nullptr;
}

QIcon* CellPictureStore::mutableIcon(const CellPictureKey& key)
{
    Picture* p = find(key);
    return p ? std::get_if<QIcon>(p) : nullptr;
}

int CellPictureStore::size() const { return int(m_entries->pictures.size()); }

}  // namespace zfw
