// The bounding lines of a position at one station: rounding to the masks, horizon lines taken from a cross
// section (valid points only, near points left out, single points as 1 m lines), horizon elevations, automatic
// verticals at the smaller maximum and the larger minimum, extensions of +2, -2 and 0.00005 (with automatic sides
// left alone), and the table of combined side codes.

#include "profile_plans/KxStationAreas.h"

#include "KxProfRebTestFixture.h"
#include "KxPythonOracle.h"
#include "api/KxProfile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <random>

namespace kxstationareastest
{
using Line = KxStationAreas::Line;

/// A cross section with the points (offset, elevation) on horizon code 3 and 5, and an invalid point of code 3.
std::unique_ptr<KxProfile> Section(const std::vector<std::pair<double, double>>& upper,
                                   const std::vector<std::pair<double, double>>& lower)
{
    auto section = std::make_unique<KxProfile>(QStringLiteral("A1"));
    section->SetStation(10.0, 0);
    int number = 0;
    const auto add = [&](const std::vector<std::pair<double, double>>& points, int code, unsigned flags) {
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(code, &info, 1);
        for (const auto& [x, y] : points)
            section->AddPoint(QString::number(++number), x, 10.0, y, &info, flags);
    };
    add(upper, 3, 7);
    add(lower, 5, 7);
    add({{0.5, 500.0}}, 3, 5);
    return section;
}

void ExpectLine(const Line& line, const std::vector<std::pair<double, double>>& expected)
{
    ASSERT_EQ(line.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(line.x[i], expected[i].first, 1e-9) << i;
        EXPECT_NEAR(line.y[i], expected[i].second, 1e-9) << i;
    }
}
} // namespace kxstationareastest

namespace kxstationareastest
{
/// The points of the line as the oracle reads them: "x y x y ...".
QString PointText(const Line& line)
{
    QStringList values;
    for (std::size_t k = 0; k < line.size(); ++k)
        values << QString::number(line.x[k], 'g', 17) << QString::number(line.y[k], 'g', 17);
    return values.join(u' ');
}
} // namespace kxstationareastest

class KxStationAreasTest : public KxProfRebTest
{
protected:
    /// The oracle's line of each case of the input ("area negative cx cy"); empty with the reason in missing when
    /// the oracle cannot run.
    QStringList Polygonized(const QString& input, QString& missing)
    {
        const QString cases = Temp("cases.txt");
        WriteBytes(cases, input.toUtf8());
        QString error;
        const QStringList expected = kxtest::RunPythonOracle(
            kxtest::DataFolder() + QStringLiteral("/profvolume/station_areas_oracle.py"), {cases}, missing, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return expected;
    }
    /// Forty random pairs of horizons of 5 to 50 points crossing up to four times (with side lines on request)
    /// against the oracle.
    void CompareRandomPairs(unsigned seed, bool sides);
    /// Vertical side lines across both horizons: a left one, a right one or both, each at least 0.01 m from every
    /// vertex and where the horizons lie at least 1 mm apart; false when the drawn places are too close.
    static bool AddSides(std::mt19937& random, const kxstationareastest::Line& upper,
                         const kxstationareastest::Line& lower, kxstationareastest::Line& left,
                         kxstationareastest::Line& right);
};

bool KxStationAreasTest::AddSides(std::mt19937& random, const kxstationareastest::Line& upper,
                                  const kxstationareastest::Line& lower, kxstationareastest::Line& left,
                                  kxstationareastest::Line& right)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int kind = static_cast<int>(unit(random) * 3.0); // 0 both, 1 left only, 2 right only
    const double atLeft = KxStationAreas::RoundProfileValue(-15.0 + 12.0 * unit(random), 3);
    const double atRight = KxStationAreas::RoundProfileValue(3.0 + 12.0 * unit(random), 3);
    const auto height = [](const kxstationareastest::Line& line, double x) {
        for (std::size_t k = 0; k + 1 < line.size(); ++k)
            if (line.x[k] <= x && x <= line.x[k + 1])
                return line.y[k] + (line.y[k + 1] - line.y[k]) * (x - line.x[k]) / (line.x[k + 1] - line.x[k]);
        return 0.0;
    };
    const auto clear = [&](double x) {
        for (const auto* line : {&upper, &lower})
            for (const double vx : line->x)
                if (std::fabs(vx - x) < 0.01) return false;
        return std::fabs(height(upper, x) - height(lower, x)) >= 1e-3;
    };
    double low = 1e300, high = -1e300;
    for (const auto* line : {&upper, &lower})
        for (const double y : line->y) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    const auto vertical = [&](double x) {
        kxstationareastest::Line side;
        side.x = {x, x};
        side.y = {low - 5.0, high + 5.0};
        return side;
    };
    if (kind != 2) {
        if (!clear(atLeft)) return false;
        left = vertical(atLeft);
    }
    if (kind != 1) {
        if (!clear(atRight)) return false;
        right = vertical(atRight);
    }
    return true;
}

