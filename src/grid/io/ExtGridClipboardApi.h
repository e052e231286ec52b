#pragma once
// The clipboard facet's setting and events as a plain aggregate: the string grid inherits it,
// so callers write Grid->OnClipboardPaste as on the grid itself.

#include "common/SettingsFields.h"

#include <QString>

#include <functional>
#include <tuple>

class QObject;

namespace zfw {

struct ExtGridClipboardApi {
    // Multi-line cells are copied quoted, their line breaks as character 11.
    bool ExcelClipboardFormat = false;
    // Paste into the text editor: a veto, then the text may be changed or vetoed per cell.
    std::function<void(QObject* Sender, bool& Allow)> OnClipboardPaste;
    // Copy and cut of the text editor's selection; Allow false keeps the clipboard.
    std::function<void(QObject* Sender, bool& Allow)> OnClipboardCopy;
    std::function<void(QObject* Sender, bool& Allow)> OnClipboardCut;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value, bool& Allow)>
        OnClipboardBeforePasteCell;
    std::function<void(QObject* Sender, int ACol, int ARow, const QString& Value)>
        OnClipboardAfterPasteCell;
    // The same for a pasted packed wide text, given as the text it stands for.
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value, bool& Allow)>
        OnClipboardBeforePasteWideCell;
    std::function<void(QObject* Sender, int ACol, int ARow, const QString& Value)>
        OnClipboardAfterPasteWideCell;

    // The settings above (not the events), in the order the defaults listing shows them.
    static constexpr auto fields()
    {
        return std::tuple{
            settingsField("ExcelClipboardFormat", &ExtGridClipboardApi::ExcelClipboardFormat)};
    }
};

}  // namespace zfw
