#pragma once
// The size a cell's graphic draws at, whatever room it takes from the text: the painter draws
// it at that size, and the marks beside the text (the sort glyph after a left graphic) step
// over it.

#include "common/Rect.h"
#include "grid/core/CellGraphicState.h"

#include <QSize>

namespace zfw {

class CellPictureStore;
class ImageList;

QSize graphicDrawSize(const CellGraphicState& g, const ImageList* images,
                      const CellPictureStore& pictures, const TRect& cell);

}  // namespace zfw
