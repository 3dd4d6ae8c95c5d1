// A cross section from surveyed points: the best-fit line through the selected points against the principal axis
// of numpy (data/profbypts/fit_oracle.py), the auxiliary alignment across the profile line, the names of the
// auxiliary alignment, the search area of the two-points method with its bounds included, and carrying the task
// out in one undo group that undo takes back whole.

#include "profile/KxProfByPoints.h"

#include "KxAxisListFixture.h"
#include "KxDtmListFileFixture.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxLine.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxprofbypointstest
{
// Coordinates are easting, northing and height in metres. Most points leave the validity at its
// default.
struct SurveyPoint
{
    const char* name;
    double x;
    double y;
    double z;
    // A bit set: 3 stands for a valid position, 4 for a valid height, 7 for both. NOHEIGHT below
    // uses 3 and NOPOS uses 4.
    std::uint32_t validity = 7;
};

// Returns the index in the point store, which counts up from 0 in the order of adding. Tests that
// name a point by index depend on that.
std::int64_t AddPoint(KxTestProject& project, const SurveyPoint& point)
{
    // The store expects names right-aligned in 16 characters. Its name order compares them in this
    // form, so shorter names come first.
    const std::u16string name = QString::fromLatin1(point.name).rightJustified(16, u' ').toStdU16String();
    const std::int64_t index = project->GetPointArray()->AddPoint(name.c_str(), point.validity, point.x, point.y,
                                                                  point.z, nullptr, nullptr, -1, nullptr, 1);
    project->LockView(0); // the project counts the new point, as after a load
    return index;
}

/// The points of the numpy reference (fit_oracle.py), all selected.
const std::vector<SurveyPoint> kSurvey = {
    {"P1", 100.000, 200.000, 50.10}, {"P2", 110.200, 205.100, 50.32}, {"P3", 119.700, 209.600, 50.71},
    {"P4", 130.400, 215.300, 50.95}, {"P5", 139.800, 219.700, 51.20}, {"P6", 150.100, 225.200, 51.44},
};

// The indices come back in the order of the points given, ready to be compared with SelectedPoints
// or passed to BuildFitAxis.
std::vector<std::int64_t> AddSelected(KxTestProject& project, const std::vector<SurveyPoint>& points)
{
    std::vector<std::int64_t> indices;
    for (const SurveyPoint& point : points) {
        indices.push_back(AddPoint(project, point));
        project->SetPointSel(indices.back(), 1);
    }
    return indices;
}

// Fetched from the project on each call, so counts can be compared before and after an undo
// without keeping a pointer across it.
KxAxesFacade* Axes(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

KxProfilesFacade* Profiles(KxTestProject& project)
{
    return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
}

/// The request of the best-fit method over the fitted ends, the auxiliary alignment at d.
KxProfByPoints::Request FitRequest(const KxPoint& start, const KxPoint& end, double d)
{
    KxProfByPoints::Request request;
    request.start = start;
    request.end = end;
    request.distance = d;
    // Must equal the station given to MakeAuxAxis, since the section stations are measured along
    // that alignment.
    request.station = 100.0;
    request.heightShift = 0.25;
    // With this set Collect takes the selected points, however far from the line; without it, the
    // points inside the search area.
    request.bestFit = true;
    return request;
}

// Follows the whole calculation: selection, fitted alignment, rounded ends, auxiliary alignment,
// and the offset, station and height of each point.
TEST(KxProfByPoints, TheSelectedPointsGiveThePrincipalAxisOfNumpyAndTheirSectionValues)
{
    KxTestProject project;
    const std::vector<std::int64_t> selected = AddSelected(project, kSurvey);
    // It lies only about 0.42 m from the fitted line and would fall into a search area of 0.5 m,
    // so its absence shows that the best fit goes by the selection alone.
    AddPoint(project, {"X1", 125.0, 212.0, 9.0}); // not selected: not fitted, not taken
    EXPECT_EQ(KxProfByPoints::SelectedPoints(*project), selected);
    std::unique_ptr<KxAxis> fit = KxProfByPoints::BuildFitAxis(QStringLiteral("Achse 01"), *project, selected);
    ASSERT_TRUE(fit);
    KxPoint start, end;
    // The ends come out rounded to millimetres, which is why exact comparisons with three decimals
    // hold below.
    ASSERT_TRUE(KxProfByPoints::FitEnds(*fit, false, start, end));
    // fit_oracle.py: fitted ends 100.028984838 199.942210359  150.157822649 225.084713859
    EXPECT_DOUBLE_EQ(start.x, 100.029);
    EXPECT_DOUBLE_EQ(start.y, 199.942);
    EXPECT_DOUBLE_EQ(end.x, 150.158);
    EXPECT_DOUBLE_EQ(end.y, 225.085);
    KxPoint reversedStart, reversedEnd;
    // Reversing only exchanges the two ends; the rounded values stay identical.
    ASSERT_TRUE(KxProfByPoints::FitEnds(*fit, true, reversedStart, reversedEnd));
    EXPECT_EQ(reversedStart, end);
    EXPECT_EQ(reversedEnd, start);

    // Half the distance between the rounded ends, 56.081 m, to the millimetre.
    const double d = 28.041;
    std::unique_ptr<KxAxis> aux = KxProfByPoints::MakeAuxAxis(QStringLiteral("A0+100"), start, end, d, 100.0);
    ASSERT_TRUE(aux);
    // The same start, end and d go into the alignment and the request; the offsets count from the
    // crossing at d.
    const KxProfByPoints::Selection selection = KxProfByPoints::Collect(*project, *aux, FitRequest(start, end, d));
    struct Expected
    {
        const char* name;
        double offset;
        double station;
        double height;
    };
    // fit_oracle.py: offset = along - d, station = s - across on the line between the rounded ends.
    const Expected expected[] = {
        {"P1", -28.040918814, 100.064845921, 50.35}, {"P2", -16.636981066, 100.050568377, 50.57},
        {"P3", -6.127749761, 99.813804018, 50.96},   {"P4", 5.992121112, 100.111679901, 51.20},
        {"P5", 16.367132454, 99.830362189, 51.45},   {"P6", 28.039790081, 100.128797974, 51.69},
    };
    // Ends the test on a wrong count, because the loop below indexes the points by the size of the
    // table.
    ASSERT_EQ(selection.points.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const KxProfByPoints::Taken& taken = selection.points[i];
        EXPECT_EQ(taken.name, QString::fromLatin1(expected[i].name));
        EXPECT_NEAR(taken.offset, expected[i].offset, 1e-6) << expected[i].name;
        EXPECT_NEAR(taken.station, expected[i].station, 1e-6) << expected[i].name;
        EXPECT_NEAR(taken.height, expected[i].height, 1e-9) << expected[i].name;
    }
    // The maximum of |station - 100| over the points taken, here from P3: 100 - 99.813804 =
    // 0.186196.
    EXPECT_NEAR(selection.stationTolerance, 0.186195982, 1e-6) << "STTOL: the largest distance from the line";
}

// A line needs two positions. Selected points that have only a height do not count towards them.
TEST(KxProfByPoints, FewerThanTwoPointsWithAPositionGiveNoFit)
{
    KxTestProject project;
    // Validity 4 leaves P2 without a valid position, although coordinates are passed for it.
    const std::vector<std::int64_t> one = AddSelected(project, {{"P1", 0.0, 0.0, 1.0}, {"P2", 5.0, 5.0, 1.0, 4}});
    EXPECT_FALSE(KxProfByPoints::BuildFitAxis(QStringLiteral("A"), *project, one)) << "P2 has only a height";
    EXPECT_FALSE(KxProfByPoints::BuildFitAxis(QStringLiteral("A"), *project, {one[0]}));
}

// Checks the geometry that the signs of all results rest on: the nominal station sits at the
// crossing, and positive offsets point towards the end of the profile line.
TEST(KxProfByPoints, TheAuxiliaryAlignmentCrossesAtRightAnglesWithTheNominalStationAndFacesTheEnd)
{
    struct Case
    {
        const char* what;
        KxPoint start;
        KxPoint end;
        double distance;
    };
    // The directions cover axis-parallel and slanted lines. In the last case the line is 5 m long
    // and the crossing at 7 m, which is allowed.
    const Case cases[] = {
        {"north", {0.0, 0.0}, {0.0, 10.0}, 4.0},
        {"east", {5.0, 5.0}, {25.0, 5.0}, 12.5},
        {"south-west", {100.0, 80.0}, {70.0, 40.0}, 10.0},
        {"beyond the end", {0.0, 0.0}, {3.0, 4.0}, 7.0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KxAxis> aux =
            KxProfByPoints::MakeAuxAxis(QStringLiteral("H"), c.start, c.end, c.distance, 250.0);
        ASSERT_TRUE(aux) << c.what;
        const KxLine line(c.start, c.end);
        // The second argument runs along the line from its start: for the north case, distance 4
        // gives (0, 4).
        const KxPoint crossing = line.CalcPoint(0.0, c.distance);
        KxPoint point;
        double direction[4] = {};
        // Station 250 with offset 0 is the crossing itself. A negative result would mean that no
        // position was found.
        ASSERT_GE(aux->GetPosition(250.0, 0.0, &point.x, &point.y, direction, 0), 0) << c.what;
        EXPECT_NEAR(point.x, crossing.x, 1e-8) << c.what;
        EXPECT_NEAR(point.y, crossing.y, 1e-8) << c.what;
        // Unit vector of the profile line. Its dot product with the alignment's direction is zero
        // when the two are perpendicular.
        const double ux = (c.end.x - c.start.x) / line.Length(), uy = (c.end.y - c.start.y) / line.Length();
        EXPECT_NEAR(direction[0] * ux + direction[1] * uy, 0.0, 1e-9) << c.what << ": at right angles";
        KxPoint right;
        // Offset 3 to the right of the alignment must land 3 m further along the profile line, so
        // offsets grow from start to end.
        aux->GetPosition(250.0, 3.0, &right.x, &right.y, direction, 0);
        EXPECT_NEAR(right.x, line.CalcPoint(0.0, c.distance + 3.0).x, 1e-8) << c.what << ": the right side faces E";
        EXPECT_NEAR(right.y, line.CalcPoint(0.0, c.distance + 3.0).y, 1e-8) << c.what;
        double first = 0.0, last = 0.0;
        // The alignment is 2 m long with the crossing in its middle, so station 250 gives the
        // range 249 to 251.
        aux->GetMinMaxStation(&first, &last, 1);
        EXPECT_NEAR(first, 249.0, 1e-9) << c.what;
        EXPECT_NEAR(last, 251.0, 1e-9) << c.what;
    }
    // Start and end coincide, so there is no direction to cross and no alignment is returned.
    EXPECT_FALSE(KxProfByPoints::MakeAuxAxis(QStringLiteral("H"), {1.0, 1.0}, {1.0, 1.0}, 0.0, 0.0));
}

TEST(KxProfByPoints, NamesAreThePrefixAndTheStationCutTo16Characters)
{
    struct Case
    {
        const char* prefix;
        double station;
        const char* name;
    };
    // 12300.4 loses its fraction, and -12 gives 0-012. "Querprofil Nord " already fills the 16
    // characters, so the station is cut off entirely and the blank at the end is trimmed. Leading
    // blanks go as well: "  Q" yields Q1234+567.
    const Case cases[] = {
        {"A", 100.0, "A0+100"},          {"QP", 12300.4, "QP12+300"},
        {"A", -12.0, "A0-012"},          {"Querprofil Nord ", 100.0, "Querprofil Nord"},
        {"  Q", 1234567.0, "Q1234+567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxProfByPoints::MakeAxisName(QString::fromLatin1(c.prefix), c.station), QString::fromLatin1(c.name))
            << c.prefix;
    // The reverse of MakeAxisName: the trailing station is removed, including several signed
    // groups as in 3-1+5. A name that is nothing but a station, or that does not end in one, comes
    // back unchanged, so the prefix is not empty.
    const std::pair<const char*, const char*> prefixes[] = {
        {"QP12+300", "QP"}, {"A0+100", "A"}, {"Achse 3-1+5", "Achse "}, {"12+300", "12+300"}, {"B7x", "B7x"}};
    for (const auto& [name, prefix] : prefixes)
        EXPECT_EQ(KxProfByPoints::PrefixOfName(QString::fromLatin1(name)), QString::fromLatin1(prefix)) << name;
}

TEST(KxProfByPoints, TheSearchAreaOfTwoPointsIncludesItsBounds)
{
    // The line runs north from (0, 0) to (0, 10), the auxiliary alignment crosses at d = 4 with s = 100: a point
    // (x, y) has station 100 - x and offset y - 4; the area reaches offsets -4.5 to 6.5 and stations 99.5 to 100.5.
    KxTestProject project;
    // Each limit has a point exactly on it and one 0.1 mm beyond. NOHEIGHT and NOPOS lie well
    // inside the area and differ only in their validity.
    const std::vector<SurveyPoint> points = {
        {"IN", 0.2, 3.0, 10.0},          {"RIGHT", 0.5, 4.0, 10.0},        {"LEFT", -0.5, 4.0, 10.0},
        {"BEFORE", 0.0, -0.5, 10.0},     {"AFTER", 0.0, 10.5, 10.0},       {"TOORIGHT", 0.5001, 4.0, 10.0},
        {"TOOLEFT", -0.5001, 4.0, 10.0}, {"TOOEARLY", 0.0, -0.5001, 10.0}, {"TOOLATE", 0.0, 10.5001, 10.0},
        {"NOHEIGHT", 0.1, 5.0, 7.0, 3},  {"NOPOS", 0.1, 5.0, 7.0, 4},
    };
    for (const SurveyPoint& point : points)
        AddPoint(project, point);
    std::unique_ptr<KxAxis> aux =
        KxProfByPoints::MakeAuxAxis(QStringLiteral("A0+100"), {0.0, 0.0}, {0.0, 10.0}, 4.0, 100.0);
    ASSERT_TRUE(aux);
    // The reach to each side and past both ends is left at the request's defaults, 0.5 m as the
    // expected limits show.
    KxProfByPoints::Request request;
    request.start = {0.0, 0.0};
    request.end = {0.0, 10.0};
    request.distance = 4.0;
    request.station = 100.0;
    // Takes the request as a parameter, so the same points and alignment can be searched again
    // after each change of an option.
    const auto names = [&](const KxProfByPoints::Request& r) {
        QStringList taken;
        for (const KxProfByPoints::Taken& point : KxProfByPoints::Collect(*project, *aux, r).points)
            taken << point.name;
        return taken;
    };
    // Name order as the point store keeps it: the names right-aligned in their 16 characters.
    EXPECT_EQ(names(request), (QStringList{"IN", "LEFT", "AFTER", "RIGHT", "BEFORE"}));
    // By default points without a valid height are left out. Switching that off admits NOHEIGHT
    // but not NOPOS, which has no position to place in the area.
    request.onlyHeight = false;
    EXPECT_EQ(names(request), (QStringList{"IN", "LEFT", "AFTER", "RIGHT", "BEFORE", "NOHEIGHT"}));
    request.onlyVisible = true;
    // Index 0 is IN, the first point added, so exactly that one drops out.
    request.visible = [](std::int64_t index) { return index != 0; };
    EXPECT_EQ(names(request), (QStringList{"LEFT", "AFTER", "RIGHT", "BEFORE", "NOHEIGHT"}));
    request.heightShift = 0.5;

    const KxProfByPoints::Selection selection = KxProfByPoints::Collect(*project, *aux, request);
    // The start lies at offset -4 and the end at 6; each limit goes 0.5 m beyond.
    EXPECT_DOUBLE_EQ(selection.minOffset, -4.5);
    EXPECT_DOUBLE_EQ(selection.maxOffset, 6.5);
    ASSERT_EQ(selection.points.size(), 5u);
    // With IN hidden the order is LEFT, AFTER, RIGHT, BEFORE, NOHEIGHT, so index 2 is RIGHT and
    // index 4 is NOHEIGHT.
    const KxProfByPoints::Taken& right = selection.points[2];
    EXPECT_NEAR(right.station, 99.5, 1e-8) << "the right side of the line has the lower stations";
    EXPECT_NEAR(right.offset, 0.0, 1e-8);
    EXPECT_NEAR(right.height, 10.5, 1e-12) << "with the height shift";
    // The 7.0 passed as z does not appear here: with validity 3 only the shift of 0.5 remains as
    // the height.
    const KxProfByPoints::Taken& noHeight = selection.points[4];
    EXPECT_NEAR(noHeight.height, 0.5, 1e-12)
        << "a point without a valid height: its stored height (none) and the shift";
    EXPECT_EQ(noHeight.validity, 3u);
}

// Two object types are in play: P1 carries its own, and the request brings one for the profile
// points. The section must use the latter, while the report rows go on describing the surveyed
// points.
TEST(KxProfByPoints, OkIsOneUndoGroupWithTheReportAndOwnPointTypeKeepsThePointsOwnRowFields)
{
    KxTestProject project;
    KxObjectType own;
    own.SetCode(QStringLiteral("BAUM"), 1, 0);
    KxObjectType chosen;
    chosen.SetCode(QStringLiteral("QP"), 1, 0);
    AddSelected(project, kSurvey);
    // Index 0 is P1, the first of the survey points, hence the checks on the first report row.
    project->GetPointArray()->SetPointCode(0, &own);
    const KxPoint start(100.029, 199.942), end(150.158, 225.085);
    std::unique_ptr<KxAxis> aux = KxProfByPoints::MakeAuxAxis(QStringLiteral("A0+100"), start, end, 28.041, 100.0);
    KxProfByPoints::Request request = FitRequest(start, end, 28.041);
    // Makes Create give the type set in the request to the profile points.
    request.ownType = true;
    request.pointType.pObjType = &chosen;
    KxRecordingFeedback feedback;
    axislists::RecordingReports reports;
    // Sets the lock before the run and keeps the earlier state. The later call returns the state
    // Create left behind, which must still be 1, and puts the earlier one back.
    const int lock = project->LockEdit(1);

    const KxProfByPoints::Result result = KxProfByPoints::Create(*project, *aux, request, feedback, &reports);
    // added counts the points taken into the section, merged the sections stored.
    EXPECT_EQ(result.added, 6);
    EXPECT_EQ(result.merged, 1);
    EXPECT_EQ(project->LockEdit(lock), 1) << "the edit lock is restored";
    ASSERT_EQ(Axes(project)->GetCount(), 1);
    EXPECT_EQ(Axes(project)->GetName(0), QStringLiteral("A0+100"));
    ASSERT_EQ(Profiles(project)->GetCount(), 1);
    const KxProfile* profile = Profiles(project)->GetProfile(0);
    EXPECT_EQ(profile->GetType(), unsigned(KxProfile::kCrossSection));
    EXPECT_EQ(profile->GetAxisName(), QStringLiteral("A0+100"));
    EXPECT_DOUBLE_EQ(profile->GetStation(), 100.0);
    ASSERT_EQ(profile->GetPointCount(), 6);
    EXPECT_NEAR(profile->GetPoint(0).offset, -28.040918814, 1e-6);
    EXPECT_NEAR(profile->GetPoint(0).elevation, 50.35, 1e-9);
    EXPECT_EQ(profile->GetPoint(0).objInfo.pObjType, &chosen) << "the profile points carry the chosen type";

    EXPECT_EQ(reports.loaded, (QStringList{"Profiles.ByPoints1", "Profiles.ByPoints2"}));
    EXPECT_EQ(reports.outputs, 2);
    EXPECT_EQ(reports.Field("$AXIS"), QStringList{"A0+100"});
    EXPECT_EQ(reports.Field("STTOL"), QStringList{"0.186196"});
    // In the best fit the limits are the ends of the line themselves, without the extra reach of
    // the search area: the start lies at -d.
    EXPECT_EQ(reports.Field("MINDIST"), QStringList{"-28.041000"});
    // The end lies at length minus d: 56.081076 - 28.041 = 28.040076.
    EXPECT_EQ(reports.Field("MAXDIST"), QStringList{QString::number(KxLine(start, end).Length() - 28.041, 'f', 6)});
    EXPECT_EQ(reports.Field("$NAME"), (QStringList{"P1", "P2", "P3", "P4", "P5", "P6"}));
    EXPECT_EQ(reports.Field("$CODE").first(), QStringLiteral("BAUM")) << "the row describes the point's own type";
    EXPECT_EQ(reports.Field("$INFO1").first(), QStringLiteral("BAUM"));
    // One value per point row, so the field is written for the points without a type of their own
    // too.
    EXPECT_EQ(reports.Field("$INFO9").size(), 6);

    project.Undo();
    EXPECT_EQ(Axes(project)->GetCount(), 0) << "undo takes the auxiliary alignment out";
    EXPECT_EQ(Profiles(project)->GetCount(), 0) << "and the cross section";
}

// The search comes before any change to the project: an empty result must leave neither an
// alignment nor a profile, report or undo step.
TEST(KxProfByPoints, WithNoPointInTheAreaNothingChanges)
{
    KxTestProject project;
    AddPoint(project, {"FAR", 50.0, 50.0, 1.0});
    std::unique_ptr<KxAxis> aux =
        KxProfByPoints::MakeAuxAxis(QStringLiteral("A0+000"), {0.0, 0.0}, {0.0, 10.0}, 5.0, 0.0);
    KxProfByPoints::Request request;
    request.start = {0.0, 0.0};
    request.end = {0.0, 10.0};
    request.distance = 5.0;
    KxRecordingFeedback feedback;
    axislists::RecordingReports reports;
    EXPECT_EQ(KxProfByPoints::Create(*project, *aux, request, feedback, &reports).added, 0);
    EXPECT_EQ(Axes(project)->GetCount(), 0);
    EXPECT_EQ(Profiles(project)->GetCount(), 0);
    EXPECT_TRUE(reports.loaded.isEmpty()) << "no report without a point";
    // Undo answers -1 when there is nothing to take back. Adding the point FAR makes no undo step
    // either, so a group left open by Create would show here.
    EXPECT_EQ(project.Undo(), -1) << "no undo group was left behind";
}
TEST(KxProfByPoints, ACancelledMergeKeepsTheSectionThereAndTheAuxiliaryAlignment)
{
    KxTestProject project;
    AddPoint(project, {"IN", 0.2, 3.0, 10.0});
    // Same alignment name, kind and station as the section about to be made, which is what raises
    // the merge question.
    auto there = std::make_unique<KxProfile>(Axes(project), QStringLiteral("A0+100"), KxProfile::kCrossSection, 100.0);
    there->AddPoint(QStringLiteral("OLD"), 1.0, 100.0, 9.0, nullptr, 7);
    // With -1 as the profile to replace, the section is added as a new one.
    Profiles(project)->ReplaceProfile(-1, std::move(there), -1, 0);
    std::unique_ptr<KxAxis> aux =
        KxProfByPoints::MakeAuxAxis(QStringLiteral("A0+100"), {0.0, 0.0}, {0.0, 10.0}, 4.0, 100.0);
    KxProfByPoints::Request request;
    request.start = {0.0, 0.0};
    request.end = {0.0, 10.0};
    request.distance = 4.0;
    request.station = 100.0;
    KxRecordingFeedback feedback;
    // Queued beforehand, because the question comes up in the middle of Create.
    feedback.AnswerNext(6); // "&Abbrechen"
    // Reports are optional: with a null pointer the run goes on without them.
    const KxProfByPoints::Result result = KxProfByPoints::Create(*project, *aux, request, feedback, nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 18355u) << "the merge question of cross sections";
    // added is the number of points found, so it is 1 even though the section was not stored;
    // merged tells that nothing was.
    EXPECT_EQ(result.added, 1) << "the run counts";
    EXPECT_EQ(result.merged, 0);
    EXPECT_EQ(Axes(project)->GetCount(), 1) << "the auxiliary alignment stays";
    ASSERT_EQ(Profiles(project)->GetCount(), 1);
    // One point, OLD, shows that IN was not mixed into the section that was there.
    EXPECT_EQ(Profiles(project)->GetProfile(0)->GetPointCount(), 1);
    EXPECT_EQ(Profiles(project)->GetProfile(0)->GetPoint(0).name.trimmed(), QStringLiteral("OLD"));
}

class KxProfByPointsList : public dtmlistfile::Fixture
{
};

// Runs with the program's own report templates instead of the recorder and checks the text of the
// list. The blanks between the values are compared too, so a changed column width fails here.
TEST_F(KxProfByPointsList, TheProgramsTemplatesListTheAreaAndEveryPoint)
{
    KxTestProject project;
    // Station 100 - 0.2 = 99.8 and offset 3 - 4 = -1, the last two columns of its row.
    AddPoint(project, {"P20", 0.2, 3.0, 10.0});
    // Sits on the left far corner of the area, with station 100.5 and offset 6.5; bounds are
    // included, so it is listed.
    AddPoint(project, {"P3", -0.5, 10.5, 11.25});
    std::unique_ptr<KxAxis> aux =
        KxProfByPoints::MakeAuxAxis(QStringLiteral("QP0+100"), {0.0, 0.0}, {0.0, 10.0}, 4.0, 100.0);
    KxProfByPoints::Request request;
    request.start = {0.0, 0.0};
    request.end = {0.0, 10.0};
    request.distance = 4.0;
    request.station = 100.0;
    KxRecordingFeedback feedback;
    // Two points taken also means that the corner point was accepted before its row is looked for.
    ASSERT_EQ(KxProfByPoints::Create(*project, *aux, request, feedback, app.GetReports(1)).added, 2);
    const QString list = Written(QStringLiteral("profbypoints.lst"));
    EXPECT_TRUE(list.contains(QStringLiteral("zur Hilfsachse QP0+100"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Station      100.000"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Abstand von       -4.500  bis        6.500"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("P20           0.2000          3.0000       10.0000        99.800"
                                             "        -1.000")))
        << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("P3          -0.5000         10.5000       11.2500       100.500"
                                             "         6.500")))
        << "0.5 m left of the line, at the end of the area" << list.toStdString();
}
} // namespace kxprofbypointstest
