// Which open projects use a horizon or Elling-position number of an alignment: the projects' own profiles of the
// type (at the stations asked), all projects or one, and then the profile plans of the drawing document's sheets of
// that type, whose profiles give their numbers to the project of their alignments where no project has them yet.

#include "profile_plans/KxHorizonUsage.h"

#include "KxProfilePlanFixture.h"
#include "api/KxProfiles.h"
#include "axis/KxAxesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"

#include <gtest/gtest.h>

#include <bitset>
#include <memory>
#include <set>
#include <vector>

namespace kxhorizonusagetest
{
using kxprofileplantest::Point;

/// The drawing document's plans as the test lays them on sheets.
class SheetPlans : public KxProfilesDocLink
{
public:
    // Installs itself as the document link for as long as it lives and keeps the link that was
    // there. Objects of this kind must therefore be destroyed in the reverse order of their
    // creation, as locals are.
    SheetPlans() : m_previous(KxProfiles::SetDocLink(this)) {}
    ~SheetPlans() override { KxProfiles::SetDocLink(m_previous); }
    int HasProfile(const KxProfile*) const override { return 0; }
    std::int64_t GetProfileSetCount() const override { return static_cast<std::int64_t>(plans.size()); }
    void UpdateProfiles(KxProfile*, KxProfile*) override {}
    void DisconnectProfiles(const KxProfiles*) override {}
    // Read at each call, so plans that a test adds after construction count too.
    std::vector<KxSheetPlan> GetSheetPlans() const override { return plans; }

    // Each entry pairs the sheet's type (2 for cross sections, 1 for long sections in these tests)
    // with a plan. The plans are not owned and must live as long as the entry is used.
    std::vector<KxSheetPlan> plans;

private:
    KxProfilesDocLink* m_previous;
};

// Three open projects with known numbers, and a way to build plans whose profiles belong to no
// project's list. Usage asks the code under test for one count, and a test that needs sheets
// creates a SheetPlans and fills it from Plan.
class KxHorizonUsageTest : public ::testing::Test
{
protected:
    // Project 0 has HZ03 and HZ07 at station 10. Project 1 has HZ07 and EP02 at 10, HZ12 at 20,
    // and HZ40 in a long section. Project 2 stays without profiles. HZ07 is the only number with
    // two users.
    KxHorizonUsageTest()
    {
        m_projects.AddProfile(0, KxProfile::kCrossSection, 10.0,
                              {{"1", -5.0, 10.0, 100.0, "HZ03"}, {"2", 5.0, 10.0, 100.0, "HZ07"}});
        m_projects.AddProfile(1, KxProfile::kCrossSection, 10.0,
                              {{"3", -4.0, 10.0, 100.0, "HZ07"}, {"4", 0.0, 10.0, 99.0, "EP02"}});
        m_projects.AddProfile(1, KxProfile::kCrossSection, 20.0, {{"5", -4.0, 20.0, 100.0, "HZ12"}});
        m_projects.AddProfile(1, KxProfile::kLongSection, 0.0, {{"6", 0.0, 50.0, 100.0, "HZ40"}});
    }

    static KxHorizonUsage Usage(int profileType, int mode, int project, const std::vector<double>* stations)
    {
        KxHorizonUsage usage;
        // A false entry that no profile backs up. If GetHorizonUsage did not clear its output
        // first, 99 would turn up as used by project 5.
        usage.Add(99, 5);
        KxHorizonUsage::GetHorizonUsage(QStringLiteral("A"), profileType, mode, usage, project, stations, nullptr);
        return usage;
    }
    /// A cross-section plan at the station of one profile of project 1's alignments that no project lists.
    KxDtmProfileSet& Plan(double station, const std::vector<Point>& points)
    {
        // The profile is built on project 1's alignments but not added to that project, so only a
        // plan can bring its numbers into the count.
        m_loose.push_back(std::make_unique<KxProfile>(&m_projects.Axes(1), QStringLiteral("A"),
                                                      KxProfile::kCrossSection, station, nullptr));
        for (const Point& point : points) {
            const tag_OBJINFO info = kxprofileplantest::Info(QString::fromLatin1(point.code));
            // The points take the plan's station and not the one in the Point, which the callers
            // leave at 0.
            m_loose.back()->AddPoint(QString::fromLatin1(point.name), point.offset, station, point.elevation, &info, 7);
        }
        m_plans.push_back(std::make_unique<KxDtmProfileSet>(nullptr, 0, KxDtmProfileSet::kTypeCrossSection));
        // The plan gets a plain pointer to the profile. m_loose is declared before m_plans and so
        // destroyed after it, which keeps the profile alive as long as its plan.
        m_plans.back()->AddProfPtr(m_loose.back().get());
        // The reference stays valid when later calls make the vector grow, because only the
        // unique_ptr moves and not the plan.
        return *m_plans.back();
    }

