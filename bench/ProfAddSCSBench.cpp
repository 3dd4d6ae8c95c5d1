// The insertion of a standard cross section of 10 lines into 10^3 and 10^4 ticked cross-section plans of surveyed
// cross sections (24 points each), and the check
// of its identifiers before it: the uses along the plan, then the uses of every ticked station counted for that
// station alone. The plans count the stations together (KxProfileSet::CountUsedPerStation: each station's profiles
// through the projects' station index, the drawing's plans placed on cells of the stations); the peer in the same run
// is the same count station by station over the whole family (one CountUsedHorNo and CountUsedEllPos with a list of
// one station each). The insertion and the check must grow at most 12 times from 10^3 to 10^4 stations. Every timed
// insertion and check of either size starts with its plans out of the caches, as one on plans not touched just
// before does.
//
// Before timing, the counts of many stations at once must equal those of each station alone, and an insertion must
// give every plan the ten lines.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "api/KxStandardSections.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include "KxBenchColdCaches.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <bitset>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
constexpr double kSpacing = 2.0;
constexpr int kLines = 10;
/// The points of each cross section of the projects.
constexpr int kSectionPoints = 24;
/// The horizons of the section's lines: HZ11 .. HZ20; the plans use HZ11 and HZ15 already.
constexpr int kFirstHorizon = 11;

/// The drawing's cross-section plans as the profiles see them.
class PlanLink : public KxProfilesDocLink
{
public:
    explicit PlanLink(KxProfilePool& pool) : m_pool(pool) { m_previous = KxProfiles::SetDocLink(this); }
    ~PlanLink() override { KxProfiles::SetDocLink(m_previous); }
    int HasProfile(const KxProfile* profile) const override { return m_pool.HasProfile(profile); }
    std::int64_t GetProfileSetCount() const override { return static_cast<std::int64_t>(plans.size()); }
    void UpdateProfiles(KxProfile*, KxProfile*) override {}
    void DisconnectProfiles(const KxProfiles*) override {}
    std::vector<KxSheetPlan> GetSheetPlans() const override { return plans; }

    std::vector<KxSheetPlan> plans;

private:
    KxProfilePool& m_pool;
    KxProfilesDocLink* m_previous = nullptr;
};

/// Two open projects with the alignment "A" and a cross section every 2 m in the first, a plan per station, and a
/// standard cross section of ten horizons, five into each project.
struct Run
{
    explicit Run(std::int64_t stations) : link(pool)
    {
        KxDtmRegisterComputationResources();
        // The horizon types are made as the codes ask, without asking.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        std::vector<const KxTestProject*> open;
        for (int p = 0; p < 2; ++p) {
            projects.push_back(std::make_unique<KxTestProject>());
            projects.back()->SetAlias(QStringLiteral("Projekt %1").arg(p + 1));
            KxProject& project = *projects.back()->get();
            auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
            axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A"),
                                                   std::vector<KxPoint>{KxPoint(0, 0), KxPoint(stations * kSpacing, 0)},
                                                   0.0),
                          0);
            auto* profiles = dynamic_cast<KxProfilesFacade*>(project.MakeFacade(KxCoorFacadeKind::Profiles));
            for (std::int64_t s = 0; p == 0 && s < stations; ++s)
                profiles->ReplaceProfile(-1, Section(profiles->GetAxes(), kSpacing * static_cast<double>(s), s), -1, 0);
            open.push_back(projects.back().get());
        }
        KxTestProject::SetOpenProjects(open);
        for (std::int64_t s = 0; s < stations; ++s) {
            KxProfileSetRequest request;
            request.name = QStringLiteral("A");
            request.type = 3;
            request.value = kSpacing * static_cast<double>(s);
            KxProfileSet* set = pool.NewProfileSet(request);
            if (!set || !pool.AddProfileSet(set)) {
                delete set;
                continue;
            }
            sets.push_back(set);
            link.plans.push_back({2, set});
            this->stations.push_back(set->GetStation());
        }
        scs = KxStandardSections::Create(QStringLiteral("RQ"));
        for (int line = 0; line < kLines; ++line) {
            const int horizon = kFirstHorizon + line;
            auto points = std::make_unique<KxProfile>(QStringLiteral("A"));
            tag_OBJINFO info;
            KxObjectTypes::GetHorizonCode(horizon, &info, 1);
            for (int k = 0; k < 4; ++k)
                points->AddPoint(QString(), -4.5 + 3.0 * k, 0.0, -0.1 * line, &info, 7);
            KxStandardSections::AddLine(*scs, KxObjectTypes::GetHorizonCode(horizon, 0),
                                        QStringLiteral("Projekt %1").arg(line % 2 + 1), std::move(points));
        }
    }
    ~Run()
    {
        scs.reset();
        pool.FreeTable();
        KxTestProject::SetOpenProjects({});
        KxCoreServices::Install(m_previous);
    }

    /// A surveyed cross section of 24 points on horizon 1, on HZ11 or HZ15 at every third station.
    static std::unique_ptr<KxProfile> Section(KxAxes* axes, double station, std::int64_t s)
    {
        auto profile = std::make_unique<KxProfile>(axes, QStringLiteral("A"), 3, station, nullptr);
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(s % 3 == 0 ? (s % 2 ? 11 : 15) : 1, &info, 1);
        for (int k = 0; k < kSectionPoints; ++k)
            profile->AddPoint(QString::number(k + 1), k - kSectionPoints / 2.0, station, 100.0 + 0.01 * k, &info, 7);
        return profile;
    }

    /// The identifiers in use as the insertion task counts them: along the plan, then per ticked station; the number
    /// of (identifier, station) uses found.
    std::int64_t CheckUsedIds(bool eachStationAlone)
    {
        KxProfileSet& plan = *sets.front();
        std::vector<std::set<int>> horizonsAlong;
        std::vector<std::set<int>> positionsAlong;
        plan.CountUsedHorNo(horizonsAlong, nullptr, nullptr);
        plan.CountUsedEllPos(positionsAlong, nullptr, nullptr);
        std::vector<std::bitset<100>> horizons;
        std::vector<std::bitset<100>> positions;
        if (eachStationAlone)
            plan.KxProfileSet::CountUsedPerStation(stations, horizons, positions);
        else
            plan.CountUsedPerStation(stations, horizons, positions);
        std::int64_t uses = 0;
        for (int line = 0; line < kLines; ++line) {
            const auto horizon = static_cast<std::size_t>(kFirstHorizon + line);
            if (horizonsAlong[horizon].empty()) continue;
            for (const std::bitset<100>& at : horizons)
                uses += at[horizon] ? 1 : 0;
        }
        return uses;
    }
    bool Insert()
    {
        bool all = true;
        for (KxProfileSet* set : sets)
            all = set->AddSCSProfile(scs.get(), 0.0, 100.0, 0, 0, nullptr, -100, -1, QString(), 0, 7, nullptr, 1) &&
                  all;
        return all;
    }
    /// Every plan back to before the insertion, its undo memory emptied (the insertion then does not free the
    /// undone records). The caches are then filled with other memory, so that every size starts its insertion with
    /// its plans out of the cache: else 10^3 plans (a few megabytes) are still cached from the last insertion and
    /// this undo, which 10^4 plans are not, and the growth measured is the cache's rather than the insertion's.
    void UndoAll()
    {
        for (KxProfileSet* set : sets) {
            set->Undo();
            if (KxUndoMemory* undo = set->GetUndo()) undo->Clear(0);
        }
        KxBenchEvictCaches();
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    KxProfilePool pool{nullptr, KxCoreServices::Get()};
    PlanLink link;
    std::vector<std::unique_ptr<KxTestProject>> projects;
    std::vector<KxProfileSet*> sets;
    std::vector<double> stations;
    KxStandardSections::Owned scs;
};

