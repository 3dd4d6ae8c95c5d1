// The task protocol of project task dialogs: the end notification 1045 goes to the owner exactly once and the owner
// deletes the dialog once, later; the task bar of the main frame learns the start and the end; the project stays
// locked while the task runs; a running computation keeps the dialog open; hot place, extent, device points and the
// error ellipse's polyline.

#include "api/ui/KxTaskDialog.h"

#include "KxCoorTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverFrame.h"
#include "project/ui/KxTaskBar.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
constexpr unsigned kTaskTemplate = 4890;
// The command the task bar shows and lists. It is kept apart from the template number, which is
// what the project reports as its task dialog.
constexpr unsigned kTaskCommand = 34311;

/// A task dialog of the test template that counts its destructions.
class CountedTaskDialog : public KxTaskDialog
{
public:
    // The project and, if given, the owner are set before Create, so that creating the window
    // already finds them. Without an owner the parent takes that part.
    CountedTaskDialog(kxw::Wnd* parent, KxCoorBase* base, int* deletions, kxw::Wnd* owner = nullptr)
        : KxTaskDialog(kTaskTemplate, parent), m_deletions(deletions)
    {
        m_pBase = base;
        if (owner) SetOwnerWnd(owner);
        Create(kTaskTemplate, parent);
    }
    // Counts through a pointer into the test, so the number can still be read once the dialog is
    // gone.
    ~CountedTaskDialog() override { ++*m_deletions; }

    using KxTaskDialog::EllipsePoints;
    using KxTaskDialog::GetDrawPoint;
    // Sets the protected extent directly, in place of a computation that would produce it.
    void SetExtent(const KxRect& rect) { m_rcMinMax = rect; }
    void SetHotPoint(std::int64_t index) { m_nHotPoint = index; }

private:
    // Belongs to the test. The variable must outlive the dialog, so each test settles or deletes
    // the dialog before it leaves the scope of its counter.
    int* m_deletions;
};

/// A host window: keeps the running task and, on message 1045, forgets it and deletes it once the message has
/// returned (the dialog's handler is still on the stack while the message is handled).
class TaskHost : public kxw::Wnd
{
public:
    KxTaskDialog* task = nullptr;
    int endMessages = 0;
    int drawRequests = 0;

    // The pointer is cleared at once and the deletion is left to a zero timer. A test can
    // therefore start the next task while the ended dialog still waits. The lambda holds its own
    // copy of the pointer, so a new value in task is not touched.
    kxw::LRESULT OnTaskEnded()
    {
        ++endMessages;
        KxTaskDialog* ended = task;
        task = nullptr;
        QTimer::singleShot(0, Context(), [ended] { delete ended; });
        return 0;
    }
    kxw::LRESULT OnTaskDraw()
    {
        ++drawRequests;
        return 0;
    }
    KXW_DECLARE_MAP();
};

// Binds the end and draw messages to the two counting handlers. Without these entries the counters
// would stay at zero.
KXW_MAP(TaskHost, kxw::Wnd).on(kxm::TaskEnded, &TaskHost::OnTaskEnded).on(kxm::TaskDraw, &TaskHost::OnTaskDraw);

