#pragma once
// A grid's print job without the grid: one layout per run gives both the page count announced
// and the pages drawn, the print facet's events fire in their order, and the measures of the
// last run stay for the owner's queries. The cells come through IPrintSource, the device
// through a GridPrintDevice that the owner opens when asked.

#include "grid/print/ExtGridPrintApi.h"
#include "grid/print/PrintLayout.h"
#include "grid/print/PrintPaint.h"

#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QObject;

namespace zfw {

enum class GridPrintMode { Print, Preview, Draw };

// The device of one run, opened after the run's start was told, finished after its pages.
class GridPrintDevice {
public:
    virtual ~GridPrintDevice() = default;
    // The sink the pages go to; null when the device could not be opened (the run then
    // answers 0).
    virtual IPrintPageSink* open() = 0;
    // Ends the document; false when it could not be printed or written (the run answers 0).
    virtual bool finish() { return true; }
};

// A painter as the device: a preview's page of pageSize (0.1 mm) scaled into target.
class CanvasPrintDevice final : public GridPrintDevice {
public:
    CanvasPrintDevice(QPainter& canvas, const QRect& target, QSize pageSize)
        : m_sink(canvas, target, pageSize)
    {
    }
    // The page the size of target at the painter's resolution, for drawing the grid once.
    static QSize drawPageSize(const QPainter& canvas, const QRect& target);
    IPrintPageSink* open() override { return &m_sink; }

private:
    PainterPageSink m_sink;
};

// What a run tells its owner besides the facet's events.
enum class GridPrintNotice { Start, Row, Done };

struct GridPrintRun {
    GridPrintMode mode = GridPrintMode::Print;
    PrintRange range;
    // Screen pixels per inch, for the screen sizes the source gives.
    double screenDpi = 96.0;
    // Start first, Row for each row the pages reach, Done last on every way out (a cancel or a
    // failed device too); a draw calls none of them.
    std::function<void(GridPrintNotice, int ARow)> notice;
};

// The owner's page numbers: the first and last page to output, and the count announced.
struct GridPrintPageNumbers {
    int& from;
    int& to;
    int& num;
};

class GridPrinter {
public:
    // The measures of the run being laid out or painted, or of the last one.
    struct State {
        std::vector<int> widths;
        std::vector<int> indents;
        int pageWidth = 0;
        double scale = 1.0;
        bool preview = false;
    };

    // Events fire with sender as their Sender; api and pages are read in place at each run and
    // must outlive the printer.
    GridPrinter(QObject& sender, ExtGridPrintApi& api, GridPrintPageNumbers pages);

    // The pages of source as settings (read in place) lay them out. A print answers the pages
    // output, a preview or a draw the page count; 0 when OnPrintStart gave an empty or
    // reversed range or the device failed.
    int run(const IPrintSource& source, const PrintPageSettings& settings, const GridPrintRun& run,
            GridPrintDevice& device);

    const State& state() const { return m_state; }
    // Printed width and left edge (0.1 mm) of display column DCol in the last run; 0 outside.
    int colWidth(int DCol) const;
    int colOffset(int DCol) const;

private:
    // The page range to output after OnPrintStart; false when the start cancelled the run.
    bool announce(GridPrintMode mode, int count, PrintRunOptions& o);
    PrintLayoutEvents layoutEvents(const std::function<void(GridPrintNotice, int)>& notice) const;
    PrintRunEvents pageEvents(QPainter& painter) const;

    QObject& m_sender;
    ExtGridPrintApi& m_api;
    GridPrintPageNumbers m_pages;
    State m_state;
};

}  // namespace zfw
