// The Elling computation of cross sections: section areas, lengths and centroids and the totals of average end
// areas with the curvature correction, against data/elling/elling_volume.py (numpy shoelace and trapezoid sums,
// GDAL/ogr Area, Centroid and Length), run with /usr/bin/python3; the factor and radius rules as given.
#include "axis/KxAxis.h"
#include "profile_plans/KxEllingGeometry.h"
#include "profile_plans/KxEllingIntegration.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using Line = KxEllingGeometry::Line;

/// A section for both sides: its lines, or a zero profile (offset; NaN: without distance).
struct FixtureSection
{
    double station = 0.0;
    std::vector<Line> lines;
    bool zero = false;
    // Read only when zero is true. A NaN here can't be found with ==, since NaN is unequal to
    // itself, so both readers of the field ask std::isnan.
    double zeroOffset = 0.0;
};

// Pairs the flat list up as x, y, x, y; a leftover single value at the end is dropped by the k + 1
// bound. The ring isn't closed here: a caller that wants a closed outline repeats the first point
// itself, and {0, 0, 3, 4} stays an open line of two points.
Line Ring(std::vector<double> flat)
{
    Line line;
    for (std::size_t k = 0; k + 1 < flat.size(); k += 2) {
        line.xs.push_back(flat[k]);
        line.ys.push_back(flat[k + 1]);
    }
    return line;
}

// Works on its own copy, so the caller's line keeps its direction. Both arrays have to be turned,
// otherwise the x of one point would meet the y of another.
Line Reversed(Line line)
{
    std::reverse(line.xs.begin(), line.xs.end());
    std::reverse(line.ys.begin(), line.ys.end());
    return line;
}

/// A clockwise rectangle (x right, y up) from (x, y) of width and height, closed.
Line Box(double x, double y, double width, double height)
{
    return Ring({x, y, x, y + height, x + width, y + height, x + width, y, x, y});
}

/// A clockwise trapezoid: a cut of base width b, depth h and side slope 1:n below elevation 0, centred at x.
Line Cut(double x, double b, double h, double n)
{
    // Half the width at elevation 0. Cut(3, 4, 1, 1.5) gives 2 + 1.5 = 3.5, so the outline runs
    // from -0.5 to 6.5 at the top and from 1 to 5 at depth 1, an area of (7 + 4) / 2 * 1 = 5.5.
    const double top = b / 2 + n * h;
    return Ring({x - top, 0, x + top, 0, x + b / 2, -h, x - b / 2, -h, x - top, 0});
}

// Builds the one JSON argument of the Python script from the same sections that Integrate
// measures, so both sides start from identical numbers. Each line becomes a flat x, y array, the
// layout that Ring takes.
QJsonObject OracleInput(const std::vector<FixtureSection>& sections, int kind, double radius)
{
    QJsonArray list;
    for (const FixtureSection& s : sections) {
        QJsonArray lines;
        for (const Line& line : s.lines) {
            QJsonArray flat;
            for (std::size_t k = 0; k < line.xs.size(); ++k) flat << line.xs[k] << line.ys[k];
            lines << flat;
        }
        QJsonObject section{{QStringLiteral("station"), s.station}, {QStringLiteral("lines"), lines}};
        // The "zero" entry has three forms: null for a measured section, the text "neighbour" for
        // a zero profile without distance, and a number for one with an offset. NaN needs its own
        // text because Qt writes a NaN number as null, which would turn the zero profile into a
        // measured section.
        if (!s.zero)
            section.insert(QStringLiteral("zero"), QJsonValue());
        else if (std::isnan(s.zeroOffset))
            section.insert(QStringLiteral("zero"), QStringLiteral("neighbour"));
        else
            section.insert(QStringLiteral("zero"), s.zeroOffset);
        list << section;
    }
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("radius"), radius}, {QStringLiteral("sections"), list}};
}

