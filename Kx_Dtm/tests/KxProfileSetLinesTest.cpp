// The line and horizon edits of a cross-section plan: point removals, point and horizon replacement, object-type
// changes into Elling lines, new horizon points and the counts of the numbers in use; every edit undone and redone
// three times gives back the plan's profiles point by point.

#include "KxProfileEditFixture.h"

#include "objects/KxObjectTypes.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "tests/KxRecordingReports.h"
#include "utilities/KxArrays.h"

#include "geometry/KxPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using kxprofileedittest::EditFixture;
using kxprofileedittest::ExpectUndoRedo;
using kxprofileedittest::PlanPoints;
using kxprofileedittest::PointsOf;
using kxprofileedittest::PointState;
using kxprofileplantest::Point;

namespace kxprofilesetlinestest
{

/// Horizon 4 with three points, and lines 1 and 2 of Elling position 5.
std::vector<Point> HorizonAndEllingLines()
{
    // Name, offset, station, elevation and code; the last number of an Elling point is its line.
    // The profile has seven points: three of the horizon and two of each line. The counts in the
    // tests build on these numbers.
    return {{"1", -5.0, 100.0, 99.0, "HZ04"},    {"2", 0.0, 100.0, 100.0, "HZ04"},
            {"3", 5.0, 100.0, 99.5, "HZ04"},     {"11", -3.0, 100.0, 98.0, "EP05", 1},
            {"12", 3.0, 100.0, 98.0, "EP05", 1}, {"21", -2.0, 100.0, 97.0, "EP05", 2},
            {"22", 2.0, 100.0, 97.0, "EP05", 2}};
}

/// The codes and Elling attributes of the profile's points of the code, in index order.
std::vector<QString> AttributesOf(const KxProfile& profile, const QString& code)
{
    // Points of other codes and points without a type are passed over, so the position in the
    // result is not a point index.
    std::vector<QString> found;
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
        const PTPROF& p = profile.GetPoint(k);
        if (p.objInfo.pObjType && p.objInfo.pObjType->GetCode() == code)
            found.push_back(KxObjectTypes::GetValueOfAtt(p.objInfo, 0));
    }
    return found;
}
} // namespace kxprofilesetlinestest

using namespace kxprofilesetlinestest;

TEST(KxProfileSetLines, RemovePointTakesThePointsOfTheIndicesBeforeTheCall)
{
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ01"},
                   {"2", -1.0, 100.0, 2.0, "HZ01"},
                   {"3", 0.0, 100.0, 3.0, "HZ01"},
                   {"4", 1.0, 100.0, 4.0, "HZ01"},
                   {"5", 2.0, 100.0, 5.0, "HZ01"}});
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    // The indices 2 and 3 mean the points at elevations 3 and 4. If the second index were applied
    // after the first removal, it would hit the point at elevation 5 instead.
    KxUIntArray indices;
    indices.Add(2u);
    indices.Add(3u);
    EXPECT_EQ(f.plan->RemovePoint(f.Profile(), indices, 1), 1);
    const PlanPoints after = PointsOf(*f.plan);
    // Stops the test on a wrong count, since the lines below index the points directly.
    ASSERT_EQ(after[0].size(), 3u);
    EXPECT_EQ(after[0][0].elevation, 1.0);
    EXPECT_EQ(after[0][1].elevation, 2.0);
    EXPECT_EQ(after[0][2].elevation, 5.0);
    ExpectUndoRedo(*f.plan, before, after);
}

TEST(KxProfileSetLines, RemovingEveryPointTakesTheProfileOutOfThePlan)
{
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ01"}, {"2", 2.0, 100.0, 2.0, "HZ01"}});
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    KxUIntArray indices;
    indices.Add(0u);
    indices.Add(1u);
    EXPECT_EQ(f.plan->RemovePoint(f.Profile(), indices, 1), 1);
    // An empty profile does not stay in the plan, so the profile pointer is not used again after
    // the removal.
    EXPECT_EQ(f.plan->GetProfileCount(), 0);
    // The state after the edit is a plan without a single profile; undo has to bring the profile
    // itself back, not just its points.
    ExpectUndoRedo(*f.plan, before, PlanPoints());
}

