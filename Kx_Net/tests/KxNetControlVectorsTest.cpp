// The displacement vectors of the weighted control: adjusted less stored per weighted component (numpy's
// coordinates, data/adjust/plan.txt and levelling.txt) handed to the project's geodetic part, cleared first; a
// levelling network's as (0, dH, 0).

#include "KxNetOracleNetwork.h"
#include "tests/KxRecordingVectorGeo.h"

#include <gtest/gtest.h>

namespace kxnetcontrolvectorstest
{
TEST(KxNetControlVectorsTest, TheWeightedControlMovesAsNumpyAdjustedIt)
{
    const struct
    {
        const char* file;
        std::int64_t point;            // network index of the weighted point
        std::array<int, 3> components; // of numpy's coordinates in east, north, height of the vector
        std::uint32_t flags;
    } cases[] = {{"plan.txt", 2, {0, 1, -1}, 3}, {"levelling.txt", 1, {-1, 2, -1}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        kxnettest::OracleNet net(QString::fromLatin1(c.file));
        KxRecordingVectorGeo geo;
        geo.vectors.push_back({99, 1, 1, 1, 3}); // a vector of an earlier run
        net.project.geo = &geo;
        ASSERT_TRUE(net.AdjustTwice()) << net.feedback.Messages().join(u'\n').toStdString();
        net.network->SetControlVectors();
        EXPECT_EQ(geo.cleared, 1);
        ASSERT_EQ(geo.vectors.size(), 1u);
        const KxRecordingVectorGeo::Vector& v = geo.vectors[0];
        EXPECT_EQ(v.point, net.network->GetPointIndex(c.point));
        EXPECT_EQ(v.flags, c.flags);
        const std::size_t i = static_cast<std::size_t>(c.point);
        const double stored[3] = {net.oracle.input.east[i], net.oracle.input.north[i], net.oracle.input.height[i]};
        const double got[3] = {v.east, v.north, v.height};
        for (std::size_t k = 0; k < 3; ++k) {
            const int from = c.components[k];
            const double expected =
                from < 0 ? 0.0 : net.oracle.coords[i][static_cast<std::size_t>(from)] - stored[from];
            EXPECT_NEAR(got[k], expected, 1e-6) << k;
        }
        EXPECT_GT(std::fabs(c.flags == 3 && c.components[0] >= 0 ? v.east : v.north), 1e-4) << "a real shift";
    }
}
} // namespace kxnetcontrolvectorstest
