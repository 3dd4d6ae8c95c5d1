// KxEllPosition: the station list of an Elling position from a project's cross sections, zero profiles and
// calculation limits with undo, the computation with its lists and messages, and the renumbered profile of the
// REB data file. Totals against data/elling/elling_volume.py (numpy trapezoid sums), run with /usr/bin/python3.
#include "KxProfilePlanFixture.h"

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "profile_plans/KxEllPosition.h"
#include "profile_plans/KxEllingPlans.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include "../../Kx_Draw/tests/KxLineReportsRecorder.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace kxellpositiontest
{
using kxprofileplantest::Point;
using kxprofileplantest::Projects;

/// The template names of the recorded rows in order.
QStringList Templates(const KxLineReportsRecorder& reports)
{
    QStringList names;
    // The template name is the text before the first '|'; a row without a '|' counts whole as the
    // name.
    for (const QString& row : reports.rows) names << row.section(u'|', 0, 0);
    return names;
}

/// A clockwise trapezoid cut of base b and depth h with slopes 1:1 centred at x, as EP points of the line.
std::vector<Point> Cut(double station, double x, double b, double h, int line = 1, const char* code = "EP01")
{
    // Slopes of 1:1 widen the cut by h on either side, so top is half the upper width. Cut(0, 3,
    // 4, 1) gives top = 3, upper corners at 0 and 6, lower corners at 1 and 5, and an area of (6 +
    // 4) / 2 * 1 = 5. C5 ends the ring 1e-6 beside C1, which makes the line a closed one without
    // repeating C1 exactly.
    const double top = b / 2 + h;
    return {{"C1", x - top, station, 0, code, line},      {"C2", x + top, station, 0, code, line},
            {"C3", x + b / 2, station, -h, code, line},   {"C4", x - b / 2, station, -h, code, line},
            {"C5", x - top + 1e-6, station, 0, code, line}};
}

// Offsets and elevations alternate, the form in which a line goes to the oracle. Station, code and
// line number drop out here: Section passes the station once and keeps the lines apart as separate
// arrays.
std::vector<double> Flat(const std::vector<Point>& points)
{
    std::vector<double> flat;
    for (const Point& p : points) {
        flat.push_back(p.offset);
        flat.push_back(p.elevation);
    }
    return flat;
}

/// An alignment "A" curving to the right with the radius over 0 .. 50.
std::unique_ptr<KxAxis> Curve(double radius)
{
    // The arc is 50 long, so its angle is 50 / radius, and the chord leaves the start tangent by
    // half that angle. For radius 100 the angle is 0.5, the chord 200 * sin(0.25) = 49.481 and the
    // end point (12.242, 47.943), the same as R(1 - cos 0.5) and R sin 0.5.
    const double angle = 50.0 / radius;
    const double chord = 2 * radius * std::sin(angle / 2);
    return std::make_unique<KxAxis>(QStringLiteral("A"), 0.0, 0.0, chord * std::sin(angle / 2),
                                    chord * std::cos(angle / 2), 0.0, radius, 0);
}

double OracleTotal(const QJsonArray& sections, double radius)
{
    QString missing, error;
    const QJsonObject input{{QStringLiteral("kind"), 0}, {QStringLiteral("radius"), radius},
                            {QStringLiteral("sections"), sections}};
    const QStringList out =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("elling/elling_volume.py")),
                                {QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact))}, missing, error);
    // NaN stands for "no result", whether something is missing, the script reports an error or it
    // prints nothing. Callers test for it and skip, so a machine without numpy does not fail the
    // suite.
    if (!missing.isEmpty() || !error.isEmpty() || out.isEmpty()) return std::nan("");
    // The total stands on the last line of the output behind six leading characters. Text that is
    // no number would become 0 here, and the volume comparison would then fail instead of being
    // skipped.
    return out.last().mid(6).toDouble();
}

