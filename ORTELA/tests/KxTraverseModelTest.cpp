// The traverse of the wizards on a real project: the point list loaded from the project (types, connections, the
// open traverse), the observations with their change test, the plane and height computations on the project's
// points, and the accept steps that store the new points and the traverse observations as stations in one undo
// group.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaFixtureTypes.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "traverse/KxTraverseModel.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxtraversemodeltest
{
/// The true points of the plane traverse A - 1 - 2 - E; A and E in the project, B and F their orientation targets.
const double kTravTruth[4][2] = {{1000, 1000}, {1100, 1050}, {1180, 1010}, {1290, 1080}};

// Bearing in gon, clockwise from north: atan2 gets the east difference first, and adding 400
// before fmod lifts its negative results into 0 to 400. From A to 1 the differences 100 and 50
// give 70.483; from 1 back to A atan2 gives -129.517, which becomes 270.483.
double TravBearing(const double* from, const double* to)
{
    return std::fmod(std::atan2(to[0] - from[0], to[1] - from[1]) * 200 / M_PI + 400, 400);
}

double TravCircle(double gon)
{
    return std::fmod(gon + 800, 400);
}

// Google Test builds a new fixture for each test, so points and stations stored by one test never
// reach the next. The application is declared before the project and therefore outlives it.
class KxTraverseModelTest : public ::testing::Test
{
protected:
    // A failed fatal assertion in here keeps the test body from running, which is why the tests
    // use geo without checking it again.
    void SetUp() override
    {
        KxGeoRegisterResources();
        // The last argument is a mask of the known coordinates: 1 and 2 for the plane, 4 for the
        // height. A and E with 7 can therefore tie both a plane and a height traverse, starting at
        // the height 100 for A.
        kxpointdialogtest::AddPoint(project, "A", kTravTruth[0][0], kTravTruth[0][1], 100, 7);
        kxpointdialogtest::AddPoint(project, "E", kTravTruth[3][0], kTravTruth[3][1], 101, 7);
        kxpointdialogtest::AddPoint(project, "H", 5000, 5000, 0, 1); // one plane coordinate only
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
    }

    /// The plane traverse A - 1 - 2 - E with exact observations, both circles oriented (zero at 30 and 250 gon).
    void EnterPlaneTraverse(KxTraverseModel& model)
    {
        // The kind, the count and the names come first, since the orientations and observations
        // below refer to ends and indices of this list.
        model.SetKind(2);
        model.SetPointCount(4);
        const char* names[4] = {"A", "1", "2", "E"};
        for (int i = 0; i < 4; ++i)
            model.SetPointName(i, QString::fromLatin1(names[i]));
        // End 1 is the start and end 2 the last point. With a connection reading of 0 the angle
        // observed at an end counts straight from the zero of its circle.
        model.SetOrientation(1, 30);
        model.SetConnectionReading(1, 0);
        model.SetOrientation(2, 250);
        model.SetConnectionReading(2, 0);
        // The same two orientations as set above; the end angles are derived from them, so
        // changing one place alone would open a misclosure.
        const double o[2] = {30, 250};
        for (int i = 0; i < 4; ++i) {
            double angle = 0;
            // At the start the angle runs from the circle's zero to point 1: 70.483 - 30 = 40.483
            // gon.
            if (i == 0)
                angle = TravBearing(kTravTruth[0], kTravTruth[1]) - o[0];
            else if (i == 3)
                angle = o[1] - TravBearing(kTravTruth[3], kTravTruth[2]);
            else
                angle = TravBearing(kTravTruth[i], kTravTruth[i + 1]) - TravBearing(kTravTruth[i], kTravTruth[i - 1]);
            // A distance belongs to the leg that leaves its point, so the last point has none and
            // gets 0.
            const double distance = i < 3 ? std::hypot(kTravTruth[i + 1][0] - kTravTruth[i][0],
                                                       kTravTruth[i + 1][1] - kTravTruth[i][1])
                                          : 0;
            // The return value 1 reports a change; in a model filled for the first time every
            // entry must report one.
            EXPECT_EQ(model.SetObservation(i, TravCircle(angle), distance, 0), 1) << i;
        }
    }

    KxCoreApp app;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxTraverseModelTest, PointListTypesAndConnections)
{
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    model.SetKind(2);
    struct Case
    {
        QStringList names;
        int type;
        const char* text;
    } const cases[] = {
        {{"A", "1", "2", "A"}, KxTraverseModel::kRing, "Ringpolygonzug"},
        {{"A", "1", "2"}, KxTraverseModel::kOpen, "Toter Polygonzug"},
        {{"A", "2"}, KxTraverseModel::kNoDirection, "Einrechnungszug"}, // two points are never open
        {{"A", "1", "E"}, KxTraverseModel::kNoDirection, "Einrechnungszug"},
    };
    // One model runs through all the cases, so each count and name set must replace what the case
    // before left. The last case leaves A - 1 - E in the list, and the checks after the loop build
    // on it.
    for (const Case& c : cases) {
        model.SetPointCount(c.names.size());
        for (qsizetype i = 0; i < c.names.size(); ++i)
            model.SetPointName(i, c.names[i]);
        QString text;
        EXPECT_EQ(model.GetTraverseType(&text), c.type) << c.names.join(u'-').toStdString();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    // Orienting the start alone turns the same list from a traverse without direction into one
    // with a single direction connection.
    model.SetOrientation(1, 30);
    model.SetConnectionReading(1, 0);
    QString text;
    EXPECT_EQ(model.GetTraverseType(&text), KxTraverseModel::kOneDirection);
    EXPECT_EQ(text, QStringLiteral("Beidseitig angeschlossen mit 1 Richtungsanschluss"));

    EXPECT_EQ(model.SetPointName(0, QStringLiteral("A")), 0) << "the entry holds the name already";
    EXPECT_EQ(model.FindPoint(QStringLiteral("E")), 2);
    // Loading takes the values and their validity mask from the project into the entry; 0 is
    // returned for a name the project does not hold.
    EXPECT_EQ(model.LoadPoint(0, 1), 1);
    EXPECT_EQ(model.Points().given[0], 7);
    EXPECT_EQ(model.Points().north[0], 1000);
    EXPECT_EQ(model.LoadPoint(1, 1), 0) << "not in the project";
    // One plane coordinate is known for a position traverse, but gives no connection.
    EXPECT_EQ(model.IsKnownPoint(QStringLiteral("H")), 1);
    EXPECT_EQ(model.HasConnection(QStringLiteral("H"), QStringLiteral("1"), 1, 1), 0);
    // The last two arguments say whether the first and the second point are held fixed. H cannot
    // connect by itself, so the result follows E: its connection counts only while its flag is 1.
    EXPECT_EQ(model.HasConnection(QStringLiteral("H"), QStringLiteral("E"), 1, 0), 0) << "E not fixed";
    EXPECT_EQ(model.HasConnection(QStringLiteral("H"), QStringLiteral("E"), 1, 1), 1);
    // For a height traverse the height decides: H has the mask 1 and gives nothing, A has 7 and
    // connects.
    model.SetKind(1);
    EXPECT_EQ(model.HasConnection(QStringLiteral("H"), QStringLiteral("1"), 1, 1), 0);
    EXPECT_EQ(model.HasConnection(QStringLiteral("A"), QStringLiteral("1"), 1, 1), 1);
    // A traverse point still to be computed may not be an orientation target.
    EXPECT_EQ(model.IsUsableTarget(QStringLiteral("1")), 0);
    EXPECT_EQ(model.IsUsableTarget(QStringLiteral("A")), 1);
    // B is neither in the list nor in the project at this point, and is accepted as a target all
    // the same.
    EXPECT_EQ(model.IsUsableTarget(QStringLiteral("B")), 1);
}

TEST_F(KxTraverseModelTest, ConfirmedPointSequence)
{
    // Each case gives the typed rows and the fix flag of the last point, then the expected message
    // number, 0 for an accepted sequence, and the rows afterwards. Empty rows are dropped even
    // when the sequence is refused, as the case with two points shows.
    struct Case
    {
        const char* what;
        int kind;
        QStringList rows;
        int fixLast;
        int message;
        QStringList after;
    } const cases[] = {
        {"a ring of three points", 2, {"A", "", "1", "A"}, 1, 0, {"A", "1", "A"}},
        {"two points", 2, {"A", "1", ""}, 1, 23923, {"A", "1"}},
        {"a name twice", 2, {"A", "1", "2", "1"}, 1, 23926, {"A", "1", "2", "1"}},
        {"no known end", 2, {"X", "1", "Y"}, 1, 23924, {"X", "1", "Y"}},
        {"known at the end only: reversed", 2, {"1", "2", "E"}, 1, 23927, {"E", "2", "1"}},
        {"a height traverse known at the end only", 1, {"1", "2", "E"}, 1, 23932, {"1", "2", "E"}},
        {"the known last point is held again", 2, {"A", "1", "E"}, 0, 0, {"A", "1", "E"}},
    };
    for (const Case& c : cases) {
        // A new model for each case: the change flags compare with the sequence confirmed before,
        // and in a new model all three must be set.
        KxTraverseModel model(project, geo, KxCoreServices::Get());
        model.SetKind(c.kind);
        KxRecordingFeedback messages;
        // Both flags are passed as variables because confirming can change them: the last case
        // goes in with fixLast 0 and must come back with 1.
        int fixFirst = 1, fixLast = c.fixLast;
        const KxTraverseModel::Sequence s = model.ConfirmSequence(c.rows, fixFirst, fixLast, messages);
        EXPECT_EQ(s.message, c.message) << c.what;
        EXPECT_EQ(s.rows, c.after) << c.what;
        // A refused sequence puts exactly one message before the user, an accepted one none.
        EXPECT_EQ(messages.Questions().size(), c.message ? 1 : 0) << c.what;
        if (c.message == 0) {
            EXPECT_EQ(model.GetPointCount(), c.after.size()) << c.what;
            EXPECT_EQ(fixLast, 1) << c.what;
            EXPECT_TRUE(s.listChanged && s.firstChanged && s.lastChanged) << c.what;
        }
    }
    KxRecordingFeedback messages;
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    model.SetKind(2);
    int fixFirst = 1, fixLast = 1;
    model.ConfirmSequence({"A", "1", "2", "1"}, fixFirst, fixLast, messages);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0], QStringLiteral("Der Polygonpunkt 1 erscheint mehrfach in der Liste. Über das "
                                                     "Kontextmenü können Sie ihn löschen."));
    // Confirming the same list again changes nothing the later steps depend on.
    model.ConfirmSequence({"A", "1", "E"}, fixFirst, fixLast, messages);
    // The second of two equal confirmations; the first one, after the refused list above, has set
    // the state this one is compared with.
    const KxTraverseModel::Sequence again = model.ConfirmSequence({"A", "1", "E"}, fixFirst, fixLast, messages);
    EXPECT_EQ(again.message, 0);
    EXPECT_FALSE(again.listChanged || again.firstChanged || again.lastChanged);
    // A further inner point changes the list but leaves A and E as its ends, so only the list flag
    // is set.
    const KxTraverseModel::Sequence longer = model.ConfirmSequence({"A", "1", "2", "E"}, fixFirst, fixLast, messages);
    EXPECT_TRUE(longer.listChanged);
    EXPECT_FALSE(longer.firstChanged || longer.lastChanged);
}

