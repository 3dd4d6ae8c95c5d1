// A corner of a cross section rounded in 10^3 and 10^4 ticked stations: a horizon of 41 points that falls to the
// axis and rises again, rounded at its lowest point (the station's mask point) with a radius of 5 m in four
// segments, through the document's rounding commit of the rounding dialog's OK (one undo group over all stations,
// the summary report, one AddCircle per plan). The peer in the same run is the bare loop of the plans' AddCircle.
// The commit must grow at most 12 times from 10^3 to 10^4 stations.
//
// Before timing, on ten stations, the commit must give every plan the arc the bare loop gives, and undoing it the
// points from before.

#include "KxDrawRegisterResources.h"
#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "document/KxDrawDoc.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr double kStationSpacing = 10.0;
constexpr int kHalfWidth = 20;
constexpr int kHorizon = 1;
/// Rounding at the vertex: radius 5 m, four segments.
constexpr int kAtVertex = 3;

using Section = std::vector<std::pair<double, double>>;

/// The horizon's elevation: a valley with its lowest point on the axis.
double Elevation(double offset)
{
    return 100.0 + 0.2 * std::abs(offset);
}

/// Cross-section plans of alignment "A", one per station, over one project's valley sections.
struct Stations
{
    explicit Stations(int count)
    {
        KxDtmRegisterComputationResources();
        previous = KxCoreServices::Install(&services);
        services.GetObjectTypes()->EditNewObjectTypes(0);
        AddSections(count);
        KxTestProject::SetOpenProjects({&project});
        for (int s = 0; s < count; ++s) {
            KxProfileSetRequest request;
            request.name = QStringLiteral("A");
            request.type = KxProfileSet::kCrossSections;
            request.value = kStationSpacing * s;
            KxProfileSet* set =
                doc.DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, KxFeedback::Silent());
            if (!set) continue;
            sets.push_back(set);
            sheets.push_back(doc.GetSheet(doc.GetSheetCount(-1) - 1));
        }
        vertices.assign(sheets.size(), &vertex);
        KxObjectTypes::GetHorizonCode(kHorizon, &info, 1);
    }
    ~Stations()
    {
        doc.DeleteContents();
        KxTestProject::SetOpenProjects({});
        KxCoreServices::Install(previous);
    }

    void AddSections(int count)
    {
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A"),
                                               std::vector<KxPoint>{KxPoint(0, 0), KxPoint(kStationSpacing * count, 0)},
                                               0.0),
                      0);
        auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        tag_OBJINFO horizon;
        KxObjectTypes::GetHorizonCode(kHorizon, &horizon, 1);
        for (int s = 0; s < count; ++s) {
            const double station = kStationSpacing * s;
            auto profile = std::make_unique<KxProfile>(profiles->GetAxes(), QStringLiteral("A"),
                                                       KxProfile::kCrossSection, station, nullptr);
            for (int k = -kHalfWidth; k <= kHalfWidth; ++k)
                profile->AddPoint(QString::number(k + kHalfWidth + 1), double(k), station, Elevation(k), &horizon, 7);
            profiles->ReplaceProfile(-1, std::move(profile), -1, 0);
        }
    }

    /// The rounded horizon of the first plan (each edit leaves the plans new profiles).
    KxProfile* Edited() const { return sets.empty() ? nullptr : sets.front()->GetProfile(0); }

    /// The rounding dialog's OK: the document's commit over every ticked station.
    void Commit()
    {
        KxProfile* profile = Edited();
        doc.AddProfCircle(profile, kHorizon, -1, nullptr, 0, -1, 1, 1, kAtVertex, ints.data(), values.data(), &info, 0,
                          -1, sheets, &vertices);
    }

    /// The same rounding as bare calls of every plan.
    bool Bare()
    {
        KxProfile* profile = Edited();
        bool all = true;
        for (KxProfileSet* set : sets)
            all = set->AddCircle(profile, kHorizon, -1, nullptr, 0, -1, 1, 1, kAtVertex, ints.data(), values.data(),
                                 &info, 0, -1, &vertex, 0, nullptr, 1) == 1 &&
                  all;
        return all;
    }

    void UndoAll()
    {
        for (KxDrawSheet* sheet : sheets)
            KxDrawDoc::StepProfileSheet(sheet, 1);
    }

    std::vector<Section> Sections() const
    {
        std::vector<Section> all;
        for (const KxProfileSet* set : sets) {
            const KxProfile& profile = *set->GetProfile(0);
            Section points;
            for (std::int64_t k = 0; k < profile.GetPointCount(); ++k)
                points.emplace_back(profile.GetPoint(k).offset, profile.GetPoint(k).elevation);
            all.push_back(std::move(points));
        }
        return all;
    }

    KxCoreServices services;
    KxCoreServices* previous = nullptr;
    KxTestProject project;
    KxDrawDoc doc{KxCoreServices::Get()};
    std::vector<KxProfileSet*> sets;
    std::vector<KxDrawSheet*> sheets;
    KxPoint vertex{0.0, Elevation(0.0)};
    std::vector<void*> vertices;
    std::vector<int> ints{0, 1, 2, 0};
    std::vector<double> values{0.0, 5.0, 4.0, 0.0};
    tag_OBJINFO info;
};

