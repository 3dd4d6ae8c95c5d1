// The touching points of a model point list through the point store's grid against a scan over every model point
// (less than the tolerance beside a leg, more than it from both ends, the first of points closer than it along)
// on random models: legs of 0.5 m to 150 m, many of them with points placed just inside and just outside the
// touching distance and in clusters closer together than it, at four tolerances (the smallest near the store's
// position tolerance). Unlike KxDtmBase::InsertPointsOnLine, whose cross product bound passes a point a millimetre
// beside a long leg, the distance is in metres whatever the leg's length.

#include "linetasks/KxDtmLineTouchingPoints.h"

#include "app/KxCoreServices.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kxdtmlinetouchingpointstest
{
/// A random model of scattered points with points laid along chosen legs, and the legs' ends by position.
struct KxTouchingModel
{
    explicit KxTouchingModel(unsigned seed, double tolerance)
    {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> anywhere(0.0, 300.0), unit(0.0, 1.0), side(-1.0, 1.0);
        std::uniform_real_distribution<double> legLength(0.5, 150.0), angle(0.0, 2.0 * M_PI);
        int number = 0;
        const auto add = [&](double x, double y) {
            const std::u16string name = QStringLiteral("T%1").arg(++number).toStdU16String();
            store.AddPoint(name.c_str(), 0x87, x, y, 100.0 + 0.01 * x, nullptr, nullptr, -1, nullptr, 1);
        };
        for (int k = 0; k < 1500; ++k)
            add(anywhere(random), anywhere(random));
        for (int leg = 0; leg < 60; ++leg) {
            const double x = anywhere(random), y = anywhere(random),
                         length = leg % 4 == 0 ? 0.5 + 2.0 * unit(random) : legLength(random);
            const double phi = angle(random), ex = x + length * std::cos(phi), ey = y + length * std::sin(phi);
            add(x, y);
            add(ex, ey);
            ends.push_back({{x, y}, {ex, ey}});
            // Points beside the leg at up to twice the touching distance, some in pairs closer than it along, and
            // some within twice the distance of an end along the leg.
            for (int k = 0; k < 8; ++k) {
                const double t = k % 4 == 3 ? (k % 8 == 3 ? 0.0 : 1.0) + 2.0 * tolerance / length * side(random)
                                            : -0.05 + 1.1 * unit(random);
                const double off = 2.0 * tolerance * side(random);
                const double px = x + t * (ex - x) - off * std::sin(phi), py = y + t * (ey - y) + off * std::cos(phi);
                add(px, py);
                if (k % 3 == 0) add(px + 0.5 * tolerance * std::cos(phi), py + 0.5 * tolerance * std::sin(phi));
            }
        }
        model.TriangulateAll(0, feedback, 0.0, 0);
    }
    std::int64_t Number(const KxPoint& p) { return model.GetNearestPoint(p.x, p.y, 1e-6) + 1; }
    /// The list completed by a scan over every model point.
    std::vector<std::int64_t> Scanned(const std::vector<std::int64_t>& sequence, double tolerance)
    {
        std::vector<std::int64_t> completed{sequence.front()};
        for (std::size_t k = 1; k < sequence.size(); ++k) {
            const std::int64_t a = sequence[k - 1], b = sequence[k];
            const KxPoint pa = model.GetPoint(a - 1), pb = model.GetPoint(b - 1);
            const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
            std::vector<std::pair<double, std::int64_t>> near;
            const bool open = model.GetLineIndex(a, b) == 0 && length > tolerance;
            for (std::int64_t n = 1; open && n <= model.GetPointCount(0); ++n) {
                const KxPoint p = model.GetPoint(n - 1);
                const double along = ((p.x - pa.x) * (pb.x - pa.x) + (p.y - pa.y) * (pb.y - pa.y)) / length;
                const double offset = ((p.y - pa.y) * (pb.x - pa.x) - (p.x - pa.x) * (pb.y - pa.y)) / length;
                if (n != a && n != b && std::abs(offset) < tolerance && along > tolerance && along < length - tolerance)
                    near.emplace_back(along, n);
            }
            std::sort(near.begin(), near.end());
            double kept = -1e300;
            for (const auto& [along, n] : near)
                if (along - kept > tolerance) {
                    completed.push_back(n);
                    kept = along;
                }
            completed.push_back(b);
        }
        return completed;
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
    std::vector<std::pair<KxPoint, KxPoint>> ends;
};

/// Compares the grid with the scan on three random models; the number of touching points the lists took.
std::size_t CompareTouchingPoints(double tolerance)
{
    std::size_t inserted = 0;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        KxTouchingModel m(seed, tolerance);
        EXPECT_GT(m.model.GetLineCount(), 0);
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, m.ends.size() - 1);
        for (int run = 0; run < 40; ++run) {
            // A list through the ends of up to four chosen legs, each leg in its own direction or reversed.
            std::vector<std::int64_t> sequence;
            for (int leg = 0, legs = 1 + run % 4; leg < legs; ++leg) {
                const auto& [from, to] = m.ends[pick(random)];
                const bool reversed = (run + leg) % 2 == 1;
                sequence.push_back(m.Number(reversed ? to : from));
                sequence.push_back(m.Number(reversed ? from : to));
            }
            const std::vector<std::int64_t> expected = m.Scanned(sequence, tolerance);
            KxDtmLineTouchingPoints::Insert(m.model, sequence, tolerance);
            EXPECT_EQ(sequence, expected) << "seed " << seed << " run " << run;
            inserted += expected.size() - std::size_t(2 * (1 + run % 4));
        }
    }
    return inserted;
}

