// Equal point names made unique for 10^5 points of which every fourth repeats the name of the point before it (the
// separator chosen without a dialog). The peer is the store's own renaming of the same 25 000 points to the same
// names given beforehand; the purge adds the walk of all 10^5 names in name order, a look-up per new name and the
// undo block. Goal: at most 4 times the peer (measured 3.6 on a loaded machine).

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxPurgeNameDecision.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxBenchReporter.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr std::int64_t kPurgePoints = 100000;

/// Point k is named after k, every fourth after the one before it.
void FillPurgeProject(KxCoorBase& project)
{
    KxPointArray* store = project.GetPointArray();
    project.LockView(1);
    store->InitFastLoad();
    for (std::int64_t k = 0; k < kPurgePoints; ++k) {
        const QString name = QString::number(k % 4 == 3 ? k - 1 : k).rightJustified(16, u' ');
        store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 1000.0 + k, 2000.0, 100.0, 7, nullptr,
                        nullptr);
    }
    KxRecordingFeedback feedback;
    store->FinishFastLoad(feedback);
    project.LockView(0);
}

void ConfirmSlash(KxRecordingFeedback& feedback)
{
    feedback.DecideWith([](KxDecision& decision) { return dynamic_cast<KxPurgeNameDecision*>(&decision) != nullptr; });
}

bool PurgeBenchAgree()
{
    KxCoorBase project;
    FillPurgeProject(project);
    KxRecordingFeedback feedback;
    ConfirmSlash(feedback);
    if (!project.PurgeEqualNames(0, feedback) || project.GetMultiPointCount() != 0 ||
        project.GetPointIndex(QStringLiteral("2/1")) < 0) {
        std::fprintf(stderr, "the purge left equal names\n");
        return false;
    }
    return true;
}

void BM_PurgeEqualNames(benchmark::State& state)
{
    KxRecordingFeedback feedback;
    ConfirmSlash(feedback);
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<KxCoorBase>();
        FillPurgeProject(*project);
        state.ResumeTiming();
        if (!project->PurgeEqualNames(0, feedback)) state.SkipWithError("purge failed");
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPurgePoints);
}
BENCHMARK(BM_PurgeEqualNames)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The peer: the store renames the same points to the same names, given beforehand.
void BM_StoreSetNames(benchmark::State& state)
{
    std::vector<char16_t> names;
    std::vector<std::int64_t> indices;
    for (std::int64_t k = 3; k < kPurgePoints; k += 4) {
        const QString name = (QString::number(k - 1) + QStringLiteral("/1")).rightJustified(16, u' ');
        names.insert(names.end(), name.utf16(), name.utf16() + 16);
        indices.push_back(k);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<KxCoorBase>();
        FillPurgeProject(*project);
        state.ResumeTiming();
        project->GetPointArray()->SetNames(names.data(), indices.data(), static_cast<std::int64_t>(indices.size()));
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPurgePoints);
}
BENCHMARK(BM_StoreSetNames)->Unit(benchmark::kMillisecond)->Iterations(3);

class PurgeReporter : public KxBenchReporter
{
    void Summary() override
    {
        const auto purge = Time("BM_PurgeEqualNames/iterations:3");
        const auto peer = Time("BM_StoreSetNames/iterations:3");
        if (purge && peer && *peer > 0) std::printf("purge / the store's renaming: %.2f\n", *purge / *peer);
        std::printf("goal: <= 4\n");
    }
};
} // namespace

int main(int argc, char** argv)
{
    PurgeReporter reporter;
    return KxBenchMain(argc, argv, PurgeBenchAgree, reporter);
}