// An ordinary section leaves zero at JSON null. A zero profile passes no lines and says in zero
// where its centroid lies: the text "neighbour" or a distance as a number.
QJsonObject Section(double station, const std::vector<std::vector<Point>>& lines, QJsonValue zero = QJsonValue())
{
    QJsonArray list;
    for (const std::vector<Point>& line : lines) {
        QJsonArray flat;
        for (double v : Flat(line)) flat << v;
        list << flat;
    }
    return {{QStringLiteral("station"), station}, {QStringLiteral("lines"), list}, {QStringLiteral("zero"), zero}};
}

// One project feeds the profiles, and the recording feedback collects the questions and messages
// that the tests count. A test normally adds its profiles first and then makes the position over
// them.
class KxEllPositionTest : public ::testing::Test
{
protected:
    Projects projects{1};
    KxRecordingFeedback feedback;
    KxProfilesFacade& Profiles() { return projects.Profiles(0); }
    // Number 1 goes with the code EP01 that Cut uses by default. Each call makes a new position
    // over the same profiles, so a test can hold a long-lived position against one that has read
    // nothing yet.
    std::unique_ptr<KxEllPosition> Position(int kind = 0)
    {
        return std::make_unique<KxEllPosition>(&Profiles(), QStringLiteral("A"), QString(), 1, kind, feedback,
                                               KxCoreServices::Get().GetObjectTypes());
    }
};

// Runs the same sections through the position and the oracle, first with plans as the first pass,
// then without plans as the detailed pass, and compares both volumes with one expected total.
TEST_F(KxEllPositionTest, VolumeOfOneAndTwoLinesEqualsNumpy)
{
    // The areas are (b + h) * h: 5 at station 0, 12 + 3 at station 10, 8.25 at station 20 and 2.25
    // at station 30. Station 10 carries a second line on the other side of the axis, so the sum
    // over lines and the choice of rows by line count are both exercised.
    const std::vector<std::vector<std::vector<Point>>> stations = {
        {Cut(0, 3, 4, 1)}, {Cut(10, 4, 4, 2), Cut(10, -8, 2, 1, 2)}, {Cut(20, -2, 4, 1.5)}, {Cut(30, 1, 4, 0.5)}};
    QJsonArray sections;
    for (std::size_t k = 0; k < stations.size(); ++k) {
        std::vector<Point> points;
        // Both lines of a station go into one profile, where the line number of the points keeps
        // them apart; the oracle gets them as nested lists instead.
        for (const std::vector<Point>& line : stations[k]) points.insert(points.end(), line.begin(), line.end());
        projects.AddProfile(0, KxProfile::kCrossSection, 10.0 * static_cast<double>(k), points);
        sections << Section(10.0 * static_cast<double>(k), stations[k]);
    }
    const double expected = OracleTotal(sections, 100.0);
    if (std::isnan(expected)) GTEST_SKIP() << "the numpy oracle cannot run";
    const std::unique_ptr<KxAxis> axis = Curve(100.0);
    auto position = Position();
    // drawn owns the plans and shown holds bare pointers to them in station order, so shown[k] is
    // the plan of station 10 * k. The pointers also serve as keys of entries, so drawn has to
    // outlive their use.
    std::vector<std::unique_ptr<KxDtmProfileSet>> drawn;
    std::vector<KxProfileSet*> shown;
    for (std::size_t k = 0; k < stations.size(); ++k) {
        drawn.push_back(kxprofileplantest::MakePlan(3, 10.0 * static_cast<double>(k)));
        shown.push_back(drawn.back().get());
    }
    const KxEllingPlans plans(shown, nullptr);
    KxLineReportsRecorder reports;
    KxEllPosition::Entries entries;
    // The fourth argument is the pass, 0 for the first and 1 for the detailed one; the fifth is 1
    // in the first pass and 0 in the second.
    ASSERT_EQ(position->Compute(&plans, axis.get(), 0, 0, 1, &entries, &reports, nullptr), 1);
    EXPECT_EQ(position->GetStationCount(), 4);
    EXPECT_NEAR(position->GetVolume(), expected, 1e-9);
    EXPECT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[shown[1]].size(), 2u) << "one entry per line, under the plan of the station";
    for (KxProfileSet* plan : shown) EXPECT_EQ(plan->NeedRedraw(), 0) << "the first pass leaves the plans as drawn";
    const QStringList names = Templates(reports);
    EXPECT_EQ(names.first(), QStringLiteral("Profile.Elling2"));
    EXPECT_EQ(names.count(QStringLiteral("Profile.Elling3")), 4);
    EXPECT_EQ(names.last(), QStringLiteral("Profile.Elling4"));
    EXPECT_EQ(names.count(QStringLiteral("Profile.Elling7")), 0) << "line values only in the detailed pass";

    KxLineReportsRecorder detailed;
    ASSERT_EQ(position->Compute(nullptr, axis.get(), 0, 1, 0, nullptr, &detailed, nullptr), 1);
    // Station 10 alone has two lines, which gives 2 rows of line areas. The 5 rows expected next
    // equal the number of lines over the four stations, 1 + 2 + 1 + 1.
    EXPECT_EQ(Templates(detailed).count(QStringLiteral("Profile.Elling7")), 2) << "only the section with two lines";
    EXPECT_EQ(Templates(detailed).count(QStringLiteral("Profile.Elling6")), 5);
    // The second run on the same position must start its sum anew; adding to the first result
    // would give twice the volume.
    EXPECT_NEAR(position->GetVolume(), expected, 1e-9);
}

