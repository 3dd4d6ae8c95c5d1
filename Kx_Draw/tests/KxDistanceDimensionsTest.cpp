// KxDistanceDimensions: the legs of the right-angle triangle on a rotated sheet, the row values (signed only on
// request), offsets with offset lines, inward arrows with a centred label, oblique ticks, the upright rule and
// the gradient texts. Expected geometry from tests/data/measure/distance_dimensions_oracle.py (numpy).

#include "measure/KxDistanceDimensions.h"

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "elements/KxTextElement.h"
#include "measure/KxDimensionText.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxdistancedimensionstest
{
using D = KxDistanceDimensions;
using P = KxDimensionLabel::Point;
// Absolute tolerance in plan units, used for coordinates and for symbol sizes.
constexpr double kTol = 1e-9;

class KxDistanceDimensionsTest : public ::testing::Test
{
protected:
    // Each test gets a fresh sheet turned against the world axes, so code that confuses plan axes
    // with world axes fails here.
    void SetUp() override
    {
        KxDrawRegisterResources();
        lineTypes.LoadLineTypeData();
        // plan = 0.2 x rotation by 30 degrees x (world - (1000, 2000)).
        const double c = std::cos(M_PI / 6.0) * 0.2, s = std::sin(M_PI / 6.0) * 0.2;
        // With these factors world east runs along (0.866, -0.5) on the plan and north along (0.5,
        // 0.866). One plan unit is 5 m, as 1 / 0.2 = 5.
        const double params[8] = {1000.0, 2000.0, c, s, -s, c, 100.0, 50.0};
        sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("A"), -1);
        sheet->AddToLine(0.1, 0.1, 0);
        sheet->AddToLine(0.2, 0.1, 1);
        doc.EndSheet();
        // On the plan P2 lies 6 right and 5 down, which is 38.481 m east and 6.651 m south in the
        // world. The second pair swaps the ends, so it runs west and north, and it has no height
        // difference.
        first.p1 = {1.0, 2.0, 10.0}, first.p2 = {7.0, -3.0, 12.5};
        second.p1 = {7.0, -3.0, 0.0}, second.p2 = {1.0, 2.0, 0.0};
        options.markLineType = lineTypes.GetLineType(1, 0);
    }
    void TearDown() override { Free(); }
    // The built elements belong to the test and not to the sheet, so they are released here.
    // Clearing the list afterwards keeps a second call, such as the one from TearDown, from
    // freeing them twice.
    void Free()
    {
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
        built.clear();
    }
    // Builds a new object for each call, so a test can change the options between two calls and
    // see the effect at once.
    D Make() const { return D(*sheet, nullptr, options); }
    // Empties the list first, so that built[0] is the first element of this row and not a leftover
    // of the previous one.
    int BuildRow(int row, const D::Points& points)
    {
        Free();
        return Make().BuildRow(row, points, KxDimensionLabel::Style(), built);
    }
    static std::vector<tagPOLYVERTEX> Vertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> list;
        KxDrawBase::GetVerticesOfPolyline(e, list, 1);
        return list;
    }
    // A failed ASSERT leaves this helper only; the calling test goes on. The size check keeps the
    // reads of v[0] and v[1] within the list.
    static void ExpectVertices(const tagDRAWDESC* e, double x1, double y1, double x2, double y2)
    {
        ASSERT_EQ(e->nType, unsigned(kDrawPolyline));
        const std::vector<tagPOLYVERTEX> v = Vertices(e);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_NEAR(v[0].x, x1, kTol);
        EXPECT_NEAR(v[0].y, y1, kTol);
        EXPECT_NEAR(v[1].x, x2, kTol);
        EXPECT_NEAR(v[1].y, y2, kTol);
    }

    KxDrawDoc doc{KxCoreServices::Get()};
    KxDrawSheet* sheet = nullptr;
    KxLineTypes lineTypes{0};
    D::Options options;
    D::Points first, second;
    std::vector<tagDRAWDESC*> built;
};

