// Sorting the network observation table: 10^4 and 10^5 records (horizontal distances, direction sets of four,
// height differences and GNSS baselines of three records) in shuffled station order, sorted by kind block, station
// and target with the direction sets kept whole. The growth from 10^4 to 10^5 shows n log n (a quadratic sort
// would take 100 times as long, n log n about 12.5 times); beside it std::stable_sort of the same records as one
// flat array.

#include "obs/KxObsTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace
{
constexpr int kSetSize = 4;

/// Records of four kinds in blocks, each block in shuffled station order; `records` is about the table's size.
KxObsTable ShuffledTable(std::int64_t records)
{
    const std::int64_t stations = records / 12;
    std::vector<std::int64_t> order(static_cast<size_t>(stations));
    std::iota(order.begin(), order.end(), 1);
    std::mt19937_64 random(63202);
    KxObsTable table;
    const auto shuffled = [&] {
        std::shuffle(order.begin(), order.end(), random);
        return order;
    };
    for (std::int64_t s : shuffled())
        for (int k = 0; k < 2; ++k)
            table.Add({kxNetDistance, 0, s, (s + 7 * k) % stations + 1, 100.0 + k, 0.002}, 0);
    int set = 0;
    for (std::int64_t s : shuffled()) {
        ++set;
        for (int k = 0; k < kSetSize; ++k)
            table.Add({kxNetDirection, 0, s, (s + k + 1) % stations + 1, 50.0 * k, 0.0003}, k == 0 ? set : -set);
    }
    for (std::int64_t s : shuffled())
        table.Add({kxNetHeight, 0, s, s % stations + 1, 1.5, 0.003}, 0);
    for (std::int64_t s : shuffled())
        for (int k = 0; k < 3; ++k)
            table.Add({kxNetBaseline, 0, s, (s + 3) % stations + 1, 10.0 * k, 0.005}, 0);
    return table;
}

void BM_ObsTableSort(benchmark::State& state)
{
    const KxObsTable unsorted = ShuffledTable(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        KxObsTable table = unsorted;
        state.ResumeTiming();
        table.Sort(0);
        benchmark::DoNotOptimize(table.GetObs(0));
    }
    state.SetComplexityN(unsorted.GetCount());
}

void BM_ObsTablePeerStableSort(benchmark::State& state)
{
    const KxObsTable unsorted = ShuffledTable(state.range(0));
    std::vector<KxNetObs> records;
    for (qsizetype i = 0; i < unsorted.GetCount(); ++i)
        records.push_back(unsorted.GetObs(i));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<KxNetObs> copy = records;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(), [](const KxNetObs& a, const KxNetObs& b) {
            return a.type != b.type ? a.type < b.type : a.from != b.from ? a.from < b.from : a.to < b.to;
        });
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetComplexityN(static_cast<std::int64_t>(records.size()));
}
} // namespace

BENCHMARK(BM_ObsTableSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_ObsTablePeerStableSort)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
