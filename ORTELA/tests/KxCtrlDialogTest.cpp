// The control-point coordinate import on real projects: the project's points take the coordinates of the same-named
// points of a second project as their plan and height rows are ticked - after a control-point task exactly the rows
// of the index block it posted, else the rows up to the deviation limit - in one undo group on OK.

#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "ctrltrans/ui/KxCtrlDialog.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

namespace kxctrldialogtest
{
class KxCtrlDialogTest : public kxpointdialogtest::TransTaskTest<KxCtrlDialog, 0>
{
protected:
    void SetUp() override
    {
        TransTaskTest::SetUp();
        // A is 2.2 cm off in plan and 3 cm in height, B 10 cm in plan; C has no height in the project.
        kxpointdialogtest::AddPoint(*project, "A", 0, 0, 10, 7);
        kxpointdialogtest::AddPoint(*project, "B", 100, 0, 11, 7);
        kxpointdialogtest::AddPoint(*project, "C", 0, 100, 0, 3);
        kxpointdialogtest::AddPoint(*target, "A", 0.02, 0.01, 10.03, 7);
        kxpointdialogtest::AddPoint(*target, "B", 100.1, 0, 11, 7);
        kxpointdialogtest::AddPoint(*target, "C", 0, 100, 12, 7);
    }
    /// Starts the import as the main frame does, with the index block of a task (empty: none).
    void StartImport(const std::vector<std::int64_t>& block)
    {
        auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(1));
        ASSERT_NE(geo, nullptr);
        KxTaskCall call;
        call.function = QStringLiteral("RunReplPointsDialog");
        call.project = project.get();
        call.second = target.get();
        call.view = &host;
        if (!block.empty()) {
            auto indices = std::make_shared<KxIntArray>();
            for (const std::int64_t value : block)
                indices->Add(value);
            call.indices = indices;
        }
        host.task = geo->RunTask(call);
        dialog = dynamic_cast<KxCtrlDialog*>(host.task);
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(feedback);
    }
    static QStringList Ticked(KxListCtrl* list)
    {
        QStringList names;
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetCheck(row)) names << list->GetItemText(row, 0).trimmed();
        return names;
    }
    std::int64_t SecondIndex(const char* name) const
    {
        return target->GetPointIndex(QString::fromLatin1(name), nullptr);
    }
};

TEST_F(KxCtrlDialogTest, WithoutABlockTheRowsUpToTheLargestDeviationAreTickedAndOkTakesThemOver)
{
    StartImport({});
    EXPECT_EQ(Ticked(dialog->GetList(false)), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Ticked(dialog->GetList(true)), (QStringList{"A", "B"})) << "C has no height to compare";
    EXPECT_EQ(kxpointdialogtest::Text(*dialog, KxCtrlDialog::kPlanLimit), QStringLiteral("Maximale Abweichung 0.100 m."));
    // C's height row is ticked by hand: the point gains its height.
    dialog->GetList(true)->SetCheck(2, 1);
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{2, 1, 1, false}.encode(),
                        dialog->GetList(true)->GetSafeHwnd().toLParam());
    Click(IDOK);
    EXPECT_NEAR(PointOf("A").x, 0.02, 1e-12);
    EXPECT_NEAR(PointOf("A").z, 10.03, 1e-12);
    EXPECT_NEAR(PointOf("B").x, 100.1, 1e-12);
    EXPECT_EQ(project->GetPointValidity(project->GetPointIndex(QStringLiteral("C"), nullptr)) & 7u, 7u);
    EXPECT_NEAR(PointOf("C").z, 12, 1e-12);
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Trans.ReplacePoints3")));
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Trans.ReplacePoints4")));
    ASSERT_EQ(project->CanUndo(), 1);
    project->Undo();
    EXPECT_NEAR(PointOf("A").x, 0.0, 1e-12);
    EXPECT_NEAR(PointOf("B").x, 100.0, 1e-12);
    EXPECT_EQ(project->CanUndo(), 0) << "one group";
}

TEST_F(KxCtrlDialogTest, TheBlockOfATaskTicksExactlyItsRows)
{
    // One plan entry (A) and one height entry (B), whatever their deviations.
    StartImport({1, 1, SecondIndex("A"), SecondIndex("B")});
    EXPECT_EQ(Ticked(dialog->GetList(false)), QStringList{"A"});
    EXPECT_EQ(Ticked(dialog->GetList(true)), QStringList{"B"});
    Click(IDOK);
    EXPECT_NEAR(PointOf("A").x, 0.02, 1e-12);
    EXPECT_NEAR(PointOf("A").z, 10.0, 1e-12) << "A's height row was not ticked";
    EXPECT_NEAR(PointOf("B").x, 100.0, 1e-12) << "B's plan row was not ticked";
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Trans.ReplacePoints2")));
}

TEST_F(KxCtrlDialogTest, APreselectionLimitTicksTheRowsUpToIt)
{
    StartImport({});
    kxw::test::ModalDriver modal;
    modal.onModal(2030, [](kxw::test::UiProbe& ask) {
        ask.type(2031, QStringLiteral("0.05"));
        ask.click(IDOK);
    });
    Click(KxCtrlDialog::kPlanPreselect);
    EXPECT_EQ(Ticked(dialog->GetList(false)), (QStringList{"A", "C"})) << "A is 2.2 cm off, B 10 cm, C 0";
    EXPECT_EQ(kxpointdialogtest::Text(*dialog, KxCtrlDialog::kPlanLimit), QStringLiteral("Maximale Abweichung 0.05 m."));
    EXPECT_EQ(Ticked(dialog->GetList(true)), (QStringList{"A", "B"})) << "the height page keeps its own limit";
}

TEST_F(KxCtrlDialogTest, LettersAsAPreselectionLimitAreRefusedAndTheTicksStay)
{
    StartImport({});
    kxw::test::ModalDriver modal;
    modal.onModal(2030, [](kxw::test::UiProbe& ask) {
        ask.type(2031, QStringLiteral("O.05"));
        ask.click(IDOK);
    });
    Click(KxCtrlDialog::kPlanPreselect);
    EXPECT_EQ(feedback.Messages(), QStringList{kxw::DataExchange::MsgNumber()});
    EXPECT_EQ(Ticked(dialog->GetList(false)), (QStringList{"A", "B", "C"})) << "not unticked by a limit of 0";
    EXPECT_EQ(kxpointdialogtest::Text(*dialog, KxCtrlDialog::kPlanLimit),
              QStringLiteral("Maximale Abweichung 0.100 m."));
}

TEST_F(KxCtrlDialogTest, NothingToChangeSaysSo)
{
    StartImport({});
    for (const bool height : {false, true}) {
        KxListCtrl* list = dialog->GetList(height);
        for (int row = 0; row < list->GetItemCount(); ++row) {
            list->SetCheck(row, 0);
            dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{row, 0, 1, false}.encode(),
                                list->GetSafeHwnd().toLParam());
        }
    }
    Click(IDOK);
    EXPECT_EQ(project->CanUndo(), 0);
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().last().question.textId, 1004u);
}
} // namespace kxctrldialogtest