/// The stations as the position computes them: section values, zero profiles with their distance rule.
double Integrate(const std::vector<FixtureSection>& sections, int kind, const KxAxis* axis,
                 std::vector<KxEllingGeometry::Measure>* measures)
{
    // A null axis stands for a straight alignment, where no curvature correction applies. The
    // sections are added one after the other in list order, and the total is read only after the
    // last one.
    KxEllingIntegration integration(axis, nullptr);
    for (const FixtureSection& s : sections) {
        KxEllingIntegration::Section section;
        section.station = s.station;
        if (s.zero) {
            // A zero profile gets no measured value. Either it is marked to take its neighbour's
            // distance, and the centroid is set to 0 so that the NaN doesn't enter the
            // computation, or the given offset becomes the centroid's x.
            section.takesNeighbour = std::isnan(s.zeroOffset);
            section.centroid = KxPoint(section.takesNeighbour ? 0.0 : s.zeroOffset, 0.0);
        } else {
            const KxEllingGeometry::Measure measure = KxEllingGeometry::MeasureSection(s.lines, kind);
            section.value = measure.value;
            section.centroid = measure.centroid;
            // Only measured sections are appended, so the list can be shorter than the sections:
            // four stations with a zero profile at each end give two measures. Whoever reads it
            // needs a separate index.
            if (measures) measures->push_back(measure);
        }
        integration.Add(section);
    }
    return integration.GetTotal();
}

/// An alignment curving to the right with the radius from station 0 to about 50.
std::unique_ptr<KxAxis> RightCurve(double radius)
{
    // The arc is 50 long whatever the radius. It starts at the origin heading along +y, and its
    // chord leaves at half the turning angle. For radius 100 the angle is 0.5, the chord 49.48 and
    // the end point (12.24, 47.94). A negative radius makes the angle negative but keeps the chord
    // positive, so x changes sign and the curve goes left.
    const double angle = 50.0 / radius;
    const double chord = 2 * radius * std::sin(angle / 2);
    return std::make_unique<KxAxis>(QStringLiteral("A1"), 0.0, 0.0, chord * std::sin(angle / 2),
                                    chord * std::cos(angle / 2), 0.0, radius, 0);
}

struct OracleCase
{
    const char* name;
    int kind;
    double radius; ///< 0: no alignment
    std::vector<FixtureSection> sections;
};

const double kNoDistance = std::nan("");

std::vector<OracleCase> OracleCases()
{
    // Does the same as Ring; the name only marks in the table that the first point isn't repeated,
    // so the line counts as open and is measured by its length.
    const auto open = [](std::vector<double> flat) { return Ring(std::move(flat)); };
    // Each section reads as station, lines, zero, zeroOffset. The short form with two entries
    // leaves zero at false, which makes it a measured section even if its line list were empty.
    return {
        {"prismoid one line", 0, 0.0,
         {{0, {Cut(0, 4, 1, 1.5)}}, {10, {Cut(0, 4, 2, 1.5)}}, {20, {Cut(0.5, 4, 1.2, 1.5)}},
          {30, {Cut(0, 4, 0.4, 1.5)}}}},
        {"two lines a station", 0, 0.0,
         {{0, {Cut(-6, 2, 1, 1), Box(4, 0, 3, 1)}}, {10, {Cut(-6, 2, 1.5, 1), Box(4, 0, 2, 2)}},
          {20, {Cut(-5, 2, 0.5, 1), Box(5, 0, 1, 1)}}, {30, {Cut(-6, 2, 1, 1), Box(4, 0, 3, 0.5)}}}},
        {"curvature right", 0, 100.0,
         {{0, {Cut(3, 4, 1, 1.5)}}, {10, {Cut(5, 4, 2, 1.5), Box(-8, 0, 2, 1)}}, {20, {Cut(-4, 4, 1.2, 1.5)}},
          {30, {Cut(2, 4, 0.4, 1.5)}}}},
        {"curvature left with gaps", 0, -150.0,
         {{0, {Box(1, 0, 2, 1)}}, {5, {Box(2, 0, 2, 2)}}, {27.5, {Box(-3, 0, 1, 1)}}, {40, {Box(4, 0, 3, 3)}}}},
        {"zero profiles without distance", 0, 100.0,
         {{0, {}, true, kNoDistance}, {10, {Cut(4, 4, 2, 1.5)}}, {20, {Cut(-3, 4, 1, 1.5)}},
          {30, {}, true, kNoDistance}}},
        {"zero profiles with distance", 0, 100.0,
         {{0, {}, true, 6.0}, {10, {Cut(4, 4, 2, 1.5)}}, {20, {Cut(-3, 4, 1, 1.5)}}, {30, {}, true, -2.5}}},
        {"surfaces", 1, 100.0,
         {{0, {open({-5, 0, 0, 0.2, 5, 0})}}, {10, {open({-6, 0, 0, 0.3, 4, 0}), open({6, 0, 9, -1})}},
          {20, {open({-4, 0, 0, 0.2, 7, 0})}}, {30, {open({-5, 0, 2, 0.1, 5, 0})}}}},
        {"single station", 0, 100.0, {{10, {Cut(3, 4, 1, 1.5)}}}},
    };
}

