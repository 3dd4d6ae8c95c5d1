// Pavement books at scale: a right lane of 10^5 and 10^6 points (widths and crossfalls changing every 10 m) is
// looked up at as many stations (width, crossfall, rise), and built point by point.
// Goals: each lookup run grows at most 12x per tenfold of the points (binary point search, no scan per point); a
// width lookup without rounding costs at most 4x the peer in the same run, a bare binary search of the same
// stations in a sorted array with the linear interpolation of one value.
// Like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings) first.


#include "surface/KxSurface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr double kSurfaceBenchSpacing = 10.0;

std::unique_ptr<KxSurface> SurfaceBenchBook(std::int64_t points)
{
    auto book = std::make_unique<KxSurface>(nullptr, QStringLiteral("Bench"));
    KxLane* lane = book->GetLane(1, 1);
    for (std::int64_t i = 0; i < points; ++i)
        lane->AddPoint(3.5 + 0.25 * double(i % 3), double(i) * kSurfaceBenchSpacing, -2.5 + double(i % 5), 7,
                       0.0, 0.0);
    return book;
}

/// As many stations as points, between the points.
std::vector<double> SurfaceBenchStations(std::int64_t points)
{
    std::vector<double> stations(static_cast<std::size_t>(points));
    for (std::size_t i = 0; i < stations.size(); ++i)
        stations[i] = (double(i) + 0.37) * kSurfaceBenchSpacing;
    return stations;
}

void BM_SurfaceLaneLookups(benchmark::State& state)
{
    const auto book = SurfaceBenchBook(state.range(0));
    const KxLane& lane = *book->GetRlane(0);
    const std::vector<double> stations = SurfaceBenchStations(state.range(0));
    for (auto _ : state) {
        double sum = 0.0;
        for (const double s : stations)
            sum += lane.GetWidth(s, 0, 0) + lane.GetCrossfall(s, 1, 0) + lane.GetRise(s, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceLaneLookups)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceWidthLookups(benchmark::State& state)
{
    const auto book = SurfaceBenchBook(state.range(0));
    const KxLane& lane = *book->GetRlane(0);
    const std::vector<double> stations = SurfaceBenchStations(state.range(0));
    for (auto _ : state) {
        double sum = 0.0;
        for (const double s : stations)
            sum += lane.GetWidth(s, 0, 1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceWidthLookups)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceLookupPeer(benchmark::State& state)
{
    const std::int64_t n = state.range(0);
    std::vector<double> at(static_cast<std::size_t>(n)), value(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < at.size(); ++i) {
        at[i] = double(i) * kSurfaceBenchSpacing;
        value[i] = 3.5 + 0.25 * double(i % 3);
    }
    const std::vector<double> stations = SurfaceBenchStations(n);
    for (auto _ : state) {
        double sum = 0.0;
        for (const double s : stations) {
            const auto j = std::upper_bound(at.begin(), at.end(), s);
            if (j == at.begin() || j == at.end()) continue;
            const std::size_t k = static_cast<std::size_t>(j - at.begin());
            sum += value[k - 1] + (value[k] - value[k - 1]) * (s - at[k - 1]) / (at[k] - at[k - 1]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SurfaceLookupPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceBuild(benchmark::State& state)
{
    for (auto _ : state) {
        const auto book = SurfaceBenchBook(state.range(0));
        benchmark::DoNotOptimize(book.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceBuild)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
