// The affine plane task on real projects: the project's points (source) fitted onto the points of equal names of a
// second project by a general 2x2 matrix with shifts. It fits six parameters at once, eliminating a gross error,
// refits five parameters on "&Berechnen" after the mode changed, keeps its report in the temporary list and moves
// every point of the project by the fit in one undo group on OK.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "ctrltrans/ui/KxTransAffineDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kxtransaffinedialogtest
{
struct Named
{
    const char* name;
    double x, y;
};

/// The true affine image: east' = 1000 + 1.001 east + 0.002 north, north' = 2000 - 0.003 east + 0.999 north.
KxPoint TrueAffine(double x, double y)
{
    return {1000 + 1.001 * x + 0.002 * y, 2000 - 0.003 * x + 0.999 * y};
}

class KxTransAffineDialogTest : public kxpointdialogtest::TransTaskTest<KxTransAffineDialog, 6>
{
protected:
    /// The control points in the project and, moved by the true affine transformation, in the target; `extra` are
    /// project points without a partner.
    void Fill(std::initializer_list<Named> control, std::initializer_list<Named> extra)
    {
        for (const Named& p : control) {
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, 100, 7);
            const KxPoint t = TrueAffine(p.x, p.y);
            kxpointdialogtest::AddPoint(*target, p.name, t.x, t.y, 100, 7);
        }
        for (const Named& p : extra)
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, 50, 7);
    }
};

const std::initializer_list<Named> kFive = {{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 180, 160}};

TEST_F(KxTransAffineDialogTest, TheStartFitsSixParametersAndOkMovesEveryPointInOneUndoGroup)
{
    Fill(kFive, {{"P", 150, 120}, {"Q", 380, 20}});
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_EQ(dialog->GetMode(), 1);
    EXPECT_LT(dialog->GetRecord().residuals[0], 1e-6);
    // The principal scales: the singular values of (1.001, 0.002; -0.003, 0.999), by the closed form of a 2x2
    // matrix, sqrt((q +- sqrt(q² - 4 det²)) / 2) with q the sum of the squared entries.
    EXPECT_NEAR(GetDouble(kxpointdialogtest::Text(*dialog, KxTransAffineDialog::kMaxScale)), 1.0011211590, 1e-7);
    EXPECT_NEAR(GetDouble(kxpointdialogtest::Text(*dialog, KxTransAffineDialog::kMinScale)), 0.9988850910, 1e-7);
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Trans.Affine1"))) << "the report of the first fit";
    const KxPoint3D p = PointOf("P");
    Click(IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const KxPoint expected = TrueAffine(p.x, p.y);
    EXPECT_NEAR(PointOf("P").x, expected.x, 1e-6);
    EXPECT_NEAR(PointOf("P").y, expected.y, 1e-6);
    EXPECT_NEAR(PointOf("P").z, 50.0, 1e-12) << "the heights stay";
    ASSERT_EQ(project->CanUndo(), 1);
    project->Undo();
    EXPECT_NEAR(PointOf("P").x, p.x, 1e-9);
    EXPECT_EQ(project->CanUndo(), 0) << "the whole transformation was one group";
}

TEST_F(KxTransAffineDialogTest, AGrossErrorNearTheCentroidIsSwitchedOffAtTheStart)
{
    // The elimination judges by similarity fits: a rotated and scaled image with 0.5 m east on pair 5.
    const double a = 1.0002 * std::cos(0.3), b = 1.0002 * std::sin(0.3);
    for (const Named& p : kFive) {
        kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, 100, 7);
        const double error = QByteArray(p.name) == "5" ? 0.5 : 0.0;
        kxpointdialogtest::AddPoint(*target, p.name, 1000 + a * p.x + b * p.y + error, 2000 - b * p.x + a * p.y, 100,
                                    7);
    }
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    const int row = 4; // rows in name order: "5" is the last
    EXPECT_EQ(dialog->GetList()->GetCheck(row), 0);
    EXPECT_EQ(dialog->GetList()->GetItemText(row, 3).trimmed(), QStringLiteral("?"));
    EXPECT_LT(dialog->GetWeights()[row], -1e-6);
    for (int other = 0; other < 4; ++other)
        EXPECT_EQ(dialog->GetList()->GetCheck(other), 1) << other;
    EXPECT_LT(dialog->GetRecord().residuals[0], 1e-6) << "the other four fit exactly";
}

