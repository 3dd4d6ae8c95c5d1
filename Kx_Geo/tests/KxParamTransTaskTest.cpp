// KxParamTransTask on a project of the project database: the chosen points in name order, the change of only the
// chosen points in one undo group, heights left alone by plane parameters, and report rows only for the points the
// parameters change.

#include "partrans/KxParamTransTask.h"

#include "KxParamTransFixture.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

class KxParamTransTaskTest : public KxParamTransFixture
{
protected:
    void SetUp() override
    {
        KxParamTransFixture::SetUp();
        AddPoint("30", 7, 100.0, 200.0, 50.0);
        AddPoint("10", 3, 10.0, 20.0);
        AddPoint("20", 4, 0.0, 0.0, 12.0);
        m_task.SetFeedback(&m_feedback);
    }
    static void Shift(KxTransformation& trans, double dx, double dy, double dz = 0.0)
    {
        const double params[8] = {dx, dy, dz, 1.0, 0.0, 0.0, 1.0, 1.0};
        trans.SetParams(params, 8);
    }
    KxParamTransTask m_task{m_project.get()};
};

TEST_F(KxParamTransTaskTest, ChoosesPointsInNameOrder)
{
    EXPECT_TRUE(m_task.ChosenPoints(KxParamTransTask::kActivePoint).empty());
    m_project.ActivateItem(0, Find("20"));
    EXPECT_EQ(m_task.ChosenPoints(KxParamTransTask::kActivePoint), std::vector<std::int64_t>{Find("20")});
    EXPECT_FALSE(m_task.HasSelection());
    m_project->SetPointSel(Find("30"), 1);
    m_project->SetPointSel(Find("10"), 1);
    EXPECT_TRUE(m_task.HasSelection());
    EXPECT_EQ(m_task.ChosenPoints(KxParamTransTask::kSelectedPoints),
              (std::vector<std::int64_t>{Find("10"), Find("30")}));
    EXPECT_EQ(m_task.ChosenPoints(KxParamTransTask::kAllPoints),
              (std::vector<std::int64_t>{Find("10"), Find("20"), Find("30")}));
}

TEST_F(KxParamTransTaskTest, ChangesOnlyTheSelectedPointsInOneUndoGroup)
{
    m_project->SetPointSel(Find("30"), 1);
    KxTransformation trans;
    Shift(trans, 1.0, 2.0, 3.0);
    const auto points = m_task.ChosenPoints(KxParamTransTask::kSelectedPoints);
    ASSERT_EQ(m_task.Apply(trans, KxParamTransTask::kSelectedPoints, points, false), 1);
    EXPECT_DOUBLE_EQ(At("30").x, 101.0);
    EXPECT_DOUBLE_EQ(At("30").y, 202.0);
    EXPECT_DOUBLE_EQ(At("30").z, 53.0);
    EXPECT_DOUBLE_EQ(At("10").x, 10.0);
    EXPECT_DOUBLE_EQ(At("20").z, 12.0);
    m_project.Undo();
    EXPECT_DOUBLE_EQ(At("30").x, 100.0);
    EXPECT_DOUBLE_EQ(At("30").z, 50.0);
}

TEST_F(KxParamTransTaskTest, AllPointsChangeTheirOwnComponentsOnly)
{
    KxTransformation trans;
    Shift(trans, 1.0, 2.0, 3.0);
    ASSERT_EQ(m_task.Apply(trans, KxParamTransTask::kAllPoints, {}, false), 1);
    EXPECT_DOUBLE_EQ(At("10").x, 11.0);
    EXPECT_DOUBLE_EQ(At("10").y, 22.0);
    EXPECT_EQ(m_project->GetPointValidity(Find("10")) & KxPointArray::kHeight, 0u);
    EXPECT_DOUBLE_EQ(At("20").z, 15.0);
    EXPECT_DOUBLE_EQ(At("30").z, 53.0);
    m_project.Undo();
    EXPECT_DOUBLE_EQ(At("10").x, 10.0);
    EXPECT_DOUBLE_EQ(At("20").z, 12.0);
}

TEST_F(KxParamTransTaskTest, ReportListsOnlyThePointsTheParametersChange)
{
    // A pure height shift changes the points with a height only.
    KxTransformation trans;
    Shift(trans, 0.0, 0.0, 3.0);
    m_task.ReportByParameters(Reports(), trans, m_task.ChosenPoints(KxParamTransTask::kAllPoints), false);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("\n  20 "))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("\n  30 "))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("\n  10 "))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("53.000"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("15.000"))) << list.toStdString();
}

TEST_F(KxParamTransTaskTest, IdentityReportsNoRow)
{
    KxTransformation identity;
    m_task.ReportByParameters(Reports(), identity, m_task.ChosenPoints(KxParamTransTask::kAllPoints), false);
    const QString list = ListText();
    for (const char* name : {"10", "20", "30"})
        EXPECT_FALSE(list.contains(QStringLiteral("\n  ") + QString::fromLatin1(name) + u' ')) << list.toStdString();
}

// A loaded set's residual interpolation adds its east and north values at the transformed position; with equal
// residuals at both control points every position gets them.
TEST_F(KxParamTransTaskTest, ResidualInterpolationCorrectsEastAndNorth)
{
    KxTransformation trans;
    Shift(trans, 1.0, 2.0, 3.0);
    ASSERT_EQ(trans.SetCollocation(2, 2, 1), 1);
    KxCollocation* residuals = trans.GetCollocation();
    residuals->SetCtrlPoint(KxPoint(0.0, 0.0), 0);
    residuals->SetCtrlPoint(KxPoint(500.0, 500.0), 1);
    for (std::int64_t i = 0; i < 2; ++i) {
        residuals->SetCtrlValue(0.05, i, 0);
        residuals->SetCtrlValue(-0.07, i, 1);
    }
    ASSERT_EQ(KxParamTransTask::HasResiduals(trans), 1);
    const KxPoint3D moved = KxParamTransTask::NewCoordinates(trans, 100.0, 200.0, 50.0, true);
    EXPECT_NEAR(moved.x, 101.05, 1e-12);
    EXPECT_NEAR(moved.y, 201.93, 1e-12);
    EXPECT_DOUBLE_EQ(moved.z, 53.0);
    ASSERT_EQ(
        m_task.Apply(trans, KxParamTransTask::kAllPoints, m_task.ChosenPoints(KxParamTransTask::kAllPoints), true), 1);
    EXPECT_NEAR(At("30").x, 101.05, 1e-9);
    EXPECT_NEAR(At("10").y, 21.93, 1e-9);
    EXPECT_DOUBLE_EQ(At("20").z, 15.0);
    m_project.Undo();
    EXPECT_DOUBLE_EQ(At("30").x, 100.0);
    EXPECT_DOUBLE_EQ(At("10").y, 20.0);
}
