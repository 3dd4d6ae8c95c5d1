// KxAddPointsToLinesDialog as the user meets it: opened by its class name with the full line list; without
// selected points "&Alle Punkte" chosen and the other choice disabled, with them its caption counting them; no
// checked line or a left distance above the right one refused with the dialog open; OK taking the points beside
// the checked lines into them, saying how many, in one undo group; nothing found keeping the dialog open; the
// preview's band.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "testsupport/KxTaskEndHost.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "polytasks/ui/KxAddPointsToLinesDialog.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

namespace kxaddpointstolinesdialogtest
{
// Opens the dialog on a small project and works it as a user would, by ticks, field texts and
// WM_COMMAND with IDOK. What an OK did is then read from three places: the vertex names of the
// lines in the project, host.ended (1 after a successful OK, 0 while the dialog stays open) and
// the boxes that the modal driver answered. The fixture adds three points beside L2 at known
// distances, so that two of them lie within the dialog's starting limits and one does not.
class KxAddPointsToLinesDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        host.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
        // Beside L2 (1 - 2 - 4): M1 1 cm right of the leg 1-2, M2 1.5 cm left of the leg 2-4, M3 5 cm off.
        kxcoortest::AddPoints(project, {{QStringLiteral("M1"), 1004.0, 1999.99, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("M2"), 1009.985, 2006.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("M3"), 1006.0, 2000.05, 0.0, 3, QString(), QString()}});
    }
    void TearDown() override
    {
        // The dialog goes first, while the host and the project it was opened on still exist.
        // Events still posted are then delivered before the base fixture is taken down.
        dialog.reset();
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    KxAddPointsToLinesDialog* Open()
    {
        KxTaskCall call;
        call.function = QStringLiteral("KxAddPointsToLinesDialog");
        call.project = &project;
        call.view = &host;
        // A task of another class becomes null through the cast, and the ASSERT_NE on Open() at
        // the start of each test then stops it before dialog is used.
        dialog.reset(dynamic_cast<KxAddPointsToLinesDialog*>(KxProjectDialogFamily::Instance().RunTask(call)));
        EXPECT_TRUE(call.available);
        return dialog.get();
    }
    /// The primitives that a paint of the preview draws at 10 pixels per metre.
    std::size_t DrawnParts()
    {
        // The count of recorded operations has no meaning by itself. The preview test compares it
        // only with another count taken with the same drawing arguments.
        kxw::RecordingDC dc;
        dialog->Draw(&dc, 10.0, 900.0, 10.0, 2100.0, 0x0000FF, 1.0);
        return dc.Ops().size();
    }
    QStringList VertexNames(std::int64_t line)
    {
        QStringList names;
        // Lines are counted from 0: index 0 is L1 with five vertices, index 1 is L2 with 1 - 2 -
        // 4. The index must exist, as the line is used directly.
        const KxCoorLine* l = project.GetLine(line);
        for (std::int64_t v = 0; v < l->GetVertexCount(); ++v)
            names << project.GetPointArray()->GetName(l->GetIndexOfVertex(v)).trimmed();
        return names;
    }

    KxTaskEndHost host;
    KxCoorBase project;
    std::unique_ptr<KxAddPointsToLinesDialog> dialog;
    kxw::test::ModalDriver modal;
};
} // namespace kxaddpointstolinesdialogtest

using namespace kxaddpointstolinesdialogtest;

TEST_F(KxAddPointsToLinesDialogTest, TheSelectedChoiceFollowsTheSelection)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(dialog->GetListCtrl()->GetItemCount(), 2);
    EXPECT_TRUE(dialog->IsDlgButtonChecked(KxAddPointsToLinesDialog::kAllId));
    EXPECT_FALSE(dialog->GetDlgItem(KxAddPointsToLinesDialog::kSelectedId)->IsWindowEnabled());
    // Both points get the value 3, by which SelectUserPoints(3) finds them. The 2 it returns is
    // the number expected in the caption below.
    project.GetPointArray()->SetUserData(project.GetPointIndex(QStringLiteral("M1")), 1, 3);
    project.GetPointArray()->SetUserData(project.GetPointIndex(QStringLiteral("M2")), 1, 3);
    ASSERT_EQ(project.SelectUserPoints(3), 2);
    // The selection was changed in the project, not through the dialog. After this call, which
    // names no point (-1), the dialog shows the new selection.
    EXPECT_EQ(dialog->CatchPoint(-1), 1);
    EXPECT_TRUE(dialog->GetDlgItem(KxAddPointsToLinesDialog::kSelectedId)->IsWindowEnabled());
    EXPECT_EQ(dialog->GetDlgItemText(KxAddPointsToLinesDialog::kSelectedId), QStringLiteral("&Selektierte Punkte (2)"));
}

