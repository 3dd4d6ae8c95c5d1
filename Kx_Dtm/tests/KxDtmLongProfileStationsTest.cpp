// A long profile's points at the given stations carry the model's own height at the alignment's position there,
// also where the stations are the joints of its straights (where one straight's walk ends and the next one's
// begins) and at offsets: the oracle is the model's search for the triangle under each position.

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"

#include "api/KxProfile.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

TEST(KxDtmLongProfileStations, HeightsAtJointsAndBetweenAreTheModelsHeights)
{
    // A jittered grid of 45 x 45 points 11 m apart with random heights.
    std::mt19937_64 random(31u);
    std::uniform_real_distribution<double> jitter(-4.0, 4.0), height(100.0, 140.0), inner(60.0, 440.0);
    KxPointArray store(2100, 0);
    int number = 0;
    for (int row = 0; row < 45; ++row)
        for (int column = 0; column < 45; ++column) {
            const QString name = QStringLiteral("G%1").arg(++number);
            store.AddPoint(name.toStdU16String().c_str(), 0x87, 11.0 * column + jitter(random),
                           11.0 * row + jitter(random), height(random), nullptr, nullptr, -1, nullptr, 1);
        }
    KxDtmFacade facade(&store);
    KxDtmBase& model = *facade.GetDtmBase();
    KxRecordingFeedback feedback;
    ASSERT_EQ(model.TriangulateAll(0, feedback, 0.0, 0), 1);
    std::vector<KxPoint> vertices;
    for (int v = 0; v < 14; ++v)
        vertices.push_back(KxPoint(inner(random), inner(random)));
    const KxAxis axis(QStringLiteral("Gelenke"), vertices, 100.0);
    std::vector<double> stations;
    for (std::int64_t k = 0; k < axis.GetHzElementCount(); ++k) {
        const double s1 = axis.GetHzElement(k)->GetStartStation(), s2 = axis.GetHzElement(k)->GetEndStation();
        for (const double share : {0.0, 0.25, 0.5, 0.75})
            stations.push_back(s1 + share * (s2 - s1));
        stations.push_back(s2);
    }
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    const int kinds[4] = {1, 1, 1, 1};
    int compared = 0;
    for (const double offset : {0.0, 2.5}) {
        int success = -1;
        const std::unique_ptr<KxProfile> profile = facade.InterpolateProfile(
            nullptr, axis, stations, offset, kinds, 0, nullptr, 0.0, 0, feedback, 0.0, 100.0, &success);
        ASSERT_TRUE(profile);
        ASSERT_EQ(success, 1);
        for (const double station : stations) {
            double x = 0.0, y = 0.0, direction[4] = {};
            ASSERT_GE(axis.GetPosition(station, offset, &x, &y, direction, 1), KxAxis::kKink);
            double z = 0.0;
            if (model.InterpolateElevation(x, y, &z, 0.001) != 0) continue;
            // The point offered at the station itself (a crossing within the tolerance may stand there instead).
            for (std::int64_t k = 0; k < profile->GetPointCount(); ++k) {
                const PTPROF& p = profile->GetPoint(k);
                if (p.station != station) continue;
                EXPECT_NEAR(p.elevation, z, 1e-9) << station << " " << offset;
                ++compared;
            }
        }
    }
    EXPECT_GE(compared, static_cast<int>(stations.size()));
}
