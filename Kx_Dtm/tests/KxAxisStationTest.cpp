// KxAxis positions and stations of points. The mixed alignment (straights, clothoids, arcs, a Bloss curve, the
// first half of an S-shaped transition) and the nearest feet of points beside it come from
// tests/data/axis/axis_reference.txt (tests/data/axis/axis_make_reference.py: the heading integrated in closed form,
// the plan position by scipy.integrate.quad, the nearest foot by a dense scan and scipy.optimize.minimize_scalar).
// Joints, gaps, kinks and the wedge outside a kink use straights whose expected values follow by hand.

#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "geometry/KxRect.h"

#include "KxTestEnv.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double kStationTestGon = 63.66197723;

struct AxisReferenceElement
{
    int type;
    double s1, s2, k1, k2, x1, y1, phi1;
};

struct AxisReferencePoint
{
    double x, y, station, offset;
};

struct AxisReference
{
    std::vector<AxisReferenceElement> elements;
    std::vector<AxisReferencePoint> points;
};

const AxisReference& StationReference()
{
    static const AxisReference reference = [] {
        AxisReference r;
        QFile file(kxtest::DataFolder() + QStringLiteral("/axis/axis_reference.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return r;
        while (!file.atEnd()) {
            const QStringList f = QString::fromUtf8(file.readLine()).simplified().split(u' ');
            if (f[0] == QStringLiteral("E") && f.size() == 9)
                r.elements.push_back({f[1].toInt(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(),
                                      f[6].toDouble(), f[7].toDouble(), f[8].toDouble()});
            else if (f[0] == QStringLiteral("P") && f.size() == 5)
                r.points.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
        return r;
    }();
    return reference;
}

/// The mixed alignment chained as a loader would: each element from the end of the one before.
const KxAxis& StationMixedAxis()
{
    static const KxAxis* axis = [] {
        auto* a = new KxAxis(QStringLiteral("Gemischt"));
        const auto& elements = StationReference().elements;
        double x = elements.empty() ? 0.0 : elements[0].x1, y = elements.empty() ? 0.0 : elements[0].y1;
        double phi = elements.empty() ? 0.0 : elements[0].phi1;
        for (const AxisReferenceElement& e : elements) {
            a->AddHzElement(x, y, phi, e.s1, e.s2, e.k1, e.k2, e.type);
            KxPoint end;
            phi = a->GetElementEnd(a->GetHzElementCount() - 1, &end, nullptr, nullptr);
            x = end.x;
            y = end.y;
        }
        return a;
    }();
    return *axis;
}

TEST(KxAxisStation, TheChainedMixedAlignmentMeetsTheReferenceStarts)
{
    const auto& elements = StationReference().elements;
    ASSERT_EQ(elements.size(), 9u);
    ASSERT_EQ(StationMixedAxis().GetHzElementCount(), 9);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        KxPoint start;
        const double phi = StationMixedAxis().GetElementStart(static_cast<std::int64_t>(i), &start, nullptr, nullptr);
        EXPECT_NEAR(start.x, elements[i].x1, 1e-5) << i;
        EXPECT_NEAR(start.y, elements[i].y1, 1e-5) << i;
        EXPECT_NEAR(phi, elements[i].phi1, 1e-6) << i;
    }
}

TEST(KxAxisStation, StationsOfPointsAgreeWithTheNearestFootSearch)
{
    const auto& points = StationReference().points;
    ASSERT_EQ(points.size(), 40u);
    for (const AxisReferencePoint& p : points) {
        double result[2] = {0.0, 0.0}, foot[2] = {0.0, 0.0};
        ASSERT_EQ(StationMixedAxis().GetStation(p.x, p.y, 1000.0, 1610.0, -60.0, 60.0, result, foot), 1) << p.station;
        // The foot search stops when the point lies within 1e-5 m along the tangent, and the element series within
        // 1e-5 m of position; on the offset line of a curve of curvature k each is 1e-5 / (1 - k d) m of station.
        const double stretch = 1.0 - StationMixedAxis().GetCurvature(p.station) * p.offset;
        EXPECT_NEAR(result[1], p.station, 2e-5 / stretch) << p.station;
        EXPECT_NEAR(result[0], p.offset, 1e-5) << p.station;
        double point[2], direction[4];
        ASSERT_GE(StationMixedAxis().GetPosition(p.station, p.offset, point, direction, 0), 0) << p.station;
        EXPECT_NEAR(point[0], p.x, 1e-5) << p.station;
        EXPECT_NEAR(point[1], p.y, 1e-5) << p.station;
        ASSERT_GE(StationMixedAxis().GetPosition(result[1], result[0], point, direction, 0), 0) << p.station;
        EXPECT_LE(std::hypot(point[0] - p.x, point[1] - p.y), 1.01e-5) << p.station;
        // The foot is the point at offset 0.
        EXPECT_NEAR(std::hypot(foot[0] - p.x, foot[1] - p.y), std::fabs(p.offset), 1e-5) << p.station;
    }
}

TEST(KxAxisStation, PositionFollowedByStationGivesBackStationAndOffset)
{
    std::mt19937 random(117);
    std::uniform_real_distribution<double> stations(1001.0, 1609.0), offsets(-50.0, 50.0);
    int checked = 0;
    for (int k = 0; k < 400; ++k) {
        const double station = stations(random), offset = offsets(random);
        double point[2], direction[4];
        ASSERT_GE(StationMixedAxis().GetPosition(station, offset, point, direction, 0), 0) << station;
        double result[2] = {0.0, 0.0};
        ASSERT_EQ(StationMixedAxis().GetStation(point[0], point[1], -1e100, 1e100, -60.0, 60.0, result, nullptr), 1)
            << station;
        // Near the inner side of the arcs another part of the alignment may lie closer; the foot found then is
        // nearer than the offset laid out.
        if (std::fabs(result[1] - station) > 1e-3) {
            EXPECT_LT(std::fabs(result[0]), std::fabs(offset)) << station;
            continue;
        }
        const double stretch = 1.0 - StationMixedAxis().GetCurvature(station) * offset;
        EXPECT_NEAR(result[1], station, 1e-5 / stretch) << station << " " << offset;
        EXPECT_NEAR(result[0], offset, 1e-5) << station << " " << offset;
        ++checked;
    }
    EXPECT_GT(checked, 350);
}

/// Straights from (0, 0): bearings in gon, lengths and start stations; each starts where the one before ends.
std::unique_ptr<KxAxis> StationTestStraights(const std::vector<double>& bearings, const std::vector<double>& lengths,
                                             const std::vector<double>& starts)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Gerade"));
    double x = 0.0, y = 0.0;
    for (std::size_t i = 0; i < bearings.size(); ++i) {
        axis->AddHzElement(x, y, bearings[i], starts[i], starts[i] + lengths[i], 0.0, 0.0, 1);
        x += lengths[i] * std::sin(bearings[i] / kStationTestGon);
        y += lengths[i] * std::cos(bearings[i] / kStationTestGon);
    }
    return axis;
}

/// The station of a point the plain way: every element searched in its window, the outer corner of a joint where
/// neither element gives a foot, the smallest offset among the feet within the alignment's stations.
int StationByPlainSearch(const KxAxis& axis, double x, double y, double sMin, double sMax, double dMin, double dMax,
                         double result[2])
{
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    for (double* end : {&sMin, &sMax}) {
        if (std::fabs(*end - first) <= 0.001)
            *end = first - 0.001;
        else if (std::fabs(*end - last) <= 0.001)
            *end = last + 0.001;
    }
    const bool closed = axis.IsClosed(0.01) != 0;
    struct Found
    {
        double station, offset;
        int code;
    };
    std::vector<Found> found;
    bool previousSearched = false, previousGave = false;
    const std::int64_t n = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < n; ++i) {
        const KxHzElement& e = *axis.GetHzElement(i);
        double from = std::max(e.GetStartStation(), sMin), to = std::min(e.GetEndStation(), sMax);
        if (!closed && i == 0 && sMin < e.GetStartStation()) from = sMin;
        if (!closed && i == n - 1 && sMax > e.GetEndStation()) to = sMax;
        const bool searched = from <= to;
        bool gave = false;
        KxHzFoot foot;
        const int code = searched ? e.GetStationOfPoint(x, y, from, to, dMin, dMax, foot) : 0;
        if (code == 1 || code == -1) {
            found.push_back({foot.station, foot.offset, code});
            gave = true;
        } else if (searched && i > 0 && previousSearched && !previousGave) {
            KxPoint end, te, start, ts;
            axis.GetHzElement(i - 1)->GetEnd(&end, &te);
            e.GetStart(&start, &ts);
            const double alongE = (x - end.x) * te.x + (y - end.y) * te.y;
            const double alongS = (x - start.x) * ts.x + (y - start.y) * ts.y;
            const double offE = (x - end.x) * te.y - (y - end.y) * te.x;
            const double offS = (x - start.x) * ts.y - (y - start.y) * ts.x;
            const auto in = [&](double d) { return d >= dMin && d <= dMax; };
            if (alongE > 0 && alongS < 0 && (in(offE) || in(offS))) {
                Found corner{e.GetStartStation(), std::copysign(std::hypot(x - start.x, y - start.y), offS), -2};
                const double near = KxCoreServices::Get().GetTolerance(0, 0) / 10.0 * std::fabs(offS);
                if (alongE < near && std::fabs(alongS) < near) corner = Found{e.GetStartStation(), offS, 1};
                if (in(corner.offset)) {
                    found.push_back(corner);
                    gave = true;
                }
            }
        }
        previousSearched = searched;
        previousGave = gave;
    }
    const Found* best = nullptr;
    for (const bool inside : {true, false}) {
        for (const Found& f : found) {
            if (inside && (f.station < first || f.station > last)) continue;
            if (!best || std::fabs(f.offset) < std::fabs(best->offset)) best = &f;
        }
        if (best) break;
    }
    if (!best) return 0;
    result[0] = best->offset;
    result[1] = best->station;
    return best->code;
}

TEST(KxAxisStation, TheSearchThroughTheExtentsFindsWhatThePlainSearchFinds)
{
    // A zigzag of straights with kinks to both sides, and the mixed alignment; windows inside and outside.
    auto zigzag = std::make_unique<KxAxis>(QStringLiteral("Zickzack"));
    double x = 0.0, y = 0.0;
    for (int i = 0; i < 30; ++i) {
        const double bearing = i % 2 ? 30.0 : 70.0, length = 5.0 + i % 7;
        zigzag->AddHzElement(x, y, bearing, 10.0 * i, 10.0 * i + length, 0, 0, 1);
        x += length * std::sin(bearing / kStationTestGon);
        y += length * std::cos(bearing / kStationTestGon);
    }
    std::mt19937 random(5);
    std::map<int, int> codes;
    for (const KxAxis* axis : std::vector<const KxAxis*>{zigzag.get(), &StationMixedAxis()}) {
        KxRect box;
        axis->GetMinMaxBox(box, 0.01, 0.0, -1e100, 1e100);
        double first = 0.0, last = 0.0;
        axis->GetMinMaxStation(&first, &last, 1);
        std::uniform_real_distribution<double> xs(box.left - 30, box.right + 30), ys(box.bottom - 30, box.top + 30);
        std::uniform_real_distribution<double> window(first - 20, last + 20), width(1.0, 40.0);
        for (int k = 0; k < 3000; ++k) {
            const double px = xs(random), py = ys(random);
            double sMin = -1e100, sMax = 1e100;
            if (k % 3 == 1) {
                sMin = window(random);
                sMax = sMin + 100.0;
            } else if (k % 3 == 2) {
                sMin = first;
                sMax = last;
            }
            const double dMax = width(random), dMin = k % 2 ? -dMax : -0.5 * dMax;
            double expected[2] = {-7.0, -7.0}, got[2] = {-7.0, -7.0};
            const int plain = StationByPlainSearch(*axis, px, py, sMin, sMax, dMin, dMax, expected);
            ASSERT_EQ(axis->GetStation(px, py, sMin, sMax, dMin, dMax, got, nullptr), plain) << px << " " << py;
            ++codes[plain];
            EXPECT_EQ(got[0], expected[0]) << px << " " << py;
            EXPECT_EQ(got[1], expected[1]) << px << " " << py;
        }
    }
    // Every kind of result was met.
    EXPECT_GT(codes[1], 300);
    EXPECT_GT(codes[-1], 20);
    EXPECT_GT(codes[-2], 20);
    EXPECT_GT(codes[0], 500);
}

TEST(KxAxisStation, ALongWindingAlignmentOfShortElementsGivesWhatThePlainSearchGives)
{
    // 600 elements of 4 m, in groups of a straight, a clothoid, an arc of 40 m radius and a clothoid back, turning
    // left and right in turn: many leaves of the extents tree, and near a point many elements of which most are
    // passed over, some only just within the search margin or just beyond it.
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Kurvig"));
    double x = 1000.0, y = 2000.0, phi = 100.0;
    const double length = 4.0, k = 1.0 / 40.0;
    for (int i = 0; i < 600; ++i) {
        const double sign = (i / 4) % 2 == 0 ? 1.0 : -1.0;
        const double k1 = i % 4 == 2 || i % 4 == 3 ? sign * k : 0.0;
        const double k2 = i % 4 == 1 || i % 4 == 2 ? sign * k : 0.0;
        axis->AddHzElement(x, y, phi, length * i, length * (i + 1), k1, k2, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
    }
    std::mt19937 random(11);
    std::uniform_real_distribution<double> stations(-60.0, 2460.0), offsets(-32.0, 32.0), widths(2.0, 30.0);
    std::map<int, int> codes;
    for (int n = 0; n < 4000; ++n) {
        // Drawn one after the other: the order of a call's arguments differs between compilers.
        const double station = stations(random);
        const double offset = offsets(random);
        double point[2], direction[4];
        axis->GetPosition(station, offset, point, direction, 1);
        const double dMax = widths(random), dMin = n % 2 ? -dMax : -0.3 * dMax;
        const double sMin = n % 3 == 0 ? -1e100 : 500.0, sMax = n % 3 == 0 ? 1e100 : 1500.0;
        double expected[2] = {-7.0, -7.0}, got[2] = {-7.0, -7.0};
        const int plain = StationByPlainSearch(*axis, point[0], point[1], sMin, sMax, dMin, dMax, expected);
        ASSERT_EQ(axis->GetStation(point[0], point[1], sMin, sMax, dMin, dMax, got, nullptr), plain)
            << point[0] << " " << point[1];
        ++codes[plain];
        EXPECT_EQ(got[0], expected[0]) << point[0] << " " << point[1];
        EXPECT_EQ(got[1], expected[1]) << point[0] << " " << point[1];
    }
    EXPECT_GT(codes[1], 800);
    EXPECT_GT(codes[0], 500);
    EXPECT_GT(codes[-1] + codes[-2], 10);
}

TEST(KxAxisStation, AlignmentsThatStartAndEndCurvedGiveWhatThePlainSearchGivesBeyondTheirEnds)
{
    // An arc, a straight and a clothoid, and a lone clothoid (its own first and last element): beyond their ends
    // the feet lie on the extended end tangents of curved elements, which the extents of those elements do not hold.
    struct Element
    {
        double length, k1, k2;
    };
    const std::vector<std::vector<Element>> alignments = {
        {{30.0, 0.02, 0.02}, {40.0, 0.0, 0.0}, {30.0, 0.0, -1.0 / 80.0}},
        {{60.0, 1.0 / 200.0, 1.0 / 60.0}},
    };
    std::mt19937 random(23);
    std::map<int, int> codes;
    for (const std::vector<Element>& elements : alignments) {
        auto axis = std::make_unique<KxAxis>(QStringLiteral("Bogen"));
        double x = 2000.0, y = 3000.0, phi = 30.0, station = 100.0;
        for (const Element& e : elements) {
            axis->AddHzElement(x, y, phi, station, station + e.length, e.k1, e.k2, 1);
            KxPoint end;
            phi = axis->GetElementEnd(axis->GetHzElementCount() - 1, &end, nullptr, nullptr);
            x = end.x;
            y = end.y;
            station += e.length;
        }
        const double first = 100.0, last = station;
        std::uniform_real_distribution<double> stations(first - 80.0, last + 80.0), offsets(-40.0, 40.0),
            widths(2.0, 30.0);
        const double windows[][2] = {{-1e100, 1e100}, {first, last}, {first + 10.0, last - 10.0}};
        for (int n = 0; n < 3000; ++n) {
            const double s = stations(random);
            const double offset = offsets(random);
            double point[2], direction[4];
            axis->GetPosition(s, offset, point, direction, 1);
            const double dMax = widths(random), dMin = n % 2 ? -dMax : -0.4 * dMax;
            const double* window = windows[n % 3];
            double expected[2] = {-7.0, -7.0}, got[2] = {-7.0, -7.0};
            const int plain =
                StationByPlainSearch(*axis, point[0], point[1], window[0], window[1], dMin, dMax, expected);
            ASSERT_EQ(axis->GetStation(point[0], point[1], window[0], window[1], dMin, dMax, got, nullptr), plain)
                << point[0] << " " << point[1];
            ++codes[plain];
            EXPECT_EQ(got[0], expected[0]) << point[0] << " " << point[1];
            EXPECT_EQ(got[1], expected[1]) << point[0] << " " << point[1];
        }
    }
    EXPECT_GT(codes[1], 400) << codes[1] << " " << codes[-1] << " " << codes[-2] << " " << codes[0];
    EXPECT_GT(codes[-1], 300) << codes[1] << " " << codes[-1] << " " << codes[-2] << " " << codes[0];
    EXPECT_GT(codes[0], 300);
}

TEST(KxAxisStation, ShortElementsAroundOneOfKilometresGiveWhatThePlainSearchGives)
{
    // 300 elements of 3 m in groups of a straight, two arcs of 30 m radius to either side and a straight, with a
    // straight of 3 km in their middle: cells of the size of a few short elements, one of them crossed by the long
    // one's leaf, and points scattered beyond the whole extent as well as close beside the alignment.
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Lang"));
    double x = -4000.0, y = 7000.0, phi = 80.0, station = 0.0;
    for (int i = 0; i < 301; ++i) {
        const double length = i == 150 ? 3000.0 : 3.0;
        const double k = i == 150 ? 0.0 : i % 4 == 1 ? 1.0 / 30.0 : i % 4 == 2 ? -1.0 / 30.0 : 0.0;
        axis->AddHzElement(x, y, phi, station, station + length, k, k, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += length;
    }
    KxRect box;
    axis->GetMinMaxBox(box, 0.01, 0.0, -1e100, 1e100);
    std::mt19937 random(29);
    std::uniform_real_distribution<double> stations(-50.0, station + 50.0), offsets(-25.0, 25.0), widths(1.0, 30.0);
    std::uniform_real_distribution<double> xs(box.left - 200.0, box.right + 200.0);
    std::uniform_real_distribution<double> ys(box.bottom - 200.0, box.top + 200.0);
    std::map<int, int> codes;
    for (int n = 0; n < 4000; ++n) {
        double point[2] = {xs(random), ys(random)}, direction[4];
        const double s = stations(random);
        const double offset = offsets(random);
        if (n % 4 != 0) axis->GetPosition(s, offset, point, direction, 1);
        const double dMax = widths(random), dMin = n % 2 ? -dMax : -0.6 * dMax;
        const double sMin = n % 3 == 0 ? -1e100 : 200.0, sMax = n % 3 == 0 ? 1e100 : 3600.0;
        double expected[2] = {-7.0, -7.0}, got[2] = {-7.0, -7.0};
        const int plain = StationByPlainSearch(*axis, point[0], point[1], sMin, sMax, dMin, dMax, expected);
        ASSERT_EQ(axis->GetStation(point[0], point[1], sMin, sMax, dMin, dMax, got, nullptr), plain)
            << point[0] << " " << point[1];
        ++codes[plain];
        EXPECT_EQ(got[0], expected[0]) << point[0] << " " << point[1];
        EXPECT_EQ(got[1], expected[1]) << point[0] << " " << point[1];
    }
    EXPECT_GT(codes[1], 1000);
    EXPECT_GT(codes[0], 800);
}

TEST(KxAxisStation, AShortAlignmentWithAnArcOfThousandsOfKilometresGivesWhatThePlainSearchGives)
{
    // A straight of 100 m heading 50 gon and an arc of 10,000 km on a circle of 3,333 km radius, which it winds
    // round some 4.8 times: near the straight a part of the arc's extent decides, far off only the whole of it.
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Weit"));
    axis->AddHzElement(0.0, 0.0, 50.0, 0.0, 100.0, 0.0, 0.0, 1);
    KxPoint end;
    const double phi = axis->GetElementEnd(0, &end, nullptr, nullptr);
    axis->AddHzElement(end.x, end.y, phi, 100.0, 100.0 + 1e7, 3e-7, 3e-7, 1);
    const double r = 1.0 / 3e-7;
    const struct
    {
        const char* where;
        double x, y, dMax;
    } points[] = {
        {"on the straight", 30.0, 30.0, 0.1},
        {"beside the straight", 40.0, 20.0, 10.0},
        {"at the joint", end.x, end.y, 0.1},
        {"inside the circle", end.x + 0.5 * r, end.y - 0.5 * r, 0.1},
        {"across the circle", end.x + 1.4142 * r, end.y - 1.4142 * r, 50.0},
        {"far outside", -5.0 * r, 3.0 * r, 0.1},
    };
    for (const auto& p : points) {
        double expected[2] = {-7.0, -7.0}, got[2] = {-7.0, -7.0};
        const int plain = StationByPlainSearch(*axis, p.x, p.y, -1e100, 1e100, -p.dMax, p.dMax, expected);
        EXPECT_EQ(axis->GetStation(p.x, p.y, -1e100, 1e100, -p.dMax, p.dMax, got, nullptr), plain) << p.where;
        EXPECT_EQ(got[0], expected[0]) << p.where;
        EXPECT_EQ(got[1], expected[1]) << p.where;
    }
    double onStraight[2] = {0.0, 0.0};
    ASSERT_EQ(axis->GetStation(30.0, 30.0, -1e100, 1e100, -0.1, 0.1, onStraight, nullptr), 1);
    EXPECT_NEAR(onStraight[1], 30.0 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(onStraight[0], 0.0, 1e-6);
}

TEST(KxAxisStation, TheFrameOfAnElementThatRunsOutOfPositionsLiesWithinItsWholeExtent)
{
    // Elements of thousands of kilometres run out of the positions their extent may take: the frame (the positions
    // taken after the last one allowed, with the squares about them) lies within the whole extent, and on the long
    // arc it is most of it. Elements whose refinement lasts, and laws other than the series, have none.
    const struct
    {
        const char* what;
        double length, k1, k2;
        int type;
        bool framed;
    } cases[] = {
        {"an arc winding round 4.8 times", 1e7, 3e-7, 3e-7, kHzLinear, true},
        {"a clothoid of 50,000 km", 5e7, 0.0, 6e-7, kHzLinear, true},
        {"the first half of an S-shaped transition", 5e7, 1e-7, 6e-7, kHzSFirstHalf, true},
        {"an arc of 1 km", 1000.0, 1e-3, 1e-3, kHzLinear, false},
        {"a Bloss curve of 2 km", 2000.0, 0.0, 1e-3, kHzBloss, false},
    };
    for (const auto& c : cases) {
        KxAxis axis(QStringLiteral("Lang"));
        ASSERT_EQ(axis.AddHzElement(1000.0, 2000.0, 50.0, 0.0, c.length, c.k1, c.k2, c.type), 1) << c.what;
        const KxHzElement& element = *axis.GetHzElement(0);
        bool found = !c.framed;
        const KxRect frame = element.ExtentFrame(0.01, found);
        EXPECT_EQ(found, c.framed) << c.what;
        if (!found) continue;
        const KxRect whole = element.UncachedExtent(0.01);
        EXPECT_GE(frame.left, whole.left) << c.what;
        EXPECT_GE(frame.bottom, whole.bottom) << c.what;
        EXPECT_LE(frame.right, whole.right) << c.what;
        EXPECT_LE(frame.top, whole.top) << c.what;
        KxPoint start, end;
        element.GetStart(&start);
        element.GetEnd(&end);
        for (const KxPoint& p : {start, end}) {
            EXPECT_TRUE(p.x >= frame.left && p.x <= frame.right && p.y >= frame.bottom && p.y <= frame.top) << c.what;
        }
    }
    // The arc of 10,000 km on a circle of 3,333 km radius: the frame spans more than half the whole extent.
    KxAxis arc(QStringLiteral("Kreis"));
    ASSERT_EQ(arc.AddHzElement(0.0, 0.0, 50.0, 0.0, 1e7, 3e-7, 3e-7, kHzLinear), 1);
    bool found = false;
    const KxRect frame = arc.GetHzElement(0)->ExtentFrame(0.01, found);
    ASSERT_TRUE(found);
    const KxRect whole = arc.GetHzElement(0)->UncachedExtent(0.01);
    EXPECT_GT(frame.right - frame.left, 0.5 * (whole.right - whole.left));
    EXPECT_GT(frame.top - frame.bottom, 0.5 * (whole.top - whole.bottom));
}

TEST(KxAxisStation, JointsSelectTheEarlierElementAndReportKinksWithTheMeanTangent)
{
    struct Case
    {
        double kink; // gon, between elements 3 and 4
        int result;
        double bearing;
    };
    const Case cases[] = {{0.0, 3, 0.0}, {0.0005, 3, 0.0}, {5.0, KxAxis::kKink, 2.5}, {-5.0, KxAxis::kKink, -2.5}};
    for (const Case& c : cases) {
        const auto axisTable = StationTestStraights({0, 0, 0, 0, c.kink}, {10, 10, 10, 10, 10}, {0, 10, 20, 30, 40});
        const KxAxis& axis = *axisTable;
        double point[2] = {0.0, 0.0}, direction[4] = {0.0, 0.0, 0.0, 0.0};
        EXPECT_EQ(axis.GetPosition(40.0, 2.0, point, direction, 0), c.result) << c.kink;
        EXPECT_NEAR(direction[2], c.bearing, 1e-9) << c.kink;
        // The offset goes along the normal of the direction given.
        EXPECT_NEAR(point[0], 2.0 * std::cos(c.bearing / kStationTestGon), 1e-9) << c.kink;
        EXPECT_NEAR(point[1], 40.0 - 2.0 * std::sin(c.bearing / kStationTestGon), 1e-9) << c.kink;
        EXPECT_EQ(axis.GetHzElement(40.0, 0), 3);
    }
    // Within 1 mm of the joint the kink still counts; beyond it the element alone.
    const auto kinkedTable = StationTestStraights({0, 0, 0, 0, 5}, {10, 10, 10, 10, 10}, {0, 10, 20, 30, 40});
    const KxAxis& kinked = *kinkedTable;
    double point[2], direction[4];
    EXPECT_EQ(kinked.GetPosition(40.0009, 0.0, point, direction, 0), KxAxis::kKink);
    EXPECT_EQ(kinked.GetPosition(40.002, 0.0, point, direction, 0), 4);
    EXPECT_NEAR(direction[2], 5.0, 1e-9);
    EXPECT_EQ(kinked.GetPosition(39.9991, 0.0, point, direction, 0), KxAxis::kKink);
}

TEST(KxAxisStation, GapsGiveNoElementAndTheEndsExtrapolateOnlyWithClamp)
{
    // Element 1 ends at 100, element 2 starts at 101 (a station gap of 1 m).
    const auto axisTable = StationTestStraights({0, 0}, {100, 50}, {0, 101});
    const KxAxis& axis = *axisTable;
    struct Case
    {
        double station;
        int clamp, result;
        double y;
    };
    const Case cases[] = {
        {100.5, 0, KxAxis::kNoElement, -99.0},    {100.5, 1, KxAxis::kNoElement, -99.0},
        {100.0002, 1, KxAxis::kNoElement, -99.0}, {100.00005, 0, 0, 100.00005},
        {-10.0, 0, KxAxis::kNoElement, -99.0},    {-10.0, 1, KxAxis::kBeforeStart, -10.0},
        {160.0, 1, KxAxis::kBeyondEnd, 159.0},    {101.0, 0, 1, 100.0},
    };
    for (const Case& c : cases) {
        double point[2] = {-99.0, -99.0}, direction[4];
        EXPECT_EQ(axis.GetPosition(c.station, 0.0, point, direction, c.clamp), c.result) << c.station;
        EXPECT_NEAR(point[1], c.y, 1e-9) << c.station;
    }
}

TEST(KxAxisStation, APointInTheWedgeOutsideAKinkTakesTheJoint)
{
    // North 100 m, then 5 gon to the right: the outer side is the left one. The point lies 2 m from the joint on
    // the bisector of the outer wedge.
    const auto axisTable = StationTestStraights({0, 5}, {100, 100}, {0, 100});
    const KxAxis& axis = *axisTable;
    const double bisector = (2.5 - 100.0) / kStationTestGon;
    const double x = 2.0 * std::sin(bisector), y = 100.0 + 2.0 * std::cos(bisector);
    double result[2] = {0.0, 0.0}, foot[2] = {0.0, 0.0};
    EXPECT_EQ(axis.GetStation(x, y, -1e100, 1e100, -5.0, 5.0, result, foot), -2);
    EXPECT_NEAR(result[1], 100.0, 1e-12);
    EXPECT_NEAR(result[0], -2.0, 1e-12);
    EXPECT_NEAR(foot[0], 0.0, 1e-9);
    EXPECT_NEAR(foot[1], 100.0, 1e-9);
    // Mirrored to the right side of a left kink.
    const auto leftTable = StationTestStraights({0, -5}, {100, 100}, {0, 100});
    const KxAxis& left = *leftTable;
    EXPECT_EQ(left.GetStation(-x, y, -1e100, 1e100, -5.0, 5.0, result, nullptr), -2);
    EXPECT_NEAR(result[0], 2.0, 1e-12);
    // Outside the offset window nothing is found and the result stays.
    result[0] = result[1] = 7.0;
    EXPECT_EQ(axis.GetStation(x, y, -1e100, 1e100, -1.0, 1.0, result, nullptr), 0);
    EXPECT_EQ(result[0], 7.0);
    EXPECT_EQ(result[1], 7.0);
}

/// The services of a program working at the precision level (0 standard, 1 laboratory).
std::unique_ptr<KxCoreServices> StationTestPrecision(int level)
{
    auto services = std::make_unique<KxCoreServices>();
    services->SetPrecision(level);
    return services;
}

TEST(KxAxisStation, TheWedgeOfAHairlineKinkIsJudgedAtThePrecisionHandedIn)
{
    // North 100 m, then 4e-6 rad to the right; the point lies 500 m from the joint on the bisector of the outer
    // wedge, 1 mm beyond both tangents' feet. A tenth of the standard position tolerance (5e-5 m) per metre of
    // offset (2.5 mm here) takes it as a foot on the alignment; a tenth of the laboratory one (5e-7 m: 0.025 mm
    // here) keeps it in the wedge.
    const double kink = 4e-6 * kStationTestGon;
    const auto axisTable = StationTestStraights({0, kink}, {100, 100}, {0, 100});
    KxAxis& axis = *axisTable;
    const double bisector = (kink / 2.0 - 100.0) / kStationTestGon;
    const double x = 500.0 * std::sin(bisector), y = 100.0 + 500.0 * std::cos(bisector);
    const auto standard = StationTestPrecision(0);
    const auto laboratory = StationTestPrecision(1);
    struct Case
    {
        KxCoreServices* services;
        double tolerance;
        int code;
    };
    const Case cases[] = {{nullptr, 5e-5, 1}, {standard.get(), 5e-5, 1}, {laboratory.get(), 5e-7, -2}};
    for (const Case& c : cases) {
        axis.SetPrecision(c.services);
        EXPECT_DOUBLE_EQ(axis.PositionTolerance(), c.tolerance);
        double result[2] = {0.0, 0.0};
        EXPECT_EQ(axis.GetStation(x, y, -1e100, 1e100, -600.0, 600.0, result, nullptr), c.code) << c.tolerance;
        EXPECT_NEAR(result[1], 100.0, 1e-9) << c.tolerance;
        EXPECT_NEAR(std::fabs(result[0]), 500.0, 1e-6) << c.tolerance;
    }
    // The level is read at each search: a program that changes its precision changes the judgement.
    axis.SetPrecision(standard.get());
    standard->SetPrecision(1);
    double result[2] = {0.0, 0.0};
    EXPECT_EQ(axis.GetStation(x, y, -1e100, 1e100, -600.0, 600.0, result, nullptr), -2);
    // A copy keeps the precision of its original.
    axis.SetPrecision(laboratory.get());
    const std::unique_ptr<KxAxis> copy = KxAxis::CopyAxis(axis, 0, 0.0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetStation(x, y, -1e100, 1e100, -600.0, 600.0, result, nullptr), -2);
}

TEST(KxAxisStation, TangentExtensionsOfAnOpenAlignmentAndTheNearestPosition)
{
    const auto axisTable = StationTestStraights({0, 100}, {100, 100}, {0, 100});
    const KxAxis& axis = *axisTable;
    double result[2] = {0.0, 0.0};
    // 10 m before the start, 3 m to the right: on the extended start tangent.
    EXPECT_EQ(axis.GetStation(3.0, -10.0, -1e100, 1e100, -50.0, 50.0, result, nullptr), -1);
    EXPECT_NEAR(result[1], -10.0, 1e-9);
    EXPECT_NEAR(result[0], 3.0, 1e-9);
    // Limited to the alignment's stations the extension is not searched.
    EXPECT_EQ(axis.GetStation(3.0, -10.0, 0.0, 200.0, -50.0, 50.0, result, nullptr), 0);
    // The nearest position: 4 m left of station 150, and a point 60 m off that gives 0 and the start point.
    double fx = 0.0, fy = 0.0;
    EXPECT_NEAR(axis.GetNearestPos(50.0, 104.0, &fx, &fy), -4.0, 1e-7);
    EXPECT_NEAR(fx, 50.0, 1e-7);
    EXPECT_NEAR(fy, 100.0, 1e-7);
    EXPECT_EQ(axis.GetNearestPos(-60.0, 50.0, &fx, &fy), 0.0);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(fy, 0.0);
    std::int64_t index = -1;
    int atStart = -1;
    double station = 0.0;
    EXPECT_EQ(axis.GetNearestHzElement(80.0, 100.5, 1.0, &index, &atStart, &station), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(atStart, 0);
    EXPECT_NEAR(station, 180.0, 1e-7);
    EXPECT_EQ(axis.GetNearestHzElement(80.0, 103.0, 1.0, &index, &atStart, &station), 0);
}

TEST(KxAxisStation, CurvaturesKinksExtentAndElementTexts)
{
    // Straight 0..100, arc R = 200 to the right 100..150.
    KxAxis axis(QStringLiteral("Bogen"));
    axis.AddHzElement(0, 0, 0, 0, 100, 0, 0, 1);
    axis.AddHzElement(0, 100, 0, 100, 150, 0.005, 0.005, 1);
    EXPECT_NEAR(axis.GetCurvature(120.0), 0.005, 1e-12);
    EXPECT_EQ(axis.GetCurvature(50.0), 0.0);
    EXPECT_EQ(axis.GetCurvature(200.0), 0.0);
    EXPECT_NEAR(axis.GetMeanCurvature(50.0, 150.0), 0.0025, 1e-12);
    EXPECT_EQ(axis.GetMeanCurvature(140.0, 160.0), 0.0);
    EXPECT_NEAR(axis.GetMaxInflectionAngle(), 0.0, 1e-12);
    // The curvature of the offset line 10 m to the right of the arc: 1 / 190.
    double point[2], direction[4];
    axis.GetPosition(120.0, 10.0, point, direction, 0);
    EXPECT_NEAR(direction[3], 1.0 / 190.0, 1e-12);
    EXPECT_EQ(axis.GetInfo(50.0, 2), QStringLiteral("Gerade"));
    EXPECT_EQ(axis.GetInfo(120.0, 1), QStringLiteral("R = 200.0"));
    EXPECT_EQ(axis.GetInfo(300.0, 1), QString());
    EXPECT_EQ(axis.GetInfo(1), QStringLiteral("Achse \tBogen"));
    EXPECT_EQ(axis.GetInfo(2), QStringLiteral("Anfangsstation \t0+000.000"));
    EXPECT_EQ(axis.GetInfo(3), QStringLiteral("Endstation \t0+150.000"));
    EXPECT_EQ(axis.GetInfo(4), QStringLiteral("Elemente \t2"));
    EXPECT_EQ(axis.GetInfo(5), QString());
    EXPECT_EQ(axis.GetHzInfo(130.0), axis.GetHzElement(std::int64_t{1})->GetTypeText());
    // A clothoid shows its parameter; a station before the start takes the first element.
    KxAxis clothoid(QStringLiteral("K"));
    clothoid.AddHzElement(0, 0, 0, 0, 100, 0, 0.005, 1);
    EXPECT_EQ(clothoid.GetHzInfo(-5.0), QStringLiteral("A = 141.4214"));
    // The extent from station 50 on, 1 m to the right, with the extrapolated point at 160.
    KxRect box;
    axis.GetMinMaxBox(box, 0.001, 0.0, 50.0, 160.0);
    KxPoint end;
    axis.GetElementEnd(1, &end, nullptr, nullptr);
    EXPECT_NEAR(box.bottom, -0.001, 1e-9);
    EXPECT_GT(box.right, end.x);
    EXPECT_GT(box.top, end.y);
}
} // namespace
