// The computations of new points on a project: reference points resolved by name and refused with the message
// that names them, the new name checked against them, empty measured values taken from the stored observations as
// their weighted mean (or reported missing), and reductions by the project's reference system - an identity
// reduction leaves the result as it is, a reduction to the zero level moves it.

#include "KxPtCalcTaskProject.h"
#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsTarget.h"
#include "ptcalc/KxAltitudeTask.h"
#include "ptcalc/KxCut2DistTask.h"
#include "ptcalc/KxCut3DistTask.h"
#include "ptcalc/KxPolar1Task.h"
#include "ptcalc/KxResectionTask.h"
#include "ptcalc/KxSectionTask.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Builds a stored measurement to the point called name. The caller sets in flags the kinds of
// value it passes and leaves the others at their default of 0; the sigmas of direction and height
// difference are fixed, so a test can vary the weight of the distances alone.
KxObsTarget TaskTarget(const char* name, uint32_t flags, double e, double sigmaE, double hz = 0, double dH = 0)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = e;
    t.hz = hz;
    t.dH = dH;
    t.sigmaE = sigmaE;
    t.sigmaHz = 0.0003;
    t.sigmaDH = 0.001;
    return t;
}

/// A local reference system: no projection; a distance is reduced only by its height above the zero level 0.
std::unique_ptr<KxDatum> LocalDatum()
{
    auto datum = std::make_unique<KxDatum>();
    KxDatumSystem system;
    system.name = QStringLiteral("Bessel");
    system.ellipsoidName = QStringLiteral("Bessel 1841");
    system.a = 6377397.155;
    // This is the second eccentricity squared, (a² - b²) / b². For the Bessel ellipsoid the first
    // one, divided by a², would be about 0.006674, so the two must not be mixed up.
    system.secondEccSq = 0.006719219;
    datum->SetRefSystem(system);
    datum->SetProjection(7);
    datum->SetZeroLevel(0);
    datum->SetZeroChecked(1);
    return datum;
}

// Base of the arc section tests: two usable points 10 m apart on the east axis, and a third one
// that exists but has no position.
class KxPtCalcTasksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points 1 and 2 keep the default validity 7, position and height. Point 3 has 4, so its
        // coordinates (0, 10) are filled in but do not count; a task that looked at the
        // coordinates alone would accept it.
        project.points = {{QStringLiteral("1"), KxPoint3D(0, 0, 0)},
                          {QStringLiteral("2"), KxPoint3D(10, 0, 0)},
                          {QStringLiteral("3"), KxPoint3D(0, 10, 0), 4}};
    }

    // gtest builds a new fixture object for each test, so points, validity bits or a datum changed
    // in one test do not reach the next.
    KxPtCalcTaskProject project;
    KxRecordingFeedback feedback;
};
} // namespace

