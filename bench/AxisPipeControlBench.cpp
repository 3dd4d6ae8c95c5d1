// The pipe control (KxPipeControl::Compute without list) of 10^4 and 10^5 selected pipe points along a straight
// pipe of 10 km against 10^3 terrain polylines: pieces of 20 m at 1.5 m on either side of the pipe, heights 101 and
// 102 m. Every tenth point is a seam point, whose terrain comes from the crossings of its perpendicular with the
// terrain lines; one point in twenty lies 2.5 m aside and is left out. The peer in the same run is the bare station
// search of the same points on the pipe (KxAxis::GetStation), which every checked point needs.
// Goals: the control grows linearly (time ratio <= 12 per 10x points); its ratio to the peer is shown. Before
// timing, a seam point of the project is checked to get its cover of 2.0 m. Figures: min, median and max of five
// runs.

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axistasks/KxPipeControl.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds one synthetic project per point count and lets the check, the timed control and its peer
// work on it, so that both timings see the same points and options. SeamCoverAgrees uses a project
// of its own size, 1000 points. PipeReporter gathers the time of each repetition under a key of
// function name and argument, and Summary turns these into medians and ratios. The links between
// the parts are the point count, which selects the project, and the key strings, which must match
// the registered benchmarks.
constexpr double kPipeLength = 10000.0;
constexpr int kTerrainPieces = 500;
constexpr double kTerrainOffset = 1.5;
constexpr double kPipeHeight = 99.5;

tag_OBJINFO TypeOf(const char* code)
{
    tag_OBJINFO info;
    info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QLatin1String(code), 1, 0);
    return info;
}

struct PipeProject
{
    KxTestProject project;
    std::unique_ptr<KxAxis> pipe;
    KxPipeControlOptions options;
    std::vector<std::int64_t> points;
};

// Makes the project on the first call for a count and returns the same one afterwards. The
// benchmarks call it ahead of their timed loop, so the building is not in the figures and
// repetitions share the result.
PipeProject& PipeBenchProject(int count)
{
    static std::map<int, std::unique_ptr<PipeProject>> made;
    // A new count gets a null entry here, which the next line tells from a finished project. The
    // reference stays valid because std::map does not move its values when others are added.
    std::unique_ptr<PipeProject>& bench = made[count];
    if (bench) return *bench;
    KxDtmRegisterResources();
    bench = std::make_unique<PipeProject>();
    // The same options later go to Compute, so the types given to points and terrain lines here
    // are the ones the control is told to look for.
    bench->options.seamType = TypeOf("15");
    bench->options.terrainType = TypeOf("4");
    bench->pipe = std::make_unique<KxAxis>(QStringLiteral("Kanal"));
    // The straight runs along x from station 0, so a point's x is its station and its y the
    // distance from the pipe.
    bench->pipe->AddHzElement(0.0, 0.0, 100.0, 0.0, kPipeLength, 0.0, 0.0, 1);
    bench->pipe->AddVtElement(kPipeHeight, kPipeHeight, 0.0, kPipeLength, 0.0, 0.0);
    KxProject& project = *bench->project;
    KxPointArray* store = project.GetPointArray();
    std::int64_t number = 0;
    const auto add = [&](double x, double y, double z, const tag_OBJINFO* info) {
        const std::u16string name = QString::number(++number).rightJustified(16, u' ').toStdU16String();
        return store->AddPoint(name.c_str(), 7u, x, y, z, info, nullptr, -1, nullptr, 1);
    };
    std::vector<std::array<std::int64_t, 2>> pieces;
    for (int k = 0; k < kTerrainPieces; ++k)
        for (const double y : {kTerrainOffset, -kTerrainOffset}) {
            const double z = y > 0.0 ? 101.0 : 102.0;
            // Neighbouring pieces meet at the same place but have their own points: 500 pieces on
            // two sides give 1000 lines and 2000 points.
            pieces.push_back({add(20.0 * k, y, z, nullptr), add(20.0 * k + 20.0, y, z, nullptr)});
        }
    const tag_OBJINFO other = TypeOf("20");
    for (int i = 0; i < count; ++i) {
        // The half step keeps points off the pipe ends and off the terrain joints at multiples of
        // 20 m. With 10000 points the stations are 0.5, 1.5, 2.5 and so on.
        const double x = (i + 0.5) * kPipeLength / count;
        // The sine keeps the other points within 1.9 m of the pipe. Indices such as 19 and 39 are
        // never multiples of 10, so no seam point is among those set aside.
        const double y = i % 20 == 19 ? 2.5 : 1.9 * std::sin(0.37 * i);
        bench->points.push_back(
            add(x, y, kPipeHeight + 0.01 * (i % 7), i % 10 == 0 ? &bench->options.seamType : &other));
    }
    project.LockView(0);
    for (std::size_t k = 0; k < pieces.size(); ++k)
        project.AddNamedTaskPolyline(QStringLiteral("G%1").arg(k), pieces[k].data(), 2, bench->options.terrainType);
    // Only the pipe points are selected. The terrain points stay out, as Compute is called without
    // a list and goes by the selection.
    for (const std::int64_t i : bench->points)
        project.SetPointSel(i, 1);
    return *bench;
}