// Builds what a task meets in the program: a main frame with a task bar, a host window inside it
// and a project to lock. Members are destroyed in reverse order, so a test must be rid of its
// dialog before it ends.
class KxTaskDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The template must be registered before the first dialog is created from it. It needs
        // both buttons because the tests end tasks with IDOK as well as with IDCANCEL.
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(kTaskTemplate, u"Aufgabe")
                                                                                         .size(120, 60)
                                                                                         .defButton(IDOK, u"OK")
                                                                                         .at(10, 40, 50, 14)
                                                                                         .button(IDCANCEL, u"Abbrechen")
                                                                                         .at(65, 40, 50, 14));
        ASSERT_TRUE(frame.CreateFrame(QStringLiteral("ORTELA")));
        // The frame is made known as the main window, since a task dialog gets no pointer to the
        // task bar from the tests.
        app.SetMainWnd(&frame);
        ASSERT_EQ(frame.CreateTaskBar(nullptr), 1);
        host.Create(new QWidget, &frame);
        kxcoortest::BuildSmallProject(project);
    }
    // The frame is declared after the app and is destroyed first, so the app must let go of it
    // here.
    void TearDown() override { app.SetMainWnd(nullptr); }

    /// Lets the deferred deletions run.
    static void Settle()
    {
        // Several rounds, because handling one event, such as the timer that deletes a dialog, can
        // queue further ones.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The host is parent and owner here. It knows the task before SetTaskID gives the command
    // number that the task bar shows as running. The caller gets a plain pointer, which dangles
    // once the host has deleted the dialog.
    CountedTaskDialog* StartTask(int* deletions)
    {
        auto* dialog = new CountedTaskDialog(&host, &project, deletions);
        host.task = dialog;
        dialog->SetTaskID(kTaskCommand);
        return dialog;
    }

    KxCoreApp app;
    KxOverFrame frame;
    TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(KxTaskDialogTest, OkSendsOneEndMessageAndTheOwnerDeletesTheDialogOnce)
{
    for (const int button : {IDOK, IDCANCEL}) {
        int deletions = 0;
        // The host is shared by both passes of the loop, so its counter is compared with the value
        // before this task and not with zero.
        const int ended = host.endMessages;
        CountedTaskDialog* dialog = StartTask(&deletions);
        EXPECT_EQ(frame.GetTaskBar()->GetRunningTask(), kTaskCommand);
        EXPECT_EQ(project.IsLocked(), 1);
        // The project names the template number 4890, while the task bar above names the command
        // 34311.
        EXPECT_EQ(project.GetTaskDialog(), kTaskTemplate);

        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(button), 0);
        EXPECT_EQ(host.endMessages, ended + 1);
        EXPECT_EQ(host.task, nullptr);
        EXPECT_EQ(project.IsLocked(), 0) << "the lock goes with the end message";
        // The message has returned, but the timer has not fired yet. Only Settle lets the deletion
        // happen.
        EXPECT_EQ(deletions, 0) << "never deleted while its own handler runs";
        Settle();
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(host.endMessages, ended + 1) << "the destruction reports no second end";
        EXPECT_EQ(project.GetTaskDialog(), 0u);
        EXPECT_EQ(frame.GetTaskBar()->GetRunningTask(), 0u);
        // After the second pass the same command has ended twice, so this also checks that the
        // history takes no duplicate.
        EXPECT_EQ(frame.GetTaskBar()->GetHistory(), std::vector<unsigned>{kTaskCommand}) << "ended twice, listed once";
    }
}

TEST_F(KxTaskDialogTest, TaskDeletedByItsHostIsNotReportedButEndsOnTheTaskBar)
{
    int deletions = 0;
    CountedTaskDialog* dialog = StartTask(&deletions);
    ASSERT_EQ(project.IsLocked(), 1);
    // The host forgets the dialog before it is deleted, so no pointer to it is left. No end
    // message is sent on this path, so the destructor alone must release the lock and tell the
    // task bar.
    host.task = nullptr;
    delete dialog;
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(host.endMessages, 0);
    EXPECT_EQ(project.IsLocked(), 0);
    EXPECT_EQ(frame.GetTaskBar()->GetRunningTask(), 0u);
    EXPECT_EQ(frame.GetTaskBar()->GetHistory(), std::vector<unsigned>{kTaskCommand});
}

TEST_F(KxTaskDialogTest, OkWhileTheDialogComputesOnlyAsksToAbort)
{
    int deletions = 0;
    CountedTaskDialog* dialog = StartTask(&deletions);
    // Puts the dialog into its computing state without any work being done. It stays there until
    // EndProcess.
    dialog->StartProcess(0u, 0);
    // The answer has to be set up before OnOK, because the box opens inside that call and would
    // wait for a user. With -2 the computation goes on, so neither the end message nor the
    // unlocking may follow.
    modal.onBoxContaining(QStringLiteral("abgebrochen"), -2);
    dialog->OnOK();
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(host.endMessages, 0);
    EXPECT_EQ(project.IsLocked(), 1);
    dialog->EndProcess(0);
    dialog->OnOK();
    EXPECT_EQ(host.endMessages, 1);
    Settle();
    EXPECT_EQ(deletions, 1);
}

TEST_F(KxTaskDialogTest, OwnerOtherThanTheParentTakesNoLockButHearsTheEnd)
{
    TaskHost owner;
    owner.Create(new QWidget, &frame);
    int deletions = 0;
    // The host is only the parent. The other window is the owner, so the end must be counted there
    // and the project stays unlocked from the start.
    auto* task = new CountedTaskDialog(&host, &project, &deletions, &owner);
    owner.task = task;
    EXPECT_EQ(project.IsLocked(), 0);
    task->OnCancel();
    EXPECT_EQ(owner.endMessages, 1);
    EXPECT_EQ(host.endMessages, 0);
    // Must run before the local owner and counter go out of scope, since the timer that deletes
    // the task was set by this owner.
    Settle();
    EXPECT_EQ(deletions, 1);
}

