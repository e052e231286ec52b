#pragma once
// Starts the grid's drags from the mouse: with OleDropSource on, a press on a cell followed by
// a move of more than 3 pixels (no column or row being sized) runs a drag of the selection,
// or of the column from a fixed row with OleColumnDragDrop.

#include <QPixmap>
#include <QString>

class QFont;
class QStyle;

namespace zfw {

class TExtStringGrid;

// The header drag button of a column drag without the cells' picture: the header text on a
// push button of the header cell's size, drawn by style (a plain face without one).
QPixmap HeaderDragButton(const QString& text, const QFont& font, QSize size, const QStyle* style);

// Watches the grid's viewport; owned by the grid.
void installOleDragStarter(TExtStringGrid& grid);

}  // namespace zfw
