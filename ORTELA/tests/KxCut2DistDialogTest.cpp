// The arc-section task dialog on a real project: the cut right of reference point 1 -> 2, the other after the swap,
// an empty distance filled from the stored observations, and the take-over of the point with a user station at
// it holding the measured distances, in one undo group.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxDatum.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "ptcalc/ui/KxCut2DistDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace kxcut2distdialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Enabled;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;

// Each test gets a project with the baseline from 1 at (0, 0) to 2 at (10, 0) and a running dialog
// on it. app is declared first and so outlives the window, the project and the driver.
class KxCut2DistDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        // Validity 3 marks a position without a height, which is enough for a cut in the plane.
        kxpointdialogtest::AddPoint(project, "1", 0, 0, 0, 3);
        kxpointdialogtest::AddPoint(project, "2", 10, 0, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        Start();
    }
    // Sets dialog to the newly started one, so a pointer taken before a restart must not be used
    // afterwards. The report is switched off for each dialog anew.
    void Start()
    {
        dialog = dynamic_cast<KxCut2DistDialog*>(kxpointdialogtest::StartDialog(project, host, "RunIntersect2DistDialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->CheckDlgButton(KxPointDialog::kReport, 0);
    }
    /// Closes the running dialog and starts a new one.
    void Restart()
    {
        Click(*dialog, IDCANCEL);
        // Work that the closing posts to the event loop gets its turn before the next dialog
        // starts on the same host.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        Start();
    }
    // Runs before the members are destroyed, so the dialog ends while its host and project still
    // exist.
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    /// Both distances √50: the cuts (5, -5) and (5, 5).
    void TypeExample()
    {
        // From either point the cut lies 5 along and 5 across, and 25 + 25 = 50. Nine decimals
        // make the typed 7.071067812 about 1.4e-10 too long, far inside the tolerances of the
        // tests.
        Type(*dialog, KxPointDialog::kRef1, QStringLiteral("1"));
        Type(*dialog, KxPointDialog::kRef2, QStringLiteral("2"));
        Type(*dialog, KxCut2DistDialog::kDistance1, QString::number(std::sqrt(50.0), 'f', 9));
        Type(*dialog, KxCut2DistDialog::kDistance2, QString::number(std::sqrt(50.0), 'f', 9));
        Type(*dialog, KxPointDialog::kNewName, QStringLiteral("17"));
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxCut2DistDialog* dialog = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxCut2DistDialogTest, TheCutRightOfTheBaselineAndAfterTheSwapTheOther)
{
    TypeExample();
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    // Going from (0, 0) to (10, 0), the right-hand side is the one with negative y.
    EXPECT_LT(dialog->LastResult().point.DistTo(5, -5), 1e-6);
    EXPECT_NEAR(GetDouble(Text(*dialog, KxPointDialog::kResultY)), -5.0, 1e-9);

    Click(*dialog, KxCut2DistDialog::kSwap);
    EXPECT_EQ(Text(*dialog, KxPointDialog::kRef1), QStringLiteral("2"));
    EXPECT_EQ(Text(*dialog, KxPointDialog::kRef2), QStringLiteral("1"));
    EXPECT_FALSE(Text(*dialog, KxCut2DistDialog::kDistance1).isEmpty()) << "the distances go with their points";
    EXPECT_EQ(dialog->IsResultValid(), 0) << "the changed names clear the result";
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    // The baseline now runs from (10, 0) to (0, 0), so its right-hand side is the one with
    // positive y.
    EXPECT_LT(dialog->LastResult().point.DistTo(5, 5), 1e-6);
}

TEST_F(KxCut2DistDialogTest, AnEmptyDistanceIsFilledFromTheStoredObservations)
{
    KxRecordingFeedback feedback;
    KxObsTarget target;
    // The stored station bears the name of the new point, 17, and its target that of reference
    // point 2. This is the distance that the emptied second field needs.
    target.name = QStringLiteral("2");
    target.flags = kxObsDistance;
    target.e = std::sqrt(50.0);
    target.sigmaE = 0.003;
    ASSERT_EQ(geo->GetObsData(1)->AddStation({QStringLiteral("17"), QString(), {target}}, true, feedback), 1);
    TypeExample();
    // Emptied only after TypeExample, which fills both fields. The first distance stays as typed.
    Type(*dialog, KxCut2DistDialog::kDistance2, QString());
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    // A millimetre of tolerance leaves room for a field with few decimals: 7.071 would be 0.00007
    // off.
    EXPECT_NEAR(GetDouble(Text(*dialog, KxCut2DistDialog::kDistance2)), std::sqrt(50.0), 1e-3);
    EXPECT_LT(dialog->LastResult().point.DistTo(5, -5), 1e-3);
}

TEST_F(KxCut2DistDialogTest, TakeOverStoresThePointAndTheMeasuredDistancesInOneUndoGroup)
{
    TypeExample();
    Click(*dialog, IDOK);
    // Counted after the computation and right before the take-over, so the undo check below covers
    // the take-over alone.
    const std::int64_t before = project.GetPointCount();
    Click(*dialog, KxPointDialog::kTakeOver);
    const std::int64_t added = project.GetPointIndex(QStringLiteral("17"), nullptr);
    ASSERT_GE(added, 0);
    EXPECT_EQ(project.GetPointValidity(added) & 7u, 3u) << "a position only";
    ASSERT_EQ(geo->GetStationCount(2), 1);
    const auto station = geo->GetStation(0, 2);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->name, QStringLiteral("17"));
    // One target for each of the two measured distances.
    EXPECT_EQ(station->targets, 2);
    EXPECT_EQ(Text(*dialog, KxPointDialog::kNewName), QStringLiteral("18"));
    EXPECT_FALSE(Enabled(*dialog, KxPointDialog::kTakeOver)) << "the same result is not taken over twice";
    // Undo is called once. Were the station stored as a later group of its own, this call would
    // remove only the station and the point would still be counted.
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), before);
}
TEST_F(KxCut2DistDialogTest, AnIdentityReductionLeavesTheResultAsItIs)
{
    EXPECT_FALSE(Enabled(*dialog, KxPointDialog::kReduce)) << "a project without a reference system cannot reduce";
    // A local system without projection: at the zero level 0 a distance keeps its length.
    auto datum = std::make_unique<KxDatum>();
    KxDatumSystem system;
    system.name = QStringLiteral("Bessel");
    system.ellipsoidName = QStringLiteral("Bessel 1841");
    system.a = 6377397.155;
    system.secondEccSq = 0.006719219;
    datum->SetRefSystem(system);
    datum->SetProjection(7);
    datum->SetZeroLevel(0);
    datum->SetZeroChecked(1);
    // The project takes ownership and datum is empty afterwards, so everything is set on it before
    // this call.
    project.SetDatum(std::move(datum));
    // The dialog so far was started without a reference system; the checks below need one started
    // with it.
    Restart();
    ASSERT_TRUE(Enabled(*dialog, KxPointDialog::kReduce));

    TypeExample();
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    // A copy, because the next computation replaces the last result.
    const KxPoint plain = dialog->LastResult().point;
    dialog->CheckDlgButton(KxPointDialog::kReduce, 1);
    Click(*dialog, KxPointDialog::kReduce);
    EXPECT_EQ(dialog->IsResultValid(), 0);
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_LT(dialog->LastResult().point.DistTo(plain), 1e-9);
    // An equal point would also come out without any reduction, so the reduced distance is checked
    // as well.
    EXPECT_NEAR(dialog->LastResult().reduced[0], std::sqrt(50.0), 1e-9);
}

TEST_F(KxCut2DistDialogTest, LettersInADistanceAreRefusedWithTheMessageAndComputeNothing)
{
    app.SetMainWnd(&host); // the message boxes need a main window
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    TypeExample();
    // The character after the comma is the letter O, not a zero.
    Type(*dialog, KxCut2DistDialog::kDistance2, QStringLiteral("7,O7"));
    Click(*dialog, IDOK);
    EXPECT_EQ(dialog->IsResultValid(), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, kxw::DataExchange::MsgNumber());
    // The refusal leaves the dialog usable: with the distance corrected, the same dialog computes,
    // and the box count stays at 1.
    Type(*dialog, KxCut2DistDialog::kDistance2, QString::number(std::sqrt(50.0), 'f', 9));
    Click(*dialog, IDOK);
    EXPECT_EQ(dialog->IsResultValid(), 1);
    EXPECT_EQ(modal.boxes().size(), 1);
    // app outlives host, so it must let go of the window before the fixture is destroyed.
    app.SetMainWnd(nullptr);
}
} // namespace kxcut2distdialogtest
