// The contour polylines followed from triangle to triangle against the joiner fed with every level's segments in the
// walk's order (the keys of their crossings and corners built here), vertex for vertex: rings that the joiner
// builds from many pieces and closes anywhere, lines ending at the hull and at hidden triangles, segments shorter
// than the joining distance (also as the first segment of a piece, which then takes its place among the level's
// polylines later), and model points on a level (left to the joiner, which must then give the same).

#include "display/KxDtmContourJoiner.h"
#include "display/KxDtmContourMesh.h"
#include "display/KxDtmContours.h"
#include "display/KxDtmTriangleWalk.h"

#include "KxDtmDisplayFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
using Polylines = std::vector<std::vector<double>>;

/// The joiner's polylines of one level: each visible triangle's segment (PolylineSegment) with the keys of the
/// sides crossed strictly inside, then of the corners within 1e-6 m while fewer than two were found.
Polylines MeshJoinedLevel(KxDtmBase& model, double level)
{
    KxDtmTriangleWalk walk(model);
    KxDtmContourJoiner joiner;
    joiner.Start(64);
    std::int64_t tri[3];
    double x[3], y[3], z[3];
    static constexpr int sides[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    while (walk.Next(tri, x, y, z)) {
        double segment[4];
        if (walk.Invisible(tri) != 0 || !KxDtmContours::PolylineSegment(x, y, z, level, segment)) continue;
        std::vector<std::uint64_t> keys;
        for (const auto& side : sides) {
            const double za = z[side[0]], zb = z[side[1]];
            if ((za < level && level < zb) || (zb < level && level < za))
                keys.push_back(KxDtmContourJoiner::LineKey(tri[side[0]], tri[side[1]]));
        }
        for (int k = 0; k < 3 && keys.size() < 2; ++k) {
            if (std::fabs(z[k] - level) <= 1e-6)
                keys.push_back(KxDtmContourJoiner::kCornerKey | static_cast<std::uint64_t>(tri[k]));
        }
        EXPECT_EQ(keys.size(), 2u);
        if (keys.size() == 2) joiner.Add(keys[0], segment[0], segment[1], keys[1], segment[2], segment[3]);
    }
    return joiner.Finish();
}

struct MeshSurvey
{
    const char* name;
    unsigned seed;
    int points;
    /// Heights snapped to the levels' spacing for every n-th point (0: none), then raised by `lift` (m).
    int snapEvery;
    double lift;
    /// Every n-th model line hidden (0: none).
    int hideEvery;
};

/// Random points over 1 km (raw generator output, so that they are the same everywhere).
std::vector<std::pair<double, double>> MeshPositions(const MeshSurvey& survey)
{
    std::mt19937_64 random(survey.seed);
    const auto unit = [&] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
    std::vector<std::pair<double, double>> positions;
    for (int k = 0; k < survey.points; ++k) {
        const double x = 1000.0 * unit();
        positions.emplace_back(x, 1000.0 * unit());
    }
    return positions;
}

/// Hills and a saddle; the heights of some points snapped to the 0.25 m levels (exactly, or just above, which
/// gives segments far shorter than 0.1 mm).
dtmdisplay::Ground MeshGround(const MeshSurvey& survey)
{
    return [survey, k = 0](double x, double y) mutable {
        const double z = 100.0 + 4.0 * std::sin(x / 61.0) * std::cos(y / 83.0) + 2e-5 * (x - 500.0) * (y - 300.0);
        if (survey.snapEvery == 0 || k++ % survey.snapEvery != 0) return z;
        return std::round(z * 4.0) / 4.0 + survey.lift;
    };
}

void HideLines(dtmdisplay::Model& m, int every)
{
    std::int64_t lines = 0;
    m.model.GetLineTable(&lines);
    for (std::int64_t r = 1; every > 0 && r <= lines; r += every)
        m.model.SetLineInfo(r, m.model.GetLineInfo(r) | KxDtmCore::kHidden);
}

const MeshSurvey kMeshSurveys[] = {
    {"plain heights", 11, 3000, 0, 0.0, 0},
    {"hidden lines", 12, 3000, 0, 0.0, 37},
    {"short segments", 13, 3000, 2, 1e-9, 0},
    {"points on levels", 14, 3000, 400, 0.0, 53},
};

std::vector<double> MeshLevels()
{
    std::vector<double> levels;
    for (int i = 0; i < 50; ++i)
        levels.push_back(93.5 + 0.25 * i);
    return levels;
}

TEST(KxDtmContourMesh, FollowedLevelsGiveTheJoinersPolylines)
{
    const std::vector<double> levels = MeshLevels();
    for (const MeshSurvey& survey : kMeshSurveys) {
        dtmdisplay::Model m(MeshPositions(survey), MeshGround(survey));
        ASSERT_TRUE(m.built) << survey.name;
        HideLines(m, survey.hideEvery);
        const KxDtmTriangleWalk walk(m.model);
        const KxDtmContourMesh mesh(m.model, walk, levels);
        ASSERT_TRUE(mesh.Usable()) << survey.name;
        std::vector<std::vector<std::vector<double>>> followed(levels.size());
        std::vector<char> left(levels.size(), 1);
        mesh.Trace(0, 1, followed, left);
        std::size_t rings = 0, lines = 0, leftLevels = 0;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            leftLevels += left[k] ? 1 : 0;
            if (left[k]) {
                EXPECT_TRUE(followed[k].empty()) << survey.name << " level " << levels[k];
                continue;
            }
            const Polylines joined = MeshJoinedLevel(m.model, levels[k]);
            EXPECT_EQ(followed[k], joined) << survey.name << " level " << levels[k];
            for (const auto& line : joined) {
                ++lines;
                rings += line.size() > 4 && line[0] == line[line.size() - 2] && line[1] == line.back() ? 1 : 0;
            }
        }
        // Enough of each kind for the comparison to mean something.
        EXPECT_GT(rings, 20u) << survey.name;
        EXPECT_GT(lines - rings, 20u) << survey.name;
        EXPECT_LT(leftLevels, levels.size() / 2) << survey.name;
        if (survey.snapEvery != 0 && survey.lift == 0.0) {
            EXPECT_GT(leftLevels, 0u) << survey.name;
        }
        if (survey.snapEvery == 0) {
            EXPECT_EQ(leftLevels, 0u) << survey.name;
        }
    }
}

