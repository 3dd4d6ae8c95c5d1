// Scaling the distances of the polar observations on a real project: the example follows the factor and the
// constant, OK scales every distance (directions stay) in one undo step, and a cancelled dialog changes nothing.

#include "obstasks/ui/KxScaleDistDialog.h"
#include "KxGeoRegisterResources.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace scaledistdialogtest
{
// Gives each test its own project with one station "S" that sights one target "A" at 250 m and
// 12.5 gon. A failed ASSERT in SetUp ends the test before its body runs, so the bodies use geo
// unchecked.
class KxScaleDistDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        KxObsTarget t;
        t.name = QStringLiteral("A");
        // Both observations are set on the one target, so a test can see that the distance changes
        // while the direction stays.
        t.flags = kxObsDistance | kxObsDirection;
        t.e = 250;
        t.hz = 12.5;
        t.sigmaE = 0.002;
        t.sigmaHz = 0.0003;
        KxRecordingFeedback added;
        geo->GetObsData(1)->AddStation({QStringLiteral("S"), QString(), {t}}, true, added);
    }
    // Returns 1 after OK and 0 after a cancel. The call lasts as long as the dialog, so the modal
    // handler must be registered before it.
    int Run() { return KxScaleDistDialog::Run(*geo, nullptr, 34291); }
    // Looks the target up anew on each call, so the same expression shows the value before and
    // after an undo.
    const KxObsTarget& Target() const { return geo->GetObsData()->GetStation(0)->targets[0]; }

    // Members are destroyed in reverse order, so the app outlives the project and the driver.
    KxCoreApp app;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoFacade* geo = nullptr;
};

TEST_F(KxScaleDistDialogTest, ExampleFollowsTheFieldsAndOkScalesInOneUndoStep)
{
    modal.onModal(KxScaleDistDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        // The fields keep what the last OK saved: the example starts from the neutral values typed here.
        d.type(KxScaleDistDialog::kScale, QStringLiteral("1.000000"));
        d.type(KxScaleDistDialog::kConstant, QStringLiteral("0.0000"));
        EXPECT_DOUBLE_EQ(GetDouble(d.text(KxScaleDistDialog::kChange)), 0);
        EXPECT_DOUBLE_EQ(GetDouble(d.text(KxScaleDistDialog::kScaled)), 1000);
        d.type(KxScaleDistDialog::kScale, QStringLiteral("1.000100"));
        // The example distance is 1000 m: the factor 1.0001 adds 0.1, and the constant 0.005 then
        // gives 1000.105.
        EXPECT_NEAR(GetDouble(d.text(KxScaleDistDialog::kChange)), 0.1, 1e-9);
        EXPECT_NEAR(GetDouble(d.text(KxScaleDistDialog::kScaled)), 1000.1, 1e-9);
        d.type(KxScaleDistDialog::kConstant, QStringLiteral("0.0050"));
        EXPECT_NEAR(GetDouble(d.text(KxScaleDistDialog::kScaled)), 1000.105, 1e-9);
        d.click(IDOK);
    });
    EXPECT_EQ(Run(), 1);
    // The constant is added after the factor: 250 * 1.0001 = 250.025, plus 0.005 gives 250.030.
    EXPECT_NEAR(Target().e, 250 * 1.0001 + 0.005, 1e-9);
    EXPECT_DOUBLE_EQ(Target().hz, 12.5);
    ASSERT_TRUE(geo->GetObsData(0)->Undo(geo->GetUndo()));
    EXPECT_DOUBLE_EQ(Target().e, 250);
}

TEST_F(KxScaleDistDialogTest, CancelChangesNothing)
{
    modal.onModal(KxScaleDistDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.type(KxScaleDistDialog::kScale, QStringLiteral("2"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_DOUBLE_EQ(Target().e, 250);
    // The count is zero only because storing the station in SetUp leaves no undo step either.
    EXPECT_EQ(geo->GetUndo().GetCount(), 0u);
}

TEST_F(KxScaleDistDialogTest, LettersInTheFactorAreRefusedAndNoDistanceIsScaled)
{
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow); // the message boxes need a main window
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    bool stayed = false;
    modal.onModal(KxScaleDistDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        // The first character is a small letter L, not the digit one.
        d.type(KxScaleDistDialog::kScale, QStringLiteral("l.0001"));
        d.click(IDOK);
        // Visibility is read between the refused OK and the cancel, which then closes the dialog.
        stayed = d.window()->IsWindowVisible();
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(Target().e, 250.0);
    // The app outlives the local window, so its pointer is cleared before the window is destroyed.
    app.SetMainWnd(nullptr);
}
} // namespace scaledistdialogtest
