// Picture files a user points the program at: the image picker's folder pictures and the
// pictures mini-HTML texts name. First byte: the longest side the picker allows (1 to 256);
// the rest is the file. A picture either loads within that size or comes back empty; the
// mini-HTML picture keeps the bytes and never reports frames it does not hold.

#include "FuzzSupport.h"

#include "controls/ExtImagePickerDropDown.h"
#include "grid/pictures/HtmlPicture.h"

#include <QBuffer>
#include <QGuiApplication>

namespace {

// Qt's image readers live in plugins found through the application object; the replay test
// runs without one, so the first input makes it (off screen).
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_picture_load";
    static char* argv[] = {name, nullptr};
    // Kept until the process ends: destroyed among the statics it would outlive Qt's own.
    new QGuiApplication(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    ensureApplication();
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
    return 0;
}
