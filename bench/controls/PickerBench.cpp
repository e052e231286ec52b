// Opening a picker popup of 10,000 items (layout and first paint) beside a QListView in icon
// mode with the same captions and pictures, and one type-ahead key on 10,000 captions. Run with
// QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"

#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDetailDropDown.h"
#include "controls/ExtDropDownForm.h"
#include "controls/ExtImagePickerDropDown.h"
#include "platform/Services.h"

#include <QKeyEvent>
#include <QListView>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

namespace {

using zfw::bench::ensureApp;

constexpr int kItems = 10000;

QImage picture()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::darkCyan);
    return img;
}

// A clock a second further on at every reading, so every key starts a new search.
class SteppingClock final : public zfw::IClock {
public:
    qint64 monotonicMs() const override { return m_ms += 1000; }
    QDateTime now() const override { return {}; }

private:
    mutable qint64 m_ms = 0;
};

// A shown top-level window for the edits.
struct Host {
    Host()
    {
        widget.resize(400, 300);
        widget.show();
    }
    QWidget widget;
};

QString caption(int i) { return QStringLiteral("Item %1").arg(i, 5, 10, QChar(u'0')); }

// The popup's list painted once into an image, as the first showing would.
void paintOnce(QWidget* w)
{
    QImage shot(w->size(), QImage::Format_ARGB32);
    w->render(&shot);
    benchmark::DoNotOptimize(shot.constBits());
}

void BM_OpenImagePopup_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    const QImage pic = picture();
    for (auto _ : state) {
        zfw::TExtImagePickerDropDown ip(&host.widget);
        for (int i = 0; i < kItems; ++i)
            ip.Items().append(zfw::TImageItem{caption(i), -1, pic, {}, true});
        ip.show();
        ip.ShowDropDown();
        paintOnce(ip.itemSelector()->viewport());
        ip.HideDropDown(false);
    }
}

void BM_OpenColorPopup_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    for (auto _ : state) {
        zfw::TExtColorPickerDropDown cp(&host.widget);
        cp.setGeometry(10, 10, 200, 22);
        for (int i = 0; i < kItems; ++i)
            cp.Colors().append(zfw::TColorItem{caption(i), zfw::TColor(i * 1677), {}});
        cp.show();
        cp.ShowDropDown();
        paintOnce(cp.itemSelector()->viewport());
        cp.HideDropDown(false);
    }
}

void BM_OpenDetailPopup_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    const QImage pic = picture();
    for (auto _ : state) {
        zfw::TExtDetailDropDown dd(&host.widget);
        dd.setGeometry(10, 10, 200, 22);
        for (int i = 0; i < kItems; ++i) {
            zfw::TDetailItem& it = dd.Items().Add();
            it.SetCaption(caption(i));
            it.Notes = QStringLiteral("notes of <b>%1</b>").arg(i);
            it.Image = pic;
        }
        dd.ItemHeight = 36;
        dd.show();
        dd.ShowDropDown();
        paintOnce(dd.itemSelector()->viewport());
        dd.HideDropDown(false);
    }
}

void BM_OpenPopup_QListViewIcons(benchmark::State& state)
{
    ensureApp();
    const QImage pic = picture();
    const QIcon icon(QPixmap::fromImage(pic));
    for (auto _ : state) {
        QStandardItemModel model;
        for (int i = 0; i < kItems; ++i)
            model.appendRow(new QStandardItem(icon, caption(i)));
        QListView view;
        view.setViewMode(QListView::IconMode);
        view.setModel(&model);
        view.resize(200, 300);
        view.show();
        paintOnce(view.viewport());
    }
}

void BM_TypeAheadKey_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    SteppingClock clock;
    zfw::TExtImagePickerDropDown ip(&host.widget, nullptr, &clock);
    for (int i = 0; i < kItems; ++i)
        ip.Items().append(zfw::TImageItem{caption(i), -1, {}, {}, true});
    ip.show();
    ip.ShowDropDown();
    ip.HideDropDown(false);
    // Each key is the first of a new search (the clock moves on between keys); the choice is
    // put back on the last item so that the key always changes it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"));
    for (auto _ : state) {
        ip.SetItemIndex(kItems - 1);
        QCoreApplication::sendEvent(&ip, &press);
        benchmark::DoNotOptimize(ip.ItemIndex());
    }
}

void BM_TypeAheadKey_QListView(benchmark::State& state)
{
    ensureApp();
    QStandardItemModel model;
    for (int i = 0; i < kItems; ++i)
        model.appendRow(new QStandardItem(caption(i)));
    QListView view;
    view.setModel(&model);
    view.show();
    for (auto _ : state) {
        view.keyboardSearch(QStringLiteral("i"));
        benchmark::DoNotOptimize(view.currentIndex().row());
    }
}

}  // namespace

BENCHMARK(BM_OpenImagePopup_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenColorPopup_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDetailPopup_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPopup_QListViewIcons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeAheadKey_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeAheadKey_QListView)->Unit(benchmark::kMicrosecond);
