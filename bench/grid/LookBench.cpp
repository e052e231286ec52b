// The grid's looks: one viewport of 100,000 x 10 painted in the Office 2007 look with gradient
// fixed cells and a tiled background, beside a QTableView with a texture brush in its palette
// and a header gradient style sheet; and AutoSizeRows over 10,000 word-wrapped rows beside
// QTableView::resizeRowsToContents. Run with QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"
#include "BenchGrids.h"

#include "grid/ExtGrid.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using zfw::bench::ensureApp;

constexpr int kCols = 10;

QImage tile()
{
    QImage img(32, 32, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0xF4, 0xF8, 0xFC));
    p.fillRect(QRect(0, 0, 16, 16), QColor(0xE8, 0xF0, 0xF8));
    p.fillRect(QRect(16, 16, 16, 16), QColor(0xE8, 0xF0, 0xF8));
    return img;
}

QString shortText(int r, int c) { return QStringLiteral("v%1.%2").arg(r % 997).arg(c); }

QString longText(int r, int c)
{
    return QStringLiteral("row %1 column %2 holds a text long enough to wrap twice here")
        .arg(r)
        .arg(c);
}

void BM_PaintOffice2007_Ours(benchmark::State& state)
{
    ensureApp();
    auto g = zfw::bench::makeStringGrid({100000, kCols}, shortText);
    g->SetStyle(zfw::gsOffice2007Luna);
    zfw::TExtStringGrid::TBackGround bg;
    bg.Bitmap = tile();
    bg.Cells = zfw::TExtStringGrid::bcAll;
    g->SetBackGround(bg);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    g->render(&image);
    if (qEnvironmentVariableIsSet("ZFW_BENCH_DUMP"))
        image.save(QStringLiteral("/tmp/bench_grid_look_ours.png"));
    for (auto _ : state) {
        g->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PaintOffice2007_Qt(benchmark::State& state)
{
    ensureApp();
    QStandardItemModel model;
    QTableView view;
    zfw::bench::fillTableView(model, view, {100000, kCols}, shortText);
    QPalette pal = view.palette();
    pal.setBrush(QPalette::Base, QBrush(tile()));
    view.setPalette(pal);
    view.horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 #F6F9FB, stop:1 #D2DBE8); }"));
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    if (qEnvironmentVariableIsSet("ZFW_BENCH_DUMP"))
        image.save(QStringLiteral("/tmp/bench_grid_look_qt.png"));
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_AutoSizeRows_Ours(benchmark::State& state)
{
    ensureApp();
    auto g = zfw::bench::makeStringGrid({10000, 3, 120}, longText);
    for (auto _ : state) {
        g->AutoSizeRows(false, 0);
        benchmark::DoNotOptimize(g->RowHeights(5000));
    }
}

void BM_AutoSizeRows_Qt(benchmark::State& state)
{
    ensureApp();
    QStandardItemModel model;
    QTableView view;
    zfw::bench::fillTableView(model, view, {10000, 3, 120}, longText);
    view.setWordWrap(true);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (auto _ : state) {
        view.resizeRowsToContents();
        benchmark::DoNotOptimize(view.rowHeight(5000));
    }
}

}  // namespace

BENCHMARK(BM_PaintOffice2007_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOffice2007_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSizeRows_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSizeRows_Qt)->Unit(benchmark::kMillisecond);
