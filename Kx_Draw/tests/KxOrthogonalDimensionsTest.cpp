// Orthogonal dimensions against a three-leg polyline on a 1 : 500 sheet (a plan centimetre is 5 m): abscissae
// and ordinates equal shapely's `project` and signed distance x 5 (tests/data/measure/orthogonal_oracle.py),
// negative before the start with an extension line; the labels, their places and alignments, the right-angle
// marks, the start value counted from the end, one side, and the correction by the reference system.
//
// Places are hand calculations: the line runs east at the points used, so t = 0, the label distances of 2 mm are
// 0.2 plan units to the right (y - 0.2), and the shift along the line is 0.02 x 2 mm = 0.04 plan units.

#include "measure/KxOrthogonalDimensions.h"

#include "KxDatumTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxorthogonaldimensionstest
{
using O = KxOrthogonalDimensions;
constexpr double kTol = 1e-9;
/// World length of the line: 116.05551275463989 plan units x 5.
constexpr double kWorldLength = 580.27756377319945;

class KxOrthogonalDimensionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        MakeSheet(0.0, 0.0);
    }
    void TearDown() override { Free(); }
    void MakeSheet(double east, double north)
    {
        // The matrix takes world to plan by 0.2 after subtracting the origin, so one plan unit is
        // 5 m. At() is the inverse and reads the origin stored below; both have to change
        // together.
        const double params[8] = {east, north, 0.2, 0.0, 0.0, 0.2, 100.0, 50.0};
        sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("A"), -1);
        sheet->AddToLine(0.1, 0.1, 0);
        sheet->AddToLine(0.2, 0.1, 1);
        doc.EndSheet();
        origin[0] = east;
        origin[1] = north;
    }
    void Free()
    {
        // Build hands out elements that the caller has to free. Free runs before each new Build
        // and in TearDown, so pointers from Role() or Label() are valid only until the next Build.
        for (const O::Item& item : items)
            KxDrawBase::FreeElement(item.element);
        items.clear();
    }
    std::vector<tagPOLYVERTEX> Line() const
    {
        std::vector<tagPOLYVERTEX> line;
        // The legs are 40, 36.0555 and 40 plan units long, so the corners have the stations 0, 40,
        // 76.0555 and 116.0555.
        for (auto [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {60.0, 30.0}, {100.0, 30.0}}) {
            tagPOLYVERTEX v;
            v.x = x, v.y = y;
            line.push_back(v);
        }
        return line;
    }
    /// A clicked point given in plan units.
    O::Point At(double x, double y) const { return {origin[0] + 5.0 * x, origin[1] + 5.0 * y, 0.0, 0.0}; }
    // A new object for each call, so changes a test makes to the options between two calls take
    // effect.
    O Make(KxDatum* datum = nullptr) const { return O(*sheet, datum, Line(), options); }
    int Build(const std::vector<O::Point>& points, KxDatum* datum = nullptr)
    {
        Free();
        return Make(datum).Build(points, KxDimensionLabel::Style(), items);
    }
    std::vector<const O::Item*> Role(O::Role role) const
    {
        std::vector<const O::Item*> found;
        for (const O::Item& item : items)
            if (item.role == role) found.push_back(&item);
        return found;
    }
    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (const O::Item* item : Role(O::kLabel))
            texts.push_back(KxTextElement::ValuesOf(item->element).text);
        return texts;
    }
    // Gives null when no label has the text; ExpectLabel turns that into a failure before it reads
    // the element.
    const O::Item* Label(const QString& text) const
    {
        for (const O::Item* item : Role(O::kLabel))
            if (KxTextElement::ValuesOf(item->element).text == text) return item;
        return nullptr;
    }
    static std::vector<tagPOLYVERTEX> Vertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> list;
        KxDrawBase::GetVerticesOfPolyline(e, list, 0);
        return list;
    }
    // The order of the ends counts: a segment drawn the other way round fails.
    static void ExpectSegment(const tagDRAWDESC* e, double x1, double y1, double x2, double y2)
    {
        const std::vector<tagPOLYVERTEX> v = Vertices(e);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_NEAR(v[0].x, x1, kTol);
        EXPECT_NEAR(v[0].y, y1, kTol);
        EXPECT_NEAR(v[1].x, x2, kTol);
        EXPECT_NEAR(v[1].y, y2, kTol);
    }
    static void ExpectLabel(const O::Item* item, double x, double y, double angle, int anchor)
    {
        ASSERT_NE(item, nullptr);
        const KxTextElement::Values v = KxTextElement::ValuesOf(item->element);
        EXPECT_NEAR(v.x, x, kTol);
        EXPECT_NEAR(v.y, y, kTol);
        // The angles are compared modulo 360, so 270 and -90 count as equal.
        EXPECT_NEAR(std::remainder(v.rotation - angle, 360.0), 0.0, kTol);
        EXPECT_EQ(v.anchor, anchor);
        EXPECT_NEAR(v.refX, x, kTol) << "the anchor is the label's place";
        EXPECT_NEAR(v.refY, y, kTol);
    }

    KxDrawDoc doc{KxCoreServices::Get()};
    KxDrawSheet* sheet = nullptr;
    double origin[2] = {0.0, 0.0};
    O::Options options;
    std::vector<O::Item> items;
};

