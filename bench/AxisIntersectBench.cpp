// Crossings of two alignments of 10^4 elements each over 50 km (groups of a straight, a clothoid, an arc and a
// clothoid back, turning 0.2 rad, in the turn pattern +, -, -, +: the first winds about 6 m to the south of the east
// line through its start and back, the second in the opposite phase from 3 m south of it, so that they cross twice
// per period of 80 m). IntersectAxis meets only the
// element pairs whose cached extents overlap; the peer cuts both alignments into 0.1 m chords (made before the
// timing) and intersects them by a sweep over the chords' x ranges. Goal: IntersectAxis costs at most 2x the sweep
// in the same run, and both find the same number of crossings.

#include "axis/KxAxis.h"
#include "utilities/KxArrays.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double kIntersectLength = 50000.0;
constexpr int kIntersectElements = 10000;

/// The winding alignment: phase 1 turns +, -, -, +; phase -1 the other way.
std::unique_ptr<KxAxis> WindingAxis(double y0, double phase)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Bench"));
    const double length = kIntersectLength / kIntersectElements;
    const double k = 0.1 / length;
    const double pattern[4] = {1.0, -1.0, -1.0, 1.0};
    double x = 0.0, y = y0, phi = 100.0, station = 0.0;
    for (int i = 0; i < kIntersectElements; ++i) {
        const double sign = phase * pattern[(i / 4) % 4];
        double k1 = 0.0, k2 = 0.0;
        if (i % 4 == 1) k2 = sign * k;
        if (i % 4 == 2) k1 = k2 = sign * k;
        if (i % 4 == 3) k1 = sign * k;
        axis->AddHzElement(x, y, phi, station, station + length, k1, k2, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += length;
    }
    return axis;
}

struct Chord
{
    double x1, y1, x2, y2;
    double Left() const { return std::min(x1, x2); }
    double Right() const { return std::max(x1, x2); }
};

std::vector<Chord> Chords(const KxAxis& axis, double step)
{
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    std::vector<Chord> chords;
    double point[2], direction[4], previous[2];
    axis.GetPosition(first, 0.0, previous, direction, 1);
    for (double s = first + step; s < last + step / 2; s += step) {
        axis.GetPosition(std::min(s, last), 0.0, point, direction, 1);
        chords.push_back({previous[0], previous[1], point[0], point[1]});
        previous[0] = point[0];
        previous[1] = point[1];
    }
    return chords;
}

bool ChordsCross(const Chord& a, const Chord& b)
{
    const auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const double d1 = side(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1), d2 = side(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
    const double d3 = side(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1), d4 = side(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
    return ((d1 > 0.0) != (d2 > 0.0)) && ((d3 > 0.0) != (d4 > 0.0));
}

/// The crossings of two chord sets: both sorted by their left end, the other's chords kept active while they reach
/// the current left end.
std::int64_t SweepCrossings(const std::vector<Chord>& a, const std::vector<Chord>& b)
{
    std::vector<std::size_t> order(a.size() + b.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto chord = [&](std::size_t i) -> const Chord& { return i < a.size() ? a[i] : b[i - a.size()]; };
    std::sort(order.begin(), order.end(),
              [&](std::size_t i, std::size_t j) { return chord(i).Left() < chord(j).Left(); });
    std::vector<std::size_t> active[2];
    std::int64_t found = 0;
    for (const std::size_t i : order) {
        const Chord& c = chord(i);
        const int own = i < a.size() ? 0 : 1;
        std::vector<std::size_t>& other = active[1 - own];
        other.erase(
            std::remove_if(other.begin(), other.end(), [&](std::size_t j) { return chord(j).Right() < c.Left(); }),
            other.end());
        for (const std::size_t j : other) {
            const Chord& d = chord(j);
            if (std::max(c.y1, c.y2) < std::min(d.y1, d.y2) || std::max(d.y1, d.y2) < std::min(c.y1, c.y2)) continue;
            if (ChordsCross(c, d)) ++found;
        }
        active[own].push_back(i);
    }
    return found;
}

struct Pair
{
    std::unique_ptr<KxAxis> a = WindingAxis(0.0, 1.0);
    std::unique_ptr<KxAxis> b = WindingAxis(-3.0, -1.0);
};

Pair& Alignments()
{
    static Pair pair;
    return pair;
}

void BM_AxisIntersectAxis(benchmark::State& state)
{
    const Pair& pair = Alignments();
    int crossings = 0;
    for (auto _ : state) {
        KxDoubleArray stations, otherStations;
        crossings = pair.a->IntersectAxis(*pair.b, stations, otherStations, 0.0, 0.0, 0, 0);
        benchmark::DoNotOptimize(crossings);
    }
    state.counters["crossings"] = crossings;
}

void BM_AxisChordSweep(benchmark::State& state)
{
    const Pair& pair = Alignments();
    static const std::vector<Chord> a = Chords(*pair.a, 0.1);
    static const std::vector<Chord> b = Chords(*pair.b, 0.1);
    std::int64_t crossings = 0;
    for (auto _ : state) {
        crossings = SweepCrossings(a, b);
        benchmark::DoNotOptimize(crossings);
    }
    state.counters["crossings"] = static_cast<double>(crossings);
}

BENCHMARK(BM_AxisIntersectAxis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisChordSweep)->Unit(benchmark::kMillisecond);
} // namespace
