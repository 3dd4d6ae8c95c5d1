// The spatial 7-parameter task on real projects: the project's points (source) fitted in space onto the points of
// equal names of a second project. It fits at once, eliminating a gross error, shows the rotations and the scale,
// refuses OK with fewer than three pairs, writes the report when asked to and moves every point of the project in
// space in one undo group.

#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "ctrltrans/ui/KxTrans3dDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace kxtrans3ddialogtest
{
struct Named
{
    const char* name;
    double x, y, z;
};

/// The true spatial similarity: m = 1.00002 R1(1.2 gon) R2(-0.4 gon) R3(0.7 gon), shift (100, -50, 10), with the
/// task's rotations: R1 about the height axis, R2 about the north axis, R3 about the east axis.
struct TrueSpatial
{
    static constexpr double kRho = 63.66197723;
    static constexpr double kScale = 1.00002;
    static constexpr double kAngles[3] = {1.2, -0.4, 0.7};
    std::array<double, 9> m{};

    TrueSpatial()
    {
        const double c1 = std::cos(kAngles[0] / kRho), s1 = std::sin(kAngles[0] / kRho);
        const double c2 = std::cos(kAngles[1] / kRho), s2 = std::sin(kAngles[1] / kRho);
        const double c3 = std::cos(kAngles[2] / kRho), s3 = std::sin(kAngles[2] / kRho);
        const std::array<double, 9> r1{c1, -s1, 0, s1, c1, 0, 0, 0, 1}, r2{c2, 0, s2, 0, 1, 0, -s2, 0, c2},
            r3{1, 0, 0, 0, c3, -s3, 0, s3, c3};
        m = Times(Times(r1, r2), r3);
        for (double& v : m)
            v *= kScale;
    }
    static std::array<double, 9> Times(const std::array<double, 9>& a, const std::array<double, 9>& b)
    {
        std::array<double, 9> c{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    c[3 * i + j] += a[3 * i + k] * b[3 * k + j];
        return c;
    }
    KxPoint3D operator()(double x, double y, double z) const
    {
        return KxPoint3D(100 + m[0] * x + m[1] * y + m[2] * z, -50 + m[3] * x + m[4] * y + m[5] * z,
                         10 + m[6] * x + m[7] * y + m[8] * z);
    }
};

class KxTrans3dDialogTest : public kxpointdialogtest::TransTaskTest<KxTrans3dDialog, 4>
{
protected:
    /// The control points in the project and, moved by the true transformation (plus `error` in height on the
    /// one named `wrong`), in the target; `extra` are project points without a partner.
    void Fill(std::initializer_list<Named> control, std::initializer_list<Named> extra, const char* wrong = "",
              double error = 0)
    {
        for (const Named& p : control) {
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, p.z, 7);
            const KxPoint3D t = truth(p.x, p.y, p.z);
            kxpointdialogtest::AddPoint(*target, p.name, t.x, t.y, t.z + (QByteArray(p.name) == wrong ? error : 0),
                                        7);
        }
        for (const Named& p : extra)
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, p.z, 7);
    }
    TrueSpatial truth;
};

const std::initializer_list<Named> kSix = {{"1", 0, 0, 100},     {"2", 400, 0, 120},   {"3", 400, 300, 90},
                                           {"4", 0, 300, 110},   {"5", 200, 150, 140}, {"6", 100, 250, 95}};

TEST_F(KxTrans3dDialogTest, TheStartFitsSevenParametersAndOkMovesEveryPointInSpace)
{
    Fill(kSix, {{"P", 150, 120, 105}, {"Q", 380, 20, 80}});
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_NEAR(dialog->GetTransformation().GetScale(7), TrueSpatial::kScale, 1e-9);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(dialog->GetShownAngles()[k], TrueSpatial::kAngles[k], 1e-6) << k;
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 6);
    const KxPoint3D p = PointOf("P");
    Click(IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const KxPoint3D expected = truth(p.x, p.y, p.z), moved = PointOf("P");
    EXPECT_NEAR(moved.x, expected.x, 1e-6);
    EXPECT_NEAR(moved.y, expected.y, 1e-6);
    EXPECT_NEAR(moved.z, expected.z, 1e-6) << "the height follows the rotation";
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Trans.Spatial1"))) << "the report of OK";
    ASSERT_EQ(project->CanUndo(), 1);
    project->Undo();
    EXPECT_NEAR(PointOf("P").z, p.z, 1e-9);
    EXPECT_EQ(project->CanUndo(), 0) << "the whole transformation was one group";
}

TEST_F(KxTrans3dDialogTest, AGrossHeightErrorIsSwitchedOffAtTheStart)
{
    Fill(kSix, {}, "5", 0.5);
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    const int row = 4; // rows in name order: "5" is the fifth
    EXPECT_EQ(dialog->GetList()->GetCheck(row), 0);
    EXPECT_EQ(dialog->GetList()->GetItemText(row, 4).trimmed(), QStringLiteral("?"));
    EXPECT_NEAR(GetDouble(dialog->GetList()->GetItemText(row, 3)), 0.5, 0.01) << "its height residual";
    EXPECT_LT(dialog->GetRecord().residuals[2], 1e-6) << "the others fit exactly";
    // In the source system the same pairs are listed.
    dialog->CheckDlgButton(KxTrans3dDialog::kResidualsInTarget, 0);
    Click(KxTrans3dDialog::kResidualsInTarget);
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 6);
    EXPECT_NEAR(GetDouble(dialog->GetList()->GetItemText(row, 3)), 0.5 / TrueSpatial::kScale, 0.01);
}

TEST_F(KxTrans3dDialogTest, OkNeedsThreeActivePairs)
{
    Fill({{"1", 0, 0, 100}, {"2", 400, 0, 120}, {"3", 400, 300, 90}}, {{"P", 150, 120, 105}});
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{0, 0, 1, false}.encode(), 0);
    Click(KxTransDialog::kCompute);
    EXPECT_FALSE(dialog->IsComputed()) << "two pairs give no spatial fit";
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_EQ(feedback.Messages().last(), QStringLiteral("Zu wenig oder ungeeignete Passpunkte"));
    Click(IDOK);
    EXPECT_EQ(project->CanUndo(), 0);
}
} // namespace kxtrans3ddialogtest
