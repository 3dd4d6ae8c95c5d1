// Cross sections cut out of 3D polylines (KxProfByLines::CrossSection): 500 and 5 000 cross sections of a 50 km
// alignment (a straight due east) against 10^4 polylines of 100 vertices (500 groups of 100 m along the alignment,
// 20 polylines per group at offsets from -28.5 m to 28.5 m, each wavering by 0.4 m about its offset with heights
// rising along it). Each trace from -30 m to 30 m crosses the about 20 polylines of its group; the grid of
// KxProfLineIndex hands it only those. The timing includes building the polylines' alignments and the grid.
// Before the timing, 50 of the 500 sections are compared with the walk over every polyline (the result the grid must
// keep). Goal: 500 -> 5 000 sections grows linearly (time ratio <= 12).

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "profile/KxProfByLines.h"
#include "profile/KxProfLineIndex.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr double kLength = 50000.0;
constexpr int kGroups = 500;
constexpr int kPerGroup = 20;
constexpr int kVertices = 100;

std::unique_ptr<KxAxis> Reference()
{
    return std::make_unique<KxAxis>(QStringLiteral("A"),
                                    std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(kLength, 0.0)});
}

/// The polylines: offset o (+ right, that is south of the east line) is y = -o.
std::unique_ptr<KxProfLineIndex> Lines()
{
    auto index = std::make_unique<KxProfLineIndex>();
    const double groupLength = kLength / kGroups;
    for (int g = 0; g < kGroups; ++g) {
        for (int n = 0; n < kPerGroup; ++n) {
            const double offset = -28.5 + 3.0 * n;
            std::vector<KxPoint> vertices;
            for (int v = 0; v < kVertices; ++v) {
                const double x = g * groupLength + groupLength * v / (kVertices - 1);
                vertices.emplace_back(x, -offset + 0.4 * std::sin(0.7 * v + n));
            }
            auto axis = std::make_unique<KxAxis>(QStringLiteral("L"), vertices);
            double first = 0.0, last = 0.0;
            axis->GetMinMaxStation(&first, &last, 1);
            axis->AddVtElement(100.0 + n * 0.1, 101.0 + n * 0.1, first, last, 0.0, 0.0);
            index->Add({std::move(axis), QStringLiteral("L%1").arg(g * kPerGroup + n), {}, -1});
        }
    }
    index->Build();
    return index;
}

/// The stations of the sections, spread over the alignment and off the group borders.
std::vector<double> Stations(int count)
{
    std::vector<double> stations;
    for (int i = 0; i < count; ++i)
        stations.push_back((i + 0.37) * kLength / count);
    return stations;
}

std::size_t Cut(const KxProfLineIndex& lines, const KxAxis& reference, const std::vector<double>& stations,
                KxProfByLines::Search search, std::size_t every = 1)
{
    KxProfByLines::Request request;
    std::size_t crossings = 0;
    for (std::size_t i = 0; i < stations.size(); i += every) {
        KxProfile profile(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, stations[i], nullptr);
        crossings += KxProfByLines::CrossSection(lines, reference, stations[i], request, 0, &profile, search).size();
    }
    return crossings;
}

void CheckAgainstEveryLine()
{
    static bool checked = false;
    if (checked) return;
    checked = true;
    const auto reference = Reference();
    const auto lines = Lines();
    const std::vector<double> stations = Stations(500);
    for (std::size_t i = 0; i < stations.size(); i += 10) {
        KxProfByLines::Request request;
        const auto fast = KxProfByLines::CrossSection(*lines, *reference, stations[i], request, 0, nullptr,
                                                      KxProfByLines::Search::kIndex);
        const auto slow = KxProfByLines::CrossSection(*lines, *reference, stations[i], request, 0, nullptr,
                                                      KxProfByLines::Search::kEvery);
        bool equal = fast.size() == slow.size() && !fast.empty();
        for (std::size_t k = 0; equal && k < fast.size(); ++k)
            equal = fast[k].line == slow[k].line && fast[k].offset == slow[k].offset &&
                    fast[k].height == slow[k].height && fast[k].east == slow[k].east;
        if (!equal) {
            std::fprintf(stderr, "the grid and the walk over every polyline differ at station %.3f\n", stations[i]);
            std::abort();
        }
    }
}

void BM_ProfByLinesSections(benchmark::State& state)
{
    CheckAgainstEveryLine();
    const auto reference = Reference();
    const std::vector<double> stations = Stations(static_cast<int>(state.range(0)));
    std::size_t crossings = 0;
    for (auto _ : state) {
        const auto lines = Lines();
        crossings = Cut(*lines, *reference, stations, KxProfByLines::Search::kIndex);
        benchmark::DoNotOptimize(crossings);
    }
    state.counters["crossings"] = static_cast<double>(crossings);
}

void BM_ProfByLinesEveryLine(benchmark::State& state)
{
    const auto reference = Reference();
    const auto lines = Lines();
    const std::vector<double> stations = Stations(static_cast<int>(state.range(0)));
    std::size_t crossings = 0;
    for (auto _ : state) {
        crossings = Cut(*lines, *reference, stations, KxProfByLines::Search::kEvery, 10);
        benchmark::DoNotOptimize(crossings);
    }
    state.counters["crossings"] = static_cast<double>(crossings);
}
} // namespace

BENCHMARK(BM_ProfByLinesSections)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
// The peer: the walk over every polyline for every tenth of the 500 sections.
BENCHMARK(BM_ProfByLinesEveryLine)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);
