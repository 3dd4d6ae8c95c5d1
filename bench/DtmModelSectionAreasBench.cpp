// The fill and cut areas of a section: the comparison of two long profiles of n points each (stations interleaved,
// the profiles crossing every few metres) with its regions and their areas, against a plain merge of the two
// station lists in the same run. Goal: linear growth, at most twice the plain merge. The floor beside them: only
// writing the comparison's 2n records (32 bytes each, stations and heights copied, nothing interpolated, no
// crossings, no regions) into a kept list, which any comparison of this record must at least do.
//
// Before timing, the list of a small pair must hold every point where both profiles are defined, in station order.

#include "tasks/KxDtmSectionAreas.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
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
void BM_WriteComparisonRecords(benchmark::State& state)
{
    const std::vector<KxPoint> first = SectionBenchProfile(state.range(0), 0.0, 0.0);
    const std::vector<KxPoint> second = SectionBenchProfile(state.range(0), 0.5, 1.3);
    std::vector<PROFPAIR> list;
    list.reserve(2 * first.size());
    for (auto _ : state) {
        list.clear();
        for (std::size_t i = 0; i < first.size(); ++i) {
            list.push_back({first[i].x, first[i].y, second[i].y, PROFPAIR::kFirst});
            list.push_back({second[i].x, first[i].y, second[i].y, PROFPAIR::kSecond});
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

bool ListHoldsBothProfiles()
{
    constexpr std::int64_t n = 1000;
    const std::vector<PROFPAIR> list =
        KxDtmSectionAreas::CompareProfiles(SectionBenchProfile(n, 0.0, 0.0), SectionBenchProfile(n, 0.5, 1.3));
    // The first profile's point at 0 lies before the second's start, the second's last beyond the first's end.
    const auto points = std::count_if(list.begin(), list.end(),
                                      [](const PROFPAIR& pair) { return pair.kind != PROFPAIR::kCrossing; });
    const bool ordered = std::is_sorted(list.begin(), list.end(),
                                        [](const PROFPAIR& a, const PROFPAIR& b) { return a.station < b.station; });
    if (points == 2 * n - 2 && ordered) return true;
    std::fprintf(stderr, "the comparison list holds %lld points (%lld expected)%s\n", static_cast<long long>(points),
                 static_cast<long long>(2 * n - 2), ordered ? "" : ", not in station order");
    return false;
}

class SectionAreasReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* size : {"100000", "1000000"}) {
            const std::string compare = std::string("BM_CompareProfilesAndRegions/") + size;
            const std::string merge = std::string("BM_PlainStationMerge/") + size;
            const std::string floor = std::string("BM_WriteComparisonRecords/") + size;
            PrintRatio((std::string("comparison with regions / plain merge, ") + size + " points (goal <= 2)").c_str(),
                       compare, merge);
            PrintRatio((std::string("writing the records alone / plain merge, ") + size + " points").c_str(), floor,
                       merge);
            PrintRatio((std::string("comparison with regions / writing the records alone, ") + size + " points").c_str(),
                       compare, floor);
        }
        PrintRatio("comparison with regions 10^6 / 10^5 points, time ratio (linear: 10, goal <= 12)",
                   "BM_CompareProfilesAndRegions/1000000", "BM_CompareProfilesAndRegions/100000");
    }
};
} // namespace

BENCHMARK(BM_CompareProfilesAndRegions)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStationMerge)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteComparisonRecords)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    SectionAreasReporter reporter;
    return KxBenchMain(argc, argv, ListHoldsBothProfiles, reporter);
}
