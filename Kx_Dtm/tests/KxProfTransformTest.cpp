// The profile transformation: profile points become project points where the numpy evaluation of the alignment puts
// their station and offset (cross-section points on their section line at the nominal station, longitudinal-section
// points at the axis distance); names come from the mask (cut to 16 characters, horizon 0 as HZ00); profile lines
// need two points, lines along the alignment run through the cross sections; the checks of OK ask before anything
// changes; the whole run is one undo group; the report lists the chosen points.

#include "profile/KxProfTransform.h"

#include "KxAxisListFixture.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxProfTransFixture.h"
#include "api/KxProfile.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointClashDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxproftransformtest
{
using kxproftransfixture::Project;

// Runs the profile transformation on the fixture project and compares the project points,
// polylines, report fields and questions it leaves behind. Make() builds a transformation with its
// options and one row per point code; a test may then change the rows and set them again, attach a
// report recorder, and call one of the checks or Run. The checks ask through the shared feedback
// object, so an answer has to be queued before the call that asks. Project p owns the facades the
// transformation works on and must outlive it.
class KxProfTransformTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDtmRegisterComputationResources(); }

    // The rows are made from the profiles as they are at this moment, so points added for a test
    // have to be in place before Make() is called.
    KxProfTransform Make(Project& p, KxProfTransform::Options options = {})
    {
        KxProfTransform transform(*p.profiles, *p.project, p.Axis(), feedback);
        transform.SetOptions(options);
        transform.SetRows(KxProfTransform::MakeRows(*p.profiles, p.Axis()));
        return transform;
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxProfTransformTest, NewPointsLieWhereTheAlignmentPutsTheirStationAndOffset)
{
    // With 1 the points go to the nominal station or axis distance, with 0 to their own values.
    for (int station : {1, 0}) {
        Project p;
        KxProfTransform transform = Make(p, {station, 0, QString(), 0});
        ASSERT_EQ(transform.Run(0, 0, 0), 1);
        // Three cross sections of three points, the extra 80X, three points of the longitudinal
        // section and two detail points: 9 + 1 + 3 + 2 = 15.
        EXPECT_EQ(p.project->GetPointCount(), 15);
        for (const kxproftransfixture::Expected& e : kxproftransfixture::kExpected) {
            const std::int64_t index = p.Point(QString::fromLatin1(e.name));
            ASSERT_GE(index, 0) << e.name;
            const KxPoint3D point = p.project->GetPoint3D(index);
            // The two passes differ only for 80X, with its own station 80.5, and for the L points,
            // with their own offset 5.3; the other names have equal expected values.
            EXPECT_NEAR(point.x, station ? e.x : e.ownX, 1e-5) << e.name << " station " << station;
            EXPECT_NEAR(point.y, station ? e.y : e.ownY, 1e-5) << e.name << " station " << station;
            EXPECT_EQ(p.project->GetPointValidity(index), 7u) << e.name;
        }
        const KxPoint3D x = p.project->GetPoint3D(p.Point(QStringLiteral("80X")));
        // 100 + 80.5 / 100 = 100.805. The height stays that of the point's own station even in the
        // pass that moves it to station 80.
        EXPECT_NEAR(x.z, 100.805, 1e-9) << "the height is the profile point's";
        // baseIndex must be back at -1 after the run; a value left over would point to project
        // points that an undo can take away.
        for (std::int64_t i = 0; i < p.profiles->GetCount(); ++i)
            for (std::int64_t k = 0; k < p.profiles->GetProfile(i)->GetPointCount(); ++k)
                EXPECT_EQ(p.profiles->GetProfile(i)->GetPoint(k).baseIndex, -1) << "the links end with the run";
    }
}