TEST_F(KxTransAffineDialogTest, ChangingTheModeWaitsForComputeAndFitsFiveParameters)
{
    // A five-parameter image: scales 1.0004 east and 0.9997 north, rotation 0.01 rad, shift (1000, 2000).
    const double mx = 1.0004, my = 0.9997, r = 0.01;
    for (const Named& p : kFive) {
        kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, 100, 7);
        kxpointdialogtest::AddPoint(*target, p.name, 1000 + mx * std::cos(r) * p.x + my * std::sin(r) * p.y,
                                    2000 - mx * std::sin(r) * p.x + my * std::cos(r) * p.y, 100, 7);
    }
    Start();
    Click(KxTransAffineDialog::kFiveParams);
    EXPECT_EQ(dialog->GetMode(), 0);
    EXPECT_FALSE(dialog->IsComputed());
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_FALSE(Enabled(KxTransDialog::kShowReport));
    EXPECT_TRUE(kxpointdialogtest::Text(*dialog, KxTransAffineDialog::kMaxScale).isEmpty());
    Click(KxTransDialog::kCompute);
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_NEAR(GetDouble(kxpointdialogtest::Text(*dialog, KxTransAffineDialog::kMaxScale)), mx, 1e-7);
    EXPECT_NEAR(GetDouble(kxpointdialogtest::Text(*dialog, KxTransAffineDialog::kMinScale)), my, 1e-7);
    EXPECT_LT(dialog->GetRecord().residuals[0], 1e-6);
}

TEST_F(KxTransAffineDialogTest, TwoActivePairsGiveNoAffineFit)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}}, {{"P", 150, 120}});
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    // One pair switched off leaves two: the fit needs three, so nothing is applied without a new fit.
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{0, 0, 1, false}.encode(), 0);
    EXPECT_FALSE(dialog->IsComputed());
    Click(IDOK);
    EXPECT_EQ(project->CanUndo(), 0) << "no stale result is applied";
    Click(KxTransDialog::kCompute);
    EXPECT_FALSE(dialog->IsComputed());
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_EQ(feedback.Messages().last(), QStringLiteral("Zu wenig oder ungeeignete Passpunkte"));
}
TEST_F(KxTransAffineDialogTest, SaveStoresTheParametersUnderTheTypeOfTheFit)
{
    Fill(kFive, {});
    Start();
    kxw::test::ModalDriver modal;
    modal.onModal(6250, [](kxw::test::UiProbe& store) { store.close(); }, 2);
    Click(KxTransDialog::kSave);
    EXPECT_EQ(dialog->GetTransformation().GetType(), 7u) << "six parameters";
    Click(KxTransAffineDialog::kFiveParams);
    EXPECT_FALSE(Enabled(KxTransDialog::kSave)) << "a stale result is not stored";
    Click(KxTransDialog::kSave);
    EXPECT_EQ(modal.dialogs().size(), 1) << "the store's dialog is not opened for a stale result";
    Click(KxTransDialog::kCompute);
    Click(KxTransDialog::kSave);
    EXPECT_EQ(dialog->GetTransformation().GetType(), 5u) << "five parameters are no general affine set";
    EXPECT_EQ(modal.dialogs(), (QList<unsigned>{6250, 6250}));
}
TEST_F(KxTransAffineDialogTest, TheGridOfTheTargetSystemIsDrawnInThePreview)
{
    // The project spans 400 m x 300 m: the target extent's longer side (401 m) takes 78.125 m, the first spacing
    // of 0.001 m times a power of 5 with at most 20 spacings. The node (1093.75, 2031.25) of the target system,
    // carried back by the inverse of the true matrix, lies away from every control point.
    Fill(kFive, {});
    Start();
    const double a = 1.001, b = 0.002, c = -0.003, d = 0.999, det = a * d - b * c;
    const double e = 1093.75 - 1000, n = 2031.25 - 2000;
    const double x = (d * e - b * n) / det, y = (-c * e + a * n) / det;
    // One pixel per metre, the plan's top at 350 m.
    const auto dark = [&](const QImage& image) {
        return qGray(image.pixel(int(std::lround(x)), int(std::lround(350 - y)))) < 128;
    };
    EXPECT_FALSE(dark(kxpointdialogtest::PaintTask(*dialog, 500, 400, 350)));
    dialog->CheckDlgButton(KxTransDialog::kGrid, 1);
    Click(KxTransDialog::kGrid);
    EXPECT_TRUE(dark(kxpointdialogtest::PaintTask(*dialog, 500, 400, 350)));
}
} // namespace kxtransaffinedialogtest
