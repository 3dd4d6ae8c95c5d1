// KxAxisGradient: lookup by station, elevation and grade on the rounded gradient, apexes and extremes, the drawing
// stations, the adjustment of vertex elevations and radii, and the check's messages. Elevations, grades and apexes
// are those of tests/data/axis/vt_reference.txt (tests/data/axis/vt_make_reference.py: the parabola b^2 / 2R off the
// straight and the exact circle touching both straights, numpy); the hand cases use grades +2 % and -1 % with
// R = 2000 m (T = 30 m, the parabola's high point 40 m past its tangent point, i.e. 10 m after the vertex).

#include "axis/KxAxisGradient.h"
#include "axis/KxVtElement.h"

#include "KxTestEnv.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kxaxisgradienttest
{
struct Reference
{
    int circular = 0;
    std::vector<std::vector<double>> vertices; ///< station, elevation, radius
    // Rows of check values by their keyword. An "elev" row holds station, elevation and grade; an
    // "apex" row holds the index for GetApex, station, elevation and the expected return value.
    // One keyword has many rows, hence the multimap.
    std::multimap<QString, std::vector<double>> lines;
};

// Reads three kinds of line: "gradient", name and arc kind open a gradient; three words beginning
// with a digit are a vertex of the gradient opened last; anything else is a keyword, the name of
// its gradient and numbers. An unreadable file gives an empty map, which the check for four
// gradients in the first test catches.
std::map<QString, Reference> LoadReference()
{
    std::map<QString, Reference> gradients;
    QFile file(kxtest::DataFolder() + QStringLiteral("/axis/vt_reference.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return gradients;
    Reference* current = nullptr;
    while (!file.atEnd()) {
        const QStringList words = QString::fromLatin1(file.readLine()).simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        if (words[0] == QLatin1String("gradient")) {
            // The pointer stays valid while further gradients are added, because a std::map does
            // not move its entries.
            current = &gradients[words[1]];
            current->circular = words[2].toInt();
            continue;
        }
        // The first character has to be a digit, so a vertex with a negative station would not be
        // recognised as one.
        const bool vertexRow = words.size() == 3 && words[0].at(0).isDigit();
        std::vector<double> numbers;
        // A vertex row consists of numbers from its first word on; in the other rows the keyword
        // and the name of the gradient are skipped.
        for (qsizetype i = vertexRow ? 0 : 2; i < words.size(); ++i)
            numbers.push_back(words[i].toDouble());
        if (vertexRow && current)
            current->vertices.push_back(numbers);
        else if (!vertexRow)
            gradients[words[1]].lines.emplace(words[0], numbers);
    }
    return gradients;
}

const std::map<QString, Reference>& References()
{
    static const std::map<QString, Reference> references = LoadReference();
    return references;
}

// Turns n vertices into n - 1 elements. The radius of an inner vertex is handed to both elements
// that meet there, as end curvature of one and start curvature of the other, because the two must
// agree. A radius of 0 stands for no rounding and must not be divided by.
void Build(KxAxisGradient& gradient, const Reference& reference)
{
    gradient.SetGradientArc(reference.circular);
    const auto& v = reference.vertices;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const double kStart = v[i][2] > 0 ? 1.0 / v[i][2] : 0.0;
        const double kEnd = v[i + 1][2] > 0 ? 1.0 / v[i + 1][2] : 0.0;
        // The order of the arguments is both elevations, both stations, both curvatures, unlike
        // the vertices, which have the station first.
        ASSERT_EQ(gradient.AddVtElement(v[i][1], v[i + 1][1], v[i][0], v[i + 1][0], kStart, kEnd), 1);
    }
}

/// Vertices (station, elevation) joined by elements, every inner vertex rounded with the radius (0: none).
void BuildPolygon(KxAxisGradient& gradient, const std::vector<std::pair<double, double>>& vertices, double radius,
                  int circular = 0)
{
    gradient.SetGradientArc(circular);
    const double k = radius > 0 ? 1.0 / radius : 0.0;
    // The first and the last vertex keep curvature 0, since there is no second straight to round
    // against. With three vertices, element 0 gets the curvature at its end only and element 1 at
    // its start only.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        gradient.AddVtElement(vertices[i].second, vertices[i + 1].second, vertices[i].first, vertices[i + 1].first,
                              i > 0 ? k : 0.0, i + 2 < vertices.size() ? k : 0.0);
}

TEST(KxAxisGradient, ElevationsAndGradesEqualTheTouchingCurves)
{
    ASSERT_EQ(References().size(), 4u);
    for (const auto& [name, reference] : References()) {
        KxAxisGradient gradient;
        Build(gradient, reference);
        const auto [from, to] = reference.lines.equal_range(QStringLiteral("elev"));
        // Without this a gradient that has no such rows would pass with nothing compared.
        ASSERT_NE(from, to) << name.toStdString();
        for (auto it = from; it != to; ++it) {
            const double station = it->second[0];
            double h = 0.0, g = 0.0;
            ASSERT_EQ(gradient.GetElevation(station, &h), 1) << name.toStdString() << " " << station;
            ASSERT_EQ(gradient.GetGradient(station, &g), 1);
            EXPECT_NEAR(h, it->second[1], 1e-6) << name.toStdString() << " " << station;
            EXPECT_NEAR(g, it->second[2], 1e-6) << name.toStdString() << " " << station;
        }
    }
}

TEST(KxAxisGradient, ApexesEqualTheHighAndLowPointsOfTheCurves)
{
    for (const auto& [name, reference] : References()) {
        KxAxisGradient gradient;
        Build(gradient, reference);
        const auto [from, to] = reference.lines.equal_range(QStringLiteral("apex"));
        ASSERT_NE(from, to) << name.toStdString();
        for (auto it = from; it != to; ++it) {
            double station = 0.0, h = 0.0;
            const int kind = gradient.GetApex(static_cast<std::int64_t>(it->second[0]), &station, &h);
            EXPECT_EQ(kind, static_cast<int>(it->second[3])) << name.toStdString();
            EXPECT_NEAR(station, it->second[1], 1e-6) << name.toStdString();
            EXPECT_NEAR(h, it->second[2], 1e-6) << name.toStdString();
        }
    }
}

TEST(KxAxisGradient, ApexTenMetresAfterTheVertexAndNoneWithoutChangeOfSign)
{
    KxAxisGradient crest;
    // Grades of +2 % and -1 % with R = 2000 m give T = 2000 * 3 / 200 = 30 m, so the curve begins
    // at 70 with 101.4. The grade reaches zero 2000 * 0.02 = 40 m later, at 110, and 0.4 m higher,
    // at 101.8.
    BuildPolygon(crest, {{0.0, 100.0}, {100.0, 102.0}, {200.0, 101.0}}, 2000.0);
    double station = 0.0, h = 0.0;
    EXPECT_EQ(crest.GetApex(1, &station, &h), 1);
    EXPECT_NEAR(station, 110.0, 1e-9);
    EXPECT_NEAR(h, 101.8, 1e-9);

    KxAxisGradient falling;
    BuildPolygon(falling, {{0.0, 100.0}, {100.0, 99.0}, {200.0, 96.0}}, 2000.0); // -1 % then -3 %
    // Both grades fall, so the curve has no high or low point. The result is 0, and the outputs
    // are the station of the vertex and the elevation of the curve there.
    EXPECT_EQ(falling.GetApex(1, &station, &h), 0);
    EXPECT_EQ(station, 100.0);
    EXPECT_NEAR(h, 99.0 - 0.1, 1e-9); // T = 20 m: the curve passes T^2 / 2R below the vertex

    KxAxisGradient unrounded;
    BuildPolygon(unrounded, {{0.0, 100.0}, {100.0, 102.0}, {200.0, 101.0}}, 0.0);
    // The grade does change its sign here, but without rounding there is no curve on which a high
    // point could lie. The elevation may be left out by passing null.
    EXPECT_EQ(unrounded.GetApex(1, &station, nullptr), 0);
    EXPECT_EQ(station, 100.0);
}

TEST(KxAxisGradient, MinMaxElevationOfVerticesAndApexes)
{
    KxAxisGradient gradient;
    double low = 0.0, high = 0.0;
    EXPECT_EQ(gradient.GetMinMaxElevation(&low, &high), 0);
    Build(gradient, References().at(QStringLiteral("para")));
    ASSERT_EQ(gradient.GetMinMaxElevation(&low, &high), 1);
    EXPECT_DOUBLE_EQ(low, 100.0);
    EXPECT_DOUBLE_EQ(high, 104.0);
    KxAxisGradient dip;
    // T is 1000 * 4 / 200 = 20 m, so the curve begins at 80 with 99.2 and reaches its low point 10
    // m later at 99.15. The minimum is nevertheless 99.0, because the vertices count as well as
    // the points on the curve.
    BuildPolygon(dip, {{0.0, 100.0}, {100.0, 99.0}, {200.0, 102.0}}, 1000.0);
    ASSERT_EQ(dip.GetMinMaxElevation(&low, &high), 1);
    EXPECT_DOUBLE_EQ(low, 99.0); // the vertex lies below the sag's low point (99.15)
    EXPECT_DOUBLE_EQ(high, 102.0);
}

TEST(KxAxisGradient, MeanElevationAndItsValueWithoutGradient)
{
    KxAxisGradient gradient;
    // The value for "no gradient" is compared exactly, so callers can test for it with equality.
    EXPECT_EQ(gradient.GetMeanElevation(), -9999.999);
    BuildPolygon(gradient, {{0.0, 100.0}, {100.0, 102.0}, {200.0, 106.0}}, 1000.0);
    // The mean elevations of the two elements are 101 and 104, which gives 102.5. The rounding has
    // no influence on the result.
    EXPECT_DOUBLE_EQ(gradient.GetMeanElevation(), (101.0 + 104.0) / 2.0);
}

TEST(KxAxisGradient, ElementByStationWithItsTolerances)
{
    KxAxisGradient gradient;
    EXPECT_EQ(gradient.GetVtElement(10.0), -1);
    BuildPolygon(gradient, {{100.0, 10.0}, {200.0, 11.0}, {300.0, 10.0}, {400.0, 12.0}}, 0.0);
    // The ends of the gradient allow about a millimetre: 99.9995 still belongs to element 0, while
    // 99.998 lies outside. At an inner vertex the earlier element wins, so 200.0 gives 0, and so
    // does 200.000005, which is a hair past it.
    const struct
    {
        double station;
        std::int64_t index;
    } cases[] = {
        {99.9995, 0}, {99.998, -1}, {100.0, 0}, {150.0, 0}, {200.0, 0},    {200.000005, 0},
        {200.1, 1},   {299.9, 1},   {350.0, 2}, {400.0, 2}, {400.0005, 2}, {400.002, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gradient.GetVtElement(c.station), c.index) << c.station;
    double h = -1.0;
    // A station outside gives 0 and also overwrites the output with 0.0, so the previous value of
    // h is lost.
    EXPECT_EQ(gradient.GetElevation(99.99, &h), 0);
    EXPECT_EQ(h, 0.0);
    std::int64_t index = -1;
    int atStart = -1;
    // Station 320 lies in the element from 300 to 400, 20 m from its start and 80 m from its end,
    // so the start is the nearer one. At 390 it is the end. A station beyond the gradient, such as
    // 500, gives 0.
    EXPECT_EQ(gradient.GetNearestVtElement(320.0, &index, &atStart), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(atStart, 1);
    EXPECT_EQ(gradient.GetNearestVtElement(390.0, &index, &atStart), 1);
    EXPECT_EQ(atStart, 0);
    EXPECT_EQ(gradient.GetNearestVtElement(500.0, &index, &atStart), 0);
}

TEST(KxAxisGradient, LookupInATableOutOfOrderTakesTheFirstElementHoldingTheStation)
{
    // A loaded gradient with a station jump back: element 1 starts before element 0 ends.
    KxAxisGradient gradient;
    gradient.AddVtElement(10.0, 11.0, 100.0, 200.0, 0.0, 0.0);
    gradient.AddVtElement(11.0, 12.0, 150.0, 250.0, 0.0, 0.0);
    gradient.AddVtElement(12.0, 13.0, 50.0, 80.0, 0.0, 0.0);
    const struct
    {
        double station;
        std::int64_t index;
    } cases[] = {{160.0, 0}, {220.0, 1}, {60.0, 2}, {90.0, -1}};
    // Station 160 lies in elements 0 and 1, and the lower index wins. Station 60 is found in
    // element 2 although that one starts before the others, so the lookup cannot rely on ascending
    // stations. Station 90 lies in a gap.
    for (const auto& c : cases)
        EXPECT_EQ(gradient.GetVtElement(c.station), c.index) << c.station;
    gradient.ReorderVt();
    EXPECT_EQ(gradient.GetVtElement(60.0), 0);
    EXPECT_EQ(gradient.GetVtElement(160.0), 1);
    EXPECT_EQ(gradient.GetVtElement(1)->GetIndex(), 1);
    // An element moved from outside is found at its new stations.
    gradient.GetVtElement(0)->ShiftStations(1000.0);
    // Element 0 now runs from 1050 to 1080 and the table is out of order again. The change was
    // made on the element and not through the gradient, so the lookup has to notice it and not
    // work with an order found earlier.
    EXPECT_EQ(gradient.GetVtElement(1060.0), 0);
}

TEST(KxAxisGradient, TableOperationsKeepIndicesAndOwner)
{
    KxAxisGradient gradient;
    // An element without length is refused with 0 and leaves the table as it was.
    EXPECT_EQ(gradient.AddVtElement(10.0, 11.0, 100.0, 100.0, 0.0, 0.0), 0);
    EXPECT_EQ(gradient.GetVtElementCount(), 0);
    BuildPolygon(gradient, {{0.0, 10.0}, {100.0, 11.0}, {200.0, 10.0}, {300.0, 12.0}}, 1000.0);
    EXPECT_THROW(gradient.GetVtElement(3), kx::InvalidArgument);
    EXPECT_THROW(gradient.GetVtElement(-1), kx::InvalidArgument);
    // The caller takes over the element, which therefore loses its index and its owner. The
    // elements behind it move up and are numbered anew.
    std::unique_ptr<KxVtElement> removed = gradient.RemoveVtElement(0);
    EXPECT_EQ(removed->GetIndex(), -1);
    EXPECT_EQ(removed->GetOwner(), nullptr);
    ASSERT_EQ(gradient.GetVtElementCount(), 2);
    EXPECT_EQ(gradient.GetVtElement(0)->GetIndex(), 0);
    // The element had the rounding of the vertex at 100 at its start. With its predecessor gone
    // there is nothing left to round against, so removing an element also clears the curvature at
    // the new beginning.
    EXPECT_EQ(gradient.GetVtElement(0)->GetStartRadius(), 0.0); // now the first element
    gradient.DeleteVtElement(0);
    ASSERT_EQ(gradient.GetVtElementCount(), 1);
    EXPECT_EQ(gradient.GetVtElement(0)->GetIndex(), 0);
    // What is left is the former third element, from 10 to 12 over 100 m. Grades are in percent,
    // so this is 2.0.
    EXPECT_DOUBLE_EQ(gradient.GetVtElement(0)->GetGrade(), 2.0);
    std::unique_ptr<KxVtElement> copy = gradient.CopyVtElement(0);
    EXPECT_EQ(copy->IsEqual(*gradient.GetVtElement(0)), 1);
    gradient.FreeVtTable();
    EXPECT_EQ(gradient.GetVtElementCount(), 0);
}

TEST(KxAxisGradient, ReorderIsASelectionSortByStartStation)
{
    KxAxisGradient gradient;
    // The start elevations 1, 2 and 3 only mark the elements, as X and Y share their start
    // station. A stable sort would give 3, 1, 2, so replacing the sort by one would change the
    // order of equal stations.
    gradient.AddVtElement(1.0, 1.0, 50.0, 60.0, 0.0, 0.0); // X
    gradient.AddVtElement(2.0, 2.0, 50.0, 70.0, 0.0, 0.0); // Y
    gradient.AddVtElement(3.0, 3.0, 10.0, 50.0, 0.0, 0.0); // Z
    gradient.ReorderVt();
    // Z takes the first place by a swap with X; of the equal X and Y the first one left (Y) stays first.
    const double expected[] = {3.0, 2.0, 1.0};
    for (std::int64_t i = 0; i < 3; ++i) {
        EXPECT_EQ(gradient.GetVtElement(i)->GetStartElevation(), expected[i]) << i;
        EXPECT_EQ(gradient.GetVtElement(i)->GetIndex(), i);
    }
}

TEST(KxAxisGradient, GradientOfAnotherAlignmentShiftedAndMerged)
{
    KxAxisGradient other;
    BuildPolygon(other, {{0.0, 10.0}, {100.0, 11.0}, {200.0, 10.0}}, 2000.0, 1);
    KxAxisGradient gradient;
    BuildPolygon(gradient, {{0.0, 5.0}, {50.0, 6.0}}, 0.0);
    // The elements of the other gradient are appended with their stations moved by 1000, so its
    // second one becomes element 2 from 1100 to 1200. The receiver also takes over the arc kind of
    // the other, here 1 instead of its own 0.
    EXPECT_EQ(gradient.AddGradientOf(other, 1000.0), 1);
    EXPECT_EQ(gradient.GetGradientArc(), 1);
    ASSERT_EQ(gradient.GetVtElementCount(), 3);
    double s1 = 0.0, s2 = 0.0;
    gradient.GetVtElementMinMaxStation(2, &s1, &s2);
    EXPECT_EQ(s1, 1100.0);
    EXPECT_EQ(s2, 1200.0);
    EXPECT_EQ(gradient.GetVtElement(2)->GetOwner(), &gradient);
    // A station counts as an end of the element when it is 0.000005 away, but no longer at 0.0001.
    EXPECT_EQ(gradient.IsVtElementMinMax(2, 1100.000005), 1);
    EXPECT_EQ(gradient.IsVtElementMinMax(2, 1100.0001), 0);
    // The shift moves the whole table: element 1 is back at 0, and the element that was there
    // before now starts at -1000.
    gradient.ShiftVtStations(-1000.0);
    gradient.GetVtElementMinMaxStation(1, &s1, &s2);
    EXPECT_EQ(s1, 0.0);
}

TEST(KxAxisGradient, PavementElevationAddsTheSurfaceRiseInMode2)
{
    KxAxisGradient gradient;
    BuildPolygon(gradient, {{0.0, 100.0}, {100.0, 102.0}}, 0.0);
    // The surface falls by 2.5 % to both sides, so 4 m off the axis it lies 0.1 m lower. Mode 1
    // ignores this and gives 101.0, mode 2 gives 100.9.
    const KxAxisGradient::SurfaceRise rise = [](double, double offset, double* r) {
        *r = -0.025 * std::fabs(offset);
        return 1;
    };
    double h = -1.0;
    EXPECT_EQ(gradient.GetElevation(50.0, 4.0, 1, &h, rise), 1);
    EXPECT_DOUBLE_EQ(h, 101.0);
    EXPECT_EQ(gradient.GetElevation(50.0, 4.0, 2, &h, rise), 1);
    EXPECT_DOUBLE_EQ(h, 100.9);
    // Mode 2 needs the surface; without a function for it the call fails and does not fall back to
    // the elevation on the axis.
    EXPECT_EQ(gradient.GetElevation(50.0, 4.0, 2, &h, nullptr), 0);
    EXPECT_EQ(gradient.GetElevation(150.0, 4.0, 1, &h, rise), 0);
    EXPECT_EQ(h, 0.0);
}

TEST(KxAxisGradient, DrawingStationsFollowTheRoundingsWithinTheSagitta)
{
    KxAxisGradient gradient;
    Build(gradient, References().at(QStringLiteral("circ")));
    const double step = 0.001;
    double station = 0.0;
    double worst = 0.0;
    std::vector<double> stations{station};
    // Walks the gradient as a drawing routine would. On a rounding of R = 2000 m a sagitta of
    // 0.001 allows chords of about sqrt(8 * 2000 * 0.001) = 4 m. The demanded advance of at least
    // 2 mm makes sure that the loop ends.
    while (station < 300.0) {
        const double next = gradient.GetNextVtStation(station, step);
        ASSERT_GE(next, station + 0.002);
        double h0 = 0.0, h1 = 0.0, hm = 0.0;
        gradient.GetElevation(station, &h0);
        gradient.GetElevation(next, &h1);
        // The deviation is measured in the middle of the chord, where it is largest for a parabola
        // and practically so for such a flat circle.
        gradient.GetElevation((station + next) / 2.0, &hm);
        worst = std::max(worst, std::fabs(hm - (h0 + h1) / 2.0));
        station = next;
        stations.push_back(station);
    }
    EXPECT_DOUBLE_EQ(station, 300.0);
    EXPECT_LE(worst, step);
    // Every tangent point and vertex is a drawing station.
    for (double mark : {100.0 - 29.9932521368, 100.0, 100.0 + 29.9977503374, 200.0})
        EXPECT_TRUE(std::any_of(stations.begin(), stations.end(), [mark](double s) {
            // The two tangent lengths differ slightly from each other and from the parabola's 30
            // m, because a circle touches both straights at equal lengths along the slope, and
            // these shrink with the grade when projected on the stations.
            return std::fabs(s - mark) < 1e-6;
        })) << mark;
    // At the end of the gradient the next station lies 1e20 further on, so a caller that takes the
    // minimum of several next stations is not held back by the gradient.
    EXPECT_EQ(gradient.GetNextVtStation(300.0, step), 300.0 + 1e20);
}

TEST(KxAxisGradient, IterateGradientMovesTheVertexByTheRoundingOffset)
{
    KxAxisGradient gradient;
    BuildPolygon(gradient, {{0.0, 100.0}, {100.0, 102.0}, {200.0, 101.0}}, 2000.0); // T = 30 m
    // The curve passes T * T / 2R = 0.225 m below the vertex. One iteration raises the vertex by
    // this amount to 102.225, in both elements that meet there. The steeper grades then change T,
    // so further iterations are needed for an exact passage.
    EXPECT_EQ(gradient.IterateGradient({100.0, 102.0, 101.0}, 1), 1);
    EXPECT_NEAR(gradient.GetVtElement(0)->GetEndElevation(), 102.0 + 30.0 * 30.0 / 4000.0, 1e-12);
    EXPECT_NEAR(gradient.GetVtElement(1)->GetStartElevation(), 102.225, 1e-12);
    EXPECT_EQ(gradient.GetVtElement(0)->GetStartElevation(), 100.0);
    EXPECT_EQ(gradient.IterateGradient({100.0}, 5), 0); // fewer elevations than vertices
}

TEST(KxAxisGradient, IterateGradientPassesThroughTheGivenElevations)
{
    KxAxisGradient gradient;
    Build(gradient, References().at(QStringLiteral("circ")));
    const std::vector<double> wanted{100.0, 102.0, 101.0, 104.0};
    EXPECT_EQ(gradient.IterateGradient(wanted, 100), 1);
    // Only the inner vertices are checked, at the stations 100 and 200. What has to match is the
    // elevation of the rounded curve there, not that of the vertex, which ends up beside the
    // wanted value.
    for (std::size_t j = 1; j < 3; ++j) {
        double h = 0.0;
        gradient.GetElevation(100.0 * static_cast<double>(j), &h);
        EXPECT_NEAR(h, wanted[j], 2e-5) << j;
    }
}

TEST(KxAxisGradient, RadiiFromTangentLengths)
{
    KxAxisGradient gradient;
    BuildPolygon(gradient, {{0.0, 100.0}, {100.0, 102.0}, {200.0, 101.0}, {300.0, 104.0}}, 0.0);
    double change = -1.0;
    // Entry j belongs to vertex j, so entry 0 has no effect on a rounding. The grades +2, -1 and
    // +3 % differ by 3 and 4 %, which turns 30 m into the radii 2000 and 1500 m.
    EXPECT_EQ(gradient.ApplyVtTangents({0.0, 30.0, 30.0}, &change), 0);
    EXPECT_NEAR(gradient.GetVtElement(1)->GetStartRadius(), 2000.0, 1e-9); // T = 3 % / 200 * R
    EXPECT_NEAR(gradient.GetVtElement(0)->GetEndRadius(), 2000.0, 1e-9);
    EXPECT_NEAR(gradient.GetVtElement(2)->GetStartRadius(), 1500.0, 1e-9); // T = 4 % / 200 * R
    // The change is the sum of the changes in curvature over the vertices, here from 0 to 1/2000
    // and from 0 to 1/1500. It tells an iterating caller how far the radii still move.
    EXPECT_NEAR(change, 1.0 / 2000.0 + 1.0 / 1500.0, 1e-15);

    EXPECT_EQ(gradient.ApplyVtTangents({0.0, 100.5, 30.0}, &change), 1); // longer than the first element
    // The result is the number of the vertex that failed. Its radius stays as it was.
    EXPECT_NEAR(gradient.GetVtElement(1)->GetStartRadius(), 2000.0, 1e-9);
    EXPECT_EQ(gradient.ApplyVtTangents({0.0, 50.0, 60.0}, &change), 2); // 60 m do not fit in the 50 m left
    // Vertex 1 has already received its new radius of 50 / 0.015 = 3333.333 m when vertex 2 is
    // refused, so a failed call can leave part of the new radii in place.
    EXPECT_NEAR(gradient.GetVtElement(1)->GetStartRadius(), 50.0 / 0.015, 1e-6);
    EXPECT_EQ(gradient.ApplyVtTangents({0.0, 30.0}, &change), 2); // the last vertex has no length
}

/// A gradient with one finding of each kind: a station jump of +0.5 at 200.5, an elevation jump of -0.2 there,
/// roundings overlapping on element 2 (T = 40 + 40 > 50 m), a vertex without rounding at 100 and radii 1000 and 3000
/// at 400.
void BuildFaulty(KxAxisGradient& gradient)
{
    gradient.AddVtElement(100.0, 101.0, 0.0, 100.0, 0.0, 0.0);
    gradient.AddVtElement(101.0, 99.0, 100.0, 200.0, 0.0, 1.0 / 2000.0);
    gradient.AddVtElement(98.8, 101.3, 200.5, 250.5, 1.0 / 2000.0, 1.0 / 1000.0);
    gradient.AddVtElement(101.3, 99.3, 250.5, 400.0, 1.0 / 1000.0, 1.0 / 1000.0);
    gradient.AddVtElement(99.3, 100.0, 400.0, 500.0, 1.0 / 3000.0, 0.0);
}

TEST(KxAxisGradient, CheckWritesEveryFindingAndAsksOnce)
{
    KxAxisGradient gradient;
    BuildFaulty(gradient);
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    const KxAxisGradientCheck axis{QStringLiteral("A1"), true, 0.0, 500.0, &reports, &feedback};
    EXPECT_EQ(gradient.CheckGradient(1, 1, axis), 0);
    // The tangent lengths are taken from the element itself, so the expected text follows its
    // computation and tests the message, not the numbers.
    double t1 = 0.0, t2 = 0.0;
    gradient.GetVtElement(2)->GetStart(nullptr, &t1, nullptr);
    gradient.GetVtElement(2)->GetEnd(nullptr, &t2, nullptr);
    const QStringList expected{
        QStringLiteral("Error 1 Axis: Achse A1: Keine Ausrundung der Gradiente in Station 100.000"),
        QStringLiteral("Error 2 Axis: Achse A1: Stationssprung 0.500 in der Gradiente bei Station 200.500"),
        QStringLiteral("Error 2 Axis: Achse A1: Höhensprung -0.200 in der Gradiente bei Station 200.500"),
        QStringLiteral("Error 2 Axis: Achse A1: Überschneidende Tangentenlängen t1 = %1 und t2 = %2 im "
                       "Gradientenelement zwischen Station 200.500 und 250.500 (Element zu kurz oder Radien zu groß)")
            .arg(t1, 0, 'f', 3)
            .arg(t2, 0, 'f', 3),
        QStringLiteral("Error 2 Axis: Achse A1: Inkonsistente Gradienten-Ausrundung bei Station 400.000 (Radius 1 = "
                       "1000.000, Radius 2 = 3000.000)"),
    };
    // The whole list is compared, so the order of the findings along the stations and the absence
    // of further entries are part of the test.
    EXPECT_EQ(reports.log, expected);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions().front().question;
    EXPECT_EQ(question.module, QStringLiteral("Axis"));
    EXPECT_EQ(question.helpId, 18000u);
    EXPECT_EQ(question.picture, 1085u);
    EXPECT_EQ(question.Message(),
              QStringLiteral("Achse A1: Es wurden Fehler in der Gradiente gefunden:\n\n1 Stationssprünge\n1 "
                             "Höhensprünge\n1 Stellen mit zu großer Ausrundung\n1 Fehlende Ausrundungen\n1 Unerlaubte "
                             "Radienwechsel\n\nBeachten Sie die Einträge in der ERR-Datei und korrigieren Sie die "
                             "Mängel."));
    // With both switches off the same gradient gives 1, and no second question is asked.
    EXPECT_EQ(gradient.CheckGradient(0, 0, axis), 1);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST(KxAxisGradient, CheckOfAVertexWithoutRoundingOnlyNotesIt)
{
    KxAxisGradient gradient;
    BuildPolygon(gradient, {{0.0, 100.0}, {100.0, 102.0}, {200.0, 101.0}}, 0.0);
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    const KxAxisGradientCheck axis{QStringLiteral("B"), true, 0.0, 200.0, &reports, &feedback};
    // A missing rounding is a note of level 1. On its own it neither turns the result into 0 nor
    // leads to a question, while in the question above it is counted beside the errors.
    EXPECT_EQ(gradient.CheckGradient(1, 1, axis), 1);
    EXPECT_EQ(reports.log,
              QStringList{QStringLiteral("Error 1 Axis: Achse B: Keine Ausrundung der Gradiente in Station 100.000")});
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxAxisGradient, CheckReportsStationingsThatDoNotOverlap)
{
    KxAxisGradient gradient;
    KxRecordingReports reports;
    const KxAxisGradientCheck none{QStringLiteral("C"), true, 1000.0, 2000.0, &reports, nullptr};
    EXPECT_EQ(gradient.CheckGradient(1, 1, none), 1); // no gradient: nothing to check
    EXPECT_TRUE(reports.log.isEmpty());
    BuildPolygon(gradient, {{0.0, 100.0}, {100.0, 102.0}, {200.0, 101.0}}, 2000.0);
    // The gradient runs from 0 to 200 and the alignment from 1000 to 2000. The message has level
    // 2, yet the result stays 1, as the elements themselves have no fault.
    EXPECT_EQ(gradient.CheckGradient(1, 1, none), 1);
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Error 2 Axis: Die Lage- und Höhen-Stationierung der Achse C "
                                                      "weicht erheblich voneinander ab.")});
    reports.log.clear();
    // The two ranges share only the part from 150 to 200, and that is enough to keep the check
    // silent.
    const KxAxisGradientCheck overlapping{QStringLiteral("C"), true, 150.0, 2000.0, &reports, nullptr};
    EXPECT_EQ(gradient.CheckGradient(1, 1, overlapping), 1);
    EXPECT_TRUE(reports.log.isEmpty());
}
} // namespace kxaxisgradienttest
