// The polar points dialog on a real project: a station observing three control points and two new points is
// computed, the list is written, and "&Übernehmen" stores station and new points in one undo group; the checks of
// the compute button (no station ticked, neither position nor height, a fixed scale far from 1).

#include "ptcalc/ui/KxPolarPtDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaFixtureTypes.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <utility>

namespace kxpolarptdialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Enabled;
using kxpointdialogtest::Type;
using Dialog = KxPolarPtDialog;

// Builds one reading of a station. The flags name exactly the three values filled in below, so a
// further value set here would need its flag too. Directions are in gon, distances and height
// differences in metres.
KxObsTarget PolarDialogTarget(const QString& name, double distance, double direction, double rise)
{
    KxObsTarget t;
    t.name = name;
    t.flags = kxObsDistance | kxObsDirection | kxObsHeight;
    t.e = distance;
    t.hz = direction;
    t.dH = rise;
    return t;
}

class KxPolarPtDialogTest : public ::testing::Test
{
protected:
    // The station is stored before the dialog is constructed, because the tests expect to find it
    // in the station list from the start.
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        // The control points lie a few millimetres off the round positions (1000, 2000), (1100,
        // 2050) and (1050, 1900) that the readings fit. The station is therefore adjusted with
        // small residuals and does not come out at exactly (1040, 1980).
        kxpointdialogtest::AddPoint(project, "A", 1000.004, 1999.997, 100.003, 7);
        kxpointdialogtest::AddPoint(project, "B", 1099.996, 2050.005, 100.998, 7);
        kxpointdialogtest::AddPoint(project, "C", 1050.002, 1899.996, 99.502, 7);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        // the observations of the computation's own test, made from S1 at (1040, 1980, 100.2)
        KxObsStationRecord s1{QStringLiteral("S1"), QString(), {}, true};
        // The circle is turned by 37.5 gon. N1, read at 46.904 gon, lies at 84.404 gon from north;
        // 41.2311 m that way is 40 m east and 10 m north of S1, so N1 is near (1080, 1990). N2
        // comes out near (1020, 2030) in the same way.
        s1.targets = {PolarDialogTarget("A", 44.7214, 292.01672, -0.2), PolarDialogTarget("B", 92.1954, 7.61255, 0.8),
                      PolarDialogTarget("C", 80.6226, 154.58332, -0.7), PolarDialogTarget("N1", 41.2311, 46.90417, 0.5),
                      PolarDialogTarget("N2", 53.8516, 338.27621, 0.2)};
        geo->GetObsData(1)->ReplaceStation(-1, s1, -1, nullptr);
        dialog = new KxPolarPtDialog(&host, &project, geo);
        // EndDialog in TearDown is given the host alone, so the dialog has to be entered there as
        // its task.
        host.task = dialog;
        dialog->SetFeedback(feedback);
    }
    // Runs before the members are destroyed, so the dialog is ended while the project and the
    // feedback it was given still exist.
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    std::int64_t Index(const char* name) const { return project.GetPointIndex(QString::fromLatin1(name), nullptr); }

    kxpointdialogtest::ReportsApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxPolarPtDialog* dialog = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxPolarPtDialogTest, ComputesListsAndTakesThePointsOverInOneUndoGroup)
{
    ASSERT_TRUE(Enabled(*dialog, Dialog::kPosition));
    ASSERT_TRUE(Enabled(*dialog, Dialog::kHeight));
    EXPECT_FALSE(Enabled(*dialog, IDOK));
    dialog->CheckDlgButton(Dialog::kPosition, 1);
    dialog->CheckDlgButton(Dialog::kHeight, 1);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_NE(dialog->LastRun(), nullptr);
    // One entry for the one station S1; the two new points do not count here.
    ASSERT_EQ(dialog->LastRun()->Computed().size(), 1u);
    EXPECT_TRUE(Enabled(*dialog, IDOK));
    EXPECT_TRUE(Enabled(*dialog, Dialog::kResult));
    EXPECT_FALSE(Enabled(*dialog, Dialog::kCalculate));
    // Both templates are checked before the click on IDOK, so the computation itself has to ask
    // for them.
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Geo.CalcPolarPoints2")));
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Geo.ApplyNewPoints1")));
    const std::int64_t before = project.GetPointCount();
    Click(*dialog, IDOK);
    // The three are S1, N1 and N2; A, B and C were in the project before.
    EXPECT_EQ(project.GetPointCount(), before + 3);
    ASSERT_GE(Index("N1"), 0);
    // The 0.8 mm beyond 1080 come from the shifted control points. The tolerance of 0.1 mm is
    // tight enough to reject the round value.
    EXPECT_NEAR(project.GetPoint3D(Index("N1")).x, 1080.000814, 1e-4); // numpy lstsq, see KxPolarPointsTest
    EXPECT_NEAR(project.GetPoint3D(Index("S1")).y, 1979.998844, 1e-4);
    EXPECT_DOUBLE_EQ(project.GetPoint3D(Index("A")).x, 1000.004);
    project.Undo();
    // One Undo has to take back all three points; with a group for each point two of them would
    // remain.
    EXPECT_EQ(project.GetPointCount(), before);
}

