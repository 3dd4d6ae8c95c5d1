// The plan section task: a sheet-cut table handed in offers "Blatt 1 (1 : 500)" and makes the section 200 m x 150 m
// at 1 : 500 (40 x 30 plan cm x 500 / 100), typing switches the chooser to "--Kein--" and the label to
// "Ausschnitt", plan centimetres follow the scale (10 cm at 1 : 500 are 50 m), a failed load leaves the chooser as it
// was, an extended plan is offered only cuts of its scale and rotation, and a section narrower than 0.1 m is
// refused with a message.

#include "KxClickToolTestSupport.h"

#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "plangen/ui/KxPlanRectDialog.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxplanrectdialogtest
{
class PlanRectDialog : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        host.Create(new QWidget);
        table = Write(QStringLiteral("CUTS.PA"),
                      "!---\r\nBlatt 1|500|1000.000|2000.000|0.0000|40.000|30.000|0.000|0.000|0.000|0.000|0|0\r\n"
                      "Blatt 2|1000|0.000|0.000|0.0000|10.000|10.000|0.000|0.000|0.000|0.000|0|0\r\n"
                      "Blatt 3|500|0.000|0.000|25.0000|10.000|10.000|0.000|0.000|0.000|0.000|0|0\r\n");
    }
    void TearDown() override
    {
        // A running task is the host's to delete, an ended one waits in `ended`.
        delete host.task;
        host.task = nullptr;
        host.DeleteEnded();
        dialog = nullptr;
        KxDataFoldersFixture::TearDown();
    }
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = folders.work + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    KxPlanRectDialog* Open(const QString& file, int index, int newPlan, double scale = 1000.0, double rotation = 0.0)
    {
        dialog = new KxPlanRectDialog(&host, &host, QPoint(0, 0), nullptr,
                                      KxPlanRectDialog::Extent{0, 0, 100, 100, rotation}, scale, file, index, newPlan);
        host.task = dialog;
        return dialog;
    }
    QStringList Entries() const
    {
        QStringList entries;
        auto* box = dialog->GetDlgItemAs<kxw::ComboBox>(KxPlanRectDialog::kCutBox);
        for (int i = 0; i < box->GetCount(); ++i)
            entries << box->GetLBText(i);
        return entries;
    }

    kxclicktest::ToolHost host;
    KxPlanRectDialog* dialog = nullptr;
    QString table;
    kxw::test::ModalDriver modal;
};

TEST_F(PlanRectDialog, AHandedTableOffersItsCutsAndTheChosenOneBecomesTheSection)
{
    Open(table, 0, 1);
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("Blatt 1 (1 : 500)"), QStringLiteral("Blatt 2 (1 : 1000)"),
                                      QStringLiteral("Blatt 3 (1 : 500)"), QStringLiteral("--Kein--")}));
    EXPECT_EQ(dialog->Label(), QStringLiteral("Blatt 1 (1 : 500)"));
    EXPECT_EQ(ui.check(KxPlanRectDialog::kPlanCmCheck), 1) << "plan centimetres by default";
    EXPECT_EQ(ui.text(KxPlanRectDialog::kScaleId), QStringLiteral("500"));
    EXPECT_EQ(ui.text(KxPlanRectDialog::kEastId), QStringLiteral("1000.000"));
    EXPECT_EQ(ui.text(KxPlanRectDialog::kWidthId), QStringLiteral("40.000"));
    EXPECT_EQ(ui.text(KxPlanRectDialog::kHeightId), QStringLiteral("30.000"));
    const auto corners = dialog->Corners();
    EXPECT_NEAR(corners[2].x, 1200.0, 1e-6);
    EXPECT_NEAR(corners[2].y, 2150.0, 1e-6);

    // Typing switches the chooser to "--Kein--" and the label to "Ausschnitt".
    ui.type(KxPlanRectDialog::kNorthId, QStringLiteral("2100"));
    EXPECT_EQ(dialog->GetDlgItemAs<kxw::ComboBox>(KxPlanRectDialog::kCutBox)->GetCurSel(), 3);
    EXPECT_EQ(dialog->Label(), QStringLiteral("Ausschnitt"));
    ui.click(IDOK);
    KxPlanRectDialog::Extent extent{};
    double scale = 0.0;
    ASSERT_EQ(dialog->GetResult(&extent, &scale), 1);
    EXPECT_DOUBLE_EQ(extent[1], 2100.0);
    EXPECT_DOUBLE_EQ(extent[2], 200.0);
    EXPECT_DOUBLE_EQ(extent[3], 150.0);
    EXPECT_DOUBLE_EQ(scale, 500.0);
    int index = -1;
    EXPECT_EQ(dialog->GetAreaFile(&index), table);
    EXPECT_EQ(index, 3);
}

