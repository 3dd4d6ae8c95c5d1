// KxMultiPtMerge: the list of new points with its merged groups, and the take-over into a project that keeps
// existing points within the tolerances, is one undo group and takes everything back when a point is refused.

#include "ptcalc/KxMultiPtMerge.h"

#include "KxMultiPtProjectDouble.h"
#include "KxObsModelFixtures.h"
#include "api/KxDatum.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsData.h"
#include "points/KxPointArray.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QPointF>

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace kxmultiptmergetest
{
// Drives KxMultiPtMerge along its two stages and compares the recorded list and the project
// afterwards. Points handed to ReportNewPoints are grouped by name, listed and left merged in
// NewPoints(); ApplyNewArray then stores that array in the project inside one undo group. Several
// tests fill NewPoints() directly and so reach the second stage without a list. Existing points
// must be in the project before either stage runs, because both compare against them. Two tests
// build their own merge: one to count the questions asked, one to repeat the take-over in a
// KxTestProject.
void AddNew(KxPointArray& array, const char16_t* name, std::uint32_t v, double x, double y, double z,
            std::uint64_t origin = 1)
{
    const std::uint64_t userWords[6] = {origin, 0, 0, 0, 0, 0};
    array.AddPoint(name, v, x, y, z, nullptr, userWords, -1, nullptr, 1);
}

// Each test builds its own fixture, so the log, the add counter and the undo memory start empty.
// The merge gets silent feedback; a test that counts questions needs a merge of its own.
struct MergeFixture
{
    // Stays declared before merge, which is constructed with a reference to it: members are built
    // in this order and destroyed in reverse.
    KxMultiPtProjectDouble project;
    KxMultiPtMerge merge{project, KxFeedback::Silent()};
    KxRecordingReports reports;
    KxPointArray computed{1000, 0};

    // Compares whole log entries, for instance "Load Geo.ApplyNewPoints5 0". The trailing 0
    // belongs to the match, so a load logged with 1 does not count.
    int Loads(const QString& block) const { return int(reports.log.count(QStringLiteral("Load ") + block + " 0")); }
    /// The number the list got for a field first (NaN when it got none, or a text).
    double Value(const QString& field) const
    {
        for (const QString& line : reports.log) {
            // Matching from the start of the line up to the equals sign keeps similar fields
            // apart: EAST does not find a line DEAST=-0.2.
            if (!line.startsWith(field + u'=')) continue;
            bool ok = false;
            const double value = line.mid(field.size() + 1).toDouble(&ok);
            return ok ? value : std::nan("");
        }
        // NaN fails every EXPECT_NEAR, so a field the list never received cannot pass for a 0.
        return std::nan("");
    }
    QPointF Position(const QString& name) const
    {
        // The double answers 1e100 for x and y when neither validity bit 1 nor 2 is set, so this
        // helper suits points with a plan position only.
        const KxPoint3D p = project.GetPoint3D(project.GetPointIndex(name, nullptr));
        return {p.x, p.y};
    }
};
} // namespace kxmultiptmergetest

using kxmultiptmergetest::AddNew;
using kxmultiptmergetest::MergeFixture;

// Two points 0.03 m apart count as one: the list gets the block for a merged group instead of the
// one for single points, and one point with the mean position stays for the take-over.
TEST(KxMultiPtMerge, SameNamedPointsWithinTolerancesMergeIntoTheirMean)
{
    MergeFixture f;
    AddNew(f.computed, u"7", 7, 100.000, 200.0, 50.0, 1);
    AddNew(f.computed, u"7", 7, 100.030, 200.0, 50.0, 2);
    ASSERT_EQ(f.merge.ReportNewPoints(f.computed, true, &f.reports), 1);
    EXPECT_EQ(f.merge.reportPending, 1);
    EXPECT_EQ(f.Loads(QStringLiteral("Geo.ApplyNewPoints6")), 1);
    EXPECT_EQ(f.Loads(QStringLiteral("Geo.ApplyNewPoints5")), 0);
    // Both points lie 0.015 from the mean 100.015, so the sum of squares is 2 x 0.015² and its
    // half has the root 0.015. A deviation divided by n - 1 would give 0.0212 and fail here.
    EXPECT_NEAR(f.Value(QStringLiteral("SIGMAE")), 0.015, 1e-12);
    EXPECT_NEAR(f.Value(QStringLiteral("EAST")), 100.015, 1e-9);
    // the header row and one further row with a blank name
    EXPECT_EQ(f.reports.log.count(QStringLiteral("$NAMEI=") + QString(16, u' ')), 1);
    // The merged array is a result of ReportNewPoints; it must be read after that call.
    KxPointArray& result = f.merge.NewPoints();
    ASSERT_EQ(result.GetCount(), 1);
    double x = 0, y = 0, z = 0;
    result.GetPoint(0, &x, &y, &z);
    EXPECT_NEAR(x, 100.015, 1e-9);
}

