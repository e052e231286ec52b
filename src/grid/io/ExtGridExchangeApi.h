#pragma once
// The exchange facet's settings and events as a plain aggregate: the string grid inherits it,
// so callers write Grid->SaveVirtCells and Grid->OnSaveCell as on the grid itself.

#include <QChar>
#include <QString>

#include <functional>

class QObject;

namespace zfw {

struct ExtGridExchangeApi {
    // What a save writes.
    bool SaveFixedCells = true;
    bool SaveFixedRows = false;
    bool SaveFixedCols = false;
    bool SaveHiddenCells = false;
    // A cell's text on its way out (DoSaveCell): formatted as shown, mini-HTML kept, rich
    // text as its RTF source on one line (else its plain text).
    bool SaveVirtCells = true;
    bool SaveWithHTML = true;
    bool SaveWithRTF = false;
    // How exports quote.
    bool QuoteEmptyCells = true;
    bool AlwaysQuotes = false;
    QChar Delimiter;  // null: none chosen
    bool JavaCSV = false;
    QString XMLEncoding = QStringLiteral("ISO-8859-1");
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnSaveCell;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnLoadCell;
    // Percent done of a file save or load, fired when the figure changes.
    std::function<void(QObject* Sender, short progress)> OnFileProgress;
};

}  // namespace zfw
