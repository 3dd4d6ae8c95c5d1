// The network design on a real project: the project's network part starts the design dialog through its task
// function, also while the project holds no network, and the dialog ends through its host like every task.

#include "KxNetRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "wizard/ui/KxDesignDialog.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kxdesignprojecttest
{
class KxDesignProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxNetRegisterResources();
        app.Reports();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        project = std::make_unique<KxCoorBase>();
        int mode = 0;
        project->GetPointArray()->AddPoint(u"P1", 7, 1000, 2000, 100, nullptr, nullptr, -1, &mode, 1);
        project->GetPointArray()->AddPoint(u"P2", 7, 1300, 2400, 101, nullptr, nullptr, -1, &mode, 1);
        project->LockView(0); // the project counts the points added to its store directly
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
        project.reset();
    }

    kxpointdialogtest::ReportsApp app;
    kxpointdialogtest::TaskHost host;
    std::unique_ptr<KxCoorBase> project;
    KxRecordingFeedback feedback;
};

TEST_F(KxDesignProjectTest, TheNetworkPartStartsTheDesignWithoutANetwork)
{
    auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
    ASSERT_NE(facade, nullptr);
    ASSERT_EQ(facade->GetNetwork(), nullptr);
    KxTaskCall call;
    call.function = QStringLiteral("RunDesignDialog");
    call.taskId = KxDesignDialog::kTaskId;
    call.project = project.get();
    call.view = &host;
    call.feedback = &feedback;
    KxTaskDialog* started = facade->RunTask(call);
    EXPECT_TRUE(call.available);
    auto* design = dynamic_cast<KxDesignDialog*>(started);
    ASSERT_NE(design, nullptr);
    host.task = started;
    kxw::test::UiProbe ui(design);
    EXPECT_EQ(ui.caption(), QStringLiteral("Geplantes Netz"));
    EXPECT_EQ(ui.comboSel(KxDesignDialog::kType), 1) << "two positioned points: a plan network";
    ui.click(IDCANCEL);
    kxpointdialogtest::EndDialog(host);
    EXPECT_EQ(host.task, nullptr) << "the design ended";
    EXPECT_EQ(facade->GetNetwork(), nullptr) << "Cancel plans nothing";
    EXPECT_TRUE(feedback.Messages().isEmpty());
}
} // namespace kxdesignprojecttest