    kxprofileplantest::Projects m_projects{3};
    std::vector<std::unique_ptr<KxProfile>> m_loose;
    std::vector<std::unique_ptr<KxDtmProfileSet>> m_plans;
};
} // namespace kxhorizonusagetest

using namespace kxhorizonusagetest;

// Both modes end at 99, but only horizons have a number 0. The last call shows that null is
// accepted when the lowest number is not wanted.
TEST_F(KxHorizonUsageTest, TheLowestNumberIsZeroForHorizonsAndOneForEllingPositions)
{
    int lowest = -1;
    EXPECT_EQ(KxHorizonUsage::GetMaxHorizonNumber(KxHorizonUsage::kHorizons, &lowest), 99);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(KxHorizonUsage::GetMaxHorizonNumber(KxHorizonUsage::kEllingPositions, &lowest), 99);
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(KxHorizonUsage::GetMaxHorizonNumber(KxHorizonUsage::kHorizons, nullptr), 99);
}

TEST_F(KxHorizonUsageTest, EachNumberKeepsTheProjectsWhoseProfilesOfTheTypeUseIt)
{
    // Lies 0.0005 m beside the profiles at station 10, inside the tolerance. HZ12 at station 20
    // must drop out.
    const std::vector<double> atTen{10.0005};
    struct Case
    {
        const char* name;
        int profileType;
        int mode;
        int project;
        const std::vector<double>* stations;
        std::vector<std::pair<int, std::set<int>>> used;
    };
    const Case cases[] = {
        {"all projects", 3, 0, -1, nullptr, {{3, {0}}, {7, {0, 1}}, {12, {1}}}},
        {"within 0.001 m of station 10", 3, 0, -1, &atTen, {{3, {0}}, {7, {0, 1}}}},
        {"project 1 alone", 3, 0, 1, nullptr, {{7, {1}}, {12, {1}}}},
        {"the long sections", 2, 0, -1, nullptr, {{40, {1}}}},
        {"Elling positions", 3, 1, -1, nullptr, {{2, {1}}}},
        {"a project that is not open", 3, 0, 7, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KxHorizonUsage usage = Usage(c.profileType, c.mode, c.project, c.stations);
        std::vector<std::pair<int, std::set<int>>> used;
        // Collects only the used numbers together with their projects, so a number too many fails
        // the comparison just as a missing one does.
        for (int n = 0; n < KxHorizonUsage::kNumbers; ++n)
            if (usage.IsUsed(n)) used.emplace_back(n, usage.Projects(n));
        EXPECT_EQ(used, c.used) << "the usage is cleared first";
    }
}

// 40 projects and the query for project 33 go beyond what a mask of 32 bits per number could hold.
TEST_F(KxHorizonUsageTest, AnyNumberOfProjectsIsCounted)
{
    KxHorizonUsage usage;
    for (int project = 0; project < 40; ++project)
        usage.Add(7, project);
    // Numbers outside 0 to 99 are ignored: neither 100 nor -1 may write anywhere, and asking for
    // 100 gives a count of 0.
    usage.Add(100, 1);
    usage.Add(-1, 1);
    EXPECT_EQ(usage.CountProjects(7), 40);
    EXPECT_TRUE(usage.Uses(7, 33));
    EXPECT_FALSE(usage.Uses(8, 33));
    EXPECT_EQ(usage.CountProjects(100), 0);
}

TEST_F(KxHorizonUsageTest, APlansProfileGivesItsProjectTheNumbersNoProjectHasYet)
{
    SheetPlans sheets;
    // The plan stands at station 30, where no project has a profile. Its HZ05 is new to all
    // projects, while HZ03 is already used by project 0.
    sheets.plans.push_back({2, &Plan(30.0, {{"P1", -2.0, 0.0, 100.0, "HZ05"}, {"P2", 2.0, 0.0, 100.0, "HZ03"}})});
    sheets.plans.push_back({1, &Plan(30.0, {{"P3", -2.0, 0.0, 100.0, "HZ06"}})});
    const KxHorizonUsage all = Usage(3, 0, -1, nullptr);
    EXPECT_EQ(all.Projects(5), (std::set<int>{1})) << "the plan's profile lies on project 1's alignments";
    EXPECT_EQ(all.Projects(3), (std::set<int>{0})) << "project 0's own profile has HZ03 already";
    EXPECT_FALSE(all.IsUsed(6)) << "a plan on a long-section sheet does not count for cross sections";
    // The sheet's type filters the plans only for cross and long sections. With profile type 0 the
    // long-section sheet's HZ06 counts as well.
    EXPECT_TRUE(Usage(0, 0, -1, nullptr).IsUsed(6)) << "every sheet counts for another profile type";

    EXPECT_FALSE(Usage(3, 0, 0, nullptr).IsUsed(5)) << "project 0 alone: the plan's profile is not its own";
    // Which numbers are still free depends on the projects asked. Among all of them project 0
    // holds HZ03, but with project 1 alone nobody does, so the plan gives it to project 1.
    EXPECT_EQ(Usage(3, 0, 1, nullptr).Projects(3), (std::set<int>{1})) << "project 1 alone has no HZ03 of its own";
    const std::vector<double> atTen{10.0};
    EXPECT_FALSE(Usage(3, 0, -1, &atTen).IsUsed(5)) << "the plan's station is not asked for";
}

// Uses the count for one station as the measure for the count of many at once, then checks some
// known numbers so that two equally empty results cannot pass.
TEST_F(KxHorizonUsageTest, ThePlansCountOfManyStationsAtOnceEqualsItsCountOfEachStationAlone)
{
    SheetPlans sheets;
    KxDtmProfileSet& plan = Plan(30.0, {{"P1", -2.0, 0.0, 100.0, "HZ05"}, {"P2", 2.0, 0.0, 99.0, "EP04"}});
    sheets.plans.push_back({2, &plan});
    sheets.plans.push_back({1, &Plan(20.0, {{"P3", -2.0, 0.0, 100.0, "HZ06"}})});
    // Out of order, with a repeated station and one 0.0005 m beside a profile's.
    const std::vector<double> stations{40.0, 10.0, 30.0, 20.0, 10.0, 10.0005};
    std::vector<std::bitset<100>> horizons;
    std::vector<std::bitset<100>> positions;
    // The results come in the order of the stations as given, one bitset per entry, with a
    // repeated station answered twice.
    plan.CountUsedPerStation(stations, horizons, positions);
    ASSERT_EQ(horizons.size(), stations.size());
    ASSERT_EQ(positions.size(), stations.size());
    // One vector serves all calls, so each count must clear it. Otherwise HZ07 from station 10
    // would still show at station 30, which comes next.
    std::vector<std::set<int>> usage;
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const std::vector<double> one{stations[k]};
        plan.CountUsedHorNo(usage, &one, nullptr);
        for (int n = 0; n < 100; ++n)
            EXPECT_EQ(horizons[k][static_cast<std::size_t>(n)], !usage[static_cast<std::size_t>(n)].empty())
                << "HZ" << n << " at " << stations[k];
        plan.CountUsedEllPos(usage, &one, nullptr);
        // Starts at 1 because there is no Elling position 0.
        for (int n = 1; n < 100; ++n)
            EXPECT_EQ(positions[k][static_cast<std::size_t>(n)], !usage[static_cast<std::size_t>(n)].empty())
                << "EP" << n << " at " << stations[k];
    }
    // The plan's count covers the open projects' own profiles too: HZ03 from project 0, HZ07 from
    // both, and EP02 from project 1.
    EXPECT_TRUE(horizons[1][3] && horizons[1][7] && positions[1][2]) << "both projects at 10";
    EXPECT_TRUE(horizons[2][5] && positions[2][4]) << "the plan at 30";
    EXPECT_TRUE(horizons[3][12] && !horizons[3][6]) << "project 1 at 20; the long-section sheet does not count";
    EXPECT_TRUE(horizons[0].none() && positions[0].none()) << "nothing at 40";
    // The station 10.0005 lies within the tolerance of 10 and must give the same numbers.
    EXPECT_EQ(horizons[5], horizons[1]);
    EXPECT_FALSE(horizons[1][40]) << "the long section's horizon";
}
