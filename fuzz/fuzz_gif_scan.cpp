// Picture files named by "<IMG>" tags: the GIF byte scan counts frames, reads their delays and
// builds the bytes of each frame. Any bytes as the file.

#include "FuzzSupport.h"

#include "markup/HtmlPictureScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = zfw::fuzz::bytesOf(data, size);
    const int count = zfw::GifFrameCount(bytes);
    ZFW_FUZZ_CHECK(count == -1 || (count >= 0 && qsizetype(count) * 3 <= bytes.size()));
    int w = 0, h = 0;
    ZFW_FUZZ_CHECK(zfw::GifLogicalScreen(bytes, w, h) == (count >= 0 && bytes.size() >= 10));
    for (int f = 1; f <= count + 1 && f <= 8; ++f) {
        const int t = zfw::GifFrameTime(bytes, f);
        ZFW_FUZZ_CHECK(f > count ? t == -1 : (t >= 0 && t <= 0xFFFF));
        zfw::GifFrameInfo info;
        ZFW_FUZZ_CHECK(zfw::GifFrameBytes(bytes, f, info).size() <= bytes.size());
    }
    return 0;
}
