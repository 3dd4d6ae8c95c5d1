// The back scenes of a project follow OK of the plane Helmert task when the fit moves the project far beyond its own
// size: the project asks (11423), "Ja" carries every element of the scenes with the points in one undo step, one
// undo gives points and scenes back (redo carries both again); "Nein" leaves the scenes; "Abbrechen" changes nothing
// and the task stays open. The affine task carries them the same way.

#include "KxPointDialogTestSupport.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "ctrltrans/ui/KxTrans2dDialog.h"
#include "ctrltrans/ui/KxTransAffineDialog.h"
#include "drawing/KxDrawDesc.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxtransbackscenetest
{
/// The plane similarity of the pairs: scale 1.0002, rotation 0.3 rad, a shift far beyond the project's size.
KxPoint Image(double x, double y)
{
    const double a = 1.0002 * std::cos(0.3), b = 1.0002 * std::sin(0.3);
    return KxPoint(100000 + a * x + b * y, 200000 - b * x + a * y);
}

/// The world position of the first point of the scene's first element.
KxPoint FirstPoint(const KxDrawSheet& scene)
{
    const double* d = KxDrawDesc::Slots(scene.GetElements());
    return KxPoint(d[0], d[1]);
}

template <class Dialog, int kArg>
class BackSceneFixture : public kxpointdialogtest::TransTaskTest<Dialog, kArg>
{
protected:
    using Base = kxpointdialogtest::TransTaskTest<Dialog, kArg>;
    using Base::project;
    using Base::target;

    /// Four control points around the project and a back scene (plan units = metres) with a line inside them.
    void Fill()
    {
        const double corners[4][2] = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
        for (int i = 0; i < 4; ++i) {
            const QByteArray name = QByteArray::number(i + 1);
            kxpointdialogtest::AddPoint(*project, name.constData(), corners[i][0], corners[i][1], 0, 3);
            const KxPoint t = Image(corners[i][0], corners[i][1]);
            kxpointdialogtest::AddPoint(*target, name.constData(), t.x, t.y, 0, 3);
        }
        auto scene = std::make_unique<KxDrawSheet>(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Bestand"));
        scene->SetLayers(KxCoreServices::Get().GetLayers());
        const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 400.0, 300.0};
        scene->Start(params, 0, 1, 1);
        scene->AddToLine(50.0, 60.0, 0);
        scene->AddToLine(350.0, 250.0, 1);
        scene->Close();
        scene->PlanToUtm(1);
        project->GetBackScene().push_back(std::move(scene));
        lineStart = FirstPoint(Scene());
    }
    KxDrawSheet& Scene() const { return *project->GetBackScene()[0]; }
    KxPoint lineStart;
};

class KxTransBackSceneTest : public BackSceneFixture<KxTrans2dDialog, 2>
{
};

class KxTransAffineBackSceneTest : public BackSceneFixture<KxTransAffineDialog, 6>
{
};

TEST_F(KxTransBackSceneTest, YesCarriesTheScenesWithThePointsInOneUndoStep)
{
    Fill();
    Start();
    feedback.AnswerNext(1);
    Click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().startsWith(QStringLiteral("Das Projekt enthält Hintergrunddaten")));
    const KxPoint moved = FirstPoint(Scene()), expected = Image(lineStart.x, lineStart.y);
    EXPECT_NEAR(moved.x, expected.x, 1e-4);
    EXPECT_NEAR(moved.y, expected.y, 1e-4);
    EXPECT_NEAR(PointOf("3").x, Image(400, 300).x, 1e-4);
    EXPECT_EQ(project->IsBackSceneModified(), 1);

    ASSERT_EQ(project->CanUndo(), 1);
    project->Undo();
    const KxPoint undone = FirstPoint(Scene());
    EXPECT_NEAR(undone.x, lineStart.x, 1e-6) << "the scene is back";
    EXPECT_NEAR(undone.y, lineStart.y, 1e-6);
    EXPECT_NEAR(PointOf("3").x, 400.0, 1e-6) << "and the points with it";
    EXPECT_EQ(project->CanUndo(), 0) << "points and scenes were one undo step";
    ASSERT_EQ(project->CanRedo(), 1);
    project->Redo();
    const KxPoint redone = FirstPoint(Scene());
    EXPECT_NEAR(redone.x, expected.x, 1e-4) << "redo carries the scene again";
    EXPECT_NEAR(redone.y, expected.y, 1e-4);
}

TEST_F(KxTransBackSceneTest, NoLeavesTheScenesAndCancelChangesNothing)
{
    const struct
    {
        std::int64_t answer;
        bool applied;
    } cases[] = {{-2, true}, {-3, false}};
    for (const auto& c : cases) {
        Restart();
        Fill();
        Start();
        feedback.AnswerNext(c.answer);
        Click(IDOK);
        const KxPoint kept = FirstPoint(Scene());
        EXPECT_NEAR(kept.x, lineStart.x, 1e-9) << c.answer;
        EXPECT_NEAR(kept.y, lineStart.y, 1e-9) << c.answer;
        EXPECT_EQ(project->CanUndo(), c.applied ? 1 : 0) << c.answer;
        EXPECT_NEAR(PointOf("3").x, c.applied ? Image(400, 300).x : 400.0, 1e-4) << c.answer;
        EXPECT_EQ(host.task != nullptr, !c.applied) << "a cancelled question keeps the task open " << c.answer;
    }
}
TEST_F(KxTransAffineBackSceneTest, TheAffineTaskCarriesTheScenesToo)
{
    Fill();
    Start();
    feedback.AnswerNext(1);
    Click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxPoint moved = FirstPoint(Scene()), expected = Image(lineStart.x, lineStart.y);
    EXPECT_NEAR(moved.x, expected.x, 1e-4);
    EXPECT_NEAR(moved.y, expected.y, 1e-4);
    project->Undo();
    EXPECT_NEAR(FirstPoint(Scene()).x, lineStart.x, 1e-6);
}
} // namespace kxtransbackscenetest
