// KxDrawSheet layer changes and whole-sheet operations: the selection onto a layer and back with undo, moves of
// one layer without undo, scaling the drawing in world coordinates, back scenes at their world positions and the
// exact-display questions.

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetTestSupport.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
/// A symbol of size 0.5 at (x, y).
tagDRAWDESC* LayerMovesSymbol(double x, double y, KxLayer* layer)
{
    // Slots 0 and 1 take the position and slot 3 the size. The element belongs to no sheet until
    // it is passed to AddElement.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 1);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = 0.5;
    e->pLayer = layer;
    return e;
}

class KxDrawSheetLayerMovesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both sheets share one layer set and start with the same parameters. The scene test
        // starts its scene again with parameters of its own.
        for (KxDrawSheet* s : {&sheet, &scene}) {
            s->SetLayers(&layers);
            s->Start(params, 0, 1, 1);
        }
        a = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("A"), 1), 0);
        b = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("B"), 1), 0);
        locked = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("FEST"), 1), 0);
        // The lock stops later layer changes, not the adding: the first test still places a symbol
        // on this layer.
        locked->SetLock(1);
    }

    tagDRAWDESC* Add(double x, double y, KxLayer* layer)
    {
        // The returned pointer is the element linked into the sheet, so tests can watch it through
        // later operations. The test on moving layers expects CanUndo to be 0 after two such
        // additions.
        tagDRAWDESC* e = LayerMovesSymbol(x, y, layer);
        sheet.AddElement(e, 0);
        return e;
    }

    void Undo() { ASSERT_TRUE(kxsheettest::UndoStep(sheet)); }

    double params[8] = {385000.0, 5712000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
    // The layers and the draw data are declared before the sheets that point to them, so they are
    // destroyed after them.
    KxLayers layers{1};
    KxLayer* a = nullptr;
    KxLayer* b = nullptr;
    KxLayer* locked = nullptr;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet{42.0, 29.7, &data, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxDrawSheet scene{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Szene")};
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxDrawSheetLayerMovesTest, LayerChangeUndoesToEachOwnLayer)
{
    tagDRAWDESC* onA = Add(1, 1, a);
    tagDRAWDESC* onB = Add(2, 2, b);
    tagDRAWDESC* onLocked = Add(3, 3, locked);
    // The refused call below must leave onB selected, because the next layer change is expected to
    // move it as well.
    sheet.SelectElement(onB);
    EXPECT_EQ(sheet.SetLayerOfSelected(b, 1), 0) << "already on the layer";
    sheet.SelectElement(onA);
    sheet.SelectElement(onLocked);
    KxLayer* target = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("ZIEL"), 1), 0);
    // The answer is a success flag and no count: two elements move here and it is still 1.
    ASSERT_EQ(sheet.SetLayerOfSelected(target, 1), 1);
    EXPECT_EQ(onA->pLayer, target);
    EXPECT_EQ(onB->pLayer, target);
    EXPECT_EQ(onLocked->pLayer, locked) << "a locked layer keeps its elements";
    // One step has to bring back two different layers, so it must remember the layer of each
    // element and not one for the whole selection.
    Undo();
    EXPECT_EQ(onA->pLayer, a);
    EXPECT_EQ(onB->pLayer, b);
    double x = 0.0;
    double y = 0.0;
    sheet.EditRedo(&x, &y);
    EXPECT_EQ(onA->pLayer, target);
}

TEST_F(KxDrawSheetLayerMovesTest, MovingALayerTouchesOnlyItsElementsAndRecordsNothing)
{
    tagDRAWDESC* onA = Add(1, 1, a);
    tagDRAWDESC* onB = Add(2, 2, b);
    EXPECT_EQ(sheet.MoveElements(3.0, -1.0, a), 1);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(onA)[0], 4.0);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(onB)[0], 2.0);
    // A quarter turn counter-clockwise about (0, 0) takes (2, 2) to (-2, 2). The tolerance allows
    // for rounding in the sine and cosine.
    EXPECT_EQ(sheet.MoveAndRotateElements(0.0, 0.0, 0.0, 0.0, 90.0, b), 1);
    EXPECT_NEAR(KxDrawDesc::Slots(onB)[0], -2.0, 1e-8);
    EXPECT_NEAR(KxDrawDesc::Slots(onB)[1], 2.0, 1e-8);
    // The answer 0 comes from the empty layer, so this says nothing about how the lock affects a
    // move.
    EXPECT_EQ(sheet.MoveElements(1.0, 1.0, locked), 0) << "no element on that layer";
    EXPECT_EQ(sheet.CanUndo(), 0);
}