TEST_F(KxStationAreasTest, ValuesAreRoundedAsTheirMasks)
{
    EXPECT_DOUBLE_EQ(KxStationAreas::RoundProfileValue(1.23456789, 3), 1.2346);
    EXPECT_DOUBLE_EQ(KxStationAreas::RoundProfileValue(-1.23456789, 3), -1.2346);
    EXPECT_DOUBLE_EQ(KxStationAreas::RoundProfileValue(101.23456789, 1), 101.23457);
}

/// The rounding without text gives the very bits of the mask's text for both kinds: on exact halves of the last
/// place and their neighbours, on values at and about the margin of the digits (0.001 and 0.01 from a boundary of
/// the last place), at the end of the places, on signed zeros and values below half a unit, and on seeded random
/// values of every size the masks hold and beyond; so do the points of a horizon line, both values rounded at once.
TEST_F(KxStationAreasTest, RoundingWithoutTextEqualsTheMaskBitForBit)
{
    std::vector<double> values{0.0, -0.0, 1e-300, -1e-300, 4.9e-5, -4.9e-5, 4.9e-6, -4.9e-6, 5e-5, -5e-5, 1e7,
                               -1e7, 9999999.99994, 999999.99999, -999999.9999, 1e6, -1e6, 1e5, -1e5, 123456.78912,
                               HUGE_VAL, -HUGE_VAL, std::nan("")};
    std::mt19937_64 random(20270102);
    std::uniform_int_distribution<std::int64_t> units(-2000000000, 2000000000);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const double scale : {1e4, 1e5}) {
        for (int i = 0; i < 20000; ++i) {
            // Exact halves of the last place and the doubles next to them, values whose rounded digits lie 0.01,
            // 0.0011 and 0.0009 away from a boundary of the last place (the margin of the digit test is 0.001).
            const double units0 = static_cast<double>(units(random));
            for (const double offset : {0.5, 0.01, 0.99, 0.0, 0.49, 0.51, 0.4989, 0.4991, 0.5009, 0.5011})
                for (const double at : {(units0 + offset) / scale, -(units0 + offset) / scale}) {
                    values.push_back(at);
                    values.push_back(std::nextafter(at, HUGE_VAL));
                    values.push_back(std::nextafter(at, -HUGE_VAL));
                }
        }
    }
    for (int i = 0; i < 200000; ++i) {
        const double magnitude = std::pow(10.0, -6.0 + 14.0 * unit(random));
        values.push_back(unit(random) < 0.5 ? -magnitude : magnitude);
    }
    std::size_t differing = 0;
    for (const int kind : {KxStationAreas::kOffsetKind, 0}) {
        for (const double value : values) {
            const double fast = KxStationAreas::RoundProfileValue(value, kind);
            const double text = KxStationAreas::RoundThroughMask(value, kind);
            if (std::memcmp(&fast, &text, sizeof(double)) == 0) continue;
            if (++differing < 10)
                ADD_FAILURE() << "kind " << kind << ": " << std::setprecision(17) << value << " gives " << fast
                              << ", the mask " << text;
        }
    }
    EXPECT_EQ(differing, 0u) << "of " << 2 * values.size() << " values";

    // A horizon line rounds a point's offset and elevation together: each pair of values as the mask's text.
    std::size_t differingPoints = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        KxStationAreas::Line point;
        point.x = {values[i]};
        point.y = {values[(i * 7919 + 13) % values.size()]};
        const KxStationAreas::Line line = KxStationAreas::GetHorizonLine(point, KxStationAreas::kUpper);
        const double x = KxStationAreas::RoundThroughMask(point.x[0], KxStationAreas::kOffsetKind);
        const double y = KxStationAreas::RoundThroughMask(point.y[0], 0);
        if (line.size() == 2 && std::memcmp(&line.x[0], &x, sizeof(double)) == 0 &&
            std::memcmp(&line.y[0], &y, sizeof(double)) == 0)
            continue;
        if (++differingPoints < 10)
            ADD_FAILURE() << std::setprecision(17) << "(" << point.x[0] << ", " << point.y[0] << ") gives ("
                          << line.x[0] << ", " << line.y[0] << "), the masks (" << x << ", " << y << ")";
    }
    EXPECT_EQ(differingPoints, 0u) << "of " << values.size() << " points";
}