TEST(KxProfileSetLines, RemovePointsByMaskWritesTheMaskMessages)
{
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ01"}, {"2", 0.0, 100.0, 2.0, "HZ01"}, {"3", 2.0, 100.0, 3.0, "HZ01"}});
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    KxRecordingReports reports;
    // R1 is the first point from the right, at offset 2, and is removed. L9 asks for the ninth
    // point from the left of only three, which gives a message but neither stops the removal nor
    // changes the result of 1.
    EXPECT_EQ(f.plan->RemovePoints(f.Profile(), 1, -1, QStringLiteral("R1,L9"), &reports, 1), 1);
    const PlanPoints after = PointsOf(*f.plan);
    ASSERT_EQ(after[0].size(), 2u);
    EXPECT_EQ(after[0][1].elevation, 2.0);
    ASSERT_EQ(reports.log.size(), 1);
    EXPECT_TRUE(reports.log[0].startsWith(QStringLiteral("Error 2 ProfSet: "))) << reports.log[0].toStdString();
    ExpectUndoRedo(*f.plan, before, after);
}

TEST(KxProfileSetLines, RemovingAHorizonAndAnEllingLine)
{
    EditFixture f(HorizonAndEllingLines());
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    // A positive number means a horizon, which has no line number, hence the -1.
    EXPECT_EQ(f.plan->RemoveProfileLine(f.Profile(), 4, -1, 1), 1);
    EXPECT_EQ(f.Profile()->HasHorizon(4), 0);
    // Seven points less the three of the horizon.
    EXPECT_EQ(f.Profile()->GetPointCount(), 4);
    ExpectUndoRedo(*f.plan, before, PointsOf(*f.plan));
    // The negative number means Elling position 5, and 2 is its line. The undo check above ends
    // with the edit undone, so this call starts again from all seven points.
    EXPECT_EQ(f.plan->RemoveProfileLine(f.Profile(), -5, 2, 1), 1);
    EXPECT_EQ(f.Profile()->HasEllingPos(5, 2), 0);
    EXPECT_EQ(f.Profile()->HasEllingPos(5, 1), 1);
    // A line the profile does not have changes nothing.
    EXPECT_EQ(f.plan->RemoveProfileLine(f.Profile(), 7, -1, 1), 1);
    EXPECT_EQ(f.Profile()->GetPointCount(), 5);
}

TEST(KxProfileSetLines, ChangeObjTypeOfAHorizonIntoAnEllingPositionNumbersTheNextFreeLine)
{
    EditFixture f(HorizonAndEllingLines());
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    tag_OBJINFO elling = kxprofileplantest::Info(QStringLiteral("EP05"));
    // The next call reads the type, so an unknown code has to stop the test here.
    ASSERT_NE(elling.pObjType, nullptr);
    EXPECT_EQ(f.plan->ChangeObjType(f.Profile(), f.projects.Project(0).base(), elling.pObjType, 4, 0, 7, 1), 1);
    EXPECT_EQ(f.Profile()->HasHorizon(4), 0);
    const std::vector<QString> attributes = AttributesOf(*f.Profile(), QStringLiteral("EP05"));
    const std::vector<QString> expected = {QStringLiteral("1-01"), QStringLiteral("1-02"), QStringLiteral("2-01"),
                                           QStringLiteral("2-02"), QStringLiteral("3-01"), QStringLiteral("3-02"),
                                           QStringLiteral("3-03")};
    // The attributes come in index order, in which the lines may be mixed; sorting makes the
    // comparison independent of it.
    std::vector<QString> sorted = attributes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(f.Profile()->HasEllingPos(5, 3), 1);
    ExpectUndoRedo(*f.plan, before, PointsOf(*f.plan));
}

TEST(KxProfileSetLines, ChangeObjTypeOfAnEllingPositionIntoAHorizonKeepsTheOtherLines)
{
    EditFixture f(HorizonAndEllingLines());
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    tag_OBJINFO horizon = kxprofileplantest::Info(QStringLiteral("HZ06"));
    EXPECT_EQ(f.plan->ChangeObjType(f.Profile(), nullptr, horizon.pObjType, -1, 5, 0, 1), 1);
    EXPECT_EQ(f.Profile()->HasEllingPos(5, 0), 0);
    // Both lines go into the new horizon, two points each.
    EXPECT_EQ(f.Profile()->GetPointCount(0, 6), 4);
    // Horizon 4 is in the same profile and must not be drawn into the change.
    EXPECT_EQ(f.Profile()->GetPointCount(0, 4), 3);
    ExpectUndoRedo(*f.plan, before, PointsOf(*f.plan));
}