/// One family at a time: the one of the last size asked for (gone before the program's application).
std::unique_ptr<Stations>& StationsSlot()
{
    static std::unique_ptr<Stations> stations;
    return stations;
}

Stations& TheStations(int count)
{
    static int made = 0;
    std::unique_ptr<Stations>& stations = StationsSlot();
    if (!stations || made != count) {
        stations.reset();
        stations = std::make_unique<Stations>(count);
        made = count;
    }
    return *stations;
}

/// The arc of radius 5 has a tangent length of about 0.98 m: its five points take the place of the vertex alone, the
/// middle one above it on the axis.
bool Rounded(const Section& section)
{
    if (section.size() != 2 * kHalfWidth + 1 - 1 + 5) return false;
    const auto middle = section[kHalfWidth + 2];
    return std::abs(middle.first) < 1e-9 && middle.second > Elevation(0.0) + 0.01;
}

bool ResultsAgree()
{
    Stations stations(10);
    if (stations.sets.size() != 10) return false;
    const std::vector<Section> before = stations.Sections();
    stations.Commit();
    const std::vector<Section> committed = stations.Sections();
    for (const Section& section : committed)
        if (!Rounded(section)) return false;
    stations.UndoAll();
    if (stations.Sections() != before) return false;
    if (!stations.Bare()) return false;
    return stations.Sections() == committed;
}

void BM_RoundInStations(benchmark::State& state)
{
    Stations& stations = TheStations(int(state.range(0)));
    for (auto _ : state) {
        stations.Commit();
        state.PauseTiming();
        if (!Rounded(stations.Sections().back())) state.SkipWithError("the last station was not rounded");
        stations.UndoAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoundInStations)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareRound(benchmark::State& state)
{
    Stations& stations = TheStations(int(state.range(0)));
    for (auto _ : state) {
        if (!stations.Bare()) state.SkipWithError("a plan refused the rounding");
        state.PauseTiming();
        stations.UndoAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareRound)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

class RoundCornerReporter : public KxBenchReporter
{
    static std::string Name(const char* benchmark, int stations)
    {
        return std::string(benchmark) + "/" + std::to_string(stations) + "/iterations:3";
    }
    void Summary() override
    {
        PrintRatio("Rounding 10^4 / 10^3 stations, time ratio (goal <= 12)", Name("BM_RoundInStations", 10000),
                   Name("BM_RoundInStations", 1000));
        PrintRatio("Bare rounding 10^4 / 10^3 stations, time ratio", Name("BM_BareRound", 10000),
                   Name("BM_BareRound", 1000));
        for (int stations : {1000, 10000})
            PrintRatio(("Commit / bare rounding in " + std::to_string(stations) + " stations").c_str(),
                       Name("BM_RoundInStations", stations), Name("BM_BareRound", stations));
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    KxDrawRegisterResources();
    KxDrawApp drawApp;
    RoundCornerReporter reporter;
    const int result = KxBenchMain(argc, argv, ResultsAgree, reporter);
    StationsSlot().reset();
    return result;
}