TEST_F(KxTraverseModelTest, ObservationChangeTest)
{
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    EnterPlaneTraverse(model);
    const KxTraverseObs obs = model.Observations();
    // The flags tell which values an observation holds: 1 a distance, 2 an angle, 4 a height
    // difference. The last point has no outgoing leg, so only its angle remains.
    EXPECT_EQ(obs.flags, (QList<unsigned>{3, 3, 3, 2}));
    // The same connecting angle at an oriented end counts as unchanged; an inner angle never does.
    EXPECT_EQ(model.SetObservation(0, obs.angles[0], obs.distances[0], 0), 0);
    EXPECT_EQ(model.SetObservation(1, obs.angles[1], obs.distances[1], 0), 1);
    // With this kind the height difference takes part too. Repeating the values of the inner point
    // now returns 0, while 0.5 as a new height difference returns 1 and raises its flags from 3 to
    // 7.
    model.SetKind(3);
    EXPECT_EQ(model.SetObservation(1, obs.angles[1], obs.distances[1], obs.heightDiffs[1]), 0);
    EXPECT_EQ(model.SetObservation(1, obs.angles[1], obs.distances[1], 0.5), 1);
    EXPECT_EQ(model.Observations().flags[1], 7u);
    // The sum runs over the three legs, 111.803 + 89.443 + 130.384 = 331.630; the 0 at the last
    // point adds nothing.
    EXPECT_NEAR(model.GetTotalLength(), obs.distances[0] + obs.distances[1] + obs.distances[2], 1e-12);
}

