// The normal-height reduction of the height loops on a real project: "&Details..." opens its parameters, the
// reduction is on exactly when they were confirmed, and the parameters and the reference system are offered only
// while levelled height differences are chosen.

#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obstasks/ui/KxObsLoopsDialog.h"
#include "obstasks/ui/KxOrthoReduceDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace obsloopsdetailstest
{
/// Two points S and A of an object type with a Bouguer anomaly, and S's sight to A.
void SetUpProject(KxCoorBase& project, KxObsData*& data)
{
    KxGeoRegisterResources();
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    // ASSERT_ leaves only this function, and data is then still null. Callers therefore wrap the
    // call in ASSERT_NO_FATAL_FAILURE, which stops the test before data is used.
    ASSERT_NE(geo, nullptr);
    KxObjectType* tree = kxobstasktest::TreeWithAttribute("BOUGUER", 4);
    ASSERT_NE(tree, nullptr);
    KxRecordingFeedback added;
    // S comes to lie at (0, 0) and A at (100, 0), both at height 100 and both with the value 20
    // for the attribute, so the parameters can be drawn from either end of the sight.
    for (const char* name : {"S", "A"})
        ASSERT_GE(kxobstasktest::AddTypedPoint(project, name, KxPoint3D(name[0] == 'S' ? 0 : 100, 0, 100), tree,
                                               QStringLiteral("BOUGUER"), QStringLiteral("20")),
                  0);
    data = geo->GetObsData(1);
    // The points are entered before the station whose sight names A.
    data->AddStation({QStringLiteral("S"), QString(), {kxobstasktest::Sight("A", 100, 0)}}, true, added);
}

TEST(KxObsLoopsDetailsTest, TheReductionIsOnOnlyWithConfirmedParameters)
{
    KxCoreApp app;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxObsData* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(SetUpProject(project, data));
    KxRecordingFeedback told;
    KxObsLoopsDialog dialog(false, true, false, nullptr);
    dialog.SetFeedback(told);
    // The project must be set before DoModal; the second dialog below omits it and has its details
    // disabled for that reason.
    dialog.SetProject(&project, data);
    // Handlers for one template are used up in the order of registration: the first opening of the
    // parameters is cancelled, the second confirmed. Both must be in place before DoModal, because
    // the parameter dialog opens from within the handler of the loops dialog.
    modal.onModal(KxOrthoReduceDialog::kTemplate, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    modal.onModal(KxOrthoReduceDialog::kTemplate, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    modal.onModal(KxObsLoopsDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ASSERT_EQ(d.dialog()->IsDlgButtonChecked(KxObsLoopsDialog::kLevelled), 1);
        EXPECT_TRUE(d.enabled(KxObsLoopsDialog::kDetails));
        EXPECT_TRUE(d.enabled(KxObsLoopsDialog::kReferenceSystem));
        EXPECT_FALSE(d.enabled(KxObsLoopsDialog::kNormalHeights));
        d.click(KxObsLoopsDialog::kDetails);
        // Opening the parameters is not enough; after a cancel the switch stays disabled and
        // unticked.
        EXPECT_FALSE(d.enabled(KxObsLoopsDialog::kNormalHeights)) << "parameters cancelled";
        EXPECT_EQ(d.dialog()->IsDlgButtonChecked(KxObsLoopsDialog::kNormalHeights), 0);
        d.click(KxObsLoopsDialog::kDetails);
        EXPECT_TRUE(d.enabled(KxObsLoopsDialog::kNormalHeights)) << "parameters confirmed";
        EXPECT_EQ(d.dialog()->IsDlgButtonChecked(KxObsLoopsDialog::kNormalHeights), 1);
        // The first click unticks the levelled differences, which takes the parameters and the
        // reference system away; the second ticks them again before OK. The reduction confirmed
        // earlier has to survive this round trip, as GetLevelling shows after the dialog is
        // closed.
        d.click(KxObsLoopsDialog::kLevelled);
        EXPECT_FALSE(d.enabled(KxObsLoopsDialog::kDetails));
        EXPECT_FALSE(d.enabled(KxObsLoopsDialog::kReferenceSystem));
        d.click(KxObsLoopsDialog::kLevelled);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    modal.onModal(KxObsLoopsDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(KxObsLoopsDialog::kDetails)) << "no project to take the parameters from";
        EXPECT_FALSE(d.enabled(KxObsLoopsDialog::kReferenceSystem));
        d.click(IDCANCEL);
    });
    // The same constructor arguments as before but no SetProject, so the missing project is the
    // only difference that can disable the two buttons.
    KxObsLoopsDialog alone(false, true, false, nullptr);
    EXPECT_EQ(alone.DoModal(), IDCANCEL);
    bool variances = false, normalHeights = false;
    // Read from the first dialog, which keeps its choices after closing. normalHeights starts as
    // false, so a true can only have been written by the call.
    EXPECT_TRUE(dialog.GetLevelling(variances, normalHeights));
    EXPECT_TRUE(normalHeights);
    // Neither cancelling nor confirming the parameters makes the dialog ask or report anything.
    EXPECT_TRUE(told.Questions().isEmpty());
}

// Once offered, the reduction is the user's switch: unticked before OK, the loops are computed without it.
TEST(KxObsLoopsDetailsTest, TheOfferedReductionMayBeSwitchedOffAgain)
{
    KxCoreApp app;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxObsData* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(SetUpProject(project, data));
    // Both passes share the project but build a new dialog and register new handlers, so the
    // choice of the first pass cannot carry over through the dialog object.
    for (const bool untick : {false, true}) {
        SCOPED_TRACE(untick ? "unticked" : "left on");
        KxRecordingFeedback told;
        KxObsLoopsDialog dialog(false, true, false, nullptr);
        dialog.SetFeedback(told);
        dialog.SetProject(&project, data);
        modal.onModal(KxOrthoReduceDialog::kTemplate, [](kxw::test::UiProbe& d) { d.click(IDOK); });
        modal.onModal(KxObsLoopsDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            d.click(KxObsLoopsDialog::kDetails);
            // Confirming the parameters ticks the switch by itself, so the single click that
            // follows unticks it.
            ASSERT_EQ(d.check(KxObsLoopsDialog::kNormalHeights), 1);
            if (untick) d.click(KxObsLoopsDialog::kNormalHeights);
            d.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // Starts as true, the opposite of what the unticked pass expects, so that pass fails if
        // GetLevelling leaves the variable untouched.
        bool variances = false, normalHeights = true;
        EXPECT_TRUE(dialog.GetLevelling(variances, normalHeights));
        EXPECT_EQ(normalHeights, !untick);
    }
}
} // namespace obsloopsdetailstest
