// The position traverse wizard on a ring: the sequence A - 1 - 2 - A starts and ends on the one known point, which
// orients both ends with the same target; the measured values come from the project's set-ups, the computation
// closes the ring and "Übernehmen" stores the two new points; the shortest ring, A - 1 - A, is a sequence too.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsTarget.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "traverse/KxTraverseModel.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage2.h"
#include "traverse/ui/KxTravPage5.h"
#include "traverse/ui/KxTraverse2dDialog.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace kxtraverseringtest
{
struct RingPoint
{
    const char* name;
    double east, north;
};
// The ring A - 1 - 2 - A, oriented at A on B.
const RingPoint kRingA{"A", 1000, 1000}, kRing1{"1", 1100, 1050}, kRing2{"2", 1040, 1160}, kRingB{"B", 900, 1200};

double RingBearing(const RingPoint& from, const RingPoint& to)
{
    return std::fmod(std::atan2(to.east - from.east, to.north - from.north) * 200 / M_PI + 400, 400);
}

KxObsTarget RingTarget(const RingPoint& from, const RingPoint& to, double zero, bool distance)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(to.name);
    t.flags = kxObsDirection | (distance ? kxObsDistance : 0u);
    t.hz = std::fmod(RingBearing(from, to) - zero + 400, 400);
    t.e = std::hypot(to.east - from.east, to.north - from.north);
    return t;
}

class KxTraverseRingWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        app.SetSetting(4, KxReports::kLstInit); // the computations' lists overwrite an earlier list file
        for (const RingPoint* p : {&kRingA, &kRingB})
            kxpointdialogtest::AddPoint(project, p->name, p->east, p->north, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        // The set-ups with their circles' zeros at 30, 120 and 250 gon; A sees B, 1 and 2.
        AddStation(kRingA, {RingTarget(kRingA, kRingB, 30, false), RingTarget(kRingA, kRing1, 30, true),
                            RingTarget(kRingA, kRing2, 30, true)});
        AddStation(kRing1, {RingTarget(kRing1, kRingA, 120, true), RingTarget(kRing1, kRing2, 120, true)});
        AddStation(kRing2, {RingTarget(kRing2, kRing1, 250, true), RingTarget(kRing2, kRingA, 250, true)});
        kxtraversetest::StartTask(project, host, "RunTraverseDialog", 2);
        wizard = dynamic_cast<KxTraverse2dDialog*>(host.task);
        ASSERT_NE(wizard, nullptr);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
    }
    void AddStation(const RingPoint& at, const QList<KxObsTarget>& targets)
    {
        ASSERT_TRUE(geo->AddUserStation({QString::fromLatin1(at.name), QString(), targets}, false));
    }
    KxPoint3D Stored(const char* name)
    {
        const std::int64_t at = project.GetPointIndex(QString::fromLatin1(name), nullptr);
        return at >= 0 ? project.GetPoint3D(at) : KxPoint3D(1e100, 1e100, 0);
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxTraverse2dDialog* wizard = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxTraverseRingWizardTest, RingClosedOnItsStartAndStored)
{
    kxtraversetest::TypeSequence(*wizard->SequencePage(), {"A", "1", "2", "A"});
    kxtraversetest::Press(*wizard->SequencePage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_EQ(wizard->Model().GetTraverseType(nullptr), KxTraverseModel::kRing);
    kxtraversetest::Press(*wizard->StartPage(), IDOK);
    ASSERT_GE(wizard->GetPageIndex(), 2);
    while (wizard->GetPageIndex() < 5) {
        const int page = wizard->GetPageIndex();
        kxtraversetest::Press(*wizard->GetPage(page), IDOK);
        ASSERT_GT(wizard->GetPageIndex(), page) << "page " << page << " confirmed";
    }
    KxTravPage5& computation = *wizard->ComputationPage();
    ASSERT_EQ(computation.IsComputed(), 1);
    const QString result = computation.GetDlgItemText(KxTravPage5::kResult);
    EXPECT_TRUE(result.contains(QStringLiteral("Winkelabschlussfehler fB = 0.0000 gon"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("fs = 0.000"))) << result.toStdString();
    const std::int64_t before = project.GetPointCount();
    kxtraversetest::Press(computation, IDOK);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    wizard = nullptr;
    ASSERT_EQ(project.GetPointCount(), before + 2);
    // The readings pass through texts of the program's angle decimals: a tenth of a millimetre here.
    EXPECT_LT(Stored("1").DistTo(kRing1.east, kRing1.north), 1e-3);
    EXPECT_LT(Stored("2").DistTo(kRing2.east, kRing2.north), 1e-3);
}

TEST_F(KxTraverseRingWizardTest, RingEndNeedsTheReadingToItsLastLeg)
{
    kxtraversetest::TypeSequence(*wizard->SequencePage(), {"A", "1", "2", "A"});
    kxtraversetest::Press(*wizard->SequencePage(), IDOK);
    kxtraversetest::Press(*wizard->StartPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 2);
    KxTravPage2& end = *wizard->EndPage();
    // The end page offers A's reading to 2, not the start's reading to 1.
    EXPECT_NEAR(end.GetDlgItemText(KxTravPage2::kNeighbourReading).toDouble(),
                std::fmod(RingBearing(kRingA, kRing2) - 30 + 400, 400), 1e-3);
    end.SetDlgItemText(KxTravPage2::kNeighbourReading, QString());
    modal.onBox(u"Bitte geben Sie noch die Richtung zum Polygonpunkt 2 ein.", 1);
    kxtraversetest::Press(end, IDOK);
    EXPECT_EQ(wizard->GetPageIndex(), 2) << "the page stays";
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxTraverseRingWizardTest, ThreeNamesWithTheFirstAgainAreARing)
{
    kxtraversetest::TypeSequence(*wizard->SequencePage(), {"A", "1", "A"});
    kxtraversetest::Press(*wizard->SequencePage(), IDOK);
    EXPECT_EQ(wizard->GetPageIndex(), 1) << "accepted";
    EXPECT_TRUE(modal.boxes().empty());
    EXPECT_EQ(wizard->Model().GetPointCount(), 3);
    EXPECT_EQ(wizard->Model().GetTraverseType(nullptr), KxTraverseModel::kRing);
}
} // namespace kxtraverseringtest
