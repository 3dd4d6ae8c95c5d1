// The plan's contours builder on models the terrain core triangulates, without smoothing (one sub-triangle, no
// smoothing factor): on a plane every contour vertex lies on the level line itself; on a cone every vertex lies on a
// side or diagonal of a grid cell where the linear height between its two grid points is the level, so the line
// runs on the level segments of the model's own triangles; a ring of about 15 m around the cone's top is left out
// from a shortest length of 20 m and drawn from 10 m. On the cone numpy cuts the level segments from the model's own
// triangles (data/plangen/level_segments.py): every vertex lies on one of them, and every one lies within the
// shortest sagitta (PAR6) of the line of its level.

#include "KxDtmPlanSheet.h"
#include "plangen/KxPlanContoursBuilder.h"
#include "tests/KxDtmSmallGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace kxdtmplancontourstest
{
using Ground = std::function<double(double, double)>;

/// A contour vertex in world coordinates (the plan is 1 : 1000 from the origin: 0.1 cm a metre).
struct Vertex
{
    double x;
    double y;
};

class KxDtmPlanContoursTest : public ::testing::Test
{
protected:
    /// Draws the levels of the model with the shortest length (m) and sagitta (m); the polylines' vertices by line.
    std::vector<std::vector<Vertex>> Draw(KxDtmSmallGrid& grid, const std::vector<double>& levels, double minLength,
                                          double sagitta = 0.0)
    {
        KxDtmPlanSheet plan;
        KxPlanBuild build = plan.Build(grid.feedback);
        KxPlanContourParams options;
        options.form = {1.0, 0.0, 0.0, 0.0, 0.00001, sagitta, 0.0, minLength};
        options.sizes = {0.0, 0.0, 0.0};
        const std::vector<std::uint32_t> categories(levels.size(), 0);
        EXPECT_EQ(KxPlanContoursBuilder(build, grid.facade, options).Draw(levels, categories, 0.0, 100.0), 1);
        plan.sheet.AddNewPolyLine();
        std::vector<std::vector<Vertex>> lines;
        for (const auto& vertices : plan.Elements(kDrawPolyline, QStringLiteral("HOEHENLINIEN1"))) {
            std::vector<Vertex> line;
            for (const auto& v : vertices)
                line.push_back({v[0], v[1]});
            lines.push_back(line);
        }
        EXPECT_EQ(plan.Elements(kDrawPolyline, QStringLiteral("HOEHENLINIEN2")).size() +
                      plan.Elements(kDrawPolyline, QStringLiteral("HOEHENLINIEN3")).size(),
                  0u);
        return lines;
    }

    /// Whether the point lies on a side or diagonal of a grid cell (step, n points a row) at which the linear
    /// height between the side's two grid points is the level.
    static bool OnLevelSegment(const Vertex& p, double step, int n, const Ground& ground, double level)
    {
        const int ci = int(std::floor(p.x / step));
        const int cj = int(std::floor(p.y / step));
        for (int i = ci - 1; i <= ci; ++i) {
            for (int j = cj - 1; j <= cj; ++j) {
                if (i < 0 || j < 0 || i + 1 >= n || j + 1 >= n) continue;
                const double x0 = i * step, y0 = j * step, x1 = x0 + step, y1 = y0 + step;
                const double sides[6][4] = {{x0, y0, x1, y0}, {x0, y1, x1, y1}, {x0, y0, x0, y1},
                                            {x1, y0, x1, y1}, {x0, y0, x1, y1}, {x0, y1, x1, y0}};
                for (const auto& s : sides) {
                    const double dx = s[2] - s[0], dy = s[3] - s[1];
                    const double length = std::hypot(dx, dy);
                    const double off = std::fabs((p.x - s[0]) * dy - (p.y - s[1]) * dx) / length;
                    const double t = ((p.x - s[0]) * dx + (p.y - s[1]) * dy) / (length * length);
                    if (off > 1e-9 || t < -1e-12 || t > 1.0 + 1e-12) continue;
                    const double z = ground(s[0], s[1]) + t * (ground(s[2], s[3]) - ground(s[0], s[1]));
                    if (std::fabs(z - level) < 1e-9) return true;
                }
            }
        }
        return false;
    }

    /// The distance of the point from the segment a-b.
    static double ToSegment(const Vertex& p, const Vertex& a, const Vertex& b)
    {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double squared = dx * dx + dy * dy;
        const double t = squared > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
        return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
    }

    static double ToLine(const Vertex& p, const std::vector<Vertex>& line)
    {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t k = 1; k < line.size(); ++k)
            nearest = std::min(nearest, ToSegment(p, line[k - 1], line[k]));
        return nearest;
    }

    /// The level segments numpy cuts from the model's triangles, by level; empty when the oracle cannot run.
    static std::vector<std::vector<std::array<Vertex, 2>>>
    LevelSegments(KxDtmSmallGrid& grid, const std::vector<double>& levels, QString& missing)
    {
        QStringList arguments;
        for (const double level : levels)
            arguments << QString::number(level, 'g', 17);
        const QStringList rows =
            KxDtmPlanSheet::Oracle(QStringLiteral("level_segments.py"),
                                   KxDtmPlanSheet::Triangles(*grid.facade.GetDtmBase()), arguments, missing);
        std::vector<std::vector<std::array<Vertex, 2>>> segments(levels.size());
        for (const QString& row : rows) {
            const QStringList v = row.split(u' ', Qt::SkipEmptyParts);
            if (v.size() != 5) continue;
            segments[std::size_t(v[0].toInt())].push_back(
                {Vertex{v[1].toDouble(), v[2].toDouble()}, Vertex{v[3].toDouble(), v[4].toDouble()}});
        }
        return segments;
    }

    static double Length(const std::vector<Vertex>& line)
    {
        double length = 0.0;
        for (std::size_t k = 1; k < line.size(); ++k)
            length += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
        return length;
    }
};
} // namespace kxdtmplancontourstest