TEST_F(KxTraverseModelTest, PlaneTraverseStoresPointsAndStationsInOneUndoGroup)
{
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    EnterPlaneTraverse(model);
    // Storing needs a computed result: with complete observations but no computation it returns 0.
    EXPECT_EQ(model.StorePlanTraverse(feedback), 0) << "nothing computed yet";
    ASSERT_EQ(model.Calculate2d(), 1);
    double misclosures[7] = {};
    EXPECT_EQ(model.GetMisclosures(misclosures), 1);
    // The observations are derived from the true points, so the misclosure may differ from zero by
    // rounding only.
    EXPECT_NEAR(misclosures[3], 0, 1e-6);
    const std::int64_t before = project.GetPointCount();
    ASSERT_EQ(model.StorePlanTraverse(feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty() && feedback.Decisions().isEmpty()) << "the given ends stay without a question";
    // Only 1 and 2 are added; the ends A and E exist already and must not appear a second time.
    ASSERT_EQ(project.GetPointCount(), before + 2);
    for (int i : {1, 2}) {
        const std::int64_t at = project.GetPointIndex(QString::number(i), nullptr);
        ASSERT_GE(at, 0);
        EXPECT_LT(project.GetPoint3D(at).DistTo(kTravTruth[i][0], kTravTruth[i][1]), 1e-6);
        // The new points have both plane coordinates and no height, although A and E have one: a
        // plane traverse computes none.
        EXPECT_EQ(project.GetPointValidity(at) & 7u, 3u);
    }
    // A station per traverse point: direction 0 to the previous point, the angle to the next. The end station has
    // one direction, which orients nothing, and a distance held already at 2: nothing of it is left to store.
    const KxObsData* obs = geo->GetObsData();
    ASSERT_NE(obs, nullptr);
    ASSERT_EQ(obs->GetStationCount(), 3);
    EXPECT_LT(obs->FindStation(QStringLiteral("E")), 0);
    const KxObsStationRecord* inner = obs->GetStation(obs->FindStation(QStringLiteral("1")));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->targets.size(), 2);
    EXPECT_EQ(inner->targets[0].name, QStringLiteral("A"));
    EXPECT_EQ(inner->targets[0].hz, 0);
    // With the back direction at 0, the direction to the next point equals the observed angle
    // itself, 259.034 gon at point 1.
    EXPECT_NEAR(inner->targets[1].hz, model.Observations().angles[1], 1e-12);
    EXPECT_NEAR(inner->targets[1].e, model.Observations().distances[1], 1e-12);
    const KxObsStationRecord* second = obs->GetStation(obs->FindStation(QStringLiteral("2")));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->targets.size(), 2);
    EXPECT_EQ(second->targets[1].name, QStringLiteral("E"));
    EXPECT_TRUE(second->targets[1].Has(kxObsDistance));
    // One undo step takes the new points out again.
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), before);
    EXPECT_LT(project.GetPointIndex(QStringLiteral("1"), nullptr), 0);
}

