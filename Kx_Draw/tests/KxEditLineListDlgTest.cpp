// The line directory as the user meets it: opened by its class name through the project's dialog family (not on a
// project without lines), a row per line with the total line, the rename action with its start name, Cancel
// asking before pending changes are discarded ("&Zurück" keeps the dialog, "&Verwerfen" leaves the project as it
// was), OK writing the changes into the project and ending the task, and picking lines in the plan (Ctrl+click
// toggles the check).

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "polytasks/KxPointUsers.h"
#include "polytasks/ui/KxEditLineListDlg.h"
#include "polytasks/ui/KxLineListCtrl.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxeditlinelistdlgtest
{
// Stands in for the view a task dialog is opened on. It owns the dialog through `task` and clears
// that pointer when the dialog reports its end, so the tests read null as "the task ended" and a
// set pointer as "still open".
class DirectoryHost : public kxw::Wnd
{
public:
    KxTaskDialog* task = nullptr;
    kxw::LRESULT OnTaskEnded()
    {
        // The report arrives while the dialog is still inside the SendMessage call that closed it.
        // The pointer is cleared at once, but the delete waits for the event loop; deleting here
        // would destroy the object under its own running handler.
        KxTaskDialog* ended = task;
        task = nullptr;
        QTimer::singleShot(0, Context(), [ended] { delete ended; });
        return 0;
    }
    kxw::LRESULT OnTaskDraw() { return 0; }
    KXW_DECLARE_MAP();
};

KXW_MAP(DirectoryHost, kxw::Wnd)
    .on(kxm::TaskEnded, &DirectoryHost::OnTaskEnded)
    .on(kxm::TaskDraw, &DirectoryHost::OnTaskDraw);

class KxEditLineListDlgTest : public KxListFileTest
{
protected:
    // Each test starts with the freshly built project of two lines, L1 and then L2; the row
    // numbers 0 and 1 used below rest on that order. The host needs its window before Open() hands
    // it over as the view.
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        KxDrawRegisterResources();
        host.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
    }
    void TearDown() override
    {
        // A test that ends neither with OK nor with a confirmed Cancel leaves its dialog open. It
        // has to go here, while the project it works on still exists; after an ended task the
        // pointer is null and the delete does nothing.
        delete host.task;
        host.task = nullptr;
        // Runs the delayed delete that OnTaskEnded queued, so an ended dialog does not outlive its
        // test either.
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    // Null comes back both when the family creates no dialog and when it creates one of another
    // class. The call counts as available even where no dialog results, as with the empty project.
    // `host.task` is simply overwritten, so an earlier dialog must be deleted first.
    KxEditLineListDlg* Open(KxCoorBase& base)
    {
        KxTaskCall call;
        call.function = QStringLiteral("KxEditLineListDlg");
        call.project = &base;
        call.view = &host;
        host.task = KxProjectDialogFamily::Instance().RunTask(call);
        EXPECT_TRUE(call.available);
        return dynamic_cast<KxEditLineListDlg*>(host.task);
    }
    // Reads the names from the project, not from the dialog's list, which lets a test tell pending
    // changes from written ones.
    QStringList LineNames() const
    {
        QStringList names;
        for (std::int64_t k = 0; k < project.GetLineCount(); ++k)
            names << project.GetLine(k)->GetName(0);
        return names;
    }

    DirectoryHost host;
    KxCoorBase project;
    // Answers must be registered before the action that opens the box, because the action returns
    // only after the box is closed. boxes() records the message boxes shown during the test.
    kxw::test::ModalDriver modal;
};
} // namespace kxeditlinelistdlgtest

using namespace kxeditlinelistdlgtest;

