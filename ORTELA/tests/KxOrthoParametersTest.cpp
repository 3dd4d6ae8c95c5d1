// The normal-height parameters that another part asks the geodetic part for: nothing without observations or without
// a complete reference system (and no dialog then), -1 when the dialog is cancelled; on OK the four coefficients as
// the dialog shows them, the gravity kind, and the attribute's index - without any reduction listed.

#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obstasks/ui/KxOrthoReduceDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <gtest/gtest.h>
#include <memory>

namespace orthoparameterstest
{
constexpr double kNorthing45 = 4982950; // UTM, GRS80: latitude 45 on the central meridian

// The calls run from the least complete project to the complete one: first without observations,
// then without a reference system, then with both. The points and their gravity attribute exist
// from the start, so the -1 results before the datum is set do not come from a missing attribute.
TEST(KxOrthoParametersTest, TheChosenParametersComeBackWithoutAReduction)
{
    kxpointdialogtest::ReportsApp app;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoRegisterResources();
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    KxObjectType* tree = kxobstasktest::TreeWithAttribute("BOUGUER", 4);
    ASSERT_NE(tree, nullptr);
    for (const char* name : {"S", "A"})
        ASSERT_GE(kxobstasktest::AddTypedPoint(project, name,
                                               KxPoint3D(32500000, kNorthing45 + (name[0] == 'A' ? 100 : 0), 100), tree,
                                               QStringLiteral("BOUGUER"), QStringLiteral("20")),
                  0);
    // The 7s are markers that differ from any result expected here; the check after the cancelled
    // dialog finds the first one unchanged.
    double coefficients[4] = {7, 7, 7, 7};
    std::int64_t gravityType = 7;
    EXPECT_EQ(geo->GetOrthoParameters(coefficients, &gravityType), -1) << "no observations, no dialog";

    KxRecordingFeedback added;
    geo->GetObsData(1)->AddStation({QStringLiteral("S"), QString(), {kxobstasktest::Sight("A", 100, 0)}}, true, added);
    EXPECT_EQ(geo->GetOrthoParameters(coefficients, &gravityType), -1) << "no reference system, no dialog";
    // The datum has to come after the second call, which needs a project that has observations but
    // no reference system.
    ASSERT_EQ(kxobstasktest::SetUtm32Datum(project), 1);

    modal.onModal(KxOrthoReduceDialog::kTemplate, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_EQ(geo->GetOrthoParameters(coefficients, &gravityType), -1) << "cancelled";
    EXPECT_EQ(coefficients[0], 7) << "nothing filled in";

    double shown[4] = {};
    modal.onModal(KxOrthoReduceDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxOrthoReduceDialog::kK1), QStringLiteral("-0.000832")) << "latitude 45";
        const unsigned ids[] = {KxOrthoReduceDialog::kK1, KxOrthoReduceDialog::kK2, KxOrthoReduceDialog::kK3,
                                KxOrthoReduceDialog::kK4};
        // The values are read from the fields before OK, while the dialog's controls still exist.
        // The later comparison is therefore with the numbers as displayed: k1 has to come back as
        // -0.000832, and a value carrying more decimals than the field shows would fail.
        for (int k = 0; k < 4; ++k)
            shown[k] = GetDouble(d.text(int(ids[k])));
        d.click(IDOK);
    });
    // The return value is an index, so 0 is already a success and -1 is the failure value that the
    // earlier calls gave.
    const int attribute = geo->GetOrthoParameters(coefficients, &gravityType);
    EXPECT_GE(attribute, 0) << "the gravity attribute found";
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(coefficients[k], shown[k]) << "k" << k + 1;
    EXPECT_EQ(gravityType, 0) << "Bouguer anomalies";
    // The recorder has run since the start of the test, so this covers the refused and cancelled
    // calls as well as the successful one.
    EXPECT_TRUE(app.Reports().templates.isEmpty()) << "no reduction listed";
}
} // namespace orthoparameterstest
