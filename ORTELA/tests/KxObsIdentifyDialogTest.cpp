// The identification dialog on a real project: a station measured with local names, its circle turned by 50 gon,
// is placed on three project points by "&Suchen"; a proposal cleared in the target list keeps the observed name;
// "&Übernehmen" renames the targets in one undo group; a search that places nothing leaves "&Übernehmen" disabled.

#include "obstasks/ui/KxObsIdentifyDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace obsidentifydialogtest
{
/// A target from (150, 100) to (x, y), the circle reading the bearing less 50 gon.
KxObsTarget IdentifyTarget(const char* name, double x, double y)
{
    KxObsTarget t;
    // fromLatin1 suffices because the names passed in are plain ASCII, "L1" to "L4".
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsDirection;
    // Plan distance from the station's true place: 50 for L1 at (100, 100) and 130 for L3 at (150,
    // 230).
    t.e = std::hypot(x - 150, y - 100);
    // With the x difference as its first argument, atan2 gives the bearing from the y axis towards
    // x, in radians, and 200/pi turns it into gon. fmod keeps the sign of its dividend, so 800 is
    // added first to hold the reading within 0 to 400. L1 lies at -100 gon: -100 - 50 + 800 = 650,
    // which reduces to 250, the bearing 300 less the turned circle's 50.
    t.hz = std::fmod(std::atan2(x - 150, y - 100) * 200 / std::numbers::pi - 50 + 800, 400);
    t.sigmaE = 0.002;
    t.sigmaHz = 0.0003;
    return t;
}

// Each test gets a fresh project with three points and one station S that sights four places. The
// place of S, (150, 100), is not entered as a point, so the search has to find it from the sights.
// L4 at (90, 40) matches none of the points and stands for a target that must stay without a
// proposal.
class KxObsIdentifyDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        kxpointdialogtest::AddPoint(project, "P1", 100, 100, 0, 3);
        kxpointdialogtest::AddPoint(project, "P2", 200, 160, 0, 3);
        kxpointdialogtest::AddPoint(project, "P3", 150, 230, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use geo
        // without checking it again.
        ASSERT_NE(geo, nullptr);
        KxRecordingFeedback feedback;
        geo->GetObsData(1)->AddStation({QStringLiteral("S"),
                                        QString(),
                                        {IdentifyTarget("L1", 100, 100), IdentifyTarget("L2", 200, 160),
                                         IdentifyTarget("L3", 150, 230), IdentifyTarget("L4", 90, 40)}},
                                       true, feedback);
    }
    // Blocks until the dialog has been closed, so the handler that drives it must be registered
    // beforehand. The command leaves no running task behind, hence the null pointer; its outcome
    // is in the result, 1 after a take-over and 0 after a cancel.
    int Run()
    {
        KxTaskCall call;
        call.function = QStringLiteral("IdentifyPolar");
        call.project = &project;
        call.view = &host;
        EXPECT_EQ(geo->RunTask(call), nullptr);
        return call.result;
    }

    // Members are destroyed in reverse order, so the application object outlives the host, the
    // project and the modal driver. geo is a plain pointer obtained from the project and is not
    // deleted here.
    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxObsIdentifyDialogTest, PlacesTheStationAndAppliesTheProposalsInOneUndoGroup)
{
    // Filled inside the handler but compared after Run, so it has to live outside the lambda.
    QStringList proposals;
    modal.onModal(KxObsIdentifyDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxObsIdentifyDialog*>(d.dialog());
        // A failed ASSERT_ in a handler returns from the lambda only; the test itself goes on
        // after Run.
        ASSERT_NE(dialog, nullptr);
        // Before a search there is nothing to take over.
        EXPECT_FALSE(d.enabled(IDOK));
        d.type(KxObsIdentifyDialog::kTolerance, QStringLiteral("0.01"));
        d.click(KxObsIdentifyDialog::kSearch);
        ASSERT_TRUE(d.enabled(IDOK));
        KxListCtrl* targets = dialog->GetTargetList();
        ASSERT_NE(targets, nullptr);
        for (int row = 0; row < targets->GetItemCount(); ++row)
            proposals.append(targets->GetItemText(row, 0) + u'>' + targets->GetItemText(row, 1));
        // The user clears the proposal of L2.
        targets->SetItemText(1, 1, QString());
        // The cell was set from code, so the change is reported to the dialog by hand, and before
        // OK, which takes over the proposals.
        dialog->OnListChanged(kxw::ListChange{kxw::ListChange::Changed}, 0);
        d.click(IDOK);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(proposals, (QStringList{"L1>P1", "L2>P2", "L3>P3", "L4>"}));
    KxObsData* data = geo->GetObsData(0);
    const KxObsStationRecord& s = *data->GetStation(0);
    EXPECT_EQ(s.name, u"S");
    EXPECT_EQ(s.targets[0].name, u"P1");
    // P1 was the first point added, hence index 0; a target tied to no point has -1, as L2 does
    // once its proposal is cleared.
    EXPECT_EQ(s.targets[0].pointIndex, 0);
    EXPECT_EQ(s.targets[1].name, u"L2");
    EXPECT_EQ(s.targets[1].pointIndex, -1);
    EXPECT_EQ(s.targets[2].name, u"P3");
    EXPECT_EQ(s.targets[3].name, u"L4");
    EXPECT_TRUE(data->Undo(geo->GetUndo()));
    // The station is fetched anew, so the check does not depend on the reference s staying valid
    // across Undo.
    EXPECT_EQ(data->GetStation(0)->targets[0].name, u"L1");
}

TEST_F(KxObsIdentifyDialogTest, NothingPlacedLeavesTheTakeOverDisabled)
{
    modal.onModal(KxObsIdentifyDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxObsIdentifyDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        // S is the only station, so unchecking it leaves the search nothing to place.
        dialog->GetStationList()->SetCheck(0, 0);
        d.click(KxObsIdentifyDialog::kSearch);
        EXPECT_FALSE(d.enabled(IDOK));
        EXPECT_TRUE(dialog->GetIdentify().Assignments().empty());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(geo->GetObsData(0)->GetStation(0)->targets[0].name, u"L1");
}

TEST_F(KxObsIdentifyDialogTest, LettersInTheToleranceAreRefusedBeforeAnyStationIsPlaced)
{
    KxRecordingFeedback told;
    int focus = -1;
    modal.onModal(KxObsIdentifyDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxObsIdentifyDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(told);
        // The last character is a small letter L, not the digit one, so the text is no number
        // although it looks like 0.01.
        d.type(KxObsIdentifyDialog::kTolerance, QStringLiteral("0.0l"));
        d.click(KxObsIdentifyDialog::kSearch);
        // The focus has to be read while the dialog is open; it is compared after Run.
        focus = d.focusId();
        EXPECT_FALSE(d.enabled(IDOK));
        EXPECT_TRUE(dialog->GetIdentify().Assignments().empty());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    // Comparing the whole list also proves that the refusal is told once and nothing else is.
    EXPECT_EQ(told.Messages(), QStringList{kxw::DataExchange::MsgNumber()});
    EXPECT_EQ(focus, int(KxObsIdentifyDialog::kTolerance));
}
} // namespace obsidentifydialogtest