TEST_F(KxEditLineListDlgTest, OpensWithARowPerLineAndNotWithoutLines)
{
    KxEditLineListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    KxLineListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("L1"));
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("L2"));
    EXPECT_GE(list->GetColumnCount(), KxLineDirectory::kFixedColumns);
    EXPECT_EQ(dialog->GetDlgItemText(KxEditLineListDlg::kTotalId), QStringLiteral("Es sind keine Linien ausgewählt."));
    // Setting a check from code refreshes the total line as well; the number in brackets counts
    // the checked lines.
    list->SetCheck(1, 1);
    EXPECT_TRUE(dialog->GetDlgItemText(KxEditLineListDlg::kTotalId).startsWith(QStringLiteral("2D Gesamtlänge (1): ")));

    KxCoorBase empty;
    empty.GetPointArray();
    // Open() would overwrite the pointer and leak the first dialog.
    delete host.task;
    host.task = nullptr;
    EXPECT_EQ(Open(empty), nullptr);
}

TEST_F(KxEditLineListDlgTest, CancelAsksBeforeDiscardingAndOkWritesTheRenamedLines)
{
    KxEditLineListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    KxLineListCtrl* list = dialog->GetList();
    list->SetCheck(0, 1);
    list->SetCheck(1, 1);
    // The typed start name goes to the first checked row and its number counts up from there: row
    // 0 gets G-01, row 1 gets G-02.
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        box.type(KxMiniBaseDialog::kEditId, QStringLiteral("G-01"));
        box.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("umbenannt"), IDOK);
    dialog->RunAction(KxEditLineListDlg::kRename);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("G-01"));
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("G-02"));
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")})) << "not before OK";

    // -2 presses the refusing button, here "&Zurück" and in the delete question "Abbrechen"; 1
    // presses the confirming one.
    modal.onBoxContaining(QStringLiteral("verwerfen"), -2);
    dialog->SendMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(host.task, dialog) << "\"Zurück\" keeps the dialog open";

    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("G-01"), QStringLiteral("G-02")}));
    // A single Undo has to bring back both names, so OK must write all its changes as one group.
    EXPECT_EQ(project.Undo(), 0);
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")})) << "one undo step";
}

TEST_F(KxEditLineListDlgTest, DiscardingLeavesTheProjectAsItWas)
{
    KxEditLineListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    dialog->GetList()->SetCheck(0, 1);
    modal.onBoxContaining(QStringLiteral("Linie(n) löschen?"), 1);
    modal.onBoxContaining(QStringLiteral("gelöscht"), IDOK);
    dialog->RunAction(KxEditLineListDlg::kDelete);
    // The row disappears from the list at once, while the project keeps both lines, as the count
    // of 2 after the discard shows.
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 1);
    modal.onBoxContaining(QStringLiteral("verwerfen"), 1);
    dialog->SendMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(host.task, nullptr);
    EXPECT_EQ(project.GetLineCount(), 2);
    // The delete question, the report of the deletion and the discard question; a fourth box would
    // be one too many for the user.
    EXPECT_EQ(modal.boxes().size(), 3);
}

TEST_F(KxEditLineListDlgTest, DeleteAsksOnceAndKeepsALineAPipeStillUses)
{
    // Makes L2 count as used by a pipe without building a real pipe in the project.
    KxPointUsers::InstallPipeTest([](const KxCoorLine& line) { return line.GetName(0) == QStringLiteral("L2"); });
    // The installed test is static and would stay in force for later tests. The destructor removes
    // it even when a failing ASSERT leaves the body early.
    struct Uninstall
    {
        ~Uninstall() { KxPointUsers::InstallPipeTest({}); }
    } uninstall;
    KxEditLineListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    KxLineListCtrl* list = dialog->GetList();
    list->SetCheck(0, 1);
    list->SetCheck(1, 1);

    // Two lines are checked, but L2 is in use, so the question offers 2 - 1 = 1 line for deletion
    // and names the other as kept.
    modal.onBoxContaining(QStringLiteral("Linie(n) löschen?"), -2);
    dialog->RunAction(KxEditLineListDlg::kDelete);
    ASSERT_EQ(modal.boxes().size(), 1) << "one question, nothing else";
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Möchten Sie 1 Linie(n) löschen?\n\n1 Linie wird noch verwendet "
                                                    "und bleibt erhalten (Rohre: 1)."));
    EXPECT_EQ(list->GetItemCount(), 2) << "\"Abbrechen\" deletes nothing";

    modal.onBoxContaining(QStringLiteral("Linie(n) löschen?"), 1);
    modal.onBoxContaining(QStringLiteral("gelöscht"), IDOK);
    dialog->RunAction(KxEditLineListDlg::kDelete);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("L2"));
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("L2")}));
    EXPECT_EQ(project.Undo(), 0);
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")})) << "one undo step";
}