/// One case at a time: the projects and plans of the last case asked for.
Run& TheRun(std::int64_t stations)
{
    static std::int64_t made = 0;
    static std::unique_ptr<Run> run;
    if (!run || made != stations) {
        run.reset();
        run = std::make_unique<Run>(stations);
        made = stations;
        // The plans take their own copies at their first edit: one insertion before the timing.
        run->Insert();
        run->UndoAll();
    }
    return *run;
}

/// The points of the horizon in the plan's profiles.
std::int64_t PointsOf(const KxProfileSet& set, int horizon)
{
    std::int64_t points = 0;
    for (std::int64_t i = 0; i < set.GetProfileCount(); ++i)
        points += set.GetProfile(i)->GetPointCount(0, horizon);
    return points;
}

bool ResultsAgree()
{
    Run run(60);
    if (run.sets.size() != 60) return false;
    std::vector<std::bitset<100>> together[2];
    std::vector<std::bitset<100>> alone[2];
    run.sets.front()->CountUsedPerStation(run.stations, together[0], together[1]);
    run.sets.front()->KxProfileSet::CountUsedPerStation(run.stations, alone[0], alone[1]);
    if (together[0] != alone[0] || together[1] != alone[1] || !together[0][0][15] || !together[0][3][11]) return false;
    if (run.CheckUsedIds(false) != run.CheckUsedIds(true) || run.CheckUsedIds(false) != 20) return false;
    if (!run.Insert()) return false;
    for (const KxProfileSet* set : run.sets)
        for (int line = 0; line < kLines; ++line)
            if (PointsOf(*set, kFirstHorizon + line) < 4) return false;
    run.UndoAll();
    return PointsOf(*run.sets[1], 12) == 0;
}

void BM_CheckUsedIds(benchmark::State& state)
{
    Run& run = TheRun(state.range(0));
    for (auto _ : state) {
        // As the insertion: the plans out of the caches for either size.
        state.PauseTiming();
        KxBenchEvictCaches();
        state.ResumeTiming();
        benchmark::DoNotOptimize(run.CheckUsedIds(false));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckUsedIds)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The peer: each station counted alone over the whole family.
void BM_CheckUsedIdsEachStationScan(benchmark::State& state)
{
    Run& run = TheRun(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(run.CheckUsedIds(true));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckUsedIdsEachStationScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_InsertSCS(benchmark::State& state)
{
    Run& run = TheRun(state.range(0));
    for (auto _ : state) {
        if (!run.Insert()) state.SkipWithError("a plan refused the section");
        state.PauseTiming();
        run.UndoAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InsertSCS)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

class ProfAddSCSReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("Insertion into 10^4 stations against 10^3, time ratio (goal <= 12)",
                   "BM_InsertSCS/10000/iterations:3", "BM_InsertSCS/1000/iterations:3");
        PrintRatio("Identifier check of 10^4 stations against 10^3, time ratio (goal <= 12)",
                   "BM_CheckUsedIds/10000/iterations:3", "BM_CheckUsedIds/1000/iterations:3");
        PrintRatio("Peer: each station alone over the whole family, 10^4 against 10^3",
                   "BM_CheckUsedIdsEachStationScan/10000/iterations:1",
                   "BM_CheckUsedIdsEachStationScan/1000/iterations:1");
        PrintRatio("Peer / identifier check, 10^4 stations", "BM_CheckUsedIdsEachStationScan/10000/iterations:1",
                   "BM_CheckUsedIds/10000/iterations:3");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ProfAddSCSReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