// The corner of the triangle takes its easting from P1 and its northing from P2. The northing row
// runs from P1 to the corner and the easting row from the corner to P2, whichever way the points
// lie. For the first pair, 6.651 m south is (-0.665, -1.152) on the plan, which leads from (1, 2)
// to (0.335, 0.848).
TEST_F(KxDistanceDimensionsTest, LegsOfTheTriangleFollowTheWorldAxes)
{
    struct Case
    {
        const char* name;
        bool useFirst;
        int row;
        double ax, ay, bx, by;
    };
    const Case cases[] = {
        {"easting, rising quadrant", true, D::kEasting, 0.3349364905389009, 0.8480762113533042, 7.0, -3.0},
        {"northing, rising quadrant", true, D::kNorthing, 1.0, 2.0, 0.3349364905389009, 0.8480762113533042},
        {"easting, second west", false, D::kEasting, 7.665063509461085, -1.8480762113532991, 1.0, 2.0},
        {"northing, second west", false, D::kNorthing, 7.0, -3.0, 7.665063509461085, -1.8480762113532991},
        {"distance", true, D::kDistance, 1.0, 2.0, 7.0, -3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P a, b;
        Make().RowPoints(c.row, c.useFirst ? first : second, &a, &b);
        EXPECT_NEAR(a.x, c.ax, kTol);
        EXPECT_NEAR(a.y, c.ay, kTol);
        EXPECT_NEAR(b.x, c.bx, kTol);
        EXPECT_NEAR(b.y, c.by, kTol);
    }
}

TEST_F(KxDistanceDimensionsTest, RowValuesAreSignedOnlyOnRequest)
{
    // Value returns the length rows directly, while a gradient row returns 0 and delivers its
    // result through rise and run. With signed values the run keeps the sign of the easting:
    // -38.481 for the pair running west.
    struct Case
    {
        int row;
        int spatial;
        int signedValues;
        bool useFirst;
        double value, rise, run;
    };
    const Case cases[] = {
        {D::kDistance, 0, 0, true, 39.05124837953318, 0.0, 0.0},
        {D::kDistance, 1, 0, true, 39.131189606246224, 0.0, 0.0},
        {D::kEasting, 0, 0, true, 38.480762113533046, 0.0, 0.0},
        {D::kNorthing, 0, 0, true, 6.6506350946110615, 0.0, 0.0},
        {D::kNorthing, 0, 1, true, -6.6506350946110615, 0.0, 0.0},
        {D::kEasting, 0, 0, false, 38.480762113533046, 0.0, 0.0},
        {D::kEasting, 0, 1, false, -38.480762113533046, 0.0, 0.0},
        {D::kHeight, 0, 1, true, 2.5, 0.0, 0.0},
        {D::kGradeZ, 0, 0, true, 0.0, 2.5, 39.05124837953318},
        {D::kGradeY, 0, 0, false, 0.0, 6.6506350946110615, 38.480762113533046},
        {D::kGradeY, 0, 1, false, 0.0, 6.6506350946110615, -38.480762113533046},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " signed " << c.signedValues);
        // Both switches are set for each case because the options outlive the loop pass.
        options.spatial = c.spatial;
        options.signedValues = c.signedValues;
        // Reset for each case, so a length row passes whether it leaves the two outputs alone or
        // sets them to zero.
        double rise = 0.0, run = 0.0;
        EXPECT_NEAR(Make().Value(c.row, c.useFirst ? first : second, &rise, &run), c.value, 1e-9);
        EXPECT_NEAR(rise, c.rise, 1e-9);
        EXPECT_NEAR(run, c.run, 1e-9);
    }
}

