// The point stack's one-by-one run ("&Mehrfache Einzelpunkte") over the 10 000 ticked new points of a synthetic
// survey against a plain loop of the point stack engine over the same points in name order, in the same run. The
// survey: 400 given stations on a 100 m grid, each oriented by a direction to its neighbour; every new point lies
// in a grid cell and is observed (distance, direction, height difference; exact values, each station's circle
// turned by its own offset) from two corners of its cell. The run takes the best next point from its priority
// structure, files the result and updates its row; the loop computes and adds each result to its array. Goal: the
// run at most 1.5 times the loop. Measured (release, one pinned core, medians of 3): 1339 ms against 1112 ms (1.20);
// 3538 ms (3.22) while the model's view of the stations forgot its look-ups at every filing (the point array then
// rebuilt its name table for each point) and the stations of each point were gathered twice.

#include "../Kx_Geo/tests/KxMultiPtProjectDouble.h"
#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"
#include "obs/KxObsTarget.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "ptstack/KxPointStackCalc.h"
#include "ptstack/KxPointStackObsView.h"
#include "ptstack/KxPointStackRuns.h"
#include "ptstack/PtStack.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QList>
#include <QString>

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
constexpr int kRunGrid = 20;        // stations per side
constexpr double kRunSpacing = 100; // m
constexpr int kRunPoints = 10000;
constexpr double kRunRho = 63.66197723;

QString RunStation(int i, int j)
{
    return QStringLiteral("S%1_%2").arg(i).arg(j);
}
QString RunPoint(int k)
{
    return QStringLiteral("N%1").arg(k, 5, 10, QLatin1Char('0'));
}

/// Answers every question with its first button: "&Weiter" when a check of the engine switches an observation off
/// (a sight that nearly touches the circle of another distance can pull the first position off by decimetres).
class RunFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    using KxFeedback::Ask;
    void Note(const QString&, const QString&) override {}
};

struct RunTruth
{
    QString name;
    double x, y, z;
};

/// The survey's truth and its stations (name, targets) in station order.
struct RunSurvey
{
    QList<RunTruth> given;
    QList<RunTruth> points;
    QList<KxObsStationRecord> stations;

    RunSurvey()
    {
        std::uint64_t state = 108;
        const auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(state >> 11) / 9007199254740992.0;
        };
        QHash<QString, qsizetype> stationOf;
        QList<double> offsets;
        for (int i = 0; i < kRunGrid; ++i)
            for (int j = 0; j < kRunGrid; ++j) {
                given.append({RunStation(i, j), 1000 + i * kRunSpacing, 5000 + j * kRunSpacing, 100 + 5 * next()});
                stationOf.insert(given.last().name, stations.size());
                stations.append({given.last().name, QString(), {}});
                offsets.append(400 * next());
            }
        const auto sight = [&](qsizetype s, const RunTruth& to, bool distance) {
            const RunTruth& from = given[s];
            KxObsTarget t;
            t.name = to.name;
            t.flags = kxObsDirection | kxObsHeight | (distance ? kxObsDistance : 0u) | kxObsSigmas;
            t.e = std::hypot(to.x - from.x, to.y - from.y);
            t.hz = std::fmod(std::atan2(to.x - from.x, to.y - from.y) * kRunRho + 400 + offsets[s], 400.0);
            t.dH = to.z - from.z;
            t.sigmaE = 0.003;
            t.sigmaHz = 0.0003;
            t.sigmaDH = 0.005;
            stations[s].targets.append(t);
        };
        for (qsizetype s = 0; s < given.size(); ++s) {
            const int i = int(s) / kRunGrid;
            const int j = int(s) % kRunGrid;
            sight(s, given[stationOf.value(RunStation(i, j + 1 < kRunGrid ? j + 1 : j - 1))], false);
        }
        for (int k = 0; k < kRunPoints; ++k) {
            const int i = int(next() * (kRunGrid - 1));
            const int j = int(next() * (kRunGrid - 1));
            const RunTruth p{RunPoint(k), 1000 + (i + 0.1 + 0.8 * next()) * kRunSpacing,
                             5000 + (j + 0.1 + 0.8 * next()) * kRunSpacing, 100 + 5 * next()};
            points.append(p);
            sight(stationOf.value(RunStation(i, j)), p, true);
            sight(stationOf.value(RunStation(i + 1, j + 1)), p, true);
        }
    }
};

