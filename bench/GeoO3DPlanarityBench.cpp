// The planarity check's "&Berechnen" (KxO3DPlanarity: the fit through the control points, every candidate in the
// plane's frame, the grid laid and each control point given its node) over 10^5 and 10^6 candidates on a tilted
// slab, one candidate in ten not ticked. Set against the model's weighted plane fit of the same arrays plus one pass
// of GlobalToLocal over them (goal: at most twice that), and grown per tenfold (goal: at most 12x). Before timing, a
// small slab is checked to give every control point its own node. The program prints the ratios and the growths.
// On one core (Release, medians of 3, machine load 7 to 10): 10^5 4.3 ms against 2.4 ms (1.78 to 1.86), 10^6 46 ms
// against 24.5 ms (1.87 to 1.93; 1.95 before); about a third of ours is the page faults of the arrays it fills.

#include "objects3d/KxO3DPlanarity.h"

#include "objects3d/KxO3Dplane.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace
{
constexpr double kPlanarityBenchSpacing = 1.0;

struct PlanarityBenchSlab
{
    std::vector<double> x, y, z;
    std::vector<int> control;
    std::int64_t side = 0;
};

double PlanarityBenchNext(std::uint64_t& state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
}

/// About `count` points on a square of nodes 1 m apart, each up to 0.2 m beside its node and up to 1 cm off the
/// plane z = 50 + 0.02 x - 0.01 y, turned by 0.3 radians; every tenth point is not ticked.
const PlanarityBenchSlab& PlanarityBenchPoints(std::int64_t count)
{
    static std::map<std::int64_t, PlanarityBenchSlab> cache;
    PlanarityBenchSlab& s = cache[count];
    if (!s.x.empty()) return s;
    s.side = std::int64_t(std::sqrt(double(count)));
    std::uint64_t state = 815;
    const double c = std::cos(0.3), si = std::sin(0.3);
    for (std::int64_t i = 0; i < count; ++i) {
        const double a = double(i % s.side) + 0.4 * (PlanarityBenchNext(state) - 0.5);
        const double b = double(i / s.side) + 0.4 * (PlanarityBenchNext(state) - 0.5);
        s.x.push_back(3000.0 + a * c - b * si);
        s.y.push_back(6000.0 + a * si + b * c);
        s.z.push_back(50.0 + 0.02 * a - 0.01 * b + 0.02 * (PlanarityBenchNext(state) - 0.5));
        s.control.push_back(i % 10 == 9 ? 0 : 1);
    }
    // The origin and the direction point lie on the first row.
    s.x[0] = 3000.0, s.y[0] = 6000.0, s.control[0] = 1;
    s.x[std::size_t(s.side - 1)] = 3000.0 + double(s.side - 1) * c;
    s.y[std::size_t(s.side - 1)] = 6000.0 + double(s.side - 1) * si;
    s.control[std::size_t(s.side - 1)] = 1;
    return s;
}

std::int64_t PlanarityBenchCompute(const PlanarityBenchSlab& s)
{
    KxO3DPlanarity check(s.x.data(), s.y.data(), s.z.data(), s.control.data(), std::int64_t(s.x.size()));
    if (!check.Fit()) return -1;
    if (check.SetUpGrid(0, s.side - 1, kPlanarityBenchSpacing, kPlanarityBenchSpacing, 24800, KxFeedback::Silent()) != 1)
        return -1;
    check.AssignCells();
    return check.CountWithoutNode();
}

void BM_PlanarityCompute(benchmark::State& state)
{
    const PlanarityBenchSlab& s = PlanarityBenchPoints(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(PlanarityBenchCompute(s));
}
BENCHMARK(BM_PlanarityCompute)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PlanarityPlanePeer(benchmark::State& state)
{
    const PlanarityBenchSlab& s = PlanarityBenchPoints(state.range(0));
    std::vector<double> weights(s.control.begin(), s.control.end());
    for (auto _ : state) {
        const KxO3Dplane plane(s.x.data(), s.y.data(), s.z.data(), weights.data(), std::int64_t(s.x.size()));
        double sum = 0.0, u, v, w;
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            plane.GlobalToLocal(s.x[i], s.y[i], s.z[i], &u, &v, &w);
            sum += u + v + w;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlanarityPlanePeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// Every control point of a small slab keeps its own node.
bool PlanarityBenchAgree()
{
    const std::int64_t without = PlanarityBenchCompute(PlanarityBenchPoints(2500));
    if (without != 0) std::fprintf(stderr, "the planarity check leaves %lld points without a node\n", (long long)without);
    return without == 0;
}

class PlanarityReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("Berechnen / plane fit and local pass, 10^5 candidates (goal <= 2)", "BM_PlanarityCompute/100000",
                   "BM_PlanarityPlanePeer/100000");
        PrintRatio("Berechnen / plane fit and local pass, 10^6 candidates (goal <= 2)", "BM_PlanarityCompute/1000000",
                   "BM_PlanarityPlanePeer/1000000");
        PrintRatio("Berechnen, growth per tenfold (goal <= 12)", "BM_PlanarityCompute/1000000",
                   "BM_PlanarityCompute/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    PlanarityReporter reporter;
    return KxBenchMain(argc, argv, PlanarityBenchAgree, reporter);
}
