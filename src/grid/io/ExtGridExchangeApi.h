#pragma once
// The exchange facet's settings and events as a plain aggregate: the string grid inherits it,
// so callers write Grid->SaveVirtCells and Grid->OnSaveCell as on the grid itself.

#include "grid/io/GridExchangeFields.h"

#include <QString>

#include <functional>

class QObject;

namespace zfw {

struct ExtGridExchangeApi : GridExchangeFields {
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnSaveCell;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnLoadCell;
    // Percent done of a file save or load, fired when the figure changes.
    std::function<void(QObject* Sender, short progress)> OnFileProgress;
};

}  // namespace zfw