TEST_F(KxAddPointsToLinesDialogTest, NoCheckedLineOrLeftAboveRightKeepsTheDialogOpen)
{
    ASSERT_NE(Open(), nullptr);
    // The answer is set before the command is sent, because SendMessage comes back only when the
    // box has been closed.
    modal.onBoxContaining(QStringLiteral("keine Linien ausgewählt"), 1);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);
    // Without this tick the second OK would stop at the missing line again and not reach the check
    // of the distances.
    dialog->GetListCtrl()->SetCheck(1, 1);
    // Only the left distance is typed. The 0.02 in the expected message is the value that the
    // right field starts with, and 0.03 lies above it.
    dialog->SetDlgItemText(KxAddPointsToLinesDialog::kLeftId, QStringLiteral("0.03"));
    modal.onBox(QStringLiteral("Der linke Abstand 0.03 muss kleiner sein als der rechte Abstand 0.02."), 1);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(modal.boxes().size(), 2);
    // Both refusals came before any change: L2 still has its three vertices although M1 and M2 lie
    // beside it.
    EXPECT_EQ(VertexNames(1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));
}

TEST_F(KxAddPointsToLinesDialogTest, OkTakesThePointsBesideTheCheckedLineAndOneUndoTakesThemOut)
{
    ASSERT_NE(Open(), nullptr);
    dialog->GetListCtrl()->SetCheck(1, 1);
    // Distances count negative to the left: M1 lies at 0.01, M2 at -0.015 and M3 at -0.05. The
    // first two are taken with the starting limits and M3 is left out, hence 2 points in 1 line.
    modal.onBox(QStringLiteral("Es wurden insgesamt 2 Punkte in 1 Linien aufgenommen."), 1);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(VertexNames(1), (QStringList{QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("2"),
                                           QStringLiteral("M2"), QStringLiteral("4")}));
    EXPECT_EQ(VertexNames(0).size(), 5) << "L1 was not checked";
    // A single Undo has to take out M1 and M2 together. With one undo group per point, one of them
    // would still be in the line.
    project.Undo();
    EXPECT_EQ(VertexNames(1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));
}

TEST_F(KxAddPointsToLinesDialogTest, NothingFoundKeepsTheDialogOpen)
{
    ASSERT_NE(Open(), nullptr);
    // L1 has none of the three points within the starting limits, so this OK passes the checks for
    // lines and distances and fails only for want of a point.
    dialog->GetListCtrl()->SetCheck(0, 1);
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), 1);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(VertexNames(0).size(), 5);
}

TEST_F(KxAddPointsToLinesDialogTest, ThePreviewShowsTheBandOnlyWhenItIsWideEnoughAndInOrder)
{
    ASSERT_NE(Open(), nullptr);
    dialog->GetListCtrl()->SetCheck(1, 1);
    // The reference count is taken with a checked line and the distances the dialog starts with.
    // The later counts are measured against it, so the same line has to stay checked.
    const std::size_t lines = DrawnParts();
    EXPECT_GT(lines, 0u);
    // From -3 to 3 the band is 6 m wide, which is 60 pixels at 10 pixels per metre. The last case
    // is 0.04 m wide, or 0.4 pixels, and adds nothing to the picture.
    dialog->SetDlgItemText(KxAddPointsToLinesDialog::kLeftId, QStringLiteral("-3"));
    dialog->SetDlgItemText(KxAddPointsToLinesDialog::kRightId, QStringLiteral("3"));
    EXPECT_GT(DrawnParts(), lines) << "both parallels";
    dialog->SetDlgItemText(KxAddPointsToLinesDialog::kLeftId, QStringLiteral("4"));
    EXPECT_EQ(DrawnParts(), lines) << "left above right: no band";
    dialog->SetDlgItemText(KxAddPointsToLinesDialog::kLeftId, QStringLiteral("-0.02"));
    dialog->SetDlgItemText(KxAddPointsToLinesDialog::kRightId, QStringLiteral("0.02"));
    EXPECT_EQ(DrawnParts(), lines) << "2 cm are less than a pixel at this scale";
}