TEST_F(KxProfTransformTest, AtTheNominalValueThePointsSitOnTheSectionLineAndAtTheAxisDistance)
{
    Project p;
    KxProfTransform transform = Make(p);
    KxProfile* cross = p.Profile(KxProfile::kCrossSection, 80.0);
    KxProfile* longSection = p.Profile(KxProfile::kLongSection, 5.0);
    for (std::int64_t k = 0; k < cross->GetPointCount(); ++k) {
        // Place() is called without a run, so this checks the geometry alone, with the default
        // options.
        const KxProfTransform::Placement placed = transform.Place(*cross, k);
        EXPECT_EQ(placed.station, 80.0);
        double station[2] = {};
        // Projects the placed point back on the alignment within stations 0 to 160 and 50 m to
        // both sides. The result is 0 when nothing is found; otherwise station[0] is the offset
        // and station[1] the station.
        ASSERT_NE(p.Axis()->GetStation(placed.x, placed.y, 0.0, 160.0, -50.0, 50.0, station, nullptr), 0);
        // The telling point is 80X: its own station is 80.5, but it comes back at 80 with its
        // offset 3 unchanged.
        EXPECT_NEAR(station[1], 80.0, 1e-6) << "on the section line at the nominal station";
        EXPECT_NEAR(station[0], cross->GetPoint(k).offset, 1e-6);
    }
    for (std::int64_t k = 0; k < longSection->GetPointCount(); ++k) {
        const KxProfTransform::Placement placed = transform.Place(*longSection, k);
        double station[2] = {};
        ASSERT_NE(p.Axis()->GetStation(placed.x, placed.y, 0.0, 160.0, -50.0, 50.0, station, nullptr), 0);
        // The points' own offset is 5.3; the axis distance of the section, 5, replaces it.
        EXPECT_NEAR(station[0], 5.0, 1e-6) << "5 m right of the alignment";
        EXPECT_EQ(placed.dist, 5.0);
    }
}

TEST_F(KxProfTransformTest, MaskNamesAreCutTo16CharactersAndHorizonZeroIsHZ00)
{
    // A mask, the profile point it is applied to and the name that the project point must get.
    struct Case
    {
        const char* mask;
        const char* point;
        const char* name;
    };
    // The third mask would give A1_HZ01_130R_ABCDEFGHIJ, 23 characters, and keeps the first 16. In
    // the last one the value of a longitudinal section is its axis distance, 5.0, not the station
    // 90 of the point.
    const Case cases[] = {
        {"<HZEP>-<N>", "K50", "HZ00-K50"},
        {"<HZEP>-<N>", "30L", "HZ01-30L"},
        {"<Ax>_<HZEP>_<N>_ABCDEFGHIJ", "130R", "A1_HZ01_130R_ABC"},
        {"<ST;;###.#>/<N>", "L90", "5.0/L90"},
    };
    for (const Case& c : cases) {
        // A new project for each mask, so a name from an earlier run can't satisfy the check.
        Project p;
        KxProfTransform transform = Make(p, {1, 1, QString::fromLatin1(c.mask), 0});
        ASSERT_EQ(transform.Run(0, 0, 0), 1) << c.mask;
        EXPECT_GE(p.Point(QString::fromLatin1(c.name)), 0) << c.mask << " gives " << c.name;
    }
}