TEST(KxEllingVolumeTest, SectionsAndTotalsEqualNumpyAndOgr)
{
    for (const OracleCase& c : OracleCases()) {
        SCOPED_TRACE(c.name);
        QString missing, error;
        const QStringList out = kxtest::RunPythonOracle(
            kxtest::DataPath(QStringLiteral("elling/elling_volume.py")),
            {QString::fromUtf8(QJsonDocument(OracleInput(c.sections, c.kind, c.radius)).toJson(QJsonDocument::Compact))},
            missing, error);
        // Has to come before the checks on the output, which is of no use when something the
        // script needs is missing. The skip returns from the test function, so it ends the
        // remaining cases too.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The script prints one line per section, zero profiles included, and then the total. As
        // an ASSERT this stops the test before the loop below indexes lines that aren't there.
        ASSERT_EQ(out.size(), static_cast<qsizetype>(c.sections.size() + 1));
        const std::unique_ptr<KxAxis> axis = c.radius != 0.0 ? RightCurve(c.radius) : nullptr;
        std::vector<KxEllingGeometry::Measure> measures;
        const double total = Integrate(c.sections, c.kind, axis.get(), &measures);
        // Runs separately from i: the script's lines count every section, the measures only those
        // that aren't zero profiles. Using i for both would compare wrong stations as soon as the
        // first section is a zero profile.
        std::size_t measured = 0;
        for (std::size_t i = 0; i < c.sections.size(); ++i) {
            if (c.sections[i].zero) continue;
            const QStringList v = out[static_cast<qsizetype>(i)].split(u' ');
            const KxEllingGeometry::Measure& m = measures[measured++];
            // A script line holds two results in a row, each as value, centroid x and centroid y.
            // The first starts at word 0 and the second at word 3, and the measure must agree with
            // both.
            for (int k : {0, 3}) {
                EXPECT_NEAR(m.value, v[k].toDouble(), 1e-9) << "station " << c.sections[i].station;
                EXPECT_NEAR(m.centroid.x, v[k + 1].toDouble(), 1e-9) << "station " << c.sections[i].station;
                EXPECT_NEAR(m.centroid.y, v[k + 2].toDouble(), 1e-9) << "station " << c.sections[i].station;
            }
        }
        ASSERT_TRUE(out.last().startsWith(QStringLiteral("total ")));
        // mid(6) cuts off the word "total" and its blank, checked just above, and leaves the
        // number.
        EXPECT_NEAR(total, out.last().mid(6).toDouble(), 1e-9);
    }
}

// Guards the helper the other tests rest on: a positive radius must give positive curvature, 1 /
// 100 = 0.01, and a station range of length 50. If the axis changed its sign convention, this test
// would show it apart from the volume results.
TEST(KxEllingVolumeTest, RightCurveOfTheFixtureCurvesRight)
{
    const std::unique_ptr<KxAxis> axis = RightCurve(100.0);
    EXPECT_NEAR(axis->GetCurvature(15.0), 0.01, 1e-12);
    double first = 0.0, last = 0.0;
    ASSERT_EQ(axis->GetMinMaxStation(&first, &last, 1), 1);
    EXPECT_NEAR(last - first, 50.0, 1e-9);
}