// Each click meets one wrong input, and the step after it puts that right before bringing in the
// next. The question count rising by one shows that no click raised a second message.
TEST_F(KxPolarPtDialogTest, ComputeChecksItsInput)
{
    // The station is ticked when the dialog opens, as the computing test relies on, so it has to
    // be unticked here.
    dialog->StationList()->SetCheck(0, 0);
    dialog->CheckDlgButton(Dialog::kPosition, 1);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().last().question.Formatted(),
              QStringLiteral("Es wurde kein Standpunkt zur Berechnung ausgewählt."));
    dialog->StationList()->SetCheck(0, 1);
    dialog->CheckDlgButton(Dialog::kPosition, 0);
    dialog->CheckDlgButton(Dialog::kHeight, 0);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions().last().question.Formatted(),
              QStringLiteral("Die Berechnung muss in Lage oder Höhe erfolgen."));
    dialog->CheckDlgButton(Dialog::kPosition, 1);
    dialog->CheckRadioButton(Dialog::kScaleFree, Dialog::kScaleFixed, Dialog::kScaleFixed);
    Type(*dialog, Dialog::kScale, QStringLiteral("1.002"));
    // Queued before the click, because the question is asked while the click is handled. The typed
    // 1.002 gives (1.002 - 1) * 1000000 = 2000 ppm.
    feedback.AnswerNext(-2); // "&Nein"
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(feedback.Questions().size(), 3);
    EXPECT_TRUE(feedback.Questions().last().question.Formatted().startsWith(
        QStringLiteral("Der Maßstab 1.002000 weicht sehr stark von 1 ab (2000 ppm).")));
    EXPECT_EQ(dialog->LastRun(), nullptr);
}
} // namespace kxpolarptdialogtest

namespace kxpolarptdialogtest
{
/// The object type code of the project's point of the name; empty without a type.
QString PolarDialogPointCode(KxCoorBase& project, const char* name)
{
    tag_OBJINFO info;
    const std::int64_t index = project.GetPointIndex(QString::fromLatin1(name), nullptr);
    // The index is tested first, so GetInfo is not called for an unknown name.
    if (index < 0 || !project.GetPointArray()->GetInfo(index, &info) || !info.pObjType) return QString();
    return info.pObjType->GetCode();
}

TEST_F(KxPolarPtDialogTest, ATakeOverChangesCoordinatesOnlyAndKeepsTheControlPointsObjectTypes)
{
    // A and B are control points of the types 1001 and 1003; C has none.
    for (const auto& [name, code] : {std::pair{"A", "1001"}, std::pair{"B", "1003"}}) {
        tag_OBJINFO info;
        info.pObjType = ortelatest::FixtureObjectType(QString::fromLatin1(code));
        ASSERT_NE(info.pObjType, nullptr);
        const std::int64_t index = Index(name);
        tagPTITEM item;
        // The whole item is read, changed in its type information and written back, so the
        // coordinates and the name stay as SetUp stored them.
        ASSERT_TRUE(project.GetPointArray()->GetPoint(index, &item));
        item.info = info;
        // The slot gets the project's index of the same type, so that both places in the item
        // agree.
        item.userSlots[0] = static_cast<std::uint64_t>(project.GetObjTypeIndex(&info));
        project.GetPointArray()->Replace(index, &item, nullptr);
    }
    dialog->CheckDlgButton(Dialog::kPosition, 1);
    dialog->CheckDlgButton(Dialog::kHeight, 1);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_TRUE(Enabled(*dialog, IDOK));
    Click(*dialog, IDOK);
    ASSERT_GE(Index("N1"), 0);
    EXPECT_EQ(PolarDialogPointCode(project, "A"), QStringLiteral("1001"));
    EXPECT_EQ(PolarDialogPointCode(project, "B"), QStringLiteral("1003"));
    EXPECT_EQ(project.GetPoint3D(Index("A")).x, 1000.004);
}
} // namespace kxpolarptdialogtest
