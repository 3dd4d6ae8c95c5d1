// KxDialog: settings and window position over a temporary installation, keeping windows on a fake
// two-monitor screen, the process protocol (questions answered by the modal driver), mouse placement,
// Page Up/Down, accelerators and the control helpers.

#include "framework/ui/KxDialog.h"

#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "KxTestInstallation.h"
#include "platform/KxApp.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingCursor.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
// The modal scripts wait for a dialog with this number, so the template and the onModal calls have
// to share it.
constexpr unsigned kTestDialogId = 4610;

// Several tests depend on this layout. The edits 4611 and 4612 follow each other for Page Up/Down,
// 4621 to 4623 form one radio group, and 4624 opens the next one with its own Group style. The
// rectangle of 4611 is also checked in pixels.
DialogTemplate TestTemplate()
{
    return Dlg(kTestDialogId, u"Prüfdialog")
        .size(200, 120)
        .label(-1, u"&Name:").at(7, 7, 40, 8)
        .edit(4611).at(50, 7, 100, 12)
        .edit(4612).at(50, 22, 100, 12)
        .radio(4621, u"&Eins", tpl::Group | tpl::TabStop).at(7, 40, 50, 10)
        .radio(4622, u"&Zwei").at(7, 52, 50, 10)
        .radio(4623, u"&Drei").at(7, 64, 50, 10)
        .end()
        .radio(4624, u"&Vier", tpl::Group).at(100, 40, 50, 10)
        .dropList(4630).at(100, 64, 60, 40)
        .defButton(IDOK, u"OK").at(40, 100, 50, 14)
        .button(IDCANCEL, u"Abbrechen").at(110, 100, 50, 14);
}

/// A dialog of the suite with its protected operations opened for the tests.
class TestDialog : public KxDialog
{
public:
    explicit TestDialog(Wnd* parent = nullptr) : KxDialog(TestTemplate(), parent) {}
    using KxDialog::ForceToScreen;
    using KxDialog::GetCheckOf;
    using KxDialog::GetDoubleOf;
    using KxDialog::GetIndexOf;
    using KxDialog::GetIntOf;
    using KxDialog::GetRadioOf;
    using KxDialog::GetRectOf;
    using KxDialog::GetTextOf;
    using KxDialog::GetXPos;
    using KxDialog::GetYPos;
    using KxDialog::IsClearSubDialog;
    using KxDialog::SetCheckOf;
    using KxDialog::SetSize;
    using KxDialog::SetTextOf;
    using KxDialog::SetTopLeft;
    using KxDialog::xPixel;
    using KxDialog::yPixel;

    // The starting values show whether loading touched the variables: 7 and "leer" remain when the
    // section isn't stored.
    int m_value = 7;
    QString m_text = QStringLiteral("leer");
    int okCount = 0;

    // Counts before the base class handles the button, so a count of 0 proves that the click never
    // got here, not merely that the dialog stayed open.
    void OnOK() override
    {
        ++okCount;
        KxDialog::OnOK();
    }
};

// A file that can't be opened reads as empty, so a missing settings or trace file shows up as a
// failed contains check.
QByteArray ReadAllDialog(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// An application over a temporary installation whose user folder is "usr/", with a main window at
/// (200, 150) on one 1920 × 1080 monitor with a panel at the bottom.
class KxDialogTest : public ::testing::Test
{
protected:
    // The main window's client starts at (200, 150), and the position tests subtract exactly these
    // numbers. The key state is one instance shared by the tests, so it is cleared here and again
    // in TearDown lest a key held by one test reach the next.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
        kxtest::InstallUnder(app, root);
        mainWidget = new QWidget;
        mainWidget->setGeometry(200, 150, 800, 600);
        mainWindow.Create(mainWidget);
        mainWidget->show();
        app.SetMainWnd(&mainWindow);
        KeyState::Instance().Reset();
    }
    void TearDown() override
    {
        KeyState::Instance().Reset();
        // Fails the test when a scripted dialog or question never appeared, which the test body
        // itself may not notice.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    QString UserFile() const { return root + "usr/KxUser.INI"; }

    ManualClock clock;
    FakeScreenInfo screen;
    RecordingCursor cursor;
    RecordingBeep beeps;
    KxWinApp app;
    Wnd mainWindow;
    QWidget* mainWidget = nullptr;
    test::ModalDriver modal;
    QTemporaryDir temp;
    // Ends with a slash, so file names are appended to it directly.
    QString root;
};

/// A dialog that registers its two values and loads section "TestDialog" before its window exists.
class PersistentDialog : public TestDialog
{
public:
    // The variables are registered by address first, and the call with the section name then fills
    // them. A value registered after that call would belong to the next section. The variables
    // live in the base class, so their defaults are already set when loading starts.
    PersistentDialog()
    {
        LoadINI(QStringLiteral("Value"), &m_value);
        LoadINI(QStringLiteral("Text"), &m_text);
        LoadINI(1, QStringLiteral("TestDialog"));
    }
};
} // namespace