// Both circles have the radius √50 = 7.071 around points 10 m apart and meet at (5, 5) and (5,
// -5). The order of the names picks the solution: seen from 1 towards 2 the new point lies to the
// right.
TEST_F(KxPtCalcTasksTest, ArcSectionOfTypedDistances)
{
    KxCut2DistTask task(project, nullptr, feedback);
    KxCut2DistTask::Input input{
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("17"), {std::sqrt(50.0), std::sqrt(50.0)}, false};
    KxCut2DistTask::Result result;
    ASSERT_EQ(task.Compute(input, result), 1);
    EXPECT_LT(result.point.DistTo(5, -5), 1e-9);
    // The index is the position in the project's list, starting at 0, and not the name: point "2"
    // is entry 1.
    EXPECT_EQ(result.index[1], 1);
    // Compared exactly on purpose: without a reduction the distance is passed on as it is, with no
    // arithmetic that could round it.
    EXPECT_EQ(result.reduced[0], result.measured[0]);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// One refusal per case, each with its return value, invalid point, focus and message. The order of
// the checks matters too: in the first three cases 7.1 + 1.0 is less than the 10 m between points
// 1 and 2, and still the name is reported and not the missing intersection.
TEST_F(KxPtCalcTasksTest, ArcSectionRefusesNamesAndDistancesWithTheirMessage)
{
    struct Case
    {
        const char* what;
        const char* name1;
        const char* name2;
        const char* newName;
        // The first distance varies and the second is fixed at 1.0 below. A value of 0 stands for
        // an empty field.
        double d1;
        // The input field that is to get the focus: 22851 and 22852 for the two names, 22941 for
        // the new name, 22854 for the first distance. It is 0 when the values fail together and no
        // single field is the cause.
        unsigned focus;
        const char* message;
    } const cases[] = {
        {"unknown point", "1", "9", "17", 7.1, 22852,
         "Der Anschlusspunkt oder Standpunkt 9 hat keine Lagekoordinaten."},
        {"point without position", "3", "2", "17", 7.1, 22851,
         "Der Anschlusspunkt oder Standpunkt 3 hat keine Lagekoordinaten."},
        {"new name of a reference point", "1", "2", " 2 ", 7.1, 22941,
         "Der Neupunkt hat den gleichen Namen wie einer seiner Anschlusspunkte."},
        {"empty distance without observations", "1", "2", "17", 0, 22854, "Es sind nicht alle Strecken gültig"},
        {"distances that do not meet", "1", "2", "17", 1.0, 0, "Es wurde kein Schnittpunkt gefunden"},
    };
    for (const Case& c : cases) {
        // A recorder of its own for each case, so that the count of exactly one message below is
        // not mixed with the messages of the cases before.
        KxRecordingFeedback messages;
        KxCut2DistTask task(project, nullptr, messages);
        // The new name " 2 " of the third case reaches the task with its blanks. It has to be
        // refused like "2", so names are compared without the blanks around them.
        KxCut2DistTask::Input input{QString::fromLatin1(c.name1),
                                    QString::fromLatin1(c.name2),
                                    QString::fromLatin1(c.newName),
                                    {c.d1, 1.0},
                                    false};
        KxCut2DistTask::Result result;
        EXPECT_EQ(task.Compute(input, result), 0) << c.what;
        // After a refusal the result must not hold a point that a caller could take for a computed
        // one.
        EXPECT_FALSE(result.point.Valid()) << c.what;
        EXPECT_EQ(result.focus, c.focus) << c.what;
        ASSERT_EQ(messages.Messages().size(), 1) << c.what;
        EXPECT_EQ(messages.Messages().front(), QString::fromUtf8(c.message)) << c.what;
    }
}

// Distances given as 0 are looked up in the stored observations in both directions, from the new
// point to the reference point and back. Point 17 is not in the project, so the lookup has to work
// with the names.
TEST_F(KxPtCalcTasksTest, EmptyDistancesComeFromTheObservationsAsTheirWeightedMean)
{
    KxGeoFacade geo(project);
    // From the new point to 1: 7.0710 (σ 3 mm); from 2 back to it: 7.0712 and 7.0720 (σ 6 mm).
    KxObsData* obs = geo.GetObsData(1);
    // Point 2 gets two stations of the same name with one distance each. They have the same sigma
    // and so the same weight, which makes their weighted mean the plain one: (7.0712 + 7.0720) / 2
    // = 7.0716.
    const KxObsStationRecord stations[] = {
        {QStringLiteral("17"), QString(), {TaskTarget("1", kxObsDistance, 7.0710, 0.003)}},
        {QStringLiteral("2"), QString(), {TaskTarget("17", kxObsDistance, 7.0712, 0.006)}},
        {QStringLiteral("2"), QString(), {TaskTarget("17", kxObsDistance, 7.0720, 0.006)}},
    };
    // AddStation returns 1 on success. The assertion ends the test here if one is refused, as the
    // mean would otherwise be formed from too few values.
    for (const KxObsStationRecord& station : stations)
        ASSERT_EQ(obs->AddStation(station, true, feedback), 1);
    KxCut2DistTask task(project, &geo, feedback);
    KxCut2DistTask::Input input{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("17"), {0, 0}, false};
    KxCut2DistTask::Result result;
    ASSERT_EQ(task.Compute(input, result), 1) << feedback.Messages().join(u'\n').toStdString();
    // Compute writes the values it found back into the input, which is why the input is not const.
    // A dialog can show them this way, and a second computation with the same input takes them as
    // typed.
    EXPECT_NEAR(input.distance[0], 7.0710, 1e-12);
    EXPECT_NEAR(input.distance[1], (7.0712 + 7.0720) / 2, 1e-12);
    EXPECT_NEAR(result.measured[1], (7.0712 + 7.0720) / 2, 1e-12);
    // The new point must keep the distance found for point 1, which shows that the loaded values
    // and not the zeros entered the intersection.
    EXPECT_NEAR(result.point.DistTo(0, 0), 7.0710, 1e-9);

    // A reference point without stored distances to the new point: reported, the focus on its field.
    project.points.append({QStringLiteral("4"), KxPoint3D(0, -10, 0)});
    // A separate recorder, since the fixture's one also served the calls above and the count below
    // must hold for this computation alone.
    KxRecordingFeedback missing;
    KxCut2DistTask without(project, &geo, missing);
    KxCut2DistTask::Input other{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("17"), {0, 0}, false};
    EXPECT_EQ(without.Compute(other, result), 0);
    // The distance to 1 is still found, so the focus goes to the second distance field, one number
    // above the 22854 of the first.
    EXPECT_EQ(result.focus, 22855u);
    ASSERT_EQ(missing.Messages().size(), 1);
    EXPECT_TRUE(missing.Messages().front().contains(QStringLiteral("Hz-Entfernung")))
        << missing.Messages().front().toStdString();
}

// The same triangle of 6, 8 and 10 m is computed without a reduction, with a reduction at the zero
// level, and with one 2000 m above it.
TEST_F(KxPtCalcTasksTest, ArcSectionReducedByTheProjectsReferenceSystem)
{
    // The project keeps a bare pointer to the datum, so this owner has to live until the last
    // Compute of the test.
    const std::unique_ptr<KxDatum> datum = LocalDatum();
    project.datum = datum.get();
    KxCut2DistTask::Input input{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("17"), {6, 8}, false};
    KxCut2DistTask::Result plain, reduced;
    ASSERT_EQ(KxCut2DistTask(project, nullptr, feedback).Compute(input, plain), 1);
    input.reduce = true;
    ASSERT_EQ(KxCut2DistTask(project, nullptr, feedback).Compute(input, reduced), 1);
    // At the zero level the reduction is the identity.
    EXPECT_LT(reduced.point.DistTo(plain.point), 1e-9);
    // The reference points have the height 0, equal to the zero level, so the reduction factor is
    // 1 and 6 m stay 6 m.
    EXPECT_NEAR(reduced.reduced[0], 6, 1e-12);

    // 2000 m above it the distances shrink by 2000 / (2000 + R): the point moves.
    project.points[0].position.z = 2000;
    // Both reference points are raised, so that each distance has the same height of 2000 m and
    // one factor holds for both.
    project.points[1].position.z = 2000;
    ASSERT_EQ(KxCut2DistTask(project, nullptr, feedback).Compute(input, reduced), 1);
    // This equals R / (R + 2000). With R near 6.38 million m it is about 0.99969, so 6 m lose some
    // 1.9 mm, far more than the tolerance of 1e-9.
    const double factor = 1 - 2000 / (2000 + datum->GetEarthRadius());
    EXPECT_NEAR(reduced.reduced[0], 6 * factor, 1e-9);
    EXPECT_NEAR(reduced.reduced[1], 8 * factor, 1e-9);
    EXPECT_NEAR(reduced.point.DistTo(0, 0), 6 * factor, 1e-9);
    // The measured value stays as typed next to the reduced one. It must not be overwritten, or a
    // repeated computation would reduce it twice.
    EXPECT_EQ(reduced.measured[0], 6);
}

namespace
{
// Three reference points north, east and south of the origin, each 10 m away. Seen from the origin
// their bearings are 0, 100 and 200 gon. The origin is the centre of the circle through them and
// so far from its line, where a resection has no unique solution.
class KxPtCalcResectionTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.points = {{QStringLiteral("A"), KxPoint3D(0, 10, 0)},
                          {QStringLiteral("B"), KxPoint3D(10, 0, 0)},
                          {QStringLiteral("C"), KxPoint3D(0, -10, 0)}};
    }
    // Names only; the directions stay empty. They are optionals because 0 is a proper reading of a
    // direction, unlike a distance, where 0 can stand for empty.
    KxResectionTask::Input Input() const
    {
        KxResectionTask::Input input;
        input.names[0] = QStringLiteral("A");
        input.names[1] = QStringLiteral("B");
        input.names[2] = QStringLiteral("C");
        input.newName = QStringLiteral("17");
        return input;
    }

    KxPtCalcTaskProject project;
    KxRecordingFeedback feedback;
};
} // namespace

// The position must be the same with and without the reduction, while the directions handed back
// differ.
TEST_F(KxPtCalcResectionTaskTest, TypedDirectionsWithAndWithoutAnIdentityReduction)
{
    const std::unique_ptr<KxDatum> datum = LocalDatum();
    project.datum = datum.get();
    // The input is built anew in each pass, so nothing that Compute may write into it reaches the
    // other pass.
    for (const bool reduce : {false, true}) {
        KxResectionTask::Input input = Input();
        // The readings are the bearings 0, 100 and 200 turned by 20 gon. A resection uses their
        // differences, so this common turn must not move the point.
        input.direction[0] = 20.0;
        input.direction[1] = 120.0;
        input.direction[2] = 220.0;
        input.reduce = reduce;
        KxResectionTask::Result result;
        ASSERT_EQ(KxResectionTask(project, nullptr, feedback).Compute(input, result), 1) << reduce;
        // The orientation of the reduced directions is -20 gon, which makes 120 - 20 = 100 of the
        // second one in the line below; unreduced it stays at the reading.
        EXPECT_LT(result.point.DistTo(0, 0), 1e-6) << reduce;
        EXPECT_NEAR(result.reduced[1], reduce ? 100.0 : 120.0, 1e-6) << reduce; // reduced: oriented bearings
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// Stored directions are taken from a station that has the name of the new point, since a resection
// is observed from there.
TEST_F(KxPtCalcResectionTaskTest, EmptyDirectionsComeFromAStoredStationOfTheNewName)
{
    KxGeoFacade geo(project);
    const uint32_t direction = kxObsDirection;
    // The readings 390, 90 and 190 need a turn of +10 gon: 390 + 10 = 400, a full circle and so 0,
    // then 100 and 200. The first one also tests the step across the zero of the circle.
    ASSERT_EQ(
        geo.GetObsData(1)->AddStation({QStringLiteral("17"),
                                       QString(),
                                       {TaskTarget("A", direction, 0, 0, 390), TaskTarget("B", direction, 0, 0, 90),
                                        TaskTarget("C", direction, 0, 0, 190)}},
                                      true, feedback),
        1);
    KxResectionTask::Input input = Input();
    KxResectionTask::Result result;
    ASSERT_EQ(KxResectionTask(project, &geo, feedback).Compute(input, result), 1);
    // The reading itself is written back into the input, 90 and not the oriented 100.
    EXPECT_NEAR(*input.direction[1], 90.0, 1e-12);
    EXPECT_LT(result.point.DistTo(0, 0), 1e-6);

    // A fresh input is needed: the first one now holds the directions found for 17, and they would
    // count as typed ones for 18.
    KxResectionTask::Input other = Input();
    other.newName = QStringLiteral("18");
    KxRecordingFeedback missing;
    EXPECT_EQ(KxResectionTask(project, &geo, missing).Compute(other, result), 0);
    // No station is called 18, so all three directions are missing and the focus goes to the first
    // of them.
    EXPECT_EQ(result.focus, 22871u);
    ASSERT_EQ(missing.Messages().size(), 1);
    EXPECT_TRUE(missing.Messages().front().contains(QStringLiteral("Tipp")))
        << missing.Messages().front().toStdString();
}

namespace
{
// Two stations 100 m apart on the east axis, with the heights 10 and 12, for the intersection of
// two rays.
class KxPtCalcSectionTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.points = {{QStringLiteral("L"), KxPoint3D(0, 0, 10)}, {QStringLiteral("R"), KxPoint3D(100, 0, 12)}};
    }
    // The bearings 50 gon at L and 350 gon at R point north-east and north-west and meet at (50,
    // 50), √5000 = 70.711 m from both stations. The height differences are left to the caller;
    // zenith angle and ih-th stay empty.
    KxSectionTask::Input Input(std::optional<double> dHL, std::optional<double> dHR) const
    {
        KxSectionTask::Input input;
        input.station[0] = {QStringLiteral("L"), 50.0, dHL, std::nullopt, std::nullopt};
        input.station[1] = {QStringLiteral("R"), 350.0, dHR, std::nullopt, std::nullopt};
        input.newName = QStringLiteral("17");
        return input;
    }

    KxPtCalcTaskProject project;
    KxRecordingFeedback feedback;
};
} // namespace

