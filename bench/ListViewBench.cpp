// kxw::ListViewCtrl with point-list sizes: 10^6 items inserted with redraw off, then sorted by a
// comparison callback on the item params. The "per_row" counter is the time per item. The control is
// created and destroyed outside the timed part: freeing the items' texts costs about as much as the sort.

#include "platform/KxListViewCtrl.h"

#include <benchmark/benchmark.h>

#include "KxBenchApplication.h"

#include <memory>
#include <random>
#include <vector>

namespace
{
using kxw::LPARAM;

constexpr int kCount = 1000000;

const std::vector<LPARAM>& Keys()
{
    static const std::vector<LPARAM> keys = [] {
        std::vector<LPARAM> k(kCount);
        std::mt19937_64 random(4711);
        for (LPARAM& key : k)
            key = LPARAM(random() >> 1);
        return k;
    }();
    return keys;
}

void Fill(kxw::ListViewCtrl& list)
{
    list.SetRedraw(false);
    list.SetItemCount(kCount);
    kxw::LVITEM item;
    item.mask = kxw::LVIF_TEXT | kxw::LVIF_PARAM;
    for (int i = 0; i < kCount; ++i) {
        item.iItem = i;
        item.text = QString::number(i);
        item.lParam = Keys()[size_t(i)];
        list.InsertItem(item);
    }
    list.SetRedraw(true);
}

void Create(kxw::ListViewCtrl& list)
{
    list.CreateCtrl(kxw::LVS_REPORT | kxw::LVS_OWNERDRAWFIXED, QRect(0, 0, 400, 300), nullptr, 1);
    list.InsertColumn(0, QStringLiteral("Punkt"), kxw::LVCFMT_LEFT, 100);
}

/// Destroys the window and the control (with its items) together.
void Destroy(std::unique_ptr<kxw::ListViewCtrl>& list)
{
    list->DestroyWindow();
    list.reset();
}

int CompareKeys(LPARAM a, LPARAM b, LPARAM)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

void PerRow(benchmark::State& state)
{
    state.counters["per_row"] = benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_InsertRedrawOff(benchmark::State& state)
{
    for (auto _ : state) {
        auto list = std::make_unique<kxw::ListViewCtrl>();
        Create(*list);
        Fill(*list);
        benchmark::DoNotOptimize(list->GetItemCount());
        state.PauseTiming(); // the destruction (freeing 10^6 item texts) is not the subject
        Destroy(list);
        state.ResumeTiming();
    }
    PerRow(state);
}
BENCHMARK(BM_InsertRedrawOff)->Unit(benchmark::kMillisecond);

void BM_SortItems(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<kxw::ListViewCtrl>();
        Create(*list);
        Fill(*list);
        state.ResumeTiming();
        list->SortItems(&CompareKeys, 0);
        benchmark::DoNotOptimize(list->GetItemData(0));
        state.PauseTiming();
        Destroy(list);
        state.ResumeTiming();
    }
    PerRow(state);
}
BENCHMARK(BM_SortItems)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