TEST_F(KxProfTransformTest, AProfileLineNeedsTwoPointsAndAxisLinesRunThroughTheCrossSections)
{
    Project p;
    KxProfTransform transform = Make(p, {1, 0, QString(), 1});
    std::vector<KxProfTransRow> rows = transform.Rows();
    // One row for Gemischt and one each for HZ01, HZ02 and HZ03, in this order; the indexes used
    // below depend on it.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].code, QStringLiteral("Gemischt"));
    EXPECT_EQ(rows[1].code, QStringLiteral("HZ01"));
    EXPECT_EQ(rows[1].longRanges, QStringLiteral("L1,R1"));
    EXPECT_EQ(rows[1].profRange, QStringLiteral("L1-R1"));
    // Written in lower case, the range is still understood. As a range from l1 to r1 it takes in
    // the points on the axis between them, which gives the line HZ01_1 below.
    rows[1].longRanges = QStringLiteral("l1-r1");
    rows[3].profRange = QStringLiteral("L1");
    transform.SetRows(rows);
    ASSERT_EQ(transform.Run(1, 1, 0), 1);

    // A profile line is named after the station of its section with three decimals and the code.
    const std::int64_t line = p.Line(QStringLiteral("30.000_HZ01"));
    ASSERT_GE(line, 0) << "the profile line of HZ01 at 30";
    EXPECT_EQ(p.project->GetLineVertexCount(line), 3);
    EXPECT_EQ(p.project->GetLineVertex(line, 0), p.Point(QStringLiteral("30L")));
    EXPECT_GE(p.Line(QStringLiteral("5.000_HZ02")), 0) << "the longitudinal section's line at its axis distance";
    // 80X is the only point on HZ03, so no line can be made at 80.
    EXPECT_LT(p.Line(QStringLiteral("80.000_HZ03")), 0) << "one point makes no profile line";
    for (const char* name : {"HZ01_L1", "HZ01_1", "HZ01_R1"}) {
        const std::int64_t along = p.Line(QString::fromLatin1(name));
        ASSERT_GE(along, 0) << name;
        EXPECT_EQ(p.project->GetLineVertexCount(along), 3) << name << ": one vertex per cross section";
    }
    // Vertex 2 comes from the third cross section: lines along the axis run through the sections
    // by rising station.
    EXPECT_EQ(p.project->GetLineVertex(p.Line(QStringLiteral("HZ01_R1")), 2), p.Point(QStringLiteral("130R")));
}

TEST_F(KxProfTransformTest, ProfilesWithoutTheirAlignmentAreAskedAboutAndNoChangesNothing)
{
    Project p;
    // The project has no alignment B9, so this section has no axis to be placed on.
    auto stray = p.NewProfile(KxProfile::kCrossSection, 40.0, QStringLiteral("B9"));
    p.Add(*stray, QStringLiteral("B40"), 40.0, 0.0, 1);
    // Selected like the fixture's own profiles; the questions are about the chosen profiles.
    stray->Select(1);
    p.profiles->ReplaceProfile(-1, std::move(stray), -1, 0);
    KxProfTransform transform = Make(p);
    // The answer is queued before ConfirmAxes asks; here 2 stands for Nein, 1 below for Ja.
    feedback.AnswerNext(2);
    EXPECT_EQ(transform.ConfirmAxes(), 0) << "Nein";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Bei 1 Profilen fehlt die Bezugsachse.")));
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1075u);
    EXPECT_EQ(p.project->GetPointCount(), 0);
    feedback.AnswerNext(1);
    EXPECT_EQ(transform.ConfirmAxes(), 1) << "Ja";

    // Leaves only the profile without an alignment selected. Nothing could be transformed then, so
    // ConfirmAxes returns 0 with another message and no answer is queued for it.
    for (std::int64_t i = 0; i < p.profiles->GetCount(); ++i)
        p.profiles->GetProfile(i)->Select(p.profiles->GetProfile(i)->GetAxis() ? 0 : 1);
    EXPECT_EQ(transform.ConfirmAxes(), 0);
    EXPECT_TRUE(feedback.Messages().last().startsWith(QStringLiteral("Die Bezugsachsen")));

    KxProfTransform masked = Make(p, {1, 1, QStringLiteral("<N"), 0});
    EXPECT_EQ(masked.MaskValid(), 0) << "unpaired brackets";
}

