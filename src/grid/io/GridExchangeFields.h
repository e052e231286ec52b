#pragma once
// The exchange facet's own settings: the string grid holds them in its exchange aggregate
// (callers write Grid->SaveFixedCells), a grid-less exchange in its settings value, and the
// exchange reads them in place.

#include "common/SettingsFields.h"

#include <QChar>
#include <QString>

#include <tuple>

namespace zfw {

struct GridExchangeFields {
    // What a save writes.
    bool SaveFixedCells = true;
    bool SaveFixedRows = false;
    bool SaveFixedCols = false;
    bool SaveHiddenCells = false;
    // A cell's text on its way out (the grid's DoSaveCell): formatted as shown, mini-HTML
    // kept, rich text as its RTF source on one line (else its plain text).
    bool SaveVirtCells = true;
    bool SaveWithHTML = true;
    bool SaveWithRTF = false;
    // How exports quote.
    bool QuoteEmptyCells = true;
    bool AlwaysQuotes = false;
    QChar Delimiter;  // null: "," when writing, found from the text when reading
    bool JavaCSV = false;
    // CSV: written text goes out in the OEM code page and text without a mark is read in it.
    bool OemConvert = false;
    // CSV reader: off skips the file's first line (a heading line the grid has no use for).
    bool LoadFirstRow = true;
    QString XMLEncoding = QStringLiteral("ISO-8859-1");

    // The settings above, in the order the grid's defaults listing shows them.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("SaveFixedCells", &GridExchangeFields::SaveFixedCells),
                          settingsField("SaveFixedRows", &GridExchangeFields::SaveFixedRows),
                          settingsField("SaveFixedCols", &GridExchangeFields::SaveFixedCols),
                          settingsField("SaveHiddenCells", &GridExchangeFields::SaveHiddenCells),
                          settingsField("SaveVirtCells", &GridExchangeFields::SaveVirtCells),
                          settingsField("SaveWithHTML", &GridExchangeFields::SaveWithHTML),
                          settingsField("SaveWithRTF", &GridExchangeFields::SaveWithRTF),
                          settingsField("QuoteEmptyCells", &GridExchangeFields::QuoteEmptyCells),
                          settingsField("AlwaysQuotes", &GridExchangeFields::AlwaysQuotes),
                          settingsField("Delimiter", &GridExchangeFields::Delimiter),
                          settingsField("JavaCSV", &GridExchangeFields::JavaCSV),
                          settingsField("OemConvert", &GridExchangeFields::OemConvert),
                          settingsField("LoadFirstRow", &GridExchangeFields::LoadFirstRow),
                          settingsField("XMLEncoding", &GridExchangeFields::XMLEncoding)};
    }
};

}  // namespace zfw
