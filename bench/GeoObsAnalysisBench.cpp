// The analyses of the observations at network scale, each beside a peer in the same run: the category and
// network table of 5*10^4 stations of 4 targets over 10^5 names (sorted under the project's name rule, networks
// joined and numbered consecutively) against a hash of the names with a plain union-find over them; the height
// closures of 10^5 levelled legs in 5*10^4 repeated pairs along a chain, against a hash accumulation of the legs
// by unordered point pair.
// Goals: the table within 10 times the hash union-find; the closures within 10 times the accumulation.

#include "obs/KxObsData.h"
#include "obsanalysis/KxHeightClosures.h"
#include "obsanalysis/KxPointCategories.h"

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
} // namespace

BENCHMARK(BM_AnalysisCategories)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisCategoriesPeerHashUnionFind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisClosures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisClosuresPeerHashPairs)->Unit(benchmark::kMillisecond);
