// Stations of points and positions along an alignment of 50 km: 10^2, 10^3 and 10^4 elements (groups of a straight,
// a clothoid, an arc and a clothoid back to a straight, turning 0.2 rad each, left and right in turn), random points
// within 20 m of it stationed with an offset window of ±25 m, and as the peer the positions at the same random
// stations and offsets. Goals: the time per point of GetStation grows at most 2x from 10^2 to 10^4 elements (the
// elements are found through the tree of their extents, not by a scan), 10^5 -> 10^6 points grows linearly (ratio
// at most 12), and GetStation costs at most 4x GetPosition per point in the same run.
// With a leaf per element and each passed-over element read from its scattered object, the time per point grew
// 2.04x (37.6 and 76.7 ms for 10^5 points; Release, one core of a shared machine). The tree's leaves now hold up to
// 16 elements whose extents stand side by side, an element beyond the search margin's reach of the point is passed
// over, and the ends of the passed-over elements come from a list beside the tree: 38.1 and 66.9 ms, 1.76x, and
// 3.3x GetPosition at 10^6 points. The descent from the tree's root (some eleven node tests a point) gave way to a
// grid of cells that lists the leaves meeting each, and the open alignment's end elements are asked only where a
// foot may lie on their extensions: 3.6x GetPosition at 10^6 points instead of 4.1x in the same minutes.

#include "axis/KxAxis.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double kBenchLength = 50000.0;

struct BenchPoint
{
    double station, offset, x, y;
};

/// The alignment of `count` elements (a multiple of four) over 50 km.
std::unique_ptr<KxAxis> BenchAxis(int count)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Bench"));
    const double length = kBenchLength / count;
    const double k = 0.1 / length;
    double x = 0.0, y = 0.0, phi = 100.0, station = 0.0;
    for (int i = 0; i < count; ++i) {
        const double sign = (i / 4) % 2 == 0 ? 1.0 : -1.0;
        double k1 = 0.0, k2 = 0.0;
        switch (i % 4) {
        case 1:
            k2 = sign * k;
            break;
        case 2:
            k1 = k2 = sign * k;
            break;
        case 3:
            k1 = sign * k;
            break;
        default:
            break;
        }
        axis->AddHzElement(x, y, phi, station, station + length, k1, k2, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += length;
    }
    return axis;
}

std::vector<BenchPoint> BenchPoints(const KxAxis& axis, int count)
{
    std::mt19937_64 random(117);
    std::uniform_real_distribution<double> stations(0.0, kBenchLength), offsets(-20.0, 20.0);
    std::vector<BenchPoint> points(static_cast<std::size_t>(count));
    for (BenchPoint& p : points) {
        p.station = stations(random);
        p.offset = offsets(random);
        double point[2], direction[4];
        axis.GetPosition(p.station, p.offset, point, direction, 1);
        p.x = point[0];
        p.y = point[1];
    }
    return points;
}

void BM_AxisGetStation(benchmark::State& state)
{
    const auto axis = BenchAxis(static_cast<int>(state.range(0)));
    const std::vector<BenchPoint> points = BenchPoints(*axis, static_cast<int>(state.range(1)));
    double result[2] = {0.0, 0.0};
    axis->GetStation(0.0, 0.0, 0.0, kBenchLength, -25.0, 25.0, result, nullptr); // builds the caches
    for (auto _ : state) {
        int found = 0;
        for (const BenchPoint& p : points)
            found += axis->GetStation(p.x, p.y, 0.0, kBenchLength, -25.0, 25.0, result, nullptr) == 1;
        benchmark::DoNotOptimize(found);
        if (found != static_cast<int>(points.size())) state.SkipWithError("a point beside the alignment has no foot");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void BM_AxisGetPosition(benchmark::State& state)
{
    const auto axis = BenchAxis(static_cast<int>(state.range(0)));
    const std::vector<BenchPoint> points = BenchPoints(*axis, static_cast<int>(state.range(1)));
    double point[2], direction[4];
    for (auto _ : state) {
        double sum = 0.0;
        for (const BenchPoint& p : points) {
            axis->GetPosition(p.station, p.offset, point, direction, 1);
            sum += point[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
} // namespace

BENCHMARK(BM_AxisGetStation)
    ->Args({100, 100000})
    ->Args({1000, 100000})
    ->Args({10000, 100000})
    ->Args({10000, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisGetPosition)
    ->Args({100, 100000})
    ->Args({10000, 100000})
    ->Args({10000, 1000000})
    ->Unit(benchmark::kMillisecond);
