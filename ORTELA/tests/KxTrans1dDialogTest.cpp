// The height fit task on real projects: the heights of the project's points (source) fitted onto the points of equal
// names of a second project. It starts with the given scale of its first fit (a shift), fits a free scale on
// "&Neu berechnen", refuses OK with too few pairs and asks about control heights that cover little of the project's
// height range; OK moves every height in one undo group and writes the report when asked to.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "ctrltrans/ui/KxTrans1dDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kxtrans1ddialogtest
{
struct Height
{
    const char* name;
    double x, y, z;
};

class KxTrans1dDialogTest : public kxpointdialogtest::TransTaskTest<KxTrans1dDialog, 1>
{
protected:
    /// The control points in the project and, with the height scale·z + shift, in the target; `extra` are project
    /// points without a partner.
    void Fill(std::initializer_list<Height> control, std::initializer_list<Height> extra, double scale, double shift)
    {
        for (const Height& p : control) {
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, p.z, 7);
            kxpointdialogtest::AddPoint(*target, p.name, p.x, p.y, scale * p.z + shift, 7);
        }
        for (const Height& p : extra)
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, p.z, 7);
    }
    double HeightOf(const char* name) const { return PointOf(name).z; }
};

const std::initializer_list<Height> kSquare = {
    {"1", 0, 0, 100}, {"2", 100, 0, 101}, {"3", 100, 100, 102}, {"4", 0, 100, 101.5}};

TEST_F(KxTrans1dDialogTest, TheStartFitsAShiftAndOkMovesEveryHeightInOneUndoGroup)
{
    Fill(kSquare, {{"P", 50, 50, 105}}, 1.0, 2.5);
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxTransDialog::kGivenScale), 1) << "the start shows the given scale";
    EXPECT_NEAR(GetDouble(kxpointdialogtest::Text(*dialog, KxTransDialog::kScaleEntered)), 1.0, 1e-12);
    EXPECT_NEAR(GetDouble(kxpointdialogtest::Text(*dialog, KxTrans1dDialog::kShift)), 2.5, 1e-3);
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 4);
    const KxPoint3D before = PointOf("P");
    Click(IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_NEAR(HeightOf("P"), 107.5, 1e-9);
    EXPECT_NEAR(HeightOf("3"), 104.5, 1e-9);
    const KxPoint3D after = PointOf("P");
    EXPECT_NEAR(after.x, before.x, 1e-12) << "the positions stay";
    EXPECT_NEAR(after.y, before.y, 1e-12);
    ASSERT_EQ(project->CanUndo(), 1);
    project->Undo();
    EXPECT_NEAR(HeightOf("P"), 105.0, 1e-9);
    EXPECT_EQ(project->CanUndo(), 0) << "the whole transformation was one group";
}

TEST_F(KxTrans1dDialogTest, AFreeScaleIsFittedOnRecomputeOnly)
{
    Fill(kSquare, {{"P", 50, 50, 105}}, 1.001, 2.0);
    Start();
    Click(KxTransDialog::kFreeScale);
    EXPECT_FALSE(dialog->IsComputed());
    EXPECT_FALSE(Enabled(IDOK)) << "a new scale mode needs a new fit";
    Click(KxTransDialog::kCompute);
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_NEAR(dialog->GetTransformation().GetScale(4), 1.001, 1e-9);
    EXPECT_NEAR(dialog->GetRecord().residuals[2], 0.0, 1e-9);
    Click(IDOK);
    EXPECT_NEAR(HeightOf("P"), 1.001 * 105 + 2.0, 1e-9);
}

TEST_F(KxTrans1dDialogTest, OkAsksAboutTooFewPairsAndPoorlySpreadControlHeights)
{
    struct Case
    {
        const char* what;
        std::initializer_list<Height> control;
        double extraHeight;
        bool freeScale;
        std::int64_t answer; ///< to the question: 1 "&Weiter", -2 "&Abbrechen"
        const char* message; ///< null: no question
        bool moved;
    } const cases[] = {
        {"one pair, given scale", {{"1", 0, 0, 100}}, 101, false, 1, nullptr, true},
        {"one pair, free scale", {{"1", 0, 0, 100}}, 101, true, 1, "Zu wenig oder ungeeignete Passpunkte", false},
        {"2 m of control heights in 10 m, cancelled", {{"1", 0, 0, 100}, {"2", 100, 0, 102}}, 110, true, -2,
         "Die Verteilung der Passpunkte ist ung", false},
        {"2 m of control heights in 10 m, go on", {{"1", 0, 0, 100}, {"2", 100, 0, 102}}, 110, true, 1,
         "Die Verteilung der Passpunkte ist ung", true},
        {"2 m of control heights in 5 m", {{"1", 0, 0, 100}, {"2", 100, 0, 102}}, 105, true, 1, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Fill(c.control, {{"P", 50, 50, c.extraHeight}}, 1.0, 3.0);
        Start();
        if (c.freeScale) {
            Click(KxTransDialog::kFreeScale);
            Click(KxTransDialog::kCompute);
        }
        if (c.message) feedback.AnswerNext(c.answer);
        const qsizetype asked = feedback.Questions().size();
        Click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), asked + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_TRUE(feedback.Messages().last().startsWith(QString::fromUtf8(c.message)))
                << feedback.Messages().last().toStdString();
        }
        EXPECT_EQ(HeightOf("P") > c.extraHeight + 1.0, c.moved);
    }
}

TEST_F(KxTrans1dDialogTest, TheReportIsWrittenOnOkWhenAskedFor)
{
    for (const int ticked : {1, 0}) {
        SCOPED_TRACE(ticked);
        Restart();
        app.Reports().templates.clear();
        Fill(kSquare, {}, 1.0, 2.5);
        Start();
        EXPECT_TRUE(app.Reports().templates.isEmpty()) << "nothing is written before OK";
        dialog->CheckDlgButton(KxTrans1dDialog::kWriteReport, ticked);
        Click(IDOK);
        EXPECT_EQ(app.Reports().templates.contains(QStringLiteral("Trans.TransHeight")), ticked == 1);
    }
}

TEST_F(KxTrans1dDialogTest, ThePreviewDrawsABarForEachResidualAboveTheTolerance)
{
    // Pair 3 is 0.02 m off the shift the other pairs agree on; the plan's top at 10 m, one pixel per metre.
    kxpointdialogtest::AddPoint(*project, "1", 10, -40, 100, 7);
    kxpointdialogtest::AddPoint(*project, "2", 40, -40, 100, 7);
    kxpointdialogtest::AddPoint(*project, "3", 70, -40, 100, 7);
    kxpointdialogtest::AddPoint(*target, "1", 10, -40, 101, 7);
    kxpointdialogtest::AddPoint(*target, "2", 40, -40, 101, 7);
    kxpointdialogtest::AddPoint(*target, "3", 70, -40, 101.02, 7);
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    const QImage image = kxpointdialogtest::PaintTask(*dialog, 100, 100, 10);
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // The residuals about the mean shift 1.00667: -0.00667 at 1 and 2, +0.01333 at 3: bars of 6.7 and 13.3 px.
    EXPECT_TRUE(dark(70, 38)) << "the bar of pair 3 points north";
    EXPECT_TRUE(dark(10, 56)) << "the bar of pair 1 points south";
    EXPECT_TRUE(dark(40, 56)) << "and that of pair 2";
    EXPECT_FALSE(dark(70, 60));
}
} // namespace kxtrans1ddialogtest