TEST_F(KxStationAreasTest, HorizonLinesOfInterleavedCodesTakeTheirOwnPointsOnly)
{
    auto section = std::make_unique<KxProfile>(QStringLiteral("A1"));
    section->SetStation(10.0, 0);
    tag_OBJINFO three, five;
    KxObjectTypes::GetHorizonCode(3, &three, 1);
    KxObjectTypes::GetHorizonCode(5, &five, 1);
    const std::vector<std::pair<const tag_OBJINFO*, double>> points{
        {&three, 1.0}, {&five, 2.0}, {&three, 3.0}, {nullptr, 4.0}, {nullptr, 5.0}, {&five, 6.0}, {&five, 7.0},
        {&three, 8.0}, {nullptr, 9.0}};
    int number = 0;
    for (const auto& [info, x] : points)
        section->AddPoint(QString::number(++number), x, 10.0, 100.0 + x, info, 7);
    const auto offsets = [&](int code) { return KxStationAreas::GetHorizonLine(section.get(), KxStationAreas::kUpper, code).x; };
    EXPECT_EQ(offsets(3), (std::vector<double>{1.0, 3.0, 8.0}));
    EXPECT_EQ(offsets(5), (std::vector<double>{2.0, 6.0, 7.0}));
    EXPECT_EQ(offsets(0), (std::vector<double>{4.0, 5.0, 9.0})) << "points without object type lie on horizon 0";
    EXPECT_DOUBLE_EQ(KxStationAreas::GetHorizonElevation(section.get(), 5, 4.0), 104.0);
    const KxStationAreas::Line vertical =
        KxStationAreas::BuildAutoVertical(section.get(), section.get(), 3, 5, KxStationAreas::kRight);
    ASSERT_EQ(vertical.size(), 2u);
    EXPECT_DOUBLE_EQ(vertical.x[0], 7.0) << "the smaller of the largest offsets of 3 (8) and 5 (7)";
}

TEST_F(KxStationAreasTest, HorizonLinesTakeValidPointsAndMakeSinglePointsOneMetreLines)
{
    using namespace kxstationareastest;
    const auto section = Section({{-5.0, 100.0}, {-4.9995, 100.0}, {0.0, 101.123456}, {5.0, 100.0}}, {{2.0, 98.0}});
    ExpectLine(KxStationAreas::GetHorizonLine(section.get(), KxStationAreas::kUpper, 3),
               {{-5.0, 100.0}, {0.0, 101.12346}, {5.0, 100.0}});
    ExpectLine(KxStationAreas::GetHorizonLine(section.get(), KxStationAreas::kLower, 5), {{2.0, 98.0}, {3.0, 98.0}});
    ExpectLine(KxStationAreas::GetHorizonLine(section.get(), KxStationAreas::kLeft, 5), {{2.0, 98.0}, {2.0, 99.0}});
    EXPECT_EQ(KxStationAreas::GetHorizonLine(nullptr, KxStationAreas::kUpper, 3).size(), 0u);
    EXPECT_EQ(KxStationAreas::GetHorizonLine(section.get(), KxStationAreas::kUpper, 7).size(), 0u);
    EXPECT_NEAR(KxStationAreas::GetHorizonElevation(section.get(), 3, 2.5), 101.123456 - 1.123456 / 2.0, 1e-5);
    EXPECT_NEAR(KxStationAreas::GetHorizonElevation(section.get(), 3, 5.00005), 100.0 - 1.123456e-5, 1e-5);
    EXPECT_DOUBLE_EQ(KxStationAreas::GetHorizonElevation(section.get(), 3, 6.0), 0.0);
}

