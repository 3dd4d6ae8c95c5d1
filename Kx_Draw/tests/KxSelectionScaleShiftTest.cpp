// Scaling and shifting the selection per axis: the constant that carries the reference point to a target, the
// states of OK, of property scaling and of the viewports, the red marks of factors and constants, the rule applied
// to elements of a sheet turned against the grid, the question before unequal factors flatten arcs, and one undo
// step for the whole change.

#include "elements/KxSelectionScaleShift.h"

#include "KxDrawSheetTestSupport.h"
#include "elements/KxPlacementTexts.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

namespace kxselectionscaleshifttest
{

// Checks a rule that gives each world axis its own factor and constant, new = old x factor +
// constant, and applies it to the selected elements of a sheet. The fixture's rule object carries
// the state: tests set the reference point, factors and constants on it, then query what is
// allowed or call Apply. Elements are placed and read back in world coordinates, although their
// slots hold plan coordinates. Questions go to the shared recorder, and an answer has to be queued
// before the Apply call that asks for it.
class KxSelectionScaleShiftTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        // 1:1000 from world (100, 200), the plan turned by 30 degrees against the grid.
        const double c = 0.1 * std::cos(std::numbers::pi / 6.0);
        const double s = 0.1 * std::sin(std::numbers::pi / 6.0);
        // The turn makes plan axes and world axes differ. On an unturned sheet, unequal factors
        // wrongly applied along the plan axes would give the same positions, and the tests could
        // not tell.
        const double params[8] = {100.0, 200.0, c, s, -s, c, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        layer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("NEU"), 1), 0);
    }

    tagDRAWDESC* AddSelected(tagDRAWDESC* e)
    {
        e->pLayer = layer;
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
        return e;
    }

    /// A symbol at the world point.
    tagDRAWDESC* SymbolAt(double east, double north)
    {
        const KxPoint plan = sheet.UtmToPlan(east, north);
        return AddSelected(kxsheettest::Symbol(plan.x, plan.y));
    }

    /// A polyline of two vertices whose segment is an arc (bulge 0.4).
    tagDRAWDESC* ArcLine()
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 2, 1, 0);
        KxDrawBase::SetVertexCount(e, 2);
        double* d = KxDrawDesc::Slots(e);
        // Two vertices of four slots fill slots 0 to 7, so the arc data starts at slot 8 and the
        // second vertex has its x in slot 4.
        const double v[8] = {1.0, 1.0, 0.0, 0.0, 5.0, 1.0, 0.0, 0.0};
        std::memcpy(d, v, sizeof v);
        // Line factor 1, one arc: from vertex 0 with bulge 0.4.
        d[8] = 1.0;
        d[9] = 1.0;
        d[10] = 0.0;
        d[11] = 1.0;
        d[12] = 0.4;
        return AddSelected(e);
    }

    KxPoint WorldOf(const tagDRAWDESC* e) const
    {
        // The cast is there because Slots is called with a non-const pointer elsewhere and here
        // the element is merely read.
        const double* d = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(e));
        return sheet.PlanToUtm(d[0], d[1]);
    }

    // Members are destroyed in reverse order, so the layers outlive the sheet that was given their
    // address.
    KxLayers layers{1};
    KxLayer* layer = nullptr;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxRecordingFeedback feedback;
    // Has to stay below feedback, since members are initialised in the order of their declaration
    // and the rule is built from it.
    KxSelectionScaleShift rule{feedback};
};

