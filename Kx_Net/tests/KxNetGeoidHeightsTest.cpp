// Geoid heights of a spatial network: with the use-geoid flag and a reference system whose geoid is valid, each
// point's undulation at its stored position is added to its height before its baselines are compared in WGS 84.
// The network of data/netfile/baselines-geoid.txt (heights above a plane geoid) then adjusts as numpy with PROJ's
// conversion of the lifted heights does, in the engine and in the baseline protocol; without the flag or the
// geoid nothing is added. The point list shows each point's geoid height and its ellipsoidal height.

#include "KxNetOracleNetwork.h"
#include "adjust/KxNetObsTest.h"
#include "adjust/KxNetProtocolLists.h"
#include "api/KxDatum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kxnetgeoidheightstest
{
const QString kDhdn = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                     "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");

/// The fixture's plane geoid (make-network-files.py, GEOID).
double PlaneGeoid(double east, double north)
{
    return 47.25 + 3.0e-5 * (east - 3512000.0) - 2.0e-5 * (north - 5712000.0);
}

struct GeoidNet
{
    /// The network over a project in DHDN / Gauss-Krueger zone 3; geoidText empty defines no geoid.
    GeoidNet(bool useGeoid, const QString& geoidText)
    {
        defined = datum.SetDefinition(kDhdn, geoidText) == 1;
        datum.SetGeoidModel(PlaneGeoid);
        net.project.datum = &datum;
        net.network->SetUseGeoid(useGeoid);
    }
    KxDatum datum;
    bool defined = false;
    kxnettest::OracleNetOf<> net{QStringLiteral("baselines-geoid.txt"), QStringLiteral("netfile"), true};
};

double LargestHeightDifference(const GeoidNet& g)
{
    const std::vector<double>& at = g.net.network->ProvisionalCoordinates();
    const std::size_t n = g.net.oracle.coords.size();
    double largest = 0;
    for (std::size_t i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(at[2 * n + i] - g.net.oracle.coords[i][2]));
    return largest;
}
} // namespace kxnetgeoidheightstest

TEST(KxNetGeoidHeights, BaselinesOverTheGeoidAdjustAsNumpyWithProjsConversion)
{
    kxnetgeoidheightstest::GeoidNet g(true, QStringLiteral("1|WGS84|"));
    ASSERT_TRUE(g.defined);
    ASSERT_TRUE(g.net.AdjustTwice()) << g.net.feedback.Messages().join(u'\n').toStdString();
    const std::vector<double>& undulations = g.net.network->GeoidUndulations();
    ASSERT_EQ(undulations.size(), g.net.oracle.undulations.size());
    for (std::size_t i = 0; i < undulations.size(); ++i)
        EXPECT_NEAR(undulations[i], g.net.oracle.undulations[i], 1e-9) << i;
    const std::vector<double>& at = g.net.network->ProvisionalCoordinates();
    const std::size_t n = g.net.oracle.coords.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(at[c * n + i], g.net.oracle.coords[i][c], 1e-4) << i << ' ' << c;
    EXPECT_NEAR(g.net.network->Engine().GetPvv(), g.net.oracle.pvv, 1e-3 * g.net.oracle.pvv);
}

TEST(KxNetGeoidHeights, TheBaselineProtocolComparesTheLiftedHeights)
{
    kxnetgeoidheightstest::GeoidNet g(true, QStringLiteral("1|WGS84|"));
    ASSERT_TRUE(g.net.AdjustTwice());
    KxNetAdjustment& engine = g.net.network->Engine();
    KxNetObsTest tests(engine);
    tests.Reset();
    KxNetProtocolLists lists(engine, tests);
    kxnettest::ListRecorder reports;
    ASSERT_EQ(lists.ListBaselines(&reports, g.net.feedback), 1);
    std::vector<double> listed;
    for (const QString& row : reports.rows) {
        if (!row.startsWith(QStringLiteral("Network.ListBaselines2"))) continue;
        const QStringList x = kxnettest::Values(row, QStringLiteral("XADD"));
        const QStringList y = kxnettest::Values(row, QStringLiteral("YADD"));
        const QStringList z = kxnettest::Values(row, QStringLiteral("ZADD"));
        ASSERT_EQ(x.size(), z.size());
        for (qsizetype k = 0; k < x.size(); ++k)
            listed.insert(listed.end(), {x[k].toDouble(), y[k].toDouble(), z[k].toDouble()});
    }
    const std::int64_t start = g.net.oracle.input.BlockStart(kxNetBaseline);
    ASSERT_EQ(static_cast<std::int64_t>(listed.size()), g.net.oracle.input.Count(kxNetBaseline));
    for (std::size_t k = 0; k < listed.size(); ++k)
        EXPECT_NEAR(listed[k], g.net.oracle.residuals.at(start + static_cast<std::int64_t>(k)), 2e-5) << k;
}

