// Profile plans of a long road: a longitudinal plan of two bands (two projects, one longitudinal profile each) with
// 10^5 and 10^6 profile points prepared (extent, transformation and the plan points sorted along the plan), and
// drawn at 10^4 and 10^5 points; both must grow linearly (time ratio <= 12), and the preparation costs at most three
// times a std::sort of the same abscissae with their index in the same run. Making 10^3 cross-section plans
// without drawing over two projects of 10^4 and of 10^5 cross sections each costs per plan at most twice as much
// for the larger projects: the maker finds a station's profiles by binary search in each project's sorted list.
//
// Before timing, a prepared plan must hold every profile point once, sorted by station (besides the edge entries of
// the label spreading), and a made plan the two cross sections of its station.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfParam.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "data/KxDrawData.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxTestProject.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr double kSectionSpacing = 2.0;

/// Two projects with the alignment "A" and either one longitudinal profile each (half of the points) or the cross
/// sections every 2 m.
struct Road
{
    Road(std::int64_t count, bool crossSections)
    {
        KxDtmRegisterComputationResources();
        std::vector<const KxTestProject*> open;
        for (int p = 0; p < 2; ++p) {
            projects.push_back(std::make_unique<KxTestProject>());
            KxProject& project = *projects.back()->get();
            auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
            const double length = crossSections ? count * kSectionSpacing + 10.0 : static_cast<double>(count);
            axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A"),
                                                   std::vector<KxPoint>{KxPoint(0, 0), KxPoint(length, 0)}, 0.0),
                          0);
            auto* profiles = dynamic_cast<KxProfilesFacade*>(project.MakeFacade(KxCoorFacadeKind::Profiles));
            if (crossSections) AddCrossSections(*profiles, count, p);
            else AddLongitudinal(*profiles, count / 2, p);
            open.push_back(projects.back().get());
        }
        KxTestProject::SetOpenProjects(open);
    }
    ~Road() { KxTestProject::SetOpenProjects({}); }

    static void AddLongitudinal(KxProfilesFacade& profiles, std::int64_t points, int project)
    {
        auto profile = std::make_unique<KxProfile>(profiles.GetAxes(), QStringLiteral("A"), 2, 0.0, nullptr);
        std::vector<PTPROF> records(static_cast<std::size_t>(points));
        for (std::int64_t i = 0; i < points; ++i) {
            PTPROF& r = records[static_cast<std::size_t>(i)];
            r.name = QString::number(i).rightJustified(KxProfile::kNameLength);
            r.station = 0.25 * project + 2.0 * static_cast<double>(i);
            r.elevation = 100.0 + 3.0 * std::sin(0.001 * static_cast<double>(i));
            r.flags = 7;
        }
        profile->AddPoints(std::move(records), KxProfile::kTolerance);
        profiles.ReplaceProfile(-1, std::move(profile), -1, 0);
    }

    static void AddCrossSections(KxProfilesFacade& profiles, std::int64_t count, int project)
    {
        for (std::int64_t s = 0; s < count; ++s) {
            const double station = kSectionSpacing * static_cast<double>(s) + (project ? 0.00004 : 0.0);
            auto profile = std::make_unique<KxProfile>(profiles.GetAxes(), QStringLiteral("A"), 3, station, nullptr);
            profile->AddPoint(QStringLiteral("1"), -3.0, station, 100.0, nullptr, 7);
            profile->AddPoint(QStringLiteral("2"), 3.0, station, 100.5, nullptr, 7);
            profiles.ReplaceProfile(-1, std::move(profile), -1, 0);
        }
    }

    std::vector<std::unique_ptr<KxTestProject>> projects;
};

Road& TheRoad(std::int64_t count, bool crossSections)
{
    // One road at a time: a new size frees the last road's projects first.
    static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<Road>> roads;
    const std::pair<std::int64_t, bool> key{count, crossSections};
    if (!roads.count(key)) {
        roads.clear();
        roads[key] = std::make_unique<Road>(count, crossSections);
    }
    return *roads[key];
}

std::unique_ptr<KxDtmProfileSet> MakePlan(unsigned type, double value)
{
    KxProfilePool pool(nullptr, KxCoreServices::Get());
    KxProfileSetRequest request;
    request.name = QStringLiteral("A");
    request.type = type;
    request.value = value;
    return std::unique_ptr<KxDtmProfileSet>(dynamic_cast<KxDtmProfileSet*>(pool.NewProfileSet(request)));
}

