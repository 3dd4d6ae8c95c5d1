// The reference-system wizard with a test point, driven offscreen: the start values of step 1, a test point far from
// the earth's surface refused on either step, the parameters of a PROJ-made test point entered in the wrong rotation
// convention found by "Parameter optimieren" and brought back by "Zurücksetzen", and the name and place of step 4.
// Test point (PROJ, see KxOrderParamsTest.cpp):
//   echo 4093083.5188 684947.2752 4826594.2385 | cct -d 4 +proj=helmert +exact +x=598.1 +y=73.7 +z=418.2 \
//       +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7 +convention=position_vector -> 4093718.2476 684972.1205 4827044.5544

#include "refsys/ui/KxRefSysDialog.h"

#include "KxRefSysDialogFixture.h"
#include "platform/KxIds.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxrefsyswizardtest
{
using P1 = KxRefSysPage1;
using P2 = KxRefSysPage2;
using P3 = KxRefSysPage3;
using P4 = KxRefSysPage4;

// The wizard edits a clone of the standard system number 1, so the table's own system stays as
// loaded. The clone belongs to the fixture; Run shows the wizard on it and keeps the scope chosen
// there.
class KxRefSysWizardTest : public KxRefSysDialogFixture
{
protected:
    void SetUp() override
    {
        KxRefSysDialogFixture::SetUp();
        if (HasFatalFailure()) return;
        system = table->FindByNumber(1)->Clone();
    }
    void TearDown() override
    {
        // The pointer is still null when SetUp stopped early, and deleting null does nothing.
        delete system;
        KxRefSysDialogFixture::TearDown();
    }
    // Registers the script first, then opens the wizard, since DoModal runs the script and blocks
    // until the window closes. The result is IDOK only when the script itself finished the wizard.
    int Run(const std::function<void(KxRefSysDialog&)>& script)
    {
        modal.onModal(KxStepDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            auto* wizard = dynamic_cast<KxRefSysDialog*>(d.window());
            ASSERT_NE(wizard, nullptr);
            script(*wizard);
            // A script may leave the wizard open, and without this DoModal would not return. After
            // a successful OK the window is gone, and the check keeps the result from being
            // replaced by IDCANCEL.
            if (wizard->IsWindow()) wizard->EndDialog(IDCANCEL);
        });
        KxRefSysDialog wizard(table.get(), system, nullptr, nullptr);
        wizard.SetUnits(0, 0);
        const int result = int(wizard.DoModal());
        // Read here because the wizard object ends with this function.
        scope = wizard.GetScope();
        return result;
    }
    KxRefSystem* system = nullptr;
    int scope = -1;
};

// The three edits must have consecutive control ids, x first, as only the first id is passed.
void TypePoint(KxStepPage& page, int first, const char* x, const char* y, const char* z)
{
    kxw::test::UiProbe p(&page);
    p.type(first, QString::fromLatin1(x));
    p.type(first + 1, QString::fromLatin1(y));
    p.type(first + 2, QString::fromLatin1(z));
}
} // namespace kxrefsyswizardtest

using namespace kxrefsyswizardtest;

