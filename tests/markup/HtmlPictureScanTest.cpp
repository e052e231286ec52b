// The GIF byte scan: frames, delays and the bytes of one frame, and truncated files.

#include "markup/HtmlPictureScan.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// A graphic control extension with the delay, then an image descriptor at (x, y) of w x h,
// then two bytes standing in for the image data.
QByteArray frame(int delay, int x, int y, int w, int h, char fill)
{
    QByteArray f;
    f += "\x21\xF9\x04";
    f += char(0);
    f += char(delay & 0xFF);
    f += char(delay >> 8);
    f += char(0);
    f += char(0);
    f += '\x2C';
    for (int v : {x, y, w, h}) {
        f += char(v & 0xFF);
        f += char(v >> 8);
    }
    f += QByteArray(2, fill);
    return f;
}

QByteArray gif(int frames)
{
    QByteArray g("GIF89a");
    g += "\x20\x00\x10\x00"_qba;  // 32 x 16
    g += QByteArray(3, '\0');
    for (int i = 1; i <= frames; ++i)
        g += frame(10 * i, i, 2 * i, 4, 4, char('a' + i));
    g += ';';
    return g;
}

TEST(GifScan, FramesTimesAndScreen)
{
    const QByteArray five = gif(5);
    EXPECT_TRUE(IsGifData(five));
    EXPECT_FALSE(IsGifData("GIF8")) << "fewer than 5 bytes";
    EXPECT_EQ(GifFrameCount("no gif at all"), -1);
    EXPECT_EQ(GifFrameCount(five), 5);
    EXPECT_EQ(GifFrameCount(gif(1)), 1);
    EXPECT_EQ(GifFrameTime(five, 3), 30);
    EXPECT_EQ(GifFrameTime(five, 6), -1);
    int w = 0, h = 0;
    ASSERT_TRUE(GifLogicalScreen(five, w, h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
}

TEST(GifScan, FrameBytesLeaveEarlierFramesOut)
{
    const QByteArray five = gif(5);
    GifFrameInfo info;
    const QByteArray third = GifFrameBytes(five, 3, info);
    EXPECT_EQ(info.XPos, 3);
    EXPECT_EQ(info.YPos, 6);
    EXPECT_EQ(info.Width, 4);
    EXPECT_TRUE(third.startsWith(five.left(13))) << "the header stays";
    EXPECT_EQ(third.mid(13), five.mid(13 + 2 * 19)) << "frames 1 and 2 left out";
    EXPECT_EQ(GifFrameBytes("plain bytes", 2, info), QByteArray("plain bytes"));
}

TEST(GifScan, TruncatedDataIsNeverReadPastItsEnd)
{
    // Every prefix, including those that cut a descriptor: the scan counts only whole frame
    // starts and reads nothing beyond the bytes (the sanitizer build checks the reads).
    const QByteArray five = gif(5);
    for (qsizetype n = 0; n <= five.size(); ++n) {
        const QByteArray cut = five.left(n);
        const int count = GifFrameCount(cut);
        EXPECT_LE(count, 5);
        int w = 0, h = 0;
        EXPECT_EQ(GifLogicalScreen(cut, w, h), n >= 10);
        GifFrameInfo info;
        for (int f = 1; f <= 6; ++f)
            EXPECT_LE(GifFrameBytes(cut, f, info).size(), cut.size());
    }
    // A descriptor cut after its first word is not a frame start.
    EXPECT_EQ(GifFrameCount(gif(1).left(13 + 11)), 0);
}

}  // namespace
}  // namespace zfw
