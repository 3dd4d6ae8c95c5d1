// KxProfElling: the positions of an alignment over two open projects (each number to the first project with
// points of it, none without lines of the kind), the involved projects, and the run with its two passes, point
// station differences and cancelling.
#include "KxPlanDrawingStandIn.h"
#include "KxProfilePlanFixture.h"

#include "../../Kx_Draw/tests/KxLineReportsRecorder.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxEllingPlans.h"
#include "profile_plans/KxProfElling.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxprofellingtest
{
using kxprofileplantest::Point;
using kxprofileplantest::Projects;

// A ring one unit wide and one deep, starting at x, all points carrying the same code. Q5 closes
// it 1e-6 beside Q1 instead of repeating it, so the code under test has to accept a nearly closed
// ring as an area. stationShift moves the points only, not the section they are added to: with
// station 10 and 0.01 they lie at 10.01 in the section of station 10.
std::vector<Point> Square(double station, double x, const char* code, double stationShift = 0.0)
{
    const double s = station + stationShift;
    return {{"Q1", x, s, 0, code}, {"Q2", x + 1, s, 0, code}, {"Q3", x + 1, s, -1, code}, {"Q4", x, s, -1, code},
            {"Q5", x + 1e-6, s, 0, code}};
}

// Gives the part before the first bar of each recorded row. Order and repeats are kept, so an
// index in this list is also the index of the full row in reports.rows, and counting a name counts
// its printed rows.
QStringList Templates(const KxLineReportsRecorder& reports)
{
    QStringList names;
    for (const QString& row : reports.rows) names << row.section(u'|', 0, 0);
    return names;
}

class KxProfEllingTest : public ::testing::Test
{
protected:
    Projects projects{2};
    KxRecordingFeedback feedback;
    kxplandrawingtest::Drawing drawing;
    /// The plans of stations 0, 10 and 20 as the pool draws them.
    std::vector<KxProfileSet*> DrawPlans()
    {
        // One request serves all three plans; only the position changes between the calls.
        KxProfilePlanRequest request;
        request.type = 3;
        for (double s : {0.0, 10.0, 20.0}) {
            request.position = s;
            drawing.DrawPlan(request, feedback);
        }
        return drawing.drawn;
    }
    static std::vector<KxProject*> Open() { return KxProject::GetOpenProjects(); }
    // The codes are spread so that ownership shows. EP01 is in both projects and must go to
    // project 0, EP02 is in project 1 only, and EP03 is a two-point line in project 1 that
    // encloses no area. Each station gets the same shapes, so areas stay constant along the axis
    // and volumes are area times length.
    void AddSections()
    {
        for (double s : {0.0, 10.0, 20.0}) {
            std::vector<Point> first = Square(s, 1, "EP01");
            projects.AddProfile(0, KxProfile::kCrossSection, s, first);
            std::vector<Point> second = Square(s, -5, "EP01");
            const std::vector<Point> other = Square(s, 3, "EP02");
            second.insert(second.end(), other.begin(), other.end());
            second.push_back({"O1", 8, s, 0, "EP03"});
            second.push_back({"O2", 9, s, -1, "EP03"});
            projects.AddProfile(1, KxProfile::kCrossSection, s, second);
        }
    }
};

TEST_F(KxProfEllingTest, EachPositionBelongsToTheFirstProjectWithItsPoints)
{
    AddSections();
    KxProfElling volumes(0, feedback);
    // The involved projects are passed in the order of the open list, and that order decides who
    // owns EP01.
    ASSERT_EQ(volumes.CollectPositions(Open(), QStringLiteral("A"), QString(), KxCoreServices::Get().GetObjectTypes()),
              1);
    ASSERT_EQ(volumes.GetCount(), 2) << "EP03 has open lines only";
    EXPECT_EQ(volumes.GetPosition(0)->GetPosNo(), 1);
    EXPECT_EQ(volumes.GetPosition(0)->GetProfiles(), &projects.Profiles(0));
    EXPECT_EQ(volumes.GetPosition(1)->GetPosNo(), 2);
    EXPECT_EQ(volumes.GetPosition(1)->GetProfiles(), &projects.Profiles(1));
    // The same sections collected with kind 1 instead of 0: now the open line EP03 counts and the
    // closed rings of EP01 and EP02 drop out.
    KxProfElling surfaces(1, feedback);
    surfaces.CollectPositions(Open(), QStringLiteral("A"), QString(), KxCoreServices::Get().GetObjectTypes());
    ASSERT_EQ(surfaces.GetCount(), 1);
    EXPECT_EQ(surfaces.GetPosition(0)->GetPosNo(), 3);
    // Involvement depends on the axis alone here, neither code nor kind is passed; no section was
    // added under B, so the list is empty.
    EXPECT_EQ(KxProfElling::InvolvedProjects(Open(), QStringLiteral("A")).size(), 2);
    EXPECT_TRUE(KxProfElling::InvolvedProjects(Open(), QStringLiteral("B")).isEmpty());
}

TEST_F(KxProfEllingTest, BothPassesWriteHeadersAndRowsTwice)
{
    AddSections();
    KxProfElling elling(0, feedback);
    elling.CollectPositions(Open(), QStringLiteral("A"), QString(), KxCoreServices::Get().GetObjectTypes());
    KxLineReportsRecorder reports;
    int passes = 0;
    std::size_t planEntries = 0;
    std::size_t rows = 0;
    KxEllingPlans plans(DrawPlans(), &drawing);
    // A pass count of 0 with a null pass array leaves the choice to Compute, which then makes two
    // passes. The callback runs once for a whole pass, not once per position, hence 2 calls
    // although there are two positions.
    ASSERT_EQ(elling.Compute(&plans, QStringLiteral("Los 1"), nullptr, 0, nullptr,
                             [&](const KxEllPosition::Entries& entries) {
                                 ++passes;
                                 planEntries += entries.size();
                                 for (const auto& entry : entries) rows += entry.second.size();
                             },
                             &reports),
              1);
    EXPECT_FALSE(elling.WasCancelled());
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(planEntries, 6u) << "the three plans in each pass";
    // Two passes times three plans times one section from each of the two projects: 2 * 3 * 2 =
    // 12.
    EXPECT_EQ(rows, 12u) << "the sections of both projects at a station in the list of its one plan";
    EXPECT_EQ(drawing.fills, 3) << "every plan filled from the projects for the run";
    for (KxProfileSet* plan : drawing.drawn) {
        EXPECT_EQ(plan->HasPtrStatus(), 0) << "copies taken back at the end";
        EXPECT_EQ(plan->NeedRedraw(), 0);
        // Must stop the test on failure, since the loop below reads the profiles 0 and 1.
        ASSERT_EQ(plan->GetProfileCount(), 2) << "the sections of both projects";
        for (std::int64_t k = 0; k < 2; ++k)
            EXPECT_NE(plan->GetProfile(k), projects.Profiles(static_cast<int>(k)).GetProfile(0));
    }
    const QStringList names = Templates(reports);
    EXPECT_EQ(names.first(), QStringLiteral("Profile.Elling1"));
    EXPECT_TRUE(reports.rows.first().contains(QStringLiteral("$TITLE=Los 1;")));
    // Elling2 comes once per position and pass, 2 * 2 = 4. Elling3 comes once per station as well,
    // 2 * 3 * 2 = 12, and Elling5 likewise but in one pass only, 2 * 3 = 6.
    EXPECT_EQ(names.count(QStringLiteral("Profile.Elling2")), 4);
    EXPECT_EQ(names.count(QStringLiteral("Profile.Elling3")), 12);
    EXPECT_EQ(names.count(QStringLiteral("Profile.Elling5")), 6) << "point lists in the detailed pass only";
    // 1 m² over 20 m; the rings close a micrometre beside their start
    EXPECT_NEAR(elling.GetPosition(0)->GetVolume(), 20.0, 2e-5);
    EXPECT_NEAR(elling.GetPosition(1)->GetVolume(), 20.0, 2e-5);
}

TEST_F(KxProfEllingTest, PointStationsListTheirDifferencesAboveOneMillimetre)
{
    // Every point lies 0.01 off its section, ten times the limit of one millimetre. As all
    // differences are equal, their mean and their root mean square are both 0.01, which is the
    // SIGMA expected below.
    for (double s : {0.0, 10.0}) projects.AddProfile(0, KxProfile::kCrossSection, s, Square(s, 1, "EP01", 0.01));
    KxProfElling elling(0, feedback);
    elling.CollectPositions(Open(), QStringLiteral("A"), QString(), KxCoreServices::Get().GetObjectTypes());
    KxLineReportsRecorder reports;
    // With a pass count of 1 only the first element applies, a single short pass; the one Elling2
    // row for the one position confirms it. Plans and callback are null here, so the run has to
    // work without either.
    const int shortPass[2] = {1, 0};
    elling.Compute(nullptr, QString(), nullptr, 1, shortPass, nullptr, &reports);
    const QStringList names = Templates(reports);
    // Has to be fatal: without the row indexOf gives -1 and the access to reports.rows below would
    // be out of range.
    ASSERT_TRUE(names.contains(QStringLiteral("Profile.StationDifference")));
    EXPECT_TRUE(reports.rows[names.indexOf(QStringLiteral("Profile.StationDifference"))].contains(
        QStringLiteral("SIGMA=0.0100;")));
    EXPECT_EQ(names.count(QStringLiteral("Profile.Elling2")), 1);
}

TEST_F(KxProfEllingTest, CancellingStopsTheRun)
{
    AddSections();
    KxProfElling elling(0, feedback);
    elling.CollectPositions(Open(), QStringLiteral("A"), QString(), KxCoreServices::Get().GetObjectTypes());
    // Armed after the positions are collected, so that the stop falls into Compute and not into
    // the preparation.
    feedback.StopAtProgress(2);
    KxLineReportsRecorder reports;
    int passes = 0;
    elling.Compute(nullptr, QString(), nullptr, 0, nullptr, [&](const KxEllPosition::Entries&) { ++passes; }, &reports);
    EXPECT_TRUE(elling.WasCancelled());
    EXPECT_EQ(passes, 0);
    // A full run over these two positions prints four Elling2 rows. One row shows that the run had
    // begun and ended before the second position; the pass was never completed, so its callback
    // must not have run.
    EXPECT_EQ(Templates(reports).count(QStringLiteral("Profile.Elling2")), 1);
}
} // namespace kxprofellingtest
