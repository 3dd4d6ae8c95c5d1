// The plan-and-height task on real projects: the pairs with both positions fitted in plan, those with both heights in
// height, each part in its own list with its own weights and its own "&Neu berechnen"; OK waits for both parts and
// moves every point of the project in plan and height in one undo group.

#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "ctrltrans/ui/KxTrans2DhDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"

#include <gtest/gtest.h>

namespace kxtrans2dhdialogtest
{
struct Named
{
    const char* name;
    double x, y, z;
    std::uint32_t sourceValidity, targetValidity;
};

class KxTrans2DhDialogTest : public kxpointdialogtest::TransTaskTest<KxTrans2DhDialog, 3>
{
protected:
    /// The true transformation: turned by 100 gon, (x, y, z) -> (1000 + y, 2000 - x, z + 2.5).
    static KxPoint3D TrueImage(const KxPoint3D& p) { return KxPoint3D(1000 + p.y, 2000 - p.x, p.z + 2.5); }
    void Fill()
    {
        // H has a height but no position in the target, P a position but no height there.
        for (const Named& p : {Named{"A", 0, 0, 10, 7, 7}, Named{"B", 100, 0, 11, 7, 7}, Named{"C", 0, 100, 12, 7, 7},
                               Named{"D", 100, 100, 13, 7, 7}, Named{"H", 50, 50, 14, 7, 4}, Named{"P", 60, 20, 15, 7, 3}}) {
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, p.z, p.sourceValidity);
            const KxPoint3D t = TrueImage(KxPoint3D(p.x, p.y, p.z));
            kxpointdialogtest::AddPoint(*target, p.name, t.x, t.y, t.z, p.targetValidity);
        }
        kxpointdialogtest::AddPoint(*project, "X", 30, 70, 20, 7);
    }
    static QStringList Names(KxListCtrl* list)
    {
        QStringList names;
        for (int row = 0; row < list->GetItemCount(); ++row)
            names << list->GetItemText(row, 0).trimmed();
        return names;
    }
};

TEST_F(KxTrans2DhDialogTest, EachPartListsItsPairsAndOkMovesPlanAndHeightInOneUndoGroup)
{
    Fill();
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_EQ(Names(dialog->GetList()), (QStringList{"A", "B", "C", "D", "P"})) << "pairs with both positions";
    EXPECT_EQ(Names(dialog->GetHeightList()), (QStringList{"A", "B", "C", "D", "H"})) << "pairs with both heights";
    const KxPoint3D x = PointOf("X");
    Click(IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const KxPoint3D expected = TrueImage(x), moved = PointOf("X");
    EXPECT_NEAR(moved.x, expected.x, 1e-6);
    EXPECT_NEAR(moved.y, expected.y, 1e-6);
    EXPECT_NEAR(moved.z, expected.z, 1e-6);
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Trans.Helmert2DH")));
    ASSERT_EQ(project->CanUndo(), 1);
    project->Undo();
    EXPECT_NEAR(PointOf("X").z, x.z, 1e-9);
    EXPECT_NEAR(PointOf("X").x, x.x, 1e-9);
    EXPECT_EQ(project->CanUndo(), 0) << "the whole transformation was one group";
}

TEST_F(KxTrans2DhDialogTest, AHeightWeightChangedLeavesThePlanPartFitted)
{
    Fill();
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    const kxw::LPARAM heightList = dialog->GetHeightList()->GetSafeHwnd().toLParam();
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{4, 0, 1, false}.encode(), heightList);
    EXPECT_LT(dialog->GetHeightWeights()[4], -1e-6);
    EXPECT_TRUE(dialog->IsPlanFitted());
    EXPECT_FALSE(dialog->IsHeightFitted());
    EXPECT_FALSE(Enabled(KxTrans2DhDialog::kPlanCompute));
    EXPECT_TRUE(Enabled(KxTrans2DhDialog::kHeightCompute));
    EXPECT_FALSE(Enabled(IDOK)) << "OK waits for both parts";
    Click(KxTrans2DhDialog::kHeightCompute);
    EXPECT_TRUE(dialog->IsComputed());
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_FALSE(Enabled(KxTrans2DhDialog::kHeightCompute));
}

TEST_F(KxTrans2DhDialogTest, LettersInTheGivenHeightScaleAreRefusedAndThePartStaysUnfitted)
{
    Fill();
    Start();
    Click(KxTrans2DhDialog::kHeightGiven);
    kxpointdialogtest::Type(*dialog, KxTrans2DhDialog::kHeightScaleEntered, QStringLiteral("1.O"));
    Click(KxTrans2DhDialog::kHeightCompute);
    EXPECT_FALSE(dialog->IsHeightFitted()) << "no height scale of 1 read from the letters";
    EXPECT_EQ(feedback.Messages(), QStringList{kxw::DataExchange::MsgNumber()});
    EXPECT_TRUE(dialog->IsPlanFitted());
    kxpointdialogtest::Type(*dialog, KxTrans2DhDialog::kHeightScaleEntered, QStringLiteral("1"));
    Click(KxTrans2DhDialog::kHeightCompute);
    EXPECT_TRUE(dialog->IsComputed());
}
} // namespace kxtrans2dhdialogtest
