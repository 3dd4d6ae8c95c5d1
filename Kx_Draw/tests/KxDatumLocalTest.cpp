// The local system placed by GNSS points: the similarity between the project's local coordinates and the
// auxiliary projection of the WGS 84 points of the same names.

#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace
{
constexpr double kLocalTestGon = std::numbers::pi / 200.0;

/// A local system on ETRS89 about 9 degrees east.
KxDatum LocalDatum()
{
    KxDatum datum;
    datum.SetDefinition(kxdatumtest::Utm32Definition(), QString());
    double p[6] = {1.0, 9.0, 0.0, 0.0, 0.0, 0.0};
    datum.SetParams(datum.GetRefSystem(), 7, p);
    return datum;
}

/// The GNSS points (WGS 84 cartesian) of the geographic positions, and the project points: their auxiliary
/// projection about the mean longitude, turned by alpha gon and scaled by m about the first point, moved to
/// (1000, 2000).
void LocalFixture(const KxDatum& datum, const std::vector<std::array<double, 3>>& geographic, double alpha, double m,
                  KxPointArray& wgs, KxPointArray& project)
{
    double meanLon = 0.0;
    for (const auto& g : geographic) meanLon += g[0] / static_cast<double>(geographic.size());
    std::vector<std::array<double, 3>> projected;
    for (const auto& g : geographic) {
        double geo[3] = {g[0], g[1], g[2]}, cartesian[3] = {}, grid[3] = {};
        datum.GeoToCartesian(geo, cartesian, 1);
        const std::u16string name = QString::number(wgs.GetCount() + 1).toStdU16String();
        wgs.AddPoint(name.c_str(), cartesian[0], cartesian[1], cartesian[2], 7, nullptr, nullptr);
        double relative[3] = {g[0] - meanLon, g[1], g[2]};
        datum.ConformalToGeo(grid, relative, nullptr, -2);
        projected.push_back({grid[0], grid[1], grid[2]});
    }
    const double c = std::cos(alpha * kLocalTestGon) * m, s = std::sin(alpha * kLocalTestGon) * m;
    for (std::size_t i = 0; i < projected.size(); ++i) {
        const double dE = projected[i][0] - projected[0][0], dN = projected[i][1] - projected[0][1];
        const std::u16string name = QString::number(i + 1).toStdU16String();
        project.AddPoint(name.c_str(), 1000.0 + c * dE + s * dN, 2000.0 - s * dE + c * dN, projected[i][2] + 5.0, 7,
                         nullptr, nullptr);
    }
}
} // namespace

// Two GNSS points 500 m apart whose local coordinates are the projected ones turned by 10 gon: the placement turns
// by 10 gon and converts point 1 to its GNSS position and back.
TEST(KxDatumLocalTest, TwoPointsTurnedByTenGon)
{
    KxDatum datum = LocalDatum();
    EXPECT_EQ(datum.IsValid(1), 0);
    double geo[3] = {9.0, 50.0, 100.0}, grid[3] = {1000.0, 2000.0, 105.0};
    EXPECT_EQ(datum.TerrestrialToGeo(grid, geo, 1, 0, nullptr), 0);
    KxPointArray wgs(1000, 0), project(1000, 0);
    LocalFixture(datum, {{9.0, 50.0, 100.0}, {9.004, 50.0032, 120.0}}, 10.0, 1.0, wgs, project);
    ASSERT_EQ(datum.ValidateLocal(wgs, project), 1);
    EXPECT_EQ(datum.IsValid(1), 1);
    double t[8] = {};
    ASSERT_TRUE(datum.GetLocalPlacement(t));
    EXPECT_NEAR(std::atan2(t[4], t[3]) / kLocalTestGon, 10.0, 1e-9);
    EXPECT_NEAR(std::hypot(t[3], t[4]), 1.0, 1e-12);
    int ok = 0;
    ASSERT_EQ(datum.TerrestrialToGeo(grid, geo, 1, 0, &ok), 1);
    EXPECT_EQ(ok, 1);
    EXPECT_NEAR(geo[0], 9.0, 1e-10);
    EXPECT_NEAR(geo[1], 50.0, 1e-10);
    double back[3] = {};
    ASSERT_EQ(datum.TerrestrialToGeo(back, geo, 0, 0, nullptr), 1);
    EXPECT_NEAR(back[0], 1000.0, 1e-6);
    EXPECT_NEAR(back[1], 2000.0, 1e-6);
    datum.InvalidateLocal();
    EXPECT_EQ(datum.IsValid(1), 0);
}

