// The GNSS traverse wizard on a real project, its baselines from a stand-in of the network: the point sequence with
// the choice of what is computed and the check that every leg has a baseline, the vectors filled and computed on
// entry, the misclosures shown, and the accepted points. The chain is the one of the GNSS list test (checked by hand):
// G0 (100, 200, 50), two legs of 500 m north rising 1 m, G2 given at (100.05, 1200, 52.02): G1 at (100.025, 700.000,
// 51.010), fy 0.0500 m, fh 0.0200 m.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "traverse/ui/KxGpsTraverseDialog.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage8.h"
#include "traverse/ui/KxTravPage9.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxgpstraversedlgtest
{
using kxtraversetest::Press;

// Drives the wizard from the point sequence over the vectors to the computation by pressing IDOK
// on each page, and reads the result from the model, the controls and the project. The fixture
// gives the project two known end points and answers the wizard's questions for baselines from the
// list of legs, which a test may shorten before it leaves the first page. A page index that stays
// at 0 means the sequence was refused.
class KxGpsTraverseDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        app.SetSetting(4, KxReports::kLstInit); // the computation's list overwrites an earlier list file
        // Only the two ends exist at the start. G1 is absent, so finding it later shows that the
        // wizard stored it.
        kxpointdialogtest::AddPoint(project, "G0", 100, 200, 50, 7);
        kxpointdialogtest::AddPoint(project, "G2", 100.05, 1200, 52.02, 7);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        wizard = new KxGpsTraverseDialog(&host, &project, geo);
        host.task = wizard;
        // The lambda reads the list of legs through this at the time of the call, so a leg that a
        // test removes after SetUp is already missing when the wizard asks. A leg is found only in
        // the direction in which it is written, "G0>G1" and not "G1>G0".
        wizard->Model().SetBaselineSource([this](const QString& from, const QString& to, double c[3]) {
            if (!legs.contains(from + u'>' + to))
                return false;
            c[0] = 0;
            c[1] = 500;
            c[2] = 1;
            return true;
        });
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        // The host is destroyed before the application, being declared after it, so the
        // application must drop its pointer here.
        app.SetMainWnd(nullptr);
    }
    void TypeSequence(const QStringList& names) { kxtraversetest::TypeSequence(*wizard->SequencePage(), names); }
    void ChooseKind(int index)
    {
        // The index counts from 0 while the model's kind is one higher in the cases tested: entry
        // 0 gives kind 1, entry 2 gives kind 3.
        wizard->SequencePage()->GetDlgItemAs<kxw::ComboBox>(int(KxTravPage1::kKind))->SetCurSel(index);
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxGpsTraverseDialog* wizard = nullptr;
    QStringList legs{QStringLiteral("G0>G1"), QStringLiteral("G1>G2")};
    kxw::test::ModalDriver modal;
};

TEST_F(KxGpsTraverseDialogTest, ChainComputedOnTheVectorsPageAndStored)
{
    auto* kind = wizard->SequencePage()->GetDlgItemAs<kxw::ComboBox>(int(KxTravPage1::kKind));
    ASSERT_NE(kind, nullptr);
    // A hidden choice counts as an error only if its page is visible itself; on a page not shown,
    // no control is visible.
    EXPECT_TRUE(kind->IsWindowVisible() || !wizard->SequencePage()->IsWindowVisible());
    EXPECT_EQ(kind->GetCurSel(), 2) << "the project has points with position and height";
    TypeSequence({"G0", "G1", "G2"});
    Press(*wizard->SequencePage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_EQ(wizard->Model().GetKind(), 3);

    KxListCtrl* vectors = wizard->VectorPage()->List();
    ASSERT_NE(vectors, nullptr);
    ASSERT_EQ(vectors->GetItemCount(), 3);
    EXPECT_NEAR(vectors->GetItemText(0, 2).toDouble(), 500, 1e-9);
    EXPECT_TRUE(vectors->GetItemText(2, 1).isEmpty()) << "the last point has no leg";
    // Nothing has been pressed on the vectors page yet, so a result at this point can only come
    // from entering it.
    ASSERT_EQ(wizard->Model().GetMisclosures(nullptr), 1) << "computed on entry";
    Press(*wizard->VectorPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 2);
    const QString result = wizard->ComputationPage()->GetDlgItemText(KxTravPage9::kResult);
    EXPECT_TRUE(result.startsWith(QStringLiteral("GNSS-Zug (Einrechnungszug)"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("fy = 0.0500 m"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("fh = 0.0200 m"))) << result.toStdString();

    Press(*wizard->ComputationPage(), IDOK);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    // The wizard's task is over, so the pointer is cleared and the rest of the test works on the
    // project alone.
    wizard = nullptr;
    const std::int64_t g1 = project.GetPointIndex(QStringLiteral("G1"), nullptr);
    ASSERT_GE(g1, 0);
    double x = 0, y = 0, z = 0;
    project.GetPointArray()->GetPoint(g1, &x, &y, &z);
    // The chain ends at 100 east and 52 height, 0.05 and 0.02 short of G2. G1 lies halfway and
    // takes half of each: 100 + 0.025 and 51 + 0.010. North closes exactly, 200 + 500 + 500 =
    // 1200, so 700 stays.
    EXPECT_NEAR(x, 100.025, 1e-6);
    EXPECT_NEAR(y, 700, 1e-6);
    EXPECT_NEAR(z, 51.010, 1e-6);
}

TEST_F(KxGpsTraverseDialogTest, LegWithoutBaselineIsRefused)
{
    legs.removeAll(QStringLiteral("G1>G2"));
    TypeSequence({"G0", "G1", "G2"});
    // The answer is set up before the press, because the message box is modal and appears while
    // Press is still running.
    modal.onBox(u"Zwischen den Punkten G1 und G2 wurde keine GNSS-Basislinie gefunden.", 1);
    Press(*wizard->SequencePage(), IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(wizard->GetPageIndex(), 0);
    // Rows count from 0, so row 2 is G2, the end of the leg that has no baseline.
    EXPECT_EQ(wizard->SequencePage()->List()->GetCurSel(), 2) << "the second point's row";
}

TEST_F(KxGpsTraverseDialogTest, HeightsOnlyComputesNoPositions)
{
    ChooseKind(0);
    TypeSequence({"G0", "G1", "G2"});
    Press(*wizard->SequencePage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_EQ(wizard->Model().GetKind(), 1);
    ASSERT_EQ(wizard->Model().GetMisclosures(nullptr), 1);
    EXPECT_EQ(wizard->Model().Points().given[1], 4) << "a height, no position";
    // The legs run due north, so a drawn chain would be an upright line; the loop reads one pixel
    // column at every 50th row and expects the white background.
    const QImage preview = kxpointdialogtest::PaintTask(*wizard, 400, 1200, 1300);
    for (int y = 0; y < preview.height(); y += 50)
        EXPECT_EQ(preview.pixel(100, y), QColor(Qt::white).rgb()) << "no chain drawn for heights only, row " << y;
}
} // namespace kxgpstraversedlgtest
