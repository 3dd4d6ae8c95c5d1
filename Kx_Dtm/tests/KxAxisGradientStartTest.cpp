// The gradient command of the project view: through the collection's task function it starts one sheet with the
// layout of a new gradient sheet (1 : 1000 / 1 : 100 transform, size, the alignment's name as title), draws the
// gradient on the sheet's layers and ends the sheet; it takes the first alignment with a gradient when none is
// active, starts nothing without a gradient, and is not available without a sheet output.

#include "axis/KxAxisGradientStart.h"

#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisSheet.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kxaxisgradientstarttest
{
struct Output
{
    std::unique_ptr<KxDrawBase> sheet;
    double params[8] = {};
    QString title;
    int starts = 0;
    int ends = 0;
};
Output* g_output = nullptr;

KxDrawBase* Start(const double params[8], const QString& title)
{
    ++g_output->starts;
    std::copy(params, params + 8, g_output->params);
    g_output->title = title;
    g_output->sheet = std::make_unique<KxDrawBase>();
    return g_output->sheet.get();
}

void End()
{
    ++g_output->ends;
}

/// A straight alignment of 300 m with the gradient (0, 102.4), (100, 112.4), (200, 106), (300, 109) rounded by
/// R = 500 and 600 m, or without gradient.
std::unique_ptr<KxAxis> Alignment(const QString& name, bool withGradient)
{
    auto axis = std::make_unique<KxAxis>(name);
    EXPECT_EQ(axis->AddLineOrArc(0.0, 0.0, 300.0, 0.0, 0.0, 0.0, 0), 1);
    if (!withGradient) return axis;
    EXPECT_EQ(axis->AddVtElement(102.4, 112.4, 0.0, 100.0, 0.0, 1.0 / 500.0), 1);
    EXPECT_EQ(axis->AddVtElement(112.4, 106.0, 100.0, 200.0, 1.0 / 500.0, 1.0 / 600.0), 1);
    EXPECT_EQ(axis->AddVtElement(106.0, 109.0, 200.0, 300.0, 1.0 / 600.0, 0.0), 1);
    return axis;
}

class KxAxisGradientStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_output = &output;
        KxAxisGradientStart::GetOutput(previousStart, previousEnd);
        KxAxisGradientStart::SetOutput(&Start, &End);
        // Without the task dialogs the command draws the sheet at once.
        previousFamily = KxAxesFacade::GetDialogFamily();
        KxAxesFacade::SetDialogFamily(nullptr);
    }
    void TearDown() override
    {
        KxAxesFacade::SetDialogFamily(previousFamily);
        KxAxisGradientStart::SetOutput(previousStart, previousEnd);
        g_output = nullptr;
    }
    KxTaskCall Run()
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunShowVerticalDialog");
        EXPECT_EQ(axes.RunTask(call), nullptr);
        return call;
    }
    Output output;
    KxAxesFacade axes{nullptr};
    KxAxisGradientStart::StartSheet previousStart = nullptr;
    KxAxisGradientStart::EndSheet previousEnd = nullptr;
    KxAxesFacade::DialogFamily previousFamily = nullptr;
};
} // namespace kxaxisgradientstarttest

using namespace kxaxisgradientstarttest;

TEST_F(KxAxisGradientStartTest, TheFirstAlignmentWithGradientGetsOneSheetOnTheGradientLayers)
{
    axes.AddAxis(Alignment(QStringLiteral("Ohne"), false), 0);
    axes.AddAxis(Alignment(QStringLiteral("Achse 02"), true), 0);
    EXPECT_TRUE(Run().available);
    ASSERT_EQ(output.starts, 1);
    EXPECT_EQ(output.ends, 1);
    EXPECT_EQ(output.title, QStringLiteral("Achse 02"));

    const KxAxisSheetParams params;
    KxGradientSheetLayout layout;
    ASSERT_EQ(KxAxisSheet(*axes.GetAxis(std::int64_t{1})).GetNewSheetLayout(params, layout), 1);
    // 300 m at 1 : 1000 plus the margins 7.5 and 1.5 cm; the base elevation 100 below the lowest 102.4.
    EXPECT_DOUBLE_EQ(output.params[6], 39.0);
    EXPECT_DOUBLE_EQ(output.params[7], layout.height);
    EXPECT_DOUBLE_EQ(output.params[0], -75.0);
    EXPECT_DOUBLE_EQ(output.params[1], layout.originElevation);
    EXPECT_DOUBLE_EQ(layout.base, 100.0);
    const double scales[4] = {0.1, 0.0, 0.0, 1.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(output.params[2 + i], scales[i]) << i;

    std::set<QString> allowed{KxAxisSheet::InvisibleLayer()};
    for (int field = 0; field < 9; ++field)
        allowed.insert(KxAxisSheet::LayerName(field));
    std::set<QString> used;
    int count = 0;
    for (const tagDRAWDESC* e = output.sheet->GetElements(); e; e = e->pNext, ++count) {
        const QString layer = e->pLayer ? e->pLayer->GetName() : QString();
        EXPECT_TRUE(allowed.count(layer)) << layer.toStdString();
        used.insert(layer);
    }
    EXPECT_GT(count, 20);
    // With the built-in parameters the frame, the gradient line, elevations, stations and the gradient band.
    for (int field = 0; field < 5; ++field)
        EXPECT_TRUE(used.count(KxAxisSheet::LayerName(field))) << KxAxisSheet::LayerName(field).toStdString();
}

TEST_F(KxAxisGradientStartTest, WithoutGradientNoSheetIsStarted)
{
    axes.AddAxis(Alignment(QStringLiteral("Ohne"), false), 0);
    EXPECT_TRUE(Run().available);
    EXPECT_EQ(output.starts, 0);
    EXPECT_EQ(output.ends, 0);
    EXPECT_EQ(KxAxisGradientStart::DrawGradient(*axes.GetAxis(std::int64_t{0})), 0);
}

TEST_F(KxAxisGradientStartTest, WithoutSheetOutputTheCommandIsNotAvailable)
{
    axes.AddAxis(Alignment(QStringLiteral("Achse 01"), true), 0);
    KxAxisGradientStart::SetOutput(nullptr, nullptr);
    EXPECT_FALSE(Run().available);
    EXPECT_EQ(KxAxisGradientStart::DrawGradient(*axes.GetAxis(std::int64_t{0})), 0);
    EXPECT_EQ(output.starts, 0);
}