TEST_F(KxStationAreasTest, AutomaticVerticalsStandAtTheSmallerMaximumAndTheLargerMinimum)
{
    using namespace kxstationareastest;
    const auto upper = Section({{-10.0, 104.0}, {8.0, 104.0}, {12.0, 108.0}}, {});
    const auto lower = Section({}, {{-6.0, 96.0}, {10.0, 100.0}});
    ExpectLine(KxStationAreas::BuildAutoVertical(upper.get(), lower.get(), 3, 5, KxStationAreas::kRight),
               {{10.0, 100.0}, {10.0, 106.0}});
    ExpectLine(KxStationAreas::BuildAutoVertical(upper.get(), lower.get(), 3, 5, KxStationAreas::kLeft),
               {{-6.0, 96.0}, {-6.0, 104.0}});
    EXPECT_EQ(KxStationAreas::BuildAutoVertical(nullptr, lower.get(), 3, 5, KxStationAreas::kLeft).size(), 0u);
}

TEST_F(KxStationAreasTest, ExtensionsFollowTheEndSegmentsOrRunStraight)
{
    using namespace kxstationareastest;
    struct Case
    {
        int side;
        double value;
        bool leftAutomatic;
        bool rightAutomatic;
        std::vector<std::pair<double, double>> expected;
    } const cases[] = {
        {KxStationAreas::kUpper, 2.0, false, false, {{-1.2, -1.6}, {0, 0}, {3, 4}, {4.2, 5.6}}},
        {KxStationAreas::kUpper, -2.0, false, false, {{-2, 0}, {0, 0}, {3, 4}, {5, 4}}},
        {KxStationAreas::kUpper, 0.00005, false, false, {{0, 0}, {3, 4}}},
        {KxStationAreas::kLower, 2.0, true, false, {{0, 0}, {3, 4}, {4.2, 5.6}}},
        {KxStationAreas::kLower, 2.0, false, true, {{-1.2, -1.6}, {0, 0}, {3, 4}}},
        {KxStationAreas::kUpper, 2.0, true, true, {{0, 0}, {3, 4}}},
        // The sides run upwards when their first point is the lower.
        {KxStationAreas::kRight, -2.0, true, true, {{0, -2}, {0, 0}, {3, 4}, {3, 6}}},
    };
    for (const Case& c : cases) {
        Line line;
        line.x = {0.0, 0.00005, 3.0};
        line.y = {0.0, 0.0, 4.0};
        KxStationAreas::ExtendHorizon(line, c.value, c.side, c.leftAutomatic, c.rightAutomatic);
        ExpectLine(line, c.expected);
    }
    Line falling;
    falling.x = {5.0, 5.0};
    falling.y = {3.0, 0.0};
    KxStationAreas::ExtendHorizon(falling, -1.0, KxStationAreas::kLeft, false, false);
    ExpectLine(falling, {{5, 4}, {5, 3}, {5, 0}, {5, -1}});
}

TEST_F(KxStationAreasTest, SideCodesCombineAsTheirTable)
{
    struct Case
    {
        int a, b, merged;
    } const cases[] = {
        {1, 1, 1},    // equal
        {1, 3, 13},   // two plain codes: a corner
        {1, 32, 32},  // a plain, b a corner
        {13, 2, 13},  // a a corner, b plain
        {13, 14, 34}, // the same tens
        {31, 43, 14}, // a's tens is b's units
        {13, 32, 12}, // a's units is b's tens
        {13, 43, 14}, // the same units
        {12, 34, 12}, // nothing shared
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxStationAreas::MergeSideCodes(c.a, c.b), c.merged) << c.a << " " << c.b;
}

namespace kxstationareastest
{
/// A line of the function sampled at the integers from -10 to 10.
template <class F>
Line Sampled(F f)
{
    Line line;
    for (int k = -10; k <= 10; ++k) {
        line.x.push_back(k);
        line.y.push_back(f(static_cast<double>(k)));
    }
    return line;
}

/// The trapezoid sum of the function's samples at the integers from a to b.
template <class F>
double Trapezoid(F f, int a, int b)
{
    double sum = 0.0;
    for (int k = a; k < b; ++k)
        sum += 0.5 * (f(k) + f(k + 1));
    return sum;
}
} // namespace kxstationareastest

