// The profile pool's exchange with the projects: 10^3 and 10^4 disconnected cross-section plans (two profiles each,
// one per project, edited) written back into two projects of 10^4 and 10^5 cross sections each, and refilled from
// them. The write-back replaces each plan's profiles in their projects with undo, the projects tell the pool (which
// finds the plans of the replaced profile's station through its index of positions) and the plan is filled again;
// the refill drops a plan's copies and connects the projects' profiles at its station. Both must grow at most 12
// times from the small to the large case and cost at most three times the same number of bare
// KxProfiles::GetProfile and ReplaceProfile (with undo) calls in the same run.
// Both are timed through the pool's calls for a list of plans, which the drawing document makes.
// Like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings) first, and every case starts
// on fresh memory (the heap hands back the pages of the case before): the counter "faults" gives the page faults
// of the timed parts, which grow with the plans alike in both cases. Every timed part, the peer's too, starts with
// the plans and projects out of the processor's caches: the untimed edit of the plans before it (or the peer's
// copies) left the small case's plans and projects (a few MB) in the cache, which the large case's are not, and
// the growth measured was the cache's rather than the exchange's.
//
// Before timing, a written-back plan must show both projects' profiles again, and the projects must hold its edited
// copies.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include "KxBenchColdCaches.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <utility>
#include <memory>
#include <vector>

namespace
{
constexpr double kSpacing = 2.0;

/// The projects tell the pool about replaced profiles, as the drawing document's link does.
class PoolLink : public KxProfilesDocLink
{
public:
    explicit PoolLink(KxProfilePool& pool) : m_pool(pool) { m_previous = KxProfiles::SetDocLink(this); }
    ~PoolLink() override { KxProfiles::SetDocLink(m_previous); }
    int HasProfile(const KxProfile* profile) const override { return m_pool.HasProfile(profile); }
    std::int64_t GetProfileSetCount() const override { return m_pool.GetCount(); }
    void UpdateProfiles(KxProfile* old, KxProfile* replacement) override
    {
        m_pool.UpdateProfile(old, replacement, [](const KxProfileSet*) { return true; });
    }
    void DisconnectProfiles(const KxProfiles* profiles) override
    {
        m_pool.DisconnectProfiles(profiles, KxFeedback::Silent());
    }

private:
    KxProfilePool& m_pool;
    KxProfilesDocLink* m_previous = nullptr;
};

/// Two projects with the alignment "A" and a cross section every 2 m, and a pool of disconnected plans.
struct Exchange
{
    Exchange(std::int64_t sections, std::int64_t plans) : link(pool)
    {
        KxDtmRegisterComputationResources();
        std::vector<const KxTestProject*> open;
        for (int p = 0; p < 2; ++p) {
            projects.push_back(std::make_unique<KxTestProject>());
            KxProject& project = *projects.back()->get();
            auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
            axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A"),
                                                   std::vector<KxPoint>{KxPoint(0, 0), KxPoint(sections * kSpacing, 0)},
                                                   0.0),
                          0);
            profiles.push_back(dynamic_cast<KxProfilesFacade*>(project.MakeFacade(KxCoorFacadeKind::Profiles)));
            for (std::int64_t s = 0; s < sections; ++s) {
                const double station = kSpacing * static_cast<double>(s) + (p ? 0.00004 : 0.0);
                auto profile = std::make_unique<KxProfile>(profiles.back()->GetAxes(), QStringLiteral("A"), 3,
                                                           station, nullptr);
                profile->AddPoint(QStringLiteral("1"), -3.0, station, 100.0, nullptr, 7);
                profile->AddPoint(QStringLiteral("2"), 3.0, station, 100.5, nullptr, 7);
                profiles.back()->ReplaceProfile(-1, std::move(profile), -1, 0);
            }
            open.push_back(projects.back().get());
        }
        KxTestProject::SetOpenProjects(open);
        for (std::int64_t k = 0; k < plans; ++k) {
            KxProfileSetRequest request;
            request.name = QStringLiteral("A");
            request.type = 3;
            request.value = kSpacing * static_cast<double>(StationIndex(k, sections));
            KxProfileSet* set = pool.NewProfileSet(request);
            if (set && pool.AddProfileSet(set)) sets.push_back(set);
            else delete set;
        }
    }
    ~Exchange()
    {
        pool.FreeTable();
        KxTestProject::SetOpenProjects({});
    }

    /// Plans at distinct stations spread over the alignment.
    static std::int64_t StationIndex(std::int64_t k, std::int64_t sections) { return (k * 7919) % sections; }

    /// Every plan takes its own copies again and one of them is edited.
    void Disconnect()
    {
        for (KxProfileSet* set : sets) {
            pool.ImportProfile(set, 1);
            for (std::int64_t i = 0; i < set->GetProfileCount(); ++i)
                set->GetProfile(i)->AddPoint(QStringLiteral("3"), 0.5 * ++edits, set->GetStation(), 101.0, nullptr, 7);
        }
    }
    /// The plans' exchange as the drawing document asks for it: one call for all plans.
    bool WriteBack()
    {
        const bool all = pool.ExportProfiles(sets, 0, KxFeedback::Silent()).done == std::ssize(sets);
        pool.CloseExport();
        return all;
    }
    bool Refill() { return pool.ImportProfiles(sets, 0).done == std::ssize(sets); }

    KxProfilePool pool{nullptr, KxCoreServices::Get()};
    PoolLink link;
    std::vector<std::unique_ptr<KxTestProject>> projects;
    std::vector<KxProfilesFacade*> profiles;
    std::vector<KxProfileSet*> sets;
    std::int64_t edits = 0;
};

