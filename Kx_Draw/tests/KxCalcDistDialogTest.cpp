// The distance and bearing click tool: hidden, prompting for the start and end point; two clicks give distance and
// bearing (world metres, gon in the user's unit), heights of symbols give the height difference and gradient, a
// symbol of height 0 none; a click on the start point is ignored; a click freezes the reading, a right click
// unfreezes it and a second one ends the task; profile sheets read the horizontal distance and height difference.
// Bearings: python3, (atan2(dx, dy) * 200 / pi) mod 400, e.g. dx -3, dy -4 gives 240.9665529398 gon.

#include "measure/ui/KxCalcDistDialog.h"

#include "KxDatumTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxPoint.h"
#include "testsupport/KxTaskEndHost.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxcalcdistdialogtest
{
using D = KxCalcDistDialog;

class KxCalcDistDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        host.Create(new QWidget);
    }
    void TearDown() override
    {
        task.reset();
        QCoreApplication::processEvents();
        KxPlanViewTest::TearDown();
    }
    D* Start(unsigned type = kSheetSitePlan)
    {
        sheet = AddSheet(QStringLiteral("A"), type);
        return StartOn(sheet);
    }
    D* StartOn(KxDrawSheet* target)
    {
        sheet = target;
        std::unique_ptr<KxDrawDialog> started = D::Start(&host, sheet);
        task.reset(dynamic_cast<D*>(started.release()));
        return task.get();
    }
    /// A left press at the world point (metres) with the height the view hands over.
    void ClickAt(double e, double n, double z = 0.0, tagDRAWDESC* element = nullptr, int flags = 1)
    {
        const KxPoint p = sheet->UtmToPlan(e, n);
        task->CatchCoords(p.x, p.y, 0.01, flags, nullptr, z, element);
    }
    tagDRAWDESC* SymbolAt(double e, double n, double z)
    {
        const KxPoint p = sheet->UtmToPlan(e, n);
        tagDRAWDESC* symbol = KxDrawBase::AllocElement(kDrawSymbol, 0);
        double* d = KxDrawDesc::Slots(symbol);
        d[0] = p.x;
        d[1] = p.y;
        d[2] = z;
        d[3] = 1.0;
        symbol->pLayer = kxviewtest::ViewLayer(sheet);
        sheet->AddElement(symbol, 0);
        return symbol;
    }
    static QString Bearing(double gon) { return KxHexEdit::GonToUser(gon, 4, 1); }

    KxTaskEndHost host;
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxCalcDistDialogTest, TwoClicksThreeMetresApartReadDistanceAndBearing)
{
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(task->IsTaskVisible(), 0);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Startpunkt anklicken"));
    ClickAt(10.0, 20.0);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Endpunkt anklicken"));
    ClickAt(13.0, 20.0);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Strecke: 3.000 m, RiWi: ") + Bearing(100.0));
    ClickAt(7.0, 16.0);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Strecke: 5.000 m, RiWi: ") + Bearing(240.9665529398));
    EXPECT_EQ(task->GetClickCount(), 3);
    KxPoint snap;
    ASSERT_EQ(task->GetOrthoSnapPt(&snap), 1);
    EXPECT_EQ(snap, sheet->UtmToPlan(10.0, 20.0)) << "orthogonal snapping refers to the start point";
}

TEST_F(KxCalcDistDialogTest, HeightsOfSymbolsGiveHeightDifferenceAndGradientAHeightOfZeroNone)
{
    ASSERT_NE(Start(), nullptr);
    tagDRAWDESC* high = SymbolAt(13.0, 24.0, 12.5);
    tagDRAWDESC* zero = SymbolAt(10.0, 15.0, 0.0);
    ClickAt(10.0, 20.0, 10.0);
    EXPECT_DOUBLE_EQ(task->GetStartHeight(), 10.0);
    ClickAt(13.0, 24.0, 0.0, high);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Strecke: 5.000 m, RiWi: ") + Bearing(40.9665529398) +
                                     QStringLiteral(", dH: 2.500 m, 50.0000 %"));
    ClickAt(10.0, 15.0, 0.0, zero);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Strecke: 5.000 m, RiWi: ") + Bearing(200.0));
    // Without an element handed over the symbol near the click gives its height.
    ClickAt(13.0, 24.0, 0.0);
    EXPECT_TRUE(task->GetResult().endsWith(QStringLiteral(", dH: 2.500 m, 50.0000 %")))
        << task->GetResult().toStdString();
}

TEST_F(KxCalcDistDialogTest, AClickFreezesTheReadingRightClicksUnfreezeAndEnd)
{
    ASSERT_NE(Start(), nullptr);
    ClickAt(10.0, 20.0);
    ClickAt(13.0, 20.0);
    const QString reading = task->GetResult();
    ClickAt(10.0, 20.0);
    EXPECT_EQ(task->GetResult(), reading) << "a click on the start point is ignored";
    EXPECT_EQ(task->GetClickedX().size(), 1u);
    EXPECT_EQ(task->IsFrozen(), 1);
    ClickAt(10.0, 26.0, 0.0, nullptr, 0);
    EXPECT_EQ(task->GetResult(), reading) << "frozen while the mouse moves";
    ClickAt(0.0, 0.0, 0.0, nullptr, 3);
    EXPECT_EQ(task->IsFrozen(), 0);
    EXPECT_EQ(host.ended, 0);
    ClickAt(10.0, 26.0, 0.0, nullptr, 0);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Strecke: 6.000 m, RiWi: ") + Bearing(0.0)) << "follows the mouse";
    ClickAt(0.0, 0.0, 0.0, nullptr, 3);
    EXPECT_EQ(host.ended, 1) << "the second right click ends the task";
}

