// Printing: 10,000 rows x 10 columns into a PDF file through the grid's page engine, beside
// the same table as a QTextDocument printed on a PDF QPrinter and a QTableView rendered page by
// page on a QPdfWriter; and one preview page flip in a print of 1,000 pages. Counters: pages
// and the process's peak resident memory (MB) after the run. Run with
// QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"

#include "grid/ExtGrid.h"
#include "grid/GridPrintPages.h"
#include "platform/Printer.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using zfw::bench::ensureApp;

constexpr int kRows = 10000;
constexpr int kCols = 10;

QString cellText(int r, int c)
{
    return c == 0 ? QString::number(r) : QStringLiteral("v%1.%2").arg(r % 997).arg(c);
}

double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void fillGrid(zfw::TExtStringGrid& g, int rows)
{
    g.SetColCount(kCols);
    g.SetRowCount(rows);
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            g.SetCells(c, r, cellText(r, c));
    g.PrintSettings.PageNr = zfw::TPrintPosition::ppBottomCenter;
    g.PrintSettings.RepeatFixedRows = true;
}

void BM_PrintPdfGrid(benchmark::State& state)
{
    ensureApp();
    zfw::TExtStringGrid grid;
    fillGrid(grid, kRows);
    QTemporaryDir dir;
    zfw::QtPrinter printer;
    zfw::PrintSetup setup;
    setup.outputFile = dir.filePath(QStringLiteral("grid.pdf"));
    int pages = 0;
    for (auto _ : state)
        pages = grid.Print(printer, setup);
    state.counters["pages"] = pages;
    state.counters["peak_mb"] = peakMb();
}
BENCHMARK(BM_PrintPdfGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintPdfTextDocument(benchmark::State& state)
{
    ensureApp();
    QString html = QStringLiteral("<table border=1 cellspacing=0>");
    for (int r = 0; r < kRows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < kCols; ++c)
            html += QStringLiteral("<td>") + cellText(r, c) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(html);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("doc.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        doc.print(&printer);
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_mb"] = peakMb();
}
BENCHMARK(BM_PrintPdfTextDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintPdfTableView(benchmark::State& state)
{
    ensureApp();
    QStandardItemModel model(kRows, kCols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            model.setItem(r, c, new QStandardItem(cellText(r, c)));
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.resize(800, 1100);
    view.show();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("view.pdf")));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        QPainter p(&writer);
        const double k = double(writer.width()) / view.width();
        pages = 0;
        int top = 0;
        while (top < kRows) {
            if (pages > 0)
                writer.newPage();
            view.scrollTo(model.index(top, 0), QAbstractItemView::PositionAtTop);
            p.save();
            p.scale(k, k);
            view.render(&p);
            p.restore();
            ++pages;
            const int shown = view.rowAt(view.viewport()->height() - 1);
            top = shown > top ? shown : top + 1;
        }
        p.end();
    }
    state.counters["pages"] = pages;
    state.counters["peak_mb"] = peakMb();
}
BENCHMARK(BM_PrintPdfTableView)->Unit(benchmark::kMillisecond)->Iterations(3);

// One page of a 1,000-page print drawn into a preview's 600 x 850 image; the print is laid out
// once before, as the preview window does.
void BM_PreviewPageFlip(benchmark::State& state)
{
    ensureApp();
    zfw::TExtStringGrid grid;
    fillGrid(grid, 60000);
    const zfw::GridPrintPages pages(grid, {0, 0, kCols - 1, grid.RowCount() - 1}, false,
                                    zfw::GridPrintPages::previewPageSize(grid));
    QImage img(600, 850, QImage::Format_RGB32);
    int page = 0;
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        pages.paint(p, img.rect(), 1 + page++ % pages.pageCount());
    }
    state.counters["pages"] = pages.pageCount();
}
BENCHMARK(BM_PreviewPageFlip)->Unit(benchmark::kMillisecond);

}  // namespace