TEST_F(KxEllPositionTest, ZeroProfilesTakeTheNeighbourOrTheEnteredDistance)
{
    projects.AddProfile(0, KxProfile::kCrossSection, 10, Cut(10, 4, 4, 2));
    projects.AddProfile(0, KxProfile::kCrossSection, 20, Cut(20, -3, 4, 1));
    auto position = Position();
    // A distance of 0.0 means that none was entered, so an entered zero has to arrive as a small
    // number other than 0. The centroid text keeps the two cases apart: empty for the first
    // station, "0.0001" for the last.
    ASSERT_EQ(position->AddZeroProfile(0.0, 0.0), 1) << "an empty entry: distance not given";
    ASSERT_EQ(position->AddZeroProfile(30.0, 0.0001), 1) << "an entered 0";
    ASSERT_EQ(position->GetStationCount(), 4);
    EXPECT_TRUE(position->IsZeroProfile(0));
    EXPECT_EQ(position->GetCentroidText(0), QString());
    EXPECT_EQ(position->GetCentroidText(3), QStringLiteral("0.0001"));
    EXPECT_EQ(position->GetZeroMark(0), QStringLiteral("x"));
    // An ordinary section is marked by one blank, not by an empty string.
    EXPECT_EQ(position->GetZeroMark(1), QStringLiteral(" "));
    // The oracle is given an exact 0 at station 30 where the position holds 0.0001; the two totals
    // must still agree to 1e-9, so the marker value may not enter the result as a real distance.
    // At station 0 the centroid is taken from the section at 10.
    const double expected = OracleTotal(
        {Section(0, {}, QStringLiteral("neighbour")), Section(10, {Cut(10, 4, 4, 2)}), Section(20, {Cut(20, -3, 4, 1)}),
         Section(30, {}, 0.0)},
        100.0);
    if (std::isnan(expected)) GTEST_SKIP() << "the numpy oracle cannot run";
    const std::unique_ptr<KxAxis> axis = Curve(100.0);
    ASSERT_EQ(position->Compute(nullptr, axis.get(), 0, 0, 1, nullptr, nullptr, nullptr), 1);
    EXPECT_NEAR(position->GetVolume(), expected, 1e-9);
}