TEST_F(KxDrawSheetLayerMovesTest, FactorScalesWorldCoordinatesAboutTheOrigin)
{
    // With a factor 1e-9 from one and no element on the sheet yet, the call succeeds and leaves no
    // undo step.
    EXPECT_EQ(sheet.Factor(1.000000001, feedback), 1);
    EXPECT_EQ(sheet.CanUndo(), 0);
    Add(12.0, 8.0, a);
    // Taken before scaling, as the element leaves (12, 8) afterwards. A world point near (385000,
    // 5712000) moves by about 192.5 and 2856.
    const KxPoint world = sheet.PlanToUtm(12.0, 8.0);
    ASSERT_EQ(sheet.Factor(1.0005, feedback), 1);
    const double* d = KxDrawDesc::Slots(sheet.GetElements());
    const KxPoint scaled = sheet.PlanToUtm(d[0], d[1]);
    EXPECT_NEAR(scaled.x, 1.0005 * world.x, 1e-6);
    EXPECT_NEAR(scaled.y, 1.0005 * world.y, 1e-6);
    Undo();
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(sheet.GetElements())[0], 12.0);
}

TEST_F(KxDrawSheetLayerMovesTest, SceneElementsKeepTheirWorldPositions)
{
    // The origin differs by 100 both ways and the scale is 0.2 instead of 0.1, so plan coordinates
    // copied unchanged would miss the world position.
    const double other[8] = {385100.0, 5712100.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
    scene.Start(other, 0, 1, 1);
    scene.AddElement(LayerMovesSymbol(5.0, 6.0, a), 0);
    const KxPoint world = scene.PlanToUtm(5.0, 6.0);
    ASSERT_EQ(sheet.AddScene(&scene, feedback), 1);
    ASSERT_NE(sheet.GetElements(), nullptr);
    const double* d = KxDrawDesc::Slots(sheet.GetElements());
    const KxPoint here = sheet.PlanToUtm(d[0], d[1]);
    EXPECT_NEAR(here.x, world.x, 1e-9);
    EXPECT_NEAR(here.y, world.y, 1e-9);
    // The same empty sheet is refused as a scene but accepted by AddSheet.
    KxDrawSheet empty{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("leer")};
    EXPECT_EQ(sheet.AddScene(&empty, feedback), 0);
    EXPECT_EQ(sheet.AddSheet(&empty, 1, feedback), 1);
}

TEST_F(KxDrawSheetLayerMovesTest, ExactDisplayIsAskedOnlyBeforeTheFirstArea)
{
    data.SetExact(0, 0);
    // Answer 1 switches exact display on, -2 goes on without it, and -3 makes the call return 0.
    const struct
    {
        std::int64_t answer;
        int result;
        int exact;
    } cases[] = {{1, 1, 1}, {-2, 1, 0}, {-3, 0, 0}};
    for (const auto& c : cases) {
        // The first case leaves the flag at 1, so it is cleared before the next question.
        data.SetExact(0, 0);
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        EXPECT_EQ(sheet.EnsureVisibleAreas(asked), c.result) << c.answer;
        EXPECT_EQ(data.GetExact(0), c.exact) << c.answer;
        ASSERT_EQ(asked.Messages().size(), 1);
        EXPECT_TRUE(asked.Messages().front().contains(QStringLiteral("Flächenmuster")));
    }
    data.SetExact(0, 0);
    tagDRAWDESC* area = KxDrawBase::AllocElement(kDrawArea, 3, 0, 0);
    KxDrawBase::SetVertexCount(area, 3);
    sheet.AddElement(area, 0);
    // The flag is 0 again, yet no question comes, because the sheet now holds an area.
    EXPECT_EQ(sheet.EnsureVisibleAreas(feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // Queued after the silent call above, so the image question receives it. Had the area counted
    // as an image, the result would be 1.
    feedback.AnswerNext(-3);
    EXPECT_EQ(sheet.EnsureVisibleImage(feedback), 0) << "an area is no image";
}
