// The comparison of polar observations with coordinates on a real project: the stations with something to compare
// are checked when the dialog opens, the height check is offered when heights can be compared, and OK writes the
// list ("Obs.Compare1" to "Obs.Compare5") for the checked stations only; with none checked the user is told so.

#include "obstasks/ui/KxObsCompareDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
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

namespace obscomparedialogtest
{
// The three values and their standard errors are stored whatever the flags say; the flags name the
// kinds of observation the target stands for.
KxObsTarget CompareTarget(const char* name, std::uint32_t flags, double e, double hz, double dH)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = e;
    t.hz = hz;
    t.dH = dH;
    t.sigmaE = 0.002;
    t.sigmaHz = 0.0003;
    t.sigmaDH = 0.001;
    return t;
}

// One dialog gets OK twice, first with no station checked and then with one, so the refusal and
// the written list are tested in a single run of the task.
TEST(KxObsCompareDialogTest, ChecksTheComparableStationsAndListsTheCheckedOnes)
{
    // This application keeps a record of the list templates used, which the last check reads.
    kxpointdialogtest::ReportsApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoRegisterResources();
    host.Create(new QWidget);
    // From these coordinates A lies 100 away from S in direction 0 and 2 higher. The observation
    // says 100.01, 0 and 2.005, so it is off by 0.01 in distance and 0.005 in height.
    kxpointdialogtest::AddPoint(project, "S", 0, 0, 100, 7);
    kxpointdialogtest::AddPoint(project, "A", 0, 100, 102, 7);
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    KxRecordingFeedback added;
    KxObsData* data = geo->GetObsData(1);
    const std::uint32_t all = kxObsDistance | kxObsDirection | kxObsHeight;
    data->AddStation({QStringLiteral("S"), QString(), {CompareTarget("A", all, 100.01, 0, 2.005)}}, true, added);
    // Q gets no point in the project, so its sight has no coordinates to be compared with. It is
    // added after S but stands before it in the sorted list: Q is row 0 and S row 1.
    data->AddStation({QStringLiteral("Q"), QString(), {CompareTarget("A", all, 50, 0, 1)}}, true, added);
    KxRecordingFeedback told;
    int shown = 0;
    modal.onModal(KxObsCompareDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++shown;
        auto* dialog = dynamic_cast<KxObsCompareDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        // Set before the first OK, so that the message about the empty selection is recorded here
        // and can be counted.
        dialog->SetFeedback(told);
        KxListCtrl* list = dialog->GetList();
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Q")) << "sorted by name";
        EXPECT_EQ(list->GetCheck(0), 0) << "Q is no project point";
        EXPECT_EQ(list->GetCheck(1), 1);
        EXPECT_TRUE(d.enabled(KxObsCompareDialog::kHeights));
        EXPECT_FALSE(d.enabled(KxObsCompareDialog::kReduce)) << "no reference system";
        // S was the only station checked, so this leaves none and OK has nothing to write.
        list->SetCheck(1, 0);
        d.click(IDOK);
        ASSERT_EQ(told.Questions().size(), 1) << "nothing to list";
        // The refused OK left the dialog open, so the same handler can check S again and go on to
        // the second OK, which ends the dialog.
        list->SetCheck(1, 1);
        d.click(KxObsCompareDialog::kHeights);
        d.click(IDOK);
    });
    KxTaskCall call;
    call.function = QStringLiteral("ComparePolar");
    call.project = &project;
    call.view = &host;
    EXPECT_EQ(geo->RunTask(call), nullptr);
    EXPECT_EQ(call.result, 1);
    // A count of one shows that the refused OK did not close the dialog and open another.
    EXPECT_EQ(shown, 1);
    // The comparison covers order and number: each template is used once, so the refused OK wrote
    // no list.
    EXPECT_EQ(app.Reports().templates,
              (QStringList{"Obs.Compare1", "Obs.Compare2", "Obs.Compare3", "Obs.Compare4", "Obs.Compare5"}));
}
} // namespace obscomparedialogtest
