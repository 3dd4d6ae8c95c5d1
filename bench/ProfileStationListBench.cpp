// The station list of the cross-section plan wizard: the station groups of two projects with 10^4 and 10^5 cross
// sections each, in shuffled order (the second project's stations 0.00003 m off, so every group holds two). Groups
// are found by a sorted lookup with the 0.00005 m tolerance, so the time grows as n log n; the goal is a ratio of
// at most 12 between the two sizes. The peers: a std::sort of the same stations with their index, and one pass that
// reads each cross section's type, alignment name and station from the profiles themselves, which at 10^5 no longer
// stay in the caches (the collection keeps its stations beside its list, so the grouping visits no profile).
//
// Before timing, the groups of 100 cross sections per project must each hold both projects' cross sections of their
// station.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxProfStationGroups.h"
#include "testsupport/KxTestProject.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace
{
struct BenchProjects
{
    KxTestProject first;
    KxTestProject second;
    std::vector<double> stations;
};

void Fill(KxTestProject& project, const std::vector<double>& stations, double shift)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                           std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(1e6, 0.0)}),
                  0);
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    for (double station : stations) {
        auto profile = std::make_unique<KxProfile>(profiles->GetAxes(), QStringLiteral("A1"),
                                                   KxProfile::kCrossSection, station + shift);
        profiles->ReplaceProfile(-1, std::move(profile), -1, 0);
    }
}

BenchProjects& Projects(int count)
{
    static std::vector<std::pair<int, std::unique_ptr<BenchProjects>>> made;
    for (auto& [n, projects] : made)
        if (n == count) return *projects;
    KxDtmRegisterComputationResources();
    auto projects = std::make_unique<BenchProjects>();
    for (int i = 0; i < count; ++i) projects->stations.push_back(10.0 * i);
    std::mt19937_64 random(4711);
    std::shuffle(projects->stations.begin(), projects->stations.end(), random);
    Fill(projects->first, projects->stations, 0.0);
    Fill(projects->second, projects->stations, 0.00003);
    made.emplace_back(count, std::move(projects));
    return *made.back().second;
}

void BM_StationList(benchmark::State& state)
{
    BenchProjects& projects = Projects(static_cast<int>(state.range(0)));
    const std::vector<KxProject*> open = {projects.first.get(), projects.second.get()};
    for (auto _ : state) {
        auto groups = KxProfStationGroups::BuildCross({QStringLiteral("A1")}, open);
        benchmark::DoNotOptimize(groups.data());
        if (groups.size() != projects.stations.size()) state.SkipWithError("every station is one group of two");
    }
}
BENCHMARK(BM_StationList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ScanPeer(benchmark::State& state)
{
    BenchProjects& projects = Projects(static_cast<int>(state.range(0)));
    const QString name = QStringLiteral("A1");
    for (auto _ : state) {
        double sum = 0.0;
        for (KxTestProject* project : {&projects.first, &projects.second}) {
            const auto* profiles = dynamic_cast<const KxProfilesFacade*>((*project)->GetFacade(KxCoorFacadeKind::Profiles));
            for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
                const KxProfile* profile = profiles->GetProfile(i);
                if (profile->GetType() == KxProfile::kCrossSection && profile->GetAxisName() == name)
                    sum += profile->GetStation();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScanPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SortPeer(benchmark::State& state)
{
    const BenchProjects& projects = Projects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::pair<double, int>> keys;
        keys.reserve(projects.stations.size() * 2);
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < projects.stations.size(); ++i)
                keys.emplace_back(projects.stations[i] + pass * 0.00003, static_cast<int>(i));
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_SortPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

bool GroupsAgree()
{
    BenchProjects& projects = Projects(100);
    const std::vector<KxProject*> open = {projects.first.get(), projects.second.get()};
    const auto groups = KxProfStationGroups::BuildCross({QStringLiteral("A1")}, open);
    if (groups.size() != projects.stations.size()) return false;
    std::vector<double> stations = projects.stations;
    std::sort(stations.begin(), stations.end());
    for (size_t i = 0; i < groups.size(); ++i) {
        const KxProfStationGroups::Group& group = groups[i];
        if (group.count != 2 || group.position != stations[i] || !group.byProject[0] || !group.byProject[1])
            return false;
        if (group.byProject[0]->GetStation() != stations[i] ||
            group.byProject[1]->GetStation() != stations[i] + 0.00003)
            return false;
    }
    return true;
}

class StationListReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("Station list 10^5 / 10^4 cross sections per project, time ratio (goal <= 12)",
                   "BM_StationList/100000", "BM_StationList/10000");
        PrintRatio("Station list / std::sort of the stations with their index, 10^5 cross sections",
                   "BM_StationList/100000", "BM_SortPeer/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    StationListReporter reporter;
    return KxBenchMain(argc, argv, GroupsAgree, reporter);
}