class KxDtmLineTouchingPointsEquivalence : public ::testing::TestWithParam<double>
{
};

TEST_P(KxDtmLineTouchingPointsEquivalence, TheGridGivesThePointsWithinTheToleranceOfEachLeg)
{
    EXPECT_GT(CompareTouchingPoints(GetParam()), 100u) << "the lists must take many touching points to count";
}

TEST(KxDtmLineTouchingPoints, UnderTheProgramsPositionToleranceTheGridServesTheDefaultTolerance)
{
    KxCoreServices services;
    KxCoreServices* previous = KxCoreServices::Install(&services);
    EXPECT_GT(CompareTouchingPoints(0.002), 100u);
    KxCoreServices::Install(previous);
}

INSTANTIATE_TEST_SUITE_P(Tolerances, KxDtmLineTouchingPointsEquivalence, ::testing::Values(0.002, 0.01, 0.05, 0.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Tolerance" + std::to_string(int(std::lround(info.param * 1000))) + "mm";
                         });

/// A model with a 100 m leg between two of the scattered points, a point exactly on it and one 1 mm beside it.
struct KxLongLeg
{
    KxLongLeg() : m(7, 0.002)
    {
        for (const auto& [x, y, name] :
             {std::tuple{10.0, 10.0, u"A"}, {110.0, 10.0, u"B"}, {60.0, 10.0, u"On"}, {40.0, 10.001, u"Beside"}})
            m.store.AddPoint(name, 0x87, x, y, 100.0, nullptr, nullptr, -1, nullptr, 1);
        m.model.TriangulateAll(0, m.feedback, 0.0, 0);
        sequence = {m.Number(KxPoint(10.0, 10.0)), m.Number(KxPoint(110.0, 10.0))};
        on = m.Number(KxPoint(60.0, 10.0));
        beside = m.Number(KxPoint(40.0, 10.001));
    }
    KxTouchingModel m;
    std::vector<std::int64_t> sequence;
    std::int64_t on = 0, beside = 0;
};

TEST(KxDtmLineTouchingPoints, ANegativeToleranceTakesOnlyPointsOnTheLeg)
{
    KxLongLeg leg;
    ASSERT_GT(leg.sequence[0], 0);
    ASSERT_EQ(leg.m.model.GetLineIndex(leg.sequence[0], leg.sequence[1]), 0)
        << "a point lies on the leg, so it is no model line";
    std::vector<std::int64_t> sequence = leg.sequence;
    KxDtmLineTouchingPoints::Insert(leg.m.model, sequence, -1.0);
    EXPECT_EQ(sequence, (std::vector<std::int64_t>{leg.sequence[0], leg.on, leg.sequence[1]}));
}

TEST(KxDtmLineTouchingPoints, APointAMillimetreBesideALongLegTouchesItAtTwoMillimetres)
{
    KxLongLeg leg;
    std::vector<std::int64_t> sequence = leg.sequence;
    KxDtmLineTouchingPoints::Insert(leg.m.model, sequence, 0.002);
    EXPECT_EQ(sequence, (std::vector<std::int64_t>{leg.sequence[0], leg.beside, leg.on, leg.sequence[1]}));
    // The model's own cross product bound lets it pass: 0.002 / 100 m is 0.02 mm beside the leg.
    std::vector<std::int64_t> crossProduct = leg.sequence;
    leg.m.model.InsertPointsOnLine(crossProduct, 0.002);
    EXPECT_EQ(crossProduct, (std::vector<std::int64_t>{leg.sequence[0], leg.on, leg.sequence[1]}));
    // At 1 mm the point is no longer less than the tolerance beside the leg.
    sequence = leg.sequence;
    KxDtmLineTouchingPoints::Insert(leg.m.model, sequence, 0.0009);
    EXPECT_EQ(sequence, (std::vector<std::int64_t>{leg.sequence[0], leg.on, leg.sequence[1]}));
}
} // namespace kxdtmlinetouchingpointstest