TEST_F(KxOrthogonalDimensionsTest, AbscissaeAndOrdinatesEqualShapelyTimesTheScale)
{
    struct Case
    {
        double x, y, station, offset;
    };
    // orthogonal_oracle.py: plan point, station and right-positive offset in plan units.
    const Case cases[] = {
        {20, -10, 20, 10},
        {50, 30, 70.5085107923876, -8.32050294337844},
        {-15, 5, -15, -5},
        {120, 25, 136.05551275464, 5},
        {40, 10, 48.3205029433784, -5.54700196225229},
        {45, -3, 40.2773500981127, 5.82435206036491},
    };
    // For (50, 30) the second leg counts: from its start (40, 0) the point is (10, 30) away, and
    // the leg's direction is (0.5547, 0.8321). Along the leg that is 5.547 + 24.962 = 30.5085, so
    // the station is 40 + 30.5085 = 70.5085. To the right it is 8.3205 - 16.641 = -8.3205,
    // negative because the point lies left.
    std::vector<O::Point> points;
    for (const Case& c : cases)
        points.push_back(At(c.x, c.y));
    const std::vector<O::Measure> measures = Make().MeasurePoints(points);
    ASSERT_EQ(measures.size(), std::size(cases));
    for (std::size_t i = 0; i < measures.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(measures[i].found);
        // The station stays in plan units while abscissa and ordinate are world lengths, 5 times
        // as long.
        EXPECT_NEAR(measures[i].station, cases[i].station, kTol);
        EXPECT_NEAR(measures[i].abscissa, 5.0 * cases[i].station, 1e-8);
        EXPECT_NEAR(measures[i].ordinate, 5.0 * cases[i].offset, 1e-8);
    }
}

TEST_F(KxOrthogonalDimensionsTest, APointBeforeTheStartGetsANegativeAbscissaAndAnExtensionLine)
{
    ASSERT_GT(Build({At(-15, 5)}), 0);
    const auto extension = Role(O::kExtension);
    ASSERT_EQ(extension.size(), 1u);
    ExpectSegment(extension[0]->element, 0, 0, -15, 0);
    const auto ordinate = Role(O::kOrdinateLine);
    ASSERT_EQ(ordinate.size(), 1u);
    ExpectSegment(ordinate[0]->element, -15, 5, -15, 0);
    // The abscissa keeps its sign, -15 x 5 = -75, but the ordinate label shows the bare length: a
    // point on the left, measured as -25, reads "25.000".
    EXPECT_EQ(Texts(), (std::vector<QString>{QStringLiteral("-75.000"), QStringLiteral("25.000")}));
    // The point lies left (o = -1): the abscissa stands across the line from it, the ordinate on its middle.
    ExpectLabel(Label(QStringLiteral("-75.000")), -15 + 0.04, -0.2, -90.0, 11);
    ExpectLabel(Label(QStringLiteral("25.000")), -15 + 0.04, 2.5, -90.0, 12);
}

TEST_F(KxOrthogonalDimensionsTest, APointBeyondTheEndGetsAnExtensionFromTheEnd)
{
    // The two points have their feet at x = 120 and x = 110 on the last leg's continuation, so one
    // line to 120 covers both.
    ASSERT_GT(Build({At(120, 25), At(110, 20)}), 0);
    const auto extension = Role(O::kExtension);
    ASSERT_EQ(extension.size(), 1u) << "only the farthest point beyond the end";
    ExpectSegment(extension[0]->element, 100, 30, 120, 30);
    // The extension names the point it was drawn for by its index in the list given to Build.
    EXPECT_EQ(extension[0]->point, 0);
}

TEST_F(KxOrthogonalDimensionsTest, APointOnTheLineGetsNoOrdinateAndNoMark)
{
    // A mark is switched on with a radius, so its absence below is due to the ordinate of zero and
    // not to the options.
    options.mark = O::kOneLine;
    options.markRadiusMm = 2.0;
    ASSERT_GT(Build({At(80, 30)}), 0);
    EXPECT_EQ(Texts(), (std::vector<QString>{QStringLiteral("480.278")})) << "96.0555 x 5 m";
    EXPECT_TRUE(Role(O::kRightAngle).empty());
    EXPECT_TRUE(Role(O::kExtension).empty());
}

