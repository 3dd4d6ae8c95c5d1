// The reduction of the comparison dialog on a real project: "&Definition..." opens the reference system's sheet on
// its reductions; the reduction switch is offered only while the project's system can reduce, and the system's
// texts are shown only while the switch is on.

#include "obstasks/ui/KxObsCompareDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxDatum.h"
#include "api/KxDatumDialogDecision.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace obscomparedefinitiontest
{
// One dialog is taken through three definitions: one that cannot reduce, one that can, and again
// one that cannot. The callback on the feedback plays the user of the reference system's sheet,
// and the handler of the modal dialog clicks and checks the state after each step. What the sheet
// was asked to show is collected on the way and checked once the task has ended.
TEST(KxObsCompareDefinitionTest, TheDefinitionDecidesWhetherDistancesCanBeReduced)
{
    kxpointdialogtest::ReportsApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoRegisterResources();
    host.Create(new QWidget);
    // S and A differ by 100 in the second coordinate alone, and the observed distance is 100.01,
    // so the dialog has a station it can compare.
    kxpointdialogtest::AddPoint(project, "S", 3500000, 5500000, 100, 7);
    kxpointdialogtest::AddPoint(project, "A", 3500000, 5500100, 102, 7);
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    KxRecordingFeedback added;
    geo->GetObsData(1)->AddStation({QStringLiteral("S"), QString(), {kxobstasktest::Sight("A", 100.01, 0)}}, true,
                                   added);

    KxRecordingFeedback sheet;
    QList<unsigned> pages;
    // The callback holds this by reference and reads it each time the sheet is asked for, so
    // changing it between two clicks changes the next answer.
    bool defineReducing = false;
    sheet.DecideWith([&](KxDecision& decision) {
        auto* definition = dynamic_cast<KxDatumDialogDecision*>(&decision);
        // A decision of another kind is turned down, so it neither adds to the recorded pages nor
        // changes the datum.
        if (!definition) return false;
        pages << definition->pageFlags << definition->initialPage;
        // Each answer starts from an empty datum, so nothing of the previous definition survives.
        // Left like this it is the system that reduces nothing.
        definition->datum.SetDefinition(KxDatum());
        if (defineReducing) {
            // The ellipsoid is given by its semi-major axis and its flattening; together with the
            // projection in the next line it makes a system that can reduce.
            definition->datum.SetEllipsoid({6377397.155, 1.0 / 299.1528128});
            definition->datum.SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
        }
        return true;
    });
    modal.onModal(KxObsCompareDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxObsCompareDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        // The feedback must be exchanged before the first click on the definition, or the sheet's
        // question would not reach the callback above.
        dialog->SetFeedback(sheet);
        EXPECT_FALSE(d.enabled(KxObsCompareDialog::kReduce)) << "no reference system";
        d.click(KxObsCompareDialog::kDefinition);
        EXPECT_FALSE(d.enabled(KxObsCompareDialog::kReduce)) << "a system that reduces nothing";
        defineReducing = true;
        d.click(KxObsCompareDialog::kDefinition);
        ASSERT_TRUE(d.enabled(KxObsCompareDialog::kReduce));
        EXPECT_TRUE(d.text(KxObsCompareDialog::kSystem).isEmpty()) << "texts only while reducing";
        d.click(KxObsCompareDialog::kReduce);
        // The datum is taken from the project and not from the callback, so the comparison also
        // shows that the definition arrived there.
        const KxDatum* datum = project.GetDatum();
        ASSERT_NE(datum, nullptr);
        EXPECT_FALSE(d.text(KxObsCompareDialog::kSystem).isEmpty());
        EXPECT_EQ(d.text(KxObsCompareDialog::kSystem), datum->GetInfo(3));
        EXPECT_EQ(d.text(KxObsCompareDialog::kZeroLevel), datum->GetInfo(6));
        d.click(KxObsCompareDialog::kReduce);
        EXPECT_TRUE(d.text(KxObsCompareDialog::kSystem).isEmpty());
        EXPECT_TRUE(d.text(KxObsCompareDialog::kZeroLevel).isEmpty());
        // The switch is turned on once more before the system loses its reductions. Were it still
        // off from the click before, finding it unchecked at the end would prove nothing.
        d.click(KxObsCompareDialog::kReduce);
        defineReducing = false;
        d.click(KxObsCompareDialog::kDefinition);
        EXPECT_FALSE(d.enabled(KxObsCompareDialog::kReduce));
        EXPECT_EQ(dialog->IsDlgButtonChecked(KxObsCompareDialog::kReduce), 0) << "the switch follows the system";
        EXPECT_TRUE(d.text(KxObsCompareDialog::kSystem).isEmpty());
        d.click(IDCANCEL);
    });
    KxTaskCall call = kxobstasktest::Call("ComparePolar", project, &host);
    // The dialog is modal and has closed by the time the call returns, so there is no running task
    // to hand back.
    EXPECT_EQ(geo->RunTask(call), nullptr);
    // Each sheet adds two entries, first its page flags and then its initial page, so the last two
    // belong to the latest sheet. The size is checked first because the next lines index from the
    // end.
    ASSERT_GE(pages.size(), 4);
    EXPECT_EQ(pages[pages.size() - 2], 7u) << "the pages of the system and its reductions";
    EXPECT_EQ(pages.last(), 4u) << "opened on the reductions";
}
} // namespace obscomparedefinitiontest
