// The alignments kind of a site plan: a 50 km alignment of 10^3 and 10^4 elements (straights and arcs of four times
// their chord, turning left and right in turn) with station marks every 20 m, drawn at 1 : 1000 by the alignment
// builder (BM_AxesBuilder); the peer asks the alignment model for the positions at the builder's chord stations -
// both ends of every element (an arc is one bulged segment) and the marks (BM_ModelPositions).
//
// Goals: the builder at most 12x from 10^3 to 10^4 elements, and at most 3x the peer in the same run. The model
// computes the extents of its elements at the first draw and keeps them, so BM_AxesBuilder times the draws after one
// untimed draw, and BM_AxesBuilderFirstDraw times the first draw of a fresh alignment (no goal). Before timing, the
// builder's line must hold a vertex or an arc per element.

#include "api/KxPlanAxis.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawDesc.h"
#include "plangen/KxPlanAxOptsParams.h"
#include "plangen/KxPlanAxesBuilder.h"
#include "plangen/KxPlanAxesParams.h"
#include "plangen/KxPlanBuild.h"
#include "plangen/KxPlanGeometry.h"
#include "plangen/KxPlanSettings.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace dtmaxisplanbench
{
constexpr double kLength = 50000.0;
constexpr double kScale = 0.001;
constexpr double kMarkStep = 20.0;

/// A project holding the one alignment of n elements, its main description with the station marks.
struct Fixture
{
    explicit Fixture(std::int64_t n)
    {
        auto facade = std::make_unique<KxAxesFacade>(&project);
        axes = facade.get();
        project.SetFacade(KxCoorFacadeKind::Axes, std::move(facade));
        const double chord = kLength / double(n);
        auto axis = std::make_unique<KxAxis>(QStringLiteral("BENCH"));
        double station = 0.0;
        for (std::int64_t i = 0; i < n; ++i) {
            const double y1 = (i % 2) ? chord : 0.0;
            const double y2 = (i % 2) ? 0.0 : chord;
            const double radius = (i % 2) ? 0.0 : ((i / 2) % 2 ? 4.0 : -4.0) * chord;
            axis->AddLineOrArc(chord * double(i), y1, chord * double(i + 1), y2, station, radius, 0);
            double s1 = 0.0;
            axis->GetElementMinMaxStation(axis->GetHzElementCount() - 1, &s1, &station);
        }
        axes->AddAxis(std::move(axis), 0);
        std::vector<double> marks;
        for (double s = 0.0; s <= station; s += kMarkStep)
            marks.push_back(s);
        plan = axes->GetPlanAxis(0);
        plan->SetMainDrawInfo(QStringLiteral("1|0.000|0.000|%1|0|0|+||1||0|1").arg(station, 0, 'f', 3), marks);
        geometry = KxPlanGeometry{-10.0, -10.0, kLength + 20.0, 2.0 * chord + 20.0, 0.0, kScale};
    }

    std::unique_ptr<KxDrawSheet> Sheet() const
    {
        const auto params = geometry.SheetParams();
        auto sheet = std::make_unique<KxDrawSheet>(params[6], params[7], nullptr, kSheetSitePlan, QStringLiteral("B"));
        sheet->Start(params.data(), 0, 1, 1);
        return sheet;
    }
    int Draw(KxDrawSheet& sheet)
    {
        KxPlanBuild build{project, sheet, geometry,      geometry.PlanRect(), KxPlanSettings(),
                          points,  lines, QStringList(), QString(),           KxFeedback::Silent()};
        return KxPlanAxesBuilder(build, KxPlanAxesParams(), KxPlanAxOptsParams()).Draw(0.0, 100.0, nullptr);
    }
    /// The model's positions at the stations the builder asks for.
    double Positions() const
    {
        const double chordTolerance = 8e-5 / kScale;
        double sum = 0.0;
        double point[2], tangent[2];
        const std::int64_t count = plan->GetHzElementCount();
        for (std::int64_t e = 0; e < count; ++e) {
            KxPlanAxis::Element element;
            plan->GetHzElement(e, element);
            for (const double s : {element.s1, element.s2}) {
                plan->GetPosition(s, 0.0, point, tangent);
                sum += point[0];
            }
            // Arcs are single bulged segments; transitions (none here) go in chords.
            if (element.kind == KxPlanAxis::kTransition) {
                const double k = std::max(std::fabs(element.k1), std::fabs(element.k2));
                const double step = std::sqrt(chordTolerance / k);
                for (double s = element.s1 + step; s < element.s2; s += step) {
                    plan->GetPosition(s, 0.0, point, tangent);
                    sum += point[0];
                }
            }
        }
        for (const double s : plan->GetDrawInfoStations(0)) {
            plan->GetPosition(s, 0.0, point, tangent);
            sum += point[0];
        }
        return sum;
    }

    KxCoorBase project;
    KxAxesFacade* axes = nullptr;
    std::unique_ptr<KxPlanAxis> plan;
    KxPlanGeometry geometry;
    std::vector<PlanPointType> points;
    std::vector<PlanLineType> lines;
};

void BM_AxesBuilder(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    {
        std::unique_ptr<KxDrawSheet> first = fixture.Sheet();
        fixture.Draw(*first);
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<KxDrawSheet> sheet = fixture.Sheet();
        state.ResumeTiming();
        benchmark::DoNotOptimize(fixture.Draw(*sheet));
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AxesBuilder)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_AxesBuilderFirstDraw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<Fixture>(state.range(0));
        std::unique_ptr<KxDrawSheet> sheet = fixture->Sheet();
        state.ResumeTiming();
        benchmark::DoNotOptimize(fixture->Draw(*sheet));
        state.PauseTiming();
        sheet.reset();
        fixture.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AxesBuilderFirstDraw)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ModelPositions(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.Positions());
}
BENCHMARK(BM_ModelPositions)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The builder draws one line through all elements: at least one vertex per element.
bool BuilderDraws()
{
    Fixture fixture(1000);
    std::unique_ptr<KxDrawSheet> sheet = fixture.Sheet();
    if (!fixture.Draw(*sheet)) {
        std::fprintf(stderr, "the alignment builder stopped\n");
        return false;
    }
    std::int64_t vertices = 0;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawPolyline) vertices = std::max(vertices, KxDrawDesc::VertexCount(e));
    if (vertices > 1000) return true;
    std::fprintf(stderr, "the alignment's line has %lld vertices\n", static_cast<long long>(vertices));
    return false;
}

class AxisPlanReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("alignment builder 10^4 / 10^3 elements (goal <= 12)", "BM_AxesBuilder/10000/iterations:5",
                   "BM_AxesBuilder/1000/iterations:5");
        PrintRatio("alignment builder / model positions, 10^3 elements (goal <= 3)", "BM_AxesBuilder/1000/iterations:5",
                   "BM_ModelPositions/1000/iterations:5");
        PrintRatio("alignment builder / model positions, 10^4 elements (goal <= 3)",
                   "BM_AxesBuilder/10000/iterations:5", "BM_ModelPositions/10000/iterations:5");
        PrintRatio("first draw with the extents / model positions, 10^4 elements (no goal)",
                   "BM_AxesBuilderFirstDraw/10000/iterations:3", "BM_ModelPositions/10000/iterations:5");
    }
};
} // namespace dtmaxisplanbench

int main(int argc, char** argv)
{
    dtmaxisplanbench::AxisPlanReporter reporter;
    return KxBenchMain(argc, argv, dtmaxisplanbench::BuilderDraws, reporter);
}