// ---- settings and position -------------------------------------------------------------------------

TEST_F(KxDialogTest, WithoutStoredSectionTheDefaultsStayAndNoPositionIsUsed)
{
    // Position (0, 0) means that none is stored, which is why the dialog must then open where the
    // template puts it.
    PersistentDialog dlg;
    EXPECT_EQ(dlg.m_value, 7);
    EXPECT_EQ(dlg.m_text, "leer");
    EXPECT_EQ(dlg.GetXPos(), 0);
    EXPECT_EQ(dlg.GetYPos(), 0);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    // A plain dialog from the same template and owner supplies the expected place, so the test
    // doesn't depend on the coordinates themselves.
    Dialog plain(TestTemplate(), &mainWindow);
    ASSERT_TRUE(plain.Create(&mainWindow));
    EXPECT_EQ(dlg.GetWindowRect().topLeft(), plain.GetWindowRect().topLeft());  // where the template puts it
    plain.DestroyWindow();
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.SaveINI(1), 1);
    EXPECT_EQ(dlg.GetXPos(), 0);  // no window, no position
}

TEST_F(KxDialogTest, ConfirmedPositionComesBackRelativeToTheMainFrame)
{
    {
        // The scope ends the first dialog before the file is read and before the second dialog
        // registers the same section.
        PersistentDialog dlg;
        ASSERT_TRUE(dlg.Create(&mainWindow));
        dlg.MoveWindow(QRect(450, 380, dlg.GetWindowRect().width(), dlg.GetWindowRect().height()));
        dlg.m_value = 42;
        dlg.m_text = QStringLiteral("Grenzpunkt");
        // Saving has to happen while the window exists, because the position is taken from it: 450
        // − 200 = 250 and 380 − 150 = 230. After DestroyWindow it would be stored as (0, 0).
        EXPECT_EQ(dlg.SaveINI(1), 1);
        EXPECT_EQ(dlg.GetXPos(), 250);
        EXPECT_EQ(dlg.GetYPos(), 230);
        dlg.DestroyWindow();
    }
    const QByteArray file = ReadAllDialog(UserFile());
    EXPECT_TRUE(file.contains("[TestDialog]")) << file.toStdString();
    EXPECT_TRUE(file.contains("XPOS=250")) << file.toStdString();
    EXPECT_TRUE(file.contains("YPOS=230")) << file.toStdString();
    EXPECT_TRUE(file.contains("Value=42")) << file.toStdString();

    // The stored offset is added to the frame's new place: 300 + 250 = 550 and 100 + 230 = 330. An
    // absolute position would have come back as (450, 380).
    mainWidget->setGeometry(300, 100, 800, 600);  // the main frame's client moved meanwhile
    PersistentDialog again;
    EXPECT_EQ(again.m_value, 42);
    EXPECT_EQ(again.m_text, "Grenzpunkt");
    ASSERT_TRUE(again.Create(&mainWindow));
    EXPECT_EQ(again.GetWindowRect().topLeft(), QPoint(550, 330));
    again.DestroyWindow();
}

