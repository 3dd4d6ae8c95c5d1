// The check of GNSS baselines against their WGS network at 10^4 and 10^5 baselines, beside a peer in the same run:
// the same misclosures (network difference minus vector, turned into east, north and up at the reference point)
// over plain arrays whose point numbers were resolved before the timing, the floor for any check. Goal: the
// misclosures (BM_GpsCheckRows, against the points of a built network, found by name through the check's hash
// table, never a scan per baseline) grow at most 12× from 10^4 to 10^5 baselines. BM_GpsCheckPrepare times the whole
// check with the network build (no reference system: no map points, no refinement); the build's own growth (its
// benchmark GeoGpsWgsNetBench) bounds it. Before timing, every baseline of the exact net must be placed with a
// misclosure below 0.1 mm, and the peer must give the check's local components to the bit. The net:
// GeoGpsBenchNet.h.

#include "GeoGpsBenchNet.h"
#include "api/KxDatum.h"
#include "gps/KxGpsCheck.h"
#include "gps/KxGpsWgsNet.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{
/// The net with its network points, built once per size.
struct CheckedNet
{
    std::unique_ptr<KxGpsData> data;
    std::vector<KxGpsWgsPoint> points;
};

CheckedNet& Net(std::int64_t baselines)
{
    static std::map<std::int64_t, CheckedNet> made;
    CheckedNet& net = made[baselines];
    if (!net.data) {
        net.data = kxgpsbenchnet::MakeNet(baselines);
        KxGpsWgsNet build(*net.data, KxFeedback::Silent());
        build.Build(net.points, {});
    }
    return net;
}

/// The peer's input: per baseline the numbers of its two network points and its vector, resolved before timing.
struct PlainBaseline
{
    std::size_t from, to;
    std::array<double, 3> d;
};

std::vector<PlainBaseline> PlainBaselines(const CheckedNet& net, const KxGpsCheck& check)
{
    std::vector<PlainBaseline> out;
    for (const KxGpsStation& s : net.data->GetStations()) {
        const KxGpsWgsPoint* from = check.FindWgsPoint(s.GetName());
        for (const KxGpsTarget& t : s.GetTargets()) {
            const KxGpsWgsPoint* to = check.FindWgsPoint(t.name);
            if (!from || !to) continue;
            out.push_back({static_cast<std::size_t>(from - net.points.data()),
                           static_cast<std::size_t>(to - net.points.data()),
                           {t.d[0], t.d[1], t.d[2]}});
        }
    }
    return out;
}

/// The peer: the misclosures of every baseline over the plain arrays, turned as the check turns them.
void PlainRows(const std::vector<KxGpsWgsPoint>& points, const std::vector<PlainBaseline>& baselines,
               std::vector<std::array<double, 3>>& local)
{
    local.resize(baselines.size());
    for (std::size_t i = 0; i < baselines.size(); ++i) {
        const PlainBaseline& b = baselines[i];
        double wgs[3];
        for (int k = 0; k < 3; ++k)
            wgs[k] = (points[b.to].xyz[k] - points[b.from].xyz[k]) - b.d[k];
        KxDatum::WgsToLocalVector(points[b.from].xyz.data(), wgs, local[i].data());
    }
}

/// Every baseline placed and closing, and the peer's components those of the check.
bool CheckIsRight(const CheckedNet& net, KxGpsCheck& check)
{
    check.ComputeRows();
    const std::vector<KxGpsCheck::Row>& rows = check.GetRows();
    if (static_cast<std::int64_t>(rows.size()) != net.data->GetBaselineCount(false)) return false;
    std::vector<std::array<double, 3>> local;
    PlainRows(net.points, PlainBaselines(net, check), local);
    if (local.size() != rows.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].placed || rows[i].local != local[i]) return false;
        for (int k = 0; k < 3; ++k)
            if (std::abs(rows[i].wgs[k]) > 1e-4) return false;
    }
    return true;
}

void BM_GpsCheckRows(benchmark::State& state)
{
    CheckedNet& net = Net(state.range(0));
    KxGpsCheck check(*net.data, nullptr, KxFeedback::Silent());
    check.SetWgsPoints(net.points);
    if (!CheckIsRight(net, check)) {
        state.SkipWithError("the check does not close the net's baselines");
        return;
    }
    for (auto _ : state) {
        check.ComputeRows();
        benchmark::DoNotOptimize(check.GetRows().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GpsCheckRowsPeer(benchmark::State& state)
{
    CheckedNet& net = Net(state.range(0));
    KxGpsCheck check(*net.data, nullptr, KxFeedback::Silent());
    check.SetWgsPoints(net.points);
    const std::vector<PlainBaseline> baselines = PlainBaselines(net, check);
    std::vector<std::array<double, 3>> local;
    for (auto _ : state) {
        PlainRows(net.points, baselines, local);
        benchmark::DoNotOptimize(local.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GpsCheckPrepare(benchmark::State& state)
{
    // A fresh net for every run (the build may store derived positions), made and put away outside the timing.
    std::unique_ptr<KxGpsData> data;
    std::unique_ptr<KxGpsCheck> check;
    for (auto _ : state) {
        state.PauseTiming();
        check.reset();
        data = kxgpsbenchnet::MakeNet(state.range(0));
        check = std::make_unique<KxGpsCheck>(*data, nullptr, KxFeedback::Silent());
        state.ResumeTiming();
        if (!check->Prepare(nullptr)) {
            state.SkipWithError("no network was built");
            return;
        }
        benchmark::DoNotOptimize(check->GetRows().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_GpsCheckRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpsCheckRowsPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpsCheckPrepare)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
