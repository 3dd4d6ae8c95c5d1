// Identification of a drawn horizon line in a longitudinal plan of two bands (two projects, one longitudinal profile
// each) of 10^5 and 10^6 profile points: the line of the first profile is matched against both profiles' points in
// one walk each, so the time grows linearly (time ratio <= 12); a bare loop that places every point of both profiles
// on the sheet and measures its distance to a vertex is the peer in the same run.
// The walk reads each point's place as it reaches it (no copy of the points and their names) and stops at a profile
// with a point at every vertex, which no later one can beat. Measured (Release, one core, medians of 3, machine load
// 12 to 19): 1.8 / 19 to 25 ms at 10^5 / 10^6 vertices (before: 8.9 / 105 ms), growth 10.1 to 10.5 while the
// machine's memory is not busy; 10^6 vertices read 128 MB of points and vertices per identification, and when other
// programs load the memory the 10^6 case waits on it (growth up to 13.5 then).
//
// Before timing, the drawn line of each profile must identify its own profile.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSheetFace.h"
#include "api/KxSheetFace.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawRecords.h"
#include "objects/KxLayer.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxTestProject.h"

#include "KxBenchReporter.h"
#include "app/KxCoreServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
/// Two projects with the alignment "A" and one longitudinal profile each, the second one 0.3 m higher, and the
/// plan's sheet with their lines.
struct DrawnRoad
{
    explicit DrawnRoad(std::int64_t points)
    {
        KxDtmRegisterComputationResources();
        std::vector<const KxTestProject*> open;
        for (int p = 0; p < 2; ++p) {
            projects.push_back(std::make_unique<KxTestProject>());
            KxProject& project = *projects.back()->get();
            auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
            axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A"),
                                                   std::vector<KxPoint>{KxPoint(0, 0), KxPoint(2.0 * points + 10, 0)},
                                                   0.0),
                          0);
            auto* profiles = dynamic_cast<KxProfilesFacade*>(project.MakeFacade(KxCoorFacadeKind::Profiles));
            AddLongitudinal(*profiles, points, p);
            open.push_back(projects.back().get());
        }
        KxTestProject::SetOpenProjects(open);
        KxProfilePool pool(nullptr, KxCoreServices::Get());
        KxProfileSetRequest request;
        request.name = QStringLiteral("A");
        request.type = 2;
        plan.reset(dynamic_cast<KxDtmProfileSet*>(pool.NewProfileSet(request)));
        sheet = std::make_unique<KxDrawSheet>(plan.get(), &data);
        // The sheet of a plan at 1:1000 / 1:100 from station 0 and elevation 90, with each profile's line drawn
        // as the plan draws a horizon (the plan's own drawing spreads 10^6 labels, which is not measured here).
        const double trans[8] = {0.0, 90.0, 0.1, 0.0, 0.0, 1.0, 0.2 * points, 20.0};
        const std::unique_ptr<KxProfileSheetFace> face = KxProfileSet::ProfileSheetFaceOf(sheet.get());
        face->StartProfileSheet(trans, 1, 1, 0);
        KxDrawBase& elements = KxProfileSet::SheetFaceOf(sheet.get())->SheetElements();
        for (std::int64_t p = 0; p < plan->GetProfileCount(); ++p) {
            const KxProfile& profile = *plan->GetProfile(p);
            elements.SetLayer(KxLayer::MakeDxfName(profile.GetBase()->GetName(0)), 0);
            for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
                const PTPROF& point = profile.GetPoint(i);
                elements.SetHZCode(0);
                elements.AddToLine((point.station - trans[0]) * trans[2], (point.elevation - trans[1]) * trans[5],
                                   i > 0 ? 1 : 0);
            }
            elements.AddNewPolyLine();
        }
        face->CloseProfileSheet();
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            if (e->nType == kDrawPolyline && KxDrawRecords::GetHZCode(e) == 0 &&
                KxDrawRecords::GetVertexCount(e) == points)
                lines.push_back(e);
        }
    }
    ~DrawnRoad() { KxTestProject::SetOpenProjects({}); }

    static void AddLongitudinal(KxProfilesFacade& profiles, std::int64_t points, int project)
    {
        auto profile = std::make_unique<KxProfile>(profiles.GetAxes(), QStringLiteral("A"), 2, 0.0, nullptr);
        std::vector<PTPROF> records(static_cast<std::size_t>(points));
        for (std::int64_t i = 0; i < points; ++i) {
            PTPROF& r = records[static_cast<std::size_t>(i)];
            r.name = QString::number(i).rightJustified(KxProfile::kNameLength);
            r.station = 2.0 * static_cast<double>(i);
            r.elevation = 100.0 + 0.3 * project + 3.0 * std::sin(0.001 * static_cast<double>(i));
            r.flags = 7;
        }
        profile->AddPoints(std::move(records), KxProfile::kTolerance);
        profiles.ReplaceProfile(-1, std::move(profile), -1, 0);
    }

    std::vector<std::unique_ptr<KxTestProject>> projects;
    std::unique_ptr<KxDtmProfileSet> plan;
    KxDrawData data{KxCoreServices::Get()};
    std::unique_ptr<KxDrawSheet> sheet;
    std::vector<tagDRAWDESC*> lines;
};

DrawnRoad& TheRoad(std::int64_t points)
{
    // One road at a time: the projects of a road are the open projects.
    static std::unique_ptr<DrawnRoad> road;
    static std::int64_t made = -1;
    if (made != points) {
        road.reset();
        road = std::make_unique<DrawnRoad>(points);
        made = points;
    }
    return *road;
}

bool ResultsAgree()
{
    DrawnRoad& road = TheRoad(1000);
    if (road.lines.size() != 2) return false;
    return road.plan->IdentifyHorizon(road.sheet.get(), road.lines[0]) == road.plan->GetProfile(0) &&
           road.plan->IdentifyHorizon(road.sheet.get(), road.lines[1]) == road.plan->GetProfile(1);
}

void BM_IdentifyHorizon(benchmark::State& state)
{
    DrawnRoad& road = TheRoad(state.range(0));
    if (road.lines.empty()) {
        state.SkipWithError("no drawn horizon line");
        return;
    }
    for (auto _ : state) {
        if (road.plan->IdentifyHorizon(road.sheet.get(), road.lines[0]) != road.plan->GetProfile(0))
            state.SkipWithError("wrong profile");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IdentifyHorizon)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PlaceEveryPoint(benchmark::State& state)
{
    DrawnRoad& road = TheRoad(state.range(0));
    double* vertices = nullptr;
    KxDrawRecords::GetPointersOfElement(road.lines.front(), &vertices);
    for (auto _ : state) {
        double nearest = 1e300;
        for (std::int64_t p = 0; p < road.plan->GetProfileCount(); ++p) {
            const KxProfile& profile = *road.plan->GetProfile(p);
            for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
                PTPROF point;
                profile.GetPoint(i, point, 0);
                double x = 0.0;
                double y = 0.0;
                road.sheet->UtmToPlan(point.station, point.elevation, &x, &y);
                nearest = std::min(nearest, std::hypot(x - vertices[4 * (i % 4)], y - vertices[4 * (i % 4) + 1]));
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlaceEveryPoint)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class ProfileIdentifyReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("Horizon identification 10^6 / 10^5 vertices, time ratio (linear: 10, goal <= 12)",
                   "BM_IdentifyHorizon/1000000", "BM_IdentifyHorizon/100000");
        PrintRatio("Horizon identification / placing every point of both profiles, 10^6 vertices",
                   "BM_IdentifyHorizon/1000000", "BM_PlaceEveryPoint/1000000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ProfileIdentifyReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