using kxdtmplancontourstest::KxDtmPlanContoursTest;
using kxdtmplancontourstest::Vertex;

TEST_F(KxDtmPlanContoursTest, OnAPlaneEveryVertexLiesOnTheLevelLine)
{
    const auto plane = [](double x, double y) { return 10.0 + 0.3 * x + 0.1 * y; };
    KxDtmSmallGrid grid(6, 10.0, plane);
    ASSERT_TRUE(grid.built);
    // Off the grid points heights (whole metres), which the core would shift by a hair.
    const std::vector<double> levels{15.25, 20.5, 23.75};
    const auto lines = Draw(grid, levels, 0.0);
    ASSERT_EQ(lines.size(), levels.size()) << "one straight line a level";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        ASSERT_GE(lines[k].size(), 2u);
        for (const auto& v : lines[k])
            EXPECT_NEAR(plane(v.x, v.y), levels[k], 1e-9) << v.x << " " << v.y;
        // From border to border of the 50 m square.
        for (const auto& end : {lines[k].front(), lines[k].back()})
            EXPECT_TRUE(std::fabs(end.x) < 1e-9 || std::fabs(end.y) < 1e-9 || std::fabs(end.x - 50.0) < 1e-9 ||
                        std::fabs(end.y - 50.0) < 1e-9);
    }
}

TEST_F(KxDtmPlanContoursTest, OnAConeTheLinesRunOnTheLevelSegmentsOfTheModelsTriangles)
{
    const auto cone = [](double x, double y) { return 100.0 - std::hypot(x - 50.0, y - 50.0); };
    KxDtmSmallGrid grid(11, 10.0, cone);
    ASSERT_TRUE(grid.built);
    // Radii 19.5 and 34.5 m pass no grid point.
    const std::vector<double> levels{80.5, 65.5};
    const auto lines = Draw(grid, levels, 0.0);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(levels[k]);
        ASSERT_GE(lines[k].size(), 8u);
        EXPECT_NEAR(lines[k].front().x, lines[k].back().x, 1e-9) << "a closed ring";
        EXPECT_NEAR(lines[k].front().y, lines[k].back().y, 1e-9);
        for (const auto& v : lines[k])
            EXPECT_TRUE(OnLevelSegment(v, 10.0, 11, cone, levels[k])) << v.x << " " << v.y;
        // A polygon inscribed in the cone's circle, the circle's radius 100 - level.
        EXPECT_LT(Length(lines[k]), 2.0 * M_PI * (100.0 - levels[k]));
    }
}

