// The difference-model and volume task offscreen: what it proposes with and without other open models (the plane at
// the middle of the model's range, the first other model, the controls of each mode), the volumes it lists against
// the plane and against another project's model, the detailed report that falls back to the standard one on the
// plane, a difference model without list, and disjoint models that are refused while the dialog stays open.
// Later model: z = 100 + 0.01 x + 0.02 y over the square 0..100 m (heights 100 to 103 m).

#include "tasks/ui/KxDiffModelDialog.h"
#include "KxDtmPlaneProjects.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "KxDtmVolumeReports.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxdiffmodeldialogtest
{
using D = KxDiffModelDialog;

// Each test gets a fresh fixture: SetUp installs the app in a temporary folder and opens the later
// model as `own`, the test adds other models to `open`, and Start builds a dialog over them. The
// tests then work the dialog through commands and read the outcome from `host`, `feedback` and
// `reports`.
class KxDiffModelDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        host.Create(new QWidget);
        // The three numbers are the height at the origin and the slopes in x and y. A null result
        // ends SetUp, and the test body is then skipped, so Start can dereference `own` unchecked.
        own = open.AddPlane(QStringLiteral("Nachaufnahme"), {100.0, 0.01, 0.02});
        ASSERT_NE(own, nullptr);
    }
    void TearDown() override
    {
        // The dialog holds pointers to `feedback`, `reports` and `host`, so it goes before the
        // fixture's members are destroyed. The event rounds then run what is still queued.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Mode 1 is the volume task, mode 0 the difference model. The former dialog is deleted first,
    // so a pointer from an earlier Start is invalid afterwards. The other models come from a
    // callback on `open`, so tests add their planes before calling this.
    D* Start(int mode)
    {
        delete host.task;
        host.ended = false;
        auto* dialog = new D(mode, &host, nullptr, *own->Dtm(), [this] { return open.List(); });
        dialog->SetFeedback(&feedback);
        dialog->SetReports(&reports);
        host.task = dialog;
        return dialog;
    }
    // The upper half of the parameter stays 0, which is the notification code of a button click,
    // so the control's id alone is enough.
    static void Press(D& dialog, int id) { dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    /// The radio checked as the user clicks it.
    static void Choose(D& dialog, int first, int last, int id)
    {
        // Marking the radio and reporting the click are separate steps: the command lets the
        // dialog adjust the controls that depend on the choice.
        dialog.CheckRadioButton(first, last, id);
        Press(dialog, id);
    }
    // A control that does not exist counts as not visible, and likewise as not enabled below, so a
    // false result does not prove that the control is there.
    static bool Visible(D& dialog, int id) { return dialog.GetDlgItem(id) && dialog.GetDlgItem(id)->IsWindowVisible(); }
    static bool Enabled(D& dialog, int id) { return dialog.GetDlgItem(id) && dialog.GetDlgItem(id)->IsWindowEnabled(); }

    QTemporaryDir temp;
    KxWinApp app;
    KxDtmTaskHost host;
    KxDtmPlaneProjects open;
    KxDtmTargetProject* own = nullptr;
    KxRecordingFeedback feedback;
    KxDtmVolumeReports reports;
};

TEST_F(KxDiffModelDialogTest, WithoutOtherModelsTheVolumeTaskProposesThePlaneAtTheMiddle)
{
    D* dialog = Start(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWindowText(), QStringLiteral("Volumenberechnung (REB-VB 22.013)"));
    EXPECT_EQ(dialog->GetCheckedRadioButton(D::kPlane, D::kModel), D::kPlane);
    EXPECT_FALSE(Enabled(*dialog, D::kModel)) << "no other model to name";
    // The model runs from 100 m at (0, 0) to 103 m at (100, 100), so the middle is (100 + 103) / 2
    // = 101.5, shown with three decimals.
    EXPECT_EQ(dialog->GetDlgItemText(D::kPlaneHeight), QStringLiteral("101.500"));
    EXPECT_EQ(dialog->GetDlgItemText(D::kShiftEarlier), QStringLiteral("0.000"));
    EXPECT_EQ(dialog->GetDlgItemText(D::kShiftLater), QStringLiteral("0.000"));
    EXPECT_FALSE(Enabled(*dialog, D::kShiftEarlier));
    EXPECT_FALSE(Enabled(*dialog, D::kDetailedReport));
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::kShowEarlier), 0);
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::kShowLater), 0);
    EXPECT_TRUE(Enabled(*dialog, D::kBorderLater)) << "the hull of the triangulation is the outer border";
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::kBorderLater), 1);
    EXPECT_FALSE(Enabled(*dialog, D::kHolesLater)) << "the model has no holes";
    EXPECT_TRUE(Visible(*dialog, D::kReb));
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::kReb), 0);
    EXPECT_FALSE(Visible(*dialog, D::kNewPoints));
    EXPECT_FALSE(Visible(*dialog, D::kProgress));
}