std::int64_t MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

/// Ends the untimed preparation of an iteration; answers the page faults so far.
std::int64_t StartTiming(benchmark::State& state)
{
    const std::int64_t faults = MinorFaults();
    state.ResumeTiming();
    return faults;
}

/// Counts the page faults of the timed part of an iteration (the counter "faults" sums them over the iterations).
void StopTiming(benchmark::State& state, std::int64_t faults)
{
    state.PauseTiming();
    state.counters["faults"] += static_cast<double>(MinorFaults() - faults);
    state.ResumeTiming();
}

/// One case at a time: the projects and plans of the last case asked for.
Exchange& TheExchange(std::int64_t sections, std::int64_t plans)
{
    static std::pair<std::int64_t, std::int64_t> made;
    static std::unique_ptr<Exchange> exchange;
    if (!exchange || made != std::pair(sections, plans)) {
        exchange.reset();
        // The heap hands the pages of the case before back, so that every case starts on fresh memory as the first
        // one does (else a small case after a large one takes warm pages for what it allocates).
        malloc_trim(0);
        exchange = std::make_unique<Exchange>(sections, plans);
        made = {sections, plans};
    }
    return *exchange;
}

bool ResultsAgree()
{
    Exchange exchange(100, 10);
    if (exchange.sets.size() != 10) return false;
    exchange.Disconnect();
    KxProfile* edited = exchange.sets[3]->GetProfile(0);
    if (!exchange.WriteBack()) return false;
    const double station = exchange.sets[3]->GetStation();
    return exchange.sets[3]->HasPtrStatus() && exchange.sets[3]->GetProfileCount() == 2 &&
           exchange.profiles[0]->GetProfile(QStringLiteral("A"), 3, station, 0) == edited &&
           edited->GetPointCount() == 3 && (exchange.Disconnect(), exchange.Refill()) &&
           exchange.sets[3]->HasPtrStatus() && exchange.sets[3]->GetProfileCount() == 2;
}