TEST_F(KxProfTransformTest, LongitudinalItemsNotFoundEverywhereAreAskedAboutAndDroppedOnYes)
{
    Project p;
    KxProfTransform transform = Make(p, {1, 0, QString(), 1});
    std::vector<KxProfTransRow> rows = transform.Rows();
    rows[0].longRanges.clear();
    // The sections have one HZ01 point to the left of the axis, so L1-R1 is found everywhere and
    // L4 nowhere.
    rows[1].longRanges = QStringLiteral("L1-R1,L4");
    rows[2].longRanges.clear();
    // HZ03 has a point at station 80 alone, so an item of it can't be found in every cross
    // section.
    rows[3].longRanges = QStringLiteral("L1");
    transform.SetRows(rows);
    axislists::RecordingReports reports;
    transform.SetReports(&reports);
    feedback.AnswerNext(1);
    ASSERT_EQ(transform.CheckLongItems(), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_NE(feedback.Messages()[0].indexOf(QStringLiteral("\n\nHZ01: L4\nHZ03: L1\n")), -1)
        << feedback.Messages()[0].toStdString();
    // Only the item that was not found is cut out; the good range before it stays.
    EXPECT_EQ(transform.Rows()[1].longRanges, QStringLiteral("L1-R1"));
    EXPECT_EQ(transform.Rows()[1].ticked, 1);
    // A row that loses its last item is unticked instead of being left ticked with an empty range.
    EXPECT_EQ(transform.Rows()[3].ticked, 0) << "no good item left";

    // Sets the rows from before the first call again, so the second one meets the same missing
    // items.
    transform.SetRows(rows);
    feedback.AnswerNext(0);
    EXPECT_EQ(transform.CheckLongItems(), 0) << "the question closed";
    // Closing the question must leave the rows as the user typed them.
    EXPECT_EQ(transform.Rows()[1].longRanges, QStringLiteral("L1-R1,L4"));
}

TEST_F(KxProfTransformTest, UndoOfTheRunRestoresTheProject)
{
    Project p;
    KxProfTransform transform = Make(p, {1, 0, QString(), 1});
    // Locked before the run to show that Run, which changes the project, puts back the state it
    // found.
    p.project->LockEdit(1);
    ASSERT_EQ(transform.Run(1, 1, 0), 1);
    // LockEdit returns the state before the call: 1 proves the restore, and the same call unlocks
    // the project for the undo.
    EXPECT_EQ(p.project->LockEdit(0), 1) << "the edit lock is restored";
    EXPECT_EQ(p.project->GetPointCount(), 15);
    EXPECT_GT(p.project->GetLineCount(0), 0);
    // A single undo has to take back points and polylines together.
    p.project.Undo();
    EXPECT_EQ(p.project->GetPointCount(), 0);
    EXPECT_EQ(p.project->GetLineCount(0), 0) << "points and lines in one group";
}

TEST_F(KxProfTransformTest, TheReportListsTheChosenPointsWithStationDistanceAndRemarks)
{
    Project p;
    KxProfile* detail = p.Profile(KxProfile::kDetailPoints, 0.0);
    // The alignment ends at station 160, so K170 lies 10 m beyond it; it is there for the remark
    // tested below.
    p.Add(*detail, QStringLiteral("K170"), 170.0, 0.0, -1);
    KxProfTransform transform = Make(p);
    axislists::RecordingReports reports;
    transform.SetReports(&reports);
    ASSERT_EQ(transform.Run(0, 0, 1), 1);
    // Trans5 comes three times, once for each cross section.
    EXPECT_EQ(reports.loaded, (QStringList{"Profiles.Trans1", "Profiles.Trans2", "Profiles.Trans3", "Profiles.Trans4",
                                           "Profiles.Trans5", "Profiles.Trans5", "Profiles.Trans5"}))
        << "the profiles in collection order: detail points, longitudinal and cross sections";
    EXPECT_EQ(reports.Field("$AXIS"), QStringList{"A1"});
    EXPECT_EQ(reports.Field("MAXSTAT"), QStringList{"160.000000"});
    EXPECT_EQ(reports.Field("ELEMENTS"), QStringList{"3"});
    const QStringList names = reports.Field("$NAME");
    // The 15 points of the fixture and K170.
    ASSERT_EQ(names.size(), 16);
    const qsizetype x = names.indexOf(QStringLiteral("80X"));
    ASSERT_GE(x, 0);
    EXPECT_EQ(reports.Field("QPSTATION")[x], QStringLiteral("80.00000000"));
    // The station used is the nominal 80, not the point's own 80.5.
    EXPECT_EQ(reports.Field("STATION")[x], QStringLiteral("80.000000")) << "the station used";
    const qsizetype l = names.indexOf(QStringLiteral("L90"));
    EXPECT_EQ(reports.Field("DIST")[l], QStringLiteral("5.000000")) << "the axis distance used";
    // The cross-section station stays empty for a point of the longitudinal section.
    EXPECT_EQ(reports.Field("QPSTATION")[l], QString());
    EXPECT_EQ(reports.Field("$REMARK")[l], QString());
    EXPECT_EQ(reports.Field("$REMARK")[names.indexOf(QStringLiteral("K170"))], QString::fromUtf8("üS"))
        << "beyond the stationing";
    EXPECT_EQ(reports.Field("$CODE")[names.indexOf(QStringLiteral("30L"))], QStringLiteral("HZ01"));
}
TEST_F(KxProfTransformTest, EllingLinesCountTheirLongitudinalItemsAlwaysHorizonsOnlyWithTheAxisLines)
{
    Project p;
    KxProfile* cross = p.Profile(KxProfile::kCrossSection, 30.0);
    // Sequences 1 to 3 at the offsets -2, 0 and 2 become E1, E2 and E3 of the code EP01_1.
    for (int sequence = 1; sequence <= 3; ++sequence) {
        tag_OBJINFO info;
        KxObjectTypes::GetEllingCode(1, 1, sequence, &info);
        cross->AddPoint(QStringLiteral("E%1").arg(sequence).rightJustified(16), -4.0 + 2.0 * sequence, 30.0, 101.0,
                        &info, 7);
    }
    // Made after the points were added, so the rows include one for EP01_1, the last.
    KxProfTransform transform = Make(p, {1, 1, QStringLiteral("<HZEP>/<N>"), 0});
    std::vector<KxProfTransRow> rows = transform.Rows();
    ASSERT_EQ(rows.back().code, QStringLiteral("EP01_1"));
    EXPECT_EQ(rows.back().profRange, QStringLiteral("S1-E1"));
    // The default range S1-E1 would cover the whole line. Cut down to S1 it covers E1 alone, and
    // the longitudinal item E1 below adds E3 from the other end; E2 is in neither and must not
    // appear.
    rows.back().profRange = QStringLiteral("S1");
    rows.back().longRanges = QStringLiteral("E1");
    // The same split for a horizon: 30L is in the profile range, 30R is named by the longitudinal
    // item alone and stays out because this run makes no lines along the axis.
    rows[1].profRange = QStringLiteral("L1");
    rows[1].longRanges = QStringLiteral("R1");
    transform.SetRows(rows);
    ASSERT_EQ(transform.Run(0, 0, 0), 1);
    EXPECT_GE(p.Point(QStringLiteral("EP01_1/E1")), 0) << "the profile-line range";
    EXPECT_GE(p.Point(QStringLiteral("EP01_1/E3")), 0) << "the longitudinal item, without the lines along the axis";
    EXPECT_LT(p.Point(QStringLiteral("EP01_1/E2")), 0);
    EXPECT_GE(p.Point(QStringLiteral("HZ01/30L")), 0);
    EXPECT_LT(p.Point(QStringLiteral("HZ01/30R")), 0) << "a horizon's longitudinal items need the lines along the axis";
}

TEST_F(KxProfTransformTest, PointsInTheDeadAngleOfAKinkAreCountedAndMarked)
{
    Project p;
    auto kinked = std::make_unique<KxAxis>(QStringLiteral("K1"));
    kinked->AddHzElement(0.0, 0.0, 0.0, 0.0, 50.0, 0.0, 0.0, 1);
    // The first element runs 50 m along y, the second turns off at a right angle along x without
    // an arc. On the outside of the kink, the left, lies a wedge that no perpendicular of either
    // element reaches.
    kinked->AddHzElement(0.0, 50.0, 100.0, 50.0, 100.0, 0.0, 0.0, 1);
    p.axes->AddAxis(std::move(kinked), 0);
    auto detail = p.NewProfile(KxProfile::kDetailPoints, 0.0, QStringLiteral("K1"));
    // At the kink, 3 m to the left: inside the wedge. W2 at station 20 is an ordinary point for
    // comparison.
    p.Add(*detail, QStringLiteral("W1"), 50.0, -3.0, -1);
    p.Add(*detail, QStringLiteral("W2"), 20.0, 1.0, -1);
    detail->Select(1);
    p.profiles->ReplaceProfile(-1, std::move(detail), -1, 0);
    const KxAxis* axis = p.axes->GetAxis(QStringLiteral("K1"));
    // Built by hand because Make() works on A1, the first alignment.
    KxProfTransform transform(*p.profiles, *p.project, axis, feedback);
    transform.SetRows(KxProfTransform::MakeRows(*p.profiles, axis));
    axislists::RecordingReports reports;
    transform.SetReports(&reports);
    ASSERT_EQ(transform.Run(0, 0, 1), 1);
    // The selected profiles of A1 are not transformed: the run takes those of the alignment it was
    // given.
    EXPECT_EQ(p.project->GetPointCount(), 2) << "a point in the dead angle is placed all the same";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Achtung: 1 Punkte liegen im toten Winkel")));
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1050u);
    // W2 at station 20 comes before W1 at 50 although W1 was added first, so the empty remark is
    // W2's.
    EXPECT_EQ(reports.Field("$REMARK"), (QStringList{"", "tW"})) << "in station order";
}

