#pragma once
// The pictures of the drags the grid starts from the mouse.

#include <QPixmap>
#include <QString>

class QFont;
class QStyle;

namespace zfw {

class HtmlPictureSource;

// The header drag button of a column (row) moved or dragged without the cells' picture: the
// header text on a button of the header cell's size. Its face is `face` inside a one-pixel
// border where one is given, else a push button drawn by style (a plain face without one). A
// text with "</" is mini-HTML, drawn with the grid's pictures; any other is one centred line
// cut with an ellipsis.
QPixmap HeaderDragButton(const QString& text, const QFont& font, QSize size, const QStyle* style,
                         const HtmlPictureSource* pictures = nullptr, const QPixmap& face = {});

}  // namespace zfw
