// The fill and cut areas of a section: the comparison of two long profiles of n points each (stations interleaved,
// the profiles crossing every few metres) with its regions and their areas, against a plain merge of the two
// station lists in the same run. Goal: linear growth, at most twice the plain merge.

#include "tasks/KxDtmSectionAreas.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
/// A profile of n points from the station `first` every metre, its height waving about 100 m.
std::vector<KxPoint> SectionBenchProfile(std::int64_t n, double first, double phase)
{
    std::vector<KxPoint> line;
    line.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const double station = first + static_cast<double>(i);
        line.emplace_back(station, 100.0 + std::sin(0.37 * station + phase));
    }
    return line;
}

void BM_CompareProfilesAndRegions(benchmark::State& state)
{
    const std::vector<KxPoint> first = SectionBenchProfile(state.range(0), 0.0, 0.0);
    const std::vector<KxPoint> second = SectionBenchProfile(state.range(0), 0.5, 1.3);
    // A run of sections keeps its buffers: each comparison reuses the memory of the one before.
    std::vector<PROFPAIR> list;
    std::vector<KxDtmSectionAreas::Region> regions;
    for (auto _ : state) {
        KxDtmSectionAreas::CompareProfiles(first, second, list);
        KxDtmSectionAreas::Regions(list, regions);
        double total = 0.0;
        for (const KxDtmSectionAreas::Region& region : regions)
            total += region.area;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_PlainStationMerge(benchmark::State& state)
{
    const std::vector<KxPoint> first = SectionBenchProfile(state.range(0), 0.0, 0.0);
    const std::vector<KxPoint> second = SectionBenchProfile(state.range(0), 0.5, 1.3);
    std::vector<double> a, b;
    for (const KxPoint& p : first)
        a.push_back(p.x);
    for (const KxPoint& p : second)
        b.push_back(p.x);
    std::vector<double> merged(a.size() + b.size());
    for (auto _ : state) {
        std::merge(a.begin(), a.end(), b.begin(), b.end(), merged.begin());
        benchmark::DoNotOptimize(merged.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
} // namespace

BENCHMARK(BM_CompareProfilesAndRegions)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStationMerge)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
