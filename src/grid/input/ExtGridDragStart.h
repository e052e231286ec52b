#pragma once
// The pictures of the drags the grid starts from the mouse.

#include <QPixmap>
#include <QString>

class QFont;
class QStyle;

namespace zfw {

// The header drag button of a column drag without the cells' picture: the header text on a
// push button of the header cell's size, drawn by style (a plain face without one).
QPixmap HeaderDragButton(const QString& text, const QFont& font, QSize size, const QStyle* style);

}  // namespace zfw
