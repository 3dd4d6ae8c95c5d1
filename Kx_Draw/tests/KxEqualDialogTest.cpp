// The two equal-point task dialogs offscreen, started as the main view's task functions start them: the group
// list with its checked rows, merging from the list, the question about unchecked rows at OK and the commit; the
// equal-positions task with its tolerance dialog, the position mean that keeps names, and its close on cancel.

#include "KxCoorTestSupport.h"

#include "api/KxCoorFacade.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "ptnames/ui/KxEqualGroupList.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "project/KxTaskDispatch.h"
#include "ptnames/ui/KxEqualNameDialog.h"
#include "ptnames/ui/KxEqualPosDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxequaldialogtest
{
/// The window that hosts the task: it deletes the dialog after its end message has returned.
class EqualTaskHost : public kxw::Wnd
{
public:
    KxTaskDialog* task = nullptr;
    bool ended = false;

    kxw::LRESULT OnTaskEnded()
    {
        KxTaskDialog* done = task;
        task = nullptr;
        ended = true;
        QTimer::singleShot(0, Context(), [done] { delete done; });
        return 0;
    }
    kxw::LRESULT OnTaskDraw() { return 0; }
    KXW_DECLARE_MAP();
};

KXW_MAP(EqualTaskHost, kxw::Wnd)
    .on(kxm::TaskEnded, &EqualTaskHost::OnTaskEnded)
    .on(kxm::TaskDraw, &EqualTaskHost::OnTaskDraw);

kxcoortest::PointSpec P(const char* name, double x, double y, double z = 0.0, std::uint32_t validity = 7)
{
    return kxcoortest::PointSpec{QString::fromLatin1(name), x, y, z, validity, QString(), QString()};
}

class KxEqualDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { host.Create(new QWidget); }
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// Starts the task function's dialog through the installed dialog family.
    KxEqualDialog* Start(const char* function)
    {
        KxCoorFacade* family = KxTaskDispatch::GetDialogFamily();
        if (!family) return nullptr;
        KxTaskCall call;
        call.function = QString::fromLatin1(function);
        call.taskId = 34055;
        call.project = &project;
        call.view = &host;
        host.task = family->RunTask(call);
        auto* dialog = dynamic_cast<KxEqualDialog*>(host.task);
        if (dialog) {
            dialog->SetFeedback(feedback);
            dialog->CheckDlgButton(KxEqualDialog::kReport, 0);
        }
        return dialog;
    }
    static void Click(KxEqualDialog& dialog, unsigned id) { dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    static QStringList Names(KxEqualDialog& dialog)
    {
        QStringList names;
        for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
            names << dialog.GetList()->GetItemText(row, 0) + u'/' + dialog.GetList()->GetItemText(row, 1);
        return names;
    }

    EqualTaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxEqualDialogTest, TheNamesTaskMergesFromTheListAndDeletesAnUncheckedPointAtOk)
{
    kxcoortest::AddPoints(project, {P("A", 0.0, 0.0), P("B", 5.0, 0.0), P("A", 0.02, 0.0), P("B", 5.5, 0.0),
                                    P("C", 9.0, 9.0)});
    KxEqualDialog* dialog = Start("KxEqualNameDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Names(*dialog), (QStringList{"1/A", "1/A", "2/B", "2/B"}));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(dialog->GetList()->GetCheck(row), 1) << row;

    dialog->GetList()->SetCurSel(0);
    Click(*dialog, KxEqualDialog::kMean);
    EXPECT_EQ(Names(*dialog), (QStringList{"1/A", "2/B", "2/B"})) << "the merged A is one row";

    dialog->GetList()->SetCheck(2, 0);
    feedback.AnswerNext(1); // "&Fortfahren"
    Click(*dialog, IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("1 Punkte sind ohne Häkchen")));
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(project.GetPointCount(), 3);
    EXPECT_NEAR(project.GetPoint3D(0).x, 0.01, 1e-12);
    EXPECT_EQ(project.GetMultiPointCount(), 0);
    EXPECT_EQ(project.IsLocked(), 0) << "the task released the project";
}

TEST_F(KxEqualDialogTest, StoppingAtTheQuestionLeavesTheProjectAndTheTaskOpen)
{
    kxcoortest::AddPoints(project, {P("A", 0.0, 0.0), P("A", 0.02, 0.0)});
    KxEqualDialog* dialog = Start("KxEqualNameDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->GetList()->SetCheck(1, 0);
    feedback.AnswerNext(-2); // "&Abbrechen"
    Click(*dialog, IDOK);
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(project.GetPointCount(), 2);
}

TEST_F(KxEqualDialogTest, ThePositionsTaskAsksItsTolerancesAndAveragesPositions)
{
    kxcoortest::AddPoints(project, {P("1", 0.0, 0.0, 10.0), P("2", 1.0, 0.0, 12.0), P("3", 50.0, 0.0, 1.0)});
    modal.onModal(5400, [](kxw::test::UiProbe& d) {
        d.type(5401, QStringLiteral("1.5"));
        d.click(IDOK);
    });
    KxEqualDialog* dialog = Start("KxEqualPosDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{5400});
    EXPECT_EQ(Names(*dialog), (QStringList{"1/1", "1/2"}));
    dialog->GetList()->SetCurSel(0);
    Click(*dialog, KxEqualPosDialog::kPositionMean);
    Click(*dialog, IDOK);
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(project.GetPointCount(), 3) << "both keep their names and stay";
    EXPECT_NEAR(project.GetPoint3D(0).x, 0.5, 1e-12);
    EXPECT_NEAR(project.GetPoint3D(1).x, 0.5, 1e-12);
    EXPECT_EQ(project.GetPoint3D(1).z, 12.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxEqualDialogTest, CancellingTheTolerancesClosesThePositionsTask)
{
    kxcoortest::AddPoints(project, {P("1", 0.0, 0.0), P("2", 0.01, 0.0)});
    modal.onModal(5400, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    ASSERT_NE(Start("KxEqualPosDialog"), nullptr);
    for (int i = 0; i < 5 && !host.ended; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(project.GetPointCount(), 2);
}
} // namespace kxequaldialogtest

namespace kxequaldialogtest
{
TEST_F(KxEqualDialogTest, WithItsOwnQuestionsAndProgressTheReportAndTheCommitRun)
{
    kxcoortest::AddPoints(project, {P("A", 0.0, 0.0), P("A", 0.02, 0.0), P("B", 5.0, 0.0)});
    KxTaskCall call;
    call.function = QStringLiteral("KxEqualNameDialog");
    call.project = &project;
    call.view = &host;
    host.task = KxTaskDispatch::GetDialogFamily()->RunTask(call);
    auto* dialog = dynamic_cast<KxEqualDialog*>(host.task);
    ASSERT_NE(dialog, nullptr);
    // Without a report writer here the report would end the task unchanged.
    dialog->CheckDlgButton(KxEqualDialog::kReport, 0);
    dialog->GetList()->SetCurSel(0);
    Click(*dialog, KxEqualDialog::kMean);
    Click(*dialog, IDOK);
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(project.GetPointCount(), 2) << "the progress of the commit went on";
    EXPECT_NEAR(project.GetPoint3D(0).x, 0.01, 1e-12);
}
} // namespace kxequaldialogtest

namespace kxequaldialogtest
{
TEST_F(KxEqualDialogTest, TheContextMenuChecksTheGroupFirstsAndRenamesAPoint)
{
    kxcoortest::AddPoints(project, {P("A", 0.0, 0.0), P("A", 1.0, 0.0), P("B", 5.0, 0.0), P("B", 6.0, 0.0)});
    KxEqualDialog* dialog = Start("KxEqualNameDialog");
    ASSERT_NE(dialog, nullptr);
    const auto rightClick = [&](int row) {
        kxw::ListClick click;
        click.row = row;
        click.kind = kxw::ListClick::Right;
        dialog->SendMessage(kxm::ListClick, click.encode(), 0);
    };
    modal.onMenu([](const kxw::PopupMenuRecord& menu) {
        EXPECT_EQ(menu.commands.mid(0, 2), (QList<int>{11178, 11179}));
        EXPECT_GT(menu.commands.size(), 3) << "the list's selection commands follow";
        return 11179;
    });
    rightClick(1);
    std::vector<int> checks;
    for (int row = 0; row < dialog->GetList()->GetItemCount(); ++row)
        checks.push_back(dialog->GetList()->GetCheck(row));
    EXPECT_EQ(checks, (std::vector<int>{1, 0, 1, 0}));

    modal.onMenu([](const kxw::PopupMenuRecord&) { return 11178; });
    modal.onModal(2030, [](kxw::test::UiProbe& d) {
        d.type(2031, QStringLiteral("B"));
        d.click(IDOK);
    });
    rightClick(1);
    EXPECT_EQ(Names(*dialog), (QStringList{"1/A", "2/B", "2/B", "2/B"})) << "the second A joins the group of B";
}
} // namespace kxequaldialogtest

namespace kxequaldialogtest
{
TEST_F(KxEqualDialogTest, AClickOnAPointMakesItsRowCurrentAndWithCtrlTakesItOut)
{
    kxcoortest::AddPoints(project, {P("A", 0.0, 0.0), P("C", 3.0, 0.0), P("A", 1.0, 0.0)});
    KxEqualDialog* dialog = Start("KxEqualNameDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->CatchPoint(1), 0) << "C is not listed";
    ASSERT_EQ(dialog->CatchPoint(2), 1);
    const int row = dialog->GetList()->GetCurSel();
    ASSERT_GE(row, 0);
    EXPECT_EQ(dialog->GetTask().GetProjectIndex(static_cast<std::int64_t>(dialog->GetList()->GetKey(row))), 2);
    EXPECT_EQ(dialog->GetList()->GetCheck(row), 1);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    dialog->CatchPoint(2);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(dialog->GetList()->GetCheck(row), 0);
}
} // namespace kxequaldialogtest

namespace kxequaldialogtest
{
TEST_F(KxEqualDialogTest, ARowClickMakesItsPointHotAndACheckChangeClearsIt)
{
    kxcoortest::AddPoints(project, {P("1", 0.0, 0.0), P("2", 0.01, 0.0)});
    modal.onModal(5400, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    KxEqualDialog* dialog = Start("KxEqualPosDialog");
    ASSERT_NE(dialog, nullptr);
    kxw::ListClick click;
    click.row = 1;
    click.kind = kxw::ListClick::Left;
    dialog->SendMessage(kxm::ListClick, click.encode(), 0);
    EXPECT_EQ(dialog->GetHotPoint(), 1);
    kxw::ListCheck check;
    check.row = 1;
    dialog->SendMessage(kxm::ListCheck, check.encode(), 0);
    EXPECT_EQ(dialog->GetHotPoint(), -1);
}
} // namespace kxequaldialogtest
