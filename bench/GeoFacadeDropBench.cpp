// Project points of 10^5 and 10^6 points dropped onto a facade of 10^3 vertices within station and offset limits
// by KxFacadeDrop, and the peer that searches the foot of every point of 10^5 without the limits' box. Before
// timing, both are checked to give the same facade points. The program prints the ratio of the 10^6 run to the
// 10^5 run (goal <= 12: linear growth) and the box's gain over the plain foot search.

#include "linecons/KxFacadeDrop.h"
#include "linecons/KxLineDefLine.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kFacadeBenchVertices = 1000;
constexpr double kFacadeBenchTau = 2.5e-4;
const KxFacadeDrop::Limits kFacadeBenchLimits{2000.0, 3500.0, -2.0, 2.0};

/// A facade of 10^3 vertices along a building block: 5 m steps east, alternating 1.5 m in and out.
const KxLineDefLine& FacadeBenchLine()
{
    static const KxLineDefLine line = [] {
        std::vector<KxLineDefLine::Vertex> vertices;
        for (int i = 0; i < kFacadeBenchVertices; ++i) {
            KxLineDefLine::Vertex v;
            v.x = 385000.0 + 5.0 * i;
            v.y = 5712000.0 + (i % 2 ? 1.5 : 0.0);
            vertices.push_back(v);
        }
        return *KxLineDefLine::FromVertices(std::move(vertices), false, KxLineDefLine::Kind::Polyline, "Block");
    }();
    return line;
}

/// Deterministic project points over the block's surroundings (5 km by 400 m around the facade).
const std::vector<KxFacadeDrop::Point>& FacadeBenchPoints(std::size_t count)
{
    static std::vector<KxFacadeDrop::Point> points;
    if (points.size() == count) return points;
    points.clear();
    std::uint64_t state = 4711;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({static_cast<std::int64_t>(i), 385000.0 + 5000.0 * next(), 5711800.0 + 400.0 * next(),
                          100.0 + 20.0 * next(), 7});
    return points;
}

void DropFacade(benchmark::State& state)
{
    const auto& points = FacadeBenchPoints(static_cast<std::size_t>(state.range(0)));
    KxFacadeDrop drop(FacadeBenchLine(), kFacadeBenchLimits, kFacadeBenchTau, KxFeedback::Silent());
    for (auto _ : state)
        benchmark::DoNotOptimize(drop.Drop(points).size());
}
BENCHMARK(DropFacade)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The plain way: the foot of every point, then the limits.
std::vector<KxFacadeDrop::FacadePoint> PlainDrop(const KxFacadeDrop& drop,
                                                 const std::vector<KxFacadeDrop::Point>& points)
{
    std::vector<KxFacadeDrop::FacadePoint> result;
    for (const KxFacadeDrop::Point& p : points) {
        KxFacadeDrop::Foot foot;
        if (drop.FootOf(p.x, p.y, foot) && drop.InLimits(foot))
            result.push_back({p.index, foot.station, p.z, foot.offset});
    }
    return result;
}

void PlainFootSearch(benchmark::State& state)
{
    const auto& points = FacadeBenchPoints(100000);
    const KxFacadeDrop drop(FacadeBenchLine(), kFacadeBenchLimits, kFacadeBenchTau, KxFeedback::Silent());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainDrop(drop, points).size());
}
BENCHMARK(PlainFootSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

bool FacadeBenchPeersAgree()
{
    const auto& points = FacadeBenchPoints(100000);
    KxFacadeDrop drop(FacadeBenchLine(), kFacadeBenchLimits, kFacadeBenchTau, KxFeedback::Silent());
    const std::vector<KxFacadeDrop::FacadePoint> ours = drop.Drop(points);
    const std::vector<KxFacadeDrop::FacadePoint> plain = PlainDrop(drop, points);
    if (ours.empty() || ours.size() != plain.size()) {
        std::fprintf(stderr, "the drops differ: %zu against %zu facade points\n", ours.size(), plain.size());
        return false;
    }
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (ours[i].index != plain[i].index || ours[i].station != plain[i].station) {
            std::fprintf(stderr, "the drops differ at facade point %zu\n", i);
            return false;
        }
    return true;
}

class FacadeBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("drop 10^6 / drop 10^5 points", "DropFacade/1000000/iterations:3", "DropFacade/100000/iterations:3");
        PrintRatio("plain foot search / drop, 10^5 points", "PlainFootSearch/iterations:1",
                   "DropFacade/100000/iterations:3");
    }
};
} // namespace

int main(int argc, char** argv)
{
    FacadeBenchReporter reporter;
    return KxBenchMain(argc, argv, FacadeBenchPeersAgree, reporter);
}