TEST_F(KxOrthogonalDimensionsTest, RightAngleMarksStandAtTheFoot)
{
    // Foot (20, 0), point (20, -10) on the right; r1 = 0.5, r2 = max(0.6, 0.53) = 0.6 plan units.
    options.markRadiusMm = 5.0;
    options.mark = O::kTwoLines;
    Build({At(20, -10)});
    auto marks = Role(O::kRightAngle);
    ASSERT_EQ(marks.size(), 2u);
    // Each line cuts the corner from the polyline before the foot to the ordinate, at the same
    // distance on both: 0.5 for the inner line, 0.6 for the outer.
    ExpectSegment(marks[0]->element, 19.5, 0, 20, -0.5);
    ExpectSegment(marks[1]->element, 19.4, 0, 20, -0.6);

    options.mark = O::kOneArc;
    Build({At(20, -10)});
    marks = Role(O::kRightAngle);
    ASSERT_EQ(marks.size(), 1u);
    const std::vector<tagPOLYVERTEX> arc = Vertices(marks[0]->element);
    ASSERT_GT(arc.size(), 2u) << "approximated by chords";
    // The arc runs the other way round than the lines above, from the ordinate to the polyline.
    EXPECT_NEAR(arc.front().x, 20.0, kTol);
    EXPECT_NEAR(arc.front().y, -0.5, kTol);
    EXPECT_NEAR(arc.back().x, 19.5, kTol);
    EXPECT_NEAR(arc.back().y, 0.0, kTol);
    for (const tagPOLYVERTEX& v : arc) {
        EXPECT_NEAR(std::hypot(v.x - 20.0, v.y), 0.5, 1e-9) << "on the circle about the foot";
        EXPECT_LE(v.x, 20.0 + kTol) << "the quarter between the ordinate and the line before the foot";
        EXPECT_LE(v.y, kTol);
    }
}

TEST_F(KxOrthogonalDimensionsTest, WithTwoArcsTheExtensionReachesTheOuterArc)
{
    options.markRadiusMm = 5.0;
    options.mark = O::kTwoArcs;
    Build({At(-15, 5)});
    const auto extension = Role(O::kExtension);
    ASSERT_EQ(extension.size(), 1u);
    // The foot is at -15 and the outer arc has the radius 0.6 on the side away from the start, so
    // the extension goes on to -15.6. Ending at the foot, it would leave the arcs hanging free.
    ExpectSegment(extension[0]->element, 0, 0, -15.6, 0);
    EXPECT_EQ(Role(O::kRightAngle).size(), 2u);
}

TEST_F(KxOrthogonalDimensionsTest, FromTheEndAbscissaeCountFromTheStartValueMinusTheLength)
{
    options.fromEnd = 1;
    options.startValue = 10.0;
    const O dims = Make();
    // 10 - 580.2776 = -570.278 at the line's start. The foot at station 20 adds 100 m and gives
    // -470.278, the one at 30 adds 150 m and gives -420.278; at the line's end the count is back
    // at 10.
    EXPECT_NEAR(dims.StartValue(), 10.0 - kWorldLength, 1e-9);
    const std::vector<O::Measure> m = dims.MeasurePoints({At(20, -10)});
    ASSERT_TRUE(m[0].found);
    EXPECT_NEAR(m[0].abscissa, 10.0 - kWorldLength + 100.0, 1e-9);
    Build({At(20, -10), At(30, -10)});
    const std::vector<QString> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("-570.278")), 1)
        << "the start value, once, at the line's start";
    EXPECT_NE(Label(QStringLiteral("-470.278")), nullptr);
    EXPECT_NE(Label(QStringLiteral("-420.278")), nullptr);
}

TEST_F(KxOrthogonalDimensionsTest, OneSideServesAsTheAlignmentFromStationZero)
{
    options.oneSide = 1;
    // Sides are counted from 1, so this is the leg from (40, 0) to (60, 30). Its start becomes
    // station 0, which takes 40 plan units off the station: 30.5085 x 5 = 152.54 m.
    options.side = 2;
    const std::vector<O::Measure> m = Make().MeasurePoints({At(50, 30)});
    ASSERT_TRUE(m[0].found);
    EXPECT_NEAR(m[0].abscissa, 5.0 * (70.5085107923876 - 40.0), 1e-8);
    EXPECT_NEAR(m[0].ordinate, 5.0 * -8.32050294337844, 1e-8);
    options.side = 0;
    EXPECT_FALSE(Make().IsUsable()) << "a side number below 1 builds nothing";
    // An unusable set of options makes Build return 0 instead of failing, so callers have to look
    // at the count.
    EXPECT_EQ(Build({At(50, 30)}), 0);
}