const RunSurvey& Survey()
{
    static const RunSurvey survey;
    return survey;
}

/// The survey as a project: the given points in the project, the stations in the facade, the model built with
/// every new point ticked for its position.
struct RunProject
{
    KxMultiPtProjectDouble project;
    KxGeoFacade geo{project};
    RunFeedback feedback;
    KxMultiPtMerge merge{project, feedback};
    std::unique_ptr<KxPointStackCalc> calc;

    RunProject()
    {
        for (const RunTruth& p : Survey().given)
            project.Add(p.name, 7, p.x, p.y, p.z);
        for (const KxObsStationRecord& s : Survey().stations)
            geo.ReplaceObsStation(-1, s, -1, 0);
        calc = std::make_unique<KxPointStackCalc>(project, geo, merge, nullptr, KxCoreServices::Get(), feedback);
        calc->Build(false);
        calc->mode = KxPointStackCalc::kModePosition;
        calc->CheckComputable();
    }
};

void BM_PointStackRunIndividually(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<RunProject>();
        state.ResumeTiming();
        KxPointStackRuns runs(*run->calc);
        benchmark::DoNotOptimize(runs.CalcIndividually());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PointStackRunIndividually)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The peer: the engine over the same points in name order, with the same observations (the stations that name
/// the point, over the array of the points), each result added to the array so that it is known to the points after
/// it, as in the run.
void BM_PtStackCalculateLoop(benchmark::State& state)
{
    const double tolerances[2] = {0.3, 0.6};
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<RunProject>();
        KxPointArray& points = run->calc->Working();
        KxPointStackObsView view(run->geo.GetObsData(), points, nullptr);
        state.ResumeTiming();
        for (const RunTruth& p : Survey().points) {
            KxObsTable plain;
            KxObsTable working;
            PTSTACKPOS result;
            PTSTACKSTAT stat;
            if (!PtStack::Calculate(p.name, points, view.DataFor(p.name), nullptr, plain, working, 0, 0, result, 3,
                                    stat, 1, nullptr, tolerances, KxFeedback::Silent()))
                continue;
            int mode = 0;
            points.AddPoint(reinterpret_cast<const char16_t*>(p.name.utf16()), 3, result.x1, result.y1, 0, nullptr,
                            nullptr, -1, &mode, 1);
            view.PointFiled(p.name);
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PtStackCalculateLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The run computes every new point within 1 mm of its truth.
bool PointStackRunComputes()
{
    RunProject run;
    KxPointStackRuns runs(*run.calc);
    const std::int64_t computed = runs.CalcIndividually();
    if (computed != kRunPoints) {
        std::fprintf(stderr, "the run computes %lld of %d points (%lld rows, %lld ticked)\n", (long long)computed,
                     kRunPoints, (long long)run.calc->Rows().size(), (long long)run.calc->TickedCount());
        return false;
    }
    for (const RunTruth& p : Survey().points) {
        const std::int64_t index = run.calc->Working().GetIndex(reinterpret_cast<const char16_t*>(p.name.utf16()));
        double x = 0, y = 0, z = 0;
        if (index < 0 || (run.calc->Working().GetPoint(index, &x, &y, &z) & 3) != 3 ||
            std::hypot(x - p.x, y - p.y) > 0.001) {
            std::fprintf(stderr, "%s is not computed\n", qPrintable(p.name));
            return false;
        }
    }
    return true;
}

class PointStackRunReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("run one by one / plain engine loop (goal: at most 1.5)",
                   "BM_PointStackRunIndividually/iterations:3", "BM_PtStackCalculateLoop/iterations:3");
    }
};
} // namespace

int main(int argc, char** argv)
{
    PointStackRunReporter reporter;
    return KxBenchMain(argc, argv, PointStackRunComputes, reporter);
}