// Three starting points are tried: a station that already has points of the position, a section
// that has only a foreign point, and a station without a section. Removing the zero profiles must
// bring back exactly the two sections of the start.
TEST_F(KxEllPositionTest, ZeroProfileEditsUndoToTheFormerProfiles)
{
    projects.AddProfile(0, KxProfile::kCrossSection, 10, Cut(10, 4, 4, 2));
    // P has no code of the position, so this section is free to take a zero profile, yet it must
    // survive when that is removed.
    projects.AddProfile(0, KxProfile::kCrossSection, 20, {{"P", 0, 20, 100}});
    auto position = Position();
    EXPECT_EQ(position->AddZeroProfile(10.0, 2.0), 0) << "the station has points of the position";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, KxEllPosition::kExistsText);
    ASSERT_EQ(position->AddZeroProfile(20.0, 2.0), 1) << "into the existing section";
    ASSERT_EQ(position->AddZeroProfile(25.0, 1.0), 1) << "a new section";
    // Sections now stand at 10, 20 and 25: the zero profile at 20 went into the section already
    // there, while the one at 25 needed a new one.
    EXPECT_EQ(Profiles().GetCount(), 3);
    ASSERT_EQ(position->SetZeroCentroid(25.0, 3.5), 1);
    EXPECT_EQ(position->SetZeroCentroid(10.0, 3.5), 0) << "not a zero profile";
    ASSERT_EQ(position->GetStationCount(), 3);
    // Index 2 is station 25, third in ascending order; the distance is written with four decimals.
    EXPECT_EQ(position->GetCentroidText(2), QStringLiteral("3.5000"));
    ASSERT_EQ(position->RemoveZeroProfile(25.0), 1);
    ASSERT_EQ(position->RemoveZeroProfile(20.0), 1);
    // Removal at 25 takes the section along, because it was made for the zero profile; the section
    // at 20 was there before and remains.
    EXPECT_EQ(Profiles().GetCount(), 2);
    EXPECT_EQ(position->GetStationCount(), 1);
    EXPECT_EQ(Profiles().GetProfile(1)->GetPointCount(), 1) << "the other point stays";
}

// The limits become stations of their own, so four sections and two limits give 0, 10, 15, 20, 30,
// 35. What lies strictly between the limits is deselected, here 20 and 30, while the limits and
// the stations outside them stay selected. The message names the deselected stations one to a
// line.
TEST_F(KxEllPositionTest, CalcLimitsDeselectTheStationsBetween)
{
    for (double s : {0.0, 10.0, 20.0, 30.0}) projects.AddProfile(0, KxProfile::kCrossSection, s, Cut(s, 0, 4, 1));
    auto position = Position();
    ASSERT_EQ(position->AddCalcLimits(15.0, 35.0), 1);
    ASSERT_EQ(position->GetStationCount(), 6);
    std::vector<bool> selected;
    for (std::int64_t i = 0; i < position->GetStationCount(); ++i) selected.push_back(position->IsSelected(i));
    EXPECT_EQ(selected, (std::vector<bool>{true, true, true, false, false, true}));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().first().endsWith(QStringLiteral("20.000\n30.000\n")))
        << feedback.Messages().first().toStdString();
}

TEST_F(KxEllPositionTest, MixedLinesAreToldOnceAndEachOpenLineIsAnError)
{
    std::vector<Point> points = Cut(10, 0, 4, 1);
    for (int line : {2, 3})
        for (const Point& p : std::vector<Point>{{"O1", 5.0 * line, 10, 0}, {"O2", 5.0 * line + 2, 10, -1}})
            points.push_back({p.name, p.offset, p.station, p.elevation, "EP01", line});
    projects.AddProfile(0, KxProfile::kCrossSection, 10, points);
    projects.AddProfile(0, KxProfile::kCrossSection, 20, {{"O1", 1, 20, 0, "EP01"}, {"O2", 3, 20, -1, "EP01"}});
    auto position = Position();
    KxReports reports;
    reports.StartSumReport();
    position->UpdateStations(&reports);
    // The count is read while the sum report is running, before EndSumReport closes it.
    EXPECT_EQ(reports.GetSumCount(1), 2);
    reports.EndSumReport(QString());
    // Station 10 stays because it still has a closed line; station 20 has none and does not become
    // a station. Each case has its own message: the first tells of the mixture at 10, the second
    // lists 20.
    EXPECT_EQ(position->GetStationCount(), 1);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("EP01 wurden in Station 0+010.000 sowohl geschlossene")))
        << feedback.Messages()[0].toStdString();
    EXPECT_TRUE(feedback.Messages()[1].endsWith(QStringLiteral(":\n\n0+020.000\n"))) << feedback.Messages()[1].toStdString();
    // SetDirty makes the next update read the profiles again, so the same open lines are met a
    // second time; the number of questions must nevertheless stay at 2.
    position->SetDirty();
    position->UpdateStations(nullptr);
    EXPECT_EQ(feedback.Questions().size(), 2) << "warned once";
}

