// The spot-height options offscreen: the height range, the layer controls in step-layer and height-independent
// mode, values stored on OK only, the flags and mask coming back from the layer-name options, and the layer preview
// with its press.

#include "plangen/ui/KxPlanCotesDlg.h"

#include "KxPlanDialogProbes.h"
#include "app/ui/KxCoreApp.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/ui/KxPlanOptionDlg.h"
#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

namespace kxplancotesdlgtest
{
class KxPlanCotesDlgTest : public KxDataFoldersFixture
{
protected:
    void StoreSteps(int steps)
    {
        app.GetPersist()->SaveKey(1, QStringLiteral("PlanCotesDialog"), QStringLiteral("STEPS"), &steps);
    }
    KxPlanSettings plan;
    KxRecordingFeedback feedback;
};
} // namespace kxplancotesdlgtest

using kxplancotesdlgtest::KxPlanCotesDlgTest;

TEST_F(KxPlanCotesDlgTest, StepLayersDisableTheLayerControls)
{
    StoreSteps(0);
    plan.useMask[KxPlanSettings::Cotes] = 1;
    KxPlanCotesDlg dialog(101.25, 118.4, nullptr, nullptr, plan, feedback);
    kxw::test::ModalDriver modal;
    modal.onModal(KxPlanCotesDlg::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.text(KxPlanCotesDlg::kRangeText), QString::fromUtf8("Höhen (Min...Max) 101.25...118.40"));
        EXPECT_EQ(ui.check(KxPlanCotesDlg::kStepLayersRadio), 1);
        EXPECT_EQ(ui.check(KxPlanCotesDlg::kUseMaskCheck), 1);
        EXPECT_FALSE(ui.enabled(KxPlanCotesDlg::kLayerButton));
        EXPECT_FALSE(ui.enabled(KxPlanCotesDlg::kMaskEdit));
        EXPECT_FALSE(ui.enabled(KxPlanCotesDlg::kDistinguishCheck));
        EXPECT_TRUE(ui.enabled(KxPlanCotesDlg::kStepEdit));
        // Height-independent layers: the mask and the layer button come back.
        ui.click(KxPlanCotesDlg::kFreeLayersRadio);
        EXPECT_TRUE(ui.enabled(KxPlanCotesDlg::kMaskEdit));
        EXPECT_TRUE(ui.enabled(KxPlanCotesDlg::kLayerButton));
        EXPECT_FALSE(ui.enabled(KxPlanCotesDlg::kStepEdit));
        // Distinguishing object types leaves the button disabled and the preview empty.
        ui.click(KxPlanCotesDlg::kDistinguishCheck);
        EXPECT_FALSE(ui.enabled(KxPlanCotesDlg::kLayerButton));
        EXPECT_EQ(ui.text(KxPlanCotesDlg::kPreview), QString());
        // The order of preference is chosen only with preference on.
        EXPECT_FALSE(ui.enabled(KxPlanCotesDlg::kTopFirstRadio));
        ui.click(KxPlanCotesDlg::kPreferCheck);
        EXPECT_TRUE(ui.enabled(KxPlanCotesDlg::kBottomFirstRadio));
        ui.click(KxPlanCotesDlg::kBottomFirstRadio);
        ui.type(KxPlanCotesDlg::kSizeEdit, QStringLiteral("2.5"));
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetDistinguish(), 1);
    int steps = -1;
    int bottom = -1;
    QString size;
    KxPersistence* persist = app.GetPersist();
    persist->LoadKey(1, QStringLiteral("PlanCotesDialog"), QStringLiteral("STEPS"), &steps);
    persist->LoadKey(1, QStringLiteral("PlanCotesDialog"), QStringLiteral("BOTTOM"), &bottom);
    persist->LoadKey(1, QStringLiteral("PlanCotesDialog"), QStringLiteral("SIZE"), &size);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(size.trimmed(), QStringLiteral("2.5"));
    // The plan's own flag is the caller's to set.
    EXPECT_EQ(plan.distinguish[KxPlanSettings::Cotes], 0);
}

