// Contour lines traced through the surface: on the plane triangles of the sampled paraboloid the traced rings run
// through numpy's side crossings (tests/data/contours/make-paraboloid-contours.py), on the curved surface they come
// closer to the analytic circles; lines that meet the hull start and end there.

#include "display/KxDtmContourTracer.h"

#include "KxDtmDisplayFixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using dtmdisplay::Model;

// Groups the file's lines by their first number, the level, so each map entry holds the x/y
// crossings of one ring. If the file can't be opened, the expectation fails and the map comes back
// empty, so the caller's loop checks nothing.
std::map<double, std::vector<std::pair<double, double>>> NumpyCrossings()
{
    std::map<double, std::vector<std::pair<double, double>>> expected;
    QFile file(kxtest::DataFolder() + QStringLiteral("/contours/paraboloid-crossings.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!file.atEnd()) {
        // Each line must hold three fields, level, x and y, since they are indexed without a
        // check.
        const QStringList f = QString::fromLatin1(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        expected[f[0].toDouble()].emplace_back(f[1].toDouble(), f[2].toDouble());
    }
    return expected;
}

/// The root mean square of the distance of the line's points from the circle of the radius about the origin.
double RadiusError(const KxDtmTracedContours& lines, double radius)
{
    double sum = 0.0;
    for (std::size_t k = 0; k < lines.x.size(); ++k)
        sum += std::pow(std::hypot(lines.x[k], lines.y[k]) - radius, 2);
    // With no points this is 0/0, a NaN, and the comparison in the test then fails instead of
    // passing on an empty line.
    return std::sqrt(sum / static_cast<double>(lines.x.size()));
}

TEST(KxDtmContourTracer, PlaneRingsRunThroughNumpyCrossingsAndTheCurvedOnesComeCloser)
{
    Model m(QStringLiteral("contours/paraboloid.G"));
    ASSERT_TRUE(m.built);
    const double plane[8] = {1, 0, 0, 0, 0.00001, 0.0, 1, 0};
    const double curved[8] = {4, 1, 1, 0, 0.00001, 0.0005, 1, 0};
    for (const auto& [level, crossings] : NumpyCrossings()) {
        KxDtmTracedContours straight;
        // Starts as true so that the check below proves the tracer cleared it.
        bool incomplete = true;
        ASSERT_EQ(KxDtmContourTracer::GetContourLines(m.model, plane, level, straight, m.feedback, 0, 100, &incomplete),
                  1)
            << level;
        EXPECT_FALSE(incomplete);
        // The closure check compares the first and last point of the whole arrays, which is only
        // meaningful while they hold a single line.
        ASSERT_EQ(straight.ends.size(), 1u);
        EXPECT_GE(straight.x.size(), crossings.size() / 2);
        EXPECT_NEAR(straight.x.front(), straight.x.back(), 1e-9);
        EXPECT_NEAR(straight.y.front(), straight.y.back(), 1e-9);
        for (std::size_t k = 0; k < straight.x.size(); ++k) {
            double best = 1e100;
            // This proves that traced points lie on crossings, not that every crossing is reached;
            // the size check above covers gross omissions.
            for (const auto& [cx, cy] : crossings)
                best = std::min(best, std::hypot(cx - straight.x[k], cy - straight.y[k]));
            EXPECT_LT(best, 1e-6) << level << " " << k;
        }
        KxDtmTracedContours smooth;
        ASSERT_EQ(KxDtmContourTracer::GetContourLines(m.model, curved, level, smooth, m.feedback, 0, 100, nullptr), 1);
        EXPECT_GT(smooth.x.size(), straight.x.size());
        // The paraboloid is z = r² / 100, so a level of 4 would give a radius of 20.
        const double radius = std::sqrt(100.0 * level);
        EXPECT_LT(RadiusError(smooth, radius), 0.5 * RadiusError(straight, radius)) << level;
    }
}

TEST(KxDtmContourTracer, LinesFromTheHullEndThere)
{
    // Heights at the grid points are multiples of 0.5, so level 3.3 passes through none of them;
    // it runs from (33, 0) to (8, 50) on the hull's sides.
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 6, 10.0), [](double x, double y) { return 0.1 * x + 0.05 * y; });
    ASSERT_TRUE(m.built);
    const double plane[8] = {1, 0, 0, 0, 0.00001, 0.0, 1, 0};
    KxDtmTracedContours lines;
    ASSERT_EQ(KxDtmContourTracer::GetContourLines(m.model, plane, 3.3, lines, m.feedback, 0, 100, nullptr), 1);
    for (const std::size_t end : {std::size_t{0}, lines.x.size() - 1}) {
        const double x = lines.x[end];
        const double y = lines.y[end];
        EXPECT_TRUE(std::fabs(x) < 1e-6 || std::fabs(y) < 1e-6 || std::fabs(x - 50.0) < 1e-6 ||
                    std::fabs(y - 50.0) < 1e-6)
            << x << " " << y;
    }
    // The surface is itself a plane, so inner points must match the level as closely as the ends.
    for (std::size_t k = 0; k < lines.x.size(); ++k)
        EXPECT_NEAR(0.1 * lines.x[k] + 0.05 * lines.y[k], 3.3, 1e-6);
    // A stop requested through the feedback must give -1, distinct from the 1 of a completed
    // trace.
    KxRecordingFeedback stop;
    stop.StopAtProgress(1);
    EXPECT_EQ(KxDtmContourTracer::GetContourLines(m.model, plane, 3.3, lines, stop, 0, 100, nullptr), -1);
}
} // namespace