TEST_F(KxDiffModelDialogTest, VolumesAgainstThePlaneAndAgainstTheOtherProjectsModel)
{
    // With only the height given the plane is level at 95 m, which the 65000 m³ at the end of this
    // test rely on.
    ASSERT_NE(open.AddPlane(QStringLiteral("Voraufnahme"), {95.0}), nullptr);
    D* dialog = Start(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetCheckedRadioButton(D::kPlane, D::kModel), D::kModel) << "the other model comes first";
    EXPECT_EQ(dialog->GetDlgItemText(D::kOtherModels), QStringLiteral("Voraufnahme"));
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::kShowEarlier), 1);
    // "A&usführlich", then the plane: the standard report again.
    Choose(*dialog, D::kStandardReport, D::kDetailedReport, D::kDetailedReport);
    Choose(*dialog, D::kPlane, D::kModel, D::kPlane);
    EXPECT_EQ(dialog->GetCheckedRadioButton(D::kStandardReport, D::kDetailedReport), D::kStandardReport);
    EXPECT_FALSE(Enabled(*dialog, D::kOtherModels));
    EXPECT_TRUE(Enabled(*dialog, D::kPlaneHeight));
    dialog->SetDlgItemText(D::kPlaneHeight, QStringLiteral("90"));
    // The answer has to be queued before OK, because the question comes up while the command is
    // still being handled.
    feedback.AnswerNext(-3);
    Press(*dialog, IDOK);
    EXPECT_TRUE(host.ended);
    // The mean height over the square is 101.5 m, so the volume above the plane is (101.5 - 90) *
    // 100 * 100 = 115000 m³.
    EXPECT_NEAR(reports.Value(QStringLiteral("Dtm.CalcVolume1"), QStringLiteral("VOLP")), 115000.0, 115000.0 * 1e-6);
    // The lowest ground is 100 m, above the plane everywhere, so nothing is left for the other
    // sign.
    EXPECT_NEAR(reports.Value(QStringLiteral("Dtm.CalcVolume1"), QStringLiteral("VOLN")), 0.0, 1e-6);
    EXPECT_FALSE(reports.written.contains(QStringLiteral("Dtm.CalcVolume3")));

    QCoreApplication::processEvents();
    // Emptied so that the second run is judged by its own values.
    reports.values.clear();
    // Nothing is chosen this time: the new dialog proposes the other model again, although the run
    // before ended with the plane.
    dialog = Start(1);
    feedback.AnswerNext(-3);
    Press(*dialog, IDOK);
    EXPECT_TRUE(host.ended);
    // Against the level model: (101.5 - 95) * 10000 = 65000 m³. This case reports under
    // CalcVolume2, the plane under CalcVolume1.
    EXPECT_NEAR(reports.Value(QStringLiteral("Dtm.CalcVolume2"), QStringLiteral("VOLP")), 65000.0, 65000.0 * 1e-6);
}

