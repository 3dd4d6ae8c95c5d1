// The plan task dialog offscreen on a small project: a new plan proposes extent, scale and name and draws the ticked
// kinds into the drawing document at OK, then ends; nothing ticked keeps it open with the message; an extended plan
// reads its extent back from the sheet and keeps the sheet's name.

#include "KxCoorTestSupport.h"

#include "document/KxDrawDoc.h"
#include "files/KxPersistence.h"
#include "plangen/KxPlanTexts.h"
#include "plangen/ui/KxPlanDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxplandialogtest
{
class PlanTaskView : public kxw::Wnd
{
public:
    int ends = 0;
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded()
    {
        ++ends;
        return 0;
    }
    KXW_DECLARE_MAP();
};

KXW_MAP(PlanTaskView, kxw::Wnd)
    .on(kxm::TaskDraw, &PlanTaskView::OnTaskDraw)
    .on(kxm::TaskEnded, &PlanTaskView::OnTaskEnded);

class KxPlanDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
        // 500 m x 300 m of points: the proposal is 1 : 750 once the box is grown.
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), 0.0, 0.0, 1.0, 7, QStringLiteral("PLGDLG"), {}},
                                        {QStringLiteral("2"), 480.0, 280.0, 2.0, 7, QStringLiteral("PLGDLG"), {}},
                                        {QStringLiteral("3"), 240.0, 140.0, 3.0, 7, QStringLiteral("PLGDLG"), {}}});
    }
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    PlanTaskView view;
    KxCoorBase project;
    KxDrawDoc doc;
    KxRecordingFeedback feedback;
};
} // namespace kxplandialogtest

using kxplandialogtest::KxPlanDialogTest;

TEST_F(KxPlanDialogTest, ANewPlanProposesItsExtentAndDrawsTheTickedKinds)
{
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    const KxPlanGeometry proposed = KxPlanDialog::ProposeGeometry(project);
    EXPECT_NEAR(dialog->GetGeometry().x0, proposed.x0, 1e-12);
    EXPECT_NEAR(dialog->GetGeometry().width, proposed.width, 1e-12);
    EXPECT_EQ(ui.text(KxPlanDialog::kNameId), proposed.NameProposal());
    EXPECT_EQ(ui.text(KxPlanDialog::kScaleText), proposed.ScaleText());
    if (ui.check(KxPlanDialog::kPointsCheck) != 1) ui.click(KxPlanDialog::kPointsCheck);
    EXPECT_EQ(ui.text(KxPlanDialog::kPointsSummary), QStringLiteral("3 Punkte (alle)"));
    EXPECT_TRUE(ui.enabled(KxPlanDialog::kPointsSummary));
    ui.click(KxPlanDialog::kCotesCheck);
    EXPECT_EQ(ui.text(KxPlanDialog::kCotesSummary), QString::fromUtf8("3 Höhen- / Tiefenkoten"));
    EXPECT_FALSE(ui.enabled(KxPlanDialog::kLinesCheck)); // the project has no polylines

    ui.click(IDOK);
    EXPECT_EQ(view.ends, 1);
    ASSERT_EQ(doc.GetSheetCount(-1), 1);
    EXPECT_EQ(dialog->GetDrawnSheet(), 0);
    EXPECT_EQ(doc.GetSheetName(0), proposed.NameProposal());
    EXPECT_GE(doc.GetSheet(0)->GetElementCount(nullptr, 1), 6); // three names, three spot heights
    // The run's end writes the plan settings.
    QString mask;
    app.GetPersist()->LoadKey(1, QStringLiteral("KxPlanDialog"), QStringLiteral("S_Mask"), &mask);
    EXPECT_EQ(mask.trimmed(), QStringLiteral("S_*"));
    delete dialog;
}

TEST_F(KxPlanDialogTest, NothingTickedKeepsTheDialogOpen)
{
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    if (ui.check(KxPlanDialog::kPointsCheck) == 1) ui.click(KxPlanDialog::kPointsCheck);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("PlanDlg"));
    EXPECT_EQ(view.ends, 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
    ui.click(IDCANCEL);
    EXPECT_EQ(view.ends, 1);
    delete dialog;
}

TEST_F(KxPlanDialogTest, AnExtendedPlanReadsItsSheetBack)
{
    const KxPlanGeometry made{-10.0, -20.0, 300.0, 200.0, 50.0, 0.002};
    const auto params = made.SheetParams();
    ASSERT_NE(doc.StartSheet(params.data(), 0, kSheetSitePlan, QStringLiteral("Bestand"), -1), nullptr);
    doc.GetSheet(-1)->AddSymbol(5, 1.0, 1.0, 0.3, 0.0);
    doc.EndSheet();
    ASSERT_EQ(doc.GetSheetCount(-1), 1);
    auto* dialog = new KxPlanDialog(&project, &view, 0, &doc);
    kxw::test::UiProbe ui(dialog);
    EXPECT_NEAR(dialog->GetGeometry().scale, 0.002, 1e-12);
    EXPECT_NEAR(dialog->GetGeometry().rotation, 50.0, 1e-9);
    EXPECT_NEAR(dialog->GetGeometry().x0, -10.0, 1e-9);
    EXPECT_EQ(ui.text(KxPlanDialog::kNameId), QStringLiteral("Bestand"));
    ui.click(IDCANCEL);
    EXPECT_EQ(view.ends, 1);
    EXPECT_EQ(doc.GetSheetName(0), QStringLiteral("Bestand"));
    delete dialog;
}
