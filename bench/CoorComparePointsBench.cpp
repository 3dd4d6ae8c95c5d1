// The comparison of the points of two projects ("Liste > Vergleiche > Punkte...") without list, vectors or renaming:
// the pairing alone, by equal names and by equal or best position (2 cm), on two surveys of 10^5 and 10^6 points
// uniform over a square at one point per 10 m². The second survey holds the same points 1 to 9 mm away, every tenth
// of them missing and as many others under new names. Goals: by position, 10^6 against 10^5 at most 12 (a grid or
// index of candidates, not a scan per point); by name, at most 2 times a hash join of the same names in the same
// run (std::unordered_map over the trimmed names gathered beforehand; the names of each survey are unique).
// Without a list the pairs were read point by point with names, codes and distances for nothing; they are now only
// counted. Measured on one core (Release, medians of 3, two runs with the programs' heap settings): by name 0.95 to
// 1.08 times the hash join at 10^5 (before 1.56) and 0.42 to 0.47 at 10^6; by position 12.0..12.3 -> 161..165 ms,
// growth 13.4 in both (before 13.1), which the search of the partners sets: std::hypot of each partner found and
// its answer (13 %), and its arrays (40 bytes of query per point), which no longer fit the caches at 10^6.

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "ptcompare/KxPointComparison.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
/// The user slot that holds the pairing.
constexpr int kCompareSlot = 2;

struct ComparePair
{
    std::unique_ptr<KxCoorBase> first;
    std::unique_ptr<KxCoorBase> second;
    /// The trimmed names of both stores in their order, gathered once for the hash join.
    std::vector<std::u16string> firstNames;
    std::vector<std::u16string> secondNames;
};

std::vector<std::u16string> NamesOf(KxPointArray& store);

void FillCompareProject(KxCoorBase& project, const std::vector<std::pair<QString, std::pair<double, double>>>& points)
{
    KxPointArray* store = project.GetPointArray();
    project.LockView(1);
    store->InitFastLoad();
    for (const auto& [name, position] : points) {
        const QString field = name.rightJustified(KxPointArray::kNameLength, u' ');
        store->AddPoint(reinterpret_cast<const char16_t*>(field.utf16()), position.first, position.second, 100.0, 7,
                        nullptr, nullptr);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    project.LockView(0);
}

const ComparePair& Surveys(std::int64_t count)
{
    static std::map<std::int64_t, ComparePair> made;
    ComparePair& pair = made[count];
    if (pair.first) return pair;
    const double side = std::sqrt(10.0 * static_cast<double>(count));
    std::mt19937_64 random(104);
    std::uniform_real_distribution<double> coordinate(0.0, side), shift(-0.006, 0.006);
    std::vector<std::pair<QString, std::pair<double, double>>> first, second;
    for (std::int64_t k = 0; k < count; ++k) {
        const double x = 3500000.0 + coordinate(random), y = 5400000.0 + coordinate(random);
        first.push_back({QString::number(k + 1), {x, y}});
        if (k % 10 == 0) continue;
        const QString name = k % 10 == 5 ? QStringLiteral("N%1").arg(k + 1) : QString::number(k + 1);
        second.push_back({name, {x + shift(random), y + shift(random)}});
    }
    pair.first = std::make_unique<KxCoorBase>();
    pair.second = std::make_unique<KxCoorBase>();
    FillCompareProject(*pair.first, first);
    FillCompareProject(*pair.second, second);
    pair.firstNames = NamesOf(*pair.first->GetPointArray());
    pair.secondNames = NamesOf(*pair.second->GetPointArray());
    return pair;
}

std::int64_t ComparePairs(std::int64_t count, int method)
{
    const ComparePair& surveys = Surveys(count);
    KxPointComparison::Options options;
    options.method = method;
    options.list = 0;
    KxPointComparison comparison(*surveys.first, nullptr, kCompareSlot);
    comparison.Run(*surveys.second, options, KxFeedback::Silent());
    return comparison.GetPairCount();
}

/// The names of a store, trimmed, in its order.
std::vector<std::u16string> NamesOf(KxPointArray& store)
{
    std::vector<std::u16string> names;
    names.reserve(static_cast<std::size_t>(store.GetCount()));
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        const QString name = store.GetName(k).trimmed();
        names.emplace_back(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<std::size_t>(name.size()));
    }
    return names;
}

std::int64_t HashJoinPairs(std::int64_t count)
{
    const ComparePair& surveys = Surveys(count);
    const std::vector<std::u16string>& first = surveys.firstNames;
    const std::vector<std::u16string>& second = surveys.secondNames;
    std::unordered_map<std::u16string, std::int64_t> index;
    index.reserve(first.size());
    for (std::size_t k = 0; k < first.size(); ++k)
        index.emplace(first[k], static_cast<std::int64_t>(k));
    std::int64_t pairs = 0;
    for (const std::u16string& name : second)
        pairs += index.count(name) ? 1 : 0;
    return pairs;
}

void BM_ComparePointsByName(benchmark::State& state)
{
    Surveys(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComparePairs(state.range(0), 0));
}
BENCHMARK(BM_ComparePointsByName)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HashJoinNames(benchmark::State& state)
{
    Surveys(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(HashJoinPairs(state.range(0)));
}
BENCHMARK(BM_HashJoinNames)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ComparePointsByPosition(benchmark::State& state)
{
    Surveys(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComparePairs(state.range(0), 1));
}
BENCHMARK(BM_ComparePointsByPosition)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class CompareReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* size : {"100000", "1000000"})
            PrintRatio(("pairing by name against the hash join at " + std::string(size) + " (at most 2)").c_str(),
                       std::string("BM_ComparePointsByName/") + size + "/iterations:1",
                       std::string("BM_HashJoinNames/") + size + "/iterations:1");
        const auto small = Time("BM_ComparePointsByPosition/100000/iterations:1");
        const auto large = Time("BM_ComparePointsByPosition/1000000/iterations:1");
        if (small && large)
            std::printf("pairing by position: time 10^6 against 10^5: %.2f (at most 12)\n", *large / *small);
    }
};

/// Both pairings and the hash join find the points the second survey keeps under their names (by position also
/// those under new names) on a small pair.
bool ComparisonsAgree()
{
    const std::int64_t count = 2000;
    const std::int64_t byName = ComparePairs(count, 0);
    const std::int64_t byPosition = ComparePairs(count, 1);
    const std::int64_t joined = HashJoinPairs(count);
    const bool agree = byName == count * 8 / 10 && joined == byName && byPosition == count * 9 / 10;
    if (!agree)
        std::fprintf(stderr, "pairs by name %lld, by position %lld, hash join %lld\n", static_cast<long long>(byName),
                     static_cast<long long>(byPosition), static_cast<long long>(joined));
    return agree;
}
} // namespace

int main(int argc, char** argv)
{
    CompareReporter reporter;
    return KxBenchMain(argc, argv, ComparisonsAgree, reporter);
}