TEST_F(KxCalcDistDialogTest, AProfileReadsHorizontalDistanceAndHeightDifference)
{
    ASSERT_NE(Start(kSheetProfilePlan), nullptr);
    ClickAt(10.0, 20.0);
    ClickAt(10.0, 22.0);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Hz-Strecke: 0.000 m, dH: 2.000 m")) << "no gradient";
    ClickAt(14.0, 22.0);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Hz-Strecke: 4.000 m, dH: 2.000 m, 50.00000 %"));
}

/// A site plan in UTM zone 32 (GRS 1980) at 1 : 500 with the reduction preset (core setting 59, given back after).
class KxCalcDistDialogReductionTest : public KxCalcDistDialogTest
{
protected:
    void SetUp() override
    {
        KxCalcDistDialogTest::SetUp();
        preset = KxCoreServices::Get().GetSetting(59);
        KxCoreServices::Get().SetSetting(1, 59);
        const double params[8] = {32500000.0, 5500000.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        KxDrawSheet* started = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("UTM"), -1);
        kxviewtest::RedLine(started, {{0.1, 0.1}, {0.1, 0.1}});
        doc.EndSheet();
        utm = doc.GetSheet(doc.GetSheetCount(-1) - 1);
        utm->SetDatum(kxdatumtest::Utm32Definition(), QString(), 0);
    }
    void TearDown() override
    {
        KxCalcDistDialogTest::TearDown();
        KxCoreServices::Get().SetSetting(preset, 59);
    }
    KxDrawSheet* utm = nullptr;
    int preset = 0;
};

// Reduced distances of the leg 32750000/5300000 -> 32750030/5300040 (grid 50 m, 40.9665529398 gon) in the
// observation horizon: /usr/bin/python3 with pyproj, the ellipsoidal length on GRS 1980 of the grid points
// inverted through "+proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000 +ellps=GRS80" (Geod.inv) plus h / (h + R) of the
// grid length, R = 6371000 m: h 411 (mean of both heights) 49.984823; h 410 (the one height) on the leg back
// 32750000/5300000 -> 32749970/5299960 (240.9665529398 gon) 49.984825; h 0 (the site level, the first leg 30 m
// farther north) 49.981598; the gradient 2 m over 49.984823 m is 4.0012 %.
TEST_F(KxCalcDistDialogReductionTest, AReducingSheetReadsTheDistanceInTheHorizonAtTheMeanHeightWithK)
{
    ASSERT_EQ(utm->CanReduce(), 2);
    ASSERT_NE(utm->GetDatum(0, 0), nullptr);
    ASSERT_DOUBLE_EQ(utm->GetDatum(0, 0)->GetSiteLevel(), 0.0);
    ASSERT_NE(StartOn(utm), nullptr);
    const QString k = QStringLiteral("Strecke: %1 m (k), RiWi: ");
    tagDRAWDESC* start = SymbolAt(32750000.0, 5300000.0, 410.0);
    tagDRAWDESC* end = SymbolAt(32750030.0, 5300040.0, 412.0);
    ClickAt(32750000.0, 5300000.0, 0.0, start);
    ClickAt(32750030.0, 5300040.0, 0.0, end);
    EXPECT_EQ(task->GetResult(),
              k.arg(QStringLiteral("49.985")) + Bearing(40.9665529398) + QStringLiteral(", dH: 2.000 m, 4.0012 %"));

    task.reset();
    ASSERT_NE(StartOn(utm), nullptr);
    ClickAt(32750000.0, 5300000.0, 0.0, start);
    ClickAt(32749970.0, 5299960.0);
    EXPECT_EQ(task->GetResult(), k.arg(QStringLiteral("49.985")) + Bearing(240.9665529398)) << "the one height";

    task.reset();
    ASSERT_NE(StartOn(utm), nullptr);
    ClickAt(32750000.0, 5300030.0);
    ClickAt(32750030.0, 5300070.0);
    EXPECT_EQ(task->GetResult(), k.arg(QStringLiteral("49.982")) + Bearing(40.9665529398)) << "the site level";
}

TEST_F(KxCalcDistDialogReductionTest, WithoutThePresetTheReducingSheetReadsTheGridDistance)
{
    KxCoreServices::Get().SetSetting(0, 59);
    ASSERT_NE(StartOn(utm), nullptr);
    ClickAt(32750000.0, 5300000.0);
    ClickAt(32750030.0, 5300040.0);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Strecke: 50.000 m, RiWi: ") + Bearing(40.9665529398));
}
} // namespace kxcalcdistdialogtest
