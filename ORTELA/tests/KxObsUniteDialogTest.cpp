// The dialog of uniting stations on a real project: with no station checked nothing is done and the dialog stays
// open (the unchecked stations deselected), with the set-ups of one point checked they become one station, undone
// in one step through the project's observation undo log.

#include "obstasks/ui/KxObsUniteDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace obsunitedialogtest
{
KxObsTarget UniteTarget(const char* name, double e, double hz)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDirection | (e > 0 ? kxObsDistance : 0u);
    t.e = e;
    t.hz = hz;
    t.sigmaE = 0.002;
    t.sigmaHz = 0.0003;
    return t;
}

TEST(KxObsUniteDialogTest, UnitesTheCheckedSetUpsAndStaysOpenWhenNothingChanged)
{
    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoRegisterResources();
    host.Create(new QWidget);
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    KxRecordingFeedback feedback;
    KxObsData* data = geo->GetObsData(1);
    data->AddStation({QStringLiteral("S"), QString(), {UniteTarget("A", 100, 10), UniteTarget("B", 0, 110)}}, true,
                     feedback);
    data->AddStation({QStringLiteral("T"), QString(), {UniteTarget("A", 50, 0)}}, true, feedback);
    data->AddStation({QStringLiteral("S"), QString(), {UniteTarget("A", 100.02, 60), UniteTarget("B", 0, 160)}}, true,
                     feedback);
    KxRecordingFeedback told;
    int shown = 0;
    modal.onModal(KxObsUniteDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++shown;
        auto* dialog = dynamic_cast<KxObsUniteDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(told);
        KxListCtrl* list = dialog->GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("T")) << "sorted by name";
        EXPECT_TRUE(d.enabled(KxObsUniteDialog::kDistance));
        for (int row = 0; row < 3; ++row)
            list->SetCheck(row, 0);
        d.click(IDOK);
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_EQ(data->GetSelection(), (QList<bool>{false, false, false}));
        list->SetCheck(0, 1);
        list->SetCheck(1, 1);
        d.click(IDOK);
    });
    KxTaskCall call;
    call.function = QStringLiteral("UnitePolar");
    call.project = &project;
    call.view = &host;
    EXPECT_EQ(geo->RunTask(call), nullptr);
    EXPECT_EQ(call.result, 1);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(data->GetStationCount(), 2);
    EXPECT_EQ(data->GetStation(0)->targets.size(), 2) << "A within 4 cm and B averaged";
    EXPECT_TRUE(data->Undo(geo->GetUndo()));
    EXPECT_EQ(data->GetStationCount(), 3);
}
} // namespace obsunitedialogtest
