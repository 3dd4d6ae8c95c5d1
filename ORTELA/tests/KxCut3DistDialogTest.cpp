// The 3D-intersection task dialog on a real project: both mirror solutions (switching shows the other at once),
// clicked points without a height refused, and the take-over of the point with its height.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "platform/KxIds.h"
#include "ptcalc/ui/KxCut3DistDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace kxcut3distdialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;
using Dialog = KxCut3DistDialog;

// Each test gets a running dialog on a project whose points A, B and C all have height 0. The
// plane z = 0 is therefore the mirror between the two solutions, which differ only in the sign of
// z.
class KxCut3DistDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        kxpointdialogtest::AddPoint(project, "A", 0, 0, 0, 7);
        kxpointdialogtest::AddPoint(project, "B", 10, 0, 0, 7);
        kxpointdialogtest::AddPoint(project, "C", 0, 10, 0, 7);
        // Validity 3 lacks the height bit that the 7 of the other points has. D is there for the
        // refusal test only.
        kxpointdialogtest::AddPoint(project, "D", 5, 5, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        dialog = dynamic_cast<KxCut3DistDialog*>(kxpointdialogtest::StartDialog(project, host, "RunIntersect3DistDialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->CheckDlgButton(KxPointDialog::kReport, 0);
    }
    // Ends the dialog while the host and project it works on still exist.
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    /// All three distances √75: the mirror solutions (5, 5, 5) and (5, 5, -5).
    void TypeExample()
    {
        // (5, 5, ±5) is 5 away from each point along every axis, and 25 + 25 + 25 = 75. The loop
        // adds k to the first control number, so the three name fields and the three distance
        // fields must each be numbered consecutively.
        const char* names[3] = {"A", "B", "C"};
        for (unsigned k = 0; k < 3; ++k) {
            Type(*dialog, KxPointDialog::kRef1 + k, QString::fromLatin1(names[k]));
            Type(*dialog, Dialog::kDistance1 + k, QString::number(std::sqrt(75.0), 'f', 9));
        }
        Type(*dialog, KxPointDialog::kNewName, QStringLiteral("17"));
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxCut3DistDialog* dialog = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxCut3DistDialogTest, BothMirrorSolutionsTheOtherShownAtOnceWhenSwitched)
{
    TypeExample();
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    // Without a choice by the test, the dialog gives the solution above the plane of the three
    // points.
    EXPECT_LT(dialog->LastResult().point.Dist3DTo(5, 5, 5), 1e-6);
    dialog->CheckRadioButton(Dialog::kSolution1, Dialog::kSolution2, Dialog::kSolution2);
    Click(*dialog, Dialog::kSolution2);
    ASSERT_EQ(dialog->IsResultValid(), 1) << "computed again without \"&Berechnen\"";
    EXPECT_LT(dialog->LastResult().point.Dist3DTo(5, 5, -5), 1e-6);
    EXPECT_NEAR(GetDouble(Text(*dialog, KxPointDialog::kResultZ)), -5.0, 1e-9);
}

TEST_F(KxCut3DistDialogTest, AClickedPointWithoutHeightIsRefused)
{
    // Must exist before the refused click, so that its warning sound is recorded.
    kxw::RecordingBeep beep;
    // The clicked point goes into the field that has the focus, here the first reference point.
    kxpointdialogtest::Focus(*dialog, KxPointDialog::kRef1);
    EXPECT_EQ(dialog->CatchPoint(project.GetPointIndex(QStringLiteral("D"), nullptr)), 0);
    // Exactly one sound is expected, a warning, for the one refused click.
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
    EXPECT_TRUE(Text(*dialog, KxPointDialog::kRef1).isEmpty());
    // No new Focus call comes before this: the refusal must leave the field ready for the next
    // point.
    EXPECT_EQ(dialog->CatchPoint(project.GetPointIndex(QStringLiteral("A"), nullptr)), 1);
    EXPECT_EQ(Text(*dialog, KxPointDialog::kRef1), QStringLiteral("A"));
}

TEST_F(KxCut3DistDialogTest, TakeOverAddsThePointWithItsHeight)
{
    TypeExample();
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    Click(*dialog, KxPointDialog::kTakeOver);
    const std::int64_t added = project.GetPointIndex(QStringLiteral("17"), nullptr);
    ASSERT_GE(added, 0);
    EXPECT_LT(project.GetPoint3D(added).Dist3DTo(5, 5, 5), 1e-6);
    // All three bits are set, so the height is stored as valid too, whereas the arc section's new
    // point gets 3.
    EXPECT_EQ(project.GetPointValidity(added) & 7u, 7u);
    EXPECT_EQ(geo->GetStationCount(2), 0) << "no observations are recorded";
    // The number in the name is counted up for the next point, from 17 to 18.
    EXPECT_EQ(Text(*dialog, KxPointDialog::kNewName), QStringLiteral("18"));
}
} // namespace kxcut3distdialogtest