TEST_F(KxTraverseModelTest, UnusableTraverseIsNotComputed)
{
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    EnterPlaneTraverse(model);
    // The observations are the complete ones that the other tests compute with, so the released
    // ends are the only reason for the refusal.
    model.SetFix(0, 0); // neither end used: nothing ties the traverse
    EXPECT_EQ(model.Calculate2d(), 0);
    // The failed computation leaves -1 as the result, and storing then refuses just as it does
    // before any computation.
    EXPECT_EQ(model.GetResult(), -1);
    EXPECT_EQ(model.StorePlanTraverse(feedback), 0);
}

TEST_F(KxTraverseModelTest, HeightTraversePointsGetNoInventedPositionAndInnerStationsAreStored)
{
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    model.SetKind(1);
    model.SetHeightMethod(0);
    model.SetPointCount(4);
    const char* names[4] = {"A", "N1", "N2", "N3"};
    for (int i = 0; i < 4; ++i)
        model.SetPointName(i, QString::fromLatin1(names[i]));
    const double rises[3] = {0.25, -0.5, 1.0};
    // Point i holds the leg to point i + 1; the last point gets zeros and so ends with the flags
    // 0.
    for (int i = 0; i < 4; ++i)
        model.SetObservation(i, 0, i < 3 ? 40 : 0, i < 3 ? rises[i] : 0);
    // 5 is a distance (1) with a height difference (4). Angles play no part in this kind, so the
    // bit 2 stays clear.
    EXPECT_EQ(model.Observations().flags, (QList<unsigned>{5, 5, 5, 0}));
    ASSERT_EQ(model.CalculateHeights(), 1);
    ASSERT_EQ(model.StoreHeightTraverse(feedback), 1);
    // Only A has a position: the new points have their heights only, no position laid out from A.
    const double heights[3] = {100.25, 99.75, 100.75};
    for (int i = 1; i < 4; ++i) {
        const std::int64_t at = project.GetPointIndex(QString::fromLatin1(names[i]), nullptr);
        ASSERT_GE(at, 0) << names[i];
        double x = 0, y = 0, z = 0;
        project.GetPointArray()->GetPoint(at, &x, &y, &z);
        EXPECT_EQ(x, 0.0) << names[i];
        EXPECT_EQ(y, 0.0) << names[i];
        EXPECT_NEAR(z, heights[i - 1], 1e-9) << names[i];
        // The mask 4 marks the height as the only known value; without it the zeros in x and y
        // would pass for a real position.
        EXPECT_EQ(project.GetPointValidity(at) & 7u, 4u) << names[i];
    }
    const KxObsData* obs = geo->GetObsData();
    ASSERT_NE(obs, nullptr);
    ASSERT_EQ(obs->GetStationCount(), 2) << "stations at the inner points only";
    const KxObsStationRecord* n1 = obs->GetStation(obs->FindStation(QStringLiteral("N1")));
    ASSERT_NE(n1, nullptr);
    ASSERT_EQ(n1->targets.size(), 2);
    // The back target is A, seen against the direction of the leg, so the rise of 0.25 from A to
    // N1 is stored with the opposite sign. The forward target N2 keeps the sign of its leg.
    EXPECT_EQ(n1->targets[0].dH, -0.25);
    EXPECT_EQ(n1->targets[1].dH, -0.5);
    // The 40 m of the leg are not stored with the target: a height is its only value.
    EXPECT_EQ(n1->targets[1].flags & kxObsValueFlags, kxObsHeight);
}

