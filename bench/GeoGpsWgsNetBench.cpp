// The WGS network build of GNSS baselines (chaining and merge, no refinement) at 10^4 and 10^5 baselines, beside a
// peer in the same run: a plain breadth-first walk over the same baselines through a hash of the names that
// places every point once (no central stations, no pools, no repeat check). Goal: the build grows at most 15×
// from 10^4 to 10^5 baselines (central stations through counters kept current, names through hashes). Before
// timing, the build must place every point of the generated net at its true position.
// Measured (Release, one core, machine load ~15, medians of 3, two runs): 0.91-0.98 / 14.4-15.1 ms, growth 15.4-15.7,
// while the plain walk grows 14.9-15.8 in the same runs (before the name table, the held positions and the lean merge:
// 1.48 / 33.4 ms, 22.5 at load ~8; in quieter runs of this hour the build grew 13.0-14.0). With the central
// stations ranked in a tournament over the stations instead of a heap of every count, and the baselines and the
// copies of the names taken in the stations' order (load ~11, the old build beside it in the same minutes):
// 0.84-0.89 / 13.4-14.8 ms, growth 15.7-16.6, the old build's 16.8-19.0. With the names hashed while the stations
// are read (not in a second pass over their texts) and the list lines kept compact until the rows are asked for
// (load ~20, the old build beside it in the same minutes): 0.78-0.82 / 11.3-11.6 ms, growth 14.2-14.6, the old
// build's 0.94-0.97 / 15.0-16.0 ms, growth 16.0-16.6; with each name numbered in the same pass, 16 names after it
// was hashed: 0.77-0.78 / 10.2-10.8 ms, growth 13.1-14.1, the old build's 0.90-0.93 / 15.2-16.3 ms, 16.4-18.1.
// The net: GeoGpsBenchNet.h.

#include "GeoGpsBenchNet.h"
#include "gps/KxGpsWgsNet.h"
#include "utilities/KxFeedback.h"

#include <QHash>
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>

namespace
{
using kxgpsbenchnet::GridName;
using kxgpsbenchnet::GridPosition;
using kxgpsbenchnet::kOrigin;
using kxgpsbenchnet::MakeNet;

const KxGpsData& Net(std::int64_t baselines)
{
    static std::map<std::int64_t, std::unique_ptr<KxGpsData>> made;
    auto& data = made[baselines];
    if (!data) data = MakeNet(baselines);
    return *data;
}

/// The peer: every point placed once by a breadth-first walk over the baselines, both ways.
std::size_t PlainWalk(const KxGpsData& data)
{
    struct Edge
    {
        qsizetype to;
        std::array<double, 3> d;
    };
    QHash<QString, qsizetype> index;
    std::vector<std::vector<Edge>> edges;
    const auto node = [&](const QString& name) {
        const auto it = index.constFind(name);
        if (it != index.constEnd()) return *it;
        index.insert(name, static_cast<qsizetype>(edges.size()));
        edges.emplace_back();
        return static_cast<qsizetype>(edges.size() - 1);
    };
    for (const KxGpsStation& s : data.GetStations()) {
        const qsizetype from = node(s.GetName());
        for (const KxGpsTarget& t : s.GetTargets()) {
            const qsizetype to = node(t.name);
            edges[from].push_back({to, {t.d[0], t.d[1], t.d[2]}});
            edges[to].push_back({from, {-t.d[0], -t.d[1], -t.d[2]}});
        }
    }
    std::vector<std::array<double, 3>> position(edges.size());
    std::vector<bool> placed(edges.size(), false);
    std::deque<qsizetype> queue{0};
    placed[0] = true;
    position[0] = kOrigin;
    std::size_t count = 1;
    while (!queue.empty()) {
        const qsizetype at = queue.front();
        queue.pop_front();
        for (const Edge& e : edges[at]) {
            if (placed[e.to]) continue;
            placed[e.to] = true;
            for (int c = 0; c < 3; ++c)
                position[e.to][c] = position[at][c] + e.d[c];
            queue.push_back(e.to);
            ++count;
        }
    }
    return count;
}

bool BuildIsRight(const KxGpsData& data)
{
    std::vector<KxGpsWgsPoint> out;
    KxGpsWgsNet net(data, KxFeedback::Silent());
    if (net.Build(out, {}) != 1 || out.size() != PlainWalk(data)) return false;
    for (const KxGpsWgsPoint& p : out) {
        if (!p.name.startsWith(u'P')) continue;
        const QStringList ij = p.name.mid(1).split(u'_');
        const std::array<double, 3> truth = GridPosition(ij[0].toLongLong(), ij[1].toLongLong());
        for (int c = 0; c < 3; ++c)
            if (std::abs(p.xyz[c] - truth[c]) > 1e-4) return false;
    }
    return true;
}

void BM_GpsWgsNetBuild(benchmark::State& state)
{
    const KxGpsData& data = Net(state.range(0));
    if (!BuildIsRight(data)) {
        state.SkipWithError("the build does not place the net's points");
        return;
    }
    for (auto _ : state) {
        std::vector<KxGpsWgsPoint> out;
        KxGpsWgsNet net(data, KxFeedback::Silent());
        benchmark::DoNotOptimize(net.Build(out, {}));
    }
    state.SetComplexityN(state.range(0));
}

void BM_GpsWgsNetPlainWalk(benchmark::State& state)
{
    const KxGpsData& data = Net(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(data));
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_GpsWgsNetBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpsWgsNetPlainWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