TEST(KxNetGeoidHeights, WithoutTheFlagOrAValidGeoidTheHeightsStayEllipsoidal)
{
    const struct
    {
        bool useGeoid;
        const char* geoid;
    } cases[] = {{false, "1|WGS84|"}, {true, ""}};
    for (const auto& c : cases) {
        kxnetgeoidheightstest::GeoidNet g(c.useGeoid, QString::fromLatin1(c.geoid));
        ASSERT_TRUE(g.net.AdjustTwice()) << c.useGeoid;
        EXPECT_TRUE(g.net.network->GeoidUndulations().empty()) << c.useGeoid;
        // The geoid tilts by 2 to 3 cm over the network: heights without it miss numpy's.
        EXPECT_GT(kxnetgeoidheightstest::LargestHeightDifference(g), 0.005) << c.useGeoid;
    }
}

TEST(KxNetGeoidHeights, WithoutAReferenceSystemNoGeoidHeightIsLoaded)
{
    kxnetgeoidheightstest::GeoidNet g(true, QStringLiteral("1|WGS84|"));
    g.net.project.datum = nullptr;
    auto& spatial = dynamic_cast<KxNetwork3&>(*g.net.network);
    EXPECT_EQ(spatial.LoadGeoidHeights(), 1);
    EXPECT_TRUE(spatial.GeoidUndulations().empty());
    g.net.project.datum = &g.datum;
    EXPECT_EQ(spatial.LoadGeoidHeights(), 1);
    EXPECT_EQ(spatial.GeoidUndulations().size(), g.net.oracle.undulations.size());
}

TEST(KxNetGeoidHeights, ThePointListShowsTheGeoidAndTheEllipsoidalHeights)
{
    // With a geoid: N and H + N of numpy's heights; with the flag on but no geoid: 0 and the adjusted heights.
    for (const bool withGeoid : {true, false}) {
        kxnetgeoidheightstest::GeoidNet g(true, withGeoid ? QStringLiteral("1|WGS84|") : QString());
        ASSERT_TRUE(g.net.AdjustTwice()) << withGeoid;
        kxnettest::ListRecorder reports;
        ASSERT_EQ(g.net.network->ListResults(0, &reports, g.net.feedback), 1) << withGeoid;
        QString row;
        for (const QString& r : reports.rows)
            if (r.startsWith(QStringLiteral("Network.List3dPoints2:"))) row = r;
        const QStringList geoid = kxnettest::Values(row, QStringLiteral("HGEOID"));
        const QStringList ellipsoidal = kxnettest::Values(row, QStringLiteral("HEIGHTE"));
        const std::size_t n = g.net.oracle.coords.size();
        ASSERT_EQ(static_cast<std::size_t>(geoid.size()), n) << withGeoid;
        ASSERT_EQ(static_cast<std::size_t>(ellipsoidal.size()), n) << withGeoid;
        const std::vector<double>& at = g.net.network->ProvisionalCoordinates();
        for (std::size_t i = 0; i < n; ++i) {
            const double expected = withGeoid ? g.net.oracle.undulations[i] : 0.0;
            const qsizetype k = static_cast<qsizetype>(i);
            EXPECT_NEAR(geoid[k].toDouble(), expected, 1e-6) << withGeoid << ' ' << i;
            const double height = withGeoid ? g.net.oracle.coords[i][2] : at[2 * n + i];
            EXPECT_NEAR(ellipsoidal[k].toDouble(), height + expected, 1e-4) << withGeoid << ' ' << i;
        }
    }
}

TEST(KxNetGeoidHeights, AGeoidWithoutItsModelGivesNoHeightsOfZero)
{
    // The geoid is defined but cannot be loaded (no model, no loader): the network refuses rather than adding 0.
    kxnetgeoidheightstest::GeoidNet g(true, QStringLiteral("1|WGS84|"));
    ASSERT_TRUE(g.defined);
    g.datum.SetGeoidModel(nullptr);
    auto& spatial = dynamic_cast<KxNetwork3&>(*g.net.network);
    EXPECT_EQ(spatial.LoadGeoidHeights(), 0);
    EXPECT_TRUE(spatial.GeoidUndulations().empty());
}