// L gives the height 10 + 5.0 = 15.0 and R gives 12 + 3.2 = 15.2. Their mean is 15.10.
TEST_F(KxPtCalcSectionTaskTest, PositionAndHeightFromBothStations)
{
    KxSectionTask::Input input = Input(5.0, 3.2);
    KxSectionTask::Result result;
    ASSERT_EQ(KxSectionTask(project, nullptr, feedback).Compute(input, result), 1);
    EXPECT_LT(result.point.DistTo(50, 50), 1e-6);
    ASSERT_TRUE(result.hasHeight);
    EXPECT_NEAR(result.height, 15.10, 1e-9);
    // Each of the two heights is 0.10 off the mean.
    EXPECT_NEAR(result.spread, 0.10, 1e-9);
    // The report has a value of its own, the root of the summed squares without a division:
    // √(0.10² + 0.10²) = 0.1414. It must not be exchanged for the spread above.
    EXPECT_NEAR(result.reportSigma, 0.1414, 1e-4);
}

TEST_F(KxPtCalcSectionTaskTest, AnEmptyBearingWithoutObservationsIsRefused)
{
    KxSectionTask::Input input = Input(5.0, 3.2);
    // An emptied bearing is not the same as 0, which would be a ray to the north. With no facade
    // given there are no observations to fill it from.
    input.station[1].bearing.reset();
    KxSectionTask::Result result;
    EXPECT_EQ(KxSectionTask(project, nullptr, feedback).Compute(input, result), 0);
    // The field of R's bearing, the one that is empty; L's is typed.
    EXPECT_EQ(result.focus, 22884u);
    EXPECT_FALSE(result.point.Valid());
}

// A single gap is enough for a refusal, even if the other two directions are typed.
TEST_F(KxPtCalcResectionTaskTest, AnEmptyDirectionAmongTypedOnesIsRefused)
{
    KxResectionTask::Input input = Input();
    input.direction[0] = 20.0;
    input.direction[2] = 220.0;
    KxResectionTask::Result result;
    EXPECT_EQ(KxResectionTask(project, nullptr, feedback).Compute(input, result), 0);
    // The field of the second direction, one above the first direction's 22871.
    EXPECT_EQ(result.focus, 22872u);
    EXPECT_FALSE(result.point.Valid());
}

// A station adds to the height if it has a height itself and a height difference. The position
// does not depend on either, so Compute succeeds in all three cases.
TEST_F(KxPtCalcSectionTaskTest, OnlyStationsWithAHeightAndAHeightDifferenceContribute)
{
    struct Case
    {
        const char* what;
        // The value 3 leaves out the height bit 4 and keeps the position; 7 has both.
        std::uint32_t validityL;
        std::optional<double> dHL, dHR;
        bool hasHeight;
        double height;
    } const cases[] = {
        {"L without height", 3, 5.0, 3.2, true, 15.2},
        {"no height difference at R", 7, 5.0, std::nullopt, true, 15.0},
        {"neither", 3, 5.0, std::nullopt, false, 0},
    };
    for (const Case& c : cases) {
        // Set in every pass, as the project is shared by the cases and would otherwise keep the
        // validity of the one before.
        project.points[0].validity = c.validityL;
        KxSectionTask::Input input = Input(c.dHL, c.dHR);
        KxSectionTask::Result result;
        ASSERT_EQ(KxSectionTask(project, nullptr, feedback).Compute(input, result), 1) << c.what;
        EXPECT_EQ(result.hasHeight, c.hasHeight) << c.what;
        if (c.hasHeight) {
            EXPECT_NEAR(result.height, c.height, 1e-9) << c.what;
        }
        // Exactly 0, with one height or none: a single height cannot differ from its own mean.
        EXPECT_EQ(result.spread, 0) << c.what;
    }
}

// The zenith angles are computed backwards from wanted height differences, so that the known
// heights of 15.0 and 15.2 must come out again.
TEST_F(KxPtCalcSectionTaskTest, HeightFromZenithAnglesAndInstrumentHeights)
{
    const double s = std::sqrt(5000.0);
    // No height differences are given, so a height can come from nowhere but the zenith angles.
    KxSectionTask::Input input = Input(std::nullopt, std::nullopt);
    input.heightMode = 1;
    // dH = ih-th + s / tan(Z): 5.0 at L with ih-th 0.5, 3.2 at R with ih-th 0.
    input.station[0].zenith = std::atan2(s, 4.5) * 63.66197723;
    // The angle at L was made for 4.5 m and not 5.0; the 0.5 added here fills up the rest.
    input.station[0].ihth = 0.5;
    // The factor is 200 / π and turns radians into gon. With atan2(s, 3.2) the angle is about
    // 97.12 gon, a little above the horizon, which is at 100.
    input.station[1].zenith = std::atan2(s, 3.2) * 63.66197723;
    // A given 0 counts as a value. Left empty, it would keep R out of the height, as the end of
    // this test shows.
    input.station[1].ihth = 0.0;
    KxSectionTask::Result result;
    ASSERT_EQ(KxSectionTask(project, nullptr, feedback).Compute(input, result), 1);
    ASSERT_TRUE(result.hasHeight);
    EXPECT_NEAR(result.height, 15.10, 1e-6);
    input.station[1].ihth.reset();
    ASSERT_EQ(KxSectionTask(project, nullptr, feedback).Compute(input, result), 1);
    EXPECT_NEAR(result.height, 15.0, 1e-6); // R without ih-th does not contribute
}

