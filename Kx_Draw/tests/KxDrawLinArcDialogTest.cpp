// The rounding click task on a plan view: a click near the inner vertex of an open polyline rounds it in one undo
// step; clicks near its ends or beside every element beep and change nothing; an element of a locked layer is
// refused with its message; a right click ends the task.

#include "elements/ui/KxDrawLinArcDialog.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>

namespace kxdrawlinarcdialogtest
{
using D = KxDrawLinArcDialog;
using kxviewtest::KxPlanViewTest;

class KxDrawLinArcDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("Lageplan"));
        line = kxviewtest::RedLine(sheet, {{10.0, 10.0}, {20.0, 10.0}, {20.0, 20.0}});
        OpenView(sheet);
        view.m_pTaskDialog = D::Start(&view, sheet, feedback);
        task = dynamic_cast<D*>(view.m_pTaskDialog.get());
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxPlanViewTest::TearDown();
    }
    void Click(double x, double y) { task->CatchCoords(x, y, 0.2, 1, nullptr, 0.0, nullptr); }
    /// The last polyline of the sheet with its arc count.
    tagDRAWDESC* LastLine() const { return sheet->GetLastElement(); }

    KxRecordingFeedback feedback;
    kxw::RecordingBeep beep;
    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* line = nullptr;
    D* task = nullptr;
};

TEST_F(KxDrawLinArcDialogTest, InnerVertexIsRoundedInOneUndoStep)
{
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Klicken Sie auf den auszurundenden Linienpunkt / Ende = ESC"));
    const std::int64_t undo = sheet->GetUndoEventCount();
    Click(20.1, 10.1);
    EXPECT_EQ(task->GetArcsSet(), 1);
    EXPECT_EQ(beep.Count(), 0);
    EXPECT_GT(KxDrawBase::GetBulgeCount(LastLine()), 0);
    EXPECT_EQ(sheet->GetUndoEventCount(), undo + 1);
    EXPECT_EQ(sheet->IsLocked(), 1);
}

TEST_F(KxDrawLinArcDialogTest, EndsAndMissesBeep)
{
    ASSERT_NE(task, nullptr);
    const std::int64_t undo = sheet->GetUndoEventCount();
    for (const auto& [x, y] : {std::pair{10.1, 10.0}, std::pair{20.0, 19.9}, std::pair{60.0, 40.0}})
        Click(x, y);
    EXPECT_EQ(beep.Count(), 3);
    EXPECT_EQ(task->GetArcsSet(), 0);
    EXPECT_EQ(KxDrawBase::GetBulgeCount(line), 0);
    EXPECT_EQ(sheet->GetUndoEventCount(), undo);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxDrawLinArcDialogTest, LockedLayerIsRefusedAndRightClickEnds)
{
    ASSERT_NE(task, nullptr);
    line->pLayer->SetLock(1);
    Click(20.0, 10.0);
    line->pLayer->SetLock(0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().front(), QString::fromUtf8("Gesperrte Zeichenelemente (auf gesperrten Layern oder "
                                                             "aus Querprofilen) können nicht verändert werden."));
    EXPECT_EQ(KxDrawBase::GetBulgeCount(line), 0);
    task->CatchCoords(0.0, 0.0, 0.2, 3, nullptr, 0.0, nullptr);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
}
} // namespace kxdrawlinarcdialogtest