void BM_WriteBack(benchmark::State& state)
{
    Exchange& exchange = TheExchange(state.range(0), state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        exchange.Disconnect();
        KxBenchEvictCaches();
        const std::int64_t faults = StartTiming(state);
        if (!exchange.WriteBack()) state.SkipWithError("a plan was not written back");
        StopTiming(state, faults);
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_WriteBack)->Args({10000, 1000})->Args({100000, 10000})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Refill(benchmark::State& state)
{
    Exchange& exchange = TheExchange(state.range(0), state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        exchange.Disconnect();
        KxBenchEvictCaches();
        const std::int64_t faults = StartTiming(state);
        if (!exchange.Refill()) state.SkipWithError("a plan was not refilled");
        StopTiming(state, faults);
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_Refill)->Args({10000, 1000})->Args({100000, 10000})->Unit(benchmark::kMillisecond)->Iterations(3);

/// The peer: for every profile of the plans, the project's profile of its station and its replacement by a copy,
/// with undo, as bare calls.
void BM_BareGetReplace(benchmark::State& state)
{
    Exchange& exchange = TheExchange(state.range(0), state.range(1));
    std::vector<std::unique_ptr<KxProfile>> copies;
    for (auto _ : state) {
        state.PauseTiming();
        copies.clear();
        for (KxProfileSet* set : exchange.sets)
            for (KxProfilesFacade* profiles : exchange.profiles)
                if (KxProfile* p = profiles->GetProfile(QStringLiteral("A"), 3, set->GetStation(), 0)) {
                    copies.push_back(KxProfile::CopyProfile(*p, -1));
                    copies.back()->AddPoint(QStringLiteral("3"), 0.5 * ++exchange.edits, set->GetStation(), 101.0,
                                            nullptr, 7);
                }
        KxBenchEvictCaches();
        const std::int64_t faults = StartTiming(state);
        std::size_t next = 0;
        for (KxProfileSet* set : exchange.sets)
            for (KxProfilesFacade* profiles : exchange.profiles) {
                KxProfile* p = profiles->GetProfile(QStringLiteral("A"), 3, set->GetStation(), 0);
                if (!p || next >= copies.size()) continue;
                profiles->ReplaceProfile(profiles->GetProfileIndex(p), std::move(copies[next++]), -1, 1);
            }
        StopTiming(state, faults);
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_BareGetReplace)->Args({10000, 1000})->Args({100000, 10000})->Unit(benchmark::kMillisecond)->Iterations(3);

class ProfilePoolReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("Write-back 10^4 plans / 10^5 sections against 10^3 / 10^4, time ratio (goal <= 12)",
                   "BM_WriteBack/100000/10000/iterations:3", "BM_WriteBack/10000/1000/iterations:3");
        PrintRatio("Refill 10^4 plans / 10^5 sections against 10^3 / 10^4, time ratio (goal <= 12)",
                   "BM_Refill/100000/10000/iterations:3", "BM_Refill/10000/1000/iterations:3");
        PrintRatio("Write-back / bare GetProfile and ReplaceProfile, 10^4 plans (goal <= 3)",
                   "BM_WriteBack/100000/10000/iterations:3", "BM_BareGetReplace/100000/10000/iterations:3");
        PrintRatio("Write-back / bare GetProfile and ReplaceProfile, 10^3 plans (goal <= 3)",
                   "BM_WriteBack/10000/1000/iterations:3", "BM_BareGetReplace/10000/1000/iterations:3");
        PrintRatio("Refill / bare GetProfile and ReplaceProfile, 10^4 plans (goal <= 3)",
                   "BM_Refill/100000/10000/iterations:3", "BM_BareGetReplace/100000/10000/iterations:3");
        PrintRatio("Refill / bare GetProfile and ReplaceProfile, 10^3 plans (goal <= 3)",
                   "BM_Refill/10000/1000/iterations:3", "BM_BareGetReplace/10000/1000/iterations:3");
        // The collection's own calls grow so much from the small to the large case (for reading the growth above).
        PrintRatio("Bare GetProfile and ReplaceProfile 10^4 / 10^3 plans, time ratio (no goal)",
                   "BM_BareGetReplace/100000/10000/iterations:3", "BM_BareGetReplace/10000/1000/iterations:3");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ProfilePoolReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
