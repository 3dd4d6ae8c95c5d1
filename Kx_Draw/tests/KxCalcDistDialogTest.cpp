// The distance and bearing click tool: hidden, prompting for the start and end point; two clicks give distance and
// bearing (world metres, gon in the user's unit), heights of symbols give the height difference and gradient, a
// symbol of height 0 none; a click on the start point is ignored; a click freezes the reading, a right click
// unfreezes it and a second one ends the task; profile sheets read the horizontal distance and height difference.
// Bearings: python3, (atan2(dx, dy) * 200 / pi) mod 400, e.g. dx -3, dy -4 gives 240.9665529398 gon.

#include "measure/ui/KxCalcDistDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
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
} // namespace kxcalcdistdialogtest