TEST_F(KxTraverseModelTest, TwoPointHeightTraverseStoresNoStation)
{
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    model.SetKind(1);
    model.SetPointCount(2);
    model.SetPointName(0, QStringLiteral("A"));
    model.SetPointName(1, QStringLiteral("Z"));
    // Only the start needs an observation: 100 + 2.5 gives Z its height of 102.5.
    model.SetObservation(0, 0, 30, 2.5);
    ASSERT_EQ(model.CalculateHeights(), 1);
    ASSERT_EQ(model.StoreHeightTraverse(feedback), 1);
    const std::int64_t at = project.GetPointIndex(QStringLiteral("Z"), nullptr);
    ASSERT_GE(at, 0);
    EXPECT_NEAR(project.GetPoint3D(at).z, 102.5, 1e-9);
    // With no inner point there is no station to store, so the observation data may be absent
    // altogether or present without stations; both are accepted.
    EXPECT_TRUE(!geo->GetObsData() || geo->GetObsData()->GetStationCount() == 0);
}
TEST_F(KxTraverseModelTest, RightAngleTraverseStoresPointsAndPolyline)
{
    // From A, its back point B due west (the main direction east): 10 m on, 20 m left, 10 m left, 20 m left to A.
    kxpointdialogtest::AddPoint(project, "B", 900, 1000, 0, 3);
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    // Each leg has its distance and its turn against the leg before, negative to the left.
    // Starting east from A, the corners are R1 (1010, 1000), R2 (1010, 1020) and R3 (1000, 1020),
    // and the last leg returns to A.
    const QList<KxTraverseModel::RightAngleLeg> legs = {
        {QStringLiteral("R1"), 10, 0}, {QStringLiteral("R2"), 20, -100}, {QStringLiteral("R3"), 10, -100},
        {QStringLiteral("A"), 20, -100}};
    ASSERT_EQ(model.CalculateRightAngle(QStringLiteral("A"), QStringLiteral("B"), legs, false, feedback), 1);
    // Index 0 is the start A, so index 2 is R2.
    EXPECT_NEAR(model.Points().east[2], 1010, 1e-6);
    EXPECT_NEAR(model.Points().north[2], 1020, 1e-6);
    // The count taken before storing is also the index of the new polyline, as it is appended at
    // the end.
    const std::int64_t lines = project.GetLineCount(0);
    const std::int64_t before = project.GetPointCount();
    ASSERT_EQ(model.StoreRightAngleTraverse(feedback), 1);
    EXPECT_EQ(project.GetPointCount(), before + 3);
    ASSERT_EQ(project.GetLineCount(0), lines + 1);
    // The start is counted twice, as A, R1, R2, R3, A, while only the three corners are new
    // points.
    EXPECT_EQ(project.GetLineVertexCount(lines), 5);

    // Without back point, ending on the start: no direction.
    auto leg = [](const char* name, double distance, double turn) {
        return KxTraverseModel::RightAngleLeg{QString::fromLatin1(name), distance, turn};
    };
    KxRecordingFeedback messages;
    const QList<KxTraverseModel::RightAngleLeg> closed = {leg("Q1", 10, 0), leg("Q2", 20, -100), leg("Q3", 10, -100),
                                                          leg("A", 20, -100)};
    EXPECT_EQ(model.CalculateRightAngle(QStringLiteral("A"), QString(), closed, false, messages), 0);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_TRUE(messages.Messages()[0].startsWith(QStringLiteral("Der Rechtwinkelzug ist ein Sackzug")));
    // A later following point that exists ends the traverse there, tied to it; the first one refuses it.
    const QList<KxTraverseModel::RightAngleLeg> onKnown = {leg("Q1", 10, 0), leg("Q2", 20, -100),
                                                           leg("R3", 10, -100), leg("X", 20, -100)};
    EXPECT_EQ(model.CalculateRightAngle(QStringLiteral("A"), QStringLiteral("B"), onKnown, false, messages), 1);
    EXPECT_EQ(model.GetPointCount(), 4);
    EXPECT_EQ(model.GetPointName(3), QStringLiteral("R3"));
    ASSERT_EQ(messages.Messages().size(), 2);
    EXPECT_TRUE(messages.Messages()[1].startsWith(QStringLiteral("Der Punkt R3 ist bereits im Projekt enthalten!")));
    // The same legs as at the beginning, but R1 now exists as the first following point, so they
    // are refused. The recorder keeps adding up, which makes this the third message.
    EXPECT_EQ(model.CalculateRightAngle(QStringLiteral("A"), QStringLiteral("B"), legs, false, messages), 0);
    EXPECT_EQ(messages.Messages().size(), 3);
}
} // namespace kxtraversemodeltest