TEST_F(KxSelectionScaleShiftTest, ATypedOrClickedTargetSetsTheConstants)
{
    // The constant is target minus old times factor: 1000 - 400 x 2 = 200, and for the mirrored
    // axis -5 - 10 x -1 = 5.
    EXPECT_DOUBLE_EQ(KxSelectionScaleShift::ConstantFor(1000.0, 400.0, 2.0), 200.0);
    EXPECT_DOUBLE_EQ(KxSelectionScaleShift::ConstantFor(-5.0, 10.0, -1.0), 5.0);
    rule.oldEast = 400.0;
    rule.oldNorth = 300.0;
    rule.oldHeight = 12.0;
    rule.east.factor = 2.0;
    rule.north.factor = 0.5;
    rule.height.factor = 3.0;
    rule.MoveReferenceTo(1000.0, 100.0, 40.0);
    EXPECT_DOUBLE_EQ(rule.east.constant, 200.0);
    EXPECT_DOUBLE_EQ(rule.north.constant, -50.0);
    EXPECT_DOUBLE_EQ(rule.height.constant, 4.0);
    EXPECT_DOUBLE_EQ(rule.NewEast(), 1000.0);
    EXPECT_DOUBLE_EQ(rule.NewNorth(), 100.0);
    EXPECT_DOUBLE_EQ(rule.NewHeight(), 40.0);
    // Reset returns factors and constants to the identity but keeps the reference point, so the
    // new east is the old 400 again.
    rule.Reset();
    EXPECT_DOUBLE_EQ(rule.NewEast(), 400.0);
    EXPECT_FALSE(rule.CanApply());
}

TEST_F(KxSelectionScaleShiftTest, TheStatesFollowFactorsConstantsAndTheReferencePoint)
{
    const struct
    {
        const char* what;
        double fx, fy, fz, cx, cz, oldEast;
        // Applying needs nonzero factors and a reference point that moves: at 0 a factor of 2
        // leaves it at 0, so apply is false although property scaling is offered. Property scaling
        // needs equal east and north factors other than 1. Viewports can follow a shift with all
        // factors at 1, in height as well.
        bool apply, properties, viewports;
    } cases[] = {
        {"identity", 1, 1, 1, 0, 0, 400, false, false, false},
        {"scale about the reference point itself", 2, 2, 1, 0, 0, 0, false, true, false},
        {"uniform scale", 2, 2, 1, 0, 0, 400, true, true, false},
        {"unequal scale", 2, 3, 1, 0, 0, 400, true, false, false},
        {"mirror", -1, 1, 1, 0, 0, 400, true, false, false},
        {"zero factor", 0, 1, 1, 0, 0, 400, false, false, false},
        {"pure shift", 1, 1, 1, 5, 0, 400, true, false, true},
        {"height shift", 1, 1, 1, 0, 2, 400, true, false, true},
        {"height mirrored alone", 1, 1, -1, 0, 0, 400, true, false, false},
        {"heights flattened", 1, 1, 0, 0, 0, 400, false, false, false},
    };
    // The rule object is shared by the cases, so each one sets all of its inputs again and nothing
    // carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rule.oldEast = c.oldEast;
        rule.oldNorth = 0.0;
        rule.oldHeight = 10.0;
        rule.east = {c.fx, c.cx};
        rule.north = {c.fy, 0.0};
        rule.height = {c.fz, c.cz};
        EXPECT_EQ(rule.CanApply(), c.apply);
        EXPECT_EQ(rule.CanScaleProperties(), c.properties);
        EXPECT_EQ(rule.CanAdjustViewports(true), c.viewports);
        EXPECT_FALSE(rule.CanAdjustViewports(false));
    }
}

TEST_F(KxSelectionScaleShiftTest, FactorsAndConstantsAreMarkedBeyondAMillionth)
{
    // Off by 1e-7, so not marked; the next value is off by 1e-5 and is. The limit applies to the
    // size of the deviation, whatever its sign.
    EXPECT_FALSE(KxSelectionScaleShift::IsFactorMarked(1.0000001));
    EXPECT_TRUE(KxSelectionScaleShift::IsFactorMarked(1.00001));
    EXPECT_TRUE(KxSelectionScaleShift::IsFactorMarked(-1.0));
    EXPECT_FALSE(KxSelectionScaleShift::IsConstantMarked(-0.0000005));
    EXPECT_TRUE(KxSelectionScaleShift::IsConstantMarked(0.00001));
}

