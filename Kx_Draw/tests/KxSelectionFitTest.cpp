// Fitting the selection by control-point pairs: the weighted similarity against numpy lstsq and, with a fixed
// scale, scipy least_squares (tests/data/selectionfit/fit_oracle.py, its output beside it), the residuals of check
// pairs, the messages of too few or useless pairs, and the application to the selection as one undo step.

#include "elements/KxSelectionFit.h"

#include "KxDrawSheetTestSupport.h"
#include "elements/KxPlacementTexts.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

namespace kxselectionfittest
{

// Checks a fit object that turns control-point pairs into a scale, a turn and a shift, and then
// moves the selected elements of a sheet with them. Shared pair lists feed Compute; ExpectFit
// compares the parameters and residuals it leaves behind with stored numbers, and further tests
// read the result text or the recorded messages. Apply depends on a preceding successful Compute:
// with one it changes the sheet in a single undo step, without one it reports a message. The
// fixture's sheet has plan units that differ from world metres, so Apply has to convert between
// the two.
const std::vector<KxFitPair> kQuarter = {{{0, 0}, {100, 100}, true}, {{10, 0}, {100, 110}, true}};
// Four corners of a 40 x 30 rectangle measured again about 30 degrees turned; the fourth only checks.
const std::vector<KxFitPair> kSurvey = {{{0, 0}, {1000.02, 2000.01}, true},
                                        {{40, 0}, {1034.65, 2019.99}, true},
                                        {{40, 30}, {1019.63, 2046.00}, true},
                                        {{0, 30}, {984.99, 2025.97}, false}};

struct Expected
{
    double scale, rotation, tx, ty;
    // One entry for each pair, check pairs included, as target minus transformed point: the first
    // survey pair gives 1000.02 - 1000.011 = 0.009 in x.
    std::vector<KxPoint> residuals;
    double tolerance;
};

void ExpectFit(const KxSelectionFit& fit, const std::vector<KxFitPair>& pairs, const Expected& e)
{
    ASSERT_TRUE(fit.IsComputed());
    EXPECT_NEAR(fit.Scale(), e.scale, e.tolerance);
    // 360 minus the shown turn is the angle as the transformation holds it: 270 for the quarter
    // turn, which is shown as 90.
    EXPECT_NEAR(360.0 - fit.ShownRotation(), 360.0 - e.rotation, e.tolerance);
    EXPECT_NEAR(fit.Transformation()->GetParam(KxTransformation::kTx), e.tx, e.tolerance);
    EXPECT_NEAR(fit.Transformation()->GetParam(KxTransformation::kTy), e.ty, e.tolerance);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // The fourth survey pair gets a residual too, though it has no influence on the fit. Those
        // of the three used pairs cancel out: 0.009 + 0.0022 - 0.0112 = 0.
        const KxPoint r = fit.Residual(pairs[i]);
        EXPECT_NEAR(r.x, e.residuals[i].x, e.tolerance) << i;
        EXPECT_NEAR(r.y, e.residuals[i].y, e.tolerance) << i;
    }
}

class KxSelectionFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        // World = plan x 10: 0.1 plan units per metre.
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        layer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("PASS"), 1), 0);
    }

    // Once added, the element is left to the sheet; no test here frees one.
    tagDRAWDESC* AddSymbol(double x, double y)
    {
        tagDRAWDESC* e = kxsheettest::Symbol(x, y);
        e->pLayer = layer;
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
        return e;
    }

    KxLayers layers{1};
    KxLayer* layer = nullptr;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxRecordingFeedback feedback;
};

