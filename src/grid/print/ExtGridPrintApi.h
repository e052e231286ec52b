#pragma once
// The print facet's settings and events as a plain aggregate: the string grid inherits it, so
// callers write Grid->OnPrintPage, and the grid's print steps read them in place.

#include "common/SettingsFields.h"

#include <QPageSize>

#include <functional>
#include <tuple>

class QObject;
class QPainter;
class QString;

namespace zfw {

struct ExtGridPrintApi {
    ExtGridPrintApi() = default;
    ExtGridPrintApi(const ExtGridPrintApi&) = default;
    ExtGridPrintApi& operator=(const ExtGridPrintApi&) = default;
    virtual ~ExtGridPrintApi() = default;

    // Skips announcing a counted total: OnPrintStart gets 2147483647 (a preview 1) and page
    // numbers print without "/count". The whole range is still printed.
    bool FastPrint = false;
    std::function<void(QObject* Sender, int NrOfPages, int& FromPage, int& ToPage)> OnPrintStart;
    std::function<void(QObject* Sender, QPainter& Canvas, int PageNr, int PageXSize, int PageYSize)>
        OnPrintPage;
    std::function<void(QObject* Sender, QPainter& Canvas, int LastRow, int LastRowOffset,
                       int LastPage, int PageXSize, int PageYSize)>
        OnPrintPageDone;
    std::function<void(QObject* Sender, int PageNr, bool& Cancel)> OnPrintCancel;
    std::function<void(QObject* Sender, int ARow, bool& NewPage)> OnPrintNewPage;
    std::function<void(QObject* Sender, int PageNum, int PageColNum, QString& PageNumString)>
        OnPrintGetPageNum;
    std::function<void(QObject* Sender, int ACol, int& Width)> OnPrintSetColumnWidth;
    // Asked for the page number text of every page printed; the grid fires OnPrintGetPageNum.
    virtual void DoPrintGetPageNum(int /*PageNum*/, int /*PageColNum*/, QString& /*S*/) {}
    std::function<void(QObject* Sender, int ARow, int& Height)> OnPrintSetRowHeight;
    std::function<void(QObject* Sender, double& ScaleFactor, bool& Allow)> OnFitToPage;
    // The page a preview lays out, A4 by default; turned by PrintSettings.Orientation.
    QPageSize PreviewPageSize = QPageSize(QPageSize::A4);
    // Kept for callers that set it; it changes nothing. It asked the printer driver which way a
    // landscape page turns before rotated texts were printed; the pages here are laid out
    // turned already, so rotated texts read the same way on every printer.
    bool PrinterDriverFix = false;

    // The settings above (not the events), in the order the defaults listing shows them.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("FastPrint", &ExtGridPrintApi::FastPrint),
                          settingsField("PreviewPageSize", &ExtGridPrintApi::PreviewPageSize),
                          settingsField("PrinterDriverFix", &ExtGridPrintApi::PrinterDriverFix)};
    }
};

}  // namespace zfw
