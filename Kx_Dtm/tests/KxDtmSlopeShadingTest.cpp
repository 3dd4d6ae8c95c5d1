// Slope shading: the colour rule of the three modes, the slope and shade of triangles against numpy-style normals
// computed here from the cross product, the plan and surface areas per slope class, the class of every triangle of
// a fixture model against numpy's normals (tests/data/display/slope_classes.py), and the shaded sub-triangles of
// plans with the cursor over the triangles.

#include "display/KxDtmSlopeShading.h"
#include "display/KxDtmTriangleCursor.h"
#include "display/KxDtmTriangleWalk.h"
#include "display/KxDtmViewSettings.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"

#include "KxDtmDisplayFixture.h"
#include "KxPythonOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <QStringList>

namespace
{
using dtmdisplay::Model;

// Packs the mode into the slope text, whose fields run colour, mode, then limit, name and colour
// per class: here 0.1 "flach" 255 and 0.3 "mittel" 65280. The exaggeration is set again after the
// parse, so the argument holds whatever the text leaves behind.
KxDtmViewSettings SlopeSettings(int mode, double exaggeration)
{
    KxDtmViewSettings settings;
    settings.shadingMode = mode;
    settings.slopeColor = 0xFFFFFF;
    settings.exaggeration = exaggeration;
    settings.SetSlopeViewParams(QStringLiteral("16777215|%1|0.1|flach|255|0.3|mittel|65280|").arg(mode));
    settings.exaggeration = exaggeration;
    return settings;
}

TEST(KxDtmSlopeShading, ColourRuleOfTheModes)
{
    const KxDtmSlopeShading automatic(SlopeSettings(0, 1.0));
    // Starts at a value no check expects, so the 0 below must have been written by the call.
    int klass = -1;
    EXPECT_EQ(automatic.GetSlopeColor(-1.0, nullptr, -1), 0xFFFFFFu);
    EXPECT_EQ(automatic.GetSlopeColor(0.0, &klass, -1), 0xFFFFFFu);
    EXPECT_EQ(klass, 0);
    // The steepest sine, 1, ends at grey 1 in each channel and not at black; black (0) is the
    // answer for a slope above the last limit by classes.
    EXPECT_EQ(automatic.GetSlopeColor(1.0, &klass, -1), 0x010101u);
    EXPECT_EQ(klass, 998);
    // With exaggeration 0 even a sine of 0.9 stays white, and the class goes back from 998 to 0.
    const KxDtmSlopeShading flat(SlopeSettings(0, 0.0));
    EXPECT_EQ(flat.GetSlopeColor(0.9, &klass, -1), 0xFFFFFFu);
    EXPECT_EQ(klass, 0);
    // By classes: the sine of an inclination of 5 %, 20 % and 50 %.
    const KxDtmSlopeShading classes(SlopeSettings(1, 1.0));
    // GetSlopeColor takes the sine of the inclination while the class limits are gradients, so
    // each gradient is converted first: 0.2 becomes 0.1961, 0.5 becomes 0.4472.
    const auto sine = [](double gradient) { return std::sin(std::atan(gradient)); };
    EXPECT_EQ(classes.GetSlopeColor(sine(0.05), &klass, -1), 255u);
    EXPECT_EQ(klass, 0);
    EXPECT_EQ(classes.GetSlopeColor(sine(0.2), &klass, -1), 65280u);
    EXPECT_EQ(klass, 1);
    // A gradient of 0.5 lies above the last limit, 0.3, which gives black; the class pointer may
    // be null.
    EXPECT_EQ(classes.GetSlopeColor(sine(0.5), nullptr, -1), 0u);
}

TEST(KxDtmSlopeShading, SlopeAndShadeEqualTheNormalVector)
{
    struct Case
    {
        double z[3];
    };
    // Flat, rising along x only, along y only, along both with a falling side, and steep: the last
    // has gradients 3 and 1, a sine of sqrt(10 / 11) = 0.953.
    const Case cases[] = {{{0, 0, 0}}, {{0, 1, 0}}, {{0, 0, 3}}, {{2, -1, 0.5}}, {{0, 30, 10}}};
    const double x[3] = {0.0, 10.0, 0.0};
    const double y[3] = {0.0, 0.0, 10.0};
    for (const Case& c : cases) {
        const double u[3] = {x[1] - x[0], y[1] - y[0], c.z[1] - c.z[0]};
        const double v[3] = {x[2] - x[0], y[2] - y[0], c.z[2] - c.z[0]};
        // The corners run counter-clockwise in plan, so n[2] is 100 before scaling and the normal
        // points upwards. Heights 0, 1, 0 give (-10, 0, 100), a slope of 0.0995.
        double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (double& value : n)
            value /= length;
        const double slope =
            KxDtmBase::GetPlaneSlope(x[0], y[0], c.z[0], x[1], y[1], c.z[1], x[2], y[2], c.z[2], nullptr, 0);
        const double shade =
            KxDtmBase::GetPlaneSlope(x[0], y[0], c.z[0], x[1], y[1], c.z[1], x[2], y[2], c.z[2], nullptr, 2);
        EXPECT_NEAR(slope, std::hypot(n[0], n[1]), 1e-12);
        // The shade falls as the normal turns towards the direction (-0.5, 0.5, 0.7071): near 0
        // when facing it, near 1 when facing away.
        EXPECT_NEAR(shade, 0.5 - 0.5 * (-0.5 * n[0] + 0.5 * n[1] + 0.7071 * n[2]), 1e-12);
    }
    // Neither the height nor the size of a flat triangle matters: the shade is 0.14645 here as for
    // the first case above.
    EXPECT_NEAR(KxDtmBase::GetPlaneSlope(0, 0, 5, 1, 0, 5, 0, 1, 5, nullptr, 2), 0.5 - 0.5 * 0.7071, 1e-15);
}

TEST(KxDtmSlopeShading, ClassAreasSplitTheModelBySlope)
{
    // Two halves: x < 20 rises by 5 %, x > 20 by 25 % (a ridge along x = 20).
    const auto ground = [](double x, double) { return x <= 20.0 ? 0.05 * x : 1.0 + 0.25 * (x - 20.0); };
    // Five points a side, 10 apart, put a grid column on x = 20, so no triangle straddles the
    // ridge and each half has a plan area of 20 * 40 = 800.
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 5, 10.0), ground);
    ASSERT_TRUE(m.built);
    // Two bounds give three classes, the last one for everything steeper than 0.2.
    const auto areas = KxDtmSlopeShading::ClassAreas(m.model, {0.05, 0.2});
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_NEAR(areas[0].plan, 800.0, 1e-9); // the slope equal to a bound goes to that class
    EXPECT_NEAR(areas[1].plan, 0.0, 1e-9);
    EXPECT_NEAR(areas[2].plan, 800.0, 1e-9);
    // A plane of gradient g has sqrt(1 + g * g) times its plan area: 801.0 for 5 % and 824.6 for
    // 25 %.
    EXPECT_NEAR(areas[0].surface, 800.0 * std::hypot(1.0, 0.05), 1e-9);
    EXPECT_NEAR(areas[2].surface, 800.0 * std::hypot(1.0, 0.25), 1e-9);
    EXPECT_EQ(areas[0].triangles + areas[2].triangles, 32);
}