// The 0.08 m between the two points "1" exceeds the tolerance, the 0.01 m between the points "2"
// does not. That gives two single blocks and one merged block in the list.
TEST(KxMultiPtMerge, PointsApartStaySingleAndSeparatorsFollowTheGroupKinds)
{
    MergeFixture f;
    AddNew(f.computed, u"1", 3, 0.00, 0.0, 0.0);
    AddNew(f.computed, u"1", 3, 0.08, 0.0, 0.0);
    AddNew(f.computed, u"2", 3, 10.00, 0.0, 0.0);
    AddNew(f.computed, u"2", 3, 10.01, 0.0, 0.0);
    ASSERT_EQ(f.merge.ReportNewPoints(f.computed, false, &f.reports), 1);
    EXPECT_EQ(f.Loads(QStringLiteral("Geo.ApplyNewPoints5")), 2);
    EXPECT_EQ(f.Loads(QStringLiteral("Geo.ApplyNewPoints6")), 1);
    // no separator between the two singles of "1", one before the merged group of "2"
    const qsizetype separator = f.reports.log.indexOf(QStringLiteral("Load Geo.ApplyNewPoints7 0"));
    ASSERT_GE(separator, 0);
    // First and last occurrence being the same entry proves there is exactly one separator.
    EXPECT_EQ(f.reports.log.lastIndexOf(QStringLiteral("Load Geo.ApplyNewPoints7 0")), separator);
    EXPECT_LT(f.reports.log.lastIndexOf(QStringLiteral("Load Geo.ApplyNewPoints5 0")), separator);
    // Two singles of "1" plus the one mean of "2".
    EXPECT_EQ(f.merge.NewPoints().GetCount(), 3);
}

TEST(KxMultiPtMerge, NothingBeyondTheTolerancesWritesNothing)
{
    MergeFixture f;
    f.project.Add(QStringLiteral("5"), 7, 10.0, 20.0, 30.0);
    // The plan offset is sqrt(0.03² + 0.03²) = 0.042 m and the height differs by 0.04 m, so the
    // point counts as unchanged even when both axes are combined.
    AddNew(f.computed, u"5", 7, 10.03, 20.03, 30.04);
    // An empty list is a success: the result is 1 although nothing was written, and reportPending
    // stays 0.
    EXPECT_EQ(f.merge.ReportNewPoints(f.computed, true, &f.reports), 1);
    EXPECT_EQ(f.merge.reportPending, 0);
    EXPECT_TRUE(f.reports.log.isEmpty());
    // Without a report target the result is 0 even when there would be nothing to list.
    EXPECT_EQ(f.merge.ReportNewPoints(f.computed, true, nullptr), 0);
}

// The points are computed in the order A, B but listed as B, A, because B already exists in the
// project.
TEST(KxMultiPtMerge, ExistingNamesAreListedBeforeNewOnesWithTheirDifferences)
{
    MergeFixture f;
    f.project.Add(QStringLiteral("B"), 3, 10.0, 20.0, 0.0);
    AddNew(f.computed, u"A", 3, 0.0, 0.0, 0.0);
    AddNew(f.computed, u"B", 3, 10.2, 20.0, 0.0);
    ASSERT_EQ(f.merge.ReportNewPoints(f.computed, true, &f.reports), 1);
    const qsizetype b = f.reports.log.indexOf(QStringLiteral("$NAME=B"));
    const qsizetype a = f.reports.log.indexOf(QStringLiteral("$NAME=A"));
    ASSERT_GE(a, 0);
    EXPECT_LT(b, a);
    // The difference is existing minus new: 10.0 - 10.2 = -0.2. Swapping the operands would turn
    // the sign.
    EXPECT_NEAR(f.Value(QStringLiteral("DEAST")), -0.2, 1e-9);
    EXPECT_EQ(f.reports.log.count(QStringLiteral("Load Geo.ApplyNewPoints8 0")), 2);
}

