// The data snooping's question offscreen: "&Deweight" is preselected only above 8 times the a-priori standard
// error, the further-blunder choices follow the decision, OK answers IDOK with "&Deweight" and IDCANCEL with
// "&Retain error" (whatever further choice was ticked), the three further choices map onto the loop's modes, and in
// a scripted adjustment of a plan network with a 5 cm blunder in a distance the dialog's answer steers the loop:
// retaining keeps every standard error, deweighting all removes the blunder as numpy's data snooping does
// (data/adjust/snooping-plan-distance.txt).

#include "adjust/ui/KxBaardaDialog.h"
#include "KxNetRegisterResources.h"
#include "KxNetTestNetworks.h"
#include "adjust/KxNetLoop.h"
#include "adjust/KxNetSnoopingDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxbaardadialogtest
{
using Dialog = KxBaardaDialog;

class KxBaardaDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { KxNetRegisterResources(); }
    kxw::test::ModalDriver modal;
};

TEST_F(KxBaardaDialogTest, DeweightIsPreselectedOnlyAboveEightTimesTheAprioriStandardError)
{
    const struct
    {
        double sigma, newSigma;
        int retain, deweight;
        bool further;
    } cases[] = {{0.001, 0.008, 1, 0, false}, {0.001, 0.00801, 0, 1, true}, {0.002, 0.001, 1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newSigma);
        modal.onModal(Dialog::kTemplate, [&](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.check(Dialog::kRetain), c.retain);
            EXPECT_EQ(ui.check(Dialog::kDeweight), c.deweight);
            EXPECT_EQ(ui.check(Dialog::kConfirmEach), 1) << "the first further choice";
            for (int id : {Dialog::kConfirmEach, Dialog::kTerminate, Dialog::kDeweightAll})
                EXPECT_EQ(ui.enabled(id), c.further) << id;
            ui.click(IDOK);
        });
        Dialog dialog(QStringLiteral("E from P2 -P4"), 1, {c.sigma, c.newSigma}, nullptr);
        EXPECT_EQ(dialog.DoModal(), c.deweight ? IDOK : IDCANCEL);
    }
}

TEST_F(KxBaardaDialogTest, TheTextsFollowTheModeAndShowBothStandardErrors)
{
    const struct
    {
        int mode;
        const char* label;
    } cases[] = {{1, "Die gegebenen Standardabweichungen (a priori) ergeben den folgenden groben Fehler:"},
                 {0, "Ein weiterer grober Fehler wurde gefunden:"}};
    for (const auto& c : cases) {
        modal.onModal(Dialog::kTemplate, [&](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.text(Dialog::kLabel), QString::fromLatin1(c.label));
            EXPECT_EQ(ui.text(Dialog::kDescription), QStringLiteral("E from P2 -P4 (SR=18.36)"));
            EXPECT_EQ(ui.text(Dialog::kDeweight), QStringLiteral("&Abwerten (Std.abw. alt / neu = 0.0030 / 0.0551)"));
            ui.click(IDOK);
        });
        Dialog dialog(QStringLiteral("E from P2 -P4 (SR=18.36)"), c.mode, {0.003, 0.0551}, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
}

TEST_F(KxBaardaDialogTest, RetainEndsCancelledWhateverWasTickedAndDeweightAnswersTheFurtherMode)
{
    const struct
    {
        int decision;
        int further;
        int result;
        int mode;
    } cases[] = {{Dialog::kRetain, Dialog::kTerminate, IDCANCEL, -1},
                 {Dialog::kDeweight, Dialog::kConfirmEach, IDOK, KxNetSnoopingDecision::kConfirmEach},
                 {Dialog::kDeweight, Dialog::kTerminate, IDOK, KxNetSnoopingDecision::kStopIfNoConvergence},
                 {Dialog::kDeweight, Dialog::kDeweightAll, IDOK, KxNetSnoopingDecision::kDeweightAll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.further);
        modal.onModal(Dialog::kTemplate, [&](kxw::test::UiProbe& ui) {
            ui.click(Dialog::kDeweight);
            ui.click(c.further);
            ui.click(c.decision);
            EXPECT_EQ(ui.enabled(Dialog::kTerminate), c.decision == Dialog::kDeweight);
            ui.click(IDOK);
        });
        Dialog dialog(QStringLiteral("L from A -B"), 1, {0.001, 0.002}, nullptr);
        EXPECT_EQ(dialog.DoModal(), c.result);
        if (c.mode >= 0) {
            EXPECT_EQ(dialog.GetFurtherMode(), c.mode);
        }
    }
}

/// The loop over the plan network with the planted distance blunder, its decisions taken by the dialog.
struct ScriptedLoop
{
    std::unique_ptr<kxnettest::AdjustedNetwork> run =
        kxnettest::AdjustTwice(QStringLiteral("snooping-plan-distance.txt"));
    int Adjust(KxNetLoop& loop)
    {
        run->feedback.DecideWith([](KxDecision& decision) { return KxDecisionDialogs::Show(decision); });
        KxNetLoop::Options options;
        options.run.defects.flags = run->net.defects;
        return loop.AdjustAndTest(options, run->feedback);
    }
};

TEST_F(KxBaardaDialogTest, InAScriptedAdjustmentRetainingKeepsTheBlunder)
{
    ScriptedLoop scripted;
    ASSERT_EQ(scripted.run->second, 1);
    const std::vector<KxNetObs> before = scripted.run->net.input.obs;
    modal.onModal(Dialog::kTemplate, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(Dialog::kDeweight), 1) << "a 5 cm blunder in a 3 mm distance";
        ui.click(Dialog::kRetain);
        ui.click(IDOK);
    });
    KxNetLoop loop(scripted.run->net.input, *scripted.run->adjustment);
    ASSERT_EQ(scripted.Adjust(loop), 1);
    EXPECT_EQ(loop.Deweighted(), 0);
    ASSERT_EQ(scripted.run->net.input.obs.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(scripted.run->net.input.obs[i].sigma, before[i].sigma) << i;
}

TEST_F(KxBaardaDialogTest, InAScriptedAdjustmentDeweightingAllRemovesTheBlunderAsNumpyDoes)
{
    ScriptedLoop scripted;
    ASSERT_EQ(scripted.run->second, 1);
    modal.onModal(Dialog::kTemplate, [](kxw::test::UiProbe& ui) {
        ui.click(Dialog::kDeweightAll);
        ui.click(IDOK);
    });
    KxNetLoop loop(scripted.run->net.input, *scripted.run->adjustment);
    ASSERT_EQ(scripted.Adjust(loop), 1);
    // numpy's data snooping (the fixture's "deweighted" line) deweights record 9, the distance P2 - P4, once to
    // 0.036725 m; the last pass is clean.
    ASSERT_EQ(loop.DeweightedRecords().size(), 1u);
    EXPECT_EQ(loop.DeweightedRecords()[0], 9);
    EXPECT_NEAR(scripted.run->net.input.obs[9].sigma, 0.03672498424725254, 1e-6 * 0.0367);
    EXPECT_LT(loop.Tests().Current().nvMax, 3.29);
}
} // namespace kxbaardadialogtest
