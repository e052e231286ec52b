#include "grid/print/GridPrinter.h"

#include "common/ScopeGuard.h"

#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace zfw {

QSize CanvasPrintDevice::drawPageSize(const QPainter& canvas, const QRect& target)
{
    const QPaintDevice* dev = canvas.device();
    const int dpi = dev ? std::max(1, dev->logicalDpiX()) : 96;
    return {qRound(target.width() * 254.0 / dpi), qRound(target.height() * 254.0 / dpi)};
}

GridPrinter::GridPrinter(QObject& sender, ExtGridPrintApi& api, GridPrintPageNumbers pages)
    : m_sender(sender), m_api(api), m_pages(pages)
{
}

int GridPrinter::colWidth(int DCol) const
{
    const auto& w = m_state.widths;
    return DCol >= 0 && DCol < int(w.size()) ? w[size_t(DCol)] : 0;
}

int GridPrinter::colOffset(int DCol) const
{
    const auto& i = m_state.indents;
    return DCol >= 0 && DCol < int(i.size()) ? i[size_t(DCol)] : 0;
}

PrintLayoutEvents GridPrinter::layoutEvents(
    const std::function<void(GridPrintNotice, int)>& notice) const
{
    const ExtGridPrintApi& api = m_api;
    QObject* sender = &m_sender;
    PrintLayoutEvents le;
    if (api.OnPrintSetColumnWidth)
        le.setColumnWidth = [&api, sender](int c, int& w) {
            api.OnPrintSetColumnWidth(sender, c, w);
        };
    if (api.OnPrintSetRowHeight)
        le.setRowHeight = [&api, sender](int r, int& h) { api.OnPrintSetRowHeight(sender, r, h); };
    if (api.OnFitToPage)
        le.fitToPage = [&api, sender](double& f, bool& allow) {
            api.OnFitToPage(sender, f, allow);
        };
    if (api.OnPrintNewPage)
        le.newPage = [&api, sender](int r, bool& np) { api.OnPrintNewPage(sender, r, np); };
    if (notice)
        le.rowReached = [&notice](int r) { notice(GridPrintNotice::Row, r); };
    return le;
}

PrintRunEvents GridPrinter::pageEvents(QPainter& painter) const
{
    const ExtGridPrintApi& api = m_api;
    QObject* sender = &m_sender;
    PrintRunEvents ev;
    if (api.OnPrintPage)
        ev.printPage = [&api, sender, &painter](int n, int x, int y) {
            api.OnPrintPage(sender, painter, n, x, y);
        };
    if (api.OnPrintPageDone)
        ev.pageDone = [&api, sender, &painter](int row, int off, int page, int x, int y) {
            api.OnPrintPageDone(sender, painter, row, off, page, x, y);
        };
    if (api.OnPrintCancel)
        ev.cancel = [&api, sender](int n, bool& c) { api.OnPrintCancel(sender, n, c); };
    ev.getPageNum = [this](int n, int col, QString& t) { m_api.DoPrintGetPageNum(n, col, t); };
    return ev;
}

bool GridPrinter::announce(GridPrintMode mode, int count, PrintRunOptions& o)
{
    if (mode == GridPrintMode::Draw) {
        m_pages.from = m_pages.to = m_pages.num = 1;
        o.fromPage = o.toPage = 1;
        o.knownCount = count;
        return true;
    }
    const bool print = mode == GridPrintMode::Print;
    const int announced = m_api.FastPrint ? (print ? INT_MAX : 1) : count;
    int from = 1;
    int to = announced;
    if (print) {
        m_pages.from = 1;
        m_pages.to = announced;
    }
    m_pages.num = announced;
    if (m_api.OnPrintStart)
        m_api.OnPrintStart(&m_sender, announced, from, to);
    // An empty or reversed range cancels without an error; the job is abandoned.
    if (from <= 0 || to <= 0 || from > to)
        return false;
    if (print) {
        m_pages.from = from;
        m_pages.to = to;
        m_pages.num = to;
    }
    // A preview outputs the pages its owner chose before the run (SetPreviewPage).
    o.fromPage = m_pages.from;
    o.toPage = m_pages.to;
    if (!m_api.FastPrint)
        o.knownCount = count;
    return true;
}

int GridPrinter::run(const IPrintSource& source, const PrintPageSettings& s,
                     const GridPrintRun& run, GridPrintDevice& device)
{
    // Told before anything else, and its end on every way out, cancels and failures too. A
    // draw is no export: it tells nothing.
    const std::function<void(GridPrintNotice, int)> none;
    const auto& notice = run.mode == GridPrintMode::Draw ? none : run.notice;
    // Cleared after the end is told, which a preview still tells as one. The fit factor
    // scales fonts only while the pages are output: it used to stay after the run, so
    // MapFontHeight answered shrunken heights to every caller after a fitted print.
    const ScopeGuard previewDone([this] {
        m_state.preview = false;
        m_state.scale = 1.0;
    });
    if (notice)
        notice(GridPrintNotice::Start, -1);
    const ScopeGuard done([&notice] {
        if (notice)
            notice(GridPrintNotice::Done, -1);
    });
    IPrintPageSink* sink = device.open();
    if (!sink)
        return 0;

    const PrintMeasures measures(source, s, run.range, run.screenDpi);
    const PrintLayout layout = layoutPrint(source, s, run.range, measures, sink->pageSize().width(),
                                           sink->pageSize().height(), layoutEvents(notice));
    m_state.widths = layout.widths;
    m_state.indents = layout.strips.empty() ? std::vector<int>() : layout.stripIndents(s, 0);
    m_state.pageWidth = layout.strips.empty() ? 0 : layout.strips.front().width;
    m_state.scale = layout.scale;
    const int count = int(layout.pages.size());

    PrintRunOptions o;
    o.now = QDateTime::currentDateTime();
    o.locale = LocaleFormats::fromQLocale(QLocale());
    // A preview is one from its start on: OnPrintStart may ask IsPrintPreview to choose the
    // range it offers.
    m_state.preview = run.mode == GridPrintMode::Preview;
    if (!announce(run.mode, count, o))
        return 0;

    // While a page is output, the column measures answer for its own strip: an owner drawing
    // in the page events of a later strip used to get the first strip's offsets and width.
    PrintRunEvents events = pageEvents(sink->painter());
    events.printPage = [this, &layout, &s, owner = std::move(events.printPage)](int n, int x,
                                                                                int y) {
        const int strip = layout.pages[size_t(n - 1)].strip;
        m_state.indents = layout.stripIndents(s, strip);
        m_state.pageWidth = layout.strips[size_t(strip)].width;
        if (owner)
            owner(n, x, y);
    };
    const int output = paintPages(*sink, source, s, layout, o, events);
    if (!device.finish())
        return 0;
    return run.mode == GridPrintMode::Print ? output : count;
}

}  // namespace zfw
