// The single-pipe diagram dialog offscreen over the three epochs of the standard site: its lists (the epochs in
// time order, the data types and plan kinds that the number of checked projects allows), a run that asks before
// many plans and draws its sheets, colours the curve layers and ends the task, the refusal of an empty list, and the
// network part's task function opening it.

#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "KxPipeCompFixture.h"
#include "api/KxProjectOf.h"
#include "api/KxTaskCall.h"
#include "facade/KxNetFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "pipecomp/KxPipePlans.h"
#include "pipecomp/KxPipeSheetOps.h"
#include "pipecomp/ui/KxComparePipeDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

void KxNetInstallTaskDialogs();

namespace kxcomparepipedialogtest
{
using kxpipecompfixture::DayCount;

class KxComparePipeDialogTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        KxNetRegisterResources();
        host.Create(new QWidget);
        epochs = kxpipecompfixture::Survey();
        const double times[] = {DayCount(2020, 1, 1, 0), DayCount(2020, 7, 1, 12), DayCount(2021, 1, 1, 0)};
        for (std::size_t e = 0; e < epochs.size(); ++e)
            epochs[e]->base.SetTime(times[e]);
    }
    void TearDown() override
    {
        dialog.reset();
        QCoreApplication::processEvents();
    }
    /// The dialog over the open projects (the last epoch first), the second epoch current.
    void Start()
    {
        dialog.reset(KxComparePipeDialog::Create(&host, KxCoorBaseOf(&epochs[1]->base), Open(), &feedback, &sheets,
                                                 &layers));
        ASSERT_NE(dialog, nullptr);
    }
    std::vector<KxProject*> Open() { return {&epochs[2]->base, &epochs[0]->base, &epochs[1]->base}; }
    KxListCtrl& List(unsigned id) const { return *dialog->List(id); }
    QStringList Column(unsigned id, int column) const
    {
        QStringList texts;
        for (int row = 0; row < List(id).GetItemCount(); ++row)
            texts << List(id).GetItemText(row, column);
        return texts;
    }

    KxTaskEndHost host;
    std::vector<std::unique_ptr<kxpipecompfixture::EpochProject>> epochs;
    KxRecordingFeedback feedback;
    kxnettest::SheetRecorder sheets;
    KxLayers layers{0};
    std::unique_ptr<KxComparePipeDialog> dialog;
};
} // namespace kxcomparepipedialogtest

using namespace kxcomparepipedialogtest;

TEST_F(KxComparePipeDialogTest, ListsFollowTheCheckedProjects)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(kxw::test::UiProbe(dialog.get()).caption(), QStringLiteral("Draw Pipe Displacements"));
    EXPECT_EQ(Column(KxComparePipeDialog::kPipes, 0), (QStringList{"R1", "R2"}));
    EXPECT_EQ(Column(KxComparePipeDialog::kProjects, 0), (QStringList{"Epoche1", "Epoche2", "Epoche3"}))
        << "in time order";
    EXPECT_FALSE(Column(KxComparePipeDialog::kProjects, 1)[0].isEmpty()) << "a dated project shows its date";
    EXPECT_EQ(List(KxComparePipeDialog::kPipes).GetCheck(0), 1) << "the current project holds R1";
    EXPECT_EQ(List(KxComparePipeDialog::kPipes).GetCheck(1), 0) << "but not R2";
    struct Case
    {
        int checkedProjects;
        int types;
        int kinds;
    };
    for (const Case c : {Case{3, 5, 6}, Case{2, 9, 6}, Case{1, 9, 1}}) {
        KxListCtrl& projects = List(KxComparePipeDialog::kProjects);
        for (int row = 0; row < 3; ++row)
            projects.SetCheck(row, row < c.checkedProjects ? 1 : 0);
        // What the list tells its owner when the user changes a check.
        dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{0, 0, 0}.encode(), projects.GetSafeHwnd().toLParam());
        EXPECT_EQ(List(KxComparePipeDialog::kData).GetItemCount(), c.types) << c.checkedProjects;
        EXPECT_EQ(List(KxComparePipeDialog::kPlans).GetItemCount(), c.kinds) << c.checkedProjects;
        EXPECT_EQ(List(KxComparePipeDialog::kPlans).GetCheck(c.kinds - 1), 1) << "rebuilt with every row checked";
    }
}

TEST_F(KxComparePipeDialogTest, ARunAsksBeforeManyPlansDrawsThemAndEnds)
{
    for (const char* name : {"Direction A 2020-01-01 00:00:00", "Direction A 2021-01-01 00:00:00"})
        layers.AddLayer(std::make_unique<KxLayer>(QString::fromLatin1(name), 0), -1);
    ASSERT_NO_FATAL_FAILURE(Start());
    kxw::test::UiProbe probe(dialog.get());
    // Both pipes, five data types, three epochs, six kinds: 2 x 5 x 3 + 5 x 2 x 5 = 80 plans.
    List(KxComparePipeDialog::kPipes).SetCheck(1, 1);
    feedback.AnswerNext(2);
    probe.click(IDOK);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Your selection will cause 80 plans")));
    EXPECT_TRUE(sheets.sheets.empty()) << "No draws nothing";
    EXPECT_EQ(host.ended, 0) << "and leaves the dialog open";

    // One data type: 2 x 3 + 5 x 2 = 16 plans, drawn without a question.
    for (int row = 1; row < List(KxComparePipeDialog::kData).GetItemCount(); ++row)
        List(KxComparePipeDialog::kData).SetCheck(row, 0);
    probe.click(IDOK);
    EXPECT_EQ(feedback.Messages().size(), 1) << feedback.Messages().join(u'\n').toStdString();
    // R2 is missing in the second epoch: 5 sheets of single epochs and two of each comparison kind.
    EXPECT_EQ(sheets.sheets.size(), 15u);
    for (const auto& sheet : sheets.sheets)
        EXPECT_TRUE(sheet->ended) << sheet->title.toStdString();
    EXPECT_EQ(sheets.selected, 14) << "the last sheet is shown";
    // The second epoch has a time of day, so every curve layer carries one; the program's layers get the colours.
    EXPECT_NE(sheets.sheets[0]->layers->GetLayer(QStringLiteral("Direction A 2020-01-01 00:00:00"), 1), nullptr);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("Direction A 2020-01-01 00:00:00"), 1)->GetColor(),
              KxPipeSheetOps::EpochColour(0));
    EXPECT_EQ(layers.GetLayer(QStringLiteral("Direction A 2021-01-01 00:00:00"), 1)->GetColor(),
              KxPipeSheetOps::EpochColour(1)) << "the sorted names' second fresh layer";
    EXPECT_EQ(host.ended, 1) << "the run ends the task";
}

TEST_F(KxComparePipeDialogTest, AnEmptyListIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    List(KxComparePipeDialog::kPipes).SetCheck(0, 0);
    kxw::test::UiProbe(dialog.get()).click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 29102u);
    EXPECT_TRUE(sheets.sheets.empty());
    EXPECT_EQ(host.ended, 0);
}

TEST_F(KxComparePipeDialogTest, TheNetworkPartOpensTheDialog)
{
    KxNetInstallTaskDialogs();
    KxNetFacade facade(epochs[1]->base);
    KxTaskCall call;
    call.function = QStringLiteral("RunPipeSingleDialog");
    call.taskId = 34352;
    call.view = &host;
    call.feedback = &feedback;
    dialog.reset(dynamic_cast<KxComparePipeDialog*>(facade.RunTask(call)));
    EXPECT_TRUE(call.available);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Pipes().GetPipeCount(), 1) << "the network's own project holds R1";
}
