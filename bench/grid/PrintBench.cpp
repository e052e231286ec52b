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
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <algorithm>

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

// The table built in one go through a cursor (no HTML to parse), then printed: the document
// lays the whole table out before its first page.
void BM_PrintPdfTextDocument(benchmark::State& state)
{
    ensureApp();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        QTextTableFormat format;
        format.setBorder(1);
        format.setCellSpacing(0);
        format.setHeaderRowCount(1);
        cursor.insertTable(kRows, kCols, format);
        // The cursor stands in the first cell; each next cell follows in reading order.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                cursor.insertText(cellText(r, c));
                cursor.movePosition(QTextCursor::NextCell);
            }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("doc.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // The printer's page on the document itself, so that its page count is the one
        // printed (without it the document counts one endless page).
        doc.setPageSize(printer.pageRect(QPrinter::Point).size());
        doc.print(&printer);
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_mb"] = peakMb();
}
BENCHMARK(BM_PrintPdfTextDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

// The view sized to a fixed number of rows, scrolled a page at a time and rendered on the
// page, scaled to the page's width.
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
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    const int rowH = view.verticalHeader()->defaultSectionSize();
    // Every column on the page: the view as wide as its columns, and as many whole rows high
    // as an A4 page of that width holds.
    const int frame = 2 * view.frameWidth();
    const int width = view.horizontalHeader()->length() + frame;
    const int headerH = view.horizontalHeader()->sizeHint().height();
    const int rowsPerPage = std::max(1, int((width * 297.0 / 210.0 - headerH - frame) / rowH));
    view.resize(width, headerH + rowsPerPage * rowH + frame);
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
        for (int top = 0; top < kRows; top += rowsPerPage) {
            if (pages > 0)
                writer.newPage();
            view.verticalScrollBar()->setValue(top);
            p.save();
            p.scale(k, k);
            view.render(&p);
            p.restore();
            ++pages;
        }
        p.end();
    }
    state.counters["pages"] = pages;
    state.counters["peak_mb"] = peakMb();
}
BENCHMARK(BM_PrintPdfTableView)->Unit(benchmark::kMillisecond)->Iterations(1);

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
