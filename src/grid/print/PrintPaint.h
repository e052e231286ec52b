#pragma once
// Painting the pages of a print layout on a page sink: a printer, a PDF file, a preview or any
// painter. The engine's geometry keeps y negative below the page top; the sink's transform
// scales tenths of a millimetre to the device and y is negated where it meets the painter
// (never a negative scale, which would mirror the glyphs).

#include "controls/core/DateTimeText.h"
#include "grid/print/PrintLayout.h"

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QTransform>

#include <climits>
#include <functional>
#include <optional>

class QPainter;

namespace zfw {

class IPrintPageSink {
public:
    virtual ~IPrintPageSink() = default;
    virtual QPainter& painter() = 0;
    // The page in 0.1 mm.
    virtual QSize pageSize() const = 0;
    // Tenths of a millimetre (y down) to the painter's device; set at each page.
    virtual QTransform pageTransform() const = 0;
    // Ends the page drawn and starts the next; false when the device refused.
    virtual bool newPage() = 0;
};

// A device of a known resolution whose pages start at its top left: a PDF writer, a printer.
class DevicePageSink : public IPrintPageSink {
public:
    // pagePixels: the page in device pixels; nextPage: the device's new page.
    DevicePageSink(QPainter& painter, QSize pagePixels, int dotsPerInch,
                   std::function<bool()> nextPage);
    QPainter& painter() override { return m_painter; }
    QSize pageSize() const override;
    QTransform pageTransform() const override;
    bool newPage() override { return m_next ? m_next() : false; }

private:
    QPainter& m_painter;
    QSize m_pixels;
    int m_dpi;
    std::function<bool()> m_next;
};

// Any painter: a page of pageSize (0.1 mm) scaled into target, keeping its proportions. Every
// page is drawn over the same place.
class PainterPageSink : public IPrintPageSink {
public:
    PainterPageSink(QPainter& painter, const QRect& target, QSize pageSize);
    QPainter& painter() override { return m_painter; }
    QSize pageSize() const override { return m_page; }
    QTransform pageTransform() const override;
    bool newPage() override { return true; }

private:
    QPainter& m_painter;
    QRect m_target;
    QSize m_page;
};

struct PrintRunEvents {
    std::function<void(int PageNr, int PageXSize, int PageYSize)> printPage;
    std::function<void(int LastRow, int LastRowOffset, int LastPage, int PageXSize, int PageYSize)>
        pageDone;
    std::function<void(int PageNr, bool& Cancel)> cancel;
    std::function<void(int PageNum, int PageColNum, QString& PageNumString)> getPageNum;
};

struct PrintRunOptions {
    // Pages output, counted from 1.
    int fromPage = 1;
    int toPage = INT_MAX;
    // The count page numbers show; none when it was not counted.
    std::optional<int> knownCount;
    QDateTime now;
    LocaleFormats locale;
};

// Draws the pages of the range; answers how many were output (a cancel stops after its page).
int paintPages(IPrintPageSink& sink, const IPrintSource& source, const PrintPageSettings& s,
               const PrintLayout& layout, const PrintRunOptions& options,
               const PrintRunEvents& events = {});

// One page, pageIndex from 0, with the page number text given.
void paintPage(QPainter& painter, const QTransform& toDevice, const IPrintSource& source,
               const PrintPageSettings& s, const PrintLayout& layout, int pageIndex,
               const PrintHeaderFooter& texts);

}  // namespace zfw
