#pragma once
// Pictures a cell names by file: only the name and the size are kept; the picture is read
// when the cell is drawn, scaled while it is decoded, so a huge file never sits in memory.
// A file that is missing, truncated or not a picture draws nothing and reports nothing.

#include "controls/Canvas.h"
#include "grid/paint/CellGraphic.h"

#include <QString>

namespace zfw {

using TFilePicture = FilePictureRef;

// Stores the name and takes the picture's size from the file's header (0 x 0 when it cannot
// be read).
void SetFilename(TFilePicture& picture, const QString& fileName);

// Reads the picture scaled into `size`; a null image when it cannot be read or when its size
// is beyond any screen (more than kMaxFilePicturePixels before scaling).
inline constexpr qint64 kMaxFilePicturePixels = qint64(16384) * 16384;
QImage LoadFilePicture(const TFilePicture& picture, QSize size);

// Draws the picture stretched into r; nothing for an empty name or a file that cannot be read.
void DrawPicture(const TFilePicture& picture, ICanvas& canvas, const TRect& r);

}  // namespace zfw