namespace kxtraversemodeltest
{
TEST_F(KxTraverseModelTest, EndStationsStoreTheirConnectionDirections)
{
    // F north of E and B north of A, read on the circles of the end stations (zero at 250 and 30 gon); the end
    // station then holds two directions on one zero and is stored: the connection and the back direction.
    kxpointdialogtest::AddPoint(project, "F", kTravTruth[3][0], kTravTruth[3][1] + 200, 0, 3);
    kxpointdialogtest::AddPoint(project, "B", kTravTruth[0][0], kTravTruth[0][1] + 300, 0, 3);
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    EnterPlaneTraverse(model);
    // Both targets lie due north of their stations, at bearing 0, so the readings are 0 - 30 = 370
    // gon at A and 0 - 250 = 150 gon at E.
    model.SetConnectionTargets(1, {{QStringLiteral("B"), TravCircle(0 - 30), true}});
    model.SetConnectionTargets(2, {{QStringLiteral("F"), TravCircle(0 - 250), false}});
    ASSERT_EQ(model.Calculate2d(), 1);
    ASSERT_EQ(model.StorePlanTraverse(feedback), 1);
    const KxObsData* obs = geo->GetObsData();
    ASSERT_NE(obs, nullptr);
    for (const char* name : {"A", "E"}) {
        SCOPED_TRACE(name);
        const KxObsStationRecord* end = obs->GetStation(obs->FindStation(QString::fromLatin1(name)));
        ASSERT_NE(end, nullptr);
        ASSERT_EQ(end->targets.size(), 2);
        const bool start = name[0] == 'A';
        EXPECT_EQ(end->targets[0].name, QString::fromLatin1(start ? "B" : "F")) << "an unticked target is kept too";
        EXPECT_TRUE(end->targets[0].Has(kxObsDirection));
        EXPECT_FALSE(end->targets[0].Has(kxObsDistance)) << "a direction only";
        EXPECT_NEAR(end->targets[0].hz, start ? 370 : 150, 1e-9);
        EXPECT_EQ(end->targets[1].name, QString::fromLatin1(start ? "1" : "2"));
        // The traverse direction on the same zero: the connection reading at the start, 400 minus the closing
        // angle at the end.
        const double traverse = start ? model.Observations().angles[0] : 400 - model.Observations().angles[3];
        EXPECT_NEAR(end->targets[1].hz, traverse, 1e-9);
    }
}
} // namespace kxtraversemodeltest