TEST_F(KxStationAreasTest, CrossingHorizonsEncloseTheirAreasAndNegativeAreas)
{
    using namespace kxstationareastest;
    const auto bowl = [](double x) { return (x * x - 25.0) / 10.0; };
    const auto cap = [](double x) { return -(x * x - 25.0) / 10.0; };
    const auto wave = [](double x) { return (x + 6.0) * x * (x - 6.0) / 60.0; };
    const auto zero = [](double) { return 0.0; };
    struct Case
    {
        Line upper;
        Line lower;
        double area;
        double negative;
        int notes;
    } const cases[] = {
        {Sampled(zero), Sampled(bowl), Trapezoid(cap, -5, 5), 0.0, 0},
        {Sampled(zero), Sampled(cap), 0.0, Trapezoid(cap, -5, 5), 1},
        {Sampled(zero), Sampled(wave), -Trapezoid(wave, 0, 6), Trapezoid(wave, -6, 0), 0},
        {Sampled([](double) { return 10.0; }), Sampled(zero), 0.0, 0.0, 1},
        // Touching within 1e-4 m at one vertex, and running along the upper line from -3 to 3: no sliver.
        {Sampled(zero), Sampled([](double x) { return -0.00005 - std::fabs(x) / 2.0; }), 0.0, 0.0, 1},
        {Sampled(zero), Sampled([](double x) { return std::fabs(x) <= 3.0 ? 0.0 : -(std::fabs(x) - 3.0); }), 0.0, 0.0,
         1},
    };
    int notes = 0;
    QString input;
    std::vector<KxStationAreas::Areas> found;
    for (const Case& c : cases) {
        KxStationAreas::Bounds bounds;
        bounds.upper = c.upper;
        bounds.lower = c.lower;
        const KxStationAreas::Areas areas =
            KxStationAreas::BuildStationAreas(bounds, 12.5, QStringLiteral("P1"), m_feedback);
        EXPECT_NEAR(areas.area, c.area, 1e-9);
        EXPECT_NEAR(areas.negativeArea, c.negative, 1e-9);
        notes += c.notes;
        EXPECT_EQ(m_feedback.Notes().size(), notes);
        if (!areas.codes.empty()) {
            EXPECT_EQ(areas.codes.front(), 13);
            EXPECT_LT(areas.codes.back(), 0);
        }
        input += PointText(c.upper) + QStringLiteral(" ; ") + PointText(c.lower) + u'\n';
        found.push_back(areas);
    }
    // The same cases against the faces that GDAL/OGR polygonizes from both lines (when the oracle can run).
    QString missing;
    const QStringList expected = Polygonized(input, missing);
    if (missing.isEmpty()) {
        ASSERT_EQ(expected.size(), static_cast<qsizetype>(found.size()));
        for (std::size_t c = 0; c < found.size(); ++c) {
            const QStringList values = expected[static_cast<qsizetype>(c)].split(u' ');
            EXPECT_NEAR(found[c].area, values[0].toDouble(), 1e-6) << "case " << c;
            EXPECT_NEAR(found[c].negativeArea, values[1].toDouble(), 1e-6) << "case " << c;
            if (found[c].area + found[c].negativeArea < 1e-8) continue;
            EXPECT_NEAR(found[c].centroid.x, values[2].toDouble(), 1e-6) << "case " << c;
            EXPECT_NEAR(found[c].centroid.y, values[3].toDouble(), 1e-6) << "case " << c;
        }
    }
    EXPECT_EQ(m_feedback.Notes()[0],
              QStringLiteral("ProfVol: Position P1: In Station 12.500 liegt der untere Horizont höher als der obere."));
    EXPECT_EQ(m_feedback.Notes()[1], QStringLiteral("ProfVol: Position P1: In Station 12.500 kann keine Fläche "
                                                    "gebildet werden. Evtl. fehlen Begrenzungen."));
    EXPECT_EQ(m_feedback.Notes().size(), 4);
}

TEST_F(KxStationAreasTest, SideLinesCloseTheAreaBetweenHorizonsThatNeverMeet)
{
    using namespace kxstationareastest;
    KxStationAreas::Bounds bounds;
    bounds.upper = Sampled([](double) { return 10.0; });
    bounds.lower = Sampled([](double x) { return x / 10.0; });
    bounds.left.x = {-4.0, -4.0};
    bounds.left.y = {-5.0, 15.0};
    bounds.right.x = {6.0, 6.0};
    bounds.right.y = {-5.0, 15.0};
    const KxStationAreas::Areas areas = KxStationAreas::BuildStationAreas(bounds, 0.0, QStringLiteral("P1"), m_feedback);
    // From -4 to 6 under 10 and over x / 10: 100 - (36 - 16) / 20.
    EXPECT_NEAR(areas.area, 100.0 - 1.0, 1e-9);
    // The moment about x = 0: the integral of x (10 - x / 10) from -4 to 6.
    EXPECT_NEAR(areas.centroid.x, (100.0 - 280.0 / 30.0) / 99.0, 1e-9);
    EXPECT_TRUE(m_feedback.Notes().isEmpty());
}