TEST(KxMultiPtMerge, MissingTemplateEndsTheListButNotTheMerge)
{
    MergeFixture f;
    // Single points need this block, so the list breaks off at the point A, after the head has
    // been written.
    f.reports.failingTemplates = {QStringLiteral("Geo.ApplyNewPoints5")};
    AddNew(f.computed, u"A", 3, 0.0, 0.0, 0.0);
    AddNew(f.computed, u"B", 3, 5.0, 0.0, 0.0, 1);
    AddNew(f.computed, u"B", 3, 5.02, 0.0, 0.0, 2);
    EXPECT_EQ(f.merge.ReportNewPoints(f.computed, true, &f.reports), 0);
    EXPECT_EQ(f.reports.log.count(QStringLiteral("Output 1")), 3); // the three head blocks only
    // Grouping is complete despite the broken list: A and the mean of the two B remain, and the
    // take-over below works with them.
    ASSERT_EQ(f.merge.NewPoints().GetCount(), 2);
    ASSERT_EQ(f.merge.ApplyNewArray(), 1);
    EXPECT_NEAR(f.Position(QStringLiteral("B")).x(), 5.01, 1e-9);

    MergeFixture unlisted;
    AddNew(unlisted.computed, u"A", 3, 0.0, 0.0, 0.0);
    EXPECT_EQ(unlisted.merge.ReportNewPoints(unlisted.computed, true, nullptr), 0);
    // With no report target the merge still notes that there is something to list, unlike the case
    // where all points lie within the tolerances.
    EXPECT_EQ(unlisted.merge.reportPending, 1);
    EXPECT_EQ(unlisted.merge.NewPoints().GetCount(), 1);
}

// Shows how an existing point is combined with a new one while supplement keeps its default: a
// position within 0.05 m is kept, one further away is replaced, and a missing height is added.
TEST(KxMultiPtMerge, SupplementKeepsPositionsWithinTheToleranceAndHandsOnOthers)
{
    MergeFixture f;
    f.project.Add(QStringLiteral("K"), 3, 100.0, 100.0, 0.0);
    f.project.Add(QStringLiteral("F"), 3, 200.0, 200.0, 0.0);
    f.project.Add(QStringLiteral("H"), 3, 300.0, 300.0, 0.0);
    KxPointArray& points = f.merge.NewPoints();
    AddNew(points, u"K", 3, 100.04, 100.0, 0.0);
    AddNew(points, u"F", 3, 200.06, 200.0, 0.0);
    // Validity 4 is height only, 3 is plan position only. The zeros for x and y are therefore no
    // coordinates and must not reach the stored point.
    AddNew(points, u"H", 4, 0.0, 0.0, 12.5);
    ASSERT_EQ(f.merge.ApplyNewArray(), 1);
    EXPECT_DOUBLE_EQ(f.Position(QStringLiteral("K")).x(), 100.0);
    EXPECT_DOUBLE_EQ(f.Position(QStringLiteral("F")).x(), 200.06);
    const std::int64_t h = f.project.GetPointIndex(QStringLiteral("H"), nullptr);
    // 3 | 4 = 7: the old plan position at 300.0 and the new height 12.5 end up in one point.
    EXPECT_EQ(f.project.GetPointValidity(h), 7u);
    EXPECT_DOUBLE_EQ(f.project.GetPoint3D(h).x, 300.0);
    EXPECT_DOUBLE_EQ(f.project.GetPoint3D(h).z, 12.5);
}

