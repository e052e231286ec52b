// Cells with graphics: one full viewport of a 100,000 x 10 grid where column 1 shows an icon
// of the grid's image list and column 2 a progress bar with its percentage, painted by the
// string grid, beside a QTableView whose model gives the same icons as Qt::DecorationRole and
// whose delegate draws column 2 as a QStyleOptionProgressBar. Run with
// QT_QPA_PLATFORM=offscreen; with ZFW_BENCH_DUMP set, the two pictures are saved as
// /tmp/bench_grid_graphics_{ours,qt}.png for a look.

#include "BenchApp.h"
#include "BenchGrids.h"

#include "grid/ExtGrid.h"
#include "grid/paint/ImageList.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kColWidth = 80;
constexpr int kRowHeight = 21;
constexpr int kIcons = 4;

using zfw::bench::ensureApp;

QPixmap icon(int i)
{
    static const QColor colors[kIcons] = {Qt::red, Qt::green, Qt::blue, Qt::darkYellow};
    QPixmap p(16, 16);
    p.fill(colors[i % kIcons]);
    return p;
}

int percentOf(int r) { return (r * 7) % 101; }

QString cellText(int r, int c)
{
    if (c == 1)
        return {};
    if (c == 2)
        return QString::number(percentOf(r));
    return c == 0 ? QString::number(r) : QStringLiteral("v%1.%2").arg(r % 997).arg(c);
}

struct OursSide {
    zfw::ImageList images{16, 16};
    std::unique_ptr<zfw::TExtStringGrid> grid;
};

std::unique_ptr<OursSide> makeOurs()
{
    auto o = std::make_unique<OursSide>();
    for (int i = 0; i < kIcons; ++i)
        o->images.Add(icon(i));
    o->grid = zfw::bench::makeStringGrid({kRows, kCols, kColWidth, kRowHeight, kWidth, kHeight},
                                         cellText);
    o->grid->SetGridImages(&o->images);
    for (int r = 0; r < kRows; ++r) {
        o->grid->AddImageIdx(1, r, r % kIcons, zfw::haCenter, zfw::vaCenter);
        o->grid->AddProgress(2, r, zfw::clHighlight, zfw::clWindow);
    }
    return o;
}

// Column 2 as the style's progress bar with its percentage; the rest as the view paints it.
class ProgressDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (index.column() != 2) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionProgressBar bar;
        bar.rect = option.rect.adjusted(2, 2, -2, -2);
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = index.data().toInt();
        bar.text = QString::number(bar.progress) + u'%';
        bar.textVisible = true;
        bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
    }
};

struct QtSide {
    QStandardItemModel model;
    QTableView view;
    ProgressDelegate delegate;
};

std::unique_ptr<QtSide> makeQt()
{
    auto q = std::make_unique<QtSide>();
    zfw::bench::fillTableView(q->model, q->view,
                              {kRows, kCols, kColWidth, kRowHeight, kWidth, kHeight}, cellText);
    QPixmap icons[kIcons];
    for (int i = 0; i < kIcons; ++i)
        icons[i] = icon(i);
    for (int r = 0; r < kRows; ++r)
        q->model.setData(q->model.index(r, 1), icons[r % kIcons], Qt::DecorationRole);
    q->view.setItemDelegate(&q->delegate);
    return q;
}

void BM_GraphicPaint_Ours(benchmark::State& state)
{
    ensureApp();
    auto ours = makeOurs();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    ours->grid->render(&image);
    if (qEnvironmentVariableIsSet("ZFW_BENCH_DUMP"))
        image.save(QStringLiteral("/tmp/bench_grid_graphics_ours.png"));
    for (auto _ : state) {
        ours->grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_GraphicPaint_Qt(benchmark::State& state)
{
    ensureApp();
    auto qt = makeQt();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    qt->view.render(&image);
    if (qEnvironmentVariableIsSet("ZFW_BENCH_DUMP"))
        image.save(QStringLiteral("/tmp/bench_grid_graphics_qt.png"));
    for (auto _ : state) {
        qt->view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace

BENCHMARK(BM_GraphicPaint_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicPaint_Qt)->Unit(benchmark::kMillisecond);