TEST_F(KxDistanceDimensionsTest, TextsCarryUnitsMarksAndGradients)
{
    // The text has one blank at each end. The spatial length is the root of 39.051² + 2.5², so
    // 39.131.
    options.unit = 1;
    options.rows[D::kDistance].unitName = 1;
    EXPECT_EQ(Make().Text(D::kDistance, first), QStringLiteral(" 39.051 m "));
    options.spatial = 1;
    EXPECT_EQ(Make().Text(D::kDistance, first), QStringLiteral(" 39.131 m (3D) "));
    options.signedValues = 1;
    // The spatial switch is still on, yet the easting row has no 3D mark. It has no unit name
    // either, because that is chosen per row and was set for the distance only.
    EXPECT_EQ(Make().Text(D::kEasting, second), QStringLiteral(" -38.481 "));
    options.signedValues = 0;
    options.gradeUnit = 0;
    // 2.5 m over 39.051 m is 0.0640, so 6.40 %.
    EXPECT_EQ(Make().Text(D::kGradeZ, first), QStringLiteral(" 6.40 % "));
    options.gradeUnit = 5;
    // The angle is the arc tangent of 6.651 / 38.481. Grade unit 5 corresponds to angle unit 2,
    // decimal degrees.
    QString angle = FormatAngleText(9.80557109226536, 2, 2, 0);
    EXPECT_EQ(Make().Text(D::kGradeY, second), QLatin1Char(' ') + angle + QLatin1Char(' '));
}

TEST_F(KxDistanceDimensionsTest, SameEastingGivesNoEastingRowButAFullNorthingRow)
{
    // The point 10 m north of P1 in the world (oracle).
    const D::Points north{{1.0, 2.0, 0.0}, {2.000000000000007, 3.7320508075688825, 0.0}};
    // The two eastings agree only up to rounding noise, so the row must be left out by a tolerance
    // and not by a test for exactly zero.
    EXPECT_EQ(BuildRow(D::kEasting, north), 0);
    ASSERT_EQ(BuildRow(D::kNorthing, north), 2);
    ExpectVertices(built[0], 1.0, 2.0, 2.000000000000007, 3.7320508075688825);
    // The heights differ by 5 m, but without a plan distance there is no line to draw on, so even
    // the enabled height row yields nothing.
    const D::Points same{{1.0, 2.0, 0.0}, {1.0, 2.0, 5.0}};
    options.rows[D::kDistance].enabled = options.rows[D::kHeight].enabled = 1;
    // Build is called directly here, without the clearing that BuildRow does.
    Free();
    EXPECT_EQ(Make().Build(same, KxDimensionLabel::Style(), built), 0);
    EXPECT_TRUE(built.empty());
}

// 10 mm is one plan unit. The easting row runs along (0.866, -0.5), its right-hand normal is
// (-0.5, -0.866), and both ends move by exactly that. The offset lines at the two ends come first,
// then the row line, then the label.
TEST_F(KxDistanceDimensionsTest, OffsetMovesTheRowOneCentimetreRightWithOffsetLines)
{
    options.rows[D::kEasting].offsetMm = 10.0;
    options.rows[D::kEasting].lineType = lineTypes.GetLineType(3, 0);
    ASSERT_NE(options.markLineType, nullptr);
    // If both line types were the same, the resource checks below could not tell offset lines from
    // the row line.
    ASSERT_NE(options.rows[D::kEasting].lineType, options.markLineType);
    ASSERT_EQ(BuildRow(D::kEasting, first), 4);
    ExpectVertices(built[0], 0.3349364905389009, 0.8480762113533042, -0.16506350946109782, -0.01794919243113513);
    ExpectVertices(built[1], 7.0, -3.0, 6.500000000000001, -3.8660254037844393);
    ExpectVertices(built[2], -0.16506350946109782, -0.01794919243113513, 6.500000000000001, -3.8660254037844393);
    EXPECT_EQ(built[0]->pResource, options.markLineType);
    EXPECT_EQ(built[2]->pResource, options.rows[D::kEasting].lineType);
    EXPECT_EQ(built[3]->nType, unsigned(kDrawText));

    // At most 0.001 plan units: through the points themselves, no offset lines although asked for.
    options.rows[D::kEasting].offsetMm = 0.01;
    ASSERT_EQ(BuildRow(D::kEasting, first), 2);
    ExpectVertices(built[0], 0.3349364905389009, 0.8480762113533042, 7.0, -3.0);
}