// Typed and stored values are mixed: L has a typed height difference and no bearing, R a typed
// bearing and no height difference. Each gap is filled by itself and the typed values stay.
TEST_F(KxPtCalcSectionTaskTest, EmptyBearingsAndHeightDifferencesFromTheObservations)
{
    KxGeoFacade geo(project);
    // At L the directions to R (orienting the station) and to the new point; at R a height difference to it.
    const uint32_t direction = kxObsDirection;
    // The reading to R is 70 and the bearing from L to R is 100 gon, so the station is turned by
    // +30. The reading of 20 to the new point then becomes the bearing 50.
    ASSERT_EQ(
        geo.GetObsData(1)->AddStation({QStringLiteral("L"),
                                       QString(),
                                       {TaskTarget("R", direction, 0, 0, 70), TaskTarget("17", direction, 0, 0, 20)}},
                                      true, feedback),
        1);
    ASSERT_EQ(geo.GetObsData(1)->AddStation(
                  {QStringLiteral("R"), QString(), {TaskTarget("17", kxObsHeight, 0, 0, 0, 3.2)}}, true, feedback),
              1);
    KxSectionTask::Input input = Input(5.0, std::nullopt);
    input.station[0].bearing.reset();
    KxSectionTask::Result result;
    ASSERT_EQ(KxSectionTask(project, &geo, feedback).Compute(input, result), 1)
        << feedback.Messages().join(u'\n').toStdString();
    // Written back as an oriented bearing, 50, and not as the reading 20, because the field of
    // this task holds bearings.
    EXPECT_NEAR(*input.station[0].bearing, 50.0, 1e-9);
    EXPECT_NEAR(*input.station[1].heightDiff, 3.2, 1e-12);
    EXPECT_NEAR(result.height, 15.10, 1e-9);

    // Without a stored bearing at R: reported, the focus on R's bearing.
    input.station[1].bearing.reset();
    // R has a stored height difference but no direction, so nothing can replace the bearing just
    // removed.
    KxRecordingFeedback missing;
    EXPECT_EQ(KxSectionTask(project, &geo, missing).Compute(input, result), 0);
    EXPECT_EQ(result.focus, 22884u);
    EXPECT_EQ(missing.Messages().size(), 1);
}

// At L the angle is the bearing to R minus the bearing to the new point. At R it is the bearing to
// the new point minus the one back to L, which is 100 + 200 = 300. Both are positive for a new
// point to the left of the line from L to R.
TEST(KxPtCalcSectionAngles, AnglesAndBearingsKeptInStep)
{
    // L (0, 0), R (100, 0): the bearing from L to R is 100 gon; the new point (50, 50).
    EXPECT_NEAR(KxSectionTask::LeftBearingOfAngle(100, 50), 50, 1e-12);
    EXPECT_NEAR(KxSectionTask::LeftAngleOfBearing(100, 50), 50, 1e-12);
    // 350 - 300 = 50; the next line goes the other way, 300 + 50 = 350.
    EXPECT_NEAR(KxSectionTask::RightAngleOfBearing(100, 350), 50, 1e-12);
    EXPECT_NEAR(KxSectionTask::RightBearingOfAngle(100, 50), 350, 1e-12);
    // Wrapped into their ranges: an angle of -150 gon at L, a bearing of 10 gon at R.
    EXPECT_NEAR(KxSectionTask::LeftBearingOfAngle(100, -350), 50, 1e-12);
    // Angles keep their sign: 100 - 250 = -150 is not turned into 250, and it tells that the point
    // is on the other side of the line. Bearings are brought into the full circle, as in the line
    // before: 100 + 350 = 450 becomes 50.
    EXPECT_NEAR(KxSectionTask::LeftAngleOfBearing(100, 250), -150, 1e-12);
    // 10 - 300 = -290 is outside the range of the angles and gets one full circle added: 110.
    EXPECT_NEAR(KxSectionTask::RightAngleOfBearing(100, 10), 110, 1e-12);
}

namespace
{
// A station S and a reference point R exactly 100 m north of it, so the bearing from S to R is 0
// and orientations can be worked out by hand.
class KxPtCalcPolarTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.points = {{QStringLiteral("S"), KxPoint3D(100, 200, 50)},
                          {QStringLiteral("R"), KxPoint3D(100, 300, 0)}};
    }
    /// A horizontal distance of 10 m and a height difference of 1.5 m from S.
    static KxPolar1Task::Input Input()
    {
        // Orientation is on by default, and direction, reference and orientation value stay empty
        // for the test to fill in.
        KxPolar1Task::Input input;
        input.station = QStringLiteral("S");
        input.newName = QStringLiteral("17");
        input.horizontal = 10.0;
        input.heightDiff = 1.5;
        return input;
    }

    KxPtCalcTaskProject project;
    KxRecordingFeedback feedback;
};
} // namespace

// Three ways to the same bearing of 100 gon, which puts the point 10 m east of S at (110, 200).
TEST_F(KxPtCalcPolarTaskTest, DirectionOrientedByReferencePointValueOrNothing)
{
    struct Case
    {
        const char* what;
        bool on;
        const char* reference;
        // The sign of the orientation depends on the reference. With R named it is the reading to
        // R and is subtracted: 0 + 50 - 350 = -300, which is 100. Without a name it is a turn that
        // is added: 70 + 30 = 100. Switched off, it is ignored, so the 999 does no harm.
        double orientation, direction;
    } const cases[] = {
        {"reading oriented by R, read at 350", true, "R", 350, 50},
        {"reading oriented by the value 30", true, "", 30, 70},
        {"a bearing", false, "R", 999, 100},
    };
    for (const Case& c : cases) {
        KxPolar1Task::Input input = Input();
        input.orientationOn = c.on;
        input.reference = QString::fromLatin1(c.reference);
        input.orientation = c.orientation;
        input.direction = c.direction;
        KxPolar1Task::Result result;
        ASSERT_EQ(KxPolar1Task(project, nullptr, feedback).Compute(input, result), 1) << c.what;
        EXPECT_NEAR(result.bearing, 100, 1e-9) << c.what;
        EXPECT_LT(result.point.DistTo(110, 200), 1e-6) << c.what;
        ASSERT_TRUE(result.hasHeight) << c.what;
        // The height of S plus the height difference, 50 + 1.5, the same for each kind of
        // orientation.
        EXPECT_NEAR(result.height, 51.5, 1e-12) << c.what;
    }
}

