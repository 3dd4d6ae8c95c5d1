// Gradient sheets: the layout of a new sheet (base elevation, widening of a small elevation range), the points of
// the gradient (roundings that overlap on a short inner element keep a straight of 1 mm), the sampled gradient
// polyline against the rounding parabolas, the interpolated from station, the sheet's layers through the element
// list, and the texts that do not fit on the invisible layer.
//
// The fixture alignment runs east along y = 0 from station 0 to 300 (straight, right arc R = 100 m, straight, left
// arc R = 200 m). Its gradient has the vertices (0, 102.4), (100, 112.4), (200, 106), (300, 109) rounded by
// R = 500, 600 m; the values of the parabolas come from sheet_gradient.py (numpy) in tests/data/axis.

#include "axis/KxAxisSheet.h"

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace kxaxissheettest
{
/// The alignment of the header, with the gradient given as vertices (station, elevation) and rounding radii of the
/// inner vertices (positive: crest or sag by the grades).
std::unique_ptr<KxAxis> Fixture(const std::vector<std::pair<double, double>>& vertices,
                                const std::vector<double>& radii)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Achse 01"));
    const double r1 = 100.0;
    // Arc length over radius: 50 / 100 = 0.5 rad, by which the direction has turned right from
    // east at station 150.
    const double a1 = 50.0 / r1;
    const double x1 = 100.0 + r1 * std::sin(a1);
    const double y1 = -r1 * (1.0 - std::cos(a1));
    // The positions are followed by the start station and the signed radius: 0 for a straight,
    // positive for a right arc, negative for a left one. EXPECT is used because ASSERT returns
    // without a value and does not compile in a function that returns one.
    EXPECT_EQ(axis->AddLineOrArc(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0), 1);
    EXPECT_EQ(axis->AddLineOrArc(100.0, 0.0, x1, y1, 100.0, r1, 0), 1);
    const double x2 = x1 + 50.0 * std::cos(a1);
    const double y2 = y1 - 50.0 * std::sin(a1);
    EXPECT_EQ(axis->AddLineOrArc(x1, y1, x2, y2, 150.0, 0.0, 0), 1);
    const double r2 = 200.0;
    // 100 / 200 = 0.5 rad to the left cancels the right turn, so a1 - a2 is 0 and the alignment
    // ends heading east, straight below the centre of the last arc.
    const double a2 = 100.0 / r2;
    // A left arc: centre on the left of the direction (cos a1, -sin a1).
    const double cx = x2 + r2 * std::sin(a1);
    const double cy = y2 + r2 * std::cos(a1);
    const double x3 = cx - r2 * std::sin(a1 - a2);
    const double y3 = cy - r2 * std::cos(a1 - a2);
    EXPECT_EQ(axis->AddLineOrArc(x2, y2, x3, y3, 200.0, -r2, 0), 1);
    // One element for each pair of neighbouring vertices. The radii belong to the inner vertices,
    // so there must be two fewer than vertices; with less, the index into them would run past the
    // end.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        // Neighbouring elements carry the same 1/R at their common vertex, and the two outer ends
        // get 0. With radii 500 and 600 the pairs are (0, 1/500), (1/500, 1/600) and (1/600, 0).
        const double g1 = i > 0 ? 1.0 / radii[i - 1] : 0.0;
        const double g2 = i + 1 < radii.size() + 1 ? 1.0 / radii[i] : 0.0;
        EXPECT_EQ(axis->AddVtElement(vertices[i].second, vertices[i + 1].second, vertices[i].first,
                                     vertices[i + 1].first, i > 0 ? g1 : 0.0, i + 2 < vertices.size() ? g2 : 0.0),
                  1);
    }
    return axis;
}

// The grades are 10 %, -6.4 % and 3 %. The tangents of 0.164 * 500 / 2 = 41 and 0.094 * 600 / 2 =
// 28.2 m together fit into the inner 100 m, so these roundings do not overlap.
std::unique_ptr<KxAxis> Standard()
{
    return Fixture({{0, 102.4}, {100, 112.4}, {200, 106}, {300, 109}}, {500.0, 600.0});
}