namespace kxtraversemodeltest
{
TEST_F(KxTraverseModelTest, NewPointsTakeThePointType)
{
    tag_OBJINFO tree;
    tree.pObjType = ortelatest::FixtureObjectType(QStringLiteral("BAUM"));
    ASSERT_NE(tree.pObjType, nullptr);
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    EnterPlaneTraverse(model);
    // The type has to be set before storing, as it is given to the points while they are created.
    model.SetPointType(tree);
    ASSERT_EQ(model.Calculate2d(), 1);
    ASSERT_EQ(model.StorePlanTraverse(feedback), 1);
    for (const char* name : {"1", "2"}) {
        const std::int64_t at = project.GetPointIndex(QString::fromLatin1(name), nullptr);
        ASSERT_GE(at, 0) << name;
        tag_OBJINFO info;
        ASSERT_TRUE(project.GetPointArray()->GetInfo(at, &info));
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("BAUM")) << name;
    }
    // The given ends keep their own type.
    for (const char* name : {"A", "E"}) {
        tag_OBJINFO info;
        ASSERT_TRUE(project.GetPointArray()->GetInfo(project.GetPointIndex(QString::fromLatin1(name), nullptr), &info));
        EXPECT_NE(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("BAUM")) << name;
    }
}
} // namespace kxtraversemodeltest

namespace kxtraversemodeltest
{
TEST_F(KxTraverseModelTest, GivenEndKeepsItsProjectTypeOverTheObservations)
{
    // The observations hold the tree type for the end A; the project point A of that name keeps its own type.
    ASSERT_NE(ortelatest::FixtureObjectType(QStringLiteral("BAUM")), nullptr);
    tag_OBJINFO own;
    ASSERT_TRUE(project.GetPointArray()->GetInfo(project.GetPointIndex(QStringLiteral("A"), nullptr), &own));
    const QString ownCode = KxObjectTypes::CodeFromObjInfo(own);
    // If A already had the tree type, the comparison at the end could not tell a kept type from an
    // overwritten one.
    ASSERT_NE(ownCode, QStringLiteral("BAUM"));
    KxObsTarget e;
    e.name = QStringLiteral("E");
    e.flags = kxObsDirection | kxObsDistance;
    e.hz = 10;
    e.e = 100;
    ASSERT_EQ(geo->GetObsData(1)->AddStation({QStringLiteral("A"), QStringLiteral("BAUM"), {e}}, true, feedback), 1);
    // Confirms that the conflict exists: by the observations A is a tree, by the project it is
    // not.
    ASSERT_EQ(geo->GetPointInfo(QStringLiteral("A")), QStringLiteral("BAUM"));
    KxTraverseModel model(project, geo, KxCoreServices::Get());
    EnterPlaneTraverse(model);
    ASSERT_EQ(model.Calculate2d(), 1);
    // No point type is set on the model here, so a tree type at A afterwards could only come from
    // the observations.
    ASSERT_EQ(model.StorePlanTraverse(feedback), 1);
    tag_OBJINFO info;
    ASSERT_TRUE(project.GetPointArray()->GetInfo(project.GetPointIndex(QStringLiteral("A"), nullptr), &info));
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), ownCode);
}
} // namespace kxtraversemodeltest
