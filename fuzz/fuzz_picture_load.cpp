// Picture files a user points the program at: the image picker's folder pictures, the
// pictures mini-HTML texts name and the pictures a grid cell names by file. First byte: the
// longest side the picker allows (1 to 256); the rest is the file. A picture either loads
// within that size or comes back empty; the mini-HTML picture keeps the bytes and never
// reports frames it does not hold; a cell's file picture is empty or exactly the cell's size.

#include "FuzzSupport.h"

#include "controls/ExtImagePickerDropDown.h"
#include "grid/paint/FilePicture.h"
#include "grid/pictures/HtmlPicture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    zfw::fuzz::ensureApplication<QGuiApplication>("fuzz_picture_load");
    const int maxSide = 1 + data[0];
    QByteArray bytes = zfw::fuzz::bytesOf(data + 1, size - 1);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage img = zfw::LoadPictureBounded(&buffer, maxSide);
    ZFW_FUZZ_CHECK(img.isNull() || (img.width() <= maxSide && img.height() <= maxSide));

    zfw::THTMLPicture picture;
    picture.LoadFromBytes(bytes);
    const int frames = picture.GetFrameCount();
    ZFW_FUZZ_CHECK(frames <= bytes.size());
    ZFW_FUZZ_CHECK(picture.Width() >= 0 && picture.Height() >= 0);

    // A cell's file picture reads the file twice: its size from the header when named, the
    // picture scaled into the cell when drawn.
    QTemporaryFile file;
    if (file.open() && file.write(bytes) == bytes.size() && file.flush()) {
        zfw::TFilePicture ref;
        zfw::SetFilename(ref, file.fileName());
        ZFW_FUZZ_CHECK(ref.width >= 0 && ref.height >= 0);
        const QSize cell(maxSide, 1 + maxSide / 2);
        const QImage drawn = zfw::LoadFilePicture(ref, cell);
        ZFW_FUZZ_CHECK(drawn.isNull() || drawn.size() == cell);
    }
    return 0;
}