// A flat copy of what the tests compare of a drawing element. Layer and text are held as strings,
// but the values are a plain pointer taken from the element, so the sheet must stay alive while
// they are read.
struct Element
{
    QString layer;
    std::uint32_t type;
    QString text;
    const double* values;
};

std::vector<Element> Elements(const KxDrawBase& sheet)
{
    std::vector<Element> found;
    // Follows the sheet's linked list in its own order, on which the tests that compare two sheets
    // or read rows by position depend. An element without a layer gets an empty name, and a text
    // is looked up just for text elements.
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        Element element{e->pLayer ? e->pLayer->GetName() : QString(), e->nType, QString(), KxDrawDesc::Slots(e)};
        if (e->nType == kDrawText) element.text = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
        found.push_back(element);
    }
    return found;
}

// The lowest elevation less 1.5 is rounded, and an odd result above zero goes down to the even
// number: 102.4 gives 100.9, 101, then 100, while 103.0 gives 101.5 and 102, which is even
// already. Below zero, -3.2 gives -4.7 and keeps -5.
TEST(KxAxisSheet, BaseElevationRoundsAndEvensDownward)
{
    const struct
    {
        double lowest;
        double base;
    } cases[] = {{102.4, 100.0}, {-3.2, -5.0}, {103.0, 102.0}, {0.0, -2.0}, {1.6, 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(KxAxisSheet::BaseElevation(c.lowest), c.base) << c.lowest;
}

/// Counts of the elements by layer.
std::map<QString, int> ByLayer(const std::vector<Element>& elements)
{
    std::map<QString, int> counts;
    // A layer met for the first time starts at 0. Elements without a layer are counted under the
    // empty name, so they show up as an entry of their own.
    for (const Element& e : elements)
        ++counts[e.layer];
    return counts;
}

// Pins the defaults that the numbers in the other tests are built on, such as the margins 7.5 and
// 1.5 and the text height 0.18. A changed default shows here first.
TEST(KxAxisSheet, TheDrawingsStandardLayoutGivesTheSheetDefaults)
{
    // The rows of the gradient sheet and its bands with their defaults in sheet units (sizes in cm).
    struct Row
    {
        // Kind and row together address one parameter. Numbers that do not appear in the table,
        // such as 2/49 or 0/31, are not checked.
        int kind;
        int row;
        double value;
    };
    // clang-format off
    const Row rows[] = {
        {2, 0, 0x34000000}, {2, 1, 3.0}, {2, 2, 0x34000000}, {2, 3, 1.0}, {2, 4, 1.75}, {2, 5, 3.75}, {2, 6, 0x34000000},
        {2, 7, 0.5}, {2, 8, 1}, {2, 9, 1}, {2, 10, 0x32000000}, {2, 11, 1}, {2, 12, 0x35000000}, {2, 13, 1}, {2, 14, 2.0},
        {2, 15, 90.0}, {2, 16, 4}, {2, 17, 0x32000000}, {2, 18, 0.18}, {2, 19, 4}, {2, 20, 3}, {2, 21, 0}, {2, 22, 4.0},
        {2, 23, 90.0}, {2, 24, 0x32000000}, {2, 25, 0.18}, {2, 26, 3}, {2, 27, 0}, {2, 42, 0x32000000}, {2, 43, 2},
        {2, 44, 0x32000000}, {2, 45, 3}, {2, 46, 28}, {2, 47, 0.5}, {2, 48, 0.0}, {2, 50, 1}, {2, 51, 5.0}, {2, 52, 4},
        {2, 53, 0.7}, {2, 54, 0x33000000}, {2, 55, 0.25}, {2, 56, 3.1}, {2, 57, 0.25}, {2, 58, 3}, {2, 60, 0x33000000},
        {2, 61, 0.25}, {2, 62, 3}, {2, 63, 0.0}, {2, 64, 3}, {2, 65, 0.25}, {2, 66, 3}, {2, 67, 0.25}, {2, 68, 1},
        {2, 70, 0}, {2, 71, 10.0}, {2, 72, 0x32000000}, {2, 73, 4}, {2, 74, 0x35000000}, {2, 75, 1}, {2, 76, 0x33000000},
        {2, 77, 0.35}, {2, 78, 0x32000000}, {2, 79, 0.25}, {2, 80, 3}, {2, 84, 0}, {2, 85, 16.0}, {2, 86, 0x32000000},
        {2, 87, 5}, {2, 88, 0x35000000}, {2, 89, 3}, {2, 90, 0x35000000}, {2, 91, 1}, {2, 92, 0x33000000}, {2, 93, 0.35},
        {2, 94, 0x32000000}, {2, 95, 0.25}, {2, 96, 3}, {2, 97, 0},
        {0, 28, 7.5}, {0, 29, 1.5}, {0, 30, 1.0}, {0, 32, 1.0}, {0, 33, 1.0}, {0, 34, 5.0}, {0, 35, 0x34000000},
        {0, 36, 3.5}, {0, 37, 0.2}, {0, 38, 0.5}, {0, 39, 0x35000000}, {0, 40, 2},
    };
    // clang-format on
    const KxAxisSheetParams params;
    for (const Row& r : rows)
        EXPECT_NEAR(params.GetValue(r.kind, r.row), r.value, 1e-12) << r.kind << "/" << r.row;
    EXPECT_EQ(params.FormatStation(1234.5678), QStringLiteral("1234.568")) << "four integer places, no kilometres";
    EXPECT_EQ(params.FormatElevation(-3.2), QStringLiteral("-3.200"));
}

// At 1 : 1000 and 1 : 100 a metre takes 0.1 cm along the stations and 1 cm in elevation. That is
// why elevations in metres can be added directly to sizes in cm in the expected heights.
TEST(KxAxisSheet, NewSheetLayoutWidensASmallElevationRange)
{
    KxAxisSheetParams params;
    KxGradientSheetLayout layout;
    ASSERT_EQ(Standard()->GetVtElementCount(), 3);
    // The axis is a temporary that lives to the end of this statement; that is enough, because the
    // layout is filled by then and the sheet object is not kept.
    KxAxisSheet(*Standard()).GetNewSheetLayout(params, layout);
    EXPECT_EQ(layout.base, 100.0) << "lowest 102.4";
    // 300 m at 0.1 cm each make 30 cm, plus the two margins: 39 cm.
    EXPECT_NEAR(layout.width, 300.0 * 0.1 + 7.5 + 1.5, 1e-9);
    EXPECT_NEAR(layout.height, (112.4 + 0.7 + 1.0 - 102.4) + 1.0 + 5.0 + 5.0, 1e-9) << "with the gradient band";
    // The left margin of 7.5 cm is 75 m at 0.1 cm per metre, so the origin lies that far before
    // station 0.
    EXPECT_NEAR(layout.originStation, -75.0, 1e-9);
    // The origin lies one band of 5 cm, here 5 m, below the base of 100.
    EXPECT_NEAR(layout.originElevation, 95.0, 1e-9);

    // Vertices 100 .. 102.3: the highest raised by 1.7 gives a range of 4 m, widened by 3 m below and above.
    const auto flat = Fixture({{0, 100.0}, {150, 102.3}, {300, 101.0}}, {5000.0});
    ASSERT_EQ(KxAxisSheet(*flat).GetNewSheetLayout(params, layout), 1);
    EXPECT_NEAR(layout.height, 10.0 + 1.0 + 5.0 + 5.0, 1e-9);
    EXPECT_EQ(layout.base, 96.0) << "lowest 97: round(95.5) = 96";

    // An axis without any element: each entry point must answer with 0 or an empty result instead
    // of reading a first vertex.
    const KxAxis none(QStringLiteral("ohne"));
    EXPECT_EQ(KxAxisSheet(none).GetNewSheetLayout(params, layout), 0);
    EXPECT_TRUE(KxAxisSheet(none).CreateGradientPoints(params, nullptr).empty());
    KxDrawBase sheet;
    EXPECT_EQ(KxAxisSheet(none).DrawNewSheet(sheet, params, nullptr), 0);
    EXPECT_EQ(sheet.GetElements(), nullptr) << "no sheet without gradient";
}

TEST(KxAxisSheet, PolylineFollowsTheRoundingParabolas)
{
    const auto axis = Standard();
    std::vector<std::pair<double, double>> points;
    KxAxisSheet(*axis).GetVerticalDrawPoints(points, 0.0, 300.0, 0.01);
    // sheet_gradient.py: 1 start point, 14 + 14 and 9 + 9 rounding steps, three straights of one step each.
    ASSERT_EQ(points.size(), 50u);
    EXPECT_DOUBLE_EQ(points.front().first, 0.0);
    EXPECT_NEAR(points.back().first, 300.0, 1e-9);
    // Stations rise strictly, so the point where a straight meets a rounding is listed once and
    // not by both.
    for (std::size_t k = 1; k < points.size(); ++k)
        EXPECT_LT(points[k - 1].first, points[k].first);
    // The crest at 100 (R = 500, T = 41) and the sag at 200 (R = 600, T = 28.2) as numpy's parabolas.
    const auto expected = [](double s) {
        // Start height of the rounding plus the entry grade minus s * s / 2R: 108.3 is 102.4 + 0.1
        // * 59, and 1000 is twice 500. In the sag the square is added, 1200 is twice 600, and
        // 107.8048 is 112.4 - 0.064 * 71.8.
        if (s >= 59.0 && s <= 141.0) return 108.3 + 0.1 * (s - 59.0) - (s - 59.0) * (s - 59.0) / 1000.0;
        if (s >= 171.8 && s <= 228.2) return 107.8048 - 0.064 * (s - 171.8) + (s - 171.8) * (s - 171.8) / 1200.0;
        // The roundings have been ruled out above, so these limits are enough: what is left below
        // 171.8 is the middle straight from 141 on, and the rest lies behind the sag.
        if (s < 59.0) return 102.4 + 0.1 * s;
        if (s < 171.8) return 112.4 - 0.064 * (s - 100.0);
        return 106.0 + 0.03 * (s - 200.0);
    };
    for (const auto& [s, z] : points)
        EXPECT_NEAR(z, expected(s), 1e-6) << s;

    // A from station strictly between two points adds a point at exactly that station.
    KxAxisSheet(*axis).GetVerticalDrawPoints(points, 30.0, 250.0, 0.01);
    // Two more than for the whole gradient, one at 30 and one at 250.
    ASSERT_EQ(points.size(), 52u);
    // Compares without tolerance, because the limits must appear as exactly the numbers passed in.
    // A station that is not found gives -1, far from every elevation here, so the check fails.
    const auto at = [&](double s) {
        for (const auto& p : points)
            if (p.first == s) return p.second;
        return -1.0;
    };
    // On the straights before and behind the roundings: 102.4 + 0.1 * 30 = 105.4 and 106 + 0.03 *
    // 50 = 107.5.
    EXPECT_NEAR(at(30.0), 105.4, 1e-9);
    EXPECT_NEAR(at(250.0), 107.5, 1e-9);
}

TEST(KxAxisSheet, OverlappingRoundingsLeaveOneMillimetre)
{
    // Tangents 15 and 16.667 m on an inner element of 10 m (sheet_gradient.py): tangent points at 104.166167 and
    // 104.167167.
    const auto axis = Fixture({{0, 100}, {100, 105}, {110, 104}, {200, 110}}, {200.0, 200.0});
    KxAxisSheetParams params;
    std::vector<double> tangentPoints;
    // Code 2 marks the ends of the roundings. The open range 100 to 110 keeps the two on the inner
    // element and leaves out the outer end of each rounding.
    for (const KxGradientPoint& p : KxAxisSheet(*axis).CreateGradientPoints(params, nullptr))
        if (p.code == 2 && p.station > 100.0 && p.station < 110.0) tangentPoints.push_back(p.station);
    ASSERT_EQ(tangentPoints.size(), 2u);
    // Unshortened, the roundings would end at 115 and begin at 93.333. The middle of this overlap
    // is 104.166667, and each tangent point keeps half a millimetre from it.
    EXPECT_NEAR(tangentPoints[0], 104.166167, 1e-6);
    EXPECT_NEAR(tangentPoints[1], 104.167167, 1e-6);
    EXPECT_NEAR(tangentPoints[1] - tangentPoints[0], 0.001, 1e-9);
    std::vector<std::pair<double, double>> points;
    KxAxisSheet(*axis).GetVerticalDrawPoints(points, 0.0, 200.0, 0.01);
    // Rounded to six decimals so that the stations can be looked up as exact keys in the set.
    std::set<double> stations;
    for (const auto& p : points)
        stations.insert(std::round(p.first * 1e6) / 1e6);
    EXPECT_TRUE(stations.count(104.166167) && stations.count(104.167167)) << "the 1 mm straight is one step";
}

TEST(KxAxisSheet, GradientPointsCarryTheirCodes)
{
    const auto axis = Standard();
    KxAxisSheetParams params;
    // One station on a straight, one that coincides with a vertex and one behind the end at 300:
    // just the first may become a point of its own.
    const std::vector<double> extra = {50.0, 100.0, 305.0};
    const std::vector<KxGradientPoint> points = KxAxisSheet(*axis).CreateGradientPoints(params, &extra);
    std::multiset<int> codes;
    for (const KxGradientPoint& p : points)
        codes.insert(p.code);
    // Four vertices, each with a point of code 0 and of code 1, and two roundings with two tangent
    // points each. The roundings contribute one apex each, the crest under code 5 and the sag
    // under code 4.
    EXPECT_EQ(codes.count(0), 4u);
    EXPECT_EQ(codes.count(1), 4u);
    EXPECT_EQ(codes.count(2), 4u);
    EXPECT_EQ(codes.count(3), 1u) << "100 is a point already, 305 lies beyond the gradient";
    EXPECT_EQ(codes.count(4), 1u);
    EXPECT_EQ(codes.count(5), 1u);
    for (const KxGradientPoint& p : points) {
        if (p.code == 5) {
            // The crest is level where the 10 % are used up: 59 + 0.1 * 500 = 109.
            EXPECT_NEAR(p.station, 109.0, 1e-6);
        }
        if (p.code == 5) {
            // 108.3 + 0.1 * 50 - 50 * 50 / 1000 = 110.8.
            EXPECT_NEAR(p.elevation, 110.8, 1e-6);
        }
        if (p.code == 3) {
            EXPECT_NEAR(p.elevation, 107.4, 1e-9);
        }
        if (p.code == 1 && std::fabs(p.station - 100.0) < 1e-9) {
            // Code 1 gives the height of the rounded gradient at the vertex station: the crest
            // runs 41 * 41 / 1000 = 1.681 below the vertex at 112.4.
            EXPECT_NEAR(p.elevation, 110.719, 1e-6);
        }
    }
    // Changes the shared parameters, so it has to follow the checks that count the apex points.
    params.SetValue(2, 44, -1.0);
    for (const KxGradientPoint& p : KxAxisSheet(*axis).CreateGradientPoints(params, nullptr))
        EXPECT_LT(p.code, 4) << "apex colour -1: no apex points";
}

TEST(KxAxisSheet, NewSheetHoldsAllLayers)
{
    const auto axis = Standard();
    KxAxisSheetParams params;
    // These three rows are 0 by default; the sheet is asked here for something on every layer, so
    // they are switched on.
    params.SetValue(2, 70, 1);
    params.SetValue(2, 84, 1);
    params.SetValue(2, 97, 1);
    KxDrawBase sheet;
    ASSERT_EQ(KxAxisSheet(*axis).DrawNewSheet(sheet, params, nullptr), 1);
    const std::vector<Element> elements = Elements(sheet);
    const std::map<QString, int> counts = ByLayer(elements);
    // The count is asked first because at() throws for a layer that has no element; with the 0 the
    // check fails with the layer's name instead.
    for (int field = 0; field < 9; ++field)
        EXPECT_GT(counts.count(KxAxisSheet::LayerName(field)) ? counts.at(KxAxisSheet::LayerName(field)) : 0, 0)
            << KxAxisSheet::LayerName(field).toStdString();
    QStringList texts;
    for (const Element& e : elements)
        if (e.type == kDrawText) texts << e.text;
    // The elevation in the last text is that of the vertex, 112.4, and not the 110.719 of the
    // rounded gradient. The strings are read as UTF-8 for their umlauts.
    for (const char* wanted : {"Achsgradiente", "Achse 01", "Maßstab 1 : 1000 / 1 : 100", "Achshöhe", "Station",
                               "100.00", "Krümmung", "Querneigung", "Breitenband", "TS-Höhe = 112.400"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(wanted))) << wanted;
}

TEST(KxAxisSheet, UnfittingStationTextsGoOntoTheInvisibleLayer)
{
    // Turned station texts 1.8 mm high need 1.8 m between their stations at 1 : 1000: of the tangent points 1 mm
    // apart only the first is shown.
    const auto axis = Fixture({{0, 100}, {100, 105}, {110, 104}, {200, 110}}, {200.0, 200.0});
    KxAxisSheetParams params;
    KxDrawBase sheet;
    ASSERT_EQ(KxAxisSheet(*axis).DrawNewSheet(sheet, params, nullptr), 1);
    QStringList hidden;
    for (const Element& e : Elements(sheet))
        if (e.type == kDrawText && e.layer == KxAxisSheet::InvisibleLayer()) hidden << e.text;
    // The tangent points print as 104.166 and 104.167, so the hidden text is the one of the second
    // point.
    EXPECT_TRUE(hidden.contains(QStringLiteral("104.167"))) << hidden.join(u',').toStdString();

    // Horizontal station texts take the first free of the staggered rows; the fifth of five close ones has none.
    params.SetValue(2, 15, 0.0);
    // Half a metre is 0.05 cm on the sheet, far less than the width of a station text, so the
    // first five compete for the rows; 80 stands clear of them.
    const std::vector<KxGradientPoint> close = {{10.0, 101, 3}, {10.5, 101, 3}, {11.0, 101, 3},
                                                {11.5, 101, 3}, {12.0, 101, 3}, {80.0, 101, 3}};
    KxDrawBase rows;
    // Origin station and elevation, then the scales of 0.1 and 1 cm per metre: the values that the
    // layout test expects for a new sheet of this alignment.
    double transform[6] = {-75.0, 95.0, 0.1, 0.0, 0.0, 1.0};
    rows.SetTransParams(transform);
    params.SetValue(2, 50, 0);
    ASSERT_EQ(KxAxisSheet(*axis).DrawGradient(rows, 0.0, 200.0, 96.0, params, &close, nullptr, nullptr), 1);
    std::vector<double> shownRows;
    QStringList invisible;
    for (const Element& e : Elements(rows)) {
        // All points have elevation 101, so skipping this one text leaves the station texts.
        if (e.type != kDrawText || e.text == QStringLiteral("101.000")) continue;
        if (e.layer == KxAxisSheet::LayerName(3)) shownRows.push_back(e.values[1]);
        if (e.layer == KxAxisSheet::InvisibleLayer()) invisible << e.text;
    }
    // Each row lies 1.55 * f = 0.2511 above the one before, so the four rows are at 2.162, 2.4131,
    // 2.6642 and 2.9153.
    const double f = 0.9 * 0.18;
    // Four of the five close stations and 80. The order is the drawing order, which is why 80 is
    // the last entry.
    ASSERT_EQ(shownRows.size(), 5u);
    for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(shownRows[j], 2.0 + f + j * 1.55 * f, 1e-9) << j;
    EXPECT_NEAR(shownRows[4], 2.0 + f, 1e-9) << "80 fits into the first row again";
    EXPECT_EQ(invisible, QStringList{QStringLiteral("12.000")});
}

TEST(KxAxisSheet, DrawStationsAddTheGradientPoints)
{
    const auto axis = Standard();
    std::vector<double> stations;
    // The huge limits stand for no limit; the result still begins at 0 and ends at 300, the ends
    // of the alignment.
    ASSERT_EQ(KxAxisSheet(*axis).GetDrawStations(stations, -1e20, 1e20, 0.01, 0), 1);
    ASSERT_FALSE(stations.empty());
    EXPECT_DOUBLE_EQ(stations.front(), 0.0);
    EXPECT_NEAR(stations.back(), 300.0, 1e-9);
    // Captures the vector by reference, so the same helper looks into the new stations after the
    // second call.
    const auto holds = [&](double s) {
        return std::any_of(stations.begin(), stations.end(), [s](double t) { return std::fabs(t - s) < 1e-6; });
    };
    EXPECT_FALSE(holds(59.0)) << "the first straight needs no inner station";
    // The last argument 1 adds the points of the gradient. The vector is replaced and not
    // extended, as its first entry of 20 shows.
    ASSERT_EQ(KxAxisSheet(*axis).GetDrawStations(stations, 20.0, 250.0, 0.01, 1), 1);
    EXPECT_DOUBLE_EQ(stations.front(), 20.0);
    EXPECT_DOUBLE_EQ(stations.back(), 250.0);
    EXPECT_TRUE(holds(59.0)) << "the start of the crest rounding";
    EXPECT_TRUE(std::is_sorted(stations.begin(), stations.end()));
    // Neighbours keep at least 1 mm; the 1e-12 takes up the rounding error of the subtraction.
    for (std::size_t k = 1; k < stations.size(); ++k)
        EXPECT_GE(stations[k] - stations[k - 1], 0.001 - 1e-12);
    const KxAxis none(QStringLiteral("leer"));
    EXPECT_EQ(KxAxisSheet(none).GetDrawStations(stations, -1e20, 1e20, 0.01, 1), 0);
    // The vector still held the stations of the call before, so a failed call must empty it.
    EXPECT_TRUE(stations.empty());
}

// With a layer name passed in, the gradient is drawn into a plan that has its own layer, and the
// sheet's usual layers must not be touched.
TEST(KxAxisSheet, OwnLayerDrawsWithoutLayerChanges)
{
    const auto axis = Standard();
    KxAxisSheetParams params;
    KxDrawBase sheet;
    double transform[6] = {-75.0, 95.0, 0.1, 0.0, 0.0, 1.0};
    sheet.SetTransParams(transform);
    sheet.SetLayer(QStringLiteral("PLAN"), 0);
    const QString layer = QStringLiteral("PLAN");
    const std::vector<KxGradientPoint> points = KxAxisSheet(*axis).CreateGradientPoints(params, nullptr);
    ASSERT_EQ(KxAxisSheet(*axis).DrawGradient(sheet, 0.0, 300.0, 100.0, params, &points, nullptr, &layer), 1);
    const std::map<QString, int> counts = ByLayer(Elements(sheet));
    // A single entry proves that something was drawn, that no element went to another layer and
    // that none is without a layer.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.begin()->first, layer);
}
TEST(KxAxisSheet, GradientPointsFormALongitudinalProfile)
{
    const auto axis = Standard();
    KxAxisSheetParams params;
    const std::vector<double> extra = {50.0, 150.0 + 5e-6, -10.0};
    const KxAxisSheet sheet(*axis);
    const std::vector<KxGradientPoint> points = sheet.CreateGradientPoints(params, &extra);
    // Built from the same parameters and extra stations as the points above, so both must agree
    // entry by entry.
    const std::unique_ptr<KxProfile> profile = sheet.CreateGradientProfile(nullptr, params, &extra);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GetType(), static_cast<unsigned>(KxProfile::kLongSection));
    EXPECT_EQ(profile->GetAxisName(), QStringLiteral("Achse 01"));
    EXPECT_EQ(profile->GetAxisDist(), 0.0);
    // The profile refers to the axis itself and holds no copy, so the axis must outlive it.
    EXPECT_EQ(profile->GetAxis(), axis.get());
    ASSERT_EQ(profile->GetPointCount(), static_cast<std::int64_t>(points.size()));
    int extras = 0;
    for (std::int64_t i = 0; i < profile->GetPointCount(); ++i) {
        const PTPROF& point = profile->GetPoint(i);
        const KxGradientPoint& wanted = points[static_cast<std::size_t>(i)];
        // Compared without tolerance: the profile takes the points over as they are, neither
        // rounded nor computed again.
        EXPECT_EQ(point.station, wanted.station) << i;
        EXPECT_EQ(point.elevation, wanted.elevation) << i;
        // The code of the point travels in the offset field, and once more as the last character
        // of the name.
        EXPECT_EQ(point.offset, wanted.code) << i;
        // Fifteen spaces and one digit make a name of 16 characters; this holds for the codes 0 to
        // 5, which have one digit each.
        EXPECT_EQ(point.name, QString(15, u' ') + QChar(u'0' + wanted.code)) << i;
        EXPECT_EQ(point.flags, 7u) << i;
        if (wanted.code == 3) ++extras;
    }
    EXPECT_EQ(extras, 2) << "50 and 150 join, -10 lies before the gradient";

    const KxAxis none(QStringLiteral("ohne"));
    EXPECT_EQ(KxAxisSheet(none).CreateGradientProfile(nullptr, params, nullptr), nullptr);
}

// Drawing from a profile must take the same path as drawing from the points it was made of, so the
// codes have to survive the way through the profile.
TEST(KxAxisSheet, AProfileDrawsAsItsPoints)
{
    const auto axis = Standard();
    KxAxisSheetParams params;
    const KxAxisSheet sheet(*axis);
    const std::vector<double> extra = {50.0, 250.0};
    const std::vector<KxGradientPoint> points = sheet.CreateGradientPoints(params, &extra);
    const std::unique_ptr<KxProfile> profile = sheet.CreateGradientProfile(nullptr, params, &extra);
    double transform[6] = {-75.0, 95.0, 0.1, 0.0, 0.0, 1.0};
    // Two sheets with the same transformation, so a difference between them can come just from the
    // source of the points.
    KxDrawBase fromPoints;
    fromPoints.SetTransParams(transform);
    KxDrawBase fromProfile;
    fromProfile.SetTransParams(transform);
    ASSERT_EQ(sheet.DrawGradient(fromPoints, 0.0, 300.0, 100.0, params, &points, nullptr, nullptr), 1);
    ASSERT_EQ(sheet.DrawGradient(fromProfile, 0.0, 300.0, 100.0, params, *profile, nullptr, nullptr), 1);
    const std::vector<Element> a = Elements(fromPoints);
    const std::vector<Element> b = Elements(fromProfile);
    // Asserted because the loop reads both lists with one index.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].layer, b[k].layer) << k;
        EXPECT_EQ(a[k].type, b[k].type) << k;
        EXPECT_EQ(a[k].text, b[k].text) << k;
    }
    // Guards against two sheets that agree because hardly anything was drawn on either.
    EXPECT_GT(ByLayer(a)[KxAxisSheet::LayerName(3)], 8) << "station texts of the points";
}

} // namespace kxaxissheettest