TEST_F(KxDtmPlanContoursTest, OnAConeTheLinesMatchTheLevelSegmentsNumpyCutsFromTheTriangles)
{
    const auto cone = [](double x, double y) { return 100.0 - std::hypot(x - 50.0, y - 50.0); };
    KxDtmSmallGrid grid(11, 10.0, cone);
    ASSERT_TRUE(grid.built);
    constexpr double kSagitta = 0.002;
    const std::vector<double> levels{80.5, 65.5, 93.25};
    QString missing;
    const auto segments = LevelSegments(grid, levels, missing);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    const auto lines = Draw(grid, levels, 0.0, kSagitta);
    ASSERT_EQ(lines.size(), levels.size()) << "one ring a level";
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE(levels[k]);
        ASSERT_GE(segments[k].size(), 4u);
        for (const Vertex& v : lines[k]) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const auto& s : segments[k])
                nearest = std::min(nearest, ToSegment(v, s[0], s[1]));
            EXPECT_LT(nearest, 1e-9) << "vertex " << v.x << " " << v.y;
        }
        for (const auto& s : segments[k]) {
            const Vertex middle{(s[0].x + s[1].x) / 2.0, (s[0].y + s[1].y) / 2.0};
            for (const Vertex& p : {s[0], middle, s[1]})
                EXPECT_LE(ToLine(p, lines[k]), kSagitta + 1e-9) << "segment point " << p.x << " " << p.y;
        }
    }
}

TEST_F(KxDtmPlanContoursTest, AShortRingAroundTheTopIsLeftOutBelowTheShortestLength)
{
    const auto cone = [](double x, double y) { return 100.0 - std::hypot(x - 50.0, y - 50.0); };
    KxDtmSmallGrid grid(11, 10.0, cone);
    ASSERT_TRUE(grid.built);
    const auto drawn = Draw(grid, {97.5}, 10.0);
    ASSERT_EQ(drawn.size(), 1u);
    const double length = Length(drawn[0]);
    // The ring cuts the sides from the top at 2.5 m (and the diagonals at 2.5 / 14.14 of theirs): 14 to 16 m.
    EXPECT_GT(length, 14.0);
    EXPECT_LT(length, 16.0);
    EXPECT_TRUE(Draw(grid, {97.5}, 20.0).empty());
}

TEST_F(KxDtmPlanContoursTest, TheFaceKeepsTheEditedHeightsAndGivesTheHeightRange)
{
    const auto plane = [](double x, double y) { return 10.0 + 0.3 * x + 0.1 * y; };
    KxDtmSmallGrid grid(6, 10.0, plane);
    ASSERT_TRUE(grid.built);
    KxDtm& face = grid.facade;
    face.SetContourHeights({12.5, 20.0, 30.0}, {2, 0});
    EXPECT_EQ(face.GetContourHeights(1.0), (std::vector<double>{12.5, 20.0, 30.0}));
    EXPECT_EQ(face.GetContourCategories(), (std::vector<std::uint32_t>{2, 0, 0})) << "one category a height";
    double lowest = 0.0;
    double highest = 0.0;
    ASSERT_EQ(face.GetMinMaxHeight(&lowest, &highest), 1);
    EXPECT_DOUBLE_EQ(lowest, 10.0);
    EXPECT_DOUBLE_EQ(highest, 10.0 + 15.0 + 5.0);
}