// The slope distance is split by the zenith angle into its horizontal and vertical parts. Missing
// heights cost the new point its height but not its position.
TEST_F(KxPtCalcPolarTaskTest, SlopeDistanceWithZenithAngleAndInstrumentHeights)
{
    KxPolar1Task::Input input = Input();
    input.orientationOn = false;
    input.direction = 100.0;
    input.distanceMode = 1;
    input.slope = 10.0;
    input.zenith = 90.0;
    // In this mode the two heights are entered apart and their difference 1.6 - 1.3 = 0.3 is used;
    // in mode 0 one field holds the difference.
    input.heightsMode = 1;
    input.ih = 1.6;
    input.th = 1.3;
    KxPolar1Task::Result result;
    ASSERT_EQ(KxPolar1Task(project, nullptr, feedback).Compute(input, result), 1);
    // 90 gon are 81 degrees, so the horizontal part is 10 · 0.98769 = 9.8769 m. The vertical part
    // is 1.5643 m, and with the 0.3 the height difference is 1.8643 m.
    const double e = 10 * std::sin(90 / 63.66197723);
    EXPECT_NEAR(result.distance, e, 1e-12);
    EXPECT_NEAR(result.heightDiff, 10 * std::cos(90 / 63.66197723) + 0.3, 1e-12);
    // Without the target height the point has no height; a station without height gives none either.
    input.th.reset();
    ASSERT_EQ(KxPolar1Task(project, nullptr, feedback).Compute(input, result), 1);
    EXPECT_FALSE(result.hasHeight);
    input.th = 1.3;
    // The target height was put back first, so that the missing height of the station is the one
    // cause left.
    project.points[0].validity = 3;
    ASSERT_EQ(KxPolar1Task(project, nullptr, feedback).Compute(input, result), 1);
    EXPECT_FALSE(result.hasHeight);
    // A slope distance seen steeply enough to leave no horizontal distance: refused without a message.
    input.zenith = 0.0;
    EXPECT_EQ(KxPolar1Task(project, nullptr, feedback).Compute(input, result), 0);
    // The angle 0 points straight up and leaves 10 · sin(0) = 0 m. The focus differs from the
    // 22854 of the missing horizontal distance below, since in this mode the field to correct is
    // another one.
    EXPECT_EQ(result.focus, 22899u);
    // Without a horizontal distance, typed or stored, the station itself is no new point.
    KxPolar1Task::Input empty = Input();
    empty.horizontal.reset();
    EXPECT_EQ(KxPolar1Task(project, nullptr, feedback).Compute(empty, result), 0);
    // The direction is empty here as well, and still the focus goes to the distance.
    EXPECT_EQ(result.focus, 22854u);
    EXPECT_FALSE(result.point.Valid());
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// With no reference point given, the task orients the station from its stored directions and hands
// back a ready bearing. With one given, it hands back the plain readings.
TEST_F(KxPtCalcPolarTaskTest, EmptyValuesFromTheObservationsSwitchTheOrientationOff)
{
    KxGeoFacade geo(project);
    const uint32_t all = kxObsDistance | kxObsDirection | kxObsHeight;
    // The reading 380 to R belongs to the bearing 0, so the station is turned by +20 gon, and the
    // reading 80 to the new point gives the bearing 100.
    ASSERT_EQ(geo.GetObsData(1)->AddStation(
                  {QStringLiteral("S"),
                   QString(),
                   {TaskTarget("R", kxObsDirection, 0, 0, 380), TaskTarget("17", all, 10.0, 0.003, 80, 1.5)}},
                  true, feedback),
              1);
    KxPolar1Task::Input input;
    input.station = QStringLiteral("S");
    input.newName = QStringLiteral("17");
    KxPolar1Task::Result result;
    ASSERT_EQ(KxPolar1Task(project, &geo, feedback).Compute(input, result), 1)
        << feedback.Messages().join(u'\n').toStdString();
    // The field for the direction now holds a bearing. Were the orientation left on, the next
    // computation would turn it a second time; the flag tells the caller that the switch was
    // changed for this reason.
    EXPECT_TRUE(result.orientationSwitchedOff);
    EXPECT_FALSE(input.orientationOn);
    EXPECT_NEAR(*input.direction, 100, 1e-9);
    EXPECT_NEAR(*input.horizontal, 10.0, 1e-12);
    EXPECT_LT(result.point.DistTo(110, 200), 1e-6);
    EXPECT_NEAR(result.height, 51.5, 1e-12);

    // With R as reference both readings come from the station.
    KxPolar1Task::Input byReference;
    byReference.station = QStringLiteral("S");
    byReference.reference = QStringLiteral("R");
    byReference.newName = QStringLiteral("17");
    ASSERT_EQ(KxPolar1Task(project, &geo, feedback).Compute(byReference, result), 1);
    // The readings stay apart here, 80 and 380, and the bearing follows as 80 - 380 = -300, which
    // is 100. The orientation remains on.
    EXPECT_NEAR(*byReference.direction, 80, 1e-9);
    EXPECT_NEAR(*byReference.orientation, 380, 1e-9);
    EXPECT_NEAR(result.bearing, 100, 1e-9);

    // Another new point: no distance is stored.
    KxRecordingFeedback missing;
    // Start from an empty input again, as the one used above holds the values found for 17 and has
    // its orientation switched off.
    input = KxPolar1Task::Input();
    input.station = QStringLiteral("S");
    input.newName = QStringLiteral("18");
    EXPECT_EQ(KxPolar1Task(project, &geo, missing).Compute(input, result), 0);
    EXPECT_EQ(result.focus, 22854u);
    ASSERT_EQ(missing.Messages().size(), 1);
    EXPECT_TRUE(missing.Messages().front().contains(QStringLiteral("Hz-Entfernung")));
}

// Follows the rows of a height computation from the stored observations through the mean and its
// refusals to the station that is to be stored.
TEST(KxPtCalcAltitudeTask, RowsFromTheStoredHeightDifferencesGiveTheTextbookHeight)
{
    KxPtCalcTaskProject project;
    // P, the new point, and C have the validity 3: a position but no height. P's 0 is therefore no
    // height either, and C serves as a reference that cannot be used.
    project.points = {{QStringLiteral("A"), KxPoint3D(0, 0, 100.000)},
                      {QStringLiteral("B"), KxPoint3D(50, 0, 102.390)},
                      {QStringLiteral("P"), KxPoint3D(20, 20, 0), 3},
                      {QStringLiteral("C"), KxPoint3D(40, 40, 0), 3}};
    KxRecordingFeedback feedback;
    KxGeoFacade geo(project);
    // Forward from A to P: 1.200; backward, measured at P to B: 1.180.
    ASSERT_EQ(geo.GetObsData(1)->AddStation(
                  {QStringLiteral("A"), QString(), {TaskTarget("P", kxObsHeight, 0, 0, 0, 1.200)}}, true, feedback),
              1);
    ASSERT_EQ(geo.GetObsData(1)->AddStation(
                  {QStringLiteral("P"), QString(), {TaskTarget("B", kxObsHeight, 0, 0, 0, 1.180)}}, true, feedback),
              1);
    // Called once both stations are stored and before the rows are read, since a row needs the
    // project points behind the stored names. The tasks above that look up by name do without it.
    geo.AssignPoints();
    // The 2 is the list index of P, the point whose height is sought.
    KxAltitudeTask task(project, &geo, feedback, 2);
    QList<KxAltitudeTask::Row> rows = task.LoadRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].reference, QStringLiteral("A"));
    EXPECT_TRUE(rows[0].forward);
    EXPECT_EQ(rows[1].reference, QStringLiteral("B"));
    EXPECT_FALSE(rows[1].forward);
    EXPECT_NEAR(rows[1].heightDiff, 1.180, 1e-12);
    // Equal sigmas give equal weights, so the expected height is a plain mean whatever sigmas the
    // rows were loaded with.
    for (KxAltitudeTask::Row& row : rows)
        row.sigma = 0.01;
    double height = 0, sigma = 0;
    QList<KxAltitude::RowResult> results;
    int failed = 0;
    ASSERT_EQ(task.Compute(rows, height, sigma, results, failed), 1);
    // A forward row adds its difference, 100.000 + 1.200 = 101.200. A backward row was measured
    // from P, so it is subtracted: 102.390 - 1.180 = 101.210. The mean is 101.205.
    EXPECT_NEAR(height, 101.205, 1e-9);

    // A ticked row whose reference has no height ends the computation with its message; unticked it is left out.
    rows.append({QStringLiteral("C"), 0.5, true, 0.01, true});
    EXPECT_EQ(task.Compute(rows, height, sigma, results, failed), 0);
    // The index of the row at fault, here the appended third one, so that a caller can mark it.
    EXPECT_EQ(failed, 2);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QStringLiteral("Der Anschlusspunkt C hat entweder keine Höhe oder er existiert nicht."));
    rows.last().used = false;
    EXPECT_EQ(task.Compute(rows, height, sigma, results, failed), 1);
    // The user station at P: the height differences from P to A (-1.200) and to B (1.180) with their sigmas.
    const KxObsStationRecord station = task.UserStation(rows, QString());
    EXPECT_EQ(station.name, QStringLiteral("P"));
    // The unticked row of C is left out of the station as it was of the mean.
    ASSERT_EQ(station.targets.size(), 2);
    // Seen from P the forward row changes its sign, while the backward row was already measured
    // there and keeps it.
    EXPECT_NEAR(station.targets[0].dH, -1.200, 1e-12);
    EXPECT_NEAR(station.targets[1].dH, 1.180, 1e-12);
    EXPECT_EQ(station.targets[1].sigmaDH, 0.01);
    for (KxAltitudeTask::Row& row : rows)
        row.used = false;
    EXPECT_EQ(task.Compute(rows, height, sigma, results, failed), 0);
    // With no ticked row the computation is refused, but there is no row to blame, hence -1 and
    // not an index.
    EXPECT_EQ(failed, -1);
}