TEST_F(KxSelectionScaleShiftTest, TheRuleActsOnWorldCoordinatesInOneUndoStep)
{
    tagDRAWDESC* a = SymbolAt(400.0, 300.0);
    tagDRAWDESC* b = SymbolAt(150.0, 250.0);
    // Apply and undo change the element in place, so the old position has to be copied out
    // beforehand.
    const KxPoint before = KxPoint(KxDrawDesc::Slots(a)[0], KxDrawDesc::Slots(a)[1]);
    sheet.LockEdit(1);
    rule.oldEast = 400.0;
    rule.oldNorth = 300.0;
    rule.east = {2.0, 10.0};
    rule.north = {3.0, -5.0};
    rule.height = {1.0, 5.0};
    ASSERT_EQ(rule.Apply(sheet, 0, 0, 0), 1);
    const struct
    {
        const tagDRAWDESC* e;
        // For a, 400 x 2 + 10 = 810 and 300 x 3 - 5 = 895; for b, 150 x 2 + 10 = 310 and 250 x 3 -
        // 5 = 745. The reference point does not enter these results.
        double east, north;
    } expected[] = {{a, 810.0, 895.0}, {b, 310.0, 745.0}};
    for (const auto& x : expected) {
        const KxPoint world = WorldOf(x.e);
        EXPECT_NEAR(world.x, x.east, 1e-9);
        EXPECT_NEAR(world.y, x.north, 1e-9);
        EXPECT_NEAR(KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(x.e))[2], 5.0, 1e-12);
    }
    EXPECT_EQ(sheet.IsLocked(), 1);
    // The factors are unequal, but symbols have no arcs to lose, so no question comes up.
    EXPECT_TRUE(feedback.Questions().isEmpty());

    sheet.LockEdit(0);
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_NEAR(KxDrawDesc::Slots(a)[0], before.x, 1e-12);
    EXPECT_NEAR(KxDrawDesc::Slots(a)[1], before.y, 1e-12);
    EXPECT_EQ(KxDrawDesc::Slots(a)[2], 0.0);
    EXPECT_FALSE(sheet.CanUndo());
}

TEST_F(KxSelectionScaleShiftTest, UnequalFactorsOverArcsAskFirst)
{
    tagDRAWDESC* line = ArcLine();
    EXPECT_TRUE(KxSelectionScaleShift::SelectionHasArcs(sheet));
    const double x1 = KxDrawDesc::Slots(line)[4];
    rule.oldEast = 400.0;
    rule.east.factor = 2.0;
    rule.north.factor = 3.0;

    // Answer 2 declines: Apply returns 0 and leaves both the line and the undo list alone. Answer
    // 1 below goes ahead.
    feedback.AnswerNext(2);
    EXPECT_EQ(rule.Apply(sheet, 0, 0, 0), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, kxplacementtexts::kArcsLost);
    EXPECT_EQ(KxDrawDesc::Slots(line)[4], x1);
    EXPECT_FALSE(sheet.CanUndo());

    feedback.AnswerNext(1);
    EXPECT_EQ(rule.Apply(sheet, 0, 0, 0), 1);
    EXPECT_NE(KxDrawDesc::Slots(line)[4], x1);

    // Equal factors keep arcs and ask nothing.
    rule.north.factor = 2.0;
    // The undo brings the arc back first; on a line already flattened, the missing question would
    // prove nothing about equal factors.
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_EQ(rule.Apply(sheet, 0, 0, 0), 1);
    // Still the two questions from the unequal runs.
    EXPECT_EQ(feedback.Questions().size(), 2);
}

TEST_F(KxSelectionScaleShiftTest, PropertiesFollowTheEastFactorOnlyForOneUniformScale)
{
    tagDRAWDESC* symbol = SymbolAt(400.0, 300.0);
    const double size = KxDrawDesc::Slots(symbol)[3];
    rule.oldEast = 400.0;
    rule.east.factor = 2.0;
    rule.north.factor = 2.0;
    ASSERT_EQ(rule.Apply(sheet, 0, 1, 0), 1);
    EXPECT_NEAR(KxDrawDesc::Slots(symbol)[3], 2.0 * size, 1e-12);
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_EQ(KxDrawDesc::Slots(symbol)[3], size);
    // Position and size went back together, so property scaling adds no undo step of its own.
    EXPECT_FALSE(sheet.CanUndo());

    rule.north.factor = 3.0;
    // The request to scale properties is passed over when the factors differ; the positions still
    // change and the call succeeds.
    ASSERT_EQ(rule.Apply(sheet, 0, 1, 0), 1);
    EXPECT_EQ(KxDrawDesc::Slots(symbol)[3], size);
}
} // namespace kxselectionscaleshifttest