// The model's own slope classes in four notations, the steepest triangles of the paraboloid (rise 1.35) above the
// last: each triangle's class on plans, its colour, and the class counts of the slope list are those of the first
// class whose limit is not below the slope of numpy's normal of the triangle; above every class the colour is black.
TEST(KxDtmSlopeShading, EachTriangleTakesTheFirstClassNotBelowItsNumpySlope)
{
    Model m(QStringLiteral("contours/paraboloid.G"));
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    settings.SetSlopeViewParams(QStringLiteral("16777215|1|25 %|flach|255|1 : 2|mäßig|65280|0.8|steil|16711680|"
                                               "1 : 1|sehr steil|65535|120 %|extrem|16776960|"));
    ASSERT_EQ(settings.slopeClasses.size(), 5u);
    QStringList arguments{kxtest::DataFolder() + QStringLiteral("/contours/paraboloid.G")};
    std::vector<double> bounds;
    for (const KxDtmSlopeClass& slope : settings.slopeClasses) {
        bounds.push_back(slope.inclination);
        // Seventeen significant digits bring a double back unchanged, so the script compares
        // against the very limits used here.
        arguments << QString::number(slope.inclination, 'g', 17);
    }
    // Compared exactly: "25 %" must give 0.25, "1 : 2" 0.5 and "1 : 1" 1.0.
    EXPECT_EQ(bounds, (std::vector<double>{0.25, 0.5, 0.8, 1.0, 1.2}));
    QString missing, error;
    const QStringList lines = kxtest::RunPythonOracle(
        kxtest::DataFolder() + QStringLiteral("/display/slope_classes.py"), arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(lines.isEmpty());
    // The second field of the first line must show a clear distance from the limits; otherwise
    // rounding alone could put a triangle into a neighbouring class.
    EXPECT_GT(lines.front().section(u' ', 1).toDouble(), 1e-6) << "no slope on a limit";
    std::map<std::array<std::int64_t, 6>, int> expected;
    // One slot more than there are limits, for the triangles above every class.
    std::vector<std::int64_t> counts(bounds.size() + 1, 0);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u' ');
        ASSERT_EQ(f.size(), 7);
        std::array<std::int64_t, 6> key{};
        for (std::size_t c = 0; c < 6; ++c)
            key[c] = f[qsizetype(c)].toLongLong();
        const int k = f[6].toInt();
        expected[key] = k;
        ++counts[static_cast<std::size_t>(k)];
    }
    // An empty class would let the comparison below pass without testing that class.
    for (std::size_t k = 0; k < counts.size(); ++k)
        EXPECT_GT(counts[k], 0) << "class " << k << " of the fixture holds triangles";

    const KxDtmSlopeShading shading(settings);
    // With this form ShadeTriangle answers one triangle, so entry 0 of the colours and classes
    // speaks for the whole.
    const double form[8] = {1, 0, 0, 0, 0, 0, 1, 0};
    KxDtmTriangleWalk walk(m.model);
    std::int64_t tri[3];
    double x[3], y[3], z[3];
    std::size_t seen = 0;
    while (walk.Next(tri, x, y, z)) {
        // The corners in tenths of a millimetre, by x and then y, as the oracle keys them.
        std::array<std::pair<std::int64_t, std::int64_t>, 3> corners;
        for (int c = 0; c < 3; ++c)
            corners[c] = {std::llround(x[c] * 1e4), std::llround(y[c] * 1e4)};
        // Sorting makes the key independent of the corner at which the walk starts and of its
        // direction.
        std::sort(corners.begin(), corners.end());
        const std::array<std::int64_t, 6> key{corners[0].first, corners[0].second, corners[1].first,
                                              corners[1].second, corners[2].first, corners[2].second};
        const auto found = expected.find(key);
        ASSERT_NE(found, expected.end()) << x[0] << " " << y[0];
        ++seen;
        // The walk hands out indices from 0, while ShadeTriangle takes point numbers from 1.
        const std::int64_t numbers[3] = {tri[0] + 1, tri[1] + 1, tri[2] + 1};
        KxDtmShadedTriangle out;
        ASSERT_EQ(shading.ShadeTriangle(m.model, numbers, form, out), 1);
        const auto k = static_cast<std::size_t>(found->second);
        // Here k is 5, one past the last slope class, so the lookup below must not be reached.
        if (k == bounds.size()) {
            EXPECT_EQ(out.colors[0], 0u) << "above every class";
            continue;
        }
        EXPECT_EQ(out.classes[0], found->second) << x[0] << " " << y[0];
        EXPECT_EQ(out.colors[0], static_cast<std::uint32_t>(settings.slopeClasses[k].color));
    }
    // Each walked triangle was found in the map; equal counts also catch a walk that ends early.
    EXPECT_EQ(seen, expected.size());
    const auto areas = KxDtmSlopeShading::ClassAreas(m.model, bounds);
    ASSERT_EQ(areas.size(), counts.size());
    for (std::size_t k = 0; k < counts.size(); ++k)
        EXPECT_EQ(areas[k].triangles, counts[k]) << "class " << k;
}
} // namespace