TEST_F(KxSelectionFitTest, TheFitEqualsTheLeastSquaresOracle)
{
    const struct
    {
        const char* what;
        const std::vector<KxFitPair>& pairs;
        // 0.0 leaves the scale to be fitted; another value is kept as given, and turn and shift
        // are fitted around it.
        double fixedScale;
        Expected expected;
    } cases[] = {
        {"quarter turn", kQuarter, 0.0, {1.0, 90.0, 100.0, 100.0, {{0, 0}, {0, 0}}, 1e-9}},
        {"survey",
         kSurvey,
         0.0,
         {1.000018747,
          30.013935647,
          1000.011,
          2000.0016,
          {{0.009, 0.0084}, {0.0022, -0.0204}, {-0.0112, 0.012}, {-0.0144, -0.0092}},
          1e-8}},
        // The optimiser of the oracle agrees to about 1e-6.
        {"survey, scale held at 2",
         kSurvey,
         2.0,
         {2.0,
          30.013935351,
          981.922677988,
          1978.004025035,
          {{18.097322012, 22.005974965},
           {-16.544979531, 1.969125527},
           {-1.552342453, -23.975100630},
           {33.079959090, -3.988251193}},
          1e-5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxSelectionFit fit(feedback);
        ASSERT_TRUE(fit.Compute(c.pairs, c.fixedScale));
        ExpectFit(fit, c.pairs, c.expected);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxSelectionFitTest, TheResultTextShowsScaleAndTheTurnOfThePlan)
{
    KxSelectionFit fit(feedback);
    ASSERT_TRUE(fit.Compute(kQuarter, 0.0));
    EXPECT_NEAR(fit.Transformation()->GetAngle(1), 270.0, 1e-6);
    EXPECT_EQ(fit.ResultText(), QStringLiteral("Maßstab = 1.000000\nDrehung = 90.0000 (°)"));
    const std::vector<KxFitPair> shift = {{{0, 0}, {5, 5}, true}, {{10, 0}, {15, 5}, true}};
    ASSERT_TRUE(fit.Compute(shift, 0.0));
    // A pure shift has the angle 0, and 360 - 0 is shown as 360.0000, not as 0.
    EXPECT_EQ(fit.ResultText(), QStringLiteral("Maßstab = 1.000000\nDrehung = 360.0000 (°)"));
}

TEST_F(KxSelectionFitTest, TooFewOrUselessPairsAreRefusedWithTheirMessages)
{
    const struct
    {
        const char* what;
        std::vector<KxFitPair> pairs;
        // The two messages split on the length of the list, not on the used flags: a list of one
        // pair is too few, while two pairs with one switched off count as a failed fit. Coinciding
        // points fail as well, since they give neither a direction nor a usable scale.
        unsigned message;
    } cases[] = {
        {"one pair", {{{0, 0}, {1, 1}, true}}, kxplacementtexts::kTooFewPairs},
        {"one used pair", {{{0, 0}, {1, 1}, true}, {{5, 0}, {6, 1}, false}}, kxplacementtexts::kFitFailed},
        {"actual points in one place", {{{3, 3}, {1, 1}, true}, {{3, 3}, {6, 1}, true}}, kxplacementtexts::kFitFailed},
        {"targets in one place", {{{0, 0}, {1, 1}, true}, {{5, 0}, {1, 1}, true}}, kxplacementtexts::kFitFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingFeedback recorded;
        KxSelectionFit fit(recorded);
        // A good fit comes first, so that the refused call has something to discard; an earlier
        // result must not survive for Apply to use.
        ASSERT_TRUE(fit.Compute(kQuarter, 0.0));
        EXPECT_FALSE(fit.Compute(c.pairs, 0.0));
        EXPECT_FALSE(fit.IsComputed());
        ASSERT_EQ(recorded.Questions().size(), 1);
        EXPECT_EQ(recorded.Questions()[0].question.textId, c.message);
        EXPECT_EQ(recorded.Questions()[0].question.module, QStringLiteral("DrawEdit"));
    }
}

TEST_F(KxSelectionFitTest, ApplyingMovesTheSelectionInOneUndoStep)
{
    AddSymbol(0.0, 0.0);
    tagDRAWDESC* far = AddSymbol(1.0, 0.0);
    tagDRAWDESC* other = kxsheettest::Symbol(2.0, 2.0);
    other->pLayer = layer;
    sheet.AddElement(other, 0);
    // Apply has to work on a locked sheet and leave the lock as it found it, which is checked
    // below.
    sheet.LockEdit(1);

    KxSelectionFit fit(feedback);
    ASSERT_TRUE(fit.Compute(kQuarter, 0.0));
    ASSERT_EQ(fit.Apply(sheet, 0, 1), 1);
    // World (10, 0) goes to (100, 110): plan (10, 11); the unselected symbol stays.
    EXPECT_NEAR(KxDrawDesc::Slots(far)[0], 10.0, 1e-9);
    EXPECT_NEAR(KxDrawDesc::Slots(far)[1], 11.0, 1e-9);
    EXPECT_EQ(KxDrawDesc::Slots(other)[0], 2.0);
    EXPECT_EQ(sheet.IsLocked(), 1);

    sheet.LockEdit(0);
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{0.0, 1.0, 2.0}));
    // Nothing is left to undo after one step, so Apply did not record the two moved symbols
    // separately, and adding the three symbols recorded no step either.
    EXPECT_FALSE(sheet.CanUndo());
}

TEST_F(KxSelectionFitTest, ApplyingWithoutAFitTellsSoAndChangesNothing)
{
    tagDRAWDESC* e = AddSymbol(1.0, 0.0);
    KxSelectionFit fit(feedback);
    EXPECT_EQ(fit.Apply(sheet, 0, 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, kxplacementtexts::kFitFailed);
    EXPECT_EQ(KxDrawDesc::Slots(e)[0], 1.0);
    EXPECT_FALSE(sheet.CanUndo());
}
} // namespace kxselectionfittest
