// The spatial 8-parameter task on real projects: plan and height weights in two lists, the plan scale estimated and
// the height scale given (1) at the start, estimated on its own after the mode changed; OK moves every point of the
// project in space in one undo group.

#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "ctrltrans/ui/KxTrans3DhDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingBeep.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace kxtrans3dhdialogtest
{
// Builds point pairs whose true transformation is known, so that the scales, residuals and moved
// points can be checked against numbers. Fill writes the control points to the project and their
// TrueImage to the target under the same names, and Start then opens the task on both. A change to
// a mode, a weight or an entered scale makes the fit stale, and the tests expect OK or a new fit
// only after Compute. The fixture's helpers act through the dialog's controls as a user would.
struct Named
{
    const char* name;
    double x, y, z;
};

/// The true transformation: diag(1.0001, 1.0001, 0.9998) times a rotation of 1.2 gon about the height axis and
/// 0.5 gon about the east axis, shift (100, -50, 10).
KxPoint3D TrueImage(double x, double y, double z)
{
    // Gon per radian (200 / pi), so 1.2 / kRho is the angle in radians that std::cos and std::sin
    // take.
    constexpr double kRho = 63.66197723;
    const double c1 = std::cos(1.2 / kRho), s1 = std::sin(1.2 / kRho), c3 = std::cos(0.5 / kRho),
                 s3 = std::sin(0.5 / kRho);
    // R = Rz · Rx
    const std::array<double, 9> r{c1, -s1 * c3, s1 * s3, s1, c1 * c3, -c1 * s3, 0, s3, c3};
    // The rotation comes first and the scales act on the rotated axes, so plan and height can be
    // scaled apart. The point (0, 0, 100) turns to about (0.0148, -0.7853, 99.9969) and ends at
    // about (100.0148, -50.7853, 109.9769).
    const double e = r[0] * x + r[1] * y + r[2] * z, n = r[3] * x + r[4] * y + r[5] * z,
                 h = r[6] * x + r[7] * y + r[8] * z;
    return KxPoint3D(100 + 1.0001 * e, -50 + 1.0001 * n, 10 + 0.9998 * h);
}

class KxTrans3DhDialogTest : public kxpointdialogtest::TransTaskTest<KxTrans3DhDialog, 5>
{
protected:
    // Control points go into both projects and make the pairs; extra points go into the project
    // alone, so they take no part in the fit but must still move on OK.
    void Fill(std::initializer_list<Named> control, std::initializer_list<Named> extra)
    {
        for (const Named& p : control) {
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, p.z, 7);
            const KxPoint3D t = TrueImage(p.x, p.y, p.z);
            kxpointdialogtest::AddPoint(*target, p.name, t.x, t.y, t.z, 7);
        }
        for (const Named& p : extra)
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, p.z, 7);
    }
    void SelectHeightMode(int mode)
    {
        // Entry 0 estimates the height scale and entry 1 takes the entered one.
        dialog->GetDlgItemAs<kxw::ComboBox>(int(KxTrans3DhDialog::kHeightMode))->UserSelect(mode);
    }
    void SelectPlanMode(int mode)
    {
        dialog->GetDlgItemAs<kxw::ComboBox>(int(KxTrans3DhDialog::kPlanMode))->UserSelect(mode);
    }
};

const std::initializer_list<Named> kSix = {{"1", 0, 0, 100},   {"2", 400, 0, 120},   {"3", 400, 300, 90},
                                           {"4", 0, 300, 110}, {"5", 200, 150, 140}, {"6", 100, 250, 95}};

TEST_F(KxTrans3DhDialogTest, TheHeightScaleIsEstimatedOnItsOwnAfterTheModeChanged)
{
    Fill(kSix, {{"P", 150, 120, 105}});
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 6);
    EXPECT_EQ(dialog->GetHeightList()->GetItemCount(), 6);
    // The tight tolerance tells a scale held at 1 from an estimated one, which would come out near
    // 0.9998.
    EXPECT_NEAR(dialog->GetScales()[1], 1.0, 1e-12) << "the start gives the height scale 1";
    SelectHeightMode(0);
    // The mode change alone drops the result and locks OK, so a fit of the old mode can't be
    // applied before Compute has run again.
    EXPECT_FALSE(dialog->IsComputed());
    EXPECT_FALSE(Enabled(IDOK));
    Click(KxTransDialog::kCompute);
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_NEAR(dialog->GetScales()[0], 1.0001, 1e-9);
    EXPECT_NEAR(dialog->GetScales()[1], 0.9998, 1e-9);
    // The pairs are exact images, so the residuals vanish only once both scales are free. With the
    // height scale held at 1, a height difference of 50 m would leave 0.0002 * 50 = 0.01 m.
    EXPECT_LT(dialog->GetRecord().residuals[2], 1e-6);
    // Read before OK, because the click overwrites the coordinates that the expected image and the
    // undo check start from.
    const KxPoint3D p = PointOf("P");
    Click(IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const KxPoint3D expected = TrueImage(p.x, p.y, p.z), moved = PointOf("P");
    EXPECT_NEAR(moved.x, expected.x, 1e-6);
    EXPECT_NEAR(moved.y, expected.y, 1e-6);
    EXPECT_NEAR(moved.z, expected.z, 1e-6);
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Trans.Spatial2")));
    // Seven points moved, yet one undo step must cover them all.
    ASSERT_EQ(project->CanUndo(), 1);
    project->Undo();
    EXPECT_NEAR(PointOf("P").z, p.z, 1e-9);
}

