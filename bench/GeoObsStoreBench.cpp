// The observation store's per-target queries and the levelling lines at network scale, each beside a peer in
// the same run: 2*10^4 stations of 25 targets (5*10^5 targets) asked for the distances of every target, against
// a plain hash lookup of the station name per target (the least a name index costs); 2*10^4 stations added with
// the identity check, against appending them and indexing their names in a hash; 10^5 levelling legs of one long chain in shuffled order, known
// points every tenth name, ordered into lines, against building the adjacency lists and walking the chain once.
// The network set-up of the 5*10^5 distances, all between network points, with pooling on, against a hash-map
// accumulation of their weighted sums by point pair.
// The same set-up of distances reduced into the projection (UTM zone 32; each station's orientation and level,
// each distance through the reference system), against reducing every distance through the reference system alone.
// Goals: queries within 10 times the hash lookups; adding within 5 times the appends; lines within 10 times the
// walk; the set-up within 10 times the accumulation; the reduced set-up within 3 times the bare reductions.

#include "api/KxDatum.h"
#include "obs/KxObsData.h"
#include "obs/KxObsLevelGraph.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsTable.h"

#include "testsupport/KxRecordingFeedback.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kStoreStations = 20000;
constexpr int kStoreTargets = 25;
constexpr int kStoreLegs = 100000;

QList<KxObsStationRecord> StoreStations()
{
    QList<KxObsStationRecord> stations;
    for (int s = 0; s < kStoreStations; ++s) {
        KxObsStationRecord station{QStringLiteral("S%1").arg(s), QString(), {}};
        for (int t = 0; t < kStoreTargets; ++t) {
            KxObsTarget target;
            target.name = QStringLiteral("S%1").arg((s + t + 1) % kStoreStations);
            target.flags = kxObsDistance | kxObsDirection;
            target.e = 10.0 + t;
            target.sigmaE = 0.003;
            station.targets.append(target);
        }
        stations.append(station);
    }
    return stations;
}

KxObsData& StoreFilled()
{
    static KxObsData data;
    if (data.GetStationCount() == 0) {
        KxRecordingFeedback feedback;
        for (const KxObsStationRecord& s : StoreStations())
            data.AddStation(s, true, feedback);
    }
    return data;
}

/// The stations' points, all network points, by a hash of their names.
class StorePoints : public KxObsPoints
{
public:
    StorePoints()
    {
        for (int s = 0; s < kStoreStations; ++s)
            m_index.insert(QStringLiteral("S%1").arg(s), s);
    }
    std::int64_t PointCount() const override { return kStoreStations; }
    std::int64_t FindPoint(const QString& name) const override { return m_index.value(name, -1); }
    QString PointName(std::int64_t index) const override { return QStringLiteral("S%1").arg(index); }
    std::int64_t NetIndex(std::int64_t index) const override { return index; }
    KxPoint3D Position(std::int64_t index) const override { return KxPoint3D(index * 10.0, 0, 0); }
    bool HasUniqueNames() const override { return true; }

private:
    QHash<QString, std::int64_t> m_index;
};

void BM_StoreNetSetupDistances(benchmark::State& state)
{
    static StorePoints points;
    KxObsData data(&points);
    KxRecordingFeedback feedback;
    for (const KxObsStationRecord& s : StoreStations())
        data.AddStation(s, true, feedback);
    KxNetObsSetup setup;
    setup.average = true;
    for (auto _ : state) {
        KxObsTable table;
        benchmark::DoNotOptimize(data.LoadNetObs(kxNetDistance, table, setup, feedback));
    }
}

void BM_StoreNetSetupPeerHashSums(benchmark::State& state)
{
    static StorePoints points;
    const QList<KxObsStationRecord> stations = StoreStations();
    for (auto _ : state) {
        std::unordered_map<std::int64_t, std::pair<double, double>> sums;
        for (const KxObsStationRecord& s : stations) {
            const std::int64_t from = points.FindPoint(s.name);
            for (const KxObsTarget& t : s.targets) {
                const std::int64_t to = points.FindPoint(t.name);
                const std::int64_t key = std::min(from, to) * kStoreStations + std::max(from, to);
                const double w = 1 / (t.sigmaE * t.sigmaE);
                auto& [weights, sum] = sums[key];
                weights += w;
                sum += w * t.e;
            }
        }
        benchmark::DoNotOptimize(sums);
    }
}

/// The stations' points on a grid of 10 m in UTM zone 32, with that reference system.
class StoreUtmPoints : public StorePoints
{
public:
    StoreUtmPoints()
    {
        m_utm.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                           "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                            QString());
    }
    KxPoint3D Position(std::int64_t index) const override
    {
        return KxPoint3D(32600000.0 + (index % 200) * 10.0, 5500000.0 + (index / 200) * 10.0, 100);
    }
    KxDatum* Datum() const override { return &m_utm; }

private:
    mutable KxDatum m_utm;
};