TEST(KxEllingVolumeTest, OutlineDirectionDoesNotChangeTheVolume)
{
    const std::unique_ptr<KxAxis> axis = RightCurve(100.0);
    const std::vector<FixtureSection> clockwise = {
        {0, {Cut(3, 4, 1, 1.5)}}, {10, {Cut(2, 4, 2, 1.5)}}, {20, {Cut(-1, 4, 1.5, 1.5)}}};
    std::vector<FixtureSection> counter = clockwise;
    for (FixtureSection& s : counter)
        for (Line& line : s.lines) line = Reversed(line);
    KxPoint centroid;
    const Line ring = Cut(3, 4, 1, 1.5);
    const Line back = Reversed(ring);
    // The two indices are the first and last point, both included: a Cut has five points with the
    // closing one, so the last is 4. The signed area is positive clockwise and negative the other
    // way round, yet the totals below must agree, so the sign must not reach the volume.
    EXPECT_GT(KxEllingGeometry::GetPolygonArea(ring.xs.data(), ring.ys.data(), 0, 4, centroid), 0.0);
    EXPECT_LT(KxEllingGeometry::GetPolygonArea(back.xs.data(), back.ys.data(), 0, 4, centroid), 0.0);
    EXPECT_NEAR(Integrate(clockwise, 0, axis.get(), nullptr), Integrate(counter, 0, axis.get(), nullptr), 1e-12);
}