void BM_PipeControl(benchmark::State& state)
{
    PipeProject& bench = PipeBenchProject(int(state.range(0)));
    for (auto _ : state) {
        // A new control for each pass keeps results of an earlier pass out of the measurement.
        KxPipeControl control(KxFeedback::Silent());
        if (!control.Compute(*bench.project, *bench.pipe, bench.options, nullptr)) {
            state.SkipWithError("the control was refused");
            return;
        }
        benchmark::DoNotOptimize(control.Results().size());
    }
}

void BM_PipeStationPeer(benchmark::State& state)
{
    PipeProject& bench = PipeBenchProject(int(state.range(0)));
    for (auto _ : state) {
        std::int64_t found = 0;
        for (const std::int64_t i : bench.points) {
            const KxPoint3D p = bench.project->GetPoint3D(i);
            double result[2] = {};
            // The station range is the whole pipe and the side limits are those of the control's
            // options, so the search faces the same bounds.
            if (bench.pipe->GetStation(p.x, p.y, 0.0, kPipeLength, bench.options.left, bench.options.right, result,
                                       nullptr) > 0)
                ++found;
        }
        benchmark::DoNotOptimize(found);
    }
}

bool SeamCoverAgrees()
{
    PipeProject& bench = PipeBenchProject(1000);
    KxPipeControl control(KxFeedback::Silent());
    if (!control.Compute(*bench.project, *bench.pipe, bench.options, nullptr)) return false;
    const auto seam = std::find_if(control.Results().begin(), control.Results().end(),
                                   [](const std::unique_ptr<KxPipePoint>& p) { return p->seam; });
    if (seam == control.Results().end()) return false;
    // 101.5 is the mean of the terrain heights 101 and 102 m, which lie equally far from the pipe.
    // Point 0 at 99.5 gives 2.0; point 10 at 99.53 would give 1.97, so the expected value follows
    // the point found.
    const double expected = 101.5 - (*seam)->z;
    if (std::fabs((*seam)->GetCover() - expected) > 1e-9) {
        std::fprintf(stderr, "cover %.9f, expected %.9f\n", (*seam)->GetCover(), expected);
        return false;
    }
    return true;
}

class PipeReporter : public KxBenchReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        KxBenchReporter::ReportRuns(runs);
        // Aggregates and failed runs are left out, so a median rests on real single passes only.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_runs[run.run_name.function_name + "/" + run.run_name.args].push_back(run.GetAdjustedRealTime());
    }

protected:
    void Summary() override
    {
        std::printf("\nmedian (min, max) over the repetitions, ms:\n");
        for (auto& [name, times] : m_runs) {
            // Sorting comes first because front, back and Median rely on ascending order, as do
            // the ratios below.
            std::sort(times.begin(), times.end());
            std::printf("  %-36s %10.2f (%.2f, %.2f)\n", name.c_str(), Median(name), times.front(), times.back());
        }
        std::printf("\n");
        Ratio("pipe control 10^5 / 10^4 points (goal <= 12)", "BM_PipeControl/100000", "BM_PipeControl/10000");
        Ratio("pipe control / station search, 10^4", "BM_PipeControl/10000", "BM_PipeStationPeer/10000");
        Ratio("pipe control / station search, 10^5", "BM_PipeControl/100000", "BM_PipeStationPeer/100000");
    }

private:
    // Expects sorted times. Five runs give the third value, four would give the mean of the second
    // and third; -1 stands for a benchmark without times.
    double Median(const std::string& name) const
    {
        const auto found = m_runs.find(name);
        if (found == m_runs.end() || found->second.empty()) return -1.0;
        const std::vector<double>& times = found->second;
        const std::size_t n = times.size();
        return n % 2 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]);
    }
    void Ratio(const char* label, const std::string& ours, const std::string& peer) const
    {
        const double a = Median(ours), b = Median(peer);
        // If either benchmark was filtered out or failed, its median is -1 and the line is
        // dropped.
        if (a > 0.0 && b > 0.0) std::printf("%s: %.3g\n", label, a / b);
    }

    std::map<std::string, std::vector<double>> m_runs;
};
} // namespace

// One iteration in each of five repetitions yields five separate times per size. A changed name or
// argument must be carried over to the keys in Summary, or its ratio lines vanish without a
// message.
BENCHMARK(BM_PipeControl)->Arg(10000)->Arg(100000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipeStationPeer)->Arg(10000)->Arg(100000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    PipeReporter reporter;
    return KxBenchMain(argc, argv, SeamCoverAgrees, reporter);
}