TEST(KxProfileSetLines, ReplacePointMovesTheMaskPointAndRenamesIt)
{
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ01"}, {"2", 0.0, 100.0, 2.0, "HZ01"}, {"3", 2.0, 100.0, 3.0, "HZ01"}});
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    tag_OBJINFO info = kxprofileplantest::Info(QStringLiteral("HZ01"));
    // L2 is the second point from the left, at offset 0 and elevation 2. The elevation argument is
    // a difference: 2 less 0.25 gives 1.75.
    EXPECT_EQ(
        f.plan->ReplacePoint(f.Profile(), QStringLiteral("L2"), 0.5, -0.25, QStringLiteral("N7"), &info, nullptr, 1),
        1);
    const PlanPoints after = PointsOf(*f.plan);
    ASSERT_EQ(after[0].size(), 3u);
    EXPECT_EQ(after[0][1].offset, 0.5);
    EXPECT_EQ(after[0][1].elevation, 1.75);
    // The short name is filled up with blanks from the left to 16 columns.
    EXPECT_EQ(after[0][1].name, QStringLiteral("              N7"));
    ExpectUndoRedo(*f.plan, before, after);
}

TEST(KxProfileSetLines, ReplaceHorizonTakesOverTheSourcePointsAndNumbersTheNewOnes)
{
    // The second point stands at station 100.01, slightly off the others, so that it can be
    // recognised after it has been taken over.
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ01"}, {"2", 0.0, 100.01, 2.0, "HZ01"}, {"3", 2.0, 100.0, 3.0, "HZ02"}});
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    // Offset and elevation in turn for three points, which is the count handed over with the
    // arrays.
    const double values[] = {-3.0, 0.5, 0.0, 2.5, 3.0, 0.5};
    const QString names[] = {QString(), QStringLiteral("K2"), QString()};
    // Index of the profile's point that is taken over, or -1 for a new point. Only the middle one
    // has a source: the point at offset 0.
    const int sources[] = {-1, 1, -1};
    EXPECT_EQ(f.plan->ReplaceHorizon(nullptr, f.Profile(), 1, values, names, sources, 3, 1), 1);
    const PlanPoints after = PointsOf(*f.plan);
    // Three points of the new horizon 1 and the one of HZ02, which is not touched.
    ASSERT_EQ(after[0].size(), 4u);
    EXPECT_EQ(f.Profile()->GetPointCount(0, 1), 3);
    // By offset the order is now -3, 0, 2, 3, so the point taken over keeps index 1.
    const PTPROF& taken = f.Profile()->GetPoint(1);
    EXPECT_EQ(taken.offset, 0.0);
    EXPECT_EQ(taken.elevation, 2.5);
    // Offset and elevation come from the arrays, but the station is still that of the source; a
    // new point would not have 100.01.
    EXPECT_EQ(taken.station, 100.01);
    EXPECT_EQ(taken.name.trimmed(), QStringLiteral("K2"));
    ExpectUndoRedo(*f.plan, before, after);
}

TEST(KxProfileSetLines, AddProfileLineAddsAPointAboveTheGradientToTheProjectsProfile)
{
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ01"}});
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    tag_OBJINFO info = kxprofileplantest::Info(QStringLiteral("HZ01"));
    // Offset 3 and height 0.5 are measured from the axis and the gradient. The gradient lies at
    // 101 at station 100, which gives the elevation 101.5.
    EXPECT_EQ(f.plan->AddProfileLine(f.projects.Project(0).base(), 1, -1, 3.0, 0.5, 0, 1, nullptr, -100, -1, QString(),
                                     QStringLiteral("9"), &info, nullptr, 1),
              1);
    const PlanPoints after = PointsOf(*f.plan);
    ASSERT_EQ(after[0].size(), 2u);
    EXPECT_NEAR(after[0][1].offset, 3.0, 1e-12);
    EXPECT_NEAR(after[0][1].elevation, 101.5, 1e-9);
    ExpectUndoRedo(*f.plan, before, after);
}