TEST_F(KxEditLineListDlgTest, TheShortListOfTheCheckedLinesThroughTheProgramsTemplates)
{
    KxEditLineListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    dialog->GetList()->SetCheck(0, 1);
    dialog->GetList()->SetCheck(1, 1);
    dialog->RunAction(KxEditLineListDlg::kShortList);
    // L1 closes the triangle 3-5-6 over the point 4 on its base: 30 m + the hypotenuse sqrt(500), 100 m²; L2 runs
    // 10 m east and 10 m north, rising 1 m and 3 m.
    const char* expected =
        "  Linien-Verzeichnis\n"
        "  Keine Korrektion (alle Strecken direkt aus Koordinaten)\n"
        "  Linie             Objektart                       Punkte  Bögen    Länge 2D [m]    Länge 3D [m]      "
        "Fläche [m²]  geschl.\n"
        "  L1                Objektart GEB                        5      0          52.361          52.711           "
        "100.000  x\n"
        "  L2                Objektart ZAUN                       3      0          20.000          20.248\n"
        "  Summe von     2 Linien                                                   72.361          72.959           "
        "100.000\n";
    // The whole text is compared, column spacing included. L1 has 30 + 22.361 = 52.361 m in plan
    // and, with L2's 20.000, the sum 72.361. L2's length in space is sqrt(101) + sqrt(104) =
    // 10.050 + 10.198 = 20.248, so the 3 m are counted from the start of the line and the second
    // leg climbs 2 m.
    EXPECT_EQ(ListText().toStdString(), std::string(expected));
}

TEST_F(KxEditLineListDlgTest, AClickMakesTheLineCurrentAndCtrlClickTogglesItsCheck)
{
    KxEditLineListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    KxLineListCtrl* list = dialog->GetList();
    // Starting on row 0 makes the later move to row 1 proof that the click did it.
    ASSERT_EQ(list->GetCurSel(), 0);
    // (1005, 2000.5) lies half a metre beside the leg 1-2 of L2, far from L1.
    EXPECT_EQ(dialog->CatchCoords(1005.0, 2000.5, 1.0, 1), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(project.GetActiveLine(), project.GetLine(1));
    EXPECT_EQ(list->GetCheck(1), 0) << "a plain click only makes the line current";

    // The key state is shared by the whole process, so it must be released again below. Only
    // EXPECT checks stand in between, which do not leave the test early.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    EXPECT_EQ(dialog->CatchCoords(1005.0, 2000.5, 1.0, 1), 1);
    EXPECT_EQ(list->GetCheck(1), 1);
    EXPECT_EQ(dialog->CatchCoords(1005.0, 2000.5, 1.0, 1), 1);
    EXPECT_EQ(list->GetCheck(1), 0) << "a second Ctrl+click takes the check away again";
    EXPECT_EQ(dialog->CatchCoords(1005.0, 2010.5, 1.0, 1), 1);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(list->GetCurSel(), 0) << "L1 runs along y 2010 from x 1000 to 1020";
    EXPECT_EQ(list->GetCheck(0), 1);
    // Only L1 counts: the second Ctrl+click had already taken L2's check away.
    EXPECT_TRUE(dialog->GetDlgItemText(KxEditLineListDlg::kTotalId).startsWith(QStringLiteral("2D Gesamtlänge (1): ")));

    EXPECT_EQ(dialog->CatchCoords(1005.0, 2000.5, 1.0, 2), 0) << "only a left button going down picks";
    EXPECT_EQ(dialog->CatchCoords(900.0, 1900.0, 1.0, 1), 0) << "no line within the tolerance";
    EXPECT_EQ(list->GetCurSel(), 0);
    // CatchLine takes the line's index instead of a position; -1 picks nothing and returns 0.
    EXPECT_EQ(dialog->CatchLine(1), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(dialog->CatchLine(-1), 0);
}