// With a radius of 55 the centre of the curve lies at offset 55. The ring at station 20 reaches
// from 57 to 63 and so lies beyond it, the one at station 10 from -3 to 3, which leaves a single
// warning. Compute still returns 1: the warning does not stop the run.
TEST_F(KxEllPositionTest, LineAcrossTheCentreIsWarnedAndCounted)
{
    projects.AddProfile(0, KxProfile::kCrossSection, 10, Cut(10, 0, 4, 1));
    projects.AddProfile(0, KxProfile::kCrossSection, 20, Cut(20, 60, 4, 1));
    const std::unique_ptr<KxAxis> axis = Curve(55.0);
    auto position = Position();
    KxReports reports;
    ASSERT_EQ(position->Compute(nullptr, axis.get(), 0, 0, 1, nullptr, &reports, nullptr), 1);
    EXPECT_EQ(reports.WroteError(KxEllPosition::kRadiusText), 0) << "the sum report has ended";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, KxEllPosition::kWarningsText);
    EXPECT_TRUE(feedback.Messages().first().contains(QStringLiteral("EP01 wurden 1 Warnungen"))) << feedback.Messages().first().toStdString();
}

// The run without plans gives the reference volume, so no oracle is needed. Plans are then made
// for 0, 10 and 30 but not for 20, and both passes must give the same volume to the last bit,
// since a plan decides about list entries and not about areas.
TEST_F(KxEllPositionTest, AStationWithoutItsPlanIsComputedAndNamedOnceInTheErrorFile)
{
    for (double s : {0.0, 10.0, 20.0, 30.0}) projects.AddProfile(0, KxProfile::kCrossSection, s, Cut(s, 3, 4, s / 10 + 1));
    const std::unique_ptr<KxAxis> axis = Curve(100.0);
    auto position = Position();
    ASSERT_EQ(position->Compute(nullptr, axis.get(), 0, 0, 1, nullptr, nullptr, nullptr), 1);
    const double withoutPlans = position->GetVolume();
    std::vector<std::unique_ptr<KxDtmProfileSet>> drawn;
    std::vector<KxProfileSet*> shown;
    for (double s : {0.0, 10.0, 30.0}) {
        drawn.push_back(kxprofileplantest::MakePlan(3, s));
        shown.push_back(drawn.back().get());
    }
    const KxEllingPlans plans(shown, nullptr);
    KxReports reports;
    for (int pass = 0; pass < 2; ++pass) {
        // Made anew in each pass, so that the 3 entries counted below come from this pass alone;
        // shown[2] is the plan of station 30, behind the gap.
        KxEllPosition::Entries entries;
        ASSERT_EQ(position->Compute(&plans, axis.get(), 0, pass, pass == 0 ? 1 : 0, &entries, &reports, nullptr), 1);
        EXPECT_EQ(position->GetVolume(), withoutPlans) << "the station without its plan is computed all the same";
        EXPECT_EQ(entries.size(), 3u) << "no list entry without a plan";
        EXPECT_EQ(entries.count(shown[2]), 1u);
    }
    // Asked after both passes: one question in total means that the second pass added none.
    ASSERT_EQ(feedback.Questions().size(), 1) << "a warning in the first pass only";
    EXPECT_EQ(feedback.Questions().first().question.textId, KxEllPosition::kWarningsText);
    EXPECT_TRUE(feedback.Messages().first().contains(QStringLiteral("EP01 wurden 1 Warnungen")))
        << feedback.Messages().first().toStdString();
}

