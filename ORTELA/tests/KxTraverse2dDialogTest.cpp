// The position traverse wizard on a real project: the point sequence, both connections filled from the stations'
// directions, the measured values from the observations, the limits, the computation on entry and "Übernehmen"
// storing the new points in one undo step; a traverse known only at its end is reversed on the first page; letters
// in a distance are refused.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsTarget.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage2.h"
#include "traverse/ui/KxTravPage3.h"
#include "traverse/ui/KxTravPage5.h"
#include "ptcalc/ui/KxTolTravBDialog.h"
#include "testsupport/KxUiProbe.h"
#include "traverse/ui/KxTraverse2dDialog.h"
#include "traverse/ui/KxTraverse3dDialog.h"
#include "traverse/ui/KxTravPage6.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace kxtraverse2dtest
{
struct TravPoint
{
    const char* name;
    double east, north;
};
// A - 1 - 2 - E with the orientation targets B (seen from A) and F (seen from E).
const TravPoint kA{"A", 1000, 1000}, k1{"1", 1100, 1050}, k2{"2", 1180, 1010}, kE{"E", 1290, 1080},
    kB{"B", 900, 1200}, kF{"F", 1400, 1300};

double TravBearingTo(const TravPoint& from, const TravPoint& to)
{
    return std::fmod(std::atan2(to.east - from.east, to.north - from.north) * 200 / M_PI + 400, 400);
}

/// Heights of the points in the spatial traverse; the height differences are observed on the legs with distances.
double TravHeight(const TravPoint& p)
{
    return 100 + (p.east - 1000) / 100;
}

KxObsTarget TravTarget(const TravPoint& from, const TravPoint& to, double zero, bool distance)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(to.name);
    t.flags = kxObsDirection | (distance ? kxObsDistance | kxObsHeight : 0u);
    t.hz = std::fmod(TravBearingTo(from, to) - zero + 400, 400);
    t.e = std::hypot(to.east - from.east, to.north - from.north);
    t.dH = TravHeight(to) - TravHeight(from);
    return t;
}

void Press(kxw::Wnd& page, unsigned id)
{
    page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

class KxTraverse2dDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        app.SetSetting(4, KxReports::kLstInit); // the computations' lists overwrite an earlier list file
        for (const TravPoint* p : {&kA, &kE, &kB, &kF})
            kxpointdialogtest::AddPoint(project, p->name, p->east, p->north, TravHeight(*p), 7);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        // The four set-ups with their circles' zeros at 30, 120, 250 and 310 gon.
        AddStation(kA, {TravTarget(kA, kB, 30, false), TravTarget(kA, k1, 30, true)});
        AddStation(k1, {TravTarget(k1, kA, 120, false), TravTarget(k1, k2, 120, true)});
        AddStation(k2, {TravTarget(k2, k1, 250, false), TravTarget(k2, kE, 250, true)});
        AddStation(kE, {TravTarget(kE, k2, 310, false), TravTarget(kE, kF, 310, false)});
        kxtraversetest::StartTask(project, host, "RunTraverseDialog", kind);
        wizard = dynamic_cast<KxTraverse2dDialog*>(host.task);
        spatial = dynamic_cast<KxTraverse3dDialog*>(host.task);
        ASSERT_TRUE(wizard || spatial);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
    }
    void AddStation(const TravPoint& at, const QList<KxObsTarget>& targets)
    {
        ASSERT_TRUE(geo->AddUserStation({QString::fromLatin1(at.name), QString(), targets}, false));
    }
    void TypeSequence(const QStringList& names)
    {
        KxTravPage1& page = wizard ? *wizard->SequencePage() : *spatial->SequencePage();
        for (const QString& name : names) {
            page.SetDlgItemText(KxTravPage1::kName, name);
            Press(page, KxTravPage1::kNext);
        }
    }
    KxPoint3D Stored(const char* name)
    {
        const std::int64_t at = project.GetPointIndex(QString::fromLatin1(name), nullptr);
        return at >= 0 ? project.GetPoint3D(at) : KxPoint3D();
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxTraverse2dDialog* wizard = nullptr;
    KxTraverse3dDialog* spatial = nullptr;
    int kind = 2;
    kxw::test::ModalDriver modal;
};

/// The same project with the spatial wizard.
class KxTraverse3dDialogTest : public KxTraverse2dDialogTest
{
protected:
    void SetUp() override
    {
        kind = 3;
        KxTraverse2dDialogTest::SetUp();
    }
};

