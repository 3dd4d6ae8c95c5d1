// The "Netzanzeige" dialog offscreen: it opens with the stored choice (a vertical network with its heights
// ticked whatever is stored), paints its samples, and OK stores the ticks in the user's section while Cancel
// keeps the stored ones.

#include "KxNetRegisterResources.h"
#include "display/KxNetViewDecision.h"
#include "display/KxNetViewSettings.h"
#include "display/ui/KxViewNetDialog.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxviewnetdialogtest
{
using Probe = kxw::test::UiProbe;
using Settings = KxNetViewSettings;
// Adding a kind's index from the view settings to this gives the control id of that kind's tick
// box, so the tests can address the boxes by kind.
constexpr int kCheck = KxViewNetDialog::kFirstCheck;

// Gives a test its own temporary installation, application object and modal driver. The fixture is
// built anew per test, so ticks stored by one test cannot reach the next.
class KxViewNetDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxNetRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        // The levelled heights are stored as off, so the tick a vertical network shows for them
        // must come from the dialog and not from this file.
        kxtest::WriteFile(temp.path() + QStringLiteral("/usr/KxUser.INI"),
                          "[NetColors]\r\nSHOWL=0\r\nSHOW4=0\r\nSHOW8=0\r\nSHOW9=1\r\nCOLOR9=255\r\n");
        // The file was written directly to disk, so the chain is reset after the write and before
        // a test reads a setting.
        app.GetPersist()->ResetChain();
    }
    // Runs before the members are destroyed, so the working folder is put back while the temporary
    // folder still exists.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    QString previousFolder = QDir::currentPath();
    // Declared before app and therefore destroyed after it: the folder outlives the application
    // object installed in it.
    QTemporaryDir temp;
    KxWinApp app;
    kxw::test::ModalDriver modal;
};

TEST_F(KxViewNetDialogTest, AVerticalNetworkOpensWithItsHeightsTicked)
{
    // The handler must be in place before DoModal, which returns only once the dialog has closed;
    // the checks inside run while it is open.
    modal.onModal(KxViewNetDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Netzanzeige"));
        EXPECT_EQ(d.text(kCheck + Settings::kLevelled), QStringLiteral("D&H (nivelliert)"));
        EXPECT_EQ(d.check(kCheck + Settings::kLevelled), 1);
        EXPECT_EQ(d.check(kCheck + Settings::kOtherHeights), 1);
        EXPECT_EQ(d.check(kCheck + Settings::kHeightErrors), 1);
        EXPECT_EQ(d.check(kCheck + Settings::kHorizontalReliability), 1);
        EXPECT_EQ(d.check(kCheck + Settings::kZenithAngles), 0);
        // the samples on the view's background (green here) in the fields of the control points and the
        // reliability, on the dialog's face in the others
        const QImage face = d.dialog()->GetWidget()->grab().toImage();
        const QRect control = d.rect(KxViewNetDialog::kFirstField);
        const QRect distances = d.rect(KxViewNetDialog::kFirstField + 1);
        ASSERT_FALSE(control.isEmpty());
        EXPECT_EQ(face.pixel(control.left() + 2, control.top() + 2), qRgb(0, 255, 0));
        EXPECT_EQ(face.pixel(distances.left() + 2, distances.top() + 2), kxw::GetSysColor(kxw::COLOR_BTNFACE).rgb());
        // The stored file has no entry for the control points and they start ticked, so this one
        // click clears them, hence the 0 expected below.
        d.click(kCheck + Settings::kControlPoints);
        d.click(IDOK);
    });
    KxViewNetDialog dialog(1, 0x00FF00, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.Settings().show[Settings::kControlPoints], 0);
    EXPECT_EQ(dialog.Settings().colors[Settings::kHorizontalReliability], 255u);
    // A fresh object loaded for a plan network gets no forced height ticks. The file began with
    // the levelled heights at 0, so a 1 here shows what OK wrote.
    Settings plan;
    plan.Load(2, app.GetPersist());
    EXPECT_EQ(plan.show[Settings::kControlPoints], 0);
    EXPECT_EQ(plan.show[Settings::kLevelled], 1); // the vertical network's ticks were confirmed
}

TEST_F(KxViewNetDialogTest, CancelKeepsTheStoredChoice)
{
    modal.onModal(KxViewNetDialog::kTemplateId, [](Probe& d) {
        d.click(kCheck + Settings::kControlPoints);
        d.click(IDCANCEL);
    });
    {
        // The inner block destroys the dialog before the settings are loaded, so a write on
        // destruction would be noticed too.
        KxViewNetDialog dialog(2, 0xFFFFFF, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    Settings settings;
    settings.Load(2, app.GetPersist());
    EXPECT_EQ(settings.show[Settings::kControlPoints], 1);
    EXPECT_EQ(settings.show[Settings::kLevelled], 0);
}
} // namespace kxviewnetdialogtest

namespace kxviewnetdialogtest
{
TEST_F(KxViewNetDialogTest, TheViewDecisionShowsTheDialogOnlyToADialogFeedback)
{
    modal.onModal(KxViewNetDialog::kTemplateId, [](Probe& d) {
        d.click(kCheck + Settings::kZenithAngles);
        d.click(IDOK);
    });
    KxNetViewDecision shown(2, 0xFFFFFF);
    KxDialogFeedback dialogs;
    dialogs.Decide(shown);
    EXPECT_TRUE(shown.accepted);
    EXPECT_EQ(shown.settings.show[Settings::kZenithAngles], 1);
    // The same decision put to a feedback that opens no dialog must stay unaccepted.
    KxNetViewDecision silent(2, 0xFFFFFF);
    KxRecordingFeedback recording;
    recording.Decide(silent);
    EXPECT_FALSE(silent.accepted);
}
} // namespace kxviewnetdialogtest
