// The single-polar-point task dialog on a real project: the direction as a bearing, oriented by a value or by a
// reference point; a slope distance with a zenith angle; the take-over of the point with a user station at the
// station when a reference point oriented it, after which the fields of the next point are empty.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "ptcalc/ui/KxPolar1Dialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace kxpolar1dialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Enabled;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;
using Dialog = KxPolar1Dialog;

// Members are destroyed in reverse order, so the project and the host go before the application,
// which is declared first. TearDown deletes the dialog earlier still, while the project it works
// on exists.
class KxPolar1DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        // The station S at 100 m, the reference point R due north of it.
        kxpointdialogtest::AddPoint(project, "S", 0, 0, 100, 7);
        // R lies due north of S, so the bearing from S to R is 0 gon, which the cases with a
        // reference point build on. Its height is 0 and S has 100, so a result height taken from
        // the wrong point would stand out.
        kxpointdialogtest::AddPoint(project, "R", 0, 100, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        dialog = dynamic_cast<KxPolar1Dialog*>(kxpointdialogtest::StartDialog(project, host, "RunPolar1Dialog"));
        // A fatal failure here skips the test body but not TearDown, which copes with a host that
        // has no task.
        ASSERT_NE(dialog, nullptr);
        // The application of this fixture has the ordinary report writer and not the recording
        // one, so the report is switched off.
        dialog->CheckDlgButton(KxPointDialog::kReport, 0);
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    // Setting the check mark and running the dialog's handler are separate steps: Click sends the
    // command message without changing the box, so the state has to be set before it.
    void Orient(bool on)
    {
        dialog->CheckDlgButton(Dialog::kOrientationOn, on ? 1 : 0);
        Click(*dialog, Dialog::kOrientationOn);
    }
    /// The point at bearing 50 gon and 10 m.
    static KxPoint Expected() { return {10 * std::sin(50 / 63.66197723), 10 * std::cos(50 / 63.66197723)}; }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxPolar1Dialog* dialog = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxPolar1DialogTest, TheDirectionAsBearingOrOrientedByAValueOrByAReferencePoint)
{
    // All three cases lead to bearing 50. The first enters it directly, and the second adds the
    // orientation 10 to the reading 40. In the third, R has bearing 0 and reading 30, so the
    // orientation is 0 - 30 = -30 and the new point gets 80 - 30 = 50.
    struct Case
    {
        const char* what;
        bool orientation;
        const char* reference;
        const char* orientationText;
        const char* direction;
    } const cases[] = {
        {"a bearing", false, "", "", "50"},
        {"a reading and an orientation value", true, "", "10", "40"},
        {"readings to the reference point and to the new point", true, "R", "30", "80"},
    };
    // One dialog serves all cases and keeps what was typed, so every field is written again,
    // including the empty reference that the first two cases need. The results are not taken over,
    // so the name 17 stays free.
    for (const Case& c : cases) {
        Orient(c.orientation);
        Type(*dialog, KxPointDialog::kRef1, QStringLiteral("S"));
        Type(*dialog, KxPointDialog::kRef2, QString::fromLatin1(c.reference));
        Type(*dialog, Dialog::kOrientation, QString::fromLatin1(c.orientationText));
        Type(*dialog, KxPointDialog::kNewName, QStringLiteral("17"));
        Type(*dialog, Dialog::kDistance, QStringLiteral("10"));
        Type(*dialog, Dialog::kDirection, QString::fromLatin1(c.direction));
        Type(*dialog, Dialog::kHeightDiff, QStringLiteral("1.5"));
        Click(*dialog, IDOK);
        ASSERT_EQ(dialog->IsResultValid(), 1) << c.what;
        EXPECT_LT(dialog->LastResult().point.DistTo(Expected()), 1e-6) << c.what;
        // The height of S plus the typed difference: 100 + 1.5.
        EXPECT_NEAR(GetDouble(Text(*dialog, KxPointDialog::kResultZ)), 101.5, 1e-9) << c.what;
    }
    // This reads the state that the last case left behind, the one with reference point R.
    EXPECT_EQ(Text(*dialog, Dialog::kOrientationLabel), QStringLiteral("Kreisablesung"))
        << "with a reference point the orientation field holds the reading to it";
}