TEST(KxMultiPtMerge, WithoutSupplementExistingPointsStayUntouched)
{
    MergeFixture f;
    // With 0, an existing name is skipped entirely, however far away the new position is. K gets
    // neither the 50 m shift nor the height that validity 7 offers, while the unknown name N is
    // still added.
    f.merge.supplement = 0;
    f.project.Add(QStringLiteral("K"), 3, 100.0, 100.0, 0.0);
    AddNew(f.merge.NewPoints(), u"K", 7, 150.0, 100.0, 7.0);
    AddNew(f.merge.NewPoints(), u"N", 3, 1.0, 2.0, 0.0);
    ASSERT_EQ(f.merge.ApplyNewArray(), 1);
    EXPECT_DOUBLE_EQ(f.Position(QStringLiteral("K")).x(), 100.0);
    EXPECT_EQ(f.project.GetPointValidity(f.project.GetPointIndex(QStringLiteral("K"), nullptr)), 3u);
    EXPECT_GE(f.project.GetPointIndex(QStringLiteral("N"), nullptr), 0);
}

TEST(KxMultiPtMerge, TakeOverIsOneUndoGroup)
{
    MergeFixture f;
    // Add writes straight to the store without an undo record, so this point is the state that
    // Undo must lead back to.
    f.project.Add(QStringLiteral("K"), 3, 100.0, 100.0, 0.0);
    AddNew(f.merge.NewPoints(), u"K", 3, 100.5, 100.0, 0.0);
    AddNew(f.merge.NewPoints(), u"N1", 3, 1.0, 2.0, 0.0);
    AddNew(f.merge.NewPoints(), u"N2", 3, 3.0, 4.0, 0.0);
    ASSERT_EQ(f.merge.ApplyNewArray(), 1);
    EXPECT_EQ(f.project.GetPointCount(), 3);
    EXPECT_EQ(f.project.groupsStarted, 1);
    // One step has to remove N1 and N2 and move K back from 100.5 to 100.0.
    f.project.GetUndoMemory()->Undo();
    EXPECT_EQ(f.project.GetPointCount(), 1);
    EXPECT_DOUBLE_EQ(f.Position(QStringLiteral("K")).x(), 100.0);
    // A leftover step would mean that the take-over had been split into several groups.
    EXPECT_FALSE(f.project.GetUndoMemory()->CanUndo());
}

TEST(KxMultiPtMerge, RefusedPointLeavesNoHalfStoredPoints)
{
    MergeFixture f;
    f.project.Add(QStringLiteral("K"), 3, 100.0, 100.0, 0.0);
    // The counter runs over AddTaskPoint calls, not over Add, so K above does not count. Of the
    // three entries two are stored before the third is refused.
    f.project.failAt = 3;
    AddNew(f.merge.NewPoints(), u"K", 3, 100.5, 100.0, 0.0);
    AddNew(f.merge.NewPoints(), u"N1", 3, 1.0, 2.0, 0.0);
    AddNew(f.merge.NewPoints(), u"N2", 3, 3.0, 4.0, 0.0);
    EXPECT_EQ(f.merge.ApplyNewArray(), 0);
    // The points stored before the refusal are gone again, and the moved K is back at its old
    // place.
    EXPECT_EQ(f.project.GetPointCount(), 1);
    EXPECT_DOUBLE_EQ(f.Position(QStringLiteral("K")).x(), 100.0);
}

