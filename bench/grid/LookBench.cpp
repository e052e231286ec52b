// The grid's looks: one viewport of 100,000 x 10 painted in the Office 2007 look with gradient
// fixed cells and a tiled background, beside a QTableView with a texture brush in its palette
// and a header gradient style sheet; a viewport of 1,000,000 x 10 at the top, the middle and
// the bottom (tiled background, bands, merged cells, the selection rectangle) beside a
// QTableView over a plain model whose delegate tiles the same picture; and AutoSizeRows over
// 10,000 word-wrapped rows beside QTableView::resizeRowsToContents. Run with
// QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"
#include "BenchGrids.h"
#include "grid/paint/GridStylePresets.h"

#include "grid/ExtGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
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

// A viewport of a million rows at three scroll positions

constexpr int kMillion = 1000000;
constexpr int kViewRows = 30;  // more than the 600-pixel viewport shows

// The first row shown at position 0 (top), 1 (middle) and 2 (bottom).
int firstRowAt(int position)
{
    switch (position) {
    case 0: return 1;
    case 1: return kMillion / 2;
    default: return kMillion - kViewRows;
    }
}

void BM_PaintMillionRows_Ours(benchmark::State& state)
{
    ensureApp();
    const int top = firstRowAt(int(state.range(0)));
    auto g = zfw::bench::makeStringGrid({2, kCols}, shortText);
    g->SetRowCount(kMillion);
    // The texts of the rows shown; the rest of the million are empty cells.
    for (int r = top; r < top + kViewRows && r < kMillion; ++r)
        for (int c = 0; c < kCols; ++c)
            g->SetCellEx(c, r, shortText(r, c));
    zfw::TExtStringGrid::TBackGround bg;
    bg.Bitmap = tile();
    bg.Cells = zfw::TExtStringGrid::bcNormal;
    g->SetBackGround(bg);
    g->Bands.SetActive(true);
    g->MergeCells(5, top + 3, 2, 2);
    g->SelectionRectangle = true;
    g->SetTopRow(top);
    g->SetSelection(zfw::TGridRect{2, top + 2, 4, top + 6});
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    g->render(&image);
    if (qEnvironmentVariableIsSet("ZFW_BENCH_DUMP"))
        image.save(QStringLiteral("/tmp/bench_grid_million_%1_ours.png").arg(state.range(0)));
    for (auto _ : state) {
        g->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Texts made on request: the model holds nothing per row.
class MillionModel final : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kMillion;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kCols;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return shortText(index.row(), index.column());
    }
};

// Fills each cell with the tiled picture before the text, as the grid's background does.
class TileDelegate final : public QStyledItemDelegate {
public:
    explicit TileDelegate(QObject* parent) : QStyledItemDelegate(parent), m_tile(tile()) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        painter->fillRect(option.rect, m_tile);
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    QBrush m_tile;
};

void BM_PaintMillionRows_Qt(benchmark::State& state)
{
    ensureApp();
    const int top = firstRowAt(int(state.range(0)));
    MillionModel model;
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(new TileDelegate(&view));
    view.horizontalHeader()->setDefaultSectionSize(64);
    view.verticalHeader()->setDefaultSectionSize(21);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setSpan(top + 3, 5, 2, 2);
    view.resize(800, 600);
    view.scrollTo(model.index(top, 0), QAbstractItemView::PositionAtTop);
    view.selectionModel()->select(QItemSelection(model.index(top + 2, 2), model.index(top + 6, 4)),
                                  QItemSelectionModel::Select);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    if (qEnvironmentVariableIsSet("ZFW_BENCH_DUMP"))
        image.save(QStringLiteral("/tmp/bench_grid_million_%1_qt.png").arg(state.range(0)));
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
// Argument: 0 top, 1 middle, 2 bottom.
BENCHMARK(BM_PaintMillionRows_Ours)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintMillionRows_Qt)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSizeRows_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSizeRows_Qt)->Unit(benchmark::kMillisecond);