TEST(KxProfileSetLines, CountUsedGivesTheProjectsPerNumber)
{
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ03"},
                   {"2", 2.0, 100.0, 1.0, "HZ03"},
                   {"3", -1.0, 100.0, 0.0, "EP99"},
                   {"4", 1.0, 100.0, 0.0, "EP99"},
                   {"5", 0.0, 100.0, -1.0, "EP99"}});
    ASSERT_TRUE(f.plan);
    std::vector<std::set<int>> usage;
    // Without stations and without a project the count runs over the whole plan.
    EXPECT_EQ(f.plan->CountUsedEllPos(usage, nullptr, nullptr), 1);
    // The number itself is the index, so the 100 entries reach from 0 to 99, and EP99 is the
    // highest that fits.
    ASSERT_EQ(usage.size(), 100u);
    // The set holds project indices and not points: three points of one project count once.
    EXPECT_EQ(usage[99], std::set<int>{0});
    EXPECT_EQ(f.plan->CountUsedHorNo(usage, nullptr, f.projects.Project(0).base()), 1);
    EXPECT_EQ(usage[3], std::set<int>{0});
    const std::vector<double> elsewhere = {200.0};
    // The points stand at station 100 and the filter allows only 200, so no number is in use and
    // the result is 0.
    EXPECT_EQ(f.plan->CountUsedHorNo(usage, &elsewhere, nullptr), 0);
}

TEST(KxProfileSetLines, ShiftingAHorizonMovesEveryPointAndIsUndone)
{
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ01"}, {"2", 0.0, 100.0, 2.0, "HZ01"}, {"3", 2.0, 100.0, 3.0, "HZ02"}});
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    // Nothing to shift: no change, no undo.
    EXPECT_EQ(f.plan->CopyCoverShiftProfileLine(f.Profile(), 1, -1, nullptr, 1, -1, 1, 0.0, 0.0,
                                                QStringLiteral("L1,L2"), 0, nullptr, 1),
              1);
    EXPECT_EQ(f.plan->CanUndo(), 0);
    // The elevation shift comes before the offset shift: the first point goes from (-2, 1) to
    // (-1.5, 0.75). The mask names both points of horizon 1.
    EXPECT_EQ(f.plan->CopyCoverShiftProfileLine(f.Profile(), 1, -1, nullptr, 1, -1, 1, -0.25, 0.5,
                                                QStringLiteral("L1,L2"), 0, nullptr, 1),
              1);
    const PlanPoints after = PointsOf(*f.plan);
    ASSERT_EQ(after[0].size(), 3u);
    EXPECT_NEAR(after[0][0].offset, -1.5, 1e-12);
    EXPECT_NEAR(after[0][0].elevation, 0.75, 1e-12);
    EXPECT_NEAR(after[0][1].offset, 0.5, 1e-12);
    EXPECT_NEAR(after[0][1].elevation, 1.75, 1e-12);
    // The point of HZ02 lies in the same profile and has to stay where it is.
    EXPECT_EQ(after[0][2].offset, 2.0);
    ExpectUndoRedo(*f.plan, before, after);
}

