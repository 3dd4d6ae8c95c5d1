// Coordinate corrections undone and redone bit for bit: random coordinates and corrections (shallow soundings with a
// larger tide among them, for which taking the correction away again would not give the height back) on each axis,
// added and taken away; points without a height stay without one and a point listed twice comes back too; several
// corrections undone and redone step by step.

#include "KxCoorEditTestSupport.h"

#include "api/KxProject.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace kxcoorundoexacttest
{
/// A point's coordinates as bit patterns and its validity.
struct Bits
{
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::uint64_t z = 0;
    std::uint32_t validity = 0;

    bool operator==(const Bits&) const = default;
};

std::vector<Bits> TakeBits(KxCoorBase& base)
{
    std::vector<Bits> all;
    const KxPointArray* store = base.GetPointArray();
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = store->GetPoint(i, &x, &y, &z);
        all.push_back({std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y),
                       std::bit_cast<std::uint64_t>(z), validity});
    }
    return all;
}

/// The points that differ between two takes, for a readable failure.
std::vector<std::int64_t> Differing(const std::vector<Bits>& a, const std::vector<Bits>& b)
{
    std::vector<std::int64_t> differing;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!(a[i] == b[i])) differing.push_back(static_cast<std::int64_t>(i));
    return differing;
}

/// Soundings: point 0 at -0.1 m (a shallow sounding that gets a tide of 1.23 m), then random points with coordinates
/// of a national grid and heights between -30 and 5 m.
struct Soundings
{
    explicit Soundings(unsigned seed, int count)
    {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> east(3.4e6, 3.6e6);
        std::uniform_real_distribution<double> north(5.4e6, 5.6e6);
        std::uniform_real_distribution<double> height(-30.0, 5.0);
        std::uniform_real_distribution<double> tide(-2.0, 3.0);
        KxPointArray* store = base.GetPointArray();
        for (int i = 0; i < count; ++i) {
            const double z = i == 0 ? -0.1 : height(random);
            store->AddPoint(
                kxcooredittest::MakeItem(QStringLiteral("S%1").arg(i), east(random), north(random), z).get(), -1,
                nullptr, 1);
            points.push_back(i);
            corrections.push_back(i == 0 ? 1.23 : tide(random));
        }
        base.LockView(0);
    }

    /// How many points the naive undo (subtracting the correction again) would not give back.
    int NaiveUndoMisses(int axis, int apply) const
    {
        int misses = 0;
        const double sign = apply ? 1.0 : -1.0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            double v[3] = {};
            base.GetPointArray()->GetPoint(points[k], &v[0], &v[1], &v[2]);
            const double changed = v[axis] + sign * corrections[k];
            misses += (changed - sign * corrections[k]) != v[axis] ? 1 : 0;
        }
        return misses;
    }

    mutable KxCoorBase base;
    std::vector<std::int64_t> points;
    std::vector<double> corrections;
};
} // namespace kxcoorundoexacttest

using namespace kxcoorundoexacttest;

TEST(KxCoorUndoExactTest, UndoAndRedoOfACorrectionAreBitForBitOnEveryAxisAddedOrTakenAway)
{
    struct Case
    {
        int axis;
        int apply;
    } const cases[] = {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " apply " << c.apply);
        Soundings soundings(20261231u + static_cast<unsigned>(c.axis), 500);
        KxCoorBase& base = soundings.base;
        // Heights near 0 are where taking the correction away again misses (grid coordinates are far larger
        // than any correction).
        if (c.axis == 2) {
            ASSERT_GT(soundings.NaiveUndoMisses(c.axis, c.apply), 0) << "the case would not show the fault";
        }
        const std::vector<Bits> before = TakeBits(base);
        if (c.axis == 2) {
            KxProject& project = base;
            ASSERT_EQ(project.CorrectZvalues(soundings.points.data(), soundings.corrections.data(), 500, c.apply, 1),
                      1);
        } else {
            base.CorrectValues(c.axis, soundings.points.data(), soundings.corrections.data(), 500, c.apply, 1);
        }
        const std::vector<Bits> after = TakeBits(base);
        ASSERT_EQ(Differing(before, after).size(), 500u);
        if (c.axis == 2 && c.apply == 1) {
            double x = 0.0, y = 0.0, z = 0.0;
            base.GetPointArray()->GetPoint(0, &x, &y, &z);
            EXPECT_EQ(z, -0.1 + 1.23) << "the shallow sounding gets its tide";
        }
        ASSERT_EQ(base.CanUndo(), 1);
        base.Undo();
        EXPECT_EQ(Differing(TakeBits(base), before), std::vector<std::int64_t>{});
        base.Redo();
        EXPECT_EQ(Differing(TakeBits(base), after), std::vector<std::int64_t>{});
        base.Undo();
        EXPECT_EQ(Differing(TakeBits(base), before), std::vector<std::int64_t>{}) << "a second undo as exact";
    }
}

