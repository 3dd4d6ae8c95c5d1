// The main frame's tasks over two projects in their windows: a control-point transformation chosen while a project
// window is active starts its dialog with the frame as owner, and the active project's main view holds it; the
// frame passes the dialog's redraw request, the point name it is handed and its end to that view; the project is
// unlocked and the dialog deleted once, after its own message; the transformation's message goes on with the
// replacement of control points in the same view.

#include "project/ui/KxOverFrame.h"

#include "KxProjectWindowTestSupport.h"
#include "api/KxGeo.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/KxCrossTasks.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxTaskBar.h"
#include "api/ui/KxTaskDialog.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace
{
using kxprojecttest::OpenProject;
using kxprojecttest::ProjectWindows;

constexpr unsigned kCrossTemplate = 4891;

/// A transformation dialog that records the point names it is handed and counts its destructions.
class CrossTaskDialog : public KxTaskDialog
{
public:
    CrossTaskDialog(kxw::Wnd* parent, KxCoorBase* base, int* deletions)
        : KxTaskDialog(kCrossTemplate, parent), m_deletions(deletions)
    {
        m_pBase = base;
        Create(kCrossTemplate, parent);
    }
    ~CrossTaskDialog() override { ++*m_deletions; }
    int CatchPoint(const QString& name) override
    {
        caught.append(name);
        return 1;
    }
    void SetHotPoint(std::int64_t index) { m_nHotPoint = index; }
    QStringList caught;

private:
    int* m_deletions;
};

/// A geodetic part whose transformation dialog is a CrossTaskDialog on the window the call names.
class CrossGeo : public KxGeo
{
public:
    explicit CrossGeo(int* deletions) : m_deletions(deletions) {}
    KxTaskDialog* RunTask(KxTaskCall& call) override
    {
        calls.append(call.function);
        last = call;
        dialog = new CrossTaskDialog(static_cast<kxw::Wnd*>(call.view), call.project, m_deletions);
        return dialog;
    }
    CrossTaskDialog* dialog = nullptr;
    QStringList calls;
    KxTaskCall last;

private:
    int* m_deletions;
};

void CrossSettle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
/// Two project windows on the same points, the target opened first, the active source with the geodetic part.
class KxOverFrameCrossTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxw::ResourceRegistry::Instance().AddDialog(
            QStringLiteral(KXW_MODULE_NAME),
            kxw::Dlg(kCrossTemplate, u"Passpunkte").size(120, 60).defButton(IDOK, u"OK").at(10, 40, 50, 14));
        auto geo = std::make_unique<CrossGeo>(&deletions);
        part = geo.get();
        source.base.SetFacade(KxCoorFacadeKind::Geo, std::move(geo));
        for (OpenProject* project : {&target, &source}) {
            project->frame.GetMainView()->SetTaskFeedback(&feedback);
            project->doc->takeCommands = false;
        }
    }

    ProjectWindows windows;
    OpenProject& target = windows.Open(QStringLiteral("Ziel"));
    OpenProject& source = windows.Open(QStringLiteral("Quelle"));
    KxOverFrame& frame = windows.frame;
    KxRecordingFeedback feedback;
    int deletions = 0;
    CrossGeo* part = nullptr;
};
} // namespace

TEST_F(KxOverFrameCrossTest, TransformationRunsInTheActiveViewAndTheFrameRelaysItsMessages)
{

    kxw::TestCmdUI ui;
    ui.m_nID = 34238;
    ui.enabled = false;
    ASSERT_TRUE(frame.OnCmdMsg(34238, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_TRUE(ui.enabled);
    ASSERT_TRUE(frame.OnCmdMsg(34238, kxw::CN_COMMAND));
    ASSERT_NE(part->dialog, nullptr) << "both projects share their points: control points enough";
    CrossTaskDialog* dialog = part->dialog;
    EXPECT_EQ(source.frame.GetMainView()->GetTaskDialog(), dialog);
    EXPECT_EQ(target.frame.GetMainView()->GetTaskDialog(), nullptr);
    EXPECT_EQ(dialog->GetOwnerWnd(), &frame);
    EXPECT_EQ(dialog->GetTaskID(), 34238u);
    EXPECT_EQ(frame.GetTaskBar()->GetRunningTask(), 34238u);
    EXPECT_EQ(source.base.IsLocked(), 1);

    // Redraw request: the dialog's hot point becomes the active point of the view's project.
    dialog->SetHotPoint(2);
    frame.SendMessage(kxm::TaskDraw, 1, 0);
    EXPECT_EQ(source.base.GetActivePoint(), 2);
    const QString name = QStringLiteral("P7");
    frame.SendMessage(kxm::CatchPoint, kxw::WPARAM(&name), 0);
    EXPECT_EQ(dialog->caught, QStringList{name});

    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(source.frame.GetMainView()->GetTaskDialog(), nullptr);
    EXPECT_EQ(source.base.IsLocked(), 0);
    EXPECT_EQ(frame.GetCrossTasks().GetFirstProject(), nullptr);
    CrossSettle();
    EXPECT_EQ(deletions, 0) << "never inside its own message";
    source.frame.GetMainView()->SetRunningTask(nullptr, 0);
    EXPECT_EQ(deletions, 1) << "the ended dialog goes with the view's next task";
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(frame.GetTaskBar()->GetRunningTask(), 0u);
}

TEST_F(KxOverFrameCrossTest, TransformationGoesOnWithTheReplacementOfControlPointsThroughItsMessage)
{
    // Point A7 has no height: the 7-parameter transformation asks first, and "&Trotzdem versuchen" goes on.
    feedback.AnswerNext(-2);
    ASSERT_TRUE(frame.OnCmdMsg(34241, kxw::CN_COMMAND));
    ASSERT_NE(part->dialog, nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);

    // The transformation ends and asks the frame to go on with the points 0 and 2 onto the target's store.
    auto* indices = new KxIntArray;
    indices->Add(0);
    indices->Add(2);
    part->dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    frame.PostMessage(KxCrossTasks::kReplacePoints, kxw::WPARAM(indices), kxw::LPARAM(target.base.GetPointArray()));
    CrossSettle();
    EXPECT_EQ(part->calls, (QStringList{"RunTransControlDialog", "RunReplPointsDialog"}));
    EXPECT_EQ(part->last.second, &target.base);
    EXPECT_EQ(part->last.indices.get(), indices) << "the replacement dialog keeps the list the frame took over";
    EXPECT_EQ(source.frame.GetMainView()->GetTaskDialog(), part->dialog);
    EXPECT_EQ(part->dialog->GetTaskID(), KxCrossTasks::kReplacePoints);
    EXPECT_EQ(source.base.IsLocked(), 1);
    EXPECT_EQ(feedback.Questions().size(), 1) << "the ended transformation is not asked about";
    frame.GetCrossTasks().EndTaskDialog();
}