TEST_F(KxDiffModelDialogTest, TheDifferenceTaskBuildsTheModelWithoutAList)
{
    ASSERT_NE(open.AddPlane(QStringLiteral("Voraufnahme"), {95.0}), nullptr);
    ASSERT_NE(open.AddPlane(QStringLiteral("Urgelände"), {90.0}), nullptr);
    // It is not handed to the dialog, yet the project made by OK turns up in `made`, so it has to
    // exist before OK is pressed.
    KxDtmTargetProjects targets;
    D* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWindowText(), QStringLiteral("Differenzmodell"));
    EXPECT_FALSE(Visible(*dialog, D::kStandardReport));
    EXPECT_FALSE(Visible(*dialog, D::kDetailedReport));
    EXPECT_FALSE(Visible(*dialog, D::kReb));
    EXPECT_TRUE(Visible(*dialog, D::kNewPoints));
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::kNewPoints), 1);
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::kCutLine), 0);
    Press(*dialog, IDOK);
    EXPECT_TRUE(host.ended);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "without a list nothing is asked";
    EXPECT_TRUE(reports.written.isEmpty());
    // Two other models are open, but one run makes one project. The size is asserted because
    // front() on an empty container is undefined.
    ASSERT_EQ(targets.made.size(), 1u);
    EXPECT_EQ(targets.made.front()->name, QStringLiteral("Differenzmodell"));
    ASSERT_NE(targets.made.front()->Dtm(), nullptr);
    EXPECT_TRUE(targets.made.front()->Dtm()->IsValid());
}

TEST_F(KxDiffModelDialogTest, DisjointModelsAreRefusedAndTheDialogStays)
{
    KxDtmPlaneGround apart{95.0};
    // The own model ends at x = 100 and this one starts at x = 1000, so the two have no common
    // area.
    apart.x0 = 1000.0;
    ASSERT_NE(open.AddPlane(QStringLiteral("Woanders"), apart), nullptr);
    // With the REB output and a file of that name already there: still only the refusal.
    own->folder = temp.path();
    {
        // The inner block closes the file at its end, so its content is written before the dialog
        // runs.
        QFile old(temp.path() + QStringLiteral("/Nachaufnahme.10D"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    D* dialog = Start(1);
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(D::kReb, 1);
    Press(*dialog, IDOK);
    EXPECT_FALSE(host.ended);
    // Exactly one message: the existing output file leads to no question of its own, since the run
    // ends at the overlap check.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Die beiden DGM überlappen sich nicht.\n\nPrüfen Sie bitte die Koordinatensysteme."));
    EXPECT_TRUE(reports.written.isEmpty());
    // The button still carries its usual text after the refusal, and the cancel below has to work
    // as well.
    EXPECT_EQ(dialog->GetDlgItemText(IDOK), QStringLiteral("OK"));
    Press(*dialog, IDCANCEL);
    EXPECT_TRUE(host.ended) << "the dialog can still be closed";
}
TEST_F(KxDiffModelDialogTest, TheRebOutputGoesIntoTheProjectsFolder)
{
    own->folder = temp.path();
    // The file name is the project's name with the extension 10D. The temporary folder is new for
    // each test, so a file found here later comes from this run.
    const QString path = temp.path() + QStringLiteral("/Nachaufnahme.10D");
    D* dialog = Start(1);
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(D::kReb, 1);
    dialog->SetDlgItemText(D::kPlaneHeight, QStringLiteral("90.000"));
    feedback.AnswerNext(-3);
    Press(*dialog, IDOK);
    EXPECT_TRUE(host.ended);
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_FALSE(feedback.Messages().isEmpty());
    // The recorder keeps the texts in order and the notice about the file comes last, so the last
    // entry is compared, not the first.
    EXPECT_EQ(
        feedback.Messages().back(),
        QStringLiteral("Für die Kontrollberechnung nach REB 22.013 wurde die Datei \n\n%1\n\nerzeugt.").arg(path));
}
} // namespace kxdiffmodeldialogtest
