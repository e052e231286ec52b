#include "grid/paint/FilePicture.h"

#include <QImageReader>

namespace zfw {

void SetFilename(TFilePicture& picture, const QString& fileName)
{
    picture.fileName = fileName;
    picture.width = 0;
    picture.height = 0;
    if (fileName.isEmpty())
        return;
    QImageReader reader(fileName);
    const QSize s = reader.size();
    if (s.isValid()) {
        picture.width = s.width();
        picture.height = s.height();
    }
}

QImage LoadFilePicture(const TFilePicture& picture, QSize size)
{
    if (picture.fileName.isEmpty() || size.isEmpty())
        return {};
    QImageReader reader(picture.fileName);
    const QSize natural = reader.size();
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

void DrawPicture(const TFilePicture& picture, ICanvas& canvas, const TRect& r)
{
    const QImage image = LoadFilePicture(picture, QSize(r.Width(), r.Height()));
    if (!image.isNull())
        canvas.image(r.Left, r.Top, image);
}

}  // namespace zfw
