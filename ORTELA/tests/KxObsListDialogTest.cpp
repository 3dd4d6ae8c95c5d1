// The observation list dialog on a real project: the stations as checked rows, OK with no checked station keeps
// the dialog open after the message that nothing was done, OK with a checked one lists it, keeps the checks as the
// stations' selection and closes; without observations the command does nothing.

#include "obstasks/ui/KxObsListDialog.h"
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

namespace obslistdialogtest
{
// The project starts with a single point and no observations. The test without observations relies
// on that, so stations are added by the test that needs them and not in SetUp.
class KxObsListDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        kxpointdialogtest::AddPoint(project, "1", 0, 0, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
    }
    // For runs in which the command must be available; the dialog is modal, so its handler has to
    // be registered before the call.
    int RunList()
    {
        KxTaskCall call;
        call.function = QStringLiteral("ListPolar");
        call.project = &project;
        call.view = &host;
        EXPECT_EQ(geo->RunTask(call), nullptr);
        EXPECT_TRUE(call.available);
        return call.result;
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxObsListDialogTest, ListsTheCheckedStationsAndStaysOpenWhenNoneIs)
{
    KxRecordingFeedback feedback;
    KxObsTarget target;
    target.name = QStringLiteral("1");
    target.flags = kxObsDistance;
    target.e = 12.5;
    KxObsData* data = geo->GetObsData(1);
    // B is added before A on purpose: rows in order of adding would read B, A, and the expected A,
    // B would fail.
    ASSERT_EQ(data->AddStation({QStringLiteral("B"), QString(), {target}}, true, feedback), 1);
    ASSERT_EQ(data->AddStation({QStringLiteral("A"), QString(), {target}}, true, feedback), 1);
    data->SelectStations(false, 0);
    QStringList rows;
    int dialogsShown = 0;
    KxRecordingFeedback told;
    modal.onModal(KxObsListDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++dialogsShown;
        auto* dialog = dynamic_cast<KxObsListDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        KxListCtrl* list = dialog->GetList();
        ASSERT_NE(list, nullptr);
        dialog->SetFeedback(told);
        // Notes each row with its check, such as "A+" for a checked A, and then clears the check,
        // so that the first OK finds no station chosen.
        for (int row = 0; row < list->GetItemCount(); ++row) {
            rows.append(list->GetItemText(row, 0) + (list->GetCheck(row) ? QStringLiteral("+") : QString()));
            list->SetCheck(row, 0);
        }
        d.click(IDOK);
        // Still inside the same handler: the refused OK has not ended the dialog, so row 1 can be
        // checked and OK pressed again.
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "nothing listed: the dialog stays";
        list->SetCheck(1, 1);
        d.click(IDOK);
    });
    EXPECT_EQ(RunList(), 1);
    // Both clicks on OK went to one and the same dialog; it was not closed and opened again.
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(rows, (QStringList{"A+", "B+"})) << "sorted by name, every station selected at the start";
    // One message for two clicks on OK: the first was refused, the second listed B silently.
    ASSERT_EQ(told.Questions().size(), 1);
    EXPECT_TRUE(told.Messages()[0].startsWith(QStringLiteral("Die gewünschte(n) Operation(en)")));
    // The flags follow the order by name, A then B, so the check set on row 1 belongs to B.
    EXPECT_EQ(data->GetSelection(), (QList<bool>{false, true}));
}

TEST_F(KxObsListDialogTest, DoesNothingWithoutObservations)
{
    // The call is built here because RunList also expects the command to be available, which this
    // test leaves open. No handler is registered, as no dialog should come up.
    KxTaskCall call;
    call.function = QStringLiteral("ListPolar");
    call.project = &project;
    call.view = &host;
    EXPECT_EQ(geo->RunTask(call), nullptr);
    EXPECT_EQ(call.result, 0);
    // The command ends silently, without even a message box.
    EXPECT_TRUE(modal.boxes().isEmpty());
}
} // namespace obslistdialogtest