TEST_F(KxProfTransformTest, ARefusedPointStopsTheRunAndKeepsWhatWasAddedInOneGroup)
{
    Project p;
    // With this setting a second point of the same name is a clash that has to be decided.
    p.m_services.SetSetting(1, KxCoreServices::kUnique);
    int mode = 10;
    ASSERT_GE(
        p.project->AddTaskPoint(QStringLiteral("30L"), KxPoint3D(0.0, 0.0, 0.0), 7, tag_OBJINFO(), &mode, feedback), 0);
    // Returning false together with the changed followMode is read as a cancel, which refuses the
    // point.
    feedback.DecideWith([](KxDecision& decision) {
        // The user cancels the question about the existing name.
        if (auto* clash = dynamic_cast<KxPointClashDecision*>(&decision)) clash->followMode += 4;
        return false;
    });
    KxProfTransform transform = Make(p);
    EXPECT_EQ(transform.Run(0, 0, 0), 0) << "the clash with 30L is cancelled: the point is refused";
    // The 30L from before, two detail points and three of the longitudinal section: 1 + 2 + 3 = 6.
    // 30L is the first point of the first cross section, so nothing follows.
    EXPECT_EQ(p.project->GetPointCount(), 6) << "the detail points and the longitudinal section came first";
    EXPECT_GE(p.Point(QStringLiteral("L140")), 0);
    for (std::int64_t i = 0; i < p.profiles->GetCount(); ++i)
        for (std::int64_t k = 0; k < p.profiles->GetProfile(i)->GetPointCount(); ++k)
            EXPECT_EQ(p.profiles->GetProfile(i)->GetPoint(k).baseIndex, -1) << "the links end also on failure";
    p.project.Undo();
    // A stopped run keeps its five points but must still close its undo group, so that one undo
    // removes them and leaves the earlier 30L.
    EXPECT_EQ(p.project->GetPointCount(), 1) << "the points of the run are one group";
}
} // namespace kxproftransformtest
