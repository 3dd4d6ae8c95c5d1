// Renaming every point of a project by the name mask "PP_<N>" (checks, duplicate test on the cut names, one
// renaming record of 80 bytes per point in the undo memory) for 10^5 and 10^6 points; the peer is the project's
// bare renaming of the same points to the same names with its record. The equal-positions task on 10^5 and 10^6
// points in a north-south corridor 100 km long and 50 m wide (every tenth point doubled 2 cm east): a sweep by
// east meets about n / 1000 points per point there. Goals: both grow linearly (10^6 / 10^5 at most 12), the
// renaming at most 3 times its peer.
// Measured on one core (Release, medians of 3, two runs with the programs' heap settings; earlier in brackets):
// the bare renaming 7.2 -> 76..79 ms, growth 10.5 to 10.9 (15.1 -> 241 ms, 15.9): the names sort by packed keys in
// linear passes and the large record's block is reused. The mask 16.4 -> 169..171 ms, growth 10.3 to 10.4 (47 ->
// 630 ms, 13.3), 2.17 to 2.21 times its peer (2.61). Equal positions in the corridor 8.7..9.4 -> 118..120 ms,
// growth 12.8 to 13.5 (11.0..12.4 -> 168..190 ms, 14.6 to 15.5 before the window's table of rows kept at most an
// eighth of its entries taken, looked up by small tags, and the group copies fetched every line of a point early;
// earlier 23.4..24.3 -> 334..341 ms, 13.8 to 14.4; 27.4..28.6 -> 401..458 ms before the search kept only its
// window of rows in a table; 37 -> 660 ms, 17.8): at 10^6 the window holds some 1,100 rows, and each further step
// of a probe cost about as much as the lookup. What still grows faster than the points are the passes that read
// the project's store in the east order (the reading of the points, 0.8 -> 18 ms, and the copies of the groups)
// and the window's data that the search reads once more where the points leave it: at 10^5 the store lies in the
// last-level cache and the window in the first-level one, at 10^6 neither does.

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "ptnames/KxEqualPoints.h"
#include "ptnames/KxRenumberNames.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxBenchReporter.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr std::int64_t kColumns = 100; // 0.5 m apart across the corridor

/// n points named 1 .. n: with corridor, kColumns per row across 50 m, the rows spread over 100 km with a
/// shifted offset each, and every tenth point doubled 2 cm east; otherwise a square grid of 1 m.
std::unique_ptr<KxCoorBase> MakeProject(std::int64_t n, bool corridor)
{
    auto project = std::make_unique<KxCoorBase>();
    KxPointArray* store = project->GetPointArray();
    project->LockView(1);
    store->InitFastLoad();
    const std::int64_t rows = n / kColumns;
    std::int64_t number = 0;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t row = k / kColumns;
        const double x =
            corridor ? 0.5 * double(k % kColumns) + 0.5 * double((row * 7919) % 1000) / 1000.0 : double(k % 1000);
        const double y = corridor ? 100000.0 * double(row) / double(rows) : double(k / 1000);
        const QString name = QString::number(++number).rightJustified(16, u' ');
        store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 1000.0 + x, 2000.0 + y, 100.0, 7, nullptr,
                        nullptr);
        if (!corridor || k % 10) continue;
        const QString twin = QString::number(++number).rightJustified(16, u' ');
        store->AddPoint(reinterpret_cast<const char16_t*>(twin.utf16()), 1000.02 + x, 2000.0 + y, 100.0, 7, nullptr,
                        nullptr);
    }
    KxRecordingFeedback feedback;
    store->FinishFastLoad(feedback);
    project->LockView(0);
    return project;
}

KxCoorBase& Project(std::int64_t n, bool corridor)
{
    static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<KxCoorBase>> projects;
    auto& project = projects[{n, corridor}];
    if (!project) project = MakeProject(n, corridor);
    return *project;
}

KxRenumberNames::Options MaskOptions()
{
    KxRenumberNames::Options options;
    options.mode = KxRenumberNames::kNameMask;
    options.mask = QStringLiteral("PP_<N>");
    return options;
}

bool RenameBenchAgrees()
{
    KxCoorBase& project = Project(1000000, false);
    KxRecordingFeedback feedback;
    KxRenumberNames renumber(project, feedback);
    const QString last = project.GetPointName(999999, 0);
    if (!renumber.Run(MaskOptions(), 2) || project.GetPointName(999999, 0) != QStringLiteral("PP_") + last) {
        std::fprintf(stderr, "the mask did not rename the points\n");
        return false;
    }
    // One record for the run, and it restores every old name.
    const bool undone = project.Undo() == 1 && project.GetPointName(999999, 0) == last && project.CanUndo() == 0;
    if (!undone) std::fprintf(stderr, "one undo step did not restore the names\n");
    KxEqualPoints positions(Project(100000, true), KxEqualPoints::kPositions);
    const std::int64_t groups = positions.GroupByPosition(0.05, -1.0, 0, 0);
    if (groups != 10000) std::fprintf(stderr, "corridor groups %lld, expected 10000\n", (long long)groups);
    return undone && groups == 10000;
}

void BM_RenameByMask(benchmark::State& state)
{
    KxCoorBase& project = Project(state.range(0), false);
    KxRecordingFeedback feedback;
    for (auto _ : state) {
        KxRenumberNames renumber(project, feedback);
        benchmark::DoNotOptimize(renumber.Run(MaskOptions(), 2));
        state.PauseTiming();
        project.Undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenameByMask)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The peer: the project's renaming of the same points to the same names, with its record.
void BM_ProjectSetNames(benchmark::State& state)
{
    KxCoorBase& project = Project(state.range(0), false);
    std::vector<std::int64_t> points;
    QStringList names;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        points.push_back(i);
        names << QStringLiteral("PP_") + project.GetPointName(i, 0);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(project.SetNames(points, names, 1));
        state.PauseTiming();
        project.Undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProjectSetNames)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EqualPositionsCorridor(benchmark::State& state)
{
    KxCoorBase& project = Project(state.range(0) * 10 / 11, true);
    for (auto _ : state) {
        KxEqualPoints task(project, KxEqualPoints::kPositions);
        benchmark::DoNotOptimize(task.GroupByPosition(0.05, -1.0, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EqualPositionsCorridor)->Arg(110000)->Arg(1100000)->Unit(benchmark::kMillisecond)->Iterations(1);

class RenameReporter : public KxBenchReporter
{
    void Ratio(const char* what, const std::string& a, const std::string& b)
    {
        const auto ta = Time(a), tb = Time(b);
        if (ta && tb && *tb > 0) std::printf("%s: %.2f\n", what, *ta / *tb);
    }
    void Summary() override
    {
        Ratio("rename by mask 10^6 / 10^5", "BM_RenameByMask/1000000/iterations:3",
              "BM_RenameByMask/100000/iterations:3");
        Ratio("rename by mask / its peer at 10^6", "BM_RenameByMask/1000000/iterations:3",
              "BM_ProjectSetNames/1000000/iterations:3");
        Ratio("equal positions in the corridor 10^6 / 10^5", "BM_EqualPositionsCorridor/1100000/iterations:1",
              "BM_EqualPositionsCorridor/110000/iterations:1");
        std::printf("goals: growth <= 12, rename <= 3 times its peer\n");
    }
};
} // namespace

int main(int argc, char** argv)
{
    RenameReporter reporter;
    return KxBenchMain(argc, argv, RenameBenchAgrees, reporter);
}
