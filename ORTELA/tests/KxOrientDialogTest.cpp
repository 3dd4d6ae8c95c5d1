// The station orientation dialog on a real project: rows added with ">>" and the outlier unticked beyond 10 σ, the
// computation without the test, a listed target replaced by a new direction, the refused target, clicked points, the
// stored directions taken at the start, and the oriented rays drawn.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsTarget.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "traverse/ui/KxOrientDialog.h"

#include <QFile>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace kxorientdialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Focus;
using kxpointdialogtest::Type;

/// Targets seen from S at the origin; the circle's zero points to 50 gon.
struct OrientTarget
{
    const char* name;
    double east, north;
};
const OrientTarget kOrientTargets[] = {{"Z1", 100, 50}, {"Z2", -80, 120}, {"Z3", 30, -150}, {"Z4", 0, 200}};

double OrientDirection(const OrientTarget& t)
{
    return std::fmod(std::atan2(t.east, t.north) * 63.66197723 - 50 + 800, 400);
}

class KxOrientDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        app.SetMainWnd(&host); // the message boxes need a main window
        kxpointdialogtest::AddPoint(project, "S", 0, 0, 0, 3);
        for (const OrientTarget& t : kOrientTargets)
            kxpointdialogtest::AddPoint(project, t.name, t.east, t.north, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
    }

    void Start()
    {
        dialog = dynamic_cast<KxOrientDialog*>(kxtraversetest::StartTask(
            project, host, "RunOrientDialog", 0, project.GetPointIndex(QStringLiteral("S"), nullptr)));
        ASSERT_NE(dialog, nullptr);
    }
    /// Types the target with its direction (off by `error` gon) and presses ">>".
    void Add(const OrientTarget& t, double error)
    {
        Type(*dialog, KxOrientDialog::kTarget, QString::fromLatin1(t.name));
        Type(*dialog, KxOrientDialog::kDirection, KxHexEdit::GonToUser(OrientDirection(t) + error, 6, 0));
        Click(*dialog, IDOK);
    }
    QList<int> Ticks() const
    {
        QList<int> ticks;
        for (int row = 0; row < dialog->List()->GetItemCount(); ++row)
            ticks.append(dialog->List()->GetCheck(row));
        return ticks;
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxOrientDialog* dialog = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxOrientDialogTest, OutlierUntickedWhenAddedNotByCalculating)
{
    Start();
    EXPECT_EQ(dialog->GetWindowText(), QStringLiteral("Abriss auf S"));
    Add(kOrientTargets[0], 0.001);
    Add(kOrientTargets[1], 0);
    Add(kOrientTargets[2], 0);
    EXPECT_EQ(Ticks(), (QList<int>{1, 1, 1}));
    EXPECT_NEAR(dialog->GetOrientation(), 50, 0.001);
    Add(kOrientTargets[3], 0.1); // 0.1 gon at 200 m, σ = 0.00105 gon
    EXPECT_EQ(Ticks(), (QList<int>{1, 1, 1, 0}));
    EXPECT_EQ(dialog->List()->GetCurSel(), 3) << "the unticked row is selected";
    EXPECT_NEAR(dialog->GetOrientation(), 50, 0.001);
    EXPECT_FALSE(dialog->GetDlgItemText(KxOrientDialog::kSigma).isEmpty());
    // Ticked again by hand, "Berechnen" computes without the test and unticks nothing.
    dialog->List()->SetCheck(3, 1);
    Click(*dialog, KxOrientDialog::kCalculate);
    EXPECT_EQ(Ticks(), (QList<int>{1, 1, 1, 1}));
    EXPECT_GT(std::fabs(dialog->GetOrientation() - 50), 0.005);
    // The residual and the lateral offset of the outlier in its row.
    EXPECT_NEAR(KxHexEdit::UserToGon(dialog->List()->GetItemText(3, 3)), -0.1 + (dialog->GetOrientation() - 50) * -1,
                0.0001);
}