TEST_F(KxTaskDialogTest, HotPlaceExtentAndRedrawRequests)
{
    int deletions = 0;
    CountedTaskDialog* dialog = StartTask(&deletions);
    double x = -1.0;
    double y = -1.0;
    // Returns 0 as long as no place is set. After SetHotPlace the call returns 1 and gives back
    // the same coordinates.
    EXPECT_EQ(dialog->GetHotPlace(&x, &y), 0);
    dialog->SetHotPlace(12.5, 7.25, 1);
    EXPECT_EQ(dialog->GetHotPlace(&x, &y), 1);
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(y, 7.25);
    dialog->GotoPoint(2);
    EXPECT_EQ(dialog->GetHotPoint(), 2);
    // The count is exactly 1, so SetHotPlace before it has asked for no repaint of its own.
    EXPECT_EQ(host.drawRequests, 1) << "GotoPoint asks for a repaint at once";
    EXPECT_EQ(dialog->GetHotPlace(&x, &y), 0) << "a hot point hides the hot place";

    // The rectangle starts with known values to show that a result of 0 leaves it alone. Only once
    // the task has an extent is it overwritten.
    KxRect untouched(1.0, 2.0, 3.0, 4.0);
    EXPECT_EQ(dialog->GetMinMaxBox(&untouched), 0);
    EXPECT_TRUE(untouched.IsEqual(KxRect(1.0, 2.0, 3.0, 4.0)));
    dialog->SetExtent(KxRect(10.0, 20.0, 30.0, 40.0));
    EXPECT_EQ(dialog->GetMinMaxBox(&untouched), 1);
    EXPECT_TRUE(untouched.IsEqual(KxRect(10.0, 20.0, 30.0, 40.0)));
    host.task = nullptr;
    delete dialog;
}

TEST_F(KxTaskDialogTest, DevicePointsAndEllipseSegments)
{
    // Worked through: x gives (10 - 4) * 2 = 12 and y gives (25 - 20) * 3 = 15. The y difference
    // is turned round because device rows grow downwards.
    EXPECT_EQ(CountedTaskDialog::GetDrawPoint(10.0, 20.0, 2.0, 4.0, 3.0, 25.0), QPoint(12, 15));
    EXPECT_EQ(CountedTaskDialog::GetDrawPoint(4.2, 25.0, 1.0, 4.0, 1.0, 25.0), QPoint(0, 0)) << "0.7 truncates";
    // Results too large for a device coordinate are held at 1 << 30. The y of -1e300 ends at the
    // positive limit too, because its sign is turned.
    EXPECT_EQ(CountedTaskDialog::GetDrawPoint(1e300, -1e300, 1.0, 0.0, 1.0, 0.0), QPoint(1 << 30, 1 << 30));

    int deletions = 0;
    CountedTaskDialog* dialog = StartTask(&deletions);
    const QPoint centre(50, 60);
    const std::vector<QPoint> tiny = dialog->EllipsePoints(centre, 0.001, 0.001, 0.0, 1.0);
    // The closing point repeats the first one, so 8 segments need 9 points. However small the
    // ellipse is, the figure does not collapse into fewer.
    EXPECT_EQ(tiny.size(), 9u) << "8 segments";
    const std::vector<QPoint> huge = dialog->EllipsePoints(centre, 1e6, 1e6, 0.0, 1.0);
    // The upper limit keeps an ellipse of a million units from filling memory: 400 segments and
    // the closing point.
    EXPECT_EQ(huge.size(), 401u) << "at most 400 segments";
    EXPECT_EQ(huge.front(), huge.back()) << "the figure is closed";
    // Bearing 100 gon (east): the first corner lies a along the bearing, to the right of the centre.
    const std::vector<QPoint> east = dialog->EllipsePoints(centre, 1.0, 0.5, 100.0, 1.0);
    EXPECT_GT(east.front().x(), centre.x());
    EXPECT_EQ(east.front().y(), centre.y());
    host.task = nullptr;
    delete dialog;
}

