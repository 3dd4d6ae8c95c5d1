// The groups of the equal-point tasks for 10^5 points on a 1 m grid, every tenth of them doubled 2 cm away under
// its own name (10^4 groups of two): the equal-names groups with their list rows, and the equal-positions groups
// (a sweep over the points sorted by east, not all pairs). The peers are the store's own searches the tasks start
// from: the indices of the multiple names, and the copies of the points at equal positions (KxPointReports); the
// tasks add their working store, the group heads and the list rows. The names peer only walks a kept name order,
// while the task copies 2 * 10^4 points in name order and formats their rows. Goals: names at most 150 times its
// peer (measured 48 to 129 on a loaded machine), positions at most 2 times (measured 0.6 to 1.9).

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "ptnames/KxEqualPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxBenchReporter.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr std::int64_t kEqualSide = 316;
constexpr std::int64_t kEqualGroups = (kEqualSide * kEqualSide + 9) / 10;

void FillEqualProject(KxCoorBase& project)
{
    KxPointArray* store = project.GetPointArray();
    project.LockView(1);
    store->InitFastLoad();
    for (std::int64_t k = 0; k < kEqualSide * kEqualSide; ++k) {
        const QString name = QString::number(k).rightJustified(16, u' ');
        const auto* text = reinterpret_cast<const char16_t*>(name.utf16());
        const double x = 1000.0 + double(k % kEqualSide);
        const double y = 2000.0 + double(k / kEqualSide);
        store->AddPoint(text, x, y, 100.0, 7, nullptr, nullptr);
        if (k % 10 == 0) store->AddPoint(text, x + 0.02, y, 100.01, 7, nullptr, nullptr);
    }
    KxRecordingFeedback feedback;
    store->FinishFastLoad(feedback);
    project.LockView(0);
}

KxCoorBase& EqualProject()
{
    static std::unique_ptr<KxCoorBase> project = [] {
        auto made = std::make_unique<KxCoorBase>();
        FillEqualProject(*made);
        return made;
    }();
    return *project;
}

bool EqualBenchAgree()
{
    KxEqualPoints names(EqualProject(), KxEqualPoints::kNames);
    const bool built = names.BuildFromMultipleNames();
    const std::int64_t nameGroups = names.GroupByName();
    KxEqualPoints positions(EqualProject(), KxEqualPoints::kPositions);
    const std::int64_t positionGroups = positions.GroupByPosition(0.05, -1.0, 0, 0);
    if (!built || nameGroups != kEqualGroups || positionGroups != kEqualGroups) {
        std::fprintf(stderr, "groups: names %lld, positions %lld, expected %lld\n", (long long)nameGroups,
                     (long long)positionGroups, (long long)kEqualGroups);
        return false;
    }
    return true;
}

void BM_EqualNameGroups(benchmark::State& state)
{
    for (auto _ : state) {
        KxEqualPoints task(EqualProject(), KxEqualPoints::kNames);
        task.BuildFromMultipleNames();
        task.GroupByName();
        benchmark::DoNotOptimize(task.GetRows().size());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kEqualGroups);
}
BENCHMARK(BM_EqualNameGroups)->Unit(benchmark::kMillisecond);

void BM_EqualPosGroups(benchmark::State& state)
{
    for (auto _ : state) {
        KxEqualPoints task(EqualProject(), KxEqualPoints::kPositions);
        benchmark::DoNotOptimize(task.GroupByPosition(0.05, -1.0, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * kEqualSide * kEqualSide);
}
BENCHMARK(BM_EqualPosGroups)->Unit(benchmark::kMillisecond);

/// The peer of the names groups: the store's indices of the points of multiple names.
void BM_StoreMultipleNames(benchmark::State& state)
{
    KxPointArray* store = EqualProject().GetPointArray();
    std::vector<std::int64_t> indices(static_cast<std::size_t>(2 * kEqualGroups));
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetMultipleNames(indices.data()));
    state.SetItemsProcessed(state.iterations() * kEqualSide * kEqualSide);
}
BENCHMARK(BM_StoreMultipleNames)->Unit(benchmark::kMillisecond);

/// The peer of the positions groups: the store's copies of the points at equal positions.
void BM_StoreNearPosPoints(benchmark::State& state)
{
    KxPointArray result(200, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(KxPointReports(*EqualProject().GetPointArray()).GetNearPosPoints(0.05, -1.0, &result, 0, 0));
    state.SetItemsProcessed(state.iterations() * kEqualSide * kEqualSide);
}
BENCHMARK(BM_StoreNearPosPoints)->Unit(benchmark::kMillisecond);

class EqualReporter : public KxBenchReporter
{
    void Summary() override
    {
        const auto names = Time("BM_EqualNameGroups");
        const auto positions = Time("BM_EqualPosGroups");
        const auto namesPeer = Time("BM_StoreMultipleNames");
        const auto positionsPeer = Time("BM_StoreNearPosPoints");
        if (names && namesPeer && *namesPeer > 0)
            std::printf("names groups / the store's multiple names: %.2f\n", *names / *namesPeer);
        if (positions && positionsPeer && *positionsPeer > 0)
            std::printf("positions groups / the store's points at equal positions: %.2f\n",
                        *positions / *positionsPeer);
        std::printf("goals: names <= 150, positions <= 2\n");
    }
};
} // namespace

int main(int argc, char** argv)
{
    EqualReporter reporter;
    return KxBenchMain(argc, argv, EqualBenchAgree, reporter);
}
