// The protocol lists of directions and height differences, recorded field by field: directions near 0 and 400 gon
// with a common orientation give residuals near 0 and that orientation; the residuals of the height differences are
// numpy's (data/adjust/levelling.txt), the station is named once per station and a deweighted observation is marked.

#include "adjust/KxNetProtocolLists.h"
#include "KxNetTestNetworks.h"
#include "adjust/KxNetObsTest.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxnetprotocolliststest
{
using kxnettest::Values;

TEST(KxNetProtocolListsTest, DirectionsNearZeroAnd400GiveSmallResidualsAndTheOrientation)
{
    // P1 in the middle, P2 to P5 fixed at bearings 0, 100, 200 and 300 gon; the set is turned by 0.0004 gon, so
    // the first direction reads 399.9996.
    KxNetInput input =
        kxnettest::PlanNetwork({{1000.02, 999.97}, {1000, 1500}, {1500, 1000}, {1000, 500}, {500, 1000}});
    for (std::int64_t p = 2; p <= 5; ++p)
        for (std::int64_t axis = 1; axis <= 2; ++axis)
            input.obs.push_back(KxNetObs{kxNetFixed, 0, p, axis, 0, 0});
    input.obs.push_back(KxNetObs{kxNetDistance, 0, 1, 3, 500, 0.002});
    const double directions[] = {399.9996, 99.9996, 199.9996, 299.9996};
    for (std::int64_t t = 2; t <= 5; ++t)
        input.obs.push_back(KxNetObs{kxNetDirection, 0, 1, t, directions[t - 2], 0.0003});
    input.setSizes = {4};
    input.CountKinds();
    KxNetAdjustment adjustment(input);
    KxRecordingFeedback feedback;
    KxNetAdjustment::RunOptions options;
    ASSERT_EQ(adjustment.Adjust(options, feedback), 1);
    options.firstRun = false;
    ASSERT_EQ(adjustment.Adjust(options, feedback), 1);
    KxNetObsTest tests(adjustment);
    tests.Reset();
    KxNetProtocolLists lists(adjustment, tests);
    kxnettest::ListRecorder reports;
    ASSERT_EQ(lists.ListAzimuth(&reports, feedback), 1);
    ASSERT_EQ(reports.rows.size(), 2);
    EXPECT_EQ(reports.rows[0], QStringLiteral("Network.ListAzimuth1:"));
    const QString& set = reports.rows[1];
    EXPECT_TRUE(set.startsWith(QStringLiteral("Network.ListAzimuth2: $NAME2=P2 AZIM1=399.999600 ADD=")));
    EXPECT_EQ(Values(set, QStringLiteral("$NAME2")), QStringList({"P2", "P3", "P4", "P5"}));
    // The adjusted bearings lie on 0 to 400 gon (the one to P2 may come out just below 400).
    const QStringList azimuths = Values(set, QStringLiteral("AZIM2"));
    ASSERT_EQ(azimuths.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const double a = azimuths[i].toDouble();
        EXPECT_GE(a, 0.0);
        EXPECT_LE(a, 400.0);
        EXPECT_LT(std::fabs(std::remainder(a - 100.0 * i, 400.0)), 1e-6) << a;
    }
    for (const QString& v : Values(set, QStringLiteral("ADD")))
        EXPECT_LT(std::fabs(v.toDouble()), 1e-6) << v.toStdString();
    EXPECT_EQ(Values(set, QStringLiteral("ORIENT")), QStringList({"0.000400"}));
    EXPECT_EQ(Values(set, QStringLiteral("$NAME1")), QStringList({"P1"}));
    // NR: the table index less the 8 fixed control coordinates, from 1 (the distance is number 1).
    EXPECT_EQ(Values(set, QStringLiteral("NR")), QStringList({"2", "3", "4", "5"}));
    EXPECT_EQ(Values(set, QStringLiteral("DIST")),
              QStringList({"500.000000", "500.000000", "500.000000", "500.000000"}));
    EXPECT_LT(tests.Current().nvMax, 1e-3);
    // Without a writer the list only tests.
    tests.Reset();
    ASSERT_EQ(lists.ListAzimuth(nullptr, feedback), 1);
    EXPECT_EQ(tests.StandardizedResiduals().size(), 4u);
}

TEST(KxNetProtocolListsTest, HeightDifferencesAgreeWithNumpyAndNameEachStationOnce)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = kxnettest::AdjustTwice(QStringLiteral("levelling.txt"));
    ASSERT_EQ(run->second, 1);
    KxNetInput& input = run->net.input;
    const std::int64_t start = input.BlockStart(kxNetLevelled);
    // The loop deweighted the third leg: listed with "+", tested with the magnitude.
    input.obs[static_cast<std::size_t>(start + 2)].sigma *= -1;
    KxNetObsTest tests(*run->adjustment);
    tests.Reset();
    KxNetProtocolLists lists(*run->adjustment, tests);
    kxnettest::ListRecorder reports;
    ASSERT_EQ(lists.ListHeights(&reports, run->feedback), 1);
    ASSERT_EQ(reports.rows.size(), 1);
    const QString& block = reports.rows[0];
    EXPECT_TRUE(block.startsWith(QStringLiteral("Network.ListHeightsL: $NAME1=A $NAME2=C HEIGHT1=")));
    EXPECT_EQ(Values(block, QStringLiteral("$NAME1")), QStringList({"A", "", "B", "", "C", "", "D", "", "E", "F"}));
    const QStringList add = Values(block, QStringLiteral("ADD"));
    ASSERT_EQ(add.size(), input.Count(kxNetLevelled));
    for (std::int64_t i = 0; i < input.Count(kxNetLevelled); ++i)
        EXPECT_NEAR(add[static_cast<int>(i)].toDouble(), run->net.residuals.at(start + i), 6e-7);
    EXPECT_EQ(Values(block, QStringLiteral("$MODIF")), QStringList({"", "", "+", "", "", "", "", "", "", ""}));
    // NR counts from the first observation after the fixed control coordinate.
    EXPECT_EQ(Values(block, QStringLiteral("NR")).first(), QString::number(start));
}
} // namespace kxnetprotocolliststest
