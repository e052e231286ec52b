#pragma once
// The byte scan of animated GIF pictures: frames are found by a graphic control extension
// followed directly by an image descriptor, and one frame is shown by leaving the frames
// before it out of the bytes handed to the decoder. Every read is bounded by the bytes held.

#include <QByteArray>

namespace zfw {

struct GifFrameInfo {
    int XPos = 0, YPos = 0, Width = 0, Height = 0;  // inside the logical screen
};

// At least 5 bytes starting "GIF8".
bool IsGifData(const QByteArray& data);
// The logical screen size (words at 6 and 8); false when the data is no GIF or holds fewer
// than 10 bytes.
bool GifLogicalScreen(const QByteArray& data, int& width, int& height);
// -1 when the data is no GIF, else the number of frame starts.
int GifFrameCount(const QByteArray& data);
// Delay of frame i (from 1) in hundredths of a second; -1 when no GIF or no such frame.
int GifFrameTime(const QByteArray& data, int frame);
// The bytes with the frames before frame (from 1) left out, so a decoder shows that frame
// first; the frame's place and size in info. A frame beyond the last gives the header alone;
// data that is no GIF comes back unchanged.
QByteArray GifFrameBytes(const QByteArray& data, int frame, GifFrameInfo& info);

}  // namespace zfw
