// The fore and back check on a real project: without observations nothing is shown; with a distance measured both
// ways between two points the stations are sorted and the dialog opens with tachymetry. This program has no list
// templates installed, so OK cannot write the list and the result is 0.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "obsmodel/ui/KxObsCheckDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace obscheckdialogtest
{
KxObsTarget CheckDistance(const char* name, double e)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance;
    t.e = e;
    t.sigmaE = 0.002;
    return t;
}

TEST(KxObsCheckDialogRunTest, RunsOnTheProjectsObservations)
{
    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoRegisterResources();
    host.Create(new QWidget);
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(KxObsCheckDialog::Run(*geo, &host), 0) << "no observations";

    KxRecordingFeedback feedback;
    KxObsData* data = geo->GetObsData(1);
    data->AddStation({QStringLiteral("B"), QString(), {CheckDistance("A", 100.01)}}, true, feedback);
    data->AddStation({QStringLiteral("A"), QString(), {CheckDistance("B", 100.00)}}, true, feedback);
    int shown = 0;
    modal.onModal(KxObsCheckDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++shown;
        EXPECT_EQ(d.check(KxObsCheckDialog::kTachymetry), 1);
        d.click(IDOK);
    });
    EXPECT_EQ(KxObsCheckDialog::Run(*geo, &host), 1) << "OK wrote the list of the fore and back distances";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(data->GetStation(0)->name, QStringLiteral("A")) << "sorted before the check";
}
} // namespace obscheckdialogtest
