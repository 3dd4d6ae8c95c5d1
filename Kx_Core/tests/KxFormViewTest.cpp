// KxFormView: values in the settings files, the process protocol (questions answered by the modal
// driver) and a view whose window goes while its computation runs.

#include "wizard/ui/KxFormView.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
// Drives a form view inside a real main window while a modal driver answers the message boxes from
// scripts. The tests create their view through the fixture, run its process, control or settings
// calls and destroy its window themselves. The view deletes itself, so they learn of its end
// through the flag the fixture passes in. A script has to be registered before the call that
// raises its box, and one left unused fails the test in TearDown.
DialogTemplate FormTemplate()
{
    return Dlg(4910, u"Rechner").size(160, 80)
        .label(-1, u"&Zahl:").at(7, 7, 40, 8)
        .edit(4911).at(50, 7, 80, 12)
        .button(4912, u"&Rechnen").at(50, 30, 50, 14);
}

/// A form view that tells the test when it is deleted.
class TestForm : public KxFormView
{
public:
    // The flag is written from the destructor, so it must outlive the view; a member of the
    // fixture does, even for a view that goes as late as TearDown.
    explicit TestForm(bool* deleted) : KxFormView(FormTemplate()), m_deleted(deleted) {}
    ~TestForm() override { *m_deleted = true; }
    int m_value = 5;

private:
    bool* m_deleted;
};

bool IsFormQuestion(const MessageBoxRecord& box)
{
    return box.text.trimmed() == "Soll der Prozess abgebrochen werden?" && box.tag == "FormView";
}

// Compares the untrimmed text and the picture as well as the tag, so a script for this warning
// cannot answer the abort question.
bool IsClosedWhileRunning(const MessageBoxRecord& box)
{
    return box.text == "Warnung: Ein Prozess läuft und das Fenster muss geschlossen werden.\n\nHoffentlich geht alles gut." &&
           box.tag == "FormView" && box.picture == 1075u;
}

class KxFormViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        kxtest::InstallUnder(app, temp.path() + u'/');
        mainWidget = new QWidget;
        mainWidget->resize(600, 400);
        mainWindow.Create(mainWidget);
        mainWidget->show();
        app.SetMainWnd(&mainWindow);
        // The key state is shared by the whole program. An Escape left down by one test would make
        // the next test's process ask, hence the reset here and in TearDown.
        KeyState::Instance().Reset();
    }
    void TearDown() override
    {
        KeyState::Instance().Reset();
        mainWindow.DestroyWindow();
        // A view's deletion can wait in the event queue, so the queue is run while the fixture's
        // members still exist.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// A view in the main window; deleted with its window.
    TestForm* MakeForm()
    {
        // The test never deletes the view and must not use the pointer after the view has gone.
        auto* form = new TestForm(&deleted);
        EXPECT_TRUE(form->Create(&mainWindow));
        return form;
    }

    KxWinApp app;
    Wnd mainWindow;
    QWidget* mainWidget = nullptr;
    test::ModalDriver modal;
    QTemporaryDir temp;
    bool deleted = false;
};
} // namespace

TEST_F(KxFormViewTest, EscapeAsksAndOnlyTheFirstButtonStopsTheProcess)
{
    TestForm* form = MakeForm();
    form->ConfirmAbort(0);  // no process: nothing asked
    EXPECT_TRUE(modal.boxes().isEmpty());

    form->StartProcess(0u);
    // The answers are used up in order: ShowProcess gets the -2 and goes on, ContinueProcess gets
    // the 1 and stops. Escape stays down, so both calls ask.
    modal.onBoxMatching(IsFormQuestion, -2).onBoxMatching(IsFormQuestion, 1);
    KeyState::Instance().SetDown(kxm::VK_ESCAPE, true);
    EXPECT_EQ(form->ShowProcess(QStringLiteral("Punkt 1")), 1);  // "&Nein"
    EXPECT_EQ(form->ContinueProcess(), 0);                       // "&Ja"
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes()[0].helpId, 4910u);
    EXPECT_EQ(modal.boxes()[0].labels, QStringList({"&Ja", "&Nein"}));
    form->ConfirmAbort(1);  // stopping already: no further question
    EXPECT_EQ(modal.boxes().size(), 2);
    form->EndProcess();
    EXPECT_EQ(form->IsProcessStarted(), 0);
    form->DestroyWindow();
    EXPECT_TRUE(deleted);
}

TEST_F(KxFormViewTest, StrongerQuestionShowsTheLightning)
{
    TestForm* form = MakeForm();
    // Question and button labels come in one string, parted by bars; the box shows only the part
    // before the first bar as its text.
    form->StartProcess(QStringLiteral("Berechnung abbrechen?|&Ja|&Nein"));
    modal.onBox(u"Berechnung abbrechen?", 1);
    form->ConfirmAbort(1);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].picture, 1095u);
    EXPECT_EQ(form->IsProcessContinuing(), 0);
    form->EndProcess();
    form->DestroyWindow();
}

TEST_F(KxFormViewTest, ViewClosedUnderARunningProcessStaysUntilEndProcess)
{
    TestForm* form = MakeForm();
    form->StartProcess(0u);
    modal.onBoxMatching(IsClosedWhileRunning, 1);
    form->DestroyWindow();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_FALSE(deleted);
    // The computation's next step sees the stop and can still use its view.
    EXPECT_EQ(form->ContinueProcess(), 0);
    EXPECT_EQ(form->m_value, 5);
    form->EndProcess();
    EXPECT_FALSE(deleted);  // not under the computation's feet
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxFormViewTest, ViewWithoutProcessGoesWithItsWindow)
{
    TestForm* form = MakeForm();
    form->StartProcess(0u);
    form->EndProcess();
    // No event queue is run here: once the process has ended, the view is deleted within
    // DestroyWindow itself.
    form->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxFormViewTest, ControlAccessorsAndSettings)
{
    TestForm* form = MakeForm();
    test::UiProbe ui(form);
    ui.type(4911, QStringLiteral("  42 "));
    EXPECT_EQ(form->GetIntOf(4911), 42);
    EXPECT_FALSE(form->GetRectOf(4912).isEmpty());
    EXPECT_TRUE(form->GetRectOf(4999).isEmpty());

    form->LoadINI(QStringLiteral("VALUE"), &form->m_value);
    form->LoadINI(1, QStringLiteral("Rechner"));
    // The value is set after both LoadINI calls and is still the one saved, so the view keeps the
    // field's address until SaveINI.
    form->m_value = 17;
    EXPECT_EQ(form->SaveINI(1), 1);
    EXPECT_EQ(form->SaveINI(1), 0);  // the sections were released
    int stored = 0;
    app.GetPersist()->LoadKey(1, QStringLiteral("Rechner"), QStringLiteral("VALUE"), &stored);
    EXPECT_EQ(stored, 17);
    form->DestroyWindow();
}