TEST_F(KxStationAreasTest, AnUnusedSideLineRejectsAnAreaReachingPastIt)
{
    using namespace kxstationareastest;
    const auto bowl = [](double x) { return (x * x - 25.0) / 10.0; };
    const auto cap = [](double x) { return -(x * x - 25.0) / 10.0; };
    // A right side inside the bowl that meets neither horizon, from -2 to -1: the bowl's point (3, -1.6) lies right
    // of it at 2, not at 6.
    struct Case
    {
        double sideAt;
        double area;
        int notes;
    } const cases[] = {{6.0, Trapezoid(cap, -5, 5), 0}, {2.0, 0.0, 1}};
    for (const Case& c : cases) {
        KxStationAreas::Bounds bounds;
        bounds.upper = Sampled([](double) { return 0.0; });
        bounds.lower = Sampled(bowl);
        bounds.right.x = {c.sideAt, c.sideAt};
        bounds.right.y = {-2.0, -1.0};
        KxRecordingFeedback feedback;
        const KxStationAreas::Areas areas = KxStationAreas::BuildStationAreas(bounds, 0.0, QStringLiteral("P1"), feedback);
        EXPECT_NEAR(areas.area, c.area, 1e-9) << c.sideAt;
        EXPECT_EQ(feedback.Notes().size(), c.notes) << c.sideAt;
    }
}

TEST_F(KxStationAreasTest, RunsCloseWithinFiveMillimetres)
{
    KxStationAreas::Line run;
    run.x = {0.0, 0.0, 4.0, 4.0, 0.004};
    run.y = {0.0, 2.0, 2.0, 0.0, 0.0};
    KxPoint centroid;
    // The closing stretch runs along the bottom: it adds nothing.
    EXPECT_NEAR(KxStationAreas::CalcAreaAndCentroid(run, 0, 4, centroid), 8.0, 1e-9);
    run.x[4] = 0.006;
    EXPECT_DOUBLE_EQ(KxStationAreas::CalcAreaAndCentroid(run, 0, 4, centroid), 0.0);
    EXPECT_NEAR(centroid.x, (8.006) / 5.0, 1e-12);
}

