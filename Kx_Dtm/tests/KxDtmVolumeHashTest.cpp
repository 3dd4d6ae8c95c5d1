// Cut and fill between two fixed random models of a long narrow strip, pinned by a hash over the totals and every
// byte of the scratch records: the strip's hull gives long thin triangles across many cells of the search grid,
// and some later points lie within a millimetre of earlier ones, so that the candidate search, the snapping and
// the record writing all take part. A change in how candidates or snap partners are found, or in how records are
// written, must leave the same sums and the same file.

#include "model/KxDtmVolumes.h"

#include "points/KxPointArray.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace
{
std::uint64_t VolumeHashMix(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * 1099511628211ull;
}

std::uint64_t VolumeHashDouble(std::uint64_t hash, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return VolumeHashMix(hash, bits);
}

/// A model of the strip over its own store.
struct StripModel
{
    explicit StripModel(const std::vector<std::array<double, 3>>& points)
    {
        int number = 0;
        for (const auto& [x, y, z] : points) {
            const std::u16string name = QString::number(++number).toStdU16String();
            store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, z, nullptr, nullptr, -1, nullptr, 1);
        }
        built = model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0) == 1;
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    bool built = false;
};

/// The corners of a 40 m x 3 km strip and random points inside on the 0.1 mm grid (raw generator output, so the
/// positions are the same everywhere), heights on a wave lifted by lift.
std::vector<std::array<double, 3>> StripPoints(int count, unsigned seed, double lift)
{
    std::mt19937_64 random(seed);
    const auto unit = [&] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
    const auto height = [lift](double x, double y) { return 100.0 + lift + 0.5 * x / 40.0 + 2.0 * (y / 3000.0) * (y / 3000.0); };
    std::vector<std::array<double, 3>> points;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{40.0, 0.0}, std::pair{0.0, 3000.0}, std::pair{40.0, 3000.0}})
        points.push_back({x, y, height(x, y)});
    for (int k = 0; k < count; ++k) {
        const double x = std::round((0.5 + 39.0 * unit()) * 1e4) / 1e4;
        const double y = std::round((0.5 + 2999.0 * unit()) * 1e4) / 1e4;
        points.push_back({x, y, height(x, y) + 0.3 * std::round(10.0 * unit()) / 10.0});
    }
    return points;
}

/// Every tenth earlier point again in the later survey, 0.4 mm off: moved back onto it by the run.
std::vector<std::array<double, 3>> Resurveyed(const std::vector<std::array<double, 3>>& early)
{
    std::vector<std::array<double, 3>> again;
    for (std::size_t k = 4; k < early.size(); k += 10)
        again.push_back({early[k][0] + 0.0004, early[k][1] - 0.0003, early[k][2] + 0.1});
    return again;
}

TEST(KxDtmVolumeHash, EveryPositionWithinTheSnapDistanceOfAModelPointIsMovedOntoIt)
{
    // The model order sorts x only up to the position tolerance, so a search along x alone passes over some of
    // these (two of the 250 here).
    const std::vector<std::array<double, 3>> early = StripPoints(2500, 71, 0.0);
    StripModel earlier(early);
    ASSERT_TRUE(earlier.built);
    const std::vector<std::array<double, 3>> again = Resurveyed(early);
    int moved = 0;
    for (std::size_t i = 0; i < again.size(); ++i) {
        double x = again[i][0], y = again[i][1];
        moved += earlier.model.SnapToModelPoint(&x, &y, 0.001);
        EXPECT_NEAR(x, early[4 + 10 * i][0], 1e-6) << i;
        EXPECT_NEAR(y, early[4 + 10 * i][1], 1e-6) << i;
    }
    EXPECT_EQ(moved, static_cast<int>(again.size()));
    double x = 20.0, y = 1500.0;
    EXPECT_EQ(earlier.model.SnapToModelPoint(&x, &y, 0.0), 0) << "no point there";
}

TEST(KxDtmVolumeHash, StripVolumesAndRecordsKeepTheirPinnedHash)
{
    const std::vector<std::array<double, 3>> early = StripPoints(2500, 71, 0.0);
    std::vector<std::array<double, 3>> late = StripPoints(2000, 72, 0.2);
    for (const auto& point : Resurveyed(early))
        late.push_back(point);
    StripModel earlier(early);
    StripModel later(late);
    ASSERT_TRUE(earlier.built && later.built);
    KxDtmVolumes volumes(later.model, &earlier.model, {});
    ASSERT_EQ(volumes.Run(KxFeedback::Default()), 1);
    const KxDtmVolumeTotals& t = volumes.Totals();
    std::uint64_t hash = 1469598103934665603ull;
    for (const double v : {t.plusArea, t.minusArea, t.plusArea3dEarlier, t.minusArea3dEarlier, t.plusArea3dLater,
                           t.minusArea3dLater, t.plusVolume, t.minusVolume})
        hash = VolumeHashDouble(hash, v);
    QFile scratch(volumes.ScratchPath());
    ASSERT_TRUE(scratch.open(QIODevice::ReadOnly));
    const QByteArray bytes = scratch.readAll();
    for (const char c : bytes)
        hash = VolumeHashMix(hash, static_cast<unsigned char>(c));
    EXPECT_EQ(bytes.size(), 3696528);
    EXPECT_EQ(hash, 0x9d5a39e971964645ull) << std::hex << "0x" << hash;
}
} // namespace
