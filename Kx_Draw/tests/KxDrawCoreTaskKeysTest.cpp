// Keys over the plan view while a drawing task dialog runs: they reach the dialog first, so that Esc and Enter end
// the task as in the dialog itself; a key of the dialog's accelerator table stays with the dialog, any other key
// goes on to the view (an arrow still scrolls the plan); a task without a window leaves the keys to the view. A
// drawing control in a dialog hands its keys to its task the same way.

#include "engine/ui/KxDrawDialog.h"
#include "engine/ui/KxDrawCtrl.h"

#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "platform/KxAccelTable.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace kxdrawcoretaskkeystest
{
using kxviewtest::KxPlanViewTest;

constexpr unsigned kTemplate = 4893;
constexpr unsigned kTask = 33150;

/// A task dialog with Ctrl+Left in its accelerator table.
class KeyTableTask : public KxDrawDialog
{
public:
    // The table is a member, so the pointer stays valid as long as the dialog does. Members are
    // built before the constructor body runs, so m_keys is ready when its address is taken.
    KeyTableTask(kxw::Wnd* parent, KxDrawSheet* sheet) : KxDrawDialog(kTemplate, parent)
    {
        SetSheet(sheet);
        m_pAccelTable = &m_keys;
    }

private:
    // Both the key and Ctrl have to match: a plain Left or Ctrl+Right is not in the table and goes
    // on to the view.
    kxw::AccelTable m_keys{{kxw::FVIRTKEY | kxw::FCONTROL, kxm::VK_LEFT, 4894}};
};

// Opens a plan view on one sheet; a test then starts a task dialog in it and sends keys to the
// view's widget, never to the dialog itself.
class KxDrawCoreTaskKeys : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // The template has to be registered before StartTask creates a window from it. Its OK
        // default button and its cancel button are what Enter and Esc act on.
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kTemplate, u"Aufgabe")
                                                        .size(120, 40)
                                                        .defButton(IDOK, u"OK")
                                                        .at(10, 20, 50, 14)
                                                        .button(IDCANCEL, u"Abbrechen")
                                                        .at(65, 20, 50, 14));
        sheet = AddSheet(QStringLiteral("A"));
        sheet->GetData()->SetSnapMode(0);
        OpenView(sheet);
    }
    void TearDown() override
    {
        // The key state is a singleton, so a Ctrl left down would leak into the next test. The
        // event passes let queued work finish while the view still exists; work posted in one pass
        // can run in the next.
        kxw::KeyState::Instance().Reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxPlanViewTest::TearDown();
    }
    // The view owns the dialog before its window is created, and the raw pointer is taken first
    // because the move empties the local one. Once the task has ended, the view no longer holds
    // the dialog.
    void StartTask()
    {
        auto dialog = std::make_unique<KeyTableTask>(&view, sheet);
        KeyTableTask* raw = dialog.get();
        raw->SetTaskID(kTask);
        view.m_pTaskDialog = std::move(dialog);
        EXPECT_TRUE(raw->Create(kTemplate, &view));
    }
    // sendEvent delivers at once, so the effect of the key can be checked as soon as this returns.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view.GetWidget(), &event);
    }

    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxDrawCoreTaskKeys, EscapeAndEnterOverThePlanEndTheTaskThroughItsDialog)
{
    // The second round starts a new task in the same view, which also shows that the first one
    // left nothing behind that blocks it.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        StartTask();
        ASSERT_EQ(view.IsTaskRunning(kTask), 1);
        Press(key);
        EXPECT_EQ(view.IsTaskRunning(), 0) << "the dialog ended, the view forgot it";
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
}

TEST_F(KxDrawCoreTaskKeys, AnAcceleratorOfTheDialogStaysWithItOtherKeysGoOnToThePlan)
{
    StartTask();
    const QPoint start = view.m_ptTrack;
    // Ctrl is set in the key state as well as in the event, so code reading either one sees it
    // held. It is reset before the plain Left below, which would otherwise still look like
    // Ctrl+Left.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    Press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(view.m_ptTrack, start) << "Ctrl+Left is the dialog's: the plan did not scroll";
    Press(Qt::Key_Right, Qt::ControlModifier);
    kxw::KeyState::Instance().Reset();
    const QPoint right = view.m_ptTrack;
    EXPECT_GT(right.x(), start.x()) << "Ctrl+Right is no key of the dialog: the plan scrolls";
    Press(Qt::Key_Left);
    // Measured from the point reached by Ctrl+Right, so there is room to scroll back to the left.
    EXPECT_LT(view.m_ptTrack.x(), right.x()) << "a plain arrow scrolls the plan";
    EXPECT_EQ(view.IsTaskRunning(kTask), 1);
}

TEST_F(KxDrawCoreTaskKeys, WithoutATaskWindowTheKeysStayWithThePlan)
{
    auto dialog = std::make_unique<KeyTableTask>(&view, sheet);
    dialog->SetTaskID(kTask);
    view.m_pTaskDialog = std::move(dialog); // never created: no window to hand keys to
    Press(Qt::Key_Escape);
    // A task counts as running as soon as the view holds its object, window or not, so Esc has not
    // ended it.
    EXPECT_EQ(view.IsTaskRunning(kTask), 1);
    const QPoint start = view.m_ptTrack;
    Press(Qt::Key_Left);
    EXPECT_NE(view.m_ptTrack, start);
}

TEST_F(KxDrawCoreTaskKeys, ADrawingControlHandsEscapeToItsTask)
{
    constexpr int kPlaceholder = 10431;
    // Unit axes and a 10 x 8 sheet: the control needs some started sheet to give to the task.
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 10.0, 8.0};
    kxw::Wnd host;
    ASSERT_TRUE(host.Create(new QWidget));
    host.GetWidget()->resize(300, 200);
    kxw::Wnd placeholder;
    // The control is set up over this child window, which Initialize looks for by its id in the
    // host.
    ASSERT_TRUE(placeholder.Create(new QWidget(host.GetWidget()), &host, kPlaceholder));
    placeholder.GetWidget()->setGeometry(10, 20, 200, 150);
    host.GetWidget()->show();
    {
        // The inner scope destroys the control, and the task it owns, before the host window goes
        // away.
        KxDrawCtrl control;
        ASSERT_TRUE(control.Initialize(kPlaceholder, &host, 0, 0, 0));
        KxDrawSheet* drawn = control.StartSheet(params, 0, 1);
        control.CloseSheet();
        auto dialog = std::make_unique<KeyTableTask>(&control, drawn);
        KeyTableTask* raw = dialog.get();
        raw->SetTaskID(kTask);
        control.m_pTaskDialog = std::move(dialog);
        ASSERT_TRUE(raw->Create(kTemplate, &control));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(control.GetWidget(), &escape);
        EXPECT_EQ(control.IsTaskRunning(), 0);
        // Queued work from the ended dialog runs here, while the control is still alive.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    host.DestroyWindow();
}
} // namespace kxdrawcoretaskkeystest