TEST(KxCoorUndoExactTest, APointWithoutHeightStaysWithoutOneAndAPointListedTwiceComesBack)
{
    Soundings soundings(4711u, 4);
    KxCoorBase& base = soundings.base;
    KxPointArray* store = base.GetPointArray();
    store->AddPoint(kxcooredittest::MakeItem(QStringLiteral("P"), 3.5e6, 5.5e6, 0.0, 3).get(), -1, nullptr, 1);
    const std::vector<Bits> before = TakeBits(base);
    // Point 4 has a position only; point 0 is listed twice and gets both corrections.
    const std::int64_t points[] = {0, 4, 2, 0};
    const double corrections[] = {1.23, 0.7, -0.3, 0.011};
    for (int axis = 2; axis >= 0; --axis) {
        SCOPED_TRACE(axis);
        base.CorrectValues(axis, points, corrections, 4, 1, 1);
        const std::vector<Bits> after = TakeBits(base);
        EXPECT_EQ(store->GetValidity(4) & KxPointArray::kHeight, 0u);
        double v[3] = {};
        store->GetPoint(0, &v[0], &v[1], &v[2]);
        double w[3] = {};
        for (int a = 0; a < 3; ++a)
            w[a] = a == 0   ? std::bit_cast<double>(before[0].x)
                   : a == 1 ? std::bit_cast<double>(before[0].y)
                            : std::bit_cast<double>(before[0].z);
        EXPECT_EQ(v[axis], (w[axis] + 1.23) + 0.011) << "both corrections of the point listed twice";
        base.Undo();
        EXPECT_EQ(Differing(TakeBits(base), before), std::vector<std::int64_t>{});
        EXPECT_EQ(store->GetValidity(4) & KxPointArray::kHeight, 0u) << "undo gives no height";
        base.Redo();
        EXPECT_EQ(Differing(TakeBits(base), after), std::vector<std::int64_t>{});
        EXPECT_EQ(store->GetValidity(4) & KxPointArray::kHeight, 0u) << "redo gives no height";
        base.Undo();
    }
    EXPECT_EQ(Differing(TakeBits(base), before), std::vector<std::int64_t>{});
}

TEST(KxCoorUndoExactTest, SeveralCorrectionsAreUndoneAndRedoneStepByStep)
{
    Soundings soundings(99u, 200);
    KxCoorBase& base = soundings.base;
    KxProject& project = base;
    std::vector<std::vector<Bits>> stages{TakeBits(base)};
    std::vector<double> second(soundings.corrections.rbegin(), soundings.corrections.rend());
    ASSERT_EQ(project.CorrectZvalues(soundings.points.data(), soundings.corrections.data(), 200, 1, 1), 1);
    stages.push_back(TakeBits(base));
    ASSERT_EQ(project.CorrectZvalues(soundings.points.data(), second.data(), 200, 1, 1), 1);
    stages.push_back(TakeBits(base));
    base.CorrectValues(0, soundings.points.data(), second.data(), 200, 0, 1);
    stages.push_back(TakeBits(base));
    for (std::size_t k = stages.size() - 1; k > 0; --k) {
        base.Undo();
        EXPECT_EQ(Differing(TakeBits(base), stages[k - 1]), std::vector<std::int64_t>{}) << "undo to stage " << k - 1;
    }
    EXPECT_EQ(base.CanUndo(), 0);
    for (std::size_t k = 1; k < stages.size(); ++k) {
        base.Redo();
        EXPECT_EQ(Differing(TakeBits(base), stages[k]), std::vector<std::int64_t>{}) << "redo to stage " << k;
    }
}
