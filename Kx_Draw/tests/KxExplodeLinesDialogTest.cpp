// The explode task as the user meets it: opened by its class name, every line listed with the checks of the lines'
// selection flags, OK refused without a checked line, "nothing done" for a line of two points, and OK exploding the
// checked line with its original removed, telling the counts and ending as one undo step.

#include "polytasks/ui/KxExplodeLinesDialog.h"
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

namespace kxexplodelinesdialogtest
{
// The members are destroyed in reverse order of declaration, so `project` would go before
// `dialog`; that is why TearDown has to release the dialog itself.
class KxExplodeLinesDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        host.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
    }
    void TearDown() override
    {
        dialog.reset();
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    // Goes through the dialog family by class name rather than constructing the dialog, so the
    // registration made in SetUp is exercised too. The cast gives null when no task or one of
    // another class comes back, hence the ASSERT_NE in the tests. The fixture owns the dialog; the
    // returned pointer is only borrowed.
    KxExplodeLinesDialog* Open()
    {
        KxTaskCall call;
        call.function = QStringLiteral("KxExplodeLinesDialog");
        call.project = &project;
        call.view = &host;
        dialog.reset(dynamic_cast<KxExplodeLinesDialog*>(KxProjectDialogFamily::Instance().RunTask(call)));
        EXPECT_TRUE(call.available);
        return dialog.get();
    }
    QStringList LineNames() const
    {
        QStringList names;
        for (std::int64_t k = 0; k < project.GetLineCount(); ++k)
            names << project.GetLine(k)->GetName(0);
        return names;
    }

    KxTaskEndHost host;
    std::unique_ptr<KxExplodeLinesDialog> dialog;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};
} // namespace kxexplodelinesdialogtest

using namespace kxexplodelinesdialogtest;

TEST_F(KxExplodeLinesDialogTest, OkExplodesTheSelectedLineTellsTheCountsAndIsOneUndoStep)
{
    // The flag is set before the task is opened, because the list is expected to show the flags as
    // it finds them then.
    project.GetLine(1)->Select(1);
    KxExplodeLinesDialog* task = Open();
    ASSERT_NE(task, nullptr);
    KxListCtrl* list = task->GetListCtrl();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetCheck(0), 0);
    EXPECT_EQ(list->GetCheck(1), 1) << "the checks are the lines' selection flags";
    task->CheckDlgButton(KxExplodeLinesDialog::kDeleteId, 1);
    // The answer has to be registered before IDOK is sent, since the box comes up while
    // SendMessage is still running. L2 has two legs, so one line gives two segments.
    modal.onBox(QStringLiteral("Es wurden insgesamt 1 Linien zerlegt in 2 Segmente.\nDie ursprünglichen 1 Linien "
                               "wurden aus dem Projekt gelöscht."),
                IDOK);
    task->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(host.ended, 1) << "the task ended";
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2_1"), QStringLiteral("L2_2")}));

    // A single Undo has to bring L2 back and take L2_1 and L2_2 away; a run recorded as several
    // steps would leave a mixture of names.
    project.Undo();
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
}

TEST_F(KxExplodeLinesDialogTest, OkIsRefusedWithoutACheckedLineAndDoesNothingForTwoPoints)
{
    // "S" comes after L1 and L2, so it is row 2 of the list.
    kxcoortest::AddLine(project, QStringLiteral("S"), QString(), {QStringLiteral("1"), QStringLiteral("A7")});
    KxExplodeLinesDialog* task = Open();
    ASSERT_NE(task, nullptr);
    KxListCtrl* list = task->GetListCtrl();
    ASSERT_EQ(list->GetItemCount(), 3);
    // Every check is cleared explicitly, so the refusal does not depend on the selection flags the
    // lines start with.
    for (int row = 0; row < list->GetItemCount(); ++row)
        list->SetCheck(row, 0);
    modal.onBox(QStringLiteral("Es sind keine Linien ausgewählt."), IDOK);
    task->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);

    // The refused OK left the task open, so the same dialog can be used again, now with only the
    // two-point line checked.
    list->SetCheck(2, 1);
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), IDOK);
    task->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);
    // The count covers both attempts: one box for the missing choice and one for the line that has
    // nothing to explode.
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(project.GetLineCount(), 3);
}