TEST_F(KxRefSysWizardTest, OptimisingFindsTheConventionOfTheTestPointAndResetBringsTheEnteredValuesBack)
{
    // Prepares the answer to the box that step 4 raises for a standard name.
    modal.onBoxContaining(QStringLiteral("reserviert"), 1);
    ASSERT_EQ(Run([&](KxRefSysDialog& w) {
                  kxw::test::UiProbe p1(&w.Page1());
                  EXPECT_EQ(p1.text(P1::kShowX), QStringLiteral("3901496.1"));
                  EXPECT_EQ(p1.text(P1::kShowZ), QStringLiteral("4943541.3"));
                  // Step 1 takes the output of the PROJ call and step 2 its input, so the wizard's
                  // parameters lead from the point of step 2 to that of step 1.
                  TypePoint(w.Page1(), P1::kX, "4093718.2476", "684972.1205", "4827044.5544");
                  w.Page1().OnOK();
                  ASSERT_EQ(w.GetPageIndex(), 1);
                  TypePoint(w.Page2(), P2::kX, "4093083.5188", "684947.2752", "4826594.2385");
                  w.Page2().OnOK();
                  ASSERT_EQ(w.GetPageIndex(), 2);
                  kxw::test::UiProbe p3(&w.Page3());
                  EXPECT_EQ(p3.text(P3::kRotationZ), QStringLiteral("2.455")) << "DHDN 2001 as started from";
                  // These are the signs of PROJ's position_vector convention. The wizard counts
                  // rotations the other way round, so the test point is missed by more than a
                  // metre until the signs are turned.
                  p3.type(P3::kRotationX, QStringLiteral("0.202"));
                  p3.type(P3::kRotationY, QStringLiteral("0.045"));
                  p3.type(P3::kRotationZ, QStringLiteral("-2.455"));
                  EXPECT_GT(std::fabs(p3.text(P3::kEast).toDouble()) + std::fabs(p3.text(P3::kNorth).toDouble()), 1.0);
                  p3.click(P3::kOptimise);
                  // Optimising keeps the amounts and turns the signs, after which both residuals
                  // vanish.
                  EXPECT_EQ(p3.text(P3::kRotationX), QStringLiteral("-0.202"));
                  EXPECT_EQ(p3.text(P3::kRotationZ), QStringLiteral("2.455"));
                  EXPECT_EQ(p3.text(P3::kEast), QStringLiteral("0.000"));
                  EXPECT_EQ(p3.text(P3::kNorth), QStringLiteral("0.000"));
                  p3.click(P3::kReset);
                  // Reset returns to the values typed on this page, not to those of DHDN 2001,
                  // whose Z rotation was 2.455.
                  EXPECT_EQ(p3.text(P3::kRotationX), QStringLiteral("0.202"));
                  EXPECT_EQ(p3.text(P3::kRotationZ), QStringLiteral("-2.455"));
                  // Optimises again, so that the turned rotations and not the typed ones go into
                  // the system.
                  p3.click(P3::kOptimise);
                  w.Page3().OnOK();
                  ASSERT_EQ(w.GetPageIndex(), 3);
                  kxw::test::UiProbe p4(&w.Page4());
                  p4.type(P4::kName, QStringLiteral("Deutschland - DHDN 2001"));
                  w.OnOK();
                  // The refused name leaves the wizard open on step 4, so another one can be typed
                  // and OK tried again.
                  EXPECT_EQ(modal.boxes().size(), 1) << "a standard name";
                  p4.type(P4::kName, QStringLiteral("Neues Netz"));
                  w.OnOK();
              }),
              IDOK);
    EXPECT_EQ(system->GetName(), QStringLiteral("Neues Netz"));
    // The clone started with number 1, and finishing the wizard must take that number away.
    EXPECT_EQ(system->GetNumber(), 0) << "a user system";
    EXPECT_EQ(scope, 3);
    double rotations[3];
    system->GetRotations(rotations, 0, false, false);
    // The narrow tolerance shows that the sign was turned exactly, not approached by a fit.
    EXPECT_NEAR(rotations[0], -0.202, 1e-12);
}

TEST_F(KxRefSysWizardTest, ATestPointFarFromTheEarthsSurfaceIsRefusedOnEitherStep)
{
    // The same box is expected twice, once for each step.
    modal.onBoxContaining(QStringLiteral("Überprüfen Sie bitte die Koordinaten"), 1, 2);
    Run([&](KxRefSysDialog& w) {
        // This point lies 1000 km from the earth's centre, while the surface is at about 6370 km.
        TypePoint(w.Page1(), P1::kX, "1000000", "0", "0");
        w.Page1().OnOK();
        EXPECT_EQ(w.GetPageIndex(), 0);
        // A point near the surface, about 6365 km from the centre, is accepted and leads on to
        // step 2.
        TypePoint(w.Page1(), P1::kX, "3901496.1", "926789.2", "4943541.3");
        w.Page1().OnOK();
        ASSERT_EQ(w.GetPageIndex(), 1);
        kxw::test::UiProbe p2(&w.Page2());
        EXPECT_EQ(p2.text(P2::kShowY), QStringLiteral("926789.2")) << "step 2 starts with step 1's values";
        // Step 2 checks its point itself: the good values of step 1 do not let this one through,
        // and the page stays.
        TypePoint(w.Page2(), P2::kX, "1000000", "0", "0");
        w.Page2().OnOK();
        EXPECT_EQ(w.GetPageIndex(), 1);
    });
    EXPECT_EQ(modal.boxes().size(), 2);
}