TEST_F(KxOrientDialogTest, ReportListsTheRowsWithTheOrientation)
{
    app.SetSetting(4, KxReports::kLstInit); // a new list file
    Start();
    for (const OrientTarget& t : kOrientTargets)
        Add(t, 0);
    Click(*dialog, KxOrientDialog::kReport);
    KxReports& reports = *app.GetReports(1);
    const QString path = reports.GetListName();
    reports.CloseFiles();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString list = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(list.contains(QStringLiteral("Abriss auf S"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Orientierung  50.00000"))) << list.toStdString();
    for (const OrientTarget& t : kOrientTargets)
        EXPECT_TRUE(list.contains(QStringLiteral("\n  %1 ").arg(QString::fromLatin1(t.name)))) << t.name;
}

TEST_F(KxOrientDialogTest, ChangedDirectionReplacesItsRow)
{
    Start();
    Add(kOrientTargets[0], 0);
    Add(kOrientTargets[1], 0);
    dialog->List()->SetCurSel(0);
    Add(kOrientTargets[0], 0.002);
    ASSERT_EQ(dialog->List()->GetItemCount(), 2);
    EXPECT_EQ(dialog->List()->GetItemText(0, 0), QStringLiteral("Z1"));
    EXPECT_NEAR(KxHexEdit::UserToGon(dialog->List()->GetItemText(0, 1)), OrientDirection(kOrientTargets[0]) + 0.002,
                1e-6);
    // The row after the replaced one is shown for editing.
    EXPECT_EQ(dialog->GetDlgItemText(KxOrientDialog::kTarget), QStringLiteral("Z2"));
    Click(*dialog, KxOrientDialog::kDeleteRow);
    EXPECT_EQ(dialog->List()->GetItemCount(), 1);
}

TEST_F(KxOrientDialogTest, UnknownTargetIsRefusedWithItsMessage)
{
    Start();
    modal.onBox(u"Zielpunkt wurde nicht gefunden.", 1);
    Type(*dialog, KxOrientDialog::kTarget, QStringLiteral("NOPE"));
    Type(*dialog, KxOrientDialog::kDirection, QStringLiteral("12.5"));
    Click(*dialog, IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(dialog->List()->GetItemCount(), 0);
    EXPECT_EQ(dialog->GetOrientation(), KxStationOrientation::kNone);
    EXPECT_TRUE(dialog->GetDlgItemText(KxOrientDialog::kOrientation).isEmpty());
}

TEST_F(KxOrientDialogTest, CalculateTakesTheTypedLineIntoAnEmptyList)
{
    Start();
    Type(*dialog, KxOrientDialog::kTarget, QStringLiteral("Z1"));
    Type(*dialog, KxOrientDialog::kDirection, KxHexEdit::GonToUser(OrientDirection(kOrientTargets[0]), 6, 0));
    Click(*dialog, KxOrientDialog::kCalculate);
    ASSERT_EQ(dialog->List()->GetItemCount(), 1);
    EXPECT_NEAR(dialog->GetOrientation(), 50, 1e-5);
}

TEST_F(KxOrientDialogTest, ClickedPointsAndStoredDirections)
{
    KxObsStationRecord station{QStringLiteral("S"), QString(), {}};
    for (int k = 0; k < 2; ++k) {
        KxObsTarget t;
        t.name = QString::fromLatin1(kOrientTargets[k].name);
        t.flags = kxObsDirection;
        t.hz = OrientDirection(kOrientTargets[k]);
        t.sigmaHz = 0.0003;
        station.targets.append(t);
    }
    ASSERT_TRUE(geo->AddUserStation(station, false));
    Start();
    ASSERT_EQ(dialog->List()->GetItemCount(), 2) << "the stored directions";
    EXPECT_NEAR(dialog->GetOrientation(), 50, 1e-4); // read back as texts with the program's angle decimals

    Focus(*dialog, KxOrientDialog::kTarget);
    EXPECT_EQ(dialog->CatchPoint(project.GetPointIndex(QStringLiteral("S"), nullptr)), 0) << "the station";
    EXPECT_EQ(dialog->CatchPoint(project.GetPointIndex(QStringLiteral("Z1"), nullptr)), 0) << "listed already";
    Focus(*dialog, KxOrientDialog::kTarget);
    EXPECT_EQ(dialog->CatchPoint(project.GetPointIndex(QStringLiteral("Z3"), nullptr)), 1);
    EXPECT_EQ(dialog->GetDlgItemText(KxOrientDialog::kTarget), QStringLiteral("Z3"));
    // With an orientation, the direction field offers the direction to the target.
    Focus(*dialog, KxOrientDialog::kDirection);
    EXPECT_NEAR(KxHexEdit::UserToGon(dialog->GetDlgItemText(KxOrientDialog::kDirection)),
                OrientDirection(kOrientTargets[2]), 1e-4);

    // The oriented rays end on their targets: the ray to Z1 at (100, 50) passes (50, 25), at one pixel per metre;
    // nothing is drawn beyond the target.
    const QImage image = kxpointdialogtest::PaintTask(*dialog, 260, 260, 210);
    auto inked = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixel(x + dx, y + dy) != QColor(Qt::white).rgb())
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(50, 210 - 25));
    EXPECT_FALSE(inked(150, 210 - 75));
}
} // namespace kxorientdialogtest
