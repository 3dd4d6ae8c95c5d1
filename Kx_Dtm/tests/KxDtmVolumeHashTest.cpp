// Cut and fill between two fixed random models of a long narrow strip, pinned by a hash over the totals and every
// byte of the scratch records: the strip's hull gives long thin triangles across many cells of the search grid,
// and some later points lie within a millimetre of earlier ones, so that the candidate search, the snapping and
// the record writing all take part. A change in how candidates or snap partners are found, or in how records are
// written, must leave the same sums and the same file.

#include "model/KxDtmVolumes.h"

#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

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

/// The earlier strip and the later one, which surveys every tenth earlier point again.
struct StripSurveys
{
    static std::vector<std::array<double, 3>> LaterPoints(const std::vector<std::array<double, 3>>& early)
    {
        std::vector<std::array<double, 3>> late = StripPoints(2000, 72, 0.2);
        for (const auto& point : Resurveyed(early))
            late.push_back(point);
        return late;
    }

    std::vector<std::array<double, 3>> early = StripPoints(2500, 71, 0.0);
    StripModel earlier{early};
    StripModel later{LaterPoints(early)};
};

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
    StripSurveys strip;
    StripModel& earlier = strip.earlier;
    StripModel& later = strip.later;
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

/// Hashes every call of a run's listener with all its arguments, in order.
class HashingListener : public KxDtmVolumeListener
{
public:
    void BeginEarlier(const std::int64_t points[3], std::int64_t running) override
    {
        Mix({1, points[0], points[1], points[2], running});
    }
    void Overlap(const std::int64_t points[3], std::int64_t running, const KxDtmPrismTriangle& later,
                 const KxDtmVolumeTotals& sums) override
    {
        Mix({2, points[0], points[1], points[2], running});
        MixPrism(later);
        MixSums(sums);
    }
    void EndEarlier(const KxDtmPrismTriangle& earlier, const KxDtmVolumeTotals& sums) override
    {
        Mix({3});
        MixPrism(earlier);
        MixSums(sums);
    }

    std::uint64_t hash = 1469598103934665603ull;

private:
    void Mix(std::initializer_list<std::int64_t> values)
    {
        for (const std::int64_t v : values)
            hash = VolumeHashMix(hash, static_cast<std::uint64_t>(v));
    }
    void MixPrism(const KxDtmPrismTriangle& t)
    {
        for (int i = 0; i < 3; ++i) {
            for (const double v : {t.x[i], t.y[i], t.z[i]})
                hash = VolumeHashDouble(hash, v);
            Mix({t.rank[i]});
        }
    }
    void MixSums(const KxDtmVolumeTotals& t)
    {
        for (const double v : {t.plusArea, t.minusArea, t.plusArea3dEarlier, t.minusArea3dEarlier, t.plusArea3dLater,
                               t.minusArea3dLater, t.plusVolume, t.minusVolume})
            hash = VolumeHashDouble(hash, v);
    }
};

/// What a run leaves: its result, the listener's calls, the totals and the scratch file as hashes, and the
/// progress calls.
struct VolumeTrace
{
    int result = 0;
    std::uint64_t listened = 0;
    std::uint64_t totals = 0;
    std::uint64_t scratch = 0;
    qsizetype bytes = 0;
    qsizetype progress = 0;
};

VolumeTrace TraceVolumes(KxDtmBase& later, KxDtmBase& earlier, int threads, bool listen, int stopAt)
{
    KxDtmVolumes::Options options;
    options.threads = threads;
    KxDtmVolumes volumes(later, &earlier, options);
    HashingListener listener;
    if (listen)
        volumes.SetListener(&listener);
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(stopAt);
    VolumeTrace trace;
    trace.result = volumes.Run(feedback);
    trace.listened = listener.hash;
    const KxDtmVolumeTotals& t = volumes.Totals();
    trace.totals = 1469598103934665603ull;
    for (const double v : {t.plusArea, t.minusArea, t.plusArea3dEarlier, t.minusArea3dEarlier, t.plusArea3dLater,
                           t.minusArea3dLater, t.plusVolume, t.minusVolume})
        trace.totals = VolumeHashDouble(trace.totals, v);
    QFile scratch(volumes.ScratchPath());
    if (scratch.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = scratch.readAll();
        trace.bytes = bytes.size();
        trace.scratch = 1469598103934665603ull;
        for (const char c : bytes)
            trace.scratch = VolumeHashMix(trace.scratch, static_cast<unsigned char>(c));
    }
    trace.progress = feedback.Percents().size();
    return trace;
}

TEST(KxDtmVolumeHash, AnyNumberOfThreadsGivesTheRecordsSumsListAndProgressOfOne)
{
    // The strip's earlier model has some 5000 triangles: blocks of them are clipped on several threads while
    // the calling thread takes the blocks in order; whole runs, with and without a listener (which changes the
    // order of A's triangles), and a run stopped in the middle leave exactly what one thread leaves.
    StripSurveys strip;
    StripModel& earlier = strip.earlier;
    StripModel& later = strip.later;
    ASSERT_TRUE(earlier.built && later.built);
    struct Case
    {
        bool listen;
        int stopAt;
        int result;
    };
    for (const Case& c : {Case{true, 0, 1}, Case{false, 0, 1}, Case{true, 2000, 0}, Case{false, 2000, 0}}) {
        const VolumeTrace one = TraceVolumes(later.model, earlier.model, 1, c.listen, c.stopAt);
        EXPECT_EQ(one.result, c.result);
        EXPECT_GT(one.bytes, 0);
        for (const int threads : {2, 3, 8}) {
            const VolumeTrace many = TraceVolumes(later.model, earlier.model, threads, c.listen, c.stopAt);
            const std::string label = "threads " + std::to_string(threads) + (c.listen ? " listened" : "") +
                                      " stop at " + std::to_string(c.stopAt);
            EXPECT_EQ(many.result, one.result) << label;
            EXPECT_EQ(many.listened, one.listened) << label;
            EXPECT_EQ(many.totals, one.totals) << label;
            EXPECT_EQ(many.bytes, one.bytes) << label;
            EXPECT_EQ(many.scratch, one.scratch) << label;
            EXPECT_EQ(many.progress, one.progress) << label;
        }
    }
}
} // namespace