TEST(KxDtmContourMesh, AllLevelsGiveTheJoinersPolylinesOnSeveralThreads)
{
    const std::vector<double> levels = MeshLevels();
    for (const MeshSurvey& survey : kMeshSurveys) {
        dtmdisplay::Model m(MeshPositions(survey), MeshGround(survey));
        ASSERT_TRUE(m.built) << survey.name;
        HideLines(m, survey.hideEvery);
        const auto all = KxDtmContours::GetContourPolylines(m.model, levels);
        ASSERT_EQ(all.size(), levels.size());
        for (std::size_t k = 0; k < levels.size(); ++k)
            EXPECT_EQ(all[k], MeshJoinedLevel(m.model, levels[k])) << survey.name << " level " << levels[k];
    }
}

TEST(KxDtmContourMesh, LevelOnAModelPointIsLeftToTheJoiner)
{
    // A 3 x 3 grid with its middle point on the level 10.5: the four triangles around it meet there.
    dtmdisplay::Model m(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double x, double y) {
        return x == 10.0 && y == 10.0 ? 10.5 : 10.0 + 0.05 * x + 0.02 * y;
    });
    ASSERT_TRUE(m.built);
    const std::vector<double> levels = {10.25, 10.5};
    const KxDtmTriangleWalk walk(m.model);
    const KxDtmContourMesh mesh(m.model, walk, levels);
    ASSERT_TRUE(mesh.Usable());
    std::vector<std::vector<std::vector<double>>> followed(levels.size());
    std::vector<char> left(levels.size(), 0);
    mesh.Trace(0, 1, followed, left);
    EXPECT_EQ(left[0], 0);
    EXPECT_EQ(left[1], 1);
    EXPECT_TRUE(followed[1].empty());
    EXPECT_EQ(followed[0], MeshJoinedLevel(m.model, levels[0]));
    EXPECT_EQ(KxDtmContours::GetContourPolylines(m.model, levels[1]), MeshJoinedLevel(m.model, levels[1]));
}
} // namespace

TEST(KxDtmContourMesh, PiecesStartingWithAShortSegmentKeepTheJoinersOrder)
{
    // Small models with every other point just above a level: many pieces begin in the walk with a segment far
    // shorter than 0.1 mm, which the joiner does not start a polyline with, so that such a piece comes after
    // pieces that begin later in the walk.
    const std::vector<double> levels = MeshLevels();
    std::size_t compared = 0;
    for (unsigned seed = 100; seed < 160; ++seed) {
        const MeshSurvey survey{"small", seed, 80, 2, 1e-9, 0};
        dtmdisplay::Model m(MeshPositions(survey), MeshGround(survey));
        ASSERT_TRUE(m.built) << seed;
        const auto all = KxDtmContours::GetContourPolylines(m.model, levels);
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const Polylines joined = MeshJoinedLevel(m.model, levels[k]);
            compared += joined.size();
            EXPECT_EQ(all[k], joined) << "seed " << seed << " level " << levels[k];
        }
    }
    EXPECT_GT(compared, 500u);
}
