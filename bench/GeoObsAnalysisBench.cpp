// The analyses of the observations at network scale, each beside a peer in the same run: the category and
// network table of 5*10^4 stations of 4 targets over 10^5 names (sorted under the project's name rule, networks
// joined and numbered consecutively) against a hash of the names with a plain union-find over them; the height
// closures of 10^5 levelled legs in 5*10^4 repeated pairs along a chain, against a hash accumulation of the legs
// by unordered point pair.
// Goals: the table within 10 times the hash union-find; the closures within 10 times the accumulation.
// The chaining of stations that cannot place themselves, quadratic by design: a row of N free stations, each
// seeing one known point and three unknown points it shares with its neighbours, all joined into one local system
// and fitted onto the known points. Goal: usable (well below a second) for a few thousand stations.

#include "obs/KxObsData.h"
#include "obsanalysis/KxHeightClosures.h"
#include "obsanalysis/KxPointCategories.h"
#include "obsanalysis/KxStationChaining.h"
#include "obs/KxObsPoints.h"

#include "testsupport/KxRecordingFeedback.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <numeric>
#include <vector>

namespace
{
constexpr int kAnalysisStations = 50000;
constexpr int kAnalysisTargets = 4;
constexpr int kAnalysisPairs = 50000;

KxObsData& AnalysisNetwork()
{
    static KxObsData data;
    if (data.GetStationCount() == 0) {
        KxRecordingFeedback feedback;
        for (int s = 0; s < kAnalysisStations; ++s) {
            KxObsStationRecord station{QStringLiteral("S%1").arg(s), QString(), {}};
            for (int t = 0; t < kAnalysisTargets; ++t) {
                KxObsTarget target;
                // Every station sees two of its own polar points and two neighbouring stations.
                target.name = t < 2 ? QStringLiteral("P%1").arg(s * 2 + t)
                                    : QStringLiteral("S%1").arg((s + t * 7) % kAnalysisStations);
                target.flags = kxObsDistance | kxObsDirection;
                target.e = 50;
                target.hz = 10.0 * t;
                station.targets.append(target);
            }
            data.AddStation(station, true, feedback);
        }
    }
    return data;
}

void BM_AnalysisCategories(benchmark::State& state)
{
    const KxObsData& data = AnalysisNetwork();
    for (auto _ : state) {
        KxPointCategories table;
        benchmark::DoNotOptimize(table.Examine(data, nullptr, 0, kxObsPartAll, false));
    }
}

std::int64_t AnalysisFind(std::vector<std::int64_t>& parent, std::int64_t i)
{
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

void BM_AnalysisCategoriesPeerHashUnionFind(benchmark::State& state)
{
    const KxObsData& data = AnalysisNetwork();
    for (auto _ : state) {
        QHash<QString, std::int64_t> index;
        std::vector<std::int64_t> parent;
        const auto id = [&](const QString& name) {
            const auto it = index.constFind(name);
            if (it != index.cend())
                return *it;
            parent.push_back(static_cast<std::int64_t>(parent.size()));
            return index.insert(name, static_cast<std::int64_t>(parent.size() - 1)).value();
        };
        for (const KxObsStationRecord& station : data.GetStations()) {
            const std::int64_t s = id(station.name);
            for (const KxObsTarget& t : station.targets)
                parent[AnalysisFind(parent, id(t.name))] = AnalysisFind(parent, s);
        }
        benchmark::DoNotOptimize(parent);
    }
}

KxObsData& AnalysisLevelling()
{
    static KxObsData data;
    if (data.GetStationCount() == 0) {
        KxRecordingFeedback feedback;
        for (int p = 0; p < kAnalysisPairs; ++p) {
            KxObsStationRecord station{QStringLiteral("N%1").arg(p), QString(), {}};
            for (int r = 0; r < 2; ++r) {
                KxObsTarget target;
                target.name = QStringLiteral("N%1").arg(p + 1);
                target.flags = kxObsDistance | kxObsHeight;
                target.e = 40;
                target.dH = 0.5 + 0.0001 * r;
                target.sigmaE = -2;
                station.targets.append(target);
            }
            data.AddStation(station, true, feedback);
        }
    }
    return data;
}

void BM_AnalysisClosures(benchmark::State& state)
{
    const KxObsData& data = AnalysisLevelling();
    for (auto _ : state) {
        KxHeightClosures closures;
        KxRecordingFeedback feedback;
        benchmark::DoNotOptimize(closures.Build(data, true, feedback));
    }
}

void BM_AnalysisClosuresPeerHashPairs(benchmark::State& state)
{
    const KxObsData& data = AnalysisLevelling();
    for (auto _ : state) {
        QHash<QString, qsizetype> names;
        QHash<std::pair<qsizetype, qsizetype>, double> sums;
        const auto id = [&](const QString& name) { return names.insert(name, names.value(name, names.size())).value(); };
        for (const KxObsStationRecord& station : data.GetStations()) {
            const qsizetype s = id(station.name);
            for (const KxObsTarget& t : station.targets) {
                const qsizetype g = id(t.name);
                sums[{std::min(s, g), std::max(s, g)}] += t.dH;
            }
        }
        benchmark::DoNotOptimize(sums);
    }
}
class ChainBenchPoints : public KxObsPoints
{
public:
    explicit ChainBenchPoints(int stations)
    {
        for (int i = 0; i < stations; ++i)
            m_index.insert(QStringLiteral("K%1").arg(i), i);
    }
    static KxPoint Known(std::int64_t i) { return KxPoint(100.0 * double(i), -60); }
    std::int64_t PointCount() const override { return m_index.size(); }
    std::int64_t FindPoint(const QString& name) const override { return m_index.value(name, -1); }
    QString PointName(std::int64_t index) const override { return QStringLiteral("K%1").arg(index); }
    std::int64_t NetIndex(std::int64_t) const override { return -1; }
    KxPoint3D Position(std::int64_t index) const override { return KxPoint3D(Known(index).x, Known(index).y, 100); }
    bool HasUniqueNames() const override { return true; }

private:
    QHash<QString, std::int64_t> m_index;
};

KxObsTarget ChainBenchSight(const QString& name, KxPoint from, KxPoint to)
{
    KxObsTarget t;
    t.name = name;
    t.flags = kxObsDistance | kxObsDirection;
    t.e = from.DistTo(to);
    t.hz = KxObsStation::BearingGon(from, to);
    t.sigmaE = 0.003;
    t.sigmaHz = 0.0003;
    return t;
}

void BM_AnalysisChaining(benchmark::State& state)
{
    const int count = int(state.range(0));
    const ChainBenchPoints points(count);
    KxObsData data(&points);
    KxRecordingFeedback feedback;
    for (int s = 0; s < count; ++s) {
        const KxPoint at(100.0 * s, 0);
        KxObsStationRecord station{QStringLiteral("S%1").arg(s), QString(), {}};
        station.targets.append(ChainBenchSight(QStringLiteral("K%1").arg(s), at, ChainBenchPoints::Known(s)));
        for (int u = s; u < s + 3; ++u)
            station.targets.append(ChainBenchSight(QStringLiteral("U%1").arg(u), at, KxPoint(100.0 * u + 50, 40)));
        data.AddStation(station, true, feedback);
    }
    for (auto _ : state) {
        QList<KxObsStation> stations = KxStationChaining::Stations(data, &points);
        benchmark::DoNotOptimize(KxStationChaining::Reposition(stations, data, points, KxObsStation::kPlan));
    }
}
} // namespace

BENCHMARK(BM_AnalysisChaining)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisCategories)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisCategoriesPeerHashUnionFind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisClosures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisClosuresPeerHashPairs)->Unit(benchmark::kMillisecond);
