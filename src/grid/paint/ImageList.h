#pragma once
// A list of pictures of one size, drawn by index: what image-list cells, data-image cells and
// multi-image cells show. Pictures of another size are scaled to the list's size when added,
// so every index draws the same box. A QObject so that the grids naming it hear of its end.

#include "controls/Canvas.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>

#include <vector>

namespace zfw {

class ImageList : public QObject {
public:
    ImageList(int width, int height) : m_size(std::max(0, width), std::max(0, height)) {}

    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    QSize size() const { return m_size; }
    int Count() const { return int(m_images.size()); }

    // The index of the new picture; a null picture is refused (-1).
    int Add(const QPixmap& picture);
    int Add(const QImage& picture);
    // Null for an index outside the list.
    const QPixmap* at(int index) const;
    void Clear() { m_images.clear(); }
    // Draws picture `index` with its top-left corner at (x, y); nothing outside the list.
    void Draw(ICanvas& canvas, int x, int y, int index) const;

private:
    QSize m_size;
    std::vector<QPixmap> m_images;
};

}  // namespace zfw
