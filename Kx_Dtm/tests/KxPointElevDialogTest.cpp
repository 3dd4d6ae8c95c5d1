// The height choice "Punkthöhe": a reference height below 1e-5 m is none (mode 0), the gradient's modes need a
// gradient, the pavement book's ones a pavement book, the reference height's edit only in its mode.

#include "axistasks/ui/KxPointElevDialog.h"

#include "KxDtmRegisterResources.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxpointelevdialogtest
{
using D = KxPointElevDialog;

// The dialog's parent is registered as the application's main window for each test. Members are
// destroyed in reverse order, parent before app, so TearDown has to clear that pointer while the
// window still exists.
class KxPointElevDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        parent.Create(new QWidget);
        app.SetMainWnd(&parent);
    }
    void TearDown() override { app.SetMainWnd(nullptr); }

    KxWinApp app;
    kxw::Wnd parent;
    kxw::test::ModalDriver modal;
    KxTestProject project;
    // A straight axis of 100 m that starts without a gradient; a test that needs one adds it
    // itself.
    KxAxis axis{QStringLiteral("A"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0)}};
};

struct ReferenceCase
{
    const char* typed;
    int mode;
    double height;
};

TEST_F(KxPointElevDialogTest, ATinyReferenceHeightIsNone)
{
    // The limit applies to the magnitude and does not include the bound itself: 0.000001 falls
    // back to the single mode, while -0.00001 is exactly 1e-5 in size and stays a reference
    // height. The typed height is handed back in either case.
    for (const ReferenceCase c :
         {ReferenceCase{"0.000001", D::kSingleMode, 0.000001}, ReferenceCase{"-0.00001", D::kReferenceMode, -0.00001},
          ReferenceCase{"312.5", D::kReferenceMode, 312.5}}) {
        // The handler has to be registered before DoModal, which returns only after the handler
        // has closed the dialog.
        modal.onModal(D::kTemplateId, [c](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.caption(), QString::fromUtf8("Punkthöhe"));
            EXPECT_TRUE(ui.enabled(D::kReferenceHeight)) << "mode 1 shows its height";
            EXPECT_EQ(ui.text(D::kReferenceHeight), QStringLiteral("50.000"));
            ui.type(D::kReferenceHeight, QString::fromLatin1(c.typed));
            ui.click(IDOK);
        });
        D dialog(project.get(), &axis, D::kReferenceMode, 50.0, &parent);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetMode(), c.mode) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.GetRefHeight(), c.height) << c.typed;
    }
}

TEST_F(KxPointElevDialogTest, WithoutGradientTheAlignmentsModesAreOffAndModeFourOpensAsZero)
{
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(D::kSingle), 1);
        EXPECT_FALSE(ui.enabled(D::kAxisHeight));
        EXPECT_FALSE(ui.enabled(D::kAboveAxis));
        EXPECT_FALSE(ui.enabled(D::kPavement)) << "no pavement book";
        EXPECT_FALSE(ui.enabled(D::kAbovePavement));
        EXPECT_FALSE(ui.enabled(D::kReferenceHeight));
        // The edit follows the radio at once. Its height is still the 0.0 from the constructor, so
        // OK gives the single mode although the reference mode is selected.
        ui.click(D::kReference);
        EXPECT_TRUE(ui.enabled(D::kReferenceHeight));
        ui.click(IDOK);
    });
    D dialog(project.get(), &axis, D::kAboveAxisMode, 0.0, &parent);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetMode(), D::kSingleMode) << "an empty reference height is none";

    // The vertical element gives the same axis a gradient, so the requested mode now survives
    // opening and OK. The pavement choices stay off because they depend on the pavement book
    // alone.
    axis.AddVtElement(100.0, 102.0, 0.0, 100.0, 0.0, 0.0);
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(D::kAboveAxis), 1);
        EXPECT_TRUE(ui.enabled(D::kAxisHeight));
        EXPECT_FALSE(ui.enabled(D::kPavement));
        ui.click(IDOK);
    });
    D withGradient(project.get(), &axis, D::kAboveAxisMode, 0.0, &parent);
    ASSERT_EQ(withGradient.DoModal(), IDOK);
    EXPECT_EQ(withGradient.GetMode(), D::kAboveAxisMode);
}
} // namespace kxpointelevdialogtest
