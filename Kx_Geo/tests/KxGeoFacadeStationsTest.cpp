// KxGeoFacade: the orientation of directions over the project's points, the extent of the placed stations, and
// the question before a task when stations share a name.

#include "facade/KxGeoFacade.h"

#include "api/KxTaskCall.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"
#include "KxGeoFacadeTestProject.h"
#include "KxGeoDialogFamilyRestore.h"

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
    // Bearing minus direction: 390, 389.998 and 390.002 gon. numpy with the suite's bearings
    // (numpy.arctan2(dx, dy) * 63.66197723, mod 400): mean 390.000000000000, sigma of the mean
    // sqrt(sum(v - mean)^2 / 2 / 3) = 0.00115470666734 (0.002 / sqrt(3) = 0.00115470053838 on the exact circle).
    const QList<double> directions{10, 110.002, 309.998};
    const KxOrientationFit fit = geo.CalcOrientation(0, {1, 2, 3}, directions, nullptr, 0);
    EXPECT_NEAR(fit.orientation, 390.0, 1e-9);
    EXPECT_NEAR(fit.sigma, 0.00115470666734, 1e-12);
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
    const KxGeo& face = geo;
    ASSERT_EQ(face.GetMinMaxBox(box), 1);
    EXPECT_NEAR(box.left, -100, 1e-6);
    EXPECT_NEAR(box.bottom, -30, 1e-6) << "V at bearing 200 gon, south of the origin";
}

TEST(KxGeoFacadeStations, StationsOfOneNameAreUnitedOnRequest)
{
    const KxGeoDialogFamilyRestore restoreFamily;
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

namespace
{
QStringList g_stationsCommands;

KxTaskDialog* StationsRecordCommand(KxTaskCall& call, KxGeoFacade&)
{
    g_stationsCommands.append(call.function);
    call.result = 1;
    return nullptr;
}
} // namespace

// A station with a target of its own name is reported before an observation command; the commands that compute
// with the points do not start then, the list and the editor do.
TEST(KxGeoFacadeStations, ObservationCommandsCheckTheTargetNamesFirst)
{
    const KxGeoDialogFamilyRestore restoreFamily;
    KxGeoFacadeTestProject project;
    StationsTestPoints(project);
    KxGeoFacade geo(project);
    StationsAdd(geo, "S", {StationsTarget("N", 100, 10)});
    KxGeoFacade::SetDialogFamily(StationsRecordCommand);
    KxRecordingFeedback feedback;
    const auto run = [&](const char* function) {
        KxTaskCall call;
        call.function = QString::fromLatin1(function);
        call.feedback = &feedback;
        geo.RunTask(call);
        return call.result;
    };
    EXPECT_EQ(run("UnitePolar"), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "names in order: nothing to report";
    StationsAdd(geo, "E", {StationsTarget("E", 100, 10), StationsTarget("W", 200, 0)});
    g_stationsCommands.clear();
    for (const char* stopped : {"UnitePolar", "ComparePolar", "ReducePolar"})
        EXPECT_EQ(run(stopped), 0) << stopped;
    EXPECT_TRUE(g_stationsCommands.isEmpty());
    for (const char* going : {"ListPolar", "RunObsEditDialog"})
        EXPECT_EQ(run(going), 1) << going;
    EXPECT_EQ(g_stationsCommands, QStringList({"ListPolar", "RunObsEditDialog"}));
    KxGeoFacade::SetDialogFamily(nullptr);
    ASSERT_EQ(feedback.Questions().size(), 5);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21273u);
    EXPECT_TRUE(feedback.Questions()[0].question.Message().endsWith(QStringLiteral(":\nE")))
        << feedback.Questions()[0].question.Message().toStdString();
}

// A point deleted in the project without a word to the facade moves the later points down; an observation
// command binds the targets by name again before it checks them, so no target takes the name of another point.
TEST(KxGeoFacadeStations, ObservationCommandsBindTheTargetsAfresh)
{
    const KxGeoDialogFamilyRestore restoreFamily;
    KxGeoFacadeTestProject project;
    StationsTestPoints(project);
    KxGeoFacade geo(project);
    StationsAdd(geo, "S", {StationsTarget("N", 100, 10), StationsTarget("E", 100, 110)});
    ASSERT_EQ(geo.GetObsData()->GetStation(0)->targets[0].pointIndex, 1);
    project.points.removeAt(1); // N goes, E becomes point 1
    KxGeoFacade::SetDialogFamily(StationsRecordCommand);
    KxTaskCall call;
    call.function = QStringLiteral("ListPolar");
    geo.RunTask(call);
    KxGeoFacade::SetDialogFamily(nullptr);
    const KxObsStationRecord& station = *geo.GetObsData()->GetStation(0);
    EXPECT_EQ(station.targets[0].name, QStringLiteral("N"));
    EXPECT_EQ(station.targets[0].pointIndex, -1);
    EXPECT_EQ(station.targets[1].name, QStringLiteral("E"));
    EXPECT_EQ(station.targets[1].pointIndex, 1);
}

// The project keeps the links through its face: an inserted point moves them up, a deleted one takes its
// observations along.
TEST(KxGeoFacadeStations, TheFaceKeepsTheLinksToThePoints)
{
    KxGeoFacadeTestProject project;
    StationsTestPoints(project);
    KxGeoFacade geo(project);
    StationsAdd(geo, "S", {StationsTarget("N", 100, 10), StationsTarget("E", 100, 110)});
    KxGeo& face = geo;
    project.points.insert(0, {QStringLiteral("A"), 5, 5, 0});
    face.UpdatePoints(0, 1);
    EXPECT_EQ(geo.GetObsData()->GetStation(0)->targets[0].pointIndex, 2);
    face.DeletePoints({2}, 0);
    ASSERT_EQ(geo.GetObsData()->GetStation(0)->targets.size(), 1);
    EXPECT_EQ(geo.GetObsData()->GetStation(0)->targets[0].name, QStringLiteral("E"));
    KxRecordingFeedback feedback;
    EXPECT_EQ(face.UpdateNames(1, feedback), 1);
}