TEST(KxMultiPtMerge, LaterEntryOfARewrittenPointIsCombinedWithItAsRewritten)
{
    // K moves to 100.5 (beyond the 0.05 m of 100.0); the second K lies within 0.05 m of 100.5 and keeps it, while
    // against the old 100.0 it would have been handed on with its own 100.52.
    MergeFixture f;
    f.project.Add(QStringLiteral("K"), 3, 100.0, 100.0, 0.0);
    AddNew(f.merge.NewPoints(), u"K", 3, 100.5, 100.0, 0.0);
    AddNew(f.merge.NewPoints(), u"N1", 3, 1.0, 2.0, 0.0);
    AddNew(f.merge.NewPoints(), u"K", 3, 100.52, 100.0, 0.0);
    AddNew(f.merge.NewPoints(), u"N2", 3, 3.0, 4.0, 0.0);
    ASSERT_EQ(f.merge.ApplyNewArray(), 1);
    EXPECT_DOUBLE_EQ(f.Position(QStringLiteral("K")).x(), 100.5);
    // K, N1 and N2: the second K made no further point, and the new names keep the order in which
    // they were entered.
    ASSERT_EQ(f.project.GetPointCount(), 3);
    EXPECT_EQ(f.project.GetPointName(1, 0), QStringLiteral("N1"));
    EXPECT_EQ(f.project.GetPointName(2, 0), QStringLiteral("N2"));
    // The repeated name must not open a group of its own, or a single Undo would leave part of the
    // take-over behind.
    EXPECT_EQ(f.project.groupsStarted, 1);
    f.project.GetUndoMemory()->Undo();
    EXPECT_EQ(f.project.GetPointCount(), 1);
    EXPECT_DOUBLE_EQ(f.Position(QStringLiteral("K")).x(), 100.0);
}

TEST(KxMultiPtMerge, RefusedPointInALaterBatchStillTakesBackTheWholeGroup)
{
    // The second K starts a second hand-over; its refusal takes back the first one's points too.
    MergeFixture f;
    f.project.Add(QStringLiteral("K"), 3, 100.0, 100.0, 0.0);
    // With four entries the fourth add is the last one, so K has been moved twice by then, to
    // 100.5 and on to 101.5.
    f.project.failAt = 4;
    AddNew(f.merge.NewPoints(), u"K", 3, 100.5, 100.0, 0.0);
    AddNew(f.merge.NewPoints(), u"N1", 3, 1.0, 2.0, 0.0);
    AddNew(f.merge.NewPoints(), u"K", 3, 101.5, 100.0, 0.0);
    AddNew(f.merge.NewPoints(), u"N2", 3, 3.0, 4.0, 0.0);
    EXPECT_EQ(f.merge.ApplyNewArray(), 0);
    EXPECT_EQ(f.project.GetPointCount(), 1);
    // Each move recorded the position before it, 100.0 and then 100.5. Only taking them back
    // newest first ends at 100.0.
    EXPECT_DOUBLE_EQ(f.Position(QStringLiteral("K")).x(), 100.0);
}

TEST(KxMultiPtMerge, UniqueNamesMergeSameNamedNewPointsFirst)
{
    MergeFixture f;
    // The points go directly into NewPoints(), past the grouping of ReportNewPoints, so with this
    // switch ApplyNewArray itself has to merge them before storing.
    f.merge.uniqueNames = true;
    AddNew(f.merge.NewPoints(), u"M", 3, 10.00, 5.0, 0.0);
    AddNew(f.merge.NewPoints(), u"M", 3, 10.02, 5.0, 0.0);
    ASSERT_EQ(f.merge.ApplyNewArray(), 1);
    ASSERT_EQ(f.project.GetPointCount(), 1);
    EXPECT_NEAR(f.Position(QStringLiteral("M")).x(), 10.01, 1e-9);
}

TEST(KxMultiPtMerge, ReferenceSystemIsListedOnceAndOnlyWhenValid)
{
    MergeFixture f;
    // A call without a reference system does not use up the one listing: the next call, with a
    // datum set, still writes it.
    f.merge.ReportDatumOnce(true, true, f.reports);
    EXPECT_TRUE(f.reports.log.isEmpty()); // no reference system: nothing at all, not even the head block
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxobsmodeltest::Utm32(), QString()), 1);
    f.project.datum = &utm;
    f.merge.ReportDatumOnce(true, true, f.reports);
    const QStringList first = f.reports.log;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.first().startsWith(QStringLiteral("Load Datum."))) << first.first().toStdString();
    EXPECT_EQ(first.count(QStringLiteral("Load Geo.CalcPointStack6 1")), 1);
    EXPECT_EQ(first.count(QStringLiteral("Load Geo.CalcPointStack7 1")), 0);
    // The second flag differs from the call before, yet nothing is added: the listing is not
    // repeated for another choice of block.
    f.merge.ReportDatumOnce(true, false, f.reports);
    EXPECT_EQ(f.reports.log, first); // however often the dialog computes
}

