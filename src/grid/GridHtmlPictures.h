#pragma once
// What an HTML export writes for a cell whose graphic shows pictures: the cell's pictures as
// JPEG references beside (or instead of) its text, by the graphic's kind.

#include "grid/io/GridExchange.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace zfw {

class CellGraphicState;
class CellPictureStore;

// gridImage: the picture of the grid's image list at an index, null when there is none (or no
// list). nullopt for a kind that shows no picture of its own: the text stands alone.
// A bitmap, picture or file picture: the text, then its picture. An image-list index: its
// picture, then the text. A data image: only the picture the text names (nothing when the
// text names none). A node: "+" and the text. A multi-image list: one picture per index,
// then the text.
// The graphic's own picture is looked up in `pictures`.
std::optional<QString> htmlGraphicContent(const CellGraphicState& g,
                                          const CellPictureStore* pictures, const QString& text,
                                          const std::function<QImage(int)>& gridImage,
                                          const GridExchange::HtmlPictureAdder& addPicture);

// A picture as JPEG; transparent parts are drawn over white first.
QByteArray jpegOf(const QImage& image);

}  // namespace zfw
