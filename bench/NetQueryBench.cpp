// The observation queries the geodetic library asks of a project's network: 10^5 pooled horizontal distances and
// height differences (GetHzDist and GetHeight with flags 3, both directions into one weighted mean) by point names
// on a network of 10^4 points and 10^5 observations (half distances, half height differences, between neighbours
// along a jittered chain, some pairs observed twice and some both ways). The peer, built in the same run, maps
// names to indices and each ordered pair to its range of a copy of the records sorted by pair, both in
// std::unordered_map, and pools the same way. The facade reads the table through the network's pair index (built
// on the first query, which is timed in its own benchmark). Before timing, both answer the first 2000 queries alike.
// The summary prints the ratio of the facade's queries to the peer's (goal: at most 2).

#include "KxBenchReporter.h"
#include "KxNetRegisterComputationResources.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "points/KxPointArray.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace
{
constexpr std::int64_t kPoints = 10000;
constexpr std::int64_t kObservations = 100000;
constexpr std::int64_t kQueries = 100000;
constexpr std::int64_t kChecked = 2000;

std::uint64_t Mix(std::uint64_t k)
{
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}

QString PointName(std::int64_t k)
{
    return QStringLiteral("NP%1").arg(k + 1, 5, 10, QLatin1Char('0'));
}

struct Query
{
    QString from;
    QString to;
    bool height;
};

/// The project with its network and the queries.
struct NetQueryWorld
{
    std::unique_ptr<KxCoorBase> project;
    std::unique_ptr<KxNetFacade> facade;
    std::vector<KxNetObs> records; // as the network holds them
    std::vector<Query> queries;

    NetQueryWorld()
    {
        KxNetRegisterComputationResources();
        project = std::make_unique<KxCoorBase>();
        KxPointArray& points = *project->GetPointArray();
        std::vector<std::int64_t> stores;
        for (std::int64_t k = 0; k < kPoints; ++k) {
            char16_t name[17] = {};
            const QString right = PointName(k).rightJustified(16);
            for (int c = 0; c < 16; ++c)
                name[c] = right.at(c).unicode();
            const double jitter = static_cast<double>(Mix(static_cast<std::uint64_t>(k)) % 1000) / 100.0;
            stores.push_back(points.AddPoint(name, 7u, 100.0 * static_cast<double>(k) + jitter, jitter, 300.0,
                                             nullptr, nullptr, -1, nullptr, 1));
        }
        std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(*project, KxNetwork::kSpatial);
        network->SetNetPoints(stores.data(), kPoints);
        for (const int kind : {kxNetDistance, kxNetHeight}) {
            for (std::int64_t i = 0; i < kObservations / 2; ++i) {
                const std::uint64_t h = Mix(static_cast<std::uint64_t>(i * 2 + kind));
                const std::int64_t a = static_cast<std::int64_t>(h % kPoints);
                const std::int64_t b = (a + 1 + static_cast<std::int64_t>((h >> 20) % 5)) % kPoints;
                const bool reverse = (h >> 40) % 4 == 0;
                const double value = kind == kxNetDistance ? 100.0 + static_cast<double>((h >> 24) % 1000) / 1e4
                                                           : static_cast<double>((h >> 24) % 2000) / 1e3 - 1.0;
                const KxNetObs obs{kind, 0, (reverse ? b : a) + 1, (reverse ? a : b) + 1,
                                   reverse && kind == kxNetHeight ? -value : value,
                                   0.001 + static_cast<double>((h >> 50) % 5) * 0.001};
                network->InsertObs(network->GetObsCount(), obs, 0, nullptr);
            }
        }
        network->SetState(KxNetwork::kReady);
        records.assign(network->GetObsTable(nullptr, nullptr),
                       network->GetObsTable(nullptr, nullptr) + network->GetObsCount());
        facade = std::make_unique<KxNetFacade>(*project);
        facade->SetNetwork(std::move(network));
        for (std::int64_t q = 0; q < kQueries; ++q) {
            const KxNetObs& r = records[static_cast<std::size_t>(Mix(static_cast<std::uint64_t>(q) + 77) %
                                                                 records.size())];
            const bool swap = q % 3 == 0;
            queries.push_back({PointName((swap ? r.to : r.from) - 1), PointName((swap ? r.from : r.to) - 1),
                               r.type == kxNetHeight});
        }
    }
};

NetQueryWorld& World()
{
    static NetQueryWorld world;
    return world;
}

/// The peer: names and ordered pairs in hash maps over the records sorted by kind and pair.
class PeerQueries
{
public:
    explicit PeerQueries(const NetQueryWorld& world)
    {
        for (std::int64_t k = 0; k < kPoints; ++k)
            m_names.emplace(PointName(k), k + 1);
        m_sorted = world.records;
        std::sort(m_sorted.begin(), m_sorted.end(), [](const KxNetObs& x, const KxNetObs& y) {
            return std::tie(x.type, x.from, x.to) < std::tie(y.type, y.from, y.to);
        });
        for (std::size_t i = 0; i < m_sorted.size();) {
            std::size_t j = i;
            while (j < m_sorted.size() && m_sorted[j].type == m_sorted[i].type && m_sorted[j].from == m_sorted[i].from &&
                   m_sorted[j].to == m_sorted[i].to)
                ++j;
            m_pairs.emplace(Key(m_sorted[i].type, m_sorted[i].from, m_sorted[i].to), std::pair{i, j});
            i = j;
        }
    }
    /// The pooled value of both directions; false without a match.
    bool Pooled(const Query& q, double& value) const
    {
        const auto a = m_names.find(q.from);
        const auto b = m_names.find(q.to);
        if (a == m_names.end() || b == m_names.end())
            return false;
        const int kind = q.height ? kxNetHeight : kxNetDistance;
        double weighted = 0;
        double weights = 0;
        for (const int sign : {1, -1}) {
            const auto range = m_pairs.find(sign > 0 ? Key(kind, a->second, b->second) : Key(kind, b->second, a->second));
            if (range == m_pairs.end())
                continue;
            for (std::size_t i = range->second.first; i < range->second.second; ++i) {
                const double w = 1.0 / (m_sorted[i].sigma * m_sorted[i].sigma);
                weighted += w * (q.height ? sign * m_sorted[i].value : m_sorted[i].value);
                weights += w;
            }
        }
        if (weights == 0)
            return false;
        value = weighted / weights;
        return true;
    }

private:
    static std::uint64_t Key(int kind, std::int64_t from, std::int64_t to)
    {
        return (static_cast<std::uint64_t>(kind) << 56) | (static_cast<std::uint64_t>(from) << 28) |
               static_cast<std::uint64_t>(to);
    }
    std::unordered_map<QString, std::int64_t> m_names;
    std::unordered_map<std::uint64_t, std::pair<std::size_t, std::size_t>> m_pairs;
    std::vector<KxNetObs> m_sorted;
};

double FacadeQuery(const KxNetFacade& facade, const Query& q)
{
    double value = 0;
    const int n = q.height ? facade.GetHeight(q.from, q.to, &value, 1, nullptr, nullptr, 3)
                           : facade.GetHzDist(q.from, q.to, &value, 1, nullptr, nullptr, 3, 0);
    return n == 1 ? value : -1e9;
}

bool PeersAgree()
{
    NetQueryWorld& world = World();
    const PeerQueries peer(world);
    for (std::int64_t q = 0; q < kChecked; ++q) {
        double expected = 0;
        const Query& query = world.queries[static_cast<std::size_t>(q)];
        if (!peer.Pooled(query, expected) || std::abs(FacadeQuery(*world.facade, query) - expected) > 1e-9) {
            std::fprintf(stderr, "query %lld differs\n", static_cast<long long>(q));
            return false;
        }
    }
    return true;
}

void BM_FacadeQueries(benchmark::State& state)
{
    NetQueryWorld& world = World();
    // The pair index is built once, at the first query after the table changed.
    FacadeQuery(*world.facade, world.queries.front());
    for (auto _ : state) {
        double sum = 0;
        for (const Query& q : world.queries)
            sum += FacadeQuery(*world.facade, q);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FacadeQueries)->Unit(benchmark::kMillisecond);

void BM_PeerQueries(benchmark::State& state)
{
    NetQueryWorld& world = World();
    const PeerQueries peer(world);
    for (auto _ : state) {
        double sum = 0;
        for (const Query& q : world.queries) {
            double value = -1e9;
            peer.Pooled(q, value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PeerQueries)->Unit(benchmark::kMillisecond);

void BM_FacadeIndexBuild(benchmark::State& state)
{
    NetQueryWorld& world = World();
    for (auto _ : state) {
        world.facade->Invalidate();
        benchmark::DoNotOptimize(FacadeQuery(*world.facade, world.queries.front()));
    }
}
BENCHMARK(BM_FacadeIndexBuild)->Unit(benchmark::kMillisecond);

void BM_PeerBuild(benchmark::State& state)
{
    NetQueryWorld& world = World();
    for (auto _ : state) {
        const PeerQueries peer(world);
        benchmark::DoNotOptimize(&peer);
    }
}
BENCHMARK(BM_PeerBuild)->Unit(benchmark::kMillisecond);

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("queries, facade / unordered_map peer (goal <= 2)", "BM_FacadeQueries", "BM_PeerQueries");
        PrintRatio("index build, facade / peer", "BM_FacadeIndexBuild", "BM_PeerBuild");
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
