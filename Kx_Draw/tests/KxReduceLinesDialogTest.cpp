// The thinning task as the user meets it: opened by its class name (not on a project without lines), the lines
// without arcs listed with only the active line checked, OK refused without a checked line and with a tolerance
// that is no length, "nothing done" when no point falls, and OK thinning the checked line, deleting the free point
// after its question, telling the counts and ending as one undo step.

#include "polytasks/ui/KxReduceLinesDialog.h"
#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "testsupport/KxTaskEndHost.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kxreducelinesdialogtest
{
class KxReduceLinesDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        host.Create(new QWidget);
        // "A" over R1 (0.04 m off its chord) and R2 (on it, shared with "B"); "K" holds an arc.
        kxcoortest::AddPoints(project, {{QStringLiteral("R0"), 1000.0, 2000.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("R1"), 1005.0, 2000.04, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("R2"), 1010.0, 2000.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("R3"), 1020.0, 2000.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("R4"), 1010.0, 2005.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("R5"), 1016.0, 2005.0, 0.0, 3, QString(), QString()}});
        kxcoortest::AddLine(project, QStringLiteral("A"), QString(),
                            {QStringLiteral("R0"), QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
        kxcoortest::AddLine(project, QStringLiteral("K"), QString(), {QStringLiteral("R4"), QStringLiteral("R5")},
                            {0.0, 5.0});
        kxcoortest::AddLine(project, QStringLiteral("B"), QString(), {QStringLiteral("R2"), QStringLiteral("R4")});
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, which would take the project away
        // before the dialog. Resetting here ends the dialog while the project and the host it was
        // given still exist.
        dialog.reset();
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    // Runs the task by its class name and keeps the dialog in the fixture; the pointer returned is
    // only borrowed. Null means the task was refused, not that its name is unknown, since
    // `available` must be set in both cases. A former dialog would be destroyed only after the new
    // one is made, because the argument of reset is evaluated first.
    KxReduceLinesDialog* Open(KxCoorBase& base)
    {
        KxTaskCall call;
        call.function = QStringLiteral("KxReduceLinesDialog");
        call.project = &base;
        call.view = &host;
        dialog.reset(dynamic_cast<KxReduceLinesDialog*>(KxProjectDialogFamily::Instance().RunTask(call)));
        EXPECT_TRUE(call.available);
        return dialog.get();
    }
    // Takes the project's line index, not the list row; the line must exist.
    std::int64_t VertexCount(std::int64_t line) const { return project.GetLine(line)->GetVertexCount(); }

    KxTaskEndHost host;
    std::unique_ptr<KxReduceLinesDialog> dialog;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};
} // namespace kxreducelinesdialogtest

using namespace kxreducelinesdialogtest;

TEST_F(KxReduceLinesDialogTest, ListsTheLinesWithoutArcsWithOnlyTheActiveLineChecked)
{
    project.ActivateLine(project.GetLine(2));
    KxReduceLinesDialog* task = Open(project);
    ASSERT_NE(task, nullptr);
    KxListCtrl* list = task->GetListCtrl();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("A"));
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("4"));
    EXPECT_EQ(list->GetItemText(0, 5), QStringLiteral("R0"));
    // R0 to R1 and R1 to R2 are 5.00016 m each and R2 to R3 is 10 m, together 20.0003 m, within
    // the 0.001 allowed.
    EXPECT_NEAR(list->GetItemText(0, 6).toDouble(), 20.0, 0.001);
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("B"));
    EXPECT_EQ(list->GetCheck(0), 0);
    EXPECT_EQ(list->GetCheck(1), 1);
    EXPECT_EQ(list->GetCurSel(), 1);

    KxCoorBase empty;
    empty.GetPointArray();
    // Closes the first dialog before the second opens, as Open alone would let both exist for a
    // moment.
    dialog.reset();
    EXPECT_EQ(Open(empty), nullptr);
}

// Three attempts on one dialog, each removing the cause of the previous refusal, so that the next
// check is the one that answers. The host's end count stays 0 throughout.
TEST_F(KxReduceLinesDialogTest, OkIsRefusedWithoutLinesWithABadToleranceAndWhenNoPointFalls)
{
    KxReduceLinesDialog* task = Open(project);
    ASSERT_NE(task, nullptr);
    KxListCtrl* list = task->GetListCtrl();
    for (int row = 0; row < list->GetItemCount(); ++row)
        list->SetCheck(row, 0);
    // The answer has to be set before IDOK is sent: the box is modal and opens inside SendMessage,
    // which returns only once it is closed.
    modal.onBox(QStringLiteral("Es sind keine Linien ausgewählt."), IDOK);
    task->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);

    list->SetCheck(0, 1);
    task->SetDlgItemText(KxReduceLinesDialog::kToleranceId, QStringLiteral("fünf"));
    modal.onBoxContaining(QStringLiteral("keine Länge ab 0 m"), IDOK);
    task->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);

    // Zero is a valid length, so this attempt gets as far as the thinning. No point falls: R1 is
    // 0.04 m off the chord R0 to R3, and with R1 kept, R2 is about 0.027 m off the chord R1 to R3.
    task->SetDlgItemText(KxReduceLinesDialog::kToleranceId, QStringLiteral("0"));
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), IDOK);
    task->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(modal.boxes().size(), 3);
    EXPECT_EQ(VertexCount(0), 4);
}

TEST_F(KxReduceLinesDialogTest, OkThinsDeletesTheFreePointTellsTheCountsAndIsOneUndoStep)
{
    KxReduceLinesDialog* task = Open(project);
    ASSERT_NE(task, nullptr);
    task->GetListCtrl()->SetCheck(0, 1);
    // Entered with a decimal comma. At 0.05 m both inner points of A fall, R1 with its 0.04 m and
    // R2 on the chord, which leaves the 2 end points.
    task->SetDlgItemText(KxReduceLinesDialog::kToleranceId, QStringLiteral("0,05"));
    task->CheckDlgButton(KxReduceLinesDialog::kDeleteId, 1);
    // The question about the thinned points comes before the box with the counts. The answer 1
    // lets the deletion go ahead.
    modal.onBoxContaining(QStringLiteral("ausgedünnte Punkte"), 1);
    modal.onBox(QStringLiteral("Es wurden insgesamt 2 Punkte aus 1 Linien entfernt.\n1 Punkte wurden aus dem Projekt "
                               "gelöscht."),
                IDOK);
    task->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(host.ended, 1) << "the task ended";
    EXPECT_EQ(VertexCount(0), 2);
    // Only R1 is deleted, 6 - 1 = 5: R2 left A too, but B still uses it.
    EXPECT_EQ(project.GetPointCount(), 5);

    // A single Undo must bring back both the vertices of A and the deleted point; with two steps
    // one of the counts below would stay short.
    project.Undo();
    EXPECT_EQ(VertexCount(0), 4);
    EXPECT_EQ(project.GetPointCount(), 6);
}
