// The long profiles over random terrain models give, point for point and bit for bit, what they gave when every
// height was located by the scan over the line table and every crossing was looked for among all the table's
// lines in the alignment's box: the hashes below were recorded with that code. The models have forced lines,
// lines marked as breaklines, hole and outer borders and hidden, and gaps where lines were deleted; the
// alignments are straights and arcs running over and beyond the model, at offsets, with given stations inside
// and outside it, under the kinds of lines, the hidden switch and the tolerances.

#include "axis/KxAxis.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"

#include "api/KxProfile.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
void LongProfileHashValue(std::uint64_t& hash, std::uint64_t value)
{
    hash ^= value;
    hash *= 1099511628211ull;
}

void LongProfileHashDouble(std::uint64_t& hash, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    LongProfileHashValue(hash, bits);
}

struct LongProfileCase
{
    int points;
    unsigned seed;
    std::uint64_t profiles;
};

class KxDtmLongProfileEquivalenceTest : public ::testing::TestWithParam<LongProfileCase>
{
};
} // namespace

TEST_P(KxDtmLongProfileEquivalenceTest, ProfilesAreThoseOfTheTableScans)
{
    const LongProfileCase& c = GetParam();
    std::mt19937_64 random(c.seed);
    std::uniform_real_distribution<double> coordinate(0.0, 500.0), height(100.0, 140.0), wide(-60.0, 560.0);
    KxPointArray store(1000, 0);
    for (int k = 0; k < c.points; ++k) {
        const double x = coordinate(random), y = coordinate(random);
        store.AddPoint(QStringLiteral("P%1").arg(k + 1).toStdU16String().c_str(), 0x87, x, y, height(random), nullptr,
                       nullptr, -1, nullptr, 1);
    }
    KxDtmFacade facade(&store);
    KxDtmBase& model = *facade.GetDtmBase();
    KxRecordingFeedback feedback;
    ASSERT_EQ(model.TriangulateAll(0, feedback, 0.0, 0), 1);
    std::uniform_int_distribution<std::int64_t> point(1, model.GetPointCount(0));
    for (int k = 0; k < 15; ++k) {
        const std::int64_t a = point(random), b = point(random);
        if (a != b) model.TriangulateLine(a, b, nullptr, 0, nullptr, feedback);
    }
    const std::int64_t words[] = {KxDtmCore::kBreakLine, KxDtmCore::kHoleBorder, KxDtmCore::kOuterBorder,
                                  KxDtmCore::kHidden | KxDtmCore::kInHole, KxDtmCore::kHidden};
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::uniform_int_distribution<std::int64_t> row(0, count - 1);
    for (int k = 0; k < count / 8; ++k) {
        const std::int64_t* line = table + 5 * row(random);
        model.SetLineInfoAt(line[0], line[1], line[4] | words[k % 5], nullptr);
    }
    for (int k = 0; k < 4; ++k) {
        table = model.GetLineTable(&count);
        const std::int64_t* line = table + 5 * (row(random) % count);
        model.DeleteLine(line[0], line[1], nullptr);
    }

    std::vector<std::unique_ptr<KxAxis>> axes;
    for (int k = 0; k < 6; ++k) {
        std::vector<KxPoint> vertices;
        for (int v = 0; v < 2 + k; ++v)
            vertices.push_back(KxPoint(wide(random), wide(random)));
        axes.push_back(std::make_unique<KxAxis>(QStringLiteral("A%1").arg(k), vertices, 10.0 * k));
    }
    // Alignments within the model, apart from its gaps, find their crossings by walks alone.
    std::uniform_real_distribution<double> inner(40.0, 460.0);
    for (int k = 0; k < 6; ++k) {
        std::vector<KxPoint> vertices;
        for (int v = 0; v < 2 + 3 * k; ++v)
            vertices.push_back(KxPoint(inner(random), inner(random)));
        axes.push_back(std::make_unique<KxAxis>(QStringLiteral("I%1").arg(k), vertices, 0.0));
    }
    axes.push_back(std::make_unique<KxAxis>(QStringLiteral("R1"), 40.0, 250.0, 460.0, 250.0, 0.0, 300.0, 0));
    axes.push_back(std::make_unique<KxAxis>(QStringLiteral("R3"), 100.0, 100.0, 400.0, 380.0, 0.0, 400.0, 0));
    axes.push_back(std::make_unique<KxAxis>(QStringLiteral("R2"), 250.0, 20.0, 250.0, 480.0, 100.0, -260.0, 0));

    const int kinds[4][4] = {{1, 1, 1, 1}, {0, 0, 1, 0}, {1, 1, 0, 1}, {0, 0, 0, 1}};
    std::uint64_t hash = 1469598103934665603ull;
    int profiles = 0;
    for (std::size_t a = 0; a < axes.size(); ++a) {
        const KxAxis& axis = *axes[a];
        double first = 0.0, last = 0.0;
        axis.GetMinMaxStation(&first, &last, 1);
        std::uniform_real_distribution<double> along(first - 30.0, last + 30.0);
        for (int variant = 0; variant < 8; ++variant) {
            std::vector<double> stations;
            if (variant % 4 != 3) {
                for (int s = 0; s < 40 + 20 * variant; ++s)
                    stations.push_back(along(random));
                std::sort(stations.begin(), stations.end());
            }
            const double offset = variant % 3 == 0 ? 0.0 : (variant % 3 == 1 ? 2.5 : -7.0);
            const double tolerance = variant % 2 ? 0.5 : 0.0;
            int success = -1;
            const std::unique_ptr<KxProfile> profile =
                facade.InterpolateProfile(nullptr, axis, stations, offset, kinds[variant % 4], variant / 4, nullptr,
                                          0.0, variant % 2, feedback, 0.0, 100.0, &success);
            LongProfileHashValue(hash, static_cast<std::uint64_t>(success + 2));
            if (!profile)
                continue;
            ++profiles;
            LongProfileHashValue(hash, static_cast<std::uint64_t>(profile->GetPointCount()));
            for (std::int64_t k = 0; k < profile->GetPointCount(); ++k) {
                const PTPROF& p = profile->GetPoint(k);
                LongProfileHashDouble(hash, p.station);
                LongProfileHashDouble(hash, p.offset);
                LongProfileHashDouble(hash, p.elevation);
                LongProfileHashValue(hash, p.flags);
            }
        }
    }
    EXPECT_GT(profiles, 40);
#if defined(__GNUC__) && !defined(__clang__)
    EXPECT_EQ(hash, c.profiles) << std::hex << "0x" << hash;
#else
    // The hashes were recorded with GCC's build. Clang's sanitizer build, which compiles the alignments at another
    // optimisation level, gives other last bits of their arcs (with the walk and with the table scans alike), so
    // it runs the profiles under the sanitizers without comparing their bits.
    (void)c.profiles;
#endif
}

INSTANTIATE_TEST_SUITE_P(Models, KxDtmLongProfileEquivalenceTest,
                         ::testing::Values(LongProfileCase{400, 31, 0x031541de9619e0faull}, LongProfileCase{3000, 32, 0x456894449f9056d1ull},
                                           LongProfileCase{12000, 33, 0x21a637df06eee889ull}));
