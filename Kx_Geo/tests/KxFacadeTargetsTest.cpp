// KxFacadeTargets: which stations and targets of the observations give facade points - stations on project points
// with position and height that can be oriented, targets with a direction and a zenith angle - and what a target
// carries into the computation. Directions and orientations from data/linecons/facade/facade_dialog_oracle.py.

#include "linecons/KxFacadeTargets.h"

#include "KxSightTargets.h"
#include "api/KxProject.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "obs/KxObsData.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

namespace kxfacadetargetstest
{
// Builds an observed target whose flags tell which readings count; the zenith angle travels in dH.
// The fixture combines such targets into five stations, and the tests ask KxFacadeTargets for
// rows, stations and single targets by index or key.
KxObsTarget Target(const char* name, std::uint32_t flags, double hz, double zenith = 0.0)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.hz = hz;
    t.dH = zenith;
    t.sigmaHz = 0.0003;
    return t;
}

// Adds the heights flag to the caller's flags and fills in instrument height, target height and,
// in sigmaE, the coefficient that TargetAt hands back as refraction.
KxObsTarget Zenith(const char* name, std::uint32_t flags, double hz, double zenith, double ih, double th, double k)
{
    KxObsTarget t = Target(name, flags | kxObsHeights, hz, zenith);
    t.ih = ih, t.th = th, t.sigmaE = k;
    return t;
}

class KxFacadeTargetsTest : public ::testing::Test
{
protected:
    // The order of the Station calls fixes the indices the tests expect: S1 is 0, S2 is 1, up to
    // S9 at 4. Inserting a station or a target in between shifts the expected keys.
    void SetUp() override
    {
        Add("S1", 1000.0, 2000.0, 250.0, 7);
        Add("S2", 1200.0, 2150.0, 252.5, 7);
        Add("S3", 1100.0, 1900.0, 0.0, 3); // no height
        Add("S4", 900.0, 1900.0, 240.0, 7);
        // R1 and R2 have a position but no height, which is enough for orienting a station on
        // them.
        Add("R1", 1000.0, 2300.0, 0.0, 3);
        Add("R2", 1300.0, 2000.0, 0.0, 3);
        const std::uint32_t both = kxObsDirection | kxObsZenith;
        // From S1, R1 lies at bearing 0 and R2 at 100 gon; the readings 385 and 85 both give an
        // orientation of 15, as 385 + 15 = 400 and 85 + 15 = 100.
        Station("S1",
                {Target("R1", kxObsDirection, 385.0), Target("R2", kxObsDirection, 85.0),
                 Zenith("F1", both, 25.0, 99.0, 1.55, 1.80, 0.13), Zenith("Z1", kxObsZenith, 0.0, 99.5, 0, 0, 0.13),
                 Zenith("F2", both, 15.0, 97.5, 1.60, 1.60, 0.10)});
        // These readings equal the grid bearings from S2 to R1 and R2, so its orientation is 0.
        Station("S2", {Target("R1", kxObsDirection, 340.9665529398), Target("R2", kxObsDirection, 162.5665916378),
                       Zenith("G1", both, 300.0, 98.0, 1.6, 1.3, 0.13)});
        Station("S3", {Target("R1", kxObsDirection, 10.0), Target("R2", kxObsDirection, 110.0),
                       Zenith("H1", both, 20.0, 99.0, 0, 0, 0.13)});
        // Neither X1 nor K1 is a point of the project, so S4 has nothing to orient on although its
        // own position and height are known.
        Station("S4", {Target("X1", kxObsDirection, 10.0), Zenith("K1", both, 20.0, 99.0, 0, 0, 0.13)});
        // S9 is not added as a project point, so its direction to the known R1 cannot help.
        Station("S9", {Target("R1", kxObsDirection, 10.0), Zenith("L1", both, 20.0, 99.0, 0, 0, 0.13)});
    }
    void Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        kxsighttargets::AddPoint(*project, name, x, y, z, validity);
    }
    void Station(const char* name, QList<KxObsTarget> targets)
    {
        kxsighttargets::AddStation(observations, name, std::move(targets));
    }

    KxTestProject project;
    KxObsData observations;
};