TEST_F(KxDialogTest, PositionKeysGoWithTheFirstSectionOnlyUntilTheSectionsAreReleased)
{
    // The first section loaded carries XPOS and YPOS, and a second one loaded before the release
    // does not. SaveINI(1) releases the sections, so "Third" counts as a first section again and
    // gets the position keys.
    TestDialog dlg;
    int first = 1, second = 2, third = 3;
    dlg.LoadINI(QStringLiteral("A"), &first);
    dlg.LoadINI(1, QStringLiteral("First"));
    dlg.LoadINI(QStringLiteral("B"), &second);
    dlg.LoadINI(1, QStringLiteral("Second"));
    dlg.SetTopLeft(30, 40, nullptr);  // 30 − 200, 40 − 150 relative to the main frame
    EXPECT_EQ(dlg.SaveINI(1), 1);     // no window: the position becomes (0, 0)
    dlg.LoadINI(QStringLiteral("C"), &third);
    dlg.LoadINI(1, QStringLiteral("Third"));
    // SaveINI(0) writes but keeps the registration: the SaveINI(1) after it still finds a section
    // and returns 1, where a dialog without one returns 0.
    EXPECT_EQ(dlg.SaveINI(0), 1);
    EXPECT_EQ(dlg.SaveINI(1), 1);

    const QString text = QString::fromUtf8(ReadAllDialog(UserFile()));
    // Cuts out the text from a section's header up to the next bracket, or to the end of the file
    // for the last section, so that a key is looked for in its own section only.
    const auto section = [&text](const QString& name) {
        const int start = text.indexOf("[" + name + "]");
        const int end = text.indexOf('[', start + 1);
        return text.mid(start, end < 0 ? -1 : end - start);
    };
    EXPECT_TRUE(section("First").contains("XPOS=0")) << text.toStdString();
    // A section that was never written would also lack XPOS; the check for B=2 below rules that
    // out.
    EXPECT_FALSE(section("Second").contains("XPOS")) << text.toStdString();
    EXPECT_TRUE(section("Second").contains("B=2")) << text.toStdString();
    EXPECT_TRUE(section("Third").contains("XPOS=0")) << text.toStdString();
}

TEST_F(KxDialogTest, SaveWithoutSectionWritesNothing)
{
    // The return value 0 tells that no section was registered, and the settings file isn't even
    // created.
    TestDialog dlg;
    EXPECT_EQ(dlg.SaveINI(1), 0);
    EXPECT_FALSE(QFileInfo::exists(UserFile()));
}

TEST_F(KxDialogTest, CancelledDialogReleasesItsRegistrations)
{
    {
        // The registered addresses point into this object, so its end has to withdraw them from
        // the application's settings, which live on.
        PersistentDialog dlg;  // registered, loaded, never saved
    }
    // A registration that outlived the dialog would write its dead variables here.
    EXPECT_EQ(app.GetPersist()->SaveINI(QStringLiteral("TestDialog"), 1), 0);
    EXPECT_FALSE(QFileInfo::exists(UserFile()));
}

TEST_F(KxDialogTest, TopLeftZeroWithoutMainFrameCountsAsStoredPosition)
{
    // With no main frame nothing is subtracted, and (0, 0) would read as "no position stored". The
    // x value is therefore moved to 1, and the window opens one pixel from the corner.
    app.SetMainWnd(nullptr);
    TestDialog dlg;
    dlg.SetTopLeft(0, 0, nullptr);
    EXPECT_EQ(dlg.GetXPos(), 1);
    EXPECT_EQ(dlg.GetYPos(), 0);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowRect().topLeft(), QPoint(1, 0));
    dlg.DestroyWindow();
}

TEST_F(KxDialogTest, TopLeftRelativeToAWindowIsStoredRelativeToTheMainFrame)
{
    TestDialog dlg;
    // Reference window and main frame are the same here, so the offset (10, 20) is kept unchanged.
    // On the screen it becomes 200 + 10 = 210 and 150 + 20 = 170.
    dlg.SetTopLeft(10, 20, &mainWindow);
    EXPECT_EQ(dlg.GetXPos(), 10);
    EXPECT_EQ(dlg.GetYPos(), 20);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    // Resizing the open window must leave its top-left corner alone; the next line checks the
    // position after this call, not before it.
    dlg.SetSize(300, 200);
    EXPECT_EQ(dlg.GetWindowRect().topLeft(), QPoint(210, 170));
    EXPECT_EQ(dlg.GetDialogSizeForSave(), QSize(300, 200)) << "the size is the client's";
    dlg.DestroyWindow();
}