void BM_StoreNetSetupReducedDistances(benchmark::State& state)
{
    static StoreUtmPoints points;
    KxObsData data(&points);
    KxRecordingFeedback feedback;
    for (const KxObsStationRecord& s : StoreStations())
        data.AddStation(s, true, feedback);
    KxNetObsSetup setup;
    setup.average = true;
    setup.reduced = true;
    for (auto _ : state) {
        KxObsTable table;
        benchmark::DoNotOptimize(data.LoadNetObs(kxNetDistance, table, setup, feedback));
    }
}

void BM_StoreReducePeerDatumCalls(benchmark::State& state)
{
    static StoreUtmPoints points;
    const QList<KxObsStationRecord> stations = StoreStations();
    KxDatum& utm = *points.Datum();
    for (auto _ : state) {
        double sum = 0;
        for (const KxObsStationRecord& s : stations) {
            const KxPoint3D at = points.Position(points.FindPoint(s.name));
            const double point[3] = {at.x, at.y, at.z};
            for (const KxObsTarget& t : s.targets)
                sum += utm.ReduceDist(point, t.e, 0, 1);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_StoreHzDistPerTarget(benchmark::State& state)
{
    const KxObsData& data = StoreFilled();
    for (auto _ : state) {
        double sum = 0;
        for (const KxObsStationRecord& s : data.GetStations()) {
            for (const KxObsTarget& t : s.targets)
                sum += data.GetHzDist(s.name, t.name, 3).size();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_StoreHzDistPeerHashLookup(benchmark::State& state)
{
    const KxObsData& data = StoreFilled();
    QHash<QString, int> index;
    for (int i = 0; i < data.GetStationCount(); ++i)
        index.insert(data.GetStations()[i].name, i);
    for (auto _ : state) {
        long long sum = 0;
        for (const KxObsStationRecord& s : data.GetStations()) {
            for (const KxObsTarget& t : s.targets)
                sum += index.value(s.name) + index.value(t.name);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_StoreAddWithCheck(benchmark::State& state)
{
    const QList<KxObsStationRecord> stations = StoreStations();
    KxRecordingFeedback feedback;
    for (auto _ : state) {
        KxObsData data;
        for (const KxObsStationRecord& s : stations)
            data.AddStation(s, false, feedback);
        benchmark::DoNotOptimize(data.GetStationCount());
    }
}

void BM_StoreAddPeerAppendAndIndex(benchmark::State& state)
{
    const QList<KxObsStationRecord> stations = StoreStations();
    for (auto _ : state) {
        QList<KxObsStationRecord> list;
        QHash<QString, QList<qsizetype>> index;
        for (const KxObsStationRecord& s : stations) {
            index[s.name.toCaseFolded()].append(list.size());
            list.append(s);
        }
        benchmark::DoNotOptimize(list.size());
    }
}

std::vector<std::pair<int, int>> StoreChainLegs()
{
    std::vector<std::pair<int, int>> legs;
    for (int i = 0; i < kStoreLegs; ++i)
        legs.emplace_back(i, i + 1);
    std::mt19937 random(4711);
    std::shuffle(legs.begin(), legs.end(), random);
    return legs;
}

void BM_LevelLines(benchmark::State& state)
{
    const auto legs = StoreChainLegs();
    QList<bool> known(kStoreLegs + 1);
    for (int i = 0; i <= kStoreLegs; i += 10)
        known[i] = true;
    for (auto _ : state) {
        KxObsLevelGraph graph;
        for (const auto& [a, b] : legs)
            graph.Add(a, b);
        benchmark::DoNotOptimize(graph.OrderLines(known));
    }
}

void BM_LevelLinesPeerAdjacencyWalk(benchmark::State& state)
{
    const auto legs = StoreChainLegs();
    for (auto _ : state) {
        std::vector<std::vector<int>> adjacency(kStoreLegs + 1);
        for (const auto& [a, b] : legs) {
            adjacency[a].push_back(b);
            adjacency[b].push_back(a);
        }
        std::vector<int> walk{0};
        int previous = -1;
        for (int at = 0; walk.size() <= static_cast<size_t>(kStoreLegs);) {
            const int next = adjacency[at][0] == previous ? adjacency[at][1] : adjacency[at][0];
            previous = at;
            at = next;
            walk.push_back(at);
        }
        benchmark::DoNotOptimize(walk);
    }
}
} // namespace

BENCHMARK(BM_StoreHzDistPerTarget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreHzDistPeerHashLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreAddWithCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreAddPeerAppendAndIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreNetSetupDistances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreNetSetupPeerHashSums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreNetSetupReducedDistances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreReducePeerDatumCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLinesPeerAdjacencyWalk)->Unit(benchmark::kMillisecond);