void KxStationAreasTest::CompareRandomPairs(unsigned seed, bool sides)
{
    using namespace kxstationareastest;
    std::mt19937 random(seed);
    // The side lines of a pair come from a generator of their own, so the pairs are the same with and without them.
    std::mt19937 sideRandom(seed + 1);
    std::uniform_int_distribution<int> points(5, 50);
    std::uniform_int_distribution<int> crossings(0, 4);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Each pair: the upper line a gentle random walk, the lower one the upper less a polynomial with up to four
    // roots in the middle, on points of its own; both span -20 to 20 with differing ends.
    struct Pair
    {
        Line upper;
        Line lower;
        Line left;
        Line right;
    };
    const auto sampled = [&](int count, const auto& f) {
        Line line;
        std::vector<double> xs{-20.0, 20.0};
        for (int k = 2; k < count; ++k)
            xs.push_back(KxStationAreas::RoundProfileValue(-20.0 + 40.0 * unit(random), 3));
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return b - a < 0.01; }), xs.end());
        for (double x : xs) {
            line.x.push_back(x);
            line.y.push_back(KxStationAreas::RoundProfileValue(f(x), 0));
        }
        return line;
    };
    // The crossings within 1e-4 m of a vertex are taken at the vertex's projection: pairs whose vertices come that
    // close to the other line are drawn again, so that the faces are those of the exact lines.
    const auto distance = [](const Line& line, double x, double y) {
        double nearest = 1e300;
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            const double dx = line.x[k + 1] - line.x[k];
            const double dy = line.y[k + 1] - line.y[k];
            const double t = std::clamp(((x - line.x[k]) * dx + (y - line.y[k]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(x - line.x[k] - t * dx, y - line.y[k] - t * dy));
        }
        return nearest;
    };
    const auto apart = [&](const Line& a, const Line& b) {
        for (std::size_t k = 0; k < a.size(); ++k)
            if (distance(b, a.x[k], a.y[k]) < 1e-3) return false;
        return true;
    };
    std::vector<Pair> pairs;
    QString input;
    while (pairs.size() < 40) {
        const double slope = unit(random) - 0.5;
        const double wave = unit(random);
        const auto upper = [=](double x) { return 100.0 + slope * x + wave * std::sin(x / 3.0); };
        std::vector<double> roots;
        for (int r = crossings(random); r > 0; --r)
            roots.push_back(-15.0 + 30.0 * unit(random));
        const double sign = unit(random) < 0.5 ? -1.0 : 1.0;
        const auto lower = [=](double x) {
            double g = sign * 0.5;
            for (double root : roots)
                g *= (x - root) / 10.0;
            return upper(x) - g;
        };
        Pair pair{sampled(points(random), upper), sampled(points(random), lower), Line(), Line()};
        if (!apart(pair.upper, pair.lower) || !apart(pair.lower, pair.upper)) continue;
        if (sides && !AddSides(sideRandom, pair.upper, pair.lower, pair.left, pair.right)) continue;
        input += QStringList{PointText(pair.upper), PointText(pair.lower), PointText(pair.left), PointText(pair.right)}
                     .join(QStringLiteral(" ; ")) +
                 u'\n';
        pairs.push_back(std::move(pair));
    }
    QString missing;
    const QStringList expected = Polygonized(input, missing);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_EQ(expected.size(), static_cast<qsizetype>(pairs.size()));
    int crossed = 0;
    int cut = 0;
    for (std::size_t c = 0; c < pairs.size(); ++c) {
        const QStringList values = expected[static_cast<qsizetype>(c)].split(u' ');
        KxStationAreas::Bounds bounds;
        bounds.upper = pairs[c].upper;
        bounds.lower = pairs[c].lower;
        const KxStationAreas::Areas whole =
            KxStationAreas::BuildStationAreas(bounds, 0.0, QStringLiteral("P1"), m_feedback);
        bounds.left = pairs[c].left;
        bounds.right = pairs[c].right;
        const KxStationAreas::Areas areas =
            KxStationAreas::BuildStationAreas(bounds, 0.0, QStringLiteral("P1"), m_feedback);
        if (std::fabs(areas.area - whole.area) + std::fabs(areas.negativeArea - whole.negativeArea) > 1e-3) ++cut;
        EXPECT_NEAR(areas.area, values[0].toDouble(), 1e-6) << "case " << c;
        EXPECT_NEAR(areas.negativeArea, values[1].toDouble(), 1e-6) << "case " << c;
        if (areas.area > 1e-8 || areas.negativeArea > 1e-8) {
            ++crossed;
            EXPECT_NEAR(areas.centroid.x, values[2].toDouble(), 1e-6) << "case " << c;
            EXPECT_NEAR(areas.centroid.y, values[3].toDouble(), 1e-6) << "case " << c;
        }
    }
    // Most pairs do enclose areas, and with side lines many of them are cut by a side.
    EXPECT_GT(crossed, 20);
    if (sides) {
        EXPECT_GT(cut, 15);
    } else {
        EXPECT_EQ(cut, 0);
    }
}

TEST_F(KxStationAreasTest, RandomHorizonsMatchThePolygonizedFacesOfOgr)
{
    CompareRandomPairs(157, false);
}

TEST_F(KxStationAreasTest, RandomHorizonsBetweenSideLinesMatchThePolygonizedFacesWithinThem)
{
    CompareRandomPairs(1571, true);
}

