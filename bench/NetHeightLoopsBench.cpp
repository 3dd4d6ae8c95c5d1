// The loop misclosures of a levelling network (KxNetwork::ListHeightLoops) from about 10^3 to 10^4 legs, each leg
// with a misclosure of its own, two fixed heights at opposite corners, the loops found by the geodetic library's
// loop search and listed into a report writer that keeps only counts. Google Benchmark fits the growth per shape:
// - a chain of loops (two lines of levelling joined by a cross leg at every point, the legs of the first line and
//   the cross legs first): every loop of four legs, the list grows with the legs - its "BigO" line should read N;
// - a square grid (the legs row by row, then column by column): the independent loops the search gives run back
//   to the fixed corner, so the list itself (the "rows" counter: one row per leg of a loop or repetition) grows
//   faster than the legs; the time per listed row stays the same.
// Before timing, the list of a small grid must hold E - V + 1 closed loops plus the traverse between the fixed
// heights.

#include "../Kx_Net/tests/KxNetTestProject.h"
#include "KxBenchReporter.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <tuple>
#include <memory>

namespace
{
/// A report writer that keeps the number of observation rows and loops written, nothing else.
class CountingReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        loops += name.endsWith(u'5') ? 1 : 0; // the row of one loop
        return 1;
    }
    void SetListValue(const QString& name, const QString&) override { rows += name == u"$NAME1" ? 1 : 0; }
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }
    std::int64_t rows = 0; ///< observation rows (one per leg of a loop or of a repetition)
    std::int64_t loops = 0;
};

/// A levelling network of `lines` lines of `points` points each, neighbours on a line and across joined by legs;
/// fixed heights at the first and the last point. comb: the legs of the first line and all cross legs come first.
struct Levelling
{
    Levelling(int lines, int points, bool comb) : geo(project)
    {
        project.geo = &geo;
        std::vector<std::int64_t> stored;
        for (int r = 0; r < lines; ++r)
            for (int c = 0; c < points; ++c)
                stored.push_back(
                    project.Add(QStringLiteral("P%1").arg(r * points + c), 10.0 * c, 10.0 * r, 100.0 + 0.01 * (r + c)));
        network = KxNetFacade::CreateNetwork(project, KxNetwork::kVertical);
        network->SetNetPoints(stored.data(), static_cast<std::int64_t>(stored.size()));
        const std::int64_t last = static_cast<std::int64_t>(stored.size());
        for (const std::int64_t fixed : {std::int64_t{1}, last})
            network->InsertObs(network->GetObsCount(), {kxNetFixed, 0, fixed, 3, 100.0 + 0.1 * (fixed == last), 0.0}, 0,
                               nullptr);
        const auto along = [&](int r) {
            for (int c = 0; c + 1 < points; ++c)
                Leg(r * points + c, r * points + c + 1);
        };
        const auto across = [&] {
            for (int r = 0; r + 1 < lines; ++r)
                for (int c = 0; c < points; ++c)
                    Leg(r * points + c, (r + 1) * points + c);
        };
        if (comb) {
            along(0);
            across();
            for (int r = 1; r < lines; ++r)
                along(r);
        } else {
            for (int r = 0; r < lines; ++r)
                along(r);
            across();
        }
        network->SetState(KxNetwork::kReady);
        nodes = last;
    }
    void Leg(int a, int b)
    {
        const double misclosure = 0.0001 * static_cast<double>((legs * 7919) % 11 - 5);
        network->InsertObs(network->GetObsCount(), {kxNetLevelled, 0, a + 1, b + 1, 0.01 + misclosure, 0.001}, 0,
                           nullptr);
        ++legs;
    }
    KxNetTestProject project;
    KxGeoFacade geo;
    std::unique_ptr<KxNetwork> network;
    std::int64_t legs = 0;
    std::int64_t nodes = 0;
};

Levelling& NetworkOf(int lines, int points, bool comb)
{
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<Levelling>> networks;
    auto& network = networks[{lines, points, comb}];
    if (!network) network = std::make_unique<Levelling>(lines, points, comb);
    return *network;
}

void Run(benchmark::State& state, Levelling& net)
{
    std::int64_t rows = 0;
    for (auto _ : state) {
        CountingReports reports;
        benchmark::DoNotOptimize(net.network->ListHeightLoops(reports, KxFeedback::Silent()));
        rows = reports.rows;
    }
    state.SetComplexityN(net.legs);
    state.counters["legs"] = static_cast<double>(net.legs);
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_LoopChain(benchmark::State& state)
{
    Run(state, NetworkOf(2, static_cast<int>(state.range(0)), true));
}
// 334 to 3334 points per line: about 10^3 to 10^4 legs.
BENCHMARK(BM_LoopChain)
    ->Arg(334)
    ->Arg(667)
    ->Arg(1334)
    ->Arg(2667)
    ->Arg(3334)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_LoopGrid(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Run(state, NetworkOf(side, side, false));
}
// Sides 23 to 71: 1012 to 9940 legs.
BENCHMARK(BM_LoopGrid)->Arg(23)->Arg(32)->Arg(45)->Arg(64)->Arg(71)->Unit(benchmark::kMillisecond)->Complexity();

bool LoopsAgree()
{
    for (const bool comb : {false, true}) {
        const int side = 6;
        Levelling& net = NetworkOf(side, side, comb);
        CountingReports reports;
        if (net.network->ListHeightLoops(reports, KxFeedback::Silent()) != 1) return false;
        const std::int64_t expected = net.legs - net.nodes + 1 + 1;
        std::printf("loops listed on the %d x %d grid: %lld (expected %lld)\n", side, side,
                    static_cast<long long>(reports.loops), static_cast<long long>(expected));
        if (reports.loops != expected) return false;
    }
    return true;
}

/// The time per leg of the chain at 10^4 legs against 10^3 legs: 1 for linear growth.
class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        const auto small = Time("BM_LoopChain/334");
        const auto large = Time("BM_LoopChain/3334");
        if (small && large && *small > 0)
            std::printf("chain, time per leg at 10^4 legs / at 10^3 legs: %.2f\n", (*large / 10001) / (*small / 1001));
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, LoopsAgree, reporter);
}
