// KxGeoFacade: the orientation of directions over the project's points, the extent of the placed stations, and
// the question before a task when stations share a name.

#include "facade/KxGeoFacade.h"

#include "api/KxTaskCall.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"
#include "KxGeoFacadeTestProject.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
/// S at the origin; N, E and W 100 m away at bearings 0, 100 and 300 gon; U without coordinates.
void StationsTestPoints(KxGeoFacadeTestProject& project)
{
    project.Add("S", 0, 0);
    project.Add("N", 0, 100);
    project.Add("E", 100, 0);
    project.Add("W", -100, 0);
    project.AddUnplaced("U");
}

KxObsTarget StationsTarget(const char* name, double distance, double direction)
{
    return KxGeoFacadeTestTarget(name, kxObsDirection | (distance > 0 ? kxObsDistance : 0u), distance, direction);
}

void StationsAdd(KxGeoFacade& geo, const char* name, QList<KxObsTarget> targets)
{
    geo.ReplaceObsStation(-1, KxObsStationRecord{QString::fromLatin1(name), QString(), std::move(targets)}, -1, 0);
}

KxTaskDialog* StationsRecordUnite(KxTaskCall& call, KxGeoFacade&)
{
    call.result = call.function == QLatin1String("UnitePolar") ? 7 : -1;
    return nullptr;
}
} // namespace

TEST(KxGeoFacadeStations, OrientationOverTheProjectsPoints)
{
    KxGeoFacadeTestProject project;
    StationsTestPoints(project);
    const KxGeoFacade geo(project);
    // Bearing minus direction: 390, 389.998 and 390.002 gon.
    const QList<double> directions{10, 110.002, 309.998};
    const KxOrientationFit fit = geo.CalcOrientation(0, {1, 2, 3}, directions, nullptr, 0);
    EXPECT_NEAR(fit.orientation, 390.0, 1e-9);
    EXPECT_NEAR(fit.sigma, 0.002 / std::sqrt(3.0), 1e-9);
    EXPECT_EQ(geo.CalcOrientation(4, {1, 2, 3}, directions, nullptr, 0).orientation, -999.999)
        << "a station without coordinates";
    EXPECT_EQ(geo.CalcOrientation(0, {4}, {10}, nullptr, 0).orientation, -999.999) << "no target with coordinates";
}

TEST(KxGeoFacadeStations, ExtentOfThePlacedStations)
{
    KxGeoFacadeTestProject project;
    StationsTestPoints(project);
    KxGeoFacade geo(project);
    KxRect box(0, 0, 1, 1);
    EXPECT_EQ(geo.GetMinMaxBox(box), 0);
    EXPECT_TRUE(box.IsRectEmpty());
    // S is oriented by N (390 gon): X at 50 m and direction 60 gon lies at bearing 50 gon, (35.355, 35.355).
    StationsAdd(geo, "S", {StationsTarget("N", 0, 10), StationsTarget("X", 50, 60)});
    // A station on no known point that sees no two of them cannot be placed.
    StationsAdd(geo, "Z", {StationsTarget("N", 500, 0), StationsTarget("Y", 900, 50)});
    ASSERT_EQ(geo.GetMinMaxBox(box), 1);
    const double x = 50 * std::sin(M_PI / 4);
    EXPECT_NEAR(box.left, 0, 1e-9);
    EXPECT_NEAR(box.bottom, 0, 1e-9);
    EXPECT_NEAR(box.right, x, 1e-6);
    EXPECT_NEAR(box.top, 100, 1e-6);
    // A free station seeing E and W at 100 m each (directions 0 and 200) stands at the origin, oriented by 100.
    StationsAdd(geo, "F", {StationsTarget("E", 100, 0), StationsTarget("W", 100, 200),
                           StationsTarget("V", 30, 100)});
    ASSERT_EQ(geo.GetMinMaxBox(box), 1);
    EXPECT_NEAR(box.left, -100, 1e-6);
    EXPECT_NEAR(box.bottom, -30, 1e-6) << "V at bearing 200 gon, south of the origin";
}

TEST(KxGeoFacadeStations, StationsOfOneNameAreUnitedOnRequest)
{
    KxGeoFacadeTestProject project;
    StationsTestPoints(project);
    KxGeoFacade geo(project);
    KxRecordingFeedback feedback;
    KxTaskCall call;
    call.feedback = &feedback;
    EXPECT_EQ(geo.NeedUnitedStations(call), 1) << "no store";
    StationsAdd(geo, "S", {StationsTarget("N", 100, 10)});
    StationsAdd(geo, "S", {StationsTarget("E", 100, 110)});
    KxGeoFacade::SetDialogFamily(StationsRecordUnite);
    struct Case
    {
        std::int64_t answer;
        int result;
    } cases[] = {{1, 7}, {-2, 1}, {-3, 0}, {2, 0}};
    for (const Case& c : cases) {
        KxTaskCall asked;
        asked.feedback = &feedback;
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(geo.NeedUnitedStations(asked), c.result) << c.answer;
    }
    KxGeoFacade::SetDialogFamily(nullptr);
    ASSERT_EQ(feedback.Questions().size(), 4);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21261u);
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 21180u);
    feedback.AnswerNext(1);
    EXPECT_EQ(geo.NeedUnitedStations(call), 0) << "yes, but no uniting available";
}