TEST_F(KxDistanceDimensionsTest, ClickBesideTheBaseLineGivesItsSignedOffset)
{
    // Right of the row direction counts as positive and left as negative, the same sense in which
    // offsetMm moves the row. A base of no length has no direction and gives 0.
    EXPECT_NEAR(Make().ClickOffsetMm(D::kEasting, first, 1.8169872981077801, -0.584936490538913), 5.0, 1e-9);
    EXPECT_NEAR(Make().ClickOffsetMm(D::kEasting, first, 2.191987298107779, 0.06458256229941664), -2.5, 1e-9);
    const D::Points same{{1.0, 2.0, 0.0}, {1.0, 2.0, 0.0}};
    EXPECT_EQ(Make().ClickOffsetMm(D::kDistance, same, 3.0, 3.0), 0.0);
}

TEST_F(KxDistanceDimensionsTest, InwardArrowsLeaveTheMiddleFreeButCentreTheLabel)
{
    options.arrow = sheet->GetSymbols()->GetSymbol(QStringLiteral("19"), 0);
    ASSERT_NE(options.arrow, nullptr);
    options.rows[D::kDistance].layout = D::kArrowsIn;
    options.horizontal = 2;
    options.vertical = 1;
    // Two stubs, two arrows and the label. Each stub runs one plan unit outward from its point, so
    // nothing is drawn between the points. The arrows are 5 mm long and sit with their centres
    // 0.25 plan units outside the ends, so they touch the points.
    ASSERT_EQ(BuildRow(D::kDistance, first), 5);
    ExpectVertices(built[0], 1.0, 2.0, 0.23177872040262415, 2.64018439966448);
    ExpectVertices(built[1], 7.0, -3.0, 7.768221279597376, -3.64018439966448);
    const KxSymbolElement::Values start = KxSymbolElement::ValuesOf(built[2]);
    const KxSymbolElement::Values end = KxSymbolElement::ValuesOf(built[3]);
    EXPECT_NEAR(start.x, 0.807944680100656, kTol);
    EXPECT_NEAR(start.y, 2.16004609991612, kTol);
    EXPECT_NEAR(start.sizeMm, 5.0, kTol);
    EXPECT_NEAR(end.x, 7.192055319899343, kTol);
    EXPECT_NEAR(end.y, -3.16004609991612, kTol);
    const KxTextElement::Values label = KxTextElement::ValuesOf(built[4]);
    EXPECT_NEAR(label.x, 4.0, kTol);
    EXPECT_NEAR(label.y, -0.5, kTol);
    EXPECT_EQ(label.anchor, 22);
}

TEST_F(KxDistanceDimensionsTest, ObliqueTicksCrossTheEnds)
{
    options.rows[D::kDistance].layout = D::kTicks;
    // The second element is the tick at P1. It is one plan unit long, has the point as its middle
    // and stands at 45 degrees to the row: 5.2 against -39.8 degrees.
    ASSERT_EQ(BuildRow(D::kDistance, first), 4);
    ExpectVertices(built[1], 0.502053396766148, 1.954732126978741, 1.497946603233852, 2.0452678730212592);
    EXPECT_EQ(built[1]->pResource, options.markLineType);
}

TEST_F(KxDistanceDimensionsTest, UprightTurnsAWestwardLabelAboveTheLineToTopAlignment)
{
    options.upright = 1;
    options.vertical = 0;
    // The row runs at 140.19 degrees, so its text would stand on its head and is turned by 180.
    // The label point stays 0.14 plan units to the left of the row direction. Top alignment then
    // lets the turned text hang away from the line; with the old alignment it would run across it.
    ASSERT_EQ(BuildRow(D::kDistance, second), 2);
    const KxTextElement::Values label = KxTextElement::ValuesOf(built[1]);
    EXPECT_NEAR(label.x, 3.910374184046973, kTol);
    EXPECT_NEAR(label.y, -0.6075509791436327, kTol);
    double angle = label.rotation;
    // fmod keeps the sign of its argument, so a negative rotation is lifted above zero first.
    while (angle < 0.0)
        angle += 360.0;
    EXPECT_NEAR(std::fmod(angle, 360.0), 140.19442890773482 + 180.0, 1e-9);
    EXPECT_EQ(label.anchor, 32);
}
} // namespace kxdistancedimensionstest