// Three spheres meet in two points, mirrored at the plane of their centres. The input chooses one
// by number, and the cases after that give the refusals.
TEST(KxPtCalcCut3DistTask, MirrorSolutionsAndTheMessagesOfRefusedInput)
{
    KxPtCalcTaskProject project;
    project.points = {{QStringLiteral("1"), KxPoint3D(0, 0, 0)},
                      {QStringLiteral("2"), KxPoint3D(10, 0, 0)},
                      {QStringLiteral("3"), KxPoint3D(0, 10, 0)},
                      {QStringLiteral("4"), KxPoint3D(0, 20, 0), 3},
                      {QStringLiteral("5"), KxPoint3D(20, 0, 0)}};
    // The point (5, 5, 5) has the distance √(25 + 25 + 25) = √75 from (0, 0, 0), (10, 0, 0) and
    // (0, 10, 0), and so has (5, 5, -5).
    const double d = std::sqrt(75.0);
    for (const int solution : {0, 1}) {
        KxRecordingFeedback feedback;
        KxCut3DistTask::Result result;
        const KxCut3DistTask::Input input{
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, QStringLiteral("17"), {d, d, d}, solution};
        ASSERT_EQ(KxCut3DistTask(project, nullptr, feedback).Compute(input, result), 1);
        // The solution 0 is the one above the plane of the three points, 1 the one below it.
        EXPECT_LT(result.point.Dist3DTo(5, 5, solution ? -5 : 5), 1e-9);
    }
    struct Case
    {
        const char* what;
        const char* third;
        // Replaces the second distance, the one to point 2, although the point varied above is the
        // third; the other two stay at √75.
        double distance;
        const char* message;
    } const cases[] = {
        {"a point without height", "4", d, "Zur Lösung der Aufgabe werden mindestens 3 Punkte benötigt."},
        {"an unknown point", "9", d, "Zur Lösung der Aufgabe werden mindestens 3 Punkte benötigt."},
        {"a distance of 0", "3", 0, "Es sind nicht alle Strecken gültig"},
        {"collinear points", "5", d, "Es wurde kein Schnittpunkt gefunden"},
        {"distances too short", "3", 2, "Es wurde kein Schnittpunkt gefunden"},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxCut3DistTask::Result result;
        // In the last case the spheres around 1 and 2 still cut each other, as 8.66 + 2 is more
        // than 10, but all three have no common point: x = 8.55 and y = 5 leave z² = 75 - 73.10 -
        // 25 < 0. A check of single pairs would not find this.
        const KxCut3DistTask::Input input{{QStringLiteral("1"), QStringLiteral("2"), QString::fromLatin1(c.third)},
                                          QStringLiteral("17"),
                                          {d, c.distance, d},
                                          0};
        EXPECT_EQ(KxCut3DistTask(project, nullptr, feedback).Compute(input, result), 0) << c.what;
        ASSERT_EQ(feedback.Messages().size(), 1) << c.what;
        EXPECT_EQ(feedback.Messages().front(), QString::fromUtf8(c.message)) << c.what;
    }
}

// A full circle: the typed distances become a station, the station is stored, and the computation
// with empty distances gives the same point, (3.6, -4.8).
TEST_F(KxPtCalcTasksTest, TheArcSectionsUserStationGivesTheDistancesBack)
{
    KxGeoFacade geo(project);
    KxCut2DistTask::Input typed{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("17"), {6, 8}, false};
    KxCut2DistTask::Result first;
    ASSERT_EQ(KxCut2DistTask(project, &geo, feedback).Compute(typed, first), 1);
    // Static, as input and result hold all that the station needs. Its name is that of the new
    // point, because the distances are stored as measured from there.
    const KxObsStationRecord station = KxCut2DistTask::UserStation(typed, first, QStringLiteral("GRENZ"));
    EXPECT_EQ(station.name, QStringLiteral("17"));
    EXPECT_EQ(station.objInfo, QStringLiteral("GRENZ"));
    ASSERT_EQ(station.targets.size(), 2);
    EXPECT_EQ(station.targets[1].name, QStringLiteral("2"));
    EXPECT_EQ(station.targets[1].flags, static_cast<uint32_t>(kxObsDistance));
    ASSERT_TRUE(geo.AddUserStation(station, true));
    // Storing the station with its two targets is a single step to undo.
    EXPECT_EQ(geo.GetUndo().GetCount(), 1u);
    // The next computation of the point finds them.
    KxCut2DistTask::Input empty{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("17"), {0, 0}, false};
    // Nothing is typed this time, so the 6 and 8 m can come from the stored station alone.
    KxCut2DistTask::Result again;
    ASSERT_EQ(KxCut2DistTask(project, &geo, feedback).Compute(empty, again), 1)
        << feedback.Messages().join(u'\n').toStdString();
    EXPECT_LT(again.point.DistTo(first.point), 1e-9);
}

// The station holds the directions as they were read, 220 for C, and not the bearing 200. That way
// it can be oriented anew like any observed station.
TEST_F(KxPtCalcResectionTaskTest, UserStationHoldsTheObservedDirections)
{
    KxResectionTask::Input input = Input();
    input.direction[0] = 20.0;
    input.direction[1] = 120.0;
    input.direction[2] = 220.0;
    KxResectionTask::Result result;
    ASSERT_EQ(KxResectionTask(project, nullptr, feedback).Compute(input, result), 1);
    const KxObsStationRecord station = KxResectionTask::UserStation(input, result, QString());
    ASSERT_EQ(station.targets.size(), 3);
    EXPECT_EQ(station.targets[2].name, QStringLiteral("C"));
    EXPECT_EQ(station.targets[2].hz, 220.0);
    EXPECT_EQ(station.targets[2].flags, static_cast<uint32_t>(kxObsDirection));
}

// An intersection is observed at two places, so there are two stations, chosen by the index 0 for
// L and 1 for R. Each one has the other station as its first target and the new point as its
// second.
TEST_F(KxPtCalcSectionTaskTest, UserStationsAtBothStations)
{
    project.points[1].validity = 3; // R without height: only L gives the height
    KxSectionTask::Input input = Input(5.0, 3.2);
    KxSectionTask task(project, nullptr, feedback);
    KxSectionTask::Result result;
    ASSERT_EQ(task.Compute(input, result), 1);
    const KxObsStationRecord left = task.UserStation(0, input, result, QString());
    const KxObsStationRecord right = task.UserStation(1, input, result, QString());
    EXPECT_EQ(left.name, QStringLiteral("L"));
    ASSERT_EQ(left.targets.size(), 2);
    EXPECT_EQ(left.targets[0].name, QStringLiteral("R"));
    // The typed values are bearings and have no reading to the other station, so the bearing
    // between the stations is entered for it: 100 from L and 300 from R. A later orientation then
    // finds a turn of 0 and gets the typed bearings back.
    EXPECT_NEAR(left.targets[0].hz, 100, 1e-6);
    EXPECT_EQ(left.targets[1].flags, static_cast<uint32_t>(kxObsDirection | kxObsHeight));
    EXPECT_EQ(left.targets[1].dH, 5.0);
    ASSERT_EQ(right.targets.size(), 2);
    EXPECT_NEAR(right.targets[0].hz, 300, 1e-6);
    EXPECT_EQ(right.targets[1].hz, 350.0);
    // R has a typed height difference of 3.2, but without a height it had no part in the result,
    // so the height flag is not set for it.
    EXPECT_EQ(right.targets[1].flags, static_cast<uint32_t>(kxObsDirection));
}