// Pairs closer than 1 m and pairs whose scale is 3 % off give no rotation: the shifts alone place the system.
TEST(KxDatumLocalTest, ShortAndScaledPairsAreLeftOut)
{
    struct Case
    {
        std::vector<std::array<double, 3>> geographic;
        double scale;
    } const cases[] = {{{{9.0, 50.0, 100.0}, {9.000005, 50.000004, 100.0}}, 1.0},
                       {{{9.0, 50.0, 100.0}, {9.004, 50.0032, 120.0}}, 1.03}};
    for (const Case& c : cases) {
        KxDatum datum = LocalDatum();
        KxPointArray wgs(1000, 0), project(1000, 0);
        LocalFixture(datum, c.geographic, 10.0, c.scale, wgs, project);
        ASSERT_EQ(datum.ValidateLocal(wgs, project), 1);
        double t[8] = {};
        ASSERT_TRUE(datum.GetLocalPlacement(t));
        EXPECT_EQ(t[4], 0.0) << c.scale;
        EXPECT_EQ(t[3], 1.0);
        EXPECT_NEAR(t[2], 5.0, 1e-6);
    }
    KxDatum datum = LocalDatum();
    KxPointArray wgs(1000, 0), none(1000, 0);
    wgs.AddPoint(u"1", 4000000.0, 700000.0, 4900000.0, 7, nullptr, nullptr);
    ASSERT_EQ(datum.ValidateLocal(wgs, none), 1);
    EXPECT_EQ(datum.IsValid(1), 0);
}

// A local system without placement cannot keep a geoid: it is dropped with a message once; with a placement it
// stays.
TEST(KxDatumLocalTest, GeoidNeedsAPlacement)
{
    KxRecordingFeedback feedback;
    KxDatum datum = LocalDatum();
    QString noGeoid;
    QString text = datum.GetDefinition(noGeoid);
    ASSERT_EQ(datum.SetDefinition(text, QStringLiteral("GCG2016|")), 1);
    datum.SetFeedback(&feedback);
    EXPECT_FALSE(datum.GetGeoid());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23579u);
    QString geoid;
    datum.GetDefinition(geoid);
    EXPECT_TRUE(geoid.isEmpty());
    EXPECT_FALSE(datum.GetGeoid());
    EXPECT_EQ(feedback.Questions().size(), 1);

    // Defining the system again drops a placement; placed afterwards, the geoid stays.
    KxDatum placed = LocalDatum();
    text = placed.GetDefinition(text);
    ASSERT_EQ(placed.SetDefinition(text, QStringLiteral("GCG2016|")), 1);
    KxPointArray wgs(1000, 0), project(1000, 0);
    LocalFixture(placed, {{9.0, 50.0, 100.0}, {9.004, 50.0032, 120.0}}, 10.0, 1.0, wgs, project);
    ASSERT_EQ(placed.ValidateLocal(wgs, project), 1);
    EXPECT_TRUE(placed.GetGeoid());
}

namespace
{
/// GNSS data of a project that give the WGS 84 points of a store, counting how often they are gathered.
class LocalTestGnss : public KxGeo
{
public:
    int HasData(int kind) const override { return kind == 3 && hasGnss ? 1 : 0; }
    int CheckGpsLink(int mode, int kind) override { return mode == 2 && kind == 3 && linked ? 1 : 0; }
    int BuildWgsNet(KxPointArray& points) override
    {
        ++builds;
        for (std::int64_t i = 0; source && i < source->GetCount(); ++i) {
            double x = 0.0, y = 0.0, z = 0.0;
            source->GetPoint(i, &x, &y, &z);
            points.AddPoint(source->GetName(i).trimmed().toStdU16String().c_str(), x, y, z, 7, nullptr, nullptr);
        }
        return points.GetCount() > 0 ? 1 : 0;
    }

    const KxPointArray* source = nullptr;
    bool hasGnss = true, linked = true;
    int builds = 0;
};

/// A spatial network that gives the same points.
class LocalTestNet : public KxNet
{
public:
    int CanBuildWgs() const override { return 1; }
    int BuildWgsNet(KxPointArray& points) override { return gnss.BuildWgsNet(points); }
    LocalTestGnss gnss;
};
} // namespace

