/*
 * FakePrinter::begin records every setup it is given. It then either fails with failText or hands
 * out a job that paints into white RGB32 page images, sized from the setup's page and orientation
 * at the printer's resolution with no margins. The job keeps one painter open on its current page;
 * newPage and finish end that painter and append the page to the job's document. Only a finish
 * with an empty finishError moves the document into printed, and a job destroyed unfinished or
 * failing at finish adds one to abandoned. pixelsNear counts pixels close to a colour, for
 * checking those pages.
 */
#include "support/FakePrinter.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace zfw::test {

namespace {

class FakePrintJob final : public IPrintJob {
public:
    FakePrintJob(FakePrinter& printer, const PrintSetup& setup)
        : m_printer(printer), m_document{setup, {}}
    {
        // An invalid page size falls back to A4, and zero margins make the full page rectangle the
        // painted area.
        const QPageLayout layout(setup.pageSize.isValid() ? setup.pageSize
                                                          : QPageSize(QPageSize::A4),
                                 setup.orientation, QMarginsF());
        // The page is measured at the printer's resolution, so an A4 portrait page at 72 dots per
        // inch is 595x842 pixels.
        m_pageSize = layout.fullRectPixels(printer.dotsPerInch).size();
        // The first page is opened at construction, so painter() can be drawn on before any
        // newPage().
        startPage();
    }

    ~FakePrintJob() override
    {
        // A job that never reached finish() ends its painting here and counts as abandoned; its
        // document never enters printed.
        if (!m_ended) {
            m_painter.end();
            ++m_printer.abandoned;
        }
    }

    QPainter& painter() override
    {
        // The misuse is reported to gtest, but the painter is still returned so the test runs on.
        if (m_ended)
            ADD_FAILURE() << "drawing on a print job that has ended";
        return m_painter;
    }
    QRect pageRect() const override { return {QPoint(0, 0), m_pageSize}; }
    int resolution() const override { return m_printer.dotsPerInch; }

    bool newPage() override
    {
        if (m_ended) {
            ADD_FAILURE() << "a new page on a print job that has ended";
            return false;
        }
        // Painting on the page is ended before the image is stored, so the stored page holds
        // everything drawn on it.
        m_painter.end();
        m_document.pages.push_back(m_page);
        startPage();
        return true;
    }

    bool finish(QString* error) override
    {
        if (m_ended) {
            ADD_FAILURE() << "a print job ended twice";
            return false;
        }
        m_ended = true;
        m_painter.end();
        // The last page is stored even when finishError then fails the job, but that document is
        // dropped rather than printed.
        m_document.pages.push_back(m_page);
        if (!m_printer.finishError.isEmpty()) {
            ++m_printer.abandoned;
            if (error)
                *error = m_printer.finishError;
            return false;
        }
        m_printer.printed.push_back(std::move(m_document));
        return true;
    }

private:
    void startPage()
    {
        m_page = QImage(m_pageSize, QImage::Format_RGB32);
        m_page.fill(Qt::white);
        // 0.0254 metres per inch: at 72 dots per inch this is qRound(2834.6), so 2835 dots per
        // metre.
        m_page.setDotsPerMeterX(qRound(m_printer.dotsPerInch / 0.0254));
        m_page.setDotsPerMeterY(qRound(m_printer.dotsPerInch / 0.0254));
        m_painter.begin(&m_page);
    }

    FakePrinter& m_printer;
    FakePrintedDocument m_document;
    QSize m_pageSize;
    QImage m_page;
    QPainter m_painter;
    bool m_ended = false;
};

}  // namespace

std::unique_ptr<IPrintJob> FakePrinter::begin(const PrintSetup& setup, QString* error)
{
    // The setup is recorded before the failure check, so a refused begin() shows in begun too.
    begun.push_back(setup);
    if (!failText.isEmpty()) {
        if (error)
            *error = failText;
        return nullptr;
    }
    return std::make_unique<FakePrintJob>(*this, setup);
}

int pixelsNear(const QImage& img, QRgb colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // The comparison is strict: a tolerance of 1 matches only the exact colour, and 0
            // matches no pixel.
            if (qAbs(qRed(p) - qRed(colour)) < tolerance
                && qAbs(qGreen(p) - qGreen(colour)) < tolerance
                && qAbs(qBlue(p) - qBlue(colour)) < tolerance)
                ++n;
        }
    return n;
}

}  // namespace zfw::test
