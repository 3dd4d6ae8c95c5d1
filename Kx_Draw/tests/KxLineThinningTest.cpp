// Douglas-Peucker thinning of plan points: the vertices GEOS keeps on random walks (open and closed, several
// tolerances), the cases a surveyor checks by hand (collinear points, 0.04 m and 0.06 m off the chord at 0.05 m, a
// spike running back beyond the chord's end, a closed line, a line of two points) and the segment distance.

#include "polytasks/KxLineThinning.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

namespace kxlinethinningtest
{
// Turns the flags of Thin into ascending vertex indices, the form in which the oracle's rows and
// the hand cases give their answers: flags 1, 0, 0, 0, 1 become {0, 4}.
std::vector<std::int64_t> ThinningKeptOf(const std::vector<KxPoint>& points, double tolerance)
{
    std::vector<bool> keep;
    const std::int64_t count = KxLineThinning::Thin(points, tolerance, keep);
    std::vector<std::int64_t> kept;
    for (size_t k = 0; k < keep.size(); ++k)
        if (keep[k]) kept.push_back(std::int64_t(k));
    // Checked on every call, so a returned count that disagrees with the flags fails even when the
    // right vertices are kept. It is an EXPECT because an ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_EQ(count, std::int64_t(kept.size()));
    return kept;
}

/// A random walk of `count` steps of up to a metre in x and y from (1000, 2000); closed when asked.
std::vector<KxPoint> ThinningWalk(std::mt19937& random, int count, bool closed)
{
    // The generator gives 0 to 2^32 - 1; divided by 2^31 and less 1 that is a step from -1 up to,
    // but not including, 1. A draw of 3221225472 gives 0.5.
    const auto step = [&random] { return double(random()) / 2147483648.0 - 1.0; };
    std::vector<KxPoint> points{KxPoint(1000.0, 2000.0)};
    for (int k = 1; k < count; ++k)
        points.emplace_back(points.back().x + step(), points.back().y + step());
    // The last point is overwritten, not appended, so a closed walk still has `count` points and
    // its last leg may be longer than a step.
    if (closed) points.back() = points.front();
    return points;
}

// Seventeen significant digits bring a double back unchanged, so the oracle thins exactly the
// coordinates Thin gets. The values alternate x and y, and a whole line makes one argument.
QString ThinningCoordinates(const std::vector<KxPoint>& points)
{
    QStringList values;
    for (const KxPoint& p : points)
        values << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
    return values.join(u' ');
}
} // namespace kxlinethinningtest

using namespace kxlinethinningtest;

TEST(KxLineThinningTest, KeepsTheVerticesGeosKeepsOnRandomLines)
{
    // One seeded generator runs through all tolerances, so each tolerance meets 24 lines of its
    // own.
    std::mt19937 random(20261230);
    for (const double tolerance : {0.05, 0.3, 1.0}) {
        std::vector<std::vector<KxPoint>> lines;
        QStringList arguments{QString::number(tolerance, 'g', 17)};
        for (int k = 0; k < 24; ++k) {
            // Lines have 3 to 152 points; k = 3, 7, ... 23 are closed, six of the 24.
            lines.push_back(ThinningWalk(random, 3 + int(random() % 150), k % 4 == 3));
            arguments << ThinningCoordinates(lines.back());
        }
        QString missing, error;
        const QStringList rows = kxtest::RunPythonOracle(
            kxtest::DataPath(QStringLiteral("polytasks/simplify_oracle.py")), arguments, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(rows.size(), qsizetype(lines.size()));
        for (size_t k = 0; k < lines.size(); ++k) {
            std::vector<std::int64_t> expected;
            // Empty parts must go, because toLongLong would read them as vertex 0.
            for (const QString& number : rows[qsizetype(k)].split(u' ', Qt::SkipEmptyParts))
                expected.push_back(number.toLongLong());
            EXPECT_EQ(ThinningKeptOf(lines[k], tolerance), expected) << "line " << k << " tolerance " << tolerance;
        }
    }
}

TEST(KxLineThinningTest, TheCasesOfTheTolerance)
{
    struct Case
    {
        const char* what;
        std::vector<KxPoint> points;
        std::vector<std::int64_t> kept;
    };
    // Third case: vertex 1 is 0.06 off and splits the line; the chord from there to (10, 0) is
    // 0.036 high at x = 7, so vertex 2 is only about 0.014 off and goes. Closed case: the ends
    // coincide, so (10, 10) is farthest and splits first, then (10, 0) splits the first half, and
    // (5, 0.01) goes.
    const Case cases[] = {
        {"five collinear points keep their ends", {{0, 0}, {2.5, 0}, {5, 0}, {7.5, 0}, {10, 0}}, {0, 4}},
        {"0.04 m off the chord is dropped", {{0, 0}, {5, 0.04}, {10, 0}}, {0, 2}},
        {"0.06 m off the chord stays and splits it", {{0, 0}, {5, 0.06}, {7, 0.05}, {10, 0}}, {0, 1, 3}},
        {"a spike back beyond the chord's end stays", {{0, 0}, {12, 0}, {10, 0}}, {0, 1, 2}},
        {"a closed line thins from its end point", {{0, 0}, {5, 0.01}, {10, 0}, {10, 10}, {0, 0}}, {0, 2, 3, 4}},
        {"a line of two points is never changed", {{0, 0}, {1, 0}}, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThinningKeptOf(c.points, 0.05), c.kept) << c.what;
}

TEST(KxLineThinningTest, TheSegmentDistanceMeasuresBeyondTheEndsToTheEnds)
{
    const KxPoint a(0.0, 0.0), b(10.0, 0.0);
    EXPECT_DOUBLE_EQ(KxLineThinning::SquaredSegmentDistance(KxPoint(5.0, 3.0), a, b), 9.0);
    // The foot of the perpendicular lies past b, so the distance runs to b itself: 3² + 4² = 25,
    // where the endless line would give 16.
    EXPECT_DOUBLE_EQ(KxLineThinning::SquaredSegmentDistance(KxPoint(13.0, 4.0), a, b), 25.0) << "beyond b";
    EXPECT_DOUBLE_EQ(KxLineThinning::SquaredSegmentDistance(KxPoint(-3.0, -4.0), a, b), 25.0) << "before a";
    EXPECT_DOUBLE_EQ(KxLineThinning::SquaredSegmentDistance(KxPoint(3.0, 4.0), a, a), 25.0) << "ends coincide";
}
