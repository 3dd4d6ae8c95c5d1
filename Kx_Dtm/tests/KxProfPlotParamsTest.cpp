// A profile layout of the drawing as the parameters of the alignment drawing: its rows in sheet units, set rows
// reaching the layout, and the texts following the layout's digit layout.

#include "api/KxProfPlotParams.h"
#include "api/KxProfParam.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
KxProfParam StandardLayout()
{
    KxProfParam layout;
    layout.PrepareAxisParams(0, 0, 0);
    layout.PrepareParams(1, 0, 0);
    return layout;
}
} // namespace

TEST(KxProfPlotParams, ReadsAndSetsTheLayoutInSheetUnits)
{
    KxProfParam layout = StandardLayout();
    KxProfPlotParams params(layout);
    EXPECT_NEAR(params.GetValue(2, 47), 0.5, 1e-12);
    EXPECT_EQ(params.GetValue(2, 29), 0.0);
    EXPECT_EQ(params.SetValue(2, 47, 0.8), 1);
    double stored = 0.0;
    layout.GetValue(2, 47, stored);
    EXPECT_NEAR(stored, 0.8, 1e-12);
    EXPECT_EQ(params.SetValue(2, 51, 6.0), 1);
    EXPECT_EQ(params.GetValue(2, 51), 6.0);
    EXPECT_EQ(params.FormatStation(104.1666), QStringLiteral("104.167"));
    layout.SetValue(2, 19, 15);
    EXPECT_EQ(params.FormatStation(104.1666), QStringLiteral("0+104.167"));
    EXPECT_EQ(params.FormatElevation(99.5), QStringLiteral("99.500"));
}

TEST(KxProfPlotParams, TheStandardSetHoldsBothTables)
{
    const std::unique_ptr<KxDtmPlotParams> params = KxDtmPlotParams::CreateStandard();
    ASSERT_TRUE(params);
    EXPECT_NEAR(params->GetValue(2, 18), 0.18, 1e-12);
    EXPECT_EQ(params->GetValue(2, 50), 1.0);
    EXPECT_EQ(params->GetValue(0, 28), 7.5);
    EXPECT_EQ(params->GetValue(0, 39), double(0x35000000));
}