// The main view ends a visible running task only when the user answers "&Ja" to 11466; "&Nein" keeps it running.
// A hidden task (a click tool without a window) ends without a question.
TEST_F(KxTaskDialogTest, MainViewAsksBeforeEndingAVisibleTaskAndKeepsItOnNo)
{
    // The view, not the host, is in charge of the task here. It deletes the dialog within
    // ClearTask, so the counter rises without Settle.
    int deletions = 0;
    KxMainView view;
    KxRecordingFeedback feedback;
    view.SetTaskFeedback(&feedback);
    auto* dialog = new CountedTaskDialog(&host, &project, &deletions);
    // Visibility decides whether the view asks, so the dialog is really shown here and the second
    // one is hidden explicitly.
    dialog->GetWidget()->show();
    view.SetRunningTask(dialog, kTaskCommand);
    EXPECT_EQ(frame.GetTaskBar()->GetRunningTask(), kTaskCommand);

    feedback.AnswerNext(-2);
    // 0 means the task goes on. A caller that wants to start another one must not do so then.
    EXPECT_EQ(view.ClearTask(), 0);
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(view.IsRunningTask(kTaskCommand));
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("Eine (andere) Aufgabe wurde noch nicht abgeschlossen. "
                                                              "Soll diese beendet werden?")});
    feedback.AnswerNext(1);
    EXPECT_EQ(view.ClearTask(), 1);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_EQ(frame.GetTaskBar()->GetRunningTask(), 0u);

    auto* hidden = new CountedTaskDialog(&host, &project, &deletions);
    hidden->GetWidget()->hide();
    view.SetRunningTask(hidden, kTaskCommand);
    EXPECT_EQ(view.ClearTask(), 1);
    EXPECT_EQ(deletions, 2);
    // Still the two questions of the visible task, so the hidden one ended without asking.
    EXPECT_EQ(feedback.Questions().size(), 2);
}

// A redraw request of the main view's task makes the task's hot point the active point; without a running task the
// request is ignored.
TEST_F(KxTaskDialogTest, RedrawRequestOfTheMainViewsTaskActivatesItsHotPoint)
{
    int deletions = 0;
    KxMainView view;
    view.SetBase(&project);
    // No task is running yet, so the active point must stay unset, which shows as a negative
    // index.
    view.PrepareTaskDraw(1, nullptr);
    EXPECT_LT(project.GetActivePoint(), 0);
    auto* dialog = new CountedTaskDialog(&host, &project, &deletions);
    dialog->SetHotPoint(2);
    view.SetRunningTask(dialog, kTaskCommand);
    view.PrepareTaskDraw(0, nullptr);
    EXPECT_EQ(project.GetActivePoint(), 2);
    // Setting no task makes the view delete the one it had, so this line also cleans up the
    // dialog.
    view.SetRunningTask(nullptr, 0);
    EXPECT_EQ(deletions, 1);
}

TEST_F(KxTaskDialogTest, AnEndedDialogDeletedLaterLeavesTheNextTaskItsLock)
{
    int deletions = 0;
    CountedTaskDialog* first = StartTask(&deletions);
    // Ends the first task, which gives up its lock at once, while its deletion still waits in the
    // timer. The second task starts within that gap.
    first->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    ASSERT_EQ(project.IsLocked(), 0);
    CountedTaskDialog* second = StartTask(&deletions);
    ASSERT_EQ(project.IsLocked(), 1);
    // Now the first dialog's destructor runs while the second holds the lock. Both come from the
    // same template, so the number 4890 in the project cannot tell them apart. If the destructor
    // unlocked regardless, the project would be open to changes under a running task.
    Settle();
    EXPECT_EQ(deletions, 1) << "the first dialog is gone";
    EXPECT_EQ(project.IsLocked(), 1) << "the running second task keeps the project locked";
    EXPECT_EQ(project.GetTaskDialog(), kTaskTemplate);
    host.task = nullptr;
    delete second;
    EXPECT_EQ(project.IsLocked(), 0);
}

TEST_F(KxTaskDialogTest, AnEndedDialogLeavesTheScreenBeforeItsOwnerDeletesIt)
{
    for (const int button : {IDOK, IDCANCEL}) {
        int deletions = 0;
        CountedTaskDialog* dialog = StartTask(&deletions);
        // The dialog has to be visible first, or the check after the button would hold without
        // anything being hidden.
        dialog->ShowWindow(kxm::SW_SHOW);
        ASSERT_TRUE(dialog->IsWindowVisible());
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(button), 0);
        ASSERT_EQ(deletions, 0);
        // Checked before Settle, so the dialog still exists and must have been hidden by its own
        // end handling, not by its deletion.
        EXPECT_FALSE(dialog->IsWindowVisible()) << "no ended task stays clickable " << button;
        Settle();
        EXPECT_EQ(deletions, 1);
    }
}