std::unique_ptr<KxDtmProfileSet> LongPlan(std::int64_t points)
{
    TheRoad(points, false);
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(2, 0.0);
    double values[23] = {1000, 100};
    values[11] = static_cast<double>(points) + 1.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    return plan;
}

bool Prepare(KxDtmProfileSet& plan)
{
    double width = 0.0, height = 0.0, trans[8], left = 0.0, ts = 0.0;
    return plan.PrepareData(&width, &height, trans, &left, &ts);
}

bool ResultsAgree()
{
    std::unique_ptr<KxDtmProfileSet> plan = LongPlan(1000);
    if (!plan || !Prepare(*plan)) return false;
    // The edge entries of the label spreading (no name) stand at each band's ends, outside the order.
    const KxProfPlanPoints& points = plan->GetPlanPoints();
    std::vector<double> stations;
    for (std::int64_t i = 0; i < points.Count(); ++i)
        if (!points.names[static_cast<std::size_t>(i)]->isEmpty()) stations.push_back(points.x[static_cast<std::size_t>(i)]);
    if (stations.size() != 1000 || !std::is_sorted(stations.begin(), stations.end())) return false;
    TheRoad(100, true);
    std::unique_ptr<KxDtmProfileSet> cross = MakePlan(3, 20.0);
    return cross && cross->GetProfileCount() == 2;
}

void BM_PreparePlan(benchmark::State& state)
{
    std::unique_ptr<KxDtmProfileSet> plan = LongPlan(state.range(0));
    for (auto _ : state)
        if (!Prepare(*plan)) state.SkipWithError("preparation failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PreparePlan)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortAbscissae(benchmark::State& state)
{
    std::unique_ptr<KxDtmProfileSet> plan = LongPlan(state.range(0));
    Prepare(*plan);
    const std::vector<double> abscissae = plan->GetPlanPoints().x;
    // The points of the two bands, as they are collected: band after band.
    std::vector<double> collected;
    for (int band = 0; band < 2; ++band) {
        for (std::size_t i = static_cast<std::size_t>(band); i < abscissae.size(); i += 2) collected.push_back(abscissae[i]);
    }
    for (auto _ : state) {
        std::vector<std::pair<double, std::int64_t>> order(collected.size());
        for (std::size_t i = 0; i < collected.size(); ++i) order[i] = {collected[i], static_cast<std::int64_t>(i)};
        std::sort(order.begin(), order.end());
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortAbscissae)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DrawPlan(benchmark::State& state)
{
    std::unique_ptr<KxDtmProfileSet> plan = LongPlan(state.range(0));
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet(plan.get(), &data);
    for (auto _ : state)
        if (!plan->Draw(&sheet)) state.SkipWithError("drawing failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawPlan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MakeThousandPlans(benchmark::State& state)
{
    const std::int64_t sections = state.range(0);
    TheRoad(sections, true);
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            const std::int64_t section = (static_cast<std::int64_t>(k) * 7919) % sections;
            std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, kSectionSpacing * static_cast<double>(section));
            if (!plan || plan->GetProfileCount() != 2) state.SkipWithError("plan without its two cross sections");
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MakeThousandPlans)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

class ProfilePlanReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("Plan preparation 10^6 / 10^5 profile points, time ratio (linear: 10, goal <= 12)",
                   "BM_PreparePlan/1000000", "BM_PreparePlan/100000");
        PrintRatio("Plan preparation / std::sort of the abscissae with their index, 10^6 points (goal <= 3)",
                   "BM_PreparePlan/1000000", "BM_SortAbscissae/1000000");
        PrintRatio("Plan preparation / std::sort of the abscissae with their index, 10^5 points (goal <= 3)",
                   "BM_PreparePlan/100000", "BM_SortAbscissae/100000");
        PrintRatio("Plan drawing 10^5 / 10^4 profile points, time ratio (linear: 10, goal <= 12)",
                   "BM_DrawPlan/100000", "BM_DrawPlan/10000");
        PrintRatio("10^3 plans over 10^5 / 10^4 cross sections per project, time ratio (goal <= 2)",
                   "BM_MakeThousandPlans/100000", "BM_MakeThousandPlans/10000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ProfilePlanReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
