#pragma once
// The pictures a grid's cells show (bitmaps, glyphs, pictures, icons), kept apart from the
// cells' graphic states: a state holds only the key of its picture, the painters look the
// picture up here and never write to the cells. A picture lives as long as some state names
// it, so it goes with its cell's graphic.

#include "grid/core/CellGraphicState.h"

#include <QIcon>
#include <QImage>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>

namespace zfw {

class CellPictureStore {
public:
    CellPictureStore();
    ~CellPictureStore();
    CellPictureStore(const CellPictureStore&) = delete;
    CellPictureStore& operator=(const CellPictureStore&) = delete;

    CellPictureKey addImage(const QImage& image);
    CellPictureKey addIcon(const QIcon& icon);

    // Null when the key names no image (or no icon) of this store.
    const QImage* image(const CellPictureKey& key) const;
    const QIcon* icon(const CellPictureKey& key) const;
    // For the Create calls, which hand their caller the new cell's picture to fill.
    QImage* mutableImage(const CellPictureKey& key);
    QIcon* mutableIcon(const CellPictureKey& key);

    // How many pictures the cells hold now.
    int size() const;

private:
    using Picture = std::variant<QImage, QIcon>;
    struct Entries {
        std::unordered_map<std::uint64_t, Picture> pictures;
        std::uint64_t nextId = 1;
    };

    CellPictureKey add(Picture picture);
    Picture* find(const CellPictureKey& key);
    const Picture* find(const CellPictureKey& key) const;

    // Shared with the keys' leases, which erase their picture when the last key goes; a key
    // outliving the store finds it gone and does nothing.
    std::shared_ptr<Entries> m_entries;
};

}  // namespace zfw