TEST_F(KxOrthogonalDimensionsTest, WithoutOrdinateLabelsTheAbscissaMovesBackByHalfItsHeight)
{
    options.ordinateHeightMm = 0.0;
    Build({At(20, -10)});
    // An ordinate height of 0 leaves the ordinate's label out; the abscissa, 20 x 5, is the only
    // text.
    EXPECT_EQ(Texts(), (std::vector<QString>{QStringLiteral("100.000")}));
    // o = +1: F - va = (20, 0.2), then 2 mm x 0.05 = 0.1 back along the line.
    ExpectLabel(Label(QStringLiteral("100.000")), 19.9, 0.2, -90.0, 13);
}

TEST_F(KxOrthogonalDimensionsTest, LabelsTooLongForTheOrdinateStandBesideIt)
{
    // 0.3 plan units left of the line: "1.500" needs 5 x 0.07 x 2 = 0.7.
    Build({At(30, 0.3)});
    ExpectLabel(Label(QStringLiteral("150.000")), 30, -0.2, -90.0, 21);
    // The label moves past the point, 0.3 + 0.2 = 0.5 above the line, while the abscissa stays on
    // the other side at -0.2.
    ExpectLabel(Label(QStringLiteral("1.500")), 30, 0.5, -90.0, 23);
}

TEST_F(KxOrthogonalDimensionsTest, TheOrdinateLineKeepsThePointSymbolFree)
{
    O::Point p = At(20, -10);
    p.clearance = 0.35;
    Build({p});
    const auto ordinate = Role(O::kOrdinateLine);
    ASSERT_EQ(ordinate.size(), 1u);
    const std::vector<tagPOLYVERTEX> v = Vertices(ordinate[0]->element);
    ASSERT_EQ(v.size(), 2u);
    // The gap belongs to the first vertex, the one at the point; at the foot the line reaches the
    // polyline.
    EXPECT_DOUBLE_EQ(v[0].gap, 0.35);
    EXPECT_EQ(v[1].gap, 0.0);
}

// UTM zone 32 at its central meridian, height 0: natural lengths are grid lengths / 0.9996.
TEST_F(KxOrthogonalDimensionsTest, CorrectedLengthsAreNaturalLengthsMarkedK)
{
    // A second sheet, placed on the central meridian, where the scale is 0.9996. The points lie at
    // most 100 m from it, so the scale hardly changes and 1e-4 is enough as tolerance.
    MakeSheet(32500000.0, 5500000.0);
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    // With the height 0 only the projection's scale is left in the correction.
    utm.SetSiteLevel(0.0);
    options.corrected = 1;
    const std::vector<O::Measure> m = Make(&utm).MeasurePoints({At(20, -10), At(-15, 5)});
    ASSERT_TRUE(m[0].found && m[1].found);
    EXPECT_NEAR(m[0].abscissa, 100.0 / 0.9996, 1e-4);
    EXPECT_NEAR(m[0].ordinate, 50.0 / 0.9996, 1e-4);
    EXPECT_NEAR(m[1].abscissa, -75.0 / 0.9996, 1e-4) << "before the start the sign stays";
    EXPECT_NEAR(m[1].ordinate, -25.0 / 0.9996, 1e-4);
    Build({At(20, -10)}, &utm);
    // 100 / 0.9996 = 100.040 and 50 / 0.9996 = 50.020; the "(k)" tells these from plain grid
    // lengths.
    EXPECT_EQ(Texts(), (std::vector<QString>{QStringLiteral("100.040 (k)"), QStringLiteral("50.020 (k)")}));
    // From the end the start value takes the reduction of the line's length back: 10 - L / 0.9996 + X / 0.9996.
    options.fromEnd = 1;
    options.startValue = 10.0;
    const std::vector<O::Measure> fromEnd = Make(&utm).MeasurePoints({At(20, -10)});
    // The line's length is corrected too: 580.2776 / 0.9996 = 580.5098, so the start value is
    // -570.5098 and not -570.278.
    EXPECT_NEAR(Make(&utm).StartValue(), 10.0 - kWorldLength / 0.9996, 1e-4);
    EXPECT_NEAR(fromEnd[0].abscissa, 10.0 - (kWorldLength - 100.0) / 0.9996, 1e-4);
    // Back to counting from the start, since the plain abscissa below is expected to be 100; the
    // correction itself stays switched on.
    options.fromEnd = 0;
    options.startValue = 0.0;
    // Without a datum nothing is corrected, whatever the options say.
    const std::vector<O::Measure> plain = Make().MeasurePoints({At(20, -10)});
    EXPECT_NEAR(plain[0].abscissa, 100.0, 1e-9);
}
} // namespace kxorthogonaldimensionstest