TEST_F(KxPolar1DialogTest, OrientationDirectionAndZenithInDegrees)
{
    // The dialog from SetUp was made before the unit changed, and the degree settings apply to
    // dialogs made while the scope object lives. It is therefore ended and a new one started.
    kxpointdialogtest::EndDialog(host);
    const kxpointdialogtest::DegreesScope degrees(app, 2);
    dialog = dynamic_cast<KxPolar1Dialog*>(kxpointdialogtest::StartDialog(project, host, "RunPolar1Dialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(KxPointDialog::kReport, 0);
    // Orientation 9° (10 gon) and reading 36° (40 gon): bearing 50 gon; a zenith of 90° is a level sight.
    Orient(true);
    // The mode is switched before the slope distance and the zenith angle are typed, because the
    // switch converts and rewrites the distance fields.
    Click(*dialog, Dialog::kModeDZ);
    Type(*dialog, KxPointDialog::kRef1, QStringLiteral("S"));
    Type(*dialog, Dialog::kOrientation, QString::fromUtf8("9°00'"));
    Type(*dialog, KxPointDialog::kNewName, QStringLiteral("17"));
    Type(*dialog, Dialog::kSlope, QStringLiteral("10"));
    Type(*dialog, Dialog::kDirection, QString::fromUtf8("36°00'"));
    Type(*dialog, Dialog::kZenith, QString::fromUtf8("90°00'"));
    Type(*dialog, Dialog::kIhTh, QStringLiteral("0.25"));
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_LT(dialog->LastResult().point.DistTo(Expected()), 1e-6);
    EXPECT_NEAR(dialog->LastResult().height, 100.25, 1e-6);
    // Back to the horizontal distance and forth again: the zenith angle is written in degrees and minutes.
    Click(*dialog, Dialog::kModeEdH);
    // Emptying both fields proves that the next switch computes them anew. The horizontal distance
    // is 10 and the height difference 0.25; taking off ih-th 0.25 leaves 0, which is a zenith
    // angle of 90°.
    Type(*dialog, Dialog::kSlope, QString());
    Type(*dialog, Dialog::kZenith, QString());
    Click(*dialog, Dialog::kModeDZ);
    EXPECT_NEAR(kxpointdialogtest::AngleOf(*dialog, Dialog::kZenith, 1), 90.0, 0.001);
    EXPECT_TRUE(Text(*dialog, Dialog::kZenith).contains(u'\'')) << Text(*dialog, Dialog::kZenith).toStdString();
}

TEST_F(KxPolar1DialogTest, SlopeDistanceWithZenithAngleAndInstrumentHeights)
{
    // A control counts as visible only while its dialog is shown, so ShowWindow has to come before
    // the first check.
    const auto shown = [this](unsigned id) { return dialog->GetDlgItem(int(id))->IsWindowVisible(); };
    dialog->ShowWindow(kxm::SW_SHOW);
    EXPECT_TRUE(shown(Dialog::kDistance));
    EXPECT_FALSE(shown(Dialog::kSlope));
    EXPECT_FALSE(shown(Dialog::kIhTh));
    Click(*dialog, Dialog::kModeDZ);
    EXPECT_FALSE(shown(Dialog::kDistance));
    EXPECT_TRUE(shown(Dialog::kSlope));
    EXPECT_TRUE(shown(Dialog::kZenith));
    EXPECT_TRUE(shown(Dialog::kIhTh));
    EXPECT_FALSE(shown(Dialog::kIh));
    EXPECT_EQ(Text(*dialog, Dialog::kDistanceLabel), QStringLiteral("Schrägdistanz"));

    // With the orientation off, the direction 50 typed below is the bearing itself.
    Orient(false);
    Type(*dialog, KxPointDialog::kRef1, QStringLiteral("S"));
    Type(*dialog, KxPointDialog::kNewName, QStringLiteral("17"));
    Type(*dialog, Dialog::kSlope, QStringLiteral("10"));
    // Here the unit is gon, so 100 is the level sight and the slope distance of 10 m is also the
    // horizontal one.
    Type(*dialog, Dialog::kZenith, QStringLiteral("100"));
    Type(*dialog, Dialog::kDirection, QStringLiteral("50"));
    Type(*dialog, Dialog::kIhTh, QStringLiteral("0.25"));
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_LT(dialog->LastResult().point.DistTo(Expected()), 1e-6);
    // A horizontal sight gives only ih-th (the truncated gon factor leaves some 1e-9 m of the cosine).
    EXPECT_NEAR(dialog->LastResult().height, 100.25, 1e-6);
}

TEST_F(KxPolar1DialogTest, TakeOverWithAUserStationAndEmptyFieldsForTheNextPoint)
{
    Type(*dialog, KxPointDialog::kRef1, QStringLiteral("S"));
    Type(*dialog, KxPointDialog::kRef2, QStringLiteral("R"));
    Type(*dialog, Dialog::kOrientation, QStringLiteral("30"));
    Type(*dialog, KxPointDialog::kNewName, QStringLiteral("17"));
    Type(*dialog, Dialog::kDistance, QStringLiteral("10"));
    Type(*dialog, Dialog::kDirection, QStringLiteral("80"));
    Type(*dialog, Dialog::kHeightDiff, QStringLiteral("1.5"));
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    // Counted after the calculation and before the take-over, so the comparison at the end shows
    // that a single Undo removes the point again.
    const std::int64_t before = project.GetPointCount();
    Click(*dialog, KxPointDialog::kTakeOver);
    // The index is negative when no point has the name, so it is checked before it is used to read
    // the point.
    const std::int64_t added = project.GetPointIndex(QStringLiteral("17"), nullptr);
    ASSERT_GE(added, 0);
    EXPECT_NEAR(project.GetPoint3D(added).z, 101.5, 1e-9);
    ASSERT_EQ(geo->GetStationCount(2), 1);
    EXPECT_EQ(geo->GetStation(0, 2)->name, QStringLiteral("S"));
    // The two targets are the reference point R and the new point 17.
    EXPECT_EQ(geo->GetStation(0, 2)->targets, 2);
    // The take-over counts the name up from 17 to 18 and puts the focus there, ready for the next
    // point.
    EXPECT_EQ(Text(*dialog, KxPointDialog::kNewName), QStringLiteral("18"));
    EXPECT_EQ(dialog->GetFocusCtrl(), dialog->GetDlgItem(KxPointDialog::kNewName));
    // The measured values belonged to point 17; station, reference and orientation stay for the next point.
    for (unsigned id : {unsigned(Dialog::kDistance), unsigned(Dialog::kDirection), unsigned(Dialog::kHeightDiff)})
        EXPECT_TRUE(Text(*dialog, id).isEmpty()) << id;
    EXPECT_EQ(Text(*dialog, Dialog::kOrientation), QStringLiteral("30"));
    EXPECT_EQ(Text(*dialog, KxPointDialog::kRef1), QStringLiteral("S"));
    // With the measured values gone there is no result to take over, so the same point cannot be
    // added a second time.
    EXPECT_FALSE(Enabled(*dialog, KxPointDialog::kTakeOver));
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), before);
}
} // namespace kxpolar1dialogtest

