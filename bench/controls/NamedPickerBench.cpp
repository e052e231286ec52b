// Opening a colour picker of the 138 named web colours and an image picker of 1,000 pictures
// beside a QComboBox holding the same captions with the same pictures as icons, in one run.
// Each side is filled once; every iteration opens the popup, paints its list once and closes
// it. Run with QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"

#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDropDownForm.h"
#include "controls/ExtImagePickerDropDown.h"
#include "controls/core/ColorText.h"
#include "platform/Colors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using zfw::bench::ensureApp;

constexpr int kPictures = 1000;

struct Host {
    Host()
    {
        widget.resize(400, 300);
        widget.show();
    }
    QWidget widget;
};

void paintOnce(QWidget* w)
{
    QImage shot(w->size(), QImage::Format_ARGB32);
    w->render(&shot);
    benchmark::DoNotOptimize(shot.constBits());
}

// A swatch as the list draws it: the colour inside a black frame.
QPixmap swatch(zfw::TColor c)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.fillRect(1, 1, 12, 12, zfw::toQColor(c));
    return pm;
}

// 1,000 different 16 x 16 pictures.
std::vector<QImage> pictures()
{
    std::vector<QImage> out;
    out.reserve(kPictures);
    for (int i = 0; i < kPictures; ++i) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(QColor::fromHsv(i * 7 % 360, 120 + i % 100, 200));
        out.push_back(img);
    }
    return out;
}

QString pictureCaption(int i) { return QStringLiteral("Picture %1").arg(i, 4, 10, QChar(u'0')); }

void openCombo(QComboBox& combo)
{
    combo.showPopup();
    paintOnce(combo.view()->viewport());
    combo.hidePopup();
}

void BM_NamedColors_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    zfw::TExtColorPickerDropDown cp(&host.widget);
    cp.setGeometry(10, 10, 200, 22);
    for (const zfw::WebColor& w : zfw::kWebColors)
        cp.Colors().append(zfw::TColorItem{QString::fromLatin1(w.name), w.color, {}});
    cp.show();
    for (auto _ : state) {
        cp.ShowDropDown();
        paintOnce(cp.itemSelector()->viewport());
        cp.HideDropDown(false);
    }
}

void BM_NamedColors_QComboBox(benchmark::State& state)
{
    ensureApp();
    Host host;
    QComboBox combo(&host.widget);
    combo.setGeometry(10, 10, 200, 22);
    for (const zfw::WebColor& w : zfw::kWebColors)
        combo.addItem(QIcon(swatch(w.color)), QString::fromLatin1(w.name));
    combo.show();
    for (auto _ : state)
        openCombo(combo);
}

void BM_Pictures1000_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    zfw::TExtImagePickerDropDown ip(&host.widget);
    ip.setGeometry(10, 10, 200, 22);
    const std::vector<QImage> pics = pictures();
    for (int i = 0; i < kPictures; ++i)
        ip.Items().append(zfw::TImageItem{pictureCaption(i), -1, pics[size_t(i)], {}, true});
    ip.show();
    for (auto _ : state) {
        ip.ShowDropDown();
        paintOnce(ip.itemSelector()->viewport());
        ip.HideDropDown(false);
    }
}

void BM_Pictures1000_QComboBox(benchmark::State& state)
{
    ensureApp();
    Host host;
    QComboBox combo(&host.widget);
    combo.setGeometry(10, 10, 200, 22);
    const std::vector<QImage> pics = pictures();
    for (int i = 0; i < kPictures; ++i)
        combo.addItem(QIcon(QPixmap::fromImage(pics[size_t(i)])), pictureCaption(i));
    combo.show();
    for (auto _ : state)
        openCombo(combo);
}

}  // namespace

BENCHMARK(BM_NamedColors_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NamedColors_QComboBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pictures1000_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pictures1000_QComboBox)->Unit(benchmark::kMicrosecond);
