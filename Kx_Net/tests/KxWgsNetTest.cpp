// The GNSS network of the geodetic library: the WGS 84 point set grows from the reference point only into the part
// its baselines connect to it, and the averaging moves a point touched by a single baseline onto its neighbour plus
// or minus that baseline and stops after the second pass when the first two mean changes agree within 0.01 m.

#include "KxNetFacadeFixture.h"

#include "app/KxCoreServices.h"
#include "network/KxNetwork3.h"
#include "network/KxWgsNet.h"
#include "points/KxPointArray.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace kxwgsnettest
{
char16_t* Name(char16_t (&buffer)[17], const char* text)
{
    const QString padded = QString::fromLatin1(text).rightJustified(16);
    for (int k = 0; k < 16; ++k)
        buffer[k] = padded.at(k).unicode();
    buffer[16] = 0;
    return buffer;
}

QString NameAt(const KxPointArray& set, std::int64_t i)
{
    char16_t name[17] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    set.GetPoint(i, name, &validity, &x, &y, &z, nullptr);
    return QString::fromUtf16(name, 16).trimmed();
}

KxNetObs Line(std::int64_t from, std::int64_t to, double value, double sigma)
{
    return {kxNetBaseline, 0, from, to, value, sigma};
}

class KxWgsNetTest : public KxNetFacadeFixture
{
protected:
    void AddBaseline(std::vector<KxNetObs>& rows, int from, int to, const double d[3], double sigma = 0.001)
    {
        for (int k = 0; k < 3; ++k)
            rows.push_back(Line(from, to, d[k], sigma));
    }
};

TEST_F(KxWgsNetTest, ThePointSetGrowsOnlyIntoThePartConnectedToTheReferencePoint)
{
    // A-B-C connected (C reached backwards over C->B), D-E a part of their own.
    const std::vector<std::int64_t> points =
        AddPoints({{"A", 0, 0, 0}, {"B", 10, 0, 0}, {"C", 20, 0, 0}, {"D", 50, 0, 0}, {"E", 60, 0, 0}});
    MakeNetwork(KxNetwork::kSpatial, points,
                {Line(1, 2, 10.0, 0.001), Line(1, 2, 1.0, 0.001), Line(1, 2, 0.5, 0.001), Line(4, 5, 7.0, 0.001),
                 Line(4, 5, 7.0, 0.001), Line(4, 5, 7.0, 0.001), Line(3, 2, -4.0, 0.001), Line(3, 2, -2.0, 0.001),
                 Line(3, 2, -1.0, 0.001)});
    const double reference[3] = {4000000.0, 600000.0, 4900000.0};
    facade.GetNetwork()->SetWgsReference(1, reference);
    KxPointArray wgs(100, 10);
    ASSERT_EQ(facade.BuildWgsNet(wgs), 1);
    ASSERT_EQ(wgs.GetCount(), 3);
    EXPECT_EQ(NameAt(wgs, 0), QStringLiteral("A"));
    EXPECT_EQ(NameAt(wgs, 1), QStringLiteral("B"));
    EXPECT_EQ(NameAt(wgs, 2), QStringLiteral("C"));
    double x = 0, y = 0, z = 0;
    wgs.GetPoint(2, &x, &y, &z);
    EXPECT_DOUBLE_EQ(x, 4000000.0 + 10.0 + 4.0) << "a missing station is the target minus the baseline";
    EXPECT_DOUBLE_EQ(y, 600000.0 + 1.0 + 2.0);
    EXPECT_DOUBLE_EQ(z, 4900000.0 + 0.5 + 1.0);
}

TEST_F(KxWgsNetTest, NoPointSetWithoutAReferencePointOrOutsideASpatialNetworkWithBaselines)
{
    const std::vector<std::int64_t> points = AddPoints({{"A", 0, 0, 0}, {"B", 10, 0, 0}});
    const double reference[3] = {4000000.0, 600000.0, 4900000.0};
    const struct
    {
        const char* what;
        unsigned kind;
        int records;
        bool withReference;
    } cases[] = {
        {"spatial without a reference point", KxNetwork::kSpatial, 3, false},
        {"spatial with two baseline records only", KxNetwork::kSpatial, 2, true},
        {"plan network", KxNetwork::kPlan, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeNetwork(c.kind, points, {});
        for (int k = 0; k < c.records; ++k)
            facade.GetNetwork()->InsertObs(facade.GetNetwork()->GetObsCount(), Line(1, 2, 1.0, 0.001), 0, nullptr);
        if (c.withReference) facade.GetNetwork()->SetWgsReference(1, reference);
        KxPointArray wgs(100, 10);
        EXPECT_EQ(facade.BuildWgsNet(wgs), 0);
        EXPECT_EQ(wgs.GetCount(), 0);
    }
    // The engine's own answer for a spatial network without its reference point.
    KxNetwork3 spatial(project, KxCoreServices::Get());
    KxPointArray wgs(100, 10);
    EXPECT_EQ(spatial.BuildWgsPoints(wgs), 0);
}

TEST_F(KxWgsNetTest, APointOnASingleBaselineGoesToItsNeighbourPlusThatBaseline)
{
    // P1-P2-P3 a consistent triangle, P4 hangs on P3 alone and starts 2 m away from where its baseline puts it;
    // after every pass P4 sits at P3's latest position plus that baseline.
    const double p[4][3] = {{4000000.0, 600000.0, 4900000.0},
                            {4000100.0, 600050.0, 4899920.0},
                            {4000030.0, 600200.0, 4899990.0},
                            {4000032.0, 600300.0, 4899990.0}};
    KxPointArray set(100, 10);
    const char* names[] = {"P1", "P2", "P3", "P4"};
    for (int k = 0; k < 4; ++k) {
        char16_t name[17];
        set.AddPoint(Name(name, names[k]), 7u, p[k][0], p[k][1], p[k][2], nullptr, nullptr, -1, nullptr, 1);
    }
    std::vector<KxNetObs> baselines;
    auto line = [&](int from, int to, double dx) {
        const double d[3] = {p[to][0] - p[from][0] + dx, p[to][1] - p[from][1], p[to][2] - p[from][2]};
        AddBaseline(baselines, from + 1, to + 1, d);
    };
    line(0, 1, 0);
    line(1, 2, 0);
    line(2, 0, 0);
    line(2, 3, -2.0); // P4 observed 2 m west of its start
    KxWgsNet wgs(project, KxCoreServices::Get());
    int passes = 0;
    ASSERT_EQ(wgs.AdjustPoints(set, baselines, &passes), 1);
    EXPECT_GT(passes, 2) << "P4's 2 m pull on P3 keeps the first mean changes apart";
    double x = 0, y = 0, z = 0;
    double x3 = 0, y3 = 0, z3 = 0;
    set.GetPoint(2, &x3, &y3, &z3);
    set.GetPoint(3, &x, &y, &z);
    EXPECT_NEAR(x - x3, p[3][0] - p[2][0] - 2.0, 1e-9);
    EXPECT_NEAR(y - y3, p[3][1] - p[2][1], 1e-9);
    EXPECT_NEAR(z - z3, p[3][2] - p[2][2], 1e-9);
}

TEST_F(KxWgsNetTest, TheAveragingStopsAfterTheSecondPassWhenTheFirstTwoMeanChangesAgree)
{
    // Two points on one baseline; P2 starts 4 mm off. Pass 1: P1 moves 4 mm to P2 minus the baseline, P2 stays:
    // mean 2 mm; pass 2: nothing moves (mean 0). |0.002 - 0| <= 0.01: settled after two passes, not one.
    KxPointArray set(100, 10);
    char16_t name[17];
    set.AddPoint(Name(name, "P1"), 7u, 1000.0, 0, 0, nullptr, nullptr, -1, nullptr, 1);
    set.AddPoint(Name(name, "P2"), 7u, 1010.004, 0, 0, nullptr, nullptr, -1, nullptr, 1);
    std::vector<KxNetObs> baselines;
    const double d[3] = {10.0, 0, 0};
    AddBaseline(baselines, 1, 2, d);
    KxWgsNet wgs(project, KxCoreServices::Get());
    std::vector<std::int64_t> block = AddPoints({{"P1", 0, 0, 0}, {"P2", 10, 0, 0}});
    EXPECT_EQ(wgs.Setup(block, 2, 0, KxFeedback::Silent(), 0), 1);
    EXPECT_EQ(wgs.GetNetPointCount(), 2);
    EXPECT_EQ(wgs.GetType(), KxWgsNet::kKind);
    int passes = 0;
    ASSERT_EQ(wgs.AdjustPoints(set, baselines, &passes), 1);
    EXPECT_EQ(passes, 2);
    double x1 = 0, x2 = 0, y = 0, z = 0;
    set.GetPoint(0, &x1, &y, &z);
    set.GetPoint(1, &x2, &y, &z);
    EXPECT_NEAR(x1, 1000.004, 1e-9) << "P1 went to P2 minus the baseline";
    EXPECT_NEAR(x2 - x1, 10.0, 1e-9);
}
} // namespace kxwgsnettest
