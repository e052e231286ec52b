#pragma once
// A cell graphic in the binary cell stream: its record of kind, placement and values, by the
// names the stream gives them, and for the kinds that hold an object the content record that
// follows it (a bitmap, an icon, a picture, a file picture's name, radio captions or an image
// index list). Pictures read back are decoded within a size bound; an interfaced cell's
// object cannot travel, so its record is written and skipped when read.

#include <QByteArray>

namespace zfw {

class CellGraphicState;
class CellPictureStore;
struct BinRecord;

// Pictures in a stream larger than this (width x height) are dropped when read.
inline constexpr qint64 kMaxStreamPicturePixels = qint64(4096) * 4096;

// Appends the graphic's record and its content record; false (nothing appended) when the
// graphic is not carried: an object the grid did not create, or one that cannot be encoded.
// `pictures`: where the graphic's picture is looked up.
bool writeBinGraphic(const CellGraphicState& g, const CellPictureStore& pictures, QByteArray& out);
// Fills g from a graphic record and the content record read after it (null when none came);
// false for a record of an unknown kind or of a kind whose object does not travel. A picture
// read goes into `pictures`, and g holds its key.
bool readBinGraphic(const BinRecord& record, const BinRecord* content, CellGraphicState& g,
                    CellPictureStore& pictures);

}  // namespace zfw
