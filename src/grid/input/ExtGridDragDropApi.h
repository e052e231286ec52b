#pragma once
// The drag-and-drop facet's settings and events as a plain aggregate: the string grid inherits
// it, so callers write Grid->OnOleDrop and Grid->DragScrollOptions as on the grid itself.

#include "grid/input/DragAutoScroll.h"

#include <Qt>

#include <functional>

class QObject;
class QString;

namespace zfw {

struct TGridRect;

struct ExtGridDragDropApi {
    // Scrolling by itself while something is dragged near an edge
    TDragScrollOptions DragScrollOptions;
    // Before each step: the event may change the direction or refuse the step.
    std::function<void(QObject* Sender, int TopRow, int LeftCol, TDragScrollDirections& Dir,
                       bool& CanScroll)>
        OnDragScroll;
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& data, bool& Allow)>
        OnOleDrag;
    std::function<void(QObject* Sender, int ARow, int ACol)> OnOleDragStart;
    std::function<void(QObject* Sender, int ARow, int ACol, bool& Allow)> OnOleDragOver;
    std::function<void(QObject* Sender, Qt::DropAction OLEEffect)> OnOleDragStop;
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& data, bool& Allow)>
        OnOleDrop;
    std::function<void(QObject* Sender, int ARow, int ACol, int DropCol)> OnOleDropCol;
    std::function<void(QObject* Sender, const TGridRect& ARect)> OnOleDropped;
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& FileName, bool& Allow)>
        OnOleDropFile;
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& URL, bool& Allow)>
        OnOleDropURL;
};

}  // namespace zfw