// A volume needs two stations to span a length. With one, Compute reports success, leaves the
// volume at 0 and writes no rows, and it manages without an axis.
TEST_F(KxEllPositionTest, FewerThanTwoSelectedStationsGiveNothing)
{
    projects.AddProfile(0, KxProfile::kCrossSection, 10, Cut(10, 0, 4, 1));
    auto position = Position();
    KxLineReportsRecorder reports;
    EXPECT_EQ(position->Compute(nullptr, nullptr, 0, 0, 1, nullptr, &reports, nullptr), 1);
    EXPECT_DOUBLE_EQ(position->GetVolume(), 0.0);
    EXPECT_TRUE(reports.rows.isEmpty());
}

TEST_F(KxEllPositionTest, RebProfileNumbersEveryClosedLineClockwise)
{
    // Cut runs along the top to the right and back along the bottom, which is clockwise; reversed
    // it is anticlockwise. Station 0 of the loop below thus has to be turned round, while station
    // 1 must keep its direction.
    std::vector<Point> counter = Cut(10, 0, 4, 1);
    std::reverse(counter.begin(), counter.end());
    projects.AddProfile(0, KxProfile::kCrossSection, 10, counter);
    projects.AddProfile(0, KxProfile::kCrossSection, 20, Cut(20, 0, 4, 1));
    auto position = Position();
    for (std::int64_t i : {0, 1}) {
        std::unique_ptr<KxProfile> reb = position->MakeRebProfile(i, false);
        ASSERT_TRUE(reb);
        const std::vector<KxEllingGeometry::Line> lines = KxEllPosition::ReadLines(*reb, 1, nullptr);
        ASSERT_EQ(lines.size(), 1u);
        KxPoint centroid;
        // The area is signed and positive for a clockwise ring. The two numbers before the result
        // are the first and last index, both inclusive, hence size() - 1.
        EXPECT_GT(KxEllingGeometry::GetPolygonArea(lines[0].xs.data(), lines[0].ys.data(), 0, lines[0].xs.size() - 1,
                                                   centroid),
                  0.0)
            << "station " << i;
    }
}
} // namespace kxellpositiontest

namespace kxellpositiontest
{
// ReadLines collects the lines of a position in one pass over the profile; GetEllingLineCount and
// GetEllingLine fetch them line by line. Both ways must agree on line numbers, point counts and
// coordinates.
TEST_F(KxEllPositionTest, LinesReadInOneWalkEqualTheProfileLines)
{
    std::vector<Point> points = Cut(10, 0, 4, 1);
    points.insert(points.begin() + 2, {"D", points[1].offset + 0.0005, 10, 0, "EP01", 1}); // within 1 mm
    // Line number 3 follows 1 without a 2, so the number of a line differs from its index in
    // lines; numbers[k] links the two. The EP02 point added next belongs to another position and
    // must not turn up.
    for (const Point& p : Cut(10, 9, 2, 1, 3)) points.push_back(p);
    points.push_back({"X", 20, 10, 0, "EP02", 1});
    KxProfile* profile = projects.AddProfile(0, KxProfile::kCrossSection, 10, points);
    profile->AddPoint(QStringLiteral("N"), 5.0, 10.0, 0.0, nullptr, 3); // no elevation: not complete
    std::vector<int> numbers;
    const std::vector<KxEllingGeometry::Line> lines = KxEllPosition::ReadLines(*profile, 1, &numbers);
    KxUIntArray expected;
    ASSERT_EQ(profile->GetEllingLineCount(1, &expected), 2);
    ASSERT_EQ(numbers, (std::vector<int>{static_cast<int>(expected[0]), static_cast<int>(expected[1])}));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::vector<PTPROF> records;
        ASSERT_EQ(profile->GetEllingLine(1, numbers[k], records, 0), static_cast<std::int64_t>(lines[k].xs.size()));
        for (std::size_t j = 0; j < records.size(); ++j) {
            EXPECT_DOUBLE_EQ(lines[k].xs[j], records[j].offset);
            EXPECT_DOUBLE_EQ(lines[k].ys[j], records[j].elevation);
        }
    }
    EXPECT_EQ(lines[0].xs.size(), 5u) << "the point within 1 mm is left out";
}
} // namespace kxellpositiontest

