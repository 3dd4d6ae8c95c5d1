// The observation editor on a real project, started through the network's task function as the project view
// starts it: the stores and deletes of one session go through the project's own undo memory, Cancel takes them
// all back to the table as it was, and after OK one undo step of the project does.

#include "KxNetRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaLibraryFixtures.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "facade/KxNetObsEditor.h"
#include "facade/ui/KxEditObsDialog.h"
#include "framework/KxUndoMemory.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTreeWidgetItem>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace kxeditobsprojecttest
{
using Editor = KxNetObsEditor;

// The fixture loads a plan network from a file, gives it to the network facade of a fresh project
// and keeps a plain pointer to that facade. StartAndEdit then runs the editor task and makes
// exactly one store and one delete, while Table copies all observations so that whole states can
// be compared. A test takes a copy, edits, ends the dialog by Cancel or OK and compares again. The
// facade pointer is good only as long as the project lives.
class KxEditObsProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxNetRegisterResources();
        app.Reports();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        project = std::make_unique<KxCoorBase>();
        std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(*project, KxNetwork::kPlan);
        // The file is read before the facade takes the network, so a failed load stops SetUp with
        // the loader's messages.
        ASSERT_TRUE(network->LoadFile(
            ortelatest::LibraryDataPath(QStringLiteral("Kx_Net"), QStringLiteral("netfile/plan.N")), feedback))
            << feedback.Messages().join(u'\n').toStdString();
        project->LockView(0);
        facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
        ASSERT_NE(facade, nullptr);
        // The network now belongs to the facade and the local pointer is empty; everything below
        // reaches it through GetNetwork.
        facade->SetNetwork(std::move(network));
    }
    void TearDown() override
    {
        // A dialog left open by a failed assertion is ended first, while the project and the
        // network it edits still exist.
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
        project.reset();
    }
    // The records are copied by value, so a table taken before the edits does not change with
    // them. Comparing two tables covers count, order and content.
    std::vector<KxNetObs> Table() const
    {
        std::vector<KxNetObs> records;
        for (std::int64_t i = 0; i < facade->GetNetwork()->GetObsCount(); ++i)
            records.push_back(facade->GetNetwork()->GetObs(i));
        return records;
    }
    /// Starts the editor as command 34355 does, changes K1 - N1 by 1 cm and deletes the next distance.
    KxEditObsDialog* StartAndEdit()
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunEditObsDialog");
        call.taskId = 34355;
        call.project = project.get();
        call.view = &host;
        auto* dialog = dynamic_cast<KxEditObsDialog*>(facade->RunTask(call));
        EXPECT_TRUE(call.available);
        if (!dialog) return nullptr;
        // The host has to know the dialog so that TearDown can end it; the tests also read this
        // pointer to see that the task is over.
        host.task = dialog;
        dialog->SetFeedback(&feedback);
        kxw::TreeCtrl::Item group = dialog->Tree().FindItem(Editor::EntryData(0, 1, kxNetDistance));
        // Without the group the dialog comes back unedited, and the tests then fail on their
        // comparisons of the table.
        if (!group) return dialog;
        group->setExpanded(true);
        dialog->Tree().SelectItem(group->child(0));
        dialog->List()->SetItemText(0, 0, QStringLiteral("411.470"));
        // OnNext stores the new value and moves on to the following distance, so the delete takes
        // that one and not the distance just changed.
        dialog->OnNext();
        dialog->OnDelete();
        return dialog;
    }

    kxpointdialogtest::ReportsApp app;
    kxpointdialogtest::TaskHost host;
    std::unique_ptr<KxCoorBase> project;
    KxNetFacade* facade = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxEditObsProjectTest, CancelTakesEveryStoreAndDeleteBackThroughTheProjectsUndo)
{
    const std::vector<KxNetObs> before = Table();
    std::int64_t distances = 0;
    facade->GetNetwork()->GetObsBlock(kxNetDistance, &distances);
    KxEditObsDialog* dialog = StartAndEdit();
    ASSERT_NE(dialog, nullptr);
    std::int64_t count = 0;
    facade->GetNetwork()->GetObsBlock(kxNetDistance, &count);
    // Only the delete changes the count; the store replaces a record in place.
    EXPECT_EQ(count, distances - 1);
    EXPECT_NE(Table(), before);
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    dialog->OnCancel();
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
}

TEST_F(KxEditObsProjectTest, AfterOkOneUndoStepOfTheProjectRestoresTheTable)
{
    const std::vector<KxNetObs> before = Table();
    KxEditObsDialog* dialog = StartAndEdit();
    ASSERT_NE(dialog, nullptr);
    dialog->OnOK();
    EXPECT_EQ(host.task, nullptr);
    const std::vector<KxNetObs> after = Table();
    EXPECT_NE(after, before);
    ASSERT_EQ(project->GetUndoMemory()->CanUndo(), 1);
    // A single Undo has to bring back both the changed and the deleted distance, so the whole
    // session must form one step.
    project->GetUndoMemory()->Undo();
    EXPECT_EQ(Table(), before);
}
} // namespace kxeditobsprojecttest
