// Cells holding short mini-HTML texts (a bold run, a coloured run, an entity): one full
// viewport of a 100,000 x 10 grid painted by the string grid through its markup engine, beside
// a QTableView whose delegate paints the same texts through QTextDocument; and one column of
// 10,000 such cells fitted to its content (AutoSizeCol) beside resizeColumnToContents, whose
// size hints come from the same QTextDocument layout. Run with QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"
#include "BenchGrids.h"

#include "grid/ExtGrid.h"

#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kCols = 10;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kColWidth = 120;
constexpr int kRowHeight = 21;
constexpr int kSizedRows = 10000;

using zfw::bench::ensureApp;

// The grid's markup and the same look in the HTML QTextDocument reads.
QString oursText(int r, int c)
{
    return QStringLiteral("<B>v%1</B> <FONT COLOR=\"clRed\">x%2</FONT> &amp;").arg(r % 997).arg(c);
}

QString qtText(int r, int c)
{
    return QStringLiteral("<b>v%1</b> <font color=\"#ff0000\">x%2</font> &amp;")
        .arg(r % 997)
        .arg(c);
}

std::unique_ptr<zfw::TExtStringGrid> makeOurs(int rows)
{
    return zfw::bench::makeStringGrid({rows, kCols, kColWidth, kRowHeight, kWidth, kHeight},
                                      oursText);
}

// Paints and measures the item's text as rich text, the usual way to show markup in a view.
class RichTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QTextDocument doc;
        doc.setDefaultFont(option.font);
        doc.setDocumentMargin(1);
        doc.setHtml(index.data().toString());
        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        doc.drawContents(painter);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++hints;
        QTextDocument doc;
        doc.setDefaultFont(option.font);
        doc.setDocumentMargin(1);
        doc.setHtml(index.data().toString());
        return QSize(int(doc.idealWidth()) + 2, int(doc.size().height()));
    }

    mutable long long hints = 0;
};

struct QtSide {
    QStandardItemModel model;
    QTableView view;
    RichTextDelegate delegate;
};

std::unique_ptr<QtSide> makeQt(int rows)
{
    auto q = std::make_unique<QtSide>();
    zfw::bench::fillTableView(q->model, q->view,
                              {rows, kCols, kColWidth, kRowHeight, kWidth, kHeight}, qtText);
    q->view.setItemDelegate(&q->delegate);
    // Every row counts when a column is fitted, as the grid counts them (by default the view
    // looks at 1,000 rows only).
    q->view.verticalHeader()->setResizeContentsPrecision(-1);
    q->view.horizontalHeader()->setResizeContentsPrecision(-1);
    return q;
}

void BM_HtmlPaint_Ours(benchmark::State& state)
{
    ensureApp();
    auto grid = makeOurs(100000);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    grid->render(&image);
    if (qEnvironmentVariableIsSet("ZFW_BENCH_DUMP"))
        image.save(QStringLiteral("/tmp/bench_grid_html_ours.png"));
    for (auto _ : state) {
        grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_HtmlPaint_Qt(benchmark::State& state)
{
    ensureApp();
    auto qt = makeQt(100000);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    qt->view.render(&image);
    if (qEnvironmentVariableIsSet("ZFW_BENCH_DUMP"))
        image.save(QStringLiteral("/tmp/bench_grid_html_qt.png"));
    for (auto _ : state) {
        qt->view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_HtmlAutoSize_Ours(benchmark::State& state)
{
    ensureApp();
    auto grid = makeOurs(kSizedRows);
    for (auto _ : state) {
        grid->SetColWidths(1, kColWidth);
        grid->AutoSizeCol(1, 0);
        benchmark::DoNotOptimize(grid->ColWidths(1));
    }
}

void BM_HtmlAutoSize_Qt(benchmark::State& state)
{
    ensureApp();
    auto qt = makeQt(kSizedRows);
    for (auto _ : state) {
        qt->view.setColumnWidth(1, kColWidth);
        qt->view.resizeColumnToContents(1);
        benchmark::DoNotOptimize(qt->view.columnWidth(1));
    }
    // Cells measured per fit, to check that the view looked at every row.
    state.counters["cells"] = double(qt->delegate.hints) / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_HtmlPaint_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlPaint_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlAutoSize_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlAutoSize_Qt)->Unit(benchmark::kMillisecond);
