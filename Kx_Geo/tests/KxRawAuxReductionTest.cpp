// The auxiliary reductions of a raw station on hand-made readings and targets: the subtense bar, an eccentric
// target and the line through the prisms of a hidden-point rod. Expected values by hand (formulas in comments).

#include "tachy/KxRawStation.h"

#include "tests/KxRecordingReports.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr double kAuxTestRho = 63.66197723;

KxRawReading AuxReading(const char* name, uint32_t code, double hz, double shz)
{
    KxRawReading r;
    r.name = QString::fromLatin1(name).rightJustified(16, u' ') + u'0';
    r.code = code;
    r.hz = hz;
    r.shz = shz;
    r.setup = 1;
    return r;
}

class KxRawAuxReductionTest : public ::testing::Test
{
protected:
    void SetUp() override { station.SetReports(&reports); }
    KxRecordingReports reports;
    KxRawStation station{QStringLiteral("S1"), tag_OBJINFO{}, 1, 10};
};
} // namespace

TEST_F(KxRawAuxReductionTest, SubtenseBarAcrossZeroGivesOneHorizontalDistance)
{
    station.InsertReading(0, AuxReading("B1", 90, 399.99, 0.0005));
    station.InsertReading(1, AuxReading("B1", 90, 0.01, 0.0005));
    ASSERT_EQ(station.ApplySubtenseBar(0, 0, 100), 1);
    ASSERT_EQ(station.GetReadingCount(), 3);
    const KxRawReading* made = station.GetReadingPtr(2);
    EXPECT_EQ(made->code, 10u);
    // gamma = 0.02 gon, D = b / (2 tan(gamma / 2)) with b = 2 m.
    EXPECT_NEAR(made->dist, 2.0 / (2 * std::tan(0.01 / kAuxTestRho)), 1e-6);
    EXPECT_NEAR(made->dist, 6366.1977, 1e-3);
    // One angle: its sigma is the mean direction sigma, 0.0005 gon; the distance sigma follows from gamma + sigma.
    EXPECT_NEAR(made->sdist, std::fabs(2.0 / (2 * std::tan(0.01025 / kAuxTestRho)) - made->dist), 1e-6);
}

TEST_F(KxRawAuxReductionTest, SubtenseBarWithOneMarkAddsNothing)
{
    station.InsertReading(0, AuxReading("B1", 90, 100.0, 0.0005));
    ASSERT_EQ(station.ApplySubtenseBar(0, 0, 100), 1);
    EXPECT_EQ(station.GetReadingCount(), 1);
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Error 2 RawData: Ungenügende Basis von S1 nach B1.")));
}

TEST_F(KxRawAuxReductionTest, EccentricTargetIsCentred)
{
    struct Case
    {
        uint32_t code;
        double e;  // m
        double hz; // gon
    };
    // Left: E' = sqrt(E^2 + e^2), Hz' = Hz + atan2(e, E); in front: E + e; behind: E - e.
    const Case cases[] = {
        {22, std::sqrt(40.0 * 40.0 + 0.09), 100 + std::atan2(0.3, 40.0) * kAuxTestRho},
        {24, std::sqrt(40.0 * 40.0 + 0.09), 100 - std::atan2(0.3, 40.0) * kAuxTestRho},
        {21, 40.3, 100},
        {23, 39.7, 100},
    };
    for (const Case& c : cases) {
        KxRawStation s(QStringLiteral("S1"), tag_OBJINFO{}, 1, 10);
        s.SetReports(&reports);
        KxRawReading r = AuxReading("P1", c.code, 100, 0.0005);
        r.ecc = 300;
        s.InsertReading(0, r);
        KxObsTarget t;
        t.name = r.name;
        t.flags = kxObsDistance | kxObsDirection | kxObsHeight;
        t.e = 40;
        t.hz = 100;
        t.sigmaE = 0.002;
        t.sigmaHz = 0.0005;
        s.InsertTarget(0, t);
        ASSERT_EQ(s.CenterObservations(0, 0, 100), 1);
        const KxObsTarget* centred = s.GetTargetPtr(0);
        EXPECT_NEAR(centred->e, c.e, 1e-9) << c.code;
        EXPECT_NEAR(centred->hz, c.hz, 1e-9) << c.code;
        EXPECT_NEAR(centred->sigmaE, std::sqrt(0.002 * 0.002 + 2.5e-5), 1e-12) << c.code;
        // The target height of an eccentric reading is not given: the height difference is dropped.
        EXPECT_EQ(centred->flags, static_cast<uint32_t>(kxObsDistance | kxObsDirection)) << c.code;
    }
    EXPECT_NEAR(std::sqrt(40.0 * 40.0 + 0.09), 40.001125, 1e-6);
    EXPECT_NEAR(std::atan2(0.3, 40.0) * kAuxTestRho, 0.4775, 1e-4);
}

TEST(KxRawRod, LineThroughThePrismsGivesTheTip)
{
    // Prisms 0.61, 1.11 and 1.61 m above the tip along a tilted rod.
    const KxRodPoint tip{3.0, 4.0, -1.0};
    const double norm = std::sqrt(0.02 * 0.02 + 0.01 * 0.01 + 1.0);
    const KxRodPoint axis{0.02 / norm, -0.01 / norm, 1.0 / norm};
    const std::vector<double> h = {0.61, 1.11, 1.61};
    std::vector<KxRodPoint> points;
    for (double x : h)
        points.push_back({tip.x + x * axis.x, tip.y + x * axis.y, tip.z + x * axis.z});
    KxRodPoint fitted;
    KxRodPoint direction;
    EXPECT_EQ(KxRawStation::FitRodLine(h, points, fitted, direction), 1);
    EXPECT_NEAR(fitted.x, tip.x, 1e-12);
    EXPECT_NEAR(fitted.y, tip.y, 1e-12);
    EXPECT_NEAR(fitted.z, tip.z, 1e-12);
    EXPECT_NEAR(direction.z, axis.z, 1e-12);
    // Prisms closer together than 0.07 times the largest height.
    const std::vector<KxRodPoint> close = {{0, 0, 1.0}, {0, 0, 1.05}};
    EXPECT_EQ(KxRawStation::FitRodLine({1.0, 1.05}, close, fitted, direction), 0);
}
