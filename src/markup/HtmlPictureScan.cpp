#include "markup/HtmlPictureScan.h"

namespace zfw {

namespace {

int byteAt(const QByteArray& d, qsizetype i) { return static_cast<unsigned char>(d.at(i)); }

int word(const QByteArray& d, qsizetype i) { return byteAt(d, i) | (byteAt(d, i + 1) << 8); }

// A graphic control extension (21 F9 04, four bytes, terminator) directly followed by an image
// descriptor (2C and four words). The whole descriptor must be held: accepting a start whose
// descriptor ran past the end read beyond the bytes of a truncated file.
bool isFrameStart(const QByteArray& d, qsizetype j)
{
    return j + 17 <= d.size() && byteAt(d, j) == 0x21 && byteAt(d, j + 1) == 0xF9
           && byteAt(d, j + 2) == 0x04 && byteAt(d, j + 8) == 0x2C;
}

}  // namespace

bool IsGifData(const QByteArray& data) { return data.size() >= 5 && data.startsWith("GIF8"); }

bool GifLogicalScreen(const QByteArray& data, int& width, int& height)
{
    if (!IsGifData(data) || data.size() < 10)
        return false;
    width = word(data, 6);
    height = word(data, 8);
    return true;
}

int GifFrameCount(const QByteArray& data)
{
    if (!IsGifData(data))
        return -1;
    int count = 0;
    for (qsizetype j = 0; j + 17 <= data.size(); ++j) {
        if (isFrameStart(data, j))
            ++count;
    }
    return count;
}

int GifFrameTime(const QByteArray& data, int frame)
{
    if (!IsGifData(data) || frame < 1)
        return -1;
    int k = 0;
    for (qsizetype j = 0; j + 17 <= data.size(); ++j) {
        if (isFrameStart(data, j) && ++k == frame)
            return word(data, j + 4);
    }
    return -1;
}

QByteArray GifFrameBytes(const QByteArray& data, int frame, GifFrameInfo& info)
{
    info = GifFrameInfo{};
    if (GifFrameCount(data) < 1)
        return data;
    QByteArray out;
    out.reserve(data.size());
    bool copying = true;
    int k = 1;
    for (qsizetype j = 0; j < data.size(); ++j) {
        if (isFrameStart(data, j)) {
            if (k == frame) {
                info.XPos = word(data, j + 9);
                info.YPos = word(data, j + 11);
                info.Width = word(data, j + 13);
                info.Height = word(data, j + 15);
            }
            ++k;
            copying = frame < k;
        }
        if (copying)
            out += data.at(j);
    }
    return out;
}

}  // namespace zfw
