#pragma once
// The size a cell's graphic draws at, whatever room it takes from the text: the painter draws
// it at that size, and the marks beside the text (the sort glyph after a left graphic) step
// over it.

#include "common/Rect.h"
#include "grid/core/CellGraphicState.h"

#include <QSize>
#include <QString>

class QFont;

namespace zfw {

class CellPictureStore;
class ImageList;
class TExtStringGrid;

QSize graphicDrawSize(const CellGraphicState& g, const ImageList* images,
                      const CellPictureStore& pictures, const TRect& cell);

// The width of a plain cell text (real column RCol, ARow) as the text step draws it in font:
// its widest line, a packed wide text unpacked, a password as its mask, a link without the
// prefix it hides, and by its first line only without word wrap or multi-line cells. A graphic
// beside the text and the sort glyph are placed by it.
int plainTextShownWidth(TExtStringGrid& grid, int RCol, int ARow, QString text, bool wordWrap,
                        const QFont& font);

}  // namespace zfw