// T3 lies sqrt(2) x 100 = 141.4214 m from S and is measured as 141.6214 m. The limit is 0.15 m in
// the first round, which leads to one question, and 0.3 m in the second, which leads to none.
TEST(KxMultiPtMerge, ObservationsAreCheckedOnceEachWithThreeTimesTheTolerance)
{
    // S sees T1 and T2 at their distances and T3 0.2 m too far: beyond 3 x 0.05 m, within 3 x 0.1 m.
    for (const double tolerance : {0.05, 0.1}) {
        SCOPED_TRACE(tolerance);
        KxMultiPtProjectDouble project;
        project.Add(QStringLiteral("S"), 7, 0.0, 0.0, 0.0);
        project.Add(QStringLiteral("T1"), 7, 100.0, 0.0, 0.0);
        project.Add(QStringLiteral("T2"), 7, 0.0, 100.0, 0.0);
        project.Add(QStringLiteral("T3"), 7, 100.0, 100.0, 0.0);
        KxProjectObsPoints points(project);
        KxObsData observations(&points);
        KxObsStationRecord s{QStringLiteral("S"), QString(), {}, true};
        const std::pair<const char*, double> measured[] = {{"T1", 100.0}, {"T2", 100.0}, {"T3", 141.6214}};
        for (const auto& m : measured) {
            KxObsTarget t;
            t.name = QString::fromLatin1(m.first);
            t.flags = kxObsDistance;
            t.e = m.second;
            s.targets << t;
        }
        observations.ReplaceStation(-1, s, -1, nullptr);
        KxRecordingFeedback feedback;
        KxMultiPtMerge merge(project, feedback);
        merge.SetMergeMode(true, false);
        merge.hzTolerance = tolerance;
        // No observations means no check, and the check is still due: the question expected below
        // can only come from the next call.
        merge.CheckObsOnce(nullptr);
        merge.CheckObsOnce(&observations);
        const qsizetype asked = feedback.Questions().size();
        EXPECT_EQ(asked, tolerance < 0.1 ? 1 : 0);
        // The same observations again must not raise the question a second time.
        merge.CheckObsOnce(&observations);
        EXPECT_EQ(feedback.Questions().size(), asked);
    }
}

// Compares the take-over with a plain loop of AddTaskPoint calls. Unlike the double, which moves
// an existing point of the name, this project can hold several points of one name, so the number
// and order of points matter too.
TEST(KxMultiPtMerge, TheProgramsProjectEndsAsAfterAddingThePointsOneByOne)
{
    // In the program's project: a new name twice at one place (the second merges into the first), a new name
    // twice apart (without unique names two points of the name), an existing point moved beyond the tolerance
    // (handed on: a second point of its name) and one within it (kept).
    struct Entry
    {
        const char16_t* name;
        double x, y;
    };
    // Expected growth from the two starting points: N1 adds one, E1 one, the second N1 none, N2
    // two and E2 none, which makes six.
    const Entry entries[] = {{u"N1", 10, 10}, {u"E1", 101, 100}, {u"N1", 10, 10},
                             {u"N2", 20, 20}, {u"N2", 30, 30},   {u"E2", 200.01, 200}};
    // The starting points get a closed group of their own, so undoing the take-over later does not
    // touch them.
    const auto start = [](KxProject& base) {
        int mode = 0;
        base.StartUndoGroup(0, 0);
        base.AddTaskPoint(QStringLiteral("E1"), KxPoint3D(100, 100, 0), 3, tag_OBJINFO(), &mode, KxFeedback::Silent());
        base.AddTaskPoint(QStringLiteral("E2"), KxPoint3D(200, 200, 0), 3, tag_OBJINFO(), &mode, KxFeedback::Silent());
        base.CloseUndoGroup();
    };
    // Index order is part of the comparison, as are name, position and validity; heights are left
    // out, since every point here has plan validity only.
    const auto state = [](KxProject& base) {
        QStringList points;
        for (std::int64_t i = 0; i < base.GetPointCount(); ++i) {
            const KxPoint3D p = base.GetPoint3D(i);
            points << QStringLiteral("%1 %2 %3 %4")
                          .arg(base.GetPointName(i, 0))
                          .arg(p.x)
                          .arg(p.y)
                          .arg(base.GetPointValidity(i));
        }
        return points;
    };
    KxTestProject mergedProject, singleProject;
    KxProject& merged = *mergedProject;
    KxProject& single = *singleProject;
    start(merged);
    start(single);
    const QStringList before = state(merged);
    KxMultiPtMerge merge(merged, KxFeedback::Silent());
    for (const Entry& e : entries)
        AddNew(merge.NewPoints(), e.name, 3, e.x, e.y, 0);
    ASSERT_EQ(merge.ApplyNewArray(), 1);
    int mode = 0;
    single.StartUndoGroup(0, 0);
    for (const Entry& e : entries) {
        const QString name = QString::fromUtf16(e.name);
        // The plain loop knows no tolerance, so the decision the merge takes for E2 is made by
        // hand: 0.01 m off, hence the existing position.
        const bool kept = name == QLatin1String("E2"); // within the tolerance: the existing position
        single.AddTaskPoint(name, kept ? KxPoint3D(200, 200, 0) : KxPoint3D(e.x, e.y, 0), 3, tag_OBJINFO(), &mode,
                            KxFeedback::Silent());
    }
    single.CloseUndoGroup();
    EXPECT_EQ(state(merged), state(single));
    EXPECT_EQ(state(merged).count(), 6) << state(merged).join(u'\n').toStdString();
    // A single undo must restore the starting state, whatever number of hand-overs the repeated
    // names caused.
    mergedProject.Undo();
    EXPECT_EQ(state(merged), before);
}

