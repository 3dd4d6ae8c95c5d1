// The resection task dialog on a real project: the station from three typed directions, all three directions taken
// from a stored station of the new name, the same station whatever the order of the points and the danger circle
// said through the dialog's feedback, and the take-over with a user station that leaves the name alone.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "platform/KxIds.h"
#include "ptcalc/ui/KxResectionDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace kxresectiondialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;
using Dialog = KxResectionDialog;

class KxResectionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        // Seen from the origin: A at 0 gon, B at 100 gon, C at 200 gon.
        kxpointdialogtest::AddPoint(project, "A", 0, 10, 0, 3);
        kxpointdialogtest::AddPoint(project, "B", 10, 0, 0, 3);
        kxpointdialogtest::AddPoint(project, "C", 0, -10, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        dialog = dynamic_cast<KxResectionDialog*>(kxpointdialogtest::StartDialog(project, host, "RunResectionDialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->CheckDlgButton(KxPointDialog::kReport, 0);
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    /// The directions of a station at the origin whose circle is turned by 20 gon; empty texts leave them empty.
    void TypeExample(bool directions)
    {
        const char* names[3] = {"A", "B", "C"};
        const char* readings[3] = {"20", "120", "220"};
        for (unsigned k = 0; k < 3; ++k) {
            Type(*dialog, KxPointDialog::kRef1 + k, QString::fromLatin1(names[k]));
            Type(*dialog, Dialog::kDirection1 + k, directions ? QString::fromLatin1(readings[k]) : QString());
        }
        Type(*dialog, KxPointDialog::kNewName, QStringLiteral("S"));
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxResectionDialog* dialog = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxResectionDialogTest, TheStationFromTypedOrFromStoredDirections)
{
    TypeExample(true);
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_LT(dialog->LastResult().point.DistTo(0, 0), 1e-6);

    KxRecordingFeedback feedback;
    QList<KxObsTarget> targets;
    const char* names[3] = {"A", "B", "C"};
    for (int k = 0; k < 3; ++k) {
        KxObsTarget t;
        t.name = QString::fromLatin1(names[k]);
        t.flags = kxObsDirection;
        t.hz = 20 + 100 * k;
        t.sigmaHz = 0.0003;
        targets.append(t);
    }
    ASSERT_EQ(geo->GetObsData(1)->AddStation({QStringLiteral("S"), QString(), targets}, true, feedback), 1);
    TypeExample(false);
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_LT(dialog->LastResult().point.DistTo(0, 0), 1e-6);
    EXPECT_NEAR(GetDouble(Text(*dialog, Dialog::kDirection1 + 1)), 120.0, 1e-9) << "the stored direction is shown";
}

TEST_F(KxResectionDialogTest, DirectionsInDegreesInEachDegreeFormat)
{
    // The readings 20, 120 and 220 gon as 18°, 108° and 198° in the three degree formats.
    struct Case
    {
        int format;
        const char* readings[3];
    } const cases[] = {
        {1, {"18°", "108°", "198°"}},
        {2, {"18°00'", "108°00'", "198°00'"}},
        {3, {"18°00'00\"", "108°00'00\"", "198°00'00\""}},
    };
    kxpointdialogtest::DegreesScope degrees(app, 1);
    for (const Case& c : cases) {
        kxpointdialogtest::EndDialog(host);
        degrees.SetFormat(c.format);
        dialog = dynamic_cast<KxResectionDialog*>(kxpointdialogtest::StartDialog(project, host, "RunResectionDialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->CheckDlgButton(KxPointDialog::kReport, 0);
        TypeExample(false);
        for (unsigned k = 0; k < 3; ++k)
            Type(*dialog, Dialog::kDirection1 + k, QString::fromUtf8(c.readings[k]));
        Click(*dialog, IDOK);
        ASSERT_EQ(dialog->IsResultValid(), 1) << c.format;
        EXPECT_LT(dialog->LastResult().point.DistTo(0, 0), 1e-6) << c.format;
        EXPECT_NEAR(kxpointdialogtest::AngleOf(*dialog, Dialog::kDirection1 + 2, 2), 220.0, 1e-9) << c.format;
    }
    // Keyed in degrees, minutes and seconds ("." moves on to the minutes): 18°00'36" is 18.01°; the turn moves the
    // station.
    kxpointdialogtest::TypeKeys(*dialog, Dialog::kDirection1, QStringLiteral("18.0036"));
    EXPECT_NEAR(kxpointdialogtest::AngleOf(*dialog, Dialog::kDirection1, 2), 18.01 / 0.9, 1e-9);
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_GT(dialog->LastResult().point.DistTo(0, 0), 1e-4);
}

TEST_F(KxResectionDialogTest, TakeOverStoresTheStationAndKeepsTheName)
{
    TypeExample(true);
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    Click(*dialog, KxPointDialog::kTakeOver);
    const std::int64_t added = project.GetPointIndex(QStringLiteral("S"), nullptr);
    ASSERT_GE(added, 0);
    EXPECT_LT(project.GetPoint3D(added).DistTo(0, 0), 1e-6);
    ASSERT_EQ(geo->GetStationCount(2), 1);
    EXPECT_EQ(geo->GetStation(0, 2)->targets, 3);
    EXPECT_EQ(Text(*dialog, KxPointDialog::kNewName), QStringLiteral("S")) << "the name is not advanced";
}

TEST_F(KxResectionDialogTest, EveryOrderOfThePointsGivesTheStationAndTheDangerCircleIsSaid)
{
    // A and C lie on either side of the origin: typed next to each other their directions are 200 gon apart.
    KxRecordingFeedback feedback;
    dialog->SetFeedback(feedback);
    const char* names[3] = {"A", "B", "C"};
    const auto typeOrder = [&](const int* order, const char* const* readings) {
        for (unsigned k = 0; k < 3; ++k) {
            Type(*dialog, KxPointDialog::kRef1 + k, QString::fromLatin1(names[order[k]]));
            Type(*dialog, Dialog::kDirection1 + k, QString::fromLatin1(readings[order[k]]));
        }
        Type(*dialog, KxPointDialog::kNewName, QStringLiteral("S"));
        Click(*dialog, IDOK);
    };
    const char* origin[3] = {"20", "120", "220"};
    int order[3] = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << "order " << order[0] << order[1] << order[2]);
        typeOrder(order, origin);
        ASSERT_EQ(dialog->IsResultValid(), 1);
        EXPECT_LT(dialog->LastResult().point.DistTo(0, 0), 1e-6);
    } while (std::next_permutation(order, order + 3));
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // Seen from (-10, 0) on the circle through A, B and C: 50, 100 and 150 gon.
    const char* onTheCircle[3] = {"50", "100", "150"};
    typeOrder(order, onTheCircle);
    EXPECT_EQ(dialog->IsResultValid(), 0);
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral("Schleifender Schnitt wird nicht als Lösung angeboten.")});
}
} // namespace kxresectiondialogtest