TEST(KxProfileSetLines, AStandardProfileIntoAProjectWithoutProfileThereAddsACrossSectionAndItsBand)
{
    // The second argument gives two projects; only the first one has a profile, and the second
    // takes the standard profile below.
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ01"}}, 2);
    ASSERT_TRUE(f.plan);
    ASSERT_EQ(f.plan->GetProfileCount(), 1);
    ASSERT_EQ(f.plan->GetBandCount(1), 1);
    const PlanPoints before = PointsOf(*f.plan);
    KxProfile standard(QStringLiteral("A"));
    standard.SetType(3);
    // The points have no type of their own; they get HZ05 from the info handed to AddStdProfile.
    standard.AddPoint(QString(), -3.5, 0.0, -0.2, nullptr, 7);
    standard.AddPoint(QString(), 3.5, 0.0, -0.2, nullptr, 7);
    tag_OBJINFO info = kxprofileplantest::Info(QStringLiteral("HZ05"));
    // Heights above the gradient (101 m at station 100), offsets from the axis moved by 0.5.
    EXPECT_EQ(f.plan->AddStdProfile(&standard, f.projects.Project(1).base(), 0.5, 0.0, 0, 1, &info, 0, nullptr, 0,
                                    nullptr, nullptr, 1),
              1);
    ASSERT_EQ(f.plan->GetProfileCount(), 2);
    EXPECT_EQ(f.plan->GetBandCount(1), 2);
    const KxProfile& added = *f.plan->GetProfile(1);
    // The new profile has to belong to the second project, not to the one that already had a
    // profile at this station.
    EXPECT_EQ(added.GetBase(), f.projects.Project(1).get());
    ASSERT_EQ(added.GetPointCount(0, 5), 2);
    // From -3.5, moved by 0.5.
    EXPECT_NEAR(added.GetPoint(0).offset, -3.0, 1e-12);
    // The height -0.2 is added to the gradient at 101, which gives 100.8.
    EXPECT_NEAR(added.GetPoint(0).elevation, 100.8, 1e-9);
    EXPECT_NEAR(added.GetPoint(1).offset, 4.0, 1e-12);
    ExpectUndoRedo(*f.plan, before, PointsOf(*f.plan));
    // The comparison of points does not see the bands, so they are checked separately. The undo
    // check leaves the plan undone, and the added band must be gone again.
    EXPECT_EQ(f.plan->GetBandCount(1), 1);
}

TEST(KxProfileSetLines, ShiftingPartOfAHorizonKeepsTheRestOfIt)
{
    EditFixture f({{"1", -2.0, 100.0, 1.0, "HZ01"}, {"2", 0.0, 100.0, 2.0, "HZ01"}, {"3", 2.0, 100.0, 3.0, "HZ01"}});
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    // The mask R1 picks only the rightmost point, and the shift is 1 in elevation and 0 in offset.
    EXPECT_EQ(f.plan->CopyCoverShiftProfileLine(f.Profile(), 1, -1, nullptr, 1, -1, 1, 1.0, 0.0, QStringLiteral("R1"),
                                                0, nullptr, 1),
              1);
    const PlanPoints after = PointsOf(*f.plan);
    ASSERT_EQ(after[0].size(), 3u);
    EXPECT_EQ(after[0][0].elevation, 1.0);
    // The neighbour in the same horizon must stay, although the call names the whole horizon and
    // only the mask narrows it.
    EXPECT_EQ(after[0][1].elevation, 2.0);
    EXPECT_NEAR(after[0][2].elevation, 4.0, 1e-12);
    ExpectUndoRedo(*f.plan, before, after);
}

TEST(KxProfileSetLines, BoundaryPointsStandAtTheLowestAndHighestElevationOfThePlan)
{
    // The lowest elevation, 97, is at the left point and the highest, 99, in the middle, so
    // neither is at the reference point on the right, which has 98.
    EditFixture f({{"1", -2.0, 100.0, 97.0, "HZ01"}, {"2", 0.0, 100.0, 99.0, "HZ01"}, {"3", 2.0, 100.0, 98.0, "HZ01"}});
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    tag_OBJINFO info = kxprofileplantest::Info(QStringLiteral("HZ09"));
    // Beside the reference point R1 (offset 2) by -0.5.
    EXPECT_EQ(f.plan->AddBoundary(f.projects.Project(0).base(), 0, -0.5, QStringLiteral("U"), QStringLiteral("O"),
                                  &info, f.Profile(), 1, -1, QStringLiteral("R1"), nullptr, 1),
              1);
    ASSERT_EQ(f.Profile()->GetPointCount(0, 9), 2);
    std::vector<double> elevations;
    for (std::int64_t k = 0; k < f.Profile()->GetPointCount(); ++k) {
        const PTPROF& p = f.Profile()->GetPoint(k);
        // The three points of HZ01 are still in the profile and would spoil the list of
        // elevations.
        if (KxObjectTypes::GetHorizon(p.objInfo) != 9) continue;
        EXPECT_EQ(p.offset, 1.5);
        elevations.push_back(p.elevation);
    }
    // The two points share one offset, so their order in the profile is left open here.
    std::sort(elevations.begin(), elevations.end());
    EXPECT_EQ(elevations, (std::vector<double>{97.0, 99.0}));
    ExpectUndoRedo(*f.plan, before, PointsOf(*f.plan));
}