TEST_F(KxPlanCotesDlgTest, CancelStoresNothing)
{
    StoreSteps(1);
    KxPlanCotesDlg dialog(0.0, 0.0, nullptr, nullptr, plan, feedback);
    kxw::test::ModalDriver modal;
    modal.onModal(KxPlanCotesDlg::kTemplateId, [](kxw::test::UiProbe& ui) {
        ui.click(KxPlanCotesDlg::kStepLayersRadio);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    int steps = -1;
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanCotesDialog"), QStringLiteral("STEPS"), &steps);
    EXPECT_EQ(steps, 1);
}

TEST_F(KxPlanCotesDlgTest, TheLayerNameOptionsGiveBackTheSpotHeightMaskAndFlags)
{
    StoreSteps(1);
    KxPlanCotesDlg dialog(0.0, 0.0, nullptr, nullptr, plan, feedback);
    kxw::test::ModalDriver modal;
    modal.onModal(KxPlanCotesDlg::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(KxPlanCotesDlg::kUseMaskCheck), 0);
        EXPECT_FALSE(ui.enabled(KxPlanCotesDlg::kMaskEdit));
        ui.click(KxPlanCotesDlg::kOptionsButton);
        EXPECT_EQ(ui.check(KxPlanCotesDlg::kUseMaskCheck), 1);
        EXPECT_TRUE(ui.enabled(KxPlanCotesDlg::kMaskEdit));
        EXPECT_EQ(ui.text(KxPlanCotesDlg::kMaskEdit), QStringLiteral("HK_*"));
        ui.click(IDOK);
    });
    modal.onModal(KxPlanOptionDlg::kTemplateId, [](kxw::test::UiProbe& ui) {
        auto* options = dynamic_cast<KxPlanOptionDlg*>(ui.dialog());
        ASSERT_NE(options, nullptr);
        options->ShowTheme(1);
        options->GetMaskList()->SetItemText(0, 1, QStringLiteral("HK_*"));
        options->GetMaskUseList()->SetCheck(1, 1);
        ui.click(KxPlanOptionDlg::kTransparentCheck);
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetMask(), QStringLiteral("HK_*"));
    EXPECT_EQ(dialog.GetUseMask(), 1);
    // The plan-wide values reach the plan at once; the masks too, since one changed.
    EXPECT_EQ(plan.transparent, 1);
    EXPECT_EQ(plan.masks[KxPlanSettings::CoteMask], QStringLiteral("HK_*"));
}

TEST_F(KxPlanCotesDlgTest, ThePreviewShowsTheLayerOfHeightIndependentSpotHeightsAndAPressChoosesAnother)
{
    KxLayer* stored = kxplantest::DrawingLayer(QStringLiteral("KOTEN"));
    KxLayer* chosen = kxplantest::DrawingLayer(QStringLiteral("GEWAEHLT"));
    ASSERT_NE(stored, chosen);
    int choices = 0;
    kxplantest::AnswerLayerChoices(feedback, chosen, choices);
    const struct
    {
        int steps;
        int distinguish;
        bool shown;
    } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "steps " << c.steps << ", distinguish " << c.distinguish);
        StoreSteps(c.steps);
        QString name = stored->GetName();
        app.GetPersist()->SaveKey(1, QStringLiteral("PlanCotesDialog"), QStringLiteral("LAYER"), &name);
        plan.distinguish[KxPlanSettings::Cotes] = c.distinguish;
        choices = 0;
        KxPlanCotesDlg dialog(0.0, 0.0, nullptr, nullptr, plan, feedback);
        kxw::test::ModalDriver modal;
        modal.onModal(KxPlanCotesDlg::kTemplateId, [&](kxw::test::UiProbe& ui) {
            EXPECT_EQ(kxplantest::ShowsMoreThanTheButtonFace(ui, KxPlanCotesDlg::kPreview), c.shown);
            kxplantest::PressInto(ui, KxPlanCotesDlg::kPreview);
            EXPECT_EQ(choices, c.shown ? 1 : 0);
            EXPECT_EQ(dialog.Params().layer, c.shown ? chosen->GetName() : stored->GetName());
            ui.click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}
