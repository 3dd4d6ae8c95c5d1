// Profiles through two open planar models: z = 100 + 0.01 x + 0.02 y over an 11 x 11 grid 10 m apart (0..100 m) in
// the own project and the same raised by 0.5 m in a second one, cut along the alignment A1 from (0, 50) east to
// (100, 50). Expected heights: the plane at each point's position (east = station, north = 50 - offset, as offsets
// count to the right), evaluated as numpy's dot product of (1, x, y) with (100, 0.01, 0.02); the long profile at
// distance 2.5 crosses the grid's columns x = 0, 10, ..., 100 (by hand: the parallel y = 47.5 meets each column).

#include "KxDtmPlaneTestProjects.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "facade/KxDtmFacade.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "tasks/KxDtmProfileRun.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxdtmprofileruntest
{
double Plane(double x, double y, double raised)
{
    return KxDtmPlaneTestProjects::Plane(x, y, raised);
}

class KxDtmProfileRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open.own && open.other);
        for (int s = 0; s <= 100; s += 10)
            request.stations.push_back(s);
        request.offsets = {-10.0, -5.0, 0.0, 5.0, 10.0};
        request.kinds[3] = 0;
    }
    static KxProfilesFacade* Profiles(KxTestProject& target)
    {
        return dynamic_cast<KxProfilesFacade*>(target->GetFacade(KxCoorFacadeKind::Profiles));
    }
    /// Every point of every profile of the project lies on its plane.
    static void ExpectOnPlane(KxTestProject& target, double raised, std::int64_t profiles, std::int64_t points)
    {
        KxProfilesFacade* all = Profiles(target);
        ASSERT_NE(all, nullptr);
        ASSERT_EQ(all->GetCount(), profiles);
        for (std::int64_t k = 0; k < all->GetCount(); ++k) {
            const KxProfile& profile = *all->GetProfile(k);
            EXPECT_EQ(profile.GetPointCount(), points);
            for (std::int64_t n = 0; n < profile.GetPointCount(); ++n) {
                const PTPROF& p = profile.GetPoint(n);
                EXPECT_NEAR(p.elevation, Plane(p.station, 50.0 - p.offset, raised), 1e-6) << k << " " << n;
            }
        }
    }

    KxDtmPlaneTestProjects open;
    KxTestProject& project = open.project;
    KxTestProject& second = open.second;
    KxDtmFacade*& own = open.own;
    KxDtmFacade*& other = open.other;
    KxAxesFacade*& axes = open.axes;
    KxRecordingFeedback feedback;
    KxDtmProfileRequest request;
};

TEST_F(KxDtmProfileRunTest, CrossProfilesOfBothModelsLieOnTheirPlanesAndTheAlignmentIsCopied)
{
    project->LockEdit(1);
    KxDtmProfileRun run(feedback);
    EXPECT_EQ(run.Run(*axes->GetAxis(std::int64_t(0)), {own, other}, request), 22);
    ExpectOnPlane(project, 0.0, 11, 5);
    ExpectOnPlane(second, 0.5, 11, 5);
    EXPECT_EQ(project->LockEdit(1), 1) << "the own project's edit lock is back";
    auto* copies = dynamic_cast<KxAxesFacade*>(second->GetFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(copies, nullptr);
    ASSERT_EQ(copies->GetCount(), 1);
    KxAxis* copy = copies->GetAxis(QStringLiteral("A1"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(*axes->GetAxis(std::int64_t(0)), 0, 1e-4, 5e-6, 5e-7));
    EXPECT_EQ(KxDtmProfileRun::AxisIn(*second, *axes->GetAxis(std::int64_t(0))), copy) << "an equal one is reused";
    EXPECT_EQ(copies->GetCount(), 1);
    second.Undo();
    EXPECT_EQ(copies->GetCount(), 0) << "the copy went into the second project's undo group";
}

TEST_F(KxDtmProfileRunTest, ALongProfileAtADistanceCrossesEveryColumnOfTheGrid)
{
    request.cross = 0;
    request.stations = {0.0, 100.0};
    request.distance = 2.5;
    request.kinds[3] = 1;
    KxDtmProfileRun run(feedback);
    ASSERT_EQ(run.Run(*axes->GetAxis(std::int64_t(0)), {own}, request), 1);
    KxProfilesFacade* all = Profiles(project);
    ASSERT_EQ(all->GetCount(), 1);
    const KxProfile& profile = *all->GetProfile(0);
    for (std::int64_t n = 0; n < profile.GetPointCount(); ++n) {
        const PTPROF& p = profile.GetPoint(n);
        EXPECT_NEAR(p.offset, 2.5, 1e-9);
        EXPECT_NEAR(p.elevation, Plane(p.station, 47.5, 0.0), 1e-6) << n;
    }
    for (int column = 0; column <= 100; column += 10)
        EXPECT_GE(profile.GetPointAt(column, 2.5, 1e-6, 1e-6), 0) << column;
}

TEST_F(KxDtmProfileRunTest, ProfilesSkippedWithNextAreNotCountedAsMerged)
{
    KxDtmProfileRun run(feedback);
    ASSERT_EQ(run.Run(*axes->GetAxis(std::int64_t(0)), {own}, request), 11);
    // Again over the same stations: each profile exists; the first two are merged, the rest skipped ("Nächstes").
    feedback.AnswerNext(1);
    feedback.AnswerNext(1);
    for (int k = 2; k < 11; ++k)
        feedback.AnswerNext(-3);
    KxDtmProfileRun again(feedback);
    EXPECT_EQ(again.Run(*axes->GetAxis(std::int64_t(0)), {own}, request), 2);
    EXPECT_EQ(feedback.Questions().size(), 11u);
    ExpectOnPlane(project, 0.0, 11, 5);
}

TEST_F(KxDtmProfileRunTest, MissingStationsAndPointsAreAnswered)
{
    struct Case
    {
        int cross;
        std::vector<double> stations, offsets;
        int border;
        unsigned message;
    };
    const Case cases[] = {
        {1, {}, {-5.0, 5.0}, 0, KxDtmProfileRun::kNoStations},
        {1, {10.0}, {5.0}, 0, KxDtmProfileRun::kNoCrossPoints},
        {1, {10.0}, {}, 1, 0},
        {0, {10.0}, {}, 0, KxDtmProfileRun::kNoLongPoints},
        {0, {10.0, 20.0}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        KxDtmProfileRequest asked;
        asked.cross = c.cross;
        asked.stations = c.stations;
        asked.offsets = c.offsets;
        asked.kinds[0] = c.border;
        asked.kinds[3] = 0;
        EXPECT_EQ(KxDtmProfileRun::Check(asked), c.message) << c.cross << " " << c.stations.size();
    }
    const KxAxis& axis = *axes->GetAxis(std::int64_t(0));
    EXPECT_TRUE(KxDtmProfileRun::NeedsExtension(axis, {-5.0, 105.0}));
    EXPECT_FALSE(KxDtmProfileRun::NeedsExtension(axis, {0.0, 100.0}));
}
} // namespace kxdtmprofileruntest
