// The click tasks on a 3 x 3 grid of 10 m squares cut south-west to north-east: forcing an edge between clicked
// points (a project point 0.8 m from a model point stands for it, the start point clicked twice keeps the task
// waiting) and swapping diagonals (breaklines refused with their message, the active line swapped at once); the
// run of either task is one undo step however it ends, and a run without a change leaves none.

#include "KxDtmLineTaskFixture.h"
#include "linetasks/ui/KxDiagonaleDialog.h"
#include "linetasks/ui/KxSetLineDialog.h"

#include <gtest/gtest.h>

namespace kxdtmclicktaskstest
{
const std::vector<KxDtmLineTaskPoint> kGridPoints{{"G1", 0, 0},   {"G2", 10, 0},  {"G3", 20, 0},
                                                  {"G4", 0, 10},  {"G5", 10, 10}, {"G6", 20, 10},
                                                  {"G7", 0, 20},  {"G8", 10, 20}, {"G9", 20, 20}};
const std::vector<std::array<int, 3>> kGridTriangles{{0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4},
                                                     {3, 4, 7}, {3, 7, 6}, {4, 5, 8}, {4, 8, 7}};

class KxDtmClickTasksTest : public KxDtmLineTaskFixture
{
protected:
    void Build(const std::map<std::pair<QString, QString>, std::int64_t>& infos = {})
    {
        ASSERT_TRUE(project.Build(kGridPoints, kGridTriangles, infos));
        before = project.Lines();
    }
    /// Ends the running task as ESC does and lets the host delete it.
    void End()
    {
        host.task->Close();
        Settle();
    }
    std::int64_t Row(const char* a, const char* b) const
    {
        return project.RowOf(QString::fromUtf8(a), QString::fromUtf8(b));
    }
    std::int64_t Store(const char* name) const { return project.Index(QString::fromUtf8(name)); }

    std::vector<std::int64_t> before;
};

TEST_F(KxDtmClickTasksTest, AProjectPointNearAModelPointStandsForItAndTheEdgeIsForced)
{
    Build();
    project.Add(QStringLiteral("P"), 10.8, 10.0, 100.0);
    project.Add(QStringLiteral("Far"), 15.0, 15.0, 100.0);
    auto* task = Start<KxSetLineDialog>();
    EXPECT_EQ(task->GetResult(), QStringLiteral("Startpunkt anklicken / Ende = ESC"));
    EXPECT_EQ(task->IsHidden(), 1);
    EXPECT_FALSE(task->IsWindowVisible());
    EXPECT_EQ(task->CatchPoint(Store("Far")), 0);
    EXPECT_EQ(task->StartPoint(), 0);
    ASSERT_EQ(task->CatchPoint(Store("P")), 1);
    EXPECT_EQ(task->StartPoint(), project.points.DtmSubset().GetIndex(Store("G5")) + 1);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Endpunkt anklicken"));
    ASSERT_EQ(Row("G3", "G5"), -1);
    EXPECT_EQ(task->CatchPoint(Store("G3")), 1);
    EXPECT_GE(Row("G3", "G5"), 0);
    EXPECT_EQ(Row("G2", "G6"), -1);
    EXPECT_EQ(task->StartPoint(), 0);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Startpunkt anklicken / Ende = ESC"));
}

TEST_F(KxDtmClickTasksTest, ClickingTheStartPointTwiceKeepsWaitingForTheEndPoint)
{
    Build();
    auto* task = Start<KxSetLineDialog>();
    ASSERT_EQ(task->CatchPoint(Store("G5")), 1);
    const std::int64_t start = task->StartPoint();
    EXPECT_EQ(task->CatchPoint(Store("G5")), 1);
    EXPECT_EQ(task->StartPoint(), start);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Endpunkt anklicken"));
    EXPECT_EQ(project.Lines(), before);
    End();
    EXPECT_FALSE(project.undo.CanUndo());
}

TEST_F(KxDtmClickTasksTest, TheEdgesOfARunUndoInOneStep)
{
    Build();
    auto* task = Start<KxSetLineDialog>();
    for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{{"G5", "G3"}, {"G4", "G2"}}) {
        task->CatchPoint(Store(a));
        task->CatchPoint(Store(b));
    }
    ASSERT_GE(Row("G2", "G4"), 0);
    ASSERT_GE(Row("G3", "G5"), 0);
    End();
    EXPECT_TRUE(host.ended);
    project.undo.Undo();
    EXPECT_EQ(project.Lines(), before);
    EXPECT_FALSE(project.undo.CanUndo());
}

TEST_F(KxDtmClickTasksTest, FiveSwapsUndoInOneStepAlsoWhenTheHostDeletesTheTask)
{
    Build();
    auto* task = Start<KxDiagonaleDialog>();
    EXPECT_EQ(task->GetResult(), QStringLiteral("Zu tauschende Diagonale anklicken / Ende = ESC"));
    EXPECT_FALSE(task->IsWindowVisible());
    // The four diagonals, then the first one back: five swaps.
    EXPECT_EQ(task->CatchCoords(5.0, 5.0, 0.5, 1), 1);
    EXPECT_GE(Row("G2", "G4"), 0);
    EXPECT_EQ(task->SwapDiagonal(Row("G2", "G6")), 1);
    EXPECT_EQ(task->SwapDiagonal(Row("G4", "G8")), 1);
    EXPECT_EQ(task->SwapDiagonal(Row("G5", "G9")), 1);
    EXPECT_EQ(task->SwapDiagonal(Row("G2", "G4")), 1);
    EXPECT_EQ(task->CatchCoords(5.0, 5.0, 0.5, 0), 0);
    ASSERT_NE(project.Lines(), before);
    delete host.task;
    host.task = nullptr;
    EXPECT_FALSE(host.ended);
    project.undo.Undo();
    EXPECT_EQ(project.Lines(), before);
    EXPECT_FALSE(project.undo.CanUndo());
}

TEST_F(KxDtmClickTasksTest, TheActiveLineIsSwappedAtOnceAndABreaklineIsRefused)
{
    const QString g1 = QStringLiteral("G1"), g5 = QStringLiteral("G5");
    Build({{{g1, g5}, KxDtmCore::kBreakLine}});
    project.activeKind = 2;
    project.active = Row("G2", "G6");
    Start<KxDiagonaleDialog>();
    EXPECT_EQ(Row("G2", "G6"), -1);
    EXPECT_GE(Row("G3", "G5"), 0);
    EXPECT_TRUE(modal.boxes().isEmpty());
    End();

    const std::vector<std::int64_t> swapped = project.Lines();
    project.active = Row("G1", "G5");
    modal.onBoxContaining(QStringLiteral("Die Diagonale kann nicht getauscht werden"), 1);
    auto* task = Start<KxDiagonaleDialog>();
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(project.Lines(), swapped);
    // A hidden line is refused as well.
    project.Dtm()->GetDtmBase()->SetLineInfo(Row("G4", "G8") + 1, KxDtmCore::kOutside);
    modal.onBoxContaining(QStringLiteral("Die Diagonale kann nicht getauscht werden"), 1);
    EXPECT_EQ(task->SwapDiagonal(Row("G4", "G8")), 0);
    EXPECT_EQ(modal.boxes().size(), 2);
}
} // namespace kxdtmclicktaskstest