/// The check after the load places the new point of height only and the one the project held beside the located
/// points, inside the take-over's group: one undo takes back the new point and the place of the old one.
TEST(KxMultiPtMerge, TheCheckAfterTheLoadPlacesHeightPointsInsideTheGroup)
{
    MergeFixture f;
    // Four located points form a square from (1000, 5000) to (1100, 5100); i % 2 steps east and i
    // / 2 steps north.
    for (int i = 0; i < 4; ++i)
        f.project.Add(QString::number(i + 1), 7, 1000.0 + 100.0 * (i % 2), 5000.0 + 100.0 * (i / 2), 100.0);
    f.project.Add(QStringLiteral("H1"), 4, 0.0, 0.0, 50.0);
    AddNew(f.merge.NewPoints(), u"H2", 4, 0.0, 0.0, 51.0);
    AddNew(f.merge.NewPoints(), u"N1", 7, 1050.0, 5050.0, 100.0);
    ASSERT_EQ(f.merge.ApplyNewArray(), 1);
    EXPECT_EQ(f.project.placed, 2);
    for (const char* name : {"H1", "H2"}) {
        tagPTITEM p;
        // Read from the store, because GetPoint3D hides x and y of a height-only point behind
        // 1e100.
        f.project.store.GetPoint(f.project.GetPointIndex(QString::fromLatin1(name), nullptr), &p);
        EXPECT_GT(p.x, 800.0) << name << " placed in the grid beside the located points";
        EXPECT_LT(p.x, 1200.0) << name;
        EXPECT_GT(p.y, 4900.0) << name;
        // Being placed must not turn the point into a located one: only the height bit stays set.
        EXPECT_EQ(p.validity & 7, 4u) << name;
    }
    EXPECT_EQ(f.Position(QStringLiteral("N1")), QPointF(1050.0, 5050.0));
    f.project.GetUndoMemory()->Undo();
    EXPECT_EQ(f.project.GetPointCount(), 5);
    tagPTITEM h1;
    f.project.store.GetPoint(f.project.GetPointIndex(QStringLiteral("H1"), nullptr), &h1);
    // H1 was in the project before the take-over, so undo has to move it back to where it was
    // instead of deleting it.
    EXPECT_EQ(h1.x, 0.0);
    EXPECT_EQ(h1.y, 0.0);
    EXPECT_FALSE(f.project.GetUndoMemory()->CanUndo()) << "one group";
}