TEST_F(PlanRectDialog, PlanCentimetresFollowTheScaleAndTheUnit)
{
    Open(QString(), -1, 1);
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.text(KxPlanRectDialog::kWidthId), QStringLiteral("10.000")) << "100 m at 1 : 1000";
    ui.type(KxPlanRectDialog::kScaleId, QStringLiteral("500"));
    EXPECT_EQ(ui.text(KxPlanRectDialog::kWidthId), QStringLiteral("20.000")) << "the section keeps its metres";
    ui.type(KxPlanRectDialog::kWidthId, QStringLiteral("10"));
    ui.click(KxPlanRectDialog::kPlanCmCheck);
    EXPECT_EQ(ui.text(KxPlanRectDialog::kWidthId), QStringLiteral("50.000")) << "10 cm at 1 : 500 are 50 m";
    ui.click(KxPlanRectDialog::kPlanCmCheck);
    EXPECT_EQ(ui.text(KxPlanRectDialog::kWidthId), QStringLiteral("10.000"));
    ui.click(IDOK);
    KxPlanRectDialog::Extent extent{};
    double scale = 0.0;
    ASSERT_EQ(dialog->GetResult(&extent, &scale), 1);
    EXPECT_DOUBLE_EQ(extent[2], 50.0);
}

TEST_F(PlanRectDialog, AFailedLoadLeavesTheChooserAndAFixedLayoutFiltersTheCuts)
{
    Open(table, -1, 0, 500.0, 0.0);
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("Blatt 1 (1 : 500)"), QStringLiteral("--Kein--")}))
        << "an extended plan keeps its scale and rotation";
    EXPECT_EQ(dialog->GetDlgItemAs<kxw::ComboBox>(KxPlanRectDialog::kCutBox)->GetCurSel(), 1)
        << "a negative index chooses the last entry";
    EXPECT_EQ(dialog->Label(), QStringLiteral("Ausschnitt"));
    EXPECT_FALSE(dialog->GetDlgItem(KxPlanRectDialog::kChooseFileId)->IsWindowEnabled());
    KxRecordingFeedback feedback;
    dialog->SetFeedback(&feedback);
    const QString five = Write(QStringLiteral("FUENF.TXT"), "[A]\r\n0 0\r\n1 0\r\n1 1\r\n0 1\r\n0 2\r\n");
    EXPECT_EQ(dialog->LoadCuts(five, true), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Es wurden zwar 1 Ausschnitte")));
    EXPECT_EQ(Entries().size(), 2) << "the chooser still shows the list it holds";
    EXPECT_EQ(dialog->GetCuts().size(), 1u);
    const QString corners = Write(QStringLiteral("ECKEN.TXT"), "[A]\r\n0 0\r\n100 0\r\n100 50\r\n0 50\r\n");
    EXPECT_EQ(dialog->LoadCuts(corners, true), 1);
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("A"), QStringLiteral("--Kein--")}));
    kxw::test::UiProbe ui(dialog);
    ui.click(KxPlanRectDialog::kPlanCmCheck);
    EXPECT_EQ(ui.text(KxPlanRectDialog::kWidthId), QStringLiteral("100.000"));
    EXPECT_EQ(ui.text(KxPlanRectDialog::kHeightId), QStringLiteral("50.000"));
    EXPECT_EQ(ui.text(KxPlanRectDialog::kScaleId), QStringLiteral("500")) << "a cut without scale keeps the plan's";
}

TEST_F(PlanRectDialog, ASectionNarrowerThanATenthOfAMetreIsRefused)
{
    Open(QString(), -1, 1);
    kxw::test::UiProbe ui(dialog);
    ui.type(KxPlanRectDialog::kWidthId, QStringLiteral("0.005")); // 5 cm at 1 : 1000 are 0.05 m
    modal.onAnyBox(1);
    ui.click(IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(host.endMessages, 0) << "the task stays";
    ui.type(KxPlanRectDialog::kWidthId, QStringLiteral("0.02"));
    ui.click(IDOK);
    EXPECT_EQ(host.endMessages, 1);
}
} // namespace kxplanrectdialogtest