// A station can be stored if it has a reference point as a target to orient it by; with a bare
// value there is none.
TEST_F(KxPtCalcPolarTaskTest, UserStationOnlyWhenOrientedByAReferencePoint)
{
    KxPolar1Task::Input input = Input();
    input.reference = QStringLiteral("R");
    input.orientation = 350.0;
    input.direction = 50.0;
    KxPolar1Task task(project, nullptr, feedback);
    KxPolar1Task::Result result;
    ASSERT_EQ(task.Compute(input, result), 1);
    const std::optional<KxObsStationRecord> station = task.UserStation(input, result, QString());
    ASSERT_TRUE(station);
    ASSERT_EQ(station->targets.size(), 2);
    // The bearings are stored, 0 to R and 100 to the new point, and not the readings 350 and 50.
    // The difference between the two targets is the same modulo a full circle.
    EXPECT_NEAR(station->targets[0].hz, 0, 1e-9);
    EXPECT_EQ(station->targets[1].flags, static_cast<uint32_t>(kxObsDistance | kxObsDirection | kxObsHeight));
    EXPECT_NEAR(station->targets[1].hz, 100, 1e-9);
    EXPECT_NEAR(station->targets[1].dH, 1.5, 1e-12);
    // The 350 now counts as a turn, and the point is still computed, with the bearing 50 + 350 =
    // 400, which is 0. What is missing is the station, returned as an empty optional.
    input.reference.clear();
    ASSERT_EQ(task.Compute(input, result), 1);
    EXPECT_FALSE(task.UserStation(input, result, QString()));
}

namespace
{
/// The report fields as "key=value", numbers with 4 decimals.
class PtCalcReportRecorder : public KxReports
{
public:
    // Text is taken over as it comes. A number that the task has formatted itself arrives here and
    // keeps its own count of decimals.
    void SetListValue(const QString& name, const QString& text) override { fields.append(name + u'=' + text); }
    void SetListValue(const QString& name, double value) override
    {
        fields.append(name + u'=' + QString::number(value, 'f', 4));
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        // Whole numbers have an overload of their own and are written without decimals, so
        // "SIGN=1" can be told from a double, which would be "SIGN=1.0000".
        fields.append(name + u'=' + QString::number(value));
    }
    // A list and no map, because the order of the calls and repeated names are part of what the
    // tests compare.
    QStringList fields;
};
} // namespace

// The fields of L, of R and of the new point are compared as one list, so a field that is added,
// left out or moved makes the test fail.
TEST_F(KxPtCalcSectionTaskTest, ReportFieldsInTheirOrderWithTheReportsSpread)
{
    KxSectionTask::Input input = Input(5.0, 3.2);
    KxSectionTask task(project, nullptr, feedback);
    KxSectionTask::Result result;
    ASSERT_EQ(task.Compute(input, result), 1);
    PtCalcReportRecorder reports;
    task.Report(reports, input, result,
                {QStringLiteral("GRENZ"), QStringLiteral("Grenzstein"), QStringLiteral("FLST")});
    // Heights with one decimal fewer than the project's height decimals (5 by default), the report's spread
    // √((H - via L)² + (H - via R)²) with all of them.
    const QStringList expected{
        "$NAME1=L",       "EAST1=0.0000",  "NORTH1=0.0000",    "HEIGHT1=10.0000", "BEAR1=50.0000",   "BRED1=50.0000",
        "HDIFF1=5.0000",  "$NAME2=R",      "EAST2=100.0000",   "NORTH2=0.0000",   "HEIGHT2=12.0000", "BEAR2=350.0000",
        "BRED2=350.0000", "HDIFF2=3.2000", "$NAME=17",         "EAST=50.0000",    "NORTH=50.0000",   "HEIGHT=15.1000",
        "HSIGMA=0.14142", "$INFO=GRENZ",   "$TEXT=Grenzstein", "$LAYER=FLST"};
    // HSIGMA has five decimals while the recorder writes doubles with four, so the task must hand
    // it over as text: √(0.1² + 0.1²) = 0.14142.
    EXPECT_EQ(reports.fields, expected);
}

// The rows give 101.200 and 101.210 for P. Both are 0.005 off the mean, against a limit of 3 ·
// 0.0009 = 0.0027, so the remark has to appear.
TEST(KxPtCalcAltitudeTask, ReportMarksTheRowBeyondThreeSigmas)
{
    KxPtCalcTaskProject project;
    project.points = {{QStringLiteral("A"), KxPoint3D(0, 0, 100.000)},
                      {QStringLiteral("B"), KxPoint3D(50, 0, 102.390)},
                      {QStringLiteral("P"), KxPoint3D(20, 20, 0), 3}};
    KxRecordingFeedback feedback;
    // No facade is needed, as the rows are given here and not loaded.
    KxAltitudeTask task(project, nullptr, feedback, 2);
    const QList<KxAltitudeTask::Row> rows{{QStringLiteral("A"), 1.200, true, 0.0009, true},
                                          {QStringLiteral("B"), 1.180, false, 0.0009, true}};
    double height = 0, sigma = 0;
    QList<KxAltitude::RowResult> results;
    int failed = 0;
    ASSERT_EQ(task.Compute(rows, height, sigma, results, failed), 1);
    PtCalcReportRecorder reports;
    task.Report(reports, rows, height, sigma, results);
    // Three fields for the new point and nine for each row; the offsets below rely on this layout.
    ASSERT_EQ(reports.fields.size(), 3 + 2 * 9);
    // The sigma of 0.0050 comes from how far the rows lie apart. From their own sigmas it would be
    // 0.0009 / √2, about 0.0006.
    EXPECT_EQ(reports.fields.mid(0, 3), QStringList({"$NAME=P", "HEIGHT=101.2050", "SIGMA=0.0050"}));
    // Each row is 5 mm off the mean, more than five of its sigmas of 0.9 mm.
    EXPECT_EQ(reports.fields.mid(3, 9),
              QStringList({"$NAME1=A", "HEIGHT1=100.0000", "HEIGHT2=101.2000", "RISE=1.2000", "HSIGMA=0.0009", "SIGN=1",
                           "$SIGN=Hin", "HDIFF=0.0050", "$REMARK=??"}));
    // The second row starts after 3 + 9 fields, and its seventh field is the direction in words.
    // The number before it is -1 for a backward row, matching the subtraction in the mean.
    EXPECT_EQ(reports.fields[3 + 9 + 6], QStringLiteral("$SIGN=Rück"));
    EXPECT_EQ(reports.fields[3 + 9 + 5], QStringLiteral("SIGN=-1"));
}

