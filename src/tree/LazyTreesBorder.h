#pragma once
// Where the tree's own ring of bevels and border lies on its surface.

#include <QRegion>

namespace zfw {

class TBaseLazyTree;

// The part of the tree's surface inside the frame that neither the rows nor the header band
// cover: the ring, and with a scroll bar shown the ring-wide strip between the content and the
// bar (the bars stay at the frame, over the ring's side there). Empty when the tree has no ring.
QRegion borderRingRegion(const TBaseLazyTree& tree);

}  // namespace zfw