/// A dialog that takes its size in OnInitDialog, as the file dialogs do with their stored size.
class GrowingDialog : public TestDialog
{
public:
    explicit GrowingDialog(Wnd* parent) : TestDialog(parent) {}
    bool OnInitDialog() override
    {
        // The base class runs first, so the new size is worked out from the window as the template
        // made it.
        TestDialog::OnInitDialog();
        SetSize(GetWindowRect().width() + 120, GetWindowRect().height() + 80);
        return true;
    }
};

// Without a stored position the modal dialog stays centred over its owner when it sizes itself, instead of jumping
// to the main frame's top-left corner.
TEST_F(KxDialogTest, DialogWithoutStoredPositionStaysCentredOverItsOwner)
{
    GrowingDialog dlg(&mainWindow);
    QRect shown;
    // The rectangle is taken inside the script because the window is open only while DoModal runs.
    modal.onModal(kTestDialogId, [&](test::UiProbe& d) {
        shown = dlg.GetWindowRect();
        d.close();
    });
    dlg.DoModal();
    const QPoint owner = mainWidget->frameGeometry().center();
    // One pixel of difference is allowed because the centre of a rectangle is a whole number, so
    // halving an odd or even extent can round differently for the dialog and its owner.
    EXPECT_LE(std::abs(shown.center().x() - owner.x()), 1) << shown.x() << "," << shown.y();
    EXPECT_LE(std::abs(shown.center().y() - owner.y()), 1) << shown.x() << "," << shown.y();
}

TEST(KxDialogScreen, ForceToScreenOnTwoMonitorsWithATaskBar)
{
    // Primary 1920 × 1080 with a 40-pixel panel at the bottom; a second 1280 × 1024 monitor on its
    // right: the virtual screen is [0, 3200) × [0, 1080). Expected places by hand from the rules: a
    // rectangle pushed from an edge ends one pixel inside it; the work area counts only for a window
    // that starts on the primary monitor, and only with the edges that do not lie on the screen's edge.
    FakeScreenInfo screen;
    // The first list holds the whole monitors, the second their work areas. Only the primary one
    // loses its bottom 40 lines, so its usable height ends at 1040.
    screen.SetMonitors({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)},
                       {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)});
    // The pushed values are edge − extent − 1: 3200 − 400 − 1 = 2799 on the right, 1080 − 300 − 1
    // = 779 at the bottom, and 1040 − 300 − 1 = 739 above the panel. A window wider than the
    // screen can't satisfy both sides; the left one wins, giving x = 1.
    struct Case
    {
        const char* what;
        QRect given;
        QPoint expected;
    } cases[] = {
        {"inside", QRect(100, 100, 400, 300), QPoint(100, 100)},
        {"beyond the right of all monitors", QRect(3300, 100, 400, 300), QPoint(2799, 100)},
        {"below all monitors, on the second", QRect(2000, 1000, 400, 300), QPoint(2000, 779)},
        {"wider than the virtual screen", QRect(100, 100, 3400, 200), QPoint(1, 100)},
        {"under the task bar", QRect(100, 900, 400, 300), QPoint(100, 739)},
        {"left of the virtual screen", QRect(-50, 100, 400, 300), QPoint(1, 100)},
        {"onto the second monitor from the primary", QRect(1800, 100, 400, 300), QPoint(1800, 100)},
        {"top-left corner (0, 0) is not on the primary", QRect(0, 0, 400, 1070), QPoint(0, 0)},
    };
    for (const Case& c : cases)
    {
        // ForceToScreen changes its argument, so it gets a copy and the untouched original can
        // prove that only the position moved, not the size.
        QRect rect = c.given;
        TestDialog::ForceToScreen(rect);
        EXPECT_EQ(rect.topLeft(), c.expected) << c.what;
        EXPECT_EQ(rect.size(), c.given.size()) << c.what;
    }
}

// ---- process protocol ------------------------------------------------------------------------------

namespace
{
// Compares text, buttons, caption and tag together, so a scripted answer goes to the abort
// question and not to some other box.
bool IsProcessQuestion(const MessageBoxRecord& box)
{
    return box.text == "Soll der Prozess abgebrochen werden?" && box.labels == QStringList{"&Ja", "&Nein"} &&
           box.caption == "Frage von Dialog" && box.tag == "Dialog";
}
} // namespace

