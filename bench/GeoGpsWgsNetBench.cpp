// The WGS network build of GNSS baselines (chaining and merge, no refinement) at 10^4 and 10^5 baselines, beside a
// peer in the same run: a plain breadth-first walk over the same baselines through a hash of the names that
// places every point once (no central stations, no pools, no repeat check). Goal: the build grows at most 15×
// from 10^4 to 10^5 baselines (central stations through counters kept current, names through hashes). Before
// timing, the build must place every point of the generated net at its true position.
//
// The net: a square grid of points 100 m apart (so that every position stays plausible); every grid point is a
// reference station with baselines to its right, upper and upper-right neighbours and to one rover of its own, 4
// baselines per station; one station has a known position.

#include "gps/KxGpsData.h"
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
constexpr std::array<double, 3> kOrigin{3933923.1711, 623072.2197, 4965057.7664};

std::array<double, 3> GridPosition(std::int64_t i, std::int64_t j)
{
    return {kOrigin[0] + 100.0 * i - 0.1 * j, kOrigin[1] + 100.0 * j, kOrigin[2] + 0.25 * (i + j)};
}

QString GridName(std::int64_t i, std::int64_t j)
{
    return QStringLiteral("P%1_%2").arg(i).arg(j);
}

std::unique_ptr<KxGpsData> MakeNet(std::int64_t baselines)
{
    const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(baselines / 4.0)));
    auto data = std::make_unique<KxGpsData>();
    std::int64_t made = 0;
    for (std::int64_t i = 0; i < side && made < baselines; ++i) {
        for (std::int64_t j = 0; j < side && made < baselines; ++j) {
            const std::array<double, 3> at = GridPosition(i, j);
            KxGpsStationRecord record{GridName(i, j), QString(), 0, 0, 0, 0};
            if (i == 0 && j == 0) record = {GridName(i, j), QString(), 7, at[0], at[1], at[2]};
            KxGpsStation station(nullptr, record);
            const std::int64_t di[] = {1, 0, 1}, dj[] = {0, 1, 1};
            for (int k = 0; k < 4 && made < baselines; ++k) {
                KxGpsTarget t;
                t.flags = kxGpsVector | kxGpsSigmas;
                std::array<double, 3> to{};
                if (k < 3) {
                    t.name = GridName(i + di[k], j + dj[k]);
                    to = GridPosition(i + di[k], j + dj[k]);
                } else {
                    t.name = QStringLiteral("R%1_%2").arg(i).arg(j);
                    to = {at[0] + 12.5, at[1] - 7.25, at[2] + 3.0};
                }
                for (int c = 0; c < 3; ++c) {
                    t.d[c] = to[c] - at[c];
                    t.s[c] = 0.003;
                }
                station.InsertTarget(station.GetTargetCount(), t);
                ++made;
            }
            data->ReplaceStation(-1, std::move(station), -1, false);
        }
    }
    return data;
}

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
