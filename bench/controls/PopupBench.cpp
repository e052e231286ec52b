// Opening and closing a drop-down's popup, first and repeated, beside QComboBox::showPopup and
// hidePopup with a list of the same size. "First" makes a new edit or combo box each time, so
// it includes the popup's first showing; "repeated" opens and closes one that has been shown
// before. Run with QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"

#include "controls/ExtDropDown.h"

#include <QComboBox>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using zfw::bench::ensureApp;

constexpr int kItems = 20;

// A drop-down whose popup hosts a list of kItems rows, with the default header and footer.
std::unique_ptr<zfw::TExtCustomDropDown> makeOurs(QWidget* host)
{
    auto edit = std::make_unique<zfw::TExtCustomDropDown>(host);
    auto* list = new QListWidget;
    for (int i = 0; i < kItems; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    list->resize(200, 160);
    edit->SetControl(list);
    edit->setGeometry(10, 10, 200, 21);
    return edit;
}

std::unique_ptr<QComboBox> makeQt(QWidget* host)
{
    auto combo = std::make_unique<QComboBox>(host);
    for (int i = 0; i < kItems; ++i)
        combo->addItem(QStringLiteral("Item %1").arg(i));
    combo->setGeometry(10, 10, 200, 21);
    return combo;
}

void BM_Popup_Ours_First(benchmark::State& state)
{
    ensureApp();
    QWidget host;
    host.resize(400, 300);
    host.show();
    for (auto _ : state) {
        auto edit = makeOurs(&host);
        edit->show();
        edit->ShowDropDown();
        edit->HideDropDown(false);
        benchmark::DoNotOptimize(edit->DroppedDown());
    }
}

void BM_Popup_Qt_First(benchmark::State& state)
{
    ensureApp();
    QWidget host;
    host.resize(400, 300);
    host.show();
    for (auto _ : state) {
        auto combo = makeQt(&host);
        combo->show();
        combo->showPopup();
        combo->hidePopup();
        benchmark::DoNotOptimize(combo->currentIndex());
    }
}

void BM_Popup_Ours_Repeated(benchmark::State& state)
{
    ensureApp();
    QWidget host;
    host.resize(400, 300);
    host.show();
    auto edit = makeOurs(&host);
    edit->show();
    edit->ShowDropDown();
    edit->HideDropDown(false);
    for (auto _ : state) {
        edit->ShowDropDown();
        edit->HideDropDown(false);
    }
}

void BM_Popup_Qt_Repeated(benchmark::State& state)
{
    ensureApp();
    QWidget host;
    host.resize(400, 300);
    host.show();
    auto combo = makeQt(&host);
    combo->show();
    combo->showPopup();
    combo->hidePopup();
    for (auto _ : state) {
        combo->showPopup();
        combo->hidePopup();
    }
}

}  // namespace

BENCHMARK(BM_Popup_Ours_First)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Popup_Qt_First)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Popup_Ours_Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Popup_Qt_Repeated)->Unit(benchmark::kMicrosecond);