TEST_F(KxDialogTest, EscapeWhileTopmostAsksAndTheAnswerDecides)
{
    TestDialog dlg(&mainWindow);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    dlg.SetForegroundWindow();
    // Whether a pressed key raises the question depends on the window noted as active; with
    // another window noted, ContinueProcess goes on without asking.
    app.NoteActivated(&dlg);
    // Number 0 gives the standard question matched above. With 1 as the second argument the start
    // shows Cancel and hides OK, and EndProcess(1) reverses that.
    dlg.StartProcess(0u, 1);
    test::UiProbe ui(&dlg);
    EXPECT_TRUE(ui.visible(IDCANCEL));
    EXPECT_FALSE(ui.visible(IDOK));

    // The answers are used up in this order: −2 picks the second button, "&Nein", and 1 picks the
    // first, "&Ja".
    modal.onBoxMatching(IsProcessQuestion, -2).onBoxMatching(IsProcessQuestion, 1);
    // The key goes down after the start and is never released, so the second call asks again
    // although the first was answered with no.
    KeyState::Instance().SetDown(kxm::VK_ESCAPE, true);
    EXPECT_EQ(dlg.ContinueProcess(), 1);  // "&Nein"
    EXPECT_EQ(dlg.ContinueProcess(), 0);  // "&Ja"
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes()[0].picture, 1075u);
    EXPECT_EQ(dlg.ContinueProcess(), 0);  // aborted: no further question
    EXPECT_EQ(modal.boxes().size(), 2);

    dlg.EndProcess(1);
    EXPECT_TRUE(ui.visible(IDOK));
    EXPECT_FALSE(ui.visible(IDCANCEL));
    dlg.DestroyWindow();
}

TEST_F(KxDialogTest, EscapePressedBeforeTheProcessStartedDoesNotAsk)
{
    TestDialog dlg(&mainWindow);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    app.NoteActivated(&dlg);
    // The key belongs to the time before StartProcess. Only a press made while the process runs
    // may ask, or closing a message box with Escape would at once offer to abort the work.
    KeyState::Instance().Press(kxm::VK_ESCAPE);  // a box closed with Escape just before
    dlg.StartProcess(0u, 0);
    EXPECT_EQ(dlg.ContinueProcess(), 1);
    EXPECT_TRUE(modal.boxes().isEmpty());
    dlg.EndProcess(0);
    dlg.DestroyWindow();
}

TEST_F(KxDialogTest, ABreakKeyWhoseReleaseNeverArrivedBeforeTheProcessStartedDoesNotAsk)
{
    TestDialog dlg(&mainWindow);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    app.NoteActivated(&dlg);
    // Both break keys are tried. Escape is still down during the pass for Pause, since the reset
    // follows the loop, so the second start has to disregard two stale keys.
    for (const int key : {kxm::VK_ESCAPE, kxm::VK_PAUSE}) {
        SCOPED_TRACE(key);
        KeyState::Instance().SetDown(key, true); // pressed, its release lost on the way
        dlg.StartProcess(0u, 0);
        EXPECT_EQ(dlg.ContinueProcess(), 1);
        EXPECT_TRUE(modal.boxes().isEmpty());
        dlg.EndProcess(0);
    }
    KeyState::Instance().Reset();
    dlg.DestroyWindow();
}

TEST_F(KxDialogTest, EscapeWhileAnotherWindowIsInFrontDoesNotAsk)
{
    TestDialog dlg(&mainWindow);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    Wnd other;
    other.Create(new QWidget);
    other.GetWidget()->show();
    app.NoteActivated(&other);
    // The text carries the question and its button labels, parted by bars. The box is later
    // matched by the part before the first bar.
    dlg.StartProcess(QStringLiteral("Rechnung abbrechen?|&Ja|&Nein"), 0);
    // Pressed after the start, so the key itself would count; what keeps the question away is the
    // other window noted in front.
    KeyState::Instance().SetDown(kxm::VK_PAUSE, true);
    EXPECT_EQ(dlg.ContinueProcess(), 1);
    EXPECT_TRUE(modal.boxes().isEmpty());

    dlg.ConfirmAbort(1);  // another program's window is in front: no question either
    EXPECT_TRUE(modal.boxes().isEmpty());
    app.NoteActivated(&mainWindow);
    // Registered only now, after the two checks that no box has appeared. The answer 1 is "&Ja",
    // which is why the continue flag is 0 afterwards.
    modal.onBox(QStringLiteral("Rechnung abbrechen?"), 1);
    dlg.ConfirmAbort(1);  // the main window in front: asked, with the lightning
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].picture, 1095u);
    EXPECT_EQ(dlg.GetContinueFlag(), 0);
    dlg.EndProcess(0);
    dlg.DestroyWindow();
    other.DestroyWindow();
}

