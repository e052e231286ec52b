/*
 * Stores pictures at the list's fixed size and draws them by index.
 */
#include "grid/paint/ImageList.h"

namespace zfw {

int ImageList::Add(const QPixmap& picture)
{
    // An empty list size refuses every picture. A picture of a different size is stretched to fit,
    // ignoring its aspect ratio.
    if (picture.isNull() || m_size.isEmpty())
        return -1;
    if (picture.size() == m_size)
        m_images.push_back(picture);
    else
        m_images.push_back(picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A new picture always goes last, so its index is Count() - 1.
    return Count() - 1;
}

int ImageList::Add(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    return Add(QPixmap::fromImage(picture));
}

const QPixmap* ImageList::at(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_images[std::size_t(index)];
}

void ImageList::Draw(ICanvas& canvas, int x, int y, int index) const
{
    if (const QPixmap* p = at(index))
        canvas.pixmap(x, y, *p);
}

}  // namespace zfw