TEST_F(KxStationAreasTest, AnAreaTracedAgainThroughASideAtACrossingIsCountedOnce)
{
    using namespace kxstationareastest;
    // Side lines that pass through a crossing of the horizons: the area beside them is found once through the side
    // and once more from the crossing, repeating all its points; only the first counts. The same horizons with the
    // side moved off the crossing give the plain areas.
    const auto line = [](std::vector<double> x, std::vector<double> y) {
        Line l;
        l.x = std::move(x);
        l.y = std::move(y);
        return l;
    };
    const auto vertical = [&](double x) { return line({x, x}, {-3.0, 6.0}); };
    struct Case
    {
        const char* what;
        Line upper;
        Line lower;
        Line left;
        Line right;
    } const cases[] = {
        {"a right side through the crossing at 1", line({-5.0, -5.0 / 3.0, 5.0 / 3.0, 5.0}, {1.0, 3.0, 0.0, 3.0}),
         line({-5.0, -2.5, 0.0, 2.5, 5.0}, {1.0, 1.0, 1.0, 0.0, 1.0}), Line(), vertical(1.0)},
        {"the right side off it", line({-5.0, -5.0 / 3.0, 5.0 / 3.0, 5.0}, {1.0, 3.0, 0.0, 3.0}),
         line({-5.0, -2.5, 0.0, 2.5, 5.0}, {1.0, 1.0, 1.0, 0.0, 1.0}), Line(), vertical(0.5)},
        {"a right side through the crossing at 1.5, the lower horizon above", line({-5.0, 5.0}, {1.6, 2.4}),
         line({-5.0, -2.5, 0.0, 2.5, 5.0}, {-0.06, 2.67, 2.09, 2.14, -0.87}), Line(), vertical(1.5)},
        {"both sides, the left one through the crossing at -2.7", line({-5.0, 5.0}, {0.55, 2.9}),
         line({-5.0, 0.0, 5.0}, {1.5, 0.61, 0.64}), vertical(-2.7), vertical(1.2)},
    };
    QString input;
    for (const Case& c : cases)
        input += QStringList{PointText(c.upper), PointText(c.lower), PointText(c.left), PointText(c.right)}.join(
                     QStringLiteral(" ; ")) +
                 u'\n';
    QString missing;
    const QStringList expected = Polygonized(input, missing);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_EQ(expected.size(), static_cast<qsizetype>(std::size(cases)));
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const QStringList values = expected[static_cast<qsizetype>(c)].split(u' ');
        KxStationAreas::Bounds bounds;
        bounds.upper = cases[c].upper;
        bounds.lower = cases[c].lower;
        bounds.left = cases[c].left;
        bounds.right = cases[c].right;
        KxRecordingFeedback feedback;
        const KxStationAreas::Areas areas = KxStationAreas::BuildStationAreas(bounds, 0.0, QStringLiteral("P1"), feedback);
        EXPECT_NEAR(areas.area, values[0].toDouble(), 1e-6) << cases[c].what;
        EXPECT_NEAR(areas.negativeArea, values[1].toDouble(), 1e-6) << cases[c].what;
        EXPECT_NEAR(areas.centroid.x, values[2].toDouble(), 1e-6) << cases[c].what;
        EXPECT_NEAR(areas.centroid.y, values[3].toDouble(), 1e-6) << cases[c].what;
        EXPECT_GT(areas.area + areas.negativeArea, 0.5) << cases[c].what;
    }
}

TEST_F(KxStationAreasTest, TheCommittedCasesEqualTheFacesTheirScriptPolygonized)
{
    // Written by make-station-area-fixtures.py: two and three crossings, the lower horizon above, apart, touching,
    // collinear, sides closing an area and a side through a crossing, with the faces of GDAL/OGR.
    QFile file(kxtest::DataFolder() + QStringLiteral("/profvolume/station_areas_fixtures.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto line = [](const QString& text) {
        kxstationareastest::Line parsed;
        const QStringList values = text.split(u' ', Qt::SkipEmptyParts);
        for (qsizetype k = 0; k + 1 < values.size(); k += 2) {
            parsed.x.push_back(values[k].toDouble());
            parsed.y.push_back(values[k + 1].toDouble());
        }
        return parsed;
    };
    int cases = 0;
    for (const QString& row : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = row.split(u'|');
        ASSERT_EQ(fields.size(), 6) << row.toStdString();
        const std::string name = fields[0].toStdString();
        KxStationAreas::Bounds bounds;
        bounds.upper = line(fields[1]);
        bounds.lower = line(fields[2]);
        bounds.left = line(fields[3]);
        bounds.right = line(fields[4]);
        const QStringList expected = fields[5].split(u' ');
        KxRecordingFeedback feedback;
        const KxStationAreas::Areas areas = KxStationAreas::BuildStationAreas(bounds, 0.0, QStringLiteral("P1"), feedback);
        EXPECT_NEAR(areas.area, expected[0].toDouble(), 1e-6) << name;
        EXPECT_NEAR(areas.negativeArea, expected[1].toDouble(), 1e-6) << name;
        if (areas.area + areas.negativeArea > 1e-8) {
            EXPECT_NEAR(areas.centroid.x, expected[2].toDouble(), 1e-6) << name;
            EXPECT_NEAR(areas.centroid.y, expected[3].toDouble(), 1e-6) << name;
        }
        ++cases;
    }
    EXPECT_EQ(cases, 8);
}