TEST_F(KxFacadeTargetsTest, ListsTheZenithTargetsOfOrientedStationsWithHeights)
{
    KxFacadeTargets targets(*project, observations);
    const std::vector<KxFacadeTargets::Row> rows = targets.Gather();
    // The count has to be fatal here, because the loop below uses the row number as index into the
    // three expected entries.
    ASSERT_EQ(rows.size(), 3u);
    // Z1 has no direction, S3 no height, S4 no direction to a known point, S9 no point.
    const struct
    {
        const char* name;
        // The target index counts every target of the station, not just the listed ones: Z1 takes
        // index 3 in S1, so F2 has 4.
        std::int64_t station, target;
        double direction, zenith;
    } expected[] = {{"F1", 0, 2, 25.0, 99.0}, {"F2", 0, 4, 15.0, 97.5}, {"G1", 1, 2, 300.0, 98.0}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i].name, QString::fromLatin1(expected[i].name));
        // The station sits in the upper 32 bits and the target in the lower ones, so G1 (station
        // 1, target 2) has the key 4294967298. StationOf and TargetOf must take it apart again.
        EXPECT_EQ(rows[i].key, (std::uint64_t(expected[i].station) << 32) | std::uint64_t(expected[i].target));
        EXPECT_EQ(KxFacadeTargets::StationOf(rows[i].key), expected[i].station);
        EXPECT_EQ(KxFacadeTargets::TargetOf(rows[i].key), expected[i].target);
        EXPECT_DOUBLE_EQ(rows[i].direction, expected[i].direction);
        EXPECT_DOUBLE_EQ(rows[i].zenith, expected[i].zenith);
    }
}

TEST_F(KxFacadeTargetsTest, UsableStationsCarryPositionHeightAndOrientation)
{
    KxFacadeTargets targets(*project, observations);
    const struct
    {
        // Indices 0 to 4 are the stations of the fixture; 5 and -1 lie just outside and must give
        // an empty result.
        std::int64_t index;
        bool usable;
        double x, y, height, orientation;
    } cases[] = {
        {0, true, 1000.0, 2000.0, 250.0, 15.0},
        {1, true, 1200.0, 2150.0, 252.5, 0.0},
        {2, false, 0, 0, 0, 0},
        {3, false, 0, 0, 0, 0},
        {4, false, 0, 0, 0, 0},
        {5, false, 0, 0, 0, 0},
        {-1, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const std::optional<KxFacadeCut::Station> s = targets.StationAt(c.index);
        ASSERT_EQ(s.has_value(), c.usable);
        if (!s) continue;
        EXPECT_DOUBLE_EQ(s->x, c.x);
        EXPECT_DOUBLE_EQ(s->y, c.y);
        EXPECT_DOUBLE_EQ(s->height, c.height);
        // Orientations are equal modulo a full circle of 400 gon. The remainder folds the
        // difference to between -200 and 200, so a value just below 400 still matches the expected
        // 0 of S2.
        EXPECT_NEAR(std::remainder(s->orientation - c.orientation, 400.0), 0.0, 1e-7);
    }
}

// For F1 the height difference is 1.55 - 1.80 = -0.25, negative because the target stands higher
// above its point than the instrument does. A key that does not lead to a target with both angles
// must give an empty result.
TEST_F(KxFacadeTargetsTest, TargetCarriesInstrumentMinusTargetHeightAndRefraction)
{
    KxFacadeTargets targets(*project, observations);
    const std::optional<KxFacadeCut::Target> f1 = targets.TargetAt(KxFacadeTargets::Key(0, 2));
    ASSERT_TRUE(f1);
    EXPECT_EQ(f1->name, QStringLiteral("F1"));
    EXPECT_DOUBLE_EQ(f1->direction, 25.0);
    EXPECT_DOUBLE_EQ(f1->zenith, 99.0);
    EXPECT_NEAR(f1->instrumentMinusTarget, -0.25, 1e-12);
    EXPECT_DOUBLE_EQ(f1->refraction, 0.13);
    // a direction alone, a zenith angle alone, outside the station, outside the observations
    for (const std::uint64_t key : {KxFacadeTargets::Key(0, 0), KxFacadeTargets::Key(0, 3), KxFacadeTargets::Key(0, 9),
                                    KxFacadeTargets::Key(7, 0)})
        EXPECT_FALSE(targets.TargetAt(key)) << key;
}
} // namespace kxfacadetargetstest