TEST_F(KxPtCalcSectionTaskTest, TheHeightValuesAreCarriedOverToTheOtherMode)
{
    // N = (50, 50) lies 70.711 m from both stations. Expected values by hand: atan2(70.711, 11.2) = 89.99954 gon,
    // atan2(70.711, 11.2 - 1.5) = 91.32110 gon, 70.711 / tan(95 gon) + 1.5 = 7.06505 m.
    struct Case
    {
        const char* what;
        int toMode;
        std::optional<double> heightDiff, zenith, ihth;
        // Whether the values of the station were carried over. The mode changes in either case,
        // and the values of the target mode stay as they were if this is false.
        bool converted;
        std::optional<double> expectedHeightDiff, expectedZenith, expectedIhth;
    } const cases[] = {
        {"dH to Z, no ih-th", 1, 11.2, std::nullopt, std::nullopt, true, 11.2, 89.99953554, 0.0},
        {"dH to Z with ih-th", 1, 11.2, std::nullopt, 1.5, true, 11.2, 91.32110104, 1.5},
        {"dH to Z without dH", 1, std::nullopt, std::nullopt, 1.5, false, std::nullopt, std::nullopt, 1.5},
        {"Z to dH with ih-th", 0, std::nullopt, 95.0, 1.5, true, 7.06505105, 95.0, 1.5},
        {"Z to dH without ih-th", 0, 3.0, 95.0, std::nullopt, true, std::nullopt, 95.0, std::nullopt},
        {"Z to dH, zenith within the tolerance", 0, 3.0, 0.0, 1.5, false, 3.0, 0.0, 1.5},
    };
    for (const Case& c : cases) {
        KxSectionTask::Input input = Input(std::nullopt, std::nullopt);
        input.heightMode = 1 - c.toMode;
        input.station[0].heightDiff = c.heightDiff;
        input.station[0].zenith = c.zenith;
        input.station[0].ihth = c.ihth;
        bool converted[2] = {true, true};
        // The return value tells whether the new point, and with it the distance to the stations,
        // could be computed. Whether a station's values were converted is told by the array.
        ASSERT_TRUE(KxSectionTask(project, nullptr, feedback).ConvertHeightMode(input, c.toMode, converted)) << c.what;
        EXPECT_EQ(input.heightMode, c.toMode) << c.what;
        EXPECT_EQ(converted[0], c.converted) << c.what;
        // Both flags start as true, so a false here proves that the conversion writes the flag
        // even for a station with nothing to convert.
        EXPECT_FALSE(converted[1]) << c.what << ": R has no values";
        const KxSectionTask::Station& l = input.station[0];
        const auto near = [&c](const std::optional<double>& got, const std::optional<double>& expected,
                               const char* field) {
            ASSERT_EQ(got.has_value(), expected.has_value()) << c.what << " " << field;
            if (expected) {
                EXPECT_NEAR(*got, *expected, 1e-7) << c.what << " " << field;
            }
        };
        // From Z to dH without ih-th the old 3.0 is removed although the flag is true: it no
        // longer fits the zenith angle, and a height difference cannot be formed. The other way
        // round a missing ih-th is set to 0 and the angle is formed.
        near(l.heightDiff, c.expectedHeightDiff, "dH");
        near(l.zenith, c.expectedZenith, "Z");
        near(l.ihth, c.expectedIhth, "ih-th");
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "a conversion never asks";
}

// The zenith angle needs the distance to the new point. If the rays give no point, the call
// returns false and leaves the mode and the values alone, so the input does not end up half
// converted.
TEST_F(KxPtCalcSectionTaskTest, NoPointNoConversion)
{
    struct Case
    {
        const char* what;
        const char* station;
        // The bearing at R. A value of 50 equals the one at L, so the rays are parallel and never
        // meet.
        std::optional<double> bearing;
    } const cases[] = {
        {"an unknown station", "X", 350.0}, {"no bearing at R", "R", std::nullopt}, {"parallel rays", "R", 50.0}};
    for (const Case& c : cases) {
        KxSectionTask::Input input = Input(11.2, std::nullopt);
        input.station[1].name = QString::fromLatin1(c.station);
        input.station[1].bearing = c.bearing;
        bool converted[2];
        EXPECT_FALSE(KxSectionTask(project, nullptr, feedback).ConvertHeightMode(input, 1, converted)) << c.what;
        EXPECT_EQ(input.heightMode, 0) << c.what;
        EXPECT_FALSE(input.station[0].zenith) << c.what;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// Works without a project, since the input has its own distance; the section task has to compute
// its point first. Here the mode changes in each case, even when no value can be carried over.
TEST(KxPtCalcPolarModeTest, TheMeasuredValuesAreCarriedOverToTheOtherDistanceMode)
{
    // Expected values by hand: sin(90 gon) 10 = 9.8768834062 m, cos(90 gon) 10 + 0.25 = 1.8143446489 m,
    // atan2(3, 4) = 40.9665529 gon.
    using Opt = std::optional<double>;
    struct Case
    {
        const char* what;
        int toMode;
        Opt horizontal, heightDiff, slope, zenith;
        int heightsMode;
        Opt ihth, ih, th;
        // False if a value needed is missing, or if the distance or the zenith angle is too close
        // to 0; the old values of the target mode are then kept.
        bool converted;
        Opt expectedHorizontal, expectedHeightDiff, expectedSlope, expectedZenith;
    } const cases[] = {
        {"D/Z to E/dH", 0, {}, {}, 10.0, 90.0, 0, 0.25, {}, {}, true, 9.8768834062, 1.8143446489, 10.0, 90.0},
        {"D/Z to E/dH, heights apart", 0, {}, {}, 10.0, 90.0, 1, {}, 1.5, 1.25, true, 9.8768834062, 1.8143446489, 10.0,
         90.0},
        {"D/Z to E/dH without heights", 0, {}, 7.0, 10.0, 90.0, 1, {}, 1.5, {}, true, 9.8768834062, {}, 10.0, 90.0},
        {"D/Z to E/dH, zenith within the tolerance", 0, 3.0, 7.0, 10.0, 0.0, 0, 0.25, {}, {}, false, 3.0, 7.0, 10.0,
         0.0},
        {"D/Z to E/dH, no slope distance", 0, 3.0, 7.0, {}, 90.0, 0, 0.25, {}, {}, false, 3.0, 7.0, {}, 90.0},
        {"E/dH to D/Z", 1, 9.8768834062, 1.8143446489, {}, {}, 0, 0.25, {}, {}, true, 9.8768834062, 1.8143446489,
         10.0, 90.0},
        {"E/dH to D/Z without heights", 1, 3.0, 4.0, {}, {}, 1, {}, {}, {}, true, 3.0, 4.0, 5.0, 40.9665529},
        {"E/dH to D/Z without dH", 1, 3.0, {}, 8.0, 50.0, 0, 0.25, {}, {}, false, 3.0, {}, 8.0, 50.0},
        {"E/dH to D/Z, distance too short", 1, 0.0, 4.0, 8.0, 50.0, 0, 0.25, {}, {}, false, 0.0, 4.0, 8.0, 50.0},
    };
    for (const Case& c : cases) {
        KxPolar1Task::Input input;
        input.distanceMode = 1 - c.toMode;
        input.horizontal = c.horizontal;
        input.heightDiff = c.heightDiff;
        input.slope = c.slope;
        input.zenith = c.zenith;
        input.heightsMode = c.heightsMode;
        input.ihth = c.ihth;
        input.ih = c.ih;
        input.th = c.th;
        // The two directions treat missing heights differently. Towards E/dH the old 7.0 is
        // cleared, as dH cannot be formed without them. Towards D/Z they count as 0, so 3 and 4
        // give the slope distance 5.
        EXPECT_EQ(KxPolar1Task::ConvertDistanceMode(input, c.toMode), c.converted) << c.what;
        EXPECT_EQ(input.distanceMode, c.toMode) << c.what;
        const auto near = [&c](const Opt& got, const Opt& expected, const char* field) {
            ASSERT_EQ(got.has_value(), expected.has_value()) << c.what << " " << field;
            if (expected) {
                EXPECT_NEAR(*got, *expected, 1e-7) << c.what << " " << field;
            }
        };
        // The source values are compared too: a conversion must leave them as they are, so that
        // switching back does not lose what was typed.
        near(input.horizontal, c.expectedHorizontal, "E");
        near(input.heightDiff, c.expectedHeightDiff, "dH");
        near(input.slope, c.expectedSlope, "D");
        near(input.zenith, c.expectedZenith, "Z");
    }
}