namespace
{
TEST(KxDtmSlopeShading, SubTrianglesOfAPlaneCoverTheTriangleOnThePlane)
{
    const auto plane = [](double x, double y) { return 10.0 + 0.2 * x - 0.1 * y; };
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 4, 10.0), plane);
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings = SlopeSettings(0, 1.0);
    const KxDtmSlopeShading shading(settings);
    const double form[8] = {3, 1, 1, 0, 0.00001, 0, 1, 0};
    const std::int64_t tri[3] = {1, 5, 6};
    // The product is zero as soon as one side is no model line. The cell could have been split
    // along its other diagonal, and then 1, 5, 6 would be no triangle of the model.
    ASSERT_NE(m.model.GetLineIndex(5, 6) * m.model.GetLineIndex(1, 6) * m.model.GetLineIndex(1, 5), 0);
    KxDtmShadedTriangle out;
    ASSERT_EQ(shading.ShadeTriangle(m.model, tri, form, out), 9);
    ASSERT_EQ(out.ends.size(), 9u);
    // The ends count corners cumulatively: nine sub-triangles of three corners finish at 27.
    EXPECT_EQ(out.ends.back(), 27u);
    double area = 0.0;
    for (std::size_t p = 0; p < out.x.size(); p += 3) {
        // Half the absolute cross product, so the winding of a sub-triangle does not matter; the
        // nine must add up to half a cell, 10 * 10 / 2 = 50.
        area += 0.5 * std::fabs((out.x[p + 1] - out.x[p]) * (out.y[p + 2] - out.y[p]) -
                                (out.x[p + 2] - out.x[p]) * (out.y[p + 1] - out.y[p]));
        for (std::size_t q = p; q < p + 3; ++q)
            EXPECT_NEAR(out.z[q], plane(out.x[q], out.y[q]), 1e-9);
    }
    EXPECT_NEAR(area, 50.0, 1e-9);
    for (const std::uint32_t color : out.colors)
        EXPECT_EQ(color, out.colors.front()); // one plane, one shade
    // The plane's upward normal is (-0.2, 0.1, 1) divided by sqrt(1.05); entries 6 to 8 of the
    // triangle hold it.
    const double length = std::sqrt(0.04 + 0.01 + 1.0);
    EXPECT_NEAR(out.triangle[6], -0.2 / length, 1e-12);
    EXPECT_NEAR(out.triangle[7], 0.1 / length, 1e-12);
    EXPECT_NEAR(out.triangle[8], 1.0 / length, 1e-12);
}

TEST(KxDtmSlopeShading, CursorHandsOutTheTrianglesInTheRectangleOnce)
{
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 4, 10.0), [](double x, double) { return x; });
    ASSERT_TRUE(m.built);
    KxDtmTriangleCursor cursor;
    std::int64_t tri[3];
    int all = 0;
    // The cursor keeps its place between calls, so each pass needs a Restart. This rectangle
    // encloses the whole grid: 3 * 3 cells of two triangles are 18.
    for (cursor.Restart(); cursor.Next(m.model, KxRect(-1, -1, 31, 31), m.feedback, 0, 100, tri);)
        ++all;
    EXPECT_EQ(all, 18);
    int corner = 0;
    for (cursor.Restart(); cursor.Next(m.model, KxRect(-1, -1, 1, 1), m.feedback, 0, 100, tri);)
        ++corner;
    // One or two triangles meet at the grid's corner, depending on the diagonal of its cell.
    EXPECT_GE(corner, 1);
    EXPECT_LE(corner, 2);
    cursor.Restart();
    EXPECT_FALSE(cursor.Next(m.model, KxRect(100, 100, 101, 101), m.feedback, 0, 100, tri));
}
} // namespace
