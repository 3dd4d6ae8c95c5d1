// The project's commands of the index correction and the distance-meter calibration reach their dialogs: the
// index correction first asks for the raw file, the calibration opens its dialog; closed at once, nothing ran.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "calib/ui/KxInstrCalibraDialog.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxPropertySheet.h"
#include "platform/KxIds.h"
#include "staves/ui/KxStavesDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxcalibtasktest
{
// Runs the project's commands by name through the facade and checks that each one opens its dialog
// exactly once. A test registers a handler for the dialog's template first and then calls the
// command, because the modal dialog opens and closes inside that call. The handler counts and
// closes it, and the returned call record shows whether the command was available and how it
// ended.
class KxCalibTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
    }
    KxTaskCall Call(const char* function)
    {
        KxTaskCall call;
        call.function = QString::fromLatin1(function);
        call.project = &project;
        call.view = &host;
        // A null return means that no dialog stays open as a task. The check is not fatal because
        // gtest allows fatal ones only in functions returning void.
        EXPECT_EQ(geo->RunTask(call), nullptr);
        return call;
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxCalibTaskTest, TheIndexCorrectionAsksForTheRawFile)
{
    int shown = 0;
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        ++shown;
        d.click(IDCANCEL);
    });
    const KxTaskCall call = Call("EvaluateIndexCorr");
    EXPECT_TRUE(call.available);
    // Cancelling the file choice ends the command with 0, though it still counts as available.
    EXPECT_EQ(call.result, 0);
    EXPECT_EQ(shown, 1);
}

TEST_F(KxCalibTaskTest, TheCalibrationOpensItsDialog)
{
    int shown = 0;
    modal.onModal(KxInstrCalibraDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++shown;
        // The idle pass lets the buttons take their state before it is read; with nothing entered,
        // computing must be disabled.
        d.kickIdle();
        EXPECT_FALSE(d.enabled(KxInstrCalibraDialog::kCompute));
        d.click(IDCANCEL);
    });
    const KxTaskCall call = Call("CalibrateInstrument");
    EXPECT_TRUE(call.available);
    EXPECT_EQ(call.result, 0);
    EXPECT_EQ(shown, 1);
}
} // namespace kxcalibtasktest

namespace kxcalibtasktest
{
TEST_F(KxCalibTaskTest, TheFieldReportsAndTheStavesTableOpenTheirDialogs)
{
    const struct
    {
        const char* function;
        unsigned templateId;
        int result; // the table saves what changed and ends with OK however it is closed
    } cases[] = {
        {"ListRawStakeout", KxPropertySheet::DefaultTemplateId, 0},
        {"ListGpsStakeout", KxPropertySheet::DefaultTemplateId, 0},
        {"EditStaves", KxStavesDialog::kTemplateId, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        // The counter belongs to one turn and the handler refers to it, so the handler is
        // registered anew each time. The first two commands even share one template.
        int shown = 0;
        modal.onModal(c.templateId, [&](kxw::test::UiProbe& d) {
            ++shown;
            d.close();
        });
        const KxTaskCall call = Call(c.function);
        EXPECT_TRUE(call.available);
        EXPECT_EQ(call.result, c.result);
        EXPECT_EQ(shown, 1);
    }
}
} // namespace kxcalibtasktest
