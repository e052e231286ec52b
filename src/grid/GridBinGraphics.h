#pragma once
// A cell graphic in the binary cell stream: its record of kind, placement and values, by the
// names the stream gives them. Kinds that carry pictures, image lists, captions or an
// interface object are not written (their records need a content record this grid does not
// keep); every other kind goes both ways.

#include <QByteArray>

namespace zfw {

class TCellGraphic;
struct BinRecord;

// Appends the graphic's record; false (nothing appended) for a kind that is not written.
bool writeBinGraphic(const TCellGraphic& g, QByteArray& out);
// Fills g from a graphic record; false for a record of an unknown or unwritten kind.
bool readBinGraphic(const BinRecord& record, TCellGraphic& g);

}  // namespace zfw