namespace kxellpositiontest
{
TEST_F(KxEllPositionTest, EditsOfASectionBetweenRunsAreSeenByTheNextRun)
{
    // The position keeps the lines it read while their profile is unchanged: after every kind of edit the next
    // run gives, to the last bit, what a position made anew gives.
    KxProfile* edited = nullptr;
    for (int k = 0; k < 3; ++k) {
        std::vector<Point> points = Cut(10.0 * k, 3.0 + k, 4, 1 + 0.5 * k);
        for (const Point& p : Cut(10.0 * k, -8, 2, 1, 2)) points.push_back(p);
        KxProfile* profile = projects.AddProfile(0, KxProfile::kCrossSection, 10.0 * k, points);
        // The middle section bounds both intervals, so a change of its area acts on the volume
        // twice.
        if (k == 1) edited = profile;
    }
    ASSERT_NE(edited, nullptr);
    const std::unique_ptr<KxAxis> axis = Curve(100.0);
    auto position = Position();
    ASSERT_EQ(position->Compute(nullptr, axis.get(), 0, 0, 1, nullptr, nullptr, nullptr), 1);
    // Pairs of offset and elevation: (-3, -1), (-1, -1), (-2, -3) and back to the start 1e-6
    // higher. The triangle has base 2 and height 2, an area of 2.
    const double ring[] = {-3.0, -1.0, -1.0, -1.0, -2.0, -3.0, -3.0, -1.0 + 1e-6};
    const struct
    {
        const char* edit;
        std::function<void(KxProfile&)> apply;
        // True demands that the volume differ from the one before the edit. False merely drops
        // that demand: raising a whole section keeps its area, but the last bits may round
        // differently.
        bool changesVolume;
    } edits[] = {
        {"ShiftProfileLine", [](KxProfile& p) { p.ShiftProfileLine(0.0, 0.5, -1, 1); }, true},
        {"RemoveEllingPos", [](KxProfile& p) { p.RemoveEllingPos(1, 2); }, true},
        {"AddEllingPos", [&ring](KxProfile& p) { p.AddEllingPos(1, 3, ring, 4); }, true},
        {"CoverProfileLine", [](KxProfile& p) { p.CoverProfileLine(0.1, -1, 3); }, true},
        {"RemovePoint", [](KxProfile& p) { p.RemovePoint(p.GetPointCount() - 2); }, true},
        {"ShiftLevel", [](KxProfile& p) { p.ShiftLevel(250000); }, false},
    };
    for (const auto& edit : edits) {
        const double before = position->GetVolume();
        edit.apply(*edited);
        ASSERT_EQ(position->Compute(nullptr, axis.get(), 0, 0, 1, nullptr, nullptr, nullptr), 1);
        auto fresh = Position();
        ASSERT_EQ(fresh->Compute(nullptr, axis.get(), 0, 0, 1, nullptr, nullptr, nullptr), 1);
        // An exact comparison is right here, as both positions compute from the same points. Had
        // position kept stale lines, fresh would differ from it; the check after this one makes
        // sure that the edit really had an effect, for otherwise stale lines would go unnoticed.
        EXPECT_EQ(position->GetVolume(), fresh->GetVolume()) << edit.edit;
        if (edit.changesVolume) EXPECT_NE(position->GetVolume(), before) << edit.edit;
    }
}
} // namespace kxellpositiontest
