// KxGpsCorrectTask: corrections change only the working copy; applying replaces the corrected stations of the
// project's GNSS data in one undo group that one undo reverts, keeps the stations' own records (a position the copy
// got for drawing stays out), replaces nothing for a correction that left the baseline as it was, and applies
// nothing when a station keeps a rover of its own name. A station without any WGS position is refused with 21513.

#include "gps/KxGpsCorrectTask.h"

#include "KxObsTestPoints.h"
#include "KxUtmTestDatum.h"
#include "api/KxDatum.h"
#include "gps/KxGpsData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxgpscorrecttasktest
{
KxGpsTarget CorrectTaskBaseline(const char* name, double dx, double dy, double dz)
{
    KxGpsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxGpsVector | kxGpsHeights;
    t.d[0] = dx, t.d[1] = dy, t.d[2] = dz;
    t.heights[0] = 1.5, t.heights[1] = 1.8;
    return t;
}

struct CorrectTaskFixture
{
    CorrectTaskFixture()
    {
        SetUtmTestDatum(datum);
        points.datum = &datum;
        // A: a project point with all coordinates; B only in plan; C and D are rovers of no point.
        KxGpsStation a(&points, {QStringLiteral("A"), {}, 0, 0, 0, 0});
        a.InsertTarget(0, CorrectTaskBaseline("C", -611.690415, 725.959628, 403.048228));
        KxGpsStation b(&points, {QStringLiteral("B"), {}, 0, 0, 0, 0});
        b.InsertTarget(0, CorrectTaskBaseline("D", 10, 20, 30));
        data.ReplaceStation(-1, b, -1, false);
        data.ReplaceStation(-1, a, -1, false);
        data.SortStations();
        data.AssignIndices();
    }
    KxDatum datum;
    KxObsTestPoints points{{{QStringLiteral("A"), -1, 32512345.678, 5712100.000, 150.000},
                            {QStringLiteral("B"), -1, 32512000.0, 5712000.0, 1e100}}};
    KxGpsDataUndo undo;
    KxGpsData data{&points, &undo};
    KxRecordingFeedback feedback;
};

TEST(KxGpsCorrectTask, CorrectionsStayInTheCopyUntilAppliedAsOneUndoGroup)
{
    CorrectTaskFixture f;
    KxGpsCorrectTask task(f.data, nullptr);
    const double vector[3] = {-611.6, 725.9, 403.1};
    task.Correct(0, 0, vector, 1.6, 1.8);
    EXPECT_TRUE(task.IsChanged());
    EXPECT_EQ(f.data.GetStation(0)->GetTargetPtr(0).d[0], -611.690415) << "the project's data are untouched";
    EXPECT_EQ(task.Target(0, 0)->d[2], 403.1);
    EXPECT_EQ(task.Target(0, 0)->heights[0], 1.6);
    EXPECT_EQ(task.Target(0, 0)->flags, kxGpsVector | kxGpsHeights) << "the other fields stay";
    EXPECT_EQ(task.Target(0, 0)->name, QStringLiteral("C"));
    EXPECT_EQ(task.Target(0, 1), nullptr);

    ASSERT_TRUE(task.Apply(f.feedback));
    const KxGpsStation& a = *f.data.GetStation(0);
    EXPECT_EQ(a.GetName(), QStringLiteral("A"));
    EXPECT_EQ(a.GetTargetPtr(0).d[1], 725.9);
    EXPECT_EQ(a.GetTargetPtr(0).heights[0], 1.6);
    EXPECT_FALSE(a.IsKnown()) << "the position the copy got for drawing is not stored";
    ASSERT_EQ(f.undo.GetCount(), 1u) << "only the corrected station is replaced";
    EXPECT_TRUE(f.data.GetModified());

    std::vector<KxGpsUndoRecord> taken, redo;
    ASSERT_TRUE(f.data.UndoGroup(f.undo.GetLastGroup(), taken, redo));
    EXPECT_EQ(f.data.GetStation(0)->GetTargetPtr(0).d[0], -611.690415);
    EXPECT_EQ(f.data.GetStation(0)->GetTargetPtr(0).heights[0], 1.5);
}

TEST(KxGpsCorrectTask, ACorrectionThatChangesNothingReplacesNoStation)
{
    CorrectTaskFixture f;
    KxGpsCorrectTask task(f.data, nullptr);
    const KxGpsTarget stored = *task.Target(1, 0);
    task.Correct(1, 0, stored.d, stored.heights[0], stored.heights[1]);
    EXPECT_TRUE(task.IsChanged()) << "Übernehmen is offered all the same";
    ASSERT_TRUE(task.Apply(f.feedback));
    EXPECT_EQ(f.undo.GetCount(), 0u);
    EXPECT_TRUE(f.data.IsSorted());
}

TEST(KxGpsCorrectTask, ARoverOfTheStationsOwnNameAppliesNothing)
{
    CorrectTaskFixture f;
    KxGpsCorrectTask task(f.data, nullptr);
    const double vector[3] = {1, 2, 3};
    task.Correct(1, 0, vector, 1.5, 1.8);
    // A rover "b" binds to the point B under the project's name rule and then bears the station's own name.
    task.Work().GetStationPtr(1)->InsertTarget(1, CorrectTaskBaseline("b", 1, 1, 1));
    EXPECT_FALSE(task.Apply(f.feedback));
    EXPECT_EQ(f.undo.GetCount(), 0u);
    EXPECT_EQ(f.data.GetStation(1)->GetTargetPtr(0).d[0], 10);
    EXPECT_FALSE(f.feedback.Notes().isEmpty());
}

TEST(KxGpsCorrectTask, TheStationsPositionComesFromItsPointOrIsRefused)
{
    CorrectTaskFixture f;
    KxGpsCorrectTask task(f.data, nullptr);
    double wgs[3];
    ASSERT_TRUE(task.StationWgsPos(0, 0, wgs, f.feedback));
    EXPECT_NEAR(wgs[0], 3922656.854286, 1e-4) << "cct of the point A (correct/oracle.txt)";
    EXPECT_NEAR(wgs[1], 633792.658599, 1e-4);
    EXPECT_NEAR(wgs[2], 4972622.217611, 1e-4);
    EXPECT_TRUE(f.feedback.Questions().isEmpty());
    EXPECT_FALSE(task.StationWgsPos(1, 0, wgs, f.feedback)) << "B has no height, D is no point";
    ASSERT_EQ(f.feedback.Questions().size(), 1);
    EXPECT_EQ(f.feedback.Questions()[0].question.textId, KxGpsCorrectTask::kNoPositionText);
    EXPECT_EQ(f.feedback.Questions()[0].question.module, QStringLiteral("GpsDlgs"));
    EXPECT_TRUE(f.feedback.Messages()[0].startsWith(QStringLiteral("Diese Basislinie kann nicht korrigiert werden")));
}
TEST(KxGpsCorrectTask, PositionsTheCopyGotForDrawingAreNotApplied)
{
    CorrectTaskFixture f;
    // The network build places B, whose point has no height, for the drawing of the copy.
    f.data.SetWgsNetBuilder([](const KxGpsData&, bool, int, KxGpsData::WgsPositions& out) {
        out.insert(QStringLiteral("B"), {3922656.0, 633792.0, 4972622.0});
        return true;
    });
    KxGpsCorrectTask task(f.data, nullptr);
    ASSERT_TRUE(task.Work().GetStation(1)->IsKnown());
    const double vector[3] = {11, 21, 31};
    task.Correct(1, 0, vector, 1.5, 1.8);
    ASSERT_TRUE(task.Apply(f.feedback));
    const KxGpsStation& b = *f.data.GetStation(1);
    EXPECT_EQ(b.GetTargetPtr(0).d[0], 11);
    EXPECT_FALSE(b.IsKnown()) << "only the baselines were corrected";
}
} // namespace kxgpscorrecttasktest