TEST_F(KxTrans3DhDialogTest, EachListSwitchesItsOwnWeights)
{
    Fill(kSix, {});
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    // Both lists send the same message; the window handle in the LPARAM tells the dialog which
    // list, and so which weights, are meant.
    const kxw::LPARAM heightList = dialog->GetHeightList()->GetSafeHwnd().toLParam();
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{2, 0, 1, false}.encode(), heightList);
    // The weights are indexed by the key of the pair, not by the row, so the row is translated
    // first. The same key serves the plan and the height weights.
    const std::uint64_t pair = dialog->GetHeightList()->GetKey(2);
    // A switched-off pair has a negative weight, hence the test below -1e-6 and not against 0.
    EXPECT_LT(dialog->GetHeightWeights()[pair], -1e-6) << "the height weight is switched off";
    EXPECT_GT(dialog->GetWeights()[pair], 1e-6) << "the plan weight stays";
    EXPECT_EQ(dialog->GetHeightList()->GetItemText(2, 2).trimmed(), QStringLiteral("?"));
    EXPECT_FALSE(dialog->IsComputed());
    // The same switch on the other list must reach the plan weights.
    const kxw::LPARAM planList = dialog->GetList()->GetSafeHwnd().toLParam();
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{0, 0, 1, false}.encode(), planList);
    EXPECT_LT(dialog->GetWeights()[dialog->GetList()->GetKey(0)], -1e-6);
}
TEST_F(KxTrans3DhDialogTest, AGivenScaleStartsAtTheFittedOneAndAnEmptyOneIsRefused)
{
    Fill(kSix, {});
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_NEAR(GetDouble(kxpointdialogtest::Text(*dialog, KxTrans3DhDialog::kHeightScaleEntered)), 1.0, 1e-12)
        << "the given height scale shows the one of the fit";
    // Set up before the typing so that the single beep expected below covers both the edit and the
    // refused Compute.
    kxw::RecordingBeep beep;
    kxpointdialogtest::Type(*dialog, KxTrans3DhDialog::kHeightScaleEntered, QString());
    // Editing the scale already makes the fit stale; the check after Compute then shows that the
    // empty entry produced no new one.
    EXPECT_FALSE(dialog->IsComputed());
    Click(KxTransDialog::kCompute);
    EXPECT_FALSE(dialog->IsComputed()) << "no scale 0 is given";
    EXPECT_EQ(beep.Count(), 1);
}

TEST_F(KxTrans3DhDialogTest, LettersInAGivenPlanOrHeightScaleAreRefusedWithTheMessage)
{
    Fill(kSix, {});
    Start();
    // The entered scales count only in the given modes, so both are selected before wrong text is
    // typed.
    SelectPlanMode(1);
    SelectHeightMode(1);
    // Messages add up over both rounds, so the expected number grows by one with each field.
    qsizetype asked = 0;
    for (const unsigned id :
         {unsigned(KxTrans3DhDialog::kPlanScaleEntered), unsigned(KxTrans3DhDialog::kHeightScaleEntered)}) {
        SCOPED_TRACE(id);
        // The valid text is put back at the end of the round. Otherwise the second round could
        // fail on the first field, and the last Compute could not succeed.
        const QString kept = kxpointdialogtest::Text(*dialog, id);
        kxw::RecordingBeep beep;
        // The first character is the letter l, not the digit 1.
        kxpointdialogtest::Type(*dialog, id, QStringLiteral("l.0001"));
        Click(KxTransDialog::kCompute);
        EXPECT_FALSE(dialog->IsComputed()) << "no scale 0 fitted";
        ASSERT_EQ(feedback.Messages().size(), ++asked);
        EXPECT_EQ(feedback.Messages().last(), kxw::DataExchange::MsgNumber());
        EXPECT_EQ(beep.Count(), 0) << "the message, not only a beep";
        kxpointdialogtest::Type(*dialog, id, kept);
    }
    EXPECT_EQ(feedback.Messages().size(), 2);
    Click(KxTransDialog::kCompute);
    EXPECT_TRUE(dialog->IsComputed());
}
} // namespace kxtrans3dhdialogtest