TEST_F(KxDialogTest, ContinueProcessTracesTheKeys)
{
    const QString tracePath = root + "trace.rec";
    app.StartTrace(tracePath);
    TestDialog dlg(&mainWindow);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    app.NoteActivated(&dlg);
    dlg.StartProcess(0u, 0);
    modal.onBoxMatching(IsProcessQuestion, 1);
    KeyState::Instance().SetDown(kxm::VK_ESCAPE, true);
    EXPECT_EQ(dlg.ContinueProcess(), 0);
    // The trace is closed before its file is read back.
    app.StopTrace();
    const QByteArray trace = ReadAllDialog(tracePath);
    EXPECT_TRUE(trace.contains("Dialog.ContinueProcess: Key1=0 Key2=-")) << trace.toStdString();
    dlg.EndProcess(0);
    dlg.DestroyWindow();
}

TEST_F(KxDialogTest, CancelDuringTheProcessAsksAndCloseWaitsForTheEnd)
{
    // The script below needs two answers: the click on Cancel takes the first and the process
    // continues, Escape takes the second and it is aborted.
    modal.onBoxMatching(IsProcessQuestion, -2).onBoxMatching(IsProcessQuestion, 1);
    modal.onModal(kTestDialogId, [](test::UiProbe& d) {
        // The cast holds because the only dialog opened here under this number is the TestDialog
        // below.
        auto* dlg = static_cast<TestDialog*>(d.dialog());
        dlg->StartProcess(0u, 0);
        d.click(IDCANCEL);  // "&Nein": the process goes on
        EXPECT_EQ(dlg->GetContinueFlag(), 1);
        d.click(IDOK);      // only Cancel reaches a dialog with a running process
        EXPECT_EQ(dlg->okCount, 0);
        d.pressKey(Qt::Key_Escape);  // "&Ja"
        EXPECT_EQ(dlg->GetContinueFlag(), 0);
        EXPECT_TRUE(d.window()->IsWindow());
        // Aborting sets the flag, but the process runs until EndProcess. The posted messages are
        // delivered once before that, to show that the window survives them, and once after it,
        // when the waiting close goes through and DoModal returns IDCANCEL.
        d.close();  // aborted but still running: the close waits
        d.pumpPosted();
        EXPECT_TRUE(d.window()->IsWindowVisible());
        dlg->EndProcess(0);
        d.pumpPosted();
    });
    TestDialog dlg(&mainWindow);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(KxDialogTest, CancelAfterEndProcessClosesTheDialog)
{
    // Once the process has ended, Cancel is an ordinary button again: no question, and the dialog
    // closes at the first click.
    modal.onModal(kTestDialogId, [](test::UiProbe& d) {
        auto* dlg = static_cast<TestDialog*>(d.dialog());
        dlg->StartProcess(0u, 0);
        dlg->EndProcess(0);
        d.click(IDCANCEL);
    });
    TestDialog dlg(&mainWindow);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxDialogTest, NoQuestionShownLeavesTheProcessGoing)
{
    TestDialog dlg(&mainWindow);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    // Taken away only after the dialog exists, so that just the question is affected. Its answer 2
    // counts as no: the continue flag stays 1 and OnCancel leaves the window open.
    app.SetMainWnd(nullptr);  // QueryBox cannot show: it answers 2
    dlg.StartProcess(0u, 0);
    dlg.OnCancel();
    EXPECT_EQ(dlg.GetContinueFlag(), 1);
    EXPECT_TRUE(dlg.IsWindow());
    dlg.EndProcess(0);
    dlg.DestroyWindow();
}

// ---- mouse, keyboard, accelerators -------------------------------------------------------------------

TEST_F(KxDialogTest, MousePointerLandsOnTheDefaultButton)
{
    // Filled inside the script, as the button no longer has a window once DoModal has returned.
    QRect okOnScreen;
    modal.onModal(kTestDialogId, [&okOnScreen](test::UiProbe& d) {
        okOnScreen = d.dialog()->GetDlgItem(IDOK)->GetWindowRect();
        d.click(IDCANCEL);
    });
    TestDialog dlg(&mainWindow);
    // Set before DoModal, so the choice is already known when the dialog opens and places the
    // pointer.
    dlg.PresetMouse(1);
    dlg.DoModal();
    ASSERT_FALSE(cursor.Moves().isEmpty());
    const int right = okOnScreen.x() + okOnScreen.width();
    const int bottom = okOnScreen.y() + okOnScreen.height();
    // The pointer goes two thirds of the way across and down the button. With x = 300 and a width
    // of 90, right is 390 and the target is (300 + 780) / 3 = 360.
    EXPECT_EQ(cursor.Moves().last(), QPoint((okOnScreen.x() + 2 * right) / 3, (okOnScreen.y() + 2 * bottom) / 3));
}

TEST_F(KxDialogTest, MousePlacementOffLeavesThePointer)
{
    modal.onModal(kTestDialogId, [](test::UiProbe& d) { d.click(IDCANCEL); });
    TestDialog dlg(&mainWindow);
    dlg.PresetMouse(0);
    dlg.DoModal();
    EXPECT_TRUE(cursor.Moves().isEmpty());
    EXPECT_EQ(dlg.GetMousePlacement(), 0);
}

TEST_F(KxDialogTest, PageDownAndPageUpMoveTheFocus)
{
    // The two edits are neighbours in the template, so each key moves the focus by exactly one
    // control.
    modal.onModal(kTestDialogId, [](test::UiProbe& d) {
        d.focus(4611);
        d.pressKey(Qt::Key_PageDown);
        EXPECT_EQ(d.focusId(), 4612);
        d.pressKey(Qt::Key_PageUp);
        EXPECT_EQ(d.focusId(), 4611);
        d.click(IDCANCEL);
    });
    TestDialog dlg(&mainWindow);
    dlg.DoModal();
}

TEST(KxDialogAccelerator, KeyMatchesOnlyWithAModifierOfTheEntry)
{
    KeyState& keys = KeyState::Instance();
    // This test has no fixture to clear the shared key state, so it does so itself at both ends.
    keys.Reset();
    // The three entries cover one modifier, none, and two at once. The flags name the modifiers,
    // while their actual state is read from KeyState and not from the message.
    const AccelTable table{{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY, 'X', 101}, {FVIRTKEY | FSHIFT | FALT, kxm::VK_F5, 102}};
    const auto keyDown = [](int vk) {
        Msg msg;
        msg.message = kxm::WM_KEYDOWN;
        msg.wParam = vk;
        return msg;
    };
    const Msg s = keyDown('S'), x = keyDown('X'), f5 = keyDown(kxm::VK_F5);
    EXPECT_EQ(KxDialog::HasAccelerator(&table, &s), 0);  // no modifier down
    keys.SetDown(kxm::VK_CONTROL, true);
    EXPECT_EQ(KxDialog::HasAccelerator(&table, &s), 1);
    EXPECT_EQ(KxDialog::HasAccelerator(&table, &x), 0);  // an entry without modifiers never matches
    // Control is down, but this entry asks for Shift or Alt.
    EXPECT_EQ(KxDialog::HasAccelerator(&table, &f5), 0);
    keys.SetDown(kxm::VK_SHIFT, true);
    // Control is still held as well, so a further modifier that the entry doesn't name does no
    // harm.
    EXPECT_EQ(KxDialog::HasAccelerator(&table, &f5), 1);  // any one of the entry's modifiers
    EXPECT_EQ(KxDialog::HasAccelerator(nullptr, &s), 0);
    // Same key with Control still down, so only the kind of message can be the reason for the
    // refusal.
    Msg up = s;
    up.message = kxm::WM_KEYUP;
    EXPECT_EQ(KxDialog::HasAccelerator(&table, &up), 0);
    keys.Reset();
}

// ---- controls by id ----------------------------------------------------------------------------------

TEST_F(KxDialogTest, RadioGroupIndexStopsAtTheNextGroup)
{
    TestDialog dlg(&mainWindow);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    // The result is the place within the group counted from 0, and −1 when nothing in it is
    // checked. Checking 4623 gives 4623 − 4621 = 2, whereas 4624 lies beyond the group's end and
    // isn't counted.
    EXPECT_EQ(dlg.GetRadioOf(4621), -1);
    dlg.SetCheckOf(4624, 1);  // checked, but the start of the next group
    EXPECT_EQ(dlg.GetRadioOf(4621), -1);
    dlg.SetCheckOf(4623, 1);
    EXPECT_EQ(dlg.GetRadioOf(4621), 2);
    EXPECT_EQ(dlg.GetCheckOf(4623), 1);
    dlg.SetCheckOf(4621, 1);
    // Index 0 is a real choice, so callers have to test for −1 and not for zero.
    EXPECT_EQ(dlg.GetRadioOf(4621), 0);
    dlg.DestroyWindow();
}

TEST_F(KxDialogTest, ControlTextsNumbersAndMissingIds)
{
    // Fixes the dialog units at 6 × 13 pixels, so the expected rectangle can be worked out: x is
    // 50 × 6 / 4 = 75, y is 7 × 13 / 8 = 11.4, rounded to 11, and the height is 12 × 13 / 8 =
    // 19.5, rounded to 20.
    DialogUnits::Scoped units(6, 13);
    TestDialog dlg(&mainWindow);
    ASSERT_TRUE(dlg.Create(&mainWindow));
    // The decimal sign in the field is a comma.
    dlg.SetTextOf(4611, QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(dlg.GetDoubleOf(4611), 12.5);
    // Too large for 32 bits, so a result cut down to an int on the way would be noticed.
    dlg.SetTextOf(4612, QStringLiteral("-1234567890123"));
    EXPECT_EQ(dlg.GetIntOf(4612), -1234567890123LL);
    EXPECT_EQ(dlg.GetTextOf(9999), QString());
    dlg.SetTextOf(9999, QStringLiteral("x"));  // no such control: nothing
    EXPECT_TRUE(dlg.GetRectOf(9999).isEmpty());
    EXPECT_EQ(dlg.GetRectOf(4611), QRect(75, 11, 150, 20));  // (50, 7, 100, 12) DLU at 6 × 13
    // The drop list has no entries, so nothing is selected and the index is −1.
    EXPECT_EQ(dlg.GetIndexOf(4630), -1);
    // The number 0 in place of a text empties the field, which still held the digits from above.
    dlg.SetTextOf(4612, 0u);
    EXPECT_EQ(dlg.GetTextOf(4612), QString());
    EXPECT_EQ(dlg.xPixel(10), 15);
    EXPECT_EQ(dlg.yPixel(8), 13);
    dlg.DestroyWindow();
}

TEST_F(KxDialogTest, ClearSubDialogRefusesWhileAChildDialogIsOpen)
{
    // Neither dialog gets a window; a child pointer that isn't null is enough for the refusal. The
    // beep comes with the refusal only, which is why the count is checked after both calls.
    TestDialog dlg(&mainWindow);
    TestDialog child(&dlg);
    EXPECT_EQ(dlg.IsClearSubDialog(nullptr), 1);
    EXPECT_EQ(beeps.Count(), 0);
    EXPECT_EQ(dlg.IsClearSubDialog(&child), 0);
    ASSERT_EQ(beeps.Count(), 1);
    EXPECT_EQ(beeps.Types().first(), MB_ICONWARNING);
}

TEST(KxDialogFeedbackChoice, TheOwnFeedbackShowsProgressInThisDialogUntilAnotherIsSetAndNullGivesItBack)
{
    KxDialog dialog;
    // Casting the address gives null for another type, so the next line can report it as a failed
    // check. The pointer is kept to prove at the end that the very same object returns.
    auto* own = dynamic_cast<KxDialogFeedback*>(&dialog.Feedback());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetDialog(), &dialog) << "progress goes to this dialog's process";
    KxRecordingFeedback recording;
    // The dialog refers to the given object and makes no copy, as the equal addresses show.
    // Whoever sets a feedback must keep it alive until another is set or null brings the dialog's
    // own one back.
    dialog.SetFeedback(recording);
    EXPECT_EQ(&dialog.Feedback(), &recording);
    const KxDialog& seen = dialog;
    EXPECT_EQ(&seen.Feedback(), &recording) << "a const dialog hands the same feedback";
    dialog.SetFeedback(nullptr);
    EXPECT_EQ(&dialog.Feedback(), own);
}