// The project's GNSS data place the local system on demand: the first conversion gathers their points once, the
// placement turns by 10 gon, and after InvalidateLocal the next conversion gathers again.
TEST(KxDatumLocalTest, PlacedOnDemandFromTheProjectsGnssData)
{
    KxDatum aux = LocalDatum();
    KxPointArray wgs(1000, 0);
    kxdatumtest::DatumTestProject project;
    LocalFixture(aux, {{9.0, 50.0, 100.0}, {9.004, 50.0032, 120.0}}, 10.0, 1.0, wgs, project.points);
    LocalTestGnss gnss;
    gnss.source = &wgs;
    project.parts[static_cast<std::size_t>(KxCoorFacadeKind::Geo)] = &gnss;
    KxDatum datum(&project);
    datum.SetDefinition(aux);
    EXPECT_EQ(datum.IsValid(1), 1) << "the GNSS data can place it";
    EXPECT_EQ(gnss.builds, 0);
    double grid[3] = {1000.0, 2000.0, 105.0}, geo[3] = {};
    ASSERT_EQ(datum.TerrestrialToGeo(grid, geo, 1, 0, nullptr), 1);
    EXPECT_NEAR(geo[0], 9.0, 1e-10);
    EXPECT_NEAR(geo[1], 50.0, 1e-10);
    double t[8] = {};
    ASSERT_TRUE(datum.GetLocalPlacement(t));
    EXPECT_NEAR(std::atan2(t[4], t[3]) / kLocalTestGon, 10.0, 1e-9);
    ASSERT_EQ(datum.TerrestrialToGeo(grid, geo, 1, 0, nullptr), 1);
    EXPECT_EQ(gnss.builds, 1);
    datum.InvalidateLocal();
    ASSERT_EQ(datum.TerrestrialToGeo(grid, geo, 1, 0, nullptr), 1);
    EXPECT_EQ(gnss.builds, 2);

    // A network that can give WGS 84 positions goes before the GNSS data.
    LocalTestNet net;
    net.gnss.source = &wgs;
    project.parts[static_cast<std::size_t>(KxCoorFacadeKind::Net)] = &net;
    datum.InvalidateLocal();
    ASSERT_EQ(datum.TerrestrialToGeo(grid, geo, 1, 0, nullptr), 1);
    EXPECT_EQ(net.gnss.builds, 1);
    EXPECT_EQ(gnss.builds, 2);
}

// Without GNSS data tied to the project, or with a single GNSS point, nothing places the system: it is not valid
// with its placement and conversions fail; the data are looked at only once.
TEST(KxDatumLocalTest, NoPlacementWithoutUsableGnssData)
{
    const struct
    {
        bool hasGnss, linked;
        int points, valid, builds;
    } cases[] = {{false, true, 2, 0, 0}, {true, false, 2, 0, 0}, {true, true, 1, 1, 1}};
    KxDatum aux = LocalDatum();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points + 10 * c.linked + 100 * c.hasGnss);
        KxPointArray wgs(1000, 0);
        kxdatumtest::DatumTestProject project;
        std::vector<std::array<double, 3>> geographic = {{9.0, 50.0, 100.0}, {9.004, 50.0032, 120.0}};
        geographic.resize(static_cast<std::size_t>(c.points));
        LocalFixture(aux, geographic, 10.0, 1.0, wgs, project.points);
        LocalTestGnss gnss;
        gnss.source = &wgs;
        gnss.hasGnss = c.hasGnss;
        gnss.linked = c.linked;
        project.parts[static_cast<std::size_t>(KxCoorFacadeKind::Geo)] = &gnss;
        KxDatum datum(&project);
        datum.SetDefinition(aux);
        EXPECT_EQ(datum.IsValid(1), c.valid);
        double grid[3] = {1000.0, 2000.0, 105.0}, geo[3] = {};
        EXPECT_EQ(datum.TerrestrialToGeo(grid, geo, 1, 0, nullptr), 0);
        EXPECT_EQ(datum.TerrestrialToGeo(grid, geo, 1, 0, nullptr), 0);
        EXPECT_EQ(datum.IsValid(1), 0);
        EXPECT_EQ(gnss.builds, c.builds);
    }
}
