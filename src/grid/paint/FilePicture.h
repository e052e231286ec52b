#pragma once
// Pictures a cell names by file: only the name and the size are kept; the picture is read
// when the cell is drawn, scaled while it is decoded, so a huge file never sits in memory.
// A file that is missing, truncated or not a picture draws nothing; the writer of the name
// and the drawing both answer false for it, so a caller learns that the file failed.

#include "controls/Canvas.h"
#include "grid/paint/CellGraphic.h"

#include <QString>

namespace zfw {

using TFilePicture = FilePictureRef;

// Stores the name and takes the picture's size from the file's header. False, with the size
// 0 x 0 and the name kept, when the file cannot be read as a picture; an empty name is no
// failure.
bool SetFilename(TFilePicture& picture, const QString& fileName);

// Reads the picture scaled into `size`; a null image when it cannot be read or when its size
// is beyond any screen (more than kMaxFilePicturePixels before scaling).
inline constexpr qint64 kMaxFilePicturePixels = qint64(16384) * 16384;
QImage LoadFilePicture(const TFilePicture& picture, QSize size);

// Draws the picture stretched into r. Nothing is drawn for an empty name or an empty r (true),
// nor for a file that cannot be read (false).
bool DrawPicture(const TFilePicture& picture, ICanvas& canvas, const TRect& r);

}  // namespace zfw
