/*
 * Keeps a file picture as a name and a size and reads it only when asked: SetFilename takes the
 * size from the image reader, LoadFilePicture decodes at the wanted size, and DrawPicture puts the
 * result on a canvas.
 */
#include "grid/paint/FilePicture.h"

#include <QImageReader>

namespace zfw {

bool SetFilename(TFilePicture& picture, const QString& fileName)
{
    picture.fileName = fileName;
    // Cleared before reading, so an empty name or a failed read leaves 0 x 0.
    picture.width = 0;
    picture.height = 0;
    if (fileName.isEmpty())
        return true;
    QImageReader reader(fileName);
    const QSize s = reader.size();
    if (!s.isValid())
        return false;
    picture.width = s.width();
    picture.height = s.height();
    return true;
}

QImage LoadFilePicture(const TFilePicture& picture, QSize size)
{
    if (picture.fileName.isEmpty() || size.isEmpty())
        return {};
    QImageReader reader(picture.fileName);
    const QSize natural = reader.size();
    // The product is taken in 64 bits: 20000 x 20000 is 400 million pixels, above the limit, and
    // is refused before any decoding.
    if (!natural.isValid() || qint64(natural.width()) * natural.height() > kMaxFilePicturePixels)
        return {};
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool DrawPicture(const TFilePicture& picture, ICanvas& canvas, const TRect& r)
{
    const QSize size(r.Width(), r.Height());
    if (picture.fileName.isEmpty() || size.isEmpty())
        return true;
    const QImage image = LoadFilePicture(picture, size);
    if (image.isNull())
        return false;
    canvas.image(r.Left, r.Top, image);
    return true;
}

}  // namespace zfw
