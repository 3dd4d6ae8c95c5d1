// Locating positions by the walk from the triangle found last answers as the scan over the line table does: on
// random nets with forced lines through them, with gaps where lines were deleted and with pairs of points closer
// than twice the tolerance (where the scan's order decides which vertex it takes, so that a row hint that went
// astray shows), two equal nets are asked the same positions one after another, one by GetTriangle and one by
// ScanTriangle. The positions are stations along random lines over and beyond the net, points on and beside
// vertices and sides (at half, once and twice the tolerance), and random points inside and outside.

#include "KxTestDtm.h"

#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
struct LocateWalkCase
{
    int points;
    int forced;
    int deleted;
    unsigned seed;
};

/// A net of random points (every tenth with a partner 1.5 cm beside it), the same for the same case.
struct LocateWalkNet
{
    explicit LocateWalkNet(const LocateWalkCase& c)
    {
        std::mt19937_64 random(c.seed);
        std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
        store.DtmSubset().SetRound(1);
        store.InitFastLoad();
        int number = 0;
        const auto add = [&](double x, double y) {
            const std::u16string name = QString::number(++number).toStdU16String();
            store.AddPoint(name.c_str(), x, y, 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
        };
        for (int k = 0; k < c.points; ++k) {
            const double x = coordinate(random), y = coordinate(random);
            add(x, y);
            if (k % 10 != 0) continue;
            add(x + 0.012, y + 0.009);
            pairs.push_back(KxPoint(x + 0.006, y + 0.0045));
        }
        store.FinishFastLoad(KxFeedback::Silent());
        model = std::make_unique<KxTestDtm>(&store);
        built = model->TriangulateAll(0, KxFeedback::Silent(), 0.0, 0);
        std::uniform_int_distribution<std::int64_t> point(1, store.DtmSubset().GetCount());
        for (int k = 0; k < c.forced; ++k) {
            const std::int64_t a = point(random), b = point(random);
            if (a != b) model->TriangulateLine(a, b, nullptr, 0, nullptr, KxFeedback::Silent());
        }
        for (int k = 0; k < c.deleted; ++k) {
            std::int64_t count = 0;
            const std::int64_t* table = model->GetLineTable(&count);
            std::uniform_int_distribution<std::int64_t> row(0, count - 1);
            const std::int64_t* line = table + 5 * row(random);
            model->DeleteLine(line[0], line[1], nullptr);
        }
    }
    KxPointArray store{1000, 0};
    std::unique_ptr<KxTestDtm> model;
    std::vector<KxPoint> pairs; // the middles between the points of a pair
    int built = 0;
};

struct LocateWalkQuery
{
    double x;
    double y;
    double tol;
};

/// The positions to ask, in the order they are asked.
std::vector<LocateWalkQuery> LocateWalkQueries(KxTestDtm& net, const std::vector<KxPoint>& pairs, unsigned seed)
{
    std::mt19937_64 random(seed + 1000);
    std::uniform_real_distribution<double> wide(-100.0, 1100.0), unit(0.0, 1.0);
    const double tolerances[] = {1e-6, 1e-5, 1e-4, 1e-3, 1e-2};
    std::vector<LocateWalkQuery> queries;
    int turn = 0;
    const auto tol = [&]() { return tolerances[turn++ % 5]; };
    for (int line = 0; line < 20; ++line) {
        const double x0 = wide(random), y0 = wide(random), x1 = wide(random), y1 = wide(random);
        for (int k = 0; k <= 400; ++k) {
            queries.push_back({x0 + (x1 - x0) * k / 400.0, y0 + (y1 - y0) * k / 400.0, tol()});
            // Both points of the pair lie within the largest tolerance.
            const KxPoint& middle = pairs[(static_cast<std::size_t>(line) * 401 + k) % pairs.size()];
            if (k % 8 == 0) queries.push_back({middle.x, middle.y, 1e-2});
        }
    }
    std::int64_t count = 0;
    const std::int64_t* table = net.GetLineTable(&count);
    std::uniform_int_distribution<std::int64_t> row(0, count - 1);
    for (int k = 0; k < 3000; ++k) {
        const std::int64_t* line = table + 5 * row(random);
        const KxPoint a = net.GetPoint(line[0] - 1), b = net.GetPoint(line[1] - 1);
        const double t = tol();
        const double length = a.DistTo(b);
        const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
        const double shifts[] = {0.0, 0.5 * t, t, 2.0 * t, -0.5 * t, -t};
        const double shift = shifts[k % 6];
        const double along = k % 4 == 0 ? 0.0 : unit(random);
        queries.push_back({a.x + along * (b.x - a.x) + shift * nx, a.y + along * (b.y - a.y) + shift * ny, t});
        queries.push_back({wide(random), wide(random), tol()});
    }
    return queries;
}

class KxDtmLocateWalkTest : public ::testing::TestWithParam<LocateWalkCase>
{
};
} // namespace

TEST_P(KxDtmLocateWalkTest, WalkAnswersAsTheScan)
{
    LocateWalkNet walked(GetParam()), scanned(GetParam());
    ASSERT_EQ(walked.built, 1);
    ASSERT_EQ(scanned.built, 1);
    const std::vector<LocateWalkQuery> queries = LocateWalkQueries(*walked.model, walked.pairs, GetParam().seed);
    int vertices = 0, sides = 0, inside = 0, none = 0;
    for (std::size_t k = 0; k < queries.size(); ++k) {
        const LocateWalkQuery& q = queries[k];
        std::int64_t byWalk[3], byScan[3];
        walked.model->GetTriangle(q.x, q.y, byWalk, q.tol);
        scanned.model->ScanTriangle(q.x, q.y, byScan, q.tol);
        ASSERT_EQ(std::vector<std::int64_t>(byWalk, byWalk + 3), std::vector<std::int64_t>(byScan, byScan + 3))
            << "query " << k << " at " << q.x << " " << q.y << " tolerance " << q.tol;
        vertices += byScan[0] != 0 && byScan[1] == 0;
        sides += byScan[1] != 0 && byScan[2] == 0;
        inside += byScan[2] != 0;
        none += byScan[0] == 0;
    }
    // Every kind of answer was asked for many times.
    EXPECT_GT(vertices, 300);
    EXPECT_GT(sides, 300);
    EXPECT_GT(inside, 3000);
    EXPECT_GT(none, 300);
}

INSTANTIATE_TEST_SUITE_P(Nets, KxDtmLocateWalkTest,
                         ::testing::Values(LocateWalkCase{300, 0, 0, 21}, LocateWalkCase{2000, 30, 0, 22},
                                           LocateWalkCase{2000, 20, 40, 23}, LocateWalkCase{8000, 60, 100, 24}));