TEST_F(KxTraverse2dDialogTest, BothConnectionsFromTheObservationsAndAccept)
{
    TypeSequence({"A", "1", "2", "E"});
    Press(*wizard->SequencePage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    // The start connection: B as target, the reading to 1 as the neighbour's.
    ASSERT_EQ(wizard->StartPage()->List()->GetItemCount(), 1);
    EXPECT_NEAR(wizard->StartPage()->GetOrientation(), 30, 1e-3);
    // With the orientation known, the direction field offers the reading to a typed target.
    KxTravPage2& start = *wizard->StartPage();
    start.ShowWindow(kxm::SW_SHOW);
    start.SetDlgItemText(KxTravPage2::kTarget, QStringLiteral("E"));
    start.GetDlgItem(KxTravPage2::kDirection)->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_NEAR(start.GetDlgItemText(KxTravPage2::kDirection).toDouble(), TravBearingTo(kA, kE) - 30, 1e-3);
    start.SetDlgItemText(KxTravPage2::kTarget, QString());
    start.SetDlgItemText(KxTravPage2::kDirection, QString());
    // While the page is active the view shows its direction to B (middle (950, 1100)) on the oriented circle.
    {
        const QImage directions = kxpointdialogtest::PaintTask(*wizard, 1500, 600, 1300);
        EXPECT_NE(directions.pixel(950, 1300 - 1100), QColor(Qt::white).rgb());
        EXPECT_EQ(directions.pixel(970, 1300 - 1100), QColor(Qt::white).rgb()) << "a line, not a fill";
    }
    Press(*wizard->StartPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 2);
    EXPECT_NEAR(wizard->EndPage()->GetOrientation(), 310, 1e-3);
    Press(*wizard->EndPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 3);
    EXPECT_EQ(wizard->Model().GetTraverseType(nullptr), KxTraverseModel::kBothDirections);

    KxListCtrl* values = wizard->ValuesPage()->List();
    ASSERT_EQ(values->GetItemCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(values->GetItemText(row, 1).isEmpty()) << "angle of row " << row;
    EXPECT_NEAR(values->GetItemText(2, 2).toDouble(), std::hypot(110, 70), 1e-3);
    Press(*wizard->ValuesPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 4);
    // The preview: the leg 2 -> E as measured passes its middle (1235, 1045), the start ray (30 gon) 100 m out.
    const QImage preview = kxpointdialogtest::PaintTask(*wizard, 1500, 600, 1300); // one pixel per metre
    auto inked = [&](double east, double north) { return kxtraversetest::Inked(preview, 1300, east, north); };
    EXPECT_TRUE(inked(1235, 1045));
    // The angle arc at A: 15 pixels (0.3 of the shortest leg is 26.8) from the orientation 30 gon clockwise to the
    // first leg (70.5 gon); at 50 gon it passes (1010.6, 1010.6), not on the far side at 250 gon.
    EXPECT_TRUE(inked(1000 + 15 * std::sin(50 / 63.66197723), 1000 + 15 * std::cos(50 / 63.66197723)));
    EXPECT_FALSE(inked(1000 - 15 * std::sin(50 / 63.66197723), 1000 - 15 * std::cos(50 / 63.66197723)));
    EXPECT_TRUE(inked(1000 + 100 * std::sin(30 / 63.66197723), 1000 + 100 * std::cos(30 / 63.66197723)));
    EXPECT_FALSE(inked(1150, 1150));
    EXPECT_TRUE(wizard->LimitsPage()->GetDlgItemText(KxTravPage4::kHeight).isEmpty()) << "no height limit in 2D";
    // The angular rule opens for the traverse at hand (4 points, 111.803 + 89.443 + 130.384 m); cancelled, the limit stays.
    const QString angular = wizard->LimitsPage()->GetDlgItemText(KxTravPage4::kAngular);
    modal.onModal(KxTolTravBDialog::kTemplateId, [](kxw::test::UiProbe& rule) {
        EXPECT_EQ(rule.caption(), QStringLiteral("Zulässiger Winkelfehler"));
        EXPECT_EQ(rule.text(23404), QStringLiteral("331.630"));
        rule.click(IDCANCEL);
    });
    Press(*wizard->LimitsPage(), KxTravPage4::kAngularRule);
    EXPECT_EQ(wizard->LimitsPage()->GetDlgItemText(KxTravPage4::kAngular), angular);
    Press(*wizard->LimitsPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 5);

    KxTravPage5& computation = *wizard->ComputationPage();
    ASSERT_EQ(computation.IsComputed(), 1);
    const QString result = computation.GetDlgItemText(KxTravPage5::kResult);
    EXPECT_TRUE(result.startsWith(QStringLiteral("Polygonzug: Beidseitig angeschlossen"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("Winkelabschlussfehler fB = "))) << result.toStdString();
    // Back on the measured values, a corrected distance stays: the list is refilled only after the points or a
    // connection changed.
    values->SetItemText(1, 2, QStringLiteral("94.443"));
    ASSERT_EQ(wizard->GotoPage(3), 1);
    EXPECT_EQ(values->GetItemText(1, 2), QStringLiteral("94.443"));
    values->SetItemText(1, 2, QString::number(std::hypot(80, 40), 'f', 4));
    Press(*wizard->ValuesPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 4);
    Press(*wizard->LimitsPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 5);
    ASSERT_EQ(computation.IsComputed(), 1);
    const std::int64_t before = project.GetPointCount();
    Press(computation, IDOK);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    wizard = nullptr;
    ASSERT_EQ(project.GetPointCount(), before + 2);
    // The readings pass through texts of the program's angle decimals: a tenth of a millimetre here.
    EXPECT_LT(Stored("1").DistTo(k1.east, k1.north), 1e-3);
    EXPECT_LT(Stored("2").DistTo(k2.east, k2.north), 1e-3);
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), before);
}

TEST_F(KxTraverse2dDialogTest, KnownOnlyAtTheEndIsReversed)
{
    modal.onBox(u"Die Punktfolge des Polygonzuges wurde umgekehrt.", 1);
    TypeSequence({"2", "1", "A"});
    Press(*wizard->SequencePage(), IDOK);
    EXPECT_EQ(wizard->GetPageIndex(), 0) << "confirmed again after the reversal";
    EXPECT_EQ(wizard->SequencePage()->Rows(), (QStringList{"A", "1", "2", ""}));
    Press(*wizard->SequencePage(), IDOK);
    EXPECT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_EQ(wizard->Model().GetTraverseType(nullptr), KxTraverseModel::kOpen);
}

TEST_F(KxTraverse2dDialogTest, OpenTraverseNeedsTheStartOrientation)
{
    TypeSequence({"A", "1", "2"});
    Press(*wizard->SequencePage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    modal.onBox(u"Ein toter Polygonzug muss im Anfangspunkt orientiert werden.", 1);
    wizard->StartPage()->CheckDlgButton(KxTravPage2::kOption, 0);
    Press(*wizard->StartPage(), KxTravPage2::kOption);
    Press(*wizard->StartPage(), IDOK);
    EXPECT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_EQ(modal.boxes().size(), 1);
}
TEST_F(KxTraverse2dDialogTest, LettersInADistanceAreRefusedAndTheLegKeepsItsValue)
{
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 2);
    TypeSequence({"A", "1", "2", "E"});
    Press(*wizard->SequencePage(), IDOK);
    Press(*wizard->StartPage(), IDOK);
    Press(*wizard->EndPage(), IDOK);
    ASSERT_EQ(wizard->GetPageIndex(), 3);
    kxtraversetest::ExpectLettersRefusedOnLegs(*wizard, *wizard->ValuesPage(), *wizard->ValuesPage()->List(),
                                               KxTravPage3::kDistance, 2, modal);
}

TEST_F(KxTraverse3dDialogTest, PositionsAndHeightsStoredWithTheirStations)
{
    TypeSequence({"A", "1", "2", "E"});
    Press(*spatial->SequencePage(), IDOK);
    Press(*spatial->StartPage(), IDOK);
    Press(*spatial->EndPage(), IDOK);
    Press(*spatial->ValuesPage(), IDOK);
    ASSERT_EQ(spatial->GetPageIndex(), 4);
    // The distances come from the measured values and cannot be edited here.
    KxListCtrl* legs = spatial->HeightPage()->List();
    ASSERT_EQ(legs->GetItemCount(), 4);
    EXPECT_NEAR(legs->GetItemText(0, 1).toDouble(), 1, 1e-9);
    EXPECT_NEAR(legs->GetItemText(2, 2).toDouble(), std::hypot(110, 70), 1e-3);
    EXPECT_FALSE(spatial->HeightPage()->GetDlgItem(KxTravPage6::kDistance)->IsWindowEnabled());
    Press(*spatial->HeightPage(), IDOK);
    // 4 points over 331.6 m, levelled: 0.006 + 0.0002 * sqrt(0.3316) m.
    EXPECT_EQ(spatial->LimitsPage()->GetDlgItemText(KxTravPage4::kHeight), QStringLiteral("0.0061 m"));
    Press(*spatial->LimitsPage(), IDOK);
    ASSERT_EQ(spatial->GetPageIndex(), 6);
    ASSERT_EQ(spatial->ComputationPage()->IsComputed(), 1);
    Press(*spatial->ComputationPage(), IDOK);
    EXPECT_EQ(host.task, nullptr);
    spatial = nullptr;
    EXPECT_LT(Stored("1").DistTo(k1.east, k1.north), 1e-3);
    EXPECT_NEAR(Stored("1").z, TravHeight(k1), 1e-9);
    EXPECT_NEAR(Stored("2").z, TravHeight(k2), 1e-9);
}
} // namespace kxtraverse2dtest
