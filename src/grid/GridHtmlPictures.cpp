/*
 * Builds the HTML export text for a cell's graphic. Each picture is encoded as JPEG bytes and
 * passed to addPicture, whose returned string is placed next to the cell text. jpegOf flattens any
 * image onto opaque white before encoding. A JPEG file on disk is passed through unchanged when
 * its reader reports the jpeg format and a size within kMaxFilePicturePixels.
 */
#include "grid/GridHtmlPictures.h"

#include "grid/paint/CellGraphic.h"
#include "grid/paint/FilePicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace zfw {

QByteArray jpegOf(const QImage& image)
{
    if (image.isNull())
        return {};
    // JPEG has no alpha channel, so the image is drawn onto a white RGB32 canvas and transparent
    // parts come out white.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter p(&flat);
        p.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    // A failed encode gives an empty array, which the callers treat as no picture.
    return writer.write(flat) ? bytes : QByteArray();
}

namespace {

// The bytes of a JPEG file that reads as a picture; empty for any other file.
QByteArray jpegFileBytes(const QString& fileName)
{
    QImageReader reader(fileName);
    const QSize natural = reader.size();
    // Only the header is read for format and size. The pixel count is computed in 64 bits so large
    // dimensions cannot overflow the check.
    if (reader.format() != "jpeg" || !natural.isValid()
        || qint64(natural.width()) * natural.height() > kMaxFilePicturePixels)
        return {};
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

std::optional<QString> htmlGraphicContent(const CellGraphicState& g,
                                          const CellPictureStore* pictures, const QString& text,
                                          const std::function<QImage(int)>& gridImage,
                                          const GridExchange::HtmlPictureAdder& addPicture)
{
    const auto reference = [&](const QImage& image) {
        const QByteArray jpeg = jpegOf(image);
        // An image that fails to encode adds no reference, leaving the text alone.
        return jpeg.isEmpty() ? QString() : addPicture(jpeg);
    };
    const auto listImage = [&](int index) { return gridImage ? gridImage(index) : QImage(); };
    const CellMainObject& main = g.cellBitmap();
    switch (g.CellType) {
    case ctBitmap:
    case ctPicture: {
        const QImage* image = pictures ? pictures->image(g.pictureKey()) : nullptr;
        if (!image || image->isNull())
            return std::nullopt;
        return text + reference(*image);
    }
    case ctFilePicture: {
        const FilePictureRef* ref = std::get_if<FilePictureRef>(&main);
        // A JPEG goes beside the page as it is: encoding it again would only lose detail.
        if (ref && !ref->fileName.isEmpty())
            if (const QByteArray jpeg = jpegFileBytes(ref->fileName); !jpeg.isEmpty())
                return text + addPicture(jpeg);
        // Any other file, or a JPEG that failed the check, is decoded at the reference's stored
        // size and re-encoded.
        const QImage image = ref ? LoadFilePicture(*ref, QSize(ref->width, ref->height)) : QImage();
        if (image.isNull())
            return std::nullopt;
        return text + reference(image);
    }
    case ctImageList: {
        const QImage image = listImage(g.CellIndex);
        if (image.isNull())
            return std::nullopt;
        return reference(image) + text;
    }
    case ctDataImage: {
        bool ok = false;
        const int index = text.trimmed().toInt(&ok);
        const QImage image = ok ? listImage(index) : QImage();
        // A data image returns an empty string, not nullopt, when the text names no picture, so
        // its text is dropped from the output.
        return image.isNull() ? QString() : reference(image);
    }
    case ctNode: return QStringLiteral("+") + text;
    case ctImages: {
        const QList<int>* indexes = std::get_if<QList<int>>(&main);
        // Without an image-list lookup there is nothing to show, so the text stands alone.
        if (!indexes || !gridImage)
            return std::nullopt;
        QString content;
        for (const int index : *indexes)
            if (const QImage image = listImage(index); !image.isNull())
                content += reference(image);
        return content + text;
    }
    default: return std::nullopt;
    }
}

}  // namespace zfw
