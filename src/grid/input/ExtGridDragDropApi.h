#pragma once
// The drag-and-drop facet's events as a plain aggregate: the string grid inherits it, so
// callers write Grid->OnOleDrop as on the grid itself.

#include <Qt>

#include <functional>

class QObject;
class QString;

namespace zfw {

struct TGridRect;

struct ExtGridDragDropApi {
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