TEST(KxEllingVolumeTest, SquareRightOfRightCurveHasFactor098)
{
    const std::unique_ptr<KxAxis> axis = RightCurve(100.0);
    const KxEllingGeometry::Measure m = KxEllingGeometry::MeasureSection({Box(1.5, 0, 1, 1)}, 0);
    EXPECT_NEAR(m.value, 1.0, 1e-12);
    EXPECT_NEAR(m.centroid.x, 2.0, 1e-12);
    KxEllingIntegration integration(axis.get(), nullptr);
    // The square's centroid lies 2 to the right of an axis with curvature 0.01, on the inner side
    // of the curve, so the factor is 1 - 2 * 0.01 = 0.98. Without an axis it is exactly 1,
    // whatever the offset.
    EXPECT_NEAR(integration.Factor(20.0, m.centroid.x), 0.98, 1e-12);
    KxEllingIntegration straight(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(straight.Factor(20.0, m.centroid.x), 1.0);
}

TEST(KxEllingVolumeTest, EmptyAndSingleStationsGiveNothing)
{
    KxEllingIntegration integration(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(integration.GetTotal(), 0.0);
    KxEllingIntegration::Section only;
    only.station = 25.0;
    only.value = 7.0;
    // The first station has nothing before it to form an interval with, so its value of 7 yields
    // neither length nor quantity. A volume needs at least two stations.
    const KxEllingIntegration::Row row = integration.Add(only);
    EXPECT_DOUBLE_EQ(row.interval, 0.0);
    EXPECT_DOUBLE_EQ(row.quantity, 0.0);
    EXPECT_DOUBLE_EQ(integration.GetTotal(), 0.0);
    EXPECT_DOUBLE_EQ(KxEllingGeometry::MeasureSection({}, 0).value, 0.0);
}

TEST(KxEllingVolumeTest, LinesOfTheWrongKindAddNothing)
{
    const Line closed = Box(0, 0, 2, 1);
    const Line open = Ring({0, 0, 3, 4});
    // Starts as true so that the first EXPECT_FALSE can pass only if MeasureLine has written the
    // flag.
    bool suitable = true;
    EXPECT_DOUBLE_EQ(KxEllingGeometry::MeasureLine(open, 0, &suitable).value, 0.0);
    EXPECT_FALSE(suitable);
    EXPECT_DOUBLE_EQ(KxEllingGeometry::MeasureLine(closed, 1, &suitable).value, 0.0);
    EXPECT_FALSE(suitable);
    // Kind 0 takes the areas of closed lines, kind 1 the lengths of open ones, and a mixed section
    // skips the other sort. The box gives 2 * 1 = 2, the open line from (0, 0) to (3, 4) gives 5.
    EXPECT_NEAR(KxEllingGeometry::MeasureSection({closed, open}, 0).value, 2.0, 1e-12);
    EXPECT_NEAR(KxEllingGeometry::MeasureSection({closed, open}, 1).value, 5.0, 1e-12);
    // closed within 5e-6, open beyond
    EXPECT_TRUE(KxEllingGeometry::IsClosedPointList(Ring({0, 0, 1, 1, 2, 0, 4e-6, 0}).xs.data(),
                                                    Ring({0, 0, 1, 1, 2, 0, 4e-6, 0}).ys.data(), 0, 3));
    const Line gap = Ring({0, 0, 1, 1, 2, 0, 6e-6, 0});
    EXPECT_FALSE(KxEllingGeometry::IsClosedPointList(gap.xs.data(), gap.ys.data(), 0, 3));
}

TEST(KxEllingVolumeTest, RadiusCheckFindsLinesAcrossTheCentre)
{
    const std::unique_ptr<KxAxis> axis = RightCurve(100.0);
    double radius = 0.0;
    // The centre of a right curve of radius 100 lies at offset +100. A line may reach any distance
    // to the outer side, here -120, but not past the centre: 99 passes and 101 fails. For the left
    // curve the same holds mirrored, with the centre at -100.
    EXPECT_TRUE(KxEllingGeometry::CheckEllingRadius(axis.get(), 10.0, {-120.0, 99.0}, &radius));
    EXPECT_NEAR(radius, 100.0, 1e-9);
    EXPECT_FALSE(KxEllingGeometry::CheckEllingRadius(axis.get(), 10.0, {50.0, 101.0}, &radius));
    const std::unique_ptr<KxAxis> left = RightCurve(-100.0);
    EXPECT_TRUE(KxEllingGeometry::CheckEllingRadius(left.get(), 10.0, {-99.0, 120.0}, &radius));
    EXPECT_FALSE(KxEllingGeometry::CheckEllingRadius(left.get(), 10.0, {-101.0, 0.0}, &radius));
    bool outside = false;
    // The axis ends at station 50. Half a unit beyond it the radius is 0 and the flag is set,
    // while 0.0005 beyond still counts as on the axis, so rounding in a station doesn't lose the
    // curve.
    EXPECT_DOUBLE_EQ(KxEllingGeometry::GetAxisRadius(axis.get(), 50.5, &outside), 0.0);
    EXPECT_TRUE(outside);
    KxEllingGeometry::GetAxisRadius(axis.get(), 50.0005, &outside);
    EXPECT_FALSE(outside);
    EXPECT_NEAR(KxEllingGeometry::GetAxisRadius(axis.get(), 49.9, &outside), 100.0, 1e-9);
}
} // namespace

namespace kxellingvolumetest
{
TEST(KxEllingGeometryRange, TheRangeIsTheOneOfMinmaxElementAlsoWithNansAndSignedZeros)
{
    const double nan = std::nan("");
    // No case may be empty, because the iterators from minmax_element are dereferenced below.
    const std::vector<std::vector<double>> cases = {
        {3.0},           {2.0, -1.0, 5.0, 5.0, -1.0}, {0.0, -0.0, 0.0},        {-0.0, 0.0},
        {1.0, nan, -2.0}, {nan, 4.0, 1.0},             {4.0, 1.0, nan, 7.0, -3.0}, {nan}};
    for (const std::vector<double>& values : cases) {
        const auto [least, largest] = std::minmax_element(values.begin(), values.end());
        const auto [low, high] = KxEllingGeometry::GetRange(values);
        // Compares bytes because == can't do it: it takes 0.0 and -0.0 as equal and a NaN as
        // unequal to itself. For {-0.0, 0.0} the least must be -0.0 and the largest 0.0, since
        // minmax_element picks the first least and the last largest.
        EXPECT_EQ(std::memcmp(&low, &*least, sizeof(double)), 0) << values.size() << " values, the least";
        EXPECT_EQ(std::memcmp(&high, &*largest, sizeof(double)), 0) << values.size() << " values, the largest";
    }
}
} // namespace kxellingvolumetest