namespace kxpolar1dialogtest
{
TEST_F(KxPolar1DialogTest, SwitchingTheDistanceModeCarriesTheValuesOver)
{
    // 10 m at 90 gon with ih-th 0.25: E = 9.877 m, dH = 1.814 m.
    Click(*dialog, Dialog::kModeDZ);
    // The forward conversion is 10 * sin(90 gon) = 9.877 for the distance and 10 * cos(90 gon) +
    // 0.25 = 1.564 + 0.25 = 1.814 for the height difference.
    Type(*dialog, Dialog::kSlope, QStringLiteral("10"));
    Type(*dialog, Dialog::kZenith, QStringLiteral("90"));
    Type(*dialog, Dialog::kIhTh, QStringLiteral("0.25"));
    Click(*dialog, Dialog::kModeEdH);
    EXPECT_NEAR(GetDouble(Text(*dialog, Dialog::kDistance)), 9.877, 0.001);
    EXPECT_NEAR(GetDouble(Text(*dialog, Dialog::kHeightDiff)), 1.814, 0.001);
    // And back, from the values as the fields show them.
    Type(*dialog, Dialog::kSlope, QString());
    // Both target fields are emptied so that old input cannot pass for a result, while ih-th keeps
    // its 0.25. The way back takes it off again: 1.814 - 0.25 = 1.564, and with 9.877 this gives a
    // slope of 10.0 and a zenith angle of 90 gon.
    Type(*dialog, Dialog::kZenith, QString());
    Click(*dialog, Dialog::kModeDZ);
    EXPECT_NEAR(GetDouble(Text(*dialog, Dialog::kSlope)), 10.0, 0.001);
    // The tolerance is wider than for the lengths because the angle comes from rounded fields: 1
    // mm across a 10 m sight already turns it by about 0.006 gon.
    EXPECT_NEAR(GetDouble(Text(*dialog, Dialog::kZenith)), 90.0, 0.01);
}

TEST_F(KxPolar1DialogTest, LettersInTheHeightDifferenceAreRefusedWithTheMessage)
{
    app.SetMainWnd(&host); // the message boxes need a main window
    // The answer is registered before the click, because the box opens and has to be closed while
    // the click is still being handled.
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    Type(*dialog, KxPointDialog::kRef1, QStringLiteral("S"));
    Type(*dialog, KxPointDialog::kNewName, QStringLiteral("17"));
    Type(*dialog, Dialog::kDistance, QStringLiteral("10"));
    Type(*dialog, Dialog::kDirection, QStringLiteral("50"));
    Type(*dialog, Dialog::kHeightDiff, QStringLiteral("l.5"));
    Click(*dialog, IDOK);
    EXPECT_EQ(dialog->IsResultValid(), 0) << "no point from a height difference read as 0.5";
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, kxw::DataExchange::MsgNumber());
    // Only the refused field is typed again; the other input survived the refusal, and the second
    // OK calculates with it.
    Type(*dialog, Dialog::kHeightDiff, QStringLiteral("1,5"));
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_NEAR(GetDouble(Text(*dialog, KxPointDialog::kResultZ)), 101.5, 1e-9)
        << "a comma is the field's decimal sign";
    // The count is still 1, so the second OK raised no further box.
    EXPECT_EQ(modal.boxes().size(), 1);
    // The host is destroyed before the application, so the application must not keep pointing to
    // it.
    app.SetMainWnd(nullptr);
}
} // namespace kxpolar1dialogtest
